#pragma once
// A picture control: shows a picture stretched to the control's size, pixel
// for pixel without smoothing (each pixel of the control takes the nearest
// pixel of the picture). Without a picture (an empty name, or one that
// loads nothing) the window shows through.

#include "platform/gui/control.h"

#include <QImage>
#include <QWidget>

namespace platform {

class Picture : public QWidget, public Control {
public:
    Picture(Window& window, const PictureSpec& spec);

    QWidget* widget() override { return this; }

    std::string text() const override { return {}; }
    void setText(std::string) override {}
    Colour fontColour() const override { return rgb(0, 0, 0); }
    void setFontColour(Colour) override {}
    std::optional<Colour> backColour() const override { return std::nullopt; }
    void setBackColour(std::optional<Colour>) override {}

    const std::string& pictureName() const { return pictureName_; }
    // A picture by name (loadPicture), or an image given as it is.
    void setPicture(std::string name);
    void setImage(const QImage& image);

    const PropertyTable<Control>* kindProperties() const override;
    QAccessibleInterface* makeAccessible() override;

protected:
    void applyGeometry() override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::string pictureName_;
    QImage image_;
    QImage stretched_;  // image_ at the control's size, made at the first paint after a change
};

} // namespace platform
