#pragma once

#include <QImage>
#include <QRect>
#include <QTransform>

class QPainter;

// Pictures shown enlarged, pixel by pixel. When a painter enlarges (a pure
// axis-aligned scale of at least 1 on both axes, as the zooming window's is
// above 100 %), a picture is enlarged here by nearest neighbour into an image
// of device pixels, then copied to the device without any transform: the
// same pixels as the painter's own enlargement without smoothing, for a
// fraction of the work. Any other painter (100 %, shrinking, rotating) draws
// the picture itself, with its own render hints.
class PixelZoom
{
public:
    // True when `transform` (design to device) is an enlargement this class
    // handles: scale factors of at least 1, not both exactly 1, no rotation
    // or shear.
    static bool enlarges(const QTransform &transform);

    // The device pixels whose centres fall inside `rect` (design
    // coordinates) under `transform`.
    static QRect deviceRect(const QRectF &rect, const QTransform &transform);

    // Enlarges the `source` rectangle of `image` (32 bits a pixel: RGB32,
    // ARGB32 or ARGB32_Premultiplied), placed at `target` (design
    // coordinates), under `transform` into `out`, whose memory is reused
    // when it is large enough. Each device pixel takes the colour of the
    // source pixel under its centre. `out` gets the pixels' format, or
    // `opaqueFormat` when `image` is RGB32 (its pixels are the same in
    // RGB32 and ARGB32_Premultiplied). Returns the device rectangle `out`
    // covers; empty (and `out` null) when nothing is covered.
    static QRect enlarge(const QImage &image, const QRect &source, const QPointF &target,
                         const QTransform &transform, QImage &out,
                         QImage::Format opaqueFormat = QImage::Format_RGB32);

    // Draws the `source` rectangle of `image` with its top-left corner at
    // `target`, as painter.drawImage(target, image, source) does, enlarged
    // pixel by pixel when the painter enlarges.
    static void drawImage(QPainter &painter, const QPoint &target, const QImage &image,
                          const QRect &source);

    // Draws `image` at `devicePosition`, in the device's own pixels
    // whatever the painter's transform, which is unchanged afterwards.
    static void drawInDevicePixels(QPainter &painter, const QPoint &devicePosition,
                                   const QImage &image);
};
