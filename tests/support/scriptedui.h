#pragma once
// The user interface of the tests: a script of the message and input boxes
// the program is expected to show, in order, each with its answer. Any
// other prompt, and any expected prompt never shown, fails the test.
// Everything shown (boxes, modal and modeless forms, sounds, beeps, cursor
// changes) is recorded for the test to inspect.
//
// A form shown modally is handed to the handler registered for its name;
// without one, events run (timers fire by platform::clock(), which the
// AppTest fixture makes a ManualClock that steps on every reading) until
// the form hides, and a form that nothing can close fails the test.
//
//     ui.expectmsgbox("Delete this job?", platform::vbYes);
//     ui.onmodal("frmJob", [](platform::Form& f) { ...; f.Hide(); });
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/forms/ui.h"

namespace testsupport {

class ScriptedUI : public platform::UserInterface {
public:
    struct Shown {
        enum class Type { MsgBox, InputBox, Modal, Show, Hide, Unload, Beep, Sound, Cursor };
        Type type;
        std::string text;   // prompt, form name or sound file (host path)
        std::string title;  // box title
        int style = 0;      // message box style
        std::string answer; // the answer given (a message box's as a number)
    };
    using FormHandler = std::function<void(platform::Form&)>;

    ScriptedUI() = default;
    ~ScriptedUI() override = default;

    // The next prompt expected and its answer. Prompts match exactly; a
    // title given must match too.
    ScriptedUI& expectmsgbox(const std::string& prompt, int answer = platform::vbOK);
    ScriptedUI& expectmsgbox(const std::string& prompt, const std::string& title, int answer);
    // A message box known by its title, whatever its prompt (read it back
    // from shown()).
    ScriptedUI& expectmsgboxtitled(const std::string& title, int answer = platform::vbOK);
    ScriptedUI& expectinputbox(const std::string& prompt, const std::string& answer);
    ScriptedUI& expectinputbox(const std::string& prompt, const std::string& title,
                               const std::string& answer);
    // An input box known by its title, whatever its prompt.
    ScriptedUI& expectinputboxtitled(const std::string& title, const std::string& answer);

    // Runs for every modal show of the form with that name, in place of
    // letting events run until it hides. The handler acts on the form (sets
    // texts, clicks buttons) and returns; a form still showing afterwards
    // then runs as without a handler.
    void onmodal(const std::string& formname, FormHandler handler);
    // The same for every form of a class (when no handler is registered
    // for its name): ui.onmodal<app::frmZZDisplaybox>([](auto& f) { ... });
    template <class F, class Handler>
    void onmodal(Handler handler) {
        typed_.push_back([handler](platform::Form& form) {
            F* typed = dynamic_cast<F*>(&form);
            if (typed) handler(*typed);
            return typed != nullptr;
        });
    }
    // Runs in every doevents, after due timers: lets a test act in the
    // middle of a wait.
    std::function<void()> ondoevents;

    // Fails the test for each expected prompt not shown, and forgets them.
    void verify();
    // Expected prompts not shown yet.
    size_t pending() const { return script_.size(); }

    const std::vector<Shown>& shown() const { return shown_; }
    // Texts of what was shown, by kind: prompts of message boxes, names of
    // modal forms, host paths of sounds.
    std::vector<std::string> messages() const;
    // Styles of the message boxes shown, titled title when one is given.
    std::vector<int> msgboxstyles(const std::string& title = {}) const;
    std::vector<std::string> modalforms() const;
    std::vector<std::string> sounds() const;
    int beeps() const;
    int doeventscount() const { return doevents_; }
    platform::Cursor cursor() const { return cursor_; }
    // Forgets what was shown (not the script).
    void clearshown();

    // The keyboard the program sees: lock-key state bytes by key code (a
    // test may preset them; a toggle flips bit 0), the lock keys the
    // program toggled, the keystrokes of each sendkeys call (a lock key's
    // keystroke toggles it too), and the screen images put on the clipboard
    // (true: the active window only).
    std::map<int, int> lockkeys;
    std::vector<int> locktoggles;
    std::vector<std::vector<platform::Keystroke>> sentkeys;
    std::vector<bool> screenimages;
    // The image the clipboard holds (PNG bytes) for the program to read.
    std::string clipboardpicture;
    // The clipboard's text as the program left it.
    std::string clipboard;
    // The documents the program opened (host path, program), in order, and
    // what opening answers (false: the program could not be started).
    std::vector<std::pair<std::string, std::string>> openeddocuments;
    bool opendocumentresult = true;
    // The default answers of the input boxes shown, in order.
    std::vector<std::string> inputboxdefaults;

    // Screen size the program sees, in twips (1024 by 768 pixels).
    int screenwidthtwips = 1024 * 15;
    int screenheighttwips = 768 * 15;
    // What the system answers for the taskbar's edge (none by default).
    std::string taskbar;

    int msgbox(const std::string& prompt, int style, const std::string& title) override;
    std::string inputbox(const std::string& prompt, const std::string& title,
                         const std::string& defaulttext) override;
    void showmodal(platform::Form& form) override;
    void show(platform::Form& form) override;
    void hide(platform::Form& form) override;
    void unload(platform::Form& form) override;
    void doevents() override;
    void setcursor(platform::Cursor cursor) override;
    void beep() override;
    void playsoundfile(const std::string& hostpath) override;
    int screenwidth() override { return screenwidthtwips; }
    int screenheight() override { return screenheighttwips; }
    std::string taskbaredge() override { return taskbar; }
    int textwidth(const std::string& text, const std::string& fontname, double fontsize,
                  bool bold) override;
    int textheight(const std::string& text, const std::string& fontname, double fontsize,
                   bool bold) override;
    int lockkeystate(int keycode) override;
    void togglelockkey(int keycode) override;
    void sendkeys(const std::vector<platform::Keystroke>& keys, bool wait) override;
    void copyscreenimage(bool activewindow) override;
    std::string clipboardimage() override { return clipboardpicture; }
    void clearclipboard() override { clipboard.clear(); }
    void setclipboardtext(const std::string& text) override { clipboard = text; }
    bool opendocument(const std::string& hostpath, const std::string& program) override {
        openeddocuments.emplace_back(hostpath, program);
        return opendocumentresult;
    }

private:
    struct Expected {
        bool inputbox;
        std::string prompt;
        bool checktitle;
        std::string title;
        int answer;
        std::string text;
        bool anyprompt = false;
    };
    // The expectation for a prompt, or nullptr (the test has failed).
    const Expected* match(bool inputbox, const std::string& prompt, const std::string& title);

    std::deque<Expected> script_;
    std::map<std::string, FormHandler> handlers_;
    std::vector<std::function<bool(platform::Form&)>> typed_;
    std::vector<Shown> shown_;
    int doevents_ = 0;
    platform::Cursor cursor_ = platform::Cursor::Default;
};

}  // namespace testsupport
