#pragma once

// The units of the gas, written once: the thermometer's code and the
// temperature, the amount's code and the amount, the enclosure's width and
// the volume. Every reading, setting and record of the gas converts here.
namespace GasUnits {

// Temperature. The thermometer's code (the value of sliderT) counts down
// in tenths of a kelvin: T in kelvin = (10000 - code) / 10.
inline constexpr int CodeAtZeroKelvin = 10000;
inline constexpr double ZeroCelsius = 273.15; // kelvin

// T in tenths of a kelvin for a code (an integer).
constexpr int tenthsOfKelvin(int code)
{
    return CodeAtZeroKelvin - code;
}
// T in kelvin for a code.
constexpr double kelvin(int code)
{
    return tenthsOfKelvin(code) / 10.0;
}
// Temperature in degrees Celsius for a code.
constexpr double celsius(int code)
{
    return kelvin(code) - ZeroCelsius;
}
constexpr double kelvinFromCelsius(double celsius)
{
    return celsius + ZeroCelsius;
}
constexpr double celsiusFromKelvin(double kelvin)
{
    return kelvin - ZeroCelsius;
}
// The code for a temperature in kelvin, before any rounding.
constexpr double codeFromKelvin(double kelvin)
{
    return CodeAtZeroKelvin - kelvin * 10;
}

// Amount. The amount's code (the value of Slidernb) is n in micromole.
constexpr double mol(int code)
{
    return code / 1000000.0;
}
// The code for an amount in mol, before any rounding.
constexpr double codeFromMol(double mol)
{
    return mol * 1000000;
}
constexpr double millimol(int code)
{
    return code / 1000.0;
}
// The code for an amount in millimole, before any rounding.
constexpr double codeFromMillimol(double millimol)
{
    return millimol * 1000;
}

// Volume. The enclosure's width in pixels is V in tenths of a millilitre.
constexpr double millilitres(int widthPx)
{
    return widthPx / 10.0;
}
// The width for a volume in mL, before any rounding.
constexpr double widthFromMillilitres(double millilitres)
{
    return millilitres * 10;
}

} // namespace GasUnits
