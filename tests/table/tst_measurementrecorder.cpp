// "Relever la mesure" on the table's core: the texts written, the columns
// chosen, the rows used and added, and every case where nothing is written.

#include "table/measurementrecorder.h"
#include "table/valuetable.h"

#include <QTest>

#include <cmath>

using Outcome = MeasurementRecorder::Outcome;

namespace {

MeasurementRecorder::Measurement sample()
{
    return MeasurementRecorder::measurement(QStringLiteral(" 48,1 mL"), QStringLiteral("1,01"),
                                            293.1, 2.0);
}

QStringList row(const ValueTable &table, int r)
{
    QStringList cells;
    for (int c = 0; c < ValueTable::Cols; ++c)
        cells << table.TextMatrix(r, c);
    return cells;
}

} // namespace

class TestMeasurementRecorder : public QObject
{
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void kelvinsMatchAnIndependentComputation();
    void firstUseTitlesTheFirstColumns();
    void titledColumnsAreFoundWherever();
    void otherDataAsksAndFreeColumnsAreUsed_data();
    void otherDataAsksAndFreeColumnsAreUsed();
    void nextRowFollowsTheLastMeasurement();
    void rowsAreAddedUpToTheLimit();
    void tableFormatApplies_data();
    void tableFormatApplies();
    void computedColumnsFollow_data();
    void computedColumnsFollow();
    void measurementsAndValuesWin();
};

void TestMeasurementRecorder::texts_data()
{
    QTest::addColumn<QString>("volumeLabel");
    QTest::addColumn<QString>("pressureLabel");
    QTest::addColumn<double>("kelvin");
    QTest::addColumn<double>("mmol");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("start") << " 48,1 mL" << "1,01" << 293.1 << 2.0
                           << QStringList{"48,1", "1,01", "293,1", "2"};
    QTest::newRow("whole volume") << " 24 mL" << "2,03" << 293.1 << 2.0
                                  << QStringList{"24", "2,03", "293,1", "2"};
    QTest::newRow("point in labels") << "8.6 mL" << "28.8" << 993.1 << 3.0
                                     << QStringList{"8,6", "28,8", "993,1", "3"};
    QTest::newRow("small amount") << " 67,2 mL" << "0,12" << 188.2 << 0.5
                                  << QStringList{"67,2", "0,12", "188,2", "0,5"};
    QTest::newRow("amount 1,23 mmol") << " 30 mL" << "1,0" << 273.15 + 20.0 << 1.23
                                      << QStringList{"30", "1,0", "293,2", "1,23"};
}

void TestMeasurementRecorder::texts()
{
    QFETCH(QString, volumeLabel);
    QFETCH(QString, pressureLabel);
    QFETCH(double, kelvin);
    QFETCH(double, mmol);
    QFETCH(QStringList, expected);
    const auto m = MeasurementRecorder::measurement(volumeLabel, pressureLabel, kelvin, mmol);
    QCOMPARE(QStringList(m.texts.begin(), m.texts.end()), expected);
}

// Every thermometer setting: T = theta + 273.15 with theta as the label
// rounds it, written with one decimal, reads back as the setting's kelvins.
void TestMeasurementRecorder::kelvinsMatchAnIndependentComputation()
{
    for (int code = TemperatureCode::Min; code <= TemperatureCode::Max; ++code) {
        const double theta = (10000 - code) / 10.0 - 273.15;
        const auto m = MeasurementRecorder::measurement(QStringLiteral("1 mL"),
                                                        QStringLiteral("1"), theta + 273.15, 1);
        const int tenths = 10000 - code; // the setting, in tenths of a kelvin
        const QString expected =
            QString::number(tenths / 10) + QLatin1Char(',') + QString::number(tenths % 10);
        if (m.texts[2] != expected)
            QFAIL(qPrintable(QStringLiteral("code %1: %2 instead of %3")
                                 .arg(code)
                                 .arg(m.texts[2], expected)));
    }
}

void TestMeasurementRecorder::firstUseTitlesTheFirstColumns()
{
    ValueTable table;
    int r = 0;
    QCOMPARE(MeasurementRecorder::record(table, sample(), false, &r), Outcome::Recorded);
    QCOMPARE(r, 1);
    QCOMPARE(row(table, 0), (QStringList{"V (mL)", "P (bar)", "T (K)", "n (mmol)", "C5", "C6",
                                         "C7", "C8", "C9"}));
    QCOMPARE(row(table, 1), (QStringList{"48,1", "1,01", "293,1", "2", "", "", "", "", ""}));
    QCOMPARE(MeasurementRecorder::record(table, sample(), false, &r), Outcome::Recorded);
    QCOMPARE(r, 2);
    QCOMPARE(table.Rows(), ValueTable::RowsAtStart);
}

// Columns moved or renamed by the learner keep receiving their quantity;
// a computed column beside them is left as it is.
void TestMeasurementRecorder::titledColumnsAreFoundWherever()
{
    ValueTable table;
    const int cols[] = {6, 2, 8, 0};
    for (int q = 0; q < 4; ++q)
        table.setTextMatrix(0, cols[q], MeasurementRecorder::titles()[q]);
    table.setTextMatrix(0, 4, QStringLiteral("PV"));
    table.setExprcol(4, QStringLiteral("C7 * C3"));
    table.setTextMatrix(1, 4, QStringLiteral("48,581"));
    table.setTextMatrix(2, 4, QStringLiteral("7"));
    int r = 0;
    QCOMPARE(MeasurementRecorder::record(table, sample(), false, &r), Outcome::Recorded);
    QCOMPARE(r, 1);
    QCOMPARE(row(table, 1), (QStringList{"2", "", "1,01", "", "48,581", "", "48,1", "", "293,1"}));
    QCOMPARE(table.TextMatrix(2, 4), QStringLiteral("7"));
}

void TestMeasurementRecorder::otherDataAsksAndFreeColumnsAreUsed_data()
{
    QTest::addColumn<QList<int>>("dataColumns"); // columns holding a number in row 3
    QTest::addColumn<int>("outcomeAsked");
    QTest::addColumn<QList<int>>("columnsUsed"); // after the answer; empty: refused

    QTest::newRow("C1 used") << QList<int>{0} << int(Outcome::NeedsColumns)
                             << QList<int>{1, 2, 3, 4};
    QTest::newRow("C2, C4 used") << QList<int>{1, 3} << int(Outcome::NeedsColumns)
                                 << QList<int>{0, 2, 4, 5};
    QTest::newRow("six used") << QList<int>{0, 1, 2, 3, 4, 5} << int(Outcome::NeedsColumns)
                              << QList<int>{6, 7, 8};
    QTest::newRow("only C9 free") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7}
                                  << int(Outcome::NeedsColumns) << QList<int>{};
}

// A table holding other data is never written without asking; the answer
// takes free columns and leaves every cell that holds data untouched.
void TestMeasurementRecorder::otherDataAsksAndFreeColumnsAreUsed()
{
    QFETCH(QList<int>, dataColumns);
    QFETCH(int, outcomeAsked);
    QFETCH(QList<int>, columnsUsed);

    ValueTable table;
    for (int c : dataColumns)
        table.setTextMatrix(3, c, QString::number(c + 1));
    if (dataColumns.size() == 6)
        table.setTextMatrix(0, 8, QStringLiteral("Mon titre")); // a named column is not free
    const QStringList before = row(table, 3);

    QCOMPARE(int(MeasurementRecorder::record(table, sample())), outcomeAsked);
    QCOMPARE(row(table, 0), (QStringList{"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8",
                                         dataColumns.size() == 6 ? "Mon titre" : "C9"}));

    const Outcome answered = MeasurementRecorder::record(table, sample(), true);
    if (columnsUsed.size() < 4) {
        QCOMPARE(answered, Outcome::NoFreeColumn);
        QCOMPARE(row(table, 3), before);
        for (int r = 0; r < table.Rows(); ++r)
            for (int c = 0; c < ValueTable::Cols; ++c)
                if (r != 3 && r != 0)
                    QVERIFY(table.TextMatrix(r, c).isEmpty());
        return;
    }
    QCOMPARE(answered, Outcome::Recorded);
    for (int q = 0; q < 4; ++q) {
        QCOMPARE(table.TextMatrix(0, columnsUsed[q]), MeasurementRecorder::titles()[q]);
        QCOMPARE(table.TextMatrix(1, columnsUsed[q]), sample().texts[q]);
    }
    QCOMPARE(row(table, 3), before);
    // Titled now: the next measurement needs no answer.
    QCOMPARE(MeasurementRecorder::record(table, sample()), Outcome::Recorded);
    QCOMPARE(table.TextMatrix(2, columnsUsed[0]), QStringLiteral("48,1"));
}

void TestMeasurementRecorder::nextRowFollowsTheLastMeasurement()
{
    ValueTable table;
    QCOMPARE(MeasurementRecorder::record(table, sample()), Outcome::Recorded);
    // A value typed lower down in a measured column: the next goes below it.
    table.setTextMatrix(5, 1, QStringLiteral("3"));
    int r = 0;
    QCOMPARE(MeasurementRecorder::record(table, sample(), false, &r), Outcome::Recorded);
    QCOMPARE(r, 6);
    QCOMPARE(table.TextMatrix(5, 1), QStringLiteral("3"));
    QCOMPARE(table.TextMatrix(5, 0), QString());
}

void TestMeasurementRecorder::rowsAreAddedUpToTheLimit()
{
    ValueTable table;
    QVERIFY(table.setRows(3));
    int r = 0;
    for (int i = 1; i <= ValueTable::MaxRowsByCommand - 1; ++i) {
        QCOMPARE(MeasurementRecorder::record(table, sample(), false, &r), Outcome::Recorded);
        QCOMPARE(r, i);
    }
    QCOMPARE(table.Rows(), ValueTable::MaxRowsByCommand);
    QCOMPARE(MeasurementRecorder::record(table, sample()), Outcome::Full);
    QCOMPARE(table.Rows(), ValueTable::MaxRowsByCommand);

    // A table loaded with more rows than the commands give is not grown.
    ValueTable big;
    QVERIFY(big.setRows(150));
    big.setTextMatrix(149, 0, QStringLiteral("1"));
    big.setTextMatrix(0, 0, MeasurementRecorder::titles()[0]);
    QCOMPARE(MeasurementRecorder::record(big, sample()), Outcome::Full);
    QCOMPARE(big.Rows(), 150);
}

void TestMeasurementRecorder::tableFormatApplies_data()
{
    QTest::addColumn<QString>("formatnum");
    QTest::addColumn<QString>("volumeLabel");
    QTest::addColumn<QString>("pressureLabel");
    QTest::addColumn<double>("kelvin");
    QTest::addColumn<double>("mmol");
    QTest::addColumn<QStringList>("expected"); // V, P, T, n as the cells read

    QTest::newRow("3 decimals") << "########0.000" << " 48,1 mL" << "1,01" << 293.1 << 2.0
                                << QStringList{"48,100", "1,010", "293,100", "2,000"};
    QTest::newRow("scientific") << "0.00E+00" << " 48,1 mL" << "1,01" << 293.1 << 2.0
                                << QStringList{"4,81E+01", "1,01E+00", "2,93E+02", "2,00E+00"};
    // The free form writes what a typed cell reads once left: no trailing
    // zero after the comma, no comma without decimals.
    QTest::newRow("free, whole values") << "" << "40 mL" << "1,0" << 300.0 << 1.0
                                        << QStringList{"40", "1", "300", "1"};
    QTest::newRow("free, 293,0 K and 2,0 bar") << "" << " 24 mL" << "2,0" << 293.0 << 2.0
                                               << QStringList{"24", "2", "293", "2"};
    QTest::newRow("free, decimals kept") << "" << " 48,1 mL" << "1,01" << 293.1 << 0.5
                                         << QStringList{"48,1", "1,01", "293,1", "0,5"};
}

// Recorded values are written in the table's number format, as a typed
// cell is once left: every row alike, the first and the next.
void TestMeasurementRecorder::tableFormatApplies()
{
    QFETCH(QString, formatnum);
    QFETCH(QString, volumeLabel);
    QFETCH(QString, pressureLabel);
    QFETCH(double, kelvin);
    QFETCH(double, mmol);
    QFETCH(QStringList, expected);

    ValueTable table;
    table.setFormatnum(formatnum);
    const auto m = MeasurementRecorder::measurement(volumeLabel, pressureLabel, kelvin, mmol);
    QCOMPARE(MeasurementRecorder::record(table, m), Outcome::Recorded);
    QCOMPARE(MeasurementRecorder::record(table, m), Outcome::Recorded);
    for (int r = 1; r <= 2; ++r) {
        QCOMPARE(row(table, r).mid(0, 4), expected);
        // As the learner's typed cell reads once left.
        for (int q = 0; q < 4; ++q) {
            table.setCurrentCell(r, q);
            table.setText(m.texts[q]);
            table.leaveCell();
            QCOMPARE(table.TextMatrix(r, q), expected.at(q));
        }
    }
}

void TestMeasurementRecorder::computedColumnsFollow_data()
{
    QTest::addColumn<QString>("formatnum");
    QTest::addColumn<QStringList>("expressions"); // of C5 to C9; empty: not computed
    QTest::addColumn<QList<double>>("expected");  // C5 to C9 of the new row; NaN: empty

    const double nan = std::nan("");
    const double v = 48.1, p = 1.01, t = 293.1, n = 2.0; // sample()
    const double pi = 3.14159265358979;
    QTest::newRow("P.V and 1/V") << "" << QStringList{"C1 * C2", "1 / C1", "", "", ""}
                                 << QList<double>{v * p, 1 / v, nan, nan, nan};
    QTest::newRow("one on another, either order")
        << "" << QStringList{"C6 * 2", "C1 * C2", "C5 - C6", "", ""}
        << QList<double>{2 * v * p, v * p, v * p, nan, nan};
    QTest::newRow("PV/(nT), no reference, degrees")
        << "" << QStringList{"C2 * C1 / (C4 * C3)", "2 + 3", "sin C1", "", ""}
        << QList<double>{p * v / (n * t), 5, std::sin(v * pi / 180), nan, nan};
    QTest::newRow("empty reference, failure, each other")
        << "" << QStringList{"C9 + 1", "ln (C1 - 100)", "C8 + 1", "C7 + 1", ""}
        << QList<double>{nan, nan, nan, nan, nan};
    QTest::newRow("2 decimals") << "########0.00" << QStringList{"C1 * C2", "1 / C1", "", "", ""}
                                << QList<double>{48.58, 0.02, nan, nan, nan};
}

// "Relever la mesure" fills the new row's cells of the computed columns
// with their expressions, as "Recalculer" would, and no other row's.
void TestMeasurementRecorder::computedColumnsFollow()
{
    QFETCH(QString, formatnum);
    QFETCH(QStringList, expressions);
    QFETCH(QList<double>, expected);

    ValueTable table;
    table.setFormatnum(formatnum);
    for (int i = 0; i < expressions.size(); ++i)
        table.setExprcol(4 + i, expressions.at(i));
    int r = 0;
    QCOMPARE(MeasurementRecorder::record(table, sample(), false, &r), Outcome::Recorded);
    QCOMPARE(r, 1);
    for (int i = 0; i < expected.size(); ++i) {
        const QString cell = table.TextMatrix(1, 4 + i);
        if (std::isnan(expected.at(i))) {
            QVERIFY2(cell.isEmpty(), qPrintable(cell));
            continue;
        }
        const double value = QString(cell).replace(u',', u'.').toDouble();
        QVERIFY2(std::abs(value - expected.at(i)) <= 1e-13 * std::abs(expected.at(i)),
                 qPrintable(QStringLiteral("C%1: %2").arg(5 + i).arg(cell)));
    }
    for (int c = 0; c < ValueTable::Cols; ++c)
        QVERIFY(table.TextMatrix(2, c).isEmpty());
}

// A measured column keeps its measurement even with an expression, and a
// computed cell already holding a value keeps it.
void TestMeasurementRecorder::measurementsAndValuesWin()
{
    ValueTable table;
    table.setExprcol(0, QStringLiteral("C2 * 1000"));
    table.setExprcol(4, QStringLiteral("C1 * C2"));
    QCOMPARE(MeasurementRecorder::record(table, sample()), Outcome::Recorded);
    QCOMPARE(table.TextMatrix(1, 0), QStringLiteral("48,1"));
    QCOMPARE(table.TextMatrix(1, 4), QStringLiteral("48,581"));
    table.setTextMatrix(2, 4, QStringLiteral("7"));
    QCOMPARE(MeasurementRecorder::record(table, sample()), Outcome::Recorded);
    QCOMPARE(table.TextMatrix(2, 0), QStringLiteral("48,1"));
    QCOMPARE(table.TextMatrix(2, 4), QStringLiteral("7"));
}

QTEST_GUILESS_MAIN(TestMeasurementRecorder)
#include "tst_measurementrecorder.moc"
