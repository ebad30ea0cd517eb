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

// The numbers of the cells of the table row of that id.
QList<double> rowValues(const QString &html, const QString &id, bool *ok)
{
    *ok = false;
    const QRegularExpression row(QStringLiteral("id=\"%1\"[^>]*>(.*?)</tr>").arg(id),
                                 QRegularExpression::DotMatchesEverythingOption);
    const auto m = row.match(html);
    if (!m.hasMatch())
        return {};
    QList<double> values;
    const QRegularExpression cell(QStringLiteral("<td>(.*?)</td>"));
    for (auto c = cell.globalMatch(m.captured(1)); c.hasNext();) {
        bool cellOk = false;
        values << number(c.next().captured(1), &cellOk);
        if (!cellOk)
            return {};
    }
    *ok = !values.isEmpty();
    return values;
}

// Whether a stated number is `exact` written to the digits it shows.
bool roundsTo(const QString &stated, double exact)
{
    bool ok = false;
    const double value = number(stated, &ok);
    return ok && std::abs(value - exact) <= std::pow(10.0, -decimals(stated)) / 2 + 1e-12;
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
    void gasConstant();
    void modelFits_data();
    void modelFits();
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

void TestHelpCourse::gasConstant()
{
    const QString html = coursePage(QStringLiteral("loi.html"));
    // Exact since 2019: the Avogadro constant times the Boltzmann constant.
    const double exact = 6.02214076e23 * 1.380649e-23; // J/(mol K)
    bool ok = false;
    const double stated = number(element(html, QStringLiteral("R-exact")), &ok);
    QVERIFY(ok);
    QVERIFY(std::abs(stated / exact - 1) < 1e-14);
    const double simulator = number(element(html, QStringLiteral("R-simulateur")), &ok);
    QVERIFY(ok);
    QCOMPARE(simulator, 8.317);
    const QString gap = element(html, QStringLiteral("R-ecart")); // per cent
    QVERIFY2(roundsTo(gap, (simulator / exact - 1) * 100),
             qPrintable(QStringLiteral("%1 % stated, %2 % computed")
                            .arg(gap)
                            .arg((simulator / exact - 1) * 100)));
}

void TestHelpCourse::modelFits_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("inverse"); // y = a/x, else y = a x
    QTest::newRow("Boyle-Mariotte, P = a/V") << "boyle-mariotte.html" << true;
    QTest::newRow("pression et température, P = a T") << "gay-lussac.html" << false;
    QTest::newRow("volume et température, V = a T") << "charles.html" << false;
    QTest::newRow("Avogadro, P = a n") << "avogadro.html" << false;
}

void TestHelpCourse::modelFits()
{
    // The coefficient the graph's model shows for the page's measurements,
    // by least squares computed here.
    QFETCH(QString, page);
    QFETCH(bool, inverse);
    const QString html = coursePage(page);
    bool okX = false;
    bool okY = false;
    const QList<double> x = rowValues(html, QStringLiteral("mesure-x"), &okX);
    const QList<double> y = rowValues(html, QStringLiteral("mesure-y"), &okY);
    QVERIFY(okX && okY);
    QCOMPARE(x.size(), y.size());
    double num = 0;
    double den = 0;
    for (qsizetype i = 0; i < x.size(); ++i) {
        const double u = inverse ? 1 / x.at(i) : x.at(i); // y = a u
        num += u * y.at(i);
        den += u * u;
    }
    const double a = num / den;
    // The graph writes a with 4 significant digits.
    const QString stated = element(html, QStringLiteral("modele-a"));
    QCOMPARE(stated, QString::number(a, 'g', 4).replace(QLatin1Char('.'), QLatin1Char(',')));

    const QString r2Text = element(html, QStringLiteral("modele-r2"));
    if (!r2Text.isEmpty()) {
        double mean = 0;
        for (double v : y)
            mean += v;
        mean /= double(y.size());
        double residual = 0;
        double total = 0;
        for (qsizetype i = 0; i < x.size(); ++i) {
            const double model = inverse ? a / x.at(i) : a * x.at(i);
            residual += (y.at(i) - model) * (y.at(i) - model);
            total += (y.at(i) - mean) * (y.at(i) - mean);
        }
        QVERIFY2(roundsTo(r2Text, 1 - residual / total),
                 qPrintable(QStringLiteral("r² %1 stated, %2 computed").arg(r2Text).arg(1 - residual / total)));
    }

    // a with its standard uncertainty, as the model panel writes it: the
    // uncertainty with two significant digits, a to the same decimal.
    const QString uaText = element(html, QStringLiteral("modele-ua"));
    if (!uaText.isEmpty()) {
        double residual = 0;
        double sumU2 = 0;
        for (qsizetype i = 0; i < x.size(); ++i) {
            const double u = inverse ? 1 / x.at(i) : x.at(i);
            residual += (y.at(i) - a * u) * (y.at(i) - a * u);
            sumU2 += u * u;
        }
        const double ua = std::sqrt(residual / double(x.size() - 1) / sumU2);
        QVERIFY2(roundsTo(uaText, ua),
                 qPrintable(QStringLiteral("u(a) %1 stated, %2 computed").arg(uaText).arg(ua)));
        QString digits = uaText;
        digits.remove(QLatin1Char(','));
        while (digits.startsWith(QLatin1Char('0')))
            digits.remove(0, 1);
        QCOMPARE(digits.size(), 2);
        QCOMPARE(decimals(element(html, QStringLiteral("modele-a-mesure"))), decimals(uaText));
        QVERIFY(roundsTo(element(html, QStringLiteral("modele-a-mesure")), a));
    }
}

QTEST_MAIN(TestHelpCourse)
#include "tst_helpcourse.moc"
