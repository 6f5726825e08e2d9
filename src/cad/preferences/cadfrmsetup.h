#pragma once
// The setup menu screen of the detailing screen, shown modally: each button
// shows one settings or table editor modally or makes one small setting.
#include <memory>

#include "platform/forms/controls.h"
#include "platform/forms/forms.h"

namespace cad {

class CADfrmSetup : public platform::Form {
public:
    CADfrmSetup();

    platform::CommandButton cmdZORVA97Setup{*this, "cmdZORVA97Setup"};
    platform::CommandButton cmdCADSetuppreferences{*this, "cmdCADSetuppreferences"};
    platform::CommandButton cmdSettextheight{*this, "cmdSettextheight"};
    platform::CommandButton cmdDimsVerticalorHorizontal{*this, "cmdDimsVerticalorHorizontal"};
    platform::CommandButton cmdMaterials{*this, "cmdMaterials"};
    platform::CommandButton cmdStocklap{*this, "cmdStocklap"};
    platform::CommandButton cmdMacros{*this, "cmdMacros"};
    platform::CommandButton cmdBendtypesprint{*this, "cmdBendtypesprint"};
    platform::CommandButton cmdPrintscreen{*this, "cmdPrintscreen"};
    platform::CommandButton cmdExit{*this, "cmdExit"};

    void cmdBendtypesprint_Click();
    void cmdCADSetuppreferences_Click();
    void cmdDimsVerticalorHorizontal_Click();
    void cmdExit_Click();
    void cmdMacros_Click();
    void cmdMaterials_Click();
    void cmdPrintscreen_Click();
    void cmdSettextheight_Click();
    void cmdZORVA97Setup_Click();
    void cmdStocklap_Click();
    void Form_Activate() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    // The dimensions button names what a click switches to.
    void setvertdimsonoffcaption();
};

// The menu while it is loaded: made on first use, let go when it unloads.
CADfrmSetup& setupmenu();
bool setupmenuloaded();

}  // namespace cad
