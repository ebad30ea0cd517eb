/*
 * Checks the exercise record format from both sides: RecordFile reads numbered 128-byte records
 * from a QIODevice or a path, and RecordWriter builds records in memory and saves them to disk.
 * Each record holds a two-byte little-endian length, at most 126 bytes of Windows-1252 text, then
 * filler, and record numbers start at 1. Reads run through QBuffer over bytes built by
 * RecordBytes, or through real files in a QTemporaryDir, and writer output is read back by
 * RecordFile to show that the two agree. The save tests check that a file is replaced whole, that
 * a failed write leaves it untouched, and that no stray file or folder appears.
 */
#include "config/recordbytes.h"
#include "config/recordfile.h"
#include "config/recordwriter.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using RecordBytes::rawRecord;
using RecordBytes::record;
using Status = RecordFile::Status;

// Lets Status be a QTest column, so that addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(RecordFile::Status)

class TestRecordFile : public QObject
{
    Q_OBJECT
private slots:
    void readRecord_data();
    void readRecord();
    void exerciseRuleReadsMissingRecordsAsEmpty();
    void pathNamingNoFileReadsEmptyAndCreatesNothing();
    void folderAndPipeAreNotReadable();
    void writerLaysOutRecords();
    void writerRefusesWhatARecordCannotHold_data();
    void writerRefusesWhatARecordCannotHold();
    void saveReplacesTheOldFileWhole();
    void failedSaveLeavesTheOldFileAsItWas();
    void saveIntoMissingFolderFails();
};

void TestRecordFile::readRecord_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("n");
    QTest::addColumn<RecordFile::Status>("status");
    QTest::addColumn<QString>("text");

    // Record 1 starts at byte 0 and record 2 at byte 128, so record 3 would start at byte 256, the
    // end of this 256-byte buffer, and is Missing.
    const QByteArray two = record("un") + record("deux");
    QTest::newRow("first") << two << 1 << Status::Ok << "un";
    QTest::newRow("second at byte 128") << two << 2 << Status::Ok << "deux";
    QTest::newRow("beyond the end") << two << 3 << Status::Missing << "";
    // Numbering starts at 1, so asking for record 0 is Damaged rather than Missing.
    QTest::newRow("record zero") << two << 0 << Status::Damaged << "";
    QTest::newRow("empty text") << record("") << 1 << Status::Ok << "";
    // Bytes after the text are never read, whatever their value.
    QTest::newRow("filler ignored") << record("abc", '\xFF') << 1 << Status::Ok << "abc";
    // The literal is split after \xB0 because C is a hex digit and "\xB0C" would be read as one
    // escape; in Windows-1252, 0xB0, 0x80 and 0xE9 are °, € and é.
    QTest::newRow("Windows-1252 text") << record("\xB0"
                                                 "C \x80 \xE9t\xE9")
                                       << 1 << Status::Ok << QStringLiteral("°C € été");
    // 126 is 128 minus the two length bytes.
    QTest::newRow("126 bytes, the most")
        << record(QByteArray(126, 'x')) << 1 << Status::Ok << QString(126, u'x');
    // A length of 127 would run past the record's end, so the record is Damaged even though the
    // bytes are there.
    QTest::newRow("length 127") << rawRecord(127, QByteArray(126, 'x')) << 1 << Status::Damaged
                                << "";
    QTest::newRow("length 65535") << rawRecord(0xFFFF) << 1 << Status::Damaged << "";
    // The last record may stop right after its text: here the length is 4 and exactly four text
    // bytes follow.
    QTest::newRow("last record without filler")
        << record("un") + QByteArray("\x04\0deux", 6) << 2 << Status::Ok << "deux";
    // The length says 9 but only 4 bytes remain.
    QTest::newRow("file ends inside the text")
        << record("un") + QByteArray("\x09\0deux", 6) << 2 << Status::Damaged << "";
    // Only one of the two length bytes is present.
    QTest::newRow("file ends inside the length")
        << record("un") + QByteArray("\x04", 1) << 2 << Status::Damaged << "";
    // An empty file simply has no record 1, which is Missing, not Damaged.
    QTest::newRow("empty file") << QByteArray() << 1 << Status::Missing << "";
}

void TestRecordFile::readRecord()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, n);
    QFETCH(RecordFile::Status, status);
    QFETCH(QString, text);

    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    RecordFile file;
    file.setDevice(&buffer);
    // Pre-filled so the comparison shows that read() always overwrites the text, which is left
    // empty on Damaged and on Missing.
    QString read = QStringLiteral("not cleared");
    QCOMPARE(file.read(n, read), status);
    QCOMPARE(read, text);
}

void TestRecordFile::exerciseRuleReadsMissingRecordsAsEmpty()
{
    // rawRecord(200) gives record 2 a length above 126; recordCount still counts it.
    QByteArray bytes = record("statement.rtf") + rawRecord(200);
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    RecordFile file;
    file.setDevice(&buffer);
    QCOMPARE(file.recordCount(), 2);
    QString text;
    // readText folds Status into a bool: Ok and Missing succeed, Damaged fails, and a missing
    // record gives empty text.
    QVERIFY(file.readText(1, text));
    QCOMPARE(text, QStringLiteral("statement.rtf"));
    QVERIFY(!file.readText(2, text)); // damaged
    QVERIFY(file.readText(11, text)); // beyond the end
    QCOMPARE(text, QString());
}

void TestRecordFile::pathNamingNoFileReadsEmptyAndCreatesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("absent.P04"));
    RecordFile file;
    // Opening an absent path succeeds and acts as an empty file; neither open nor close creates
    // it.
    QVERIFY(file.open(path));
    QCOMPARE(file.recordCount(), 0);
    QString text;
    QCOMPARE(file.read(1, text), Status::Missing);
    file.close();
    QVERIFY(!QFileInfo::exists(path));
    // Nor in a folder that does not exist.
    QVERIFY(file.open(dir.filePath(QStringLiteral("no/such/folder/x.P04"))));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("no"))));
}

void TestRecordFile::folderAndPipeAreNotReadable()
{
    QTemporaryDir dir;
    RecordFile file;
    QVERIFY(!file.open(dir.path()));
    // Opening a pipe for reading would wait for a writer for ever.
    const QString fifo = dir.filePath(QStringLiteral("pipe.P04"));
    // mkfifo returns 0 on success; open must then refuse the pipe instead of blocking on it.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(!file.open(fifo));
}

void TestRecordFile::writerLaysOutRecords()
{
    RecordWriter writer;
    QCOMPARE(writer.append(u"VERURUZI"), RecordWriter::Error::None);
    QCOMPARE(writer.append(u" 7069"), RecordWriter::Error::None);
    QCOMPARE(writer.append(u""), RecordWriter::Error::None);
    QCOMPARE(writer.append(u"Température (°C)"), RecordWriter::Error::None);
    QCOMPARE(writer.recordCount(), 4);
    const QByteArray &data = writer.data();
    // Four whole records, even for the empty text.
    QCOMPARE(data.size(), 4 * 128);
    // Length 0x0008, little-endian, then the eight letters.
    QCOMPARE(data.left(10), QByteArray::fromHex("0800564552555255 5A49"));
    QCOMPARE(data.mid(128, 7), QByteArray::fromHex("05002037303639"));
    // An empty text gives length 0 and 126 zero bytes of filler, so the whole record is zero.
    QCOMPARE(data.mid(256, 128), QByteArray(128, '\0'));
    // Sixteen characters, each one byte in Windows-1252 (é is 0xE9, ° is 0xB0), so the length is
    // 0x10 and the text ends at 384 + 2 + 16 = 402.
    QCOMPARE(data.mid(384, 18), QByteArray("\x10\0Temp\xE9rature (\xB0"
                                           "C)",
                                           18));
    // Filler is zero bytes: 128 - 18 = 110 of them.
    QCOMPARE(data.mid(402, 128 - 18), QByteArray(128 - 18, '\0'));

    // QBuffer needs a non-const array, and data is a const reference.
    QByteArray copy = data;
    QBuffer buffer(&copy);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    RecordFile file;
    file.setDevice(&buffer);
    QString text;
    QCOMPARE(file.read(4, text), Status::Ok);
    QCOMPARE(text, QStringLiteral("Température (°C)"));
}

void TestRecordFile::writerRefusesWhatARecordCannotHold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<RecordWriter::Error>("error");
    QTest::addColumn<qsizetype>("badIndex");
    // é is a single byte in Windows-1252, so 126 of them fit, where UTF-8 would need 252 bytes.
    QTest::newRow("126 accented letters fit")
        << QString(126, u'é') << RecordWriter::Error::None << qsizetype(-1);
    // TooLong blames no character, so the index is -1.
    QTest::newRow("127 letters") << QString(127, u'a') << RecordWriter::Error::TooLong
                                 << qsizetype(-1);
    // Δ has no Windows-1252 byte; the index is the position of the first such character.
    QTest::newRow("greek letter") << QStringLiteral("Δp") << RecordWriter::Error::NotEncodable
                                  << qsizetype(0);
    // "ok " is three UTF-16 units, so the emoji, a surrogate pair, starts at index 3.
    QTest::newRow("emoji") << (QStringLiteral("ok ") + QString::fromUcs4(U"\U0001F321"))
                           << RecordWriter::Error::NotEncodable << qsizetype(3);
}

void TestRecordFile::writerRefusesWhatARecordCannotHold()
{
    QFETCH(QString, text);
    QFETCH(RecordWriter::Error, error);
    QFETCH(qsizetype, badIndex);
    RecordWriter writer;
    // Starts at 99 so that the -1 of the accepted and TooLong rows must be written by append.
    qsizetype index = 99;
    QCOMPARE(writer.append(text, &index), error);
    QCOMPARE(index, badIndex);
    // Refused text adds no record.
    QCOMPARE(writer.recordCount(), error == RecordWriter::Error::None ? 1 : 0);
}

void TestRecordFile::saveReplacesTheOldFileWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gaz.P04"));
    // The old file is ten records, 1280 bytes.
    QVERIFY(RecordBytes::writeFile(path, QByteArray(10 * 128, 'o')));
    RecordWriter writer;
    writer.append(u"VERURUZI");
    QVERIFY(writer.save(path));
    // Cut to the new length: nothing of the older, longer file remains.
    QCOMPARE(RecordBytes::readFile(path), record("VERURUZI"));
    // Hidden files are listed too, so a leftover temporary or backup file would show up here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("gaz.P04")});
}

void TestRecordFile::failedSaveLeavesTheOldFileAsItWas()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gaz.P04"));
    const QByteArray old = RecordBytes::records({"VERURUZI", " 7069", "ancien"});
    QVERIFY(RecordBytes::writeFile(path, old));

    RecordWriter writer;
    // 114 records are 14592 bytes, far above the 4096-byte limit, so the save must fail partway
    // through.
    for (int i = 0; i < 114; ++i)
        writer.append(u"nouveau");
    // A disk that fills up after 4 kB: every write past it fails.
    struct rlimit saved;
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; ignoring it makes
    // the write fail with EFBIG instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool saved_ok = writer.save(path, &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!saved_ok);
    QVERIFY(!error.isEmpty());
    // The old content must be there byte for byte.
    QCOMPARE(RecordBytes::readFile(path), old);
    // No temporary file left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("gaz.P04")});
}

void TestRecordFile::saveIntoMissingFolderFails()
{
    QTemporaryDir dir;
    RecordWriter writer;
    writer.append(u"VERURUZI");
    QVERIFY(!writer.save(dir.filePath(QStringLiteral("absent/gaz.P04"))));
    // A failed save creates no folder.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("absent"))));
}

QTEST_MAIN(TestRecordFile)
#include "tst_recordfile.moc"
