#pragma once
// The painter of every owner-drawn button. The toolkit calls it for each
// draw-item message of a button; it picks a style row by the button's Cargo,
// fills the gradient background, draws the frame one pixel outside the
// button and places the caption and the picture for the normal, hot,
// pressed and disabled states. The focus is never drawn.
//
// The geometry is kept apart in buttonLayout(), which needs no window.

#include "app/button_style.h"
#include "platform/draw/device_context.h"
#include "platform/draw/draw_item.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvkt {

// The number of CR LF pairs in `text`, counted left to right without
// overlap; a lone CR or LF does not count.
int COUNTIT(std::string_view text);

// A button's Cargo parsed: a style code, optionally followed by a comma and
// the name of the picture shown while the button is hot.
struct ButtonMisc {
    double code = 1;           // the number at the start of the first field
    std::string hoverPicture;  // the second field, trimmed; empty: no swap
};

// Parses `cargo`: {1, ""} when it is empty (nothing or only blanks, TAB, CR
// and LF); otherwise the fields between commas, empty fields skipped.
ButtonMisc ABUTMISC(std::string_view cargo);

// The style row a Cargo picks from `table`: the first row for an empty
// Cargo, else the first row whose code equals the Cargo's code, and the
// first row again when no code matches. Null when the table is empty.
const ButtonStyle* findButtonStyle(const std::vector<ButtonStyle>& table, std::string_view cargo);

// Everything the geometry depends on.
struct LayoutInput {
    int w = 0, h = 0;          // the button's client size
    int lines = 1;             // caption lines: COUNTIT(caption) + 1
    bool caption = false;      // the caption has text
    bool picture = false;
    int pw = 0, ph = 0;        // the picture's size
    int fh = 0, fa = 0, fd = 0;  // font height, ascent, descent
    unsigned switches = 0;     // platform::ButtonSwitch bits
    bool pressed = false;
    bool disabled = false;
    BackgroundKind backgroundKind = BackgroundKind::Solid;  // of the style row
    bool backgroundColour = false;  // the button has a background colour
    FrameKind frameKind = FrameKind::None;  // of the style row
};

// One part of the background.
struct FillPart {
    enum Mode { Solid, Horizontal, Vertical };
    Mode mode = Solid;
    platform::Rect rect;
    bool reversed = false;     // B at the first row/column, A at the far edge
};

// The picture as handed to drawGlyph.
struct GlyphPass {
    int x = 0, y = 0, width = 0, height = 0;
    bool greyed = false;       // greyed pictures take their top-left pixel as transparent
    bool stretched = false;
};

// One drawText of the caption.
struct TextPass {
    enum Ink { FontColour, Highlight, Shadow };
    platform::Rect rect;
    Ink ink = FontColour;
};

struct ButtonLayout {
    std::vector<FillPart> background;  // in drawing order; empty when pressed
    FrameKind frameKind = FrameKind::None;  // Rect or Rounded, else None (always when pressed)
    platform::Rect frame;              // -1, -1, w + 1, h + 1
    std::optional<GlyphPass> glyph;
    std::vector<TextPass> text;        // in drawing order; empty without caption
};

// The whole geometry of one paint; fractions are cut toward zero here.
ButtonLayout buttonLayout(const LayoutInput& in);

// Paints the button of `item` and returns 1, the message result, in every
// case. Records that are not for a known owner-drawn button are ignored.
// Reads ABUTSTYLES; writes the button's font colour (every paint that is not
// pressed) and, with a hover picture in its Cargo, its current picture.
int OWNBUTTONPAINT(platform::DrawItem& item);

} // namespace qvkt
