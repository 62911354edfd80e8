#pragma once
// Colours as the system hands them to drawing operations: one number,
// red + 256 * green + 65536 * blue.

#include <QColor>
#include <cstdint>

namespace platform {

using Colour = std::uint32_t;

constexpr Colour rgb(int red, int green, int blue) {
    return static_cast<Colour>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int redOf(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }

inline QColor toQColor(Colour c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }
inline Colour fromQColor(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }

// The system colours the button painter asks for.
constexpr Colour kButtonFace = rgb(240, 240, 240);
constexpr Colour kButtonShadow = rgb(160, 160, 160);
constexpr Colour kButtonHighlight = rgb(255, 255, 255);

} // namespace platform
