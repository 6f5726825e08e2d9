#pragma once
// The setup menu screen of the detailing screen, shown modally. Its
// settings editors come with their own screens; until then it only closes.
#include "platform/controls.h"
#include "platform/forms.h"

namespace cad {

class CADfrmSetup : public platform::Form {
public:
    CADfrmSetup();

    platform::CommandButton cmdExit{*this, "cmdExit"};

    void cmdExit_Click();
};

}  // namespace cad
