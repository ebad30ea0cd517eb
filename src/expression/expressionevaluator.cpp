#include "expression/expressionevaluator.h"

#include "expression/numbertext.h"

#include <array>
#include <cmath>
#include <optional>
#include <string_view>

namespace {

constexpr std::size_t npos = std::string::npos;

// Counters are 16-bit counts: a text with more of anything fails.
constexpr int kMaxCount = 32767;

// Operators by rank: the first present is reduced first.
constexpr std::array<char, 5> kOperatorRanks = {'^', '/', '*', '-', '+'};

char charAt(const std::string &text, std::size_t index)
{
    return index < text.size() ? text[index] : '\0';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isOperatorChar(char c)
{
    return c == '^' || c == '/' || c == '*' || c == '-' || c == '+';
}

void toUpper(std::string &text)
{
    for (char &c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
}

// One of the ten names: SQR EXP LON LOG SIN COS TAN ISI ICO ITA.
bool isFunctionName(char a, char b, char c)
{
    switch (a) {
    case 'S':
        return (b == 'Q' && c == 'R') || (b == 'I' && c == 'N');
    case 'E':
        return b == 'X' && c == 'P';
    case 'L':
        return b == 'O' && (c == 'N' || c == 'G');
    case 'C':
        return b == 'O' && c == 'S';
    case 'T':
        return b == 'A' && c == 'N';
    case 'I':
        return (b == 'S' && c == 'I') || (b == 'C' && c == 'O') || (b == 'T' && c == 'A');
    default:
        return false;
    }
}

bool functionNameAt(const std::string &text, std::size_t index)
{
    return index + 3 <= text.size() &&
           isFunctionName(text[index], text[index + 1], text[index + 2]);
}

bool operatorTokenAt(const std::string &text, std::size_t index)
{
    return index + 2 < text.size() && text[index] == ' ' && isOperatorChar(text[index + 1]) &&
           text[index + 2] == ' ';
}

// Leading space of the first " op " token whose leading space is at `from`
// or later.
std::size_t findOperatorToken(const std::string &text, char op, std::size_t from)
{
    std::size_t pos = from + 1;
    while ((pos = text.find(op, pos)) != npos) {
        if (text[pos - 1] == ' ' && pos + 1 < text.size() && text[pos + 1] == ' ')
            return pos - 1;
        ++pos;
    }
    return npos;
}

// A number written back into the text: the decimal conversion without its
// leading space.
std::string numberText(double value)
{
    std::string text = nombretexte(value);
    if (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    return text;
}

// A function's argument is reduced only when it is a plain number; a "(" or
// a letter other than an exponent's waits until the rest is reduced.
bool isPlainNumber(std::string_view argument)
{
    for (char c : argument) {
        if (!isDigit(c) && c != '.' && c != '-' && c != '+' && c != 'E' && c != 'D')
            return false;
    }
    return true;
}

std::optional<double> applyFunction(std::string_view name, double x, AngleUnit unit)
{
    const double quarterPi = std::atan(1.0);
    const bool radians = unit == AngleUnit::Radians;
    auto toRadians = [&](double angle) { return radians ? angle : angle * 4 * quarterPi / 180; };
    auto fromRadians = [&](double angle) {
        return radians ? angle : angle * 180 / (4 * quarterPi);
    };
    // Arcsine through the arctangent, in radians.
    auto arcsine = [&](double v) -> std::optional<double> {
        if (v == 1)
            return 2 * quarterPi;
        if (v == -1)
            return -2 * quarterPi;
        const double square = 1 - v * v;
        if (!(square > 0))
            return std::nullopt;
        return std::atan(v / std::sqrt(square));
    };

    double value = 0;
    if (name == "SQR") {
        if (x < 0)
            return std::nullopt;
        value = std::sqrt(x);
    } else if (name == "EXP") {
        value = std::exp(x);
    } else if (name == "LON" || name == "LOG") {
        if (!(x > 0))
            return std::nullopt;
        value = name == "LON" ? std::log(x) : std::log(x) / std::log(10.0);
    } else if (name == "SIN") {
        value = std::sin(toRadians(x));
    } else if (name == "COS") {
        value = std::cos(toRadians(x));
    } else if (name == "TAN") {
        value = std::tan(toRadians(x));
    } else if (name == "ITA") {
        value = fromRadians(std::atan(x));
    } else if (name == "ISI" || name == "ICO") {
        const std::optional<double> angle = arcsine(x);
        if (!angle)
            return std::nullopt;
        value = fromRadians(name == "ISI" ? *angle : 2 * quarterPi - *angle);
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> applyOperator(char op, double a, double b)
{
    double value = 0;
    switch (op) {
    case '^':
        // A negative number to a fractional power, or 0 to a negative one,
        // is not a real number: pow gives NaN or an infinity.
        value = std::pow(a, b);
        break;
    case '/':
        if (b == 0)
            return std::nullopt;
        value = a / b;
        break;
    case '*':
        value = a * b;
        break;
    case '-':
        value = a - b;
        break;
    case '+':
        value = a + b;
        break;
    default:
        return std::nullopt;
    }
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

bool ExpressionEvaluator::foldSigns(std::string &text)
{
    // Each position in turn, left to right: "--" to "+", "+-" to "-",
    // "-+" to "-", "++" to "+", each test seeing the previous one's result.
    // A position is final once visited, so the text is rewritten in place.
    bool changed = false;
    const std::size_t n = text.size();
    std::size_t write = 0;
    std::size_t read = 0;
    while (read < n) {
        if (read + 1 < n) {
            char first = text[read];
            auto fold = [&](char a, char b, char into) {
                if (first == a && text[read + 1] == b) {
                    ++read;
                    text[read] = into;
                    first = into;
                    changed = true;
                }
            };
            fold('-', '-', '+');
            if (read + 1 < n)
                fold('+', '-', '-');
            if (read + 1 < n)
                fold('-', '+', '-');
            if (read + 1 < n)
                fold('+', '+', '+');
        }
        text[write++] = text[read++];
    }
    text.resize(write);
    if (!text.empty() && text.front() == '+') {
        text.erase(0, 1);
        changed = true;
    }
    return changed;
}

bool ExpressionEvaluator::unwrapNumbers(std::string &text, bool &failed)
{
    // "(" followed by number characters and ")" loses its parentheses; the
    // first character may also be a sign, and at least one must be there.
    failed = false;
    if (text.find('(') == npos)
        return false;
    bool changed = false;
    std::string out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    std::size_t pos = 0;
    while (pos < n) {
        if (text[pos] != '(') {
            out += text[pos++];
            continue;
        }
        bool unwrapped = false;
        for (std::size_t k = 1;; ++k) {
            if (pos + k >= n) {
                failed = true;
                return changed;
            }
            const char c = text[pos + k];
            if (c == ')' && k >= 2) {
                out.append(text, pos + 1, k - 1);
                pos += k + 1;
                unwrapped = true;
                changed = true;
                break;
            }
            const bool numberLike = isDigit(c) || c == '.' || (k == 1 && (c == '-' || c == '+'));
            if (!numberLike)
                break;
        }
        if (!unwrapped)
            out += text[pos++];
    }
    text.swap(out);
    return changed;
}

bool ExpressionEvaluator::normexpr(std::string &text)
{
    toUpper(text);
    std::erase(text, ' ');
    // Every pass that changes the text shortens it, so this ends.
    const std::size_t maxPasses = text.size() + 1;
    for (std::size_t pass = 0; pass <= maxPasses; ++pass) {
        bool changed = foldSigns(text);
        bool failed = false;
        changed = unwrapNumbers(text, failed) || changed;
        if (failed)
            return false;
        if (!changed)
            break;
    }
    espacexpr(text);
    return true;
}

void ExpressionEvaluator::espacexpr(std::string &text)
{
    toUpper(text);
    const std::size_t start = !text.empty() && text.front() == '+' ? 1 : 0;

    // The rules look at the current position and the few characters after
    // it, and may rewrite those; what is left to visit is kept reversed so
    // that its front is the back of a string.
    std::string rest;
    rest.reserve(text.size() + 8);
    rest += ' ';
    for (std::size_t i = text.size(); i > start; --i)
        rest += text[i - 1];
    rest += ' ';

    auto at = [&rest](std::size_t k) -> char {
        return k < rest.size() ? rest[rest.size() - 1 - k] : '\0';
    };

    std::string out;
    out.reserve(text.size() * 2 + 4);
    while (!rest.empty()) {
        // Rules 1 to 3 start with a letter; names are upper case by now.
        if (at(0) >= 'C' && at(0) <= 'T') {
            // 1. "LN" is the natural logarithm's "LON".
            if (at(0) == 'L' && at(1) == 'N') {
                rest.pop_back();
                rest.pop_back();
                rest += "NOL";
            }
            // 2. A function name gets one space after it.
            if (rest.size() >= 3 && isFunctionName(at(0), at(1), at(2))) {
                const char name[3] = {at(0), at(1), at(2)};
                rest.resize(rest.size() - 3);
                rest += ' ';
                rest += name[2];
                rest += name[1];
                rest += name[0];
            }
            // 3. "INV" + name becomes the inverse's name: "INVSIN" is "ISI ".
            if (at(0) == 'I' && at(1) == 'N' && at(2) == 'V') {
                rest.resize(rest.size() - 3);
                if (rest.size() >= 3)
                    rest[rest.size() - 3] = ' ';
                rest += 'I';
            }
        }
        // 4 to 6. Operators get a space on each side, except a sign glued to
        // an exponent letter, and a "-" starting a number.
        const char c = at(0);
        const char before = out.empty() ? '\0' : out.back();
        const bool spaced =
            c == '^' || c == '*' || c == '/' || (c == '+' && before != 'E' && before != 'D') ||
            (c == '-' && before != 'E' && before != 'D' && before != '(' && before != ' ');
        if (spaced) {
            out += ' ';
            out += c;
            out += ' ';
        } else {
            out += c;
        }
        rest.pop_back();
    }
    text.swap(out);
}

void ExpressionEvaluator::verifexpr(const std::string &text, short &code)
{
    std::size_t opening = 0;
    std::size_t closing = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(')
            ++opening;
        else if (c == ')')
            ++closing;
        else if ((c == '*' || c == '/' || c == '^') && (i + 2 >= text.size() || text[i + 2] == ' '))
            code = ExprResult::Operator;
    }
    if (opening != closing)
        code = ExprResult::Parentheses;
}

bool ExpressionEvaluator::compteexpr(const std::string &text)
{
    nbpar = 0;
    nbfonc = 0;
    nbop = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(')
            ++nbpar;
        if (operatorTokenAt(text, i))
            ++nbop;
        if (functionNameAt(text, i))
            ++nbfonc;
    }
    return nbpar <= kMaxCount && nbop <= kMaxCount && nbfonc <= kMaxCount;
}

bool ExpressionEvaluator::calculfonc(std::string &text, AngleUnit unit)
{
    // Positions are indices here: the scan starts at the second character.
    std::size_t i = 1;
    while (i + 1 < text.size() && nbfonc > 0) {
        const char first = charAt(text, i + 4);
        if (functionNameAt(text, i) && (isDigit(first) || first == '-' || first == '.')) {
            const std::size_t end = text.find_first_of(") ", i + 5);
            if (end == npos)
                return false;
            const std::string_view argument(text.data() + i + 4, end - (i + 4));
            if (isPlainNumber(argument)) {
                const std::optional<double> x = valeurtexteChecked(argument);
                if (!x)
                    return false;
                const std::optional<double> value =
                    applyFunction(std::string_view(text.data() + i, 3), *x, unit);
                if (!value)
                    return false;
                text.replace(i, end - i, numberText(*value));
                --nbfonc;
                i = 1;
                continue;
            }
        }
        ++i;
    }
    return true;
}

bool ExpressionEvaluator::calculpar(std::string &text)
{
    while (nbpar > 0) {
        const std::size_t open = text.rfind('(');
        if (open == npos)
            return true;
        const std::size_t close = text.find(')', open + 1);
        if (close == npos)
            return false;
        std::string content = text.substr(open + 1, close - open - 1);
        for (char c : content) {
            if (c >= 'F' && c <= 'Y')
                return true; // a function inside must be reduced first
        }
        if (!normexpr(content) || !calculop(content))
            return false;
        text.replace(open, close - open + 1, content);
        --nbpar;
        if (!normexpr(text))
            return false;
    }
    return true;
}

bool ExpressionEvaluator::calculop(std::string &text)
{
    if (!normexpr(text))
        return false;

    // For each rank, the index before which it is known to have no token.
    // A reduction only rewrites its own operands, never creates a token, and
    // leaves the text before it alone, so the searches resume where they
    // stopped. An occurrence counts only from the third character on.
    constexpr std::size_t kFirst = 2;
    std::array<std::size_t, kOperatorRanks.size()> searchFrom;
    searchFrom.fill(kFirst);

    for (;;) {
        bool reduced = false;
        for (std::size_t rank = 0; rank < kOperatorRanks.size() && !reduced; ++rank) {
            if (searchFrom[rank] == npos)
                continue;
            const std::size_t p = findOperatorToken(text, kOperatorRanks[rank], searchFrom[rank]);
            if (p == npos) {
                searchFrom[rank] = npos;
                continue;
            }
            // Left operand: after the nearest space at or before p - 2, up to
            // the token. Right operand: from after the token to the next
            // space, which must exist.
            const std::size_t spaceBefore = text.rfind(' ', p - 2);
            const std::size_t leftStart = spaceBefore == npos ? 0 : spaceBefore + 1;
            const std::size_t rightEnd = text.find(' ', p + 4);
            if (rightEnd == npos)
                return false;
            const std::string_view left(text.data() + leftStart, p - leftStart);
            const std::string_view right(text.data() + p + 3, rightEnd - (p + 3));
            const std::optional<double> a = valeurtexteChecked(left);
            const std::optional<double> b = valeurtexteChecked(right);
            if (!a || !b)
                return false;
            const std::optional<double> value = applyOperator(kOperatorRanks[rank], *a, *b);
            if (!value)
                return false;
            text.replace(leftStart, rightEnd - leftStart, numberText(*value));
            --nbop;
            reduced = true;
            const std::size_t touched = leftStart >= kFirst + 2 ? leftStart - 2 : kFirst;
            for (std::size_t &from : searchFrom) {
                if (from != npos && from > touched)
                    from = touched;
            }
        }
        if (!reduced || nbop <= 0)
            return true;
    }
}

ExprResult ExpressionEvaluator::calculexpr(std::string_view expression, AngleUnit unit)
{
    ExprResult result;
    if (expression.size() > kMaxExpressionLength) {
        result.code = ExprResult::Impossible;
        return result;
    }
    std::string &text = result.text;
    text.assign(expression);
    auto fail = [&result]() -> ExprResult & {
        result.code = ExprResult::Impossible;
        return result;
    };

    if (!normexpr(text))
        return fail();
    verifexpr(text, result.code);
    if (result.code != ExprResult::Ok)
        return result;
    if (!compteexpr(text))
        return fail();

    std::string previous;
    for (int round = 1;; ++round) {
        if (round > kMaxRounds)
            return fail();
        if (round > 1 && text == previous) {
            std::string renormalised = text;
            if (!normexpr(renormalised))
                return fail();
            // A round depends only on its text (the counters are recounted
            // from it), so a text that renormalising leaves alone would go
            // through the same round again until they run out.
            if (renormalised == text)
                return fail();
            text.swap(renormalised);
        }
        previous = text;
        if (nbfonc > 0 && (!calculfonc(text, unit) || !normexpr(text)))
            return fail();
        if (nbpar > 0 && !calculpar(text))
            return fail();
        if (!compteexpr(text))
            return fail();
        if (nbfonc > 0 || nbpar > 0)
            continue;
        if (nbop > 0) {
            if (!calculop(text) || !compteexpr(text))
                return fail();
            if (nbop > 0)
                continue;
        }
        break;
    }

    const std::size_t first = text.find_first_not_of(' ');
    if (first == npos) {
        text.clear();
    } else {
        text.erase(text.find_last_not_of(' ') + 1);
        text.erase(0, first);
    }
    if (text.find(' ') != npos)
        result.code = ExprResult::Impossible;
    return result;
}
