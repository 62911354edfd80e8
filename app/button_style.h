#pragma once
// The button style table: one row per look an owner-drawn button can take.
// A button's Cargo text picks its row by code; the painter only reads the
// table, the start-up fills it.

#include "platform/base/colour.h"

#include <vector>

namespace qvkt {

struct ButtonStyle {
    int code = 0;                     // matched against the code in a button's Cargo
    int backgroundKind = 0;           // 0 solid in the button's background colour (if any);
                                      // 1 vertical A..B; 2 vertical A..B / B..A;
                                      // 3 horizontal A..B; 4 horizontal A..B / B..A;
                                      // any other positive value: no background
    platform::Colour colourA = 0;     // normal
    platform::Colour colourB = 0;     // normal
    platform::Colour colourAHot = 0;
    platform::Colour colourBHot = 0;
    platform::Colour textColour = 0;  // normal
    platform::Colour textColourHot = 0;
    int frameKind = 0;                // 1 rectangle; 2 rounded, 8 x 8 corners; other: none
    platform::Colour frameColour = 0; // normal
    platform::Colour frameColourHot = 0;
};

// Program-wide, alive for the whole run.
extern std::vector<ButtonStyle> ABUTSTYLES;

// Replaces the table with its two start-up rows: code 0 (text buttons,
// rounded frame) and code 2 (picture buttons, plain frame).
void initButtonStyles();

} // namespace qvkt
