// One sample of the views benchmark, in a fresh process (the benchmark
// starts one per sample; bench/views_bench.cpp).
//
//   views_probe month view      the time from the press of "На месяц" (BIO(Month)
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

#include "bench/probe_support.h"
#include "platform/base/cp1251.h"
#include "views/compat_view.h"
#include "views/day_month_view.h"

#include <cstring>

using namespace qvkt;

namespace {

const char* const F = "FormBio";

// The shared request, with the main window's position and what the month
// and compatibility views read besides: the day names and person 2's colours.
ViewRequest request() {
    ViewRequest r = bench::sampleRequest();
    r.mainX = 300;
    r.mainY = 300;
    const char* days[] = {"Воскресенье", "Понедельник", "Вторник", "Среда",
                          "Четверг",     "Пятница",     "Суббота"};
    for (int d = 0; d < 7; ++d) r.texts.ADAY[d] = platform::cp1251(days[d]);
    r.texts.CLRPSY2 = platform::rgb(0, 255, 0);
    r.texts.CLRINT2 = platform::rgb(128, 128, 255);
    r.texts.CLRPHY2 = platform::rgb(255, 128, 128);
    return r;
}

} // namespace

int main(int argc, char** argv) {
    const char* view = argc > 1 ? argv[1] : "month";
    const char* mode = argc > 2 ? argv[2] : "view";
    const bool compat = std::strcmp(view, "compat") == 0;
    QApplication app(argc, argv);
    bench::showMainWindow();

    bench::FirstPaint probe(F, compat ? 350 : 500);
    if (std::strcmp(mode, "raster") == 0)
        probe.raster = [](QWidget* w) {
            return bench::rasterDirectly(F, w->size(), w->palette().color(QPalette::Window));
        };
    const ViewRequest r = request();
    std::function<void()> open;
    if (std::strcmp(view, "main") != 0)
        open = [&] {
            if (compat)
                SOVMESTIM(r);
            else
                BIO(DayMonthMode::Month, r);
        };
    bench::reportFirstPaint(app, probe, open);
}
