#include "app/button_style.h"

namespace qvkt {

std::vector<ButtonStyle> ABUTSTYLES;

void initButtonStyles() {
    using platform::rgb;
    const auto white = rgb(255, 255, 255);
    const auto black = rgb(0, 0, 0);
    const auto hotEdge = rgb(198, 231, 248);
    const auto hotFrame = rgb(64, 96, 196);
    ABUTSTYLES = {
        // code, background, A, B, A hot, B hot, text, text hot, frame, frame colour, frame hot
        {ButtonStyleCode::TextButton, BackgroundKind::HorizontalGradientTwice, rgb(200, 200, 200),
         white, hotEdge, white, black, black, FrameKind::Rounded, rgb(140, 140, 140), hotFrame},
        {ButtonStyleCode::PictureButton, BackgroundKind::HorizontalGradientTwice, white, white,
         hotEdge, white, black, black, FrameKind::Rect, rgb(200, 200, 200), hotFrame},
    };
}

} // namespace qvkt
