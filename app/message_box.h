#pragma once
// The program's message box. The layout figures come from
// message_box_layout.h; this module builds the window from them and runs
// it. Its frame and the drag by its title label are the parts every
// captionless window of the program shares (ui/label_frame.h).

#include "app/message_box_layout.h"

#include <optional>
#include <string>
#include <vector>

namespace qvkt {

// The captions of the box's buttons: none gives the single "Ok" button, two
// texts give two buttons; a list of any other length gives no button.
using MsgButtons = std::optional<std::vector<std::string>>;

// What the box returns.
enum class MsgResult : int {
    FirstButton = 1,  // the first of two captioned buttons ("Да")
    OtherEnd = 2,     // "Ok", the second button, or a close
};

// Shows the modal message box "WinMsg" (app/message_box_names.h) and returns
// when it is gone: FirstButton when the first of two captioned buttons was
// pressed, OtherEnd in every other case ("Ok", the second button, Esc,
// Alt+F4 or the window manager's close, the release of every window).
// Every CR and LF of `message` separates lines. A style other than the
// three MsgStyle values shows nothing and returns OtherEnd. `flag`, the
// routine's last argument, is taken and ignored: no box looks or answers
// differently for it, and no caller of the program passes it.
MsgResult MSGMY(const std::string& title, const std::string& message,
                const MsgButtons& buttons = std::nullopt, MsgStyle style = MsgStyle::TitleLabel,
                bool flag = false);

} // namespace qvkt
