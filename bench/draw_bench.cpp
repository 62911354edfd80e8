// Replaying a year window's worth of recorded drawings, beside drawing the
// same primitives straight through QPainter (anti-aliasing off), on the
// 3000 x 530 surface of the year window.

#include "platform/draw/draw_list.h"

#include "bench/qpainter_baseline.h"

#include <benchmark/benchmark.h>

#include <QLinearGradient>
#include <QPainter>
#include <random>

namespace {

// Both benchmarks draw on a surface of this size, and the scene takes its random coordinates from
// it.
constexpr int kWidth = 3000, kHeight = 530;

// 5 000 short curve segments of widths 1 to 3, 100 framed rectangles and
// 100 gradient bars, in a fixed pseudo-random layout.
platform::DrawList scene() {
    // A fixed seed gives every run, and both benchmarks, the same layout of ops.
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> col(0, kWidth - 1), row(0, kHeight - 1), step(-12, 12),
        width(1, 3), size(5, 120);
    platform::DrawList list;
    for (int i = 0; i < 100; ++i) {
        const int x = col(rng), y = row(rng);
        list.add(platform::RectOp{x, y, x + size(rng), y + size(rng), platform::rgb(0, 0, 0), 1,
                                  platform::rgb(255, 255, 255)});
        list.add(platform::GradientOp{x, y, x + size(rng), y - size(rng), platform::rgb(0, 128, 0),
                                      platform::rgb(64, 64, 64), false});
    }
    for (int i = 0; i < 5000; ++i) {
        const int x = col(rng), y = row(rng);
        // Each segment runs 8 pixels right and -12 to 12 down from a random start, so a start
        // within 8 pixels of the right edge ends past it.
        list.add(platform::LineOp{x, y, x + 8, y + step(rng), platform::rgb(196, 0, 0), width(rng)});
    }
    return list;
}

QImage surface() {
    // The surface is filled once, outside the timed loop, so each iteration draws over the last
    // one's pixels and only the drawing is timed.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void BM_ReplayDrawList(benchmark::State& state) {
    const platform::DrawList list = scene();
    QImage image = surface();
    for (auto _ : state) {
        list.replay(image);
        benchmark::DoNotOptimize(image.constBits());
    }
    // Items count ops, so the rate reads as ops per second: 5 200 per iteration when each add()
    // appends one op.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(list.ops().size()));
}
BENCHMARK(BM_ReplayDrawList)->Unit(benchmark::kMicrosecond);

void BM_QPainterDirect(benchmark::State& state) {
    const platform::DrawList list = scene();
    QImage image = surface();
    for (auto _ : state) {
        // A painter is opened and ended inside each iteration, so its setup is timed along with
        // the drawing.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        const qvkt_bench::DirectPainter draw{p};
        // std::visit hands each op to the overload of DirectPainter that matches its alternative.
        for (const platform::DrawOp& op : list.ops()) std::visit(draw, op);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(list.ops().size()));
}
BENCHMARK(BM_QPainterDirect)->Unit(benchmark::kMicrosecond);

} // namespace
