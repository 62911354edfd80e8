#pragma once
// What the field controls (lists, date and time pickers, number and text
// fields, edit boxes, check boxes) share: a Qt widget that also is a
// Control, the window's or its own font, a Tab stop, colours of its own,
// the geometry as given, a got-focus handler that does not run again when a
// popup of the field (a dropped list, a calendar, a context menu) hands the
// focus back, and the mouse wheel only while the field has the focus.
//
// The colours never come from the desktop: a field paints its text, its
// background, its buttons and the frame around it in the program's colours
// (black on white unless set otherwise), so that a dark desktop palette does
// not put black text on a dark ground or light text on the program's light
// one.
//
// A kind derives from Field<its Qt widget>, calls applyColours() at the end
// of its constructor (the base cannot: the kind's overrides do not exist
// yet), and implements text() and setText().

#include "platform/gui/control.h"

#include <QFocusEvent>
#include <QWheelEvent>
#include <QWidget>
#include <string>

namespace platform {

struct FieldColours {
    Colour text;
    Colour base;    // the field's own ground
    Colour button;  // the buttons of the field (arrows, drop-down button)
    Colour window;  // the window around the field, for frames and check boxes
};

inline constexpr Colour kFieldText = rgb(0, 0, 0);
inline constexpr Colour kFieldBase = rgb(255, 255, 255);
inline constexpr Colour kFieldButton = rgb(239, 239, 239);

// Sets every colour role the field's painting reads, in all colour groups;
// the field's child widgets (a list's text field) inherit them.
void applyFieldColours(QWidget& widget, const FieldColours& colours);

template <class Widget>
class Field : public Widget, public Control {
public:
    Field(Window& window, const std::string& name, const char* kind,
          const std::optional<FontSpec>& font)
        : Widget(widgetOf(window)),
          Control(window, name, kind, resolveFont(fontOf(window), font)) {
        this->setFocusPolicy(Qt::StrongFocus);
        this->setFont(toQFont(fontSpec()));
    }

    QWidget* widget() override { return this; }
    bool tabStop() const override { return true; }

    Colour fontColour() const override { return textColour_; }
    void setFontColour(Colour colour) override {
        textColour_ = colour;
        applyColours();
    }
    std::optional<Colour> backColour() const override { return background_; }
    void setBackColour(std::optional<Colour> colour) override {
        background_ = colour;
        applyColours();
    }

protected:
    virtual FieldColours colours() const {
        return {textColour_, background_.value_or(kFieldBase), kFieldButton,
                backgroundOf(owner())};
    }
    virtual void applyColours() { applyFieldColours(*this, colours()); }

    void applyGeometry() override { QWidget::setGeometry(place()); }

    void focusInEvent(QFocusEvent* event) override {
        Widget::focusInEvent(event);
        // A popup of the field closing hands the focus back: no new entry.
        if (event->reason() != Qt::PopupFocusReason) gotFocus();
    }

    // A wheel turned over a field the user is not in would change a value
    // out of sight of the focus; it goes to the window instead.
    void wheelEvent(QWheelEvent* event) override {
        if (!this->hasFocus()) {
            event->ignore();
            return;
        }
        Widget::wheelEvent(event);
    }

    Colour textColour_ = kFieldText;
    std::optional<Colour> background_;
};

} // namespace platform
