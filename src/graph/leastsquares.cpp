#include "graph/leastsquares.h"

#include <algorithm>
#include <array>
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
// centred sums; false when every u is the same. `suu` receives Σ (u - ū)²
// and `mu` the mean ū, which the uncertainties need.
bool straightLine(const std::vector<double> &u, const std::vector<double> &v, double &slope,
                  double &intercept, double *suuOut = nullptr, double *muOut = nullptr)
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
    if (suuOut)
        *suuOut = suu;
    if (muOut)
        *muOut = mu;
    return true;
}

// The factor of the least-squares proportion v = k u; false when every u
// is 0. `variance` receives 1 / Σ u², the variance of k per unit s².
bool proportion(const std::vector<double> &u, const std::vector<double> &v, double &k,
                double &variance)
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
    variance = 1.0 / suu / scale / scale;
    return true;
}

// The model A e^(B τ) fitted to (τ, y) by Levenberg-Marquardt from (A, B),
// τ centred. Returns whether it converged within `maxSteps` steps; `inverse`
// receives (JᵀJ)⁻¹ at the solution as {AA, AB, BB}.
bool exponentialFit(const std::vector<double> &tau, const std::vector<double> &y, double &A,
                    double &B, int maxSteps, std::array<double, 3> &inverse)
{
    const std::size_t n = tau.size();
    double tauMax = 0, norm2 = 0; // largest |τ|, Σ y²
    for (double t : tau)
        tauMax = std::max(tauMax, std::fabs(t));
    for (double v : y)
        norm2 += v * v;
    const auto squares = [&](double a, double b) {
        double s = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double r = y[i] - a * std::exp(b * tau[i]);
            s += r * r;
        }
        return s;
    };
    struct Normal
    {
        double aa = 0, ab = 0, bb = 0; // JᵀJ
        double ga = 0, gb = 0;         // Jᵀr
    };
    const auto normal = [&](double a, double b) {
        Normal m;
        for (std::size_t i = 0; i < n; ++i) {
            const double e = std::exp(b * tau[i]);
            const double ja = e;
            const double jb = a * tau[i] * e;
            const double r = y[i] - a * e;
            m.aa += ja * ja;
            m.ab += ja * jb;
            m.bb += jb * jb;
            m.ga += ja * r;
            m.gb += jb * r;
        }
        return m;
    };

    double lambda = 1e-3;
    double sum = squares(A, B);
    bool converged = sum == 0; // the start meets every point
    for (int step = 0; step < maxSteps && !converged && std::isfinite(sum); ++step) {
        const Normal m = normal(A, B);
        bool accepted = false;
        while (!accepted && lambda <= 1e16) {
            const double maa = m.aa * (1 + lambda);
            const double mbb = m.bb * (1 + lambda);
            const double det = maa * mbb - m.ab * m.ab;
            if (!(det > 0) || !std::isfinite(det)) {
                lambda *= 10;
                continue;
            }
            const double dA = (m.ga * mbb - m.ab * m.gb) / det;
            const double dB = (maa * m.gb - m.ab * m.ga) / det;
            const double next = squares(A + dA, B + dB);
            if (std::isfinite(next) && next < sum) {
                A += dA;
                B += dB;
                sum = next;
                lambda = std::max(lambda / 10, 1e-15);
                accepted = true;
                converged =
                    std::fabs(dA) <= 1e-10 * std::fabs(A) && std::fabs(dB) * tauMax <= 1e-10;
            } else {
                lambda *= 10;
            }
        }
        if (!accepted) {
            // No step lowers the sum any more: a minimum to the precision
            // of the computation, if the gradient vanishes there or the
            // residuals are the rounding of the model's values.
            const Normal g = normal(A, B);
            converged = sum <= 1e-24 * norm2 || (std::fabs(g.ga) <= 1e-6 * std::sqrt(g.aa * sum) &&
                                                 std::fabs(g.gb) <= 1e-6 * std::sqrt(g.bb * sum));
            break;
        }
    }
    if (!converged || !std::isfinite(A) || !std::isfinite(B))
        return false;
    const Normal m = normal(A, B);
    const long double det = (long double)m.aa * m.bb - (long double)m.ab * m.ab;
    if (!(det > 0))
        return false;
    inverse = {double(m.bb / det), double(-m.ab / det), double(m.aa / det)};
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
                           const std::vector<double> &y, int maxSteps)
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

    // The model's values at the points, and the variances of a and b per
    // unit s² (the diagonal of (JᵀJ)⁻¹ in a and b).
    std::vector<double> fitted(n);
    double varA = 0, varB = 0;
    switch (kind) {
    case ModelKind::Linear:
        if (!proportion(xs, ys, f.a, varA))
            return refused(f, QStringLiteral("Toutes les abscisses sont nulles : le modèle ne "
                                             "peut pas être ajusté."));
        break;
    case ModelKind::Affine: {
        double suu = 0, mu = 0;
        if (!straightLine(xs, ys, f.a, f.b, &suu, &mu))
            return refused(f, QStringLiteral("Toutes les abscisses sont égales : le modèle ne "
                                             "peut pas être ajusté."));
        varA = 1.0 / suu;
        varB = 1.0 / double(n) + mu * mu / suu;
        break;
    }
    case ModelKind::Inverse: {
        std::vector<double> u(n);
        for (std::size_t i = 0; i < n; ++i) {
            if (xs[i] == 0)
                return refused(f, QStringLiteral("Une abscisse est nulle : le modèle inverse ne "
                                                 "peut pas être ajusté."));
            u[i] = 1.0 / xs[i];
        }
        if (!proportion(u, ys, f.a, varA))
            return refused(f, QStringLiteral("Le modèle ne peut pas être ajusté."));
        break;
    }
    case ModelKind::Power:
    case ModelKind::Exponential: {
        // Both are A e^(B τ) in τ = t - t̄, with t = ln x for the power
        // model and t = x for the exponential one: a = A e^(-B t̄), b = B.
        std::vector<double> t(n), v(n);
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
            t[i] = kind == ModelKind::Power ? std::log(xs[i]) : xs[i];
            v[i] = std::log(ys[i]);
        }
        const double centre = mean(t);
        std::vector<double> tau(n);
        for (std::size_t i = 0; i < n; ++i)
            tau[i] = t[i] - centre;
        // The start: the straight line through (τ, ln y).
        double B = 0, lnA = 0;
        if (!straightLine(tau, v, B, lnA))
            return refused(f, QStringLiteral("Toutes les abscisses sont égales : le modèle ne "
                                             "peut pas être ajusté."));
        double A = std::exp(lnA);
        std::array<double, 3> inverse{};
        if (!exponentialFit(tau, ys, A, B, maxSteps, inverse))
            return refused(f, QStringLiteral("L'ajustement ne converge pas : ce modèle ne "
                                             "convient pas à ces points."));
        f.a = A * std::exp(-B * centre);
        f.b = B;
        // e^(-B t̄) beyond double precision: the model cannot be written.
        if (!std::isfinite(f.a) || f.a == 0)
            return refused(f, QStringLiteral("Le modèle ne peut pas être ajusté : son "
                                             "coefficient a sort des nombres représentables."));
        for (std::size_t i = 0; i < n; ++i)
            fitted[i] = A * std::exp(B * tau[i]);
        // a = A e^(-B t̄): ∂a/∂A = a / A and ∂a/∂B = -t̄ a.
        const long double ratio = 1.0L / A;
        const long double c = centre;
        varA =
            double((long double)f.a * f.a *
                   (inverse[0] * ratio * ratio + c * c * inverse[2] - 2 * c * inverse[1] * ratio));
        varB = inverse[2];
        break;
    }
    }
    f.fitted = std::isfinite(f.a) && std::isfinite(f.b);
    if (!f.fitted)
        return refused(f, QStringLiteral("Le modèle ne peut pas être ajusté : les valeurs sont "
                                         "trop grandes."));
    if (kind != ModelKind::Power && kind != ModelKind::Exponential)
        for (std::size_t i = 0; i < n; ++i)
            fitted[i] = f.value(xs[i]);
    f.r2 = determination(ys, fitted);

    // The scale of the data, and how far each parameter moves the model's
    // values at the points.
    double yScale = 0, largestResidual = 0, squares = 0, reachA = 0, reachB = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double r = ys[i] - fitted[i];
        yScale = std::max(yScale, std::fabs(ys[i]));
        largestResidual = std::max(largestResidual, std::fabs(r));
        squares += r * r;
        switch (kind) {
        case ModelKind::Affine:
            reachA = std::max(reachA, std::fabs(f.a * xs[i]));
            reachB = std::fabs(f.b);
            break;
        case ModelKind::Power:
            reachA = std::max(reachA, std::fabs(fitted[i]));
            reachB = std::max(reachB, std::fabs(fitted[i] * f.b * std::log(xs[i])));
            break;
        case ModelKind::Exponential:
            reachA = std::max(reachA, std::fabs(fitted[i]));
            reachB = std::max(reachB, std::fabs(fitted[i] * f.b * xs[i]));
            break;
        default:
            reachA = std::max(reachA, std::fabs(fitted[i]));
            break;
        }
    }
    const double noise = tablePrecision * yScale;
    f.aNegligible = reachA <= noise;
    f.bNegligible = f.hasB() && reachB <= noise;
    const int freedom = int(n) - f.parameterCount();
    f.exact = freedom == 0 || largestResidual <= noise;
    if (!f.exact) {
        const double s2 = squares / freedom;
        f.ua = std::sqrt(std::max(0.0, s2 * varA));
        f.ub = f.hasB() ? std::sqrt(std::max(0.0, s2 * varB)) : 0.0;
    }
    return f;
}
