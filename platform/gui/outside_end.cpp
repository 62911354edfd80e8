#include "platform/gui/outside_end.h"

#include "platform/gui/error_guard.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QThread>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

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
    QSocketNotifier* notifier = nullptr;
    QMetaObject::Connection commit, state;
    QtMessageHandler previousMessages = nullptr;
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

// Qt ends the process with exit() when its X connection breaks, right
// after its warning "The X11 connection broke...": the end is made at the
// warning, while everything still exists, without the error guard, whose
// box needs the display.
void onQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    Watch& w = watch();
    if (w.previousMessages) w.previousMessages(type, context, text);
    if (type != QtWarningMsg || !text.startsWith(QLatin1String("The X11 connection broke")) ||
        !w.watching || w.ending || !qApp || QThread::currentThread() != qApp->thread())
        return;
    w.ending = true;
    if (!reportingError() && w.end) {
        try {
            w.end();
        } catch (...) {
        }
    }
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
    exitProcess(0);
    w.ending = false;  // only a test's exit function comes back here
}

} // namespace platform
