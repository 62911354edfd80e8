#pragma once
// The year view's two charts as the view asks for them: a leap year of two
// persons' curves with the default periods. Shared by the chart and paint
// benchmarks so that they measure the same drawings.

#include "bench/qpainter_baseline.h"
#include "chart/chart_settings.h"
#include "platform/gui/gui.h"
#include "platform/qt/fonts.h"
#include "platform/qt/qcolour.h"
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

inline GraphArgs yearChart(bool upper) {
    static const YearData data = yearData(
        "A", "B", Date::fromYmd(1980, 3, 15), Date::fromYmd(1990, 7, 1), Date::fromYmd(2024, 6, 1),
        {Number::fractional(28.426125, 7), Number::fractional(33.163812, 7),
         Number::fractional(23.688437, 7)});
    return yearChartArgs(upper ? 1 : 2, data,
                         {platform::rgb(0, 128, 0), platform::rgb(0, 0, 196), platform::rgb(128, 0, 0)});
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

inline std::vector<YearText> yearTexts(const char* window) {
    std::vector<YearText> texts;
    for (const std::string& name : platform::controlNames(window)) {
        const int h = platform::getInt(window, name, "Height");
        texts.push_back({QRect(platform::getInt(window, name, "Col"),
                               platform::getInt(window, name, "Row"),
                               platform::getInt(window, name, "Width"), h),
                         QString::fromStdString(platform::getString(window, name, "Text")),
                         h == 18 ? 6 : 8, !platform::getBool(window, name, "Transparent"),
                         h == 14});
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
