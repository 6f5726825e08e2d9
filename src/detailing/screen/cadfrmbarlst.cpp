/*
 * Carries the detailing screen from construction through start-up to its close. The constructor
 * ties the controls' events to the handlers, Form_Load reads settings and tables and prepares the
 * screen, and the first activation opens a release. Form_QueryUnload then decides whether a close
 * may go ahead, saves the release, gives back the job lock and quits the CAD program, before
 * Form_Unload ends the remaining forms. Most steps run under skipfailure, so one that fails does
 * not stop those after it. The bar list and settings live in app::state(), while flags such as
 * runended, closing and savebarlstinprogress tell the stages about each other.
 */
#include "detailing/screen/cadfrmbarlst.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/units/barsizes.h"
#include "app/startup/closing.h"
#include "app/startup/files.h"
#include "app/units/materiallookups.h"
#include "app/units/materials.h"
#include "app/units/materialslist.h"
#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/units/unitpricing.h"
#include "app/startup/waits.h"
#include "bending/marks/accessorylines.h"
#include "bending/catalogue/pinsizes.h"
#include "cad/connection/cadconnection.h"
#include "cad/connection/releasedrawing.h"
#include "cad/preferences/cadsetup.h"
#include "datafiles/settings/backupsettings.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/records/lockfiles.h"
#include "datafiles/jobfiles/macrofiles.h"
#include "datafiles/records/names.h"
#include "datafiles/records/recordarrays.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/settings/settings.h"
#include "datafiles/jobfiles/shapemaster.h"
#include "datafiles/settings/smallsettings.h"
#include "datafiles/jobfiles/stocklap.h"
#include "detailing/screen/barlstlayout.h"
#include "detailing/screen/cadfrmzgetrelno.h"
#include "exchange/sqlmirror.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"
#include "platform/forms/endsignals.h"
#include "platform/files/filesystem.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/instance.h"
#include "platform/files/textcodec.h"
#include "platform/forms/ui.h"
#include "printing/core/printsetup.h"
#include "functioncodes/engine/functionlines.h"

namespace detailing {

namespace {

using platform::Cursor;

void hourglass() { platform::ui().setcursor(Cursor::Hourglass); }
void normalcursor() { platform::ui().setcursor(Cursor::Default); }

using platform::skipfailure;

}  // namespace

// The handlers capture this, so the form must stay at one address for as long as its controls can
// raise events.
CADfrmBarlst::CADfrmBarlst() : Form("CADfrmBarlst") {
    setCaption("DorozAZU Detailing Screen");
    setKeyPreview(true);
    // The layout table places the first comment box, so one has to exist before
    // placedesignedcontrols; makecommentboxes has its turn in formloadsub.
    txtComment.resize(1);
    placedesignedcontrols();
    // These four boxes only show text: the program fills them and the user cannot type in them.
    txtJobRelInfo.setLocked(true);
    FieldPrompt.setLocked(true);
    txtWtrunningtotal.setLocked(true);
    txtWhichline.setLocked(true);
    // The scroll bar is the top line: 1 until a list gives it a range.
    vsbCurrenttopindex.setMin(1);
    vsbCurrenttopindex.setMax(1);
    vsbCurrenttopindex.setValue(1);
    // Tied only after the range and value are set, so setting them above does not run the change
    // handler on a half-built form.
    vsbCurrenttopindex.onChange = [this] { vsbCurrenttopindex_Change(); };
    // The wheel over the grid moves the scroll bar, three lines a notch.
    zgrid.onMouseWheel = [this](int notches) { skipfailure([&] { settopline(topline() + 3 * notches); }); };
    // Handlers wrapped in skipfailure end quietly when they fail. Those tied without it, such as
    // zgrid_LostFocus, pass a failure on to whatever raised the event. Key codes come by
    // reference, so a handler can change the key.
    zgrid.onChange = [this](int col, int row) { skipfailure([&] { zgrid_Change(col, row); }); };
    zgrid.onKeyDown = [this](int& keycode, int shift) { skipfailure([&] { zgrid_KeyDown(keycode, shift); }); };
    zgrid.onKeyPress = [this](int& keyascii) { skipfailure([&] { zgrid_KeyPress(keyascii); }); };
    zgrid.onKeyUp = [this](int& keycode, int shift) { skipfailure([&] { zgrid_KeyUp(keycode, shift); }); };
    zgrid.onLostFocus = [this] { zgrid_LostFocus(); };
    // cancel goes through by reference: the handler can hold the user in the cell, and a value it
    // set before failing still counts.
    zgrid.onLeaveCell = [this](int col, int row, int newcol, int newrow, bool& cancel) {
        skipfailure([&] { zgrid_LeaveCell(col, row, newcol, newrow, cancel); });
    };
    zgrid.onClick = [this](int col, int row) { skipfailure([&] { zgrid_Click(col, row); }); };
    zgrid.onDblClick = [this](int col, int row) { skipfailure([&] { zgrid_DblClick(col, row); }); };
    Zgriddims.onLostFocus = [this] { skipfailure([&] { dimsentryfinish(); }); };
    Zgriddims.onChange = [this](int col, int row) { skipfailure([&] { Zgriddims_Change(col, row); }); };
    Zgriddims.onDblClick = [this](int col, int row) { skipfailure([&] { Zgriddims_DblClick(col, row); }); };
    Zgriddims.onGotFocus = [this] { skipfailure([&] { Zgriddims_GotFocus(); }); };
    Zgriddims.onKeyDown = [this](int& keycode, int shift) { skipfailure([&] { Zgriddims_KeyDown(keycode, shift); }); };
    Zgriddims.onKeyPress = [this](int& keyascii) { skipfailure([&] { Zgriddims_KeyPress(keyascii); }); };
    Zgriddims.onLeaveCell = [this](int col, int row, int newcol, int newrow, bool& cancel) {
        skipfailure([&] { Zgriddims_LeaveCell(col, row, newcol, newrow, cancel); });
    };
    cmdAutocadcall.onClick = [this] { skipfailure([&] { cmdAutocadcall_Click(); }); };
    zgridfcn.onChange = [this](int col, int row) { skipfailure([&] { zgridfcn_Change(col, row); }); };
    zgridfcn.onLostFocus = [this] { skipfailure([&] { zgridfcn_LostFocus(); }); };
    zgridfcn.onKeyDown = [this](int& keycode, int shift) { skipfailure([&] { zgridfcn_KeyDown(keycode, shift); }); };
    zgridfcn.onKeyPress = [this](int& keyascii) { skipfailure([&] { zgridfcn_KeyPress(keyascii); }); };
    lstMats.onMouseDown = [this](int button, int shift, double x, double y) {
        lstMats_MouseDown(button, shift, x, y);
    };
    lstMats.onLostFocus = [this] { lstMats_LostFocus(); };
    lstMats.setFontName("Courier");
    lstFunctioncodes.onGotFocus = [this] { lstFunctioncodes_GotFocus(); };
    lstFunctioncodes.onLostFocus = [this] { lstFunctioncodes_LostFocus(); };
    lstFunctioncodes.onKeyDown = [this](int& keycode, int shift) { lstFunctioncodes_KeyDown(keycode, shift); };
    lstFunctioncodes.onMouseDown = [this](int button, int shift, double x, double y) {
        skipfailure([&] { lstFunctioncodes_MouseDown(button, shift, x, y); });
    };
    zgrid.onRightClick = [this](int type, int col, int row, double x, double y) {
        skipfailure([&] { zgrid_RightClick(type, col, row, x, y); });
    };
    cmdSavefile.onClick = [this] { skipfailure([&] { cmdSavefile_Click(); }); };
    cmdNewrelease.onClick = [this] { skipfailure([&] { cmdNewrelease_Click(); }); };
    cmdTakeoff.onClick = [this] { skipfailure([&] { cmdTakeoff_Click(); }); };
    cmdLibrary.onClick = [this] { skipfailure([&] { cmdLibrary_Click(); }); };
    cmdInsertbendtypes.onClick = [this] { skipfailure([&] { cmdInsertbendtypes_Click(); }); };
    cmdStretchedit.onClick = [this] { skipfailure([&] { cmdStretchedit_Click(); }); };
    cmdZorva97.onClick = [this] { skipfailure([&] { cmdZorva97_Click(); }); };
    // Two buttons, one in each row, lead to the same action; a change to one has to be made to the
    // other.
    cmdCadscr.onClick = [this] { skipfailure([&] { zcadsetfocus(); }); };
    cmdCadsetfocus.onClick = [this] { skipfailure([&] { zcadsetfocus(); }); };
    cmdCopycallouts.onClick = [this] { skipfailure([&] { cmdCopycallouts_Click(); }); };
    // The list never has fewer than one line.
    if (barlist().size() < 2) {
        // Lines count from 1 and entry 0 is no line, so a list of one line has size 2. The list
        // lives in the shared state and may already hold more, which is then left alone.
        int32_t one = 1;
        resetarraytotallines(one);
    }
    cmdLenmode.onClick = [this] { cmdLenmode_Click(); };
    cmdConvertIM.onClick = [this] { skipfailure([&] { cmdConvertIM_Click(); }); };
    cmdRecutallbutRorIlines.onClick = [this] { skipfailure([&] { cmdRecutallbutRorIlines_Click(); }); };
    cmdRecutalllines.onClick = [this] { skipfailure([&] { cmdRecutalllines_Click(); }); };
    cmdzBendingdetails.onClick = [this] { skipfailure([&] { cmdzBendingdetails_Click(); }); };
    cmd3Donoff.onClick = [this] { cmd3Donoff_Click(); };
    cmdMatlistonoff.onClick = [this] { cmdMatlistonoff_Click(); };
    cmdScadpreferenceline12onoff.onClick = [this] { cmdScadpreferenceline12onoff_Click(); };
    cmdAccessoriesonoroff.onClick = [this] { cmdAccessoriesonoroff_Click(); };
    cmdEntrytips.onClick = [this] { cmdEntrytips_Click(); };
    cmdMiscmenu.onClick = [this] { cmdMiscmenu_Click(); };
    cmdSetup.onClick = [this] { cmdSetup_Click(); };
    cmdTextht.onClick = [this] { cmdTextht_Click(); };
    ComboTextht.onClick = [this] { ComboTextht_Click(); };
    ComboTextht.onKeyDown = [this](int& keycode, int shift) { ComboTextht_KeyDown(keycode, shift); };
    ComboTextht.onLostFocus = [this] { ComboTextht_LostFocus(); };
    cmdTotalweight.onClick = [this] { cmdTotalweight_Click(); };
    cmTotwtrefresh.onClick = [this] { cmTotwtrefresh_Click(); };
    // Kept as a replaceable function. This default ends the process on the spot and does not
    // return, so nothing after the call runs.
    endrun = [] { std::exit(0); };
}

CADfrmBarlst::~CADfrmBarlst() = default;

// The list belongs to the application state, not to this form, so it outlives the form and every
// reader of that state sees the same lines.
std::vector<datafiles::Barline>& CADfrmBarlst::barlist() { return app::state().detailing.barlist; }

// The name only labels the step at the call; it is not used, and a failed step is passed over
// without a report.
void CADfrmBarlst::step(const std::string& /*name*/, const std::function<void()>& action) { skipfailure(action); }

void CADfrmBarlst::endtherun() {
    // Set before the call: when endrun is replaced by something that returns, Form_Load,
    // Form_Activate and Form_QueryUnload still see that the run is over.
    runended = true;
    if (endrun) endrun();
}

// ---------------------------------------------------------------- start-up

void CADfrmBarlst::Form_Load() {
    forminitsub();
    // A second copy has been refused; without this return it would go on to build the screen.
    if (runended) return;
    // Both clocks start now. autosavemaybe measures from lastsavetime, so without a start here the
    // first check would count from an unset time and save at once.
    lastsavetime = platform::clock().now();
    lastweightrefresh = platform::clock().now();
    formloadsub();
}

// The order matters: settings are read first, then the lock is taken, and only then come the
// preferences and tables. Each read is a step of its own, so a file that cannot be read leaves the
// others to load.
void CADfrmBarlst::forminitsub() {
    auto& s = app::state();
    step("cadedition", [&] { s.core.cadedition = true; });
    step("readparms", [] { datafiles::readparms(); });
    // One copy a data root; the refusal comes after the settings were read
    // and ends the run without the closing sequence.
    platform::InstanceLock lock = platform::InstanceLock::Held;
    std::string lockproblem;
    // lock starts as Held, so if the attempt itself fails with an error the run goes on as though
    // it had the lock. Only the two answers tested below change the course.
    step("single copy", [&] { lock = platform::lockinstance(&lockproblem); });
    if (lock == platform::InstanceLock::Another) {
        skipfailure([] {
            platform::msgbox("DorozAZU Is Already Running", platform::vbCritical, "DorozAZU Startup");
        });
        endtherun();
        return;
    }
    // A root where not even the lock can be made cannot take the data
    // either: the run is read-only (kept through later settings readings).
    if (lock == platform::InstanceLock::Unwritable) {
        s.settings.readonlyaccepted = true;
        s.core.readonlysession = true;
        skipfailure([&] {
            platform::msgbox("DorozAZU cannot write in its data folder: " + lockproblem + ".\r\n\r\n" +
                                 "DorozAZU Read Only Mode is now set for this session - No Changes allowed",
                             platform::vbExclamation, "DorozAZU Startup");
        });
    }
    step("loadcadprefs", [] { cad::loadcadprefs(); });
    // Only this copy runs on this data root now: what killed runs left is theirs.
    if (!s.core.readonlysession) step("leftovers", [] { cad::removeleftoverdrawingfiles(); });
    step("setentitytypecodes", [] { cad::setentitytypecodes(); });
    step("readparmsos", [] {
        // The call needs somewhere to put this number; it is not used here.
        int16_t lastline = 0;
        datafiles::readparmsos(lastline);
    });
    step("loadmaterialfile", [] { app::loadmaterialfile(); });
    step("accessorymaterials", [] { app::accessorymaterials(); });
    step("loadsizetablefile", [] { app::loadsizetablefile(); });
    step("loadmacrofile", [&] {
        // The table is given its full size, blank, before the load. The empty argument stands
        // where formloadsub later passes the current job's number.
        s.datafiles.macroformulas.assign(datafiles::macroentries + 1, "");
        datafiles::loadmacrofile("");
    });
    step("readbackupsettings", [] { datafiles::readbackupsettings(); });
    step("loadcompanytable", [] { printing::loadcompanytable(); });
    step("readpricingparms", [] { app::readpricingparms(); });
    step("readdefaultstocklap", [] { datafiles::readdefaultstocklap(); });
    step("pinsizesfile", [] { bending::pinsizesfile(); });
    step("readshapemaster", [&] {
        // Cut back to a single blank record first, so no record of an earlier read stays behind
        // the new ones.
        s.datafiles.shapemaster.assign(1, datafiles::Shapemasterrecord{});
        datafiles::readshapemaster(s.datafiles.shapemaster, "");
    });
    step("initprintercodes", [] { printing::initprintercodes(); });
    // The form's own method of that name, which fills the list box as well as the shared code
    // table.
    step("fcncodelist", [this] { fcncodelist(); });
    step("fcngrouplines", [&] { s.functioncodes.fcngrouplines.assign(1, datafiles::Barline{}); });
    step("keepprintsettings", [] { printing::keepprintsettings(true); });
    step("featurenotices", [] { cad::featurenotices(); });
}

// Prepares the visible screen from what forminitsub read. Each piece is guarded separately, so a
// control or file that fails does not keep the rest from appearing.
void CADfrmBarlst::formloadsub() {
    auto& s = app::state();
    // Answering No changes nothing: a session that forminitsub already made read-only stays so.
    if (s.cad.askreadonly) {
        skipfailure([&] {
            if (platform::msgbox("DorozAZU: Do you want to Set Read Only Mode - No Changes allowed?",
                                 platform::vbYesNo, "Set Read Only Mode - No Changes?") == platform::vbYes) {
                app::beep();
                // Set before the message is shown, so the session is read-only even if the message
                // fails.
                s.core.readonlysession = true;
                const std::string text = "DorozAZU Read Only Mode is now set for this session - No Changes allowed";
                platform::msgbox(text, platform::vbOKOnly, text);
            }
        });
    }
    hourglass();
    skipfailure([&] { setvalueforxor25lines(); });
    skipfailure([&] { makecommentboxes(); });
    skipfailure([&] {
        s.datafiles.shapemaster.assign(1, datafiles::Shapemasterrecord{});
        datafiles::readshapemaster(s.datafiles.shapemaster, "");
    });
    skipfailure([&] { datafiles::loadmacrofile(s.core.currentjob.Jobnumber.raw()); });
    skipfailure([&] { cmdLenmode.setVisible(!s.settings.unionrule); });
    recuttingon = false;
    accessoriesshown = false;
    // While this flag is true barlistsaveable refuses every save, so a newly loaded screen has to
    // start with it false.
    lengthmodeswitched = false;
    skipfailure([&] { cmdRecutalllines.setVisible(false); });
    skipfailure([&] { cmdRecutallbutRorIlines.setVisible(false); });
    skipfailure([&] { setmodes(); });
    skipfailure([&] { cadfrmbarlstmakesmall(false); });
    skipfailure([&] {
        // The name is joined on directly, so miscfolder has to end in a backslash already.
        const std::string folder = s.settings.miscfolder + "bendsbmp\\";
        if (!app::folderexists(folder)) app::makefolder(folder);
    });
    skipfailure([&] { txtJobRelInfo.setText(Jobrelinfoline()); });
    skipfailure([&] { filenamegetallfilesdetdecdee(true); });
    skipfailure([&] { zgridfcn.setVisible(false); });
    skipfailure([&] { setupgrid(); });
    skipfailure([&] { zgrid.setTabIndex(0); });
    skipfailure([&] { cmdCadsetfocus.setVisible(true); });
    skipfailure([&] {
        lstFunctioncodes.setVisible(false);
        lstFunctioncodes.setTabIndex(0);
    });
    skipfailure([&] {
        showpageforline(1);
        zactivaterowcol(1, Leftmostcolpermode());
    });
    // Comes last, so the notice replaces any prompt the steps above have put in the box.
    if (!startnotice.empty()) skipfailure([&] { FieldPrompt.setText(startnotice); });
    normalcursor();
}

void CADfrmBarlst::Form_Activate() {
    if (firstactivationdone || runended) return;
    // Set before newreleasesub runs, so an activation that arrives while it is still at work
    // returns at once instead of starting it again.
    firstactivationdone = true;
    skipfailure([&] { newreleasesub(true); });
    if (runended) return;
    // Form_QueryUnload lets a close through straight away when mustend is set, so this unload asks
    // nothing and saves nothing.
    if (mustend) {
        skipfailure([&] { Unload(); });
    } else {
        closing = false;
    }
}

void CADfrmBarlst::setvalueforxor25lines() {
    const auto& cad = app::state().cad;
    pagesize = popuplayout ? cad.popuppagesize : cad.mainpagesize;
    // Only 1 to 50 rows are accepted; 0 or 60 both become 25. Called again after popuplayout
    // changes, it takes the other layout's setting.
    if (pagesize < 1 || pagesize > 50) pagesize = 25;
}

// setunitmodes goes first, because the title is built from the unit text and the last line hands
// the length unit on to the CAD side.
void CADfrmBarlst::setmodes() {
    auto& s = app::state();
    skipfailure([] { app::setunitmodes(); });
    skipfailure([&] { setprompts(); });
    std::string text;
    skipfailure([&] { text = "DorozAZU - " + app::uppercase(Mode()) + " Mode - " + app::unitmodetext(); });
    skipfailure([&] { setCaption(captionaddmacro(text)); });
    s.cad.cadlengthimperial = s.core.lengthimperial;
}

// Column prompts come with the row entry.
std::string CADfrmBarlst::captionaddmacro(const std::string& caption) {
    auto& s = app::state();
    std::string result = caption;
    // Everything from an earlier suffix on is cut, so repeated calls do not pile up. "Title -
    // Macros File=A - Stock/Lap File=12" goes back to "Title" before the new parts are added.
    const auto at = result.find(" - Macros File=");
    if (at != std::string::npos) result.erase(at);
    result += " - Macros File=" + s.datafiles.macrofolder;
    const std::string jobnumber = s.core.currentjob.Jobnumber.raw();
    bool joblap = false;
    skipfailure([&] {
        const std::string file = datafiles::stocklapfolder(jobnumber);
        // A read-only session never counts as having a file of its own, so it neither reads nor
        // names one here.
        joblap = !s.core.readonlysession && !file.empty() && app::fileexists(file);
    });
    if (joblap) {
        // More than a title: building the caption also reads the job's stock and lap values. A
        // failed read still leaves the file named in the title.
        skipfailure([&] { datafiles::readstocklap(0, jobnumber); });
        result += " - Stock/Lap File=" + app::replacetext(app::trimnulls(jobnumber), " ", "");
    }
    // At most one of these notices appears. Read-only comes before the mirror, and the F12 hint
    // shows only when neither applies and no stock/lap file lengthens the title.
    if (s.core.readonlysession) {
        result += "     **** READ ONLY MODE ****";
    } else if (exchange::edbactive()) {
        // The grid is locked while the mirror is on: say why.
        result += "     **** VIEW ONLY: the SQL mirror is on (settings line 468) ****";
    } else if (!joblap) {
        result += "     Press F12 for Popup Screen";
    }
    return result;
}

void CADfrmBarlst::fcncodelist() {
    // Calls the function of the namespace, not this method again, so that the codes are up to date
    // before the box is refilled.
    functioncodes::fcncodelist();
    lstFunctioncodes.Clear();
    const auto& codes = app::state().functioncodes.functioncodes;
    // Starts at 1 because entry 0 is no code to list: the first item in the box is entry 1 of the
    // table.
    for (std::size_t i = 1; i < codes.size(); ++i) lstFunctioncodes.AddItem(codes[i]);
}

// ---------------------------------------------------------------- releases

std::string CADfrmBarlst::Jobrelinfoline() {
    // With no release open the line becomes the instruction for choosing one.
    if (app::isblank(detfilename))
        return "Click in the list above to choose a Release, or Enter Release >>> at the top right of this screen.";
    const auto& s = app::state();
    // The release's name, as the user typed it: the file's extension is no part of it.
    std::string text = app::trimnulls(datafiles::barlistbasename(detfilename));
    // The job number stands in when the file name gives nothing. A full line reads like "101A -
    // North Garage - City Works - Footings"; the last part is dropped when it is blank.
    if (app::isblank(text)) text = s.core.currentjob.Jobnumber.text();
    text += " - " + s.core.currentjob.Jobname.text() + " - " + s.core.currentjob.customer.text();
    if (!s.core.currentrelease.Materialusage.isblank()) text += " - " + s.core.currentrelease.Materialusage.text();
    return text;
}

// ---------------------------------------------------------------- closing

void CADfrmBarlst::quitcadprogram() {
    hourglass();
    app::waitseconds(0.1f);
    auto& cad = app::state().cad;
    // The document is let go before the program that owns it. The intellicad setting picks the
    // document and application of the same product throughout.
    skipfailure([&] { (cad.intellicad ? cad.icaddoc : cad.acaddoc).reset(); });
    skipfailure([&] {
        auto& application = cad.intellicad ? cad.icadapp : cad.acadapp;
        // Thrown only to leave this step: skipfailure takes it, and with no program running there
        // is nothing to quit.
        if (!application) throw platform::Error(platform::errInvalidCall, "No CAD program");
        application->Quit();
    });
    // A step of its own, so the reference is let go even when Quit fails.
    skipfailure([&] { (cad.intellicad ? cad.icadapp : cad.acadapp).reset(); });
}

// Setting cancel to 1 keeps the screen open. The stages run in a fixed order: refusals, leaving
// the release, the final save, giving back the lock, quitting the CAD program.
void CADfrmBarlst::Form_QueryUnload(int& cancel, int /*unloadmode*/) {
    // These closes go through with no question and no save: the run is already ending, or there is
    // nothing to keep.
    if (mustend || runended || terminating_) return;
    // Asked from a wait of this screen's own close or save (the close box
    // clicked, a signal's closing): what is under way cannot go on beneath
    // a second close, which would save again in its place. It is refused;
    // the close under way, or the one that comes once the save is over,
    // ends the screen.
    if (closesaving_ || savebarlstinprogress || savingreleasefiles_ > 0) {
        cancel = 1;
        return;
    }
    // Set before the close's first wait; a close refused on the way clears it.
    closesaving_ = true;
    // Holds references, so at each return it sees the final value of cancel. When the close goes
    // ahead the guard stays set, and a further request that still reaches the test above is
    // refused.
    struct Refused {
        const int& cancel;
        bool& guard;
        ~Refused() {
            if (cancel != 0) guard = false;
        }
    } refused{cancel, closesaving_};
    auto& s = app::state();
    // Taken once, before leavingreleasesub runs, so the later steps go by what was open when the
    // close began.
    const bool releaseopen = !app::isblank(detfilename);

    // Everything that can still refuse the close comes before the release
    // is left, so a refused close never leaves the user editing without
    // the job lock.
    if (popuplayout) {
        // In the popup layout a close acts as the F12 key instead, and the screen stays open; the
        // user has to close again.
        cancel = 1;
        f12waspressed();
        return;
    }
    if (releaseopen) {
        closing = true;
        if (lengthmodeswitched) {
            // The mode has to be switched back before the save. While it is on, barlistsaveable
            // says no, and savereleasefiles would save the drawing alone and still report success.
            skipfailure([&] { cmdLenmode_Click(); });
            app::waitseconds(1.0f);
        }
        // Says what is in the way, puts the user on that control and takes back both the close and
        // the closing flag. The caller still has to return after it.
        auto refuse = [&](const std::string& text, platform::Control& control) {
            app::soundalert();
            skipfailure([&] { platform::msgbox(text, platform::vbOKOnly, "Exiting DorozAZU"); });
            skipfailure([&] { control.SetFocus(); });
            cancel = 1;
            closing = false;
        };
        // Ending for the system, nobody is there to leave them: the list is
        // left as leaving it does and the input grid unread, and the close
        // goes ahead.
        if (platform::answeringdefaults()) {
            fcnlistlostfocus = true;
            skipfailure([&] { lstFunctioncodes.setVisible(false); });
            if (zgridfcn.visible()) leavefcninputgrid();
        }
        if (lstFunctioncodes.visible()) {
            refuse("Before leaving this screen, Please leave the detailing function code list", lstFunctioncodes);
            return;
        }
        if (zgridfcn.visible()) {
            refuse("Before leaving this screen, Please leave the detailing function code", zgridfcn);
            return;
        }
    }

    bool opcancelled = false, showchart = false;
    // Both answers start as false, so if this call fails before setting them the close goes on.
    skipfailure([&] { leavingreleasesub(opcancelled, showchart); });
    if (opcancelled) {
        if (showchart) skipfailure([&] { takeoffchartsub(); });
        cancel = 1;
        closing = false;
        skipfailure([&] { zgrid.SetFocus(); });
        return;
    }
    skipfailure([&] { leavinglineredocalloutmaybe(0); });
    // The close goes ahead: an input editing waiting on this screen returns.
    s.core.barlstclosing = true;
    zgridfcndone = true;
    // Without a release there is no list to save and no job lock to give back here. The CAD
    // program is then quit only if the setting asks for it, whereas after a saved release it is
    // always quit.
    if (!releaseopen) {
        if (s.cad.cadquitonclose) quitcadprogram();
        return;
    }
    closing = true;
    hourglass();
    app::waitseconds(0.05f);
    // A save already running finishes first; the wait is bounded so a
    // save that never ends cannot hold the program open.
    for (int i = 0; savebarlstinprogress && i < 1200; ++i) app::waitseconds(0.05f);
    // No typing may reach the list while it is written. When the save fails and the user stays,
    // staywithunsavedwork enables the form again.
    skipfailure([&] { setEnabled(false); });
    bool saved = false;
    // As a final save it cuts the list after its last used line, keeping at least one, and also
    // saves and closes the drawing. saved stays false if the call fails part way.
    skipfailure([&] { saved = savereleasefiles(true, false, true, true); });
    // The same bound as before the save: 1200 waits of 0.05 seconds, about a minute.
    for (int i = 0; savebarlstinprogress && i < 1200; ++i) app::waitseconds(0.05f);
    if (!saved) {
        if (!platform::answeringdefaults()) {
            // The user can make room and save again: the close waits.
            cancel = 1;
            closing = false;
            // Raised above for a close that was going ahead; the screen stays in use, so it is
            // taken back.
            s.core.barlstclosing = false;
            staywithunsavedwork("Exiting DorozAZU");
            return;
        }
        // Nobody is there to make room: the work goes where the next open finds it.
        keeprecoverycopy();
        // Has to follow keeprecoverycopy, which reads the drawing from the open document. False
        // closes it without saving, so its file stays as the last good save left it.
        skipfailure([] {
            auto& document = cad::caddoc();
            if (document && !document->closed()) document->Close(false);
            document.reset();
        });
    }
    // The callout range points at lines of the release just closed, so it is emptied.
    s.cad.calloutfirstline = 0;
    s.cad.calloutlastline = 0;
    // Only once the list and the drawing are saved may another station open the job.
    givebackjoblock();
    quitcadprogram();
}

void CADfrmBarlst::Form_Unload(int& /*cancel*/) {
    app::state().core.barlstclosing = true;
    zgridfcndone = true;
    // Form_Terminate unloads all forms, which can lead back here for this one; the flag stops a
    // second round.
    if (terminating_) return;
    app::waitseconds(0.1f);
    terminating_ = true;
    Form_Terminate();
}

void CADfrmBarlst::Form_Terminate() {
    // Set here as well, for a call that does not come through Form_Unload.
    terminating_ = true;
    app::unloadallforms();
}

}  // namespace detailing
