#pragma once
// Menus as the program uses them: one program-wide table of 28 colour
// numbers with which our self-painted menus are coloured (applied to Qt's
// menus through a style sheet), a popup menu tracked at a screen point on
// behalf of a window, a window's menu-bar background, and a window's
// cross-hair cursor.
//
// Entries of the colour table, numbered from 1 (MenuColour):
//   1, 2 bar background (gradient), 3 bar text, 4 selected bar text,
//   5 disabled bar text, 6, 7 selected bar item background, 8 item text,
//   9 selected item text, 10 disabled item text, 11, 12 item background
//   (also separators), 13, 14 selected item background, 15, 16 disabled
//   item background, 17, 18 image column, 19, 20 separator lines,
//   21 selected item frame, 22 selected bar item frame, 23 second item
//   frame (not drawn), 24 raised bar frame's far edges, 25 check mark,
//   26 check box fill, 27 check box frame, 28 disabled check mark.

#include "platform/base/colour.h"

#include <QPoint>
#include <QString>
#include <functional>
#include <string_view>
#include <vector>

class QMenu;

namespace platform {

constexpr int kMenuColourCount = 28;

// A copy of the table, 28 entries, entry 1 first.
std::vector<Colour> getMenuColours();
// Replaces the whole table and restyles every menu and menu bar, those
// made later too, each through a style sheet of its own: the application's
// style sheet and every other widget stay as they are. A list of fewer than
// 28 entries changes nothing (entries past 28 are ignored).
void setMenuColours(const std::vector<Colour>& table);
// The style sheet that paints Qt's menus and menu bars with a table.
QString menuStyleSheet(const std::vector<Colour>& table);

// Brings the window to the foreground and pops the menu up with its
// top-left corner at a screen point; returns when the menu has closed. The
// chosen item runs its own action. The menu stays the caller's.
void trackPopupMenu(std::string_view window, QMenu* menu, QPoint screenPoint);
// Replaces the popup loop (tests: nothing is shown); an empty function
// restores it.
using PopupHook = std::function<void(QMenu* menu, QPoint screenPoint)>;
void setPopupHook(PopupHook hook);

// Sets the background of the window's menu bar, and of the menus it opens
// when `submenus` is true, and repaints the bar. A window without a menu
// bar changes nothing visible.
void setMenuBarBackground(std::string_view window, Colour colour, bool submenus);

// Gives the window the cross-hair cursor, on the window and every control
// that shows the window's cursor.
void setWindowCrossCursor(std::string_view window);

} // namespace platform
