/*
 * Gives the figure's controls accessible interfaces that read and set the gas model. A factory,
 * registered once, recognises a control by its object name when its parent widget is a
 * SimulationView. It then builds a FigureAccessible bound to that view's model and a Kind. Each
 * query switches on the Kind: texts and numbers come from the model in millilitres, degrees
 * Celsius or mol, and a value set by assistive tools is converted back to the model's codes and
 * clamped to their limits.
 */
#include "simulation/figureaccessible.h"

#include "core/gasunits.h"
#include "core/limits.h"
#include "simulation/gasmodel.h"
#include "simulation/simulationview.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// Goes through kelvin to the model's temperature code and rounds with std::nearbyint, so a
// reader's Celsius value lands on a whole code.
int codeOfCelsius(double celsius)
{
    return static_cast<int>(
        std::nearbyint(GasUnits::codeFromKelvin(GasUnits::kelvinFromCelsius(celsius))));
}

// The interface of `object` when it is one of the figure's controls.
QAccessibleInterface *figureFactory(const QString &, QObject *object)
{
    // Anything that is not a widget directly under a SimulationView gets null here, which leaves
    // it to the other factories and Qt's default interfaces.
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    auto *view = qobject_cast<SimulationView *>(widget->parentWidget());
    if (!view)
        return nullptr;
    using Kind = FigureAccessible::Kind;
    // Names must match exactly, case included; a control whose name is not listed gets no
    // interface from this factory.
    static const QList<std::pair<QString, Kind>> kinds = {
        {QStringLiteral("piston"), Kind::Volume},
        {QStringLiteral("thermo"), Kind::Temperature},
        {QStringLiteral("sliderT"), Kind::FineTemperature},
        {QStringLiteral("Slidernb"), Kind::Amount},
        {QStringLiteral("poigaz"), Kind::AirValve},
        {QStringLiteral("poivide"), Kind::VacuumValve},
    };
    for (const auto &[name, kind] : kinds)
        if (widget->objectName() == name)
            return new FigureAccessible(widget, &view->model(), kind);
    return nullptr;
}

} // namespace

FigureAccessible::FigureAccessible(QWidget *widget, GasModel *model, Kind kind)
    : QAccessibleWidget(widget), m_model(model), m_kind(kind)
{
}

void FigureAccessible::install()
{
    // The lambda runs only on the first call, so calling install() again never registers the
    // factory a second time.
    static const bool installed = [] {
        QAccessible::installFactory(figureFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QString FigureAccessible::valueText(const GasModel &model, Kind kind)
{
    switch (kind) {
    case Kind::Volume:
        return model.volumeText().trimmed();
    case Kind::Temperature:
    case Kind::FineTemperature: {
        const Readouts r = model.readouts();
        // Both temperature controls read the same text: the model's temperature text, then ", soit
        // " and its kelvin text.
        return r.temperatureText + QStringLiteral(", soit ") + r.kelvinText;
    }
    case Kind::Amount:
        // French locale with five decimals, so the amount reads with a decimal comma, followed by
        // " mol".
        return QLocale(QLocale::French).toString(GasUnits::mol(model.amountCode()), 'f', 5) +
               QStringLiteral(" mol");
    case Kind::AirValve:
        return model.poigazOpen() ? QStringLiteral("ouverte") : QStringLiteral("fermée");
    case Kind::VacuumValve:
        return model.poivideOpen() ? QStringLiteral("ouverte") : QStringLiteral("fermée");
    }
    return QString();
}

double FigureAccessible::numericValue(const GasModel &model, Kind kind)
{
    switch (kind) {
    case Kind::Volume:
        return GasUnits::millilitres(model.enceinteWidth());
    case Kind::Temperature:
    case Kind::FineTemperature:
        return GasUnits::celsius(model.temperatureCode());
    case Kind::Amount:
        return GasUnits::mol(model.amountCode());
    case Kind::AirValve:
        return model.poigazOpen() ? 1 : 0;
    case Kind::VacuumValve:
        return model.poivideOpen() ? 1 : 0;
    }
    return 0;
}

void *FigureAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Controls where isValve() holds offer no value interface; assistive tools then see only their
    // button role and pressed state.
    if (type == QAccessible::ValueInterface && !isValve())
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::Role FigureAccessible::role() const
{
    switch (m_kind) {
    case Kind::FineTemperature:
        return QAccessible::ScrollBar;
    case Kind::AirValve:
    case Kind::VacuumValve:
        return QAccessible::PushButton;
    default:
        return QAccessible::Slider;
    }
}

QAccessible::State FigureAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    // Pressed mirrors whether that valve is open in the model, read at each query.
    if (m_kind == Kind::AirValve)
        s.pressed = m_model->poigazOpen();
    else if (m_kind == Kind::VacuumValve)
        s.pressed = m_model->poivideOpen();
    return s;
}

QString FigureAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return valueText(*m_model, m_kind);
    return QAccessibleWidget::text(t);
}

QVariant FigureAccessible::currentValue() const
{
    return numericValue(*m_model, m_kind);
}

void FigureAccessible::setCurrentValue(const QVariant &value)
{
    const double v = value.toDouble();
    switch (m_kind) {
    case Kind::Volume:
        // The millilitres become an enclosure width, rounded, then offset by EnceinteLeft + Gap to
        // give the piston position passed to dragPiston.
        m_model->dragPiston(PistonLimits::EnceinteLeft + PistonLimits::Gap +
                            static_cast<int>(std::nearbyint(GasUnits::widthFromMillilitres(v))));
        break;
    case Kind::Temperature:
    case Kind::FineTemperature:
        // Both temperature kinds set the same code, clamped between TemperatureCode::Min and
        // TemperatureCode::Max.
        m_model->setTemperatureCode(std::clamp(codeOfCelsius(v), TemperatureCode::Min,
                                               TemperatureCode::Max));
        break;
    case Kind::Amount:
        // The mol value becomes an amount code, rounded and clamped to AmountCode::Min ...
        // AmountCode::Max before it is pulsed into the model.
        m_model->pulseAmountCode(std::clamp(static_cast<int>(std::nearbyint(GasUnits::codeFromMol(v))),
                                            AmountCode::Min, AmountCode::Max));
        break;
    case Kind::AirValve:
    // Valves have no value to set: the call is ignored.
    case Kind::VacuumValve:
        break;
    }
}

QVariant FigureAccessible::maximumValue() const
{
    switch (m_kind) {
    case Kind::Volume:
        // The volume range is the enclosure width at the piston's limit positions, in millilitres.
        return GasUnits::millilitres(PistonLimits::enceinteWidth(PistonLimits::Max));
    case Kind::Temperature:
    case Kind::FineTemperature:
        return GasUnits::celsius(TemperatureCode::Min);
    case Kind::Amount:
        return GasUnits::mol(AmountCode::Max);
    default:
        return QVariant();
    }
}

QVariant FigureAccessible::minimumValue() const
{
    switch (m_kind) {
    case Kind::Volume:
        return GasUnits::millilitres(PistonLimits::enceinteWidth(PistonLimits::Min));
    case Kind::Temperature:
    case Kind::FineTemperature:
        return GasUnits::celsius(TemperatureCode::Max);
    case Kind::Amount:
        return GasUnits::mol(AmountCode::Min);
    default:
        return QVariant();
    }
}

QVariant FigureAccessible::minimumStepSize() const
{
    switch (m_kind) {
    case Kind::Volume:
        return 0.1;
    case Kind::Temperature:
    case Kind::FineTemperature:
        return 0.1;
    case Kind::Amount:
        // The amount's step is the model's SmallChange code expressed in mol.
        return GasUnits::mol(AmountCode::SmallChange);
    default:
        return QVariant();
    }
}
