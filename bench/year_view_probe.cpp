// One sample of the year view benchmark, in a fresh process (the
// benchmark starts one per sample; bench/year_view_bench.cpp).
//
//   year_view_probe view    the time from the press of "На год" (BIOY
//                           called) to the first complete paint of the
//                           3000 x 530 window, in nanoseconds
//   year_view_probe raster  opens the view the same way, then the time to
//                           rasterise its drawings and controls directly
//                           into a fresh 3000 x 530 QImage
//   year_view_probe main    only the main window, shown and painted (0)
//
// It prints the time on stdout and ends; its peak memory is what the
// benchmark reads for the process.

#include "chart/chart_settings.h"
#include "platform/base/cp1251.h"
#include "platform/draw/draw_list.h"
#include "platform/gui/gui.h"
#include "views/year_view.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstring>

using namespace qvkt;
using Clock = std::chrono::steady_clock;

namespace {

ViewRequest request() {
    ViewRequest r;
    r.CNAME1 = platform::cp1251("Анна");
    r.CNAME2 = "Ivan";
    r.BDATE1 = Date::fromYmd(1980, 3, 15);
    r.BDATE2 = Date::fromYmd(1990, 6, 10);
    r.DATEBIO = Date::fromYmd(2024, 3, 1);
    r.periods = {Number::fractional(28.426125, 8), Number::fractional(33.163812, 8),
                 Number::fractional(23.688437, 8)};
    r.texts.CNAMEAPP = "Quorvel-KT";
    r.texts.CHINT = platform::cp1251("Alt+S - Сохранить    ESC - Закрыть");
    const char* months[] = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                            "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
    for (int m = 0; m < 12; ++m) r.texts.AMS[m] = platform::cp1251(months[m]);
    r.texts.CLRPSY1 = platform::rgb(0, 128, 0);
    r.texts.CLRINT1 = platform::rgb(0, 0, 196);
    r.texts.CLRPHY1 = platform::rgb(128, 0, 0);
    r.tell = [](const std::string&) {};
    return r;
}

// The drawings and every control of the year window, straight into a
// fresh image: what a paint of the whole window has to produce.
long long rasterDirectly() {
    const auto t0 = Clock::now();
    QImage image(3000, 530, QImage::Format_RGB32);
    image.fill(QColor(230, 230, 230));
    platform::drawings("FormBioY").replay(image);
    QPainter painter(&image);
    for (const std::string& name : platform::controlNames("FormBioY")) {
        QWidget* w = platform::controlWidget("FormBioY", name);
        w->render(&painter, w->pos(), QRegion(), QWidget::DrawChildren);
    }
    painter.end();
    const auto t1 = Clock::now();
    volatile auto keep = image.pixel(1500, 300);
    (void)keep;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count();
}

// Sees the year window's first update request at its final size, handles
// it (Qt paints every dirty widget and flushes to the screen), then stops
// the clock.
class FirstPaint : public QObject {
public:
    Clock::time_point t0;
    long long elapsed = -1;
    bool raster = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (elapsed >= 0 || e->type() != QEvent::UpdateRequest) return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !w->isWindow() || w != platform::windowWidget("FormBioY") || w->height() != 530)
            return false;
        static_cast<QObject*>(w)->event(e);  // QObject::event is public; dispatches to the widget
        elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t0).count();
        if (raster) elapsed = rasterDirectly();
        QTimer::singleShot(0, [] { platform::releaseWindow("FormBioY"); });
        return true;
    }
};

} // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "view";
    QApplication app(argc, argv);
    setChartSettings();
    platform::WindowSpec main;
    main.name = "WinMain";
    main.kind = platform::WindowKind::Main;
    main.width = 620;
    main.height = 410;
    main.title = "Quorvel-KT";
    main.background = platform::rgb(200, 200, 200);
    platform::defineWindow(main);
    platform::showWindow("WinMain");
    for (int i = 0; i < 20; ++i) QApplication::processEvents();

    FirstPaint probe;
    probe.raster = std::strcmp(mode, "raster") == 0;
    if (std::strcmp(mode, "main") != 0) {
        app.installEventFilter(&probe);
        const ViewRequest r = request();
        QTimer::singleShot(0, [&] {
            probe.t0 = Clock::now();
            BIOY(r);
            QApplication::quit();
        });
        app.exec();
    } else {
        probe.elapsed = 0;
    }
    std::printf("%lld\n", probe.elapsed);
    std::fflush(stdout);
    std::_Exit(probe.elapsed >= 0 ? 0 : 1);
}
