#include "simulation/pressurehold.h"

#include "core/gasunits.h"
#include "simulation/readouts.h"

#include <algorithm>
#include <cmath>

namespace PressureHold {

namespace {

// Of the integer settings around `ideal`, the one whose pressure is nearest
// to `bar`; then kept within [lowest, highest].
template <typename PressureOf>
Setting nearest(double ideal, double bar, int lowest, int highest, PressureOf pressureOf)
{
    Setting s;
    if (!std::isfinite(ideal)) {
        s.value = highest;
        s.reachable = false;
        return s;
    }
    const double clampedIdeal = std::clamp(ideal, lowest - 2.0, highest + 2.0);
    const int below = static_cast<int>(std::floor(clampedIdeal));
    int best = below;
    double bestGap = std::abs(pressureOf(below) - bar);
    for (int candidate : {below - 1, below + 1, below + 2}) {
        const double gap = std::abs(pressureOf(candidate) - bar);
        if (gap < bestGap) {
            best = candidate;
            bestGap = gap;
        }
    }
    s.reachable = best >= lowest && best <= highest;
    s.value = std::clamp(best, lowest, highest);
    return s;
}

} // namespace

Setting pistonFor(double bar, int temperatureCode, int amountCode, int pistonMin, int pistonMax,
                  int enceinteLeft)
{
    const int offset = enceinteLeft + PistonLimits::Gap; // piston left - width
    // P = n * R * T / V: the width is inversely proportional to P.
    const double atOnePixel = pressureBar(temperatureCode, amountCode, 1);
    const double idealWidth = atOnePixel / bar;
    return nearest(idealWidth + offset, bar, pistonMin, pistonMax, [&](int left) {
        const int width = left - offset;
        return width > 0 ? pressureBar(temperatureCode, amountCode, width) : 1e300;
    });
}

Setting temperatureCodeFor(double bar, int amountCode, int enceinteWidth)
{
    // P is proportional to T, in tenths of a kelvin CodeAtZeroKelvin - code.
    const double atOneTenth =
        pressureBar(GasUnits::CodeAtZeroKelvin - 1, amountCode, enceinteWidth);
    const double idealTenths = bar / atOneTenth;
    const double idealCode = GasUnits::CodeAtZeroKelvin - idealTenths;
    return nearest(idealCode, bar, TemperatureCode::Min, TemperatureCode::Max,
                   [&](int code) { return pressureBar(code, amountCode, enceinteWidth); });
}

} // namespace PressureHold
