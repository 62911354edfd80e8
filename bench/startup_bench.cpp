// Start-up of the program to its shown main window, beside a bare Qt window
// with as many widgets (bench/bare_window.cpp), and the peak memory of each.
//
// Each iteration starts the program in a fresh working folder (no list
// file) on a private virtual X display without a window manager, and
// stops the clock when the X server maps a top-level 620 x 410 window; the
// child is then ended and its peak resident size read from wait4(). The
// clock covers exec, Qt's start and the program's whole start-up up to the
// map request, not the first paint that follows it.

#include "bench/probe_support.h"

#include <benchmark/benchmark.h>

#include <xcb/xcb.h>

#include <chrono>
#include <set>

namespace fs = std::filesystem;

namespace {

// One Xvfb for the whole run, watched through its root window.
class Display {
public:
    Display() {
        conn_ = xcb_connect(server_.name().c_str(), nullptr);
        if (xcb_connection_has_error(conn_)) throw std::runtime_error("no X connection");
        root_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(conn_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(conn_);
    }
    ~Display() { xcb_disconnect(conn_); }
    const std::string& name() const { return server_.name(); }

    // Blocks until a top-level window of w x h is mapped.
    void waitForMap(int w, int h) {
        std::set<xcb_window_t> sized;  // created or resized to w x h
        while (xcb_generic_event_t* e = xcb_wait_for_event(conn_)) {
            const int type = e->response_type & 0x7f;
            bool done = false;
            if (type == XCB_CREATE_NOTIFY) {
                auto* c = reinterpret_cast<xcb_create_notify_event_t*>(e);
                if (c->width == w && c->height == h) sized.insert(c->window);
            } else if (type == XCB_CONFIGURE_NOTIFY) {
                auto* c = reinterpret_cast<xcb_configure_notify_event_t*>(e);
                if (c->width == w && c->height == h) sized.insert(c->window);
            } else if (type == XCB_MAP_NOTIFY) {
                done = sized.count(reinterpret_cast<xcb_map_notify_event_t*>(e)->window) > 0;
            }
            std::free(e);
            if (done) return;
        }
        throw std::runtime_error("X connection lost");
    }

private:
    qvkt::bench::Xvfb server_{"1024x768x24"};
    xcb_connection_t* conn_ = nullptr;
    xcb_window_t root_ = 0;
};

Display& display() {
    static Display d;
    return d;
}

void startup(benchmark::State& state, const char* program) {
    Display& x = display();
    const fs::path base = fs::temp_directory_path() / ("qvkt-startup-" + std::to_string(getpid()));
    fs::create_directories(base / "run");
    fs::permissions(base / "run", fs::perms::owner_all);
    long rssKiB = 0;
    for (auto _ : state) {
        const fs::path work = base / "work";
        fs::remove_all(work);
        fs::create_directories(work);
        const auto t0 = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            if (chdir(work.c_str()) != 0) _exit(126);
            qvkt::bench::useDisplay(x.name(), base / "run");
            execl(program, program, static_cast<char*>(nullptr));
            _exit(127);
        }
        x.waitForMap(620, 410);
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        usleep(300 * 1000);  // untimed: let the first paint count in the peak memory
        kill(child, SIGKILL);
        rssKiB = std::max(rssKiB, qvkt::bench::reap(child).peakKiB);
    }
    fs::remove_all(base);
    state.counters["peak_rss_MiB"] = static_cast<double>(rssKiB) / 1024.0;
}

} // namespace

#ifdef QVKT_PROGRAM
BENCHMARK_CAPTURE(startup, quorvel, QVKT_PROGRAM)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
#endif
BENCHMARK_CAPTURE(startup, bare_window_41_widgets, QVKT_BARE_WINDOW)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
