#pragma once
// The arithmetic of the message box and of label frames: everything about
// their layout that depends only on the arguments, so that it can be checked
// without a window.

#include <string>
#include <string_view>

namespace qvkt {

struct MsgLayout {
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
    bool titleBar = false; // style 1: title label and separator
    bool frame = false;    // styles 1 and 2: a 2-px frame along the edges
};

// `captions` is the number of button captions the caller gives; -1 stands
// for none (the single "Ok" button). A style other than 0, 1 or 2 gives a
// layout without buttons; the box shows nothing for it.
MsgLayout msgLayout(std::string_view message, int captions, int style);

struct LabelRect {
    int x, y, width, height;
};

struct LblBoxRects {
    LabelRect top, left, bottom, right;  // labels prefix+"1", "2", "3", "4"
};

LblBoxRects lblBoxRects(int top, int left, int bottom, int right, int thickness);

} // namespace qvkt
