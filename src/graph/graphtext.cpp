#include "graph/graphtext.h"

#include "expression/numbertext.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {

QString withComma(QString text)
{
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

// The value with a fixed number of decimals, its decimal form rounded half
// away from zero as every number text of the program.
QString fixed(double value, int decimals)
{
    std::string pattern = "0";
    if (decimals > 0)
        pattern += "." + std::string(std::size_t(decimals), '0');
    QString text = QString::fromStdString(formatPattern(value, pattern, ','));
    // A value that rounds to zero is written without its sign.
    if (text.startsWith(QLatin1Char('-')) &&
        !text.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        text.remove(0, 1);
    return text;
}

// The decimal exponent of a value once rounded to `significant` digits
// (9,96 to two digits is 10: exponent 1).
int roundedExponent(double value, int significant)
{
    const QString e = QString::number(value, 'e', significant - 1);
    return e.mid(e.indexOf(QLatin1Char('e')) + 1).toInt();
}

// A name that can stand in a product or a quotient as it is: a letter
// followed by letters, digits, underscores or primes ("V", "θ", "C1",
// "V_0").
bool isSimpleName(const QString &name)
{
    if (name.isEmpty() || !name.at(0).isLetter())
        return false;
    for (QChar c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('\''))
            return false;
    return true;
}

// Whether the text from `open` (a "(") to its end is one parenthesised
// group.
bool closesAtEnd(const QString &text, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('('))
            ++depth;
        else if (text.at(i) == QLatin1Char(')') && --depth == 0)
            return i == text.size() - 1;
    }
    return false;
}

// An expression put in parentheses where it stands for x ("(1/V)"); a name,
// a function of something ("ln(P)") or a group already in parentheses is
// left as it is.
QString factor(const QString &name)
{
    if (isSimpleName(name))
        return name;
    const qsizetype open = name.indexOf(QLatin1Char('('));
    if (open >= 0 && (open == 0 || isSimpleName(name.left(open))) && closesAtEnd(name, open))
        return name;
    return QLatin1Char('(') + name + QLatin1Char(')');
}

// A unit in parentheses where a quotient or product would misread it.
QString unitFactor(const QString &unit)
{
    static const QRegularExpression compound(QStringLiteral("[/·*. ]"));
    return unit.contains(compound) ? QLatin1Char('(') + unit + QLatin1Char(')') : unit;
}

// The functions of the program's expressions, which a title may apply to a
// column ("ln(P)"): their parentheses hold an argument, not a unit.
bool isFunctionName(const QString &name)
{
    static const QStringList functions = {"sqr", "exp", "ln",     "log",    "sin",
                                          "cos", "tan", "invsin", "invcos", "invtan"};
    return functions.contains(name.trimmed().toLower());
}

// Where the unit of a title starts: the "(" of a parenthesised group that
// ends the title, after some name that is not a function; -1 when there is
// none.
qsizetype unitStart(const QString &title)
{
    const QString t = title.trimmed();
    if (!t.endsWith(QLatin1Char(')')))
        return -1;
    int depth = 0;
    for (qsizetype i = t.size() - 1; i >= 0; --i) {
        if (t.at(i) == QLatin1Char(')'))
            ++depth;
        else if (t.at(i) == QLatin1Char('(') && --depth == 0) {
            const QString before = t.left(i);
            if (before.trimmed().isEmpty() || isFunctionName(before))
                return -1;
            return i;
        }
    }
    return -1;
}

// "1.5e+07" as the program writes exponents: "1,5E+07".
QString exponentForm(double value, int significant, bool keepZeros)
{
    QString t = QString::number(value, 'e', significant - 1);
    const qsizetype e = t.indexOf(QLatin1Char('e'));
    QString mantissa = t.left(e);
    QString exponent = t.mid(e + 1); // "+07", "-05"
    if (!keepZeros && mantissa.contains(QLatin1Char('.'))) {
        while (mantissa.endsWith(QLatin1Char('0')))
            mantissa.chop(1);
        if (mantissa.endsWith(QLatin1Char('.')))
            mantissa.chop(1);
    }
    if (exponent.size() < 3)
        exponent.insert(1, QLatin1Char('0'));
    return withComma(mantissa) + QLatin1Char('E') + exponent;
}

QString signedTerm(double value)
{
    return value < 0 ? QStringLiteral(" - ") + GraphText::number(-value)
                     : QStringLiteral(" + ") + GraphText::number(value);
}

} // namespace

QString GraphText::graduation(double value, double step)
{
    step = std::fabs(step);
    if (!std::isfinite(value) || !std::isfinite(step) || step == 0)
        return {};
    // The value on the grid of divisions, so that sums of steps do not
    // show their last bits.
    const double k = std::nearbyint(value / step);
    if (std::fabs(value / step - k) < 1e-3)
        value = k * step;
    if (std::fabs(value) < step * 1e-6)
        value = 0;
    if (step >= 1e6 || step < 1e-4)
        return value == 0 ? QStringLiteral("0") : exponentForm(value, 7, false);
    int decimals = 0;
    while (decimals < 8) {
        const double scaled = step * std::pow(10.0, decimals);
        if (std::fabs(scaled - std::nearbyint(scaled)) <= 1e-5 * scaled)
            break;
        ++decimals;
    }
    if (value == 0)
        return QStringLiteral("0");
    return fixed(value, decimals);
}

QString GraphText::number(double value, int significant)
{
    if (!std::isfinite(value))
        return QStringLiteral("?");
    if (value == 0)
        return QStringLiteral("0");
    // The exponent after rounding to the digits shown (9,9996 is 10,00).
    const QString e = QString::number(value, 'e', significant - 1);
    const int exponent = e.mid(e.indexOf(QLatin1Char('e')) + 1).toInt();
    if (exponent < -3 || exponent >= 6)
        return exponentForm(value, significant, true);
    const int decimals = std::max(0, significant - 1 - exponent);
    return fixed(value, decimals);
}

QString GraphText::editable(double value)
{
    const QString text = number(value, 7);
    const qsizetype e = text.indexOf(QLatin1Char('E'));
    QString mantissa = e < 0 ? text : text.left(e);
    if (mantissa.contains(QLatin1Char(','))) {
        while (mantissa.endsWith(QLatin1Char('0')))
            mantissa.chop(1);
        if (mantissa.endsWith(QLatin1Char(',')))
            mantissa.chop(1);
    }
    return e < 0 ? mantissa : mantissa + text.mid(e);
}

QString GraphText::symbol(const QString &title)
{
    const QString t = title.trimmed();
    const qsizetype start = unitStart(t);
    return start < 0 ? t : t.left(start).trimmed();
}

QString GraphText::unit(const QString &title)
{
    const QString t = title.trimmed();
    const qsizetype start = unitStart(t);
    return start < 0 ? QString() : t.mid(start + 1, t.size() - start - 2).trimmed();
}

QString GraphText::unitQuotient(const QString &numerator, const QString &denominator)
{
    if (denominator.isEmpty())
        return numerator;
    // Dividing by 1/u multiplies by u.
    if (denominator.startsWith(QStringLiteral("1/")))
        return unitProduct(numerator, denominator.mid(2));
    const QString n = numerator.isEmpty() ? QStringLiteral("1") : numerator;
    const QString top = n.contains(QLatin1Char('/')) ? QLatin1Char('(') + n + QLatin1Char(')') : n;
    return top + QLatin1Char('/') + unitFactor(denominator);
}

QString GraphText::unitProduct(const QString &left, const QString &right)
{
    if (left.isEmpty())
        return right;
    if (right.isEmpty())
        return left;
    if (right.startsWith(QStringLiteral("1/")))
        return unitQuotient(left, right.mid(2));
    if (left.startsWith(QStringLiteral("1/")))
        return unitQuotient(right, left.mid(2));
    const auto side = [](const QString &u) {
        return u.contains(QLatin1Char('/')) ? QLatin1Char('(') + u + QLatin1Char(')') : u;
    };
    return side(left) + QStringLiteral("·") + side(right);
}

QString GraphText::parameterUnit(ModelKind kind, bool b, const QString &xUnit, const QString &yUnit)
{
    switch (kind) {
    case ModelKind::Linear:
        return b ? QString() : unitQuotient(yUnit, xUnit);
    case ModelKind::Affine:
        return b ? yUnit : unitQuotient(yUnit, xUnit);
    case ModelKind::Inverse:
        return b ? QString() : unitProduct(yUnit, xUnit);
    case ModelKind::Power:
        // a is in y's unit over x's unit to the power b: no unit unless x
        // has none.
        return b || !xUnit.isEmpty() ? QString() : yUnit;
    case ModelKind::Exponential:
        return b ? (xUnit.isEmpty() ? QString() : unitQuotient(QString(), xUnit)) : yUnit;
    }
    return {};
}

QString GraphText::measured(double value, double uncertainty)
{
    if (!std::isfinite(value))
        return QStringLiteral("?");
    uncertainty = std::fabs(uncertainty);
    if (!std::isfinite(uncertainty))
        return number(value) + QStringLiteral(" ± ?");
    if (uncertainty == 0)
        return number(value) + QStringLiteral(" ± 0");
    // Far from 1, both as mantissas of one power of ten.
    const int top =
        std::max(value == 0 ? -1000 : roundedExponent(value, 4), roundedExponent(uncertainty, 2));
    if (top < -3 || top >= 6) {
        const double scale = std::pow(10.0, top);
        return QLatin1Char('(') + measured(value / scale, uncertainty / scale) +
               QStringLiteral(")E") + (top < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
               QStringLiteral("%1").arg(std::abs(top), 2, 10, QLatin1Char('0'));
    }
    const int decimals = 1 - roundedExponent(uncertainty, 2);
    if (decimals >= 0)
        return fixed(value, decimals) + QStringLiteral(" ± ") + fixed(uncertainty, decimals);
    // Uncertainties of 100 or more: the value rounded to the same place.
    const double place = std::pow(10.0, -decimals);
    return fixed(std::nearbyint(value / place) * place, 0) + QStringLiteral(" ± ") +
           fixed(std::nearbyint(uncertainty / place) * place, 0);
}

QString GraphText::equation(const ModelFit &fit, const QString &xName, const QString &y)
{
    if (!fit.fitted)
        return {};
    const QString x = factor(xName);
    const QString a = number(fit.aNegligible ? 0.0 : fit.a);
    const double b = fit.bNegligible ? 0.0 : fit.b;
    switch (fit.kind) {
    case ModelKind::Linear:
        return y + QStringLiteral(" = ") + a + QStringLiteral("·") + x;
    case ModelKind::Affine:
        return y + QStringLiteral(" = ") + a + QStringLiteral("·") + x + signedTerm(b);
    case ModelKind::Inverse:
        return y + QStringLiteral(" = ") + a + QStringLiteral("/") + x;
    case ModelKind::Power:
        return y + QStringLiteral(" = ") + a + QStringLiteral("·") + x + QStringLiteral("^(") +
               number(b) + QStringLiteral(")");
    case ModelKind::Exponential:
        return y + QStringLiteral(" = ") + a + QStringLiteral("·e^(") + number(b) +
               QStringLiteral("·") + x + QStringLiteral(")");
    }
    return {};
}

QString GraphText::determination(const ModelFit &fit)
{
    if (!fit.fitted)
        return {};
    if (std::isnan(fit.r2))
        return QStringLiteral("r² non défini");
    QString text = QStringLiteral("r² = ") + withComma(QString::number(fit.r2, 'f', 6));
    if (fit.r2 < 0)
        text += QStringLiteral(" : modèle inadapté à ces points");
    return text;
}

QString GraphText::parameter(const ModelFit &fit, bool b, const QString &xTitle,
                             const QString &yTitle)
{
    const bool negligible = b ? fit.bNegligible : fit.aNegligible;
    const double value = negligible ? 0.0 : (b ? fit.b : fit.a);
    const QString text = measured(value, fit.exact ? 0.0 : (b ? fit.ub : fit.ua));
    const QString u = parameterUnit(fit.kind, b, unit(xTitle), unit(yTitle));
    const QString name = b ? QStringLiteral("b = ") : QStringLiteral("a = ");
    if (u.isEmpty())
        return name + text;
    // A common exponent already closes the parentheses.
    if (text.startsWith(QLatin1Char('(')))
        return name + text + QLatin1Char(' ') + u;
    return name + QLatin1Char('(') + text + QStringLiteral(") ") + u;
}

QString GraphText::exactness(const ModelFit &fit)
{
    if (!fit.fitted || !fit.exact)
        return {};
    const int p = fit.parameterCount();
    if (fit.points <= p)
        return QStringLiteral("(%1 points, %1 paramètres)").arg(p);
    return QStringLiteral("(ajustement exact)");
}

QStringList GraphText::modelLines(const ModelFit &fit, const QString &xTitle, const QString &yTitle)
{
    if (!fit.fitted)
        return {};
    QStringList lines;
    lines << equation(fit, symbol(xTitle), symbol(yTitle));
    lines << parameter(fit, false, xTitle, yTitle);
    if (fit.hasB())
        lines << parameter(fit, true, xTitle, yTitle);
    lines << determination(fit);
    const QString why = exactness(fit);
    if (!why.isEmpty())
        lines << why;
    return lines;
}

QString GraphText::deviation(const ModelFit &fit, double x, double y, const QString &yTitle)
{
    const double model = fit.value(x);
    if (!fit.fitted || !std::isfinite(model) || !std::isfinite(y))
        return {};
    double d = y - model;
    // Differences below the table's digits are its rounding.
    if (std::fabs(d) <= LeastSquares::tablePrecision * std::max(std::fabs(y), std::fabs(model)))
        d = 0;
    QString text = QStringLiteral("Écart au modèle : ") + number(d, 2);
    const QString u = unit(yTitle);
    if (!u.isEmpty())
        text += QLatin1Char(' ') + u;
    return text;
}

QString GraphText::parameters(const ModelFit &fit, const QString &xTitle, const QString &yTitle)
{
    if (!fit.fitted)
        return fit.message;
    QStringList lines;
    lines << LeastSquares::name(fit.kind);
    lines << modelLines(fit, xTitle, yTitle);
    lines << QStringLiteral("%1 points").arg(fit.points);
    return lines.join(QLatin1Char('\n'));
}
