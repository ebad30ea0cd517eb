// Importing a table file (CSV), ordinary and hostile: the time to read it or
// refuse it, and the peak memory meanwhile. Every hostile file must be
// refused well within a second, the process staying far below 200 MB.
//
// Memory is the peak resident size of the process during the import (VmHWM,
// reset before each one through /proc/self/clear_refs), in MB.
#include "table/tablecsv.h"
#include "table/valuetable.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <fstream>
#include <string>

#include "peakmemory.h"

namespace {

using PeakMemory::resetPeak;
using PeakMemory::statusMegabytes;

// Lines "r;r,5;..." of nine numbers up to `bytes` bytes, after a title line.
QByteArray rows(qint64 bytes, int maxRows = -1)
{
    QByteArray data = "V;P;T;n;C5;C6;C7;C8;C9\n";
    for (int r = 1; data.size() < bytes && r != maxRows + 1; ++r) {
        QByteArray line;
        for (int c = 0; c < 9; ++c)
            line += (c ? ";" : "") + QByteArray::number(r) + ",5";
        line += '\n';
        if (data.size() + line.size() > bytes)
            break;
        data += line;
    }
    return data;
}

struct Files
{
    QTemporaryDir dir;
    QStringList paths;
    QStringList names;

    void add(const char *name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        paths.append(path);
        names.append(QString::fromLatin1(name));
    }

    Files()
    {
        const qint64 bound = TableCsv::MaxFileBytes;
        add("100-rows.csv", rows(bound, 100));
        paths.append(dir.filePath(QStringLiteral("zero.csv")));
        names.append(QStringLiteral("link to /dev/zero"));
        QFile::link(QStringLiteral("/dev/zero"), paths.last());
        paths.append(dir.filePath(QStringLiteral("fifo.csv")));
        names.append(QStringLiteral("named pipe"));
        ::mkfifo(QFile::encodeName(paths.last()).constData(), 0644);
        add("50-MB-of-rows.csv", rows(50LL * 1024 * 1024));
        add("50-MB-title.csv", QByteArray(50LL * 1024 * 1024, 'x') + "\n1\n");
        add("1-MB-first-cell.csv", QByteArray(bound - 3, 'x') + "\n1\n");
        add("1-MB-of-rows.csv", rows(bound));
    }
};

Files &files()
{
    static Files f;
    return f;
}

void BM_ImportCsv(benchmark::State &state)
{
    Files &f = files();
    const auto which = static_cast<qsizetype>(state.range(0));
    const QString path = f.paths.at(which);
    state.SetLabel(f.names.at(which).toStdString());
    QString error;
    bool loaded = false;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ValueTable table;
        resetPeak();
        state.ResumeTiming();
        loaded = TableCsv::load(path, table, &error);
        state.PauseTiming();
        peak = std::max(peak, statusMegabytes("VmHWM"));
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peak;
    if (loaded != (which == 0))
        state.SkipWithError(loaded ? "a hostile file was loaded" : error.toStdString().c_str());
}
BENCHMARK(BM_ImportCsv)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
