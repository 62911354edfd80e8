#include "platform/gui/error_guard.h"

#include "platform/base/cp1251.h"
#include "platform/base/page_map.h"
#include "platform/gui/gui.h"
#include "platform/gui/internal/window_registry.h"
#include "platform/base/runtime_error.h"
#include "platform/gui/screen.h"
#include "platform/gui/standard_box.h"

#include <QSysInfo>
#include <QtGlobal>

#include <chrono>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <cstdlib>
#include <ctime>
#include <cxxabi.h>
#include <execinfo.h>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace platform {
namespace {

// The running executable, from /proc/self/exe, and its folder.
std::string programPath() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

std::string programFolder() {
    const std::string path = programPath();
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The time the program started, for the log's "time since start".
const auto kStart = std::chrono::steady_clock::now();

struct Settings {
    bool log = true;
    bool detailed = true;
    std::string logPath;
    ExitFunction exit;
    bool handling = false;  // an error is being reported right now
};

Settings& settings() {
    static Settings s;
    return s;
}

// Memory held back for the report of an out-of-memory error: given back
// when one is caught, so that the box can be built. Mapped in whole (or
// else written), so that it is real memory under any kind of limit.
constexpr std::size_t kReserveSize = 4u << 20;
char* gReserve = nullptr;

void holdReserve() {
    if (gReserve) return;
    gReserve = static_cast<char*>(std::malloc(kReserveSize));
    if (gReserve && !mapPagesNow(gReserve, kReserveSize)) std::memset(gReserve, 1, kReserveSize);
}

// The log file's path, kept where the out-of-memory report finds it
// without allocating.
char gLogPath[4096] = "";

void keepLogPath();

std::string htmlEscaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\r': break;
        case '\n': out += "<br>\n"; break;
        default: out += c;
        }
    }
    return out;
}

std::string nowText() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%d.%m.%Y %H:%M:%S", &tm);
    return buf;
}

std::string sinceStartText() {
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - kStart)
                        .count();
    const long long s = ms / 1000;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld.%03lld", s / 3600, (s / 60) % 60, s % 60,
                  ms % 1000);
    return buf;
}

// One frame of backtrace_symbols ("file(mangled+0x1a) [0x...]") with the
// function name demangled where there is one.
std::string readableFrame(const char* raw) {
    std::string frame(raw);
    const auto open = frame.find('(');
    const auto plus = frame.find('+', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return frame;
    const std::string mangled = frame.substr(open + 1, plus - open - 1);
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
    if (status != 0 || !name) return frame;
    return frame.substr(0, open + 1) + name.get() + frame.substr(plus);
}

// The call stack as far as the platform gives one: the failing operation and
// the handler it ran in, then the frames of the guard's caller.
std::string callStack(std::string_view operation, std::string_view where) {
    std::string out;
    if (!operation.empty()) out += "Operation: " + std::string(operation) + "\n";
    if (!where.empty()) out += "Handler: " + std::string(where) + "\n";
    void* frames[48];
    const int n = backtrace(frames, 48);
    char** symbols = backtrace_symbols(frames, n);
    if (symbols) {
        // Frames 0 to 2 are this function, the reporter and the guard.
        for (int i = 3; i < n; ++i) out += "Called from " + readableFrame(symbols[i]) + "\n";
        std::free(symbols);
    }
    // Frame texts are file and function names: UTF-8 on this system.
    return cp1251(out);
}

std::string systemDetails() {
    std::string out;
    out += "System: " + QSysInfo::prettyProductName().toStdString() + ", kernel " +
           QSysInfo::kernelVersion().toStdString() + ", " +
           QSysInfo::currentCpuArchitecture().toStdString() + "\n";
    out += std::string("Qt: ") + qVersion() + "\n";
    out += "Screen: " + std::to_string(screenWidth()) + " x " + std::to_string(screenHeight()) +
           ", work area height " + std::to_string(workAreaHeight()) + "\n";
    out += "Process: " + std::to_string(getpid()) + "\n";
    return cp1251(out) + describeWindowsForReport();
}

void appendLog(const std::string& description, const std::string& stack) {
    const std::string path = errorLogPath();
    bool fresh = true;
    {
        std::ifstream probe(path, std::ios::binary | std::ios::ate);
        fresh = !probe || probe.tellg() <= 0;
    }
    std::ofstream log(path, std::ios::binary | std::ios::app);
    if (!log) return;  // nowhere to write: the box still reports the error
    if (fresh)
        log << "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
               "charset=windows-1251\">\n<title>Error log</title>\n</head>\n<body>\n";
    log << "<hr>\n<p>\n<b>Date:</b> " << nowText() << "<br>\n"
        << "<b>Application:</b> " << htmlEscaped(cp1251(programPath())) << "<br>\n"
        << "<b>Time from start:</b> " << sinceStartText() << "<br>\n"
        << "<b>Error:</b> " << htmlEscaped(description) << "\n</p>\n"
        << "<p><b>Call stack:</b><br>\n" << htmlEscaped(stack) << "</p>\n";
    if (settings().detailed)
        log << "<p><b>Details:</b><br>\n" << htmlEscaped(systemDetails()) << "</p>\n";
}

void reportError(const std::string& description, std::string_view operation,
                 std::string_view where) {
    Settings& s = settings();
    // An error raised while one is being reported (a repaint during the box,
    // a release) changes nothing: the first report ends the run.
    if (s.handling) return;
    s.handling = true;
    const std::string stack = callStack(operation, where);
    if (s.log) appendLog(description, stack);
    std::string text = description;
    if (s.detailed) text += "\n\n" + stack;
    standardBox(BoxIcon::Stop, text, "Program Error");
    releaseAllWindowsQuietly();
    s.handling = false;
    // At once, as the platform's error handler does: no static destructor
    // runs under Qt's feet.
    exitProcess(0);
}

void writeText(int fd, const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(fd, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<std::size_t>(n);
    }
}

// The log entry of an out-of-memory error, written with the system's calls
// from fixed buffers: nothing here allocates.
void appendOutOfMemoryLog(const char* description, std::string_view where) {
    if (gLogPath[0] == '\0') return;
    const int fd = ::open(gLogPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size == 0)
        writeText(fd, "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                      "charset=windows-1251\">\n<title>Error log</title>\n</head>\n<body>\n");
    char line[512];
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char date[64];
    std::strftime(date, sizeof date, "%d.%m.%Y %H:%M:%S", &tm);
    char exe[1024];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    exe[n > 0 ? n : 0] = '\0';
    std::snprintf(line, sizeof line, "<hr>\n<p>\n<b>Date:</b> %s<br>\n<b>Application:</b> ", date);
    writeText(fd, line);
    writeText(fd, exe);
    std::snprintf(line, sizeof line,
                  "<br>\n<b>Error:</b> %s\n</p>\n<p><b>Call stack:</b><br>\nHandler: %.*s</p>\n",
                  description, static_cast<int>(std::min<std::size_t>(where.size(), 200)),
                  where.data() ? where.data() : "");
    writeText(fd, line);
    ::close(fd);
}

// The error path when memory has run out: the reserve goes back first, the
// log entry is written without allocating, and whatever still fails on the
// way (the box, the release of the windows) does not stop the exit.
void reportOutOfMemory(std::string_view where) noexcept {
    std::free(gReserve);
    gReserve = nullptr;
    Settings& s = settings();
    s.handling = true;
    static const char kDescription[] = "Error  Out of memory";
    if (s.log) appendOutOfMemoryLog(kDescription, where);
    try {
        standardBox(BoxIcon::Stop, kDescription, "Program Error");
    } catch (...) {
    }
    try {
        releaseAllWindowsQuietly();
    } catch (...) {
    }
    s.handling = false;
    exitProcess(0);
}

void keepLogPath() {
    try {
        const std::string path = errorLogPath();
        if (path.size() < sizeof gLogPath) std::memcpy(gLogPath, path.c_str(), path.size() + 1);
    } catch (...) {
    }
}

} // namespace

std::string describeError(const RuntimeError& e) {
    std::string out;
    if (!e.subsystem().empty())
        out += "Error " + e.subsystem() + "/" + std::to_string(e.code()) + "  ";
    out += e.description();
    return out;
}

void guarded(const std::function<void()>& fn, std::string_view where) {
    if (!gReserve) {
        holdReserve();
        if (gLogPath[0] == '\0') keepLogPath();
    }
    // Building the report allocates: when that fails as well, the
    // out-of-memory path still ends the run.
    try {
        try {
            fn();
        } catch (const std::bad_alloc&) {
            reportOutOfMemory(where);
        } catch (const RuntimeError& e) {
            reportError(describeError(e), e.operation(), where);
        } catch (const std::exception& e) {
            reportError(cp1251(std::string("Error  ") + e.what()), {}, where);
        } catch (...) {
            reportError("Error  Unknown exception", {}, where);
        }
    } catch (...) {
        reportOutOfMemory(where);
    }
}

bool reportingError() { return settings().handling; }

void exitProcess(int code) {
    std::fflush(nullptr);
    Settings& s = settings();
    if (s.exit) {
        try {
            s.exit(code);
        } catch (...) {
            std::_Exit(code);
        }
    } else {
        std::_Exit(code);
    }
}

void setErrorLog(bool on) { settings().log = on; }
bool errorLog() { return settings().log; }
void setDetailedReport(bool on) { settings().detailed = on; }
bool detailedReport() { return settings().detailed; }
void setErrorLogPath(std::string path) {
    settings().logPath = std::move(path);
    keepLogPath();
}
void setExitFunction(ExitFunction fn) { settings().exit = std::move(fn); }

std::string errorLogPath() {
    if (!settings().logPath.empty()) return settings().logPath;
    return programFolder() + "/ErrorLog.htm";
}

} // namespace platform
