#pragma once
// The property registry: one table of named accessors per kind of target,
// written once, in place of a switch per control. A control looks its name
// up in its own kind's table first, then in the table every control shares.
//
// Names every control answers to (control.cpp):
//   Name, Type (read only), Text (also Caption), Row, Col, Width, Height,
//   FontColor, BackColor (none: no colour of its own), ToolTip, Cargo,
//   Enabled, Visible, AccessibleName (the name a screen reader gives it,
//   control_accessible.h).
// Labels add: Transparent, AutoSize. Owner-drawn buttons add: Picture,
//   Hover (read only).
// Drop-down lists (combo.h) add: Value (the entry number), DisplayValue and
//   ItemCount (read only), ListHeight. Date pickers (date_picker.h) add:
//   Date (year * 10000 + month * 100 + day), Format (read only). Number
//   fields (number_field.h) add: InputMask (read only). Sliders (slider.h)
//   add: Value (the position), RangeMin, RangeMax. Pictures (picture.h)
//   add: Picture.
// Windows (window.cpp): Name, Title, Row, Col, Width, Height, BackColor,
//   Visible (read only), AccessibleName.

#include "platform/base/colour.h"
#include "platform/gui/gui_types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

template <class Target>
struct Property {
    const char* name;
    Value (*get)(Target&);               // null: cannot be read
    void (*set)(Target&, const Value&);  // null: read only
};

template <class Target>
using PropertyTable = std::vector<Property<Target>>;

// Case-insensitive look-up; null when the table has no such name.
template <class Target>
const Property<Target>* findProperty(const PropertyTable<Target>& table, std::string_view name);

// Value conversions for the accessors; a value of the wrong type raises
// the toolkit's run-time error naming the property.
int intValue(const Value& v, std::string_view property);
bool boolValue(const Value& v, std::string_view property);
std::string stringValue(const Value& v, std::string_view property);
Colour colourValue(const Value& v, std::string_view property);
std::optional<Colour> optionalColourValue(const Value& v, std::string_view property);  // monostate: none
Value colourOrNone(std::optional<Colour> c);

bool sameName(std::string_view a, std::string_view b);

template <class Target>
const Property<Target>* findProperty(const PropertyTable<Target>& table, std::string_view name) {
    for (const auto& p : table)
        if (sameName(p.name, name)) return &p;
    return nullptr;
}

} // namespace platform
