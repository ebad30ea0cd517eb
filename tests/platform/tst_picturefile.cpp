/*
 * Tests PictureFile, which writes pictures as PNG files or single-page PDF files and drives the
 * save dialog around those writes. Direct writes are checked by reading the files back; for PDFs
 * the test uses outside tools and skips when they are absent. The failure cases check that a file
 * already present is left intact. The save tests answer the modal dialog through whenModal and the
 * helpers answerSaveDialog and answerMessageBox. They then check the path returned and what the
 * folder holds.
 */
#include "platform/picturefile.h"
#include "platform/savedialoganswer.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// A picture with something in every corner, so that a shifted or scaled
// copy differs from it.
QImage sample()
{
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(119, 79, qRgb(0, 0, 128));
    QPainter p(&image);
    p.fillRect(QRect(10, 10, 30, 20), QColor(0, 128, 0));
    return image;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so comparisons against it fail instead of
    // crashing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // QVERIFY returns only from this helper, so a failed open does not stop the calling test by
    // itself.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Gives an empty string on timeout or on a non-zero exit, and the text checks that follow then
    // fail.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

void whenModal(std::function<void(QWidget *)> answer)
{
    // The answer runs on a later turn of the event loop, inside the modal window's own loop; if no
    // modal widget is up by then, it does nothing.
    QTimer::singleShot(0, [answer]() {
        if (QWidget *modal = QApplication::activeModalWidget())
            answer(modal);
    });
}

} // namespace

class TestPictureFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pngKeepsEveryPixel();
    void pdfPageHasThePictureSizeAndItsTexts();
    void pdfKeepsEveryPixel();
    void failedWriteLeavesTheOldFile_data();
    void failedWriteLeavesTheOldFile();
    void formatFromFilterOrExtension_data();
    void formatFromFilterOrExtension();
    void unwritableFolderIsReported();
    void cancelledDialogWritesNothing();

private:
    QTemporaryDir m_dir;
};

void TestPictureFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestPictureFile::pngKeepsEveryPixel()
{
    const QString path = m_dir.filePath(QStringLiteral("sample.png"));
    QVERIFY(PictureFile::writePng(sample(), path));
    QImage back(path);
    QCOMPARE(back.convertToFormat(QImage::Format_RGB32), sample());
    // Nothing but the file is left in the folder.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"sample.png"});
    QFile::remove(path);
}

void TestPictureFile::pdfPageHasThePictureSizeAndItsTexts()
{
    // The test is skipped, not failed, when either tool is absent.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdfinfo and pdftotext (poppler-utils) are needed");
    const QString path = m_dir.filePath(QStringLiteral("drawn.pdf"));
    QVERIFY(PictureFile::writePdf(
        QSize(480, 240),
        [](QPainter &p) {
            p.drawLine(10, 10, 400, 200);
            p.drawText(QPoint(40, 120), QStringLiteral("Pression en fonction du volume"));
        },
        path));
    // 480 x 240 pixels at 96 to the inch: 360 x 180 points.
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    QVERIFY2(info.contains(QStringLiteral("360 x 180 pts")), qPrintable(info));
    // The file must have exactly one page.
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    const QString text = run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("Pression en fonction du volume")), qPrintable(text));
    QFile::remove(path);
}

void TestPictureFile::pdfKeepsEveryPixel()
{
    // A figure's picture in a PDF reads back with its own colours: no JPEG
    // blurring of the thermometer's red column or of the thin black lines.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("pdftoppm (poppler-utils) is needed");
    QImage figure(120, 80, QImage::Format_RGB32);
    figure.fill(qRgb(232, 213, 191));
    QPainter p(&figure);
    p.fillRect(QRect(30, 5, 3, 70), qRgb(255, 0, 0)); // the column
    for (int x = 40; x < 120; x += 4)
        p.fillRect(QRect(x, 0, 1, 80), Qt::black); // thin lines
    p.fillRect(QRect(0, 40, 20, 20), qRgb(0, 0, 128));
    p.end();
    // The single green corner pixel would show up in the wrong place if the copy were shifted by
    // one pixel.
    figure.setPixel(0, 0, qRgb(0, 255, 0));

    const QString path = m_dir.filePath(QStringLiteral("figure.pdf"));
    QVERIFY(PictureFile::writePdf(figure.size(), PictureFile::imagePainter(figure), path));
    // With -singlefile, pdftoppm writes the page to this base name with .png added.
    const QString base = m_dir.filePath(QStringLiteral("figure-back"));
    QProcess render;
    // Read back five times larger, each pixel's centre taken: the reader's
    // smoothing at the pixels' edges does not count, only their colours.
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("480"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), path, base});
    QVERIFY(render.waitForFinished(30000));
    QCOMPARE(render.exitCode(), 0);
    const QImage back = QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    QFile::remove(base + QStringLiteral(".png"));
    // Rendering at 480 dpi against 96 makes each pixel 5 × 5, so the 120 × 80 figure comes back as
    // 600 × 400.
    QCOMPARE(back.size(), figure.size() * 5);
    int worst = 0;
    for (int y = 0; y < figure.height(); ++y)
        for (int x = 0; x < figure.width(); ++x) {
            const QRgb a = figure.pixel(x, y);
            // x × 5 + 2 is the middle of each 5-pixel block; for example, pixel column 30 is read
            // at 152.
            const QRgb b = back.pixel(x * 5 + 2, y * 5 + 2);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    // Zero means every channel of every pixel matched exactly.
    QCOMPARE(worst, 0);
    QFile::remove(path);
}

void TestPictureFile::failedWriteLeavesTheOldFile_data()
{
    QTest::addColumn<bool>("pdf");
    QTest::newRow("png") << false;
    QTest::newRow("pdf") << true;
}

void TestPictureFile::failedWriteLeavesTheOldFile()
{
    QFETCH(bool, pdf);
    const QString path = m_dir.filePath(QStringLiteral("old.bin"));
    const QByteArray before("the picture saved yesterday");
    writeFile(path, before);
    // A write that cannot be made (no picture to write) must not touch the
    // file already there.
    QString error;
    // An empty size with an empty painter for the PDF, or a null image for the PNG, leaves nothing
    // to write.
    const bool written = pdf ? PictureFile::writePdf(QSize(), {}, path, &error)
                             : PictureFile::writePng(QImage(), path, &error);
    QVERIFY(!written);
    QVERIFY(!error.isEmpty());
    QCOMPARE(contents(path), before);
    // Only old.bin remains, so the failed write left no temporary file behind.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"old.bin"});

    // Nor a write under a regular file, taken for a folder.
    const QString under = path + QStringLiteral("/picture.") + (pdf ? "pdf" : "png");
    error.clear();
    QVERIFY(pdf ? !PictureFile::writePdf(QSize(20, 20), PictureFile::imagePainter(sample()), under,
                                         &error)
                : !PictureFile::writePng(sample(), under, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(contents(path), before);
    QFile::remove(path);
}

void TestPictureFile::formatFromFilterOrExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("magic");
    const QByteArray png("\x89PNG");
    const QByteArray pdf("%PDF");
    // Each row gives the name typed, the filter chosen and the name expected. With no filter the
    // format is PNG. A known extension typed in any case wins over the filter. An unknown
    // extension is kept, and the filter's extension is added after it.
    QTest::newRow("png by default") << "a" << QString() << "a.png" << png;
    QTest::newRow("pdf filter") << "b" << PictureFile::pdfFilter() << "b.pdf" << pdf;
    QTest::newRow("png filter") << "c" << PictureFile::pngFilter() << "c.png" << png;
    QTest::newRow("extension typed wins") << "d.pdf" << PictureFile::pngFilter() << "d.pdf" << pdf;
    QTest::newRow("upper-case extension") << "e.PNG" << PictureFile::pdfFilter() << "e.PNG" << png;
    QTest::newRow("other extension kept")
        << "f.image" << PictureFile::pngFilter() << "f.image.png" << png;
}

void TestPictureFile::formatFromFilterOrExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    QFETCH(QByteArray, magic);
    QTemporaryDir folder;
    const QString where = folder.path();
    bool answered = false;
    // The answer is queued before save() opens the dialog, and answered records whether the dialog
    // accepted it.
    whenModal([&](QWidget *modal) { answered = answerSaveDialog(modal, where, typed, filter); });
    QWidget parent;
    const QString path = PictureFile::save(&parent, sample(), QStringLiteral("schéma"));
    QVERIFY(answered);
    QCOMPARE(path, folder.filePath(written));
    // Exactly one file, the expected one, is in the fresh folder.
    QCOMPARE(QDir(where).entryList(QDir::Files), QStringList{written});
    QVERIFY(contents(path).startsWith(magic));
    // Only the PNG rows are compared pixel by pixel.
    if (magic.startsWith("\x89PNG"))
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), sample());
}

void TestPictureFile::unwritableFolderIsReported()
{
    const QString file = m_dir.filePath(QStringLiteral("plain.txt"));
    const QByteArray before("not a folder");
    writeFile(file, before);
    QString message;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenModal([&](QWidget *modal) {
        // The name typed goes under the regular file; the dialog lets it
        // through only when given as a whole path.
        auto *files = qobject_cast<QFileDialog *>(modal);
        QVERIFY(files);
        // A second answer is queued from inside the first, for the error box that save() shows
        // after the dialog closes.
        whenModal([&](QWidget *box) { message = answerMessageBox(box, &icon); });
        answerSaveDialog(modal, m_dir.path(), file + QStringLiteral("/figure.png"));
    });
    QWidget parent;
    QVERIFY(PictureFile::save(&parent, sample(), QStringLiteral("schéma")).isEmpty());
    // If the dialog rejected the typed path, no box appeared and there is nothing more to check.
    if (message.isEmpty())
        QSKIP("The file dialog refused the name itself");
    QCOMPARE(icon, QMessageBox::Critical);
    QVERIFY2(message.startsWith(QStringLiteral("L'image n'a pas pu être enregistrée dans « ") +
                                QDir::toNativeSeparators(file + QStringLiteral("/figure.png")) +
                                QStringLiteral(" »")),
             qPrintable(message));
    QVERIFY(message.endsWith(
        QStringLiteral("Un fichier qui portait déjà ce nom n'a pas été modifié.")));
    // The regular file that stood in for a folder still holds its old bytes.
    QCOMPARE(contents(file), before);
    QFile::remove(file);
}

void TestPictureFile::cancelledDialogWritesNothing()
{
    QTemporaryDir folder;
    const QString where = folder.path();
    // The folder is set before rejecting, so that any write would land where the test looks.
    whenModal([where](QWidget *modal) {
        if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            files->setDirectory(where);
            files->reject();
        }
    });
    QWidget parent;
    QVERIFY(PictureFile::save(&parent, sample(), QStringLiteral("graphe")).isEmpty());
    QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    // No dialog is left open once save() returns.
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(TestPictureFile)
#include "tst_picturefile.moc"
