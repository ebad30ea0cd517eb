#include "graph/graphtext.h"

#include "expression/numbertext.h"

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
    return QString::fromStdString(formatPattern(value, pattern, ','));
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

QString GraphText::symbol(const QString &title)
{
    const QString t = title.trimmed();
    QString word;
    for (QChar c : t) {
        if (c.isSpace() || c == QLatin1Char('('))
            break;
        word += c;
    }
    return word.isEmpty() ? t : word;
}

QString GraphText::equation(const ModelFit &fit, const QString &x, const QString &y)
{
    if (!fit.fitted)
        return {};
    const QString a = number(fit.a);
    switch (fit.kind) {
    case ModelKind::Linear:
        return y + QStringLiteral(" = ") + a + QStringLiteral("·") + x;
    case ModelKind::Affine:
        return y + QStringLiteral(" = ") + a + QStringLiteral("·") + x + signedTerm(fit.b);
    case ModelKind::Inverse:
        return y + QStringLiteral(" = ") + a + QStringLiteral("/") + x;
    case ModelKind::Power:
        return y + QStringLiteral(" = ") + a + QStringLiteral("·") + x + QStringLiteral("^(") +
               number(fit.b) + QStringLiteral(")");
    case ModelKind::Exponential:
        return y + QStringLiteral(" = ") + a + QStringLiteral("·e^(") + number(fit.b) +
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
    return QStringLiteral("r² = ") + withComma(QString::number(fit.r2, 'f', 6));
}

QString GraphText::parameters(const ModelFit &fit, const QString &x, const QString &y)
{
    if (!fit.fitted)
        return fit.message;
    QStringList lines;
    lines << LeastSquares::name(fit.kind);
    lines << equation(fit, x, y);
    lines << QStringLiteral("a = ") + number(fit.a);
    if (fit.hasB())
        lines << QStringLiteral("b = ") + number(fit.b);
    lines << determination(fit);
    lines << QStringLiteral("%1 points").arg(fit.points);
    return lines.join(QLatin1Char('\n'));
}
