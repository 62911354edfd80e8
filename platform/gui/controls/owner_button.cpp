#include "platform/gui/controls/owner_button.h"

#include "platform/gui/gui.h"
#include "platform/gui/control_kit.h"
#include "platform/gui/control_accessible.h"

#include "platform/draw/device_raster.h"
#include "platform/gui/error_guard.h"
#include "platform/gui/gui.h"
#include "platform/gui/internal/window.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace platform {
namespace {

ButtonPainter& painter() {
    static ButtonPainter p;
    return p;
}

OwnerButton& asButton(Control& c) { return static_cast<OwnerButton&>(c); }

} // namespace

void setButtonPainter(ButtonPainter p) { painter() = std::move(p); }

OwnerButton::OwnerButton(Window& window, const ButtonSpec& spec)
    : QWidget(&window),
      Control(window, spec.name, "OBUTTON", resolveFont(window.fontSpec(), spec.font)),
      tabStop_(spec.tabStop),
      onClick_(spec.onClick) {
    props_.caption = spec.caption;
    props_.font = toQFont(fontSpec());
    props_.background = spec.background;
    props_.switches = spec.switches;
    props_.hover = (spec.switches & kHotTracking) ? 0 : 2;
    props_.cargo = spec.cargo;
    if (!spec.picture.empty()) {
        props_.picture = loadPicture(spec.picture);
        props_.pictureName = spec.picture;
    }
    setFocusPolicy(Qt::TabFocus);  // a click gives the focus only inside the button
    setMouseTracking(true);
    if (!spec.tooltip.empty()) setTooltip(spec.tooltip);
    setPlace(QRect(spec.x, spec.y, spec.width, spec.height));
}

const PropertyTable<Control>* OwnerButton::kindProperties() const {
    static const PropertyTable<Control> table = {
        {"Picture", [](Control& c) { return Value(asButton(c).props().pictureName); },
         [](Control& c, const Value& v) { asButton(c).setPicture(stringValue(v, "Picture")); }},
        {"Hover", [](Control& c) { return Value(asButton(c).props().hover); }, nullptr},
    };
    return &table;
}

void OwnerButton::setText(std::string text) {
    props_.caption = std::move(text);
    invalidate();
}

void OwnerButton::setFontColour(Colour colour) {
    props_.fontColour = colour;
    invalidate();
}

void OwnerButton::setBackColour(std::optional<Colour> colour) {
    props_.background = colour;
    invalidate();
}

void OwnerButton::setCargo(std::string cargo) {
    props_.cargo = std::move(cargo);
    invalidate();
}

void OwnerButton::setEnabledFlag(bool on) {
    Control::setEnabledFlag(on);
    if (!on) pressed_ = tracking_ = false;
    invalidate();
}

void OwnerButton::setPicture(std::string name) {
    props_.picture = name.empty() ? QImage() : loadPicture(name);
    props_.pictureName = std::move(name);
    invalidate();
}

void OwnerButton::invalidate() {
    fullPaintDue_ = true;
    update();
}

void OwnerButton::applyGeometry() {
    const QRect r = place();
    QWidget::setGeometry(r.adjusted(-1, -1, 1, 1));
    makeSurface(surface_.isNull() ? devicePixelRatioF() : surface_.devicePixelRatio());
}

// The surface in the device pixels of `scale`: its logical size is the
// button's and the ring's, at scale 1 exactly its pixels.
void OwnerButton::makeSurface(qreal scale) {
    const QRect r = place();
    const QSize logical(std::max(0, r.width()) + 2, std::max(0, r.height()) + 2);
    const QSize size(devicePixel(logical.width(), scale), devicePixel(logical.height(), scale));
    if (surface_.size() == size && surface_.devicePixelRatio() == scale) return;
    surface_ = QImage(size, QImage::Format_ARGB32);
    surface_.setDevicePixelRatio(scale);
    surface_.fill(Qt::transparent);  // the ring shows the window until painted
    invalidate();
}

bool OwnerButton::inside(const QPoint& p) const {
    return p.x() >= 1 && p.y() >= 1 && p.x() <= place().width() && p.y() <= place().height();
}

void OwnerButton::paintItem(unsigned action) {
    if (!painter()) return;
    DeviceContext dc(surface_, QPoint(1, 1));
    DrawItem item;
    item.controlType = 4;
    item.action = action;
    item.state = (pressed_ ? kStateSelected : 0u) | (enabledFlag() ? 0u : kStateDisabled) |
                 (hasFocus() ? kStateFocus : 0u);
    item.button = &props_;
    item.dc = &dc;
    item.item = Rect{0, 0, place().width(), place().height()};
    guarded([&] { painter()(item); }, "paint of " + owner().name() + "." + name());
}

void OwnerButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Painted at the resolution of the pixels it goes on: the screen's, or
    // 1 for a capture. A new resolution takes a full paint.
    makeSurface(p.deviceTransform().m11());
    if (fullPaintDue_) {
        fullPaintDue_ = false;
        paintItem(kDrawEntire);
    }
    p.drawImage(0, 0, surface_);
}

void OwnerButton::setHover(int hover) {
    if (props_.hover == 2 || props_.hover == hover) return;
    props_.hover = hover;
    invalidate();
}

void OwnerButton::mousePressEvent(QMouseEvent* event) {
    if (!inside(event->position().toPoint())) {
        event->ignore();  // the ring belongs to the window
        return;
    }
    if (event->button() != Qt::LeftButton || !enabledFlag()) return;
    setFocus(Qt::MouseFocusReason);
    tracking_ = true;
    pressed_ = true;
    paintItem(kDrawSelect);
    update();
}

void OwnerButton::mouseMoveEvent(QMouseEvent* event) {
    const bool in = inside(event->position().toPoint());
    setHover(in ? 1 : 0);
    if (tracking_ && pressed_ != in) {
        // Held down, the button shows pressed only while the mouse is over it.
        pressed_ = in;
        paintItem(kDrawSelect);
        update();
    }
    if (!in && !tracking_) event->ignore();
}

void OwnerButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !tracking_) {
        event->ignore();
        return;
    }
    tracking_ = false;
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed) {
        paintItem(kDrawSelect);
        update();
    }
    if (inside(event->position().toPoint())) click();
}

void OwnerButton::leaveEvent(QEvent*) { setHover(0); }

void OwnerButton::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    paintItem(kDrawFocus);
    update();
    gotFocus();
}

void OwnerButton::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    paintItem(kDrawFocus);
    update();
}

void OwnerButton::keyPressEvent(QKeyEvent* event) {
    // Enter and Space press the button that has the focus, as a click does.
    const int key = event->key();
    const bool press = key == Qt::Key_Return || key == Qt::Key_Enter ||
                       (key == Qt::Key_Space && event->modifiers() == Qt::NoModifier);
    if (press && enabledFlag()) {
        click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void OwnerButton::click() {
    const Handler h = onClick_;  // the handler may release the button
    run(h, "click");
}

// ---- What a screen reader learns -------------------------------------------

namespace {

// A push button named by its caption, a button without caption by its
// tooltip, with a press action that clicks it (while its window takes
// input) as soon as the screen reader has been answered.
class ButtonAccessible : public ControlAccessible {
public:
    explicit ButtonAccessible(OwnerButton* button)
        : ControlAccessible(button, QAccessible::Button), button_(button) {}

    QStringList actionNames() const override {
        return QStringList(pressAction()) + ControlAccessible::actionNames();
    }

    void doAction(const QString& action) override {
        if (action != pressAction()) {
            ControlAccessible::doAction(action);
            return;
        }
        // isEnabled, when the click comes: the button's own flag and its
        // window's, disabled while a modal window is open.
        afterAnswer(button_, [b = button_] {
            if (b->isEnabled()) b->click();
        });
    }

protected:
    QString name() const override {
        return spokenLine(captioned() ? button_->text() : button_->tooltip());
    }
    // A button named by its tooltip is not described by it again.
    QString description() const override {
        if (!captioned() && button_->accessibleDescription().isEmpty()) return {};
        return ControlAccessible::description();
    }
    void addStates(QAccessible::State& s) const override { s.pressed = button_->pressed(); }

private:
    bool captioned() const { return !button_->text().empty(); }

    OwnerButton* button_;
};

} // namespace

QAccessibleInterface* OwnerButton::makeAccessible() { return new ButtonAccessible(this); }

// ---- Operations by name (gui.h) --------------------------------------------

void addButton(std::string_view window, const ButtonSpec& spec) {
    addControlOfKind<OwnerButton>(window, spec, "addButton");
}

} // namespace platform
