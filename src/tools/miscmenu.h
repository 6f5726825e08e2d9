#pragma once
// The misc menu screen, shown modally from the detailing screen. Its tools
// work on the bar-list file named by miscmenufile; a tool that wants the
// detailing screen to go to a line leaves it in gotoline. The tools come
// with their own screens; until then the menu runs the detailing screen's
// own commands that the screen hands it (a button whose command was not
// handed over does nothing) or closes.
#include <cstdint>
#include <functional>

#include "platform/forms/controls.h"
#include "platform/forms/forms.h"

namespace tools {

class CADfrmMiscmenu : public platform::Form {
public:
    CADfrmMiscmenu();

    platform::CommandButton cmdPrintbarlist{*this, "cmdPrintbarlist"};
    platform::CommandButton cmdPrintplacementlist{*this, "cmdPrintplacementlist"};
    platform::CommandButton cmdScanerrors{*this, "cmdScanerrors"};
    platform::CommandButton cmdRecomputetaglengths{*this, "cmdRecomputetaglengths"};
    platform::CommandButton cmdReverttobackup{*this, "cmdReverttobackup"};
    platform::CommandButton cmdRecutmode{*this, "cmdRecutmode"};
    platform::CommandButton cmdExit{*this, "cmdExit"};

    // The detailing screen's bar list printout, and its placement and
    // detailing lists (the argument: bending details without questions);
    // its error and adjustment scan (the flag set when the user stopped
    // it); its recompute of bent lines (counting bent lines and those with
    // typed lengths); its revert to a backup; its recut mode switch.
    std::function<void()> barlistprintout;
    std::function<void(bool)> placementlist;
    std::function<void(bool&)> errorscan;
    std::function<void(int16_t&, int16_t&)> recomputebentlines;
    std::function<void()> reverttobackup;
    std::function<void()> recutmode;

    // Prints the bar list, then offers the ASA bar list file of the
    // release (its control code, name, job and release asked for), and
    // leaves the menu open.
    void cmdPrintbarlist_Click();
    // The others close the menu: the placement list family printed, the
    // scan and the recompute with their results shown, the revert, recut
    // mode switched on or off.
    void cmdPrintplacementlist_Click();
    void cmdScanerrors_Click();
    void Errorandadjustmentscansub();
    void cmdRecomputetaglengths_Click();
    void cmdReverttobackup_Click();
    void cmdRecutmode_Click();
    void cmdExit_Click();
};

}  // namespace tools
