/*
 * Exercises the expression evaluator through QtTest data-driven slots, both whole and one stage at
 * a time. Each *_data slot fills a table of rows, and its partner slot fetches the columns by name
 * and checks one call. The calculexpr rows pass a text and an angle unit to the free function
 * calculexpr and compare the returned code, and the result text only for code 0. The normexpr,
 * espacexpr, verifexpr and compteexpr rows each drive one member of a fresh ExpressionEvaluator.
 * The reduction tests set the evaluator's nbop, nbpar and nbfonc counters by hand before calling
 * calculop, calculpar or calculfonc, because those counters cap how many reductions one call
 * performs.
 */
#include "expression/calculexpr.h"
#include "expression/expressionevaluator.h"
#include "expression/numbertext.h"

#include <QtTest>

#include <cmath>
#include <random>

// Registers AngleUnit with the meta-type system so that addColumn<AngleUnit> and QFETCH can carry
// it in a data table.
Q_DECLARE_METATYPE(AngleUnit)

class TestCalculexpr : public QObject
{
    Q_OBJECT

private slots:
    void calculexpr_data();
    void calculexpr();
    void normexpr_data();
    void normexpr();
    void espacexpr_data();
    void espacexpr();
    void verifexpr_data();
    void verifexpr();
    void compteexpr_data();
    void compteexpr();
    void successiveReductions_data();
    void successiveReductions();
    void calculparStopsAtFunctions();
    void calculopBudget();
    void longExpressions_data();
    void longExpressions();
    void anyBytesEndWithACode();
};

namespace {

// The result text of a value as the evaluator writes it.
QString written(double value)
{
    // nombretexte puts a blank before non-negative values (0.5 gives " .5"), and calculexpr's
    // result text holds no spaces, so the blank is trimmed before comparing.
    return QString::fromStdString(nombretexte(value)).trimmed();
}

constexpr AngleUnit Deg = AngleUnit::Degrees;
constexpr AngleUnit Rad = AngleUnit::Radians;

} // namespace

void TestCalculexpr::calculexpr_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<AngleUnit>("unit");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text"); // checked only for code 0

    // Adds a row that must end with code 0 and the given text; the unit is degrees unless one is
    // passed.
    auto ok = [](const char *name, const char *expression, const QString &text,
                 AngleUnit unit = Deg) {
        QTest::newRow(name) << QString::fromLatin1(expression) << unit << 0 << text;
    };
    // The text column stays empty because the slot compares text only when the expected code is 0.
    auto fails = [](const char *name, const char *expression, int code, AngleUnit unit = Deg) {
        QTest::newRow(name) << QString::fromLatin1(expression) << unit << code << QString();
    };

    // Worked examples.
    ok("precedence", "2+3*4", "14");
    ok("group", "2*(3+4)-1", "13");
    ok("function of a group", "sin(20+10)*2", "1");
    // The minus is glued to the 3 as a sign, so the power applies to -3 and (-3)*(-3) gives 9.
    ok("unary minus belongs to its number", "-3^2", "9");
    ok("inverse sine", "invsin 0.5", "30");
    ok("natural logarithm", "ln 2", ".693147180559945");
    // 1/3 is first rewritten as the 15-digit text .333333333333333, and that times 3 gives
    // .999999999999999 rather than 1.
    ok("15-digit partial results", "1/3*3", ".999999999999999");
    ok("minus before plus", "5-2+1", "4");
    // The minus is reduced before the plus even though it stands to the right: 2-5 gives -3, then
    // 1 + -3 gives -2.
    ok("minus reduced first", "1+2-5", "-2");
    ok("negative exponent", "2^-1", ".5");
    // Codes used here: 1 when normalisation or an arithmetic step fails, 2 for unequal counts of
    // "(" and ")", 3 for an operator with no operand after it.
    fails("unwrapping runs off the end", "2*(3", 1);
    fails("unbalanced", "(2+3", 2);
    fails("operator without operand", "2*/3", 3);
    fails("division by zero", "1/0", 1);
    // Traced: the group gives sin 30 = .5, then 2 * .5 = 1, then 1 - .001 = .999.
    ok("introduction example", "2 * sin (20 + 10) - 1E-3", ".999");

    // Edge cases.
    ok("empty", "", "");
    ok("only blanks", "   ", "");
    ok("0.1+0.2", "0.1+0.2", ".3");
    // 1234567890123450 has 16 integer digits, one more than the fixed form allows, so it is
    // written in exponent form.
    ok("exponent form from 1E+15", "123456789012345*10", "1.23456789012345E+15");
    ok("small exponent form", "0.00001*1", "1E-05");
    ok("small fixed form", "0.0001*1", ".0001");
    ok("minus minus", "3--2", "5");
    ok("plus minus", "3+-2", "1");
    ok("minus of negative group", "-(-2)", "2");
    ok("negative group squared", "(-2)^2", "4");
    ok("times negative", "2*-3", "-6");
    ok("leading plus", "+3", "3");
    ok("parenthesised number", "(3)", "3");
    ok("parenthesised negative", "(-3)", "-3");
    ok("parenthesised positive", "(+3)", "3");
    ok("double parentheses", "((2+3))*4", "20");
    ok("nested groups", "2*(3+(4*5))", "46");
    ok("exponent in a group", "(1.5E-3)*2", ".003");
    ok("sin 30", "sin 30", ".5");
    ok("sin(30)", "sin(30)", ".5");
    ok("sin 30 in radians", "sin 30", written(std::sin(30.0)), Rad);
    // Ninety degrees converted to radians is not exactly half of pi, so the tangent is a large
    // finite value and no error code is raised.
    ok("tan 90 does not fail", "tan 90", "1.63312393531954E+16");
    ok("inverse cosine of a group", "invcos(1/2)", "60");
    ok("inverse tangent of a group", "invtan(2-1)", "45");
    ok("inverse sine of 1", "invsin 1", "90");
    ok("inverse sine of -1", "invsin -1", "-90");
    ok("inverse sine in radians", "invsin 1", "1.5707963267949", Rad);
    ok("inverse cosine in radians", "invcos 0", "1.5707963267949", Rad);
    fails("inverse sine beyond 1", "invsin 2", 1);
    fails("inverse cosine beyond 1", "invcos -1.5", 1);
    fails("square root of negative", "sqr -4", 1);
    fails("logarithm of zero", "log 0", 1);
    fails("natural logarithm of negative", "ln -1", 1);
    ok("ln of a group", "ln(2+3)", "1.6094379124341");
    ok("names survive renormalisation", "log(100)+ln(1)", "2");
    // Powers are taken left to right: (2^3)^2 = 64, not 2^9 = 512.
    ok("power associates left", "2^3^2", "64");
    ok("division associates left", "8/2/2", "2");
    ok("6/3/2", "6/3/2", "1");
    ok("minus then times", "2-3*4", "-10");
    fails("times at the end", "2*", 3);
    fails("power at the end", "2^", 3);
    // verifexpr lets a trailing + or - pass, and the failure comes from calculop (see
    // calculopBudget), so the code is 1, not 3.
    fails("plus at the end", "2+", 1);
    fails("minus at the end", "2-", 1);
    fails("operator at the start", "*3", 1);
    // normexpr rejects a ")" that comes before its "(", so this is code 1 even though the counts
    // are equal.
    fails("closing before opening", "2)+(3", 1);
    fails("one closing too many", "(3))", 2);
    fails("unclosed number", "(3", 1);
    fails("group without closing after it", "2)+(3+1", 1);
    fails("overflow", "1E+300*1E+10", 1);
    fails("power overflow", "10^400", 1);
    // A negative base with a fractional exponent has no real result and gives code 1.
    fails("root of a negative", "(-8)^(1/3)", 1);
    fails("negative base fractional power", "-2^0.5", 1);
    fails("zero to a negative power", "0^-1", 1);
    fails("exponential overflow", "exp 1000", 1);
    fails("number out of range", "1E400+1", 1);
    ok("0^0", "0^0", "1");
    // A lone number is returned as its normalised text (upper-case E) rather than recomputed as
    // 100000.
    ok("lone number kept as normalised", "1e5", "1E5");
    // The group becomes 7 and leaves " 2 7 ", which reads as 27 because valeurtexte skips blanks
    // inside a number; row 152 relies on the same rule.
    ok("juxtaposition concatenates", "2(3+4)", "27");
    // calculfonc replaces "SIN 30" with .5 right after the digit 2, which leaves the single number
    // 2.5.
    ok("number then function", "2SIN 30", "2.5");
    ok("minus function", "-SIN 30", "-.5");
    // The function takes its bare argument before the power is applied: (.5)^2 = .25.
    ok("function binds tighter", "SIN 30 ^ 2", ".25");
    ok("functions ignore case", "SiN 30+Cos 60", "1");
    ok("square root", "sqr 16", "4");
    ok("exponential", "exp 1", "2.71828182845905");
    ok("decimal logarithm", "log 1000", "3");
    ok("tangent 45", "tan 45", "1");
    ok("function of a function", "invsin(sin 30)", "30");
    ok("D exponent", "1d2*2", "200");
    ok("exponent with plus", "1e+2+1", "101");
    ok("blanks ignored", "2 3 + 1", "24");
    ok("tab inside a number", "\t1+1", "2");
    ok("unit prefix keys", "2E+3", "2E+3");
    ok("unit prefix in a product", "2E-3*1", ".002");
    ok("pi key", "3.14159265358979*2", "6.28318530717958");
    ok("square key", "3 ^ 2", "9");
    ok("inverse key", "1 / 4", ".25");
    // valeurtexte reads text starting with a letter other than an exponent letter as 0, so C1 * 2
    // is 0.
    ok("column reference left alone reads 0", "C1 * 2", "0");
    // The result is written rounded to 15 digits, and that text is still accepted as in range.
    ok("result near the largest double", "1.7976931348623157E+308*1", "1.79769313486232E+308");
    // A function's argument waits for the group after its sign or digits.
    ok("sine of a negated group", "sin -(20+10)", "-.5");
    // The expected text is computed with 4*atan(1) as pi: the juxtaposed 2(3+4) gives 27 degrees
    // before the sine is taken.
    ok("sine of a juxtaposed group", "sin 2(3+4)",
       written(std::sin(27 * 4 * std::atan(1.0) / 180)));
    ok("sine of a negated function", "sin -sin 30",
       written(std::sin(-0.5 * 4 * std::atan(1.0) / 180)));
    // Length limit.
    fails("longer than the limit", "1", 1);
}

void TestCalculexpr::calculexpr()
{
    QFETCH(QString, expression);
    QFETCH(AngleUnit, unit);
    QFETCH(int, code);
    QFETCH(QString, text);

    std::string input = expression.toStdString();
    // This row gets its input here, one byte longer than kMaxExpressionLength, so it follows that
    // constant; the expected result is code 1.
    if (QByteArray(QTest::currentDataTag()) == "longer than the limit")
        input = std::string(kMaxExpressionLength + 1, '1');
    // The leading :: reaches the free function, which the slot of the same name would otherwise
    // hide.
    const ExprResult result = ::calculexpr(input, unit);
    QCOMPARE(int(result.code), code);
    if (code == 0)
        QCOMPARE(QString::fromStdString(result.text), text);
}

void TestCalculexpr::normexpr_data()
{
    // Normalisation pads each token with single blanks, upper-cases and renames function names,
    // folds runs of signs, and unwraps a group that holds only a number or sign. It edits the
    // string in place and returns false when a group runs off the end.
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output"); // empty: normalisation fails

    QTest::newRow("operators") << "2+3*4"
                               << " 2 + 3 * 4 ";
    QTest::newRow("group") << "2*(3+4)-1"
                           << " 2 * (3 + 4) - 1 ";
    QTest::newRow("function") << "sin(20+10)*2"
                              << " SIN (20 + 10) * 2 ";
    QTest::newRow("unary minus") << "-3^2"
                                 << " -3 ^ 2 ";
    QTest::newRow("inverse name") << "invsin 0.5"
                                  << " ISI 0.5 ";
    QTest::newRow("ln") << "ln 2"
                        << " LON 2 ";
    QTest::newRow("example with unwrapping") << "2*-Ln(3)+1e+2"
                                             << " 2 * -LON 3 + 1E+2 ";
    QTest::newRow("missing operand") << "2*/3"
                                     << " 2 *  / 3 ";
    QTest::newRow("unbalanced") << "(2+3"
                                << " (2 + 3 ";
    QTest::newRow("sign folding") << "3--2"
                                  << " 3 + 2 ";
    // The run "---+-" holds four minus signs, an even count, so it folds to a single "+".
    QTest::newRow("sign folding chain") << "1---+-2"
                                        << " 1 + 2 ";
    QTest::newRow("leading plus") << "+3"
                                  << " 3 ";
    QTest::newRow("leading minus minus") << "--3"
                                         << " 3 ";
    QTest::newRow("unwrap then fold") << "-(-2)"
                                      << " 2 ";
    QTest::newRow("unwrap nested") << "((((5))))"
                                   << " 5 ";
    QTest::newRow("unwrap signs") << "(-5)+(+5)+(.5)"
                                  << " -5 + 5 + .5 ";
    // A number carrying an exponent sign stays in its parentheses, and so does an empty group.
    QTest::newRow("exponent not unwrapped") << "(1E+3)"
                                            << " (1E+3) ";
    QTest::newRow("empty group left") << "()"
                                      << " () ";
    QTest::newRow("lone sign unwrapped") << "(-)"
                                         << " - ";
    QTest::newRow("names keep one space") << "LON 2 + LOG   3"
                                          << " LON 2 + LOG 3 ";
    // Each of the ten lower-case names in this row becomes an upper-case token separated from its
    // argument by one blank.
    QTest::newRow("all names") << "sqr1+exp1+ln1+log1+sin1+cos1+tan1+invsin1+invcos1+invtan1"
                               << " SQR 1 + EXP 1 + LON 1 + LOG 1 + SIN 1 + COS 1 + TAN 1 + "
                                  "ISI 1 + ICO 1 + ITA 1 ";
    // Empty input succeeds and becomes two blanks, the padding on both sides.
    QTest::newRow("empty") << ""
                           << "  ";
    QTest::newRow("runs off the end") << "2*(3"
                                      << "";
    QTest::newRow("lone opening") << "2*("
                                  << "";
    QTest::newRow("sign runs off the end") << "(-"
                                           << "";
    // A "(" with no ")" after it fails even though an earlier ")" makes the counts equal.
    QTest::newRow("later closing does not help") << "2)+(3"
                                                 << "";
}

void TestCalculexpr::normexpr()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    ExpressionEvaluator evaluator;
    std::string text = input.toStdString();
    // normexpr rewrites text in place, so the text is compared only when it returns true.
    const bool ok = evaluator.normexpr(text);
    QCOMPARE(ok, !output.isEmpty());
    if (ok)
        QCOMPARE(QString::fromStdString(text), output);
}

void TestCalculexpr::espacexpr_data()
{
    // espacexpr only spaces out and renames: unlike normexpr it keeps "(3)" and does not fold
    // signs.
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");

    QTest::newRow("example") << "2*-Ln(3)+1e+2"
                             << " 2 * -LON (3) + 1E+2 ";
    QTest::newRow("inverse names") << "INVSIN0.5+INVCOS1+INVTAN1"
                                   << " ISI 0.5 + ICO 1 + ITA 1 ";
    QTest::newRow("inverse at the end") << "INV"
                                        << " I ";
    // A minus stays glued to what follows after "(", an operator, an exponent letter or a function
    // name, where it is a sign. A plus stays glued only after an exponent letter, so in "(+3)" it
    // is spaced like an operator.
    QTest::newRow("minus after parenthesis") << "(-2)"
                                             << " (-2) ";
    QTest::newRow("minus after operator") << "2^-1"
                                          << " 2 ^ -1 ";
    QTest::newRow("minus after exponent letter") << "1E-3-1D-3"
                                                 << " 1E-3 - 1D-3 ";
    QTest::newRow("plus after exponent letter") << "1E+3+1D+3"
                                                << " 1E+3 + 1D+3 ";
    QTest::newRow("plus after parenthesis is an operator") << "(+3)"
                                                           << " ( + 3) ";
    QTest::newRow("leading plus removed") << "+3"
                                          << " 3 ";
    QTest::newRow("lower case") << "sin30"
                                << " SIN 30 ";
    QTest::newRow("minus after function name") << "SIN-30"
                                               << " SIN -30 ";
    QTest::newRow("empty") << ""
                           << "  ";
}

void TestCalculexpr::espacexpr()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    ExpressionEvaluator evaluator;
    std::string text = input.toStdString();
    evaluator.espacexpr(text);
    QCOMPARE(QString::fromStdString(text), output);
}

void TestCalculexpr::verifexpr_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");

    // verifexpr writes 0 for success, 2 when the counts of "(" and ")" differ, and 3 when *, / or
    // ^ has an operator or nothing after it.
    QTest::newRow("fine") << " 2 * (3 + 4) " << 0;
    QTest::newRow("times then divide") << " 2 *  / 3 " << 3;
    QTest::newRow("times at the end") << " 2 * " << 3;
    QTest::newRow("power past the end") << " 2 ^" << 3;
    // A trailing + is not checked here; calculop rejects it later.
    QTest::newRow("plus at the end is not checked") << " 2 + " << 0;
    QTest::newRow("unbalanced") << " (2 + 3 " << 2;
    // The balance check takes precedence: this text has both faults and yields 2.
    QTest::newRow("unbalanced wins over operator") << " (2 * " << 2;
    // Only the counts are compared here, so the order ") ... (" passes and is left for normexpr to
    // reject.
    QTest::newRow("balanced but misplaced") << " 2) + (3 " << 0;
}

void TestCalculexpr::verifexpr()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    ExpressionEvaluator evaluator;
    // Starting at 0 means rows expecting success compare a defined value.
    short result = 0;
    evaluator.verifexpr(text.toStdString(), result);
    QCOMPARE(int(result), code);
}

void TestCalculexpr::compteexpr_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("nbpar");
    // compteexpr stores the number of "(", of function names and of operators in the public
    // members nbpar, nbfonc and nbop, which the reducers later use as budgets.
    QTest::addColumn<int>("nbfonc");
    QTest::addColumn<int>("nbop");

    // The three operators are *, + and -; the two groups and the two names SIN and LON give the
    // other counts.
    QTest::newRow("mixed") << " 2 * SIN (3 + (4)) - LON 2 " << 2 << 2 << 3;
    // A minus glued to its number is a sign and is not counted, so only ^ counts.
    QTest::newRow("glued sign is no operator") << " 2 ^ -1 " << 0 << 0 << 1;
    QTest::newRow("operator at the start counts") << "  * 3 " << 0 << 0 << 1;
    QTest::newRow("all operators") << " 1 ^ 2 / 3 * 4 - 5 + 6 " << 0 << 0 << 5;
    QTest::newRow("nothing") << "  " << 0 << 0 << 0;
}

void TestCalculexpr::compteexpr()
{
    QFETCH(QString, text);
    QFETCH(int, nbpar);
    QFETCH(int, nbfonc);
    QFETCH(int, nbop);
    ExpressionEvaluator evaluator;
    QVERIFY(evaluator.compteexpr(text.toStdString()));
    QCOMPARE(evaluator.nbpar, nbpar);
    QCOMPARE(evaluator.nbfonc, nbfonc);
    QCOMPARE(evaluator.nbop, nbop);
}

// One reduction at a time, as the worked examples show them: each reducer is
// given a budget of one.
void TestCalculexpr::successiveReductions_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // With a budget of one, each row shows which single reduction comes first, for example *
    // before + in " 2 + 3 * 4 ".
    QTest::newRow("product first") << "op"
                                   << " 2 + 3 * 4 "
                                   << " 2 + 12 ";
    QTest::newRow("then sum") << "op"
                              << " 2 + 12 "
                              << " 14 ";
    QTest::newRow("division before product") << "op"
                                             << " 1 / 3 * 3 "
                                             << " .333333333333333 * 3 ";
    QTest::newRow("rounded partial result") << "op"
                                            << " .333333333333333 * 3 "
                                            << " .999999999999999 ";
    QTest::newRow("leftmost minus") << "op"
                                    << " 5 - 2 + 1 "
                                    << " 3 + 1 ";
    // The minus is reduced before the plus regardless of position, leaving the negative number -3
    // as the right operand.
    QTest::newRow("minus before plus") << "op"
                                       << " 1 + 2 - 5 "
                                       << " 1 + -3 ";
    // -3 is a signed number, not an operator, so the + is the only operator left.
    QTest::newRow("negative right operand") << "op"
                                            << " 1 + -3 "
                                            << " -2 ";
    QTest::newRow("power of unary minus") << "op"
                                          << " -3 ^ 2 "
                                          << " 9 ";
    QTest::newRow("group") << "par"
                           << " 2 * (3 + 4) - 1 "
                           << " 2 * 7 - 1 ";
    // The innermost group is reduced first, leaving the outer group for a later round.
    QTest::newRow("inner group first") << "par"
                                       << " 2 * (3 + (4 * 5)) "
                                       << " 2 * (3 + 20) ";
    QTest::newRow("group of a function") << "par"
                                         << " SIN (20 + 10) * 2 "
                                         << " SIN 30 * 2 ";
    QTest::newRow("function") << "fonc"
                              << " SIN 30 * 2 "
                              << " .5 * 2 ";
    QTest::newRow("inverse function") << "fonc"
                                      << " ISI 0.5 "
                                      << " 30 ";
    QTest::newRow("function after digits") << "fonc"
                                           << " 2SIN 30 "
                                           << " 2.5 ";
    // calculfonc takes only a bare number as an argument: a following group or a sign before a
    // group leaves the text unchanged, yet the call still returns true.
    QTest::newRow("function waits for its group") << "fonc"
                                                  << " SIN (30) "
                                                  << " SIN (30) ";
    QTest::newRow("function waits after its sign") << "fonc"
                                                   << " SIN -(30 + 1) "
                                                   << " SIN -(30 + 1) ";
    // The argument ends at ")", so the function's value stays inside the group as (.5).
    QTest::newRow("argument ends at parenthesis") << "fonc"
                                                  << " (SIN 30) "
                                                  << " (.5) ";
}

void TestCalculexpr::successiveReductions()
{
    QFETCH(QString, step);
    QFETCH(QString, before);
    QFETCH(QString, after);
    ExpressionEvaluator evaluator;
    std::string text = before.toStdString();
    // All three budgets are set because calculpar also spends nbop on the operators inside a group
    // (see calculparStopsAtFunctions).
    evaluator.nbop = 1;
    evaluator.nbpar = 1;
    evaluator.nbfonc = 1;
    bool ok = false;
    if (step == "op")
        ok = evaluator.calculop(text);
    else if (step == "par")
        ok = evaluator.calculpar(text);
    else
        ok = evaluator.calculfonc(text, AngleUnit::Degrees);
    QVERIFY(ok);
    QCOMPARE(QString::fromStdString(text), after);
}

void TestCalculexpr::calculparStopsAtFunctions()
{
    ExpressionEvaluator evaluator;
    // Groups holding a function name are left for calculfonc. Neither group is reduced here and
    // the budget is not spent.
    std::string text = " (1 + 2) * (SIN 30) ";
    evaluator.nbpar = 2;
    QVERIFY(evaluator.calculpar(text));
    QCOMPARE(text, std::string(" (1 + 2) * (SIN 30) "));
    QCOMPARE(evaluator.nbpar, 2);

    // Exponent letters do not stop a group, nor does the last "(" without
    // a ")" after it go unnoticed.
    text = " (1E-3 + 1D-3) ";
    evaluator.nbpar = 1;
    evaluator.nbop = 1;
    QVERIFY(evaluator.calculpar(text));
    QCOMPARE(text, std::string(" .002 "));
    text = " 2) + (3 + 1 ";
    evaluator.nbpar = 1;
    QVERIFY(!evaluator.calculpar(text));
}

void TestCalculexpr::calculopBudget()
{
    // The budget ends the reductions even when operators are left; an
    // operator with nothing before it is never reduced.
    ExpressionEvaluator evaluator;
    // Two reductions: 1 + 2 gives 3, then 3 + 3 gives 6. Each one takes one unit of budget,
    // bringing nbop down to 0.
    std::string text = " 1 + 2 + 3 + 4 ";
    evaluator.nbop = 2;
    QVERIFY(evaluator.calculop(text));
    QCOMPARE(text, std::string(" 6 + 4 "));
    QCOMPARE(evaluator.nbop, 0);

    // 3 + 1 gives 4 and uses one unit (5 becomes 4). The leading * has no left operand, so
    // reduction stops there with success.
    text = "  * 3 + 1 ";
    evaluator.nbop = 5;
    QVERIFY(evaluator.calculop(text));
    QCOMPARE(text, std::string("  * 4 "));
    QCOMPARE(evaluator.nbop, 4);

    // A + with nothing after it makes calculop return false.
    text = " 2 + ";
    evaluator.nbop = 1;
    QVERIFY(!evaluator.calculop(text));
}

void TestCalculexpr::longExpressions_data()
{
    QTest::addColumn<QByteArray>("expression");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    // "1" followed by 4999 "+1" is 9999 bytes and 5000 terms.
    QByteArray sum = "1";
    for (int i = 0; i < 4999; ++i)
        sum += "+1";
    QTest::newRow("5000 terms") << sum << 0 << "5000";
    // 4999 + 1 + 4999 gives 9999 bytes; the single number is unwrapped through every level.
    QTest::newRow("deep parentheses")
        << QByteArray(4999, '(') + "7" + QByteArray(4999, ')') << 0 << "7";
    QByteArray nested = "1";
    // Each pass adds 4 bytes, so the text is 6001 bytes long and evaluates to 1501.
    for (int i = 0; i < 1500; ++i)
        nested = "(" + nested + "+1)";
    QTest::newRow("1500 nested groups") << nested << 0 << "1501";
    QByteArray functions;
    for (int i = 0; i < 1000; ++i)
        functions += "sqr(";
    functions += "1" + QByteArray(1000, ')');
    QTest::newRow("1000 nested functions") << functions << 1 << ""; // more than 100 rounds
    QByteArray sines = "sin 30";
    for (int i = 0; i < 1000; ++i)
        sines += "+sin 30";
    // 1001 sines of 30 degrees, each .5, sum to 500.5; the row expects every function to be
    // reduced despite their number.
    QTest::newRow("1001 functions in one round") << sines << 0 << "500.5";
    // 2, then 9998 minus signs, then 1 makes 10000 bytes. An even count folds to "+", giving 3.
    QTest::newRow("9998 minus signs") << "2" + QByteArray(9998, '-') + "1" << 0 << "3";
    QTest::newRow("10000 operators") << QByteArray(10000, '*') << 3 << "";
    // Unclosed openings fail in normalisation with code 1; lone closings fail the balance check
    // with code 2.
    QTest::newRow("10000 openings") << QByteArray(10000, '(') << 1 << "";
    QTest::newRow("10000 closings") << QByteArray(10000, ')') << 2 << "";
    // A lone number, even 10000 digits long, is returned as its text without being read.
    QTest::newRow("10000 digits") << QByteArray(10000, '9') << 0 << QString(10000, '9');
    // Here the 9998 nines must be read as a value, which is far beyond the double range, so the
    // result is code 1.
    QTest::newRow("9998 digits in a sum") << QByteArray(9998, '9') + "+1" << 1 << "";
    // 10000 bytes, counting the trailing blank, are still evaluated; the next row, at 10001 bytes,
    // gives code 1.
    QTest::newRow("at the length limit")
        << "1" + QByteArray("+1").repeated(4999) + " " << 0 << "5000";
    QTest::newRow("past the length limit") << "1" + QByteArray("+1").repeated(5000) << 1 << "";
    // A lone run of letters comes back upper-cased with code 0, whereas 3333 repeated names give
    // code 1.
    QTest::newRow("10000 letters") << QByteArray(10000, 's') << 0 << QString(10000, 'S');
    QTest::newRow("10000 names") << QByteArray("sin").repeated(3333) << 1 << "";
}

void TestCalculexpr::longExpressions()
{
    QFETCH(QByteArray, expression);
    QFETCH(int, code);
    QFETCH(QString, text);
    // With no unit passed, the rows use calculexpr's default angle unit.
    const ExprResult result = ::calculexpr(expression.toStdString());
    QCOMPARE(int(result.code), code);
    if (code == 0)
        QCOMPARE(QString::fromStdString(result.text), text);
}

// Random texts over the language's own characters and a few others: every
// one ends with a code between 0 and 3, and a success leaves no space.
void TestCalculexpr::anyBytesEndWithACode()
{
    // Besides the language's characters, the alphabet holds lower-case letters, tab, newline and
    // two bytes outside printable ASCII.
    const std::string alphabet = "0123456789.+-*/^()E DSINCOLGQRTXVPab\t\n\x01\xff";
    // The fixed seed makes the same 20000 texts come up on every run, so a failure can be
    // reproduced.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> length(0, 60);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (int i = 0; i < 20000; ++i) {
        std::string expression;
        const int n = length(random);
        for (int k = 0; k < n; ++k)
            expression += alphabet[pick(random)];
        for (AngleUnit unit : {AngleUnit::Degrees, AngleUnit::Radians}) {
            const ExprResult result = ::calculexpr(expression, unit);
            // The message is the expression itself, so a failing row shows its input.
            QVERIFY2(result.code >= 0 && result.code <= 3, expression.c_str());
            if (result.ok())
                QVERIFY2(result.text.find(' ') == std::string::npos, expression.c_str());
        }
    }
}

// The generated main runs every private slot in declaration order; the .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestCalculexpr)
#include "tst_calculexpr.moc"
