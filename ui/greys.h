#pragma once
// The program's three greys, program-wide values of its windows: the
// views, the chart routine, the main window and the data-entry form paint
// with them. The start-up gives them their values (setGreys); they live for
// the whole run.

#include "platform/base/colour.h"

#include <array>

namespace qvkt {

// The greys, light, medium and dark: {230,230,230} (the views' window
// background and the axis value labels' background), {200,200,200},
// {140,140,140} (the frames of the views). ACLR[0] is the first grey.
extern std::array<platform::Colour, 3> ACLR;

// The start-up value of ACLR.
void setGreys();

} // namespace qvkt
