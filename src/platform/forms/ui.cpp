/*
 * Routes the program's boxes, event processing and window activation to one current user
 * interface, with a built-in headless one standing in while none is set. Message and input boxes
 * first check whether the program is answering by default; if so, the user interface is not asked,
 * but events still run. The headless interface drives modal forms with runmodal, which polls
 * doevents until the form closes, so timers do the work a user would.
 */
#include "platform/forms/ui.h"

#include "platform/drawing/view/drawingview.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/eventsound.h"
#include "platform/forms/feedback.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/files/clock.h"
#include "platform/forms/controls.h"
#include "platform/files/error.h"
#include "platform/forms/forms.h"
#include "platform/forms/launch.h"
#include "platform/files/textcodec.h"

namespace platform {

namespace {

// Without a window system: every box takes its default answer, modal
// screens run until their timers close them, timers fire from doevents.
class HeadlessUI : public UserInterface {
public:
    int msgbox(const std::string&, int style, const std::string&) override {
        return msgboxdefault(style);
    }
    std::string inputbox(const std::string&, const std::string&, const std::string& defaulttext) override {
        return defaulttext;
    }
    void showmodal(Form& form) override { runmodal(form); }
    void show(Form&) override {}
    void hide(Form&) override {}
    void unload(Form&) override {}
    // Firing timers is all that happens here, so runmodal depends on this call for a form to be
    // closed.
    void doevents() override { firetimers(); }
    void setcursor(Cursor) override {}
    void beep() override {}
    void playsoundfile(const std::string& hostpath) override { playeventsoundfile(hostpath); }
    // A 1024 by 768 screen.
    int screenwidth() override { return 1024 * 15; }
    int screenheight() override { return 768 * 15; }
    int textwidth(const std::string& text, const std::string&, double fontsize, bool bold) override {
        return estimatetextwidth(text, fontsize, bold);
    }
    int textheight(const std::string&, const std::string&, double fontsize, bool) override {
        return estimatetextheight(fontsize);
    }
    // No keyboard, windows or clipboard to act on.
    int lockkeystate(int) override { return 0; }
    void togglelockkey(int) override {}
    void sendkeys(const std::vector<Keystroke>&, bool) override {}
    void copyscreenimage(bool) override {}
    // No desktop to open a document on.
    bool opendocument(const std::string&, const std::string&) override { return false; }
};

HeadlessUI headless;
// Null selects the headless interface. The pointer is not owned: the object must outlive its use
// here, or setui(nullptr) must come first.
UserInterface* current = nullptr;

}  // namespace

UserInterface& ui() { return current ? *current : headless; }

bool UserInterface::opendocument(const std::string& hostpath, const std::string& program) {
    return startdocument(hostpath, program);
}

void setui(UserInterface* u) { current = u; }

// Ignores case. With prefix set, a longer window title that starts with the given one also
// matches: "plan" finds "Plan - North". An empty title is refused, as it would be a prefix of
// every caption.
bool titlematches(const std::string& title, const std::string& windowtitle, bool prefix) {
    if (title.empty()) return false;
    if (samefold1252(title, windowtitle)) return true;
    return prefix && windowtitle.size() > title.size() &&
           samefold1252(title, std::string_view(windowtitle).substr(0, title.size()));
}

bool UserInterface::activatewindow(const std::string& title) {
    DrawingView* view = drawingview();
    const bool viewshown = view && (view->visible() || view->document());
    // Two full passes, so an exact title on any form or the drawing view wins over a mere prefix
    // met earlier in the list.
    for (bool prefix : {false, true}) {
        for (Form* form : loadedforms()) {
            if (!form || !form->loaded() || !form->visible() || !titlematches(title, form->caption(), prefix)) continue;
            show(*form);
            form->useractivate();
            return true;
        }
        if (viewshown && titlematches(title, view->caption(), prefix)) {
            view->raise();
            return true;
        }
    }
    return false;
}

bool activatewindow(const std::string& title) {
    const std::size_t first = title.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    // Strips spaces at both ends: "  Plan " has its first letter at 2 and its last at 5, so 4
    // characters are kept.
    return ui().activatewindow(title.substr(first, title.find_last_not_of(' ') - first + 1));
}

namespace {
// Counts the questions handed to the user interface; those answered by default leave it unchanged.
uint64_t feedbackcount = 0;
}  // namespace

uint64_t userfeedbackcount() { return feedbackcount; }
void noteuserfeedback() { ++feedbackcount; }

namespace {
// While the program ends for the system, each question answered lets
// events run: a question asked again and again in a loop still lets the
// program's last-resort ending come.
void answeredbydefault() { ui().doevents(); }
}  // namespace

int msgbox(const std::string& prompt, int style, const std::string& title) {
    if (answeringdefaults()) {
        answeredbydefault();
        return msgboxdefault(style);
    }
    noteuserfeedback();
    return ui().msgbox(prompt, style, title);
}

std::string inputbox(const std::string& prompt, const std::string& title, const std::string& defaulttext) {
    if (answeringdefaults()) {
        answeredbydefault();
        return defaulttext;
    }
    noteuserfeedback();
    return ui().inputbox(prompt, title, defaulttext);
}

void doevents() {
    ui().doevents();
    // The program's changes to the drawing show at each chance to repaint.
    if (DrawingView* view = drawingview()) view->showedits();
}

// The low three bits of style choose the button set and bits 8 and 9 the default button. Style 260
// is 256 + 4: set 4 is Yes and No, and index 1 gives vbNo. Sets 6 and 7 fall back to OK alone, and
// an index beyond the set gives its first button.
int msgboxdefault(int style) {
    static const std::vector<std::vector<int>> buttons = {
        {vbOK},         {vbOK, vbCancel}, {vbAbort, vbRetry, vbIgnore},
        {vbYes, vbNo, vbCancel}, {vbYes, vbNo}, {vbRetry, vbCancel},
    };
    int set = style & 7;
    if (set >= static_cast<int>(buttons.size())) set = 0;
    const auto& choice = buttons[set];
    size_t which = static_cast<size_t>((style >> 8) & 3);
    return which < choice.size() ? choice[which] : choice[0];
}

// Returns once the form is unloaded or hidden, or as soon as the program starts answering by
// default, in which case the form may still be showing. A wait that could not end throws an Error
// instead of hanging.
void runmodal(Form& form) {
    double last = clock().secondsSinceMidnight();
    long unchanged = 0;
    while (form.loaded() && form.visible() && !answeringdefaults()) {
        ui().doevents();
        // Checked again because a timer may just have closed the form and stopped; without this,
        // the next test would throw for a form that ended properly.
        if (!form.loaded() || !form.visible()) break;
        // No user here: only a timer can close the form, and only if time moves.
        if (!anytimerrunning())
            throw Error(errInvalidCall, form.name() + " is shown modally with nothing to close it");
        double now = clock().secondsSinceMidnight();
        // Any difference counts as movement, so the fall back to 0 at midnight is fine too.
        if (now != last) {
            last = now;
            // Counts polls in a row that read the same time. More than a million of them means the
            // clock stands still and no timer can come due.
            unchanged = 0;
        } else if (++unchanged > 1000000) {
            throw Error(errInvalidCall, form.name() + " is shown modally and the clock has stopped");
        } else if (unchanged % 1000 == 0) {
            // Gives other threads a turn now and then, as this loop never sleeps.
            std::this_thread::yield();
        }
    }
}

// Counts bytes, not measured glyphs: 10 characters at size 8 give 10 * 8 * 20 * 0.5 = 800, or 880
// in bold.
int estimatetextwidth(const std::string& text, double fontsize, bool bold) {
    // An average character of a proportional sans font is about half an em.
    return static_cast<int>(std::lround(text.size() * fontsize * 20.0 * (bold ? 0.55 : 0.5)));
}

int estimatetextheight(double fontsize) { return static_cast<int>(std::lround(fontsize * 20.0 * 1.2)); }

// The returned function owns the body and its own copy of the title, so it can outlive the
// caller's. A standard exception ends that one call with a message box instead of reaching the
// event's caller; exceptions of other types pass through.
std::function<void()> guardedhandler(std::function<void()> body, const std::string& title) {
    return [body = std::move(body), title] {
        try {
            body();
        } catch (const std::exception& e) {
            msgbox(e.what(), vbExclamation, title);
        }
    };
}

}  // namespace platform
