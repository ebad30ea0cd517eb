#include "shell/feuillep.h"
#include "shell/prompts.h"
#include "shell/zoomchoice.h"
#include "shell/zoomfit.h"
#include "shell/zoomhost.h"
#include "shell/zoomview.h"
#include "calculator/machine.h"
#include "table/avancalc.h"
#include "help/helplauncher.h"
#include "help/helpwindow.h"
#include "simulation/gasmodel.h"
#include "simulation/simulationview.h"

#include <QtTest>

#include <QAbstractButton>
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
    void helpWindowAtTheZoom_data();
    void helpWindowAtTheZoom();
    void progressMovesAtTheZoom_data();
    void progressMovesAtTheZoom();
};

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

void TestZoomHost::helpWindowAtTheZoom_data()
{
    QTest::addColumn<int>("openedAt"); // percent
    QTest::addColumn<QList<int>>("zooms");
    QTest::newRow("opened at 100 %, then 150 %, 200 %, 100 %") << 100 << QList<int>{150, 200, 100};
    QTest::newRow("opened at 150 %, then 100 %, 300 %") << 150 << QList<int>{100, 300};
}

void TestZoomHost::helpWindowAtTheZoom()
{
    QFETCH(int, openedAt);
    QFETCH(QList<int>, zooms);

    // The help window is no dialog: its texts are drawn at the zoom and its
    // size follows the zoom, inside the screen; at 100 % it is as designed.
    Shown s;
    s.view.setZoom(openedAt);
    QTRY_COMPARE(QApplication::activeWindow(), s.window());
    HelpLauncher::instance().showGuide(s.page, QStringLiteral("guide/index.html"));
    QPointer<HelpWindow> help = HelpLauncher::instance().window();
    QVERIFY(help);
    QTRY_VERIFY(help->isVisible());
    auto *browser = help->findChild<QWidget *>(QStringLiteral("browser"));
    QVERIFY(browser);
    const double designPoints = s.page->font().pointSizeF(); // the help inherits the page's
    QVERIFY(designPoints > 0);
    const double opened = openedAt / 100.0;
    const QSize designSize(qRound(help->width() / opened), qRound(help->height() / opened));
    QCOMPARE(browser->font().pointSizeF(), designPoints * opened);
    if (openedAt != 100) {
        // Beside the main window where the screen leaves room, as at 100 %.
        QVERIFY(help->x() >= s.view.frameGeometry().right() ||
                help->frameGeometry().right() <= s.view.x());
    }
    for (const int percent : zooms) {
        s.view.setZoom(percent);
        const double scale = percent / 100.0;
        QCOMPARE(browser->font().pointSizeF(), designPoints * scale);
        // (never smaller than its controls at their zoomed size)
        QCOMPARE(help->size(), QSize(qRound(designSize.width() * scale),
                                     qRound(designSize.height() * scale))
                                   .expandedTo(help->minimumSize()));
        QVERIFY(help->screen()->availableGeometry().contains(help->frameGeometry()));
        if (percent == 100)
            QVERIFY(!help->testAttribute(Qt::WA_SetFont));
    }
    help->close();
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
