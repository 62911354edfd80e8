#pragma once
// The run-time error path. Every handler the toolkit calls runs inside
// guarded(); an exception never crosses into Qt. A caught error is the end
// of the run:
//   1. with the error log on, an entry is appended to "ErrorLog.htm" in the
//      program's folder: date and time, program path, time since start,
//      the one-line description, the call stack, and with the detailed
//      report on, details of the machine and of the windows;
//   2. the stop box "Program Error" shows the description (followed by the
//      call stack when the detailed report is on);
//   3. every window is released without its release handler;
//   4. the process ends with exit code 0.
// platform::RuntimeError, any std::exception and any other exception are
// all handled so.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class RuntimeError;

// Runs fn; a run-time error it raises takes the error path. `where` names
// the handler for the report ("click of WinMain.ButAdd").
void guarded(const std::function<void()>& fn, std::string_view where = {});

// Both switches start on, as the platform's defaults.
void setErrorLog(bool on);
bool errorLog();
void setDetailedReport(bool on);
bool detailedReport();

// The log file; by default "ErrorLog.htm" in the folder of the running
// executable. An empty path restores the default.
void setErrorLogPath(std::string path);
std::string errorLogPath();

// How the process ends after an error. The default ends it at once with the
// code; a test installs a function that only records it (and the guard then
// returns). An empty function restores the default.
using ExitFunction = std::function<void(int code)>;
void setExitFunction(ExitFunction fn);

// Whether a run-time error is being reported right now (its box is open):
// its own end follows, and nothing else may end the run another way.
bool reportingError();

// Ends the process at once with the code, through the exit function.
void exitProcess(int code);

// The one-line description the box and the log show for an error.
std::string describeError(const RuntimeError& error);

} // namespace platform
