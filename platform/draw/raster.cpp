/*
 * Implements the canvas's pixel rules. Lines use an integer Bresenham walk that starts at the
 * first step able to reach the image. Ellipses and rounded rectangles are built as runs of columns
 * per row, only for rows near the image, then eroded once per pen pixel to split outline from
 * fill; rectangles, polygons and gradients write their spans directly. Each routine limits its
 * work to the canvas's shifted bounds, and the canvas clips every pixel again. Products of
 * coordinates are worked in 64 or 128 bits so the exact tests stay in whole numbers.
 */
#include "platform/draw/raster.h"
#include "platform/qt/qcolour.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform::raster {
namespace {

using i64 = long long;
using i128 = __int128;

// Rounds a / b up: ceilDiv(3, 2) is 2 and ceilDiv(-3, 2) is -1.
i128 ceilDiv(i128 a, i128 b) {  // b > 0
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

void normalise(int& a, int& b) {
    if (b < a) std::swap(a, b);
}

// The square or disc a wide pen stamps on every pixel of the thin line.
struct Brush {
    Rows rows;  // y and the column range relative to the pixel
};

// Doubled offsets u, v put the brush centre on a pixel centre for an odd width and on the corner
// between four pixels for an even one; a pixel is in when its centre lies in the disc of diameter
// width. Example: width 3 keeps all nine pixels (corners 8 <= 9); width 4 covers offsets -2 .. 1,
// and the corner with u = v = 3 gives 18 > 16 and drops, while (3, 1) gives 10 and stays.
Brush makeBrush(int width) {
    Brush brush;
    const int lo = -(width / 2);
    const int parity = width % 2;
    const i64 limit = static_cast<i64>(width) * width;
    for (int b = lo; b < lo + width; ++b) {
        // left > right marks a row with no pixel yet; rows left without any pixel are not stored.
        int left = 1, right = 0;
        for (int a = lo; a < lo + width; ++a) {
            const i64 u = 2 * a + 1 - parity, v = 2 * b + 1 - parity;
            if (u * u + v * v <= limit) {
                if (left > right) left = a;
                right = a;
            }
        }
        if (left <= right) brush.rows.push_back({b, left, right});
    }
    return brush;
}

// Peels the outermost 4-neighbour layer off a shape whose rows are
// consecutive, one run per row.
Rows eroded(const Rows& rows) {
    Rows out(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        // A pixel stays only when its left and right neighbours (the shrink by one) and those
        // above and below (the intersection with the neighbour rows' runs) are in the shape; the
        // first and last rows have no row beyond them and come out empty.
        Row r = rows[i];
        r.left += 1;
        r.right -= 1;
        if (i == 0 || i + 1 == rows.size()) {
            r.right = r.left - 1;
        } else {
            // An empty neighbour row, right < left, makes this intersection empty too.
            r.left = std::max({r.left, rows[i - 1].left, rows[i + 1].left});
            r.right = std::min({r.right, rows[i - 1].right, rows[i + 1].right});
        }
        out[i] = r;
    }
    return out;
}

void drawRows(Canvas& c, const Rows& rows, Colour pen, int penWidth, std::optional<Colour> fill) {
    Rows inner = rows;
    // After k erosions `inner` is the shape minus a ring k pixels wide, and that ring becomes the
    // outline.
    for (int k = 0; k < std::max(1, penWidth); ++k) inner = eroded(inner);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& o = rows[i];
        const Row& in = inner[i];
        if (o.right < o.left) continue;
        // No inside left in this row, as near the top and bottom: the whole row is outline.
        if (in.right < in.left) {
            c.span(o.y, o.left, o.right, pen);
            continue;
        }
        // Pen on either side of the inner run, fill between; without a fill the inside keeps its
        // pixels.
        c.span(o.y, o.left, in.left - 1, pen);
        c.span(o.y, in.right + 1, o.right, pen);
        if (fill) c.span(o.y, in.left, in.right, *fill);
    }
}

// Row y of the ellipse inscribed in columns x1 .. x2 - 1 and rows
// y1 .. y2 - 1 (corners normalised, both sizes above 0). Doubled offsets
// from the centre keep the test in whole numbers: a pixel is in when
// dx^2 H^2 + dy^2 W^2 <= W^2 H^2.
Row ellipseRow(int x1, int y1, int x2, int y2, int y) {
    // Sizes in 64 bits so that x2 - x1 cannot overflow int.
    const i64 w = static_cast<i64>(x2) - x1, h = static_cast<i64>(y2) - y1;
    // Twice the distance of row y's pixel centre from the centre row: 2(y + 0.5) - (y1 + y2).
    const i64 dy = 2 * static_cast<i64>(y) + 1 - (static_cast<i64>(y1) + y2);
    // room is W^2 (H^2 - dy^2): a doubled column offset dx is in when dx^2 H^2 <= room.
    const i128 room = static_cast<i128>(w) * w * (static_cast<i128>(h) * h - static_cast<i128>(dy) * dy);
    const i128 h2 = static_cast<i128>(h) * h;
    // The floating square root is an estimate; the two loops settle it on the largest reach with
    // reach^2 H^2 <= room exactly.
    i64 reach = static_cast<i64>(std::floor(std::sqrt(static_cast<long double>(room) / static_cast<long double>(h2))));
    while (static_cast<i128>(reach + 1) * (reach + 1) * h2 <= room) ++reach;
    while (reach > 0 && static_cast<i128>(reach) * reach * h2 > room) --reach;
    if ((reach & 1) != ((w + 1) & 1)) --reach;  // doubled offsets of pixel centres share w + 1's parity
    if (reach < 0) return {y, 1, 0};
    // Pixel x has doubled offset 2x + 1 - x1 - x2, so x = (twiceCentre + offset) / 2, exact once
    // the parity matches.
    const i64 twiceCentre = static_cast<i64>(x1) + x2 - 1;
    // Example for columns and rows 0 .. 3 (x2 = y2 = 4), row 0: dy = -3, room = 16 * 7 = 112,
    // reach 2 cut to 1 for parity, giving columns 1 .. 2; row 1 gives reach 3 and columns 0 .. 3.
    return {y, static_cast<int>((twiceCentre - reach) / 2), static_cast<int>((twiceCentre + reach) / 2)};
}

// The rows a shape must be worked out for so that its visible rows come
// out right after `penWidth` erosions.
void workRows(const Canvas& c, int y1, int y2, int penWidth, int& from, int& to) {
    // Each erosion spoils one more row at each cut end of the row list, so penWidth + 1 extra rows
    // past the image on both sides keep those rows out of sight. Image rows are -origin.y ..
    // height - origin.y - 1 here.
    const i64 margin = std::max(1, penWidth) + 1;
    from = static_cast<int>(std::max<i64>(y1, -static_cast<i64>(c.origin().y()) - margin));
    to = static_cast<int>(std::min<i64>(y2, static_cast<i64>(c.height()) - c.origin().y() + margin));
}

// Sides beyond this many pixels (far past any window) draw nothing, which
// keeps the squared sizes of the inside test within 128 bits.
constexpr i64 kMaxShapeSide = i64(1) << 30;

// Both sizes positive and at most kMaxShapeSide.
bool drawableBox(int x1, int y1, int x2, int y2) {
    return x2 > x1 && y2 > y1 && static_cast<i64>(x2) - x1 <= kMaxShapeSide &&
           static_cast<i64>(y2) - y1 <= kMaxShapeSide;
}

Rows ellipseRowsIn(int x1, int y1, int x2, int y2, int from, int to) {
    Rows rows;
    if (!drawableBox(x1, y1, x2, y2)) return rows;
    // Rows of the box outside from .. to - 1 are never worked out.
    for (int y = from; y < to; ++y) rows.push_back(ellipseRow(x1, y1, x2, y2, y));
    return rows;
}

Rows roundRectRowsIn(int x1, int y1, int x2, int y2, int ew, int eh, int from, int to) {
    Rows rows;
    if (!drawableBox(x1, y1, x2, y2)) return rows;
    // A corner larger than the box is cut to the box, and a negative size gives square corners.
    ew = std::clamp(ew, 0, x2 - x1);
    eh = std::clamp(eh, 0, y2 - y1);
    for (int y = from; y < to; ++y) {
        int inset = 0;
        const int k = std::min(y - y1, y2 - 1 - y);  // rows from the nearer edge
        // Only rows within half the corner height are cut; one corner row serves top and bottom
        // and both sides. Example for ew = eh = 4: row k = 0 of the 4 x 4 corner ellipse is
        // columns 1 .. 2, so the top and bottom rows are inset by 1, and k = 1 has inset 0.
        if (ew > 0 && eh > 0 && k <= (eh - 1) / 2) {
            const Row corner = ellipseRow(x1, y1, x1 + ew, y1 + eh, y1 + k);
            // A corner row with no pixel still insets by half the corner width.
            inset = corner.right < corner.left ? ew / 2 : corner.left - x1;
        }
        rows.push_back({y, x1 + inset, x2 - 1 - inset});
    }
    return rows;
}

} // namespace

Canvas::Canvas(QImage& image, QPoint origin)
    : image_(image), width_(image.width()), height_(image.height()), origin_(origin) {
    const QImage::Format f = image.format();
    // These formats take QRgb values straight through bits() with the row stride; any other format
    // goes through setOther.
    if (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
        f == QImage::Format_ARGB32_Premultiplied) {
        bits_ = image.bits();
        stride_ = image.bytesPerLine();
    }
}

void Canvas::setOther(long long px, long long py, Colour colour) {
    // setPixelColor converts to the image's own format.
    image_.setPixelColor(static_cast<int>(px), static_cast<int>(py), toQColor(colour));
}

void line(Canvas& c, int x1, int y1, int x2, int y2, Colour colour, int width) {
    // Differences in 64 bits, since x2 - x1 can exceed int.
    const i64 dx = std::llabs(static_cast<i64>(x2) - x1), dy = std::llabs(static_cast<i64>(y2) - y1);
    // A diagonal, dx equal to dy, walks along x.
    const bool xMajor = dx >= dy;
    const i64 n = xMajor ? dx : dy;  // pixels set: the start up to one before the end
    if (n == 0) return;
    const i64 m = xMajor ? dy : dx;
    const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
    const int pen = std::max(1, width);

    // Only the steps whose major coordinate can reach the image are walked.
    const i64 margin = pen;
    const i64 major0 = xMajor ? x1 : y1;
    const i64 majorOrigin = xMajor ? c.origin().x() : c.origin().y();
    const i64 low = -majorOrigin - margin;
    const i64 high = (xMajor ? c.width() : c.height()) - majorOrigin + margin;
    const int s = xMajor ? sx : sy;
    // Step i has major coordinate major0 + s * i; solving low <= major0 + s * i <= high gives the
    // steps that can reach the image with the pen's margin, then clamped to 0 .. n - 1.
    i64 first = s > 0 ? low - major0 : major0 - high;
    i64 last = s > 0 ? high - major0 : major0 - low;
    first = std::max<i64>(first, 0);
    last = std::min<i64>(last, n - 1);
    if (first > last) return;

    // Minor offset of step i: i * m / n rounded to nearest, halves toward the start.
    i64 offset = static_cast<i64>(ceilDiv(static_cast<i128>(2) * first * m - n, static_cast<i128>(2) * n));
    // decision is 2n times how far step first + 1's exact offset minus a half exceeds offset;
    // positive means the next step moves one minor pixel. Each step adds 2m, each move takes off
    // 2n, so the loop never divides.
    i64 decision = static_cast<i64>(static_cast<i128>(2) * (first + 1) * m - n - static_cast<i128>(2) * n * offset);

    // A thin line along a row or a column is one run.
    if (pen == 1 && m == 0) {
        // The first and last walked pixels, in either order depending on direction.
        const i64 a = (xMajor ? x1 : y1) + s * first, b = (xMajor ? x1 : y1) + s * last;
        if (xMajor) c.span(y1, std::min(a, b), std::max(a, b), colour);
        else c.column(x1, std::min(a, b), std::max(a, b), colour);
        return;
    }

    // A brush only for pens above 1; a thin line sets single pixels.
    const Brush brush = pen > 1 ? makeBrush(pen) : Brush{};
    for (i64 i = first; i <= last; ++i) {
        const i64 x = xMajor ? x1 + sx * i : x1 + sx * offset;
        const i64 y = xMajor ? y1 + sy * offset : y1 + sy * i;
        if (pen == 1) {
            c.set(x, y, colour);
        } else {
            // Each brush row is one span, stamped around the thin line's pixel.
            for (const Row& r : brush.rows) c.span(y + r.y, x + r.left, x + r.right, colour);
        }
        if (decision > 0) {
            ++offset;
            decision -= 2 * n;
        }
        decision += 2 * m;
    }
}

void rectangle(Canvas& c, int x1, int y1, int x2, int y2, Colour pen, int penWidth,
               std::optional<Colour> fill) {
    normalise(x1, x2);
    normalise(y1, y2);
    // A zero width or height draws nothing.
    if (x2 <= x1 || y2 <= y1) return;
    const int p = std::max(1, penWidth);
    int from = 0, to = 0;
    // No erosion follows, so the rows are only clipped to near the image.
    workRows(c, y1, y2, 0, from, to);
    for (int y = from; y < to; ++y) {
        // Rows within p of the top or bottom, or a rectangle too narrow for an inside, are all
        // pen. Example x1 = 0, x2 = 10, p = 2: middle rows get pen at columns 0 .. 1 and 8 .. 9,
        // fill at 2 .. 7.
        if (y - y1 < p || y2 - 1 - y < p || x2 - x1 <= 2 * p) {
            c.span(y, x1, x2 - 1, pen);
            continue;
        }
        c.span(y, x1, x1 + p - 1, pen);
        c.span(y, x2 - p, x2 - 1, pen);
        if (fill) c.span(y, x1 + p, x2 - p - 1, *fill);
    }
}

void ellipse(Canvas& c, int x1, int y1, int x2, int y2, Colour pen, int penWidth,
             std::optional<Colour> fill) {
    normalise(x1, x2);
    normalise(y1, y2);
    int from = 0, to = 0;
    workRows(c, y1, y2, penWidth, from, to);
    drawRows(c, ellipseRowsIn(x1, y1, x2, y2, from, to), pen, penWidth, fill);
}

void roundRect(Canvas& c, int x1, int y1, int x2, int y2, int ellipseW, int ellipseH,
               Colour pen, int penWidth, std::optional<Colour> fill) {
    normalise(x1, x2);
    normalise(y1, y2);
    int from = 0, to = 0;
    workRows(c, y1, y2, penWidth, from, to);
    drawRows(c, roundRectRowsIn(x1, y1, x2, y2, ellipseW, ellipseH, from, to), pen, penWidth, fill);
}

void polygonFill(Canvas& c, const std::vector<QPoint>& points, Colour fill) {
    const size_t n = points.size();
    // Fewer than three points enclose nothing.
    if (n < 3) return;
    int top = points[0].y(), bottom = points[0].y();
    for (const QPoint& p : points) {
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    int from = 0, to = 0;
    // Rows top .. bottom - 1, clipped, since every edge leaves out its bottom row.
    workRows(c, top, bottom, 0, from, to);
    std::vector<i64> crossings;
    for (int y = from; y < to; ++y) {
        crossings.clear();
        for (size_t i = 0; i < n; ++i) {
            const QPoint& a = points[i];
            const QPoint& b = points[(i + 1) % n];
            if (a.y() == b.y()) continue;
            // Each edge holds its top row and not its bottom one, so a vertex where the outline
            // passes straight on counts once.
            if (y < std::min(a.y(), b.y()) || y >= std::max(a.y(), b.y())) continue;
            // The first pixel centre at or right of the crossing.
            i128 den = static_cast<i64>(b.y()) - a.y();
            // num / den is the edge's x at row y: a.x + (y - a.y)(b.x - a.x) / (b.y - a.y), in 128
            // bits.
            i128 num = static_cast<i128>(a.x()) * den + static_cast<i128>(static_cast<i64>(y) - a.y()) * (static_cast<i64>(b.x()) - a.x());
            // Made positive, as ceilDiv needs.
            if (den < 0) {
                den = -den;
                num = -num;
            }
            crossings.push_back(static_cast<i64>(ceilDiv(num, den)));
        }
        // Sorted crossings pair up left to right, the left column in and the right out. Example:
        // square (0, 0), (4, 0), (4, 4), (0, 4) gives rows 0 .. 3 crossings 0 and 4, so columns 0
        // .. 3.
        std::sort(crossings.begin(), crossings.end());
        for (size_t k = 0; k + 1 < crossings.size(); k += 2)
            c.span(y, crossings[k], crossings[k + 1] - 1, fill);
    }
}

void polygon(Canvas& c, const std::vector<QPoint>& points, Colour pen, int penWidth,
             std::optional<Colour> fill) {
    const size_t n = points.size();
    if (n < 2) return;
    // The fill comes first so that the outline is drawn over the edge pixels; the modulo closes
    // the outline from the last point back to the first.
    if (fill) polygonFill(c, points, *fill);
    for (size_t i = 0; i < n; ++i) {
        const QPoint& a = points[i];
        const QPoint& b = points[(i + 1) % n];
        line(c, a.x(), a.y(), b.x(), b.y(), pen, penWidth);
    }
}

int gradientChannel(int from, int to, long long i, long long n) {
    // No columns: the start colour.
    if (n <= 0) return from;
    // Example: 0 to 255 at i = 1 of n = 2 gives 255 * 256 / 2 = 32640, high byte 127.
    const i64 v = static_cast<i64>(from) * 256 + (static_cast<i64>(to) - from) * 256 * i / n;
    return static_cast<int>(v >> 8);
}

void gradient(Canvas& c, int x1, int y1, int x2, int y2, Colour from, Colour to, bool vertical) {
    normalise(x1, x2);
    normalise(y1, y2);
    if (x2 <= x1 || y2 <= y1) return;
    auto colourAt = [&](i64 i, i64 n) {
        return rgb(gradientChannel(redOf(from), redOf(to), i, n),
                   gradientChannel(greenOf(from), greenOf(to), i, n),
                   gradientChannel(blueOf(from), blueOf(to), i, n));
    };
    int rowFrom = 0, rowTo = 0;
    workRows(c, y1, y2, 0, rowFrom, rowTo);
    if (vertical) {
        // One colour per row, i counted from y1 over the box height.
        for (int y = rowFrom; y < rowTo; ++y)
            c.span(y, x1, x2 - 1, colourAt(static_cast<i64>(y) - y1, static_cast<i64>(y2) - y1));
        return;
    }
    // One colour per visible column, then runs of equal colour per row.
    const i64 colFrom = std::max<i64>(x1, -static_cast<i64>(c.origin().x()));
    const i64 colTo = std::min<i64>(x2, static_cast<i64>(c.width()) - c.origin().x());
    if (colFrom >= colTo) return;
    struct Run {
        int left, right;
        Colour colour;
    };
    std::vector<Run> runs;
    for (i64 x = colFrom; x < colTo; ++x) {
        const Colour col = colourAt(x - x1, static_cast<i64>(x2) - x1);
        if (!runs.empty() && runs.back().colour == col) runs.back().right = static_cast<int>(x);
        else runs.push_back({static_cast<int>(x), static_cast<int>(x), col});
    }
    for (int y = rowFrom; y < rowTo; ++y)
        for (const Run& r : runs) c.span(y, r.left, r.right, r.colour);
}

// All rows y1 .. y2 - 1, with no canvas to clip to.
Rows ellipseRows(int x1, int y1, int x2, int y2) {
    normalise(x1, x2);
    normalise(y1, y2);
    return ellipseRowsIn(x1, y1, x2, y2, y1, y2);
}

Rows roundRectRows(int x1, int y1, int x2, int y2, int ellipseW, int ellipseH) {
    normalise(x1, x2);
    normalise(y1, y2);
    return roundRectRowsIn(x1, y1, x2, y2, ellipseW, ellipseH, y1, y2);
}

} // namespace platform::raster
