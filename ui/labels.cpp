/*
 * Implements the label builders. Each setter writes one field of the LabelSpec and returns the
 * same label, so a chain applies left to right and a later call to the same field wins. fixedLabel
 * fills name, place and text; fittedLabel starts from it at 0×0 and marks the label as sized to
 * its text, on one line.
 */
#include "ui/labels.h"

#include <utility>

namespace qvkt {

platform::FontSpec font(std::string_view face, int size, bool bold, bool underline) {
    platform::FontSpec f;
    f.face = face;
    f.size = size;
    f.bold = bold;
    f.underline = underline;
    return f;
}

// Only bold is set; face and size keep FontSpec's defaults, which stand for the window's own font.
platform::FontSpec boldWindowFont() {
    platform::FontSpec f;
    f.bold = true;
    return f;
}

Label& Label::inFont(const platform::FontSpec& f) {
    font = f;
    return *this;
}

Label& Label::inColour(platform::Colour text) {
    textColour = text;
    return *this;
}

Label& Label::onBackground(platform::Colour colour) {
    background = colour;
    return *this;
}

Label& Label::colours(platform::Colour text, platform::Colour colour) {
    // Sets the text colour first, then the background, through the single-field setters.
    return inColour(text).onBackground(colour);
}

Label& Label::seeThrough() {
    transparent = true;
    return *this;
}

Label& Label::centred() {
    align = platform::Align::Centre;
    return *this;
}

Label& Label::rightAligned() {
    align = platform::Align::Right;
    return *this;
}

Label fixedLabel(std::string_view name, int x, int y, int width, int height, std::string text) {
    Label l;
    l.name = name;
    l.x = x;
    l.y = y;
    l.width = width;
    l.height = height;
    l.text = std::move(text);
    return l;
}

Label fittedLabel(std::string_view name, int x, int y, std::string text) {
    Label l = fixedLabel(name, x, y, 0, 0, std::move(text));
    l.fitted = true;
    l.wordWrap = false;
    return l;
}

// Takes the label by value, so the caller's label is left unchanged.
Label transparent(Label l, const platform::FontSpec& f) {
    return l.inFont(f).seeThrough();
}

} // namespace qvkt
