#pragma once
// The scripted interface with the program starting to end for the system
// (SIGTERM, SIGHUP) while a question shows: the question with that title,
// at its nth showing, is dismissed with its default answer, as the window
// system's binding dismisses it, and from then on every question takes its
// default without being shown. A loop that goes on asking after that would
// never end: it is stopped with AskedForEver after many default answers.
// Install it in place of the fixture's interface (platform::setui).
#include <string>

#include "platform/forms/endsignals.h"
#include "platform/forms/ui.h"
#include "support/scriptedui.h"

namespace testsupport {

// Not a std::exception: the program's own traps let it through.
struct AskedForEver {};

class EndingAt : public ScriptedUI {
public:
    explicit EndingAt(std::string title, int nth = 1) : title_(std::move(title)), nth_(nth) {}
    ~EndingAt() override {
        platform::setanswerdefaults(false);
        platform::takeendsignal();
    }

    int msgbox(const std::string& prompt, int style, const std::string& title) override {
        if (signalnow(title)) return platform::msgboxdefault(style);
        return ScriptedUI::msgbox(prompt, style, title);
    }
    std::string inputbox(const std::string& prompt, const std::string& title,
                         const std::string& defaulttext) override {
        if (signalnow(title)) return defaulttext;
        return ScriptedUI::inputbox(prompt, title, defaulttext);
    }
    // Each question answered by default lets events run once.
    void doevents() override {
        ScriptedUI::doevents();
        if (platform::answeringdefaults() && ++defaultanswers > 100) throw AskedForEver{};
    }

    // Whether the signal came, and the questions answered by default since.
    bool ended = false;
    int defaultanswers = 0;

private:
    bool signalnow(const std::string& title) {
        if (ended || title != title_ || ++seen_ < nth_) return false;
        ended = true;
        platform::setanswerdefaults(true);
        return true;
    }

    std::string title_;
    int nth_;
    int seen_ = 0;
};

}  // namespace testsupport
