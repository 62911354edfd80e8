#pragma once
// The file the help button opens. "Quorvel.chm" in the current working
// folder comes first, as it always has; a Linux desktop seldom has one, so
// without it the button opens the program's own help page: the one
// installed beside the program (PREFIX/share/quorvel-kt/help/ for
// PREFIX/bin/quorvel), else the one in the source tree, for a program run
// from its build folder. Paths are the program's Windows-1251 text.

#include <string>
#include <string_view>

namespace qvkt {

// The help file's name in the working folder, and where the help page lies
// relative to the program's folder and in the source tree (set by the build).
extern const char* const kHelpFile;          // "Quorvel.chm"
extern const char* const kInstalledHelpPage; // "../share/quorvel-kt/help/index.html"
extern const char* const kSourceHelpPage;    // absolute, UTF-8

// The first of those that exists: kHelpFile as given (relative to the
// working folder), or the help page's absolute, normalised path. When none
// exists, kHelpFile, which the desktop then reports missing.
std::string helpFile(std::string_view workingFolder, std::string_view programFolder,
                     std::string_view sourcePage);

// The same for this run: the current working folder, the program's folder.
std::string helpFile();

} // namespace qvkt
