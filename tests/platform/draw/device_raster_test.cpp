// The recorded drawings at a device pixel ratio: at 1 exactly the logical
// rules; at 2 a shape along the rows and columns covers the device pixels of
// the logical pixels it covers (a wide pen with round ends), and slanted
// shapes are drawn at the device's resolution, not as blown-up logical
// pixels; at 1.5 the same for the corners and the ends of lines.

#include "platform/draw/device_raster.h"

#include "platform/qt/qcolour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

using namespace platform;

constexpr Colour kWhite = rgb(255, 255, 255);
constexpr Colour kBlack = rgb(0, 0, 0);
constexpr Colour kRed = rgb(255, 0, 0);
constexpr Colour kBlue = rgb(0, 0, 255);

using Pixels = std::set<std::pair<int, int>>;  // (x, y)

QImage blank(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(255, 255, 255));
    return image;
}

Pixels painted(const QImage& image) {
    Pixels out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (fromQColor(image.pixelColor(x, y)) != kWhite) out.insert({x, y});
    return out;
}

QImage logical(const DrawOp& op) {
    QImage image = blank(40, 30);
    rasterise(image, op);
    return image;
}

QImage scaled(const DrawOp& op, qreal s) {
    QImage image = blank(static_cast<int>(40 * s), static_cast<int>(30 * s));
    rasteriseScaled(image, op, s);
    return image;
}

// The logical image blown up: every logical pixel as its device pixels.
QImage blownUp(const QImage& image, qreal s) {
    QImage out = blank(static_cast<int>(image.width() * s), static_cast<int>(image.height() * s));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRect d = deviceRect(QRect(x, y, 1, 1), s);
            for (int dy = d.top(); dy <= d.bottom(); ++dy)
                for (int dx = d.left(); dx <= d.right(); ++dx)
                    if (out.valid(dx, dy)) out.setPixel(dx, dy, image.pixel(x, y));
        }
    return out;
}

struct OpCase {
    std::string name;
    DrawOp op;
};

// Shapes of every kind, pens of every width the program uses.
const std::vector<OpCase>& shapes() {
    static const std::vector<OpCase> cases = {
        {"RowLineRight", LineOp{3, 5, 20, 5, kBlack, 1}},
        {"RowLineLeft", LineOp{20, 6, 3, 6, kBlack, 1}},
        {"ColumnLineDown", LineOp{4, 2, 4, 25, kBlack, 1}},
        {"ColumnLineUp", LineOp{5, 25, 5, 2, kBlack, 1}},
        {"RowLineWidth2", LineOp{3, 10, 30, 10, kRed, 2}},
        {"ColumnLineWidth3Up", LineOp{12, 28, 12, 3, kRed, 3}},
        {"Slanted", LineOp{2, 3, 35, 20, kBlack, 1}},
        {"SlantedWidth3", LineOp{35, 2, 4, 27, kBlue, 3}},
        {"ZeroLength", LineOp{7, 7, 7, 7, kBlack, 3}},
        {"Rectangle", RectOp{3, 4, 30, 20, kBlack, 1, kRed}},
        {"RectangleWidePen", RectOp{30, 25, 5, 6, kBlue, 3, std::nullopt}},
        {"Ellipse", EllipseOp{2, 2, 25, 19, kBlack, 2, kRed}},
        {"BoxPolygon", PolygonOp{{{5, 5}, {25, 5}, {25, 20}, {5, 20}}, kBlack, 1, kRed}},
        {"SlantedPolygon", PolygonOp{{{2, 2}, {30, 8}, {12, 27}}, kBlue, 2, kRed}},
        {"Gradient", GradientOp{2, 3, 38, 28, kRed, kBlue, false}},
        {"VerticalGradient", GradientOp{2, 3, 38, 28, kRed, kBlue, true}},
    };
    return cases;
}

class AtScaleOne : public ::testing::TestWithParam<OpCase> {};

TEST_P(AtScaleOne, IsTheLogicalRasterisation) {
    EXPECT_EQ(scaled(GetParam().op, 1), logical(GetParam().op));
}

INSTANTIATE_TEST_SUITE_P(Shapes, AtScaleOne, ::testing::ValuesIn(shapes()),
                         [](const auto& info) { return info.param.name; });

const OpCase& shape(const std::string& name) {
    for (const OpCase& c : shapes())
        if (c.name == name) return c;
    throw std::invalid_argument(name);
}

QRect box(const Pixels& p) {
    QRect r;
    for (const auto& [x, y] : p) r |= QRect(x, y, 1, 1);
    return r;
}

// Shapes along the rows and columns: at 2 the blown-up logical pixels
// exactly (gradients: the same pixels, each column with a colour of its own).
class AlongRowsAndColumnsAtScaleTwo : public ::testing::TestWithParam<std::string> {};

TEST_P(AlongRowsAndColumnsAtScaleTwo, CoverTheDevicePixelsOfTheirLogicalPixels) {
    const OpCase& c = shape(GetParam());
    const QImage logicalImage = logical(c.op);
    if (std::holds_alternative<GradientOp>(c.op))
        EXPECT_EQ(painted(scaled(c.op, 2)), painted(blownUp(logicalImage, 2)));
    else
        EXPECT_EQ(scaled(c.op, 2), blownUp(logicalImage, 2));
}

INSTANTIATE_TEST_SUITE_P(Shapes, AlongRowsAndColumnsAtScaleTwo,
                         ::testing::Values("RowLineRight", "RowLineLeft", "ColumnLineDown",
                                           "ColumnLineUp", "ZeroLength", "Rectangle",
                                           "RectangleWidePen", "BoxPolygon", "Gradient",
                                           "VerticalGradient"));

TEST(DeviceRaster, AWidePenAlongARowHasTheLogicalExtentAndRoundEnds) {
    // The device pen of 4 or 6 pixels is the round brush of that width: the
    // line covers the rows and columns of the logical one, its corners cut.
    for (const char* name : {"RowLineWidth2", "ColumnLineWidth3Up"}) {
        const Pixels device = painted(scaled(shape(name).op, 2));
        const Pixels blocks = painted(blownUp(logical(shape(name).op), 2));
        EXPECT_EQ(box(device), box(blocks)) << name;
        EXPECT_TRUE(std::includes(blocks.begin(), blocks.end(), device.begin(), device.end())) << name;
        EXPECT_LT(device.size(), blocks.size()) << name;
    }
}

// Whether every aligned 2 x 2 block of the image is of one colour, as in a
// blown-up logical image.
bool madeOfBlocks(const QImage& image) {
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p || image.pixel(x + 1, y + 1) != p)
                return false;
        }
    return true;
}

TEST(DeviceRaster, SlantedShapesAreDrawnAtTheDevicesResolution) {
    for (const char* name : {"Slanted", "SlantedWidth3", "Ellipse", "SlantedPolygon"})
        EXPECT_FALSE(madeOfBlocks(scaled(shape(name).op, 2))) << name;
    // A gradient's colours step per device column.
    const QImage g = scaled(GradientOp{0, 0, 40, 30, kRed, kBlue, false}, 2);
    EXPECT_NE(g.pixel(0, 0), g.pixel(1, 0));
}

TEST(DeviceRaster, ASlantedLineStartsInTheStartsPixelAndStopsBeforeTheEndPoints) {
    // Logical (2, 3) to (35, 20): the device pixels of logical columns 2 .. 34.
    const Pixels p = painted(scaled(LineOp{2, 3, 35, 20, kBlack, 1}, 2));
    int left = 1000, right = -1;
    for (const auto& [x, y] : p) {
        left = std::min(left, x);
        right = std::max(right, x);
    }
    EXPECT_EQ(left, 4);
    EXPECT_EQ(right, 69);
    EXPECT_TRUE(p.count({4, 6}) && p.count({5, 7}));  // the start's pixel, all of it
    EXPECT_FALSE(p.count({70, 40}) || p.count({70, 41}));  // not the end point's
    // A polyline's segments still join: the next segment starts where this
    // one stopped.
    QImage chain = blank(80, 60);
    rasteriseScaled(chain, LineOp{2, 3, 20, 12, kBlack, 1}, 2);
    rasteriseScaled(chain, LineOp{20, 12, 35, 20, kBlack, 1}, 2);
    const Pixels joined = painted(chain);
    for (int x = 4; x <= 69; ++x) {
        bool column = false;
        for (int y = 0; y < 60; ++y) column = column || joined.count({x, y});
        EXPECT_TRUE(column) << "gap at device column " << x;
    }
}

TEST(DeviceRaster, AtAFractionalScaleCornersAndLineEndsFollowTheDevicePixelsOfTheLogicalOnes) {
    const qreal s = 1.5;
    EXPECT_EQ(devicePixel(3, s), 5);  // 4.5 rounds up
    EXPECT_EQ(devicePixel(-3, s), -4);
    EXPECT_EQ(deviceRect(QRect(3, 4, 5, 2), s), QRect(QPoint(5, 6), QPoint(11, 8)));
    EXPECT_EQ(deviceWidth(1, s), 2);
    EXPECT_EQ(deviceWidth(3, s), 5);
    EXPECT_EQ(deviceWidth(0, s), 0);

    // A filled rectangle: its device rectangle exactly.
    Pixels want;
    const QRect r = deviceRect(QRect(QPoint(3, 4), QPoint(29, 19)), s);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) want.insert({x, y});
    EXPECT_EQ(painted(scaled(RectOp{3, 4, 30, 20, kBlack, 1, kRed}, s)), want);

    // A line along a row, either way: the device columns of its logical ones,
    // with a pen of 2 device pixels.
    for (const LineOp& op : {LineOp{3, 5, 20, 5, kBlack, 1}, LineOp{19, 5, 2, 5, kBlack, 1}}) {
        const Pixels p = painted(scaled(op, s));
        const int first = devicePixel(3, s), last = devicePixel(20, s) - 1;
        Pixels row;
        for (int x = first; x <= last; ++x)
            for (int y : {devicePixel(5, s), devicePixel(5, s) + 1}) row.insert({x, y});
        EXPECT_EQ(p, row) << op.x1 << " to " << op.x2;
    }
}

TEST(DeviceRaster, ReplayDrawsEachBandAsAWholeReplayDoes) {
    DrawList list;
    for (const OpCase& c : shapes()) list.add(c.op);
    QImage whole = blank(80, 60);
    replayScaled(list, whole, QPoint(0, 0), 2);
    for (int top = 0; top < 60; top += 7) {
        QImage band = blank(50, 7);
        replayScaled(list, band, QPoint(-20, -top), 2);
        for (int y = 0; y < 7 && top + y < 60; ++y)
            for (int x = 0; x < 50; ++x)
                ASSERT_EQ(band.pixel(x, y), whole.pixel(x + 20, top + y)) << x << "," << top + y;
    }
}

} // namespace
