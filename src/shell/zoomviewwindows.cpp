// The windows opened from the page: kept above the main window, and shown
// at the zoom through a host of their own where the zoom is not 100 %.
#include "shell/zoomview.h"

#include "help/helplauncher.h"
#include "shell/zoomfit.h"
#include "shell/zoomhost.h"
#include "shell/zoompopup.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <cmath>

void ZoomView::keepOnTop(QWidget *window)
{
    QWindow *handle = window->windowHandle();
    if (!handle || !windowHandle() || handle == windowHandle())
        return;
    if (m_direct)
        return; // the page is the window: its windows already belong to it
    if (handle->transientParent() != windowHandle())
        handle->setTransientParent(windowHandle());
}

double ZoomView::windowScale() const
{
    return m_fullScreen ? m_scale : m_percent / 100.0;
}

QWidget *ZoomView::ownerOnScreen(QWidget *window)
{
    // The window that `window` belongs to, as the user sees it: this view
    // for the page, a host for a window shown through one.
    QWidget *parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!parent)
        return nullptr;
    if (parent == m_page)
        return shownWindow();
    if (ZoomHost *host = ZoomHost::hostOf(parent))
        return host;
    return parent;
}

bool ZoomView::hostAtZoom(QWidget *window)
{
    // Dialogs and windows of our own, shown through a host of their own
    // (the progress box too: it repaints itself while a long computation
    // holds the event loop, and its host paints at once with it). Left as
    // plain windows at 100 %: the standard dialogs that the desktop may
    // replace by its own (files, printer, page, colour, font).
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Dialog && type != Qt::Window && type != Qt::Tool)
        return false;
    if (!qobject_cast<QDialog *>(window) || window->graphicsProxyWidget() ||
        window->testAttribute(Qt::WA_DontShowOnScreen))
        return false;
    for (const char *standard : {"QFileDialog", "QAbstractPrintDialog", "QPageSetupDialog",
                                 "QPrintPreviewDialog", "QColorDialog", "QFontDialog"})
        if (window->inherits(standard))
            return false;
    QWidget *owner = ownerOnScreen(window);
    if (!owner)
        return false;
    QScreen *screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    const QMargins frame = expectedFrame();
    // A dialog that places itself down and right of its window's corner
    // (the open and save dialogs: 20 pixels) keeps that place, at the zoom;
    // the others are centred on their window.
    const QWidget *parentWindow = window->parentWidget()->window();
    const QPoint offset = window->pos() - parentWindow->frameGeometry().topLeft();
    const bool besideCorner = window->testAttribute(Qt::WA_Moved) && offset.x() > 0 &&
                              offset.y() > 0 && offset.x() < parentWindow->width() &&
                              offset.y() < parentWindow->height();
    const ZoomFit::Placement place =
        besideCorner
            ? ZoomFit::placeOwnedWindowAt(
                  window->size(), windowScale(),
                  owner->frameGeometry().topLeft() + (QPointF(offset) * windowScale()).toPoint(),
                  frame, screen->availableGeometry())
            : ZoomFit::placeOwnedWindow(window->size(), windowScale(),
                                        ZoomFit::centreOf(owner->geometry()), frame,
                                        screen->availableGeometry());
    if (place.scale == 1.0)
        return false; // at its own size: a plain window, as at 100 %
    auto *host = new ZoomHost(window, place.scale, owner);
    m_hosts.removeAll(nullptr);
    m_hosts << host;
    host->showAt(place.client, frame);
    return true;
}

double ZoomView::popupScale(const QWidget *popup) const
{
    // The zoom of the window the popup belongs to: a window shown through a
    // host, the page shown through this view, a menu shown at the zoom (a
    // submenu); a plain window shows its popups at their own size.
    for (const QWidget *w = popup->parentWidget(); w; w = w->parentWidget()) {
        if (const ZoomPopup *shown = ZoomPopup::hostOf(w))
            return shown->scale();
        if (const ZoomHost *host = ZoomHost::hostOf(w))
            return host->scale();
        if (w == m_page || w == this) // the page's menus, "Affichage"
            return m_direct ? 1.0 : m_scale;
        if (w->isWindow())
            return 1.0;
    }
    // A menu of no window: as the menu it opens from.
    if (const QWidget *active = QApplication::activePopupWidget(); active && active != popup)
        if (const ZoomPopup *shown = ZoomPopup::hostOf(active))
            return shown->scale();
    return 1.0;
}

void ZoomView::hostPopup(QWidget *popup)
{
    if (popup->graphicsProxyWidget() || popup->testAttribute(Qt::WA_DontShowOnScreen))
        return;
    const double scale = popupScale(popup);
    if (scale == 1.0)
        return;
    auto *shown = new ZoomPopup(popup, scale);
    m_popups.removeAll(nullptr);
    m_popups << shown;
    shown->showOnScreen();
}

bool ZoomView::keyEndedPopup(QEvent *event)
{
    // A popup shown at the zoom is no window of the desktop: the keys come
    // to the window under it, and Qt hands them to the popup. A list closes
    // on the key's first word (Escape, Enter); the key itself must then go
    // no further, or it would reach that window too (Escape would close the
    // dialog, Enter press its default button), where a popup of the desktop
    // keeps it.
    if (event->type() == QEvent::ShortcutOverride) {
        QWidget *popup = QApplication::activePopupWidget();
        if (!m_popupKey && popup && ZoomPopup::hostOf(popup)) {
            m_popupKey = static_cast<QKeyEvent *>(event)->key();
            m_keyPopup = popup;
        }
        return false;
    }
    if (event->type() == QEvent::KeyRelease)
        m_popupKey = 0; // a shortcut took the key: no press came
    if (event->type() != QEvent::KeyPress || !m_popupKey)
        return false;
    const bool ended = static_cast<QKeyEvent *>(event)->key() == m_popupKey &&
                       (!m_keyPopup || !m_keyPopup->isVisible());
    m_popupKey = 0;
    m_keyPopup = nullptr;
    return ended;
}

bool ZoomView::pageUpdatedNow(QObject *watched, QEvent *event)
{
    // The page brings its picture up to date (at once when it repaints
    // itself just before work that holds the event loop, such as a column
    // calculation): what changed goes to the proxy, and this view paints it
    // on the screen now rather than from the event loop, as a host does for
    // its window. The work the event loop would do next, done sooner.
    if (event->type() != QEvent::UpdateRequest || watched != m_page || m_direct ||
        m_pageUpdating)
        return false;
    m_pageUpdating = true;
    QCoreApplication::sendEvent(m_page, event);
    m_pageUpdating = false;
    if (QGraphicsView::isVisible() && !viewport()->paintingActive()) {
        QCoreApplication::sendPostedEvents(scene(), QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
    }
    return true;
}

void ZoomView::zoomPlainWindow(QWidget *window)
{
    // A window of the page that is no dialog (the help window, which moves
    // from one owner to another while open) is no picture of a host: it
    // shows its texts at the zoom and takes the zoomed size, inside the
    // screen. Its own size and font stay what they were at 100 %.
    static const char *designFont = "zoomDesignFont";
    static const char *ownFont = "zoomOwnFont";
    static const char *shownScale = "zoomScale";
    if (!window->property(shownScale).isValid()) {
        window->setProperty(ownFont, window->testAttribute(Qt::WA_SetFont));
        window->setProperty(designFont, window->font());
        window->setProperty(shownScale, 1.0);
        m_plainWindows.removeAll(nullptr);
        m_plainWindows << window;
    }
    const double before = window->property(shownScale).toDouble();
    const double scale = windowScale();
    if (scale == before)
        return;
    window->setProperty(shownScale, scale);
    const QRect was = window->geometry();
    const QRect outer = window->frameGeometry();
    if (scale == 1.0 && !window->property(ownFont).toBool()) {
        window->setFont(QFont());
        window->setAttribute(Qt::WA_SetFont, false);
    } else {
        QFont font = window->property(designFont).value<QFont>();
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * scale);
        else
            font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * scale)));
        window->setFont(font);
    }
    if (window->layout())
        window->layout()->activate(); // its smallest size with the new texts
    // The size the user gave it, at the new zoom, no larger than the screen;
    // beside the main window it stays beside it, growing away from it.
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QMargins frame = expectedFrame();
    QSize size(static_cast<int>(std::lround(was.width() * scale / before)),
               static_cast<int>(std::lround(was.height() * scale / before)));
    if (!screen) {
        window->resize(size);
        return;
    }
    const QRect available = screen->availableGeometry();
    const QRect main = shownWindow()->frameGeometry();
    const bool right = outer.left() > main.right();
    const bool left = outer.right() < main.left();
    const int room = right  ? available.right() - outer.left() + 1
                     : left ? outer.right() - available.left() + 1
                            : available.width();
    size = size.boundedTo(QSize(room - frame.left() - frame.right(),
                                available.height() - frame.top() - frame.bottom()))
               .expandedTo(window->minimumSize());
    QRect client(was.topLeft(), size);
    if (left)
        client.moveRight(was.right());
    window->setGeometry(
        ZoomFit::keepInside(client.marginsAdded(frame), available).marginsRemoved(frame));
}

bool ZoomView::takesPagePlace(const QWidget *window) const
{
    // Windows that take the main window's place (the graph, the exercise
    // browser): its position and size.
    const bool pagePlace = window->pos() == m_page->pos() ||
                           window->geometry().topLeft() == m_page->pos();
    return pagePlace && window->size() == m_page->size();
}

void ZoomView::zoomPlainWindows()
{
    m_plainWindows.removeAll(nullptr);
    for (const QPointer<QWidget> &window : std::as_const(m_plainWindows))
        if (window->isVisible())
            zoomPlainWindow(window);
}

bool ZoomView::eventFilter(QObject *watched, QEvent *event)
{
    if (keyEndedPopup(event) || pageUpdatedNow(watched, event))
        return true;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1 &&
        static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        // F1 in a window shown at the zoom: the guide's page of the control
        // that has the focus in that window, not of the host around it.
        if (auto *host = qobject_cast<ZoomHost *>(watched); host && host->hosted()) {
            QWidget *focus = host->hosted()->focusWidget();
            HelpLauncher::instance().showContextHelp(focus ? focus : host->hosted());
            return true;
        }
    }
    if (m_direct && m_page) {
        // The page is the window: its Ctrl + wheel zooms, and its frame
        // and state are looked after as this view's would be.
        if (event->type() == QEvent::Wheel && watched->isWidgetType() &&
            isDescendantOf(static_cast<QWidget *>(watched), m_page)) {
            auto *wheel = static_cast<QWheelEvent *>(event);
            if (wheel->modifiers() & Qt::ControlModifier) {
                wheelEvent(wheel);
                return true;
            }
        }
        if (watched == m_page) {
            if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
                if (event->type() == QEvent::Move)
                    noteUserPlace();
                checkFrame();
            } else if (event->type() == QEvent::WindowStateChange && !m_fitting) {
                QTimer::singleShot(0, this, &ZoomView::refit);
            }
        }
    }
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        const Qt::WindowType type = window->windowType();
        // A menu or a list of a window at the zoom opens at the zoom.
        if (type == Qt::Popup && window->isWindow())
            hostPopup(window);
        if (type == Qt::Window && window->isWindow() && window != m_page &&
            !qobject_cast<QDialog *>(window) && m_page && isDescendantOf(window, m_page) &&
            !takesPagePlace(window))
            zoomPlainWindow(window);
        // A window opened from the page (a dialog, the calculator, the
        // graph) belongs to this window: the desktop keeps it above.
        if (!m_direct && window->isWindow() && window != this && window != m_page &&
            type != Qt::Popup && type != Qt::ToolTip && m_page &&
            isDescendantOf(window, m_page) && !hostAtZoom(window)) {
            // Windows that take the main window's place (the graph, the
            // exercise browser) cover this window, where the user sees it.
            if (takesPagePlace(window))
                window->move(pos());
            keepOnTop(window);
            QPointer<QWidget> later(window);
            QTimer::singleShot(0, this, [this, later]() {
                if (later)
                    keepOnTop(later);
            });
        }
    }
    return QGraphicsView::eventFilter(watched, event);
}
