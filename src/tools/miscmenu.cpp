#include "tools/miscmenu.h"

#include "platform/ui.h"

namespace tools {

CADfrmMiscmenu::CADfrmMiscmenu() : Form("CADfrmMiscmenu") {
    setCaption("DorozAZU Misc Menu");
    setBorderStyle(platform::vbFixedDialog);
    Move(0, 0, 4200, 2400);
    cmdPrintbarlist.setCaption("Print Barlist (8.5 x 11)");
    cmdPrintbarlist.Move(600, 360, 2895, 350);
    cmdPrintbarlist.onClick = platform::guardedhandler([this] { cmdPrintbarlist_Click(); }, "Barlist Printout");
    cmdExit.setCaption("Exit");
    cmdExit.Move(1320, 1200, 1455, 495);
    cmdExit.setCancel(true);
    cmdExit.onClick = [this] { cmdExit_Click(); };
}

void CADfrmMiscmenu::cmdPrintbarlist_Click() {
    if (barlistprintout) barlistprintout();
}

void CADfrmMiscmenu::cmdExit_Click() { Hide(); }

}  // namespace tools
