/*
 * Draws chart bars, black wire boxes and round point markers on a named window; all positions stay
 * fractional until the pixels.h helpers cut them, and the 3-D faces of bars take two CLRSHADOW
 * shades of the bar colour.
 */
#include "chart/shapes.h"

#include "chart/colour_conv.h"
#include "chart/pixels.h"
#include "platform/gui/gui.h"

namespace qvkt {

using platform::Colour;

namespace {

Colour toColour(const Number& packed) {
    const RgbColor c = unpackColour(packed);
    return platform::rgb(c.red, c.green, c.blue);
}

} // namespace

void DRAWBAR(std::string_view window, const Number& x, const Number& b, const Number& height,
             const Number& w, bool threeD, const Number& d, Colour colour) {
    // Both shades are made whether or not the faces are drawn.
    const Number first = CLRSHADOW(Number(static_cast<std::int64_t>(colour)), 15);
    const Number second = CLRSHADOW(first, 15);
    Number h = height;

    // For b = 200, h = 50, d = 5, x = 100, w = 10 this fills columns 101 to 110 from row 200 up to
    // row 155; w = 3.5 gives three lines, and w below 1 gives none.
    for (Number i = 1; i <= w; i = i + 1)
        drawLine(window, b, x + i, b + d - h, x + i, colour);

    if (!threeD) return;
    const Colour s1 = toColour(first), s2 = toColour(second);
    drawPolygon(window,
                {{b - 1, x + w + 1},
                 {b + d - h, x + w + 1},
                 {b - h + 1, x + w + d},
                 {b - d, x + w + d},
                 {b - 1, x + w + 1}},
                s2, s2);
    // Only the top face uses larger(h, d); the side face above kept the bar's own height. With the
    // same numbers the top runs from row 155 up to row 151.
    h = larger(h, d);
    drawPolygon(window,
                {{b - h + d, x + 1},
                 {b - h + d, x + w + 1},
                 {b - h + 1, x + w + d},
                 {b - h + 1, x + d},
                 {b - h + d, x + 1}},
                s1, s1);
}

void DRAWBOX(std::string_view window, const Number& x, const Number& b, const Number& h,
             const Number& w, bool threeD, const Number& d) {
    const Colour black = platform::rgb(0, 0, 0);
    auto line = [&](const Number& r1, const Number& c1, const Number& r2, const Number& c2) {
        drawLine(window, r1, c1, r2, c2, black);
    };
    line(b, x, b - h + d, x);
    line(b, x + w, b - h + d, x + w);
    line(b - h + d, x, b - h + d, x + w);
    line(b, x, b, x + w);
    if (!threeD) return;
    line(b - h + d, x + w, b - h, x + d + w);
    line(b, x + w, b - d, x + w + d);
    // With a zero or negative height this branch stops the back edge at b - h + 1 and draws the
    // base's left diagonal.
    if (h > 0) {
        line(b - d, x + w + d, b - h, x + w + d);
        line(b - h, x + d, b - h, x + w + d);
        line(b - h + d, x, b - h, x + d);
    } else {
        line(b - d, x + w + d, b - h + 1, x + w + d);
        line(b, x, b - d, x + d);
    }
}

void DRAWPOINT(std::string_view window, const Number& kind, const Number& x, const Number& b,
               const Number& h, Colour colour) {
    if (kind == 3)
        CIRCLE(window, b - h - 3, x - 3, 8, colour);
    else if (kind == 2)
        CIRCLE(window, b - h - 2, x - 2, 6, colour);
}

void CIRCLE(std::string_view window, const Number& row, const Number& column,
            const Number& diameter, Colour colour) {
    // Each corner is cut on its own: row 10.5 with diameter 8 spans rows 10 to 17.
    platform::drawEllipse(window, pixel(row), pixel(column), pixel(row + diameter - 1),
                          pixel(column + diameter - 1), platform::rgb(0, 0, 0), 1, colour);
}

} // namespace qvkt
