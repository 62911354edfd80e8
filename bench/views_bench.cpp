// The month and compatibility views on a real X server (a private Xvfb, no
// window manager), one fresh process per sample (bench/views_probe.cpp),
// since a warm process hides the cost of fresh memory:
//   - from the press of "На месяц" / "Совместимость" to the first complete
//     paint of the view window, beside rasterising the same drawings and
//     labels directly into a fresh QImage; the counter "ratio" is
//     view / raster;
//   - the peak memory of the process with the view open, beside the main
//     window alone.

#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class Xvfb {
public:
    Xvfb() {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        server_ = fork();
        if (server_ == 0) {
            close(fds[0]);
            if (const int null = open("/dev/null", O_WRONLY); null >= 0) dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buf[16] = {};
        const ssize_t n = read(fds[0], buf, sizeof buf - 1);
        close(fds[0]);
        if (n <= 0) throw std::runtime_error("Xvfb did not start");
        name_ = ":" + std::to_string(std::atoi(buf));
        run_ = fs::temp_directory_path() / ("qvkt-views-bench-" + std::to_string(getpid()));
        fs::create_directories(run_);
        fs::permissions(run_, fs::perms::owner_all);
    }
    ~Xvfb() {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
        fs::remove_all(run_);
    }
    const std::string& name() const { return name_; }
    const fs::path& run() const { return run_; }

private:
    pid_t server_ = -1;
    std::string name_;
    fs::path run_;
};

Xvfb& display() {
    static Xvfb x;
    return x;
}

struct Sample {
    double seconds = 0;
    long peakKiB = 0;
};

// Runs the probe once in a fresh process: its printed time and peak memory.
Sample probe(const char* view, const char* mode) {
    Xvfb& x = display();
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        dup2(out[1], 1);
        if (const int null = open("/dev/null", O_WRONLY); null >= 0) dup2(null, 2);
        setenv("DISPLAY", x.name().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("XDG_RUNTIME_DIR", x.run().c_str(), 1);
        execl(QVKT_VIEWS_PROBE, QVKT_VIEWS_PROBE, view, mode, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[64];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, n);
    close(out[0]);
    int status = 0;
    struct rusage usage {};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("probe failed");
    return {std::atoll(text.c_str()) / 1e9, usage.ru_maxrss};
}

// range(0): 0 the month view, 1 the compatibility view.
const char* viewOf(const benchmark::State& state) { return state.range(0) == 0 ? "month" : "compat"; }

void BM_ViewFirstPaintVsRaster(benchmark::State& state) {
    const char* view = viewOf(state);
    state.SetLabel(view);
    double shown = 0, raster = 0;
    for (auto _ : state) {
        const Sample v = probe(view, "view");
        const Sample r = probe(view, "raster");
        shown += v.seconds;
        raster += r.seconds;
        state.SetIterationTime(v.seconds);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["view_ms"] = shown / n * 1e3;
    state.counters["raster_ms"] = raster / n * 1e3;
    state.counters["ratio"] = raster > 0 ? shown / raster : 0;
}

void BM_ViewPeakMemory(benchmark::State& state) {
    const char* view = viewOf(state);
    state.SetLabel(view);
    long mainKiB = 0, viewKiB = 0;
    for (auto _ : state) {
        const Sample m = probe("main", "view");
        const Sample v = probe(view, "view");
        mainKiB = std::max(mainKiB, m.peakKiB);
        viewKiB = std::max(viewKiB, v.peakKiB);
        state.SetIterationTime(v.seconds);
    }
    state.counters["main_window_MiB"] = mainKiB / 1024.0;
    state.counters["with_view_MiB"] = viewKiB / 1024.0;
    state.counters["view_extra_MiB"] = (viewKiB - mainKiB) / 1024.0;
}

} // namespace

BENCHMARK(BM_ViewFirstPaintVsRaster)
    ->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_ViewPeakMemory)
    ->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
