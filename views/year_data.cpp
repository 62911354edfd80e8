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

// One row's three series over the year: the cycle values of a named
// person, or the flat lines 100, 0, -100 of a row without one.
void appendRow(bool named, const Date& birth, const Date& day, const CyclePeriods& periods,
               std::vector<int>& psy, std::vector<int>& intl, std::vector<int>& phy) {
    if (!named) {
        psy.push_back(100);
        intl.push_back(0);
        phy.push_back(-100);
        return;
    }
    const Number d = day - birth;
    psy.push_back(static_cast<int>(CYCLEVALUE(d, periods[0]).wholeValue()));
    intl.push_back(static_cast<int>(CYCLEVALUE(d, periods[1]).wholeValue()));
    phy.push_back(static_cast<int>(CYCLEVALUE(d, periods[2]).wholeValue()));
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
    for (auto* v : {&y.APSY1, &y.AINT1, &y.APHY1, &y.APSY2, &y.AINT2, &y.APHY2}) v->reserve(days);
    const bool named1 = !CNAME1.empty();
    const bool named2 = !CNAME2.empty();
    const Date first = Date::fromYmd(year, 1, 1);
    for (int k = 0; k < days; ++k) {
        const Date day = first + k;
        y.AYVAL.push_back(padLeft(std::to_string(day.day()), 2));
        appendRow(named1, BDATE1, day, periods, y.APSY1, y.AINT1, y.APHY1);
        appendRow(named2, BDATE2, day, periods, y.APSY2, y.AINT2, y.APHY2);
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
    return {platform::cp1251("Эмоцион."), platform::cp1251("Интеллект."),
            platform::cp1251("Физическ.")};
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
                        const std::array<platform::Colour, 3>& colours) {
    const bool upper = chart == YearChart::Upper;
    GraphArgs a;
    a.window = year_names::kWindow;
    a.top = upper ? 20 : 245;
    a.left = 20;
    a.bottom = Number(upper ? 260 : 485);
    a.right = Number(kYearWindowWidth);
    // height (6) not given; width (7) 15, without effect as bottom and right are given
    a.width = 15;
    if (upper)
        a.data = {toSeries(data.APSY1), toSeries(data.AINT1), toSeries(data.APHY1)};
    else
        a.data = {toSeries(data.APSY2), toSeries(data.AINT2), toSeries(data.APHY2)};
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
    a.colours = {colours[0], colours[1], colours[2]};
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
