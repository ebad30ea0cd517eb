// One animation step with 300 live particles: valves, motion with the
// collision probes, clearing the enclosure and redrawing every disc.
#include "simulation/gassimulation.h"

#include <benchmark/benchmark.h>

#include <QImage>

static void BM_AnimationStep300(benchmark::State &state)
{
    GasSimulation gas;
    gas.initialiseParticles();
    gas.placePiston(565);
    QImage background(680, 161, QImage::Format_RGB32);
    for (int y = 0; y < 161; ++y)
        for (int x = 0; x < 680; ++x)
            background.setPixel(x, y, qRgb(130 + y % 90, 130 + y % 90, 117 + y % 81));
    gas.enceinte().setPicture(background);
    gas.enceinte().Cls();
    gas.setSlidernbValue(3000);
    for (int i = 0; i < 50; ++i) // let the gas mix and collide
        gas.step();
    for (auto _ : state) {
        gas.step();
        benchmark::DoNotOptimize(gas.partx.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AnimationStep300)->Unit(benchmark::kMicrosecond);

// The floor under the step: clearing the 481-pixel enclosure back to its
// background picture, which every step does before drawing the discs.
static void BM_EnclosureClear(benchmark::State &state)
{
    GasSimulation gas;
    gas.placePiston(565);
    QImage background(680, 161, QImage::Format_RGB32);
    background.fill(qRgb(200, 200, 180));
    gas.enceinte().setPicture(background);
    for (auto _ : state) {
        gas.enceinte().Cls();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EnclosureClear)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
