// The misc menu's "Print Barlist (8.5 x 11)": after the bar list printout
// it asks for the ASA file's control code, name, job and release, runs the
// export and says how it went; bad answers are asked again, blank ones end
// with "File NOT created". The menu stays open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/units/barsizes.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/settings/lastused.h"
#include "datafiles/settings/settings.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/temproot.h"
#include "tools/screens/miscmenu.h"

namespace {

const std::string crlf = "\r\n";
const std::string codeprompt = "Enter Control Code (2 or 3 or 4 characters): ";

// Fixture that sets up a job, its materials and a bar list on disk, then drives the menu by
// clicking its button. The dialogs are answered from a queue, so a test lists the whole
// conversation before the click.
class AsaMiscMenu : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.currentjob.Jobnumber = "1001";
        core.currentjob.szish = "I";
        core.currentjob.lenim = "I";
        core.currentrelease.Releasenumber = "1001-1";
        app::setunitmodes();
        core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        auto& settings = app::state().settings;
        settings.parmslines.assign(801, std::string(100, ' '));
        settings.parmslines[1].replace(40, 2, "C:");
        settings.parmslines[2].replace(40, 2, "C:");
        datafiles::initsettings();
        root.makefolder("C/ZORVA97/DATA/BARLISTS");
        root.makefolder("C/ZORVA97/SYSTEM");
        // One path serves both the written bar list and miscmenufile, so the menu exports the very
        // list created here.
        const std::string path = datafiles::barlistpath("1001-1");
        datafiles::writebarlist(path, {datafiles::Barline{}, testsupport::BarlineBuilder().qty(10).size("#8").taglen(480)},
                                true, core.currentjob, core.currentrelease);
        app::state().detailing.miscmenufile = path;
        // Replaces the real printout with a counter, which lets the tests see that printing took
        // place without a printer.
        menu.barlistprintout = [this] { ++printouts; };
    }
    tools::CADfrmMiscmenu menu;
    int printouts = 0;
    testsupport::TempRoot root{"C"};
};

// Covers the full conversation, with one refused answer for the control code and one for the file
// name. Both questions come back with the same text after a refusal.
TEST_F(AsaMiscMenu, AsksEverythingAndReportsTheFile) {
    // Stored before the click because the prompt quotes the last control code in its note.
    datafiles::writecontrolcodelast("AB");
    const std::string nameprompt = "asa file name: " + crlf + crlf + "First Mouse Click to the right, and then, " +
                                   crlf + "replace .XXX with the location code";
    ui.expectmsgbox("Create asa barlist file", "File Creation", platform::vbYes);
    // A single character is too short for a control code, so the prompt returns; the "ab" given
    // next is accepted and appears as AB in the final message.
    ui.expectinputbox("Note: The most recently entered control code was: AB" + crlf + crlf + codeprompt, "File Creation",
                      "A");
    ui.expectinputbox("Note: The most recently entered control code was: AB" + crlf + crlf + codeprompt, "File Creation",
                      "ab");
    // The name still has the .xxx placeholder, in lower case here, and is refused until a real
    // location code replaces it.
    ui.expectinputbox(nameprompt, "File Creation", "lab.xxx");
    ui.expectinputbox(nameprompt, "File Creation", "LAB.001");
    ui.expectinputbox("Enter Job Number", "File Creation", "1001");
    ui.expectinputbox("Enter Release Number", "File Creation", "1");
    ui.expectmsgbox("Scan for errors/adjustments prior to creating asa barlist file?", "File Creation", platform::vbNo);
    // These two blanks answer the export's own questions: the first ends the comments at once, the
    // second leaves the reference empty.
    ui.expectinputboxtitled("File Creation", "");
    ui.expectinputboxtitled("File Creation", "");
    ui.expectmsgbox("LAB.001: Store this name in the next available Release screen Note field?", "File Creation",
                    platform::vbNo);
    // The message names the folder the file went to.
    ui.expectmsgbox("File Successfully Created: c:\\asafiles\\LAB.001" + crlf + crlf + "Created from ZORVA 97 File: " +
                        app::state().detailing.miscmenufile + crlf + crlf + "Embedded Job Number: 1001" + crlf + crlf +
                        "Embedded Release Number: 1" + crlf + crlf + "Embedded Control Code: AB",
                    "File Creation", platform::vbOK);
    menu.cmdPrintbarlist.userclick();
    EXPECT_EQ(printouts, 1);
    // An ASSERT, so the test stops before the lines below index past the end of a shorter list.
    ASSERT_GE(ui.inputboxdefaults.size(), 6u);
    // The defaults are stored one per input box, refused answers included: 0 and 1 are the control
    // code, 2 and 3 the file name, 4 the job and 5 the release. The current release 1001-1 is
    // offered as 1001 and 1.
    EXPECT_EQ(ui.inputboxdefaults[2], "LAB.XXX");
    EXPECT_EQ(ui.inputboxdefaults[4], "1001");
    EXPECT_EQ(ui.inputboxdefaults[5], "1");
    // The location code stays in the detailing state after the run, with its dot.
    EXPECT_EQ(app::state().detailing.asafileextension, ".001");
    EXPECT_TRUE(root.exists("C/asafiles/LAB.001"));
    EXPECT_EQ(datafiles::readcontrolcodelast(), "AB");
}

TEST_F(AsaMiscMenu, TheMessageNamesTheLocationSubfolderWrittenTo) {
    // The folder has the same name as the extension of LAB.001, and its being there sends the file
    // into it; in the test above, without such a folder, the file lands directly in asafiles.
    root.makefolder("C/asafiles/001");
    const std::string nameprompt = "asa file name: " + crlf + crlf + "First Mouse Click to the right, and then, " +
                                   crlf + "replace .XXX with the location code";
    ui.expectmsgbox("Create asa barlist file", "File Creation", platform::vbYes);
    // No control code has been stored in this test, so the prompt comes without the note about the
    // last one.
    ui.expectinputbox(codeprompt, "File Creation", "ab");
    ui.expectinputbox(nameprompt, "File Creation", "LAB.001");
    ui.expectinputbox("Enter Job Number", "File Creation", "1001");
    ui.expectinputbox("Enter Release Number", "File Creation", "1");
    ui.expectmsgbox("Scan for errors/adjustments prior to creating asa barlist file?", "File Creation", platform::vbNo);
    ui.expectinputboxtitled("File Creation", "");
    ui.expectinputboxtitled("File Creation", "");
    ui.expectmsgbox("LAB.001: Store this name in the next available Release screen Note field?", "File Creation",
                    platform::vbNo);
    ui.expectmsgbox("File Successfully Created: c:\\asafiles\\001\\LAB.001" + crlf + crlf +
                        "Created from ZORVA 97 File: " + app::state().detailing.miscmenufile + crlf + crlf +
                        "Embedded Job Number: 1001" + crlf + crlf + "Embedded Release Number: 1" + crlf + crlf +
                        "Embedded Control Code: AB",
                    "File Creation", platform::vbOK);
    menu.cmdPrintbarlist.userclick();
    EXPECT_TRUE(root.exists("C/asafiles/001/LAB.001"));
    // The file must be in one place only: the subfolder replaces the main folder and does not
    // receive a second copy.
    EXPECT_FALSE(root.exists("C/asafiles/LAB.001"));
}

// A blank control code ends the conversation with a message, before the file name is asked for.
// Answering No to the first question ends it with no message at all.
TEST_F(AsaMiscMenu, BlankAnswersCreateNothing) {
    ui.expectmsgbox("Create asa barlist file", "File Creation", platform::vbYes);
    ui.expectinputbox(codeprompt, "File Creation", "");
    ui.expectmsgbox("File NOT created", "File Creation FAILED", platform::vbOK);
    menu.cmdPrintbarlist.userclick();

    ui.expectmsgbox("Create asa barlist file", "File Creation", platform::vbNo);
    menu.cmdPrintbarlist.userclick();
    // Both clicks printed, since the printout comes before the question about the ASA file and
    // does not depend on its answer.
    EXPECT_EQ(printouts, 2);
}

}  // namespace
