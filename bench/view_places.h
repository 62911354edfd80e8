// Where the view benchmarks' programs put what the benchmark clicks: the
// main window of the probes (bench/view_probe.h) and of the plain-Qt
// yardstick (bench/plain_view.cpp), and the place in it of the button that
// opens a view ("На месяц" of the program's). No Qt.
#pragma once

namespace qvkt::bench {

inline constexpr int kMainWidth = 620, kMainHeight = 410;

struct ButtonPlace {
    int x, y, width, height;
};
inline constexpr ButtonPlace kViewButton{355, 220, 110, 23};

} // namespace qvkt::bench
