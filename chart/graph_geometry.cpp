#include "chart/graph_geometry.h"

#include "values/text.h"

#include <cmath>

namespace qvkt {

Number GraphGeometry::valueHeight(const Number& v) const { return v / unitsPerPixel + depth; }

Number GraphGeometry::valueRow(const Number& v) const { return zeroRow - valueHeight(v); }

Number NMAX(const std::vector<Series>& data) {
    std::size_t n = 0;
    for (const Series& s : data) n = std::max(n, s.size());
    return Number(n);
}

namespace {

// 10 to the power e: exact for e >= 0, the nearest double of 1 / 10^-e below.
Number powerOfTen(int e) {
    if (e >= 0) return Number(static_cast<std::int64_t>(std::pow(10, e)));
    return Number(1) / Number::fractional(std::pow(10.0, -e), 0);
}

} // namespace

Number DETMAXVAL(const Number& value) {
    const Number a = absValue(value);
    // 0 has no leading digit; the search below would never end.
    if (a == 0 || !std::isfinite(a.value())) return a;
    int e = 9;
    Number t = powerOfTen(e);
    Number m = wholePart(a / t);
    while (m <= 0) {
        t = powerOfTen(--e);
        if (t == 0) return a;  // below the smallest double: nothing to round
        m = wholePart(a / t);
    }
    const Number r = a / t - m;
    Number c = 1;
    if (r <= 0)
        c = 0;
    else if (r <= Number::constant("0.25"))
        c = Number::constant("0.25");
    else if (r <= Number::constant("0.5"))
        c = Number::constant("0.5");
    else if (r <= Number::constant("0.75"))
        c = Number::constant("0.75");
    return (m + c) * t;
}

std::string axisValueText(const Number& value) { return numberText(value, 4); }

std::string pictureText(const Number& value, const std::string& picture) {
    const std::size_t point = picture.find('.');
    const std::string intPicture = picture.substr(0, point);
    const std::string fracPicture = point == std::string::npos ? "" : picture.substr(point + 1);
    int decimals = 0;
    for (char c : fracPicture) decimals += c == '9';
    int places = 0;
    for (char c : intPicture) places += c == '9';

    // The digits rounded half away from zero, e.g. "-1234.50".
    const std::string plain = plainText(Number::fractional(value.value(), decimals, 20));
    if (plain.find('*') != std::string::npos) return std::string(picture.size(), '*');
    const bool negative = !plain.empty() && plain[0] == '-';
    const std::string digits = plain.substr(negative ? 1 : 0);
    const std::size_t dot = digits.find('.');
    const std::string whole = digits.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : digits.substr(dot + 1);
    if (whole.size() + (negative ? 1u : 0u) > static_cast<std::size_t>(places))
        return std::string(picture.size(), '*');

    // The whole part fills the 9s from the right; a comma shows only with a
    // digit on its left, the sign stands before the first digit.
    std::string out = intPicture;
    std::size_t next = whole.size();
    bool signPlaced = !negative;
    for (std::size_t i = out.size(); i-- > 0;) {
        const char p = out[i];
        if (p == '9') {
            if (next > 0) {
                out[i] = whole[--next];
            } else if (!signPlaced) {
                out[i] = '-';
                signPlaced = true;
            } else {
                out[i] = ' ';
            }
        } else if (p == ',') {
            out[i] = next > 0 ? ',' : ' ';
        }
    }
    if (point != std::string::npos) {
        out.push_back('.');
        std::size_t f = 0;
        for (char p : fracPicture) out.push_back(p == '9' && f < fraction.size() ? fraction[f++] : p);
    }
    return out;
}

GraphGeometry graphGeometry(const GraphArgs& a) {
    GraphGeometry g;
    const bool bars = a.chartType == ChartType::Bars || a.chartType == ChartType::GradientBars;
    g.horizontalGrid = a.grid || a.horizontalGrid;
    g.verticalGrid = a.grid || a.verticalGrid;

    // The chart box inside the margins for the axis values, x labels and legend.
    if (a.bottom && a.right) {
        g.bottom = *a.bottom - (a.xLabelsShown ? 42 : 32);
        g.right = *a.right - (a.legends ? 82 : 32);
    } else {
        g.bottom = a.bottom ? *a.bottom : a.height - 2 - (a.xLabelsShown ? 40 : 30);
        g.right = a.right ? *a.right : a.width - 2 - (a.legends ? 80 : 30);
    }
    g.top = a.top + 1 + (isEmptyText(a.title) ? 30 : 60);
    g.left = a.left + 1 + 30 + a.barDepth;

    g.threeD = a.threeD && a.chartType != ChartType::Points;
    g.depth = g.threeD ? a.barDepth : Number(1);
    g.plotHeight = g.bottom - g.top - g.depth - 5;
    g.pointCount = NMAX(a.data);
    g.slot = (g.right - g.left) / (g.pointCount + 1);
    g.barWidth = g.slot;

    // The data range over the series drawn, never above 0 at the bottom or
    // below 0 at the top.
    Number largest = 0, smallest = 0;
    const std::size_t series = std::min(a.seriesNames.size(), a.data.size());
    for (std::size_t j = 0; j < series; ++j)
        for (const Number& v : a.data[j]) {
            if (v > largest) largest = v;
            if (v < smallest) smallest = v;
        }
    if (bars) {
        g.upper = 100;
        g.lower = 100;
    } else {
        g.upper = largest > 0 ? DETMAXVAL(largest) : Number(0);
        g.lower = smallest < 0 ? DETMAXVAL(smallest) : Number(0);
    }

    g.largerLimit = larger(g.upper, g.lower);
    g.scale = g.plotHeight / (g.upper + g.lower);
    g.zeroRow = g.top + g.upper * g.scale + g.depth + 5;
    g.valueStep = g.largerLimit / a.gridSteps;
    g.gridSpacing = g.largerLimit * g.scale / a.gridSteps;

    Number p = g.zeroRow - g.depth, q = g.zeroRow - g.depth;
    for (Number k = 0; k <= a.gridSteps; k = k + 1) {
        g.positiveRows.push_back(p);
        g.negativeRows.push_back(q);
        p = p - g.gridSpacing;
        q = q + g.gridSpacing;
    }
    Number x = g.left;
    for (Number n = 1; n <= g.pointCount; n = n + 1) {
        x = x + g.slot;
        g.pointColumns.push_back(x);
    }

    // Bars narrow one pixel at a time until every group fits the box.
    const Number points = a.data.empty() ? Number(0) : Number(a.data.front().size());
    const Number seriesPlusOne = Number(a.seriesNames.size()) + 1;
    // Multiplied left to right, as the positions are everywhere: the
    // product of the two counts first can round differently.
    while (g.left + g.barWidth / 2 + (g.barWidth + a.separation) * seriesPlusOne * points >
           g.right) {
        const Number narrower = g.barWidth - 1;
        if (narrower == g.barWidth) break;  // beyond the precision of a double
        g.barWidth = narrower;
    }

    g.unitsPerPixel = g.largerLimit / (g.largerLimit * g.scale);
    return g;
}

std::vector<Number> barColumns(const GraphArgs& a, const GraphGeometry& g) {
    std::vector<Number> columns;
    const bool barChart = a.chartType == ChartType::Bars;
    if (!barChart && a.chartType != ChartType::GradientBars) return columns;
    const std::size_t points = a.data.empty() ? 0 : a.data.front().size();
    // Gradient bars of one group stand one pixel apart, 3-D bars touch.
    const Number barStep = barChart ? g.barWidth + a.separation : g.barWidth + a.separation + 1;
    const Number groupGap = g.barWidth + a.separation;
    Number x = g.left + (g.barWidth + a.separation) / 2;
    for (std::size_t n = 0; n < points; ++n) {
        for (std::size_t j = 0; j < a.seriesNames.size(); ++j) {
            columns.push_back(x);
            x = x + barStep;
        }
        x = x + groupGap;
    }
    return columns;
}

} // namespace qvkt
