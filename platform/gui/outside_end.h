#pragma once
// The end of the run from outside the program: the system or the desktop
// tells it to end (SIGTERM, SIGHUP, SIGINT), the X server goes away, or the
// session manager ends the message loop without the main window's release.
// Each is taken as the normal end: the end handler runs once (the program
// writes its list there), then the process ends with exit code 0. While a
// run-time error is being reported, its own end stands: nothing runs, and
// the process ends with exit code 0 at once.
//
// The session manager's requests to save (Qt's commitDataRequest and
// saveStateRequest) run the save handler, and the program goes on: Qt asks
// a program never to end inside them, and a session manager sends them
// right after a program starts too. The end that follows (the session
// manager's "die", a signal, the X server gone) is one of the above.
//
// Signal handlers only write the signal's number into a pipe that the
// event loop reads; the ends run there, in the program's own thread. A
// signal that was ignored when the program started (nohup) stays ignored.
// Qt ends the process with exit() when its X connection breaks, right
// after its warning that it broke: the end is made at that warning, the
// end handler run without the error guard, whose box needs the display.
// A warning from another thread (the X library's, in the thread that used
// the connection) has the main thread make the end while it waits. A write
// to an X server that has closed the connection raises SIGPIPE, which is
// caught, so that the write fails and the connection counts as broken
// instead of the signal ending the process before anything is written.

#include "platform/gui/gui_types.h"

namespace platform {

// Starts watching; the application object must exist.
void watchOutsideEnd();

// What an end from outside and a save request run; empty: nothing.
void setOutsideEndHandlers(Handler end, Handler save);

// The run has ended the normal way: from here on an exit is the program's
// own, and the three signals take their default action again.
void stopWatchingOutsideEnd();

// An end from outside, as a signal brings it; also the main window's
// message loop ending without a release (gui.h, runMainWindow).
void endFromOutside();

} // namespace platform
