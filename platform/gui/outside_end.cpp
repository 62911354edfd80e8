#include "platform/gui/outside_end.h"

#include "platform/gui/error_guard.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QThread>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

namespace platform {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe from the signal handler to the event loop; plain data, as the
// handler reads it.
int gPipe[2] = {-1, -1};

struct Watch {
    Handler end, save;
    bool watching = false;  // between watchOutsideEnd and stopWatchingOutsideEnd
    bool ending = false;    // the end runs
    std::atomic<int> ends{0};  // ends made, for a thread waiting on the main thread's
    QSocketNotifier* notifier = nullptr;
    QMetaObject::Connection commit, state;
    QtMessageHandler previousMessages = nullptr;
    struct sigaction previousPipe {};
    bool pipeCaught = false;
};

Watch& watch() {
    static Watch w;
    return w;
}

// Runs in the signal's context: one write, errno kept.
void onSignal(int signo) {
    const int saved = errno;
    const char byte = static_cast<char>(signo);
    if (::write(gPipe[1], &byte, 1) < 0) {}  // a full pipe holds an end already
    errno = saved;
}

void drainPipe() {
    char bytes[64];
    while (::read(gPipe[0], bytes, sizeof bytes) > 0) {}
}

// A write to an X server that has just closed the connection, before the
// connection's reader has seen its end, raises SIGPIPE (the X library
// writes without MSG_NOSIGNAL), whose default ends the process on the
// spot. Caught, the write fails instead: the connection counts as broken,
// and Qt's report of it ends the run the way below. A handler, unlike an
// ignored signal, does not pass to the programs the run starts.
void onBrokenPipe(int) {}

// Qt ends the process with exit() when its X connection breaks, right
// after its warning "The X11 connection broke...": the end is made at the
// warning, while everything still exists, without the error guard, whose
// box needs the display.
void onQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    Watch& w = watch();
    if (w.previousMessages) w.previousMessages(type, context, text);
    if (type != QtWarningMsg || !text.startsWith(QLatin1String("The X11 connection broke")) ||
        !w.watching || !qApp)
        return;
    if (QThread::currentThread() != qApp->thread()) {
        // The X library reports a broken connection in the thread that
        // used it, and ends the process from there once this returns: the
        // end is the main thread's, where the list lives, and this thread
        // waits for it (for a while: a main thread that never gets to it
        // leaves the process to the library's end).
        const int before = w.ends.load();
        const char byte = 0;
        if (::write(gPipe[1], &byte, 1) < 0) {}
        for (int i = 0; i < 500 && w.ends.load() == before; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return;
    }
    if (w.ending) return;
    w.ending = true;
    if (!reportingError() && w.end) {
        try {
            w.end();
        } catch (...) {
        }
    }
    ++w.ends;
    exitProcess(0);
    w.ending = false;  // only a test's exit function comes back here
}

void runSave() {
    if (watch().save && !watch().ending && !reportingError())
        guarded(watch().save, "session save request");
}

} // namespace

void watchOutsideEnd() {
    Watch& w = watch();
    if (w.watching || !qApp) return;
    if (gPipe[0] < 0 && ::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    w.watching = true;
    w.notifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(w.notifier, &QSocketNotifier::activated, [] {
        drainPipe();
        endFromOutside();
    });
    for (int signo : kSignals) {
        struct sigaction old {};
        if (::sigaction(signo, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = onSignal;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        ::sigaction(signo, &action, nullptr);
    }
    {
        struct sigaction action {};
        action.sa_handler = onBrokenPipe;
        sigemptyset(&action.sa_mask);
        if (::sigaction(SIGPIPE, nullptr, &w.previousPipe) == 0 &&
            w.previousPipe.sa_handler == SIG_DFL)
            w.pipeCaught = ::sigaction(SIGPIPE, &action, nullptr) == 0;
    }
    w.previousMessages = qInstallMessageHandler(onQtMessage);
    if (auto* app = qobject_cast<QGuiApplication*>(qApp)) {
        w.commit = QObject::connect(app, &QGuiApplication::commitDataRequest,
                                    [](QSessionManager&) { runSave(); });
        w.state = QObject::connect(app, &QGuiApplication::saveStateRequest,
                                   [](QSessionManager&) { runSave(); });
    }
}

void setOutsideEndHandlers(Handler end, Handler save) {
    watch().end = std::move(end);
    watch().save = std::move(save);
}

void stopWatchingOutsideEnd() {
    Watch& w = watch();
    if (!w.watching) return;
    w.watching = false;
    for (int signo : kSignals) {
        struct sigaction old {};
        if (::sigaction(signo, nullptr, &old) == 0 && old.sa_handler == onSignal)
            ::signal(signo, SIG_DFL);
    }
    if (w.pipeCaught) ::sigaction(SIGPIPE, &w.previousPipe, nullptr);
    w.pipeCaught = false;
    delete w.notifier;
    w.notifier = nullptr;
    QObject::disconnect(w.commit);
    QObject::disconnect(w.state);
    qInstallMessageHandler(w.previousMessages);
    drainPipe();
}

void endFromOutside() {
    Watch& w = watch();
    if (w.ending) return;
    w.ending = true;
    if (!reportingError() && w.end) guarded(w.end, "end of the run from outside");
    ++w.ends;
    exitProcess(0);
    w.ending = false;  // only a test's exit function comes back here
}

} // namespace platform
