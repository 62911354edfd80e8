// The start of the program to its painted main window, beside plain Qt
// programs that do the same with nothing of the program around them, and
// the peak memory of each start.
//
//   BM_StartupNoList       no list file: the program beside an empty
//                          QWidget window of the main window's flags
//                          (minimal_window) and beside a plain window of
//                          the main window's 41 widgets (bare_window)
//   BM_RunScript           scripts/run.sh on a checkout already set up and
//                          built, beside build/quorvel started directly,
//                          both in the checkout as run.sh starts it:
//                          what the script's checks add to the user's wait
//   BM_StartupList/N       a list file of N persons: the program beside
//                          bare_window reading the same file and showing
//                          its names in both editable lists from one shared
//                          QStringListModel
//
// Every sample is a fresh process on one private X server without a window
// manager, started with its own HOME and XDG folders and no session bus. The
// clock runs from the fork to the first complete paint as the X server sees
// it: the DAMAGE reports after the 620 x 410 window is mapped have covered
// every one of its pixels. The process is then killed, and its peak resident
// size read from wait4(). Each iteration runs every program once, one after
// the other (in turn forwards and backwards), so the samples of a
// comparison are interleaved and each iteration gives one ratio measured
// beside its own baseline; the counters hold the medians of the times (ms)
// and peaks (MiB) and the smallest and the median ratio.

#include "bench/damage_watch.h"
#include "bench/sample_persons.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 620, kHeight = 410;  // the main window

struct Env {
    qvkt::bench::DamageWatch display{"1024x768x24"};
    qvkt::bench::PrivateFolders folders{"qvkt-startup-bench"};
};

Env& env() {
    static Env e;
    return e;
}

// What one program is started as: its argv and its working folder.
struct Program {
    std::vector<std::string> argv;
    fs::path work;
};

// One sample: a fresh process of `p` to its first complete paint.
qvkt::bench::Sample startOnce(const Program& p) {
    Env& e = env();
    std::vector<char*> argv;
    for (const std::string& a : p.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto t0 = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(p.work.c_str()) != 0) _exit(126);
        qvkt::bench::silenceStderr();
        qvkt::bench::useFolders(e.display.name(), e.folders);
        execv(argv[0], argv.data());
        _exit(127);
    }
    const bool painted =
        e.display.waitForPaint({kWidth, kHeight}, child, t0 + std::chrono::seconds(300));
    const auto t1 = Clock::now();
    kill(child, SIGKILL);
    const qvkt::bench::Ended ended = qvkt::bench::reap(child);
    e.display.waitForNoWindows(Clock::now() + std::chrono::seconds(10));
    if (!painted) throw std::runtime_error(p.argv[0] + " painted no window");
    return {std::chrono::duration<double>(t1 - t0).count(), ended.peakKiB};
}

// The samples of one program over the iterations, and its ratios to the
// first program's sample of the same iteration.
struct Series {
    std::string name;
    Program program;
    std::vector<double> ms, mib, timeRatio, memoryRatio;
};

// Runs every program once per iteration, in turn forwards and backwards so
// that none always comes first; the iteration time is the last series'.
// Counters: NAME_ms and NAME_MiB medians, and for each but the baseline
// (the first) NAME_ratio_min / _median of the time and NAME_mem_ratio_min /
// _median of the peak memory, each ratio to the baseline's sample of the
// same iteration.
void compare(benchmark::State& state, std::vector<Series> series) {
    bool backwards = false;
    for (auto _ : state) {
        std::vector<qvkt::bench::Sample> round(series.size());
        for (size_t k = 0; k < series.size(); ++k) {
            const size_t i = backwards ? series.size() - 1 - k : k;
            round[i] = startOnce(series[i].program);
        }
        backwards = !backwards;
        for (size_t i = 0; i < series.size(); ++i) {
            Series& s = series[i];
            const double ms = round[i].seconds * 1e3, mib = round[i].peakKiB / 1024.0;
            s.ms.push_back(ms);
            s.mib.push_back(mib);
            if (i == 0) continue;
            s.timeRatio.push_back(round[i].seconds / round[0].seconds);
            s.memoryRatio.push_back(static_cast<double>(round[i].peakKiB) / round[0].peakKiB);
        }
        state.SetIterationTime(round.back().seconds);
    }
    for (size_t i = 0; i < series.size(); ++i) {
        const Series& s = series[i];
        state.counters[s.name + "_ms"] = qvkt::bench::median(s.ms);
        state.counters[s.name + "_MiB"] = qvkt::bench::median(s.mib);
        if (i == 0) continue;
        state.counters[s.name + "_ratio_min"] = *std::min_element(s.timeRatio.begin(), s.timeRatio.end());
        state.counters[s.name + "_ratio_median"] = qvkt::bench::median(s.timeRatio);
        state.counters[s.name + "_mem_ratio_min"] =
            *std::min_element(s.memoryRatio.begin(), s.memoryRatio.end());
        state.counters[s.name + "_mem_ratio_median"] = qvkt::bench::median(s.memoryRatio);
    }
}

// A working folder of its own for one program, empty or with a list file.
fs::path workFolder(const std::string& name, const std::string* listBytes = nullptr) {
    const fs::path work = env().folders / "work" / name;
    fs::remove_all(work);
    fs::create_directories(work);
    if (listBytes) std::ofstream(work / qvkt::kListFileName, std::ios::binary) << *listBytes;
    return work;
}

#ifdef QVKT_PROGRAM
void BM_StartupNoList(benchmark::State& state) {
    qvkt::bench::reportingErrors(state, [&] {
        const fs::path empty = workFolder("empty");
        compare(state, {{"minimal", {{QVKT_MINIMAL_WINDOW}, empty}},
                        {"bare41", {{QVKT_BARE_WINDOW}, empty}},
                        {"program", {{QVKT_PROGRAM}, workFolder("program")}}});
    });
}

void BM_StartupList(benchmark::State& state) {
    qvkt::bench::reportingErrors(state, [&] {
        const std::string bytes = qvkt::bench::sampleListFile(state.range(0));
        const fs::path base = workFolder("list", &bytes);
        const std::string file = (base / qvkt::kListFileName).string();
        compare(state, {{"plain", {{QVKT_BARE_WINDOW, file}, base}},
                        {"program", {{QVKT_PROGRAM}, workFolder("program", &bytes)}}});
    });
}

// run.sh starts the program's own build, build/, which must be built.
void BM_RunScript(benchmark::State& state) {
    qvkt::bench::reportingErrors(state, [&] {
        const fs::path source = QVKT_SOURCE_DIR;
        const fs::path program = source / "build" / "quorvel";
        if (!fs::exists(program))
            throw std::runtime_error("no build/quorvel: run bash scripts/run.sh once first");
        compare(state, {{"direct", {{program.string()}, source}},
                        {"run_sh", {{"/bin/bash", (source / "scripts" / "run.sh").string()}, source}}});
    });
}

BENCHMARK(BM_StartupNoList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_RunScript)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_StartupList)
    ->Arg(1000)->Arg(100000)->Arg(1000000)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
#endif

} // namespace
