/*
 * Runs the detailing screen's column of tool buttons. The constructor builds the buttons from one
 * table and ties each to its handler; loading places the window, and activating it may reword
 * captions. Handlers start their tools through functions the detailing screen has assigned before
 * the click, or through shared dialogs and viewers. Most then end in cmdMiscmenuexit_Click, which
 * closes the menu and returns the focus. Tool failures are mostly swallowed by skipfailure so that
 * this last step is still reached, and what escapes goes to the guarded handler around each
 * button.
 */
#include "tools/screens/miscmenu.h"

#include <string>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "cad/picks/selectionscans.h"
#include "datafiles/settings/lastused.h"
#include "datafiles/records/names.h"
#include "exchange/asabarlist.h"
#include "functioncodes/areas/taskbaredge.h"
#include "platform/files/error.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/ui.h"
#include "printing/core/viewfilebig.h"
#include "tools/fields/ffields.h"
#include "tools/groups/groupdialog.h"
#include "tools/calculators/scalecalculator.h"

namespace tools {

using platform::skipfailure;

namespace {

const std::string crlf = "\r\n";

// The designed client area, one row taller than the eighteen buttons need:
// recut mode has the row above "Exit".
constexpr int clientwidth = 3375;
constexpr int clientheight = 10950;

// The titles of the tools that run over a selection on the drawing.
constexpr const char* counttitle = "Count and Categorize Entities";
constexpr const char* showselectiontitle =
    "Show all call numbers, line numbers and F field values for a Cad Screen selection";

}  // namespace

std::string countentitiesprompt() {
    std::string prompt = std::string("This will ") + counttitle +
                         " for a selection set you'll choose on the CAD screen." + crlf + crlf;
    // The loop ends each piece with one line break, so a piece that carries its own break is
    // followed by an empty line.
    for (const char* line : {"Also, if you wish, you can match and count either", "a Text string or a Block Name\r\n",
                             "To match and count a particular Block Name, enter", "the word BLOCK followed by the name.",
                             "For example, to count widget blocks,", "enter the following: BLOCK WIDGET\r\n",
                             "To match and count a particular string,", "just enter the string. For example, enter: F1",
                             "Only exact matches will count,", "which means that F1 and F12 will not match.\r\n",
                             "If you enter F1*, then if F1 appears anyplace ", "as a substring,  it will match.",
                             "For example, enter F1*, then F1 and F12 will match.\r\n",
                             "Note: String/Block Matching is not case sensitive.",
                             "f1 will match F1 and widget will match WIDGET\r\n"})
        prompt += std::string(line) + crlf;
    return prompt + "(Optional) Enter String or Block Name to Match Below:";
}

CADfrmMiscmenu::CADfrmMiscmenu() : Form("CADfrmMiscmenu") {
    setCaption("Misc. Menu");
    setBorderStyle(platform::vbFixedDialog);
    struct Button {
        platform::CommandButton& button;
        int top, height;
        const char* caption;
        int tabindex;
        std::function<void()> click;
    };
    // The rows are in screen order, 540 twips apart from 480 to 10200. Another row at the bottom
    // also needs a taller frame and a larger clientheight. The tab index is separate from the
    // screen order: "Exit" stands last but has index 15.
    const Button buttons[] = {
        {cmdViewotalschart, 480, 345, "Totals Chart", 0, [this] { cmdViewotalschart_Click(); }},
        {cmdPrintplacementlist, 1020, 350, "Print Placement List", 1, [this] { cmdPrintplacementlist_Click(); }},
        {cmdPrintbarlist, 1560, 350, "Print Barlist (8.5 x 11)", 2, [this] { cmdPrintbarlist_Click(); }},
        {cmdDeletelines, 2100, 350, "Delete a Group of Lines", 3, [this] { cmdDeletelines_Click(); }},
        {cmdInsertfile, 2640, 375, "Copy Barlist/Detlist File", 4, [this] { cmdInsertfile_Click(); }},
        {cmdErrorandadjustmentscan, 3180, 350, "Scan for Errors/Adjustments", 5,
         [this] { cmdErrorandadjustmentscan_Click(); }},
        {cmdMassageallbentlines, 3720, 350, "Recompute All Tag Lengths", 6, [this] { cmdMassageallbentlines_Click(); }},
        {cmdCopytofromfloppy, 4260, 350, "Copy File To/From Floppy/Path", 7, [this] { cmdCopytofromfloppy_Click(); }},
        {cmdMultordivide, 4800, 350, "Multiply/Divide Lines by Factor", 8, [this] { cmdMultordivide_Click(); }},
        {cmdApplystripmarkprefix, 5340, 350, "Apply/Strip a Mark Prefix", 9,
         [this] { cmdApplystripmarkprefix_Click(); }},
        {cmdApplyremoveSorT, 5880, 350, "Set F col for Selective Takeoff ", 10, [this] { cmdApplyremoveSorT_Click(); }},
        {cmdSetfcolfromcadscreen, 6420, 350, "Set F col by Select on Dwg Scr", 11,
         [this] { cmdSetfcolfromcadscreen_Click(); }},
        {cmdDetailingselectivetakeoff, 6960, 350, "Detailing Selective Takeoff", 12,
         [this] { cmdDetailingselectivetakeoff_Click(); }},
        {cmdReverttobackup, 7500, 350, "Revert to Backup File", 13, [this] { cmdReverttobackup_Click(); }},
        {cmdCountentities, 8040, 350, "Count Entities", 14, [this] { cmdCountentities_Click(); }},
        {cmdSelectonscreenshowcallslinesandfvals, 8580, 350, "Dwg Sel. Show Call#, Line#, F#", 16,
         [this] { cmdSelectonscreenshowcallslinesandfvals_Click(); }},
        {cmdPlottopaperhelp, 9120, 350, "Plot-to-Paper Scale Calculator", 17, [this] { cmdPlottopaperhelp_Click(); }},
        {cmdRecutmode, 9660, 350, "Recut Mode ON/OFF", 18, [this] { cmdRecutmode_Click(); }},
        {cmdMiscmenuexit, 10200, 350, "Exit", 15, [this] { cmdMiscmenuexit_Click(); }},
    };
    for (const Button& b : buttons) {
        b.button.setCaption(b.caption);
        b.button.Move(480, b.top, 2415, b.height);
        // The last boundary: a tool's own traps come first.
        b.button.onClick = platform::guardedhandler(b.click, "Misc. Menu");
    }
    // Set in ascending order, each index lands where it belongs.
    for (int index = 0; index <= 18; ++index)
        for (const Button& b : buttons)
            if (b.tabindex == index) b.button.setTabIndex(index);
    cmdMiscmenuexit.setCancel(true);
    // The frame around the buttons.
    Line(240, 120, 240 + 2895, 120 + 10635, std::nullopt, platform::LineShape::Box);
    // Move takes the outer size, so the window's borders and title bar are added to the client
    // area. With a border of 60 and a title of 300, the window becomes 3495 wide and 11370 high.
    Move(0, 0, clientwidth + 2 * framewidth(), clientheight + 2 * framewidth() + titleheight());
}

void CADfrmMiscmenu::Form_Load() {
    // The upper right of the screen, clear of the taskbar.
    skipfailure([this] {
        const std::string edge = functioncodes::taskbaredge();
        // Inches times 1440 give twips. A taskbar at the top puts the menu at 0.4 * 1440 + 240 =
        // 816; otherwise it sits at 240.
        const int top = app::clng((edge == "T" ? 0.4 : 0.0) * 1440 + 240);
        // The gap to the right screen edge is 0.1 inch, or 144 twips; a taskbar on the right makes
        // it 0.8 inch, or 1152. If finding the edge fails, the menu stays where it was.
        const int left =
            app::clng(platform::ui().screenwidth() - width() - ((edge == "R" ? 0.7 : 0.0) + 0.1) * 1440);
        Move(left, top);
    });
}

void CADfrmMiscmenu::Form_Activate() {
    if (!relfieldinuse()) return;
    skipfailure([this] {
        cmdSelectonscreenshowcallslinesandfvals.setCaption("Dwg Sel Show Call# Line# Rel");
        // "Set F col for Selective Takeoff" becomes "Set REL for Selective Takeoff". Activating
        // the menu again changes nothing more, since "F col" is then gone from the caption.
        for (platform::CommandButton* b : {&cmdSetfcolfromcadscreen, &cmdApplyremoveSorT})
            b->setCaption(app::replacetext(b->caption(), "F col", "REL"));
    });
}

void CADfrmMiscmenu::Form_Unload(int& /*cancel*/) {
    // Nothing is kept: the detailing screen builds a fresh menu each time.
}

void CADfrmMiscmenu::cmdMiscmenuexit_Click() {
    // Closing and focusing are guarded separately, so a failed unload does not keep the grid from
    // getting the focus. The unload comes first because the grid is to take over from the closed
    // menu.
    skipfailure([this] { Unload(); });
    if (focusgrid) skipfailure([this] { focusgrid(); });
}

void CADfrmMiscmenu::groupoperationbutton(int16_t op) {
    // The seven handlers below differ only in the operation they pass. A failure inside the dialog
    // ends here, and the menu closes as after a finished operation.
    skipfailure([op] { groupoperation(op); });
    cmdMiscmenuexit_Click();
}

void CADfrmMiscmenu::cmdInsertfile_Click() { groupoperationbutton(groupinsertfile); }
void CADfrmMiscmenu::cmdDeletelines_Click() { groupoperationbutton(groupdeletelines); }
void CADfrmMiscmenu::cmdMultordivide_Click() { groupoperationbutton(groupmultdivide); }
void CADfrmMiscmenu::cmdApplystripmarkprefix_Click() { groupoperationbutton(groupmarkprefix); }
void CADfrmMiscmenu::cmdCopytofromfloppy_Click() { groupoperationbutton(groupcopytofrom); }
void CADfrmMiscmenu::cmdApplyremoveSorT_Click() { groupoperationbutton(groupffield); }
void CADfrmMiscmenu::cmdDetailingselectivetakeoff_Click() { groupoperationbutton(groupselectivetakeoff); }

void CADfrmMiscmenu::cmdViewotalschart_Click() {
    // The chart must be written before showchart opens the report file. If this step is not
    // assigned or fails, the viewer is still started on that file as it stands.
    if (charttofile) skipfailure([this] { charttofile(); });
    skipfailure([this] { showchart(); });
    cmdMiscmenuexit_Click();
}

void CADfrmMiscmenu::showchart() {
    auto& v = app::state().printing;
    // The viewer is called without arguments and gets its title, file and widths through the
    // shared printing state, so they must all be set before the call.
    v.viewtitle = "Totals Chart";
    v.viewflag3 = true;
    v.viewfilename = app::state().settings.reportfile;
    v.viewwidth1 = 84;
    v.viewwidth2 = 0;
    printing::showviewfilebig();
}

void CADfrmMiscmenu::whilehidden(const std::function<void()>& tool) {
    // Hiding, running and showing are guarded one by one. With a single guard around all three, a
    // failing tool would leave the menu hidden.
    skipfailure([this] { Hide(); });
    if (tool) skipfailure(tool);
    // Modeless, so that Show returns at once and the calling handler can go on to close the menu
    // or offer another selection.
    skipfailure([this] { Show(platform::vbModeless); });
}

void CADfrmMiscmenu::cmdSetfcolfromcadscreen_Click() {
    whilehidden(zsetfcolfromcadscreen);
    cmdMiscmenuexit_Click();
}

void CADfrmMiscmenu::cmdSelectonscreenshowcallslinesandfvals_Click() {
    const std::string title = ffieldcaption(showselectiontitle);
    // One selection per round, with the menu hidden during the tool and back on screen for the
    // question. When askagain is false, the loop ends after the first round without asking.
    for (;;) {
        whilehidden(Dwgselshowcallnoslinenosfnos);
        if (!platform::askagain()) break;
        // No is the starting answer, so a question box that fails ends the loop instead of
        // starting another round.
        int answer = platform::vbNo;
        skipfailure([&] { answer = platform::msgbox("Pick another selection set?", platform::vbYesNo, title); });
        if (answer != platform::vbYes) break;
    }
    cmdMiscmenuexit_Click();
}

void CADfrmMiscmenu::cmdCountentities_Click() {
    // Asked once, before the loop: each new try uses the same match text. An empty text is passed
    // on as it is, since matching is optional.
    const std::string match = platform::inputbox(countentitiesprompt(), counttitle, "");
    std::string report;
    for (;;) {
        int32_t total = 0;
        // Here both the menu and the detailing screen are hidden, and without skipfailure, so
        // whilehidden does not fit: a failed count has to reach the button's guarded handler.
        Hide();
        if (showdetailingscreen) showdetailingscreen(false);
        // Shared by the normal and the failing path, so both bring the screens back in the same
        // order: the detailing screen first, then the menu.
        auto showagain = [this] {
            if (showdetailingscreen) showdetailingscreen(true);
            Show(platform::vbModeless);
        };
        try {
            // Inside the class the plain name means the assigned function, so the drawing's own
            // count needs its cad:: prefix.
            if (countentities)
                countentities(report, total, match);
            else
                cad::countentities(report, total, match);
        } catch (...) {
            // The count has no trap of its own, but the screens never stay hidden.
            showagain();
            // Passed on to the button's guarded handler. The lines below are skipped, so no report
            // appears and the menu stays open.
            throw;
        }
        showagain();
        // Only a total of zero leads to another try. If the user declines it, the report of that
        // empty count is still shown below.
        if (total != 0) break;
        if (!platform::askagain()) break;
        app::soundalert();
        if (platform::msgbox("No Objects Selected. Try again?", platform::vbYesNo, counttitle) != platform::vbYes)
            break;
    }
    platform::msgbox(report, platform::vbOKOnly, counttitle);
    cmdMiscmenuexit_Click();
}

void CADfrmMiscmenu::cmdPlottopaperhelp_Click() {
    // Needs neither the open release nor a function from the detailing screen, so there is nothing
    // to test for before the call.
    skipfailure([] { showscalecalculator(); });
    cmdMiscmenuexit_Click();
}

void CADfrmMiscmenu::cmdPrintbarlist_Click() {
    // The printout is finished or has failed before the file is offered; neither outcome affects
    // the questions that follow.
    if (barlistprintout) skipfailure([&] { barlistprintout(); });
    const std::string title = "File Creation";
    // Returns nothing, so "return failed();" can tell the user and leave the handler in one
    // statement. It serves the empty answers as well as a creation that did not succeed.
    auto failed = [] {
        app::soundalert();
        platform::msgbox("File NOT created", platform::vbOKOnly, "File Creation FAILED");
    };
    if (platform::msgbox("Create asa barlist file", platform::vbYesNo, title) != platform::vbYes) return;

    std::string prompt = "Enter Control Code (2 or 3 or 4 characters): ";
    std::string last;
    // The last code is only mentioned in the prompt; the input itself starts empty. If it cannot
    // be read, the prompt simply goes without the note.
    skipfailure([&] { last = app::trimnulls(datafiles::readcontrolcodelast()); });
    if (!app::isblank(last)) prompt = "Note: The most recently entered control code was: " + last + crlf + crlf + prompt;
    std::string code;
    for (;;) {
        code = app::uppercase(app::trimnulls(platform::inputbox(prompt, title, "")));
        // An empty code gives up the whole file, while a wrong length, such as 1 or 5 characters,
        // sounds the alert and asks again.
        if (code.empty()) return failed();
        if (code.size() >= 2 && code.size() <= 4) break;
        app::soundalert();
    }

    // A reference into the shared state, so an extension typed now is offered again the next time
    // a file is made while the program runs.
    std::string& extension = app::state().detailing.asafileextension;
    std::string name;
    for (;;) {
        if (app::isblank(extension)) extension = ".XXX";
        const bool placeholder = app::uppercase(extension).find(".XXX") != std::string::npos;
        const std::string fileprompt = "asa file name: " + crlf + crlf + "First Mouse Click to the right, and then, " +
                                       crlf + (placeholder ? "" : "if necessary, ") + "replace " + extension +
                                       " with the location code";
        // With code "AB" and extension ".XXX" the proposal is "LAB.XXX". If the user makes it
        // "LAB.T1", the extension ".T1" is kept and the next proposal for that code is "LAB.T1".
        name = app::uppercase(app::trimnulls(platform::inputbox(fileprompt, title, "L" + code + extension)));
        if (name.empty()) return failed();
        // The name is already in capitals, so a typed ".xxx" is caught too. A name that still
        // holds the placeholder is never used for the file.
        if (name.find(".XXX") != std::string::npos) {
            app::soundalert();
            if (!platform::askagain()) return failed();
            continue;
        }
        // Everything from the first dot on is kept, so "A.B.C" gives ".B.C"; a name without a dot
        // leaves the old extension. It is stored before the remaining questions, so giving up
        // later does not undo it.
        if (const std::size_t dot = name.find('.'); dot != std::string::npos)
            extension = app::uppercase(app::trimnulls(name.substr(dot)));
        break;
    }

    datafiles::Jobrecord& job = app::state().core.currentjob;
    datafiles::Releaserecord& release = app::state().core.currentrelease;
    // The record only supplies the proposal. What the user types is passed to the file creation
    // beside the record and is not written back to it here.
    const std::string jobnumber =
        app::uppercase(app::trimnulls(platform::inputbox("Enter Job Number", title, app::uppercase(job.Jobnumber.text()))));
    if (jobnumber.empty()) return failed();
    const std::string releasenumber = app::uppercase(app::trimnulls(platform::inputbox(
        "Enter Release Number", title, datafiles::releasesuffix(app::uppercase(release.Releasenumber.text())))));
    if (releasenumber.empty()) return failed();
    // The scan has to run before the file is created, so that the file can reflect its
    // adjustments. It returns no result: a canceled scan does not stop the creation.
    if (platform::msgbox("Scan for errors/adjustments prior to creating asa barlist file?", platform::vbYesNo, title) ==
        platform::vbYes)
        Errorandadjustmentscansub();

    const std::string barlistfile = app::state().detailing.miscmenufile;
    // Stays false when createasabarlist throws, so an exception and a plain refusal both end in
    // the same failure message.
    bool created = false;
    // The file is found by its folder too: the ASA folder or its
    // location-code subfolder, as the run chose.
    std::string written;
    skipfailure([&] {
        created = exchange::createasabarlist(barlistfile, name, jobnumber, releasenumber, code, job, release, &written);
    });
    if (!created) return failed();
    app::soundfinished();
    // Remembered only after a success, so a failed run does not replace the last good code. A
    // failure to store it is ignored, because the file already exists and the message below must
    // still appear.
    skipfailure([&] { datafiles::writecontrolcodelast(code); });
    // Names the file as reported by the creation, or the typed name if nothing was reported.
    platform::msgbox("File Successfully Created: " + (written.empty() ? name : written) + crlf + crlf + "Created from ZORVA 97 File: " + barlistfile +
                         crlf + crlf + "Embedded Job Number: " + jobnumber + crlf + crlf +
                         "Embedded Release Number: " + releasenumber + crlf + crlf + "Embedded Control Code: " + code,
                     platform::vbOKOnly, title);
}

void CADfrmMiscmenu::cmdPrintplacementlist_Click() {
    if (placementlist) skipfailure([this] { placementlist(false); });
    skipfailure([] { app::waitseconds(0.1f); });
    cmdMiscmenuexit_Click();
}

void CADfrmMiscmenu::cmdErrorandadjustmentscan_Click() {
    skipfailure([this] { Errorandadjustmentscansub(); });
    cmdMiscmenuexit_Click();
}

void CADfrmMiscmenu::Errorandadjustmentscansub() {
    bool cancelscan = false;
    platform::ui().setcursor(platform::Cursor::Hourglass);
    // The guard around the scan also protects the cursor: without it, a failing scan would leave
    // the hourglass on.
    if (errorscan) skipfailure([&] { errorscan(cancelscan); });
    platform::ui().setcursor(platform::Cursor::Default);
    platform::msgbox(cancelscan ? "Error Scan Canceled" : "All Lines Have been Scanned", platform::vbOKOnly,
                     "Error and Adjustment Scan");
}

void CADfrmMiscmenu::cmdMassageallbentlines_Click() {
    int16_t bentlines = 0, lengthenteredlines = 0;
    // The tool fills both counts by reference. With 12 bent lines, 3 of them with entered lengths,
    // the message reports 12 - 3 = 9 recomputed.
    if (recomputebentlines) skipfailure([&] { recomputebentlines(bentlines, lengthenteredlines); });
    platform::msgbox("Total Bent Lines =" + app::strnumber(bentlines) + crlf + crlf +
                         "Bent Lines with Entered Tag or Cut Length(s) =" + app::strnumber(lengthenteredlines) +
                         crlf + crlf + "Bent Lines Recomputed =" + app::strnumber(bentlines - lengthenteredlines) +
                         crlf,
                     platform::vbOKOnly, "Recomputed Tag and Cut Lengths");
    cmdMiscmenuexit_Click();
}

void CADfrmMiscmenu::cmdReverttobackup_Click() {
    // Returns no result, so the menu closes in the same way whether or not a backup was brought
    // back.
    if (reverttobackup) skipfailure([&] { reverttobackup(); });
    cmdMiscmenuexit_Click();
}

void CADfrmMiscmenu::cmdRecutmode_Click() {
    // The menu holds no recut state of its own; the detailing screen's function does the
    // switching.
    if (recutmode) skipfailure([&] { recutmode(); });
    cmdMiscmenuexit_Click();
}

}  // namespace tools
