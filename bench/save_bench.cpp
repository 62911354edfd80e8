// Alt+S in the month view, from the key pressed on the X server to the
// first complete paint of the notice box as the server sees it, in PNG and
// in JPEG, on a real X server (a private Xvfb, no window manager), one fresh
// process per sample with its own home and XDG folders:
//   - the program's save (bench/save_probe.cpp): its state as the start-up
//     sets it, the month view opened by a click on the main window's
//     button, FORM2FILE into BIO/ and the program's message box;
//   - beside plain Qt (bench/plain_view.cpp): a window of the same size,
//     place and content, opened by a click as well, whose Alt+S grabs it,
//     writes the grab with QImageWriter and shows a QMessageBox.
// The notice box is found by its size and place, taken once per program and
// format from a first save before the timed ones. Each iteration runs both,
// in turn one first and the other; the counters are the medians program_ms
// and plain_ms and the smallest and the median ratio of the program to
// plain Qt in the same iteration, program_ratio_min and
// program_ratio_median.

#include "bench/view_bench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <thread>

namespace {

using qvkt::bench::DamageWatch;
using qvkt::bench::ViewBench;
using qvkt::bench::XInput;

// The main window of the month view's request, and the month view beside it.
constexpr ViewBench::Place kMain{300, 300};
const DamageWatch::Wanted kMonthView{800, 500, 250, 250};

ViewBench& bench() {
    static ViewBench b(QVKT_SAVE_PROBE, "qvkt-save-bench", QVKT_PLAIN_VIEW);
    return b;
}

const char* formatOf(const benchmark::State& state) { return state.range(0) == 0 ? "png" : "jpeg"; }

// The command line of one of the two programs saving in `format`.
std::vector<std::string> saving(bool program, const std::string& format) {
    if (program) return {QVKT_SAVE_PROBE, "save", format};
    std::vector<std::string> argv = bench().plainArgs("month", kMain, kMonthView);
    argv.push_back(format);
    argv.push_back("plain." + format);
    return argv;
}

// The process's main window painted, the click that opens the month view,
// the view painted, then Alt+S; the time of the key.
ViewBench::Clock::time_point openAndPressAltS(pid_t child) {
    ViewBench& b = bench();
    b.clickViewButton(child, kMain);
    if (!b.watch().waitForPaint(kMonthView, child, ViewBench::deadline()))
        throw std::runtime_error("the month view was not painted");
    const ViewBench::Clock::time_point t0 = ViewBench::Clock::now();
    b.input().chord({qvkt::bench::kKeyAltL, qvkt::bench::kKeyS});
    return t0;
}

// The notice box of a program and format: the window that is shown after
// Alt+S beside the main window and the view.
DamageWatch::Wanted noticeOf(bool program, const std::string& format) {
    static std::map<std::pair<bool, std::string>, DamageWatch::Wanted> found;
    const auto key = std::make_pair(program, format);
    if (const auto it = found.find(key); it != found.end()) return it->second;
    ViewBench& b = bench();
    b.pointAtViewButton(kMain);
    std::optional<XInput::Geometry> box;
    b.drive(saving(program, format), [&](pid_t child) {
        openAndPressAltS(child);
        const XInput::Geometry main{kMain.x, kMain.y, qvkt::bench::kMainWidth,
                                    qvkt::bench::kMainHeight};
        const XInput::Geometry view{*kMonthView.x, *kMonthView.y, kMonthView.width,
                                    kMonthView.height};
        for (auto until = ViewBench::deadline(); !box && ViewBench::Clock::now() < until;) {
            for (const XInput::Geometry& g : b.input().shown())
                if (g != main && g != view && g.width > 1 && g.height > 1) box = g;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    if (!box) throw std::runtime_error("no notice box after Alt+S");
    return found[key] = {box->width, box->height, box->x, box->y};
}

// One timed save: Alt+S to the notice painted.
double savedOnce(bool program, const std::string& format) {
    const DamageWatch::Wanted notice = noticeOf(program, format);
    ViewBench& b = bench();
    b.pointAtViewButton(kMain);
    double seconds = -1;
    b.drive(saving(program, format), [&](pid_t child) {
        const ViewBench::Clock::time_point t0 = openAndPressAltS(child);
        if (!b.watch().waitForPaint(notice, child, ViewBench::deadline()))
            throw std::runtime_error("the notice box was not painted");
        seconds = std::chrono::duration<double>(ViewBench::Clock::now() - t0).count();
    });
    return seconds;
}

void BM_AltSToNotice(benchmark::State& state) {
    const std::string format = formatOf(state);
    state.SetLabel(format);
    std::vector<double> program, plain, ratio;
    qvkt::bench::reportingErrors(state, [&] {
        bool programFirst = true;
        for (auto _ : state) {
            double p = -1, q = -1;
            if (programFirst) p = savedOnce(true, format);
            q = savedOnce(false, format);
            if (!programFirst) p = savedOnce(true, format);
            programFirst = !programFirst;
            program.push_back(p);
            plain.push_back(q);
            ratio.push_back(p / q);
            state.SetIterationTime(p);
        }
    });
    if (ratio.empty()) return;
    state.counters["program_ms"] = qvkt::bench::median(program) * 1e3;
    state.counters["plain_ms"] = qvkt::bench::median(plain) * 1e3;
    state.counters["program_ratio_min"] = *std::min_element(ratio.begin(), ratio.end());
    state.counters["program_ratio_median"] = qvkt::bench::median(ratio);
}

} // namespace

BENCHMARK(BM_AltSToNotice)
    ->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
