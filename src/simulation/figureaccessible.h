#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class GasModel;

// What a screen reader gets from the controls of the gas figure: the
// piston and the thermometer as sliders, the two valves as buttons pressed
// while open, the fine-adjust scroll bar and the amount slider, each with
// its value in the learner's units (volume in mL, temperature in °C and K,
// amount in mol) as text and as a number that assistive technology may also
// set. Installed once for the whole program by install().
class FigureAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    enum class Kind { Volume, Temperature, FineTemperature, Amount, AirValve, VacuumValve };

    FigureAccessible(QWidget *widget, GasModel *model, Kind kind);

    // The factory that gives the figure's controls these interfaces.
    static void install();
    // The spoken value of a quantity of the model.
    static QString valueText(const GasModel &model, Kind kind);
    static double numericValue(const GasModel &model, Kind kind);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

    // QAccessibleValueInterface
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    bool isValve() const { return m_kind == Kind::AirValve || m_kind == Kind::VacuumValve; }

    GasModel *m_model;
    Kind m_kind;
};
