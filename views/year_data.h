#pragma once
// Everything the year view shows that needs no window: the year's days and
// their texts, the six cycle series, the title and name captions, the
// slider's place and range, where a slider position puts the window and the
// slider, the arguments of both charts and the month label columns. The
// window code (year_view.cpp) only places what these functions give.

#include "chart/graph_geometry.h"
#include "persons/persons.h"
#include "platform/base/colour.h"
#include "values/cycle.h"
#include "values/date.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace qvkt {

// The width of the year window in pixels (NWBIOY).
constexpr int kYearWindowWidth = 3000;

// The pen width of the year's curves.
inline constexpr int kYearLineWidth = 2;

// The two charts of the window, one per person row.
enum class YearChart { Upper, Lower };

// The values of one year, computed before the window is built and kept
// while it is open.
struct YearData {
    std::vector<std::string> AYEAR;  // per day "dd.mm.yyyy", 1 January to 31 December
    std::vector<std::string> AYVAL;  // per day the day of the month in two places: " 1" .. "31"
    // Per person row (row 1 first) and cycle, the value of every day:
    // series[0] holds APSY1, AINT1, APHY1, series[1] APSY2, AINT2, APHY2. A
    // row not named gets flat lines: 100, 0 and -100 on every day.
    std::array<CycleArray<std::vector<int>>, 2> series;
};

// The days of DATEBIO's year (366 in a leap year, else 365) with the cycle
// values of each named row for d = day - birth date and the given periods.
// An empty name means the row is not named.
YearData yearData(const std::string& CNAME1, const std::string& CNAME2, const Date& BDATE1,
                  const Date& BDATE2, const Date& DATEBIO, const CyclePeriods& periods);

// CNAMEAPP + "   Биоритмы на " + the year right-aligned in five places + " год".
std::string yearTitle(const std::string& CNAMEAPP, const Date& DATEBIO);

// A named row's caption: name + " " + birth date as dd.mm.yyyy + " г.".
std::string nameCaption(const std::string& name, const Date& birth);

// The series names of both charts: "Эмоцион.", "Интеллект.", "Физическ.".
std::vector<std::string> yearSeriesNames();

// The slider sldWin for a screen of the given width: x = width / 2 - 150
// (the half kept, the difference cut toward zero), y 490, 300 x 20, range
// 1 to (3000 - width) / 10 (cut). A screen wider than 2990 pixels leaves no
// step to scroll by: then there is no slider (nullopt) and the window
// stays at x 0, showing all or all but a few of its pixels.
struct YearSlider {
    int x = 0, y = 490, width = 300, height = 20;
    int rangeMin = 1, rangeMax = 1;
};
std::optional<YearSlider> yearSlider(int screenWidth);

// Where slider position v puts the window (screen x -10 v) and the slider
// within it (x = width / 2 - 150 + 10 v, cut toward zero), so that the
// slider stays at the same screen x while the window moves (on a screen
// 300 pixels wide or more; below, a dropped fraction toward zero can move
// it by a pixel).
struct YearScroll {
    int windowX = 0;
    int sliderX = 0;
};
YearScroll yearScroll(int screenWidth, int position);

// The arguments of GRAPHSHOW for the upper chart (person 1's series, no x
// labels shown, label prefix "1") or the lower one (person 2's series, x
// labels shown, prefix "2"), on FormBioY, in the dark cycle colours, with
// the line width kYearLineWidth.
GraphArgs yearChartArgs(YearChart chart, const YearData& data,
                        const CycleArray<platform::Colour>& colours);

// The columns of the month labels Lblm_1 .. Lblm_12 at row 460:
// 140 + 242 (n - 1).
std::array<int, 12> monthLabelColumns();

} // namespace qvkt
