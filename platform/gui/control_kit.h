#pragma once
// The toolkit's extension point: what a kind of control needs to join the
// name-addressed controls, for the kit's own kinds (controls/) and for kinds
// built outside it (platform/extras/form_fields.h). A kind derives from
// Control, or from Field<its Qt widget> for a field, and offers an add
// operation that makes it on a window by name and operations that find a
// control of that kind. The window itself stays the kit's own: a kind gets
// what it needs of its window through the functions that come with Control
// (widgetOf, fontOf, backgroundOf, giveWindowFocus). A kind that describes
// itself to a screen reader does so through control_accessible.h.

#include "platform/gui/control.h"
#include "platform/gui/field.h"

#include <QDate>
#include <string>
#include <string_view>

namespace platform {

// The named window, which must not have a control of that name yet; either
// fault is the toolkit's run-time error.
Window& windowForNewControl(std::string_view window, const std::string& control,
                            std::string_view operation);
// Adds a control made on the window to it; on a shown window the control
// appears at once.
void adoptControl(Window& window, Control* control);

// Makes a control of kind C from its spec on the named window.
template <class C, class Spec>
void addControlOfKind(std::string_view window, const Spec& spec, std::string_view operation) {
    Window& w = windowForNewControl(window, spec.name, operation);
    adoptControl(w, new C(w, spec));  // owned by the window's widget
}

// The control of that name on the named window, of any kind.
Control& lookupControl(std::string_view window, std::string_view control,
                       std::string_view operation);
// The toolkit's run-time error for a control that is not of the kind the
// operation needs.
[[noreturn]] void raiseWrongKind(const Control& control, std::string_view operation);

// The control of that name, which must be of kind C.
template <class C>
C& controlOfKind(std::string_view window, std::string_view control, std::string_view operation) {
    Control& c = lookupControl(window, control, operation);
    if (auto* k = dynamic_cast<C*>(&c)) return *k;
    raiseWrongKind(c, operation);
}

// The dates of a date field: its calendar date as Qt's and back, and the
// days a field of the kit holds, 1 January 1601 to 31 December 9999.
QDate toQDate(const CalendarDate& date);  // null when not valid
CalendarDate fromQDate(const QDate& date);
inline QDate earliestDate() { return QDate(1601, 1, 1); }
inline QDate latestDate() { return QDate(9999, 12, 31); }

} // namespace platform
