/*
 * Turns the three control values into what the window shows. That covers the pressure by nRT/V and
 * the gauge needle's angle and tip, plus the temperature texts in °C and K and the thermometer
 * column. It also covers the amount split into mantissa and exponent, and the volume label.
 * computeReadouts computes the pressure once and passes it to needleAngle, so the needle and the
 * text agree.
 */
#include "simulation/readouts.h"

#include "core/gasunits.h"
#include "expression/numbertext.h"

#include <cmath>
#include <cstdlib>

double pressureBar(int sliderTValue, int slidernbValue, int enceinteWidth)
{
    return slidernbValue * 8.317 * GasUnits::tenthsOfKelvin(sliderTValue) * 0.1 /
           GasUnits::millilitres(enceinteWidth) / 100000.0;
}

double needleAngle(double pressureBar)
{
    if (pressureBar > 18.5)
        return 1.57;
    // Example: 1 bar gives 2 + 0.314 = 2.314 rad, and 18.5 bar gives 7.809 rad.
    return 2 + pressureBar * 6.28 / 20;
}

Readouts computeReadouts(const ReadoutInputs &in)
{
    Readouts r;
    const double p = pressureBar(in.sliderTValue, in.slidernbValue, in.enceinteWidth);
    r.pressureBar = p;
    r.pressureText = QString::fromStdString(formatPattern(p, "#0.0#"));

    r.needleAngle = needleAngle(p);
    const double cx = in.enceinteLeft + 60;
    // The dial's centre lies 60 px right of the enclosure's left edge and 100 px below its bottom;
    // the tip is 65 px from it.
    const double cy = in.enceinteTop + in.enceinteHeight + 100;
    r.needleTip = QPointF(cx + 65 * std::cos(r.needleAngle), cy + 65 * std::sin(r.needleAngle));

    const double kelvin = GasUnits::kelvin(in.sliderTValue);
    const double celsius = GasUnits::celsius(in.sliderTValue);
    r.temperatureText = QString::fromStdString(formatPattern(celsius, "##0.0")) +
                        QStringLiteral(" ° C");
    r.celsius = celsius;
    r.kelvinText = QString::fromStdString(formatPattern(kelvin, "##0.0")) +
                   QStringLiteral(" K");
    // 0 °C puts the column's top at 380; each degree raises it by half a pixel.
    r.columnTop = 380 - celsius * 0.5;
    r.columnHeight = in.thermoHeight - in.thermoWidth / 2.0 - 3 - r.columnTop;

    const double mol = GasUnits::mol(in.slidernbValue);
    const std::string s = formatPattern(mol, in.slidernbValue >= 1000 ? "0.00E-00" : "0.0E-00");
    // The exponent pattern ends in four characters, E, sign and two digits. For example,
    // "2.00E-03" gives mantissa "2.00" and exponent "-03", which strtol turns into "-3".
    if (s.size() >= 4) {
        const std::string mantissa = s.substr(0, s.size() - 4);
        const std::string exponent = s.substr(s.size() - 3);
        r.amountMantissa = QStringLiteral("= ") + QString::fromStdString(mantissa) +
                           QStringLiteral(".10");
        r.amountExponent = QString::number(std::strtol(exponent.c_str(), nullptr, 10));
    }
    return r;
}

QString volumeText(int enceinteWidth)
{
    return QString::fromStdString(
               nombretexteSimple(static_cast<float>(GasUnits::millilitres(enceinteWidth)))) +
           QStringLiteral(" mL");
}
