// The calculator's key logic without its window: what each key appends, the
// minus key, backspace, ANS, EXE and its messages, the display options and
// the memory.

#include "calculator/calculatorcore.h"
#include "calculator/memcalc.h"

#include <QTest>

namespace {

// Presses the keys of a script: key names separated by spaces, where a
// token made of digits and "." stands for those keys one by one
// ("12.5" = B1 B2 Bpoint B5) and "sci", "std", "rad" and "deg" click the
// options.
void run(CalculatorCore &core, const QString &script)
{
    const QStringList tokens = script.split(u' ', Qt::SkipEmptyParts);
    for (const QString &token : tokens) {
        // Option tokens go to the setters; every other token is one key press or a run of digit
        // keys.
        if (token == QLatin1String("sci") || token == QLatin1String("std")) {
            core.setScientific(token == QLatin1String("sci"));
            continue;
        }
        if (token == QLatin1String("rad") || token == QLatin1String("deg")) {
            core.setRadians(token == QLatin1String("rad"));
            continue;
        }
        // A token is a number only when every character is a digit or a point, so "B10x" or
        // "Command6(0)" reach press() whole.
        bool number = true;
        for (QChar c : token)
            number = number && (c.isDigit() || c == u'.');
        if (number) {
            for (QChar c : token)
                QVERIFY(core.press(c == u'.' ? QStringLiteral("Bpoint") : QStringLiteral("B") + c));
            continue;
        }
        QVERIFY2(core.press(token), qPrintable(QStringLiteral("unknown key ") + token));
    }
}

// Messages compared as exact texts with display() and reponse(); Overflow serves only the exe
// rows.
const QString Operators =
    QString::fromUtf8("Erreur saisie: incompr\u00e9hension sur op\u00e9rateurs: ^ * / + -");
const QString Parentheses = QString::fromUtf8("Erreur saisie: revoir les parenth\u00e8ses");
const QString Impossible = QStringLiteral("Calcul impossible");
const QString Overflow = QString::fromUtf8("D\u00e9passement de capacit\u00e9");

} // namespace

class TestCalculatorCore : public QObject
{
    Q_OBJECT

private slots:
    // memcalc is one global memory shared by every CalculatorCore, so each test function starts it
    // at 0.
    void init() { memcalc = 0.0; }

    void keys_data();
    void keys();
    void minusKey_data();
    void minusKey();
    void backspace_data();
    void backspace();
    void exe_data();
    void exe();
    void failureKeepsExpression();
    void displayOption();
    void memory();
    void keyboard_data();
    void keyboard();
    void keyboardColumnReferences_data();
    void keyboardColumnReferences();
    void resultText_data();
    void resultText();
    void keyTable();
};

// What the keys append: implicit product, "with answer", operators on an
// empty display, prefixes, pi, the column keys.
// clang-format off
void TestCalculatorCore::keys_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("saisie");

    QTest::newRow("digits and point") << "12.5" << "12.5";
    // After a number a function key inserts " * " first; after a bracket, a sign, an operator or
    // another function it does not.
    QTest::newRow("number then sin") << "5 bsin" << "5 * sin ";
    QTest::newRow("bracket then sin") << "Bpo bsin" << "(sin ";
    QTest::newRow("minus then sin") << "moins bsin" << "-sin ";
    QTest::newRow("sin after operator") << "2 multip bsin" << "2 * sin ";
    QTest::newRow("function after function") << "bsin Bcos" << "sin cos ";
    QTest::newRow("inverse functions") << "invsin invcos Btoncommande3"
                                       << "invSIN invCOS invTAN ";
    QTest::newRow("ln log exp") << "Bln 2 Blog" << "ln 2 * log ";
    QTest::newRow("square root") << "9 racine" << "9 * SQR ";
    // B10x writes "10 ^ " and the digits that follow complete it.
    QTest::newRow("ten to the x") << "B10x 3" << "10 ^ 3";
    QTest::newRow("inverse") << "4 Command5" << "4 * 1 / ";
    QTest::newRow("bracket after number") << "2 Bpo 3 bpf" << "2 * (3)";
    // pi enters its 15-significant-digit literal, with the implicit product after a number.
    QTest::newRow("pi") << "pi" << "3.14159265358979";
    QTest::newRow("pi after number") << "2 pi" << "2 * 3.14159265358979";
    // Command6(i) writes column reference i + 1, and two adjacent column keys get " * " between
    // them.
    QTest::newRow("column keys") << "Command6(0) multip Command6(8)" << "C1 * C9";
    QTest::newRow("column key after column key") << "Command6(0) Command6(1)" << "C1 * C2";
    QTest::newRow("kilo") << "2 kilo" << "2E+3";
    // Prefixes append an exponent with no implicit product, so the next digits run on: "1 pico 1
    // nano" gives "1E-121E-9".
    QTest::newRow("prefixes") << "1 pico 1 nano 1 micro 1 mil"
                              << "1E-121E-91E-61E-3";
    QTest::newRow("big prefixes") << "1 mega 1 giga 1 tera" << "1E+61E+91E+12";
    QTest::newRow("EXP") << "1 BtoEXP 5" << "1E5";
    // BtoEXP appends a bare "E", and an operator key right after it writes the exponent sign
    // without spaces.
    QTest::newRow("plus after E") << "1 BtoEXP plus 5" << "1E+5";
    // A second operator is accepted while typing and only refused at EXE (the "operators" row of
    // exe_data).
    QTest::newRow("double times") << "2 multip multip" << "2 *  * ";
    // On an empty display "*", "/" and "+" are dropped, while power and square still write tokens
    // with no left operand.
    QTest::newRow("times on empty display") << "multip" << "";
    QTest::newRow("divide on empty display") << "div" << "";
    QTest::newRow("plus on empty display") << "plus" << "";
    QTest::newRow("operators after AC") << "5 RAZ multip div plus" << "";
    QTest::newRow("power on empty input") << "puissance" << " ^ ";
    QTest::newRow("square on empty input") << "btcarre" << " ^ 2";
    // After a result, operator keys continue from it, while digits and functions start a new
    // input.
    QTest::newRow("power after result") << "3 EXE puissance 2" << "3 ^ 2";
    QTest::newRow("times after result") << "2 plus 3 EXE multip 4" << "5 * 4";
    QTest::newRow("plus after result") << "2 EXE plus 1" << "2 + 1";
    QTest::newRow("digit after result starts anew") << "2 plus 3 EXE 4" << "4";
    QTest::newRow("function after result starts anew") << "2 EXE bsin" << "sin ";
    // ANS writes the last result without its leading space; before any result it writes nothing.
    QTest::newRow("ANS after result") << "2 plus 3 EXE ANS" << "5";
    QTest::newRow("ANS after negative result") << "2 moins 8 EXE ANS" << "-6";
    QTest::newRow("ANS at opening") << "ANS" << "";
    QTest::newRow("AC") << "2 plus 3 RAZ" << "";
}
// clang-format on

void TestCalculatorCore::keys()
{
    QFETCH(QString, script);
    QFETCH(QString, saisie);
    CalculatorCore core;
    run(core, script);
    QCOMPARE(core.saisie(), saisie);
}

// clang-format off
void TestCalculatorCore::minusKey_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("saisie");

    // Only after a number or a closing bracket does minus write " - "; elsewhere it writes a bare
    // sign, even repeated.
    QTest::newRow("empty: a sign") << "moins" << "-";
    QTest::newRow("after a number: subtraction") << "5 moins" << "5 - ";
    QTest::newRow("after bracket: a sign") << "Bpo moins" << "(-";
    QTest::newRow("after operator: a sign") << "2 multip moins 3" << "2 * -3";
    QTest::newRow("after E: exponent sign") << "1 BtoEXP moins 3" << "1E-3";
    QTest::newRow("sign after subtraction") << "5 moins moins" << "5 - -";
    QTest::newRow("after a sign") << "5 moins moins moins" << "5 - - -";
    QTest::newRow("after a lone sign") << "moins moins" << "- -";
    QTest::newRow("after function") << "bsin moins 30" << "sin -30";
    QTest::newRow("after closing bracket") << "Bpo 1 bpf moins" << "(1) - ";
}
// clang-format on

void TestCalculatorCore::minusKey()
{
    QFETCH(QString, script);
    QFETCH(QString, saisie);
    CalculatorCore core;
    run(core, script);
    QCOMPARE(core.saisie(), saisie);
}

// clang-format off
void TestCalculatorCore::backspace_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // EFFACE removes one whole token: a digit, a character, an operator with its spaces, or a
    // function name with the sign or spaces before it.
    QTest::newRow("empty stays empty") << "" << "";
    QTest::newRow("a digit") << "12" << "1";
    QTest::newRow("the last character") << "(" << "";
    QTest::newRow("operator token") << "2 * " << "2";
    QTest::newRow("double operator") << "2 *  * " << "2 * ";
    QTest::newRow("power token") << "2 ^ " << "2";
    QTest::newRow("minus token") << "5 - " << "5";
    QTest::newRow("function after operator") << "2 * sin " << "2 * ";
    QTest::newRow("function after bracket") << "(cos " << "(";
    QTest::newRow("lone function") << "sin " << "";
    QTest::newRow("inverse function") << "invSIN " << "";
    QTest::newRow("function after sign") << "-sin " << "";
    QTest::newRow("square root") << "2 * SQR " << "2 * ";
    QTest::newRow("ten to the") << "10 ^ " << "10";
    QTest::newRow("lone space") << " " << "";
}
// clang-format on

void TestCalculatorCore::backspace()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    CalculatorCore core;
    // recalcule() loads the text as the input; display and saisie must agree after the backspace.
    core.recalcule(before);
    core.EFFACE();
    QCOMPARE(core.saisie(), after);
    QCOMPARE(core.display(), after);
}

// EXE: the display after the script, the input kept, the code.
// clang-format off
void TestCalculatorCore::exe_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<int>("codeerr");

    // Positive results start with a space, negatives with "-", and no zero precedes the point; a
    // successful EXE leaves saisie empty.
    QTest::newRow("2 + 3") << "2 plus 3 EXE" << " 5" << "" << 0;
    QTest::newRow("then x 4") << "2 plus 3 EXE multip 4 EXE" << " 20" << "" << 0;
    QTest::newRow("empty input") << "EXE" << " 0" << "" << 0;
    QTest::newRow("sin 30 degrees") << "bsin 30 EXE" << " .5" << "" << 0;
    // Degrees are the default; this row evaluates the sine of 30 radians.
    QTest::newRow("sin 30 radians") << "rad bsin 30 EXE" << "-.988031624092862" << "" << 0;
    QTest::newRow("kilo") << "2 kilo EXE" << " 2000" << "" << 0;
    QTest::newRow("exponent sign") << "1 BtoEXP moins 3 EXE" << " .001" << "" << 0;
    QTest::newRow("negative") << "2 moins 8 EXE" << "-6" << "" << 0;
    QTest::newRow("half") << "1 div 2 EXE" << " .5" << "" << 0;
    QTest::newRow("power") << "2 puissance 10 EXE" << " 1024" << "" << 0;
    QTest::newRow("square root") << "racine 16 EXE" << " 4" << "" << 0;
    QTest::newRow("inverse sine") << "invsin .5 EXE" << " 30" << "" << 0;
    QTest::newRow("scientific") << "sci 1234.5678 EXE" << "1.2345678E+03" << "" << 0;
    // Scientific mode rounds the mantissa to eight significant digits: 123456789 becomes
    // 1.2345679E+08.
    QTest::newRow("scientific 9 digits") << "sci 123456789 EXE" << "1.2345679E+08" << "" << 0;
    QTest::newRow("scientific small") << "sci .00025 EXE" << "2.5E-04" << "" << 0;
    QTest::newRow("scientific negative") << "sci moins 2.5 EXE" << "-2.5E+00" << "" << 0;
    // Standard mode turns to E notation for large values, keeping 15 significant digits.
    QTest::newRow("large") << "123456789012345 multip 10 EXE" << " 1.23456789012345E+15" << ""
                           << 0;
    // On failure the message replaces the display and the expression stays in saisie, with codeerr
    // 3 for operators, 2 for parentheses, 1 for an impossible calculation and 4 for overflow.
    QTest::newRow("operators") << "2 multip multip EXE" << Operators << "2 *  * " << 3;
    QTest::newRow("parentheses") << "Bpo 2 plus 3 EXE" << Parentheses << "(2 + 3" << 2;
    QTest::newRow("division by zero") << "1 div 0 EXE" << Impossible << "1 / 0" << 1;
    // ANS after a failure brings the kept expression back to the display.
    QTest::newRow("ANS after failure") << "1 div 0 EXE ANS" << "1 / 0" << "1 / 0" << 1;
    // EFFACE after the failure removes the "0" token, so "1 / 4" is evaluated.
    QTest::newRow("corrected after failure") << "1 div 0 EXE EFFACE 4 EXE" << " .25" << "" << 0;
    // "(2 * " has both faults; the parentheses code is the one reported.
    QTest::newRow("parentheses win") << "Bpo 2 multip EXE" << Parentheses << "(2 * " << 2;
    QTest::newRow("square root of negative") << "racine moins 4 EXE" << Impossible << "SQR -4" << 1;
    // The literal lies just above the largest double, so this row expects code 4 and the Overflow
    // message.
    QTest::newRow("overflow of the read-back")
        << "1.79769313486232 BtoEXP 308 EXE" << Overflow << "1.79769313486232E308" << 4;
}
// clang-format on

void TestCalculatorCore::exe()
{
    QFETCH(QString, script);
    QFETCH(QString, display);
    QFETCH(QString, saisie);
    QFETCH(int, codeerr);
    CalculatorCore core;
    int beeps = 0;
    // Each failed EXE must beep exactly once; beeps are not checked for successful rows.
    connect(&core, &CalculatorCore::beep, [&beeps] { ++beeps; });
    run(core, script);
    QCOMPARE(core.display(), display);
    QCOMPARE(core.saisie(), saisie);
    QCOMPARE(int(core.codeerr()), codeerr);
    if (codeerr != 0)
        QCOMPARE(beeps, 1);
}

// After a failed EXE the display shows the message until the next key, and
// the failed expression is there to be corrected.
void TestCalculatorCore::failureKeepsExpression()
{
    CalculatorCore core;
    QString busyDisplay;
    // The busy signal fires during the evaluation, when the display holds PatienceText.
    connect(&core, &CalculatorCore::busy, [&] { busyDisplay = core.display(); });
    run(core, QStringLiteral("2 multip multip EXE"));
    QCOMPARE(busyDisplay, CalculatorCore::PatienceText);
    QCOMPARE(core.reponse(), Operators);
    QCOMPARE(core.display(), Operators);
    // EFFACE first removes the message and then the last token of "2 *  * ".
    run(core, QStringLiteral("EFFACE"));
    QCOMPARE(core.display(), QStringLiteral("2 * "));
    run(core, QStringLiteral("3 EXE"));
    QCOMPARE(core.display(), QStringLiteral(" 6"));
    QCOMPARE(core.reponse(), QStringLiteral(" 6"));
    QCOMPARE(int(core.codeerr()), 0);
}

void TestCalculatorCore::displayOption()
{
    CalculatorCore core;
    // With no input pending, changing the option rewrites the shown result at once and leaves
    // saisie empty.
    run(core, QStringLiteral("sci 1234.5678 EXE"));
    QCOMPARE(core.display(), QStringLiteral("1.2345678E+03"));
    run(core, QStringLiteral("std"));
    QCOMPARE(core.display(), QStringLiteral(" 1234.5678"));
    QCOMPARE(core.saisie(), QString());
    run(core, QStringLiteral("sci"));
    QCOMPARE(core.display(), QStringLiteral("1.2345678E+03"));

    // While an expression is being entered, the option waits for EXE.
    run(core, QStringLiteral("std 1 div 3"));
    // With input pending the option is only remembered; EXE then formats 1 / 3 in scientific mode.
    run(core, QStringLiteral("sci"));
    QCOMPARE(core.display(), QStringLiteral("1 / 3"));
    run(core, QStringLiteral("EXE"));
    QCOMPARE(core.display(), QStringLiteral("3.3333333E-01"));
}

void TestCalculatorCore::memory()
{
    CalculatorCore core;
    // M+ adds the displayed result each time: 5 + 5 = 10.
    run(core, QStringLiteral("5 EXE Command1 Command1"));
    QCOMPARE(memcalc, 10.0);
    QCOMPARE(core.display(), QStringLiteral(" 5")); // M+ leaves the display alone
    run(core, QStringLiteral("RAZ Command3"));
    // Recall writes the memory without a leading space and clears nothing.
    QCOMPARE(core.saisie(), QStringLiteral("10"));
    run(core, QStringLiteral("Command3"));
    // A second recall appends directly, unlike the implicit product of number keys.
    QCOMPARE(core.saisie(), QStringLiteral("1010")); // no implicit product
    run(core, QStringLiteral("Command4"));
    // Command4 empties the memory.
    QCOMPARE(memcalc, 0.0);

    // M- on an empty display subtracts 0; on an expression, its first number.
    run(core, QStringLiteral("RAZ Command2"));
    QCOMPARE(memcalc, 0.0);
    run(core, QStringLiteral("7 plus 2 Command2"));
    // 0 - 7: only the first number of "7 + 2" is subtracted, and the input is kept.
    QCOMPARE(memcalc, -7.0);
    QCOMPARE(core.saisie(), QStringLiteral("7 + 2"));
    run(core, QStringLiteral("RAZ Command3"));
    QCOMPARE(core.saisie(), QStringLiteral("-7"));
    run(core, QStringLiteral("RAZ sci Command3"));
    // In scientific mode the recalled value is written like resultText(): "-7.E+00".
    QCOMPARE(core.saisie(), QStringLiteral("-7.E+00"));

    // A message on the display adds nothing; an overflowing sum is refused.
    run(core, QStringLiteral("RAZ 1 div 0 EXE Command1"));
    QCOMPARE(memcalc, -7.0);
    // Near the largest double, so adding 1.7e308 overflows and the memory must stay unchanged.
    memcalc = 1.7e308;
    // std restores the standard mode left on by the previous step.
    run(core, QStringLiteral("RAZ std 1.7 BtoEXP 308 EXE Command1"));
    QCOMPARE(memcalc, 1.7e308);
}

// clang-format off
void TestCalculatorCore::keyboard_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<QString>("display");

    QTest::newRow("digits") << "12.5" << "12.5" << "12.5";
    // "e", "E", "d" and "D" all give "E".
    QTest::newRow("exponent letters") << "1e3d2E1D" << "1E3E2E1E" << "1E3E2E1E";
    QTest::newRow("operators") << "2*3/4+5-6^7" << "2 * 3 / 4 + 5 - 6 ^ 7"
                               << "2 * 3 / 4 + 5 - 6 ^ 7";
    // A bracket typed after a digit gets the implicit product, as with the keys.
    QTest::newRow("brackets") << "2(3)" << "2 * (3)" << "2 * (3)";
    QTest::newRow("backspace") << "12\b" << "1" << "1";
    QTest::newRow("letters ignored") << "2a+zb3" << "2 + 3" << "2 + 3";
    // A carriage return makes keyPress() report Exe; the test then calls EXE() itself.
    QTest::newRow("enter evaluates") << "2+3\r" << "" << " 5";
    QTest::newRow("enter then operator") << "2+3\r*4\r" << "" << " 20";
    QTest::newRow("comma is the decimal point") << "1,5*2\r" << "" << " 3";
    QTest::newRow("comma in a number") << "0,25" << "0.25" << "0.25";
    // Without setColumn() "C" is dropped and the following digit is typed as a digit.
    QTest::newRow("C ignored without column keys") << "2+C1" << "2 + 1" << "2 + 1";
}
// clang-format on

void TestCalculatorCore::keyboard()
{
    QFETCH(QString, typed);
    QFETCH(QString, saisie);
    QFETCH(QString, display);
    CalculatorCore core;
    for (QChar c : typed) {
        // keyPress() only reports Exe and does not evaluate.
        if (core.keyPress(c) == CalculatorCore::KeyResult::Exe)
            core.EXE();
    }
    QCOMPARE(core.saisie(), saisie);
    QCOMPARE(core.display(), display);
}

// In column mode (here computing C3) a typed "C" and a digit 1 to 9 is
// that column key; C3, whose key is disabled, is refused with a beep.
// clang-format off
void TestCalculatorCore::keyboardColumnReferences_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<int>("beeps");

    QTest::newRow("1/C1") << "1/C1" << "1 / C1" << 0;
    QTest::newRow("lower-case c") << "c2*c9" << "C2 * C9" << 0;
    QTest::newRow("implicit product") << "2C1" << "2 * C1" << 0;
    QTest::newRow("after a bracket") << "(C1+C2)" << "(C1 + C2)" << 0;
    // A refused reference beeps and uses up its digit too, leaving "1 + ".
    QTest::newRow("computed column refused") << "1+C3" << "1 + " << 1;
    QTest::newRow("refused, then another") << "C3C4" << "C4" << 1;
    // "C" followed by a non-digit or by 0 is dropped and the next character is typed normally; a
    // second "C" replaces the first.
    QTest::newRow("C then no digit") << "Cx5" << "5" << 0;
    QTest::newRow("C then zero") << "C0" << "0" << 0;
    QTest::newRow("C twice") << "CC1" << "C1" << 0;
    QTest::newRow("comma after a column") << "C1*1,5" << "C1 * 1.5" << 0;
}
// clang-format on

void TestCalculatorCore::keyboardColumnReferences()
{
    QFETCH(QString, typed);
    QFETCH(QString, saisie);
    QFETCH(int, beeps);
    CalculatorCore core;
    int beeped = 0;
    connect(&core, &CalculatorCore::beep, [&beeped] { ++beeped; });
    // Column index 2 is C3, the column being computed, whose key is refused.
    core.setColumn(2);
    for (QChar c : typed)
        QVERIFY(core.keyPress(c) != CalculatorCore::KeyResult::Exe);
    QCOMPARE(core.saisie(), saisie);
    QCOMPARE(core.display(), saisie);
    QCOMPARE(beeped, beeps);
}

// clang-format off
void TestCalculatorCore::resultText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("scientific");
    QTest::addColumn<QString>("text");

    // Standard mode: a space before non-negative values, and E notation with a two-digit exponent
    // for small ones such as " 1E-05".
    QTest::newRow("integer") << 14.0 << false << " 14";
    QTest::newRow("negative") << -6.0 << false << "-6";
    QTest::newRow("half") << 0.5 << false << " .5";
    QTest::newRow("zero") << 0.0 << false << " 0";
    QTest::newRow("small") << 0.00001 << false << " 1E-05";
    QTest::newRow("sci 8 digits") << 1234.5678 << true << "1.2345678E+03";
    QTest::newRow("sci round") << 2.0 / 3.0 << true << "6.6666667E-01";
    // A whole mantissa in scientific mode keeps its point: "5.E+00".
    QTest::newRow("sci integer") << 5.0 << true << "5.E+00";
    QTest::newRow("sci negative exponent") << -0.001 << true << "-1.E-03";
}
// clang-format on

void TestCalculatorCore::resultText()
{
    QFETCH(double, value);
    QFETCH(bool, scientific);
    QFETCH(QString, text);
    QCOMPARE(CalculatorCore::resultText(value, scientific), text);
}

// Every key has a unique name and the captions and tooltips of the window.
void TestCalculatorCore::keyTable()
{
    QSet<QString> names;
    // Names must be unique and captions non-empty, for 58 keys in all.
    for (const CalculatorKey &key : calculatorKeys()) {
        const QString name = QLatin1String(key.name);
        QVERIFY2(!names.contains(name), qPrintable(name));
        names.insert(name);
        QVERIFY(!QString::fromUtf8(key.caption).isEmpty());
    }
    QCOMPARE(names.size(), 58);
    // The micro key's caption is the micro sign U+00B5.
    QCOMPARE(QString::fromUtf8(findCalculatorKey(QStringLiteral("micro"))->caption),
             QString(QChar(0x00b5)));
    QCOMPARE(QString::fromUtf8(findCalculatorKey(QStringLiteral("Command1"))->toolTip),
             QString::fromUtf8("Ajouter \u00e0 la m\u00e9oire"));
    QCOMPARE(QString::fromUtf8(findCalculatorKey(QStringLiteral("mega"))->toolTip),
             QString::fromUtf8("M\u00e9ga"));
    // An unknown name gives a null key.
    QCOMPARE(findCalculatorKey(QStringLiteral("nope")), nullptr);
}

// Creates the application and runs the private slots, each data row as a separate case.
QTEST_MAIN(TestCalculatorCore)
#include "tst_calculatorcore.moc"
