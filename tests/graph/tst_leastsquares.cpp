#include "graph/graphtext.h"
#include "graph/leastsquares.h"
#include "simulation/readouts.h"

#include <QtTest>

#include <cmath>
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

    void boyleMariotteFromTheSimulator();
    void absoluteZeroFromGayLussac();
};

// Reference values: exact rational least squares on the same tables (on the
// logarithms for the power and exponential models), computed apart from
// this program.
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
    QTest::newRow("power") << ModelKind::Power << list({1, 2, 3, 4, 5})
                           << list({3, 11.5, 27.5, 47, 76}) << 2.957186343164846
                           << 2.0083240879887612 << 0.99962417899063227;
    QTest::newRow("exponential") << ModelKind::Exponential << list({0, 1, 2, 3, 4})
                                 << list({1, 2.7, 7.5, 20, 54}) << 1.0024875929374033
                                 << 0.99804485936722565 << 0.99996397924338454;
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

QTEST_MAIN(TestLeastSquares)
#include "tst_leastsquares.moc"
