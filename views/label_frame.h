#pragma once
// A frame of four plain labels around a rectangle, the way the views draw
// their window outlines and group frames. Same names and geometry as the
// shell's frames: prefix + "1" (top edge), "2" (left), "3" (bottom) and
// "4" (right), framing (left, top) to (right + thickness, bottom +
// thickness), ends excluded; top and left in colours[0], bottom and right
// (with the bottom-left and top-right corner squares) in colours[1].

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

void labelFrame(std::string_view window, const std::string& prefix, int top, int left, int bottom,
                int right, int thickness, const std::array<platform::Colour, 2>& colours);

} // namespace qvkt
