#include "tools/miscmenu.h"

namespace tools {

CADfrmMiscmenu::CADfrmMiscmenu() : Form("CADfrmMiscmenu") {
    setCaption("DorozAZU Misc Menu");
    setBorderStyle(platform::vbFixedDialog);
    Move(0, 0, 4200, 1800);
    cmdExit.setCaption("Exit");
    cmdExit.Move(1320, 600, 1455, 495);
    cmdExit.setCancel(true);
    cmdExit.onClick = [this] { cmdExit_Click(); };
}

void CADfrmMiscmenu::cmdExit_Click() { Hide(); }

}  // namespace tools
