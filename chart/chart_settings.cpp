#include "chart/chart_settings.h"

namespace qvkt {

namespace {

constexpr std::array<platform::Colour, 3> kGreys = {
    platform::rgb(230, 230, 230), platform::rgb(200, 200, 200), platform::rgb(140, 140, 140)};

} // namespace

std::array<platform::Colour, 3> ACLR = kGreys;
std::string PREFLBL = "1";
Number NWBIOY = 3000;

void setChartSettings() {
    ACLR = kGreys;
    PREFLBL = std::string("1");  // moved in whole: GCC 12 warns falsely of overlap on a literal
    NWBIOY = 3000;
}

} // namespace qvkt
