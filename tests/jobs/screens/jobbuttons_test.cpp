// The job master screen's "Unit Pricing", "Archive Jobs" and "Copy Job to"
// buttons, and the vertical view of a job on a right click.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "jobs/screens/frmradazudiv.h"
#include "jobs/tables/frmunitpric.h"
#include "jobs/screens/verticalview.h"
#include "platform/files/filesystem.h"
#include "printing/core/viewfile.h"
#include "support/apptest.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"

namespace {

using datafiles::Jobrecord;
using jobs::frmRadazudiv;

// Drives the job master screen with simulated clicks and checks what each click leaves behind: the
// current job, the active cell, message boxes, alert sounds and the saved job file. A screen test
// first writes a job file under a temporary root, then opens the screen and registers handlers or
// expected message boxes ahead of the click that needs them. The modal handlers run inside the
// click, so what they record is ready when it returns. The last test calls the line formatter of
// the vertical view directly and needs neither screen nor files.
class JobButtons : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
    }
    void TearDown() override {
        // Without this the form would live until the fixture's destructor, which runs after the
        // base TearDown.
        screen.reset();
        AppTest::TearDown();
    }
    void writejobs(const std::vector<std::string>& numbers, const std::string& name = "job name") {
        // Jobs count from 1 and slot 0 stays blank: two numbers give three records, with
        // numbers[0] in jobs[1].
        std::vector<Jobrecord> jobs(numbers.size() + 1);
        for (std::size_t i = 1; i <= numbers.size(); ++i) {
            jobs[i].Jobnumber = numbers[i - 1];
            jobs[i].Jobname = name;
            jobs[i].szish = "I";
            jobs[i].lenim = "I";
        }
        // ASSERT_TRUE leaves the function with a bare return, so this helper has to stay void.
        ASSERT_TRUE(datafiles::writeradazudiv(jobs, app::state().settings.datadrive));
    }
    // The fixture owns the form; a second call replaces it and leaves the earlier reference
    // dangling.
    frmRadazudiv& open() {
        screen = std::make_unique<frmRadazudiv>();
        screen->Show();
        return *screen;
    }
    std::string jobmasterbytes() {
        return platform::readwholefile(datafiles::radazudivpath(app::state().settings.datadrive));
    }
    // The count runs from the start of the test, so callers compare it with a count taken just
    // before the click.
    std::size_t alerts() {
        std::size_t n = 0;
        for (const std::string& s : ui.sounds())
            if (s.find("chord") != std::string::npos) ++n;
        return n;
    }

    testsupport::TempRoot root{"C"};
    std::unique_ptr<frmRadazudiv> screen;
};

TEST_F(JobButtons, UnitPricingOpensTheFileOfTheActiveJob) {
    writejobs({"1001", "1002"});
    frmRadazudiv& s = open();
    std::vector<std::string> files;
    std::vector<std::string> handedover;
    // The job handed over is noted while the form is up, because it is blank again once the click
    // has returned. The handler must also close the form itself.
    ui.onmodal("frmUnitPric", [&](platform::Form& f) {
        auto& u = dynamic_cast<jobs::frmUnitPric&>(f);
        files.push_back(u.unitpricfile);
        handedover.push_back(app::state().jobs.unitpricejob);
        u.cmdExit.userclick();
    });
    // A number that is not in the job file, so a replaced current job can be told from a kept one.
    Jobrecord before;
    before.Jobnumber = "7777";
    app::state().core.currentjob = before;

    // Each file opened is new and empty: the offer to fill it is declined.
    for (const char* file : {"1002", "default", "default"})
        ui.expectmsgbox(std::string(file) + ": File is empty; Initialize it with Size/Gr Short Names",
                        "Unit Pricing File Initialization", platform::vbNo);
    // A job: its file, and it becomes the current job.
    s.zactivaterowcol(2, 1);
    s.cmdDeletejobs.userclick();
    EXPECT_EQ(app::state().core.currentjob.Jobnumber.text(), "1002");
    EXPECT_EQ(app::state().jobs.unitpricejob, "");

    // The empty line after the last job: "default", the empty record current.
    s.zactivaterowcol(3, 1);
    // Two jobs were written, yet the count is 3: the empty line counts as a record once it is
    // active.
    ASSERT_EQ(s.recordcount(), 3);
    s.cmdDeletejobs.userclick();
    EXPECT_EQ(app::state().core.currentjob.Jobnumber.text(), "");

    // A row below the end of the job array: "default", the current job kept.
    app::state().core.currentjob = before;
    // This call takes the column first, unlike zactivaterowcol, which takes the row first: here
    // column 1, row 4.
    s.zgrid.SetActiveCell(1, 4);
    s.cmdDeletejobs.userclick();
    EXPECT_EQ(app::state().core.currentjob.Jobnumber.text(), "7777");

    EXPECT_EQ(files, (std::vector<std::string>{"1002", "default", "default"}));
    // The third entry is blank although 7777 was current, so the number handed over is not simply
    // that of the current job.
    EXPECT_EQ(handedover, (std::vector<std::string>{"1002", "", ""}));
    EXPECT_EQ(app::state().jobs.unitpricejob, "");
    EXPECT_TRUE(app::folderexists(app::state().settings.datadrive + "\\ZORVA97\\DATA\\UNITPRIC\\"));
}

TEST_F(JobButtons, ArchiveAndCopyAreNotAvailableAndChangeNothing) {
    writejobs({"1001", "1002", "1003"});
    frmRadazudiv& s = open();
    // Taken after the screen has opened, so that a write made by opening cannot be blamed on the
    // buttons.
    const std::string file = jobmasterbytes();
    // The buttons differ in the row they leave active: starting from row 3, the first stays there
    // and the second goes to row 1.
    const struct {
        platform::CommandButton* button;
        int rowafter;
    } cases[] = {{&s.cmdJobandrelstofromfloppyorzip, 3}, {&s.cmdArchivejobstoorfromdatadrive, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button->caption());
        s.zactivaterowcol(3, 2);
        ui.expectmsgbox("This command is not available in DorozAZU mode", "Command not available in DorozAZU",
                        platform::vbOK);
        const std::size_t alertsbefore = alerts();
        c.button->userclick();
        // Verified inside the loop, so a missing message box is reported under the caption of the
        // button that failed to show it.
        ui.verify();
        EXPECT_EQ(alerts(), alertsbefore + 1);
        EXPECT_EQ(s.zgrid.activeRow(), c.rowafter);
        EXPECT_EQ(s.recordcount(), 3);
    }
    // Stands after the loop, so it covers the second button only, which started from column 2.
    EXPECT_EQ(s.zgrid.activeCol(), 1);
    EXPECT_EQ(jobmasterbytes(), file);
}

TEST_F(JobButtons, RightClickShowsTheJobVertically) {
    writejobs({"12345"}, "warehouse east");
    frmRadazudiv& s = open();
    // A hidden column is left out of the list.
    s.zgridhidecol(3);
    // Row 0 of the grid holds the captions.
    const std::string hiddencaption = s.zgrid.GetText(3, 0);
    std::string caption;
    std::string text;
    bool locked = false;
    int left = 0, top = 0, width = 0, height = 0;
    // Everything is copied out here, as the form is unloaded before the click returns.
    ui.onmodal("frmViewfile", [&](platform::Form& f) {
        auto& v = dynamic_cast<printing::frmViewfile&>(f);
        caption = v.caption();
        text = v.Text1.text();
        locked = v.Text1.locked();
        left = v.left();
        top = v.top();
        width = v.width();
        height = v.height();
        v.Unload();
    });
    s.zgrid.userrightclick(4, 1);
    EXPECT_EQ(caption, "View JOB 12345   . . . . . .     (Click on X to EXIT) > > > > > ");
    EXPECT_TRUE(locked);
    // On a screen of 10000 by 10000 twips the width is 5200, the left edge 10000 - 5200 - 360 =
    // 4440 and the height 8000 - 720 = 7280, so the bottom edge lies at 80% of the screen. The
    // tolerance of 1 allows for rounding.
    const int sw = ui.screenwidthtwips, sh = ui.screenheighttwips;
    EXPECT_NEAR(width, 0.52 * sw, 1);
    EXPECT_NEAR(left, sw - width - 360, 1);
    EXPECT_EQ(top, 720);
    EXPECT_NEAR(height, 0.8 * sh - 720, 1);
    // 77 is a line of 75 characters plus its line end: 5 + 14 + 5 + 51 = 75, with the value
    // starting at column 20.
    EXPECT_EQ(text.substr(0, 77), "JOB #" + std::string(14, '.') + "12345" + std::string(51, '.') + "\r\n");
    EXPECT_NE(text.find("WAREHOUSE EAST"), std::string::npos);
    EXPECT_EQ(text.find(app::uppercase(hiddencaption)), std::string::npos);
    // Every line is 75 characters.
    for (std::size_t at = 0; at < text.size(); at += 77) EXPECT_EQ(text.substr(at + 75, 2), "\r\n");
    EXPECT_EQ(text, app::readtextfile(app::state().settings.reportfile));
    // The clicked cell becomes the active one.
    EXPECT_EQ(s.zgrid.activeCol(), 4);
    EXPECT_EQ(s.zgrid.activeRow(), 1);
}

TEST_F(JobButtons, RightClickOutsideTheJobsOnlySoundsTheAlert) {
    writejobs({"12345"});
    frmRadazudiv& s = open();
    // Row 0 is the caption row and row 2 the first one below the only job.
    for (int row : {0, 2}) {
        SCOPED_TRACE(row);
        const std::size_t before = alerts();
        s.zgrid.userrightclick(1, row);
        EXPECT_EQ(alerts(), before + 1);
    }
    EXPECT_TRUE(ui.modalforms().empty());
}

TEST(VerticalViewLine, CaptionAndValueInFixedColumns) {
    // Caption and value are trimmed and upper-cased, and the line is filled with dots or cut to 75
    // characters. The value is laid over the caption: with no width limit, "ab" at column 18
    // replaces the "TH" of "THAN". The 80 z's keep only the 56 that fit from column 20 on.
    const struct {
        std::string caption;
        std::string value;
        // Longest caption kept, where 0 means no cut: 18 leaves "A CAPTION LONGER T".
        std::size_t width;
        // Counted from 1.
        std::size_t column;
        std::string expected;
    } cases[] = {
        {" Job # ", " 12345 ", 18, 20, "JOB #" + std::string(14, '.') + "12345" + std::string(51, '.')},
        {"A caption longer than eighteen", "x", 18, 20,
         "A CAPTION LONGER T.X" + std::string(55, '.')},
        {"Material Usage", "walls", 0, 18, "MATERIAL USAGE...WALLS" + std::string(53, '.')},
        {"A caption longer than eighteen", "ab", 0, 18,
         "A CAPTION LONGER ABAN EIGHTEEN" + std::string(45, '.')},
        {"Notes", std::string(80, 'z'), 18, 20, "NOTES" + std::string(14, '.') + std::string(56, 'Z')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(jobs::verticalviewline(c.caption, c.value, c.width, c.column), c.expected);
    }
}

}  // namespace
