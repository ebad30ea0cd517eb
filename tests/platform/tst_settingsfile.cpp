/*
 * Points Qt's user and system settings folders (XDG_CONFIG_HOME and XDG_CONFIG_DIRS) into a
 * temporary folder, plants pipes, sockets, device links, folders or oversized files where a
 * settings file is looked for, and checks that SettingsFile::problem answers within two seconds.
 * The answer must be a French message that names the path and says the defaults are used. A final
 * case checks that a missing file, and the file QSettings writes itself, produce no message.
 * cleanup() clears every settings path inside the temporary folder after each test, so the rows do
 * not see one another's entries.
 */
#include "platform/hostilefiles.h"
#include "platform/settingsfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using HostileFiles::Kind;

class TestSettingsFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void hostileSettingsAreLeftAlone_data();
    void hostileSettingsAreLeftAlone();
    void ordinarySettingsAreUsed();

private:
    QString userFile() const
    {
        // QSettings' usual place on Unix: the configuration home, then the organisation folder,
        // then the application name with ".conf".
        return m_dir.filePath(QStringLiteral("config/Veruruzi/Veruruzi Zuziva.conf"));
    }
    QTemporaryDir m_dir;
};

void TestSettingsFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The organisation and application names decide which file names QSettings and SettingsFile
    // look for.
    QCoreApplication::setOrganizationName(QStringLiteral("Veruruzi"));
    QCoreApplication::setApplicationName(QStringLiteral("Veruruzi Zuziva"));
    // The user's and the system's settings folders, both here.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_dir.filePath(QStringLiteral("system"))));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("config/Veruruzi")));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("system")));
    // Confirms the environment variables took effect before any test relies on them.
    QVERIFY(SettingsFile::paths().contains(userFile()));
}

void TestSettingsFile::cleanup()
{
    // A planted entry may be a file, a pipe, a socket or a folder, so both a file removal and a
    // recursive folder removal are tried; only paths inside the temporary folder are touched.
    for (const QString &path : SettingsFile::paths()) {
        if (path.startsWith(m_dir.path())) {
            QFile::remove(path);
            QDir(path).removeRecursively();
        }
    }
}

void TestSettingsFile::hostileSettingsAreLeftAlone_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("file"); // relative to the temporary folder
    QTest::addColumn<QString>("says");
    const QString user = QStringLiteral("config/Veruruzi/Veruruzi Zuziva.conf");
    // The rows reach three places: the application's own file, the organisation-wide file, and the
    // system folder's copy.
    QTest::newRow("a named pipe") << Kind::Pipe << user << QStringLiteral("pas un fichier ordinaire");
    QTest::newRow("a link to an endless device")
        << Kind::EndlessDevice << user << QStringLiteral("pas un fichier ordinaire");
    QTest::newRow("a folder") << Kind::Folder << user << QStringLiteral("est un dossier");
    QTest::newRow("a socket") << Kind::Socket << user << QStringLiteral("pas un fichier ordinaire");
    // OneByteOver gets the same 1 MiB size argument as every other kind.
    QTest::newRow("too large") << Kind::OneByteOver << user << QStringLiteral("trop grand");
    QTest::newRow("the organisation's file, a pipe")
        << Kind::Pipe << QStringLiteral("config/Veruruzi.conf")
        << QStringLiteral("pas un fichier ordinaire");
    QTest::newRow("the system's file, a pipe")
        << Kind::Pipe << QStringLiteral("system/Veruruzi/Veruruzi Zuziva.conf")
        << QStringLiteral("pas un fichier ordinaire");
}

void TestSettingsFile::hostileSettingsAreLeftAlone()
{
    QFETCH(Kind, kind);
    QFETCH(QString, file);
    QFETCH(QString, says);
    const QString path = m_dir.filePath(file);
    // The parent folder may not exist yet for the organisation or system rows.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(HostileFiles::make(kind, path, 1024 * 1024));
    QElapsedTimer timer;
    timer.start();
    const QString message = SettingsFile::problem();
    QVERIFY(timer.elapsed() < 2000); // a pipe answers at once, a device is not read
    // The message shows the path with the platform's separators, so the check converts it the same
    // way.
    QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
    QVERIFY2(message.contains(says), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("réglages par défaut")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("Rien d'autre n'est perdu")), qPrintable(message));
}

void TestSettingsFile::ordinarySettingsAreUsed()
{
    // No file yet, then the file QSettings writes: nothing to say.
    QCOMPARE(SettingsFile::problem(), QString());
    {
        // The scope ends before the check, so QSettings writes its file when it is destroyed.
        QSettings settings;
        settings.setValue(QStringLiteral("affichage/zoom"), 150);
    }
    // Proves a real file now exists, so the second empty answer covers an ordinary file, not a
    // missing one.
    QVERIFY(QFileInfo(userFile()).isFile());
    QCOMPARE(SettingsFile::problem(), QString());
}

QTEST_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
