// The commands on the gas beside the figure's controls: holding the
// pressure (menu actions, caption under the manometer, stop message in the
// hint line) and the dialog that sets a typed value.

#include "simulation/gascommands.h"
#include "simulation/setvaluedialog.h"
#include "viewfixture.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

// The slots run one after another in declaration order, and each builds its own StartedView, so no
// test depends on what an earlier one left behind.
class TestGasCommands : public QObject
{
    Q_OBJECT
private slots:
    void holdMenu();
    void captionFollowsTheMode_data();
    void captionFollowsTheMode();
    void stopIsToldInTheHintLine();
    void thermometerDragFollowedByThePiston();
    void dialogSetsTypedValue_data();
    void dialogSetsTypedValue();
    void dialogRefusesAndSaysTheRange();
    void dialogEscapeChangesNothing();
    void dialogIsReadable();
};

namespace {

// Looks the caption up by object name and gives null when the view has no such child.
// captionFollowsTheMode checks the result before using it; stopIsToldInTheHintLine uses it
// directly.
QLabel *caption(SimulationView &v)
{
    return v.findChild<QLabel *>(QStringLiteral("pressionConstante"));
}

// The dialog's three parts are found by object name, so if a name changes in the dialog, the
// matching helper returns null.
QComboBox *quantityBox(SetValueDialog &d)
{
    return d.findChild<QComboBox *>(QStringLiteral("grandeur"));
}

QLineEdit *valueField(SetValueDialog &d)
{
    return d.findChild<QLineEdit *>(QStringLiteral("valeur"));
}

QLabel *messageLabel(SetValueDialog &d)
{
    return d.findChild<QLabel *>(QStringLiteral("message"));
}

} // namespace

// First the menu's shape is fixed: the title, the three real entries in order, plain mode checked
// at the start, and the shortcuts. Then the toggling rule is checked: triggering a mode that is
// already checked sets the model back to Off and checks plain mode again.
void TestGasCommands::holdMenu()
{
    StartedView s;
    GasCommands commands(&s.model, &s.view);
    QMenu *menu = commands.holdMenu();
    QCOMPARE(menu->title(), QStringLiteral("Maintenir la pression constante"));
    QStringList texts;
    // Separators are skipped, so the comparison fixes only the order of the real entries.
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            texts << a->text();
    QCOMPARE(texts, (QStringList{QStringLiteral("Le volume suit"),
                                 QStringLiteral("La température suit"),
                                 QStringLiteral("Mode simple")}));
    QVERIFY(commands.plainMode()->isChecked());
    QCOMPARE(commands.volumeFollows()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+V")));
    QCOMPARE(commands.temperatureFollows()->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+Shift+T")));
    QCOMPARE(commands.setValue()->text(), QStringLiteral("Régler une valeur…"));
    QCOMPARE(commands.setValue()->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));

    // Chosen, chosen again: ended. The plain mode ends the other.
    commands.volumeFollows()->trigger();
    QCOMPARE(s.model.pressureHold(), PressureHold::Mode::VolumeFollows);
    QVERIFY(commands.volumeFollows()->isChecked());
    commands.volumeFollows()->trigger();
    QCOMPARE(s.model.pressureHold(), PressureHold::Mode::Off);
    QVERIFY(commands.plainMode()->isChecked());
    commands.temperatureFollows()->trigger();
    QVERIFY(commands.temperatureFollows()->isChecked());
    commands.plainMode()->trigger();
    QCOMPARE(s.model.pressureHold(), PressureHold::Mode::Off);
    // Ended by the model (a configuration opened): the menu shows it.
    commands.temperatureFollows()->trigger();
    // The hold ends from the model's side, with no action triggered, and the menu must still fall
    // back to plain mode. So the checked action has to follow the model's state, not only its own
    // triggers.
    s.model.endPressureHold();
    QVERIFY(commands.plainMode()->isChecked());
}

void TestGasCommands::captionFollowsTheMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    // The mode travels as an int because the data column is declared as int. Each row pairs a hold
    // mode with the caption that mode should show.
    QTest::newRow("volume") << int(PressureHold::Mode::VolumeFollows)
                            << QStringLiteral("P constante: le volume suit");
    QTest::newRow("temperature") << int(PressureHold::Mode::TemperatureFollows)
                                 << QStringLiteral("P constante: la température suit");
}

void TestGasCommands::captionFollowsTheMode()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    StartedView s;
    QLabel *label = caption(s.view);
    QVERIFY(label);
    QVERIFY(label->isHidden());
    // The hold is turned on through the model with no menu involved. That alone must show the
    // caption and fill the hint line.
    s.model.setPressureHold(PressureHold::Mode(mode));
    QVERIFY(!label->isHidden());
    QCOMPARE(label->text(), text);
    QVERIFY2(s.view.hint().startsWith(QStringLiteral("La pression reste à 1,01 bar: le ")),
             qPrintable(s.view.hint()));
    // Under the manometer's dial, clear of the figure's other labels.
    const QRect dial(140 - 75, 341 - 75, 150, 150);
    // The dial is the 150-pixel square centred at (140, 341), which runs from (65, 266) to (215,
    // 416). The caption must not overlap it.
    QVERIFY(!label->geometry().intersects(dial));
    const Controls c(s.view);
    // Each named control of the figure is checked in turn. The failure message gives the object
    // name of the control that is overlapped.
    for (QWidget *w : {static_cast<QWidget *>(c.LabelT), static_cast<QWidget *>(c.poigaz),
                       static_cast<QWidget *>(c.Label2), static_cast<QWidget *>(c.thermo),
                       static_cast<QWidget *>(c.labeln), static_cast<QWidget *>(c.Label4),
                       static_cast<QWidget *>(c.Label8), static_cast<QWidget *>(c.info)})
        QVERIFY2(!label->geometry().intersects(w->geometry()), qPrintable(w->objectName()));
    // The caption must also lie wholly inside the 800 x 600 design area.
    QVERIFY(QRect(0, 0, 800, 600).contains(label->geometry()));
    // Setting the same mode a second time ends the hold, just as triggering a checked action does
    // in holdMenu, so the caption is hidden again.
    s.model.setPressureHold(PressureHold::Mode(mode));
    QVERIFY(label->isHidden());
}

void TestGasCommands::stopIsToldInTheHintLine()
{
    StartedView s;
    const Controls c(s.view);
    // With the volume following, warming pushes the piston to the right until it stops at
    // PistonLimits::Max. There the model can no longer keep the pressure and ends the hold.
    s.model.setPressureHold(PressureHold::Mode::VolumeFollows);
    // Warming by the scroll bar's page steps: the piston reaches its stop.
    while (c.sliderT->value() > TemperatureCode::Min &&
           s.model.pressureHold() != PressureHold::Mode::Off)
        c.sliderT->triggerAction(QAbstractSlider::SliderPageStepSub);
    // The loop stops either at TemperatureCode::Min, the hottest code since smaller codes are
    // hotter, or as soon as the hold turns Off. Only the second way out satisfies the checks
    // below.
    QCOMPARE(s.model.pistonLeft(), PistonLimits::Max);
    QCOMPARE(c.info->text(),
             QStringLiteral("Le piston est en butée: la pression ne peut plus rester constante."));
    QVERIFY(caption(s.view)->isHidden());
    QCOMPARE(c.piston->x(), PistonLimits::Max);
    // And a message that does not hold up what the user is doing.
    const QList<QMessageBox *> boxes = s.view.findChildren<QMessageBox *>();
    // There must be exactly one box, shown without being modal so the user can keep dragging, and
    // it must carry the same text as the hint line.
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes.first()->isVisible());
    QCOMPARE(boxes.first()->windowModality(), Qt::NonModal);
    QCOMPARE(boxes.first()->text(), c.info->text());
    QCOMPARE(boxes.first()->windowTitle(), QStringLiteral("Maintenir la pression constante"));
    // A second stop while it shows adds none.
    s.model.setPressureHold(PressureHold::Mode::VolumeFollows);
    // Pulsing the amount to its maximum drives the piston to its stop again and ends the new hold.
    // No second box may appear while the first one is still showing.
    s.model.pulseAmountCode(AmountCode::Max);
    QCOMPARE(s.model.pressureHold(), PressureHold::Mode::Off);
    QCOMPARE(s.view.findChildren<QMessageBox *>().size(), 1);
    boxes.first()->close();
}

// The thermometer dragged with the volume following: the piston and the
// volume label move with every row, the pressure label stays.
void TestGasCommands::thermometerDragFollowedByThePiston()
{
    StartedView s;
    const Controls c(s.view);
    s.model.setPressureHold(PressureHold::Mode::VolumeFollows);
    // Rows are coordinates on the thermometer widget. Going down from 370 to 400 cools the gas,
    // and the state is checked after each 5-pixel drag before the next one.
    press(c.thermo, QPointF(12, 370));
    for (int y = 370; y <= 400; y += 5) {
        drag(c.thermo, QPointF(12, y));
        // The pressure label must stay at 1,01 at every row on the way, not just at the end. The
        // piston widget and the volume label must match the model at each of those rows.
        QCOMPARE(c.Label2->text(), QStringLiteral("1,01"));
        QCOMPARE(c.piston->x(), s.model.pistonLeft());
        QCOMPARE(c.Label1->text(), s.model.volumeText());
    }
    release(c.thermo, QPointF(12, 400));
    // Row 400 is -40 °C (code 7668, 233.2 K): V = 48.1 mL * 233.2 / 293.1.
    QCOMPARE(c.LabelT->text(), QStringLiteral("-40,0 ° C"));
    // 481 * 2332 / 2931 is about 382.7, so the expected width is 383. With the pressure held, the
    // width scales with the absolute temperature.
    QCOMPARE(s.model.enceinteWidth(),
             static_cast<int>(std::nearbyint(481.0 * 2332 / 2931)));
}

void TestGasCommands::dialogSetsTypedValue_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    // The columns are: the combo index, the text the field shows once that quantity is chosen, the
    // text typed, the object name of the label that changes, and that label's expected text.
    QTest::newRow("V") << 0 << "48,1" << "20" << "Label1" << " 20 mL";
    QTest::newRow("θ") << 1 << "19,95" << "100" << "LabelT" << "100,1 ° C";
    // Typing 250,5 K gives 250,5 minus 273,15, which is -22,65, shown as -22,7. The θ row uses the
    // same offset: 293,1 K shows as 19,95 °C.
    QTest::newRow("T") << 2 << "293,1" << "250,5" << "LabelT" << "-22,7 ° C";
    QTest::newRow("n") << 3 << "2" << "2,5" << "labeln" << "= 2,50.10";
}

void TestGasCommands::dialogSetsTypedValue()
{
    QFETCH(int, index);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QString, label);
    QFETCH(QString, text);
    StartedView s;
    SetValueDialog d(&s.model, &s.view);
    d.show();
    // Choosing a quantity refills the field with its current value and selects all of it, so
    // typing replaces that value.
    quantityBox(d)->setCurrentIndex(index);
    QLineEdit *field = valueField(d);
    QCOMPARE(field->text(), shown); // the current value, ready to be typed over
    QVERIFY(field->hasSelectedText());
    // Everything is selected again before typing, so the keys replace the whole text.
    field->selectAll();
    QTest::keyClicks(field, typed);
    // Return submits the value. The dialog hides and reports Accepted, which the next test shows
    // happens only for a value in range.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(!d.isVisible());
    QCOMPARE(s.view.findChild<QLabel *>(label)->text(), text);
}

void TestGasCommands::dialogRefusesAndSaysTheRange()
{
    StartedView s;
    SetValueDialog d(&s.model, &s.view);
    d.show();
    // Index 2 is T in kelvin, as in the data rows above.
    quantityBox(d)->setCurrentIndex(2); // T (K)
    QLineEdit *field = valueField(d);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("1500"));
    // This test submits with Key_Enter, the keypad key, and later with Key_Return, so both keys
    // must submit.
    QTest::keyClick(field, Qt::Key_Enter);
    QVERIFY(d.isVisible());
    QCOMPARE(messageLabel(d)->text(),
             QStringLiteral("La valeur doit être comprise entre 188,2 et 993,1 K."));
    // The field's accessible description carries the same error text as the visible message.
    QCOMPARE(field->accessibleDescription(), messageLabel(d)->text());
    // A refused value leaves the model at TemperatureCode::Start.
    QCOMPARE(s.model.temperatureCode(), TemperatureCode::Start);
    // Typing again clears the message; a value within the range is taken.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("993,1"));
    // Typing alone clears the message, before anything is submitted.
    QVERIFY(messageLabel(d)->text().isEmpty());
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(!d.isVisible());
    // 993,1 K, the upper end of the stated range, maps to TemperatureCode::Min, because smaller
    // codes are hotter.
    QCOMPARE(s.model.temperatureCode(), TemperatureCode::Min);
}

void TestGasCommands::dialogEscapeChangesNothing()
{
    StartedView s;
    SetValueDialog d(&s.model, &s.view);
    d.show();
    // No quantity is chosen here, so the 30 goes into the default first entry, the volume, which
    // dialogIsReadable confirms is the combo's starting value.
    QLineEdit *field = valueField(d);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("30"));
    QTest::keyClick(field, Qt::Key_Escape);
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QVERIFY(!d.isVisible());
    // Escape rejects the dialog. The piston, whose position sets the volume, stays at
    // PistonLimits::Start.
    QCOMPARE(s.model.pistonLeft(), PistonLimits::Start);
}

void TestGasCommands::dialogIsReadable()
{
    StartedView s;
    SetValueDialog d(&s.model, &s.view);
    d.show();
    QCOMPARE(d.windowTitle(), QStringLiteral("Régler une valeur"));
    QAccessibleInterface *field = QAccessible::queryAccessibleInterface(valueField(d));
    QVERIFY(field);
    QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Valeur"));
    // The description states the volume range because the volume is the quantity shown by default.
    QCOMPARE(field->text(QAccessible::Description),
             QStringLiteral("Valeurs possibles: de 8,6 à 67,2 mL."));
    // The list tells its choice, and its label names it.
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(quantityBox(d));
    QCOMPARE(box->text(QAccessible::Value), QStringLiteral("Volume V (mL)"));
    QStringList labels;
    // Each Label relation gives the interface of a widget that labels the combo. Its Name should
    // be the visible label text.
    for (const auto &[other, relation] : box->relations(QAccessible::Label))
        labels << other->text(QAccessible::Name);
    QCOMPARE(labels, QStringList{QStringLiteral("Grandeur:")});
    // Any of three focus states is accepted: the field has focus, no widget in the application has
    // focus, or the dialog's own focus widget is the field.
    QVERIFY(valueField(d)->hasFocus() || QApplication::focusWidget() == nullptr ||
            d.focusWidget() == valueField(d));
}

QTEST_MAIN(TestGasCommands)
#include "tst_gascommands.moc"
