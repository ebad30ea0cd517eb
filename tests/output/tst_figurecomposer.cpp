/*
 * Checks FigureComposer's two pictures, the whole figure and the cylinder alone, pixel by pixel.
 * The input is a FigureSnapshot of solid-coloured controls over a window image whose every pixel
 * encodes its own coordinates, so a sampled colour shows which window point was copied. The whole
 * figure is a 797 × 500 picture read from the window 44 rows down; the cylinder is 742 × 193 read
 * from window point (55, 64). Text checks redraw over a white window and find each label's ink by
 * its tint. Each test starts from a 2×2 Surface, and the last tests cover release and the drawing
 * state the Surface keeps afterwards.
 */
#include "output/figurecomposer.h"
#include "simulation/figuresnapshot.h"
#include "platform/surface.h"

#include <QtTest>

namespace {

// A window image whose every pixel tells where it comes from.
QRgb windowPixel(int x, int y)
{
    // Red and green hold the low bytes of x and y, and blue packs their high bits, x's in the
    // upper nibble. Each of the 800 × 600 positions gets its own colour; for example (300, 5)
    // gives qRgb(44, 5, 16).
    return qRgb(x & 0xff, y & 0xff, ((x >> 8) << 4) | (y >> 8));
}

QImage codedWindow()
{
    QImage image(800, 600, QImage::Format_RGB32);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            image.setPixel(x, y, windowPixel(x, y));
    return image;
}

// Plain one-colour RGB32 images stand in for the controls, so any sampled pixel names the control
// that covered it.
QImage solid(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// These colours differ from each other and from the grey, black, red and navy the tests expect the
// composer to draw, so a comparison cannot match the wrong part.
const QColor kEnclosure(10, 20, 30);
const QColor kPiston(40, 50, 60);
const QColor kThermo(70, 80, 90);
const QColor kOpenValve(1, 101, 1);
const QColor kClosedValve(2, 102, 2);

LabelSnapshot makeLabel(const QString &text, QRect geometry, QColor colour, int pointSize,
                        bool bold = true, bool italic = false)
{
    // The family is named so the text measured below comes from a set font rather than the default
    // one.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return {text, geometry, font, colour};
}

// The figure at start-up, with distinct colours for every control.
FigureSnapshot startFigure()
{
    FigureSnapshot f;
    f.window = codedWindow();
    // Positions are window coordinates and the picture is shifted up by 44 rows, so the enclosure
    // at y 80 shows at picture row 36.
    f.enceinte = {solid(481, 161, kEnclosure), {80, 80}};
    f.piston = {solid(32, 32, kPiston), {565, 144}};
    f.thermo = {solid(24, 457, kThermo), {24, 72}};
    // Shape1, the rod, is in window coordinates. Shape3, the column, is relative to the
    // thermometer's image, as the expected x 24 + 8 = 32 shows.
    f.Shape1 = QRect(561, 80, 8, 161);
    f.Shape3 = QRect(8, 360, 3, 81);
    f.aiguille = QLineF(140, 341, 180, 300);
    f.poigaz = {solid(32, 32, kOpenValve), {236, 372}};
    f.poivide = {solid(32, 32, kClosedValve), {236, 452}};
    // Each label gets its own colour so pixelsOf can find its ink even where labels sit close
    // together.
    f.Label1 = makeLabel(QStringLiteral(" 48.1 mL"), QRect(368, 44, 70, 17), QColor(0, 0, 200), 10);
    f.Label2 =
        makeLabel(QStringLiteral("1,01 bar"), QRect(88, 312, 104, 17), QColor(0, 200, 0), 10);
    f.Label4 = makeLabel(QStringLiteral("Quantité de matière:"), QRect(232, 312, 200, 14),
                         QColor(200, 0, 200), 8, false);
    f.Label5 =
        makeLabel(QStringLiteral("air"), QRect(296, 378, 40, 14), QColor(0, 150, 150), 8, false);
    f.Label6 =
        makeLabel(QStringLiteral("vide"), QRect(296, 458, 40, 14), QColor(150, 150, 0), 8, false);
    // labeln, Label7 and Label8 make up the amount line. The tests expect Label7 and Label8 to
    // come out in labeln's orange, not in the green and cyan given here.
    f.labeln = makeLabel(QStringLiteral("2,000 10"), QRect(272, 332, 56, 17), QColor(220, 120, 0),
                         10, true, true);
    f.Label7 =
        makeLabel(QStringLiteral("-3"), QRect(328, 328, 16, 13), QColor(0, 255, 0), 7, false);
    f.Label8 =
        makeLabel(QStringLiteral(" mol"), QRect(352, 332, 40, 17), QColor(0, 255, 255), 10, false);
    f.LabelT = makeLabel(QStringLiteral("20,0 ° C"), QRect(56, 472, 80, 17), QColor(128, 0, 0), 10);
    return f;
}

// Text is smoothed: a text pixel is the colour blended with the white
// behind it, by at least a third.
bool isTint(QRgb pixel, QColor colour)
{
    const int channels[3][2] = {{qRed(pixel), colour.red()},
                                {qGreen(pixel), colour.green()},
                                {qBlue(pixel), colour.blue()}};
    // Coverage is judged from the dark channels of the wanted colour (value under 200) only. For
    // colour (0, 0, 200) and pixel (128, 128, 220), red and green give (255 − 128) / 255 ≈ 0.5.
    double coverage = 0;
    for (const auto &c : channels)
        if (c[1] < 200)
            coverage = std::max(coverage, (255.0 - c[0]) / (255.0 - c[1]));
    // Below about a third the pixel counts as background or faint fringe, which keeps stray edges
    // of nearby text out of the box.
    if (coverage < 0.35)
        return false;
    coverage = std::min(coverage, 1.0);
    // Then every channel, light ones included, must lie within 24 of white blended toward the
    // colour by that coverage. In the example blue should be 255 − 0.5 · 55 ≈ 227, so 220 passes.
    for (const auto &c : channels)
        if (std::abs(c[0] - (255.0 - coverage * (255.0 - c[1]))) > 24)
            return false;
    return true;
}

// Bounding box of the pixels of one colour (or of its tints on white) inside
// a region of the picture.
QRect pixelsOf(const QImage &image, QColor colour, QRect region)
{
    QRect box;
    // Clipping keeps image.pixel in bounds when a search region, such as the widened label regions
    // below, reaches past the picture.
    region = region.intersected(image.rect());
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (isTint(image.pixel(x, y), colour))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

// The same figure over a white window, for the texts.
FigureSnapshot whiteFigure()
{
    // Over a white window the only coloured pixels near a label are its own ink, and isTint blends
    // against white.
    FigureSnapshot f = startFigure();
    f.window = solid(800, 600, Qt::white);
    return f;
}

} // namespace

class TestFigureComposer : public QObject
{
    Q_OBJECT

private slots:
    void wholeFigurePixels_data();
    void wholeFigurePixels();
    void wholeFigureLabels();
    void volumeLabelStaysUpright();
    void exponentAndUnitKeepTheAmountsLook();
    void movedControlsAreDrawnWhereTheyAre();
    void cylinderPixels_data();
    void cylinderPixels();
    void releaseLeavesABlankTwoByTwo();
    void pictureKeepsTheLastLabelsFont();
};

// Window pixels keep their x and gain 44 in y. The rectangles the composer outlines reach one
// pixel past their QRect's right and bottom, as the rod and column rows show.
void TestFigureComposer::wholeFigurePixels_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("window copied from y 44") << QPoint(5, 5) << QColor(windowPixel(5, 49));
    QTest::newRow("window, last pixel") << QPoint(796, 499) << QColor(windowPixel(796, 543));
    QTest::newRow("enclosure") << QPoint(90, 46) << kEnclosure;
    QTest::newRow("enclosure, bottom right") << QPoint(560, 196) << kEnclosure;
    QTest::newRow("piston beside the rod") << QPoint(590, 110) << kPiston;
    // x 565 lies inside both the piston and the rod and shows the rod's grey fill, so the rod is
    // drawn after the piston.
    QTest::newRow("rod drawn over the piston") << QPoint(565, 105) << QColor(128, 128, 128);
    QTest::newRow("rod outline, left") << QPoint(561, 100) << QColor(Qt::black);
    // x 569 is 561 + 8, one past the rect's right(), yet it is black: the outline spans width + 1.
    QTest::newRow("rod outline, right edge included") << QPoint(569, 100) << QColor(Qt::black);
    QTest::newRow("rod outline, top") << QPoint(565, 36) << QColor(Qt::black);
    QTest::newRow("rod outline, bottom") << QPoint(565, 197) << QColor(Qt::black);
    QTest::newRow("thermometer") << QPoint(30, 100) << kThermo;
    QTest::newRow("column, left") << QPoint(32, 400) << QColor(255, 0, 0);
    QTest::newRow("column, right") << QPoint(34, 400) << QColor(255, 0, 0);
    QTest::newRow("column is 3 wide") << QPoint(35, 400) << kThermo;
    // The top is the thermometer's y plus the column's: 72 + 360 − 44 = 388.
    QTest::newRow("column top") << QPoint(33, 388) << QColor(255, 0, 0);
    QTest::newRow("above the column") << QPoint(33, 387) << kThermo;
    // The rect covers rows 360 to 440, so row 469 = 72 + 441 − 44 is one past it.
    QTest::newRow("column bottom, one row more") << QPoint(33, 469) << QColor(255, 0, 0);
    QTest::newRow("needle start") << QPoint(140, 297) << QColor(0, 0, 128);
    // The line stops short of its last point, so window pixel (180, 300) remains.
    QTest::newRow("needle end not drawn") << QPoint(180, 256) << QColor(windowPixel(180, 300));
    QTest::newRow("air valve") << QPoint(240, 332) << kOpenValve;
    QTest::newRow("vacuum valve") << QPoint(240, 412) << kClosedValve;
}

void TestFigureComposer::wholeFigurePixels()
{
    QFETCH(QPoint, at);
    QFETCH(QColor, expected);
    // Starting at 2×2, as release leaves it, shows that composing resizes the Surface to the
    // picture's size.
    Surface picture(2, 2);
    FigureComposer::composeWholeFigure(picture, startFigure());
    QCOMPARE(QSize(picture.width(), picture.height()), QSize(797, 500));
    QCOMPARE(picture.Point(at.x(), at.y()), expected);
}

void TestFigureComposer::wholeFigureLabels()
{
    const FigureSnapshot f = whiteFigure();
    Surface picture(2, 2);
    FigureComposer::composeWholeFigure(picture, f);
    const QImage &image = picture.Image();

    // The volume at the top edge, from its left edge on.
    const QRect volume = pixelsOf(image, f.Label1.colour, QRect(360, 0, 120, 30));
    QVERIFY(!volume.isEmpty());
    QVERIFY(volume.top() < 8);
    QVERIFY(volume.left() >= 368 && volume.left() < 374);

    // Centred labels: the text's middle is the label's middle.
    for (const LabelSnapshot *l : {&f.Label2, &f.Label4, &f.Label5, &f.Label6}) {
        // The label's box is moved up 44 and widened, mostly to the right, so ink that spills past
        // the geometry is still found.
        const QRect region = l->geometry.translated(0, -44).adjusted(-20, -2, 60, 10);
        const QRect text = pixelsOf(image, l->colour, region);
        QVERIFY2(!text.isEmpty(), qPrintable(l->text));
        // right() is the last pixel, hence + 1 to get the ink's true middle.
        const double middle = (text.left() + text.right() + 1) / 2.0;
        const double labelMiddle = l->geometry.x() + l->geometry.width() / 2.0;
        QVERIFY2(std::abs(middle - labelMiddle) <= 2.0, qPrintable(l->text));
        // Text must not rise above the label's own top.
        QVERIFY(text.top() >= l->geometry.y() - 44);
    }

    // The temperature, at its place less 44.
    const QRect temperature = pixelsOf(image, f.LabelT.colour, QRect(50, 420, 120, 30));
    QVERIFY(!temperature.isEmpty());
    QVERIFY(temperature.left() >= 56 && temperature.left() < 62);
    QVERIFY(temperature.top() >= 428);
}

void TestFigureComposer::volumeLabelStaysUpright()
{
    // Only Label1's italic flag differs. Identical pictures mean the volume is drawn upright
    // whatever its snapshot font says.
    FigureSnapshot upright = startFigure();
    FigureSnapshot slanted = upright;
    slanted.Label1.font.setItalic(true);
    Surface a(2, 2);
    Surface b(2, 2);
    FigureComposer::composeWholeFigure(a, upright);
    FigureComposer::composeWholeFigure(b, slanted);
    QCOMPARE(a.Image(), b.Image());
}

void TestFigureComposer::exponentAndUnitKeepTheAmountsLook()
{
    const FigureSnapshot f = whiteFigure();
    Surface picture(2, 2);
    FigureComposer::composeWholeFigure(picture, f);
    const QImage &image = picture.Image();
    // This box covers Label7 at picture (328, 284) and Label8 at (352, 288), but not labeln's own
    // box, which ends before x 328.
    const QRect exponentAndUnit(326, 280, 80, 24);
    // Written in the amount's colour, never in their own.
    QVERIFY(!pixelsOf(image, f.labeln.colour, exponentAndUnit).isEmpty());
    QVERIFY(pixelsOf(image, f.Label7.colour, exponentAndUnit).isEmpty());
    QVERIFY(pixelsOf(image, f.Label8.colour, exponentAndUnit).isEmpty());

    // The exponent takes its own size: a smaller size gives narrower text.
    FigureSnapshot bigger = f;
    // Only Label7's size changes, so a wider ink box at the exponent's place can only come from
    // that size.
    bigger.Label7.font.setPointSize(14);
    Surface big(2, 2);
    FigureComposer::composeWholeFigure(big, bigger);
    // Both boxes start at x 326 over the exponent. The larger search area allows for the bigger
    // glyphs.
    const QRect small = pixelsOf(image, f.labeln.colour, QRect(326, 282, 24, 18));
    const QRect large = pixelsOf(big.Image(), f.labeln.colour, QRect(326, 282, 30, 22));
    QVERIFY(large.width() > small.width());
}

void TestFigureComposer::movedControlsAreDrawnWhereTheyAre()
{
    FigureSnapshot f = startFigure();
    // The narrower enclosure ends at x 379, so what lay to the right of it now shows the window.
    f.enceinte.image = solid(300, 161, kEnclosure);
    f.piston.pos = QPoint(384, 144);
    f.Shape1 = QRect(380, 80, 8, 161);
    f.aiguille = QLineF(140, 341, 100, 341);
    f.Shape3 = QRect(8, 100, 3, 341);
    f.poigaz.image = solid(32, 32, kClosedValve);
    Surface picture(2, 2);
    FigureComposer::composeWholeFigure(picture, f);
    // Each check follows a move: rod outline at its new x 380, grey fill at 385, piston from 384
    // on, and at x 500 the window with y + 44 = 144.
    QCOMPARE(picture.Point(379, 100), kEnclosure);
    QCOMPARE(picture.Point(380, 100), QColor(Qt::black));
    QCOMPARE(picture.Point(385, 100), QColor(128, 128, 128));
    QCOMPARE(picture.Point(400, 110), kPiston);
    QCOMPARE(picture.Point(500, 100), QColor(windowPixel(500, 144)));
    QCOMPARE(picture.Point(140, 297), QColor(0, 0, 128));
    QCOMPARE(picture.Point(120, 297), QColor(0, 0, 128)); // on the new needle
    // The new column top is 72 + 100 − 44 = 128.
    QCOMPARE(picture.Point(33, 128), QColor(255, 0, 0));  // column from its new top
    // Same place, swapped image: valves are drawn from the snapshot's picture, not from a fixed
    // one.
    QCOMPARE(picture.Point(240, 332), kClosedValve);
}

void TestFigureComposer::cylinderPixels_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("expected");
    // Picture (x, y) is window (x + 55, y + 64). So the enclosure's window (83, 83) is picture
    // (28, 19), and the rod's x 561 is 506.
    QTest::newRow("window from (55, 64)") << QPoint(0, 0) << QColor(windowPixel(55, 64));
    QTest::newRow("last pixel is row 192") << QPoint(741, 192) << QColor(windowPixel(796, 256));
    QTest::newRow("enclosure") << QPoint(28, 19) << kEnclosure;
    QTest::newRow("piston") << QPoint(540, 85) << kPiston;
    QTest::newRow("rod over the piston") << QPoint(510, 85) << QColor(128, 128, 128);
    QTest::newRow("rod outline") << QPoint(506, 50) << QColor(Qt::black);
    QTest::newRow("rod outline, right") << QPoint(514, 50) << QColor(Qt::black);
}

void TestFigureComposer::cylinderPixels()
{
    QFETCH(QPoint, at);
    QFETCH(QColor, expected);
    Surface picture(2, 2);
    FigureComposer::composeCylinder(picture, startFigure());
    // 742 × 193 ends at window (796, 256), as the last data row checks.
    QCOMPARE(QSize(picture.width(), picture.height()), QSize(742, 193));
    QCOMPARE(picture.Point(at.x(), at.y()), expected);
}

void TestFigureComposer::releaseLeavesABlankTwoByTwo()
{
    Surface picture(2, 2);
    FigureComposer::composeWholeFigure(picture, startFigure());
    // Whatever the Surface held, release brings it back to a white 2×2.
    FigureComposer::release(picture);
    QCOMPARE(QSize(picture.width(), picture.height()), QSize(2, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            QCOMPARE(picture.Point(x, y), QColor(Qt::white));

    // A cylinder after a whole figure holds nothing of the first picture.
    FigureComposer::composeWholeFigure(picture, startFigure());
    FigureSnapshot empty = startFigure();
    empty.window = solid(800, 600, Qt::white);
    FigureComposer::composeCylinder(picture, empty);
    QCOMPARE(picture.Point(700, 150), QColor(Qt::white));
}

void TestFigureComposer::pictureKeepsTheLastLabelsFont()
{
    const FigureSnapshot f = startFigure();
    Surface picture(2, 2);
    FigureComposer::composeWholeFigure(picture, f);
    // release resets the picture only; the drawing state left by composing stays.
    FigureComposer::release(picture);
    // Fore colour and font are LabelT's, so composing ends with the temperature label. The solid
    // grey fill is the one the rod was filled with.
    QCOMPARE(picture.ForeColor, f.LabelT.colour);
    QCOMPARE(picture.Font.pointSize(), f.LabelT.font.pointSize());
    QCOMPARE(picture.Font.bold(), true);
    QCOMPARE(picture.FillStyle, int(Surface::FillSolid));
    QCOMPARE(picture.FillColor, QColor(128, 128, 128));
}

QTEST_MAIN(TestFigureComposer)
#include "tst_figurecomposer.moc"
