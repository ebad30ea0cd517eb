/*
 * Checks that the program's file dialogs describe files from their names only, and that every
 * dialog uses the shared provider from FileDialogs. That includes the open, save, picture and PDF
 * dialogs. The dialogs are modal and block the call that opens them. So each test first schedules
 * a zero-delay timer, which fires inside the dialog's own event loop. The timer finds the dialog
 * through QApplication::activeModalWidget, records what it needs and rejects it so the call
 * returns.
 */
#include "platform/filedialogs.h"
#include "platform/picturefile.h"
#include "platform/printersetup.h"
#include "platform/suffixiconprovider.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

#include <sys/stat.h>

namespace {

// The start of a PNG file: what a reader of contents takes for a picture.
const QByteArray pngStart("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only if the file opens and every byte is written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString commentFor(const QString &mimeName)
{
    // The expected text for a known MIME name comes from the same MIME database the provider can
    // use, so the test does not depend on the wording of one locale.
    return QMimeDatabase().mimeTypeForName(mimeName).comment();
}

} // namespace

class TestFileDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void typeComesFromTheNameAlone_data();
    void typeComesFromTheNameAlone();
    void everyDialogUsesTheProvider_data();
    void everyDialogUsesTheProvider();
    void proposesTheFileGiven();

private:
    QTemporaryDir m_dir;
};

void TestFileDialogs::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestFileDialogs::typeComesFromTheNameAlone_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("type");
    QTest::newRow("a note holding a picture's bytes")
        << "notes.txt" << pngStart << commentFor(QStringLiteral("text/plain"));
    QTest::newRow("a picture holding text")
        << "figure.png" << QByteArray("du texte") << commentFor(QStringLiteral("image/png"));
    QTest::newRow("no extension, a picture's bytes")
        << "LISEZMOI" << pngStart << QStringLiteral("Fichier");
    QTest::newRow("unknown extension") << "mesures.p04" << pngStart << QStringLiteral("Fichier P04");
    QTest::newRow("a folder") << "dossier/" << QByteArray() << QStringLiteral("Dossier");
    QTest::newRow("a named pipe") << "tube.png|" << QByteArray() << QStringLiteral("Fichier spécial");
}

void TestFileDialogs::typeComesFromTheNameAlone()
{
    // A file is never opened to tell its type (a file such as /proc/kmsg would never
    // answer): what it holds does not change what the dialog says of it.
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, type);
    QString path = m_dir.filePath(name);
    // The name's last character decides what to make: '/' makes a folder, '|' makes a named pipe
    // (the marker is cut off first), and any other name makes a file with the row's bytes.
    if (name.endsWith(u'/')) {
        QVERIFY(QDir().mkpath(path));
    } else if (name.endsWith(u'|')) {
        path.chop(1);
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
    } else {
        QVERIFY(write(path, content));
    }
    auto *provider = FileDialogs::iconProvider();
    // The provider must be a SuffixIconProvider; the type and icon checks below then go through
    // it.
    QVERIFY(dynamic_cast<SuffixIconProvider *>(provider));
    QCOMPARE(provider->type(QFileInfo(path)), type);
    // Every kind, even the pipe, still gets an icon.
    QVERIFY(!provider->icon(QFileInfo(path)).isNull());
}

void TestFileDialogs::everyDialogUsesTheProvider_data()
{
    // Each row carries the call that opens one dialog, wrapped in std::function so that the test
    // body runs them all the same way.
    QTest::addColumn<std::function<void()>>("open");
    const QString folder = m_dir.path();
    QTest::newRow("open a file") << std::function<void()>([folder] {
        FileDialogs::openFileName(nullptr, QStringLiteral("Ouvrir"), folder,
                                  QStringLiteral("Texte (*.rtf)"));
    });
    QTest::newRow("save a file") << std::function<void()>([folder] {
        FileDialogs::saveFileName(nullptr, QStringLiteral("Enregistrer"), folder,
                                  QStringLiteral("Texte (*.rtf)"));
    });
    QTest::newRow("save a picture") << std::function<void()>([] {
        // This dialog is given no start folder.
        PictureFile::askPath(nullptr, QStringLiteral("schéma"), nullptr);
    });
    QTest::newRow("print to a PDF file") << std::function<void()>([folder] {
        PrinterSetUp::askPdfFile(nullptr, QStringLiteral("Imprimer"), folder + "/x.pdf");
    });
}

void TestFileDialogs::everyDialogUsesTheProvider()
{
    QFETCH(std::function<void()>, open);
    bool seen = false;
    bool ours = false;
    bool modelToo = false;
    // The timer's callback runs only once the dialog's event loop is spinning, because open()
    // below blocks until the dialog closes.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = true;
        ours = dialog->iconProvider() == FileDialogs::iconProvider();
        // The list's model, which reads the files' types, asks the same provider.
        const auto models = dialog->findChildren<QFileSystemModel *>();
        // modelToo starts false when the dialog has no file-system model, so a dialog without one
        // fails as well.
        modelToo = !models.isEmpty();
        for (QFileSystemModel *model : models)
            modelToo = modelToo && model->iconProvider() == FileDialogs::iconProvider();
        dialog->reject();
    });
    open();
    QVERIFY(seen);
    QVERIFY(ours);
    QVERIFY(modelToo);
}

void TestFileDialogs::proposesTheFileGiven()
{
    // A file name given as the place: its folder shown, its name proposed.
    QString shownFolder;
    QString proposed;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shownFolder = dialog->directory().absolutePath();
        proposed = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
        dialog->reject();
    });
    // The start place is a file path rather than a folder: the dialog must show the file's folder
    // and propose its name.
    FileDialogs::saveFileName(nullptr, QStringLiteral("Enregistrer"),
                              m_dir.filePath(QStringLiteral("exercice.pdf")),
                              QStringLiteral("PDF (*.pdf)"));
    QCOMPARE(shownFolder, QDir(m_dir.path()).absolutePath());
    QCOMPARE(proposed, QStringLiteral("exercice.pdf"));
}

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
