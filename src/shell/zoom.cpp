#include "shell/zoom.h"

#include "shell/design.h"
#include "shell/zoomchoice.h"
#include "shell/zoomfit.h"
#include "shell/zoomscale.h"

#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace {

// A frame of the usual window managers, in desktop pixels, until the window
// knows its own (without a window manager it never does).
const QMargins kGuessedFrame(4, 30, 4, 4);

QRect scaledAbout(const QRect &r, QPointF origin, double factor)
{
    const QPointF topLeft = origin + (QPointF(r.topLeft()) - origin) * factor;
    return {QPoint(static_cast<int>(std::lround(topLeft.x())),
                   static_cast<int>(std::lround(topLeft.y()))),
            QSize(static_cast<int>(std::lround(r.width() * factor)),
                  static_cast<int>(std::lround(r.height() * factor)))};
}

QMargins scaled(const QMargins &m, double factor)
{
    auto side = [factor](int v) { return static_cast<int>(std::lround(v * factor)); };
    return {side(m.left()), side(m.top()), side(m.right()), side(m.bottom())};
}

// The largest scale at which the design fits a screen of `desktop` pixels
// and the screen is a whole number of logical pixels that Qt maps back to
// every one of its pixels (a window without window manager covers it
// exactly, not a pixel more); `now` is the program's factor in effect.
double coveringScale(const QScreen *screen, double now, QSize desktop)
{
    const double fit = ZoomFit::fitScale(desktop, ZoomFit::maximumPercent / 10.0);
    const double toNative = screen->devicePixelRatio() / now; // the desktop's own scale
    const double w = std::round(desktop.width() * toNative);
    const double h = std::round(desktop.height() * toNative);
    auto covers = [toNative](double side, double scale) {
        const double total = scale * toNative;
        return std::abs(std::round(std::round(side / total) * total) - side) < 1e-6;
    };
    for (int k = 0; k < 400; ++k) {
        const double scale = fit - k / 2000.0;
        if (covers(w, scale) && covers(h, scale))
            return scale;
    }
    return fit;
}

} // namespace

Zoom::Zoom(QWidget *window) : QObject(window), m_window(window)
{
    buildActions();
    // The window's context menu (right-click on its background) leads here.
    if (auto *windowMenu = window->findChild<QMenu *>(QStringLiteral("windowMenu"))) {
        QAction *first = windowMenu->actions().value(0);
        windowMenu->insertMenu(first, m_menu);
        if (first)
            windowMenu->insertSeparator(first);
    }
    window->installEventFilter(this);
    m_scale = ZoomScale::factor(window->screen() ? window->screen()
                                                 : QGuiApplication::primaryScreen());
}

void Zoom::prepareStart()
{
    if (ZoomScale::live())
        return;
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Veruruzi"),
                       QStringLiteral("Veruruzi Zuziva"));
    ZoomScale::setStartFactor(ZoomChoice::load(settings).percent / 100.0);
}

void Zoom::buildActions()
{
    m_menu = new QMenu(QStringLiteral("Affichage"), m_window);
    m_menu->setObjectName(QStringLiteral("displayMenu"));

    auto *larger = new QAction(QStringLiteral("Agrandir"), this);
    larger->setObjectName(QStringLiteral("zoomInAction"));
    larger->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus),
                          QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(larger, &QAction::triggered, this, &Zoom::zoomIn);
    auto *smaller = new QAction(QStringLiteral("Réduire"), this);
    smaller->setObjectName(QStringLiteral("zoomOutAction"));
    smaller->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    connect(smaller, &QAction::triggered, this, &Zoom::zoomOut);
    auto *normal = new QAction(QStringLiteral("Taille normale"), this);
    normal->setObjectName(QStringLiteral("zoomResetAction"));
    normal->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(normal, &QAction::triggered, this, &Zoom::resetZoom);
    m_fullScreenAction = new QAction(QStringLiteral("Plein écran"), this);
    m_fullScreenAction->setObjectName(QStringLiteral("fullScreenAction"));
    m_fullScreenAction->setCheckable(true);
    m_fullScreenAction->setShortcut(QKeySequence(Qt::Key_F11));
    connect(m_fullScreenAction, &QAction::triggered, this, &Zoom::setFullScreenMode);
    // The shortcuts work wherever the focus is in the window.
    m_window->addActions({larger, smaller, normal, m_fullScreenAction});

    m_menu->addAction(larger);
    m_menu->addAction(smaller);
    m_menu->addAction(normal);
    m_menu->addSeparator();
    auto *steps = new QActionGroup(this);
    for (int p = ZoomFit::minimumPercent; p <= ZoomFit::maximumPercent; p += ZoomFit::stepPercent) {
        QAction *step = m_menu->addAction(QStringLiteral("%1 %").arg(p));
        step->setCheckable(true);
        step->setData(p);
        steps->addAction(step);
        m_zoomSteps << step;
        connect(step, &QAction::triggered, this, [this, p]() { setZoom(p); });
    }
    m_menu->addSeparator();
    m_menu->addAction(m_fullScreenAction);
    updateChecks();
}

void Zoom::updateChecks()
{
    for (QAction *step : std::as_const(m_zoomSteps))
        step->setChecked(step->data().toInt() == m_percent);
    m_fullScreenAction->setChecked(m_fullScreen);
}

void Zoom::setZoom(int percent)
{
    const int snapped = ZoomFit::snap(percent);
    const bool changed = snapped != m_percent;
    m_percent = snapped;
    updateChecks();
    place();
    if (changed && !ZoomScale::live() && m_window && m_window->isVisible())
        sayNextStart();
    if (changed)
        emit displayChanged();
}

void Zoom::zoomIn()
{
    setZoom(ZoomFit::zoomIn(m_percent));
}

void Zoom::zoomOut()
{
    setZoom(ZoomFit::zoomOut(m_percent));
}

void Zoom::resetZoom()
{
    setZoom(ZoomFit::defaultPercent);
}

void Zoom::setFullScreenMode(bool on)
{
    const bool changed = on != m_fullScreen;
    m_fullScreen = on;
    updateChecks();
    place();
    if (changed)
        emit displayChanged();
}

void Zoom::fitToScreen()
{
    m_hasCentre = false;
    place();
    m_centred = true; // until the user moves the window
}

void Zoom::refit()
{
    place();
}

void Zoom::sayNextStart()
{
    QToolTip::showText(m_window->mapToGlobal(m_window->rect().center()),
                       QStringLiteral("Le nouveau zoom prendra effet au prochain démarrage."),
                       m_window);
}

QMargins Zoom::frame() const
{
    // Without a window manager (or before it framed the window) the frame
    // reads empty: the usual frame keeps room for the one that may come.
    const QWindow *handle = m_window->windowHandle();
    if (handle && handle->isVisible() && !handle->frameMargins().isNull())
        return scaled(handle->frameMargins(), m_scale);
    if (!m_frame.isNull())
        return m_frame; // coming back from full screen: the frame it had
    return kGuessedFrame;
}

void Zoom::applyScale(QScreen *screen, double scale)
{
    if (m_screen && m_screen != screen)
        ZoomScale::setFactor(m_screen, 1.0); // the screen left behind
    m_screen = screen;
    if (ZoomScale::setFactor(screen, scale))
        m_scale = scale;
}

void Zoom::place()
{
    if (m_fitting || !m_window)
        return;
    QScreen *screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    m_fitting = true;
    // Desktop pixels: the screen's logical pixels without the program's
    // factor, the unit the placement rules speak in.
    const double now = ZoomScale::factor(screen);
    const QPointF origin = screen->geometry().topLeft();
    const QRect whole = scaledAbout(screen->geometry(), origin, now);
    const QRect available = scaledAbout(screen->availableGeometry(), origin, now);
    const QMargins frame = this->frame();
    const bool live = ZoomScale::live();
    const Qt::WindowStates state = m_window->windowState();

    if (m_fullScreen) {
        // The design as large as the screen allows: the window takes the
        // whole screen, and shows the design in its middle.
        applyScale(screen, live ? coveringScale(screen, now, whole.size()) : now);
        m_window->setGeometry(screen->geometry()); // a desktop without window manager
        if (!(state & Qt::WindowFullScreen))
            m_window->setWindowState((state & ~Qt::WindowMaximized) | Qt::WindowFullScreen);
    } else if (!Design::allowsNormalWindow(whole.width())) {
        // A narrow screen: the window maximised, the design fitted inside.
        const QSize inside(available.width() - frame.left() - frame.right(),
                           available.height() - frame.top() - frame.bottom());
        applyScale(screen, live ? ZoomFit::fitScale(inside, m_percent / 100.0) : now);
        if (!(state & Qt::WindowMaximized)) {
            m_window->setGeometry(screen->availableGeometry().marginsRemoved(
                scaled(frame, 1.0 / m_scale)));
            m_window->setWindowState((state & ~Qt::WindowFullScreen) | Qt::WindowMaximized);
        }
    } else {
        if (state & (Qt::WindowFullScreen | Qt::WindowMaximized))
            m_window->setWindowState(state & ~(Qt::WindowFullScreen | Qt::WindowMaximized));
        ZoomFit::Placement place =
            m_hasCentre ? ZoomFit::placeAround(available, frame, m_percent, m_centre)
                        : ZoomFit::placeWindow(available, frame, m_percent);
        if (!live) {
            // The scale chosen at start-up, whatever the zoom says now.
            place.scale = now;
            const QSize size(static_cast<int>(std::lround(Design::width * now)),
                             static_cast<int>(std::lround(Design::height * now)));
            place.client = ZoomFit::centredOn(size, ZoomFit::centreOf(place.client), frame,
                                              available);
        }
        m_centre = ZoomFit::centreOf(place.client);
        m_hasCentre = true;
        applyScale(screen, place.scale);
        const QPointF topLeft = origin + (QPointF(place.client.topLeft()) - origin) / m_scale;
        m_window->setGeometry(QRect(QPoint(static_cast<int>(std::lround(topLeft.x())),
                                           static_cast<int>(std::lround(topLeft.y()))),
                                    Design::size()));
    }
    m_fitting = false;
}

void Zoom::noteUserPlace()
{
    // A normal window that the user (or the window manager) moved: the
    // next zoom grows it around its new centre.
    if (m_fitting || m_fullScreen || !m_window->isVisible() ||
        (m_window->windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)))
        return;
    m_centred = false;
    const QScreen *screen = m_window->screen();
    if (!screen || !Design::allowsNormalWindow(
                       static_cast<int>(std::lround(screen->geometry().width() * m_scale))))
        return;
    const QRect client = scaledAbout(m_window->geometry(), screen->geometry().topLeft(), m_scale);
    m_centre = ZoomFit::centreOf(client);
    m_hasCentre = true;
}

void Zoom::checkFrame()
{
    // The window manager tells the frame's size once the window is up. The
    // window stays where it is when all of it, frame included, is on the
    // screen; otherwise it fits again with the real frame.
    const QWindow *handle = m_window->windowHandle();
    if (m_fitting || m_fullScreen || !handle || !handle->isVisible())
        return;
    const QMargins frame = handle->frameMargins();
    if (frame.isNull() || scaled(frame, m_scale) == m_frame)
        return;
    m_frame = scaled(frame, m_scale);
    const QScreen *screen = m_window->screen();
    if (m_centred)
        QTimer::singleShot(0, this, &Zoom::fitToScreen); // centred with its real frame
    else if (screen &&
             !screen->availableGeometry().contains(m_window->geometry().marginsAdded(frame)))
        QTimer::singleShot(0, this, &Zoom::refit);
}

void Zoom::watchScreen()
{
    QWindow *handle = m_window->windowHandle();
    if (!handle || handle->property("vzZoomWatched").toBool())
        return;
    handle->setProperty("vzZoomWatched", true);
    // Ctrl + wheel anywhere in the window, before any control takes the wheel.
    handle->installEventFilter(this);
    // On another screen, or when the screen's free area changes, the window
    // fits again.
    connect(handle, &QWindow::screenChanged, this, [this](QScreen *screen) {
        if (screen)
            connect(screen, &QScreen::availableGeometryChanged, this, &Zoom::refit,
                    Qt::UniqueConnection);
        QTimer::singleShot(0, this, &Zoom::fitToScreen);
    });
    if (QScreen *screen = handle->screen())
        connect(screen, &QScreen::availableGeometryChanged, this, &Zoom::refit,
                Qt::UniqueConnection);
}

bool Zoom::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Show:
            watchScreen();
            QTimer::singleShot(0, this, &Zoom::checkFrame);
            break;
        case QEvent::Move:
            noteUserPlace();
            checkFrame();
            break;
        case QEvent::Resize:
            checkFrame();
            break;
        case QEvent::WindowStateChange:
            if (m_fitting)
                break;
            if (m_fullScreen && !(m_window->windowState() & Qt::WindowFullScreen) &&
                m_window->isVisible()) {
                // The desktop took the window out of full screen.
                m_fullScreen = false;
                updateChecks();
                emit displayChanged();
            }
            // Resizing and maximising are undone: the window keeps its
            // fitted size.
            QTimer::singleShot(0, this, &Zoom::refit);
            break;
        case QEvent::KeyPress:
            // Escape leaves full screen when no control of the window wanted it.
            if (m_fullScreen && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
                setFullScreenMode(false);
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }
    if (event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier))
            return false;
        // Ctrl + wheel: one zoom step a notch (120 eighths of a degree).
        m_wheelAngle += wheel->angleDelta().y();
        while (m_wheelAngle >= 120) {
            m_wheelAngle -= 120;
            zoomIn();
        }
        while (m_wheelAngle <= -120) {
            m_wheelAngle += 120;
            zoomOut();
        }
        return true;
    }
    return false;
}
