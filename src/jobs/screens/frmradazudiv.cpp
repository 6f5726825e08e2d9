/*
 * Lays out and runs the job list screen, a grid that shows one page of the job records held in the
 * shared program state. Form_Load reads the file, has setnewmasmode build the columns and first
 * page, then applies the locks and the remembered sort. Text goes from a record to its cell
 * through jobtogridcell and back through celltexttojob. Columns have a position on the grid and a
 * fixed code: rmNTOcolno turns position into code and rmOTNcolno code into position, so both must
 * be filled before a cell is drawn or stored. refreshchangedjobmaster compares fingerprints of the
 * file to decide whether to read it again.
 */
#include "jobs/screens/frmradazudiv.h"

#include <algorithm>
#include <functional>

#include "app/language/arrays.h"
#include "app/language/dates.h"
#include "app/state/exchangestate.h"
#include "app/startup/fieldhelp.h"
#include "app/startup/files.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/marks/linecompare.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/settings/columnlayouts.h"
#include "datafiles/records/deletefiles.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/settings/lastused.h"
#include "datafiles/records/lockfiles.h"
#include "datafiles/records/recordarrays.h"
#include "datafiles/jobfiles/renumberjob.h"
#include "datafiles/settings/settings.h"
#include "datafiles/records/zipmode.h"
#include "exchange/jobtracker.h"
#include "datafiles/records/damagedfiles.h"
#include "exchange/sqlmirror.h"
#include "jobs/screens/editionhooks.h"
#include "jobs/screens/jobcolumns.h"
#include "platform/forms/hourglass.h"
#include "platform/files/filesystem.h"
#include "platform/forms/ui.h"
#include "printing/core/viewfile.h"

namespace jobs {
namespace {

// The design: the form's inner area, and the grid.
constexpr int designinnerwidth = 11880;
constexpr int designinnerheight = 8640;
constexpr int designgridheight = 6255;
constexpr int buttonheight = 255;
const char* const crlf = "\r\n";
// Divides a file's length into a job count; being integer division, it drops an incomplete record
// at the end.
constexpr int32_t jobrecordsize = static_cast<int32_t>(datafiles::Jobrecord::size);

using platform::Hourglass;

void place(platform::Control& c, int left, int top, int width, int height = buttonheight) {
    c.Move(left, top, width, height);
}

}  // namespace

// The captions given here are partly provisional: setupgrid replaces the form's, and Form_Load
// those of several buttons. cmdSavejobs, for one, reads "Rel Report" unless the program is
// estimating, and cmdDeletejobs reads "Unit Pricing", so go by the handler and not by the caption
// set here.
frmRadazudiv::frmRadazudiv() : GridScreen("frmRadazudiv", jobcolumncount) {
    setCaption("Radazudiv");
    // Lets the form see a key before the control that has the focus; Form_KeyDown needs this to
    // catch F1 while the grid is active.
    setKeyPreview(true);
    // The grid as tall as its heading row and 25 rows as it draws them in
    // its font, so that a page shows whole; the controls below move with it.
    zgrid.setFontName("courier");
    zgrid.setFontSize(9.75);
    // The row heights are measured only after the font is set, because they depend on it.
    const int gridheight = zgrid.rowheighttwips(0) + 25 * zgrid.rowheighttwips(1) + 2 * platform::twipsperpixel;
    // Difference between the real grid and the designed one, added to the top of what lies below
    // the grid and to the form's height. A grid of 6500 gives a shift of 245, so the button row
    // designed at 7200 lands at 7445.
    const int shift = gridheight - designgridheight;
    Move(0, 0, designinnerwidth + 2 * framewidth(), designinnerheight + shift + 2 * framewidth() + titleheight());

    zgrid.Move(240, 360, 11655, gridheight);
    zgrid.setTabIndex(0);
    place(cmdExit, 240, 0, 1335);
    cmdExit.setCaption("ESC to Exit");
    cmdExit.setCancel(true);
    place(cmdEntrytips, 1680, 0, 1215);
    cmdEntrytips.setCaption("Entry Tips");
    place(cmdMenubutton, 3000, 0, 1335);
    cmdMenubutton.setCaption("Releases");
    place(Label1, 4440, 0, 7455);
    Label1.setCaption("Double-Click on any line number to proceed to the next screen for that job");

    place(FieldPrompt, 240, 6810 + shift, 7800, 300);
    FieldPrompt.setText("Field Prompt");
    FieldPrompt.setLocked(true);
    place(txtWhichline, 8160, 6840 + shift, 1455, 285);
    txtWhichline.setText("total lines");
    txtWhichline.setLocked(true);
    place(cmdGotojobnumber, 9720, 6840 + shift, 2175);
    cmdGotojobnumber.setCaption("Go/Find Job");

    const struct {
        platform::CommandButton* button;
        const char* caption;
    } row7200[] = {{&cmdModify, "Modify Jobs"}, {&cmdSavejobs, "Save Jobs "},    {&cmdDeletejobs, "Delete Jobs"},
                   {&Command1, "Sort by Job #"}, {&Command2, "Sort Jobname"}, {&Command3, "Sort Cust."},
                   {&Command4, "Sort Date"},     {&cmdEzentry, "EZ Entry for Job-Release"}};
    int left = 240;
    for (const auto& b : row7200) {
        const int w = b.button == &cmdEzentry ? 2055 : 1335;
        place(*b.button, left, 7200 + shift, w);
        b.button->setCaption(b.caption);
        left += w + 105;
    }
    place(Label2, 240, 7635 + shift, 4200, 285);
    Label2.setCaption("Right-Click on any job to view the Job Information in a Vertical Format");
    const struct {
        platform::CommandButton* button;
        const char* caption;
    } row7680[] = {{&cmdReport, "Report"},
                   {&cmdJobweight, "Job Weight"},
                   {&cmdJobbysizereport, "Job size Rep"},
                   {&cmdOrderreport, "Order Report"},
                   {&cmdProductionreport, "Prod. Report"},
                   {&cmdJobselectedrelstotalchart, "Rep Sz/Bend"},
                   {&cmdProdversusestcomparisonreport, "Fab vs. Est"}};
    // Seven buttons 1050 apart: the last starts at 4560 + 6 * 1050 = 10860 and ends at 11865, just
    // inside the inner width of 11880. Another button would not fit in this row.
    left = 4560;
    for (const auto& b : row7680) {
        place(*b.button, left, 7680 + shift, 1005);
        b.button->setCaption(b.caption);
        left += 1050;
    }
    const struct {
        platform::CommandButton* button;
        const char* caption;
    } row8160[] = {{&cmdTruncatejobmasemptylinesatend, "Del Empty Ln"},
                   {&cmdImportmergedatdetfiles, "Import/Merge"},
                   {&cmdJobandrelstofromfloppyorzip, "Copy Job to"},
                   {&cmdArchivejobstoorfromdatadrive, "Archive Jobs"}};
    // Four buttons at 240, 1680, 3120 and 4560; the last ends at 5895, which leaves room for
    // txtJobRelInfo at 6000.
    left = 240;
    for (const auto& b : row8160) {
        place(*b.button, left, 8160 + shift, 1335);
        b.button->setCaption(b.caption);
        left += 1440;
    }
    place(txtJobRelInfo, 6000, 8160 + shift, 5895, 285);
    txtJobRelInfo.setText("Release Info");
    txtJobRelInfo.setLocked(true);
    place(txtDDE, 4440, 3000, 3000, 285);

    // The handler is captured by copy because the click comes long after wire has returned and its
    // parameter is gone.
    auto wire = [this](platform::CommandButton& b, void (frmRadazudiv::*handler)()) {
        b.onClick = [this, handler] { step([&] { (this->*handler)(); }); };
    };
    wire(cmdExit, &frmRadazudiv::cmdExit_Click);
    wire(cmdEntrytips, &frmRadazudiv::cmdEntrytips_Click);
    wire(cmdEzentry, &frmRadazudiv::cmdezentry_Click);
    wire(cmdMenubutton, &frmRadazudiv::cmdmenubutton_Click);
    wire(cmdModify, &frmRadazudiv::cmdModify_Click);
    wire(cmdSavejobs, &frmRadazudiv::cmdSavejobs_Click);
    wire(cmdDeletejobs, &frmRadazudiv::cmdDeletejobs_Click);
    wire(cmdGotojobnumber, &frmRadazudiv::cmdGotojobnumber_Click);
    wire(cmdTruncatejobmasemptylinesatend, &frmRadazudiv::cmdTruncatejobmasemptylinesatend_Click);
    wire(cmdImportmergedatdetfiles, &frmRadazudiv::cmdImportmergedatdetfiles_Click);
    wire(cmdJobandrelstofromfloppyorzip, &frmRadazudiv::cmdJobandrelstofromfloppyorzip_Click);
    wire(cmdArchivejobstoorfromdatadrive, &frmRadazudiv::cmdArchivejobstoorfromdatadrive_Click);
    wire(Command1, &frmRadazudiv::Command1_Click);
    wire(Command2, &frmRadazudiv::Command2_Click);
    wire(Command3, &frmRadazudiv::Command3_Click);
    wire(Command4, &frmRadazudiv::Command4_Click);
    wire(cmdReport, &frmRadazudiv::cmdReport_Click);
    wire(cmdJobweight, &frmRadazudiv::cmdJobweight_Click);
    wire(cmdJobbysizereport, &frmRadazudiv::cmdJobbysizereport_Click);
    wire(cmdOrderreport, &frmRadazudiv::cmdOrderreport_Click);
    wire(cmdProductionreport, &frmRadazudiv::cmdProductionreport_Click);
    wire(cmdJobselectedrelstotalchart, &frmRadazudiv::cmdJobselectedrelstotalchart_Click);
    wire(cmdProdversusestcomparisonreport, &frmRadazudiv::cmdProdversusestcomparisonreport_Click);
    // cancel is passed on by reference, so that zgrid_LeaveCell can refuse the move and keep the
    // cursor in its cell.
    zgrid.onLeaveCell = [this](int col, int row, int newcol, int newrow, bool& cancel) {
        step([&] { zgrid_LeaveCell(col, row, newcol, newrow, cancel); });
    };
}

// Hands out the shared array itself, not a copy: a change made through it is at once seen by
// whatever else uses the program state. A reference to one job must not be kept across a resize or
// a new read.
std::vector<datafiles::Jobrecord>& frmRadazudiv::jobarray() { return app::state().jobs.radazudivjobs; }

// Jobs are numbered from 1, so the highest index is also the count, and an index equal to it is
// still valid.
int32_t frmRadazudiv::recordcount() const { return app::ubound(app::state().jobs.radazudivjobs); }

// An index outside the array counts as blank, so callers may probe past the last job without
// checking first.
bool frmRadazudiv::recordisblank(int32_t index) const {
    const auto& jobs = app::state().jobs.radazudivjobs;
    if (index < 1 || index > app::ubound(jobs)) return true;
    return datafiles::jobisblank(jobs[static_cast<std::size_t>(index)]);
}

// Both indexes must exist already: at() throws on a bad one, and the array is not grown here.
void frmRadazudiv::copyrecord(int32_t to, int32_t from) {
    auto& jobs = jobarray();
    jobs.at(static_cast<std::size_t>(to)) = jobs.at(static_cast<std::size_t>(from));
}

void frmRadazudiv::clearrecord(int32_t index) { bending::clearjobrecord(jobarray().at(static_cast<std::size_t>(index))); }

// Gives -1 for a position outside the table. Callers test for a code below 1 and then leave the
// cell alone.
int32_t frmRadazudiv::codeofcol(int col) const {
    if (col < 0 || col >= static_cast<int>(rmNTOcolno.size())) return -1;
    return rmNTOcolno[static_cast<std::size_t>(col)];
}

// Opening ----------------------------------------------------------------------

void frmRadazudiv::readjobmaster() {
    auto& jobs = jobarray();
    // Noted before the read: a change made meanwhile reads again later.
    jobmasfingerprint = jobmasterfingerprint();
    app::redim(jobs, 1);
    const bool read = datafiles::readradazudiv(jobs);
    if (read) {
        jobmasunreadable = false;
        return;
    }
    // A file the reader could not use is kept from being written over.
    const std::string path = datafiles::radazudivpath(app::state().settings.datadrive);
    // Only a failed read gets here. If there is no file, plain or zipped, and none was noted as
    // unreadable, the flag stays false, since there is nothing to protect; otherwise it is set.
    jobmasunreadable =
        app::fileexists(path) || app::fileexists(path + ".zip") || datafiles::wasunreadable(path);
    // The screen counts on at least one record, even when nothing was read.
    if (app::ubound(jobs) < 1) app::redim(jobs, 1);
}

// Gives "none" when there is no file, an empty string when looking at it failed, and otherwise
// size, time and hash joined by "|". The empty string means "cannot tell" and must not be taken as
// a match. The hash is only good for comparing within one run, as std::hash need not give the same
// value in the next.
std::string frmRadazudiv::jobmasterfingerprint() const {
    try {
        std::string path = datafiles::radazudivpath(app::state().settings.datadrive);
        if (app::state().settings.zipmode) path += ".zip";
        if (!platform::pathexists(path)) return "none";
        // Size and time alone miss a rewrite of the same length within a second.
        const std::string bytes = platform::readwholefile(path);
        return std::to_string(bytes.size()) + "|" + std::to_string(platform::filedatetime(path)) + "|" +
               std::to_string(std::hash<std::string>{}(bytes));
    } catch (...) {
        return std::string();
    }
}

void frmRadazudiv::refreshchangedjobmaster() {
    const auto& s = app::state().settings;
    if (exchange::edbactive()) return;
    const std::string now = jobmasterfingerprint();
    // An empty fingerprint falls through to a new read, even if the earlier one was empty too: two
    // failures do not prove that the file is unchanged.
    if (!now.empty() && now == jobmasfingerprint) return;
    const std::string path = datafiles::radazudivpath(s.datadrive);
    int32_t count = 0;
    step([&] {
        // A zipped file has to be measured by its uncompressed size, as its length on disk says
        // nothing about the number of records.
        count = s.zipmode ? datafiles::zipuncompressedsize(path + ".zip") / jobrecordsize
                          : app::filelength(path) / jobrecordsize;
    });
    // Must be worked out before the read below, which replaces the array it is compared with. With
    // 40 jobs on the screen and room for 42 records in the file, the list has grown.
    const bool grown = count > app::ubound(jobarray());
    if (grown) step([&] { app::soundfinished(); });
    // A file that cannot be read now leaves this screen's copy, which is
    // then never written.
    const std::vector<datafiles::Jobrecord> before = jobarray();
    step([&] { readjobmaster(); });
    if (jobmasunreadable) {
        jobarray() = before;
        return;
    }
    int32_t n = app::ubound(jobarray());
    step([&] { resetarraytotallines(n); });
    // A longer list takes the cursor to its last job, where added jobs are expected; otherwise the
    // page and the cell the user was in are restored.
    if (grown) {
        step([&] { showpageforjob(n); });
        step([&] { zactivateindex(n, Leftmostcolpermode()); });
        step([&] { app::waitseconds(0.5f); });
    } else {
        // Row and column are noted before the page is redrawn, so that the cursor can be put back
        // afterwards.
        const int row = zgrid.activeRow();
        const int col = zgrid.activeCol();
        step([&] { showpageforjob(topindex()); });
        step([&] { zactivaterowcol(row, col); });
    }
}

void frmRadazudiv::Form_Load() {
    const auto& s = app::state().settings;
    auto& js = app::state().jobs;
    auto& ui = platform::ui();
    if (s.jtmusing) step([] { exchange::jtmperiodicupdate(); });
    // Changes queued in an earlier run wait for a login: one is made for
    // them, so that they go now rather than after some later change.
    if (s.jtmusing && app::isblank(app::exchangestate().jtmauthorization))
        step([] {
            if (app::fileexists(exchange::jtmpendinglistpath())) exchange::jtmlogin();
        });
    if (s.jtmusing && !app::isblank(app::exchangestate().jtmauthorization))
        step([] { exchange::jtmcreatedatabase(); });
    step([&] { zzzsetvalueforxor25lines(); });
    // Has to come before the steps that hide controls: with more than 25 lines it makes nearly all
    // of them visible, and would bring back cmdEzentry or txtDDE if it ran after they were hidden.
    step([&] { zfrmadjustforxor25lines(); });
    // Tells setnewmasmode, called further down, that the array is fresh. Without it that call
    // would first save the list and then read the file a second time.
    jobmasjustread = true;
    step([&] {
        cmdEzentry.setVisible(false);
        cmdProductionreport.setVisible(false);
        cmdImportmergedatdetfiles.setVisible(true);
    });
    step([&] {
        const bool estimating = app::state().core.modeestimating;
        if (!estimating) cmdSavejobs.setCaption("Rel Report");
        cmdDeletejobs.setCaption("Unit Pricing");
        cmdProdversusestcomparisonreport.setCaption(estimating ? "Sort Phone#" : "Fab vs.Est");
        cmdOrderreport.setVisible(!estimating);
    });
    step([&] { cmdArchivejobstoorfromdatadrive.setEnabled(app::isblank(s.archivedrive)); });
    step([&] {
        // A remembered size or position of zero or less counts as none: the form then takes the
        // screen's size and starts at 0, 0. Each of the four values is judged by itself.
        const int w = js.jobformwidth > 0 ? static_cast<int>(js.jobformwidth) : ui.screenwidth();
        const int h = js.jobformheight > 0 ? static_cast<int>(js.jobformheight) : ui.screenheight();
        const int l = js.jobformleft > 0 ? static_cast<int>(js.jobformleft) : 0;
        const int t = js.jobformtop > 0 ? static_cast<int>(js.jobformtop) : 0;
        Move(l, t, w, h);
    });
    step([&] { zgrid.setWidth(ui.screenwidth() - 345); });
    step([&] {
        // Narrows a form that is much wider than its grid, allowing 5 percent of the grid's width
        // as margin. A grid at 240 and 15015 wide gives 16005.75: a form of 20000 is cut to 16005,
        // while one of 16500 stays, since 16005.75 / 16500 is 0.97. The grid's width must be set
        // before this.
        const double right = zgrid.left() + 1.05 * zgrid.width();
        if (width() > 0 && right / width() < 0.95) setWidth(static_cast<int>(right));
    });
    step([&] {
        // Only ever lowers the height, to 720 below the bottom of the last button row; a form
        // already shorter keeps its size.
        const int wanted = cmdTruncatejobmasemptylinesatend.top() + cmdTruncatejobmasemptylinesatend.height() + 720;
        if (wanted < height()) setHeight(wanted);
    });
    step([&] { readjobmaster(); });
    // Duplicates go before the last used job is looked up, because removing them changes where the
    // list ends.
    step([&] {
        if (s.eraseduplicates) datafiles::removeduplicatejobs(jobarray());
    });
    step([&] {
        if (s.validfilecopy) datafiles::copyvalidfiles();
    });
    step([&] {
        int32_t last = datafiles::lastusedjob(jobarray());
        resetarraytotallines(last);
    });
    step([&] { setnewmasmode(); });
    step([&] {
        int32_t line = 0;
        Zlastjobline("", line);
        zactivateindex(line, Leftmostcolpermode());
    });
    step([&] { app::waitseconds(0.03f); });
    step([&] { datafiles::clearalllocks(); });
    step([&] { Locunlocradazudivscreen(); });
    // Comes after setnewmasmode, because setupgrid sets the locks of the columns itself and would
    // undo a grid locked earlier. A new button that changes jobs needs to be switched off here as
    // well.
    if (app::state().core.readonlysession) {
        step([&] {
            cmdEzentry.setVisible(false);
            cmdDeletejobs.setVisible(false);
            cmdTruncatejobmasemptylinesatend.setEnabled(false);
            if (cmdImportmergedatdetfiles.visible()) cmdImportmergedatdetfiles.setEnabled(false);
            if (cmdJobandrelstofromfloppyorzip.visible()) cmdJobandrelstofromfloppyorzip.setEnabled(false);
        });
        step([&] { Locunloczgrid(true); });
    }
    step([&] { txtDDE.setVisible(false); });
    step([&] { editionhook3(); });
    step([&] { ui.setcursor(platform::Cursor::Default); });
    step([&] {
        // The mere presence of this file turns the button off; its contents are not read.
        if (app::fileexists(s.systemfolder + "z97modlk.txt")) cmdModify.setEnabled(false);
    });
    // With this option the list stays in file order: the sort buttons are disabled and the
    // remembered sort is not applied. The return ends the opening, so a step that must always run
    // belongs above it.
    if (s.opt508) {
        step([&] {
            Command1.setEnabled(false);
            Command2.setEnabled(false);
            Command3.setEnabled(false);
            Command4.setEnabled(false);
        });
        return;
    }
    if (js.lastjobsort >= 1) {
        // Sorting moves the jobs to other lines, so the number of the job the cursor is on is kept
        // as text and looked up again afterwards. Customer and date sorts get the stored code
        // itself, as 31 and 32 share one routine; an unlisted code sorts nothing.
        step([&] {
            int32_t line = 0;
            Zlastjobline("", line);
            std::string remembered;
            if (line >= 1 && line <= recordcount())
                remembered = jobarray()[static_cast<std::size_t>(line)].Jobnumber.text();
            switch (js.lastjobsort) {
                case 1: command1clicksub(); break;
                case 2: command2clicksub(); break;
                case 31:
                case 32: command3clicksub(js.lastjobsort); break;
                case 41: command4clicksub(js.lastjobsort); break;
                default: break;
            }
            Zlastjobline(remembered, line);
            zactivateindex(line, Leftmostcolpermode());
        });
    }
}

void frmRadazudiv::setnewmasmode() {
    const auto& s = app::state().settings;
    // On the first call the array has just been read and is used as it is. On later calls the list
    // is saved before it is read again, since the read replaces the array and unsaved entries
    // would be lost.
    if (!jobmasjustread) step([&] { savejoblst(); });
    step([&] { txtJobRelInfo.setText("The RADAZUDIV file contains all information relevant to each job."); });
    if (!jobmasjustread) {
        step([&] { readjobmaster(); });
        step([&] {
            int32_t last = datafiles::lastusedjob(jobarray());
            resetarraytotallines(last);
        });
    }
    jobmasjustread = false;
    rmcolcount = jobcolumncount;
    rmcustomlayout = false;
    // The standard column order is set first, and a user's layout is then read over it. Both have
    // to be done before setupgrid, which asks rmOTNcolno where each column goes.
    step([&] { rmNTOcolnoset(); });
    if (s.opt296) step([&] { readlayout(datafiles::jobcolumnlayoutpath()); });
    step([&] { setupgrid(); });
    step([&] { zfrmradazudivadjustvsbCurrenttopindex(true); });
    step([&] {
        zgrid.setTabIndex(0);
        showpageforjob(1);
    });
    step([&] { zactivaterowcol(1, Leftmostcolpermode()); });
    // Keeps the first two columns in view while the rest scroll sideways.
    step([&] { zgrid.setColsFrozen(2); });
}

void frmRadazudiv::setmodevisible() {
    // A user's layout decides alone what is hidden; the standard list below is then not applied.
    // The layout is indexed by code but the grid hides by position, hence the conversion. The loop
    // also stops at the layout's own end, as it may hold fewer entries than there are columns.
    if (rmcustomlayout) {
        for (int32_t code = 1; code <= rmcolcount && code <= app::ubound(rmlayout); ++code) {
            const std::string shown = app::uppercase(app::trimnulls(rmlayout[static_cast<std::size_t>(code)][7]));
            if (shown == "OFF") step([&] { zgridhidecol(rmOTNcolno(code)); });
        }
        return;
    }
    zgridhidecol(10);
    for (int col = 21; col <= 30; ++col) zgridhidecol(col);
}

void frmRadazudiv::zzzsetvalueforxor25lines() { pagesize = pagesizefor(app::state().settings.jobscreenlines); }

void frmRadazudiv::zfrmadjustforxor25lines() {
    auto& s = app::state().settings;
    // Only a valid count above 25 grows the grid.
    if (pagesizefor(s.jobscreenlines) <= 25) return;
    // Shows the controls again except the grid and the comment boxes, which are told apart by
    // name. Renaming a control can therefore change how it is treated here.
    for (platform::Control* c : controls()) {
        const std::string name = app::uppercase(c->name());
        if (name.find("ZGRID") == std::string::npos && name.find("TXTCOMMENT") == std::string::npos)
            step([&] { c->setVisible(true); });
    }
    growgridformorerows(gridgrowth);
}

void frmRadazudiv::zzzfrmadjustmanycontrolstopsettingdownward() { movecontrolsbelowgrid(gridgrowth); }

void frmRadazudiv::Form_Resize() { step([&] { zfrmradazudivadjustvsbCurrenttopindex(false); }); }

void frmRadazudiv::Form_KeyDown(int& keycode, int /*shift*/) {
    if (keycode == platform::vbKeyF1) {
        // Clearing the code marks the key as used, so that F1 is not acted on a second time after
        // the releases screen has been asked for.
        keycode = 0;
        step([&] { cmdmenubutton_Click(); });
    }
}

// The grid -----------------------------------------------------------------------

void frmRadazudiv::setupgrid() {
    step([&] {
        setCaption("ZORVA 97 RADAZUDIV Screen - (DorozAZU)");
        cmdMenubutton.setCaption("Releases");
    });
    step([&] {
        // Row -1 with column -1 addresses the whole grid, so the settings that follow reach all
        // cells. Unhiding the columns here clears what an earlier layout hid; setmodevisible hides
        // the right ones again at the end.
        zgrid.setBlockMode(false);
        zgrid.setRow(-1);
        zgrid.setCol(-1);
        zgrid.setBackColor(platform::vbWhite);
        zgrid.setForeColor(platform::vbBlack);
        zgrid.setLockForeColor(platform::rgb(0, 0, 255));
        zgrid.setGridColor(platform::vbBlack);
        zgrid.setFontName("courier");
        zgrid.setFontSize(9.75);
        zgrid.setFontBold(false);
        zgrid.setEditEnterAction(platform::EditEnterActionNext);
        // A character typed into a filled cell starts it afresh (F2 or
        // Backspace keep the text): typed text is never added to a job's.
        zgrid.setEditModeReplace(true);
        // One page of rows: the screen's own scroll bar pages.
        zgrid.setScrollBars(platform::ScrollBarsHorizontal);
        zgrid.setColHidden(false);
    });
    step([&] {
        fieldhelptexts.assign(51, std::string());
        app::jobfieldhelp(fieldhelptexts);
    });
    step([&] {
        zgrid.setMaxCols(jobcolumncount);
        // The page size is brought up to date before it becomes the number of rows; the combo box
        // block below then covers exactly those rows.
        zzzsetvalueforxor25lines();
        zgrid.setMaxRows(pagesize);
    });
    step([&] {
        zgrid.setBlockMode(true);
        zgrid.setCol(rmOTNcolno(20));
        zgrid.setCol2(rmOTNcolno(20));
        zgrid.setRow(1);
        zgrid.setRow2(pagesize);
        zgrid.setCellType(platform::CellTypeComboBox);
        // Block mode must be off again, or the later row and column settings would still be taken
        // as corners of a block.
        zgrid.setBlockMode(false);
    });
    step([&] { zgrid.setColWidth(0, jobcolumn(0).width); });
    // The job number is fixed at position 1 in any layout, which is why it is set up by itself and
    // the loop below starts at code 2.
    step([&] {
        zgrid.setRow(-1);
        zgrid.setCol(1);
        zgrid.setTypeHAlign(platform::TypeHAlignLeft);
        zgrid.setColWidth(1, 9);
        zgrid.setTypeMaxEditLen(8);
        zgrid.SetText(1, 0, "Job #");
    });
    for (int32_t code = 2; code <= jobcolumncount; ++code) {
        step([&] {
            const JobColumn& column = jobcolumn(code);
            const int col = rmOTNcolno(code);
            zgrid.setBlockMode(false);
            zgrid.setRow(-1);
            zgrid.setCol(col);
            zgrid.setTypeHAlign(column.right ? platform::TypeHAlignRight : platform::TypeHAlignLeft);
            if (code == 20) {
                zgrid.setColWidth(col, 33);
                // jobtogridcell uses a rule's place in recutruleentries as its place in the pick
                // list, so the two must keep the same order.
                recutrulelist = recutrulelistfor(recutruleentries);
            } else {
                zgrid.setColWidth(col, column.width);
                // An input length of 0 in the column table sets no limit here.
                if (column.input > 0) zgrid.setTypeMaxEditLen(column.input);
            }
            if (column.entry == JobColumn::Entry::Locked) zgrid.setLock(true);
            if (column.entry == JobColumn::Entry::Unlocked) zgrid.setLock(false);
            rmcustomcollenset(code);
            zgrid.SetText(col, 0, jobcolumncaption(code));
        });
    }
    step([&] { setmodevisible(); });
}

std::string frmRadazudiv::jobcelltext(int32_t index, int col) {
    const auto& jobs = app::state().jobs.radazudivjobs;
    // Guards the array access below, but lets column 0 through: with 40 jobs, index 41 still gives
    // "41" in column 0 and empty text in the others.
    if ((index < 1 || index > app::ubound(jobs)) && col >= 1) return std::string();
    const int32_t code = col == 0 ? 0 : codeofcol(col);
    if (code == 0) return std::to_string(index);
    if (code < 1 || code > jobcolumncount) return std::string();
    return jobcodetext(jobs[static_cast<std::size_t>(index)], code);
}

// Text for a job or column that does not exist is dropped without a message; typing below the last
// job does not add a record here.
void frmRadazudiv::celltexttojob(int32_t index, const std::string& text, int col) {
    auto& jobs = jobarray();
    if (index < 1 || index > app::ubound(jobs)) return;
    const int32_t code = codeofcol(col);
    if (code < 1 || code > jobcolumncount) return;
    storejobcode(jobs[static_cast<std::size_t>(index)], code, text);
}

void frmRadazudiv::gridcelltojob(int32_t index, int col) {
    celltexttojob(index, zgrid.GetText(col, gridrowforjob(index)), col);
}

// Takes row before column, while the grid's own GetText takes column before row.
std::string frmRadazudiv::zcelltext(int row, int col) const { return zgrid.GetText(col, row); }

void frmRadazudiv::jobtogridcell(int32_t index, int col) {
    const int row = gridrowforjob(index);
    if (codeofcol(col) == 20) {
        // The union-rule cell is a pick list of the recut rules.
        const auto& jobs = app::state().jobs.radazudivjobs;
        int chosen = 0;
        std::string text;
        if (index >= 1 && index <= app::ubound(jobs)) text = jobcodetext(jobs[static_cast<std::size_t>(index)], 20, &chosen);
        zgrid.setBlockMode(false);
        zgrid.setCol(col);
        zgrid.setRow(row);
        zgrid.setTypeComboBoxList(recutrulelist);
        // The rule's number is turned into its place in the list: with entries 3, 5 and 7, rule 5
        // selects item 1. A rule that is not in the list selects nothing, yet its text is still
        // written to the cell below.
        const auto item = std::find(recutruleentries.begin(), recutruleentries.end(), chosen);
        if (!text.empty() && item != recutruleentries.end())
            zgrid.setTypeComboBoxCurSel(static_cast<int>(item - recutruleentries.begin()));
        zgrid.SetText(col, row, text);
        return;
    }
    zgrid.SetText(col, row, jobcelltext(index, col));
}

void frmRadazudiv::jobtogridrow(int32_t index) {
    const int row = gridrowforjob(index);
    // A job that is not on the page showing is skipped, so callers may pass a job without checking
    // whether it is in view.
    if (row < 1 || row > pagesize) return;
    for (int col = 0; col <= jobcolumncount; ++col) {
        step([&] { jobtogridcell(index, col); });
        step([&] { colorcellifshpdplusunshgreaterthanctons(row, col, index); });
    }
}

void frmRadazudiv::colorcellifshpdplusunshgreaterthanctons(int32_t row, int32_t col, int32_t index) {
    if (codeofcol(col) != 6) return;
    const auto& jobs = app::state().jobs.radazudivjobs;
    if (index < 1 || index > app::ubound(jobs)) return;
    zgrid.setBlockMode(false);
    zgrid.setCol(col);
    zgrid.setRow(row);
    // Black is set as well as red, because a grid row shows another job after paging and would
    // otherwise keep the red of the one before.
    zgrid.setForeColor(contracttonsexceeded(jobs[static_cast<std::size_t>(index)]) ? platform::vbRed
                                                                                  : platform::vbBlack);
}

void frmRadazudiv::zgrid_LeaveCell(int col, int row, int newcol, int newrow, bool& cancel) {
    const auto& s = app::state().settings;
    if (moveendederasure(col, row, newrow)) {
        cancel = true;
        return;
    }
    if (!app::inrange(static_cast<int16_t>(row), pagesize)) return;
    const int32_t i = jobforgridrow(row);
    // Rows below the last job have no record behind them, so there is nothing to check or fill in.
    if (i > recordcount()) return;
    auto& job = jobarray()[static_cast<std::size_t>(i)];
    if (col == 1 && newcol == 2 && newrow == row && job.Jobnumber.isblank()) {
        platform::msgbox("Job Number must not be empty");
        zactivaterowcol(row, col);
    }
    // The default questions are asked only when moving to the right. In the standard order that
    // means the very next column; a user's layout may hide columns in between, so there a longer
    // step counts too.
    const bool forward = newcol == col + 1 || (rmcustomlayout && newcol > col);
    // A target outside the columns, as when the grid is being left, gives code 0, which matches
    // neither question.
    const int32_t code = newcol >= 1 && newcol <= jobcolumncount ? codeofcol(newcol) : 0;
    if (forward && code == 4 && job.szish.isblank()) {
        const std::string mode = app::leftchars(app::uppercase(app::trimnulls(s.opt240)), 1);
        // The test for empty is needed because find on an empty string succeeds at position 0 and
        // would offer a blank default. An option "soft" offers S, while "x" asks nothing.
        if (!mode.empty() && std::string("ISH").find(mode) != std::string::npos &&
            platform::msgbox("Size Mode: Use " + mode, platform::vbYesNo, "Default Value") == platform::vbYes) {
            job.szish = mode;
            // The default goes straight into the record, so the row has to be redrawn to show it.
            // After a No the field stays blank, and the question comes again on the next pass.
            jobtogridrow(i);
        }
    }
    if (forward && code == 5 && job.lenim.isblank()) {
        const std::string mode = app::leftchars(app::uppercase(app::trimnulls(s.opt241)), 1);
        if (!mode.empty() && std::string("IM").find(mode) != std::string::npos &&
            platform::msgbox("Length Mode: Use " + mode, platform::vbYesNo, "Default Value") == platform::vbYes) {
            job.lenim = mode;
            jobtogridrow(i);
        }
    }
    zpromptit(newcol);
}

bool frmRadazudiv::shadingoff() const { return app::state().settings.jobhighlightoff; }

int frmRadazudiv::shadingdepth() const { return app::state().settings.jobhighlightshade; }

}  // namespace jobs
