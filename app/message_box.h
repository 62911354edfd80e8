#pragma once
// The shell's message box, label frames and the dragging of captionless
// windows. The layout figures come from message_box_layout.h; this module
// builds the window from them and runs it.

#include "app/message_box_layout.h"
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

// What the box returns.
inline constexpr int kMsgFirstButton = 1;  // the first of two captioned buttons ("Да")
inline constexpr int kMsgOtherEnd = 2;     // "Ok", the second button, or a close

// Shows the modal message box "WinMsg" (app/message_box_names.h) and returns
// when it is gone: kMsgFirstButton when the first of two captioned buttons
// was pressed, kMsgOtherEnd in every other case ("Ok", the second button,
// Esc, Alt+F4 or the window manager's close, the release of every window).
// Every CR and LF of `message` separates lines. A style other than the
// three MsgStyle values shows nothing and returns kMsgOtherEnd. `flag` has
// no effect.
int MSGMY(const std::string& title, const std::string& message,
          const MsgButtons& buttons = std::nullopt, int style = kMsgTitleLabel, bool flag = false);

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
