/*
 * Implements what all controls share: properties addressed by name, a font cache, and the Control
 * members that mirror their state onto the control's widget. A read or write of a property goes
 * through lookup, which searches the control kind's own table before the common one. It then
 * checks that the entry has a getter or setter before calling it. Fonts are cached by face, size
 * and style, and each font keeps its metrics and the widths of lines already measured. Event
 * handlers run under the error guard, labelled with the event and the window and control names.
 */
#include "platform/gui/control.h"

#include "platform/gui/error_guard.h"
#include "platform/qt/fonts.h"
#include "platform/gui/internal/window_registry.h"
#include "platform/qt/qtext.h"
#include "platform/gui/internal/window.h"

#include <QWidget>
#include <map>
#include <tuple>
#include <unordered_map>

namespace platform {
namespace {

// The table is built once, on the first call. Text and Caption read and write the same text, so
// either name sets it. Name and Type have no setter, so setting either raises the read-only error.
const PropertyTable<Control>& commonProperties() {
    static const PropertyTable<Control> table = {
        {"Name", [](Control& c) { return Value(c.name()); }, nullptr},
        {"Type", [](Control& c) { return Value(std::string(c.kind())); }, nullptr},
        {"Text", [](Control& c) { return Value(c.text()); },
         [](Control& c, const Value& v) { c.setText(stringValue(v, "Text")); }},
        {"Caption", [](Control& c) { return Value(c.text()); },
         [](Control& c, const Value& v) { c.setText(stringValue(v, "Caption")); }},
        {"Row", [](Control& c) { return Value(c.place().y()); },
         [](Control& c, const Value& v) {
             // Each geometry setter reads the current place, changes one field and writes the rect
             // back through setPlace, so the widget follows. moveTop moves the rect and keeps its
             // height: place (10,20,100,30) with Row 50 becomes (10,50,100,30).
             QRect r = c.place();
             r.moveTop(intValue(v, "Row"));
             c.setPlace(r);
         }},
        {"Col", [](Control& c) { return Value(c.place().x()); },
         [](Control& c, const Value& v) {
             QRect r = c.place();
             r.moveLeft(intValue(v, "Col"));
             c.setPlace(r);
         }},
        {"Width", [](Control& c) { return Value(c.place().width()); },
         [](Control& c, const Value& v) {
             // setWidth keeps the left edge and changes only the width.
             QRect r = c.place();
             r.setWidth(intValue(v, "Width"));
             c.setPlace(r);
         }},
        {"Height", [](Control& c) { return Value(c.place().height()); },
         [](Control& c, const Value& v) {
             QRect r = c.place();
             r.setHeight(intValue(v, "Height"));
             c.setPlace(r);
         }},
        {"FontColor", [](Control& c) { return Value(c.fontColour()); },
         [](Control& c, const Value& v) { c.setFontColour(colourValue(v, "FontColor")); }},
        {"BackColor", [](Control& c) { return colourOrNone(c.backColour()); },
         [](Control& c, const Value& v) { c.setBackColour(optionalColourValue(v, "BackColor")); }},
        {"ToolTip", [](Control& c) { return Value(c.tooltip()); },
         [](Control& c, const Value& v) { c.setTooltip(stringValue(v, "ToolTip")); }},
        {"Cargo", [](Control& c) { return Value(c.cargo()); },
         [](Control& c, const Value& v) { c.setCargo(stringValue(v, "Cargo")); }},
        {"Enabled", [](Control& c) { return Value(c.enabledFlag()); },
         [](Control& c, const Value& v) { c.setEnabledFlag(boolValue(v, "Enabled")); }},
        {"Visible", [](Control& c) { return Value(c.shown()); },
         [](Control& c, const Value& v) { c.setShown(boolValue(v, "Visible")); }},
        {"AccessibleName", [](Control& c) { return Value(c.spokenName()); },
         [](Control& c, const Value& v) { c.setSpokenName(stringValue(v, "AccessibleName")); }},
    };
    return table;
}

// The kind's table is searched first, so an entry there hides a common entry of the same name.
const Property<Control>& lookup(Control& c, std::string_view name) {
    if (const PropertyTable<Control>* own = c.kindProperties())
        if (const Property<Control>* p = findProperty(*own, name)) return *p;
    if (const Property<Control>* p = findProperty(commonProperties(), name)) return *p;
    raiseGuiError(kErrPropertyUnknown,
                  "Control " + c.owner().name() + "." + c.name() + " has no property " +
                      std::string(name),
                  "property");
}

} // namespace

QWidget* widgetOf(Window& window) { return &window; }
const FontSpec& fontOf(const Window& window) { return window.fontSpec(); }
Colour backgroundOf(const Window& window) { return window.background(); }
void giveWindowFocus(Window& window, QWidget* widget) { window.giveFocus(widget); }

// Fills the blanks of a control's own font from the window's font. Without an own font, the
// window's font is used as it is. An empty face, or a size of zero or less, takes the window's
// value, while bold, italic and underline always come from the control's own font. Example: window
// Arial 10 and own {"", 0, bold} give Arial 10 bold.
FontSpec resolveFont(const FontSpec& windowFont, const std::optional<FontSpec>& own) {
    if (!own) return windowFont;
    FontSpec f = *own;
    if (f.face.empty()) f.face = windowFont.face;
    if (f.size <= 0) f.size = windowFont.size;
    return f;
}

namespace {

struct FontEntry {
    QFont font;
    QFontMetrics metrics;
    std::unordered_map<std::string, int> widths;  // of the lines measured
};

FontEntry& fontEntry(const FontSpec& f) {
    using Key = std::tuple<std::string, int, bool, bool, bool>;
    // Never destroyed: Qt's fonts must not outlive the application, which
    // goes before the program's static objects do.
    static auto* const fonts = new std::map<Key, FontEntry>;
    // The key holds every field passed to makeFont, so specs that differ in any one of them get
    // separate entries. Entries of a std::map do not move when others are added, so the references
    // this returns stay valid.
    const Key key{f.face, f.size, f.bold, f.italic, f.underline};
    auto it = fonts->find(key);
    if (it == fonts->end()) {
        QFont font = makeFont(f.face, f.size, f.bold, f.italic, f.underline);
        it = fonts->emplace(key, FontEntry{font, QFontMetrics(font)}).first;
    }
    return it->second;
}

} // namespace

const QFont& toQFont(const FontSpec& f) { return fontEntry(f).font; }
const QFontMetrics& metricsOf(const FontSpec& f) { return fontEntry(f).metrics; }

int lineWidth(const FontSpec& f, std::string_view line) {
    constexpr size_t kKept = 4096;  // texts per font; a run shows far fewer
    FontEntry& entry = fontEntry(f);
    if (const auto it = entry.widths.find(std::string(line)); it != entry.widths.end())
        return it->second;
    // At the limit the whole width cache is emptied rather than trimmed, and measuring starts
    // afresh.
    if (entry.widths.size() >= kKept) entry.widths.clear();
    const int width = entry.metrics.horizontalAdvance(toQt(line));
    entry.widths.emplace(line, width);
    return width;
}

// key_ is computed from name_ after the name has been moved into it, so name_ must be declared
// before key_.
Control::Control(Window& window, std::string name, const char* kind, FontSpec font)
    : window_(window), name_(std::move(name)), key_(foldName(name_)), kind_(kind),
      font_(std::move(font)) {}

// The flag is kept apart from the widget, and the Enabled property reads it back from here.
void Control::setEnabledFlag(bool on) {
    enabled_ = on;
    widget()->setEnabled(on);
}

std::string Control::spokenName() { return fromQt(widget()->accessibleName()); }

void Control::setSpokenName(std::string name) { widget()->setAccessibleName(toQt(name)); }

void Control::setTooltip(std::string text) {
    tooltip_ = std::move(text);
    widget()->setToolTip(toQt(tooltip_));
}

// isHidden is true only for a widget hidden explicitly, so a control on a window not yet shown
// still reads as shown.
bool Control::shown() { return !widget()->isHidden(); }
void Control::setShown(bool on) { widget()->setVisible(on); }

void Control::setPlace(const QRect& r) {
    rect_ = r;
    applyGeometry();
}

void Control::gotFocus() { run(gotFocus_, "got focus"); }

// A missing handler does nothing. Otherwise the guard's label reads, for example, "got focus of
// Main.OK".
void Control::run(const Handler& h, const char* event) {
    if (!h) return;
    guarded(h, std::string(event) + " of " + window_.name() + "." + name_);
}

Value Control::property(std::string_view name) {
    const Property<Control>& p = lookup(*this, name);
    if (!p.get)
        raiseGuiError(kErrPropertyReadOnly, "Property " + std::string(name) + " cannot be read",
                      "property");
    return p.get(*this);
}

void Control::setProperty(std::string_view name, const Value& value) {
    const Property<Control>& p = lookup(*this, name);
    if (!p.set)
        raiseGuiError(kErrPropertyReadOnly, "Property " + std::string(name) + " is read only",
                      "property");
    p.set(*this, value);
}

} // namespace platform
