#include "tools/miscmenu.h"

#include <string>

#include "app/numbers.h"
#include "app/waits.h"
#include "platform/error.h"
#include "platform/ui.h"

namespace tools {

namespace {

// The buttons stand one below the other from this top, this far apart.
constexpr int firsttop = 360;
constexpr int buttonstep = 420;

}  // namespace

CADfrmMiscmenu::CADfrmMiscmenu() : Form("CADfrmMiscmenu") {
    setCaption("DorozAZU Misc Menu");
    setBorderStyle(platform::vbFixedDialog);
    int top = firsttop;
    auto place = [&](platform::CommandButton& button, const char* caption) {
        button.setCaption(caption);
        button.Move(600, top, 2895, 350);
        top += buttonstep;
    };
    place(cmdPrintbarlist, "Print Barlist (8.5 x 11)");
    cmdPrintbarlist.onClick = platform::guardedhandler([this] { cmdPrintbarlist_Click(); }, "Barlist Printout");
    place(cmdPrintplacementlist, "Print Placement List");
    cmdPrintplacementlist.onClick =
        platform::guardedhandler([this] { cmdPrintplacementlist_Click(); }, "Print Placement List");
    place(cmdScanerrors, "Scan for Errors/Adjustments");
    cmdScanerrors.onClick = platform::guardedhandler([this] { cmdScanerrors_Click(); }, "Error and Adjustment Scan");
    place(cmdRecomputetaglengths, "Recompute All Tag Lengths");
    cmdRecomputetaglengths.onClick =
        platform::guardedhandler([this] { cmdRecomputetaglengths_Click(); }, "Recomputed Tag and Cut Lengths");
    place(cmdReverttobackup, "Revert to Backup File");
    cmdReverttobackup.onClick = platform::guardedhandler([this] { cmdReverttobackup_Click(); }, "Revert to Backup File");
    place(cmdRecutmode, "Recut Mode ON/OFF");
    cmdRecutmode.onClick = platform::guardedhandler([this] { cmdRecutmode_Click(); }, "Recut Mode");
    cmdExit.setCaption("Exit");
    cmdExit.Move(1320, top + 240, 1455, 495);
    cmdExit.setCancel(true);
    cmdExit.onClick = [this] { cmdExit_Click(); };
    Move(0, 0, 4200, top + 1200);
}

void CADfrmMiscmenu::cmdPrintbarlist_Click() {
    if (barlistprintout) barlistprintout();
}

void CADfrmMiscmenu::cmdPrintplacementlist_Click() {
    if (placementlist) placementlist(false);
    app::waitseconds(0.1f);
    Hide();
}

void CADfrmMiscmenu::cmdScanerrors_Click() {
    Errorandadjustmentscansub();
    Hide();
}

void CADfrmMiscmenu::Errorandadjustmentscansub() {
    bool cancelscan = false;
    platform::ui().setcursor(platform::Cursor::Hourglass);
    if (errorscan) platform::skipfailure([&] { errorscan(cancelscan); });
    platform::ui().setcursor(platform::Cursor::Default);
    platform::msgbox(cancelscan ? "Error Scan Canceled" : "All Lines Have been Scanned", platform::vbOKOnly,
                     "Error and Adjustment Scan");
}

void CADfrmMiscmenu::cmdRecomputetaglengths_Click() {
    int16_t bentlines = 0, lengthenteredlines = 0;
    if (recomputebentlines) platform::skipfailure([&] { recomputebentlines(bentlines, lengthenteredlines); });
    const std::string crlf = "\r\n";
    platform::msgbox("Total Bent Lines =" + app::strnumber(bentlines) + crlf + crlf +
                         "Bent Lines with Entered Tag or Cut Length(s) =" + app::strnumber(lengthenteredlines) +
                         crlf + crlf + "Bent Lines Recomputed =" + app::strnumber(bentlines - lengthenteredlines) +
                         crlf,
                     platform::vbOKOnly, "Recomputed Tag and Cut Lengths");
    Hide();
}

void CADfrmMiscmenu::cmdReverttobackup_Click() {
    if (reverttobackup) platform::skipfailure([&] { reverttobackup(); });
    Hide();
}

void CADfrmMiscmenu::cmdRecutmode_Click() {
    if (recutmode) platform::skipfailure([&] { recutmode(); });
    Hide();
}

void CADfrmMiscmenu::cmdExit_Click() { Hide(); }

}  // namespace tools
