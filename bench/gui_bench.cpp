// The toolkit on the year window's scale: 5 000 recorded lines and 200
// labels on a 3000 x 530 window. Measured: issuing them through the
// name-addressed operations (drawLine, addLabel), a full repaint of the
// window through QWidget::grab (the first one and a later one; both replay
// every drawing, a band of rows at a time), and, beside them, the same lines
// and texts drawn straight into a QImage with QPainter, anti-aliasing off.
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says other.
//
// A repaint through grab makes one surface of 3000 x 530 pixels (6 MB), as
// the direct drawing does; in a warm process that memory mostly comes back
// from the allocator. The first paint in a fresh process, where it comes
// fresh from the system, is measured by first_paint_bench.

#include "platform/gui/gui.h"
#include "platform/qt/qcolour.h"
#include "platform/qt/fonts.h"
#include "platform/gui/controls/label.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <random>

namespace {

constexpr int kWidth = 3000, kHeight = 530;
constexpr int kLines = 5000, kLabels = 200;
constexpr platform::Colour kBackground = platform::rgb(230, 230, 230);
const platform::FontSpec kFont{"Arial", 8};

void ensureApplication() {
    static QApplication* app = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "gui_bench";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

struct Line {
    int row1, col1, row2, col2;
    platform::Colour colour;
    int width;
};

struct Text {
    int x, y;
    std::string text;
    bool transparent;
};

// As the year charts draw: a vertical grid line per day in each of the two
// charts, and curve segments of width 2 for the rest, in a fixed layout.
const std::vector<Line>& lines() {
    static const std::vector<Line> all = [] {
        std::vector<Line> out;
        std::mt19937 rng(1234);
        std::uniform_int_distribution<int> row(30, 480), step(-12, 12);
        const platform::Colour curves[] = {platform::rgb(196, 0, 0), platform::rgb(0, 128, 0),
                                           platform::rgb(0, 0, 196)};
        for (int day = 0; day < 366 && static_cast<int>(out.size()) < kLines; ++day) {
            const int x = 20 + day * 8;
            out.push_back({20, x, 260, x, platform::rgb(192, 192, 192), 1});
            out.push_back({245, x, 485, x, platform::rgb(192, 192, 192), 1});
        }
        while (static_cast<int>(out.size()) < kLines) {
            const int i = static_cast<int>(out.size());
            const int x = 20 + (i * 8) % (kWidth - 40), y = row(rng);
            out.push_back({y, x, y + step(rng), x + 8, curves[i % 3], 2});
        }
        return out;
    }();
    return all;
}

// Day numbers and month names, as fitted labels of the default font.
const std::vector<Text>& texts() {
    static const std::vector<Text> all = [] {
        std::vector<Text> out;
        for (int i = 0; i < kLabels; ++i) {
            const std::string text = i % 17 == 0 ? "September" : std::to_string(1 + i % 31);
            out.push_back({20 + i * 14, i % 2 ? 462 : 262, text, i % 3 != 0});
        }
        return out;
    }();
    return all;
}

platform::WindowSpec yearWindow() {
    platform::WindowSpec w;
    w.name = "FormBioY";
    w.width = kWidth;
    w.height = kHeight;
    w.background = kBackground;
    w.font = kFont;
    return w;
}

void issue() {
    for (const Line& l : lines())
        platform::drawLine("FormBioY", l.row1, l.col1, l.row2, l.col2, l.colour, l.width);
    int n = 0;
    for (const Text& t : texts()) {
        platform::LabelSpec s;
        s.name = "Lbl" + std::to_string(++n);
        s.x = t.x;
        s.y = t.y;
        s.text = t.text;
        s.fitted = true;
        s.transparent = t.transparent;
        platform::addLabel("FormBioY", s);
    }
}

void releaseAll() {
    platform::releaseAllWindowsQuietly();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_IssueLinesAndLabels(benchmark::State& state) {
    ensureApplication();
    for (auto _ : state) {
        state.PauseTiming();
        platform::defineWindow(yearWindow());
        state.ResumeTiming();
        issue();
        state.PauseTiming();
        releaseAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * (kLines + kLabels));
}
BENCHMARK(BM_IssueLinesAndLabels)->Unit(benchmark::kMillisecond);

// The first repaint after the drawings and labels were issued, as a view
// gets it when its init handler has drawn: every drawing replayed, the
// labels painted over them.
void BM_FirstRepaintGrab(benchmark::State& state) {
    ensureApplication();
    for (auto _ : state) {
        state.PauseTiming();
        platform::defineWindow(yearWindow());
        issue();
        QWidget* w = platform::windowWidget("FormBioY");
        state.ResumeTiming();
        const QPixmap shot = w->grab();
        benchmark::DoNotOptimize(shot.cacheKey());
        state.PauseTiming();
        releaseAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * (kLines + kLabels));
}
BENCHMARK(BM_FirstRepaintGrab)->Unit(benchmark::kMillisecond);

// A later repaint of the same window.
void BM_RepaintGrab(benchmark::State& state) {
    ensureApplication();
    platform::defineWindow(yearWindow());
    issue();
    QWidget* w = platform::windowWidget("FormBioY");
    (void)w->grab();
    for (auto _ : state) {
        const QPixmap shot = w->grab();
        benchmark::DoNotOptimize(shot.cacheKey());
    }
    releaseAll();
    state.SetItemsProcessed(state.iterations() * (kLines + kLabels));
}
BENCHMARK(BM_RepaintGrab)->Unit(benchmark::kMillisecond);

// The same lines and texts straight into an image with QPainter.
void BM_QPainterDirect(benchmark::State& state) {
    ensureApplication();
    const QFont font = platform::makeFont(kFont.face, kFont.size);
    std::vector<QRect> boxes;
    for (const Text& t : texts())
        boxes.emplace_back(QPoint(t.x, t.y), platform::fittedLabelSize(t.text, kFont));
    for (auto _ : state) {
        // A surface of its own each time, as every repaint's grab makes one.
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(platform::toQColor(kBackground));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        for (const Line& l : lines()) {
            p.setPen(QPen(platform::toQColor(l.colour), l.width));
            p.drawLine(l.col1, l.row1, l.col2, l.row2);
        }
        p.setFont(font);
        p.setPen(Qt::black);
        for (size_t i = 0; i < texts().size(); ++i) {
            const Text& t = texts()[i];
            if (!t.transparent) p.fillRect(boxes[i], platform::toQColor(kBackground));
            p.drawText(boxes[i], Qt::AlignTop | Qt::AlignLeft, QString::fromLatin1(t.text));
        }
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * (kLines + kLabels));
}
BENCHMARK(BM_QPainterDirect)->Unit(benchmark::kMillisecond);

} // namespace
