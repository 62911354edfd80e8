#pragma once
// The primary screen as the program measures it: its full width and height,
// and the work area (the screen less the task bar and docks).

#include <QRect>

namespace platform {

int screenWidth();
int screenHeight();
QRect workArea();
int workAreaHeight();

} // namespace platform
