#pragma once

#include <string>
#include <string_view>

// Number texts used by every part of the program.
//
// Decimal conversion: a leading space when the value is not negative, "-"
// otherwise; "." as decimal separator; no zero before the point of a value
// between -1 and 1 (" .5"); 15 significant digits for a double, 7 for a
// single; exponent form ("E", sign, at least two digits) when the decimal
// exponent is below -4 or at least the number of significant digits.
std::string nombretexte(double value);
std::string nombretexteSimple(float value);

// Reads the longest decimal number at the start of the text, after blanks
// ("." separator, optional exponent); text that does not start with a
// number reads as 0.
double valeurtexte(std::string_view text);

// Pattern formatting: "0" digit always written, "#" digit written when
// significant, "." place of the decimal separator (always written, as
// `decimalSeparator`), "E+00"/"E-00" exponent. The value's decimal form
// (15 significant digits for a double, 7 for a single) is rounded half away
// from zero. An empty pattern is the free form.
std::string formatPattern(double value, std::string_view pattern, char decimalSeparator = ',');
std::string formatPatternSimple(float value, std::string_view pattern, char decimalSeparator = ',');
