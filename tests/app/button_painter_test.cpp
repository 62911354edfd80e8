/*
 * Tests the button painter at four levels. The pure helpers COUNTIT, ABUTMISC and findButtonStyle
 * are checked on Cargo texts, and the start-up rows that initButtonStyles puts into ABUTSTYLES are
 * checked value by value. buttonLayout's rectangles are checked as plain numbers, and the pixels
 * OWNBUTTONPAINT leaves on an image are checked last. Layout cases are built from textButton with
 * small value-returning modifiers and compared field by field in check. Pixel tests paint into a
 * surface one pixel larger on every side, so the frame drawn outside the button shows, and read it
 * back through `at` in the button's own coordinates.
 */
#include "app/button_painter.h"
#include "platform/qt/qcolour.h"

#include "platform/base/cp1251.h"
#include "platform/qt/fonts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <array>
#include <string>
#include <vector>

namespace qvkt {
namespace {

using Box = std::array<int, 4>;  // left, top, right, bottom
// As an array, a rectangle compares with EXPECT_EQ in one step and prints all four edges on
// failure.
Box box(const platform::Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

// ---- COUNTIT and the Cargo ----------------------------------------------

TEST(CountIt, CountsCrLfPairsOnly) {
    // Only a CR directly followed by LF counts: "\r\r\n" holds one pair, because the second CR
    // pairs with the LF, and "\n\r" holds none.
    struct Case { const char* name; std::string text; int count; };
    const std::vector<Case> cases = {
        {"empty", "", 0},
        {"plain", "abc", 0},
        {"one pair", "a\r\nb", 1},
        {"two pairs", "\r\n\r\n", 2},
        {"CR before pair", "\r\r\n", 1},
        {"LF CR", "\n\r", 0},
        {"pair then LF", "\r\n\n", 1},
        {"lone CR and LF", "a\rb\nc", 0},
        {"trailing CR", "a\r\nb\r", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(COUNTIT(c.text), c.count) << c.name;
}

TEST(Cargo, ParsesCodeAndHoverPicture) {
    // The cases expect code 1 for an empty or blank Cargo, and 0 when the first field is empty or
    // no number. The hover picture is the next non-empty field, trimmed. A leading comma still
    // leaves it empty, and a third field is ignored.
    struct Case { const char* name; std::string cargo; double code; std::string hover; };
    const std::vector<Case> cases = {
        {"empty", "", 1, ""},
        {"blank only", " \t\r\n", 1, ""},
        {"code 2", "2", 2, ""},
        {"code 0", "0", 0, ""},
        {"code and picture", "2,HOVER", 2, "HOVER"},
        {"picture trimmed", "2,  HOVER  ", 2, "HOVER"},
        {"empty fields skipped", "2,,HOVER", 2, "HOVER"},
        {"leading comma", ",HELPR", 0, ""},
        {"no number", "abc", 0, ""},
        {"blanks before code", "  2 ,X", 2, "X"},
        {"third field ignored", "2,A,B", 2, "A"},
        {"comma only", ",", 0, ""},
    };
    for (const auto& c : cases) {
        const ButtonMisc misc = ABUTMISC(c.cargo);
        // Exact comparison of doubles works here because every expected code is a small integer,
        // which a double holds exactly.
        EXPECT_EQ(misc.code, c.code) << c.name;
        EXPECT_EQ(misc.hoverPicture, c.hover) << c.name;
    }
}

TEST(Cargo, PicksStyleRow) {
    // The first row's code is not 0, so an empty Cargo shows that it takes
    // the first row without looking at the code.
    std::vector<ButtonStyle> table(3);
    table[0].code = ButtonStyleCode{5};
    table[1].code = ButtonStyleCode::TextButton;
    table[2].code = ButtonStyleCode::PictureButton;
    // Rows are found by code: "0" picks row 1 and "2" row 2, while "5" picks row 0 through row 0's
    // own code. A code no row carries, "7" or "2.5", gives row 0 as well, and "2.0" counts as 2. A
    // leading comma gives code 0 and so row 1.
    struct Case { const char* name; std::string cargo; int row; };
    const std::vector<Case> cases = {
        {"empty", "", 0},         {"blank", "  ", 0},     {"zero", "0", 1},
        {"two", "2", 2},          {"two with picture", "2,HOVER", 2},
        {"leading comma", ",HELPR", 1},                   {"five", "5", 0},
        {"unknown code", "7", 0}, {"fractional", "2.5", 0}, {"two point zero", "2.0", 2},
    };
    for (const auto& c : cases) {
        const ButtonStyle* row = findButtonStyle(table, c.cargo);
        ASSERT_NE(row, nullptr) << c.name;
        EXPECT_EQ(row - table.data(), c.row) << c.name;
    }
    // With no rows at all, the result is null.
    EXPECT_EQ(findButtonStyle({}, "2"), nullptr);
}

TEST(ButtonStyles, StartUpRows) {
    // initButtonStyles fills ABUTSTYLES with two rows: the text-button row (code 0) and the
    // picture-button row (code 2). The two rows share their hot colours and differ in colour A and
    // in their frames.
    initButtonStyles();
    ASSERT_EQ(ABUTSTYLES.size(), 2u);
    const ButtonStyle& t = ABUTSTYLES[0];
    const ButtonStyle& p = ABUTSTYLES[1];
    using platform::rgb;
    EXPECT_EQ(static_cast<int>(t.code), 0);
    EXPECT_EQ(static_cast<int>(p.code), 2);
    for (const ButtonStyle* s : {&t, &p}) {
        EXPECT_EQ(static_cast<int>(s->backgroundKind), 4);
        EXPECT_EQ(s->colourB, rgb(255, 255, 255));
        EXPECT_EQ(s->colourAHot, rgb(198, 231, 248));
        EXPECT_EQ(s->colourBHot, rgb(255, 255, 255));
        EXPECT_EQ(s->textColour, rgb(0, 0, 0));
        EXPECT_EQ(s->textColourHot, rgb(0, 0, 0));
        EXPECT_EQ(s->frameColourHot, rgb(64, 96, 196));
    }
    EXPECT_EQ(t.colourA, rgb(200, 200, 200));
    EXPECT_EQ(p.colourA, rgb(255, 255, 255));
    // Frame kind 2 is what the Paint tests see as the rounded frame, and 1 as the plain rectangle.
    EXPECT_EQ(static_cast<int>(t.frameKind), 2);
    EXPECT_EQ(static_cast<int>(p.frameKind), 1);
    EXPECT_EQ(t.frameColour, rgb(140, 140, 140));
    EXPECT_EQ(p.frameColour, rgb(200, 200, 200));
}

// ---- Geometry -----------------------------------------------------------

// A text button of the main window: Arial-like metrics fh 16, fa 13, fd 3.
LayoutInput textButton(int w = 110, int h = 23) {
    // Each case overrides only what it tests. withPicture and the modifiers below change a copy of
    // this base.
    LayoutInput in;
    in.w = w;
    in.h = h;
    in.caption = true;
    in.fh = 16;
    in.fa = 13;
    in.fd = 3;
    in.switches = platform::kHotTracking | platform::kFlat | platform::kNoThemes;
    in.backgroundKind = BackgroundKind::HorizontalGradientTwice;
    in.frameKind = FrameKind::Rounded;
    return in;
}

// Passing caption false makes a picture-only button.
LayoutInput withPicture(LayoutInput in, int pw, int ph, bool caption) {
    in.picture = true;
    in.pw = pw;
    in.ph = ph;
    in.caption = caption;
    return in;
}

// One expected background fill: its mode, its rectangle and whether it runs backwards.
struct Part { FillPart::Mode mode; Box rect; bool reversed; };

TEST(Layout, BackgroundParts) {
    using M = FillPart::Mode;
    // Kind 4 halves the width at w / 2, so 111 px splits into 55 and 56 with the right half
    // reversed; kind 2 halves the height, so 23 splits into 11 and 12. Kinds 0 and below give one
    // solid fill, and only when a background colour is set. Kind 5 gives nothing.
    struct Case { const char* name; int kind; int w; int h; bool colour; std::vector<Part> parts; };
    const std::vector<Case> cases = {
        {"mirrored 110", 4, 110, 23, false,
         {{M::Horizontal, {0, 0, 55, 23}, false}, {M::Horizontal, {55, 0, 110, 23}, true}}},
        {"mirrored 120", 4, 120, 23, false,
         {{M::Horizontal, {0, 0, 60, 23}, false}, {M::Horizontal, {60, 0, 120, 23}, true}}},
        {"mirrored 111", 4, 111, 23, false,
         {{M::Horizontal, {0, 0, 55, 23}, false}, {M::Horizontal, {55, 0, 111, 23}, true}}},
        {"vertical mirrored 23", 2, 110, 23, false,
         {{M::Vertical, {0, 0, 110, 11}, false}, {M::Vertical, {0, 11, 110, 23}, true}}},
        {"vertical", 1, 110, 23, false, {{M::Vertical, {0, 0, 110, 23}, false}}},
        {"horizontal", 3, 110, 23, false, {{M::Horizontal, {0, 0, 110, 23}, false}}},
        {"solid with colour", 0, 120, 23, true, {{M::Solid, {0, 0, 120, 23}, false}}},
        {"negative with colour", -1, 120, 23, true, {{M::Solid, {0, 0, 120, 23}, false}}},
        {"solid without colour", 0, 120, 23, false, {}},
        {"other kind", 5, 120, 23, true, {}},
    };
    for (const auto& c : cases) {
        LayoutInput in = textButton(c.w, c.h);
        in.backgroundKind = BackgroundKind{c.kind};
        in.backgroundColour = c.colour;
        const ButtonLayout out = buttonLayout(in);
        ASSERT_EQ(out.background.size(), c.parts.size()) << c.name;
        for (std::size_t i = 0; i < c.parts.size(); ++i) {
            EXPECT_EQ(out.background[i].mode, c.parts[i].mode) << c.name << " part " << i;
            EXPECT_EQ(box(out.background[i].rect), c.parts[i].rect) << c.name << " part " << i;
            EXPECT_EQ(out.background[i].reversed, c.parts[i].reversed) << c.name << " part " << i;
        }
    }
}

TEST(Layout, FrameOnePixelOutsideAndNothingWhenPressed) {
    // The frame lies one pixel outside the button, so 32 x 16 gives {-1, -1, 33, 17}. An unknown
    // kind, 3, gives no frame. A pressed button gets neither frame nor background, even with a
    // background colour.
    for (FrameKind kind : {FrameKind::Rect, FrameKind::Rounded}) {
        LayoutInput in = textButton(32, 16);
        in.frameKind = kind;
        const ButtonLayout out = buttonLayout(in);
        EXPECT_EQ(out.frameKind, kind);
        EXPECT_EQ(box(out.frame), (Box{-1, -1, 33, 17}));
    }
    LayoutInput none = textButton();
    none.frameKind = FrameKind{3};
    EXPECT_EQ(buttonLayout(none).frameKind, FrameKind::None);

    LayoutInput pressed = textButton();
    pressed.pressed = true;
    pressed.backgroundColour = true;
    const ButtonLayout out = buttonLayout(pressed);
    EXPECT_TRUE(out.background.empty());
    EXPECT_EQ(out.frameKind, FrameKind::None);
}

// Expected picture position (or none) and caption passes of one layout.
struct Expect {
    const char* name;
    LayoutInput in;
    // Nothing here means the layout must place no picture. text lists the caption passes in the
    // order compared.
    std::optional<GlyphPass> glyph;
    std::vector<std::pair<TextPass::Ink, Box>> text;
};

void check(const Expect& e) {
    const ButtonLayout out = buttonLayout(e.in);
    // When the counts differ, ASSERT stops before any field or pass is indexed. It returns from
    // check only, so the remaining cases still run.
    ASSERT_EQ(out.glyph.has_value(), e.glyph.has_value()) << e.name;
    if (e.glyph) {
        EXPECT_EQ(out.glyph->x, e.glyph->x) << e.name;
        EXPECT_EQ(out.glyph->y, e.glyph->y) << e.name;
        EXPECT_EQ(out.glyph->width, e.glyph->width) << e.name;
        EXPECT_EQ(out.glyph->height, e.glyph->height) << e.name;
        EXPECT_EQ(out.glyph->greyed, e.glyph->greyed) << e.name;
        EXPECT_EQ(out.glyph->stretched, e.glyph->stretched) << e.name;
    }
    ASSERT_EQ(out.text.size(), e.text.size()) << e.name;
    for (std::size_t i = 0; i < e.text.size(); ++i) {
        EXPECT_EQ(out.text[i].ink, e.text[i].first) << e.name << " pass " << i;
        EXPECT_EQ(box(out.text[i].rect), e.text[i].second) << e.name << " pass " << i;
    }
}

// Each modifier takes and returns a copy, so they nest: pressed(disabled(x)) sets both.
LayoutInput pressed(LayoutInput in) { in.pressed = true; return in; }
LayoutInput disabled(LayoutInput in) { in.disabled = true; return in; }
LayoutInput lines(LayoutInput in, int n) { in.lines = n; return in; }
LayoutInput switches(LayoutInput in, unsigned s) { in.switches |= s; return in; }
LayoutInput noCaption(LayoutInput in) { in.caption = false; return in; }

// The short names keep each case of the tables on one line.
constexpr auto F = TextPass::FontColour;
constexpr auto Hi = TextPass::Highlight;
constexpr auto Sh = TextPass::Shadow;

TEST(Layout, HorizontalTextAndPicture) {
    // In 110 x 23 a single line gets {2, 2, 108, 21}, and pressing moves its left edge by 2 and
    // its top by 1. A picture is centred with halves rounded up: 14 x 14 in 110 x 23 lands at x
    // (110 - 14) / 2 = 48 and y 4.5 rounded to 5, and 29 x 13 in 32 x 16 at (2, 2). Pressing adds
    // 1 to both. Disabled text is drawn twice, the highlight one pixel right of and below the
    // shadow, and pressing no longer moves it.
    const std::vector<Expect> cases = {
        {"one line", textButton(), {}, {{F, {2, 2, 108, 21}}}},
        {"one line pressed", pressed(textButton()), {}, {{F, {4, 3, 108, 21}}}},
        {"one line 120", textButton(120), {}, {{F, {2, 2, 118, 21}}}},
        {"one line 25 high", textButton(110, 25), {}, {{F, {2, 3, 108, 22}}}},
        {"two lines", lines(textButton(), 2), {}, {{F, {2, 1, 108, 39}}}},
        {"no caption no picture", noCaption(textButton()), {}, {}},
        {"picture button", withPicture(textButton(32, 16), 30, 14, false),
         GlyphPass{1, 1, 30, 14, false, false}, {}},
        {"picture button pressed", pressed(withPicture(textButton(32, 16), 30, 14, false)),
         GlyphPass{2, 2, 30, 14, false, false}, {}},
        {"picture row 5 in 23 px", withPicture(textButton(110, 23), 14, 14, false),
         GlyphPass{48, 5, 14, 14, false, false}, {}},
        {"odd picture rounds half up", withPicture(textButton(32, 16), 29, 13, false),
         GlyphPass{2, 2, 29, 13, false, false}, {}},
        {"disabled text", disabled(textButton()), {}, {{Hi, {3, 3, 109, 22}}, {Sh, {2, 2, 108, 21}}}},
        {"disabled wins over pressed", pressed(disabled(textButton())), {},
         {{Hi, {3, 3, 109, 22}}, {Sh, {2, 2, 108, 21}}}},
        {"disabled picture greyed", disabled(withPicture(textButton(32, 16), 30, 14, false)),
         GlyphPass{1, 1, 30, 14, true, false}, {}},
    };
    for (const auto& e : cases) check(e);
}

TEST(Layout, HorizontalPictureBesideCaption) {
    // Next to the caption, the picture's x is 5 plus the shift: 5 + 16/2 = 13, 5 + (32/2 - 8) =
    // 13, and for 31 px 5 + (15 - 8) = 12, the half cut to 15. Its y centres it: (40 - 15) / 2 =
    // 12.5 rounds up to 13. When the button is not roomy, x stays 5.
    const LayoutInput big = textButton(120, 40);
    const std::vector<Expect> cases = {
        // roomy (w > 109, h - ph > 16): shift pw/2, or pw/2 - 8 above 24 px
        {"right of picture, roomy", withPicture(big, 16, 16, true),
         GlyphPass{13, 12, 16, 16, false, false}, {{F, {0, 11, 118, 30}}}},
        {"wide picture shift", withPicture(big, 32, 20, true),
         GlyphPass{13, 10, 32, 20, false, false}, {{F, {0, 11, 118, 30}}}},
        {"odd picture, fraction cut", withPicture(big, 31, 15, true),
         GlyphPass{12, 13, 31, 15, false, false}, {{F, {0, 11, 118, 30}}}},
        {"left of picture, roomy", switches(withPicture(big, 16, 16, true), platform::kTextLeft),
         GlyphPass{91, 12, 16, 16, false, false}, {{F, {0, 11, 91, 30}}}},
        {"left of picture, roomy, odd", switches(withPicture(big, 31, 15, true), platform::kTextLeft),
         GlyphPass{76, 13, 31, 15, false, false}, {{F, {0, 11, 68, 30}}}},
        {"not roomy: narrow", withPicture(textButton(100, 23), 16, 16, true),
         GlyphPass{5, 4, 16, 16, false, false}, {{F, {0, 2, 98, 21}}}},
        {"not roomy: left of picture", switches(withPicture(textButton(100, 23), 16, 16, true), platform::kTextLeft),
         GlyphPass{79, 4, 16, 16, false, false}, {{F, {0, 2, 84, 21}}}},
        {"not roomy: h - ph = 16", withPicture(textButton(120, 30), 16, 14, true),
         GlyphPass{5, 8, 16, 14, false, false}, {{F, {0, 6, 118, 25}}}},
        {"pressed", pressed(withPicture(big, 16, 16, true)),
         GlyphPass{14, 13, 16, 16, false, false}, {{F, {2, 12, 118, 30}}}},
        {"disabled", disabled(withPicture(big, 16, 16, true)),
         GlyphPass{13, 12, 16, 16, true, false}, {{Hi, {1, 12, 119, 31}}, {Sh, {0, 11, 118, 30}}}},
    };
    for (const auto& e : cases) check(e);
}

TEST(Layout, AdjustedPicture) {
    // With kAdjusted the picture is stretched over the whole 40 x 30 button, and pressing does not
    // move it. Disabled, or vertical, it is inset by 3 on each side to {3, 3, 34, 24}. In the
    // vertical case, pressing or disabling moves it to (4, 4). Without a picture, nothing is
    // placed.
    const LayoutInput adj = switches(withPicture(textButton(40, 30), 16, 16, false), platform::kAdjusted);
    const LayoutInput vadj = switches(adj, platform::kVertical);
    const std::vector<Expect> cases = {
        {"normal", adj, GlyphPass{0, 0, 40, 30, false, true}, {}},
        {"pressed, no offset", pressed(adj), GlyphPass{0, 0, 40, 30, false, true}, {}},
        {"disabled", disabled(adj), GlyphPass{3, 3, 34, 24, true, true}, {}},
        {"vertical normal", vadj, GlyphPass{3, 3, 34, 24, false, true}, {}},
        {"vertical pressed", pressed(vadj), GlyphPass{4, 4, 34, 24, false, true}, {}},
        {"vertical disabled", disabled(vadj), GlyphPass{4, 4, 34, 24, true, true}, {}},
        {"no picture", switches(textButton(40, 30), platform::kAdjusted), {}, {}},
    };
    for (const auto& e : cases) check(e);
}

TEST(Layout, Vertical) {
    // The picture is centred across the button: (60 - 16) / 2 = 22, and a 14-px one in 110 px
    // lands at 48. Pressing moves the picture one pixel right and down and the caption's left edge
    // by 2.
    const LayoutInput v = switches(textButton(60, 60), platform::kVertical);
    const LayoutInput both = withPicture(v, 16, 16, true);
    const std::vector<Expect> cases = {
        // g = round((56 - (fa 13 + 16)) / 3) = 9
        {"picture above", both, GlyphPass{22, 9, 16, 16, false, false}, {{F, {0, 33, 58, 60}}}},
        {"picture above pressed", pressed(both), GlyphPass{23, 10, 16, 16, false, false}, {{F, {2, 33, 58, 60}}}},
        {"picture above disabled", disabled(both), GlyphPass{22, 9, 16, 16, true, false},
         {{Hi, {2, 35, 58, 61}}, {Sh, {0, 34, 58, 60}}}},
        // g = round((36 - 29) / 3) = 2, the picture kept at row 5 at least
        {"small gap", withPicture(switches(textButton(60, 40), platform::kVertical), 16, 16, true),
         GlyphPass{22, 5, 16, 16, false, false}, {{F, {0, 19, 58, 40}}}},
        // two lines: g = round((56 - (32 + 16)) / 3) = 3
        {"two lines", lines(both, 2), GlyphPass{22, 5, 16, 16, false, false}, {{F, {0, 21, 58, 60}}}},
        // text above: text y 9, picture y 9 + 16 + 9 = 34, also the text's bottom
        {"text above", switches(both, platform::kTextAbove), GlyphPass{22, 34, 16, 16, false, false},
         {{F, {0, 8, 58, 34}}}},
        {"text above, small gap", switches(withPicture(switches(textButton(60, 40), platform::kVertical), 16, 16, true),
                                           platform::kTextAbove),
         GlyphPass{22, 20, 16, 16, false, false}, {{F, {0, 4, 58, 20}}}},
        {"text above disabled", disabled(switches(both, platform::kTextAbove)), GlyphPass{22, 34, 16, 16, true, false},
         {{Hi, {2, 10, 58, 35}}, {Sh, {0, 9, 58, 34}}}},
        // caption alone: round((23 - 16) / 2) = 4
        {"caption only", switches(textButton(110, 23), platform::kVertical), {}, {{F, {0, 3, 108, 23}}}},
        {"caption only, two lines", lines(switches(textButton(110, 40), platform::kVertical), 2), {},
         {{F, {0, 3, 108, 40}}}},
        {"picture only", withPicture(switches(textButton(110, 23), platform::kVertical), 14, 14, false),
         GlyphPass{48, 5, 14, 14, false, false}, {}},
        {"picture only pressed", pressed(withPicture(switches(textButton(110, 23), platform::kVertical), 14, 14, false)),
         GlyphPass{49, 6, 14, 14, false, false}, {}},
    };
    for (const auto& e : cases) check(e);
}

// ---- Pixels -------------------------------------------------------------

using platform::Colour;
using platform::blueOf;
using platform::greenOf;
using platform::redOf;
using platform::rgb;

// No style row uses this colour, so pixels the painter leaves alone can be told apart.
constexpr Colour kParent = rgb(10, 20, 30);  // what lies around the button
constexpr Colour kWhite = rgb(255, 255, 255);
constexpr Colour kBlack = rgb(0, 0, 0);
constexpr Colour kHotEdge = rgb(198, 231, 248);
constexpr Colour kHotFrame = rgb(64, 96, 196);
constexpr Colour kRed = rgb(255, 0, 0);
constexpr Colour kBlue = rgb(0, 0, 255);
constexpr Colour kMagenta = rgb(255, 0, 255);

class Paint : public ::testing::Test {
protected:
    // Painting with fonts needs an application object. One is made for the whole process and kept,
    // and argc and argv are static because QApplication keeps referring to them.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "button_painter_test";
        static char* argv[] = {name, nullptr};
        if (QApplication::instance() == nullptr) new QApplication(argc, argv);
    }
    // Each test starts from the start-up style rows in ABUTSTYLES.
    void SetUp() override { initButtonStyles(); }

    // The button's persistent surface: one pixel larger on every side.
    static QImage surface(int w, int h) {
        // RGB32 holds each 8-bit colour exactly, so pixels read back compare with ==.
        QImage img(w + 2, h + 2, QImage::Format_RGB32);
        img.fill(platform::toQColor(kParent));
        return img;
    }
    // The item rectangle is the button's own w x h at the origin. The extra ring of the surface is
    // what `at` reaches with -1 and w. The default action asks for the whole button.
    static int paint(QImage& img, platform::ButtonProps& b, unsigned state = 0,
                     unsigned action = platform::kDrawEntire) {
        platform::DeviceContext dc(img);
        platform::DrawItem item;
        item.action = action;
        item.state = state;
        item.button = &b;
        item.dc = &dc;
        item.item = {0, 0, img.width() - 2, img.height() - 2};
        return OWNBUTTONPAINT(item);
    }
    // A pixel in the button's client coordinates (-1 .. w).
    static Colour at(const QImage& img, int x, int y) {
        return platform::fromQColor(img.pixelColor(x + 1, y + 1));
    }

    static platform::ButtonProps textButton(const char* caption) {
        platform::ButtonProps b;
        b.caption = platform::cp1251(caption);
        // 10 pt Arial becomes Liberation Sans at 13 px.
        b.font = platform::makeFont("Arial", 10);
        return b;
    }
    // 30 x 14, red (or `fill`) with a blue first column, the four corners
    // magenta (the top-left colour, so transparent).
    static QImage picture(Colour fill = kRed) {
        // The blue first column shows where the picture's left edge landed, and the red fill shows
        // how far the picture reaches.
        QImage p(30, 14, QImage::Format_RGB32);
        p.fill(platform::toQColor(fill));
        for (int y = 0; y < 14; ++y) p.setPixelColor(0, y, platform::toQColor(kBlue));
        for (QPoint c : {QPoint(0, 0), QPoint(29, 0), QPoint(0, 13), QPoint(29, 13)})
            p.setPixelColor(c, platform::toQColor(kMagenta));
        return p;
    }
    static platform::ButtonProps pictureButton() {
        platform::ButtonProps b;
        b.font = platform::makeFont("Arial", 10);
        b.picture = picture();
        b.pictureName = "HELPR";
        // Cargo "2" selects the picture-button row.
        b.cargo = "2";
        return b;
    }
};

TEST_F(Paint, TextButtonGradientHalvesAndRoundedFrame) {
    // hover 1 expects the hot colours. With hover 2 the normal colours are expected, as the case
    // name says.
    struct Case { const char* name; int w; int hover; Colour edge; Colour frame; };
    const std::vector<Case> cases = {
        {"110 normal", 110, 0, rgb(200, 200, 200), rgb(140, 140, 140)},
        {"110 hot", 110, 1, kHotEdge, kHotFrame},
        {"120 normal", 120, 0, rgb(200, 200, 200), rgb(140, 140, 140)},
        {"111 hot", 111, 1, kHotEdge, kHotFrame},
        {"hot tracking off", 110, 2, rgb(200, 200, 200), rgb(140, 140, 140)},
    };
    for (const auto& c : cases) {
        // w / 2 cuts, so for 111 px the white column of colour B is 55 and the right half is 56
        // wide.
        const int w = c.w, h = 23, half = w / 2;
        QImage img = surface(w, h);
        platform::ButtonProps b = textButton("");
        b.hover = c.hover;
        EXPECT_EQ(paint(img, b), 1);
        for (int y = 0; y < h; ++y) {
            EXPECT_EQ(at(img, half, y), kWhite) << c.name << " row " << y;  // B opens the right half
            EXPECT_NE(at(img, half - 1, y), kWhite) << c.name << " row " << y;  // B is the left half's far edge
            EXPECT_EQ(at(img, half - 1, y), at(img, half - 1, 11)) << c.name;  // one colour per column
        }
        EXPECT_EQ(at(img, 0, 11), c.edge) << c.name;  // A at the left edge
        // the right half runs from B back towards A, the left half from A to B
        EXPECT_GT(redOf(at(img, half - 1, 11)), redOf(at(img, 0, 11)) + 40) << c.name;
        // At the far right the gradient has run back close to colour A: blue is below 255 and
        // green is within 2 of A's green.
        EXPECT_LT(blueOf(at(img, w - 1, 11)), 255) << c.name;
        EXPECT_NEAR(greenOf(at(img, w - 1, 11)), greenOf(c.edge), 2) << c.name;
        // frame: one pixel outside on every side, rounded corners
        EXPECT_EQ(at(img, half, -1), c.frame) << c.name;
        EXPECT_EQ(at(img, half, h), c.frame) << c.name;
        EXPECT_EQ(at(img, -1, 11), c.frame) << c.name;
        EXPECT_EQ(at(img, w, 11), c.frame) << c.name;
        // The ring's corner pixels keep the parent colour because the rounded frame cuts them off,
        // while its arc passes through the button's own corner pixels.
        EXPECT_EQ(at(img, -1, -1), kParent) << c.name;
        EXPECT_EQ(at(img, w, h), kParent) << c.name;
        EXPECT_EQ(at(img, 0, 0), c.frame) << c.name;  // the arc crosses the corner pixel
        EXPECT_EQ(at(img, w - 1, h - 1), c.frame) << c.name;
    }
}

TEST_F(Paint, CaptionInItsRectangleAndFontColourOverwritten) {
    QImage img = surface(110, 23);
    // Black pixels must stay inside the one-line text rectangle {2, 2, 108, 21} of the layout
    // tests. The painter sets fontColour to the row's black text colour.
    platform::ButtonProps b = textButton("Расчет");
    b.fontColour = kRed;  // set by other code: replaced by the row's text colour
    paint(img, b);
    EXPECT_EQ(b.fontColour, kBlack);
    int black = 0;
    for (int y = -1; y <= 23; ++y)
        for (int x = -1; x <= 110; ++x) {
            if (at(img, x, y) != kBlack) continue;
            ++black;
            EXPECT_TRUE(x >= 2 && x < 108 && y >= 2 && y < 21) << x << "," << y;
        }
    EXPECT_GT(black, 20);
}

TEST_F(Paint, PressedCaptionOverPreviousPaint) {
    QImage normal = surface(110, 23);
    platform::ButtonProps b = textButton("Расчет");
    b.hover = 1;
    paint(normal, b);
    // A pressed paint keeps the previous font colour; make it visible.
    b.fontColour = kRed;
    // normal is kept as the reference, and the pressed paint goes over a copy of it, as over a
    // button's persistent surface.
    QImage pressed = normal.copy();
    paint(pressed, b, platform::kStateSelected);
    EXPECT_EQ(b.fontColour, kRed);

    int shifted = 0;
    for (int y = -1; y <= 23; ++y)
        for (int x = -1; x <= 110; ++x) {
            const Colour before = at(normal, x, y), after = at(pressed, x, y);
            // Any pixel that changed must be the new caption's red, so background and frame were
            // not repainted.
            if (before != after) {
                EXPECT_EQ(after, kRed) << "only the caption changes: " << x << "," << y;
            }
            // every caption pixel of the previous paint reappears one pixel
            // lower and one further right (the clip ends at column 108, row 21)
            if (before == kBlack && x + 1 < 108 && y + 1 < 21) {
                EXPECT_EQ(at(pressed, x + 1, y + 1), kRed) << x << "," << y;
                ++shifted;
            }
        }
    EXPECT_GT(shifted, 20);
    // the hot background and frame stay as the previous paint left them
    EXPECT_EQ(at(pressed, 0, 11), kHotEdge);
    EXPECT_EQ(at(pressed, 55, -1), kHotFrame);
}

TEST_F(Paint, PressedPaintDrawsNoBackgroundOrFrame) {
    QImage img = surface(32, 16);
    platform::ButtonProps b = pictureButton();
    // Pressed, the 32 x 16 picture button draws its picture alone, at (2, 2). Every other pixel,
    // the picture's transparent corners included, keeps the parent colour.
    paint(img, b, platform::kStateSelected);
    for (int y = -1; y <= 16; ++y)
        for (int x = -1; x <= 32; ++x) {
            const bool inPicture = x >= 2 && x < 32 && y >= 2 && y < 16;
            const bool corner = (x == 2 || x == 31) && (y == 2 || y == 15);
            if (!inPicture || corner) {
                EXPECT_EQ(at(img, x, y), kParent) << x << "," << y;
            }
        }
    EXPECT_EQ(at(img, 2, 3), kBlue);
    EXPECT_EQ(at(img, 3, 2), kRed);
}

// Caption and picture are clipped by the button: only the frame reaches the
// ring around it.
TEST_F(Paint, CaptionAndPictureStayInsideTheButton) {
    // A two-line caption in a 23-px button: the second line's rectangle runs
    // below the button.
    QImage text = surface(110, 23);
    // The layout's two-line rectangle runs to row 39. Row 23, the ring, must stay free of black,
    // while row 22 must still hold some.
    platform::ButtonProps b = textButton("ЖЖЖЖ\r\nЖЖЖЖ");
    paint(text, b);
    int below = 0;
    for (int x = -1; x <= 110; ++x) {
        EXPECT_NE(at(text, x, 23), kBlack) << x;
        if (at(text, x, 22) == kBlack) ++below;
    }
    EXPECT_GT(below, 0);  // the second line is drawn down to the button's last row

    // A picture as large as the button, pressed one pixel right and down.
    QImage pic = surface(30, 14);
    platform::ButtonProps p = pictureButton();
    // An empty Cargo takes row 0, the text row. The 30 x 14 picture in a 30 x 14 button, pressed
    // to (1, 1), would reach column 30 and row 14, and the clip cuts both.
    p.cargo = "";
    paint(pic, p, platform::kStateSelected);
    EXPECT_EQ(at(pic, 29, 13), kRed);  // the picture reaches the button's last pixel
    for (int y = -1; y <= 14; ++y) EXPECT_EQ(at(pic, 30, y), kParent) << y;
    for (int x = -1; x <= 30; ++x) EXPECT_EQ(at(pic, x, 14), kParent) << x;
}

TEST_F(Paint, PictureButton) {
    // The picture row's colours A and B are both white, so only the hot case shows a tinted edge.
    // Its plain rectangular frame covers the ring's corners too.
    struct Case { const char* name; int hover; Colour edge; Colour frame; };
    const std::vector<Case> cases = {
        {"normal", 0, kWhite, rgb(200, 200, 200)},
        {"hot", 1, kHotEdge, kHotFrame},
    };
    for (const auto& c : cases) {
        QImage img = surface(32, 16);
        platform::ButtonProps b = pictureButton();
        b.hover = c.hover;
        paint(img, b);
        // plain rectangle one pixel outside, corners included
        for (QPoint p : {QPoint(-1, -1), QPoint(32, -1), QPoint(-1, 16), QPoint(32, 16),
                         QPoint(16, -1), QPoint(16, 16), QPoint(-1, 8), QPoint(32, 8)})
            EXPECT_EQ(at(img, p.x(), p.y()), c.frame) << c.name << " " << p.x() << "," << p.y();
        // background at the edges and white at column 16
        EXPECT_EQ(at(img, 0, 8), c.edge) << c.name;
        EXPECT_EQ(at(img, 0, 0), c.edge) << c.name;
        EXPECT_EQ(at(img, 16, 0), kWhite) << c.name;
        EXPECT_EQ(at(img, 16, 15), kWhite) << c.name;
        // the picture at (1, 1), its corner colour transparent
        // (row 0 holds background only)
        EXPECT_EQ(at(img, 1, 1), at(img, 1, 0)) << c.name;
        EXPECT_EQ(at(img, 1, 2), kBlue) << c.name;
        EXPECT_EQ(at(img, 2, 1), kRed) << c.name;
        // The picture covers columns 1 to 30 and rows 1 to 14. (30, 13) is its last red pixel,
        // (30, 14) its transparent corner, and column 31 is background.
        EXPECT_EQ(at(img, 30, 13), kRed) << c.name;
        EXPECT_EQ(at(img, 30, 14), at(img, 30, 0)) << c.name;
        EXPECT_EQ(at(img, 31, 8), at(img, 31, 0)) << c.name;  // beyond the picture

        // pressed: the picture one pixel right and down over this paint
        paint(img, b, platform::kStateSelected);
        EXPECT_EQ(at(img, 1, 2), kBlue) << c.name;  // left from before
        EXPECT_EQ(at(img, 2, 3), kBlue) << c.name;
        EXPECT_EQ(at(img, 2, 14), kBlue) << c.name;
        EXPECT_EQ(at(img, 31, 14), kRed) << c.name;
        // The frame and the background stay as the normal paint drew them.
        EXPECT_EQ(at(img, -1, -1), c.frame) << c.name;
        EXPECT_EQ(at(img, 0, 8), c.edge) << c.name;
    }
}

TEST_F(Paint, FocusNeverDrawn) {
    platform::ButtonProps b = textButton("Выход");
    QImage plain = surface(110, 23);
    paint(plain, b);
    QImage focused = surface(110, 23);
    // A paint with the focus state and the focus action must give the same pixels as a plain
    // paint: the button is drawn in full and no focus mark is added.
    paint(focused, b, platform::kStateFocus, platform::kDrawFocus);
    EXPECT_EQ(plain, focused);
}

TEST_F(Paint, IgnoredRecordsDrawNothing) {
    platform::ButtonProps b = textButton("Выход");
    const QImage blank = surface(110, 23);
    QImage img = blank;
    platform::DeviceContext dc(img);
    struct Case { const char* name; int type; unsigned action; bool button; bool dc; };
    // Each case breaks one requirement: control type 3 instead of 4, action 8, no button, or no
    // device context. Each must return 1 and leave both the image and fontColour untouched.
    const std::vector<Case> cases = {
        {"not a button", 3, platform::kDrawEntire, true, true},
        {"no action bit", 4, 8, true, true},
        {"unknown window", 4, platform::kDrawEntire, false, true},
        {"no device context", 4, platform::kDrawEntire, true, false},
    };
    for (const auto& c : cases) {
        platform::DrawItem item;
        item.controlType = c.type;
        item.action = c.action;
        item.button = c.button ? &b : nullptr;
        item.dc = c.dc ? &dc : nullptr;
        item.item = {0, 0, 110, 23};
        // fontColour is reset to red each time, so a paint that set it would show.
        b.fontColour = kRed;
        EXPECT_EQ(OWNBUTTONPAINT(item), 1) << c.name;
        EXPECT_EQ(img, blank) << c.name;
        EXPECT_EQ(b.fontColour, kRed) << c.name;
    }
}

TEST_F(Paint, DisabledCaptionAndPictureInSystemColours) {
    QImage img = surface(110, 23);
    platform::ButtonProps b = textButton("Выход");
    paint(img, b, platform::kStateDisabled);
    // Disabled, the caption has no black left, and more than 20 pixels take the system shadow
    // colour. The picture's visible pixels take that colour too, while its corner stays
    // transparent over the white background.
    int shadow = 0;
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 110; ++x) {
            EXPECT_NE(at(img, x, y), kBlack);
            shadow += at(img, x, y) == platform::kButtonShadow;
        }
    EXPECT_GT(shadow, 20);
    EXPECT_EQ(at(img, 0, 11), rgb(200, 200, 200));  // not pressed: background drawn

    QImage pic = surface(32, 16);
    platform::ButtonProps p = pictureButton();
    paint(pic, p, platform::kStateDisabled);
    EXPECT_EQ(at(pic, 1, 2), platform::kButtonShadow);
    EXPECT_EQ(at(pic, 2, 1), platform::kButtonShadow);
    EXPECT_EQ(at(pic, 1, 1), kWhite);  // the corner stays transparent
}

TEST_F(Paint, NotTransparentSwitchUsesBackgroundColour) {
    QImage p = picture();
    // One pixel gets the button-face grey and another a light grey. With kNotTransparent the
    // corners are drawn. The pixel equal to the background colour, button face or the one set,
    // shows the white background instead, and the other pixel is kept.
    p.setPixelColor(5, 5, platform::toQColor(platform::kButtonFace));
    p.setPixelColor(6, 5, QColor(230, 230, 230));
    struct Case { const char* name; std::optional<Colour> background; QPoint clear; QPoint kept; };
    const std::vector<Case> cases = {
        {"button face", std::nullopt, {5, 5}, {6, 5}},
        {"own background", rgb(230, 230, 230), {6, 5}, {5, 5}},
    };
    for (const auto& c : cases) {
        QImage img = surface(32, 16);
        platform::ButtonProps b = pictureButton();
        b.picture = p;
        b.background = c.background;
        b.switches |= platform::kNotTransparent;
        paint(img, b);
        EXPECT_EQ(at(img, 1, 1), kMagenta) << c.name;  // the corner is drawn now
        EXPECT_EQ(at(img, 1 + c.clear.x(), 1 + c.clear.y()), kWhite) << c.name;
        EXPECT_EQ(at(img, 1 + c.kept.x(), 1 + c.kept.y()),
                  platform::fromQColor(p.pixelColor(c.kept)))
            << c.name;
    }
}

TEST_F(Paint, HoverPictureFromCargo) {
    // The pictures are written as real BMP files, so the names in pictureName and in Cargo are
    // loadable paths.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string own = (dir.path() + "/own.bmp").toStdString();
    const std::string hover = (dir.path() + "/hover.bmp").toStdString();
    QImage ownPicture = picture();
    QImage hoverPicture = picture(rgb(0, 128, 0));
    ASSERT_TRUE(ownPicture.save(QString::fromStdString(own)));
    ASSERT_TRUE(hoverPicture.save(QString::fromStdString(hover)));

    platform::ButtonProps b = pictureButton();
    b.pictureName = own;
    // In "2, path", code 2 keeps the picture row, and the trimmed path names the hover picture.
    b.cargo = "2, " + hover;
    QImage img = surface(32, 16);

    b.hover = 1;
    // Hovering shows the green hover picture without changing pictureName.
    paint(img, b);
    EXPECT_EQ(at(img, 2, 1), rgb(0, 128, 0));
    EXPECT_EQ(b.pictureName, own);
    EXPECT_EQ(at(img, 32, 8), kHotFrame);  // row 2 of the table still applies

    paint(img, b, platform::kStateSelected);  // pressed: no swap
    // Pressed while hovering, the button draws the hover picture at (2, 2).
    EXPECT_EQ(at(img, 3, 2), rgb(0, 128, 0));

    b.hover = 0;
    // Once hover is 0, the button's own picture is drawn again.
    paint(img, b);
    EXPECT_EQ(at(img, 1, 2), kBlue);
    EXPECT_EQ(at(img, 2, 1), kRed);
}

} // namespace
} // namespace qvkt
