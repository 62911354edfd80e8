// The recorded drawings of gui.h. The program gives (row, column); the draw
// list keeps (x, y) = (column, row).

#include "platform/gui/gui.h"
#include "platform/gui/internal/window_registry.h"
#include "platform/gui/internal/window.h"

#include <algorithm>

namespace platform {

void drawLine(std::string_view window, int row1, int col1, int row2, int col2, Colour colour,
              int penWidth) {
    lookupWindow(window, "drawLine").addDrawing(LineOp{col1, row1, col2, row2, colour, penWidth});
}

void drawRect(std::string_view window, int row1, int col1, int row2, int col2, Colour pen,
              int penWidth, std::optional<Colour> fill) {
    lookupWindow(window, "drawRect").addDrawing(RectOp{col1, row1, col2, row2, pen, penWidth, fill});
}

void drawPolygon(std::string_view window, const std::vector<std::pair<int, int>>& rowColPoints,
                 Colour pen, int penWidth, std::optional<Colour> fill) {
    Window& w = lookupWindow(window, "drawPolygon");
    PolygonOp op{{}, pen, penWidth, fill};
    op.points.reserve(rowColPoints.size());
    for (const auto& [row, col] : rowColPoints) op.points.emplace_back(col, row);
    w.addDrawing(std::move(op));
}

void drawEllipse(std::string_view window, int row1, int col1, int row2, int col2, Colour pen,
                 int penWidth, std::optional<Colour> fill) {
    lookupWindow(window, "drawEllipse")
        .addDrawing(EllipseOp{col1, row1, col2, row2, pen, penWidth, fill});
}

void drawGradient(std::string_view window, int row1, int col1, int row2, int col2, Colour from,
                  Colour to, bool vertical, int /*borderKind*/) {
    // The rectangle between the two corners, whichever is higher or further
    // left; its bottom row and right column stay out.
    lookupWindow(window, "drawGradient")
        .addDrawing(GradientOp{std::min(col1, col2), std::min(row1, row2), std::max(col1, col2),
                               std::max(row1, row2), from, to, vertical});
}

const DrawList& drawings(std::string_view window) {
    return lookupWindow(window, "drawings").drawList();
}

} // namespace platform
