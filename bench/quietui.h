#pragma once
// The user of the benchmarks: every box takes its default, every modal
// screen is closed at once, nothing is shown, and text is measured by the
// estimate of its font size on a 1920 by 1080 display.
#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/forms/ui.h"

namespace benchsupport {

class QuietUI : public platform::UserInterface {
public:
    int msgbox(const std::string&, int style, const std::string&) override { return platform::msgboxdefault(style); }
    std::string inputbox(const std::string&, const std::string&, const std::string& d) override { return d; }
    void showmodal(platform::Form& form) override { form.Unload(); }
    void show(platform::Form&) override {}
    void hide(platform::Form&) override {}
    void unload(platform::Form&) override {}
    void doevents() override {}
    void setcursor(platform::Cursor) override {}
    void beep() override {}
    void playsoundfile(const std::string&) override {}
    int screenwidth() override { return 1920 * 15; }
    int screenheight() override { return 1080 * 15; }
    int textwidth(const std::string& t, const std::string&, double size, bool bold) override {
        return platform::estimatetextwidth(t, size, bold);
    }
    int textheight(const std::string&, const std::string&, double size, bool) override {
        return platform::estimatetextheight(size);
    }
    int lockkeystate(int) override { return 0; }
    void togglelockkey(int) override {}
    void sendkeys(const std::vector<platform::Keystroke>&, bool) override {}
    void copyscreenimage(bool) override {}
};

}  // namespace benchsupport
