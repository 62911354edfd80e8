#include "views/year_data.h"

#include "bio/calc.h"
#include "platform/base/cp1251.h"
#include "values/text.h"
#include "views/view_names.h"

#include <string>

namespace qvkt {
namespace {

// width / 2 - 150 + 10 v: the quotient keeps its half, and the sum is cut
// toward zero only as it reaches the slider, so a 299-pixel screen gives 0.
int sliderColumn(int screenWidth, int position) {
    const Number x = Number(screenWidth) / Number(2) - Number(150) + Number(10 * position);
    return static_cast<int>(x.toInt());
}

// What a row without a person shows of each cycle on every day.
constexpr CycleArray<int> kFlatLines = {100, 0, -100};

// One row's three series over the year: the cycle values of a named
// person, or the flat lines of a row without one.
void appendRow(bool named, const Date& birth, const Date& day, const CyclePeriods& periods,
               CycleArray<std::vector<int>>& series) {
    if (!named) {
        for (Cycle c : kAllCycles) series[c].push_back(kFlatLines[c]);
        return;
    }
    const Number d = day - birth;
    for (Cycle c : kAllCycles)
        series[c].push_back(static_cast<int>(CYCLEVALUE(d, periods[c]).wholeValue()));
}

Series toSeries(const std::vector<int>& values) {
    Series s;
    s.reserve(values.size());
    for (int v : values) s.push_back(Number(v));
    return s;
}

} // namespace

YearData yearData(const std::string& CNAME1, const std::string& CNAME2, const Date& BDATE1,
                  const Date& BDATE2, const Date& DATEBIO, const CyclePeriods& periods) {
    YearData y;
    const int year = DATEBIO.year();
    const int days = isLeapYear(year) ? 366 : 365;
    for (auto* v : {&y.AYEAR, &y.AYVAL}) v->reserve(days);
    for (CycleArray<std::vector<int>>& row : y.series)
        for (std::vector<int>& s : row) s.reserve(days);
    const bool named1 = !CNAME1.empty();
    const bool named2 = !CNAME2.empty();
    const Date first = Date::fromYmd(year, 1, 1);
    for (int k = 0; k < days; ++k) {
        const Date day = first + k;
        y.AYVAL.push_back(padLeft(std::to_string(day.day()), 2));
        appendRow(named1, BDATE1, day, periods, y.series[0]);
        appendRow(named2, BDATE2, day, periods, y.series[1]);
        y.AYEAR.push_back(dateText(day));
    }
    return y;
}

std::string yearTitle(const std::string& CNAMEAPP, const Date& DATEBIO) {
    return CNAMEAPP + platform::cp1251("   Биоритмы на ") +
           padLeft(std::to_string(DATEBIO.year()), 5) + platform::cp1251(" год");
}

std::string nameCaption(const std::string& name, const Date& birth) {
    return name + " " + dateText(birth) + platform::cp1251(" г.");
}

std::vector<std::string> yearSeriesNames() {
    std::vector<std::string> names;
    for (Cycle c : kAllCycles) names.push_back(platform::cp1251(kCycleTable[c].seriesName));
    return names;
}

std::optional<YearSlider> yearSlider(int screenWidth) {
    YearSlider s;
    s.x = sliderColumn(screenWidth, 0);
    s.width = kYearWindowWidth / 10;
    s.rangeMax = (kYearWindowWidth - screenWidth) / 10;
    // Below 1 the range 1 .. max would be empty: nothing to scroll.
    if (s.rangeMax < s.rangeMin) return std::nullopt;
    return s;
}

YearScroll yearScroll(int screenWidth, int position) {
    return {-10 * position, sliderColumn(screenWidth, position)};
}

GraphArgs yearChartArgs(YearChart chart, const YearData& data,
                        const CycleArray<platform::Colour>& colours) {
    const bool upper = chart == YearChart::Upper;
    GraphArgs a;
    a.window = year_names::kWindow;
    a.top = upper ? 20 : 245;
    a.left = 20;
    a.bottom = Number(upper ? 260 : 485);
    a.right = Number(kYearWindowWidth);
    // height (6) not given; width (7) 15, without effect as bottom and right are given
    a.width = 15;
    for (const std::vector<int>& s : data.series[upper ? 0 : 1]) a.data.push_back(toSeries(s));
    a.title = "";
    a.xLabels = data.AYVAL;
    a.barDepth = 1;
    a.barWidth = 15;
    a.separation = 0;
    a.gridSteps = 5;
    a.threeD = false;
    a.grid = true;
    a.horizontalGrid = false;
    a.verticalGrid = false;
    a.axisValues = true;
    a.xLabelsShown = !upper;
    a.legends = false;
    a.seriesNames = yearSeriesNames();
    a.colours.assign(colours.begin(), colours.end());
    a.chartType = ChartType::Lines;
    a.showValues = false;
    a.valueFormat = "9999";
    a.labelPrefix = upper ? "1" : "2";
    a.lineWidth = kYearLineWidth;
    return a;
}

std::array<int, 12> monthLabelColumns() {
    std::array<int, 12> x{};
    for (int n = 1; n <= 12; ++n) x[n - 1] = 140 + 242 * (n - 1);
    return x;
}

} // namespace qvkt
