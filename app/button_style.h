#pragma once
// The button style table: one row per look an owner-drawn button can take.
// A button's Cargo text picks its row by code; the painter only reads the
// table, the start-up fills it.

#include "platform/base/colour.h"

#include <vector>

namespace qvkt {

// A row's code, as a button's Cargo names it: the start-up's two rows.
// A Cargo may name any other number; no row has it then.
enum class ButtonStyleCode : int {
    TextButton = 0,     // text buttons: rounded frame
    PictureButton = 2,  // picture buttons: plain frame
};

// The kinds of background a row can give. A value below 0 paints as Solid;
// any value above 4 gives no background.
enum class BackgroundKind : int {
    Solid = 0,                    // the button's background colour, when it has one
    VerticalGradient = 1,         // A at the top to B at the bottom
    VerticalGradientTwice = 2,    // A..B down to the middle, B..A below
    HorizontalGradient = 3,       // A at the left to B at the right
    HorizontalGradientTwice = 4,  // A..B to the middle, B..A right of it
};

// The kinds of frame a row can give; any value but 1 and 2 gives none.
enum class FrameKind : int {
    None = 0,
    Rect = 1,
    Rounded = 2,  // 8 x 8 corners
};

struct ButtonStyle {
    ButtonStyleCode code = ButtonStyleCode::TextButton;  // matched against a button's Cargo
    BackgroundKind backgroundKind = BackgroundKind::Solid;
    platform::Colour colourA = 0;     // normal
    platform::Colour colourB = 0;     // normal
    platform::Colour colourAHot = 0;
    platform::Colour colourBHot = 0;
    platform::Colour textColour = 0;  // normal
    platform::Colour textColourHot = 0;
    FrameKind frameKind = FrameKind::None;
    platform::Colour frameColour = 0; // normal
    platform::Colour frameColourHot = 0;
};

// Program-wide, alive for the whole run.
extern std::vector<ButtonStyle> ABUTSTYLES;

// Replaces the table with its two start-up rows: TextButton, then
// PictureButton.
void initButtonStyles();

} // namespace qvkt
