#pragma once
// The keyboard and window routines: the three lock keys, keystrokes sent
// to the program's active window with the lock keys kept as they were, a
// screen image to the clipboard, finding a window by its title, the keys
// that move the grid cursor, and the standard question whether to go on.
//
// The lock keys and the clipboard are the system's, through
// platform::ui(): where the system has no such thing (no display, a window
// system that does not tell) reading gives off and acting does nothing.
// Windows are the program's own loaded forms.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/ui.h"

namespace app {

// Key codes of the lock keys.
constexpr int keycapslock = 20;
constexpr int keynumlock = 144;
constexpr int keyscrolllock = 145;

// True when the key's state byte is not 0 (toggled on, or held down).
bool capslockon();
bool numlockon();
// The Scroll Lock state byte itself.
uint8_t scrolllockstate();
void togglecapslock();
void togglenumlock();
void togglescrolllock();

// Reads a keystroke text in the usual notation: characters as typed; + ^ %
// hold Shift, Ctrl, Alt for the next key or a group in parentheses; ~ is
// Enter; {NAME} a named key (ENTER, TAB, ESC, BACKSPACE or BS or BKSP,
// DELETE or DEL, INSERT or INS, HOME, END, PGUP, PGDN, UP, DOWN, LEFT,
// RIGHT, CAPSLOCK, NUMLOCK, SCROLLLOCK, PRTSC, BREAK, HELP, F1 to F16, ADD,
// SUBTRACT, MULTIPLY, DIVIDE) or a character that has a meaning here
// ({+} {^} {%} {~} {(} {)} {{} {}}); {KEY n} repeats it n times. Throws
// platform::Error(errInvalidCall) for a text it cannot read.
std::vector<platform::Keystroke> keystrokes(const std::string& text);
// Sends the keystrokes to the active window, then toggles back any lock
// key whose state they changed. Throws as keystrokes() does, before
// sending anything.
void sendkeyskeeplocks(const std::string& keys, bool wait);

// Puts an image of the screen, or of the active window when the flag is
// not 0, on the clipboard, letting pending events run as the key presses
// of old did.
void printscreenkeys(int16_t& activewindow);

// The caption (trimmed) of the first visible loaded form, in the order the
// forms were loaded, whose caption contains the second or the first
// fragment; "" when none does.
std::string findappwindow(const std::string& first, const std::string& second);

// Enter, Page Up, Page Down, End, Home, Up, Down, Insert and Delete.
bool isgridmovekey(int16_t keycode);

// Asks whether to continue (Yes or No, titled with the action); true for
// Yes. The answer is kept in state().core.continueanswer.
bool askcontinue(const std::string& action);

}  // namespace app
