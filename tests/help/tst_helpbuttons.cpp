// Mouse clicks go through the window system, which drops them on a window
// that a modal window blocks.
#define QTEST_QPA_MOUSE_HANDLING

#include "childlookup.h"
#include "exercises/exercisemenu.h"
#include "help/helpcontents.h"
#include "help/helplauncher.h"
#include "help/helpwindow.h"
#include "shell/feuillep.h"
#include "shell/prompts.h"
#include "table/tablepanel.h"
#include "table/valuegrid.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

// The help and the course through the main window's own buttons and F1.
namespace {
// Documents handed to the desktop are recorded, and opened or not as told.
struct DocumentPrompts : Prompts
{
    // Every path passed to openDocument, in call order.
    QStringList opened;
    // The answer openDocument gives; false plays a desktop that cannot open the file.
    bool opens = true;
    bool openDocument(const QString &path) override
    {
        opened << path;
        return opens;
    }
};

// The main window's tool button with this object name, or null when none has it.
QToolButton *button(const feuilleP &w, const char *name)
{
    return w.findChild<QToolButton *>(QLatin1String(name));
}
} // namespace

class TestHelpButtons : public QObject
{
    Q_OBJECT
private slots:
    void buttonsOpenTheirBook_data();
    void buttonsOpenTheirBook();
    void f1OnTheTableOpensTheTablePage();
    void f1InAModalWindowOpensItsPageOverIt();
    void f1InEachWindowOpensItsPage_data();
    void f1InEachWindowOpensItsPage();
    void helpFileBesideTheProgramStillOpensInTheViewer();
    void helpWindowKeepsInsideHalfTheScreen();
};

// Each row names a tool button, the page it should show, and the help window's title and a heading
// its text must contain.
void TestHelpButtons::buttonsOpenTheirBook_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("heading");
    QTest::newRow("Aide") << "Command7" << "guide/index.html" << "Aide de Veruruzi Zuziva"
                          << "Veruruzi Zuziva";
    QTest::newRow("Voir le cours") << "Command9" << "cours/index.html" << "Cours : le gaz parfait"
                                   << "Le gaz parfait";
}

void TestHelpButtons::buttonsOpenTheirBook()
{
    QFETCH(QString, button);
    QFETCH(QString, page);
    QFETCH(QString, title);
    QFETCH(QString, heading);
    feuilleP w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    DocumentPrompts prompts;
    w.setPrompts(&prompts);
    const QStringList &opened = prompts.opened;
    // The helper takes a C string, so the row's name is mapped back to a literal.
    QToolButton *b = ::button(w, button == QLatin1String("Command7") ? "Command7" : "Command9");
    QCOMPARE(b->text(), button == QLatin1String("Command7") ? QStringLiteral("&Aide")
                                                            : QStringLiteral("&Voir le cours"));
    QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(opened.isEmpty()); // no help file beside the test program

    // The help window is reached through the launcher's instance, not through the main window.
    HelpWindow *help = HelpLauncher::instance().window();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QVERIFY(!help->isModal());
    QCOMPARE(help->windowTitle(), title);
    QCOMPARE(help->currentPage(), HelpContents::url(page));
    VZ_CHILD(QTextBrowser, browser, help, "browser");
    QVERIFY(browser->toPlainText().contains(heading));
    // The main window goes on: it is not blocked by the help.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestHelpButtons::f1OnTheTableOpensTheTablePage()
{
    feuilleP w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.findChild<QToolButton *>(QStringLiteral("Check1")), Qt::LeftButton); // "&Tableau"
    VZ_CHILD(ValueGrid, grid, &w, "MSFlexGrid1");
    QVERIFY(grid->isVisible());
    // The F1 press goes to the focused grid, so the page depends on which widget has focus.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F1);
    HelpWindow *help = HelpLauncher::instance().window();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->currentPage(), HelpContents::url(QStringLiteral("guide/tableau.html")));
    QCOMPARE(help->windowTitle(), QStringLiteral("Aide de Veruruzi Zuziva"));

    // F1 elsewhere on the main window: the page of the main window.
    button(w, "Command2")->setFocus();
    // The same help window is kept; only its page changes.
    QTest::keyClick(button(w, "Command2"), Qt::Key_F1);
    QCOMPARE(help->currentPage(), HelpContents::url(QStringLiteral("guide/fenetre.html")));
}

// The calculator runs modally inside the click on Command8. A zero-delay timer therefore fires
// within its event loop, stores its findings in the captured locals, and lets them be checked once
// the click returns.
void TestHelpButtons::f1InAModalWindowOpensItsPageOverIt()
{
    feuilleP w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QUrl pageShown;
    bool overTheCalculator = false;
    bool usable = false;
    QTimer::singleShot(0, &w, [&]() {
        QWidget *calculator = QApplication::activeModalWidget();
        if (!calculator)
            return;
        // F1 goes to the calculator's focused widget, or to the calculator itself when nothing in
        // it has focus.
        QWidget *target = calculator->focusWidget() ? calculator->focusWidget() : calculator;
        QTest::keyClick(target, Qt::Key_F1);
        HelpWindow *help = HelpLauncher::instance().window();
        if (help && QTest::qWaitForWindowExposed(help)) {
            pageShown = help->currentPage();
            // The help window must be a shown child of the calculator, so that it sits over it.
            overTheCalculator = help->parentWidget() == calculator && help->isVisible();
            // The help window takes clicks while the calculator is open.
            // (usable stays false when the contents are not found).
            auto *contents = help->findChild<QTreeWidget *>(QStringLiteral("contents"));
            const auto items = contents ? contents->findItems(QStringLiteral("Le graphe"),
                                                              Qt::MatchExactly | Qt::MatchRecursive)
                                        : QList<QTreeWidgetItem *>();
            if (items.size() == 1) {
                // The click lands at the centre of the item in the viewport. With window-system
                // mouse handling it would be dropped if the calculator blocked the help window.
                QTest::mouseClick(contents->viewport(), Qt::LeftButton, {},
                                  contents->visualItemRect(items.first()).center());
                usable = help->currentPage() ==
                         HelpContents::url(QStringLiteral("guide/graphe.html"));
            }
        }
        // Closing the calculator ends its modal loop and lets the click on Command8 return.
        calculator->close();
    });
    // Whatever happens above, the calculator does not stay open.
    QTimer::singleShot(5000, &w, []() {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    QTest::mouseClick(button(w, "Command8"), Qt::LeftButton); // "&Calculatrice", modal until closed
    QCOMPARE(pageShown, HelpContents::url(QStringLiteral("guide/calculatrice.html")));
    QVERIFY(overTheCalculator);
    QVERIFY(usable);
    // Once the calculator is gone the help stays open, with the main window.
    HelpWindow *help = HelpLauncher::instance().window();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    // The help window now has the main window as parent, not the closed calculator.
    QCOMPARE(help->parentWidget(), &w);
}

// Each row names a modal window's class and the page, with any anchor, that F1 in it shows.
void TestHelpButtons::f1InEachWindowOpensItsPage_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("page");
    QTest::newRow("ouvrir") << "ouvrir" << "guide/configurations.html#ouvrir";
    QTest::newRow("enregistrer") << "enregistrer" << "guide/configurations.html#enregistrer";
    QTest::newRow("confimp") << "confimp" << "guide/impression.html#imprimer";
    QTest::newRow("Machine") << "Machine" << "guide/calculatrice.html";
    QTest::newRow("grapheur") << "grapheur" << "guide/graphe.html";
    QTest::newRow("Fichexo") << "Fichexo" << "guide/exercices.html#navigateur";
}

void TestHelpButtons::f1InEachWindowOpensItsPage()
{
    QFETCH(QString, window);
    QFETCH(QString, page);
    feuilleP w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The graph opens from the table's frame, made after the first frame.
    TablePanel *tablePanel = nullptr;
    if (window == QLatin1String("grapheur")) {
        tablePanel = ChildLookup::waitForOnly<TablePanel>(&w);
        // A null panel fails the row before any timer is set.
        QVERIFY2(tablePanel, "no table panel Frame4");
    }
    QString opened;
    QUrl pageShown;
    QTimer::singleShot(0, &w, [&]() {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // The modal window's class name is kept and later compared with the row's name.
        opened = QString::fromLatin1(modal->metaObject()->className());
        QWidget *target = modal->focusWidget() ? modal->focusWidget() : modal;
        QTest::keyClick(target, Qt::Key_F1);
        if (HelpWindow *help = HelpLauncher::instance().window())
            pageShown = help->currentPage();
        // Closing the window lets the call that opened it return.
        modal->close();
    });
    QTimer::singleShot(5000, &w, []() {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    // Each window as the user opens it.
    if (window == QLatin1String("ouvrir"))
        QTest::mouseClick(button(w, "Command2"), Qt::LeftButton);
    else if (window == QLatin1String("enregistrer"))
        QTest::mouseClick(button(w, "Command11"), Qt::LeftButton);
    else if (window == QLatin1String("confimp"))
        QTest::mouseClick(button(w, "Command10"), Qt::LeftButton);
    else if (window == QLatin1String("Machine"))
        QTest::mouseClick(button(w, "Command8"), Qt::LeftButton);
    else if (window == QLatin1String("grapheur") && tablePanel)
        emit tablePanel->repgrapheTriggered();
    else if (window == QLatin1String("Fichexo"))
        w.findChild<QAction *>(QStringLiteral("openexo"))->trigger();
    // An empty name means no modal window was open when the timer fired.
    QCOMPARE(opened, window);
    QCOMPARE(pageShown, HelpContents::url(page));
}

void TestHelpButtons::helpFileBesideTheProgramStillOpensInTheViewer()
{
    // An empty ZAD.hlp is created beside the program; its contents do not matter here.
    const QString hlp = feuilleP::programFile(QStringLiteral("ZAD.hlp"));
    QFile file(hlp);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    feuilleP w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    DocumentPrompts prompts;
    w.setPrompts(&prompts);
    QTest::mouseClick(button(w, "Command7"), Qt::LeftButton);
    // The file is removed right after the click, so it does not linger for later tests.
    QFile::remove(hlp);
    // The click handed exactly that file to the desktop and showed no help window.
    QCOMPARE(prompts.opened, QStringList{hlp});
    HelpWindow *help = HelpLauncher::instance().window();
    QVERIFY(!help || !help->isVisible());

    // A file that the desktop cannot open: the program's own guide.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The desktop now refuses the file, so the click falls back to the built-in help window.
    prompts.opens = false;
    QTest::mouseClick(button(w, "Command7"), Qt::LeftButton);
    QFile::remove(hlp);
    help = HelpLauncher::instance().window();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->windowTitle(), QStringLiteral("Aide de Veruruzi Zuziva"));
}

void TestHelpButtons::helpWindowKeepsInsideHalfTheScreen()
{
    // The main window fills the screen: the help window takes at most half
    // of it, wholly inside it, and can be that narrow.
    feuilleP w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A help window left over from an earlier test is closed first, so the size and place checked
    // here come from this click.
    if (HelpWindow *old = HelpLauncher::instance().window())
        old->close();
    QTest::mouseClick(button(w, "Command7"), Qt::LeftButton); // "&Aide"
    HelpWindow *help = HelpLauncher::instance().window();
    QVERIFY(help && help->isVisible());
    // availableGeometry leaves out the screen areas the desktop reserves, such as panels.
    const QRect screen = w.screen()->availableGeometry();
    QVERIFY2(screen.contains(help->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(help->frameGeometry().x())
                            .arg(help->frameGeometry().y())
                            .arg(help->frameGeometry().width())
                            .arg(help->frameGeometry().height())));
    // Half the available width, rounded down by integer division.
    QVERIFY(help->frameGeometry().width() <= screen.width() / 2);
}

QTEST_MAIN(TestHelpButtons)
#include "tst_helpbuttons.moc"
