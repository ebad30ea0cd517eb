/*
 * Builds and caches, per radius, the pixels of a filled disc, and uses them to draw many discs
 * into one surface image. pixels() computes a radius's stamp on first use into a function-local
 * static array and returns a span onto it. The constructor takes the image's bits once and, for
 * small radii, turns the stamp into flat fill and outline offsets. draw writes those offsets
 * directly when the disc lies wholly inside the image; drawClipped tests each pixel against the
 * image bounds.
 */
#include "platform/discstamp.h"

#include <algorithm>
#include <array>
#include <vector>

std::span<const DiscStamp::Pixel> DiscStamp::pixels(int radius)
{
    static std::array<std::vector<Pixel>, MaxRadius + 1> stamps;
    radius = std::clamp(radius, 0, MaxRadius);
    std::vector<Pixel> &stamp = stamps[static_cast<std::size_t>(radius)];
    if (!stamp.empty())
        return stamp;
    // Half width of each row dy = -r-1 ... r+1 (-1: empty): the pixels with
    // dx^2 + dy^2 <= r^2, as drawEllipse draws a circle of radius r.
    int halfWidth[2 * MaxRadius + 3];
    const int r2 = radius * radius;
    for (int dy = -radius - 1; dy <= radius + 1; ++dy) {
        int h = -1;
        // h ends as the largest half width with h^2 + dy^2 <= r^2. For r = 2, rows dy = 0, ±1, ±2
        // get 2, 1, 0, and rows ±3 get -1. This gives 5 fill and 8 outline pixels.
        while ((h + 1) * (h + 1) + dy * dy <= r2)
            ++h;
        halfWidth[dy + radius + 1] = h;
    }
    for (int dy = -radius; dy <= radius; ++dy) {
        const int hw = halfWidth[dy + radius + 1];
        const int above = halfWidth[dy + radius];
        const int below = halfWidth[dy + radius + 2];
        for (int dx = -hw; dx <= hw; ++dx) {
            const int adx = dx < 0 ? -dx : dx;
            stamp.push_back({dx, dy, adx == hw || adx > above || adx > below});
        }
    }
    return stamp;
}

DiscStamp::DiscStamp(Surface &surface, int radius)
    : m_radius(std::clamp(radius, 0, MaxRadius)), m_pixels(pixels(m_radius))
{
    QImage &image = surface.imageRef(); // detached once, for every disc
    m_bits = reinterpret_cast<QRgb *>(image.bits());
    m_pitch = image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    m_width = image.width();
    m_height = image.height();
    m_fast = m_radius <= MaxFastRadius;
    if (!m_fast)
        return;
    for (const Pixel &p : m_pixels) {
        const qsizetype offset = p.dy * m_pitch + p.dx;
        if (p.outline)
            m_outlineOffsets[m_outlineCount++] = offset;
        else
            m_fillOffsets[m_fillCount++] = offset;
    }
}

void DiscStamp::drawClipped(int x, int y, QRgb outline, QRgb fill)
{
    for (const Pixel &p : m_pixels) {
        const int px = x + p.dx;
        const int py = y + p.dy;
        if (px >= 0 && py >= 0 && px < m_width && py < m_height)
            m_bits[py * m_pitch + px] = p.outline ? outline : fill;
    }
}
