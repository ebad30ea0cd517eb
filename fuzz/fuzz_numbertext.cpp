// Any bytes as a number text, then written in every pattern the program
// uses: reading never fails badly, and the decimal conversion reads back to
// itself.

#include "expression/numbertext.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const double value = valeurtexte(text);

    // Also any bit pattern of a double, when there are eight bytes.
    double raw = 0;
    if (size >= sizeof raw)
        std::memcpy(&raw, data, sizeof raw);

    static const char *const patterns[] = {
        "#0.0#",
        "##0.0",
        "0.00E-00",
        "0.0E-00",
        "########0.00",
        "########0.000",
        "",
        "0.00E+00",
        "0.000E+00",
        "#.#######E+00",
        "#############################0.##############################"};
    for (double x : {value, raw}) {
        const std::string decimal = nombretexte(x);
        if (std::isfinite(x)) {
            const std::optional<double> back = valeurtexteChecked(decimal);
            // Only a value within rounding of the largest double may not read back.
            if (back ? nombretexte(*back) != decimal : std::fabs(x) < 1e308)
                std::abort();
        }
        const float single =
            std::fabs(x) <= 3.4e38 || !std::isfinite(x) ? static_cast<float>(x) : 0.0f;
        (void)nombretexteSimple(single);
        for (const char *pattern : patterns) {
            (void)formatPattern(x, pattern);
            (void)formatPatternSimple(single, pattern);
        }
    }
    // The text itself as a pattern.
    (void)formatPattern(value, text);
    return 0;
}
