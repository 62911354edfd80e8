#include "platform/draw/device_context.h"
#include "platform/qt/qcolour.h"
#include "platform/qt/fonts.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QFontMetrics>

namespace {

using platform::Colour;
using platform::Rect;
using platform::rgb;

constexpr Colour kWhite = rgb(255, 255, 255);
constexpr Colour kBlack = rgb(0, 0, 0);
constexpr Colour kFrame = rgb(140, 140, 140);
constexpr Colour kMagenta = rgb(255, 0, 255);

// Fonts need the GUI application; one for the whole test program.
class DeviceContextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (QGuiApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "device_context_test";
            static char* argv[] = {name, nullptr};
            static QGuiApplication app(argc, argv);
        }
    }

    // The persistent surface of a w x h button: one pixel larger on every side.
    void makeButton(int w, int h) {
        surface = QImage(w + 2, h + 2, QImage::Format_RGB32);
        surface.fill(QColor(255, 255, 255));
    }
    // A pixel in the button's client coordinates.
    Colour at(int x, int y) const { return platform::fromQColor(surface.pixelColor(x + 1, y + 1)); }

    QImage surface;
};

TEST_F(DeviceContextTest, MirroredGradientHalvesOfA110PixelButton) {
    makeButton(110, 23);
    platform::DeviceContext dc(surface);
    const Colour a = rgb(200, 200, 200), b = kWhite;
    dc.fillGradient(0, 0, 23, 55, false, a, b);
    dc.fillGradient(0, 55, 23, 110, false, b, a);
    for (int y : {0, 11, 22}) {
        EXPECT_EQ(at(0, y), a);
        EXPECT_EQ(at(54, y), rgb(254, 254, 254));
        EXPECT_EQ(at(55, y), b);
        EXPECT_EQ(at(109, y), rgb(201, 201, 201));
    }
    // Nothing outside the button: the frame's ring is untouched.
    for (int y = -1; y <= 23; ++y) {
        EXPECT_EQ(at(-1, y), kWhite);
        EXPECT_EQ(at(110, y), kWhite);
    }
    EXPECT_EQ(at(30, -1), kWhite);
    EXPECT_EQ(at(30, 23), kWhite);
}

TEST_F(DeviceContextTest, VerticalGradientAndSolidFill) {
    makeButton(10, 4);
    platform::DeviceContext dc(surface);
    dc.fillGradient(0, 0, 4, 10, true, rgb(0, 0, 0), rgb(40, 80, 120));
    EXPECT_EQ(at(3, 0), rgb(0, 0, 0));
    EXPECT_EQ(at(3, 3), rgb(30, 60, 90));
    dc.fillSolid(Rect{2, 1, 5, 3}, rgb(1, 2, 3));
    EXPECT_EQ(at(2, 1), rgb(1, 2, 3));
    EXPECT_EQ(at(4, 2), rgb(1, 2, 3));
    EXPECT_EQ(at(5, 2), rgb(20, 40, 60));  // the right column is left out
    EXPECT_EQ(at(5, 1), rgb(10, 20, 30));
    EXPECT_EQ(at(2, 3), rgb(30, 60, 90));
}

TEST_F(DeviceContextTest, RoundedFrameLiesOnePixelOutsideAndCrossesTheCornerPixels) {
    makeButton(110, 23);
    platform::DeviceContext dc(surface);
    dc.drawRoundRect(Rect{-1, -1, 111, 24}, kFrame, 8, 8);
    // Straight runs along column -1, column 110, row -1 and row 23.
    for (int y = 1; y <= 21; ++y) {
        ASSERT_EQ(at(-1, y), kFrame) << y;
        ASSERT_EQ(at(110, y), kFrame) << y;
    }
    for (int x = 1; x <= 108; ++x) {
        ASSERT_EQ(at(x, -1), kFrame) << x;
        ASSERT_EQ(at(x, 23), kFrame) << x;
    }
    // Each corner steps diagonally through the button's own corner pixel.
    for (auto [x, y] : {std::pair{0, 0}, {109, 0}, {0, 22}, {109, 22}}) EXPECT_EQ(at(x, y), kFrame);
    for (auto [x, y] : {std::pair{-1, -1}, {-1, 0}, {0, -1}, {110, 23}, {110, 22}, {109, 23}})
        EXPECT_EQ(at(x, y), kWhite) << x << "," << y;
    // Outline only.
    EXPECT_EQ(at(1, 1), kWhite);
    EXPECT_EQ(at(55, 11), kWhite);
}

TEST_F(DeviceContextTest, PlainFrameRunsAlongAllFourSidesOutsideTheButton) {
    makeButton(32, 16);
    platform::DeviceContext dc(surface);
    dc.frameRect(Rect{-1, -1, 33, 17}, kFrame);
    for (int x = -1; x <= 32; ++x) {
        ASSERT_EQ(at(x, -1), kFrame);
        ASSERT_EQ(at(x, 16), kFrame);
    }
    for (int y = -1; y <= 16; ++y) {
        ASSERT_EQ(at(-1, y), kFrame);
        ASSERT_EQ(at(32, y), kFrame);
    }
    EXPECT_EQ(at(0, 0), kWhite);
    EXPECT_EQ(at(31, 15), kWhite);
}

// 4 x 3, magenta in the corners (the top-left pixel's colour).
QImage picture() {
    QImage p(4, 3, QImage::Format_RGB32);
    p.fill(QColor(10, 20, 30));
    for (auto [x, y] : {std::pair{0, 0}, {3, 0}, {0, 2}, {3, 2}}) p.setPixelColor(x, y, QColor(255, 0, 255));
    p.setPixelColor(1, 1, QColor(200, 0, 0));
    return p;
}

TEST_F(DeviceContextTest, GlyphLeavesOutThePixelsOfTheTransparentColour) {
    makeButton(10, 6);
    platform::DeviceContext dc(surface);
    dc.fillSolid(Rect{0, 0, 10, 6}, kBlack);
    dc.drawGlyph(1, 1, 4, 3, picture(), std::nullopt, false, false);
    EXPECT_EQ(at(1, 1), kBlack);  // corners show the background
    EXPECT_EQ(at(4, 3), kBlack);
    EXPECT_EQ(at(2, 1), rgb(10, 20, 30));
    EXPECT_EQ(at(2, 2), rgb(200, 0, 0));
    EXPECT_EQ(at(5, 2), kBlack);

    // A given transparent colour replaces the top-left rule.
    dc.fillSolid(Rect{0, 0, 10, 6}, kBlack);
    dc.drawGlyph(1, 1, 4, 3, picture(), rgb(10, 20, 30), false, false);
    EXPECT_EQ(at(1, 1), kMagenta);
    EXPECT_EQ(at(2, 1), kBlack);
    EXPECT_EQ(at(2, 2), rgb(200, 0, 0));
}

TEST_F(DeviceContextTest, GreyedGlyphIsHighlightShiftedThenShadowInPlace) {
    makeButton(10, 6);
    platform::DeviceContext dc(surface);
    dc.fillSolid(Rect{0, 0, 10, 6}, kBlack);
    dc.drawGlyph(1, 1, 4, 3, picture(), std::nullopt, true, false);
    EXPECT_EQ(at(1, 1), kBlack);
    EXPECT_EQ(at(2, 1), platform::kButtonShadow);
    EXPECT_EQ(at(2, 2), platform::kButtonShadow);
    EXPECT_EQ(at(5, 3), platform::kButtonHighlight);  // (3, 1) shifted right and down
    EXPECT_EQ(at(5, 2), kBlack);                      // (3, 0) is a corner
    EXPECT_EQ(at(4, 4), platform::kButtonHighlight);  // (2, 2) shifted: (4, 3) is a corner
    EXPECT_EQ(at(1, 3), kBlack);
}

TEST_F(DeviceContextTest, StretchedGlyphScalesToTheGivenSize) {
    makeButton(10, 8);
    platform::DeviceContext dc(surface);
    QImage p(2, 2, QImage::Format_RGB32);
    p.fill(QColor(255, 0, 255));
    p.setPixelColor(1, 1, QColor(0, 0, 255));
    dc.drawGlyph(2, 2, 4, 4, p, std::nullopt, false, true);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(at(2 + x, 2 + y), x >= 2 && y >= 2 ? rgb(0, 0, 255) : kWhite) << x << "," << y;
}

TEST_F(DeviceContextTest, TextMetricsComeFromTheSelectedFont) {
    makeButton(10, 10);
    platform::DeviceContext dc(surface);
    dc.selectFont(platform::makeFont("Arial", 10));
    const platform::TextMetric tm = dc.textMetrics();
    EXPECT_EQ(tm.height, tm.ascent + tm.descent);
    EXPECT_EQ(tm.internalLeading, tm.height - 13);
    EXPECT_GE(tm.height, 14);
    EXPECT_LE(tm.height, 17);
    EXPECT_GT(tm.descent, 0);
    EXPECT_GT(tm.aveCharWidth, 0);
    EXPECT_GE(tm.maxCharWidth, tm.aveCharWidth);
    EXPECT_GE(tm.externalLeading, 0);

    dc.selectFont(platform::makeFont("Arial", 20));
    EXPECT_GT(dc.textMetrics().height, tm.height);
}

// The painted box of every pixel that is not white.
struct Ink {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool any() const { return right >= 0; }
};

Ink inkOf(const QImage& s, QRect within = QRect()) {
    Ink ink;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            if (!within.isNull() && !within.contains(x, y)) continue;
            if (s.pixelColor(x, y) == QColor(255, 255, 255)) continue;
            ink.left = std::min(ink.left, x - 1);
            ink.right = std::max(ink.right, x - 1);
            ink.top = std::min(ink.top, y - 1);
            ink.bottom = std::max(ink.bottom, y - 1);
        }
    return ink;
}

TEST_F(DeviceContextTest, CentredTextIsSharpAndWithinItsRectangle) {
    makeButton(110, 23);
    platform::DeviceContext dc(surface);
    const QFont font = platform::makeFont("Arial", 10);
    dc.selectFont(font);
    dc.setTransparentBackground(true);
    dc.setTextColour(kBlack);
    dc.drawText("Test", Rect{2, 2, 108, 21}, platform::kDrawTextCenter);

    const QFontMetrics fm(font);
    const int advance = fm.horizontalAdvance(QStringLiteral("Test"));
    const int left = 2 + (106 - advance) / 2;
    const Ink ink = inkOf(surface);
    ASSERT_TRUE(ink.any());
    EXPECT_GE(ink.left, left);
    EXPECT_LT(ink.right, left + advance);
    EXPECT_GE(ink.top, 2);
    EXPECT_LT(ink.bottom, 2 + fm.ascent() + fm.descent());
    // Centred: the same room on both sides of the advance, give or take the cut.
    EXPECT_LE(std::abs((left - 2) - (108 - (left + advance))), 1);
    // No smoothing: every pixel is the background or the text colour.
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x) {
            const QColor c = surface.pixelColor(x, y);
            ASSERT_TRUE(c == QColor(255, 255, 255) || c == QColor(0, 0, 0)) << x << "," << y;
        }
}

TEST_F(DeviceContextTest, TextIsClippedToItsRectangle) {
    makeButton(40, 30);
    platform::DeviceContext dc(surface);
    dc.selectFont(platform::makeFont("Arial", 10));
    dc.setTransparentBackground(true);
    dc.drawText("WWWWWWWW", Rect{10, 5, 20, 30}, platform::kDrawTextCenter);
    const Ink ink = inkOf(surface);
    ASSERT_TRUE(ink.any());
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 19);
    EXPECT_GE(ink.top, 5);

    // The second line lies below a rectangle one line high.
    makeButton(40, 40);
    platform::DeviceContext dc2(surface);
    dc2.selectFont(platform::makeFont("Arial", 10));
    dc2.setTransparentBackground(true);
    const int fh = dc2.textMetrics().height;
    dc2.drawText("A\r\nB", Rect{0, 0, 40, fh}, platform::kDrawTextCenter);
    EXPECT_LT(inkOf(surface).bottom, fh);
}

TEST_F(DeviceContextTest, EveryLineBreakStartsALineOneFontHeightLower) {
    for (const char* text : {"I\r\nI", "I\nI", "I\rI"}) {
        makeButton(40, 60);
        platform::DeviceContext dc(surface);
        dc.selectFont(platform::makeFont("Arial", 10));
        dc.setTransparentBackground(true);
        const int fh = dc.textMetrics().height;
        dc.drawText(text, Rect{0, 4, 40, 60}, platform::kDrawTextCenter);
        const Ink first = inkOf(surface, QRect(0, 1 + 4, 42, fh));
        const Ink second = inkOf(surface, QRect(0, 1 + 4 + fh, 42, fh));
        ASSERT_TRUE(first.any() && second.any()) << text;
        EXPECT_EQ(second.top - first.top, fh) << text;
        EXPECT_EQ(second.left, first.left) << text;  // both centred alike
        EXPECT_FALSE(inkOf(surface, QRect(0, 1 + 4 + 2 * fh, 42, 60)).any()) << text;
    }
}

TEST_F(DeviceContextTest, OpaqueTextFillsItsCellInTheBackgroundColour) {
    makeButton(40, 20);
    platform::DeviceContext dc(surface);
    dc.selectFont(platform::makeFont("Arial", 10));
    dc.setTransparentBackground(false);
    dc.setBackgroundColour(rgb(0, 0, 255));
    dc.drawText("I", Rect{0, 0, 40, 20}, platform::kDrawTextLeft);
    EXPECT_EQ(at(0, 0), rgb(0, 0, 255));
    EXPECT_EQ(at(39, 0), kWhite);  // the cell is as wide as the text
}

// A button on a screen scaled by 2: the surface has twice the pixels each
// way and every drawing lands on the device pixels of its logical ones; the
// text is drawn at the device's resolution.
TEST_F(DeviceContextTest, AScaledSurfaceIsDrawnAtItsDeviceResolution) {
    surface = QImage(2 * 52, 2 * 25, QImage::Format_RGB32);  // a 50 x 23 button
    surface.setDevicePixelRatio(2);
    surface.fill(QColor(255, 255, 255));
    auto device = [&](int x, int y) { return platform::fromQColor(surface.pixelColor(x, y)); };
    platform::DeviceContext dc(surface);
    dc.fillGradient(0, 0, 23, 50, false, kBlack, kWhite);
    dc.frameRect(Rect{-1, -1, 51, 24}, kFrame);
    // The frame: device rows and columns 0, 1 and 102, 103 (rows 48, 49).
    for (int x = 0; x < 104; ++x)
        for (int y : {0, 1, 48, 49}) ASSERT_EQ(device(x, y), kFrame) << x << "," << y;
    for (int y = 0; y < 50; ++y)
        for (int x : {0, 1, 102, 103}) ASSERT_EQ(device(x, y), kFrame) << x << "," << y;
    // The gradient: from device column 2, a colour per device column, up to 101.
    EXPECT_EQ(device(2, 2), kBlack);
    EXPECT_EQ(device(2, 47), kBlack);
    EXPECT_NE(device(3, 2), kBlack);
    EXPECT_NE(device(101, 20), kFrame);

    // A picture's pixel fills the 2 x 2 device pixels of its logical one.
    surface.fill(QColor(255, 255, 255));
    dc.drawGlyph(1, 1, 4, 3, picture(), std::nullopt, false, false);
    for (auto [x, y] : {std::pair{6, 6}, {7, 6}, {6, 7}, {7, 7}})
        EXPECT_EQ(device(x, y), rgb(200, 0, 0)) << x << "," << y;  // picture (1, 1)
    EXPECT_EQ(device(4, 4), kWhite);  // picture (0, 0), the transparent corner

    // Text at the device's resolution: not made of 2 x 2 blocks of one colour.
    surface.fill(QColor(255, 255, 255));
    dc.selectFont(platform::makeFont("Arial", 10));
    dc.setTransparentBackground(true);
    dc.setTextColour(kBlack);
    dc.drawText("Test", Rect{2, 2, 48, 21}, platform::kDrawTextCenter);
    bool fine = false, ink = false;
    for (int y = 0; y + 1 < surface.height(); y += 2)
        for (int x = 0; x + 1 < surface.width(); x += 2) {
            const QRgb p = surface.pixel(x, y);
            ink = ink || qRed(p) == 0;
            fine = fine || surface.pixel(x + 1, y) != p || surface.pixel(x, y + 1) != p ||
                   surface.pixel(x + 1, y + 1) != p;
        }
    EXPECT_TRUE(ink);
    EXPECT_TRUE(fine);
}

} // namespace
