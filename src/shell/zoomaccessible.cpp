#include "shell/zoomaccessible.h"

#include "shell/zoomhost.h"
#include "shell/zoompopup.h"
#include "shell/zoomview.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QWidget>

namespace {

// The zooming view showing `page`, or null when the page is its own window.
ZoomView *viewShowing(const QWidget *page)
{
    const QGraphicsProxyWidget *proxy = page ? page->graphicsProxyWidget() : nullptr;
    if (!proxy || !proxy->scene())
        return nullptr;
    for (QGraphicsView *view : proxy->scene()->views())
        if (auto *zoom = qobject_cast<ZoomView *>(view))
            return zoom;
    return nullptr;
}

// The zooming window: its one child is the page it shows.
class ViewAccessible : public QAccessibleWidget
{
public:
    explicit ViewAccessible(ZoomView *view) : QAccessibleWidget(view, QAccessible::Window) {}

    ZoomView *view() const { return static_cast<ZoomView *>(object()); }

    QWidget *shownPage() const
    {
        QWidget *page = view()->page();
        return page && !view()->showsPageDirectly() && viewShowing(page) == view() ? page
                                                                                   : nullptr;
    }

    int childCount() const override { return shownPage() ? 1 : 0; }

    QAccessibleInterface *child(int index) const override
    {
        return index == 0 && shownPage() ? QAccessible::queryAccessibleInterface(shownPage())
                                         : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && shownPage() && child->object() == shownPage() ? 0 : -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAccessibleInterface *page = child(0);
        return page && page->rect().contains(x, y) ? page : nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        if (QWidget *page = shownPage())
            if (QWidget *focus = page->focusWidget())
                return QAccessible::queryAccessibleInterface(focus);
        return QAccessibleWidget::focusChild();
    }
};

// A window (or a menu, a list) shown at the zoom through a host: the
// host's one child is that window, which stays the window a screen reader
// knows (its own role, name and controls, as at 100 %).
template <class Host>
class HostAccessible : public QAccessibleWidget
{
public:
    explicit HostAccessible(Host *host) : QAccessibleWidget(host, QAccessible::Window) {}

    QWidget *hosted() const { return static_cast<Host *>(object())->hosted(); }

    int childCount() const override { return hosted() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 && hosted() ? QAccessible::queryAccessibleInterface(hosted()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && hosted() && child->object() == hosted() ? 0 : -1;
    }
    QAccessibleInterface *focusChild() const override
    {
        if (QWidget *window = hosted())
            if (QWidget *focus = window->focusWidget())
                return QAccessible::queryAccessibleInterface(focus);
        return QAccessibleWidget::focusChild();
    }
};

// The page: a window of its own at 100 %, a pane of the zooming window
// while shown through it.
class PageAccessible : public QAccessibleWidget
{
public:
    explicit PageAccessible(QWidget *page) : QAccessibleWidget(page, QAccessible::Window) {}

    QAccessible::Role role() const override
    {
        return viewShowing(widget()) ? QAccessible::Pane : QAccessible::Window;
    }

    QAccessibleInterface *parent() const override
    {
        if (ZoomView *view = viewShowing(widget()))
            return QAccessible::queryAccessibleInterface(view);
        return QAccessibleWidget::parent();
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (ZoomView *view = viewShowing(widget())) {
            // Shown, and as active as the window around it.
            s.invisible = !view->isVisible();
            s.offscreen = !view->isVisible();
            s.active = view->isActiveWindow();
        }
        return s;
    }
};

// The application: its windows are those the user can see as windows.
class ApplicationAccessible : public QAccessibleApplication
{
public:
    QList<QAccessibleInterface *> windows() const
    {
        QList<QAccessibleInterface *> kept;
        const int count = QAccessibleApplication::childCount();
        for (int i = 0; i < count; ++i) {
            QAccessibleInterface *window = QAccessibleApplication::child(i);
            if (!window)
                continue;
            auto *widget = qobject_cast<QWidget *>(window->object());
            if (widget && viewShowing(widget))
                continue; // inside the zooming window
            if (auto *view = qobject_cast<ZoomView *>(widget); view && !view->isVisible())
                continue; // the page is the window meanwhile
            if (qobject_cast<ZoomHost *>(widget) || qobject_cast<ZoomPopup *>(widget))
                continue; // the window it shows is listed itself
            kept << window;
        }
        return kept;
    }

    int childCount() const override { return int(windows().size()); }
    QAccessibleInterface *child(int index) const override { return windows().value(index); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return int(windows().indexOf(const_cast<QAccessibleInterface *>(child)));
    }
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (className == QLatin1String("QApplication") && object == qApp)
        return new ApplicationAccessible;
    if (className == QLatin1String("ZoomView"))
        if (auto *view = qobject_cast<ZoomView *>(object))
            return new ViewAccessible(view);
    if (className == QLatin1String("ZoomHost"))
        if (auto *host = qobject_cast<ZoomHost *>(object))
            return new HostAccessible<ZoomHost>(host);
    if (className == QLatin1String("ZoomPopup"))
        if (auto *shown = qobject_cast<ZoomPopup *>(object))
            return new HostAccessible<ZoomPopup>(shown);
    if (className == QLatin1String("feuilleP"))
        if (auto *page = qobject_cast<QWidget *>(object))
            return new PageAccessible(page);
    return nullptr;
}

} // namespace

void ZoomAccessible::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(factory);
}
