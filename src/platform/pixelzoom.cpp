#include "platform/pixelzoom.h"

#include <QPainter>
#include <QPaintEngine>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Device coordinates computed from a scale and an offset are whole numbers
// up to rounding noise: those within this distance of one are taken as it.
constexpr double kSnap = 1e-7;

double snapped(double v)
{
    const double r = std::round(v);
    return std::abs(v - r) < kSnap ? r : v;
}

// The first device pixel whose centre lies at or after `edge`.
int firstCentreFrom(double edge)
{
    return static_cast<int>(std::ceil(snapped(edge - 0.5)));
}

// The source column (or row) under each device column (row) from
// `deviceFrom` on, for the source run `from` ... `from + count - 1` whose
// first pixel starts at device coordinate `origin`, `scale` device pixels a
// source pixel.
void buildMap(std::vector<int> &map, int deviceFrom, int deviceCount, double origin, double scale,
              int from, int count)
{
    map.resize(static_cast<size_t>(deviceCount));
    const double whole = std::round(scale);
    const double start = snapped(origin);
    if (std::abs(scale - whole) < kSnap && start == std::round(start)) {
        // Whole-number factor on a whole pixel: exact integer steps.
        const int factor = static_cast<int>(whole);
        const int first = deviceFrom - static_cast<int>(start);
        for (int i = 0; i < deviceCount; ++i)
            map[static_cast<size_t>(i)] = from + std::clamp((first + i) / factor, 0, count - 1);
        return;
    }
    // Any other scale: the pixel under each centre, walking from one
    // source pixel's edge to the next.
    int k = static_cast<int>(std::floor(snapped((deviceFrom + 0.5 - origin) / scale)));
    double next = snapped(origin + (k + 1) * scale); // where source pixel k + 1 starts
    for (int i = 0; i < deviceCount; ++i) {
        const double centre = deviceFrom + i + 0.5;
        while (centre >= next) {
            ++k;
            next = snapped(origin + (k + 1) * scale);
        }
        map[static_cast<size_t>(i)] = from + std::clamp(k, 0, count - 1);
    }
}

// Whole-number factors: each source pixel repeated `factor` times. Only the
// first and last source pixels may be cut by the device rectangle.
void repeatRow(quint32 *dst, const quint32 *src, const std::vector<int> &columns, int factor)
{
    const size_t n = columns.size();
    size_t i = 0;
    while (i < n && columns[i] == columns[0]) {
        dst[i] = src[columns[i]];
        ++i;
    }
    const auto f = static_cast<size_t>(factor);
    const size_t whole = (n - i) / f; // source pixels repeated in full
    const quint32 *s = src + (i < n ? columns[i] : 0);
    quint32 *d = dst + i;
    size_t k = 0;
    if (factor == 2) {
#ifdef __SSE2__
        for (; k + 4 <= whole; k += 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + k));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(d + 2 * k), _mm_unpacklo_epi32(v, v));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(d + 2 * k + 4), _mm_unpackhi_epi32(v, v));
        }
#endif
        for (; k < whole; ++k) {
            d[2 * k] = s[k];
            d[2 * k + 1] = s[k];
        }
    } else {
        for (; k < whole; ++k)
            std::fill_n(d + k * f, f, s[k]);
    }
    for (i += whole * f; i < n; ++i)
        dst[i] = src[columns[i]];
}

void gatherRow(quint32 *dst, const quint32 *src, const std::vector<int> &columns)
{
    const size_t n = columns.size();
    for (size_t i = 0; i < n; ++i)
        dst[i] = src[columns[i]];
}

// The device area of a source rectangle placed at `target`.
struct Placement
{
    QRect device;
    double originX = 0; // device coordinates of the source rectangle's top-left corner
    double originY = 0;
    double scaleX = 1;
    double scaleY = 1;
};

Placement place(const QRect &source, const QPointF &target, const QTransform &t)
{
    Placement p;
    p.scaleX = t.m11();
    p.scaleY = t.m22();
    p.originX = t.m11() * target.x() + t.dx();
    p.originY = t.m22() * target.y() + t.dy();
    p.device = PixelZoom::deviceRect(QRectF(target, QSizeF(source.size())), t);
    return p;
}

void enlargeInto(uchar *bits, qsizetype bytesPerLine, const QImage &image, const QRect &source,
                 const Placement &place)
{
    static thread_local std::vector<int> columns;
    static thread_local std::vector<int> rows;
    const QRect &d = place.device;
    buildMap(columns, d.left(), d.width(), place.originX, place.scaleX, source.left(),
             source.width());
    buildMap(rows, d.top(), d.height(), place.originY, place.scaleY, source.top(),
             source.height());
    const double whole = std::round(place.scaleX);
    const int factor = std::abs(place.scaleX - whole) < kSnap ? static_cast<int>(whole) : 0;
    const size_t rowBytes = static_cast<size_t>(d.width()) * sizeof(quint32);
    int previous = -1;
    for (int y = 0; y < d.height(); ++y) {
        auto *dst = reinterpret_cast<quint32 *>(bits + y * bytesPerLine);
        const int sy = rows[static_cast<size_t>(y)];
        if (sy == previous) {
            std::memcpy(dst, bits + (y - 1) * bytesPerLine, rowBytes);
            continue;
        }
        previous = sy;
        const auto *src = reinterpret_cast<const quint32 *>(image.constScanLine(sy));
        if (factor > 1)
            repeatRow(dst, src, columns, factor);
        else
            gatherRow(dst, src, columns);
    }
}

bool handledFormat(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// The device's pixel format when the painter draws on an image of one of
// ours: a copy between equal formats is a plain copy of memory.
QImage::Format deviceFormat(QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    const QPaintDevice *device = engine ? engine->paintDevice() : nullptr;
    if (device && device->devType() == QInternal::Image) {
        const auto format = static_cast<const QImage *>(device)->format();
        if (format == QImage::Format_ARGB32_Premultiplied)
            return format;
    }
    return QImage::Format_RGB32;
}

// Opaque pixels enlarged straight into the memory of the image the painter
// draws on (a window's buffer), inside the area the painter may draw on,
// with no picture in between. Only when nothing but that area limits the
// painter: no clip of its own, full opacity, pixels replacing the device's.
bool enlargeIntoDevice(QPainter &painter, const QImage &image, const QRect &from,
                       const Placement &place)
{
    QPaintEngine *engine = painter.paintEngine();
    QPaintDevice *device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image || painter.hasClipping() ||
        painter.opacity() < 1.0)
        return false;
    const QPainter::CompositionMode mode = painter.compositionMode();
    if (mode != QPainter::CompositionMode_SourceOver && mode != QPainter::CompositionMode_Source)
        return false;
    auto *target = static_cast<QImage *>(device);
    // Written in place: an image shared with another would be copied first
    // and the painter left drawing on the old memory.
    if ((target->format() != QImage::Format_RGB32 &&
         target->format() != QImage::Format_ARGB32_Premultiplied) ||
        !target->isDetached())
        return false;
    const QRegion allowed = engine->systemClip();
    QRegion area = allowed.isEmpty() ? QRegion(target->rect()) : allowed & target->rect();
    area &= place.device;
    if (area.isEmpty())
        return true;
    uchar *bits = target->bits();
    const qsizetype bytesPerLine = target->bytesPerLine();
    for (const QRect &r : area) {
        Placement part = place;
        part.device = r;
        enlargeInto(bits + r.top() * bytesPerLine + r.left() * qsizetype(sizeof(quint32)),
                    bytesPerLine, image, from, part);
    }
    return true;
}

} // namespace

bool PixelZoom::enlarges(const QTransform &transform)
{
    if (transform.type() > QTransform::TxScale)
        return false;
    const double sx = transform.m11();
    const double sy = transform.m22();
    if (sx < 1.0 - kSnap || sy < 1.0 - kSnap)
        return false;
    return std::abs(sx - 1.0) >= kSnap || std::abs(sy - 1.0) >= kSnap;
}

QRect PixelZoom::deviceRect(const QRectF &rect, const QTransform &transform)
{
    const QRectF mapped = transform.mapRect(rect);
    const int left = firstCentreFrom(mapped.left());
    const int top = firstCentreFrom(mapped.top());
    const int right = firstCentreFrom(mapped.right()); // first pixel after
    const int bottom = firstCentreFrom(mapped.bottom());
    if (right <= left || bottom <= top)
        return {};
    return QRect(left, top, right - left, bottom - top);
}

QRect PixelZoom::enlarge(const QImage &image, const QRect &source, const QPointF &target,
                         const QTransform &transform, QImage &out, QImage::Format opaqueFormat)
{
    const QRect from = source.intersected(image.rect());
    if (from.isEmpty() || !handledFormat(image.format())) {
        out = QImage();
        return {};
    }
    // A source rectangle cut by the image's edges keeps its place.
    const QPointF at = target + QPointF(from.topLeft() - source.topLeft());
    const Placement p = place(from, at, transform);
    if (p.device.isEmpty()) {
        out = QImage();
        return {};
    }
    const QImage::Format format =
        image.format() == QImage::Format_RGB32 ? opaqueFormat : image.format();
    if (out.size() != p.device.size() || out.format() != format || !out.isDetached())
        out = QImage(p.device.size(), format);
    enlargeInto(out.bits(), out.bytesPerLine(), image, from, p);
    return p.device;
}

void PixelZoom::drawImage(QPainter &painter, const QPoint &target, const QImage &image,
                          const QRect &source)
{
    const QTransform transform = painter.deviceTransform();
    const QPaintEngine *engine = painter.paintEngine();
    if (!enlarges(transform) || !handledFormat(image.format()) || !engine ||
        engine->type() != QPaintEngine::Raster) {
        painter.drawImage(target, image, source);
        return;
    }
    const QRect from = source.intersected(image.rect());
    if (from.isEmpty())
        return;
    const QPointF at = QPointF(target + (from.topLeft() - source.topLeft()));
    const Placement p = place(from, at, transform);
    if (p.device.isEmpty())
        return;
    if (image.format() == QImage::Format_RGB32 && enlargeIntoDevice(painter, image, from, p))
        return;
    // The enlarged pixels go to memory kept from one picture to the next:
    // the animation draws the same area every frame.
    static thread_local std::vector<quint32> memory;
    const size_t needed = static_cast<size_t>(p.device.width()) *
                          static_cast<size_t>(p.device.height());
    if (memory.size() < needed)
        memory.resize(needed);
    QImage::Format format = image.format();
    if (format == QImage::Format_RGB32)
        format = deviceFormat(painter);
    const qsizetype bytesPerLine = p.device.width() * static_cast<qsizetype>(sizeof(quint32));
    QImage enlarged(reinterpret_cast<uchar *>(memory.data()), p.device.width(),
                    p.device.height(), bytesPerLine, format);
    enlargeInto(enlarged.bits(), bytesPerLine, image, from, p);
    if (image.format() != QImage::Format_RGB32) {
        drawInDevicePixels(painter, p.device.topLeft(), enlarged);
        return;
    }
    // Opaque pixels replace the device's: a copy of memory, even where the
    // device's format has an alpha channel.
    const QPainter::CompositionMode mode = painter.compositionMode();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    drawInDevicePixels(painter, p.device.topLeft(), enlarged);
    painter.setCompositionMode(mode);
}

void PixelZoom::drawInDevicePixels(QPainter &painter, const QPoint &devicePosition,
                                   const QImage &image)
{
    // The painter's device transform is its world transform followed by a
    // base (the view's and the redirection's); a world transform undoing
    // the base leaves the device's own pixels.
    const QTransform world = painter.worldTransform();
    const bool worldEnabled = painter.worldMatrixEnabled();
    const QTransform base = world.inverted() * painter.deviceTransform();
    painter.setWorldMatrixEnabled(true);
    painter.setWorldTransform(base.inverted());
    const QTransform shown = painter.deviceTransform();
    // What is left of the base is rounding noise, taken off the position.
    const QPointF at = QPointF(devicePosition) - QPointF(shown.dx(), shown.dy());
    // Clipped to the picture itself: where the painter's clip is a complex
    // region (around a child), its part under one rectangle is a rectangle,
    // and the picture is copied row by row instead of span by span.
    painter.save();
    painter.setClipRect(QRectF(at, QSizeF(image.size())), Qt::IntersectClip);
    painter.drawImage(at, image);
    painter.restore();
    painter.setWorldTransform(world);
    painter.setWorldMatrixEnabled(worldEnabled);
}
