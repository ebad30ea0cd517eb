// The evaluator on a typical calculator expression, and the number texts it
// and the table use for every value.
#include "expression/calculexpr.h"
#include "expression/numbertext.h"

#include <benchmark/benchmark.h>

// Times one call of calculexpr on an expression that mixes a trigonometric function, a logarithm,
// a power and a division, with AngleUnit::Degrees passed as the unit for sin.
static void BM_CalculexprTypical(benchmark::State &state)
{
    for (auto _ : state) {
        ExprResult result = calculexpr("2*sin(30)+ln(2+3)^2/7", AngleUnit::Degrees);
        // Keeps the result observable so the call cannot be dropped as unused.
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_CalculexprTypical)->Unit(benchmark::kMicrosecond);

// A column expression after its references were replaced by cell values.
static void BM_CalculexprColumnRow(benchmark::State &state)
{
    for (auto _ : state) {
        ExprResult result =
            calculexpr("1.5 * 8.314 * (293.15 + 12.5) / 2.4E-3", AngleUnit::Degrees);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_CalculexprColumnRow)->Unit(benchmark::kMicrosecond);

// One third has no finite decimal expansion, unlike the 0.5 of BM_NombretexteShort, which is exact
// in binary, so the two benchmarks set a long digit string beside a short one.
static void BM_Nombretexte(benchmark::State &state)
{
    double value = 1.0 / 3;
    for (auto _ : state) {
        std::string text = nombretexte(value);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_Nombretexte);

static void BM_NombretexteShort(benchmark::State &state)
{
    double value = 0.5;
    for (auto _ : state) {
        std::string text = nombretexte(value);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_NombretexteShort);

static void BM_Valeurtexte(benchmark::State &state)
{
    for (auto _ : state) {
        // The input has a leading space and a sixteen-digit mantissa with an exponent, the shape
        // of a number text read back from a table.
        double value = valeurtexte(" 1.63312393531954E+16");
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_Valeurtexte);

static void BM_FormatPatternTable(benchmark::State &state)
{
    // A negative float put through the scientific pattern "0.00E+00", the kind of pattern a
    // table's number format holds.
    float value = -32135.35f;
    for (auto _ : state) {
        std::string text = formatPatternSimple(value, "0.00E+00");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FormatPatternTable);

BENCHMARK_MAIN();
