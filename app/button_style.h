#pragma once
// The button style table: one row per look an owner-drawn button can take.
// A button's Cargo text picks its row by code; the painter only reads the
// table, the start-up fills it.

#include "platform/base/colour.h"

#include <vector>

namespace qvkt {

// The kinds of background and frame a row can give.
enum BackgroundKind : int {
    kSolidBackground = 0,           // and any value below: solid in the button's background colour
    kVerticalGradient = 1,          // A at the top to B at the bottom
    kVerticalGradientTwice = 2,     // A..B down to the middle, B..A below
    kHorizontalGradient = 3,        // A at the left to B at the right
    kHorizontalGradientTwice = 4,   // A..B to the middle, B..A right of it
};                                  // any other positive value: no background
enum FrameKind : int {
    kRectFrame = 1,
    kRoundedFrame = 2,  // 8 x 8 corners
};                      // any other value: no frame

struct ButtonStyle {
    int code = 0;                     // matched against the code in a button's Cargo
    int backgroundKind = kSolidBackground;  // a BackgroundKind, or another value
    platform::Colour colourA = 0;     // normal
    platform::Colour colourB = 0;     // normal
    platform::Colour colourAHot = 0;
    platform::Colour colourBHot = 0;
    platform::Colour textColour = 0;  // normal
    platform::Colour textColourHot = 0;
    int frameKind = 0;                // a FrameKind; any other value: none
    platform::Colour frameColour = 0; // normal
    platform::Colour frameColourHot = 0;
};

// The codes of the start-up's two rows, as a button's Cargo names them.
inline constexpr int kTextButtonStyle = 0;     // text buttons: rounded frame
inline constexpr int kPictureButtonStyle = 2;  // picture buttons: plain frame

// Program-wide, alive for the whole run.
extern std::vector<ButtonStyle> ABUTSTYLES;

// Replaces the table with its two start-up rows: kTextButtonStyle, then
// kPictureButtonStyle.
void initButtonStyles();

} // namespace qvkt
