#include "graph/plotgeometry.h"

#include "core/rounding.h"
#include "expression/numbertext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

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
    if (lo > 0.0f || hi < 0.0f)
        return hi - lo; // a range away from zero: divisions across its width
    return -lo < hi ? hi : std::fabs(lo);
}

// A scale that never draws more lines than this has gone wrong.
constexpr int maxScaleLines = 1000;

// A whole number of any size, for exact comparisons.
class BigWhole
{
public:
    explicit BigWhole(std::uint32_t v) : m_limbs{v} {}
    void multiply(std::uint32_t f)
    {
        std::uint64_t carry = 0;
        for (std::uint32_t &limb : m_limbs) {
            const std::uint64_t t = std::uint64_t(limb) * f + carry;
            limb = std::uint32_t(t);
            carry = t >> 32;
        }
        if (carry)
            m_limbs.push_back(std::uint32_t(carry));
    }
    void shiftLeft(int bits)
    {
        for (; bits >= 16; bits -= 16)
            multiply(1u << 16);
        if (bits > 0)
            multiply(1u << bits);
    }
    int compare(const BigWhole &o) const
    {
        const std::size_t n = std::max(m_limbs.size(), o.m_limbs.size());
        for (std::size_t i = n; i-- > 0;) {
            const std::uint32_t x = i < m_limbs.size() ? m_limbs[i] : 0;
            const std::uint32_t y = i < o.m_limbs.size() ? o.m_limbs[i] : 0;
            if (x != y)
                return x < y ? -1 : 1;
        }
        return 0;
    }

private:
    std::vector<std::uint32_t> m_limbs;
};

// The sign of e x 2^a x 5^b - c, exactly, for a positive finite e and c one
// of 2, 5 and 10.
int compareScaled(float e, int a, int b, int c)
{
    int exponent = 0;
    const float fraction = std::frexp(e, &exponent);               // e = fraction x 2^exponent
    const auto mantissa = std::uint32_t(std::ldexp(fraction, 24)); // exact
    const int twos = exponent - 24 + a - (c == 5 ? 0 : 1);
    const int fives = b - (c == 2 ? 0 : 1);
    BigWhole left(mantissa), right(1);
    (twos >= 0 ? left : right).shiftLeft(std::abs(twos));
    for (int i = 0, n = std::abs(fives); i < n; ++i)
        (fives >= 0 ? left : right).multiply(5);
    return left.compare(right);
}

// 2^x x 5^y as the nearest single-precision number.
float powersOfTwoAndFive(int x, int y)
{
    // 2^x x 5^y = m x 10^n with m a power of 2 or of 5.
    const int n = std::min(x, y);
    const int rest = std::abs(x - y);
    if (rest > 20)
        return std::numeric_limits<float>::quiet_NaN();
    std::uint64_t m = 1;
    for (int i = 0; i < rest; ++i)
        m *= x > y ? 2 : 5;
    // Written without a decimal point, the text reads the same in any locale.
    const std::string text = std::to_string(m) + "e" + std::to_string(n);
    return std::strtof(text.c_str(), nullptr);
}

} // namespace

bool uniteur(float &e)
{
    if (!(e > 0.0f) || !std::isfinite(e))
        return false;
    // The factor k = 2^a x 5^b is kept as its two exponents and every
    // product e x k is compared exactly, so that a product of exactly 5 or
    // 10 ends the loop and the size comes out as 1, 1.25, 2, 2.5 or 5 times
    // a power of ten, whatever the extent's magnitude.
    int a = 0, b = 0;
    // Every pass brings e x k at least a factor 2 closer to [5, 10].
    for (int pass = 0; pass < 400; ++pass) {
        if (compareScaled(e, a, b, 2) < 0)
            ++b;
        if (compareScaled(e, a, b, 10) > 0)
            --b;
        if (compareScaled(e, a, b, 5) < 0)
            ++a;
        if (compareScaled(e, a, b, 10) > 0)
            --a;
        if (compareScaled(e, a, b, 5) >= 0 && compareScaled(e, a, b, 10) <= 0) {
            const float size = powersOfTwoAndFive(-a, -b);
            // The factor 1 / size must itself be a single-precision number.
            if (!std::isfinite(size) || !(size > 0.0f) ||
                !(size >= 1.0f / std::numeric_limits<float>::max()))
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

bool PlotGeometry::valueRange(const std::vector<GraphCell> &column, float &lo, float &hi)
{
    bool any = false;
    for (const GraphCell &cell : column) {
        if (cell.blank || !cell.value || std::isnan(*cell.value))
            continue;
        const float v = *cell.value;
        if (!any || v < lo)
            lo = v;
        if (!any || v > hi)
            hi = v;
        any = true;
    }
    return any;
}

std::optional<PlotGeometry> PlotGeometry::fromExtents(float xmin, float xmax, float ymin,
                                                      float ymax)
{
    if (!(xmin < xmax) || !(ymin < ymax))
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

float PlotGeometry::axisX() const
{
    return std::clamp(bx, float(margin), float(margin + dataSize));
}

float PlotGeometry::axisY() const
{
    return std::clamp(float(frame) - by, float(frame - margin - dataSize), float(frame - margin));
}

int PlotGeometry::axisColumn() const
{
    return toPixel(axisX());
}

int PlotGeometry::axisRow() const
{
    return toPixel(axisY());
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

bool PlotGeometry::inDataArea(int column, int row)
{
    return column >= margin && column <= margin + dataSize && row >= frame - margin - dataSize &&
           row <= frame - margin;
}

bool PlotGeometry::clipToDataArea(double &x1, double &y1, double &x2, double &y2)
{
    // Liang-Barsky: the segment is x1 + t dx, y1 + t dy for t in [lo, hi].
    const double left = margin, right = margin + dataSize;
    const double top = frame - margin - dataSize, bottom = frame - margin;
    const double dx = x2 - x1, dy = y2 - y1;
    double lo = 0, hi = 1;
    const auto edge = [&lo, &hi](double p, double q) {
        if (p == 0)
            return q >= 0; // parallel to the edge: inside it or not at all
        const double t = q / p;
        if (p < 0)
            lo = std::max(lo, t);
        else
            hi = std::min(hi, t);
        return lo <= hi;
    };
    if (!(edge(-dx, x1 - left) && edge(dx, right - x1) && edge(-dy, y1 - top) &&
          edge(dy, bottom - y1)))
        return false;
    const double sx = x1, sy = y1;
    if (lo > 0) {
        x1 = sx + lo * dx;
        y1 = sy + lo * dy;
    }
    if (hi < 1) {
        x2 = sx + hi * dx;
        y2 = sy + hi * dy;
    }
    return true;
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
