/*
 * Lays out the material grid, moves text between it and the shared material table, and turns keys,
 * clicks and the password box into cursor, page and lock changes. A column code from 1 to 19 picks
 * the record field, through materialfieldtext towards the screen and storematerialfield back. A
 * table line is split into a page top, held in currenttopline, and a grid row of 1 to 25, so
 * cursor moves go through zactivateindex or zactivaterowcol to keep page and cell in step. On
 * opening, the lock state is read before the grid is set up, and the snapshot is taken before the
 * table is saved, reloaded and shown.
 */
#include "jobs/tables/frmmaterial.h"

#include <algorithm>
#include <cmath>

#include "app/language/arrays.h"
#include "app/startup/files.h"
#include "app/units/materials.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "platform/forms/ui.h"

namespace jobs {

// The extern declaration in the header gives this external linkage; a const pointer at namespace
// scope would otherwise be local to this source file.
const char* const materiallockfile = "c:\\zorva97\\system\\misc\\z97sysm";

namespace {

// The grid's row count and the divisor of the page arithmetic at once. The bottom row, the grid
// height and the page tops all follow from it.
constexpr int pagelines = 25;

// One grid column's layout and help text. The position in the table below must equal the column
// code used in materialfieldtext and storematerialfield, so a column moved in one place has to
// move in all three.
struct Materialcolumn {
    const char* heading;
    int width;  // characters of the grid font
    int entry;  // longest entry; 0 for any
    int align;
    const char* prompt;
};

// Indexed by column code; element 0 unused.
const Materialcolumn columns[materialcolumns + 1] = {
    {"", 0, 0, platform::TypeHAlignLeft, ""},
    {"Category", 9, 1, platform::TypeHAlignLeft,
     "R/M/A/L Rebar, Mesh, Accessories, Labor. INSERT key inserts a line, DELETE key deletes this line. Use R for "
     "rebar,smooth,coils. DO NOT USE R PAST LINE 98"},
    {"Size Mode", 10, 1, platform::TypeHAlignLeft,
     "I/S/H, leave empty if not Category R=Rebar. Leave empty for smooth bar. These Size modes are allowed: "
     "I=Imperial, S=Soft metric, H=Hard metric"},
    {"Short Name", 11, 6, platform::TypeHAlignLeft,
     "Short name, max 6 characters (2 for Labor). For data entry, you type this in the 'Sz/Gr' column.  For Mesh, "
     "MUST use R (rolls) or S (sheets) as first letter of short name!"},
    {"Long Name", 13, 12, platform::TypeHAlignLeft,
     "Long name, 1 to 12 characters. This is the full name for this material. This full name will print on tags "
     "and other documents."},
    {"Wt Factor", 13, 1, platform::TypeHAlignLeft,
     "Weight Factor, Q=quantity, L=length imperial feet. Used to compute weight of a bar line. F=linear ft (may use "
     "only w/acc). B=Bag (may use only w/acc)."},
    {"LBS Per Unit", 13, 0, platform::TypeHAlignRight,
     "LBS Per Unit, This number is used with the Weight Factor to compute weight for a barlist line. Zero if item "
     "has no weight."},
    {"Price Units", 13, 1, platform::TypeHAlignLeft,
     "Price Units, W=weight in LBS, Q=quantity, F=lin ft, B= per bag, (may use F or B only if category A (acc) - "
     "also use F or B in Wt Factor). For category Labor, must use Q."},
    {"Price #1", 10, 0, platform::TypeHAlignLeft,
     "Price #1 Per Unit. This number, along with price units, is used to compute a price for a barlist line."},
    {"Price #2", 10, 0, platform::TypeHAlignLeft,
     "Price #2 Per Unit. This number, along with price units, is used to compute a price for a barlist line."},
    {"Price #3", 10, 0, platform::TypeHAlignLeft,
     "Price #3 Per Unit. This number, along with price units, is used to compute a price for a barlist line."},
    {"Fab Code", 10, 2, platform::TypeHAlignLeft,
     "Default standard fabricating code for this material. This tells how an item will be fabricated (OP optimum "
     "shearing, SB stirrup bender,etc.)"},
    {"Key Code", 10, 6, platform::TypeHAlignLeft, "Key Code: shorthand entry for size-grade"},
    {"Tag Size", 10, 8, platform::TypeHAlignLeft,
     "Tag size: if you enter this field, then it will print the bar size that way on the tag"},
    {"Tag Grade", 10, 8, platform::TypeHAlignLeft,
     "Tag grade: if you enter this field, then it will print the bar grade that way on the tag"},
    {"Mill Cert Report Print Size-Grade", 30, 26, platform::TypeHAlignLeft,
     "Mill cert size name: if you enter this field, then it will print the bar size that way on the Mill Cert "
     "Printout"},
    {"Sq Ft", 8, 5, platform::TypeHAlignRight,
     "Square feet per each sheet/roll (applies only to mesh items). If you leave this empty, then the applicable "
     "square feet Setup Preference on line 11 or 12 applies."},
    {"Qty/Bag", 8, 5, platform::TypeHAlignRight,
     "Quantity per Bag. You may use this only if this line is category A (accessory). Also, in order to use this, "
     "you must use B for both Weight Factor and Price Units."},
    {"Qty/Tag", 8, 5, platform::TypeHAlignRight,
     "Quantity per Tagged Bundle. Use this only if you want to override the quantity in the Bundling file. This "
     "will set the tagging/loadlist quantity for one tag for this item."},
    {"Q'books Item", 15, 12, platform::TypeHAlignLeft,
     "Quickbooks Interface item name. Omit Material codes such as B, E, GA, SS, etc. from this data entry field."},
};

// Returns a reference to the program-wide table, so a store through it changes the data other
// screens use; the form keeps a separate copy in materialsnapshot.
std::vector<app::Materialrecord>& table() { return app::state().core.materialtable; }

// Prices are held as whole ten-thousandths: 12500 shows as 1.25.
std::string pricetext(int64_t price) { return app::numbertext(static_cast<double>(price) / 10000.0); }

// The reverse of pricetext: "1.25" becomes 12500. Rounding comes before the cast because the cast
// cuts off the fraction, and a product that lands just under a whole number would lose one unit.
int64_t pricevalue(const std::string& t) {
    const double v = app::roundhalfeven(app::val(t) * 10000.0);
    // Beyond the Currency range the entry cannot be a price.
    if (!(std::fabs(v) < 9.2e17)) return 0;
    // In range by the check above, which matters because casting a double that does not fit
    // int64_t is undefined. The check is written as a negated "less than" so that a NaN fails it
    // too and gives 0.
    return static_cast<int64_t>(v);
}

// Zero and negative counts show as an empty cell. An empty text therefore does not prove the count
// is zero, which is why materiallineempty also tests the numbers.
std::string counttext(int32_t n) { return n > 0 ? std::to_string(n) : std::string(); }

}  // namespace

// Text fields are taken raw, number fields are formatted, and both meet at the one return, where
// they are put in upper case and lose their trailing padding. A new field added to the switch gets
// the same treatment as long as it assigns t and breaks.
std::string materialfieldtext(const app::Materialrecord& m, int code) {
    std::string t;
    switch (code) {
        case 1: t = m.category.raw(); break;
        case 2: t = m.ish.raw(); break;
        case 3: t = m.mat6.raw(); break;
        case 4: t = m.mat12.raw(); break;
        case 5: t = m.wtfactor.raw(); break;
        case 6: t = app::numbertext(m.lbsperunit); break;
        case 7: t = m.priceunits.raw(); break;
        case 8: t = pricetext(m.price1); break;
        case 9: t = pricetext(m.price2); break;
        case 10: t = pricetext(m.price3); break;
        case 11: t = m.fabcode.raw(); break;
        case 12: t = m.keycode.raw(); break;
        case 13: t = m.Tagsizetoprint.raw(); break;
        case 14: t = m.Taggradetoprint.raw(); break;
        case 15: t = m.Millcerttoprint.raw(); break;
        case 16: t = counttext(m.sqftper); break;
        case 17: t = counttext(m.qtyperbag); break;
        case 18: t = counttext(m.tagqtyperbundle); break;
        case 19: t = m.Qbiitemname.raw(); break;
        default: return "";
    }
    return app::rtrimnulls(app::uppercase(t));
}

// Upper-cases the text first, so what is stored agrees with what materialfieldtext shows. No entry
// check happens here: the text goes straight into the field or through a number conversion, and an
// unknown code changes nothing.
void storematerialfield(app::Materialrecord& m, const std::string& text, int code) {
    const std::string t = app::uppercase(text);
    switch (code) {
        case 1: m.category = t; break;
        case 2: m.ish = t; break;
        case 3: m.mat6 = t; break;
        case 4: m.mat12 = t; break;
        case 5: m.wtfactor = t; break;
        case 6: m.lbsperunit = app::val(t); break;
        case 7: m.priceunits = t; break;
        case 8: m.price1 = pricevalue(t); break;
        case 9: m.price2 = pricevalue(t); break;
        case 10: m.price3 = pricevalue(t); break;
        case 11: m.fabcode = t; break;
        case 12: m.keycode = t; break;
        case 13: m.Tagsizetoprint = t; break;
        case 14: m.Taggradetoprint = t; break;
        case 15: m.Millcerttoprint = t; break;
        case 16: m.sqftper = app::integer16orzero(t); break;
        case 17: m.qtyperbag = app::integer16orzero(t); break;
        case 18: m.tagqtyperbundle = app::integer16orzero(t); break;
        case 19: m.Qbiitemname = t; break;
        default: break;
    }
}

// Combines two tests, since neither is enough alone: the shown texts for the text fields, and the
// stored numbers for weight, prices and counts.
bool materiallineempty(const app::Materialrecord& m) {
    for (int code = 1; code <= materialcolumns; ++code) {
        // The weight and the three prices are judged by value in the return below, not by their
        // formatted text.
        if (code == 6 || (code >= 8 && code <= 10)) continue;
        if (!app::isblank(materialfieldtext(m, code))) return false;
    }
    // A count of -1 passes the loop above because counttext shows it as empty, and is caught here.
    // matreserved12 has no grid column, so its raw content is tested directly; without that a line
    // still carrying data there would count as empty.
    return m.lbsperunit == 0 && m.price1 == 0 && m.price2 == 0 && m.price3 == 0 && m.sqftper == 0 &&
           m.qtyperbag == 0 && m.tagqtyperbundle == 0 && app::isblank(m.matreserved12.raw());
}

// Places the controls and connects their events. The grid, prompt, lower labels and password box
// get provisional places here; Form_Load moves them once the real column widths and row heights
// are known.
frmMaterial::frmMaterial() : platform::Form("frmMaterial") {
    setCaption("ZORVA 97 MATERIAL SCREEN");
    setKeyPreview(false);
    const int bh = 375;
    cmdExit.Move(120, 60, 1335, bh);
    cmdExit.setCaption("ESC to Exit");
    // Makes Esc press this button, so the key and the click leave by the same path.
    cmdExit.setCancel(true);
    cmdPrintmaterials.Move(1515, 60, 1575, bh);
    cmdPrintmaterials.setCaption("Print Materials");
    cmdCopytofloppy.Move(3150, 60, 1695, bh);
    cmdCopytofloppy.setCaption("Copy TO Floppy");
    cmdCopyfromfloppy.Move(4905, 60, 1815, bh);
    cmdCopyfromfloppy.setCaption("Copy FROM Floppy");
    cmdImportandmergematerialfile.Move(6780, 60, 1695, bh);
    // The doubled ampersand shows as one; a single one would mark the next character as an access
    // key.
    cmdImportandmergematerialfile.setCaption("Import && Merge");
    Label1.Move(8640, 120, 5400, 285);
    Label1.setCaption("If file is modified, you should update ALL computers");
    zgrid.Move(120, 540, 12000, 7000);
    FieldPrompt.Move(120, 7620, 12000, 555);
    FieldPrompt.setMultiLine(true);
    FieldPrompt.setText("Field Prompt");
    Label2.Move(120, 8280, 6000, 285);
    Label2.setCaption("Use PageUP or PageDown keys to view more lines");
    Label2.setFontBold(true);
    Label3.Move(120, 8640, 12000, 405);
    Label3.setFontSize(13.5);
    txtPassword.Move(120, 9180, 2400, 315);
    txtPassword.setPasswordChar("*");

    // Each handler runs inside step, so a failure in it is skipped and does not leave the event.
    // Work done before the failure stays done.
    cmdExit.onClick = [this] { step([&] { cmdExit_Click(); }); };
    cmdPrintmaterials.onClick = [this] { step([&] { cmdPrintmaterials_Click(); }); };
    cmdCopytofloppy.onClick = [this] { step([&] { cmdCopytofloppy_Click(); }); };
    cmdCopyfromfloppy.onClick = [this] { step([&] { cmdCopyfromfloppy_Click(); }); };
    cmdImportandmergematerialfile.onClick = [this] { step([&] { cmdImportandmergematerialfile_Click(); }); };
    zgrid.onClick = [this](int col, int row) { step([&] { zgrid_Click(col, row); }); };
    // The key code is passed by reference, so zgrid_KeyDown can set it to 0 and keep the grid from
    // acting on the key as well. zgrid_KeyPress does the same with the character.
    zgrid.onKeyDown = [this](int& keycode, int shift) { step([&] { zgrid_KeyDown(keycode, shift); }); };
    zgrid.onKeyPress = [this](int& keyascii) { step([&] { zgrid_KeyPress(keyascii); }); };
    zgrid.onLeaveCell = [this](int col, int row, int newcol, int newrow, bool& cancel) {
        step([&] { zgrid_LeaveCell(col, row, newcol, newrow, cancel); });
    };
    zgrid.onChange = [this](int col, int row) { step([&] { zgrid_Change(col, row); }); };
    txtPassword.onGotFocus = [this] { step([&] { txtPassword_GotFocus(); }); };
    txtPassword.onChange = [this] { step([&] { txtPassword_Change(); }); };
}

// Opening and closing ----------------------------------------------------

void frmMaterial::Form_Load() {
    // The order matters: passwordmatinit sets the flag that setupgrid reads when locking columns,
    // and setupgrid fixes the widths and heights measured below. setnewmasmode then fills the
    // grid, after its size is settled.
    auto& ui = platform::ui();
    Move(0, 0, ui.screenwidth(), ui.screenheight());
    passwordmatinit();
    setupgrid();
    // The grid as tall as its 25 lines and headings, as wide as its columns.
    int gridwidth = 0;
    for (int c = 0; c <= 20; ++c) gridwidth += zgrid.colwidthtwips(c);
    zgrid.setWidth(gridwidth + 120);
    zgrid.setHeight(zgrid.rowheighttwips(0) + pagelines * zgrid.rowheighttwips(1) + 120);
    // With more than 2880 twips free on the right, the grid is widened until 720 remain. A form
    // 15360 wide with the grid at 120 and 11000 wide has 4240 free, so the grid becomes 15360 -
    // 720 - 120 = 14520.
    if (width() - (zgrid.left() + zgrid.width()) > 2880) zgrid.setWidth(width() - 720 - zgrid.left());
    const int below = zgrid.top() + zgrid.height() + 60;
    FieldPrompt.Move(zgrid.left(), below, zgrid.width(), 555);
    Label2.Move(zgrid.left(), below + 615, Label2.width(), Label2.height());
    Label3.Move(zgrid.left(), below + 960, zgrid.width(), Label3.height());
    txtPassword.setTop(below + 1440);
    setnewmasmode();
    // The form shrinks round the grid when the grid and a margin of 5% of its width end short of
    // 95% of the form; a wider grid leaves the form at screen width.
    if (zgrid.left() + 1.05 * zgrid.width() < 0.95 * width())
        setWidth(static_cast<int>(zgrid.left() + 1.05 * zgrid.width()));
    setHeight(static_cast<int>(1.2 * txtPassword.top()));
}

// Two separate steps, so that a failure while taking the open edit does not keep the table from
// being saved. The edit comes first because the save works on the table, not on the cells.
void frmMaterial::Form_QueryUnload(int& /*cancel*/, int /*unloadmode*/) {
    // An edit still open in a cell counts as typed.
    step([&] {
        if (zgrid.editing()) zgrid.SetActiveCell(zgrid.activeCol(), zgrid.activeRow());
    });
    step([&] { savemateriallst(); });
}

// The snapshot is released here and not in Form_QueryUnload, whose save still compares the table
// with it. Clearing alone would keep the vector's capacity, hence the request to shrink.
void frmMaterial::Form_Unload(int& /*cancel*/) {
    materialsnapshot.clear();
    materialsnapshot.shrink_to_fit();
}

void frmMaterial::cmdExit_Click() { Unload(); }

void frmMaterial::setnewmasmode() {
    const bool first = !snapshottaken;
    if (first) materialsnapshot = table();
    step([&] { savemateriallst(); });
    // The long names filled in at opening were no edit of the user's: later
    // checks compare with them, so closing without edits writes nothing.
    if (first) fillblanklongnames(materialsnapshot);
    snapshottaken = true;
    step([] { app::loadmaterialfile(); });
    setupgrid();
    step([&] { zgrid.SetFocus(); });
    // Set directly, so showpageformaterial fills the page without treating it as a page change.
    // The cursor is placed after that, when the first page is in the grid.
    currenttopline = 1;
    showpageformaterial(1);
    zactivateindex(1, 1);
}

// Wrapped in a step of its own because a refused focus must not stop the caller.
void frmMaterial::focusgrid() {
    step([&] { zgrid.SetFocus(); });
}

// True means the user has been told and the caller must stop; false means nothing was shown and
// the caller may go on.
bool frmMaterial::refusedreadonly(const std::string& title) {
    if (!app::state().core.readonlysession) return false;
    platform::msgbox("The Material File cannot be changed in a read-only run.", platform::vbExclamation, title);
    focusgrid();
    return true;
}

// The grid ----------------------------------------------------------------

void frmMaterial::setupgrid() {
    // The former redraw state is kept and put back at the end, so a caller that has already
    // switched drawing off does not find it on again.
    const bool redraw = zgrid.reDraw();
    zgrid.setReDraw(false);
    zgrid.setFontName("courier");
    zgrid.setFontSize(9.75);
    zgrid.setFontBold(false);
    zgrid.setMaxCols(20);
    zgrid.setMaxRows(pagelines);
    zgrid.setScrollBars(platform::ScrollBarsNone);
    zgrid.setUserResize(platform::UserResizeNone);
    zgrid.setColsFrozen(4);
    // Typing replaces a cell's text; Enter takes it and goes on to the next.
    zgrid.setEditModeReplace(true);
    zgrid.setEditEnterAction(platform::EditEnterActionNext);

    // In block mode the colours below apply to the whole rectangle from column 1, row 1 to column
    // 20, row 25. It is switched off again because the code after it addresses single columns.
    zgrid.setBlockMode(true);
    zgrid.setCol(1);
    zgrid.setCol2(20);
    zgrid.setRow(1);
    zgrid.setRow2(pagelines);
    zgrid.setBackColor(platform::vbWhite);
    zgrid.setForeColor(platform::vbBlack);
    zgrid.setLockForeColor(platform::rgb(0, 0, 255));
    zgrid.setBlockMode(false);
    zgrid.SetCellBorder(1, 1, 20, pagelines,
                        platform::CellBorderLeft | platform::CellBorderRight | platform::CellBorderTop |
                            platform::CellBorderBottom,
                        platform::vbBlack, platform::CellBorderStyleSolid);

    for (int c = 1; c <= materialcolumns; ++c) {
        const Materialcolumn& mc = columns[c];
        zgrid.setColWidth(c, mc.width);
        zgrid.setBlockMode(false);
        zgrid.setCol(c);
        // Row -1 stands for the whole column, so the cell type, entry length and alignment below
        // reach all its rows.
        zgrid.setRow(-1);
        if (c == 6) {
            zgrid.setCellType(platform::CellTypeFloat);
            zgrid.setTypeFloatDecimalPlaces(4);
        }
        zgrid.setTypeMaxEditLen(mc.entry);
        zgrid.setTypeHAlign(mc.align);
        zgrid.SetText(c, 0, mc.heading);
    }
    // Category, size mode and short name stay open whatever the lock says; columns 4 to 20 follow
    // columnsunlocked. As setupgrid runs more than once, it reapplies the present lock state and
    // does not reset it.
    for (int c = 1; c <= 3; ++c) {
        zgrid.setCol(c);
        zgrid.setRow(-1);
        zgrid.setLock(false);
    }
    for (int c = 4; c <= 20; ++c) collockunlock(c);
    zgridhidecol(0);
    // Hiding column 11 takes the fab code off the screen only: it is still filled by
    // materialtogridrow, and its number stays in use as a column code.
    zgridhidecol(11);
    zgridhidecol(20);
    for (int c = 1; c <= materialcolumns; ++c) fieldprompts[static_cast<std::size_t>(c)] = columns[c].prompt;
    zgrid.setReDraw(redraw);
}

void frmMaterial::zgridhidecol(int col) {
    zgrid.setBlockMode(false);
    zgrid.setCol(col);
    zgrid.setColHidden(true);
}

// The bound matches the 51 elements of fieldprompts. Columns 20 to 50 have an empty prompt; a
// column outside 1 to 50 leaves the present prompt standing.
void frmMaterial::zpromptit(int col) {
    if (col < 1 || col > 50) return;
    FieldPrompt.setText(fieldprompts[static_cast<std::size_t>(col)]);
}

// Scrolls sideways to the first column after the frozen ones: with 4 frozen columns and a mode
// column of 1, that is max(5, 1) = 5.
void frmMaterial::leftmostcolpermodeset() {
    zgrid.setLeftCol(std::max(zgrid.colsFrozen() + 1, Leftmostcolpermode()));
}

// Leaves the grid's row and column set to this cell, so code that goes on using them must set them
// again.
std::string frmMaterial::zcelltext(int row, int col) {
    zgrid.setBlockMode(false);
    zgrid.setRow(row);
    zgrid.setCol(col);
    // The number cell keeps every decimal typed; its text shows four.
    if (col == 6) return zgrid.value();
    return zgrid.text();
}

int32_t frmMaterial::lastline() const { return app::ubound(table()); }

std::string frmMaterial::materialcelltext(int32_t line, int code) const {
    if (line < 1 || line > lastline() || code < 1 || code > materialcolumns) return "";
    return materialfieldtext(table()[static_cast<std::size_t>(line)], code);
}

// A line or code out of range is ignored, matching materialcelltext, which returns an empty text
// for it.
void frmMaterial::celltexttomaterial(int32_t line, const std::string& text, int code) {
    if (line < 1 || line > lastline() || code < 1 || code > materialcolumns) return;
    storematerialfield(table()[static_cast<std::size_t>(line)], text, code);
}

void frmMaterial::gridcelltomaterial(int32_t line, int code) {
    celltexttomaterial(line, zcelltext(gridrowformaterial(line), code), code);
}

// Has the same condition as gridcelltomaterial: for a line that is not on the shown page, this
// would overwrite the row of one that is. A line past the table's end blanks its row.
void frmMaterial::materialtogridcell(int32_t line, int code) {
    zgrid.SetText(code, gridrowformaterial(line), materialcelltext(line, code));
}

void frmMaterial::materialtogridrow(int32_t line) {
    for (int code = 1; code <= materialcolumns; ++code) materialtogridcell(line, code);
}

// Paging ------------------------------------------------------------------

int32_t frmMaterial::pagetopformaterial(int32_t line) const {
    if (line < 1) return 1;
    return ((line - 1) / pagelines) * pagelines + 1;
}

int32_t frmMaterial::gridrowformaterial(int32_t line) const {
    return line - ((line - 1) / pagelines) * pagelines;
}

int32_t frmMaterial::materialforgridrow(int row) const {
    int32_t line = currenttopline + row - 1;
    if (line < 1) line = 1;
    if (line > lastline() + 1) line = lastline();
    return line;
}

// Takes any line of the wanted page. It fills the cells but leaves the cursor alone, so callers
// that change the page place it afterwards.
void frmMaterial::showpageformaterial(int32_t line) {
    const int32_t top = pagetopformaterial(line);
    // A page change also scrolls back to the leftmost columns. A caller that wants to keep the
    // sideways position sets currenttopline beforehand, as zactivateindex does.
    if (top != currenttopline) {
        currenttopline = static_cast<int16_t>(top);
        leftmostcolpermodeset();
    }
    const bool redraw = zgrid.reDraw();
    zgrid.setReDraw(false);
    for (int32_t i = currenttopline; i <= currenttopline + pagelines - 1; ++i) materialtogridrow(i);
    zgrid.setReDraw(redraw);
    Label3.setCaption("Above are Lines" + app::strnumber(currenttopline) + " through " +
                      app::strnumber(currenttopline + pagelines - 1) + "   (Total Material Lines =" +
                      std::to_string(app::state().core.materialcount) + ", Maximum is 1500)");
}

void frmMaterial::zactivaterowcol(int row, int col) {
    const int32_t last = lastline();
    // Comes before the page tests so that on the last page the cursor stops at the table's last
    // line instead of going below it.
    if (currenttopline + pagelines > last && row > gridrowformaterial(last)) row = gridrowformaterial(last);
    if (row < 1 && currenttopline - pagelines >= 1) {
        showpageformaterial(currenttopline - pagelines);
        row = 1;
    }
    if (row > pagelines && currenttopline + pagelines <= last) {
        showpageformaterial(currenttopline + pagelines);
        row = 1;
    }
    row = std::clamp(row, 1, pagelines);
    col = std::clamp(col, 1, materialcolumns);
    zgrid.SetActiveCell(col, row);
    zpromptit(col);
    // Going to column 1 brings the first unfrozen columns back into view; other columns keep the
    // sideways position.
    if (col == Leftmostcolpermode()) leftmostcolpermodeset();
}

void frmMaterial::zactivateindex(int32_t line, int col) {
    line = std::clamp<int32_t>(line, 1, std::max<int32_t>(1, lastline()));
    if (pagetopformaterial(line) != currenttopline) {
        // The page top first, so the page change keeps the sideways position.
        currenttopline = static_cast<int16_t>(pagetopformaterial(line));
        showpageformaterial(currenttopline);
    }
    zactivaterowcol(gridrowformaterial(line), col);
}

// Keys and mouse ------------------------------------------------------------

void frmMaterial::zgrid_KeyDown(int& keycode, int /*shift*/) {
    const int key = keycode;
    // Insert and Delete work on lines in column 1 only; in other columns they pass through to the
    // grid like any other key.
    const bool handled = key == platform::vbKeyHome || key == platform::vbKeyEnd || key == platform::vbKeyUp ||
                         key == platform::vbKeyDown || key == platform::vbKeyPageUp ||
                         key == platform::vbKeyPageDown ||
                         ((key == platform::vbKeyInsert || key == platform::vbKeyDelete) && zgrid.activeCol() == 1);
    if (!handled) {
        lastkeycode = key;
        return;
    }
    keycode = 0;
    // An edit still open is taken before the cursor or the page moves.
    if (zgrid.editing()) zgrid.SetActiveCell(zgrid.activeCol(), zgrid.activeRow());
    const int R = zgrid.activeRow();
    const int C = zgrid.activeCol();
    const int32_t line = currenttopline + R - 1;
    switch (key) {
        case platform::vbKeyHome:
            if (lastkeycode == platform::vbKeyHome) showpageformaterial(1);
            zactivaterowcol(1, 1);
            lastkeycode = key;
            return;
        case platform::vbKeyEnd:
            if (lastkeycode == platform::vbKeyEnd) showpageformaterial(lastline());
            zactivaterowcol(pagelines, 1);
            lastkeycode = key;
            return;
        default:
            break;
    }
    lastkeycode = key;
    switch (key) {
        case platform::vbKeyUp: zactivateindex(line - 1, C); break;
        case platform::vbKeyDown: zactivateindex(line + 1, C); break;
        case platform::vbKeyPageDown:
            // On the last page PageDown does nothing, whereas PageUp on the first page still moves
            // the cursor to row 1, column 1.
            if (lastline() > currenttopline + pagelines - 1) {
                showpageformaterial(currenttopline + pagelines);
                zactivaterowcol(1, 1);
            }
            break;
        case platform::vbKeyPageUp:
            if (currenttopline > pagelines) showpageformaterial(currenttopline - pagelines);
            zactivaterowcol(1, 1);
            break;
        case platform::vbKeyInsert: insertline(); break;
        case platform::vbKeyDelete: deleteline(); break;
        default: break;
    }
}

void frmMaterial::zgrid_KeyPress(int& keyascii) {
    // A typed character between two Home or End presses breaks the pair, so the second press again
    // acts within the page.
    lastkeycode = 0;
    if (keyascii != '+') return;
    // The plus sign is swallowed and never reaches a cell; it takes the open edit and moves to
    // column 1 of the next line, over the page end if need be.
    keyascii = 0;
    if (zgrid.editing()) zgrid.SetActiveCell(zgrid.activeCol(), zgrid.activeRow());
    zactivaterowcol(zgrid.activeRow() + 1, 1);
}

// A click puts the cursor in column 1 of the clicked line, whichever column was hit. A click on
// the headings passes row 0, which shows the previous page.
void frmMaterial::zgrid_Click(int /*col*/, int row) {
    // A heading on the first page has no page before it: the cursor stays.
    if (row < 1 && currenttopline - pagelines < 1) return;
    zactivaterowcol(row, 1);
}

void frmMaterial::zgrid_LeaveCell(int /*col*/, int /*row*/, int newcol, int /*newrow*/, bool& /*cancel*/) {
    zpromptit(newcol);
}

// The column lock -----------------------------------------------------------

void frmMaterial::passwordmatinit() {
    passwordfileexists = app::fileexists(materiallockfile);
    columnsunlocked = !passwordfileexists;
    txtPassword.setVisible(passwordfileexists);
}

// Applies the present flag to one column and does not change it, so columnsunlocked must be set
// before the call.
void frmMaterial::collockunlock(int col) {
    zgrid.setBlockMode(false);
    zgrid.setCol(col);
    zgrid.setRow(-1);
    zgrid.setLock(!columnsunlocked);
}

void frmMaterial::txtPassword_GotFocus() { txtPassword.setPasswordChar("*"); }

// Runs at each change of the box, so the columns open as soon as the whole password stands there,
// with no Enter needed. The file is read anew each time, up to its first line break.
void frmMaterial::txtPassword_Change() {
    std::string password;
    try {
        const std::string text = app::readtextfile(materiallockfile);
        const auto end = text.find_first_of("\r\n");
        password = app::uppercase(app::trimnulls(text.substr(0, end)));
    } catch (...) {
        // Unreadable now: it unlocks nothing.
        return;
    }
    // A blank first line unlocks nothing, even though an empty box would match it.
    if (app::isblank(password) || !app::sametext(txtPassword.text(), password)) return;
    // Once unlocked, further typing neither sounds again nor locks the columns.
    if (columnsunlocked) return;
    columnsunlocked = true;
    app::soundfinished();
    for (int c = 4; c <= 20; ++c) collockunlock(c);
}

}  // namespace jobs
