#pragma once
// What a screen reader learns of the toolkit's own widgets over the
// platform's accessibility bus (AT-SPI on Linux). Qt describes its own
// controls (lists, date pickers, fields, sliders) itself; the widgets the
// toolkit paints itself would be nameless fillers, so they are described
// here:
// - an owner-drawn button is a push button named by its caption, a button
//   without caption by its tooltip, with a press action that clicks it
//   (while its window takes input) as soon as the screen reader has been
//   answered;
// - a label is a static text named by its text, a label with a click
//   handler (the link label) a link whose press action runs it;
// - a picture is a graphic;
// - a window is a frame, a modal window a dialog, named by its title;
// - a drop-down list is described as Qt does, but named by the name the
//   program gave it rather than by its value.
// A name the program gave (the property "AccessibleName") goes first.

namespace platform {

// Installs the descriptions once; every window calls it when it is made.
void installAccessibleFactory();

} // namespace platform
