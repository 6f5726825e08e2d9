/*
 * Edits, creates, deletes and prints macro formula files in a grid screen. The cells are not
 * written to disk directly: they pass through the macro table in the application state, which
 * datatogrid reads and gridtodata fills, and which the file routines load and save. editfilename
 * names the file that table belongs to, so switching files means savetofile under the old name,
 * then the new name, then newfile. Form_Load prepares grid and folder, Form_Activate brings the
 * file into the cells, and closing the form saves it and puts the unit flags back.
 */
#include "tools/macros/frmgetmacros.h"

#include <vector>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/startup/files.h"
#include "app/startup/waits.h"
#include "app/state/reportlines.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/linefiles.h"
#include "datafiles/jobfiles/macrofiles.h"
#include "datafiles/records/deletefiles.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/hourglass.h"
#include "platform/forms/ui.h"
#include "printing/core/reportprinter.h"

namespace tools {

namespace {

const char* const filetitle = "Macro Formulas File";
const char* const createtitle = "Create New Macro Formulas File";
const char* const deletetitle = "Macro Formulas File Delete";

// Runs a step of a handler; a failing step is skipped, the screen goes on.
template <class F>
void step(F&& f) {
    // Whatever is thrown is dropped without a message, so this suits steps whose failure the code
    // after them can live with.
    try {
        f();
    } catch (...) {
    }
}

struct Instruction {
    int row;
    const char* text;
};

// Row numbers left out, such as 7 and 12, become empty lines between the paragraphs, because
// macroinstruction finds no entry for them.
const Instruction instructions[] = {
    {1, "Enter Macro Formulas to the right>>"},
    {2, "ID identifies macro, ex X12 A 123"},
    {3, "L1 L2 L3 etc. are length variables;"},
    {4, "in data entry they're replaced by"},
    {5, "values you enter in the MACR "},
    {6, "function in Est. or Detailing Mode"},
    {8, "To use the Macro function, enter"},
    {9, "MA in the code field;"},
    {10, "You will enter the macro ID,"},
    {11, "followed by the length values"},
    {13, "15D means 15 diam. for this size"},
    {14, "> means the larger of 2 lengths"},
    {15, "S90  S135 S180 are replaced by the "},
    {16, "standard hook for this bar size"},
    {18, "Use SQUARE Brackets [] for lengths"},
    {19, "Example of Imperial length: [12-11]"},
    {20, "Ex of Metric length in mm: [1234]"},
    {22, "Below are Macro Formulas examples"},
    {23, "15D+(L1*.5)+(L2*.5)+15D"},
    {24, "L1*.33+L1*.33"},
    {25, "4*L1*.33"},
    {26, "S90+L1+L2+.33*(L1>L2)+S180"},
    {27, "S90+[3-11]+L1+(L1*.33)"},
    {28, "S90+L3+L4+L5+SQRT(L1*L1-L2*L2)"},
    {31, "Important Note: To email someone an"},
    {32, "Estimating or Detailing file which"},
    {33, "uses Macros, you must also email the"},
    {34, "Macro file which applies to this Job"},
    {35, "(Either the DEFAULT macro file or"},
    {36, "the Custom Macro file you may"},
    {37, "have created for this specific Job)"},
};

// width is what the column shows and entry what can be typed. The formula and note columns take 35
// characters, although their fields in the table line are 40 wide.
struct Column {
    const char* heading;
    int width;  // characters of the grid font
    int entry;  // longest entry
};

// Indexed by grid column; element 0 unused.
const Column columns[5] = {
    {"", 0, 0},
    {"ZORVA 97 Macro Instructions", 38, 40},
    {"ID", 4, 3},
    {"ZORVA 97 Macro Formula", 38, 35},
    {"ZORVA 97 Macro Usage Note", 38, 35},
};

// Text padded with blanks or cut to width.
std::string fit(const std::string& text, std::size_t width) {
    // The exact width matters to gridtodata, which puts these texts into fixed columns of a line.
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

// Gives the table line of a row, counted from 1, which is why the table has one element more than
// there are entries. Characters 0 to 39 hold the usage note, 40 to 79 the formula and 80 to 82 the
// ID. A short line is filled with blanks first, as cutting at 80 from a shorter string would
// throw. The reference lasts until the table is resized or reassigned.
std::string& macroline(int row) {
    auto& table = app::state().datafiles.macroformulas;
    if (table.size() < static_cast<std::size_t>(datafiles::macroentries) + 1)
        table.resize(static_cast<std::size_t>(datafiles::macroentries) + 1);
    std::string& line = table[static_cast<std::size_t>(row)];
    if (line.size() < datafiles::macrowidth) line.resize(datafiles::macrowidth, ' ');
    return line;
}

}  // namespace

std::string macroinstruction(int row) {
    for (const Instruction& i : instructions)
        if (i.row == row) return app::rtrimnulls(fit(i.text, 40));
    return "";
}

// Used on a name that is typed in and then joined to the macros folder: 1234 passes, while a path
// separator, a drive colon or two dots, which could lead out of that folder, are refused, as are
// wildcards.
bool plainmacroname(const std::string& name) {
    if (app::isblank(name) || name.find("..") != std::string::npos) return false;
    return name.find_first_of("\\/:*?\"<>|") == std::string::npos;
}

// Takes its rows from the table in memory; filename only goes into the title, so the caller must
// have that file loaded.
std::string macroprintout(const std::string& filename) {
    const int32_t n = datafiles::macrolist();
    // Rounds up to whole pages of 50: 50 entries give 49 / 50 + 1 = 1 page, 51 give 50 / 50 + 1 =
    // 2. With no entries the text is just the closing line of stars.
    const int32_t pages = (n - 1) / 50 + 1;
    const std::string nl = "\r\n";
    std::string text;
    for (int32_t i = 1; i <= n; ++i) {
        // True for entries 1, 51, 101 and so on, the first of each page. The form feed is left out
        // before entry 1, so the printout does not begin with an empty page.
        if (i % 50 == 1) {
            if (i > 1) text += "\f" + nl;
            const std::string title = "MACROS PRINTOUT FILE = " + filename;
            text += std::string(25, ' ') + title + nl;
            text += std::string(25, ' ') + std::string(title.size(), '*') + nl + nl;
            std::string heading(78, ' ');
            app::placetext(heading, 1, "Macro Usage Note");
            // ID starts at 38 and Macro Formula five places on, at 43, matching where the entry
            // lines below put the two fields.
            app::placetext(heading, 38, "ID   Macro Formula");
            app::placeending(heading, 77,
                             "Page" + app::strnumber((i - 1) / 50 + 1) + " of" + app::strnumber(pages));
            text += heading + nl + nl;
        }
        const std::string& entry = macroline(i);
        std::string line(78, ' ');
        app::placetext(line, 1, entry.substr(0, 35));
        app::placetext(line, 38, app::rtrimnulls(entry.substr(80, 3)));
        app::placetext(line, 43, app::rtrimnulls(entry.substr(40, 35)));
        text += line + nl;
    }
    text += std::string(78, '*') + nl;
    return text;
}

frmGetmacros::frmGetmacros() : platform::Form("frmGetmacros") {
    setCaption("ZORVA 97 - Macro Formulas Files");
    Label2.Move(120, 120, 1800, 285);
    Label2.setFontBold(true);
    Label1.Move(2040, 120, 9600, 285);
    Label1.setCaption("<<<  Click on a file name to the left, or create a new  file by clicking to the right >>>");
    cmdCreateandeditnewmacroformulasfile.Move(2040, 480, 4455, 495);
    cmdCreateandeditnewmacroformulasfile.setCaption("Create a New Macro Formulas File for a Specific Job");
    cmdDeleteafile.Move(6615, 480, 3495, 495);
    cmdDeleteafile.setCaption("Delete a Job's Macro Formulas File");
    cmdPrintmacroformuals.Move(10230, 480, 3495, 495);
    cmdPrintmacroformuals.setCaption("Print a Job's Macro Formulas File");
    File1.Move(120, 1080, 1800, 6600);
    vaSpread1.Move(2040, 1080, 12000, 6600);

    const std::string title = "Macro Formulas";
    File1.onClick = platform::guardedhandler([this] { File1_Click(); }, title);
    vaSpread1.onChange = [this](int col, int row) { step([&] { vaSpread1_Change(col, row); }); };
    cmdCreateandeditnewmacroformulasfile.onClick =
        platform::guardedhandler([this] { cmdCreateandeditnewmacroformulasfile_Click(); }, title);
    cmdDeleteafile.onClick = platform::guardedhandler([this] { cmdDeleteafile_Click(); }, title);
    cmdPrintmacroformuals.onClick = platform::guardedhandler([this] { cmdPrintmacroformuals_Click(); }, title);
}

// Needs macrospath, which Form_Load sets. The name is joined as it is, without an extension.
std::string frmGetmacros::macropath(const std::string& name) const { return macrospath + "\\" + name; }

void frmGetmacros::focusgrid() {
    step([&] { vaSpread1.SetFocus(); });
}

// Opening and closing ------------------------------------------------------

void frmGetmacros::Form_Load() {
    auto& core = app::state().core;
    // Both unit flags are kept for Form_Unload, since the screen works with imperial set for as
    // long as it is open.
    savedimperial_ = core.lengthimperial;
    savedmetric_ = core.lengthmetric;
    core.lengthimperial = true;
    auto& ui = platform::ui();
    Move(0, 0, ui.screenwidth(), ui.screenheight());
    // The grid grows only when more than 2880 is free below it, and then leaves 720. With a form
    // height of 11520 the free part is 11520 - 1080 - 6600 = 3840, so the grid becomes 11520 -
    // 1080 - 720 = 9720 high.
    if (height() - vaSpread1.top() - vaSpread1.height() > 2880) vaSpread1.setHeight(height() - vaSpread1.top() - 720);
    File1.setHeight(vaSpread1.height());
    step([] { datafiles::loadmacrofile(app::state().datafiles.macrofolder); });
    // Must be set before the form is activated, because newfile loads the file named here. The
    // cells stay without formulas until then.
    editfilename = app::state().datafiles.macrofolder;
    setupgrid();
    macrospath = app::state().settings.datadrive + "\\ZORVA97\\DATA\\MACROS";
    // The folder has to exist before the file list is pointed at it; if either step fails, the
    // screen still opens.
    step([&] {
        if (!app::folderexists(macrospath)) app::makefolder(macrospath);
    });
    step([&] { File1.setPath(macrospath); });
}

// Loads the file afresh into table and grid. During a print this is held back by printbusy, so a
// return to the screen does not start a reload.
void frmGetmacros::Form_Activate() {
    // Only a real change of the active screen comes here: closing one of
    // this screen's own boxes does not, so unsaved cells stay as typed.
    if (!printbusy) newfile();
}

// Saves while the grid still holds the cells. cancel is left untouched, so the form closes even
// when the save fails.
void frmGetmacros::Form_QueryUnload(int& /*cancel*/, int /*unloadmode*/) { step([&] { savetofile(); }); }

void frmGetmacros::Form_Unload(int& /*cancel*/) {
    auto& core = app::state().core;
    core.lengthimperial = savedimperial_;
    core.lengthmetric = savedmetric_;
}

// The grid -------------------------------------------------------------------

void frmGetmacros::setupgrid() {
    const bool redraw = vaSpread1.reDraw();
    vaSpread1.setReDraw(false);
    vaSpread1.setWidth(width() - vaSpread1.left() - 144);
    vaSpread1.setFontName("courier");
    vaSpread1.setFontSize(9.75);
    vaSpread1.setMaxCols(4);
    vaSpread1.setMaxRows(macrogridrows);
    vaSpread1.setUserResize(platform::UserResizeNone);
    vaSpread1.setEditModeReplace(true);
    vaSpread1.setEditEnterAction(platform::EditEnterActionDown);
    for (int c = 1; c <= 4; ++c) {
        vaSpread1.setColWidth(c, columns[c].width);
        vaSpread1.SetText(c, 0, columns[c].heading);
        vaSpread1.setBlockMode(false);
        vaSpread1.setCol(c);
        // Row -1 stands for the whole column, so the entry length and the lock reach each of its
        // cells. Only the instruction column is locked, and the colours set after the loop apply
        // to it.
        vaSpread1.setRow(-1);
        vaSpread1.setTypeMaxEditLen(columns[c].entry);
        vaSpread1.setLock(c == 1);
    }
    vaSpread1.setCol(1);
    vaSpread1.setRow(-1);
    vaSpread1.setLockForeColor(platform::rgb(0, 0, 128));
    vaSpread1.setLockBackColor(platform::rgb(255, 255, 224));
    for (int r = 1; r <= macrogridrows; ++r) vaSpread1.SetText(1, r, macroinstruction(r));
    vaSpread1.SetActiveCell(2, 1);
    vaSpread1.setReDraw(redraw);
}

void frmGetmacros::datatogrid() {
    platform::Hourglass hourglass;
    const bool redraw = vaSpread1.reDraw();
    vaSpread1.setReDraw(false);
    for (int c = 2; c <= 4; ++c) {
        for (int r = 1; r <= macrogridrows; ++r) {
            const std::string& line = macroline(r);
            std::string text;
            if (c == 2) {
                text = line.substr(80, 3);
                // A macro without an ID is shown under its row number, for example 7 in row 7.
                // gridtodata reads that cell like a typed one, so the next save stores the number
                // as the ID.
                if (app::isblank(text)) text = std::to_string(r);
            } else if (c == 3) {
                text = line.substr(40, 40);
            } else {
                text = line.substr(0, 40);
            }
            vaSpread1.SetText(c, r, app::uppercase(app::trimnulls(text)));
        }
    }
    vaSpread1.SetActiveCell(1, 1);
    vaSpread1.setTopRow(1);
    vaSpread1.setReDraw(redraw);
}

// Each field is replaced by a text of exactly its own width, so the line keeps its length and the
// other fields keep their places. The cell columns run in the opposite order to the fields: ID,
// formula, note.
void frmGetmacros::gridtodata() {
    platform::Hourglass hourglass;
    for (int r = 1; r <= macrogridrows; ++r) {
        std::string& line = macroline(r);
        line.replace(80, 3, fit(app::uppercase(zcelltext(static_cast<int16_t>(r), 2)), 3));
        line.replace(40, 40, fit(app::uppercase(zcelltext(static_cast<int16_t>(r), 3)), 40));
        line.replace(0, 40, fit(app::uppercase(zcelltext(static_cast<int16_t>(r), 4)), 40));
    }
}

void frmGetmacros::savetofile() {
    // An edit still open in a cell counts as typed.
    step([&] {
        // Making the active cell active again ends the open edit, so that gridtodata reads the new
        // text and not the one before it.
        if (vaSpread1.editing()) vaSpread1.SetActiveCell(vaSpread1.activeCol(), vaSpread1.activeRow());
    });
    gridtodata();
    if (unreadable_) return;  // never write blanks over a file that could not be read
    platform::Hourglass hourglass;
    if (!datafiles::writemacrofile(editfilename)) {
        // The table keeps the edits; the file on disk is as it was.
        platform::msgbox("The Macro Formulas file " + editfilename + " could not be saved.",
                         platform::vbExclamation, filetitle);
        return;
    }
    // Read back after the write, so the table holds what the file now holds.
    datafiles::loadmacrofile(editfilename);
    app::waitseconds(0.5f);
}

void frmGetmacros::newfile() {
    setCaption("Currently Editing Macro Formulas File: " + editfilename);
    Label2.setCaption(editfilename);
    datafiles::loadmacrofile(editfilename);
    // Cleared before the check, so that a flag left by the previous file does not block saving
    // this one. A file that does not exist yet also leaves it false and can be created by the
    // first save.
    unreadable_ = false;
    const std::string path = macropath(app::uppercase(app::trimnulls(editfilename)));
    if (app::fileexists(path)) {
        try {
            // Read only to learn whether it can be read: the lines are not used, and an error sets
            // the flag that savetofile looks at before writing.
            datafiles::readlinefile(path);
        } catch (const platform::Error&) {
            unreadable_ = true;
            platform::msgbox("The Macro Formulas file " + editfilename +
                                 " could not be read; it will not be saved from this screen.",
                             platform::vbExclamation, filetitle);
        }
    }
    datatogrid();
    focusgrid();
}

// Takes the row first, while the grid's own GetText takes the column first. Heading cells, at row
// or column 0, give an empty text.
std::string frmGetmacros::zcelltext(int16_t row, int16_t col) {
    if (row < 1 || col < 1) return "";
    return vaSpread1.GetText(col, row);
}

void frmGetmacros::vaspread1formatcell(int col, int row, const std::string& text) {
    vaSpread1.SetText(col, row, app::uppercase(app::rtrimnulls(text)));
}

// The cell is put back in upper case at once, so the grid already shows the form gridtodata will
// store.
void frmGetmacros::vaSpread1_Change(int col, int row) {
    vaspread1formatcell(col, row, zcelltext(static_cast<int16_t>(row), static_cast<int16_t>(col)));
}

// Files ----------------------------------------------------------------------

std::string frmGetmacros::typedname(const std::string& answer) {
    // Gives at most 8 characters, so abcdefghij becomes ABCDEFGH unless cleaning changes it first.
    // Creating and deleting both use it, so a long name typed the same way leads to the same file.
    return app::leftchars(app::cleanfilename(app::trimnulls(app::uppercase(answer))), 8);
}

void frmGetmacros::File1_Click() {
    const std::string name = app::trimnulls(File1.fileName());
    if (app::isblank(name)) return;
    // A click on the file already open neither saves nor reloads, so cells being worked on stay as
    // they are.
    if (app::sametext(name, editfilename)) {
        platform::msgbox(name + " is the current Macro Formulas file!", platform::vbOKOnly, filetitle);
    } else {
        // Has to come before editfilename changes, because the save goes to the file of that name;
        // afterwards the old cells would land in the newly chosen file.
        savetofile();
        editfilename = name;
        newfile();
        platform::msgbox("Now you can Edit Macro Formulas File: " + name, platform::vbOKOnly, filetitle);
    }
    focusgrid();
}

void frmGetmacros::cmdCreateandeditnewmacroformulasfile_Click() {
    const std::string job = app::trimnulls(app::state().core.currentjob.Jobnumber.raw());
    std::string name = typedname(platform::inputbox("Enter the Job Number, example: 1234", createtitle, job));
    if (name.empty()) {
        focusgrid();
        return;
    }
    // The name in use is refused even when no such file is on disk yet.
    if (app::sametext(name, editfilename))
        platform::msgbox(name + " is the current Macro Formulas file!", platform::vbOKOnly, filetitle);
    else if (app::fileexists(macropath(name)))
        platform::msgbox(name + " -- This Macro Formulas file already exists!", platform::vbOKOnly, filetitle);
    else
        createnewfile(name);
    focusgrid();
}

void frmGetmacros::createnewfile(std::string& name) {
    // Saved first for two reasons: starting from scratch blanks the shared table, and a copy of
    // the file now open is taken from disk and should hold the latest edits.
    savetofile();
    const std::string target = macropath(name);
    // Goes round again only when the source was not found and the user wants to retry; the other
    // ways leave by return or break.
    for (;;) {
        const std::string from = app::uppercase(platform::inputbox(
            "Copy from existing Macros file, enter Job Number (empty means start from scratch) ", createtitle,
            "default"));
        bool made = false;
        if (app::isblank(from)) {
            // An empty file: every line blank.
            auto& table = app::state().datafiles.macroformulas;
            // Writing takes its lines from the shared table, so this overwrites the entries of the
            // file being edited. newfile loads the new file afterwards, or the failure branch
            // brings the old one back.
            table.assign(static_cast<std::size_t>(datafiles::macroentries) + 1,
                         std::string(datafiles::macrowidth, ' '));
            made = datafiles::writemacrofile(name);
        } else if (plainmacroname(from) && app::fileexists(macropath(from))) {
            made = app::copyfileapi(macropath(from), target, 1);
        } else {
            if (platform::msgbox("File Not Found: " + from, platform::vbRetryCancel, "Create New Macros File") ==
                    platform::vbRetry &&
                platform::askagain())
                continue;
            return;
        }
        if (!made) {
            // Nothing half made: the table goes back to the file being edited.
            step([&] { datafiles::loadmacrofile(editfilename); });
            platform::msgbox("The Macro Formulas file " + name + " could not be created.", platform::vbExclamation,
                             filetitle);
            return;
        }
        break;
    }
    step([&] { File1.Refresh(); });
    // Changed only once the file has been made; until then a failure or a refused retry leaves the
    // screen on its old file.
    editfilename = name;
    newfile();
    platform::msgbox(name + " -- Macro Formulas file created, you can now edit it", platform::vbOKOnly, filetitle);
}

void frmGetmacros::cmdDeleteafile_Click() {
    const std::string name =
        typedname(platform::inputbox("Enter the Macro Formulas File Number to Delete, example: 1234",
                                     "Delete Macro Formulas File", ""));
    if (name.empty()) {
        focusgrid();
        return;
    }
    const std::string path = macropath(name);
    if (!app::fileexists(path)) {
        platform::msgbox(name + " -- Macro Formulas file not found!", platform::vbOKOnly, deletetitle);
    } else if (app::sametext(name, "default")) {
        platform::msgbox("The Default Macro Formulas file Cannot be Deleted!", platform::vbOKOnly,
                         "Macro Formulas File Not Deleted");
    } else if (platform::msgbox("Delete Macro Formulas File " + name + " -- Are You Sure??",
                                platform::vbYesNo | platform::vbDefaultButton2, deletetitle) != platform::vbYes) {
        platform::msgbox("No Action Taken", platform::vbOKOnly, "");
    } else {
        const std::vector<std::string> kept = datafiles::movetodeleted(path);
        step([&] { File1.Refresh(); });
        // Counts as deleted only when nothing was reported back as kept and the file is really
        // gone from its place.
        if (!kept.empty() || app::fileexists(path)) {
            platform::msgbox("The Macro Formulas file " + name + " could not be deleted.", platform::vbExclamation,
                             deletetitle);
        } else if (app::sametext(name, editfilename)) {
            platform::msgbox("The current Macro Formulas file was just deleted.\r\nSwitching to Default File",
                             platform::vbOKOnly, deletetitle);
            // No savetofile before this switch: it would write the cells under the old name and so
            // bring the deleted file back.
            editfilename = "default";
            newfile();
        }
    }
    focusgrid();
}

void frmGetmacros::cmdPrintmacroformuals_Click() {
    // The printout is built from the table, so the cells have to be carried over to it first.
    savetofile();
    printbusy = true;
    // The destructor runs on an exception too, so printbusy cannot stay set and block later
    // reloads. Focus returns first, while the flag still holds Form_Activate back; focusgrid drops
    // its own errors, so nothing is thrown out of the destructor.
    struct Done {
        frmGetmacros& f;
        ~Done() {
            f.focusgrid();
            f.printbusy = false;
        }
    } done{*this};
    app::writereportfile(macroprintout(editfilename));
    const auto& settings = app::state().settings;
    printing::printreportfile(false, settings.opt035 ? -1 : 0, 6, settings.reportfile, "Printout Macro File", 9999);
}

}  // namespace tools
