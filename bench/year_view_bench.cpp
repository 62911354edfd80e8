// The year view on a real X server (a private Xvfb, no window manager), one
// fresh process per sample (bench/year_view_probe.cpp), since a warm
// process hides the cost of fresh memory:
//   - from the press of "На год" to the first complete paint of the
//     3000 x 530 window, beside rasterising the same drawings and controls
//     directly into a fresh QImage; the counter "ratio" is view / raster;
//   - the peak memory of the process with the year view open, beside the
//     main window alone.

#include "bench/probe_support.h"

#include <benchmark/benchmark.h>

namespace {

using qvkt::bench::Sample;

// Runs the probe once in a fresh process: its printed time and peak memory.
Sample probe(const char* mode) {
    static qvkt::bench::ProbeDisplay display("qvkt-year-bench");
    return qvkt::bench::runProbe(display, {QVKT_YEAR_PROBE, mode});
}

void BM_YearViewFirstPaintVsRaster(benchmark::State& state) {
    qvkt::bench::firstPaintVsRaster(state, probe);
}

void BM_YearViewPeakMemory(benchmark::State& state) {
    qvkt::bench::peakMemory(state, probe, "year_view");
}

} // namespace

BENCHMARK(BM_YearViewFirstPaintVsRaster)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_YearViewPeakMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
