#pragma once
// Colour arithmetic of the chart shapes: packing and unpacking of the
// system's colour number (red + 256 green + 65536 blue), the conversions to
// and from hue, saturation and lightness on the 0..239 scale, and the
// darker shade a 3-D bar paints its faces with.
//
// The conversions truncate at every step, so they are not exact inverses:
// {0,128,0} becomes {79,239,59} and comes back as {2,125,0}.

#include "platform/base/colour.h"
#include "values/number.h"

namespace qvkt {

// Red, green and blue (platform::RgbColor). From a packed colour each lies
// in 0..255; HSL2RGB given a lightness outside 0..239 may return components
// outside it.
using platform::RgbColor;

// Hue 0..239 (a full turn is 240), saturation and lightness 0..239.
struct HslTriple {
    int hue = 0, saturation = 0, lightness = 0;
    friend bool operator==(const HslTriple&, const HslTriple&) = default;
};

// The whole part of the number, read byte by byte: red the lowest.
RgbColor unpackColour(const Number& packed);
Number packColour(const RgbColor& colour);

// A negative red stands for a packed colour passed whole: its magnitude is
// unpacked and green and blue are ignored.
HslTriple RGB2HSL(const Number& red, const Number& green = 0, const Number& blue = 0);
RgbColor HSL2RGB(const Number& hue, const Number& saturation, const Number& lightness);

// The packed colour with its lightness lowered by `amount`. The lightness
// stays within 0..239, so the shade of a very dark colour is black rather
// than a colour whose components left 0..255.
Number CLRSHADOW(const Number& packed, const Number& amount);

} // namespace qvkt
