#include "app/startup/displaybox.h"

#include <memory>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/startup/waits.h"
#include "platform/forms/ui.h"

namespace app {

namespace {

// The one instance. Each showdisplaybox also holds it while its modal show
// runs, so a box unloaded (and released here) inside that show stays alive
// until the show has returned.
std::shared_ptr<frmZZDisplaybox> instance;

}  // namespace

frmZZDisplaybox::frmZZDisplaybox() : Form("frmZZDisplaybox") {
    setBorderStyle(platform::vbBSNone);
    setControlBox(false);
    Timer1.onTimer = [this] { Timer1_Timer(); };
}

void frmZZDisplaybox::Form_Activate() {
    const auto& core = state().core;
    // No time to show: close at once rather than stay up with a stopped
    // timer. The timer holds at most 65.535 s.
    double seconds = core.displayboxseconds;
    int32_t interval = seconds > 65.535 ? 65535 : clng(seconds * 1000.0);
    if (interval <= 0) {
        Unload();
        return;
    }
    // Setting the interval starts the count again.
    Timer1.setInterval(interval);
    auto& ui = platform::ui();
    int sw = ui.screenwidth();
    int sh = ui.screenheight();
    Move(sw / 4, sh * 3 / 8, sw / 2, sh / 4);
    setCaption("");
    setDrawWidth(4);
    // Drawn again on every activation: start from a clean box.
    Cls();
    Line(0, 0, width(), height(), std::nullopt, platform::LineShape::Box);
    setFontSize(40);
    const std::string& text = core.displayboxtext;
    setCurrentX(scaleWidth() / 2.0 - TextWidth(text) / 2.0);
    setCurrentY(scaleHeight() / 2.0 - TextHeight(text) / 2.0);
    Print(text);
}

void frmZZDisplaybox::Timer1_Timer() { Unload(); }

void showdisplaybox(const std::string& text, float seconds) {
    // A box already showing (this call came from an event handler that ran
    // during its show) closes by its own timer first.
    while (instance && instance->loaded() && instance->visible()) platform::doevents();
    auto& core = state().core;
    core.displayboxtext = text;
    core.displayboxseconds = seconds;
    if (!instance || !instance->loaded()) instance = std::make_shared<frmZZDisplaybox>();
    std::shared_ptr<frmZZDisplaybox> box = instance;
    box->Show(platform::vbModal);
    if (instance == box && !box->loaded()) instance.reset();
}

}  // namespace app
