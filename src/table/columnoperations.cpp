#include "table/columnoperations.h"

#include "expression/calculexpr.h"
#include "expression/numbertext.h"
#include "table/cellnumber.h"
#include "table/valuetable.h"

#include <QVector>

#include <algorithm>
#include <cmath>

namespace ColumnOperations {

std::optional<QString> replaceColumnReferences(const ValueTable &table, int row,
                                               const QString &expression)
{
    QString text = expression;
    // Positions are scanned left to right; at each one the nine references
    // are tried in order, so a replaced value is never examined again as a
    // reference (it holds only digits, ".", "-", "+" and "E").
    for (qsizetype j = 0; j < text.size(); ++j) {
        for (int c = 1; c <= 9; ++c) {
            if (j + 1 >= text.size() || text.at(j) != u'C' || text.at(j + 1) != QChar(u'0' + c))
                continue;
            const std::optional<float> value = valeurcellule(table.TextMatrix(row, c - 1));
            if (!value)
                return std::nullopt;
            QString number = QString::fromStdString(nombretexteSimple(*value));
            if (number.startsWith(u' '))
                number.remove(0, 1);
            text.replace(j, 2, number);
        }
    }
    return text;
}

int calculateColumn(ValueTable &table, int col, const QString &expression,
                    const RowEvaluator &evaluate, const Progress &progress)
{
    table.setExprcol(col, expression);
    int notCalculated = 0;
    const int lastRow = table.Rows() - 1;
    for (int r = 1; r <= lastRow; ++r) {
        if (progress)
            progress(r, lastRow);
        const std::optional<QString> text = replaceColumnReferences(table, r, expression);
        const std::optional<double> value = text ? evaluate(*text) : std::nullopt;
        if (value && std::isfinite(*value)) {
            table.setTextMatrix(r, col, table.textecelluleDouble(*value));
        } else {
            table.setTextMatrix(r, col, QString());
            ++notCalculated;
        }
    }
    return notCalculated;
}

std::optional<double> evaluateAsCalculator(const QString &text)
{
    const ExprResult result = calculexpr(text.toStdString(), AngleUnit::Degrees);
    if (!result.ok())
        return std::nullopt;
    const std::optional<double> value = valeurtexteChecked(result.text);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

int calculateRow(ValueTable &table, int row, const RowEvaluator &evaluate, const QList<int> &keep)
{
    if (row < 1 || row >= table.Rows())
        return 0;
    QList<int> pending;
    for (int c = 0; c < ValueTable::Cols; ++c)
        if (!table.exprcol(c).trimmed().isEmpty() && !keep.contains(c) &&
            table.TextMatrix(row, c).trimmed().isEmpty())
            pending << c;
    // A column is computed once the cells it refers to are filled: each pass
    // computes what it can, until a pass computes nothing (a reference to an
    // empty cell, or columns that refer to each other, stay empty).
    int written = 0;
    for (bool progress = true; progress && !pending.isEmpty();) {
        progress = false;
        for (qsizetype i = 0; i < pending.size();) {
            const int c = pending.at(i);
            const std::optional<QString> text =
                replaceColumnReferences(table, row, table.exprcol(c));
            const std::optional<double> value = text ? evaluate(*text) : std::nullopt;
            if (value && std::isfinite(*value)) {
                table.setTextMatrix(row, c, table.textecelluleDouble(*value));
                pending.removeAt(i);
                ++written;
                progress = true;
            } else {
                ++i;
            }
        }
    }
    return written;
}

QString notCalculatedMessage(int count)
{
    if (count == 1)
        return QString::fromUtf8("Une valeur n'a pas \u00e9t\u00e9 calcul\u00e9e.");
    if (count > 1)
        return QString::fromStdString(nombretexte(count)) +
               QString::fromUtf8(" valeurs n'ont pas \u00e9t\u00e9 calcul\u00e9es.");
    return QString();
}

SequenceResult suiteArithmetique(ValueTable &table, int col, const QString &firstText,
                                 const QString &lastText, const QString &stepText)
{
    const float first = valeurcellule(firstText).value_or(0.0f);
    const float last = valeurcellule(lastText).value_or(0.0f);
    const float step = valeurcellule(stepText).value_or(0.0f);
    if (last == first || (first > last && step > 0) || (first < last && step < 0) || step == 0)
        return SequenceResult::Invalid;
    float span = (last - first) / step; // single precision, as every term
    // Decimal values are not exact in binary: 0,1 to 0,9 by 0,1 gives a
    // span of 7,9999995. A span that is a whole number up to that rounding
    // is that whole number, so that the last value is a term.
    const float whole = std::nearbyint(span);
    const bool endsOnLast = std::isfinite(span) && whole >= 1.0f &&
                            std::fabs(span - whole) <= SpanTolerance * whole;
    if (endsOnLast)
        span = whole;
    if (!(span <= 99.0f))
        return SequenceResult::TooManyRows;
    const int m = static_cast<int>(std::trunc(span)) + 1;
    if (m >= table.Rows())
        table.setRows(m + 1);
    for (int i = 1; i <= m; ++i) {
        // The last term is then the last value as typed (0,1, not the
        // 0,09999996 that 0,9 - 8 x 0,1 gives in single precision).
        const float term =
            endsOnLast && i == m ? last : first + step * static_cast<float>(i - 1);
        table.setTextMatrix(i, col, table.textecellule(term));
    }
    return SequenceResult::Written;
}

void effcol(ValueTable &table, int col)
{
    for (int r = 1; r < table.Rows(); ++r)
        table.setTextMatrix(r, col, QString());
}

bool titrecol(ValueTable &table, int col, const QString &answer)
{
    if (answer.trimmed().isEmpty())
        return false;
    return table.setTextMatrix(0, col, answer);
}

void trier(ValueTable &table, int col, bool decreasing)
{
    if (col < 0 || col >= ValueTable::Cols)
        return;
    const QString saved = table.formatnum();
    table.setFormatnum(SortPattern);
    table.formattab();

    struct Row
    {
        std::optional<float> key;
        QVector<QString> cells;
    };
    QVector<Row> rows;
    rows.reserve(table.Rows() - 1);
    for (int r = 1; r < table.Rows(); ++r) {
        Row row;
        row.key = valeurcellule(table.TextMatrix(r, col));
        for (int c = 0; c < ValueTable::Cols; ++c)
            row.cells.append(table.TextMatrix(r, c));
        rows.append(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [decreasing](const Row &a, const Row &b) {
        if (!a.key || !b.key)
            return a.key.has_value() && !b.key.has_value(); // empty cells last
        return decreasing ? *a.key > *b.key : *a.key < *b.key;
    });
    for (int r = 1; r < table.Rows(); ++r)
        for (int c = 0; c < ValueTable::Cols; ++c)
            table.setTextMatrix(r, c, rows.at(r - 1).cells.at(c));

    table.setFormatnum(saved);
    table.formattab();
}

} // namespace ColumnOperations
