// The gas figure for keyboard users and assistive technology: the keys of
// the piston, the valves and the thermometer, what the accessibility tree
// shows and tells, and the hint line.

#include "simulation/valueannouncer.h"
#include "viewfixture.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QElapsedTimer>

namespace {

// The accessibility events the figure sends, as its announcer reports them
// (the offscreen platform has no accessibility bridge to receive them; the
// end-to-end check reads them on the AT-SPI bus).
struct Heard
{
    // The widget the announcer named, kept as a QObject so it compares directly with any control
    // pointer.
    QObject *object;
    QAccessible::Event type;
    // The number told with the event, such as a volume in mL, or 1 and 0 for a valve opening and
    // closing.
    QVariant value;
};

// Records every event announced by the view's child named "announcer", in order; the run aborts at
// once if that child is missing.
struct EventRecorder
{
    QList<Heard> heard;
    explicit EventRecorder(SimulationView &v)
    {
        auto *announcer = v.findChild<ValueAnnouncer *>(QStringLiteral("announcer"));
        if (!announcer)
            qFatal("no announcer");
        // The announcer is the connection's context, so the connection ends with it; the recorder
        // must outlive the events it is asked about.
        QObject::connect(announcer, &ValueAnnouncer::announced, announcer,
                         [this](QWidget *w, QAccessible::Event type, const QVariant &value) {
                             heard.append({w, type, value});
                         });
    }
    // The events for one object and one type, in the order heard; empty if there are none.
    QList<Heard> of(QObject *object, QAccessible::Event type) const
    {
        QList<Heard> found;
        for (const Heard &h : heard)
            if (h.object == object && h.type == type)
                found.append(h);
        return found;
    }
};

// Stops the whole run, naming the widget, when Qt gives no accessible interface, so every caller
// gets a usable pointer.
QAccessibleInterface *accessible(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(w->objectName()));
    return iface;
}

// The same volume, pressure and hint after a drag of the piston to `left`
// in a second view: what the keys must give.
struct DragResult
{
    QString volume;
    QString pressure;
    QString hint;
};

// Builds a separate started view, hovers the piston at (10, 10), then drags by `left` minus the
// piston's x so its left edge lands on `left`; returns that view's volume and pressure labels and
// its hint.
DragResult dragTo(int left)
{
    StartedView s;
    const Controls c(s.view);
    hover(c.piston, QPointF(10, 10));
    drag(c.piston, QPointF(10 + left - c.piston->x(), 10));
    return {c.Label1->text(), c.Label2->text(), s.view.hint()};
}

} // namespace

class TestSimulationAccess : public QObject
{
    Q_OBJECT
private slots:
    void pistonKeys_data();
    void pistonKeys();
    void pistonTakesFocusByTabOnly();
    void valveHeldWithSpace_data();
    void valveHeldWithSpace();
    void valveClosesWhenFocusLeaves();
    void thermometerKeys_data();
    void thermometerKeys();
    void tabOrderAndFocusFrame();
    void accessibleControls_data();
    void accessibleControls();
    void accessibleValueCanBeSet_data();
    void accessibleValueCanBeSet();
    void valueChangesAnnounced();
    void hintChangesAnnounced();

    // Hints
    void hints_data();
    void hints();
    void backgroundHint_data();
    void backgroundHint();
    void sliderTFocusHint();
    void focusHintOnlyForUserFocus_data();
    void focusHintOnlyForUserFocus();
    void closingDialogKeepsHint();
    void accessibleNames();
};

void TestSimulationAccess::pistonKeys_data()
{
    QTest::addColumn<int>("startLeft");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("left");
    const int start = 565;
    // From 565 the arrows move one pixel (Right and Up forward, Left and Down back) and the page
    // keys move ten; Home and End jump to the stops at 170 and 756.
    QTest::newRow("Right") << start << QList<int>{Qt::Key_Right} << 566;
    QTest::newRow("Up") << start << QList<int>{Qt::Key_Up} << 566;
    QTest::newRow("Left") << start << QList<int>{Qt::Key_Left} << 564;
    QTest::newRow("Down") << start << QList<int>{Qt::Key_Down} << 564;
    QTest::newRow("three Lefts") << start << QList<int>{Qt::Key_Left, Qt::Key_Left, Qt::Key_Left}
                                 << 562;
    QTest::newRow("Page Up") << start << QList<int>{Qt::Key_PageUp} << 575;
    QTest::newRow("Page Down") << start << QList<int>{Qt::Key_PageDown} << 555;
    QTest::newRow("Home: left stop") << start << QList<int>{Qt::Key_Home} << 170;
    QTest::newRow("End: right stop") << start << QList<int>{Qt::Key_End} << 756;
    // Moves past a stop are clamped: 175 - 10 would be 165, so Page Down stops at 170, and 750 +
    // 10 gives 756.
    QTest::newRow("Left at the left stop") << 170 << QList<int>{Qt::Key_Left} << 170;
    QTest::newRow("Page Down near the left stop") << 175 << QList<int>{Qt::Key_PageDown} << 170;
    QTest::newRow("Page Up near the right stop") << 750 << QList<int>{Qt::Key_PageUp} << 756;
}

void TestSimulationAccess::pistonKeys()
{
    QFETCH(int, startLeft);
    QFETCH(QList<int>, keys);
    QFETCH(int, left);
    StartedView s;
    const Controls c(s.view);
    // The piston is placed through the model and the hint is cleared first, so only the keys can
    // set what is compared.
    s.model.dragPiston(startLeft);
    s.view.setHint(QString());
    for (int key : keys)
        QTest::keyClick(c.piston, Qt::Key(key));
    QCOMPARE(c.piston->x(), left);
    // The enclosure is 84 px narrower than the piston's left edge: 565 gives 481.
    QCOMPARE(c.enceinte->width(), left - 84);
    QCOMPARE(s.gas().largref, left - 84); // the particles were rescaled
    for (int i = 0; i < s.gas().liveCount(); ++i)
        QVERIFY2(s.gas().partx[size_t(i)] <= left - 84, qPrintable(QString::number(i)));
    // The same readouts and hint as a drag to the same place.
    const DragResult dragged = dragTo(left);
    QCOMPARE(c.Label1->text(), dragged.volume);
    QCOMPARE(c.Label2->text(), dragged.pressure);
    QCOMPARE(s.view.hint(), dragged.hint);
    // The volume text is the width over ten with trailing zeros dropped: 564 gives " 48 mL", 566
    // gives " 48.2 mL".
    QCOMPARE(c.Label1->text(),
             QStringLiteral(" ") + QString::number((left - 84) / 10.0) + QStringLiteral(" mL"));
}

void TestSimulationAccess::pistonTakesFocusByTabOnly()
{
    StartedView s;
    const Controls c(s.view);
    // Each of the four picture controls takes focus by Tab only.
    for (QWidget *w : {static_cast<QWidget *>(c.piston), static_cast<QWidget *>(c.thermo),
                       static_cast<QWidget *>(c.poigaz), static_cast<QWidget *>(c.poivide)})
        QCOMPARE(w->focusPolicy(), Qt::TabFocus); // a click leaves the focus where it is
    // Keys that are not the piston's go on to the window.
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // An unrelated key sent straight to the piston leaves it at 565.
    QApplication::sendEvent(c.piston, &other);
    QCOMPARE(c.piston->x(), 565);
}

void TestSimulationAccess::valveHeldWithSpace_data()
{
    QTest::addColumn<bool>("air");
    QTest::newRow("air") << true;
    QTest::newRow("vide") << false;
}

void TestSimulationAccess::valveHeldWithSpace()
{
    QFETCH(bool, air);
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    QLabel *valve = air ? c.poigaz : c.poivide;
    QLabel *other = air ? c.poivide : c.poigaz;
    // sign turns the same counts into a gain for the air valve and a loss for the vacuum valve.
    const int sign = air ? 1 : -1;
    v.setHint(QString());
    sendKey(valve, QEvent::KeyPress, Qt::Key_Space);
    QVERIFY(showsOpen(v, valve));
    QVERIFY(showsClosed(v, other));
    QCOMPARE(v.hint(), SimulationView::hintAmount());
    runTicks(v, 3);
    // Three ticks with the valve open change the amount code by 30, 10 per tick.
    QCOMPARE(c.Slidernb->value(), 2000 + sign * 30);
    // The key's repeats, a release and a press each, change nothing.
    for (int i = 0; i < 4; ++i) {
        // Autorepeat pairs of release and press keep the valve open; one tick after each of the
        // four pairs adds 40 more, 70 in all.
        sendKey(valve, QEvent::KeyRelease, Qt::Key_Space, true);
        sendKey(valve, QEvent::KeyPress, Qt::Key_Space, true);
        QVERIFY(showsOpen(v, valve));
        runTicks(v, 1);
    }
    QCOMPARE(c.Slidernb->value(), 2000 + sign * 70);
    // The particle count follows the amount at one per 10: 2070 gives 207, 1930 gives 193.
    QCOMPARE(s.gas().liveCount(), (2000 + sign * 70) / 10);
    sendKey(valve, QEvent::KeyRelease, Qt::Key_Space);
    QVERIFY(showsClosed(v, valve));
    runTicks(v, 3);
    QCOMPARE(c.Slidernb->value(), 2000 + sign * 70);
    // Another key does not open the valve.
    sendKey(valve, QEvent::KeyPress, Qt::Key_Return);
    runTicks(v, 2);
    QVERIFY(showsClosed(v, valve));
    QCOMPARE(c.Slidernb->value(), 2000 + sign * 70);
}

void TestSimulationAccess::valveClosesWhenFocusLeaves()
{
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    v.show();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    c.poigaz->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(c.poigaz->hasFocus());
    // Space opens the air valve, and no tick runs before the focus moves on.
    sendKey(c.poigaz, QEvent::KeyPress, Qt::Key_Space);
    QVERIFY(showsOpen(v, c.poigaz));
    // Tab while Space is held: the release goes elsewhere, the valve closes.
    c.poivide->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(c.poivide->hasFocus());
    QVERIFY(showsClosed(v, c.poigaz));
    runTicks(v, 2);
    // The valve closed before any tick, so the amount is still 2000.
    QCOMPARE(c.Slidernb->value(), 2000);
}

void TestSimulationAccess::thermometerKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("code");
    // The scroll bar's top arrow lowers the code and so warms the gas.
    QTest::newRow("Up") << int(Qt::Key_Up) << 7068;
    QTest::newRow("Down") << int(Qt::Key_Down) << 7070;
    // The page keys move the code by 100: 7069 goes to 6969 or 7169.
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 6969;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 7169;
}

void TestSimulationAccess::thermometerKeys()
{
    QFETCH(int, key);
    QFETCH(int, code);
    StartedView s;
    const Controls c(s.view);
    s.view.setHint(QString());
    // The key goes to the thermometer picture; a second view then gets the same key on the scroll
    // bar, and both must reach the same code, labels and column geometry.
    QTest::keyClick(c.thermo, Qt::Key(key));
    QCOMPARE(c.sliderT->value(), code);
    QCOMPARE(s.model.temperatureCode(), code);
    QCOMPARE(s.view.hint(), SimulationView::hintTemperature());
    // The same as the scroll bar's own key.
    StartedView other;
    const Controls o(other.view);
    QTest::keyClick(o.sliderT, Qt::Key(key));
    QCOMPARE(o.sliderT->value(), code);
    QCOMPARE(c.LabelT->text(), o.LabelT->text());
    QCOMPARE(c.Label2->text(), o.Label2->text());
    QCOMPARE(c.Shape3->geometry(), o.Shape3->geometry());
}

void TestSimulationAccess::tabOrderAndFocusFrame()
{
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    v.show();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    auto *marker = v.findChild<QWidget *>(QStringLiteral("focusMarker"));
    QVERIFY(marker);
    c.piston->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(c.piston->hasFocus());
    const QList<QWidget *> order = {c.piston,   c.thermo, c.sliderT,
                                    c.Slidernb, c.poigaz, c.poivide};
    // The view's Tab order, as its focus chain holds it.
    QList<QWidget *> chained;
    // Walks the chain once, from the view back to itself, keeping only the view's descendants that
    // accept Tab.
    for (QWidget *w = v.nextInFocusChain(); w != &v; w = w->nextInFocusChain())
        if (v.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            chained << w;
    QCOMPARE(chained, order);
    // Tab is pressed on each focused widget in turn, and focus must land on the next one in
    // `order`.
    for (int i = 0; i < order.size(); ++i) {
        QWidget *focused = QApplication::focusWidget();
        QCOMPARE(focused, order.at(i));
        // The picture controls show where the focus is with the frame.
        const bool framed = focused == c.piston || focused == c.thermo ||
                            focused == c.poigaz || focused == c.poivide;
        // The frame is shown for the piston, the thermometer and the two valves and must enclose
        // the focused one; the two sliders have none.
        QCOMPARE(marker->isVisible(), framed);
        if (framed)
            QVERIFY(marker->geometry().contains(focused->geometry()));
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    // The frame follows the piston moved by the keys.
    c.piston->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(c.piston->hasFocus());
    // Home moves the piston to its left stop; the frame must still contain it in its new place.
    QTest::keyClick(c.piston, Qt::Key_Home);
    QVERIFY(marker->geometry().contains(c.piston->geometry()));
}

void TestSimulationAccess::accessibleControls_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("number");
    // The piston's value of 48,1 mL is the start width 481 over ten.
    QTest::newRow("piston") << "piston" << int(QAccessible::Slider)
                            << "Déplacer le piston pour modifier le volume" << "48.1 mL" << 48.1;
    // LabelT is replaced at run time by the temperature label's text; 19,95 is 293,1 K in degrees
    // Celsius.
    QTest::newRow("thermo") << "thermo" << int(QAccessible::Slider) << "Modifier la température"
                            << "LabelT, soit 293,1 K" << 19.95;
    QTest::newRow("sliderT") << "sliderT" << int(QAccessible::ScrollBar)
                             << "Réglage fin de la température" << "LabelT, soit 293,1 K"
                             << 19.95;
    QTest::newRow("Slidernb") << "Slidernb" << int(QAccessible::Slider) << "Nombre de mol de gaz"
                              << "0,00200 mol" << 0.002;
    // A number of -1 marks a control that must have no value interface, as with the two valves,
    // whose value is the word for closed.
    QTest::newRow("poigaz") << "poigaz" << int(QAccessible::PushButton)
                            << "Ajouter des particules" << "fermée" << -1.0;
    QTest::newRow("poivide") << "poivide" << int(QAccessible::PushButton)
                             << "Enlever des particules" << "fermée" << -1.0;
}

void TestSimulationAccess::accessibleControls()
{
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(double, number);
    StartedView s;
    const Controls c(s.view);
    QWidget *w = s.view.findChild<QWidget *>(control);
    QVERIFY(w);
    value.replace(QStringLiteral("LabelT"), c.LabelT->text());
    QAccessibleInterface *iface = accessible(w);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    // Only the presence of a description is required, not its text.
    QVERIFY(!iface->text(QAccessible::Description).isEmpty());
    QCOMPARE(iface->text(QAccessible::Value), value);
    QVERIFY(iface->state().focusable);
    QAccessibleValueInterface *values = iface->valueInterface();
    if (number < 0) {
        QVERIFY(!values);
        return;
    }
    QVERIFY(values);
    QVERIFY(qAbs(values->currentValue().toDouble() - number) < 1e-9);
    // The current value must lie strictly inside the interface's range.
    QVERIFY(values->minimumValue().toDouble() < number);
    QVERIFY(values->maximumValue().toDouble() > number);
}

void TestSimulationAccess::accessibleValueCanBeSet_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("quantity"); // 0 piston's left edge, 1 temperature code, 2 amount code
    QTest::addColumn<int>("expected");
    // V = (left - 84) / 10 mL; T = (10000 - code) / 10 K; n = code micromoles.
    QTest::newRow("volume") << "piston" << 30.0 << 0 << 384;
    // 90 mL would be past the right stop, so the edge stops at 756.
    QTest::newRow("volume past the stop") << "piston" << 90.0 << 0 << 756;
    // 0,05 °C is 273,2 K, giving code 10000 - 2732 = 7268; -50,05 °C is 223,1 K, giving code 7769.
    QTest::newRow("temperature") << "thermo" << 0.05 << 1 << 7268;
    QTest::newRow("fine temperature") << "sliderT" << -50.05 << 1 << 7769;
    // 2000 °C is past the hot end, so the code stops at 69.
    QTest::newRow("temperature past the top") << "thermo" << 2000.0 << 1 << 69;
    // 0,0025 mol is 2500 µmol.
    QTest::newRow("amount") << "Slidernb" << 0.0025 << 2 << 2500;
}

void TestSimulationAccess::accessibleValueCanBeSet()
{
    QFETCH(QString, control);
    QFETCH(double, value);
    QFETCH(int, quantity);
    QFETCH(int, expected);
    StartedView s;
    const Controls c(s.view);
    QWidget *w = s.view.findChild<QWidget *>(control);
    QVERIFY(w);
    // Sets the value as a screen reader would, through the accessible value interface, then reads
    // the quantity that the row selects.
    accessible(w)->valueInterface()->setCurrentValue(value);
    const int got = quantity == 0   ? c.piston->x()
                    : quantity == 1 ? c.sliderT->value()
                                    : c.Slidernb->value();
    QCOMPARE(got, expected);
}

void TestSimulationAccess::valueChangesAnnounced()
{
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    EventRecorder events(v);
    QTest::qWait(2 * ValueAnnouncer::IntervalMs); // the start-up's readouts told
    // A run of piston keys, as a drag: one event at once, then at most one
    // per interval, the last one with the final volume.
    QElapsedTimer clock;
    clock.start();
    // Twenty Left clicks move the piston from 565 to 545, a width of 461, so the last volume told
    // must be 46,1 mL.
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(c.piston, Qt::Key_Left);
    const qint64 spent = clock.elapsed();
    QList<Heard> volume = events.of(c.piston, QAccessible::ValueChanged);
    QVERIFY(!volume.isEmpty());
    // At most one event is told at once, then at most one for each interval that has passed.
    QVERIFY(volume.size() <= 1 + spent / ValueAnnouncer::IntervalMs);
    // QTRY waits for the trailing event that carries the final volume.
    QTRY_COMPARE(events.of(c.piston, QAccessible::ValueChanged).last().value.toDouble(), 46.1);
    volume = events.of(c.piston, QAccessible::ValueChanged);
    QTest::qWait(2 * ValueAnnouncer::IntervalMs);
    // After two more intervals of quiet, no event may be repeated.
    QCOMPARE(events.of(c.piston, QAccessible::ValueChanged).size(), volume.size()); // no repeat
    // The temperature goes to the thermometer and its scroll bar, the
    // amount to the slider.
    QTest::keyClick(c.thermo, Qt::Key_PageUp);
    QTRY_VERIFY(!events.of(c.thermo, QAccessible::ValueChanged).isEmpty());
    QTRY_VERIFY(!events.of(c.sliderT, QAccessible::ValueChanged).isEmpty());
    QVERIFY(qAbs(events.of(c.thermo, QAccessible::ValueChanged).last().value.toDouble() - 29.95) <
            1e-9);
    QVERIFY(events.of(c.Slidernb, QAccessible::ValueChanged).isEmpty());
    sendKey(c.poigaz, QEvent::KeyPress, Qt::Key_Space);
    // Two ticks with the air valve open raise 2000 to 2020 µmol, told as 0,00202 mol.
    runTicks(v, 2);
    sendKey(c.poigaz, QEvent::KeyRelease, Qt::Key_Space);
    QTRY_VERIFY(!events.of(c.Slidernb, QAccessible::ValueChanged).isEmpty());
    QTRY_COMPARE(events.of(c.Slidernb, QAccessible::ValueChanged).last().value.toDouble(), 0.00202);
    // The valve's opening and closing, each as it happens.
    const QList<Heard> valve = events.of(c.poigaz, QAccessible::StateChanged);
    // Exactly two state events: 1 when the valve opens and 0 when it closes.
    QCOMPARE(valve.size(), 2);
    QCOMPARE(valve.at(0).value.toDouble(), 1.0);
    QCOMPARE(valve.at(1).value.toDouble(), 0.0);
}

void TestSimulationAccess::hintChangesAnnounced()
{
    // The hint line and the readouts are read by their text: a name set on
    // them would hide what they show (and their changes) from the reader.
    StartedView s;
    const Controls c(s.view);
    // Hovering the air valve sets the amount hint, which the info label's accessible name must
    // carry.
    hover(c.poigaz, QPointF(2, 2));
    QCOMPARE(accessible(c.info)->text(QAccessible::Name), SimulationView::hintAmount());
    QTest::keyClick(c.piston, Qt::Key_Left);
    QCOMPARE(accessible(c.info)->text(QAccessible::Name), SimulationView::hintVolume());
    // One Left key gives left 564 and width 480, shown as " 48 mL".
    QCOMPARE(accessible(c.Label1)->text(QAccessible::Name), QStringLiteral(" 48 mL"));
    QCOMPARE(accessible(c.Label2)->text(QAccessible::Name), c.Label2->text());
    for (QLabel *l : {c.info, c.Label1, c.Label2, c.LabelT, c.labeln})
        QVERIFY(l->accessibleName().isEmpty());
    // The pressure label's description wraps its text with the quantity's name and its unit.
    QCOMPARE(accessible(c.Label2)->text(QAccessible::Description),
             QStringLiteral("Pression: ") + c.Label2->text() + QStringLiteral(" bar"));
}

void TestSimulationAccess::hints_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    // Each control with the hint that hovering over it must set; the static hint functions give
    // the expected text.
    QTest::newRow("enceinte") << "enceinte" << SimulationView::hintEnceinte();
    QTest::newRow("piston") << "piston" << SimulationView::hintVolume();
    QTest::newRow("Label1") << "Label1" << SimulationView::hintVolume();
    QTest::newRow("thermo") << "thermo" << SimulationView::hintTemperature();
    QTest::newRow("LabelT") << "LabelT" << SimulationView::hintTemperature();
    QTest::newRow("Label3") << "Label3" << SimulationView::hintTemperature();
    QTest::newRow("poigaz") << "poigaz" << SimulationView::hintAmount();
    QTest::newRow("poivide") << "poivide" << SimulationView::hintAmount();
    QTest::newRow("Label5") << "Label5" << SimulationView::hintAmount();
    QTest::newRow("Label6") << "Label6" << SimulationView::hintAmount();
    QTest::newRow("Label4") << "Label4" << SimulationView::hintAmount();
    QTest::newRow("labeln") << "labeln" << SimulationView::hintAmount();
    QTest::newRow("Slidernb") << "Slidernb" << SimulationView::hintAmount();
    // Controls without a hint leave the line as it is.
    QTest::newRow("Label2") << "Label2" << QString("unchanged");
    QTest::newRow("Label7") << "Label7" << QString("unchanged");
    QTest::newRow("sliderT, pointer only") << "sliderT" << QString("unchanged");
}

void TestSimulationAccess::hints()
{
    QFETCH(QString, control);
    QFETCH(QString, hint);
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    // Maps each row's name to its control; a name not in the map gives null, which fails the
    // QVERIFY.
    const QHash<QString, QWidget *> controls = {
        {"enceinte", c.enceinte}, {"piston", c.piston},   {"Label1", c.Label1},
        {"thermo", c.thermo},     {"LabelT", c.LabelT},   {"Label3", c.Label3},
        {"poigaz", c.poigaz},     {"poivide", c.poivide}, {"Label5", c.Label5},
        {"Label6", c.Label6},     {"Label4", c.Label4},   {"labeln", c.labeln},
        {"Slidernb", c.Slidernb}, {"Label2", c.Label2},   {"Label7", c.Label7},
        {"sliderT", c.sliderT}};
    QWidget *w = controls.value(control);
    QVERIFY(w);
    // Hover hints need mouse tracking, so each listed control must have it.
    QVERIFY(w->hasMouseTracking());
    // A sentinel text shows whether the hover changed the hint line.
    v.setHint(QStringLiteral("unchanged"));
    hover(w, QPointF(2, 2));
    QCOMPARE(v.hint(), hint);
}

void TestSimulationAccess::backgroundHint_data()
{
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<bool>("manometer");
    // The rows put the manometer zone strictly between x 70 and 210 and y 270 and 410; points on
    // any bound get the start hint.
    QTest::newRow("dial centre") << QPointF(140, 341) << true;
    QTest::newRow("inside, near the corner") << QPointF(71, 271) << true;
    QTest::newRow("inside, far corner") << QPointF(209, 409) << true;
    QTest::newRow("left bound excluded") << QPointF(70, 300) << false;
    QTest::newRow("right bound excluded") << QPointF(210, 300) << false;
    QTest::newRow("top bound excluded") << QPointF(140, 270) << false;
    QTest::newRow("bottom bound excluded") << QPointF(140, 410) << false;
    QTest::newRow("elsewhere") << QPointF(600, 500) << false;
}

void TestSimulationAccess::backgroundHint()
{
    QFETCH(QPointF, pos);
    QFETCH(bool, manometer);
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    v.setHint(QStringLiteral("unchanged"));
    hover(&v, pos);
    // Outside the zone, hovering the background resets the hint to the start text instead of
    // leaving it unchanged.
    QCOMPARE(v.hint(), manometer ? SimulationView::hintPressure() : SimulationView::hintStart());
    // The zone is fixed on the window: it does not follow the enclosure.
    QVERIFY(v.hasMouseTracking());
}

void TestSimulationAccess::sliderTFocusHint()
{
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    // Focus goes to the amount slider first, so the later move to sliderT is a real focus change.
    c.Slidernb->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(c.Slidernb->hasFocus());
    v.setHint(QString());
    c.sliderT->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(v.hint(), SimulationView::hintTemperature());
}

void TestSimulationAccess::focusHintOnlyForUserFocus_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("hint");
    // Focus reasons that come from the user set the temperature hint; window activation, a closed
    // popup and a setFocus by the program leave the start hint.
    QTest::newRow("click") << int(Qt::MouseFocusReason) << true;
    QTest::newRow("Tab") << int(Qt::TabFocusReason) << true;
    QTest::newRow("Shift+Tab") << int(Qt::BacktabFocusReason) << true;
    QTest::newRow("shortcut") << int(Qt::ShortcutFocusReason) << true;
    QTest::newRow("window activated") << int(Qt::ActiveWindowFocusReason) << false;
    QTest::newRow("popup closed") << int(Qt::PopupFocusReason) << false;
    QTest::newRow("set by the program") << int(Qt::OtherFocusReason) << false;
}

void TestSimulationAccess::focusHintOnlyForUserFocus()
{
    QFETCH(int, reason);
    QFETCH(bool, hint);
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    c.Slidernb->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(c.Slidernb->hasFocus());
    v.setHint(SimulationView::hintStart());
    c.sliderT->setFocus(Qt::FocusReason(reason));
    QTRY_VERIFY(c.sliderT->hasFocus());
    // Lets any queued focus handling run before the hint is read.
    QCoreApplication::processEvents();
    QCOMPARE(v.hint(), hint ? SimulationView::hintTemperature() : SimulationView::hintStart());
}

void TestSimulationAccess::closingDialogKeepsHint()
{
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    c.sliderT->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(c.sliderT->hasFocus());
    v.setHint(SimulationView::hintStart());
    // A modal box comes and goes: the focus comes back to sliderT with the
    // window's activation, which is no choice of the user.
    QTimer::singleShot(50, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    QMessageBox::information(&v, QStringLiteral("Titre"), QStringLiteral("Texte"));
    // The window manager gives the window back its activation.
    v.activateWindow();
    QTRY_VERIFY(QApplication::activeWindow() == &v);
    QTRY_VERIFY(c.sliderT->hasFocus());
    QCoreApplication::processEvents();
    // The focus came back through activation, which does not count as the user's choice, so the
    // start hint remains.
    QCOMPARE(v.hint(), SimulationView::hintStart());
}

void TestSimulationAccess::accessibleNames()
{
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    // For the piston and both valves, the tooltip must not be empty, and it also serves as the
    // accessible name.
    for (QWidget *w : {static_cast<QWidget *>(c.piston), static_cast<QWidget *>(c.poigaz),
                       static_cast<QWidget *>(c.poivide)}) {
        QVERIFY(!w->toolTip().isEmpty());
        QCOMPARE(w->accessibleName(), w->toolTip());
    }
    // Labels that show a value keep their text for the screen reader.
    QVERIFY(c.Label2->accessibleName().isEmpty());
    QVERIFY(c.Label1->accessibleName().isEmpty());
}


QTEST_MAIN(TestSimulationAccess)
#include "tst_simulationaccess.moc"
