#include "shell/zoomproxy.h"

#include <QGraphicsSceneMouseEvent>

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
