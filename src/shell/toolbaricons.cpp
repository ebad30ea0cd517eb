#include "shell/toolbaricons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kSize = 20;

template <typename Draw> QIcon drawn(Draw draw, int size = kSize)
{
    QPixmap pix(size, size);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    p.end();
    return QIcon(pix);
}

} // namespace

namespace ToolbarIcons {

QIcon ouvrir()
{
    return drawn([](QPainter &p) {
        p.setPen(QPen(QColor(120, 80, 0), 1));
        p.setBrush(QColor(240, 200, 90));
        p.drawRect(QRectF(2.5, 5.5, 13, 11));
        QPainterPath lid;
        lid.moveTo(4.5, 9.5);
        lid.lineTo(18.5, 9.5);
        lid.lineTo(15.5, 16.5);
        lid.lineTo(2.5, 16.5);
        lid.closeSubpath();
        p.setBrush(QColor(255, 225, 120));
        p.drawPath(lid);
    });
}

QIcon enregistrer()
{
    return drawn([](QPainter &p) {
        p.setPen(QPen(QColor(20, 30, 90), 1));
        p.setBrush(QColor(60, 90, 170));
        p.drawRoundedRect(QRectF(2.5, 2.5, 15, 15), 1.5, 1.5);
        p.setBrush(QColor(235, 235, 235));
        p.drawRect(QRectF(5.5, 2.5, 9, 6));
        p.setBrush(QColor(30, 30, 30));
        p.drawRect(QRectF(5.5, 11.5, 9, 6));
    });
}

QIcon copier()
{
    return drawn([](QPainter &p) {
        p.setPen(QPen(QColor(70, 70, 70), 1));
        p.setBrush(QColor(250, 250, 250));
        p.drawRect(QRectF(2.5, 2.5, 10, 12));
        p.setBrush(QColor(220, 235, 255));
        p.drawRect(QRectF(7.5, 6.5, 10, 12));
        p.setPen(QPen(QColor(80, 110, 170), 1));
        for (int y = 10; y <= 16; y += 2)
            p.drawLine(QPointF(9.5, y + 0.5), QPointF(15.5, y + 0.5));
    });
}

QIcon imprimer()
{
    return drawn([](QPainter &p) {
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5.5, 1.5, 9, 7));
        p.setBrush(QColor(170, 170, 170));
        p.drawRoundedRect(QRectF(1.5, 7.5, 17, 7), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5.5, 12.5, 9, 6));
        p.setPen(QPen(QColor(0, 150, 0), 1.5));
        p.drawPoint(QPointF(15.5, 10));
    });
}

QIcon tableau()
{
    return drawn([](QPainter &p) {
        p.setPen(QPen(QColor(40, 40, 90), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 2.5, 17, 15));
        p.setBrush(QColor(0, 0, 128));
        p.drawRect(QRectF(1.5, 2.5, 17, 4));
        for (int x = 7; x <= 13; x += 6)
            p.drawLine(QPointF(x + 0.5, 6.5), QPointF(x + 0.5, 17.5));
        for (int y = 10; y <= 14; y += 4)
            p.drawLine(QPointF(1.5, y + 0.5), QPointF(18.5, y + 0.5));
    });
}

QIcon calculatrice()
{
    return drawn([](QPainter &p) {
        p.setPen(QPen(QColor(40, 40, 40), 1));
        p.setBrush(QColor(90, 90, 100));
        p.drawRoundedRect(QRectF(3.5, 1.5, 13, 17), 2, 2);
        p.setBrush(QColor(190, 220, 190));
        p.drawRect(QRectF(5.5, 3.5, 9, 4));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(235, 235, 235));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawRect(QRectF(5.5 + c * 3.2, 9.5 + r * 3, 2.2, 2));
    });
}

QIcon cours()
{
    return drawn([](QPainter &p) {
        p.setPen(QPen(QColor(90, 30, 30), 1));
        p.setBrush(QColor(170, 40, 40));
        p.drawRect(QRectF(3.5, 2.5, 13, 15));
        p.setBrush(QColor(250, 245, 225));
        p.drawRect(QRectF(5.5, 2.5, 11, 13));
        p.setPen(QPen(QColor(120, 120, 120), 1));
        for (int y = 5; y <= 12; y += 2)
            p.drawLine(QPointF(7.5, y + 0.5), QPointF(14.5, y + 0.5));
    });
}

QIcon aide()
{
    return drawn([](QPainter &p) {
        p.setPen(QPen(QColor(0, 60, 140), 1));
        p.setBrush(QColor(40, 110, 210));
        p.drawEllipse(QRectF(1.5, 1.5, 17, 17));
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(14);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(1.5, 1.5, 17, 17), Qt::AlignCenter, QStringLiteral("?"));
    });
}

QIcon fermer()
{
    return drawn([](QPainter &p) {
        p.setPen(QPen(QColor(80, 50, 20), 1));
        p.setBrush(QColor(160, 110, 60));
        p.drawRect(QRectF(4.5, 1.5, 11, 17));
        p.setBrush(QColor(240, 200, 80));
        p.drawEllipse(QPointF(13, 10), 1.2, 1.2);
        p.setPen(QPen(QColor(200, 0, 0), 2));
        p.drawLine(QPointF(0.5, 10), QPointF(6, 10));
    });
}

QIcon application()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64}) {
        QPixmap pix(size, size);
        pix.fill(Qt::transparent);
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 64.0, size / 64.0);
        // A cylinder with its piston, and a few gas particles.
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(QColor(100, 200, 200));
        p.drawRoundedRect(QRectF(4, 16, 56, 32), 6, 6);
        p.setBrush(QColor(229, 229, 206));
        p.drawRect(QRectF(10, 22, 34, 20));
        p.setBrush(QColor(128, 128, 128));
        p.drawRect(QRectF(44, 20, 6, 24));
        p.setPen(Qt::NoPen);
        const QPointF dots[] = {{16, 28}, {24, 36}, {32, 27}, {38, 37}, {20, 38}, {29, 32}};
        int k = 0;
        for (const QPointF &d : dots) {
            p.setBrush(k++ < 2 ? QColor(255, 0, 0) : QColor(0, 0, 255));
            p.drawEllipse(d, 2.8, 2.8);
        }
        p.end();
        icon.addPixmap(pix);
    }
    return icon;
}

} // namespace ToolbarIcons
