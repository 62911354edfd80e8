#pragma once
// What a screen reader learns of the toolkit's windows and controls over
// the platform's accessibility bus (AT-SPI on Linux). Qt describes its own
// controls (lists, date pickers, fields, sliders) itself; a control whose
// kind describes it (Control::makeAccessible, control_accessible.h) is
// described so:
// - an owner-drawn button is a push button named by its caption, a button
//   without caption by its tooltip, with a press action that clicks it
//   (while its window takes input) as soon as the screen reader has been
//   answered (owner_button.cpp);
// - a label is a static text named by its text (or the spoken name the
//   program gave it), a label with a click handler (the link label) a link
//   whose press action runs it; a decorative label, or one with nothing to
//   say, is no child of its window (label.cpp);
// - a date field is described as Qt does, a spin button, with its date as
//   its value (control_accessible.h);
// - a picture is a graphic (picture.cpp);
// - a drop-down list is described as Qt does, but named by the name the
//   program gave it rather than by its value (combo.cpp);
// and here, a window is a frame, a modal window a dialog in the modal state,
// named by its title, whose children are its controls but the decorative.
// A name the program gave (the property "AccessibleName") goes first.

namespace platform {

// Installs the descriptions once; every window calls it when it is made.
void installAccessibleFactory();

} // namespace platform
