#pragma once
// The shapes the chart routine draws for 3-D bars (chart type 1), point
// markers (type 3) and legend swatches, plus a wire box no chart uses.
// Positions are (row, column) numbers with fractions; each is cut toward
// zero only as it reaches the window's drawing operation.

#include "values/number.h"
#include "platform/base/colour.h"

#include <string_view>

namespace qvkt {

// One bar standing on row `baseRow`: a front of `barWidth` vertical lines in
// `colour` at columns x + 1 .. x + barWidth, reaching from the base row to
// row baseRow + depth - height; with 3-D a side face in the second shade
// and a top face in the first shade of the colour (CLRSHADOW by 15, twice).
void DRAWBAR(std::string_view window, const Number& x, const Number& baseRow,
             const Number& height, const Number& barWidth, bool threeD, const Number& depth,
             platform::Colour colour);

// A wire box of black 1-px lines over the same outline as DRAWBAR.
void DRAWBOX(std::string_view window, const Number& x, const Number& baseRow,
             const Number& height, const Number& barWidth, bool threeD, const Number& depth);

// A marker centred on (baseRow - height, x): kind 3 a circle 8 across,
// kind 2 one 6 across; any other kind draws nothing.
void DRAWPOINT(std::string_view window, const Number& kind, const Number& x,
               const Number& baseRow, const Number& height, platform::Colour colour);

// A circle filled with `colour`, black 1-px outline, in the square of side
// `diameter` whose top-left corner is (row, column). The square's right
// column and bottom row stay out, so the circle is diameter - 1 across.
void CIRCLE(std::string_view window, const Number& row, const Number& column,
            const Number& diameter, platform::Colour colour);

} // namespace qvkt
