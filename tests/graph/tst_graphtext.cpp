/*
 * Table-driven tests of the GraphText formatting functions and of AxisRange::resolve. Most checks
 * pair an X_data slot, which declares columns and rows, with a slot X that fetches a row and lets
 * QTEST compare the result to the named expected column. Every expected text uses a decimal comma
 * and an E exponent with at least two digits. modelLinesOfRealFits first runs LeastSquares::fit on
 * small tables and then formats the result, so it checks the fitter and the text together. The
 * other model tests fill a ModelFit by hand.
 */
#include "graph/axisrange.h"
#include "graph/graphtext.h"

#include <QtTest>

// QTest pairs each slot X_data with the slot X and runs X once per row the data slot adds.
class TestGraphText : public QObject
{
    Q_OBJECT

private slots:
    void graduation_data();
    void graduation();
    void number_data();
    void number();
    void editable_data();
    void editable();
    void measured_data();
    void measured();
    void symbol_data();
    void symbol();
    void unit_data();
    void unit();
    void parameterUnit_data();
    void parameterUnit();
    void equation_data();
    void equation();
    void modelLinesOfRealFits_data();
    void modelLinesOfRealFits();
    void parametersForTheClipboard();

    void axisRange_data();
    void axisRange();
};

void TestGraphText::graduation_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("text");
    // The decimals follow the step: step 0.25 gives two, so 0.5 shows as "0,50", and step 12.5
    // gives one, so "37,5". 1.2000000476837158 is float 1.2 and must still print "1,2". -1e-9
    // prints "0" with no minus sign. 1.5e7 switches to "1,5E+07".
    QTest::newRow("whole") << 15.0 << 5.0 << "15";
    QTest::newRow("negative") << -40.0 << 5.0 << "-40";
    QTest::newRow("zero") << 0.0 << 0.25 << "0";
    QTest::newRow("minus zero") << -1e-9 << 0.2 << "0";
    QTest::newRow("quarter") << 0.75 << 0.25 << "0,75";
    QTest::newRow("quarter on a half") << 0.5 << 0.25 << "0,50";
    QTest::newRow("one decimal") << 1.2000000476837158 << 0.2000000029802322 << "1,2";
    QTest::newRow("sum of float steps") << 0.30000001192092896 << 0.05000000074505806 << "0,30";
    QTest::newRow("1.25") << 3.75 << 1.25 << "3,75";
    QTest::newRow("12.5") << 37.5 << 12.5 << "37,5";
    QTest::newRow("tens") << 250.0 << 50.0 << "250";
    QTest::newRow("large") << 1.5e7 << 5e6 << "1,5E+07";
    QTest::newRow("tiny") << 1.5e-5 << 5e-6 << "1,5E-05";
}

void TestGraphText::graduation()
{
    QFETCH(double, value);
    QFETCH(double, step);
    QTEST(GraphText::graduation(value, step), "text");
}

void TestGraphText::number_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Values keep four significant digits: 48.754 gives "48,75", 4 gives "4,000", 0.01 gives
    // "0,01000". 9.99971 rounds up to 10 and keeps four digits as "10,00". 123456 stays whole,
    // while 1234567 turns to "1,235E+06". Zero is plain "0".
    QTest::newRow("48.754") << 48.754 << "48,75";
    QTest::newRow("4") << 4.0 << "4,000";
    QTest::newRow("0.01") << 0.01 << "0,01000";
    QTest::newRow("-273.15") << -273.15 << "-273,2";
    QTest::newRow("rounds up a decade") << 9.99971 << "10,00";
    QTest::newRow("123456") << 123456.0 << "123456";
    QTest::newRow("1.2345e6") << 1234567.0 << "1,235E+06";
    QTest::newRow("small") << 1.23456e-5 << "1,235E-05";
    QTest::newRow("0") << 0.0 << "0";
}

void TestGraphText::number()
{
    QFETCH(double, value);
    QTEST(GraphText::number(value), "text");
}

// What "Choisir les échelles…" writes in its fields.
void TestGraphText::editable_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Editable text keeps no trailing zeros: 100 gives "100", 2.5 gives "2,5", 3e30 gives "3E+30".
    // 1234.567 keeps all seven digits.
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("whole") << 100.0 << "100";
    QTest::newRow("decimal") << 2.5 << "2,5";
    QTest::newRow("negative") << -300.5 << "-300,5";
    QTest::newRow("exponent ending in 0") << 3e30 << "3E+30";
    QTest::newRow("exponent of 10") << 1.5e10 << "1,5E+10";
    QTest::newRow("small") << 1.25e-5 << "1,25E-05";
    QTest::newRow("seven digits") << 1234.567 << "1234,567";
}

void TestGraphText::editable()
{
    QFETCH(double, value);
    QTEST(GraphText::editable(value), "text");
}

void TestGraphText::measured_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("uncertainty");
    QTest::addColumn<QString>("text");
    // The uncertainty keeps two significant digits and the value is cut at the same decimal: 0.063
    // gives three decimals, so "48,754". 9.96 ± 0.996 rounds the uncertainty to 1.0, so the value
    // becomes "10,0". Large or tiny values share one exponent in "(…)E+07". A zero uncertainty
    // leaves the value in number() form, "48,75 ± 0".
    QTest::newRow("two digits") << 48.754 << 0.063 << "48,754 ± 0,063";
    QTest::newRow("a trailing zero kept") << 48.75 << 0.06 << "48,750 ± 0,060";
    QTest::newRow("negative") << -0.5011005 << 0.0021788 << "-0,5011 ± 0,0022";
    QTest::newRow("rounds up a decade") << 9.96 << 0.996 << "10,0 ± 1,0";
    QTest::newRow("value under its uncertainty") << 0.0012 << 0.05 << "0,001 ± 0,050";
    QTest::newRow("no minus on a zero") << -0.0001 << 0.05 << "0,000 ± 0,050";
    QTest::newRow("units") << 12.34 << 1.5 << "12,3 ± 1,5";
    QTest::newRow("hundreds") << 123456.0 << 1234.0 << "123500 ± 1200";
    QTest::newRow("millions") << 1.0e7 << 5e5 << "(1,000 ± 0,050)E+07";
    QTest::newRow("micro") << 5.3e-6 << 1.2e-8 << "(5,300 ± 0,012)E-06";
    QTest::newRow("exact") << 48.754 << 0.0 << "48,75 ± 0";
    QTest::newRow("exact zero") << 0.0 << 0.0 << "0 ± 0";
}

void TestGraphText::measured()
{
    QFETCH(double, value);
    QFETCH(double, uncertainty);
    QTEST(GraphText::measured(value, uncertainty), "text");
}

void TestGraphText::symbol_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("symbol");
    // A trailing unit in parentheses is dropped whether or not a space comes before it, while
    // "ln(P)" is kept whole. Surrounding blanks are trimmed.
    QTest::newRow("plain") << "P"
                           << "P";
    QTest::newRow("unit") << "P (bar)"
                          << "P";
    QTest::newRow("glued unit") << "V(mL)"
                                << "V";
    QTest::newRow("blanks") << "  θ  "
                            << "θ";
    QTest::newRow("default") << "C1"
                             << "C1";
    QTest::newRow("expression") << "1/V (1/mL)"
                                << "1/V";
    QTest::newRow("function") << "ln(P)"
                              << "ln(P)";
    QTest::newRow("words") << "Volume d'air (mL)"
                           << "Volume d'air";
}

void TestGraphText::unit_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("unit");
    // An empty QString means no unit. "ln(P)" has none, while "sqr(V) (mL)" still yields "mL".
    QTest::newRow("recorded") << "P (bar)"
                              << "bar";
    QTest::newRow("glued") << "V(mL)"
                           << "mL";
    QTest::newRow("inverse") << "1/V (1/mL)"
                             << "1/mL";
    QTest::newRow("compound") << "C (mol/L)"
                              << "mol/L";
    QTest::newRow("none") << "θ" << QString();
    QTest::newRow("function, no unit") << "ln(P)" << QString();
    QTest::newRow("function with a unit") << "sqr(V) (mL)"
                                          << "mL";
    QTest::newRow("default") << "C3" << QString();
}

void TestGraphText::unit()
{
    QFETCH(QString, title);
    QTEST(GraphText::unit(title), "unit");
}

void TestGraphText::parameterUnit_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("b");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("unit");
    // The kinds are stored as int because the column is declared int, and parameterUnit gets them
    // back through ModelKind(kind). The flag b asks for the second parameter's unit instead of the
    // first.
    const int linear = int(ModelKind::Linear), affine = int(ModelKind::Affine),
              inverse = int(ModelKind::Inverse), power = int(ModelKind::Power),
              exponential = int(ModelKind::Exponential);
    // For P = a/V, a carries y times x, "bar·mL". Slopes carry y/x, exponential a carries y's unit
    // and b carries 1/x. Power parameters get no unit when x has one, but a takes y's unit if x
    // has none. An x already in "1/mL" simplifies the product or quotient, and a compound x is
    // wrapped in parentheses.
    QTest::newRow("P = a/V") << inverse << false << "mL"
                             << "bar"
                             << "bar·mL";
    QTest::newRow("affine a") << affine << false << "mL"
                              << "bar"
                              << "bar/mL";
    QTest::newRow("affine b") << affine << true << "mL"
                              << "bar"
                              << "bar";
    QTest::newRow("linear against °C") << linear << false << "°C"
                                       << "bar"
                                       << "bar/°C";
    QTest::newRow("exponential a") << exponential << false << "s"
                                   << "V"
                                   << "V";
    QTest::newRow("exponential b") << exponential << true << "s"
                                   << "V"
                                   << "1/s";
    QTest::newRow("power a, fractional power") << power << false << "mL"
                                               << "bar" << QString();
    QTest::newRow("power a, x without unit") << power << false << QString() << "bar"
                                             << "bar";
    QTest::newRow("power b") << power << true << "mL"
                             << "bar" << QString();
    QTest::newRow("against 1/V") << linear << false << "1/mL"
                                 << "bar"
                                 << "bar·mL";
    QTest::newRow("inverse of 1/V") << inverse << false << "1/mL"
                                    << "bar"
                                    << "bar/mL";
    QTest::newRow("compound denominator") << linear << false << "m/s"
                                          << "m"
                                          << "m/(m/s)";
    QTest::newRow("y without unit") << linear << false << "s" << QString() << "1/s";
    QTest::newRow("no unit") << inverse << false << QString() << QString() << QString();
}

void TestGraphText::parameterUnit()
{
    QFETCH(int, kind);
    QFETCH(bool, b);
    QFETCH(QString, x);
    QFETCH(QString, y);
    QTEST(GraphText::parameterUnit(ModelKind(kind), b, x, y), "unit");
}

void TestGraphText::symbol()
{
    QFETCH(QString, title);
    QTEST(GraphText::symbol(title), "symbol");
}

void TestGraphText::equation_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<QString>("text");
    // Coefficients are shown in number() form with a middle dot for products. A negative b is
    // written as " - 0,1500". A power exponent sits in parentheses. "V" and "P" are passed as the
    // x and y names.
    QTest::newRow("linear") << int(ModelKind::Linear) << 2.5 << 0.0 << "P = 2,500·V";
    QTest::newRow("affine") << int(ModelKind::Affine) << 0.0082199 << 2.492
                            << "P = 0,008220·V + 2,492";
    QTest::newRow("affine minus") << int(ModelKind::Affine) << 1.94 << -0.15
                                  << "P = 1,940·V - 0,1500";
    QTest::newRow("inverse") << int(ModelKind::Inverse) << 48.754 << 0.0 << "P = 48,75/V";
    QTest::newRow("power") << int(ModelKind::Power) << 48.754 << -1.0 << "P = 48,75·V^(-1,000)";
    QTest::newRow("exponential") << int(ModelKind::Exponential) << 2.0 << 0.0125
                                 << "P = 2,000·e^(0,01250·V)";
}

// Fits of the program on small tables, as the panel shows them: x in
// parentheses when it is an expression, parameters with their units,
// rounding noise as 0, r² in words when negative.
void TestGraphText::modelLinesOfRealFits_data()
{
    QTest::addColumn<int>("kind");
    // The x and y columns are QList<double>, and the fit receives std::vector copies of them.
    QTest::addColumn<QList<double>>("x");
    QTest::addColumn<QList<double>>("y");
    QTest::addColumn<QString>("xTitle");
    QTest::addColumn<QString>("yTitle");
    QTest::addColumn<QStringList>("lines");
    // P = 0,027116 / (1/V) exactly; 1/V has no unit, so a is in bar.
    QTest::newRow("inverse of an expression")
        << int(ModelKind::Inverse) << QList<double>{0.05, 0.04, 0.025}
        << QList<double>{0.027116 / 0.05, 0.027116 / 0.04, 0.027116 / 0.025} << "1/V"
        << "P (bar)"
        << QStringList{"P = 0,02712/(1/V)", "a = (0,02712 ± 0) bar", "r² = 1,000000",
                       "(ajustement exact)"};
    // A function title such as "ln(V)" is used as it stands in the equation. With no units,
    // parameters are shown without parentheses.
    QTest::newRow("function of a column")
        << int(ModelKind::Inverse) << QList<double>{1, 2, 4} << QList<double>{4, 2, 1} << "ln(V)"
        << "P"
        << QStringList{"P = 4,000/ln(V)", "a = 4,000 ± 0", "r² = 1,000000", "(ajustement exact)"};
    QTest::newRow("sum in parentheses, power")
        << int(ModelKind::Power) << QList<double>{1, 2, 4} << QList<double>{3, 6, 12} << "(T+273)"
        << "P"
        << QStringList{"P = 3,000·(T+273)^(1,000)", "a = 3,000 ± 0", "b = 1,000 ± 0",
                       "r² = 1,000000", "(ajustement exact)"};
    // An x such as "k*t" is wrapped in parentheses inside the exponent. A fitted b of exactly zero
    // prints as "0".
    QTest::newRow("product, exponential")
        << int(ModelKind::Exponential) << QList<double>{0, 1, 2} << QList<double>{2, 2, 2} << "k*t"
        << "N"
        << QStringList{"N = 2,000·e^(0·(k*t))", "a = 2,000 ± 0", "b = 0 ± 0", "r² = 1,000000",
                       "(ajustement exact)"};
    // Products such as 48.75*0.1 leave rounding noise in b, which must still print as "0".
    QTest::newRow("exact affine, noise as 0")
        << int(ModelKind::Affine) << QList<double>{0.1, 0.7, 1.3, 2.9}
        << QList<double>{48.75 * 0.1, 48.75 * 0.7, 48.75 * 1.3, 48.75 * 2.9} << "x"
        << "y"
        << QStringList{"y = 48,75·x + 0", "a = 48,75 ± 0", "b = 0 ± 0", "r² = 1,000000",
                       "(ajustement exact)"};
    // Two points for two parameters give the note "(2 points, 2 paramètres)" in place of
    // "(ajustement exact)".
    QTest::newRow("two points") << int(ModelKind::Affine) << QList<double>{20, 40}
                                << QList<double>{2.5, 1.25} << "V (mL)"
                                << "P (bar)"
                                << QStringList{"P = -0,06250·V + 3,750",
                                               "a = (-0,06250 ± 0) bar/mL", "b = (3,750 ± 0) bar",
                                               "r² = 1,000000", "(2 points, 2 paramètres)"};
    // a = 17/14 ± √(5/392) by hand; r² = 1 - (5/14) / (42/9).
    QTest::newRow("linear with its uncertainty")
        << int(ModelKind::Linear) << QList<double>{1, 2, 3} << QList<double>{1, 2, 4} << "t (s)"
        << "d (m)" << QStringList{"d = 1,214·t", "a = (1,21 ± 0,11) m/s", "r² = 0,923469"};
    // a = 26/7, SSR = 363/7 against SStot = 2: r² = 1 - 363/14.
    QTest::newRow("through the origin, missing the points")
        << int(ModelKind::Linear) << QList<double>{1, 2, 3} << QList<double>{10, 9, 8} << "x"
        << "y"
        << QStringList{"y = 3,714·x", "a = 3,7 ± 1,4",
                       "r² = -24,928571 : modèle inadapté à ces points"};
}

void TestGraphText::modelLinesOfRealFits()
{
    QFETCH(int, kind);
    QFETCH(QList<double>, x);
    QFETCH(QList<double>, y);
    QFETCH(QString, xTitle);
    QFETCH(QString, yTitle);
    // If fitting fails, QVERIFY2 reports f.message before any text is compared.
    const ModelFit f = LeastSquares::fit(ModelKind(kind), std::vector<double>(x.begin(), x.end()),
                                         std::vector<double>(y.begin(), y.end()));
    QVERIFY2(f.fitted, qPrintable(f.message));
    QTEST(GraphText::modelLines(f, xTitle, yTitle), "lines");
}

void TestGraphText::equation()
{
    QFETCH(int, kind);
    // Only kind, fitted, a and b are set. The other fields keep ModelFit's defaults.
    ModelFit f;
    f.kind = ModelKind(kind);
    f.fitted = true;
    QFETCH(double, a);
    QFETCH(double, b);
    f.a = a;
    f.b = b;
    QTEST(GraphText::equation(f, "V", "P"), "text");
}

void TestGraphText::parametersForTheClipboard()
{
    // The clipboard text lists the model with its general form, the equation, each parameter with
    // uncertainty and unit, r² to six decimals and the point count. ua 0.0000123 rounds to
    // 0,000012, so a shows six decimals, "0,008220". ub 0.00387 rounds to 0,0039, so b becomes
    // "2,4920".
    ModelFit f;
    f.kind = ModelKind::Affine;
    f.fitted = true;
    f.a = 0.0082199;
    f.b = 2.492;
    f.ua = 0.0000123;
    f.ub = 0.00387;
    f.r2 = 0.9996804;
    f.points = 4;
    QCOMPARE(GraphText::parameters(f, "θ (°C)", "P (bar)"),
             QStringLiteral("Affine : y = a·x + b\nP = 0,008220·θ + 2,492\n"
                            "a = (0,008220 ± 0,000012) bar/°C\nb = (2,4920 ± 0,0039) bar\n"
                            "r² = 0,999680\n4 points"));
}

void TestGraphText::axisRange_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("origin");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<float>("lo");
    QTest::addColumn<float>("hi");
    // Values 20, 30, 60 and a cell that is not a number.
    QTest::newRow("automatic with origin") << true << true << 0.0 << 0.0 << true << 0.0f << 60.0f;
    QTest::newRow("automatic without origin")
        << true << false << 0.0 << 0.0 << true << 20.0f << 60.0f;
    QTest::newRow("chosen") << false << false << -300.0 << 100.0 << true << -300.0f << 100.0f;
    QTest::newRow("chosen away from zero")
        << false << false << 10.0 << 100.0 << true << 10.0f << 100.0f;
    QTest::newRow("chosen with origin") << false << true << 10.0 << 100.0 << true << 0.0f << 100.0f;
    QTest::newRow("chosen empty") << false << false << 5.0 << 5.0 << false << 0.0f << 0.0f;
    QTest::newRow("chosen reversed") << false << false << 5.0 << 1.0 << false << 0.0f << 0.0f;
}

void TestGraphText::axisRange()
{
    // The cells without a value hold std::nullopt, and the automatic rows expect a range set only
    // by 20 and 60.
    const std::vector<GraphCell> column = {{false, 20.0f},
                                           {false, 30.0f},
                                           {false, std::nullopt},
                                           {true, std::nullopt},
                                           {false, 60.0f}};
    AxisRange range;
    QFETCH(bool, automatic);
    QFETCH(bool, origin);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    range.automatic = automatic;
    range.origin = origin;
    range.minimum = minimum;
    range.maximum = maximum;
    // lo and hi are compared only when resolve returns true. Their values after a false return are
    // not checked.
    float lo = 0, hi = 0;
    QFETCH(bool, drawn);
    QCOMPARE(range.resolve(column, lo, hi), drawn);
    if (drawn) {
        QTEST(lo, "lo");
        QTEST(hi, "hi");
    }
}

// QTEST_MAIN builds the application and runs the test object. The .moc include compiles the
// Q_OBJECT class declared in this file.
QTEST_MAIN(TestGraphText)
#include "tst_graphtext.moc"
