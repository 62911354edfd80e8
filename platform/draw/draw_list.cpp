/*
 * Records drawings as variants and replays them through the raster routines, either whole or onto
 * an image that shows one shifted part of the window. Next to the drawings, add keeps an index of
 * row bands, each naming the drawings whose rows, widened by a wide pen's reach, touch it. The
 * shifted replay asks that index for its rows, then tests each drawing's full box, columns too,
 * against the image before drawing it. Indices stay ascending, so drawings replay in call order,
 * later ones over earlier.
 */
#include "platform/draw/draw_list.h"

#include "platform/draw/raster.h"

#include <algorithm>

namespace platform {
namespace {

// Sends each kind of drawing to its raster routine on one canvas, so a replay is one std::visit
// per drawing.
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

// Whether a drawing's pixels can fall in columns left .. right - 1 and
// rows top .. bottom - 1; a wide pen reaches at most its width beyond the
// thin line.
struct Reaches {
    // The target's rectangle in client coordinates, right and bottom excluded.
    long long left, top, right, bottom;

    // An excluded right or bottom edge equal to left or top still counts as reaching, so the test
    // errs toward keeping a drawing; the canvas clips what it then sets.
    bool box(long long x1, long long y1, long long x2, long long y2, long long margin) const {
        return std::min(x1, x2) - margin < right && std::max(x1, x2) + margin >= left &&
               std::min(y1, y2) - margin < bottom && std::max(y1, y2) + margin >= top;
    }
    // The margin is the pen's width, at least 1, which covers a brush's reach from the thin line.
    static long long pen(int width) { return std::max(1, width); }

    bool operator()(const LineOp& op) const { return box(op.x1, op.y1, op.x2, op.y2, pen(op.width)); }
    bool operator()(const RectOp& op) const { return box(op.x1, op.y1, op.x2, op.y2, 0); }
    bool operator()(const EllipseOp& op) const { return box(op.x1, op.y1, op.x2, op.y2, 0); }
    bool operator()(const GradientOp& op) const { return box(op.x1, op.y1, op.x2, op.y2, 0); }
    bool operator()(const PolygonOp& op) const {
        // An empty polygon draws nothing and so reaches nothing.
        if (op.points.empty()) return false;
        long long x1 = op.points[0].x(), x2 = x1, y1 = op.points[0].y(), y2 = y1;
        for (const QPoint& p : op.points) {
            x1 = std::min<long long>(x1, p.x());
            x2 = std::max<long long>(x2, p.x());
            y1 = std::min<long long>(y1, p.y());
            y2 = std::max<long long>(y2, p.y());
        }
        return box(x1, y1, x2, y2, pen(op.penWidth));
    }
};

// The rows a drawing's pixels may fall in, first and last, as Reaches
// tests them.
struct RowsOf {
    using Span = std::pair<long long, long long>;
    static Span box(long long y1, long long y2, long long margin) {
        return {std::min(y1, y2) - margin, std::max(y1, y2) + margin};
    }
    Span operator()(const LineOp& op) const { return box(op.y1, op.y2, Reaches::pen(op.width)); }
    Span operator()(const RectOp& op) const { return box(op.y1, op.y2, 0); }
    Span operator()(const EllipseOp& op) const { return box(op.y1, op.y2, 0); }
    Span operator()(const GradientOp& op) const { return box(op.y1, op.y2, 0); }
    Span operator()(const PolygonOp& op) const {
        // {1, 0} is an empty span, first after last, which add turns into no band at all.
        if (op.points.empty()) return {1, 0};
        long long y1 = op.points[0].y(), y2 = y1;
        for (const QPoint& p : op.points) {
            y1 = std::min<long long>(y1, p.y());
            y2 = std::max<long long>(y2, p.y());
        }
        return box(y1, y2, Reaches::pen(op.penWidth));
    }
};

} // namespace

void DrawList::add(DrawOp op) {
    // Example with kBandRows 32: a width-3 line from row 10 to row 40 spans rows 7 .. 43, so bands
    // 0 and 1 both get its index.
    const auto [first, last] = std::visit(RowsOf{}, op);
    // A drawing wholly outside the indexed rows goes into no band; reachingRows answers
    // out-of-range rows with every drawing instead.
    const long long from = std::max<long long>(first, 0);
    const long long to = std::min<long long>(last, kIndexedRows - 1);
    if (from <= to) {
        const auto lastBand = static_cast<size_t>(to / kBandRows);
        // bands_ grows only as far as the last band any drawing reaches; lookups cap at its size.
        if (bands_.size() <= lastBand) bands_.resize(lastBand + 1);
        for (auto b = static_cast<size_t>(from / kBandRows); b <= lastBand; ++b)
            bands_[b].push_back(static_cast<std::uint32_t>(ops_.size()));
    }
    // Pushed after the bands, so ops_.size() above was this drawing's index and every band's list
    // stays ascending.
    ops_.push_back(std::move(op));
}

void DrawList::clear() {
    ops_.clear();
    bands_.clear();
}

std::vector<std::uint32_t> DrawList::reachingRows(int top, int bottom) const {
    std::vector<std::uint32_t> picked;
    // Outside the indexed rows the bands say nothing, so every index is returned in order.
    if (top < 0 || bottom > kIndexedRows) {
        picked.resize(ops_.size());
        for (size_t i = 0; i < picked.size(); ++i) picked[i] = static_cast<std::uint32_t>(i);
        return picked;
    }
    if (bottom <= top) return picked;
    const auto first = static_cast<size_t>(top / kBandRows);
    // One past the band of row bottom - 1, capped at the bands that exist. Example: top 30, bottom
    // 70 gives bands 0 .. 2.
    const size_t last = std::min(static_cast<size_t>((bottom - 1) / kBandRows) + 1, bands_.size());
    for (size_t b = first; b < last; ++b) picked.insert(picked.end(), bands_[b].begin(), bands_[b].end());
    if (last - first > 1) {  // a drawing over several bands is in each
        // Sorting restores call order across bands; within one band the indices already ascend.
        std::sort(picked.begin(), picked.end());
        picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
    }
    return picked;
}

void DrawList::replay(QImage& target, QPoint origin) const {
    raster::Canvas canvas(target, origin);
    const Rasteriser draw{canvas};
    // Target pixel (0, 0) is client pixel -origin, so the target covers client columns -origin.x
    // .. width - origin.x - 1, and likewise rows.
    const Reaches reaches{-static_cast<long long>(origin.x()), -static_cast<long long>(origin.y()),
                          static_cast<long long>(target.width()) - origin.x(),
                          static_cast<long long>(target.height()) - origin.y()};
    const long long top = reaches.top, bottom = reaches.bottom;
    // The band lookup needs the target's rows within 0 .. kIndexedRows; otherwise each drawing is
    // tested by its box alone.
    const bool indexed = top >= 0 && bottom <= kIndexedRows;
    if (!indexed) {
        for (const DrawOp& op : ops_)
            if (std::visit(reaches, op)) std::visit(draw, op);
        return;
    }
    // Bands select only by rows; the box test also drops drawings outside the target's columns
    // before any pixel work.
    for (const std::uint32_t i : reachingRows(static_cast<int>(top), static_cast<int>(bottom)))
        if (std::visit(reaches, ops_[i])) std::visit(draw, ops_[i]);
}

// No shift and no box test: the canvas clips each pixel to the image.
void DrawList::replay(QImage& target) const {
    raster::Canvas canvas(target);
    const Rasteriser draw{canvas};
    for (const DrawOp& op : ops_) std::visit(draw, op);
}

void rasterise(QImage& target, const DrawOp& op) {
    raster::Canvas canvas(target);
    std::visit(Rasteriser{canvas}, op);
}

} // namespace platform
