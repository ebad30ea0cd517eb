/*
 * Resolves one axis's float range from its settings and a column's cells; false means no drawable
 * range.
 */
#include "graph/axisrange.h"

#include <cmath>

bool AxisRange::resolve(const std::vector<GraphCell> &column, float &lo, float &hi) const
{
    if (automatic && origin) {
        PlotGeometry::extents(column, lo, hi);
    } else if (automatic) {
        if (!PlotGeometry::valueRange(column, lo, hi))
            return false;
        // Equal ends 5 and 5 become 4.5 to 5.5; a lone 0 stays empty and fails.
        if (lo == hi) {
            const float side = std::fabs(lo) / 10.0f;
            lo -= side;
            hi += side;
        }
    } else {
        lo = float(minimum);
        hi = float(maximum);
        if (origin) {
            lo = std::min(lo, 0.0f);
            hi = std::max(hi, 0.0f);
        }
    }
    return std::isfinite(lo) && std::isfinite(hi) && lo < hi;
}
