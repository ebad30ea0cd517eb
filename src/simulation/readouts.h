#pragma once

#include "core/limits.h"

#include <QPointF>
#include <QString>

// What majmano shows for a state of the three controlled quantities.
struct Readouts
{
    double pressureBar = 0;  // P, in bar
    QString pressureText;    // Label2
    double needleAngle = 0;  // radians, growing clockwise on screen
    QPointF needleTip;       // second end of aiguille, window pixels
    QString temperatureText; // LabelT
    double celsius = 0;      // the temperature LabelT rounds
    QString kelvinText;      // the same temperature in kelvin: "293,1 K"
    double columnTop = 0;    // Shape3 top, thermo pixels
    double columnHeight = 0; // Shape3 height, thermo pixels
    QString amountMantissa;  // labeln, "= 2,00.10"
    QString amountExponent;  // Label7, "-3"
};

struct ReadoutInputs
{
    int sliderTValue = TemperatureCode::Start; // the thermometer's code (core/gasunits.h)
    int slidernbValue = AmountCode::Start;     // n in micromole
    int enceinteWidth = PistonLimits::enceinteWidth(PistonLimits::Start); // V in tenths of mL
    int enceinteLeft = PistonLimits::EnceinteLeft;                        // window pixels
    int enceinteTop = PistonLimits::EnceinteTop;                          // window pixels
    int enceinteHeight = PistonLimits::EnceinteHeight;                    // pixels
    int thermoWidth = 24;     // pixels
    int thermoHeight = 457;   // pixels
};

// P = nRT/V with R = 8.317, evaluated left to right as the readouts need it.
double pressureBar(int sliderTValue, int slidernbValue, int enceinteWidth);

// Needle angle in radians for a pressure in bar: 0.314 rad per bar from
// 2 rad; above 18.5 bar the needle rests at 1.57 rad.
double needleAngle(double pressureBar);

Readouts computeReadouts(const ReadoutInputs &in);

// The volume label: " 48.1 mL" for a width of 481 pixels.
QString volumeText(int enceinteWidth);
