/*
 * Tests the plotting arithmetic with Qt Test's data-driven slots: each _data slot fills a table of
 * rows, and its partner fetches one row at a time. Data flows from cells to ranges (extents, which
 * always takes in 0), from a range to a division size (uniteur, which turns an extent in place
 * into a size that divides it 5 to 10 times), and from both to a PlotGeometry made by fromColumns
 * or fromExtents. Either maker returns no value when a range cannot be divided. A geometry maps
 * values to pixel columns and rows of the data area (columns 5 to 485, rows 15 to 495), lists its
 * scale lines, turns rows of cells into marks and writes the scale text. Clipping a line to the
 * data area and placing the picture on a printed page are static helpers, checked on their own.
 */
#include "graph/plotgeometry.h"

#include <QLineF>
#include <QtTest>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// A cell holding the number v: not flagged empty, and with a value.
GraphCell num(float v)
{
    return {false, v};
}

// An empty cell: flagged empty, with no value.
GraphCell blank()
{
    return {true, std::nullopt};
}

GraphCell text()
{
    return {false, std::nullopt}; // a cell holding something that is not a number
}

// Numeric cells, one per value, in the given order.
std::vector<GraphCell> column(std::initializer_list<float> values)
{
    std::vector<GraphCell> cells;
    for (float v : values)
        cells.push_back(num(v));
    return cells;
}

} // namespace

// Lets addColumn and QFETCH carry these vectors as test data.
Q_DECLARE_METATYPE(std::vector<GraphCell>)
Q_DECLARE_METATYPE(std::vector<int>)

class TestPlotGeometry : public QObject
{
    Q_OBJECT

private slots:
    void uniteurTable_data();
    void uniteurTable();
    void uniteurSpansFiveToTenDivisions();
    void uniteurSizesAreExact_data();
    void uniteurSizesAreExact();
    void uniteurSizesAreRoundDecimalsEverywhere();
    void uniteurRefusesWhatItCannotDivide_data();
    void uniteurRefusesWhatItCannotDivide();

    void extents_data();
    void extents();
    void emptyRangeCannotBeDrawn_data();
    void emptyRangeCannotBeDrawn();

    void chosenRanges_data();
    void chosenRanges();
    void mapping_data();
    void mapping();
    void scaleLines_data();
    void scaleLines();

    void points_data();
    void points();
    void sameColumnOnBothAxesLiesOnALineThroughTheOrigin();
    void clipToDataArea_data();
    void clipToDataArea();

    void scaleText();
    void divisionText_data();
    void divisionText();

    void pagePlacement_data();
    void pagePlacement();
};

// Each row gives an extent and the division uniteur should turn it into. For 37 the size 5 gives
// 37 / 5 = 7.4 divisions, while 2.5 would give 14.8 and 10 only 3.7.
void TestPlotGeometry::uniteurTable_data()
{
    QTest::addColumn<float>("extent");
    QTest::addColumn<float>("division");
    QTest::newRow("0.3") << 0.3f << 0.05f;
    QTest::newRow("1") << 1.0f << 0.2f;
    QTest::newRow("2") << 2.0f << 0.25f;
    QTest::newRow("3") << 3.0f << 0.5f;
    // 5 and 10 are exactly 5 and 10 divisions of 1, the two ends of the allowed span.
    QTest::newRow("5") << 5.0f << 1.0f;
    QTest::newRow("10") << 10.0f << 1.0f;
    // 11 / 1.25 = 8.8 divisions.
    QTest::newRow("11") << 11.0f << 1.25f;
    QTest::newRow("15") << 15.0f << 2.5f;
    QTest::newRow("37") << 37.0f << 5.0f;
    QTest::newRow("55") << 55.0f << 10.0f;
    // 101 / 12.5 = 8.08 divisions.
    QTest::newRow("101") << 101.0f << 12.5f;
    QTest::newRow("250") << 250.0f << 50.0f;
    QTest::newRow("1013") << 1013.0f << 125.0f;
    // Beyond the table: the same rules far from 1.
    QTest::newRow("1.5") << 1.5f << 0.2f;
    QTest::newRow("30") << 30.0f << 5.0f;
    QTest::newRow("40") << 40.0f << 5.0f;
    QTest::newRow("4.99") << 4.99f << 0.5f;
    QTest::newRow("0.00042") << 0.00042f << 0.00005f;
    QTest::newRow("123456") << 123456.0f << 12500.0f;
    QTest::newRow("8.3e-21") << 8.3e-21f << 1e-21f;
    QTest::newRow("3e38") << 3e38f << 5e37f;
}

// uniteur rewrites its argument, so a copy is passed. The result must match to a relative 1e-6,
// because the sizes are single-precision approximations of decimals.
void TestPlotGeometry::uniteurTable()
{
    QFETCH(float, extent);
    QFETCH(float, division);
    float e = extent;
    QVERIFY(uniteur(e));
    QVERIFY2(std::fabs(e - division) <= 1e-6f * division,
             qPrintable(QString::number(double(e), 'g', 9)));
}

void TestPlotGeometry::uniteurSpansFiveToTenDivisions()
{
    // Over many decades, the extent always spans 5 to 10 divisions and the
    // division is 1, 1.25, 2, 2.5 or 5 times a power of ten.
    for (int i = -400; i <= 400; ++i) {
        // i / 37 steps the exponent by about 0.027, from roughly -10.8 to 10.8, so most extents
        // fall between round numbers.
        const float extent = float(std::pow(10.0, i / 37.0));
        float size = extent;
        QVERIFY(uniteur(size));
        const double spans = double(extent) / double(size);
        QVERIFY2(spans >= 5.0 * (1 - 1e-6) && spans <= 10.0 * (1 + 1e-6),
                 qPrintable(QString::number(double(extent))));
        // The mantissa is the size divided by the power of ten at or below it. The 1e-9 keeps a
        // size such as 1e-3, whose logarithm may come out just under -3, from being scaled by the
        // wrong power.
        const double mantissa = double(size) / std::pow(10.0, std::floor(std::log10(size) + 1e-9));
        bool known = false;
        for (double m : {1.0, 1.25, 2.0, 2.5, 5.0})
            known = known || std::fabs(mantissa - m) < 1e-5;
        QVERIFY2(known, qPrintable(QString::number(double(size))));
    }
}

void TestPlotGeometry::uniteurSizesAreExact_data()
{
    QTest::addColumn<float>("extent");
    QTest::addColumn<float>("division");
    QTest::addColumn<QString>("text");
    // Extents that are exactly 5 or 10 times the division end the loop there.
    QTest::newRow("2500") << 2500.0f << 500.0f << "500";
    QTest::newRow("25000") << 25000.0f << 5000.0f << "5000";
    QTest::newRow("250000") << 250000.0f << 50000.0f << "50000";
    QTest::newRow("2.5e6") << 2.5e6f << 500000.0f << "500000";
    QTest::newRow("2.5e7") << 2.5e7f << 5e6f << "5000000";
    QTest::newRow("1e7") << 1e7f << 1e6f << "1000000";
    // Large extents: the size is a round number, not one a little off.
    QTest::newRow("2.6e6") << 2.6e6f << 500000.0f << "500000";
    QTest::newRow("3e6") << 3e6f << 500000.0f << "500000";
    QTest::newRow("5e6") << 5e6f << 500000.0f << "500000";
    QTest::newRow("3e7") << 3e7f << 5e6f << "5000000";
    QTest::newRow("5e7") << 5e7f << 5e6f << "5000000";
    QTest::newRow("1.25e10") << 1.25e10f << 1.25e9f << "1,25E+09";
    QTest::newRow("0.3") << 0.3f << 0.05f << "0,05";
    QTest::newRow("0.001") << 0.001f << 0.0002f << "0,0002";
    QTest::newRow("3e-6") << 3e-6f << 5e-7f << "5E-07";
}

void TestPlotGeometry::uniteurSizesAreExact()
{
    QFETCH(float, extent);
    QFETCH(float, division);
    float e = extent;
    QVERIFY(uniteur(e));
    // The very same single-precision number, not one a little off.
    QVERIFY2(e == division, qPrintable(QString::number(double(e), 'g', 9)));
    // The text of the size is checked too: a decimal comma, and E notation for the largest and
    // smallest sizes.
    QTEST(PlotGeometry::divisionText(e), "text");
}

void TestPlotGeometry::uniteurSizesAreRoundDecimalsEverywhere()
{
    // Every size is the single-precision number nearest to 1, 1.25, 2, 2.5
    // or 5 times a power of ten, also for extents that are themselves such
    // numbers (the ends of the loop).
    std::vector<float> extents;
    // Decimal texts without a point read the same in any locale.
    const auto decimal = [](int m, int n) {
        // decimal(125, -2) reads "125e-2", which gives the float nearest to 1.25.
        return std::strtof((std::to_string(m) + "e" + std::to_string(n)).c_str(), nullptr);
    };
    // Extents run from 100e-32 = 1e-30 to 999e35. 300, 750 and 999 fall between sizes; the other
    // values of m land on them.
    for (int n = -32; n <= 35; ++n)
        for (int m : {100, 125, 200, 250, 300, 500, 750, 999})
            extents.push_back(decimal(m, n));
    for (float extent : extents) {
        float size = extent;
        QVERIFY2(uniteur(size), qPrintable(QString::number(double(extent))));
        bool round = false;
        // A size is round when it equals decimal(m, n - 2) for some n from -40 to 38, that is 1,
        // 1.25, 2, 2.5 or 5 times 10^n.
        for (int n = -40; n <= 38 && !round; ++n)
            for (int m : {100, 125, 200, 250, 500})
                round = round || size == decimal(m, n - 2);
        QVERIFY2(round, qPrintable(QString::number(double(extent), 'g', 9) + " gives " +
                                   QString::number(double(size), 'g', 9)));
        const double spans = double(extent) / double(size);
        QVERIFY2(spans >= 5.0 * (1 - 1e-6) && spans <= 10.0 * (1 + 1e-6),
                 qPrintable(QString::number(double(extent))));
    }
}

void TestPlotGeometry::uniteurRefusesWhatItCannotDivide_data()
{
    QTest::addColumn<float>("extent");
    QTest::newRow("zero") << 0.0f;
    QTest::newRow("negative") << -3.0f;
    QTest::newRow("infinite") << std::numeric_limits<float>::infinity();
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN();
    // Too small: the factor would overflow single precision (the loop
    // would run for ever with an infinite factor).
    QTest::newRow("subnormal") << 1e-40f;
    QTest::newRow("smallest normal") << std::numeric_limits<float>::min();
}

// uniteur must return false and leave the extent as it was.
void TestPlotGeometry::uniteurRefusesWhatItCannotDivide()
{
    QFETCH(float, extent);
    float e = extent;
    QVERIFY(!uniteur(e));
    // NaN never equals itself, so that case is matched with isnan on both sides.
    QVERIFY(e == extent || (std::isnan(e) && std::isnan(extent)));
}

// extents widens the range of the cells' numbers to take in 0. Cells without a number count as 0,
// so having no rows at all gives 0 to 0.
void TestPlotGeometry::extents_data()
{
    QTest::addColumn<std::vector<GraphCell>>("cells");
    QTest::addColumn<float>("lo");
    QTest::addColumn<float>("hi");
    QTest::newRow("positive values take 0 as the lower end")
        << column({0.5f, 1.0f, 1.5f}) << 0.0f << 1.5f;
    QTest::newRow("negative values take 0 as the upper end")
        << column({-3.0f, -7.5f}) << -7.5f << 0.0f;
    QTest::newRow("both signs") << column({-40.0f, 10.0f, 3.0f}) << -40.0f << 10.0f;
    QTest::newRow("empty and text cells count as 0")
        << std::vector<GraphCell>{blank(), num(4.0f), text(), num(2.0f)} << 0.0f << 4.0f;
    QTest::newRow("nothing but empty cells")
        << std::vector<GraphCell>{blank(), blank()} << 0.0f << 0.0f;
    QTest::newRow("no rows") << std::vector<GraphCell>{} << 0.0f << 0.0f;
}

void TestPlotGeometry::extents()
{
    QFETCH(std::vector<GraphCell>, cells);
    QFETCH(float, lo);
    QFETCH(float, hi);
    // Both outputs start at 99, so the check shows that extents writes them even when no cell
    // holds a number.
    float a = 99, b = 99;
    PlotGeometry::extents(cells, a, b);
    QCOMPARE(a, lo);
    QCOMPARE(b, hi);
}

// fromColumns gives no geometry when either range is empty or cannot be divided.
void TestPlotGeometry::emptyRangeCannotBeDrawn_data()
{
    QTest::addColumn<std::vector<GraphCell>>("abscissa");
    QTest::addColumn<std::vector<GraphCell>>("ordinate");
    QTest::newRow("ordinate all zero") << column({1, 2, 3}) << column({0, 0, 0});
    QTest::newRow("abscissa all empty")
        << std::vector<GraphCell>{blank(), blank()} << column({1, 2});
    QTest::newRow("ordinate all text") << column({1, 2}) << std::vector<GraphCell>{text(), text()};
    QTest::newRow("both empty") << std::vector<GraphCell>{blank()}
                                << std::vector<GraphCell>{blank()};
    // Each end lies within single precision, but the width, 6e38, exceeds the float maximum of
    // about 3.4e38.
    QTest::newRow("range beyond single precision") << column({-3e38f, 3e38f}) << column({1, 2});
    // The range 0 to 1e-40 is subnormal, which uniteur refuses.
    QTest::newRow("range too narrow for single precision") << column({1e-40f}) << column({1, 2});
}

void TestPlotGeometry::emptyRangeCannotBeDrawn()
{
    QFETCH(std::vector<GraphCell>, abscissa);
    QFETCH(std::vector<GraphCell>, ordinate);
    QVERIFY(!PlotGeometry::fromColumns(abscissa, ordinate).has_value());
}

// fromExtents takes the abscissa bounds, then the ordinate bounds; the ordinate is 0 to 10 in
// every row.
void TestPlotGeometry::chosenRanges_data()
{
    QTest::addColumn<float>("xmin");
    QTest::addColumn<float>("xmax");
    QTest::addColumn<float>("ux");
    QTest::addColumn<int>("axisColumn");
    QTest::addColumn<int>("zeroColumn"); // column of x = 0, even outside the picture
    // Holding zero: the larger magnitude sets the divisions, as always.
    QTest::newRow("-300 to 100") << -300.0f << 100.0f << 50.0f << 365 << 365;
    // -40 to 10: 40 / 5 = 8 divisions. x = 0 lies 40 / 50 of the way across 480 pixels: 5 + 384 =
    // 389.
    QTest::newRow("-40 to 10") << -40.0f << 10.0f << 5.0f << 389 << 389;
    // Away from zero: the width does, and the axis lies on the nearer edge.
    QTest::newRow("1000 to 1010") << 1000.0f << 1010.0f << 1.0f << 5 << -47995;
    // -60 to -20: 40 wide, so divisions of 5. The axis takes the right edge, 485, and zero lies 60
    // / 40 x 480 = 720 pixels right of column 5.
    QTest::newRow("-60 to -20") << -60.0f << -20.0f << 5.0f << 485 << 725;
    // 20 to 60: the axis takes the left edge, and zero lies 20 / 40 x 480 = 240 pixels left of
    // column 5, at -235.
    QTest::newRow("20 to 60") << 20.0f << 60.0f << 5.0f << 5 << -235;
}

void TestPlotGeometry::chosenRanges()
{
    QFETCH(float, xmin);
    QFETCH(float, xmax);
    const auto g = PlotGeometry::fromExtents(xmin, xmax, 0, 10);
    QVERIFY(g.has_value());
    QTEST(g->ux, "ux");
    QTEST(g->axisColumn(), "axisColumn");
    QTEST(g->column(0), "zeroColumn");
    // The bounds of the range always map to the edges, columns 5 and 485, 480 pixels apart.
    QCOMPARE(g->column(xmin), 5);
    QCOMPARE(g->column(xmax), 485);
    // The scale lines start on a division at or below the range.
    QVERIFY(g->x0 <= xmin && g->x0 > xmin - g->ux);
}

// Each row fixes the two columns and the expected axes, division sizes and scale starts, plus one
// sample value per axis with its pixel.
void TestPlotGeometry::mapping_data()
{
    QTest::addColumn<std::vector<GraphCell>>("abscissa");
    QTest::addColumn<std::vector<GraphCell>>("ordinate");
    QTest::addColumn<int>("axisColumn");
    QTest::addColumn<int>("axisRow");
    QTest::addColumn<float>("ux");
    QTest::addColumn<float>("uy");
    QTest::addColumn<float>("x0");
    QTest::addColumn<float>("y0");
    // (value, pixel column) of the abscissa and (value, pixel row) of the ordinate
    QTest::addColumn<float>("x");
    QTest::addColumn<int>("px");
    QTest::addColumn<float>("y");
    QTest::addColumn<int>("py");

    // Both ranges start at 0: the axes lie on the left and bottom edges of
    // the data area.
    QTest::newRow("positive quadrant")
        << column({0.5f, 1, 1.5f}) << column({10, 20, 30}) << 5 << 495 << 0.2f << 5.0f << 0.0f
        << 0.0f << 1.5f << 485 << 30.0f << 15;
    // -40 ... 10: the larger magnitude, 40, sets the division; the scale
    // starts at -40, on the left edge.
    QTest::newRow("mixed signs") << column({-40, 10}) << column({-1, 3}) << 389 << 375 << 5.0f
                                 << 0.5f << -40.0f << -1.0f << -40.0f << 5 << -1.0f << 495;
    // All values negative: the axes lie on the right and top edges.
    QTest::newRow("negative quadrant")
        << column({-2, -4}) << column({-100, -50}) << 485 << 15 << 0.5f << 10.0f << -4.0f << -100.0f
        << -4.0f << 5 << -100.0f << 495;
    // -1 to 1 on both axes, by 0.2 (5 divisions). Zero sits midway, at column 245 and row 255, and
    // 0.5 falls at 5 + 1.5 / 2 x 480 = 365 and at 495 - 360 = 135.
    QTest::newRow("centred") << column({-1, 1}) << column({-1, 1}) << 245 << 255 << 0.2f << 0.2f
                             << -1.0f << -1.0f << 0.5f << 365 << 0.5f << 135;
    // ax = 0.5: the abscissa 3 falls on column 6.5, which rounds to the
    // even column 6.
    QTest::newRow("halves to even") << column({960}) << column({1}) << 5 << 495 << 100.0f << 0.2f
                                    << 0.0f << 0.0f << 3.0f << 6 << 1.0f << 15;
}

// Rows run downwards: ymin is row 495 and ymax row 15, so a larger ordinate gives a smaller row.
// In the mixed row the ordinate -1 to 3 takes its division from 3: 3 / 0.5 = 6.
void TestPlotGeometry::mapping()
{
    QFETCH(std::vector<GraphCell>, abscissa);
    QFETCH(std::vector<GraphCell>, ordinate);
    const auto g = PlotGeometry::fromColumns(abscissa, ordinate);
    QVERIFY(g.has_value());
    QTEST(g->axisColumn(), "axisColumn");
    QTEST(g->axisRow(), "axisRow");
    QTEST(g->ux, "ux");
    QTEST(g->uy, "uy");
    QTEST(g->x0, "x0");
    QTEST(g->y0, "y0");
    QFETCH(float, x);
    QFETCH(float, y);
    QTEST(g->column(x), "px");
    QTEST(g->row(y), "py");
    // The ends of the ranges always fall on the edges of the data area.
    QCOMPARE(g->column(g->xmin), 5);
    QCOMPARE(g->column(g->xmax), 485);
    QCOMPARE(g->row(g->ymin), 495);
    QCOMPARE(g->row(g->ymax), 15);
}

// Each row lists the pixel columns of the vertical scale lines, which may lie beyond column 485.
// For 0 to 1.5 each step of 0.2 moves 0.2 x 480 / 1.5 = 64 pixels. For -7 to 0 each step moves 480
// / 7, about 68.6 pixels, so 73.6 becomes 74.
void TestPlotGeometry::scaleLines_data()
{
    QTest::addColumn<float>("xmin");
    QTest::addColumn<float>("xmax");
    QTest::addColumn<std::vector<int>>("columns");
    // 0 ... 1.5 by 0.2: x1 = Int(1.5 / 0.2 + 1.5) x 0.2 = 1.8; in single
    // precision nine additions of 0.2 overshoot 1.8, so the line at 1.8 is
    // not drawn.
    QTest::newRow("0 to 1.5") << 0.0f << 1.5f
                              << std::vector<int>{5, 69, 133, 197, 261, 325, 389, 453, 517};
    // -40 ... 10 by 5: from -40 to Int(10 / 5 + 1.5) x 5 = 15.
    QTest::newRow("-40 to 10") << -40.0f << 10.0f << std::vector<int>{5,   53,  101, 149, 197, 245,
                                                                      293, 341, 389, 437, 485, 533};
    // -7 ... 0 by 1: x0 = Int(-7) = -7 and x1 = Int(1.5) = 1.
    QTest::newRow("-7 to 0") << -7.0f << 0.0f
                             << std::vector<int>{5, 74, 142, 211, 279, 348, 416, 485, 554};
    // -2.5 ... 0 by 0.5: Int rounds down, so a bound on a division stays.
    QTest::newRow("-2.5 to 0") << -2.5f << 0.0f
                               << std::vector<int>{5, 101, 197, 293, 389, 485, 581};
}

void TestPlotGeometry::scaleLines()
{
    QFETCH(float, xmin);
    QFETCH(float, xmax);
    QFETCH(std::vector<int>, columns);
    // The same range on both axes: rows mirror columns about the middle.
    const auto g = PlotGeometry::fromExtents(xmin, xmax, xmin, xmax);
    QVERIFY(g.has_value());
    QCOMPARE(g->scaleColumns(), columns);
    std::vector<int> rows;
    // Columns 5 to 485 and rows 495 to 15 both span 480 pixels, and 5 + 495 = 500, so each row is
    // 500 minus its column.
    for (int c : columns)
        rows.push_back(500 - c);
    QCOMPARE(g->scaleRows(), rows);
}

// Each mark reads px,py,joined. joined is 1 when the mark follows a mark from the row just before,
// and 0 on the first mark or after a row that gave none.
void TestPlotGeometry::points_data()
{
    QTest::addColumn<std::vector<GraphCell>>("abscissa");
    QTest::addColumn<std::vector<GraphCell>>("ordinate");
    QTest::addColumn<QString>("expected"); // "px,py,joined" per mark

    // 0.5 maps to 5 + 0.5 / 1.5 x 480 = 165, and 10 maps to 495 - 10 / 30 x 480 = 335.
    QTest::newRow("joined in order")
        << column({0.5f, 1, 1.5f}) << column({10, 20, 30}) << "165,335,0 325,175,1 485,15,1";
    QTest::newRow("an empty cell breaks the chain")
        << std::vector<GraphCell>{num(0.5f), num(1), blank(), num(1.5f)}
        << std::vector<GraphCell>{num(10), num(20), num(25), num(30)}
        << "165,335,0 325,175,1 485,15,0";
    QTest::newRow("an empty ordinate breaks it too")
        << column({0.5f, 1, 1.2f, 1.5f})
        << std::vector<GraphCell>{num(10), blank(), num(25), num(30)}
        << "165,335,0 389,95,0 485,15,1";
    // The text cell drops the middle row's mark, so the last mark is not joined.
    QTest::newRow("a cell that is not a number gives no mark")
        << std::vector<GraphCell>{num(0.5f), text(), num(1.5f)} << column({10, 20, 30})
        << "165,335,0 485,15,0";
    // The abscissa range starts at 0, so x = 0 is the left edge, column 5.
    QTest::newRow("a zero value is a point on the axis")
        << column({0, 1.5f}) << column({10, 30}) << "5,335,0 485,15,1";
    // Rows whose two cells are empty give no mark, so the first mark comes from the third row.
    QTest::newRow("empty rows at the start")
        << std::vector<GraphCell>{blank(), blank(), num(1.5f)}
        << std::vector<GraphCell>{blank(), blank(), num(30)} << "485,15,0";
}

void TestPlotGeometry::points()
{
    QFETCH(std::vector<GraphCell>, abscissa);
    QFETCH(std::vector<GraphCell>, ordinate);
    QFETCH(QString, expected);
    const auto g = PlotGeometry::fromColumns(abscissa, ordinate);
    QVERIFY(g.has_value());
    QStringList got;
    // points takes the same cells the geometry was built from. It gives a mark only for a row
    // whose two cells both hold numbers.
    for (const GraphPoint &p : g->points(abscissa, ordinate))
        got << QStringLiteral("%1,%2,%3").arg(p.px).arg(p.py).arg(p.joined ? 1 : 0);
    QCOMPARE(got.join(QLatin1Char(' ')), expected);
}

void TestPlotGeometry::sameColumnOnBothAxesLiesOnALineThroughTheOrigin()
{
    // Equal ranges on both axes give equal pixel scales, so each point lies as far right of the
    // axis column as it lies above the axis row.
    const auto cells = column({-3.7f, 12.25f, 0.4f, 7.0f, -1.0f, 9.99f});
    const auto g = PlotGeometry::fromColumns(cells, cells);
    QVERIFY(g.has_value());
    for (const GraphPoint &p : g->points(cells, cells))
        QCOMPARE(p.px - g->axisColumn(), g->axisRow() - p.py);
}

void TestPlotGeometry::scaleText()
{
    const auto g = PlotGeometry::fromColumns(column({0.5f, 1, 1.5f}), column({10, 20, 30}));
    QVERIFY(g.has_value());
    // Both division sizes, 0.2 and 5, are written with a decimal comma.
    QCOMPARE(g->scaleText(), QStringLiteral("En abscisse, une division correspond à 0,2 unités."
                                            "\n\nEn ordonnée, une division correspond à 5 "
                                            "unités."));
}

// Sizes take a decimal comma. 0.00005 and 1.25e8 come out in E notation with a signed two-digit
// exponent, while 20000 stays plain.
void TestPlotGeometry::divisionText_data()
{
    QTest::addColumn<float>("size");
    QTest::addColumn<QString>("text");
    QTest::newRow("12.5") << 12.5f << "12,5";
    QTest::newRow("0.05") << 0.05f << "0,05";
    QTest::newRow("0.25") << 0.25f << "0,25";
    QTest::newRow("1") << 1.0f << "1";
    QTest::newRow("20000") << 20000.0f << "20000";
    QTest::newRow("0.00005") << 0.00005f << "5E-05";
    QTest::newRow("1.25e8") << 1.25e8f << "1,25E+08";
}

void TestPlotGeometry::divisionText()
{
    QFETCH(float, size);
    QTEST(PlotGeometry::divisionText(size), "text");
}

// k = printerDpi / screenDpi, rounded half to even and never below 1, scales the picture, which is
// then centred on the page. At 1200 dpi: 501 x 12 = 6012, set at (9600 - 6012) / 2 = 1794.
void TestPlotGeometry::pagePlacement_data()
{
    QTest::addColumn<QSize>("page");
    QTest::addColumn<double>("printerDpi");
    QTest::addColumn<QRect>("place");
    // A 501-pixel picture drawn from a 96 dpi screen on A4-like pages.
    QTest::newRow("1200 dpi: k = 12.5 rounds to the even 12")
        << QSize(9600, 13200) << 1200.0 << QRect(1794, 3594, 6012, 6012);
    // 501 x 6 = 3006, set at (4800 - 3006) / 2 = 897 and (6600 - 3006) / 2 = 1797.
    QTest::newRow("600 dpi: k = 6.25 gives 6")
        << QSize(4800, 6600) << 600.0 << QRect(897, 1797, 3006, 3006);
    // 501 x 3 = 1503 leaves offsets of 448.5 and 898.5, which round to the even 448 and 898.
    QTest::newRow("300 dpi: k = 3.125 gives 3, halves to even")
        << QSize(2400, 3300) << 300.0 << QRect(448, 898, 1503, 1503);
    // 72 / 96 = 0.75 is raised to 1, and (600 - 501) / 2 = 49.5 rounds to the even 50.
    QTest::newRow("below the screen's: k is still 1")
        << QSize(600, 800) << 72.0 << QRect(50, 150, 501, 501);
    // The picture stays centred, at (3000 - 6012) / 2 = -1506, so it starts off the page.
    QTest::newRow("page smaller than the picture")
        << QSize(3000, 3000) << 1200.0 << QRect(-1506, -1506, 6012, 6012);
}

void TestPlotGeometry::pagePlacement()
{
    QFETCH(QSize, page);
    QFETCH(double, printerDpi);
    // Every row takes the screen at 96 dpi and the picture at 501 by 501 pixels.
    QTEST(PlotGeometry::pagePlacement(page, printerDpi, 96.0, QSize(501, 501)), "place");
}

// The data area is columns 5 to 485 and rows 15 to 495.
void TestPlotGeometry::clipToDataArea_data()
{
    QTest::addColumn<QLineF>("line");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QLineF>("clipped");
    QTest::newRow("inside") << QLineF(10, 20, 400, 300) << true << QLineF(10, 20, 400, 300);
    QTest::newRow("on the edges") << QLineF(5, 15, 485, 495) << true << QLineF(5, 15, 485, 495);
    QTest::newRow("out at the right")
        << QLineF(245, 255, 965, 255) << true << QLineF(245, 255, 485, 255);
    QTest::newRow("in from above")
        << QLineF(100, -85, 100, 115) << true << QLineF(100, 15, 100, 115);
    // The line has slope -1 and crosses x = 5 at y = 495 and x = 485 at y = 15, the opposite
    // corners.
    QTest::newRow("diagonal, both ends out")
        << QLineF(-15, 515, 505, -5) << true << QLineF(5, 495, 485, 15);
    // With slope 1 from (45, 455), the line reaches the bottom edge, y = 495, at x = 85.
    QTest::newRow("slanting out at the bottom")
        << QLineF(45, 455, 125, 535) << true << QLineF(45, 455, 85, 495);
    QTest::newRow("wholly in the margin") << QLineF(0, 0, 500, 10) << false << QLineF();
    // The line meets y = 15 only at x = 595, and x = 485 only at y = -95, both outside the area.
    QTest::newRow("past a corner") << QLineF(480, -100, 600, 20) << false << QLineF();
    // A zero-length line outside the area is dropped too.
    QTest::newRow("a point outside") << QLineF(2, 2, 2, 2) << false << QLineF();
}

void TestPlotGeometry::clipToDataArea()
{
    QFETCH(QLineF, line);
    // clipToDataArea moves the ends in place through references, so copies of the row's line are
    // passed. When it returns false the ends are not checked.
    double x1 = line.x1(), y1 = line.y1(), x2 = line.x2(), y2 = line.y2();
    QFETCH(bool, kept);
    QCOMPARE(PlotGeometry::clipToDataArea(x1, y1, x2, y2), kept);
    if (!kept)
        return;
    QFETCH(QLineF, clipped);
    QCOMPARE(QLineF(x1, y1, x2, y2), clipped);
}

QTEST_MAIN(TestPlotGeometry)
#include "tst_plotgeometry.moc"
