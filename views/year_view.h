#pragma once
// The year view: the daily cycle values of the calculation date's year for
// both person rows in the 3000-pixel window FormBioY, scrolled by a slider.

#include "views/view_request.h"

namespace qvkt {

// "На год": validates the rows, computes the year and shows FormBioY until
// Esc releases it. Reads the primary screen's width first.
void BIOY(const ViewRequest& request);

// The same for a screen of the given width (the slider's place and range
// and the scrolling follow from it).
void BIOY(const ViewRequest& request, int screenWidth);

} // namespace qvkt
