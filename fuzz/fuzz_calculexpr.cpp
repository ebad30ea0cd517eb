// Any bytes as an expression, in both angle units: the evaluator must end
// with a code, and a success must be one token the program can read back.

#include "expression/calculexpr.h"
#include "expression/numbertext.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view expression(reinterpret_cast<const char *>(data), size);
    for (AngleUnit unit : {AngleUnit::Degrees, AngleUnit::Radians}) {
        const ExprResult result = calculexpr(expression, unit);
        if (result.code < 0 || result.code > 3)
            std::abort();
        if (result.ok()) {
            if (result.text.find(' ') != std::string::npos)
                std::abort();
            // What the calculator does with a result.
            const double value = valeurtexte(result.text);
            (void)nombretexte(value);
            (void)formatPattern(value, "#.#######E+00", '.');
        }
    }
    return 0;
}
