// Start-up and closing of the detailing screen on a fresh default root:
// the loaders run in their fixed order (the files they read are opened in
// that order), a new root's notice stands in the prompt line, the first
// activation opens the sample release offered by the release entry screen,
// the caption is built from the modes and the macro file (the SQL mirror's
// view-only word, and why a release it lacks opens empty); a second copy on
// the same root is refused before anything else and runs no closing;
// closing refuses (popup layout, function-code list, function input grid)
// before the release is left, so a refused close keeps the job lock and
// saves nothing; a normal close saves the bar list once, saves and closes
// the drawing and quits the CAD program.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <utility>

#include "app/startup/freshinstall.h"
#include "app/units/materiallookups.h"
#include "app/state/state.h"
#include "cad/connection/cadconnection.h"
#include "cad/preferences/cadprefs.h"
#include "cad/preferences/cadsettings.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/shapemaster.h"
#include "datafiles/records/lockfiles.h"
#include "datafiles/records/recordarrays.h"
#include "datafiles/settings/settings.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/screen/cadfrmzgetrelno.h"
#include "exchange/sqlmirror.h"
#include "platform/drawing/automation/cadautomation.h"
#include "platform/files/filesystem.h"
#include "platform/forms/instance.h"
#include "platform/files/textcodec.h"
#include "support/noticesseen.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using detailing::CADfrmBarlst;
using detailing::CADfrmzgetrelno;

const std::string normalcaption =
    "DorozAZU - CAD DETAILING Mode - Imperial Sizes - Imperial Lengths - Macros File=DEFAULT     Press F12 for "
    "Popup Screen";

// The files opened under a folder, in the order they were opened, as the
// system saw them: what the loaders did, not what they were called.
class FileOpens {
public:
    explicit FileOpens(const std::string& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        watch(folder, "");
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory(ec)) watch(it->path().string(), it->path().lexically_relative(folder).string() + "/");
    }
    ~FileOpens() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool watching() const { return fd_ >= 0 && !folders_.empty(); }

    // The files opened since the last call, relative to the folder.
    std::vector<std::string> opened() {
        std::vector<std::string> files;
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len && !(event->mask & IN_ISDIR) && folders_.count(event->wd))
                    files.push_back(folders_[event->wd] + event->name);
                at += sizeof(inotify_event) + event->len;
            }
        }
        return files;
    }

private:
    void watch(const std::string& path, const std::string& relative) {
        if (fd_ < 0) return;
        const int wd = ::inotify_add_watch(fd_, path.c_str(), IN_OPEN);
        if (wd >= 0) folders_[wd] = relative;
    }
    int fd_;
    std::map<int, std::string> folders_;
};

class Startup : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::ensuredefaultinstallation();
        testsupport::noticesseen();
        app::resetstate();
        // The release entry screen: take what it offers.
        ui.onmodal("CADfrmzgetrelno", [this](platform::Form& f) {
            auto& screen = dynamic_cast<CADfrmzgetrelno&>(f);
            offered.push_back(screen.txtRelno.text());
            if (!typed.empty()) screen.txtRelno.setText(typed);
            // A screen asked for again and again would never end the test.
            if (exit || offered.size() > 3) screen.cmdExitdorozazu.userclick();
            else screen.cmdOkay.userclick();
        });
    }
    void TearDown() override {
        screen.reset();
        platform::releaseinstancelock();
        AppTest::TearDown();
    }

    // Sets the value (from column 41) of a CAD preference line.
    void setcadpref(int line, const std::string& value) {
        const std::string path = cad::cadprefsfile();
        auto lines = platform::splitlines(platform::readwholefile(path));
        if (lines.size() < static_cast<std::size_t>(line)) lines.resize(line);
        std::string& l = lines[line - 1];
        l.resize(40, ' ');
        l += value;
        platform::writewholefile(path, platform::joinlines(lines));
    }

    // Starts the program: loads, shows and activates the detailing screen.
    // Settings lines (value from column 41), then the state read afresh.
    void setparms(std::initializer_list<std::pair<int, const char*>> values) {
        const std::string path = datafiles::parmsfile();
        auto lines = platform::splitlines(platform::readwholefile(path));
        ASSERT_GE(lines.size(), 471u);
        for (const auto& [n, value] : values) {
            std::string& l = lines[static_cast<std::size_t>(n - 1)];
            l.resize(40, ' ');
            l += value;
        }
        platform::writewholefile(path, platform::joinlines(lines));
        app::resetstate();
    }
    CADfrmBarlst& start() {
        screen = std::make_unique<CADfrmBarlst>();
        screen->endrun = [this] { ++ended; };
        screen->Show();
        return *screen;
    }

    testsupport::TempRoot root{"C"};
    std::unique_ptr<CADfrmBarlst> screen;
    std::vector<std::string> offered;
    std::string typed;
    bool exit = false;
    int ended = 0;
};

TEST_F(Startup, LoadsInOrderAndOpensTheSampleRelease) {
    // The last release of this station is the sample's.
    root.writefile("C/ZORVA97/SYSTEM/misc/lastcad.TXT", std::string(app::samplereleasenumber) + "\r\n");
    // The files a fresh root lacks, so that every loader that reads one is
    // seen reading it.
    root.writefile("C/ZORVA97/SYSTEM/parmsOS.txt", "\r\n");
    root.writefile("C/ZORVA97/SYSTEM/bupS.TXT", "N\r\n");
    root.writefile("C/ZORVA97/DATA/MISC/companyx.TXT", "STEEL WORKS\r\n");
    root.writefile("C/ZORVA97/SYSTEM/pricparm.TXT", "1\r\n");
    root.writefile("C/ZORVA97/DATA/BENDING/SHAPEMAS.DAT", std::string(datafiles::Shapemasterrecord::size, ' '));
    FileOpens opens(root.path());
    ASSERT_TRUE(opens.watching());
    CADfrmBarlst& s = start();
    const std::vector<std::string> files = opens.opened();

    // What each loader read, in the order of the start-up: each file is
    // first opened after the one before it.
    const std::pair<const char*, const char*> reads[] = {
        {"readparms", "C/ZORVA97/SYSTEM/PARMS.TXT"},
        {"single copy", ".running"},
        {"loadcadprefs", "C/ZORVA97/SYSTEM/PARMSCAD.TXT"},
        {"readparmsos", "C/ZORVA97/SYSTEM/parmsOS.txt"},
        {"loadmaterialfile", "C/ZORVA97/DATA/MATERIAL/MATERIAL.TXT"},
        {"loadmacrofile", "C/ZORVA97/DATA/MACROS/DEFAULT"},
        {"readbackupsettings", "C/ZORVA97/SYSTEM/bupS.TXT"},
        {"loadcompanytable", "C/ZORVA97/DATA/MISC/companyx.TXT"},
        {"readpricingparms", "C/ZORVA97/SYSTEM/pricparm.TXT"},
        {"readdefaultstocklap", "C/ZORVA97/SYSTEM/Stocklap.TXT"},
        {"pinsizesfile", "C/ZORVA97/DATA/BENDING/PINSIZES.TXT"},
        {"readshapemaster", "C/ZORVA97/DATA/BENDING/SHAPEMAS.DAT"},
    };
    std::ptrdiff_t previous = -1;
    for (const auto& [step, file] : reads) {
        const auto at = std::find(files.begin(), files.end(), file);
        ASSERT_NE(at, files.end()) << step << " read no " << file;
        EXPECT_GT(at - files.begin(), previous) << step << " read " << file << " out of order";
        previous = at - files.begin();
    }
    // What the loaders that read no file of their own left behind.
    const app::State& st = app::state();
    EXPECT_TRUE(st.core.cadedition);
    EXPECT_EQ(cad::cadsettings().entcodeline,
              platform::automation::entitytypecode(st.cad.intellicad ? platform::automation::Program::IntelliCAD
                                                                     : platform::automation::Program::AutoCAD,
                                                   platform::automation::typeLine));
    EXPECT_GT(app::findsize("ACC"), 0);  // the accessory entry, made from the material table
    EXPECT_TRUE(st.core.sizetableloaded);
    EXPECT_GT(st.core.sizetable.size(), 1u);
    EXPECT_EQ(st.printing.companyheaders.at(1).at(1), "STEEL WORKS");
    EXPECT_EQ(st.core.pricingparms[1][1], "1");
    EXPECT_EQ(st.printing.printercodes.size(), 1u);
    EXPECT_GT(s.lstFunctioncodes.listCount(), 0);
    EXPECT_EQ(st.functioncodes.fcngrouplines.size(), 1u);
    EXPECT_GT(st.printing.savedprintsettings.papersize, 0);
    ASSERT_EQ(offered, std::vector<std::string>{std::string(app::samplereleasenumber) + " "});
    EXPECT_EQ(s.caption(), normalcaption);
    EXPECT_EQ(s.detfilename, datafiles::barlistpath(app::samplereleasenumber));
    EXPECT_EQ(app::state().core.currentrelease.Releasenumber.text(), app::samplereleasenumber);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(s.loaded());

    // One page of the sample's lines in a grid of the main layout's 25 rows.
    const auto sample = app::samplebarlines();
    ASSERT_GT(sample.size(), 26u);
    EXPECT_EQ(s.pagesize, 25);
    EXPECT_EQ(s.zgrid.maxRows(), 25);
    EXPECT_EQ(s.zgrid.maxCols(), detailing::gridcolumns);
    EXPECT_EQ(s.zgrid.headertext(15, 0), "Qty");
    EXPECT_EQ(s.zgrid.headertext(25, 0), "  A  ");
    EXPECT_FALSE(s.zgrid.colshown(4));
    EXPECT_TRUE(s.zgrid.colshown(23));
    EXPECT_EQ(s.barlist().size(), sample.size());
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(s.zgrid.GetText(16, row), s.linecelltext(row, 16)) << row;
        EXPECT_EQ(s.zgrid.GetText(20, row), sample[row].mark.text()) << row;
    }
    EXPECT_EQ(s.zgrid.GetText(9, 1), "1  >");
    EXPECT_EQ(s.zgrid.activeRow(), 1);
    EXPECT_EQ(s.zgrid.activeCol(), 11);
    EXPECT_EQ(s.txtComment.size(), 26u);

    // The drawing is open in the engine; the release is recorded as this
    // station's last.
    ASSERT_TRUE(cad::caddoc());
    EXPECT_EQ(cad::caddoc()->Name(), std::string(app::samplereleasenumber) + ".dxf");
    EXPECT_TRUE(app::state().cad.cadquitonclose);
    EXPECT_EQ(root.readfile("C/ZORVA97/SYSTEM/misc/lastcad.TXT"), std::string(app::samplereleasenumber) + "\r\n");
}

TEST_F(Startup, NoticeOfANewRootStandsInThePromptLine) {
    screen = std::make_unique<CADfrmBarlst>();
    screen->endrun = [this] { ++ended; };
    screen->startnotice = app::newrootnotice(root.path());
    // Shown once the screen is laid out, before anything else is asked.
    screen->Load();
    EXPECT_EQ(screen->FieldPrompt.text(), "A new DorozAZU data root was laid down in " + root.path());
}

TEST_F(Startup, ReadOnlyAnswerEndsTheCaptionAndAsksNothingOtherwise) {
    setcadpref(92, "Y");
    // The release has its drawing: a read-only run makes none.
    cad::builtinprototype()->save(root.host(std::string("C/ZORVA97/DATA/CADDWGS/") + app::samplereleasenumber + ".dxf"));
    app::resetstate();
    ui.expectmsgbox("DorozAZU: Do you want to Set Read Only Mode - No Changes allowed?",
                    "Set Read Only Mode - No Changes?", platform::vbYes);
    ui.expectmsgbox("DorozAZU Read Only Mode is now set for this session - No Changes allowed",
                    "DorozAZU Read Only Mode is now set for this session - No Changes allowed", platform::vbOK);
    typed = app::samplereleasenumber;
    CADfrmBarlst& s = start();
    EXPECT_TRUE(app::state().core.readonlysession);
    EXPECT_EQ(ui.beeps(), 1);
    const std::string ending = "     **** READ ONLY MODE ****";
    ASSERT_GE(s.caption().size(), ending.size());
    EXPECT_EQ(s.caption().substr(s.caption().size() - ending.size()), ending);
    EXPECT_EQ(s.caption().find("Press F12"), std::string::npos);

    // A read-only close writes no bar list.
    const std::string before = platform::readwholefile(s.detfilename);
    s.userclose();
    EXPECT_FALSE(s.loaded());
    EXPECT_EQ(s.barlistsaves, 0);
    EXPECT_EQ(platform::readwholefile(datafiles::barlistpath(app::samplereleasenumber)), before);
}

// The SQL mirror switched on as the README's database section says (with
// the data files written and read as well) locks the grid and the saving
// buttons as a read-only run does; the caption says so and why.
TEST_F(Startup, TheSqlMirrorMakesTheScreenViewOnlyAndTheCaptionSaysWhy) {
    setparms({{468, "EDBUSING"}, {470, "EDBDUALWRITEMODE"}, {471, "EDBREADFROMFLATFILES"}});
    typed = app::samplereleasenumber;
    CADfrmBarlst& s = start();
    ASSERT_TRUE(exchange::edbactive());
    ASSERT_FALSE(s.detfilename.empty());
    EXPECT_FALSE(s.cmdSavefile.enabled());
    EXPECT_FALSE(s.cmdMiscmenu.enabled());
    const std::string ending = "     **** VIEW ONLY: the SQL mirror is on (settings line 468) ****";
    ASSERT_GE(s.caption().size(), ending.size());
    EXPECT_EQ(s.caption().substr(s.caption().size() - ending.size()), ending) << s.caption();
    EXPECT_EQ(s.caption().find("Press F12"), std::string::npos);
}

// The mirror on without line 471 reads the release from a database that
// never took it: the screen says where the lines are read from and where
// they are, and opens the release empty.
TEST_F(Startup, AReleaseTheSqlMirrorLacksSaysWhereItsLinesAre) {
    setparms({{468, "EDBUSING"}});
    std::vector<datafiles::Barline> infile(2);
    const std::string path = "C:\\ZORVA97\\DATA\\BARLISTS\\" + std::string(app::samplereleasenumber) + ".DET";
    datafiles::readbarlistlines(path, infile, true);
    const int32_t count = datafiles::lastusedline(infile);
    ASSERT_GT(count, 0) << path;
    ui.expectmsgbox(std::string(app::samplereleasenumber) + ".DET: the SQL database holds no lines of this release." +
                        "\r\n\r\nWith settings line 468 holding EDBUSING, bar lists, releases and jobs are read from "
                        "the SQL database, not from the data files; its file " +
                        path + " holds " + std::to_string(count) + " lines, which are not read.\r\n\r\n" +
                        "To read the data files, put EDBREADFROMFLATFILES in settings line 471 as well.",
                    "Release Not in the SQL Database", platform::vbOK);
    typed = app::samplereleasenumber;
    CADfrmBarlst& s = start();
    ui.verify();
    ASSERT_TRUE(exchange::edbactive());
    EXPECT_EQ(s.txtWhichline.text(), " 1 Line");
}

TEST_F(Startup, ReadOnlyRunWithoutADrawingEndsWritingNothing) {
    setcadpref(92, "Y");
    app::resetstate();
    ui.expectmsgbox("DorozAZU: Do you want to Set Read Only Mode - No Changes allowed?",
                    "Set Read Only Mode - No Changes?", platform::vbYes);
    ui.expectmsgboxtitled("DorozAZU Read Only Mode is now set for this session - No Changes allowed", platform::vbOK);
    ui.expectmsgbox("Read Only Mode: Drawing not found, Must now exit DorozAZU", "Must Exit DorozAZU",
                    platform::vbOK);
    typed = app::samplereleasenumber;
    CADfrmBarlst& s = start();
    EXPECT_TRUE(app::state().cad.dwgmustexit);
    EXPECT_FALSE(s.loaded());
    EXPECT_FALSE(cad::caddoc());
    EXPECT_EQ(s.barlistsaves, 0);
    const std::string drawing = root.host(std::string("C/ZORVA97/DATA/CADDWGS/") + app::samplereleasenumber + ".dxf");
    EXPECT_FALSE(std::filesystem::exists(drawing));
    EXPECT_FALSE(std::filesystem::exists(drawing + ".lck"));
    EXPECT_FALSE(std::filesystem::exists(root.host("C/ZORVA97/DATA/CADDWGS/BACKDWG")));
}

TEST_F(Startup, PageSizeFollowsTheCadPreferences) {
    struct Case {
        std::string main, popup;
        int mainrows, popuprows;
    };
    for (const Case& c : {Case{"60", "1", 25, 5}, Case{"", "", 25, 5}, Case{"40", "8", 40, 8}}) {
        setcadpref(104, c.main);
        setcadpref(37, c.popup);
        app::resetstate();
        datafiles::readparms();
        CADfrmBarlst s;
        s.endrun = [] {};
        s.forminitsub();
        s.setvalueforxor25lines();
        EXPECT_EQ(s.pagesize, c.mainrows) << c.main;
        s.popuplayout = true;
        s.setvalueforxor25lines();
        EXPECT_EQ(s.pagesize, c.popuprows) << c.popup;
        platform::releaseinstancelock();
    }
}

TEST_F(Startup, CaptionMacroPartIsReplacedNotRepeated) {
    CADfrmBarlst s;
    app::state().datafiles.macrofolder = "DEFAULT";
    const std::string once = s.captionaddmacro("DorozAZU - CAD DETAILING Mode - X");
    app::state().datafiles.macrofolder = "T678";
    const std::string twice = s.captionaddmacro(once);
    EXPECT_EQ(twice,
              "DorozAZU - CAD DETAILING Mode - X - Macros File=T678     Press F12 for Popup Screen");
}

TEST_F(Startup, SecondCopyIsRefusedAfterTheSettingsAndRunsNoClosing) {
    // Another process holds the root's lock.
    const std::string lockpath = root.path() + "/.running";
    const int other = ::open(lockpath.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

    ui.expectmsgbox("DorozAZU Is Already Running", "DorozAZU Startup", platform::vbOK);
    FileOpens opens(root.path());
    ASSERT_TRUE(opens.watching());
    CADfrmBarlst& s = start();
    EXPECT_EQ(ended, 1);
    // The settings were read; nothing after the lock was.
    const std::vector<std::string> files = opens.opened();
    EXPECT_NE(std::find(files.begin(), files.end(), "C/ZORVA97/SYSTEM/PARMS.TXT"), files.end());
    EXPECT_EQ(std::find(files.begin(), files.end(), "C/ZORVA97/SYSTEM/PARMSCAD.TXT"), files.end());
    EXPECT_EQ(std::find(files.begin(), files.end(), "C/ZORVA97/DATA/MATERIAL/MATERIAL.TXT"), files.end());
    EXPECT_EQ(ui.shown().front().style & platform::vbCritical, platform::vbCritical);
    EXPECT_TRUE(offered.empty());
    EXPECT_TRUE(s.detfilename.empty());
    EXPECT_FALSE(cad::cadapp());

    // Closing it now asks, saves and quits nothing.
    ui.clearshown();
    s.userclose();
    EXPECT_FALSE(s.loaded());
    EXPECT_EQ(s.barlistsaves, 0);
    EXPECT_TRUE(ui.messages().empty());
    ::close(other);
}

TEST_F(Startup, ExitOnTheReleaseEntryEndsTheRunWithNothingSaved) {
    exit = true;
    CADfrmBarlst& s = start();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(s.loaded());
    EXPECT_TRUE(s.detfilename.empty());
    EXPECT_EQ(s.barlistsaves, 0);
}

class Closing : public Startup {
protected:
    void SetUp() override {
        Startup::SetUp();
        // Lock the job while its release is open.
        setcadpref(139, "Y");
        app::resetstate();
        typed = app::samplereleasenumber;
        start();
        ASSERT_FALSE(screen->detfilename.empty());
        application = cad::cadapp();
        document = cad::caddoc();
        ASSERT_TRUE(application && document);
        ASSERT_TRUE(datafiles::isfolderlocked(app::samplejobnumber));
        ui.clearshown();
    }

    std::shared_ptr<cad::Application> application;
    std::shared_ptr<cad::Document> document;
};

TEST_F(Closing, PopupLayoutFirstCloseOnlyReturnsToTheMainLayout) {
    CADfrmBarlst& s = *screen;
    s.f12waspressed();
    ASSERT_TRUE(s.popuplayout);
    EXPECT_EQ(s.pagesize, 5);

    s.userclose();
    EXPECT_TRUE(s.loaded());
    EXPECT_FALSE(s.popuplayout);
    EXPECT_EQ(s.pagesize, 25);
    EXPECT_EQ(s.barlistsaves, 0);
    EXPECT_EQ(document->saves(), 0);
    EXPECT_TRUE(datafiles::isfolderlocked(app::samplejobnumber));

    s.userclose();
    EXPECT_FALSE(s.loaded());
    EXPECT_EQ(s.barlistsaves, 1);
}

TEST_F(Closing, OpenFunctionCodeListOrInputGridRefusesBeforeLeavingTheRelease) {
    CADfrmBarlst& s = *screen;
    struct Case {
        platform::Control& shown;
        std::string message;
    };
    for (const Case& c : {Case{s.lstFunctioncodes, "Before leaving this screen, Please leave the detailing function code list"},
                          Case{s.zgridfcn, "Before leaving this screen, Please leave the detailing function code"}}) {
        c.shown.setVisible(true);
        ui.expectmsgbox(c.message, "Exiting DorozAZU", platform::vbOK);
        s.userclose();
        EXPECT_TRUE(s.loaded());
        EXPECT_FALSE(s.closing);
        EXPECT_EQ(s.barlistsaves, 0);
        EXPECT_EQ(document->saves(), 0);
        EXPECT_FALSE(application->quit());
        // Still editing, so still holding the job.
        EXPECT_TRUE(datafiles::isfolderlocked(app::samplejobnumber)) << c.message;
        ui.clearshown();
        c.shown.setVisible(false);
    }
}

TEST_F(Closing, NormalCloseSavesOnceClosesTheDrawingAndEnds) {
    CADfrmBarlst& s = *screen;
    s.barlist()[2].mark = "CHANGED";
    // The other length mode (the drawing's callouts left alone): switched back before saving.
    ui.expectmsgboxtitled("Reverse Length Mode for Text Callouts", platform::vbNo);
    s.cmdLenmode_Click();
    app::state().cad.calloutfirstline = 3;
    app::state().cad.calloutlastline = 7;
    s.userclose();

    EXPECT_FALSE(s.loaded());
    EXPECT_FALSE(s.lengthmodeswitched);
    EXPECT_EQ(s.barlistsaves, 1);
    std::vector<datafiles::Barline> saved;
    datafiles::readbarlistlines(app::samplereleasenumber, saved, true);
    ASSERT_GT(saved.size(), 2u);
    EXPECT_EQ(saved[2].mark.text(), "CHANGED");
    EXPECT_EQ(document->saves(), 1);
    EXPECT_TRUE(document->closed());
    EXPECT_TRUE(application->quit());
    EXPECT_FALSE(cad::cadapp());
    EXPECT_FALSE(cad::caddoc());
    EXPECT_EQ(app::state().cad.calloutfirstline, 0);
    EXPECT_EQ(app::state().cad.calloutlastline, 0);
    EXPECT_FALSE(datafiles::isfolderlocked(app::samplejobnumber));
    EXPECT_TRUE(platform::loadedforms().empty());
    EXPECT_EQ(ended, 0);
}

TEST_F(Closing, CadProgramAlreadyGoneStillEnds) {
    application->Quit();
    screen->userclose();
    EXPECT_FALSE(screen->loaded());
    EXPECT_EQ(screen->barlistsaves, 1);
}

}  // namespace
