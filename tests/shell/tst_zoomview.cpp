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

// A small dialog of the page: two buttons that end it, fixed size.
struct SmallDialog : QDialog
{
    QPushButton *ok = new QPushButton(QStringLiteral("OK"), this);
    QPushButton *cancel = new QPushButton(QStringLiteral("Annuler"), this);

    explicit SmallDialog(QWidget *parent) : QDialog(parent)
    {
        setWindowTitle(QStringLiteral("Petit dialogue"));
        setFixedSize(240, 120);
        ok->setGeometry(20, 80, 90, 25);
        cancel->setGeometry(130, 80, 90, 25);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }
};

// A click at the zoom on `control`, a control of a window shown through
// `host`, where the user sees it.
void clickThroughHost(ZoomHost *host, QWidget *control)
{
    QWidget *window = control->window();
    const QPointF inWindow = QPointF(control->mapTo(window, control->rect().center()));
    const QPoint at = host->mapFromScene(window->graphicsProxyWidget()->mapToScene(inWindow));
    QTest::mouseMove(host->viewport(), at);
    QTest::mouseClick(host->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// The hosts still in existence (shown or not yet deleted).
int hostsAlive()
{
    int count = 0;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (qobject_cast<ZoomHost *>(window))
            ++count;
    return count;
}

// The window the user sees for `window`: its host at a zoom, itself
// otherwise.
QWidget *seen(QWidget *window)
{
    if (ZoomHost *host = ZoomHost::hostOf(window))
        return host;
    return window;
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
    void placeAround_data();
    void placeAround();
    void zoomKeepsTheWindowWhereTheUserPutIt();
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
    void placeOwnedWindow_data();
    void placeOwnedWindow();
    void dialogsOpenAtTheZoom_data();
    void dialogsOpenAtTheZoom();
    void calculatorAtTheZoom();
    void windowsAtHundredPercentAreAsBefore();
    void pictureActingOnReleaseAtTheZoom_data();
    void pictureActingOnReleaseAtTheZoom();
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

void TestZoomView::placeAround_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("before"); // the window's inside as the user left it
    QTest::addColumn<int>("percent");
    QTest::addColumn<QRect>("client");

    const QMargins frame(1, 24, 1, 1);
    const QRect screen(0, 0, 1920, 1050);
    // Room all around: the window grows and shrinks around its centre.
    QTest::newRow("grows around its centre")
        << screen << frame << QRect(300, 200, 800, 600) << 125 << QRect(200, 125, 1000, 750);
    QTest::newRow("shrinks around its centre")
        << screen << frame << QRect(200, 125, 1000, 750) << 100 << QRect(300, 200, 800, 600);
    QTest::newRow("50 %") << screen << frame << QRect(300, 200, 800, 600) << 50
                          << QRect(500, 350, 400, 300);
    // Near an edge: moved only as much as needed, frame included.
    QTest::newRow("pushed from the right edge")
        << screen << frame << QRect(1100, 200, 800, 600) << 150 << QRect(719, 50, 1200, 900);
    QTest::newRow("pushed from the bottom")
        << screen << frame << QRect(300, 440, 800, 600) << 125 << QRect(200, 299, 1000, 750);
    QTest::newRow("pushed from the top-left corner")
        << screen << frame << QRect(1, 24, 800, 600) << 150 << QRect(1, 24, 1200, 900);
    QTest::newRow("already hanging over the left edge")
        << screen << frame << QRect(-200, 200, 800, 600) << 100 << QRect(1, 200, 800, 600);
    // Larger than the screen allows: fitted, filling the free area.
    QTest::newRow("300 % fills the height")
        << screen << frame << QRect(100, 100, 800, 600) << 300 << QRect(1, 24, 1364, 1023);
    // A second screen to the right, its panel at the top.
    QTest::newRow("second screen")
        << QRect(1920, 30, 1280, 994) << frame << QRect(2300, 300, 800, 600) << 125
        << QRect(2199, 225, 1000, 750);
    // The inside's centre left on another screen: brought onto this one.
    QTest::newRow("centre off this screen")
        << QRect(1920, 30, 1280, 994) << frame << QRect(100, 100, 800, 600) << 100
        << QRect(1921, 100, 800, 600);
    // 1366 x 768 at a desktop scale of 150 %: the design shrunk to fit.
    QTest::newRow("small screen") << QRect(0, 0, 910, 488) << frame
                                  << QRect(50, 30, 616, 462) << 150 << QRect(50, 25, 616, 462);
}

void TestZoomView::placeAround()
{
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    QFETCH(QRect, before);
    QFETCH(int, percent);
    QFETCH(QRect, client);

    const ZoomFit::Placement place =
        ZoomFit::placeAround(available, frame, percent, ZoomFit::centreOf(before));
    QCOMPARE(place.client, client);
    // The size is the one of a centred window at this zoom on this screen.
    const ZoomFit::Placement centred = ZoomFit::placeWindow(available, frame, percent);
    QCOMPARE(place.scale, centred.scale);
    QCOMPARE(place.client.size(), centred.client.size());
    // All of the window, frame included, on the screen's free area.
    QVERIFY(available.contains(place.client.marginsAdded(frame)));
    // Where nothing had to move, the centre is where it was.
    if (available.contains(QRect(QPoint(), client.size())
                               .marginsAdded(frame)
                               .translated(ZoomFit::centreOf(before) -
                                           ZoomFit::centreOf(QRect(QPoint(), client.size())))))
        QCOMPARE(ZoomFit::centreOf(place.client), ZoomFit::centreOf(before));
}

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

void TestZoomView::placeOwnedWindow_data()
{
    QTest::addColumn<QSize>("design");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPoint>("ownerCentre");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QRect>("client");

    const QRect screen(0, 0, 1920, 1050);
    // The calculator (301 x 430) over the main window's centre.
    QTest::newRow("calculator at 150 %")
        << QSize(301, 430) << 1.5 << QPoint(960, 525) << screen << 1.5
        << QRect(734, 203, 452, 645);
    QTest::newRow("calculator at 200 %")
        << QSize(301, 430) << 2.0 << QPoint(960, 525) << screen << 2.0
        << QRect(659, 95, 602, 860);
    // The graph takes the main window's size: at the same zoom it covers it.
    QTest::newRow("graph over the main window")
        << QSize(800, 600) << 1.25 << QPoint(700, 500) << screen << 1.25
        << QRect(200, 125, 1000, 750);
    // Too large for the screen at the zoom: smaller, filling the free area.
    QTest::newRow("graph at 300 %")
        << QSize(800, 600) << 3.0 << QPoint(960, 525) << screen << 1.705
        << QRect(278, 24, 1364, 1023);
    // Near the screen's edge: moved in, frame included.
    QTest::newRow("owner at the right edge")
        << QSize(240, 120) << 2.0 << QPoint(1900, 1000) << screen << 2.0
        << QRect(1439, 809, 480, 240);
    // 1366 x 768 at a desktop scale of 150 %: a dialog fits at 100 %, the
    // graph is shrunk as the main window is.
    QTest::newRow("small screen, dialog") << QSize(369, 409) << 1.0 << QPoint(455, 256)
                                          << QRect(0, 0, 910, 488) << 1.0
                                          << QRect(271, 52, 369, 409);
    QTest::newRow("small screen, graph") << QSize(800, 600) << 1.0 << QPoint(455, 256)
                                         << QRect(0, 0, 910, 488) << 0.77
                                         << QRect(147, 25, 616, 462);
}

void TestZoomView::placeOwnedWindow()
{
    QFETCH(QSize, design);
    QFETCH(double, zoom);
    QFETCH(QPoint, ownerCentre);
    QFETCH(QRect, available);
    QFETCH(double, scale);
    QFETCH(QRect, client);

    const QMargins frame(1, 24, 1, 1);
    const ZoomFit::Placement place =
        ZoomFit::placeOwnedWindow(design, zoom, ownerCentre, frame, available);
    QCOMPARE(place.scale, scale);
    QCOMPARE(place.client, client);
    QCOMPARE(place.client.size(), QSize(qRound(design.width() * scale),
                                        qRound(design.height() * scale)));
    QVERIFY(available.contains(place.client.marginsAdded(frame)));
}

void TestZoomView::dialogsOpenAtTheZoom_data()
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

void TestZoomView::dialogsOpenAtTheZoom()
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

void TestZoomView::calculatorAtTheZoom()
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

void TestZoomView::windowsAtHundredPercentAreAsBefore()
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
