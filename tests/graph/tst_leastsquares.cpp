#include "graph/graphtext.h"
#include "graph/leastsquares.h"
#include "simulation/readouts.h"

#include <QtTest>

#include <cmath>
#include <random>
#include <vector>

using Values = std::vector<double>;

Q_DECLARE_METATYPE(ModelKind)
Q_DECLARE_METATYPE(Values)

namespace {

Values list(std::initializer_list<double> v)
{
    return Values(v);
}

bool close(double value, double reference, double relative)
{
    if (reference == 0)
        return std::fabs(value) <= relative;
    return std::fabs(value - reference) <= relative * std::fabs(reference);
}

// A plain Levenberg fit of y = a g(t) with g = e^(b t), t = ln x for the
// power model and x for the exponential one, written apart from the
// program: long double, the parameters as they are (no centring), damping
// by λ I, started from the line through (t, ln y) from plain sums, and
// iterated until no step lowers the sum of squares.
struct Reference
{
    long double a = 0, b = 0;   // the parameters
    long double ua = 0, ub = 0; // their standard uncertainties
    long double r2 = 0;         // on y
};

Reference referenceFit(ModelKind kind, const Values &x, const Values &y)
{
    const std::size_t n = x.size();
    std::vector<long double> t(n), v(n);
    for (std::size_t i = 0; i < n; ++i) {
        t[i] = kind == ModelKind::Power ? std::log((long double)x[i]) : (long double)x[i];
        v[i] = y[i];
    }
    long double st = 0, sl = 0, stt = 0, stl = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const long double l = std::log(v[i]);
        st += t[i];
        sl += l;
        stt += t[i] * t[i];
        stl += t[i] * l;
    }
    long double b = (n * stl - st * sl) / (n * stt - st * st);
    long double a = std::exp((sl - b * st) / n);
    const auto sum = [&](long double pa, long double pb) {
        long double s = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const long double r = v[i] - pa * std::exp(pb * t[i]);
            s += r * r;
        }
        return s;
    };
    struct Normal
    {
        long double aa = 0, ab = 0, bb = 0, ga = 0, gb = 0;
    };
    const auto normal = [&](long double pa, long double pb) {
        Normal m;
        for (std::size_t i = 0; i < n; ++i) {
            const long double e = std::exp(pb * t[i]);
            const long double ja = e, jb = pa * t[i] * e, r = v[i] - pa * e;
            m.aa += ja * ja;
            m.ab += ja * jb;
            m.bb += jb * jb;
            m.ga += ja * r;
            m.gb += jb * r;
        }
        return m;
    };
    long double s = sum(a, b), lambda = 1e-3L;
    for (int k = 0; k < 100000; ++k) {
        const Normal m = normal(a, b);
        bool lower = false;
        for (; lambda < 1e30L && !lower; lambda *= 4) {
            const long double maa = m.aa + lambda, mbb = m.bb + lambda;
            const long double det = maa * mbb - m.ab * m.ab;
            const long double da = (m.ga * mbb - m.ab * m.gb) / det;
            const long double db = (maa * m.gb - m.ab * m.ga) / det;
            const long double next = sum(a + da, b + db);
            if (next < s) {
                a += da;
                b += db;
                s = next;
                lower = true;
            }
        }
        if (!lower)
            break;
        lambda = std::max(lambda / 64, 1e-20L);
    }
    Reference ref;
    ref.a = a;
    ref.b = b;
    const Normal m = normal(a, b);
    const long double det = m.aa * m.bb - m.ab * m.ab;
    const long double s2 = s / (n - 2);
    ref.ua = std::sqrt(s2 * m.bb / det);
    ref.ub = std::sqrt(s2 * m.aa / det);
    long double mean = 0, total = 0;
    for (long double value : v)
        mean += value / n;
    for (long double value : v)
        total += (value - mean) * (value - mean);
    ref.r2 = 1 - s / total;
    return ref;
}

// A discharge u = 5·e^(-t/2) read at t = 0, 2, 4, 6, 8 s to 0,01 V, each
// reading off by up to 0,02 V.
const Values dischargeTimes = {0, 2, 4, 6, 8};
const Values dischargeVolts = {5.01, 1.84, 0.67, 0.26, 0.08};

} // namespace

class TestLeastSquares : public QObject
{
    Q_OBJECT

private slots:
    void matchesReference_data();
    void matchesReference();
    void refusesWhatCannotBeFitted_data();
    void refusesWhatCannotBeFitted();
    void exactDataGivesExactModel_data();
    void exactDataGivesExactModel();
    void directFitMatchesIndependentReference_data();
    void directFitMatchesIndependentReference();
    void dischargeFittedOnTheVoltage();
    void uncertaintiesByHand_data();
    void uncertaintiesByHand();
    void stepsAreBounded();
    void roundingNoiseAndPoorModels();
    void neverWorseThanTheLogSpaceStart();

    void boyleMariotteFromTheSimulator();
    void absoluteZeroFromGayLussac();
};

// Reference values: exact rational least squares on the same tables,
// computed apart from this program.
void TestLeastSquares::matchesReference_data()
{
    QTest::addColumn<ModelKind>("kind");
    QTest::addColumn<Values>("x");
    QTest::addColumn<Values>("y");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("r2");
    QTest::newRow("linear") << ModelKind::Linear << list({1, 2, 3, 4}) << list({2.1, 3.9, 6.2, 7.8})
                            << 1.99 << 0.0 << 0.9948677248677249;
    QTest::newRow("linear small") << ModelKind::Linear << list({0.001, 0.002, 0.003})
                                  << list({0.005, 0.011, 0.014}) << 4.9285714285714288 << 0.0
                                  << 0.95408163265306123;
    QTest::newRow("affine") << ModelKind::Affine << list({1, 2, 3, 4}) << list({2.1, 3.9, 6.2, 7.8})
                            << 1.9399999999999999 << 0.15000000000000013 << 0.99566137566137569;
    QTest::newRow("affine far from zero")
        << ModelKind::Affine << list({100000, 100001, 100002, 100003})
        << list({0.001, 0.0012, 0.0013, 0.0017}) << 0.00021999999999999998 << -21.999029999999998
        << 0.93076923076923079;
    QTest::newRow("affine decreasing")
        << ModelKind::Affine << list({-50, 0, 50, 100}) << list({2.09, 2.48, 2.9, 3.32})
        << 0.0082199999999999999 << 2.492 << 0.99968042609853525;
    QTest::newRow("inverse") << ModelKind::Inverse << list({1, 2, 4, 5})
                             << list({10.2, 4.9, 2.6, 1.9}) << 10.11460258780037 << 0.0
                             << 0.99876742333905277;
}

void TestLeastSquares::matchesReference()
{
    QFETCH(ModelKind, kind);
    QFETCH(Values, x);
    QFETCH(Values, y);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, r2);
    const ModelFit f = LeastSquares::fit(kind, x, y);
    QVERIFY2(f.fitted, qPrintable(f.message));
    QVERIFY2(close(f.a, a, 1e-9), qPrintable(QString::number(f.a, 'g', 17)));
    if (f.hasB())
        QVERIFY2(close(f.b, b, 1e-9), qPrintable(QString::number(f.b, 'g', 17)));
    QVERIFY2(close(f.r2, r2, 1e-9), qPrintable(QString::number(f.r2, 'g', 17)));
    QCOMPARE(f.points, int(x.size()));
    QVERIFY(f.message.isEmpty());
}

void TestLeastSquares::refusesWhatCannotBeFitted_data()
{
    QTest::addColumn<ModelKind>("kind");
    QTest::addColumn<Values>("x");
    QTest::addColumn<Values>("y");
    QTest::addColumn<QString>("message");
    QTest::newRow("linear, one point") << ModelKind::Linear << list({1}) << list({2})
                                       << "Il faut au moins 2 points pour ajuster ce modèle.";
    QTest::newRow("affine, one point") << ModelKind::Affine << list({1}) << list({2})
                                       << "Il faut au moins 2 points pour ajuster ce modèle.";
    QTest::newRow("inverse, no point") << ModelKind::Inverse << list({}) << list({})
                                       << "Il faut au moins 2 points pour ajuster ce modèle.";
    QTest::newRow("power, two points") << ModelKind::Power << list({1, 2}) << list({1, 4})
                                       << "Il faut au moins 3 points pour ajuster ce modèle.";
    QTest::newRow("exponential, two points")
        << ModelKind::Exponential << list({1, 2}) << list({1, 4})
        << "Il faut au moins 3 points pour ajuster ce modèle.";
    QTest::newRow("power, x = 0")
        << ModelKind::Power << list({0, 1, 2}) << list({1, 2, 3})
        << "Le modèle puissance demande des abscisses strictement positives.";
    QTest::newRow("power, x < 0")
        << ModelKind::Power << list({1, -1, 2}) << list({1, 2, 3})
        << "Le modèle puissance demande des abscisses strictement positives.";
    QTest::newRow("power, y = 0")
        << ModelKind::Power << list({1, 2, 3}) << list({1, 0, 3})
        << "Le modèle puissance demande des ordonnées strictement positives.";
    QTest::newRow("exponential, y = 0")
        << ModelKind::Exponential << list({1, 2, 3}) << list({1, 2, 0})
        << "Le modèle exponentiel demande des ordonnées strictement positives.";
    QTest::newRow("exponential, y < 0")
        << ModelKind::Exponential << list({1, 2, 3}) << list({-1, 2, 3})
        << "Le modèle exponentiel demande des ordonnées strictement positives.";
    QTest::newRow("inverse, x = 0")
        << ModelKind::Inverse << list({0, 1, 2}) << list({1, 2, 3})
        << "Une abscisse est nulle : le modèle inverse ne peut pas être ajusté.";
    QTest::newRow("affine, equal x")
        << ModelKind::Affine << list({2, 2, 2}) << list({1, 2, 3})
        << "Toutes les abscisses sont égales : le modèle ne peut pas être ajusté.";
    QTest::newRow("exponential, equal x")
        << ModelKind::Exponential << list({2, 2, 2}) << list({1, 2, 3})
        << "Toutes les abscisses sont égales : le modèle ne peut pas être ajusté.";
    QTest::newRow("power, equal x")
        << ModelKind::Power << list({3, 3, 3}) << list({1, 2, 3})
        << "Toutes les abscisses sont égales : le modèle ne peut pas être ajusté.";
    QTest::newRow("power, y < 0")
        << ModelKind::Power << list({1, 2, 3}) << list({1, 2, -3})
        << "Le modèle puissance demande des ordonnées strictement positives.";
    QTest::newRow("linear, x all 0")
        << ModelKind::Linear << list({0, 0}) << list({1, 2})
        << "Toutes les abscisses sont nulles : le modèle ne peut pas être ajusté.";
    QTest::newRow("exponential, a underflows")
        << ModelKind::Exponential << list({1000, 1001, 1002}) << list({0.001, 0.0022, 0.0047})
        << "Le modèle ne peut pas être ajusté : son coefficient a sort des nombres représentables.";
    QTest::newRow("not a number")
        << ModelKind::Affine << list({1, 2, qQNaN()}) << list({1, 2, 3})
        << "Une valeur n'est pas un nombre : le modèle ne peut pas être ajusté.";
}

void TestLeastSquares::refusesWhatCannotBeFitted()
{
    QFETCH(ModelKind, kind);
    QFETCH(Values, x);
    QFETCH(Values, y);
    const ModelFit f = LeastSquares::fit(kind, x, y);
    QVERIFY(!f.fitted);
    QTEST(f.message, "message");
    QVERIFY(std::isnan(f.value(1.0)));
    // Nothing to write for a model that was not fitted, the reason instead.
    QVERIFY(GraphText::equation(f, "x", "y").isEmpty());
    QCOMPARE(GraphText::parameters(f, "x", "y"), f.message);
}

// Points exactly on a curve of the model give back its parameters, with
// r² = 1, whatever their magnitude.
void TestLeastSquares::exactDataGivesExactModel_data()
{
    QTest::addColumn<ModelKind>("kind");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<Values>("x");
    QTest::newRow("linear 1e-3") << ModelKind::Linear << 3e-3 << 0.0 << list({1e-3, 2e-3, 5e-3});
    QTest::newRow("affine 1e5") << ModelKind::Affine << 2.5 << -1e5
                                << list({1e5, 1e5 + 1, 1e5 + 3, 1e5 + 7});
    QTest::newRow("affine 1e-3") << ModelKind::Affine << -4e-3 << 1e-3 << list({1e-3, 2e-3, 4e-3});
    QTest::newRow("inverse") << ModelKind::Inverse << 48.75 << 0.0 << list({20, 30, 40, 50, 60});
    QTest::newRow("power") << ModelKind::Power << 0.5 << -1.5 << list({0.1, 1, 10, 100});
    QTest::newRow("exponential") << ModelKind::Exponential << 2e5 << -0.02
                                 << list({-50, 0, 50, 100});
}

void TestLeastSquares::exactDataGivesExactModel()
{
    QFETCH(ModelKind, kind);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(Values, x);
    ModelFit truth;
    truth.kind = kind;
    truth.fitted = true;
    truth.a = a;
    truth.b = b;
    Values y;
    for (double v : x)
        y.push_back(truth.value(v));
    const ModelFit f = LeastSquares::fit(kind, x, y);
    QVERIFY2(f.fitted, qPrintable(f.message));
    QVERIFY2(close(f.a, a, 1e-9), qPrintable(QString::number(f.a, 'g', 17)));
    if (f.hasB())
        QVERIFY2(close(f.b, b, 1e-9) || std::fabs(f.b - b) < 1e-12,
                 qPrintable(QString::number(f.b, 'g', 17)));
    QVERIFY2(std::fabs(f.r2 - 1) < 1e-9, qPrintable(QString::number(f.r2, 'g', 17)));
    // Nothing left to be uncertain about.
    QVERIFY(f.exact);
    QCOMPARE(f.ua, 0.0);
    QCOMPARE(f.ub, 0.0);
    QVERIFY(!f.aNegligible);
    QVERIFY(!f.bNegligible);
}

// Power and exponential models fitted on y itself, as the reference does.
void TestLeastSquares::directFitMatchesIndependentReference_data()
{
    QTest::addColumn<ModelKind>("kind");
    QTest::addColumn<Values>("x");
    QTest::addColumn<Values>("y");
    QTest::newRow("discharge") << ModelKind::Exponential << dischargeTimes << dischargeVolts;
    // 100 e^(-0,6 x) with deviations of a few units, which weigh most on
    // the small values when fitted on ln y.
    QTest::newRow("exponential, additive noise")
        << ModelKind::Exponential << list({0, 1, 2, 3, 4, 5, 6})
        << list({101.5, 52.9, 31.1, 15.03, 11.07, 3.98, 3.23});
    QTest::newRow("exponential growth")
        << ModelKind::Exponential << list({0, 1, 2, 3, 4}) << list({1, 2.7, 7.5, 20, 54});
    QTest::newRow("power") << ModelKind::Power << list({1, 2, 3, 4, 5})
                           << list({3, 11.5, 27.5, 47, 76});
    // Boyle-Mariotte read to three decimals, with a reading error.
    QTest::newRow("power, Boyle-Mariotte") << ModelKind::Power << list({20, 30, 40, 50, 60})
                                           << list({2.441, 1.622, 1.221, 0.974, 0.815});
    QTest::newRow("power, far from 1")
        << ModelKind::Power << list({1e-3, 2e-3, 5e-3, 1e-2}) << list({2.1e5, 7.0e4, 1.8e4, 6.4e3});
}

void TestLeastSquares::directFitMatchesIndependentReference()
{
    QFETCH(ModelKind, kind);
    QFETCH(Values, x);
    QFETCH(Values, y);
    const Reference ref = referenceFit(kind, x, y);
    const ModelFit f = LeastSquares::fit(kind, x, y);
    QVERIFY2(f.fitted, qPrintable(f.message));
    QVERIFY2(
        close(f.a, double(ref.a), 1e-9),
        qPrintable(
            QStringLiteral("%1 against %2").arg(f.a, 0, 'g', 17).arg(double(ref.a), 0, 'g', 17)));
    QVERIFY2(
        close(f.b, double(ref.b), 1e-9),
        qPrintable(
            QStringLiteral("%1 against %2").arg(f.b, 0, 'g', 17).arg(double(ref.b), 0, 'g', 17)));
    QVERIFY2(std::fabs(f.r2 - double(ref.r2)) < 1e-12, qPrintable(QString::number(f.r2, 'g', 17)));
    QVERIFY(!f.exact);
    QVERIFY2(close(f.ua, double(ref.ua), 1e-6), qPrintable(QString::number(f.ua, 'g', 17)));
    QVERIFY2(close(f.ub, double(ref.ub), 1e-6), qPrintable(QString::number(f.ub, 'g', 17)));
}

// The discharge of the lesson: the direct fit, not the one on ln u
// (a = 5,134, b = -0,5116), whose curve passes under the first point.
void TestLeastSquares::dischargeFittedOnTheVoltage()
{
    const ModelFit f = LeastSquares::fit(ModelKind::Exponential, dischargeTimes, dischargeVolts);
    QVERIFY(f.fitted);
    QCOMPARE(GraphText::number(f.a), QStringLiteral("5,010"));
    QCOMPARE(GraphText::number(f.b), QStringLiteral("-0,5011"));
    QCOMPARE(GraphText::determination(f), QStringLiteral("r² = 0,999982"));
    QCOMPARE(GraphText::parameter(f, false, "t (s)", "u (V)"),
             QStringLiteral("a = (5,0101 ± 0,0098) V"));
    QCOMPARE(GraphText::parameter(f, true, "t (s)", "u (V)"),
             QStringLiteral("b = (-0,5011 ± 0,0022) 1/s"));
    QVERIFY(std::fabs(f.value(0) - 5.01) < 0.001);
}

// Uncertainties worked out by hand: s² = SSR / (N - p) and the diagonal of
// s² (JᵀJ)⁻¹.
void TestLeastSquares::uncertaintiesByHand_data()
{
    QTest::addColumn<ModelKind>("kind");
    QTest::addColumn<Values>("x");
    QTest::addColumn<Values>("y");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("ua");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("ub");
    QTest::addColumn<bool>("exact");
    // ŷ = 1,5 x - 1/6, residuals 1/6, -1/3, 1/6: SSR = 1/6 = s²; Sxx = 2.
    QTest::newRow("affine") << ModelKind::Affine << list({0, 1, 2}) << list({0, 1, 3}) << 1.5
                            << std::sqrt(1.0 / 12) << -1.0 / 6 << std::sqrt(5.0) / 6 << false;
    // a = 17/14, residuals -3/14, -6/14, 5/14: s² = 5/28, Σx² = 14.
    QTest::newRow("linear") << ModelKind::Linear << list({1, 2, 3}) << list({1, 2, 4}) << 17.0 / 14
                            << std::sqrt(5.0 / 392) << 0.0 << 0.0 << false;
    // u = 1/x: a = 86/21, residuals -2/21, -1/21, 10/21: s² = 5/42, Σu² = 21/16.
    QTest::newRow("inverse") << ModelKind::Inverse << list({1, 2, 4}) << list({4, 2, 1.5})
                             << 86.0 / 21 << std::sqrt(40.0) / 21 << 0.0 << 0.0 << false;
    // Two points for two parameters: no freedom left, nothing to estimate.
    QTest::newRow("affine, two points")
        << ModelKind::Affine << list({1, 2}) << list({3, 5.5}) << 2.5 << 0.0 << 0.5 << 0.0 << true;
}

void TestLeastSquares::uncertaintiesByHand()
{
    QFETCH(ModelKind, kind);
    QFETCH(Values, x);
    QFETCH(Values, y);
    const ModelFit f = LeastSquares::fit(kind, x, y);
    QVERIFY(f.fitted);
    QFETCH(double, a);
    QFETCH(double, ua);
    QFETCH(double, b);
    QFETCH(double, ub);
    QVERIFY2(close(f.a, a, 1e-12), qPrintable(QString::number(f.a, 'g', 17)));
    QVERIFY2(close(f.ua, ua, 1e-12), qPrintable(QString::number(f.ua, 'g', 17)));
    QVERIFY2(close(f.b, b, 1e-12), qPrintable(QString::number(f.b, 'g', 17)));
    QVERIFY2(close(f.ub, ub, 1e-12), qPrintable(QString::number(f.ub, 'g', 17)));
    QTEST(f.exact, "exact");
}

// The iteration stops after its bound and says so rather than showing a
// model it has not reached.
void TestLeastSquares::stepsAreBounded()
{
    const ModelFit cut =
        LeastSquares::fit(ModelKind::Exponential, dischargeTimes, dischargeVolts, 2);
    QVERIFY(!cut.fitted);
    QCOMPARE(cut.message, QStringLiteral("L'ajustement ne converge pas : ce modèle ne convient "
                                         "pas à ces points."));
    QVERIFY(LeastSquares::fit(ModelKind::Exponential, dischargeTimes, dischargeVolts).fitted);
}

// r² on y for every model, so that a model through the origin that misses
// the points has a negative one; a parameter that moves the model by less
// than the table's digits is rounding noise.
void TestLeastSquares::roundingNoiseAndPoorModels()
{
    const ModelFit poor = LeastSquares::fit(ModelKind::Linear, list({1, 2, 3}), list({10, 9, 8}));
    QVERIFY(poor.fitted);
    // a = 52/14; SSR = 10,5 ... against SStot = 2.
    const double a = 52.0 / 14;
    const double ssr = std::pow(10 - a, 2) + std::pow(9 - 2 * a, 2) + std::pow(8 - 3 * a, 2);
    QVERIFY(close(poor.r2, 1 - ssr / 2, 1e-12));
    QVERIFY(poor.r2 < 0);

    // 48,75 x exactly: the intercept is the rounding of the sums.
    Values x, y;
    for (double v : {0.1, 0.7, 1.3, 2.9})
        x.push_back(v), y.push_back(48.75 * v);
    const ModelFit exact = LeastSquares::fit(ModelKind::Affine, x, y);
    QVERIFY(exact.fitted);
    QVERIFY(exact.bNegligible);
    QVERIFY(!exact.aNegligible);
    QVERIFY(exact.exact);
    // An intercept of a thousandth of the values is not noise.
    for (double &v : y)
        v += 0.1;
    const ModelFit shifted = LeastSquares::fit(ModelKind::Affine, x, y);
    QVERIFY(!shifted.bNegligible);
}

// Boyle-Mariotte with the simulator's own pressure: P V = n R T.
void TestLeastSquares::boyleMariotteFromTheSimulator()
{
    const int sliderT = 7069;  // T = 293.1 K
    const int slidernb = 2000; // n = 2e-3 mol
    Values v, p, inverseV;
    for (int mL : {20, 30, 40, 50, 60}) {
        v.push_back(mL);
        inverseV.push_back(1.0 / mL);
        // As the table holds it: single precision.
        p.push_back(double(float(pressureBar(sliderT, slidernb, mL * 10))));
    }
    // n R T in bar·mL: the pressure the simulator gives for 1 mL.
    const double nRT = pressureBar(sliderT, slidernb, 10);
    QVERIFY(nRT > 40 && nRT < 60);

    const ModelFit inverse = LeastSquares::fit(ModelKind::Inverse, v, p);
    QVERIFY(inverse.fitted);
    QCOMPARE(GraphText::number(inverse.a), GraphText::number(nRT));
    QCOMPARE(GraphText::determination(inverse), QStringLiteral("r² = 1,000000"));

    const ModelFit affine = LeastSquares::fit(ModelKind::Affine, inverseV, p);
    QVERIFY(affine.fitted);
    QVERIFY2(std::fabs(affine.b) < 1e-5, qPrintable(QString::number(affine.b)));
    QCOMPARE(GraphText::number(affine.a), GraphText::number(nRT));
}

// Gay-Lussac: P against θ at fixed V is a line that meets P = 0 at
// -273,15 °C.
void TestLeastSquares::absoluteZeroFromGayLussac()
{
    Values theta, p;
    for (int celsius = -50; celsius <= 100; celsius += 25) {
        // The thermometer's value nearest to that temperature.
        const int sliderT = 10000 - int(std::lround((celsius + 273.15) * 10));
        ReadoutInputs in;
        in.sliderTValue = sliderT;
        const Readouts r = computeReadouts(in);
        QString shown = r.temperatureText;
        shown.remove(QStringLiteral(" ° C")).replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        theta.push_back(shown.trimmed().toDouble(&ok));
        QVERIFY2(ok, qPrintable(r.temperatureText));
        p.push_back(double(float(r.pressureBar)));
    }
    const ModelFit f = LeastSquares::fit(ModelKind::Affine, theta, p);
    QVERIFY(f.fitted);
    const double zero = -f.b / f.a; // where the line meets P = 0
    QVERIFY2(std::fabs(zero + 273) <= 2, qPrintable(QString::number(zero)));
    QVERIFY(f.r2 > 0.99999);
}

// On many noisy tables of every scale, a power or exponential model that is
// shown has finite parameters and uncertainties, and its sum of squares on
// y is never above that of the straight line through the logarithms it
// starts from.
void TestLeastSquares::neverWorseThanTheLogSpaceStart()
{
    std::mt19937 random(31);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int fitted = 0;
    for (int run = 0; run < 400; ++run) {
        const ModelKind kind = run % 2 ? ModelKind::Power : ModelKind::Exponential;
        const int n = 3 + run % 9;
        const double xScale = std::pow(10.0, int(unit(random) * 8) - 4);
        const double yScale = std::pow(10.0, int(unit(random) * 12) - 6);
        const double b = (unit(random) - 0.5) * 4;
        const double noise = unit(random) * 0.3;
        Values x, y;
        for (int i = 0; i < n; ++i) {
            const double t = (i + 1 + unit(random)) * xScale;
            const double clean =
                kind == ModelKind::Power ? std::pow(t / xScale, b) : std::exp(b * t / xScale);
            x.push_back(t);
            y.push_back(yScale * clean * (1 + noise * (unit(random) - 0.5)));
        }
        const ModelFit f = LeastSquares::fit(kind, x, y);
        if (!f.fitted) {
            QVERIFY2(!f.message.isEmpty(), qPrintable(QString::number(run)));
            continue;
        }
        ++fitted;
        for (double v : {f.a, f.b, f.ua, f.ub, f.r2})
            QVERIFY2(std::isfinite(v), qPrintable(QString::number(run)));
        QVERIFY(f.r2 <= 1 + 1e-12);
        // The start: the line through (t, ln y), t = ln x or x.
        long double st = 0, sl = 0, stt = 0, stl = 0;
        for (int i = 0; i < n; ++i) {
            const long double t = kind == ModelKind::Power ? std::log((long double)x[i]) : x[i];
            const long double l = std::log((long double)y[i]);
            st += t, sl += l, stt += t * t, stl += t * l;
        }
        const long double slope = (n * stl - st * sl) / (n * stt - st * st);
        const long double start = (sl - slope * st) / n;
        long double fromStart = 0, direct = 0;
        for (int i = 0; i < n; ++i) {
            const long double t = kind == ModelKind::Power ? std::log((long double)x[i]) : x[i];
            fromStart += std::pow(y[i] - std::exp(start + slope * t), 2);
            direct += std::pow(y[i] - f.value(x[i]), 2);
        }
        QVERIFY2(direct <= fromStart * (1 + 1e-9),
                 qPrintable(QStringLiteral("run %1: %2 against %3")
                                .arg(run)
                                .arg(double(direct))
                                .arg(double(fromStart))));
    }
    QVERIFY(fitted > 350);
}

QTEST_MAIN(TestLeastSquares)
#include "tst_leastsquares.moc"
