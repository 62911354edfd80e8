/*
 * Gives the operations of each control kind a way to add and find controls by window and control
 * name. windowForNewControl checks that a name is still free, and adoptControl then attaches the
 * new control. lookupControl finds an existing control, and raiseWrongKind reports a control of
 * the wrong kind.
 */
#include "platform/gui/control_kit.h"

#include "platform/gui/internal/window.h"
#include "platform/gui/internal/window_registry.h"

namespace platform {

// Raises the already-defined error if the window has a control of that name; otherwise returns the
// window.
Window& windowForNewControl(std::string_view window, const std::string& control,
                            std::string_view operation) {
    Window& w = lookupWindow(window, operation);
    if (w.findControl(control))
        raiseGuiError(kErrControlDefined,
                      "Control " + control + " of window " + w.name() + " is already defined",
                      operation);
    return w;
}

// A widget added to a window that is already on screen stays hidden until it is shown, so it is
// shown here.
void adoptControl(Window& window, Control* control) {
    window.addControl(control);
    if (window.isVisible()) control->widget()->show();
}

Control& lookupControl(std::string_view window, std::string_view control,
                       std::string_view operation) {
    return lookupWindow(window, operation).control(control, operation);
}

void raiseWrongKind(const Control& c, std::string_view operation) {
    raiseGuiError(kErrPropertyType,
                  "Control " + c.owner().name() + "." + c.name() + " is a " + c.kind() +
                      ", not for " + std::string(operation),
                  operation);
}

} // namespace platform
