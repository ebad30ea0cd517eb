/*
 * Checks the readout functions of the gas figure with no widget involved. computeReadouts turns
 * the temperature slider code, the amount code and the enclosure width into the pressure,
 * temperature and amount texts and the thermometer column. needleAngle maps a pressure in bar to
 * the manometer needle's angle, and volumeText formats the volume label. Each test is data-driven:
 * the pressure and temperature texts use a decimal comma, the amount is shown as a mantissa and a
 * power of ten, and the volume uses a dot.
 */
#include "simulation/readouts.h"

#include <QtTest>

class TestReadouts : public QObject
{
    Q_OBJECT
private slots:
    void readouts_data();
    void readouts();
    void needleAngle_data();
    void needleAngle();
    void volumeLabel_data();
    void volumeLabel();
};

void TestReadouts::readouts_data()
{
    QTest::addColumn<int>("sliderT");
    QTest::addColumn<int>("amount");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("pressure");
    QTest::addColumn<QString>("temperature");
    QTest::addColumn<double>("columnTop");
    QTest::addColumn<QString>("mantissa");
    QTest::addColumn<QString>("exponent");
    // Code 7069 (293,1 K), 2000 µmol and width 481 give 0,002 * 8,317 * 293,1 / 4,81e-5 Pa, about
    // 1,0136 bar, shown as 1,01; 293,1 - 273,15 = 19,95 °C is shown as 20,0.
    QTest::newRow("start-up") << 7069 << 2000 << 481 << "1,01" << "20,0 ° C" << 370.025
                              << "= 2,00.10" << "-3";
    QTest::newRow("hottest") << 69 << 2000 << 481 << "3,43" << "720,0 ° C" << 20.025
                             << "= 2,00.10" << "-3";
    // -84.95 rounds away from zero in its decimal form.
    QTest::newRow("coldest") << 8118 << 2000 << 481 << "0,65" << "-85,0 ° C" << 422.475
                             << "= 2,00.10" << "-3";
    // 500 µmol is below 1000, so the mantissa keeps one decimal and the exponent is -4.
    QTest::newRow("least gas, widest") << 8118 << 500 << 672 << "0,12" << "-85,0 ° C" << 422.475
                                       << "= 5,0.10" << "-4";
    QTest::newRow("most gas, narrowest") << 69 << 3000 << 86 << "28,81" << "720,0 ° C"
                                         << 20.025 << "= 3,00.10" << "-3";
    // 999 µmol keeps the one-decimal form while its value 9,99e-4 rounds up to 1,0.10^-3; 1000
    // gets two decimals.
    QTest::newRow("999 keeps one decimal") << 7069 << 999 << 481 << "0,51" << "20,0 ° C"
                                           << 370.025 << "= 1,0.10" << "-3";
    QTest::newRow("1000 switches to two") << 7069 << 1000 << 481 << "0,51" << "20,0 ° C"
                                          << 370.025 << "= 1,00.10" << "-3";
}

void TestReadouts::readouts()
{
    QFETCH(int, sliderT);
    QFETCH(int, amount);
    QFETCH(int, width);
    QFETCH(QString, pressure);
    QFETCH(QString, temperature);
    QFETCH(double, columnTop);
    QFETCH(QString, mantissa);
    QFETCH(QString, exponent);
    ReadoutInputs in;
    in.sliderTValue = sliderT;
    in.slidernbValue = amount;
    in.enceinteWidth = width;
    const Readouts r = computeReadouts(in);
    QCOMPARE(r.pressureText, pressure);
    QCOMPARE(r.temperatureText, temperature);
    // columnTop is fractional, so it is compared within 1e-6.
    QVERIFY(qAbs(r.columnTop - columnTop) < 1e-6);
    // The column always reaches into the bulb: bottom at 457 - 12 - 3.
    QVERIFY(qAbs(r.columnTop + r.columnHeight - 442) < 1e-9);
    QCOMPARE(r.amountMantissa, mantissa);
    QCOMPARE(r.amountExponent, exponent);
}

void TestReadouts::needleAngle_data()
{
    QTest::addColumn<double>("pressure");
    QTest::addColumn<double>("angle");
    // Zero gives 2,0 and 18,5 bar gives 7,809; any pressure above 18,5 bar, even by 1e-7, gives
    // the resting angle 1,57.
    QTest::newRow("zero") << 0.0 << 2.0;
    // pressureBar takes the same three codes as the readouts; at start-up it gives about 1,0136
    // bar.
    QTest::newRow("start-up") << pressureBar(7069, 2000, 481) << 2.3183;
    QTest::newRow("18.5 keeps the law") << 18.5 << 7.809;
    QTest::newRow("beyond rests") << 18.5000001 << 1.57;
    QTest::newRow("maximum rests") << 28.8 << 1.57;
}

void TestReadouts::needleAngle()
{
    QFETCH(double, pressure);
    QFETCH(double, angle);
    // Compared within 1e-3; on failure the message prints the angle obtained.
    QVERIFY2(qAbs(::needleAngle(pressure) - angle) < 1e-3,
             qPrintable(QString::number(::needleAngle(pressure))));
}

void TestReadouts::volumeLabel_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    // A leading space, the width over ten in mL and the unit, with trailing zeros dropped: 500
    // gives " 50 mL".
    QTest::newRow("start-up") << 481 << " 48.1 mL";
    QTest::newRow("narrowest") << 86 << " 8.6 mL";
    QTest::newRow("whole") << 500 << " 50 mL";
    QTest::newRow("widest") << 672 << " 67.2 mL";
}

void TestReadouts::volumeLabel()
{
    QFETCH(int, width);
    QFETCH(QString, text);
    QCOMPARE(volumeText(width), text);
}

QTEST_MAIN(TestReadouts)
#include "tst_readouts.moc"
