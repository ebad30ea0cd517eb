#pragma once

#include "core/limits.h"

// Keeping the pressure of the gas at a chosen value while one quantity
// follows the others: the setting of the following control (the piston's
// place, the thermometer's code) whose computed pressure is nearest to the
// value held. Knows no widget and no model: tests call it directly.
namespace PressureHold {

enum class Mode {
    Off,                // the plain mode: nothing is held
    VolumeFollows,      // the piston moves when T or n changes
    TemperatureFollows, // the thermometer moves when V or n changes
};

// A setting of the following control, kept within the control's limits.
struct Setting
{
    int value = 0;          // piston's left edge (window pixels) or temperature code
    bool reachable = true;  // false: the nearest setting lies beyond a limit
};

// The piston's left edge, within pistonMin ... pistonMax, that keeps the
// pressure nearest to `bar` at the given temperature and amount codes.
Setting pistonFor(double bar, int temperatureCode, int amountCode,
                  int pistonMin = PistonLimits::Min, int pistonMax = PistonLimits::Max,
                  int enceinteLeft = PistonLimits::EnceinteLeft);

// The temperature code, within the thermometer's range, that keeps the
// pressure nearest to `bar` at the given amount code and enclosure width
// (pixels).
Setting temperatureCodeFor(double bar, int amountCode, int enceinteWidth);

} // namespace PressureHold
