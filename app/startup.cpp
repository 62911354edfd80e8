#include "app/startup.h"

#include "app/button_painter.h"
#include "app/main_window.h"
#include "app/state.h"
#include "app/text.h"
#include "persons/list_file.h"
#include "platform/cp1251.h"
#include "platform/error_guard.h"
#include "platform/gui.h"
#include "platform/shell.h"
#include "platform/single_instance.h"
#include "platform/standard_box.h"
#include "resources/pictures.h"

#include <QApplication>
#include <QByteArray>
#include <memory>

namespace qvkt {
namespace {

// The image encoders of the platform, in its order. None is offered yet, so
// the format list holds the bitmap alone.
std::vector<std::string> imageEncoderTypes() { return {}; }

// Steps 1 to 14; the error guard around them takes any run-time error.
int startAndRun(const std::optional<std::string>& firstArgument, bool onlyCopy) {
    // 1. Dates are written and read as "dd.mm.yyyy" by the date rules
    //    themselves (app/date.h); the pickers keep their own formats.
    // 2.
    platform::setErrorLog(false);
    // 3.
    if (!onlyCopy) {
        platform::standardBox(platform::BoxIcon::Stop, "Program Already Running", "Stop", true);
        return 0;
    }
    // 4.
    PATHAPP = platform::executableFolder();
    // 5.
    setGreysAndChartSettings();
    // 6.
    platform::setDetailedReport(false);
    // 7.
    if (errorLogSwitch(firstArgument)) {
        platform::setErrorLog(true);
        platform::setDetailedReport(true);
        platform::standardBox(platform::BoxIcon::Information, errorLogNotice(),
                              platform::cp1251("Внимание"));
    }
    // 8., 9.
    setTextsAndLists();
    setCycleColours();
    // 10. Whether the folder could be made is not tested: saves into it fail
    //     later and say so.
    PATHBIO = outputFolder(PATHAPP);
    if (!platform::folderExists(PATHBIO)) platform::createFolder(PATHBIO);
    // 11.
    LOADNAMES();
    // 12.
    AMIMETYPE = imageEncoderTypes();
    AMIMEITEM = formatWords(AMIMETYPE);
    // 13.
    platform::setButtonPainter(OWNBUTTONPAINT);
    registerBuiltInPictures();
    defineMainWindow();
    // 14.
    fillNameLists();
    return showMainWindow();
}

} // namespace

bool errorLogSwitch(const std::optional<std::string>& firstArgument) {
    if (!firstArgument) return false;
    const std::string arg = trim(*firstArgument);
    return !arg.empty() && (arg[0] == 'd' || arg[0] == 'D');
}

std::string errorLogNotice() {
    return platform::cp1251("Ведется запись журнала ошибок ") + "\"ErrorLog.htm\"";
}

std::vector<std::string> formatWords(const std::vector<std::string>& mimeTypes) {
    if (mimeTypes.empty()) return {"bmp"};
    std::vector<std::string> words;
    words.reserve(mimeTypes.size());
    for (const std::string& type : mimeTypes) {
        const auto slash = type.find('/');
        words.push_back(slash == std::string::npos ? type : type.substr(slash + 1));
    }
    return words;
}

std::string outputFolder(std::string_view programFolder) {
    return std::string(programFolder) + "/BIO/";
}

int MAIN(const std::optional<std::string>& firstArgument) {
    // Pixel positions are the program's own: no scaling by the screen's
    // resolution. Qt reads this once, when the application is made.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Qt sees no argument of the user's: the switch above is the program's
    // only one, and Qt's own (-platform, -style...) are not offered.
    static int argc = 1;
    static char name[] = "quorvel";
    static char* argv[] = {name, nullptr};
    auto app = std::make_unique<QApplication>(argc, argv);

    // The probe comes first, while the error log and the detailed report are
    // still on as the platform starts them.
    const bool onlyCopy = platform::acquireSingleInstance();
    int code = 0;
    platform::guarded([&] { code = startAndRun(firstArgument, onlyCopy); }, "MAIN");
    // The windows released at the end go before the application does.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}

} // namespace qvkt
