#pragma once

#include "core/limits.h"

#include <QString>
#include <QStringList>

// A configuration as a ".P04" file holds it: the temperature control, the
// amount slider, the piston's position and the whole value table.
struct Configuration
{
    static constexpr int Cols = TableLimits::Cols; // the table's columns C1 ... C9

    int sliderT = TemperatureCode::Start; // the thermometer's code (core/gasunits.h)
    int Slidernb = AmountCode::Start;     // n in mol = value * 1e-6
    double pistonLeft = PistonLimits::Start; // left of the piston image, window pixels

    // The table's row count R, title row included, and whether the file gave
    // it (a row count of 1 or less, or not a number, keeps the table's own).
    int Rows = TableLimits::RowsAtStart;
    bool rowsFromFile = true;

    QStringList cells;   // Rows * Cols texts, row by row from the title row
    QStringList exprcol; // Cols expressions, empty for a column without one
    QString formatnum;   // the table's number format pattern

    QString cell(int row, int col) const { return cells.value(row * Cols + col); }
};
