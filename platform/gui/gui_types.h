#pragma once
// Plain types of the toolkit's name-addressed interface: what windows and
// controls are defined with, the values their properties hold, and the
// result of a modal loop. Texts are Windows-1251 bytes, as everywhere in the
// system; positions are pixels, x (column) to the right and y (row) down.

#include "platform/base/colour.h"
#include "platform/draw/draw_item.h"

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// An event handler of the program. The toolkit runs every one inside the
// error guard (error_guard.h).
using Handler = std::function<void()>;

// A property value. std::monostate stands for "none" (no background colour,
// for example); colours are Colour numbers, never plain ints.
using Value = std::variant<std::monostate, bool, int, std::string, Colour>;

// A font as the program asks for it. An empty face or a size of 0 takes the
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
    // What a screen reader hears of it. A decorative label (a frame line, a
    // shadow under a text) is passed over, and so is a label with neither a
    // text nor a spoken name nor a click handler; a spoken name, when given,
    // is heard instead of the text.
    bool decorative = false;
    std::string spokenName;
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

// A date of the calendar, day precision, as the date pickers take and give
// it. {0, 0, 0} (or any other impossible day) is no date.
struct CalendarDate {
    int year = 0, month = 0, day = 0;
    bool valid() const;
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// A drop-down list: a name list (editable: a text field over the list) or a
// plain drop-down list. Its entry number is 1 for the first entry and 0 when
// none is selected (combo.h).
struct ComboSpec {
    std::string name;
    int x = 0, y = 0;
    int width = 0;                   // the height follows from the font (combo.h)
    int listHeight = 0;              // of the dropped list, pixels; 0: the platform's
    bool editable = false;
    std::vector<std::string> items;  // the entries at creation
    // An earlier list of the window whose entries this one shows: both then
    // hold one set of entries, and appending to or removing from either
    // changes both, while each keeps its own selection and field. `items`
    // is not used then.
    std::string entriesOf;
    int value = 0;                   // the entry selected at creation (no handler runs)
    std::optional<FontSpec> font;    // none: the window's font
    std::optional<Colour> background;  // of the field; none: the platform's
    std::string tooltip;             // on the whole control and on its text field
    Handler onChange;                // the selection changed (combo.h says when)
};

enum class DateStyle {
    UpDown,    // edited field by field with the arrows, in `format`
    Calendar,  // a drop-down calendar, in the program's short date format
};

struct DatePickerSpec {
    std::string name;
    int x = 0, y = 0;
    int width = 0, height = 0;
    DateStyle style = DateStyle::UpDown;
    std::string format = "dd.MM.yyyy";  // UpDown: d, dd, M, MM, MMM, yy, yyyy and literals
    std::optional<CalendarDate> date;   // none: today
    std::optional<FontSpec> font;       // none: the window's font
    std::string tooltip;
};

// A number field: a text edited in a template (number_field.h).
struct NumberFieldSpec {
    std::string name;
    int x = 0, y = 0;
    int width = 0, height = 0;
    std::string mask = "999.99999999";  // 9: a digit place; the first "." is the point;
                                        // any other character is fixed (",": a group separator)
    std::string text;                   // placed through the mask
    std::optional<FontSpec> font;
    std::optional<Colour> background;
    std::string tooltip;
};

// A horizontal slider without tick marks (slider.h).
struct SliderSpec {
    std::string name;
    int x = 0, y = 0;
    int width = 0, height = 0;
    int rangeMin = 0, rangeMax = 100;
    int value = 0;
    std::optional<Colour> background;  // none: the window's colour
    std::string tooltip;
    Handler onEndMove;                 // once at the end of each move by the user
};

// A picture stretched to the control's size (picture.h).
struct PictureSpec {
    std::string name;
    int x = 0, y = 0;
    int width = 0, height = 0;
    std::string picture;  // a picture name for loadPicture, or empty
};

enum class WindowKind {
    Main,   // the top-level window whose release ends the run
    Modal,  // shown with execModal(): disables the others and runs a nested loop
};

struct WindowSpec {
    std::string name;
    WindowKind kind = WindowKind::Modal;
    int x = 0, y = 0;                 // screen position; any value, also negative
    int width = 0, height = 0;        // client size
    std::string title;                // the task-bar text, and the caption bar's
    bool captionBar = false;          // modal windows: the window manager's title bar (no
                                      // system menu) outside the client size; false:
                                      // captionless and without border
    std::string icon;                 // a picture name for loadPicture, or empty
    std::optional<Colour> background; // none: the program's window colour
    std::optional<FontSpec> font;     // default font of the window's controls
    Handler onInit;                   // runs once, right after the window is shown
    Handler onRelease;                // runs when the window is released, before it goes
};

// The code done() ends a modal loop with: the button of the window that
// ended it, counted from 1 in the window's own order, as the program's
// message box numbers its two answers.
enum class ModalCode : int {
    FirstButton = 1,
    SecondButton = 2,
};

// How a modal loop ended: by done(code), or by a release of any other kind
// (a close button that only releases, the platform's close command, the
// release of every window).
struct ModalResult {
    bool done = false;
    ModalCode code{};  // only when done
    ModalCode codeOr(ModalCode fallback) const { return done ? code : fallback; }
};

// Hot-key modifiers and key numbers as the program gives them (virtual-key
// numbers: letters and digits are their upper-case ASCII codes, Esc 27).
enum KeyModifier : unsigned { kModNone = 0, kModAlt = 1, kModControl = 2, kModShift = 4 };
constexpr int kKeyBackspace = 8;
constexpr int kKeyTab = 9;
constexpr int kKeyReturn = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeySpace = 32;

} // namespace platform
