/*
 * Computes what the day and month biorhythm views show: the title, period captions, person
 * captions and the chart's GraphArgs. dayMonthDrawing chooses by mode. Month mode builds one line
 * series per cycle for each named person across every day of DATEBIO's month. The other mode
 * builds one bar series per cycle holding both persons' values on DATEBIO, plus value labels. Both
 * modes start from the shared chartFrame and then set their own width, data, labels and colours.
 * An unnamed person adds no series in Month mode but adds zero values in the other mode.
 */
#include "views/day_month_data.h"

#include "bio/calc.h"
#include "platform/base/cp1251.h"
#include "values/text.h"
#include "views/view_names.h"

namespace qvkt {
namespace {

using platform::cp1251;

// Only an empty name counts as unnamed here, so a name of blanks still counts as given.
bool named(const std::string& name) { return !name.empty(); }

CycleArray<Number> values(const Number& d, const CyclePeriods& p) {
    CycleArray<Number> v;
    // CYCLEVALUE gets the day count d and that cycle's own period.
    for (Cycle c : kAllCycles) v[c] = CYCLEVALUE(d, p[c]);
    return v;
}

std::vector<std::string> cycleNames() {
    std::vector<std::string> names;
    for (Cycle c : kAllCycles) names.push_back(cp1251(kCycleTable[c].seriesName));
    return names;
}

// The start of each cycle's period caption, before the period.
constexpr CycleArray<std::string_view> kPeriodCaptionStarts = {"Эмоционал  =", "Интеллект  =",
                                                               "Физический ="};

GraphArgs chartFrame() {
    GraphArgs a;
    a.window = day_month_names::kWindow;
    a.top = 25;
    a.left = 10;
    a.bottom = Number(450);
    a.right = Number(810);
    a.gridSteps = 10;
    a.axisValues = true;
    a.legends = false;
    a.showValues = false;
    a.valueFormat = "9999";
    a.separation = 0;
    a.lineWidth = kDayMonthLineWidth;
    return a;
}

} // namespace

std::string dayMonthTitle(DayMonthMode mode, const Date& DATEBIO, const std::array<std::string, 12>& AMS) {
    const std::string start = cp1251("   Биоритмы на ");
    const std::string end = cp1251(" года");
    if (mode == DayMonthMode::Month)
        return start + AMS[static_cast<std::size_t>(DATEBIO.month() - 1)] +
               padLeft(std::to_string(DATEBIO.year()), 5) + end;
    return start + dateText(DATEBIO) + end;
}

std::string periodText(const Number& period) {
    // The period is rebuilt as a fractional Number with 8 decimals before plainText formats it.
    return plainText(Number::fractional(period.value(), 8));
}

CycleArray<std::string> periodCaptions(const CyclePeriods& p) {
    CycleArray<std::string> captions;
    for (Cycle c : kAllCycles) captions[c] = cp1251(kPeriodCaptionStarts[c]) + periodText(p[c]);
    return captions;
}

std::string personCaption(const std::string& name, const Date& birth) {
    return name + " " + dateText(birth) + cp1251(" г.");
}

std::array<std::string, 2> nameCaptionStarts(DayMonthMode mode) {
    // Only Month mode starts the captions with tone notes, dark for the first person and light for
    // the second, matching seriesStyle's colour order when both are named.
    if (mode != DayMonthMode::Month) return {"", ""};
    return {cp1251("Темный  тон - "), cp1251("Светлый тон - ")};
}

CycleArray<Series> monthSeries(bool isNamed, const Date& birth, const Date& DATEBIO,
                               const CyclePeriods& periods) {
    CycleArray<Series> out;
    const int days = daysInMonth(DATEBIO);
    for (Series& s : out) s.reserve(static_cast<std::size_t>(days));
    for (int n = 1; n <= days; ++n) {
        const CycleArray<Number> v =
            isNamed ? values(Date::fromYmd(DATEBIO.year(), DATEBIO.month(), n) - birth, periods)
                    : CycleArray<Number>{0, 0, 0};
        for (Cycle c : kAllCycles) out[c].push_back(v[c]);
    }
    return out;
}

std::vector<std::string> monthXLabels(const Date& DATEBIO) {
    std::vector<std::string> out;
    for (int n = 1; n <= daysInMonth(DATEBIO); ++n) out.push_back(std::to_string(n));
    return out;
}

CycleArray<Number> dayValues(bool isNamed, const Date& birth, const Date& DATEBIO,
                             const CyclePeriods& periods) {
    // An unnamed person gets three zeros, so dayGraphArgs still has a value for that person in
    // each cycle's series.
    if (!isNamed) return {0, 0, 0};
    return values(DATEBIO - birth, periods);
}

std::string valueText(const Number& value) { return numberText(value, 4); }

std::vector<ValueLabel> valueLabels(const ViewRequest& r) {
    const ViewTexts& t = r.texts;
    std::vector<ValueLabel> out;
    const std::string* names[2] = {&r.CNAME1, &r.CNAME2};
    const Date* births[2] = {&r.BDATE1, &r.BDATE2};
    for (int p = 0; p < 2; ++p) {
        // Unnamed persons get no labels, so the result holds 0, 3 or 6 labels.
        if (!named(*names[p])) continue;
        const CycleArray<Number> v = dayValues(true, *births[p], r.DATEBIO, r.periods);
        for (Cycle c : kAllCycles) {
            const std::string text = valueText(v[c]);
            out.push_back({std::string(day_month_names::kValueLabels[p][c]),
                           120 + 85 * cycleIndex(c) + 350 * p, t.darkColours[c], text,
                           cp1251(kCycleTable[c].name) + ", " + *names[p] + ": " + trim(text)});
        }
    }
    return out;
}

SeriesStyle seriesStyle(bool bothNamed, const ViewTexts& t) {
    if (bothNamed) {
        // The names are listed twice so that six names line up with six series, three per person.
        std::vector<std::string> names = cycleNames();
        const std::vector<std::string> more = cycleNames();
        names.insert(names.end(), more.begin(), more.end());
        std::vector<platform::Colour> colours(t.darkColours.begin(), t.darkColours.end());
        colours.insert(colours.end(), t.lightColours.begin(), t.lightColours.end());
        return {colours, names};
    }
    // With one person named, the emotional series keeps its dark colour while the other two take
    // light ones.
    return {{t.darkColours[Cycle::Emotional], t.lightColours[Cycle::Intellectual],
             t.lightColours[Cycle::Physical]},
            cycleNames()};
}

GraphArgs monthGraphArgs(const ViewRequest& r) {
    GraphArgs a = chartFrame();
    a.width = 15;
    const bool one = named(r.CNAME1), two = named(r.CNAME2);
    // Series order is the first person's three cycles, then the second's; seriesStyle lists its
    // colours and names in that same order.
    if (one)
        for (Series& s : monthSeries(true, r.BDATE1, r.DATEBIO, r.periods))
            a.data.push_back(std::move(s));
    if (two)
        for (Series& s : monthSeries(true, r.BDATE2, r.DATEBIO, r.periods))
            a.data.push_back(std::move(s));
    a.xLabels = monthXLabels(r.DATEBIO);
    a.barDepth = 2;
    a.barWidth = 15;
    a.threeD = false;
    a.grid = true;
    a.horizontalGrid = false;
    a.verticalGrid = false;
    a.xLabelsShown = true;
    // Both named gives six colours and names; otherwise three are given, even when no series was
    // added because neither person is named.
    SeriesStyle style = seriesStyle(one && two, r.texts);
    a.seriesNames = std::move(style.names);
    a.colours = std::move(style.colours);
    a.chartType = ChartType::Lines;
    return a;
}

GraphArgs dayGraphArgs(const ViewRequest& r) {
    GraphArgs a = chartFrame();
    a.width = 10;
    const CycleArray<Number> v1 = dayValues(named(r.CNAME1), r.BDATE1, r.DATEBIO, r.periods);
    const CycleArray<Number> v2 = dayValues(named(r.CNAME2), r.BDATE2, r.DATEBIO, r.periods);
    // Each cycle's series holds two values, one per person, so the persons become the x categories
    // labelled by their names.
    for (Cycle c : kAllCycles) a.data.push_back({v1[c], v2[c]});
    a.xLabels = {r.CNAME1, r.CNAME2};
    a.barDepth = 1;
    a.barWidth = 10;
    a.threeD = true;
    a.grid = false;
    a.horizontalGrid = true;
    a.verticalGrid = false;
    a.xLabelsShown = false;
    a.seriesNames = cycleNames();
    // The bars use only the light colours, in cycle order.
    a.colours.assign(r.texts.lightColours.begin(), r.texts.lightColours.end());
    a.chartType = ChartType::GradientBars;
    return a;
}

DayMonthDrawing dayMonthDrawing(DayMonthMode mode, const ViewRequest& r) {
    DayMonthDrawing d;
    d.nameCaptions = nameCaptionStarts(mode);
    if (named(r.CNAME1)) d.nameCaptions[0] += personCaption(r.CNAME1, r.BDATE1);
    if (named(r.CNAME2)) d.nameCaptions[1] += personCaption(r.CNAME2, r.BDATE2);
    if (mode == DayMonthMode::Month) {
        d.graph = monthGraphArgs(r);
    } else {
        // Value labels are made only in the day mode; Month mode leaves the vector empty.
        d.valueLabels = valueLabels(r);
        d.graph = dayGraphArgs(r);
    }
    return d;
}

} // namespace qvkt
