// The name-addressed operations of gui.h on windows and on controls of any
// kind: each finds its window (and control) by name, raising the toolkit's
// run-time error for an undefined one, and hands over to the window or
// control. The operations of one control kind live in that kind's file.

#include "platform/gui/gui.h"

#include "platform/gui/control.h"
#include "platform/gui/internal/window_registry.h"
#include "platform/base/runtime_error.h"
#include "platform/gui/screen.h"
#include "platform/gui/internal/window.h"
#include "platform/gui/outside_end.h"

#include <QApplication>
#include <QPointer>
#include <QWindow>

namespace platform {
namespace {

// Resolves the window first, so an undefined window raises the window error under the caller's
// operation name before any control is looked for; the control look-up gets the same operation
// name.
Control& lookupControl(std::string_view window, std::string_view control,
                       std::string_view operation) {
    return lookupWindow(window, operation).control(control, operation);
}

} // namespace

void defineWindow(const WindowSpec& spec) {
    // findWindow folds the name, so "Main" and "MAIN" count as the same window and the second
    // definition raises this error.
    if (findWindow(spec.name))
        raiseGuiError(kErrWindowDefined, "Window " + spec.name + " is already defined",
                      "defineWindow");
    // An empty main window name means no main window exists yet, so at most one window of kind
    // Main is ever registered.
    if (spec.kind == WindowKind::Main && !mainWindowName().empty())
        raiseGuiError(kErrMainDefined, "Main window " + mainWindowName() + " is already defined",
                      "defineWindow");
    // The run ends only with the release of the main window, never because
    // Qt saw its last window close.
    if (qApp) qApp->setQuitOnLastWindowClosed(false);
    // The table keeps definition order, which windowNames and mainWindowName follow.
    registerWindow(new Window(spec));
}

bool windowExists(std::string_view window) { return findWindow(window) != nullptr; }

std::vector<std::string> windowNames() {
    std::vector<std::string> names;
    // Names come back as each window holds them, in definition order, not folded.
    for (Window* w : allWindows()) names.push_back(w->name());
    return names;
}

// Returns the first main window in definition order, or an empty string when there is none;
// defineWindow relies on that empty string to let the first main window in.
std::string mainWindowName() {
    for (Window* w : allWindows())
        if (w->kind() == WindowKind::Main) return w->name();
    return {};
}

void centreWindow(std::string_view window) {
    Window& w = lookupWindow(window, "centreWindow");
    // Horizontally against the full screen width, vertically against the work area: a 1920-wide
    // screen and an 800-wide window give x = 560, and a 1040-high work area and a 600-high window
    // give y = 220.
    w.move((screenWidth() - w.width()) / 2, (workAreaHeight() - w.height()) / 2);
}

void showWindow(std::string_view window) {
    Window& w = lookupWindow(window, "showWindow");
    // Only a main window is shown this way; a modal window goes through execModal.
    if (w.kind() != WindowKind::Main)
        raiseGuiError(kErrNotMain, "Window " + w.name() + " is modal: show it with execModal",
                      "showWindow");
    w.showAndInit();
}

int runMainWindow(std::string_view window) {
    Window& w = lookupWindow(window, "runMainWindow");
    if (w.kind() != WindowKind::Main)
        raiseGuiError(kErrNotMain, "Window " + w.name() + " is not the main window",
                      "runMainWindow");
    // The QPointer turns null if the window object is destroyed during showAndInit or the loop,
    // and released() covers a release that leaves the object alive.
    QPointer<Window> main(&w);
    w.showAndInit();
    if (main && !main->released()) {
        // endRun calls QCoreApplication::exit only while this flag is set, so it must be raised
        // before exec and lowered after it.
        mainLoopRunning() = true;
        // Blocks until the loop exits, normally through endRun on the main window's release;
        // exec's own return value is dropped.
        QApplication::exec();
        mainLoopRunning() = false;
        // The loop was ended from outside (the session manager's "die"
        // quits it), not by the release.
        if (main && !main->released()) endFromOutside();
    }
    // The result is 0 whichever way the loop ended.
    return 0;
}

ModalResult execModal(std::string_view window) { return lookupWindow(window, "execModal").exec(); }

void done(std::string_view window, ModalCode code) { lookupWindow(window, "done").done(code); }

void releaseWindow(std::string_view window) { lookupWindow(window, "releaseWindow").release(); }

// Hides every shown window, runs their release handlers, then finishes all windows in reverse
// definition order.
void releaseAllWindows() { endRun(true); }

// Same end as releaseAllWindows but without any release handler.
void releaseAllWindowsQuietly() { endRun(false); }

Value getProperty(std::string_view window, std::string_view property) {
    return lookupWindow(window, "getProperty").property(property);
}

void setProperty(std::string_view window, std::string_view property, const Value& value) {
    lookupWindow(window, "setProperty").setProperty(property, value);
}

std::string activeWindowName() {
    // The cast gives null when no window is active or the active one is not a toolkit window, such
    // as a standard box; a released window also yields an empty name.
    auto* w = dynamic_cast<Window*>(QApplication::activeWindow());
    return w && !w->released() ? w->name() : std::string();
}

void startWindowMove(std::string_view window) {
    Window& w = lookupWindow(window, "startWindowMove");
    // With no native window created yet there is no handle and nothing happens.
    if (QWindow* handle = w.windowHandle()) handle->startSystemMove();
}

void addHotKey(std::string_view window, int key, unsigned modifiers, Handler handler) {
    lookupWindow(window, "addHotKey").addHotKey(key, modifiers, std::move(handler));
}

QWidget* windowWidget(std::string_view window) { return &lookupWindow(window, "windowWidget"); }

QWidget* controlWidget(std::string_view window, std::string_view control) {
    return lookupControl(window, control, "controlWidget").widget();
}

bool controlExists(std::string_view window, std::string_view control) {
    // Only the window look-up raises; a missing control gives false.
    return lookupWindow(window, "controlExists").findControl(control) != nullptr;
}

std::vector<std::string> controlNames(std::string_view window) {
    std::vector<std::string> names;
    for (Control* c : lookupWindow(window, "controlNames").controls()) names.push_back(c->name());
    return names;
}

void releaseControl(std::string_view window, std::string_view control) {
    Control& c = lookupControl(window, control, "releaseControl");
    // Taking the control out of its owner first makes later look-ups by name fail at once,
    // although the widget outlives this call.
    c.owner().removeControl(&c);
    QWidget* widget = c.widget();
    widget->hide();
    widget->deleteLater();  // its own handler may be running
}

Value getProperty(std::string_view window, std::string_view control, std::string_view property) {
    return lookupControl(window, control, "getProperty").property(property);
}

void setProperty(std::string_view window, std::string_view control, std::string_view property,
                 const Value& value) {
    lookupControl(window, control, "setProperty").setProperty(property, value);
}

std::string getString(std::string_view window, std::string_view control, std::string_view property) {
    // Each typed getter reads the property as a Value and converts it, raising the toolkit error
    // that names the property when its type does not match.
    return stringValue(getProperty(window, control, property), property);
}

int getInt(std::string_view window, std::string_view control, std::string_view property) {
    return intValue(getProperty(window, control, property), property);
}

bool getBool(std::string_view window, std::string_view control, std::string_view property) {
    return boolValue(getProperty(window, control, property), property);
}

int getInt(std::string_view window, std::string_view property) {
    return intValue(getProperty(window, property), property);
}

void setFocus(std::string_view window, std::string_view control) {
    Control& c = lookupControl(window, control, "setFocus");
    // Focus is given through the owning window, not set on the widget directly.
    c.owner().giveFocus(c.widget());
}

std::string focusedControl(std::string_view window) {
    Window& w = lookupWindow(window, "focusedControl");
    // A focus widget that belongs to no control, or no focus at all, gives an empty name when
    // controlOf finds nothing.
    Control* c = w.controlOf(w.focusWidget());
    return c ? c->name() : std::string();
}

void setGotFocusHandler(std::string_view window, std::string_view control, Handler handler) {
    lookupControl(window, control, "setGotFocusHandler").setGotFocusHandler(std::move(handler));
}

void repaintControl(std::string_view window, std::string_view control) {
    // repaint paints at once rather than scheduling a paint as update would.
    lookupControl(window, control, "repaintControl").widget()->repaint();
}

void guiError(std::string text) {
    // An empty subsystem and code kErrFatal keep the program's own fatal text apart from the
    // toolkit's "GUI" errors.
    throw RuntimeError("", kErrFatal, 0, std::move(text), "");
}

} // namespace platform
