#include "platform/surface.h"

#include "platform/discstamp.h"
#include "platform/pixelzoom.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double kTwoPi = 6.283185307179586;

int toPixel(double v)
{
    // Real coordinates fall on the nearest pixel, halves to even.
    return static_cast<int>(std::nearbyint(v));
}

// Fills `count` pixels from `row` with one colour. Written four pixels at a
// time so that the compiler stores them as vectors: backgrounds are filled
// row by row and this is most of their cost.
void fillSpan(QRgb *row, qsizetype count, QRgb colour)
{
    qsizetype i = 0;
    for (; i + 4 <= count; i += 4) {
        row[i] = colour;
        row[i + 1] = colour;
        row[i + 2] = colour;
        row[i + 3] = colour;
    }
    for (; i < count; ++i)
        row[i] = colour;
}

double normaliseAngle(double a)
{
    a = std::fmod(a, kTwoPi);
    if (a < 0)
        a += kTwoPi;
    return a;
}

} // namespace

Surface::Surface(int width, int height, QColor background)
    : m_image(std::max(1, width), std::max(1, height), QImage::Format_RGB32),
      m_background(background)
{
    Font = QFont(QStringLiteral("Liberation Sans"));
    Font.setPixelSize(11);
    m_image.fill(m_background);
}

void Surface::resize(int width, int height)
{
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == m_image.width() && height == m_image.height())
        return;
    m_runs.clear();
    QImage next(width, height, QImage::Format_RGB32);
    next.fill(m_background);
    QPainter p(&next);
    if (!m_picture.isNull())
        p.drawImage(0, 0, m_picture);
    p.drawImage(0, 0, m_image);
    p.end();
    m_image = std::move(next);
}

void Surface::setBackColor(QColor colour)
{
    m_background = colour;
}

void Surface::setPicture(const QImage &picture)
{
    m_picture = picture.convertToFormat(QImage::Format_RGB32);
}

void Surface::Cls()
{
    m_runs.clear();
    const int w = m_image.width();
    const int h = m_image.height();
    if (m_picture.isNull()) {
        m_image.fill(m_background);
    } else {
        const int pw = std::min(w, m_picture.width());
        const int ph = std::min(h, m_picture.height());
        const QRgb bg = m_background.rgb();
        uchar *bits = m_image.bits();
        const qsizetype stride = m_image.bytesPerLine();
        const uchar *src = m_picture.constBits();
        const qsizetype srcStride = m_picture.bytesPerLine();
        for (int y = 0; y < h; ++y) {
            auto *dst = reinterpret_cast<QRgb *>(bits + y * stride);
            if (y < ph) {
                std::memcpy(dst, src + y * srcStride, static_cast<size_t>(pw) * sizeof(QRgb));
                fillSpan(dst + pw, w - pw, bg);
            } else {
                fillSpan(dst, w, bg);
            }
        }
    }
    CurrentX = 0;
    CurrentY = 0;
}

void Surface::plot(int x, int y, QRgb colour)
{
    if (contains(x, y))
        reinterpret_cast<QRgb *>(m_image.scanLine(y))[x] = colour;
}

void Surface::line(double x1, double y1, double x2, double y2, QColor colour)
{
    int x = toPixel(x1);
    int y = toPixel(y1);
    const int xe = toPixel(x2);
    const int ye = toPixel(y2);
    const QRgb rgb = colour.rgb();
    const int w = m_image.width();
    const int h = m_image.height();
    uchar *bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();
    auto put = [&](int px, int py) {
        if (px >= 0 && py >= 0 && px < w && py < h)
            reinterpret_cast<QRgb *>(bits + py * stride)[px] = rgb;
    };
    const int lo = -(std::max(1, DrawWidth) - 1) / 2;
    const int hi = lo + std::max(1, DrawWidth) - 1;
    touch(QRect(QPoint(std::min(x, xe) + lo, std::min(y, ye) + lo),
                QPoint(std::max(x, xe) + hi, std::max(y, ye) + hi)));

    // A solid, thin horizontal line is one span of its row.
    if (y == ye && DrawStyle == Solid && DrawWidth <= 1) {
        if (y < 0 || y >= h || x == xe)
            return;
        const int from = x < xe ? x : xe + 1; // the end point is never drawn
        const int to = x < xe ? xe - 1 : x;
        const int l = std::max(0, from);
        const int r = std::min(w - 1, to);
        if (l <= r) {
            auto *row = reinterpret_cast<QRgb *>(bits + y * stride);
            fillSpan(row + l, r - l + 1, rgb);
        }
        return;
    }

    const int dx = std::abs(xe - x);
    const int dy = -std::abs(ye - y);
    const int sx = x < xe ? 1 : -1;
    const int sy = y < ye ? 1 : -1;
    int err = dx + dy;
    // Bresenham; the end point itself is never drawn.
    while (x != xe || y != ye) {
        const bool on = DrawStyle == Solid || (m_dotPhase % 2) == 0;
        ++m_dotPhase;
        if (on) {
            for (int oy = lo; oy <= hi; ++oy)
                for (int ox = lo; ox <= hi; ++ox)
                    put(x + ox, y + oy);
        }
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    m_dotPhase = 0;
}

void Surface::box(double x1, double y1, double x2, double y2, QColor colour)
{
    const int l = std::min(toPixel(x1), toPixel(x2));
    const int r = std::max(toPixel(x1), toPixel(x2));
    const int t = std::min(toPixel(y1), toPixel(y2));
    const int b = std::max(toPixel(y1), toPixel(y2));
    {
        const int lo = -(std::max(1, DrawWidth) - 1) / 2;
        const int hi = lo + std::max(1, DrawWidth) - 1;
        touch(QRect(QPoint(l + lo, t + lo), QPoint(r + hi, b + hi)));
    }
    const int w = m_image.width();
    const int h = m_image.height();
    uchar *bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();
    auto span = [&](int y, int from, int to, QRgb c) { // pixels from ... to of row y
        if (y < 0 || y >= h)
            return;
        from = std::max(0, from);
        to = std::min(w - 1, to);
        if (from > to)
            return;
        auto *row = reinterpret_cast<QRgb *>(bits + y * stride);
        fillSpan(row + from, to - from + 1, c);
    };
    if (FillStyle == FillSolid) {
        const QRgb fill = FillColor.rgb();
        for (int y = t + 1; y < b; ++y)
            span(y, l + 1, r - 1, fill);
    }
    // The outline, DrawWidth pixels across, centred on the rectangle's edges.
    const QRgb rgb = colour.rgb();
    const int lo = -(std::max(1, DrawWidth) - 1) / 2;
    const int hi = lo + std::max(1, DrawWidth) - 1;
    for (int o = lo; o <= hi; ++o) {
        span(t + o, l + lo, r + hi, rgb);
        span(b + o, l + lo, r + hi, rgb);
    }
    for (int y = t + lo; y <= b + hi; ++y) {
        span(y, l + lo, l + hi, rgb);
        span(y, r + lo, r + hi, rgb);
    }
}

void Surface::filledBox(double x1, double y1, double x2, double y2, QColor colour)
{
    const int l = std::max(0, std::min(toPixel(x1), toPixel(x2)));
    const int r = std::min(width() - 1, std::max(toPixel(x1), toPixel(x2)));
    const int t = std::max(0, std::min(toPixel(y1), toPixel(y2)));
    const int b = std::min(height() - 1, std::max(toPixel(y1), toPixel(y2)));
    touch(QRect(QPoint(l, t), QPoint(r, b)));
    const QRgb rgb = colour.rgb();
    for (int y = t; y <= b; ++y) {
        auto *row = reinterpret_cast<QRgb *>(m_image.scanLine(y));
        for (int x = l; x <= r; ++x)
            row[x] = rgb;
    }
}

void Surface::circle(double x, double y, double radius, QColor colour)
{
    drawEllipse(x, y, radius, radius, colour, std::nullopt, std::nullopt);
}

void Surface::circle(double x, double y, double radius, QColor colour, std::optional<double> start,
                     std::optional<double> end, double aspect)
{
    double rx = radius;
    double ry = radius;
    if (aspect > 1.0)
        rx = radius / aspect;
    else if (aspect < 1.0 && aspect > 0.0)
        ry = radius * aspect;
    drawEllipse(x, y, rx, ry, colour, start, end);
}

void Surface::drawEllipse(double cxReal, double cyReal, double rx, double ry, QColor colour,
                          std::optional<double> start, std::optional<double> end)
{
    const int cx = toPixel(cxReal);
    const int cy = toPixel(cyReal);
    rx = std::abs(rx);
    ry = std::abs(ry);
    {
        // The outline reaches half its width beyond the radii.
        const int reach = static_cast<int>(std::ceil(std::max(rx, ry))) + std::max(1, DrawWidth) + 1;
        touch(QRect(cx - reach, cy - reach, 2 * reach + 1, 2 * reach + 1));
    }
    const QRgb rgb = colour.rgb();
    if (rx < 0.5 && ry < 0.5) {
        plot(cx, cy, rgb);
        return;
    }
    rx = std::max(rx, 0.5);
    ry = std::max(ry, 0.5);
    const bool isArc = start.has_value() || end.has_value();
    const double a0 = normaliseAngle(std::abs(start.value_or(0.0)));
    const double a1 = normaliseAngle(std::abs(end.value_or(kTwoPi)));
    const bool fullTurn =
        !isArc || std::abs(std::abs(end.value_or(0)) - std::abs(start.value_or(0))) >= kTwoPi;

    // A wide outline is centred on the ellipse, as a wide line is on its
    // path: DrawWidth pixels across, half inside and half outside, with no
    // gap on the diagonals.
    const int width = std::max(1, DrawWidth);
    const double half = (width - 1) / 2.0;
    const double orx = width > 1 ? rx + half + 0.5 : rx;
    const double ory = width > 1 ? ry + half + 0.5 : ry;
    const double irx = rx - half - 1;
    const double iry = ry - half - 1;
    auto inside = [](double dx, double dy, double ax, double ay) {
        if (ax <= 0 || ay <= 0)
            return false;
        const double u = dx / ax;
        const double v = dy / ay;
        return u * u + v * v <= 1.0 + 1e-9;
    };
    auto onArc = [&](int dx, int dy) {
        if (fullTurn)
            return true;
        if (dx == 0 && dy == 0)
            return true;
        const double t = normaliseAngle(std::atan2(-double(dy), double(dx)));
        return a0 <= a1 ? (t >= a0 - 1e-9 && t <= a1 + 1e-9) : (t >= a0 - 1e-9 || t <= a1 + 1e-9);
    };

    // Each row of the ellipse is a span; a pixel is on the outline when it
    // ends its span, when the row above or below is narrower (thin
    // outline), or when it lies outside the inner ellipse (wide outline).
    auto halfWidth = [&inside](int dy, double ax, double ay) {
        if (ax <= 0 || ay <= 0)
            return -1;
        const double v = dy / ay;
        const double rem = 1.0 + 1e-9 - v * v;
        if (rem < 0)
            return -1;
        int h = static_cast<int>(std::floor(ax * std::sqrt(rem)));
        while (h >= 0 && !inside(h, dy, ax, ay))
            --h;
        while (inside(h + 1, dy, ax, ay))
            ++h;
        return h;
    };
    const int ryi = static_cast<int>(std::ceil(ory));
    const bool fill = !isArc && FillStyle == FillSolid;
    const QRgb fillRgb = FillColor.rgb();
    const int imageWidth = m_image.width();
    const int imageHeight = m_image.height();
    uchar *bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();
    for (int dy = -ryi; dy <= ryi; ++dy) {
        const int py = cy + dy;
        const int span = halfWidth(dy, orx, ory);
        if (span < 0 || py < 0 || py >= imageHeight)
            continue;
        const int above = width == 1 ? halfWidth(dy - 1, rx, ry) : 0;
        const int below = width == 1 ? halfWidth(dy + 1, rx, ry) : 0;
        const int innerSpan = width == 1 ? 0 : halfWidth(dy, irx, iry);
        auto *row = reinterpret_cast<QRgb *>(bits + py * stride);
        auto put = [&](int dx, QRgb c) {
            const int px = cx + dx;
            if (px >= 0 && px < imageWidth)
                row[px] = c;
        };
        // Pixels up to `inner` pixels from the centre line are inside, the
        // others on the outline; a thin outline always has the span's ends.
        const int inner =
            width == 1 ? std::min({above, below, span - 1}) : std::min(innerSpan, span);
        if (fill && inner >= 0) {
            const int from = std::max(0, cx - inner);
            const int to = std::min(imageWidth - 1, cx + inner);
            if (from <= to)
                fillSpan(row + from, to - from + 1, fillRgb);
        }
        for (int adx = std::max(inner + 1, 0); adx <= span; ++adx) {
            if (onArc(-adx, dy))
                put(-adx, rgb);
            if (adx != 0 && onArc(adx, dy))
                put(adx, rgb);
        }
    }
    // Negative angles also draw the radius to that end of the arc.
    if (isArc) {
        if (start && *start < 0)
            line(cx, cy, cx + rx * std::cos(a0), cy - ry * std::sin(a0), colour);
        if (end && *end < 0)
            line(cx, cy, cx + rx * std::cos(a1), cy - ry * std::sin(a1), colour);
    }
}

void Surface::disc(int x, int y, int radius, QRgb outline, QRgb fill)
{
    // Same pixels as drawEllipse with rx = ry = radius, without the
    // floating-point work: the disc's precomputed stamp (DiscStamp).
    if (radius < 0)
        return;
    touch(QRect(x - radius, y - radius, 2 * radius + 1, 2 * radius + 1));
    if (radius > DiscStamp::MaxRadius) {
        const QColor saved = FillColor;
        const int savedStyle = FillStyle;
        FillColor = QColor::fromRgb(fill);
        FillStyle = FillSolid;
        drawEllipse(x, y, radius, radius, QColor::fromRgb(outline), std::nullopt, std::nullopt);
        FillColor = saved;
        FillStyle = savedStyle;
        return;
    }
    const int w = m_image.width();
    const int hgt = m_image.height();
    uchar *bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();
    for (const DiscStamp::Pixel &p : DiscStamp::pixels(radius)) {
        const int px = x + p.dx;
        const int py = y + p.dy;
        if (px >= 0 && px < w && py >= 0 && py < hgt)
            reinterpret_cast<QRgb *>(bits + py * stride)[px] = p.outline ? outline : fill;
    }
}

void Surface::PSet(double x, double y, QColor colour)
{
    touch(QRect(toPixel(x), toPixel(y), 1, 1));
    plot(toPixel(x), toPixel(y), colour.rgb());
}

QColor Surface::Point(int x, int y) const
{
    if (!contains(x, y))
        return QColor();
    return QColor::fromRgb(pixelUnchecked(x, y));
}

void Surface::Print(const QString &text, bool stayOnLine)
{
    const QFontMetrics &fm = metrics();
    const QPointF origin(CurrentX, CurrentY + fm.ascent());
    // The pixels the text covers, its glyphs' ink with a pixel of margin for
    // the smoothing: kept with the text, so that a zoomed view can draw it
    // again at its own scale. The ink, not the line's box, so that a mark
    // drawn next to a text (a scale's tick, a neighbouring number) leaves it
    // sharp.
    const QRect ink = fm.boundingRect(text).translated(origin.toPoint()).adjusted(-1, -1, 1, 1);
    const QRect rect = ink.intersected(m_image.rect());
    // A text over another replaces it; one beside it (a dial's close
    // numbers, whose boxes touch at a corner) leaves it sharp.
    auto area = [](const QRect &r) { return r.isEmpty() ? 0 : r.width() * r.height(); };
    m_runs.removeIf([&](const TextRun &run) {
        const int common = area(run.rect.intersected(ink));
        return common > 0 && 2 * common >= std::min(area(run.rect), area(ink));
    });
    if (!rect.isEmpty() && !text.isEmpty())
        m_runs.append({rect, origin, Font, ForeColor, text, m_image.copy(rect)});
    QPainter p(&m_image);
    p.setFont(Font);
    p.setPen(ForeColor);
    p.drawText(origin, text);
    p.end();
    if (stayOnLine) {
        CurrentX += fm.horizontalAdvance(text);
    } else {
        CurrentX = 0;
        CurrentY += fm.height();
    }
}

const QFontMetrics &Surface::metrics() const
{
    // Measuring is frequent while a figure is drawn: the metrics are kept
    // for as long as the font stays the same.
    if (!m_metrics || !(m_metricsFont == Font) ||
        m_metricsFont.resolveMask() != Font.resolveMask()) {
        m_metricsFont = Font;
        // A painter completes the font from the application's font: measure
        // the font it draws with.
        m_metrics.emplace(Font.resolve(QGuiApplication::font()), &m_image);
    }
    return *m_metrics;
}

int Surface::TextWidth(const QString &text) const
{
    return metrics().horizontalAdvance(text);
}

int Surface::TextHeight(const QString &text) const
{
    const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
    return metrics().height() * lines;
}

void Surface::PaintPicture(const QImage &picture, int x, int y, const QRect &source)
{
    if (picture.isNull())
        return;
    touch(QRect(QPoint(x, y), source.isNull() ? picture.size() : source.size()));
    QPainter p(&m_image);
    if (source.isNull())
        p.drawImage(x, y, picture);
    else
        p.drawImage(QPoint(x, y), picture, source);
}

void Surface::drawTransparentWhite(const QImage &picture, int x, int y)
{
    const QImage src = picture.convertToFormat(QImage::Format_ARGB32);
    // Only the part of the picture that falls on the surface.
    const int fromX = std::max(0, -x);
    const int toX = std::min(src.width(), m_image.width() - x);
    const int fromY = std::max(0, -y);
    const int toY = std::min(src.height(), m_image.height() - y);
    if (fromX >= toX || fromY >= toY)
        return;
    touch(QRect(x + fromX, y + fromY, toX - fromX, toY - fromY));
    uchar *bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();
    for (int py = fromY; py < toY; ++py) {
        const auto *row = reinterpret_cast<const QRgb *>(src.constScanLine(py));
        auto *dst = reinterpret_cast<QRgb *>(bits + (y + py) * stride) + x;
        for (int px = fromX; px < toX; ++px) {
            const QRgb c = row[px];
            if (qAlpha(c) == 0 || (c & 0xffffffu) == 0xffffffu)
                continue;
            dst[px] = c | 0xff000000u;
        }
    }
}

void Surface::dropRuns(const QRect &rect)
{
    m_runs.removeIf([&rect](const TextRun &run) { return run.rect.intersects(rect); });
}

QList<QRect> Surface::textRects() const
{
    QList<QRect> rects;
    rects.reserve(m_runs.size());
    for (const TextRun &run : m_runs)
        rects << run.rect;
    return rects;
}

QStringList Surface::texts() const
{
    QStringList texts;
    texts.reserve(m_runs.size());
    for (const TextRun &run : m_runs)
        texts << run.text;
    return texts;
}

void Surface::drawTextsSharp(QPainter &painter, const QPoint &target, const QRect &area) const
{
    if (m_runs.isEmpty() || !PixelZoom::enlarges(painter.deviceTransform()))
        return;
    const QPoint shift = target - area.topLeft(); // surface to painter coordinates
    // The pixels under the texts first, the earliest last: where two texts'
    // rectangles meet, the pixels from before both.
    for (auto run = m_runs.crbegin(); run != m_runs.crend(); ++run) {
        const QRect part = run->rect.intersected(area);
        if (!part.isEmpty())
            PixelZoom::drawImage(painter, part.topLeft() + shift, run->under,
                                 part.translated(-run->rect.topLeft()));
    }
    // Then each text at the painter's scale, inside its own rectangle.
    for (const TextRun &run : m_runs) {
        const QRect part = run.rect.intersected(area);
        if (part.isEmpty())
            continue;
        painter.save();
        painter.setClipRect(part.translated(shift), Qt::IntersectClip);
        QFont font = run.font;
        // Points become the same pixels as on the surface whatever the
        // device's resolution.
        const int deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 0;
        const int surfaceDpi = m_image.logicalDpiY();
        if (deviceDpi > 0 && surfaceDpi > 0 && deviceDpi != surfaceDpi && font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * surfaceDpi / deviceDpi);
        painter.setFont(font);
        painter.setPen(run.colour);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.drawText(run.origin + QPointF(shift), run.text);
        painter.restore();
    }
}
