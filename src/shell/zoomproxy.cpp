#include "shell/zoomproxy.h"

#include <QGraphicsSceneMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <array>

void ZoomProxy::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsProxyWidget::mousePressEvent(event);
    // Stay the scene's mouse grabber: the moves and the release then reach
    // the pressed widget, as they do on the desktop.
    event->accept();
}

void ZoomProxy::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsProxyWidget::mouseDoubleClickEvent(event);
    event->accept();
}

ZoomProxy *ZoomProxy::showIn(QGraphicsView *view, QWidget *widget, double scale)
{
    auto *scene = new QGraphicsScene(view);
    scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    auto *proxy = new ZoomProxy(nullptr, Qt::Widget);
    proxy->setWidget(widget);
    scene->addItem(proxy);
    view->setScene(scene);

    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setRenderHints(QPainter::RenderHints());
    // Shrunk pictures keep their thin lines when smoothed; enlarged ones
    // stay sharp, pixel by pixel.
    view->setRenderHint(QPainter::SmoothPixmapTransform, scale < 1.0);
    view->setOptimizationFlag(QGraphicsView::DontAdjustForAntialiasing, true);
    view->setTransformationAnchor(QGraphicsView::NoAnchor);
    view->setResizeAnchor(QGraphicsView::NoAnchor);
    view->setTransform(QTransform::fromScale(scale, scale));
    return proxy;
}

namespace {

const std::array<QPoint, 8> kNeighbours{QPoint(-1, -1), QPoint(0, -1), QPoint(1, -1),
                                        QPoint(-1, 0),  QPoint(1, 0),  QPoint(-1, 1),
                                        QPoint(0, 1),   QPoint(1, 1)};

} // namespace

QRegion ZoomProxy::changedPart(const QRegion &exposed, const QRect &area)
{
    if (exposed.isEmpty())
        return exposed;
    if (exposed.rectCount() == 1) {
        // The usual case, one changed rectangle: its sides moved in, except
        // along the viewport's edges.
        const QRect r = exposed.boundingRect();
        const QRect in(QPoint(r.left() > area.left() ? r.left() + 1 : r.left(),
                              r.top() > area.top() ? r.top() + 1 : r.top()),
                       QPoint(r.right() < area.right() ? r.right() - 1 : r.right(),
                              r.bottom() < area.bottom() ? r.bottom() - 1 : r.bottom()));
        return in.isValid() ? QRegion(in) : exposed;
    }
    // Beyond the viewport counts as exposed: a rectangle the view cut at the
    // viewport's edge keeps its pixels along that edge.
    const QRegion beyond = QRegion(area.adjusted(-2, -2, 2, 2)) - area;
    const QRegion full = exposed | beyond;
    QRegion shrunk = full;
    for (const QPoint &step : kNeighbours)
        shrunk &= full.translated(step);
    shrunk &= exposed;
    QRegion grown = shrunk;
    for (const QPoint &step : kNeighbours)
        grown |= shrunk.translated(step);
    // What growing the shrunk region does not give back is no grown
    // rectangle's margin: a line or a corner exposed for its own sake.
    return shrunk | (exposed - grown);
}

QWidget *ZoomProxy::owner(QWidget *page, QRect &area)
{
    // Down through the topmost widget under the area while it holds the
    // whole area: nothing drawn after that widget reaches the area.
    QWidget *current = page;
    for (;;) {
        QWidget *top = nullptr;
        const QObjectList &children = current->children();
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            auto *child = qobject_cast<QWidget *>(*it);
            if (child && !child->isWindow() && !child->isHidden() &&
                child->geometry().intersects(area)) {
                top = child;
                break;
            }
        }
        if (!top || !top->geometry().contains(area) || !top->mask().isEmpty())
            break;
        current = top;
        area.translate(-top->pos());
    }
    // Up to a widget that paints all of its area: what lies under it then
    // never shows.
    while (current != page && !current->testAttribute(Qt::WA_OpaquePaintEvent)) {
        area.translate(current->pos());
        current = current->parentWidget();
    }
    return current;
}

void ZoomProxy::watch(QWidget *viewport)
{
    if (m_viewport == viewport)
        return;
    if (m_viewport)
        m_viewport->removeEventFilter(this);
    m_viewport = viewport;
    m_exposedKnown = false;
    if (viewport)
        viewport->installEventFilter(this);
}

bool ZoomProxy::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_viewport && m_viewport) {
        if (event->type() == QEvent::Paint) {
            m_exposed = static_cast<QPaintEvent *>(event)->region();
            m_exposedKnown = true;
        }
        return false;
    }
    return QGraphicsProxyWidget::eventFilter(watched, event);
}

void ZoomProxy::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    QWidget *shown = this->widget();
    if (!shown || !shown->isVisible())
        return;
    const QRect exposedRect = (option->exposedRect & rect()).toAlignedRect();
    if (exposedRect.isEmpty())
        return;
    QRegion toDraw(exposedRect);
    // The painter maps this item to the viewport being painted; the region
    // of that viewport's paint event tells what changed. Painting from
    // anywhere else (the first paint, a print of the scene) draws the whole
    // exposed rectangle.
    const bool known = widget && widget == m_viewport && m_exposedKnown &&
                       painter->device() == widget;
    watch(widget);
    bool invertible = false;
    const QTransform toItem = painter->worldTransform().inverted(&invertible);
    if (known && invertible && toItem.type() <= QTransform::TxScale) {
        QRegion changed;
        for (const QRect &r : changedPart(m_exposed, widget->rect()))
            changed += toItem.mapRect(QRectF(r)).toAlignedRect();
        toDraw &= changed;
    }
    m_exposedKnown = false;
    if (toDraw.isEmpty())
        return;
    // An animation changes one widget (the gas in its enclosure): that
    // widget alone is drawn, instead of the window walked from its top.
    QRect area = toDraw.boundingRect();
    QWidget *drawn = owner(shown, area);
    if (drawn == shown) {
        shown->render(painter, toDraw.boundingRect().topLeft(), toDraw);
        return;
    }
    const QPoint offset = drawn->mapTo(shown, QPoint(0, 0));
    drawn->render(painter, area.topLeft() + offset, toDraw.translated(-offset),
                  QWidget::DrawChildren);
}
