/*
 * Fills a widget's palette with a field's colours. The text roles take the text colour, Base and
 * AlternateBase the field's ground, and Button and Window their own given colours. The frame and
 * bevel shades come from the fixed button grey, not from the given colours. The placeholder,
 * highlight and tooltip colours are fixed too.
 */
#include "platform/gui/field.h"

#include "platform/qt/qcolour.h"

#include <QPalette>

namespace platform {

void applyFieldColours(QWidget& widget, const FieldColours& c) {
    QPalette p = widget.palette();
    const QColor text = toQColor(c.text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::ButtonText, text);
    // Placeholder text stays mid-grey whatever text colour is given.
    p.setColor(QPalette::PlaceholderText, QColor(128, 128, 128));
    p.setColor(QPalette::Base, toQColor(c.base));
    p.setColor(QPalette::AlternateBase, toQColor(c.base));
    p.setColor(QPalette::Button, toQColor(c.button));
    p.setColor(QPalette::Window, toQColor(c.window));
    // The shades a style draws frames and bevels with: those of a light
    // desktop, whatever the desktop's are.
    const QColor grey = toQColor(kFieldButton);
    // darker(130) scales the grey's brightness by 100/130, and darker(150) below by 100/150.
    const QColor mid = grey.darker(130);
    const QColor dark = grey.darker(150);
    // Brightening this near-white grey by 150% exceeds the maximum, so Light comes out white.
    p.setColor(QPalette::Light, grey.lighter(150));
    p.setColor(QPalette::Midlight, mid.lighter(110));
    p.setColor(QPalette::Mid, mid);
    p.setColor(QPalette::Dark, dark);
    p.setColor(QPalette::Shadow, dark.darker(135));
    p.setColor(QPalette::Highlight, QColor(48, 140, 198));
    p.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    p.setColor(QPalette::ToolTipText, QColor(0, 0, 0));
    // The palette is applied once, after every role is set.
    widget.setPalette(p);
}

} // namespace platform
