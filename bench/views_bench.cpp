// The month and compatibility views on a real X server (a private Xvfb, no
// window manager), one fresh process per sample (bench/views_probe.cpp),
// since a warm process hides the cost of fresh memory:
//   - from the press of "На месяц" / "Совместимость" to the first complete
//     paint of the view window, beside rasterising the same drawings and
//     labels directly into a fresh QImage; the counter "ratio" is
//     view / raster;
//   - the peak memory of the process with the view open, beside the main
//     window alone.

#include "bench/probe_support.h"

#include <benchmark/benchmark.h>

namespace {

using qvkt::bench::Sample;

// Runs the probe once in a fresh process: its printed time and peak memory.
Sample probe(const char* view, const char* mode) {
    static qvkt::bench::ProbeDisplay display("qvkt-views-bench");
    return qvkt::bench::runProbe(display, {QVKT_VIEWS_PROBE, view, mode});
}

// range(0): 0 the month view, 1 the compatibility view.
const char* viewOf(const benchmark::State& state) { return state.range(0) == 0 ? "month" : "compat"; }

void BM_ViewFirstPaintVsRaster(benchmark::State& state) {
    const char* view = viewOf(state);
    state.SetLabel(view);
    qvkt::bench::firstPaintVsRaster(state, [view](const char* mode) { return probe(view, mode); });
}

void BM_ViewPeakMemory(benchmark::State& state) {
    const char* view = viewOf(state);
    state.SetLabel(view);
    qvkt::bench::peakMemory(
        state,
        [view](const char* mode) {
            return std::string(mode) == "main" ? probe("main", "view") : probe(view, mode);
        },
        "view");
}

} // namespace

BENCHMARK(BM_ViewFirstPaintVsRaster)
    ->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_ViewPeakMemory)
    ->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
