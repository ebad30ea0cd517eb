#pragma once

#include <QString>

#include <vector>

// The models a learner can fit to the plotted points.
enum class ModelKind
{
    Linear,      // y = a x
    Affine,      // y = a x + b
    Inverse,     // y = a / x
    Power,       // y = a x^b
    Exponential, // y = a e^(b x)
};

// The result of fitting one model: its parameters with their standard
// uncertainties and the coefficient of determination, or the reason it
// could not be fitted.
struct ModelFit
{
    ModelKind kind = ModelKind::Linear;
    bool fitted = false;
    QString message; // why the model could not be fitted, in French
    double a = 0;
    double b = 0;   // unused by the one-parameter models
    double ua = 0;  // standard uncertainty of a, in a's unit
    double ub = 0;  // standard uncertainty of b
    double r2 = 0;  // coefficient of determination on y, NaN when all y are equal
    int points = 0; // how many points were used
    // The uncertainties are 0 because the points lie on the model to the
    // precision of the table, or because there are only as many points as
    // parameters.
    bool exact = false;
    // a (or b) changes the model's values at the points by less than the
    // table's precision: it is rounding noise, shown as 0.
    bool aNegligible = false;
    bool bNegligible = false;

    // The model's value at x (NaN where it is not defined).
    double value(double x) const;
    bool hasB() const;
    int parameterCount() const { return hasB() ? 2 : 1; }
};

// Least-squares fits on y itself, in double precision.
//
// Linear, inverse and affine models are solved in closed form (the inverse
// one as y = a u with u = 1 / x), from sums on centred or scaled data so
// that values far from 1 keep their digits. Power and exponential models
// are fitted by a damped Gauss-Newton (Levenberg-Marquardt) iteration on
// the sum of squared residuals of y, started from the straight line through
// (x, ln y), or (ln x, ln y) for the power model.
//
// Uncertainties: s² = Σ residuals² / (N - number of parameters) and the
// covariance s² (JᵀJ)⁻¹, J the Jacobian of the model's values at the points
// with respect to its parameters. r² is 1 - SSres / SStot on y for every
// model, SStot about the mean: it is negative when the model does worse
// than the mean (a model through the origin that misses the points).
class LeastSquares
{
public:
    // At most this many damped Gauss-Newton steps for the power and
    // exponential models; a fit that has not converged then is refused.
    static constexpr int defaultSteps = 200;

    static ModelFit fit(ModelKind kind, const std::vector<double> &x, const std::vector<double> &y,
                        int maxSteps = defaultSteps);

    // The name shown in the model list, e.g. "Affine : y = a·x + b".
    static QString name(ModelKind kind);
    // Points needed: 2, or 3 for the power and exponential models.
    static int pointsNeeded(ModelKind kind);

    // Residuals below this fraction of the largest |y| are the table's
    // rounding (its cells hold 7 significant digits).
    static constexpr double tablePrecision = 1e-6;
};
