#include "graph/leastsquares.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

double mean(const std::vector<double> &v)
{
    // A first mean, then the mean of the residues about it: the result
    // keeps its last digits even when every value is large.
    double s = 0;
    for (double x : v)
        s += x;
    const double m = s / double(v.size());
    double d = 0;
    for (double x : v)
        d += x - m;
    return m + d / double(v.size());
}

// 1 - SSres / SStot of `fitted` against `y`; NaN when every y is the same
// and the model misses them, 1 when it meets them.
double determination(const std::vector<double> &y, const std::vector<double> &fitted)
{
    const double m = mean(y);
    double res = 0, tot = 0;
    for (std::size_t i = 0; i < y.size(); ++i) {
        res += (y[i] - fitted[i]) * (y[i] - fitted[i]);
        tot += (y[i] - m) * (y[i] - m);
    }
    if (tot == 0)
        return res == 0 ? 1.0 : notANumber;
    return 1.0 - res / tot;
}

// Slope and intercept of the least-squares line through (u, v), from
// centred sums; false when every u is the same.
bool straightLine(const std::vector<double> &u, const std::vector<double> &v, double &slope,
                  double &intercept)
{
    const double mu = mean(u);
    const double mv = mean(v);
    double suu = 0, suv = 0;
    for (std::size_t i = 0; i < u.size(); ++i) {
        suu += (u[i] - mu) * (u[i] - mu);
        suv += (u[i] - mu) * (v[i] - mv);
    }
    if (!(suu > 0))
        return false;
    slope = suv / suu;
    intercept = mv - slope * mu;
    return true;
}

// The factor of the least-squares proportion v = k u; false when every u is 0.
bool proportion(const std::vector<double> &u, const std::vector<double> &v, double &k)
{
    // Scaled by the largest |u| so that the sums neither overflow nor
    // vanish for values far from 1.
    double scale = 0;
    for (double x : u)
        scale = std::max(scale, std::fabs(x));
    if (!(scale > 0))
        return false;
    double suu = 0, suv = 0;
    for (std::size_t i = 0; i < u.size(); ++i) {
        const double s = u[i] / scale;
        suu += s * s;
        suv += s * v[i];
    }
    k = suv / suu / scale;
    return true;
}

ModelFit refused(ModelFit f, const QString &message)
{
    f.fitted = false;
    f.message = message;
    return f;
}

} // namespace

double ModelFit::value(double x) const
{
    if (!fitted)
        return notANumber;
    switch (kind) {
    case ModelKind::Linear:
        return a * x;
    case ModelKind::Affine:
        return a * x + b;
    case ModelKind::Inverse:
        return x == 0 ? notANumber : a / x;
    case ModelKind::Power:
        return x > 0 ? a * std::pow(x, b) : notANumber;
    case ModelKind::Exponential:
        return a * std::exp(b * x);
    }
    return notANumber;
}

bool ModelFit::hasB() const
{
    return kind == ModelKind::Affine || kind == ModelKind::Power || kind == ModelKind::Exponential;
}

int LeastSquares::pointsNeeded(ModelKind kind)
{
    return kind == ModelKind::Power || kind == ModelKind::Exponential ? 3 : 2;
}

QString LeastSquares::name(ModelKind kind)
{
    switch (kind) {
    case ModelKind::Linear:
        return QStringLiteral("Linéaire : y = a·x");
    case ModelKind::Affine:
        return QStringLiteral("Affine : y = a·x + b");
    case ModelKind::Inverse:
        return QStringLiteral("Inverse : y = a/x");
    case ModelKind::Power:
        return QStringLiteral("Puissance : y = a·x^b");
    case ModelKind::Exponential:
        return QStringLiteral("Exponentielle : y = a·e^(b·x)");
    }
    return {};
}

ModelFit LeastSquares::fit(ModelKind kind, const std::vector<double> &x,
                           const std::vector<double> &y)
{
    ModelFit f;
    f.kind = kind;
    const std::size_t n = std::min(x.size(), y.size());
    f.points = int(n);
    const int needed = pointsNeeded(kind);
    if (int(n) < needed)
        return refused(
            f, QStringLiteral("Il faut au moins %1 points pour ajuster ce modèle.").arg(needed));
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isfinite(x[i]) || !std::isfinite(y[i]))
            return refused(f, QStringLiteral("Une valeur n'est pas un nombre : le modèle ne "
                                             "peut pas être ajusté."));
    const std::vector<double> xs(x.begin(), x.begin() + long(n));
    const std::vector<double> ys(y.begin(), y.begin() + long(n));

    std::vector<double> fitted(n);
    switch (kind) {
    case ModelKind::Linear:
        if (!proportion(xs, ys, f.a))
            return refused(f, QStringLiteral("Toutes les abscisses sont nulles : le modèle ne "
                                             "peut pas être ajusté."));
        break;
    case ModelKind::Affine:
        if (!straightLine(xs, ys, f.a, f.b))
            return refused(f, QStringLiteral("Toutes les abscisses sont égales : le modèle ne "
                                             "peut pas être ajusté."));
        break;
    case ModelKind::Inverse: {
        std::vector<double> u(n);
        for (std::size_t i = 0; i < n; ++i) {
            if (xs[i] == 0)
                return refused(f, QStringLiteral("Une abscisse est nulle : le modèle inverse ne "
                                                 "peut pas être ajusté."));
            u[i] = 1.0 / xs[i];
        }
        if (!proportion(u, ys, f.a))
            return refused(f, QStringLiteral("Le modèle ne peut pas être ajusté."));
        break;
    }
    case ModelKind::Power:
    case ModelKind::Exponential: {
        std::vector<double> u(n), v(n);
        for (std::size_t i = 0; i < n; ++i) {
            if (kind == ModelKind::Power && !(xs[i] > 0))
                return refused(f, QStringLiteral("Le modèle puissance demande des abscisses "
                                                 "strictement positives."));
            if (!(ys[i] > 0))
                return refused(f, kind == ModelKind::Power
                                      ? QStringLiteral("Le modèle puissance demande des "
                                                       "ordonnées strictement positives.")
                                      : QStringLiteral("Le modèle exponentiel demande des "
                                                       "ordonnées strictement positives."));
            u[i] = kind == ModelKind::Power ? std::log(xs[i]) : xs[i];
            v[i] = std::log(ys[i]);
        }
        double slope = 0, intercept = 0;
        if (!straightLine(u, v, slope, intercept))
            return refused(f, QStringLiteral("Toutes les abscisses sont égales : le modèle ne "
                                             "peut pas être ajusté."));
        f.a = std::exp(intercept);
        f.b = slope;
        for (std::size_t i = 0; i < n; ++i)
            fitted[i] = intercept + slope * u[i];
        // e^(intercept) beyond double precision: the model cannot be written.
        f.fitted = std::isfinite(f.a) && f.a > 0 && std::isfinite(f.b);
        if (!f.fitted)
            return refused(f, QStringLiteral("Le modèle ne peut pas être ajusté : son "
                                             "coefficient a sort des nombres représentables."));
        f.r2 = determination(v, fitted);
        return f;
    }
    }
    f.fitted = std::isfinite(f.a) && std::isfinite(f.b);
    if (!f.fitted)
        return refused(f, QStringLiteral("Le modèle ne peut pas être ajusté : les valeurs sont "
                                         "trop grandes."));
    for (std::size_t i = 0; i < n; ++i)
        fitted[i] = f.value(xs[i]);
    f.r2 = determination(ys, fitted);
    return f;
}
