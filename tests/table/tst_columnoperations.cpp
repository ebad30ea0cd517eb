// The column operations on the table, without any window: column
// references, the column calculation, its closing message, the arithmetic
// sequence, clearing, naming and sorting a column.

#include "expression/calculexpr.h"
#include "expression/numbertext.h"
#include "table/columnoperations.h"
#include "table/valuetable.h"

#include <QTest>

using namespace ColumnOperations;

namespace {

// Evaluates a row as the calculator does in its "Standard" display.
std::optional<double> evaluateRow(const QString &text)
{
    // The evaluation goes three steps, and any failure gives no value. The expression is computed
    // with angles in degrees. The result text is parsed with valeurtexteChecked. The parsed number
    // is then run through nombretexte and read back with valeurtexte, so the row gets the number
    // that its formatted text reads as.
    const ExprResult result = calculexpr(text.toStdString(), AngleUnit::Degrees);
    if (!result.ok())
        return std::nullopt;
    const std::optional<double> value = valeurtexteChecked(result.text);
    if (!value)
        return std::nullopt;
    return valeurtexte(nombretexte(*value));
}

// Collects the data cells of one column from row 1 to Rows() - 1, in row order. Row 0 holds the
// column title, which the tests read separately with TextMatrix(r, col) at r = 0.
QStringList column(const ValueTable &table, int col)
{
    QStringList cells;
    for (int r = 1; r < table.Rows(); ++r)
        cells.append(table.TextMatrix(r, col));
    return cells;
}

// Grows the table only when it has too few rows and never shrinks it. Cell i of the list goes to
// row i + 1, and rows below the list keep what they held.
void fillColumn(ValueTable &table, int col, const QStringList &cells)
{
    if (table.Rows() < cells.size() + 1)
        table.setRows(int(cells.size()) + 1);
    for (int r = 1; r <= cells.size(); ++r)
        table.setTextMatrix(r, col, cells.at(r - 1));
}

} // namespace

// QtTest feeds each slot ending in _data to the slot of the same name without the suffix, one row
// at a time, and each test reads the columns back with QFETCH.
class TestColumnOperations : public QObject
{
    Q_OBJECT

private slots:
    void replaceColumnReferences_data();
    void replaceColumnReferences();
    void calculateColumn_data();
    void calculateColumn();
    void calculationOrderAndProgress();
    void notCalculatedMessage_data();
    void notCalculatedMessage();
    void suiteArithmetique_data();
    void suiteArithmetique();
    void suiteKeepsCellsBelowAndRows();
    void effcol();
    void titrecol_data();
    void titrecol();
    void trier_data();
    void trier();
    void trierErasesTextAndKeepsFormat();
};

// clang-format off
void TestColumnOperations::replaceColumnReferences_data()
{
    // Columns c1 and c2 are the cells of table columns 0 and 1 that the expression names C1 and
    // C2. "computed" tells whether a substitution is expected at all, and "text" is the expression
    // it should produce.
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("c1");
    QTest::addColumn<QString>("c2");
    QTest::addColumn<bool>("computed");
    QTest::addColumn<QString>("text");

    // Substituted values use a decimal point. The seven-digit case shows rounding to seven
    // significant digits (1234567,89 becomes 1234568), and the following rows show a dropped
    // leading zero and the E+nn / E-nn exponent form.
    QTest::newRow("decimal comma") << "C1 * 2"
                                   << "2,5"
                                   << "" << true << "2.5 * 2";
    QTest::newRow("seven digits") << "C1"
                                  << "1234567,89"
                                  << "" << true << "1234568";
    QTest::newRow("no zero before the point") << "C1"
                                              << "-0,5"
                                              << "" << true << "-.5";
    QTest::newRow("exponent form") << "C1"
                                   << "1,5E+08"
                                   << "" << true << "1.5E+08";
    QTest::newRow("small value") << "C1"
                                 << "0,00001"
                                 << "" << true << "1E-05";
    // References can touch: C1C2 with cells 1 and 2 becomes "12", with no operator added between
    // the values.
    QTest::newRow("glued references") << "C1C2"
                                      << "1"
                                      << "2" << true << "12";
    QTest::newRow("twice") << "C1 + C1"
                           << "3"
                           << "" << true << "3 + 3";
    // A negative value is inserted as it stands, without parentheses, giving "5 - -2".
    QTest::newRow("negative after minus") << "C2 - C1"
                                          << "-2"
                                          << "5" << true << "5 - -2";
    QTest::newRow("no reference") << "2 + 3"
                                  << ""
                                  << "" << true << "2 + 3";
    QTest::newRow("only the referenced cells matter") << "C2 * 2"
                                                      << ""
                                                      << "4" << true << "4 * 2";
    // Only an upper-case C followed by a digit from 1 counts as a reference. Lower case, C0 and a
    // C alone stay in the text unchanged.
    QTest::newRow("lower case is no reference") << "c1 + 1"
                                                << "7"
                                                << "" << true << "c1 + 1";
    QTest::newRow("C0 is no reference") << "C0"
                                        << "7"
                                        << "" << true << "C0";
    QTest::newRow("a lone C") << "2 * C"
                              << "7"
                              << "" << true << "2 * C";
    // Only one digit is read after C, so "C10" is C1 followed by a literal 0: with C1 = 5 the
    // result is "50".
    QTest::newRow("followed by a digit") << "C10"
                                         << "5"
                                         << "" << true << "50";
    // An empty, blank or half-typed cell ("5-") in any referenced column gives no result, even
    // when another reference is filled.
    QTest::newRow("empty cell") << "C1 * 2"
                                << ""
                                << "" << false << "";
    QTest::newRow("blank cell") << "C1 * 2"
                                << "   "
                                << "" << false << "";
    QTest::newRow("cell being typed") << "C1 * 2"
                                      << "5-"
                                      << "" << false << "";
    QTest::newRow("second reference empty") << "C1 + C2"
                                            << "1"
                                            << "" << false << "";
}
// clang-format on

void TestColumnOperations::replaceColumnReferences()
{
    QFETCH(QString, expression);
    QFETCH(QString, c1);
    QFETCH(QString, c2);
    QFETCH(bool, computed);
    QFETCH(QString, text);
    // The values sit in row 3, and that row is passed to replaceColumnReferences, so a default
    // table is enough. Column 0 answers to C1 and column 1 to C2.
    ValueTable table;
    table.setTextMatrix(3, 0, c1);
    table.setTextMatrix(3, 1, c2);
    const std::optional<QString> replaced =
        ColumnOperations::replaceColumnReferences(table, 3, expression);
    // The text is only checked when a substitution is expected, because an empty optional has no
    // value to compare.
    QCOMPARE(replaced.has_value(), computed);
    if (computed)
        QCOMPARE(*replaced, text);
}

// clang-format off
void TestColumnOperations::calculateColumn_data()
{
    // The table's number format shapes every written cell. The calculated column is index 2 (C3),
    // and notCalculated is the count the call should return.
    QTest::addColumn<QStringList>("c1");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QStringList>("c3");
    QTest::addColumn<int>("notCalculated");

    // Rows that fail are left empty. Here the empty middle cell gives "" and a count of 1, while
    // -2 * 2 gives -4.
    QTest::newRow("one empty cell") << QStringList{"1,5", "", "-2"} << ""
                                    << "C1 * 2" << QStringList{"3", "", "-4"} << 1;
    QTest::newRow("every row fails") << QStringList(10, "1") << ""
                                     << "C1 / 0" << QStringList(10, QString()) << 10;
    // An empty expression fails no row and writes 0 in the table format, "0,00". With no
    // reference, every row gets the same constant 5.
    QTest::newRow("empty expression") << QStringList{"1", "2"} << "########0.00"
                                      << "" << QStringList{"0,00", "0,00"} << 0;
    QTest::newRow("no reference") << QStringList{"", "", ""} << ""
                                  << "2 + 3" << QStringList{"5", "5", "5"} << 0;
    // With format 0.000E+00, 1234,5 is written as 1,235E+03. Without a format, 1 / 3 keeps fifteen
    // digits.
    QTest::newRow("format") << QStringList{"1234,5"} << "0.000E+00"
                            << "C1 * 1" << QStringList{"1,235E+03"} << 0;
    QTest::newRow("double precision") << QStringList{"3"} << ""
                                      << "1 / C1" << QStringList{"0,333333333333333"} << 0;
    QTest::newRow("syntax error") << QStringList{"1", "2"} << ""
                                  << "C1 *" << QStringList{"", ""} << 2;
    // 1E+38 ^ 9 overflows, so that row is counted as not calculated and left empty.
    QTest::newRow("overflow") << QStringList{"1E+38"} << ""
                              << "C1 ^ 9" << QStringList{""} << 1;
}
// clang-format on

void TestColumnOperations::calculateColumn()
{
    QFETCH(QStringList, c1);
    QFETCH(QString, format);
    QFETCH(QString, expression);
    QFETCH(QStringList, c3);
    QFETCH(int, notCalculated);
    ValueTable table;
    // Sizes the table to exactly one data row per input cell, so column() returns lists the same
    // length as c3.
    table.setRows(int(c1.size()) + 1);
    table.setFormatnum(format);
    fillColumn(table, 0, c1);
    // Column 3 is first filled with "99" so the test can show that failed rows are emptied rather
    // than left holding their old value.
    fillColumn(table, 2, QStringList(c1.size(), QStringLiteral("99")));
    QCOMPARE(ColumnOperations::calculateColumn(table, 2, expression, evaluateRow), notCalculated);
    QCOMPARE(column(table, 2), c3);
    // The expression is stored as the column's expression even when it is empty or when every row
    // fails.
    QCOMPARE(table.exprcol(2), expression);
    QCOMPARE(column(table, 0), c1); // the other columns are untouched
}

// The expression is stored before the rows are computed; each row is
// reported before it is computed; a column may refer to itself.
void TestColumnOperations::calculationOrderAndProgress()
{
    ValueTable table;
    // Four rows means three data rows, which is why the progress callback expects lastRow to be 3.
    table.setRows(4);
    fillColumn(table, 0, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    QStringList seenExpressions;
    QList<int> progress;
    // The optional fourth argument is a progress callback that receives the current row and the
    // last data row.
    const int failed = ColumnOperations::calculateColumn(
        table, 0, QStringLiteral("C1 + 1"),
        [&](const QString &text) {
            // The stored expression is recorded at each evaluation, which proves it was set before
            // the first row was computed.
            seenExpressions.append(table.exprcol(0));
            return evaluateRow(text);
        },
        [&](int row, int lastRow) {
            QCOMPARE(lastRow, 3);
            progress.append(row);
        });
    QCOMPARE(failed, 0);
    QCOMPARE(seenExpressions, QStringList(3, QStringLiteral("C1 + 1")));
    QCOMPARE(progress, (QList<int>{1, 2, 3}));
    // Column 0 refers to itself. Each row reads its old value before it is overwritten, so 1, 2, 3
    // become 2, 3, 4.
    QCOMPARE(column(table, 0), (QStringList{"2", "3", "4"}));
}

// clang-format off
void TestColumnOperations::notCalculatedMessage_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("message");
    // A count of zero gives a null string. A count of one gives the singular sentence. Larger
    // counts give a leading space, the number, and the plural sentence.
    QTest::newRow("none") << 0 << QString();
    QTest::newRow("one") << 1
                         << QString::fromUtf8("Une valeur n'a pas \u00e9t\u00e9 calcul\u00e9e.");
    QTest::newRow("two") << 2
                         << QString::fromUtf8(" 2 valeurs n'ont pas \u00e9t\u00e9 calcul\u00e9es.");
    QTest::newRow("hundred") << 100
                             << QString::fromUtf8(
                                    " 100 valeurs n'ont pas \u00e9t\u00e9 calcul\u00e9es.");
}
// clang-format on

void TestColumnOperations::notCalculatedMessage()
{
    QFETCH(int, count);
    QFETCH(QString, message);
    QCOMPARE(ColumnOperations::notCalculatedMessage(count), message);
}

// clang-format off
void TestColumnOperations::suiteArithmetique_data()
{
    // first, last and step are typed text with decimal commas. "result" is the SequenceResult as
    // an int, "rows" is the expected Rows() afterwards, and "values" are the expected cells from
    // row 1 of column 4.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("values");

    // The enum values are converted to int so they can sit in an int data column.
    const int written = int(SequenceResult::Written);
    const int invalid = int(SequenceResult::Invalid);
    const int tooMany = int(SequenceResult::TooManyRows);
    // Eleven terms need eleven data rows, so the default table, which has ten data rows (Rows() =
    // 11), grows to 12.
    QTest::newRow("0 to 1 by 0,1")
        << "0"
        << "1"
        << "0,1" << written << 12
        << QStringList{"0", "0,1", "0,2", "0,3", "0,4", "0,5", "0,6", "0,7", "0,8", "0,9", "1"};
    QStringList hundred;
    for (int i = 1; i <= 100; ++i)
        hundred.append(QString::number(i));
    // One hundred terms is still accepted, giving 101 rows. From 1 to 101 is one term too many, so
    // it returns TooManyRows and leaves the table at its default size with nothing written.
    QTest::newRow("1 to 100") << "1"
                              << "100"
                              << "1" << written << 101 << hundred;
    QTest::newRow("1 to 101") << "1"
                              << "101"
                              << "1" << tooMany << 11 << QStringList();
    // A step whose sign runs against the direction, a zero or empty step, first equal to last, or
    // both bounds empty gives Invalid, and nothing is written.
    QTest::newRow("decreasing with positive step") << "5"
                                                   << "1"
                                                   << "1" << invalid << 11 << QStringList();
    QTest::newRow("increasing with negative step") << "1"
                                                   << "5"
                                                   << "-1" << invalid << 11 << QStringList();
    QTest::newRow("zero step") << "1"
                               << "5"
                               << "0" << invalid << 11 << QStringList();
    QTest::newRow("empty step") << "1"
                                << "5"
                                << "" << invalid << 11 << QStringList();
    QTest::newRow("first equals last") << "3"
                                       << "3"
                                       << "1" << invalid << 11 << QStringList();
    QTest::newRow("two empty fields") << ""
                                      << ""
                                      << "1" << invalid << 11 << QStringList();
    QTest::newRow("10 to 0 by -2,5")
        << "10"
        << "0"
        << "-2,5" << written << 11 << QStringList{"10", "7,5", "5", "2,5", "0"};
    // An empty first bound is read as 0, so the sequence runs 0, 1, 2, 3.
    QTest::newRow("empty first") << ""
                                 << "3"
                                 << "1" << written << 11 << QStringList{"0", "1", "2", "3"};
    // Terms stop before passing last: 0,9 + 0,3 = 1,2 exceeds 1, so 1 itself is never written.
    QTest::newRow("last not reached")
        << "0"
        << "1"
        << "0,3" << written << 11 << QStringList{"0", "0,3", "0,6", "0,9"};
    // The trailing "" checks that no extra term appears after last. Nine terms are written and row
    // 10 stays empty.
    QTest::newRow("0,1 to 0,9 by 0,1: the last value is a term")
        << "0,1"
        << "0,9"
        << "0,1" << written << 11
        << QStringList{"0,1", "0,2", "0,3", "0,4", "0,5", "0,6", "0,7", "0,8", "0,9", ""};
    // The bound is reached exactly: 17,7 + 4 × 3,3 = 30,9 is written, and row 6 stays empty.
    QTest::newRow("17,7 to 30,9 by 3,3")
        << "17,7"
        << "30,9"
        << "3,3" << written << 11 << QStringList{"17,7", "21", "24,3", "27,6", "30,9", ""};
    QTest::newRow("0,9 to 0,1 by -0,1")
        << "0,9"
        << "0,1"
        << "-0,1" << written << 11
        << QStringList{"0,9", "0,8", "0,7", "0,6", "0,5", "0,4", "0,3", "0,2", "0,1", ""};
    // The 98 middle terms are wildcards. Only the first term 0 and the hundredth term 9,9 must
    // match exactly.
    QStringList tenths(98, QStringLiteral("*")); // single precision: 8,400001 among them
    tenths.prepend(QStringLiteral("0"));
    tenths.append(QStringLiteral("9,9"));
    QTest::newRow("0 to 9,9 by 0,1: 100 values") << "0"
                                                << "9,9"
                                                << "0,1" << written << 101 << tenths;
    // From 0 to 10 by 0,1 makes 101 terms, one more than allowed.
    QTest::newRow("0 to 10 by 0,1: 101 values") << "0"
                                                << "10"
                                                << "0,1" << tooMany << 11 << QStringList();
    // 0,9999 falls just short of 1, so the terms run 0 to 0,9. That is ten terms, which fit the
    // ten default data rows without adding a row.
    QTest::newRow("just short of a whole span")
        << "0"
        << "0,9999"
        << "0,1" << written << 11
        << QStringList{"0", "0,1", "0,2", "0,3", "0,4", "0,5", "0,6", "0,7", "0,8", "0,9"};
    // A span or step that would need far more than 100 terms is refused as TooManyRows, and no
    // cell is written.
    QTest::newRow("huge span") << "-3E+38"
                               << "3E+38"
                               << "1" << tooMany << 11 << QStringList();
    QTest::newRow("tiny step") << "0"
                               << "1"
                               << "1E-30" << tooMany << 11 << QStringList();
}
// clang-format on

void TestColumnOperations::suiteArithmetique()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, step);
    QFETCH(int, result);
    QFETCH(int, rows);
    QFETCH(QStringList, values);
    ValueTable table;
    // Each case starts from a default table and writes into column index 4.
    QCOMPARE(int(ColumnOperations::suiteArithmetique(table, 4, first, last, step)), result);
    QCOMPARE(table.Rows(), rows);
    if (values.isEmpty()) {
        // When nothing is written, every data cell of the column must still be empty.
        QCOMPARE(column(table, 4), QStringList(table.Rows() - 1, QString())); // nothing written
    } else {
        // "*": a term whose last digit depends on single-precision rounding.
        QStringList written = column(table, 4).mid(0, values.size());
        // A wildcard accepts any non-empty cell. An empty cell is left as it is, so the comparison
        // still fails when a term is missing.
        for (qsizetype i = 0; i < values.size(); ++i)
            if (values.at(i) == QLatin1String("*") && !written.at(i).isEmpty())
                written[i] = values.at(i);
        QCOMPARE(written, values);
    }
}

void TestColumnOperations::suiteKeepsCellsBelowAndRows()
{
    ValueTable table;
    // With 21 rows and format ########0.00, five terms are written as 1,00 to 5,00. The "keep"
    // cell in row 6 and the cell in row 20 survive, and the row count does not change.
    table.setRows(21);
    table.setFormatnum(QStringLiteral("########0.00"));
    table.setTextMatrix(6, 1, QStringLiteral("keep"));
    table.setTextMatrix(20, 1, QStringLiteral("8,00"));
    QCOMPARE(ColumnOperations::suiteArithmetique(table, 1, QStringLiteral("1"), QStringLiteral("5"),
                                                 QStringLiteral("1")),
             SequenceResult::Written);
    QCOMPARE(table.Rows(), 21);
    QCOMPARE(column(table, 1).mid(0, 6),
             (QStringList{"1,00", "2,00", "3,00", "4,00", "5,00", "keep"}));
    QCOMPARE(table.TextMatrix(20, 1), QStringLiteral("8,00"));

    // Exactly as many terms as data rows: no row is added.
    ValueTable full;
    // A default table has ten data rows, so ten terms fill it exactly and Rows() stays 11.
    QCOMPARE(ColumnOperations::suiteArithmetique(full, 0, QStringLiteral("1"), QStringLiteral("10"),
                                                 QStringLiteral("1")),
             SequenceResult::Written);
    QCOMPARE(full.Rows(), 11);
}

void TestColumnOperations::effcol()
{
    // The column gets a title, an expression and ten values, next to a neighbour column. Clearing
    // should empty only the data cells of column 2, keeping its title and expression and leaving
    // column 3 as it was.
    ValueTable table;
    table.setTextMatrix(0, 2, QStringLiteral("Volume"));
    table.setExprcol(2, QStringLiteral("C1 * 2"));
    fillColumn(table, 2, QStringList(10, QStringLiteral("4")));
    fillColumn(table, 3, QStringList(10, QStringLiteral("5")));
    ColumnOperations::effcol(table, 2);
    QCOMPARE(column(table, 2), QStringList(10, QString()));
    QCOMPARE(column(table, 3), QStringList(10, QStringLiteral("5")));
    QCOMPARE(table.TextMatrix(0, 2), QStringLiteral("Volume"));
    QCOMPARE(table.exprcol(2), QStringLiteral("C1 * 2"));
}

// clang-format off
void TestColumnOperations::titrecol_data()
{
    // A non-blank answer is stored exactly, blanks included, and the call returns true. An empty
    // or blank answer returns false, and the header of column index 2 reads "C3".
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("title");
    QTest::newRow("a name") << "P (bar)" << true << "P (bar)";
    QTest::newRow("blanks kept") << "  V  " << true << "  V  ";
    QTest::newRow("empty") << "" << false << "C3";
    QTest::newRow("blank") << "   " << false << "C3";
}
// clang-format on

void TestColumnOperations::titrecol()
{
    QFETCH(QString, answer);
    QFETCH(bool, taken);
    QFETCH(QString, title);
    ValueTable table;
    QCOMPARE(ColumnOperations::titrecol(table, 2, answer), taken);
    QCOMPARE(table.TextMatrix(0, 2), title);
}

// clang-format off
void TestColumnOperations::trier_data()
{
    // Keys sit in column index 3. The marks 10, 20, 30, … in column 1 follow their rows, which
    // shows that whole rows move.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("decreasing");
    QTest::addColumn<QStringList>("sortedKeys");
    QTest::addColumn<QStringList>("sortedMarks");

    // The marks in column 1 show that whole rows move.
    QTest::newRow("increasing") << QStringList{"3", "", "1", "2"} << false
                                << QStringList{"1", "2", "3", ""}
                                << QStringList{"30", "40", "10", "20"};
    QTest::newRow("decreasing") << QStringList{"3", "", "1", "2"} << true
                                << QStringList{"3", "2", "1", ""}
                                << QStringList{"10", "40", "30", "20"};
    // Keys are compared as numbers, including decimal commas, negatives and exponents, not as
    // text.
    QTest::newRow("negatives and decimals")
        << QStringList{"-1,5", "2", "-10", "0,25"} << false
        << QStringList{"-10", "-1,5", "0,25", "2"} << QStringList{"30", "10", "40", "20"};
    // The sort is stable: equal keys keep their original order, so the two 1s come out as marks 20
    // then 40.
    QTest::newRow("equal values keep their order")
        << QStringList{"2", "1", "2", "1"} << false << QStringList{"1", "1", "2", "2"}
        << QStringList{"20", "40", "10", "30"};
    QTest::newRow("exponents") << QStringList{"1E+20", "1E-20", "5"} << true
                               << QStringList{"1E+20", "5", "1E-20"}
                               << QStringList{"10", "30", "20"};
}
// clang-format on

void TestColumnOperations::trier()
{
    QFETCH(QStringList, keys);
    QFETCH(bool, decreasing);
    QFETCH(QStringList, sortedKeys);
    QFETCH(QStringList, sortedMarks);
    ValueTable table;
    table.setRows(int(keys.size()) + 1);
    fillColumn(table, 3, keys);
    QStringList marks;
    for (int i = 1; i <= keys.size(); ++i)
        marks.append(QString::number(10 * i));
    fillColumn(table, 1, marks);
    ColumnOperations::trier(table, 3, decreasing);
    QCOMPARE(column(table, 3), sortedKeys);
    QCOMPARE(column(table, 1), sortedMarks);
    // After sorting, the header of column index 3 reads "C4".
    QCOMPARE(table.TextMatrix(0, 3), QStringLiteral("C4"));
}

void TestColumnOperations::trierErasesTextAndKeepsFormat()
{
    // The table has three data rows with a number format and a title on column 0.
    ValueTable table;
    table.setRows(4);
    table.setFormatnum(QStringLiteral("########0.00"));
    table.setTextMatrix(0, 0, QStringLiteral("Title"));
    fillColumn(table, 0, {QStringLiteral("2,00"), QStringLiteral("1,00"), QStringLiteral("3,00")});
    // Column 5 mixes text, a number and an empty cell. Sorting by column 0 puts the 1,00 row
    // first.
    fillColumn(table, 5, {QStringLiteral("abc"), QStringLiteral("1,5"), QStringLiteral("")});
    ColumnOperations::trier(table, 0, false);
    QCOMPARE(table.formatnum(), QStringLiteral("########0.00"));
    QCOMPARE(column(table, 0), (QStringList{"1,00", "2,00", "3,00"}));
    // The moved 1,5 is rewritten in the table format as 1,50, while the text "abc" is erased after
    // moving to the second row.
    QCOMPARE(column(table, 5), (QStringList{"1,50", "", ""})); // text erased, format applied
    QCOMPARE(table.TextMatrix(0, 0), QStringLiteral("Title"));
}

// QTEST_MAIN provides main(), which runs every private slot in declaration order. The .moc include
// is needed because a Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestColumnOperations)
#include "tst_columnoperations.moc"
