#pragma once
// Ending the program: every loaded screen is unloaded, newest first, and the
// process ends. Used where the user chose to quit in the middle of work
// (a data file that cannot be had), as well as by the normal close.

namespace app {

// Unloads every loaded screen, the most recently loaded first; a screen that
// fails to unload does not stop the others.
void unloadallforms();

// Unloads every screen and ends the program at once.
[[noreturn]] void endprogram();

// The program ends for a SIGTERM or SIGHUP (a logout, a shutdown): every
// screen is closed as its window's close would close it, newest first, so
// that the closing steps run and the locks go; any question asked meanwhile
// takes its default answer, since nobody may be there to give one. A
// screen that still refuses is asked once more.
void endbysignal();

}  // namespace app
