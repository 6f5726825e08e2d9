// Opening a damaged bar list in the detailing screen: the user is told once,
// naming the file, and a copy of the file as it was is kept beside it before
// the closing save writes the list over it.
#include <gtest/gtest.h>

#include <memory>

#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/screen/cadfrmzgetrelno.h"
#include "platform/files/filesystem.h"
#include "platform/forms/instance.h"
#include "support/noticesseen.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using detailing::CADfrmBarlst;
using detailing::CADfrmzgetrelno;

// Opens a bar list whose length cannot be right and checks both the message and the bytes left on
// disk. SetUp installs the sample release, keeps its path and content, and arranges for the
// release number dialog to be answered. The test cuts that content to a bad length, opens and
// closes the screen, then compares the list and its .damaged copy. Copies left by the case before
// must be deleted first, because the expected message says that no backup was found.
class DamagedBarlist : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::ensuredefaultinstallation();
        testsupport::noticesseen();
        app::state().core.cadedition = true;
        path = datafiles::barlistpath(app::samplereleasenumber);
        // Read before the test writes over the file. Both cases are cut from this string, so the
        // second does not depend on what the first left on disk.
        sample = platform::readwholefile(path);
        ui.onmodal("CADfrmzgetrelno", [](platform::Form& f) {
            auto& screen = dynamic_cast<CADfrmzgetrelno&>(f);
            screen.txtRelno.setText(app::samplereleasenumber);
            screen.cmdOkay.userclick();
        });
    }
    void TearDown() override {
        // The test releases the lock after each case; this call also covers an exit before that
        // point.
        platform::releaseinstancelock();
        AppTest::TearDown();
    }

    testsupport::TempRoot root{"C"};
    std::string path;
    std::string sample;
};

TEST_F(DamagedBarlist, OpensWithAMessageAndIsKeptBeforeTheCloseRewritesIt) {
    // substr quietly returns fewer characters from a short string, so the sample must exceed
    // 10,000 bytes for the first case to hold 3000 + 14 * 500 bytes and one extra.
    ASSERT_GT(sample.size(), 10000u);
    struct Case {
        std::string bytes;
        std::size_t saved;  // the length the closing save leaves
    } cases[] = {
        {sample.substr(0, 10000) + "X", 10000},  // 14 whole lines and a stray byte
        {sample.substr(0, 7), 3500},             // the title alone: one blank line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        platform::writewholefile(path, c.bytes);
        if (platform::pathexists(path + ".damaged")) platform::removefile(path + ".damaged");
        // The previous case's save left a backup copy.
        const std::string backup = path.substr(0, path.size() - 1) + "K";
        if (platform::pathexists(backup)) platform::removefile(backup);
        for (const char* tag : {"1", "2", "3"}) {
            const std::string copy = app::state().settings.datadrive + "\\ZORVA97\\DATA\\DETBACK\\" +
                                     app::samplereleasenumber + ".DET" + tag;
            if (platform::pathexists(copy)) platform::removefile(copy);
        }
        app::resetstate();
        ui.expectmsgbox("The bar list " + path + " is damaged: its length of " + std::to_string(c.bytes.size()) +
                            " bytes is not 3000 bytes of header and a whole number of 500-byte lines; no backup "
                            "copy of it was found.\r\n\r\nA copy of the file as it was is kept as " +
                            path + ".damaged. What could be read is used; what is missing takes its defaults.",
                        "Damaged File", platform::vbOK);
        {
            CADfrmBarlst screen;
            screen.endrun = [] {};
            screen.Show();
            // Checked between opening and closing, so the message has to come from the opening and
            // not from the save.
            ui.verify();
            EXPECT_EQ(screen.detfilename, path);
            EXPECT_EQ(platform::readwholefile(path + ".damaged"), c.bytes);
            screen.userclose();
            EXPECT_FALSE(screen.loaded());
            EXPECT_EQ(screen.barlistsaves, 1);
        }
        platform::releaseinstancelock();
        EXPECT_EQ(platform::readwholefile(path + ".damaged"), c.bytes);
        // The stray byte is dropped (10001 becomes 10000), while 7 bytes grow to the 3000-byte
        // header plus one 500-byte line.
        EXPECT_EQ(platform::filesize(path), static_cast<std::int64_t>(c.saved));
    }
}

}  // namespace
