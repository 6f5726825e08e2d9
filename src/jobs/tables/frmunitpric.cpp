/*
 * Edits one unit pricing file as a grid, with one line for each entry of the material table.
 * Form_Load settles the folder and the file name, and the first Form_Activate calls newfile, which
 * reads the lines into unitpricvalues and shows them through datatogrid. From then on the grid
 * holds the latest text, so gridtodata has to run before code works on unitpricvalues, as it does
 * for inserting and deleting lines and in savetofile. Lines and columns count from 1 in both
 * places, and index 0 of the arrays is not shown.
 */
#include "jobs/tables/frmunitpric.h"

#include <algorithm>

#include "app/language/arrays.h"
#include "app/startup/files.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "datafiles/records/damagedfiles.h"
#include "platform/forms/hourglass.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/forms/ui.h"

namespace jobs {

namespace {

// Must not exceed app::unitpricingvalues, since the lines are sized by that number and indexed up
// to this one.
constexpr int columns = 10;
// Entry 0 is a filler for the column of line numbers. Columns 2 to 9 form four pairs, item number
// in the even column and price in the odd one; formatting and copying across columns depend on
// that order.
const char* const headings[columns + 1] = {"",           "MATERIAL",   "STR ITEM #",   "STR $/UNIT",
                                           "LT ITEM #",  "LT $/UNIT",  "HVY ITEM #",   "HVY $/UNIT",
                                           "STOCK ITEM #", "STOCK $/UNIT", "PRICE UNIT CODE"};
const std::string crlf = "\r\n";

using platform::Hourglass;

}  // namespace

frmUnitPric::frmUnitPric() : platform::Form("frmUnitPric") {
    setCaption("ZORVA 97 - Unit Pricing Files");
    Move(0, 0, 12000, 9000);
    File1.Move(240, 120, 1215, 2040);
    Label1.Move(1560, 240, 5895, 495);
    Label1.setCaption("<<<  Click on a file name to the left, or create a new  file by clicking to the right >>>");
    cmdCreateandeditnewbundling.Move(7560, 120, 3615, 495);
    cmdCreateandeditnewbundling.setCaption("Create a New Unit Pricing File for a Specific Job");
    cmdDeleteafile.Move(7560, 1200, 3615, 495);
    cmdDeleteafile.setCaption("Delete a Job's Unit Pricing File");
    cmdMatliston.Move(2280, 960, 1215, 495);
    chkApplycelltoallcolumns.Move(2280, 1560, 3615, 735);
    chkApplycelltoallcolumns.setCaption(
        "Apply Data Entry to all 4 Columns for both    the Item # and Unit Price for this Material ");
    // Closing saves, so the exit is a button of its own too.
    cmdExit.Move(6000, 1560, 1335, 495);
    cmdExit.setCaption("Exit");
    cmdExit.setCancel(true);
    lstMats.setFontName("Courier");
    lstMats.setVisible(false);
    vaSpread1.Move(240, 2400, 11295, 4000);
    Text1.Move(240, 6600, 11295, 1215);
    Text1.setFontName("Courier");
    Text1.setMultiLine(true);

    File1.onClick = [this] { step([&] { File1_Click(); }); };
    cmdCreateandeditnewbundling.onClick = [this] { step([&] { cmdCreateandeditnewbundling_Click(); }); };
    cmdDeleteafile.onClick = [this] { step([&] { cmdDeleteafile_Click(); }); };
    cmdMatliston.onClick = [this] { step([&] { cmdMatliston_Click(); }); };
    cmdExit.onClick = [this] { step([&] { cmdExit_Click(); }); };
    // Both events return the focus to the grid so that typing can go on there. No step is needed
    // here, as focusgrid has its own.
    chkApplycelltoallcolumns.onClick = [this] { focusgrid(); };
    chkApplycelltoallcolumns.onLostFocus = [this] { focusgrid(); };
    vaSpread1.onChange = [this](int col, int row) { step([&] { vaSpread1_Change(col, row); }); };
    vaSpread1.onKeyDown = [this](int& keycode, int shift) { step([&] { vaSpread1_KeyDown(keycode, shift); }); };
    vaSpread1.onKeyUp = [this](int& keycode, int shift) { step([&] { vaSpread1_KeyUp(keycode, shift); }); };
    vaSpread1.onLeaveCell = [this](int col, int row, int newcol, int newrow, bool& cancel) {
        step([&] { vaSpread1_LeaveCell(col, row, newcol, newrow, cancel); });
    };
    vaSpread1.onLostFocus = [this] { step([&] { vaSpread1_LostFocus(); }); };
}

// Only names the file; reading waits for the first Form_Activate. The folder must be set here
// because newfile builds its path from it.
void frmUnitPric::Form_Load() {
    auto& s = app::state();
    s.core.lengthimperial = true;
    setmatlistonorofftitle();
    auto& ui = platform::ui();
    Move(0, 0, ui.screenwidth(), ui.screenheight());
    setupgrid();
    Text1.setText(
        "A Unit Pricing File computes the extended price for each item in the Unit Pricing Barlist." + crlf +
        "'Default' is the file used, unless a Unit Pricing file exists for the job you are pricing." + crlf +
        "Short name must correspond to a 'short name' for size in the Materials File." + crlf +
        "Item name is your particular name for this item; examples: 'ITEM 12'  'X123-ABC'  '#12345/67'" + crlf +
        "Price Units: W or LB=Lbs, Q or EA=Qty, F or LF=Ln Ft, WH or CWT=Per 100 lbs, T=Tons, KG=kg" + crlf);
    Text1.setEnabled(false);
    unitpricfolder = s.settings.datadrive + "\\ZORVA97\\DATA\\UNITPRIC";
    // The folder is made before the file list is pointed at it. Each has its own step, so trouble
    // with one does not skip the other.
    step([&] { app::makefolder(unitpricfolder); });
    step([&] { File1.setPath(unitpricfolder); });
    const std::string job = s.jobs.unitpricejob;
    // Without a job the file is named default; a job name is trimmed and put in upper case.
    unitpricfile = app::isblank(job) ? std::string("default") : app::uppercase(app::trimnulls(job));
}

void frmUnitPric::Form_Activate() {
    // The file is loaded when the screen first becomes active; later
    // activations (after a message box) keep the edits.
    if (activated_) return;
    // Set before newfile runs, because a message box shown in there can activate the form again,
    // which would load the file a second time.
    activated_ = true;
    newfile();
}

void frmUnitPric::Form_QueryUnload(int& /*cancel*/, int /*unloadmode*/) {
    step([&] {
        if (vaSpread1.editing()) vaSpread1.SetActiveCell(vaSpread1.activeCol(), vaSpread1.activeRow());
    });
    // A form that was never activated has no file loaded, so there is nothing in the grid to take
    // over.
    if (activated_) step([&] { savetofile(); });
}

void frmUnitPric::Form_Unload(int& /*cancel*/) {}

void frmUnitPric::focusgrid() {
    step([&] { vaSpread1.SetFocus(); });
}

// Runs on loading and again for each newfile, since the number of materials decides the number of
// rows.
void frmUnitPric::setupgrid() {
    auto& ui = platform::ui();
    const int screenw = ui.screenwidth(), screenh = ui.screenheight();
    // The grid takes the space left by the help text, but at least 1000 each way. With a screen of
    // 12000 by 9000, a grid at 240, 2400 and a text 1215 high, it becomes 11400 by 4305 and ends
    // at 6705; the text starts at 7065.
    vaSpread1.setWidth(std::max(1000, screenw - vaSpread1.left() - 360));
    vaSpread1.setHeight(std::max(1000, screenh - vaSpread1.top() - Text1.height() - 1080));
    Text1.setTop(screenh - Text1.height() - 720);
    vaSpread1.setReDraw(false);
    vaSpread1.setFontName("courier");
    vaSpread1.setFontSize(9.75);
    vaSpread1.setMaxCols(columns);
    // An empty material table still gives one row to type in.
    shownlines_ = std::max<int32_t>(1, app::state().core.materialcount);
    vaSpread1.setMaxRows(shownlines_);
    vaSpread1.setEditModeReplace(true);
    vaSpread1.setEditEnterAction(platform::EditEnterActionNext);
    for (int c = 1; c <= columns; ++c) {
        vaSpread1.setBlockMode(false);
        vaSpread1.setCol(c);
        vaSpread1.setRow(-1);
        // The limit of 10 matches the width to which vaspread1formatcell pads prices; the material
        // name gets 6.
        vaSpread1.setTypeMaxEditLen(c == 1 ? 6 : 10);
        vaSpread1.setColWidth(c, 13);
        vaSpread1.SetText(c, 0, headings[c]);
    }
    vaSpread1.setReDraw(true);
}

// Loads the file named by unitpricfile and replaces the lines in memory and the grid, so edits not
// yet taken over are lost.
void frmUnitPric::newfile() {
    setCaption("Currently Editing Unit Pricing File: " + unitpricfile);
    // The lines of the file: as many as the material table has now.
    setupgrid();
    // One entry more than the lines shown, because entry 0 is not used; the fields within a line
    // are sized the same way.
    const int32_t n = lines();
    unitpricvalues.assign(static_cast<std::size_t>(n) + 1, std::vector<std::string>(app::unitpricingvalues + 1));
    const std::string path = unitpricfolder + "\\" + unitpricfile;
    // A missing file is created empty, so that it also appears in the file list. A read-only run
    // creates nothing and goes on with blank lines.
    if (!app::fileexists(path) && !app::state().core.readonlysession) {
        try {
            platform::writewholefile(path, "");
            step([&] { File1.Refresh(); });
        } catch (const platform::Error& e) {
            platform::msgbox("The Unit Pricing file " + path + " could not be created:" + crlf + e.what(),
                             platform::vbCritical, "Unit Pricing File");
        }
    }
    step([&] { app::initunitpricing(unitpricfile, unitpricvalues); });
    // The reader leaves lines it did not read as they were: keep N lines.
    if (app::ubound(unitpricvalues) < n)
        unitpricvalues.resize(static_cast<std::size_t>(n) + 1, std::vector<std::string>(app::unitpricingvalues + 1));
    datatogrid();
    focusgrid();
}

// The grid text is taken over before the read-only check, so even in a read-only run
// unitpricvalues holds what the user sees.
void frmUnitPric::savetofile() {
    gridtodata();
    if (app::state().core.readonlysession) {
        platform::msgbox("This is a read-only run: the Unit Pricing file " + unitpricfile + " has not been saved.",
                         platform::vbExclamation, "Unit Pricing File");
        return;
    }
    // A file that could not be read is left alone (the reader said why).
    app::Unitprices shown(unitpricvalues.begin(),
                          unitpricvalues.begin() + std::min<std::size_t>(unitpricvalues.size(), lines() + 1));
    app::readunitpricing(unitpricfile, shown);
    platform::ui().setcursor(platform::Cursor::Default);
}

// Writes over every shown cell, so callers with edits in the grid must call gridtodata first. It
// ends in cell 1, 1; a caller that wants to stay on its line activates that afterwards.
void frmUnitPric::datatogrid() {
    Hourglass wait;
    // The earlier redraw setting is restored rather than simply switched on, so a caller that had
    // drawing off keeps it off.
    const bool redraw = vaSpread1.reDraw();
    vaSpread1.setReDraw(false);
    for (int32_t r = 1; r <= lines(); ++r) {
        const auto& line = unitpricvalues[static_cast<std::size_t>(r)];
        for (int c = 1; c <= columns; ++c) vaSpread1.SetText(c, r, app::rtrimnulls(line[static_cast<std::size_t>(c)]));
        vaSpread1.SetText(0, r, std::to_string(r));
    }
    vaSpread1.setReDraw(redraw);
    vaSpread1.SetActiveCell(1, 1);
}

// Bounded by both the shown lines and the array, so it does nothing while no lines are loaded.
// Stored lines beyond the shown ones stay as they are.
void frmUnitPric::gridtodata() {
    Hourglass wait;
    for (int32_t r = 1; r <= lines() && r <= app::ubound(unitpricvalues); ++r) {
        auto& line = unitpricvalues[static_cast<std::size_t>(r)];
        for (int c = 1; c <= columns; ++c) line[static_cast<std::size_t>(c)] = app::rtrimnulls(vaSpread1.GetText(c, r));
    }
}

// Prices are right-aligned by padding: 12.5 gets ten spaces in front and the last ten characters
// are kept, giving six spaces and 12.5. A longer text would lose its first characters. Price unit
// codes are put in upper case.
void frmUnitPric::vaspread1formatcell(int col, int row, const std::string& text) {
    std::string t = app::rtrimnulls(text);
    if (col == 10) t = app::uppercase(t);
    if (col == 3 || col == 5 || col == 7 || col == 9) {
        t = std::string(10, ' ') + t;
        t = t.substr(t.size() - 10);
    }
    vaSpread1.setBlockMode(false);
    vaSpread1.setRow(row);
    vaSpread1.setCol(col);
    vaSpread1.SetText(col, row, t);
}

// Takes the row first, unlike the grid's own calls, and gives an empty text for the row and column
// headings.
std::string frmUnitPric::zcelltext(int row, int col) {
    if (row < 1 || col < 1) return "";
    return vaSpread1.GetText(col, row);
}

void frmUnitPric::vaSpread1_Change(int col, int row) {
    if (row < 1 || row > lines() || col < 1 || col > columns) return;
    // Comes before formatting, which reads the cell again and so works on whatever text the
    // completion leaves there.
    if (matlistmode && col == 1) completefromlist(col, row);
    lstMats.setVisible(false);
    vaspread1formatcell(col, row, zcelltext(row, col));
    // Copies the formatted text to the columns of the same kind, replacing what they hold: an
    // entry in column 6 goes to 2, 4, 6 and 8, one in column 7 to 3, 5, 7 and 9. Material and
    // price unit code are not copied.
    if (col >= 2 && col <= 9 && chkApplycelltoallcolumns.value() == platform::vbChecked) {
        const std::string t = zcelltext(row, col);
        for (int c = col % 2 == 0 ? 2 : 3; c <= 9; c += 2) vaspread1formatcell(c, row, t);
    }
}

// Inserts or deletes a whole line, but only from the material column; elsewhere both keys keep
// their usual effect in the cell.
void frmUnitPric::vaSpread1_KeyDown(int& keycode, int /*shift*/) {
    if (vaSpread1.activeCol() != 1) return;
    if (keycode != platform::vbKeyInsert && keycode != platform::vbKeyDelete) return;
    // The key is remembered before keycode is set to 0, which keeps the grid from handling it as
    // well.
    const int key = keycode;
    keycode = 0;
    // Ends an edit in progress so that gridtodata picks up the text just typed.
    if (vaSpread1.editing()) vaSpread1.SetActiveCell(vaSpread1.activeCol(), vaSpread1.activeRow());
    const int32_t r = vaSpread1.activeRow();
    if (r < 1 || r > lines()) return;
    // The lines are shifted in memory and the grid is then rewritten from there, so without this
    // step recent edits would vanish.
    gridtodata();
    auto& v = unitpricvalues;
    const int32_t last = app::ubound(v);
    if (key == platform::vbKeyInsert) {
        // The last shown line would leave the file at the next save.
        const auto& bottom = v[static_cast<std::size_t>(lines())];
        const bool filled = std::any_of(bottom.begin() + 1, bottom.end(), [](const std::string& s) {
            return !app::isblank(s);
        });
        if (filled) {
            app::soundalert();
            platform::msgbox("Unit Pricing File Full: line" + app::strnumber(lines()) +
                                 " is not empty." + crlf + crlf + "Delete a line before inserting one.",
                             platform::vbExclamation, "Unit Pricing File");
            return;
        }
        for (int32_t k = last; k >= r + 1; --k) v[static_cast<std::size_t>(k)] = v[static_cast<std::size_t>(k - 1)];
        // Blank lines keep their full number of fields, because datatogrid indexes them without a
        // check.
        v[static_cast<std::size_t>(r)].assign(app::unitpricingvalues + 1, std::string());
        datatogrid();
        vaSpread1.SetActiveCell(1, r);
        app::beep();
        return;
    }
    // The second button is the default, so pressing Enter by habit does not delete. Any answer but
    // yes leaves the lines in place.
    if (platform::msgbox("Are you SURE", platform::vbYesNo + platform::vbDefaultButton2 + platform::vbQuestion,
                         "Delete Line " + app::strnumber(r)) != platform::vbYes)
        return;
    for (int32_t k = r; k <= last - 1; ++k) v[static_cast<std::size_t>(k)] = v[static_cast<std::size_t>(k + 1)];
    v[static_cast<std::size_t>(last)].assign(app::unitpricingvalues + 1, std::string());
    datatogrid();
    vaSpread1.SetActiveCell(1, r);
}

// Hides the material list, which belongs to the cell being left. The cancel argument is not
// touched, so the move goes ahead.
void frmUnitPric::vaSpread1_LeaveCell(int, int, int, int, bool&) { lstMats.setVisible(false); }

// Hides the list here too, as the focus can leave the grid without a change of cell.
void frmUnitPric::vaSpread1_LostFocus() { lstMats.setVisible(false); }

}  // namespace jobs
