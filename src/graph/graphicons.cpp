/*
 * Paints the four 32 × 32 title-band icons with vector shapes on a transparent image and turns
 * each into a pixmap. All four public functions follow the same order: blank image, antialiased
 * painter, shapes painted back to front, end(), then QPixmap::fromImage. sheet() draws a page with
 * a folded top right corner and ruled lines, and is shared by the printer and copy icons.
 */
#include "graph/graphicons.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int side = 32; // pixels

QImage blank()
{
    // A new QImage holds uninitialised pixels, so the transparent fill is what keeps the area
    // outside the shapes clear.
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The outline cuts a 6-pixel fold off the top right corner, and the two lines after it draw the
// crease.
void sheet(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    QPainterPath path;
    const qreal fold = 6;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
    p.setPen(QPen(QColor(120, 120, 160), 1));
    // Rules every 4 pixels from 9 below the top while above bottom − 3: the copy sheet (top 2,5,
    // bottom 22,5) gets lines at 11,5 and 15,5, while the printer's sheet (bottom 14,5) gets none.
    for (qreal y = r.top() + 9; y < r.bottom() - 3; y += 4)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

} // namespace

namespace GraphIcons {

QPixmap printer()
{
    QImage image = blank();
    QPainter p(&image);
    // Half-pixel coordinates centre the 1-pixel pens on pixels, so antialiased edges stay sharp.
    p.setRenderHint(QPainter::Antialiasing);
    // Paper going in at the back.
    sheet(p, QRectF(9.5, 2.5, 14, 12));
    // Body.
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(200, 200, 205));
    // Painted after the paper, so the body's top at 12,5 hides the paper's lower edge and the
    // paper seems to go in behind it.
    p.drawRoundedRect(QRectF(2.5, 12.5, 27, 12), 2, 2);
    p.setBrush(QColor(150, 150, 160));
    p.drawRect(QRectF(2.5, 20.5, 27, 4));
    // Power light.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 200, 40));
    p.drawEllipse(QPointF(25.5, 16), 1.5, 1.5);
    // Printed sheet coming out at the front.
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    // Painted last, over the body's lower strip (20,5 to 24,5), so the printed sheet comes out in
    // front.
    p.drawRect(QRectF(7.5, 22.5, 17, 7));
    p.setPen(QPen(QColor(255, 0, 0), 1));
    p.drawLine(QPointF(10, 28), QPointF(14, 25));
    p.drawLine(QPointF(14, 25), QPointF(18, 26.5));
    p.drawLine(QPointF(18, 26.5), QPointF(22, 24));
    // The painter is closed before the image is copied into the pixmap.
    p.end();
    return QPixmap::fromImage(image);
}

QPixmap copy()
{
    QImage image = blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    sheet(p, QRectF(3.5, 2.5, 16, 20));
    // The second sheet, 9 right and 7 down, is painted over the first.
    sheet(p, QRectF(12.5, 9.5, 16, 20));
    p.end();
    return QPixmap::fromImage(image);
}

QPixmap save()
{
    QImage image = blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A disk: its body, the label and the shutter.
    p.setPen(QPen(QColor(20, 40, 90), 1));
    p.setBrush(QColor(50, 90, 170));
    QPainterPath body;
    body.moveTo(4.5, 4.5);
    body.lineTo(24.5, 4.5);
    body.lineTo(27.5, 7.5);
    body.lineTo(27.5, 27.5);
    body.lineTo(4.5, 27.5);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8.5, 15.5, 15, 12));
    p.setPen(QPen(QColor(120, 120, 160), 1));
    // Label lines at y = 19,5, 22,5 and 25,5.
    for (qreal y = 19.5; y < 26; y += 3)
        p.drawLine(QPointF(10.5, y), QPointF(21.5, y));
    p.setPen(QPen(QColor(20, 40, 90), 1));
    p.setBrush(QColor(200, 200, 210));
    p.drawRect(QRectF(10.5, 4.5, 11, 7));
    p.setBrush(QColor(50, 90, 170));
    p.drawRect(QRectF(17.5, 5.5, 2, 5));
    p.end();
    return QPixmap::fromImage(image);
}

QPixmap close()
{
    QImage image = blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 0, 0), 1));
    p.setBrush(QColor(210, 40, 40));
    // The circle's centre is (16, 16), the same as the cross's.
    p.drawEllipse(QRectF(3.5, 3.5, 25, 25));
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
    p.end();
    return QPixmap::fromImage(image);
}

} // namespace GraphIcons
