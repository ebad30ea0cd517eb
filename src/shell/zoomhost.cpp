#include "shell/zoomhost.h"

#include "shell/zoomfit.h"
#include "shell/zoomproxy.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cmath>

ZoomHost::ZoomHost(QWidget *window, double scale, QWidget *owner)
    : QGraphicsView(static_cast<QWidget *>(nullptr)), m_window(window), m_owner(owner),
      m_scale(scale)
{
    setObjectName(QStringLiteral("zoomHost"));
    // The window's own kind of frame (a dialog with a title and a close
    // button, a window...), above its owner, modal when it is.
    setWindowFlags(window->windowFlags() & ~Qt::BypassGraphicsProxyWidget);
    setWindowModality(window->windowModality());
    setWindowTitle(window->windowTitle());
    setWindowIcon(window->windowIcon());

    m_proxy = ZoomProxy::showIn(this, window, scale);
    setAlignment(Qt::AlignCenter);

    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, [this]() {
        hide();
        deleteLater();
    });
    followWindowSize();
}

ZoomHost::~ZoomHost()
{
    // The window belongs to whoever opened it: given back, never deleted.
    release();
}

ZoomHost *ZoomHost::hostOf(const QWidget *window)
{
    return ZoomProxy::viewShowing<ZoomHost>(window);
}

QSize ZoomHost::scaled(QSize design) const
{
    auto side = [this](int pixels) {
        if (pixels >= QWIDGETSIZE_MAX)
            return QWIDGETSIZE_MAX;
        return static_cast<int>(std::lround(pixels * m_scale));
    };
    return {side(design.width()), side(design.height())};
}

QMargins ZoomHost::frameNow() const
{
    const QWindow *handle = windowHandle();
    if (handle && handle->isVisible() && !handle->frameMargins().isNull())
        return handle->frameMargins();
    return m_frame;
}

void ZoomHost::showAt(const QRect &client, const QMargins &frame)
{
    m_frame = frame;
    followWindowSize();
    setGeometry(client);
    // A window of its own (a child widget would make Qt map the hosted
    // window's controls to the screen wrongly), kept above its owner.
    winId();
    if (m_owner && m_owner->windowHandle())
        windowHandle()->setTransientParent(m_owner->windowHandle());
    show();
    raise();
    activateWindow();
    giveFocus();
    // The window manager frames the window a moment later.
    QTimer::singleShot(300, this, &ZoomHost::checkFrame);
    QTimer::singleShot(1500, this, &ZoomHost::checkFrame);
}

void ZoomHost::giveFocus()
{
    // The control that had the focus gets it back; a window opening gives
    // it to its first control, as a window of the desktop does.
    if (!m_window || !m_proxy)
        return;
    QWidget *focus = m_window->focusWidget();
    for (QWidget *w = m_window->nextInFocusChain(); !focus && w && w != m_window;
         w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(m_window) &&
            m_window->isAncestorOf(w))
            focus = w;
    m_proxy->setFocus(Qt::ActiveWindowFocusReason);
    if (focus)
        focus->setFocus(Qt::ActiveWindowFocusReason);
}

bool ZoomHost::event(QEvent *event)
{
    const bool done = QGraphicsView::event(event);
    if (event->type() == QEvent::WindowActivate)
        giveFocus();
    return done;
}

void ZoomHost::followWindowSize()
{
    if (!m_window)
        return;
    // The window sits at the scene's origin, as the page does in the main
    // window: its own position is no screen position any more, and Qt maps
    // its controls to the screen (menus, lists, tool tips at the pointer,
    // the accessible rectangles) through the proxy from there.
    if (m_window->geometry().topLeft() != QPoint()) {
        m_window->move(0, 0);
        return; // the window's move comes back here
    }
    const QRect design = m_window->geometry();
    const QSize size = scaled(design.size());
    // A message box fixes its size only once shown.
    m_resizable = m_window->minimumSize() != m_window->maximumSize();
    m_sizing = true;
    if (m_resizable) {
        setMinimumSize(scaled(m_window->minimumSize()));
        setMaximumSize(scaled(m_window->maximumSize()));
        resize(size);
    } else {
        setFixedSize(size);
    }
    m_sizing = false;
    setSceneRect(QRectF(design));
    centerOn(QRectF(design).center());
    // A window that grows or shrinks once shown (a message box sizes itself
    // to its text) keeps its centre and stays on the screen.
    if (isVisible() && screen() && geometry().size() != size)
        setGeometry(ZoomFit::centredOn(size, ZoomFit::centreOf(geometry()), frameNow(),
                                       screen()->availableGeometry()));
}

void ZoomHost::release()
{
    if (m_window)
        m_window->removeEventFilter(this);
    if (m_proxy && m_proxy->widget())
        m_proxy->setWidget(nullptr);
    m_proxy = nullptr;
    m_window = nullptr;
}

void ZoomHost::checkFrame()
{
    // The window manager tells the real frame once the window is up (a
    // resizable window may get a thicker one): all of it stays on the screen.
    const QMargins frame = frameNow();
    if (!isVisible() || !screen() || frame == m_frame)
        return;
    m_frame = frame;
    const QRect available = screen()->availableGeometry();
    if (available.contains(geometry().marginsAdded(frame)) || !m_window)
        return;
    // Smaller where the real frame leaves less room, and moved in.
    const QSize area(available.width() - frame.left() - frame.right(),
                     available.height() - frame.top() - frame.bottom());
    const double fitted = ZoomFit::fitScaleOf(m_window->size(), area, m_scale);
    const QPoint centre = ZoomFit::centreOf(geometry());
    if (fitted < m_scale) {
        m_scale = fitted;
        setRenderHint(QPainter::SmoothPixmapTransform, m_scale < 1.0);
        setTransform(QTransform::fromScale(m_scale, m_scale));
        followWindowSize();
    }
    setGeometry(ZoomFit::centredOn(scaled(m_window->size()), centre, frame, available));
}

void ZoomHost::moveEvent(QMoveEvent *event)
{
    QGraphicsView::moveEvent(event);
    checkFrame();
}

void ZoomHost::closeEvent(QCloseEvent *event)
{
    // The window decides (a dialog rejects, a window may ask a question).
    if (m_window && m_window->isVisible() && !m_window->close()) {
        event->ignore();
        return;
    }
    event->accept();
}

void ZoomHost::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    if (!m_sizing && m_resizable && m_window) {
        // The user resized the window: the design follows, in design pixels.
        const QSize inside = viewport()->size();
        m_window->resize(static_cast<int>(std::lround(inside.width() / m_scale)),
                         static_cast<int>(std::lround(inside.height() / m_scale)));
    }
    centerOn(sceneRect().center());
    checkFrame();
}

void ZoomHost::updateNow(QEvent *event)
{
    // The window brings its picture up to date (it asks so at once when it
    // repaints itself: a notice such as "Patience: chargement du fichier"
    // shown just before work that holds the event loop); what changed goes
    // to the proxy, and this view paints it on the screen now rather than
    // from the event loop. The same work the event loop would do next,
    // done sooner: nothing is painted twice.
    m_updating = true;
    QCoreApplication::sendEvent(m_window, event);
    m_updating = false;
    if (!isVisible() || viewport()->paintingActive())
        return;
    QCoreApplication::sendPostedEvents(scene(), QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
}

bool ZoomHost::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::UpdateRequest:
            if (!m_updating) {
                updateNow(event);
                return true;
            }
            break;
        case QEvent::Resize:
        case QEvent::Move:
            followWindowSize();
            break;
        case QEvent::Hide:
            // The window closed (a dialog's exec() returns): it goes back
            // to its owner, unembedded, and this host goes.
            hide();
            release();
            deleteLater();
            break;
        case QEvent::WindowTitleChange:
            setWindowTitle(m_window->windowTitle());
            break;
        case QEvent::WindowIconChange:
            setWindowIcon(m_window->windowIcon());
            break;
        default:
            break;
        }
    }
    return QGraphicsView::eventFilter(watched, event);
}
