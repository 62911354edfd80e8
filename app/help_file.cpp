/*
 * Chooses the document the help button opens by probing the file system in a fixed order, and
 * returns the first hit as Windows-1251 program text. The three-argument helpFile does the
 * probing, and the argument-free one supplies this run's folders and the build's source page.
 */
#include "app/help_file.h"

#include "platform/base/cp1251.h"
#include "platform/os/shell.h"

#include <filesystem>
#include <system_error>

#ifndef QVKT_INSTALLED_HELP
// An empty source page is never absolute and so is never chosen.
#define QVKT_INSTALLED_HELP "../share/quorvel-kt/help/index.html"
#endif
#ifndef QVKT_SOURCE_HELP
#define QVKT_SOURCE_HELP ""
#endif

namespace qvkt {

const char* const kHelpFile = "Quorvel.chm";
const char* const kInstalledHelpPage = QVKT_INSTALLED_HELP;
const char* const kSourceHelpPage = QVKT_SOURCE_HELP;

namespace {

namespace fs = std::filesystem;

// The file system's path of a path in the program's text.
fs::path pathOf(std::string_view text) { return fs::path(platform::utf8(text)); }

bool isFile(const fs::path& path) {
    std::error_code error;
    // The error_code overload turns a missing or unreadable path into "not a file" instead of
    // throwing.
    return !path.empty() && fs::is_regular_file(path, error);
}

std::string textOf(const fs::path& path) {
    return platform::cp1251(path.lexically_normal().string());
}

} // namespace

std::string helpFile(std::string_view workingFolder, std::string_view programFolder,
                     std::string_view sourcePage) {
    if (isFile(pathOf(workingFolder) / kHelpFile)) return kHelpFile;
    if (!programFolder.empty()) {
        // Example: programFolder "/usr/bin" normalises to "/usr/share/quorvel-kt/help/index.html".
        const fs::path installed = pathOf(programFolder) / kInstalledHelpPage;
        if (isFile(installed)) return textOf(installed);
    }
    const fs::path source = pathOf(sourcePage);
    if (source.is_absolute() && isFile(source)) return textOf(source);
    return kHelpFile;
}

std::string helpFile() {
    std::error_code error;
    const fs::path here = fs::current_path(error);
    // If current_path fails, "." stands in for the working folder.
    return helpFile(error ? std::string(".") : platform::cp1251(here.string()),
                    platform::executableFolder(), platform::cp1251(kSourceHelpPage));
}

} // namespace qvkt
