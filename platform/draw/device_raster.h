#pragma once
// The recorded drawings on a scaled desktop. Qt lays every window out in
// logical pixels and, where the desktop is scaled by a device pixel ratio s
// (1.25, 1.5, 2...), paints it with s device pixels per logical one. The
// drawings are rasterised there at the device's own resolution, by the same
// rules scaled, so that a slanted line or an ellipse comes out as fine as
// the screen allows instead of as a blown-up bitmap:
// - logical column x begins at device column X(x) = floor(x * s + 1/2), so
//   logical pixel x covers device columns X(x) .. X(x + 1) - 1 (rows alike);
// - rectangles, ellipses, gradients and polygon insides take the device
//   corners or vertices of their logical ones: a shape with sides along the
//   rows and columns covers exactly the device pixels of the logical pixels
//   it covers; a gradient gives each device column (row) its own colour;
// - a pen of width w becomes one of round(w * s) device pixels (at least 1),
//   stamped along a line walked at device resolution from where the logical
//   pen at the line's start begins; the walk stops where the logical line
//   stops, its end point's pixel left out, so that a line along a row or a
//   column covers the device columns (rows) of the logical ones it covers,
//   and at a whole scale exactly their device pixels.
// At scale 1 every rule is the logical one of raster.h.

#include "platform/draw/draw_list.h"

#include <QImage>
#include <QPoint>
#include <QRect>

namespace platform {

// X(v): the first device pixel of logical pixel v.
int devicePixel(int logical, qreal scale);
// The device pixels that the logical pixels of `logical` cover.
QRect deviceRect(const QRect& logical, qreal scale);
// A pen (or a length such as a corner ellipse's) of `width` logical pixels
// in device pixels: round(width * s), at least 1 for a width of 1 or more.
int deviceWidth(int width, qreal scale);

// Replays `list` in call order at `scale` onto `target`, whose pixel
// `origin` + (x, y) is the client area's device pixel (x, y). Drawings
// that cannot reach `target` are passed over.
void replayScaled(const DrawList& list, QImage& target, QPoint origin, qreal scale);

// One drawing at `scale`, the client area's device pixel (0, 0) at the
// image's (0, 0).
void rasteriseScaled(QImage& target, const DrawOp& op, qreal scale);

} // namespace platform
