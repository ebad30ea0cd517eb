#include "shell/zoomview.h"

#include "help/helplauncher.h"
#include "shell/feuillep.h"
#include "shell/zoomaccessible.h"
#include "shell/zoomfit.h"
#include "shell/zoomhost.h"
#include "shell/zoompopup.h"
#include "shell/zoomproxy.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>

namespace {

// Around the design in full screen and on a maximised narrow screen.
const QColor kNeutralBackground(64, 64, 64);

// A frame of the usual window managers, until the window knows its own.
const QMargins kGuessedFrame(4, 30, 4, 4);
// How long a window manager may take to show a window full screen.
constexpr int kCoverWait = 400;
// How long a window manager may take to place a window shown.
constexpr int kSettleTime = 400;

} // namespace

bool ZoomView::isDescendantOf(const QWidget *widget, const QWidget *ancestor)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (w == ancestor)
            return true;
    return false;
}

ZoomView::ZoomView(QWidget *page, QWidget *parent) : QGraphicsView(parent), m_page(page)
{
    installAccessibility();
    m_toolTipFont = QToolTip::font();
    setWindowTitle(page->windowTitle());
    setWindowIcon(page->windowIcon());

    // Windows opened from the page (dialogs, menus, lists, tool tips) stay
    // real windows of the desktop, at the pointer or over this window.
    if (auto *main = qobject_cast<feuilleP *>(page))
        main->setSizingRuleEnabled(false); // this window sizes itself
    page->setWindowFlag(Qt::BypassGraphicsProxyWidget, true);
    page->setWindowState(Qt::WindowNoState);

    auto *scene = new QGraphicsScene(this);
    scene->setSceneRect(0, 0, ZoomFit::designWidth, ZoomFit::designHeight);
    scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_proxy = new ZoomProxy(nullptr, Qt::Widget);
    m_proxy->setWidget(page);
    scene->addItem(m_proxy);
    m_proxy->setPos(0, 0);
    setScene(scene);

    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignCenter);
    viewport()->setAutoFillBackground(false);
    // The view paints all of its viewport (the design, and around it the
    // neutral background): nothing under it needs filling first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setRenderHints(QPainter::RenderHints());
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setOptimizationFlag(QGraphicsView::DontAdjustForAntialiasing, true);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);

    buildActions();
    offerMenuInPage();
    qApp->installEventFilter(this);
    fitToScreen();
}

ZoomView::~ZoomView()
{
    qApp->removeEventFilter(this);
    QToolTip::setFont(m_toolTipFont);
    // This view's own window goes after this destructor has run: no word of
    // it may reach this object any more.
    for (QWindow *window : std::as_const(m_watchedWindows))
        disconnect(window, nullptr, this, nullptr);
    m_watchedWindows.clear();
    // Windows still shown at the zoom go first, giving their windows back.
    for (const QPointer<ZoomHost> &host : std::as_const(m_hosts))
        delete host.data();
    m_hosts.clear();
    for (const QPointer<ZoomPopup> &popup : std::as_const(m_popups))
        delete popup.data();
    m_popups.clear();
    // Inside the view the proxy deletes the page; as its own window it
    // goes here.
    if (m_direct)
        delete m_page;
}

void ZoomView::buildActions()
{
    m_menu = new QMenu(QStringLiteral("Affichage"), this);
    m_menu->setObjectName(QStringLiteral("displayMenu"));

    auto *larger = new QAction(QStringLiteral("Agrandir"), this);
    larger->setObjectName(QStringLiteral("zoomInAction"));
    larger->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus),
                          QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(larger, &QAction::triggered, this, &ZoomView::zoomIn);
    auto *smaller = new QAction(QStringLiteral("Réduire"), this);
    smaller->setObjectName(QStringLiteral("zoomOutAction"));
    smaller->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    connect(smaller, &QAction::triggered, this, &ZoomView::zoomOut);
    auto *normal = new QAction(QStringLiteral("Taille normale"), this);
    normal->setObjectName(QStringLiteral("zoomResetAction"));
    normal->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(normal, &QAction::triggered, this, &ZoomView::resetZoom);
    m_fullScreenAction = new QAction(QStringLiteral("Plein écran"), this);
    m_fullScreenAction->setObjectName(QStringLiteral("fullScreenAction"));
    m_fullScreenAction->setCheckable(true);
    m_fullScreenAction->setShortcut(QKeySequence(Qt::Key_F11));
    connect(m_fullScreenAction, &QAction::triggered, this, &ZoomView::setFullScreenMode);

    // The shortcuts work wherever the focus is in the window, whether the
    // page is the window or is shown through this view.
    addActions({larger, smaller, normal, m_fullScreenAction});
    m_page->addActions({larger, smaller, normal, m_fullScreenAction});

    m_menu->addAction(larger);
    m_menu->addAction(smaller);
    m_menu->addAction(normal);
    m_menu->addSeparator();
    m_zoomGroup = new QActionGroup(this);
    for (int p = ZoomFit::minimumPercent; p <= ZoomFit::maximumPercent; p += ZoomFit::stepPercent) {
        QAction *step = m_menu->addAction(QStringLiteral("%1 %").arg(p));
        step->setCheckable(true);
        step->setData(p);
        m_zoomGroup->addAction(step);
        m_zoomSteps << step;
        connect(step, &QAction::triggered, this, [this, p]() { setZoom(p); });
    }
    m_menu->addSeparator();
    m_menu->addAction(m_fullScreenAction);
    updateChecks();
}

void ZoomView::offerMenuInPage()
{
    // The page's context menu (right-click on its background) leads here.
    auto *windowMenu = m_page->findChild<QMenu *>(QStringLiteral("windowMenu"));
    if (!windowMenu)
        return;
    QAction *first = windowMenu->actions().value(0);
    windowMenu->insertMenu(first, m_menu);
    if (first)
        windowMenu->insertSeparator(first);
}

void ZoomView::updateChecks()
{
    for (QAction *step : std::as_const(m_zoomSteps))
        step->setChecked(step->data().toInt() == m_percent);
    m_fullScreenAction->setChecked(m_fullScreen);
}

void ZoomView::setZoom(int percent)
{
    const int snapped = ZoomFit::snap(percent);
    const bool changed = snapped != m_percent;
    m_percent = snapped;
    updateChecks();
    refit();
    zoomPlainWindows();
    if (changed)
        emit displayChanged();
}

void ZoomView::zoomIn()
{
    setZoom(ZoomFit::zoomIn(m_percent));
}

void ZoomView::zoomOut()
{
    setZoom(ZoomFit::zoomOut(m_percent));
}

void ZoomView::resetZoom()
{
    setZoom(ZoomFit::defaultPercent);
}

void ZoomView::setFullScreenMode(bool on)
{
    const bool changed = on != m_fullScreen;
    m_fullScreen = on;
    updateChecks();
    refit();
    zoomPlainWindows();
    if (changed)
        emit displayChanged();
}

void ZoomView::toggleFullScreen()
{
    setFullScreenMode(!m_fullScreen);
}

void ZoomView::applyScale(double scale)
{
    m_scale = scale;
    setTransform(QTransform::fromScale(scale, scale));
    // Shrunk pictures keep their thin lines when smoothed; enlarged ones
    // stay sharp, pixel by pixel.
    setRenderHint(QPainter::SmoothPixmapTransform, scale < 1.0);
    centerOn(ZoomFit::designWidth / 2.0, ZoomFit::designHeight / 2.0);
    // Tool tips (the figure's hints, the buttons' names) are windows of the
    // desktop: their text takes the zoom through their font.
    QFont tipFont = m_toolTipFont;
    if (m_toolTipFont.pointSizeF() > 0)
        tipFont.setPointSizeF(m_toolTipFont.pointSizeF() * scale);
    else
        tipFont.setPixelSize(std::max(1, qRound(m_toolTipFont.pixelSize() * scale)));
    QToolTip::setFont(tipFont);
}

void ZoomView::unfixSize()
{
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

QMargins ZoomView::frameMarginsNow() const
{
    // Without a window manager (or before it framed the window) the frame
    // reads empty: the usual frame keeps room for the one that may come.
    const QWindow *window = m_direct && m_page ? m_page->windowHandle() : windowHandle();
    if (window && window->isVisible() && !window->frameMargins().isNull())
        return window->frameMargins();
    // Coming back from full screen (no frame there): the frame it had.
    if (!m_frame.isNull())
        return m_frame;
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return {};
    return kGuessedFrame;
}

QWidget *ZoomView::shownWindow()
{
    if (m_direct && m_page)
        return m_page;
    return this;
}

void ZoomView::installAccessibility()
{
    ZoomAccessible::install();
}

void ZoomView::setVisible(bool visible)
{
    if (m_direct && m_page) {
        // The page is the window: it shows and hides in this view's place.
        if (visible) {
            m_page->show();
            watchScreen(m_page->windowHandle());
            startSettling();
        } else {
            m_page->hide();
        }
        QGraphicsView::setVisible(false);
        return;
    }
    QGraphicsView::setVisible(visible);
}

QWidget *ZoomView::focusInPage() const
{
    // Inside the view the application's focus is the view; the page knows
    // its own.
    QWidget *focus = QApplication::focusWidget();
    if (m_page && !(focus && isDescendantOf(focus, m_page)))
        focus = m_page->focusWidget();
    return focus && m_page && isDescendantOf(focus, m_page) ? focus : nullptr;
}

bool ZoomView::embedPage()
{
    if (!m_direct || !m_page)
        return false;
    const bool shown = m_page->isVisible();
    m_direct = false;
    m_page->hide();
    m_page->setFixedSize(ZoomFit::designWidth, ZoomFit::designHeight);
    m_proxy->setWidget(m_page);
    m_proxy->setPos(0, 0);
    m_page->show(); // inside the view
    return shown;
}

bool ZoomView::detachPage()
{
    if (m_direct || !m_page)
        return false;
    const bool shown = QGraphicsView::isVisible();
    m_direct = true;
    m_proxy->setWidget(nullptr);
    // Back to a top-level window of its own; hidden until it takes the
    // view's place.
    m_page->hide();
    m_page->setWindowState(Qt::WindowNoState);
    return shown;
}

void ZoomView::revealView(QWidget *focus)
{
    QGraphicsView::setVisible(true);
    watchScreen(windowHandle());
    activateWindow();
    m_proxy->setFocus(Qt::ActiveWindowFocusReason);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

void ZoomView::revealPage(QWidget *focus)
{
    m_page->show();
    watchScreen(m_page->windowHandle());
    if (QGraphicsView::isVisible()) {
        if (windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized))
            setWindowState(windowState() & ~(Qt::WindowFullScreen | Qt::WindowMaximized));
        QGraphicsView::setVisible(false);
    }
    m_page->activateWindow();
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

void ZoomView::fitToScreen()
{
    if (m_fitting)
        return;
    m_hasCentre = false;
    place();
}

void ZoomView::refit()
{
    place();
}

void ZoomView::noteUserPlace()
{
    // A normal window that the user (or the window manager) moved: the
    // next zoom grows it around its new centre.
    QWidget *shown = shownWindow();
    if (m_fitting || m_fullScreen || m_maximised || !shown->isVisible() ||
        !m_settling.hasExpired() ||
        (shown->windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)))
        return;
    m_centre = ZoomFit::centreOf(shown->geometry());
    m_hasCentre = true;
}

void ZoomView::place()
{
    if (m_fitting)
        return;
    QWidget *shown = shownWindow();
    QScreen *screen = shown->screen() ? shown->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    m_fitting = true;
    QWidget *focus = focusInPage();
    m_maximised = !m_fullScreen && !ZoomFit::allowsNormalWindow(screen->geometry().width());
    if (m_fullScreen || m_maximised) {
        const bool reveal = embedPage();
        unfixSize();
        if (m_fullScreen) {
            if (!(windowState() & Qt::WindowFullScreen)) {
                setWindowState(windowState() | Qt::WindowFullScreen);
                QTimer::singleShot(kCoverWait, this, &ZoomView::coverScreen);
            }
            const QSize area = isVisible() && isFullScreen() ? viewport()->size() : screen->size();
            applyScale(ZoomFit::fitScale(area, ZoomFit::maximumPercent / 10.0));
        } else {
            const Qt::WindowStates state =
                (windowState() & ~Qt::WindowFullScreen) | Qt::WindowMaximized;
            if (state != windowState())
                setWindowState(state);
            const QSize area = isVisible() && isMaximized() ? viewport()->size()
                                                            : screen->availableGeometry().size();
            applyScale(ZoomFit::fitScale(area, m_percent / 100.0));
        }
        if (reveal)
            revealView(focus);
        m_fitting = false;
        return;
    }
    m_frame = frameMarginsNow();
    const ZoomFit::Placement place =
        m_hasCentre
            ? ZoomFit::placeAround(screen->availableGeometry(), m_frame, m_percent, m_centre)
            : ZoomFit::placeWindow(screen->availableGeometry(), m_frame, m_percent);
    m_centre = ZoomFit::centreOf(place.client);
    m_hasCentre = true;
    if (place.scale == 1.0) {
        // The design at its own size: the page is the window.
        const bool reveal = detachPage();
        applyScale(1.0);
        m_page->setFixedSize(place.client.size());
        m_page->setGeometry(place.client);
        m_placed = place.client;
        if (reveal)
            revealPage(focus);
        m_fitting = false;
        return;
    }
    const bool reveal = embedPage();
    if (windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized))
        setWindowState(windowState() & ~(Qt::WindowFullScreen | Qt::WindowMaximized));
    setFixedSize(place.client.size());
    setGeometry(place.client);
    m_placed = place.client;
    applyScale(place.scale);
    if (reveal)
        revealView(focus);
    m_fitting = false;
}

void ZoomView::checkFrame()
{
    // The window manager tells the frame's size once the window is up. The
    // window stays where it is when all of it, frame included, is on the
    // screen; otherwise it fits again with the real frame.
    QWidget *shown = shownWindow();
    if (m_fullScreen || m_maximised || m_fitting || !shown->isVisible() || !shown->windowHandle())
        return;
    if (!m_settling.hasExpired() && !m_replaced && shown->geometry() != m_placed) {
        // Placed elsewhere by the window manager: back to its place, once
        // (a window manager that insists has the last word).
        m_replaced = true;
        QTimer::singleShot(0, this, &ZoomView::refit);
        return;
    }
    const QMargins frame = shown->windowHandle()->frameMargins();
    if (frame.isNull() || frame == m_frame)
        return;
    const QScreen *screen = shown->screen();
    if (screen && screen->availableGeometry().contains(shown->geometry().marginsAdded(frame))) {
        m_frame = frame;
        return;
    }
    QTimer::singleShot(0, this, &ZoomView::refit);
}

void ZoomView::coverScreen()
{
    // A window manager gives a full-screen window the whole screen. A session
    // without one (a kiosk, a bare X server) leaves the window as it was: it
    // takes the screen itself.
    if (!m_fullScreen || !isVisible() || !isFullScreen())
        return;
    const QScreen *screen = this->screen();
    if (screen && geometry() != screen->geometry())
        setGeometry(screen->geometry());
}

void ZoomView::drawBackground(QPainter *painter, const QRectF &rect)
{
    // Only around the design (full screen, a maximised narrow screen): the
    // design itself is opaque, and filling under it would double the work of
    // every animation frame.
    const QRectF design = sceneRect();
    if (design.contains(rect))
        return;
    QPainterPath around;
    around.addRect(rect);
    QPainterPath inside;
    inside.addRect(design);
    painter->fillPath(around.subtracted(inside), kNeutralBackground);
}

void ZoomView::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    // Ctrl + wheel: one zoom step a notch (120 eighths of a degree).
    m_wheelAngle += event->angleDelta().y();
    while (m_wheelAngle >= 120) {
        m_wheelAngle -= 120;
        zoomIn();
    }
    while (m_wheelAngle <= -120) {
        m_wheelAngle += 120;
        zoomOut();
    }
    event->accept();
}

void ZoomView::keyPressEvent(QKeyEvent *event)
{
    QGraphicsView::keyPressEvent(event);
    // Escape leaves full screen when no control of the page wanted it.
    if (!event->isAccepted() && event->key() == Qt::Key_Escape && m_fullScreen) {
        setFullScreenMode(false);
        event->accept();
    }
}

void ZoomView::closeEvent(QCloseEvent *event)
{
    // The page asks its questions; it stays when the user says no.
    if (m_page && m_page->isVisible() && !m_page->close()) {
        event->ignore();
        return;
    }
    event->accept();
}

void ZoomView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    // The design stays centred whatever size the window went through.
    centerOn(ZoomFit::designWidth / 2.0, ZoomFit::designHeight / 2.0);
    if (m_fitting)
        return;
    if (m_fullScreen && isFullScreen())
        applyScale(ZoomFit::fitScale(viewport()->size(), ZoomFit::maximumPercent / 10.0));
    else if (m_maximised && isMaximized())
        applyScale(ZoomFit::fitScale(viewport()->size(), m_percent / 100.0));
    else
        checkFrame();
}

void ZoomView::moveEvent(QMoveEvent *event)
{
    QGraphicsView::moveEvent(event);
    noteUserPlace();
    checkFrame();
}

void ZoomView::showEvent(QShowEvent *event)
{
    QGraphicsView::showEvent(event);
    watchScreen(windowHandle());
    m_proxy->setFocus(Qt::ActiveWindowFocusReason);
    startSettling();
}

void ZoomView::startSettling()
{
    // The window manager frames the window a moment later, and may place it
    // by its own rule although the window asked for a place.
    // Moves in that moment are the window manager's (the user has not yet
    // had time to take the window), and the first check puts it back where
    // it was placed. Without a window manager (offscreen) moves are the
    // program's own.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        m_settling.setRemainingTime(kSettleTime);
    m_replaced = false;
    QTimer::singleShot(0, this, &ZoomView::refit);
    QTimer::singleShot(kSettleTime - 100, this, &ZoomView::checkFrame);
    QTimer::singleShot(1500, this, &ZoomView::checkFrame);
}

void ZoomView::watchScreen(QWindow *window)
{
    if (!window || m_watchedWindows.contains(window))
        return;
    m_watchedWindows << window;
    // On another screen, or when the screen's free area changes, the
    // window fits again.
    connect(window, &QWindow::screenChanged, this, [this](QScreen *screen) {
        if (screen)
            connect(screen, &QScreen::availableGeometryChanged, this, &ZoomView::refit,
                    Qt::UniqueConnection);
        QTimer::singleShot(0, this, &ZoomView::fitToScreen);
    });
    connect(window, &QObject::destroyed, this,
            [this, window]() { m_watchedWindows.removeAll(window); });
    if (QScreen *screen = window->screen())
        connect(screen, &QScreen::availableGeometryChanged, this, &ZoomView::refit,
                Qt::UniqueConnection);
}

void ZoomView::changeEvent(QEvent *event)
{
    QGraphicsView::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || m_fitting)
        return;
    if (m_fullScreen && !(windowState() & Qt::WindowFullScreen) && isVisible()) {
        // The desktop took the window out of full screen.
        m_fullScreen = false;
        updateChecks();
        emit displayChanged();
    }
    // Resizing and maximising are undone: the window keeps its fitted size.
    QTimer::singleShot(0, this, &ZoomView::refit);
}

QMargins ZoomView::expectedFrame() const
{
    if (!m_frame.isNull() || QGuiApplication::platformName() == QLatin1String("offscreen"))
        return m_frame;
    return kGuessedFrame;
}
