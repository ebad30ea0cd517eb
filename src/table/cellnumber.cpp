#include "table/cellnumber.h"

#include "expression/numbertext.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == QChar(0x00A0);
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The largest single as the pattern "0.000E+00" writes it, rounded up past
// the single range: the table reads its own text back as that single.
constexpr double LargestWritten = 3.403e38;

} // namespace

std::optional<float> valeurcellule(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;

    // Checked by hand so that only the cell's own syntax is accepted:
    // [sign] digits [, digits] [E [sign] digits], at least one mantissa digit.
    std::string ascii;
    ascii.reserve(static_cast<size_t>(end - begin));
    qsizetype i = begin;
    if (i < end && (text.at(i) == u'-' || text.at(i) == u'+')) {
        if (text.at(i) == u'-')
            ascii += '-';
        ++i;
    }
    int mantissaDigits = 0;
    while (i < end && isDigit(text.at(i))) {
        ascii += static_cast<char>(text.at(i).unicode());
        ++i;
        ++mantissaDigits;
    }
    if (i < end && text.at(i) == u',') {
        ascii += '.';
        ++i;
        while (i < end && isDigit(text.at(i))) {
            ascii += static_cast<char>(text.at(i).unicode());
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < end && (text.at(i) == u'E' || text.at(i) == u'e')) {
        ascii += 'e';
        ++i;
        if (i < end && (text.at(i) == u'-' || text.at(i) == u'+')) {
            ascii += static_cast<char>(text.at(i).unicode());
            ++i;
        }
        int exponentDigits = 0;
        while (i < end && isDigit(text.at(i))) {
            ascii += static_cast<char>(text.at(i).unicode());
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != end)
        return std::nullopt;

    double value = 0.0;
    const char *first = ascii.data();
    const char *last = ascii.data() + ascii.size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ptr != last) // "" or a syntax from_chars does not take: not a number
        return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Too large for any precision, or so small that it reads as zero.
        const auto exponentAt = ascii.find('e');
        const bool tiny = exponentAt != std::string::npos && ascii[exponentAt + 1] == '-';
        if (!tiny)
            return std::nullopt;
        value = 0.0;
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    if (!std::isfinite(value) || std::fabs(value) > LargestWritten)
        return std::nullopt;
    if (std::fabs(value) > FLT_MAX)
        return std::copysign(FLT_MAX, static_cast<float>(value));
    return static_cast<float>(value);
}

QString textecellule(float x, const QString &pattern)
{
    return QString::fromStdString(formatPatternSimple(x, pattern.toStdString(), ','));
}

QString textecelluleDouble(double x, const QString &pattern)
{
    return QString::fromStdString(formatPattern(x, pattern.toStdString(), ','));
}

void reformatCell(QString &text, std::string_view pattern)
{
    if (text.isEmpty())
        return;
    const std::optional<float> value = valeurcellule(text);
    if (!value) {
        text.clear();
        return;
    }
    const std::string formatted = formatPatternSimple(*value, pattern, ',');
    // A table loaded from a file is mostly written in its format already.
    if (QLatin1StringView(formatted.data(), qsizetype(formatted.size())) == text)
        return;
    text = QString::fromStdString(formatted);
}
