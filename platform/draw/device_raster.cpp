#include "platform/draw/device_raster.h"

#include "platform/draw/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {
namespace {

using i64 = long long;

// Far beyond any window, and small enough for the raster's arithmetic.
constexpr i64 kLimit = i64(1) << 30;

int device(i64 logical, qreal scale) {
    const double v = std::floor(static_cast<double>(logical) * scale + 0.5);
    return static_cast<int>(std::clamp<double>(v, -kLimit, kLimit));
}

// A line as the device walks it: from (x1, y1) up to (x2, y2), the end
// left out, with a pen of `width` device pixels.
struct DeviceLine {
    int x1, y1, x2, y2, width;
};

DeviceLine deviceLine(int x1, int y1, int x2, int y2, int width, qreal s) {
    const int w = std::max(1, width);
    const int wd = deviceWidth(w, s);
    const int lo = -(w / 2);  // the logical pen's first pixel from the walked one
    // The device pixel the pen of logical pixel p is stamped on, so that it
    // starts where the logical pen starts on the side the line comes from:
    // at a fractional scale a logical pixel may have fewer device pixels
    // than the pen.
    auto centre = [&](int p, i64 direction) {
        if (direction >= 0) return device(static_cast<i64>(p) + lo, s) + wd / 2;
        return device(static_cast<i64>(p) + lo + w, s) - wd + wd / 2;
    };
    // Where the device walk stops (left out) along an axis on which the
    // logical line goes from p1 to p2, so that its pen ends where the
    // logical pen at the last pixel before p2 ends.
    auto stop = [&](int p1, int p2) {
        if (p2 > p1) return device(static_cast<i64>(p2) - 1 + lo + w, s) - (wd - wd / 2) + 1;
        return device(static_cast<i64>(p2) + 1 + lo, s) + wd / 2 - 1;
    };
    const i64 dx = static_cast<i64>(x2) - x1, dy = static_cast<i64>(y2) - y1;
    const int cx = centre(x1, dx), cy = centre(y1, dy);
    DeviceLine line{cx, cy, cx, cy, wd};
    if (dx == 0 && dy == 0) return line;  // a zero-length line sets nothing
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int majorFrom = xMajor ? cx : cy, minorFrom = xMajor ? cy : cx;
    const int majorTo = xMajor ? centre(x2, dx) : centre(y2, dy);
    const int minorTo = xMajor ? centre(y2, dy) : centre(x2, dx);
    if (majorTo == majorFrom) return line;
    const int majorStop = xMajor ? stop(x1, x2) : stop(y1, y2);
    // The minor end keeps the line's slope.
    const double t = static_cast<double>(majorStop - majorFrom) / (majorTo - majorFrom);
    const int minorStop = minorFrom + static_cast<int>(std::lround((minorTo - minorFrom) * t));
    if (xMajor) {
        line.x2 = majorStop;
        line.y2 = minorStop;
    } else {
        line.x2 = minorStop;
        line.y2 = majorStop;
    }
    return line;
}

struct ScaledRasteriser {
    raster::Canvas& canvas;
    qreal s;

    int d(int v) const { return device(v, s); }

    void line(int x1, int y1, int x2, int y2, Colour colour, int width) const {
        const DeviceLine l = deviceLine(x1, y1, x2, y2, width, s);
        raster::line(canvas, l.x1, l.y1, l.x2, l.y2, colour, l.width);
    }
    void operator()(const LineOp& op) const { line(op.x1, op.y1, op.x2, op.y2, op.colour, op.width); }
    void operator()(const RectOp& op) const {
        raster::rectangle(canvas, d(op.x1), d(op.y1), d(op.x2), d(op.y2), op.pen,
                          deviceWidth(std::max(1, op.penWidth), s), op.fill);
    }
    void operator()(const EllipseOp& op) const {
        raster::ellipse(canvas, d(op.x1), d(op.y1), d(op.x2), d(op.y2), op.pen,
                        deviceWidth(std::max(1, op.penWidth), s), op.fill);
    }
    void operator()(const GradientOp& op) const {
        raster::gradient(canvas, d(op.x1), d(op.y1), d(op.x2), d(op.y2), op.from, op.to, op.vertical);
    }
    void operator()(const PolygonOp& op) const {
        const size_t n = op.points.size();
        if (n < 2) return;
        if (op.fill) {
            std::vector<QPoint> points;
            points.reserve(n);
            for (const QPoint& p : op.points) points.emplace_back(d(p.x()), d(p.y()));
            raster::polygonFill(canvas, points, *op.fill);
        }
        for (size_t i = 0; i < n; ++i) {
            const QPoint& a = op.points[i];
            const QPoint& b = op.points[(i + 1) % n];
            line(a.x(), a.y(), b.x(), b.y(), op.pen, op.penWidth);
        }
    }
};

// The logical box a drawing's pixels stay within, its pen's reach added.
struct Bounds {
    i64 left, top, right, bottom;  // right and bottom included

    static Bounds of(i64 x1, i64 y1, i64 x2, i64 y2, i64 margin) {
        return {std::min(x1, x2) - margin, std::min(y1, y2) - margin, std::max(x1, x2) + margin,
                std::max(y1, y2) + margin};
    }
    static i64 pen(int width) { return std::max(1, width) + 1; }

    Bounds operator()(const LineOp& op) const { return of(op.x1, op.y1, op.x2, op.y2, pen(op.width)); }
    Bounds operator()(const RectOp& op) const { return of(op.x1, op.y1, op.x2, op.y2, 1); }
    Bounds operator()(const EllipseOp& op) const { return of(op.x1, op.y1, op.x2, op.y2, 1); }
    Bounds operator()(const GradientOp& op) const { return of(op.x1, op.y1, op.x2, op.y2, 1); }
    Bounds operator()(const PolygonOp& op) const {
        if (op.points.empty()) return {1, 1, 0, 0};
        Bounds b = of(op.points[0].x(), op.points[0].y(), op.points[0].x(), op.points[0].y(), 0);
        for (const QPoint& p : op.points) {
            b.left = std::min<i64>(b.left, p.x());
            b.right = std::max<i64>(b.right, p.x());
            b.top = std::min<i64>(b.top, p.y());
            b.bottom = std::max<i64>(b.bottom, p.y());
        }
        const i64 m = pen(op.penWidth);
        return {b.left - m, b.top - m, b.right + m, b.bottom + m};
    }
};

} // namespace

int devicePixel(int logical, qreal scale) { return device(logical, scale); }

QRect deviceRect(const QRect& logical, qreal scale) {
    const int left = device(logical.left(), scale), top = device(logical.top(), scale);
    return QRect(QPoint(left, top),
                 QPoint(device(static_cast<i64>(logical.right()) + 1, scale) - 1,
                        device(static_cast<i64>(logical.bottom()) + 1, scale) - 1));
}

int deviceWidth(int width, qreal scale) {
    if (width <= 0) return 0;
    return std::max(1, static_cast<int>(std::lround(width * scale)));
}

void replayScaled(const DrawList& list, QImage& target, QPoint origin, qreal scale) {
    raster::Canvas canvas(target, origin);
    const ScaledRasteriser draw{canvas, scale};
    const i64 left = -static_cast<i64>(origin.x()), top = -static_cast<i64>(origin.y());
    const i64 right = left + target.width(), bottom = top + target.height();
    for (const DrawOp& op : list.ops()) {
        const Bounds b = std::visit(Bounds{}, op);
        if (device(b.left, scale) >= right || device(b.right + 1, scale) <= left ||
            device(b.top, scale) >= bottom || device(b.bottom + 1, scale) <= top)
            continue;
        std::visit(draw, op);
    }
}

void rasteriseScaled(QImage& target, const DrawOp& op, qreal scale) {
    raster::Canvas canvas(target);
    std::visit(ScaledRasteriser{canvas, scale}, op);
}

} // namespace platform
