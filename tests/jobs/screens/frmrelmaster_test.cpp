// The releases screen: reached from the job master screen under the job's
// lock, its grid of 32 release columns, saving and closing with the offer
// of detailing files; and Go/Find Job on the job master screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/settings/lastused.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "jobs/screens/frmradazudiv.h"
#include "jobs/screens/frmrelmaster.h"
#include "jobs/screens/relcolumns.h"
#include "platform/files/paths.h"
#include "support/noticesseen.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using datafiles::Releaserecord;
using jobs::frmRadazudiv;
using jobs::frmRelmaster;

// The lock test compares this text whole, so the line breaks, the underscores and the quotes have
// to match the screen's message character for character. The leading 1001 is the job number, so
// the text fits only tests that work on that job.
const char* const inusetext =
    "1001: Job File is Being Used by Someone Else - Please Try Later\r\n"
    "_______________________________________________________________________\r\n\r\n"
    "Note: If you are SURE nobody else is in this job, then you can clear this condition by going\r\n"
    "back to the Master Menu, clicking on SETUP then clicking on 'Clear All File Locks'";

// The prompt of the box that closing the releases screen raises for a release with neither file.
// The number goes in twice: "1001-2" stands after "exist for: " and again before the question
// mark. The box's title is a separate string that each test gives itself.
std::string offertext(const std::string& number) {
    return "Neither the Detailing (.det) nor the Barlist (.dat) file exist for: " + number +
           "\r\n\r\nWould you now like to create the initial Detailing file for: " + number + "?";
}

class Releases : public testsupport::AppTest {
protected:
    // The base class sets up first, then the installation puts its files on the temporary C drive,
    // and the edition flag is set before a test creates a screen.
    void SetUp() override {
        AppTest::SetUp();
        app::ensuredefaultinstallation();
        testsupport::noticesseen();
        // The program runs as the CAD edition: bar lists are the .DET files.
        app::state().core.cadedition = true;
        // Four bytes, not a playable sound. The tests look only at the names of the sounds the UI
        // recorded, where alerts() searches for "chord".
        root.writefile("C/windows/media/chord.wav", "RIFF");
    }
    // The screen goes before the base class tears down. Left to the fixture's destructor, it would
    // outlive what TearDown takes away.
    void TearDown() override {
        jobscreen.reset();
        AppTest::TearDown();
    }
    // A second call builds the new screen before the assignment destroys the old one. Tests that
    // need the old screen closed first, as between two settings, reset jobscreen themselves. The
    // reference returned is good until the next reset or call.
    frmRadazudiv& openjobs() {
        jobscreen = std::make_unique<frmRadazudiv>();
        jobscreen->Show();
        return *jobscreen;
    }
    // Opens job 1001's releases with "Releases"; body acts on the screen.
    void releases(const std::function<void(frmRelmaster&)>& body) {
        // The handler is registered before the click because the modal screen runs inside
        // userclick. It captures this call's locals by reference, so a later opening outside this
        // helper has to register its own handler, as the lock test does. The body has to close the
        // screen with cmdExit.
        int shown = 0;
        ui.onmodal("frmRelmaster", [&](platform::Form& f) {
            ++shown;
            // A form of another type makes the reference cast throw, so the test fails here
            // instead of working on the wrong screen.
            body(dynamic_cast<frmRelmaster&>(f));
        });
        openjobs().cmdMenubutton.userclick();
        // Without this count a click that opened nothing would pass unnoticed, since the
        // expectations in body would not have run.
        EXPECT_EQ(shown, 1);
    }
    // Takes a release's index in the array, not a grid row. The cell is made active first, as a
    // user would do, and the change handler is called by hand after the text is put in.
    static void type(frmRelmaster& s, int32_t index, int col, const std::string& text) {
        s.zactivaterowcol(s.gridrowforrel(index), col);
        // The row is looked up after the activation because that may scroll the page. With release
        // 2 at the top, release 25 sits in row 24, not 25.
        const int row = s.gridrowforrel(index);
        s.zgrid.SetText(col, row, text);
        s.zgrid_Change(col, row);
    }
    // Types a new release's number on the blank line after the last,
    // answering Yes to the offer of a new release there.
    void addrelease(frmRelmaster& s, int32_t index, const std::string& number) {
        // Making the blank line active already raises the offer, so the answer is queued before
        // type() moves there. The index must be the line just after the last release.
        expectnewreleaseoffer(index, platform::vbYes);
        type(s, index, 1, number);
    }
    void expectnewreleaseoffer(int32_t line, int answer) {
        const std::string title = "Add New Release 1001-   (At Line " + std::to_string(line) + ")";
        ui.expectmsgbox("Do you want to continue ?\r\n\r\n\r\nClick YES below to proceed with:\r\n\r\n" + title,
                        title, answer);
    }
    // Reads the file from disk, so it shows what was saved and not what the screen holds. Element
    // 0 is no release: the first one is at index 1, and a file with two releases gives at least
    // three elements.
    std::vector<Releaserecord> releasefile() {
        std::vector<Releaserecord> r(2);
        EXPECT_TRUE(datafiles::readrelease("1001", r));
        return r;
    }
    // Looks for the lock by its file in the temporary root. The path is in the root's own form,
    // with "C/" for the drive.
    bool lockfile() { return root.exists("C/ZORVA97/DATA/REL/1001.LOC"); }
    // The UI's list of sounds grows through the test, so compare a count taken before the action
    // with one taken after it.
    std::size_t alerts() {
        std::size_t n = 0;
        for (const std::string& s : ui.sounds())
            if (s.find("chord") != std::string::npos) ++n;
        return n;
    }

    // Members are destroyed in reverse order, so the folder stays until the screen declared below
    // it is gone.
    testsupport::TempRoot root{"C"};
    std::unique_ptr<frmRadazudiv> jobscreen;
};

TEST_F(Releases, EachRoadFromTheJobMasterOpensTheJobsReleases) {
    // One table, one set of checks: each way of opening must leave the same last job, record
    // number, caption and active cell. The trace name tells which one failed.
    const struct {
        const char* road;
        std::function<void(frmRadazudiv&)> open;
    } roads[] = {
        {"button", [](frmRadazudiv& j) { j.cmdMenubutton.userclick(); }},
        {"F1", [](frmRadazudiv& j) { j.zgrid.userkey(platform::vbKeyF1); }},
        {"double-click", [](frmRadazudiv& j) { j.zgrid.userdblclickcell(1, 1); }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        // Removed in each round, so that the "1001" read in the handler was written by this
        // opening and not left by the round before.
        std::filesystem::remove(platform::hostpath(datafiles::stationfolder() + "lastjob.TXT"));
        int shown = 0;
        ui.onmodal("frmRelmaster", [&](platform::Form& f) {
            auto& s = dynamic_cast<frmRelmaster&>(f);
            ++shown;
            EXPECT_EQ(datafiles::readlastjob(), "1001");
            EXPECT_EQ(app::state().jobs.currentjobrecordno, 1);
            EXPECT_EQ(s.caption(), "Job 1001 RELEASES Screen -  (DorozAZU)");
            EXPECT_EQ(s.txtJobRelInfo.text(),
                      "1001 - SAMPLE WAREHOUSE - SAMPLE CONSTRUCTION CO - Imperial Sizes - Imperial Lengths");
            EXPECT_EQ(s.zgrid.GetText(1, 1), "1001-1");
            EXPECT_EQ(s.zgrid.GetText(4, 1), "FOUNDATIONS");
            EXPECT_EQ(s.zgrid.activeRow(), 1);
            EXPECT_EQ(s.zgrid.activeCol(), 1);
            // The label has a leading blank and the singular for one release. Other tests see " 2
            // Releases" and " 0 Releases".
            EXPECT_EQ(s.txtWhichline.text(), " 1 Release");
            EXPECT_TRUE(s.enabled());
            s.cmdExit.userclick();
        });
        openjobs();
        road.open(*jobscreen);
        EXPECT_EQ(shown, 1);
        // The flag has to be cleared once the screen has closed, whichever way it was opened.
        EXPECT_FALSE(jobscreen->releasesbusy);
        jobscreen.reset();
    }
}

TEST_F(Releases, TheGridShowsThirtyTwoColumnsAsTheSettingsSay) {
    // A reference to the live settings, not a copy, so the changes made further down are what the
    // second opening reads.
    auto& s = app::state().settings;
    releases([&](frmRelmaster& r) {
        EXPECT_EQ(r.zgrid.maxCols(), 32);
        EXPECT_EQ(r.zgrid.maxRows(), 25);
        EXPECT_EQ(r.zgrid.colsFrozen(), 4);
        EXPECT_FALSE(r.zgrid.gridSolid());
        EXPECT_FALSE(r.cmdGotolist.visible());
        EXPECT_EQ(r.cmdGotolist.caption(), "Barlist");
        const auto look = r.zgrid.look(5, 3);
        EXPECT_EQ(look.back, platform::rgb(0, 255, 255));
        EXPECT_EQ(look.left.style, platform::CellBorderStyleSolid);
        EXPECT_EQ(look.bottom.color, platform::vbBlack);
        // Settings line 244 off hides "Desc" and "SAC BidItem"; 510 off locks the shipper columns.
        EXPECT_FALSE(r.zgrid.colshown(2));
        EXPECT_FALSE(r.zgrid.colshown(3));
        EXPECT_TRUE(r.zgrid.look(30, 1).locked);
        EXPECT_TRUE(r.zgrid.look(32, 1).locked);
        EXPECT_FALSE(r.zgrid.look(31, 1).locked);
        // Column 9 shows a weight worked out from the record's totals. The column functions ignore
        // text stored to it, so typing there would be lost.
        EXPECT_TRUE(r.zgrid.look(9, 1).locked);
        // Note n stands in column 19 + n: note 1 in column 20, note 10 in column 29.
        EXPECT_EQ(r.zgrid.headertext(20, 0), "Note # 1");
        EXPECT_EQ(r.zgrid.headertext(29, 0), "Note # 10");
        EXPECT_EQ(r.zgrid.headertext(14, 0), "Order #");
        // The edit length is read for the cell picked by row and column, so both are set before it
        // is asked for.
        r.zgrid.setRow(1);
        r.zgrid.setCol(6);
        EXPECT_EQ(r.zgrid.typeMaxEditLen(), 3);
        r.zgrid.setCol(14);
        EXPECT_EQ(r.zgrid.typeMaxEditLen(), 8);
        // The help text of the column worked in.
        r.zactivaterowcol(1, 5);
        // Only the first 13 characters are compared, which is just the length of "Mat Code - 7 ".
        // The rest of the help text can change without breaking the test.
        EXPECT_EQ(r.FieldPrompt.text().substr(0, 13), "Mat Code - 7 ");
        r.cmdExit.userclick();
    });
    // Set while no releases screen is open. The old job screen is dropped as well, so the second
    // opening is built entirely under the new settings.
    s.opt244 = true;
    s.opt510 = true;
    s.jobtallyavailable = true;
    jobscreen.reset();
    releases([&](frmRelmaster& r) {
        EXPECT_TRUE(r.zgrid.colshown(2));
        EXPECT_TRUE(r.zgrid.colshown(3));
        EXPECT_FALSE(r.zgrid.look(30, 1).locked);
        EXPECT_FALSE(r.zgrid.look(32, 1).locked);
        r.zgrid.setRow(1);
        r.zgrid.setCol(14);
        EXPECT_EQ(r.zgrid.typeMaxEditLen(), 10);
        r.cmdExit.userclick();
    });
}

// Works on plain records with no screen, so it does not use the fixture. It has its own temporary
// root and resets the state at both ends, because the metric flag it switches is global.
TEST(ReleaseColumns, CellTextsAndStoredFields) {
    testsupport::TempRoot root{"C"};
    app::resetstate();
    Releaserecord r;
    r.Releasenumber = "1001-a";
    r.Matcode = "fx";
    r.grade = "60";
    r.notes[10] = "LAST NOTE";
    // The display is upper-cased but the record is left alone, which the next line checks. Codes
    // follow the grid's columns, so 33 is one past the last and gives an empty text.
    EXPECT_EQ(jobs::relcodetext(r, 1), "1001-A");
    EXPECT_EQ(r.Releasenumber.text(), "1001-a");
    EXPECT_EQ(jobs::relcodetext(r, 5), "FX");
    EXPECT_EQ(jobs::relcodetext(r, 29), "LAST NOTE");
    EXPECT_EQ(jobs::relcodetext(r, 33), "");

    // Tons are rounded, but a weight above zero shows at least 1: 999 of 2000 is 0.4995 and still
    // gives "1". 1500 + 1500 is 1.5 tons and gives "2". The metric ton is larger, since 3000 gives
    // "1" there and not "2". Zero shows as blank.
    const struct {
        int32_t shipped, unshipped;
        bool metric;
        const char* tons;
    } weights[] = {
        {0, 0, false, ""}, {999, 0, false, "1"}, {1500, 1500, false, "2"}, {3000, 0, true, "1"},
    };
    for (const auto& w : weights) {
        app::state().datafiles.altsizeset = w.metric;
        r.totals(20, 1) = w.shipped;
        r.totals(20, 3) = w.unshipped;
        EXPECT_EQ(jobs::relcodetext(r, 9), w.tons) << w.shipped << " + " << w.unshipped;
    }
    app::state().datafiles.altsizeset = false;
    // Code 10 takes the first two totals together: 2000 + 2000 is 4000, which is 2 tons.
    r.totals(20, 1) = 2000;
    r.totals(20, 2) = 2000;
    r.totals(20, 3) = 0;
    EXPECT_EQ(jobs::relcodetext(r, 10), "2");
    EXPECT_EQ(jobs::relcodetext(r, 11), "");
    // A sum past the 32-bit range shows nothing rather than a wrapped weight.
    r.totals(20, 1) = 2147483647;
    EXPECT_EQ(jobs::relcodetext(r, 9), "");

    // Stored: cut to the field, some codes upper-cased, relno8 only for 8 characters or fewer.
    Releaserecord t;
    // Twelve characters are too long for relno8, so it has to stay blank. This is checked before
    // the next store, whose trimmed "AB-1" does fill it.
    jobs::storerelcode(t, 1, "abc-12345678");
    EXPECT_EQ(t.Releasenumber.text(), "ABC-12345678");
    EXPECT_TRUE(t.relno8.isblank());
    jobs::storerelcode(t, 1, "  ab-1 ");
    EXPECT_EQ(t.relno8.text(), "AB-1");
    // Six letters go into a field of four, so the last two are dropped. raw() shows the field as
    // stored.
    jobs::storerelcode(t, 6, "abcdef");
    EXPECT_EQ(t.grade.raw(), "ABCD");
    jobs::storerelcode(t, 19, "jd");
    EXPECT_EQ(t.inputby.text(), "JD");
    jobs::storerelcode(t, 4, "mixed Case usage");
    EXPECT_EQ(t.Materialusage.text(), "mixed Case usage");
    // The whole record is compared, so a store to one of these three codes that touched any field
    // would show. Their texts come from the totals and have nothing to be stored in.
    const Releaserecord before = t;
    for (int32_t code : {9, 10, 11}) jobs::storerelcode(t, code, "99");
    EXPECT_EQ(t, before);
    app::resetstate();
}

TEST_F(Releases, ANewReleaseIsSavedAndOfferedItsDetailingFile) {
    // The number and the usage are typed, then closing writes the release file and asks about the
    // detailing file. The disk is looked at only after the screen has closed.
    releases([&](frmRelmaster& r) {
        addrelease(r, 2, "1001-2");
        type(r, 2, 4, "walls");
        EXPECT_TRUE(r.releaseschanged);
        EXPECT_EQ(r.txtWhichline.text(), " 2 Releases");
        ui.expectmsgbox(offertext("1001-2"), "Create Detailing (.det) file for: 1001-2?", platform::vbYes);
        r.cmdExit.userclick();
    });
    const std::string det = "C/ZORVA97/DATA/BARLISTS/1001-2.DET";
    // Asserted, because file_size throws when the file is not there.
    ASSERT_TRUE(root.exists(det));
    EXPECT_EQ(std::filesystem::file_size(root.host(det)), 3500u);
    datafiles::Jobrecord job;
    Releaserecord release;
    // The heads inside the new file are read back, so a file created under the right name but for
    // the wrong job or release would be caught.
    datafiles::readbarlistheads2("C:\\ZORVA97\\DATA\\BARLISTS\\1001-2.DET", job, release);
    EXPECT_EQ(job.Jobnumber.text(), "1001");
    EXPECT_EQ(release.Releasenumber.text(), "1001-2");
    const auto file = releasefile();
    // Guards the indexing below. At least three elements are asked for, not exactly three, so
    // blank records after the last release do no harm.
    ASSERT_GE(file.size(), 3u);
    EXPECT_EQ(file[1].Releasenumber.text(), "1001-1");
    EXPECT_EQ(file[2].Releasenumber.text(), "1001-2");
    EXPECT_EQ(file[2].Materialusage.text(), "walls");
}

TEST_F(Releases, ANumberTypedOnThePagesLastRowIsKeptWhenTheCursorMovesOn) {
    // 24 releases with bar lists: the blank line after them is the page's last row.
    std::vector<Releaserecord> rels(1);
    const std::vector<datafiles::Barline> lines(2);
    // With a bar list on disk none of these 24 is offered a detailing file at closing, which
    // leaves release 25 as the one question.
    for (int i = 1; i <= 24; ++i) {
        Releaserecord rel;
        rel.Releasenumber = "1001-" + std::to_string(i);
        rels.push_back(rel);
        datafiles::writebarlist("C:\\ZORVA97\\DATA\\BARLISTS\\1001-" + std::to_string(i) + ".DAT", lines, true);
    }
    ASSERT_TRUE(datafiles::writerelease("1001", rels));
    releases([&](frmRelmaster& r) {
        // The grid has 25 rows, so with release 24 active one Down reaches the last row, where the
        // new release is offered.
        r.zactivateindex(24, 1);
        expectnewreleaseoffer(25, platform::vbYes);
        r.zgrid.userkey(platform::vbKeyDown);
        ASSERT_EQ(r.zgrid.activeRow(), 25);
        EXPECT_EQ(r.zgrid.GetText(1, 25), "1001-");
        // Yes to the offer has already put "1001-" in the cell, so typing "25" completes it to
        // "1001-25".
        r.zgrid.usertype("25");
        // Down ends the typing into release 25, then scrolls on to a new line.
        expectnewreleaseoffer(26, platform::vbNo);
        r.zgrid.userkey(platform::vbKeyDown);
        EXPECT_EQ(r.releasearray()[25].Releasenumber.text(), "1001-25");
        EXPECT_EQ(r.topindex(), 2);
        EXPECT_EQ(r.zgrid.GetText(1, 24), "1001-25");
        // Page Up from a typed cell keeps the typing too.
        r.zactivateindex(25, 4);
        r.zgrid.usertype("slab");
        r.zgrid.userkey(platform::vbKeyPageUp);
        EXPECT_EQ(r.releasearray()[25].Materialusage.text(), "slab");
        ui.expectmsgbox(offertext("1001-25"), "Create Detailing (.det) file for: 1001-25?", platform::vbNo);
        r.cmdExit.userclick();
    });
    const auto file = releasefile();
    ASSERT_GE(file.size(), 26u);
    EXPECT_EQ(file[25].Releasenumber.text(), "1001-25");
    EXPECT_EQ(file[25].Materialusage.text(), "slab");
}

TEST_F(Releases, CancelOnTheFirstOfferLeavesTheRestUnasked) {
    releases([&](frmRelmaster& r) {
        addrelease(r, 2, "1001-2");
        addrelease(r, 3, "1001-3");
        // Cancel ends the offers but not the closing: nothing is queued for 1001-3, yet both
        // releases are still saved, as the last check shows.
        ui.expectmsgbox(offertext("1001-2"), "Create Detailing (.det) file for: 1001-2?", platform::vbCancel);
        r.cmdExit.userclick();
    });
    EXPECT_FALSE(root.exists("C/ZORVA97/DATA/BARLISTS/1001-2.DET"));
    EXPECT_FALSE(root.exists("C/ZORVA97/DATA/BARLISTS/1001-3.DET"));
    EXPECT_EQ(releasefile()[3].Releasenumber.text(), "1001-3");
}

TEST_F(Releases, AReleaseWithEitherFileIsNotOffered) {
    std::vector<datafiles::Barline> lines(2);
    // Written before the screen opens. A .DAT alone is enough to leave 1001-2 out, so the one
    // question queued is for 1001-3.
    datafiles::writebarlist("C:\\ZORVA97\\DATA\\BARLISTS\\1001-2.DAT", lines, true);
    releases([&](frmRelmaster& r) {
        addrelease(r, 2, "1001-2");
        addrelease(r, 3, "1001-3");
        ui.expectmsgbox(offertext("1001-3"), "Create Detailing (.det) file for: 1001-3?", platform::vbNo);
        r.cmdExit.userclick();
    });
    EXPECT_FALSE(root.exists("C/ZORVA97/DATA/BARLISTS/1001-3.DET"));
}

TEST_F(Releases, TheJobLockIsHeldWhileOpenAndRefusesASecondStation) {
    // Set before the screen opens. The lock file is then there while the screen is up and gone
    // after it closes.
    app::state().settings.multiuserradazudiv = true;
    releases([&](frmRelmaster& r) {
        EXPECT_TRUE(lockfile());
        r.cmdExit.userclick();
    });
    EXPECT_FALSE(lockfile());

    // Held by another station: the message, nothing opened and nothing saved.
    root.writefile("C/ZORVA97/DATA/REL/1001.LOC", "other station\r\n");
    const std::string before = root.readfile("C/ZORVA97/DATA/REL/1001.REL");
    ui.onmodal("frmRelmaster", [](platform::Form&) { ADD_FAILURE() << "opened a job in use"; });
    ui.expectmsgbox(inusetext, "Job 1001 Is In Use", platform::vbOK);
    jobscreen->cmdMenubutton.userclick();
    // Checked at each stage, so a refusal that did not come is reported here and not mixed up with
    // the next one.
    ui.verify();
    EXPECT_EQ(root.readfile("C/ZORVA97/DATA/REL/1001.LOC"), "other station\r\n");
    EXPECT_EQ(root.readfile("C/ZORVA97/DATA/REL/1001.REL"), before);

    // Taken between the test and the exclusive create: an entry the test cannot see.
    std::filesystem::remove(root.host("C/ZORVA97/DATA/REL/1001.LOC"));
    // The link points to nothing. A test for existence follows it and finds no file, but an
    // exclusive create fails because the name is taken. This is how the test reaches the second
    // refusal without a real race.
    std::filesystem::create_symlink("nowhere", root.host("C/ZORVA97/DATA/REL/1001.LOC"));
    ui.expectmsgbox(inusetext, "Job 1001 Is In Use", platform::vbOK);
    jobscreen->cmdMenubutton.userclick();
    ui.verify();

    // Free again: it opens.
    std::filesystem::remove(root.host("C/ZORVA97/DATA/REL/1001.LOC"));
    int shown = 0;
    ui.onmodal("frmRelmaster", [&](platform::Form& f) {
        ++shown;
        dynamic_cast<frmRelmaster&>(f).cmdExit.userclick();
    });
    jobscreen->cmdMenubutton.userclick();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(lockfile());
}

// Answers every message box OK, keeping the titles: the reader's report
// names the host's reason.
class RecordingUI : public testsupport::ScriptedUI {
public:
    int msgbox(const std::string& /*prompt*/, int /*style*/, const std::string& title) override {
        titles.push_back(title);
        return platform::vbOK;
    }
    std::vector<std::string> titles;
};

TEST_F(Releases, AnUnreadableReleaseFileIsNeverWrittenOver) {
    app::state().settings.multiuserradazudiv = true;
    // A release file the reader cannot take: a folder in its place.
    std::filesystem::remove(root.host("C/ZORVA97/DATA/REL/1001.REL"));
    // The file is removed first because its name is needed for the folder. A folder with something
    // in it also cannot be deleted by a plain remove or replaced by a file, and "kept" shows that
    // its contents were left alone.
    root.writefile("C/ZORVA97/DATA/REL/1001.REL/inside", "kept");
    RecordingUI recording;
    platform::setui(&recording);
    recording.onmodal("frmRelmaster", [](platform::Form&) { ADD_FAILURE() << "shown over an unreadable file"; });
    openjobs().cmdMenubutton.userclick();
    // The fixture's UI goes back before recording leaves scope. Otherwise the program would keep a
    // pointer to a destroyed object.
    platform::setui(&ui);
    EXPECT_TRUE(std::filesystem::is_directory(root.host("C/ZORVA97/DATA/REL/1001.REL")));
    EXPECT_EQ(root.readfile("C/ZORVA97/DATA/REL/1001.REL/inside"), "kept");
    // The failed opening has to give the lock back too, or the job would stay closed to other
    // stations.
    EXPECT_FALSE(lockfile());
    EXPECT_NE(std::find(recording.titles.begin(), recording.titles.end(), "Release File Not Read"),
              recording.titles.end());
}

TEST_F(Releases, AMissingReleaseFileOpensWithOneBlankLine) {
    std::filesystem::remove(root.host("C/ZORVA97/DATA/REL/1001.REL"));
    // The blank line made active offers a new release; No leaves it blank.
    expectnewreleaseoffer(1, platform::vbNo);
    releases([&](frmRelmaster& r) {
        // The record count includes the blank line, while the label counts real releases, hence 1
        // here and 0 below.
        EXPECT_EQ(r.recordcount(), 1);
        EXPECT_EQ(r.txtWhichline.text(), " 0 Releases");
        EXPECT_EQ(r.zgrid.GetText(1, 1), "");
        EXPECT_EQ(r.zgrid.GetText(0, 2), "2");
        r.cmdExit.userclick();
    });
    // Closing with just the blank line must not create a release file.
    EXPECT_FALSE(root.exists("C/ZORVA97/DATA/REL/1001.REL"));
}

TEST_F(Releases, ActivationGoesToTheLastUsedRelease) {
    std::vector<Releaserecord> list(4);
    for (int i = 1; i <= 3; ++i) list[i].Releasenumber = "1001-" + std::to_string(i);
    ASSERT_TRUE(datafiles::writerelease("1001", list));
    // "1001-2" is found and made active. "1001-9" is not in the list, so row 1 is taken. With
    // variant101 on, the last release is taken, row 3, although "1001-1" was the last one used.
    const struct {
        const char* lastlist;
        bool variant101;
        int row;
    } cases[] = {{"1001-2", false, 2}, {"1001-9", false, 1}, {"1001-1", true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastlist);
        datafiles::writelastlist(c.lastlist);
        app::state().settings.variant101 = c.variant101;
        releases([&](frmRelmaster& r) {
            EXPECT_EQ(r.zgrid.activeRow(), c.row);
            ui.expectmsgbox(offertext("1001-2"), "Create Detailing (.det) file for: 1001-2?", platform::vbCancel);
            r.cmdExit.userclick();
        });
        jobscreen.reset();
    }
}

TEST_F(Releases, GotoReleaseAndTheHiddenGotoList) {
    std::vector<Releaserecord> list(4);
    list[1].Releasenumber = "1001-1";
    // Two numbers that differ only in case. The search for "  1001-x " drops the blanks, ignores
    // case and stops at the first match, so row 2 is expected and not row 3.
    list[2].Releasenumber = "1001-X";
    list[3].Releasenumber = "1001-x";
    ASSERT_TRUE(datafiles::writerelease("1001", list));
    releases([&](frmRelmaster& r) {
        ui.expectinputbox("Enter Release Number to Jump To ", "Go Directly to a Release Number", "  1001-x ");
        r.cmdGotorelno.userclick();
        EXPECT_EQ(r.zgrid.activeRow(), 2);
        // A number that is not there raises the notice and must leave the active row where it was.
        ui.expectinputbox("Enter Release Number to Jump To ", "Go Directly to a Release Number", "1001-7");
        ui.expectmsgbox("Release Not Found", "1001-7", platform::vbOK);
        r.cmdGotorelno.userclick();
        EXPECT_EQ(r.zgrid.activeRow(), 2);
        ui.expectinputbox("Enter Release Number to Jump To ", "Go Directly to a Release Number", "");
        r.cmdGotorelno.userclick();

        // F1 and a double-click only sound the alert.
        const std::size_t before = alerts();
        r.zgrid.userkey(platform::vbKeyF1);
        r.zgrid.userdblclickcell(1, 3);
        EXPECT_EQ(alerts(), before + 2);
        // The same two actions open the releases from the job master, so here it matters that the
        // screen simply stays.
        EXPECT_TRUE(r.visible());
        ui.expectmsgbox(offertext("1001-X"), "Create Detailing (.det) file for: 1001-X?", platform::vbCancel);
        r.cmdExit.userclick();
    });
}

TEST_F(Releases, ClosingIsRefusedWhileTheScreenIsBusyAndTheWindowIsRemembered) {
    releases([&](frmRelmaster& r) {
        // A disabled screen counts as busy, and the click on Exit must leave it loaded. It is
        // enabled again so that the second click can close it.
        r.setEnabled(false);
        r.cmdExit.userclick();
        EXPECT_TRUE(r.loaded());
        r.setEnabled(true);
        r.Move(300, 450, 12000, 9000);
        r.cmdExit.userclick();
        EXPECT_FALSE(r.loaded());
    });
    const auto& js = app::state().jobs;
    EXPECT_EQ(js.relformleft, 300);
    EXPECT_EQ(js.relformwidth, 12000);
    // Both screens are built anew, so the position can only come from the application state, where
    // closing put it.
    jobscreen.reset();
    releases([&](frmRelmaster& r) {
        EXPECT_EQ(r.left(), 300);
        EXPECT_EQ(r.top(), 450);
        EXPECT_EQ(r.height(), 9000);
        r.cmdExit.userclick();
    });
}

TEST_F(Releases, TheJobLineTakesTheTotalsTheReleasesWrote) {
    releases([&](frmRelmaster& r) {
        // Stands in for what saving releases writes to the current job. On closing, the totals are
        // copied to the job's line but the name is not, so a change to the name must not come
        // through. 6000 at 2000 to the ton shows as "3".
        app::state().core.currentjob.totals(20, 1) = 6000;
        app::state().core.currentjob.Jobname = "NOT TAKEN";
        r.cmdExit.userclick();
    });
    const auto& job = app::state().jobs.radazudivjobs[1];
    EXPECT_EQ(job.totals(20, 1), 6000);
    EXPECT_EQ(job.Jobname.text(), "SAMPLE WAREHOUSE");
    EXPECT_EQ(jobscreen->zgrid.GetText(7, 1), "3");
}

TEST_F(Releases, GoFindJob) {
    std::filesystem::remove(root.host("C/ZORVA97/DATA/JOBMAS.TXT"));
    std::vector<datafiles::Jobrecord> list(4);
    const char* names[][2] = {{"123", "WASHINGTON SCHOOL"}, {"12", "WASHINGTON PARK"}, {"1234", "CITY HALL"}};
    for (int i = 1; i <= 3; ++i) {
        list[i].Jobnumber = names[i - 1][0];
        list[i].Jobname = names[i - 1][1];
        list[i].customer = "ACME";
        list[i].szish = "I";
        list[i].lenim = "I";
    }
    ASSERT_TRUE(datafiles::writeradazudiv(list, app::state().settings.datadrive));
    frmRadazudiv& j = openjobs();
    const std::string title = "Go Directly to a Job # (or Find Job Name or Contractor)";
    // The full prompt is matched, so a change to the question's wording has to be made here too.
    auto ask = [&](const std::string& answer) {
        ui.expectinputbox(
            "Go Directly to a Job # (or find Job Name or Contractor)\r\n\r\n\r\nEnter Job Number to Jump To \r\n\r\n"
            "<<OR>>\r\n\r\nTo find Job Name Washington School, Enter\r\nN=Washington School\r\n\r\n<<OR>>\r\n\r\n"
            "To find Contractor Acme Construction, Enter\r\nC=Acme Construction\r\n\r\nEnter Job Number to Jump To:\r\n",
            title, answer);
    };
    // Gives the box's text and its title as a pair. The question about the line is both the title
    // and the end of the text, so it is built once. The search word is passed in upper case, as
    // the screen shows it.
    auto found = [](const std::string& search, int line, const std::string& number, const std::string& name) {
        const std::string go = "Do you want to go directly to Line " + std::to_string(line) + " ?";
        return std::make_pair(search + " is found on Line " + std::to_string(line) + "\r\n\r\nJob Number: " + number +
                                  "\r\nJob Name: " + name + "\r\nContractor:ACME\r\n\r\n" + go + "\r\n",
                              go);
    };
    // A name search in lower case finds the first word of a name; No goes on, Yes goes there.
    ask("n=washington");
    auto [t1, g1] = found("WASHINGTON", 1, "123", "WASHINGTON SCHOOL");
    ui.expectmsgbox(t1, g1, platform::vbNo);
    auto [t2, g2] = found("WASHINGTON", 2, "12", "WASHINGTON PARK");
    ui.expectmsgbox(t2, g2, platform::vbYes);
    j.cmdGotojobnumber.userclick();
    EXPECT_EQ(j.zgrid.activeRow(), 2);

    // No on every match: " additional" in the closing message; none at all: without it.
    ask("C=acme");
    for (int i = 1; i <= 3; ++i) {
        auto [t, g] = found("ACME", i, names[i - 1][0], names[i - 1][1]);
        ui.expectmsgbox(t, g, platform::vbNo);
    }
    ui.expectmsgbox("Contractor search: No additional occurrences of ACME were found.", "ACME", platform::vbOK);
    j.cmdGotojobnumber.userclick();
    ask("N=HOSPITAL");
    ui.expectmsgbox("Job Name search: No occurrences of HOSPITAL were found.", "HOSPITAL", platform::vbOK);
    j.cmdGotojobnumber.userclick();

    // Job numbers compare whole; blanks around are dropped; "N=" alone and blanks do nothing.
    ask(" 1234 ");
    j.cmdGotojobnumber.userclick();
    EXPECT_EQ(j.zgrid.activeRow(), 3);
    ask("12");
    j.cmdGotojobnumber.userclick();
    EXPECT_EQ(j.zgrid.activeRow(), 2);
    // The failed search and the three empty ones below must not move the cursor. The closing check
    // still expects row 2 from the search for "12".
    ask("9999");
    ui.expectmsgbox("Job Not Found", "9999", platform::vbOK);
    j.cmdGotojobnumber.userclick();
    for (const char* nothing : {"N=", "C=   ", ""}) {
        ask(nothing);
        j.cmdGotojobnumber.userclick();
    }
    EXPECT_EQ(j.zgrid.activeRow(), 2);
}

}  // namespace
