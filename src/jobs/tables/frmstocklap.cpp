/*
 * Shows three stock and lap tables as text in one grid and turns that text back into lengths when
 * saving. Form_Load reads the sets into the shared state, settles activatedset and fills the grid;
 * from then on edits live in the grid alone until savefile converts them. savefile writes the
 * three sets and hands the chosen one to saveandreloadactivated, which copies it into the active
 * table. The length routines without a mode argument depend on unit flags in the shared core
 * state, so calls to them must happen while a Rowmodes for the row is alive.
 */
#include "jobs/tables/frmstocklap.h"

#include <string>

#include "app/startup/files.h"
#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/lengths/lengthentry.h"
#include "datafiles/settings/lastused.h"
#include "datafiles/jobfiles/stocklap.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/forms/ui.h"
#include "tools/screens/printscreen.h"

namespace jobs {

namespace {

constexpr int rows = datafiles::stocklaprows;
// Indexed by grid row, so entry 0 is a filler. The number alone does not identify a bar: 10 stands
// in row 9 as an imperial size and in row 14 as a metric one, so the row has to travel with it.
constexpr int sizes[rows + 1] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 18, 10, 15, 20, 25, 30, 35, 45, 55};
// Indexed by grid column. Odd columns hold stock lengths and even ones laps, an order the column
// arithmetic below relies on.
const char* const headers[7] = {"", "Stock #1", "Lap #1", "Stock #2", "Lap #2", "Stock #3", "Lap #3"};

bool imperialrow(int row) { return row <= datafiles::stocklapimperialrows; }

// The unit flags of one row for the length routines, put back when it goes.
class Rowmodes {
public:
    // saved_ is initialised before the body runs, so it holds the flags as they were before the
    // row's own values go in.
    explicit Rowmodes(int row) : saved_(app::state().core) {
        auto& c = app::state().core;
        const bool imperial = imperialrow(row);
        c.sizeimperial = imperial;
        c.lengthimperial = imperial;
        c.sizehardmetric = !imperial;
        c.lengthmetric = !imperial;
    }
    // Runs on every way out of the scope, an exception included, so later code does not see the
    // row's units.
    ~Rowmodes() {
        auto& c = app::state().core;
        c.sizeimperial = saved_.sizeimperial;
        c.sizesoftmetric = saved_.sizesoftmetric;
        c.sizehardmetric = saved_.sizehardmetric;
        c.lengthimperial = saved_.lengthimperial;
        c.lengthmetric = saved_.lengthmetric;
    }
    // A copy would put the flags back a second time, possibly over values set in between.
    Rowmodes(const Rowmodes&) = delete;
    Rowmodes& operator=(const Rowmodes&) = delete;

private:
    // Keeps just the unit flags rather than the whole core state, so other changes made to that
    // state meanwhile are not undone.
    struct Flags {
        explicit Flags(const app::CoreState& c)
            : sizeimperial(c.sizeimperial), sizesoftmetric(c.sizesoftmetric), sizehardmetric(c.sizehardmetric),
              lengthimperial(c.lengthimperial), lengthmetric(c.lengthmetric) {}
        bool sizeimperial, sizesoftmetric, sizehardmetric, lengthimperial, lengthmetric;
    } saved_;
};

const std::string crlf = "\r\n";

}  // namespace

// Both prefixes are equally long, so the numbers line up in the grid's Courier font: row 13 ends
// in 18 and row 14 in 10. A row outside the table gets an empty label.
std::string frmStocklap::rowlabel(int row) {
    if (row < 1 || row > rows) return "";
    return (imperialrow(row) ? "Imperial Size " : "Metric   Size ") + std::to_string(sizes[row]);
}

frmStocklap::frmStocklap() : platform::Form("frmStocklap") {
    setCaption("ZORVA 97 - Stock and Lap File");
    vaSpread1.Move(240, 1560, 9000, 6600);
    lblWhichone.Move(240, 120, 5400, 435);
    lblWhichone.setCaption("To Activate a particular Stock and Lap #, Click in this box, then Enter 1, 2, or 3");
    txtWhichone.Move(5760, 120, 615, 315);
    lblStocklapforcompanyindex.Move(240, 600, 5400, 435);
    lblStocklapforcompanyindex.setCaption(
        "For Detailers who use Company Indices, Activate above, then Enter index 1-50 ");
    txtWhichonecompany.Move(5760, 600, 615, 315);
    Label1.Move(240, 1140, 5400, 315);
    Label1.setFontBold(true);
    cmdPrintscreen.Move(6720, 120, 2415, 375);
    cmdPrintscreen.setCaption("Print Screen");
    cmdSetlapsbymultipleofbardiameter.Move(6720, 560, 2415, 375);
    cmdSetlapsbymultipleofbardiameter.setCaption("Set Laps x Bar Diameter");
    cmdStockLapfileforajob.Move(6720, 1000, 2415, 375);
    cmdStockLapfileforajob.setCaption("Stk/Lap File for a Job");

    cmdPrintscreen.onClick = [this] { step([&] { cmdPrintscreen_Click(); }); };
    cmdSetlapsbymultipleofbardiameter.onClick = [this] { step([&] { cmdSetlapsbymultipleofbardiameter_Click(); }); };
    cmdStockLapfileforajob.onClick = [this] { step([&] { cmdStockLapfileforajob_Click(); }); };
    txtWhichone.onChange = [this] { step([&] { txtWhichone_Change(); }); };
    // Enter forgets the entry handled last, so pressing it again on the same number saves again,
    // while merely leaving the box does not. An empty box equals the cleared value and is
    // therefore ignored.
    txtWhichonecompany.onKeyPress = [this](int& keyascii) {
        if (keyascii != platform::vbKeyReturn) return;
        keyascii = 0;
        companyhandled_.clear();
        step([&] { txtWhichonecompany_Change(); });
    };
    txtWhichonecompany.onLostFocus = [this] { step([&] { txtWhichonecompany_Change(); }); };
    vaSpread1.onChange = [this](int col, int row) { step([&] { vaSpread1_Change(col, row); }); };
}

// The sets must be read first, because both the comparison that finds the activated set and the
// grid use them.
void frmStocklap::Form_Load() {
    auto& ui = platform::ui();
    Move(0, 0, ui.screenwidth(), ui.screenheight());
    step([] { datafiles::readstocklap3(); });
    // The number label1sub stored last time counts only if it rounds to 1, 2 or 3; otherwise the
    // set is found by comparing the tables.
    const double n = app::roundhalfeven(app::val(datafiles::readlaststklap()));
    if (n >= 1 && n <= 3)
        activatedset = static_cast<int32_t>(n);
    else
        identifycurrentlyactivated1to3();
    label1sub();
    setupgrid();
}

// cancel is left untouched, so a save that is refused or fails does not keep the form open.
void frmStocklap::Form_QueryUnload(int& /*cancel*/, int /*unloadmode*/) {
    step([&] {
        // Activating the current cell again ends an edit in progress, so that savefile reads the
        // text just typed.
        if (vaSpread1.editing()) vaSpread1.SetActiveCell(vaSpread1.activeCol(), vaSpread1.activeRow());
    });
    step([&] {
        if (savefile()) saveandreloadactivated(activatedset);
    });
    // The open job splits its bars by its own table again.
    step([] { datafiles::readjobstocklap(app::state().core.currentjob); });
}

void frmStocklap::Form_Unload(int& /*cancel*/) {}

void frmStocklap::focusgrid() {
    step([&] { vaSpread1.SetFocus(); });
}

// Returns true when the caller must stop, after telling the user; callers need no message of their
// own.
bool frmStocklap::refusedreadonly() {
    if (!app::state().core.readonlysession) return false;
    platform::msgbox("This is a read-only run: the Stock and Lap files cannot be changed.", platform::vbExclamation,
                     "Stock and Lap");
    return true;
}

// Looks for the set whose stock and lap values equal the active table in every row. The lowest
// number wins when sets are identical, and set 1 is taken when none matches. The active table must
// already be loaded, as nothing here reads it.
void frmStocklap::identifycurrentlyactivated1to3() {
    const auto& d = app::state().datafiles;
    for (int32_t set = 1; set <= 3; ++set) {
        bool same = true;
        for (int r = 1; r <= rows && same; ++r)
            for (int k = 1; k <= 2 && same; ++k)
                if (d.stocklaptable[r][k] != d.stocklapsets[r][k][set]) same = false;
        if (same) {
            activatedset = set;
            return;
        }
    }
    activatedset = 1;
}

// Besides showing the number, this stores it for the next Form_Load, so it has to run after each
// change of activatedset.
void frmStocklap::label1sub() {
    Label1.setCaption("Currently Activated: Stock and Lap file #" + app::strnumber(activatedset));
    step([&] { datafiles::writelaststklap(app::strnumber(activatedset)); });
}

// Fills the grid from the sets in memory and so replaces any unsaved text in it. The imperial or
// metric choice is passed with each length, which is why no Rowmodes is needed here.
void frmStocklap::setupgrid() {
    const auto& d = app::state().datafiles;
    vaSpread1.setReDraw(false);
    vaSpread1.setFontName("Courier");
    vaSpread1.setFontSize(9.75);
    vaSpread1.setFontBold(false);
    vaSpread1.setMaxCols(6);
    vaSpread1.setMaxRows(rows);
    vaSpread1.setColWidth(0, 20);
    vaSpread1.setEditModeReplace(true);
    vaSpread1.setEditEnterAction(platform::EditEnterActionDown);
    for (int c = 1; c <= 6; ++c) {
        vaSpread1.setColWidth(c, 10);
        vaSpread1.setBlockMode(false);
        vaSpread1.setCol(c);
        vaSpread1.setRow(-1);
        vaSpread1.setTypeMaxEditLen(8);
        vaSpread1.setTypeHAlign(platform::TypeHAlignRight);
        vaSpread1.SetText(c, 0, headers[c]);
        // Two columns belong to each set: column 4 gives set 2 and kind 2, the lap, while column 5
        // gives set 3 and kind 1, the stock length.
        const int set = (c + 1) / 2;
        const int kind = c % 2 == 1 ? 1 : 2;
        for (int r = 1; r <= rows; ++r)
            vaSpread1.SetText(c, r, app::rtrimnulls(app::lengthtotextmode(d.stocklapsets[r][kind][set], imperialrow(r))));
    }
    vaSpread1.SetActiveCell(1, 1);
    for (int r = 1; r <= rows; ++r) vaSpread1.SetText(0, r, rowlabel(r));
    vaSpread1.setReDraw(true);
}

// A row outside the table yields size 0, which diameters turns into a result of 0 instead of a
// division by zero.
void frmStocklap::rowtosize(int row, float& size) {
    size = row >= 1 && row <= rows ? static_cast<float>(sizes[row]) : 0.0f;
}

// Divides the length by the bar diameter in the same unit. Imperial sizes are eighths of an inch
// and lengths quarter inches, hence the halving: size 8 is 4 quarters, so a lap of 192 quarters is
// 48 diameters. For metric size 20, 960 mm is also 48.
void frmStocklap::diameters(const std::string& text, int row, float& result) {
    float size = 0;
    rowtosize(row, size);
    std::string t = text;
    const int32_t length = app::texttolengthmode(t, imperialrow(row));
    const float diameter = imperialrow(row) ? size / 2.0f : size;
    result = diameter > 0 ? static_cast<float>(length) / diameter : 0.0f;
}

// Rewrites an entry in the standard form for its row. The text is first expanded with the row's
// bar size, so that an entry such as 48D becomes a length for that bar, then converted to a number
// and back to text. The inner block ends before the cell is written, so the unit flags are already
// restored by then.
void frmStocklap::vaspread1formatcell(int col, int row, const std::string& text) {
    if (row < 1 || row > rows || col < 1 || col > 6) return;
    std::string shown;
    {
        Rowmodes modes(row);
        datafiles::Barline scratch;
        scratch.szgr = std::to_string(sizes[row]);
        std::string expanded = bending::expandlengthentry(text, scratch, 1);
        const int32_t length = app::texttolength(expanded);
        shown = app::rtrimnulls(app::lengthtotext(length));
    }
    vaSpread1.SetText(col, row, shown);
}

// The cell is formatted first and read back, so the check sees the final length. Only laps, the
// even columns, are checked. For size 4 the diameter is 2 quarter inches: 200 quarters is exactly
// 100 diameters and passes, 201 brings the message. The entry stays either way.
void frmStocklap::vaSpread1_Change(int col, int row) {
    if (row < 1 || row > rows || col < 1 || col > 6) return;
    vaspread1formatcell(col, row, vaSpread1.GetText(col, row));
    if (col % 2 != 0) return;
    const std::string t = app::trimnulls(vaSpread1.GetText(col, row));
    float d = 0;
    diameters(t, row, d);
    if (d > 100)
        platform::msgbox("Length = " + t + " is more then 100 bar diameters!", platform::vbOKOnly,
                         "Please check this lap length");
}

void frmStocklap::cmdPrintscreen_Click() { tools::printscreen(); }

// Answers outside 1 to 3, or a multiple under 10, sound an alert and change nothing. An accepted
// multiple becomes the next suggestion.
void frmStocklap::cmdSetlapsbymultipleofbardiameter_Click() {
    const int16_t set = app::tointeger(
        platform::inputbox("Enter which Lap column to set, 1,2 or 3", "", std::to_string(activatedset)));
    if (set < 1 || set > 3) {
        app::soundalert();
        return;
    }
    const int16_t multiple = app::tointeger(
        platform::inputbox("Enter multiple of bar diameter, example 48", "", std::to_string(lastlapmultiple)));
    if (multiple < 10) {
        app::soundalert();
        return;
    }
    lastlapmultiple = multiple;
    // Column 2 * set is the lap column, 6 for set 3. The same text goes to every row, and the
    // formatter works out each length from that row's size. Only the grid changes here; the sets
    // follow in savefile.
    for (int r = 1; r <= rows; ++r) vaspread1formatcell(2 * set, r, std::to_string(multiple) + "D");
}

// Runs on each change of the text, so a valid digit activates at once. A blank box stays silent,
// which lets the user clear it before typing another number. The active table itself is not
// rewritten until savefile runs.
void frmStocklap::txtWhichone_Change() {
    const double n = app::roundhalfeven(app::val(txtWhichone.text()));
    if (n >= 1 && n <= 3) {
        platform::msgbox("Stock and Lap File #" + app::strnumber(n) + " has just been activated.", platform::vbOKOnly,
                         "Stock and Lap");
        activatedset = static_cast<int32_t>(n);
        label1sub();
        focusgrid();
    } else if (!app::isblank(txtWhichone.text())) {
        platform::msgbox("Stock and Lap File must be from 1 to 3", platform::vbOKOnly, "Stock and Lap");
    }
}

// companybusy_ keeps the function from starting again while its own message boxes and focus
// changes make the box lose the focus.
void frmStocklap::txtWhichonecompany_Change() {
    if (companybusy_) return;
    const std::string text = txtWhichonecompany.text();
    // Leaving the box again after the entry was taken does not repeat it.
    if (text == companyhandled_) return;
    companyhandled_ = text;
    companybusy_ = true;
    const double n = app::roundhalfeven(app::val(text));
    if (n >= 1 && n <= 50) {
        // The read-only question comes first, so savefile is not called in that case and the
        // message appears once. Saving before the copy puts the current grid into the file that is
        // copied.
        if (!refusedreadonly() && savefile()) {
            platform::doevents();
            const std::string source = datafiles::defaultstocklappath();
            // The index becomes part of the extension: 7 gives Stocklap.c7.
            const std::string target = app::state().settings.systemfolder + "Stocklap.c" + std::to_string(static_cast<int>(n));
            try {
                const std::string bytes = platform::readwholefile(source);
                app::retryfilestep([&] { platform::writewholefile(target, bytes); });
                platform::msgbox("The currently activated Stock and Lap File # has just been saved for Company Index" +
                                     app::strnumber(n),
                                 platform::vbOKOnly, "Stock and Lap");
            } catch (const platform::Error& e) {
                platform::msgbox("The Stock and Lap File " + target + " could not be written:" + crlf + e.what(),
                                 platform::vbCritical, "Stock and Lap per Company");
            }
        }
    } else if (!app::isblank(text)) {
        platform::msgbox("Stock and Lap File must be from 1 to 50", platform::vbOKOnly, "Stock and Lap per Company");
    }
    // The focus passes through the grid and ends in the box again. companybusy_ is cleared only
    // afterwards, so these moves do not count as leaving the box.
    focusgrid();
    step([&] { vaSpread1.SetActiveCell(1, 1); });
    step([&] { txtWhichonecompany.SetFocus(); });
    companybusy_ = false;
}

// Converts every cell into the sets, writes them, then activates one. If writing the sets fails,
// the active table is not touched.
bool frmStocklap::savefile() {
    if (refusedreadonly()) return false;
    auto& d = app::state().datafiles;
    for (int r = 1; r <= rows; ++r) {
        // texttolength gets no mode argument, so the flags must match this row before its cells
        // are converted.
        Rowmodes modes(r);
        for (int c = 1; c <= 6; ++c) {
            std::string t = vaSpread1.GetText(c, r);
            d.stocklapsets[r][c % 2 == 1 ? 1 : 2][(c + 1) / 2] = app::texttolength(t);
        }
    }
    if (!datafiles::writestocklap3()) {
        platform::msgbox("The Stock and Lap File Stockla3.TXT could not be written.", platform::vbCritical,
                         "Stock and Lap");
        return false;
    }
    // A valid number in the box takes precedence over activatedset.
    const double n = app::roundhalfeven(app::val(txtWhichone.text()));
    const int32_t set = n >= 1 && n <= 3 ? static_cast<int32_t>(n) : activatedset;
    return saveandreloadactivated(set);
}

// Returns false only when the write fails; with a set outside 1 to 3 or in a read-only run nothing
// is written and the result is true. The default table is read again in each case.
bool frmStocklap::saveandreloadactivated(int32_t set) {
    auto& d = app::state().datafiles;
    bool written = true;
    if (set >= 1 && set <= 3 && !app::state().core.readonlysession) {
        for (int r = 1; r <= rows; ++r)
            for (int k = 1; k <= 2; ++k) d.stocklaptable[r][k] = d.stocklapsets[r][k][set];
        written = datafiles::writestocklap("");
        if (!written)
            platform::msgbox("The Stock and Lap File " + datafiles::defaultstocklappath() + " could not be written.",
                             platform::vbCritical, "Stock and Lap");
    }
    step([] { datafiles::readdefaultstocklap(); });
    return written;
}

}  // namespace jobs
