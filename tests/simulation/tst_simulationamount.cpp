// The amount of gas on the figure: the slider, its wheel and keys, and the
// valves of the two bottles.

#include "viewfixture.h"

class TestSimulationAmount : public QObject
{
    Q_OBJECT
private slots:
    void sliderChangeByCode_data();
    void sliderChangeByCode();
    void sliderThumbDrag();
    void sliderKeys();
    void sliderReleaseWithoutChangeClosesValves();
    void heldSliderStopsValve();
    void wheelNotch_data();
    void wheelNotch();
    void changeByCodeDoesNotKeepAmountRunning();
    void sliderTipAndDragText();
    void valves_data();
    void valves();
    void valveHeldAddsOneParticlePerTick();
};

void TestSimulationAmount::sliderChangeByCode_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("airOpen");
    QTest::addColumn<bool>("videOpen");
    QTest::addColumn<QString>("mantissa");
    QTest::newRow("more gas") << 2100 << true << false << "= 2,10.10";
    QTest::newRow("less gas") << 1500 << false << true << "= 1,50.10";
    QTest::newRow("below 1000, one decimal") << 999 << false << true << "= 1,0.10";
    QTest::newRow("same value, no change") << 2000 << false << false << "= 2,00.10";
}

void TestSimulationAmount::sliderChangeByCode()
{
    QFETCH(int, value);
    QFETCH(bool, airOpen);
    QFETCH(bool, videOpen);
    QFETCH(QString, mantissa);
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    c.Slidernb->setValue(value);
    QCOMPARE(s.gas().Slidernb.Value, value);
    QCOMPARE(s.gas().valeurnb, short(value));
    QCOMPARE(showsOpen(v, c.poigaz), airOpen);
    QCOMPARE(showsOpen(v, c.poivide), videOpen);
    QCOMPARE(showsClosed(v, c.poigaz), !airOpen);
    QCOMPARE(c.labeln->text(), mantissa);
    // The loader's release closes both and resynchronises.
    v.Slidernb_MouseUp();
    QVERIFY(showsClosed(v, c.poigaz));
    QVERIFY(showsClosed(v, c.poivide));
    QCOMPARE(s.gas().valeurnb, short(value));
    // Out of range: the control keeps its value.
    c.Slidernb->setValue(3000);
    QVERIFY(!s.gas().setSlidernbValue(3010));
    QCOMPARE(c.Slidernb->value(), 3000);
}

void TestSimulationAmount::sliderThumbDrag()
{
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    const QPoint thumb = thumbCentre(c.Slidernb);
    QTest::mousePress(c.Slidernb, Qt::LeftButton, Qt::NoModifier, thumb);
    QCOMPARE(s.gas().curseurtenu, short(1));
    drag(c.Slidernb, thumb - QPoint(60, 0));
    QVERIFY(c.Slidernb->value() < 2000);
    QCOMPARE(s.gas().Slidernb.Value, c.Slidernb->value());
    // Gas going out: "vide" shows open while the thumb is held...
    QVERIFY(showsOpen(v, c.poivide));
    QVERIFY(showsClosed(v, c.poigaz));
    // ...and the animation leaves the slider alone meanwhile.
    const int held = c.Slidernb->value();
    v.animationStep();
    QCOMPARE(c.Slidernb->value(), held);
    QTest::mouseRelease(c.Slidernb, Qt::LeftButton, Qt::NoModifier, thumb - QPoint(60, 0));
    QVERIFY(showsClosed(v, c.poivide));
    QCOMPARE(s.gas().curseurtenu, short(0));
    QCOMPARE(s.gas().valeurnb, short(held));
    v.animationStep();
    QCOMPARE(c.Slidernb->value(), held);
}

void TestSimulationAmount::sliderKeys()
{
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    c.Slidernb->setFocus();
    sendKey(c.Slidernb, QEvent::KeyPress, Qt::Key_Right);
    QCOMPARE(s.gas().curseurtenu, short(1));
    QCOMPARE(c.Slidernb->value(), 2010);
    QVERIFY(showsOpen(v, c.poigaz));
    // A held key repeats its press; its repeated releases end nothing.
    sendKey(c.Slidernb, QEvent::KeyRelease, Qt::Key_Right, true);
    QCOMPARE(s.gas().curseurtenu, short(1));
    sendKey(c.Slidernb, QEvent::KeyPress, Qt::Key_Right, true);
    QCOMPARE(c.Slidernb->value(), 2020);
    sendKey(c.Slidernb, QEvent::KeyRelease, Qt::Key_Right);
    QCOMPARE(s.gas().curseurtenu, short(0));
    QVERIFY(showsClosed(v, c.poigaz));
    QCOMPARE(s.gas().valeurnb, short(2020));
    // Page keys move by the large change.
    sendKey(c.Slidernb, QEvent::KeyPress, Qt::Key_PageDown);
    sendKey(c.Slidernb, QEvent::KeyRelease, Qt::Key_PageDown);
    QCOMPARE(qAbs(c.Slidernb->value() - 2020), 100);
}

void TestSimulationAmount::sliderReleaseWithoutChangeClosesValves()
{
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    press(c.poigaz, QPointF(16, 16));
    QVERIFY(showsOpen(v, c.poigaz));
    // The valve's release is lost (the pointer came back elsewhere): the
    // slider's press and release still close it.
    const QPoint thumb = thumbCentre(c.Slidernb);
    QTest::mousePress(c.Slidernb, Qt::LeftButton, Qt::NoModifier, thumb);
    QTest::mouseRelease(c.Slidernb, Qt::LeftButton, Qt::NoModifier, thumb);
    QCOMPARE(c.Slidernb->value(), 2000);
    QVERIFY(showsClosed(v, c.poigaz));
    QVERIFY(showsClosed(v, c.poivide));
}

void TestSimulationAmount::heldSliderStopsValve()
{
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    press(c.poigaz, QPointF(16, 16));
    s.gas().Slidernb_MouseDown(); // the user now holds the slider
    v.animationStep();
    QCOMPARE(c.Slidernb->value(), 2000);
    QVERIFY(showsOpen(v, c.poigaz));
}

void TestSimulationAmount::wheelNotch_data()
{
    QTest::addColumn<QList<int>>("deltas"); // angle deltas, eighths of a degree
    QTest::addColumn<int>("value");
    QTest::newRow("one notch up") << QList<int>{120} << 2010;
    QTest::newRow("one notch down") << QList<int>{-120} << 1990;
    QTest::newRow("two notches in one event") << QList<int>{-240} << 1980;
    QTest::newRow("three notches, one by one") << QList<int>{120, 120, 120} << 2030;
    QTest::newRow("half notches add up") << QList<int>{60, 60} << 2010;
    QTest::newRow("half a notch alone") << QList<int>{60} << 2000;
    QTest::newRow("there and back") << QList<int>{120, -120} << 2000;
}

void TestSimulationAmount::wheelNotch()
{
    QFETCH(QList<int>, deltas);
    QFETCH(int, value);
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    for (int delta : deltas)
        wheel(c.Slidernb, delta);
    // Each notch is one small change of the slider.
    QCOMPARE(c.Slidernb->value(), value);
    QCOMPARE(s.gas().Slidernb.Value, value);
    // The valve of the side of the last change shows open for a moment...
    const int last = deltas.last();
    const bool moved = value != 2000 || deltas.size() > 1;
    QCOMPARE(showsOpen(v, c.poigaz), moved && last > 0);
    QCOMPARE(showsOpen(v, c.poivide), moved && last < 0);
    // ...and meanwhile the animation does not run the amount.
    runTicks(v, 2);
    QCOMPARE(c.Slidernb->value(), value);
    // Then it closes, as after a key's release, and nothing runs.
    QTRY_VERIFY(showsClosed(v, c.poigaz) && showsClosed(v, c.poivide));
    QCOMPARE(s.gas().curseurtenu, short(0));
    QCOMPARE(s.gas().valeurnb, short(value));
    runTicks(v, 50);
    QCOMPARE(c.Slidernb->value(), value);
}

void TestSimulationAmount::changeByCodeDoesNotKeepAmountRunning()
{
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    c.Slidernb->setValue(2500);
    QVERIFY(showsOpen(v, c.poigaz));
    runTicks(v, 2);
    QCOMPARE(c.Slidernb->value(), 2500);
    QTRY_VERIFY(showsClosed(v, c.poigaz));
    runTicks(v, 50);
    QCOMPARE(c.Slidernb->value(), 2500);
    // At a limit too: the valve closes and the amount stays.
    c.Slidernb->setValue(500);
    QVERIFY(showsOpen(v, c.poivide));
    QTRY_VERIFY(showsClosed(v, c.poivide));
    runTicks(v, 5);
    QCOMPARE(c.Slidernb->value(), 500);
    // A valve pressed meanwhile is the user's: the change's end does not
    // close it.
    c.Slidernb->setValue(1000);
    press(c.poigaz, QPointF(16, 16));
    QTest::qWait(400); // longer than a wheel notch shows its valve
    QVERIFY(showsOpen(v, c.poigaz));
    v.animationStep();
    QCOMPARE(c.Slidernb->value(), 1010);
    release(c.poigaz, QPointF(16, 16));
}

void TestSimulationAmount::sliderTipAndDragText()
{
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    // The hover tip is the slider's designed tip...
    QCOMPARE(c.Slidernb->toolTip(), QStringLiteral("Nombre de mol de gaz"));
    // ...and its own text shows while the thumb is dragged.
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    const QPoint thumb = thumbCentre(c.Slidernb);
    QTest::mousePress(c.Slidernb, Qt::LeftButton, Qt::NoModifier, thumb);
    drag(c.Slidernb, thumb - QPoint(30, 0));
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Affiner le réglage avec les flêches"));
    QTest::mouseRelease(c.Slidernb, Qt::LeftButton, Qt::NoModifier, thumb - QPoint(30, 0));
    QTRY_VERIFY(!QToolTip::isVisible());
    QCOMPARE(c.Slidernb->toolTip(), QStringLiteral("Nombre de mol de gaz"));
}

void TestSimulationAmount::valves_data()
{
    QTest::addColumn<bool>("air");
    QTest::addColumn<int>("button");
    QTest::newRow("air, left button") << true << int(Qt::LeftButton);
    QTest::newRow("air, right button") << true << int(Qt::RightButton);
    QTest::newRow("vide, left button") << false << int(Qt::LeftButton);
    QTest::newRow("vide, middle button") << false << int(Qt::MiddleButton);
}

void TestSimulationAmount::valves()
{
    QFETCH(bool, air);
    QFETCH(int, button);
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    QLabel *valve = air ? c.poigaz : c.poivide;
    QLabel *other = air ? c.poivide : c.poigaz;
    QVERIFY(showsClosed(v, valve));
    // The other valve open first: pressing this one closes it.
    press(other, QPointF(16, 16));
    release(other, QPointF(16, 16));
    press(other, QPointF(16, 16));
    QVERIFY(showsOpen(v, other));
    s.gas().curseurtenu = 1;
    press(valve, QPointF(16, 16), Qt::MouseButton(button));
    QVERIFY(showsOpen(v, valve));
    QVERIFY(showsClosed(v, other));
    QCOMPARE(s.gas().curseurtenu, short(0));
    QCOMPARE(air ? s.gas().poigazOpen : s.gas().poivideOpen, true);
    release(valve, QPointF(16, 16), Qt::MouseButton(button));
    QVERIFY(showsClosed(v, valve));
    QVERIFY(!s.gas().poigazOpen && !s.gas().poivideOpen);
}

void TestSimulationAmount::valveHeldAddsOneParticlePerTick()
{
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    c.Slidernb->setValue(2980);
    v.Slidernb_MouseUp();
    press(c.poigaz, QPointF(16, 16));
    v.animationStep();
    QCOMPARE(c.Slidernb->value(), 2990);
    QCOMPARE(s.gas().liveCount(), 299);
    QVERIFY(showsOpen(v, c.poigaz));
    v.animationStep();
    QCOMPARE(c.Slidernb->value(), 3000);
    QCOMPARE(c.labeln->text(), QStringLiteral("= 3,00.10"));
    v.animationStep(); // at the maximum the step closes the valve
    QCOMPARE(c.Slidernb->value(), 3000);
    QVERIFY(showsClosed(v, c.poigaz));
    release(c.poigaz, QPointF(16, 16));
    QVERIFY(showsClosed(v, c.poigaz));
    // The vacuum bottle takes gas out, one particle per tick.
    press(c.poivide, QPointF(16, 16));
    v.animationStep();
    QCOMPARE(c.Slidernb->value(), 2990);
    release(c.poivide, QPointF(16, 16));
    v.animationStep();
    QCOMPARE(c.Slidernb->value(), 2990);
}

QTEST_MAIN(TestSimulationAmount)
#include "tst_simulationamount.moc"
