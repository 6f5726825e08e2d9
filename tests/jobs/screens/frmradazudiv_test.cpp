// The job master screen: reached from the release entry screen on a fresh
// root, its pages and keys over the job array (typing over a filled cell,
// the only job deleted as the screen says, the jobs counted), column
// layout files, the page size and the layout for more rows, closing and
// the job master that could not be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/records/recordarrays.h"
#include "datafiles/settings/settings.h"
#include "detailing/screen/cadfrmzgetrelno.h"
#include "jobs/screens/editionhooks.h"
#include "jobs/screens/frmradazudiv.h"
#include "support/noticesseen.h"
#include "support/apptest.h"
#include "support/temproot.h"
#include "app/language/text.h"

namespace {

using datafiles::Jobrecord;
using jobs::frmRadazudiv;

// Gives each test its own root with a default installation and opens the screen on it. Tests that
// need their own jobs, settings or layout file put them in place before open(), because the screen
// takes them up as it opens.
class JobMaster : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::ensuredefaultinstallation();
        testsupport::noticesseen();
    }
    void TearDown() override {
        // The screen goes first, while the application state set up by the base fixture is still
        // there for it to use.
        screen.reset();
        AppTest::TearDown();
    }

    // A job master of n numbered jobs (1001 on), followed by blank ones.
    void writejobs(int n, int blanks = 0) {
        // Job arrays count from 1 and leave element 0 unused, hence the extra element. Job i gets
        // the number 1000 + i, so job 28 is "1028".
        std::vector<Jobrecord> jobs(static_cast<std::size_t>(n + blanks) + 1);
        for (int i = 1; i <= n; ++i) {
            jobs[i].Jobnumber = std::to_string(1000 + i);
            jobs[i].Jobname = "JOB " + std::to_string(i);
            jobs[i].szish = "I";
            jobs[i].lenim = "I";
        }
        // Job 2 has made more than its contract.
        if (n >= 2) {
            jobs[2].contracttons = 20;
            // The totals are in pounds at 2000 a ton. 12 tons and 9 tons make 21 against a
            // contract of 20; neither figure passes it alone, so the red contract cell depends on
            // both being added.
            jobs[2].totals(20, 1) = 12 * 2000;
            jobs[2].totals(20, 3) = 9 * 2000;
        }
        ASSERT_TRUE(datafiles::writeradazudiv(jobs, app::state().settings.datadrive));
    }
    frmRadazudiv& open() {
        // The new screen is built before the old one is destroyed, and a reference from an earlier
        // open() is no longer valid after this line.
        screen = std::make_unique<frmRadazudiv>();
        screen->Show();
        return *screen;
    }
    void key(int keycode) { screen->zgrid.userkey(keycode); }
    std::string rowheading(int row) { return screen->zgrid.GetText(0, row); }

    testsupport::TempRoot root{"C"};
    std::unique_ptr<frmRadazudiv> screen;
};

TEST_F(JobMaster, ReleaseEntryButtonOpensTheScreenOnAFreshRoot) {
    const std::string question =
        "You will now be able to enter one or more jobs and/or one or more releases.\r\n\r\n\r\n"
        "For the new releases you add, as you exit the Releases screen,\r\n\r\n"
        "you will be given the option to create the Detailing (.det) file, \r\n\r\n"
        "which is required prior to working on a new release in DorozAZU Detailing.\r\n\r\n";
    int openings = 0;
    // One handler serves both openings and runs inside the button's click. The first opening
    // changes a name and the form's place, and the second checks that both were kept, so their
    // order matters.
    ui.onmodal("frmRadazudiv", [&](platform::Form& f) {
        auto& s = dynamic_cast<frmRadazudiv&>(f);
        ++openings;
        // The flag is up only while the screen is open from the release entry screen; after the
        // click it has to be down again, as checked below the handler.
        EXPECT_TRUE(app::state().jobs.startedfromcad);
        if (openings == 1) {
            EXPECT_EQ(s.caption(), "ZORVA 97 RADAZUDIV Screen - (DorozAZU)");
            EXPECT_EQ(s.zgrid.GetText(1, 1), "1001");
            EXPECT_EQ(s.zgrid.GetText(2, 1), "SAMPLE WAREHOUSE");
            EXPECT_EQ(s.zgrid.GetText(0, 2), "2");
            EXPECT_EQ(s.zgrid.GetText(1, 2), "");
            EXPECT_EQ(s.txtJobRelInfo.text(), "The RADAZUDIV file contains all information relevant to each job.");
            EXPECT_EQ(s.txtWhichline.text(), " 1 Job");
            EXPECT_EQ(s.cmdMenubutton.caption(), "Releases");
            EXPECT_EQ(s.cmdSavejobs.caption(), "Rel Report");
            EXPECT_EQ(s.cmdDeletejobs.caption(), "Unit Pricing");
            EXPECT_EQ(s.cmdProdversusestcomparisonreport.caption(), "Fab vs.Est");
            EXPECT_FALSE(s.cmdProductionreport.visible());
            EXPECT_FALSE(s.cmdModify.visible());
            EXPECT_EQ(s.zgrid.colsFrozen(), 2);
            // Without a custom layout, column 10 and columns 21 to 30 are hidden, which leaves 28
            // of the 39 columns showing.
            for (int col = 1; col <= 39; ++col)
                EXPECT_EQ(s.zgrid.colshown(col), col != 10 && (col < 21 || col > 30)) << col;
            EXPECT_EQ(s.zgrid.headertext(20, 0), "Fabrication Union Rule");
            EXPECT_EQ(s.zgrid.look(20, 1).celltype, platform::CellTypeComboBox);
            EXPECT_EQ(s.zgrid.maxRows(), 25);
            // The scroll bar stands beside the rows, below the heading row.
            EXPECT_EQ(s.vsbCurrenttopindex.left(), s.zgrid.left() + s.zgrid.width());
            EXPECT_GT(s.vsbCurrenttopindex.top(), s.zgrid.top());
            // A typed name is kept and written on closing.
            s.zgrid.SetText(2, 1, "RENAMED WAREHOUSE");
            // The change handler is called directly after the text is set, and it is what carries
            // the cell's text into the job array.
            s.zgrid_Change(2, 1);
            s.Move(300, 450, 12000, 9000);
        } else {
            EXPECT_EQ(s.left(), 300);
            EXPECT_EQ(s.top(), 450);
            EXPECT_EQ(s.width(), 12000);
            EXPECT_EQ(s.height(), 9000);
            EXPECT_EQ(s.zgrid.GetText(2, 1), "RENAMED WAREHOUSE");
        }
        s.cmdExit.userclick();
    });
    detailing::CADfrmzgetrelno entry;
    for (int opening = 1; opening <= 2; ++opening) {
        ui.expectmsgbox(question, "Job and Releases Screens", platform::vbOK);
        entry.cmdJobandrelsscreens.userclick();
        EXPECT_FALSE(app::state().jobs.startedfromcad);
    }
    EXPECT_EQ(openings, 2);
    EXPECT_EQ(app::state().jobs.jobformwidth, 12000);
    std::vector<Jobrecord> jobs;
    // Read from the drive and not from the screen, so this proves that closing wrote the renamed
    // job.
    ASSERT_TRUE(datafiles::readradazudiv(jobs));
    EXPECT_EQ(jobs[1].Jobname.text(), "RENAMED WAREHOUSE");

    // Cancel opens nothing.
    ui.expectmsgbox(question, "Job and Releases Screens", platform::vbCancel);
    entry.cmdJobandrelsscreens.userclick();
    EXPECT_EQ(openings, 2);
}

TEST_F(JobMaster, PagesOfSixtyJobs) {
    writejobs(60);
    frmRadazudiv& s = open();
    ASSERT_EQ(s.pagesize, 25);
    ASSERT_EQ(s.topindex(), 1);
    EXPECT_EQ(s.zgrid.GetText(6, 2), "20");
    EXPECT_EQ(s.zgrid.look(6, 2).fore, platform::vbRed);
    EXPECT_EQ(s.zgrid.look(6, 1).fore, platform::vbBlack);
    // Pages start at 1, 26 and 51. A fourth would start at 76, past the 60 jobs, so the third Page
    // Down stays at 51.
    const int tops[] = {26, 51, 51};
    for (int expected : tops) {
        key(platform::vbKeyPageDown);
        EXPECT_EQ(s.topindex(), expected);
        EXPECT_EQ(rowheading(1), std::to_string(expected));
        EXPECT_EQ(s.zgrid.activeRow(), 1);
    }
    // Rows past the last job show their numbers and nothing else.
    EXPECT_EQ(rowheading(11), "61");
    EXPECT_EQ(s.zgrid.GetText(1, 11), "");
    EXPECT_EQ(s.zgrid.GetText(1, 10), "1060");

    key(platform::vbKeyPageUp);
    EXPECT_EQ(s.topindex(), 26);
    key(platform::vbKeyPageUp);
    EXPECT_EQ(s.topindex(), 1);

    // The page grid keeps the phase of the top.
    s.vsbCurrenttopindex.setValue(26);
    EXPECT_EQ(s.pagetopforjob(30), 26);
    EXPECT_EQ(s.pagetopforjob(60), 51);
    EXPECT_EQ(s.pagetopforjob(10), 1);
    EXPECT_EQ(s.jobforgridrow(35), 60);  // two past the last job
    EXPECT_EQ(s.jobforgridrow(36), 61);  // just after it

    // From 20 a full page up would give 20 - 25 = -5, so the top is held at 1.
    s.vsbCurrenttopindex.setValue(20);
    key(platform::vbKeyPageUp);
    EXPECT_EQ(s.topindex(), 1);

    // End works in two steps: first to the last row of the page in view, then to the last full
    // page. With 60 jobs and 25 rows that page starts at 60 - 25 + 1 = 36. Home below goes the
    // same two steps the other way.
    key(platform::vbKeyEnd);
    EXPECT_EQ(s.topindex(), 1);
    EXPECT_EQ(s.zgrid.activeRow(), 25);
    key(platform::vbKeyEnd);
    EXPECT_EQ(s.topindex(), 36);
    EXPECT_EQ(s.zgrid.activeRow(), 25);
    EXPECT_EQ(rowheading(25), "60");

    key(platform::vbKeyHome);
    EXPECT_EQ(s.topindex(), 36);
    EXPECT_EQ(s.zgrid.activeRow(), 1);
    key(platform::vbKeyHome);
    EXPECT_EQ(s.topindex(), 1);
}

TEST_F(JobMaster, DownFromTheLastRowAndTheLastJob) {
    writejobs(26);
    frmRadazudiv& s = open();
    // Down on the bottom row scrolls by one job instead of a page: the top goes from 1 to 2, row
    // 25 shows job 26, and the cursor stays in that row but returns to column 1 from column 3.
    s.zactivaterowcol(25, 3);
    key(platform::vbKeyDown);
    EXPECT_EQ(s.topindex(), 2);
    EXPECT_EQ(s.zgrid.activeRow(), 25);
    EXPECT_EQ(s.zgrid.activeCol(), 1);
    EXPECT_EQ(rowheading(25), "26");

    // Down on the numbered last job adds one empty job, and only one.
    key(platform::vbKeyDown);
    EXPECT_EQ(s.recordcount(), 27);
    EXPECT_EQ(s.topindex(), 3);
    EXPECT_EQ(rowheading(25), "27");
    EXPECT_EQ(s.txtWhichline.text(), " 26 Jobs");  // the empty one is no job
    // The last record has no job number yet, so a second Down adds nothing. Without this rule,
    // holding the key down would fill the job master with blank records.
    key(platform::vbKeyDown);
    EXPECT_EQ(s.recordcount(), 27);
    EXPECT_EQ(s.zgrid.activeRow(), 25);
    EXPECT_EQ(s.topindex(), 3);
}

TEST_F(JobMaster, DeleteAndInsertInTheJobNumberColumn) {
    writejobs(3);
    frmRadazudiv& s = open();
    s.zactivaterowcol(2, 1);
    // A job with a number is not removed by the Delete key, which only tells how to do it, and the
    // count stays at 3. The blank line inserted below has no number and so goes after one
    // question.
    ui.expectmsgbox("To delete this job, hit spacebar, then erase its job number", "Delete Job", platform::vbOK);
    key(platform::vbKeyDelete);
    EXPECT_EQ(s.recordcount(), 3);

    key(platform::vbKeyInsert);
    EXPECT_EQ(s.recordcount(), 4);
    EXPECT_EQ(s.zgrid.GetText(1, 2), "");
    EXPECT_EQ(s.zgrid.GetText(1, 3), "1002");
    ui.expectmsgbox("Are you SURE", "Delete Line  2", platform::vbYes);
    key(platform::vbKeyDelete);
    EXPECT_EQ(s.recordcount(), 3);
    EXPECT_EQ(s.zgrid.GetText(1, 2), "1002");
}

// Text typed into a clicked filled cell takes the cell's place; F2 keeps
// the text to add to it.
TEST_F(JobMaster, TypingOverAFilledCellReplacesIt) {
    writejobs(1);
    frmRadazudiv& s = open();
    // The field number is turned into its grid column, since a custom layout can place a field
    // elsewhere.
    const int col = s.rmOTNcolno(12);  // Location 2
    for (const char* typed : {"BLDG A", "BLDG B", "BLDG C"}) {
        s.zgrid.usercellclick(col, 1);
        // The Tab leaves the cell and so completes the entry. The second and third names are the
        // real test, for by then the cell is filled and the new text must not be added to the old.
        s.zgrid.usertype(std::string(typed) + "\t");
        EXPECT_EQ(s.zgrid.GetText(col, 1), typed);
        EXPECT_EQ(s.jobarray()[1].location2.text(), typed);
    }
    s.zgrid.usercellclick(col, 1);
    // The key after F1 is F2, which opens the cell with its text kept, so " EAST" is added to
    // "BLDG C".
    key(platform::vbKeyF1 + 1);
    s.zgrid.usertype(" EAST\t");
    EXPECT_EQ(s.jobarray()[1].location2.text(), "BLDG C EAST");
}

// The only job deleted as the Delete key says (space, BackSpace, Tab):
// asked once, no job number asked for, the cursor stays, and the count
// box counts no job.
TEST_F(JobMaster, DeletingTheOnlyJobAsTheScreenSaysAsksNothingMore) {
    writejobs(1);
    frmRadazudiv& s = open();
    EXPECT_EQ(s.txtWhichline.text(), " 1 Job");
    s.zgrid.usercellclick(1, 1);
    ui.expectmsgbox("To delete this job, hit spacebar, then erase its job number", "Delete Job", platform::vbOK);
    key(platform::vbKeyDelete);
    ui.expectmsgbox("Are you SURE", "Delete Job 1001 and ALL of its Releases?", platform::vbYes);
    // The space takes the place of 1001, the BackSpace erases the space, and the Tab leaves an
    // empty job number, which brings up the delete question.
    s.zgrid.usertype(" \b\t");
    ui.verify();
    // The array keeps one blank record when its only job goes, so the grid still has a first row
    // to type in; the count box reads 0 because it counts numbered jobs.
    EXPECT_EQ(s.recordcount(), 1);
    EXPECT_TRUE(s.jobarray()[1].Jobnumber.isblank());
    EXPECT_EQ(s.zgrid.activeRow(), 1);
    EXPECT_EQ(s.zgrid.activeCol(), 1);
    EXPECT_EQ(s.txtWhichline.text(), " 0 Jobs");
    // The job master on the drive says so: the job does not come back.
    std::vector<Jobrecord> stored;
    ASSERT_TRUE(datafiles::readradazudiv(stored));
    EXPECT_EQ(datafiles::lastusedjob(stored), 0);
    // The next move is the user's own again.
    s.zgrid.usertype("NEXT\t");
    EXPECT_EQ(s.jobarray()[1].Jobnumber.text(), "1");
    EXPECT_EQ(s.txtWhichline.text(), " 1 Job");
}

TEST_F(JobMaster, OpensOnTheLastUsedJobWithItsRowShaded) {
    writejobs(30);
    // Job 1028 is the 28th. Its page starts at 26, so it stands in row 28 - 26 + 1 = 3, and that
    // is the row expected to be active and shaded.
    root.writefile("C/ZORVA97/SYSTEM/misc/lastjob.TXT", "1028\r\n");
    app::state().settings.jobhighlightshade = 3;
    frmRadazudiv& s = open();
    EXPECT_EQ(s.topindex(), 26);
    EXPECT_EQ(s.zgrid.activeRow(), 3);
    EXPECT_EQ(s.zgrid.look(5, 3).back, platform::rgb(215, 215, 215));
    EXPECT_EQ(s.FieldPrompt.text().substr(0, 10), "Job Number");

    // A plus sign moves to the next row's first column and is not typed.
    s.zactivaterowcol(3, 5);
    s.zgrid.usertype("+");
    EXPECT_EQ(s.zgrid.activeRow(), 4);
    EXPECT_EQ(s.zgrid.activeCol(), 1);
    // Moving on has to clear the shade of the row left behind, or the shaded rows would pile up.
    EXPECT_EQ(s.zgrid.look(5, 3).back, platform::vbWhite);
    EXPECT_EQ(s.zgrid.GetText(5, 3), "I");
    // Enter in the last column does the same.
    s.zactivaterowcol(4, 39);
    key(platform::vbKeyReturn);
    EXPECT_EQ(s.zgrid.activeRow(), 5);
    EXPECT_EQ(s.zgrid.activeCol(), 1);

    // With highlighting off a move shades nothing, so the last colored row stays 5 although the
    // cursor is now in row 1.
    app::state().settings.jobhighlightoff = true;
    s.zactivaterowcol(1, 1);
    EXPECT_EQ(s.lastcoloredrow, 5);
}

TEST_F(JobMaster, EnteringTheModeColumnsOffersTheDefaults) {
    writejobs(1, 1);
    auto& settings = app::state().settings;
    // The stored default is accepted with its blank and in lower case, and is offered and kept as
    // "S". The X in the next setting is no length mode and must not be offered.
    settings.opt240 = " s";
    settings.opt241 = "X";
    frmRadazudiv& s = open();
    bool cancel = false;
    // Leaving an empty job number for the next column is refused.
    s.zactivaterowcol(2, 1);
    ui.expectmsgbox("Job Number must not be empty", platform::vbOK);
    // The arguments are the column and row being left, then the column and row being entered. Row
    // 2 is the blank job, so the cursor is sent back to column 1.
    s.zgrid_LeaveCell(1, 2, 2, 2, cancel);
    EXPECT_EQ(s.zgrid.activeCol(), 1);

    s.jobarray()[1].szish = "";
    s.jobarray()[1].lenim = "";
    ui.expectmsgbox("Size Mode: Use S", "Default Value", platform::vbYes);
    s.zgrid_LeaveCell(3, 1, 4, 1, cancel);
    EXPECT_EQ(s.jobarray()[1].szish.text(), "S");
    EXPECT_EQ(s.zgrid.GetText(4, 1), "S");
    // Moving back, or a default that is no length mode, offers nothing.
    s.jobarray()[1].szish = "";
    // The size mode was emptied again just above, so an offer would be due if the direction of the
    // move did not count.
    s.zgrid_LeaveCell(5, 1, 4, 1, cancel);
    s.zgrid_LeaveCell(4, 1, 5, 1, cancel);
    EXPECT_TRUE(s.jobarray()[1].lenim.isblank());
    EXPECT_EQ(s.FieldPrompt.text().substr(0, 16), "How will you ent");
}

// A layout file entry: name, code, standard length, standard switch,
// position, length, switch.
struct Entry {
    int code, position, length;
    const char* shown;
};

std::string layoutfile(const std::string& title, const std::vector<Entry>& entries) {
    std::string text = title + "\r\n";
    // Each entry takes seven lines. The name, the standard length 30 and the standard switch ON
    // are the same for each, so the cases differ only in title, code, position, length and switch.
    for (const Entry& e : entries)
        text += "Col\r\n" + std::to_string(e.code) + "\r\n30\r\nON\r\n" + std::to_string(e.position) + "\r\n" +
                std::to_string(e.length) + "\r\n" + e.shown + "\r\n";
    return text;
}

std::vector<Entry> standardentries(int count = 39) {
    std::vector<Entry> entries;
    // Entry k goes to index k - 1, so swapped[2] below is the entry of code 3. Each field starts
    // at its own position, which lets a case spoil just one thing.
    for (int k = 1; k <= count; ++k) entries.push_back({k, k, k == 39 ? 8 : 5, "ON"});
    return entries;
}

TEST_F(JobMaster, CustomLayoutsAreUsedOnlyWhenTheyHoldTogether) {
    writejobs(2);
    app::state().settings.opt296 = true;
    std::vector<Entry> swapped = standardentries();
    swapped[2].position = 4;  // code 3 to column 4
    swapped[3].position = 3;  // code 4 to column 3
    swapped[11].shown = "off";
    std::vector<Entry> twoatfive = standardentries();
    twoatfive[5].position = 5;
    std::vector<Entry> firstmoved = standardentries();
    firstmoved[0].position = 2;
    firstmoved[1].position = 1;
    std::vector<Entry> wrongcode = standardentries();
    wrongcode[2].code = 1;  // would store typing into the job number
    std::vector<Entry> badswitch = standardentries();
    badswitch[7].shown = "MAYBE";

    struct Case {
        const char* name;
        std::string file;
        bool custom;
    };
    const Case cases[] = {
        {"custom in any case, blanks around", layoutfile("  custom  ", swapped), true},
        {"38 entries", layoutfile("Custom", standardentries(38)), true},
        {"two at position 5", layoutfile("Custom", twoatfive), false},
        {"job number moved", layoutfile("Custom", firstmoved), false},
        {"field 2 not its own entry", layoutfile("Custom", wrongcode), false},
        {"switch neither ON nor OFF", layoutfile("Custom", badswitch), false},
        {"other title", layoutfile("Standard", swapped), false},
        {"short file", "Custom\r\nCol\r\n1\r\n", false},
        {"no numbers", "Custom\r\nabc\r\nabc\r\nabc\r\n", false},
    };
    for (const Case& c : cases) {
        root.writefile("C/ZORVA97/SYSTEM/misc/rmjob.dat", c.file);
        frmRadazudiv& s = open();
        EXPECT_EQ(s.rmcustomlayout, c.custom) << c.name;
        if (!c.custom) {
            // A layout that fails is dropped as a whole: each column shows its own field again and
            // column 10 is hidden, even where only one entry was bad.
            for (int col = 1; col <= 39; ++col) EXPECT_EQ(s.rmNTOcolno[col], col) << c.name;
            EXPECT_FALSE(s.zgrid.colshown(10)) << c.name;
        }
    }

    std::filesystem::remove(root.host("C/ZORVA97/SYSTEM/misc/rmjob.dat"));
    EXPECT_FALSE(open().rmcustomlayout);

    root.writefile("C/ZORVA97/SYSTEM/misc/rmjob.dat", layoutfile("Custom", standardentries(38)));
    frmRadazudiv& s38 = open();
    // A file with 38 entries is still good; the missing column 39 is filled in with its name and
    // its own position.
    EXPECT_EQ(s38.rmlayout[39][1], "EstCompar");
    EXPECT_EQ(s38.rmNTOcolno[39], 39);

    root.writefile("C/ZORVA97/SYSTEM/misc/rmjob.dat", layoutfile("Custom", swapped));
    frmRadazudiv& s = open();
    // The two maps run in opposite directions: rmNTOcolno gives the field shown in a column,
    // rmOTNcolno the column of a field. Columns 3 and 4 changed places, so both answer 4 here.
    EXPECT_EQ(s.rmNTOcolno[3], 4);
    EXPECT_EQ(s.rmOTNcolno(3), 4);
    EXPECT_EQ(s.zgrid.headertext(3, 0), "Sz");
    EXPECT_EQ(s.zgrid.GetText(2, 1), "JOB 1");
    EXPECT_TRUE(s.zgrid.colshown(10));  // the layout alone decides
    EXPECT_FALSE(s.zgrid.colshown(12));
    EXPECT_EQ(s.zgrid.colWidth(4), 7);  // its length 5 plus 2
    // Typing goes into the field the column shows.
    s.zgrid.SetText(3, 1, "s");
    s.zgrid_Change(3, 1);
    EXPECT_EQ(s.jobarray()[1].szish.text(), "S");
    EXPECT_EQ(s.jobarray()[1].Jobname.text(), "JOB 1");
}

TEST_F(JobMaster, PageSizeComesFromSettingsLine566) {
    writejobs(2);
    // Zero, a negative number and one that is too large each fall back to 25 rows and not to the
    // nearest allowed number.
    for (int lines : {0, -3, 51}) {
        app::state().settings.jobscreenlines = lines;
        frmRadazudiv& s = open();
        EXPECT_EQ(s.pagesize, 25) << lines;
        EXPECT_EQ(s.zgrid.maxRows(), 25) << lines;
        // A whole page shows: the heading row and 25 rows as the grid draws them.
        EXPECT_GE(s.zgrid.height(), s.zgrid.rowheighttwips(0) + 25 * s.zgrid.rowheighttwips(1)) << lines;
        EXPECT_GT(s.cmdModify.top(), s.zgrid.top() + s.zgrid.height()) << lines;
    }
}

TEST_F(JobMaster, MoreRowsThanTheScreenHoldsDropByFivesToNoFewerThan25) {
    writejobs(2);
    struct Case {
        int screenheight;
        int rows;
    };
    // Heights are in twips, 15 to the pixel. At 13500 the 40 rows asked for drop one step to 35;
    // the two lower screens bring them down to 25, where the dropping stops.
    const Case cases[] = {{900 * 15, 35}, {9200, 25}, {8000, 25}};
    for (const Case& c : cases) {
        ui.screenheighttwips = c.screenheight;
        auto& s = app::state().settings;
        // Set again for each screen height, because opening the screen writes the lowered row
        // count back to both the settings line and the number.
        s.parmslines[566].replace(40, std::string::npos, "40");
        s.jobscreenlines = 40;
        frmRadazudiv& f = open();
        EXPECT_EQ(s.jobscreenlines, c.rows) << c.screenheight;
        EXPECT_EQ(f.pagesize, c.rows) << c.screenheight;
        EXPECT_EQ(f.zgrid.maxRows(), c.rows) << c.screenheight;
        EXPECT_EQ(app::trimnulls(s.parmslines[566].substr(40)), std::to_string(c.rows)) << c.screenheight;
        const std::string saved = root.readfile("C/ZORVA97/SYSTEM/PARMS.TXT");
        ASSERT_GE(saved.size(), 566u * 102u) << c.screenheight;
        EXPECT_EQ(app::trimnulls(saved.substr(565 * 102 + 40, 60)), std::to_string(c.rows)) << c.screenheight;
        if (c.rows > 25) {
            EXPECT_GE(f.zgrid.height(), f.zgrid.rowheighttwips(0) + c.rows * f.zgrid.rowheighttwips(1));
            EXPECT_GT(f.cmdTruncatejobmasemptylinesatend.top(), f.zgrid.top() + f.zgrid.height());
            EXPECT_EQ(f.cmdExit.top(), 0);
        }
    }
}

TEST_F(JobMaster, CommandNotAvailable) {
    // The sound file is put in place first, so that the alert sound is recorded ahead of the
    // message box; the checks below rely on that order.
    root.writefile("C/windows/media/chord.wav", "RIFF");
    ui.expectmsgbox("This command is not available in DorozAZU mode", "Command not available in DorozAZU",
                    platform::vbOK);
    jobs::commandnotavailable(12);
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[0].type, testsupport::ScriptedUI::Shown::Type::Sound);
    EXPECT_EQ(ui.shown()[1].style, platform::vbInformation);
}

// A user interface that answers the job master reader's quit question No.
class KeepRunningUI : public testsupport::ScriptedUI {
public:
    int msgbox(const std::string& prompt, int style, const std::string& title) override {
        // Matches titles that begin with these words and answers them here; other boxes go on to
        // the scripted answers. The count lets the test prove that the question was asked.
        if (title.rfind("Job File Not Available", 0) == 0) {
            ++quitquestions;
            return platform::vbNo;
        }
        return ScriptedUI::msgbox(prompt, style, title);
    }
    int quitquestions = 0;
};

TEST_F(JobMaster, AJobMasterThatCouldNotBeReadIsNeverWrittenOver) {
    writejobs(3);
    // Another station's write under way: record 1 claims 5 records.
    std::string bytes = root.readfile("C/ZORVA97/DATA/JOBMAS.TXT");
    // Three jobs at 1000 bytes each. The changed byte lies in the first record and makes it claim
    // 5 records where the file holds 3, so the reader refuses the file.
    ASSERT_EQ(bytes.size(), 3000u);
    bytes[940] = 5;
    root.writefile("C/ZORVA97/DATA/JOBMAS.TXT", bytes);
    KeepRunningUI keep;
    // The object is local to this test, so the usual user interface has to be put back before the
    // end. Use only EXPECT checks in between: a failed ASSERT would return early and leave a
    // pointer to a destroyed object.
    platform::setui(&keep);

    frmRadazudiv& s = open();
    EXPECT_GE(keep.quitquestions, 1);
    EXPECT_TRUE(s.jobmasunreadable);
    EXPECT_TRUE(s.zgrid.look(1, 1).locked);
    EXPECT_FALSE(s.zgrid.look(6, 1).locked);  // contract tons stay open
    // The text is set and the handler called in spite of the lock, so even a change that gets into
    // the grid must not reach the file when the screen closes.
    s.zgrid.SetText(1, 1, "9999");
    s.zgrid_Change(1, 1);
    s.Unload();
    EXPECT_EQ(root.readfile("C/ZORVA97/DATA/JOBMAS.TXT"), bytes);
    platform::setui(&ui);
}

}  // namespace
