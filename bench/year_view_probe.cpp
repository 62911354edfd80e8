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

#include "bench/probe_support.h"
#include "views/year_view.h"

#include <cstring>

using namespace qvkt;

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "view";
    QApplication app(argc, argv);
    bench::showMainWindow();

    bench::FirstPaint probe("FormBioY", 530);
    if (std::strcmp(mode, "raster") == 0)
        probe.raster = [](QWidget*) {
            return bench::rasterDirectly("FormBioY", QSize(3000, 530), QColor(230, 230, 230));
        };
    const ViewRequest r = bench::sampleRequest();
    std::function<void()> open;
    if (std::strcmp(mode, "main") != 0) open = [&] { BIOY(r); };
    bench::reportFirstPaint(app, probe, open);
}
