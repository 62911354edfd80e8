#pragma once
// Keys as the program numbers them, and the hot keys of the toolkit's
// windows: one application-wide filter sees every key press before the
// control with the focus, and hands it to the hot key of that control's
// window when there is one.

class QKeyEvent;

namespace platform {

// The program's number of a key (gui_types.h): letters and digits are their
// upper-case ASCII codes, Esc 27, Return 13, F1 112 and so on; 0 for a key
// it has no number for.
int keyNumber(const QKeyEvent& event);
// The same from what Qt reports of a key. A letter or digit key that types
// no Latin letter or digit in the active keyboard layout (a Cyrillic one)
// is numbered by its place on the keyboard, whatever the layout, so that a
// hot key works in every layout: by the native scan code (the
// X11 and Wayland key code, the Linux key code + 8, of the standard PC
// keyboard), else by a native virtual key that is a Latin letter or digit.
// So Alt+S is Alt+S also while the layout types "ы" on that key.
int keyNumberOf(int qtKey, unsigned nativeScanCode, unsigned nativeVirtualKey);
// kModAlt, kModControl and kModShift of the event.
unsigned keyModifiers(const QKeyEvent& event);

// Installs the filter once; every window calls it when it is made.
void installHotKeyFilter();

} // namespace platform
