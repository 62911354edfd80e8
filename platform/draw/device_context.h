#pragma once
// The device context an owner-drawn button is painted through. It draws
// onto the button's persistent surface, which is one pixel larger than the
// button on every side: the button's client pixel (0, 0) is the surface's
// (1, 1), so a frame drawn at -1 .. w lands one pixel outside the button,
// and a paint that draws no background leaves the previous paint in place.
// Only the two outlines reach that ring (they go through the parent's
// clipping); fills, pictures and text are clipped to the button itself.
//
// Coordinates are logical pixels. A surface with a device pixel ratio above
// 1 (a button on a scaled screen) is drawn at its device resolution: the
// outlines, fills and gradients by the scaled raster rules of
// device_raster.h, the text by Qt at that resolution, a picture's pixels
// each as the device pixels of its logical pixel.

#include "platform/base/colour.h"
#include "platform/draw/raster.h"

#include <QFont>
#include <QImage>
#include <optional>
#include <string_view>

namespace platform {

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// drawText flags: the horizontal placement of each line.
enum TextFlag : unsigned { kDrawTextLeft = 0, kDrawTextCenter = 1, kDrawTextRight = 2 };

// From the font engine's metrics of the selected font: height = ascent +
// descent; internal leading = height less the font's pixel size (its em,
// which is what a size in points was turned into); external leading = the
// engine's extra line gap, never below 0; average width from the font's own
// average-width figure, maximum width the widest glyph.
struct TextMetric {
    int height = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
};

class DeviceContext {
public:
    // Draws on `surface` with the client origin at surface pixel `origin`;
    // the button is the surface less a ring of that width on every side.
    DeviceContext(QImage& surface, QPoint origin = QPoint(1, 1));

    void selectFont(const QFont& font);
    const QFont& font() const { return font_; }
    TextMetric textMetrics() const;

    // Opaque (the default) fills each line's text cell in the background
    // colour, white unless set, before the text is drawn.
    void setTransparentBackground(bool transparent) { transparentBackground_ = transparent; }
    void setBackgroundColour(Colour colour) { backgroundColour_ = colour; }
    void setTextColour(Colour colour) { textColour_ = colour; }
    Colour textColour() const { return textColour_; }

    // Two-colour linear fill of (left, top) .. (right, bottom), ends excluded:
    // A at the first row (vertical) or first column (horizontal), B at the
    // far edge.
    void fillGradient(int top, int left, int bottom, int right, bool vertical, Colour a, Colour b);
    void fillSolid(const Rect& r, Colour colour);

    // 1-px outlines without fill; the outline lies inside the rectangle,
    // whose right and bottom ends are excluded. The rounded form has corner
    // ellipses of ellipseW x ellipseH.
    void frameRect(const Rect& r, Colour colour);
    void drawRoundRect(const Rect& r, Colour colour, int ellipseW, int ellipseH);

    // Copies `picture` to (x, y), leaving out every pixel of the transparent
    // colour (the picture's top-left pixel's colour when none is given) and,
    // in a picture with an alpha channel, every pixel less than half opaque.
    // Not stretched, the picture keeps its own size, cut to width x height
    // when those are above 0 and smaller.
    // Greyed: the opaque pixels are painted in the button-highlight colour one
    // pixel right and down, then in the button-shadow colour in place.
    // Stretched: scaled to width x height.
    void drawGlyph(int x, int y, int width, int height, const QImage& picture,
                   std::optional<Colour> transparent, bool greyed, bool stretched);

    // flags 1 = centre each line between left and right (2 = right-align,
    // 0 = left); lines start at the top, one font height apart, and break at
    // CR LF (and at a lone CR or LF); clipped to the rectangle. A line wider
    // than the rectangle overhangs both sides equally and is cut.
    // `text` is Windows-1251.
    void drawText(std::string_view text, const Rect& r, unsigned flags);

    QImage& surface() { return surface_; }
    QPoint origin() const { return origin_; }

private:
    // The button's client area in the surface's logical pixels and in its
    // device pixels.
    QRect logicalClient() const;
    QRect client() const;
    // The device pixel of logical surface pixel v.
    int dev(int surfaceX) const;
    // A canvas on `view`, the client area's pixels, that takes the
    // surface's device coordinates.
    raster::Canvas clientCanvas(QImage& view) const;

    QImage& surface_;
    QPoint origin_;
    qreal scale_;  // device pixels per logical one: the surface's device pixel ratio
    QFont font_;
    Colour textColour_ = 0;
    bool transparentBackground_ = false;
    Colour backgroundColour_ = rgb(255, 255, 255);
};

} // namespace platform
