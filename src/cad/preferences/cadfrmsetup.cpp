#include "cad/preferences/cadfrmsetup.h"

#include <memory>

#include "cad/preferences/cadprefseditor.h"
#include "cad/callouts/callouttext.h"
#include "datafiles/settings/smallsettings.h"
#include "jobs/tables/frmmaterial.h"
#include "jobs/tables/frmstocklap.h"
#include "platform/forms/ui.h"
#include "tools/frmgetmacros.h"

namespace cad {

CADfrmSetup::CADfrmSetup() : Form("CADfrmSetup") {
    setCaption("DorozAZU Setup Menu");
    setBorderStyle(platform::vbFixedDialog);
    Move(0, 0, 4800, 4360);
    cmdCADSetuppreferences.setCaption("DorozAZU Setup Preferences");
    cmdCADSetuppreferences.Move(360, 240, 3975, 495);
    cmdSettextheight.setCaption("Set Text Height and Width Scale Factor");
    cmdSettextheight.Move(360, 840, 3975, 495);
    cmdMaterials.setCaption("Materials File");
    cmdMaterials.Move(360, 1440, 3975, 495);
    cmdStocklap.setCaption("Stock and Lap File");
    cmdStocklap.Move(360, 2040, 3975, 495);
    cmdMacros.setCaption("Estimating/Detailing Macro Formulas");
    cmdMacros.Move(360, 2640, 3975, 495);
    cmdExit.setCaption("Return");
    cmdExit.Move(1620, 3240, 1455, 495);
    cmdExit.setCancel(true);
    const std::string title = datafiles::programtitle();
    cmdCADSetuppreferences.onClick = platform::guardedhandler([this] { cmdCADSetuppreferences_Click(); }, title);
    cmdSettextheight.onClick = platform::guardedhandler([this] { cmdSettextheight_Click(); }, title);
    cmdMaterials.onClick = [this] { cmdMaterials_Click(); };
    cmdStocklap.onClick = [this] { cmdStocklap_Click(); };
    cmdMacros.onClick = [this] { cmdMacros_Click(); };
    cmdExit.onClick = [this] { cmdExit_Click(); };
}

void CADfrmSetup::cmdCADSetuppreferences_Click() { showcadprefseditor(); }

void CADfrmSetup::cmdSettextheight_Click() {
    bool cancelled = false;
    cadtextsizeask(false, false, cancelled);
}

void CADfrmSetup::cmdMaterials_Click() {
    try {
        // A fresh screen at each opening: its state starts from nothing.
        auto screen = std::make_unique<jobs::frmMaterial>();
        screen->Show(platform::vbModal);
        if (screen->loaded()) screen->Unload();
    } catch (...) {
    }
}

void CADfrmSetup::cmdStocklap_Click() {
    try {
        auto screen = std::make_unique<jobs::frmStocklap>();
        screen->Show(platform::vbModal);
        if (screen->loaded()) screen->Unload();
    } catch (...) {
    }
}

void CADfrmSetup::cmdMacros_Click() {
    try {
        // A fresh screen at each opening: it loads the file afresh.
        auto screen = std::make_unique<tools::frmGetmacros>();
        screen->Show(platform::vbModal);
        if (screen->loaded()) screen->Unload();
    } catch (...) {
    }
}

void CADfrmSetup::cmdExit_Click() { Hide(); }

}  // namespace cad
