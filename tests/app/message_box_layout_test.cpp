/*
 * Checks that msgLayout turns a message, a caption count and a style into message-box geometry
 * matching fixed figures. It also checks that frameEdges splits a frame into four strips. A table
 * of LayoutCase rows drives one parameterised test, and further tests cover the flags for each
 * style and the wrapping of text to given screen limits.
 */
#include "app/message_box_layout.h"
#include "ui/label_frame.h"

#include "platform/base/cp1251.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using platform::cp1251;
using qvkt::msgLayout;
using qvkt::MsgStyle;

// Each row holds the input, then the expected fields. Per the rows, width is the larger of 350 and
// 8 per byte of the longest line (44 bytes give 352). For style 2, text starts at 20, each line
// adds 20, buttons sit 10 lower and the box ends 40 below them: three lines give 20+60+10=90 and
// height 130.
struct LayoutCase {
    const char* name;
    std::string message;
    // Per the rows, -1 gives one button, 2 gives two, and 1 or 3 give none.
    int captions;
    int style;  // a MsgStyle by its number
    int lines, width, textTop, textHeight, buttonRow, height, buttonCount, button1X, button2X;
};

// Lets gtest name a failing row instead of dumping its bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class MsgLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(MsgLayoutTest, MatchesWorkedFigures) {
    const LayoutCase& c = GetParam();
    const qvkt::MsgLayout m = msgLayout(c.message, c.captions, qvkt::MsgStyle{c.style});
    EXPECT_EQ(m.lines, c.lines);
    EXPECT_EQ(m.width, c.width);
    EXPECT_EQ(m.textTop, c.textTop);
    EXPECT_EQ(m.textHeight, c.textHeight);
    EXPECT_EQ(m.buttonRow, c.buttonRow);
    EXPECT_EQ(m.height, c.height);
    EXPECT_EQ(m.buttonCount, c.buttonCount);
    // Positions are checked only for buttons the row expects. With 120-wide buttons on 350, 115
    // centres one, and 50 and 180 leave 10 between two.
    if (c.buttonCount > 0) {
        EXPECT_EQ(m.button1X, c.button1X);
    }
    if (c.buttonCount > 1) {
        EXPECT_EQ(m.button2X, c.button2X);
    }
}

const std::string k44(44, 'x');
const std::string k50(50, 'y');

// Style 1 starts text at 35. Style 0 starts it at 15 yet gives height 115, not buttonRow plus 40.
// An empty message has no lines, so its buttons sit at 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, MsgLayoutTest,
    ::testing::Values(
        LayoutCase{"OneShortLineOk", cp1251("Отсутствует имя"), -1, 2, 1, 350, 20, 20, 50, 90, 1, 115, 0},
        LayoutCase{"YesNoQuestion", cp1251("Занести в список Анна"), 2, 2, 1, 350, 20, 20, 50, 90, 2, 50, 180},
        LayoutCase{"Line44Chars", k44, -1, 2, 1, 352, 20, 20, 50, 90, 1, 116, 0},
        LayoutCase{"LongestLineDecides", "ab\r\n" + k50 + "\r\ncd", -1, 2, 3, 400, 20, 60, 90, 130, 1, 140, 0},
        LayoutCase{"SaveNotice", cp1251("Сохранено в файле") + "\r\n/x/BIO/BioD_01011990.bmp", -1, 2, 2, 350, 20, 40, 70, 110, 1, 115, 0},
        LayoutCase{"EmptyLinesDoNotCount", "one\r\n\r\ntwo", -1, 2, 2, 350, 20, 40, 70, 110, 1, 115, 0},
        LayoutCase{"EmptyMessage", "", -1, 2, 0, 350, 20, 0, 30, 70, 1, 115, 0},
        LayoutCase{"StyleOneWithTitle", "x", -1, 1, 1, 350, 35, 20, 65, 105, 1, 115, 0},
        LayoutCase{"StyleZeroCaptionBar", "x", -1, 0, 1, 350, 15, 20, 45, 115, 1, 115, 0},
        LayoutCase{"OneCaptionNoButton", "x", 1, 2, 1, 350, 20, 20, 50, 90, 0, 0, 0},
        LayoutCase{"ThreeCaptionsNoButton", "x", 3, 2, 1, 350, 20, 20, 50, 90, 0, 0, 0}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(MsgLayout, FramesOnlyCaptionlessStyles) {
    EXPECT_FALSE(msgLayout("x", -1, MsgStyle::CaptionBar).frame);
    EXPECT_TRUE(msgLayout("x", -1, MsgStyle::TitleLabel).frame);
    EXPECT_TRUE(msgLayout("x", -1, MsgStyle::TitleLabel).titleBar);
    EXPECT_TRUE(msgLayout("x", -1, MsgStyle::FrameOnly).frame);
    EXPECT_FALSE(msgLayout("x", -1, MsgStyle::FrameOnly).titleBar);
}

TEST(LblBox, EdgesCoverTheRingWithCornersOnTheSecondColour) {
    // The message box's own frame on a 350 x 90 window.
    auto e = qvkt::frameEdges(0, 0, 88, 348, 2);
    // Arguments read as top, left, bottom, right, thickness. Only the right strip adds the
    // thickness to its height (88+2=90, 125+1=126), so it covers the bottom-right corner.
    EXPECT_EQ((std::array{e[0].x, e[0].y, e[0].width, e[0].height}), (std::array{0, 0, 348, 2}));
    EXPECT_EQ((std::array{e[1].x, e[1].y, e[1].width, e[1].height}), (std::array{0, 0, 2, 88}));
    EXPECT_EQ((std::array{e[2].x, e[2].y, e[2].width, e[2].height}), (std::array{0, 88, 348, 2}));
    EXPECT_EQ((std::array{e[3].x, e[3].y, e[3].width, e[3].height}), (std::array{348, 0, 2, 90}));

    // A 1-px group frame of the main window covers columns 210..610 and rows 35..160.
    e = qvkt::frameEdges(35, 210, 160, 610, 1);
    EXPECT_EQ((std::array{e[0].x, e[0].y, e[0].width, e[0].height}), (std::array{210, 35, 400, 1}));
    EXPECT_EQ((std::array{e[1].x, e[1].y, e[1].width, e[1].height}), (std::array{210, 35, 1, 125}));
    EXPECT_EQ((std::array{e[2].x, e[2].y, e[2].width, e[2].height}), (std::array{210, 160, 400, 1}));
    EXPECT_EQ((std::array{e[3].x, e[3].y, e[3].width, e[3].height}), (std::array{610, 35, 1, 126}));
}

} // namespace

// A message too long for the screen: wrapped into lines that fit a box no
// wider than the screen, shortened to the lines that fit its height, and
// the buttons under them; a message that fits keeps its own text.
TEST(MsgLayoutScreen, ALongMessageIsWrappedAndShortenedToTheScreen) {
    // The question is 17+5000 bytes, so without limits the width is 8 × 5017 = 40136.
    const std::string name(5000, 'x');
    const std::string question = cp1251("Занести в список ") + name;
    const qvkt::MsgLayout free = msgLayout(question, 2, MsgStyle::FrameOnly);
    EXPECT_EQ(free.width, 8 * static_cast<int>(question.size())) << "no screen: no limit";

    // With the screen size given, the width is capped at 1024 and a line holds at most 1024/10 =
    // 102 bytes. The text ends in "..." once lines exceed the height.
    const qvkt::MsgLayout m = msgLayout(question, 2, MsgStyle::FrameOnly, 1024, 768);
    EXPECT_EQ(m.width, 1024);
    EXPECT_LE(m.height, 768);
    EXPECT_GE(m.button1X, 0);
    EXPECT_LE(m.button2X + 120, m.width);
    EXPECT_EQ(m.buttonRow, m.textTop + 20 * m.lines + 10);
    EXPECT_EQ(m.text.substr(0, 17), cp1251("Занести в список "));
    EXPECT_EQ(m.text.substr(m.text.size() - 3), "...");
    size_t start = 0;
    int lines = 0;
    // The condition start <= size also counts the piece after the last CRLF, and min turns npos
    // into the end.
    while (start <= m.text.size()) {
        const size_t end = std::min(m.text.find("\r\n", start), m.text.size());
        EXPECT_LE(end - start, static_cast<size_t>(m.width / 10));
        ++lines;
        start = end + 2;
    }
    EXPECT_EQ(lines, m.lines);

    // Wide but not high: every piece kept, broken at the blanks.
    const std::string words = cp1251("Сохранено в файле\r\n") + std::string(150, 'a') + " " +
                              std::string(20, 'b');
    const qvkt::MsgLayout w = msgLayout(words, -1, MsgStyle::FrameOnly, 1024, 768);
    EXPECT_EQ(w.width, 1024);
    EXPECT_EQ(w.lines, 3);
    // The 150-byte word has no blank, so it is cut at 102 bytes; the remaining 48+1+20 = 69 bytes
    // fit one line.
    EXPECT_EQ(w.text, cp1251("Сохранено в файле\r\n") + std::string(102, 'a') + "\r\n" +
                          std::string(48, 'a') + " " + std::string(20, 'b'));

    // Short text is kept as given, its empty line is not counted, and the width stays at 350.
    const std::string fits = cp1251("Два\r\n\r\nслова");
    const qvkt::MsgLayout f = msgLayout(fits, -1, MsgStyle::FrameOnly, 1024, 768);
    EXPECT_EQ(f.text, fits);
    EXPECT_EQ(f.lines, 2);
    EXPECT_EQ(f.width, 350);
}
