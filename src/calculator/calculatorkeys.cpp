/*
 * A static table of the calculator's keys, with accessors. Each entry gives a key's control name,
 * caption, tooltip, action, the text it appends, its picture and its spoken name. calculatorKeys
 * exposes the table in layout order, and findCalculatorKey looks a key up by its control name. The
 * key pointers these return point into static storage, so they stay valid for the whole run.
 */
#include "calculator/calculatorkeys.h"

namespace {

using A = KeyAction;
using P = KeyPicture;

// The text of the pi key: the decimal conversion of 4 atan(1) without its
// leading space.
constexpr const char *PiText = "3.14159265358979";

// A key's text is what it appends to the input. For example, the prefix key k appends "E+3", so
// pressing 2 then k gives "2E+3". Function keys end their text with a space, and column keys
// append "C1" to "C9". Keys with an empty text act only through their action.
const CalculatorKey Keys[] = {
    {"B0", "0", "", A::Append, "0", P::None, ""},
    {"B1", "1", "", A::Append, "1", P::None, ""},
    {"B2", "2", "", A::Append, "2", P::None, ""},
    {"B3", "3", "", A::Append, "3", P::None, ""},
    {"B4", "4", "", A::Append, "4", P::None, ""},
    {"B5", "5", "", A::Append, "5", P::None, ""},
    {"B6", "6", "", A::Append, "6", P::None, ""},
    {"B7", "7", "", A::Append, "7", P::None, ""},
    {"B8", "8", "", A::Append, "8", P::None, ""},
    {"B9", "9", "", A::Append, "9", P::None, ""},
    {"Bpoint", ".", "", A::Append, ".", P::None, ""},
    {"BtoEXP", "EXP", "x 10\u00aa", A::Append, "E", P::None, ""},
    {"pico", "p", "pico", A::Append, "E-12", P::None, ""},
    {"nano", "n", "nano", A::Append, "E-9", P::None, ""},
    {"micro", "\u00b5", "micro", A::Append, "E-6", P::None, ""},
    {"mil", "m", "milli", A::Append, "E-3", P::None, ""},
    {"kilo", "k", "kilo", A::Append, "E+3", P::None, ""},
    {"mega", "M", "M\u00e9ga", A::Append, "E+6", P::None, ""},
    {"giga", "G", "Giga", A::Append, "E+9", P::None, ""},
    {"tera", "T", "T\u00e9ra", A::Append, "E+12", P::None, ""},
    {"Bpo", "(", "", A::ImplicitProduct, "(", P::None, ""},
    {"bpf", ")", "", A::Append, ")", P::None, ""},
    {"bsin", "&SIN", "Sinus", A::ImplicitProduct, "sin ", P::None, ""},
    {"Bcos", "&COS", "Cosinus", A::ImplicitProduct, "cos ", P::None, ""},
    {"Btan", "&TAN", "Tangente", A::ImplicitProduct, "tan ", P::None, ""},
    {"invsin", "INV S&IN", "Inverse sinus", A::ImplicitProduct, "invSIN ", P::None, ""},
    {"invcos", "INV C&OS", "Inverse cosinus", A::ImplicitProduct, "invCOS ", P::None, ""},
    {"Btoncommande3", "INV T&AN", "Inverse tangente", A::ImplicitProduct, "invTAN ", P::None, ""},
    {"Bln", "l&n", "", A::ImplicitProduct, "ln ", P::None, ""},
    {"Blog", "&Log", "", A::ImplicitProduct, "log ", P::None, ""},
    {"Bexp", "e\u02e3", "", A::ImplicitProduct, "exp ", P::ExpX, "Exponentielle"},
    {"racine", "\u221a", "Racine carr\u00e9", A::ImplicitProduct, "SQR ", P::SquareRoot, ""},
    {"B10x", "10\u02e3", "", A::ImplicitProduct, "10 ^ ", P::TenX, "Dix puissance x"},
    {"Command5", "1/x", "Inverse", A::ImplicitProduct, "1 / ", P::None, ""},
    {"pi", "\u03c0", "3.1415927", A::ImplicitProduct, PiText, P::Pi, "Pi"},
    {"Command6(0)", "C1", "", A::ImplicitProduct, "C1", P::None, ""},
    {"Command6(1)", "C2", "", A::ImplicitProduct, "C2", P::None, ""},
    {"Command6(2)", "C3", "", A::ImplicitProduct, "C3", P::None, ""},
    {"Command6(3)", "C4", "", A::ImplicitProduct, "C4", P::None, ""},
    {"Command6(4)", "C5", "", A::ImplicitProduct, "C5", P::None, ""},
    {"Command6(5)", "C6", "", A::ImplicitProduct, "C6", P::None, ""},
    {"Command6(6)", "C7", "", A::ImplicitProduct, "C7", P::None, ""},
    {"Command6(7)", "C8", "", A::ImplicitProduct, "C8", P::None, ""},
    {"Command6(8)", "C9", "", A::ImplicitProduct, "C9", P::None, ""},
    {"puissance", "x\u02b8", "", A::WithAnswer, " ^ ", P::XPowY, "Puissance"},
    {"btcarre", "x\u00b2", "", A::WithAnswer, " ^ 2", P::XSquared, "Carr\u00e9"},
    {"multip", "x", "", A::Operator, " * ", P::None, ""},
    {"div", "\u00f7", "", A::Operator, " / ", P::Division, "Diviser"},
    {"plus", "+", "", A::Plus, "", P::None, ""},
    {"moins", "-", "", A::Minus, "", P::None, ""},
    {"ANS", "ANS", "Derni\u00e8re r\u00e9ponse", A::Ans, "", P::None, ""},
    {"EFFACE", "\u2190", "Effacer dernier caract\u00e8re", A::Efface, "", P::Backspace, ""},
    {"RAZ", "AC", "Tout effacer", A::Raz, "", P::None, ""},
    {"EXE", "EXE", "Calculer", A::Exe, "", P::None, ""},
    {"Command1", "M+", "Ajouter \u00e0 la m\u00e9oire", A::MemoryAdd, "", P::None, ""},
    {"Command2", "M-", "Soustraire \u00e0 la m\u00e9moire", A::MemorySubtract, "", P::None, ""},
    {"Command3", "RM", "Rappel m\u00e9moire", A::MemoryRecall, "", P::None, ""},
    {"Command4", "CM", "Effacer la m\u00e9moire", A::MemoryClear, "", P::None, ""},
};

} // namespace

// The span covers the whole static array, with its length taken from the array itself.
std::span<const CalculatorKey> calculatorKeys()
{
    return Keys;
}

// A linear, case-sensitive search for an exact name that returns the first match. An unknown or
// empty name gives nullptr.
const CalculatorKey *findCalculatorKey(const QString &name)
{
    for (const CalculatorKey &key : calculatorKeys())
        if (name == QLatin1String(key.name))
            return &key;
    return nullptr;
}

// There is no range check: index 9 gives "Command6(9)", which findCalculatorKey does not find.
QString columnKeyName(int index)
{
    return QStringLiteral("Command6(%1)").arg(index);
}
