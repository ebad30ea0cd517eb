/*
 * Turns a value typed for one of the four quantities into the integer setting of the control that
 * moves it, and writes ranges and current values with a fixed number of decimals per quantity.
 * read cleans the text and hands a number to settingFor. settingFor checks the number against
 * minimum and maximum, both derived from the control limits through GasUnits, and rounds it to the
 * control's code. caption, unit, rangeText and currentText supply the dialog's words, and all of
 * them share decimals, so a bound and a current value are written alike.
 */
#include "simulation/typedsetting.h"

#include "core/gasmeasurement.h"
#include "core/gasunits.h"
#include "core/limits.h"
#include "core/rounding.h"

#include <algorithm>
#include <cmath>

namespace TypedSetting {

namespace {

// A value typed at a limit as the limit is written must be taken, whatever
// the last bit of the computed limit.
constexpr double Tolerance = 1e-9;

// The shown limits: V and T to the tenth, θ to the hundredth, n to the
// thousandth of a millimole.
int decimals(Quantity q)
{
    switch (q) {
    case Quantity::Volume:
    case Quantity::Kelvin:
        return 1;
    case Quantity::Celsius:
        return 2;
    case Quantity::Amount:
        return 3;
    }
    // A Quantity value outside the four enumerators leaves the switch and is written with one
    // decimal.
    return 1;
}

QString written(double x, Quantity q)
{
    return GasMeasurement::typedNumber(x, decimals(q));
}

} // namespace

QString caption(Quantity q)
{
    switch (q) {
    case Quantity::Volume:
        return QStringLiteral("Volume V (mL)");
    case Quantity::Celsius:
        return QStringLiteral("Température θ (°C)");
    case Quantity::Kelvin:
        return QStringLiteral("Température T (K)");
    case Quantity::Amount:
        return QStringLiteral("Quantité de matière n (mmol)");
    }
    return QString();
}

QString unit(Quantity q)
{
    switch (q) {
    case Quantity::Volume:
        return QStringLiteral("mL");
    case Quantity::Celsius:
        return QStringLiteral("°C");
    case Quantity::Kelvin:
        return QStringLiteral("K");
    case Quantity::Amount:
        return QStringLiteral("mmol");
    }
    return QString();
}

// The temperature bounds come from opposite ends of the code range: the lowest temperature from
// TemperatureCode::Max and the highest from TemperatureCode::Min, and maximum mirrors this.
double minimum(Quantity q)
{
    switch (q) {
    case Quantity::Volume:
        // The volume bounds are the enclosure widths at the piston's two extreme positions,
        // converted to millilitres.
        return GasUnits::millilitres(PistonLimits::enceinteWidth(PistonLimits::Min));
    case Quantity::Celsius:
        return GasUnits::celsius(TemperatureCode::Max);
    case Quantity::Kelvin:
        return GasUnits::kelvin(TemperatureCode::Max);
    case Quantity::Amount:
        return GasUnits::millimol(AmountCode::Min);
    }
    return 0;
}

double maximum(Quantity q)
{
    switch (q) {
    case Quantity::Volume:
        return GasUnits::millilitres(PistonLimits::enceinteWidth(PistonLimits::Max));
    case Quantity::Celsius:
        return GasUnits::celsius(TemperatureCode::Min);
    case Quantity::Kelvin:
        return GasUnits::kelvin(TemperatureCode::Min);
    case Quantity::Amount:
        return GasUnits::millimol(AmountCode::Max);
    }
    return 0;
}

QString rangeText(Quantity q)
{
    return QStringLiteral("de %1 à %2 %3")
        .arg(written(minimum(q), q), written(maximum(q), q), unit(q));
}

Result read(Quantity q, const QString &text)
{
    QString s = text.trimmed();
    s.replace(u',', u'.');
    bool ok = false;
    const double value = s.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        Result r;
        r.outcome = Result::NotANumber;
        r.message = QStringLiteral("Taper un nombre %1 (par exemple %2).")
                        .arg(rangeText(q), written((minimum(q) + maximum(q)) / 2, q));
        return r;
    }
    return settingFor(q, value);
}

Result settingFor(Quantity q, double value)
{
    Result r;
    const double low = minimum(q);
    const double high = maximum(q);
    // The slack scales with the upper bound and never drops below 1e-9. With high = 67.2 it is
    // about 6.7e-8, so 67.2000001 is refused while 67.20000001 is accepted.
    const double slack = Tolerance * std::max(1.0, std::abs(high));
    // Written as a negated conjunction so that NaN, for which both comparisons are false, is also
    // reported out of range.
    if (!(value >= low - slack && value <= high + slack)) {
        r.outcome = Result::OutOfRange;
        r.message = QStringLiteral("La valeur doit être comprise entre %1 et %2 %3.")
                        .arg(written(low, q), written(high, q), unit(q));
        return r;
    }
    // A value accepted within the slack is pulled back onto its bound before conversion.
    value = std::clamp(value, low, high);
    switch (q) {
    case Quantity::Volume:
        // The piston's setting is its left edge: the enclosure's left side, plus the gap, plus the
        // rounded width for that volume. The clamp keeps rounding at either end inside the
        // piston's travel.
        r.setting = PistonLimits::EnceinteLeft + PistonLimits::Gap +
                    nintInt(GasUnits::widthFromMillilitres(value));
        r.setting = std::clamp(r.setting, PistonLimits::Min, PistonLimits::Max);
        break;
    case Quantity::Celsius:
        // θ is converted to kelvin and then shares the kelvin path, so both scales give the same
        // code for the same temperature.
        value = GasUnits::kelvinFromCelsius(value);
        [[fallthrough]];
    case Quantity::Kelvin:
        // Each code is the nearest integer to the converted value, clamped so that rounding at a
        // bound cannot leave the code range.
        r.setting = std::clamp(nintInt(GasUnits::codeFromKelvin(value)), TemperatureCode::Min,
                               TemperatureCode::Max);
        break;
    case Quantity::Amount:
        r.setting = std::clamp(nintInt(GasUnits::codeFromMillimol(value)), AmountCode::Min,
                               AmountCode::Max);
        break;
    }
    return r;
}

QString currentText(Quantity q, int temperatureCode, int amountCode, int enceinteWidth)
{
    switch (q) {
    case Quantity::Volume:
        return written(GasUnits::millilitres(enceinteWidth), q);
    case Quantity::Celsius:
        return written(GasUnits::celsius(temperatureCode), q);
    case Quantity::Kelvin:
        return written(GasUnits::kelvin(temperatureCode), q);
    case Quantity::Amount:
        return written(GasUnits::millimol(amountCode), q);
    }
    return QString();
}

} // namespace TypedSetting
