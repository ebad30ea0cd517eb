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
};

void TestSaveName::complete_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("path");
    QTest::newRow("other extension") << "essai.txt"
                                     << "/home/prof/Mes documents"
                                     << "/home/prof/Mes documents/essai.P04";
    QTest::newRow("own extension") << "essai.P04"
                                   << "/home/prof/Mes documents"
                                   << "/home/prof/Mes documents/essai.P04";
    QTest::newRow("two extensions") << "essai.old.P04"
                                    << "/home/prof/Mes documents"
                                    << "/home/prof/Mes documents/essai.P04";
    QTest::newRow("folder ending with a separator") << "gaz"
                                                    << "/"
                                                    << "/gaz.P04";
    QTest::newRow("only an extension") << ".P04"
                                       << "/classe"
                                       << "/classe/.P04";
    QTest::newRow("typed path kept") << "/tmp/essai.v2"
                                     << "/classe"
                                     << "/tmp/essai.P04";
    QTest::newRow("typed relative path") << "sous/gaz"
                                         << "/classe"
                                         << "sous/gaz.P04";
    QTest::newRow("dot in a folder of a typed path") << "/home/jean.dupont/gaz1.P04"
                                                     << "/classe"
                                                     << "/home/jean.dupont/gaz1.P04";
    QTest::newRow("separator at the end") << "/tmp/"
                                          << "/classe"
                                          << "/tmp/.P04";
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
    QTest::newRow("folder only") << "/home/prof/"
                                 << "";
}

void TestSaveName::withoutFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, result);
    QCOMPARE(SaveName::withoutFolder(name), result);
}

QTEST_MAIN(TestSaveName)
#include "tst_savename.moc"
