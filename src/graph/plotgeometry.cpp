#include "graph/plotgeometry.h"

#include "expression/numbertext.h"
#include "expression/rounding.h"

#include <algorithm>
#include <cmath>

namespace {

// Far beyond any picture, yet safe to turn into an int.
constexpr float pixelLimit = 1.0e6f;

int toPixel(float v)
{
    if (std::isnan(v))
        return 0;
    if (v > pixelLimit)
        v = pixelLimit;
    if (v < -pixelLimit)
        v = -pixelLimit;
    return nintInt(v);
}

// The larger magnitude of the two ends of a range: the extent the
// divisions are chosen for.
float extentOf(float lo, float hi)
{
    return -lo < hi ? hi : std::fabs(lo);
}

// A scale that never draws more lines than this has gone wrong.
constexpr int maxScaleLines = 1000;

} // namespace

bool uniteur(float &e)
{
    if (!(e > 0.0f) || !std::isfinite(e))
        return false;
    float k = 1.0f;
    // Every pass brings e x k at least a factor 2 closer to [5, 10]; a
    // product still outside after this many passes means k overflowed.
    for (int pass = 0; pass < 400; ++pass) {
        if (e * k < 2.0f)
            k = k * 5.0f;
        if (e * k > 10.0f)
            k = k / 5.0f;
        if (e * k < 5.0f)
            k = k * 2.0f;
        if (e * k > 10.0f)
            k = k / 2.0f;
        if (!std::isfinite(k) || !(k > 0.0f))
            return false;
        const float p = e * k;
        if (p >= 5.0f && p <= 10.0f) {
            const float size = 1.0f / k;
            if (!std::isfinite(size) || !(size > 0.0f))
                return false;
            e = size;
            return true;
        }
    }
    return false;
}

void PlotGeometry::extents(const std::vector<GraphCell> &column, float &lo, float &hi)
{
    lo = 0.0f;
    hi = 0.0f;
    for (const GraphCell &cell : column) {
        const float v = cell.value.value_or(0.0f);
        if (std::isnan(v))
            continue;
        if (v < lo)
            lo = v;
        if (v > hi)
            hi = v;
    }
}

std::optional<PlotGeometry> PlotGeometry::fromExtents(float xmin, float xmax, float ymin,
                                                      float ymax)
{
    if ((ymin == 0.0f && ymax == 0.0f) || (xmin == 0.0f && xmax == 0.0f))
        return std::nullopt;

    PlotGeometry g;
    g.xmin = xmin;
    g.xmax = xmax;
    g.ymin = ymin;
    g.ymax = ymax;
    g.ax = float(dataSize) / (xmax - xmin);
    g.bx = float(margin) + g.ax * -xmin;
    g.ay = float(dataSize) / (ymax - ymin);
    g.by = float(margin) + g.ay * -ymin;

    g.ux = extentOf(xmin, xmax);
    g.uy = extentOf(ymin, ymax);
    if (!uniteur(g.ux) || !uniteur(g.uy))
        return std::nullopt;
    // Ranges too narrow or too wide for single precision cannot be mapped.
    for (float f : {g.ax, g.bx, g.ay, g.by})
        if (!std::isfinite(f))
            return std::nullopt;
    if (!(g.ax > 0.0f) || !(g.ay > 0.0f))
        return std::nullopt;

    g.x0 = std::floor(xmin / g.ux) * g.ux;
    g.x1 = std::floor(xmax / g.ux + 1.5f) * g.ux;
    g.y0 = std::floor(ymin / g.uy) * g.uy;
    g.y1 = std::floor(ymax / g.uy + 1.5f) * g.uy;
    return g;
}

std::optional<PlotGeometry> PlotGeometry::fromColumns(const std::vector<GraphCell> &abscissa,
                                                      const std::vector<GraphCell> &ordinate)
{
    float xmin, xmax, ymin, ymax;
    extents(abscissa, xmin, xmax);
    extents(ordinate, ymin, ymax);
    return fromExtents(xmin, xmax, ymin, ymax);
}

int PlotGeometry::column(float x) const
{
    return toPixel(ax * x + bx);
}

int PlotGeometry::row(float y) const
{
    return toPixel(float(frame) - (ay * y + by));
}

int PlotGeometry::axisColumn() const
{
    return toPixel(bx);
}

int PlotGeometry::axisRow() const
{
    return toPixel(float(frame) - by);
}

std::vector<int> PlotGeometry::scaleLines(float from, float to, float step, float a, float b,
                                          bool rows)
{
    std::vector<int> lines;
    float g = from;
    for (int n = 0; g <= to && n < maxScaleLines; ++n) {
        const float p = a * g + b;
        lines.push_back(toPixel(rows ? float(frame) - p : p));
        const float next = g + step;
        if (!(next > g))
            break; // the step is lost in single precision
        g = next;
    }
    return lines;
}

std::vector<int> PlotGeometry::scaleColumns() const
{
    return scaleLines(x0, x1, ux, ax, bx, false);
}

std::vector<int> PlotGeometry::scaleRows() const
{
    return scaleLines(y0, y1, uy, ay, by, true);
}

std::vector<GraphPoint> PlotGeometry::points(const std::vector<GraphCell> &abscissa,
                                             const std::vector<GraphCell> &ordinate) const
{
    std::vector<GraphPoint> marks;
    const std::size_t n = std::min(abscissa.size(), ordinate.size());
    bool previous = false; // the previous row produced a point
    for (std::size_t i = 0; i < n; ++i) {
        const GraphCell &cx = abscissa[i];
        const GraphCell &cy = ordinate[i];
        if (cx.blank || cy.blank || !cx.value || !cy.value || std::isnan(*cx.value) ||
            std::isnan(*cy.value)) {
            previous = false;
            continue;
        }
        marks.push_back({column(*cx.value), row(*cy.value), previous});
        previous = true;
    }
    return marks;
}

QString PlotGeometry::divisionText(float size)
{
    return QString::fromStdString(formatPatternSimple(size, "", ','));
}

QString PlotGeometry::scaleText() const
{
    return QStringLiteral("En abscisse, une division correspond à ") + divisionText(ux) +
           QStringLiteral(" unités.") + QStringLiteral("\n\n") +
           QStringLiteral("En ordonnée, une division correspond à ") + divisionText(uy) +
           QStringLiteral(" unités.");
}

QRect PlotGeometry::pagePlacement(QSize page, double printerDpi, double screenDpi, QSize picture)
{
    int k = 1;
    if (screenDpi > 0 && printerDpi > 0 && std::isfinite(printerDpi / screenDpi))
        k = std::max(1, nintInt(std::min(printerDpi / screenDpi, 1000.0)));
    const int w = k * picture.width();
    const int h = k * picture.height();
    const int x = nintInt((page.width() - w) / 2.0);
    const int y = nintInt((page.height() - h) / 2.0);
    return QRect(x, y, w, h);
}
