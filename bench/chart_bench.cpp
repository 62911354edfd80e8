// The two year charts on a year window (3000 x 530): issuing their drawings
// and labels through GRAPHSHOW, repainting the window through QWidget::grab
// (the first repaint of a new window and a later one, both replaying every
// drawing), and beside them the same primitives and label texts drawn
// straight into a QImage with QPainter, anti-aliasing off. Runs on Qt's
// offscreen platform unless QT_QPA_PLATFORM says other.
//
// This is a warm process, whose big surfaces mostly come back from the
// allocator; first_paint_bench measures the first paint of a fresh process,
// where that memory comes fresh from the system.

#include "values/date.h"
#include "platform/qt/qcolour.h"
#include "ui/greys.h"
#include "chart/graph.h"
#include "platform/qt/fonts.h"
#include "platform/gui/gui.h"

#include "bench/qpainter_baseline.h"
#include "bench/year_charts.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>
#include <cmath>

namespace {

using namespace qvkt;

using bench_support::kYearHeight;
using bench_support::kYearWindow;

void ensureApplication() {
    static QApplication* app = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "chart_bench";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

using bench_support::defineYearWindow;
using bench_support::drawYearCharts;
using bench_support::yearChart;

void releaseYearWindow() {
    platform::releaseAllWindowsQuietly();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_GraphShowYear(benchmark::State& state) {
    ensureApplication();
    const GraphArgs upper = yearChart(YearChart::Upper), lower = yearChart(YearChart::Lower);
    std::size_t drawings = 0, labels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        defineYearWindow();
        state.ResumeTiming();
        drawYearCharts(upper, lower);
        state.PauseTiming();
        drawings = platform::drawings(kYearWindow).ops().size();
        labels = platform::controlNames(kYearWindow).size();
        releaseYearWindow();
        state.ResumeTiming();
    }
    state.counters["drawings"] = static_cast<double>(drawings);
    state.counters["labels"] = static_cast<double>(labels);
}
BENCHMARK(BM_GraphShowYear)->Unit(benchmark::kMillisecond);

// The first repaint of a freshly drawn window.
void BM_FirstRepaintYear(benchmark::State& state) {
    ensureApplication();
    const GraphArgs upper = yearChart(YearChart::Upper), lower = yearChart(YearChart::Lower);
    for (auto _ : state) {
        state.PauseTiming();
        defineYearWindow();
        drawYearCharts(upper, lower);
        QWidget* w = platform::windowWidget(kYearWindow);
        state.ResumeTiming();
        const QPixmap shot = w->grab();
        benchmark::DoNotOptimize(shot.cacheKey());
        state.PauseTiming();
        releaseYearWindow();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstRepaintYear)->Unit(benchmark::kMillisecond);

void BM_RepaintYear(benchmark::State& state) {
    ensureApplication();
    defineYearWindow();
    drawYearCharts(yearChart(YearChart::Upper), yearChart(YearChart::Lower));
    QWidget* w = platform::windowWidget(kYearWindow);
    (void)w->grab();
    for (auto _ : state) {
        const QPixmap shot = w->grab();
        benchmark::DoNotOptimize(shot.cacheKey());
    }
    releaseYearWindow();
}
BENCHMARK(BM_RepaintYear)->Unit(benchmark::kMillisecond);

void BM_QPainterDirectYear(benchmark::State& state) {
    ensureApplication();
    defineYearWindow();
    drawYearCharts(yearChart(YearChart::Upper), yearChart(YearChart::Lower));
    const platform::DrawList list = platform::drawings(kYearWindow);
    const std::vector<bench_support::YearText> texts = bench_support::yearTexts();
    releaseYearWindow();
    const QFont small = platform::makeFont("Arial", 6), normal = platform::makeFont("Arial", 8);
    QImage image(kYearWindowWidth, kYearHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        bench_support::paintDirectly(image, list, texts, small, normal);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["drawings"] = static_cast<double>(list.ops().size());
    state.counters["labels"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_QPainterDirectYear)->Unit(benchmark::kMillisecond);

// The recorded drawings alone, replayed with the platform's raster rules.
void BM_ReplayYearDrawings(benchmark::State& state) {
    ensureApplication();
    defineYearWindow();
    drawYearCharts(yearChart(YearChart::Upper), yearChart(YearChart::Lower));
    const platform::DrawList list = platform::drawings(kYearWindow);
    releaseYearWindow();
    QImage image(kYearWindowWidth, kYearHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(platform::toQColor(ACLR[0]));
        list.replay(image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ReplayYearDrawings)->Unit(benchmark::kMillisecond);

} // namespace
