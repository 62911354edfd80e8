#pragma once
// The fonts and labels the program's windows are made of, written once for
// all of them: the main window, the message box, the views, the chart
// routine, the frames and the data-entry form. A label starts with its
// name, place and text, at a size of its own or sized to its text; its
// font, colours, ground and alignment are chained onto it:
//
//   fixedLabel(kLblVer, 5, 330, 200, 20, text).inFont(font("Times", 12)).centred()
//
// A Label is a platform::LabelSpec, so whatever else a label has (a
// tooltip, a handler) is set by its field's name, and it goes to
// platform::addLabel as it is.

#include "platform/base/colour.h"
#include "platform/gui/gui_types.h"

#include <string>
#include <string_view>

namespace qvkt {

// A font of `face` at `size` points, bold and underlined where asked.
platform::FontSpec font(std::string_view face, int size, bool bold = false,
                        bool underline = false);

// Bold in the face and size of the label's window.
platform::FontSpec boldWindowFont();

// A label as it is built; each step sets its own part and returns the label.
struct Label : platform::LabelSpec {
    Label& inFont(const platform::FontSpec& f);
    Label& inColour(platform::Colour text);  // the text's colour
    // Opaque on its own background colour (without one a label is opaque
    // on its window's colour).
    Label& onBackground(platform::Colour background);
    // `text` on `background`, in one call.
    Label& colours(platform::Colour text, platform::Colour background);
    Label& seeThrough();  // the window's pixels show through
    Label& centred();
    Label& rightAligned();
};

// A label of width x height at (x, y); its words wrap at its width.
Label fixedLabel(std::string_view name, int x, int y, int width, int height, std::string text);

// A label at (x, y) sized to its text, on one line.
Label fittedLabel(std::string_view name, int x, int y, std::string text);

// `l` in the font `f`, its window's ground showing through: how the views
// and the chart write on their windows.
Label transparent(Label l, const platform::FontSpec& f);

} // namespace qvkt
