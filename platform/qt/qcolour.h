#pragma once
// The crossing between the program's colour numbers and Qt's colours.

#include "platform/base/colour.h"

#include <QColor>

namespace platform {

inline QColor toQColor(Colour c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }
inline Colour fromQColor(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }

} // namespace platform
