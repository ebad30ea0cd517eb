/*
 * Tests the command-line parser, the version the program reports, and the path from a right-click
 * on the simulation area to the About dialog. commandLine() builds a CommandLine from a program
 * name plus each row's arguments and compares its action, file and printed text. The right-click
 * test finds a point owned by the SimulationView itself and sends it a context-menu event. It then
 * expects the window menu to open, triggers the menu's last action and inspects the modal About
 * dialog from a zero-delay timer.
 */
#include "childlookup.h"
#include "shell/aboutwindow.h"
#include "shell/commandline.h"
#include "shell/feuillep.h"
#include "simulation/simulationview.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class TestAboutWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void versionIsTheBuildsOne();
    void commandLine_data();
    void commandLine();
    void rightClickOnTheBackgroundOpensAbout();
};

void TestAboutWindow::initTestCase()
{
    // Sets the application's version to the one CommandLine reports, before any window is built.
    QApplication::setApplicationVersion(CommandLine::version());
}

void TestAboutWindow::versionIsTheBuildsOne()
{
    QCOMPARE(CommandLine::version(), QStringLiteral(VZ_PROJECT_VERSION));
    QCOMPARE(CommandLine::versionText(),
             QStringLiteral("Veruruzi Zuziva " VZ_PROJECT_VERSION "\n"));
}

void TestAboutWindow::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program's name
    // The action is kept as an int so the data column needs no metatype for CommandLine's enum.
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("says"); // part of the text printed

    QTest::newRow("nothing") << QStringList() << int(CommandLine::Run) << QString() << QString();
    QTest::newRow("an exercise") << QStringList{"ex/Boyle.E04"} << int(CommandLine::Run)
                                 << "ex/Boyle.E04" << QString();
    QTest::newRow("--help") << QStringList{"--help"} << int(CommandLine::ShowHelp) << QString()
                            << "Utilisation : veruruzi [option] [fichier]";
    // A help option after a file still gives help, and the file is then dropped.
    QTest::newRow("-h after a file") << QStringList{"a.P04", "-h"} << int(CommandLine::ShowHelp)
                                     << QString() << "--version";
    QTest::newRow("--version") << QStringList{"--version"} << int(CommandLine::ShowVersion)
                               << QString() << "Veruruzi Zuziva " VZ_PROJECT_VERSION;
    QTest::newRow("unknown option") << QStringList{"--couleur"} << int(CommandLine::Refuse)
                                    << QString() << "Option inconnue : --couleur";
    // With two files the line is refused; the first file is still recorded and the message names
    // the second.
    QTest::newRow("two files") << QStringList{"a.P04", "b.E04"} << int(CommandLine::Refuse)
                               << "a.P04" << "b.E04";
    // "--" ends the options, so what follows it is taken as a file even when it looks like an
    // option.
    QTest::newRow("file named like an option")
        << QStringList{"--", "-essai.P04"} << int(CommandLine::Run) << "-essai.P04" << QString();
    QTest::newRow("--help as a file name")
        << QStringList{"--", "--help"} << int(CommandLine::Run) << "--help" << QString();
}

void TestAboutWindow::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, file);
    QFETCH(QString, says);

    const CommandLine line(QStringList{QStringLiteral("veruruzi")} + arguments);
    QCOMPARE(int(line.action()), action);
    QCOMPARE(line.file(), file);
    if (says.isEmpty())
        QVERIFY(line.text().isEmpty());
    else
        QVERIFY2(line.text().contains(says), qPrintable(line.text()));
}

void TestAboutWindow::rightClickOnTheBackgroundOpensAbout()
{
    feuilleP window;
    window.resize(800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *menu = window.findChild<QMenu *>(QStringLiteral("windowMenu"));
    QVERIFY(menu);

    // Right-click on the drawing area, away from every control.
    VZ_ONLY_CHILD(SimulationView, area, &window);
    QPoint at;
    // The scan starts at x 10, y 60, so a found point is never (0, 0), and isNull() can mark "not
    // found yet".
    for (int y = 60; y < window.height() && at.isNull(); y += 10)
        for (int x = 10; x < window.width() && at.isNull(); x += 10)
            if (window.childAt(x, y) == area)
                at = QPoint(x, y);
    QVERIFY(!at.isNull());
    // What the window system sends on a right-click, to the widget under
    // the pointer; the window's menu must get it from there.
    QWidget *under = window.childAt(at);
    // The event carries the position local to the widget under the pointer, plus the global
    // position.
    QContextMenuEvent click(QContextMenuEvent::Mouse, under->mapFrom(&window, at),
                            window.mapToGlobal(at));
    QApplication::sendEvent(under, &click);
    // QTRY_VERIFY keeps checking for a while, in case the menu opens only after queued events are
    // processed.
    QTRY_VERIFY(menu->isVisible());
    // The commands on the gas come first; "À propos" closes the menu.
    QAction *about = menu->actions().last();
    QCOMPARE(about->text(), QStringLiteral("À propos de Veruruzi Zuziva..."));

    QString title, version;
    // Triggering the action opens the dialog and returns only once it is closed, so the checks run
    // from a zero-delay timer handled while the dialog is open.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<AboutWindow *>(QApplication::activeModalWidget());
        // With no modal dialog, title and version stay empty and the comparisons after trigger()
        // fail.
        if (!dialog)
            return;
        ChildLookup::Finder find(dialog);
        const QLabel *titleLabel = find.get<QLabel>(QStringLiteral("title"));
        const QLabel *versionLabel = find.get<QLabel>(QStringLiteral("version"));
        QPushButton *ok = find.get<QPushButton>(QStringLiteral("ok"));
        if (!find.complete())
            dialog->reject(); // so that its opening returns
        // A QVERIFY inside the lambda returns only from the lambda, so the empty title still fails
        // the test afterwards.
        QVERIFY2(find.complete(), find.missing().constData());
        title = dialog->windowTitle();
        version = versionLabel->text();
        QVERIFY(titleLabel->text().contains(QStringLiteral("Veruruzi Zuziva")));
        // Clicking the dialog's own button closes it, so trigger() returns and the captured texts
        // can be compared.
        ok->click();
    });
    // The menu is hidden first, as choosing a command from it would do.
    menu->hide();
    about->trigger();
    QCOMPARE(title, QStringLiteral("À propos"));
    QCOMPARE(version, QStringLiteral("Version " VZ_PROJECT_VERSION));
}

QTEST_MAIN(TestAboutWindow)
#include "tst_aboutwindow.moc"
