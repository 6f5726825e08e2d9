/*
 * Lets the user view, edit and page through the releases of the current job in a grid, and saves
 * them back to the job's release file. The records live in app::state().jobs.releases, a list
 * counted from 1, and the grid shows one page of it, with texts copied between the two cell by
 * cell. Form_Load reads the file and builds the grid, then Form_Activate picks the starting line.
 * An edit is marked through recordchanged, which saves at once when the job tracker is in use or
 * its login failed; otherwise the save waits for Form_Unload. If the file exists but cannot be
 * read, releasefileunreadable stays set and blocks the writes.
 */
#include "jobs/screens/frmrelmaster.h"

#include <algorithm>
#include <optional>

#include "app/language/arrays.h"
#include "app/units/barsizes.h"
#include "app/state/exchangestate.h"
#include "app/startup/fieldhelp.h"
#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/marks/linecompare.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/settings/columnlayouts.h"
#include "datafiles/settings/lastused.h"
#include "datafiles/records/lockfiles.h"
#include "datafiles/records/recordarrays.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "exchange/jobtracker.h"
#include "jobs/screens/barlistrequest.h"
#include "jobs/screens/relcolumns.h"
#include "platform/forms/ui.h"
#include "printing/core/viewfile.h"

namespace jobs {
namespace {

// Design-time inner width in twips; the constructor adds the window frame to it, and Form_Load
// later resizes the form to the screen or to the saved size.
constexpr int designinnerwidth = 11880;
constexpr int buttonheight = 255;
const char* const crlf = "\r\n";

void place(platform::Control& c, int left, int top, int width, int height = buttonheight) {
    c.Move(left, top, width, height);
}

}  // namespace

frmRelmaster::frmRelmaster() : GridScreen("frmRelmaster", relcolumncount) {
    setCaption(" RELEASES SCREEN");
    setKeyPreview(true);
    // The grid as tall as its heading row and 25 rows as it draws them in
    // its font, so that a page shows whole; the controls sit below it.
    zgrid.setFontName("courier");
    // The font has to be set before the height is worked out, because rowheighttwips answers for
    // the font in use.
    zgrid.setFontSize(9.75);
    // With a 300 twip heading, 240 twip rows and 15 twips per pixel this gives 300 + 6000 + 30 =
    // 6330, so below is 6450.
    const int gridheight = zgrid.rowheighttwips(0) + 25 * zgrid.rowheighttwips(1) + 2 * platform::twipsperpixel;
    const int below = 120 + gridheight;
    // The lowest controls start at below + 1785 and are 255 high, ending at below + 2040; the 2145
    // leaves 105 twips under them. Frame and title bar are added because Move sets the outer size.
    Move(0, 0, designinnerwidth + 2 * framewidth(), below + 2145 + 2 * framewidth() + titleheight());

    zgrid.Move(240, 120, 11655, gridheight);
    zgrid.setTabIndex(0);
    place(FieldPrompt, 240, below + 105, 7560, 300);
    FieldPrompt.setText("Field Prompt");
    FieldPrompt.setLocked(true);
    place(txtWhichline, 7920, below + 105, 1455, 285);
    txtWhichline.setText("total lines");
    txtWhichline.setLocked(true);
    place(cmdGotorelno, 9480, below + 105, 2415);
    cmdGotorelno.setCaption("Go To Rel #");
    place(txtJobRelInfo, 240, below + 465, 11655, 285);
    txtJobRelInfo.setText("Release Info");
    txtJobRelInfo.setLocked(true);

    struct Button {
        platform::CommandButton* button;
        const char* caption;
    };
    // Lays buttons out from left to right: each is 1335 wide and the next starts 1440 further on,
    // a gap of 105. The longest row has eight, starting at 240 and ending at 240 + 7 * 1440 + 1335
    // = 11655.
    auto row = [&](std::initializer_list<Button> buttons, int left, int top) {
        for (const Button& b : buttons) {
            place(*b.button, left, top, 1335);
            b.button->setCaption(b.caption);
            left += 1440;
        }
    };
    row({{&cmdExit, "ESC to Exit"},
         {&cmdEntrytips, "Entry Tips"},
         {&cmdGotolist, "Goto List"},
         {&cmdJobnotes, "Job Notes"},
         {&cmdRegeneraterelfile, "Regen Rel File"},
         {&cmdPrintbarlistforeveryrelease, "Print All Barlists"},
         {&cmdReport, "Report"},
         {&cmdTotalweight, "Release Wt"}},
        240, below + 825);
    // Makes the Esc key press this button, as its caption promises.
    cmdExit.setCancel(true);
    row({{&cmdSortbyrelno, "Sort by Rel #"},
         {&cmdSortbymatusage, "Sort Mat Use"},
         {&cmdSortnotenumber1, "Sort Note #1"},
         {&cmdSortorderororderdate, "SortOrd#/Date"},
         {&cmdSorttagdate, "Sort Tag Date"}},
        240, below + 1305);
    place(Label2, 7440, below + 1305, 4455, 405);
    Label2.setCaption("Right-Click on any release above to view the Release Information in a Vertical Format");
    row({{&cmdReportbyshipper, "Shipper Report"}}, 240, below + 1785);
    place(Label1, 1680, below + 1785, 10215);
    Label1.setCaption("Double-Click on any line number to proceed to the Barlist Screen for that release");

    // Ties a button to a member function and runs it through step, as the load and close code does
    // with its own parts. The handler pointer is captured by value, since the lambda outlives this
    // call.
    auto wire = [this](platform::CommandButton& b, void (frmRelmaster::*handler)()) {
        b.onClick = [this, handler] { step([&] { (this->*handler)(); }); };
    };
    wire(cmdExit, &frmRelmaster::cmdExit_Click);
    wire(cmdEntrytips, &frmRelmaster::cmdEntrytips_Click);
    wire(cmdGotolist, &frmRelmaster::cmdGotolist_Click);
    wire(cmdGotorelno, &frmRelmaster::cmdGotorelno_Click);
    wire(cmdJobnotes, &frmRelmaster::cmdJobnotes_Click);
    wire(cmdRegeneraterelfile, &frmRelmaster::cmdRegeneraterelfile_Click);
    wire(cmdPrintbarlistforeveryrelease, &frmRelmaster::cmdPrintbarlistforeveryrelease_Click);
    wire(cmdReport, &frmRelmaster::cmdReport_Click);
    wire(cmdReportbyshipper, &frmRelmaster::cmdReportbyshipper_Click);
    wire(cmdTotalweight, &frmRelmaster::cmdTotalweight_Click);
    wire(cmdSortbyrelno, &frmRelmaster::cmdSortbyrelno_Click);
    wire(cmdSortbymatusage, &frmRelmaster::cmdSortbymatusage_Click);
    wire(cmdSortnotenumber1, &frmRelmaster::cmdSortnotenumber1_Click);
    wire(cmdSortorderororderdate, &frmRelmaster::cmdSortorderororderdate_Click);
    wire(cmdSorttagdate, &frmRelmaster::cmdSorttagdate_Click);
    // cancel is passed on by reference, so that zgrid_LeaveCell's answer gets back to the grid.
    zgrid.onLeaveCell = [this](int col, int row, int newcol, int newrow, bool& cancel) {
        step([&] { zgrid_LeaveCell(col, row, newcol, newrow, cancel); });
    };
}

// Hands out the shared list itself, not a copy: a change made through this reference is seen at
// once by other code that reads app::state().
std::vector<datafiles::Releaserecord>& frmRelmaster::releasearray() { return app::state().jobs.releases; }

// The highest index, which equals the number of records because slot 0 is not used for a release.
int32_t frmRelmaster::recordcount() const { return app::ubound(app::state().jobs.releases); }

// An index outside 1 to the last record counts as blank. Inside the list the release number alone
// decides, unlike recordcounts, which asks datafiles::releaseisblank about the whole record.
bool frmRelmaster::recordisblank(int32_t index) const {
    const auto& releases = app::state().jobs.releases;
    if (index < 1 || index > app::ubound(releases)) return true;
    return releases[static_cast<std::size_t>(index)].Releasenumber.isblank();
}

// Copies by index, with no range test of its own: at() throws on an index outside the list, where
// celltexttorel and deletearraylines quietly do nothing.
void frmRelmaster::copyrecord(int32_t to, int32_t from) {
    auto& releases = releasearray();
    releases.at(static_cast<std::size_t>(to)) = releases.at(static_cast<std::size_t>(from));
}

void frmRelmaster::clearrecord(int32_t index) {
    bending::clearreleaserecord(releasearray().at(static_cast<std::size_t>(index)));
}

// Turns a grid column into the column code that the record functions use. The two differ once a
// custom layout has moved columns, so go through this map before reading or storing a field.
// Returns -1 for a column outside the map.
int32_t frmRelmaster::codeofcol(int col) const {
    if (col < 0 || col >= static_cast<int>(rmNTOcolno.size())) return -1;
    return rmNTOcolno[static_cast<std::size_t>(col)];
}

std::string frmRelmaster::jobnumber() const { return app::trimnulls(app::state().core.currentjob.Jobnumber.raw()); }

// Opening ----------------------------------------------------------------------

void frmRelmaster::readreleases() {
    // The list ends up usable in each case: filled from the file, or cut back to a single slot
    // when there is no file yet or the read failed. Only a failed read of an existing file sets
    // the flag, so a new job can still be saved.
    auto& releases = releasearray();
    app::redim(releases, 1);
    const std::string job = jobnumber();
    if (datafiles::readrelease(job, releases)) return;
    // A file the reader could not use must never be written over.
    if (app::fileexists(datafiles::releasefilepath(job))) releasefileunreadable = true;
    app::redim(releases, 1);
}

void frmRelmaster::Form_Load() {
    const auto& js = app::state().jobs;
    auto& ui = platform::ui();
    // Marks this job as open in the releases screen for the exchange code; Form_Unload clears the
    // mark.
    app::exchangestate().jtmopenreleasesjob = jobnumber();
    step([&] { zzzsetvalueforxor25lines(); });
    // Form_QueryUnload refuses to close a disabled form, so the user cannot close the screen
    // halfway through loading.
    setEnabled(false);
    step([&] { app::setunitmodes(); });
    step([&] { zfrmadjustforxor25lines(); });
    step([&] { zgrid.setWidth(ui.screenwidth() - 345); });
    step([&] {
        // A width kept from an earlier close wins. Without one the form takes the screen width,
        // and narrows to the grid's right edge plus a margin when that edge falls below 95 percent
        // of the form.
        if (js.relformwidth > 0) {
            setWidth(static_cast<int>(js.relformwidth));
            return;
        }
        setWidth(ui.screenwidth());
        const double right = zgrid.left() + 1.05 * zgrid.width();
        if (right / width() < 0.95) setWidth(static_cast<int>(right));
    });
    step([&] {
        if (js.relformheight > 0) {
            setHeight(static_cast<int>(js.relformheight));
            return;
        }
        setHeight(ui.screenheight());
        // The bottom of the lowest button plus 720 twips is enough to show all controls; a taller
        // screen is not filled.
        const int wanted = cmdReportbyshipper.top() + cmdReportbyshipper.height() + 720;
        if (wanted < height()) setHeight(wanted);
    });
    step([&] {
        // A saved position of zero or less counts as none, so the form opens at the left or top
        // edge.
        Move(js.relformleft > 0 ? static_cast<int>(js.relformleft) : 0,
             js.relformtop > 0 ? static_cast<int>(js.relformtop) : 0);
    });
    step([&] { readreleases(); });
    if (releasefileunreadable) {
        // The reader has told the user; nothing is shown and nothing saved.
        Unload();
        return;
    }
    // Must come before relinfochanged is sized: this sets the final number of lines, with at least
    // one, and the flags need a slot for each line plus the unused slot 0.
    step([&] {
        int32_t count = datafiles::lastusedrelease(releasearray());
        resetarraytotallines(count);
    });
    relinfochanged.assign(static_cast<std::size_t>(recordcount()) + 1, false);
    step([&] { setnewmasmode(true); });
    setEnabled(true);
}

// Rebuilds the screen from the release file and the column layout. On the first call Form_Load has
// already read the list, so the save and the second read are skipped.
void frmRelmaster::setnewmasmode(bool first) {
    const auto& s = app::state().settings;
    step([&] { txtJobRelInfo.setText(Jobrelinfoline()); });
    if (!first) {
        // Save first: readreleases replaces the list with the file's contents, and edits not yet
        // written would be lost.
        step([&] { saverellst(); });
        step([&] { readreleases(); });
        step([&] {
            int32_t count = datafiles::lastusedrelease(releasearray());
            resetarraytotallines(count);
        });
    }
    // Start again from the standard columns, then let the layout file change them. setupgrid comes
    // last because it places the columns by this map.
    rmcolcount = relcolumncount;
    rmcustomlayout = false;
    step([&] { rmNTOcolnoset(); });
    if (s.opt296) step([&] { readlayout(datafiles::releasecolumnlayoutpath()); });
    step([&] { setupgrid(); });
    step([&] { zfrmrelmasteradjustvsbCurrenttopindex(true); });
}

std::string frmRelmaster::Jobrelinfoline() const {
    const auto& job = app::state().core.currentjob;
    return app::trimnulls(job.Jobnumber.raw()) + " - " + app::trimnulls(job.Jobname.raw()) + " - " +
           app::trimnulls(job.customer.raw()) + " - " + app::unitmodetext();
}

void frmRelmaster::setmodevisible() {
    if (!rmcustomlayout) return;
    // Stops at the shorter of the column count and the layout list, so a short layout leaves the
    // remaining columns showing. The text is put in capitals first, so "off" hides a column just
    // as "OFF" does.
    for (int32_t code = 1; code <= rmcolcount && code <= app::ubound(rmlayout); ++code) {
        const std::string shown = app::uppercase(app::trimnulls(rmlayout[static_cast<std::size_t>(code)][7]));
        if (shown == "OFF") step([&] { zgridhidecol(rmOTNcolno(code)); });
    }
}

bool frmRelmaster::shadingoff() const { return app::state().settings.relhighlightoff; }

int frmRelmaster::shadingdepth() const { return app::state().settings.relhighlightshade; }

// Activation -------------------------------------------------------------------

void frmRelmaster::Form_Activate() {
    const auto& s = app::state().settings;
    // Skips one activation and resets itself, so the next one runs in full and moves the active
    // line again.
    if (skipactivate) {
        skipactivate = false;
        return;
    }
    setEnabled(false);
    std::string last;
    step([&] { last = datafiles::readlastlist(); });
    int32_t line = 1;
    const auto& releases = releasearray();
    for (int32_t i = 1; i <= app::ubound(releases); ++i) {
        if (app::sametext(releases[static_cast<std::size_t>(i)].Releasenumber.raw(), last)) {
            line = i;
            break;
        }
    }
    // Overrides the search above; for an empty list the result may be below 1, which the line > 1
    // test further down passes over.
    if (s.variant101) step([&] { line = datafiles::lastusedrelease(releasearray()); });
    step([&] { showpageforrel(1); });
    step([&] { zactivaterowcol(1, Leftmostcolpermode()); });
    // Line 1 is active already: activating it again would offer a new
    // release twice over an empty list.
    if (line > 1) step([&] { zactivateindex(line, Leftmostcolpermode()); });
    setEnabled(true);
    // Comes after setupgrid has set the lock of each column, so that the read-only lock is not
    // undone by the columns meant for typing.
    if (app::state().core.readonlysession) step([&] { Locunloczgrid(true); });
    if (s.opt507) {
        for (platform::CommandButton* b :
             {&cmdSortbyrelno, &cmdSortbymatusage, &cmdSortnotenumber1, &cmdSortorderororderdate, &cmdSorttagdate})
            step([&] { b->setEnabled(false); });
    }
    step([&] { platform::ui().setcursor(platform::Cursor::Default); });
    step([] { exchange::jtmperiodicupdate(); });
}

void frmRelmaster::Locunloczgrid(bool lock) { platform::lockcells(zgrid, 0, lock); }

// The grid ---------------------------------------------------------------------

void frmRelmaster::setupgrid() {
    const auto& s = app::state().settings;
    // Drawing stays off until the last step of this method, so the grid is not repainted for each
    // setting.
    step([&] { zgrid.setReDraw(false); });
    step([&] {
        cmdGotolist.setCaption("Barlist");
        cmdGotolist.setVisible(false);
    });
    step([&] { setCaption("Job " + jobnumber() + " RELEASES Screen - " + " (" + "DorozAZU" + ")"); });
    step([&] {
        zgrid.setBlockMode(false);
        // Row and column -1 address the whole grid. Unhiding everything here brings back columns
        // hidden by an earlier layout before this pass hides its own.
        zgrid.setRow(-1);
        zgrid.setCol(-1);
        zgrid.setColHidden(false);
        zgrid.setFontName("courier");
        zgrid.setFontSize(9.75);
        zgrid.setFontBold(false);
        zgrid.setMaxCols(relcolumncount);
        zzzsetvalueforxor25lines();
        zgrid.setMaxRows(pagesize);
    });
    step([&] {
        zgrid.setBlockMode(true);
        zgrid.setCol(1);
        zgrid.setCol2(relcolumncount);
        zgrid.setRow(1);
        zgrid.setRow2(pagesize);
        zgrid.setBackColor(platform::rgb(0, 255, 255));
        zgrid.setForeColor(platform::vbBlack);
        zgrid.setLockForeColor(platform::vbBlack);
        zgrid.setBlockMode(false);
        zgrid.SetCellBorder(1, 1, relcolumncount, pagesize,
                            platform::CellBorderLeft | platform::CellBorderRight | platform::CellBorderTop |
                                platform::CellBorderBottom,
                            platform::vbBlack, platform::CellBorderStyleSolid);
        zgrid.setGridSolid(false);
    });
    step([&] {
        zgrid.setEditModeReplace(false);
        zgrid.setEditEnterAction(platform::EditEnterActionNext);
        zgrid.setColsFrozen(4);
        // One page of rows: the screen's own scroll bar pages.
        zgrid.setScrollBars(platform::ScrollBarsHorizontal);
        zgrid.setTabIndex(0);
    });
    step([&] {
        // Slots 0 to 50, emptied first so that no text from an earlier call remains.
        fieldhelptexts.assign(51, std::string());
        app::releasefieldhelp(fieldhelptexts);
    });
    step([&] { zgrid.setColWidth(0, relcolumn(0).width); });
    // Walks column codes, not grid columns: rmOTNcolno gives the place where the code stands in
    // the current layout, so width, lock and heading move together. Code 1, the release number,
    // stays in column 1.
    for (int32_t code = 1; code <= relcolumncount; ++code) {
        step([&] {
            const RelColumn& column = relcolumn(code);
            const int col = code == 1 ? 1 : rmOTNcolno(code);
            zgrid.setBlockMode(false);
            zgrid.setRow(-1);
            zgrid.setCol(col);
            zgrid.setTypeHAlign(column.right ? platform::TypeHAlignRight : platform::TypeHAlignLeft);
            zgrid.setColWidth(col, column.width);
            const int input = relcolumninput(code);
            if (input > 0) zgrid.setTypeMaxEditLen(input);
            switch (column.entry) {
                case RelColumn::Entry::Locked: zgrid.setLock(true); break;
                case RelColumn::Entry::Unlocked: zgrid.setLock(false); break;
                // Locked unless opt510 is on; the next case likewise hides its column unless
                // opt244 is on.
                case RelColumn::Entry::Locked510: zgrid.setLock(!s.opt510); break;
                case RelColumn::Entry::Hidden244:
                    if (!s.opt244) zgrid.setColHidden(true);
                    break;
                case RelColumn::Entry::Open: break;
            }
            if (code >= 2) rmcustomcollenset(code);
            zgrid.SetText(col, 0, relcolumncaption(code));
        });
    }
    // Runs after the loop, so the layout's "OFF" entries have the last word on what is hidden.
    step([&] { setmodevisible(); });
    step([&] { zgrid.setReDraw(true); });
}

std::string frmRelmaster::relcelltext(int32_t index, int col) const {
    const auto& releases = app::state().jobs.releases;
    if ((index < 1 || index > app::ubound(releases)) && col >= 1) return std::string();
    const int32_t code = col == 0 ? 0 : codeofcol(col);
    if (code == 0) return std::to_string(index);
    if (code < 1 || code > relcolumncount) return std::string();
    return relcodetext(releases[static_cast<std::size_t>(index)], code);
}

// The way back from relcelltext: text typed in a grid column goes to the field behind that column.
// A line past the end of the list or an unmapped column is ignored.
void frmRelmaster::celltexttorel(int32_t index, const std::string& text, int col) {
    auto& releases = releasearray();
    if (index < 1 || index > app::ubound(releases)) return;
    const int32_t code = codeofcol(col);
    if (code < 1 || code > relcolumncount) return;
    storerelcode(releases[static_cast<std::size_t>(index)], code, text);
}

// The line must be on the page now showing, since the text is read from its grid row without a
// test.
void frmRelmaster::gridcelltorel(int32_t index, int col) {
    celltexttorel(index, zgrid.GetText(col, gridrowforrel(index)), col);
}

void frmRelmaster::reltogridcell(int32_t index, int col) {
    zgrid.SetText(col, gridrowforrel(index), relcelltext(index, col));
}

void frmRelmaster::reltogridrow(int32_t index) {
    const int row = gridrowforrel(index);
    // A line that is not on the current page has no grid row to write to; it gets its text when
    // its page is shown.
    if (row < 1 || row > pagesize) return;
    for (int col = 0; col <= relcolumncount; ++col) step([&] { zgrid.SetText(col, row, relcelltext(index, col)); });
}

// Takes the row first, while the grid's own GetText takes the column first.
std::string frmRelmaster::zcelltext(int row, int col) const { return zgrid.GetText(col, row); }

// The release array ----------------------------------------------------------

void frmRelmaster::resetarraytotallines(int32_t& count) {
    auto& releases = releasearray();
    if (count >= 1) {
        app::redimpreserve(releases, count);
    } else {
        count = 1;
        app::redim(releases, 1);
        bending::clearreleaserecord(releases[1]);
    }
    step([&] {
        vsbCurrenttopindex.setMin(1);
        vsbCurrenttopindex.setMax(count);
    });
    showreleasecount();
}

void frmRelmaster::showreleasecount() { showrecordcount(txtWhichline, "Release"); }

bool frmRelmaster::recordcounts(int32_t index) const {
    const auto& releases = app::state().jobs.releases;
    return index >= 1 && index <= app::ubound(releases) &&
           !datafiles::releaseisblank(releases[static_cast<std::size_t>(index)]);
}

void frmRelmaster::deletearraylines(int32_t first, int32_t last) {
    auto& releases = releasearray();
    const int32_t n = app::ubound(releases);
    if (first < 1 || last > n || last < first) return;
    releases.erase(releases.begin() + first, releases.begin() + last + 1);
    int32_t count = n - (last - first + 1);
    resetarraytotallines(count);
}

// Carries edits made here over to the bar list headings, for marked lines only. Each mark is
// cleared afterwards, so a second close attempt does not repeat the work; a mark past the end of
// the list is simply dropped.
void frmRelmaster::updaterelinfo() {
    auto& releases = releasearray();
    const auto& job = app::state().core.currentjob;
    for (int32_t i = 1; i < static_cast<int32_t>(relinfochanged.size()); ++i) {
        if (!relinfochanged[static_cast<std::size_t>(i)]) continue;
        if (i <= app::ubound(releases)) datafiles::updatebarlistheads(job, releases[static_cast<std::size_t>(i)]);
        relinfochanged[static_cast<std::size_t>(i)] = false;
    }
}

void frmRelmaster::afteractivation(int row, int col) {
    if (col == 1 && app::isblank(zgrid.GetText(1, row))) {
        // The blank last line offers a new release number.
        if (!visible()) Show();
        if (!zgrid.visible()) zgrid.setVisible(true);
        // A release just deleted leaves the line; nothing was asked for there.
        if (deletedrow != row) addrelsubnew();
        // Puts the cell back in column 1, as asking for a new release may have moved it.
        zgrid.SetActiveCell(1, row);
        return;
    }
    if (col == Leftmostcolpermode()) leftmostcolpermodeset();
}

// Deletes nothing; it tells the user how to do it by erasing the number.
void frmRelmaster::numbereddelete() {
    platform::msgbox("To delete this release, hit spacebar, then erase its release number", platform::vbOKOnly,
                     "Delete Release");
}

void frmRelmaster::recordchanged(int32_t index) {
    if (static_cast<int32_t>(relinfochanged.size()) <= index)
        relinfochanged.resize(static_cast<std::size_t>(index) + 1, false);
    relinfochanged[static_cast<std::size_t>(index)] = true;
    releaseschanged = true;
    const auto& s = app::state().settings;
    // With no job tracker the marks above are enough: Form_QueryUnload updates the headings and
    // Form_Unload writes the file.
    if (!s.jtmusing && !s.jtmloginfailed) return;
    // The change listed first, then the release file saved, then the
    // release sent: an end or a kill at any point loses neither.
    const std::string job = app::trimnulls(jobnumber());
    const auto& release = releasearray()[static_cast<std::size_t>(index)];
    std::optional<exchange::Jtmchange> change;
    if (!app::isblank(job) && !release.Releasenumber.isblank()) step([&] { change.emplace(job); });
    if (!releasefileunreadable) step([&] { saverellst(); });
    // The login failed in the run: the job waits on the pending list.
    if (!s.jtmusing) return;
    step([&] {
        // The record is looked up again by index, because saverellst resizes the list and may move
        // it in memory, which would leave the release reference above dangling. change is passed
        // as null when the job or the release number was blank.
        exchange::jtmsendrelease(releasearray()[static_cast<std::size_t>(index)], app::state().core.currentjob,
                                 change ? &*change : nullptr);
    });
}

void frmRelmaster::saverellst() {
    step([&] {
        // Cuts the list to the count given by lastusedrelease before writing, so the scroll bar
        // and count text may change with a save.
        int32_t count = datafiles::lastusedrelease(releasearray());
        resetarraytotallines(count);
    });
    // The writer pads a copy to the file's length; the screen keeps its own rows.
    step([&] {
        if (releasefileunreadable) return;
        std::vector<datafiles::Releaserecord> written = releasearray();
        datafiles::writerelease(jobnumber(), written);
    });
    releaseschanged = false;
}

// Buttons ----------------------------------------------------------------------

// The release of the active line goes to the detailing screen, as the
// label under the grid says: this screen and the job master screen close
// (saving as they always do) and the release entry screen opens the
// release. A blank line, or a job master screen not opened from the
// release entry screen, has no bar list screen to go to: the alert sounds.
void frmRelmaster::cmdGotolist_Click() {
    auto& js = app::state().jobs;
    const int32_t index = relforgridrow(zgrid.activeRow());
    const auto& releases = releasearray();
    std::string number;
    if (index >= 1 && index <= app::ubound(releases))
        number = app::trimnulls(releases[static_cast<std::size_t>(index)].Releasenumber.raw());
    if (!js.startedfromcad || app::isblank(number)) {
        app::soundalert();
        return;
    }
    // Set before Unload so that the request is already in place while the screen closes.
    jobs::barlistrequest() = number;
    Unload();
    // A close refused (the screen is busy) leaves the user here.
    if (loaded()) jobs::barlistrequest().clear();
}

void frmRelmaster::cmdGotorelno_Click() {
    const std::string answer = platform::inputbox("Enter Release Number to Jump To ", "Go Directly to a Release Number");
    if (app::isblank(answer)) {
        step([&] { zgrid.SetFocus(); });
        return;
    }
    // Compares with sametext and stops at the first match, so a repeated number leads to its first
    // line.
    const auto& releases = releasearray();
    for (int32_t i = 1; i <= app::ubound(releases); ++i) {
        if (app::sametext(releases[static_cast<std::size_t>(i)].Releasenumber.raw(), answer)) {
            step([&] { zgrid.SetFocus(); });
            zactivateindex(i, Leftmostcolpermode());
            return;
        }
    }
    platform::msgbox("Release Not Found", platform::vbOKOnly, answer);
    step([&] { zgrid.SetFocus(); });
}

void frmRelmaster::cmdEntrytips_Click() {
    step([&] {
        printing::frmViewfile viewer;
        viewer.entrytips();
    });
    step([&] { zgrid.SetFocus(); });
}

void frmRelmaster::cmdExit_Click() { Unload(); }

// The form sees keys before its controls because the constructor turns key preview on. Clearing
// the code keeps F1 from going on to the grid. setupgrid hides the Barlist button, so this key
// still reaches its action.
void frmRelmaster::Form_KeyDown(int& keycode, int /*shift*/) {
    if (keycode == platform::vbKeyF1) {
        keycode = 0;
        step([&] { cmdGotolist_Click(); });
    }
}

// Windows here are not minimised or maximised by the program, so a paint
// has nothing to put back.
void frmRelmaster::Form_Paint() {}

void frmRelmaster::Form_Resize() { step([&] { zfrmrelmasteradjustvsbCurrenttopindex(false); }); }

// Closing ----------------------------------------------------------------------

void frmRelmaster::offerdetailingfiles() {
    auto& core = app::state().core;
    auto& releases = releasearray();
    for (int32_t i = 1; i <= app::ubound(releases); ++i) {
        const std::string number = app::trimnulls(releases[static_cast<std::size_t>(i)].Releasenumber.raw());
        if (app::isblank(number)) continue;
        // The path is put in capitals so that the replacement of ".DET" below finds the extension
        // whatever its original case.
        const std::string detpath = app::uppercase(datafiles::barlistpath(number));
        const std::string datpath = app::replacetext(detpath, ".DET", ".DAT");
        if (app::fileexists(detpath) || app::fileexists(datpath)) continue;
        const std::string text = "Neither the Detailing (.det) nor the Barlist (.dat) file exist for: " + number + crlf +
                                 crlf + "Would you now like to create the initial Detailing file for: " + number + "?";
        const int answer = platform::msgbox(text, platform::vbYesNoCancel,
                                            "Create Detailing (.det) file for: " + number + "?");
        if (answer == platform::vbCancel) return;
        if (answer != platform::vbYes) continue;
        step([&] {
            // This release becomes the current one before the write and stays current afterwards.
            core.currentrelease = releases[static_cast<std::size_t>(i)];
            // Two default elements are slot 0 and one empty line, following the same counting from
            // 1 as the releases.
            const std::vector<datafiles::Barline> lines(2);
            datafiles::writebarlist(detpath, lines, false);
        });
        step([&] { app::waitseconds(0.05f); });
    }
}

void frmRelmaster::Form_QueryUnload(int& cancel, int /*unloadmode*/) {
    // Tested before enabled(): Form_Load unloads an unreadable file's screen while the form is
    // still disabled, and the next test would refuse that close. It also skips the heading updates
    // and questions below.
    if (releasefileunreadable) return;
    if (!enabled()) {
        cancel = 1;
        return;
    }
    auto& js = app::state().jobs;
    // Kept in the shared state, where the next Form_Load picks them up as the saved size and
    // position.
    step([&] {
        js.relformwidth = width();
        js.relformheight = height();
        js.relformtop = top();
        js.relformleft = left();
    });
    step([&] { platform::ui().setcursor(platform::Cursor::Hourglass); });
    // The headings of existing bar lists are updated before the user is asked about new files.
    step([&] { updaterelinfo(); });
    step([&] { app::waitseconds(0.03f); });
    step([&] { offerdetailingfiles(); });
}

void frmRelmaster::Form_Unload(int& /*cancel*/) {
    // Written only if something changed since the last save. The write comes before the lock file
    // call below, so the list is on disk before the job is released to other users.
    if (releaseschanged && !releasefileunreadable) step([&] { saverellst(); });
    step([] { platform::doevents(); });
    if (app::state().settings.multiuserradazudiv) step([&] { datafiles::setlockfile(false, jobnumber()); });
    // Puts back the normal cursor after the hourglass set in Form_QueryUnload.
    step([&] { Form_Terminate(); });
    app::exchangestate().jtmopenreleasesjob.clear();
}

void frmRelmaster::Form_Terminate() { platform::ui().setcursor(platform::Cursor::Default); }

}  // namespace jobs
