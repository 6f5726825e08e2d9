// A release's work is never thrown away at its edges: a close or a release
// change whose save fails keeps the screen with the work; at a signal the
// work goes to a recovery copy that the next open offers; and the bar
// list, its side files and the drawing are always of one save, even when
// the program is killed between their writes. A save is done only when
// its journal is gone: one whose journal stays keeps the screen with the
// work. A recovery copy is weighed against the release on the drive (the
// same: not offered; older than the last save: No is the default), and
// one that cannot be read as the release's files are read, or whose bar
// list is no bar list, is refused, never put in place.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "app/startup/closing.h"
#include "app/startup/files.h"
#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "cad/connection/cadconnection.h"
#include "cad/connection/releasedrawing.h"
#include "cad/preferences/cadprefs.h"
#include "cad/sidefiles/drawnitems.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/records/lockfiles.h"
#include "datafiles/records/recordarrays.h"
#include "datafiles/settings/settings.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/screen/cadfrmzgetrelno.h"
#include "detailing/screen/wholesaves.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/filewriter.h"
#include "platform/files/paths.h"
#include "platform/files/textcodec.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/instance.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/filefaults.h"
#include "support/noticesseen.h"
#include "support/temproot.h"

namespace {

using detailing::CADfrmBarlst;
using detailing::CADfrmzgetrelno;
using testsupport::BarlineBuilder;

const std::string release = "T678-1";

class WholeSaves : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The user's state folder of the test, not the real one.
        statehome = root.path() + "/state";
        const char* old = std::getenv("XDG_STATE_HOME");
        if (old) oldstatehome = old;
        ::setenv("XDG_STATE_HOME", statehome.c_str(), 1);
        app::ensuredefaultinstallation();
        testsupport::noticesseen();
        app::resetstate();
        datafiles::readparms();
        app::state().core.cadedition = true;
        std::vector<datafiles::Jobrecord> jobs;
        ASSERT_TRUE(datafiles::readradazudiv(jobs));
        datafiles::Jobrecord job;
        job.Jobnumber = "T678";
        job.Jobname = "RIVER BRIDGE";
        jobs.push_back(job);
        ASSERT_TRUE(datafiles::writeradazudiv(jobs, app::state().settings.datadrive));
        std::vector<datafiles::Releaserecord> releases(2);
        releases[1].Releasenumber = release;
        ASSERT_TRUE(datafiles::writerelease("T678", releases));
        // The job lock, and no take-off chart question on the way out.
        setcadpref(139, "Y");
        setcadpref(130, "N");
        std::vector<datafiles::Barline> lines(3);
        for (int i = 1; i <= 2; ++i) lines[static_cast<std::size_t>(i)] = BarlineBuilder().qty(i).size("#5").taglen(480);
        datafiles::Releaserecord head;
        head.Releasenumber = release;
        datafiles::writebarlist(datafiles::barlistpath(release), lines, true, job, head);
        det = platform::hostpath(datafiles::barlistpath(release));
        fresh();
        ui.onmodal("CADfrmzgetrelno", [this](platform::Form& f) {
            auto& screen = dynamic_cast<CADfrmzgetrelno&>(f);
            if (answers.empty()) {
                screen.cmdExitdorozazu.userclick();
                return;
            }
            screen.txtRelno.setText(answers.front());
            answers.pop_front();
            screen.cmdOkay.userclick();
        });
    }
    void TearDown() override {
        testsupport::setbeforereplace(nullptr);
        screen.reset();
        platform::releaseinstancelock();
        AppTest::TearDown();
        if (oldstatehome.empty()) ::unsetenv("XDG_STATE_HOME");
        else ::setenv("XDG_STATE_HOME", oldstatehome.c_str(), 1);
    }

    void setcadpref(int line, const std::string& value) {
        const std::string path = cad::cadprefsfile();
        auto lines = platform::splitlines(platform::readwholefile(path));
        if (lines.size() < static_cast<std::size_t>(line)) lines.resize(line);
        std::string& l = lines[line - 1];
        l.resize(40, ' ');
        l = l.substr(0, 40) + value;
        platform::writewholefile(path, platform::joinlines(lines));
    }
    // A new run of the program on the same data root.
    void fresh() {
        screen.reset();
        platform::releaseinstancelock();
        app::resetstate();
        datafiles::readparms();
        app::state().core.cadedition = true;
    }
    CADfrmBarlst& start() {
        answers = {release};
        screen = std::make_unique<CADfrmBarlst>();
        screen->endrun = [] {};
        screen->Show();
        return *screen;
    }
    // Work since the last save: a third line, a drawing-extras record and
    // a drawn-items record for it, and a line in the drawing.
    void work(CADfrmBarlst& s) {
        s.barlist().resize(4);
        s.barlist()[3] = BarlineBuilder().qty(3).size("#6").taglen(600);
        int32_t last = 3;
        s.resetarraytotallines(last);
        auto& cad = app::state().cad;
        cad.extras.push_back(std::string(cad::extrasrecordsize, 'E'));
        cad.drawnitems.push_back(std::string(cad::drawnitemrecordsize, 'D'));
        ASSERT_TRUE(cad::caddoc());
        cad::caddoc()->modelspace().AddLine({0, 0, 0}, {120, 48, 0});
    }
    // The first session: the release's drawing and side files saved; the
    // entities the drawing starts with.
    int firstsave() {
        CADfrmBarlst& s = start();
        EXPECT_TRUE(cad::caddoc());
        if (!cad::caddoc()) return -1;
        const int drawn = cad::caddoc()->modelspace().Count();
        // The open finds the drawing where the save puts it.
        drawing = cad::caddoc()->drawing().path;
        EXPECT_EQ(drawing, platform::hostpath(cad::releasedrawingpath(release)));
        s.userclose();
        EXPECT_FALSE(s.loaded());
        return drawn;
    }
    std::string side(const std::string& ext) const { return det.substr(0, det.size() - 4) + ext; }
    // A file's size and a hash of its bytes: short enough to show.
    static std::string bytes(const std::string& host) {
        std::ifstream in(host, std::ios::binary);
        if (!in) return "(none)";
        const std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return std::to_string(all.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(all));
    }
    std::map<std::string, std::string> files() const {
        return {{"DET", bytes(det)}, {"DEE", bytes(side(".DEE"))}, {"DEC", bytes(side(".DEC"))},
                {"drawing", bytes(drawing)}};
    }
    // Lines in the bar-list file: 3000 bytes of header, 500 a line.
    int64_t detlines() const { return (static_cast<int64_t>(std::filesystem::file_size(det)) - 3000) / 500; }
    bool locked() const { return datafiles::isfolderlocked("T678"); }

    // A recovery copy of three lines for the release, kept at the time
    // given; its folder.
    std::string keptcopy(std::time_t kept) {
        std::vector<datafiles::Barline> lines(4);
        for (int i = 1; i <= 3; ++i) lines[static_cast<std::size_t>(i)] = BarlineBuilder().qty(i).size("#5").taglen(480);
        const std::string folder = detailing::writerecoverycopy(datafiles::barlistpath(release), lines, "", "");
        settime(folder + "/FILES.TXT", kept);
        return folder;
    }
    // A recovery copy of exactly what the drive holds now.
    std::string copyofdrive(std::time_t kept) {
        const std::string folder = detailing::recoveryfolder() + "/T678-1-20260101-000000-1";
        std::filesystem::create_directories(folder);
        std::string list = "ZORVA97 RECOVERY 1\r\n2026-01-01 00:00\r\n";
        for (const std::string& host : {det, side(".DEE"), side(".DEC"), drawing}) {
            const std::string name = host.substr(host.rfind('/') + 1);
            std::filesystem::copy_file(host, folder + "/" + name);
            list += name + "\t" + host + "\r\n";
        }
        platform::writefileatomic(folder + "/FILES.TXT", list);
        settime(folder + "/FILES.TXT", kept);
        return folder;
    }
    static void settime(const std::string& host, std::time_t when) {
        const struct timespec times[2] = {{when, 0}, {when, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, host.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << host;
    }
    // The entries of the recovery folder a later open would look at.
    std::vector<std::string> offered() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(detailing::recoveryfolder(), ec))
            if (e.path().filename().string()[0] != '.') names.push_back(e.path().filename());
        return names;
    }

    testsupport::TempRoot root{"C"};
    std::string statehome, oldstatehome, det, drawing;
    std::unique_ptr<CADfrmBarlst> screen;
    std::deque<std::string> answers;
};

// Every replacement of the file (a host path) fails as on a full disk.
void diskfullfor(const std::string& file) {
    testsupport::setbeforereplace([file](const std::string& target) { return target == file ? ENOSPC : 0; });
}

TEST_F(WholeSaves, CloseOrNewReleaseWhoseSaveFailsStaysWithTheWork) {
    struct Case {
        const char* what;
        const char* failing;  // the file that cannot be written: its extension, "dxf" the drawing
        bool newrelease;      // New Release, else the window's close
        const char* title;    // of the message that says why the save failed
    } cases[] = {
        {"bar list, close", ".DET", false, "Saving the Bar List"},
        {"drawing extras, close", ".DEE", false, "Saving the Bar List"},
        {"drawing, close", "dxf", false, "T678-1"},
        {"bar list, new release", ".DET", true, "Saving the Bar List"},
        {"drawing, new release", "dxf", true, "T678-1"},
    };
    firstsave();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        CADfrmBarlst& s = start();
        ASSERT_EQ(s.detfilename, datafiles::barlistpath(release));
        work(s);
        const auto before = files();
        diskfullfor(std::string(c.failing) == "dxf" ? drawing : side(c.failing));
        ui.expectmsgboxtitled(c.title);
        ui.expectmsgboxtitled(c.newrelease ? "New Release" : "Exiting DorozAZU");
        if (c.newrelease) s.cmdNewrelease.userclick();
        else s.userclose();
        ui.verify();
        // The screen keeps the release, its work and its job lock, and the
        // files stay as the last save left them, all of them.
        EXPECT_TRUE(s.loaded());
        EXPECT_TRUE(s.enabled());
        EXPECT_EQ(s.detfilename, datafiles::barlistpath(release));
        EXPECT_EQ(datafiles::lastusedline(s.barlist()), 3);
        EXPECT_TRUE(cad::caddoc());
        EXPECT_TRUE(locked());
        EXPECT_EQ(files(), before);
        // Room made, the same close goes through with everything.
        testsupport::setbeforereplace(nullptr);
        s.userclose();
        EXPECT_FALSE(s.loaded());
        EXPECT_FALSE(locked());
        EXPECT_EQ(detlines(), 3);
        EXPECT_NE(bytes(drawing), before.at("drawing"));
        EXPECT_EQ(app::filelength(datafiles::barlistpath(release).substr(0, datafiles::barlistpath(release).size() - 4) +
                                  ".DEE"),
                  2 * static_cast<int64_t>(cad::extrasrecordsize));
        // The next case starts from two lines again.
        fresh();
        CADfrmBarlst& again = start();
        again.barlist().resize(3);
        int32_t two = 2;
        again.resetarraytotallines(two);
        auto& cad = app::state().cad;
        cad.extras.assign(2, std::string(cad::extrasrecordsize, '\0'));
        cad.drawnitems.assign(2, std::string(cad::drawnitemrecordsize, '\0'));
        again.userclose();
    }
}

TEST_F(WholeSaves, SignalWithAFullDriveKeepsARecoveryCopyThatTheNextOpenOffers) {
    const int wake = platform::watchendsignals();
    ASSERT_GE(wake, 0);
    struct Case {
        const char* what;
        int answer;
    } cases[] = {{"put in place", platform::vbYes}, {"declined", platform::vbNo}};
    const int drawn = firstsave();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        CADfrmBarlst& s = start();
        const auto saved = files();
        work(s);
        diskfullfor(det);
        ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
        pollfd ready{wake, POLLIN, 0};
        ASSERT_EQ(::poll(&ready, 1, 1000), 1);
        ASSERT_EQ(platform::takeendsignal(), SIGTERM);
        app::endbysignal();
        platform::setanswerdefaults(false);
        testsupport::setbeforereplace(nullptr);
        // The program ended, its lock gone, the data drive as last saved.
        EXPECT_FALSE(s.loaded());
        EXPECT_FALSE(locked());
        EXPECT_EQ(files(), saved);
        ASSERT_TRUE(std::filesystem::exists(detailing::recoveryfolder()));
        ASSERT_EQ(std::distance(std::filesystem::directory_iterator(detailing::recoveryfolder()),
                                std::filesystem::directory_iterator()),
                  1);

        fresh();
        ui.expectmsgboxtitled("Recovery Copy of T678-1", c.answer);
        CADfrmBarlst& next = start();
        ui.verify();
        const bool restored = c.answer == platform::vbYes;
        EXPECT_EQ(datafiles::lastusedline(next.barlist()), restored ? 3 : 2);
        EXPECT_EQ(app::state().cad.extras.back() == std::string(cad::extrasrecordsize, 'E'), restored);
        EXPECT_EQ(cad::caddoc()->modelspace().Count(), drawn + (restored ? 1 : 0));
        EXPECT_EQ(detlines(), restored ? 3 : 2);
        // Offered once: the copy is gone either way.
        EXPECT_TRUE(std::filesystem::is_empty(detailing::recoveryfolder()));
        next.barlist().resize(3);
        int32_t two = 2;
        next.resetarraytotallines(two);
        app::state().cad.extras.assign(2, std::string(cad::extrasrecordsize, '\0'));
        app::state().cad.drawnitems.assign(2, std::string(cad::drawnitemrecordsize, '\0'));
        if (restored) cad::caddoc()->modelspace().Item(drawn).Delete();
        next.userclose();
    }
}

// A close asked again from inside the close's own save (the close box
// clicked, or a signal's closing, from one of its waits) is refused: the
// release is saved once, by the close under way, which ends the screen.
TEST_F(WholeSaves, ACloseAskedDuringTheClosesSaveIsRefusedAndTheReleaseSavedOnce) {
    firstsave();
    for (const char* during : {".DET", "dxf"}) {
        SCOPED_TRACE(during);
        fresh();
        CADfrmBarlst& s = start();
        work(s);
        const std::string file = std::string(during) == "dxf" ? drawing : det;
        std::map<std::string, int> replaced;
        bool stillopen = false;
        testsupport::setbeforereplace([&](const std::string& target) {
            if (++replaced[target] != 1 || target != file) return 0;
            s.userclose();
            stillopen = s.loaded();
            return 0;
        });
        s.userclose();
        testsupport::setbeforereplace(nullptr);
        EXPECT_TRUE(stillopen) << "the second close went through beneath the first";
        EXPECT_FALSE(s.loaded());
        EXPECT_EQ(replaced[det], 1);
        EXPECT_EQ(replaced[drawing], 1);
        EXPECT_EQ(detlines(), 3);
        EXPECT_FALSE(locked());
        EXPECT_FALSE(std::filesystem::exists(detailing::releasesavejournal(datafiles::barlistpath(release))));
    }
}

TEST_F(WholeSaves, AKillBetweenTheFilesOfASaveLeavesThemAllOfOneSave) {
    // A killed run leaves its job lock, as it always has.
    setcadpref(139, "N");
    const int drawn = firstsave();
    const auto saved = files();
    std::map<std::string, std::string> raw;
    for (const std::string& host : {det, side(".DEE"), side(".DEC"), drawing}) {
        std::ifstream in(host, std::ios::binary);
        raw[host] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string journal = detailing::releasesavejournal(datafiles::barlistpath(release));
    // Save button (the drawing with the list) and the close.
    for (const bool close : {false, true}) {
        bool finished = false;
        int killed = 0;
        for (int n = 1; !finished && n < 20; ++n) {
            SCOPED_TRACE(std::string(close ? "close" : "Save") + ", killed before replacement " + std::to_string(n));
            for (const auto& [host, bytes] : raw) platform::writefileatomic(host, bytes);
            fresh();
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                CADfrmBarlst& s = start();
                work(s);
                int replaced = 0;
                testsupport::setbeforereplace([&](const std::string&) {
                    if (++replaced == n) ::raise(SIGKILL);
                    return 0;
                });
                if (close) s.userclose();
                else s.cmdSavefile.userclick();
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            finished = !WIFSIGNALED(status);
            if (finished) {
                ASSERT_EQ(WEXITSTATUS(status), 0);
            } else {
                ASSERT_EQ(WTERMSIG(status), SIGKILL);
                ++killed;
            }

            // The next start: the cut-off save is undone, and says so.
            fresh();
            if (std::filesystem::exists(journal)) ui.expectmsgboxtitled("Saving the Bar List");
            CADfrmBarlst& s = start();
            ui.verify();
            const auto now = files();
            std::vector<std::string> older, newer;
            for (const auto& [name, bytes] : now) (bytes == saved.at(name) ? older : newer).push_back(name);
            EXPECT_TRUE(older.empty() || newer.empty()) << "older: " << ::testing::PrintToString(older)
                                                        << " newer: " << ::testing::PrintToString(newer);
            EXPECT_EQ(datafiles::lastusedline(s.barlist()), newer.empty() ? 2 : 3);
            EXPECT_EQ(cad::caddoc()->modelspace().Count(), drawn + (newer.empty() ? 0 : 1));
            EXPECT_FALSE(std::filesystem::exists(journal));
            s.userclose();
        }
        EXPECT_TRUE(finished);
        // Killed before each of the save's replacements: its journal, the
        // list, its two side files and the drawing at least.
        EXPECT_GE(killed, 5);
    }
}

TEST_F(WholeSaves, ASaveWhoseJournalCannotBeRemovedIsNotDoneAndTheCloseWaits) {
    struct Case {
        const char* what;
        bool readonly;  // the drive turned read-only: nothing can be put back either
    } cases[] = {{"an I/O error", false}, {"a read-only drive", true}};
    const int drawn = firstsave();
    const std::string journal = detailing::releasesavejournal(datafiles::barlistpath(release));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        CADfrmBarlst& s = start();
        work(s);
        const auto before = files();
        testsupport::injectsavefailure(EIO, c.readonly);
        ui.expectmsgboxtitled("Saving the Bar List");
        ui.expectmsgboxtitled("Exiting DorozAZU");
        s.userclose();
        ui.verify();
        testsupport::injectsavefailure(0, false);
        // Not saved, and not told so falsely: the screen keeps the release,
        // its work, its drawing and its lock.
        EXPECT_NE(ui.messages().at(ui.messages().size() - 2).find("could not be saved"), std::string::npos);
        EXPECT_TRUE(s.loaded());
        EXPECT_EQ(datafiles::lastusedline(s.barlist()), 3);
        ASSERT_TRUE(cad::caddoc());
        EXPECT_EQ(cad::caddoc()->modelspace().Count(), drawn + 1);
        EXPECT_TRUE(locked());
        if (!c.readonly) {
            EXPECT_EQ(files(), before);
            EXPECT_FALSE(std::filesystem::exists(journal));
        } else {
            EXPECT_TRUE(std::filesystem::exists(journal));
        }
        // The drive well again, the same close saves everything and ends.
        s.userclose();
        EXPECT_FALSE(s.loaded());
        EXPECT_FALSE(std::filesystem::exists(journal));
        EXPECT_EQ(detlines(), 3);

        // The next open has the work, with nothing undone.
        fresh();
        CADfrmBarlst& next = start();
        ui.verify();
        EXPECT_EQ(datafiles::lastusedline(next.barlist()), 3);
        EXPECT_EQ(cad::caddoc()->modelspace().Count(), drawn + 1);
        next.barlist().resize(3);
        int32_t two = 2;
        next.resetarraytotallines(two);
        app::state().cad.extras.assign(2, std::string(cad::extrasrecordsize, '\0'));
        app::state().cad.drawnitems.assign(2, std::string(cad::drawnitemrecordsize, '\0'));
        cad::caddoc()->modelspace().Item(drawn).Delete();
        next.userclose();
    }
}

TEST_F(WholeSaves, ARecoveryCopyIsWeighedAgainstTheReleaseOnTheDrive) {
    firstsave();
    const std::time_t now = std::time(nullptr);
    const std::string title = "Recovery Copy of T678-1";
    struct Case {
        const char* what;
        bool likedrive;       // the copy holds what the drive holds
        bool releasenewer;    // the release was saved after the copy was kept
        int answer;           // to the question, when asked
        int lines;            // in the release that opens
    } cases[] = {
        {"the same as the drive: not offered", true, true, 0, 2},
        {"older than the last save: No by default", false, true, platform::vbNo, 2},
        {"newer than the last save: Yes by default", false, false, platform::vbYes, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        const auto saved = files();
        for (const std::string& host : {det, side(".DEE"), side(".DEC"), drawing})
            settime(host, c.releasenewer ? now - 60 : now - 4 * 3600);
        if (c.likedrive) copyofdrive(now - 3 * 3600);
        else keptcopy(now - 3 * 3600);
        ui.clearshown();
        if (c.answer != 0) ui.expectmsgboxtitled(title, c.answer);
        CADfrmBarlst& s = start();
        ui.verify();
        if (c.answer != 0) {
            const auto styles = ui.msgboxstyles(title);
            ASSERT_EQ(styles.size(), 1u);
            EXPECT_EQ(styles[0] & 0x300, c.releasenewer ? platform::vbDefaultButton2 : platform::vbDefaultButton1);
            const std::string prompt = ui.messages().back();
            EXPECT_EQ(prompt.find("newer than the recovery copy") != std::string::npos, c.releasenewer) << prompt;
        }
        EXPECT_EQ(datafiles::lastusedline(s.barlist()), c.lines);
        if (c.lines == 2) {
            EXPECT_EQ(files(), saved);
        }
        EXPECT_TRUE(offered().empty());
        s.userclose();
    }
}

// An older copy declined, by the user or by the default a signal takes, may
// hold work the later save lacks: it is set aside whole where the question
// said (the terminal says it too at a signal), and never offered again.
TEST_F(WholeSaves, AnOlderRecoveryCopyDeclinedIsSetAsideNotDeleted) {
    firstsave();
    const std::time_t now = std::time(nullptr);
    const std::string title = "Recovery Copy of T678-1";
    for (const bool bysignal : {false, true}) {
        SCOPED_TRACE(bysignal ? "a signal takes the default" : "the user answers No");
        fresh();
        const auto saved = files();
        for (const std::string& host : {det, side(".DEE"), side(".DEC"), drawing}) settime(host, now - 60);
        const std::string folder = keptcopy(now - 3 * 3600);
        // A copy set aside before under the same name keeps its own.
        const std::string base = detailing::recoveryfolder() + "/." + folder.substr(folder.rfind('/') + 1) + ".older";
        std::string aside = base;
        for (int n = 2; std::filesystem::exists(aside); ++n) aside = base + "-" + std::to_string(n);
        std::map<std::string, std::string> kept;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            kept[e.path().filename()] = bytes(e.path().string());
        ASSERT_EQ(kept.size(), 4u);
        ui.clearshown();
        if (bysignal) {
            platform::setanswerdefaults(true);
            testing::internal::CaptureStderr();
        } else {
            ui.expectmsgboxtitled(title, platform::vbNo);
        }
        EXPECT_FALSE(detailing::offerrecoverycopy(datafiles::barlistpath(release), drawing));
        if (bysignal) {
            platform::setanswerdefaults(false);
            const std::string said = testing::internal::GetCapturedStderr();
            EXPECT_NE(said.find("set aside as " + aside), std::string::npos) << said;
        } else {
            ui.verify();
            const std::string prompt = ui.messages().back();
            EXPECT_NE(prompt.find("the recovery copy is set aside as " + aside + "."), std::string::npos) << prompt;
        }
        EXPECT_EQ(files(), saved);
        EXPECT_FALSE(std::filesystem::exists(folder));
        std::map<std::string, std::string> moved;
        for (const auto& e : std::filesystem::directory_iterator(aside))
            moved[e.path().filename()] = bytes(e.path().string());
        EXPECT_EQ(moved, kept);
        // Not offered again.
        ui.clearshown();
        EXPECT_FALSE(detailing::offerrecoverycopy(datafiles::barlistpath(release), drawing));
        EXPECT_TRUE(ui.shown().empty());
        EXPECT_TRUE(offered().empty());
        EXPECT_TRUE(std::filesystem::exists(aside));
    }
}

// Runs body in a child process, bounded in time and memory, so that a read
// that hangs or never ends fails the test instead of holding it.
void inboundedchild(const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        long pages = 0;
        if (FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
            std::fclose(f);
        }
        const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (rlim_t{1} << 30);
        const struct rlimit bound{limit, limit};
        ::setrlimit(RLIMIT_AS, &bound);
        body();
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 2400 && ended == 0; ++i) {
        ended = ::waitpid(child, &status, WNOHANG);
        if (ended == 0) ::usleep(50000);
    }
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        ADD_FAILURE() << "the open did not end";
        return;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST_F(WholeSaves, ARecoveryCopyThatIsNoCopyIsRefusedAndNeverPutInPlace) {
    firstsave();
    const std::string outside = root.path() + "/outside";
    std::filesystem::create_directories(outside);
    struct Case {
        const char* what;
        std::function<void(const std::string& folder)> spoil;
        const char* why;  // in the message
    } cases[] = {
        {"its list is a FIFO",
         [](const std::string& f) {
             std::filesystem::remove(f + "/FILES.TXT");
             ASSERT_EQ(::mkfifo((f + "/FILES.TXT").c_str(), 0600), 0);
         },
         "not a regular file"},
        {"its list links to a device",
         [](const std::string& f) {
             std::filesystem::remove(f + "/FILES.TXT");
             std::filesystem::create_symlink("/dev/zero", f + "/FILES.TXT");
         },
         "it is a link"},
        {"its bar list is longer than a bar list can be",
         [](const std::string& f) {
             ASSERT_EQ(::truncate((f + "/T678-1.DET").c_str(), datafiles::maxbarlistbytes + 500), 0);
         },
         "more than the"},
        {"its bar list is random bytes",
         [](const std::string& f) {
             std::string noise(3500, '\0');
             unsigned v = 12345;
             for (char& ch : noise) ch = static_cast<char>((v = v * 1103515245u + 12345u) >> 16);
             platform::writefileatomic(f + "/T678-1.DET", noise);
         },
         "is no bar list"},
        {"its bar list is empty", [](const std::string& f) { platform::writefileatomic(f + "/T678-1.DET", ""); },
         "is no bar list"},
        {"its bar list links out of the data root",
         [outside](const std::string& f) {
             std::filesystem::rename(f + "/T678-1.DET", outside + "/T678-1.DET");
             std::filesystem::create_symlink(outside + "/T678-1.DET", f + "/T678-1.DET");
         },
         "is a link"},
        {"its folder is a link",
         [outside](const std::string& f) {
             std::filesystem::rename(f, outside + "/copy");
             std::filesystem::create_directory_symlink(outside + "/copy", f);
         },
         "it is a link, which is not followed"},
    };
    const std::time_t now = std::time(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        const auto saved = files();
        for (const std::string& host : {det, side(".DEE"), side(".DEC"), drawing}) settime(host, now - 4 * 3600);
        std::filesystem::remove_all(outside);
        std::filesystem::create_directories(outside);
        const std::string folder = keptcopy(now - 60);
        c.spoil(folder);
        inboundedchild([&] {
            ui.expectmsgboxtitled("Recovery Copy of T678-1");
            CADfrmBarlst& s = start();
            ui.verify();
            std::string prompt;
            for (const auto& shown : ui.shown())
                if (shown.title == "Recovery Copy of T678-1") prompt = shown.text;
            EXPECT_NE(prompt.find("cannot be used"), std::string::npos) << prompt;
            EXPECT_NE(prompt.find(c.why), std::string::npos) << prompt;
            EXPECT_EQ(ui.msgboxstyles("Recovery Copy of T678-1").at(0) & platform::vbExclamation,
                      platform::vbExclamation);
            EXPECT_EQ(datafiles::lastusedline(s.barlist()), 2);
            EXPECT_EQ(files(), saved);
            // Set aside, not offered again, and nothing it pointed at touched.
            EXPECT_TRUE(offered().empty());
            if (std::string(c.what) == "its folder is a link") {
                EXPECT_TRUE(std::filesystem::exists(outside + "/copy/FILES.TXT"));
            }
        });
        EXPECT_EQ(files(), saved);
        std::filesystem::remove_all(detailing::recoveryfolder());
        // The child's run held the job lock.
        datafiles::setlockfile(false, "T678");
    }
}

}  // namespace

TEST_F(WholeSaves, ARecoveryCopyLeavesOutADrawingTheReaderWouldRefuse) {
    // A copy written at the end for a drawing past the reader's size could
    // never be put back, and writing it might outlast the end's bound.
    std::vector<datafiles::Barline> lines(3);
    lines[1] = lines[2] = BarlineBuilder().qty(1).size("#5").taglen(480);
    const std::string target = det.substr(0, det.rfind('/') + 1) + "T678-1.dxf";
    platform::DrawingLimits limits;
    limits.filebytes = 100;
    platform::setdrawinglimits(limits);
    for (const std::size_t size : {std::size_t{100}, std::size_t{101}}) {
        SCOPED_TRACE(size);
        const std::string folder =
            detailing::writerecoverycopy(datafiles::barlistpath(release), lines, target, std::string(size, 'x'));
        const bool kept = size <= 100;
        EXPECT_EQ(detailing::recoverycopyleavesout(std::string(size, 'x')), !kept);
        EXPECT_EQ(std::filesystem::exists(folder + "/T678-1.dxf"), kept);
        EXPECT_EQ(bytes(folder + "/FILES.TXT").empty(), false);
        std::ifstream in(folder + "/FILES.TXT");
        const std::string list{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(list.find("T678-1.dxf") != std::string::npos, kept) << list;
        EXPECT_NE(list.find(".DET"), std::string::npos) << list;
        std::filesystem::remove_all(folder);
    }
    platform::setdrawinglimits({});
}
