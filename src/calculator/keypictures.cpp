#include "calculator/keypictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace {

QFont serifFont(int pixelSize, bool italic)
{
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(pixelSize);
    font.setItalic(italic);
    return font;
}

// A base text followed by a raised exponent, centred in the image.
void drawPower(QPainter &p, const QSize &size, const QString &base, bool baseItalic,
               const QString &exponent, bool exponentItalic)
{
    const int h = size.height();
    const QFont baseFont = serifFont(h * 13 / 18, baseItalic);
    const QFont exponentFont = serifFont(h * 9 / 18, exponentItalic);
    const int baseWidth = QFontMetrics(baseFont).horizontalAdvance(base);
    const int exponentWidth = QFontMetrics(exponentFont).horizontalAdvance(exponent);
    const int left = (size.width() - baseWidth - exponentWidth - 1) / 2;
    const int baseline = h - h / 6;
    p.setFont(baseFont);
    p.drawText(QPointF(left, baseline), base);
    p.setFont(exponentFont);
    p.drawText(QPointF(left + baseWidth + 1, baseline - h * 7 / 18), exponent);
}

} // namespace

QImage keyPicture(KeyPicture picture, QSize size)
{
    if (picture == KeyPicture::None || size.isEmpty())
        return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor ink(Qt::black);
    p.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);

    const qreal w = size.width();
    const qreal h = size.height();
    const qreal cx = w / 2.0;
    const qreal cy = h / 2.0;

    switch (picture) {
    case KeyPicture::None:
        break;
    case KeyPicture::ExpX:
        drawPower(p, size, QStringLiteral("e"), true, QStringLiteral("x"), true);
        break;
    case KeyPicture::TenX:
        drawPower(p, size, QStringLiteral("10"), false, QStringLiteral("x"), true);
        break;
    case KeyPicture::XPowY:
        drawPower(p, size, QStringLiteral("x"), true, QStringLiteral("y"), true);
        break;
    case KeyPicture::XSquared:
        drawPower(p, size, QStringLiteral("x"), true, QStringLiteral("2"), false);
        break;
    case KeyPicture::SquareRoot: {
        // The radical: a short rise, the long stroke down and up, the bar.
        const qreal top = h * 0.15;
        const qreal bottom = h * 0.85;
        QPainterPath path;
        path.moveTo(cx - h * 0.55, cy + h * 0.05);
        path.lineTo(cx - h * 0.38, cy - h * 0.02);
        path.lineTo(cx - h * 0.15, bottom);
        path.lineTo(cx + h * 0.12, top);
        path.lineTo(cx + h * 0.6, top);
        p.drawPath(path);
        break;
    }
    case KeyPicture::Division: {
        const qreal half = h * 0.32;
        const qreal dot = h * 0.09;
        p.drawLine(QPointF(cx - half, cy), QPointF(cx + half, cy));
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(QPointF(cx, cy - h * 0.24), dot, dot);
        p.drawEllipse(QPointF(cx, cy + h * 0.24), dot, dot);
        break;
    }
    case KeyPicture::Backspace: {
        const qreal half = h * 0.45;
        const qreal head = h * 0.22;
        p.drawLine(QPointF(cx - half, cy), QPointF(cx + half, cy));
        QPainterPath arrow;
        arrow.moveTo(cx - half + head, cy - head);
        arrow.lineTo(cx - half, cy);
        arrow.lineTo(cx - half + head, cy + head);
        p.drawPath(arrow);
        break;
    }
    case KeyPicture::Pi: {
        // A bar with a slight hook at the left, two legs, the right one
        // curling outwards at its foot.
        const qreal left = cx - h * 0.36;
        const qreal right = cx + h * 0.38;
        const qreal top = h * 0.28;
        const qreal bottom = h * 0.8;
        QPainterPath bar;
        bar.moveTo(left - h * 0.05, top + h * 0.08);
        bar.quadTo(left, top, left + h * 0.12, top);
        bar.lineTo(right, top);
        p.drawPath(bar);
        QPainterPath legs;
        legs.moveTo(cx - h * 0.14, top);
        legs.quadTo(cx - h * 0.14, bottom - h * 0.12, cx - h * 0.26, bottom);
        legs.moveTo(cx + h * 0.14, top);
        legs.lineTo(cx + h * 0.14, bottom - h * 0.08);
        legs.quadTo(cx + h * 0.16, bottom, cx + h * 0.27, bottom - h * 0.06);
        p.drawPath(legs);
        break;
    }
    }
    p.end();
    return image;
}
