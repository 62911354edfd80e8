#pragma once
// The program's message box. The layout figures come from
// message_box_layout.h; this module builds the window from them and runs
// it. Its frame and the drag by its title label are the parts every
// captionless window of the program shares (views/label_frame.h).

#include <optional>
#include <string>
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

} // namespace qvkt
