#pragma once
// An owner-drawn push button. The toolkit draws nothing of it by itself:
// every paint (a full repaint, the press, the release, a change of focus)
// builds a DrawItem and hands it to the one ButtonPainter the program
// installs, then shows the button's surface.
//
// The surface persists between paints and is one pixel larger than the
// button on every side, so that a paint that draws no background (the
// pressed paint) draws over what the previous one left, and a frame drawn
// one pixel outside the button lands on the ring around it; it has the
// device pixels of the screen the button is shown on (device_context.h).
// The widget therefore covers (x - 1, y - 1, w + 2, h + 2); it reacts to
// the mouse only inside the inner w x h, and Row, Col, Width and Height are
// the button's.
//
// Enter and Space press the button that has the focus.
//
// Hover flag, with hot tracking on: 0 -> 1 at the first mouse move over the
// button, 1 -> 0 when the mouse leaves it, each change repainting the whole
// button; 2 for good with hot tracking off.

#include "platform/gui/control.h"
#include "platform/draw/draw_item.h"

#include <QImage>
#include <QWidget>

namespace platform {

class OwnerButton : public QWidget, public Control {
public:
    OwnerButton(Window& window, const ButtonSpec& spec);

    QWidget* widget() override { return this; }
    bool tabStop() const override { return tabStop_; }

    std::string text() const override { return props_.caption; }
    void setText(std::string text) override;
    Colour fontColour() const override { return props_.fontColour; }
    void setFontColour(Colour colour) override;
    std::optional<Colour> backColour() const override { return props_.background; }
    void setBackColour(std::optional<Colour> colour) override;
    std::string cargo() const override { return props_.cargo; }
    void setCargo(std::string cargo) override;
    void setEnabledFlag(bool on) override;

    void setPicture(std::string name);
    const ButtonProps& props() const { return props_; }
    const QImage& surface() const { return surface_; }
    bool pressed() const { return pressed_; }

    const PropertyTable<Control>* kindProperties() const override;
    QAccessibleInterface* makeAccessible() override;

    // A full repaint at the next paint event.
    void invalidate();
    // Runs the click handler, as a click with the mouse does.
    void click();

protected:
    void applyGeometry() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void makeSurface(qreal scale);
    bool inside(const QPoint& widgetPos) const;
    void setHover(int hover);
    // Hands the painter one DrawItem with the given action bits.
    void paintItem(unsigned action);

    ButtonProps props_;
    QImage surface_;
    bool tabStop_;
    bool pressed_ = false;   // drawn pressed: mouse down and over the button
    bool tracking_ = false;  // the left button went down on the button
    bool fullPaintDue_ = true;
    Handler onClick_;
};

} // namespace platform
