// A data root where the single-copy lock cannot even be made cannot take
// the data either: the start says so and runs read-only, and settings
// read again later keep the run read-only.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "datafiles/settings/settings.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/forms/instance.h"
#include "support/noticesseen.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

class ReadOnlyRoot : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::ensuredefaultinstallation();
        testsupport::noticesseen();
        app::resetstate();
    }
    void TearDown() override {
        platform::releaseinstancelock();
        AppTest::TearDown();
    }
    testsupport::TempRoot root{"C"};
};

}  // namespace

TEST_F(ReadOnlyRoot, ALockThatCannotBeMadeGivesAReadOnlyRunWithAMessage) {
    // The lock file's name is taken by a folder: it cannot be made.
    std::filesystem::create_directory(root.path() + "/.running");
    ui.expectmsgbox("DorozAZU cannot write in its data folder: cannot create " + root.path() +
                        "/.running (Is a directory).\r\n\r\n"
                        "DorozAZU Read Only Mode is now set for this session - No Changes allowed",
                    "DorozAZU Startup", platform::vbOK);
    detailing::CADfrmBarlst s;
    int ended = 0;
    s.endrun = [&] { ++ended; };
    s.forminitsub();
    EXPECT_EQ(ended, 0);
    // The start-up went on to its last loaders.
    EXPECT_EQ(app::state().functioncodes.fcngrouplines.size(), 1u);
    EXPECT_EQ(app::state().printing.printercodes.size(), 1u);
    EXPECT_TRUE(app::state().core.readonlysession);
    // Settings read again later in the run (after the setup screen) keep it.
    datafiles::readparms();
    EXPECT_TRUE(app::state().core.readonlysession);
}
