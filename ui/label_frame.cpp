/*
 * Builds rectangle frames out of four plain labels, and starts window drags for title labels.
 * LBLBOX takes each edge's rectangle from frameEdges and adds it as one coloured label.
 */
#include "ui/label_frame.h"

#include "platform/gui/gui.h"
#include "ui/labels.h"

namespace qvkt {

std::array<FrameEdge, 4> frameEdges(int top, int left, int bottom, int right, int thickness) {
    // Example with top 0, left 0, bottom 98, right 198 and thickness 2: top {0,0,198,2}, left
    // {0,0,2,98}, bottom {0,98,198,2}, right {198,0,2,100}. Only the right edge's extra thickness
    // covers the bottom-right corner square.
    return {{
        {left, top, right - left, thickness},
        {left, top, thickness, bottom - top},
        {left, bottom, right - left, thickness},
        {right, top, thickness, bottom - top + thickness},
    }};
}

void LBLBOX(std::string_view window, const std::string& prefix, int top, int left, int bottom,
            int right, int thickness, const std::array<platform::Colour, 2>& colours) {
    const std::array<FrameEdge, 4> edges = frameEdges(top, left, bottom, right, thickness);
    for (int i = 0; i < 4; ++i) {
        const FrameEdge& e = edges[i];
        platform::addLabel(window, fixedLabel(prefix + std::to_string(i + 1), e.x, e.y, e.width,
                                              e.height, "")
                                       .onBackground(colours[i < 2 ? 0 : 1]));
    }
}

void MOVEACTIVEWINDOW(std::string_view window) {
    // With no active window the name is empty and no move starts.
    const std::string name = window.empty() ? platform::activeWindowName() : std::string(window);
    if (!name.empty()) platform::startWindowMove(name);
}

} // namespace qvkt
