// The benchmark side of the view benchmarks (views_bench, year_view_bench)
// and of the save benchmark (save_bench): each sample is a probe
// (bench/view_probe.h) or the plain-Qt yardstick (bench/plain_view.cpp) in
// a fresh process on one private 1920 x 1080 X server, with folders of its
// own, driven with real input on the server (bench/x_input.h).
//
//   ViewBench(probe, prefix, plain)
//                              the probe's and the yardstick's executables,
//                              the server and the folders; the recorded
//                              picture of each view is made on first use
//                              ("view" is the probe's third argument, empty
//                              for the year view)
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
//   clickedFirstPaint(view, main, wanted)
//                              the probe's main window at `main` painted,
//                              the time from a click on its view button on
//                              the server to the view's first complete paint
//   plainFirstPaint(view, main, wanted)
//                              the same for the yardstick's window of the
//                              view's picture, size and place
//   firstPaintVsFresh          the body of a first-paint benchmark, given
//                              the function that makes the ViewBench: per
//                              iteration one sample of each, interleaved
//                              (the view in turn first and last);
//                              counters view_ms, qpainter_ms, replay_ms
//                              (medians) and ratio_min, ratio_median of the
//                              view over the faster of the two baselines of
//                              the same iteration; beside them empty_ms and
//                              empty_ratio_min, empty_ratio_median, of the
//                              empty window over the same baseline; and
//                              clicked_ms, plain_ms and plain_ratio_min,
//                              plain_ratio_median, of the click to the
//                              painted view over the same for plain Qt
//   peakMemory                 the body of a peak-memory benchmark
#pragma once

#include "bench/damage_watch.h"
#include "bench/probe_support.h"
#include "bench/view_places.h"
#include "bench/x_input.h"

#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace qvkt::bench {

class ViewBench {
public:
    using Clock = DamageWatch::Clock;
    using Wanted = DamageWatch::Wanted;

    ViewBench(const char* probe, const std::string& prefix, const char* plain = nullptr)
        : probe_(probe), plain_(plain ? plain : ""), folders_(prefix) {}

    // A program in a fresh process; its standard output.
    struct Run {
        std::string out;
        Ended ended;
        double paintedAt = -1;  // steady clock seconds of the first complete paint
    };

    // Runs the probe with `args`: with `wanted`, until its window of that
    // size has had its first complete paint, then ends it; else until it
    // ends.
    Run run(const std::vector<std::string>& args, const Wanted* wanted = nullptr) {
        std::vector<std::string> argv{probe_};
        argv.insert(argv.end(), args.begin(), args.end());
        double paintedAt = -1;
        Run r = drive(argv, wanted ? std::function<void(pid_t)>([&](pid_t child) {
            if (watch_.waitForPaint(*wanted, child, deadline()))
                paintedAt = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
        })
                                   : std::function<void(pid_t)>());
        r.paintedAt = paintedAt;
        return r;
    }

    // Runs `argv` in a fresh process in the folders' working folder, and
    // `steps` with its process id; the process is ended when they return
    // (or throw), and left to end by itself without them.
    Run drive(std::vector<std::string> argv, const std::function<void(pid_t)>& steps) {
        std::vector<char*> args;
        for (std::string& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe");
        const pid_t child = fork();
        if (child == 0) {
            close(out[0]);
            dup2(out[1], 1);
            silenceStderr();
            useFolders(watch_.name(), folders_);
            if (chdir((folders_ / "work").c_str()) != 0) _exit(126);
            execv(args[0], args.data());
            _exit(127);
        }
        close(out[1]);
        auto end = [&] {
            Run r;
            char buf[256];
            for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) r.out.append(buf, n);
            close(out[0]);
            r.ended = reap(child);
            watch_.waitForNoWindows(Clock::now() + std::chrono::seconds(10));
            return r;
        };
        if (steps) {
            try {
                steps(child);
            } catch (...) {
                kill(child, SIGKILL);
                end();
                throw;
            }
            kill(child, SIGKILL);
        }
        return end();
    }

    static long long number(const std::string& out, const char* key) {
        const size_t at = out.find(std::string(key) + " ");
        if (at == std::string::npos) throw std::runtime_error(std::string("probe printed no ") + key);
        return std::atoll(out.c_str() + at + std::strlen(key) + 1);
    }

    Sample firstPaint(const std::string& view, const Wanted& wanted) {
        return painted({"view", "-", view}, wanted, "the view");
    }

    Sample emptyFirstPaint(const Wanted& wanted) {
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

    // Where a window stands: the main window of the probes and the
    // yardstick, and the view.
    struct Place {
        int x = 0, y = 0;
    };

    Sample clickedFirstPaint(const std::string& view, Place main, const Wanted& wanted) {
        return clicked({probe_, "click", "-", view}, main, wanted, "the view");
    }

    Sample plainFirstPaint(const std::string& view, Place main, const Wanted& wanted) {
        return clicked(plainArgs(view, main, wanted), main, wanted, "the plain window");
    }

    // The yardstick's command line for the picture of `view` in a window
    // of `wanted`'s place, over a main window at `main`.
    std::vector<std::string> plainArgs(const std::string& view, Place main, const Wanted& wanted) {
        if (plain_.empty()) throw std::runtime_error("no plain-Qt yardstick");
        return {plain_, picture(view), std::to_string(main.x), std::to_string(main.y),
                std::to_string(wanted.x.value_or(0)), std::to_string(wanted.y.value_or(0))};
    }

    // In a process of `drive`: the main window at `main` painted, then a
    // click on its view button; the time of the click.
    Clock::time_point clickViewButton(pid_t child, Place main) {
        if (!watch_.waitForPaint({kMainWidth, kMainHeight, main.x, main.y}, child, deadline()))
            throw std::runtime_error("the main window was not painted");
        const Clock::time_point t0 = Clock::now();
        input_.click(main.x + kViewButton.x + kViewButton.width / 2,
                     main.y + kViewButton.y + kViewButton.height / 2);
        return t0;
    }

    // The pointer where the view button of a main window at `main` will be,
    // before the process starts: the button is under the pointer from its
    // first paint on, and the click moves nothing.
    void pointAtViewButton(Place main) {
        input_.moveTo(main.x + kViewButton.x + kViewButton.width / 2,
                      main.y + kViewButton.y + kViewButton.height / 2);
    }

    DamageWatch& watch() { return watch_; }
    XInput& input() { return input_; }
    static Clock::time_point deadline() { return Clock::now() + std::chrono::seconds(120); }

private:
    static std::string signed_(int v) { return (v < 0 ? "" : "+") + std::to_string(v); }

    // A probe run up to its window's first complete paint: the time from
    // the probe's t0 to it, and the peak memory.
    Sample painted(const std::vector<std::string>& args, const Wanted& wanted,
                   const std::string& what) {
        const Run r = run(args, &wanted);
        if (r.paintedAt < 0) throw std::runtime_error(what + " was not painted");
        return {r.paintedAt - number(r.out, "t0") / 1e9, r.ended.peakKiB};
    }

    // `argv` run up to the click on its main window's view button and on
    // to the first complete paint of its window of `wanted`: the time from
    // the click to the paint, and the peak memory.
    Sample clicked(std::vector<std::string> argv, Place main, const Wanted& wanted,
                   const std::string& what) {
        pointAtViewButton(main);
        double seconds = -1;
        const Run r = drive(std::move(argv), [&](pid_t child) {
            const Clock::time_point t0 = clickViewButton(child, main);
            if (!watch_.waitForPaint(wanted, child, deadline()))
                throw std::runtime_error(what + " was not painted");
            seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        });
        return {seconds, r.ended.peakKiB};
    }

    std::string probe_, plain_;
    PrivateFolders folders_;
    DamageWatch watch_{"1920x1080x24"};
    XInput input_{watch_.name()};
    std::map<std::string, std::string> pictures_;  // the recorded picture of each view
};

template <class State>
void firstPaintVsFresh(State& state, ViewBench& (*benchOf)(), const std::string& view,
                       ViewBench::Place main, const DamageWatch::Wanted& wanted) {
    std::vector<double> shown, qpainter, replay, ratio, empty, emptyRatio, clicked, plain, plainRatio;
    reportingErrors(state, [&] {
    ViewBench& bench = benchOf();
    bool viewFirst = true;  // in turn first and last, so that neither always leads
    for (auto _ : state) {
        Sample v, c;
        if (viewFirst) {
            v = bench.firstPaint(view, wanted);
            c = bench.clickedFirstPaint(view, main, wanted);
        }
        const Sample q = bench.fresh("qpainter", view);
        const Sample p = bench.plainFirstPaint(view, main, wanted);
        const Sample e = bench.emptyFirstPaint(wanted);
        const Sample r = bench.fresh("replay", view);
        if (!viewFirst) {
            c = bench.clickedFirstPaint(view, main, wanted);
            v = bench.firstPaint(view, wanted);
        }
        viewFirst = !viewFirst;
        const double baseline = std::min(q.seconds, r.seconds);
        shown.push_back(v.seconds);
        qpainter.push_back(q.seconds);
        replay.push_back(r.seconds);
        empty.push_back(e.seconds);
        ratio.push_back(v.seconds / baseline);
        emptyRatio.push_back(e.seconds / baseline);
        clicked.push_back(c.seconds);
        plain.push_back(p.seconds);
        plainRatio.push_back(c.seconds / p.seconds);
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
    state.counters["clicked_ms"] = median(clicked) * 1e3;
    state.counters["plain_ms"] = median(plain) * 1e3;
    state.counters["plain_ratio_min"] = *std::min_element(plainRatio.begin(), plainRatio.end());
    state.counters["plain_ratio_median"] = median(plainRatio);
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
