// The first paint of a year window (3000 x 530, both year charts' drawings
// and labels) in a process of its own, beside the same primitives and label
// texts drawn straight into a fresh QImage with QPainter. A warm process
// hides what a fresh one pays: the memory of a new surface comes straight
// from the system, page fault by page fault, and only the first window of a
// process meets it so.
//
// Every sample is one run of this program with --child=window or
// --child=direct: the child sets the window up (hidden, as a view has it
// before it is first shown), times the one paint and writes the time in
// nanoseconds to its standard output. The two kinds of child alternate, and
// the counters give both medians and their ratio. Runs on Qt's offscreen
// platform unless QT_QPA_PLATFORM says other.

#include "chart/chart_settings.h"
#include "chart/graph.h"
#include "platform/gui/gui.h"
#include "platform/qt/fonts.h"
#include "platform/qt/qcolour.h"
#include "values/date.h"

#include "bench/qpainter_baseline.h"
#include "bench/year_charts.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace qvkt;

using bench_support::kYearHeight;
using bench_support::kYearWindow;
using bench_support::yearChart;

std::string selfPath;

void drawYearWindow() {
    bench_support::defineYearWindow();
    bench_support::drawYearCharts(yearChart(YearChart::Upper), yearChart(YearChart::Lower));
}

using Clock = std::chrono::steady_clock;

long long sinceNs(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
}

// The first repaint of the window, through QWidget::grab.
long long timeWindow() {
    drawYearWindow();
    QWidget* w = platform::windowWidget(kYearWindow);
    const auto start = Clock::now();
    const QPixmap shot = w->grab();
    const long long ns = sinceNs(start);
    benchmark::DoNotOptimize(shot.cacheKey());
    return ns;
}

// The same drawings and texts into a fresh image of the window's size.
long long timeDirect() {
    drawYearWindow();
    const platform::DrawList list = platform::drawings(kYearWindow);
    const std::vector<bench_support::YearText> texts = bench_support::yearTexts();
    const QFont small = platform::makeFont("Arial", 6), normal = platform::makeFont("Arial", 8);
    (void)QFontMetrics(small).height();
    (void)QFontMetrics(normal).height();
    const auto start = Clock::now();
    QImage image(kYearWindowWidth, kYearHeight, QImage::Format_RGB32);
    bench_support::paintDirectly(image, list, texts, small, normal);
    const long long ns = sinceNs(start);
    benchmark::DoNotOptimize(image.constBits());
    return ns;
}

int runChild(const char* mode, int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const long long ns = std::strcmp(mode, "window") == 0 ? timeWindow() : timeDirect();
    std::printf("%lld\n", ns);
    std::fflush(stdout);
    // Tearing the windows down is no part of the sample.
    std::_Exit(0);
}

// One child run; its time in seconds, or a negative value when it failed.
double sample(const char* mode) {
    int fd[2];
    if (pipe(fd) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fd[1], STDOUT_FILENO);
        close(fd[0]);
        close(fd[1]);
        const std::string arg = std::string("--child=") + mode;
        execl(selfPath.c_str(), selfPath.c_str(), arg.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    close(fd[1]);
    std::string out;
    char buf[64];
    for (ssize_t n; (n = read(fd[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    close(fd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (pid < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || out.empty()) return -1;
    return std::stod(out) * 1e-9;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The time shown is the window's; the counters hold both medians (ms) and
// window / direct.
void BM_FirstPaintYearFreshProcess(benchmark::State& state) {
    std::vector<double> window, direct;
    for (auto _ : state) {
        const double w = sample("window"), d = sample("direct");
        if (w < 0 || d < 0) {
            state.SkipWithError("a child run failed");
            break;
        }
        window.push_back(w);
        direct.push_back(d);
        state.SetIterationTime(w);
    }
    if (window.empty()) return;
    const double mw = median(window), md = median(direct);
    state.counters["window_ms"] = mw * 1e3;
    state.counters["direct_ms"] = md * 1e3;
    state.counters["ratio"] = mw / md;
}
BENCHMARK(BM_FirstPaintYearFreshProcess)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--child=", 8) == 0) return runChild(argv[i] + 8, argc, argv);
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    selfPath = n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string(argv[0]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
