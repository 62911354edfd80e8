#pragma once
// Plain types of the toolkit's name-addressed interface: what windows and
// controls are defined with, the values their properties hold, and the
// result of a modal loop. Texts are Windows-1251 bytes, as everywhere in the
// system; positions are pixels, x (column) to the right and y (row) down.

#include "platform/colour.h"
#include "platform/draw_item.h"

#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace platform {

// An event handler of the system. The toolkit runs every one inside the
// error guard (error_guard.h).
using Handler = std::function<void()>;

// A property value. std::monostate stands for "none" (no background colour,
// for example); colours are Colour numbers, never plain ints.
using Value = std::variant<std::monostate, bool, int, std::string, Colour>;

// A font as the system asks for it. An empty face or a size of 0 takes the
// face or size of the control's window, or of the platform's default font
// (Arial 8) when the window names none.
struct FontSpec {
    std::string face;
    int size = 0;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

enum class Align { Left, Centre, Right };

struct LabelSpec {
    std::string name;
    int x = 0, y = 0;
    int width = 0, height = 0;       // ignored when fitted
    std::string text;
    std::optional<FontSpec> font;    // none: the window's font
    bool fitted = false;             // sized to its text (see label.h)
    std::optional<Colour> textColour;  // none: the default text colour, black
    std::optional<Colour> background;  // none: the window's background colour
    bool transparent = false;        // the window's pixels show through
    Align align = Align::Left;
    bool wordWrap = true;            // words wrap at the label's width (never when fitted)
    std::string tooltip;
    Handler onClick;                 // runs when the left mouse button goes down
    Handler onMouseEnter;
    Handler onMouseLeave;
};

struct ButtonSpec {
    std::string name;
    int x = 0, y = 0;
    int width = 0, height = 0;
    std::string caption;             // CR LF starts a new line
    std::string picture;             // a picture name for loadPicture, or empty
    std::optional<FontSpec> font;    // none: the window's font
    std::optional<Colour> background;
    unsigned switches = kHotTracking | kFlat | kNoThemes;  // ButtonSwitch bits
    bool tabStop = true;             // takes part in Tab navigation
    std::string tooltip;
    std::string cargo;
    Handler onClick;
};

enum class WindowKind {
    Main,   // the top-level window whose release ends the run
    Modal,  // shown with execModal(): disables the others and runs a nested loop
};

struct WindowSpec {
    std::string name;
    WindowKind kind = WindowKind::Modal;
    int x = 0, y = 0;                 // screen position; any value, also negative
    int width = 0, height = 0;        // client size; the window is captionless
    std::string title;                // the task-bar text
    std::string icon;                 // a picture name for loadPicture, or empty
    std::optional<Colour> background; // none: the system's window colour
    std::optional<FontSpec> font;     // default font of the window's controls
    Handler onInit;                   // runs once, right after the window is shown
    Handler onRelease;                // runs when the window is released, before it goes
};

// How a modal loop ended: by done(code), or by a release of any other kind
// (a close button that only releases, the platform's close command, the
// release of every window).
struct ModalResult {
    bool done = false;
    int code = 0;
    int codeOr(int fallback) const { return done ? code : fallback; }
};

// Hot-key modifiers and key numbers as the system gives them (the virtual-key
// numbers of the platform it was written for: letters and digits are their
// upper-case ASCII codes).
enum KeyModifier : unsigned { kModNone = 0, kModAlt = 1, kModControl = 2, kModShift = 4 };
constexpr int kKeyBackspace = 8;
constexpr int kKeyTab = 9;
constexpr int kKeyReturn = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeySpace = 32;

} // namespace platform
