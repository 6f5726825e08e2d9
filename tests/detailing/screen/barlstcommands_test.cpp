// The detailing screen's commands: the materials-list and REQ toggles are
// written into their settings lines and read back (the notice only the
// first time), 3D and the accessory view restyle their buttons; the
// text-height list offers 21 heights in the length mode and preselects the
// current one without a sound or moving the focus; the truck-weight
// question stops later warnings for the run; the misc menu's requested line
// is offered with its exact question and nothing is asked without one; the
// column prompts carry their exact texts.
#include <gtest/gtest.h>

#include <memory>

#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "bending/weights/weights.h"
#include "cad/preferences/cadprefs.h"
#include "datafiles/settings/settings.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/screen/cadfrmzgetrelno.h"
#include "platform/files/filesystem.h"
#include "platform/forms/instance.h"
#include "platform/files/textcodec.h"
#include "printing/core/viewfile.h"
#include "support/noticesseen.h"
#include "support/apptest.h"
#include "support/temproot.h"
#include "tools/screens/miscmenu.h"

namespace {

using detailing::CADfrmBarlst;

// Each test here starts from a default installation with the sample release open in a shown
// screen. Clicks go in through the controls, and results are read back from app::state(), from the
// settings files under the temporary root, and from what the scripted ui recorded.
class Commands : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::ensuredefaultinstallation();
        testsupport::noticesseen();
        app::resetstate();
        // The handler is registered before the screen exists, so the release-number form is
        // answered with the sample number whenever opening the screen brings it up.
        ui.onmodal("CADfrmzgetrelno", [](platform::Form& f) {
            auto& entry = dynamic_cast<detailing::CADfrmzgetrelno&>(f);
            entry.txtRelno.setText(app::samplereleasenumber);
            entry.cmdOkay.userclick();
        });
        screen = std::make_unique<CADfrmBarlst>();
        // Replaced before Show, so that a screen deciding to end the run while it opens does not
        // act on the test process.
        screen->endrun = [] {};
        screen->Show();
        // A fatal failure in SetUp makes gtest skip the test body, so no test works on a screen
        // without a loaded release.
        ASSERT_FALSE(screen->detfilename.empty());
        // Drops what was recorded while the screen opened; later checks such as an empty
        // messages() then speak of the test's own clicks.
        ui.clearshown();
    }
    void TearDown() override {
        // The screen goes first, while the lock, the scripted ui and the test root it may use are
        // still there.
        screen.reset();
        platform::releaseinstancelock();
        AppTest::TearDown();
    }

    // Column 41 of a line of a settings-like file.
    static char column41(const std::string& path, int line) {
        const auto lines = platform::splitlines(platform::readwholefile(path));
        return lines.size() >= static_cast<std::size_t>(line) && lines[line - 1].size() > 40 ? lines[line - 1][40] : '?';
    }

    // Declared before the screen: members are destroyed in reverse order, so the root outlives the
    // screen even if TearDown has not reset it.
    testsupport::TempRoot root{"C"};
    std::unique_ptr<CADfrmBarlst> screen;
};

TEST_F(Commands, MaterialsListToggleIsSavedAndTheNoticeShownOnce) {
    CADfrmBarlst& s = *screen;
    // The click inverts the option, so the expectations below hold only from an off start.
    ASSERT_FALSE(app::state().settings.opt162);
    // Scripted once, before the click that raises it, although the button is clicked three times
    // in this test.
    ui.expectmsgbox(
        "Important: Please take a minute now to carefully STUDY this message; it will be shown only once on this "
        "computer!\r\n\r\n\r\nZORVA 97 and DorozAZU Feature: You just clicked the 'Mat List ON/OFF' button at the "
        "top of your screen.\r\n\r\n\r\nThis button is a 'toggle switch' which means that if you click it when it is "
        "OFF, it turns it ON;\r\nif you click it when it is ON, it turns it OFF.\r\n\r\nWhen you are entering REBAR "
        "items, you want this to read 'Mat List OFF'\r\n\r\nWhen you are entering MESH or ACCESSORIES items, you "
        "might like this to be ON,\r\nso that you get a drop-down list of mesh and accessories on the screen.\r\nWhen "
        "this list of mesh/accessories appears, start typing the item name until the item you want rises to the "
        "top\r\nof the list, and then press ENTER. That item will then automatically appear in the SZ/GR "
        "field.\r\n\r\nIf you just now accidentally clicked the 'Mat List ON/OFF' button, first click OK "
        "below,\r\nand then single click the 'Mat List ON' button one more time\r\n\r\n",
        "BEFORE you click okay, first READ this CAREFULLY!", platform::vbOK);
    s.cmdMatlistonoff.userclick();
    EXPECT_TRUE(app::state().settings.opt162);
    // Read from the file itself, since the option in memory alone would not show that it was
    // saved.
    EXPECT_EQ(column41(datafiles::parmsfile(), 162), 'Y');
    EXPECT_EQ(s.cmdMatlistonoff.caption(), "Mat List ON");
    EXPECT_TRUE(s.cmdMatlistonoff.fontUnderline());
    EXPECT_EQ(s.cmdMatlistonoff.backColor(), platform::vbActiveBorder);

    // Off again: saved, and no notice the second time.
    s.cmdMatlistonoff.userclick();
    EXPECT_FALSE(app::state().settings.opt162);
    EXPECT_EQ(column41(datafiles::parmsfile(), 162), 'N');
    EXPECT_EQ(s.cmdMatlistonoff.caption(), "Mat List OFF");
    EXPECT_FALSE(s.cmdMatlistonoff.fontUnderline());
    EXPECT_EQ(s.cmdMatlistonoff.backColor(), platform::vbButtonFace);
    s.cmdMatlistonoff.userclick();
    EXPECT_TRUE(app::state().settings.opt162);
    // Three clicks give three beeps, which leaves none over for the notice.
    EXPECT_EQ(ui.beeps(), 3);
}

TEST_F(Commands, ReqToggleIsSavedInTheCadPreferencesAndStrikesTheCaption) {
    CADfrmBarlst& s = *screen;
    // The starting value is remembered, not assumed. If it is true, the first click must write 'N'
    // and strike the caption through; if it is false, 'Y' and no strike. That is why the
    // strikethrough is compared with the old value.
    const bool before = app::state().cad.reqcolumn;
    s.cmdScadpreferenceline12onoff.userclick();
    EXPECT_EQ(app::state().cad.reqcolumn, !before);
    EXPECT_EQ(column41(cad::cadprefsfile(), 12), before ? 'N' : 'Y');
    EXPECT_EQ(s.cmdScadpreferenceline12onoff.fontStrikethru(), before);
    // The rest of the file is kept: 400 lines of 100 characters.
    const auto lines = platform::splitlines(platform::readwholefile(cad::cadprefsfile()));
    ASSERT_EQ(lines.size(), 400u);
    EXPECT_EQ(lines[103].size(), 100u);
    s.cmdScadpreferenceline12onoff.userclick();
    EXPECT_EQ(app::state().cad.reqcolumn, before);
    EXPECT_EQ(column41(cad::cadprefsfile(), 12), before ? 'Y' : 'N');
}

TEST_F(Commands, ThreeDAndAccessoryButtonsMirrorTheirOptions) {
    CADfrmBarlst& s = *screen;
    s.cmd3Donoff.userclick();
    EXPECT_TRUE(app::state().detailing.threedview);
    EXPECT_EQ(s.cmd3Donoff.caption(), "3D ON");
    EXPECT_EQ(s.cmd3Donoff.backColor(), platform::vbActiveBorder);
    s.cmd3Donoff.userclick();
    EXPECT_EQ(s.cmd3Donoff.caption(), "3D OFF");
    EXPECT_FALSE(s.cmd3Donoff.fontUnderline());
    // One beep for each of the two clicks.
    EXPECT_EQ(ui.beeps(), 2);

    // Accessories on with the cursor on the empty line after a list that
    // holds none: a new line is added and becomes the cursor's line.
    auto& lines = s.barlist();
    // The highest index, not the count. It is taken before the click because lines is a reference
    // to the live list and sees the added line.
    const int32_t last = static_cast<int32_t>(lines.size()) - 1;
    // (Put there as the user's own move puts it: activating that row would
    // make it a line.)
    s.zactivateindex(last, s.Leftmostcolpermode());
    // Sets the cell directly one row below the last line, so the cursor stands on a row that has
    // no line behind it yet.
    s.zgrid.SetActiveCell(s.Leftmostcolpermode(), s.zgrid.activeRow() + 1);
    s.cmdAccessoriesonoroff.userclick();
    EXPECT_TRUE(s.accessoriesshown);
    EXPECT_EQ(s.cmdAccessoriesonoroff.caption(), "ACC OFF");
    // Exactly one line was added: with a highest index of 30 before the click, it must be 31 after
    // it.
    ASSERT_EQ(static_cast<int32_t>(lines.size()) - 1, last + 1);
    EXPECT_EQ(s.lineforgridrow(s.zgrid.activeRow()), last + 1);
    EXPECT_EQ(s.zgrid.activeCol(), 15);
    // Column 40 is the one whose prompt asks for the accessories description.
    EXPECT_TRUE(s.zgrid.colshown(40));

    // With an accessory line, off and on again from the empty line: the
    // cursor goes to it, and the caption turns italic.
    lines[4].code = "";
    lines[4].szgr = "ACC";
    s.renumberlines();
    s.cmdAccessoriesonoroff.userclick();
    EXPECT_FALSE(s.accessoriesshown);
    EXPECT_TRUE(s.cmdAccessoriesonoroff.fontItalic());
    // This caption names what the next click will do, so it reads ACC ON while accessories are
    // hidden. The 3D button works the other way round and names the present state.
    EXPECT_EQ(s.cmdAccessoriesonoroff.caption(), "ACC ON");
    s.zactivateindex(static_cast<int32_t>(lines.size()) - 1, s.Leftmostcolpermode());
    s.zgrid.SetActiveCell(s.Leftmostcolpermode(), s.zgrid.activeRow() + 1);
    s.cmdAccessoriesonoroff.userclick();
    EXPECT_EQ(s.lineforgridrow(s.zgrid.activeRow()), 4);
}

TEST_F(Commands, TextHeightListOffersTheLengthModesHeights) {
    CADfrmBarlst& s = *screen;
    auto& st = app::state();
    // The two mode flags are separate fields, so both are set whenever the test changes mode.
    st.core.lengthmetric = true;
    st.core.lengthimperial = false;
    // The height is the entry at index 1. It is given without a leading blank, so the blank found
    // later proves that preselecting wrote it back.
    st.cad.calloutitems = {"", "300"};
    // Only the growth of this count matters, so sounds made earlier do not disturb the check.
    const auto sounds = ui.sounds().size();
    s.cmdTextht.userclick();
    ASSERT_EQ(s.ComboTextht.listCount(), 21);
    EXPECT_EQ(s.ComboTextht.list(0), " 75 mm");
    EXPECT_EQ(s.ComboTextht.list(20), " 1200 mm");
    EXPECT_EQ(s.ComboTextht.text(), " 300 mm");
    EXPECT_EQ(s.ComboTextht.height(), 7038);
    EXPECT_EQ(s.ComboTextht.top(), 1368);
    EXPECT_TRUE(s.ComboTextht.visible());
    EXPECT_TRUE(s.ComboTextht.zorderfront());
    // Preselecting applied the height again, silently, the focus kept.
    EXPECT_EQ(st.cad.cadopt029, 300.0f);
    // The preference height as text, a blank before it.
    EXPECT_EQ(st.cad.calloutitems[1], " 300");
    EXPECT_EQ(ui.sounds().size(), sounds);
    EXPECT_EQ(s.activeControl(), &s.ComboTextht);

    // The user's choice: applied, the finished sound, back to the grid,
    // which hides the list.
    s.ComboTextht.userselect(2);
    // Index 2 of the metric list is 125 mm; the number is stored as a float and, in the callout
    // items, as text with a leading blank.
    EXPECT_EQ(st.cad.cadopt029, 125.0f);
    EXPECT_EQ(st.cad.calloutitems[1], " 125");
    EXPECT_EQ(s.activeControl(), &s.zgrid);
    EXPECT_FALSE(s.ComboTextht.visible());

    st.core.lengthmetric = false;
    st.core.lengthimperial = true;
    // The same button must refill the list for the new mode: entry 0 changes from 75 mm to 3 inch.
    s.cmdTextht.userclick();
    EXPECT_EQ(s.ComboTextht.list(0), " 3 inch");
    EXPECT_EQ(s.ComboTextht.list(20), " 48 inch");
    EXPECT_EQ(s.ComboTextht.listIndex(), -1);  // 125 is no inch height
}

TEST_F(Commands, TruckWarningCanBeStoppedForTheRun) {
    CADfrmBarlst& s = *screen;
    // Weighs indexes 1 to size - 1, leaving out index 0, so the expected text carries the same
    // total as the screen's.
    const double weight = bending::barlistweight(s.barlist(), 1, static_cast<int>(s.barlist().size()) - 1);
    // With the setting below at 1, a weight above 2 exceeds it clearly and the warning is sure to
    // come.
    ASSERT_GT(weight, 2);
    app::state().settings.opt253 = 1;
    const std::string warning = "Warning: Release exceeds truck weight: \r\n\r\n" + bending::truckweighttext(weight);
    const std::string question =
        "For the duration of this DorozAZU session (until you exit DorozAZU):\r\n\r\nDo you want to end the warnings "
        "about exceeding the truck weight?";
    // The boxes are scripted in the order they appear, the warning and then the question.
    // Answering No leaves the flag off, so the next refresh must raise both again.
    ui.expectmsgbox(warning, "Release Too Heavy", platform::vbOK);
    ui.expectmsgbox(question, "Truck weight warning - Quit showing?", platform::vbNo);
    s.cmTotwtrefresh.userclick();
    EXPECT_FALSE(s.truckwarningsoff);
    // The running total is still filled in when the release is too heavy.
    EXPECT_FALSE(s.txtWtrunningtotal.text().empty());
    EXPECT_NE(s.txtWtrunningtotal.text().find("lbs"), std::string::npos);

    ui.expectmsgbox(warning, "Release Too Heavy", platform::vbOK);
    ui.expectmsgbox(question, "Truck weight warning - Quit showing?", platform::vbYes);
    s.cmTotwtrefresh.userclick();
    EXPECT_TRUE(s.truckwarningsoff);
    // Settles the four scripted boxes before the quiet part begins.
    ui.verify();

    // Neither the refresh nor the total-weight button warns again.
    ui.clearshown();
    s.cmTotwtrefresh.userclick();
    // The range question is answered with empty text; the focus must still return to the grid.
    ui.expectinputbox(
        "Enter start line, end line for totals (separate with comma)\r\n\r\nOptionally, add W and a lbs value "
        "(minimum 1000 lbs),\r\nfor a line range breakdown for this weight\r\nExample follows, for lines 1 thru 800, "
        "45000 lbs\r\n1,800 W45000\r\n",
        "Total Weight", "");
    s.cmdTotalweight.userclick();
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(s.activeControl(), &s.zgrid);
}

TEST_F(Commands, MiscMenuOffersTheRequestedLine) {
    CADfrmBarlst& s = *screen;
    int32_t request = 0;
    ui.onmodal("CADfrmMiscmenu", [&](platform::Form& f) {
        // Stands in for a choice made in the menu; the form is then left by its own exit button.
        app::state().detailing.gotoline = request;
        dynamic_cast<tools::CADfrmMiscmenu&>(f).cmdMiscmenuexit.userclick();
    });
    s.cmdMiscmenu.userclick();
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(app::state().detailing.miscmenufile, s.detfilename);
    // Opening the menu saved the bar list once.
    EXPECT_EQ(s.barlistsaves, 1);

    request = 12;
    ui.expectmsgbox("Go directly to Line # 12", "Go directly to Line # 12", platform::vbYes);
    s.cmdMiscmenu.userclick();
    // The question's style (the line left afterwards may restore the pointer).
    int style = -1;
    // Other kinds of entries are recorded too, so the loop keeps the style of the last message
    // box; -1 remains if there was none.
    for (const auto& shown : ui.shown())
        if (shown.type == testsupport::ScriptedUI::Shown::Type::MsgBox) style = shown.style;
    // 4 + 256 = 260: Yes and No with No as the default, so pressing Enter does not move the
    // cursor.
    EXPECT_EQ(style, platform::vbYesNo + platform::vbDefaultButton2);
    EXPECT_EQ(s.lineforgridrow(s.zgrid.activeRow()), 12);
    EXPECT_EQ(app::state().detailing.gotoline, 0);
}

TEST_F(Commands, SetupMenuAndEntryTipsReturnToTheGrid) {
    CADfrmBarlst& s = *screen;
    ui.onmodal("CADfrmSetup", [](platform::Form& f) { f.Hide(); });
    std::string tips;
    bool enabled = true;
    // The text and state are copied while the viewer is open. The initial values, empty and true,
    // would fail the checks below if the viewer never came up.
    ui.onmodal("frmViewfile", [&](platform::Form& f) {
        auto& viewer = dynamic_cast<printing::frmViewfile&>(f);
        tips = viewer.Text1.text();
        enabled = viewer.Text1.enabled();
        f.Hide();
    });
    // Emptied on purpose: a filled prompt afterwards shows that returning from setup builds the
    // prompts anew.
    s.columnprompts[25].clear();
    s.cmdSetup.userclick();
    EXPECT_FALSE(s.columnprompts[25].empty());
    EXPECT_EQ(s.activeControl(), &s.zgrid);
    s.cmdEntrytips.userclick();
    // Eleven characters of heading and two line ends of two characters make 15.
    EXPECT_EQ(tips.substr(0, 15), "Entry Tips:\r\n\r\n");
    EXPECT_EQ(platform::splitlines(tips).size(), 41u);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(s.activeControl(), &s.zgrid);
}

TEST_F(Commands, ColumnPromptsHaveTheirExactTexts) {
    CADfrmBarlst& s = *screen;
    // The prompts follow the length and size modes in force; the Imperial wording expected below
    // rests on the default installation.
    s.setprompts();
    const auto& p = s.columnprompts;
    // The index is the grid column. The A and H prompts end in their own hook hints, while R has
    // none and keeps its two trailing blanks.
    EXPECT_EQ(p[25],
              "Enter the A bend dimension ( Imperial Lengths) - Leave empty for possible computation.  P=Pick.   For "
              "a std hook, type - (minus)");
    EXPECT_EQ(p[34],
              "Enter the H bend dimension ( Imperial Lengths) - Leave empty for possible computation.  P=Pick.     "
              "For 45, type =, hook type -");
    EXPECT_EQ(p[36],
              "Enter the R bend dimension ( Imperial Lengths) - Leave empty for possible computation.  P=Pick.  ");
    EXPECT_EQ(p[16],
              "Enter a valid size-grade code that is appropriate for Imperial Sizes . Enter Key = use size from line "
              "above.   Add P to pick length.");
    EXPECT_EQ(p[40], "Type the accessories description, example 4 3/4\" CONT. HIGH CHAIR UPPER");
    EXPECT_EQ(p[8].substr(0, 28), "Required Quantity multiplier");
    EXPECT_EQ(p[3].substr(0, 11), "Epoxy code:");
    // A column without a prompt holds an empty text.
    EXPECT_TRUE(p[10].empty());
}

}  // namespace
