#include "platform/os/shell.h"

#include "platform/qt/qtext.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

extern char** environ;

namespace platform {
namespace {

ShellHook& hook() {
    static ShellHook h;
    return h;
}

// The file system's name of a path given as the program's text.
QString nativePath(std::string_view path) { return toQt(path); }

bool open(const QUrl& url) {
    if (!url.isValid()) return false;
    if (const ShellHook& h = hook()) {
        h(fromQt(url.toString()));
        return true;
    }
    return QDesktopServices::openUrl(url);
}

// Starts the program with the one argument in a session of its own (no
// shell, no command line), so that it neither ends with the program nor
// takes its terminal. `ended` runs from the event loop with whether it
// exited with status 0. False when it could not be started.
bool startWatched(const QString& program, const QByteArray& argument,
                  std::function<void(bool succeeded)> ended) {
    const QByteArray file = QFile::encodeName(program);
    char* argv[] = {const_cast<char*>(file.constData()), const_cast<char*>(argument.constData()),
                    nullptr};
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) return false;
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, file.constData(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) return false;

    // Its end: a descriptor that turns readable when it exits, or, where the
    // system has none, a look every quarter of a second.
    struct Watch {
        pid_t pid;
        std::function<void(bool)> ended;
        int fd = -1;
        QObject* watcher = nullptr;
        ~Watch() {
            if (fd >= 0) ::close(fd);
        }
    };
    auto watch = std::make_shared<Watch>(Watch{pid, std::move(ended)});
    const auto look = [watch] {
        int status = 0;
        const pid_t done = ::waitpid(watch->pid, &status, WNOHANG);
        if (done == 0 || (done < 0 && errno == EINTR)) return;
        watch->watcher->deleteLater();
        watch->watcher = nullptr;
        const auto ended = std::move(watch->ended);
        watch->ended = nullptr;
        if (ended) ended(done == watch->pid && WIFEXITED(status) && WEXITSTATUS(status) == 0);
    };
    watch->fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (watch->fd >= 0) {
        auto* notifier = new QSocketNotifier(watch->fd, QSocketNotifier::Read, qApp);
        watch->watcher = notifier;
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [watch, look] {
            if (auto* n = qobject_cast<QSocketNotifier*>(watch->watcher)) n->setEnabled(false);
            look();
        });
    } else {
        auto* timer = new QTimer(qApp);
        watch->watcher = timer;
        QObject::connect(timer, &QTimer::timeout, timer, look);
        timer->start(250);
    }
    return true;
}

} // namespace

std::string executablePath() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof buf) return {};
    return fromQt(QFile::decodeName(QByteArray(buf, static_cast<int>(n))));
}

std::string executableFolder() {
    const std::string path = executablePath();
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool folderExists(std::string_view path) {
    if (path.empty()) return false;
    return QFileInfo(nativePath(path)).isDir();
}

bool createFolder(std::string_view path) {
    if (path.empty()) return false;
    return QDir().mkdir(nativePath(path));
}

bool openDocument(std::string_view path) {
    return open(QUrl::fromLocalFile(QFileInfo(nativePath(path)).absoluteFilePath()));
}

void openDocument(std::string_view path, OpenFailed failed) {
    const QString absolute = QFileInfo(nativePath(path)).absoluteFilePath();
    const QUrl url = QUrl::fromLocalFile(absolute);
    const std::string shown = fromQt(absolute);
    const auto fail = [failed, shown] {
        if (failed) failed(shown);
    };
    if (hook() || !qApp) {
        if (!open(url)) fail();
        return;
    }
    // xdg-open's exit status tells what QDesktopServices cannot: it starts
    // the same opener and only says whether it started.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty()) {
        const auto ended = [fail](bool succeeded) {
            if (!succeeded) fail();
        };
        if (startWatched(opener, url.toEncoded(), ended)) return;
    }
    if (!QDesktopServices::openUrl(url)) fail();
}

bool openUrl(std::string_view address) {
    return open(QUrl::fromUserInput(toQt(address)));
}

void setShellHook(ShellHook h) { hook() = std::move(h); }

} // namespace platform
