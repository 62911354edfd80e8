/*
 * Draws recorded drawing operations onto a QImage. Rasteriser is a visitor with one overload per
 * operation kind, and each overload passes the operation's coordinates, colours and fill straight
 * to the matching raster call on a Canvas built over the target. replay draws the whole list,
 * while rasterise draws a single operation.
 */
#include "platform/draw_list.h"

#include "platform/raster.h"

namespace platform {
namespace {

struct Rasteriser {
    raster::Canvas& canvas;

    void operator()(const LineOp& op) const {
        raster::line(canvas, op.x1, op.y1, op.x2, op.y2, op.colour, op.width);
    }
    void operator()(const RectOp& op) const {
        raster::rectangle(canvas, op.x1, op.y1, op.x2, op.y2, op.pen, op.penWidth, op.fill);
    }
    void operator()(const PolygonOp& op) const {
        raster::polygon(canvas, op.points, op.pen, op.penWidth, op.fill);
    }
    void operator()(const EllipseOp& op) const {
        raster::ellipse(canvas, op.x1, op.y1, op.x2, op.y2, op.pen, op.penWidth, op.fill);
    }
    void operator()(const GradientOp& op) const {
        raster::gradient(canvas, op.x1, op.y1, op.x2, op.y2, op.from, op.to, op.vertical);
    }
};

} // namespace

void DrawList::replay(QImage& target) const {
    raster::Canvas canvas(target);
    const Rasteriser draw{canvas};
    // Operations are drawn in list order, so later ones paint over earlier ones.
    for (const DrawOp& op : ops_) std::visit(draw, op);
}

void rasterise(QImage& target, const DrawOp& op) {
    raster::Canvas canvas(target);
    std::visit(Rasteriser{canvas}, op);
}

} // namespace platform
