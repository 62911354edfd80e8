/*
 * Builds the picture control from its spec, exposes its name as the "Picture" property, and paints
 * the image stretched to the widget's size. setPicture, setImage and applyGeometry each empty the
 * cached stretched_ copy. The next paint then rescales once, and later paints reuse that copy
 * until the image or size changes again. The control takes no focus and lets mouse events fall
 * through to what lies beneath it.
 */
#include "platform/gui/controls/picture.h"

#include "platform/gui/gui.h"
#include "platform/gui/control_kit.h"
#include "platform/gui/control_accessible.h"

#include "platform/draw/draw_item.h"
#include "platform/gui/internal/window.h"

#include <QPainter>

namespace platform {
namespace {

Picture& asPicture(Control& c) { return static_cast<Picture&>(c); }

} // namespace

Picture::Picture(Window& window, const PictureSpec& spec)
    : QWidget(&window), Control(window, spec.name, "IMAGE", window.fontSpec()) {
    setFocusPolicy(Qt::NoFocus);
    // Clicks and hovering reach whatever lies under the picture, so the picture never takes them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setPicture(spec.picture);
    setPlace(QRect(spec.x, spec.y, spec.width, spec.height));
}

const PropertyTable<Control>* Picture::kindProperties() const {
    static const PropertyTable<Control> table = {
        {"Picture", [](Control& c) { return Value(asPicture(c).pictureName()); },
         [](Control& c, const Value& v) { asPicture(c).setPicture(stringValue(v, "Picture")); }},
    };
    return &table;
}

void Picture::setPicture(std::string name) {
    // The name is read here before it is moved into pictureName_; swapping the two lines would
    // load from a moved-from string.
    image_ = loadPicture(name);
    pictureName_ = std::move(name);
    stretched_ = QImage();
    update();
}

void Picture::setImage(const QImage& image) {
    image_ = image;
    // An image given directly has no name, so the "Picture" property then reads empty.
    pictureName_.clear();
    stretched_ = QImage();
    update();
}

void Picture::applyGeometry() {
    QWidget::setGeometry(place());
    stretched_ = QImage();
}

void Picture::paintEvent(QPaintEvent*) {
    // A zero-sized widget is skipped as well, so nothing is ever scaled to an empty size.
    if (image_.isNull() || width() <= 0 || height() <= 0) return;
    if (stretched_.size() != size())
        stretched_ = image_.scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPainter p(this);
    p.drawImage(0, 0, stretched_);
}

// A graphic, to a screen reader.
QAccessibleInterface* Picture::makeAccessible() {
    return new ControlAccessible(this, QAccessible::Graphic);
}

// ---- Operations by name (gui.h) --------------------------------------------

void addPicture(std::string_view window, const PictureSpec& spec) {
    addControlOfKind<Picture>(window, spec, "addPicture");
}

void setPicture(std::string_view window, std::string_view control, const QImage& image) {
    controlOfKind<Picture>(window, control, "setPicture").setImage(image);
}

} // namespace platform
