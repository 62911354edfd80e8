// One sample of the save benchmark in a fresh process: Alt+S in the month
// view of the month and compatibility views' request (bench/view_probe.h).
//
//   save_probe save FORMAT   the program's state as its start-up sets it
//                            (texts, greys and button styles, cycle colours,
//                            the button painter, the image formats), the
//                            main window with its view button, whose click
//                            opens the month view; Alt+S there saves it in
//                            FORMAT ("png", "jpeg", ...) into BIO/ of the
//                            working folder and tells so in the program's
//                            message box, as "На месяц" and Alt+S do in the
//                            program. The benchmark clicks and presses the
//                            keys on the X server and ends the probe once
//                            the notice is painted.
//   save_probe record FILE   the month view's picture, as views_probe records
//                            it, for the plain-Qt yardstick (plain_view.cpp)

#include "app/button_painter.h"
#include "app/message_box.h"
#include "app/startup.h"
#include "app/state.h"
#include "bench/view_probe.h"
#include "export/image_save.h"
#include "views/day_month_view.h"

#include <algorithm>
#include <filesystem>

using namespace qvkt;

int main(int argc, char** argv) {
    ViewRequest r = bench::dayMonthRequest();
    auto open = [&] { BIO(DayMonthMode::Month, r); };
    if (argc < 3 || std::string(argv[1]) != "save") {
        const int code = bench::runProbe(argc, argv, "FormBio", open, r.mainX, r.mainY);
        std::fflush(nullptr);
        std::_Exit(code);
    }
    QApplication app(argc, argv);
    setGreysAndChartSettings();
    setTextsAndLists();
    setCycleColours();
    platform::setButtonPainter(OWNBUTTONPAINT);
    AMIMETYPE = INITGDIPLUS();
    AMIMEITEM = formatWords(AMIMETYPE);
    const auto chosen = std::find(AMIMEITEM.begin(), AMIMEITEM.end(), argv[2]);
    if (chosen == AMIMEITEM.end()) return 2;
    r.mimeIndex = static_cast<int>(chosen - AMIMEITEM.begin()) + 1;
    r.texts.AMIMETYPE = AMIMETYPE;
    r.texts.AMIMEITEM = AMIMEITEM;
    const std::filesystem::path bio = std::filesystem::current_path() / "BIO";
    std::filesystem::create_directories(bio);
    r.texts.PATHBIO = platform::pathText(bio.string()) + "/";
    r.tell = [](const std::string& message) {
        MSGMY(CNAMEAPP, message, std::nullopt, MsgStyle::FrameOnly);
    };
    bench::showMainWindow(r.mainX, r.mainY, [&] {
        open();
        QApplication::quit();
    });
    app.exec();
    std::fflush(nullptr);
    std::_Exit(1);  // the view ended before the benchmark ended it
}
