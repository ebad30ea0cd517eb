/*
 * Checks the conversions between numbers and text. nombretexte writes a double with 15 significant
 * digits and nombretexteSimple writes a float with 7, each in fixed or exponent form with a
 * leading blank or minus. valeurtexte and valeurtexteChecked read such texts back, and
 * formatPattern and formatPatternSimple write a value through a display pattern whose decimal
 * separator is a comma unless one is passed. Table-driven slots fix exact texts. Randomised slots
 * with fixed seeds compare the digits with snprintf's correctly rounded output and check that
 * writing, reading and writing again gives the same text.
 */
#include "expression/numbertext.h"

#include <QtTest>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    void nombretexte_data();
    void nombretexte();
    void nombretexteSimple_data();
    void nombretexteSimple();
    void nombretexteMatchesCorrectRounding();
    void nombretexteReadsBack();
    void valeurtexte_data();
    void valeurtexte();
    void valeurtexteOutOfRange_data();
    void valeurtexteOutOfRange();
    void valeurtexteLongTexts();
    void formatPattern_data();
    void formatPattern();
    void formatPatternSimple_data();
    void formatPatternSimple();
    void singleTextReadsBackUnchanged();
    void formatPatternSeparator();
    void nonFinite();
};

void TestNumberText::nombretexte_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("half") << 0.5 << " .5";
    QTest::newRow("negative quarter") << -0.25 << "-.25";
    QTest::newRow("zero") << 0.0 << " 0";
    // Negative zero is written without a minus, the same as zero.
    QTest::newRow("negative zero") << -0.0 << " 0";
    // The fixed form is used from .0001 up to just below 1E+15; smaller or larger magnitudes take
    // the exponent form.
    QTest::newRow("1E-05 switches to exponent") << 0.00001 << " 1E-05";
    QTest::newRow(".0001 stays fixed") << 0.0001 << " .0001";
    QTest::newRow("16 digits") << 1234567890123456.0 << " 1.23456789012346E+15";
    QTest::newRow("15 digits stay fixed") << 123456789012345.0 << " 123456789012345";
    QTest::newRow("1E+15") << 1e15 << " 1E+15";
    QTest::newRow("whole") << 14.0 << " 14";
    QTest::newRow("negative whole") << -6.0 << "-6";
    QTest::newRow("config number") << 7069.0 << " 7069";
    // 4*atan(1) is pi in double precision, written to 15 significant digits.
    QTest::newRow("pi") << 4 * std::atan(1.0) << " 3.14159265358979";
    QTest::newRow("0.1+0.2") << 0.1 + 0.2 << " .3";
    QTest::newRow("third") << 1.0 / 3 << " .333333333333333";
    QTest::newRow("tan 90 degrees")
        << std::tan(90 * 4 * std::atan(1.0) / 180) << " 1.63312393531954E+16";
    QTest::newRow("ln 2") << std::log(2.0) << " .693147180559945";
    QTest::newRow("ln 5") << std::log(5.0) << " 1.6094379124341";
    // 123456789012344.5 is exactly representable, so this is a true tie, and it rounds away from
    // zero to ...345.
    QTest::newRow("tie rounds away (down side)") << 123456789012344.5 << " 123456789012345";
    QTest::newRow("tie rounds away (up side)") << 123456789012345.5 << " 123456789012346";
    QTest::newRow("negative tie") << -123456789012344.5 << "-123456789012345";
    // Rounding to 15 digits carries into a 16th integer digit, and the resulting 1E+15 then takes
    // the exponent form.
    QTest::newRow("carry to next power") << 999999999999999.9 << " 1E+15";
    // The exponent has at least two digits and grows to three when needed.
    QTest::newRow("three-digit exponent") << 1e100 << " 1E+100";
    QTest::newRow("small three-digit exponent") << -2.5e-300 << "-2.5E-300";
    QTest::newRow("largest double") << DBL_MAX << " 1.79769313486232E+308";
    QTest::newRow("smallest subnormal") << 4.9406564584124654e-324 << " 4.94065645841247E-324";
    QTest::newRow("exponent form with fraction") << -0.000012345 << "-1.2345E-05";
}

void TestNumberText::nombretexte()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(::nombretexte(value)), text);
}

void TestNumberText::nombretexteSimple_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("2,5") << 2.5f << " 2.5";
    // Singles are written with 7 significant digits: 1234567.89 rounds to 1234568.
    QTest::newRow("rounded to 7 digits") << 1234567.89f << " 1234568";
    QTest::newRow("-0,5") << -0.5f << "-.5";
    QTest::newRow("0.1 has no float noise") << 0.1f << " .1";
    // For singles the fixed form ends below 1E+07 instead of 1E+15.
    QTest::newRow("1E+07 is the first exponent form") << 1e7f << " 1E+07";
    QTest::newRow("9999999 stays fixed") << 9999999.0f << " 9999999";
    QTest::newRow("8 digits") << 12345678.0f << " 1.234568E+07";
    QTest::newRow("small") << 0.00001f << " 1E-05";
    QTest::newRow("pi") << 3.14159265f << " 3.141593";
    QTest::newRow("zero") << 0.0f << " 0";
    QTest::newRow("largest float") << FLT_MAX << " 3.402823E+38";
    // Singles lie further apart than 7-digit decimals at the top of these
    // decades: the value is the one the short text stands for.
    QTest::newRow("1E+28") << 1e28f << " 1E+28";
    // 9.999999e27f and 1e28f are the same single, so the shorter text is the one written.
    QTest::newRow("9,999999E+27 is 1E+28 as a single") << 9.999999e27f << " 1E+28";
    QTest::newRow("9,56E-10") << 9.56e-10f << " 9.56E-10";
}

void TestNumberText::nombretexteSimple()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(::nombretexteSimple(value)), text);
}

// Away from exact ties, rounding to 15 significant digits must agree with
// the C library's correctly rounded conversion.
void TestNumberText::nombretexteMatchesCorrectRounding()
{
    std::mt19937_64 random(20240601);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (int i = 0; i < 20000; ++i) {
        // Mantissas from 1 to 10 scaled by 10^-30 to 10^30 cover both the fixed and the exponent
        // forms.
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        char exact[96];
        // %.60e gives 61 significant digits; the digits after the 15th form the tail used to spot
        // an exact tie such as "5000...".
        std::snprintf(exact, sizeof exact, "%.60e", value);
        const QString tail = QString::fromLatin1(exact).section('e', 0, 0).remove('.').mid(15);
        if (tail.startsWith('5') && tail.mid(1).count('0') == tail.size() - 1)
            continue; // an exact tie: the C library rounds it to even, we away from zero
        char reference[64];
        // %.14e gives 15 correctly rounded significant digits. Trailing zeros are chopped because
        // nombretexte does not write them.
        std::snprintf(reference, sizeof reference, "%.14e", value);
        QString digits = QString::fromLatin1(reference).section('e', 0, 0).remove('.');
        while (digits.endsWith('0'))
            digits.chop(1);
        // Only the significant digits are compared. " .0001" loses its point and blank to become
        // "0001", then leading zeros to become "1", which matches "1.00000000000000e-04" once its
        // trailing zeros are chopped.
        QString ours = QString::fromStdString(::nombretexte(value)).section('E', 0, 0);
        ours.remove('.').remove(' ');
        while (ours.startsWith('0'))
            ours.remove(0, 1);
        while (ours.endsWith('0'))
            ours.chop(1);
        QVERIFY2(ours == digits, qPrintable(QString::fromLatin1(reference) + " vs " +
                                            QString::fromStdString(::nombretexte(value))));
    }
}

// The decimal conversion is read back to the same text.
void TestNumberText::nombretexteReadsBack()
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    // Exponents up to 300 keep values far below DBL_MAX, whose own 15-digit text reads as out of
    // range (see valeurtexteOutOfRange).
    std::uniform_int_distribution<int> exponent(-320, 300);
    for (int i = 0; i < 5000; ++i) {
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        const std::string text = ::nombretexte(value);
        // Reading the 15-digit text must give a value that writes back to the same digits, even
        // for subnormals.
        QCOMPARE(::nombretexte(::valeurtexte(text)), text);
        const float single = static_cast<float>(value);
        // A value that overflows a float is skipped. For singles, equality of the float read back
        // is checked instead of the text.
        if (std::isfinite(single)) {
            const std::string singleText = ::nombretexteSimple(single);
            QCOMPARE(static_cast<float>(::valeurtexte(singleText)), single);
        }
    }
}

void TestNumberText::valeurtexte_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("decimal conversion") << " 14" << 14.0;
    QTest::newRow("no zero before point") << " .5" << 0.5;
    QTest::newRow("negative") << "-.25" << -0.25;
    QTest::newRow("plus sign") << "+3" << 3.0;
    // Text starting with a letter other than an exponent letter, or with a ")", reads as 0 rather
    // than failing.
    QTest::newRow("column reference") << "C1" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("closing parenthesis") << ")" << 0.0;
    QTest::newRow("stops at parenthesis") << ".5)" << 0.5;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    // Space, tab and newline are skipped anywhere, even between a sign and its digits; a carriage
    // return ends the number.
    QTest::newRow("blanks anywhere") << " 1 2\t3\n4" << 1234.0;
    QTest::newRow("blank between sign and digits") << "  -  3" << -3.0;
    QTest::newRow("carriage return is not a blank") << "1\r2" << 1.0;
    QTest::newRow("exponent") << "1.5E-3" << 0.0015;
    QTest::newRow("lower-case exponent") << "2e3" << 2000.0;
    QTest::newRow("D exponent") << "1D2" << 100.0;
    QTest::newRow("d exponent with sign") << "1d+2" << 100.0;
    // An exponent letter or sign with no digits after it is ignored, and the mantissa read so far
    // is kept.
    QTest::newRow("exponent without digits") << "1E" << 1.0;
    QTest::newRow("exponent sign without digits") << "1E+" << 1.0;
    QTest::newRow("exponent with blanks") << "1 E - 2" << 0.01;
    QTest::newRow("lone sign") << "-" << 0.0;
    QTest::newRow("lone point") << "." << 0.0;
    // Only one sign is accepted, so a second sign makes the text read as 0.
    QTest::newRow("double sign") << "--3" << 0.0;
    QTest::newRow("exponent alone") << "E5" << 0.0;
    QTest::newRow("leading zeros after point") << "0.000125" << 0.000125;
    QTest::newRow("operator ends number") << "2*3" << 2.0;
    QTest::newRow("text after number") << "12abc" << 12.0;
    QTest::newRow("comma is not a separator") << "1,5" << 1.0;
    QTest::newRow("underflow reads as zero") << "1E-400" << 0.0;
    QTest::newRow("subnormal") << "4.94065645841247E-324" << 4.9406564584124654e-324;
    QTest::newRow("largest double") << "1.7976931348623157E+308" << DBL_MAX;
    // A zero mantissa stays zero however large its exponent is.
    QTest::newRow("huge zero") << "0E+99999" << 0.0;
}

void TestNumberText::valeurtexte()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    const std::string bytes = text.toStdString();
    // Both readers must agree, and the checked reader must accept every row here, including texts
    // that read as 0 or stop early.
    QCOMPARE(::valeurtexte(bytes), value);
    const std::optional<double> checked = valeurtexteChecked(bytes);
    QVERIFY(checked.has_value());
    QCOMPARE(*checked, value);
}

void TestNumberText::valeurtexteOutOfRange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("negative");

    // The text of DBL_MAX rounded to 15 digits is slightly above DBL_MAX and is out of range.
    QTest::newRow("rounded largest double") << "1.79769313486232E+308" << false;
    QTest::newRow("1E+400") << "1E+400" << false;
    QTest::newRow("negative") << " - 1E400" << true;
    QTest::newRow("huge exponent") << "1E99999999999999999999" << false;
    QTest::newRow("D exponent") << "2D309" << false;
}

void TestNumberText::valeurtexteOutOfRange()
{
    QFETCH(QString, text);
    QFETCH(bool, negative);
    const std::string bytes = text.toStdString();
    QVERIFY(!valeurtexteChecked(bytes).has_value());
    // On overflow the checked reader returns no value, while the plain reader returns infinity
    // with the text's sign.
    QCOMPARE(::valeurtexte(bytes), negative ? -HUGE_VAL : HUGE_VAL);
}

void TestNumberText::valeurtexteLongTexts()
{
    QCOMPARE(::valeurtexte(std::string(10000, '0') + "7"), 7.0);
    // 7E-10001 underflows to 0, whereas 10000 leading zeros before the 7 do not change the value.
    QCOMPARE(::valeurtexte("." + std::string(10000, '0') + "7"), 0.0);
    QVERIFY(!valeurtexteChecked("1" + std::string(10000, '0')).has_value());
    // Digits far beyond double precision still have to round to the nearest double.
    QCOMPARE(::valeurtexte("1." + std::string(10000, '3')), 1.0 + 1.0 / 3);
    QCOMPARE(::valeurtexte(std::string(10000, ' ') + "5"), 5.0);
    std::string controls;
    for (int c = 1; c < 32; ++c)
        controls += static_cast<char>(c);
    // The control bytes start at code 1, which is not a blank and ends the number before any
    // digit, so the text reads as 0.
    QCOMPARE(::valeurtexte(controls + "5"), 0.0);
}

void TestNumberText::formatPattern_data()
{
    // In these patterns a "0" is a required digit and a "#" an optional one. E+00 always writes
    // the exponent sign, while E-00 writes it only when the exponent is negative. Quoted text, or
    // a character after a backslash, is copied as it stands.
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");

    // Pressure label.
    QTest::newRow("#0.0# start-up pressure") << 1.0132 << "#0.0#"
                                             << "1,01";
    QTest::newRow("#0.0# one decimal kept") << 1.0 << "#0.0#"
                                            << "1,0";
    QTest::newRow("#0.0# second decimal") << 1.25 << "#0.0#"
                                          << "1,25";
    QTest::newRow("#0.0# below one") << 0.05 << "#0.0#"
                                     << "0,05";
    // The double nearest 12.345 lies below it, but the value is first written to 15 digits as
    // 12.345, and rounding that text gives 12,35.
    QTest::newRow("#0.0# rounds the 15-digit form") << 12.345 << "#0.0#"
                                                    << "12,35";
    QTest::newRow("#0.0# high") << 18.499 << "#0.0#"
                                << "18,5";
    // Temperature label.
    QTest::newRow("##0.0 start-up") << 20.0 << "##0.0"
                                    << "20,0";
    // Ties round away from zero: -84.95 gives -85,0 and 0.25 gives 0,3.
    QTest::newRow("##0.0 tie away from zero") << -84.95 << "##0.0"
                                              << "-85,0";
    QTest::newRow("##0.0 positive tie") << 0.25 << "##0.0"
                                        << "0,3";
    QTest::newRow("##0.0 hundreds") << 719.95 << "##0.0"
                                    << "720,0";
    QTest::newRow("##0.0 more digits than placeholders") << 12345.0 << "##0.0"
                                                         << "12345,0";
    // A value that rounds to zero is written without its minus sign.
    QTest::newRow("##0.0 negative rounding to zero") << -0.04 << "##0.0"
                                                     << "0,0";
    QTest::newRow("##0.0 kelvin difference") << 273.1 - 273.15 << "##0.0"
                                             << "0,0";
    // Amount of gas.
    QTest::newRow("0.00E-00 2000") << 2000 * 1e-6 << "0.00E-00"
                                   << "2,00E-03";
    QTest::newRow("0.00E-00 1000") << 1000 * 1e-6 << "0.00E-00"
                                   << "1,00E-03";
    QTest::newRow("0.00E-00 3000") << 3000 * 1e-6 << "0.00E-00"
                                   << "3,00E-03";
    QTest::newRow("0.0E-00 500") << 500 * 1e-6 << "0.0E-00"
                                 << "5,0E-04";
    // 9.99E-04 rounded to one decimal becomes 10,0, which carries into 1,0E-03.
    QTest::newRow("0.0E-00 999 carries") << 999 * 1e-6 << "0.0E-00"
                                         << "1,0E-03";
    QTest::newRow("0.0E-00 positive exponent unsigned") << 12345.0 << "0.0E-00"
                                                        << "1,2E04";
    // Table formats in double precision (column results).
    QTest::newRow("########0.00") << 3.14159 << "########0.00"
                                  << "3,14";
    // Integer digits beyond the number of placeholders are all written.
    QTest::newRow("########0.00 beyond placeholders") << 1e12 << "########0.00"
                                                      << "1000000000000,00";
    QTest::newRow("########0.00 tie") << 2.675 << "########0.00"
                                      << "2,68";
    // -0.0005 rounds away from zero to -0,001 and, being non-zero, keeps its minus.
    QTest::newRow("########0.000") << -0.0005 << "########0.000"
                                   << "-0,001";
    QTest::newRow("0.00E+00") << 1234.5 << "0.00E+00"
                              << "1,23E+03";
    QTest::newRow("0.00E+00 zero") << 0.0 << "0.00E+00"
                                   << "0,00E+00";
    QTest::newRow("0.00E+00 carry") << 9.996 << "0.00E+00"
                                    << "1,00E+01";
    QTest::newRow("0.000E+00 three-digit exponent") << 1.5e-100 << "0.000E+00"
                                                    << "1,500E-100";
    // Free form.
    QTest::newRow("free whole") << 14.0 << ""
                                << "14";
    QTest::newRow("free below one") << 0.5 << ""
                                    << "0,5";
    QTest::newRow("free negative below one") << -0.25 << ""
                                             << "-0,25";
    QTest::newRow("free zero") << 0.0 << ""
                               << "0";
    QTest::newRow("free 15 digits") << 1.0 / 3 << ""
                                    << "0,333333333333333";
    QTest::newRow("free exponent") << 1.5e20 << ""
                                   << "1,5E+20";
    QTest::newRow("free small exponent") << 0.00001 << ""
                                         << "1E-05";
    QTest::newRow("free graph division") << 12.5 << ""
                                         << "12,5";
    // Calculator's scientific display.
    QTest::newRow("#.#######E+00 8 digits") << 1234.5678 << "#.#######E+00"
                                            << "1,2345678E+03";
    QTest::newRow("#.#######E+00 point always written") << 5.0 << "#.#######E+00"
                                                        << "5,E+00";
    QTest::newRow("#.#######E+00 rounds to 8 digits") << 1.0 / 3 << "#.#######E+00"
                                                      << "3,3333333E-01";
    QTest::newRow("#.#######E+00 negative") << -14.0 << "#.#######E+00"
                                            << "-1,4E+01";
    QTest::newRow("#.#######E+00 zero") << 0.0 << "#.#######E+00"
                                        << "0,E+00";
    QTest::newRow("#.#######E+00 large") << 1e300 << "#.#######E+00"
                                         << "1,E+300";
    // Literals around the number.
    QTest::newRow("literal suffix") << 20.0 << "##0.0\" ° C\""
                                    << "20,0 ° C";
    // The backslash copies the "x" literally, and the minus is written before it.
    QTest::newRow("escaped prefix") << -3.0 << "\\x0"
                                    << "-x3";
}

void TestNumberText::formatPattern()
{
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(::formatPattern(value, pattern.toStdString())), text);
}

void TestNumberText::formatPatternSimple_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");

    // A sort pattern with up to 30 decimals: 29 "#" before the "0.", then 30 "#" after it.
    const QString sortPattern = QString(29, '#') + "0." + QString(30, '#');
    // One value and its expected text in each of the five patterns, in the same order as the
    // patterns array below.
    struct Sample
    {
        const char *name;
        float value;
        const char *texts[5];
    };
    // The number-format dialog's example table.
    const Sample samples[] = {
        {"pi", 3.141593f, {"3,14", "3,142", "3,141593", "3,14E+00", "3,142E+00"}},
        {"-32135,35",
         -32135.35f,
         {"-32135,35", "-32135,350", "-32135,35", "-3,21E+04", "-3,214E+04"}},
        {"0,0258", 0.0258f, {"0,03", "0,026", "0,0258", "2,58E-02", "2,580E-02"}},
    };
    const char *patterns[5] = {"########0.00", "########0.000", "", "0.00E+00", "0.000E+00"};
    for (const Sample &sample : samples) {
        for (int i = 0; i < 5; ++i) {
            // The row tag is built from the sample name and the pattern, which keeps the 15 rows
            // distinct.
            QTest::addRow("%s in \"%s\"", sample.name, patterns[i])
                << sample.value << patterns[i] << sample.texts[i];
        }
    }

    // Cell editing.
    QTest::newRow("1,5 free") << 1.5f << ""
                              << "1,5";
    QTest::newRow("1,5 three decimals") << 1.5f << "########0.000"
                                        << "1,500";
    QTest::newRow("1,5 scientific") << 1.5f << "0.00E+00"
                                    << "1,50E+00";
    QTest::newRow("1E3 free") << 1000.0f << ""
                              << "1000";
    // The free form for singles rounds to 7 digits: 1234567.89 gives 1234568.
    QTest::newRow("1234567,89 free") << 1234567.89f << ""
                                     << "1234568";
    QTest::newRow("3,14159 two decimals") << 3.14159f << "########0.00"
                                          << "3,14";
    QTest::newRow("1234,5 scientific") << 1234.5f << "0.00E+00"
                                       << "1,23E+03";
    QTest::newRow("1230 free") << 1230.0f << ""
                               << "1230";
    QTest::newRow("free exponent") << 1.5e8f << ""
                                   << "1,5E+08";
    QTest::newRow("free small") << 0.00001f << ""
                                << "1E-05";
    QTest::newRow("free 7 digits") << 9999999.0f << ""
                                   << "9999999";
    QTest::newRow("free 0.1 without float noise") << 0.1f << ""
                                                  << "0,1";
    QTest::newRow("sequence step") << 7.5f << ""
                                   << "7,5";
    QTest::newRow("1E+28 free") << 1e28f << ""
                                << "1E+28";
    // Sort pattern: every digit of the single-precision value.
    QTest::newRow("sort whole") << 3.0f << sortPattern << "3,";
    QTest::newRow("sort fraction") << -2.25f << sortPattern << "-2,25";
    QTest::newRow("sort below one") << 0.1f << sortPattern << "0,1";
    QTest::newRow("sort large") << 1.5e20f << sortPattern << "150000000000000000000,";
    // 1e-30 still fits in 30 decimals; 1e-32 rounds to zero and gives "0,".
    QTest::newRow("sort tiny") << 1e-30f << sortPattern << "0,000000000000000000000000000001";
    QTest::newRow("sort too tiny") << 1e-32f << sortPattern << "0,";
    // FLT_MAX is written as its 7 significant digits 3402823 followed by zeros, 39 integer digits
    // in all.
    QTest::newRow("sort largest float")
        << FLT_MAX << sortPattern << "340282300000000000000000000000000000000,";
}

void TestNumberText::formatPatternSimple()
{
    QFETCH(float, value);
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(::formatPatternSimple(value, pattern.toStdString())), text);
}

// A number typed with at most 7 significant digits is written back, in the
// free form, as a text that stands for the same single and has no more
// digits than were typed (never "9,999999E+27" for "1E+28"); written in any
// of the table's formats, read and written again, it keeps its text (a cell
// keeps its text through a save and a reload). Over every magnitude a cell
// holds.
void TestNumberText::singleTextReadsBackUnchanged()
{
    const char *patterns[5] = {"########0.00", "########0.000", "", "0.00E+00", "0.000E+00"};
    std::mt19937 random(28);
    std::uniform_int_distribution<int> digitCount(1, 7);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponent(-30, 30);
    // Counts the mantissa digits from the first non-zero one to the last: "1.2050E+03" gives
    // "12050" and a count of 4.
    auto significantDigits = [](const std::string &text) {
        const std::string mantissa = text.substr(0, text.find('E'));
        std::string digits;
        for (char c : mantissa)
            if (c >= '0' && c <= '9')
                digits += c;
        const auto first = digits.find_first_not_of('0');
        const auto last = digits.find_last_not_of('0');
        return first == std::string::npos ? 0 : int(last - first + 1);
    };
    for (int i = 0; i < 100000; ++i) {
        // digit % 9 + '1' gives 1 to 9, so the typed text never starts with zero.
        std::string typed(1, char('1' + digit(random) % 9));
        const int count = digitCount(random);
        if (count > 1)
            typed += '.';
        for (int k = 1; k < count; ++k)
            typed += char('0' + digit(random));
        typed += 'E' + std::to_string(exponent(random));
        const auto value = static_cast<float>(::valeurtexte(typed));
        // The '.' separator is passed because valeurtexte stops at a comma (see "comma is not a
        // separator").
        const std::string written = ::formatPatternSimple(value, "", '.');
        QVERIFY2(static_cast<float>(::valeurtexte(written)) == value &&
                     significantDigits(written) <= significantDigits(typed),
                 qPrintable(QString::fromStdString(typed + " written " + written)));
        for (const char *pattern : patterns) {
            if (pattern[0] == '#' && std::fabs(value) > 1e12f)
                continue; // fixed patterns: the digits past 7 are zeros anyway
            const std::string text = ::formatPatternSimple(value, pattern, '.');
            const auto back = static_cast<float>(::valeurtexte(text));
            // Write, read back, write again: the second text must equal the first.
            const std::string again = ::formatPatternSimple(back, pattern, '.');
            QVERIFY2(again == text,
                     qPrintable(QString::fromStdString(typed + " in \"" + pattern + "\": " +
                                                       text + " then " + again)));
        }
    }
}

void TestNumberText::formatPatternSeparator()
{
    // The third argument replaces the comma as the decimal separator.
    QCOMPARE(::formatPattern(1234.5678, "#.#######E+00", '.'), std::string("1.2345678E+03"));
    QCOMPARE(::formatPattern(0.5, "", '.'), std::string("0.5"));
    QCOMPARE(::formatPattern(2.0, "0.00", '.'), std::string("2.00"));
}

void TestNumberText::nonFinite()
{
    // Infinities and NaN are written as words, with a blank or minus in front; formatPattern
    // writes them without the leading blank.
    QCOMPARE(::nombretexte(HUGE_VAL), std::string(" Inf"));
    QCOMPARE(::nombretexte(-HUGE_VAL), std::string("-Inf"));
    QCOMPARE(::nombretexte(std::nan("")), std::string(" NaN"));
    QCOMPARE(::formatPattern(-HUGE_VAL, "##0.0"), std::string("-Inf"));
    QCOMPARE(::formatPattern(std::nan(""), ""), std::string("NaN"));
    // " Inf" starts with a letter that is not an exponent letter, so it reads as 0, like "C1".
    QCOMPARE(::valeurtexte(::nombretexte(HUGE_VAL)), 0.0);
}

// Generates main for this test class; the .moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestNumberText)
#include "tst_numbertext.moc"
