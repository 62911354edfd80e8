#include "platform/gui/application.h"

#include "platform/qt/qtext.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

// Qt's messages while the application is made are held back: where it
// cannot start, Qt ends the process with a message of its own (exit status
// 134) after a few lines on the platform plugins; the program says instead
// in one line what is wrong and ends with status 1.
struct HeldMessage {
    QtMsgType type;
    std::string file, function, category;
    int line;
    QString text;
};
std::vector<HeldMessage> heldMessages;
QtMessageHandler passOn = nullptr;
std::string failingProgram;  // the prefix of the line said

// The usual message handler again, and what was held back through it.
void passOnHeldMessages() {
    qInstallMessageHandler(passOn);
    for (const HeldMessage& m : heldMessages) {
        const QMessageLogContext held(m.file.c_str(), m.line, m.function.c_str(), m.category.c_str());
        passOn(m.type, held, m.text);
    }
    heldMessages.clear();
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
        std::vector<std::string> held;
        for (const HeldMessage& m : heldMessages) held.push_back(m.text.toStdString());
        const std::string line = startFailureLine(failingProgram, held, text.toStdString()) + "\n";
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (type == QtFatalMsg) {
        // Another fatal error: what was held back first, then Qt's own end.
        passOnHeldMessages();
        passOn(type, context, text);
        return;
    }
    heldMessages.push_back({type, context.file ? context.file : "", context.function ? context.function : "",
                            context.category ? context.category : "", context.line, text});
}

// The quoted name after `lead` in a message, or empty.
std::string quotedAfter(std::string_view text, std::string_view lead) {
    const auto at = text.find(lead);
    if (at == std::string_view::npos) return {};
    const auto from = at + lead.size();
    const auto to = text.find('"', from);
    return to == std::string_view::npos ? std::string() : std::string(text.substr(from, to - from));
}

} // namespace

std::string startFailureLine(std::string_view program, const std::vector<std::string>& held,
                             std::string_view fatal) {
    // A display that could not be reached stands first: then the platforms
    // tried after it (the Wayland fallback) were not what the user chose.
    std::vector<std::string> notLoaded;
    bool noDisplay = false;
    for (const std::string& m : held) {
        if (m.find("could not connect to display") != std::string::npos ||
            m.find("wl_display") != std::string::npos)
            noDisplay = true;
        for (const char* lead : {"Could not find the Qt platform plugin \"",
                                 "Could not load the Qt platform plugin \""})
            if (std::string name = quotedAfter(m, lead); !name.empty()) notLoaded.push_back(name);
    }
    std::string line(program);
    if (noDisplay || notLoaded.empty())
        return line + ": no display found: set DISPLAY to an X server, or choose a Qt platform "
                      "with QT_QPA_PLATFORM (for example wayland)";
    line += notLoaded.size() == 1 ? ": the Qt platform " : ": the Qt platforms ";
    for (std::size_t i = 0; i < notLoaded.size(); ++i)
        line += (i ? ", \"" : "\"") + notLoaded[i] + "\"";
    line += " could not be loaded";
    // Qt's own list of the platforms it has: "Available platform plugins
    // are: minimal, xcb, offscreen."
    const std::string_view lead = "Available platform plugins are: ";
    if (const auto at = fatal.find(lead); at != std::string_view::npos) {
        std::string_view rest = fatal.substr(at + lead.size());
        rest = rest.substr(0, rest.find('\n'));
        if (!rest.empty() && rest.back() == '.') rest.remove_suffix(1);
        if (!rest.empty()) line += "; choose one with QT_QPA_PLATFORM from " + std::string(rest);
    }
    return line;
}

Application::Application(std::string program) : program_(std::move(program)) {
    // Every window sits at a position computed from another window's, which
    // a Wayland client cannot set: in a Wayland session the program runs
    // through X11 (XWayland) unless the user chose a Qt platform, and falls
    // back to Wayland where no X server is at hand.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    // The program's sizes are pixels at 96 dpi, its fonts too (fonts.h):
    // the toolkit's own measures (a spin box's arrows, a drop-down button)
    // are taken at 96 dpi as well, whatever dpi the desktop says. A scaled
    // desktop scales them all alike; with Qt's scaling turned off on a
    // 192-dpi desktop, arrows at 192 dpi beside text at 96 would leave the
    // text no room.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    argv_[0] = program_.data();
    argv_[1] = nullptr;
    failingProgram = program_;
    passOn = qInstallMessageHandler(holdMessage);
    app_ = std::make_unique<QApplication>(argc_, argv_);
    passOnHeldMessages();
    // Docks match the program's windows to its desktop entry by this name.
    QGuiApplication::setDesktopFileName(toQt(program_));
}

Application::~Application() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace platform
