// Saving the bar list, headless: what a final save trims, the file's exact
// length (3000 + 500 a line) whatever was there before, the side files and
// backups after it in their order, the saves that write nothing, a save
// arriving during a save, and a file that cannot be written.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "app/units/barsizes.h"
#include "app/startup/files.h"
#include "app/startup/freshinstall.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "cad/connection/cadconnection.h"
#include "cad/preferences/cadsetup.h"
#include "cad/preferences/cadsettings.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/settings/settings.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/screen/cadfrmzgetrelno.h"
#include "platform/forms/instance.h"
#include "platform/files/filesystem.h"
#include "platform/files/paths.h"
#include "support/filefaults.h"
#include "support/noticesseen.h"
#include "support/scriptedview.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"

namespace {

using detailing::CADfrmBarlst;
using testsupport::BarlineBuilder;

class BarlistSave : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
        screen = std::make_unique<CADfrmBarlst>();
        screen->setupgrid();
        det = datafiles::barlistpath("9001-1");
        screen->detfilename = det;
    }
    void TearDown() override {
        screen.reset();
        AppTest::TearDown();
    }
    CADfrmBarlst& s() { return *screen; }

    // used plain lines, then blank ones.
    void load(int32_t used, int32_t blank) {
        std::vector<datafiles::Barline> lines(static_cast<std::size_t>(used + blank) + 1);
        for (int32_t i = 1; i <= used; ++i)
            lines[static_cast<std::size_t>(i)] = BarlineBuilder().qty(i).size("#5").taglen(480);
        s().barlist() = lines;
        int32_t last = used + blank;
        s().resetarraytotallines(last);
    }
    std::string side(const std::string& ext) { return det.substr(0, det.size() - 4) + ext; }
    std::int64_t size(const std::string& path) {
        return app::fileexists(path) ? app::filelength(path) : -1;
    }

    testsupport::TempRoot root{"C"};
    std::unique_ptr<CADfrmBarlst> screen;
    std::string det;
};

TEST_F(BarlistSave, FileLengthIsExactlyTheLines) {
    struct Case {
        const char* what;
        int32_t before;          // lines of the file already there (0 none)
        int32_t used, blank;     // the list
        bool final, extra;
        int32_t timesonly;       // blank-looking lines after the used ones that carry TIMES
        std::size_t wantlines;   // in memory afterwards
    } cases[] = {
        {"final trims blank lines, file shrinks", 20, 15, 5, true, false, 0, 15},
        {"all blank: one line", 3, 0, 4, true, false, 0, 1},
        {"non-final keeps blanks, 10 over 12", 12, 10, 0, false, false, 0, 10},
        {"non-final keeps trailing blanks", 0, 3, 2, false, false, 0, 5},
        {"extra fields keep one following line", 0, 10, 3, true, true, 2, 11},
        {"without the flag it goes", 0, 10, 3, true, false, 2, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before > 0) {
            load(c.before, 0);
            datafiles::writebarlist(det, s().barlist());
            ASSERT_EQ(size(det), 3000 + 500 * c.before);
        } else if (app::fileexists(det)) {
            platform::removefile(det);
        }
        load(c.used, c.blank);
        for (int32_t i = 1; i <= c.timesonly; ++i) s().barlist()[static_cast<std::size_t>(c.used + i)].times = 2;
        s().savebarlst(c.final, c.extra);
        EXPECT_EQ(s().barlist().size(), c.wantlines + 1);
        EXPECT_EQ(size(det), 3000 + 500 * static_cast<std::int64_t>(c.wantlines));
        EXPECT_FALSE(s().savebarlstinprogress);
        // The existing reader gets the same lines back.
        std::vector<datafiles::Barline> back;
        datafiles::readbarlistlines(det, back, true);
        EXPECT_EQ(back.size(), c.wantlines + 1);
    }
}

TEST_F(BarlistSave, SideFilesAndBackupsFollowTheList) {
    app::state().cad.extras = {"", "E1"};
    app::state().cad.drawnitems = {"", "D1", "D2"};
    load(4, 0);
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(fd, 0);
    const std::string folder = platform::hostpath(det.substr(0, det.rfind('\\')));
    ASSERT_GE(::inotify_add_watch(fd, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE), 0);
    s().savebarlst(false, false);
    std::vector<std::string> order;
    alignas(inotify_event) char buffer[16 * 1024];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(at);
            const std::string name = e->len ? e->name : "";
            if ((e->mask & IN_MOVED_TO) && !name.empty() && name[0] != '.') order.push_back(name.substr(name.size() - 3));
            at += sizeof(inotify_event) + e->len;
        }
    }
    ::close(fd);
    EXPECT_EQ(order, (std::vector<std::string>{"DET", "DEE", "DEC", "DEK", "DEZ", "DEX"}));
    EXPECT_EQ(size(side(".DEE")), 34);
    EXPECT_EQ(size(side(".DEC")), 2 * 258);
    EXPECT_EQ(size(side(".DEK")), 5000);
    EXPECT_EQ(platform::readwholefile(side(".DEX")), platform::readwholefile(side(".DEC")));

    // A longer backup of the list is kept.
    load(2, 0);
    s().savebarlst(false, false);
    EXPECT_EQ(size(det), 4000);
    EXPECT_EQ(size(side(".DEK")), 5000);
}

TEST_F(BarlistSave, SavesThatWriteNothing) {
    load(3, 0);
    for (int which = 0; which < 5; ++which) {
        SCOPED_TRACE(which);
        s().detfilename = which == 0 ? "" : det;
        app::state().core.readonlysession = which == 1;
        s().lengthmodeswitched = which == 2;
        s().endingrun = which == 3;
        // A non-final save during a running save is dropped, and the running
        // save keeps its flag for the close handler.
        s().savebarlstinprogress = which == 4;
        s().savebarlst(false, false);
        EXPECT_FALSE(app::fileexists(det));
        EXPECT_EQ(ui.cursor(), platform::Cursor::Default);
        EXPECT_EQ(s().savebarlstinprogress, which == 4);
    }
    // A final save is not dropped.
    s().savebarlst(true, false);
    EXPECT_EQ(size(det), 4500);
    EXPECT_FALSE(s().savebarlstinprogress);
}

TEST_F(BarlistSave, FailedWrites) {
    // A passing failure is retried and the save completes.
    load(3, 0);
    testsupport::injectwritefailure(testsupport::WriteStage::Write, ENOSPC, 10);
    s().savebarlst(false, false);
    EXPECT_EQ(size(det), 4500);
    EXPECT_TRUE(s().lastsavecomplete);

    // A file that can never be written: the message naming it, then no side
    // files or backups.
    root.writefile("C/ZORVA97/NOTAFOLDER", "x");
    const std::string bad = "C:\\ZORVA97\\NOTAFOLDER\\9002-1.DET";
    s().detfilename = bad;
    ui.expectmsgbox("The bar list could not be saved:\r\n" + bad +
                        "\r\nPath not found: Cannot create a file in the folder of " + platform::hostpath(bad) +
                        " (Not a directory)",
                    "Saving the Bar List", platform::vbOK);
    s().savebarlst(true, false);
    EXPECT_FALSE(s().lastsavecomplete);
    EXPECT_FALSE(s().savebarlstinprogress);
    EXPECT_EQ(ui.cursor(), platform::Cursor::Default);
}

}  // namespace

namespace {

// The sample release as a user has it: open, type, Save, close, open again.
class SampleReleaseSave : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::ensuredefaultinstallation();
        testsupport::noticesseen();
        app::state().core.cadedition = true;
        ui.onmodal("CADfrmzgetrelno", [](platform::Form& f) {
            auto& entry = dynamic_cast<detailing::CADfrmzgetrelno&>(f);
            entry.txtRelno.setText(app::samplereleasenumber);
            entry.cmdOkay.userclick();
        });
    }
    void TearDown() override {
        platform::releaseinstancelock();
        AppTest::TearDown();
    }
    testsupport::TempRoot root{"C"};
};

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

TEST_F(SampleReleaseSave, TypedQuantitySurvivesSaveAndReopen) {
    {
        CADfrmBarlst screen;
        screen.endrun = [] {};
        screen.Show();
        ASSERT_GE(screen.barlist().size(), 3u);
        screen.zgrid.SetActiveCell(15, screen.gridrowforline(2));
        screen.zgrid.usertype("12\r");
        EXPECT_EQ(screen.barlist()[2].qty, 12);
        screen.cmdSavefile.userclick();
        EXPECT_TRUE(screen.lastsavecomplete);
        // The typed row marks the release changed.
        ui.expectmsgbox(takeoffquestion("1001-1"), "Takeoff Chart for Release 1001-1", platform::vbNo);
        screen.userclose();
    }
    platform::releaseinstancelock();
    app::resetstate();
    app::state().core.cadedition = true;
    CADfrmBarlst screen;
    screen.endrun = [] {};
    screen.Show();
    ASSERT_GE(screen.barlist().size(), 3u);
    EXPECT_EQ(screen.barlist()[2].qty, 12);
    screen.userclose();
}

// A new installation saves the drawing with the bar list: drawing work is
// on disk after Save, not only when the release is closed, and the
// window's title shows the work in between.
TEST_F(SampleReleaseSave, SaveButtonSavesTheDrawingWork) {
    testsupport::ScriptedView view;
    CADfrmBarlst screen;
    screen.endrun = [] {};
    screen.Show();
    ASSERT_TRUE(cad::cadsettings().cadopt082);
    ASSERT_TRUE(cad::caddoc());
    platform::Document& drawing = cad::caddoc()->drawing();
    ASSERT_EQ(view.document(), &drawing);
    const std::string plain = view.title();
    EXPECT_EQ(plain, view.caption());

    drawing.AddLine({0, 0, 0}, {120, 0, 0});
    EXPECT_EQ(view.title(), plain + " (unsaved changes)");
    screen.cmdSavefile.userclick();
    EXPECT_EQ(view.title(), plain);
    auto saved = platform::Document::open(drawing.path);
    int lines = 0;
    for (platform::Entity* e : saved->modelspace())
        if (e->kind == platform::EntityKind::Line) ++lines;
    EXPECT_EQ(lines, 1);

    // Moving it is work again.
    drawing.modelspace().back()->Move({0, 0, 0}, {0, 12, 0});
    EXPECT_EQ(view.title(), plain + " (unsaved changes)");
    screen.userclose();
}

}  // namespace
