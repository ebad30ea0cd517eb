#pragma once

#include "graph/leastsquares.h"

#include <QString>
#include <QStringList>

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

    // A number to edit: seven significant digits without the zeros that
    // end a decimal mantissa ("2,5", "0", "-300,5", "3E+30").
    static QString editable(double value);

    // A value with its standard uncertainty: the uncertainty to two
    // significant digits and the value to the same decimal place
    // ("48,754 ± 0,063"); a common exponent outside 0.001 ... 1e6
    // ("(5,300 ± 0,012)E-06"). An uncertainty of 0 gives the value to four
    // significant digits and "± 0".
    static QString measured(double value, double uncertainty);

    // The symbol a column title stands for in an equation: the title
    // without its unit ("P" for "P (bar)", "1/V" for "1/V (1/mL)").
    static QString symbol(const QString &title);
    // The unit a column title gives in parentheses at its end ("bar" for
    // "P (bar)"), empty when it gives none.
    static QString unit(const QString &title);
    // The unit of a quotient and of a product of two units ("bar/mL",
    // "bar·mL", "1/s"); empty when both are.
    static QString unitQuotient(const QString &numerator, const QString &denominator);
    static QString unitProduct(const QString &left, const QString &right);
    // The unit of parameter a (or b) of the model for these units of x and
    // y; empty where the parameter has none or where it would be a
    // fractional power of x's unit.
    static QString parameterUnit(ModelKind kind, bool b, const QString &xUnit,
                                 const QString &yUnit);

    // "P = 48,75/V" and the like, with x in parentheses when it is an
    // expression ("P = 0,02712/(1/V)"); empty when the model is not fitted.
    static QString equation(const ModelFit &fit, const QString &xName, const QString &yName);
    // "r² = 0,999987"; a negative r² is followed by the words
    // "modèle inadapté à ces points".
    static QString determination(const ModelFit &fit);
    // "a = (48,75 ± 0,06) bar·mL", or "b = -0,5011 ± 0,0021" without a unit.
    static QString parameter(const ModelFit &fit, bool b, const QString &xTitle,
                             const QString &yTitle);
    // Why the uncertainties are 0, when they are: "(ajustement exact)" or
    // "(2 points, 2 paramètres)"; empty otherwise.
    static QString exactness(const ModelFit &fit);

    // What the "Modélisation" panel, the copied text and the printed sheet
    // show of a fitted model, one item per line: the equation, each
    // parameter with its uncertainty and unit, r², and why the
    // uncertainties are 0 when they are. From the columns' titles.
    static QStringList modelLines(const ModelFit &fit, const QString &xTitle,
                                  const QString &yTitle);
    // How far the point (x, y) lies from the fitted model, y minus the
    // model's value, to two significant digits with y's unit: "Écart au
    // modèle : -0,0031 V"; empty where the model is not fitted or not
    // defined at x.
    static QString deviation(const ModelFit &fit, double x, double y, const QString &yTitle);

    // The whole result as plain text, one item per line, for the
    // clipboard: the model's name, its lines and the number of points.
    static QString parameters(const ModelFit &fit, const QString &xTitle, const QString &yTitle);
};
