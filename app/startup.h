#pragma once
// The program's entry: the start-up in its fixed order, the run of the main
// window, and the end of the run. The pieces that need no window are
// callable on their own.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvkt {

// Runs the program with the first command-line argument (Windows-1251), if
// any, and returns the exit code, 0, when the run is over: after the main
// window's release, or at once when another copy of the program runs. A
// run-time error ends the process inside the error guard, also with 0.
int MAIN(const std::optional<std::string>& firstArgument);

// The command-line switch of the error log: a first argument that, trimmed,
// begins with "d" or "D" ("d", " Debug ", "Dx"); nothing else ("xd", "", "  ").
bool errorLogSwitch(const std::optional<std::string>& firstArgument);

// The text of the notice that the switch is on, naming the log: its file
// name when it lies beside the program, its path when elsewhere.
std::string errorLogNotice(std::string_view logName = "ErrorLog.htm");

// The format word of each MIME type, the text after its first "/" (the
// whole type when it holds none), or {"bmp"} when there is no type.
std::vector<std::string> formatWords(const std::vector<std::string>& mimeTypes);

// PATHBIO of a program folder: folder + "/BIO/".
std::string outputFolder(std::string_view programFolder);

} // namespace qvkt
