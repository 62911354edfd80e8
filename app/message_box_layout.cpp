/*
 * Turns a message, its button count, its style and the screen size into the box's figures: the
 * width comes from the longest line, the rows from the style, and the buttons are centred below
 * the text. When the box would not fit the screen, wrapLine breaks lines too wide at blanks, and
 * lines past the screen's height are dropped, the last kept one ending in "...".
 */
#include "app/message_box_layout.h"

#include "values/text.h"

#include <algorithm>
#include <vector>

namespace qvkt {

namespace {

// The pieces of `line`, each at most `limit` bytes, broken after the last
// blank within the limit; the blank stays at the end of its piece.
void wrapLine(const std::string& line, size_t limit, std::vector<std::string>& out) {
    size_t start = 0;
    // Example: a 25-byte line with limit 10 and blanks at 7 and 15 gives bytes 0..7, 8..15 and
    // 16..24.
    while (line.size() - start > limit) {
        const size_t blank = line.rfind(' ', start + limit - 1);
        // With no blank inside the current window, the piece is cut at exactly `limit` bytes.
        const size_t end = blank != std::string::npos && blank >= start ? blank + 1 : start + limit;
        out.push_back(line.substr(start, end - start));
        start = end;
    }
    if (start < line.size()) out.push_back(line.substr(start));
}

} // namespace

MsgLayout msgLayout(std::string_view message, int captions, MsgStyle style, int screenWidth,
                    int screenHeight) {
    MsgLayout m;
    const std::string text(message);
    const std::string separators = "\r\n";
    m.text = text;
    m.lines = static_cast<int>(tokenCount(text, separators));
    for (int i = 1; i <= m.lines; ++i)
        m.longest = std::max(m.longest, static_cast<int>(token(text, separators, i).size()));
    // A longest line of 50 bytes gives 400; one of 30 bytes gives 240, raised to 350.
    m.width = std::max(8 * m.longest, 350);

    int extra = 40;
    switch (style) {
    case MsgStyle::CaptionBar: m.textTop = 15; extra = 70; break;
    case MsgStyle::TitleLabel: m.textTop = 35; m.titleBar = true; m.frame = true; break;
    case MsgStyle::FrameOnly: m.textTop = 20; m.frame = true; break;
    default: m.textTop = 20; break;
    }

    // A screen 1366 wide gives 1360; a screen narrower than 350 still allows 350.
    const int widest = std::max(350, screenWidth / 8 * 8);
    const bool tooWide = screenWidth > 0 && m.width > widest;
    const int below = m.textTop + 10 + extra;  // the box's height without its text
    const bool tooHigh = screenHeight > 0 && below + 20 * m.lines > screenHeight;
    if (tooWide || tooHigh) {
        // When only the height is too much, the limit is the whole text, so no line is broken and
        // lines are only dropped.
        const size_t limit = tooWide ? static_cast<size_t>(widest / 10) : text.size();
        std::vector<std::string> shown;
        for (int i = 1; i <= m.lines; ++i) wrapLine(token(text, separators, i), limit, shown);
        const size_t fit = static_cast<size_t>(
            screenHeight > 0 ? std::max(1, (screenHeight - below) / 20) : static_cast<int>(shown.size()));
        if (shown.size() > fit) {
            shown.resize(fit);
            std::string& last = shown.back();
            // Shortens the last kept line so that, with "...", it stays within the limit.
            if (last.size() + 3 > limit) last.resize(limit > 3 ? limit - 3 : 0);
            last += "...";
        }
        m.lines = static_cast<int>(shown.size());
        m.longest = 0;
        m.text.clear();
        for (const std::string& line : shown) {
            if (!m.text.empty()) m.text += "\r\n";
            m.text += line;
            m.longest = std::max(m.longest, static_cast<int>(line.size()));
        }
        m.width = tooWide ? widest : std::max(8 * m.longest, 350);
    }

    m.textHeight = 20 * m.lines;
    m.buttonRow = m.textTop + m.textHeight + 10;
    m.height = m.buttonRow + extra;

    const bool known = knownMsgStyle(style);
    // An unknown style, or a caption count other than -1 or 2, leaves buttonCount at 0. The 120-px
    // buttons are centred, and two of them stand 10 px apart.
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

} // namespace qvkt
