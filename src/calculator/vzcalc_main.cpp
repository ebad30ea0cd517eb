// vzcalc: the program's expression evaluator, number patterns and
// calculator on the command line, for checking results by hand or from
// scripts.
//
//   vzcalc [--rad]                      one expression a line on standard input;
//                                       prints "code<TAB>result" for each
//   vzcalc --format PATTERN [--single]  one number a line (decimal conversion);
//                                       prints it in PATTERN ("," separator);
//                                       also --format=PATTERN
//   vzcalc --exe [--rad] [--sci]        one calculator input a line; prints what
//                                       the calculator's display shows after EXE
//                                       (UTF-8), in its "Scientifique" display
//                                       with --sci
//
// A line longer than the evaluator accepts is read whole but kept only up
// to that length, so any input ends each line with a code.

#include "calculator/calculatorcore.h"
#include "expression/calculexpr.h"
#include "expression/numbertext.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

enum class Mode
{
    Evaluate,
    Format,
    // What the calculator's display shows after EXE: its result text, its
    // "Scientifique" form or its message.
    Exe,
};

struct Options
{
    Mode mode = Mode::Evaluate;
    AngleUnit unit = AngleUnit::Degrees;
    std::string pattern;
    bool single = false;
    bool scientific = false;
};

void printUsage(std::FILE *to)
{
    std::fputs("Usage: vzcalc [--rad]\n"
               "       vzcalc --format PATTERN [--single]   (or --format=PATTERN)\n"
               "       vzcalc --exe [--rad] [--sci]\n"
               "Evaluates one expression per line of standard input and prints the\n"
               "result code, a tab and the result text; with --format, reads one number\n"
               "per line and prints it in PATTERN (\"\" for the free form), in single\n"
               "precision with --single; with --exe, takes each line as the calculator's\n"
               "input and prints what its display shows after EXE, in its \"Scientifique\"\n"
               "display with --sci.\n",
               to);
}

// Reads one line without its end ("\n" or "\r\n"), keeping at most `limit`
// bytes of it. Returns false at the end of the input.
bool readLine(std::string &line, std::size_t limit)
{
    line.clear();
    int c = 0;
    bool any = false;
    while ((c = std::getchar()) != EOF) {
        any = true;
        if (c == '\n')
            break;
        if (line.size() <= limit)
            line += static_cast<char>(c);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return any;
}

int evaluate(const Options &options)
{
    std::string line;
    while (readLine(line, kMaxExpressionLength)) {
        const ExprResult result = calculexpr(line, options.unit);
        std::printf("%d\t%s\n", result.code, result.ok() ? result.text.c_str() : "");
    }
    return 0;
}

int format(const Options &options)
{
    std::string line;
    while (readLine(line, 4096)) {
        const double value = valeurtexte(line);
        const std::string text =
            options.single ? formatPatternSimple(static_cast<float>(value), options.pattern)
                           : formatPattern(value, options.pattern);
        std::printf("%s\n", text.c_str());
    }
    return 0;
}

// Each line is the calculator's input, as its keys write it ("2 * sin 30");
// EXE runs on it in a calculator just opened, with the options given.
int exe(const Options &options)
{
    std::string line;
    while (readLine(line, kMaxExpressionLength)) {
        CalculatorCore core;
        core.setRadians(options.unit == AngleUnit::Radians);
        core.setScientific(options.scientific);
        core.recalcule(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
        core.EXE();
        std::printf("%s\n", core.display().toUtf8().constData());
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--rad") {
            options.unit = AngleUnit::Radians;
        } else if (arg == "--format" && i + 1 < argc) {
            options.mode = Mode::Format;
            options.pattern = argv[++i];
        } else if (arg.starts_with("--format=")) {
            options.mode = Mode::Format;
            options.pattern = arg.substr(9);
        } else if (arg == "--single") {
            options.single = true;
        } else if (arg == "--exe") {
            options.mode = Mode::Exe;
        } else if (arg == "--sci") {
            options.scientific = true;
        } else if (arg == "--help" || arg == "-h") {
            printUsage(stdout);
            return 0;
        } else {
            std::fprintf(stderr, "vzcalc: unknown argument '%s'\n", argv[i]);
            printUsage(stderr);
            return 2;
        }
    }

    switch (options.mode) {
    case Mode::Evaluate:
        return evaluate(options);
    case Mode::Format:
        return format(options);
    case Mode::Exe:
        return exe(options);
    }
    return 2;
}
