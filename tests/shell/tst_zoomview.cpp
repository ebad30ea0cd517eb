#include "shell/feuillep.h"
#include "shell/prompts.h"
#include "shell/zoomchoice.h"
#include "shell/zoomfit.h"
#include "shell/zoomhost.h"
#include "shell/zoomview.h"
#include "calculator/machine.h"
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
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>
#include "zoomfixture.h"

#include <QToolTip>

class TestZoomView : public QObject
{
    Q_OBJECT
private slots:
    void zoomKeepsTheWindowWhereTheUserPutIt();
    void keyboardAndWheelZoom();
    void pageIsTheWindowAtHundredPercent();
    void accessibleTreeUnderTheShownWindow_data();
    void accessibleTreeUnderTheShownWindow();
    void pistonDragIsMappedToDesignPixels_data();
    void pistonDragIsMappedToDesignPixels();
    void hundredPercentShowsThePageUnchanged();
    void enlargedFigureIsNotSmoothed();
    void figureTextsAreDrawnAtTheZoomedSize();
    void toolTipsAtTheZoom();
    void fullScreenAndBack();
    void displayMenuInContextMenu();
    void closingAsksThePage();
    void pictureActingOnReleaseAtTheZoom_data();
    void pictureActingOnReleaseAtTheZoom();
};

void TestZoomView::zoomKeepsTheWindowWhereTheUserPutIt()
{
    Shown s;
    const QRect screen = s.window()->screen()->availableGeometry();
    // Centred at start-up.
    QCOMPARE(s.window()->geometry(), QRect(QPoint(), QSize(800, 600)).translated(
                                         screen.center() - QPoint(399, 299)));

    // The user moves the window; Ctrl++ grows it around its centre, the
    // page as its own window or shown through the view.
    // (setGeometry places the inside, as a drag of the title bar does.)
    s.window()->setGeometry(300, 200, 800, 600);
    QTRY_COMPARE(s.window()->geometry().topLeft(), QPoint(300, 200));
    QTest::keyClick(s.window(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(s.window(), &s.view);
    QCOMPARE(s.view.geometry(), QRect(200, 125, 1000, 750));
    s.view.setGeometry(1000, 700, 1000, 750);
    QTRY_COMPARE(s.view.geometry().topLeft(), QPoint(1000, 700));
    QTRY_COMPARE(QApplication::activeWindow(), &s.view);
    QTest::keyClick(s.window(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(s.window(), s.page);
    QTRY_COMPARE(s.page->geometry(), QRect(1100, 775, 800, 600));
    // Near the corner of the screen: moved in only as far as needed.
    s.page->setGeometry(screen.right() - 900, screen.bottom() - 700, 800, 600);
    QTRY_COMPARE(s.page->geometry().topLeft(),
                 QPoint(screen.right() - 900, screen.bottom() - 700));
    s.view.setZoom(300);
    QCOMPARE(s.view.size(), QSize(2400, 1800));
    QCOMPARE(s.view.frameGeometry().bottomRight(), screen.bottomRight());

    // Full screen and back: the window returns where it was.
    const QRect before = s.view.geometry();
    s.view.setFullScreenMode(true);
    QTRY_VERIFY(s.view.isFullScreen());
    s.view.setFullScreenMode(false);
    QTRY_VERIFY(!s.view.isFullScreen());
    QTRY_COMPARE(s.view.geometry(), before);

    // Fitting to the screen again (a new screen, start-up) centres it.
    s.view.fitToScreen();
    QCOMPARE(ZoomFit::centreOf(s.view.geometry()), ZoomFit::centreOf(screen));
}

void TestZoomView::keyboardAndWheelZoom()
{
    Shown s;
    QCOMPARE(s.view.zoom(), 100);
    QCOMPARE(s.window()->size(), QSize(800, 600));

    QTest::keyClick(s.window(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(s.view.zoom(), 125);
    QCOMPARE(s.window(), &s.view);
    QTRY_COMPARE(QApplication::activeWindow(), &s.view);
    QCOMPARE(s.view.size(), QSize(1000, 750));
    QTest::keyClick(s.window(), Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(s.view.zoom(), 150);
    QCOMPARE(s.view.size(), QSize(1200, 900));
    QTest::keyClick(s.window(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(s.view.zoom(), 125);
    QTest::keyClick(s.window(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(s.view.zoom(), 100);
    QCOMPARE(s.window(), s.page);
    QTRY_COMPARE(QApplication::activeWindow(), s.page);
    QCOMPARE(s.window()->size(), QSize(800, 600));
    QCOMPARE(s.view.scale(), 1.0);

    // Ctrl + wheel, one step a notch, stopping at the bounds, on the page
    // as its own window and through the view.
    auto wheel = [&s](int notches) {
        const QPoint at(400, 300);
        QWidget *target = s.mouseTarget();
        QWheelEvent event(QPointF(at), QPointF(target->mapToGlobal(at)), QPoint(),
                          QPoint(0, 120 * notches), Qt::NoButton, Qt::ControlModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    };
    wheel(1);
    QCOMPARE(s.view.zoom(), 125);
    QTRY_COMPARE(QApplication::activeWindow(), &s.view);
    wheel(20);
    QCOMPARE(s.view.zoom(), 300);
    QCOMPARE(s.view.size(), QSize(2400, 1800));
    QVERIFY(s.view.screen()->availableGeometry().contains(s.view.frameGeometry()));
    wheel(-30);
    QCOMPARE(s.view.zoom(), 50);
    QCOMPARE(s.view.size(), QSize(400, 300));
    QTest::keyClick(s.window(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(s.view.zoom(), 50);
}

void TestZoomView::pageIsTheWindowAtHundredPercent()
{
    Shown s;
    QVERIFY(s.view.showsPageDirectly());
    auto *piston = s.page->findChild<QLabel *>(QStringLiteral("piston"));
    QVERIFY(piston);
    QTRY_COMPARE(QApplication::activeWindow(), s.page);
    piston->setFocus(Qt::TabFocusReason);
    QCOMPARE(s.focused(), piston);

    // Through the view and back, by every way in: the window is where it
    // was, the shortcuts keep working and the focus stays on its control.
    const QRect place = s.window()->geometry();
    const QList<QKeyCombination> away = {Qt::CTRL | Qt::Key_Plus, QKeyCombination(Qt::Key_F11)};
    const QList<QKeyCombination> back = {Qt::CTRL | Qt::Key_0, QKeyCombination(Qt::Key_F11)};
    for (qsizetype i = 0; i < away.size(); ++i) {
        QTest::keyClick(s.window(), away[i].key(), away[i].keyboardModifiers());
        QVERIFY(!s.view.showsPageDirectly());
        QVERIFY(s.view.isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), &s.view);
        QVERIFY(!s.page->isWindow() || s.page->graphicsProxyWidget());
        QCOMPARE(s.focused(), piston);
        QTest::keyClick(s.window(), back[i].key(), back[i].keyboardModifiers());
        QVERIFY(s.view.showsPageDirectly());
        QTRY_VERIFY(!s.view.isVisible());
        QVERIFY(!s.page->graphicsProxyWidget());
        QVERIFY(s.page->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), s.page);
        QTRY_COMPARE(s.page->geometry(), place);
        QCOMPARE(s.focused(), piston);
    }

    // No view in between: what the screen shows is the page's own picture.
    QApplication::processEvents();
    const QImage shown = s.page->screen()
                             ->grabWindow(s.page->winId())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QImage page = s.page->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(800, 600));
    QVERIFY(shown == page);
}

void TestZoomView::accessibleTreeUnderTheShownWindow_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("100 %") << 100 << false;
    QTest::newRow("150 %") << 150 << false;
    QTest::newRow("100 % back from 200 %") << 200 << false; // then Ctrl+0
    QTest::newRow("full screen") << 100 << true;
}

void TestZoomView::accessibleTreeUnderTheShownWindow()
{
    QFETCH(int, percent);
    QFETCH(bool, fullScreen);
    Shown s;
    s.view.setZoom(percent);
    s.view.setFullScreenMode(fullScreen);
    if (QByteArray(QTest::currentDataTag()).contains("back"))
        s.view.resetZoom();
    QApplication::processEvents();

    // One visible window of the application carries the title, and the
    // controls are under it.
    QAccessibleInterface *application = QAccessible::queryAccessibleInterface(qApp);
    QVERIFY(application);
    QList<QAccessibleInterface *> titled;
    for (int i = 0; i < application->childCount(); ++i) {
        QAccessibleInterface *window = application->child(i);
        if (window && window->text(QAccessible::Name) == s.page->windowTitle() &&
            !window->state().invisible)
            titled << window;
    }
    QCOMPARE(titled.size(), 1);
    QCOMPARE(titled.first()->object(), s.window());
    QCOMPARE(titled.first()->role(), QAccessible::Window);

    QList<QAccessibleInterface *> found;
    collect(titled.first(), found);
    QAccessibleInterface *piston = nullptr;
    for (QAccessibleInterface *item : std::as_const(found))
        if (item->text(QAccessible::Name) ==
            QStringLiteral("Déplacer le piston pour modifier le volume"))
            piston = item;
    QVERIFY(piston);
    QCOMPARE(piston->role(), QAccessible::Slider);
    // Up from the control, a screen reader reaches the same window.
    QAccessibleInterface *up = piston;
    while (up->parent() && up->parent()->object() != qApp)
        up = up->parent();
    QCOMPARE(up->object(), s.window());
}

void TestZoomView::pistonDragIsMappedToDesignPixels_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("screenPixels");
    QTest::addColumn<int>("designPixels");
    QTest::newRow("200 %, to the left") << 200 << -100 << -50;
    QTest::newRow("200 %, to the right") << 200 << 60 << 30;
    QTest::newRow("100 %") << 100 << -40 << -40;
    QTest::newRow("50 %") << 50 << -20 << -40;
}

void TestZoomView::pistonDragIsMappedToDesignPixels()
{
    QFETCH(int, percent);
    QFETCH(int, screenPixels);
    QFETCH(int, designPixels);

    Shown s;
    s.view.setZoom(percent);
    QCOMPARE(s.view.scale(), percent / 100.0);
    QApplication::processEvents();

    auto *piston = s.page->findChild<QLabel *>(QStringLiteral("piston"));
    QVERIFY(piston);
    const int before = s.page->gasModel().pistonLeft();
    // A point of the piston's image, in design pixels of the window.
    const QPointF grip = QPointF(piston->mapTo(s.page, QPoint(piston->width() / 2, 20)));
    const QPoint from = s.onScreen(grip);
    const QPoint to = from + QPoint(screenPixels, 0);

    // Through the view, or straight to the control when the page is the
    // window (its place read at each event: it follows the drag).
    QWidget *target = s.mouseTarget();
    if (target == s.page)
        target = s.page->childAt(from);
    QVERIFY(target);
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        const QPoint local = target == s.view.viewport() ? at : target->mapFrom(s.page, at);
        sendMouse(target, type, local, button, buttons);
    };
    send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, from + QPoint(screenPixels / 2, 0), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);

    QCOMPARE(s.page->gasModel().pistonLeft(), before + designPixels);
    QCOMPARE(piston->x(), before + designPixels);
}

void TestZoomView::hundredPercentShowsThePageUnchanged()
{
    Shown s;
    QCOMPARE(s.view.scale(), 1.0);
    // The page is the window itself, as a plain window would be.
    QCOMPARE(s.window(), s.page);
    QVERIFY(s.page->isWindow());
    QVERIFY(!s.page->graphicsProxyWidget());
    QVERIFY(s.page->windowHandle() && s.page->windowHandle()->isVisible());
    QVERIFY(!s.view.isVisible());
    QCOMPARE(s.page->size(), QSize(800, 600));
}

void TestZoomView::enlargedFigureIsNotSmoothed()
{
    Shown s;
    const QImage page = s.page->grab().toImage().convertToFormat(QImage::Format_RGB32);
    s.view.setZoom(200);
    QApplication::processEvents();
    const QImage shown = s.view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(1600, 1200));
    // The cylinder, its gas and its piston (no text there): every design pixel is a
    // 2 x 2 block of its own colour, none mixed with a neighbour.
    const QRect cylinder(60, 84, 700, 150); // the rounded ends of the piston face aside
    int differing = 0;
    for (int y = cylinder.top(); y <= cylinder.bottom(); ++y)
        for (int x = cylinder.left(); x <= cylinder.right(); ++x) {
            const QRgb design = page.pixel(x, y);
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    if (shown.pixel(2 * x + dx, 2 * y + dy) != design)
                        ++differing;
        }
    QCOMPARE(differing, 0);
}

void TestZoomView::toolTipsAtTheZoom()
{
    // A tool tip (the thermometer's "T = ...", a button's name) is a window
    // of the desktop: its text takes the zoom, and comes back with 100 %.
    const QFont before = QToolTip::font();
    QVERIFY(before.pointSizeF() > 0);
    {
        Shown s;
        const struct
        {
            int percent;
            double factor;
        } cases[] = {{200, 2.0}, {150, 1.5}, {75, 0.75}, {100, 1.0}};
        for (const auto &c : cases) {
            s.view.setZoom(c.percent);
            QApplication::processEvents();
            QCOMPARE(QToolTip::font().pointSizeF(), before.pointSizeF() * c.factor);
        }
        s.view.setZoom(200);
        QApplication::processEvents();
        QToolTip::showText(s.view.mapToGlobal(QPoint(50, 50)), QStringLiteral("T = 293,1 K"),
                           s.view.viewport());
        QWidget *tip = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible())
                tip = w;
        QVERIFY(tip);
        QCOMPARE(tip->font().pointSizeF(), before.pointSizeF() * 2);
        QToolTip::hideText();
    }
    // The window gone, the application's tool tips are as before.
    QCOMPARE(QToolTip::font(), before);
}

void TestZoomView::figureTextsAreDrawnAtTheZoomedSize()
{
    // The figure's printed texts (scales, dial numbers, "pression", "V =")
    // at 200 %: drawn again at the zoomed size, so their glyph edges fall
    // inside the 2 x 2 blocks, where an enlarged bitmap has none.
    Shown s;
    auto *sim = s.page->findChild<SimulationView *>();
    QVERIFY(sim);
    const QList<QRect> texts = sim->fond().textRects();
    QVERIFY(!texts.isEmpty());
    s.view.setZoom(200);
    QApplication::processEvents();
    const QImage shown = s.view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const QRect &text : texts) {
        int mixed = 0;
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x) {
                const QRgb c = shown.pixel(2 * x, 2 * y);
                if (shown.pixel(2 * x + 1, 2 * y) != c || shown.pixel(2 * x, 2 * y + 1) != c ||
                    shown.pixel(2 * x + 1, 2 * y + 1) != c)
                    ++mixed;
            }
        QVERIFY2(mixed > 0, qPrintable(QStringLiteral("text at %1, %2 is an enlarged bitmap")
                                           .arg(text.x())
                                           .arg(text.y())));
    }
}

void TestZoomView::fullScreenAndBack()
{
    Shown s;
    s.view.setZoom(150);
    QTRY_COMPARE(QApplication::activeWindow(), &s.view);
    QSignalSpy changed(&s.view, &ZoomView::displayChanged);
    QTest::keyClick(&s.view, Qt::Key_F11);
    QVERIFY(s.view.fullScreenMode());
    QTRY_VERIFY(s.view.isFullScreen());
    QTRY_COMPARE(s.view.size(), s.view.screen()->size());
    // As large as the screen allows, centred.
    const QSize screen = s.view.screen()->size();
    const double fit = std::min(screen.width() / 800.0, screen.height() / 600.0);
    QVERIFY(s.view.scale() <= fit && s.view.scale() > fit - 0.01);
    const QPoint centre = s.view.mapFromScene(QPointF(400, 300));
    QVERIFY(qAbs(centre.x() - screen.width() / 2) <= 1);
    QVERIFY(qAbs(centre.y() - screen.height() / 2) <= 1);

    QTest::keyClick(&s.view, Qt::Key_Escape);
    QVERIFY(!s.view.fullScreenMode());
    QTRY_VERIFY(!s.view.isFullScreen());
    QTRY_COMPARE(s.view.size(), QSize(1200, 900));
    QCOMPARE(s.view.zoom(), 150);
    QCOMPARE(changed.count(), 2);

    // F11 leaves as it enters.
    QTest::keyClick(&s.view, Qt::Key_F11);
    QVERIFY(s.view.fullScreenMode());
    QTest::keyClick(&s.view, Qt::Key_F11);
    QVERIFY(!s.view.fullScreenMode());
}

void TestZoomView::displayMenuInContextMenu()
{
    Shown s;
    auto *windowMenu = s.page->findChild<QMenu *>(QStringLiteral("windowMenu"));
    QVERIFY(windowMenu);
    QMenu *display = nullptr;
    for (QAction *action : windowMenu->actions())
        if (action->menu() && action->text() == QLatin1String("Affichage"))
            display = action->menu();
    QVERIFY(display);
    QStringList texts;
    for (QAction *action : display->actions())
        if (!action->isSeparator())
            texts << action->text();
    QVERIFY(texts.contains(QStringLiteral("Plein écran")));
    for (int p = 50; p <= 300; p += 25)
        QVERIFY2(texts.contains(QStringLiteral("%1 %").arg(p)), qPrintable(QString::number(p)));
    // "À propos" keeps its place in the menu.
    QVERIFY(windowMenu->actions().last()->text().startsWith(QStringLiteral("À propos")));

    for (QAction *action : display->actions())
        if (action->text() == QLatin1String("175 %"))
            action->trigger();
    QCOMPARE(s.view.zoom(), 175);
    for (QAction *action : display->actions())
        if (action->isCheckable() && action->text().endsWith(QLatin1String(" %")))
            QCOMPARE(action->isChecked(), action->text() == QLatin1String("175 %"));
}

void TestZoomView::closingAsksThePage()
{
    Shown s;
    ScriptedPrompts prompts;
    s.page->setPrompts(&prompts);
    // The page as its own window, then shown through the view.
    for (const int percent : {100, 150}) {
        s.view.setZoom(percent);
        prompts.answers = {false};
        QWidget *window = s.window();
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        QVERIFY(s.page->isVisible());
        QVERIFY(prompts.answers.isEmpty());
    }
    s.page->setPrompts(nullptr);
}

void TestZoomView::pictureActingOnReleaseAtTheZoom_data()
{
    QTest::addColumn<int>("percent");
    QTest::newRow("100 %") << 100;
    QTest::newRow("150 %") << 150;
    QTest::newRow("200 %") << 200;
}

void TestZoomView::pictureActingOnReleaseAtTheZoom()
{
    // The exercise tab is a picture that opens its menu on the release of a
    // click it does not take the press of; at every zoom a click opens the
    // menu, and the next click on another control reaches that control.
    QFETCH(int, percent);
    Shown s;
    s.view.setZoom(percent);
    QTRY_COMPARE(QApplication::activeWindow(), s.window());
    auto *tab = s.page->findChild<QLabel *>(QStringLiteral("BTEXO"));
    auto *menu = s.page->findChild<QMenu *>(QStringLiteral("optionexo"));
    QVERIFY(tab && menu);
    auto click = [&s](QWidget *control) {
        const QPoint design = control->mapTo(s.page, control->rect().center());
        if (s.view.showsPageDirectly()) {
            QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
            return;
        }
        const QPoint at = s.onScreen(QPointF(design));
        QTest::mouseMove(s.view.viewport(), at);
        QTest::mouseClick(s.view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    };
    click(tab);
    QTRY_VERIFY(menu->isVisible());
    menu->close();
    QTRY_VERIFY(!menu->isVisible());

    auto *table = s.page->findChild<QAbstractButton *>(QStringLiteral("Check1"));
    QVERIFY(table);
    const bool shown = table->isChecked();
    click(table);
    QCOMPARE(table->isChecked(), !shown);
    QVERIFY(!menu->isVisible());
}

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    if (!useLargeScreen(dir))
        return 1;
    QApplication app(argc, argv);
    TestZoomView test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zoomview.moc"
