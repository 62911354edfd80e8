#pragma once
// Inside the toolkit: the table of defined windows, name folding, the
// toolkit's error codes, and the end of the run. Not for the program's code,
// which goes through gui.h.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Window;

// Error codes of the toolkit's run-time errors (subsystem "GUI").
enum GuiError : int {
    kErrFatal = 0,             // guiError(): the program's own fatal text
    kErrWindowUndefined = 1,
    kErrControlUndefined = 2,
    kErrWindowDefined = 3,
    kErrControlDefined = 4,
    kErrPropertyUnknown = 5,
    kErrPropertyType = 6,
    kErrPropertyReadOnly = 7,
    kErrNotModal = 8,
    kErrModalActive = 9,
    kErrMainDefined = 10,
    kErrNotMain = 11,
};

[[noreturn]] void raiseGuiError(int code, std::string description, std::string_view operation);

// Names match without regard to case: Latin and Cyrillic letters of
// Windows-1251 fold to lower case. A window and a control fold their name
// once, when they are made, and a look-up folds the name asked for alone.
std::string foldName(std::string_view name);
char foldChar(char c);
// How many names have been folded so far in the run, for the tests of that.
std::size_t foldedNameCount();

Window* findWindow(std::string_view name);
Window& lookupWindow(std::string_view name, std::string_view operation);
void registerWindow(Window* window);
void unregisterWindow(Window* window);
const std::vector<Window*>& allWindows();  // definition order

// Whether runMainWindow's message loop is running (only then may the end of
// the run stop it: stopping Qt's loops with none running would make every
// later nested loop return at once).
bool& mainLoopRunning();

// Releases every window; with `runHandlers`, the release handlers of all
// shown windows run first while every window still exists.
void endRun(bool runHandlers);

// The windows and their state, for the detailed error report (Windows-1251).
std::string describeWindowsForReport();

} // namespace platform
