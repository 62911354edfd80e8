#pragma once
// The arguments of the chart routine GRAPHSHOW and everything it works out
// from them before drawing: the chart box, the scale, the grid rows, the
// point columns and the fitted bar width. All of it is a pure function of
// the arguments, so a chart's layout can be checked without a window.
//
// Positions are fractional numbers computed in the routine's own order,
// left to right, and rows and columns that move in steps are accumulated
// (each step adds the increment to the previous position). They are cut to
// whole pixels only when drawn: in the month chart the top grid row comes
// to 60.99999999999994 and is drawn on row 60, while the value 100 lies on
// row 61.

#include "values/number.h"
#include "platform/base/colour.h"

#include <optional>
#include <string>
#include <vector>

namespace qvkt {

using Series = std::vector<Number>;

// What GRAPHSHOW draws for the series.
enum class ChartType {
    Bars = 1,          // a bar per value, 3-D with the 3-D frame
    Lines = 2,         // a curve per series
    Points = 3,        // a point per value; never 3-D
    GradientBars = 4,  // a bar per value fading to dark grey
};

// GRAPHSHOW's parameters, in the order the views' tables give them. The
// ones marked "required" have no default: the caller always gives them
// (the zero values here only make the struct well defined).
struct GraphArgs {
    std::string window;                 // name of the window drawn on (required)
    Number top;                         // row of the chart area's upper edge (required)
    Number left;                        // column of its left edge (required)
    std::optional<Number> bottom;       // row of its lower edge; none: from height
    std::optional<Number> right;        // column of its right edge; none: from width
    Number height;                      // stands in for a missing bottom
    Number width;                       // stands in for a missing right
    std::vector<Series> data;           // one series per curve or bar colour (required)
    std::string title;                  // chart title; empty or blank for none
    std::vector<std::string> xLabels;   // one text per point (required)
    Number barDepth;                    // depth of the 3-D effect, pixels (required)
    Number barWidth;                    // ignored: the bar width is fitted
    Number separation = 0;              // extra gap after each bar, pixels
    Number gridSteps;                   // value steps from 0 to the larger limit (>= 1)
    bool threeD = false;                // 3-D frame, depth and ribbons (never for Points)
    bool grid = false;                  // switches on both grids
    bool horizontalGrid = false;        // a line at every value step
    bool verticalGrid = false;          // a line at every point
    bool axisValues = false;            // a value label at every value step
    bool xLabelsShown = false;          // the x labels under the points
    bool legends = false;               // a legend right of the chart
    std::vector<std::string> seriesNames;      // one per series drawn (required)
    std::vector<platform::Colour> colours;     // one per series (required)
    ChartType chartType{};              // (required)
    bool showValues = false;            // a value label at every point
    std::string valueFormat = "999,999.99";  // number picture of the value labels
    // Beside the table: the start of the names of the labels the chart adds
    // (graph.h), so that two charts can share a window, and the pen width
    // of the 2-D curves (Lines without 3-D) in pixels.
    std::string labelPrefix = "1";
    Number lineWidth = 1;
};

// The quantities GRAPHSHOW works with (its own symbols in brackets).
struct GraphGeometry {
    bool threeD = false;          // 3-D after switching it off for points
    bool horizontalGrid = false;  // after "grid" has switched both on
    bool verticalGrid = false;
    Number top, left, bottom, right;  // the chart box [T, L, B, R]
    Number depth;                 // [d] the bar depth with 3-D, else 1
    Number plotHeight;            // [H] B - T - d - 5
    Number pointCount;            // [N] length of the longest series
    Number slot;                  // [S] (R - L) / (N + 1)
    Number upper, lower;          // [U, D] axis limits; the scale runs from -D to +U
    Number largerLimit;           // [M] max(U, D)
    Number scale;                 // [f] pixels per unit
    Number zeroRow;               // [Z]
    Number valueStep;             // [Q] M / grid steps
    Number gridSpacing;           // [G] M f / grid steps
    Number barWidth;              // [w] after fitting
    Number unitsPerPixel;         // [u] M / (M f)
    std::vector<Number> positiveRows;  // grid row p of value step k = 0 .. grid steps
    std::vector<Number> negativeRows;  // grid row q of value step k
    std::vector<Number> pointColumns;  // column of point n = 1 .. N (index n - 1)

    // [h(v)] the height of a value above the zero row: v / u + d.
    Number valueHeight(const Number& v) const;
    // The row of a value: Z - h(v).
    Number valueRow(const Number& v) const;
};

GraphGeometry graphGeometry(const GraphArgs& args);

// The start columns of the bars of Bars and GradientBars charts, in drawing
// order (point by point, series by series); empty for the other types.
std::vector<Number> barColumns(const GraphArgs& args, const GraphGeometry& g);

// The length of the longest series, 0 when there is none.
Number NMAX(const std::vector<Series>& data);

// The axis limit of a value: its magnitude rounded up to the next quarter
// of its leading power of ten (97 -> 97.5, 1234 -> 1250, 0.37 -> 0.375).
// The limit of 0 is 0.
Number DETMAXVAL(const Number& value);

// The text of an axis value: rounded to a whole number in four places,
// "   0", " -10", "-100", "****" when it does not fit.
std::string axisValueText(const Number& value);

// A value in a number picture of 9s with an optional point and commas:
// "9999" gives "  57", "999,999.99" gives "  1,234.50"; a value whose digits
// do not fit fills the picture with asterisks.
std::string pictureText(const Number& value, const std::string& picture);

} // namespace qvkt
