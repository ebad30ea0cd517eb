/*
 * Exercises FileCheck, which looks at a path before reading it and returns a Problem unless the
 * path names a regular, readable file within a byte bound. HostileFiles builds the awkward cases
 * in a temporary folder opened to others: device links, pipes, sockets, folders, unreadable files
 * and oversize files. readAll, check and open must give the same Problem for the same file and
 * leave no data or open file behind. message turns a Problem into French text that names the file.
 */
#include "platform/filecheck.h"
#include "platform/hostilefiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using HostileFiles::Kind;
using Problem = FileCheck::Problem;

class TestFileCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void hostileFilesAreRefusedAtOnce_data();
    void hostileFilesAreRefusedAtOnce();
    void regularFilesAreRead_data();
    void regularFilesAreRead();
    void eachKindHasItsBound();
    void messagesNameTheFileAndTheReason_data();
    void messagesNameTheFileAndTheReason();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestFileCheck::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The folder is opened to others because the checks later run under DroppedPrivileges and must
    // still reach the files.
    QVERIFY(HostileFiles::openToOthers(m_dir.path()));
}

void TestFileCheck::hostileFilesAreRefusedAtOnce_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("bound");
    QTest::addColumn<Problem>("problem");

    // Most rows use the rich-text bound, 20 MiB. The last row repeats the oversize case with a
    // bound of 128 to show that the limit applied is the one passed in.
    const qint64 bound = FileCheck::RichText.maxBytes;
    QTest::newRow("link to /dev/zero") << int(Kind::EndlessDevice) << bound << Problem::NotRegular;
    QTest::newRow("named pipe") << int(Kind::Pipe) << bound << Problem::NotRegular;
    QTest::newRow("folder") << int(Kind::Folder) << bound << Problem::Folder;
    QTest::newRow("socket") << int(Kind::Socket) << bound << Problem::NotRegular;
    QTest::newRow("unreadable") << int(Kind::Unreadable) << bound << Problem::Unreadable;
    QTest::newRow("one byte over") << int(Kind::OneByteOver) << bound << Problem::TooLarge;
    QTest::newRow("one byte over a small bound") << int(Kind::OneByteOver) << qint64(128)
                                                 << Problem::TooLarge;
}

void TestFileCheck::hostileFilesAreRefusedAtOnce()
{
    QFETCH(int, kind);
    QFETCH(qint64, bound);
    QFETCH(Problem, problem);
    // The counter gives every row its own file name, since all the files stay in the shared folder
    // for the whole run.
    static int made = 0;
    const QString file = path(QStringLiteral("hostile%1.rtf").arg(++made));
    QVERIFY(HostileFiles::make(Kind(kind), file, bound));

    QElapsedTimer clock;
    clock.start();
    // data starts non-empty, so the check below proves that a refused read clears it.
    QByteArray data("before");
    QFile opened;
    {
        // All three calls are made while asLearner exists, and each must return the expected
        // Problem for the same file.
        HostileFiles::DroppedPrivileges asLearner;
        QCOMPARE(FileCheck::readAll(file, bound, data), problem);
        QCOMPARE(FileCheck::check(file, bound), problem);
        QCOMPARE(FileCheck::open(opened, file, bound), problem);
    }
    QVERIFY(data.isEmpty());
    QVERIFY(!opened.isOpen());
    // Nothing waited on the pipe or read the device.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    // A read of the endless device would show up here as memory growth as well as time.
    QVERIFY(HostileFiles::peakMemoryMegabytes() < 200);
}

void TestFileCheck::regularFilesAreRead_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("bound");
    QTest::addColumn<bool>("throughLink");

    QTest::newRow("empty") << QByteArray() << qint64(10) << false;
    // A file of exactly the bound is accepted. The limit is inclusive: 128 bytes pass a bound of
    // 128, while the oversize row with that bound makes 129 bytes and is refused.
    QTest::newRow("exactly the bound") << QByteArray(128, 'x') << qint64(128) << false;
    QTest::newRow("below the bound") << QByteArray("{\\rtf1 a}") << qint64(1000) << false;
    QTest::newRow("through a link") << QByteArray("{\\rtf1 b}") << qint64(1000) << true;
}

void TestFileCheck::regularFilesAreRead()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, bound);
    QFETCH(bool, throughLink);
    static int made = 0;
    const QString file = path(QStringLiteral("ok%1.rtf").arg(++made));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(content);
    out.close();
    QString read = file;
    if (throughLink) {
        read = file + QStringLiteral(".link");
        QVERIFY(QFile::link(file, read));
    }
    QByteArray data;
    QCOMPARE(FileCheck::readAll(read, bound, data), Problem::None);
    QCOMPARE(data, content);
    QFile opened;
    qint64 size = -1;
    // open also reports the size it found; size starts at -1 so that a value never set would show.
    QCOMPARE(FileCheck::open(opened, read, bound, &size), Problem::None);
    QCOMPARE(size, qint64(content.size()));
    QCOMPARE(opened.readAll(), content);
}

void TestFileCheck::eachKindHasItsBound()
{
    // What a configuration's record map holds for 32,767 rows.
    QCOMPARE(FileCheck::Configuration.maxBytes, (15 + 9 * 32767LL) * 128);
    // 20 × 1024 × 1024 = 20,971,520 bytes.
    QCOMPARE(FileCheck::RichText.maxBytes, 20LL * 1024 * 1024);
    // An exercise file uses 11 records; its bound leaves room and no more.
    QVERIFY(FileCheck::Exercise.maxBytes >= 11 * 128);
    QVERIFY(FileCheck::Exercise.maxBytes <= 1024 * 1024);
    // A missing file and a link leading nowhere are missing.
    QCOMPARE(FileCheck::check(path(QStringLiteral("absent.rtf")), 10), Problem::Missing);
    QVERIFY(QFile::link(path(QStringLiteral("nowhere")), path(QStringLiteral("dangling.rtf"))));
    // A link to nothing counts as Missing, not NotRegular; together with the row that reads
    // through a link, this shows the link's target is what gets checked.
    QCOMPARE(FileCheck::check(path(QStringLiteral("dangling.rtf")), 10), Problem::Missing);
    // An empty path is also Missing rather than a separate error.
    QCOMPARE(FileCheck::check(QString(), 10), Problem::Missing);
}

void TestFileCheck::messagesNameTheFileAndTheReason_data()
{
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<QString>("says");

    QTest::newRow("missing") << Problem::Missing << QStringLiteral("est introuvable");
    QTest::newRow("folder") << Problem::Folder << QStringLiteral("est un dossier");
    QTest::newRow("not regular") << Problem::NotRegular
                                 << QStringLiteral("n'est pas un fichier ordinaire");
    QTest::newRow("unreadable") << Problem::Unreadable
                                << QString::fromUtf8("ne peut pas être lu");
    QTest::newRow("too large") << Problem::TooLarge
                               << QString::fromUtf8("le texte ne peut pas dépasser");
}

void TestFileCheck::messagesNameTheFileAndTheReason()
{
    QFETCH(Problem, problem);
    QFETCH(QString, says);
    const QString file = path(QStringLiteral("gros.rtf"));
    // gros.rtf is made once and shared by all rows, so the TooLarge message has a real file size
    // to quote.
    if (!QFile::exists(file))
        QVERIFY(HostileFiles::make(Kind::OneByteOver, file, FileCheck::RichText.maxBytes));
    const QString message = FileCheck::message(problem, file, FileCheck::RichText);
    QVERIFY2(message.contains(QDir::toNativeSeparators(file)), qPrintable(message));
    QVERIFY2(message.contains(says), qPrintable(message));
    // 20 971 521 is the bound of 20,971,520 plus one. The three spellings accept a plain space, a
    // narrow no-break space or a no-break space as the thousands separator, depending on how the
    // locale formats numbers.
    if (problem == Problem::TooLarge) {
        // Just over: the exact counts show the difference.
        QVERIFY2(message.contains(QStringLiteral("20 971 521 octets")) ||
                     message.contains(QString::fromUtf8("20\u202f971\u202f521 octets")) ||
                     message.contains(QString::fromUtf8("20\u00a0971\u00a0521 octets")),
                 qPrintable(message));
    }
}

QTEST_MAIN(TestFileCheck)
#include "tst_filecheck.moc"
