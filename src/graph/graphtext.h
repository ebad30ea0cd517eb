#pragma once

#include "graph/leastsquares.h"

#include <QString>

// The texts of the graph: graduation numbers, axis symbols and the fitted
// model's equation and parameters, all with a decimal comma.
class GraphText
{
public:
    // A graduation value with as few decimals as the division size needs
    // (0,25 steps give "0,75", 5 steps give "15"); an exponent form for
    // divisions of a million or more, or below 0.0001 ("1,5E+07").
    static QString graduation(double value, double step);

    // A number with `significant` significant digits, trailing zeros kept
    // ("48,75", "0,01000", "-273,2"); an exponent form below 0.001 or from
    // 1e6 on ("1,234E-05").
    static QString number(double value, int significant = 4);

    // The symbol a column title stands for in an equation: its first word
    // ("P" for "P (bar)"); the title itself when it has no word.
    static QString symbol(const QString &title);

    // "P = 48,75/V" and the like; empty when the model is not fitted.
    static QString equation(const ModelFit &fit, const QString &xName, const QString &yName);
    // "r² = 0,999987".
    static QString determination(const ModelFit &fit);
    // The whole result as plain text, one item per line, for the clipboard.
    static QString parameters(const ModelFit &fit, const QString &xName, const QString &yName);
};
