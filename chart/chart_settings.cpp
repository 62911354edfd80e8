#include "chart/chart_settings.h"

namespace qvkt {

std::string PREFLBL = "1";
Number NWBIOY = 3000;

void setChartSettings() {
    PREFLBL = std::string("1");  // moved in whole: GCC 12 warns falsely of overlap on a literal
    NWBIOY = 3000;
}

} // namespace qvkt
