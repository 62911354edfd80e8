#pragma once
// The chart settings: program-wide values of the charts. The start-up gives
// them their values (setChartSettings); they live for the whole run. The
// year view leaves PREFLBL as it last handed it to the chart routine, and
// the day and month view charts with it; the routine itself reads only the
// greys ACLR (ui/greys.h). The line width of the curves is an argument of
// each chart (GraphArgs::lineWidth): no setting holds it.

#include "values/number.h"

#include <string>

namespace qvkt {

// The label-name prefix, "1" at start; the year view sets "1" and "2", the
// day and month view draws with the prefix as it stands.
extern std::string PREFLBL;
// The width of the year window in pixels, 3000.
extern Number NWBIOY;

// The start-up values of the two settings above.
void setChartSettings();

} // namespace qvkt
