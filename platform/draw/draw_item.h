#pragma once
// What the toolkit hands the program's button painter for every paint of an
// owner-drawn button, and the button properties the painter reads and writes.

#include "platform/base/colour.h"
#include "platform/draw/device_context.h"

#include <QFont>
#include <QImage>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// Style switches of an owner-drawn button, one bit each.
enum ButtonSwitch : unsigned {
    kVertical = 1,
    kTextLeft = 2,
    kTextAbove = 4,
    kHotTracking = 8,
    kFlat = 16,
    kNotTransparent = 32,
    kNoThemes = 64,
    kAdjusted = 128,
};

struct ButtonProps {
    std::string caption;               // Windows-1251; CR LF starts a new line
    QFont font;
    std::optional<Colour> background;  // none: no background colour
    Colour fontColour = 0;             // the painter overwrites it
    QImage picture;                    // null: none
    bool pictureIsIcon = false;
    std::string pictureName;           // the name the picture was loaded from
    unsigned switches = kHotTracking | kFlat | kNoThemes;
    int hover = 0;                     // 0 not hot, 1 hot, 2 hot tracking off
    std::string cargo;                 // free text of the program
};

enum DrawAction : unsigned { kDrawEntire = 1, kDrawSelect = 2, kDrawFocus = 4 };
enum DrawState : unsigned { kStateSelected = 1, kStateDisabled = 4, kStateFocus = 16 };

struct DrawItem {
    int controlType = 4;          // 4: a button
    unsigned action = kDrawEntire;
    unsigned state = 0;
    ButtonProps* button = nullptr;  // null: not an owner-drawn button known to the toolkit
    DeviceContext* dc = nullptr;
    Rect item;                    // the button's client rectangle {0, 0, w, h}
};

// The painter of every owner-drawn button; returns the message result.
using ButtonPainter = std::function<int(DrawItem&)>;

// Loads a picture by name: a built-in picture of that name, else an image
// file. Returns a null image when neither exists. (Implemented by the
// toolkit, which keeps the table of built-in pictures.)
QImage loadPicture(const std::string& name);

} // namespace platform
