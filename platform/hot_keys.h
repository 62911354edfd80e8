#pragma once
// Keys as the system numbers them, and the hot keys of the toolkit's
// windows: one application-wide filter sees every key press before the
// control with the focus, and hands it to the hot key of that control's
// window when there is one.

class QKeyEvent;

namespace platform {

// The system's number of a key (gui_types.h): letters and digits are their
// upper-case ASCII codes, Esc 27, Return 13, F1 112 and so on; 0 for a key
// it has no number for.
int keyNumber(const QKeyEvent& event);
// kModAlt, kModControl and kModShift of the event.
unsigned keyModifiers(const QKeyEvent& event);

// Installs the filter once; every window calls it when it is made.
void installHotKeyFilter();

} // namespace platform
