#include "help/helpcontents.h"
#include "simulation/readouts.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

namespace {

QString coursePage(const QString &name)
{
    HelpContents::loadResources();
    QFile file(QStringLiteral(":/help/cours/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The text of the element of that id, as the page writes it.
QString element(const QString &html, const QString &id)
{
    const QRegularExpression re(QStringLiteral("id=\"%1\"[^>]*>(.*?)</span>").arg(id),
                                QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(html);
    return m.hasMatch() ? m.captured(1) : QString();
}

// A number as the pages write it: decimal comma, "× 10<sup>−3</sup>" for
// a power of ten, thin or plain spaces between digit groups.
double number(QString text, bool *ok)
{
    text.replace(QStringLiteral("&nbsp;"), QString());
    text.replace(QChar(0x2212), QLatin1Char('-')); // minus sign
    text.replace(QChar(0x202F), QString());
    text.replace(QChar(0x00A0), QString());
    const QRegularExpression power(QStringLiteral("\\s*×\\s*10<sup>([-+]?\\d+)</sup>"));
    text.replace(power, QStringLiteral("e\\1"));
    text.remove(QLatin1Char(' '));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text.toDouble(ok);
}

// Decimal places written in a number's text, before any power of ten.
int decimals(const QString &text)
{
    const QString mantissa = text.section(QChar(0x00D7), 0, 0).trimmed(); // before "×"
    const qsizetype comma = mantissa.indexOf(QLatin1Char(','));
    return comma < 0 ? 0 : int(mantissa.size() - comma - 1);
}

} // namespace

// The course's worked examples against the simulator's own readouts and an
// independent computation of P = nRT/V.
class TestHelpCourse : public QObject
{
    Q_OBJECT
private slots:
    void workedExamples_data();
    void workedExamples();
};

void TestHelpCourse::workedExamples_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::newRow("exemple 1") << "ex1";
    QTest::newRow("exemple 2") << "ex2";
}

void TestHelpCourse::workedExamples()
{
    QFETCH(QString, prefix);
    const QString html = coursePage(QStringLiteral("loi.html"));
    QVERIFY(!html.isEmpty());
    bool ok[6] = {};
    const double vMl = number(element(html, prefix + QStringLiteral("-V")), &ok[0]);    // mL
    const double tK = number(element(html, prefix + QStringLiteral("-T")), &ok[1]);     // K
    const double nMol = number(element(html, prefix + QStringLiteral("-n")), &ok[2]);   // mol
    const QString paText = element(html, prefix + QStringLiteral("-P-Pa"));
    const double pPa = number(paText, &ok[3]);                                          // Pa, R = 8,314
    const QString barText = element(html, prefix + QStringLiteral("-P-bar"));
    const double pBar = number(barText, &ok[4]);                                        // bar, R = 8,314
    const QString shown = element(html, prefix + QStringLiteral("-P-affiche"));         // bar, as shown
    number(shown, &ok[5]);
    for (bool b : ok)
        QVERIFY2(b, qPrintable(prefix));

    // Independent computation in SI units with R = 8,314 J/(mol K).
    const double expectedPa = nMol * 8.314 * tK / (vMl * 1e-6);
    const double paStep = std::pow(10.0, std::floor(std::log10(expectedPa)) - 3); // 4 significant digits
    QVERIFY2(std::abs(pPa - expectedPa) <= paStep / 2 + 1e-9,
             qPrintable(QStringLiteral("%1 Pa stated, %2 computed").arg(pPa).arg(expectedPa)));
    const double barStep = std::pow(10.0, -decimals(barText));
    QVERIFY2(std::abs(pBar - expectedPa / 1e5) <= barStep / 2 + 1e-12,
             qPrintable(QStringLiteral("%1 bar stated, %2 computed").arg(pBar).arg(expectedPa / 1e5)));

    // The simulator in the same state: its controls hold T, n and V.
    ReadoutInputs in;
    in.sliderTValue = int(std::lround(10000 - tK * 10));
    in.slidernbValue = int(std::lround(nMol * 1e6));
    in.enceinteWidth = int(std::lround(vMl * 10));
    QCOMPARE((10000 - in.sliderTValue) / 10.0, tK); // the state can be set in the simulator
    QCOMPARE(in.slidernbValue * 1e-6, nMol);
    QCOMPARE(in.enceinteWidth / 10.0, vMl);
    const Readouts r = computeReadouts(in);
    QCOMPARE(r.pressureText, shown);
    // The program's value of R: 8,317, within 0,04 % of 8,314.
    QVERIFY(std::abs(r.pressureBar - nMol * 8.317 * tK / (vMl * 1e-6) / 1e5) < 1e-9);
    QVERIFY(std::abs(r.pressureBar / (expectedPa / 1e5) - 1) < 4e-4);
    // The volume label writes its decimal point as a point.
    QCOMPARE(volumeText(in.enceinteWidth).trimmed().replace(QLatin1Char('.'), QLatin1Char(',')),
             element(html, prefix + QStringLiteral("-V")) + QStringLiteral(" mL"));
}

QTEST_MAIN(TestHelpCourse)
#include "tst_helpcourse.moc"
