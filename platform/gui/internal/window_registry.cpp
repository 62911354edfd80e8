#include "platform/gui/internal/window_registry.h"

#include "platform/gui/control.h"
#include "platform/base/runtime_error.h"
#include "platform/gui/internal/window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <algorithm>

namespace platform {
namespace {

std::vector<Window*>& windows() {
    static std::vector<Window*> w;
    return w;
}

} // namespace

void raiseGuiError(int code, std::string description, std::string_view operation) {
    throw RuntimeError("GUI", code, 0, std::move(description), std::string(operation));
}

namespace {
std::size_t folds = 0;
} // namespace

std::size_t foldedNameCount() { return folds; }

char foldChar(char ch) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c + 32);
    if (c >= 0xC0 && c <= 0xDF) return static_cast<char>(c + 32);  // А..Я
    if (c == 0xA8) return static_cast<char>(0xB8);                  // Ё
    return ch;
}

std::string foldName(std::string_view name) {
    ++folds;
    std::string out(name);
    for (char& ch : out) ch = foldChar(ch);
    return out;
}

Window* findWindow(std::string_view name) {
    const std::string key = foldName(name);
    for (Window* w : windows())
        if (w->key() == key) return w;
    return nullptr;
}

Window& lookupWindow(std::string_view name, std::string_view operation) {
    if (Window* w = findWindow(name)) return *w;
    raiseGuiError(kErrWindowUndefined, "Window " + std::string(name) + " is not defined",
                  operation);
}

void registerWindow(Window* window) { windows().push_back(window); }

void unregisterWindow(Window* window) {
    auto& w = windows();
    w.erase(std::remove(w.begin(), w.end(), window), w.end());
}

const std::vector<Window*>& allWindows() { return windows(); }

bool& mainLoopRunning() {
    static bool running = false;
    return running;
}

void endRun(bool runHandlers) {
    static bool ending = false;
    if (ending) return;  // a release handler that releases again
    ending = true;
    if (runHandlers) {
        // Copies: a handler may define or release windows.
        std::vector<QPointer<Window>> shown;
        for (Window* w : windows())
            if (w->isVisible()) shown.emplace_back(w);
        // The windows leave the screen before their handlers run: the main
        // window's writes the list, which takes seconds for a million
        // persons, and the user sees the program end at once instead of a
        // window that no longer answers. Each window and control still
        // exists, hidden, for the handlers; the run ends when they are done.
        for (const auto& w : shown)
            if (w) w->hide();
        for (const auto& w : shown)
            if (w && !w->released()) w->runReleaseHandler();
    }
    const std::vector<Window*> all = windows();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (std::find(windows().begin(), windows().end(), *it) != windows().end())
            (*it)->finish(false);
    if (mainLoopRunning()) QCoreApplication::exit(0);
    ending = false;
}

std::string describeWindowsForReport() {
    std::string out;
    for (Window* w : windows()) {
        const QRect g = w->geometry();
        out += "Window " + w->name() + (w->kind() == WindowKind::Main ? " (main" : " (modal") +
               (w->isVisible() ? ", shown" : ", hidden") + ") at " + std::to_string(g.x()) + ", " +
               std::to_string(g.y()) + ", " + std::to_string(g.width()) + " x " +
               std::to_string(g.height()) + ", " + std::to_string(w->controls().size()) +
               " controls, " + std::to_string(w->drawList().ops().size()) + " drawings";
        if (Control* c = w->controlOf(w->focusWidget())) out += ", focus on " + c->name();
        out += "\n";
    }
    if (QWidget* a = QApplication::activeWindow())
        if (auto* w = dynamic_cast<Window*>(a)) out += "Active window: " + w->name() + "\n";
    return out;
}

} // namespace platform
