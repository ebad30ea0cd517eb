#include "platform/surfacewidget.h"

#include "platform/pixelzoom.h"

#include <QPainter>
#include <QPaintEvent>

SurfaceWidget::SurfaceWidget(const Surface *surface, QWidget *parent)
    : QWidget(parent), m_surface(surface)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SurfaceWidget::paintEvent(QPaintEvent *event)
{
    if (!m_surface)
        return;
    QPainter p(this);
    // Rectangle by rectangle: the region is often a thin frame around a
    // child, whose bounding rectangle would be most of the surface.
    for (const QRect &r : event->region()) {
        PixelZoom::drawImage(p, r.topLeft(), m_surface->Image(), r);
        m_surface->drawTextsSharp(p, r.topLeft(), r);
    }
}
