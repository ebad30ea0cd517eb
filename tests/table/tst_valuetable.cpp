// The value table's core: cell conversions, key-by-key editing, leaving a
// cell, row commands, clearing and reformatting, without any widget.

#include "table/cellnumber.h"
#include "table/valuetable.h"

#include <QSignalSpy>
#include <QTest>

#include <cfloat>

// Each slot with a _data companion is data-driven: QtTest first calls the _data slot to build
// named rows, then runs the test slot once per row, which reads the columns back with QFETCH.
class TestValueTable : public QObject
{
    Q_OBJECT

private slots:
    void valeurcellule_data();
    void valeurcellule();
    void textecellule_data();
    void textecellule();
    void typingThenLeaving_data();
    void typingThenLeaving();
    void deleteKeyAndTitles();
    void typedFlag();
    void startState();
    void insligsous_data();
    void insligsous();
    void insereligne_data();
    void insereligne();
    void efflig_data();
    void efflig();
    void efftableauKeepsFormat();
    void formattab_data();
    void formattab();
    void setRowsBounds();
    void changesAreSignalled();
    void unsavedData();
};

// The rows set out the cell syntax that is accepted: a comma as the decimal separator, an optional
// leading sign, an optional exponent with E or e, and blanks only around the number. A decimal
// point, an inner blank, a lone sign or comma, and values past the float range are all rejected.
void TestValueTable::valeurcellule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<float>("value");

    QTest::newRow("integer") << "12" << true << 12.0f;
    QTest::newRow("decimal comma") << "1,5" << true << 1.5f;
    QTest::newRow("negative") << "-2" << true << -2.0f;
    QTest::newRow("explicit plus") << "+3" << true << 3.0f;
    QTest::newRow("exponent E") << "1E3" << true << 1000.0f;
    QTest::newRow("exponent e, negative") << "2,5e-2" << true << 0.025f;
    QTest::newRow("exponent with plus") << "1,50E+00" << true << 1.5f;
    QTest::newRow("leading comma") << ",5" << true << 0.5f;
    QTest::newRow("trailing comma") << "5," << true << 5.0f;
    QTest::newRow("blanks around") << "  3,25 \t" << true << 3.25f;
    // The value 1234567,89 reads back as 1234568 because a float keeps only about 7 significant
    // digits, and the row compares floats exactly.
    QTest::newRow("single precision") << "1234567,89" << true << 1234568.0f;
    // An underflow is still a conversion: 1E-60 becomes 0 instead of being rejected.
    QTest::newRow("tiny reads as zero") << "1E-60" << true << 0.0f;
    QTest::newRow("empty") << "" << false << 0.0f;
    QTest::newRow("blanks only") << "   " << false << 0.0f;
    QTest::newRow("trailing minus") << "5-" << false << 0.0f;
    QTest::newRow("minus alone") << "-" << false << 0.0f;
    QTest::newRow("comma alone") << "," << false << 0.0f;
    QTest::newRow("two commas") << "1,5,3" << false << 0.0f;
    QTest::newRow("decimal point") << "1.5" << false << 0.0f;
    QTest::newRow("exponent without digits") << "1E" << false << 0.0f;
    QTest::newRow("exponent alone") << "E3" << false << 0.0f;
    QTest::newRow("title text") << "C1" << false << 0.0f;
    QTest::newRow("blank inside") << "1 5" << false << 0.0f;
    QTest::newRow("beyond single precision") << "1E39" << false << 0.0f;
    // FLT_MAX is about 3,40282E+38, so its four-digit scientific text 3,403E+38 lies slightly
    // above it. That text must still read back as FLT_MAX, while 3,4031E+38 is refused, so a cell
    // written in that format can be read back.
    QTest::newRow("largest single in \"0.000E+00\"") << "3,403E+38" << true << FLT_MAX;
    QTest::newRow("its negative") << "-3,403E+38" << true << -FLT_MAX;
    QTest::newRow("just past it") << "3,4031E+38" << false << 0.0f;
    QTest::newRow("far beyond double") << "1E400" << false << 0.0f;
    QTest::newRow("infinity word") << "inf" << false << 0.0f;
}

void TestValueTable::valeurcellule()
{
    QFETCH(QString, text);
    QFETCH(bool, converts);
    QFETCH(float, value);

    // The global qualifier is needed because, inside this slot, an unqualified valeurcellule would
    // name the slot itself instead of the free function.
    const std::optional<float> result = ::valeurcellule(text);
    QCOMPARE(result.has_value(), converts);
    // A failing row's 0.0f is only filler, because the value is compared only when a conversion is
    // expected.
    if (converts)
        QCOMPARE(*result, value);
}

// An empty pattern is the free form, which shows up to 7 significant digits with trailing zeros
// dropped. "########0.00" fixes the decimals, and "0.00E+00" gives a scientific mantissa with a
// signed two-digit exponent; every result uses a comma.
void TestValueTable::textecellule_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    QTest::newRow("free, decimals") << 1.5f << ""
                                    << "1,5";
    QTest::newRow("free, whole") << 1000.0f << ""
                                 << "1000";
    // The float nearest 1234567.89 is 1234567.875, and seven significant digits round it to
    // 1234568.
    QTest::newRow("free, 7 digits") << 1234567.89f << ""
                                    << "1234568";
    QTest::newRow("free, below one") << 0.0258f << ""
                                     << "0,0258";
    QTest::newRow("2 decimals") << 3.14159f << "########0.00"
                                << "3,14";
    QTest::newRow("3 decimals") << 1.5f << "########0.000"
                                << "1,500";
    QTest::newRow("sci 3 digits") << 1.5f << "0.00E+00"
                                  << "1,50E+00";
    // A mantissa of -3,213535 rounded to three decimals gives -3,214, and the exponent is written
    // +04.
    QTest::newRow("sci 4 digits") << -32135.35f << "0.000E+00"
                                  << "-3,214E+04";

    // The example table of the format dialog: three samples in the five formats.
    const QString patterns[] = {"########0.00", "########0.000", "", "0.00E+00", "0.000E+00"};
    // Each sample crossed with each of the five patterns becomes its own row. For example, 0.0258
    // with two fixed decimals gives 0,03, and with "0.000E+00" gives 2,580E-02.
    const float samples[] = {3.141593f, -32135.35f, 0.0258f};
    // shown[s][p] is the expected text of sample s in pattern p, in the same order as samples and
    // patterns.
    const char *shown[3][5] = {
        {"3,14", "3,142", "3,141593", "3,14E+00", "3,142E+00"},
        {"-32135,35", "-32135,350", "-32135,35", "-3,21E+04", "-3,214E+04"},
        {"0,03", "0,026", "0,0258", "2,58E-02", "2,580E-02"},
    };
    // addRow builds a printf-style row name, so the 15 rows are named "example 1 in option 1" and
    // so on.
    for (int s = 0; s < 3; ++s)
        for (int p = 0; p < 5; ++p)
            QTest::addRow("example %d in option %d", s + 1, p + 1)
                << samples[s] << patterns[p] << QString::fromLatin1(shown[s][p]);
}

void TestValueTable::textecellule()
{
    QFETCH(float, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);

    // The global qualifier again reaches the free function instead of this slot.
    QCOMPARE(::textecellule(value, pattern), expected);
}

// Keys typed into the current cell, then the cell is left, in a format.
void TestValueTable::typingThenLeaving_data()
{
    // The keys are fed one character at a time to KeyPress; typed is the raw cell text while the
    // cell is still being edited, and left is its text once another cell is made current.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");

    // A typed point is stored as a comma, so the raw text already uses the cell syntax.
    QTest::newRow("1.5 free") << "1.5"
                              << ""
                              << "1,5"
                              << "1,5";
    QTest::newRow("1.5 three decimals") << "1.5"
                                        << "########0.000"
                                        << "1,5"
                                        << "1,500";
    QTest::newRow("1.5 scientific") << "1.5"
                                    << "0.00E+00"
                                    << "1,5"
                                    << "1,50E+00";
    QTest::newRow("-2") << "-2"
                        << ""
                        << "-2"
                        << "-2";
    // "2-" is kept raw while typing but does not convert, so leaving the cell empties it.
    QTest::newRow("2- is emptied") << "2-"
                                   << ""
                                   << "2-"
                                   << "";
    // A lower-case e is shown as E while typing, and leaving rewrites 1E3 in the free form as
    // 1000.
    QTest::newRow("1e3") << "1e3"
                         << ""
                         << "1E3"
                         << "1000";
    QTest::newRow("comma typed as is") << "0,25"
                                       << ""
                                       << "0,25"
                                       << "0,25";
    QTest::newRow("rounded to 7 digits") << "1234567.89"
                                         << ""
                                         << "1234567,89"
                                         << "1234568";
    QTest::newRow("pi, two decimals") << "3.14159"
                                      << "########0.00"
                                      << "3,14159"
                                      << "3,14";
    // Only the keys the cell takes reach the text: the letters, the blank and a plus after digits
    // are dropped, which leaves 123.
    QTest::newRow("letters ignored") << "1a2b+ 3"
                                     << ""
                                     << "123"
                                     << "123";
    // Each \b is a backspace: two of them empty "12", the third finds nothing to remove, and then
    // 7 is typed.
    QTest::newRow("backspace") << "12\b\b\b7"
                               << ""
                               << "7"
                               << "7";
    QTest::newRow("nothing typed") << ""
                                   << ""
                                   << ""
                                   << "";
}

void TestValueTable::typingThenLeaving()
{
    QFETCH(QString, keys);
    QFETCH(QString, pattern);
    QFETCH(QString, typed);
    QFETCH(QString, left);

    // Moving from (2,3) to (2,4) is what leaves the edited cell and triggers its conversion and
    // reformatting.
    ValueTable table;
    table.setFormatnum(pattern);
    QVERIFY(table.setCurrentCell(2, 3));
    for (QChar key : keys)
        table.KeyPress(key);
    QCOMPARE(table.TextMatrix(2, 3), typed);
    QVERIFY(table.setCurrentCell(2, 4));
    QCOMPARE(table.TextMatrix(2, 3), left);
}

// currentCellTyped reports whether the current cell holds text that has been typed and not yet
// left. KeyPress returns whether the key was taken, so the refused 'x' does not set it.
void TestValueTable::typedFlag()
{
    ValueTable table;
    QVERIFY(!table.currentCellTyped());
    QVERIFY(!table.KeyPress(u'x'));
    QVERIFY(!table.currentCellTyped());
    QVERIFY(table.KeyPress(u'4'));
    QVERIFY(table.currentCellTyped());
    table.leaveCell();
    QVERIFY(!table.currentCellTyped());
    // Clearing the current cell counts as typing, so the flag is set even though the cell is
    // empty.
    table.clearCurrentCell();
    QVERIFY(table.currentCellTyped());
    // Changing the current cell ends the typing.
    QVERIFY(table.setCurrentCell(2, 0));
    QVERIFY(!table.currentCellTyped());

    // Other code writing the cell, or reformatting the table, ends the typing.
    table.KeyPress(u'1');
    // Writing the current cell through setTextMatrix, reformatting the table and inserting a row
    // each end the typing as well.
    table.setTextMatrix(2, 0, QStringLiteral("0,333333333333333"));
    QVERIFY(!table.currentCellTyped());
    table.KeyPress(u'1');
    table.formattab();
    QVERIFY(!table.currentCellTyped());
    table.KeyPress(u'1');
    table.insligsous();
    QVERIFY(!table.currentCellTyped());
}

void TestValueTable::deleteKeyAndTitles()
{
    ValueTable table;
    // The table starts on cell (1,0), so clearCurrentCell empties the "42" written there.
    table.setTextMatrix(1, 0, QStringLiteral("42"));
    table.clearCurrentCell();
    QCOMPARE(table.TextMatrix(1, 0), QString());

    // Title cells are free text: leaving one made current by code keeps it.
    QVERIFY(table.setCurrentCell(0, 0));
    // Digit keys are refused in the title row. Leaving a title cell does not convert it, otherwise
    // "C1", which is not a number, would be emptied.
    QVERIFY(!table.KeyPress(u'5'));
    QVERIFY(table.setCurrentCell(1, 0));
    QCOMPARE(table.TextMatrix(0, 0), QStringLiteral("C1"));
}

// A new table has 11 rows: the title row 0 plus 10 data rows. The current cell is (1,0), the
// format is free, titles read C1, C2 and so on, and no column has an expression.
void TestValueTable::startState()
{
    ValueTable table;
    QCOMPARE(table.Rows(), 11);
    QCOMPARE(table.Row(), 1);
    QCOMPARE(table.Col(), 0);
    QCOMPARE(table.formatnum(), QString());
    for (int c = 0; c < ValueTable::Cols; ++c) {
        QCOMPARE(table.TextMatrix(0, c), QStringLiteral("C%1").arg(c + 1));
        QCOMPARE(table.exprcol(c), QString());
        for (int r = 1; r < table.Rows(); ++r)
            QCOMPARE(table.TextMatrix(r, c), QString());
    }
    // Reading outside the table gives an empty string, while writing outside returns false. This
    // holds both for row 11 of an 11-row table and for column 9.
    QCOMPARE(table.TextMatrix(11, 0), QString());
    QVERIFY(!table.setTextMatrix(11, 0, QStringLiteral("1")));
    QVERIFY(!table.setTextMatrix(1, 9, QStringLiteral("1")));
}

// The text of data cell (r, c) filled by fillRows(): whole numbers, which
// leaving a cell in the free form keeps as they are.
static QString filled(int r, int c)
{
    // Row 3, column 4 gives "34"; because columns stay below 9, every cell gets a different
    // number.
    return QString::number(r * 10 + c);
}

// Fills every data cell so that moved rows can be told apart.
static void fillRows(ValueTable &table)
{
    for (int r = 1; r < table.Rows(); ++r)
        for (int c = 0; c < ValueTable::Cols; ++c)
            table.setTextMatrix(r, c, filled(r, c));
}

// insligsous inserts an empty row at the current row. It is allowed while the table has at most
// 100 rows, and refused at 101 rows or more, even for a table set larger than that.
void TestValueTable::insligsous_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("inserts");

    QTest::newRow("above row 1") << 11 << 1 << true;
    QTest::newRow("above a middle row") << 11 << 5 << true;
    QTest::newRow("above the last row") << 11 << 10 << true;
    QTest::newRow("100 rows: still one") << 100 << 50 << true;
    QTest::newRow("101 rows: full") << 101 << 50 << false;
    QTest::newRow("loaded beyond 101") << 150 << 3 << false;
}

void TestValueTable::insligsous()
{
    QFETCH(int, rows);
    QFETCH(int, row);
    QFETCH(bool, inserts);

    ValueTable table;
    // setRows accepts sizes above 101, up to MaxRows, which is how the "loaded" rows are reached.
    QVERIFY(table.setRows(rows));
    fillRows(table);
    QVERIFY(table.setCurrentCell(row, 2));
    QCOMPARE(table.canInsligsous(), inserts);
    // The insertion is called even when it is refused, to show that it then changes nothing.
    table.insligsous();

    if (!inserts) {
        QCOMPARE(table.Rows(), rows);
        QCOMPARE(table.TextMatrix(row, 2), filled(row, 2));
        return;
    }
    // The rows above the current one are unchanged, the current index now holds the new empty row,
    // and each later row has moved down by one.
    QCOMPARE(table.Rows(), rows + 1);
    QCOMPARE(table.Row(), row);
    for (int c = 0; c < ValueTable::Cols; ++c) {
        QCOMPARE(table.TextMatrix(0, c), QStringLiteral("C%1").arg(c + 1));
        for (int r = 1; r < row; ++r)
            QCOMPARE(table.TextMatrix(r, c), filled(r, c));
        QCOMPARE(table.TextMatrix(row, c), QString());
        for (int r = row + 1; r <= rows; ++r)
            QCOMPARE(table.TextMatrix(r, c), filled(r - 1, c));
    }
}

// insereligne appends an empty row at the end under the same limit: 100 rows grow to 101, and 101
// or more stay as they are.
void TestValueTable::insereligne_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("rowsAfter");

    QTest::newRow("start") << 11 << 12;
    QTest::newRow("100") << 100 << 101;
    QTest::newRow("101") << 101 << 101;
    QTest::newRow("loaded 120") << 120 << 120;
}

void TestValueTable::insereligne()
{
    QFETCH(int, rows);
    QFETCH(int, rowsAfter);

    ValueTable table;
    QVERIFY(table.setRows(rows));
    fillRows(table);
    QCOMPARE(table.canInsereligne(), rowsAfter > rows);
    table.insereligne();
    QCOMPARE(table.Rows(), rowsAfter);
    // Column 8 of the old last row must keep its text whether or not a row was appended.
    QCOMPARE(table.TextMatrix(rows - 1, 8), filled(rows - 1, 8));
    if (rowsAfter > rows)
        QCOMPARE(table.TextMatrix(rowsAfter - 1, 0), QString());
}

// efflig deletes the current row. The current index stays the same unless the last row was
// deleted, in which case it moves up by one. Deletion is refused when only one data row is left,
// but unlike insertion it works beyond 101 rows.
void TestValueTable::efflig_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("deletes");
    QTest::addColumn<int>("rowAfter");

    QTest::newRow("first of 10") << 11 << 1 << true << 1;
    QTest::newRow("middle") << 11 << 4 << true << 4;
    QTest::newRow("last row") << 11 << 10 << true << 9;
    QTest::newRow("two data rows") << 3 << 1 << true << 1;
    QTest::newRow("one data row") << 2 << 1 << false << 1;
    QTest::newRow("loaded 150") << 150 << 149 << true << 148;
}

void TestValueTable::efflig()
{
    QFETCH(int, rows);
    QFETCH(int, row);
    QFETCH(bool, deletes);
    QFETCH(int, rowAfter);

    ValueTable table;
    QVERIFY(table.setRows(rows));
    fillRows(table);
    QVERIFY(table.setCurrentCell(row, 0));
    QCOMPARE(table.canEfflig(), deletes);
    table.efflig();
    QCOMPARE(table.Row(), rowAfter);
    if (!deletes) {
        QCOMPARE(table.Rows(), rows);
        QCOMPARE(table.TextMatrix(row, 0), filled(row, 0));
        return;
    }
    // The title row is untouched, the rows above the deleted one keep their text, and each later
    // row has moved up by one.
    QCOMPARE(table.Rows(), rows - 1);
    QCOMPARE(table.TextMatrix(0, 4), QStringLiteral("C5"));
    for (int c = 0; c < ValueTable::Cols; ++c) {
        for (int r = 1; r < row; ++r)
            QCOMPARE(table.TextMatrix(r, c), filled(r, c));
        for (int r = row; r < rows - 1; ++r)
            QCOMPARE(table.TextMatrix(r, c), filled(r + 1, c));
    }
}

// efftableau returns to 11 empty rows with default titles and no column expressions, but it keeps
// the number format. The current row 40 is brought back to 10, the last data row.
void TestValueTable::efftableauKeepsFormat()
{
    ValueTable table;
    QVERIFY(table.setRows(60));
    fillRows(table);
    table.setTextMatrix(0, 2, QStringLiteral("Pression"));
    table.setExprcol(2, QStringLiteral("C1 * 2"));
    table.setFormatnum(QStringLiteral("0.00E+00"));
    QVERIFY(table.setCurrentCell(40, 5));

    table.efftableau();
    QCOMPARE(table.Rows(), 11);
    QCOMPARE(table.Row(), 10);
    QCOMPARE(table.formatnum(), QStringLiteral("0.00E+00"));
    for (int c = 0; c < ValueTable::Cols; ++c) {
        QCOMPARE(table.TextMatrix(0, c), QStringLiteral("C%1").arg(c + 1));
        QCOMPARE(table.exprcol(c), QString());
        for (int r = 1; r < 11; ++r)
            QCOMPARE(table.TextMatrix(r, c), QString());
    }
    // Rows grown again come back empty.
    QVERIFY(table.setRows(60));
    QCOMPARE(table.TextMatrix(40, 5), QString());
}

// formattab rewrites every data cell in the current format. Text that does not convert becomes
// empty. Earlier rounding sticks, since only the text is stored: 1,23E+03 becomes 1230, not
// 1234,5.
void TestValueTable::formattab_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("after");

    QTest::newRow("to scientific") << "1234,5"
                                   << "0.00E+00"
                                   << "1,23E+03";
    QTest::newRow("scientific to free keeps rounding") << "1,23E+03"
                                                       << ""
                                                       << "1230";
    QTest::newRow("not a number") << "abc"
                                  << ""
                                  << "";
    QTest::newRow("half-typed") << "5-"
                                << "########0.00"
                                << "";
    // Fifteen significant digits shrink to the seven of the free form.
    QTest::newRow("15 digits to 7") << "0,333333333333333"
                                    << ""
                                    << "0,3333333";
    QTest::newRow("2 decimals") << "-32135,35"
                                << "########0.00"
                                << "-32135,35";
    QTest::newRow("small value 2 decimals") << "0,0258"
                                            << "########0.00"
                                            << "0,03";
    QTest::newRow("3 decimals") << "3,141593"
                                << "########0.000"
                                << "3,142";
    QTest::newRow("4 significant") << "0,0258"
                                   << "0.000E+00"
                                   << "2,580E-02";
}

void TestValueTable::formattab()
{
    QFETCH(QString, before);
    QFETCH(QString, pattern);
    QFETCH(QString, after);

    ValueTable table;
    QVERIFY(table.setRows(120));
    // The title holds a number but must stay as written, and the cell at (119,8) checks that the
    // reformat reaches the last cell of a table larger than 101 rows.
    table.setTextMatrix(0, 3, QStringLiteral("titre 12,5"));
    table.setTextMatrix(1, 0, before);
    table.setTextMatrix(119, 8, before);
    table.setFormatnum(pattern);
    table.formattab();
    QCOMPARE(table.TextMatrix(1, 0), after);
    QCOMPARE(table.TextMatrix(119, 8), after);
    QCOMPARE(table.TextMatrix(0, 3), QStringLiteral("titre 12,5"));
    QCOMPARE(table.TextMatrix(0, 0), QStringLiteral("C1"));
}

// setRows accepts sizes from 2, one title row plus one data row, up to MaxRows. A refused size
// leaves the row count as it was.
void TestValueTable::setRowsBounds()
{
    ValueTable table;
    QVERIFY(!table.setRows(1));
    QVERIFY(!table.setRows(0));
    QVERIFY(!table.setRows(-5));
    QVERIFY(!table.setRows(ValueTable::MaxRows + 1));
    QCOMPARE(table.Rows(), 11);
    QVERIFY(table.setRows(2));
    QCOMPARE(table.Rows(), 2);
    QVERIFY(table.setRows(500));
    table.setTextMatrix(499, 8, QStringLiteral("7"));
    QCOMPARE(table.TextMatrix(499, 8), QStringLiteral("7"));
    QVERIFY(table.setCurrentCell(499, 8));
    // Shrinking from 500 rows to 101 moves the current row from 499 to 100, the last row left, and
    // keeps its column.
    QVERIFY(table.setRows(101));
    QCOMPARE(table.Row(), 100);
    QCOMPARE(table.Col(), 8);
}

// cellChanged carries the row and the column and is sent only when the text really changes.
// tableChanged is sent once per whole-table command. currentCellChanged is sent only for a real
// move.
void TestValueTable::changesAreSignalled()
{
    ValueTable table;
    QSignalSpy cells(&table, &ValueTable::cellChanged);
    QSignalSpy whole(&table, &ValueTable::tableChanged);
    QSignalSpy current(&table, &ValueTable::currentCellChanged);

    table.setTextMatrix(3, 4, QStringLiteral("1"));
    QCOMPARE(cells.count(), 1);
    QCOMPARE(cells.at(0).at(0).toInt(), 3);
    QCOMPARE(cells.at(0).at(1).toInt(), 4);
    table.setTextMatrix(3, 4, QStringLiteral("1")); // unchanged text: no signal
    QCOMPARE(cells.count(), 1);

    // insereligne takes the table to 12 rows, so row 12 is outside the table when the move to it
    // is refused below.
    table.insereligne();
    table.formattab();
    QCOMPARE(whole.count(), 2);

    // The table starts on (1,0), so moving to (3,4) is a change and sends one signal; repeating
    // the same move sends none.
    table.setCurrentCell(3, 4);
    QCOMPARE(current.count(), 1);
    table.setCurrentCell(3, 4);
    QCOMPARE(current.count(), 1);
    QVERIFY(!table.setCurrentCell(12, 0));
    QCOMPARE(current.count(), 1);
}

// isModified counts any change, titles included. holdsUnsavedData is true only when a change was
// made and some data cell holds text.
void TestValueTable::unsavedData()
{
    // What a learner would lose: data changed since the table last matched a file.
    ValueTable table;
    QVERIFY(!table.isModified());
    QVERIFY(!table.holdsUnsavedData());
    QVERIFY(table.setTextMatrix(0, 0, QStringLiteral("V (mL)"))); // a title is no data
    QVERIFY(table.isModified());
    QVERIFY(!table.holdsUnsavedData());
    QVERIFY(table.setTextMatrix(1, 0, QStringLiteral("25")));
    QVERIFY(table.holdsUnsavedData());
    // Clearing the flag marks the table as matching its file, so rewriting the same "25" changes
    // nothing.
    table.setModified(false); // saved
    QVERIFY(!table.holdsUnsavedData());
    QVERIFY(table.setTextMatrix(1, 0, QStringLiteral("25"))); // the same text
    QVERIFY(!table.holdsUnsavedData());
    table.insereligne();
    QVERIFY(table.holdsUnsavedData());
    // Clearing the table is itself a change, but with every data cell empty there is nothing left
    // to lose.
    table.efftableau(); // nothing left to lose
    QVERIFY(table.isModified());
    QVERIFY(!table.holdsUnsavedData());
}

// QTEST_GUILESS_MAIN builds main on a QCoreApplication, which is enough because the table needs no
// widget. The moc include that follows is needed because the Q_OBJECT class is declared in this
// .cpp file.
QTEST_GUILESS_MAIN(TestValueTable)
#include "tst_valuetable.moc"
