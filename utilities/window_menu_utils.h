#pragma once
// General window and menu routines kept for callers of their own (the
// program calls none of them): menu colours derived from three colours, a
// drop-down menu under a control, the release of every window but the main
// one, a launcher file of a program, a cross-hair cursor and a menu bar's
// background. The colour arithmetic is kept apart
// as pure functions.
//
// Windows are addressed by name, as everywhere in the toolkit.

#include "platform/base/colour.h"

#include <QPoint>
#include <string>
#include <vector>

class QMenu;

namespace qvkt {

// A colour as three components; only the low 8 bits of each count.
using platform::RgbColor;
using platform::colourNumber;

// The menu colour table `current` (28 entries) with entries 1 to 24 derived
// from c1, c2 and c3: bar and items graded c1 to c2, selections plain c3,
// the image column c3 to c1, black texts, white selected texts, grey
// disabled texts, dark blue frames. Entries 25 to 28 stay as they were.
std::vector<platform::Colour> menuThemeColours(std::vector<platform::Colour> current,
                                               platform::Colour c1, platform::Colour c2,
                                               platform::Colour c3);

// Where a drop-down menu opens for a control whose top-left corner lies at
// a screen point: at its left edge, directly below it.
QPoint dropMenuPoint(QPoint controlTopLeft, int controlHeight);

// Applies menuThemeColours to the platform's table; a list of fewer than
// three colours changes nothing.
void SETMENUTHEMES(const std::vector<platform::Colour>& colours);

// Pops `menu` up under the control, on behalf of the window, and returns
// when it has closed.
void SHOWBTNDROPMENU(const std::string& window, const std::string& control, QMenu* menu);

// Releases every window except the main window, each with its release
// handler.
void ALLCHILDRELEASE();

// Writes a launcher of `target` to `file` (the caller's full name), with
// the icon file and description given and the program's folder (the folder
// of the running executable) as its working folder. The third and fourth arguments are not read. False
// when the file could not be written.
bool CREATELINK(const std::string& file, const std::string& target, const std::string& = {},
                const std::string& = {}, const std::string& icon = {},
                const std::string& description = {});

// The window shows the cross-hair cursor.
void SETWINDOWCROSSCURSOR(const std::string& window);

// The background of the window's menu bar, and of its menus when
// `submenus` is true.
void SETMENUBARBACKCOLOR(const std::string& window, const RgbColor& colour,
                         bool submenus = false);

} // namespace qvkt
