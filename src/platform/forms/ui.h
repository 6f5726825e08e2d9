#pragma once
// The user-interface services the program asks of its toolkit: message and
// input boxes, modal and modeless screens, letting pending events run, the
// mouse cursor, sounds, screen and text metrics, the lock keys, keystrokes
// to the program's windows and screen images.
//
// The program reaches them only through platform::ui(). The Qt binding in
// src/gui installs real dialogs and windows; tests install a scripted
// interface (tests/support) that answers prompts from a script and fails
// the test on any prompt it was not given. With nothing installed a
// headless default answers every box with its default button and runs
// modal screens until they hide.
#include <functional>
#include <string>
#include <vector>

namespace platform {

class Form;
class Timer;

// Buttons, icons and answers of a message box, with the original values so
// that code combining them reads as it did (vbYesNo + vbQuestion).
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    vbSystemModal = 4096,
};

enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

enum class Cursor { Default, Hourglass, Arrow };

// A keystroke sent to the program's windows: a key code (the vbKey values)
// with the Shift, Ctrl and Alt masks held, and the character it types (0
// for none).
struct Keystroke {
    int keycode = 0;
    int shift = 0;
    char character = 0;
    bool operator==(const Keystroke&) const = default;
};

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // Shows a message box; returns the button chosen (MsgBoxResult).
    virtual int msgbox(const std::string& prompt, int style, const std::string& title) = 0;
    // Shows an input box; returns the text typed, or "" when cancelled.
    virtual std::string inputbox(const std::string& prompt, const std::string& title,
                                 const std::string& defaulttext) = 0;

    // Runs a modal show: Form::Show has loaded, shown (show below) and
    // activated the form; returns when the form is hidden or unloaded.
    virtual void showmodal(Form& form) = 0;
    // Shows (or brings to the front) a form's window; Form::ismodal() tells
    // whether it is being shown modally. hide hides it.
    virtual void show(Form& form) = 0;
    virtual void hide(Form& form) = 0;
    // The form is being unloaded: release whatever shows it.
    virtual void unload(Form& form) = 0;

    // Lets pending events (input, repaints, timers) run once.
    virtual void doevents() = 0;
    // A timer started, stopped or changed its interval (Timer::running()).
    // Interfaces that poll firetimers() in doevents need not act.
    virtual void timerchanged(Timer& timer) {}

    virtual void setcursor(Cursor cursor) = 0;
    // The system beep.
    virtual void beep() = 0;
    // Starts playing a sound file (host path) and returns at once.
    virtual void playsoundfile(const std::string& hostpath) = 0;

    // Size of the screen, in twips.
    virtual int screenwidth() = 0;
    virtual int screenheight() = 0;
    // The screen edge the taskbar holds: "L", "T", "R" or "B"; "" when the
    // system keeps no strip of the screen from windows or cannot tell.
    virtual std::string taskbaredge() { return ""; }
    // Size of a text drawn in the given font, in twips.
    virtual int textwidth(const std::string& text, const std::string& fontname, double fontsize,
                          bool bold = false) = 0;
    virtual int textheight(const std::string& text, const std::string& fontname, double fontsize,
                           bool bold = false) = 0;

    // The system's lock keys by key code (Caps Lock 20, Num Lock 144,
    // Scroll Lock 145): the key's state byte, bit 0 on; 0 where the system
    // cannot tell. Toggling does nothing where the system cannot do it.
    virtual int lockkeystate(int keycode) = 0;
    virtual void togglelockkey(int keycode) = 0;
    // Sends keystrokes to the program's active window; with wait, returns
    // once they have been handled. A lock key's keystroke toggles that key.
    virtual void sendkeys(const std::vector<Keystroke>& keys, bool wait) = 0;
    // Puts an image of the screen, or of the active window only, on the
    // clipboard.
    virtual void copyscreenimage(bool activewindow) = 0;
    // The image on the clipboard as PNG bytes; "" when it holds none.
    virtual std::string clipboardimage() { return ""; }
    // Empties the clipboard, or puts a text (Windows-1252) on it.
    virtual void clearclipboard() {}
    virtual void setclipboardtext(const std::string& text) {}
    // Opens a document (host path) in program, or in the desktop's own
    // application for it when program is blank, and returns at once; false
    // when the program could not be started (platform/forms/launch.h).
    virtual bool opendocument(const std::string& hostpath, const std::string& program);
    // Brings the program's window of that title to the front and activates
    // it: a shown form, else the drawing window (shown again when closed).
    // The title matches whole, in any case, else as the start of a title.
    // False when no window has it (a blank title included).
    virtual bool activatewindow(const std::string& title);
};

// The interface in use.
UserInterface& ui();
// Installs an interface (nullptr restores the headless default). Not owned.
void setui(UserInterface* u);

// Shorthands used throughout the program.
int msgbox(const std::string& prompt, int style = vbOKOnly, const std::string& title = "");
std::string inputbox(const std::string& prompt, const std::string& title = "",
                     const std::string& defaulttext = "");
void doevents();
// ui().activatewindow.
bool activatewindow(const std::string& title);
// The title matches the window's title whole, in any case; with prefix,
// the start of it.
bool titlematches(const std::string& title, const std::string& windowtitle, bool prefix);

// Wraps an event handler as a boundary: whatever fails inside it is shown
// as a message with its text (under the title), and the screen stays usable.
std::function<void()> guardedhandler(std::function<void()> body, const std::string& title = "");

// The button a message box of that style chooses by default (its default
// button; the first when the style names a button it does not have).
int msgboxdefault(int style);

// Runs a modal show without a window system: lets events run (ui().doevents)
// until the form is hidden or unloaded. Fails (errInvalidCall) when nothing
// can close it: no timer counts, or the clock has stopped.
void runmodal(Form& form);

// Size of a text estimated from the font size alone, in twips, for
// interfaces without font metrics.
int estimatetextwidth(const std::string& text, double fontsize, bool bold = false);
int estimatetextheight(double fontsize);

}  // namespace platform
