/*
 * Checks TypedSetting::read, which turns the text typed for a volume, a Celsius or Kelvin
 * temperature or an amount into the integer setting of that quantity's control, or refuses it with
 * an outcome and a French message. It also checks GasModel::setTypedValue, which applies that
 * setting to the model. The settings rows give the expected setting, or a refusal with its
 * message. A loop then types every thermometer code back as kelvins and degrees. The model rows
 * start a fresh model with the piston at its start position and check all three controls and the
 * pressure readout.
 */
#include "core/limits.h"
#include "simulation/gasmodel.h"
#include "simulation/typedsetting.h"

#include <QtTest>

#include <cmath>

// "Régler une valeur…": a typed value becomes the nearest setting of its
// control, or is refused with the range.
class TestTypedSetting : public QObject
{
    Q_OBJECT
private slots:
    void settings_data();
    void settings();
    void everyTemperatureSettingReadsBack();
    void modelMovesTheControl_data();
    void modelMovesTheControl();
};

using Q = TypedSetting::Quantity;
using R = TypedSetting::Result;
// QTest::addColumn<Q> and QFETCH keep the enum in a QVariant, so the enum needs a metatype
// declaration.
Q_DECLARE_METATYPE(TypedSetting::Quantity)

void TestTypedSetting::settings_data()
{
    QTest::addColumn<Q>("quantity");
    QTest::addColumn<QString>("typed");
    // The outcome is kept as an int so this column needs no metatype, and settings() casts
    // r.outcome to int before comparing.
    QTest::addColumn<int>("outcome"); // R::Outcome
    QTest::addColumn<int>("setting");
    QTest::addColumn<QString>("message");

    // The range messages write decimals with a comma, and each quantity uses the same message for
    // values below and above its range.
    const QString vRange = QStringLiteral("La valeur doit être comprise entre 8,6 et 67,2 mL.");
    const QString cRange =
        QStringLiteral("La valeur doit être comprise entre -84,95 et 719,95 °C.");
    const QString kRange =
        QStringLiteral("La valeur doit être comprise entre 188,2 et 993,1 K.");
    const QString nRange = QStringLiteral("La valeur doit être comprise entre 0,5 et 3 mmol.");

    // Volume: piston's left edge = 84 + V * 10 pixels.
    QTest::newRow("V inside") << Q::Volume << "20" << int(R::Set) << 284 << QString();
    // Blanks around the number are ignored: 48,1 mL gives 84 + 481 = 565 pixels.
    QTest::newRow("V comma") << Q::Volume << " 48,1 " << int(R::Set) << 565 << QString();
    // A point is accepted as the decimal separator as well as a comma, and it gives the same
    // pixel.
    QTest::newRow("V point") << Q::Volume << "48.1" << int(R::Set) << 565 << QString();
    // 20,04 mL gives 84 + 200,4 = 284,4, which rounds to the nearest pixel, 284.
    QTest::newRow("V nearest pixel") << Q::Volume << "20,04" << int(R::Set) << 284 << QString();
    // 20,05 mL gives 284,5 exactly, and the tie goes to the even neighbour, 284.
    QTest::newRow("V half pixel to even") << Q::Volume << "20,05" << int(R::Set) << 284
                                          << QString();
    // The range ends fall exactly on the piston limits: 8,6 mL gives 84 + 86 = 170 pixels.
    QTest::newRow("V lowest") << Q::Volume << "8,6" << int(R::Set) << PistonLimits::Min
                              << QString();
    QTest::newRow("V highest") << Q::Volume << "67,2" << int(R::Set) << PistonLimits::Max
                               << QString();
    // A refused row has 0 as its setting only as a placeholder, because settings() compares the
    // setting only when the outcome is Set.
    QTest::newRow("V below") << Q::Volume << "8,5" << int(R::OutOfRange) << 0 << vRange;
    // 67,25 mL would round to 756,5, and the tie to even gives 756, the same pixel as 67,2. It is
    // still refused, so the range is checked on the typed value, not on the rounded setting.
    QTest::newRow("V above") << Q::Volume << "67,25" << int(R::OutOfRange) << 0 << vRange;
    QTest::newRow("V not a number") << Q::Volume << "vingt" << int(R::NotANumber) << 0
                                    << QStringLiteral(
                                           "Taper un nombre de 8,6 à 67,2 mL (par exemple 37,9).");
    // Empty text counts as not a number and gets the same hint as a word.
    QTest::newRow("V empty") << Q::Volume << "" << int(R::NotANumber) << 0
                             << QStringLiteral(
                                    "Taper un nombre de 8,6 à 67,2 mL (par exemple 37,9).");
    // Temperature: code = 10000 - T * 10.
    QTest::newRow("θ 20") << Q::Celsius << "20" << int(R::Set) << 7068 << QString();
    // 0 °C gives 10000 - 2731,5 = 7268,5, which rounds to the even 7268.
    QTest::newRow("θ 0") << Q::Celsius << "0" << int(R::Set) << 7268 << QString();
    // The code falls as the temperature rises. The coldest allowed value, -84,95 °C = 188,2 K,
    // gives 10000 - 1882 = 8118, the top code, and the hottest gives 10000 - 9931 = 69, the bottom
    // code.
    QTest::newRow("θ lowest") << Q::Celsius << "-84,95" << int(R::Set) << TemperatureCode::Max
                              << QString();
    QTest::newRow("θ highest") << Q::Celsius << "719,95" << int(R::Set) << TemperatureCode::Min
                               << QString();
    // -85 °C is 188,15 K, which would round onto the top code 8118, but the typed value lies
    // outside the range, so it is refused.
    QTest::newRow("θ below") << Q::Celsius << "-85" << int(R::OutOfRange) << 0 << cRange;
    QTest::newRow("θ above") << Q::Celsius << "720" << int(R::OutOfRange) << 0 << cRange;
    QTest::newRow("T 300") << Q::Kelvin << "300" << int(R::Set) << 7000 << QString();
    // 300,04 K gives 10000 - 3000,4 = 6999,6, which rounds to 7000.
    QTest::newRow("T nearest tenth") << Q::Kelvin << "300,04" << int(R::Set) << 7000
                                     << QString();
    QTest::newRow("T lowest") << Q::Kelvin << "188,2" << int(R::Set) << TemperatureCode::Max
                              << QString();
    QTest::newRow("T highest") << Q::Kelvin << "993,1" << int(R::Set) << TemperatureCode::Min
                               << QString();
    QTest::newRow("T below") << Q::Kelvin << "188,1" << int(R::OutOfRange) << 0 << kRange;
    QTest::newRow("T above") << Q::Kelvin << "1000" << int(R::OutOfRange) << 0 << kRange;
    // A negative kelvin value gets the same range message as any other value out of range.
    QTest::newRow("T negative") << Q::Kelvin << "-10" << int(R::OutOfRange) << 0 << kRange;
    // Amount: code = n in micromole.
    QTest::newRow("n 1,5") << Q::Amount << "1,5" << int(R::Set) << 1500 << QString();
    // 1,2345 mmol is 1234,5 µmol, and the tie to even gives 1234.
    QTest::newRow("n nearest micromole") << Q::Amount << "1,2345" << int(R::Set) << 1234
                                         << QString();
    QTest::newRow("n lowest") << Q::Amount << "0,5" << int(R::Set) << AmountCode::Min
                              << QString();
    QTest::newRow("n highest") << Q::Amount << "3" << int(R::Set) << AmountCode::Max << QString();
    // 0,4999 mmol is 499,9 µmol, which is below the 500 minimum.
    QTest::newRow("n below") << Q::Amount << "0,4999" << int(R::OutOfRange) << 0 << nRange;
    QTest::newRow("n above") << Q::Amount << "3,01" << int(R::OutOfRange) << 0 << nRange;
    // "inf" is treated as not a number rather than as a value out of range.
    QTest::newRow("n infinite") << Q::Amount << "inf" << int(R::NotANumber) << 0
                                << QStringLiteral(
                                       "Taper un nombre de 0,5 à 3 mmol (par exemple 1,75).");
}

void TestTypedSetting::settings()
{
    QFETCH(Q, quantity);
    QFETCH(QString, typed);
    QFETCH(int, outcome);
    QFETCH(int, setting);
    QFETCH(QString, message);
    const R r = TypedSetting::read(quantity, typed);
    QCOMPARE(int(r.outcome), outcome);
    QCOMPARE(r.message, message);
    // The setting is compared only when the value was accepted.
    if (r.outcome == R::Set)
        QCOMPARE(r.setting, setting);
}

// Each thermometer setting, typed as its kelvins or its degrees with the
// dialog's decimals, comes back to itself.
void TestTypedSetting::everyTemperatureSettingReadsBack()
{
    // The loop runs over the whole thermometer range, both ends included.
    for (int code = TemperatureCode::Min; code <= TemperatureCode::Max; ++code) {
        // Each code is turned back into tenths of a kelvin: code 7000 gives 3000, which is written
        // "300,0", trailing tenth included.
        const int tenths = 10000 - code;
        const QString kelvin = QString::number(tenths / 10) + u',' + QString::number(tenths % 10);
        const R k = TypedSetting::read(Q::Kelvin, kelvin);
        // θ = T - 273,15 to the hundredth, written from the tenths of kelvin.
        const int hundredths = tenths * 10 - 27315;
        // The sign is written separately and the digits come from the absolute value, because
        // integer / and % on a negative number truncate toward zero. For example, -5 hundredths is
        // written "-0,05".
        const QString celsius = (hundredths < 0 ? QStringLiteral("-") : QString()) +
                                QString::number(std::abs(hundredths) / 100) + u',' +
                                QStringLiteral("%1").arg(std::abs(hundredths) % 100, 2, 10,
                                                         QLatin1Char('0'));
        const R c = TypedSetting::read(Q::Celsius, celsius);
        // A single failure message reports both readings of the code.
        if (k.outcome != R::Set || k.setting != code || c.outcome != R::Set || c.setting != code)
            QFAIL(qPrintable(QStringLiteral("code %1: %2 K gives %3, %4 °C gives %5")
                                 .arg(code)
                                 .arg(kelvin)
                                 .arg(k.setting)
                                 .arg(celsius)
                                 .arg(c.setting)));
    }
}

void TestTypedSetting::modelMovesTheControl_data()
{
    QTest::addColumn<Q>("quantity");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("pistonLeft");
    QTest::addColumn<int>("temperatureCode");
    QTest::addColumn<int>("amountCode");
    QTest::addColumn<QString>("pressureText");
    // Each row starts from a fresh model with the piston at the start position. Rows that do not
    // set the volume leave it at 565, the temperature at 7069 and the amount at 2000 µmol.
    QTest::newRow("V 20 mL") << Q::Volume << "20" << 284 << 7069 << 2000 << "2,44";
    // 100 °C is 373,15 K, which gives 10000 - 3731,5 = 6268,5, rounding to the even 6268.
    QTest::newRow("θ 100 °C") << Q::Celsius << "100" << 565 << 6268 << 2000 << "1,29";
    QTest::newRow("T 400 K") << Q::Kelvin << "400" << 565 << 6000 << 2000 << "1,38";
    QTest::newRow("n 3 mmol") << Q::Amount << "3" << 565 << 7069 << 3000 << "1,52";
    // 4 mmol is above the 3 mmol maximum, so nothing moves and the pressure stays at the start
    // value, 1,01.
    QTest::newRow("refused") << Q::Amount << "4" << 565 << 7069 << 2000 << "1,01";
}

// Through the model: the control moves by its own path and the readouts
// follow.
void TestTypedSetting::modelMovesTheControl()
{
    QFETCH(Q, quantity);
    QFETCH(QString, typed);
    QFETCH(int, pistonLeft);
    QFETCH(int, temperatureCode);
    QFETCH(int, amountCode);
    QFETCH(QString, pressureText);
    GasModel model;
    model.initialise();
    // The piston is placed after initialise(), so every row starts from the same position,
    // whatever initialise() chose.
    model.setPistonLeft(PistonLimits::Start);
    model.setTypedValue(quantity, typed);
    QCOMPARE(model.pistonLeft(), pistonLeft);
    QCOMPARE(model.temperatureCode(), temperatureCode);
    QCOMPARE(model.amountCode(), amountCode);
    QCOMPARE(model.readouts().pressureText, pressureText);
    if (quantity == Q::Volume) // the drag's path: particles laid out at the new width
        QCOMPARE(int(model.simulation().largref), model.enceinteWidth());
}

// Because the test class is declared in this .cpp file with Q_OBJECT, the file includes its own
// moc output.
QTEST_MAIN(TestTypedSetting)
#include "tst_typedsetting.moc"
