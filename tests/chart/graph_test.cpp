// The chart routine: the layout of the views' four charts worked out
// without a window, the scale's edge cases, and on offscreen windows the
// labels it creates and the pixels of its drawings.

#include "tests/support/gui_fixture.h"
#include "platform/qt/qcolour.h"

#include "values/date.h"
#include "chart/chart_settings.h"
#include "ui/greys.h"
#include "chart/graph.h"
#include "platform/draw/raster.h"
#include "platform/base/runtime_error.h"

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cmath>

using namespace qvkt;
using platform::Colour;
using platform::rgb;

namespace {

// Checks the chart routine in two ways: graphGeometry is compared with worked figures for the
// month, day and year charts, and GRAPHSHOW is run on offscreen windows. The builders at the top
// produce each view's GraphArgs, and most tests start from one of them. The Chart fixture reads
// back the labels GRAPHSHOW creates, by name, row, column and text. It also reads the recorded
// drawing operations, either as a list or replayed into a QImage for pixel checks. Labels carry
// the chart's labelPrefix, so several charts on one window keep their labels apart, while drawings
// on a window only accumulate.
const Colour kPsy1 = rgb(0, 128, 0), kInt1 = rgb(0, 0, 196), kPhy1 = rgb(128, 0, 0);
const Colour kPsy2 = rgb(0, 255, 0), kInt2 = rgb(128, 128, 255), kPhy2 = rgb(255, 128, 128);

// Every point of the series holds the same Number(value); the tests build their flat curves and
// all-zero series from it.
Series constantSeries(std::size_t points, int value) { return Series(points, Number(value)); }

// Three curves that reach +100 and -100 somewhere, as every month does with
// the default periods; elsewhere they stay at 50, 40 and 30.
std::vector<Series> fullScaleMonth(std::size_t days) {
    // The last day is set below, so days must be at least 1; with +100 and -100 present, every
    // month chart's limits come out as 100 on both sides.
    std::vector<Series> data = {constantSeries(days, 50), constantSeries(days, 40),
                                constantSeries(days, 30)};
    data[0][days - 1] = 100;
    data[1][days - 1] = -100;
    return data;
}

// The month chart as the day and month view asks for it.
GraphArgs monthArgs(std::vector<Series> data) {
    GraphArgs a;
    a.window = "FormBio";
    a.top = 25;
    a.left = 10;
    a.bottom = 450;
    a.right = 810;
    a.width = 15;
    a.data = std::move(data);
    // The x labels are "1" to "n", with n taken from the first series, so data must not be empty
    // and every series is expected to be the same length.
    for (std::size_t n = 1; n <= a.data.front().size(); ++n) a.xLabels.push_back(std::to_string(n));
    a.barDepth = 2;
    a.barWidth = 15;
    a.gridSteps = 10;
    a.grid = true;
    a.axisValues = true;
    a.xLabelsShown = true;
    a.seriesNames = {"E", "I", "P"};
    a.colours = {kPsy1, kInt1, kPhy1};
    a.chartType = ChartType::Lines;
    a.valueFormat = "9999";
    a.lineWidth = 3;
    return a;
}

// The day chart: three cycles of two persons as gradient bars in 3-D.
GraphArgs dayArgs(std::vector<Series> data) {
    // Each Series holds one value per person, so two entries match the two x labels "Anna" and
    // "Boris".
    GraphArgs a;
    a.window = "FormBio";
    a.top = 25;
    a.left = 10;
    a.bottom = 450;
    a.right = 810;
    a.width = 10;
    a.data = std::move(data);
    a.xLabels = {"Anna", "Boris"};
    a.barDepth = 1;
    a.barWidth = 10;
    a.separation = 0;
    a.gridSteps = 10;
    a.threeD = true;
    a.horizontalGrid = true;
    a.axisValues = true;
    a.seriesNames = {"E", "I", "P"};
    a.colours = {kPsy2, kInt2, kPhy2};
    a.chartType = ChartType::GradientBars;
    a.valueFormat = "9999";
    return a;
}

// The day of the month of every day of a year, two characters each.
std::vector<std::string> yearLabels(int year) {
    std::vector<std::string> labels;
    // Adding one day at a time until the year changes yields 365 labels, or 366 in a leap year;
    // that count becomes the number of points of the year charts.
    for (Date d = Date::fromYmd(year, 1, 1); d.year() == year; d = d + 1) {
        std::string t = std::to_string(d.day());
        // Single-digit days get a leading space, so day 3 becomes " 3", which is the text the
        // lower year chart's label shows.
        labels.push_back(t.size() < 2 ? " " + t : t);
    }
    return labels;
}

// One of the two year charts: upper (prefix "1") or lower (prefix "2").
GraphArgs yearArgs(bool upper, int year = 2023) {
    // The two charts share one window and differ only in their vertical band, their prefix and in
    // whether x labels are shown.
    GraphArgs a;
    a.window = "FormBioY";
    a.top = upper ? 20 : 245;
    a.left = 20;
    a.bottom = upper ? 260 : 485;
    a.right = 3000;
    a.width = 15;
    a.xLabels = yearLabels(year);
    const std::size_t days = a.xLabels.size();
    // Index 100 of series 0 and index 200 of series 2 are set to the limits below, so every year
    // chart scales to 100 on both sides, like the month charts.
    a.data = {constantSeries(days, 10), constantSeries(days, -20), constantSeries(days, 30)};
    a.data[0][100] = 100;
    a.data[2][200] = -100;
    a.barDepth = 1;
    a.barWidth = 15;
    a.gridSteps = 5;
    a.grid = true;
    a.axisValues = true;
    a.xLabelsShown = !upper;
    a.seriesNames = {"E", "I", "P"};
    a.colours = {kPsy1, kInt1, kPhy1};
    a.chartType = ChartType::Lines;
    a.valueFormat = "9999";
    a.labelPrefix = upper ? "1" : "2";
    a.lineWidth = 2;
    return a;
}

// The tests expect this to drop the fraction: 60.99999999999994 gives 60 and 147.5 gives 147.
int px(const Number& n) { return static_cast<int>(n.toInt()); }

// ---- Geometry of the views' charts ----------------------------------------

struct GeometryRow {
    const char* name;
    GraphArgs args;
    // Each single-letter field is the expected value of the GraphGeometry member it is compared
    // with in MatchesTheWorkedFigures, from top through gridSpacing.
    int T, L, B, R, d, H;
    double S, f, Z, Q, G;
    // Expected pixel rows of valueRow for +100, 0 and -100, after px drops the fraction.
    int rowPlus100, rowZero, rowMinus100;
};

class GeometryTable : public ::testing::TestWithParam<GeometryRow> {};

TEST_P(GeometryTable, MatchesTheWorkedFigures) {
    const GeometryRow& r = GetParam();
    // The geometry is computed without a window, so these rows need no GUI fixture.
    const GraphGeometry g = graphGeometry(r.args);
    EXPECT_EQ(g.top, r.T);
    EXPECT_EQ(g.left, r.L);
    EXPECT_EQ(g.bottom, r.B);
    EXPECT_EQ(g.right, r.R);
    EXPECT_EQ(g.depth, r.d);
    EXPECT_EQ(g.plotHeight, r.H);
    EXPECT_EQ(g.upper, 100);
    EXPECT_EQ(g.lower, 100);
    // The slot is the box width over the point count plus one: for Month31, (778 - 43) / 32 =
    // 22.96875, and for the day chart, (778 - 42) / 3 with two persons.
    EXPECT_DOUBLE_EQ(g.slot.value(), r.S);
    // The scale is plotHeight over upper plus lower: 346 / 200 = 1.73. In every row of the table,
    // plotHeight equals B - T - 5 - d, for example 408 - 56 - 5 - 1 = 346.
    EXPECT_DOUBLE_EQ(g.scale.value(), r.f);
    // In every row, Z equals T + 5 + 100 * f + 1: for Month31, 56 + 5 + 173 + 1 = 235.
    EXPECT_DOUBLE_EQ(g.zeroRow.value(), r.Z);
    // The value step is 100 over gridSteps (10 or 20), and the grid spacing is that step times the
    // scale: 10 * 1.73 = 17.3.
    EXPECT_DOUBLE_EQ(g.valueStep.value(), r.Q);
    EXPECT_DOUBLE_EQ(g.gridSpacing.value(), r.G);
    // valueRow(v) is expected at Z - 1 - v * f: 235 - 1 - 173 = 61, 234 and 235 - 1 + 173 = 407.
    EXPECT_EQ(px(g.valueRow(100)), r.rowPlus100);
    EXPECT_EQ(px(g.valueRow(0)), r.rowZero);
    EXPECT_EQ(px(g.valueRow(-100)), r.rowMinus100);
    // Values equal to the limits land on the plot's top and bottom rows.
    EXPECT_EQ(px(g.valueRow(g.upper)), px(g.top + 5));
    EXPECT_EQ(px(g.valueRow(Number(0) - g.lower)), px(g.bottom - g.depth));
    // The last point lies one slot left of the box's right edge.
    ASSERT_FALSE(g.pointColumns.empty());
    // For Month31, 778 - 22.96875 = 755.03125; the near-comparison allows for the summed slots.
    EXPECT_NEAR(g.pointColumns.back().value(), (g.right - g.slot).value(), 1e-9);
}

// The lambda names each instance after the row's name, so a failure reports Month28 or YearLower
// instead of an index.
INSTANTIATE_TEST_SUITE_P(
    Charts, GeometryTable,
    ::testing::Values(
        GeometryRow{"Month31", monthArgs(fullScaleMonth(31)), 56, 43, 408, 778, 1, 346,
                    22.96875, 1.73, 235, 10, 17.3, 61, 234, 407},
        GeometryRow{"Month28", monthArgs(fullScaleMonth(28)), 56, 43, 408, 778, 1, 346,
                    735.0 / 29, 1.73, 235, 10, 17.3, 61, 234, 407},
        GeometryRow{"Month29", monthArgs(fullScaleMonth(29)), 56, 43, 408, 778, 1, 346,
                    735.0 / 30, 1.73, 235, 10, 17.3, 61, 234, 407},
        GeometryRow{"Month30", monthArgs(fullScaleMonth(30)), 56, 43, 408, 778, 1, 346,
                    735.0 / 31, 1.73, 235, 10, 17.3, 61, 234, 407},
        GeometryRow{"Day", dayArgs({{20, -30}, {0, 100}, {-100, 55}}), 56, 42, 418, 778, 1,
                    356, 736.0 / 3, 1.78, 240, 10, 17.8, 61, 239, 417},
        GeometryRow{"YearUpper", yearArgs(true), 51, 52, 228, 2968, 1, 171, 2916.0 / 366,
                    0.855, 142.5, 20, 17.1, 56, 141, 227},
        GeometryRow{"YearLower", yearArgs(false), 276, 52, 443, 2968, 1, 161, 2916.0 / 366,
                    0.805, 362.5, 20, 16.1, 281, 361, 442},
        GeometryRow{"LeapYearLower", yearArgs(false, 2024), 276, 52, 443, 2968, 1, 161,
                    2916.0 / 367, 0.805, 362.5, 20, 16.1, 281, 361, 442}),
    [](const auto& info) { return std::string(info.param.name); });

// The grid rows are reached by repeated subtraction of 17.3 from 234, not by multiplication, so
// rounding builds up over ten steps.
TEST(GraphGeometry, GridRowsAccumulateSoTheMonthsTopRowFallsJustShortOf61) {
    const GraphGeometry g = graphGeometry(monthArgs(fullScaleMonth(31)));
    ASSERT_EQ(g.positiveRows.size(), 11u);
    EXPECT_EQ(g.positiveRows[0], 234);
    // Ten steps land at 60.99999999999994, not at 61, so px gives row 60 for the top grid line but
    // row 61 for valueRow(100).
    EXPECT_EQ(g.positiveRows[10].value(), 60.99999999999994);
    EXPECT_EQ(px(g.positiveRows[10]), 60);
    EXPECT_EQ(px(g.valueRow(100)), 61);
    EXPECT_EQ(px(g.negativeRows[10]), 407);
}

TEST(GraphGeometry, DayChartBarsAreFittedAndGroupedPerPerson) {
    const GraphArgs a = dayArgs({{20, -30}, {0, 100}, {-100, 55}});
    const GraphGeometry g = graphGeometry(a);
    // 159 steps of one pixel down from the slot width 245.33...
    EXPECT_DOUBLE_EQ(g.barWidth.value(), 736.0 / 3 - 159);
    const std::vector<Number> columns = barColumns(a, g);
    // Three bars for Anna, then three for Boris; the gap between 259.83 and 433.5 separates the
    // two persons' groups.
    const std::vector<double> expected = {85.1666666, 172.5, 259.8333333,
                                          433.5, 520.8333333, 608.1666666};
    ASSERT_EQ(columns.size(), expected.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        EXPECT_NEAR(columns[i].value(), expected[i], 1e-6) << "bar " << i;
    // A Lines chart has no bars, so barColumns returns an empty list for the month chart.
    EXPECT_EQ(barColumns(monthArgs(fullScaleMonth(31)), graphGeometry(monthArgs(fullScaleMonth(31)))).size(),
              0u);
}

TEST(GraphGeometry, MarginsFollowTheTitleLegendAndMissingEdges) {
    GraphArgs a = monthArgs(fullScaleMonth(31));
    // A title of only whitespace counts as none, so the top stays at 25 + 1 + 30 = 56.
    a.title = " \t\r\n";  // blank: no title
    a.legends = true;
    GraphGeometry g = graphGeometry(a);
    EXPECT_EQ(g.top, 56);
    // Legends take 50 more pixels from the right: the month chart's 778 = 810 - 32 becomes 810 -
    // 82.
    EXPECT_EQ(g.right, 810 - 82);
    a.title = "Chart";
    a.bottom.reset();
    a.height = 300;
    g = graphGeometry(a);
    // A real title adds 30 more pixels to the top margin, 60 instead of 30.
    EXPECT_EQ(g.top, 25 + 1 + 60);
    // With no bottom, the height gives it: 300 - 2, less 40 while x labels are shown.
    EXPECT_EQ(g.bottom, 300 - 2 - 40);
    EXPECT_EQ(g.right, 810);  // the given edge is used as passed
    a.right.reset();
    a.width = 500;
    a.xLabelsShown = false;
    g = graphGeometry(a);
    // Hiding the x labels shrinks the bottom margin from 40 to 30.
    EXPECT_EQ(g.bottom, 300 - 2 - 30);
    // With no right edge, the width gives it: 500 - 2 less 80, that is 30 plus the 50 of the
    // legends.
    EXPECT_EQ(g.right, 500 - 2 - 80);
}

TEST(GraphGeometry, PointChartsAreNeverThreeD) {
    GraphArgs a = dayArgs({{20, -30}, {0, 100}, {-100, 55}});
    a.chartType = ChartType::Points;
    // A bar depth of 4 is passed to a point chart to show that the depth still counts for the
    // margin but not for the drawing.
    a.barDepth = 4;
    const GraphGeometry g = graphGeometry(a);
    EXPECT_FALSE(g.threeD);
    EXPECT_EQ(g.depth, 1);
    // The left edge is left + 1 + 30 + barDepth, which gives 43 for the month chart's depth 2 and
    // 42 for the day chart's depth 1.
    EXPECT_EQ(g.left, 10 + 1 + 30 + 4);  // the depth still widens the margin
}

// ---- Scale and axis values ------------------------------------------------

TEST(Detmaxval, RoundsUpToTheNextQuarterOfTheLeadingPowerOfTen) {
    // Pairs of input and expected limit as decimal strings. For 1234 the leading power is 1000, so
    // the step is 250 and the result is 1250; for 0.37 the step is 0.025, giving 0.375. Negative
    // inputs give the limit of their absolute value.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"100", "100"}, {"99", "100"}, {"98", "100"}, {"97", "97.5"}, {"96", "97.5"},
        {"95", "95"},   {"93", "95"},  {"92", "92.5"}, {"90", "90"},  {"81", "82.5"},
        {"76", "77.5"}, {"75", "75"},  {"12", "12.5"}, {"5.3", "5.5"}, {"1234", "1250"},
        {"0.37", "0.375"}, {"-97", "97.5"}, {"12345678901", "12500000000"}};
    for (const auto& [in, out] : cases)
        EXPECT_NEAR(DETMAXVAL(toNumber(in)).value(), toNumber(out).value(), 1e-12) << in;
    // Zero has no leading digit, and the routine is expected to return 0 rather than search for
    // one.
    EXPECT_EQ(DETMAXVAL(0), 0);  // no leading digit: no endless search
}

TEST(Nmax, IsTheLongestSeries) {
    // An empty list gives 0, so callers get no points instead of a failure.
    EXPECT_EQ(NMAX({}), 0);
    EXPECT_EQ(NMAX({Series(3), Series(7), Series(2)}), 7);
}

TEST(AxisValueText, IsAWholeNumberInFourPlaces) {
    EXPECT_EQ(axisValueText(0), "   0");
    EXPECT_EQ(axisValueText(100), " 100");
    EXPECT_EQ(axisValueText(-10), " -10");
    EXPECT_EQ(axisValueText(-100), "-100");
    // Halves round away from zero: 19.5 gives 20 and -58.5 gives -59; a value wider than four
    // places turns into "****".
    EXPECT_EQ(axisValueText(toNumber("19.5")), "  20");
    EXPECT_EQ(axisValueText(toNumber("-58.5")), " -59");
    EXPECT_EQ(axisValueText(12345), "****");
}

TEST(PictureText, FillsTheNinesOfThePicture) {
    EXPECT_EQ(pictureText(57, "9999"), "  57");
    EXPECT_EQ(pictureText(-7, "9999"), "  -7");
    // Each 9 of the picture takes one digit, and the comma is kept as a separator. Decimals are
    // rounded, as -12.345 gives -12.35, and a number too wide fills the picture with asterisks.
    EXPECT_EQ(pictureText(toNumber("1234.5"), "999,999.99"), "  1,234.50");
    EXPECT_EQ(pictureText(toNumber("-12.345"), "999,999.99"), "    -12.35");
    EXPECT_EQ(pictureText(0, "999,999.99"), "      0.00");
    EXPECT_EQ(pictureText(12345, "999"), "***");
}

TEST(GraphGeometry, ValueStepsOfNinePointSevenFiveRoundHalfUp) {
    std::vector<Series> data = fullScaleMonth(31);
    // Largest value 97 makes the upper limit 97.5, so the step is 9.75 and axis texts fall on
    // halves such as 58.5.
    data[0][30] = 97;  // largest 97, limit 97.5
    data[1][30] = -10;
    const GraphGeometry g = graphGeometry(monthArgs(data));
    EXPECT_EQ(g.upper.value(), 97.5);
    EXPECT_EQ(g.valueStep.value(), 9.75);
    std::vector<std::string> texts;
    // Multiples of 9.75 give 29.25 -> 29, 48.75 -> 49 and 68.25 -> 68, so the texts are not evenly
    // spaced by ten.
    for (int k = 1; k <= 10; ++k) texts.push_back(axisValueText(Number(k) * g.valueStep));
    EXPECT_EQ(texts, (std::vector<std::string>{"  10", "  20", "  29", "  39", "  49", "  59",
                                               "  68", "  78", "  88", "  98"}));
}

// ---- On a window ----------------------------------------------------------

class Chart : public qvkt_test::GuiTest {
protected:

    // Each test defines its window before GRAPHSHOW; the background ACLR[0] is also the colour the
    // replayed image starts from.
    static void window(const std::string& name, int width, int height) {
        platform::WindowSpec w;
        w.name = name;
        w.width = width;
        w.height = height;
        w.background = ACLR[0];
        platform::defineWindow(w);
    }

    // The drawings replayed onto the window's background.
    static QImage replayed(const std::string& name, int width, int height) {
        // The image starts as the window's background, so any pixel no operation touched compares
        // equal to ACLR[0].
        QImage img(width, height, QImage::Format_RGB32);
        img.fill(platform::toQColor(ACLR[0]));
        platform::drawings(name).replay(img);
        return img;
    }

    static Colour at(const QImage& img, int row, int column) {
        // QImage::pixel takes column then row; this helper takes row first, like the tests'
        // expectations.
        return platform::fromQColor(QColor(img.pixel(column, row)));
    }

    static std::vector<std::string> labelsStartingWith(const std::string& window,
                                                       const std::string& start) {
        std::vector<std::string> out;
        // rfind with position 0 only matches at the start, so this is a prefix test; the names
        // keep the order controlNames gives.
        for (const std::string& n : platform::controlNames(window))
            if (n.rfind(start, 0) == 0) out.push_back(n);
        return out;
    }

    static std::string text(const std::string& w, const std::string& c) {
        return platform::getString(w, c, "Text");
    }
    static int row(const std::string& w, const std::string& c) {
        return platform::getInt(w, c, "Row");
    }
    static int col(const std::string& w, const std::string& c) {
        return platform::getInt(w, c, "Col");
    }

    static std::vector<platform::LineOp> lines(const std::string& w) {
        std::vector<platform::LineOp> out;
        // Only line operations are kept, in drawing order, which lets tests check both counts and
        // the order in which curves were drawn.
        for (const auto& op : platform::drawings(w).ops())
            if (const auto* l = std::get_if<platform::LineOp>(&op)) out.push_back(*l);
        return out;
    }
};

// The label prefix and the line width come with the arguments: what the
// program-wide PREFLBL holds neither counts nor changes.
TEST_F(Chart, PrefixAndLineWidthAreArgumentsNotTheSettings) {
    window("FormBio", 800, 500);
    // The program-wide prefix is set to a different value to show that GRAPHSHOW takes "2" from
    // the arguments and leaves PREFLBL as it was.
    PREFLBL = "9";
    GraphArgs a = monthArgs(fullScaleMonth(31));
    a.labelPrefix = "2";
    a.lineWidth = 3;
    GRAPHSHOW(a);
    EXPECT_EQ(labelsStartingWith("FormBio", "2yVal_Name_").size(), 31u);
    EXPECT_TRUE(labelsStartingWith("FormBio", "9").empty());
    std::size_t curves = 0;
    for (const auto& l : lines("FormBio"))
        if (l.colour == kPsy1 || l.colour == kInt1 || l.colour == kPhy1) {
            ++curves;
            EXPECT_EQ(l.width, 3);
        }
    // 31 points give 30 segments per curve, and every segment is its own line of width 3.
    EXPECT_EQ(curves, 3u * 30u);  // 30 segments of each of the three curves
    EXPECT_EQ(PREFLBL, "9");
    setChartSettings();
}

TEST_F(Chart, MonthChartLabelsAreNamedWithThePrefixAndPlacedOnTheScale) {
    window("FormBio", 800, 500);
    GRAPHSHOW(monthArgs(fullScaleMonth(31)));

    const auto names = platform::controlNames("FormBio");
    // 11 positive and 11 negative axis labels, for k = 0 to 10, come first, followed by one label
    // per day.
    ASSERT_EQ(names.size(), 22u + 31u);
    EXPECT_EQ(names[0], "1xPVal_Name_0");
    EXPECT_EQ(names[1], "1xNVal_Name_0");
    EXPECT_EQ(names[21], "1xNVal_Name_10");
    EXPECT_EQ(names[22], "1yVal_Name_1");
    EXPECT_EQ(names[52], "1yVal_Name_31");

    const std::string w = "FormBio";
    EXPECT_EQ(text(w, "1xPVal_Name_0"), "   0");
    EXPECT_EQ(text(w, "1xNVal_Name_0"), "   0");
    // The zero grid row is 234, and the label is placed 5 pixels above it.
    EXPECT_EQ(row(w, "1xPVal_Name_0"), 229);
    EXPECT_EQ(row(w, "1xNVal_Name_0"), 229);
    EXPECT_EQ(text(w, "1xPVal_Name_10"), " 100");
    EXPECT_EQ(row(w, "1xPVal_Name_10"), 55);  // 60.99999999999994 - 5
    EXPECT_EQ(text(w, "1xNVal_Name_1"), " -10");
    EXPECT_EQ(text(w, "1xNVal_Name_10"), "-100");
    EXPECT_EQ(row(w, "1xNVal_Name_10"), 402);
    // Axis labels sit at column 2, are 30 by 14 pixels and take the window's background colour.
    EXPECT_EQ(col(w, "1xPVal_Name_3"), 2);
    EXPECT_EQ(platform::getInt(w, "1xPVal_Name_3", "Width"), 30);
    EXPECT_EQ(platform::getInt(w, "1xPVal_Name_3", "Height"), 14);
    EXPECT_EQ(platform::getProperty(w, "1xPVal_Name_3", "BackColor"), platform::Value(ACLR[0]));

    // Day numbers: all 31, Arial 8 (20 px high once fitted) on row 416.
    EXPECT_EQ(text(w, "1yVal_Name_1"), "1");
    // The label column is px(65.96875 - 4), that is 61: four pixels left of the point column.
    EXPECT_EQ(col(w, "1yVal_Name_1"), 61);  // 43 + 22.96875 - 1 - 3
    EXPECT_EQ(row(w, "1yVal_Name_1"), 416);
    EXPECT_EQ(platform::getInt(w, "1yVal_Name_1", "Height"), 20);
    EXPECT_TRUE(platform::getBool(w, "1yVal_Name_31", "Transparent"));
    // Each day's column is L + k * slot; 735 / 32 is the Month31 slot, and px of the sum minus 4
    // gives the label column.
    EXPECT_EQ(col(w, "1yVal_Name_31"), px(Number(43) + Number(735) / 32 * 31 - 4));
}

TEST_F(Chart, MonthChartPixels) {
    window("FormBio", 800, 500);
    GRAPHSHOW(monthArgs(fullScaleMonth(31)));
    const QImage img = replayed("FormBio", 800, 500);
    const Colour black = rgb(0, 0, 0), white = rgb(255, 255, 255), grid = rgb(196, 196, 196);

    // The frame, the top grid row on 60 and the plot's white just below it.
    EXPECT_EQ(at(img, 51, 50), black);
    EXPECT_EQ(at(img, 52, 50), white);
    EXPECT_EQ(at(img, 60, 50), black);
    EXPECT_EQ(at(img, 61, 50), white);
    EXPECT_EQ(at(img, 59, 50), white);
    // The 2-px zero line on rows 233 and 234, from column 40 (L - 2 with its
    // brush) into the frame.
    EXPECT_EQ(at(img, 233, 50), black);
    EXPECT_EQ(at(img, 234, 50), black);
    EXPECT_EQ(at(img, 235, 50), white);
    EXPECT_EQ(at(img, 232, 50), white);
    EXPECT_EQ(at(img, 234, 40), black);
    EXPECT_EQ(at(img, 234, 39), ACLR[0]);
    // A grey grid line at every day, never a black one; its foot at (B, x - 1).
    const int day1 = 65;  // 43 + 22.96875
    EXPECT_EQ(at(img, 100, day1), grid);
    EXPECT_EQ(at(img, 408, day1 - 1), grid);
    EXPECT_EQ(at(img, 52, day1), grid);
    // The curve of value 50 (row 147.5 -> 147, 3 px wide) over the grid.
    EXPECT_EQ(at(img, 147, 100), kPsy1);
    EXPECT_EQ(at(img, 146, 100), kPsy1);
    EXPECT_EQ(at(img, 148, 100), kPsy1);
    EXPECT_EQ(at(img, 144, 100), white);
    // Value 100 of series 1 at the last point, on row 61.
    const int last = px(Number(43) + Number(735) / 32 * 31);
    EXPECT_EQ(at(img, 61, last), kPsy1);
}

TEST_F(Chart, TheBackgroundIsTheFirstDrawingWithTheChartsCorners) {
    struct Case {
        GraphArgs args;
        std::vector<int> corners;  // x1, y1, x2, y2
        Colour pen;
    };
    window("FormBio", 800, 500);
    window("FormBioY", 3000, 530);
    const Colour black = rgb(0, 0, 0), white = rgb(255, 255, 255);
    const std::vector<Case> cases = {
        {monthArgs(fullScaleMonth(30)), {43, 51, 778, 408}, black},
        {dayArgs({{20, -30}, {0, 100}, {-100, 55}}), {42, 57, 778, 417}, white},
        {yearArgs(true), {52, 46, 2968, 228}, black},
        {yearArgs(false), {52, 271, 2968, 443}, black}};
    for (const Case& c : cases) {
        // Counting the operations already recorded identifies the first one this call adds, since
        // drawings on a window accumulate.
        const std::size_t first = platform::drawings(c.args.window).ops().size();
        GraphArgs args = c.args;
        // Distinct prefixes stop one chart's labels from replacing those of another chart drawn
        // earlier on the same window.
        args.labelPrefix = std::to_string(first);  // a prefix of its own for each chart
        GRAPHSHOW(args);
        // std::get throws if the first new operation is not a rectangle, and that fails the test.
        const auto& rect = std::get<platform::RectOp>(platform::drawings(c.args.window).ops()[first]);
        EXPECT_EQ((std::vector<int>{rect.x1, rect.y1, rect.x2, rect.y2}), c.corners);
        EXPECT_EQ(rect.pen, c.pen);
        EXPECT_EQ(rect.fill, std::optional<Colour>(white));
    }
}

TEST_F(Chart, CurvesAreDrawnSegmentBySegmentSoTheLaterSeriesCrossesOnTop) {
    window("FormBio", 800, 500);
    // Series 1 rises and falls, series 2 falls and rises: they cross in both segments.
    GraphArgs a = monthArgs({{-100, 100, -100}, {100, -100, 100}});
    a.seriesNames = {"A", "B"};
    a.colours = {kPsy1, kInt1};
    a.xLabelsShown = false;
    a.grid = false;
    GRAPHSHOW(a);
    std::vector<Colour> curveColours;
    for (const auto& l : lines("FormBio"))
        if (l.width == 3) curveColours.push_back(l.colour);
    EXPECT_EQ(curveColours, (std::vector<Colour>{kPsy1, kInt1, kPsy1, kInt1}));

    const GraphGeometry g = graphGeometry(a);
    const QImage img = replayed("FormBio", 800, 500);
    // The crossing lies midway between the first two point columns, on the zero row, where the
    // later series B is expected to cover A.
    const int crossColumn = px((g.pointColumns[0] + g.pointColumns[1]) / 2);
    const int crossRow = px(g.valueRow(0));
    EXPECT_EQ(at(img, crossRow, crossColumn), kInt1);
}

TEST_F(Chart, DayChartBarsAndThreeDFrame) {
    window("FormBio", 800, 500);
    // Person 2 unnamed: all three of that person's values are 0.
    GraphArgs day = dayArgs({{100, 0}, {-100, 0}, {50, 0}});
    day.labelPrefix = "2";
    GRAPHSHOW(day);
    const QImage img = replayed("FormBio", 800, 500);
    const Colour white = rgb(255, 255, 255);

    // Bar 1 (+100): columns 85..170, rows 61..239, green fading towards 64.
    EXPECT_EQ(at(img, 100, 85), kPsy2);
    // Row 61 is valueRow(100): the bar fills it, and row 60 above belongs to the top grid line.
    EXPECT_EQ(at(img, 61, 85), kPsy2);
    EXPECT_EQ(at(img, 60, 85), rgb(0, 0, 0));  // the top grid row (60.99999999999994)
    EXPECT_EQ(at(img, 59, 85), white);
    EXPECT_EQ(at(img, 239, 85), kPsy2);
    // Builds the expected colour at step i of n, with each channel moving from the bar colour
    // towards 64; 86 columns from 85 to 170 end at step 85.
    auto faded = [](Colour from, int i, int n) {
        using platform::raster::gradientChannel;
        return rgb(gradientChannel(platform::redOf(from), 64, i, n),
                   gradientChannel(platform::greenOf(from), 64, i, n),
                   gradientChannel(platform::blueOf(from), 64, i, n));
    };
    EXPECT_EQ(at(img, 100, 170), faded(kPsy2, 85, 86));
    EXPECT_EQ(at(img, 100, 171), white);  // one pixel between the bars of a group
    // Bar 2 (-100) reaches down from row 240 to 416.
    EXPECT_EQ(at(img, 240, 172), kInt2);
    EXPECT_EQ(at(img, 416, 172), kInt2);
    EXPECT_EQ(at(img, 239, 200), rgb(0, 0, 0));  // the grid row of value 0 above it
    // Person 2's value 0: a strip one pixel high on row 239.
    EXPECT_EQ(at(img, 239, 433), kPsy2);
    EXPECT_EQ(at(img, 238, 433), white);
    EXPECT_EQ(at(img, 240, 433), rgb(0, 0, 0));  // the zero line on row 240

    // The 3-D frame's double outline at the top and its background corners.
    EXPECT_EQ(at(img, 56, 400), rgb(0, 0, 0));
    EXPECT_EQ(at(img, 54, 400), rgb(0, 0, 0));
    EXPECT_EQ(at(img, 57, 400), white);
    // Axis values at column 1, the prefix in force, no x labels.
    EXPECT_EQ(col("FormBio", "2xPVal_Name_10"), 1);
    EXPECT_TRUE(labelsStartingWith("FormBio", "2yVal_Name_").empty());
}

TEST_F(Chart, YearChartsMarkMonthEndsAndShowOddDaysInTheLowerChart) {
    window("FormBioY", 3000, 530);
    const GraphArgs upper = yearArgs(true);
    GRAPHSHOW(upper);
    const GraphArgs lower = yearArgs(false);
    GRAPHSHOW(lower);

    // Grid steps of 20: 0, 20 ... 100 on both sides.
    EXPECT_EQ(labelsStartingWith("FormBioY", "1xPVal_Name_").size(), 6u);
    EXPECT_EQ(labelsStartingWith("FormBioY", "2xNVal_Name_").size(), 6u);
    EXPECT_EQ(text("FormBioY", "2xNVal_Name_5"), "-100");
    EXPECT_EQ(text("FormBioY", "1xPVal_Name_1"), "  20");
    EXPECT_EQ(col("FormBioY", "1xPVal_Name_1"), 11);

    // Only the lower chart has x labels: days 1, 3 ... 31 of each month.
    EXPECT_TRUE(labelsStartingWith("FormBioY", "1yVal_Name_").empty());
    const auto xl = labelsStartingWith("FormBioY", "2yVal_Name_");
    // Odd days per month: seven months of 31 days give 16 each, four of 30 give 15, and February
    // gives 14, so 112 + 60 + 14 = 186.
    EXPECT_EQ(xl.size(), 186u);  // 7 x 16 + 4 x 15 + 14 (February)
    EXPECT_EQ(xl[0], "2yVal_Name_1");
    EXPECT_EQ(xl[1], "2yVal_Name_3");
    EXPECT_EQ(text("FormBioY", "2yVal_Name_3"), " 3");
    EXPECT_EQ(row("FormBioY", "2yVal_Name_3"), 448);
    EXPECT_EQ(platform::getInt("FormBioY", "2yVal_Name_3", "Height"), 18);  // Arial 6
    // Label names count the day of the year, not the day of the month: 30 January is an even day
    // and gets none, while 31 January and 1 February are numbers 31 and 32.
    EXPECT_FALSE(platform::controlExists("FormBioY", "2yVal_Name_30"));  // 30 January
    EXPECT_TRUE(platform::controlExists("FormBioY", "2yVal_Name_31"));   // 31 January
    EXPECT_TRUE(platform::controlExists("FormBioY", "2yVal_Name_32"));   // 1 February

    const QImage img = replayed("FormBioY", 3000, 530);
    const GraphGeometry g = graphGeometry(lower);
    // Day numbers start at 1 while pointColumns starts at 0.
    auto column = [&](int day) { return px(g.pointColumns[static_cast<std::size_t>(day - 1)]); };
    const Colour black = rgb(0, 0, 0), grid = rgb(196, 196, 196);
    EXPECT_EQ(at(img, 300, column(30)), grid);
    EXPECT_EQ(at(img, 300, column(31)), black);   // 31 January
    EXPECT_EQ(at(img, 80, column(31)), black);    // in the upper chart too
    EXPECT_EQ(at(img, 300, column(59)), black);   // 28 February
    EXPECT_EQ(at(img, 300, column(334)), black);  // 30 November
    EXPECT_EQ(at(img, 300, column(365)), grid);   // 31 December
    int blackColumns = 0;
    // Eleven month ends are black; 31 December stays grey, as checked above.
    for (int day = 1; day <= 365; ++day) blackColumns += at(img, 300, column(day)) == black;
    EXPECT_EQ(blackColumns, 11);
}

TEST_F(Chart, ThirtyOneLabelsAllShowInArial8) {
    window("FormBioY", 3000, 530);
    GraphArgs a = yearArgs(false);
    // With only 31 points the lower chart labels every day, in Arial 8, 20 pixels high on row B +
    // 8. With 365 points it shows odd days only, in Arial 6, 18 high on B + 5.
    a.xLabels.resize(31);
    for (Series& s : a.data) s.resize(31);
    GRAPHSHOW(a);
    const auto xl = labelsStartingWith("FormBioY", "2yVal_Name_");
    ASSERT_EQ(xl.size(), 31u);
    EXPECT_EQ(row("FormBioY", "2yVal_Name_2"), 443 + 8);
    EXPECT_EQ(platform::getInt("FormBioY", "2yVal_Name_2", "Height"), 20);
}

// ---- Scale edge cases, on a window ----------------------------------------

struct ScaleCase {
    const char* name;
    // The other two series are all zero and as long as this one, so they do not move either limit.
    std::vector<int> values;  // one series; the others are 0
    double U, D;
    std::vector<std::string> positive, negative;  // axis value texts from k = 0
    bool zeroLine;
};

// Inherits the window helpers of Chart and takes one ScaleCase per instance.
class ScaleEdges : public Chart, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleEdges, LimitsLabelsAndZeroLine) {
    const ScaleCase& c = GetParam();
    window("FormBio", 800, 500);
    Series s;
    for (int v : c.values) s.push_back(v);
    // Zero series of the same length keep all three series equal in size, which the month chart's
    // x labels need.
    GraphArgs a = monthArgs({s, Series(s.size()), Series(s.size())});
    GRAPHSHOW(a);
    const GraphGeometry g = graphGeometry(a);
    EXPECT_EQ(g.upper.value(), c.U);
    EXPECT_EQ(g.lower.value(), c.D);

    std::vector<std::string> positive, negative;
    for (const auto& n : labelsStartingWith("FormBio", "1xPVal_Name_")) positive.push_back(text("FormBio", n));
    for (const auto& n : labelsStartingWith("FormBio", "1xNVal_Name_")) negative.push_back(text("FormBio", n));
    EXPECT_EQ(positive, c.positive);
    EXPECT_EQ(negative, c.negative);

    // The 2-px zero line on row Z - 1, only with limits on both sides.
    std::vector<int> zeroLineRows;
    for (const auto& l : lines("FormBio"))
        if (l.width == 2) zeroLineRows.push_back(l.y1);
    // The zero line is the only line of width 2. When one limit is 0 no line is expected, and
    // otherwise exactly one, on row Z - 1.
    EXPECT_EQ(zeroLineRows, c.zeroLine ? std::vector<int>{px(g.zeroRow - 1)} : std::vector<int>{});

    // Whatever the limits, +U lies on row T + 5 and -D on row B - d, up to
    // the last bits of the double arithmetic.
    if (c.U > 0) {
        // 61 is T + 5 and 407 is B - d for the month chart, whatever the scale.
        EXPECT_NEAR(g.valueRow(g.upper).value(), 61, 1e-12);
    }
    if (c.D > 0) {
        EXPECT_NEAR(g.valueRow(Number(0) - g.lower).value(), 407, 1e-12);
    }
}

// Gives count axis texts from `from` in steps of `step`; a step of 0 gives count copies of "   0".
std::vector<std::string> texts(int from, int step, int count) {
    std::vector<std::string> out;
    for (int k = 0; k < count; ++k) out.push_back(axisValueText(from + k * step));
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Chart, ScaleEdges,
    ::testing::Values(
        ScaleCase{"OnlyPositive", {0, 10, 30, 20}, 30, 0, texts(0, 3, 11), {"   0"}, false},
        ScaleCase{"OnlyNegative", {-5, -30, -1}, 0, 30, {"   0"}, texts(0, -3, 11), false},
        ScaleCase{"FiftyAndMinusHundred", {50, -100, 20}, 50, 100, texts(0, 10, 6),
                  texts(0, -10, 11), true},
        ScaleCase{"AllZero", {0, 0, 0}, 0, 0, texts(0, 0, 11), texts(0, 0, 11), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Chart, OnlyPositiveValuesPutTheZeroRowOnTheBottom) {
    window("FormBio", 800, 500);
    GRAPHSHOW(monthArgs({{0, 10, 30, 20}, Series(4), Series(4)}));
    // The zero row equals B, 408, and the label sits 1 + 5 pixels above it.
    EXPECT_EQ(row("FormBio", "1xPVal_Name_0"), 408 - 1 - 5);
    EXPECT_LT(row("FormBio", "1xPVal_Name_10"), row("FormBio", "1xPVal_Name_9"));
    EXPECT_DOUBLE_EQ(graphGeometry(monthArgs({{0, 10, 30, 20}, Series(4), Series(4)})).zeroRow.value(),
                     408);
}

TEST_F(Chart, OnlyNegativeValuesHangBelowTheTop) {
    window("FormBio", 800, 500);
    const GraphArgs a = monthArgs({{-5, -30, -1}, Series(3), Series(3)});
    GRAPHSHOW(a);
    const GraphGeometry g = graphGeometry(a);
    // With no positive values the zero row is T + 1 + 5, so negative values hang from near the top
    // down to -30 on row 407.
    EXPECT_EQ(g.zeroRow, 56 + 1 + 5);
    EXPECT_EQ(row("FormBio", "1xPVal_Name_0"), 56);
    EXPECT_EQ(row("FormBio", "1xNVal_Name_0"), 56);
    EXPECT_EQ(px(g.valueRow(-30)), 407);
}

TEST_F(Chart, AllZeroDataDrawsEverythingOnTheTopRow) {
    window("FormBio", 800, 500);
    const GraphArgs a = monthArgs({Series(5), Series(5), Series(5)});
    GRAPHSHOW(a);
    const GraphGeometry g = graphGeometry(a);
    // Both limits are 0, so the scale and every value derived from it are 0; nothing is divided by
    // zero and every row collapses to one.
    EXPECT_EQ(g.scale, 0);
    EXPECT_EQ(g.valueStep, 0);
    EXPECT_EQ(g.gridSpacing, 0);
    EXPECT_EQ(g.unitsPerPixel, 0);
    EXPECT_EQ(g.zeroRow, 56 + 1 + 5);
    for (const auto& n : labelsStartingWith("FormBio", "1x")) {
        EXPECT_EQ(row("FormBio", n), 56) << n;
        EXPECT_EQ(text("FormBio", n), "   0") << n;
    }
    int gridRows = 0, curves = 0;
    for (const auto& l : lines("FormBio")) {
        // Black horizontal lines starting at L are the grid rows; there are 22 of them, all on row
        // 61.
        if (l.colour == rgb(0, 0, 0) && l.y1 == l.y2 && l.x1 == 43) {
            EXPECT_EQ(l.y1, 61);  // every grid row on T + 5
            ++gridRows;
        }
        if (l.width == 3) {
            EXPECT_TRUE(l.y1 == 61 && l.y2 == 61);  // flat curves
            ++curves;
        }
    }
    // Five points give 4 segments for each of the three curves.
    EXPECT_EQ(gridRows, 22);
    EXPECT_EQ(curves, 4 * 3);
}

TEST_F(Chart, GridOnOverridesBothGridArguments) {
    window("FormBio", 800, 500);
    GraphArgs a = monthArgs(fullScaleMonth(5));
    a.horizontalGrid = a.verticalGrid = false;
    a.grid = true;
    GRAPHSHOW(a);
    int horizontal = 0, vertical = 0;
    for (const auto& l : lines("FormBio")) {
        // Horizontal grid rows run from L to R in black, and vertical day lines are grey.
        horizontal += l.colour == rgb(0, 0, 0) && l.y1 == l.y2 && l.x1 == 43 && l.x2 == 778;
        vertical += l.colour == rgb(196, 196, 196) && l.x1 == l.x2;
    }
    EXPECT_EQ(horizontal, 22);
    // One vertical line per day and 11 rows on each side, even with both grid flags false.
    EXPECT_EQ(vertical, 5);
}

TEST_F(Chart, MismatchedSeriesNamesOrColoursAreFatalBeforeAnythingIsDone) {
    window("FormBio", 800, 500);
    GRAPHSHOW(monthArgs(fullScaleMonth(3)));
    const std::size_t drawn = platform::drawings("FormBio").ops().size();
    const std::size_t labels = platform::controlNames("FormBio").size();
    GraphArgs a = monthArgs(fullScaleMonth(3));
    // Three series with only two colours produce the size mismatch.
    a.colours.pop_back();
    try {
        GRAPHSHOW(a);
        FAIL() << "no error";
    } catch (const platform::RuntimeError& e) {
        // The same message covers mismatches in names as well as colours, as the extra name below
        // also throws.
        EXPECT_EQ(e.description(),
                  "DRAW GRAPH: 'Series' / 'SerieNames' / 'Colors' arrays size mismatch. Program "
                  "terminated");
    }
    a = monthArgs(fullScaleMonth(3));
    a.seriesNames.push_back("X");
    EXPECT_THROW(GRAPHSHOW(a), platform::RuntimeError);
    // The counts from the earlier good chart are unchanged, so the check runs before any label or
    // drawing is made.
    EXPECT_EQ(platform::drawings("FormBio").ops().size(), drawn);
    EXPECT_EQ(platform::controlNames("FormBio").size(), labels);
}

TEST_F(Chart, DrawingAgainWithThePrefixReplacesTheLabelsAndKeepsTheDrawings) {
    window("FormBio", 800, 500);
    GRAPHSHOW(monthArgs(fullScaleMonth(31)));
    const std::size_t drawn = platform::drawings("FormBio").ops().size();
    // The same prefix replaces the labels, so the count stays at 22 + 31 while the drawings
    // double.
    GRAPHSHOW(monthArgs(fullScaleMonth(31)));  // the same prefix: the labels are replaced
    EXPECT_EQ(platform::controlNames("FormBio").size(), 53u);
    EXPECT_EQ(platform::drawings("FormBio").ops().size(), 2 * drawn);
    GraphArgs other = monthArgs(fullScaleMonth(31));
    other.labelPrefix = "2";
    GRAPHSHOW(other);  // another prefix: both sets stay
    EXPECT_EQ(platform::controlNames("FormBio").size(), 2u * 53u);
    GraphArgs shorter = monthArgs(fullScaleMonth(28));
    shorter.title = "Title";
    // Prefix "1" goes from 31 day labels to 28, while prefix "2" keeps its 31.
    GRAPHSHOW(shorter);  // 31 day labels of prefix "1" go, 28 come
    EXPECT_EQ(labelsStartingWith("FormBio", "1yVal_Name_").size(), 28u);
    EXPECT_EQ(labelsStartingWith("FormBio", "2yVal_Name_").size(), 31u);
    EXPECT_TRUE(platform::controlExists("FormBio", "Graph_Title"));
    GRAPHSHOW(shorter);
    // The title label has no prefix, and drawing twice still leaves one.
    EXPECT_EQ(labelsStartingWith("FormBio", "Graph_Title").size(), 1u);
}

TEST_F(Chart, OptionalPartsTitleLegendPointsThreeDBarsAndValues) {
    window("FormBio", 800, 500);
    GraphArgs a = dayArgs({{20, -30}, {0, 100}, {-100, 55}});
    a.title = "Title";
    a.legends = true;
    a.showValues = true;
    a.chartType = ChartType::Bars;
    a.valueFormat = "999";
    GRAPHSHOW(a);
    const GraphGeometry g = graphGeometry(a);
    // The title is placed at L, 42 here, and 30 pixels above T.
    EXPECT_EQ(col("FormBio", "Graph_Title"), 42);
    EXPECT_EQ(row("FormBio", "Graph_Title"), px(g.top - 30));
    EXPECT_EQ(text("FormBio", "1Ser_Name_2"), "I");
    EXPECT_EQ(col("FormBio", "1Ser_Name_2"), px(g.right + 20));
    EXPECT_EQ(row("FormBio", "1Ser_Name_2"), px(g.top + 18));
    // For single-digit series and point numbers the name is the prefix, "Data_Name_", the series
    // number and then the point number.
    EXPECT_EQ(text("FormBio", "1Data_Name_22"), "100");  // point 2 of series 2
    EXPECT_EQ(text("FormBio", "1Data_Name_13"), "***");  // -100 does not fit "999"
    EXPECT_EQ(row("FormBio", "1Data_Name_22"), px(g.valueRow(100)));
    // With a two-digit number an underscore separates them, since 11 then 1 and 1 then 11 would
    // otherwise both read 111.
    EXPECT_EQ(dataLabelName("1", 11, 1), "1Data_Name_11_1");
    EXPECT_EQ(dataLabelName("1", 1, 11), "1Data_Name_1_11");

    window("Points", 800, 500);
    GraphArgs p = monthArgs({{0, 50}, {10, 20}, {-50, 30}});
    p.window = "Points";
    p.chartType = ChartType::Points;
    p.threeD = true;
    GRAPHSHOW(p);
    int ellipses = 0;
    for (const auto& op : platform::drawings("Points").ops())
        ellipses += std::holds_alternative<platform::EllipseOp>(op);
    // Three series of two points give one ellipse per point, even with threeD requested.
    EXPECT_EQ(ellipses, 6);
}

} // namespace
