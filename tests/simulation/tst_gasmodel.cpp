/*
 * Drives GasModel directly, with no view, and counts its signals with QSignalSpy to check what
 * each call emits and how many times. Every test starts from StartedModel, which initialises the
 * model and then places the piston, so the start values are known in advance. The tests cover the
 * start state, refusal of out-of-range codes with no signal, piston dragging clamped to its
 * limits, timed and held valve pulses for the amount, and the animation timer.
 */
#include "core/limits.h"
#include "simulation/gasmodel.h"

#include <QSignalSpy>
#include <QtTest>

// The gas model without any window: its slots drive the simulation, its
// signals tell what changed.
class TestGasModel : public QObject
{
    Q_OBJECT
private slots:
    void startState();
    void controlsRefuseOutOfRange_data();
    void controlsRefuseOutOfRange();
    void dragPiston_data();
    void dragPiston();
    void pulsedAmountClosesItsValve();
    void heldAmountIsNotPulsed();
    void timerRunsSteps();
};

namespace {

// initialise runs before setPistonLeft. startState expects the piston at 565 with the enclosure
// 481 pixels wide.
struct StartedModel
{
    GasModel model;
    StartedModel()
    {
        model.initialise();
        model.setPistonLeft(PistonLimits::Start);
    }
};

} // namespace

void TestGasModel::startState()
{
    StartedModel s;
    QCOMPARE(s.model.temperatureCode(), 7069);
    QCOMPARE(s.model.amountCode(), 2000);
    QCOMPARE(s.model.pistonLeft(), 565);
    QCOMPARE(s.model.enceinteWidth(), 481);
    QCOMPARE(s.model.volumeText(), QStringLiteral(" 48.1 mL"));
    const Readouts r = s.model.readouts();
    QCOMPARE(r.pressureText, QStringLiteral("1,01"));
    QCOMPARE(r.temperatureText, QStringLiteral("20,0 ° C"));
    QVERIFY(!s.model.poigazOpen() && !s.model.poivideOpen());
    QVERIFY(!s.model.timerActive());
    // The model is built with a 40 ms precise timer that is not yet running.
    QCOMPARE(s.model.timerIntervalMs(), 40);
    QCOMPARE(s.model.timerType(), Qt::PreciseTimer);
}

void TestGasModel::controlsRefuseOutOfRange_data()
{
    QTest::addColumn<bool>("temperature");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("accepted");
    // Each row sits one step past or exactly at a limit. The step is 1 for the temperature code
    // and 10 for the amount, which is the size of one amount notch.
    QTest::newRow("T below") << true << TemperatureCode::Min - 1 << false;
    QTest::newRow("T lowest") << true << TemperatureCode::Min << true;
    QTest::newRow("T highest") << true << TemperatureCode::Max << true;
    QTest::newRow("T above") << true << TemperatureCode::Max + 1 << false;
    QTest::newRow("n below") << false << AmountCode::Min - 10 << false;
    QTest::newRow("n lowest") << false << AmountCode::Min << true;
    QTest::newRow("n highest") << false << AmountCode::Max << true;
    QTest::newRow("n above") << false << AmountCode::Max + 10 << false;
}

void TestGasModel::controlsRefuseOutOfRange()
{
    QFETCH(bool, temperature);
    QFETCH(int, code);
    QFETCH(bool, accepted);
    StartedModel s;
    QSignalSpy readouts(&s.model, &GasModel::readoutsChanged);
    // Only the signal of the control under test is spied.
    QSignalSpy changed(&s.model, temperature ? &GasModel::temperatureCodeChanged
                                             : &GasModel::amountCodeChanged);
    const int before = temperature ? s.model.temperatureCode() : s.model.amountCode();
    const bool result =
        temperature ? s.model.setTemperatureCode(code) : s.model.setAmountCode(code);
    QCOMPARE(result, accepted);
    const int after = temperature ? s.model.temperatureCode() : s.model.amountCode();
    // A refused code leaves the value as it was and emits nothing. An accepted code emits exactly
    // one readoutsChanged and one signal for its own control.
    QCOMPARE(after, accepted ? code : before);
    QCOMPARE(readouts.count(), accepted ? 1 : 0);
    QCOMPARE(changed.count(), accepted ? 1 : 0);
}

void TestGasModel::dragPiston_data()
{
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("left");
    QTest::newRow("inside") << 400 << 400;
    // 20 and 900 lie past either end, so the piston is clamped to PistonLimits::Min or Max.
    QTest::newRow("far left") << 20 << PistonLimits::Min;
    QTest::newRow("far right") << 900 << PistonLimits::Max;
}

void TestGasModel::dragPiston()
{
    QFETCH(int, to);
    QFETCH(int, left);
    StartedModel s;
    QSignalSpy moved(&s.model, &GasModel::pistonMoved);
    QSignalSpy particles(&s.model, &GasModel::particlesChanged);
    QSignalSpy readouts(&s.model, &GasModel::readoutsChanged);
    s.model.dragPiston(to);
    QCOMPARE(s.model.pistonLeft(), left);
    QCOMPARE(s.model.enceinteWidth(), PistonLimits::enceinteWidth(left));
    // The simulation's largref must follow the new width as well, stored as an int16.
    QCOMPARE(s.model.simulation().largref, std::int16_t(PistonLimits::enceinteWidth(left)));
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(0).toInt(), left);
    QCOMPARE(particles.count(), 1); // one animation step
    // The drag runs exactly one animation step and one readout update. The loop after it checks
    // that no live particle lies to the right of the new width minus 3.
    QCOMPARE(readouts.count(), 1);
    // No particle outside the new walls.
    for (int i = 1; i <= s.model.simulation().liveCount(); ++i)
        QVERIFY(s.model.simulation().partx[i] <= s.model.enceinteWidth() - 3);
}

void TestGasModel::pulsedAmountClosesItsValve()
{
    StartedModel s;
    QSignalSpy valves(&s.model, &GasModel::valvesChanged);
    // 1500 is below the start value of 2000, so the vacuum valve opens. The value stays at 1500
    // through a step, and the valve then closes by itself, leaving curseurtenu at 0.
    QVERIFY(s.model.pulseAmountCode(1500));
    QVERIFY(s.model.poivideOpen());
    s.model.step();
    QCOMPARE(s.model.amountCode(), 1500); // held meanwhile
    QTRY_VERIFY(!s.model.poivideOpen());
    QCOMPARE(s.model.simulation().curseurtenu, short(0));
    for (int i = 0; i < 20; ++i)
        s.model.step();
    QCOMPARE(s.model.amountCode(), 1500);
    // The valves signal fires once when the valve opens and once when it closes.
    QCOMPARE(valves.count(), 2); // opened, closed
    // Whole notches within the range.
    s.model.stepAmount(-3);
    // stepAmount counts notches of 10 codes. -3 takes 1500 to 1470, and 1000 notches stop at
    // AmountCode::Max.
    QCOMPARE(s.model.amountCode(), 1470);
    s.model.stepAmount(1000);
    QCOMPARE(s.model.amountCode(), AmountCode::Max);
    // A pulse target past the maximum is refused outright.
    QVERIFY(!s.model.pulseAmountCode(AmountCode::Max + 10));
}

void TestGasModel::heldAmountIsNotPulsed()
{
    StartedModel s;
    // After holdAmount, the pulse starts no timer. 2100 is above 2000, so the air valve opens.
    s.model.holdAmount();
    QVERIFY(s.model.pulseAmountCode(2100));
    QVERIFY(!s.model.amountPulseActive());
    QVERIFY(s.model.poigazOpen());
    // Waiting twice the pulse length shows that nothing but releaseAmount closes the valve.
    QTest::qWait(GasModel::ValvePulseMs * 2);
    QVERIFY(s.model.poigazOpen()); // until the user lets go
    s.model.releaseAmount();
    QVERIFY(!s.model.poigazOpen());
}

void TestGasModel::timerRunsSteps()
{
    StartedModel s;
    QSignalSpy particles(&s.model, &GasModel::particlesChanged);
    s.model.startTimer();
    QVERIFY(s.model.timerActive());
    // QTRY_VERIFY keeps the event loop running until the timer has produced at least two steps.
    QTRY_VERIFY(particles.count() >= 2);
    s.model.stopTimer();
    QVERIFY(!s.model.timerActive());
}

QTEST_MAIN(TestGasModel)
#include "tst_gasmodel.moc"
