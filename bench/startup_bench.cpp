// The start of the program to its painted main window, beside plain Qt
// programs that do the same with nothing of the program around them, and
// the peak memory of each start.
//
//   BM_StartupNoList       no list file: the program beside an empty
//                          QWidget window of the main window's flags
//                          (minimal_window) and beside a plain window of
//                          the main window's 41 widgets (bare_window)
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
// the other, so the samples of a comparison are interleaved and each
// iteration gives one ratio measured beside its own baseline; the counters
// hold the medians of the times (ms) and peaks (MiB) and the smallest and
// the median ratio.

#include "bench/probe_support.h"
#include "bench/sample_persons.h"

#include <benchmark/benchmark.h>

#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 620, kHeight = 410;  // the main window

// The private server, watched on its root window: the top-level windows as
// they come and go, and the damage of everything drawn on the screen.
class Display {
public:
    Display() {
        conn_ = xcb_connect(server_.name().c_str(), nullptr);
        if (xcb_connection_has_error(conn_)) throw std::runtime_error("no X connection");
        root_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(conn_, &xcb_damage_id);
        if (!damage || !damage->present) throw std::runtime_error("no DAMAGE extension");
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(conn_, xcb_damage_query_version(conn_, 1, 1), nullptr));
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(conn_, root_, XCB_CW_EVENT_MASK, &mask);
        // The root's damage takes in what is drawn into every window on it.
        xcb_damage_create(conn_, xcb_generate_id(conn_), root_,
                          XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(conn_);
    }
    ~Display() { xcb_disconnect(conn_); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    const std::string& name() const { return server_.name(); }

    // Waits until a top-level window of w x h is mapped and has been drawn
    // whole since. False when `child` ends first or the deadline passes.
    bool waitForPaint(int w, int h, pid_t child, Clock::time_point deadline) {
        target_ = 0;
        covered_.assign(static_cast<size_t>(w) * h, false);
        left_ = w * h;
        while (left_ > 0) {
            xcb_generic_event_t* e = next(std::min(deadline, Clock::now() + std::chrono::milliseconds(100)));
            if (!e) {
                if (ended(child) || Clock::now() >= deadline) return false;
                continue;
            }
            handle(e, w, h);
            free(e);
        }
        return true;
    }

    // After a child was killed: waits until the windows it made are gone,
    // and for the damage of the screen under them, so that none of it is
    // taken for the next child's paint.
    void waitForNoWindows(Clock::time_point deadline) {
        target_ = 0;
        while (!windows_.empty() && Clock::now() < deadline)
            if (xcb_generic_event_t* e = next(deadline)) {
                handle(e, 0, 0);
                free(e);
            }
        free(xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr));
        while (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) {
            handle(e, 0, 0);
            free(e);
        }
    }

private:
    struct Place {
        int x = 0, y = 0, w = 0, h = 0;
    };

    static bool ended(pid_t child) {
        siginfo_t info{};
        return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == child;
    }

    xcb_generic_event_t* next(Clock::time_point until) {
        for (;;) {
            if (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) return e;
            if (xcb_connection_has_error(conn_)) throw std::runtime_error("X connection lost");
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            if (ms <= 0) return nullptr;
            pollfd p{xcb_get_file_descriptor(conn_), POLLIN, 0};
            poll(&p, 1, static_cast<int>(ms));
        }
    }

    // Keeps the top-level windows' places; a window of w x h mapped becomes
    // the one watched, and the damage inside it counts its pixels drawn.
    void handle(xcb_generic_event_t* e, int w, int h) {
        const int type = e->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* c = reinterpret_cast<xcb_create_notify_event_t*>(e);
            if (c->parent == root_) windows_[c->window] = {c->x, c->y, c->width, c->height};
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto* c = reinterpret_cast<xcb_configure_notify_event_t*>(e);
            if (auto it = windows_.find(c->window); it != windows_.end())
                it->second = {c->x, c->y, c->width, c->height};
        } else if (type == XCB_DESTROY_NOTIFY) {
            windows_.erase(reinterpret_cast<xcb_destroy_notify_event_t*>(e)->window);
        } else if (type == XCB_MAP_NOTIFY) {
            const xcb_window_t win = reinterpret_cast<xcb_map_notify_event_t*>(e)->window;
            if (auto it = windows_.find(win); it != windows_.end() && !target_ && w > 0 &&
                                              it->second.w == w && it->second.h == h)
                target_ = win;
        } else if (type == damageEvent_ && target_) {
            const auto* d = reinterpret_cast<xcb_damage_notify_event_t*>(e);
            const Place& at = windows_[target_];
            const int x0 = std::max(0, d->area.x - at.x), y0 = std::max(0, d->area.y - at.y);
            const int x1 = std::min(at.w, d->area.x + d->area.width - at.x);
            const int y1 = std::min(at.h, d->area.y + d->area.height - at.y);
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if (!covered_[static_cast<size_t>(y) * at.w + x]) {
                        covered_[static_cast<size_t>(y) * at.w + x] = true;
                        --left_;
                    }
        }
    }

    qvkt::bench::Xvfb server_{"1024x768x24"};
    xcb_connection_t* conn_ = nullptr;
    xcb_window_t root_ = 0;
    int damageEvent_ = -1;
    std::map<xcb_window_t, Place> windows_;
    xcb_window_t target_ = 0;
    std::vector<bool> covered_;
    long left_ = 0;
};

// The children's private folders: a home, the XDG data, config, cache and
// runtime folders, and a working folder per program; removed at the end.
class Folders {
public:
    Folders() : run_("qvkt-startup-bench") {
        for (const char* sub : {"home", "data", "config", "cache", "work"})
            fs::create_directories(run_.path() / sub);
    }
    fs::path operator/(const std::string& sub) const { return run_.path() / sub; }

private:
    qvkt::bench::RunFolder run_;  // its own folder is the XDG runtime folder too
};

struct Env {
    Display display;
    Folders folders;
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
        qvkt::bench::useDisplay(e.display.name(), e.folders / "");
        setenv("HOME", (e.folders / "home").c_str(), 1);
        setenv("XDG_DATA_HOME", (e.folders / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (e.folders / "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (e.folders / "cache").c_str(), 1);
        for (const char* v : {"DBUS_SESSION_BUS_ADDRESS", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE",
                              "SESSION_MANAGER", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"})
            unsetenv(v);
        execv(argv[0], argv.data());
        _exit(127);
    }
    const bool painted =
        e.display.waitForPaint(kWidth, kHeight, child, t0 + std::chrono::seconds(300));
    const auto t1 = Clock::now();
    kill(child, SIGKILL);
    const qvkt::bench::Ended ended = qvkt::bench::reap(child);
    e.display.waitForNoWindows(Clock::now() + std::chrono::seconds(10));
    if (!painted) throw std::runtime_error(p.argv[0] + " painted no window");
    return {std::chrono::duration<double>(t1 - t0).count(), ended.peakKiB};
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The samples of one program over the iterations, and its ratios to the
// first program's sample of the same iteration.
struct Series {
    std::string name;
    Program program;
    std::vector<double> ms, mib, timeRatio, memoryRatio;
};

// Runs every program once per iteration, the baseline (the first) first;
// the iteration time is the last program's. Counters: NAME_ms and NAME_MiB
// medians, and for each but the baseline NAME_ratio_min / _median of the
// time and NAME_mem_ratio_min / _median of the peak memory.
void compare(benchmark::State& state, std::vector<Series> series) {
    for (auto _ : state) {
        double baseMs = 0, baseMiB = 0;
        for (size_t i = 0; i < series.size(); ++i) {
            Series& s = series[i];
            const qvkt::bench::Sample sample = startOnce(s.program);
            const double ms = sample.seconds * 1e3, mib = sample.peakKiB / 1024.0;
            s.ms.push_back(ms);
            s.mib.push_back(mib);
            if (i == 0) {
                baseMs = ms;
                baseMiB = mib;
            } else {
                s.timeRatio.push_back(ms / baseMs);
                s.memoryRatio.push_back(mib / baseMiB);
            }
            if (i + 1 == series.size()) state.SetIterationTime(sample.seconds);
        }
    }
    for (size_t i = 0; i < series.size(); ++i) {
        const Series& s = series[i];
        state.counters[s.name + "_ms"] = median(s.ms);
        state.counters[s.name + "_MiB"] = median(s.mib);
        if (i == 0) continue;
        state.counters[s.name + "_ratio_min"] = *std::min_element(s.timeRatio.begin(), s.timeRatio.end());
        state.counters[s.name + "_ratio_median"] = median(s.timeRatio);
        state.counters[s.name + "_mem_ratio_min"] =
            *std::min_element(s.memoryRatio.begin(), s.memoryRatio.end());
        state.counters[s.name + "_mem_ratio_median"] = median(s.memoryRatio);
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
    const fs::path empty = workFolder("empty");
    compare(state, {{"minimal", {{QVKT_MINIMAL_WINDOW}, empty}},
                    {"bare41", {{QVKT_BARE_WINDOW}, empty}},
                    {"program", {{QVKT_PROGRAM}, workFolder("program")}}});
}

void BM_StartupList(benchmark::State& state) {
    const std::string bytes = qvkt::bench::sampleListFile(state.range(0));
    const fs::path base = workFolder("list", &bytes);
    const std::string file = (base / qvkt::kListFileName).string();
    compare(state, {{"plain", {{QVKT_BARE_WINDOW, file}, base}},
                    {"program", {{QVKT_PROGRAM}, workFolder("program", &bytes)}}});
}

BENCHMARK(BM_StartupNoList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_StartupList)
    ->Arg(1000)->Arg(100000)->Arg(1000000)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
#endif

} // namespace
