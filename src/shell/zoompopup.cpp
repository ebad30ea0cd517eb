#include "shell/zoompopup.h"

#include "shell/zoomfit.h"
#include "shell/zoomproxy.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cmath>

namespace {

// What the popup hangs from on the screen, and along which sides: its
// combo box (above or below it), the menu it opens from (a submenu: right
// or left of it), the pointer when it opened at one of its corners (any
// side); none otherwise.
ZoomPopup::Anchor anchorOf(const QWidget *popup)
{
    const QRect asked = popup->geometry();
    if (auto *combo = qobject_cast<const QComboBox *>(popup->parentWidget())) {
        const QPoint topLeft = combo->mapToGlobal(QPoint(0, 0));
        const QPoint end = combo->mapToGlobal(QPoint(combo->width(), combo->height()));
        return {QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())),
                Qt::Vertical};
    }
    if (auto *submenu = qobject_cast<const QMenu *>(popup)) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (const QWidget *window : windows) {
            auto *shown = qobject_cast<const ZoomPopup *>(window);
            auto *menu = shown ? qobject_cast<const QMenu *>(shown->hosted()) : nullptr;
            if (menu && menu != submenu && menu->isVisible() &&
                menu->actions().contains(submenu->menuAction()))
                return {shown->geometry(), Qt::Horizontal};
        }
    }
    const QPoint pointer = QCursor::pos();
    for (const QPoint corner : {asked.topLeft(), asked.bottomLeft() + QPoint(0, 1),
                                asked.topRight() + QPoint(1, 0),
                                asked.bottomRight() + QPoint(1, 1)})
        if ((corner - pointer).manhattanLength() <= 4)
            return {QRect(corner, QSize()), Qt::Horizontal | Qt::Vertical};
    return {};
}

// One side of the popup along one axis: its start on the screen. At its own
// size it asked to start at `asked`, `length` long; shown `scale` times
// larger. When it hangs from an anchor from `low` to `high` (one past the
// last) along this axis, it starts right after the anchor when it asked to
// be after it, ends right before it when it asked to be before it (above
// the pointer, left of its menu), and else keeps its distance from the
// anchor's start, scaled (its current item over its combo box); where it
// does not fit in `first`...`end` (one past the last) it goes to the
// anchor's other side when it fits there. Otherwise it starts where it
// asked (and is moved in afterwards).
int placeAlong(int asked, int length, double scale, bool hangs, int low, int high, int first,
               int end)
{
    if (!hangs)
        return asked;
    const int shown = static_cast<int>(std::lround(length * scale));
    // After or before: past the anchor's middle (a submenu overlaps its
    // menu by a pixel or two).
    const int middle = low + (high - low) / 2;
    const bool after = asked >= middle;
    int start = low + static_cast<int>(std::lround((asked - low) * scale));
    if (after)
        start = high;
    else if (asked + length <= middle)
        start = low - shown;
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
    const Anchor anchor = anchorOf(popup);

    // The popup sits at the scene's origin, so that Qt maps it (and its
    // submenus) to the screen through this view.
    popup->move(0, 0);
    m_proxy = ZoomProxy::showIn(this, popup, scale);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);

    popup->installEventFilter(this);
    connect(popup, &QObject::destroyed, this, [this]() {
        hide();
        deleteLater();
    });
    followPopupSize();

    QScreen *screen = QGuiApplication::screenAt(anchor.sides ? anchor.rect.topLeft()
                                                              : asked.topLeft());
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
    return ZoomProxy::viewShowing<ZoomPopup>(popup);
}

QRect ZoomPopup::placeOnScreen(QSize size, const QRect &asked, const Anchor &anchor,
                               const QRect &available)
{
    if (asked.isEmpty())
        return ZoomFit::keepInside(QRect(asked.topLeft(), size), available);
    const double scaleX = double(size.width()) / asked.width();
    const double scaleY = double(size.height()) / asked.height();
    const QRect &from = anchor.rect;
    const int x = placeAlong(asked.left(), asked.width(), scaleX,
                             anchor.sides.testFlag(Qt::Horizontal), from.left(),
                             from.left() + from.width(), available.left(),
                             available.left() + available.width());
    const int y = placeAlong(asked.top(), asked.height(), scaleY,
                             anchor.sides.testFlag(Qt::Vertical), from.top(),
                             from.top() + from.height(), available.top(),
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

void ZoomPopup::showOnScreen()
{
    show();
    // The popup is no window of the desktop: the mouse and the keyboard
    // come to this window instead (once it is on the screen), and Qt hands
    // them to the popup.
    QWindow *handle = windowHandle();
    if (!handle || !m_popup)
        return;
    handle->setKeyboardGrabEnabled(true);
    handle->setMouseGrabEnabled(true);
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
            // A submenu closed: the keyboard and the mouse go back to the
            // menu it opened from.
            QTimer::singleShot(0, qApp, []() {
                if (ZoomPopup *below = hostOf(QApplication::activePopupWidget()))
                    below->showOnScreen();
            });
            break;
        default:
            break;
        }
    }
    return QGraphicsView::eventFilter(watched, event);
}
