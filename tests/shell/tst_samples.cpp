/*
 * Loads each configuration named by the sample exercises into a fresh window and checks its table
 * twice. The data function scans every .E04 file in the examples folder, reads its two
 * configuration records, skips blank ones and adds one row per resolved path. For each row with a
 * pressure, the test sets the temperature slider, amount slider and piston from that row's volume
 * and temperature, reruns the manometer and compares its text with the cell. It then recomputes
 * every column that has an expression and compares each cell with the file's text.
 */
#include "calculator/calculatorcore.h"
#include "config/configtransfer.h"
#include "exercises/exercisefile.h"
#include "shell/feuillep.h"
#include "shell/mainconfigtarget.h"
#include "simulation/gasmodel.h"
#include "table/cellnumber.h"
#include "table/columnoperations.h"
#include "table/valuetable.h"

#include <QtTest>

#include <QDir>

#include <cmath>

// The sample exercises' configurations hold measurements: every value of a
// pressure column must be what the simulator shows for that row's state, and
// every computed column what the table computes from the other columns.
class TestSamples : public QObject
{
    Q_OBJECT
private slots:
    void configurationsAgreeWithSimulator_data();
    void configurationsAgreeWithSimulator();
};

namespace {

const QString kExamples = QStringLiteral(VZ_SOURCE_DIR "/examples");

int columnTitled(const ValueTable &table, const QString &title)
{
    // Only the first nine columns are searched, and titles are compared after trimming; the first
    // match wins, and -1 means no column has that title.
    for (int c = 0; c < 9; ++c)
        if (table.TextMatrix(0, c).trimmed() == title)
            return c;
    return -1;
}

std::optional<float> cellValue(const ValueTable &table, int row, int col)
{
    // A column that was not found yields no value, so the caller keeps the configuration's own
    // setting for that row.
    if (col < 0)
        return std::nullopt;
    return valeurcellule(table.TextMatrix(row, col));
}

} // namespace

void TestSamples::configurationsAgreeWithSimulator_data()
{
    QTest::addColumn<QString>("configuration");
    int named = 0;
    const QStringList exercises = QDir(kExamples).entryList({QStringLiteral("*.E04")}, QDir::Files);
    QVERIFY(!exercises.isEmpty());
    for (const QString &name : exercises) {
        ExerciseFile file;
        QVERIFY(file.open(kExamples + QLatin1Char('/') + name));
        // Both the exercise's configuration and its correction's configuration are checked.
        for (int record : {ExerciseFile::Configuration, ExerciseFile::CorrectionConfiguration}) {
            QString text;
            QVERIFY(file.read(record, text));
            if (ExerciseFile::isBlank(text))
                continue;
            const QString path = ExerciseFile::resolve(kExamples, text.trimmed());
            QVERIFY2(!path.isEmpty(), qPrintable(text));
            // The row name joins the exercise file and the record text, so each data row can be
            // told apart.
            QTest::newRow(qPrintable(name + QLatin1Char(' ') + text.trimmed())) << path;
            ++named;
        }
        file.close();
    }
    // Fails if every record of every exercise was blank, so the test cannot pass on an empty set.
    QVERIFY(named > 0);
}

void TestSamples::configurationsAgreeWithSimulator()
{
    QFETCH(QString, configuration);
    feuilleP w;
    // Stopping the timer keeps the gas state fixed between setting a row's values and reading the
    // manometer.
    w.gasModel().stopTimer();
    MainConfigTarget &target = w.configTarget();
    QCOMPARE(ConfigTransfer::load(configuration, target), ConfigTransfer::LoadResult::Loaded);
    ValueTable &table = *w.table();
    // These saved settings are the fallback for any row whose volume or temperature cell is empty
    // or absent.
    const int savedT = target.sliderTValue();
    const int savedN = target.SlidernbValue();
    const double savedPiston = target.pistonLeft();

    const int volume = columnTitled(table, QStringLiteral("V (mL)"));
    const int temperature = columnTitled(table, QStringLiteral("T (K)"));
    const int pressure = columnTitled(table, QStringLiteral("P (bar)"));
    // Without a pressure column the loop does not run.
    for (int row = 1; pressure >= 0 && row < table.Rows(); ++row) {
        const QString shown = table.TextMatrix(row, pressure);
        if (shown.trimmed().isEmpty())
            continue;
        // The row's state: the configuration's, with the row's volume and
        // temperature where the table gives them.
        int sliderT = savedT;
        double pistonLeft = savedPiston;
        if (const auto v = cellValue(table, row, volume))
            pistonLeft = 80 + 4 + std::nearbyint(double(*v) * 10); // V in mL, 0.1 mL a pixel
        if (const auto t = cellValue(table, row, temperature))
            sliderT = int(std::nearbyint(10000 - double(*t) * 10)); // T in kelvin
        QVERIFY(target.setSliderTValue(sliderT));
        // The amount is set again on every row, together with the other two settings.
        QVERIFY(target.setSlidernbValue(savedN));
        QVERIFY(target.setPistonLeft(pistonLeft));
        target.Slidernb_MouseUp();
        target.fitEnclosure();
        target.majmano();
        // The pressure text is read only after the three calls above have run for this row.
        const QString manometer = w.gasModel().readouts().pressureText;
        QVERIFY2(shown == manometer,
                 qPrintable(QStringLiteral("row %1: %2 in the file, %3 on the manometer")
                                .arg(row)
                                .arg(shown, manometer)));
    }
    // Every computed column is what the table computes now.
    for (int col = 0; col < 9; ++col) {
        const QString expression = table.exprcol(col);
        if (expression.trimmed().isEmpty())
            continue;
        QStringList before;
        // The file's texts are copied first because calculateColumn rewrites the cells in place.
        for (int row = 1; row < table.Rows(); ++row)
            before << table.TextMatrix(row, col);
        ColumnOperations::calculateColumn(table, col, expression, [](const QString &text) {
            return CalculatorCore::rowValue(text, false, false);
        });
        for (int row = 1; row < table.Rows(); ++row)
            QVERIFY2(table.TextMatrix(row, col) == before.at(row - 1),
                     qPrintable(QStringLiteral("row %1, C%2 = %3: %4 in the file, %5 computed")
                                    .arg(row)
                                    .arg(col + 1)
                                    .arg(expression, before.at(row - 1),
                                         table.TextMatrix(row, col))));
    }
}

QTEST_MAIN(TestSamples)
#include "tst_samples.moc"
