// The release entry screen headless: the recent-releases list file it
// reads and rewrites on every close (at most 100 lines of 88 characters,
// the entered release on top, "," stored as "_", a backup copy refreshed
// when stale, the old file kept when the new one cannot be written), the
// list line's date text from the file time or the clock, clicks, sorts,
// erasing selected lines, the report, Enter as Tab, and the last-release
// file read whatever it holds.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>

#include "app/language/dates.h"
#include "app/startup/files.h"
#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/settings/settings.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/screen/cadfrmzgetrelno.h"
#include "jobs/screens/barlistrequest.h"
#include "jobs/screens/frmradazudiv.h"
#include "jobs/screens/frmrelmaster.h"
#include "platform/files/filesystem.h"
#include "platform/files/textcodec.h"
#include "support/filefaults.h"
#include "support/noticesseen.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using detailing::CADfrmzgetrelno;

// Each test works on a new installation in its own temporary root. open() hands a release text
// over through currentdwgrelno and shows the screen; the test then drives the controls or calls
// Unload, and compares the list file, read back with readlist(), or the handed-back release with
// what it expects.
class ReleaseEntry : public testsupport::AppTest {
protected:
    // The order counts: the installation must exist before the settings can be read from it,
    // resetstate() drops what installing left in the state, and readparms() fills it again. The
    // edition flag is set after the reset, which would otherwise clear it.
    void SetUp() override {
        AppTest::SetUp();
        app::ensuredefaultinstallation();
        testsupport::noticesseen();
        app::resetstate();
        datafiles::readparms();
        app::state().core.cadedition = true;
        listfile = CADfrmzgetrelno::lastrelzpath();
    }
    // The screen is destroyed while the base fixture still stands; left to the member's own
    // destructor it would outlive AppTest::TearDown().
    void TearDown() override {
        screen.reset();
        AppTest::TearDown();
    }
    // Opens the screen on the release text as the opening road does.
    CADfrmzgetrelno& open(const std::string& relno) {
        // currentdwgrelno works both ways: the screen takes its text from it when shown and puts
        // the entered release back there on closing.
        app::state().cad.currentdwgrelno = relno;
        // The new screen is built before the assignment destroys the old one, so a reference
        // returned by an earlier open() is dead from here on.
        screen = std::make_unique<CADfrmzgetrelno>();
        screen->Show();
        return *screen;
    }
    void writelist(const std::vector<std::string>& lines) {
        platform::writewholefile(listfile, platform::joinlines(lines));
    }
    std::vector<std::string> readlist() { return platform::splitlines(platform::readwholefile(listfile)); }
    // Builds the start of a list line: the release padded to 13 characters, then the rest.
    // line("A1", "JOB") is A1, eleven blanks and JOB, so the job name starts at offset 13. A
    // release longer than 13 characters would be cut.
    static std::string line(const std::string& relno, const std::string& rest = "") {
        std::string l = relno;
        l.resize(13, ' ');
        return l + rest;
    }
    // Makes the release known to the screen, which looks for its detailing file before it records
    // an entry. The job number stays T678 whatever release is passed.
    void writedet(const std::string& relno, const std::string& jobname) {
        datafiles::Jobrecord job;
        job.Jobnumber = "T678";
        job.Jobname = jobname;
        datafiles::Releaserecord release;
        release.Releasenumber = relno;
        release.Materialusage = "PIERS";
        // Bar lines count from 1 and element 0 is a placeholder, so a vector of two holds one
        // blank bar line.
        datafiles::writebarlist(datafiles::barlistpath(relno), std::vector<datafiles::Barline>(2), true, job, release);
    }

    testsupport::TempRoot root{"C"};
    std::unique_ptr<CADfrmzgetrelno> screen;
    std::string listfile;
    // The installation brings a detailing file for this release, so closing the screen on it does
    // rewrite the list; a release without one leaves the list alone.
    const std::string sample = app::samplereleasenumber;
};

// Goes round open() because the form to lie over has to be set between construction and Show().
TEST_F(ReleaseEntry, PlacedOverTheDetailingScreenWithTheTextSelected) {
    platform::Form barlst("CADfrmBarlst");
    barlst.Move(300, 600, 15000, 11000);
    app::state().cad.currentdwgrelno = " t678-1 ";
    screen = std::make_unique<CADfrmzgetrelno>();
    screen->over = &barlst;
    screen->Show();
    CADfrmzgetrelno& s = *screen;
    // Left and width are taken from the form below. The top lies 720 lower (600 + 720 = 1320) and
    // the height is 1440 less (11000 - 1440 = 9560).
    EXPECT_EQ(s.left(), 300);
    EXPECT_EQ(s.top(), 1320);
    EXPECT_EQ(s.width(), 15000);
    EXPECT_EQ(s.height(), 9560);
    // The list fills what the height leaves under its top: 9560 - 1680 - 504 = 7376. The frame
    // starts 72 higher and is 72 taller, so both end at the same depth.
    EXPECT_EQ(s.List1.height(), 9560 - 1680 - 504);
    EXPECT_EQ(s.List1.width(), 9720 - 144);
    EXPECT_EQ(s.Frame1.top(), 1680 - 72);
    EXPECT_EQ(s.Frame1.height(), s.List1.height() + 72);
    EXPECT_EQ(s.cmdDeletelinesfromreleaselist.top(), 9560 - 495 - 792);
    // The text is put in capitals, loses its leading blank and ends in one blank. That makes 7
    // characters, all selected, so that typing replaces them.
    EXPECT_EQ(s.txtRelno.text(), "T678-1 ");
    EXPECT_EQ(s.txtRelno.selLength(), 7);
    EXPECT_EQ(s.activeControl(), &s.txtRelno);
    EXPECT_EQ(s.Label1.caption().substr(0, 33), "Enter Job-Release Number above.\r\n");
    // Closing hands back the text without its end blanks.
    s.Unload();
    EXPECT_EQ(app::state().cad.currentdwgrelno, "T678-1");
}

// Closing by the window's box has to ask for the end of the program, while Okay only hands the
// release on.
TEST_F(ReleaseEntry, CloseBoxIsCancelNotOkay) {
    open("1001-1").userclose();
    EXPECT_TRUE(app::state().cad.exitrequested);
    EXPECT_TRUE(app::state().cad.cadquitonclose);
    // Cleared by hand, because the flag lives in the shared state and not in the screen; otherwise
    // the check after Okay would see the value left by the close box.
    app::state().cad.exitrequested = false;
    open("1001-1").cmdOkay_Click();
    EXPECT_FALSE(app::state().cad.exitrequested);
    EXPECT_EQ(app::state().cad.currentdwgrelno, "1001-1");
}

// With 100 lines already there, the entered release goes on top and pushes out the last one: R100
// is gone and R099 is now at index 99.
TEST_F(ReleaseEntry, ListKeepsAHundredLinesNewestFirst) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 100; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "R%03d", i);
        lines.push_back(line(name));
    }
    writelist(lines);
    open(sample).Unload();
    const auto after = readlist();
    ASSERT_EQ(after.size(), 100u);
    EXPECT_EQ(after[0].substr(0, 13), line(sample));
    EXPECT_EQ(after[1].substr(0, 4), "R001");
    EXPECT_EQ(after[99].substr(0, 4), "R099");
    // The lines went in with 13 characters and come back padded to the full 88, the old ones as
    // well as the new.
    for (const auto& l : after) EXPECT_EQ(l.size(), 88u) << l;
    // The first 88 characters are the line itself, so its line end sits at offsets 88 and 89.
    EXPECT_EQ(platform::readwholefile(listfile).substr(88, 2), "\r\n");
}

TEST_F(ReleaseEntry, EnteredReleaseMovesToTheTopAndCopiesAddTheirNewRelease) {
    struct Case {
        const char* what;
        std::string entered;
        std::vector<std::string> before;
        std::vector<std::string> after;  // release fields
    } cases[] = {
        {"re-entered moves up", sample, {line("A1"), line(sample), line("B2")}, {sample, "A1", "B2"}},
        {"copy adds the new release, its old line stays", "T9-2,COPY " + sample, {line("T9-2"), line("A1")},
         {"T9-2", "T9-2", "A1"}},
        // Nothing is written when the release has no detailing file.
        {"unknown release", "NOPE-1", {line("A1")}, {"A1"}},
        {"unknown copy source", "T9-2,COPY NOPE-1", {line("A1")}, {"A1"}},
    };
    // The releases left in the file, top to bottom, are compared after one opening and closing for
    // each case. For the copy form it is the source that needs a detailing file: T9-2 has none and
    // is still listed, since the sample has one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writelist(c.before);
        CADfrmzgetrelno& s = open(c.entered);
        // Typed in again because the text shown on opening has a blank added at its end.
        s.txtRelno.setText(c.entered);
        s.Unload();
        std::vector<std::string> releases;
        // The field is padded, so A1 reads as A1 and ten blanks; trimming makes it comparable with
        // the bare names in the table.
        for (const auto& l : readlist()) releases.push_back(app::trimnulls(l.substr(0, 12)));
        EXPECT_EQ(releases, c.after);
    }
}

// Checks the two date texts by themselves first, then the whole line for a release with a file and
// for one without.
TEST_F(ReleaseEntry, ListLineFieldsAndDates) {
    // The comma in the job name would split the field when the list is read again, hence the
    // underscore expected below.
    writedet("T678-1", "SMITH, JONES");
    // 12/10/2026 at 14:04:06 for the file; the clock reads 09:05 on day 46000.
    const double filetime = app::dateserial({2026, 12, 10}) + (14 * 3600 + 4 * 60 + 6) / 86400.0;
    // Seconds are dropped, and a one-digit hour gets a blank in front so that the text keeps its
    // 17 characters.
    EXPECT_EQ(detailing::releaselistfiletime(filetime), "12/10/26  2:04 PM");
    EXPECT_EQ(detailing::releaselistfiletime(app::dateserial({2026, 12, 10}) + 0.5 + 60 / 86400.0),
              "12/10/26 12:01 PM");
    // 0.01 of a day is 14.4 minutes: the part of a minute is dropped and the hour after midnight
    // is written as 12.
    EXPECT_EQ(detailing::releaselistfiletime(app::dateserial({2026, 12, 10}) + 0.01), "12/10/26 12:14 AM");
    // The clock's text keeps the zero of a morning hour, 09:05, where the file's text would have a
    // blank; the afternoon hour below has the blank in both.
    EXPECT_EQ(detailing::releaselistnowtime(app::dateserial({2026, 1, 2}) + (9 * 3600 + 5 * 60) / 86400.0),
              "01/02/26 09:05 AM");
    EXPECT_EQ(detailing::releaselistnowtime(app::dateserial({2026, 1, 2}) + (14 * 3600 + 5 * 60) / 86400.0),
              "01/02/26  2:05 PM");

    writelist({});
    open("T678-1").Unload();
    const auto after = readlist();
    ASSERT_EQ(after.size(), 1u);
    // The fields are 13 characters for the release, 26 for the job name and 31 for the material,
    // together 70.
    EXPECT_EQ(after[0].substr(0, 70), "T678-1       SMITH_ JONES              PIERS                          ");
    // The date text of 17 characters and one closing blank bring the line from 70 to its 88.
    EXPECT_EQ(after[0].substr(70), detailing::releaselistfiletime(
                                       platform::filedatetime(datafiles::barlistpath("T678-1"))) + " ");
    // A release without a file: blank fields and the clock's time.
    CADfrmzgetrelno& s = open("");
    // Seconds since midnight: 9 * 3600 + 5 * 60 = 32700, which is 09:05.
    clock.set(9 * 3600 + 5 * 60);
    EXPECT_EQ(s.relnojobnamematfordatetime("new-9"),
              "NEW-9" + std::string(8, ' ') + std::string(26, ' ') + std::string(31, ' ') +
                  app::datevaluetext8(clock.now()) + " 09:05 AM ");
    // A blank release gives an empty text, not a line of blank fields with a date.
    EXPECT_EQ(s.relnojobnamematfordatetime(" "), "");
}

// The first row shows that a "|" ends the release: T678-1|B is taken as T678-1.
TEST_F(ReleaseEntry, ClickTakesTheReleaseField) {
    writelist({line("T678-1|B", "X"), line("T678-1", "JOB"), line("A;2", "J")});
    CADfrmzgetrelno& s = open(sample);
    ASSERT_EQ(s.List1.listCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // Emptied before each click, since the first two rows give the same release and a click
        // that did nothing would otherwise pass on the text left over.
        s.txtRelno.setText("");
        s.List1.userselect(i);
        // ";" in the file is a field separator.
        EXPECT_EQ(s.txtRelno.text(), i == 2 ? "A 2" : "T678-1") << i;
        // The click hands the release to the shared state at once, without waiting for Okay.
        EXPECT_EQ(app::state().cad.currentdwgrelno, s.txtRelno.text());
    }
    // Ignored while lines are being erased.
    s.erasingreleaselines = true;
    // Emptied again so that a click which is ignored can be told from one that works.
    s.txtRelno.setText("");
    s.List1.userselect(0);
    EXPECT_EQ(s.txtRelno.text(), "");
    s.erasingreleaselines = false;
}

// The directions are kept button by button, so clicking one must not turn another's next sort
// round.
TEST_F(ReleaseEntry, EachSortButtonAlternatesItsDirection) {
    auto dated = [](const std::string& relno, const std::string& jobname, const std::string& when) {
        std::string l = line(relno, jobname);
        // The date field starts at offset 70; the sort by date reads it there, so the job name is
        // padded up to it.
        l.resize(70, ' ');
        return l + when;
    };
    writelist({dated("B", "ZED", "12/10/26 12:30 PM"), dated("A", "MID", "12/10/26  1:30 PM"),
               dated("C", "ALPHA", "12/09/26 11:00 AM"), dated("D", "BETA", "12/10/26 10:00 AM")});
    CADfrmzgetrelno& s = open(sample);
    // Gives the rows as one word made of their first letters, each release here being a single
    // letter.
    auto order = [&] {
        std::string o;
        for (int i = 0; i < s.List1.listCount(); ++i) o += s.List1.list(i).substr(0, 1);
        return o;
    };
    s.cmdSortlistbydatetime.userclick();
    EXPECT_EQ(order(), "CDAB");
    // ALPHA, BETA, MID, ZED belong to C, D, A, B, which is the order already on show. Only the
    // second click, which reverses it, proves that the job names were sorted.
    s.cmdSortlistbyjobname.userclick();
    EXPECT_EQ(order(), "CDAB");
    s.cmdSortlistbyjobname.userclick();
    EXPECT_EQ(order(), "BADC");
    s.cmdSortlistbyrelease.userclick();
    EXPECT_EQ(order(), "ABCD");
    s.cmdSortlistbyrelease.userclick();
    EXPECT_EQ(order(), "DCBA");
    // The date button keeps its own direction: descending on its second click.
    s.cmdSortlistbydatetime.userclick();
    EXPECT_EQ(order(), "BADC");
}

// The screen lets events run while it waits for the selection, and the test uses that hook to act
// as the user. The message boxes must come in the order in which they are expected here.
TEST_F(ReleaseEntry, ErasingLinesSelectedInTheWindow) {
    writelist({line(sample), line("A1"), line("B2"), line("C3")});
    CADfrmzgetrelno& s = open(sample);
    const std::string title = "Remove line(s) from list of recent Releases";
    ui.expectmsgbox(
        "You will select one or more releases to be removed from the list\r\n\r\n"
        "Note that no data files will be erased during this procedure.\r\n\r\n\r\n"
        "If you click Yes below, you will have 5 seconds to select the lines to be deleted.\r\n\r\n"
        "Click Yes if you want to proceed, or No to cancel.\r\n\r\n",
        title, platform::vbYes);
    // The first 13 characters of each line, as the list holds them (trimmed).
    ui.expectmsgbox("A1\r\nB2\r\n\r\n\r\nErase these Lines? Are you sure?", title,
                    platform::vbYes);
    // The user selects lines 2 and 3 during the wait.
    ui.ondoevents = [&] {
        // The disabled button tells that the wait is on, and the empty selection keeps the lines
        // from being selected again at each turn. Indexes count from 0, so 1 and 2 are A1 and B2.
        if (s.List1.selCount() == 0 && !s.cmdDeletelinesfromreleaselist.enabled()) s.List1.userselectitems({1, 2}, 2);
    };
    s.cmdDeletelinesfromreleaselist.userclick();
    // Taken off so that the second run finds nothing selected.
    ui.ondoevents = nullptr;
    ui.verify();
    std::vector<std::string> shown;
    for (int i = 0; i < s.List1.listCount(); ++i) shown.push_back(app::trimnulls(s.List1.list(i).substr(0, 12)));
    EXPECT_EQ(shown, (std::vector<std::string>{sample, "C3"}));
    // The screen is still open here: the file is rewritten by the erasing itself and does not wait
    // for the close.
    EXPECT_EQ(readlist().size(), 2u);
    EXPECT_TRUE(s.cmdDeletelinesfromreleaselist.enabled());

    // Nothing selected.
    ui.expectmsgbox(std::string("You will select one or more releases") +
                        " to be removed from the list\r\n\r\nNote that no data files will be erased during this "
                        "procedure.\r\n\r\n\r\nIf you click Yes below, you will have 5 seconds to select the lines "
                        "to be deleted.\r\n\r\nClick Yes if you want to proceed, or No to cancel.\r\n\r\n",
                    title, platform::vbYes);
    ui.expectmsgbox("No lines were selected!", "Remove line(s)  - No lines were selected!", platform::vbOK);
    s.cmdDeletelinesfromreleaselist.userclick();
    EXPECT_EQ(s.List1.listCount(), 2);
}

// Opening must cope with whatever bytes the file holds, and closing on an unknown release must
// leave those bytes as they were.
TEST_F(ReleaseEntry, DamagedListFilesAndAListThatCannotBeWritten) {
    // The binary case passes its length, because a string made from the literal alone would stop
    // at the null it begins with.
    struct Case {
        const char* what;
        std::string bytes;
        int shown;
    } cases[] = {
        {"empty", "", 0},
        {"LF only", line("A1") + "\n" + line("B2") + "\n", 2},
        {"no line end, blank lines skipped", line("A1") + "\r\n   \r\n;;;\r\n" + line("B2"), 2},
        {"binary", std::string("\0\x01\xff,\r\n\x1a\x1a", 8), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::writewholefile(listfile, c.bytes);
        // NOPE-1 has no detailing file, so the close writes nothing, even though lines were
        // skipped on reading.
        CADfrmzgetrelno& s = open("NOPE-1");
        EXPECT_EQ(s.List1.listCount(), c.shown);
        s.Unload();
        EXPECT_EQ(platform::readwholefile(listfile), c.bytes);
    }
    writelist({line("A1")});
    const std::string before = platform::readwholefile(listfile);
    // The sample would normally be put on top of A1; with the creation of the new file refused,
    // the old list has to survive whole.
    testsupport::injectwritefailure(testsupport::WriteStage::Create, EACCES);
    open(sample).Unload();
    EXPECT_EQ(platform::readwholefile(listfile), before);
}

// Age decides: a backup two days old is kept, one three days old is replaced.
TEST_F(ReleaseEntry, BackupOfTheListIsRefreshedWhenMissingOrStale) {
    const std::string backup = listfile.substr(0, listfile.size() - 4) + ".BAK";
    const std::string relative = "C/ZORVA97/SYSTEM/misc/lastrelz.BAK";
    // The backup is named twice, by its program path and by its place under the root, which
    // agefile() needs. This makes sure that both mean the same file before the ages are relied on.
    ASSERT_EQ(platform::hostpath(backup), root.host(relative));
    writelist({});
    open(sample).Unload();
    ASSERT_TRUE(app::fileexists(backup));
    // The list was emptied before the opening, so equal contents mean that the copy was taken
    // after the sample's line had been written.
    EXPECT_EQ(platform::readwholefile(backup), platform::readwholefile(listfile));
    for (int days : {2, 3}) {
        platform::writewholefile(backup, "old");
        root.agefile(relative, days);
        open(sample).Unload();
        EXPECT_EQ(platform::readwholefile(backup) != "old", days == 3) << days;
    }
}

TEST_F(ReleaseEntry, ReportPagesAndEnterAsTab) {
    std::vector<std::string> lines;
    // Each line is 13 + 90 = 103 characters, longer than the report's width, which shows that the
    // report cuts its lines to 78.
    for (int i = 1; i <= 30; ++i) lines.push_back(line("R" + std::to_string(i), std::string(90, 'x')));
    writelist(lines);
    CADfrmzgetrelno& s = open(sample);
    ui.onmodal("frmViewfilebig", [](platform::Form& f) {
        EXPECT_EQ(f.caption(), "DorozAZU Releases Report  --  View File, then Click on X to Exit");
        f.Unload();
    });
    ui.expectmsgbox("Do you want to continue ?\r\n\r\n\r\nClick YES below to proceed with:\r\n\r\n"
                    "DorozAZU Releases Report",
                    platform::vbNo);
    // The answer No stops only the printing; the report file is written by then and can be read
    // below.
    s.cmdPrintrelreport.userclick();
    const std::string report = platform::readwholefile(app::state().settings.reportfile);
    const auto pages = platform::splitlines(report);
    // Two heads, 30 lines and the empty last line; page 2 after line 25.
    ASSERT_EQ(pages.size(), 2u * 2 + 31);
    EXPECT_EQ(pages[0].substr(0, 25), "DorozAZU Releases Listing");
    EXPECT_EQ(pages[0].size(), 78u);
    EXPECT_EQ(pages[0].substr(66), "    PAGE 1  ");
    EXPECT_EQ(pages[1].substr(0, 22), "Release      Job Name ");
    EXPECT_EQ(pages[2].size(), 78u);
    // Two heads and 25 lines take indexes 0 to 26, so page 2 starts at 27 with a form feed. Its
    // head differs from the first only from offset 75, where the page number stands.
    EXPECT_EQ(pages[27], "\f" + pages[0].substr(0, 75) + "2  ");
    EXPECT_EQ(pages.back(), "");

    // Enter moves on by tab index, skipping labels; a button's Enter clicks it.
    s.txtRelno.SetFocus();
    s.txtRelno.usertype("\r");
    EXPECT_EQ(s.activeControl(), &s.cmdOkay);
    s.List1.SetFocus();
    // A returned 0 means that the key was used up and does not reach the control.
    EXPECT_EQ(s.List1.userkeypress(13), 0);
    EXPECT_EQ(s.activeControl(), &s.List1);  // tab 3 is a label: nothing takes the focus
    s.cmdJobandrelsscreens.SetFocus();
    EXPECT_EQ(s.cmdJobandrelsscreens.userkeypress(13), 0);
    EXPECT_EQ(s.activeControl(), &s.txtRelno);
}

// The releases screen's "Double-Click on any line number to proceed to the
// Barlist Screen": the releases and job master screens close and this screen
// hands the release on as if it had been typed. A blank line, or F1 there,
// only sounds the alert and leaves the screens open.
TEST_F(ReleaseEntry, ReleaseDoubleClickedOnTheReleasesScreenIsOpened) {
    root.writefile("C/windows/media/chord.wav", "RIFF");
    const std::string question =
        "You will now be able to enter one or more jobs and/or one or more releases.\r\n\r\n\r\n"
        "For the new releases you add, as you exit the Releases screen,\r\n\r\n"
        "you will be given the option to create the Detailing (.det) file, \r\n\r\n"
        "which is required prior to working on a new release in DorozAZU Detailing.\r\n\r\n";
    const struct {
        const char* road;
        std::function<void(jobs::frmRelmaster&)> go;
    } roads[] = {
        {"double-click on the line number", [](jobs::frmRelmaster& r) { r.zgrid.userdblclickcell(0, 1); }},
        {"double-click on a cell", [](jobs::frmRelmaster& r) { r.zgrid.userdblclickcell(4, 1); }},
        {"F1", [](jobs::frmRelmaster& r) {
             r.zactivaterowcol(1, 1);
             r.zgrid.userkey(platform::vbKeyF1);
         }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        CADfrmzgetrelno& s = open("");
        ASSERT_EQ(s.txtRelno.text(), " ");
        bool releasesclosed = false, jobsclosed = false;
        std::size_t alerts = 0;
        ui.onmodal("frmRadazudiv", [&](platform::Form& f) {
            auto& jobscreen = dynamic_cast<jobs::frmRadazudiv&>(f);
            // The click opens the releases screen, whose handler below runs inside this call. When
            // it returns, the job screen must already have closed itself.
            jobscreen.cmdMenubutton.userclick();
            jobsclosed = !jobscreen.loaded();
        });
        ui.onmodal("frmRelmaster", [&](platform::Form& f) {
            auto& r = dynamic_cast<jobs::frmRelmaster&>(f);
            // The empty line after the last release has no bar list to go to.
            ui.expectmsgboxtitled("Add New Release 1001-   (At Line 2)", platform::vbNo);
            // Only the difference is counted, as sounds may have been played earlier in the test.
            const std::size_t before = ui.sounds().size();
            r.zgrid.userdblclickcell(0, 2);
            alerts = ui.sounds().size() - before;
            EXPECT_TRUE(r.loaded());
            road.go(r);
            releasesclosed = !r.loaded();
        });
        ui.expectmsgbox(question, "Job and Releases Screens", platform::vbOK);
        s.cmdJobandrelsscreens.userclick();
        EXPECT_EQ(alerts, 1u);
        EXPECT_TRUE(releasesclosed);
        EXPECT_TRUE(jobsclosed);
        EXPECT_FALSE(s.loaded());
        EXPECT_EQ(app::state().cad.currentdwgrelno, sample);
        EXPECT_FALSE(app::state().jobs.startedfromcad);
        // The request must be used up by now, or a later opening would jump to this release again.
        EXPECT_EQ(jobs::barlistrequest(), "");
        ASSERT_FALSE(readlist().empty());
        EXPECT_EQ(readlist().front().substr(0, 13), line(sample));
        screen.reset();
    }

    // Closing the releases screen with its exit button opens nothing.
    CADfrmzgetrelno& s = open(sample);
    ui.onmodal("frmRadazudiv", [&](platform::Form& f) {
        dynamic_cast<jobs::frmRadazudiv&>(f).cmdMenubutton.userclick();
        // The releases screen's exit button leaves the job screen open, so it is closed here.
        f.Unload();
    });
    ui.onmodal("frmRelmaster", [&](platform::Form& f) { dynamic_cast<jobs::frmRelmaster&>(f).cmdExit.userclick(); });
    ui.expectmsgbox(question, "Job and Releases Screens", platform::vbOK);
    s.cmdJobandrelsscreens.userclick();
    EXPECT_TRUE(s.loaded());
    EXPECT_EQ(jobs::barlistrequest(), "");
}

// Only the first field of the first line counts: quotes are removed, the text ends at a comma, and
// an empty first line gives no release even when a second line has one.
TEST_F(ReleaseEntry, LastCadFileIsReadWhateverItHolds) {
    const std::string path = app::pathondrivec(app::state().settings.miscfolder) + "lastcad.TXT";
    struct Case {
        std::string bytes;
        std::string relno;
    } cases[] = {
        {"T678-1\r\n", "T678-1"}, {"T678-2\n", "T678-2"}, {"", ""}, {"\"T678-3\" , more\r\n", "T678-3"},
        {std::string("\0\0\r\n", 4), ""}, {"\r\nT678-4\r\n", ""},
    };
    detailing::CADfrmBarlst barlst;
    for (const Case& c : cases) {
        platform::writewholefile(path, c.bytes);
        // Starts from a value no case expects, so an empty result proves that the method cleared
        // it.
        std::string relno = "X";
        barlst.zzcadlastrelget(relno);
        EXPECT_EQ(relno, c.relno) << c.bytes;
    }
    // A missing file gives an empty release as well, not an error.
    platform::removefile(path);
    std::string relno = "X";
    barlst.zzcadlastrelget(relno);
    EXPECT_EQ(relno, "");
}

}  // namespace
