/*
 * Builds the default periods by parsing each cycle's period text.
 */
#include "values/cycle.h"

namespace qvkt {

CyclePeriods defaultPeriods() {
    CyclePeriods periods;
    for (Cycle c : kAllCycles) periods[c] = toNumber(kCycleTable[c].defaultPeriod);
    return periods;
}

} // namespace qvkt
