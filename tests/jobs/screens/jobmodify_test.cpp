// The job master screen's modify permission (taken, given up, denied,
// raced by another station), the job master read again when another
// station changed it, saving on a cancelled close, and job row entry:
// NEXT, renaming and deleting a job with its files, the column rules, and
// erasing empty lines at the end of the file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/startup/files.h"
#include "app/startup/freshinstall.h"
#include "app/state/exchangestate.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/records/lockfiles.h"
#include "datafiles/records/recordarrays.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "exchange/sqlmirror.h"
#include "jobs/screens/frmradazudiv.h"
#include "jobs/screens/jobcolumns.h"
#include "support/httptestserver.h"
#include "support/noticesseen.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using datafiles::Jobrecord;
using jobs::frmRadazudiv;

// Texts that several tests share. asktitle heads both the question that takes the permission and
// the one that gives it up, so a user interface that answers by title alone, as RacedUI does,
// cannot tell the two apart.
const char* const asktitle = "Request to Modify Job Master";
const char* const askprompt =
    "You just requested permission to Add, Modify, or Delete Job(s)\r\n\r\nProceed with your request?";
const char* const giveupprompt =
    "You currently have Permission to Modify the Job File\r\n\r\nDo you want to Give Up this Permission?";
const char* const deniedprompt = "Someone else already has permission to modify the Job Master file";
const char* const deniedtitle = "Job Master File Modify - Permission Denied";

// Runs body in a child process, as another station on the same data
// folder; true when it ended normally.
bool otherstation(const std::function<void()>& body) {
    // The child gets a copy of this process's memory, so changes it makes to app::state() stay in
    // the child. What passes between the two is the data folder on disk, as between real stations.
    const pid_t pid = ::fork();
    if (pid == 0) {
        try {
            // A thrown exception has to end here as exit status 1; otherwise it would unwind into
            // the child's copy of the test runner. _exit skips static destructors and exit
            // handlers, so the child does not tear down or flush what it inherited from the
            // parent.
            body();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    // Waiting makes the other station's file changes complete before the test goes on.
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Both checks are needed: a child killed by a signal has no meaningful exit status, and one
    // whose body threw exits normally but with status 1.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Fixture that runs the real screen against a temporary C drive. A test first writes the job
// master and its settings, then calls open(), works through the cells or buttons, and compares
// what the screen holds with ondisk(), which reads the file afresh.
class JobModify : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::ensuredefaultinstallation();
        testsupport::noticesseen();
        root.writefile("C/windows/media/chord.wav", "RIFF");
        root.writefile("C/windows/media/tada.wav", "RIFF");
    }
    testsupport::ScriptedUI::Shown lastbox() {
        // Searches from the newest entry backwards and skips whatever is not a message box. With
        // no box shown, the result is a default Shown.
        for (auto it = ui.shown().rbegin(); it != ui.shown().rend(); ++it)
            if (it->type == testsupport::ScriptedUI::Shown::Type::MsgBox) return *it;
        return {};
    }
    // How many times a sound file was played.
    std::size_t played(const std::string& file) {
        const auto sounds = ui.sounds();
        // Matches on the end of the recorded path, so "chord.wav" counts whatever folder stands
        // before it. The size check comes first because the subtraction is unsigned and would wrap
        // for a shorter path.
        return static_cast<std::size_t>(std::count_if(sounds.begin(), sounds.end(), [&](const std::string& s) {
            return s.size() >= file.size() && s.compare(s.size() - file.size(), file.size(), file) == 0;
        }));
    }
    void TearDown() override {
        // The screen goes first, while the settings and data folder it was opened on are still
        // there. Taking back the mirror override keeps TheSqlMirrorShowsModifyDisabled from
        // affecting tests that follow it in the same process.
        screen.reset();
        exchange::overrideedbactive(false);
        AppTest::TearDown();
    }

    // The job master with the given job numbers (sizes and lengths set),
    // then blank records.
    std::vector<Jobrecord> jobsof(const std::vector<std::string>& numbers, int blanks = 0) {
        // Job arrays count from 1, so element 0 is a spare and the size is one more than the
        // records. Two numbers and one blank give 4 elements: jobs at 1 and 2, a blank record at
        // 3.
        std::vector<Jobrecord> jobs(numbers.size() + static_cast<std::size_t>(blanks) + 1);
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            jobs[i + 1].Jobnumber = numbers[i];
            jobs[i + 1].Jobname = "JOB " + numbers[i];
            // Both codes are filled in so that closing the screen does not bring up the warning
            // about missing SZ or LN codes, which would be a message box the tests did not script.
            jobs[i + 1].szish = "I";
            jobs[i + 1].lenim = "I";
        }
        return jobs;
    }
    // Replaces the job master (the writer alone would keep a longer file's length).
    void writejobs(const std::vector<std::string>& numbers, int blanks = 0) {
        std::filesystem::remove(root.host("C/ZORVA97/DATA/JOBMAS.TXT"));
        auto jobs = jobsof(numbers, blanks);
        // A fatal assertion inside a helper returns from the helper and not from the test that
        // called it, so the test's later lines still run after a failed write.
        ASSERT_TRUE(datafiles::writeradazudiv(jobs, app::state().settings.datadrive));
    }
    std::vector<Jobrecord> ondisk() {
        std::vector<Jobrecord> jobs;
        EXPECT_TRUE(datafiles::readradazudiv(jobs));
        return jobs;
    }
    std::string jobmasbytes() { return root.readfile("C/ZORVA97/DATA/JOBMAS.TXT"); }
    bool lockfile() { return root.exists("C/ZORVA97/DATA/JOBMAS.LOC"); }
    frmRadazudiv& open() {
        // On a later pass of a loop this builds the new screen before destroying the previous one,
        // without an Unload of the old. References returned by earlier calls are dangling from
        // then on.
        screen = std::make_unique<frmRadazudiv>();
        screen->Show();
        return *screen;
    }
    // Types into a cell of a job line shown on the first page.
    void type(int32_t line, int col, const std::string& text) {
        // The row is worked out once, so the text and the change event go to the same cell even if
        // handling the event moves job lines. Calling zgrid_Change runs the entry rules as if the
        // user had typed.
        const int row = screen->gridrowforjob(line);
        screen->zgrid.SetText(col, row, text);
        screen->zgrid_Change(col, row);
    }
    std::string cell(int32_t line, int col) { return screen->zgrid.GetText(col, screen->gridrowforjob(line)); }
    void multiuser() { app::state().settings.multiuserradazudiv = true; }
    void takepermission() {
        // Both boxes are scripted before the click, in the order they appear, because the click
        // runs through the whole exchange before it returns.
        ui.expectmsgbox(askprompt, asktitle, platform::vbYes);
        ui.expectmsgbox("You now have permission to modify the Job Master file",
                        "Job Master File Modify - Permission Granted", platform::vbOK);
        screen->cmdModify.userclick();
    }
    // Row 1 of column 2, the job name, stands for the columns that need the permission. Column 6
    // in ctonslocked() stands for those that stay open without it.
    bool gridlocked() { return screen->zgrid.look(2, 1).locked; }
    bool ctonslocked() { return screen->zgrid.look(6, 1).locked; }

    // Declared before screen so that, with members destroyed in reverse order, the folder outlives
    // a screen still open.
    testsupport::TempRoot root{"C"};
    std::unique_ptr<frmRadazudiv> screen;
};

TEST_F(JobModify, WithoutMultiUserTheGridIsOpenAndModifyHidden) {
    writejobs({"1001"});
    frmRadazudiv& s = open();
    EXPECT_FALSE(s.cmdModify.visible());
    EXPECT_FALSE(gridlocked());
    type(1, 2, "TYPED");
    // In single-user mode closing the screen saves the typed name with no permission step, and no
    // lock file is left behind.
    s.Unload();
    EXPECT_EQ(ondisk()[1].Jobname.text(), "TYPED");
    EXPECT_FALSE(lockfile());
}

TEST_F(JobModify, PermissionTakenThenGivenUpMergesTheQueue) {
    writejobs({"1001", "1002"});
    multiuser();
    frmRadazudiv& s = open();
    EXPECT_TRUE(s.cmdModify.visible());
    EXPECT_EQ(s.cmdModify.caption(), "Modify Jobs");
    EXPECT_TRUE(gridlocked());
    EXPECT_FALSE(ctonslocked());
    EXPECT_FALSE(s.cmdTruncatejobmasemptylinesatend.enabled());

    // No changes nothing.
    ui.expectmsgbox(askprompt, asktitle, platform::vbNo);
    // Answering No must leave the state as it was: no lock file made and the grid still locked.
    s.cmdModify.userclick();
    EXPECT_FALSE(lockfile());
    EXPECT_TRUE(gridlocked());

    takepermission();
    EXPECT_TRUE(lockfile());
    EXPECT_TRUE(app::state().jobs.radazudivmodifyheld);
    EXPECT_EQ(s.cmdModify.caption(), "Clear Modify");
    EXPECT_FALSE(gridlocked());
    EXPECT_FALSE(ctonslocked());
    EXPECT_TRUE(s.cmdEzentry.visible());
    EXPECT_TRUE(s.cmdTruncatejobmasemptylinesatend.enabled());
    EXPECT_TRUE(s.cmdModify.enabled());
    type(1, 2, "MINE");

    // Totals another station queued meanwhile: a listed job and one that is not.
    Jobrecord queued = jobsof({"1002"})[1];
    queued.Jobname = "QUEUED TOTALS";
    ASSERT_TRUE(datafiles::appendradazudivupd(queued, true));
    // Job 7777 is not in the job master. Its queued record must be dropped and not appended, which
    // is why the array read back below still ends at 2.
    queued.Jobnumber = "7777";
    ASSERT_TRUE(datafiles::appendradazudivupd(queued, true));

    ui.expectmsgbox(giveupprompt, asktitle, platform::vbYes);
    ui.expectmsgbox("You just Relinquished your Permission to modify the Job Master file", "Job Master File Modify",
                    platform::vbOK);
    // Giving up has to save this screen's edits, merge the queue, delete the queue file and
    // release the lock. The checks below look at each result, on disk and in the screen's own
    // array.
    s.cmdModify.userclick();
    EXPECT_FALSE(lockfile());
    EXPECT_FALSE(root.exists("C/ZORVA97/DATA/JOBMAS.UPD"));
    EXPECT_FALSE(app::state().jobs.radazudivmodifyheld);
    EXPECT_EQ(s.cmdModify.caption(), "Modify Jobs");
    EXPECT_TRUE(gridlocked());
    const auto jobs = ondisk();
    ASSERT_EQ(app::ubound(jobs), 2);
    EXPECT_EQ(jobs[1].Jobname.text(), "MINE");
    EXPECT_EQ(jobs[2].Jobname.text(), "QUEUED TOTALS");
    EXPECT_EQ(s.jobarray()[2].Jobname.text(), "QUEUED TOTALS");

    // Without the permission nothing is written.
    const std::string before = jobmasbytes();
    // The record is changed directly, past the locked grid, so it is savejoblst itself that must
    // refuse. Comparing the whole file shows that not even an unchanged copy with other bytes was
    // written.
    s.jobarray()[1].Jobname = "NOT SAVED";
    s.savejoblst();
    EXPECT_EQ(jobmasbytes(), before);
}

TEST_F(JobModify, ALockLeftBehindDeniesEveryTime) {
    writejobs({"1001"});
    multiuser();
    // The lock is the mere presence of this file; no process holds it open. A station that stopped
    // without giving up therefore still shuts the others out.
    root.writefile("C/ZORVA97/DATA/JOBMAS.LOC", "other station\r\n");
    frmRadazudiv& s = open();
    // Tried twice because a denied request must not remove or take over the lock: if the first
    // attempt did, the second would be granted. Clearing what was shown makes the sound count of 1
    // apply to one attempt.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ui.clearshown();
        ui.expectmsgbox(deniedprompt, deniedtitle, platform::vbOK);
        s.cmdModify.userclick();
        EXPECT_EQ(played("chord.wav"), 1u);
        EXPECT_EQ(lastbox().style, platform::vbCritical);
        EXPECT_TRUE(gridlocked());
        EXPECT_FALSE(app::state().jobs.radazudivmodifyheld);
    }
    EXPECT_EQ(root.readfile("C/ZORVA97/DATA/JOBMAS.LOC"), "other station\r\n");
}

// Answers the permission question Yes after another station has taken the
// lock while it was open.
class RacedUI : public testsupport::ScriptedUI {
public:
    int msgbox(const std::string& prompt, int style, const std::string& title) override {
        // Acting inside the message box puts the other station's lock after the screen has asked
        // but before it tries for the lock itself. A check made only before the question would
        // miss it.
        if (title == asktitle) {
            EXPECT_TRUE(otherstation([] {
                // Throwing turns a refused lock into a failed child, so the test reports that the
                // race was not set up instead of passing for the wrong reason.
                if (!datafiles::setjoblock(true)) throw 1;
            }));
            return platform::vbYes;
        }
        return ScriptedUI::msgbox(prompt, style, title);
    }
};

TEST_F(JobModify, AStationTakingTheLockDuringTheQuestionWins) {
    writejobs({"1001"});
    multiuser();
    RacedUI raced;
    // RacedUI passes other boxes to its own script, so the denial is expected on raced and not on
    // ui. The fixture's ui has to be put back before raced goes out of scope, or the platform
    // would keep a dangling pointer.
    platform::setui(&raced);
    frmRadazudiv& s = open();
    raced.expectmsgbox(deniedprompt, deniedtitle, platform::vbOK);
    s.cmdModify.userclick();
    raced.verify();
    platform::setui(&ui);
    // The lock file that remains is the other station's; losing the race must not delete it.
    EXPECT_TRUE(lockfile());
    EXPECT_FALSE(app::state().jobs.radazudivmodifyheld);
    EXPECT_TRUE(gridlocked());
    EXPECT_EQ(s.cmdModify.caption(), "Modify Jobs");
}

// Counts the lock routine's own failure messages, whose text names the
// host's reason.
class LockFailureUI : public testsupport::ScriptedUI {
public:
    int msgbox(const std::string& prompt, int style, const std::string& title) override {
        if (title == "Lock Not Taken") {
            // Counted and answered here without the script, so the test can require exactly one
            // such message without knowing its wording.
            ++lockfailures;
            return platform::vbOK;
        }
        return ScriptedUI::msgbox(prompt, style, title);
    }
    int lockfailures = 0;
};

TEST_F(JobModify, ALockThatCannotBeCreatedGrantsNothing) {
    writejobs({"1001"});
    multiuser();
    frmRadazudiv& s = open();
    // A file in the misc folder's place: the station lock text, and so the
    // lock, cannot be made for another reason than someone holding it.
    const std::string misc = root.host("C/ZORVA97/SYSTEM/misc");
    // Done after the screen is open, so that opening still finds the folder and the failure falls
    // in the lock step. Renaming frees the name for a plain file.
    std::filesystem::rename(misc, misc + ".away");
    root.writefile("C/ZORVA97/SYSTEM/misc", "not a folder");
    LockFailureUI failing;
    platform::setui(&failing);
    // The question is the one box scripted here: neither the granted nor the denied message should
    // follow, since nobody else holds the lock.
    failing.expectmsgbox(askprompt, asktitle, platform::vbYes);
    s.cmdModify.userclick();
    failing.verify();
    platform::setui(&ui);
    EXPECT_EQ(failing.lockfailures, 1);
    EXPECT_FALSE(lockfile());
    EXPECT_FALSE(app::state().jobs.radazudivmodifyheld);
    EXPECT_TRUE(gridlocked());
}

TEST_F(JobModify, TakingThePermissionReadsWhatAnotherStationChanged) {
    struct Case {
        const char* name;
        std::vector<std::string> theirs;  // the job master the other station writes
        int32_t lines;                    // lines shown afterwards
        int32_t activeline;               // the line of the active cell
        bool sound;
    };
    const Case cases[] = {
        {"two jobs added", {"1001", "1002", "1003", "1004"}, 4, 4, true},
        {"a job renamed in place", {"1001", "2002"}, 2, 1, false},
        {"nothing changed", {"1001", "1002"}, 2, 1, false},
    };
    for (const Case& c : cases) {
        writejobs({"1001", "1002"});
        multiuser();
        app::state().jobs.radazudivmodifyheld = false;
        frmRadazudiv& s = open();
        s.zactivaterowcol(1, 1);
        ASSERT_TRUE(otherstation([&] {
            auto theirs = jobsof(c.theirs);
            // Returns before writing, so in this case the file is untouched, not merely rewritten
            // with the same jobs.
            if (std::string(c.name) == "nothing changed") return;
            if (!datafiles::writeradazudiv(theirs, app::state().settings.datadrive)) throw 1;
        })) << c.name;
        ui.clearshown();
        takepermission();
        EXPECT_EQ(s.recordcount(), c.lines) << c.name;
        EXPECT_EQ(s.jobforgridrow(s.zgrid.activeRow()), c.activeline) << c.name;
        for (int32_t line = 1; line <= c.lines; ++line)
            EXPECT_EQ(cell(line, 1), c.theirs[static_cast<std::size_t>(line - 1)]) << c.name;
        EXPECT_EQ(played("tada.wav"), c.sound ? 1u : 0u) << c.name;
        // What this screen saves now keeps the other station's jobs.
        s.savejoblst();
        EXPECT_EQ(ondisk()[2].Jobnumber.text(), c.theirs[1]) << c.name;
        ui.expectmsgbox(giveupprompt, asktitle, platform::vbYes);
        ui.expectmsgbox("You just Relinquished your Permission to modify the Job Master file", platform::vbOK);
        // Giving up at the end of the pass releases the lock; otherwise takepermission() would be
        // denied in the next pass.
        s.cmdModify.userclick();
    }
}

TEST_F(JobModify, ACancelledCloseSavesGivesUpAndLocksTheScreenAgain) {
    auto jobs = jobsof({"1001", "1002", "1003"});
    jobs[1].szish = "";
    jobs[3].lenim = "x";
    ASSERT_TRUE(datafiles::writeradazudiv(jobs, app::state().settings.datadrive));
    multiuser();
    frmRadazudiv& s = open();
    takepermission();
    s.jobarray()[2].Jobname = "EDITED";
    s.jobarray()[2].szish = "s";  // upper-cased quietly, not faulty
    const std::string warning =
        "Please enter the MISSING SZ (Size code) and/or LN (Length code) at Line(s)\r\nLine 1\r\nLine 3\r\n\r\n"
        "Enter I, S, or H for SIZE mode (I=Imp(#3-#11,#14,#18) / S=Soft (10,13,etc)/ H=Hard (10,15,20,etc)\r\n"
        "SET SIZE MODE WHEN CREATING A JOB AND NEVER CHANGE IT!!!\r\n\r\n"
        "How will you enter LENGTHS? type I for FT-IN (Imperial) or M for Metric (millimeters).\r\n"
        "SET LENGTH MODE WHEN YOU CREATE THE JOB; NEVER CHANGE IT!!!\r\n\r\n";
    ui.expectmsgbox(warning, "WARNING: 2 Job(s) Missing SZ and/or LN code", platform::vbCancel);
    // By the Visual Basic convention a nonzero cancel stops the unload; 0 lets it go on.
    int cancel = 0;
    s.Form_QueryUnload(cancel, 0);
    EXPECT_EQ(cancel, 1);
    // The second button is the default, so pressing Enter on the warning cancels the close and
    // leaves the user at the missing code.
    EXPECT_EQ(lastbox().style, platform::vbOKCancel + platform::vbDefaultButton2);
    // The cursor goes to the first line at fault, in column 4, the size code missing there.
    EXPECT_EQ(s.jobforgridrow(s.zgrid.activeRow()), 1);
    EXPECT_EQ(s.zgrid.activeCol(), 4);
    // The save and the release of the lock happen although the close was cancelled. The screen
    // therefore stays open without the permission and has to lock its grid again.
    EXPECT_EQ(ondisk()[2].Jobname.text(), "EDITED");
    EXPECT_EQ(ondisk()[2].szish.text(), "S");
    EXPECT_FALSE(lockfile());
    EXPECT_EQ(s.cmdModify.caption(), "Modify Jobs");
    EXPECT_TRUE(gridlocked());

    // OK goes on.
    ui.expectmsgbox(warning, "WARNING: 2 Job(s) Missing SZ and/or LN code", platform::vbOK);
    // cancel still holds 1 from the first call, so the 0 expected below has to be written by the
    // handler.
    s.Form_QueryUnload(cancel, 0);
    EXPECT_EQ(cancel, 0);
}

TEST_F(JobModify, TheSqlMirrorShowsModifyDisabled) {
    writejobs({"1001"});
    multiuser();
    exchange::overrideedbactive(true, true);
    frmRadazudiv& s = open();
    s.Locunlocradazudivscreen();
    // Multi-user mode makes the button visible, but while the mirror is active it cannot be
    // pressed, even after the locking routine has run once more on the open screen.
    EXPECT_TRUE(s.cmdModify.visible());
    EXPECT_FALSE(s.cmdModify.enabled());
}

TEST_F(JobModify, NextGivesTheHighestCountedNumberPlusOne) {
    struct Case {
        int32_t ceiling;
        std::vector<std::string> numbers;
        const char* typed;
        const char* stored;  // "" for a duplicate
    };
    // In the first case 9001 lies above the ceiling 5000 and is passed over, so 1234 gives 1235. A
    // ceiling of 0 sets no limit. Letters and hyphens are not part of the number: "A-7" counts as
    // 7, "-12" as 12 and not minus 12, and "6_2" does not count as 62, since the answer is 8. With
    // no digits at all the result is 1.
    const Case cases[] = {
        {5000, {"1234", "9001"}, "next", "1235"},
        {0, {"ABC", "X-Y"}, "NEXT", "1"},
        {0, {"1234-A", "A-7"}, " Next ", "1235"},
        {0, {"A-7", "6_2"}, "next", "8"},
        {0, {"-12", "3-"}, "next", "13"},
        {0, {"77"}, "77", ""},
        {5000, {"4999", "5000"}, "next", ""},
    };
    for (const Case& c : cases) {
        // One blank record after the jobs gives the empty line in which the new number is typed.
        writejobs(c.numbers, 1);
        app::state().settings.opt449 = c.ceiling;
        frmRadazudiv& s = open();
        const int32_t line = static_cast<int32_t>(c.numbers.size()) + 1;
        s.zactivaterowcol(s.gridrowforjob(line), 1);  // the empty line after the last job
        // Compared again after typing: entering a number on an empty line changes the screen's
        // array but does not yet write the file, unlike renaming or deleting a job.
        const std::string before = jobmasbytes();
        if (*c.stored == '\0') ui.expectmsgbox("Duplicate Job Name", platform::vbOK);
        type(line, 1, c.typed);
        EXPECT_EQ(s.jobarray()[static_cast<std::size_t>(line)].Jobnumber.text(), c.stored) << c.typed;
        EXPECT_EQ(cell(line, 1), c.stored) << c.typed;
        EXPECT_EQ(jobmasbytes(), before) << c.typed;
        ui.verify();
    }
}

TEST_F(JobModify, ColumnRules) {
    writejobs({"1001"});
    frmRadazudiv& s = open();
    const struct {
        int col;
        const char* typed;
        const char* shown;
        bool alert;
    } cases[] = {
        {4, "s", "S", false}, {4, "x", "", true},   {4, "", "", false},
        {5, "m", "M", false}, {5, "q", "", true},   {9, "NONE", "", false},
        {9, "1/2/2024", "01/02/24", false},         {10, "NONE", "NONE", false},
        {10, "3/4/25", "03/04/25", false},          {36, "i", "F", false},
        {36, "N", "N", false},
    };
    for (const auto& c : cases) {
        ui.clearshown();
        type(1, c.col, c.typed);
        EXPECT_EQ(cell(1, c.col), c.shown) << c.col << " " << c.typed;
        // The record must hold what the cell shows; a correction made in the grid alone would be
        // lost on saving.
        EXPECT_EQ(jobs::jobcodetext(s.jobarray()[1], c.col), c.shown) << c.col << " " << c.typed;
        EXPECT_EQ(played("chord.wav"), c.alert ? 1u : 0u) << c.col << " " << c.typed;
    }
    int32_t last = 0;
    // Resetting empties the list but keeps one blank line to type in, so last comes back as 1
    // although no job is left.
    s.resetarraytotallines(last);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(s.recordcount(), 1);
    EXPECT_TRUE(s.jobarray()[1].Jobnumber.isblank());
    EXPECT_EQ(s.txtWhichline.text(), " 0 Jobs");  // the empty line kept is no job
}

// Adds a job with files in several folders, a cleanup between passes, and a sorted list of file
// names, so that a rename or delete can be checked by comparing the list before and after.
class JobFiles : public JobModify {
protected:
    const std::string data = "C/ZORVA97/DATA/";
    // Job 1234 with release 1234-1, its bar lists, notes and unit prices.
    void job1234() {
        writejobs({"1001", "1234", "1300"});
        std::vector<datafiles::Releaserecord> rel(2);
        rel[1].Releasenumber = "1234-1";
        ASSERT_TRUE(datafiles::writerelease("1234", rel));
        Jobrecord job;
        job.Jobnumber = "1234";
        std::vector<datafiles::Barline> lines(2);
        lines[1].line = 1;
        for (const char* ext : {".DAT", ".DET"})
            datafiles::writebarlist("C:\\ZORVA97\\DATA\\BARLISTS\\1234-1" + std::string(ext), lines, true, job,
                                    rel[1]);
        // These three hold placeholder text, as the tests follow them by name. The release file
        // and bar lists above are made by the program's own writers.
        root.writefile(data + "BARLISTS/1234-1.DAK", "marks");
        root.writefile(data + "REL/1234.DOC", "notes");
        root.writefile(data + "UNITPRIC/1234", "prices");
    }
    // The data folder without the job's files, its copies and locks.
    void fresh() {
        for (const char* f : {"REL", "BARLISTS", "UNITPRIC", "DELETED", "JOBMAS.LOC"}) {
            // remove_all takes a file or a folder and does not mind a missing one. The check for a
            // dot then keeps JOBMAS.LOC from being made again as a folder, and DELETED is left
            // absent.
            std::filesystem::remove_all(root.host(data + f));
            if (std::string(f).find('.') == std::string::npos && std::string(f) != "DELETED")
                root.makefolder(data + f);
        }
    }
    std::vector<std::string> files() {
        std::vector<std::string> names;
        for (const char* folder : {"REL", "BARLISTS", "UNITPRIC", "DELETED"}) {
            // Iterating over a missing folder would throw, and DELETED does not exist until
            // something has been deleted.
            if (!root.exists(data + folder)) continue;
            for (const auto& e : std::filesystem::recursive_directory_iterator(root.host(data + folder)))
                if (e.is_regular_file()) names.push_back(e.path().string().substr(root.host(data).size()));
        }
        // Directory order is unspecified, so the names are sorted before lists are compared. They
        // are relative to the data folder, such as REL/1234.REL.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(JobFiles, RenamingAJobRenamesItsFilesAndSavesAtOnce) {
    const std::string q1 =
        "Rename Job # from 1234 to 5678\r\n\r\nThis will rename all associated files (except the DorozAZU Dwg "
        "file)\r\n(Releases screen, Barlists, Detailing lists, Macros, Bundling, Unit Pricing)\r\n\r\n";
    const std::string q2 = q1 + "Are you SURE you are sure??";
    const char* title = "Rename Job # - Are you Sure ??";
    struct Case {
        const char* name;
        // A second answer of 0 means the second question must not be asked.
        int first, second;
        bool locked;
        bool renamed;
    };
    const Case cases[] = {
        {"no at the first question", platform::vbNo, 0, false, false},
        {"no at the second", platform::vbYes, platform::vbNo, false, false},
        {"in use on another station", platform::vbYes, platform::vbYes, true, false},
        {"yes twice", platform::vbYes, platform::vbYes, false, true},
    };
    for (const Case& c : cases) {
        // The case with a lock turns on multi-user mode and ends with the permission still held.
        // Files, settings and the held flag are therefore reset at the start of a pass.
        fresh();
        app::state().settings.multiuserradazudiv = false;
        app::state().jobs.radazudivmodifyheld = false;
        job1234();
        if (c.locked) {
            multiuser();
            // A lock on the job's release file, separate from the job master lock: holding the
            // permission to modify jobs does not allow renaming a job that is open elsewhere.
            root.writefile(data + "REL/1234.LOC", "other station");
        }
        open();
        if (c.locked) takepermission();
        // Taken after the lock file is written, so a refused rename must leave 1234.LOC in place
        // too.
        const auto before = files();
        ui.expectmsgbox(q1, title, c.first);
        if (c.second) ui.expectmsgbox(q2, title, c.second);
        if (c.locked)
            ui.expectmsgbox("Renaming NOT Allowed! 1234: Job File is Being Used by Someone Else - Please Try Later\r\n" +
                                std::string(71, '_') + "\r\n\r\n",
                            "Renaming Failed: Job 1234 Is In Use", platform::vbOK);
        // The space is dropped: typing "56 78" asks about 5678 and uses that in the file names.
        type(2, 1, "56 78");
        ui.verify();
        if (!c.renamed) {
            EXPECT_EQ(files(), before) << c.name;
            EXPECT_EQ(cell(2, 1), "1234") << c.name;
            EXPECT_EQ(ondisk()[2].Jobnumber.text(), "1234") << c.name;
            continue;
        }
        EXPECT_EQ(files(), (std::vector<std::string>{"BARLISTS/5678-1.DAK", "BARLISTS/5678-1.DAT",
                                                      "BARLISTS/5678-1.DET", "REL/5678.DOC", "REL/5678.REL",
                                                      "UNITPRIC/5678"}));
        std::vector<datafiles::Releaserecord> rel;
        datafiles::readrelease("5678", rel);
        // The release number stored inside the file has to change with the file's name, from
        // 1234-1 to 5678-1.
        EXPECT_EQ(rel[1].Releasenumber.text(), "5678-1");
        EXPECT_EQ(cell(2, 1), "5678");
        // Written before the screen closes.
        EXPECT_EQ(ondisk()[2].Jobnumber.text(), "5678");
    }
}

TEST_F(JobFiles, DeletingAJobMovesItsFilesAndSavesAtOnce) {
    struct Case {
        const char* name;
        const char* typed;
        bool yes;
        bool locked;
        bool tracker;
    };
    // Emptying the number cell asks for deletion. A reserved name is refused first and leaves the
    // cell empty, so it leads to the same question. In the third case the user says Yes, but the
    // job's lock still stops the deletion.
    const Case cases[] = {
        {"no puts the number back", "", false, false, false},
        {"a reserved name leads to the question", "con", false, false, false},
        {"in use on another station", "", true, true, false},
        {"yes", "", true, false, true},
    };
    for (const Case& c : cases) {
        fresh();
        app::state().settings.multiuserradazudiv = false;
        app::state().jobs.radazudivmodifyheld = false;
        job1234();
        auto& settings = app::state().settings;
        settings.opt407 = true;
        settings.jtmusing = c.tracker;
        if (c.locked) {
            multiuser();
            root.writefile(data + "REL/1234.LOC", "other station");
        }
        frmRadazudiv& s = open();
        if (c.locked) takepermission();
        const auto before = files();
        if (*c.typed)
            ui.expectmsgbox("con -- is a Microsoft Reserved Name, and is Invalid for usage here.\r\n\r\n"
                            "Please try entering a different name.",
                            "Invalid Name: con", platform::vbOK);
        ui.expectmsgbox("Are you SURE", "Delete Job 1234 and ALL of its Releases?",
                        c.yes ? platform::vbYes : platform::vbNo);
        if (c.locked)
            ui.expectmsgbox(
                "Deleting NOT Allowed! Job 1234 is in use on another station.\r\n\r\n"
                "Close its releases there first, then delete it again.",
                "Deleting Failed: Job 1234 Is In Use", platform::vbOK);
        testsupport::HttpTestServer tracker;
        if (c.tracker) {
            // Clearing the exchange state and the failed-login flag makes the screen log in
            // afresh, so the login is the first request seen.
            app::exchangestate() = {};
            settings.jtmloginfailed = false;
            settings.jtmbaseurl = tracker.url();
            // Replies are given in the order queued: the token for the login, then an empty body
            // for the delete.
            tracker.reply("{\"token\":\"abc\"}").reply("");
        }
        type(2, 1, c.typed);
        ui.verify();
        if (c.tracker) {
            const auto sent = tracker.lines();
            // Fatal, since the two lines below index into the list.
            ASSERT_GE(sent.size(), 2u);
            EXPECT_EQ(sent[0], "POST /users/login");
            EXPECT_EQ(sent[1], "DELETE /jobs/1234");
        }
        if (!c.yes || c.locked) {
            EXPECT_EQ(files(), before) << c.name;
            EXPECT_EQ(cell(2, 1), "1234") << c.name;
            EXPECT_EQ(s.recordcount(), 3) << c.name;
            continue;
        }
        // Deleted files are moved, not destroyed: they keep their subfolder and name under
        // DELETED.
        for (const char* f : {"BARLISTS/1234-1.DAT", "BARLISTS/1234-1.DAK", "REL/1234.REL", "REL/1234.DOC"}) {
            EXPECT_FALSE(root.exists(data + f)) << f;
            EXPECT_TRUE(root.exists(data + "DELETED/" + f)) << f;
        }
        EXPECT_EQ(datafiles::lastusedjob(s.jobarray()), 2);
        EXPECT_EQ(cell(2, 1), "1300");
        EXPECT_EQ(s.zgrid.activeRow(), 2);
        EXPECT_EQ(s.zgrid.activeCol(), 1);
        const auto jobs = ondisk();
        EXPECT_EQ(jobs[1].Jobnumber.text(), "1001");
        EXPECT_EQ(jobs[2].Jobnumber.text(), "1300");
        EXPECT_TRUE(jobs[3].Jobnumber.isblank());
    }
}

TEST_F(JobModify, DelEmptyLnShortensTheFileInOneWrite) {
    const char* title = "Erase empty job lines";
    struct Case {
        int used, blanks;
        bool yes;
        std::size_t bytes;
    };
    // A record takes 1000 bytes, so 5 jobs and 3 blanks make 8000, and erasing leaves 5000. A
    // single blank line at the end is not offered for erasing, so that file stays at 6000.
    const Case cases[] = {{5, 3, true, 5000}, {5, 3, false, 8000}, {5, 1, false, 6000}};
    for (const Case& c : cases) {
        writejobs({"1", "2", "3", "4", "5"}, c.blanks);
        frmRadazudiv& s = open();
        ASSERT_EQ(jobmasbytes().size(), static_cast<std::size_t>(5 + c.blanks) * 1000);
        if (c.blanks == 1) {
            ui.expectmsgbox("There are no empty Job Lines to erase", title, platform::vbOK);
        } else {
            ui.expectmsgbox("Job Lines 6 thru 8 appear to be empty.\r\nDo you want to erase these empty lines?", title,
                            c.yes ? platform::vbYes : platform::vbNo);
            ui.expectmsgbox(c.yes ? "Empty Job Lines have been successfully erased" : "No Job Lines have been erased",
                            title, platform::vbOK);
        }
        s.cmdTruncatejobmasemptylinesatend.userclick();
        ui.verify();
        EXPECT_EQ(jobmasbytes().size(), c.bytes);
        EXPECT_EQ(app::ubound(ondisk()), static_cast<int32_t>(c.bytes / 1000));
        EXPECT_EQ(ondisk()[5].Jobnumber.text(), "5");
        // The count is 5 in all three cases, so blank records at the end of the file are not
        // counted, even when they stay on disk.
        EXPECT_EQ(s.recordcount(), 5);
    }

    // Multi-user without the permission: refused.
    multiuser();
    frmRadazudiv& s = open();
    ui.expectmsgbox("You first need to get permission to modify jobs", title, platform::vbOK);
    // Called directly because the button is disabled without the permission; the routine has to
    // refuse by itself.
    s.jobmastruncateemptylinesatend();
}

}  // namespace
