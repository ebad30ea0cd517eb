/*
 * Checks the gas model's constant-pressure modes against P = nRT/V, which is worked out here
 * separately from the model. Each case builds a Model, chooses a mode, and takes the pressure at
 * that moment as the one to hold. It then moves another control one unit at a time (thermometer,
 * amount or piston drag). After each move the follower must sit at the setting nearest that
 * pressure. When the needed setting lies past the follower's limit, the mode must turn Off and
 * emit pressureHoldStopped once, with its message; other cases cover the valve's animation steps,
 * choosing and ending modes, and a hand move of the follower.
 */
#include "core/limits.h"
#include "simulation/gasmodel.h"
#include "simulation/pressurehold.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>

// "Maintenir la pression constante" in the gas model: the follower (the
// piston or the thermometer) moves to the setting that keeps the pressure,
// over the whole range of the other controls, until it reaches a limit.
class TestPressureHold : public QObject
{
    Q_OBJECT
private slots:
    void volumeFollowsTemperature_data();
    void volumeFollowsTemperature();
    void volumeFollowsAmount_data();
    void volumeFollowsAmount();
    void temperatureFollowsPiston_data();
    void temperatureFollowsPiston();
    void temperatureFollowsAmount();
    void valveFollowedAfterItsStep();
    void choosingAndEnding();
    void userMoveOfFollowerSetsPressure();
};

namespace {

using Mode = PressureHold::Mode;

// P = nRT/V in bar, n in mol, T in kelvin, V in m3, R = 8.317 J/(mol.K):
// written from the quantities, not from the program's formula.
double idealBar(int amountCode, int temperatureCode, int widthPx)
{
    // Amount codes are micromoles: 2000 gives 0,002 mol.
    const double n = amountCode * 1e-6;
    // The code runs backwards: 7069 gives (10000 - 7069) / 10 = 293,1 K, and a lower code is
    // hotter.
    const double t = (10000 - temperatureCode) / 10.0;
    // Each pixel of enclosure width is 1e-7 m3 (0,1 mL), so 481 px is 4,81e-5 m3.
    const double v = widthPx * 1e-7;
    // Dividing by 1e5 turns pascals into bar; with the three values above the result is about
    // 1,0136 bar.
    return n * 8.317 * t / v / 1e5;
}

// A freshly initialised GasModel with piston, temperature and amount set in that order, plus a spy
// that counts pressureHoldStopped from construction on.
struct Model
{
    GasModel model;
    // Declared after model, so the spy is built on an object that already exists.
    QSignalSpy stopped{&model, &GasModel::pressureHoldStopped};
    Model(int temperatureCode, int amountCode, int pistonLeft)
    {
        model.initialise();
        model.setPistonLeft(pistonLeft);
        model.setTemperatureCode(temperatureCode);
        model.setAmountCode(amountCode);
    }
    int width() const { return model.enceinteWidth(); }
    // The pressure recomputed from the model's current state with the local formula, not read from
    // the model.
    double bar() const { return idealBar(model.amountCode(), model.temperatureCode(), width()); }
};

// No neighbouring width keeps the pressure nearer to `held`.
bool nearestWidth(const Model &m, double held)
{
    // A neighbour only counts as better when it is nearer by more than the factor 1 - 1e-12
    // allows, so a tie within rounding noise still passes.
    const double gap = std::abs(m.bar() - held);
    // P falls steadily as the width grows, so comparing the two adjacent widths is enough; widths
    // past either piston stop are skipped because the piston cannot reach them.
    for (int w : {m.width() - 1, m.width() + 1}) {
        if (w < PistonLimits::enceinteWidth(PistonLimits::Min) ||
            w > PistonLimits::enceinteWidth(PistonLimits::Max))
            continue;
        if (std::abs(idealBar(m.model.amountCode(), m.model.temperatureCode(), w) - held) <
            gap * (1 - 1e-12))
            return false;
    }
    return true;
}

// No neighbouring temperature code keeps the pressure nearer to `held`.
bool nearestCode(const Model &m, double held)
{
    const double gap = std::abs(m.bar() - held);
    // T falls steadily as the code rises, so only the codes one above and one below are compared;
    // codes outside the thermometer's range are skipped.
    for (int c : {m.model.temperatureCode() - 1, m.model.temperatureCode() + 1}) {
        if (c < TemperatureCode::Min || c > TemperatureCode::Max)
            continue;
        if (std::abs(idealBar(m.model.amountCode(), c, m.width()) - held) < gap * (1 - 1e-12))
            return false;
    }
    return true;
}

// The width whose pressure would be exactly `held`, pixels.
double exactWidth(const Model &m, double held)
{
    // P is proportional to 1 / width, so the pressure at width 1 divided by the held pressure is
    // the exact width; at 1,0136 bar, P(1) is about 487,5 bar and 487,5 / 1,0136 gives back 481
    // px.
    return idealBar(m.model.amountCode(), m.model.temperatureCode(), 1) / held;
}

// Shared by the three sweep tests; what `to` and `stopAt` count depends on the test: a temperature
// code, an amount code or a piston left edge.
void addSweepColumns()
{
    QTest::addColumn<int>("temperatureCode");
    QTest::addColumn<int>("amountCode");
    QTest::addColumn<int>("pistonLeft");
    QTest::addColumn<int>("to");        // the far end of the sweep
    QTest::addColumn<int>("stopAt");    // the follower's limit reached, or 0
}

} // namespace

void TestPressureHold::volumeFollowsTemperature_data()
{
    addSweepColumns();
    // Heating at constant pressure needs more volume, so the piston reaches its right stop before
    // the thermometer's hot end.
    QTest::newRow("start, to the hot end: stop at the right")
        << TemperatureCode::Start << AmountCode::Start << PistonLimits::Start
        << TemperatureCode::Min << PistonLimits::Max;
    QTest::newRow("start, to the cold end: held all the way")
        << TemperatureCode::Start << AmountCode::Start << PistonLimits::Start
        << TemperatureCode::Max << 0;
    // From the hottest code with the most gas, cooling shrinks the volume until the piston meets
    // its left stop.
    QTest::newRow("hot and small, to the cold end: stop at the left")
        << TemperatureCode::Min << AmountCode::Max << 300 << TemperatureCode::Max
        << PistonLimits::Min;
    QTest::newRow("cold, little gas, large, to the hot end")
        << TemperatureCode::Max << AmountCode::Min << 700 << TemperatureCode::Min
        << PistonLimits::Max;
    // From the smallest volume, heating only widens the enclosure; the whole range is expected to
    // fit.
    QTest::newRow("smallest volume, cold, to the hot end: held all the way")
        << TemperatureCode::Max << AmountCode::Max << PistonLimits::Min << TemperatureCode::Min
        << 0;
}

// Every thermometer setting one after the other: the piston keeps the
// pressure at the setting nearest to it until its stop.
void TestPressureHold::volumeFollowsTemperature()
{
    QFETCH(int, temperatureCode);
    QFETCH(int, amountCode);
    QFETCH(int, pistonLeft);
    QFETCH(int, to);
    QFETCH(int, stopAt);
    Model m(temperatureCode, amountCode, pistonLeft);
    m.model.setPressureHold(Mode::VolumeFollows);
    QCOMPARE(m.model.pressureHold(), Mode::VolumeFollows);
    // The held pressure is the one at the moment the mode is chosen; the model's own value must
    // agree to a relative 1e-12.
    const double held = m.bar();
    QVERIFY(std::abs(m.model.heldPressure() - held) < held * 1e-12);
    const int step = to > temperatureCode ? 1 : -1;
    // Starts one step past the start and includes `to` itself, so every code in between is set
    // once.
    for (int code = temperatureCode + step; code != to + step; code += step) {
        // Each code must be accepted, even on the step where the piston reaches its stop.
        QVERIFY(m.model.setTemperatureCode(code));
        // Once the mode is Off the piston no longer follows, so the nearest-width check no longer
        // applies.
        if (m.model.pressureHold() == Mode::Off)
            break;
        if (!nearestWidth(m, held))
            QFAIL(qPrintable(QStringLiteral("code %1: width %2").arg(code).arg(m.width())));
    }
    // stopAt 0 marks a sweep that must end with the mode still on and no stop signal.
    if (stopAt == 0) {
        QCOMPARE(m.model.pressureHold(), Mode::VolumeFollows);
        QCOMPARE(m.stopped.count(), 0);
        return;
    }
    QCOMPARE(m.model.pressureHold(), Mode::Off);
    QCOMPARE(m.stopped.count(), 1);
    QCOMPARE(m.stopped.at(0).at(0).toString(),
             QStringLiteral("Le piston est en butée: la pression ne peut plus rester constante."));
    QCOMPARE(m.model.pistonLeft(), stopAt);
    // It stopped because the width for the pressure lies beyond the stop.
    const double wanted = exactWidth(m, held);
    const int limit = PistonLimits::enceinteWidth(stopAt);
    QVERIFY2(stopAt == PistonLimits::Max ? wanted > limit + 0.4 : wanted < limit - 0.4,
             qPrintable(QString::number(wanted)));
    // The mode is over: the piston no longer moves.
    const int left = m.model.pistonLeft();
    // Setting the temperature back after the stop must leave the piston where it stopped.
    m.model.setTemperatureCode(TemperatureCode::Start);
    QCOMPARE(m.model.pistonLeft(), left);
}

void TestPressureHold::volumeFollowsAmount_data()
{
    addSweepColumns();
    // Adding gas at constant temperature and pressure needs more volume, so the piston reaches its
    // right stop.
    QTest::newRow("start, gas in: stop at the right")
        << TemperatureCode::Start << AmountCode::Start << PistonLimits::Start << AmountCode::Max
        << PistonLimits::Max;
    QTest::newRow("start, gas out: held all the way")
        << TemperatureCode::Start << AmountCode::Start << PistonLimits::Start << AmountCode::Min
        << 0;
    // Code 3000 is (10000 - 3000) / 10 = 700 K; with the most gas in a small enclosure, removing
    // gas shrinks the volume until the left stop.
    QTest::newRow("hot, much gas, small: gas out, stop at the left")
        << 3000 << AmountCode::Max << 200 << AmountCode::Min << PistonLimits::Min;
}

void TestPressureHold::volumeFollowsAmount()
{
    QFETCH(int, temperatureCode);
    QFETCH(int, amountCode);
    QFETCH(int, pistonLeft);
    QFETCH(int, to);
    QFETCH(int, stopAt);
    Model m(temperatureCode, amountCode, pistonLeft);
    m.model.setPressureHold(Mode::VolumeFollows);
    const double held = m.bar();
    const int step = to > amountCode ? 1 : -1;
    for (int code = amountCode + step; code != to + step; code += step) {
        // The code must be accepted and set exactly, including on the step that ends the mode.
        QVERIFY(m.model.pulseAmountCode(code)); // the slider's path
        QCOMPARE(m.model.amountCode(), code);
        if (m.model.pressureHold() == Mode::Off)
            break;
        if (!nearestWidth(m, held))
            QFAIL(qPrintable(QStringLiteral("amount %1: width %2").arg(code).arg(m.width())));
    }
    // Here stopAt only chooses the expected end state; the message text is checked in the
    // temperature sweep.
    QCOMPARE(m.model.pressureHold(), stopAt ? Mode::Off : Mode::VolumeFollows);
    QCOMPARE(m.stopped.count(), stopAt ? 1 : 0);
    if (stopAt)
        QCOMPARE(m.model.pistonLeft(), stopAt);
}

void TestPressureHold::temperatureFollowsPiston_data()
{
    addSweepColumns();
    // Compressing from the start to left 400 needs a cooler gas, and the thermometer is expected
    // to reach it within its range.
    QTest::newRow("start, compressed: held all the way")
        << TemperatureCode::Start << AmountCode::Start << PistonLimits::Start << 400 << 0;
    // Expanding from left 250 to the right stop needs more heat, so the code falls to
    // TemperatureCode::Min, the hot end.
    QTest::newRow("start, expanded: the thermometer's hot end")
        << TemperatureCode::Start << AmountCode::Start << 250 << PistonLimits::Max
        << TemperatureCode::Min;
    // Code 6000 is 400 K; compressing from the right stop needs cooling until the code reaches
    // Max, the cold end.
    QTest::newRow("cool, compressed: the thermometer's cold end")
        << 6000 << AmountCode::Start << PistonLimits::Max << PistonLimits::Min
        << TemperatureCode::Max;
}

// The piston moved one pixel at a time through its whole travel.
void TestPressureHold::temperatureFollowsPiston()
{
    QFETCH(int, temperatureCode);
    QFETCH(int, amountCode);
    QFETCH(int, pistonLeft);
    QFETCH(int, to);
    QFETCH(int, stopAt);
    Model m(temperatureCode, amountCode, pistonLeft);
    m.model.setPressureHold(Mode::TemperatureFollows);
    const double held = m.bar();
    // Here `to` is a piston left edge, while stopAt is a temperature code.
    const int step = to > pistonLeft ? 1 : -1;
    for (int left = pistonLeft + step; left != to + step; left += step) {
        // In this mode the piston goes exactly where it is dragged; only the thermometer follows.
        m.model.dragPiston(left);
        QCOMPARE(m.model.pistonLeft(), left);
        if (m.model.pressureHold() == Mode::Off)
            break;
        if (!nearestCode(m, held))
            QFAIL(qPrintable(QStringLiteral("piston %1: code %2")
                                 .arg(left)
                                 .arg(m.model.temperatureCode())));
    }
    if (stopAt == 0) {
        QCOMPARE(m.model.pressureHold(), Mode::TemperatureFollows);
        QCOMPARE(m.stopped.count(), 0);
        return;
    }
    QCOMPARE(m.model.pressureHold(), Mode::Off);
    QCOMPARE(m.stopped.count(), 1);
    QCOMPARE(m.stopped.at(0).at(0).toString(),
             QStringLiteral(
                 "Le thermomètre est en butée: la pression ne peut plus rester constante."));
    QCOMPARE(m.model.temperatureCode(), stopAt);
}

void TestPressureHold::temperatureFollowsAmount()
{
    // At fixed P and V, T varies as 1 / n, so adding gas in steps of 10 moves the thermometer to
    // colder codes; the mode must stay on all the way up.
    Model m(TemperatureCode::Start, AmountCode::Start, PistonLimits::Start);
    m.model.setPressureHold(Mode::TemperatureFollows);
    const double held = m.bar();
    for (int code = AmountCode::Start; code <= AmountCode::Max; code += 10) {
        m.model.pulseAmountCode(code);
        QCOMPARE(m.model.pressureHold(), Mode::TemperatureFollows);
        QVERIFY(nearestCode(m, held));
    }
    // T = PV/(nR) halves from 293.1 K when n doubles from 1,5 mmol.
    QCOMPARE(m.model.temperatureCode(),
             10000 - static_cast<int>(std::nearbyint(2931.0 * 2000 / 3000)));
    // Removing gas then heats it; the sweep must end on the hot stop with exactly one stop signal.
    for (int code = AmountCode::Max; code >= AmountCode::Min; code -= 10) {
        m.model.pulseAmountCode(code);
        if (m.model.pressureHold() == Mode::Off)
            break;
        QVERIFY(nearestCode(m, held));
    }
    QCOMPARE(m.stopped.count(), 1);
    QCOMPARE(m.model.temperatureCode(), TemperatureCode::Min);
}

// An open valve changes the amount inside the animation step: the piston
// follows once the step is over.
void TestPressureHold::valveFollowedAfterItsStep()
{
    Model m(TemperatureCode::Start, AmountCode::Start, PistonLimits::Start);
    m.model.setPressureHold(Mode::VolumeFollows);
    const double held = m.bar();
    // Twenty steps with the valve pressed add 200 to the amount code, 10 per step; the piston is
    // only checked after the valve is released.
    m.model.pressValve(true);
    for (int i = 0; i < 20; ++i)
        m.model.step();
    m.model.releaseValve(true);
    QCOMPARE(m.model.amountCode(), AmountCode::Start + 200);
    // More gas at the same pressure and temperature needs a wider enclosure, so the piston has
    // moved right.
    QVERIFY(m.model.pistonLeft() > PistonLimits::Start);
    QVERIFY(nearestWidth(m, held));
    // Every live particle lies inside the enclosure that followed.
    const GasSimulation &gas = m.model.simulation();
    // Particles are read from index 1 up to liveCount; each x must stay at least 3 px short of the
    // new width.
    for (int i = 1; i <= gas.liveCount(); ++i)
        QVERIFY(gas.partx[i] <= m.width() - 3);
}

void TestPressureHold::choosingAndEnding()
{
    Model m(TemperatureCode::Start, AmountCode::Start, PistonLimits::Start);
    // Expected changes: on, off by choosing the same mode again, the other mode, a switch back,
    // then Off, giving 5; none is a stop at a limit, so pressureHoldStopped stays at 0.
    QSignalSpy changed(&m.model, &GasModel::pressureHoldChanged);
    m.model.setPressureHold(Mode::VolumeFollows);
    m.model.setPressureHold(Mode::VolumeFollows); // chosen again: ended
    QCOMPARE(m.model.pressureHold(), Mode::Off);
    m.model.setPressureHold(Mode::TemperatureFollows);
    m.model.setPressureHold(Mode::VolumeFollows); // the other one: switched
    QCOMPARE(m.model.pressureHold(), Mode::VolumeFollows);
    m.model.setPressureHold(Mode::Off);
    QCOMPARE(m.model.pressureHold(), Mode::Off);
    QCOMPARE(changed.count(), 5);
    QCOMPARE(m.stopped.count(), 0);
    // Ended: a temperature change moves nothing.
    m.model.setTemperatureCode(5000);
    QCOMPARE(m.model.pistonLeft(), PistonLimits::Start);
}

// Moving the follower by hand sets the pressure held from then on.
void TestPressureHold::userMoveOfFollowerSetsPressure()
{
    Model m(TemperatureCode::Start, AmountCode::Start, PistonLimits::Start);
    m.model.setPressureHold(Mode::VolumeFollows);
    // Dragging the follower itself is accepted: the piston lands at 400 and the mode stays on.
    m.model.dragPiston(400);
    QCOMPARE(m.model.pistonLeft(), 400);
    QCOMPARE(m.model.pressureHold(), Mode::VolumeFollows);
    // The held pressure is now the one at left 400, not the one when the mode began.
    const double held = m.bar();
    QVERIFY(std::abs(m.model.heldPressure() - held) < held * 1e-12);
    m.model.setTemperatureCode(6000);
    QVERIFY(nearestWidth(m, held));

    Model t(TemperatureCode::Start, AmountCode::Start, PistonLimits::Start);
    t.model.setPressureHold(Mode::TemperatureFollows);
    // The thermometer can be set by hand in its own mode; the pressure at code 6000 becomes the
    // held one, which a later piston drag must keep.
    t.model.setTemperatureCode(6000);
    QCOMPARE(t.model.temperatureCode(), 6000);
    const double heldT = t.bar();
    t.model.dragPiston(600);
    QVERIFY(nearestCode(t, heldT));
}

// Builds the test application and runs each private slot, with every data row.
QTEST_MAIN(TestPressureHold)
#include "tst_pressurehold.moc"
