#pragma once

#include <optional>
#include <string>
#include <string_view>

// Number texts used by every part of the program.
//
// Decimal conversion: a leading space when the value is not negative, "-"
// otherwise; "." as decimal separator; no zero before the point of a value
// between -1 and 1 (" .5"); 15 significant digits for a double, 7 for a
// single; exponent form ("E", sign, at least two digits) when the decimal
// exponent is below -4 or at least the number of significant digits.
// The value is rounded half away from zero on its exact decimal expansion.
// Zero (either sign) is " 0"; an infinity or NaN, which the program never
// writes on purpose, comes out as " Inf", "-Inf" or " NaN".
std::string nombretexte(double value);
std::string nombretexteSimple(float value);

// Reads the longest decimal number at the start of the text, after blanks
// ("." separator, optional exponent); text that does not start with a
// number reads as 0.
//
// Blanks (space, tab, line feed) are ignored anywhere in the text; the
// number is [sign] digits ["." digits] [("E"|"D") [sign] digits], either
// digit run may be empty, letters in either case. A magnitude too small
// for a double reads as 0; one too large is out of range: valeurtexte then
// returns +/-HUGE_VAL (infinity) and valeurtexteChecked returns nothing.
double valeurtexte(std::string_view text);
std::optional<double> valeurtexteChecked(std::string_view text);

// Pattern formatting: "0" digit always written, "#" digit written when
// significant, "." place of the decimal separator (always written, as
// `decimalSeparator`), "E+00"/"E-00" exponent. The value's decimal form
// (15 significant digits for a double, 7 for a single) is rounded half away
// from zero. An empty pattern is the free form.
//
// Details:
// - Fixed patterns show every digit of the integer part (at least as many
//   as the pattern has "0" before the point), never group thousands, and
//   between the count of "0" and the count of "0" and "#" after the point.
// - Exponent patterns write as many mantissa digits before the point as
//   the pattern has placeholders there (at least one), then up to the
//   placeholders after it; zero is written with a "0" mantissa and
//   exponent 0 ("0,E+00" for "#.#######E+00").
// - The free form is the decimal conversion without the leading space,
//   with a "0" before the separator of a magnitude below 1 ("0,5",
//   "-0,25", "1,5E+08", "1E-05").
// - A value that rounds to zero in the pattern is written without a minus
//   sign ("0,0" for -0.01 in "##0.0").
// - Other characters of the pattern are written as they stand, before or
//   after the number ("\" takes the next character literally, text in
//   double quotes is literal).
std::string formatPattern(double value, std::string_view pattern, char decimalSeparator = ',');
std::string formatPatternSimple(float value, std::string_view pattern, char decimalSeparator = ',');
