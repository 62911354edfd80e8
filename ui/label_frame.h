#pragma once
// The parts of the program's captionless windows that the message box, the
// main window, the views and the data-entry form share: a frame of four
// plain labels around a rectangle (window outlines and group frames), and
// the dragging of a window by its title label.

#include "platform/base/colour.h"

#include <array>
#include <string>
#include <string_view>

namespace qvkt {

struct FrameEdge {
    int x, y, width, height;
};

// The four edges in the order of their label numbers.
std::array<FrameEdge, 4> frameEdges(int top, int left, int bottom, int right, int thickness);

// Adds to `window` the four plain labels prefix + "1" (top edge), "2"
// (left), "3" (bottom) and "4" (right) that frame the rectangle from
// (left, top) to (right + thickness, bottom + thickness), ends excluded:
// top and left in colours[0], bottom and right (with the bottom-left and
// top-right corner squares) in colours[1].
void LBLBOX(std::string_view window, const std::string& prefix, int top, int left, int bottom,
            int right, int thickness, const std::array<platform::Colour, 2>& colours);

// Starts moving `window` (empty: the active window) with the mouse, as if by
// a caption bar, while the mouse button stays down; the click action of a
// title label. Does nothing when no window of the program is active.
void MOVEACTIVEWINDOW(std::string_view window = {});

} // namespace qvkt
