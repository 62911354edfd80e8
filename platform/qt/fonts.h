#pragma once
// The program asks for fonts by face name and size in points. Each face is
// mapped once here to a metric-compatible font that the set-up installs, and
// points become pixels as at 96 dots per inch, so that layouts and captures
// come out the same on every machine.

#include <QFont>
#include <string_view>

namespace platform {

// Character height in pixels of a size in points at 96 dpi, rounded as the
// classic MulDiv(points, 96, 72): 8 pt is 11 px, 10 pt is 13 px.
int pointsToPixels(int points);

// "Arial" -> Liberation Sans, "Times" -> Liberation Serif, "Courier" ->
// Liberation Mono, "Lucida Console" -> DejaVu Sans Mono; the face is matched
// without regard to case, and an unknown or empty face gives Liberation Sans.
QString mappedFamily(std::string_view face);

QFont makeFont(std::string_view face, int points, bool bold = false, bool italic = false,
               bool underline = false);

// The font of a window or control that names none.
QFont defaultFont();

} // namespace platform
