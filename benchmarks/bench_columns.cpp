// A computed column of 100 data rows: the column references replaced row by
// row, each row evaluated as the calculator evaluates it, the results
// written in the table's format. Once on the table alone, once as the
// calculator's EXE runs it, with the progress window painted at every row.
#include "calculator/calculatorcore.h"
#include "table/columncommands.h"
#include "table/columnoperations.h"
#include "table/valuetable.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>

namespace {

void fillTable(ValueTable &table)
{
    table.setRows(101);
    for (int r = 1; r <= 100; ++r) {
        table.setTextMatrix(r, 0, QString::number(10 + r) + QStringLiteral(",5")); // V, in mL
        table.setTextMatrix(r, 1, QString::number(0.9 + r / 50.0, 'f', 3).replace(u'.', u','));
    }
}

const QString Expression = QStringLiteral("C1 * C2 / (8.314 * 1E-3) + sin C1 ^ 2");

std::optional<double> evaluateRow(const QString &text)
{
    return CalculatorCore::rowValue(text, false, false);
}

void BM_Column100Rows(benchmark::State &state)
{
    ValueTable table;
    fillTable(table);
    int failed = 0;
    for (auto _ : state) {
        failed = ColumnOperations::calculateColumn(table, 2, Expression, evaluateRow);
        benchmark::DoNotOptimize(failed);
    }
    if (failed != 0)
        state.SkipWithError("rows not calculated");
}
BENCHMARK(BM_Column100Rows)->Unit(benchmark::kMillisecond);

void BM_Column100RowsWithProgressWindow(benchmark::State &state)
{
    ValueTable table;
    fillTable(table);
    int failed = 0;
    for (auto _ : state) {
        failed = ColumnCommands::runColumnCalculation(nullptr, table, 2, Expression, evaluateRow);
        benchmark::DoNotOptimize(failed);
    }
    if (failed != 0)
        state.SkipWithError("rows not calculated");
}
BENCHMARK(BM_Column100RowsWithProgressWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform reports every window raise; keep the output to
    // the measurements.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtWarningMsg && type != QtDebugMsg && type != QtInfoMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
