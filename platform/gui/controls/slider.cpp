/*
 * Builds the horizontal slider from its spec and turns each move by the user into one call of its
 * end-of-move handler. A move key sets movingKey_, and letting go of that key ends the move. A
 * left-button press sets mouseMoving_, and its release ends the move. A wheel step ends a move
 * only when it changed the value. setValue from the program goes through none of these paths.
 */
#include "platform/gui/controls/slider.h"

#include "platform/gui/gui.h"
#include "platform/gui/control_kit.h"
#include "platform/qt/qcolour.h"

#include "platform/gui/internal/window.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <algorithm>

namespace platform {
namespace {

Slider& asSlider(Control& c) { return static_cast<Slider&>(c); }

} // namespace

Slider::Slider(Window& window, const SliderSpec& spec)
    : QSlider(Qt::Horizontal, &window),
      Control(window, spec.name, "SLIDER", window.fontSpec()),
      background_(spec.background),
      onEndMove_(spec.onEndMove) {
    setFocusPolicy(Qt::StrongFocus);
    setTickPosition(QSlider::NoTicks);
    setTracking(true);
    setSingleStep(1);
    // The range is set before the value, so the value is clamped into the spec's range and not
    // into QSlider's own default range.
    setRangeOf(spec.rangeMin, spec.rangeMax);
    setValue(spec.value);
    setAutoFillBackground(true);
    // Needs background_ already set by the initialiser list; with none, the window's background is
    // used.
    applyPalette();
    if (!spec.tooltip.empty()) setTooltip(spec.tooltip);
    setPlace(QRect(spec.x, spec.y, spec.width, spec.height));
}

const PropertyTable<Control>* Slider::kindProperties() const {
    static const PropertyTable<Control> table = {
        {"Value", [](Control& c) { return Value(asSlider(c).value()); },
         [](Control& c, const Value& v) { asSlider(c).setValue(intValue(v, "Value")); }},
        {"RangeMin", [](Control& c) { return Value(asSlider(c).minimum()); },
         [](Control& c, const Value& v) {
             // Only the minimum changes here. A new minimum above the current maximum raises the
             // maximum to match it in setRangeOf.
             asSlider(c).setRangeOf(intValue(v, "RangeMin"), asSlider(c).maximum());
         }},
        {"RangeMax", [](Control& c) { return Value(asSlider(c).maximum()); },
         [](Control& c, const Value& v) {
             asSlider(c).setRangeOf(asSlider(c).minimum(), intValue(v, "RangeMax"));
         }},
    };
    return &table;
}

void Slider::setRangeOf(int low, int high) {
    // For example, setRangeOf(50, 10) gives the range 50..50.
    setRange(low, std::max(low, high));
    // For example, a range of 0..100 gives a page of 20. A range of 0..3 gives 3 / 5 = 0, which is
    // raised to 1.
    setPageStep(std::max(1, (maximum() - minimum()) / 5));
}

QRect Slider::thumbRect() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    // The style computes the rectangle from the slider's current value, range and size, so it
    // follows each move.
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

void Slider::setBackColour(std::optional<Colour> colour) {
    background_ = colour;
    applyPalette();
}

void Slider::applyPalette() {
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(background_.value_or(owner().background())));
    setPalette(p);
}

void Slider::applyGeometry() { QWidget::setGeometry(place()); }

void Slider::focusInEvent(QFocusEvent* event) {
    QSlider::focusInEvent(event);
    // A popup closing and handing the focus back does not count as a new entry.
    if (event->reason() != Qt::PopupFocusReason) gotFocus();
}

void Slider::keyPressEvent(QKeyEvent* event) {
    // Combinations with Alt or Control go to QSlider as they are and are not recorded as a move.
    if (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) {
        QSlider::keyPressEvent(event);
        return;
    }
    SliderAction action = SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: action = SliderSingleStepSub; break;
    case Qt::Key_Right:
    case Qt::Key_Down: action = SliderSingleStepAdd; break;
    case Qt::Key_PageUp: action = SliderPageStepSub; break;
    case Qt::Key_PageDown: action = SliderPageStepAdd; break;
    case Qt::Key_Home: action = SliderToMinimum; break;
    case Qt::Key_End: action = SliderToMaximum; break;
    // Any other key keeps QSlider's handling and leaves movingKey_ as it was.
    default: QSlider::keyPressEvent(event); return;
    }
    triggerAction(action);
    // Autorepeat presses of a held key record the same key again. Pressing a second move key
    // replaces the first, so only the second key's release ends the move.
    movingKey_ = event->key();
    event->accept();
}

void Slider::keyReleaseEvent(QKeyEvent* event) {
    // Autorepeat releases are ignored, so holding a key down gives one event when it is finally
    // let go.
    if (movingKey_ != 0 && event->key() == movingKey_ && !event->isAutoRepeat()) {
        movingKey_ = 0;
        event->accept();
        endOfMove();
        return;
    }
    QSlider::keyReleaseEvent(event);
}

void Slider::mousePressEvent(QMouseEvent* event) {
    QSlider::mousePressEvent(event);
    // Only a left press on this slider arms the release below.
    if (event->button() == Qt::LeftButton) mouseMoving_ = true;
}

void Slider::mouseReleaseEvent(QMouseEvent* event) {
    QSlider::mouseReleaseEvent(event);
    // A release without an armed press, such as a press that began elsewhere, runs nothing.
    if (event->button() == Qt::LeftButton && mouseMoving_) {
        mouseMoving_ = false;
        endOfMove();
    }
}

void Slider::wheelEvent(QWheelEvent* event) {
    const int before = value();
    QSlider::wheelEvent(event);
    // A wheel step at either end leaves the value unchanged, so no event runs.
    if (value() != before) endOfMove();
}

void Slider::endOfMove() {
    const Handler h = onEndMove_;  // the handler may move or release the slider
    run(h, "end of move");
}

// ---- Operations by name (gui.h) --------------------------------------------

void addSlider(std::string_view window, const SliderSpec& spec) {
    addControlOfKind<Slider>(window, spec, "addSlider");
}

} // namespace platform
