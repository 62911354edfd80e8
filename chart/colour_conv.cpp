/*
 * Converts between the packed colour number, red/green/blue and hue/saturation/lightness on a
 * 0..239 scale, and builds a darker shade from these. CLRSHADOW chains them: unpack, convert to
 * HSL, lower the lightness, convert back to RGB and pack again.
 */
#include "chart/colour_conv.h"

namespace qvkt {

namespace {

int toComponent(const Number& n) { return static_cast<int>(n.toInt()); }

} // namespace

RgbColor unpackColour(const Number& packed) {
    // The fraction is dropped before masking. 0x102030 unpacks to red 0x30, green 0x20 and blue
    // 0x10.
    const std::int64_t v = wholePart(packed).toInt();
    return {static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
            static_cast<int>((v >> 16) & 0xFF)};
}

Number packColour(const RgbColor& c) {
    return Number(c.red) + Number(256) * c.green + Number(65536) * c.blue;
}

HslTriple RGB2HSL(const Number& red, const Number& green, const Number& blue) {
    Number rr = red, gg = green, bb = blue;
    if (red < 0) {
        const RgbColor c = unpackColour(absValue(red));
        rr = c.red;
        gg = c.green;
        bb = c.blue;
    }
    const Number r = rr / 255, g = gg / 255, b = bb / 255;
    const Number mx = larger(larger(r, g), b);
    const Number mn = smaller(smaller(r, g), b);
    const Number l = (mx + mn) / 2;
    Number h = 0, s = 0;
    if (mx != mn) {
        const Number spread = mx - mn;
        // Below half lightness the spread is divided by the sum of largest and smallest, otherwise
        // by 2 minus that sum, so saturation stays within 0..1.
        s = l < Number::constant("0.5") ? spread / (mx + mn) : spread / (Number(2) - mx - mn);
        if (r == mx)
            h = (g - b) / spread;
        else if (g == mx)
            h = Number(2) + (b - r) / spread;
        else
            h = Number(4) + (r - g) / spread;
    }
    // h is in sixths of a turn, from -1 to 5. It is scaled by 239/6 and cut, then a negative hue
    // wraps by 240: h -0.5 gives -19, then 221.
    Number hue = wholePart(h * 239 / 6);
    if (hue < 0) hue = hue + 240;
    return {toComponent(hue), toComponent(wholePart(s * 239)), toComponent(wholePart(l * 239))};
}

RgbColor HSL2RGB(const Number& hue, const Number& saturation, const Number& lightness) {
    const Number h = hue / 239, s = saturation / 239, l = lightness / 239;
    Number red = l, green = l, blue = l;
    if (s != 0) {
        // t1 and t2 are the lowest and highest channel levels. Each channel reads them at its hue,
        // shifted by a third of a turn either way.
        const Number t2 = l < Number::constant("0.5") ? l * (Number(1) + s) : l + s - l * s;
        const Number t1 = Number(2) * l - t2;
        const Number third = Number(1) / 3, twoThirds = Number(2) / 3;
        auto channel = [&](Number c) {
            if (c < 0) c = c + 1;
            if (c > 1) c = c - 1;
            if (Number(6) * c < 1) return t1 + (t2 - t1) * 6 * c;
            if (Number(2) * c < 1) return t2;
            if (Number(3) * c < 2) return t1 + (t2 - t1) * (twoThirds - c) * 6;
            return t1;
        };
        red = channel(h + third);
        green = channel(h);
        blue = channel(h - third);
    }
    return {toComponent(wholePart(red * 255)), toComponent(wholePart(green * 255)),
            toComponent(wholePart(blue * 255))};
}

Number CLRSHADOW(const Number& packed, const Number& amount) {
    const RgbColor c = unpackColour(packed);
    const HslTriple hsl = RGB2HSL(c.red, c.green, c.blue);
    Number lightness = Number(hsl.lightness) - amount;
    if (lightness < 0) lightness = 0;
    if (lightness > 239) lightness = 239;
    return packColour(HSL2RGB(hsl.hue, hsl.saturation, lightness));
}

} // namespace qvkt
