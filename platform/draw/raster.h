#pragma once
// The pixel rules shared by the recorded drawings and the button device
// context. Everything here writes opaque pixels straight into a QImage,
// clipped to the image, with no anti-aliasing:
// - a thin line is the classic Bresenham walk from the start towards the end
//   point, the end point itself left out; where the ideal line passes exactly
//   between two pixels the one on the start's side is taken;
// - a wider line stamps a brush of that width on every pixel of the thin
//   line: a square for widths 2 and 3, a disc from 4 up; the brush of an even
//   width covers the pixel and those above and to the left of it (width 2:
//   offsets -1 and 0), as a stroke centred on pixel centres fills them;
// - rectangles, ellipses and gradients cover columns x1 .. x2 - 1 and rows
//   y1 .. y2 - 1; their corners are normalised first;
// - an ellipse holds the pixels whose centres lie inside the ellipse
//   inscribed in those pixels' outer edges; its outline is its outermost
//   ring of pixels (one 4-neighbour layer per pen pixel), the fill the rest;
// - a polygon is filled with the alternate (even-odd) rule, a pixel counting
//   as inside when its centre is, left and top edges in, right and bottom
//   edges out; its outline is the closed run of thin or wide lines;
// - a pen width below 1 draws as 1.

#include "platform/base/colour.h"

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <algorithm>
#include <optional>
#include <vector>

namespace platform::raster {

// A view of a QImage for writing, with a shift added to every coordinate.
class Canvas {
public:
    Canvas(QImage& image, QPoint origin = QPoint(0, 0));

    int width() const { return width_; }
    int height() const { return height_; }

    // All coordinates are before the shift.
    void set(long long x, long long y, Colour colour) {
        const long long px = x + origin_.x(), py = y + origin_.y();
        if (px < 0 || py < 0 || px >= width_ || py >= height_) return;
        if (bits_) reinterpret_cast<QRgb*>(bits_ + py * stride_)[px] = opaque(colour);
        else setOther(px, py, colour);
    }
    // Columns x1 .. x2 inclusive of row y.
    void span(long long y, long long x1, long long x2, Colour colour) {
        const long long py = y + origin_.y();
        if (py < 0 || py >= height_) return;
        const long long from = std::max<long long>(x1 + origin_.x(), 0);
        const long long to = std::min<long long>(x2 + origin_.x(), width_ - 1);
        if (from > to) return;
        if (bits_) {
            QRgb* row = reinterpret_cast<QRgb*>(bits_ + py * stride_);
            std::fill(row + from, row + to + 1, opaque(colour));
        } else {
            for (long long px = from; px <= to; ++px) setOther(px, py, colour);
        }
    }
    // Rows y1 .. y2 inclusive of column x.
    void column(long long x, long long y1, long long y2, Colour colour) {
        const long long px = x + origin_.x();
        if (px < 0 || px >= width_) return;
        const long long from = std::max<long long>(y1 + origin_.y(), 0);
        const long long to = std::min<long long>(y2 + origin_.y(), height_ - 1);
        for (long long py = from; py <= to; ++py) {
            if (bits_) reinterpret_cast<QRgb*>(bits_ + py * stride_)[px] = opaque(colour);
            else setOther(px, py, colour);
        }
    }

    QPoint origin() const { return origin_; }

private:
    static QRgb opaque(Colour c) { return qRgb(redOf(c), greenOf(c), blueOf(c)); }
    // A pixel of an image that is not of a 32-bit format; (px, py) is in it.
    void setOther(long long px, long long py, Colour colour);

    QImage& image_;
    uchar* bits_ = nullptr;  // null: not a 32-bit format, written pixel by pixel
    qsizetype stride_ = 0;
    int width_ = 0, height_ = 0;
    QPoint origin_;
};

// A shape as one run of columns per row; a row with right < left is empty.
struct Row {
    int y, left, right;
};
using Rows = std::vector<Row>;

void line(Canvas& c, int x1, int y1, int x2, int y2, Colour colour, int width);

// Outline `penWidth` pixels thick inside the rectangle, fill inside that.
void rectangle(Canvas& c, int x1, int y1, int x2, int y2, Colour pen, int penWidth,
               std::optional<Colour> fill);

void ellipse(Canvas& c, int x1, int y1, int x2, int y2, Colour pen, int penWidth,
             std::optional<Colour> fill);

// Rectangle with corners cut by quarters of an ellipseW x ellipseH ellipse.
void roundRect(Canvas& c, int x1, int y1, int x2, int y2, int ellipseW, int ellipseH,
               Colour pen, int penWidth, std::optional<Colour> fill);

void polygon(Canvas& c, const std::vector<QPoint>& points, Colour pen, int penWidth,
             std::optional<Colour> fill);
// The inside of a polygon alone, by the rule above, without its outline.
void polygonFill(Canvas& c, const std::vector<QPoint>& points, Colour fill);

// Column i of n (or row i of n when vertical) takes from + (to - from) * i / n,
// worked on the 16-bit colour scale (channel * 256) with the quotient cut
// toward zero, then the high byte taken. The first column is `from`; the
// far edge, which is left out, would be `to`.
void gradient(Canvas& c, int x1, int y1, int x2, int y2, Colour from, Colour to, bool vertical);

// One channel of that rule, for the tests and the benchmark.
int gradientChannel(int from, int to, long long i, long long n);

// The rows of an ellipse or rounded rectangle, for tests of the shapes.
Rows ellipseRows(int x1, int y1, int x2, int y2);
Rows roundRectRows(int x1, int y1, int x2, int y2, int ellipseW, int ellipseH);

} // namespace platform::raster
