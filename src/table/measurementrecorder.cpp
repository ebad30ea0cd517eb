/*
 * Writes one gas measurement (volume, pressure, temperature, amount) as a new table row. plan only
 * reads the table: it finds each quantity's column by its exact title or assigns one, and it picks
 * the row after the last row holding any of those values. record calls plan, adds one row when
 * needed, writes the titles and values, then fills that row's computed columns. columnNames lists
 * the columns that plan would retitle.
 */
#include "table/measurementrecorder.h"

#include "table/cellnumber.h"
#include "table/columnoperations.h"
#include "table/valuetable.h"

#include <QStringList>

namespace {

// Only data rows are checked; the title row does not count, and blank text counts as empty.
bool columnHoldsData(const ValueTable &table, int col)
{
    for (int r = 1; r < table.Rows(); ++r)
        if (!table.TextMatrix(r, col).trimmed().isEmpty())
            return true;
    return false;
}

bool tableHoldsData(const ValueTable &table)
{
    for (int c = 0; c < ValueTable::Cols; ++c)
        if (columnHoldsData(table, c))
            return true;
    return false;
}

// A column the recorder may take: no data and a title nobody chose.
bool columnFree(const ValueTable &table, int col)
{
    // A column still showing its default title counts as free, just like an untitled one.
    const QString title = table.TextMatrix(0, col).trimmed();
    return !columnHoldsData(table, col) &&
           (title.isEmpty() || title == ValueTable::defaultTitle(col));
}

} // namespace

const std::array<QString, MeasurementRecorder::Quantities> &MeasurementRecorder::titles()
{
    // Index q of this array matches quantity q in Plan::columns, Plan::retitle and
    // Measurement::texts.
    static const std::array<QString, Quantities> t{
        QStringLiteral("V (mL)"), QStringLiteral("P (bar)"), QStringLiteral("T (K)"),
        QStringLiteral("n (mmol)")};
    return t;
}

MeasurementRecorder::Measurement MeasurementRecorder::measurement(const QString &volumeLabel,
                                                                  const QString &pressureLabel,
                                                                  double kelvin,
                                                                  double amountMmol)
{
    return GasMeasurement::fromReadings(volumeLabel, pressureLabel, kelvin, amountMmol);
}

MeasurementRecorder::Plan MeasurementRecorder::plan(const ValueTable &table, bool useFreeColumns)
{
    Plan p;
    p.columns.fill(-1);
    bool anyTitled = false;
    for (int q = 0; q < Quantities; ++q) {
        for (int c = 0; c < ValueTable::Cols; ++c) {
            // For each quantity, the leftmost column with its title (trimmed, exact) is used.
            if (table.TextMatrix(0, c).trimmed() == titles()[q]) {
                p.columns[q] = c;
                anyTitled = true;
                break;
            }
        }
    }

    const bool empty = !tableHoldsData(table);
    // On a table with no data and no quantity titles, C1 to C4 are taken and retitled whatever
    // titles they have.
    if (!anyTitled && empty) {
        for (int q = 0; q < Quantities; ++q) {
            p.columns[q] = q;
            p.retitle[q] = true;
        }
    } else {
        // Free columns are used without asking only when at least one quantity is already titled
        // or the caller allows it; otherwise the caller is told NeedsColumns.
        if (!anyTitled && !useFreeColumns) {
            p.outcome = Outcome::NeedsColumns;
            return p;
        }
        // The missing titles take the first free columns, left to right.
        int next = 0;
        for (int q = 0; q < Quantities; ++q) {
            if (p.columns[q] >= 0)
                continue;
            // This checks every column already assigned, titled ones included, so no column is
            // given to two quantities.
            auto taken = [&p](int c) {
                for (int col : p.columns)
                    if (col == c)
                        return true;
                return false;
            };
            // next is not reset between quantities, so the new columns come in increasing order.
            // On NoFreeColumn, p.columns stays partly filled.
            while (next < ValueTable::Cols && (taken(next) || !columnFree(table, next)))
                ++next;
            if (next == ValueTable::Cols) {
                p.outcome = Outcome::NoFreeColumn;
                return p;
            }
            p.columns[q] = next++;
            p.retitle[q] = true;
        }
    }

    // The row after the last one holding a measurement.
    int last = 0;
    // Gaps are not reused: if rows 1 to 3 held values and row 2 was emptied, the new row is still
    // 4.
    for (int r = 1; r < table.Rows(); ++r)
        for (int c : p.columns)
            if (!table.TextMatrix(r, c).trimmed().isEmpty())
                last = r;
    p.row = last + 1;
    // Full is reported here only when the table is already at MaxRowsByCommand rows; a smaller
    // table gets a row added by record.
    if (p.row >= table.Rows() && table.Rows() >= ValueTable::MaxRowsByCommand)
        p.outcome = Outcome::Full;
    return p;
}

MeasurementRecorder::Outcome MeasurementRecorder::record(ValueTable &table, const Measurement &m,
                                                         bool useFreeColumns, int *row)
{
    const Plan p = plan(table, useFreeColumns);
    if (p.outcome != Outcome::Recorded)
        return p.outcome;
    if (p.row >= table.Rows())
        table.insereligne();
    // This catches the case where insereligne did not make the table grow.
    if (p.row >= table.Rows())
        return Outcome::Full;
    for (int q = 0; q < Quantities; ++q) {
        if (p.retitle[q])
            table.setTextMatrix(0, p.columns[q], titles()[q]);
        // In the table's number format, as a typed cell reads once left:
        // "293,0" is "293" in the free form, "293,000" in "########0.000".
        QString text = m.texts[q];
        // reformatCell rewrites the text in place.
        reformatCell(text, table.formatnum().toStdString());
        table.setTextMatrix(p.row, p.columns[q], text);
    }
    // The computed columns follow the measurements.
    ColumnOperations::calculateRow(table, p.row, ColumnOperations::evaluateAsCalculator,
                                   QList<int>(p.columns.begin(), p.columns.end()));
    if (row)
        *row = p.row;
    return Outcome::Recorded;
}

QString MeasurementRecorder::columnNames(const Plan &plan)
{
    // Each retitled column is named by its default title, and the names are joined by ", " in
    // quantity order.
    QStringList names;
    for (int q = 0; q < Quantities; ++q)
        if (plan.retitle[q])
            names << ValueTable::defaultTitle(plan.columns[q]);
    return names.join(QStringLiteral(", "));
}
