#pragma once
// Colours as the program hands them to drawing operations: one number,
// red + 256 * green + 65536 * blue.

#include <cstdint>

namespace platform {

using Colour = std::uint32_t;

constexpr Colour rgb(int red, int green, int blue) {
    return static_cast<Colour>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int redOf(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }

// A colour as three components, as the Overview's RgbColor. Packed into a
// Colour only the low 8 bits of each count; arithmetic on colours (shades,
// hue conversions) may hold components outside 0..255 for a while.
struct RgbColor {
    int red = 0, green = 0, blue = 0;
    friend bool operator==(const RgbColor&, const RgbColor&) = default;
};

// red + 256 * green + 65536 * blue of the low 8 bits of each component.
constexpr Colour colourNumber(const RgbColor& c) { return rgb(c.red, c.green, c.blue); }

// The platform's button colours (face, shadow, highlight), fixed rather
// than read from the desktop.
constexpr Colour kButtonFace = rgb(240, 240, 240);
constexpr Colour kButtonShadow = rgb(160, 160, 160);
constexpr Colour kButtonHighlight = rgb(255, 255, 255);

} // namespace platform
