#include "app/message_box_layout.h"

#include "app/text.h"

#include <algorithm>

namespace qvkt {

MsgLayout msgLayout(std::string_view message, int captions, int style) {
    MsgLayout m;
    const std::string text(message);
    const std::string separators = "\r\n";
    m.lines = static_cast<int>(tokenCount(text, separators));
    for (int i = 1; i <= m.lines; ++i)
        m.longest = std::max(m.longest, static_cast<int>(token(text, separators, i).size()));
    m.width = std::max(8 * m.longest, 350);
    m.textHeight = 20 * m.lines;

    int extra = 40;
    switch (style) {
    case 0: m.textTop = 15; extra = 70; break;
    case 1: m.textTop = 35; m.titleBar = true; m.frame = true; break;
    case 2: m.textTop = 20; m.frame = true; break;
    default: m.textTop = 20; break;
    }
    m.buttonRow = m.textTop + m.textHeight + 10;
    m.height = m.buttonRow + extra;

    const bool known = style >= 0 && style <= 2;
    if (known && captions < 0) {
        m.buttonCount = 1;
        m.button1X = m.width / 2 - 60;
    } else if (known && captions == 2) {
        m.buttonCount = 2;
        m.button1X = m.width / 2 - 125;
        m.button2X = m.width / 2 + 5;
    }
    return m;
}

LblBoxRects lblBoxRects(int top, int left, int bottom, int right, int thickness) {
    return {
        {left, top, right - left, thickness},
        {left, top, thickness, bottom - top},
        {left, bottom, right - left, thickness},
        {right, top, thickness, bottom - top + thickness},
    };
}

} // namespace qvkt
