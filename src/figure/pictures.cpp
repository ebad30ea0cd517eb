#include "figure/pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

QImage transparentImage(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void drawValveBody(QPainter &p)
{
    // Pipe stub and valve body.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(0, 13, 32, 6);
    QRadialGradient body(14, 14, 10);
    body.setColorAt(0, QColor(230, 200, 90));
    body.setColorAt(1, QColor(150, 110, 20));
    p.setBrush(body);
    p.setPen(QPen(QColor(90, 60, 0), 1));
    p.drawEllipse(QRectF(8.5, 8.5, 15, 15));
}

} // namespace

namespace Pictures {

QImage valveOpen()
{
    QImage img = transparentImage(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    drawValveBody(p);
    // Handle along the pipe: the way is open.
    p.setPen(QPen(QColor(0, 140, 0), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 16), QPointF(26, 16));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 100, 0));
    p.drawEllipse(QPointF(16, 16), 2.5, 2.5);
    return img;
}

QImage valveClosed()
{
    QImage img = transparentImage(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    drawValveBody(p);
    // Handle across the pipe: the way is closed.
    p.setPen(QPen(QColor(200, 0, 0), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 4), QPointF(16, 28));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 0, 0));
    p.drawEllipse(QPointF(16, 16), 2.5, 2.5);
    return img;
}

QImage piston()
{
    QImage img = transparentImage(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Rod from the piston face, and a knurled grip.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRectF(0.5, 13.5, 14, 5));
    QLinearGradient grip(14, 0, 31, 0);
    grip.setColorAt(0, QColor(90, 90, 90));
    grip.setColorAt(0.5, QColor(220, 220, 220));
    grip.setColorAt(1, QColor(90, 90, 90));
    p.setBrush(grip);
    p.drawRoundedRect(QRectF(14.5, 2.5, 16, 27), 4, 4);
    p.setPen(QPen(QColor(70, 70, 70), 1));
    for (int y = 7; y <= 25; y += 3)
        p.drawLine(QPointF(17, y), QPointF(28, y));
    return img;
}

QImage bottle(bool green)
{
    QImage img(126, 51, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor base = green ? QColor(40, 150, 70) : QColor(110, 130, 160);
    QLinearGradient shade(0, 2, 0, 49);
    shade.setColorAt(0, base.lighter(160));
    shade.setColorAt(0.35, base.lighter(115));
    shade.setColorAt(1, base.darker(170));
    // Body lying horizontally, its neck to the left towards the valve.
    QPainterPath body;
    body.addRoundedRect(QRectF(28, 2, 96, 47), 20, 20);
    p.setPen(QPen(base.darker(250), 1));
    p.setBrush(shade);
    p.drawPath(body);
    // Shoulder and neck.
    p.drawRect(QRectF(14, 17, 15, 17));
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(QRectF(4, 20, 11, 11));
    // Label band.
    p.setBrush(QColor(245, 245, 235));
    p.setPen(QPen(base.darker(200), 1));
    p.drawRect(QRectF(62, 12, 34, 27));
    p.end();
    return img;
}

} // namespace Pictures
