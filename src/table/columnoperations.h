#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class ValueTable;

// The column commands' work on the table, without any widget: the column
// calculation, the arithmetic sequence, clearing, naming and sorting a
// column. Columns are numbered 0 to 8 (column k is called "C" followed by
// k + 1).
namespace ColumnOperations {

// Evaluates the text of one row (the column references replaced) as the
// calculator evaluates its input; nothing when the row cannot be computed.
using RowEvaluator = std::function<std::optional<double>(const QString &text)>;
// Told before each row: the row and the last data row (the progress bar).
using Progress = std::function<void(int row, int lastRow)>;

// The expression with the column references C1 ... C9 of data row `row`
// replaced by the cells' values (decimal conversion, 7 significant digits,
// no leading space: "2.5", "1234568", "-.5"). Nothing when a referenced cell
// is empty, blank or not a number: the row cannot be computed.
std::optional<QString> replaceColumnReferences(const ValueTable &table, int row,
                                               const QString &expression);

// The column calculation: exprcol(col) becomes the expression, then every
// data row's result is written into (row, col) in the table's format (double
// precision), or the cell is emptied when the row cannot be computed.
// Returns the number of rows not calculated.
int calculateColumn(ValueTable &table, int col, const QString &expression,
                    const RowEvaluator &evaluate, const Progress &progress = {});

// One row's text evaluated as the calculator evaluates it when it opens
// ("Degrés", "Standard" display): the result read back with 15 significant
// digits, or nothing when the evaluation fails.
std::optional<double> evaluateAsCalculator(const QString &text);

// The cells of data row `row` in the computed columns (those with an
// expression), each computed with its column's expression as the column
// calculation computes it. Only empty cells are written: a value there is
// kept, and so are the columns in `keep`. A computed column that refers to
// another one is computed after it. Returns the number of cells written.
int calculateRow(ValueTable &table, int row, const RowEvaluator &evaluate,
                 const QList<int> &keep = {});

// The closing message of a calculation with that many rows not calculated;
// empty when every row was calculated.
QString notCalculatedMessage(int count);

// The arithmetic sequence from the three fields' texts (cell syntax, an
// empty or non-numeric field counting as 0), all in single precision.
// A span (last - first) / step this close to a whole number, relative to
// it, counts as that whole number.
inline constexpr float SpanTolerance = 1e-6f;
enum class SequenceResult
{
    Written,
    Invalid,
    TooManyRows
};
SequenceResult suiteArithmetique(ValueTable &table, int col, const QString &first,
                                 const QString &last, const QString &step);

// Empties the column's data cells; title and expression stay.
void effcol(ValueTable &table, int col);

// The column's new title: taken as typed unless it is blank (returns false
// then and changes nothing).
bool titrecol(ValueTable &table, int col, const QString &answer);

// Sorts every data row on the column's values, increasing or decreasing;
// whole rows move and the title row stays. Cells are first rewritten with
// every digit shown (so text that is not a number is erased), then in the
// table's format again. Empty cells go to the end in both orders; equal
// values keep their order.
inline const QString SortPattern =
    QStringLiteral("#############################0.##############################");
void trier(ValueTable &table, int col, bool decreasing);

} // namespace ColumnOperations
