// What the benchmarks that measure the program in fresh processes on a
// private X server share (startup_bench, views_bench, year_view_bench): the
// processes and folders, no Qt.
//
//   Xvfb                  a private X server of a given screen, no window
//                         manager, ended with the object
//   PrivateFolders        a home, XDG data, config and cache folders and a
//                         runtime folder (mode 0700) of the benchmark's own,
//                         removed with the object
//   useFolders            in a forked child: Qt on that display with those
//                         folders, without the user's session bus
//   reap                  waits for a child; its exit status and peak memory
//   reportingErrors       runs a benchmark's body, an error ending only it
//   median                of a list of samples
#pragma once

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace qvkt::bench {

namespace fs = std::filesystem;

// Sends the calling process's stderr to /dev/null.
inline void silenceStderr() {
    if (const int null = open("/dev/null", O_WRONLY); null >= 0) dup2(null, 2);
}

// A private Xvfb of `screen` ("WxHxD"), ended and reaped with the object.
// Its display number is one whose lock file and socket nobody has, tried
// until the server started on it is the one that answers there: several
// servers may start at once on a shared machine.
class Xvfb {
public:
    explicit Xvfb(const char* screen) {
        for (int n = 200 + getpid() % 400, tries = 0; tries < 64; ++n, ++tries) {
            const std::string number = std::to_string(n);
            const std::string socketPath = "/tmp/.X11-unix/X" + number;
            if (fs::exists("/tmp/.X" + number + "-lock") || fs::exists(socketPath)) continue;
            server_ = fork();
            if (server_ == 0) {
                const int null = open("/dev/null", O_WRONLY);
                dup2(null, 1);
                dup2(null, 2);
                const std::string display = ":" + number;
                execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
                       static_cast<char*>(nullptr));
                _exit(127);
            }
            for (int wait = 0; wait < 200; ++wait) {
                if (waitpid(server_, nullptr, WNOHANG) == server_) break;  // it gave up
                if (accepts(socketPath) && waitpid(server_, nullptr, WNOHANG) == 0) {
                    name_ = ":" + number;
                    return;
                }
                usleep(50 * 1000);
            }
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
        throw std::runtime_error("Xvfb did not start");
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
    static bool accepts(const std::string& socketPath) {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0) return false;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
        const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(fd);
        return ok;
    }

    pid_t server_ = -1;
    std::string name_;
};

// Folders of the benchmark's own, named `prefix`-PID in the temporary
// folder: the children's home and XDG folders, so that nothing of the
// user's counts, and their runtime folder, so that no copy of the program
// running elsewhere shares its lock. `work` is a working folder.
class PrivateFolders {
public:
    explicit PrivateFolders(const std::string& prefix)
        : path_(fs::temp_directory_path() / (prefix + "-" + std::to_string(getpid()))) {
        for (const char* sub : {"home", "data", "config", "cache", "run", "work"})
            fs::create_directories(path_ / sub);
        fs::permissions(path_ / "run", fs::perms::owner_all);
    }
    ~PrivateFolders() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    PrivateFolders(const PrivateFolders&) = delete;
    PrivateFolders& operator=(const PrivateFolders&) = delete;

    fs::path operator/(const std::string& sub) const { return path_ / sub; }

private:
    fs::path path_;
};

// For a forked child before exec: Qt on X display `display`, with the
// folders' home, XDG folders and runtime folder, and no session bus.
inline void useFolders(const std::string& display, const PrivateFolders& folders) {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("HOME", (folders / "home").c_str(), 1);
    setenv("XDG_DATA_HOME", (folders / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folders / "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (folders / "cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (folders / "run").c_str(), 1);
    for (const char* v : {"DBUS_SESSION_BUS_ADDRESS", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE",
                          "SESSION_MANAGER", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"})
        unsetenv(v);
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

struct Sample {
    double seconds = 0;
    long peakKiB = 0;
};

// Runs a benchmark's body; an error ends the benchmark with its message
// rather than the run, so that the X server and the folders go.
template <class State, class Body>
void reportingErrors(State& state, const Body& body) {
    try {
        body();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace qvkt::bench
