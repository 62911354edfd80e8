// One sample of the views benchmark, in a fresh process (the benchmark
// starts one per sample; bench/views_bench.cpp).
//
//   views_probe month view      the time from the press of "На месяц" (BIO(0)
//                               called) to the first complete paint of the
//                               800 x 500 window, in nanoseconds
//   views_probe compat view     the same for "Совместимость" (SOVMESTIM) and
//                               its 600 x 350 window
//   views_probe month|compat raster
//                               opens the view the same way, then the time to
//                               rasterise its drawings and labels directly
//                               into a fresh QImage of the window's size
//   views_probe main            only the main window, shown and painted (0)
//
// It prints the time on stdout and ends; its peak memory is what the
// benchmark reads for the process.

#include "chart/chart_settings.h"
#include "platform/base/cp1251.h"
#include "platform/draw/draw_list.h"
#include "platform/gui/gui.h"
#include "views/compat_view.h"
#include "views/day_month_view.h"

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

const char* const F = "FormBio";

ViewRequest request() {
    ViewRequest r;
    r.CNAME1 = platform::cp1251("Анна");
    r.CNAME2 = "Ivan";
    r.BDATE1 = Date::fromYmd(1980, 3, 15);
    r.BDATE2 = Date::fromYmd(1990, 6, 10);
    r.DATEBIO = Date::fromYmd(2024, 3, 1);
    r.periods = {Number::fractional(28.426125, 8), Number::fractional(33.163812, 8),
                 Number::fractional(23.688437, 8)};
    r.mainX = 300;
    r.mainY = 300;
    r.texts.CNAMEAPP = "Quorvel-KT";
    r.texts.CHINT = platform::cp1251("Alt+S - Сохранить    ESC - Закрыть");
    const char* months[] = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                            "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
    for (int m = 0; m < 12; ++m) r.texts.AMS[m] = platform::cp1251(months[m]);
    const char* days[] = {"Воскресенье", "Понедельник", "Вторник", "Среда",
                          "Четверг",     "Пятница",     "Суббота"};
    for (int d = 0; d < 7; ++d) r.texts.ADAY[d] = platform::cp1251(days[d]);
    r.texts.CLRPSY1 = platform::rgb(0, 128, 0);
    r.texts.CLRINT1 = platform::rgb(0, 0, 196);
    r.texts.CLRPHY1 = platform::rgb(128, 0, 0);
    r.texts.CLRPSY2 = platform::rgb(0, 255, 0);
    r.texts.CLRINT2 = platform::rgb(128, 128, 255);
    r.texts.CLRPHY2 = platform::rgb(255, 128, 128);
    r.tell = [](const std::string&) {};
    return r;
}

int finalHeight = 500;

// The drawings and every label of the view window, straight into a fresh
// image: what a paint of the whole window has to produce.
long long rasterDirectly(QWidget* window) {
    const auto t0 = Clock::now();
    QImage image(window->width(), window->height(), QImage::Format_RGB32);
    image.fill(window->palette().color(QPalette::Window));
    platform::drawings(F).replay(image);
    QPainter painter(&image);
    for (const std::string& name : platform::controlNames(F)) {
        QWidget* w = platform::controlWidget(F, name);
        w->render(&painter, w->pos(), QRegion(), QWidget::DrawChildren);
    }
    painter.end();
    const auto t1 = Clock::now();
    volatile auto keep = image.pixel(300, 200);
    (void)keep;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count();
}

// Sees the view window's first update request at its final size, handles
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
        if (!w || !w->isWindow() || !platform::windowExists(F) || w != platform::windowWidget(F) ||
            w->height() != finalHeight)
            return false;
        static_cast<QObject*>(w)->event(e);  // QObject::event is public; dispatches to the widget
        elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t0).count();
        if (raster) elapsed = rasterDirectly(w);
        QTimer::singleShot(0, [] { platform::releaseWindow(F); });
        return true;
    }
};

} // namespace

int main(int argc, char** argv) {
    const char* view = argc > 1 ? argv[1] : "month";
    const char* mode = argc > 2 ? argv[2] : "view";
    const bool compat = std::strcmp(view, "compat") == 0;
    finalHeight = compat ? 350 : 500;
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
    if (std::strcmp(view, "main") != 0) {
        app.installEventFilter(&probe);
        const ViewRequest r = request();
        QTimer::singleShot(0, [&] {
            probe.t0 = Clock::now();
            if (compat)
                SOVMESTIM(r);
            else
                BIO(0, r);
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
