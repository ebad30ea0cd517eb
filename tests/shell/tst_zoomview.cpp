#include "shell/feuillep.h"
#include "shell/prompts.h"
#include "shell/zoomchoice.h"
#include "shell/zoomfit.h"
#include "shell/zoomview.h"
#include "simulation/gasmodel.h"
#include "simulation/simulationview.h"

#include <QtTest>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QWindow>

namespace {

// The questions of the window, answered from a list.
struct ScriptedPrompts : Prompts
{
    QList<bool> answers;
    bool okCancel(QWidget *, const QString &, const QString &) override
    {
        return !answers.isEmpty() && answers.takeFirst();
    }
};

// The main window shown through a zooming window, the animation stopped so
// that two pictures of it can be compared.
struct Shown
{
    feuilleP *page = new feuilleP;
    ZoomView view{page};

    Shown()
    {
        page->gasModel().stopTimer();
        view.show();
        activate();
    }

    // The window the user sees: the page itself at 100 %, the view otherwise.
    QWidget *window() { return view.shownWindow(); }

    void activate()
    {
        QApplication::setActiveWindow(window());
        if (!QTest::qWaitForWindowActive(window()))
            qWarning("the main window is not active");
        QApplication::processEvents();
    }

    // Where the mouse goes, and a design point in its coordinates.
    QWidget *mouseTarget() { return view.showsPageDirectly() ? page : view.viewport(); }
    // The control with the keyboard focus, the page being its own window or
    // shown through the view (the application's focus is then the view).
    QWidget *focused()
    {
        QWidget *focus = QApplication::focusWidget();
        return focus == &view ? page->focusWidget() : focus;
    }

    QPoint onScreen(QPointF designPoint) const
    {
        return view.showsPageDirectly() ? designPoint.toPoint() : view.mapFromScene(designPoint);
    }
};

// Every accessible object under `root`, depth first.
void collect(QAccessibleInterface *root, QList<QAccessibleInterface *> &found, int depth = 0)
{
    if (!root || depth > 30)
        return;
    found << root;
    for (int i = 0; i < root->childCount(); ++i)
        collect(root->child(i), found, depth + 1);
}

void sendMouse(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

class TestZoomView : public QObject
{
    Q_OBJECT
private slots:
    void zoomSteps_data();
    void zoomSteps();
    void snapStoredZoom_data();
    void snapStoredZoom();
    void placeWindow_data();
    void placeWindow();
    void settingsRoundTrip_data();
    void settingsRoundTrip();
    void keyboardAndWheelZoom();
    void pageIsTheWindowAtHundredPercent();
    void accessibleTreeUnderTheShownWindow_data();
    void accessibleTreeUnderTheShownWindow();
    void pistonDragIsMappedToDesignPixels_data();
    void pistonDragIsMappedToDesignPixels();
    void hundredPercentShowsThePageUnchanged();
    void enlargedFigureIsNotSmoothed();
    void figureTextsAreDrawnAtTheZoomedSize();
    void fullScreenAndBack();
    void displayMenuInContextMenu();
    void closingAsksThePage();
    void windowsFromThePageOpenOverTheView();
};

void TestZoomView::zoomSteps_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("larger");
    QTest::addColumn<int>("smaller");
    QTest::newRow("100") << 100 << 125 << 75;
    QTest::newRow("lowest") << 50 << 75 << 50;
    QTest::newRow("75") << 75 << 100 << 50;
    QTest::newRow("highest") << 300 << 300 << 275;
    QTest::newRow("275") << 275 << 300 << 250;
    QTest::newRow("below range") << 10 << 75 << 50;
    QTest::newRow("above range") << 900 << 300 << 275;
}

void TestZoomView::zoomSteps()
{
    QFETCH(int, from);
    QFETCH(int, larger);
    QFETCH(int, smaller);
    QCOMPARE(ZoomFit::zoomIn(from), larger);
    QCOMPARE(ZoomFit::zoomOut(from), smaller);
}

void TestZoomView::snapStoredZoom_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("snapped");
    QTest::newRow("step") << 150 << 150;
    QTest::newRow("just below half way") << 112 << 100;
    QTest::newRow("just above half way") << 113 << 125;
    QTest::newRow("too small") << 0 << 50;
    QTest::newRow("negative") << -200 << 50;
    QTest::newRow("too large") << 1000 << 300;
}

void TestZoomView::snapStoredZoom()
{
    QFETCH(int, stored);
    QFETCH(int, snapped);
    QCOMPARE(ZoomFit::snap(stored), snapped);
}

void TestZoomView::placeWindow_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<int>("percent");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QRect>("client");

    const QMargins frame(1, 24, 1, 1);
    // 1366 x 768 at a desktop scale of 150 %: 910 x 512 pixels, less a panel.
    QTest::newRow("1366x768 at 150 %, 100 %")
        << QRect(0, 0, 910, 488) << frame << 100 << 0.770 << QRect(147, 24, 616, 462);
    QTest::newRow("1366x768 at 150 %, 200 %")
        << QRect(0, 0, 910, 488) << frame << 200 << 0.770 << QRect(147, 24, 616, 462);
    // 1920 x 1080 at 200 %: 960 x 540.
    QTest::newRow("1920x1080 at 200 %")
        << QRect(0, 0, 960, 540) << frame << 100 << 0.855 << QRect(138, 25, 684, 513);
    QTest::newRow("1920x1080, 100 %")
        << QRect(0, 0, 1920, 1050) << frame << 100 << 1.0 << QRect(560, 236, 800, 600);
    QTest::newRow("1920x1080, 150 %")
        << QRect(0, 0, 1920, 1050) << frame << 150 << 1.5 << QRect(360, 86, 1200, 900);
    // 300 % asks 2400 x 1800: the height gives 1025 / 600.
    QTest::newRow("1920x1080, 300 %")
        << QRect(0, 0, 1920, 1050) << frame << 300 << 1.705 << QRect(278, 25, 1364, 1023);
    QTest::newRow("1024x768, 100 %, no frame")
        << QRect(0, 0, 1024, 768) << QMargins() << 100 << 1.0 << QRect(112, 84, 800, 600);
    QTest::newRow("1024x768, 50 %")
        << QRect(0, 0, 1024, 768) << frame << 50 << 0.5 << QRect(312, 245, 400, 300);
    // A second screen to the right of the first, its panel at the top.
    QTest::newRow("second screen")
        << QRect(1920, 30, 1280, 994) << frame << 100 << 1.0 << QRect(2160, 238, 800, 600);
    // Exactly the room for 800 x 600 and its frame.
    QTest::newRow("exact fit")
        << QRect(0, 0, 802, 625) << frame << 125 << 1.0 << QRect(1, 24, 800, 600);
}

void TestZoomView::placeWindow()
{
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    QFETCH(int, percent);
    QFETCH(double, scale);
    QFETCH(QRect, client);

    const ZoomFit::Placement place = ZoomFit::placeWindow(available, frame, percent);
    QCOMPARE(place.scale, scale);
    QCOMPARE(place.client, client);
    // All of the window, frame included, on the screen's free area.
    QVERIFY(available.contains(place.client.marginsAdded(frame)));
    // The design's pixels fill the inside exactly.
    QCOMPARE(place.client.size(), QSize(qRound(800 * scale), qRound(600 * scale)));
}

void TestZoomView::settingsRoundTrip_data()
{
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<QString>("fullScreen");
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("full");
    QTest::newRow("nothing stored") << QString() << QString() << 100 << false;
    QTest::newRow("damaged zoom") << "beaucoup" << "true" << 100 << true;
    QTest::newRow("between steps") << "137" << "false" << 125 << false;
    QTest::newRow("too large") << "5000" << "0" << 300 << false;
    QTest::newRow("damaged full screen") << "75" << "oui" << 75 << false;
}

void TestZoomView::settingsRoundTrip()
{
    QFETCH(QString, zoom);
    QFETCH(QString, fullScreen);
    QFETCH(int, percent);
    QFETCH(bool, full);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("choix.ini"));
    {
        QSettings settings(path, QSettings::IniFormat);
        if (!zoom.isNull())
            settings.setValue(QStringLiteral("affichage/zoom"), zoom);
        if (!fullScreen.isNull())
            settings.setValue(QStringLiteral("affichage/pleinEcran"), fullScreen);
    }
    QSettings settings(path, QSettings::IniFormat);
    const ZoomChoice read = ZoomChoice::load(settings);
    QCOMPARE(read.percent, percent);
    QCOMPARE(read.fullScreen, full);

    // What is saved reads back the same, in a new session.
    for (const ZoomChoice choice : {ZoomChoice{175, true}, ZoomChoice{50, false}}) {
        {
            QSettings out(path, QSettings::IniFormat);
            choice.save(out);
        }
        QSettings in(path, QSettings::IniFormat);
        QCOMPARE(ZoomChoice::load(in), choice);
    }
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
    auto *piston = s.page->simulation()->findChild<QLabel *>(QStringLiteral("piston"));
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

    auto *piston = s.page->simulation()->findChild<QLabel *>(QStringLiteral("piston"));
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

void TestZoomView::windowsFromThePageOpenOverTheView()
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
    QVERIFY(dialog.windowHandle());
    QCOMPARE(dialog.windowHandle()->transientParent(), s.view.windowHandle());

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

// The tests need a screen larger than the 200 % window: the off-screen
// platform is given one of 3840 x 2160 pixels.
int main(int argc, char **argv)
{
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({"screens": [{"name": "big", "x": 0, "y": 0, "width": 3840,
                   "height": 2160, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    QApplication app(argc, argv);
    TestZoomView test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zoomview.moc"
