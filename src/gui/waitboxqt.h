#pragma once
// The program's wait box (platform/forms/waitbox.h) as a dialog over the
// window the user works in: what is waited for, and Give Up. A key typed
// into it is refused with the beep (Escape and Return too: typing cannot
// give the wait up by chance); the button, its Alt+G or the close box
// gives it up.
#include <functional>
#include <string>

namespace gui {

bool waitboxqt(const std::string& prompt, const std::string& title, const std::function<bool()>& done);

}  // namespace gui
