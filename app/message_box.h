#pragma once
// The shell's message box, label frames and the dragging of captionless
// windows. The layout figures come from message_box_layout.h; this module
// builds the window from them and runs it.

#include "platform/base/colour.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvkt {

// The captions of the box's buttons: none gives the single "Ok" button, two
// texts give two buttons; a list of any other length gives no button.
using MsgButtons = std::optional<std::vector<std::string>>;

// Shows the modal message box "WinMsg" and returns when it is gone: 1 when
// the first of two captioned buttons was pressed, 2 in every other case ("Ok",
// the second button, Esc, Alt+F4 or the window manager's close, the release
// of every window). Every CR and LF of `message` separates lines.
// Styles: 0 a window with the window manager's title bar, titled "   " +
// title; 1 captionless with a title label to drag it by and a 2-px frame;
// 2 captionless with the frame only, the title not shown. A style other
// than 0, 1 or 2 shows nothing and returns 2. `flag` has no effect.
int MSGMY(const std::string& title, const std::string& message,
          const MsgButtons& buttons = std::nullopt, int style = 1, bool flag = false);

// Adds to `window` the four plain labels prefix + "1" (top edge), "2"
// (left), "3" (bottom) and "4" (right) that frame the rectangle from
// (left, top) to (right + thickness, bottom + thickness), ends excluded:
// top and left in colours[0], bottom and right (with the bottom-left and
// top-right corner squares) in colours[1].
void LBLBOX(std::string_view window, const std::string& prefix, int top, int left, int bottom,
            int right, int thickness, const std::array<platform::Colour, 2>& colours);

// Starts moving `window` (empty: the active window) with the mouse, as if by
// a caption bar, while the mouse button stays down; the click action of a
// title label. Does nothing when no window of the program is active.
void MOVEACTIVEWINDOW(std::string_view window = {});

} // namespace qvkt
