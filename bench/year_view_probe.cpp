// One sample of the year view benchmark in a fresh process (the modes are
// those of bench/view_probe.h): the year view of the sample request, opened
// as "На год" opens it, over the main window.

#include "bench/view_probe.h"
#include "views/year_view.h"

int main(int argc, char** argv) {
    const qvkt::ViewRequest r = qvkt::bench::sampleRequest();
    const int code =
        qvkt::bench::runProbe(argc, argv, "FormBioY", [&] { qvkt::BIOY(r); }, r.mainX, r.mainY);
    std::fflush(nullptr);
    std::_Exit(code);  // tearing the windows down is no part of a sample
}
