#pragma once
// The misc menu screen, shown modally from the detailing screen. Its tools
// work on the bar-list file named by miscmenufile; a tool that wants the
// detailing screen to go to a line leaves it in gotoline. The tools come
// with their own screens; until then the menu prints the bar list (through
// the detailing screen, which sets barlistprintout) or closes.
#include <functional>

#include "platform/controls.h"
#include "platform/forms.h"

namespace tools {

class CADfrmMiscmenu : public platform::Form {
public:
    CADfrmMiscmenu();

    platform::CommandButton cmdPrintbarlist{*this, "cmdPrintbarlist"};
    platform::CommandButton cmdExit{*this, "cmdExit"};

    // The detailing screen's bar list printout.
    std::function<void()> barlistprintout;

    // Prints the bar list and leaves the menu open.
    void cmdPrintbarlist_Click();
    void cmdExit_Click();
};

}  // namespace tools
