// Release row entry on the releases screen: the new release offer, the
// default values offered on entering a column, renaming and deleting a
// release with its files and drawing, the "*CI" copy, dates, initials and
// notes, and the releases grid's own keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/freshinstall.h"
#include "app/language/dates.h"
#include "app/state/state.h"
#include "platform/files/clock.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/settings/settings.h"
#include "jobs/screens/frmrelmaster.h"
#include "support/noticesseen.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using datafiles::Releaserecord;
using jobs::frmRelmaster;

// Relative to the temporary root, with the drive as a plain folder name, for root.writefile and
// has(). The datafiles calls take the same folder in its Windows form, C:\ZORVA97\DATA\BARLISTS\.
const char* const barlists = "C/ZORVA97/DATA/BARLISTS/";

// Holds one open releases screen over job 123. A test first writes its release and bar list files,
// then calls open(), and queues each expected message box on ui before the action that raises it.
// Results are checked in three places: the grid through cell(), the records in memory through
// rel(), and the disk through releasefile() and has().
class RelEntry : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::ensuredefaultinstallation();
        testsupport::noticesseen();
        // The CAD edition: a release's bar list is its .DET file.
        app::state().core.cadedition = true;
        root.writefile("C/windows/media/chord.wav", "RIFF");
        // The job number has to agree with the 123.REL that writereleases makes, and it is also
        // the source of the "123-" part offered for a new release.
        auto& job = app::state().core.currentjob;
        job.Jobnumber = "123";
        job.Jobname = "TEST JOB";
        job.szish = "I";
        job.lenim = "I";
    }
    void TearDown() override {
        // The form is destroyed before AppTest::TearDown runs. Left to the unique_ptr, it would
        // live until the fixture itself is destroyed, after the base has already cleaned up.
        screen.reset();
        AppTest::TearDown();
    }
    // Job 123's release file of the given numbers.
    void writereleases(const std::vector<std::string>& numbers) {
        // Tests that loop call this again with other numbers, so each call starts from no file.
        // Removing a file that is not there is no error.
        std::filesystem::remove(root.host("C/ZORVA97/DATA/REL/123.REL"));
        // Record 0 is left blank and the releases count from 1, so two numbers make a list of
        // three records. The same numbering holds for rel() and releasefile().
        std::vector<Releaserecord> list(numbers.size() + 1);
        for (std::size_t i = 0; i < numbers.size(); ++i) list[i + 1].Releasenumber = numbers[i];
        // A failed ASSERT leaves only this helper. The test that called it goes on, and is
        // reported as failed.
        ASSERT_TRUE(datafiles::writerelease("123", list));
    }
    // A bar list file of the release with one line, tagged or not.
    void writebarlist(const std::string& file, const std::string& release, bool tagged = false) {
        std::vector<datafiles::Barline> lines(2);
        if (tagged) lines[1].fab = "T";
        Releaserecord r;
        // The release number is stored inside the bar list file too, not only in its name, which
        // lets the rename test read it back from the heads.
        r.Releasenumber = release;
        datafiles::writebarlist("C:\\ZORVA97\\DATA\\BARLISTS\\" + file, lines, true, app::state().core.currentjob, r);
    }
    frmRelmaster& open() {
        // The new form is built before the assignment destroys the old one. Tests that open twice
        // call screen.reset() first, so that two forms never overlap. The returned reference is
        // good only until that reset.
        screen = std::make_unique<frmRelmaster>();
        screen->Show();
        return *screen;
    }
    // Sets the cell and calls the change handler directly, so no keys, cursor moves or cell entry
    // take place. Tests that depend on those use zgrid.usertype or zgrid.userclickcell instead.
    // The index is a release's place in the list, which gridrowforrel turns into a grid row.
    void type(int32_t index, int col, const std::string& text) {
        const int row = screen->gridrowforrel(index);
        screen->zgrid.SetText(col, row, text);
        screen->zgrid_Change(col, row);
    }
    std::string cell(int32_t index, int col) { return screen->zgrid.GetText(col, screen->gridrowforrel(index)); }
    // Fetch the record anew after an add or a delete, since both change the list and the same
    // index may then hold another release. An index past the end throws.
    Releaserecord& rel(int32_t index) { return app::state().jobs.releases.at(static_cast<std::size_t>(index)); }
    // Reads the file from disk, so it shows what has really been written while the screen is still
    // open. Slot 0 is unused here too.
    std::vector<Releaserecord> releasefile() {
        std::vector<Releaserecord> r(2);
        EXPECT_TRUE(datafiles::readrelease("123", r));
        return r;
    }
    bool has(const std::string& relative) { return root.exists(relative); }

    // Declared before screen, so the form would also be the first of the two to go when the
    // members are destroyed.
    testsupport::TempRoot root{"C"};
    std::unique_ptr<frmRelmaster> screen;
};

TEST_F(RelEntry, TheEmptyRowAfterTheLastReleaseOffersANewNumber) {
    writereleases({"123-001"});
    frmRelmaster& s = open();
    ui.expectmsgbox("Do you want to continue ?\r\n\r\n\r\nClick YES below to proceed with:\r\n\r\n"
                    "Add New Release 123-   (At Line 2)",
                    "Add New Release 123-   (At Line 2)", platform::vbYes);
    // Grid calls take the column first: this is column 0 of row 2, the empty row after the only
    // release. The offer is made there too, and the "123-" lands in column 1.
    s.zgrid.userclickcell(0, 2);
    EXPECT_EQ(s.zgrid.GetText(1, 2), "123-");
    // recordcount() already includes the offered line, although its number is not whole yet. The
    // count box treats such a line differently, as TheCountBoxCountsTheReleases shows.
    EXPECT_EQ(s.recordcount(), 2);
    // Typing over the placeholder adds the number without any file work.
    type(2, 1, "123-002");
    EXPECT_EQ(rel(2).Releasenumber.text(), "123-002");
    // A duplicate is blanked, its short form too.
    ui.expectmsgbox("Do you want to continue ?\r\n\r\n\r\nClick YES below to proceed with:\r\n\r\n"
                    "Add New Release 123-   (At Line 3)",
                    "Add New Release 123-   (At Line 3)", platform::vbNo);
    s.zgrid.userclickcell(0, 3);
    // Leaving the blank number for the next column is refused, back in column 1.
    ui.expectmsgbox("Release Number must not be empty", "", platform::vbOK);
    ui.expectmsgbox("Do you want to continue ?\r\n\r\n\r\nClick YES below to proceed with:\r\n\r\n"
                    "Add New Release 123-   (At Line 3)",
                    "Add New Release 123-   (At Line 3)", platform::vbNo);
    // One Tab raises both boxes queued above, in that order: the move to the next column is
    // refused, then coming back to the empty cell in column 1 makes the offer again, which is
    // answered No.
    s.zgrid.usertype("\t");
    EXPECT_EQ(s.zgrid.activeRow(), 3);
    EXPECT_EQ(s.zgrid.activeCol(), 1);
    ui.expectmsgbox("Duplicate Release Name", "", platform::vbOK);
    type(3, 1, "123-001");
    EXPECT_TRUE(rel(3).Releasenumber.isblank());
    EXPECT_TRUE(rel(3).relno8.isblank());
}

// The offered job part stays in the cell as the user types: a whole number
// typed after it is the number typed, and the line's files are not spoken
// of when it has none.
TEST_F(RelEntry, AWholeNumberTypedOverTheOfferIsTheNumberTyped) {
    const std::string offer = "Do you want to continue ?\r\n\r\n\r\nClick YES below to proceed with:\r\n\r\n"
                              "Add New Release 123-   (At Line 2)";
    const struct {
        const char* typed;
        // The cell already holds "123-" when typing starts. "123-002" must not become
        // "123-123-002", "002" is completed to "123-002", and "9" becomes "123-9" with no zeros
        // filled in.
        const char* number;
    } cases[] = {{"123-002", "123-002"}, {"002", "123-002"}, {"9", "123-9"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        writereleases({"123-001"});
        frmRelmaster& s = open();
        ui.expectmsgbox(offer, "Add New Release 123-   (At Line 2)", platform::vbYes);
        s.zgrid.userclickcell(1, 2);
        // The Tab ends the edit, so the number goes through the grid's own leaving of the cell and
        // not through a direct call of the handler.
        s.zgrid.usertype(std::string(c.typed) + "\t");
        ui.verify();
        EXPECT_EQ(rel(2).Releasenumber.text(), c.number);
        EXPECT_EQ(cell(2, 1), c.number);
        screen.reset();
    }

    // A line without files changes its number and says nothing of files.
    writereleases({"123-001", "123-002"});
    open();
    const std::string t = "Rename Release 123-002 to 123-003";
    ui.expectmsgbox("Note: This will ALSO rename the DorozAZU drawing\r\n\r\n\r\n" + t + "\r\n\r\nAre you SURE?", t,
                    platform::vbYes);
    // One box is queued, the question. The "has just been RENAMED" message that follows a rename
    // with a .DET file would be an unexpected box here, because 123-002 has no files.
    type(2, 1, "123-003");
    ui.verify();
    EXPECT_EQ(rel(2).Releasenumber.text(), "123-003");
    EXPECT_EQ(releasefile()[2].Releasenumber.text(), "123-003");
}

// Calls zgrid_LeaveCell directly with the old column and row, then the new column and row. A move
// from column 4 to 5 enters the material code, 13 to 14 the order number and 5 to 6 the grade.
TEST_F(RelEntry, DefaultValuesOfferedOnEnteringAColumn) {
    writereleases({"123-001"});
    auto& s = app::state().settings;
    s.opt085 = true;
    s.opt577 = "";
    s.opt540 = 100;
    // Index 540 must exist before it is set. The size is raised to at least 600, and a longer list
    // keeps its length.
    s.parmslines.resize(std::max<std::size_t>(s.parmslines.size(), 600));
    // The next order number is held twice, as the value in opt540 and as text from column 41 of
    // this line: 40 blanks, then " 100".
    s.parmslines[540] = std::string(40, ' ') + " 100";
    frmRelmaster& r = open();
    bool cancel = false;
    ui.expectmsgbox("Material Code: Use B", "Default Value B", platform::vbYes);
    r.zgrid_LeaveCell(4, 1, 5, 1, cancel);
    EXPECT_EQ(rel(1).Matcode.text(), "B");
    EXPECT_EQ(cell(1, 5), "B");
    // Backward moves and filled fields offer nothing.
    r.zgrid_LeaveCell(6, 1, 5, 1, cancel);
    r.zgrid_LeaveCell(4, 1, 5, 1, cancel);

    ui.expectmsgbox("Order Number: Use 100", "Default Value 100", platform::vbNo);
    r.zgrid_LeaveCell(13, 1, 14, 1, cancel);
    // No uses up nothing: the counter stays at 100, and the same number is offered on the next
    // entry.
    EXPECT_EQ(s.opt540, 100);
    ui.expectmsgbox("Order Number: Use 100", "Default Value 100", platform::vbYes);
    r.zgrid_LeaveCell(13, 1, 14, 1, cancel);
    EXPECT_EQ(rel(1).orderno.text(), "100");
    EXPECT_TRUE(r.releaseschanged);
    const std::string parms = root.readfile("C/ZORVA97/SYSTEM/PARMS.TXT");
    // Yes gives the release 100 and at once writes the following number, 101, to PARMS.TXT, so the
    // next order number offered is a new one.
    EXPECT_NE(parms.find(std::string(40, ' ') + " 101"), std::string::npos);
    // A line too short for the number is lengthened to take it from column 41.
    s.parmslines[540] = "Next order number";
    // The field is emptied again because a filled one gets no offer.
    rel(1).orderno = "";
    ui.expectmsgbox("Order Number: Use 101", "Default Value 101", platform::vbYes);
    r.zgrid_LeaveCell(13, 1, 14, 1, cancel);
    // "Next order number" is 17 characters long, so 23 blanks bring it to 40 and " 102" starts in
    // column 41.
    EXPECT_EQ(s.parmslines[540], "Next order number" + std::string(23, ' ') + " 102");
    EXPECT_NE(root.readfile("C/ZORVA97/SYSTEM/PARMS.TXT").find(s.parmslines[540]), std::string::npos);

    // The grade by size mode and material code.
    const struct {
        bool imperial, hard;
        const char* matcode;
        // In imperial sizes the code "fx" gives 100 and "B" gives 60. With no code, soft metric
        // gives 420 and hard metric 400.
        const char* grade;
    } grades[] = {{true, false, "fx", "100"}, {true, false, "B", "60"}, {false, false, "", "420"}, {false, true, "", "400"}};
    for (const auto& g : grades) {
        auto& core = app::state().core;
        core.sizeimperial = g.imperial;
        core.sizehardmetric = g.hard;
        // Just one of the three size modes is on at a time; soft metric is the case where the
        // other two are off.
        core.sizesoftmetric = !g.imperial && !g.hard;
        rel(1).Matcode = g.matcode;
        rel(1).grade = "";
        // The example list depends on hard metric alone, so the soft metric case is shown the same
        // examples as the imperial ones.
        const std::string examples = g.hard ? "400, 420, 300, 520" : "60, 40, 706, 75, 100";
        ui.expectmsgbox(std::string("CAUTION: You MUST Leave this Grade EMPTY if you will be mixing different grades in "
                                    "this release!\r\n\r\nIf you enter the Grade here on the release screen, that grade "
                                    "will be assumed to apply for EVERY barlist line!\r\n\r\n\r\nExample Grade Field "
                                    "inputs are: ") +
                            examples + "\r\n\r\nChoose YES only if the Grade will be " + g.grade +
                            " For EVERY bar line in this release.",
                        std::string("Default Value for Grade: ") + g.grade, platform::vbNo);
        r.zgrid_LeaveCell(5, 1, 6, 1, cancel);
    }

    // Line 85 off: no offer at all.
    s.opt085 = false;
    // With the material code emptied, the switch is the only thing left that keeps its offer from
    // appearing. No box is queued for either move.
    rel(1).Matcode = "";
    r.zgrid_LeaveCell(4, 1, 5, 1, cancel);
    r.zgrid_LeaveCell(13, 1, 14, 1, cancel);
}

// Adds the files of release 123-001: a .DAT and a .DET with real heads, and a .DES and a drawing
// that are checked only for being there. Release 123-002 gets no files, which matters when the
// screen is closed.
class Rename : public RelEntry {
protected:
    void SetUp() override {
        RelEntry::SetUp();
        writereleases({"123-001", "123-002"});
        writebarlist("123-001.DAT", "123-001");
        writebarlist("123-001.DET", "123-001");
        root.writefile(std::string(barlists) + "123-001.DES", "settings");
        root.writefile("C/ZORVA97/DATA/CADDWGS/123-001.dxf", "drawing");
    }
    const std::string question =
        "Note: This will ALSO rename the DorozAZU drawing\r\n\r\n\r\nRename Release 123-001 to 124-001\r\n\r\nAre you SURE?";
    const std::string title = "Rename Release 123-001 to 124-001";
    std::vector<std::string> oldfiles() {
        return {std::string(barlists) + "123-001.DAT", std::string(barlists) + "123-001.DET",
                std::string(barlists) + "123-001.DES", "C/ZORVA97/DATA/CADDWGS/123-001.dxf"};
    }
};

TEST_F(Rename, RenamesEveryFileAndTheDrawingAndWritesTheReleaseFileAtOnce) {
    // A file whose name goes on after .DET must follow the rename as well.
    root.writefile(std::string(barlists) + "123-001.DET.damaged", "kept copy");
    open();
    ui.expectmsgbox(question, title, platform::vbYes);
    // Three kinds of bar list file are renamed, but the message names only the .DET.
    ui.expectmsgbox("Release 123-001.DET has just been RENAMED TO: 124-001.DET", "Rename Release", platform::vbOK);
    type(1, 1, "124-001");
    for (const char* ext : {"DAT", "DET", "DES"}) {
        EXPECT_TRUE(has(std::string(barlists) + "124-001." + ext)) << ext;
        EXPECT_FALSE(has(std::string(barlists) + "123-001." + ext)) << ext;
    }
    EXPECT_TRUE(has(std::string(barlists) + "124-001.DET.damaged"));
    EXPECT_TRUE(has("C/ZORVA97/DATA/CADDWGS/124-001.dxf"));
    // Read before the screen is closed, which proves that the rename does not wait for the exit to
    // be saved.
    EXPECT_EQ(releasefile()[1].Releasenumber.text(), "124-001");
    // Closing asks about 123-002, the release without files. Cancel declines to create one and the
    // exit goes on.
    ui.expectmsgbox("Neither the Detailing (.det) nor the Barlist (.dat) file exist for: 123-002\r\n\r\n"
                    "Would you now like to create the initial Detailing file for: 123-002?",
                    "Create Detailing (.det) file for: 123-002?", platform::vbCancel);
    screen->cmdExit.userclick();
    for (const char* file : {"124-001.DAT", "124-001.DET"}) {
        datafiles::Jobrecord job;
        Releaserecord r;
        datafiles::readbarlistheads2(std::string("C:\\ZORVA97\\DATA\\BARLISTS\\") + file, job, r);
        // The number inside each file has to change along with the file's name.
        EXPECT_EQ(r.Releasenumber.text(), "124-001") << file;
    }
}

TEST_F(Rename, RefusalsLeaveTheNumberAndEveryFile) {
    // Each case puts an obstacle in place, queues the one box it should raise, and types a number.
    // The files are made once in SetUp, so later cases depend on the earlier refusals having left
    // them alone.
    const struct {
        const char* why;
        std::function<void(RelEntry&)> before;
        std::function<void()> script;
        const char* typed;
    } cases[] = {
        {"a backup under the new number",
         [this](RelEntry&) { root.writefile(std::string(barlists) + "124-001.DEK", "old backup"); },
         [this] {
             ui.expectmsgbox("You can't Change the name to an Existing Release Number!", "Releases Screen",
                             platform::vbOK);
         },
         "124-001"},
        {"a drawing under the new number",
         [this](RelEntry&) { root.writefile("C/ZORVA97/DATA/CADDWGS/124-001.dxf", "other drawing"); },
         [this] {
             ui.expectmsgbox("You can't Change the name to an Existing Release Number!", "Releases Screen",
                             platform::vbOK);
         },
         "124-001"},
        {"another line's number", [](RelEntry&) {},
         [this] { ui.expectmsgbox("Duplicate Release Name", "", platform::vbOK); }, "123-002"},
        {"a tagged release",
         [this](RelEntry&) {
             app::state().settings.opt528 = true;
             writebarlist("123-001.DAT", "123-001", true);
         },
         [this] {
             ui.expectmsgbox("You can't DELETE or RENAME a Release which has been TAGGED!", "Releases Screen",
                             platform::vbOK);
         },
         "124-001"},
        {"No to the question", [](RelEntry&) {}, [this] { ui.expectmsgbox(question, title, platform::vbNo); },
         "124-001"},
        {"a reserved device name, which is no erasure", [](RelEntry&) {},
         [this] {
             ui.expectmsgbox("CON -- is a Microsoft Reserved Name, and is Invalid for usage here.\r\n\r\n"
                             "Please try entering a different name.",
                             "Invalid Name: CON", platform::vbOK);
         },
         "CON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        c.before(*this);
        open();
        c.script();
        type(1, 1, c.typed);
        ui.verify();
        EXPECT_EQ(cell(1, 1), "123-001");
        EXPECT_EQ(rel(1).Releasenumber.text(), "123-001");
        for (const std::string& f : oldfiles()) EXPECT_TRUE(has(f)) << f;
        EXPECT_FALSE(has(std::string(barlists) + "124-001.DAT"));
        screen.reset();
        std::filesystem::remove(root.host(std::string(barlists) + "124-001.DEK"));
        std::filesystem::remove(root.host("C/ZORVA97/DATA/CADDWGS/124-001.dxf"));
        // The tagged .DAT of that case stays on disk for the cases after it. Turning opt528 off
        // keeps the tag from refusing them, so "No to the question" still reaches its question.
        app::state().settings.opt528 = false;
    }
}

// The same tagged release and option refuse 124-001 in the table above; the trailing underscore
// makes the difference here.
TEST_F(Rename, ATaggedReleaseMayTakeANumberEndingInAnUnderscore) {
    app::state().settings.opt528 = true;
    writebarlist("123-001.DAT", "123-001", true);
    open();
    const std::string t = "Rename Release 123-001 to 123-001_";
    ui.expectmsgbox("Note: This will ALSO rename the DorozAZU drawing\r\n\r\n\r\n" + t + "\r\n\r\nAre you SURE?", t,
                    platform::vbYes);
    ui.expectmsgbox("Release 123-001.DET has just been RENAMED TO: 123-001_.DET", "Rename Release", platform::vbOK);
    type(1, 1, "123-001_");
    EXPECT_TRUE(has(std::string(barlists) + "123-001_.DAT"));
}

TEST_F(Rename, DeletingMovesTheBarListFilesAndKeepsTheDrawing) {
    app::state().settings.opt407 = true;
    open();
    ui.expectmsgbox("Are you SURE", "Delete Release 123-001", platform::vbNo);
    type(1, 1, "");
    EXPECT_EQ(cell(1, 1), "123-001");
    EXPECT_EQ(screen->recordcount(), 2);

    rel(1).totals(20, 1) = 700;
    rel(2).totals(20, 1) = 300;
    ui.expectmsgbox("Are you SURE", "Delete Release 123-001", platform::vbYes);
    // The totals of 700 and 300 tell the outcomes apart: 300 is release 123-002 alone, while 1000
    // would mean that the deleted release was still counted.
    type(1, 1, "");
    // The job's totals are those of the releases left, at once.
    EXPECT_EQ(app::state().core.currentjob.totals(20, 1), 300);
    EXPECT_EQ(screen->recordcount(), 1);
    // The later release has moved up, so index 1 now means 123-002.
    EXPECT_EQ(rel(1).Releasenumber.text(), "123-002");
    for (const char* ext : {"DAT", "DET", "DES"}) {
        EXPECT_FALSE(has(std::string(barlists) + "123-001." + ext)) << ext;
        EXPECT_TRUE(has(std::string("C/ZORVA97/DATA/DELETED/BARLISTS/123-001.") + ext)) << ext;
    }
    EXPECT_TRUE(has("C/ZORVA97/DATA/CADDWGS/123-001.dxf"));
    const auto file = releasefile();
    EXPECT_EQ(file[1].Releasenumber.text(), "123-002");
    // The file may have become shorter or may keep a blank record at the end; both count as
    // deleted. The size is tested first so that slot 2 is not read when it does not exist.
    EXPECT_TRUE(file.size() < 3 || file[2].Releasenumber.isblank());
}

// Delete on a numbered line tells how: a space, then the number erased.
// Erased to the job part alone or to nothing, the release is deleted once
// the user says so, and nothing else is asked on the line it leaves.
TEST_F(Rename, TheDeleteKeysWordsLeadToTheDelete) {
    const struct {
        const char* why;
        std::string keys;
    } cases[] = {{"back to the job part", " \b\b\b\b\t"}, {"the whole number", " " + std::string(8, '\b') + "\t"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The release to delete is the last one, so the cursor is left on an empty line, where a
        // new release would normally be offered. No box is queued for that.
        writereleases({"123-002", "123-001"});
        writebarlist("123-001.DAT", "123-001");
        writebarlist("123-001.DET", "123-001");
        frmRelmaster& s = open();
        // This call takes the row first, unlike the grid's own calls, which take the column first.
        s.zactivaterowcol(2, 1);
        ui.expectmsgbox("To delete this release, hit spacebar, then erase its release number", "Delete Release",
                        platform::vbOK);
        s.zgrid.userkey(platform::vbKeyDelete);
        ui.expectmsgbox("Are you SURE", "Delete Release 123-001", platform::vbYes);
        s.zgrid.usertype(c.keys);
        ui.verify();
        EXPECT_EQ(rel(1).Releasenumber.text(), "123-002");
        EXPECT_TRUE(s.recordcount() == 1 || rel(2).Releasenumber.isblank());
        const auto file = releasefile();
        EXPECT_TRUE(file.size() < 3 || file[2].Releasenumber.isblank());
        EXPECT_FALSE(has(std::string(barlists) + "123-001.DET"));
        EXPECT_EQ(s.zgrid.activeRow(), 2);
        EXPECT_EQ(s.zgrid.activeCol(), 1);
        // The next move is the user's own again.
        s.zgrid.userclickcell(3, 1);
        EXPECT_EQ(s.zgrid.activeCol(), 3);
        screen.reset();
    }
}

// The count box under the grid counts the releases there are: a delete,
// an add and the blank line a new release is offered on all show in it.
TEST_F(RelEntry, TheCountBoxCountsTheReleases) {
    const std::string offer = "Do you want to continue ?\r\n\r\n\r\nClick YES below to proceed with:\r\n\r\n"
                              "Add New Release 123-   (At Line ";
    const struct {
        std::vector<std::string> numbers;
        int32_t deleted;
        const char* left;
    } cases[] = {{{"123-001"}, 1, " 0 Releases"},
                 {{"123-001", "123-002"}, 1, " 1 Release"},
                 {{"123-001", "123-002"}, 2, " 1 Release"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.numbers.size()) + " releases, line " + std::to_string(c.deleted) + " deleted");
        writereleases(c.numbers);
        frmRelmaster& s = open();
        const std::string count = " " + std::to_string(c.numbers.size()) + " Release" +
                                  (c.numbers.size() == 1 ? "" : "s");
        EXPECT_EQ(s.txtWhichline.text(), count);
        ui.expectmsgbox("Are you SURE", "Delete Release " + c.numbers[static_cast<std::size_t>(c.deleted - 1)],
                        platform::vbYes);
        type(c.deleted, 1, "");
        ui.verify();
        EXPECT_EQ(s.txtWhichline.text(), c.left);
        screen.reset();

        // Opened again, the blank line offered for a new release is no release yet.
        const int32_t line = static_cast<int32_t>(c.numbers.size());
        const std::string at = std::to_string(line) + ")";
        if (line == 1) ui.expectmsgbox(offer + at, "Add New Release 123-   (At Line " + at, platform::vbYes);
        frmRelmaster& again = open();
        if (line > 1) {
            ui.expectmsgbox(offer + at, "Add New Release 123-   (At Line " + at, platform::vbYes);
            again.zgrid.userclickcell(1, line);
        }
        ui.verify();
        EXPECT_EQ(again.zgrid.GetText(1, line), "123-");
        EXPECT_EQ(again.txtWhichline.text(), c.left);
        type(line, 1, "123-009");
        // Once the number is whole the line counts as a release, and the box is back at the text
        // it had before the delete.
        EXPECT_EQ(again.txtWhichline.text(), count);
        screen.reset();
    }
}

TEST_F(RelEntry, DatesInitialsAndNotes) {
    writereleases({"123-001", "123-002", "123-003", "123-004", "123-005"});
    frmRelmaster& s = open();
    rel(3).inputby = "JD";
    rel(3).notes[1] = "FIRST";
    rel(3).notes[10] = "TENTH";
    const std::string today = cell(1, 0).empty() ? "" : app::datevaluetext8(platform::clock().now());
    // A lone "." or "-" in a date column is replaced by today's date.
    type(1, 7, ".");
    EXPECT_EQ(rel(1).dateordered.text(), today);
    type(1, 15, "-");
    EXPECT_EQ(rel(1).datetodeliver.text(), today);
    const struct {
        int col;
        const char* kept;
    } asap[] = {{15, "ASAP"}, {8, "ASAP"}, {7, ""}, {16, ""}};
    // Columns 8 and 15 accept the word ASAP in place of a date, while columns 7 and 16 are
    // blanked.
    for (const auto& a : asap) {
        type(2, a.col, "ASAP");
        EXPECT_EQ(app::trimnulls(cell(2, a.col)), a.kept) << a.col;
    }
    // A number typed as initials names a release to copy from: "3" brings over the initials and
    // notes of release 3. The "30" below matches none of the five releases, so it stays as typed.
    type(5, 19, "3");
    EXPECT_EQ(rel(5).inputby.text(), "JD");
    EXPECT_EQ(rel(5).notes[1].text(), "FIRST");
    EXPECT_EQ(rel(5).notes[10].text(), "TENTH");
    type(4, 19, "30");
    EXPECT_EQ(rel(4).inputby.text(), "30");
    (void)s;
}

TEST_F(RelEntry, CopyingReleaseInformationKeepsNumbersAndWeights) {
    std::vector<std::string> numbers;
    for (int i = 1; i <= 10; ++i) numbers.push_back("123-0" + std::to_string(10 + i));
    numbers[5] = "124-002";
    writereleases(numbers);
    for (int k = 6; k <= 9; ++k) {
        Releaserecord r;
        r.Releasenumber = numbers[static_cast<std::size_t>(k - 1)];
        r.Materialusage = "COPIED " + std::to_string(k);
        r.totals(20, 1) = 5000;
        std::vector<datafiles::Barline> lines(2);
        datafiles::writebarlist("C:\\ZORVA97\\DATA\\BARLISTS\\" + r.Releasenumber.text() + ".DET", lines, true,
                                app::state().core.currentjob, r);
    }
    open();
    rel(10).totals(20, 1) = 700;
    const std::string title = "Copy Release Information for HOW MANY Line(s)";
    const std::string prompt =
        "Starting from line 6 on the Turqoise screen,\r\n\r\nHOW MANY Total Release lines do you want to copy:";
    ui.expectinputbox(prompt, title, "5");
    ui.expectmsgbox("Please try again. You either clicked Cancel or entered 5\r\n\r\n"
                    "Minimum lines to copy is 1, Maximum lines you can copy in this case is 4",
                    title, platform::vbOK);
    ui.expectinputbox(prompt, title, "");
    ui.expectmsgbox("Please try again. You either clicked Cancel or entered 0\r\n\r\n"
                    "Minimum lines to copy is 1, Maximum lines you can copy in this case is 4",
                    title, platform::vbOK);
    ui.expectinputbox(prompt, title, "2");
    type(10, 4, "*CI124-002");
    EXPECT_EQ(rel(10).Materialusage.text(), "COPIED 6");
    EXPECT_EQ(rel(10).Releasenumber.text(), "123-020");
    EXPECT_EQ(rel(10).totals(20, 1), 700);
    EXPECT_EQ(screen->recordcount(), 11);
    EXPECT_EQ(rel(11).Materialusage.text(), "COPIED 7");
    EXPECT_EQ(rel(11).totals(20, 1), 0);

    // A release without a bar list file only sounds the alert.
    ui.clearshown();
    type(2, 4, "*CI999-9");
    EXPECT_EQ(ui.sounds().size(), 1u);
    // When nothing can be copied, the typed text stays as ordinary material usage.
    EXPECT_EQ(rel(2).Materialusage.text(), "*CI999-9");
}

TEST_F(RelEntry, TheGridsOwnKeys) {
    writereleases({"123-001", "123-002"});
    frmRelmaster& s = open();
    ui.expectmsgbox("To delete this release, hit spacebar, then erase its release number", "Delete Release",
                    platform::vbOK);
    s.zactivaterowcol(1, 1);
    s.zgrid.userkey(platform::vbKeyDelete);
    EXPECT_EQ(s.recordcount(), 2);

    // Up in row 1 takes the cell as it stands, without showing the record first.
    s.zactivaterowcol(1, 4);
    // SetText changes only the cell and calls no change handler, so the record can get FOOTINGS
    // only through the key press that follows.
    s.zgrid.SetText(4, 1, "FOOTINGS");

    s.zgrid.userkey(platform::vbKeyUp);
    EXPECT_EQ(rel(1).Materialusage.text(), "FOOTINGS");

    // The plus sign is typed in "Material Usage", elsewhere it is the next row.
    s.zactivaterowcol(1, 4);
    s.zgrid.usertype("A+B");
    EXPECT_EQ(s.zgrid.activeRow(), 1);
    // The text is read while the cell is still being edited: typing adds to what was there, and
    // the plus sign is kept.
    EXPECT_EQ(s.zgrid.look(4, 1).text, "FOOTINGSA+B");
    s.zactivaterowcol(1, 5);
    s.zgrid.usertype("+");
    EXPECT_EQ(s.zgrid.activeRow(), 2);
    // As a key, the plus goes to the start of the next row and does not stay in column 5.
    EXPECT_EQ(s.zgrid.activeCol(), 1);
}

}  // namespace
