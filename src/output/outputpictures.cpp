/*
 * Draws the print dialog's 32 x 32 pictures with antialiased QPainter strokes on transparent
 * pixmaps. printers() and ok() share drawPrinter(), and ok() adds a green tick on top.
 */
#include "output/outputpictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QPixmap blank()
{
    // The transparent fill lets the button's own background show around the drawing.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// The parts are drawn back to front: the body hides the lower part of the incoming sheet, and the
// printed sheet goes over the base.
void drawPrinter(QPainter &p)
{
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.setBrush(Qt::white);
    p.drawRect(9, 3, 14, 12); // the sheet going in
    p.setBrush(QColor(192, 192, 192));
    // Half-pixel coordinates put the 1-pixel outline on pixel centres.
    p.drawRoundedRect(QRectF(3.5, 12.5, 25, 11), 2, 2); // the body
    p.setBrush(QColor(128, 128, 128));
    p.drawRect(3, 22, 26, 4); // the base
    p.setBrush(Qt::white);
    p.drawRect(8, 19, 16, 10); // the printed sheet
    p.setPen(QColor(0, 0, 128));
    p.drawLine(10, 22, 21, 22);
    p.drawLine(10, 25, 18, 25);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 160, 0));
    p.drawEllipse(QRectF(24, 14.5, 3, 3)); // power light
}

} // namespace

namespace OutputPictures {

QPixmap printers()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawPrinter(p);
    return pixmap;
}

QPixmap cancel()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 0, 0), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(8, 8, 24, 24);
    p.drawLine(24, 8, 8, 24);
    return pixmap;
}

QPixmap ok()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawPrinter(p);
    // The tick's end reaches the top-right corner at (29, 2).
    p.setPen(QPen(QColor(0, 150, 0), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(14, 9);
    tick.lineTo(19, 14);
    tick.lineTo(29, 2);
    p.drawPath(tick);
    return pixmap;
}

QPixmap hourglass()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(96, 64, 0), 2));
    p.drawLine(7, 3, 25, 3);
    p.drawLine(7, 29, 25, 29);
    p.setPen(QPen(QColor(0, 0, 128), 1.5));
    p.setBrush(QColor(220, 235, 255));
    QPainterPath glass;
    // The outline narrows to a neck between x 15 and x 17 at y 16.
    glass.moveTo(9, 4);
    glass.lineTo(23, 4);
    glass.lineTo(17, 16);
    glass.lineTo(23, 28);
    glass.lineTo(9, 28);
    glass.lineTo(15, 16);
    glass.closeSubpath();
    p.drawPath(glass);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 180, 60));
    QPainterPath sand;
    // Two triangles show the sand: one in the top bulb and one heaped in the bottom bulb.
    sand.moveTo(12, 8);
    sand.lineTo(20, 8);
    sand.lineTo(16, 15);
    sand.closeSubpath();
    sand.moveTo(16, 21);
    sand.lineTo(21, 27);
    sand.lineTo(11, 27);
    sand.closeSubpath();
    p.drawPath(sand);
    return pixmap;
}

} // namespace OutputPictures
