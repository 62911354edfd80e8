#pragma once
// The chart routine: draws one complete chart on an existing window, as
// recorded drawings (replayed at every repaint, in the order issued) and
// label controls named after the label-name prefix of its arguments. It
// keeps no state of its own; besides its arguments it reads only the first
// grey of ACLR (ui/greys.h), the axis values' background.
//
// Labels it creates (prefix = GraphArgs::labelPrefix; numbers in plain
// decimal):
//   "Graph_Title"                         the title, when not blank
//   prefix + "Ser_Name_" + j              legend text of series j
//   prefix + "xPVal_Name_" + k            positive axis value of step k (from 0)
//   prefix + "xNVal_Name_" + k            negative axis value of step k
//   prefix + "yVal_Name_" + n             x label of point n
//   prefix + "Data_Name_" + n + j         value of point n of series j; with n
//                                         or j above 9 written n + "_" + j,
//                                         so that no two names coincide
// A later call on the same window first releases every label of these
// names, so a chart can be drawn again with the same prefix; the earlier
// drawings stay underneath.

#include "chart/graph_geometry.h"

#include <string_view>

namespace qvkt {

// Draws the chart. Series names, data and colours of different counts are
// the toolkit's fatal run-time error (platform::RuntimeError) "DRAW GRAPH:
// 'Series' / 'SerieNames' / 'Colors' arrays size mismatch. Program
// terminated", raised before anything is drawn or released.
void GRAPHSHOW(const GraphArgs& args);

// One gradient bar on the rectangle from (baseRow, x) to (baseRow - height,
// x + barWidth): `colour` at its left edge changing to {64,64,64} at its
// right edge, each column in one colour. A positive height reaches upwards.
void DRAWBARGRAD(std::string_view window, const Number& x, const Number& baseRow,
                 const Number& height, const Number& barWidth, platform::Colour colour);

// The name of the value label of point n in series j.
std::string dataLabelName(const std::string& prefix, std::size_t n, std::size_t j);

} // namespace qvkt
