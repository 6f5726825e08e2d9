/*
 * Lays out a small modal menu whose buttons open the materials and the stock and lap editors. Each
 * editor is created for one showing and destroyed when its click handler ends.
 */
#include "cad/cadfrmsetup.h"

#include <memory>

#include "jobs/frmmaterial.h"
#include "jobs/frmstocklap.h"

namespace cad {

CADfrmSetup::CADfrmSetup() : Form("CADfrmSetup") {
    setCaption("DorozAZU Setup Menu");
    setBorderStyle(platform::vbFixedDialog);
    Move(0, 0, 4200, 2880);
    cmdMaterials.setCaption("Materials File");
    cmdMaterials.Move(1080, 240, 1935, 495);
    cmdMaterials.onClick = [this] { cmdMaterials_Click(); };
    cmdStocklap.setCaption("Stock and Lap File");
    cmdStocklap.Move(1080, 720, 1935, 495);
    cmdStocklap.onClick = [this] { cmdStocklap_Click(); };
    cmdExit.setCaption("Exit");
    cmdExit.Move(1320, 1680, 1455, 495);
    cmdExit.setCancel(true);
    cmdExit.onClick = [this] { cmdExit_Click(); };
}

void CADfrmSetup::cmdMaterials_Click() {
    try {
        // A fresh screen at each opening: its state starts from nothing.
        auto screen = std::make_unique<jobs::frmMaterial>();
        screen->Show(platform::vbModal);
        // The user may have closed the screen already, so it is unloaded only if still loaded.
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

// Only hides the form; the object and its state remain with its owner.
void CADfrmSetup::cmdExit_Click() { Hide(); }

}  // namespace cad
