// A start and a close of the detailing screen over data files it cannot
// read: the user is told once, the run goes on, and the files are left as
// they were.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/startup/freshinstall.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "cad/connection/cadconnection.h"
#include "datafiles/records/damagedfiles.h"
#include "datafiles/settings/settings.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/screen/cadfrmzgetrelno.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/forms/instance.h"
#include "platform/files/paths.h"
#include "support/noticesseen.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using detailing::CADfrmBarlst;
using detailing::CADfrmzgetrelno;

const std::string crlf = "\r\n";

std::string unreadabletext(const std::string& kind, const std::string& path) {
    std::string reason;
    try {
        platform::readwholefile(path, datafiles::maxrecordfilebytes);
    } catch (const platform::Error& e) {
        reason = e.what();
    }
    return "The " + kind + " " + path + " could not be read." + crlf + crlf + reason + crlf + crlf +
           "The program goes on with what it has; the file was left as it was.";
}

class UnreadableStartup : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::ensuredefaultinstallation();
        testsupport::noticesseen();
        app::resetstate();
        ui.onmodal("CADfrmzgetrelno", [](platform::Form& f) {
            auto& screen = dynamic_cast<CADfrmzgetrelno&>(f);
            screen.txtRelno.setText(app::samplereleasenumber);
            screen.cmdOkay.userclick();
        });
    }
    void TearDown() override {
        screen.reset();
        platform::releaseinstancelock();
        AppTest::TearDown();
    }
    CADfrmBarlst& start() {
        screen = std::make_unique<CADfrmBarlst>();
        screen->endrun = [] {};
        screen->Show();
        return *screen;
    }

    testsupport::TempRoot root{"C"};
    std::unique_ptr<CADfrmBarlst> screen;
};

TEST_F(UnreadableStartup, MaterialsFileKeepsItsBytesThroughAStartAndAClose) {
    const std::string path = "C:\\ZORVA97\\DATA\\MATERIAL\\MATERIAL.TXT";
    const std::string file = platform::hostpath(path);
    const std::string bytes = platform::readwholefile(path);
    // Root reads a file without read permission: a FIFO cannot be read by anyone.
    const bool asroot = ::geteuid() == 0;
    if (asroot) {
        std::filesystem::remove(file);
        ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    } else {
        ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    }
    ui.expectmsgbox(unreadabletext("Materials File", path), platform::vbOK);
    CADfrmBarlst& s = start();
    EXPECT_TRUE(s.loaded());
    EXPECT_FALSE(app::writematerialfile());  // what it has in memory is not written over the file
    s.userclose();
    EXPECT_FALSE(s.loaded());
    ui.verify();

    if (asroot) {
        struct stat st;
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
    } else {
        ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
        EXPECT_EQ(platform::readwholefile(path), bytes);
    }
}

TEST_F(UnreadableStartup, SettingsFifoIsToldAtStartInsteadOfHanging) {
    const std::string path = datafiles::parmsfile();
    const std::string file = platform::hostpath(path);
    std::filesystem::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    ui.expectmsgbox(unreadabletext("settings file", path), platform::vbOK);
    CADfrmBarlst& s = start();
    ui.verify();
    EXPECT_TRUE(s.loaded());
    s.userclose();
    struct stat st;
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));  // not replaced by a default file
}

}  // namespace
