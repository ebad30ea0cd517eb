#include "shell/zoompopup.h"

#include "shell/zoomfit.h"
#include "shell/zoomproxy.h"

#include <QComboBox>
#include <QCursor>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QWindow>

#include <cmath>

namespace {

// What the popup hangs from on the screen: its combo box, or the pointer
// when it opened at one of its corners, else its own top-left corner.
QRect anchorOf(const QWidget *popup)
{
    const QRect asked = popup->geometry();
    if (auto *combo = qobject_cast<const QComboBox *>(popup->parentWidget()))
        return {combo->mapToGlobal(QPoint(0, 0)),
                combo->mapToGlobal(QPoint(combo->width(), combo->height()))};
    const QPoint pointer = QCursor::pos();
    for (const QPoint corner : {asked.topLeft(), asked.bottomLeft() + QPoint(0, 1),
                                asked.topRight() + QPoint(1, 0),
                                asked.bottomRight() + QPoint(1, 1)})
        if ((corner - pointer).manhattanLength() <= 4)
            return {corner, QSize()};
    return {asked.topLeft(), QSize()};
}

// One side of the popup along one axis: its start on the screen. At its own
// size it asked to start at `asked`, `length` long, from an anchor from
// `low` to `high`; shown `scale` times larger it starts at the same place
// when it asked to be past the anchor, else at the same distance from the
// anchor, scaled (above the pointer, or its current item over its combo
// box). Where it does not fit in `first`...`end` (one past the last) it
// goes to the anchor's other side when it fits there.
int placeAlong(int asked, int length, double scale, int low, int high, int first, int end)
{
    const int shown = static_cast<int>(std::lround(length * scale));
    const bool after = asked >= high;
    int start = after ? asked : low + static_cast<int>(std::lround((asked - low) * scale));
    if (after && start + shown > end && low - shown >= first)
        start = low - shown;
    else if (!after && start < first && high + shown <= end)
        start = high;
    return start;
}

} // namespace

ZoomPopup::ZoomPopup(QWidget *popup, double scale)
    : QGraphicsView(static_cast<QWidget *>(nullptr)), m_popup(popup), m_scale(scale)
{
    setObjectName(QStringLiteral("zoomPopup"));
    // A picture on top of everything, never framed nor activated: the popup
    // itself has the mouse and the keyboard.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);

    const QRect asked = popup->geometry();
    const QRect anchor = anchorOf(popup);

    auto *scene = new QGraphicsScene(this);
    scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_proxy = new ZoomProxy(nullptr, Qt::Widget);
    // The popup sits at the scene's origin, so that Qt maps it (and its
    // submenus) to the screen through this view.
    popup->move(0, 0);
    m_proxy->setWidget(popup);
    scene->addItem(m_proxy);
    setScene(scene);

    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHints(QPainter::RenderHints());
    setRenderHint(QPainter::SmoothPixmapTransform, scale < 1.0);
    setOptimizationFlag(QGraphicsView::DontAdjustForAntialiasing, true);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setTransform(QTransform::fromScale(scale, scale));

    popup->installEventFilter(this);
    connect(popup, &QObject::destroyed, this, [this]() {
        hide();
        deleteLater();
    });
    followPopupSize();

    QScreen *screen = QGuiApplication::screenAt(anchor.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(asked.topLeft(), size());
    setGeometry(placeOnScreen(size(), asked, anchor, available));
}

ZoomPopup::~ZoomPopup()
{
    release();
}

ZoomPopup *ZoomPopup::hostOf(const QWidget *popup)
{
    const QGraphicsProxyWidget *proxy = popup ? popup->graphicsProxyWidget() : nullptr;
    if (!proxy || !proxy->scene())
        return nullptr;
    const QList<QGraphicsView *> views = proxy->scene()->views();
    for (QGraphicsView *view : views)
        if (auto *host = qobject_cast<ZoomPopup *>(view); host && host->hosted() == popup)
            return host;
    return nullptr;
}

QRect ZoomPopup::placeOnScreen(QSize size, const QRect &asked, const QRect &anchor,
                               const QRect &available)
{
    if (asked.isEmpty())
        return ZoomFit::keepInside(QRect(asked.topLeft(), size), available);
    const double scaleX = double(size.width()) / asked.width();
    const double scaleY = double(size.height()) / asked.height();
    // Along x the anchor is its left edge: a list starts at its combo box's.
    const int x = placeAlong(asked.left(), asked.width(), scaleX, anchor.left(), anchor.left(),
                             available.left(), available.left() + available.width());
    const int y = placeAlong(asked.top(), asked.height(), scaleY, anchor.top(),
                             anchor.top() + anchor.height(), available.top(),
                             available.top() + available.height());
    return ZoomFit::keepInside(QRect(QPoint(x, y), size), available);
}

void ZoomPopup::followPopupSize()
{
    if (!m_popup)
        return;
    if (m_popup->pos() != QPoint()) {
        m_popup->move(0, 0);
        return; // the popup's move comes back here
    }
    const QSize design = m_popup->size();
    const QSize shown(static_cast<int>(std::lround(design.width() * m_scale)),
                      static_cast<int>(std::lround(design.height() * m_scale)));
    setSceneRect(QRectF(QPointF(), QSizeF(design)));
    if (size() == shown)
        return;
    if (isVisible() && screen()) {
        // A menu that grows keeps its top-left corner, and stays inside.
        setGeometry(ZoomFit::keepInside(QRect(pos(), shown), screen()->availableGeometry()));
    } else {
        resize(shown);
    }
}

void ZoomPopup::showEvent(QShowEvent *event)
{
    QGraphicsView::showEvent(event);
    grabInput();
}

void ZoomPopup::grabInput()
{
    // The popup is no window of the desktop: the mouse and the keyboard
    // come to this window instead, and Qt hands them to the popup.
    QWindow *handle = windowHandle();
    if (!handle || !m_popup)
        return;
    handle->setMouseGrabEnabled(true);
    handle->setKeyboardGrabEnabled(true);
}

void ZoomPopup::release()
{
    if (QWindow *handle = windowHandle()) {
        handle->setMouseGrabEnabled(false);
        handle->setKeyboardGrabEnabled(false);
    }
    if (m_popup)
        m_popup->removeEventFilter(this);
    if (m_proxy && m_proxy->widget())
        m_proxy->setWidget(nullptr);
    m_proxy = nullptr;
    m_popup = nullptr;
}

bool ZoomPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_popup) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Move:
            followPopupSize();
            break;
        case QEvent::Hide:
            hide();
            release();
            deleteLater();
            break;
        default:
            break;
        }
    }
    return QGraphicsView::eventFilter(watched, event);
}
