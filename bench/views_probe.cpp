// One sample of the views benchmark in a fresh process (the modes are those
// of bench/view_probe.h): the month view ("На месяц", views_probe MODE FILE
// month) or the compatibility view ("Совместимость", ... compat) of the
// sample request, over the main window.

#include "bench/view_probe.h"
#include "platform/base/cp1251.h"
#include "views/compat_view.h"
#include "views/day_month_view.h"

#include <cstring>

using namespace qvkt;

namespace {

// The shared request, with the main window's position and what the month
// and compatibility views read besides: the day names and person 2's colours.
ViewRequest request() {
    ViewRequest r = bench::sampleRequest();
    r.mainX = 300;
    r.mainY = 300;
    const char* days[] = {"Воскресенье", "Понедельник", "Вторник", "Среда",
                          "Четверг",     "Пятница",     "Суббота"};
    for (int d = 0; d < 7; ++d) r.texts.ADAY[d] = platform::cp1251(days[d]);
    r.texts.lightColours = {platform::rgb(0, 255, 0), platform::rgb(128, 128, 255),
                            platform::rgb(255, 128, 128)};
    return r;
}

} // namespace

int main(int argc, char** argv) {
    const bool compat = argc > 3 && std::strcmp(argv[3], "compat") == 0;
    const ViewRequest r = request();
    const int code = bench::runProbe(argc, argv, "FormBio", [&] {
        if (compat)
            SOVMESTIM(r);
        else
            BIO(DayMonthMode::Month, r);
    });
    std::fflush(nullptr);
    std::_Exit(code);
}
