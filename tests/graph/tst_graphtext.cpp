#include "graph/axisrange.h"
#include "graph/graphtext.h"

#include <QtTest>

class TestGraphText : public QObject
{
    Q_OBJECT

private slots:
    void graduation_data();
    void graduation();
    void number_data();
    void number();
    void symbol_data();
    void symbol();
    void equation_data();
    void equation();
    void parametersForTheClipboard();

    void axisRange_data();
    void axisRange();
};

void TestGraphText::graduation_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("text");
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

void TestGraphText::symbol_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("symbol");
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

void TestGraphText::equation()
{
    QFETCH(int, kind);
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
    ModelFit f;
    f.kind = ModelKind::Affine;
    f.fitted = true;
    f.a = 0.0082199;
    f.b = 2.492;
    f.r2 = 0.9996804;
    f.points = 4;
    QCOMPARE(GraphText::parameters(f, "θ", "P"),
             QStringLiteral("Affine : y = a·x + b\nP = 0,008220·θ + 2,492\na = 0,008220\n"
                            "b = 2,492\nr² = 0,999680\n4 points"));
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
    float lo = 0, hi = 0;
    QFETCH(bool, drawn);
    QCOMPARE(range.resolve(column, lo, hi), drawn);
    if (drawn) {
        QTEST(lo, "lo");
        QTEST(hi, "hi");
    }
}

QTEST_MAIN(TestGraphText)
#include "tst_graphtext.moc"
