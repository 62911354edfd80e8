#pragma once
// A label: a text in a font and colour, left, centred or right, drawn from
// the top without anti-aliasing, on its own background colour, on the
// window's colour, or transparent over the window's pixels. Lines break at
// every CR, LF or CR LF, and words wrap at the label's width.
//
// A fitted label is sized to its text: the width of the text in its font
// (the widest line), plus the width of one blank when the font is bold or
// italic; the height is the font size in points + 12 below 14 points, + 16
// from 14 up. A fitted label whose text is replaced is fitted again.

#include "platform/gui/control.h"

#include <QWidget>

namespace platform {

// The fitted size of `text` (Windows-1251) in `font`.
QSize fittedLabelSize(std::string_view text, const FontSpec& font);

class Label : public QWidget, public Control {
public:
    Label(Window& window, const LabelSpec& spec);

    QWidget* widget() override { return this; }

    std::string text() const override { return text_; }
    void setText(std::string text) override;
    Colour fontColour() const override { return textColour_; }
    void setFontColour(Colour colour) override;
    std::optional<Colour> backColour() const override { return background_; }
    void setBackColour(std::optional<Colour> colour) override;

    bool transparent() const { return transparent_; }
    void setTransparent(bool on);
    bool fitted() const { return fitted_; }
    void setFitted(bool on);
    // While on, the label paints itself as it would with no text, at the
    // size it would then have, though it keeps its text and size: for a
    // capture of its window without the text that repaints nothing on the
    // screen.
    void setPaintedBlank(bool on) { paintedBlank_ = on; }
    // Whether the label has a click handler, and runs it as a click does.
    bool clickable() const { return static_cast<bool>(onClick_); }
    void click();

    // Passed over by a screen reader: decorative, or with nothing to say
    // (no text, no spoken name) and nothing to do (no click handler).
    bool decorative() const override;

    const PropertyTable<Control>* kindProperties() const override;
    QAccessibleInterface* makeAccessible() override;

protected:
    void applyGeometry() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void refit();

    std::string text_;
    QFont qfont_;
    Colour textColour_;
    std::optional<Colour> background_;
    bool transparent_;
    bool fitted_;
    Align align_;
    bool wordWrap_;
    bool decorative_;
    bool paintedBlank_ = false;
    Handler onClick_, onEnter_, onLeave_;
};

} // namespace platform
