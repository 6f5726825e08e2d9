// The one-time feature notices: marker files, notice 6's own title and
// folder, notice 1's job-folder offer with the copy of the drawings, and a
// fresh installation that announces only notice 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "cad/preferences/cadprefs.h"
#include "cad/preferences/cadsettings.h"
#include "cad/preferences/cadsetup.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

const std::string crlf = "\r\n";
const std::string acad = "C/ZORVA97/SYSTEM/ACAD/";
const std::string misc = "C/ZORVA97/SYSTEM/misc/";
const std::string dwgs = "C/ZORVA97/DATA/CADDWGS/";

class Notices : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& s = app::state().settings;
        s.calloutfolder = "C:\\ZORVA97\\SYSTEM\\ACAD\\";
        s.miscfolder = "C:\\ZORVA97\\SYSTEM\\misc\\";
        root.makefolder(acad);
        root.makefolder(misc);
        root.writefile("C/ZORVA97/SYSTEM/PARMSCAD.que", "");
        cad::loadcadprefs();
    }
    void markall() {
        for (int n = 1; n <= 16; ++n) root.writefile((n == 6 ? misc : acad) + "mx" + std::to_string(n), "text\r\n");
    }
    std::string prefline(int n) {
        return root.readfile("C/ZORVA97/SYSTEM/PARMSCAD.TXT").substr(static_cast<std::size_t>(n - 1) * 102, 100);
    }
    testsupport::TempRoot root{"C"};
};

TEST_F(Notices, EachNoticeOncePerComputer) {
    markall();
    cad::featurenotices();
    EXPECT_TRUE(ui.shown().empty());

    std::filesystem::remove(root.host(misc + "mx6"));
    ui.expectmsgbox(
        "Important: Please take a minute now to carefully STUDY this message; it will be shown only once on this "
        "computer!" + crlf + crlf + crlf +
            "New ZORVA 97 and DorozAZU Feature: FPad Spread Footing (footing pad) function code." + crlf + crlf +
            crlf + crlf + "You enter footing dimensions, along with the sizes for top and bottom bars," + crlf + crlf +
            "and either the quantity of top & bottom bars or the spacing." + crlf + crlf +
            "All bars (top & bottom bars, and Standees) are computed for you." + crlf + crlf + crlf +
            "In DorozAZU, the Footing Pad is also drawn for you." + crlf + crlf + crlf,
        "BEFORE you click okay, first READ this CAREFULLY!", platform::vbOK);
    cad::featurenotices();
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].style, platform::vbOKOnly + platform::vbInformation);
    EXPECT_EQ(root.readfile(misc + "mx6"), "text\r\n");

    // A notice whose marker cannot be written waits for the next start.
    markall();
    std::filesystem::remove(root.host(acad + "mx9"));
    std::filesystem::remove_all(root.host(acad));
    ui.clearshown();
    cad::featurenotices();
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(Notices, JobFolderOfferDeclinedIsNotAskedAgain) {
    markall();
    std::filesystem::remove(root.host(acad + "mx1"));
    ui.expectmsgboxtitled("DorozAZU Message Alert", platform::vbNo);
    cad::featurenotices();
    EXPECT_EQ(ui.shown()[0].style, platform::vbYesNo);
    EXPECT_FALSE(cad::cadsettings().cadopt036);
    EXPECT_EQ(prefline(36), std::string(100, ' '));
    EXPECT_TRUE(root.readfile(acad + "mx1") == "text\r\n");
    cad::featurenotices();
}

TEST_F(Notices, JobFolderOfferAcceptedCopiesTheDrawingsIntoJobFolders) {
    markall();
    std::filesystem::remove(root.host(acad + "mx1"));
    for (const char* name : {"6789-02.dxf", "6789-03.DXF", "123-01.dxf", "6789.dxf", "-02.dxf", "1-01.dwg"})
        root.writefile(dwgs + name, std::string("drawing ") + name);
    root.writefile(dwgs + "6789/6789-02.DXF", "the job folder's own");
    ui.expectmsgbox("New Feature: See <<<LINE 36>>> of DorozAZU Preferences" + crlf + crlf +
                        "Save each dwg file in its job# subfolder" + crlf + crlf +
                        "This will create a folder for each job" + crlf + crlf +
                        "The job folder will be underneath folder: C:\\ZORVA97\\DATA\\CADDWGS\\" + crlf + crlf + crlf +
                        "Please carefully consider before answering the following question:" + crlf + crlf +
                        "Would you like to implement this feature now (Y/N) ?" + crlf + crlf,
                    "DorozAZU Message Alert", platform::vbYes);
    ui.expectmsgbox("DorozAZU Setup Preference on Line 36 has been set to Y for you", "DorozAZU Message",
                    platform::vbOK);
    ui.expectmsgbox("Would you like DorozAZU to automatically create job folders and" + crlf + crlf +
                        "Save each dwg file in its job# subfolder now" + crlf + crlf +
                        "Note: Each dwg file must have a dash (-), for example 6789-02" + crlf + crlf +
                        "This will create a folder for each job" + crlf + crlf +
                        "Each job folder will be underneath folder: C:\\ZORVA97\\DATA\\CADDWGS\\" + crlf + crlf +
                        crlf + "Would you like to create job folders and move dwg files now (Y/N) ?" + crlf + crlf,
                    "DorozAZU Message", platform::vbYes);
    cad::featurenotices();
    ui.verify();
    EXPECT_EQ(ui.shown().size(), 3u);
    EXPECT_TRUE(cad::cadsettings().cadopt036);
    EXPECT_EQ(prefline(36), std::string(40, ' ') + "Y" + std::string(59, ' '));
    EXPECT_EQ(root.readfile(dwgs + "6789/6789-02.DXF"), "the job folder's own");
    EXPECT_EQ(root.readfile(dwgs + "6789/6789-03.DXF"), "drawing 6789-03.DXF");
    EXPECT_EQ(root.readfile(dwgs + "123/123-01.DXF"), "drawing 123-01.dxf");
    for (const char* name : {"6789-02.dxf", "6789-03.DXF", "123-01.dxf", "6789.dxf", "-02.dxf"})
        EXPECT_TRUE(std::filesystem::exists(root.host(dwgs + name))) << name;
    const auto top = std::filesystem::path(root.host(dwgs)).parent_path();
    std::size_t injobfolders = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(top))
        injobfolders += e.is_regular_file() && e.path().parent_path() != top;
    EXPECT_EQ(injobfolders, 3u);
}

class FreshNotices : public testsupport::AppTest {
protected:
    testsupport::TempRoot root{"C"};
};

TEST_F(FreshNotices, AFreshInstallationAnnouncesOnlyTheJobFolderOffer) {
    ASSERT_TRUE(app::ensuredefaultinstallation());
    cad::loadcadprefs();
    ui.expectmsgboxtitled("DorozAZU Message Alert", platform::vbNo);
    cad::featurenotices();
    ui.verify();
    ui.clearshown();
    cad::featurenotices();
    EXPECT_TRUE(ui.shown().empty());
}

}  // namespace
