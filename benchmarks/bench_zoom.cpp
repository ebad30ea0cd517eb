// One frame of the animation in the main window as the user sees it: the
// gas's step, then the window repainted on the screen (off-screen platform),
// with the design shown at 100 %, 150 %, 200 % and 300 % (Qt's own scale of
// the window). This is the part of
// a frame that grows with the zoom (four times the pixels at 200 %); the
// whole program, which also waits on the display and runs its event loop,
// must stay within 1.5 times the CPU of 100 % at 200 %, measured side by side.
#include "platform/pixelzoom.h"
#include "shell/feuillep.h"
#include "shell/startup.h"
#include "shell/zoom.h"
#include "shell/zoomscale.h"
#include "simulation/gasmodel.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>

#include <memory>

static void BM_AnimationFrame(benchmark::State &state)
{
    auto page = std::make_unique<feuilleP>();
    auto *zoom = new Zoom(page.get());
    page->gasModel().stopTimer(); // the benchmark runs the steps
    page->gasModel().setAmountCode(3000); // 300 particles
    zoom->setZoom(static_cast<int>(state.range(0)));
    page->show();
    for (int i = 0; i < 20; ++i) {
        page->gasModel().step();
        QApplication::processEvents();
    }
    if (zoom->scale() * 100 != static_cast<double>(state.range(0)))
        state.SkipWithError("the screen is too small for this zoom");
    for (auto _ : state) {
        page->gasModel().step();
        QApplication::processEvents(); // the changed part drawn and shown
        QApplication::processEvents();
    }
    state.counters["scale"] = zoom->scale();
    QScreen *screen = page->screen();
    page.reset();
    ZoomScale::setFactor(screen, 1.0);
}
BENCHMARK(BM_AnimationFrame)
    ->Arg(100)
    ->Arg(150)
    ->Arg(200)
    ->Arg(300)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

// The first zoom away from 100 % and the first full screen, as the user
// starts them from a window just shown: the scale changed and the window
// drawn again.
static void BM_FirstZoom(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<feuilleP>();
        auto *zoom = new Zoom(page.get());
        page->gasModel().stopTimer();
        page->show();
        QApplication::processEvents();
        state.ResumeTiming();
        if (state.range(0) == 0)
            zoom->zoomIn();
        else
            zoom->setFullScreenMode(true);
        QApplication::processEvents();
        state.PauseTiming();
        QScreen *screen = page->screen();
        page.reset();
        ZoomScale::setFactor(screen, 1.0);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstZoom)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// The gas's picture alone enlarged into a window's buffer, as its widget
// draws it each frame: the zoom's own share of a frame's pixels.
static void BM_EnlargeGas(benchmark::State &state)
{
    const double scale = static_cast<double>(state.range(0)) / 100.0;
    QImage picture(320, 330, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    QImage window(static_cast<int>(800 * scale), static_cast<int>(600 * scale),
                  QImage::Format_RGB32);
    window.fill(Qt::white);
    for (auto _ : state) {
        QPainter painter(&window);
        painter.scale(scale, scale);
        painter.translate(200, 150);
        PixelZoom::drawImage(painter, QPoint(0, 0), picture, picture.rect());
    }
    benchmark::DoNotOptimize(window.constBits());
}
BENCHMARK(BM_EnlargeGas)->Arg(150)->Arg(175)->Arg(200)->Arg(250)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // A screen large enough for 300 %, unless the caller chose a platform.
    QTemporaryDir dir;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        const QString config = dir.filePath(QStringLiteral("screens.json"));
        QFile file(config);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(R"({"screens": [{"name": "big", "x": 0, "y": 0, "width": 3840,
                           "height": 2160, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            file.close();
            qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
        }
    }
    Startup::FontConfiguration fonts;
    QApplication app(argc, argv);
    Startup::configure(app);
    fonts.wait();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
