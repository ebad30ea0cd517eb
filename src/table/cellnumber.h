#pragma once

#include <QString>

#include <optional>
#include <string_view>

// Conversions between the text of a table cell and its number. Cells always
// use the decimal comma, whatever the system's regional settings.

// The cell's text read as a single-precision number: blanks around it are
// ignored, "," is the decimal separator, an exponent "E" (or "e") with an
// optional sign is accepted. An empty or non-numeric text, or a magnitude
// beyond single precision, does not convert: std::nullopt ("3,403E+38",
// the largest single as the table may write it, reads as that single).
std::optional<float> valeurcellule(const QString &text);

// The number written after a format pattern ("" is the free form), with
// the decimal comma. The single-precision form shows at most 7 significant
// digits, the double-precision form up to 15.
QString textecellule(float x, const QString &pattern);
QString textecelluleDouble(double x, const QString &pattern);

// A data cell brought into the pattern (given as the bytes of its text, as
// std::string(pattern.toStdString()) holds them): `text` becomes
// textecellule(valeurcellule(text), pattern), or empty when it is not a
// number. A text already written so is left as it is, without a new string.
void reformatCell(QString &text, std::string_view pattern);
