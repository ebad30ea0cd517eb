#include "shell/feuillep.h"
#include "shell/prompts.h"
#include "shell/zoomchoice.h"
#include "shell/zoomfit.h"
#include "shell/zoomhost.h"
#include "shell/zoompopup.h"
#include "shell/zoomview.h"
#include "calculator/machine.h"
#include "table/avancalc.h"
#include "help/helplauncher.h"
#include "help/helpwindow.h"
#include "simulation/gasmodel.h"
#include "simulation/simulationview.h"

#include <QtTest>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QWindow>
#include "zoomfixture.h"

class TestZoomHost : public QObject
{
    Q_OBJECT
private slots:
    void windowsFromThePageOpenOverTheView();
    void dialogsOpenAtTheZoom_data();
    void dialogsOpenAtTheZoom();
    void calculatorAtTheZoom();
    void windowsAtHundredPercentAreAsBefore();
    void openAndSaveBesideTheCorner_data();
    void openAndSaveBesideTheCorner();
    void waitNoticeShowsBeforeBlockingWork_data();
    void waitNoticeShowsBeforeBlockingWork();
    void progressMovesAtTheZoom_data();
    void progressMovesAtTheZoom();
    void popupsOpenAtTheZoom_data();
    void popupsOpenAtTheZoom();
    void popupPlacement_data();
    void popupPlacement();
};

namespace {

// A dialog with a list to choose from, a menu of its own, and a default
// button that Enter presses.
struct ChoiceDialog : QDialog
{
    QComboBox *combo = new QComboBox(this);
    QMenu *menu = new QMenu(this);
    QPushButton *ok = new QPushButton(QStringLiteral("OK"), this);
    QString chosen;

    explicit ChoiceDialog(QWidget *parent) : QDialog(parent)
    {
        setWindowTitle(QStringLiteral("Choix"));
        setFixedSize(300, 200);
        combo->setGeometry(20, 20, 140, 22);
        ok->setGeometry(190, 160, 90, 25);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        combo->addItems({QStringLiteral("un"), QStringLiteral("deux"), QStringLiteral("trois"),
                         QStringLiteral("quatre")});
        for (const char *text : {"Copier", "Coller", "Effacer"})
            menu->addAction(QLatin1String(text), this,
                            [this, text]() { chosen = QLatin1String(text); });
    }
};

// The popup shown at the zoom: its view, once it is there.
ZoomPopup *shownPopup()
{
    QWidget *popup = QApplication::activePopupWidget();
    return popup ? ZoomPopup::hostOf(popup) : nullptr;
}

// A mouse event where the user sees `inPopup` (a point of the popup, in
// its own design pixels), through the popup's window as the desktop sends it.
void mouseInPopup(ZoomPopup *shown, QEvent::Type type, QPointF inPopup)
{
    const QPoint at = shown->mapFromScene(inPopup);
    QWindow *window = shown->windowHandle();
    if (type == QEvent::MouseMove)
        QTest::mouseMove(window, at);
    else if (type == QEvent::MouseButtonPress)
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
    else
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace

void TestZoomHost::windowsFromThePageOpenOverTheView()
{
    Shown s;
    s.view.setZoom(150);
    QApplication::processEvents();

    // A dialog of the page belongs to the zooming window: the desktop keeps
    // it above that window.
    QDialog dialog(s.page);
    dialog.resize(200, 100);
    dialog.show();
    QApplication::processEvents();
    QVERIFY(seen(&dialog)->windowHandle());
    QCOMPARE(seen(&dialog)->windowHandle()->transientParent(), s.view.windowHandle());

    // A window that takes the main window's place (its position and size)
    // covers the zooming window, not the page's place inside it.
    // The graph sets the page's geometry, the exercise browser moves to its
    // position.
    QWidget graph(s.page, Qt::Window);
    graph.setGeometry(s.page->geometry());
    graph.show();
    QWidget browser(s.page, Qt::Window);
    browser.resize(s.page->size());
    browser.move(s.page->pos());
    browser.show();
    QApplication::processEvents();
    for (QWidget *cover : {&graph, &browser}) {
        QCOMPARE(cover->pos(), s.view.pos());
        QCOMPARE(cover->windowHandle()->transientParent(), s.view.windowHandle());
    }
}

void TestZoomHost::dialogsOpenAtTheZoom_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("answer"); // how the user ends the dialog
    QTest::addColumn<int>("result");
    QTest::newRow("150 %, OK clicked") << 150 << "OK" << int(QDialog::Accepted);
    QTest::newRow("150 %, Annuler clicked") << 150 << "Annuler" << int(QDialog::Rejected);
    QTest::newRow("200 %, Enter") << 200 << "Enter" << int(QDialog::Accepted);
    QTest::newRow("200 %, Escape") << 200 << "Escape" << int(QDialog::Rejected);
    QTest::newRow("75 %, window closed") << 75 << "close" << int(QDialog::Rejected);
    QTest::newRow("150 %, after a message box") << 150 << "message" << int(QDialog::Accepted);
}

void TestZoomHost::dialogsOpenAtTheZoom()
{
    QFETCH(int, percent);
    QFETCH(QString, answer);
    QFETCH(int, result);

    // No host outlives its window or its main window (previous rows, tests).
    QCOMPARE(hostsAlive(), 0);
    Shown s;
    s.view.setZoom(percent);
    QTRY_COMPARE(QApplication::activeWindow(), &s.view);
    const double scale = percent / 100.0;

    QPointer<SmallDialog> dialog = new SmallDialog(s.page);
    bool checked = false;
    QTimer::singleShot(0, this, [&]() {
        auto finish = qScopeGuard([&]() {
            if (dialog && dialog->isVisible())
                dialog->reject();
        });
        // The modal window is the dialog's host, at the zoom.
        auto *host = qobject_cast<ZoomHost *>(QApplication::activeModalWidget());
        QVERIFY(host);
        QCOMPARE(host->hosted(), dialog.data());
        QCOMPARE(ZoomHost::hostOf(dialog), host);
        QVERIFY(host->isVisible());
        QCOMPARE(host->size(), QSize(qRound(240 * scale), qRound(120 * scale)));
        QCOMPARE(host->windowTitle(), QStringLiteral("Petit dialogue"));
        QVERIFY(host->screen()->availableGeometry().contains(host->frameGeometry()));
        // Above the main window, centred on it.
        QCOMPARE(host->windowHandle()->transientParent(), s.view.windowHandle());
        QVERIFY((host->geometry().center() - s.view.geometry().center()).manhattanLength() <= 2);
        // Nothing of the dialog is a window of the desktop by itself.
        QVERIFY(!dialog->windowHandle() || !dialog->windowHandle()->isVisible());
        // The picture is the dialog's, enlarged.
        const QImage shown = host->viewport()->grab().toImage();
        QCOMPARE(shown.size(), host->size());

        if (answer == QLatin1String("OK")) {
            clickThroughHost(host, dialog->ok);
        } else if (answer == QLatin1String("Annuler")) {
            clickThroughHost(host, dialog->cancel);
        } else if (answer == QLatin1String("Enter")) {
            QTRY_COMPARE(QApplication::activeWindow(), host);
            QTest::keyClick(host, Qt::Key_Return);
        } else if (answer == QLatin1String("Escape")) {
            QTRY_COMPARE(QApplication::activeWindow(), host);
            QTest::keyClick(host, Qt::Key_Escape);
        } else if (answer == QLatin1String("close")) {
            QVERIFY(host->close());
        } else if (answer == QLatin1String("message")) {
            // A message box of the dialog: at the zoom too, above the
            // dialog's host, and the dialog carries on after it.
            bool boxSeen = false;
            QTimer::singleShot(0, this, [&]() {
                auto *boxHost = qobject_cast<ZoomHost *>(QApplication::activeModalWidget());
                QVERIFY(boxHost);
                auto *box = qobject_cast<QMessageBox *>(boxHost->hosted());
                QVERIFY(box);
                QCOMPARE(boxHost->windowHandle()->transientParent(), host->windowHandle());
                QTRY_COMPARE(boxHost->size(),
                             QSize(qRound(box->width() * scale), qRound(box->height() * scale)));
                boxSeen = true;
                clickThroughHost(boxHost, box->button(QMessageBox::Ok));
            });
            QMessageBox::information(dialog, QStringLiteral("Message"),
                                     QStringLiteral("Un message du dialogue."));
            QVERIFY(boxSeen);
            QVERIFY(host->isVisible());
            QCOMPARE(QApplication::activeModalWidget(), host);
            clickThroughHost(host, dialog->ok);
        }
        // The dialog ended by the user's action itself.
        QTRY_VERIFY(!dialog->isVisible());
        checked = true;
    });
    QCOMPARE(dialog->exec(), result);
    QVERIFY(checked);
    // The host goes with the dialog's end; the dialog is the caller's, alive
    // and no longer embedded.
    QVERIFY(dialog);
    QVERIFY(!dialog->graphicsProxyWidget());
    QVERIFY(!dialog->testAttribute(Qt::WA_DontShowOnScreen));
    QTRY_COMPARE(hostsAlive(), 0);
    delete dialog;
}

void TestZoomHost::calculatorAtTheZoom()
{
    Shown s;
    s.view.setZoom(150);
    QTRY_COMPARE(QApplication::activeWindow(), &s.view);
    QString display;
    QTimer::singleShot(0, this, [&]() {
        auto finish = qScopeGuard([]() {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        auto *host = qobject_cast<ZoomHost *>(QApplication::activeModalWidget());
        QVERIFY(host);
        auto *machine = qobject_cast<Machine *>(host->hosted());
        QVERIFY(machine);
        QVERIFY(QTest::qWaitForWindowExposed(host));
        QCOMPARE(host->size(), QSize(452, 645)); // 301 x 430 at 150 %
        QVERIFY(host->screen()->availableGeometry().contains(host->frameGeometry()));
        QCOMPARE(host->windowHandle()->transientParent(), s.view.windowHandle());
        // A screen reader finds the calculator as a window of its own, with
        // its keys, where the user sees it; the host adds no second window.
        QAccessibleInterface *application = QAccessible::queryAccessibleInterface(qApp);
        QAccessibleInterface *calculator = nullptr;
        for (int i = 0; i < application->childCount(); ++i) {
            QAccessibleInterface *window = application->child(i);
            QVERIFY(window);
            QVERIFY(window->object() != host);
            if (window->object() == machine)
                calculator = window;
        }
        QVERIFY(calculator);
        QCOMPARE(calculator->text(QAccessible::Name), QStringLiteral("Machine à calculer"));
        QVERIFY(!calculator->state().invisible);
        QList<QAccessibleInterface *> found;
        collect(calculator, found);
        QAccessibleInterface *seven = nullptr;
        for (QAccessibleInterface *item : std::as_const(found))
            if (item->object() == machine->findChild<QPushButton *>(QStringLiteral("B7")))
                seven = item;
        QVERIFY(seven);
        QVERIFY(host->geometry().contains(seven->rect().topLeft()));
        QAccessibleInterface *hostInterface = QAccessible::queryAccessibleInterface(host);
        QCOMPARE(hostInterface->childCount(), 1);
        QCOMPARE(hostInterface->child(0)->object(), machine);

        // Keys clicked where the user sees them reach the right key.
        for (const char *key : {"B7", "B4", "B1"})
            clickThroughHost(host, machine->findChild<QPushButton *>(QLatin1String(key)));
        display = machine->findChild<QPlainTextEdit *>(QStringLiteral("z1"))->toPlainText();

        // F1 opens the guide at the calculator's page, as at 100 %.
        QTRY_COMPARE(QApplication::activeWindow(), host);
        QTest::keyClick(host, Qt::Key_F1);
        HelpWindow *help = HelpLauncher::instance().window();
        QVERIFY(help);
        QVERIFY2(help->currentPage().toString().contains(QLatin1String("guide/calculatrice.html")),
                 qPrintable(help->currentPage().toString()));
        help->close();
        host->close();
    });
    Machine::openFree(s.page);
    QVERIFY2(display.startsWith(QLatin1String("741")), qPrintable(display));
    QTRY_COMPARE(hostsAlive(), 0);
}

void TestZoomHost::windowsAtHundredPercentAreAsBefore()
{
    // At 100 % a dialog of the page is a plain window of the desktop,
    // belonging to the page, and its buttons work as they always did; after
    // a trip through 150 % too.
    Shown s;
    for (const int percent : {100, 150, 100}) {
        s.view.setZoom(percent);
        QTRY_COMPARE(QApplication::activeWindow(), s.window());
        SmallDialog dialog(s.page);
        bool checked = false;
        QTimer::singleShot(0, this, [&]() {
            auto finish = qScopeGuard([&]() {
                if (dialog.isVisible())
                    dialog.reject();
            });
            if (percent != 100) {
                QVERIFY(ZoomHost::hostOf(&dialog));
                checked = true;
                return;
            }
            QCOMPARE(QApplication::activeModalWidget(), &dialog);
            QVERIFY(!ZoomHost::hostOf(&dialog));
            QVERIFY(!dialog.graphicsProxyWidget());
            QVERIFY(dialog.windowHandle() && dialog.windowHandle()->isVisible());
            QCOMPARE(dialog.windowHandle()->transientParent(), s.page->windowHandle());
            QCOMPARE(dialog.size(), QSize(240, 120));
            QTest::mouseClick(dialog.ok, Qt::LeftButton);
            checked = true;
        });
        const int result = dialog.exec();
        QVERIFY(checked);
        QCOMPARE(result, percent == 100 ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }
}

void TestZoomHost::openAndSaveBesideTheCorner_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("command"); // the toolbar's action
    QTest::newRow("open, 100 %") << 100 << "Command2Action";
    QTest::newRow("open, 150 %") << 150 << "Command2Action";
    QTest::newRow("save, 200 %") << 200 << "Command11Action";
    QTest::newRow("save, 75 %") << 75 << "Command11Action";
}

void TestZoomHost::openAndSaveBesideTheCorner()
{
    QFETCH(int, percent);
    QFETCH(QString, command);

    // The open and save dialogs sit 20 pixels right of and below the main
    // window's corner; at the zoom, 20 pixels at the zoom.
    Shown s;
    s.view.setZoom(percent);
    QTRY_COMPARE(QApplication::activeWindow(), s.window());
    s.window()->move(s.window()->pos() + QPoint(-37, 23)); // wherever the user put it
    QApplication::processEvents();
    auto *action = s.page->findChild<QAction *>(command);
    QVERIFY(action);
    bool checked = false;
    QTimer::singleShot(0, this, [&]() {
        auto finish = qScopeGuard([]() {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        QWidget *modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        auto *host = qobject_cast<ZoomHost *>(modal);
        QCOMPARE(host != nullptr, percent != 100);
        const QWidget *shown = host ? static_cast<QWidget *>(host) : modal;
        const int corner = qRound(20 * percent / 100.0);
        QCOMPARE(shown->frameGeometry().topLeft(),
                 s.window()->frameGeometry().topLeft() + QPoint(corner, corner));
        QVERIFY(shown->screen()->availableGeometry().contains(shown->frameGeometry()));
        if (host)
            QCOMPARE(host->windowHandle()->transientParent(), s.view.windowHandle());
        checked = true;
    });
    action->trigger();
    QVERIFY(checked);
    QTRY_COMPARE(hostsAlive(), 0);
}

void TestZoomHost::waitNoticeShowsBeforeBlockingWork_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("inDialog");      // a dialog's notice, or the main window's
    QTest::addColumn<bool>("repaintWindow"); // the window repainted, or the notice
    QTest::newRow("dialog, 150 %") << 150 << true << true;
    QTest::newRow("dialog, 200 %, notice") << 200 << true << false;
    QTest::newRow("dialog, 75 %") << 75 << true << true;
    QTest::newRow("main window, 200 %, notice") << 200 << false << false;
    QTest::newRow("main window, 150 %, notice") << 150 << false << false;
    QTest::newRow("main window, 100 %, notice") << 100 << false << false;
}

void TestZoomHost::waitNoticeShowsBeforeBlockingWork()
{
    QFETCH(int, percent);
    QFETCH(bool, inDialog);
    QFETCH(bool, repaintWindow);

    // A window shows a notice ("Patience: chargement du fichier") and
    // repaints itself just before work that holds the event loop (loading
    // a file): the notice is on the screen during that work, at any zoom.
    Shown s;
    s.view.setZoom(percent);
    QTRY_COMPARE(QApplication::activeWindow(), s.window());
    SmallDialog dialog(s.page);
    QWidget *window = s.page;
    if (inDialog) {
        dialog.show();
        window = &dialog;
    }
    QWidget *shown = inDialog ? seen(&dialog) : s.window();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QCOMPARE(ZoomHost::hostOf(&dialog) != nullptr, inDialog && percent != 100);
    QTest::qWait(50);

    auto *notice = new QLabel(QStringLiteral("Patience"), window);
    notice->setGeometry(60, 30, 120, 30);
    notice->setAutoFillBackground(true);
    QPalette magenta = notice->palette();
    magenta.setColor(QPalette::Window, QColor(255, 0, 255));
    notice->setPalette(magenta);
    notice->hide();
    const QPoint centre = notice->geometry().center();
    const QPoint onScreen =
        window->graphicsProxyWidget()
            ? qobject_cast<QGraphicsView *>(shown)->mapFromScene(
                  window->graphicsProxyWidget()->mapToScene(QPointF(centre)))
            : centre;

    // The work: nothing of the event loop runs between the repaint and the
    // look at the screen.
    notice->show();
    notice->raise();
    if (repaintWindow)
        window->repaint();
    else
        notice->repaint();
    const QImage screen = shown->screen()->grabWindow(shown->winId()).toImage();
    QVERIFY(!screen.isNull());
    QCOMPARE(screen.pixelColor(onScreen), QColor(255, 0, 255));

    delete notice;
    dialog.hide();
    QTRY_COMPARE(hostsAlive(), 0);
}

void TestZoomHost::progressMovesAtTheZoom_data()
{
    QTest::addColumn<int>("percent");
    QTest::newRow("150 %") << 150;
    QTest::newRow("200 %") << 200;
    QTest::newRow("100 %") << 100;
}

void TestZoomHost::progressMovesAtTheZoom()
{
    QFETCH(int, percent);
    const double scale = percent / 100.0;

    // The progress box of a column calculation, shown and moved while the
    // calculation holds the event loop: at the zoom, and moving on the
    // screen without the event loop.
    Shown s;
    s.view.setZoom(percent);
    QTRY_COMPARE(QApplication::activeWindow(), s.window());
    {
        avancalc progress(s.page);
        progress.setProgress(0, 10);
        progress.showCentred();
        ZoomHost *host = ZoomHost::hostOf(&progress);
        QCOMPARE(host != nullptr, percent != 100);
        QWidget *shown = seen(&progress);
        QCOMPARE(shown->size(), QSize(qRound(260 * scale), qRound(70 * scale)));
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QTest::qWait(20);

        // Then the calculation runs, and nothing of the event loop with it.
        // Where the bar is three quarters along, as the user sees it:
        auto *bar = progress.findChild<QWidget *>(QStringLiteral("PBar"));
        QVERIFY(bar);
        const QPoint inWindow = bar->mapTo(&progress, QPoint(bar->width() * 3 / 4, bar->height() / 2));
        const QPoint onScreen = host ? host->mapFromScene(progress.graphicsProxyWidget()->mapToScene(
                                           QPointF(inWindow)))
                                     : inWindow;
        auto look = [&]() {
            return shown->screen()->grabWindow(shown->winId()).toImage().pixelColor(onScreen);
        };
        const QColor empty = look();
        progress.setProgress(10, 10);
        const QColor full = look();
        QVERIFY2(full != empty, qPrintable(full.name()));
        progress.setProgress(1, 10);
        QCOMPARE(look(), empty);
    }
    QTRY_COMPARE(hostsAlive(), 0);
}

void TestZoomHost::popupsOpenAtTheZoom_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("popup");  // "list": the combo box's; "menu": the dialog's;
                                         // "page": the main window's context menu
    QTest::addColumn<QString>("answer"); // "click", "keys", "escape", "outside"
    QTest::newRow("150 %, list, click") << 150 << "list" << "click";
    QTest::newRow("200 %, list, keys") << 200 << "list" << "keys";
    QTest::newRow("150 %, list, escape") << 150 << "list" << "escape";
    QTest::newRow("150 %, list, outside") << 150 << "list" << "outside";
    QTest::newRow("200 %, menu, click") << 200 << "menu" << "click";
    QTest::newRow("150 %, menu, keys") << 150 << "menu" << "keys";
    QTest::newRow("75 %, menu, escape") << 75 << "menu" << "escape";
    QTest::newRow("150 %, page, click") << 150 << "page" << "click";
    QTest::newRow("200 %, page, keys") << 200 << "page" << "keys";
    QTest::newRow("100 %, page, escape") << 100 << "page" << "escape";
}

void TestZoomHost::popupsOpenAtTheZoom()
{
    QFETCH(int, percent);
    QFETCH(QString, popup);
    QFETCH(QString, answer);
    const double scale = percent / 100.0;

    Shown s;
    s.view.setZoom(percent);
    QTRY_COMPARE(QApplication::activeWindow(), s.window());
    ChoiceDialog dialog(s.page);
    QWidget *owner = s.window();
    QString chosen;
    if (popup != QLatin1String("page")) {
        dialog.show();
        owner = seen(&dialog);
        QVERIFY(ZoomHost::hostOf(&dialog));
        QApplication::setActiveWindow(owner);
        QTRY_COMPARE(QApplication::activeWindow(), owner);
    }

    // Opened as the user opens it: the list under its combo box, the menus
    // at a point of their window.
    QMenu *pageMenu = s.page->findChild<QMenu *>(QStringLiteral("windowMenu"));
    QVERIFY(pageMenu);
    QRect anchor;
    QWidget *opened = nullptr;
    if (popup == QLatin1String("list")) {
        dialog.combo->showPopup();
        opened = dialog.combo->view()->window();
        anchor = QRect(dialog.combo->mapToGlobal(QPoint(0, 0)),
                       dialog.combo->mapToGlobal(QPoint(dialog.combo->width(), dialog.combo->height())));
    } else {
        QWidget *window = popup == QLatin1String("menu") ? static_cast<QWidget *>(&dialog) : s.page;
        QMenu *menu = popup == QLatin1String("menu") ? dialog.menu : pageMenu;
        const QPoint at = window->mapToGlobal(QPoint(60, 40));
        menu->popup(at);
        opened = menu;
        anchor = QRect(at, QSize());
    }
    QTRY_COMPARE(QApplication::activePopupWidget(), opened);
    QVERIFY(QTest::qWaitForWindowExposed(opened->window()->graphicsProxyWidget()
                                             ? static_cast<QWidget *>(shownPopup())
                                             : opened));
    ZoomPopup *shown = shownPopup();
    if (percent == 100) {
        // At 100 % the popup is a window of the desktop, as it always was.
        QVERIFY(!shown);
        QVERIFY(opened->windowHandle() && opened->windowHandle()->isVisible());
    } else {
        // At the zoom, where the user asked for it, and nothing of it at its
        // own size on the screen.
        QVERIFY(shown);
        QCOMPARE(shown->hosted(), opened);
        QCOMPARE(shown->size(), QSize(qRound(opened->width() * scale),
                                      qRound(opened->height() * scale)));
        if (popup == QLatin1String("list")) {
            // Under its combo box, or its current item over it (as the
            // style shows a list), at the zoom as at 100 %.
            QAbstractItemView *view = dialog.combo->view();
            const QRect current = view->visualRect(view->currentIndex());
            const QPoint itemTop = shown->mapToGlobal(shown->mapFromScene(
                QPointF(view->viewport()->mapTo(opened, current.topLeft()))));
            QCOMPARE(shown->x(), anchor.left());
            QVERIFY2(shown->y() == anchor.bottom() + 1 || qAbs(itemTop.y() - anchor.top()) <= 2,
                     qPrintable(QStringLiteral("list at %1, item at %2, combo box at %3")
                                    .arg(shown->y()).arg(itemTop.y()).arg(anchor.top())));
        } else {
            QVERIFY2((shown->pos() - anchor.topLeft()).manhattanLength() <= 1,
                     qPrintable(QStringLiteral("menu at %1, %2").arg(shown->x()).arg(shown->y())));
        }
        QVERIFY(!opened->windowHandle() || !opened->windowHandle()->isVisible());
        QVERIFY(shown->screen()->availableGeometry().contains(shown->geometry()));
        // Its items where the user sees them, for the screen readers too.
        QAccessibleInterface *item = QAccessible::queryAccessibleInterface(opened);
        QVERIFY(item);
        QVERIFY((item->rect().topLeft() - shown->pos()).manhattanLength() <= 2);
    }

    // The item the user picks: the third.
    QPointF third;
    if (popup == QLatin1String("list")) {
        QAbstractItemView *view = dialog.combo->view();
        third = QPointF(view->viewport()->mapTo(opened, view->visualRect(view->model()->index(2, 0)).center()));
    } else {
        auto *menu = static_cast<QMenu *>(opened);
        QAction *action = popup == QLatin1String("menu") ? menu->actions().value(2) : nullptr;
        if (!action) // the page's: "Affichage", a submenu, is first; "À propos" further down
            action = menu->actions().value(0);
        third = QPointF(menu->actionGeometry(action).center());
    }
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    if (answer == QLatin1String("click")) {
        if (shown) {
            mouseInPopup(shown, QEvent::MouseMove, third - QPointF(0, 2));
            mouseInPopup(shown, QEvent::MouseMove, third);
            if (popup == QLatin1String("page")) {
                // "Affichage" opens its zoom steps beside it, at the zoom too.
                QTRY_VERIFY(QApplication::activePopupWidget() == s.view.displayMenu());
                ZoomPopup *steps = shownPopup();
                QVERIFY(steps);
                QCOMPARE(steps->scale(), scale);
                // Beside the menu it opens from.
                QVERIFY(steps->x() == shown->geometry().right() + 1 ||
                        steps->geometry().right() + 1 == shown->x());
                QAction *step = s.view.displayMenu()->actions().value(5); // "50 %", "75 %"...
                QVERIFY(step);
                const QPointF at = QPointF(s.view.displayMenu()->actionGeometry(step).center());
                QTest::qWait(QApplication::doubleClickInterval() + 50);
                mouseInPopup(steps, QEvent::MouseMove, at);
                mouseInPopup(steps, QEvent::MouseButtonPress, at);
                mouseInPopup(steps, QEvent::MouseButtonRelease, at);
                chosen = step->text();
            } else {
                mouseInPopup(shown, QEvent::MouseButtonPress, third);
                mouseInPopup(shown, QEvent::MouseButtonRelease, third);
            }
        } else {
            QTest::mouseMove(opened, third.toPoint());
            QTest::mouseClick(opened, Qt::LeftButton, Qt::NoModifier, third.toPoint());
        }
    } else {
        // Keys come to the application's focus window (the window under
        // the popup, the popup's own at 100 %), as the desktop sends them.
        auto keyboard = [&]() {
            return shown ? QGuiApplication::focusWindow()
                         : QApplication::activePopupWidget()->windowHandle();
        };
        if (answer == QLatin1String("keys")) {
            if (popup == QLatin1String("page")) {
                QTest::keyClick(keyboard(), Qt::Key_Down);
                QTest::keyClick(keyboard(), Qt::Key_Right); // into "Affichage"
                QTRY_VERIFY(QApplication::activePopupWidget() == s.view.displayMenu());
                QVERIFY(shownPopup());
                QCOMPARE(shownPopup()->scale(), scale);
                QTest::keyClick(keyboard(), Qt::Key_Escape);
                QTRY_COMPARE(QApplication::activePopupWidget(), opened);
                QTest::keyClick(keyboard(), Qt::Key_Escape);
            } else {
                const int downs = popup == QLatin1String("list") ? 2 : 3;
                for (int i = 0; i < downs; ++i)
                    QTest::keyClick(keyboard(), Qt::Key_Down);
                QTest::keyClick(keyboard(), Qt::Key_Return);
            }
        } else if (answer == QLatin1String("escape")) {
            QTest::keyClick(keyboard(), Qt::Key_Escape);
        } else if (answer == QLatin1String("outside")) {
            const QPoint outside = owner->mapFromGlobal(owner->geometry().bottomRight()) -
                                   QPoint(5, 5);
            QTest::mouseClick(owner->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              outside);
        }
    }
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(!opened->isVisible());
    QTRY_VERIFY(!ZoomPopup::hostOf(opened));
    QVERIFY(!opened->graphicsProxyWidget());
    // Closing the popup leaves its window open.
    QVERIFY(popup == QLatin1String("page") || dialog.isVisible());
    QVERIFY(s.window()->isVisible());

    if (popup == QLatin1String("list")) {
        const int expected = answer == QLatin1String("click") || answer == QLatin1String("keys") ? 2 : 0;
        QCOMPARE(dialog.combo->currentIndex(), expected);
    } else if (popup == QLatin1String("menu")) {
        QCOMPARE(dialog.chosen, answer == QLatin1String("escape") ? QString() : QStringLiteral("Effacer"));
    } else if (answer == QLatin1String("click") && percent != 100) {
        // The zoom step chosen in the submenu.
        QCOMPARE(QString::number(s.view.zoom()) + QStringLiteral(" %"), chosen);
    }
    dialog.hide();
    QTRY_COMPARE(hostsAlive(), 0);
}

void TestZoomHost::popupPlacement_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("asked");
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<int>("sides"); // Qt::Orientations
    QTest::addColumn<QRect>("expected");
    const int vertical = Qt::Vertical;
    const int both = Qt::Horizontal | Qt::Vertical;
    const int across = Qt::Horizontal;
    // At 150 %: a list of 140 x 80 design pixels shown 210 x 120, a menu of
    // 200 x 133 shown 300 x 200, on a screen of 1920 x 1080.
    QTest::newRow("list under its combo box")
        << QSize(210, 120) << QRect(100, 133, 140, 80) << QRect(100, 100, 210, 33) << vertical
        << QRect(100, 133, 210, 120);
    QTest::newRow("list under, no room below: above its combo box")
        << QSize(210, 120) << QRect(100, 1033, 140, 80) << QRect(100, 1000, 210, 33) << vertical
        << QRect(100, 880, 210, 120);
    QTest::newRow("list over its combo box, its current item on it")
        << QSize(210, 120) << QRect(100, 440, 140, 80) << QRect(100, 500, 210, 33) << vertical
        << QRect(100, 410, 210, 120);
    QTest::newRow("menu at the pointer") << QSize(300, 200) << QRect(500, 400, 200, 133)
                                         << QRect(500, 400, 0, 0) << both
                                         << QRect(500, 400, 300, 200);
    QTest::newRow("menu at the right edge: left of the pointer")
        << QSize(300, 200) << QRect(1800, 400, 200, 133) << QRect(1800, 400, 0, 0) << both
        << QRect(1500, 400, 300, 200);
    QTest::newRow("menu asked left of the pointer stays left")
        << QSize(300, 200) << QRect(1700, 400, 200, 133) << QRect(1900, 400, 0, 0) << both
        << QRect(1600, 400, 300, 200);
    QTest::newRow("menu asked above the pointer stays above")
        << QSize(300, 200) << QRect(500, 867, 200, 133) << QRect(500, 1000, 0, 0) << both
        << QRect(500, 800, 300, 200);
    QTest::newRow("menu larger than above and below: moved in")
        << QSize(300, 1000) << QRect(500, 540, 200, 667) << QRect(500, 540, 0, 0) << both
        << QRect(500, 80, 300, 1000);
    QTest::newRow("submenu right of its menu")
        << QSize(300, 200) << QRect(800, 400, 200, 133) << QRect(500, 380, 300, 400) << across
        << QRect(800, 400, 300, 200);
    QTest::newRow("submenu at the bottom: moved up, beside its menu")
        << QSize(300, 600) << QRect(800, 600, 200, 400) << QRect(500, 580, 300, 400) << across
        << QRect(800, 480, 300, 600);
    QTest::newRow("submenu at the right edge: left of its menu")
        << QSize(300, 200) << QRect(1700, 400, 200, 133) << QRect(1400, 380, 300, 400) << across
        << QRect(1100, 400, 300, 200);
    QTest::newRow("submenu asked over its menu's edge: beside it")
        << QSize(300, 200) << QRect(798, 400, 200, 133) << QRect(500, 380, 300, 400) << across
        << QRect(800, 400, 300, 200);
    QTest::newRow("submenu asked apart from its menu: beside it")
        << QSize(300, 200) << QRect(900, 400, 200, 133) << QRect(500, 380, 300, 400) << across
        << QRect(800, 400, 300, 200);
    QTest::newRow("submenu asked left of its menu stays left")
        << QSize(300, 200) << QRect(1200, 400, 200, 133) << QRect(1400, 380, 300, 400) << across
        << QRect(1100, 400, 300, 200);
    QTest::newRow("nothing to hang from: moved in")
        << QSize(300, 200) << QRect(1700, 950, 200, 133) << QRect() << 0
        << QRect(1620, 880, 300, 200);
}

void TestZoomHost::popupPlacement()
{
    QFETCH(QSize, size);
    QFETCH(QRect, asked);
    QFETCH(QRect, anchor);
    QFETCH(int, sides);
    QFETCH(QRect, expected);
    const QRect available(0, 0, 1920, 1080);
    const QRect placed = ZoomPopup::placeOnScreen(
        size, asked, {anchor, Qt::Orientations::fromInt(sides)}, available);
    QCOMPARE(placed, expected);
    QVERIFY(available.contains(placed));
}

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    if (!useLargeScreen(dir))
        return 1;
    QApplication app(argc, argv);
    TestZoomHost test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zoomhost.moc"
