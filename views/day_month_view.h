#pragma once
// The day and month chart window FormBio: "На день" and "На месяц" of the
// main window. The window is defined as a 1-pixel strip, shown modally, and
// its initialisation handler DRAWBIO draws the chart and only then gives it
// its height of 500. Esc releases it; Alt+S saves it as an image.

#include "export/image_save.h"
#include "views/day_month_data.h"
#include "views/view_request.h"

#include <string_view>

namespace qvkt {

// The month or the day chart. Validates the rows first (VALIDNAME12); a
// refusal opens nothing and changes nothing. Returns when the window has
// been released.
void BIO(DayMonthMode mode, const ViewRequest& request);

// The initialisation handler of FormBio: the current periods take the
// view's period fields, the chart and its labels are placed with the
// label prefix PREFLBL as it stands, and the window gets its final height.
void DRAWBIO(std::string_view window, DayMonthMode mode, const ViewRequest& request);

// The inputs of the image save of FormBio, from the open view's request.
ImageSaveInputs imageSaveInputs(const ViewRequest& request);

} // namespace qvkt
