#pragma once

#include "core/gasmeasurement.h"

#include <QString>

#include <array>

class ValueTable;

// "Relever la mesure": writes one state of the gas into the value table, as
// the texts a learner would type after reading the labels (decimal comma):
// V in mL, P in bar, T in kelvin (one decimal) and n in mmol.
//
// The four quantities go into the columns titled "V (mL)", "P (bar)",
// "T (K)" and "n (mmol)" wherever they are, in the row after the last one
// holding a measurement. In a table without data, C1 to C4 are titled so.
// A cell holding data is never overwritten. The texts are written in the
// table's number format, as a typed cell is once left, and the row's empty
// cells in the computed columns (those with an expression, "Calculer") are
// computed with their expression, so that they follow the measurements.
class MeasurementRecorder
{
public:
    static constexpr int Quantities = 4;
    static const std::array<QString, Quantities> &titles();

    // The four cell texts of one measurement: V, P, T, n (the gas model
    // gives it).
    using Measurement = GasMeasurement;

    // GasMeasurement::fromReadings.
    static Measurement measurement(const QString &volumeLabel, const QString &pressureLabel,
                                   double kelvin, double amountMmol);

    enum class Outcome {
        Recorded,     // written
        NeedsColumns, // no column carries the titles and the table holds other data
        NoFreeColumn, // the titles are missing and too few columns are free
        Full,         // the last row is used and the table may not grow
    };

    struct Plan
    {
        Outcome outcome = Outcome::Recorded;
        std::array<int, Quantities> columns{}; // where V, P, T, n go
        std::array<bool, Quantities> retitle{}; // the column's title is to be written
        int row = 0;                            // may be Rows(): a row is then added
    };

    // Where a measurement would go. With `useFreeColumns`, missing titled
    // columns are taken from the free ones (no data, default or empty title)
    // even when the table holds other data: the answer to NeedsColumns.
    static Plan plan(const ValueTable &table, bool useFreeColumns = false);

    // Writes the measurement where plan() says, adding a row when the last
    // one is used (up to the row commands' limit), in the table's number
    // format; then the row's computed cells are filled. Nothing changes unless
    // the outcome is Recorded; `row` receives the row written.
    static Outcome record(ValueTable &table, const Measurement &m, bool useFreeColumns = false,
                          int *row = nullptr);

    // The names of the columns a plan would newly title, for a question:
    // "C5, C6, C7, C8".
    static QString columnNames(const Plan &plan);
};
