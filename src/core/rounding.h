#pragma once

#include <cmath>

// The program's one rounding rule for turning a real value into an integer
// quantity: nearest integer, halves to even (nint). std::round rounds halves
// away from zero and must not be used for this.
inline double nint(double x)
{
    return std::nearbyint(x);
}

namespace RoundingDetail {
// nearbyint(x) without a library call, for the integer conversions of the
// animation step: adding and taking away 1.5 * 2^52 rounds x to an integer
// by the arithmetic's own rounding, nearest with halves to even; exact for
// |x| < 2^51 (any value an int can hold).
inline double nearestEven(double x)
{
    constexpr double shift = 0x1.8p52;
    if (!(std::fabs(x) < 0x1p51))
        return std::nearbyint(x);
    return (x + shift) - shift;
}
} // namespace RoundingDetail

inline int nintInt(double x)
{
    return static_cast<int>(RoundingDetail::nearestEven(x));
}

// The 16-bit integers of the particle arrays and form values.
inline short nint16(double x)
{
    return static_cast<short>(RoundingDetail::nearestEven(x));
}
