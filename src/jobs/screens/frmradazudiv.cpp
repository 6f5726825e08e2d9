#include "jobs/frmradazudiv.h"

#include <algorithm>
#include <functional>

#include "app/arrays.h"
#include "app/dates.h"
#include "app/exchangestate.h"
#include "app/fieldhelp.h"
#include "app/files.h"
#include "app/numbers.h"
#include "app/state.h"
#include "app/text.h"
#include "app/waits.h"
#include "bending/linecompare.h"
#include "datafiles/barlistfiles.h"
#include "datafiles/columnlayouts.h"
#include "datafiles/deletefiles.h"
#include "datafiles/jobmaster.h"
#include "datafiles/lastused.h"
#include "datafiles/lockfiles.h"
#include "datafiles/recordarrays.h"
#include "datafiles/renumberjob.h"
#include "datafiles/settings.h"
#include "datafiles/zipmode.h"
#include "exchange/jobtracker.h"
#include "datafiles/damagedfiles.h"
#include "exchange/sqlmirror.h"
#include "jobs/editionhooks.h"
#include "jobs/jobcolumns.h"
#include "platform/filesystem.h"
#include "platform/ui.h"
#include "printing/viewfile.h"

namespace jobs {
namespace {

// The design: the form's inner area, and the grid.
constexpr int designinnerwidth = 11880;
constexpr int designinnerheight = 8640;
constexpr int designgridheight = 6255;
constexpr int buttonheight = 255;
const char* const crlf = "\r\n";
constexpr int32_t jobrecordsize = static_cast<int32_t>(datafiles::Jobrecord::size);

// Shows the hourglass for the life of the object.
struct Hourglass {
    Hourglass() { platform::ui().setcursor(platform::Cursor::Hourglass); }
    ~Hourglass() { platform::ui().setcursor(platform::Cursor::Default); }
};

void place(platform::Control& c, int left, int top, int width, int height = buttonheight) {
    c.Move(left, top, width, height);
}

}  // namespace

frmRadazudiv::frmRadazudiv() : GridScreen("frmRadazudiv", jobcolumncount) {
    setCaption("Radazudiv");
    setKeyPreview(true);
    // The grid as tall as its heading row and 25 rows as it draws them in
    // its font, so that a page shows whole; the controls below move with it.
    zgrid.setFontName("courier");
    zgrid.setFontSize(9.75);
    const int gridheight = zgrid.rowheighttwips(0) + 25 * zgrid.rowheighttwips(1) + 2 * platform::twipsperpixel;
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
    zgrid.onLeaveCell = [this](int col, int row, int newcol, int newrow, bool& cancel) {
        step([&] { zgrid_LeaveCell(col, row, newcol, newrow, cancel); });
    };
}

std::vector<datafiles::Jobrecord>& frmRadazudiv::jobarray() { return app::state().jobs.radazudivjobs; }

int32_t frmRadazudiv::recordcount() const { return app::ubound(app::state().jobs.radazudivjobs); }

bool frmRadazudiv::recordisblank(int32_t index) const {
    const auto& jobs = app::state().jobs.radazudivjobs;
    if (index < 1 || index > app::ubound(jobs)) return true;
    return datafiles::jobisblank(jobs[static_cast<std::size_t>(index)]);
}

void frmRadazudiv::copyrecord(int32_t to, int32_t from) {
    auto& jobs = jobarray();
    jobs.at(static_cast<std::size_t>(to)) = jobs.at(static_cast<std::size_t>(from));
}

void frmRadazudiv::clearrecord(int32_t index) { bending::clearjobrecord(jobarray().at(static_cast<std::size_t>(index))); }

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
    jobmasunreadable =
        app::fileexists(path) || app::fileexists(path + ".zip") || datafiles::wasunreadable(path);
    if (app::ubound(jobs) < 1) app::redim(jobs, 1);
}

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
    if (!now.empty() && now == jobmasfingerprint) return;
    const std::string path = datafiles::radazudivpath(s.datadrive);
    int32_t count = 0;
    step([&] {
        count = s.zipmode ? datafiles::zipuncompressedsize(path + ".zip") / jobrecordsize
                          : app::filelength(path) / jobrecordsize;
    });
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
    if (grown) {
        step([&] { showpageforjob(n); });
        step([&] { zactivateindex(n, Leftmostcolpermode()); });
        step([&] { app::waitseconds(0.5f); });
    } else {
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
    if (s.jtmusing && !app::isblank(app::exchangestate().jtmauthorization))
        step([] { exchange::jtmcreatedatabase(); });
    step([&] { zzzsetvalueforxor25lines(); });
    step([&] { zfrmadjustforxor25lines(); });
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
        const int w = js.jobformwidth > 0 ? static_cast<int>(js.jobformwidth) : ui.screenwidth();
        const int h = js.jobformheight > 0 ? static_cast<int>(js.jobformheight) : ui.screenheight();
        const int l = js.jobformleft > 0 ? static_cast<int>(js.jobformleft) : 0;
        const int t = js.jobformtop > 0 ? static_cast<int>(js.jobformtop) : 0;
        Move(l, t, w, h);
    });
    step([&] { zgrid.setWidth(ui.screenwidth() - 345); });
    step([&] {
        const double right = zgrid.left() + 1.05 * zgrid.width();
        if (width() > 0 && right / width() < 0.95) setWidth(static_cast<int>(right));
    });
    step([&] {
        const int wanted = cmdTruncatejobmasemptylinesatend.top() + cmdTruncatejobmasemptylinesatend.height() + 720;
        if (wanted < height()) setHeight(wanted);
    });
    step([&] { readjobmaster(); });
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
        if (app::fileexists(s.systemfolder + "z97modlk.txt")) cmdModify.setEnabled(false);
    });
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
    step([&] { rmNTOcolnoset(); });
    if (s.opt296) step([&] { readlayout(datafiles::jobcolumnlayoutpath()); });
    step([&] { setupgrid(); });
    step([&] { zfrmradazudivadjustvsbCurrenttopindex(true); });
    step([&] {
        zgrid.setTabIndex(0);
        showpageforjob(1);
    });
    step([&] { zactivaterowcol(1, Leftmostcolpermode()); });
    step([&] { zgrid.setColsFrozen(2); });
}

void frmRadazudiv::setmodevisible() {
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
        zgrid.setBlockMode(false);
    });
    step([&] { zgrid.setColWidth(0, jobcolumn(0).width); });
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
                recutrulelist = recutrulelistfor(recutruleentries);
            } else {
                zgrid.setColWidth(col, column.width);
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
    if ((index < 1 || index > app::ubound(jobs)) && col >= 1) return std::string();
    const int32_t code = col == 0 ? 0 : codeofcol(col);
    if (code == 0) return std::to_string(index);
    if (code < 1 || code > jobcolumncount) return std::string();
    return jobcodetext(jobs[static_cast<std::size_t>(index)], code);
}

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
    zgrid.setForeColor(contracttonsexceeded(jobs[static_cast<std::size_t>(index)]) ? platform::vbRed
                                                                                  : platform::vbBlack);
}

void frmRadazudiv::zgrid_LeaveCell(int col, int row, int newcol, int newrow, bool& /*cancel*/) {
    const auto& s = app::state().settings;
    if (!app::inrange(static_cast<int16_t>(row), pagesize)) return;
    const int32_t i = jobforgridrow(row);
    if (i > recordcount()) return;
    auto& job = jobarray()[static_cast<std::size_t>(i)];
    if (col == 1 && newcol == 2 && newrow == row && job.Jobnumber.isblank()) {
        platform::msgbox("Job Number must not be empty");
        zactivaterowcol(row, col);
    }
    const bool forward = newcol == col + 1 || (rmcustomlayout && newcol > col);
    const int32_t code = newcol >= 1 && newcol <= jobcolumncount ? codeofcol(newcol) : 0;
    if (forward && code == 4 && job.szish.isblank()) {
        const std::string mode = app::leftchars(app::uppercase(app::trimnulls(s.opt240)), 1);
        if (!mode.empty() && std::string("ISH").find(mode) != std::string::npos &&
            platform::msgbox("Size Mode: Use " + mode, platform::vbYesNo, "Default Value") == platform::vbYes) {
            job.szish = mode;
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

void frmRadazudiv::numbereddelete() {
    platform::msgbox("To delete this job, hit spacebar, then erase its job number", platform::vbOKOnly, "Delete Job");
}

void frmRadazudiv::recordchanged(int32_t index) {
    if (!app::state().settings.jtmusing) return;
    exchange::jtmsendjob(jobarray()[static_cast<std::size_t>(index)]);
}

// The job array, saving and locking ----------------------------------------------

void frmRadazudiv::aroweditedperformallchanges(int32_t index, int col) {
    if (index < 1 || index > recordcount()) return;
    const int row = gridrowforjob(index);
    if (col == 1) {
        std::string text = zgrid.GetText(col, row);
        if (!app::isblank(text)) {
            text = app::cleanfilename(text);
            zgrid.SetText(col, row, text);
        }
        const auto& job = jobarray()[static_cast<std::size_t>(index)];
        if (job.Jobnumber.isblank() || app::sametext(job.Jobnumber.raw(), text)) {
            if (app::sametext(text, "NEXT")) zgrid.SetText(col, row, std::to_string(maxvaljobs() + 1));
        } else if (!app::isblank(text)) {
            renamejob(index, col, text);
            return;
        } else {
            deletejob(index, col);
            return;
        }
    }
    step([&] { gridcelltojob(index, col); });
    auto& job = jobarray()[static_cast<std::size_t>(index)];
    const std::string text = zgrid.GetText(col, row);
    // A mode letter is kept only when it is one the column takes.
    auto modeletter = [&](const std::string& letters) {
        std::string mode = app::uppercase(app::trimnulls(text));
        if (!mode.empty() && letters.find(mode) == std::string::npos) {
            step([&] { app::soundalert(); });
            mode.clear();
        }
        return app::leftchars(mode, 1);
    };
    switch (codeofcol(col)) {
        case 1: {
            job.Jobnumber = app::cleanfilename(text);
            const auto& jobs = jobarray();
            for (int32_t i = 1; i <= app::ubound(jobs); ++i) {
                const auto& other = jobs[static_cast<std::size_t>(i)];
                if (i == index || other.Jobnumber.isblank()) continue;
                if (app::sametext(other.Jobnumber.raw(), job.Jobnumber.raw())) {
                    platform::msgbox("Duplicate Job Name");
                    job.Jobnumber = "";
                    break;
                }
            }
            jobtogridrow(index);
            break;
        }
        case 4:
            job.szish = modeletter("ISH");
            jobtogridrow(index);
            break;
        case 5:
            job.lenim = modeletter("IM");
            jobtogridrow(index);
            break;
        case 9:
            job.startdate = app::datetext8(text);
            jobtogridrow(index);
            break;
        case 10: {
            const std::string typed = app::trimnulls(text);
            job.biddate = app::isdate(typed) ? app::datetext8(typed) : app::leftchars(typed, 8);
            jobtogridrow(index);
            break;
        }
        case 36:
            if (app::sametext(text, "I")) job.mtrrequired = "F";
            jobtogridrow(index);
            break;
        default:
            break;
    }
}

void frmRadazudiv::renamejob(int32_t index, int col, const std::string& celltext) {
    const auto& s = app::state().settings;
    auto& job = jobarray()[static_cast<std::size_t>(index)];
    const int row = gridrowforjob(index);
    const std::string oldnumber = app::uppercase(job.Jobnumber.text());
    const std::string newnumber = app::uppercase(app::trimnulls(app::replacetext(celltext, " ", "")));
    auto putback = [&] { zgrid.SetText(col, row, job.Jobnumber.text()); };

    std::string question = "Rename Job # from " + oldnumber + " to " + newnumber + crlf + crlf +
                           "This will rename all associated files (except the DorozAZU Dwg file)" + crlf +
                           "(Releases screen, Barlists, Detailing lists, Macros, Bundling, Unit Pricing)" + crlf +
                           crlf;
    const int style = platform::vbYesNo + platform::vbDefaultButton2 + platform::vbExclamation;
    const std::string title = "Rename Job # - Are you Sure ??";
    if (platform::msgbox(question, style, title) != platform::vbYes ||
        platform::msgbox(question + "Are you SURE you are sure??", style, title) != platform::vbYes) {
        putback();
        return;
    }
    const auto& jobs = jobarray();
    for (int32_t i = 1; i <= app::ubound(jobs); ++i) {
        if (app::sametext(jobs[static_cast<std::size_t>(i)].Jobnumber.raw(), newnumber)) {
            platform::msgbox("Duplicate Job Name: " + celltext);
            putback();
            return;
        }
    }
    if (s.multiuserradazudiv && datafiles::isfolderlocked(oldnumber)) {
        platform::msgbox("Renaming NOT Allowed! " + oldnumber +
                             ": Job File is Being Used by Someone Else - Please Try Later" + crlf +
                             std::string(71, '_') + crlf + crlf,
                         platform::vbOKOnly + platform::vbExclamation,
                         "Renaming Failed: Job " + oldnumber + " Is In Use");
        putback();
        return;
    }
    bool ok = true;
    std::string reason;
    try {
        datafiles::checkreleasename(false, oldnumber, newnumber, ok, reason);
    } catch (const platform::Error& e) {
        ok = false;
        reason = e.what();
    }
    if (!ok) {
        platform::msgbox("Job Renaming failed: " + reason, platform::vbOKOnly, "Job Renaming Failed");
        putback();
        return;
    }
    std::vector<std::string> kept;
    step([&] { kept = datafiles::changejobnumber(false, oldnumber, newnumber); });
    job.Jobnumber = newnumber;
    zgrid.SetText(col, row, newnumber);
    // The job master follows the files at once, so a crash never leaves
    // them disagreeing.
    step([&] { savejoblst(); });
    reportfilesleft(kept, "renamed");
}

void frmRadazudiv::deletejob(int32_t index, int col) {
    const auto& s = app::state().settings;
    const std::string number = jobarray()[static_cast<std::size_t>(index)].Jobnumber.text();
    const int row = gridrowforjob(index);
    auto putback = [&] { zgrid.SetText(col, row, number); };
    if (platform::msgbox("Are you SURE", platform::vbYesNo + platform::vbDefaultButton2 + platform::vbQuestion,
                         "Delete Job " + number + " and ALL of its Releases?") != platform::vbYes) {
        putback();
        return;
    }
    // A job open on another station would have its files written again
    // by that station's saves.
    if (s.multiuserradazudiv && datafiles::isfolderlocked(number)) {
        platform::msgbox("Deleting NOT Allowed! Job " + app::uppercase(number) +
                             " is in use on another station." + crlf + crlf +
                             "Close its releases there first, then delete it again.",
                         platform::vbOKOnly + platform::vbExclamation,
                         "Deleting Failed: Job " + app::uppercase(number) + " Is In Use");
        putback();
        return;
    }
    bool archive = false;
    if (!app::isblank(s.opt205) &&
        platform::msgbox("Delete Sendfile Archive Too", platform::vbYesNo + platform::vbDefaultButton2 + platform::vbQuestion,
                         "Job Deletion") == platform::vbYes)
        archive = true;
    std::vector<std::string> kept;
    {
        Hourglass hourglass;
        if (!app::isblank(app::cleanfilename(number)))
            step([&] { kept = datafiles::deletejobreleasefiles(number, archive); });
        if (s.jtmusing) step([&] { exchange::jtmdeletejobrelease("", number, true); });
        const bool toprow = row == 1;
        deletearraylines(index, index);
        // The job master follows the files at once.
        step([&] { savejoblst(); });
        if (!toprow) step([&] { setvalue(pagetopforjob(index - 1)); });
        step([&] { showpageforjob(topindex()); });
        step([&] { zactivaterowcol(gridrowforjob(index), 1); });
    }
    reportfilesleft(kept, "moved or deleted");
}

void frmRadazudiv::reportfilesleft(const std::vector<std::string>& kept, const std::string& what) {
    if (kept.empty()) return;
    std::string text = "These files could not be " + what + " and are still in place:" + std::string(crlf) + crlf;
    for (const std::string& path : kept) text += path + crlf;
    platform::msgbox(text, platform::vbOKOnly + platform::vbExclamation, "Files Left in Place");
}

int32_t frmRadazudiv::maxvaljobs() const {
    const int32_t ceiling = app::state().settings.opt449;
    int32_t highest = 0;
    for (const auto& job : app::state().jobs.radazudivjobs) {
        const std::string number = job.Jobnumber.text();
        auto splitat = [&](char separator) {
            const auto p = number.find(separator);
            return p != std::string::npos && p >= 1 && p + 1 < number.size() ? p : std::string::npos;
        };
        auto p = splitat('-');
        if (p == std::string::npos) p = splitat('_');
        std::vector<std::string> parts;
        if (p == std::string::npos) parts = {number};
        else parts = {number.substr(0, p), number.substr(p + 1)};
        for (const std::string& part : parts) {
            const std::string digits = app::digitsonly(part);
            const auto value = static_cast<int32_t>(digits.empty() ? 0 : app::val(digits));
            if (value > highest && (ceiling < 1 || ceiling > value)) highest = value;
        }
    }
    return highest;
}

void frmRadazudiv::Lineswithbadszorlencancel(bool& cancel) {
    cancel = false;
    // Nothing of a job master this screen could not read is ever saved.
    if (jobmasunreadable) return;
    auto& jobs = jobarray();
    std::vector<int32_t> faulty;
    for (int32_t i = 1; i <= app::ubound(jobs); ++i) {
        auto& job = jobs[static_cast<std::size_t>(i)];
        if (job.Jobnumber.isblank()) continue;
        job.szish = app::uppercase(job.szish.raw());
        job.lenim = app::uppercase(job.lenim.raw());
        const std::string sz = job.szish.text();
        const std::string ln = job.lenim.text();
        if (sz.size() != 1 || std::string("ISH").find(sz) == std::string::npos || ln.size() != 1 ||
            std::string("IM").find(ln) == std::string::npos)
            faulty.push_back(i);
    }
    if (faulty.empty()) return;
    std::string text = std::string("Please enter the MISSING SZ (Size code) and/or LN (Length code) at Line(s)") + crlf;
    for (int32_t line : faulty) text += "Line " + std::to_string(line) + crlf;
    text += std::string(crlf) +
            "Enter I, S, or H for SIZE mode (I=Imp(#3-#11,#14,#18) / S=Soft (10,13,etc)/ H=Hard (10,15,20,etc)" +
            crlf + "SET SIZE MODE WHEN CREATING A JOB AND NEVER CHANGE IT!!!" + crlf + crlf +
            "How will you enter LENGTHS? type I for FT-IN (Imperial) or M for Metric (millimeters)." + crlf +
            "SET LENGTH MODE WHEN YOU CREATE THE JOB; NEVER CHANGE IT!!!" + crlf + crlf;
    const std::string title =
        "WARNING: " + std::to_string(faulty.size()) + " Job(s) Missing SZ and/or LN code";
    if (platform::msgbox(text, platform::vbOKCancel + platform::vbDefaultButton2, title) == platform::vbCancel) {
        zactivateindex(faulty.front(), 4);
        cancel = true;
    }
}

void frmRadazudiv::cmdTruncatejobmasemptylinesatend_Click() {
    step([&] { jobmastruncateemptylinesatend(); });
    step([&] { zgrid.SetFocus(); });
}

void frmRadazudiv::jobmastruncateemptylinesatend() {
    const auto& s = app::state().settings;
    const std::string title = "Erase empty job lines";
    if (s.multiuserradazudiv && !app::state().jobs.radazudivmodifyheld) {
        step([&] { app::soundalert(); });
        platform::msgbox("You first need to get permission to modify jobs", platform::vbOKOnly, title);
        return;
    }
    if (jobmasunreadable) return;
    const int32_t last = datafiles::lastusedjob(jobarray());
    step([&] { savejoblst(); });
    step([&] { readjobmaster(); });
    if (jobmasunreadable) return;
    const int32_t count = app::ubound(jobarray());
    auto redraw = [&] {
        int32_t n = datafiles::lastusedjob(jobarray());
        step([&] { resetarraytotallines(n); });
        step([&] { showpageforjob(topindex()); });
    };
    if (last == 0 || last >= count - 1) {
        redraw();
        platform::msgbox("There are no empty Job Lines to erase", platform::vbOKOnly, title);
        return;
    }
    const std::string question = "Job Lines " + std::to_string(last + 1) + " thru " + std::to_string(count) +
                                 " appear to be empty." + crlf + "Do you want to erase these empty lines?";
    if (platform::msgbox(question, platform::vbYesNo + platform::vbDefaultButton2, title) != platform::vbYes) {
        redraw();
        platform::msgbox("No Job Lines have been erased", platform::vbOKOnly, title);
        return;
    }
    bool written = false;
    {
        Hourglass hourglass;
        // One write of the used lines replaces the file; a failed write
        // leaves the old file whole (the writer has told the user).
        std::vector<datafiles::Jobrecord> used = jobarray();
        app::redimpreserve(used, datafiles::lastusedjob(used));
        written = datafiles::saveradazudivshortened(used);
        if (written) jobmasfingerprint = jobmasterfingerprint();
        redraw();
    }
    if (written) platform::msgbox("Empty Job Lines have been successfully erased", platform::vbOKOnly, title);
}

void frmRadazudiv::resetarraytotallines(int32_t& last) {
    auto& jobs = jobarray();
    if (last >= 1) {
        app::redimpreserve(jobs, last);
    } else {
        last = 1;
        app::redim(jobs, 1);
    }
    step([&] {
        vsbCurrenttopindex.setMin(1);
        vsbCurrenttopindex.setMax(last);
    });
    txtWhichline.setText(" " + std::to_string(last) + " Job" + app::pluralsuffix(static_cast<int16_t>(std::min<int32_t>(last, 32767))));
}

void frmRadazudiv::deletearraylines(int32_t first, int32_t last) {
    auto& jobs = jobarray();
    const int32_t n = app::ubound(jobs);
    if (first < 1 || last > n || last < first) return;
    jobs.erase(jobs.begin() + first, jobs.begin() + last + 1);
    int32_t count = n - (last - first + 1);
    resetarraytotallines(count);
}

void frmRadazudiv::Zlastjobline(const std::string& jobnumber, int32_t& line) {
    std::string wanted = jobnumber;
    if (app::isblank(wanted)) step([&] { wanted = datafiles::readlastjob(); });
    const auto& jobs = app::state().jobs.radazudivjobs;
    line = 1;
    for (int32_t i = 1; i <= app::ubound(jobs); ++i) {
        if (app::sametext(jobs[static_cast<std::size_t>(i)].Jobnumber.raw(), wanted)) {
            line = i;
            return;
        }
    }
}

void frmRadazudiv::savejoblst() {
    const auto& s = app::state().settings;
    if (s.multiuserradazudiv && !app::state().jobs.radazudivmodifyheld) return;
    // A job master this screen could not read is never written over.
    if (jobmasunreadable) return;
    int32_t n = datafiles::lastusedjob(jobarray());
    resetarraytotallines(n);
    if (datafiles::lastusedjob(jobarray()) == 0) return;
    if (datafiles::saveradazudiv(jobarray())) jobmasfingerprint = jobmasterfingerprint();
}

void frmRadazudiv::Locsavethenunlocjobmasmaybe() {
    auto& js = app::state().jobs;
    if (!app::state().settings.multiuserradazudiv || !js.radazudivmodifyheld) return;
    step([&] { savejoblst(); });
    bool merged = false;
    step([&] { datafiles::mergeradazudivupdates(true, merged); });
    if (merged) step([&] { readjobmaster(); });
    js.radazudivmodifyheld = false;
    step([&] { cmdModify.setCaption("Modify Jobs"); });
    step([&] { datafiles::setjoblock(false); });
}

void frmRadazudiv::cmdModify_Click() {
    auto& js = app::state().jobs;
    auto& ui = platform::ui();
    step([&] { cmdModify.setEnabled(false); });
    step([&] { ui.setcursor(platform::Cursor::Hourglass); });
    auto denied = [&](const std::string& holder, const std::string& since) {
        step([&] { app::soundalert(); });
        std::string text = "Someone else already has permission to modify the Job Master file";
        if (!app::isblank(holder)) text += std::string(crlf) + crlf + holder + " locked this file on " + since;
        platform::msgbox(text, platform::vbOKOnly + platform::vbCritical, "Job Master File Modify - Permission Denied");
    };
    step([&] {
        std::string holder;
        std::string since;
        const bool locked = datafiles::isjoblocked(holder, since);
        if (!locked) {
            const std::string question =
                std::string("You just requested permission to Add, Modify, or Delete Job(s)") + crlf + crlf +
                "Proceed with your request?";
            if (platform::msgbox(question, platform::vbYesNo, "Request to Modify Job Master") != platform::vbYes)
                return;
            // One exclusive create: a station that took it meanwhile wins.
            if (!datafiles::setjoblock(true)) {
                std::string h;
                std::string t;
                if (datafiles::isjoblocked(h, t)) denied(h, t);
                return;
            }
            js.radazudivmodifyheld = true;
            step([&] { refreshchangedjobmaster(); });
            step([&] { Locunlocradazudivscreen(); });
            platform::msgbox("You now have permission to modify the Job Master file", platform::vbOKOnly,
                             "Job Master File Modify - Permission Granted");
            cmdModify.setCaption("Clear Modify");
        } else if (js.radazudivmodifyheld) {
            const std::string question =
                std::string("You currently have Permission to Modify the Job File") + crlf + crlf +
                "Do you want to Give Up this Permission?";
            if (platform::msgbox(question, platform::vbYesNo, "Request to Modify Job Master") != platform::vbYes)
                return;
            Locsavethenunlocjobmasmaybe();
            step([&] { Locunlocradazudivscreen(); });
            platform::msgbox("You just Relinquished your Permission to modify the Job Master file",
                             platform::vbOKOnly + platform::vbExclamation, "Job Master File Modify");
        } else {
            denied(holder, since);
        }
    });
    step([&] { cmdModify.setEnabled(true); });
    step([&] { ui.setcursor(platform::Cursor::Default); });
    step([&] { zgrid.SetFocus(); });
}

void frmRadazudiv::Locunloczgrid(bool lock) {
    if (jobmasunreadable) lock = true;
    const int c = rmOTNcolno(6);
    const int rows = zgrid.maxRows();
    const int cols = zgrid.maxCols();
    zgrid.setBlockMode(true);
    zgrid.setRow(1);
    zgrid.setRow2(rows);
    if (c > 0) {
        zgrid.setCol(0);
        zgrid.setCol2(c - 1);
        zgrid.setLock(lock);
    }
    if (c < cols) {
        zgrid.setCol(c + 1);
        zgrid.setCol2(cols);
        zgrid.setLock(lock);
    }
    zgrid.setBlockMode(false);
}

void frmRadazudiv::Locunlocradazudivscreen() {
    if (exchange::edbactive()) {
        cmdModify.setVisible(true);
        cmdModify.setEnabled(false);
        if (jobmasunreadable) Locunloczgrid(true);
        return;
    }
    if (app::state().core.readonlysession) cmdModify.setVisible(false);
    if (!app::state().settings.multiuserradazudiv) {
        cmdModify.setVisible(false);
        if (jobmasunreadable) Locunloczgrid(true);
        return;
    }
    std::string holder;
    std::string since;
    const bool unlock = datafiles::isjoblocked(holder, since) && app::state().jobs.radazudivmodifyheld;
    step([&] { cmdEzentry.setVisible(unlock); });
    if (unlock) step([&] { cmdDeletejobs.setVisible(true); });
    step([&] { cmdTruncatejobmasemptylinesatend.setEnabled(unlock); });
    for (platform::CommandButton* b :
         {&cmdImportmergedatdetfiles, &cmdJobandrelstofromfloppyorzip, &cmdArchivejobstoorfromdatadrive}) {
        if (!unlock) step([&] { b->setEnabled(false); });
        else if (b->visible()) step([&] { b->setEnabled(true); });
    }
    step([&] { Locunloczgrid(!unlock); });
}

// Closing ------------------------------------------------------------------------

void frmRadazudiv::cmdExit_Click() { Unload(); }

void frmRadazudiv::cmdEntrytips_Click() {
    step([&] {
        printing::frmviewfile().entrytips();
    });
    step([&] { zgrid.SetFocus(); });
}

void frmRadazudiv::Form_QueryUnload(int& cancel, int /*unloadmode*/) {
    try {
        if (!enabled()) {
            cancel = 1;
            return;
        }
    } catch (...) {
        cancel = 1;
        return;
    }
    auto& js = app::state().jobs;
    step([&] {
        js.jobformwidth = width();
        js.jobformheight = height();
        js.jobformtop = top();
        js.jobformleft = left();
    });
    step([&] {
        bool stay = false;
        Lineswithbadszorlencancel(stay);
        cancel = stay ? 1 : 0;
    });
    const bool held = app::state().jobs.radazudivmodifyheld;
    step([&] {
        if (app::state().settings.multiuserradazudiv) Locsavethenunlocjobmasmaybe();
        else savejoblst();
    });
    // A cancelled close that gave the permission up locks the screen again:
    // edits typed now could never be saved.
    if (cancel && held && !app::state().jobs.radazudivmodifyheld) step([&] { Locunlocradazudivscreen(); });
    while (!enabled()) app::waitseconds(0.01f);
}

void frmRadazudiv::Form_Unload(int& /*cancel*/) {
    auto& ui = platform::ui();
    step([&] { ui.setcursor(platform::Cursor::Hourglass); });
    if (wenttoreleases) step([&] { Hide(); });
    step([&] { ui.setcursor(platform::Cursor::Default); });
}

}  // namespace jobs
