// Files named on the command line (a double-click in the file manager) that are no
// regular file of a reasonable size: each is refused at once with a message naming
// it, and the program goes on as it was.
#include "childlookup.h"
#include "config/boxanswerer.h"
#include "exercises/richtextbox.h"
#include "exercises/textpanel.h"
#include "platform/filecheck.h"
#include "platform/hostilefiles.h"
#include "shell/feuillep.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void hostileFilesAreRefused_data();
    void hostileFilesAreRefused();
};

void TestCommandLine::hostileFilesAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("bound");
    QTest::addColumn<QString>("says");

    using K = HostileFiles::Kind;
    const qint64 configuration = FileCheck::Configuration.maxBytes;
    const qint64 exercise = FileCheck::Exercise.maxBytes;
    for (const auto &[name, bound] :
         {std::pair{QStringLiteral("gaz.P04"), configuration},
          std::pair{QStringLiteral("exo.E04"), exercise}}) {
        const QByteArray tag = name.toLatin1() + ": ";
        QTest::newRow(tag + "link to /dev/zero")
            << name << int(K::EndlessDevice) << bound
            << QStringLiteral("n'est pas un fichier ordinaire");
        QTest::newRow(tag + "named pipe") << name << int(K::Pipe) << bound
                                          << QStringLiteral("n'est pas un fichier ordinaire");
        QTest::newRow(tag + "folder") << name << int(K::Folder) << bound
                                      << QStringLiteral("est un dossier");
        QTest::newRow(tag + "unreadable") << name << int(K::Unreadable) << bound
                                          << QString::fromUtf8("ne peut pas être lu");
        QTest::newRow(tag + "one byte over") << name << int(K::OneByteOver) << bound
                                             << QStringLiteral("est trop grand");
    }
}

void TestCommandLine::hostileFilesAreRefused()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(qint64, bound);
    QFETCH(QString, says);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(HostileFiles::openToOthers(dir.path()));
    const QString path = dir.filePath(name);
    QVERIFY(HostileFiles::make(HostileFiles::Kind(kind), path, bound));

    feuilleP window;
    const QString title = window.windowTitle();
    VZ_ONLY_CHILD(TextPanel, textPanel, &window);
    VZ_CHILD(QTextEdit, supertext, textPanel, "supertext");
    const QString text = supertext->toPlainText();
    BoxAnswerer boxes;
    QElapsedTimer clock;
    clock.start();
    {
        HostileFiles::DroppedPrivileges asLearner;
        window.openFile(path);
    }
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
    QVERIFY2(boxes.seen[0].informative.contains(QDir::toNativeSeparators(path)),
             qPrintable(boxes.seen[0].informative));
    QVERIFY2(boxes.seen[0].informative.contains(says), qPrintable(boxes.seen[0].informative));
    // Nothing changed.
    QCOMPARE(window.windowTitle(), title);
    QCOMPARE(supertext->toPlainText(), text);
    QVERIFY(textPanel->fich().isEmpty());
    QVERIFY(HostileFiles::peakMemoryMegabytes() < 200);
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
