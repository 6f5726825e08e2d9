#pragma once
// The misc menu screen, shown modally from the detailing screen: one column
// of buttons, each starting one tool on the open release and then, as a
// rule, closing the menu (the bar list printout alone leaves it open). Its
// tools work on the bar-list file named by miscmenufile; a tool that wants
// the detailing screen to go to a line leaves it in gotoline. The detailing
// screen hands the menu its own commands (a button whose command was not
// handed over skips it and closes). A failing tool never keeps the menu
// from closing.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/forms/controls.h"
#include "platform/forms/forms.h"

namespace tools {

class CADfrmMiscmenu : public platform::Form {
public:
    CADfrmMiscmenu();

    // From the top down, in the order of their tab indexes ("Exit" follows
    // "Count Entities"; recut mode comes last).
    platform::CommandButton cmdViewotalschart{*this, "cmdViewotalschart"};
    platform::CommandButton cmdPrintplacementlist{*this, "cmdPrintplacementlist"};
    platform::CommandButton cmdPrintbarlist{*this, "cmdPrintbarlist"};
    platform::CommandButton cmdDeletelines{*this, "cmdDeletelines"};
    platform::CommandButton cmdInsertfile{*this, "cmdInsertfile"};
    platform::CommandButton cmdErrorandadjustmentscan{*this, "cmdErrorandadjustmentscan"};
    platform::CommandButton cmdMassageallbentlines{*this, "cmdMassageallbentlines"};
    platform::CommandButton cmdCopytofromfloppy{*this, "cmdCopytofromfloppy"};
    platform::CommandButton cmdMultordivide{*this, "cmdMultordivide"};
    platform::CommandButton cmdApplystripmarkprefix{*this, "cmdApplystripmarkprefix"};
    platform::CommandButton cmdApplyremoveSorT{*this, "cmdApplyremoveSorT"};
    platform::CommandButton cmdSetfcolfromcadscreen{*this, "cmdSetfcolfromcadscreen"};
    platform::CommandButton cmdDetailingselectivetakeoff{*this, "cmdDetailingselectivetakeoff"};
    platform::CommandButton cmdReverttobackup{*this, "cmdReverttobackup"};
    platform::CommandButton cmdCountentities{*this, "cmdCountentities"};
    platform::CommandButton cmdMiscmenuexit{*this, "cmdMiscmenuexit"};
    platform::CommandButton cmdSelectonscreenshowcallslinesandfvals{*this,
                                                                    "cmdSelectonscreenshowcallslinesandfvals"};
    platform::CommandButton cmdPlottopaperhelp{*this, "cmdPlottopaperhelp"};
    platform::CommandButton cmdRecutmode{*this, "cmdRecutmode"};

    // The detailing screen's bar list printout, and its placement and
    // detailing lists (the argument: bending details without questions);
    // its error and adjustment scan (the flag set when the user stopped
    // it); its recompute of bent lines (counting bent lines and those with
    // typed lengths); its revert to a backup; its recut mode switch; its
    // totals chart into the report file; its two tools over a selection on
    // the drawing; hiding and showing it; the focus to its grid.
    std::function<void()> barlistprintout;
    std::function<void(bool)> placementlist;
    std::function<void(bool&)> errorscan;
    std::function<void(int16_t&, int16_t&)> recomputebentlines;
    std::function<void()> reverttobackup;
    std::function<void()> recutmode;
    std::function<void()> charttofile;
    std::function<void()> zsetfcolfromcadscreen;
    std::function<void()> Dwgselshowcallnoslinenosfnos;
    std::function<void(bool)> showdetailingscreen;
    std::function<void()> focusgrid;
    // The entity count of a selection on the drawing (the report, the
    // total, the text or block name to match); the drawing's own count
    // when not set.
    std::function<void(std::string&, int32_t&, const std::string&)> countentities;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

    void cmdViewotalschart_Click();
    void cmdPrintplacementlist_Click();
    // Prints the bar list, then offers the ASA bar list file of the
    // release (its control code, name, job and release asked for), and
    // leaves the menu open.
    void cmdPrintbarlist_Click();
    void cmdDeletelines_Click();
    void cmdInsertfile_Click();
    void cmdErrorandadjustmentscan_Click();
    void cmdMassageallbentlines_Click();
    void cmdCopytofromfloppy_Click();
    void cmdMultordivide_Click();
    void cmdApplystripmarkprefix_Click();
    void cmdApplyremoveSorT_Click();
    void cmdSetfcolfromcadscreen_Click();
    void cmdDetailingselectivetakeoff_Click();
    void cmdReverttobackup_Click();
    void cmdCountentities_Click();
    void cmdSelectonscreenshowcallslinesandfvals_Click();
    void cmdPlottopaperhelp_Click();
    void cmdRecutmode_Click();
    // Closes the menu and gives the detailing screen's grid the focus.
    void cmdMiscmenuexit_Click();

    // The report file in the grid viewer under the title "Totals Chart".
    void showchart();
    // The detailing screen's error and adjustment scan, and its end told.
    void Errorandadjustmentscansub();

private:
    // The group-operation dialog for the operation, then the menu closed.
    void groupoperationbutton(int16_t op);
    // Hides the menu for a selection on the drawing, runs the tool and
    // shows the menu again.
    void whilehidden(const std::function<void()>& tool);
};

// The prompt of "Count Entities", ending where the match text is typed.
std::string countentitiesprompt();

}  // namespace tools
