/*
 * Exercises GasSimulation frame by frame with no window. Particles live in slot arrays; step moves
 * slots 1 to liveCount and draws their discs into the enclosure's Surface, and slot 0 never moves.
 * Collisions are found by probing the previous frame's pixels, so several tests let one frame be
 * drawn before checking the next. StartedGas fixes the start: particles laid out, piston at 565, a
 * flat background. The tests pin the layout, the collision, wall and cool-down rules, half-to-even
 * rounding, the valves, the red share and the disc rule, checked against ruleDisc.
 */
#include "core/rounding.h"
#include "platform/discstamp.h"
#include "simulation/gassimulation.h"

#include <QtTest>

namespace {

// A simulation at start-up: layout drawn, piston placed, one empty frame.
struct StartedGas
{
    GasSimulation gas;
    StartedGas()
    {
        gas.initialiseParticles();
        gas.placePiston(565);
        // A flat 680 x 161 picture serves as the background. framesShowEveryParticleByTheRule
        // replaces it with a patterned one.
        QImage background(680, 161, QImage::Format_RGB32);
        background.fill(QColor(200, 200, 180));
        gas.enceinte().setPicture(background);
        gas.enceinte().Cls();
    }
};

// The four colours are dark and bright red and dark and bright blue. The dark shades are the
// outlines and the bright shades the fills, as discsFollowTheirRule uses them.
bool isParticle(QColor c)
{
    return c == QColor(128, 0, 0) || c == QColor(255, 0, 0) || c == QColor(0, 0, 128) ||
           c == QColor(0, 0, 255);
}

// A disc of radius r drawn by its definition: the pixels with
// dx^2 + dy^2 <= r^2, those with a neighbour (left, right, above, below)
// outside the disc in `outline`, the others in `fill`.
void ruleDisc(QImage &image, int x, int y, int r, QRgb outline, QRgb fill)
{
    // The test uses <=, so pixels lying exactly on the circle belong to the disc.
    auto inside = [r](int dx, int dy) { return dx * dx + dy * dy <= r * r; };
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            // Pixels outside the image are skipped. This is the clipping that Surface::disc and
            // the stamp must match.
            if (!inside(dx, dy) || !image.rect().contains(x + dx, y + dy))
                continue;
            // Edges are judged against the whole disc, not the clipped one, so clipping never
            // turns a fill pixel into outline. With r = 1, the centre's four neighbours are all
            // inside, so the centre is fill, and the four rim pixels each touch a point at
            // distance 2, so they are outline. With r = 0, the lone pixel is outline.
            const bool edge = !inside(dx - 1, dy) || !inside(dx + 1, dy) ||
                              !inside(dx, dy - 1) || !inside(dx, dy + 1);
            image.setPixel(x + dx, y + dy, edge ? outline : fill);
        }
}

} // namespace

class TestGasSimulation : public QObject
{
    Q_OBJECT
private slots:
    void initialLayoutIsFixedAndValid();
    void particleCollidesWithItselfWhenStill();
    void wallTouchSkipsProbe();
    void collisionCoolDown();
    void halfStepRoundsToEven_data();
    void halfStepRoundsToEven();
    void valves_data();
    void valves();
    void slotsAboveNUntouched();
    void redFifth_data();
    void redFifth();
    void particlesStayInside();
    void controlsRefuseOutOfRange();
    void roundingIsNearbyint();
    void discsFollowTheirRule_data();
    void discsFollowTheirRule();
    void framesShowEveryParticleByTheRule();
};

void TestGasSimulation::initialLayoutIsFixedAndValid()
{
    StartedGas a;
    StartedGas b;
    // Two separate simulations give identical arrays, so the start layout is fixed rather than
    // random.
    QCOMPARE(a.gas.partx, b.gas.partx);
    QCOMPARE(a.gas.party, b.gas.party);
    QCOMPARE(a.gas.partvx, b.gas.partvx);
    QCOMPARE(a.gas.partvy, b.gas.partvy);
    QCOMPARE(a.gas.vitessemax, std::int16_t(6));
    QCOMPARE(a.gas.largref, std::int16_t(459));
    QCOMPARE(a.gas.enceinteWidth(), 481);
    QCOMPARE(a.gas.liveCount(), 200);
    int maxX = 0;
    // The loop covers every slot from 0, including slots beyond the 200 live ones.
    for (int i = 0; i < GasSimulation::kSlots; ++i) {
        QVERIFY(a.gas.partvx[i] != 0 && a.gas.partvy[i] != 0);
        QVERIFY(std::abs(a.gas.partvx[i]) <= 6 && std::abs(a.gas.partvy[i]) <= 6);
        // 456 is the designed width of 459 (largref) minus 3, not the enclosure's 481 minus 3. 158
        // is the height of 161 minus 3.
        QVERIFY(a.gas.partx[i] >= 2 && a.gas.partx[i] <= 456);
        QVERIFY(a.gas.party[i] >= 2 && a.gas.party[i] <= 158);
        QCOMPARE(a.gas.partetat[i], std::int16_t(0));
        maxX = std::max<int>(maxX, a.gas.partx[i]);
    }
    // Laid out in the designed 459 pixels, not the 481 of the enclosure.
    QVERIFY(maxX <= 456);
}

void TestGasSimulation::particleCollidesWithItselfWhenStill()
{
    StartedGas s;
    GasSimulation &g = s.gas;
    g.setSliderTValue(8118); // 188.2 K: f = 0.3764, |v| = 1 rounds to no move
    g.setSlidernbValue(500);
    // The particles are parked 8 pixels apart on row 80, so each probe can meet only its own disc.
    for (int i = 1; i <= 50; ++i) { // park everyone far apart, still
        g.partx[i] = static_cast<std::int16_t>(10 + 8 * i);
        g.party[i] = 80;
        g.partvx[i] = 1;
        g.partvy[i] = 1;
    }
    g.step(); // draws the discs; the first probes read an empty frame
    for (int i = 1; i <= 50; ++i)
        QCOMPARE(g.partetat[i], std::int16_t(0));
    g.step(); // now each probe finds its own disc of the previous frame
    for (int i = 1; i <= 50; ++i) {
        QCOMPARE(g.partx[i], std::int16_t(10 + 8 * i));
        // A collision sets partetat to 4 and makes both velocity parts negative, still within the
        // speed bound of 6.
        QCOMPARE(g.partetat[i], std::int16_t(4));
        QVERIFY(g.partvx[i] < 0 && g.partvx[i] >= -6);
        QVERIFY(g.partvy[i] < 0 && g.partvy[i] >= -6);
    }
}

void TestGasSimulation::wallTouchSkipsProbe()
{
    StartedGas s;
    GasSimulation &g = s.gas;
    g.setSliderTValue(8118); // f = 0.3764
    g.setSlidernbValue(500);
    for (int i = 1; i <= 50; ++i) {
        g.partx[i] = static_cast<std::int16_t>(100 + 5 * i);
        g.party[i] = 130;
        g.partvx[i] = 1;
        g.partvy[i] = 1;
    }
    // Particle 1 moves into the left wall: 2 - 3 * 0.3764 rounds to 1.
    g.partx[1] = 2;
    g.party[1] = 40;
    g.partvx[1] = -3;
    g.partvy[1] = -1;
    // Particle 2, away from the walls, in the same situation otherwise.
    g.partx[2] = 60;
    g.party[2] = 40;
    g.partvx[2] = 1;
    g.partvy[2] = -1;
    // Discs lie under both probes in the previous frame.
    g.enceinte().disc(3, 39, 2, ParticleColours::blueOutline, ParticleColours::blueFill);
    // Both particles have a disc in the previous frame, so particle 1's state of 0 can come only
    // from its wall touch.
    g.enceinte().disc(61, 39, 2, ParticleColours::blueOutline, ParticleColours::blueFill);
    g.step();
    // 1 is below the 2-pixel limit, so x is put back at 2 and vx turns from -3 to 3.
    QCOMPARE(g.partx[1], std::int16_t(2));
    QCOMPARE(g.partvx[1], std::int16_t(3));   // bounced off the wall
    QCOMPARE(g.partetat[1], std::int16_t(0)); // and was not probed
    QCOMPARE(g.partetat[2], std::int16_t(4)); // the other one collided
}

void TestGasSimulation::collisionCoolDown()
{
    StartedGas s;
    GasSimulation &g = s.gas;
    g.setSliderTValue(8118);
    g.setSlidernbValue(500);
    for (int i = 1; i <= 50; ++i) {
        g.partx[i] = static_cast<std::int16_t>(10 + 8 * i);
        g.party[i] = 80;
        g.partvx[i] = 1;
        g.partvy[i] = 1;
    }
    g.step();
    g.step();
    QList<int> states;
    // After a collision partetat counts down by one per step. Particle 7 is sampled before each of
    // four steps and once after them, giving 4, 3, 2, 1, 0.
    for (int k = 0; k < 4; ++k) {
        states << g.partetat[7];
        g.step();
    }
    states << g.partetat[7];
    QCOMPARE(states, (QList<int>{4, 3, 2, 1, 0}));
}

void TestGasSimulation::halfStepRoundsToEven_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("expected");
    QTest::newRow("odd moves") << 41 << 42;
    QTest::newRow("even stays") << 40 << 40;
    QTest::newRow("odd moves again") << 43 << 44;
}

void TestGasSimulation::halfStepRoundsToEven()
{
    QFETCH(int, x);
    QFETCH(int, expected);
    StartedGas s;
    GasSimulation &g = s.gas;
    // f = (10000 - 7500) / 5000 = 0.5, so x + 0.5 is an exact half: 41.5 rounds to 42, 40.5 to 40
    // and 43.5 to 44, while y = 60 + 1 = 61 exactly.
    g.setSliderTValue(7500); // f = 0.5
    g.setSlidernbValue(500);
    g.partx[3] = static_cast<std::int16_t>(x);
    g.party[3] = 60;
    g.partvx[3] = 1;
    g.partvy[3] = 2;
    g.step();
    QCOMPARE(int(g.partx[3]), expected);
    QCOMPARE(int(g.party[3]), 61);
}

void TestGasSimulation::valves_data()
{
    QTest::addColumn<bool>("air");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("afterOneTick");
    QTest::addColumn<bool>("openAfter");
    // An open air valve adds one particle, 10 codes, per tick up to 3000, and the vacuum removes
    // 10 per tick down to 500. At its limit a valve closes. With curseurtenu set, the value does
    // not move and the valve stays open unless it is already at the limit.
    QTest::newRow("air adds one particle") << true << 2000 << 0 << 2010 << true;
    QTest::newRow("air reaches the top") << true << 2990 << 0 << 3000 << true;
    QTest::newRow("air closes at the top") << true << 3000 << 0 << 3000 << false;
    QTest::newRow("air held by the user") << true << 2000 << 1 << 2000 << true;
    QTest::newRow("air held, at the top, closes") << true << 3000 << 1 << 3000 << false;
    QTest::newRow("vacuum removes one particle") << false << 2000 << 0 << 1990 << true;
    QTest::newRow("vacuum closes at the bottom") << false << 500 << 0 << 500 << false;
    QTest::newRow("vacuum held by the user") << false << 800 << 1 << 800 << true;
    QTest::newRow("vacuum held, at the bottom, closes") << false << 500 << 1 << 500 << false;
}

void TestGasSimulation::valves()
{
    QFETCH(bool, air);
    QFETCH(int, start);
    QFETCH(int, held);
    QFETCH(int, afterOneTick);
    QFETCH(bool, openAfter);
    StartedGas s;
    GasSimulation &g = s.gas;
    g.setSlidernbValue(start);
    g.Slidernb_MouseUp(); // valves closed again, as after a release
    int changes = 0;
    // The callback must run exactly once when the value moved and never when it did not.
    g.onSlidernbChange = [&changes]() { ++changes; };
    (air ? g.poigazOpen : g.poivideOpen) = true;
    g.curseurtenu = static_cast<short>(held);
    g.step();
    QCOMPARE(g.Slidernb.Value, afterOneTick);
    QCOMPARE(air ? g.poigazOpen : g.poivideOpen, openAfter);
    QCOMPARE(changes, afterOneTick != start ? 1 : 0);
}

void TestGasSimulation::slotsAboveNUntouched()
{
    StartedGas s;
    GasSimulation &g = s.gas;
    g.setSlidernbValue(1000); // N = 100
    g.Slidernb_MouseUp();     // valves closed again, as after a release
    const auto x = g.partx, y = g.party, vx = g.partvx, vy = g.partvy;
    for (int k = 0; k < 20; ++k)
        g.step();
    // Slots past N = 100 must hold the values they had before the 20 steps. Slot 1 must have
    // moved, which shows the steps really ran.
    for (int i = 101; i <= 300; ++i) {
        QCOMPARE(g.partx[i], x[i]);
        QCOMPARE(g.party[i], y[i]);
        QCOMPARE(g.partvx[i], vx[i]);
        QCOMPARE(g.partvy[i], vy[i]);
    }
    QCOMPARE(g.partx[0], x[0]); // slot 0 never moves
    QVERIFY(g.partx[1] != x[1] || g.party[1] != y[1]);
}

void TestGasSimulation::redFifth_data()
{
    QTest::addColumn<int>("amount");
    QTest::addColumn<int>("live");
    QTest::addColumn<int>("red");
    // One fifth of the live particles are red, so 200 live gives 40 red. 2005 gives 200.5 live,
    // which rounds to the even 200, and so still 40 red.
    QTest::newRow("start-up") << 2000 << 200 << 40;
    QTest::newRow("minimum") << 500 << 50 << 10;
    QTest::newRow("maximum") << 3000 << 300 << 60;
    QTest::newRow("half rounds to even") << 2005 << 200 << 40;
}

void TestGasSimulation::redFifth()
{
    QFETCH(int, amount);
    QFETCH(int, live);
    QFETCH(int, red);
    GasSimulation g;
    g.initialiseParticles();
    g.placePiston(756); // widest: 672 pixels
    g.setSliderTValue(8118);
    g.setSlidernbValue(amount);
    g.Slidernb_MouseUp(); // valves closed again, as after a release
    QCOMPARE(g.liveCount(), live);
    // Lay every live particle apart on a grid, still, and draw one frame.
    for (int i = 1; i <= 300; ++i) {
        // The grid has 60 columns 11 pixels apart, and 60 * 11 = 660 fits within 672. The 300
        // slots fill five rows, the last at y = 49.
        g.partx[i] = static_cast<std::int16_t>(5 + ((i - 1) % 60) * 11);
        g.party[i] = static_cast<std::int16_t>(5 + ((i - 1) / 60) * 11);
        g.partvx[i] = 1;
        g.partvy[i] = 1;
    }
    g.step();
    int redCentres = 0, blueCentres = 0;
    for (int i = 1; i <= 300; ++i) {
        // Only centre pixels are read, and the fill colour at a centre tells red from blue. Slots
        // that are not live are not drawn, so their centres stay background and are not counted.
        const QColor c = g.enceinte().Point(g.partx[i], g.party[i]);
        redCentres += c == QColor(255, 0, 0);
        blueCentres += c == QColor(0, 0, 255);
    }
    QCOMPARE(redCentres, red);
    QCOMPARE(blueCentres, live - red);
}

void TestGasSimulation::particlesStayInside()
{
    StartedGas s;
    GasSimulation &g = s.gas;
    // Code 69 gives f = (10000 - 69) / 5000 = 1.9862, the largest speed factor. With |v| up to 6,
    // one step moves about 12 pixels.
    g.setSliderTValue(69); // hottest: fastest
    g.setSlidernbValue(3000);
    for (int k = 0; k < 300; ++k) {
        if (k == 150)
            g.placePiston(170); // narrowest enclosure
        g.step();
        const int w = g.enceinteWidth();
        for (int i = 1; i <= 300; ++i) {
            // The bounds must hold after every step, including the step right after the piston
            // jumps in at 150.
            QVERIFY(g.partx[i] >= 2 && g.partx[i] <= w - 3);
            QVERIFY(g.party[i] >= 2 && g.party[i] <= 158);
        }
    }
    // Nothing but particles and background is ever drawn.
    const QColor corner = g.enceinte().Point(0, 0);
    // A radius-2 disc centred at (2, 2) or further in never covers (0, 0), so this pixel must stay
    // background.
    QVERIFY(!isParticle(corner));
}

void TestGasSimulation::controlsRefuseOutOfRange()
{
    GasSimulation g;
    int changes = 0;
    g.onSliderTChange = [&changes]() { ++changes; };
    // Temperature codes from 69 to 8118 are accepted. The rejected codes leave the start value of
    // 7069 and fire no callback, so the one change counted comes from setting 69. Amount codes
    // from 500 to 3000 are accepted, around a start of 2000.
    QVERIFY(!g.setSliderTValue(68));
    QVERIFY(!g.setSliderTValue(8119));
    QCOMPARE(g.sliderT.Value, 7069);
    QVERIFY(g.setSliderTValue(69));
    QCOMPARE(changes, 1);
    QVERIFY(!g.setSlidernbValue(499));
    QVERIFY(!g.setSlidernbValue(3001));
    QCOMPARE(g.Slidernb.Value, 2000);
}

// The integer conversions round as nearbyint does, halves to even, over
// the values the step and the controls meet.
void TestGasSimulation::roundingIsNearbyint()
{
    // Every integer in ±70000 is tried with quarters, exact halves and the doubles nearest 0.5 on
    // either side, so ties are judged exactly.
    for (int k = -70000; k <= 70000; ++k) {
        for (double frac : {0.0, 0.25, 0.5, 0.75, 0.4999999999999999, 0.5000000000000001}) {
            const double x = k + frac;
            if (nintInt(x) != static_cast<int>(std::nearbyint(x)))
                QFAIL(qPrintable(QString::number(x, 'g', 17)));
            // nint16 is checked only where the result fits a short.
            if (std::abs(x) < 32767 && nint16(x) != static_cast<short>(std::nearbyint(x)))
                QFAIL(qPrintable(QString::number(x, 'g', 17)));
        }
    }
    // These are large and tiny values, each capped at 2147483647 before both roundings so the int
    // conversion stays in range.
    for (double x : {1e9 + 0.5, -1e9 - 0.5, 2147483646.5, 0x1p51 + 1, -0.5, -1.5, 1e-300})
        QCOMPARE(nintInt(std::min(x, 2147483647.0)),
                 static_cast<int>(std::nearbyint(std::min(x, 2147483647.0))));
    // f * v + x with the speed factors of the thermometer's settings.
    for (int code = TemperatureCode::Min; code <= TemperatureCode::Max; code += 7) {
        // The loops take every seventh code across the range, every speed from -6 to 6 and x
        // across the 680-pixel width, the same kind of sums step rounds.
        const double f = (10000 - code) / 5000.0;
        for (int v = -6; v <= 6; ++v)
            for (int x = 0; x < 680; x += 13)
                QCOMPARE(nint16(f * v + x), static_cast<short>(std::nearbyint(f * v + x)));
    }
}

void TestGasSimulation::discsFollowTheirRule_data()
{
    QTest::addColumn<int>("radius");
    QTest::addColumn<QPoint>("centre");
    // Radii run from a lone pixel up to 32. Each is placed in the middle, at a corner, on the
    // right and bottom edges, and with its centre just left of the 80 x 80 image.
    for (int r : {0, 1, 2, 3, 4, 5, 12, 32}) {
        const QByteArray name = "r" + QByteArray::number(r);
        QTest::newRow(name + " inside") << r << QPoint(40, 40);
        QTest::newRow(name + " top-left corner") << r << QPoint(0, 1);
        QTest::newRow(name + " right edge") << r << QPoint(79, 30);
        QTest::newRow(name + " bottom edge") << r << QPoint(20, 78);
        QTest::newRow(name + " just outside") << r << QPoint(-1, 40);
    }
}

// Surface::disc and a stamp draw the rule's pixels, clipped to the image.
void TestGasSimulation::discsFollowTheirRule()
{
    QFETCH(int, radius);
    QFETCH(QPoint, centre);
    const QRgb outline = qRgb(128, 0, 0);
    const QRgb fill = qRgb(255, 0, 0);
    QImage expected(80, 80, QImage::Format_RGB32);
    expected.fill(qRgb(200, 200, 180));
    ruleDisc(expected, centre.x(), centre.y(), radius, outline, fill);

    Surface one(80, 80, QColor(200, 200, 180));
    one.disc(centre.x(), centre.y(), radius, outline, fill);
    // Direct drawing and the stamp must each reproduce the reference image pixel for pixel.
    QCOMPARE(one.Image(), expected);

    Surface stamped(80, 80, QColor(200, 200, 180));
    DiscStamp stamp(stamped, radius);
    stamp.draw(centre.x(), centre.y(), outline, fill);
    QCOMPARE(stamped.Image(), expected);
}

// Frame after frame, with the enclosure's width changing, every step's
// image is the background with each live particle's disc drawn by the
// rule in its colour, in slot order.
void TestGasSimulation::framesShowEveryParticleByTheRule()
{
    StartedGas s;
    GasSimulation &g = s.gas;
    QImage background(680, 161, QImage::Format_RGB32);
    for (int y = 0; y < 161; ++y)
        for (int x = 0; x < 680; ++x)
            background.setPixel(x, y, qRgb(130 + y % 90, 130 + y % 90, 117 + (x + y) % 81));
    // The background varies by row and column, so a disc drawn in the wrong place or background
    // not restored shows up as a difference.
    g.enceinte().setPicture(background);
    g.setSlidernbValue(3000);
    for (int frame = 0; frame < 600; ++frame) {
        if (frame % 100 == 50) { // the piston moves: the particles are squeezed or spread
            // frame % 200 == 50 picks 250 at frames 50, 250 and 450, and 700 at frames 150, 350
            // and 550. Each move is followed by rescalePartx.
            g.placePiston(frame % 200 == 50 ? 250 : 700);
            g.rescalePartx();
        }
        // 1230 gives 123 live particles and 24 red ones, since 1230 / 50 = 24.6.
        if (frame == 300)
            g.setSlidernbValue(1230); // fewer particles, another share of red ones
        g.step();
        // Only the part of the background within the enclosure's current width is expected.
        QImage expected = background.copy(0, 0, g.enceinteWidth(), 161);
        for (int i = 1; i <= g.liveCount(); ++i) {
            // A slot is red when its index is at most the amount code divided by 50, so at 3000
            // the red slots are 1 to 60.
            const bool red = i <= g.Slidernb.Value / 50.0;
            ruleDisc(expected, g.partx[i], g.party[i], 2,
                     red ? ParticleColours::redOutline : ParticleColours::blueOutline,
                     red ? ParticleColours::redFill : ParticleColours::blueFill);
        }
        // Each frame's image is compared whole, and the failure message names the frame that
        // differs.
        if (g.enceinte().Image() != expected)
            QFAIL(qPrintable(QStringLiteral("frame %1 differs").arg(frame)));
    }
}

QTEST_MAIN(TestGasSimulation)
#include "tst_gassimulation.moc"
