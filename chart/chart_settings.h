#pragma once
// The chart settings: program-wide values of the charts. The start-up gives
// them their values (setChartSettings); they live for the whole run. The
// views set PREFLBL and NPENBIO to what they hand the chart routine and
// leave them so after they close; the routine itself reads none of them,
// only the greys ACLR (ui/greys.h).

#include "values/number.h"

#include <array>
#include <string>

namespace qvkt {

// The label-name prefix, "1" at start; the year view sets "1" and "2", the
// day and month view draws with the prefix as it stands.
extern std::string PREFLBL;
// The pen width of 2-D curves in pixels, 1 at start; the day and month
// view sets 3, the year view 2.
extern Number NPENBIO;
// The width of the year window in pixels, 3000.
extern Number NWBIOY;

// The start-up values of the three settings above.
void setChartSettings();

} // namespace qvkt
