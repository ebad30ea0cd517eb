#include "shell/design.h"
#include "shell/feuillep.h"
#include "shell/mainconfigtarget.h"
#include "shell/startup.h"
#include "shell/zoom.h"
#include "shell/zoomfit.h"
#include "shell/zoomscale.h"
#include "simulation/gasmodel.h"
#include "simulation/simulationview.h"

#include <QtTest>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QWindow>
#include "zoomfixture.h"

#include <memory>

class TestZoom : public QObject
{
    Q_OBJECT
private slots:
    void keyboardAndWheelZoom();
    void zoomKeepsTheWindowWhereTheUserPutIt();
    void fullScreenFillsTheScreenWithTheDesign();
    void rememberedFullScreenLeavesToAPlace();
    void tabReachesTheFigure_data();
    void tabReachesTheFigure();
    void pistonDragIsMappedToDesignPixels_data();
    void pistonDragIsMappedToDesignPixels();
    void thermometerRowUnderThePointer_data();
    void thermometerRowUnderThePointer();
    void hintZonesKeepTheirEdges_data();
    void hintZonesKeepTheirEdges();
    void zoomDuringAPistonDrag();
    void oneWindowWithoutMinimiseButton_data();
    void oneWindowWithoutMinimiseButton();
    void windowsOpenAtTheShownZoom_data();
    void windowsOpenAtTheShownZoom();
    void menusReportTheirShownPlace();
    void hintLineKeepsItsEdges_data();
    void hintLineKeepsItsEdges();
    void figureSharpAndPixelExact();
    void displayMenuInContextMenu();
};

void TestZoom::keyboardAndWheelZoom()
{
    Shown s;
    QCOMPARE(s.zoom->zoom(), 100);
    QCOMPARE(s.onScreen().size(), QSize(800, 600));
    QCOMPARE(s.window->size(), Design::size());

    QTest::keyClick(s.window, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(s.zoom->zoom(), 125);
    QCOMPARE(s.ratio(), 1.25);
    QCOMPARE(s.onScreen().size(), QSize(1000, 750));
    QCOMPARE(s.window->size(), Design::size()); // the design itself is unchanged
    QTest::keyClick(s.window, Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(s.zoom->zoom(), 150);
    QCOMPARE(s.onScreen().size(), QSize(1200, 900));
    QTest::keyClick(s.window, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(s.zoom->zoom(), 125);
    QTest::keyClick(s.window, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(s.zoom->zoom(), 100);
    QCOMPARE(s.ratio(), 1.0);
    QCOMPARE(s.onScreen().size(), QSize(800, 600));

    // Ctrl + wheel over any control, one step a notch, stopping at the bounds.
    auto wheel = [&s](int notches) {
        QWindow *handle = s.window->windowHandle();
        const QPointF at(400, 300); // over the figure
        QWheelEvent event(at, handle->mapToGlobal(at.toPoint()), QPoint(),
                          QPoint(0, 120 * notches), Qt::NoButton, Qt::ControlModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(handle, &event);
    };
    wheel(1);
    QCOMPARE(s.zoom->zoom(), 125);
    wheel(20);
    QCOMPARE(s.zoom->zoom(), 300);
    QCOMPARE(s.onScreen().size(), QSize(2400, 1800));
    QVERIFY(s.window->screen()->availableGeometry().contains(s.window->frameGeometry()));
    wheel(-30);
    QCOMPARE(s.zoom->zoom(), 50);
    QCOMPARE(s.onScreen().size(), QSize(400, 300));
    QTest::keyClick(s.window, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(s.zoom->zoom(), 50);
}

void TestZoom::zoomKeepsTheWindowWhereTheUserPutIt()
{
    Shown s;
    const QRect screen = s.window->screen()->availableGeometry();
    // Centred at start-up.
    QCOMPARE(s.onScreen(), QRect(QPoint(), QSize(800, 600)).translated(screen.center() -
                                                                         QPoint(399, 299)));
    // The user moves the window; Ctrl++ grows it around its centre.
    s.window->setGeometry(300, 200, 800, 600);
    QTRY_COMPARE(s.window->geometry().topLeft(), QPoint(300, 200));
    QTest::keyClick(s.window, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(s.onScreen(), QRect(200, 125, 1000, 750));
    s.window->setGeometry(800, 560, 800, 600); // screen pixels 1000, 700 at 125 %
    QTRY_COMPARE(s.onScreen().topLeft(), QPoint(1000, 700));
    QTest::keyClick(s.window, Qt::Key_Minus, Qt::ControlModifier);
    QTRY_COMPARE(s.onScreen(), QRect(1100, 775, 800, 600));

    // Full screen and back: the window returns where it was.
    s.zoom->setZoom(150);
    const QRect before = s.onScreen();
    s.zoom->setFullScreenMode(true);
    QTRY_VERIFY(s.window->isFullScreen());
    s.zoom->setFullScreenMode(false);
    QTRY_VERIFY(!s.window->isFullScreen());
    QTRY_COMPARE(s.onScreen(), before);

    // Fitting to the screen again (a new screen, start-up) centres it.
    s.zoom->fitToScreen();
    QCOMPARE(ZoomFit::centreOf(s.onScreen()), ZoomFit::centreOf(screen));
}

void TestZoom::fullScreenFillsTheScreenWithTheDesign()
{
    // F11 with no window manager to obey it: the window takes the screen
    // itself, and the design (not only the window) is as large as the screen
    // allows, centred.
    Shown s(150);
    QSignalSpy changed(s.zoom, &Zoom::displayChanged);
    QTest::keyClick(s.window, Qt::Key_F11);
    QVERIFY(s.zoom->fullScreenMode());
    QCOMPARE(s.window->geometry(), s.window->screen()->geometry());
    QCOMPARE(s.onScreen(), QRect(0, 0, 3840, 2160));
    auto *design = s.window->findChild<QWidget *>(QStringLiteral("design"));
    QVERIFY(design);
    const double fit = std::min(3840 / 800.0, 2160 / 600.0);
    const double shown = design->width() * s.ratio();
    QVERIFY2(shown <= 800 * fit && shown > 800 * (fit - 0.02), qPrintable(QString::number(shown)));
    auto centre = [&]() { return QRectF(design->geometry()).center() * s.ratio(); };
    QTRY_VERIFY2(qAbs(centre().x() - 1920) <= 2 && qAbs(centre().y() - 1080) <= 2,
                 qPrintable(QStringLiteral("%1, %2").arg(centre().x()).arg(centre().y())));
    // Around it, the neutral grey.
    const QImage picture = s.window->grab().toImage();
    QCOMPARE(picture.pixelColor(2, picture.height() / 2), QColor(64, 64, 64));
    QCOMPARE(picture.pixelColor(picture.width() - 3, picture.height() / 2), QColor(64, 64, 64));

    QTest::keyClick(s.window, Qt::Key_Escape);
    QVERIFY(!s.zoom->fullScreenMode());
    QTRY_COMPARE(s.onScreen().size(), QSize(1200, 900));
    QCOMPARE(s.zoom->zoom(), 150);
    QCOMPARE(changed.count(), 2);
    QTest::keyClick(s.window, Qt::Key_F11);
    QVERIFY(s.zoom->fullScreenMode());
    QTest::keyClick(s.window, Qt::Key_F11);
    QVERIFY(!s.zoom->fullScreenMode());
}

void TestZoom::rememberedFullScreenLeavesToAPlace()
{
    // Started in full screen (remembered): leaving it centres the window on
    // the screen at its zoom, never in a corner.
    std::unique_ptr<feuilleP> owned(new feuilleP);
    feuilleP *window = owned.get();
    window->gasModel().stopTimer();
    auto *zoom = new Zoom(window);
    zoom->setZoom(125);
    zoom->setFullScreenMode(true);
    zoom->fitToScreen();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(window->isFullScreen());
    zoom->setFullScreenMode(false);
    QTRY_VERIFY(!window->isFullScreen());
    const double r = window->windowHandle()->devicePixelRatio();
    QCOMPARE(r, 1.25);
    auto shown = [&]() {
        return QRect(QPoint(qRound(window->x() * r), qRound(window->y() * r)), QSize(1000, 750));
    };
    // Centred, within the room kept for a frame the desktop may add.
    QTRY_VERIFY2(qAbs(ZoomFit::centreOf(shown()).x() - 1920) <= 4 &&
                     qAbs(ZoomFit::centreOf(shown()).y() - 1080) <= 16,
                 qPrintable(QStringLiteral("%1, %2").arg(shown().x()).arg(shown().y())));
    QScreen *screen = window->screen();
    owned.reset();
    ZoomScale::setFactor(screen, 1.0);
}

void TestZoom::tabReachesTheFigure_data()
{
    QTest::addColumn<int>("percent");
    QTest::newRow("100 %") << 100;
    QTest::newRow("125 %") << 125;
    QTest::newRow("150 %") << 150;
    QTest::newRow("300 %") << 300;
}

void TestZoom::tabReachesTheFigure()
{
    QFETCH(int, percent);
    Shown s(percent);
    auto *first = s.window->findChild<QWidget *>(QStringLiteral("Command2"));
    QVERIFY(first);
    first->setFocus(Qt::TabFocusReason);
    QStringList reached;
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && s.window->isAncestorOf(focus));
        reached << focus->objectName();
    }
    for (const char *name : {"piston", "thermo", "sliderT", "Slidernb", "poigaz", "poivide"})
        QVERIFY2(reached.contains(QLatin1String(name)), name);

    // After a click in the figure, Tab goes on through the window and comes
    // back to the toolbar, never out of the page.
    auto *piston = s.window->findChild<QWidget *>(QStringLiteral("piston"));
    piston->setFocus(Qt::MouseFocusReason);
    bool backToToolbar = false;
    for (int i = 0; i < 60 && !backToToolbar; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && s.window->isAncestorOf(focus));
        backToToolbar = focus == first;
    }
    QVERIFY(backToToolbar);
}

void TestZoom::pistonDragIsMappedToDesignPixels_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("start");  // screen pixels from the grip point
    QTest::addColumn<int>("screenPixels");
    QTest::addColumn<int>("designPixels");
    for (int start = 0; start < 4; ++start)
        QTest::addRow("200 %%, from +%d, to the left", start) << 200 << start << -100 << -50;
    for (int start = 0; start < 3; ++start)
        QTest::addRow("150 %%, from +%d, to the left", start) << 150 << start << -150 << -100;
    QTest::newRow("200 %, to the right") << 200 << 1 << 60 << 30;
    QTest::newRow("100 %") << 100 << 0 << -40 << -40;
    QTest::newRow("50 %") << 50 << 0 << -20 << -40;
}

void TestZoom::pistonDragIsMappedToDesignPixels()
{
    QFETCH(int, percent);
    QFETCH(int, start);
    QFETCH(int, screenPixels);
    QFETCH(int, designPixels);

    Shown s(percent);
    QCOMPARE(s.ratio(), percent / 100.0);
    auto *piston = s.window->findChild<QLabel *>(QStringLiteral("piston"));
    QVERIFY(piston);
    const int before = s.window->gasModel().pistonLeft();
    // A point of the piston's image, in screen pixels of the window.
    const QPoint grip = piston->mapTo(s.window, QPoint(piston->width() / 2, 20));
    const QPointF from = QPointF(grip) * s.ratio() + QPointF(start, 0);
    const QPointF to = from + QPointF(screenPixels, 0);
    sendNative(piston, QEvent::MouseMove, from, s.ratio(), Qt::NoButton, Qt::NoButton);
    sendNative(piston, QEvent::MouseButtonPress, from, s.ratio(), Qt::LeftButton, Qt::LeftButton);
    sendNative(piston, QEvent::MouseMove, from + QPointF(screenPixels / 2, 0), s.ratio(),
               Qt::NoButton, Qt::LeftButton);
    sendNative(piston, QEvent::MouseMove, to, s.ratio(), Qt::NoButton, Qt::LeftButton);
    sendNative(piston, QEvent::MouseButtonRelease, to, s.ratio(), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(s.window->gasModel().pistonLeft(), before + designPixels);
    QCOMPARE(piston->x(), before + designPixels);
}

void TestZoom::thermometerRowUnderThePointer_data()
{
    QTest::addColumn<int>("percent");
    QTest::newRow("150 %") << 150;
    QTest::newRow("175 %") << 175;
    QTest::newRow("125 %") << 125;
}

void TestZoom::thermometerRowUnderThePointer()
{
    // Every screen row of the thermometer sets the temperature of the design
    // row it lies in, as a click on that design row does at 100 %.
    QFETCH(int, percent);
    Shown s(percent);
    auto *thermo = s.window->findChild<QWidget *>(QStringLiteral("thermo"));
    QVERIFY(thermo);
    const double r = s.ratio();
    const QPoint top = thermo->mapTo(s.window, QPoint(thermo->width() / 2, 0));
    int wrong = 0;
    for (int row = 40; row < 70; ++row) {
        for (int part = 0; part < static_cast<int>(std::ceil(r)); ++part) {
            const double nativeY = std::ceil((top.y() + row) * r) + part;
            if (std::floor(nativeY / r) != top.y() + row)
                continue; // a screen row of the next design row
            // At 100 %: a click on the design row itself.
            sendNative(thermo, QEvent::MouseButtonPress, QPointF(top.x(), top.y() + row), 1.0,
                       Qt::LeftButton, Qt::LeftButton);
            sendNative(thermo, QEvent::MouseButtonRelease, QPointF(top.x(), top.y() + row), 1.0,
                       Qt::LeftButton, Qt::NoButton);
            const int expected = s.window->gasModel().temperatureCode();
            s.window->gasModel().setTemperatureCode(expected == 5000 ? 6000 : 5000);
            sendNative(thermo, QEvent::MouseButtonPress, QPointF(top.x() * r, nativeY), r,
                       Qt::LeftButton, Qt::LeftButton);
            sendNative(thermo, QEvent::MouseButtonRelease, QPointF(top.x() * r, nativeY), r,
                       Qt::LeftButton, Qt::NoButton);
            if (s.window->gasModel().temperatureCode() != expected)
                ++wrong;
        }
    }
    QCOMPARE(wrong, 0);
}

void TestZoom::hintZonesKeepTheirEdges_data()
{
    // The dial's zone: design pixels 71 ... 209 across, 271 ... 409 down.
    // At 200 %, each design pixel is two screen pixels: both halves of an
    // edge pixel answer as the pixel does.
    QTest::addColumn<QPointF>("native"); // screen pixels in the window
    QTest::addColumn<bool>("dial");
    QTest::newRow("left edge, first half") << QPointF(140, 680) << false;
    QTest::newRow("left edge, second half") << QPointF(141, 680) << false;
    QTest::newRow("first pixel inside") << QPointF(142, 680) << true;
    QTest::newRow("last pixel inside") << QPointF(419, 680) << true;
    QTest::newRow("right edge, first half") << QPointF(420, 680) << false;
    QTest::newRow("top edge, second half") << QPointF(280, 541) << false;
    QTest::newRow("bottom edge, first half") << QPointF(280, 820) << false;
    QTest::newRow("last row inside") << QPointF(280, 819) << true;
}

void TestZoom::hintZonesKeepTheirEdges()
{
    QFETCH(QPointF, native);
    QFETCH(bool, dial);
    Shown s(200);
    auto *sim = s.window->findChild<SimulationView *>();
    QVERIFY(sim);
    sendNative(sim, QEvent::MouseMove, native, s.ratio(), Qt::NoButton, Qt::NoButton);
    QCOMPARE(sim->hint(), dial ? SimulationView::hintPressure() : SimulationView::hintStart());
}

void TestZoom::zoomDuringAPistonDrag()
{
    // Ctrl++ while the piston is held: the window grows around its centre,
    // and the piston keeps its grip under the pointer, which has not moved.
    Shown s(100);
    auto *piston = s.window->findChild<QLabel *>(QStringLiteral("piston"));
    const QPoint grip = piston->mapTo(s.window, QPoint(piston->width() / 2, 20));
    sendNative(piston, QEvent::MouseButtonPress, grip, 1.0, Qt::LeftButton, Qt::LeftButton);
    sendNative(piston, QEvent::MouseMove, grip - QPoint(30, 0), 1.0, Qt::NoButton, Qt::LeftButton);
    const int held = piston->x();
    const QPoint pointer = s.onScreen().topLeft() + grip - QPoint(30, 0); // screen pixels
    QTest::keyClick(s.window, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(s.zoom->zoom(), 125);
    QCOMPARE(piston->x(), held); // no jump at the key
    // The pointer moves on: the piston follows it at the new scale, 20
    // design pixels for 25 screen pixels.
    const QPointF native = QPointF(pointer - s.onScreen().topLeft());
    sendNative(piston, QEvent::MouseMove, native, s.ratio(), Qt::NoButton, Qt::LeftButton);
    const int there = piston->x();
    sendNative(piston, QEvent::MouseMove, native - QPointF(25, 0), s.ratio(), Qt::NoButton,
               Qt::LeftButton);
    QCOMPARE(piston->x(), there - 20);
    sendNative(piston, QEvent::MouseButtonRelease, native - QPointF(25, 0), s.ratio(),
               Qt::LeftButton, Qt::NoButton);
}

void TestZoom::oneWindowWithoutMinimiseButton_data()
{
    QTest::addColumn<int>("percent");
    QTest::newRow("100 %") << 100;
    QTest::newRow("200 %") << 200;
}

void TestZoom::oneWindowWithoutMinimiseButton()
{
    // The main window itself at every zoom: one window on the screen, with
    // its own frame (no minimise button) and its own title.
    QFETCH(int, percent);
    Shown s(percent);
    int shown = 0;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && !window->testAttribute(Qt::WA_DontShowOnScreen)) {
            ++shown;
        }
    QCOMPARE(shown, 1);
    QVERIFY(s.window->isWindow());
    QVERIFY(!(s.window->windowHandle()->flags() & Qt::WindowMinimizeButtonHint));
    QAccessibleInterface *acc = QAccessible::queryAccessibleInterface(s.window);
    QVERIFY(acc);
    QCOMPARE(acc->role(), QAccessible::Window);
    // A configuration opened: the title the user sees names it.
    const QString caption = QStringLiteral("Veruruzi Zuziva - /tmp/cours/boyle.P04");
    s.window->configTarget().setCaption(caption);
    QCOMPARE(s.window->windowHandle()->title(), caption);
}

void TestZoom::windowsOpenAtTheShownZoom_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("150 %") << 150 << false;
    QTest::newRow("full screen, 100 % chosen") << 100 << true;
}

void TestZoom::windowsOpenAtTheShownZoom()
{
    // A dialog and a menu opened from the window show at the zoom the
    // window is shown at (the design's, in full screen), with no code of
    // their own.
    QFETCH(int, percent);
    QFETCH(bool, fullScreen);
    Shown s(percent);
    s.zoom->setFullScreenMode(fullScreen);
    const double shown = s.ratio();
    QDialog dialog(s.window);
    dialog.setFixedSize(240, 120);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowHandle()->devicePixelRatio(), shown);
    QCOMPARE(dialog.size(), QSize(240, 120));
    dialog.close();
    auto *menu = s.window->findChild<QMenu *>(QStringLiteral("windowMenu"));
    QVERIFY(menu);
    menu->popup(s.window->mapToGlobal(QPoint(300, 300)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QCOMPARE(menu->windowHandle()->devicePixelRatio(), shown);
    menu->close();
}

void TestZoom::menusReportTheirShownPlace()
{
    // At 200 % a menu tells assistive tools the place the user sees: its
    // accessible rectangle is its window's, in the same units as every other
    // window's, and a point at an item's centre falls on that item.
    Shown s(200);
    auto *menu = s.window->findChild<QMenu *>(QStringLiteral("windowMenu"));
    menu->popup(s.window->mapToGlobal(QPoint(300, 300)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QAccessibleInterface *acc = QAccessible::queryAccessibleInterface(menu);
    QVERIFY(acc);
    QCOMPARE(acc->rect(), menu->geometry());
    QVERIFY(acc->childCount() > 0);
    for (int i = 0; i < acc->childCount(); ++i) {
        QAccessibleInterface *item = acc->child(i);
        if (item->text(QAccessible::Name).isEmpty())
            continue;
        QAccessibleInterface *hit = acc->childAt(item->rect().center().x(), item->rect().center().y());
        QVERIFY(hit);
        QCOMPARE(hit->text(QAccessible::Name), item->text(QAccessible::Name));
    }
    menu->close();
}

void TestZoom::hintLineKeepsItsEdges_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("1,15") << 1.15;
    QTest::newRow("1,22") << 1.22;
    QTest::newRow("1,30") << 1.30;
    QTest::newRow("2") << 2.0;
}

void TestZoom::hintLineKeepsItsEdges()
{
    // Fitted scales that are no zoom step: the hint line's box keeps its four
    // edges.
    QFETCH(double, scale);
    Shown s;
    QVERIFY(ZoomScale::setFactor(s.window->screen(), scale));
    QCOMPARE(s.ratio(), scale);
    auto *info = s.window->findChild<QLabel *>(QStringLiteral("info"));
    QVERIFY(info);
    const QImage picture = info->grab().toImage();
    const QColor edge = info->palette().color(QPalette::WindowText);
    const int w = picture.width();
    const int h = picture.height();
    for (int x = w / 4; x < 3 * w / 4; x += 7) {
        QCOMPARE(picture.pixelColor(x, 0), edge);
        QCOMPARE(picture.pixelColor(x, h - 1), edge);
    }
    for (int y = h / 4; y < 3 * h / 4; y += 3) {
        QCOMPARE(picture.pixelColor(0, y), edge);
        QCOMPARE(picture.pixelColor(w - 1, y), edge);
    }
    QVERIFY(ZoomScale::setFactor(s.window->screen(), 1.0));
}

void TestZoom::figureSharpAndPixelExact()
{
    Shown s;
    auto *sim = s.window->findChild<SimulationView *>();
    QVERIFY(sim);
    const QImage page = sim->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(page.size(), QSize(800, 600));
    s.zoom->setZoom(200);
    QApplication::processEvents();
    const QImage shown = sim->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(1600, 1200));
    // The cylinder and its gas (no text there): every design pixel a 2 x 2
    // block of its own colour. (The piston's handle, a picture of its own
    // control, is left out: Qt smooths it at this scale.)
    const QRect cylinder(60, 84, 500, 150);
    int differing = 0;
    QRect where;
    for (int y = cylinder.top(); y <= cylinder.bottom(); ++y)
        for (int x = cylinder.left(); x <= cylinder.right(); ++x)
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    if (shown.pixel(2 * x + dx, 2 * y + dy) != page.pixel(x, y)) {
                        ++differing;
                        where |= QRect(x, y, 1, 1);
                    }
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels in %2,%3 %4x%5")
                                            .arg(differing).arg(where.x()).arg(where.y())
                                            .arg(where.width()).arg(where.height())));
    // The printed texts (scales, dial numbers, "pression", "V =") drawn
    // again at the zoomed size: glyph edges inside the 2 x 2 blocks.
    const QList<QRect> texts = sim->fond().textRects();
    // Every number of the dial among them, even those whose neighbours
    // stand close.
    const QStringList printed = sim->fond().texts();
    for (int n = 0; n <= 17; ++n)
        QVERIFY2(printed.contains(QString::number(n)), qPrintable(QString::number(n)));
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

void TestZoom::displayMenuInContextMenu()
{
    Shown s;
    auto *windowMenu = s.window->findChild<QMenu *>(QStringLiteral("windowMenu"));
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
    QVERIFY(windowMenu->actions().last()->text().startsWith(QStringLiteral("À propos")));
    for (QAction *action : display->actions())
        if (action->text() == QLatin1String("175 %"))
            action->trigger();
    QCOMPARE(s.zoom->zoom(), 175);
    QCOMPARE(s.ratio(), 1.75);
    for (QAction *action : display->actions())
        if (action->isCheckable() && action->text().endsWith(QLatin1String(" %")))
            QCOMPARE(action->isChecked(), action->text() == QLatin1String("175 %"));
}

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    if (!useLargeScreen(dir))
        return 1;
    QApplication app(argc, argv);
    Startup::installAccessibility();
    TestZoom test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zoom.moc"
