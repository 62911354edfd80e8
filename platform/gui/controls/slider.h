#pragma once
// A horizontal slider without tick marks, with a range, a position and an
// end-of-move event. The event runs once at the end of each move by the
// user: when the key of a keyboard move is let go, when the mouse button is
// let go after a click on the channel or a drag of the thumb (never while
// the thumb is being dragged), and after each step of the mouse wheel that
// moved the thumb. Setting the position from the program runs nothing.
//
// The keys move as the platform's sliders do: Left and Up one step back,
// Right and Down one step on, Page Up and Page Down a page (a fifth of the
// range, at least 1), Home and End to the ends. A range whose maximum is
// below its minimum holds the minimum only.

#include "platform/gui/control.h"

#include <QSlider>

namespace platform {

class Slider : public QSlider, public Control {
public:
    Slider(Window& window, const SliderSpec& spec);

    QWidget* widget() override { return this; }
    bool tabStop() const override { return true; }

    std::string text() const override { return {}; }
    void setText(std::string) override {}
    Colour fontColour() const override { return rgb(0, 0, 0); }
    void setFontColour(Colour) override {}
    std::optional<Colour> backColour() const override { return background_; }
    void setBackColour(std::optional<Colour> colour) override;

    void setRangeOf(int low, int high);
    // The thumb's rectangle in the slider's coordinates.
    QRect thumbRect() const;

    const PropertyTable<Control>* kindProperties() const override;

protected:
    void applyGeometry() override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void applyPalette();
    void endOfMove();

    std::optional<Colour> background_;
    int movingKey_ = 0;        // the move key held down, 0 for none
    bool mouseMoving_ = false;  // the left button went down on the slider
    Handler onEndMove_;
};

} // namespace platform
