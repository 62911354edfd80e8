/*
 * Tests the rasteriser and the draw list by drawing onto a white 40 x 30 image and comparing the
 * pixels that are no longer white, or single pixel colours, with expected values. canvas makes the
 * image, drawn applies one operation to a fresh canvas, painted collects the non-white
 * coordinates, and at reads one pixel back as a Colour. The cases cover thin, wide and clipped
 * lines, rectangles, ellipses, polygons and gradients, including the integer rule of
 * gradientChannel. The last tests cover DrawList: replay in call order on several pixel formats,
 * and the lookup of drawings by bands of rows.
 */
#include "platform/draw/draw_list.h"
#include "platform/qt/qcolour.h"
#include "platform/draw/raster.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <utility>

namespace {

using platform::Colour;
using platform::rgb;

// painted counts a pixel as drawn only when it differs from kWhite, so anything drawn in white is
// invisible to it; the polygon outline test relies on this.
constexpr Colour kWhite = rgb(255, 255, 255);
constexpr Colour kBlack = rgb(0, 0, 0);
constexpr Colour kRed = rgb(255, 0, 0);

using Pixels = std::set<std::pair<int, int>>;  // (x, y)

// The format parameter lets the replay test run the same drawings on several pixel formats; every
// other test uses the default.
QImage canvas(QImage::Format format = QImage::Format_RGB32) {
    // The size matters: the clipping test expects exactly 40 pixels from a line crossing the whole
    // width, and all case coordinates lie within 40 x 30.
    QImage image(40, 30, format);
    image.fill(QColor(255, 255, 255));
    return image;
}

Colour at(const QImage& image, int x, int y) { return platform::fromQColor(image.pixelColor(x, y)); }

// A set of (x, y) pairs, so the order in which pixels are found does not matter and expected sets
// compare by content alone.
Pixels painted(const QImage& image) {
    Pixels out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (at(image, x, y) != kWhite) out.insert({x, y});
    return out;
}

// Each call starts from a fresh white canvas, so one drawing cannot leak into another test's
// result.
QImage drawn(const platform::DrawOp& op) {
    QImage image = canvas();
    platform::rasterise(image, op);
    return image;
}

// ---- lines -----------------------------------------------------------------

struct LineCase {
    // The lambda at the end of the instantiation turns this into each test's name, so it must hold
    // only letters, digits and underscores.
    std::string name;
    int x1, y1, x2, y2;
    Pixels expected;
};

class ThinLine : public ::testing::TestWithParam<LineCase> {};

// The start point is set and the end point is not; for Horizontal, 2,3 to 6,3 walks x = 2, 3, 4, 5
// and stops before 6.
TEST_P(ThinLine, SetsThePixelsUpToButNotIncludingTheEndPoint) {
    const LineCase& c = GetParam();
    EXPECT_EQ(painted(drawn(platform::LineOp{c.x1, c.y1, c.x2, c.y2, kBlack, 1})), c.expected);
}

// VerticalUpwards walks toward the end, setting rows 10, 9, 8 and leaving 7. For the shallow tie
// case 0,0 to 4,2 the ideal row is 0.5 at x = 1 and 1.5 at x = 3; both round toward the start's
// row, giving rows 0 and 1, while the reversed line gives rows 2 and 1 there. Steep walks rows: at
// y = 1 the ideal x is 10.33, giving 10, and at y = 2 it is 10.67, giving 11.
INSTANTIATE_TEST_SUITE_P(
    Lines, ThinLine,
    ::testing::Values(
        LineCase{"Horizontal", 2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        LineCase{"VerticalUpwards", 5, 10, 5, 7, {{5, 10}, {5, 9}, {5, 8}}},
        LineCase{"Diagonal", 1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}}},
        LineCase{"LengthOneIsItsStart", 7, 7, 8, 7, {{7, 7}}},
        LineCase{"ZeroLengthSetsNothing", 7, 7, 7, 7, {}},
        // Where the ideal line runs exactly between two rows, the row on the
        // start's side is taken, so the reversed line is not the same set.
        LineCase{"ShallowTiesStayOnTheStartSide", 0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        LineCase{"ShallowReversed", 4, 2, 0, 0, {{4, 2}, {3, 2}, {2, 1}, {1, 1}}},
        LineCase{"Steep", 10, 0, 11, 3, {{10, 0}, {10, 1}, {11, 2}}}),
    [](const auto& info) { return info.param.name; });

// The points are x = 10, 11, 12 (13 is the end, left out); a width-2 brush covers each point, the
// pixel left of it and the two above, giving columns 9 to 12 on rows 9 and 10, eight pixels.
TEST(WideLine, Width2CoversThePixelAndThoseAboveAndLeftOfIt) {
    EXPECT_EQ(painted(drawn(platform::LineOp{10, 10, 13, 10, kBlack, 2})),
              (Pixels{{9, 9}, {10, 9}, {11, 9}, {12, 9}, {9, 10}, {10, 10}, {11, 10}, {12, 10}}));
}

// Points 10 to 14 each get a 3 x 3 brush centred on them, so columns 9 to 15 and rows 9 to 11 are
// covered; column 16 would need a brush on 15, the end point.
TEST(WideLine, Width3IsCentredAndStopsOneBrushShortOfTheEndPoint) {
    const Pixels p = painted(drawn(platform::LineOp{10, 10, 15, 10, kBlack, 3}));
    EXPECT_EQ(p.size(), 7u * 3u);  // columns 9..15, rows 9..11
    EXPECT_TRUE(p.count({9, 9}) && p.count({15, 11}));
    EXPECT_FALSE(p.count({16, 10}));  // the brush on 14 reaches 15; 15 itself is left out
}

// Only the start (10, 10) is stamped, since 11 is the end; the 5 x 5 brush spans 8 to 12 each way,
// and its four corners such as (8, 8) are left out, leaving 25 - 4 = 21 pixels.
TEST(WideLine, Width5StampsARoundBrush) {
    const Pixels p = painted(drawn(platform::LineOp{10, 10, 11, 10, kBlack, 5}));
    EXPECT_EQ(p.size(), 21u);  // 5 x 5 without its corners
    EXPECT_FALSE(p.count({8, 8}));
    EXPECT_TRUE(p.count({9, 8}) && p.count({12, 10}) && p.count({10, 12}));
}

// With no points to walk, no brush is stamped either, whatever the width.
TEST(WideLine, ZeroLengthSetsNothing) {
    EXPECT_TRUE(painted(drawn(platform::LineOp{10, 10, 10, 10, kBlack, 3})).empty());
}

// The first segment leaves out its end (15, 5) and the second starts there, so the shared point is
// drawn exactly once and the pen's brush closes the joint.
TEST(WideLine, SegmentsOfAPolylineJoinWithoutGaps) {
    QImage image = canvas();
    platform::rasterise(image, platform::LineOp{5, 20, 15, 5, kBlack, 3});
    platform::rasterise(image, platform::LineOp{15, 5, 25, 20, kBlack, 3});
    EXPECT_EQ(at(image, 15, 5), kBlack);  // the shared point, drawn by the second segment
    EXPECT_EQ(at(image, 15, 4), kBlack);
    // Every column between the ends has ink three rows deep or more.
    for (int x = 5; x <= 24; ++x) {
        // Columns 5 to 24 are checked; 25 is the second segment's end point and is left out of the
        // walk.
        int rows = 0;
        for (int y = 0; y < 30; ++y) rows += at(image, x, y) == kBlack;
        EXPECT_GE(rows, 3) << x;
    }
}

TEST(LineClipping, LinesReachingFarOutsideDrawOnlyTheirVisiblePart) {
    // Exactly one pixel per column: the part outside columns 0 to 39 draws nothing and wraps
    // nowhere.
    EXPECT_EQ(painted(drawn(platform::LineOp{-100, 5, 100, 5, kBlack, 1})).size(), 40u);
    // Offsets of a billion pixels: the walk starts where the line enters the
    // image, on the row the whole line would have reached there.
    const QImage far = drawn(platform::LineOp{-1000000000, 0, 1000000000, 20, kBlack, 1});
    EXPECT_EQ(at(far, 0, 10), kBlack);
    EXPECT_EQ(at(far, 39, 10), kBlack);
    EXPECT_EQ(painted(far).size(), 40u);
    // The horizontal span, INT_MAX - INT_MIN, is larger than any int, and the row lies far above
    // the image even with a width-3 brush, so nothing may be drawn.
    EXPECT_TRUE(painted(drawn(platform::LineOp{INT_MIN, INT_MIN, INT_MAX, INT_MIN, kBlack, 3})).empty());
}

// ---- rectangles --------------------------------------------------------------

TEST(Rectangle, OutlineCoversColumnsX1ToX2Less1AndRowsY1ToY2Less1) {
    // With no fill, only the outline is drawn. Like lines, the rectangle leaves out its right
    // column x2 and bottom row y2, so 2..7 by 3..9 draws columns 2 to 6 and rows 3 to 8.
    const QImage image = drawn(platform::RectOp{2, 3, 7, 9, kBlack, 1, std::nullopt});
    Pixels frame;
    // The comma operator inserts the top and bottom pixel of each column in one statement.
    for (int x = 2; x <= 6; ++x) frame.insert({x, 3}), frame.insert({x, 8});
    for (int y = 3; y <= 8; ++y) frame.insert({2, y}), frame.insert({6, y});
    EXPECT_EQ(painted(image), frame);
}

TEST(Rectangle, FillLiesInsideTheOutlineAndCornersMayComeInAnyOrder) {
    const QImage a = drawn(platform::RectOp{2, 3, 7, 9, kBlack, 1, kRed});
    const QImage b = drawn(platform::RectOp{7, 9, 2, 3, kBlack, 1, kRed});
    // Swapping both corners must give the very same image.
    EXPECT_EQ(a, b);
    EXPECT_EQ(at(a, 3, 4), kRed);
    EXPECT_EQ(at(a, 5, 7), kRed);
    // Column 6 is the outline's right side, since column 7 (x2) is left out; (7, 5) and (4, 9) lie
    // on the left-out column and row.
    EXPECT_EQ(at(a, 6, 7), kBlack);
    EXPECT_EQ(at(a, 7, 5), kWhite);
    EXPECT_EQ(at(a, 4, 9), kWhite);
}

// A width-2 outline grows inward: (3, 3) is its inner ring, and on the right and bottom it covers
// columns and rows 10 and 11, so the fill runs from 4 to 9.
TEST(Rectangle, WidePenStaysInsideAndEmptyRectanglesDrawNothing) {
    const QImage wide = drawn(platform::RectOp{2, 2, 12, 12, kBlack, 2, kRed});
    EXPECT_EQ(at(wide, 3, 3), kBlack);
    EXPECT_EQ(at(wide, 10, 10), kBlack);
    EXPECT_EQ(at(wide, 4, 4), kRed);
    EXPECT_EQ(at(wide, 9, 9), kRed);
    EXPECT_EQ(at(wide, 12, 5), kWhite);
    // A rectangle with no width or no height draws neither fill nor outline.
    EXPECT_TRUE(painted(drawn(platform::RectOp{5, 5, 5, 9, kBlack, 1, kRed})).empty());
    EXPECT_TRUE(painted(drawn(platform::RectOp{5, 5, 9, 5, kBlack, 1, kRed})).empty());
}

// ---- ellipses ----------------------------------------------------------------

// The leftmost and rightmost painted column of each painted row.
std::vector<std::pair<int, int>> rowExtents(const QImage& image) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < image.height(); ++y) {
        int l = -1, r = -1;
        for (int x = 0; x < image.width(); ++x)
            if (at(image, x, y) != kWhite) {
                if (l < 0) l = x;
                r = x;
            }
        // Rows with no ink are skipped, so an index into the result is not a row number; the ring
        // test counts indices from its first painted row.
        if (l >= 0) out.push_back({l, r});
    }
    return out;
}

TEST(Ellipse, ACircleOfDiameter7Covers3PixelsEitherSideOfItsCentre) {
    // A marker circle of size 8 at (10, 10): the rectangle runs to 17, which,
    // with its right column and bottom row left out, makes 7 pixels across.
    const QImage image = drawn(platform::EllipseOp{10, 10, 17, 17, kBlack, 1, kRed});
    // Rows 10 to 16 span 3, 5, 7, 7, 7, 5, 3 pixels, centred on column 13.
    EXPECT_EQ(rowExtents(image), (std::vector<std::pair<int, int>>{
                                     {12, 14}, {11, 15}, {10, 16}, {10, 16}, {10, 16}, {11, 15}, {12, 14}}));
    EXPECT_EQ(painted(image).count({13, 10}), 1u);  // top row of the rows 10..16
    EXPECT_EQ(at(image, 13, 13), kRed);
    for (auto [x, y] : {std::pair{10, 13}, {16, 13}, {13, 10}, {13, 16}, {11, 11}, {15, 15}})
        EXPECT_EQ(at(image, x, y), kBlack) << x << "," << y;
    // Column 17 is the rectangle's right edge and is left out.
    EXPECT_EQ(at(image, 17, 13), kWhite);
}

// A 1 x 1 rectangle gives its one pixel and a 2 x 2 rectangle all four; a zero-width rectangle
// gives nothing.
TEST(Ellipse, TinyEllipsesAreTheirWholeRectangle) {
    EXPECT_EQ(painted(drawn(platform::EllipseOp{5, 5, 6, 6, kBlack, 1, kRed})), (Pixels{{5, 5}}));
    EXPECT_EQ(painted(drawn(platform::EllipseOp{5, 5, 7, 7, kBlack, 1, kRed})),
              (Pixels{{5, 5}, {6, 5}, {5, 6}, {6, 6}}));
    EXPECT_TRUE(painted(drawn(platform::EllipseOp{5, 5, 5, 9, kBlack, 1, kRed})).empty());
}

TEST(Ellipse, OutlineIsOneClosedRingAndTheFillTheRest) {
    // The rectangle spans columns 2 to 31 and rows 3 to 22, the right column and bottom row left
    // out.
    const QImage image = drawn(platform::EllipseOp{2, 3, 32, 23, kBlack, 1, kRed});
    // Every red pixel has only red or black 4-neighbours: the ring is closed.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (at(image, x, y) != kRed) continue;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                ASSERT_NE(at(image, x + dx, y + dy), kWhite) << x << "," << y;
        }
    const auto rows = rowExtents(image);
    // rows[10] is row 3 + 10 = 13, the middle row, which must reach both side columns.
    ASSERT_EQ(rows.size(), 20u);  // rows 3..22
    EXPECT_EQ(rows[10], std::make_pair(2, 31));
}

// ---- polygons ----------------------------------------------------------------

TEST(Polygon, IsFilledAndOutlinedAlongItsClosedEdges) {
    // The outline runs along all three edges, including the closing one from (5, 15) back to (5,
    // 5).
    const QImage image =
        drawn(platform::PolygonOp{{QPoint(5, 5), QPoint(15, 5), QPoint(5, 15)}, kBlack, 1, kRed});
    EXPECT_EQ(at(image, 5, 5), kBlack);
    EXPECT_EQ(at(image, 15, 5), kBlack);   // a vertex: the next edge starts there
    EXPECT_EQ(at(image, 5, 15), kBlack);
    // (10, 10) lies exactly on the edge from (15, 5) to (5, 15).
    EXPECT_EQ(at(image, 10, 10), kBlack);  // on the slanted edge
    EXPECT_EQ(at(image, 7, 7), kRed);
    EXPECT_EQ(at(image, 11, 11), kWhite);
    EXPECT_EQ(at(image, 16, 5), kWhite);
}

TEST(Polygon, SelfOverlappingPolygonUsesTheAlternateRule) {
    // A five-pointed star drawn in one stroke: its centre is crossed twice.
    const std::vector<QPoint> star{QPoint(20, 1), QPoint(29, 28), QPoint(5, 11), QPoint(35, 11),
                                   QPoint(11, 28)};
    const QImage image = drawn(platform::PolygonOp{star, kBlack, 1, kRed});
    // A ray from the centre crosses the star's edges an even number of times, so the even-odd rule
    // leaves the pentagon unfilled where a nonzero winding rule would fill it.
    EXPECT_EQ(at(image, 20, 16), kWhite);  // the inner pentagon
    EXPECT_EQ(at(image, 20, 6), kRed);     // the top point
    EXPECT_EQ(at(image, 9, 12), kRed);     // the left point
}

TEST(Polygon, OutlineCoversEveryEdgeAndDegeneratePolygonsDrawOnlyLines) {
    // The outline is drawn in white, so painted shows only the fill that the outline leaves
    // uncovered.
    const QImage square = drawn(
        platform::PolygonOp{{QPoint(2, 2), QPoint(6, 2), QPoint(6, 6), QPoint(2, 6)}, kWhite, 1, kRed});
    Pixels fill;
    for (int y = 3; y <= 5; ++y)
        for (int x = 3; x <= 5; ++x) fill.insert({x, y});
    // The outline covers rows 2 and 6 and columns 2 and 6, so only the 3 x 3 inside stays red.
    EXPECT_EQ(painted(square), fill);  // the white outline covers the rest of the fill

    // One point encloses nothing and has no edge of any length, so nothing is drawn.
    EXPECT_TRUE(painted(drawn(platform::PolygonOp{{QPoint(3, 3)}, kBlack, 1, kRed})).empty());
    // Two points give an edge out and an edge back with no area to fill: 3 to 6 sets 3, 4, 5 and 6
    // to 3 sets 6, 5, 4.
    EXPECT_EQ(painted(drawn(platform::PolygonOp{{QPoint(3, 3), QPoint(6, 3)}, kBlack, 1, kRed})),
              (Pixels{{3, 3}, {4, 3}, {5, 3}, {6, 3}}));  // there and back
}

// ---- gradients ---------------------------------------------------------------

TEST(Gradient, HorizontalGivesEachColumnOneColourFromTheFirstColumnOn) {
    // The span is 10 columns, so each column adds a tenth of the difference: column i gets (10i,
    // 20i, 25i), and the last drawn column, i = 9, stops at (90, 180, 225) without reaching the to
    // colour.
    const QImage image = drawn(platform::GradientOp{5, 2, 15, 8, rgb(0, 0, 0), rgb(100, 200, 250), false});
    for (int i = 0; i < 10; ++i)
        for (int y = 2; y < 8; ++y)
            ASSERT_EQ(at(image, 5 + i, y), rgb(10 * i, 20 * i, 25 * i)) << i << "," << y;
    EXPECT_EQ(at(image, 15, 4), kWhite);  // right column left out
    EXPECT_EQ(at(image, 8, 8), kWhite);   // bottom row left out
    EXPECT_EQ(at(image, 4, 4), kWhite);
}

TEST(Gradient, VerticalGivesEachRowOneColour) {
    // Rows 10 to 13 make four steps: row j gets (10j, 20j, 30j).
    const QImage image = drawn(platform::GradientOp{1, 10, 4, 14, rgb(0, 0, 0), rgb(40, 80, 120), true});
    for (int j = 0; j < 4; ++j)
        for (int x = 1; x < 4; ++x) ASSERT_EQ(at(image, x, 10 + j), rgb(10 * j, 20 * j, 30 * j));
    EXPECT_EQ(at(image, 2, 14), kWhite);
}

// Only the rows are swapped; from stays at the left edge whichever way round the corners are
// given.
TEST(Gradient, CornersAreNormalisedWithFromStillAtTheLeft) {
    const QImage a = drawn(platform::GradientOp{5, 20, 25, 10, kRed, kBlack, false});
    const QImage b = drawn(platform::GradientOp{5, 10, 25, 20, kRed, kBlack, false});
    EXPECT_EQ(a, b);
    EXPECT_EQ(at(a, 5, 10), kRed);
    // The last column is i = 19 of n = 20 on a falling channel: 255 - 255 * 19 / 20 is 12.75, cut
    // to 12.
    EXPECT_EQ(at(a, 24, 19), rgb(255 * 1 / 20, 0, 0));
}

struct ChannelCase {
    std::string name;
    int from, to;
    long long i, n;
    int expected;
};

class GradientChannel : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(GradientChannel, FollowsTheSixteenBitRule) {
    const ChannelCase& c = GetParam();
    EXPECT_EQ(platform::raster::gradientChannel(c.from, c.to, c.i, c.n), c.expected);
}

// The expected values follow from working in 256ths of a level and cutting the result: 255 to 200
// at i = 1 of 110 gives 65280 - 128 = 65152, which is 254.5 levels, cut to 254. The last column
// stops one step short of to, and EmptyWidth shows a count of 0 gives from.
INSTANTIATE_TEST_SUITE_P(
    Gradients, GradientChannel,
    ::testing::Values(
        ChannelCase{"FirstColumnIsFrom", 200, 255, 0, 55, 200},
        ChannelCase{"LastColumnStopsOneStepShort", 200, 255, 54, 55, 254},
        ChannelCase{"FallingHalfStartsAtFrom", 255, 200, 0, 55, 255},
        ChannelCase{"FallingHalfEndsAboveTo", 255, 200, 54, 55, 201},
        ChannelCase{"RisingFractionsAreCut", 0, 255, 1, 2, 127},
        ChannelCase{"FallingHalfStepIsCutDown", 255, 200, 1, 110, 254},
        // 10 - 10 * 513 / 5120 = 8.998...: the 16-bit value 2304 - 0.5 is cut to 2304.
        ChannelCase{"FallingWithinA256thOfAWholeStays", 10, 0, 513, 5120, 9},
        ChannelCase{"EmptyWidth", 7, 9, 0, 0, 7}),
    [](const auto& info) { return info.param.name; });

// ---- replay ------------------------------------------------------------------

TEST(DrawList, ReplaysInCallOrderOnEveryPixelFormat) {
    // Each later drawing covers the earlier ones: the blue line crosses the red fill, and the
    // black gradient covers the fill's top right.
    platform::DrawList list;
    list.add(platform::RectOp{0, 0, 20, 20, kBlack, 1, kRed});
    list.add(platform::LineOp{0, 10, 20, 10, rgb(0, 0, 255), 1});
    // The gradient spans rows 0 to 4 and columns 15 to 24, so (17, 2) must be black, (17, 8) stays
    // red and (25, 2) stays white.
    list.add(platform::GradientOp{15, 0, 25, 5, kBlack, kBlack, false});
    // RGB888 is included alongside the three 32-bit formats, and the alpha check shows the drawn
    // pixels stay fully opaque.
    for (QImage::Format f : {QImage::Format_RGB32, QImage::Format_ARGB32,
                             QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888}) {
        QImage image = canvas(f);
        list.replay(image);
        EXPECT_EQ(at(image, 5, 5), kRed) << f;
        EXPECT_EQ(at(image, 5, 10), rgb(0, 0, 255)) << f;
        EXPECT_EQ(at(image, 17, 2), kBlack) << f;
        EXPECT_EQ(at(image, 17, 8), kRed) << f;
        EXPECT_EQ(at(image, 25, 2), kWhite) << f;
        EXPECT_EQ(image.pixelColor(5, 5).alpha(), 255) << f;
    }
    list.clear();
    EXPECT_TRUE(list.ops().empty());
}

// The list keeps its drawings by bands of rows: a band looks only at those
// that may reach it, a wide pen's reach and a polygon's every point
// counted; rows it does not keep give every drawing.
TEST(DrawList, ABandOfRowsLooksOnlyAtTheDrawingsThatMayReachIt) {
    using platform::DrawList;
    // The comments after each add give the bands each drawing may reach, counting bands of
    // kBandRows rows from row 0.
    constexpr int B = DrawList::kBandRows;
    DrawList list;
    list.add(platform::LineOp{0, 5, 100, 5, kBlack, 1});                // 0: band 0
    list.add(platform::LineOp{0, 2 * B + 1, 9, 5 * B, kBlack, 1});      // 1: bands 2 to 5
    list.add(platform::RectOp{0, B, 10, 2 * B, kBlack, 1, std::nullopt});  // 2: bands 1, 2
    // A width-4 pen on row B - 1 reaches down into row B, so this line also belongs to band 1.
    list.add(platform::LineOp{0, B - 1, 5, B - 1, kBlack, 4});          // 3: bands 0, 1 (pen)
    list.add(platform::PolygonOp{{{0, 3 * B}, {5, 7 * B}, {9, 3 * B}}, kBlack, 1, std::nullopt});
    list.add(platform::GradientOp{0, -50, 10, -20, kBlack, kBlack, false});  // 5: above the rows
    list.add(platform::EllipseOp{0, 9 * B, 8, 9 * B + 3, kBlack, 1, std::nullopt});  // 6: band 9
    struct Row {
        int top, bottom;
        std::vector<std::uint32_t> seen;
    };
    // Each seen list holds drawing indices in the order they were added, each at most once. The
    // third range spans three bands yet lists each drawing once, and the range starting at -10
    // gives every drawing, even the gradient lying wholly above row 0.
    const std::vector<Row> rows = {
        {0, B, {0, 3}},
        {B, B + 1, {2, 3}},
        {B + 5, 3 * B + 2, {1, 2, 3, 4}},  // over three bands, each drawing once
        {6 * B, 7 * B, {4}},
        {9 * B, 10 * B, {6}},
        {20 * B, 21 * B, {}},
        {-10, 5, {0, 1, 2, 3, 4, 5, 6}},  // rows before the first: everything
    };
    for (const Row& r : rows)
        EXPECT_EQ(list.reachingRows(r.top, r.bottom), r.seen) << r.top << ".." << r.bottom;

    // Bands of any height at any place give the whole replay's pixels.
    QImage whole(20, 10 * B, QImage::Format_RGB32);
    // The whole replay is the reference that the strips must reproduce.
    whole.fill(Qt::white);
    list.replay(whole);
    QImage banded(20, 10 * B, QImage::Format_RGB32);
    // Strips 7 rows high start at -3 and step by 7, so together they cover every row from 0 to 10B
    // - 1 once, and the first strip hangs above the image.
    for (int top = -3; top < 10 * B; top += 7) {
        QImage band(20, 7, QImage::Format_RGB32);
        band.fill(Qt::white);
        // The offset moves row top of the drawing onto row 0 of the strip.
        list.replay(band, QPoint(0, -top));
        // Only rows inside the reference image are copied; row y comes from strip row y - top.
        for (int y = std::max(0, top); y < std::min(10 * B, top + 7); ++y)
            for (int x = 0; x < 20; ++x) banded.setPixel(x, y, band.pixel(x, y - top));
    }
    EXPECT_TRUE(banded == whole);
    list.clear();
    // After clear, no range reaches any drawing.
    EXPECT_TRUE(list.reachingRows(0, B).empty());
}

} // namespace
