// The benchmark side of the view benchmarks (views_bench, year_view_bench):
// each sample is a probe (bench/view_probe.h) in a fresh process on one
// private 1920 x 1080 X server, with folders of its own.
//
//   ViewBench(probe, prefix)   the probe's executable, the server and the
//                              folders; the recorded picture of each view is
//                              made on first use ("view" is the probe's
//                              third argument, empty for the year view)
//   firstPaint(view, wanted)   the time from the probe's press of the view's
//                              button to the first complete paint of the
//                              view's window as the server sees it, and the
//                              process's peak memory up to then
//   emptyFirstPaint(wanted)    the same for an empty modal window of the
//                              view's size and place: the floor under any
//                              view, the part of its wait that is the
//                              window itself
//   fresh(mode, view)          "qpainter" or "replay": the probe's time to
//                              draw the view's recorded picture cold into a
//                              fresh QImage
//   firstPaintVsFresh          the body of a first-paint benchmark, given
//                              the function that makes the ViewBench: per
//                              iteration one sample of each, interleaved
//                              (the view in turn first and last);
//                              counters view_ms, qpainter_ms, replay_ms
//                              (medians) and ratio_min, ratio_median of the
//                              view over the faster of the two baselines of
//                              the same iteration; beside them empty_ms and
//                              empty_ratio_min, empty_ratio_median, of the
//                              empty window over the same baseline
//   peakMemory                 the body of a peak-memory benchmark
#pragma once

#include "bench/damage_watch.h"
#include "bench/probe_support.h"

#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace qvkt::bench {

class ViewBench {
public:
    ViewBench(const char* probe, const std::string& prefix) : probe_(probe), folders_(prefix) {}

    // A probe in a fresh process with `args`; its standard output.
    struct Run {
        std::string out;
        Ended ended;
        double paintedAt = -1;  // steady clock seconds of the first complete paint
    };

    Run run(const std::vector<std::string>& args, const DamageWatch::Wanted* wanted = nullptr) {
        std::vector<std::string> all{probe_};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe");
        const pid_t child = fork();
        if (child == 0) {
            close(out[0]);
            dup2(out[1], 1);
            silenceStderr();
            useFolders(watch_.name(), folders_);
            if (chdir((folders_ / "work").c_str()) != 0) _exit(126);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        Run r;
        if (wanted) {
            const auto deadline = DamageWatch::Clock::now() + std::chrono::seconds(120);
            if (watch_.waitForPaint(*wanted, child, deadline))
                r.paintedAt = std::chrono::duration<double>(
                                  DamageWatch::Clock::now().time_since_epoch())
                                  .count();
            kill(child, SIGKILL);
        }
        char buf[256];
        for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) r.out.append(buf, n);
        close(out[0]);
        r.ended = reap(child);
        watch_.waitForNoWindows(DamageWatch::Clock::now() + std::chrono::seconds(10));
        return r;
    }

    static long long number(const std::string& out, const char* key) {
        const size_t at = out.find(std::string(key) + " ");
        if (at == std::string::npos) throw std::runtime_error(std::string("probe printed no ") + key);
        return std::atoll(out.c_str() + at + std::strlen(key) + 1);
    }

    Sample firstPaint(const std::string& view, const DamageWatch::Wanted& wanted) {
        return painted({"view", "-", view}, wanted, "the view");
    }

    Sample emptyFirstPaint(const DamageWatch::Wanted& wanted) {
        const std::string geometry = std::to_string(wanted.width) + "x" +
                                     std::to_string(wanted.height) + signed_(wanted.x.value_or(0)) +
                                     signed_(wanted.y.value_or(0));
        return painted({"empty", "-", geometry}, wanted, "the empty window");
    }

    // The view's picture, recorded once by the probe.
    const std::string& picture(const std::string& view) {
        std::string& file = pictures_[view];
        if (file.empty()) {
            file = (folders_ / ("picture-" + view + ".txt")).string();
            const Run r = run({"record", file, view});
            if (!WIFEXITED(r.ended.status) || WEXITSTATUS(r.ended.status) != 0)
                throw std::runtime_error("the view could not be recorded");
        }
        return file;
    }

    Sample fresh(const std::string& mode, const std::string& view) {
        const Run r = run({mode, picture(view), view});
        if (!WIFEXITED(r.ended.status) || WEXITSTATUS(r.ended.status) != 0)
            throw std::runtime_error("the probe failed");
        return {number(r.out, "ns") / 1e9, r.ended.peakKiB};
    }

    long mainOnlyPeakKiB() { return run({"main", "-"}).ended.peakKiB; }

private:
    static std::string signed_(int v) { return (v < 0 ? "" : "+") + std::to_string(v); }

    // A probe run up to its window's first complete paint: the time from
    // the probe's t0 to it, and the peak memory.
    Sample painted(const std::vector<std::string>& args, const DamageWatch::Wanted& wanted,
                   const std::string& what) {
        const Run r = run(args, &wanted);
        if (r.paintedAt < 0) throw std::runtime_error(what + " was not painted");
        return {r.paintedAt - number(r.out, "t0") / 1e9, r.ended.peakKiB};
    }

    std::string probe_;
    PrivateFolders folders_;
    DamageWatch watch_{"1920x1080x24"};
    std::map<std::string, std::string> pictures_;  // the recorded picture of each view
};

template <class State>
void firstPaintVsFresh(State& state, ViewBench& (*benchOf)(), const std::string& view,
                       const DamageWatch::Wanted& wanted) {
    std::vector<double> shown, qpainter, replay, ratio, empty, emptyRatio;
    reportingErrors(state, [&] {
    ViewBench& bench = benchOf();
    bool viewFirst = true;  // in turn first and last, so that neither always leads
    for (auto _ : state) {
        Sample v;
        if (viewFirst) v = bench.firstPaint(view, wanted);
        const Sample q = bench.fresh("qpainter", view);
        const Sample e = bench.emptyFirstPaint(wanted);
        const Sample r = bench.fresh("replay", view);
        if (!viewFirst) v = bench.firstPaint(view, wanted);
        viewFirst = !viewFirst;
        const double baseline = std::min(q.seconds, r.seconds);
        shown.push_back(v.seconds);
        qpainter.push_back(q.seconds);
        replay.push_back(r.seconds);
        empty.push_back(e.seconds);
        ratio.push_back(v.seconds / baseline);
        emptyRatio.push_back(e.seconds / baseline);
        state.SetIterationTime(v.seconds);
    }
    });
    if (ratio.empty()) return;
    state.counters["view_ms"] = median(shown) * 1e3;
    state.counters["qpainter_ms"] = median(qpainter) * 1e3;
    state.counters["replay_ms"] = median(replay) * 1e3;
    state.counters["ratio_min"] = *std::min_element(ratio.begin(), ratio.end());
    state.counters["ratio_median"] = median(ratio);
    state.counters["empty_ms"] = median(empty) * 1e3;
    state.counters["empty_ratio_min"] = *std::min_element(emptyRatio.begin(), emptyRatio.end());
    state.counters["empty_ratio_median"] = median(emptyRatio);
}

// The peak memory with the view open beside the main window alone, as the
// counters main_window_MiB, with_view_MiB and view_extra_MiB (medians).
template <class State>
void peakMemory(State& state, ViewBench& (*benchOf)(), const std::string& view,
                const DamageWatch::Wanted& wanted) {
    std::vector<double> mainMiB, viewMiB;
    reportingErrors(state, [&] {
    ViewBench& bench = benchOf();
    for (auto _ : state) {
        mainMiB.push_back(bench.mainOnlyPeakKiB() / 1024.0);
        const Sample v = bench.firstPaint(view, wanted);
        viewMiB.push_back(v.peakKiB / 1024.0);
        state.SetIterationTime(v.seconds);
    }
    });
    if (viewMiB.empty()) return;
    state.counters["main_window_MiB"] = median(mainMiB);
    state.counters["with_view_MiB"] = median(viewMiB);
    state.counters["view_extra_MiB"] = median(viewMiB) - median(mainMiB);
}

} // namespace qvkt::bench
