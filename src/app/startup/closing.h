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

}  // namespace app
