#pragma once

#include "platform/surface.h"

#include <QRgb>

#include <span>
#include <utility>

// Filled discs of one small radius drawn many times into a surface (the
// particles of every animation step), with the pixels of Surface::disc:
// the image's bits and stride are fetched once, when the stamp is made,
// and each disc is copied from a precomputed stamp. No other drawing may
// touch the surface while the stamp is in use.
class DiscStamp
{
public:
    static constexpr int MaxRadius = 32;

    // One pixel of a disc: its place from the centre, and whether it lies
    // on the outline (it ends its row's span, or the row above or below is
    // narrower) or inside.
    struct Pixel
    {
        int dx = 0;
        int dy = 0;
        bool outline = false;
    };
    // The pixels of a disc of radius 0 ... MaxRadius: those with
    // dx^2 + dy^2 <= radius^2, row by row.
    static std::span<const Pixel> pixels(int radius);

    // `radius` within 0 ... MaxRadius.
    DiscStamp(Surface &surface, int radius);

    // A disc centred on (x, y): outline pixels in `outline`, the inside in
    // `fill`; the part outside the surface is left out.
    void draw(int x, int y, QRgb outline, QRgb fill)
    {
        if (m_fast && x >= m_radius && y >= m_radius && x < m_width - m_radius &&
            y < m_height - m_radius) {
            QRgb *centre = m_bits + y * m_pitch + x;
            if (m_fillCount == 5 && m_outlineCount == 8) // radius 2, the particles
                stampFixed<5, 8>(centre, outline, fill);
            else
                stampAny(centre, outline, fill);
            return;
        }
        drawClipped(x, y, outline, fill);
    }

private:
    // Every store written out: no loop per disc.
    template <int Fill, int Outline>
    void stampFixed(QRgb *centre, QRgb outline, QRgb fill) const
    {
        [&]<std::size_t... F, std::size_t... O>(std::index_sequence<F...>,
                                                  std::index_sequence<O...>) {
            ((centre[m_fillOffsets[F]] = fill), ...);
            ((centre[m_outlineOffsets[O]] = outline), ...);
        }(std::make_index_sequence<Fill>(), std::make_index_sequence<Outline>());
    }
    void stampAny(QRgb *centre, QRgb outline, QRgb fill) const
    {
        for (int i = 0; i < m_fillCount; ++i)
            centre[m_fillOffsets[i]] = fill;
        for (int i = 0; i < m_outlineCount; ++i)
            centre[m_outlineOffsets[i]] = outline;
    }
    void drawClipped(int x, int y, QRgb outline, QRgb fill);

    static constexpr int MaxFastRadius = 4; // larger discs are drawn by the clipped path
    static constexpr int MaxPixels = (2 * MaxFastRadius + 1) * (2 * MaxFastRadius + 1);
    QRgb *m_bits = nullptr;
    qsizetype m_pitch = 0; // pixels per row of the image
    int m_width = 0;
    int m_height = 0;
    int m_radius = 0;
    bool m_fast = false; // the offsets below hold the stamp
    // The stamp as offsets from the centre, in pixels of the image.
    int m_fillCount = 0;
    int m_outlineCount = 0;
    qsizetype m_fillOffsets[MaxPixels] = {};
    qsizetype m_outlineOffsets[MaxPixels] = {};
    std::span<const Pixel> m_pixels;
};
