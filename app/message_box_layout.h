#pragma once
// The arithmetic of the message box and of label frames: everything about
// their layout that depends only on the arguments, so that it can be checked
// without a window.

#include <string>
#include <string_view>

namespace qvkt {

// The styles of the message box.
enum class MsgStyle : int {
    CaptionBar = 0,  // a window with the window manager's title bar, titled "   " + title
    TitleLabel = 1,  // captionless, a title label to drag it by, a 2-px frame
    FrameOnly = 2,   // captionless with the frame only, the title not shown
};

// Whether `style` is one of the three; a caller may hand any other number.
constexpr bool knownMsgStyle(MsgStyle style) {
    return style == MsgStyle::CaptionBar || style == MsgStyle::TitleLabel ||
           style == MsgStyle::FrameOnly;
}

struct MsgLayout {
    std::string text;      // the message as the box shows it
    int lines = 0;         // non-empty lines of the message
    int longest = 0;       // bytes of the longest line
    int width = 350;       // W: 8 per byte of the longest line, at least 350
    int textTop = 0;       // M: the row of the message label
    int textHeight = 0;    // T: 20 per line
    int buttonRow = 0;     // R
    int height = 0;        // H: the window's outer height
    int buttonCount = 0;   // 0, 1 ("Ok") or 2
    int button1X = 0;
    int button2X = 0;
    bool titleBar = false; // TitleLabel: title label and separator
    bool frame = false;    // TitleLabel and FrameOnly: a 2-px frame along the edges
};

// `captions` is the number of button captions the caller gives; -1 stands
// for none (the single "Ok" button). A style other than the three MsgStyle
// values gives a layout without buttons; the box shows nothing for it.
//
// `screenWidth` and `screenHeight` (0: no limit) keep the box on the
// screen. A message whose longest line would make the box wider than the
// screen is wrapped: the box takes the widest multiple of 8 that fits, and
// each line is broken at its last blank within W / 10 bytes (at the limit
// when it has none), leaving room for wide letters. When its lines would
// make the box higher than the screen, the last line that fits ends with
// "..." and the rest is left out. A message that fits stays as it is.
MsgLayout msgLayout(std::string_view message, int captions, MsgStyle style, int screenWidth = 0,
                    int screenHeight = 0);

} // namespace qvkt
