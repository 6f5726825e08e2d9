#pragma once
// The setup menu screen of the detailing screen, shown modally: each button
// shows one settings or table editor modally.
#include "platform/forms/controls.h"
#include "platform/forms/forms.h"

namespace cad {

class CADfrmSetup : public platform::Form {
public:
    CADfrmSetup();

    platform::CommandButton cmdCADSetuppreferences{*this, "cmdCADSetuppreferences"};
    platform::CommandButton cmdSettextheight{*this, "cmdSettextheight"};
    platform::CommandButton cmdMaterials{*this, "cmdMaterials"};
    platform::CommandButton cmdStocklap{*this, "cmdStocklap"};
    platform::CommandButton cmdMacros{*this, "cmdMacros"};
    platform::CommandButton cmdExit{*this, "cmdExit"};

    void cmdCADSetuppreferences_Click();
    void cmdSettextheight_Click();
    void cmdMaterials_Click();
    void cmdStocklap_Click();
    void cmdMacros_Click();
    void cmdExit_Click();
};

}  // namespace cad
