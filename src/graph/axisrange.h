#pragma once

#include "graph/plotgeometry.h"

#include <vector>

// How one axis of the graph chooses its range: automatic (from the column's
// values) or the minimum and maximum the user typed, with the origin forced
// into the range or not.
struct AxisRange
{
    bool automatic = true;
    bool origin = true; // 0 always lies in the range
    double minimum = 0; // chosen range, in the column's unit
    double maximum = 0;

    // The range for a column. Automatic with the origin: the smallest and
    // greatest of 0 and the values, as the graph always did. Automatic
    // without it: the values' own range (a single value gets 10 % either
    // side). Chosen: minimum to maximum, widened to 0 with the origin.
    // Returns false when the range is empty: the graph cannot be drawn.
    bool resolve(const std::vector<GraphCell> &column, float &lo, float &hi) const;

    bool operator==(const AxisRange &) const = default;
};
