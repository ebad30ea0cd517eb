#pragma once

#include <cmath>

// The program's one rounding rule for turning a real value into an integer
// quantity: nearest integer, halves to even (nint). std::round rounds halves
// away from zero and must not be used for this.
inline double nint(double x)
{
    return std::nearbyint(x);
}

inline int nintInt(double x)
{
    return static_cast<int>(std::nearbyint(x));
}

// The 16-bit integers of the particle arrays and form values.
inline short nint16(double x)
{
    return static_cast<short>(std::nearbyint(x));
}
