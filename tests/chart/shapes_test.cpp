// The chart shapes and the colour arithmetic behind the shading of a bar:
// the worked colour table, the edge cases of the conversions, and the
// pixels of bars, swatches and markers replayed from a window's drawings.

#include "tests/support/gui_fixture.h"
#include "platform/qt/qcolour.h"

#include "chart/colour_conv.h"
#include "chart/shapes.h"

#include <QImage>

using namespace qvkt;
using platform::Colour;
using platform::rgb;

namespace {

// ---- Colour conversion ----------------------------------------------------

struct ColourRow {
    const char* name;
    RgbColor colour;
    HslTriple hsl;
    RgbColor back;
    std::optional<RgbColor> shade1, shade2;
};

class ColourTable : public ::testing::TestWithParam<ColourRow> {};

TEST_P(ColourTable, ConvertsAndShadesAsWorkedOut) {
    const ColourRow& r = GetParam();
    const HslTriple hsl = RGB2HSL(r.colour.red, r.colour.green, r.colour.blue);
    EXPECT_EQ(hsl, r.hsl);
    EXPECT_EQ(HSL2RGB(hsl.hue, hsl.saturation, hsl.lightness), r.back);
    // The same colour passed packed, as minus its number.
    EXPECT_EQ(RGB2HSL(Number(0) - packColour(r.colour)), r.hsl);
    if (r.shade1) {
        const Number first = CLRSHADOW(packColour(r.colour), 15);
        EXPECT_EQ(unpackColour(first), *r.shade1);
        // The second shade is the shade of the first, not one step of 30.
        EXPECT_EQ(unpackColour(CLRSHADOW(first, 15)), *r.shade2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Colours, ColourTable,
    ::testing::Values(
        ColourRow{"DarkGreen", {0, 128, 0}, {79, 239, 59}, {2, 125, 0}, RgbColor{1, 93, 0}, RgbColor{0, 59, 0}},
        ColourRow{"DarkBlue", {0, 0, 196}, {159, 239, 91}, {0, 1, 194}, RgbColor{0, 1, 162}, RgbColor{0, 1, 128}},
        ColourRow{"DarkRed", {128, 0, 0}, {0, 239, 59}, {125, 0, 0}, RgbColor{93, 0, 0}, RgbColor{59, 0, 0}},
        ColourRow{"Green", {0, 255, 0}, {79, 239, 119}, {4, 253, 0}, RgbColor{3, 221, 0}, RgbColor{3, 187, 0}},
        ColourRow{"LightBlue", {128, 128, 255}, {159, 239, 179}, {126, 128, 255}, RgbColor{94, 96, 255}, RgbColor{60, 67, 255}},
        ColourRow{"LightRed", {255, 128, 128}, {0, 239, 179}, {255, 126, 126}, RgbColor{255, 94, 94}, RgbColor{255, 60, 60}},
        ColourRow{"Grey", {128, 128, 128}, {0, 0, 119}, {126, 126, 126}, RgbColor{110, 110, 110}, RgbColor{93, 93, 93}},
        ColourRow{"White", {255, 255, 255}, {0, 0, 239}, {255, 255, 255}, RgbColor{238, 238, 238}, RgbColor{221, 221, 221}},
        ColourRow{"Red", {255, 0, 0}, {0, 239, 119}, {253, 0, 0}, RgbColor{221, 0, 0}, RgbColor{187, 0, 0}},
        ColourRow{"HueWrapsBy240", {255, 0, 128}, {221, 239, 119}, {253, 0, 114}, std::nullopt, std::nullopt},
        ColourRow{"RedAndGreenLargest", {255, 255, 0}, {39, 239, 119}, {253, 248, 0}, std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColourConv, PackingIsRedPlus256GreenPlus65536Blue) {
    EXPECT_EQ(packColour({1, 2, 3}), 1 + 2 * 256 + 3 * 65536);
    EXPECT_EQ(unpackColour(toNumber("197121.9")), (RgbColor{1, 2, 3}));  // whole part only
    EXPECT_EQ(packColour({0, 128, 0}), static_cast<std::int64_t>(rgb(0, 128, 0)));
}

TEST(ColourConv, ANegativeLightnessGivesNegativeComponentsButShadesStayBlack) {
    EXPECT_EQ(HSL2RGB(0, 0, -15), (RgbColor{-16, -16, -16}));
    EXPECT_EQ(CLRSHADOW(0, 15), 0);  // black lowered by 15 stays black
    EXPECT_EQ(unpackColour(CLRSHADOW(packColour({10, 10, 10}), 15)), (RgbColor{0, 0, 0}));
}

// ---- Shapes ---------------------------------------------------------------

class Shapes : public qvkt_test::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        defineW();
    }
    static void defineW() {
        platform::WindowSpec w;
        w.name = "W";
        w.width = 60;
        w.height = 60;
        platform::defineWindow(w);
    }
    static QImage replayed() {
        QImage img(60, 60, QImage::Format_RGB32);
        img.fill(Qt::white);
        platform::drawings("W").replay(img);
        return img;
    }
    static Colour at(const QImage& img, int row, int column) {
        return platform::fromQColor(QColor(img.pixel(column, row)));
    }
    static const std::vector<platform::DrawOp>& ops() { return platform::drawings("W").ops(); }
};

const Colour kWhite = rgb(255, 255, 255);
const Colour kGreen = rgb(0, 255, 0);
const Colour kShade1 = rgb(3, 221, 0), kShade2 = rgb(3, 187, 0);

TEST_F(Shapes, LegendSwatchIsAFrontWithOnePixelFaces) {
    // The swatch of a legend row y = 21 right of R = 12: DRAWBAR at column
    // R + 8 = 20 on row y + 9 = 30. Front: columns 21..27, rows 24..30.
    DRAWBAR("W", 20, 30, 8, 7, true, 1, kGreen);
    const QImage img = replayed();
    for (int c = 21; c <= 27; ++c) {
        EXPECT_EQ(at(img, 24, c), kGreen) << c;
        EXPECT_EQ(at(img, 30, c), kGreen) << c;
        EXPECT_EQ(at(img, 31, c), kWhite) << c;
        EXPECT_EQ(at(img, 23, c), kShade1) << c;  // the top face, on row y + 2
        EXPECT_EQ(at(img, 22, c), kWhite) << c;
    }
    EXPECT_EQ(at(img, 25, 20), kWhite);
    for (int r = 24; r <= 29; ++r) EXPECT_EQ(at(img, r, 28), kShade2) << r;  // the side, column R + 16
    EXPECT_EQ(at(img, 23, 28), kShade1);  // the top face is drawn over the side
    EXPECT_EQ(at(img, 30, 28), kWhite);
    EXPECT_EQ(at(img, 25, 29), kWhite);
}

TEST_F(Shapes, WithoutThreeDABarIsOnlyItsFront) {
    DRAWBAR("W", 20, 30, 8, 7, false, 1, kGreen);
    EXPECT_EQ(ops().size(), 7u);
    for (const auto& op : ops()) EXPECT_TRUE(std::holds_alternative<platform::LineOp>(op));
}

TEST_F(Shapes, BarsOfHeightEqualToOrBelowTheDepth) {
    // Height = depth: no front, the top face on the base row reaching d - 1 rows up.
    DRAWBAR("W", 10, 40, 3, 5, true, 3, kGreen);
    int lines = 0;
    for (const auto& op : ops()) lines += std::holds_alternative<platform::LineOp>(op);
    EXPECT_EQ(lines, 5);  // five lines of length 0
    QImage img = replayed();
    EXPECT_EQ(at(img, 40, 11), kShade1);
    EXPECT_EQ(at(img, 38, 13), kShade1);
    EXPECT_EQ(at(img, 37, 13), kWhite);
    EXPECT_EQ(at(img, 41, 11), kWhite);

    // A smaller height: the front reaches down from the base row to b + d - h.
    platform::releaseWindow("W");
    defineW();
    DRAWBAR("W", 10, 20, -5, 5, true, 3, kGreen);
    img = replayed();
    EXPECT_EQ(at(img, 27, 15), kGreen);
    EXPECT_EQ(at(img, 28, 15), kWhite);
    EXPECT_EQ(at(img, 24, 16), kShade2);  // the side face still to the right
    EXPECT_EQ(at(img, 20, 11), kShade1);  // the top face over the front's base row
    EXPECT_EQ(at(img, 21, 11), kGreen);
}

TEST_F(Shapes, AZeroWidthBarHasNoFrontButItsFaces) {
    DRAWBAR("W", 10, 40, 20, 0, true, 2, kGreen);
    ASSERT_EQ(ops().size(), 2u);
    EXPECT_TRUE(std::holds_alternative<platform::PolygonOp>(ops()[0]));
    EXPECT_EQ(std::get<platform::PolygonOp>(ops()[0]).fill, std::optional<Colour>(kShade2));
    EXPECT_EQ(std::get<platform::PolygonOp>(ops()[1]).fill, std::optional<Colour>(kShade1));
}

TEST_F(Shapes, BoxLinesFollowTheSignOfTheHeight) {
    DRAWBOX("W", 10, 40, 20, 5, true, 2);
    ASSERT_EQ(ops().size(), 9u);
    const auto& last = std::get<platform::LineOp>(ops()[8]);  // (b - h + d, x) to (b - h, x + d)
    EXPECT_EQ((std::vector<int>{last.y1, last.x1, last.y2, last.x2}), (std::vector<int>{22, 10, 20, 12}));
    platform::releaseWindow("W");
    defineW();
    DRAWBOX("W", 10, 40, 0, 5, true, 2);
    ASSERT_EQ(ops().size(), 8u);
    const auto& diagonal = std::get<platform::LineOp>(ops()[7]);  // (b, x) to (b - d, x + d)
    EXPECT_EQ((std::vector<int>{diagonal.y1, diagonal.x1, diagonal.y2, diagonal.x2}),
              (std::vector<int>{40, 10, 38, 12}));
    platform::releaseWindow("W");
    defineW();
    DRAWBOX("W", 10, 40, 20, 5, false, 2);
    EXPECT_EQ(ops().size(), 4u);
}

TEST_F(Shapes, PointMarkersAreCirclesSevenOrFivePixelsAcross) {
    // Kind 3 centred on (b - h, x) = (20, 20); b and h keep fractions until drawn.
    DRAWPOINT("W", 3, toNumber("20.7"), toNumber("30.5"), toNumber("10.5"), kGreen);
    DRAWPOINT("W", 2, 45, 50, 10, kGreen);
    DRAWPOINT("W", 1, 45, 50, 10, kGreen);  // nothing
    ASSERT_EQ(ops().size(), 2u);
    const auto& e = std::get<platform::EllipseOp>(ops()[0]);
    EXPECT_EQ((std::vector<int>{e.y1, e.x1, e.y2, e.x2}), (std::vector<int>{17, 17, 24, 24}));
    const QImage img = replayed();
    EXPECT_EQ(at(img, 20, 20), kGreen);
    EXPECT_EQ(at(img, 20, 17), rgb(0, 0, 0));
    EXPECT_EQ(at(img, 20, 23), rgb(0, 0, 0));
    EXPECT_EQ(at(img, 20, 16), kWhite);
    EXPECT_EQ(at(img, 20, 24), kWhite);
    EXPECT_EQ(at(img, 40, 43), rgb(0, 0, 0));
    EXPECT_EQ(at(img, 40, 47), rgb(0, 0, 0));
    EXPECT_EQ(at(img, 40, 48), kWhite);
}

} // namespace
