// The Mat List notice: shown once on a computer, its marker written first,
// so a marker that cannot be written still lets the notice show.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/startup/files.h"
#include "app/state/state.h"
#include "support/apptest.h"
#include "support/temproot.h"
#include "tools/screens/notices.h"

namespace {

class MatListNotice : public testsupport::AppTest {
protected:
    testsupport::TempRoot root{"C"};
    const std::string title = "BEFORE you click okay, first READ this CAREFULLY!";
};

TEST_F(MatListNotice, OncePerComputer) {
    app::state().settings.miscfolder = "C:\\ZORVA97\\SYSTEM\\MISC\\";
    root.makefolder("C/ZORVA97/SYSTEM/MISC");
    ui.expectmsgboxtitled(title);
    tools::notematlist();
    tools::notematlist();
    ui.verify();
    EXPECT_TRUE(app::fileexists("C:\\ZORVA97\\SYSTEM\\MISC\\mx0"));
    const auto& shown = ui.shown().front();
    EXPECT_EQ(shown.style, platform::vbOKOnly + platform::vbInformation);
    EXPECT_EQ(shown.text.rfind("Important: Please take a minute now to carefully STUDY this message; it will be shown "
                               "only once on this computer!\r\n\r\n\r\nZORVA 97 and DorozAZU Feature:",
                               0),
              0u);
    EXPECT_NE(shown.text.find("first click OK below,\r\nand then single click the 'Mat List ON' button one more "
                              "time\r\n\r\n"),
              std::string::npos);
}

TEST_F(MatListNotice, ShownWhenTheMarkerCannotBeWritten) {
    // The misc folder is missing: the marker fails, the notice shows.
    app::state().settings.miscfolder = "C:\\NOWHERE\\";
    ui.expectmsgboxtitled(title);
    tools::notematlist();
    ui.verify();
}

}  // namespace
