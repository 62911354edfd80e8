#pragma once
// The year view's two charts as the view asks for them: a leap year of two
// persons' curves with the default periods; and the year window they are
// drawn on. Shared by the chart and paint benchmarks so that they measure
// the same drawings.

#include "bench/qpainter_baseline.h"
#include "ui/greys.h"
#include "chart/graph.h"
#include "platform/gui/gui.h"
#include "platform/qt/fonts.h"
#include "platform/qt/qcolour.h"
#include "views/view_names.h"
#include "views/year_data.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include <string>
#include <variant>
#include <vector>

namespace qvkt::bench_support {

inline constexpr std::string_view kYearWindow = year_names::kWindow;
inline constexpr int kYearHeight = 530;

inline GraphArgs yearChart(YearChart chart) {
    static const YearData data = yearData(
        "A", "B", Date::fromYmd(1980, 3, 15), Date::fromYmd(1990, 7, 1), Date::fromYmd(2024, 6, 1),
        {Number::fractional(28.426125, 7), Number::fractional(33.163812, 7),
         Number::fractional(23.688437, 7)});
    return yearChartArgs(chart, data,
                         {platform::rgb(0, 128, 0), platform::rgb(0, 0, 196), platform::rgb(128, 0, 0)});
}

// The year window as the view has it before its charts: 3000 x 530 on the
// light grey, hidden.
inline void defineYearWindow() {
    platform::WindowSpec w;
    w.name = kYearWindow;
    w.width = kYearWindowWidth;
    w.height = kYearHeight;
    w.background = ACLR[0];
    platform::defineWindow(w);
}

// Both charts on it, the upper one first.
inline void drawYearCharts(const GraphArgs& upper, const GraphArgs& lower) {
    GRAPHSHOW(upper);
    GRAPHSHOW(lower);
}

// A label of the drawn year window as the direct painting draws it: the
// axis values in Arial 8 on the light grey, right-aligned, and the day
// numbers in Arial 6.
struct YearText {
    QRect rect;
    QString text;
    int points;
    bool filled;
    bool right;
};

inline std::vector<YearText> yearTexts() {
    const std::string_view w = kYearWindow;
    std::vector<YearText> texts;
    for (const std::string& name : platform::controlNames(w)) {
        const int h = platform::getInt(w, name, "Height");
        texts.push_back({QRect(platform::getInt(w, name, "Col"), platform::getInt(w, name, "Row"),
                               platform::getInt(w, name, "Width"), h),
                         QString::fromStdString(platform::getString(w, name, "Text")),
                         h == 18 ? 6 : 8, !platform::getBool(w, name, "Transparent"), h == 14});
    }
    return texts;
}

// The same drawings and labels painted straight into the image with
// QPainter: the baseline the window's own painting is measured against.
inline void paintDirectly(QImage& image, const platform::DrawList& list,
                          const std::vector<YearText>& texts, const QFont& small,
                          const QFont& normal) {
    image.fill(platform::toQColor(ACLR[0]));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    const qvkt_bench::DirectPainter draw{p};
    for (const platform::DrawOp& op : list.ops()) std::visit(draw, op);
    p.setPen(Qt::black);
    for (const YearText& t : texts) {
        if (t.filled) p.fillRect(t.rect, platform::toQColor(ACLR[0]));
        p.setFont(t.points == 6 ? small : normal);
        p.drawText(t.rect, (t.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop, t.text);
    }
}

} // namespace qvkt::bench_support
