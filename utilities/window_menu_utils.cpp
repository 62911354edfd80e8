/*
 * Computes the platform's menu colour table from three colours and opens a drop-down menu directly
 * under a named control. It also releases every window but the main one, writes a program
 * launcher, and sets a window's cursor and menu bar colour. Windows and controls are addressed by
 * name, and each routine reads or writes the toolkit's state for them. The colour table and the
 * drop point are worked out by pure functions before the platform calls receive them.
 */
#include "utilities/window_menu_utils.h"

#include "platform/extras/menus.h"
#include "platform/gui/gui.h"
#include "platform/os/shell.h"
#include "platform/os/shortcut.h"

#include <QWidget>

namespace qvkt {

using platform::Colour;


std::vector<Colour> menuThemeColours(std::vector<Colour> t, Colour c1, Colour c2, Colour c3) {
    // A shorter table is padded with 0 up to platform::kMenuColourCount, so the 24 writes below
    // stay in range; entries from index 24 on keep their values.
    if (t.size() < platform::kMenuColourCount) t.resize(platform::kMenuColourCount, 0);
    constexpr Colour black = 0;
    constexpr Colour white = 16777215;
    constexpr Colour grey = 10790052;       // 164, 164, 164
    constexpr Colour separator = 10725800;  // 168, 169, 163
    constexpr Colour frame = 6956042;       // 10, 36, 106
    // Table positions 0 to 23 in order; only these depend on the three colours, so applying the
    // same three twice gives the same table.
    const Colour first24[24] = {c1,    c2,    black, white, grey,      c3,    c3,    black,
                                white, grey,  c1,    c2,    c3,        c3,    c1,    c2,
                                c3,    c1,    separator, white, frame, frame, frame, frame};
    for (int i = 0; i < 24; ++i) t[i] = first24[i];
    return t;
}

// A control whose corner lies at (40, 200) and which is 22 high gives (40, 222).
QPoint dropMenuPoint(QPoint topLeft, int height) { return {topLeft.x(), topLeft.y() + height}; }

void SETMENUTHEMES(const std::vector<Colour>& colours) {
    // Colours after the third are not read.
    if (colours.size() < 3) return;
    platform::setMenuColours(
        menuThemeColours(platform::getMenuColours(), colours[0], colours[1], colours[2]));
}

void SHOWBTNDROPMENU(const std::string& window, const std::string& control, QMenu* menu) {
    // The control's place as the toolkit records it (an owner-drawn
    // button's widget is larger than the button), taken to the screen.
    const int col = platform::getInt(window, control, "Col");
    const int row = platform::getInt(window, control, "Row");
    // The recorded height puts the menu's top edge on the control's bottom edge, not on the bottom
    // of its larger widget.
    const int height = platform::getInt(window, control, "Height");
    const QPoint topLeft = platform::windowWidget(window)->mapToGlobal(QPoint(col, row));
    platform::trackPopupMenu(window, menu, dropMenuPoint(topLeft, height));
}

void ALLCHILDRELEASE() {
    const std::vector<std::string> names = platform::windowNames();  // releases change the list
    const std::string main = platform::mainWindowName();
    for (const std::string& name : names) {
        // A name skipped as missing may belong to a window that an earlier release in this loop
        // has already removed.
        if (name.empty() || name == main || !platform::windowExists(name)) continue;
        platform::releaseWindow(name);
    }
}

bool CREATELINK(const std::string& file, const std::string& target, const std::string&,
                const std::string&, const std::string& icon, const std::string& description) {
    // The first field of the shortcut record is left default-constructed, and the working folder
    // is the executable's folder whatever `target` is.
    return platform::writeShortcut(file,
                                   {{}, target, icon, description, platform::executableFolder()});
}

void SETWINDOWCROSSCURSOR(const std::string& window) { platform::setWindowCrossCursor(window); }

void SETMENUBARBACKCOLOR(const std::string& window, const RgbColor& colour, bool submenus) {
    // colourNumber packs the three components into the platform's single colour number.
    platform::setMenuBarBackground(window, colourNumber(colour), submenus);
}

} // namespace qvkt
