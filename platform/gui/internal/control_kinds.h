#pragma once
// Inside the toolkit: adding a control of a given kind to a window by name,
// and finding a control that must be of a given kind. Shared by the files
// that offer the name-addressed operations of each control kind.

#include "platform/gui/internal/control.h"
#include "platform/gui/internal/window_registry.h"
#include "platform/gui/internal/window.h"

#include <string>
#include <string_view>

namespace platform {

// Makes a control of kind C from its spec on the named window; a name the
// window already has is the toolkit's run-time error. On a shown window the
// control appears at once.
template <class C, class Spec>
void addControlOfKind(std::string_view window, const Spec& spec, std::string_view operation) {
    Window& w = lookupWindow(window, operation);
    if (w.findControl(spec.name))
        raiseGuiError(kErrControlDefined,
                      "Control " + spec.name + " of window " + w.name() + " is already defined",
                      operation);
    auto* c = new C(w, spec);  // owned by the window's widget
    w.addControl(c);
    if (w.isVisible()) c->show();
}

// The control of that name, which must be of kind C.
template <class C>
C& controlOfKind(std::string_view window, std::string_view control, std::string_view operation) {
    Control& c = lookupWindow(window, operation).control(control, operation);
    if (auto* k = dynamic_cast<C*>(&c)) return *k;
    raiseGuiError(kErrPropertyType,
                  "Control " + c.owner().name() + "." + c.name() + " is a " + c.kind() +
                      ", not for " + std::string(operation),
                  operation);
}

} // namespace platform
