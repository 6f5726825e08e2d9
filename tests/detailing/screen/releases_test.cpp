// A release's life on the detailing screen, started as the program starts:
// a release of the job master without a detailing file gets one, the copy
// form and its refusals, the job lock (taken by an exclusive create, given
// back only by the station that took it and only after the release is
// saved), New Release, and typed lines surviving a save and a new start.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <deque>
#include <fstream>
#include <filesystem>
#include <memory>

#include "app/units/barsizes.h"
#include "app/startup/closing.h"
#include "app/startup/files.h"
#include "app/language/text.h"
#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "bending/weights/weights.h"
#include "cad/preferences/cadprefs.h"
#include "cad/preferences/cadsetup.h"
#include "cad/connection/releasedrawing.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/records/lockfiles.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/settings/settings.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/screen/cadfrmzgetrelno.h"
#include "jobs/screens/frmrelmaster.h"
#include "platform/files/filesystem.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/instance.h"
#include "platform/files/paths.h"
#include "platform/files/textcodec.h"
#include "support/noticesseen.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/processcounters.h"
#include "support/temproot.h"

namespace {

using detailing::CADfrmBarlst;
using detailing::CADfrmzgetrelno;
using testsupport::BarlineBuilder;

// Starts with T678-1 in the job master but without its detailing file. start() runs the whole
// opening, the release entry included: the handler set in SetUp answers it from the answers queue
// and notes in offered what each asking showed. The ended counter tells how often the screen asked
// for the end of the program.
class Releases : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::ensuredefaultinstallation();
        testsupport::noticesseen();
        app::resetstate();
        datafiles::readparms();
        // Job T678 with release T678-1 in the job master and its release file.
        std::vector<datafiles::Jobrecord> jobs;
        // The job file is written back as a whole below, so the jobs the installation brought are
        // read first and T678 is added to them.
        ASSERT_TRUE(datafiles::readradazudiv(jobs));
        datafiles::Jobrecord job;
        job.Jobnumber = "T678";
        job.Jobname = "RIVER BRIDGE";
        job.customer = "ACME";
        job.szish = "I";
        job.lenim = "I";
        jobs.push_back(job);
        ASSERT_TRUE(datafiles::writeradazudiv(jobs, app::state().settings.datadrive));
        // Releases count from 1; element 0 is a placeholder.
        std::vector<datafiles::Releaserecord> releases(2);
        releases[1].Releasenumber = "T678-1";
        releases[1].Materialusage = "PIERS";
        ASSERT_TRUE(datafiles::writerelease("T678", releases));
        // Reset and read again so that a test begins as a newly started program, without anything
        // the writing above left in the state.
        app::resetstate();
        datafiles::readparms();
        app::state().core.cadedition = true;
        // The entry screen is modal and is opened during the start, so its answers have to be
        // arranged beforehand.
        ui.onmodal("CADfrmzgetrelno", [this](platform::Form& f) {
            auto& screen = dynamic_cast<CADfrmzgetrelno&>(f);
            offered.push_back(screen.txtRelno.text());
            // With no answer left the handler leaves by the exit button. This is what ends the
            // tests whose last entry is refused, as the opening would otherwise ask again.
            if (answers.empty()) {
                screen.cmdExitdorozazu.userclick();
                return;
            }
            screen.txtRelno.setText(answers.front());
            // Removed before Okay is clicked, so that the next asking finds the next answer.
            answers.pop_front();
            screen.cmdOkay.userclick();
        });
    }
    // The instance lock belongs to the process, not to the screen, so it is given back separately
    // once the screen is gone.
    void TearDown() override {
        screen.reset();
        platform::releaseinstancelock();
        AppTest::TearDown();
    }

    void setcadpref(int line, const std::string& value) {
        const std::string path = cad::cadprefsfile();
        auto lines = platform::splitlines(platform::readwholefile(path));
        // A shorter file gets empty lines up to the one wanted.
        if (lines.size() < static_cast<std::size_t>(line)) lines.resize(line);
        std::string& l = lines[line - 1];
        l.resize(40, ' ');
        l = l.substr(0, 40) + value;
        platform::writewholefile(path, platform::joinlines(lines));
    }
    // A detailing file of n lines with a header of its own.
    void writedet(const std::string& relno, int n, const std::string& matusage) {
        datafiles::Jobrecord job;
        job.Jobnumber = "T678";
        job.Jobname = "RIVER BRIDGE";
        datafiles::Releaserecord release;
        release.Releasenumber = relno;
        release.Materialusage = matusage;
        std::vector<datafiles::Barline> lines(static_cast<std::size_t>(n) + 1);
        // The quantity equals the line number, so a test can tell which line it has read back. A
        // foot is 48 in this length, so 480 is ten feet.
        for (int i = 1; i <= n; ++i) lines[static_cast<std::size_t>(i)] = BarlineBuilder().qty(i).size("#5").taglen(480);
        datafiles::writebarlist(datafiles::barlistpath(relno), lines, true, job, release);
    }
    CADfrmBarlst& start() {
        screen = std::make_unique<CADfrmBarlst>();
        // Set before Show(), because the opening runs inside it and may already end the program
        // there.
        screen->endrun = [this] { ++ended; };
        screen->Show();
        return *screen;
    }
    std::string detback(const std::string& name) {
        return app::state().settings.datadrive + "\\ZORVA97\\DATA\\DETBACK\\" + name;
    }

    testsupport::TempRoot root{"C"};
    std::unique_ptr<CADfrmBarlst> screen;
    std::deque<std::string> answers;
    std::vector<std::string> offered;
    int ended = 0;
};

// The new file has to be a full detailing file carrying the job master's data, and opening it must
// leave the same traces as opening an old one.
TEST_F(Releases, MissingDetailingFileIsCreatedFromTheJobMasterAndOpened) {
    answers = {"T678-1"};
    CADfrmBarlst& s = start();
    const std::string det = datafiles::barlistpath("T678-1");
    ASSERT_EQ(s.detfilename, det);
    EXPECT_EQ(ended, 0);
    // 3000 for the heads and 500 for one bar line: a new release starts with a single line.
    EXPECT_EQ(app::filelength(det), 3500);
    datafiles::Jobrecord job;
    datafiles::Releaserecord release;
    datafiles::readbarlistheads2(det, job, release);
    EXPECT_EQ(job.Jobnumber.text(), "T678");
    EXPECT_EQ(release.Releasenumber.text(), "T678-1");
    EXPECT_EQ(release.Materialusage.text(), "PIERS");
    // The opened release is noted at once; the next start offers it from this file.
    EXPECT_EQ(platform::readwholefile(app::pathondrivec(app::state().settings.miscfolder) + "lastcad.TXT"),
              "T678-1\r\n");
    // Opening makes the backups numbered 1 and 3. Number 2 is made when a copy replaces a list, as
    // a later test shows.
    EXPECT_TRUE(app::fileexists(detback("T678-1.DET1")));
    EXPECT_TRUE(app::fileexists(detback("T678-1.DET3")));
    EXPECT_FALSE(app::fileexists(detback("T678-1.DET2")));
}

// The same entry that creates the file in a normal run must create nothing here, so the release
// counts as not found.
TEST_F(Releases, ReadOnlyRunFindsNoRelease) {
    setcadpref(92, "Y");
    ui.expectmsgbox("DorozAZU: Do you want to Set Read Only Mode - No Changes allowed?", platform::vbYes);
    ui.expectmsgbox("DorozAZU Read Only Mode is now set for this session - No Changes allowed", platform::vbOK);
    ui.expectmsgbox("T678-1: Release not found.", "Detailing File Not Found", platform::vbOK);
    answers = {"T678-1"};
    start();
    EXPECT_FALSE(app::fileexists(datafiles::barlistpath("T678-1")));
    // The refusal leads back to the entry screen, which finds no answer left and exits.
    EXPECT_EQ(ended, 1);
}

// A release not found: Yes opens the job master and the releases screen
// on its job, where the release is added; the release gone to from there
// is opened. Closing the screens instead comes back to the release entry,
// and Cancel says that the program ends.
TEST_F(Releases, AReleaseNotFoundIsAddedOnItsJobsScreens) {
    const std::string notfound = "T678-2: Release not found.\r\nLaunch ZORVA 97 to create this Detailing file?";
    // Row 1 holds T678-1, so the first free row, where the new release is offered, is 2.
    const std::string offer = "Do you want to continue ?\r\n\r\n\r\nClick YES below to proceed with:\r\n\r\n"
                              "Add New Release T678-   (At Line 2)";
    {
        SCOPED_TRACE("added and gone to");
        answers = {"T678-2"};
        ui.expectmsgbox(notfound, "Detailing File Not Found", platform::vbYes);
        std::string job;
        ui.onmodal("frmRelmaster", [&](platform::Form& f) {
            auto& r = dynamic_cast<jobs::frmRelmaster&>(f);
            // Noted on entry to show that the screen opened on the job of the release that was
            // typed.
            job = app::trimnulls(app::state().core.currentjob.Jobnumber.raw());
            ui.expectmsgbox(offer, "Add New Release T678-   (At Line 2)", platform::vbYes);
            // Going to the empty row brings up the offer, and Yes starts the new release with
            // T678- in place. Typing 2 is then enough to make T678-2.
            r.zactivaterowcol(2, 1);
            r.zgrid.usertype("2\t");
            r.zactivaterowcol(2, 1);
            // Closing, the screen offers the files that are missing.
            ui.expectmsgboxtitled("Create Detailing (.det) file for: T678-1?", platform::vbCancel);
            // Leaves for the release on the active row; closing the screen on the way brings the
            // question about T678-1, whose file is still missing.
            r.cmdGotolist.userclick();
        });
        CADfrmBarlst& s = start();
        ui.verify();
        EXPECT_EQ(job, "T678");
        EXPECT_EQ(s.detfilename, datafiles::barlistpath("T678-2"));
        EXPECT_EQ(ended, 0);
        // Opened without the release entry asking again.
        EXPECT_EQ(offered.size(), 1u);
        std::vector<datafiles::Releaserecord> releases(2);
        ASSERT_TRUE(datafiles::readrelease("T678", releases));
        // Element 0, T678-1 and the added one make three; checked before element 2 is read.
        ASSERT_GE(releases.size(), 3u);
        EXPECT_EQ(releases[2].Releasenumber.text(), "T678-2");
        // The next block starts the program anew in the same process, so both the screen and the
        // instance lock have to go first.
        screen.reset();
        platform::releaseinstancelock();
    }
    {
        SCOPED_TRACE("screens closed");
        offered.clear();
        answers = {"T678-3"};
        ui.expectmsgbox("T678-3: Release not found.\r\nLaunch ZORVA 97 to create this Detailing file?",
                        "Detailing File Not Found", platform::vbYes);
        // Set anew before the start, since the first block's handler refers to a variable that
        // ended with that block.
        ui.onmodal("frmRelmaster", [&](platform::Form& f) {
            ui.expectmsgboxtitled("Create Detailing (.det) file for: T678-1?", platform::vbCancel);
            f.Unload();
        });
        ui.onmodal("frmRadazudiv", [&](platform::Form& f) { f.Unload(); });
        start();
        ui.verify();
        // Once for T678-3 and once more after the screens were closed; the second asking finds no
        // answer and exits.
        EXPECT_EQ(offered.size(), 2u);
        EXPECT_EQ(ended, 1);
        screen.reset();
        platform::releaseinstancelock();
    }
    {
        SCOPED_TRACE("Cancel");
        // The block before ended by an exit, so the counter and the flag are put back, or this
        // block would start with the end already requested.
        ended = 0;
        app::state().cad.exitrequested = false;
        answers = {"T678-4"};
        ui.expectmsgbox("T678-4: Release not found.\r\nLaunch ZORVA 97 to create this Detailing file?",
                        "Detailing File Not Found", platform::vbCancel);
        ui.expectmsgbox("T678-4: no release was opened.\r\n\r\nDorozAZU ends now.", "No Release Opened",
                        platform::vbOK);
        start();
        ui.verify();
        // Cancel ends the run directly after the message, without another asking.
        EXPECT_EQ(ended, 1);
    }
}

// The refused entries come one after another in a single start, each leading back to the entry
// screen; only the last is accepted. It shows that small letters and stray blanks do not matter.
TEST_F(Releases, CopyFormAndItsRefusals) {
    writedet("T678-1", 3, "PIERS");
    // The old release's side files and drawing go along.
    const std::string oldbase = datafiles::barlistpath("T678-1").substr(0, datafiles::barlistpath("T678-1").size() - 4);
    platform::writewholefile(oldbase + ".DEE", std::string(34, 'E'));
    platform::writewholefile(oldbase + ".DEC", std::string(258, 'C'));
    // The drawing folder is the CAD preferences' one, read as the program starts.
    cad::loadcadprefs();
    app::makefolder(cad::caddrawingfolder());
    platform::writewholefile(cad::releasedrawingpath("T678-1"), "0\r\nEOF\r\n");
    // Each typed entry is paired with the one message it brings. An entry with nothing before the
    // comma is no copy form: it is looked up as a release name, and No goes back to the entry.
    struct Case {
        const char* typed;
        const char* prompt;
        const char* title;
        int answer;
    } cases[] = {
        {"T678-55,COPY", "T678-55,COPY is not a valid entry: Please try again.", "Invalid Entry", platform::vbOK},
        {"T678-55,COPY T678-9", "T678-9: Release not found. Please try again.", "Detailing File Not Found",
         platform::vbOK},
        {",COPYT678-1", ",COPYT678-1: Release not found.\r\nLaunch ZORVA 97 to create this Detailing file?",
         "Detailing File Not Found", platform::vbNo},
        // Copied onto itself the release would be lost.
        {"T678-1,COPY T678-1", "T678-1,COPYT678-1 is not a valid entry: Please try again.", "Invalid Entry",
         platform::vbOK},
        {" t678-55 ,copy T678-1", "Copy files: T678-1 to T678-55", "DorozAZU Files successfully copied.",
         platform::vbOK},
    };
    for (const Case& c : cases) {
        answers.push_back(c.typed);
        ui.expectmsgbox(c.prompt, c.title, c.answer);
    }
    CADfrmBarlst& s = start();
    const std::string det = datafiles::barlistpath("T678-55");
    ASSERT_EQ(s.detfilename, det);
    EXPECT_EQ(app::filelength(det), 3000 + 3 * 500);
    datafiles::Jobrecord job;
    datafiles::Releaserecord release;
    datafiles::readbarlistheads2(det, job, release);
    // The copy carries its own number, while the material comes along from the source.
    EXPECT_EQ(release.Releasenumber.text(), "T678-55");
    EXPECT_EQ(release.Materialusage.text(), "PIERS");
    EXPECT_EQ(s.barlist()[3].qty, 3);
    const std::string newbase = det.substr(0, det.size() - 4);
    EXPECT_EQ(platform::readwholefile(newbase + ".DEE"), std::string(34, 'E'));
    EXPECT_EQ(platform::readwholefile(newbase + ".DEC"), std::string(258, 'C'));
    // The 258 bytes of the .DEC file are one record; with the placeholder at 0 that makes two
    // elements.
    EXPECT_EQ(app::state().cad.drawnitems.size(), 2u);
    EXPECT_EQ(platform::readwholefile(cad::releasedrawingpath("T678-55")), "0\r\nEOF\r\n");
    // Its opening copy of the drawing.
    EXPECT_EQ(platform::readwholefile(cad::caddrawingfolder() + "BACKDWG\\T678-55.DWY"), "0\r\nEOF\r\n");
}

// Opening normally refreshes the .DWY copy from the drawing. When the drawing is refused that step
// must be left out, or the last good copy would be replaced by the bad one.
TEST_F(Releases, DrawingThatCannotBeReadKeepsTheOpeningCopyOfTheLastSession) {
    writedet("T678-1", 2, "PIERS");
    cad::loadcadprefs();
    app::makefolder(cad::caddrawingfolder() + "BACKDWG");
    const std::string dwy = cad::caddrawingfolder() + "BACKDWG\\T678-1.DWY";
    platform::writewholefile(dwy, "0\r\nEOF\r\n");
    // Not a drawing past its first group: the reader refuses it.
    platform::writewholefile(cad::releasedrawingpath("T678-1"), "0\r\nSECTION\r\nSECTION\r\n");
    ui.expectmsgboxtitled("T678-1", platform::vbOK);
    answers = {"T678-1"};
    CADfrmBarlst& s = start();
    // The refused drawing does not stop the opening; the bar list still comes up.
    ASSERT_EQ(s.detfilename, datafiles::barlistpath("T678-1"));
    ui.verify();
    // The copy a revert would bring back is still the last readable drawing.
    EXPECT_EQ(platform::readwholefile(dwy), "0\r\nEOF\r\n");
    // The unreadable file is left byte for byte as it was found.
    EXPECT_EQ(platform::readwholefile(cad::releasedrawingpath("T678-1")), "0\r\nSECTION\r\nSECTION\r\n");
}

// A drawing cut short is read as far as it goes and said; it does not
// replace the last session's opening copy either.
TEST_F(Releases, DrawingReadOnlyInPartKeepsTheOpeningCopyOfTheLastSession) {
    writedet("T678-1", 2, "PIERS");
    cad::loadcadprefs();
    app::makefolder(cad::caddrawingfolder() + "BACKDWG");
    const std::string dwy = cad::caddrawingfolder() + "BACKDWG\\T678-1.DWY";
    platform::writewholefile(dwy, "0\r\nEOF\r\n");
    // The file ends after its second line, so the reader gets one group and no EOF; the message
    // names that line.
    platform::writewholefile(cad::releasedrawingpath("T678-1"), "0\r\nSECTION\r\n");
    ui.expectmsgbox("The drawing of T678-1 is damaged. What could be read is open; this was passed over:\r\nline 2: "
                    "the file ends without EOF.\r\n\r\nIts file stays as it is until work drawn in it is saved.",
                    "T678-1", platform::vbOK);
    answers = {"T678-1"};
    CADfrmBarlst& s = start();
    ASSERT_EQ(s.detfilename, datafiles::barlistpath("T678-1"));
    ui.verify();
    EXPECT_EQ(platform::readwholefile(dwy), "0\r\nEOF\r\n");
    EXPECT_EQ(platform::readwholefile(cad::releasedrawingpath("T678-1")), "0\r\nSECTION\r\n");
}

// Side files far larger than their reader takes (3 GB, sparse) are
// refused by the reader and skipped by the opening's backups, which say so
// once for each file; the bar list is backed up as ever.
TEST_F(Releases, HugeSideFilesAreNotCopiedToTheBackups) {
    writedet("T678-1", 12, "PIERS");
    const std::string det = datafiles::barlistpath("T678-1");
    for (const char* ext : {".DEE", ".DEC"}) {
        const std::string host = platform::hostpath(app::replacetext(det, ".DET", ext));
        // One byte creates the file, and the stream closes at the end of this statement. The
        // truncate below then stretches it to 3 * 2^30 bytes without writing them.
        std::ofstream(host).put('\0');
        ASSERT_EQ(::truncate(host.c_str(), std::int64_t{3} << 30), 0);
    }
    ui.expectmsgboxtitled("Backup Not Made").expectmsgboxtitled("Backup Not Made");
    ui.expectmsgboxtitled("File Not Read").expectmsgboxtitled("File Not Read");
    answers = {"T678-1"};
    // Taken just before the start, so that writing the files above does not count.
    const std::uint64_t before = testsupport::bytesmoved();
    CADfrmBarlst& s = start();
    // Neither 3 GB file is read or copied.
    EXPECT_LT(testsupport::bytesmoved() - before, std::uint64_t{64} << 20);
    ASSERT_EQ(s.detfilename, det);
    ui.verify();
    std::vector<std::string> skipped;
    for (const std::string& m : ui.messages())
        if (m.rfind("No backup copy is made of", 0) == 0) skipped.push_back(m);
    ASSERT_EQ(skipped.size(), 2u);
    const std::string dee = skipped[0], dec = skipped[1];
    // 3 * 2^30 is the 3221225472 named in the message.
    EXPECT_NE(dee.find("No backup copy is made of " + app::replacetext(det, ".DET", ".DEE") + ": it holds 3221225472 bytes"),
              std::string::npos)
        << dee;
    EXPECT_NE(dec.find(app::replacetext(det, ".DET", ".DEC")), std::string::npos) << dec;
    for (const char* tag : {"1", "3"}) {
        EXPECT_TRUE(app::fileexists(detback("T678-1.DET" + std::string(tag))));
        EXPECT_FALSE(app::fileexists(detback("T678-1.DEE" + std::string(tag))));
        EXPECT_FALSE(app::fileexists(detback("T678-1.DEC" + std::string(tag))));
    }
    // A save's backups say nothing more.
    s.cmdSavefile.userclick();
    // No further message was expected, so a repeated notice during the save would fail here.
    ui.verify();
    EXPECT_FALSE(app::fileexists(app::replacetext(det, ".DET", ".DEZ")));
    EXPECT_FALSE(app::fileexists(app::replacetext(det, ".DET", ".DEX")));
    s.userclose();
}

// A reserved device name brings two messages, one for the name and one for the entry. The second
// shows the entry as it was taken in, with its blank removed.
TEST_F(Releases, DeviceNameInTheCopyFormIsNoValidEntry) {
    writedet("T678-1", 1, "PIERS");
    answers = {"CON,COPY T678-1"};
    ui.expectmsgbox("CON -- is a Microsoft Reserved Name, and is Invalid for usage here.\r\n\r\n"
                    "Please try entering a different name.",
                    "Invalid Name: CON", platform::vbOK);
    ui.expectmsgbox("CON,COPYT678-1 is not a valid entry: Please try again.", "Invalid Entry", platform::vbOK);
    start();
    EXPECT_EQ(ended, 1);
}

// Only the bar lines are replaced. The old list is kept whole as backup 2, and the target keeps
// its own heads.
TEST_F(Releases, CopyOverAListKeepsItAsItsBackupAndItsHeader) {
    writedet("T678-1", 2, "PIERS");
    writedet("T678-55", 6, "WALLS");
    const std::string before = platform::readwholefile(datafiles::barlistpath("T678-55"));
    answers = {"T678-55,COPY T678-1"};
    ui.expectmsgbox("Copy files: T678-1 to T678-55", "DorozAZU Files successfully copied.", platform::vbOK);
    CADfrmBarlst& s = start();
    EXPECT_EQ(platform::readwholefile(detback("T678-55.DET2")), before);
    datafiles::Jobrecord job;
    datafiles::Releaserecord release;
    datafiles::readbarlistheads2(s.detfilename, job, release);
    EXPECT_EQ(release.Materialusage.text(), "WALLS");
    EXPECT_EQ(release.Releasenumber.text(), "T678-55");
    // Two lines from the source instead of the six before: 3000 + 2 * 500 = 4000.
    EXPECT_EQ(app::filelength(s.detfilename), 3000 + 2 * 500);
}

// The lock file written here stands for another station. Its contents are compared afterwards, so
// a lock deleted and made again would be noticed too.
TEST_F(Releases, JobLockIsTakenOnlyWithThePreferenceAndNotFromAnother) {
    writedet("T678-1", 1, "PIERS");
    const std::string lock = datafiles::folderlockpath("T678");
    {
        // Without the preference no lock file is touched.
        platform::writewholefile(lock, "other station\r\n");
        // This opening succeeds in spite of the lock, as the preference is not yet set.
        answers = {"T678-1"};
        start().userclose();
        EXPECT_EQ(platform::readwholefile(lock), "other station\r\n");
        screen.reset();
        platform::releaseinstancelock();
        // From here the run is set up as a new start, and offered is emptied so that its count
        // begins again.
        app::resetstate();
        datafiles::readparms();
        app::state().core.cadedition = true;
        offered.clear();
    }
    setcadpref(139, "Y");
    const std::string inuse =
        "T678: Job File is Being Used by Someone Else - Please Try Later\r\n" + std::string(71, '_') +
        "\r\n\r\nNote: If you are SURE nobody else is in this job,\r\n"
        "then you can clear this condition with these steps:\r\n\r\n"
        "Run ZORVA 97, then on the Master Menu in ZORVA 97,\r\n"
        "click on SETUP then click on 'Clear All File Locks'";
    ui.expectmsgbox(inuse, "Job T678 Is In Use", platform::vbOK);
    // Held by another station: back to the entry screen, then another job.
    answers = {"T678-1", app::samplereleasenumber};
    CADfrmBarlst& s = start();
    EXPECT_EQ(offered.size(), 2u);
    EXPECT_EQ(s.detfilename, datafiles::barlistpath(app::samplereleasenumber));
    EXPECT_TRUE(datafiles::isfolderlocked(app::samplejobnumber));
    s.userclose();
    // The other station's lock stays; only this station's own goes.
    EXPECT_EQ(platform::readwholefile(lock), "other station\r\n");
    EXPECT_FALSE(datafiles::isfolderlocked(app::samplejobnumber));
}

// The events of the bar-list and lock folders, in order: "W:name" for a
// file written in place, "D:name" for a file deleted.
class FolderEvents {
public:
    // The descriptor does not block, so events() can stop when nothing is waiting. Events are
    // collected from construction on; what happened in the folders before is not seen.
    explicit FolderEvents(const std::vector<std::string>& folders) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        // A file that is written under another name and then renamed arrives as IN_MOVED_TO, which
        // is how a save shows up here.
        for (const auto& f : folders) ::inotify_add_watch(fd_, platform::hostpath(f).c_str(), IN_MOVED_TO | IN_DELETE);
    }
    ~FolderEvents() { ::close(fd_); }
    // Empties the queue, so each call returns only what happened since the one before.
    std::vector<std::string> events() {
        std::vector<std::string> out;
        // Aligned for inotify_event because the records are read in place through a cast pointer.
        alignas(inotify_event) char buffer[16 * 1024];
        // The read gives -1 once the queue is empty, which ends the loop.
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(at);
                // The name field may be absent, in which case the length is 0 and the name must
                // not be read.
                const std::string name = e->len ? e->name : "";
                // Names with a leading dot are passed over, so helper files of that kind do not
                // appear in the order.
                if (!name.empty() && name[0] != '.') out.push_back(((e->mask & IN_DELETE) ? "D:" : "W:") + name);
                // Records differ in length: the fixed part is followed by the name field, whose
                // length includes its padding.
                at += sizeof(inotify_event) + e->len;
            }
        }
        return out;
    }

private:
    int fd_;
};

// Were the lock given up first, another station could open the job and read the list as it was
// before the save. The order is therefore checked on both ways out of a release.
TEST_F(Releases, LockGoesOnlyAfterTheListIsSavedAtNewReleaseAndClosing) {
    writedet("T678-1", 2, "PIERS");
    setcadpref(139, "Y");
    answers = {"T678-1", app::samplereleasenumber};
    CADfrmBarlst& s = start();
    const std::string lock = datafiles::folderlockpath("T678");
    ASSERT_TRUE(app::fileexists(lock));
    const std::string det = datafiles::barlistpath("T678-1");
    // Watching starts after the opening, so the files written by it are not among the events. Both
    // paths are cut at their last backslash to get the folders.
    FolderEvents watch({det.substr(0, det.rfind('\\')), lock.substr(0, lock.rfind('\\'))});
    // Both events must be there before their places are compared. A failing ASSERT leaves only
    // this lambda, not the test.
    auto order = [&](const std::vector<std::string>& events, const std::string& first, const std::string& then) {
        const auto a = std::find(events.begin(), events.end(), first);
        const auto b = std::find(events.begin(), events.end(), then);
        ASSERT_NE(a, events.end()) << first;
        ASSERT_NE(b, events.end()) << then;
        EXPECT_LT(a - events.begin(), b - events.begin());
    };
    // The length-mode view is left first, or the save would write nothing.
    s.lengthmodeswitched = true;
    s.cmdNewrelease.userclick();
    EXPECT_FALSE(s.lengthmodeswitched);
    // The call also empties the queue, so the check after the closing sees the second release's
    // events alone.
    order(watch.events(), "W:T678-1.DET", "D:T678.LOC");
    ASSERT_EQ(s.detfilename, datafiles::barlistpath(app::samplereleasenumber));
    EXPECT_TRUE(datafiles::isfolderlocked(app::samplejobnumber));
    s.userclose();
    order(watch.events(), "W:" + std::string(app::samplereleasenumber) + ".DET",
          "D:" + std::string(app::samplejobnumber) + ".LOC");
}

TEST_F(Releases, SigtermOrSighupClosesAsTheWindowDoesAndLeavesNoLockFile) {
    // Must come before the first signal is sent: with the default handling, SIGTERM or SIGHUP
    // would end the test process itself.
    const int wake = platform::watchendsignals();
    ASSERT_GE(wake, 0);
    setcadpref(139, "Y");
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        writedet("T678-1", 2, "PIERS");
        answers = {"T678-1"};
        CADfrmBarlst& s = start();
        const std::string lock = datafiles::folderlockpath("T678");
        ASSERT_TRUE(app::fileexists(lock));
        // Sent to this very process, as the system would do it from outside.
        ASSERT_EQ(::kill(::getpid(), signal), 0);
        // The program's event loop wakes on the descriptor and closes
        // between events.
        pollfd ready{wake, POLLIN, 0};
        // Waits at most a second for the descriptor to become readable, so a lost signal fails the
        // test and does not hang it.
        ASSERT_EQ(::poll(&ready, 1, 1000), 1);
        ASSERT_EQ(platform::takeendsignal(), signal);
        app::endbysignal();
        // Put back to false before the next round opens a release and its messages are answered by
        // the test again.
        platform::setanswerdefaults(false);
        EXPECT_FALSE(s.loaded());
        EXPECT_FALSE(app::fileexists(lock));
        // The whole root is searched, not just the known path, so a lock left in another folder is
        // found too.
        for (const auto& e : std::filesystem::recursive_directory_iterator(root.path())) {
            const std::string name = app::uppercase(e.path().filename().string());
            EXPECT_FALSE(name.ends_with(".LOC") || name.ends_with(".LCK")) << e.path();
        }
        // The second signal needs a program started anew, with the settings and the edition flag
        // restored as in SetUp.
        screen.reset();
        platform::releaseinstancelock();
        app::resetstate();
        datafiles::readparms();
        app::state().core.cadedition = true;
    }
}

// The drawing objects are kept in the shared state, so those of the first release must be dropped
// before the files of the second are made from it.
TEST_F(Releases, ClosedReleaseLeavesNoDrawingObjectsToTheNext) {
    writedet("T678-1", 1, "PIERS");
    const std::string dee = datafiles::barlistpath("T678-1").substr(0, datafiles::barlistpath("T678-1").size() - 4);
    // Two records of 34 bytes, filled with a letter so that they can be recognised if they turn up
    // in the second release.
    platform::writewholefile(dee + ".DEE", std::string(2 * 34, 'E'));
    platform::writewholefile(dee + ".DEC", std::string(258, 'C'));
    // The job master has a second release without a detailing file.
    std::vector<datafiles::Releaserecord> releases;
    ASSERT_TRUE(datafiles::readrelease("T678", releases));
    // Element 0, T678-1 and the new T678-2.
    releases.resize(3);
    releases[2].Releasenumber = "T678-2";
    ASSERT_TRUE(datafiles::writerelease("T678", releases));
    answers = {"T678-1", "T678-2"};
    CADfrmBarlst& s = start();
    // The two records read, plus the placeholder at 0.
    EXPECT_EQ(app::state().cad.extras.size(), 3u);
    s.cmdNewrelease.userclick();
    const std::string det2 = datafiles::barlistpath("T678-2");
    ASSERT_EQ(s.detfilename, det2);
    const std::string base2 = det2.substr(0, det2.size() - 4);
    // One blank record in each file; with the first release's objects left over it would be 68.
    EXPECT_EQ(app::filelength(base2 + ".DEE"), 34);
    EXPECT_EQ(app::filelength(base2 + ".DEC"), 258);
    // The zeros show that the record is blank, and not one of the first release's.
    EXPECT_EQ(platform::readwholefile(base2 + ".DEE"), std::string(34, '\0'));
}

TEST_F(Releases, NewReleaseStaysWhenTheChartIsWantedOrTheTruckWarningCancelled) {
    writedet("T678-1", 2, "PIERS");
    answers = {"T678-1"};
    CADfrmBarlst& s = start();
    const std::string det = s.detfilename;
    // A changed release: the chart is offered, Yes shows it and stays.
    s.releasechanged = true;
    ui.expectmsgbox("To not show this notice in the future, change the DorozAZU Preference on line 130 to: N\r\n"
                    "In the future, even if the DorozAZU Preference on line 130 is set to N,\r\n"
                    "you can view/print the Take Off Chart by clicking the 'TakeOff' button at the bottom of the "
                    "DorozAZU screen.\r\n\r\n\r\nRelease T678-1 has been changed during this DorozAZU session.\r\n\r\n"
                    "Would you like to see the Takeoff Chart for this release?\r\n\r\n",
                    "Takeoff Chart for Release T678-1", platform::vbYes);
    int charts = 0;
    ui.onmodal("frmViewfilebig", [&](platform::Form& f) {
        ++charts;
        f.Unload();
    });
    // The chart is shown first and printing is offered afterwards; No leaves it at the view.
    ui.expectmsgbox("Do you want to continue ?\r\n\r\n\r\nClick YES below to proceed with:\r\n\r\n"
                    "Take Off Chart Job: T678",
                    platform::vbNo);
    s.cmdNewrelease.userclick();
    ui.verify();
    EXPECT_EQ(charts, 1);
    EXPECT_EQ(s.detfilename, det);
    // Seeing the chart clears the mark, so the next click on New Release goes on to the truck
    // weight without asking about the chart.
    EXPECT_FALSE(s.releasechanged);
    EXPECT_EQ(offered.size(), 1u);
    // Over the truck limit, Cancel keeps the release too.
    app::state().settings.opt253 = 1;
    ui.expectmsgbox("Warning: Release exceeds truck weight: \r\n\r\n" +
                        bending::truckweighttext(bending::barlistweight(s.barlist(), 1, 2)),
                    "Release Too Heavy", platform::vbCancel);
    s.cmdNewrelease.userclick();
    ui.verify();
    EXPECT_EQ(s.detfilename, det);
    // The entry screen was not opened again, so the release was never left.
    EXPECT_EQ(offered.size(), 1u);
    // The limit is taken off before the closing, for which no warning is expected.
    app::state().settings.opt253 = 0;
    s.userclose();
}

// The question of leaving a release changed in the session.
std::string takeoffquestion(const std::string& release) {
    return "To not show this notice in the future, change the DorozAZU Preference on line 130 to: N\r\n"
           "In the future, even if the DorozAZU Preference on line 130 is set to N,\r\n"
           "you can view/print the Take Off Chart by clicking the 'TakeOff' button at the bottom of the DorozAZU "
           "screen.\r\n\r\n\r\nRelease " +
           release +
           " has been changed during this DorozAZU session.\r\n\r\n"
           "Would you like to see the Takeoff Chart for this release?\r\n\r\n";
}

// The inch mark typed with the height is removed, 6" becoming 6, while the width factor is kept as
// typed.
TEST_F(Releases, OpeningAsksTheTextSizeAndKeepsItWithTheRelease) {
    answers = {"T678-1"};
    ui.expectinputboxtitled("Drawing Settings - Text Height", "6\"");
    ui.expectinputboxtitled("Drawing Settings - Text Width Scale Factor", ".8");
    CADfrmBarlst& s = start();
    EXPECT_EQ(app::state().cad.calloutitems.at(1), "6");
    EXPECT_EQ(app::state().cad.calloutitems.at(2), ".8");
    s.userclose();
}

// Follows one line from the keys to the file and back through a complete new start, so nothing can
// come from memory.
TEST_F(Releases, TypedLineReadsBackAfterSaveCloseAndStart) {
    answers = {"T678-1"};
    {
        CADfrmBarlst& s = start();
        // The grid row is asked for and not assumed, since bar lines and grid rows are numbered
        // separately.
        const int row = s.gridrowforline(1);
        // The columns are quantity, size, length and mark; each text is finished with Enter, which
        // takes it into the bar line.
        for (const auto& [col, text] : std::vector<std::pair<int, std::string>>{
                 {15, "12"}, {16, "#5"}, {18, "20-0"}, {20, "501"}}) {
            s.zgrid.SetActiveCell(col, row);
            s.zgrid.usertype(text + "\r");
        }
        s.cmdSavefile.userclick();
        EXPECT_TRUE(s.lastsavecomplete);
        // The typed row marks the release changed.
        ui.expectmsgbox(takeoffquestion("T678-1"), "Takeoff Chart for Release T678-1", platform::vbNo);
        s.userclose();
    }
    // Screen, instance lock and state all go, so the lines checked below can only have been read
    // from the file.
    screen.reset();
    platform::releaseinstancelock();
    app::resetstate();
    datafiles::readparms();
    app::state().core.cadedition = true;
    // The next start offers the release last opened.
    answers = {"T678-1"};
    CADfrmBarlst& s = start();
    // The release comes from the last-release file, with the one blank that the entry screen adds.
    EXPECT_EQ(offered.back(), "T678-1 ");
    const auto& line = s.barlist()[1];
    EXPECT_EQ(line.qty, 12);
    EXPECT_EQ(line.szgr.text(), "#5");
    // The length typed as 20-0 is twenty feet; at 48 to the foot, quarter inches, that is 960.
    EXPECT_EQ(line.taglen, 20 * 48);
    EXPECT_EQ(line.mark.text(), "501");
    s.userclose();
}

}  // namespace
