#include "app/message_box_layout.h"

#include "platform/cp1251.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using platform::cp1251;
using qvkt::msgLayout;

struct LayoutCase {
    const char* name;
    std::string message;
    int captions;
    int style;
    int lines, width, textTop, textHeight, buttonRow, height, buttonCount, button1X, button2X;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class MsgLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(MsgLayoutTest, MatchesWorkedFigures) {
    const LayoutCase& c = GetParam();
    const qvkt::MsgLayout m = msgLayout(c.message, c.captions, c.style);
    EXPECT_EQ(m.lines, c.lines);
    EXPECT_EQ(m.width, c.width);
    EXPECT_EQ(m.textTop, c.textTop);
    EXPECT_EQ(m.textHeight, c.textHeight);
    EXPECT_EQ(m.buttonRow, c.buttonRow);
    EXPECT_EQ(m.height, c.height);
    EXPECT_EQ(m.buttonCount, c.buttonCount);
    if (c.buttonCount > 0) EXPECT_EQ(m.button1X, c.button1X);
    if (c.buttonCount > 1) EXPECT_EQ(m.button2X, c.button2X);
}

const std::string k44(44, 'x');
const std::string k50(50, 'y');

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
    EXPECT_FALSE(msgLayout("x", -1, 0).frame);
    EXPECT_TRUE(msgLayout("x", -1, 1).frame);
    EXPECT_TRUE(msgLayout("x", -1, 1).titleBar);
    EXPECT_TRUE(msgLayout("x", -1, 2).frame);
    EXPECT_FALSE(msgLayout("x", -1, 2).titleBar);
}

TEST(LblBox, EdgesCoverTheRingWithCornersOnTheSecondColour) {
    // The message box's own frame on a 350 x 90 window.
    auto f = qvkt::lblBoxRects(0, 0, 88, 348, 2);
    EXPECT_EQ((std::array{f.top.x, f.top.y, f.top.width, f.top.height}), (std::array{0, 0, 348, 2}));
    EXPECT_EQ((std::array{f.left.x, f.left.y, f.left.width, f.left.height}), (std::array{0, 0, 2, 88}));
    EXPECT_EQ((std::array{f.bottom.x, f.bottom.y, f.bottom.width, f.bottom.height}), (std::array{0, 88, 348, 2}));
    EXPECT_EQ((std::array{f.right.x, f.right.y, f.right.width, f.right.height}), (std::array{348, 0, 2, 90}));

    // A 1-px group frame of the main window covers columns 210..610 and rows 35..160.
    f = qvkt::lblBoxRects(35, 210, 160, 610, 1);
    EXPECT_EQ((std::array{f.top.x, f.top.y, f.top.width, f.top.height}), (std::array{210, 35, 400, 1}));
    EXPECT_EQ((std::array{f.left.x, f.left.y, f.left.width, f.left.height}), (std::array{210, 35, 1, 125}));
    EXPECT_EQ((std::array{f.bottom.x, f.bottom.y, f.bottom.width, f.bottom.height}), (std::array{210, 160, 400, 1}));
    EXPECT_EQ((std::array{f.right.x, f.right.y, f.right.width, f.right.height}), (std::array{610, 35, 1, 126}));
}

} // namespace
