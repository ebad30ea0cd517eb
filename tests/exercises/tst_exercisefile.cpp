/*
 * Checks ExerciseFile against files built on the fly, each made of 128-byte records that begin
 * with a two-byte length, and against its static helpers isBlank, difficulty, resolve and
 * nameMessage. initTestCase fills one temporary folder, kept for the whole run by m_dir, with
 * empty files whose letter case and nesting the resolve and nameProblems rows depend on.
 * samplesResolve then opens the real sample exercises and demands that every file name they hold
 * leads to an existing file.
 */
#include "exercises/exercisefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds one 128-byte record: bytes 0 and 1 hold the length, low byte first, the text starts at
// byte 2, and zeros pad the rest. A given length overrides the real one to fake damaged headers,
// so record("", 200) starts 0xC8 0x00 with nothing after it. Text longer than 126 bytes would grow
// the array, and left(128) cuts it back to one record.
QByteArray record(const QByteArray &text, int length = -1)
{
    QByteArray r(128, '\0');
    const int l = length < 0 ? int(text.size()) : length;
    r[0] = char(l & 0xFF);
    r[1] = char(l >> 8);
    r.replace(2, text.size(), text);
    return r.left(128);
}

} // namespace

class TestExerciseFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readsRecords();
    void missingFileReadsBlank();
    void damagedRecords();
    void isBlank_data();
    void isBlank();
    void difficulty_data();
    void difficulty();
    void resolve_data();
    void resolve();
    void nameProblems_data();
    void nameProblems();
    void samplesResolve();

private:
    QTemporaryDir m_dir;
};

void TestExerciseFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QDir(m_dir.path()).mkpath(QStringLiteral("Textes/Sous"));
    // The files are left empty because the resolve rows only need their names to exist. both.rtf
    // and BOTH.rtf differ only in case, which lets the "exact match wins" row check which spelling
    // is taken.
    for (const char *name :
         {"Textes/Boyle.rtf", "a.P04", "Textes/Sous/c.rtf", "both.rtf", "BOTH.rtf"}) {
        QFile f(m_dir.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
}

void TestExerciseFile::readsRecords()
{
    const QString path = m_dir.filePath(QStringLiteral("ex.E04"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Eleven records, with the statement name first and the title last. The blank and near-blank
    // records in between show whether read trims, and the byte 0xE0 in the title shows how bytes
    // become characters.
    f.write(record("textes\\enonce.rtf") + record("conf.P04") + record("") + record("  ") +
            record(" 2") + record("") + record("Pression ") + record("") + record("Volume") +
            record("   ") + record("  Loi de Boyle \xe0 T constante  "));
    f.close();
    ExerciseFile file;
    QVERIFY(file.open(path));
    QString text;
    QVERIFY(file.read(ExerciseFile::Statement, text));
    QCOMPARE(text, QStringLiteral("textes\\enonce.rtf"));
    QVERIFY(file.read(ExerciseFile::CorrectionConfiguration, text));
    // The fourth record comes back as two spaces, so read keeps blanks as stored and leaves blank
    // checks to isBlank.
    QCOMPARE(text, QStringLiteral("  "));
    QVERIFY(file.read(ExerciseFile::Title, text));
    // Byte 0xE0 reads as à and the surrounding spaces stay, so each byte maps to one character
    // instead of being decoded as UTF-8.
    QCOMPARE(text, QString::fromUtf8("  Loi de Boyle à T constante  "));
    // Beyond the end: an empty record.
    QVERIFY(file.read(40, text));
    // Eleven records end at byte 1408; record 40 lies far past that point and still counts as a
    // successful read.
    QCOMPARE(text, QString());
    file.close();
}

void TestExerciseFile::missingFileReadsBlank()
{
    const QString path = m_dir.filePath(QStringLiteral("absent.E04"));
    ExerciseFile file;
    // Opening a path that does not exist succeeds, and every read then yields an empty string,
    // replacing the "x" placed in text beforehand.
    QVERIFY(file.open(path));
    QString text = QStringLiteral("x");
    QVERIFY(file.read(ExerciseFile::Statement, text));
    QVERIFY(text.isEmpty());
    file.close();
    // close must not create the file it was given.
    QVERIFY(!QFile::exists(path));
    // A folder is not an exercise file.
    QVERIFY(!file.open(m_dir.path()));
}

void TestExerciseFile::damagedRecords()
{
    const QString path = m_dir.filePath(QStringLiteral("damaged.E04"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Record 1 is sound. Record 2 claims 200 bytes, more than the 126 a record can carry. Record 3
    // claims 100 bytes, but the file stops 20 bytes into it, at 276 bytes in all. Record 4 would
    // start at byte 384, past the end.
    f.write(record("ok") + record("", 200) + record("cut", 100).left(20));
    f.close();
    ExerciseFile file;
    QVERIFY(file.open(path));
    QString text;
    QVERIFY(file.read(1, text));
    QVERIFY(!file.read(2, text));
    QVERIFY(!file.read(3, text));
    // A damaged record makes read fail, yet a record past the end still reads as empty, because
    // the end of the file is not treated as damage.
    QVERIFY(file.read(4, text));
    file.close();
}

void TestExerciseFile::isBlank_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blank");
    // Any mix of whitespace, tabs included, counts as blank; one visible character does not.
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("spaces") << QStringLiteral("   ") << true;
    QTest::newRow("tab") << QStringLiteral("\t") << true;
    QTest::newRow("word") << QStringLiteral(" a ") << false;
}

void TestExerciseFile::isBlank()
{
    QFETCH(QString, text);
    QTEST(ExerciseFile::isBlank(text), "blank");
}

void TestExerciseFile::difficulty_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // difficulty reads a leading number after optional blanks, with a dot as decimal point, and
    // ignores whatever follows. Values above 3 pass unchanged, and text without a leading number
    // gives 0.
    QTest::newRow("saved form") << QStringLiteral(" 2") << 2.0;
    QTest::newRow("no blank") << QStringLiteral("3") << 3.0;
    QTest::newRow("above 3") << QStringLiteral(" 7") << 7.0;
    QTest::newRow("decimal point") << QStringLiteral("1.5") << 1.5;
    QTest::newRow("trailing text") << QStringLiteral("2 étoiles") << 2.0;
    QTest::newRow("not a number") << QStringLiteral("facile") << 0.0;
    QTest::newRow("empty") << QString() << 0.0;
}

void TestExerciseFile::difficulty()
{
    QFETCH(QString, text);
    QTEST(ExerciseFile::difficulty(text), "value");
}

void TestExerciseFile::resolve_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // relative to the folder; "-" for refused

    // Names are matched part by part against the folder. Letter case is ignored, backslash and
    // slash both separate parts, and the result takes the case found on disk, so A.p04 gives
    // a.P04.
    QTest::newRow("exact") << QStringLiteral("a.P04") << QStringLiteral("a.P04");
    QTest::newRow("other letter case") << QStringLiteral("A.p04") << QStringLiteral("a.P04");
    QTest::newRow("backslash and case")
        << QStringLiteral("textes\\BOYLE.RTF") << QStringLiteral("Textes/Boyle.rtf");
    QTest::newRow("two levels") << QStringLiteral("TEXTES\\sous\\C.RTF")
                                << QStringLiteral("Textes/Sous/c.rtf");
    QTest::newRow("slash") << QStringLiteral("Textes/Boyle.rtf")
                           << QStringLiteral("Textes/Boyle.rtf");
    // Surrounding blanks, "." parts and the empty parts left by doubled separators are dropped
    // before matching.
    QTest::newRow("blanks around") << QStringLiteral("  a.P04 ") << QStringLiteral("a.P04");
    QTest::newRow("dot part") << QStringLiteral(".\\a.P04") << QStringLiteral("a.P04");
    QTest::newRow("doubled separator")
        << QStringLiteral("Textes\\\\Boyle.rtf") << QStringLiteral("Textes/Boyle.rtf");
    QTest::newRow("exact match wins") << QStringLiteral("BOTH.rtf") << QStringLiteral("BOTH.rtf");
    // Parts that match take the disk's case and the rest stays as written, so textes\absent.rtf
    // becomes Textes/absent.rtf.
    QTest::newRow("missing file kept as written")
        << QStringLiteral("textes\\absent.rtf") << QStringLiteral("Textes/absent.rtf");
    QTest::newRow("missing folder kept as written")
        << QStringLiteral("autre\\x.rtf") << QStringLiteral("autre/x.rtf");
    // ".." goes up one folder, as written: teachers keep texts in sibling folders.
    QTest::newRow("parent folder")
        << QStringLiteral("..\\secret.rtf") << QStringLiteral("../secret.rtf");
    // Each ".." cancels the part before it and may climb above the folder: Textes followed by two
    // ups leaves ../x.
    QTest::newRow("parent inside") << QStringLiteral("Textes\\..\\..\\x") << QStringLiteral("../x");
    QTest::newRow("down, up and down again, any case")
        << QStringLiteral("TEXTES\\SOUS\\..\\..\\textes\\boyle.RTF")
        << QStringLiteral("Textes/Boyle.rtf");
    QTest::newRow("up with slashes") << QStringLiteral("Textes/Sous/../../A.p04")
                                     << QStringLiteral("a.P04");
    // Refused names give an empty string. This covers names that start at a root or drive, name a
    // resource, are blank, hold a control character, or name only a folder such as "." or "..".
    QTest::newRow("resource path") << QStringLiteral(":/images/x.png") << QStringLiteral("-");
    QTest::newRow("lower-case drive") << QStringLiteral("c:x.rtf") << QStringLiteral("-");
    QTest::newRow("only parents") << QStringLiteral("..\\..") << QStringLiteral("-");
    QTest::newRow("drive") << QStringLiteral("C:\\Windows\\win.ini") << QStringLiteral("-");
    QTest::newRow("root") << QStringLiteral("\\etc\\passwd") << QStringLiteral("-");
    QTest::newRow("absolute") << QStringLiteral("/etc/passwd") << QStringLiteral("-");
    QTest::newRow("blank") << QStringLiteral("   ") << QStringLiteral("-");
    QTest::newRow("the folder itself") << QStringLiteral(".\\.") << QStringLiteral("-");
    // A colon is refused only as a drive prefix at the start; inside a later part it is kept as
    // written.
    QTest::newRow("part starting with a colon")
        << QStringLiteral("textes\\:x.rtf") << QStringLiteral("Textes/:x.rtf");
    QTest::newRow("control character") << QStringLiteral("a\u0001.rtf") << QStringLiteral("-");
}

void TestExerciseFile::resolve()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const QString path = ExerciseFile::resolve(m_dir.path(), name);
    // The expected path is built the way resolve reports it: absolute, under the temporary folder,
    // and cleaned, so "../x" compares as the folder's parent plus x.
    if (expected == QLatin1String("-"))
        QCOMPARE(path, QString());
    else
        QCOMPARE(path, QDir::cleanPath(QDir(m_dir.path()).filePath(expected)));
}

void TestExerciseFile::nameProblems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<ExerciseFile::NameProblem>("problem");
    QTest::addColumn<QString>("says"); // a part of the message

    using P = ExerciseFile::NameProblem;
    // Each refused name gives its own NameProblem. An empty name and " . " both count as Blank,
    // though the empty name's message is worded differently.
    QTest::newRow("root") << QStringLiteral("\\Exos\\a.rtf") << P::Absolute
                          << QStringLiteral("racine");
    QTest::newRow("drive") << QStringLiteral("D:\\Exos\\a.rtf") << P::Drive
                           << QStringLiteral("lettre de lecteur");
    QTest::newRow("resource") << QStringLiteral(":/a.rtf") << P::Resource
                              << QStringLiteral("fichiers internes");
    QTest::newRow("blank") << QStringLiteral("  ") << P::Blank
                           << QString::fromUtf8("ne désigne aucun fichier");
    QTest::newRow("empty") << QString() << P::Blank << QString::fromUtf8("laisse ce nom de fichier vide");
    QTest::newRow("a dot") << QStringLiteral(" . ") << P::Blank
                           << QString::fromUtf8("Le nom « . » ne désigne aucun fichier");
    QTest::newRow("control") << QStringLiteral("a\tb.rtf") << P::ControlCharacter
                             << QString::fromUtf8("caractères de contrôle");
}

void TestExerciseFile::nameProblems()
{
    QFETCH(QString, name);
    QFETCH(ExerciseFile::NameProblem, problem);
    QFETCH(QString, says);
    ExerciseFile::NameProblem found = ExerciseFile::NameProblem::None;
    // resolve fills the optional NameProblem while returning an empty string; found starts at
    // None, so a problem left unset fails the comparison.
    QCOMPARE(ExerciseFile::resolve(m_dir.path(), name, &found), QString());
    QCOMPARE(found, problem);
    const QString message = ExerciseFile::nameMessage(found, name);
    QVERIFY2(message.contains(says), qPrintable(message));
    // The message quotes the name as written; a blank one is not quoted as "«  »".
    QVERIFY2(message.contains(name.trimmed()), qPrintable(message));
    QVERIFY2(!message.contains(QStringLiteral("«  »")), qPrintable(message));
}

void TestExerciseFile::samplesResolve()
{
    // Every name in the sample exercises leads to a file.
    const QDir samples(QStringLiteral(VZ_SOURCE_DIR "/examples"));
    const QStringList exercises = samples.entryList({QStringLiteral("*.E04")}, QDir::Files);
    // At least two sample exercises must be found, so a wrong examples folder cannot pass with
    // nothing checked.
    QVERIFY(exercises.size() >= 2);
    for (const QString &name : exercises) {
        ExerciseFile file;
        QVERIFY(file.open(samples.filePath(name)));
        // Walks every record from the statement up to the correction's configuration. Only the
        // statement must be present; blank later records are skipped.
        for (int n = ExerciseFile::Statement; n <= ExerciseFile::CorrectionConfiguration; ++n) {
            QString text;
            QVERIFY(file.read(n, text));
            if (ExerciseFile::isBlank(text)) {
                QVERIFY2(n != ExerciseFile::Statement, qPrintable(name));
                continue;
            }
            // Names are resolved against the folder holding the exercise, which is what they are
            // written relative to.
            const QString path = ExerciseFile::resolve(samples.path(), text);
            QVERIFY2(QFileInfo(path).isFile(), qPrintable(name + QLatin1String(": ") + text));
        }
        file.close();
    }
}

QTEST_MAIN(TestExerciseFile)
#include "tst_exercisefile.moc"
