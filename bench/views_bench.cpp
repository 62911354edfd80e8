// The month and compatibility views on a real X server (a private Xvfb, no
// window manager), one fresh process per sample (bench/views_probe.cpp):
//   - from the press of "На месяц" / "Совместимость" to the first complete
//     paint of the view window as the server sees it, beside drawing the
//     same picture cold into a fresh QImage, with QPainter alone and with
//     the program's own raster rules; the counters ratio_min and
//     ratio_median are of the view over the faster baseline of each
//     iteration (bench/view_bench.h);
//   - from a click on the main window's button, on the server, to that
//     paint, beside a plain-Qt program (bench/plain_view.cpp) whose button
//     opens a window of the same size and place with the same content, its
//     labels as QLabels and its drawings by QPainter (clicked_ms, plain_ms,
//     plain_ratio_min, plain_ratio_median);
//   - the peak memory of the process with the view open, beside the main
//     window alone.

#include "bench/view_bench.h"

#include <benchmark/benchmark.h>

namespace {

qvkt::bench::ViewBench& bench() {
    static qvkt::bench::ViewBench b(QVKT_VIEWS_PROBE, "qvkt-views-bench", QVKT_PLAIN_VIEW);
    return b;
}

// The main window of the probe's request at 300, 300; range(0): 0 the
// month view (800 x 500 at 250, 250), 1 the compatibility view (600 x 350
// at 312, 310), where the views put themselves beside that main window.
constexpr qvkt::bench::ViewBench::Place kMain{300, 300};
const char* viewOf(const benchmark::State& state) { return state.range(0) == 0 ? "month" : "compat"; }
qvkt::bench::DamageWatch::Wanted windowOf(const benchmark::State& state) {
    return state.range(0) == 0 ? qvkt::bench::DamageWatch::Wanted{800, 500, 250, 250}
                               : qvkt::bench::DamageWatch::Wanted{600, 350, 312, 310};
}

void BM_ViewFirstPaintVsFresh(benchmark::State& state) {
    state.SetLabel(viewOf(state));
    qvkt::bench::firstPaintVsFresh(state, bench, viewOf(state), kMain, windowOf(state));
}

void BM_ViewPeakMemory(benchmark::State& state) {
    state.SetLabel(viewOf(state));
    qvkt::bench::peakMemory(state, bench, viewOf(state), windowOf(state));
}

} // namespace

BENCHMARK(BM_ViewFirstPaintVsFresh)
    ->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_ViewPeakMemory)
    ->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
