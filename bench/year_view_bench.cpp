// The year view on a real X server (a private Xvfb, no window manager), one
// fresh process per sample (bench/year_view_probe.cpp):
//   - from the press of "На год" to the first complete paint of the
//     3000 x 530 window as the server sees it (the 1920 columns the screen
//     shows), beside drawing the same picture cold into a fresh QImage,
//     with QPainter alone and with the program's own raster rules; the
//     counters ratio_min and ratio_median are of the view over the faster
//     baseline of each iteration (bench/view_bench.h);
//   - from a click on the main window's button, on the server, to that
//     paint, beside a plain-Qt program (bench/plain_view.cpp) whose button
//     opens a window of the same size and place with the same content, its
//     labels as QLabels and its drawings by QPainter (clicked_ms, plain_ms,
//     plain_ratio_min, plain_ratio_median);
//   - the peak memory of the process with the year view open, beside the
//     main window alone.

#include "bench/view_bench.h"

#include <benchmark/benchmark.h>

namespace {

qvkt::bench::ViewBench& bench() {
    static qvkt::bench::ViewBench b(QVKT_YEAR_PROBE, "qvkt-year-bench", QVKT_PLAIN_VIEW);
    return b;
}

// The window at its final place: x 0, y 50; the main window of the
// probe's request at 0, 0.
const qvkt::bench::DamageWatch::Wanted kYearWindow{3000, 530, 0, 50};
constexpr qvkt::bench::ViewBench::Place kMain{0, 0};

void BM_YearViewFirstPaintVsFresh(benchmark::State& state) {
    qvkt::bench::firstPaintVsFresh(state, bench, "", kMain, kYearWindow);
}

void BM_YearViewPeakMemory(benchmark::State& state) {
    qvkt::bench::peakMemory(state, bench, "", kYearWindow);
}

} // namespace

BENCHMARK(BM_YearViewFirstPaintVsFresh)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_YearViewPeakMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
