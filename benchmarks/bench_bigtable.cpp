// A configuration of 32,767 table rows, the most its file format holds, in
// the program's main window with the table shown: the time to load it, and
// the program's memory while each command runs over the whole table.
//
// Memory is the peak resident size of the process during the command
// (VmHWM, reset before each command through /proc/self/clear_refs), in MB;
// the program must stay under 200 MB whatever the command.
#include "config/configfile.h"
#include "config/configtransfer.h"
#include "config/recordwriter.h"
#include "graph/grapheur.h"
#include "output/menuf.h"
#include "shell/feuillep.h"
#include "shell/mainconfigtarget.h"
#include "shell/startup.h"
#include "table/columncommands.h"
#include "table/columnoperations.h"
#include "calculator/calculatorcore.h"
#include "table/cellnumber.h"
#include "table/valuetable.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "peakmemory.h"

namespace {

constexpr int BigRows = 32767; // title row included

using PeakMemory::resetPeak;
using PeakMemory::statusMegabytes;

struct Program
{
    QTemporaryDir dir;
    QString bigFile;         // as the program saves it
    QString unformattedFile; // numbers not in the table's format
    std::unique_ptr<feuilleP> window;
    menuf *copies = nullptr; // the window's copy window, made after its first frame
};

Program *program = nullptr;

// Every cell of every data row holds a number. As the program saves them,
// they are written in the table's format already; otherwise (a file written
// by hand or by another program) each has to be rewritten when it is loaded.
bool writeBigFile(const QString &path, bool formatted)
{
    Configuration config;
    config.Rows = BigRows;
    config.cells.reserve(BigRows * Configuration::Cols);
    for (int r = 0; r < BigRows; ++r)
        for (int c = 0; c < Configuration::Cols; ++c) {
            const QString number = QStringLiteral("%1,%2").arg(r * (c + 1)).arg(r % 997);
            config.cells.append(r == 0      ? QStringLiteral("C%1").arg(c + 1)
                                : formatted ? textecellule(*valeurcellule(number), QString())
                                            : number);
        }
    for (int c = 0; c < Configuration::Cols; ++c)
        config.exprcol.append(QString());
    RecordWriter writer;
    return ConfigFile::write(config, writer) && writer.save(path);
}

Program &theProgram()
{
    if (!program) {
        program = new Program;
        program->bigFile = program->dir.filePath(QStringLiteral("grand.P04"));
        writeBigFile(program->bigFile, true);
        program->unformattedFile = program->dir.filePath(QStringLiteral("brut.P04"));
        writeBigFile(program->unformattedFile, false);
        program->window = std::make_unique<feuilleP>();
        program->window->show();
        program->window->findChild<QToolButton *>(QStringLiteral("Check1"))->click(); // the table shown
        QApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        while (!(program->copies = program->window->findChild<menuf *>()) && clock.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return *program;
}

bool loadBig(Program &p, bool formatted = true)
{
    const bool ok = ConfigTransfer::load(formatted ? p.bigFile : p.unformattedFile,
                                         p.window->configTarget()) ==
                    ConfigTransfer::LoadResult::Loaded;
    QApplication::processEvents(); // the grid painted
    return ok;
}

void reportMemory(benchmark::State &state, double peak)
{
    state.counters["peak_MB"] = peak;
    state.counters["rss_MB"] = statusMegabytes("VmRSS");
}

void BM_LoadBigConfiguration(benchmark::State &state)
{
    Program &p = theProgram();
    resetPeak();
    for (auto _ : state) {
        if (!loadBig(p, state.range(0) != 0)) {
            state.SkipWithError("not loaded");
            return;
        }
    }
    reportMemory(state, statusMegabytes("VmHWM"));
    if (p.window->table()->Rows() != BigRows)
        state.SkipWithError("rows missing");
}
// Argument 1: the file as the program saves it; 0: numbers to reformat.
BENCHMARK(BM_LoadBigConfiguration)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One command over the big table, from a freshly loaded file.
template <typename Command> void runCommand(benchmark::State &state, Command command)
{
    Program &p = theProgram();
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        loadBig(p);
        resetPeak();
        state.ResumeTiming();
        command(p);
        QApplication::processEvents();
        state.PauseTiming();
        peak = std::max(peak, statusMegabytes("VmHWM"));
        state.ResumeTiming();
    }
    reportMemory(state, peak);
}

void BM_CopyTableText(benchmark::State &state)
{
    if (!theProgram().copies) {
        state.SkipWithError("no copy window");
        return;
    }
    runCommand(state, [](Program &p) { p.copies->cop003_Click(); });
}
BENCHMARK(BM_CopyTableText)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CopyTablePicture(benchmark::State &state)
{
    if (!theProgram().copies) {
        state.SkipWithError("no copy window");
        return;
    }
    runCommand(state, [](Program &p) { p.copies->cop002_Click(); });
}
BENCHMARK(BM_CopyTablePicture)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SortColumn(benchmark::State &state)
{
    runCommand(state, [](Program &p) { ColumnOperations::trier(*p.window->table(), 1, true); });
}
BENCHMARK(BM_SortColumn)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ChangeFormat(benchmark::State &state)
{
    runCommand(state, [](Program &p) {
        p.window->table()->setFormatnum(QStringLiteral("0.000E+00"));
        p.window->table()->formattab();
        p.window->table()->setFormatnum(QString());
    });
}
BENCHMARK(BM_ChangeFormat)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CalculateColumn(benchmark::State &state)
{
    runCommand(state, [](Program &p) {
        ColumnCommands::runColumnCalculation(
            p.window.get(), *p.window->table(), 2, QStringLiteral("C1 * C2 + 1"),
            [](const QString &text) { return CalculatorCore::rowValue(text, false, false); });
    });
}
BENCHMARK(BM_CalculateColumn)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SaveConfiguration(benchmark::State &state)
{
    runCommand(state, [](Program &p) {
        ConfigTransfer::save(p.dir.filePath(QStringLiteral("copie.P04")),
                             p.window->configTarget());
    });
}
BENCHMARK(BM_SaveConfiguration)->Unit(benchmark::kMillisecond)->Iterations(3);

// Ends the graph window once its first frame is drawn: at the window's first
// paint event a call is queued, which runs when that frame (the window and
// all its controls) is done, notes the time and closes the window.
class FirstFrame : public QObject
{
public:
    QElapsedTimer clock;
    qint64 drawn = -1; // nanoseconds from the opening to the end of the first frame

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_queued) {
            if (auto *window = qobject_cast<grapheur *>(watched)) {
                m_queued = true;
                QMetaObject::invokeMethod(
                    window,
                    [this, window] {
                        drawn = clock.nsecsElapsed();
                        window->reject();
                    },
                    Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    bool m_queued = false;
};

// From the command to the graph window's first frame over the big table.
void BM_GraphWindow(benchmark::State &state)
{
    Program &p = theProgram();
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming(); // the processor's time, too, is the window's alone
        loadBig(p);
        resetPeak();
        state.ResumeTiming();
        FirstFrame frame;
        QApplication::instance()->installEventFilter(&frame);
        // A window that never paints is closed all the same.
        QTimer::singleShot(10000, &frame, [] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        frame.clock.start();
        grapheur::montre(*p.window->table(), p.window.get());
        QApplication::instance()->removeEventFilter(&frame);
        if (frame.drawn < 0) {
            state.SkipWithError("the graph window was never drawn");
            return;
        }
        state.SetIterationTime(double(frame.drawn) / 1e9);
        peak = std::max(peak, statusMegabytes("VmHWM"));
    }
    reportMemory(state, peak);
}
BENCHMARK(BM_GraphWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_ClearTable(benchmark::State &state)
{
    runCommand(state, [](Program &p) { p.window->table()->efftableau(); });
}
BENCHMARK(BM_ClearTable)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                   : qgetenv("QT_QPA_PLATFORM"));
    Startup::FontConfiguration fonts;
    QApplication app(argc, argv);
    Startup::configure(app);
    fonts.wait();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete program;
    return 0;
}
