/*
 * Runs the bar-list screen from start-up to closing: reads settings and tables, asks for a
 * release, shows its lines in a grid, saves them and quits the CAD program. Form_Load prepares the
 * shared state and the grid, and the first Form_Activate then asks for a release through
 * newreleasesub. A non-blank detfilename means a release is open; its lines sit in app::state(),
 * where element 0 is unused, so a line number is also its index. topline and pagesize tie those
 * lines to grid rows. Many steps run inside skipfailure, so that one failing does not stop the
 * ones after it.
 */
#include "detailing/cadfrmbarlst.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/barsizes.h"
#include "app/closing.h"
#include "app/files.h"
#include "app/materiallookups.h"
#include "app/materials.h"
#include "app/materialslist.h"
#include "app/lengths.h"
#include "app/numbers.h"
#include "app/state.h"
#include "app/text.h"
#include "app/unitpricing.h"
#include "app/waits.h"
#include "bending/accessorylines.h"
#include "bending/pinsizes.h"
#include "cad/cadconnection.h"
#include "cad/cadsetup.h"
#include "datafiles/backupsettings.h"
#include "datafiles/barlistfiles.h"
#include "datafiles/jobmaster.h"
#include "datafiles/lockfiles.h"
#include "datafiles/macrofiles.h"
#include "datafiles/names.h"
#include "datafiles/recordarrays.h"
#include "datafiles/releasefiles.h"
#include "datafiles/settings.h"
#include "datafiles/shapemaster.h"
#include "datafiles/smallsettings.h"
#include "datafiles/stocklap.h"
#include "detailing/barlstlayout.h"
#include "detailing/cadfrmzgetrelno.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/filesystem.h"
#include "platform/instance.h"
#include "platform/textcodec.h"
#include "platform/ui.h"
#include "printing/printsetup.h"
#include "functioncodes/functionlines.h"

namespace detailing {

namespace {

using platform::Cursor;

void hourglass() { platform::ui().setcursor(Cursor::Hourglass); }
void normalcursor() { platform::ui().setcursor(Cursor::Default); }

using platform::skipfailure;

// The quantity text of a value: the whole number and one blank; nothing
// for 0 or less.
std::string quantitytext(int32_t value) {
    if (value <= 0) return "";
    return std::to_string(value) + " ";
}

std::string rtrimtext(const std::string& text) { return app::rtrimnulls(text); }

// Column headers, widths, input limits, right alignment and locks of the
// bar-list grid, by column (element 0 unused). Columns without a header
// are always hidden.
struct Column {
    const char* header;
    double width;
    int limit;  // 0: no limit
    bool right;
    bool locked;
};
// The entries are positional and the first one only fills element 0, so inserting or removing one
// shifts all later columns and the fixed column numbers used in setupgrid, setmodevisible and
// linecelltext. setupgrid adjusts a copy of an entry where a setting changes its header, width or
// limit.
constexpr Column columns[gridcolumns + 1] = {
    {"", 0, 0, false, false},
    {"F", 3, 2, false, false},        {"L", 3, 2, false, false},
    {"Ep", 3, 2, false, false},       {"", 3, 0, false, false},
    {"Ca#", 5, 4, false, true},       {"C", 4, 3, false, true},
    {"X", 4, 3, false, false},        {"Rq", 4, 3, false, false},
    {"Lin", 6, 0, false, true},       {"", 3, 0, false, false},
    {"Code", 6, 4, false, false},     {"+", 2, 2, false, false},
    {"X", 4, 3, true, false},         {"", 3, 0, false, false},
    {"Qty", 6, 15, true, false},      {"Sz/Gr", 8, 6, false, false},
    {"Ep", 3, 2, false, false},       {"TagLen", 8, 6, false, false},
    {"CutLen", 8, 6, false, false},   {"Mark", 10, 8, false, false},
    {"Typ", 5, 3, false, false},      {"", 3, 0, false, false},
    {"Note", 35, 30, false, false},   {"", 3, 0, false, false},
    {"  A  ", 8, 6, false, false},    {"  B  ", 8, 6, false, false},
    {"  C  ", 8, 6, false, false},    {"  D  ", 8, 6, false, false},
    {"  E  ", 8, 6, false, false},    {"  F  ", 8, 6, false, false},
    {"  G  ", 8, 6, false, false},    {"  J  ", 8, 6, false, false},
    {"  O  ", 8, 6, false, false},    {"  H  ", 8, 6, false, false},
    {"  K  ", 8, 6, false, false},    {"  R  ", 8, 6, false, false},
    {"Wt Lbs", 9, 0, true, true},     {"Units", 7, 5, false, false},
    {"Acc Lbs", 9, 5, true, false},   {"Accessories Description", 33, 30, false, false},
    {"R/I", 5, 1, false, false},      {"ShipQTY", 10, 5, true, false},
    {"ShipLen", 10, 6, true, false},
};

}  // namespace

// Wires the controls to their handlers but reads no settings and loads no data; that waits for
// Form_Load. txtComment starts with one empty element so that formloadsub can number its boxes
// from 1.
CADfrmBarlst::CADfrmBarlst() : Form("CADfrmBarlst") {
    setCaption("DorozAZU Detailing Screen");
    setKeyPreview(true);
    txtComment.resize(1);
    placedesignedcontrols();
    txtJobRelInfo.setLocked(true);
    FieldPrompt.setLocked(true);
    txtWtrunningtotal.setLocked(true);
    txtWhichline.setLocked(true);
    cmdLenmode.onClick = [this] { cmdLenmode_Click(); };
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
    // Held in a replaceable function so that the way the run ends can be changed without touching
    // endtherun. std::exit does not return and does not destroy the local objects of the callers
    // still on the stack.
    endrun = [] { std::exit(0); };
}

CADfrmBarlst::~CADfrmBarlst() = default;

// Returns the shared list itself, not a copy. The reference to the vector stays good after assign
// or resize, but references to single lines taken before that do not.
std::vector<datafiles::Barline>& CADfrmBarlst::barlist() { return app::state().detailing.barlist; }

// The name is recorded before the action runs, so startupsteps keeps the order of the steps and
// also lists one that failed.
void CADfrmBarlst::step(const std::string& name, const std::function<void()>& action) {
    startupsteps.push_back(name);
    skipfailure(action);
}

// runended is set first because endrun may be empty or may return. Form_Load, Form_Activate and
// Form_QueryUnload test the flag and then do no more work.
void CADfrmBarlst::endtherun() {
    runended = true;
    if (endrun) endrun();
}

// ---------------------------------------------------------------- start-up

void CADfrmBarlst::Form_Load() {
    // May end the run when another copy holds the data root, so the flag is tested before any
    // screen work starts.
    forminitsub();
    if (runended) return;
    const double now = platform::clock().secondsSinceMidnight();
    // The save time is kept in whole seconds, with halves going to the even number: 36000.5
    // becomes 36000. The weight refresh time keeps its fraction.
    lastsavetime = static_cast<int32_t>(app::roundhalfeven(now));
    lastweightrefresh = now;
    formloadsub();
}

// Fills the shared state that the rest of the screen reads. Each reader is a step of its own, so a
// missing or damaged file costs only that table and not the whole start-up.
void CADfrmBarlst::forminitsub() {
    auto& s = app::state();
    step("cadedition", [&] { s.core.cadedition = true; });
    step("readparms", [] { datafiles::readparms(); });
    // One copy a data root; the refusal comes after the settings were read
    // and ends the run without the closing sequence.
    platform::InstanceLock lock = platform::InstanceLock::Held;
    std::string lockproblem;
    // lock starts as Held, so if this step fails before assigning it, start-up goes on as if this
    // were the only copy.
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
        // This flag is what stops writing later: savebarlst returns early, zzgetrelno creates no
        // detailing file and setupgrid locks every cell.
        s.core.readonlysession = true;
        skipfailure([&] {
            platform::msgbox("DorozAZU cannot write in its data folder: " + lockproblem + ".\r\n\r\n" +
                                 "DorozAZU Read Only Mode is now set for this session - No Changes allowed",
                             platform::vbExclamation, "DorozAZU Startup");
        });
    }
    step("loadcadprefs", [] { cad::loadcadprefs(); });
    step("setentitytypecodes", [] { cad::setentitytypecodes(); });
    // readparmsos hands back a line number through its argument; nothing here needs it, so it goes
    // into a local that is dropped.
    step("readparmsos", [] {
        int16_t lastline = 0;
        datafiles::readparmsos(lastline);
    });
    step("loadmaterialfile", [] { app::loadmaterialfile(); });
    step("accessorymaterials", [] { app::accessorymaterials(); });
    step("loadsizetablefile", [] { app::loadsizetablefile(); });
    // The table is sized before loading, with one element more than macroentries so that the index
    // macroentries itself is valid. The blank name loads without a job; formloadsub and zzgetrelno
    // load again with the job number.
    step("loadmacrofile", [&] {
        s.datafiles.macroformulas.assign(datafiles::macroentries + 1, "");
        datafiles::loadmacrofile("");
    });
    step("readbackupsettings", [] { datafiles::readbackupsettings(); });
    step("loadcompanytable", [] { printing::loadcompanytable(); });
    step("readpricingparms", [] { app::readpricingparms(); });
    step("readdefaultstocklap", [] { datafiles::readdefaultstocklap(); });
    step("pinsizesfile", [] { bending::pinsizesfile(); });
    step("readshapemaster", [&] {
        s.datafiles.shapemaster.assign(1, datafiles::Shapemasterrecord{});
        datafiles::readshapemaster(s.datafiles.shapemaster, "");
    });
    step("initprintercodes", [] { printing::initprintercodes(); });
    step("fcncodelist", [this] { fcncodelist(); });
    step("fcngrouplines", [&] { s.functioncodes.fcngrouplines.assign(1, datafiles::Barline{}); });
    step("keepprintsettings", [] { printing::keepprintsettings(true); });
    step("featurenotices", [] { cad::featurenotices(); });
}

// Prepares the screen in an order that matters: the read-only question comes before setupgrid,
// which locks the cells by its answer, and the page size is settled before the comment boxes and
// grid rows that are counted by it. The first page is drawn last, once the grid has its rows and
// columns.
void CADfrmBarlst::formloadsub() {
    auto& s = app::state();
    if (s.cad.askreadonly) {
        skipfailure([&] {
            if (platform::msgbox("DorozAZU: Do you want to Set Read Only Mode - No Changes allowed?",
                                 platform::vbYesNo, "Set Read Only Mode - No Changes?") == platform::vbYes) {
                app::beep();
                s.core.readonlysession = true;
                const std::string text = "DorozAZU Read Only Mode is now set for this session - No Changes allowed";
                platform::msgbox(text, platform::vbOKOnly, text);
            }
        });
    }
    hourglass();
    skipfailure([&] { setvalueforxor25lines(); });
    skipfailure([&] {
        // Starting from the present size means only missing boxes are made. With the one empty
        // element from the constructor and a page size of 25, this makes boxes 1 to 25; a second
        // run with the same page size makes none.
        for (int32_t i = static_cast<int32_t>(txtComment.size()); i <= pagesize; ++i) {
            txtComment.push_back(
                std::make_unique<platform::TextBox>(*this, "txtComment(" + std::to_string(i) + ")"));
            // At the first box's designed place until the row entry puts
            // one beside its row.
            if (const auto* d = designedcontrol("txtComment")) txtComment.back()->Move(d->left, d->top, d->width, d->height);
        }
    });
    skipfailure([&] {
        s.datafiles.shapemaster.assign(1, datafiles::Shapemasterrecord{});
        datafiles::readshapemaster(s.datafiles.shapemaster, "");
    });
    skipfailure([&] { datafiles::loadmacrofile(s.core.currentjob.Jobnumber.raw()); });
    skipfailure([&] { cmdLenmode.setVisible(!s.settings.unionrule); });
    // These flags are cleared before setupgrid runs, because it takes the colours, locks and
    // hidden columns from the first two. A set lengthmodeswitched would also keep savebarlst from
    // writing.
    recuttingon = false;
    accessoriesshown = false;
    lengthmodeswitched = false;
    skipfailure([&] { cmdRecutalllines.setVisible(false); });
    skipfailure([&] { cmdRecutallbutRorIlines.setVisible(false); });
    skipfailure([&] { setmodes(); });
    skipfailure([&] { cadfrmbarlstmakesmall(false); });
    skipfailure([&] {
        const std::string folder = s.settings.miscfolder + "bendsbmp\\";
        if (!app::folderexists(folder)) app::makefolder(folder);
    });
    skipfailure([&] { txtJobRelInfo.setText(Jobrelinfoline()); });
    // Returns at once while detfilename is blank; the lines of a release chosen later are read
    // from newreleasesub.
    skipfailure([&] { filenamegetallfilesdetdecdee(true); });
    skipfailure([&] { zgridfcn.setVisible(false); });
    skipfailure([&] { setupgrid(); });
    skipfailure([&] { zgrid.setTabIndex(0); });
    skipfailure([&] { cmdCadsetfocus.setVisible(true); });
    skipfailure([&] {
        lstFunctioncodes.setVisible(false);
        lstFunctioncodes.setTabIndex(0);
    });
    // The page is drawn before the cell is made active, since zactivaterowcol takes a grid row and
    // does not bring a line into view itself.
    skipfailure([&] {
        showpageforline(1);
        zactivaterowcol(1, Leftmostcolpermode());
    });
    normalcursor();
}

// Asks for the release once, on the first activation. The flag is set before the prompt, so a
// further activation while the modal release screen is up or closing returns straight away instead
// of opening a second prompt.
void CADfrmBarlst::Form_Activate() {
    if (firstactivationdone || runended) return;
    firstactivationdone = true;
    skipfailure([&] { newreleasesub(true); });
    if (runended) return;
    // Set by zzgetrelno when the CAD connection failed. Form_QueryUnload lets this unload through
    // without saving or quitting the CAD program.
    if (mustend) {
        skipfailure([&] { Unload(); });
    } else {
        closing = false;
    }
}

// The popup and main layouts have their own page sizes. Only 1 to 50 is accepted; 0 or 51, for
// example, gives 25, so the row arithmetic that divides by pagesize gets a usable number.
void CADfrmBarlst::setvalueforxor25lines() {
    const auto& cad = app::state().cad;
    pagesize = popuplayout ? cad.popuppagesize : cad.mainpagesize;
    if (pagesize < 1 || pagesize > 50) pagesize = 25;
}

// The unit modes are set first because the caption text and the length mode copied for the CAD
// side are both read after them.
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
    // The text from an earlier call is cut off first, so a caption that already has its ending can
    // be passed in again, as zzgetrelno does, without the ending growing each time.
    const auto at = result.find(" - Macros File=");
    if (at != std::string::npos) result.erase(at);
    result += " - Macros File=" + s.datafiles.macrofolder;
    const std::string jobnumber = s.core.currentjob.Jobnumber.raw();
    bool joblap = false;
    // A read-only session never counts as having a job stock/lap file here, so its caption always
    // shows the read-only notice.
    skipfailure([&] {
        const std::string file = datafiles::stocklapfolder(jobnumber);
        joblap = !s.core.readonlysession && !file.empty() && app::fileexists(file);
    });
    if (joblap) {
        // Besides naming the file in the caption, this reads the job's stock/lap values again, so
        // building a caption can change shared state.
        skipfailure([&] { datafiles::readstocklap(0, jobnumber); });
        result += " - Stock/Lap File=" + app::replacetext(app::trimnulls(jobnumber), " ", "");
    } else if (s.core.readonlysession) {
        result += "     **** READ ONLY MODE ****";
    } else {
        result += "     Press F12 for Popup Screen";
    }
    return result;
}

// Rebuilds the shared code list and then copies it to the list box. The box is cleared first so
// that another call does not list the codes twice, and element 0 of the codes is skipped.
void CADfrmBarlst::fcncodelist() {
    functioncodes::fcncodelist();
    lstFunctioncodes.Clear();
    const auto& codes = app::state().functioncodes.functioncodes;
    for (std::size_t i = 1; i < codes.size(); ++i) lstFunctioncodes.AddItem(codes[i]);
}

// ---------------------------------------------------------------- releases

void CADfrmBarlst::newreleasesub(bool firsttime) {
    // Leaves the open release, if there is one, then asks for the next and loads it. Between the
    // two, detfilename is blank, and if it is still blank after the prompt the whole run ends.
    // With firsttime set, the leaving part is skipped and the grid is not given the focus.
    auto& s = app::state();
    hourglass();
    if (!firsttime && !app::isblank(detfilename)) {
        bool opcancelled = false, showchart = false;
        leavingreleasesub(opcancelled, showchart);
        if (opcancelled) {
            if (showchart) takeoffchartsub();
            skipfailure([&] { zgrid.SetFocus(); });
            return;
        }
        // The form takes no input from here until the old lines are saved and cleared, so nothing
        // can be typed into a list about to be replaced.
        setEnabled(false);
        app::waitseconds(0.1f);
        // Must come before the list is emptied and before detfilename is cleared: savebarlst
        // writes whatever the shared list holds to that path, and does nothing when the path is
        // blank.
        savebarlst(true, false);
        // Two elements are the smallest list in use here: the unused element 0 and one blank line.
        barlist().assign(2, datafiles::Barline{});
        barlist()[1].line = 1;
        skipfailure([&] { showpageforline(1); });
        txtJobRelInfo.setText("");
        app::waitseconds(0.1f);
        skipfailure([] { cad::ddsaveandmaybeclose(true, true); });
        app::waitseconds(0.1f);
        setEnabled(true);
    }
    detfilename.clear();
    skipfailure([&] { txtJobRelInfo.setText(Jobrelinfoline()); });
    normalcursor();

    std::string relno;
    zzgetrelno(relno);
    hourglass();
    // Clearing the name sends a request to exit down the same path as no release chosen, even if a
    // name had been set.
    if (s.cad.exitrequested) {
        detfilename.clear();
    } else {
        skipfailure([&] { filenamegetallfilesdetdecdee(true); });
    }
    if (app::isblank(detfilename)) {
        // No release: the program ends here, without the closing sequence's
        // save (nothing is open) but quitting the CAD program when asked.
        skipfailure([&] { Unload(); });
        app::waitseconds(0.1f);
        app::unloadallforms();
        endtherun();
        return;
    }
    normalcursor();
    if (!firsttime) skipfailure([&] { zgrid.SetFocus(); });
    // Without this the new release would open on the page where the old one was left, because
    // showpageforline moves topline only when the line asked for is off the page.
    topline = 1;
    skipfailure([&] {
        showpageforline(1);
        if (zgrid.activeRow() != 1) zactivaterowcol(1, zgrid.activeCol());
    });
}

// Takes the first field of the first line and drops a pair of quotes around it, so both "A12",1
// and a bare A12 give A12. relno comes back empty when the file is missing, empty or unreadable.
void CADfrmBarlst::zzcadlastrelget(std::string& relno) {
    relno.clear();
    skipfailure([&] {
        const std::string path = app::pathondrivec(app::state().settings.miscfolder) + "lastcad.TXT";
        if (!app::fileexists(path)) return;
        const auto lines = platform::splitlines(platform::readwholefile(path));
        if (lines.empty()) return;
        std::string field = lines[0].substr(0, lines[0].find(','));
        field = app::trimnulls(field);
        if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
        relno = app::trimnulls(field);
    });
}

// A blank release is ignored, so the one remembered before stays. The folder is made when it is
// missing, and a failed write is passed over because the name only serves as the next prompt's
// starting value.
void writelastcadrelease(const std::string& relno) {
    if (app::isblank(relno)) return;
    skipfailure([&] {
        const std::string folder = app::pathondrivec(app::state().settings.miscfolder);
        if (!app::folderexists(folder)) app::makefolder(folder);
        platform::writewholefile(folder + "lastcad.TXT", relno + "\r\n");
    });
}

void CADfrmBarlst::zzcadlastrelput(const std::string& relno) { writelastcadrelease(relno); }

// Shows the release screen until a release is opened, the user exits or cancels, or the CAD
// connection fails. Each continue brings the screen up again. On success it leaves the job and
// release records, detfilename, the stock/lap values and the macros set for the release; the lines
// themselves are read afterwards by newreleasesub.
void CADfrmBarlst::zzgetrelno(std::string& relno) {
    auto& s = app::state();
    if (app::isblank(relno)) zzcadlastrelget(relno);
    // relnoentered carries the value both ways: the starting text into the modal screen and the
    // user's entry out of it.
    s.cad.relnoentered = relno;
    for (;;) {
        normalcursor();
        {
            // The inner block destroys the screen before the entry is handled, so each turn of the
            // loop starts with a new one.
            CADfrmzgetrelno screen;
            screen.Show(platform::vbModal);
            if (screen.loaded()) screen.Unload();
        }
        // A blank entry is not an answer: the last value is put back and the question repeated. An
        // exit request is let through even when the entry is blank.
        if (app::isblank(s.cad.relnoentered) && !s.cad.exitrequested) {
            app::soundalert();
            s.cad.relnoentered = relno;
            continue;
        }
        hourglass();
        if (s.cad.exitrequested) break;
        // Blanks inside the entry go as well as those around it, so " ab 12 " becomes "AB12".
        // Paths, comparisons and messages below all use this form.
        relno = app::replacetext(app::uppercase(app::trimnulls(s.cad.relnoentered)), " ", "");

        // A release in the job's release file without a detailing file
        // gets one, headed by its job and release records.
        bool found = false;
        skipfailure([&] { found = app::fileexists(datafiles::barlistpath(relno)); });
        if (!found && !s.core.readonlysession) {
            skipfailure([&] {
                const std::string job = datafiles::barlistjobpart(relno);
                if (app::isblank(job)) return;
                std::vector<datafiles::Jobrecord> jobs;
                if (!datafiles::readradazudiv(jobs)) return;
                const datafiles::Jobrecord* jobrecord = nullptr;
                // Element 0 of the records is unused, and the search stops at the first job that
                // matches. The pointer leads into jobs, so the record is copied to the shared
                // state while that vector still exists.
                for (std::size_t i = 1; i < jobs.size() && !jobrecord; ++i)
                    if (app::sametext(jobs[i].Jobnumber.raw(), job)) jobrecord = &jobs[i];
                if (!jobrecord) return;
                s.core.currentjob = *jobrecord;
                std::vector<datafiles::Releaserecord> releases;
                if (!datafiles::readrelease(job, releases)) return;
                for (std::size_t i = 1; i < releases.size(); ++i) {
                    if (!app::sametext(releases[i].Releasenumber.raw(), relno)) continue;
                    s.core.currentrelease = releases[i];
                    // savebarlst writes to detfilename, so the path has to be set before the call.
                    detfilename = datafiles::barlistpath(relno);
                    savebarlst(false, false);
                    // savebarlst shows its own message and returns normally when writing fails, so
                    // the file on disk is what tells whether the release now exists.
                    found = app::fileexists(detfilename);
                    break;
                }
            });
        }
        if (!found) {
            app::soundalert();
            if (s.core.readonlysession) {
                platform::msgbox(relno + ": Release not found.", platform::vbOKOnly, "Detailing File Not Found");
            } else {
                const int answer = platform::msgbox(
                    relno + ": Release not found.\r\nLaunch ZORVA 97 to create this Detailing file?",
                    platform::vbYesNoCancel, "Detailing File Not Found");
                if (answer == platform::vbCancel) break;
            }
            app::waitseconds(1.0f);
            continue;
        }

        skipfailure([&] {
            datafiles::readbarlistheads(relno, s.core.currentjob, s.core.currentrelease, false);
        });
        if (s.cad.cadopt139) {
            // The lock belongs to the job and not to the release, so a second release of a locked
            // job is refused too. leavingreleasesub frees it by the job number in currentjob,
            // which therefore has to stay the same while the release is open.
            const std::string job = app::trimnulls(s.core.currentjob.Jobnumber.raw());
            if (datafiles::isfolderlocked(job)) {
                app::soundalert();
                const std::string text =
                    job + ": Job File is Being Used by Someone Else - Please Try Later\r\n" +
                    std::string(71, '_') +
                    "\r\n\r\nNote: If you are SURE nobody else is in this job,\r\n"
                    "then you can clear this condition with these steps:\r\n\r\n"
                    "Run ZORVA 97, then on the Master Menu in ZORVA 97,\r\n"
                    "click on SETUP then click on 'Clear All File Locks'";
                platform::msgbox(text, platform::vbOKOnly, "Job " + app::uppercase(job) + " Is In Use");
                continue;
            }
            skipfailure([&] { datafiles::setlockfile(true, job); });
        }
        skipfailure([&] { setmodes(); });
        // The number the user entered replaces the one read from the file's heading, so the path
        // built next is that of the release asked for.
        if (!app::isblank(relno)) s.core.currentrelease.Releasenumber = app::trimnulls(relno);
        skipfailure([&] { detfilename = datafiles::barlistpath(s.core.currentrelease.Releasenumber.text()); });
        skipfailure([&] { txtJobRelInfo.setText(Jobrelinfoline()); });
        skipfailure([&] {
            const std::string job = s.core.currentjob.Jobnumber.raw();
            const std::string file = datafiles::stocklapfolder(job);
            // The job's own stock/lap file comes first, then the table of the job's company. With
            // neither, the values already loaded stay in force.
            if (!file.empty() && app::fileexists(file))
                datafiles::readstocklap(0, job);
            else if (s.core.currentjob.companyindex != 0)
                datafiles::readstocklap(s.core.currentjob.companyindex, "");
        });
        skipfailure([&] { datafiles::loadmacrofile(s.core.currentjob.Jobnumber.raw()); });
        skipfailure([&] { setCaption(captionaddmacro(caption())); });
        // Remembered only once the release was found and its job was not locked, but before the
        // CAD connection, so a failed connection still offers the same release next time.
        zzcadlastrelput(relno);
        skipfailure([] { cad::cadconnectifneeded(); });
        if (s.cad.cadconnectfailed) {
            // detfilename is already set here, so this flag and not a blank name is what tells
            // Form_Activate to close the screen.
            mustend = true;
            break;
        }
        skipfailure([&] { cad::setDDtoactivedocument(relno); });
        break;
    }
    normalcursor();
}

// Replaces the shared list with the lines of the open release. The list is reset to one blank line
// first so that nothing of an earlier release remains, then cut after the last used line and
// renumbered. With no used line, one blank line is left.
void CADfrmBarlst::filenamegetallfilesdetdecdee(bool /*tfalsobackupfiles*/) {
    if (app::isblank(detfilename)) return;
    hourglass();
    auto& lines = barlist();
    lines.assign(2, datafiles::Barline{});
    skipfailure([&] { datafiles::readbarlistlines(detfilename, lines, false); });
    int32_t last = datafiles::lastusedline(lines);
    resetarraytotallines(last);
    renumberlines();
    app::waitseconds(0.05f);
    normalcursor();
}

// Frees the job lock under the same setting that made zzgetrelno take it. Both results are set to
// false on entry, so callers need not prepare them.
void CADfrmBarlst::leavingreleasesub(bool& opcancelled, bool& showtakeoffcharttf) {
    opcancelled = false;
    showtakeoffcharttf = false;
    if (app::isblank(detfilename)) return;
    const auto& s = app::state();
    if (s.cad.cadopt139)
        skipfailure([&] { datafiles::setlockfile(false, app::trimnulls(s.core.currentjob.Jobnumber.raw())); });
}

// Writes nothing when no release is open, when the length mode is switched or when the session is
// read-only. Lines are renumbered first so that the stored numbers match their positions. A failed
// write is reported to the user here and not passed on to the caller.
void CADfrmBarlst::savebarlst(bool /*complete*/, bool resizetolines) {
    const auto& s = app::state();
    if (app::isblank(detfilename) || lengthmodeswitched || s.core.readonlysession) return;
    // Form_QueryUnload waits while this is set, so the normal end and the error path both clear
    // it; the error path does so before its message, which may stay open for long.
    savebarlstinprogress = true;
    try {
        renumberlines();
        if (resizetolines) {
            int32_t last = datafiles::lastusedline(barlist());
            resetarraytotallines(last);
        }
        datafiles::writebarlist(detfilename, barlist());
        // Reached only when the write did not throw, so failed saves are not counted.
        ++barlistsaves;
    } catch (const platform::Error& e) {
        savebarlstinprogress = false;
        skipfailure([&] {
            platform::msgbox("The bar list could not be saved:\r\n" + detfilename + "\r\n" + e.what(),
                             platform::vbCritical, "Saving the Bar List");
        });
        return;
    }
    savebarlstinprogress = false;
}

// Gives the prompt to choose a release while none is open. Otherwise it joins the name taken from
// the file path, the job name and the customer, with the job number standing in for a blank file
// name; the material usage is added only when there is one.
std::string CADfrmBarlst::Jobrelinfoline() {
    if (app::isblank(detfilename))
        return "Click in the list above to choose a Release, or Enter Release >>> at the top right of this screen.";
    const auto& s = app::state();
    std::string text = app::trimnulls(datafiles::barlistname(detfilename));
    if (app::isblank(text)) text = s.core.currentjob.Jobnumber.text();
    text += " - " + s.core.currentjob.Jobname.text() + " - " + s.core.currentjob.customer.text();
    if (!s.core.currentrelease.Materialusage.isblank()) text += " - " + s.core.currentrelease.Materialusage.text();
    return text;
}

// ---------------------------------------------------------------- the grid

int CADfrmBarlst::Epcolindex() const { return app::state().settings.opt533 ? 17 : 3; }
// With opt600 the times and required quantities move from columns 7 and 8 to 13 and 12, so their
// order is reversed as well. setmodevisible hides the pair not in use, and the two have to agree.
int CADfrmBarlst::timescolfcn() const { return app::state().settings.opt600 ? 13 : 7; }
int CADfrmBarlst::reqcolfcn() const { return app::state().settings.opt600 ? 12 : 8; }

// Column 11 is hidden while accessories are shown, so the cursor then starts at the quantity in
// column 15. Recutting and opt600 start there too.
int CADfrmBarlst::Leftmostcolpermode() const {
    if (accessoriesshown || recuttingon) return 15;
    return app::state().settings.opt600 ? 15 : 11;
}

// Row -1 addresses the whole column instead of one cell. The call leaves the grid's current row
// and column changed.
void CADfrmBarlst::zgridhidecol(int col, bool hidden) {
    zgrid.setRow(-1);
    zgrid.setCol(col);
    zgrid.setColHidden(hidden);
}

// Builds the grid again from the settings and the present mode. Redrawing stays off until the end
// so that the many small changes appear at once; each group is guarded on its own so that a
// failure still reaches the line that turns redrawing on again.
void CADfrmBarlst::setupgrid() {
    const auto& s = app::state();
    const bool xrq = s.settings.opt600;
    const bool white = s.settings.whitegrid;
    const bool black = s.settings.gridcolorchoice;
    zgrid.setReDraw(false);
    skipfailure([&] {
        zgrid.setFontName("courier");
        zgrid.setFontSize(12);
        zgrid.setFontBold(false);
        zgrid.setColsFrozen(22);
        zgrid.setEditModeReplace(true);
        zgrid.setUserResize(platform::UserResizeNone);
        zgrid.setScrollBars(platform::ScrollBarsNone);
        zgrid.setGrayAreaBackColor(platform::vbButtonFace);
    });
    skipfailure([&] { setprompts(); });
    // The page size is read again here because the row count, the colour block and the borders
    // below all depend on it.
    setvalueforxor25lines();
    skipfailure([&] {
        zgrid.setMaxCols(gridcolumns);
        zgrid.setMaxRows(pagesize);
    });
    skipfailure([&] {
        int c1 = 1, c2 = gridcolumns;
        // The accessories view takes its own colours whatever the settings say. Otherwise the
        // white grid comes before the choice between black and blue.
        platform::Color back, fore, locked;
        if (accessoriesshown) {
            back = platform::rgb(0, 255, 255), fore = platform::rgb(0, 0, 0), locked = platform::rgb(0, 0, 0);
        } else if (white) {
            back = platform::rgb(255, 255, 255), fore = platform::rgb(0, 0, 0), locked = platform::rgb(0, 0, 255);
        } else {
            back = black ? platform::rgb(0, 0, 0) : platform::rgb(0, 0, 255);
            fore = platform::rgb(255, 255, 255), locked = platform::rgb(0, 255, 255);
        }
        // Captures the variables by reference, so changing c1, c2 or a colour and calling it again
        // paints another block. Block mode is turned off at the end, or later single-cell settings
        // would apply to the block.
        auto colour = [&] {
            zgrid.setBlockMode(true);
            zgrid.setRow(1);
            zgrid.setRow2(pagesize);
            zgrid.setCol(c1);
            zgrid.setCol2(c2);
            zgrid.setBackColor(back);
            zgrid.setForeColor(fore);
            zgrid.setLockBackColor(back);
            zgrid.setLockForeColor(locked);
            zgrid.setBlockMode(false);
        };
        colour();
        // Painted after the whole grid, so these colours replace the general ones in columns 41 to
        // 43.
        if (recuttingon) {
            c1 = 41, c2 = 43;
            back = platform::rgb(0, 255, 255), fore = platform::rgb(0, 0, 0), locked = platform::rgb(0, 255, 0);
            colour();
        }
        zgrid.SetCellBorder(c1, 1, c2, pagesize,
                            platform::CellBorderLeft | platform::CellBorderRight | platform::CellBorderTop |
                                platform::CellBorderBottom,
                            platform::vbBlack, platform::CellBorderStyleSolid);
    });
    for (int col = 1; col <= gridcolumns; ++col) {
        skipfailure([&] {
            // A copy, because the table is constant and the settings below change single entries
            // for this run only.
            Column c = columns[col];
            std::string header = c.header;
            if (col == 1 && s.cad.relfieldoption) header = "Rel", c.width = 5, c.limit = 4;
            // Ep has two possible places, columns 3 and 17; the one not in use loses its header
            // here and is hidden by setmodevisible.
            if (col == 3 && Epcolindex() != 3) header = "";
            if (col == 17 && Epcolindex() != 17) header = "";
            if (col == 12 && xrq) header = "Rq", c.width = 4, c.limit = 3;
            if (col == 13 && xrq) c.right = false;
            if (col == 16) c.locked = accessoriesshown;
            zgrid.setColWidth(col, c.width);
            zgrid.setRow(-1);
            zgrid.setCol(col);
            zgrid.setTypeMaxEditLen(c.limit);
            zgrid.setTypeHAlign(c.right ? platform::TypeHAlignRight : platform::TypeHAlignLeft);
            zgrid.setLock(c.locked);
            zgrid.SetText(col, 0, header);
        });
    }
    skipfailure([&] { setmodevisible(); });
    skipfailure([&] { Somebuttonsset(); });
    zgrid.setReDraw(true);
    // A view-only run changes nothing in the grid.
    if (s.core.readonlysession) {
        // Has to follow the column loop, which gives each column its own lock and would open cells
        // again if it ran later.
        skipfailure([&] {
            zgrid.setRow(-1);
            zgrid.setCol(-1);
            zgrid.setLock(true);
        });
    }
}

// Chooses the columns for the normal or the accessories view. Columns 18, 20, 21, 23 and 25 to 36
// give way to 38 to 40 when accessories are shown, while 41 to 43 are hidden in both.
void CADfrmBarlst::setmodevisible() {
    const auto& s = app::state();
    const bool xrq = s.settings.opt600;
    const bool hidecutlen = s.cad.hidecutlen;
    zgrid.setDisplayRowHeaders(false);
    for (int col : {4, 10, 14, 22, 24, 37}) zgridhidecol(col, true);
    zgridhidecol(Epcolindex() == 17 ? 3 : 17, true);
    if (xrq) {
        zgridhidecol(7, true);
        zgridhidecol(8, true);
    } else {
        zgridhidecol(12, true);
        zgridhidecol(13, true);
    }
    if (hidecutlen) zgridhidecol(19, true);
    const bool acc = accessoriesshown;
    zgridhidecol(11, acc);
    // Column 17 is shown again only when it holds Ep; otherwise it has to stay hidden as set
    // above.
    if (Epcolindex() == 17) zgridhidecol(17, acc);
    for (int col : {18, 20, 21, 23}) zgridhidecol(col, acc);
    // Both reasons for hiding are joined here, so leaving the accessories view does not bring back
    // a cut length that the settings hide.
    zgridhidecol(19, acc || hidecutlen);
    for (int col = 25; col <= 36; ++col) zgridhidecol(col, acc);
    for (int col = 38; col <= 40; ++col) zgridhidecol(col, !acc);
    for (int col = 41; col <= 43; ++col) zgridhidecol(col, true);
}

int32_t CADfrmBarlst::pagetopforline(int32_t line) const {
    const int32_t p = pagesize < 1 ? 1 : pagesize;
    int32_t d = topline % p;
    while (d <= line) d += p;
    d -= p;
    return d < 1 ? 1 : d;
}

int32_t CADfrmBarlst::gridrowforline(int32_t line) const {
    const int32_t p = pagesize < 1 ? 1 : pagesize;
    return ((line - topline) % p) + 1;
}

// The first row after the list gives the next free number, but rows further down fall back to the
// last line. With 10 lines and topline 1, row 11 gives 11 and row 12 gives 10.
int32_t CADfrmBarlst::lineforgridrow(int32_t row) const {
    int32_t line = topline + row - 1;
    if (line < 1) line = 1;
    const int32_t last = static_cast<int32_t>(app::state().detailing.barlist.size()) - 1;
    if (line > last + 1) line = last;
    return line;
}

// Turns the page only when the line is outside it, but fills the grid in every case, so calling it
// with topline serves as a plain refresh. Rows beyond the list are written as empty text, which
// clears what an earlier page left there.
void CADfrmBarlst::showpageforline(int32_t line) {
    if (line < topline || line >= topline + pagesize) topline = pagetopforline(line);
    const int32_t last = static_cast<int32_t>(barlist().size()) - 1;
    // The scroll bar follows the page shown.
    skipfailure([&] {
        vsbCurrenttopindex.setMin(1);
        // The upper limit is at least topline, so the value set below always lies within the
        // range. With 30 lines and topline 26 it is 31.
        vsbCurrenttopindex.setMax(std::max(last + 1, topline));
        vsbCurrenttopindex.setLargeChange(std::max(pagesize, 1));
        vsbCurrenttopindex.setValue(topline);
    });
    zgrid.setReDraw(false);
    for (int row = 1; row <= pagesize; ++row) {
        const int32_t index = topline + row - 1;
        for (int col = 1; col <= gridcolumns; ++col)
            zgrid.SetText(col, row, index <= last ? linecelltext(index, col) : std::string());
    }
    zgrid.setReDraw(true);
}

// Takes a line of the list, not a grid row. The page is turned first when needed, because
// gridrowforline is right only for a line on the page shown.
void CADfrmBarlst::zactivateindex(int32_t line, int col) {
    if (line < 1) line = 1;
    if (line < topline || line >= topline + pagesize) showpageforline(line);
    zactivaterowcol(gridrowforline(line), col);
}

// The grid takes the column before the row, the reverse of this method's own arguments.
void CADfrmBarlst::zactivaterowcol(int row, int col) {
    zgrid.SetActiveCell(col, row);
    currentgridrow = row;
}

// Gives the text of one cell, or nothing for a line outside the list. The columns that move with
// the settings are tested before the fixed numbers, since with opt600 columns 12 and 13 hold other
// fields and the first match wins. An exception leaves the text as far as it got, so one bad value
// does not stop the page.
std::string CADfrmBarlst::linecelltext(int32_t index, int col) {
    auto& lines = barlist();
    if (index < 1 || index >= static_cast<int32_t>(lines.size())) return "";
    auto& line = lines[index];
    const auto& s = app::state();
    std::string text;
    try {
        if (col == 1) {
            text = line.fab.raw();
        } else if (col == 2) {
            text = line.lab.raw();
        } else if (col == Epcolindex()) {
            text = line.ep.raw();
        } else if (col == 5) {
            if (line.callno != 0) text = std::to_string(line.callno);
        } else if (col == 6) {
            if (line.calloutondrawing != 0) text = "X";
        } else if (col == timescolfcn()) {
            // A value of 1 is left blank as the usual case, so only other counts stand out; 3
            // shows as "3 ", and 0 or less shows nothing.
            if (line.times != 1) text = quantitytext(line.times);
        } else if (col == reqcolfcn()) {
            if (line.req != 1) text = quantitytext(line.req);
        } else if (col == 9) {
            text = std::to_string(line.line);
            int32_t interval = static_cast<int32_t>(s.settings.opt125);
            if (interval <= 0) interval = 22;
            if (line.line >= 1 && line.line <= 9999 && (line.line - 1) % interval == 0) {
                if (line.line < 1000) {
                    text.resize(3, ' ');
                    text += ">";
                } else {
                    text = ">";
                }
            }
        } else if (col == 11) {
            text = line.code.raw();
            if (app::isblank(text) && s.settings.opt130) text = line.detlabel.raw();
            // Only the first four characters are compared, in either case. The stored code is
            // blanked along with the text, so showing this cell can change the line itself.
            if (app::uppercase(text.substr(0, 4)) == "NONE") {
                text.clear();
                line.code = "";
            }
        } else if (col == 12) {
            text = line.plusminus.raw();
        } else if (col == 13) {
            text = quantitytext(line.times);
        } else if (col == 15) {
            text = quantitytext(line.qty);
        } else if (col == 16) {
            text = line.szgr.text();
            // Short rebar sizes that are not metric are set in by two blanks; longer or other
            // sizes start at the edge.
            if (app::isrebarsize(text) && !app::ismetricsize(text) && text.size() <= 4) text = "  " + text;
        } else if (col == 18) {
            text = app::lengthtotext(line.taglen);
        } else if (col == 19) {
            text = app::lengthtotext(line.cutlen);
        } else if (col == 20) {
            text = line.mark.raw();
        } else if (col == 21) {
            text = line.typ.raw();
        } else if (col == 23) {
            text = rtrimtext(line.comment.raw());
        } else if (col >= 25 && col <= 36) {
            // Columns 25 to 36 map to dim[1] to dim[12]. Function lines show no lengths here.
            if (!functioncodes::isfunctionline(line)) text = app::lengthtotext(line.dim[col - 24]);
        } else if (col == 37) {
            text = std::to_string(line.lineweightlbs);
        } else if (col == 38) {
            text = line.accunits.raw();
        } else if (col == 39) {
            if (line.qty != 0) text = std::to_string(line.acclbs);
        } else if (col == 40) {
            text = line.accdesc.raw();
        } else if (col == 41) {
            text = line.rccode.raw();
        } else if (col == 42) {
            if (line.k9 != 0) text = std::to_string(line.k9);
        }
    } catch (...) {
    }
    return rtrimtext(text);
}

// last goes in and out: 0 or less becomes 1 and the list starts over with one blank line. A
// positive value keeps the lines up to it and can also lengthen the list with blank ones. Only the
// last line gets its number here; renumberlines sets the rest.
void CADfrmBarlst::resetarraytotallines(int32_t& last) {
    auto& lines = barlist();
    if (last > 0) {
        lines.resize(static_cast<std::size_t>(last) + 1);
    } else {
        last = 1;
        lines.assign(2, datafiles::Barline{});
    }
    lines[last].line = last;
}

// Makes each line's number equal its index again, which is needed after lines were added, removed
// or read. The accessory flag is worked out afresh in the same pass, so it also goes back to false
// once the last such line is gone.
void CADfrmBarlst::renumberlines() {
    auto& lines = barlist();
    hasaccessorylines = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        lines[i].line = static_cast<int32_t>(i);
        if (bending::isaccsizeline(lines[i])) hasaccessorylines = true;
    }
}

// While the mode is switched, savebarlst writes nothing, so Form_QueryUnload calls this to switch
// back before it saves. The same page is drawn again.
void CADfrmBarlst::cmdLenmode_Click() {
    lengthmodeswitched = !lengthmodeswitched;
    skipfailure([&] { showpageforline(topline); });
}

// ---------------------------------------------------------------- closing

void CADfrmBarlst::quitcadprogram() {
    hourglass();
    app::waitseconds(0.1f);
    auto& cad = app::state().cad;
    // The document reference is let go before the program is told to quit, and the reference to
    // the program itself only after that, since Quit still needs it.
    skipfailure([&] { (cad.intellicad ? cad.icaddoc : cad.acaddoc).reset(); });
    skipfailure([&] {
        auto& application = cad.intellicad ? cad.icadapp : cad.acadapp;
        // Turns a missing CAD program into a failure that skipfailure passes over, instead of a
        // call through an empty pointer.
        if (!application) throw platform::Error(platform::errInvalidCall, "No CAD program");
        application->Quit();
    });
    skipfailure([&] { (cad.intellicad ? cad.icadapp : cad.acadapp).reset(); });
}

void CADfrmBarlst::Form_QueryUnload(int& cancel, int /*unloadmode*/) {
    // These states mean there is nothing to save or the closing is already under way, so the
    // unload goes on without questions.
    if (mustend || runended || terminating_) return;
    auto& s = app::state();
    const bool releaseopen = !app::isblank(detfilename);

    // Everything that can still refuse the close comes before the release
    // is left, so a refused close never leaves the user editing without
    // the job lock.
    if (popuplayout) {
        // In the popup layout a close request is refused and handled as the F12 key instead.
        cancel = 1;
        f12waspressed();
        return;
    }
    if (releaseopen) {
        closing = true;
        // The mode has to be switched back first, because savebarlst would otherwise return
        // without writing the list.
        if (lengthmodeswitched) {
            skipfailure([&] { cmdLenmode_Click(); });
            app::waitseconds(1.0f);
        }
        // Refuses the close, tells the user why and puts the focus on the control to be finished.
        // closing is reset so the screen counts as in use again; the caller still has to return by
        // itself.
        auto refuse = [&](const std::string& text, platform::Control& control) {
            app::soundalert();
            skipfailure([&] { platform::msgbox(text, platform::vbOKOnly, "Exiting DorozAZU"); });
            skipfailure([&] { control.SetFocus(); });
            cancel = 1;
            closing = false;
        };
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
    skipfailure([&] { leavingreleasesub(opcancelled, showchart); });
    if (opcancelled) {
        if (showchart) skipfailure([&] { takeoffchartsub(); });
        cancel = 1;
        closing = false;
        skipfailure([&] { zgrid.SetFocus(); });
        return;
    }
    skipfailure([&] { leavinglineredocalloutmaybe(0); });
    // With no release open there is no list or drawing to save, and the CAD program is quit only
    // if the setting asks for it. With a release open it is quit in any case at the end.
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
    skipfailure([&] { savebarlst(true, false); });
    // 1200 waits of 0.05 seconds limit this to about a minute.
    for (int i = 0; savebarlstinprogress && i < 1200; ++i) app::waitseconds(0.05f);
    s.cad.calloutfirstline = 0;
    s.cad.calloutlastline = 0;
    skipfailure([&] { setEnabled(false); });
    // The drawing is saved while the CAD program is still running, so this has to come before
    // quitcadprogram.
    skipfailure([] { cad::ddsaveandmaybeclose(true, true); });
    quitcadprogram();
}

void CADfrmBarlst::Form_Unload(int& /*cancel*/) {
    if (terminating_) return;
    app::waitseconds(0.1f);
    // Set before the other forms are unloaded, so that if this form is reached again on the way,
    // Form_QueryUnload and Form_Unload return at once.
    terminating_ = true;
    Form_Terminate();
}

void CADfrmBarlst::Form_Terminate() {
    terminating_ = true;
    app::unloadallforms();
}

}  // namespace detailing
