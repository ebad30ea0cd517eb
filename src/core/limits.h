#pragma once

#include <QString>

// The program's limits and constants, written once: the controls of the gas,
// the piston's travel and the value table's shape. Configuration reading, the
// table, the simulation and the figure all take them from here.

// The temperature control (sliderT), its value the thermometer's code
// (core/gasunits.h): 0.1 K per step, the hot end at the top.
namespace TemperatureCode {
inline constexpr int Min = 69;   // 993.1 K
inline constexpr int Max = 8118; // 188.2 K
inline constexpr int SmallChange = 1;
inline constexpr int LargeChange = 100;
inline constexpr int Start = 7069; // 293.1 K
} // namespace TemperatureCode

// The amount control (Slidernb): n in mol = value * 1e-6; live particles =
// value / 10.
namespace AmountCode {
inline constexpr int Min = 500;
inline constexpr int Max = 3000;
inline constexpr int SmallChange = 10;
inline constexpr int LargeChange = 100;
inline constexpr int Start = 2000;
} // namespace AmountCode

// The enclosure and the piston, pixels of the main window. The enclosure's
// width is the piston's left edge - EnceinteLeft - Gap; V in mL = width / 10.
namespace PistonLimits {
inline constexpr int EnceinteLeft = 80;
inline constexpr int EnceinteTop = 80;
inline constexpr int EnceinteHeight = 161;
inline constexpr int Gap = 4;                       // between the enclosure and the piston
inline constexpr int Min = EnceinteLeft + 90;       // 170: width 86, 8.6 mL
inline constexpr int Max = 756;                     // width 672, 67.2 mL
inline constexpr int Start = 565;                   // width 481, 48.1 mL
constexpr int enceinteWidth(int pistonLeft)
{
    return pistonLeft - EnceinteLeft - Gap;
}
} // namespace PistonLimits

// The value table: always nine columns; row 0 holds the titles.
namespace TableLimits {
inline constexpr int Cols = 9;
inline constexpr int RowsAtStart = 11;       // title row and 10 data rows
inline constexpr int MaxRowsByCommand = 101; // the row commands stop at 100 data rows
inline constexpr int MaxRows = 32767;        // the file format's bound
// The default title of column c (0 ... 8): "C" followed by c + 1.
inline QString defaultTitle(int col)
{
    return QStringLiteral("C") + QString::number(col + 1);
}
} // namespace TableLimits
