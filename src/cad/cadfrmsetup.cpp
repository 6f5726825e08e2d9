#include "cad/cadfrmsetup.h"

namespace cad {

CADfrmSetup::CADfrmSetup() : Form("CADfrmSetup") {
    setCaption("DorozAZU Setup Menu");
    setBorderStyle(platform::vbFixedDialog);
    Move(0, 0, 4200, 1800);
    cmdExit.setCaption("Exit");
    cmdExit.Move(1320, 600, 1455, 495);
    cmdExit.setCancel(true);
    cmdExit.onClick = [this] { cmdExit_Click(); };
}

void CADfrmSetup::cmdExit_Click() { Hide(); }

}  // namespace cad
