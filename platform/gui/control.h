#pragma once
// What every control of a window has, whatever its kind: a name, a kind,
// its window, a geometry in the window's client coordinates, a Cargo text,
// a tooltip and a got-focus handler. Each kind is a Qt widget that also is a
// Control (class Label : public QWidget, public Control), so that a control
// lives exactly as long as its widget: releasing one while its own handler
// runs is safe, the widget goes with deleteLater.
//
// A new kind of control (a list, a date picker...) derives from its Qt
// widget and Control, implements the common accessors, adds a table of its
// own properties (kindProperties) and, when Qt would not describe its widget
// to a screen reader as it should, its description (makeAccessible);
// control_kit.h is its way in.

#include "platform/gui/gui_types.h"
#include "platform/gui/properties.h"

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <string>

class QAccessibleInterface;
class QWidget;

namespace platform {

class Window;

// What a control asks of the window it is made on, whose class is the kit's
// own: its widget (the parent of the control's), its font and background,
// and the focus given to a widget of it (now when the window is shown, else
// when it is shown).
QWidget* widgetOf(Window& window);
const FontSpec& fontOf(const Window& window);
Colour backgroundOf(const Window& window);
void giveWindowFocus(Window& window, QWidget* widget);

// A font with every field filled: face, points, and the styles.
FontSpec resolveFont(const FontSpec& windowFont, const std::optional<FontSpec>& own);
// The Qt font of a font and its metrics, made once per font for the run:
// every control and every fitting of a label in one font shares them.
const QFont& toQFont(const FontSpec& font);
const QFontMetrics& metricsOf(const FontSpec& font);
// The advance of one line of text (Windows-1251) in a font, measured once
// per font and text: the year chart's day numbers, for one, repeat.
int lineWidth(const FontSpec& font, std::string_view line);

class Control {
public:
    Control(Window& window, std::string name, const char* kind, FontSpec font);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }
    const std::string& key() const { return key_; }  // the folded name
    const char* kind() const { return kind_; }
    Window& owner() const { return window_; }
    const FontSpec& fontSpec() const { return font_; }

    virtual QWidget* widget() = 0;
    // Whether Tab and Shift+Tab stop on the control.
    virtual bool tabStop() const { return false; }

    // The common properties.
    virtual std::string text() const = 0;
    virtual void setText(std::string text) = 0;
    virtual Colour fontColour() const = 0;
    virtual void setFontColour(Colour colour) = 0;
    virtual std::optional<Colour> backColour() const = 0;
    virtual void setBackColour(std::optional<Colour> colour) = 0;
    virtual std::string cargo() const { return cargo_; }
    virtual void setCargo(std::string cargo) { cargo_ = std::move(cargo); }
    // The control's own enabled state, apart from its window's: a control of
    // a disabled window still paints as enabled.
    bool enabledFlag() const { return enabled_; }
    virtual void setEnabledFlag(bool on);

    std::string tooltip() const { return tooltip_; }
    // A kind whose widget has parts of its own (a list's text field) also
    // gives them the tooltip.
    virtual void setTooltip(std::string text);
    bool shown();
    void setShown(bool on);
    // The name a screen reader gives the control, where its own text or the
    // kind's does not name it (a list by the label beside it). A kind whose
    // widget has parts of its own gives them the name too.
    std::string spokenName();
    virtual void setSpokenName(std::string name);

    // The logical geometry: what Row, Col, Width and Height report.
    QRect place() const { return rect_; }
    void setPlace(const QRect& r);

    void setGotFocusHandler(Handler h) { gotFocus_ = std::move(h); }

    virtual const PropertyTable<Control>* kindProperties() const { return nullptr; }

    // Whether a screen reader passes over the control, as one that only
    // decorates: its window then holds no accessible child for it.
    virtual bool decorative() const { return false; }

    // What a screen reader learns of the control (control_accessible.h),
    // which Qt then owns; null leaves the widget to Qt's own description.
    virtual QAccessibleInterface* makeAccessible() { return nullptr; }

    Value property(std::string_view name);
    void setProperty(std::string_view name, const Value& value);

protected:
    // Puts the widget where the logical geometry says.
    virtual void applyGeometry() = 0;
    // Called by the widget's focusInEvent.
    void gotFocus();
    // Runs one of the program's handlers of this control inside the guard.
    void run(const Handler& h, const char* event);

private:
    Window& window_;
    std::string name_;
    std::string key_;
    const char* kind_;
    FontSpec font_;
    QRect rect_;
    std::string cargo_;
    std::string tooltip_;
    bool enabled_ = true;
    Handler gotFocus_;
};

} // namespace platform
