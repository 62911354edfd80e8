/*
 * Compares property names without regard to case and reads typed values out of a Value variant.
 * Each reader returns the value only when the variant holds exactly the wanted alternative;
 * otherwise it raises kErrPropertyType naming the property, with no conversion between types.
 */
#include "platform/gui/properties.h"

#include "platform/gui/internal/window_registry.h"

#include <algorithm>

namespace platform {
namespace {

[[noreturn]] void wrongType(std::string_view property, const char* wanted) {
    raiseGuiError(kErrPropertyType,
                  "Property " + std::string(property) + " wants " + wanted, "property");
}

} // namespace

// Unequal lengths never match; otherwise each pair of characters is compared through foldChar, so
// "Title" matches "TITLE".
bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return foldChar(x) == foldChar(y); });
}

int intValue(const Value& v, std::string_view property) {
    if (const int* i = std::get_if<int>(&v)) return *i;
    wrongType(property, "a number");
}

bool boolValue(const Value& v, std::string_view property) {
    if (const bool* b = std::get_if<bool>(&v)) return *b;
    wrongType(property, "a logical value");
}

std::string stringValue(const Value& v, std::string_view property) {
    if (const std::string* s = std::get_if<std::string>(&v)) return *s;
    wrongType(property, "a text");
}

Colour colourValue(const Value& v, std::string_view property) {
    if (const Colour* c = std::get_if<Colour>(&v)) return *c;
    wrongType(property, "a colour");
}

// An empty (monostate) value means no colour; any other non-colour value still raises through
// colourValue.
std::optional<Colour> optionalColourValue(const Value& v, std::string_view property) {
    if (std::holds_alternative<std::monostate>(v)) return std::nullopt;
    return colourValue(v, property);
}

// The inverse of optionalColourValue: no colour becomes monostate.
Value colourOrNone(std::optional<Colour> c) { return c ? Value(*c) : Value(std::monostate{}); }

} // namespace platform
