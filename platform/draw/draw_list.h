#pragma once
// Drawings recorded with a window: plain data in call order, replayed onto
// the window's pixels at every repaint, under its controls. The raster rules
// are those the program's charts were laid out with, not QPainter's:
// - a line leaves out its end point, and a zero-length line sets nothing;
// - rectangles, ellipses and gradients cover columns x1 .. x2 - 1 and rows
//   y1 .. y2 - 1 (right column and bottom row left out);
// - a horizontal gradient gives each column one colour;
// - a pen wider than 1 px stamps a brush of its width on every pixel of the
//   thin line, so a wide line too stops short of its end point (the exact
//   rules are in raster.h).
// Everything is drawn without anti-aliasing.
//
// Coordinates are (x, y) = (column, row) in the window's client area; the
// name-addressed operations of the toolkit take (row, column) and swap.

#include "platform/base/colour.h"

#include <QImage>
#include <QPoint>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace platform {

struct LineOp {
    int x1, y1, x2, y2;
    Colour colour;
    int width;
};
struct RectOp {
    int x1, y1, x2, y2;
    Colour pen;
    int penWidth;
    std::optional<Colour> fill;  // none: outline only
};
struct PolygonOp {
    std::vector<QPoint> points;  // (x, y)
    Colour pen;
    int penWidth;
    std::optional<Colour> fill;
};
struct EllipseOp {
    int x1, y1, x2, y2;  // the bounding rectangle, right and bottom excluded
    Colour pen;
    int penWidth;
    std::optional<Colour> fill;
};
struct GradientOp {
    int x1, y1, x2, y2;
    Colour from, to;
    bool vertical;  // false: from at the left column, to at the right
};

using DrawOp = std::variant<LineOp, RectOp, PolygonOp, EllipseOp, GradientOp>;

class DrawList {
public:
    void add(DrawOp op);
    void clear();
    const std::vector<DrawOp>& ops() const { return ops_; }

    // Replays every drawing in call order onto `target`, whose pixel (0, 0)
    // is the client area's top-left corner. `target` is ARGB32 or RGB32.
    void replay(QImage& target) const;
    // The same with the client area's pixel (x, y) at `origin` + (x, y) of
    // `target`, e.g. one band of the window at a time: the pixels that land
    // on `target` are those a whole replay gives. Drawings that cannot reach
    // `target` are passed over; only those kept for its rows are looked at.
    void replay(QImage& target, QPoint origin) const;

    // The drawings, by index in call order, that may reach a row from `top`
    // to `bottom` - 1, as the list keeps them: by bands of rows, each
    // drawing in the bands its rows (with the reach of a wide pen) fall in,
    // so that a band of a window is drawn without looking at the drawings
    // of the others. Rows outside 0 .. kIndexedRows - 1 give every drawing.
    static constexpr int kBandRows = 32;
    static constexpr int kIndexedRows = 1 << 15;
    std::vector<std::uint32_t> reachingRows(int top, int bottom) const;

private:
    std::vector<DrawOp> ops_;
    std::vector<std::vector<std::uint32_t>> bands_;  // band b: rows b * kBandRows ..
};

// Single operations, as replay() draws them; usable on any image.
void rasterise(QImage& target, const DrawOp& op);

} // namespace platform
