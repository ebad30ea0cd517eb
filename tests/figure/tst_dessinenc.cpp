/*
 * Checks, pixel by pixel, the figure that dessinenc draws onto three surfaces: the window
 * background, the enclosure and the thermometer box. The Figure fixture paints the window's
 * vertical gradient, keeps it as that surface's picture, sets the enclosure and piston positions
 * in a FigureLayout and calls dessinenc once, which also writes computed places back into the
 * layout. Most tests read one shared Figure from designed(); the two that move the enclosure or
 * draw on it build their own. Expected colours are compared at chosen coordinates through
 * COMPARE_COLOUR, and text is checked only by counting dark pixels in a box, so glyph shapes never
 * matter.
 */
#include "core/rounding.h"
#include "figure/dessinenc.h"
#include "figure/pictures.h"

#include <QtTest>

#include <cmath>

namespace {

// Expected colours shared by the tests; kWall is the glass colour of the cylinder walls.
const QColor kBlack(0, 0, 0);
const QColor kDarkBlue(0, 0, 128);
const QColor kDarkCyan(0, 128, 128);
const QColor kLightGrey(192, 192, 192);
const QColor kGrey(128, 128, 128);
const QColor kCyan(0, 255, 255);
const QColor kWhite(255, 255, 255);
const QColor kWall(100, 200, 200);

// The three surfaces as the main window has them when the figure is drawn:
// the window's white-to-beige gradient, the enclosure at its designed
// 459 pixels, the thermometer box white.
struct Figure
{
    // Starts grey and is overwritten row by row with the gradient in the constructor.
    Surface fond{800, 600, QColor(192, 192, 192)};
    // Created at 459 wide; after dessinenc it is 481 wide with a 680-wide picture, as
    // enclosureKeepsGradientAsPicture checks.
    Surface enceinte{459, 161, Qt::black};
    Surface thermo{24, 457, Qt::white};
    // Carries the positions into dessinenc and receives the places it computes, such as
    // enceinteWidth, aiguillePivot, label2Left and shape3Left/Top.
    FigureLayout layout;

    // The defaults are the designed positions; dialCentreAndPivot passes others to see that the
    // dial follows the enclosure.
    explicit Figure(int left = 80, int top = 80, int pistonLeft = 565)
    {
        // Red and green fall from 255 at the top to 200 at the bottom, blue to 180; for example i
        // = 120 gives 255 - 11 = 244 and blue 255 - 15 = 240.
        for (int i = 0; i <= 600; ++i) {
            const int r = nintInt(255 - i / 600.0 * 55);
            const int b = nintInt(255 - i / 600.0 * 75);
            fond.line(0, i, 800, i, QColor(r, r, b));
        }
        // The painted gradient becomes the surface's picture, so dessinenc draws over the same
        // background the main window has.
        fond.setPicture(fond.Image());
        layout.enceinteLeft = left;
        layout.enceinteTop = top;
        layout.pistonLeft = pistonLeft;
        FigurePictures pictures{Pictures::bottle(false), Pictures::bottle(true)};
        // Everything is drawn in this single call; the tests only read the surfaces and layout
        // afterwards.
        dessinenc(fond, enceinte, thermo, layout, pictures);
    }
    // Must use the same formula as the loop above, since tests use it wherever the figure has to
    // leave the window untouched.
    QColor windowBackground(int y) const
    {
        const int r = nintInt(255 - y / 600.0 * 55);
        return QColor(r, r, nintInt(255 - y / 600.0 * 75));
    }
};

// The local static is built on the first call, inside a test slot, so after QTEST_MAIN has created
// the application; being const, no test can draw on it.
const Figure &designed()
{
    static const Figure figure;
    return figure;
}

// Only red, green and blue are shown; alpha is ignored.
QString describe(QColor c)
{
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// Each argument can be evaluated twice, once for the comparison and once for the message, so pass
// expressions without side effects.
#define COMPARE_COLOUR(actual, expected)                                                           \
    QVERIFY2((actual) == (expected),                                                               \
             qPrintable(describe(actual) + QStringLiteral(" instead of ") + describe(expected)))

} // namespace

// Each slot named with _data supplies the rows that QtTest feeds to the slot of the same name
// without the suffix.
class TestDessinenc : public QObject
{
    Q_OBJECT
private slots:
    void enclosureGradient_data();
    void enclosureGradient();
    void enclosureKeepsGradientAsPicture();
    void cylinderGradientOnWindow_data();
    void cylinderGradientOnWindow();
    void walls_data();
    void walls();
    void volumeScaleSmallTicks();
    void volumeScaleLargeTicks();
    void pipesAndBottles_data();
    void pipesAndBottles();
    void dialCentreAndPivot_data();
    void dialCentreAndPivot();
    void dialDots();
    void dialGraduations();
    void dialFace_data();
    void dialFace();
    void thermometerMarks_data();
    void thermometerMarks();
    void thermometerLabelsOnWindow();
    void thermometerColumnPlace();
    void prefixes();
    void drawingStateAfterwards();
};

void TestDessinenc::enclosureGradient_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("c");
    // c = nint(2 i / H * 100 + 130), the enclosure in (c, c, nint(0.9 c)).
    QTest::newRow("top wall") << 0 << 130;
    QTest::newRow("bottom row, i = 1") << 160 << 131;
    QTest::newRow("row 1") << 1 << 131;
    QTest::newRow("row 40") << 40 << nintInt(80 / 161.0 * 100 + 130);
    QTest::newRow("middle, i = 80") << 80 << 229;
    QTest::newRow("row 81 = H - 80") << 81 << 229;
    // Worked case: i = 41 gives 82 / 161 * 100 = 50.9, plus 130 is 181, with blue nint(162.9) =
    // 163.
    QTest::newRow("row 120 = H - 41") << 120 << nintInt(82 / 161.0 * 100 + 130);
}

void TestDessinenc::enclosureGradient()
{
    QFETCH(int, row);
    QFETCH(int, c);
    const Surface &e = designed().enceinte;
    // Blue is 0.9 of the grey level, so c = 130 gives (130, 130, 117).
    const QColor expected(c, c, nintInt(c * 0.9));
    // Three columns across the whole width show that the gradient varies only by row.
    for (int x : {0, 200, e.width() - 1})
        COMPARE_COLOUR(e.Point(x, row), expected);
    // The picture is 680 pixels wide, its last column drawn too.
    COMPARE_COLOUR(QColor(e.Picture().pixel(679, row)), expected);
}

void TestDessinenc::enclosureKeepsGradientAsPicture()
{
    // A Figure of its own, because this test resizes and draws on the enclosure.
    Figure f;
    QCOMPARE(f.layout.enceinteWidth, 481);
    QCOMPARE(f.enceinte.width(), 481);
    QCOMPARE(f.enceinte.height(), 161);
    // The picture is wider than the surface, so any width up to 680 can still show the gradient.
    QCOMPARE(f.enceinte.Picture().size(), QSize(680, 161));
    // Widening the enclosure shows the gradient; clearing restores it.
    f.enceinte.resize(672, 161);
    // Row 0 of the revealed part has c = 130, taken from the picture, since nothing was drawn
    // there.
    COMPARE_COLOUR(f.enceinte.Point(671, 0), QColor(130, 130, 117));
    f.enceinte.PSet(10, 10, Qt::red);
    // Cls must bring back the picture's pixel, not the surface's initial black, and must remove
    // the red point.
    f.enceinte.Cls();
    COMPARE_COLOUR(f.enceinte.Point(10, 10), QColor(f.enceinte.Picture().pixel(10, 10)));
    QVERIFY(f.enceinte.Point(10, 10) != QColor(Qt::red));
}

void TestDessinenc::cylinderGradientOnWindow_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("c");
    // y = 80 + row, so these rows are the enclosure's rows 0, 80 and 160, with c = 130, 229 and
    // 131; the window shows the same gradient in (100, c, c).
    QTest::newRow("first row") << 80 << 130;
    QTest::newRow("middle") << 160 << 229;
    QTest::newRow("last row") << 240 << 131;
}

void TestDessinenc::cylinderGradientOnWindow()
{
    QFETCH(int, y);
    QFETCH(int, c);
    const Surface &f = designed().fond;
    // Behind the piston, up to the right end at 760 (its own black line).
    for (int x : {300, 700, 759})
        COMPARE_COLOUR(f.Point(x, y), QColor(100, c, c));
    COMPARE_COLOUR(f.Point(760, y), kBlack);
    COMPARE_COLOUR(f.Point(761, y), designed().windowBackground(y));
}

void TestDessinenc::walls_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QColor>("colour");
    // The top wall spans rows 64 to 79 just above the enclosure's top at 80; the bottom wall spans
    // 241 to 256, below 80 + 161. The left end spans columns 56 to 79.
    QTest::newRow("top wall outline") << 405 << 64 << kBlack;
    QTest::newRow("top wall light B7") << 405 << 66 << kCyan;
    QTest::newRow("top wall glass") << 405 << 72 << kWall;
    QTest::newRow("top wall shade B11") << 405 << 77 << kDarkCyan;
    QTest::newRow("top wall shade B9") << 405 << 78 << kDarkCyan;
    QTest::newRow("top wall inner outline") << 405 << 79 << kBlack;
    QTest::newRow("bottom wall outline") << 405 << 241 << kBlack;
    QTest::newRow("bottom wall light B8") << 405 << 243 << kCyan;
    QTest::newRow("bottom wall glass") << 405 << 250 << kWall;
    QTest::newRow("bottom wall shade B12") << 405 << 254 << kDarkCyan;
    QTest::newRow("bottom wall shade B10") << 405 << 255 << kDarkCyan;
    QTest::newRow("bottom wall outer outline") << 405 << 256 << kBlack;
    QTest::newRow("left end glass") << 64 << 160 << kWall;
    QTest::newRow("left end, inner edge B5") << 79 << 160 << kBlack;
    QTest::newRow("left end shade B13") << 78 << 160 << kDarkCyan;
    QTest::newRow("left end shade B14") << 77 << 160 << kDarkCyan;
    QTest::newRow("left end light B6") << 57 << 160 << kCyan;
    QTest::newRow("left end outline B1") << 56 << 160 << kBlack;
    QTest::newRow("left of the end") << 55 << 160 << QColor(); // the window's background
    QTest::newRow("left end top") << 80 << 64 << kBlack;
    QTest::newRow("right end") << 760 << 150 << kBlack;
}

void TestDessinenc::walls()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QColor, colour);
    // An invalid colour in the data means the window's own gradient at that row.
    const QColor expected = colour.isValid() ? colour : designed().windowBackground(y);
    COMPARE_COLOUR(designed().fond.Point(x, y), expected);
}

void TestDessinenc::volumeScaleSmallTicks()
{
    const Surface &f = designed().fond;
    int ticks = 0;
    // Multiples of 10 from 80 to 760 number 69; the seven at 80, 180, ..., 680 carry large ticks,
    // which leaves the 62 small ones.
    for (int x = 80; x <= 770; x += 5) {
        // Places at odd multiples of 5 lie between ticks and must show the wall's glass.
        const bool tick = x % 10 == 0 && (x - 80) % 100 != 0 && x <= 760;
        const bool large = x % 10 == 0 && (x - 80) % 100 == 0 && x <= 680;
        if (large)
            continue;
        // Labels are written around the large ticks, over these rows.
        const int offset = (x - 80) % 100;
        // Within 10 of a large tick, up to 690, a label may cover these rows, so only tick points
        // are checked there; for example x = 175 and 185 are near, x = 700 is not.
        const bool nearLabel = (offset < 10 || offset > 90) && x <= 690;
        for (int y = 70; y <= 73; ++y) {
            if (tick)
                COMPARE_COLOUR(f.Point(x, y), kBlack);
            else if (x < 760 && !nearLabel)
                COMPARE_COLOUR(f.Point(x, y), kWall);
        }
        if (tick) {
            ++ticks;
            if (x < 760 && !nearLabel) {
                // T - 6 is the line's last point, never drawn.
                COMPARE_COLOUR(f.Point(x, 74), kWall);
                COMPARE_COLOUR(f.Point(x, 69), kWall);
            }
        }
    }
    QCOMPARE(ticks, 62); // 90 ... 760, the seven large-tick places excepted
}

void TestDessinenc::volumeScaleLargeTicks()
{
    const Surface &f = designed().fond;
    // Seven large ticks, at 80 to 680 in steps of 100.
    for (int x = 80; x <= 680; x += 100) {
        // Lower part: T - 4 ... T - 2 over the shades of the top wall.
        for (int y = 76; y <= 78; ++y)
            COMPARE_COLOUR(f.Point(x, y), kBlack);
        // Upper part: T - 15, T - 14 (over the light line).
        COMPARE_COLOUR(f.Point(x, 65), kBlack);
        COMPARE_COLOUR(f.Point(x, 66), kBlack);
        // Its label is written around x, below the tick.
        int dark = 0;
        // A 17 by 10 box around x, rows 67 to 76; pixels with lightness under 100 are counted as
        // text.
        for (int px = x - 8; px <= x + 8; ++px)
            for (int py = 67; py <= 76; ++py)
                if (f.Point(px, py).lightness() < 100)
                    ++dark;
        QVERIFY2(dark > 8, qPrintable(QStringLiteral("no label at %1").arg(x)));
    }
    // No large tick at 780: the loop ends at 760, and the shade stays.
    COMPARE_COLOUR(f.Point(780, 77), designed().windowBackground(77));
    // A column at 750, short of the end at 760, keeps its dark cyan shade.
    COMPARE_COLOUR(f.Point(750, 77), kDarkCyan);
}

void TestDessinenc::pipesAndBottles_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("D1 out of the end") << 70 << 214 << kBlack;
    QTest::newRow("D8 light of D1") << 70 << 212 << kGrey;
    QTest::newRow("D2 down") << 55 << 300 << kBlack;
    QTest::newRow("D9 light of D2") << 54 << 300 << kGrey;
    QTest::newRow("D7 along the bottom") << 150 << 428 << kBlack;
    QTest::newRow("D10 light of D7") << 150 << 425 << kGrey;
    QTest::newRow("D3 to air") << 250 << 386 << kBlack;
    QTest::newRow("D11 light of D3") << 250 << 385 << kGrey;
    QTest::newRow("D5 to vide") << 250 << 466 << kBlack;
    QTest::newRow("D12 light of D5") << 250 << 465 << kGrey;
    QTest::newRow("D4 riser") << 223 << 440 << kBlack;
    QTest::newRow("D6 light of D4") << 221 << 440 << kGrey;
}

void TestDessinenc::pipesAndBottles()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QColor, colour);
    COMPARE_COLOUR(designed().fond.Point(x, y), colour);
}

void TestDessinenc::dialCentreAndPivot_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::newRow("designed") << 80 << 80;
    QTest::newRow("moved enclosure") << 100 << 90;
}

void TestDessinenc::dialCentreAndPivot()
{
    QFETCH(int, left);
    QFETCH(int, top);
    // A Figure of its own for each row, since the positions differ.
    const Figure f(left, top);
    // Designed case: (80 + 60, 80 + 161 + 100) = (140, 341), the centre used by the other dial
    // tests; the moved row gives (160, 351).
    const int xc = left + 60;
    const int yc = top + 161 + 100;
    QCOMPARE(f.layout.aiguillePivot, QPointF(xc, yc));
    // The hub, dark blue, radius 5.
    COMPARE_COLOUR(f.fond.Point(xc, yc), kDarkBlue);
    COMPARE_COLOUR(f.fond.Point(xc + 5, yc), kDarkBlue);
    COMPARE_COLOUR(f.fond.Point(xc + 7, yc), kWhite);
    // Face edge: outline of radius 75, outside it the window.
    COMPARE_COLOUR(f.fond.Point(xc - 75, yc), kBlack);
    COMPARE_COLOUR(f.fond.Point(xc - 76, yc), f.windowBackground(yc));
    COMPARE_COLOUR(f.fond.Point(xc + 75, yc), kBlack);
    // The pressure label is centred on the dial's axis.
    QCOMPARE(f.layout.label2Left, xc - 52);
}

void TestDessinenc::dialDots()
{
    const Surface &f = designed().fond;
    const double xc = 140;
    const double yc = 341;
    int count = 0;
    double a = 2;
    // Dots at radius 65 every 6.28 / 100 radians; (7.3 - 2) / 0.0628 = 84.4, so indices 0 to 84
    // give 85 dots.
    for (; a <= 7.3; a += 6.28 / 100) {
        const int x = nintInt(xc + 65 * std::cos(a));
        const int y = nintInt(yc + 65 * std::sin(a));
        COMPARE_COLOUR(f.Point(x, y), kBlack);
        ++count;
    }
    QCOMPARE(count, 85);
    // The next place of the loop carries no dot.
    COMPARE_COLOUR(f.Point(nintInt(xc + 65 * std::cos(a)), nintInt(yc + 65 * std::sin(a))), kWhite);
    // Between two dots the face is white.
    const double mid = 2 + 6.28 / 200;
    COMPARE_COLOUR(
        f.Point(nintInt(xc + 65 * std::cos(mid + 1)), nintInt(yc + 65 * std::sin(mid + 1))),
        kWhite);
}

void TestDessinenc::dialGraduations()
{
    const Surface &f = designed().fond;
    const double xc = 140;
    const double yc = 341;
    int count = 0;
    double a = 2;
    // Steps of 0.314 from 2 up to 7.5: (7.5 - 2) / 0.314 = 17.5, so indices 0 to 17 give 18
    // graduations, the last at 2 + 17 * 0.314 = 7.338.
    for (; a <= 7.5; a += 6.28 / 20) {
        // The inner end of each graduation, and the line out to radius 64.
        COMPARE_COLOUR(f.Point(nintInt(xc + 60 * std::cos(a)), nintInt(yc + 60 * std::sin(a))),
                       kBlack);
        // A 3 by 3 neighbourhood around radius 63 allows for how the line is rasterised; one black
        // pixel there is enough.
        int onLine = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (f.Point(nintInt(xc + 63 * std::cos(a)) + dx,
                            nintInt(yc + 63 * std::sin(a)) + dy) == kBlack)
                    ++onLine;
        QVERIFY(onLine >= 1);
        // Its number, written around radius 52.
        const int tx = nintInt(xc + 52 * std::cos(a));
        const int ty = nintInt(yc + 52 * std::sin(a));
        int dark = 0;
        for (int x = tx - 6; x <= tx + 6; ++x)
            for (int y = ty - 6; y <= ty + 6; ++y)
                if (f.Point(x, y).lightness() < 120)
                    ++dark;
        // At least 4 pixels under lightness 120 in a 13 by 13 box count as a number drawn.
        QVERIFY2(dark >= 4, qPrintable(QStringLiteral("no number %1").arg(count)));
        ++count;
    }
    QCOMPARE(count, 18); // 0 ... 17 bar
    // After the loop a is one step past the last graduation, 7.652; one step back must give 7.338.
    QVERIFY(std::abs(a - 6.28 / 20 - 7.338) < 1e-9);
    // No nineteenth graduation.
    COMPARE_COLOUR(f.Point(nintInt(xc + 60 * std::cos(a)), nintInt(yc + 60 * std::sin(a))), kWhite);
    COMPARE_COLOUR(f.Point(nintInt(xc + 62 * std::cos(a)), nintInt(yc + 62 * std::sin(a))), kWhite);
}

void TestDessinenc::dialFace_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QColor>("colour");
    // Ring 3 pixels wide centred on radius 72, circle of radius 69, and the
    // bevel: radius 70 over the top and left, radius 74 over the right and
    // the bottom.
    for (int r : {71, 72, 73}) {
        QTest::addRow("ring %d, right", r) << 140 + r << 341 << kLightGrey;
        QTest::addRow("ring %d, top", r) << 140 << 341 - r << kLightGrey;
    }
    QTest::newRow("circle 69, left") << 140 - 69 << 341 << kBlack;
    QTest::newRow("circle 69, bottom") << 140 << 341 + 69 << kBlack;
    QTest::newRow("bevel 70, left (F7)") << 140 - 70 << 341 << kGrey;
    QTest::newRow("bevel 70, top (F7)") << 140 << 341 - 70 << kGrey;
    QTest::newRow("no bevel 70 on the right") << 140 + 70 << 341 << kWhite;
    QTest::newRow("no bevel 70 at the bottom") << 140 << 341 + 70 << kWhite;
    QTest::newRow("bevel 74, right (F8)") << 140 + 74 << 341 << kGrey;
    QTest::newRow("bevel 74, bottom (F9)") << 140 << 341 + 74 << kGrey;
    QTest::newRow("no bevel 74 on the left") << 140 - 74 << 341 << kWhite;
    QTest::newRow("no bevel 74 at the top") << 140 << 341 - 74 << kWhite;
    QTest::newRow("face") << 140 + 30 << 341 - 30 << kWhite;
    // The tube joins the enclosure's bottom at 241 to the dial's face edge at 341 - 75 = 266.
    QTest::newRow("connecting tube") << 140 << 260 << kGrey;
    QTest::newRow("tube light F3") << 137 << 260 << kLightGrey;
}

void TestDessinenc::dialFace()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QColor, colour);
    COMPARE_COLOUR(designed().fond.Point(x, y), colour);
}

void TestDessinenc::thermometerMarks_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<QColor>("colour");
    // Eight labelled marks at 30 to 380 and eight half marks at 55 to 405, every one grey.
    for (int y = 30; y <= 380; y += 50)
        QTest::addRow("labelled mark %d", y) << y << kGrey;
    for (int y = 55; y <= 405; y += 50)
        QTest::addRow("half mark %d", y) << y << kGrey;
    // Fine marks are light grey; 425 lies past the last fine mark and 27 between two.
    QTest::newRow("fine 20") << 20 << kLightGrey;
    QTest::newRow("fine 25") << 25 << kLightGrey;
    QTest::newRow("fine 385") << 385 << kLightGrey;
    QTest::newRow("fine 420") << 420 << kLightGrey;
    QTest::newRow("between marks") << 27 << kWhite;
    QTest::newRow("no fine mark at 425") << 425 << kWhite;
}

void TestDessinenc::thermometerMarks()
{
    QFETCH(int, y);
    QFETCH(QColor, colour);
    const Surface &t = designed().thermo;
    for (int x : {1, 4, 20, 22}) {
        if (colour == kWhite && (x == 1 || x == 22))
            continue; // the tube's edges
        COMPARE_COLOUR(t.Point(x, y), colour);
    }
    // The mark's last point is not drawn: the tube's border stays.
    COMPARE_COLOUR(t.Point(23, y), kBlack);
}

void TestDessinenc::thermometerLabelsOnWindow()
{
    const Figure &f = designed();
    for (int y = 30; y <= 380; y += 50) {
        // Text right-aligned on the box's left edge, centred on the mark.
        int dark = 0;
        // The box sits on the window with its left edge at x = 24 and its row 0 at window row 72,
        // so the mark at y = 30 has its label in columns 12 to 23, rows 98 to 106.
        for (int x = 24 - 12; x < 24; ++x)
            for (int py = 72 + y - 4; py <= 72 + y + 4; ++py)
                if (f.fond.Point(x, py).lightness() < 120)
                    ++dark;
        QVERIFY2(dark >= 4, qPrintable(QStringLiteral("no label at %1").arg(y)));
    }
    // The box copied the window's background before its tube was drawn.
    COMPARE_COLOUR(f.thermo.Point(0, 200), f.windowBackground(272));
    // Tube: black edge at 1, white inside; the bulb red, black rim.
    COMPARE_COLOUR(f.thermo.Point(1, 202), kBlack);
    COMPARE_COLOUR(f.thermo.Point(22, 202), kWhite);
    COMPARE_COLOUR(f.thermo.Point(23, 202), kBlack);
    COMPARE_COLOUR(f.thermo.Point(3, 202), kWhite);
    COMPARE_COLOUR(f.thermo.Point(12, 445), QColor(255, 0, 0));
    COMPARE_COLOUR(f.thermo.Point(12, 451), kBlack);
    COMPARE_COLOUR(f.thermo.Point(12, 1), kBlack); // top of the upper end
    COMPARE_COLOUR(f.thermo.Point(12, 0), f.windowBackground(72));
}

void TestDessinenc::thermometerColumnPlace()
{
    const Figure &f = designed();
    // 457 - 12 - 5 - 81 = 359, counted up from the box's bottom.
    QCOMPARE(f.layout.shape3Left, 10); // nint(10.5), halves to even
    QCOMPARE(f.layout.shape3Top, 359); // 457 - 12 - 5 - 81
    // The bore: light grey inside a grey outline, from y = 19 down.
    COMPARE_COLOUR(f.thermo.Point(9, 19), kGrey);
    COMPARE_COLOUR(f.thermo.Point(13, 200), kGrey);
    COMPARE_COLOUR(f.thermo.Point(11, 200), kLightGrey);
    // The bore starts at row 19, so row 18 is still the tube's white.
    COMPARE_COLOUR(f.thermo.Point(11, 18), kWhite);
    COMPARE_COLOUR(f.thermo.Point(11, 440), kGrey);
}

void TestDessinenc::prefixes()
{
    const Figure &f = designed();
    // Counts pixels under lightness 120 in a 25 by 16 box ending just left of right, with its top
    // at top.
    auto darkLeftOf = [&](int right, int top) {
        int dark = 0;
        for (int x = right - 25; x < right; ++x)
            for (int y = top; y < top + 16; ++y)
                if (f.fond.Point(x, y).lightness() < 120)
                    ++dark;
        return dark;
    };
    QVERIFY(darkLeftOf(368, 44) > 10); // "V ="
    QVERIFY(darkLeftOf(272, 332) > 4); // "n"
}

void TestDessinenc::drawingStateAfterwards()
{
    const Figure &f = designed();
    // dessinenc leaves this fill, width and font on the surfaces, so whatever draws on them next
    // starts from this state; dark blue is the hub's colour and red the bulb's.
    QCOMPARE(f.fond.FillStyle, int(Surface::FillTransparent));
    COMPARE_COLOUR(f.fond.FillColor, kDarkBlue);
    QCOMPARE(f.fond.DrawWidth, 1);
    QVERIFY(f.fond.Font.bold());
    QVERIFY(!f.fond.Font.italic());
    QCOMPARE(f.fond.Font.pointSize(), 10);
    QCOMPARE(f.thermo.FillStyle, int(Surface::FillTransparent));
    COMPARE_COLOUR(f.thermo.FillColor, QColor(255, 0, 0));
}

// QTEST_MAIN creates the application and runs each private slot; the moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestDessinenc)
#include "tst_dessinenc.moc"
