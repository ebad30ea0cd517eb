/*
 * Tests that every writer the program saves with (small or large raw bytes, RTF text, PNG or PDF
 * pictures) fails cleanly in three hostile places: a full disk, a read-only folder, and a folder
 * standing where the file should be. Each failing case builds an old file with
 * SaveFailures::prepare, runs the save inside SaveFailures::runIn, and releases the folder before
 * checking the result. It then checks that the old content is intact, that nothing else is left
 * beside it, and that the reason is French. Separate cases map error numbers and system texts to
 * French reasons through writeFailureReason, and check that the picture failure message carries
 * that reason.
 */
#include "platform/commitsavefile.h"
#include "platform/picturefile.h"
#include "platform/rtfwriter.h"
#include "platform/savefailures.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <cerrno>

using SaveFailures::Place;

namespace {

// Selects which of the program's save paths a test row drives; save() turns each value into one
// real write.
enum class Writer
{
    SmallBytes, // under the file's write buffer: written out only at the end
    LargeBytes, // over it: written out while it is written
    Rtf,
    Png,
    Pdf,
};

// Builds a 64 x 48 picture of random pixels from the fixed seed 7, so every run writes the same
// bytes; random pixels compress poorly, so the PNG and PDF are not tiny.
QImage noise()
{
    QImage image(64, 48, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000u);
    return image;
}

// Writes one file with the chosen writer to `path`, returning whether it succeeded and filling
// `reason` on failure; the byte cases differ only in size (4000 against 40000) and in filler
// letter.
bool save(Writer writer, const QString &path, QString *reason)
{
    switch (writer) {
    case Writer::SmallBytes:
        return saveWholeFile(path, QByteArray(4000, 'x'), reason);
    case Writer::LargeBytes:
        return saveWholeFile(path, QByteArray(40000, 'y'), reason);
    case Writer::Rtf: {
        QTextDocument document;
        // Accented letters and the multiplication sign make the RTF writer encode non-ASCII text;
        // 60 repeats give the file some length.
        document.setPlainText(QStringLiteral("Réponse de l'élève: P × V reste constant. ").repeated(60));
        RtfWriter rtf;
        const bool ok = rtf.writeFile(path, &document);
        *reason = rtf.errorString();
        return ok;
    }
    case Writer::Png:
        return PictureFile::writePng(noise(), path, reason);
    case Writer::Pdf:
        return PictureFile::writePdf(QSize(64, 48), PictureFile::imagePainter(noise()), path,
                                     reason);
    }
    // Reached only for a value outside the enumerators listed above.
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(SaveFailures::Place)

class TestSaveFailures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void oldFileStaysWhole_data();
    void oldFileStaysWhole();
    void savesWhereItCan_data();
    void savesWhereItCan();
    void reasonsInFrench_data();
    void reasonsInFrench();
    void pictureMessageIsFrench();

private:
    QTemporaryDir m_dir;
};

void TestSaveFailures::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(HostileFiles::openToOthers(m_dir.path()));
}

void TestSaveFailures::oldFileStaysWhole_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<Place>("place");
    QTest::addColumn<QString>("says"); // a part of the reason
    // Five writers times three places give fifteen rows, each tagged like "rtf, full disk".
    const QList<std::pair<const char *, Writer>> writers{{"bytes under the buffer", Writer::SmallBytes},
                                                         {"bytes over the buffer", Writer::LargeBytes},
                                                         {"rtf", Writer::Rtf},
                                                         {"png", Writer::Png},
                                                         {"pdf", Writer::Pdf}};
    for (const auto &[name, writer] : writers) {
        // Each place comes with a fragment its French reason must contain: the permitted size for
        // a full disk, access refused for a read-only folder, and a folder for a folder of that
        // name.
        QTest::addRow("%s, full disk", name)
            << writer << Place::FullDisk << QStringLiteral("taille permise");
        QTest::addRow("%s, read-only folder", name)
            << writer << Place::ReadOnlyFolder << QStringLiteral("accès refusé");
        QTest::addRow("%s, folder of that name", name)
            << writer << Place::FolderOfThatName << QStringLiteral("dossier");
    }
}

void TestSaveFailures::oldFileStaysWhole()
{
    QFETCH(Writer, writer);
    QFETCH(Place, place);
    QFETCH(QString, says);
    // The data tag becomes the folder name, so each of the fifteen rows works in its own folder
    // and none sees another's leftovers.
    const QString folder = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
    const QByteArray old = SaveFailures::oldContent();
    // For FolderOfThatName the returned path is itself a folder, which is why the check below
    // tests isDir instead of comparing contents.
    const QString path = SaveFailures::prepare(place, folder, QStringLiteral("old.bin"), old);

    QString reason;
    const bool saved = SaveFailures::runIn(place, [&] { return save(writer, path, &reason); });
    // Released before any check, because a failing QVERIFY returns at once and would otherwise
    // skip this step.
    SaveFailures::release(folder);

    QVERIFY(!saved);
    QVERIFY2(reason.contains(says), qPrintable(reason));
    QVERIFY2(SaveFailures::isFrenchReason(reason), qPrintable(reason));
    if (place == Place::FolderOfThatName)
        QVERIFY(QFileInfo(path).isDir());
    else
        QCOMPARE(SaveFailures::contents(path), old);
    // An empty list means the failed save left no other entry beside old.bin in the folder.
    QCOMPARE(SaveFailures::leftovers(folder, QStringLiteral("old.bin")), QStringList());
}

void TestSaveFailures::savesWhereItCan_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::newRow("bytes") << Writer::LargeBytes;
    QTest::newRow("rtf") << Writer::Rtf;
    QTest::newRow("png") << Writer::Png;
    QTest::newRow("pdf") << Writer::Pdf;
}

void TestSaveFailures::savesWhereItCan()
{
    // The checks let an ordinary save through, over an old file, leaving nothing else.
    QFETCH(Writer, writer);
    // The "ok-" prefix keeps these folders apart from the failure rows' folders in the same
    // temporary directory.
    const QString folder = m_dir.filePath(QStringLiteral("ok-") + QTest::currentDataTag());
    // The 9000-byte old file differs in length and content from every writer's output, so `written
    // != old` proves it was replaced.
    const QByteArray old = SaveFailures::oldContent(9000);
    // The folder is prepared as for a full disk, but the save runs outside runIn, so the ordinary
    // path is tested over an existing file.
    const QString path = SaveFailures::prepare(Place::FullDisk, folder, QStringLiteral("new.bin"), old);
    QString reason;
    QVERIFY2(save(writer, path, &reason), qPrintable(reason));
    const QByteArray written = SaveFailures::contents(path);
    QVERIFY(!written.isEmpty());
    QVERIFY(written != old);
    QCOMPARE(SaveFailures::leftovers(folder, QStringLiteral("new.bin")), QStringList());
}

void TestSaveFailures::reasonsInFrench_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("systemText");
    QTest::addColumn<QString>("french");
    // A code of 0 stands for "no error number", so those rows test recognition from the text
    // alone.
    QTest::newRow("full disk") << ENOSPC << QString() << "le disque est plein";
    QTest::newRow("full disk, Qt's text only")
        << 0 << QStringLiteral("No space left on device") << "le disque est plein";
    // strerror's text is decoded in the local encoding, so the row matches whatever words the C
    // library uses for a read-only file system.
    QTest::newRow("the system's text only")
        << 0 << QString::fromLocal8Bit(std::strerror(EROFS)) << "le disque est en lecture seule";
    QTest::newRow("protected") << EACCES << QString() << "accès refusé";
    // An error number and a contradicting text: the expected reason follows the number.
    QTest::newRow("number first") << ENOSPC << QStringLiteral("Permission denied")
                                  << "le disque est plein";
}

void TestSaveFailures::reasonsInFrench()
{
    QFETCH(int, code);
    QFETCH(QString, systemText);
    QFETCH(QString, french);
    // The reason only has to start with the French phrase, so any detail appended after it does
    // not matter.
    const QString reason =
        writeFailureReason(m_dir.filePath(QStringLiteral("x.rtf")), code, systemText);
    QVERIFY2(reason.startsWith(french), qPrintable(reason));

    // Nothing known: the place tells what it can, and the words stay French.
    QCOMPARE(writeFailureReason(m_dir.filePath(QStringLiteral("absent/x.rtf")), 0,
                                QStringLiteral("Unknown error")),
             QStringLiteral("le dossier n'existe pas"));
    // Same unknown error, but in a folder that exists: whatever the wording, it must still pass
    // the French check.
    QVERIFY(SaveFailures::isFrenchReason(
        writeFailureReason(m_dir.filePath(QStringLiteral("x.rtf")), 0, QStringLiteral("Unknown error"))));
}

void TestSaveFailures::pictureMessageIsFrench()
{
    // "L'image n'a pas pu être enregistrée dans « ... » (reason)": a French sentence.
    const QString folder = m_dir.filePath(QStringLiteral("picture"));
    // The old file gives the failing PNG save something to leave intact, as in oldFileStaysWhole.
    const QString path = SaveFailures::prepare(Place::FullDisk, folder, QStringLiteral("f.png"),
                                               SaveFailures::oldContent());
    QString reason;
    QVERIFY(!SaveFailures::runIn(Place::FullDisk, [&] { return save(Writer::Png, path, &reason); }));
    const QString message = PictureFile::failureMessage(path, reason);
    // The full-disk reason appears in parentheses inside the sentence, and the English "Unknown"
    // must not leak into it.
    QVERIFY2(message.contains(QStringLiteral("(le fichier dépasse la taille permise sur ce disque)")),
             qPrintable(message));
    QVERIFY2(!message.contains(QStringLiteral("Unknown")), qPrintable(message));
}

QTEST_MAIN(TestSaveFailures)
#include "tst_savefailures.moc"
