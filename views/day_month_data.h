#pragma once
// What the day and month chart window FormBio shows, computed from the view
// request alone: the title, the period captions, the name captions, the
// month series and x labels, the day values and their labels, and the
// arguments of the chart routine. The window (day_month_view.h) only places
// what these functions give.

#include "chart/graph_geometry.h"
#include "views/view_request.h"

#include <array>
#include <string>
#include <vector>

namespace qvkt {

// Which chart the window shows: BIO's mode. A value other than Month draws
// the day chart.
enum class DayMonthMode { Month = 0, Day = 1 };

// The pen width of the month chart's curves.
inline constexpr int kDayMonthLineWidth = 3;

// The title after the product title. Month: "   Биоритмы на " + month name +
// the year right-aligned in five places + " года"; day: "   Биоритмы на " +
// dd.mm.yyyy + " года".
std::string dayMonthTitle(DayMonthMode mode, const Date& DATEBIO, const std::array<std::string, 12>& AMS);

// A period as the period captions show it: eight decimals, no leading blanks.
std::string periodText(const Number& period);

// The three period captions lbl2, lbl3, lbl4.
CycleArray<std::string> periodCaptions(const CyclePeriods& periods);

// The part of a name caption that follows its fixed start: name + " " +
// dd.mm.yyyy + " г.".
std::string personCaption(const std::string& name, const Date& birth);

// The starts of lblName1 and lblName2: "Темный  тон - " and "Светлый тон - "
// for the month chart, empty for the day chart.
std::array<std::string, 2> nameCaptionStarts(DayMonthMode mode);

// One person's values of each cycle on every day of DATEBIO's month, day 1
// first; all 0 when the person is not named.
CycleArray<Series> monthSeries(bool named, const Date& birth, const Date& DATEBIO,
                               const CyclePeriods& periods);

// "1" up to the number of days of the month.
std::vector<std::string> monthXLabels(const Date& DATEBIO);

// One person's three values on DATEBIO; all 0 when not named.
CycleArray<Number> dayValues(bool named, const Date& birth, const Date& DATEBIO,
                             const CyclePeriods& periods);

// A value label's text: the value right-aligned in four places.
std::string valueText(const Number& value);

// One value label of the day chart.
struct ValueLabel {
    std::string name;  // LblPsy1 ... LblPhy2 (views/view_names.h)
    int x = 0;         // all stand at y kValueLabelY
    platform::Colour colour;
    std::string text;
    // What a screen reader hears: the cycle, the person and the value,
    // "Эмоциональный, Anna: 99".
    std::string spoken;
};
inline constexpr int kValueLabelY = 420;

// The value labels of the named persons, person 1 first.
std::vector<ValueLabel> valueLabels(const ViewRequest& r);

// The colours and names of the month chart's series: six for two named
// persons (person 1 dark, person 2 light), else three (emotional dark, the
// other two light).
struct SeriesStyle {
    std::vector<platform::Colour> colours;
    std::vector<std::string> names;
};
SeriesStyle seriesStyle(bool bothNamed, const ViewTexts& t);

// The arguments of GRAPHSHOW for the month chart and for the day chart,
// with the line width kDayMonthLineWidth; the label prefix is the view's to
// give.
GraphArgs monthGraphArgs(const ViewRequest& r);
GraphArgs dayGraphArgs(const ViewRequest& r);

// Everything DRAWBIO places, for one mode.
struct DayMonthDrawing {
    std::array<std::string, 2> nameCaptions;  // the final texts of lblName1, lblName2
    std::vector<ValueLabel> valueLabels;      // day chart only
    GraphArgs graph;
};
DayMonthDrawing dayMonthDrawing(DayMonthMode mode, const ViewRequest& r);

} // namespace qvkt
