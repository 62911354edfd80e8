// One sample of the views benchmark in a fresh process (the modes are those
// of bench/view_probe.h): the month view ("На месяц", views_probe MODE FILE
// month) or the compatibility view ("Совместимость", ... compat) of the
// month and compatibility views' request, over the main window.

#include "bench/view_probe.h"
#include "views/compat_view.h"
#include "views/day_month_view.h"

#include <cstring>

using namespace qvkt;

int main(int argc, char** argv) {
    const bool compat = argc > 3 && std::strcmp(argv[3], "compat") == 0;
    const ViewRequest r = bench::dayMonthRequest();
    const int code = bench::runProbe(argc, argv, "FormBio", [&] {
        if (compat)
            SOVMESTIM(r);
        else
            BIO(DayMonthMode::Month, r);
    }, r.mainX, r.mainY);
    std::fflush(nullptr);
    std::_Exit(code);
}
