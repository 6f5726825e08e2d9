/*
 * Plays the user's part for the program under test: the expect calls queue answers in script_, and
 * msgbox and inputbox take them from the front through match. A prompt that doesn't fit adds a
 * test failure but still gets an answer, so the program runs on. Modal forms go to a registered
 * handler, then to platform::runmodal. What is shown lands in shown_ in order, and the queries
 * near the end filter it by type. An expectation left over fails the test only when verify is
 * called.
 */
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include "platform/forms/controls.h"
#include "platform/forms/eventsound.h"
#include "platform/files/error.h"

namespace testsupport {

using platform::Form;

namespace {

// The desktop's event sounds are recorded among a scripted interface's
// sounds, as "event:" and the sound's name; played for real elsewhere.
[[maybe_unused]] const bool eventsoundsrecorded = [] {
    // The interface is looked up at each sound, not once here, because this runs during static
    // initialization, before a test has created its ScriptedUI.
    platform::seteventsoundplayer([](const std::string& eventid) {
        if (auto* scripted = dynamic_cast<ScriptedUI*>(&platform::ui())) scripted->playsoundfile("event:" + eventid);
        else platform::playeventsound(eventid);
    });
    return true;
}();

}  // namespace

ScriptedUI& ScriptedUI::expectmsgbox(const std::string& prompt, int answer) {
    // With checktitle false the box may carry whatever title it likes; only the prompt is
    // compared.
    script_.push_back({false, prompt, false, "", answer, ""});
    return *this;
}

ScriptedUI& ScriptedUI::expectmsgbox(const std::string& prompt, const std::string& title, int answer) {
    // The title is checked even when it is empty: passing "" demands a box without a title.
    script_.push_back({false, prompt, true, title, answer, ""});
    return *this;
}

ScriptedUI& ScriptedUI::expectmsgboxtitled(const std::string& title, int answer) {
    // The last true sets anyprompt, so match skips the empty prompt stored here and goes by title
    // alone.
    script_.push_back({false, "", true, title, answer, "", true});
    return *this;
}

ScriptedUI& ScriptedUI::expectinputboxtitled(const std::string& title, const std::string& answer) {
    script_.push_back({true, "", true, title, 0, answer, true});
    return *this;
}

ScriptedUI& ScriptedUI::expectinputbox(const std::string& prompt, const std::string& answer) {
    script_.push_back({true, prompt, false, "", 0, answer});
    return *this;
}

ScriptedUI& ScriptedUI::expectinputbox(const std::string& prompt, const std::string& title,
                                       const std::string& answer) {
    script_.push_back({true, prompt, true, title, 0, answer});
    return *this;
}

void ScriptedUI::onmodal(const std::string& formname, FormHandler handler) {
    // A second registration for the same name replaces the first.
    handlers_[formname] = std::move(handler);
}

const ScriptedUI::Expected* ScriptedUI::match(bool inputbox, const std::string& prompt,
                                              const std::string& title) {
    const char* kind = inputbox ? "input box" : "message box";
    if (script_.empty()) {
        ADD_FAILURE() << "Unexpected " << kind << ": \"" << prompt << "\" (title \"" << title << "\")";
        return nullptr;
    }
    // Only the front is compared, so order matters: with A then B queued, showing B first fails. A
    // mismatch leaves A in place for the next prompt.
    const Expected& next = script_.front();
    if (next.inputbox != inputbox || (!next.anyprompt && next.prompt != prompt) ||
        (next.checktitle && next.title != title)) {
        ADD_FAILURE() << "Unexpected " << kind << ": \"" << prompt << "\" (title \"" << title
                      << "\"); expected " << (next.inputbox ? "input box" : "message box") << " \""
                      << next.prompt << "\"" << (next.checktitle ? " (title \"" + next.title + "\")" : "");
        return nullptr;
    }
    // The pointer refers into script_, so callers must copy the answer out before they pop the
    // entry.
    return &next;
}

int ScriptedUI::msgbox(const std::string& prompt, int style, const std::string& title) {
    // A release opened without a drawing is offered a prototype: No, a new
    // drawing, unless the script holds the question next.
    if (prompt == "Browse for Prototype Drawing?") {
        // The same conditions as in match, but without a failure when they don't hold. When they
        // do, the code below calls match as for other boxes and uses up the entry.
        const bool scripted = !script_.empty() && !script_.front().inputbox &&
                              (script_.front().anyprompt || script_.front().prompt == prompt) &&
                              (!script_.front().checktitle || script_.front().title == title);
        if (!scripted) {
            shown_.push_back({Shown::Type::MsgBox, prompt, title, style, std::to_string(platform::vbNo)});
            return platform::vbNo;
        }
    }
    const Expected* e = match(false, prompt, title);
    // For an unexpected box the answer comes from the style's default button, and the script stays
    // as it was.
    int answer = e ? e->answer : platform::msgboxdefault(style);
    if (e) script_.pop_front();
    shown_.push_back({Shown::Type::MsgBox, prompt, title, style, std::to_string(answer)});
    return answer;
}

std::string ScriptedUI::inputbox(const std::string& prompt, const std::string& title,
                                 const std::string& defaulttext) {
    // The text size asked at every release opening takes its default unless
    // the script holds it next.
    if (title.rfind("Drawing Settings - Text ", 0) == 0) {
        // Reached when the title begins with the text above, as rfind from position 0 can only
        // match at the start. An unscripted question leaves the script untouched.
        const bool scripted = !script_.empty() && script_.front().inputbox &&
                              (script_.front().anyprompt || script_.front().prompt == prompt) &&
                              (!script_.front().checktitle || script_.front().title == title);
        if (!scripted) {
            shown_.push_back({Shown::Type::InputBox, prompt, title, 0, defaulttext});
            return defaulttext;
        }
    }
    const Expected* e = match(true, prompt, title);
    // Unexpected: answer as a cancelled box, the safer way on.
    std::string answer = e ? e->text : std::string();
    if (e) script_.pop_front();
    shown_.push_back({Shown::Type::InputBox, prompt, title, 0, answer});
    inputboxdefaults.push_back(defaulttext);
    return answer;
}

void ScriptedUI::showmodal(Form& form) {
    // Recorded before the handler runs, so boxes the handler brings up come after their form in
    // shown_.
    shown_.push_back({Shown::Type::Modal, form.name(), "", 0, ""});
    auto handler = handlers_.find(form.name());
    if (handler != handlers_.end()) {
        FormHandler act = handler->second;  // the handler may register others
        act(form);
    } else {
        // Iterates over a copy, since a handler that calls onmodal would grow typed_ and could
        // invalidate the loop's iterators. Handlers are tried in registration order until one
        // recognises the form's class.
        auto typed = typed_;
        for (auto& act : typed)
            if (act(form)) break;
    }
    // Runs after a handler too, to carry on with a form it left showing. An Error becomes a test
    // failure and the form is hidden, so the caller continues as if it had been closed.
    try {
        platform::runmodal(form);
    } catch (const platform::Error& e) {
        ADD_FAILURE() << e.what();
        form.Hide();
    }
}

void ScriptedUI::show(Form& form) { shown_.push_back({Shown::Type::Show, form.name(), "", 0, ""}); }

void ScriptedUI::hide(Form& form) { shown_.push_back({Shown::Type::Hide, form.name(), "", 0, ""}); }

void ScriptedUI::unload(Form& form) { shown_.push_back({Shown::Type::Unload, form.name(), "", 0, ""}); }

void ScriptedUI::doevents() {
    ++doevents_;
    platform::firetimers();
    if (ondoevents) ondoevents();
}

void ScriptedUI::setcursor(platform::Cursor cursor) {
    cursor_ = cursor;
    shown_.push_back({Shown::Type::Cursor, "", "", static_cast<int>(cursor), ""});
}

void ScriptedUI::beep() { shown_.push_back({Shown::Type::Beep, "", "", 0, ""}); }

void ScriptedUI::playsoundfile(const std::string& hostpath) {
    shown_.push_back({Shown::Type::Sound, hostpath, "", 0, ""});
}

int ScriptedUI::textwidth(const std::string& text, const std::string&, double fontsize, bool bold) {
    return platform::estimatetextwidth(text, fontsize, bold);
}

// The estimate rests on the font size alone; text, font name and bold don't affect it.
int ScriptedUI::textheight(const std::string&, const std::string&, double fontsize, bool) {
    return platform::estimatetextheight(fontsize);
}

int ScriptedUI::lockkeystate(int keycode) {
    auto it = lockkeys.find(keycode);
    // A key without an entry reads as 0, and find avoids adding one. The mask keeps one byte: a
    // preset of 257 reads as 1.
    return it == lockkeys.end() ? 0 : it->second & 0xFF;
}

void ScriptedUI::togglelockkey(int keycode) {
    locktoggles.push_back(keycode);
    // A missing key starts at 0, so the first toggle gives 1 and the second 0. Other bits stay:
    // 129 becomes 128.
    lockkeys[keycode] ^= 1;
}

void ScriptedUI::sendkeys(const std::vector<platform::Keystroke>& keys, bool) {
    sentkeys.push_back(keys);
    // Lock keys sent as keystrokes change their state but are not added to locktoggles, which
    // holds only direct toggles. The same key twice in one call ends where it began.
    for (const auto& k : keys)
        if (k.keycode == 20 || k.keycode == 144 || k.keycode == 145) lockkeys[k.keycode] ^= 1;
}

void ScriptedUI::copyscreenimage(bool activewindow) { screenimages.push_back(activewindow); }

void ScriptedUI::verify() {
    for (const Expected& e : script_)
        ADD_FAILURE() << (e.inputbox ? "Input box" : "Message box") << " never shown: \"" << e.prompt << "\"";
    // Emptied so that a second verify doesn't report the same prompts again.
    script_.clear();
}

namespace {
// Keeps the order shown and any repeats, so the result's size is also a count; beeps relies on
// that.
std::vector<std::string> texts(const std::vector<ScriptedUI::Shown>& shown, ScriptedUI::Shown::Type type) {
    std::vector<std::string> out;
    for (const auto& s : shown)
        if (s.type == type) out.push_back(s.text);
    return out;
}
}  // namespace

std::vector<std::string> ScriptedUI::messages() const { return texts(shown_, Shown::Type::MsgBox); }

// An empty title selects the styles of all message boxes, not just the untitled ones.
std::vector<int> ScriptedUI::msgboxstyles(const std::string& title) const {
    std::vector<int> styles;
    for (const Shown& s : shown_)
        if (s.type == Shown::Type::MsgBox && (title.empty() || s.title == title)) styles.push_back(s.style);
    return styles;
}

std::vector<std::string> ScriptedUI::modalforms() const { return texts(shown_, Shown::Type::Modal); }

std::vector<std::string> ScriptedUI::sounds() const { return texts(shown_, Shown::Type::Sound); }

int ScriptedUI::beeps() const { return static_cast<int>(texts(shown_, Shown::Type::Beep).size()); }

// Restarts the records and the doevents count only. The current cursor, the handlers and the
// public lists such as sentkeys and inputboxdefaults keep their contents.
void ScriptedUI::clearshown() {
    shown_.clear();
    doevents_ = 0;
}

}  // namespace testsupport
