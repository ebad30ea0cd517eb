#include "expression/numbertext.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

namespace {

constexpr int kDoubleDigits = 15;
constexpr int kSingleDigits = 7;

// A finite value rounded to a number of significant digits:
// value = (negative ? -1 : 1) * 0.d1d2...dcount * 10^pointPos, d1 != '0',
// no trailing zero in the digits. `count` is 0 for zero.
struct DecimalForm
{
    bool negative = false;
    int count = 0;
    int pointPos = 0;
    char digits[24] = {};

    bool isZero() const { return count == 0; }
};

void stripTrailingZeros(DecimalForm &f)
{
    while (f.count > 0 && f.digits[f.count - 1] == '0')
        --f.count;
    if (f.count == 0)
        f.pointPos = 0;
}

// Keeps the first `keep` digits, rounding half away from zero on the digit
// that follows (the digits are already a decimal form, so a following "5"
// means at least a tie). `keep` may be zero or negative.
void roundToDigits(DecimalForm &f, int keep)
{
    if (f.count == 0 || keep >= f.count)
        return;
    if (keep < 0) {
        f.count = 0;
        f.pointPos = 0;
        return;
    }
    const bool up = f.digits[keep] >= '5';
    f.count = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && f.digits[i] == '9') {
            f.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++f.digits[i];
        } else {
            // 99.9 -> 100: one more digit before the point.
            f.digits[0] = '1';
            f.count = 1;
            ++f.pointPos;
            return;
        }
    }
    stripTrailingZeros(f);
}

// Reads "d.ddddde[+-]x" (any one character as the point) into digits and a
// decimal exponent of the first digit.
void parseScientific(const char *begin, const char *end, std::vector<char> &digits, int &exponent)
{
    digits.clear();
    const char *p = begin;
    while (p < end && *p != 'e' && *p != 'E') {
        if (*p >= '0' && *p <= '9')
            digits.push_back(*p);
        ++p;
    }
    exponent = 0;
    if (p < end)
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
}

// A whole number below 10^45 in base 10^9, least significant limb first: room
// for the exact expansions below (at most 39 digits) in plain 64-bit
// arithmetic.
struct WideWhole
{
    static constexpr std::uint64_t kBase = 1000000000u;
    std::uint32_t limbs[5] = {};
    int count = 0;

    explicit WideWhole(std::uint64_t value)
    {
        for (; value != 0; value /= kBase)
            limbs[count++] = static_cast<std::uint32_t>(value % kBase);
    }

    // factor * kBase must stay below 2^64.
    void multiply(std::uint64_t factor)
    {
        std::uint64_t carry = 0;
        for (int i = 0; i < count; ++i) {
            const std::uint64_t product = limbs[i] * factor + carry;
            limbs[i] = static_cast<std::uint32_t>(product % kBase);
            carry = product / kBase;
        }
        for (; carry != 0; carry /= kBase)
            limbs[count++] = static_cast<std::uint32_t>(carry % kBase);
    }

    // The decimal digits, most significant first, with no leading zero.
    void write(std::vector<char> &digits) const
    {
        digits.clear();
        for (int i = count - 1; i >= 0; --i) {
            char limb[9];
            std::uint32_t rest = limbs[i];
            for (char &c : limb) {
                c = static_cast<char>('0' + rest % 10u);
                rest /= 10u;
            }
            int width = 9;
            if (i == count - 1)
                while (width > 1 && limb[width - 1] == '0')
                    --width;
            for (int k = width - 1; k >= 0; --k)
                digits.push_back(limb[k]);
        }
    }
};

// The exact decimal expansion of a positive finite value when it is short
// enough (whole values below 2^127, or values with at most 32 binary places),
// which covers every value written with few digits.
bool exactDigits(double magnitude, std::vector<char> &digits, int &exponent)
{
    int binaryExponent = 0;
    const double fraction = std::frexp(magnitude, &binaryExponent);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int shift = binaryExponent - 53;
    if (mantissa == 0)
        return false;
    while ((mantissa & 1u) == 0) {
        mantissa >>= 1;
        ++shift;
    }
    WideWhole whole(mantissa);
    int decimalPlaces = 0;
    if (shift >= 0) {
        if (shift > 74)
            return false;
        // 2^shift, 29 binary places at a time.
        for (int left = shift; left > 0; left -= 29)
            whole.multiply(std::uint64_t(1) << (left < 29 ? left : 29));
    } else {
        // m * 2^-k = m * 5^k / 10^k: the digits of m * 5^k, k of them after
        // the point. 5^13 at a time.
        decimalPlaces = -shift;
        if (decimalPlaces > 32)
            return false;
        for (int left = decimalPlaces; left > 0; left -= 13) {
            std::uint64_t power = 1;
            for (int i = 0; i < (left < 13 ? left : 13); ++i)
                power *= 5u;
            whole.multiply(power);
        }
    }
    whole.write(digits);
    exponent = static_cast<int>(digits.size()) - 1 - decimalPlaces;
    return true;
}

// The decimal form of a finite value with `significant` digits, rounded half
// away from zero on the exact decimal expansion of the value.
DecimalForm decimalForm(double value, int significant)
{
    DecimalForm f;
    if (value == 0.0 || !std::isfinite(value))
        return f;
    f.negative = std::signbit(value);
    const double magnitude = std::fabs(value);

    // Ten digits more than needed, correctly rounded. Truncating them gives
    // the exact leading digits unless the rounding carried into them, which
    // shows as a run of zeros after the digit that decides; then the exact
    // expansion (at most 767 significant digits) is written out.
    constexpr int kExtra = 10;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                             significant + kExtra - 1);
    thread_local std::vector<char> digits;
    int exponent = 0;
    parseScientific(buf, res.ptr, digits, exponent);
    bool carried = true;
    for (int i = significant + 1; i < static_cast<int>(digits.size()); ++i) {
        if (digits[i] != '0') {
            carried = false;
            break;
        }
    }
    if (carried && !exactDigits(magnitude, digits, exponent)) {
        std::vector<char> exact(1100);
        const int n = std::snprintf(exact.data(), exact.size(), "%.800e", magnitude);
        if (n > 0 && n < static_cast<int>(exact.size()))
            parseScientific(exact.data(), exact.data() + n, digits, exponent);
    }
    digits.resize(significant + 1, '0');

    f.count = significant + 1;
    for (int i = 0; i <= significant; ++i)
        f.digits[i] = digits[i];
    f.pointPos = exponent + 1;
    roundToDigits(f, significant);
    return f;
}

// The decimal form of a single-precision value with 7 significant digits.
// Where singles lie further apart than 7-digit decimals (the top of a
// decade: 1E+28 is held as 9.99999944E+27), rounding the exact value would
// write a text that reads back as the same single but differs from the one
// typed ("9,999999E+27" for "1E+28"). So the shortest decimal that reads
// back as the value is taken when it has at most 7 digits; it is then the
// only 7-digit decimal the value can stand for, and everywhere else it is
// what rounding the exact value gives anyway.
DecimalForm decimalFormSingle(float value)
{
    DecimalForm f;
    if (value == 0.0f || !std::isfinite(value))
        return f;
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                   std::chars_format::scientific);
    thread_local std::vector<char> digits;
    int exponent = 0;
    parseScientific(buf, res.ptr, digits, exponent);
    if (res.ec != std::errc() || digits.empty() || digits.size() > std::size_t(kSingleDigits))
        return decimalForm(static_cast<double>(value), kSingleDigits);
    f.negative = std::signbit(value);
    f.count = static_cast<int>(digits.size());
    for (int i = 0; i < f.count; ++i)
        f.digits[i] = digits[std::size_t(i)];
    f.pointPos = exponent + 1;
    stripTrailingZeros(f);
    return f;
}

void appendExponent(std::string &out, int exponent, bool alwaysSign, int minDigits)
{
    if (exponent < 0)
        out += '-';
    else if (alwaysSign)
        out += '+';
    char buf[16];
    auto res = std::to_chars(buf, buf + sizeof buf, exponent < 0 ? -exponent : exponent);
    const int n = static_cast<int>(res.ptr - buf);
    for (int i = n; i < minDigits; ++i)
        out += '0';
    out.append(buf, n);
}

// The decimal conversion and the free form share this writer: the digits
// of a decimal form in fixed or exponent notation.
void appendDecimal(std::string &out, const DecimalForm &f, int significant, char separator,
                   bool zeroBeforePoint)
{
    const int exponent = f.pointPos - 1;
    if (exponent < -4 || exponent >= significant) {
        out += f.digits[0];
        if (f.count > 1) {
            out += separator;
            out.append(f.digits + 1, f.count - 1);
        }
        out += 'E';
        appendExponent(out, exponent, true, 2);
    } else if (f.pointPos <= 0) {
        if (zeroBeforePoint)
            out += '0';
        out += separator;
        out.append(-f.pointPos, '0');
        out.append(f.digits, f.count);
    } else if (f.pointPos >= f.count) {
        out.append(f.digits, f.count);
        out.append(f.pointPos - f.count, '0');
    } else {
        out.append(f.digits, f.pointPos);
        out += separator;
        out.append(f.digits + f.pointPos, f.count - f.pointPos);
    }
}

std::string nonFinite(double value, bool leadingSpace)
{
    std::string out;
    if (std::isnan(value))
        out = "NaN";
    else
        out = value < 0 ? "-Inf" : "Inf";
    if (leadingSpace && out[0] != '-')
        out.insert(out.begin(), ' ');
    return out;
}

// The decimal form of a value: a single's own (above) when `significant` is
// that of a single, the double's otherwise.
DecimalForm decimalFormOf(double value, int significant)
{
    return significant == kSingleDigits ? decimalFormSingle(static_cast<float>(value))
                                        : decimalForm(value, significant);
}

std::string decimalText(double value, int significant)
{
    if (!std::isfinite(value))
        return nonFinite(value, true);
    const DecimalForm f = decimalFormOf(value, significant);
    if (f.isZero())
        return " 0";
    std::string out;
    out.reserve(24);
    out += f.negative ? '-' : ' ';
    appendDecimal(out, f, significant, '.', false);
    return out;
}

// ----- patterns -----

struct PatternSpec
{
    std::string prefix;
    std::string suffix;
    int intPlaceholders = 0;
    int intZeros = 0;
    bool hasPoint = false;
    int decMax = 0;
    int decMin = 0;
    bool scientific = false;
    bool exponentAlwaysSigned = false;
    int exponentDigits = 0;
};

PatternSpec parsePattern(std::string_view pattern)
{
    PatternSpec shape;
    enum State
    {
        Before,
        Integer,
        Decimals,
        Exponent,
        After
    } state = Before;
    const size_t n = pattern.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = pattern[i];
        std::string_view literal;
        if (c == '\\' && i + 1 < n) {
            literal = pattern.substr(++i, 1);
        } else if (c == '"') {
            const size_t close = pattern.find('"', i + 1);
            const size_t end = close == std::string_view::npos ? n : close;
            literal = pattern.substr(i + 1, end - i - 1);
            i = end;
        } else if ((c == '0' || c == '#') && state <= Integer) {
            state = Integer;
            ++shape.intPlaceholders;
            if (c == '0')
                ++shape.intZeros;
            continue;
        } else if (c == '.' && state <= Integer) {
            state = Decimals;
            shape.hasPoint = true;
            continue;
        } else if ((c == '0' || c == '#') && state == Decimals) {
            ++shape.decMax;
            if (c == '0')
                shape.decMin = shape.decMax;
            continue;
        } else if ((c == 'E' || c == 'e') && i + 1 < n &&
                   (pattern[i + 1] == '+' || pattern[i + 1] == '-') &&
                   (state == Integer || state == Decimals)) {
            state = Exponent;
            shape.scientific = true;
            shape.exponentAlwaysSigned = pattern[i + 1] == '+';
            ++i;
            continue;
        } else if ((c == '0' || c == '#') && state == Exponent) {
            if (c == '0')
                ++shape.exponentDigits;
            continue;
        } else {
            literal = pattern.substr(i, 1);
        }
        if (state == Before)
            shape.prefix += literal;
        else {
            state = After;
            shape.suffix += literal;
        }
    }
    return shape;
}

std::string formatFree(double value, int significant, char separator)
{
    if (!std::isfinite(value))
        return nonFinite(value, false);
    const DecimalForm f = decimalFormOf(value, significant);
    if (f.isZero())
        return "0";
    std::string out;
    out.reserve(24);
    if (f.negative)
        out += '-';
    appendDecimal(out, f, significant, separator, true);
    return out;
}

std::string formatWith(double value, int significant, std::string_view pattern, char separator)
{
    if (pattern.empty())
        return formatFree(value, significant, separator);
    if (!std::isfinite(value))
        return nonFinite(value, false);

    const PatternSpec shape = parsePattern(pattern);
    DecimalForm f = decimalFormOf(value, significant);
    std::string number;
    int exponent = 0;

    if (shape.scientific) {
        const int intDigits = shape.intPlaceholders > 0 ? shape.intPlaceholders : 1;
        if (!f.isZero()) {
            roundToDigits(f, intDigits + shape.decMax);
            exponent = f.pointPos - intDigits;
        }
        if (f.isZero()) {
            number.assign(shape.intZeros > 1 ? shape.intZeros : 1, '0');
        } else {
            for (int i = 0; i < intDigits; ++i)
                number += i < f.count ? f.digits[i] : '0';
        }
        if (shape.hasPoint)
            number += separator;
        std::string decimals;
        for (int i = 0; i < shape.decMax; ++i) {
            const int index = intDigits + i;
            decimals += index < f.count ? f.digits[index] : '0';
        }
        while (static_cast<int>(decimals.size()) > shape.decMin && decimals.back() == '0')
            decimals.pop_back();
        number += decimals;
        number += 'E';
        appendExponent(number, exponent, shape.exponentAlwaysSigned, shape.exponentDigits);
    } else {
        roundToDigits(f, f.pointPos + shape.decMax);
        std::string integer;
        for (int i = 0; i < f.pointPos; ++i)
            integer += i < f.count ? f.digits[i] : '0';
        if (static_cast<int>(integer.size()) < shape.intZeros)
            integer.insert(0, shape.intZeros - integer.size(), '0');
        number += integer;
        if (shape.hasPoint)
            number += separator;
        std::string decimals;
        for (int i = 0; i < shape.decMax; ++i) {
            const int index = f.pointPos + i;
            decimals += index >= 0 && index < f.count ? f.digits[index] : '0';
        }
        while (static_cast<int>(decimals.size()) > shape.decMin && decimals.back() == '0')
            decimals.pop_back();
        number += decimals;
    }

    std::string out;
    if (f.negative && !f.isZero())
        out += '-';
    out += shape.prefix;
    out += number;
    out += shape.suffix;
    return out;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::string nombretexte(double value)
{
    return decimalText(value, kDoubleDigits);
}

std::string nombretexteSimple(float value)
{
    return decimalText(static_cast<double>(value), kSingleDigits);
}

std::optional<double> valeurtexteChecked(std::string_view text)
{
    const size_t n = text.size();
    size_t i = 0;
    auto peek = [&]() -> char {
        while (i < n && isBlank(text[i]))
            ++i;
        return i < n ? text[i] : '\0';
    };

    // The number is copied without blanks into a form std::from_chars reads:
    // [-]digits[.digits]e[-]digits.
    std::string number;
    bool negative = false;
    char c = peek();
    if (c == '+' || c == '-') {
        negative = c == '-';
        ++i;
        c = peek();
    }
    int leadingZeros = 0; // zeros between the point and the first significant digit
    int intDigits = 0;    // significant digits before the point
    bool significant = false;
    while (isDigit(c = peek())) {
        if (c != '0' || significant) {
            significant = true;
            number += c;
            ++intDigits;
        }
        ++i;
    }
    if (c == '.') {
        ++i;
        bool pointWritten = false;
        while (isDigit(c = peek())) {
            ++i;
            if (c == '0' && !significant) {
                ++leadingZeros;
                continue;
            }
            if (!pointWritten) {
                if (number.empty()) {
                    number = "0.";
                    number.append(leadingZeros, '0');
                } else {
                    number += '.';
                }
                pointWritten = true;
            }
            significant = true;
            number += c;
        }
    }
    if (!significant)
        return 0.0;

    // Exponent: only when at least one digit follows the letter and sign.
    long long exponent = 0;
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
        const size_t save = i;
        ++i;
        char s = peek();
        bool expNegative = false;
        if (s == '+' || s == '-') {
            expNegative = s == '-';
            ++i;
            s = peek();
        }
        if (isDigit(s)) {
            while (isDigit(s = peek())) {
                if (exponent < 100000000)
                    exponent = exponent * 10 + (s - '0');
                ++i;
            }
            if (expNegative)
                exponent = -exponent;
        } else {
            i = save;
        }
    }

    // Decimal exponent of the first significant digit, to tell an overflow
    // from an underflow without relying on the library's range errors.
    const long long magnitude =
        intDigits > 0 ? intDigits - 1 + exponent : -1 - leadingZeros + exponent;
    if (magnitude > 400)
        return std::nullopt;
    if (magnitude < -400)
        return 0.0;

    number += 'e';
    char expBuf[24];
    auto er = std::to_chars(expBuf, expBuf + sizeof expBuf, exponent);
    number.append(expBuf, er.ptr);
    double value = 0.0;
    auto res = std::from_chars(number.data(), number.data() + number.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        if (magnitude > 0)
            return std::nullopt;
        return 0.0;
    }
    if (res.ec != std::errc() || !std::isfinite(value))
        return std::nullopt;
    if (value == 0.0)
        return 0.0;
    return negative ? -value : value;
}

double valeurtexte(std::string_view text)
{
    const std::optional<double> value = valeurtexteChecked(text);
    if (value)
        return *value;
    // Out of range: the sign is the text's own.
    for (char c : text) {
        if (isBlank(c))
            continue;
        return c == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    return HUGE_VAL;
}

std::string formatPattern(double value, std::string_view pattern, char decimalSeparator)
{
    return formatWith(value, kDoubleDigits, pattern, decimalSeparator);
}

std::string formatPatternSimple(float value, std::string_view pattern, char decimalSeparator)
{
    return formatWith(static_cast<double>(value), kSingleDigits, pattern, decimalSeparator);
}
