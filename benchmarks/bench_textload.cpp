// Rich-text statements of unusual shapes loaded into the text panel as an exercise
// loads them (RichTextBox::loadFile), up to the panel's first painted frame: each must
// be shown, or refused, in well under 2 s.
#include "exercises/richtextbox.h"
#include "exercises/textpanel.h"
#include "platform/filecheck.h"
#include "platform/rtfreader.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <functional>

namespace {

// One temporary folder for the whole run, made at first use and shared by every benchmark; being
// static, it and the files in it are removed only at program exit.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Writes the file once and returns its path.
QString shaped(const char *name, const std::function<QByteArray()> &make)
{
    const QString path = folder().filePath(QLatin1String(name));
    // An existing file is reused, so `make` runs once per name even though a benchmark is called
    // again for each of its repetitions. If the file cannot be opened, the path is still returned
    // and the load is expected to fail.
    if (!QFile::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(make());
    }
    return path;
}

QByteArray repeated(const QByteArray &head, const QByteArray &unit, qsizetype count)
{
    QByteArray data = head;
    // The extra byte is for the closing brace added below.
    data.reserve(head.size() + unit.size() * count + 1);
    for (qsizetype i = 0; i < count; ++i)
        data += unit;
    // Closes the group opened by `head`: repeated("{\\rtf1 ", "\\par ", 2) gives "{\\rtf1 \\par
    // \\par }".
    data += '}';
    return data;
}

// Prose: paragraphs of about 600 characters, accents written as rich text writes them.
QByteArray prose(qint64 bytes)
{
    const QByteArray sentence = "La pression d'un gaz parfait est proportionnelle \\'e0 sa "
                                "temp\\'e9rature absolue quand le volume reste constant. ";
    QByteArray data = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
    data.reserve(bytes + 1024);
    int inParagraph = 0;
    // The loop stops once the size reaches `bytes`, so the text overshoots by at most one sentence
    // and a paragraph mark, which the 1024 spare bytes of the reservation cover.
    while (data.size() < bytes) {
        data += sentence;
        if (++inParagraph == 6) {
            data += "\\par\n";
            inParagraph = 0;
        }
    }
    data += '}';
    return data;
}

void load(benchmark::State &state, const QString &path, bool mustLoad)
{
    // One panel serves every iteration; it is sized and shown so that render below draws a real
    // frame.
    TextPanel panel;
    panel.resize(361, 224);
    panel.show();
    QImage frame(panel.size(), QImage::Format_RGB32);
    qint64 longestStep = 0;
    for (auto _ : state) {
        QString error;
        const bool loaded = panel.loadText(path, &error);
        // A file loaded when it should be refused, or refused when it should load, ends the run
        // with the loader's error text.
        if (loaded != mustLoad) {
            state.SkipWithError(qPrintable(QStringLiteral("unexpected: ") + error));
            break;
        }
        // The first frame the user sees.
        panel.render(&frame);
        benchmark::DoNotOptimize(frame.bits());
        // From here on, the background layout wait and the reset of the panel stay out of the
        // measured time.
        state.PauseTiming();
        // The rest of the text is laid out in the background: the longest wait of the
        // event loop meanwhile is how long the window may not answer.
        if (loaded) {
            QElapsedTimer total;
            total.start();
            qint64 longest = 0;
            // Runs the event loop for 1.5 s, timing each pass; the longest pass is the longest the
            // window went without answering.
            while (total.elapsed() < 1500) {
                QElapsedTimer step;
                step.start();
                QCoreApplication::processEvents();
                longest = std::max(longest, step.elapsed());
            }
            longestStep = std::max(longestStep, longest);
        }
        // textaccueil is called outside the timed part so each iteration starts from the same
        // panel.
        panel.textaccueil();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    // The file's size in MB: about 10 for plainText(10).
    state.counters["MB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    if (mustLoad)
        state.counters["longest_event_ms"] = double(longestStep);
}

void emptyParagraphs(benchmark::State &state)
{
    const auto count = qsizetype(state.range(0));
    const QString path =
        shaped(qPrintable(QStringLiteral("par%1.rtf").arg(count)),
               [count] { return repeated("{\\rtf1 ", "\\par ", count); });
    // 100000 empty paragraphs must load only if RtfReader::maxParagraphs is at least 100000;
    // otherwise the file must be refused.
    load(state, path, count <= RtfReader::maxParagraphs);
}

void tableCells(benchmark::State &state)
{
    // Rows of ten cells.
    const auto cells = qsizetype(state.range(0));
    const QString path = shaped(qPrintable(QStringLiteral("cells%1.rtf").arg(cells)), [cells] {
        QByteArray row = "\\trowd";
        for (int c = 1; c <= 10; ++c)
            row += "\\cellx" + QByteArray::number(c * 800);
        for (int c = 0; c < 10; ++c)
            row += " 12,5\\cell";
        row += "\\row\n";
        // cells / 10 rows: 100000 cells give 10000 rows of ten.
        return repeated("{\\rtf1\\ansi ", row, cells / 10);
    });
    load(state, path, cells <= RtfReader::maxCells);
}

void plainText(benchmark::State &state)
{
    const qint64 megabytes = state.range(0);
    const QString path = shaped(qPrintable(QStringLiteral("prose%1.rtf").arg(megabytes)),
                                [megabytes] { return prose(megabytes * 1024 * 1024); });
    load(state, path, true);
}

void oneParagraph(benchmark::State &state)
{
    const qint64 megabytes = state.range(0);
    const QString path =
        shaped(qPrintable(QStringLiteral("line%1.rtf").arg(megabytes)), [megabytes] {
            // "gaz parfait " is 12 bytes, so for 1 MB there are 1048576 / 12 = 87381 units,
            // 1048572 bytes of text in a single paragraph.
            return repeated("{\\rtf1 ", "gaz parfait ", megabytes * 1024 * 1024 / 12);
        });
    load(state, path, megabytes * 1024 * 1024 <= RtfReader::maxParagraphLength);
}

void overTheBound(benchmark::State &state)
{
    // One byte over the bound of a rich-text file: refused before it is read.
    const QString path = shaped("over.rtf", [] {
        QByteArray data = "{\\rtf1 ";
        // The size reaches maxBytes − 1 here, the brace makes it maxBytes, and the 'x' puts it one
        // byte over.
        data += QByteArray(FileCheck::RichText.maxBytes - data.size() - 1, 'a');
        data += "}";
        data += 'x';
        return data;
    });
    load(state, path, false);
}

} // namespace

BENCHMARK(emptyParagraphs)->Arg(100000)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(tableCells)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(plainText)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(oneParagraph)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(overTheBound)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // Offscreen unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
