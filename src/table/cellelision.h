#pragma once

#include <QString>

class QFontMetrics;

// The text a cell shows in `room` pixels: the whole text when it fits.
// A number too wide loses digits at the end of its mantissa, marked by an
// ellipsis, and always keeps its exponent: "1,234568E+20" becomes
// "1,2345…E+20", never "1,234568E…", which would read as another number.
// Any other text is cut at its end with an ellipsis.
QString elideCellText(const QString &text, const QFontMetrics &metrics, int room);
