/*
 * Shows a column of tool buttons and turns clicks into calls of functions handed over by the
 * screen's owner. Each function is tested before the call, so it may stay unset. The handlers then
 * hide the form, except the bar list one, which goes on to ask for a control code, file name, job
 * and release and has an asa file created from them. The error scan serves both its own button and
 * that file creation.
 */
#include "tools/miscmenu.h"

#include <string>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "datafiles/settings/lastused.h"
#include "datafiles/records/names.h"
#include "exchange/asabarlist.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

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
    // Takes top by reference, so the order of the calls is the order on the screen: the six
    // buttons land at 360, 780, 1200, 1620, 2040 and 2460 and leave top at 2880, which puts Exit
    // at 3120 and makes the form 4080 high.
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
    if (barlistprintout) platform::skipfailure([&] { barlistprintout(); });
    const std::string title = "File Creation";
    const std::string crlf = "\r\n";
    auto failed = [] {
        app::soundalert();
        platform::msgbox("File NOT created", platform::vbOKOnly, "File Creation FAILED");
    };
    if (platform::msgbox("Create asa barlist file", platform::vbYesNo, title) != platform::vbYes) return;

    std::string prompt = "Enter Control Code (2 or 3 or 4 characters): ";
    const std::string last = app::trimnulls(datafiles::readcontrolcodelast());
    if (!app::isblank(last)) prompt = "Note: The most recently entered control code was: " + last + crlf + crlf + prompt;
    std::string code;
    for (;;) {
        code = app::uppercase(app::trimnulls(platform::inputbox(prompt, title, "")));
        if (code.empty()) return failed();
        if (code.size() >= 2 && code.size() <= 4) break;
        app::soundalert();
    }

    // A reference into the program-wide state: an extension typed below is kept for the next run,
    // even if a later question is left empty.
    std::string& extension = app::state().detailing.asafileextension;
    std::string name;
    for (;;) {
        if (app::isblank(extension)) extension = ".XXX";
        // With code AB and extension .XXX the box offers LAB.XXX, and an answer still holding .XXX
        // is asked for again. Answering LAB.K12 stores .K12, so the next run offers that ending
        // and adds "if necessary" to the prompt.
        const bool placeholder = app::uppercase(extension).find(".XXX") != std::string::npos;
        const std::string fileprompt = "asa file name: " + crlf + crlf + "First Mouse Click to the right, and then, " +
                                       crlf + (placeholder ? "" : "if necessary, ") + "replace " + extension +
                                       " with the location code";
        name = app::uppercase(app::trimnulls(platform::inputbox(fileprompt, title, "L" + code + extension)));
        if (name.empty()) return failed();
        if (name.find(".XXX") != std::string::npos) {
            app::soundalert();
            continue;
        }
        // Everything from the first dot on is stored; a name without a dot leaves the extension as
        // it was.
        if (const std::size_t dot = name.find('.'); dot != std::string::npos)
            extension = app::uppercase(app::trimnulls(name.substr(dot)));
        break;
    }

    // References to the current records, passed on as they stand; the numbers typed below go
    // beside them and are not written into them here.
    datafiles::Jobrecord& job = app::state().core.currentjob;
    datafiles::Releaserecord& release = app::state().core.currentrelease;
    const std::string jobnumber =
        app::uppercase(app::trimnulls(platform::inputbox("Enter Job Number", title, app::uppercase(job.Jobnumber.text()))));
    if (jobnumber.empty()) return failed();
    const std::string releasenumber = app::uppercase(app::trimnulls(platform::inputbox(
        "Enter Release Number", title, datafiles::releasesuffix(app::uppercase(release.Releasenumber.text())))));
    if (releasenumber.empty()) return failed();
    // Runs after the last question and before the file is created. The scan hands back no result,
    // so a canceled scan does not stop the creation.
    if (platform::msgbox("Scan for errors/adjustments prior to creating asa barlist file?", platform::vbYesNo, title) ==
        platform::vbYes)
        Errorandadjustmentscansub();

    const std::string barlistfile = app::state().detailing.miscmenufile;
    if (!exchange::createasabarlist(barlistfile, name, jobnumber, releasenumber, code, job, release))
        return failed();
    app::soundfinished();
    // Remembered after success, so a run that was given up or failed leaves the earlier code in
    // the prompt's note.
    platform::skipfailure([&] { datafiles::writecontrolcodelast(code); });
    platform::msgbox("File Successfully Created: " + name + crlf + crlf + "Created from ZORVA 97 File: " + barlistfile +
                         crlf + crlf + "Embedded Job Number: " + jobnumber + crlf + crlf +
                         "Embedded Release Number: " + releasenumber + crlf + crlf + "Embedded Control Code: " + code,
                     platform::vbOKOnly, title);
}

void CADfrmMiscmenu::cmdPrintplacementlist_Click() {
    // Called without skipfailure, unlike the other commands: an exception here leaves the method
    // before Hide, so the form is not hidden.
    if (placementlist) placementlist(false);
    app::waitseconds(0.1f);
    Hide();
}

void CADfrmMiscmenu::cmdScanerrors_Click() {
    Errorandadjustmentscansub();
    Hide();
}

// Leaves the form showing, as the file creation calls it midway and goes on; the button's handler
// hides it afterwards. The scan sets the flag through its reference, and that picks the message.
void CADfrmMiscmenu::Errorandadjustmentscansub() {
    bool cancelscan = false;
    platform::ui().setcursor(platform::Cursor::Hourglass);
    if (errorscan) platform::skipfailure([&] { errorscan(cancelscan); });
    platform::ui().setcursor(platform::Cursor::Default);
    platform::msgbox(cancelscan ? "Error Scan Canceled" : "All Lines Have been Scanned", platform::vbOKOnly,
                     "Error and Adjustment Scan");
}

// The command fills both counts through references, and the lines recomputed are their difference:
// 12 bent lines, 3 of them with entered lengths, show 9.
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
