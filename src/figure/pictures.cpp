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

// The pipe through the valve, on the rows of the pipes drawn on the window
// behind it (12 ... 17 of the picture), and the brass body of the valve.
void drawValveBody(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRect(0, 12, 32, 6);
    p.setBrush(QColor(128, 128, 128));
    p.drawRect(0, 13, 32, 1);
    QRadialGradient body(QPointF(13.5, 12), 9);
    body.setColorAt(0, QColor(250, 225, 130));
    body.setColorAt(1, QColor(160, 115, 25));
    p.setBrush(body);
    p.setPen(QPen(QColor(95, 65, 5), 1));
    p.drawEllipse(QPointF(16, 15), 7.5, 7.5);
}

// The handle: a lever with its hub at the centre of the body.
void drawLever(QPainter &p, QLineF lever, QColor colour)
{
    p.setPen(QPen(colour.darker(160), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(lever);
    p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(lever);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(200, 200, 200));
    p.drawEllipse(QPointF(16, 15), 2.5, 2.5);
}

} // namespace

namespace Pictures {

QImage valveOpen()
{
    QImage img = transparentImage(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    drawValveBody(p);
    // Lever along the pipe: the way is open.
    drawLever(p, QLineF(5, 15, 27, 15), QColor(30, 170, 40));
    return img;
}

QImage valveClosed()
{
    QImage img = transparentImage(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    drawValveBody(p);
    // Lever across the pipe: the way is closed.
    drawLever(p, QLineF(16, 4, 16, 26), QColor(215, 30, 30));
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
    // Neck and its tap towards the valve on the left, then the body lying
    // horizontally with a rounded bottom on the right.
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(70, 70, 70));
    p.drawRect(QRectF(0, 19, 9, 13));
    p.setPen(QPen(base.darker(250), 1));
    p.setBrush(shade);
    p.drawRect(QRectF(9, 16, 10, 19));
    QPainterPath body;
    body.addRoundedRect(QRectF(18, 1, 106, 48), 18, 22);
    p.drawPath(body);
    // The paper label on which the bottle's name is read.
    p.setBrush(QColor(250, 250, 240));
    p.setPen(QPen(base.darker(200), 1));
    p.drawRect(QRectF(22, 11, 44, 28));
    // A highlight along the top of the body.
    p.setPen(QPen(base.lighter(185), 2));
    p.drawLine(QPointF(74, 7), QPointF(112, 7));
    p.end();
    return img;
}

} // namespace Pictures
