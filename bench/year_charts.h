#pragma once
// The year view's two charts as the view asks for them: a leap year of two
// persons' curves with the default periods. Shared by the chart and paint
// benchmarks so that they measure the same drawings.

#include "views/year_data.h"

namespace qvkt::bench_support {

inline GraphArgs yearChart(bool upper) {
    static const YearData data = yearData(
        "A", "B", Date::fromYmd(1980, 3, 15), Date::fromYmd(1990, 7, 1), Date::fromYmd(2024, 6, 1),
        {Number::fractional(28.426125, 7), Number::fractional(33.163812, 7),
         Number::fractional(23.688437, 7)});
    return yearChartArgs(upper ? 1 : 2, data,
                         {platform::rgb(0, 128, 0), platform::rgb(0, 0, 196), platform::rgb(128, 0, 0)});
}

} // namespace qvkt::bench_support
