#pragma once
// A wait on work running on a thread of its own (a request to a service
// that may not answer), shown as the program's wait box: what it waits
// for, and a button that gives the wait up. Meanwhile the windows stay
// painted and no key goes to another window: one typed into the box is
// refused with the beep, the box saying so. The window system installs
// the box; without one (tests, headless) the wait goes on to its end.
#include <functional>
#include <string>

namespace platform {

using Waitbox = std::function<bool(const std::string& prompt, const std::string& title,
                                   const std::function<bool()>& done)>;

// Waits until done() (asked on the window's thread) is true; false when
// the user gave the wait up first, or the program is ending.
bool waitbox(const std::string& prompt, const std::string& title, const std::function<bool()>& done);
// Installs the window system's box; an empty function restores the default.
void setwaitbox(Waitbox box);

}  // namespace platform
