#pragma once
// The fonts and labels the program's windows are made of, written once for
// the main window and the views: a font by face and size, and a label of a
// size of its own or sized to its text. The caller adds what else a label
// has (colours, transparency, alignment).

#include "platform/gui/gui_types.h"

#include <string>
#include <string_view>

namespace qvkt {

// A font of `face` at `size` points, bold and underlined where asked.
inline platform::FontSpec font(std::string_view face, int size, bool bold = false,
                               bool underline = false) {
    platform::FontSpec f;
    f.face = face;
    f.size = size;
    f.bold = bold;
    f.underline = underline;
    return f;
}

// Bold in the face and size of the label's window.
inline platform::FontSpec boldWindowFont() {
    platform::FontSpec f;
    f.bold = true;
    return f;
}

// A label of width x height at (x, y); its words wrap at its width.
inline platform::LabelSpec fixedLabel(std::string_view name, int x, int y, int width, int height,
                                      std::string text) {
    platform::LabelSpec l;
    l.name = name;
    l.x = x;
    l.y = y;
    l.width = width;
    l.height = height;
    l.text = std::move(text);
    return l;
}

// A label at (x, y) sized to its text, on one line.
inline platform::LabelSpec fittedLabel(std::string_view name, int x, int y, std::string text) {
    platform::LabelSpec l = fixedLabel(name, x, y, 0, 0, std::move(text));
    l.fitted = true;
    l.wordWrap = false;
    return l;
}

// `l` in the font `f`, its window's ground showing through: how the views
// write on their grey.
inline platform::LabelSpec transparent(platform::LabelSpec l, const platform::FontSpec& f) {
    l.font = f;
    l.transparent = true;
    return l;
}

} // namespace qvkt
