// What the benchmarks that measure the program in fresh processes on a
// private X server share (startup_bench, views_bench, year_view_bench), and,
// in a Qt Widgets build, what the probes they start share (views_probe,
// year_view_probe).
//
// The benchmark side (no Qt):
//   Xvfb                  a private X server of a given screen, no window
//                         manager, ended with the object
//   RunFolder             a private XDG_RUNTIME_DIR (mode 0700), removed
//                         with the object
//   useDisplay            in a forked child: the environment that puts Qt
//                         on that display with that runtime folder
//   reap                  waits for a child; its exit status and peak memory
//   ProbeDisplay          the 1920 x 1080 Xvfb and the runtime folder of a
//                         probe benchmark, made on first use
//   runProbe              one sample: a probe in a fresh process, its printed
//                         nanoseconds and its peak memory
//   firstPaintVsRaster,
//   peakMemory            the bodies of the two probe benchmarks
//
// The probe side (Qt Widgets):
//   sampleRequest         the persons and texts the views are opened with
//   showMainWindow        the chart settings and the shown, painted main
//                         window a view opens over
//   rasterDirectly        a window's drawings and controls straight into a
//                         fresh QImage, timed
//   FirstPaint            stops the clock at a view window's first complete
//                         paint at its final size
//   reportFirstPaint      opens the view on the next turn of the event loop,
//                         prints the time and ends the process
#pragma once

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <functional>
#include <vector>

namespace qvkt::bench {

namespace fs = std::filesystem;

// Sends the calling process's stderr to /dev/null.
inline void silenceStderr() {
    if (const int null = open("/dev/null", O_WRONLY); null >= 0) dup2(null, 2);
}

// A private Xvfb of `screen` ("WxHxD"), its display number read through
// -displayfd; ended and reaped with the object.
class Xvfb {
public:
    explicit Xvfb(const char* screen) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        server_ = fork();
        if (server_ == 0) {
            close(fds[0]);
            silenceStderr();
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buf[16] = {};
        const ssize_t n = read(fds[0], buf, sizeof buf - 1);
        close(fds[0]);
        if (n <= 0) throw std::runtime_error("Xvfb did not start");
        name_ = ":" + std::to_string(std::atoi(buf));
    }
    ~Xvfb() {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    // ":N", for DISPLAY.
    const std::string& name() const { return name_; }

private:
    pid_t server_ = -1;
    std::string name_;
};

// A runtime folder of the owner alone, named `prefix`-PID in the temporary
// folder, so that no copy of the program running elsewhere shares its lock.
class RunFolder {
public:
    explicit RunFolder(const std::string& prefix)
        : path_(fs::temp_directory_path() / (prefix + "-" + std::to_string(getpid()))) {
        fs::create_directories(path_);
        fs::permissions(path_, fs::perms::owner_all);
    }
    ~RunFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// For a forked child before exec: Qt on X display `display`, with `run` as
// its runtime folder.
inline void useDisplay(const std::string& display, const fs::path& run) {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
}

struct Ended {
    int status = 0;
    long peakKiB = 0;  // the peak resident size
};

// Waits for `child` to end.
inline Ended reap(pid_t child) {
    Ended ended;
    struct rusage usage {};
    wait4(child, &ended.status, 0, &usage);
    ended.peakKiB = usage.ru_maxrss;
    return ended;
}

// The X server and the runtime folder the samples of one probe benchmark
// share: 1920 x 1080, made on the first sample and kept for the run.
struct ProbeDisplay {
    explicit ProbeDisplay(const std::string& runPrefix) : server("1920x1080x24"), run(runPrefix) {}
    Xvfb server;
    RunFolder run;
};

struct Sample {
    double seconds = 0;
    long peakKiB = 0;
};

// Runs a probe once in a fresh process on `display`: `argv` is the
// executable and its arguments. Returns the nanoseconds it prints, as
// seconds, and its peak memory; throws when it fails.
inline Sample runProbe(const ProbeDisplay& display, std::initializer_list<const char*> args) {
    std::vector<const char*> argv(args);
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        dup2(out[1], 1);
        silenceStderr();
        useDisplay(display.server.name(), display.run.path());
        execv(argv[0], const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[64];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, n);
    close(out[0]);
    const Ended ended = reap(child);
    if (!WIFEXITED(ended.status) || WEXITSTATUS(ended.status) != 0)
        throw std::runtime_error("probe failed");
    return {std::atoll(text.c_str()) / 1e9, ended.peakKiB};
}

// A sample of the probe in one mode: "view", "raster" or "main".
using Probe = std::function<Sample(const char* mode)>;

// The first paint of the view beside rasterising it directly: the mean of
// each and their ratio view / raster. `State` is benchmark::State.
template <class State>
void firstPaintVsRaster(State& state, const Probe& probe) {
    double view = 0, raster = 0;
    for (auto _ : state) {
        const Sample v = probe("view");
        const Sample r = probe("raster");
        view += v.seconds;
        raster += r.seconds;
        state.SetIterationTime(v.seconds);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["view_ms"] = view / n * 1e3;
    state.counters["raster_ms"] = raster / n * 1e3;
    state.counters["ratio"] = raster > 0 ? view / raster : 0;
}

// The peak memory with the view open beside the main window alone, as the
// counters main_window_MiB, with_`name`_MiB and `name`_extra_MiB.
template <class State>
void peakMemory(State& state, const Probe& probe, const std::string& name) {
    long mainKiB = 0, viewKiB = 0;
    for (auto _ : state) {
        const Sample m = probe("main");
        const Sample v = probe("view");
        mainKiB = std::max(mainKiB, m.peakKiB);
        viewKiB = std::max(viewKiB, v.peakKiB);
        state.SetIterationTime(v.seconds);
    }
    state.counters["main_window_MiB"] = mainKiB / 1024.0;
    state.counters["with_" + name + "_MiB"] = viewKiB / 1024.0;
    state.counters[name + "_extra_MiB"] = (viewKiB - mainKiB) / 1024.0;
}

} // namespace qvkt::bench

#if defined(QT_WIDGETS_LIB)
#include "chart/chart_settings.h"
#include "platform/base/cp1251.h"
#include "platform/draw/draw_list.h"
#include "platform/gui/gui.h"
#include "tests/support/view_request_sample.h"
#include "views/view_request.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <chrono>

namespace qvkt::bench {

using Clock = std::chrono::steady_clock;

// The chart settings and the 620 x 410 main window, shown and painted.
inline void showMainWindow() {
    setChartSettings();
    platform::WindowSpec main;
    main.name = "WinMain";
    main.kind = platform::WindowKind::Main;
    main.width = 620;
    main.height = 410;
    main.title = "Quorvel-KT";
    main.background = platform::rgb(200, 200, 200);
    platform::defineWindow(main);
    platform::showWindow("WinMain");
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
}

// The request both probes open their views with: Анна (15.03.1980) and
// Ivan (10.06.1990) on 01.03.2024, the usual periods, the month names and
// person 1's colours.
inline ViewRequest sampleRequest() {
    ViewRequest r;
    r.CNAME1 = platform::cp1251("Анна");
    r.CNAME2 = "Ivan";
    r.BDATE1 = Date::fromYmd(1980, 3, 15);
    r.BDATE2 = Date::fromYmd(1990, 6, 10);
    r.DATEBIO = Date::fromYmd(2024, 3, 1);
    r.periods = {Number::fractional(28.426125, 8), Number::fractional(33.163812, 8),
                 Number::fractional(23.688437, 8)};
    r.texts = qvkt_test::sampleTexts();
    r.tell = [](const std::string&) {};
    return r;
}

// The drawings and every control of window `form`, straight into a fresh
// image of `size` filled with `background`: what a paint of the whole
// window has to produce. Returns the nanoseconds it took.
inline long long rasterDirectly(const char* form, QSize size, const QColor& background) {
    const auto t0 = Clock::now();
    QImage image(size, QImage::Format_RGB32);
    image.fill(background);
    platform::drawings(form).replay(image);
    QPainter painter(&image);
    for (const std::string& name : platform::controlNames(form)) {
        QWidget* w = platform::controlWidget(form, name);
        w->render(&painter, w->pos(), QRegion(), QWidget::DrawChildren);
    }
    painter.end();
    const auto t1 = Clock::now();
    volatile auto keep = image.pixel(size.width() / 2, size.height() / 2);
    (void)keep;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count();
}

// Installed on the application: sees window `form`'s first update request
// at its final height, handles it (Qt paints every dirty widget and flushes
// to the screen), then stops the clock, and releases the window. With
// `raster` set, the time is instead what `raster` returns for the window.
class FirstPaint : public QObject {
public:
    FirstPaint(const char* form, int finalHeight) : form_(form), finalHeight_(finalHeight) {}

    Clock::time_point t0;
    long long elapsed = -1;
    std::function<long long(QWidget*)> raster;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (elapsed >= 0 || e->type() != QEvent::UpdateRequest) return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !w->isWindow() || !platform::windowExists(form_) ||
            w != platform::windowWidget(form_) || w->height() != finalHeight_)
            return false;
        static_cast<QObject*>(w)->event(e);  // QObject::event is public; dispatches to the widget
        elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t0).count();
        if (raster) elapsed = raster(w);
        QTimer::singleShot(0, [form = form_] { platform::releaseWindow(form); });
        return true;
    }

private:
    const char* form_;
    int finalHeight_;
};

// Starts the clock and calls `open` on the next turn of the event loop,
// runs the loop until `probe` has seen the first paint, prints the time in
// nanoseconds and ends the process (exit code 1 when nothing was painted).
// Without `open` only the main window counts, and the time printed is 0.
[[noreturn]] inline void reportFirstPaint(QApplication& app, FirstPaint& probe,
                                          const std::function<void()>& open) {
    if (open) {
        app.installEventFilter(&probe);
        QTimer::singleShot(0, [&] {
            probe.t0 = Clock::now();
            open();
            QApplication::quit();
        });
        app.exec();
    } else {
        probe.elapsed = 0;
    }
    std::printf("%lld\n", probe.elapsed);
    std::fflush(stdout);
    std::_Exit(probe.elapsed >= 0 ? 0 : 1);
}

} // namespace qvkt::bench
#endif
