// The misc menu: its buttons at their places, its own place clear of the
// taskbar, the REL captions, and what each kind of button does before the
// menu closes and the grid gets the focus: the group-operation dialog with
// its operation number, the totals chart in the grid viewer, the entity
// count asked again after an empty selection, the drawing-selection tools
// with the menu hidden, and the scale calculator. One case deletes lines
// through the menu from the detailing screen.
#include "tools/screens/miscmenu.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/shownbarlist.h"
#include "support/temproot.h"
#include "tools/groups/groupdialog.h"
#include "tools/calculators/scalecalculator.h"

namespace {

using tools::CADfrmMiscmenu;

// Plays a user at the menu without a real window. A test first registers with the ui what happens
// while a named form is modal and which message and input boxes to expect with their answers, then
// shows the menu; the registered handler clicks a button during that modal call, and the checks
// after it look at what is left. The work behind several buttons is replaced by function members
// of the menu that count calls or note whether the menu is visible at that moment. Handlers,
// expected boxes and hooks therefore have to be in place before the click that needs them. The
// fixture's counter adds up the returns of focus to the grid, also across several menus in one
// test.
class MiscMenu : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Stands in for the grid, which this fixture does not have. The hook captures the fixture,
        // so tests that build their own menu install the same lambda there to keep counting in one
        // place.
        menu.focusgrid = [this] { ++gridfocus; };
    }
    CADfrmMiscmenu menu;
    int gridfocus = 0;
};

// The rows are 540 twips apart, from 480 down to 10200. Two heights differ from the usual 350: the
// first button's 345 and the 375 of the copy button. Exit is the lowest button yet has tab index
// 15, ahead of the three buttons directly above it with 16 to 18, so tab order does not follow
// position there.
TEST_F(MiscMenu, ButtonsAtTheirPlaces) {
    struct Case {
        platform::CommandButton* button;
        int top, height;
        const char* caption;
        int tabindex;
    };
    const Case cases[] = {
        {&menu.cmdViewotalschart, 480, 345, "Totals Chart", 0},
        {&menu.cmdPrintplacementlist, 1020, 350, "Print Placement List", 1},
        {&menu.cmdPrintbarlist, 1560, 350, "Print Barlist (8.5 x 11)", 2},
        {&menu.cmdDeletelines, 2100, 350, "Delete a Group of Lines", 3},
        {&menu.cmdInsertfile, 2640, 375, "Copy Barlist/Detlist File", 4},
        {&menu.cmdErrorandadjustmentscan, 3180, 350, "Scan for Errors/Adjustments", 5},
        {&menu.cmdMassageallbentlines, 3720, 350, "Recompute All Tag Lengths", 6},
        {&menu.cmdCopytofromfloppy, 4260, 350, "Copy File To/From Floppy/Path", 7},
        {&menu.cmdMultordivide, 4800, 350, "Multiply/Divide Lines by Factor", 8},
        {&menu.cmdApplystripmarkprefix, 5340, 350, "Apply/Strip a Mark Prefix", 9},
        {&menu.cmdApplyremoveSorT, 5880, 350, "Set F col for Selective Takeoff ", 10},
        {&menu.cmdSetfcolfromcadscreen, 6420, 350, "Set F col by Select on Dwg Scr", 11},
        {&menu.cmdDetailingselectivetakeoff, 6960, 350, "Detailing Selective Takeoff", 12},
        {&menu.cmdReverttobackup, 7500, 350, "Revert to Backup File", 13},
        {&menu.cmdCountentities, 8040, 350, "Count Entities", 14},
        {&menu.cmdSelectonscreenshowcallslinesandfvals, 8580, 350, "Dwg Sel. Show Call#, Line#, F#", 16},
        {&menu.cmdPlottopaperhelp, 9120, 350, "Plot-to-Paper Scale Calculator", 17},
        {&menu.cmdRecutmode, 9660, 350, "Recut Mode ON/OFF", 18},
        {&menu.cmdMiscmenuexit, 10200, 350, "Exit", 15},
    };
    // The loop below sees just the buttons in the table, so a control added to the form without a
    // row here would go unnoticed but for this count.
    ASSERT_EQ(menu.controls().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.button->left(), 480);
        EXPECT_EQ(c.button->width(), 2415);
        EXPECT_EQ(c.button->top(), c.top);
        EXPECT_EQ(c.button->height(), c.height);
        EXPECT_EQ(c.button->caption(), c.caption);
        EXPECT_EQ(c.button->tabIndex(), c.tabindex);
    }
    EXPECT_EQ(menu.caption(), "Misc. Menu");
    EXPECT_EQ(menu.scaleWidth(), 3375);
    EXPECT_EQ(menu.scaleHeight(), 10950);
    // The frame around the buttons, grown by the recut row.
    ASSERT_EQ(menu.drawing().size(), 1u);
    // The frame runs from 240 to 3135 across, which leaves 240 on either side of the buttons (480
    // to 2895) and 240 to the form's right edge at 3375. Its bottom at 10755 lies below the last
    // button, which ends at 10200 + 350 = 10550. A further row would have to move both the frame
    // and the form height.
    const platform::DrawCommand& frame = menu.drawing()[0];
    EXPECT_EQ(frame.type, platform::DrawCommand::Type::Box);
    EXPECT_EQ(frame.x1, 240);
    EXPECT_EQ(frame.y1, 120);
    EXPECT_EQ(frame.x2, 240 + 2895);
    EXPECT_EQ(frame.y2, 120 + 10635);
}

// A taskbar at the top pushes the menu down by 576 twips (240 to 816), and one at the right widens
// the gap there by 1008 (144 to 1152). At the bottom or left it changes nothing against the case
// of no edge. The edge is set before the menu is built and loaded, hence a new menu for each case.
TEST_F(MiscMenu, PlacedClearOfTheTaskbar) {
    struct Case {
        const char* edge;
        int top;
        int rightgap;  // screen width less the menu's right edge
    };
    const Case cases[] = {{"", 240, 144}, {"B", 240, 144}, {"L", 240, 144}, {"T", 816, 144}, {"R", 240, 1152}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        ui.taskbar = c.edge;
        CADfrmMiscmenu m;
        m.Load();
        EXPECT_EQ(m.top(), c.top);
        EXPECT_EQ(ui.screenwidthtwips - m.left() - m.width(), c.rightgap);
    }
}

TEST_F(MiscMenu, RelCaptions) {
    app::state().core.cadedition = true;
    app::state().cad.relfieldoption = true;
    // Hiding the form ends the modal call without unloading it, so the captions set for the REL
    // field can still be read and a button clicked afterwards.
    ui.onmodal("CADfrmMiscmenu", [](platform::Form& f) { f.Hide(); });
    menu.Show(platform::vbModal);
    EXPECT_EQ(menu.cmdSelectonscreenshowcallslinesandfvals.caption(), "Dwg Sel Show Call# Line# Rel");
    EXPECT_EQ(menu.cmdApplyremoveSorT.caption(), "Set REL for Selective Takeoff ");
    EXPECT_EQ(menu.cmdSetfcolfromcadscreen.caption(), "Set REL by Select on Dwg Scr");

    // The selection display, asked again on Yes, titled for the REL field.
    int shows = 0;
    menu.Dwgselshowcallnoslinenosfnos = [&] {
        ++shows;
        EXPECT_FALSE(menu.visible());
    };
    const std::string title = "Show all call numbers, line numbers and REL Field values for a Cad Screen selection";
    // The answers are used in order: Yes runs the display a second time, No ends the loop and lets
    // the menu close. That makes two displays but a single return of focus.
    ui.expectmsgbox("Pick another selection set?", title, platform::vbYes);
    ui.expectmsgbox("Pick another selection set?", title, platform::vbNo);
    menu.cmdSelectonscreenshowcallslinesandfvals.userclick();
    EXPECT_EQ(shows, 2);
    EXPECT_FALSE(menu.loaded());
    EXPECT_EQ(gridfocus, 1);
}

// The table names buttons by pointer to member because no menu exists yet when it is built; each
// case applies the pointer to its own menu.
TEST_F(MiscMenu, GroupButtonsOpenTheDialogWithTheirOperation) {
    struct Case {
        platform::CommandButton CADfrmMiscmenu::*button;
        int16_t op;
    };
    const Case cases[] = {
        {&CADfrmMiscmenu::cmdInsertfile, 1},        {&CADfrmMiscmenu::cmdDeletelines, 2},
        {&CADfrmMiscmenu::cmdMultordivide, 3},      {&CADfrmMiscmenu::cmdApplystripmarkprefix, 4},
        {&CADfrmMiscmenu::cmdCopytofromfloppy, 5},  {&CADfrmMiscmenu::cmdApplyremoveSorT, 7},
        {&CADfrmMiscmenu::cmdDetailingselectivetakeoff, 10},
    };
    std::vector<int16_t> opened;
    // One handler serves all the cases: it notes the operation number the menu gave the dialog and
    // cancels, so no group operation is carried out. The cast to a reference throws if another
    // form comes up under this name.
    ui.onmodal("CADfrmCustomdialog1", [&](platform::Form& f) {
        auto& d = dynamic_cast<tools::CADfrmCustomdialog1&>(f);
        opened.push_back(d.operation);
        d.cmdCancel.userclick();
    });
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        CADfrmMiscmenu m;
        m.focusgrid = [this] { ++gridfocus; };
        // Registered anew in each pass because the lambda refers to this pass's menu, which is
        // gone at the end of the pass.
        ui.onmodal("CADfrmMiscmenu", [&](platform::Form&) { (m.*c.button).userclick(); });
        m.Show(platform::vbModal);
        // Proves that the click opened exactly one more dialog, and stops the test before back()
        // could be called on an empty vector.
        ASSERT_EQ(opened.size(), static_cast<std::size_t>(++n));
        EXPECT_EQ(opened.back(), c.op);
        EXPECT_FALSE(m.loaded());
        EXPECT_EQ(gridfocus, n);
    }
}

TEST_F(MiscMenu, TotalsChartInTheGridViewer) {
    testsupport::TempRoot root{"C"};
    root.writefile("C/ZORVA97/REPORT.TXT", "chart\r\n");
    app::state().settings.reportfile = "C:\\ZORVA97\\REPORT.TXT";
    int charts = 0;
    // Just counts and writes nothing, which is why the report file is put into the temporary root
    // beforehand, at the path the setting names.
    menu.charttofile = [&] { ++charts; };
    // Checks inside a handler that is never called would pass unnoticed; this flag shows that the
    // viewer did open. The count checked in there also fixes the order: the chart is made before
    // the viewer comes up.
    bool viewed = false;
    ui.onmodal("frmViewfilebig", [&](platform::Form& f) {
        const auto& v = app::state().printing;
        EXPECT_EQ(charts, 1);
        EXPECT_EQ(v.viewtitle, "Totals Chart");
        EXPECT_TRUE(v.viewflag3);
        EXPECT_EQ(v.viewfilename, "C:\\ZORVA97\\REPORT.TXT");
        EXPECT_EQ(v.viewwidth1, 84);
        EXPECT_EQ(v.viewwidth2, 0);
        viewed = true;
        f.Hide();
    });
    ui.onmodal("CADfrmMiscmenu", [&](platform::Form&) { menu.cmdViewotalschart.userclick(); });
    menu.Show(platform::vbModal);
    EXPECT_TRUE(viewed);
    EXPECT_FALSE(menu.loaded());
    EXPECT_EQ(gridfocus, 1);
}

// The input box is expected once though the count runs twice: the text typed the first time is
// used again for the second selection, as the check in the hook confirms on both calls.
TEST_F(MiscMenu, CountEntitiesAsksAgainAfterAnEmptySelection) {
    std::vector<bool> hiddenwhilecounting;
    std::vector<int32_t> totals = {0, 0};
    std::vector<bool> screen;
    menu.showdetailingscreen = [&](bool on) { screen.push_back(on); };
    menu.countentities = [&](std::string& report, int32_t& total, const std::string& match) {
        EXPECT_EQ(match, "BLOCK WIDGET");
        hiddenwhilecounting.push_back(!menu.visible());
        // The entry was pushed just above, so the first call reads totals[0] and the second
        // totals[1]. The vector needs one total for each expected call.
        total = totals[hiddenwhilecounting.size() - 1];
        report = std::to_string(total) + " = Total entities you just Selected";
    };
    ui.onmodal("CADfrmMiscmenu", [&](platform::Form&) { menu.cmdCountentities.userclick(); });
    ui.expectinputbox(tools::countentitiesprompt(), "Count and Categorize Entities", "BLOCK WIDGET");
    ui.expectmsgbox("No Objects Selected. Try again?", "Count and Categorize Entities", platform::vbYes);
    ui.expectmsgbox("No Objects Selected. Try again?", "Count and Categorize Entities", platform::vbNo);
    // No still shows the report.
    ui.expectmsgbox("0 = Total entities you just Selected", "Count and Categorize Entities", platform::vbOK);
    menu.Show(platform::vbModal);
    EXPECT_EQ(hiddenwhilecounting, (std::vector<bool>{true, true}));
    // Each count hides the detailing screen and shows it again, so two counts give off, on, off,
    // on.
    EXPECT_EQ(screen, (std::vector<bool>{false, true, false, true}));
    EXPECT_FALSE(menu.loaded());
    EXPECT_EQ(gridfocus, 1);

    const std::string prompt = tools::countentitiesprompt();
    EXPECT_TRUE(prompt.starts_with("This will Count and Categorize Entities for a selection set you'll choose on "
                                   "the CAD screen.\r\n\r\nAlso, if you wish"));
    EXPECT_NE(prompt.find("BLOCK WIDGET\r\n\r\nTo match and count a particular string,\r\n"), std::string::npos);
    EXPECT_NE(prompt.find("as a substring,  it will match.\r\n"), std::string::npos);
    EXPECT_TRUE(prompt.ends_with("WIDGET\r\n\r\n(Optional) Enter String or Block Name to Match Below:"));
}

// A total of 3 leaves the loop after the first pass: no question about trying again is queued,
// just the report.
TEST_F(MiscMenu, CountEntitiesEndsWithASelection) {
    menu.countentities = [](std::string& report, int32_t& total, const std::string&) {
        total = 3;
        report = "3 = Total";
    };
    ui.onmodal("CADfrmMiscmenu", [&](platform::Form&) { menu.cmdCountentities.userclick(); });
    ui.expectinputboxtitled("Count and Categorize Entities", "");
    ui.expectmsgbox("3 = Total", "Count and Categorize Entities", platform::vbOK);
    menu.Show(platform::vbModal);
    EXPECT_FALSE(menu.loaded());
}

// An exception from the count must not leave the user with hidden windows: the screen is switched
// on again, the menu reappears and a box with the menu's title is shown. Unlike after a finished
// count, the menu stays open, so the handler hides it itself to end the modal call.
TEST_F(MiscMenu, AFailingCountShowsTheScreensAgain) {
    std::vector<bool> screen;
    menu.showdetailingscreen = [&](bool on) { screen.push_back(on); };
    menu.countentities = [](std::string&, int32_t&, const std::string&) { throw std::runtime_error("no drawing"); };
    ui.onmodal("CADfrmMiscmenu", [&](platform::Form& f) {
        menu.cmdCountentities.userclick();
        EXPECT_TRUE(menu.visible());
        f.Hide();
    });
    ui.expectinputboxtitled("Count and Categorize Entities", "");
    ui.expectmsgboxtitled("Misc. Menu");
    menu.Show(platform::vbModal);
    EXPECT_EQ(screen, (std::vector<bool>{false, true}));
}

TEST_F(MiscMenu, ToolsThatCloseTheMenu) {
    // Each runs its tool (a failing one too) and closes the menu.
    testsupport::TempRoot root{"C"};
    root.makefolder("C/ZORVA97/SYSTEM");
    app::state().settings.systemfolder = "C:\\ZORVA97\\SYSTEM\\";
    int fcol = 0, calculators = 0;
    ui.onmodal("frmZZScalecalculator", [&](platform::Form& f) {
        ++calculators;
        f.Hide();
    });
    struct Case {
        const char* name;
        std::function<void(CADfrmMiscmenu&)> setup;
        platform::CommandButton CADfrmMiscmenu::*button;
    };
    const Case cases[] = {
        {"set F col",
         [&](CADfrmMiscmenu& m) {
             // The hook refers to the menu that stores it, so the reference lasts as long as the
             // hook. It counts before it throws, which lets the total after the loop show that the
             // tool was really reached.
             m.zsetfcolfromcadscreen = [&] {
                 EXPECT_FALSE(m.visible());
                 ++fcol;
                 throw std::runtime_error("refused");
             };
         },
         &CADfrmMiscmenu::cmdSetfcolfromcadscreen},
        {"scale calculator", [](CADfrmMiscmenu&) {}, &CADfrmMiscmenu::cmdPlottopaperhelp},
        {"exit", [](CADfrmMiscmenu&) {}, &CADfrmMiscmenu::cmdMiscmenuexit},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CADfrmMiscmenu m;
        m.focusgrid = [this] { ++gridfocus; };
        c.setup(m);
        ui.onmodal("CADfrmMiscmenu", [&](platform::Form&) { (m.*c.button).userclick(); });
        m.Show(platform::vbModal);
        EXPECT_FALSE(m.loaded());
        EXPECT_EQ(gridfocus, ++n);
    }
    EXPECT_EQ(fcol, 1);
    EXPECT_EQ(calculators, 1);
}

// The handler has to hide the menu itself, since this button does not close it. The focus count
// stays 0: the grid gets the focus when a button closes the menu, not when the form is merely
// hidden.
TEST_F(MiscMenu, PrintBarlistLeavesTheMenuOpen) {
    int printouts = 0;
    menu.barlistprintout = [&] { ++printouts; };
    ui.onmodal("CADfrmMiscmenu", [&](platform::Form& f) {
        menu.cmdPrintbarlist.userclick();
        EXPECT_TRUE(menu.loaded());
        EXPECT_TRUE(menu.visible());
        f.Hide();
    });
    ui.expectmsgbox("Create asa barlist file", "File Creation", platform::vbNo);
    menu.Show(platform::vbModal);
    EXPECT_EQ(printouts, 1);
    EXPECT_EQ(gridfocus, 0);
}

// Here the detailing screen opens the menu itself, so the handlers reach it through the form they
// are passed, and the grid that gets the focus is the screen's own.
class MiscMenuOnTheDetailingScreen : public testsupport::ShownBarlist {};

TEST_F(MiscMenuOnTheDetailingScreen, DeletesAGroupOfLines) {
    // Bar lines count from 1 and entry 0 is unused, so ten lines take eleven entries. Each
    // quantity equals its line number, which tells later which lines survived.
    std::vector<datafiles::Barline> v(11);
    for (int32_t i = 1; i <= 10; ++i) v[static_cast<std::size_t>(i)] = testsupport::BarlineBuilder().qty(i).size("#5");
    load(v);
    ui.clearshown();
    ui.onmodal("CADfrmMiscmenu",
               [](platform::Form& f) { dynamic_cast<CADfrmMiscmenu&>(f).cmdDeletelines.userclick(); });
    ui.onmodal("CADfrmCustomdialog1", [](platform::Form& f) {
        auto& d = dynamic_cast<tools::CADfrmCustomdialog1&>(f);
        d.Text1.usertype("5\r");
        d.Text2.usertype("7\r");
        d.cmdOkay.userclick();
    });
    // The title repeats the typed range, so matching it shows that the dialog took 5 and 7 before
    // anything is deleted.
    ui.expectmsgbox("Are you SURE", "Delete Lines  5 thru 7", platform::vbYes);
    s().cmdMiscmenu.userclick();
    ui.verify();
    ASSERT_EQ(s().barlist().size(), 8u);
    EXPECT_EQ(line(4).qty, 4);
    EXPECT_EQ(line(5).qty, 8);
    EXPECT_EQ(s().activeControl(), &s().zgrid);
}

}  // namespace
