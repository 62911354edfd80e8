#pragma once
// The hand-over of the chart's fractional positions to the window's drawing
// operations: every coordinate is cut toward zero here and nowhere before,
// so that positions built up step by step keep their fractions until drawn.

#include "values/number.h"
#include "platform/gui/gui.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

namespace qvkt {

// The whole pixel of a position, cut toward zero (and held to the int range).
inline int pixel(const Number& position) {
    return static_cast<int>(std::clamp<std::int64_t>(position.toInt(),
                                                     std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

struct RowCol {
    Number row, column;
};

inline void drawLine(std::string_view window, const Number& r1, const Number& c1,
                     const Number& r2, const Number& c2, platform::Colour colour,
                     const Number& penWidth = 1) {
    platform::drawLine(window, pixel(r1), pixel(c1), pixel(r2), pixel(c2), colour,
                       pixel(penWidth));
}

// A line of length one, which sets just the pixel at (row, column).
inline void drawPixel(std::string_view window, const Number& row, const Number& column,
                      platform::Colour colour) {
    drawLine(window, row, column, row, column + 1, colour);
}

inline void drawPolygon(std::string_view window, const std::vector<RowCol>& points,
                        platform::Colour pen, platform::Colour fill) {
    std::vector<std::pair<int, int>> rowCol;
    rowCol.reserve(points.size());
    for (const RowCol& p : points) rowCol.emplace_back(pixel(p.row), pixel(p.column));
    platform::drawPolygon(window, rowCol, pen, 1, fill);
}

} // namespace qvkt
