#pragma once
// The program's place in the file system and the shell's "open" action: the
// running executable and its folder, testing for and creating a folder, and
// handing a document or a web address to the desktop's default application.
// Paths and addresses are Windows-1251 text, as the program holds them; they
// are converted to the file system's names here. Nothing here builds a
// command line: the desktop opens what it is given through QDesktopServices.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The full path of the running executable, from /proc/self/exe; empty when
// it cannot be read.
std::string executablePath();
// Its folder without the trailing "/"; the empty text for the root folder.
std::string executableFolder();

// Whether a folder of that path exists; a trailing "/" is accepted.
bool folderExists(std::string_view path);
// Creates one folder level; false when it could not be made.
bool createFolder(std::string_view path);

// Opens a file (a path relative to the current working folder, or absolute)
// with the desktop's application for it. The result is false when the
// desktop could not start one; a missing file is the desktop's to report.
bool openDocument(std::string_view path);

// The same, telling when nothing opened the file: `failed` receives the
// file's absolute path (Windows-1251) at once when no opener could be
// started, or later, from the event loop, when the desktop's opener
// (xdg-open, given the file's URL as its one argument) has ended without
// success: no application for the file, or one that refused to run. The
// opener runs in a session of its own and outlives the program. Without
// xdg-open the desktop's other openers are tried (QDesktopServices).
using OpenFailed = std::function<void(const std::string& path)>;
void openDocument(std::string_view path, OpenFailed failed);
// Opens a web address in the desktop's browser; an address without a scheme
// ("www.example.org") is taken as http.
bool openUrl(std::string_view address);

// Replaces the desktop's action by a function that receives the URL the
// action would open (tests: nothing is opened); an empty function restores
// the desktop.
using ShellHook = std::function<void(const std::string& url)>;
void setShellHook(ShellHook hook);

} // namespace platform
