#pragma once

#include "graph/axisrange.h"

// What the user chose in the graph window: the two columns, the drawing
// options, the axes' ranges and the model. The live view of the
// measurements draws its graph with the choices last made there.
struct GraphChoice
{
    int abscissa = 0; // table column, 0 .. 8 (C1 by default)
    int ordinate = 1; // C2 by default
    bool joinPoints = true;
    bool crosses = true;
    bool grid = true;
    bool graduations = true;
    int model = -1; // a ModelKind, or -1 for none
    AxisRange x;
    AxisRange y;

    bool operator==(const GraphChoice &) const = default;
};
