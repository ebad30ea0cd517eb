#pragma once

#include <QString>

// "Régler une valeur…": a value typed for one quantity, turned into the
// nearest setting its control can reach, or refused with the range.
namespace TypedSetting {

enum class Quantity {
    Volume,  // V, mL: the piston
    Celsius, // θ, °C: the thermometer
    Kelvin,  // T, K: the thermometer
    Amount,  // n, mmol: the amount slider
};

// The quantities in the order the dialog offers them.
inline constexpr Quantity All[] = {Quantity::Volume, Quantity::Celsius, Quantity::Kelvin,
                                   Quantity::Amount};

// "Volume V (mL)", "Température θ (°C)"...
QString caption(Quantity q);
// The unit as written after a value: "mL", "°C", "K", "mmol".
QString unit(Quantity q);
// The range the controls reach, in the quantity's unit.
double minimum(Quantity q);
double maximum(Quantity q);
// "de 8,6 à 67,2 mL".
QString rangeText(Quantity q);

struct Result
{
    enum Outcome { Set, NotANumber, OutOfRange } outcome = Set;
    // The setting reached: the piston's left edge (window pixels), the
    // temperature code or the amount code.
    int setting = 0;
    // Why nothing was set, for the dialog (empty when Set).
    QString message;
};

// Reads `text` (decimal comma or point, blanks around) for quantity `q`.
Result read(Quantity q, const QString &text);
// The nearest setting for a value in the quantity's unit.
Result settingFor(Quantity q, double value);

// The current value of a quantity, written as a learner types it, for a
// state given by its codes and the enclosure's width (pixels).
QString currentText(Quantity q, int temperatureCode, int amountCode, int enceinteWidth);

} // namespace TypedSetting
