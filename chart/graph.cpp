/*
 * GRAPHSHOW draws one chart. It checks the array counts, releases labels left by an earlier chart
 * with the same prefix, and computes box, scale, rows and columns once through graphGeometry. It
 * then issues the background, frame, legend, zero plane, grid with axis values and x labels, the
 * data as bars, curves or points, and the value labels last. Every helper reads the same GraphArgs
 * and GraphGeometry and adds labels as named controls on the window. The order of the calls is the
 * stacking order, since later drawings lie over earlier ones.
 */
#include "chart/graph.h"

#include "ui/greys.h"
#include "ui/labels.h"
#include "values/text.h"
#include "chart/pixels.h"
#include "chart/shapes.h"
#include "platform/gui/gui.h"
#include "platform/gui/properties.h"

#include <cctype>

namespace qvkt {

using platform::Colour;
using platform::rgb;

namespace {

constexpr Colour kBlack = rgb(0, 0, 0);
constexpr Colour kWhite = rgb(255, 255, 255);
constexpr Colour kLightGrey = rgb(192, 192, 192);
constexpr Colour kDarkGrey = rgb(128, 128, 128);
constexpr Colour kGridGrey = rgb(196, 196, 196);
constexpr Colour kBarShade = rgb(64, 64, 64);

const char* const kTitleName = "Graph_Title";
const char* const kLegendStem = "Ser_Name_";
const char* const kPositiveStem = "xPVal_Name_";
const char* const kNegativeStem = "xNVal_Name_";
const char* const kXLabelStem = "yVal_Name_";
const char* const kDataStem = "Data_Name_";

std::string decimal(std::size_t n) { return std::to_string(n); }

// Compares byte by byte after tolower on unsigned char, so bytes above 127 need no sign care;
// label stems match whatever their case.
bool startsWithNoCase(std::string_view text, std::string_view start) {
    if (text.size() < start.size()) return false;
    for (std::size_t i = 0; i < start.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(start[i])))
            return false;
    return true;
}

// Digits, or for value labels digits "_" digits.
bool isLabelNumber(std::string_view rest, bool allowSeparator) {
    // An empty rest is refused, and a rest ending in "_" leaves digitBefore false, so "3_" and
    // "_3" fail while "3_12" passes.
    if (rest.empty()) return false;
    bool separated = false, digitBefore = false;
    for (char c : rest) {
        if (c >= '0' && c <= '9') {
            digitBefore = true;
        } else if (c == '_' && allowSeparator && !separated && digitBefore) {
            separated = true;
            digitBefore = false;
        } else {
            return false;
        }
    }
    return digitBefore;
}

// Every label an earlier chart with this prefix may have left: the title
// and each label of the routine's names, whatever its number. This covers
// more than the first 16 x labels, so that a month chart of 31 days can be
// drawn again on the same window without a label name being refused.
void releaseEarlierLabels(const std::string& window, const std::string& prefix) {
    // The title name carries no prefix, so a title is released whatever the prefix. Only value
    // labels may carry the "_" joiner after their stem.
    for (const std::string& name : platform::controlNames(window)) {
        bool ours = platform::sameName(name, kTitleName);
        for (const char* stem : {kLegendStem, kPositiveStem, kNegativeStem, kXLabelStem, kDataStem}) {
            const std::string start = prefix + stem;
            if (!ours && startsWithNoCase(name, start))
                ours = isLabelNumber(std::string_view(name).substr(start.size()), stem == kDataStem);
        }
        if (ours) platform::releaseControl(window, name);
    }
}

// The chart's labels other than the axis values: transparent and sized to
// their text, at a point the routine computed.
Label chartLabel(const std::string& name, const Number& column, const Number& row,
                 const std::string& text, const platform::FontSpec& f) {
    return transparent(fittedLabel(name, pixel(column), pixel(row), text), f);
}

void addAxisValue(const std::string& window, const std::string& name, const Number& column,
                  const Number& row, const Number& value) {
    // Axis values are fixed 30 x 14 boxes, right-aligned so that numbers of any width end at the
    // same column, on the first grey of ACLR.
    platform::addLabel(window, fixedLabel(name, pixel(column), pixel(row), 30, 14,
                                          axisValueText(value))
                                   .inFont(font("Arial", 8))
                                   .onBackground(ACLR[0])
                                   .rightAligned());
    platform::repaintControl(window, name);
}

// The number of points drawn: those of the first series.
std::size_t pointsDrawn(const GraphArgs& a) { return a.data.empty() ? 0 : a.data.front().size(); }

// The value of point n (from 0) of series j, 0 for a point the series lacks.
Number valueAt(const GraphArgs& a, std::size_t j, std::size_t n) {
    return n < a.data[j].size() ? a.data[j][n] : Number(0);
}

// Calls take (row, column) pairs. The white floor is drawn first, shifted one column per row of
// depth, then the light grey left wall, then dark grey and black corner pixels, and last the black
// outline, with most edges doubled two pixels out.
void drawThreeDFrame(const std::string& w, const GraphGeometry& g) {
    const Number &T = g.top, &L = g.left, &B = g.bottom, &R = g.right, &d = g.depth;
    for (Number i = 1; i <= d + 1; i = i + 1)
        drawLine(w, B - i, L - d + i, B - i, R - d + i, kWhite);
    for (Number i = 1; i <= d; i = i + 1)
        drawLine(w, T + i, L - i, B - d + i, L - i, kLightGrey);
    for (Number i = 1; i <= d + 1; i = i + 1) {
        drawPixel(w, B - i, L - d + i - 1, kDarkGrey);
        drawPixel(w, B - i, R - d + i - 1, kBlack);
        drawPixel(w, T + d - i + 1, L - d + i - 1, kBlack);
    }
    for (Number i = 1; i <= d + 2; i = i + 1) {
        drawPixel(w, T + d - i + 1, L - d + i - 3, kBlack);
        drawLine(w, B + 3 - i, R - d + i, B + 3 - i, R - d + i - 2, kBlack);
    }
    drawLine(w, T, L, T, R, kBlack);
    drawLine(w, T - 2, L, T - 2, R + 2, kBlack);
    drawLine(w, T, L, B - d, L, kDarkGrey);
    drawLine(w, T + d, L - d, B, L - d, kBlack);
    drawLine(w, T + d, L - d - 2, B + 2, L - d - 2, kBlack);
    drawLine(w, T, R, B - d, R, kBlack);
    drawLine(w, T - 2, R + 2, B - d + 2, R + 2, kBlack);
    drawLine(w, B - d, L, B - d, R, kDarkGrey);
    drawLine(w, B, L - d, B, R - d, kBlack);
    drawLine(w, B + 2, L - d - 2, B + 2, R - d, kBlack);
}

// A light grey band d + 1 rows high, slanted like the floor and ending at the zero row, with a
// dark grey back edge at Z - d.
void drawZeroPlane(const std::string& w, const GraphGeometry& g) {
    const Number &L = g.left, &R = g.right, &d = g.depth, &Z = g.zeroRow;
    for (Number i = 1; i <= d + 1; i = i + 1)
        drawLine(w, Z - i + 1, L - d + i, Z - i + 1, R - d + i, kLightGrey);
    for (Number i = 1; i <= d + 1; i = i + 1) {
        drawPixel(w, Z - i + 1, L - d + i - 1, kDarkGrey);
        drawPixel(w, Z - i + 1, R - d + i - 1, kBlack);
    }
    drawLine(w, Z - d, L, Z - d, R, kDarkGrey);
}

// A horizontal grid line, with 3-D a short diagonal tick into the depth first.
void drawGridRow(const std::string& w, const GraphGeometry& g, const Number& row) {
    if (g.threeD)
        for (Number j = 0; j <= g.depth + 1; j = j + 1)
            drawPixel(w, row + j, g.left - j - 1, kBlack);
    drawLine(w, row, g.left, row, g.right, kBlack);
}

void drawValueSteps(const GraphArgs& a, const GraphGeometry& g, const std::string& prefix) {
    const std::string& w = a.window;
    // Axis values stand 40 pixels left of the front edge of the box.
    const Number column = g.left - g.depth - 40;
    std::size_t k = 0;
    // k indexes the gridSteps + 1 rows that graphGeometry prepared. A step shows on a side only
    // while its value stays within that side's limit, so a range without negatives still gets a 0
    // label on both sides, at the same row.
    for (Number step = 0; step <= a.gridSteps; step = step + 1, ++k) {
        const Number value = step * g.valueStep;
        const Number& p = g.positiveRows[k];
        const Number& q = g.negativeRows[k];
        if (a.axisValues) {
            if (value <= g.upper)
                addAxisValue(w, prefix + kPositiveStem + decimal(k), column, p - 5, value);
            if (value <= g.lower)
                addAxisValue(w, prefix + kNegativeStem + decimal(k), column, q - 5,
                             Number(0) - value);
        }
        if (g.horizontalGrid) {
            if (value <= g.upper) drawGridRow(w, g, p);
            if (value <= g.lower) drawGridRow(w, g, q);
        }
    }
}

// A line at every point; the last day of a month (its x label's number
// above the next one's) is drawn again in black.
void drawVerticalGrid(const GraphArgs& a, const GraphGeometry& g) {
    const std::string& w = a.window;
    // Without 3-D the lines reach the black frame drawn at T - 5.
    const Number top = g.threeD ? g.top : g.top - 5;
    const Number &B = g.bottom, &d = g.depth;
    // n counts from 1, so labels n - 1 and n are this point and the next. Labels "31" then "1"
    // mark a month's end, and the last point, having no next label, is never drawn black.
    for (std::size_t n = 1; n <= g.pointColumns.size(); ++n) {
        const Number& x = g.pointColumns[n - 1];
        drawLine(w, B - d, x, top, x, kGridGrey);
        drawLine(w, B, x - d, B - d, x, kGridGrey);
        if (n < a.xLabels.size() && toNumber(a.xLabels[n - 1]) > toNumber(a.xLabels[n])) {
            drawLine(w, B - d, x, top, x, kBlack);
            drawLine(w, B, x - d, B - d, x, kBlack);
        }
    }
}

// More than 31 labels (a year) show only the odd days, smaller and higher.
void addXLabels(const GraphArgs& a, const GraphGeometry& g, const std::string& prefix) {
    const bool year = a.xLabels.size() > 31;
    const Number row = g.bottom + (year ? 5 : 8);
    const platform::FontSpec f = font("Arial", year ? 6 : 8);
    for (std::size_t n = 1; n <= g.pointColumns.size() && n <= a.xLabels.size(); ++n) {
        const std::string& text = a.xLabels[n - 1];
        if (year && toNumber(text) % 2 != 1) continue;
        const Number& x = g.pointColumns[n - 1];
        const Number column = g.threeD ? x - g.depth : x - g.depth - 3;
        Label l = chartLabel(prefix + kXLabelStem + decimal(n), column, row, text, f);
        l.height = 10;  // before it is fitted to its text
        platform::addLabel(a.window, l);
    }
}

void drawLegend(const GraphArgs& a, const GraphGeometry& g, const std::string& prefix) {
    Number y = g.top;
    for (std::size_t j = 0; j < a.seriesNames.size(); ++j) {
        // The legend swatch is a small bar of depth 1 right of the box. Each entry stands 18
        // pixels below the previous one.
        DRAWBAR(a.window, g.right + 8, y + 9, 8, 7, g.threeD, 1, a.colours[j]);
        platform::addLabel(a.window, chartLabel(prefix + kLegendStem + decimal(j + 1), g.right + 20,
                                                y, a.seriesNames[j], font("Arial", 8))
                                         .inColour(kBlack));
        y = y + 18;
    }
}

// Segment by segment, and within a segment series by series, so that where
// curves cross the one drawn later lies on top.
void drawCurves(const GraphArgs& a, const GraphGeometry& g) {
    const std::size_t points = pointsDrawn(a);
    const Number& d = g.depth;
    // A segment needs two points and two columns. A series shorter than the first reads as 0 past
    // its end through valueAt.
    for (std::size_t n = 0; n + 1 < points && n + 1 < g.pointColumns.size(); ++n) {
        const Number& x1 = g.pointColumns[n];
        const Number& x2 = g.pointColumns[n + 1];
        for (std::size_t j = 0; j < a.seriesNames.size(); ++j) {
            const Number y1 = g.valueRow(valueAt(a, j, n));
            const Number y2 = g.valueRow(valueAt(a, j, n + 1));
            // 3-D curves are ribbons: a closed polygon from the segment back into the depth,
            // outlined black and filled in the series colour.
            if (g.threeD)
                drawPolygon(a.window,
                            {{y1, x1}, {y2, x2}, {y2 - d, x2 + d}, {y1 - d, x1 + d}, {y1, x1}},
                            kBlack, a.colours[j]);
            else
                drawLine(a.window, y1, x1, y2, x2, a.colours[j], a.lineWidth);
        }
    }
}

void drawBars(const GraphArgs& a, const GraphGeometry& g) {
    // barColumns lists one column per series per point, group by group, so i splits into point i /
    // series and series i % series. With 3 series, bar 7 is point 2, series 1. No series gives no
    // columns, so the division by 0 is never reached.
    const std::vector<Number> columns = barColumns(a, g);
    const std::size_t series = a.seriesNames.size();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::size_t n = i / series, j = i % series;
        const Number h = g.valueHeight(valueAt(a, j, n));
        if (a.chartType == ChartType::Bars)
            DRAWBAR(a.window, columns[i], g.zeroRow, h, g.barWidth, g.threeD, g.depth,
                    a.colours[j]);
        else
            DRAWBARGRAD(a.window, columns[i], g.zeroRow, h, g.barWidth, a.colours[j]);
    }
}

void drawPoints(const GraphArgs& a, const GraphGeometry& g) {
    const std::size_t points = pointsDrawn(a);
    for (std::size_t n = 0; n < points && n < g.pointColumns.size(); ++n)
        for (std::size_t j = 0; j < a.seriesNames.size(); ++j)
            DRAWPOINT(a.window, 3, g.pointColumns[n], g.zeroRow, g.valueHeight(valueAt(a, j, n)),
                      a.colours[j]);
}

void addValueLabels(const GraphArgs& a, const GraphGeometry& g, const std::string& prefix) {
    const bool barChart = a.chartType == ChartType::Bars;
    const std::size_t points = pointsDrawn(a);
    const Number series = Number(a.seriesNames.size());
    const Number& w = g.barWidth;
    // For bars the first label sits about the middle of the first group; for the other charts it
    // sits at the first point column, left + slot.
    Number x = barChart ? g.left + w + (w + a.separation) * (series / 2) : g.left + g.slot;
    for (std::size_t n = 0; n < points; ++n) {
        for (std::size_t j = 0; j < a.seriesNames.size(); ++j) {
            const Number v = valueAt(a, j, n);
            const Number column = !barChart ? x + 10 : g.threeD ? x - 8 : x - 10;
            platform::addLabel(a.window,
                               chartLabel(dataLabelName(prefix, n + 1, j + 1), column,
                                          g.valueRow(v), pictureText(v, a.valueFormat),
                                          font("Arial", 8, true)));
            // For Bars, x advances one bar step per series and one more per group, following the
            // bars. Otherwise x advances one slot per point, and all series of a point share the
            // column.
            if (barChart) x = x + (w + a.separation);
        }
        x = barChart ? x + (w + a.separation) : x + g.slot;
    }
}

} // namespace

std::string dataLabelName(const std::string& prefix, std::size_t n, std::size_t j) {
    // Without the joiner, point 1 of series 12 and point 11 of series 2 would both end in "112";
    // with it they become "1_12" and "11_2".
    const std::string joiner = n > 9 || j > 9 ? "_" : "";
    return prefix + kDataStem + decimal(n) + joiner + decimal(j);
}

void DRAWBARGRAD(std::string_view window, const Number& x, const Number& baseRow,
                 const Number& height, const Number& barWidth, Colour colour) {
    platform::drawGradient(window, pixel(baseRow), pixel(x), pixel(baseRow - height),
                           pixel(x + barWidth), colour, kBarShade, false, 0);
}

void GRAPHSHOW(const GraphArgs& a) {
    // Every helper indexes data[j] and colours[j] for each series name, so the three counts must
    // agree.
    if (a.seriesNames.size() != a.data.size() || a.seriesNames.size() != a.colours.size())
        platform::guiError(
            "DRAW GRAPH: 'Series' / 'SerieNames' / 'Colors' arrays size mismatch. Program "
            "terminated");
    const std::string& w = a.window;
    const std::string& prefix = a.labelPrefix;
    // Released before anything is added, so that the new labels can take the same names again.
    releaseEarlierLabels(w, prefix);

    const GraphGeometry g = graphGeometry(a);
    const Number &T = g.top, &L = g.left, &B = g.bottom, &R = g.right, &d = g.depth;

    // Background: white inside the 3-D frame, or white in a black frame.
    if (g.threeD)
        platform::drawRect(w, pixel(T + 1), pixel(L), pixel(B - d), pixel(R), kWhite, 1, kWhite);
    else
        platform::drawRect(w, pixel(T - 5), pixel(L), pixel(B), pixel(R), kBlack, 1, kWhite);

    // A blank title adds no label; graphGeometry then also leaves 30 rather than 60 pixels above
    // the box.
    if (!isEmptyText(a.title))
        platform::addLabel(w, chartLabel(kTitleName, L, T - 30, a.title, font("Arial", 12, true)));
    if (g.threeD) drawThreeDFrame(w, g);
    if (a.legends) drawLegend(a, g, prefix);
    if (g.threeD) drawZeroPlane(w, g);
    drawValueSteps(a, g, prefix);
    if (g.verticalGrid) drawVerticalGrid(a, g);
    if (a.xLabelsShown && !a.xLabels.empty()) addXLabels(a, g, prefix);

    // 3-D and flat Bars go under the zero line; gradient bars, curves and points are drawn after
    // it and lie over it.
    if (a.chartType == ChartType::Bars) drawBars(a, g);
    if (g.threeD)
        drawLine(w, g.zeroRow, L - d, g.zeroRow, R - d, kBlack);
    else if (g.upper != 0 && g.lower != 0)
        drawLine(w, g.zeroRow - 1, L - 2, g.zeroRow - 1, R, kBlack, 2);
    if (a.chartType == ChartType::Lines) drawCurves(a, g);
    if (a.chartType == ChartType::Points) drawPoints(a, g);
    if (a.chartType == ChartType::GradientBars) drawBars(a, g);
    if (a.showValues) addValueLabels(a, g, prefix);
}

} // namespace qvkt
