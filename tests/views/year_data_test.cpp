// What the year view shows, without a window: the year's days and texts,
// the six series, the title and captions, the slider and the scrolling,
// and the two charts' arguments as the chart routine lays them out.

#include "views/year_data.h"

#include "bio/calc.h"
#include "platform/base/cp1251.h"

#include <gtest/gtest.h>

#include <array>

using namespace qvkt;
using platform::cp1251;

namespace {

// The default field periods, with eight decimals, for the emotional, intellectual and physical
// cycles in that order.
const CyclePeriods kDefault = {Number::fractional(28.426125, 8), Number::fractional(33.163812, 8),
                               Number::fractional(23.688437, 8)};
// Dark colours handed to the chart arguments, one per cycle.
const CycleArray<platform::Colour> kDark = {platform::rgb(0, 128, 0), platform::rgb(0, 0, 196),
                                            platform::rgb(128, 0, 0)};

Date ymd(int y, int m, int d) { return Date::fromYmd(y, m, d); }

// A year's worth of one value, as an unnamed row holds.
std::vector<int> flat(std::size_t n, int v) { return std::vector<int>(n, v); }

using enum Cycle;

} // namespace

// Every series and both text lists hold one entry per day of the calculation year, 366 in leap
// years. AYEAR holds dd.mm.yyyy dates and AYVAL the day of the month right-aligned in two places.
TEST(YearData, TheYearHasItsDaysInEverySeriesAndText) {
    struct Row {
        int year;
        std::size_t days;
    };
    for (const Row r : {Row{2024, 366}, Row{2023, 365}, Row{2000, 366}, Row{1900, 365}}) {
        SCOPED_TRACE(r.year);
        const YearData y = yearData("Anna", "Ivan", ymd(1980, 3, 15), ymd(1990, 6, 10),
                                    ymd(r.year, 7, 1), kDefault);
        for (const CycleArray<std::vector<int>>& row : y.series)
            for (const std::vector<int>& s : row) EXPECT_EQ(s.size(), r.days);
        ASSERT_EQ(y.AYEAR.size(), r.days);
        ASSERT_EQ(y.AYVAL.size(), r.days);
        EXPECT_EQ(y.AYEAR.front(), "01.01." + std::to_string(r.year));
        EXPECT_EQ(y.AYEAR.back(), "31.12." + std::to_string(r.year));
        EXPECT_EQ(y.AYVAL.front(), " 1");
        EXPECT_EQ(y.AYVAL[9], "10");
        EXPECT_EQ(y.AYVAL[30], "31");
        EXPECT_EQ(y.AYVAL[31], " 1");  // 1 February
        EXPECT_EQ(y.AYVAL.back(), "31");
    }
    // 29 February and the day after it in a leap year.
    const YearData leap = yearData("A", "", ymd(1980, 3, 15), {}, ymd(2024, 1, 1), kDefault);
    // Index 59 lies 31 + 28 days after 1 January, so it is 29 February in a leap year and 1 March
    // after it.
    EXPECT_EQ(leap.AYEAR[59], "29.02.2024");
    EXPECT_EQ(leap.AYVAL[59], "29");
    EXPECT_EQ(leap.AYEAR[60], "01.03.2024");
}

TEST(YearData, NamedRowsGetTheirCycleValuesAndUnnamedRowsFlatLines) {
    // Only row 1 named: day 60 of 2024 is 01.03.2024, 16057 days after
    // 15.03.1980: -74, 88, -84; row 2 lies flat at 100, 0, -100.
    const YearData only1 = yearData("Anna", "", ymd(1980, 3, 15), ymd(1990, 6, 10),
                                    ymd(2024, 5, 5), kDefault);
    const CycleArray<std::vector<int>>& anna = only1.series[0];  // APSY1, AINT1, APHY1
    EXPECT_EQ(anna[Emotional][60], -74);
    EXPECT_EQ(anna[Intellectual][60], 88);
    EXPECT_EQ(anna[Physical][60], -84);
    // The unnamed row's three series lie flat at +100, 0 and -100, one per cycle.
    EXPECT_EQ(only1.series[1][Emotional], flat(366, 100));
    EXPECT_EQ(only1.series[1][Intellectual], flat(366, 0));
    EXPECT_EQ(only1.series[1][Physical], flat(366, -100));
    // Every day of the year is checked against CYCLEVALUE for the days since birth, so the series
    // are the whole values of that same calculation.
    for (std::size_t k = 0; k < anna[Emotional].size(); ++k) {
        const Number d = ymd(2024, 1, 1) + static_cast<std::int64_t>(k) - ymd(1980, 3, 15);
        ASSERT_EQ(anna[Physical][k], CYCLEVALUE(d, kDefault[Physical]).wholeValue()) << k;
    }

    // Only row 2 named: the same the other way round.
    const YearData only2 = yearData("", "Ivan", ymd(1980, 3, 15), ymd(1980, 3, 15),
                                    ymd(2024, 5, 5), kDefault);
    // Row 2 gets the same birth date as Anna's, so its series must equal row 1's above.
    EXPECT_EQ(only2.series[1], anna);
    EXPECT_EQ(only2.series[0][Emotional], flat(366, 100));
    EXPECT_EQ(only2.series[0][Intellectual], flat(366, 0));
    EXPECT_EQ(only2.series[0][Physical], flat(366, -100));

    // The periods given are the ones used: a period of 0 gives 0 every day.
    const CyclePeriods zeroPsy = {Number::fractional(0, 8), kDefault[Intellectual],
                                  kDefault[Physical]};
    // Only the emotional period is zeroed, and the intellectual series still matches the default
    // one, so each cycle uses its own period.
    const YearData zero = yearData("Anna", "", ymd(1980, 3, 15), {}, ymd(2024, 5, 5), zeroPsy);
    EXPECT_EQ(zero.series[0][Emotional], flat(366, 0));
    EXPECT_EQ(zero.series[0][Intellectual], anna[Intellectual]);
}

// The first and last days of 2023 give the same days, series and title.
TEST(YearData, TheCalculationDateSelectsOnlyTheYear) {
    const auto of = [](const Date& calc) {
        return yearData("Anna", "Ivan", ymd(1980, 3, 15), ymd(1990, 6, 10), calc, kDefault);
    };
    const YearData a = of(ymd(2023, 1, 1)), b = of(ymd(2023, 12, 31));
    EXPECT_EQ(a.AYEAR, b.AYEAR);
    EXPECT_EQ(a.series, b.series);
    EXPECT_EQ(yearTitle("Q", ymd(2023, 1, 1)), yearTitle("Q", ymd(2023, 12, 31)));
}

// The year is right-aligned in five places, so 2024 gets one leading blank and 987 two. The name
// caption is the name, the birth date as dd.mm.yyyy, and г.
TEST(YearData, TitleRightAlignsTheYearInFivePlacesAndCaptionsEndInG) {
    struct Row {
        Date date;
        const char* title;
    };
    for (const Row& r : {Row{ymd(2024, 3, 1), "Quorvel-KT   Биоритмы на  2024 год"},
                         Row{ymd(987, 3, 1), "Quorvel-KT   Биоритмы на   987 год"},
                         Row{ymd(9999, 12, 31), "Quorvel-KT   Биоритмы на  9999 год"}}) {
        EXPECT_EQ(yearTitle("Quorvel-KT", r.date), cp1251(r.title));
    }
    EXPECT_EQ(nameCaption(cp1251("Анна"), ymd(1980, 3, 5)), cp1251("Анна 05.03.1980 г."));
    EXPECT_EQ(yearSeriesNames(),
              (std::vector<std::string>{cp1251("Эмоцион."), cp1251("Интеллект."),
                                        cp1251("Физическ.")}));
}

// Worked for 1920: the slider stands at (1920 − 300) / 2 = 810, and the largest position is (3000
// − 1920) / 10 = 108. That position moves the 3000-pixel window 1080 left, so its right edge meets
// the screen's. Each step moves the window 10 pixels left while the slider moves 10 right within
// it, so its screen column stays put.
TEST(YearData, TheSliderStaysCentredWhileTheWindowMovesTenPixelsAStep) {
    struct Row {
        int screen, sliderX, rangeMax;
        std::array<int, 3> movedX;  // the slider's screen x at positions 1, 5 and rangeMax
    };
    // The largest position is cut down: 1366 gives (3000 − 1366) / 10 = 163.4, so 163, which
    // leaves the right edge at 1370.
    for (const Row r : {Row{1920, 810, 108, {810, 810, 810}}, Row{1366, 533, 163, {533, 533, 533}},
                        Row{1280, 490, 172, {490, 490, 490}}, Row{1024, 362, 197, {362, 362, 362}},
                        Row{2990, 1345, 1, {1345, 1345, 1345}},
                        // Below 300 pixels the sum is cut toward zero: -0.5 gives
                        // 0, -149.5 gives -149, and once the window moves the
                        // slider may stand a pixel further left.
                        Row{299, 0, 270, {-1, -1, -1}}, Row{1, -149, 299, {-149, -149, -150}}}) {
        SCOPED_TRACE(r.screen);
        const std::optional<YearSlider> s = yearSlider(r.screen);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->x, r.sliderX);
        EXPECT_EQ(s->y, 490);
        EXPECT_EQ(s->width, 300);
        EXPECT_EQ(s->height, 20);
        EXPECT_EQ(s->rangeMin, 1);
        EXPECT_EQ(s->rangeMax, r.rangeMax);
        const std::array<int, 3> positions = {1, 5, r.rangeMax};
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const YearScroll at = yearScroll(r.screen, positions[i]);
            EXPECT_EQ(at.windowX, -10 * positions[i]);
            EXPECT_EQ(at.windowX + at.sliderX, r.movedX[i]) << "position " << positions[i];
        }
        // At the largest position the right edge is at most 9 pixels beyond the screen.
        const int rightEdge = yearScroll(r.screen, r.rangeMax).windowX + 3000;
        EXPECT_GE(rightEdge, r.screen);
        EXPECT_LE(rightEdge, r.screen + 9);
    }
    EXPECT_EQ(yearScroll(1920, 108).windowX + 3000, 1920);
    EXPECT_EQ(yearScroll(1280, 172).windowX + 3000, 1280);
    // Wider than 2990 pixels: nothing to scroll, no slider.
    for (int wide : {2991, 2999, 3000, 3840}) EXPECT_FALSE(yearSlider(wide)) << wide;
}

// The calculation year is 2023, so each series holds 365 values. The upper chart uses label prefix
// 1 and hides the x labels; the lower chart uses prefix 2 and shows them.
TEST(YearData, BothChartsAreLaidOutAsTheYearWindowNeeds) {
    const YearData y = yearData("Anna", "", ymd(1980, 3, 15), {}, ymd(2023, 6, 1), kDefault);
    struct Row {
        YearChart chart;
        const char* prefix;
        int T, L, B, R, H;
        bool xLabels;
    };
    for (const Row r : {Row{YearChart::Upper, "1", 51, 52, 228, 2968, 171, false},
                        Row{YearChart::Lower, "2", 276, 52, 443, 2968, 161, true}}) {
        SCOPED_TRACE(r.prefix);
        const GraphArgs a = yearChartArgs(r.chart, y, kDark);
        EXPECT_EQ(a.window, "FormBioY");
        EXPECT_EQ(a.labelPrefix, r.prefix);
        EXPECT_EQ(a.lineWidth, 2);
        EXPECT_EQ(a.xLabels, y.AYVAL);
        EXPECT_EQ(a.xLabelsShown, r.xLabels);
        EXPECT_EQ(a.gridSteps, 5);
        EXPECT_EQ(a.chartType, ChartType::Lines);
        EXPECT_TRUE(a.grid && a.axisValues);
        EXPECT_FALSE(a.threeD || a.legends || a.showValues);
        EXPECT_TRUE(a.title.empty());
        EXPECT_EQ(a.seriesNames, yearSeriesNames());
        EXPECT_EQ(a.colours, std::vector<platform::Colour>(kDark.begin(), kDark.end()));
        ASSERT_EQ(a.data.size(), 3u);
        EXPECT_EQ(a.data[0].size(), 365u);

        // The plot spans columns 52 to 2968, which is 2916 pixels, and the slot is that width over
        // 366.
        const GraphGeometry g = graphGeometry(a);
        EXPECT_EQ(g.top, r.T);
        EXPECT_EQ(g.left, r.L);
        EXPECT_EQ(g.bottom, r.B);
        EXPECT_EQ(g.right, r.R);
        EXPECT_EQ(g.plotHeight, r.H);
        EXPECT_EQ(g.slot, Number(2916) / Number(366));
        EXPECT_TRUE(g.horizontalGrid && g.verticalGrid);
        EXPECT_EQ(g.upper, 100);
        EXPECT_EQ(g.lower, 100);
    }
    // The unnamed row 2's flat lines lie on the rows of +100, 0 and -100.
    const GraphArgs lower = yearChartArgs(YearChart::Lower, y, kDark);
    const GraphGeometry g = graphGeometry(lower);
    // Rows 281 and 442 lie 161 apart, the lower chart's plot height, and 0 falls between them at
    // row 361.
    EXPECT_EQ(g.valueRow(lower.data[0][0]).toInt(), 281);
    EXPECT_EQ(g.valueRow(lower.data[1][0]).toInt(), 361);
    EXPECT_EQ(g.valueRow(lower.data[2][0]).toInt(), 442);
    // The upper chart's first series is row 1's emotional series, unchanged.
    EXPECT_EQ(yearChartArgs(YearChart::Upper, y, kDark).data[0][60], y.series[0][Emotional][60]);
}

// Twelve columns starting at 140, each 242 pixels after the one before.
TEST(YearData, MonthLabelsStand242PixelsApart) {
    EXPECT_EQ(monthLabelColumns(), (std::array<int, 12>{140, 382, 624, 866, 1108, 1350, 1592,
                                                       1834, 2076, 2318, 2560, 2802}));
}
