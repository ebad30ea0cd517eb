// Files named on the command line (a double-click in the file manager) that are no
// regular file of a reasonable size: each is refused at once with a message naming
// it, and the program goes on as it was.
#include "childlookup.h"
#include "config/boxanswerer.h"
#include "exercises/richtextbox.h"
#include "exercises/textpanel.h"
#include "platform/filecheck.h"
#include "platform/hostilefiles.h"
#include "shell/commandline.h"
#include "shell/feuillep.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

// Each slot covers one way a file or argument given at start-up is refused.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void hostileFilesAreRefused_data();
    void hostileFilesAreRefused();
    void onlyListedOptionsAreTaken_data();
    void onlyListedOptionsAreTaken();
    void otherFilesAreRefusedSayingWhy_data();
    void otherFilesAreRefusedSayingWhy();
};

void TestCommandLine::hostileFilesAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("bound");
    QTest::addColumn<QString>("says");

    using K = HostileFiles::Kind;
    // Each file is made against its own type's size bound. For example, "one byte over" exceeds
    // the configuration bound for gaz.P04 and the exercise bound for exo.E04.
    const qint64 configuration = FileCheck::Configuration.maxBytes;
    const qint64 exercise = FileCheck::Exercise.maxBytes;
    for (const auto &[name, bound] :
         {std::pair{QStringLiteral("gaz.P04"), configuration},
          std::pair{QStringLiteral("exo.E04"), exercise}}) {
        // Row tags start with the file name, e.g. "gaz.P04: folder".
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
    // The title and the text are read before the open, so the refusal can be shown to leave them
    // unchanged.
    const QString title = window.windowTitle();
    VZ_ONLY_CHILD(TextPanel, textPanel, &window);
    VZ_CHILD(QTextEdit, supertext, textPanel, "supertext");
    const QString text = supertext->toPlainText();
    // Collects the message boxes shown while it lives, in seen, with their icon and text.
    BoxAnswerer boxes;
    QElapsedTimer clock;
    clock.start();
    {
        // The block keeps asLearner to the one open call.
        HostileFiles::DroppedPrivileges asLearner;
        window.openFile(path);
    }
    // The refusal must come within 3 s, so an endless device or a pipe is neither read through nor
    // waited on.
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    // Exactly one box, critical, whose informative text names the path with native separators and
    // gives the reason.
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
    QVERIFY2(boxes.seen[0].informative.contains(QDir::toNativeSeparators(path)),
             qPrintable(boxes.seen[0].informative));
    QVERIFY2(boxes.seen[0].informative.contains(says), qPrintable(boxes.seen[0].informative));
    // Nothing changed.
    QCOMPARE(window.windowTitle(), title);
    QCOMPARE(supertext->toPlainText(), text);
    QVERIFY(textPanel->fich().isEmpty());
    // The process's peak memory must stay under 200 MB, the endless device included.
    QVERIFY(HostileFiles::peakMemoryMegabytes() < 200);
}

// The line as main() reads it, before Qt: the options --help lists, one
// file; anything else (Qt's own options included) is refused.
void TestCommandLine::onlyListedOptionsAreTaken_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("result"); // the file, or the start of the text
    const QString unknown = QStringLiteral("Option inconnue : ");
    QTest::newRow("no file") << QStringList{} << int(CommandLine::Run) << QString();
    QTest::newRow("a configuration") << QStringList{"gaz.P04"} << int(CommandLine::Run)
                                     << QStringLiteral("gaz.P04");
    // After "--", a word starting with a dash is taken as the file.
    QTest::newRow("a file named like an option, after --")
        << QStringList{"--", "-platform"} << int(CommandLine::Run) << QStringLiteral("-platform");
    // --help takes precedence even over a refused option earlier on the line.
    QTest::newRow("help wins") << QStringList{"-platform", "x", "--help"}
                               << int(CommandLine::ShowHelp)
                               << QStringLiteral("Utilisation : veruruzi");
    QTest::newRow("version") << QStringList{"-v"} << int(CommandLine::ShowVersion)
                             << QStringLiteral("Veruruzi Zuziva ");
    for (const QStringList &line :
         {QStringList{"-platform", "offscreen"}, QStringList{"-stylesheet", "/dev/zero"},
          QStringList{"-display", ":987"}, QStringList{"-reverse"}, QStringList{"--bogus"},
          QStringList{"gaz.P04", "-qwindowgeometry", "1x1"}, QStringList{"--style=fusion"}}) {
        // The option named in the refusal is the second word when the line starts with a file, as
        // "-qwindowgeometry" in "gaz.P04 -qwindowgeometry 1x1". Otherwise it is the first word,
        // e.g. "-platform".
        const QString option = line.at(line.size() > 1 && !line.at(0).startsWith(u'-') ? 1 : 0);
        QTest::addRow("%s", qPrintable(line.join(u' ')))
            << line << int(CommandLine::Refuse) << unknown + option;
    }
    // A second file is refused, and the refusal quotes it.
    QTest::newRow("two files") << QStringList{"a.P04", "b.E04"} << int(CommandLine::Refuse)
                               << QString::fromUtf8("Un seul fichier à la fois : « b.E04 »");
}

void TestCommandLine::onlyListedOptionsAreTaken()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, result);
    // argv is built as main receives it: the program name first, then each argument in the local
    // 8-bit encoding. bytes keeps the storage alive while fromMain reads the pointers.
    QList<QByteArray> bytes{"veruruzi"};
    for (const QString &argument : arguments)
        bytes.append(argument.toLocal8Bit());
    QList<char *> argv;
    for (QByteArray &argument : bytes)
        argv.append(argument.data());
    const CommandLine line = CommandLine::fromMain(int(argv.size()), argv.data());
    QCOMPARE(int(line.action()), action);
    // A Run is checked by its file; help, version and refusals by the start of their text.
    if (action == CommandLine::Run)
        QCOMPARE(line.file(), result);
    else
        QVERIFY2(line.text().startsWith(result), qPrintable(line.text()));
}

// A file named on the line (a double-click, "Ouvrir avec") that is no
// configuration or exercise: the window opens and says why, naming it.
void TestCommandLine::otherFilesAreRefusedSayingWhy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("make"); // "file", "folder", "pipe", "none"
    QTest::addColumn<QString>("says");
    QTest::newRow("notes.txt") << "notes.txt"
                               << "file"
                               << QStringLiteral("n'est ni une configuration (.P04) ni un "
                                                 "exercice (.E04).");
    QTest::newRow("a missing .txt") << "absent.txt"
                                    << "none" << QStringLiteral("est introuvable.");
    QTest::newRow("a folder") << "dossier"
                              << "folder" << QStringLiteral("est un dossier, pas un fichier.");
    QTest::newRow("a named pipe") << "tube.txt"
                                  << "pipe" << QStringLiteral("n'est pas un fichier ordinaire");
    QTest::newRow("a table") << "table.csv"
                             << "file"
                             << QString::fromUtf8("choisir « Importer un tableau (CSV)… »");
}

void TestCommandLine::otherFilesAreRefusedSayingWhy()
{
    QFETCH(QString, name);
    QFETCH(QString, make);
    QFETCH(QString, says);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    // "none" creates nothing, so the path does not exist.
    if (make == QLatin1String("file")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("V;P\n1;2\n");
    } else if (make == QLatin1String("folder")) {
        QVERIFY(HostileFiles::make(HostileFiles::Kind::Folder, path));
    } else if (make == QLatin1String("pipe")) {
        QVERIFY(HostileFiles::make(HostileFiles::Kind::Pipe, path));
    }
    // fileProblem reports nothing for gaz.p04 in the same folder, a name with a lowercase
    // extension and no file behind it.
    QVERIFY(CommandLine::fileProblem(dir.filePath(QStringLiteral("gaz.p04"))).isEmpty());

    feuilleP window;
    const QString title = window.windowTitle();
    BoxAnswerer boxes;
    // openFile must fail. tellUnopened then shows the single warning, whose main text names the
    // path with native separators and says why, while the title stays as it was.
    QVERIFY(!window.openFile(path));
    CommandLine::tellUnopened(&window, path);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Warning);
    QVERIFY2(boxes.seen[0].text.contains(QDir::toNativeSeparators(path)),
             qPrintable(boxes.seen[0].text));
    QVERIFY2(boxes.seen[0].text.contains(says), qPrintable(boxes.seen[0].text));
    QCOMPARE(window.windowTitle(), title);
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
