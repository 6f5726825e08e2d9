#pragma once
// The misc menu screen, shown modally from the detailing screen. Its tools
// work on the bar-list file named by miscmenufile; a tool that wants the
// detailing screen to go to a line leaves it in gotoline. The tools come
// with their own screens; until then the menu only closes.
#include "platform/controls.h"
#include "platform/forms.h"

namespace tools {

class CADfrmMiscmenu : public platform::Form {
public:
    CADfrmMiscmenu();

    platform::CommandButton cmdExit{*this, "cmdExit"};

    void cmdExit_Click();
};

}  // namespace tools
