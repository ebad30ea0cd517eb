/*
 * Table-driven checks of SaveName's three path helpers. complete turns a typed name into the path
 * that a configuration is saved under: it forces the .P04 extension and adds the folder only when
 * the name carries none. withoutFolder keeps the last path component, and sameFileOnDisk looks for
 * an existing file whose extension differs only in letter case. Backslashes are accepted as
 * separators alongside slashes, and the last test builds real files in a temporary folder to check
 * both absolute and relative lookups.
 */
#include "config/savename.h"

#include <QtTest>

class TestSaveName : public QObject
{
    Q_OBJECT
private slots:
    void complete_data();
    void complete();
    void withoutFolder_data();
    void withoutFolder();
    void sameFileOnDisk_data();
    void sameFileOnDisk();
};

void TestSaveName::complete_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("path");
    // The typed extension is replaced, not kept beside .P04.
    QTest::newRow("other extension") << "essai.txt"
                                     << "/home/prof/Mes documents"
                                     << "/home/prof/Mes documents/essai.P04";
    QTest::newRow("own extension") << "essai.P04"
                                   << "/home/prof/Mes documents"
                                   << "/home/prof/Mes documents/essai.P04";
    // Everything from the first dot of the file name is dropped, so essai.old.P04 becomes
    // essai.P04.
    QTest::newRow("two extensions") << "essai.old.P04"
                                    << "/home/prof/Mes documents"
                                    << "/home/prof/Mes documents/essai.P04";
    // A folder already ending in a separator gets no second one.
    QTest::newRow("folder ending with a separator") << "gaz"
                                                    << "/"
                                                    << "/gaz.P04";
    // A name that starts with a dot has nothing before it, so only .P04 remains.
    QTest::newRow("only an extension") << ".P04"
                                       << "/classe"
                                       << "/classe/.P04";
    // A name holding a separator is a path: the folder is ignored and .v2 is replaced.
    QTest::newRow("typed path kept") << "/tmp/essai.v2"
                                     << "/classe"
                                     << "/tmp/essai.P04";
    // A relative typed path stays relative and is not joined to the folder.
    QTest::newRow("typed relative path") << "sous/gaz"
                                         << "/classe"
                                         << "sous/gaz.P04";
    // Only dots in the last component count; jean.dupont is left alone.
    QTest::newRow("dot in a folder of a typed path") << "/home/jean.dupont/gaz1.P04"
                                                     << "/classe"
                                                     << "/home/jean.dupont/gaz1.P04";
    // A name ending in a separator has an empty file name, which becomes .P04.
    QTest::newRow("separator at the end") << "/tmp/"
                                          << "/classe"
                                          << "/tmp/.P04";
    // Backslashes become slashes, and a drive letter is kept.
    QTest::newRow("Windows path") << "C:\\Travail\\gaz1.P04"
                                  << "/classe"
                                  << "C:/Travail/gaz1.P04";
    QTest::newRow("Windows relative path") << "sous\\gaz1.P04"
                                           << "/classe"
                                           << "sous/gaz1.P04";
    // The dot in the folder v1.2 is left alone, and gaz gets the extension.
    QTest::newRow("Windows path, dot in a folder") << "sous\\v1.2\\gaz"
                                                   << "/classe"
                                                   << "sous/v1.2/gaz.P04";
    QTest::newRow("both separators") << "/tmp\\gaz.txt"
                                     << "/classe"
                                     << "/tmp/gaz.P04";
    // Characters outside Windows-1252 are accepted in a file name, unlike in record text.
    QTest::newRow("name outside Windows-1252") << "Δp"
                                               << "/classe"
                                               << "/classe/Δp.P04";
}

void TestSaveName::complete()
{
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QFETCH(QString, path);
    QCOMPARE(SaveName::complete(name, folder), path);
}

void TestSaveName::withoutFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("result");
    QTest::newRow("full path") << "/home/prof/Travail/gaz1.P04"
                               << "gaz1.P04";
    QTest::newRow("name alone") << "gaz1.P04"
                                << "gaz1.P04";
    QTest::newRow("empty") << ""
                           << "";
    // A name that is only a folder has an empty last component.
    QTest::newRow("folder only") << "/home/prof/"
                                 << "";
    QTest::newRow("Windows path") << "C:\\Travail\\gaz1.P04"
                                  << "gaz1.P04";
    QTest::newRow("Windows relative path") << "sous\\gaz1.P04"
                                           << "gaz1.P04";
}

void TestSaveName::withoutFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, result);
    QCOMPARE(SaveName::withoutFolder(name), result);
}

void TestSaveName::sameFileOnDisk_data()
{
    QTest::addColumn<QStringList>("files"); // in the folder, before the save
    QTest::addColumn<QString>("asked");     // relative to the folder
    QTest::addColumn<QString>("meant");

    // When both spellings exist, the exact one wins.
    QTest::newRow("the file itself") << QStringList{"essai.P04", "essai.p04"} << "essai.P04"
                                     << "essai.P04";
    // A file whose name differs only in the extension's case is the one meant.
    QTest::newRow("lower-case extension") << QStringList{"aaa.p04"} << "aaa.P04"
                                          << "aaa.p04";
    // aaa.P04x has another extension and is not a match.
    QTest::newRow("mixed-case extension") << QStringList{"aaa.P04x", "aaa.p04"} << "aaa.P04"
                                          << "aaa.p04";
    // The case of the base name matters: AAA.p04 is another file, so the asked name is kept.
    QTest::newRow("other name's case is another file") << QStringList{"AAA.p04"} << "aaa.P04"
                                                       << "aaa.P04";
    QTest::newRow("no such file") << QStringList{"bbb.p04"} << "aaa.P04"
                                  << "aaa.P04";
    // The sub-folder part of the path is kept as asked.
    QTest::newRow("in a sub-folder") << QStringList{"sous/gaz.p04"} << "sous/gaz.P04"
                                     << "sous/gaz.p04";
    // Brackets and the star are matched literally, not as a pattern.
    QTest::newRow("wildcards in the name") << QStringList{"a[1]*.p04"} << "a[1]*.P04"
                                           << "a[1]*.p04";
}

void TestSaveName::sameFileOnDisk()
{
    QFETCH(QStringList, files);
    QFETCH(QString, asked);
    QFETCH(QString, meant);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString &file : files) {
        // Makes the file's parent folder so that sub-folder rows work; for a plain name that
        // parent is the temporary folder itself.
        QVERIFY(QDir(dir.path()).mkpath(QFileInfo(dir.filePath(file)).path()));
        QFile f(dir.filePath(file));
        // Opening write-only creates the empty file, which is closed when f goes out of scope.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Absolute, and relative to the current folder.
    QCOMPARE(SaveName::sameFileOnDisk(dir.filePath(asked)), dir.filePath(meant));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const QString relative = SaveName::sameFileOnDisk(asked);
    // The current folder is restored before comparing, since a failing QCOMPARE returns at once
    // and would leave it changed.
    QDir::setCurrent(before);
    QCOMPARE(relative, meant);
}

QTEST_MAIN(TestSaveName)
#include "tst_savename.moc"
