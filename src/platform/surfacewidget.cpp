#include "platform/surfacewidget.h"

#include <QPainter>
#include <QPaintEvent>

SurfaceWidget::SurfaceWidget(Surface *surface, QWidget *parent)
    : QWidget(parent), m_surface(surface)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SurfaceWidget::paintEvent(QPaintEvent *event)
{
    if (!m_surface)
        return;
    QPainter p(this);
    p.drawImage(event->rect().topLeft(), m_surface->Image(), event->rect());
}
