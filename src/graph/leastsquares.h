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

// The result of fitting one model: its parameters and coefficient of
// determination, or the reason it could not be fitted.
struct ModelFit
{
    ModelKind kind = ModelKind::Linear;
    bool fitted = false;
    QString message; // why the model could not be fitted, in French
    double a = 0;
    double b = 0;   // unused by the one-parameter models
    double r2 = 0;  // coefficient of determination, NaN when all y are equal
    int points = 0; // how many points were used

    // The model's value at x (NaN where it is not defined).
    double value(double x) const;
    bool hasB() const;
};

// Least-squares fits in double precision.
//
// Linear, inverse and affine models are fitted to y directly (the inverse
// one as y = a u with u = 1 / x). Power and exponential models are fitted as
// straight lines to ln y (against ln x, and against x): a = e^(intercept),
// b = slope. Sums are taken on centred data so that values far from 1 keep
// their digits. r2 is 1 - SSres / SStot in the space the fit is made in
// (y itself, or ln y), SStot about the mean.
class LeastSquares
{
public:
    static ModelFit fit(ModelKind kind, const std::vector<double> &x, const std::vector<double> &y);

    // The name shown in the model list, e.g. "Affine : y = a·x + b".
    static QString name(ModelKind kind);
    // Points needed: 2, or 3 for the power and exponential models.
    static int pointsNeeded(ModelKind kind);
};
