/*
 * Paints the widget as a grey rounded rectangle with 3-pixel corners and a 1-pixel black border.
 */
#include "simulation/roundedshape.h"

#include <QPainter>

void RoundedShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(128, 128, 128));
    p.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), 3, 3);
}
