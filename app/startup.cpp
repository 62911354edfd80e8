#include "app/startup.h"

#include "app/button_painter.h"
#include "app/main_window.h"
#include "app/message_box.h"
#include "app/state.h"
#include "export/image_save.h"
#include "values/text.h"
#include "persons/list_file.h"
#include "platform/base/cp1251.h"
#include "platform/gui/application.h"
#include "platform/gui/error_guard.h"
#include "platform/gui/gui.h"
#include "platform/gui/outside_end.h"
#include "platform/os/data_folder.h"
#include "platform/os/shell.h"
#include "platform/os/single_instance.h"
#include "platform/qt/qtext.h"
#include "platform/gui/standard_box.h"
#include "platform/gui/toolkit_texts.h"
#include "resources/builtin_pictures.h"

namespace qvkt {
namespace {

// The start-up in its fixed order; the error guard around it takes any
// run-time error.
int startAndRun(const std::optional<std::string>& firstArgument, bool onlyCopy) {
    // Dates are written and read as "dd.mm.yyyy" by the date rules
    // themselves (values/date.h); the pickers keep their own formats.
    platform::setErrorLog(false);
    if (!onlyCopy) {
        platform::standardBox(platform::BoxIcon::Stop, "Program Already Running", "Stop", true);
        return 0;
    }
    PATHAPP = platform::executableFolder();
    // An installed program keeps its error log and saved files in the
    // user's data folder, never under its prefix.
    const bool installed = platform::installedProgramFolder(PATHAPP);
    const std::string dataLog = installed ? platform::userDataFile("ErrorLog.htm") : "";
    if (!dataLog.empty()) platform::setErrorLogPath(dataLog);
    setGreysAndChartSettings();

    // The error-log switch of the command line turns on the log and the
    // detailed report, and says so.
    platform::setDetailedReport(false);
    if (errorLogSwitch(firstArgument)) {
        platform::setErrorLog(true);
        platform::setDetailedReport(true);
        if (!dataLog.empty()) platform::createFolders(platform::userDataFolder());
        platform::standardBox(platform::BoxIcon::Information,
                              dataLog.empty() ? errorLogNotice()
                                              : errorLogNotice(platform::pathText(dataLog)),
                              platform::cp1251("Внимание"));
    }
    setTextsAndLists();
    setCycleColours();

    // The output folder: BIO/ in the program's folder, made when missing,
    // or in the user's data folder for an installed program and where the
    // program's folder takes no new files. Saves into a folder that could
    // not be made fail later and say so.
    PATHBIO = platform::outputFolderFor(outputFolder(PATHAPP), installed);

    // The persons list, from the working folder or its copy in the user's
    // data folder. A list the name lists cannot hold ends the start-up,
    // said in the message box, and its file stays as it is.
    const ListLoad load = loadList();
    if (load.refused()) {
        MSGMY(CNAMEAPP, loadNotice(load));
        return 0;
    }

    // The image formats of the format list.
    AMIMETYPE = INITGDIPLUS();
    AMIMEITEM = formatWords(AMIMETYPE);

    // The main window, its name lists filled, centred and shown.
    platform::setButtonPainter(OWNBUTTONPAINT);
    registerBuiltInPictures();
    defineMainWindow();
    fillNameLists();
    // From here on an end from outside writes the list as the release does.
    platform::setOutsideEndHandlers(saveListAtOutsideEnd, saveListForSession);
    return showMainWindow();
}

} // namespace

bool errorLogSwitch(const std::optional<std::string>& firstArgument) {
    if (!firstArgument) return false;
    const std::string arg = trim(*firstArgument);
    return !arg.empty() && (arg[0] == 'd' || arg[0] == 'D');
}

std::string errorLogNotice(std::string_view logName) {
    return platform::cp1251("Ведется запись журнала ошибок ") + "\"" + std::string(logName) + "\"";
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
    // The toolkit's application, made before any window; where it cannot
    // start, the process ends there with a line that says why.
    platform::Application application("quorvel");
    // Qt's own texts (the text fields' context menu, standard buttons) in
    // Russian, as every other text of the program.
    platform::installRussianToolkitTexts();

    // The probe comes first, while the error log and the detailed report are
    // still on as the platform starts them.
    const bool onlyCopy = platform::acquireSingleInstance();
    platform::watchOutsideEnd();
    int code = 0;
    platform::guarded([&] { code = startAndRun(firstArgument, onlyCopy); }, "MAIN");
    platform::stopWatchingOutsideEnd();
    return code;
}

} // namespace qvkt
