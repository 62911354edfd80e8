// The day and month chart's data without a window: titles, month series
// and x labels, captions, value labels, series styles and the chart
// routine's arguments of both modes.

#include "views/day_month_data.h"

#include "tests/support/view_request_sample.h"

#include <gtest/gtest.h>

using namespace qvkt;
using platform::cp1251;
using qvkt_test::sampleRequest;
using qvkt_test::ymd;

namespace {

// Worked values of the sample request's persons in February 2024, figured
// apart from the program as round(100 sin(2 pi d / P)) for d days lived and
// the periods 28.4261250, 33.1638120 and 23.6884370.
struct WorkedDay {
    int day;    // of February 2024
    int lived;  // d
    int emotional, intellectual, physical;
};
// Five February days of person 1 in the sample request: the first, second, tenth and fifteenth,
// and the last day of the leap month.
constexpr WorkedDay kAnna[] = {  // born 05.03.1990
    {1, 12386, -99, 13, -72},  {2, 12387, -100, -6, -52}, {10, 12395, 26, -100, 100},
    {15, 12400, 98, -58, 24},  {29, 12414, -97, 89, 33},
};
// The same five days for person 2. Day 10 is the date the day-mode tests below read.
constexpr WorkedDay kIvan[] = {  // born 17.11.1985
    {1, 13955, -47, -97, 62},  {2, 13956, -27, -90, 80},  {10, 13964, 100, 38, 9},
    {15, 13969, 51, 97, -95},  {29, 13983, -55, -75, 97},
};

// The series c (from `first` on) of `data` hold the worked values of `days`
// on their days of the month.
void expectWorked(const std::vector<Series>& data, std::size_t first, const WorkedDay (&days)[5],
                  const Date& birth) {
    // The month series start on day 1, so the value for day w.day sits at index w.day − 1. The
    // three series from `first` on are taken in the order emotional, intellectual, physical.
    for (const WorkedDay& w : days) {
        SCOPED_TRACE(w.day);
        ASSERT_EQ(ymd(2024, 2, w.day) - birth, w.lived);  // the table's own day count
        const std::size_t n = static_cast<std::size_t>(w.day) - 1;
        EXPECT_EQ(data[first][n], Number(w.emotional));
        EXPECT_EQ(data[first + 1][n], Number(w.intellectual));
        EXPECT_EQ(data[first + 2][n], Number(w.physical));
    }
}

// The month form gives the month's name and then the year right-aligned in five places, so 800
// gets two leading blanks and 5 gets four. Any mode other than Month, including an out-of-range
// value, gives the date as dd.mm.yyyy.
TEST(DayMonthTitle, PutsTheMonthAndTheYearInFivePlacesOrTheDate) {
    const ViewTexts t = qvkt_test::sampleTexts();
    struct Row {
        const char* name;
        DayMonthMode mode;
        Date date;
        const char* title;
    } rows[] = {
        {"month, four-digit year", DayMonthMode::Month, ymd(2024, 2, 10),
         "   Биоритмы на Февраль 2024 года"},
        {"month, three-digit year", DayMonthMode::Month, ymd(800, 5, 1),
         "   Биоритмы на Май  800 года"},
        {"month, one-digit year", DayMonthMode::Month, ymd(5, 12, 31),
         "   Биоритмы на Декабрь    5 года"},
        {"day", DayMonthMode::Day, ymd(2024, 2, 10), "   Биоритмы на 10.02.2024 года"},
        {"any other mode is the day", static_cast<DayMonthMode>(7), ymd(1999, 1, 2),
         "   Биоритмы на 02.01.1999 года"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(dayMonthTitle(r.mode, r.date, t.AMS), cp1251(r.title));
    }
}

// Each series holds one value per day of the month under the Gregorian leap rule: 1900 is not a
// leap year but 2000 is. The x labels run from 1 to the last day as plain numbers.
TEST(MonthSeries, HaveOneValuePerDayOfTheMonthAndLabelsUpToItsLastDay) {
    struct Row {
        const char* name;
        Date date;
        std::size_t days;
    } rows[] = {
        {"common February", ymd(2023, 2, 14), 28}, {"leap February", ymd(2024, 2, 29), 29},
        {"1900 is not leap", ymd(1900, 2, 1), 28}, {"2000 is leap", ymd(2000, 2, 1), 29},
        {"April", ymd(2024, 4, 30), 30},           {"December", ymd(2024, 12, 1), 31},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const auto s = monthSeries(true, ymd(1980, 6, 1), r.date, qvkt_test::defaultFieldPeriods());
        for (const Series& one : s) EXPECT_EQ(one.size(), r.days);
        const auto x = monthXLabels(r.date);
        ASSERT_EQ(x.size(), r.days);
        EXPECT_EQ(x.front(), "1");
        EXPECT_EQ(x.back(), std::to_string(r.days));
        if (r.days > 9) {
            EXPECT_EQ(x[8], "9");  // no padding
        }
    }
}

TEST(MonthSeries, StartOnDayOneAndGiveZerosForAnUnnamedPerson) {
    // Born 25 January 2024: 1 February is day 7 of life.
    const auto s = monthSeries(true, ymd(2024, 1, 25), ymd(2024, 2, 20),
                               qvkt_test::defaultFieldPeriods());
    // With the formula above and P = 28.426125: 2π·7/P ≈ 1.547 rad, whose sine ≈ 0.9998 rounds to
    // 100. The intellectual and physical periods give sines of 0.970 and 0.959, so 97 and 96.
    EXPECT_EQ(s[Cycle::Emotional][0], Number(100));
    EXPECT_EQ(s[Cycle::Intellectual][0], Number(97));
    EXPECT_EQ(s[Cycle::Physical][0], Number(96));
    // An unnamed person, given by the false first argument, still gets a full month of series,
    // with every value 0.
    const auto none = monthSeries(false, ymd(2024, 1, 25), ymd(2024, 2, 20),
                                  qvkt_test::defaultFieldPeriods());
    for (const Series& one : none) {
        EXPECT_EQ(one.size(), 29u);
        for (const Number& v : one) EXPECT_EQ(v, Number(0));
    }
}

// Only the month of the calculation date matters: the first and the last of March give the same
// data, labels and title.
TEST(MonthChart, IsTheSameForEveryDateOfTheMonth) {
    ViewRequest a = sampleRequest(), b = sampleRequest();
    a.DATEBIO = ymd(2024, 3, 1);
    b.DATEBIO = ymd(2024, 3, 31);
    const GraphArgs ga = monthGraphArgs(a), gb = monthGraphArgs(b);
    EXPECT_EQ(ga.data, gb.data);
    EXPECT_EQ(ga.xLabels, gb.xLabels);
    EXPECT_EQ(dayMonthTitle(DayMonthMode::Month, a.DATEBIO, a.texts.AMS),
              dayMonthTitle(DayMonthMode::Month, b.DATEBIO, b.texts.AMS));
}

// With both persons named, series 0–2 are person 1's and 3–5 are person 2's. Person 1's curves use
// the dark colours and person 2's the light ones. Month mode places no value labels.
TEST(MonthChart, BothPersonsGiveSixCurvesPersonOneDarkAndCaptionsWithNames) {
    const ViewRequest r = sampleRequest();
    const CycleArray<platform::Colour>& dark = r.texts.darkColours;
    const CycleArray<platform::Colour>& light = r.texts.lightColours;
    using enum Cycle;
    const DayMonthDrawing d = dayMonthDrawing(DayMonthMode::Month, r);
    ASSERT_EQ(d.graph.data.size(), 6u);
    for (const Series& s : d.graph.data) ASSERT_EQ(s.size(), 29u);
    expectWorked(d.graph.data, 0, kAnna, r.BDATE1);
    expectWorked(d.graph.data, 3, kIvan, r.BDATE2);
    EXPECT_EQ(d.graph.colours,
              (std::vector<platform::Colour>{dark[Emotional], dark[Intellectual], dark[Physical],
                                             light[Emotional], light[Intellectual],
                                             light[Physical]}));
    // Index 4 is person 2's intellectual series.
    EXPECT_EQ(d.graph.seriesNames.size(), 6u);
    EXPECT_EQ(d.graph.seriesNames[4], cp1251("Интеллект."));
    // The two blanks in the dark caption make its prefix as long as the light caption's.
    EXPECT_EQ(d.nameCaptions[0], cp1251("Темный  тон - Anna 05.03.1990 г."));
    EXPECT_EQ(d.nameCaptions[1], cp1251("Светлый тон - Ivan 17.11.1985 г."));
    EXPECT_TRUE(d.valueLabels.empty());
}

// With only person 2 named, three series remain, all taken from person 2. Yet the emotional curve
// keeps the dark colour while the other two are light, and the dark caption keeps only its prefix.
TEST(MonthChart, OnlyPersonTwoGivesThreeCurvesEmotionalDarkAndTheBareFirstCaption) {
    ViewRequest r = sampleRequest();
    r.CNAME1.clear();
    const ViewTexts& t = r.texts;
    using enum Cycle;
    const DayMonthDrawing d = dayMonthDrawing(DayMonthMode::Month, r);
    ASSERT_EQ(d.graph.data.size(), 3u);
    for (const Series& s : d.graph.data) ASSERT_EQ(s.size(), 29u);
    expectWorked(d.graph.data, 0, kIvan, r.BDATE2);
    EXPECT_EQ(d.graph.colours,
              (std::vector<platform::Colour>{t.darkColours[Emotional],
                                             t.lightColours[Intellectual],
                                             t.lightColours[Physical]}));
    EXPECT_EQ(d.graph.seriesNames, (std::vector<std::string>{cp1251("Эмоцион."),
                                                              cp1251("Интеллект."),
                                                              cp1251("Физическ.")}));
    EXPECT_EQ(d.nameCaptions[0], cp1251("Темный  тон - "));
    EXPECT_EQ(d.nameCaptions[1], cp1251("Светлый тон - Ivan 17.11.1985 г."));
}

// Day mode with person 2 unnamed: each cycle's series holds two bars, person 1's value and 0 for
// person 2. Only person 1 gets value labels, 85 pixels apart from x 120, each in its cycle's dark
// colour.
TEST(DayChart, OnlyPersonOneGetsValueLabelsAndPersonTwosBarsAreZero) {
    ViewRequest r = sampleRequest();
    r.CNAME2.clear();
    const ViewTexts& t = r.texts;
    const DayMonthDrawing d = dayMonthDrawing(DayMonthMode::Day, r);
    ASSERT_EQ(d.valueLabels.size(), 3u);
    // 10 February 2024, Anna's day 12395: 26, -100, 100.
    const int values[3] = {26, -100, 100};
    const char* texts[3] = {"  26", "-100", " 100"};
    const char* names[3] = {"LblPsy1", "LblInt1", "LblPhy1"};
    const int xs[3] = {120, 205, 290};
    const char* spoken[3] = {"Эмоциональный, Anna: 26", "Интеллектуальный, Anna: -100",
                             "Физический, Anna: 100"};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(d.valueLabels[c].name, names[c]);
        EXPECT_EQ(d.valueLabels[c].x, xs[c]);
        EXPECT_EQ(d.valueLabels[c].colour, t.darkColours[kAllCycles[c]]);
        EXPECT_EQ(d.valueLabels[c].text, texts[c]);
        EXPECT_EQ(d.valueLabels[c].spoken, cp1251(spoken[c]));
        EXPECT_EQ(d.graph.data[c], (Series{Number(values[c]), Number(0)}));
    }
    // Day mode's name captions carry no tone prefix, and the unnamed person's caption is empty.
    EXPECT_EQ(d.nameCaptions[0], "Anna 05.03.1990 " + cp1251("г."));
    EXPECT_EQ(d.nameCaptions[1], "");
}

// With both persons named, person 2's labels follow as entries 3–5, each 350 pixels to the right
// of person 1's and also in dark colours.
TEST(DayChart, PersonTwosLabelsStandRightAndAreDarkToo) {
    const ViewRequest r = sampleRequest();
    const DayMonthDrawing d = dayMonthDrawing(DayMonthMode::Day, r);
    ASSERT_EQ(d.valueLabels.size(), 6u);
    // Ivan's day 13964: 100, 38, 9.
    EXPECT_EQ(d.valueLabels[3].text, " 100");
    EXPECT_EQ(d.valueLabels[4].text, "  38");
    EXPECT_EQ(d.valueLabels[5].text, "   9");
    EXPECT_EQ(d.valueLabels[3].spoken, cp1251("Эмоциональный, Ivan: 100"));
    EXPECT_EQ(d.valueLabels[5].spoken, cp1251("Физический, Ivan: 9"));
    // Series 1 is the intellectual cycle: Anna's -100 and Ivan's 38 on 10 February.
    EXPECT_EQ(d.graph.data[1], (Series{Number(-100), Number(38)}));
    EXPECT_EQ(d.valueLabels[3].name, "LblPsy2");
    EXPECT_EQ(d.valueLabels[3].x, 470);
    EXPECT_EQ(d.valueLabels[4].x, 555);
    EXPECT_EQ(d.valueLabels[5].name, "LblPhy2");
    EXPECT_EQ(d.valueLabels[5].x, 640);
    EXPECT_EQ(d.valueLabels[5].colour, r.texts.darkColours[Cycle::Physical]);
    // The bars of both persons are light.
    const CycleArray<platform::Colour>& light = r.texts.lightColours;
    // Day mode gives one colour per cycle, and each series draws both persons' bars in it.
    EXPECT_EQ(d.graph.colours,
              (std::vector<platform::Colour>{light[Cycle::Emotional], light[Cycle::Intellectual],
                                             light[Cycle::Physical]}));
}

// Values are right-aligned in four places with the minus sign included, so -100 fills all four.
TEST(DayChart, ValueTextsAreRightAlignedInFourPlaces) {
    struct Row {
        int value;
        const char* text;
    } rows[] = {{88, "  88"}, {-7, "  -7"}, {-74, " -74"}, {-100, "-100"}, {0, "   0"},
                {100, " 100"}};
    for (const Row& r : rows) EXPECT_EQ(valueText(Number(r.value)), r.text) << r.value;
}

// Each period is shown with eight decimals directly after the equals sign. The physical caption is
// built here from a zero period, showing that no leading blanks appear before the 0.
TEST(PeriodCaptions, ShowTheFieldsWithEightDecimalsAndNoLeadingBlanks) {
    CyclePeriods p = qvkt_test::defaultFieldPeriods();
    p[Cycle::Physical] = Number::fractional(0, 8, 3);
    const auto c = periodCaptions(p);
    EXPECT_EQ(c[Cycle::Emotional], cp1251("Эмоционал  =28.42612500"));
    EXPECT_EQ(c[Cycle::Intellectual], cp1251("Интеллект  =33.16381200"));
    EXPECT_EQ(c[Cycle::Physical], cp1251("Физический =0.00000000"));
}

// Both modes draw in FormBio between top 25, left 10, bottom 450 and right 810, with ten grid
// steps and values formatted as "9999".
TEST(GraphArguments, FollowTheTablesOfBothModes) {
    const ViewRequest r = sampleRequest();
    const GraphArgs m = monthGraphArgs(r), d = dayGraphArgs(r);
    for (const GraphArgs* a : {&m, &d}) {
        EXPECT_EQ(a->window, "FormBio");
        EXPECT_EQ(a->top, Number(25));
        EXPECT_EQ(a->left, Number(10));
        EXPECT_EQ(a->bottom, Number(450));
        EXPECT_EQ(a->right, Number(810));
        EXPECT_EQ(a->title, "");
        EXPECT_EQ(a->gridSteps, Number(10));
        EXPECT_EQ(a->separation, Number(0));
        EXPECT_TRUE(a->axisValues);
        EXPECT_FALSE(a->verticalGrid);
        EXPECT_FALSE(a->legends);
        EXPECT_FALSE(a->showValues);
        EXPECT_EQ(a->valueFormat, "9999");
    }
    // Month mode draws lines three pixels wide over a grid, with the days of the month as visible
    // x labels.
    EXPECT_EQ(m.chartType, ChartType::Lines);
    EXPECT_EQ(m.lineWidth, 3);
    EXPECT_EQ(m.barDepth, Number(2));
    EXPECT_FALSE(m.threeD);
    EXPECT_TRUE(m.grid);
    EXPECT_FALSE(m.horizontalGrid);
    EXPECT_TRUE(m.xLabelsShown);
    EXPECT_EQ(m.xLabels, monthXLabels(r.DATEBIO));

    // Day mode draws 3D gradient bars over a horizontal grid. The x labels are the two names but
    // are not shown, and each of the three series holds two values, one per person.
    EXPECT_EQ(d.chartType, ChartType::GradientBars);
    EXPECT_EQ(d.barDepth, Number(1));
    EXPECT_TRUE(d.threeD);
    EXPECT_FALSE(d.grid);
    EXPECT_TRUE(d.horizontalGrid);
    EXPECT_FALSE(d.xLabelsShown);
    EXPECT_EQ(d.xLabels, (std::vector<std::string>{"Anna", "Ivan"}));
    ASSERT_EQ(d.data.size(), 3u);
    for (const Series& s : d.data) EXPECT_EQ(s.size(), 2u);
}

} // namespace
