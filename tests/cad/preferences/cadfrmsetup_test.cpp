// The setup menu: its place on the screen, the dimensions button that names
// what a click switches to and writes the whole value of settings line 29
// to PARMS.TXT, the clipboard print, the screens it opens modally (the menu
// active again after each) and Return letting the menu go.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/state/state.h"
#include "cad/preferences/cadfrmsetup.h"
#include "platform/files/textcodec.h"
#include "platform/forms/ui.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "support/apptest.h"
#include "support/detailingsetup.h"
#include "support/scriptedprintsystem.h"
#include "support/temproot.h"

namespace {

// Each caption offers the opposite of the current setting, so seeing this one means the dimensions
// are vertical now. The tests rely on that by comparing caption == horizontal with the
// verticaldims flag.
const std::string horizontal = "Click Here For Horizontal (Scrolling) Bend Dimensions";
const std::string vertical = "Click Here for Vertical Bend Dimensions";
const std::string crlf = "\r\n";

class SetupMenu : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
    }
    void TearDown() override {
        // setupmenu() hands out a form even when none is loaded, as inmenu relies on, so the
        // loaded check comes first. The unload matters when a test ends with the menu still up.
        if (cad::setupmenuloaded()) cad::setupmenu().Unload();
        AppTest::TearDown();
    }
    // Settings line 29 as PARMS.TXT holds it.
    std::string storedline29() {
        const auto lines = platform::splitlines(root.readfile("C/ZORVA97/SYSTEM/PARMS.TXT"));
        return lines.size() > 28 ? lines[28] : "";
    }
    // Opens the menu, lets act work in it, and closes it with Return.
    void inmenu(const std::function<void(cad::CADfrmSetup&)>& act) {
        // The handler has to be registered before Show, because it does its work while the menu is
        // up modally.
        ui.onmodal("CADfrmSetup", [&](platform::Form& f) {
            auto& menu = dynamic_cast<cad::CADfrmSetup&>(f);
            act(menu);
            // act may already have clicked Return itself, so the click is made only while the menu
            // is still loaded.
            if (menu.loaded()) menu.cmdExit.userclick();
        });
        cad::setupmenu().Show(platform::vbModal);
    }

    testsupport::TempRoot root{"SM"};
};

TEST_F(SetupMenu, DimensionsButtonWritesTheWholeValueAndNamesTheOtherWay) {
    struct Case {
        std::string line281, line29;
        std::vector<std::pair<std::string, std::string>> clicks;  // value stored, caption after
        std::string before;
    };
    const std::vector<Case> cases = {
        {"Y", "Y", {{"N", vertical}, {"Y", horizontal}}, horizontal},
        // "NO" is off; the click must not leave "YO", which reads off too.
        {"Y", "NO", {{"Y", horizontal}, {"N", vertical}}, vertical},
        // Without line 281 the dimensions stay vertical whatever line 29 says.
        {"", "Y", {{"N", horizontal}, {"N", horizontal}}, horizontal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line281 + "/" + c.line29);
        testsupport::setting(281, c.line281);
        testsupport::setting(29, c.line29);
        // The first 40 characters of the line are its prompt and the value follows. It is copied
        // before any click, so the comparison also shows that a click leaves the prompt alone.
        const std::string prompt = app::state().settings.parmslines[29].substr(0, 40);
        inmenu([&](cad::CADfrmSetup& menu) {
            EXPECT_EQ(menu.cmdDimsVerticalorHorizontal.caption(), c.before);
            for (const auto& [stored, caption] : c.clicks) {
                menu.cmdDimsVerticalorHorizontal.userclick();
                std::string expected = prompt + stored;
                // With a full prompt this is 40 characters, 1 for the value and 59 blanks. A
                // leftover second letter, as in "YO", would stand where a blank is expected and
                // fail the comparison.
                expected.resize(100, ' ');
                EXPECT_EQ(storedline29(), expected);
                EXPECT_EQ(menu.cmdDimsVerticalorHorizontal.caption(), caption);
                EXPECT_EQ(app::state().settings.verticaldims, caption == horizontal);
            }
        });
    }
}

TEST_F(SetupMenu, PlacedOnEachOpeningAndLetGoByReturn) {
    EXPECT_FALSE(cad::setupmenuloaded());
    // Kept only to compare addresses with the second menu; it is not dereferenced after the first
    // has closed.
    const cad::CADfrmSetup* first = nullptr;
    inmenu([&](cad::CADfrmSetup& menu) {
        first = &menu;
        EXPECT_EQ(menu.caption(), "DorozAZU Setup Menu");
        EXPECT_EQ(std::make_pair(menu.left(), menu.top()), std::make_pair(4000, 75));
        EXPECT_EQ(menu.cmdExit.caption(), "Return");
        // Moved away so that the second opening proves the place is set anew and not carried over.
        menu.Move(100, 100);
        menu.cmdExit.userclick();
        EXPECT_FALSE(cad::setupmenuloaded());
    });
    inmenu([&](cad::CADfrmSetup& menu) {
        EXPECT_NE(&menu, first);
        EXPECT_EQ(std::make_pair(menu.left(), menu.top()), std::make_pair(4000, 75));
    });
    EXPECT_FALSE(cad::setupmenuloaded());
}

TEST_F(SetupMenu, EachButtonOpensItsScreenAndTheMenuIsActiveAgain) {
    // Pairs each button, as a pointer to member, with the name of the form its click must show.
    const std::vector<std::pair<platform::CommandButton cad::CADfrmSetup::*, std::string>> buttons = {
        {&cad::CADfrmSetup::cmdZORVA97Setup, "frmGetparms"},
        {&cad::CADfrmSetup::cmdCADSetuppreferences, "CADfrmGetparms"},
        {&cad::CADfrmSetup::cmdMaterials, "frmMaterial"},
        {&cad::CADfrmSetup::cmdStocklap, "frmStocklap"},
        {&cad::CADfrmSetup::cmdMacros, "frmGetmacros"},
        {&cad::CADfrmSetup::cmdBendtypesprint, "frmZZprintbendtypes"},
    };
    for (const auto& [button, formname] : buttons) {
        SCOPED_TRACE(formname);
        // Forgets the forms of the previous round, so the list checked at the end holds just the
        // menu followed by this one screen.
        ui.clearshown();
        // A caption spoilt while the screen is up is set again when the menu
        // is active again.
        cad::CADfrmSetup* shown = nullptr;
        // Registered ahead of the menu because the click inside inmenu opens this screen. It
        // captures shown by reference and so sees the menu that is assigned later.
        ui.onmodal(formname, [&](platform::Form& f) {
            if (shown) shown->cmdDimsVerticalorHorizontal.setCaption("stale");
            if (f.loaded()) f.userclose();
        });
        inmenu([&](cad::CADfrmSetup& menu) {
            shown = &menu;
            (menu.*button).userclick();
            EXPECT_EQ(menu.cmdDimsVerticalorHorizontal.caption(),
                      app::state().settings.verticaldims ? horizontal : vertical);
        });
        EXPECT_EQ(ui.modalforms(), (std::vector<std::string>{"CADfrmSetup", formname}));
    }
    inmenu([&](cad::CADfrmSetup& menu) {
        EXPECT_EQ(menu.cmdZORVA97Setup.caption(), "ZORVA 97 Setup Preferences");
        EXPECT_EQ(menu.cmdBendtypesprint.caption(), "Bend Types");
        EXPECT_EQ(menu.cmdPrintscreen.caption(), "Print Screen");
    });
}

TEST_F(SetupMenu, PrintScreenTellsThenPreviewsTheClipboardImage) {
    testsupport::ScriptedPrintSystem printers{{{"Office", {platform::paperLetter}, true}}};
    // With preview on, the page goes to the FVSP form, where the handler below can count it.
    app::state().settings.printpreview = true;
    ui.clipboardpicture = std::string("\x89PNG\r\n\x1a\n", 8) + "image bytes";
    int pages = 0;
    ui.onmodal("FVSP", [&](platform::Form& f) {
        // Counted while the preview is up. If the preview never opened, pages would stay 0 and the
        // last check would fail.
        pages = printing::printsurface().PageCount();
        f.Hide();
    });
    inmenu([&](cad::CADfrmSetup& menu) {
        ui.expectmsgbox("Pressing the 'Print Screen' key stores the screen contents onto the Clipboard." + crlf +
                            crlf +
                            "(If upcoming print preview is empty, it is because you haven't pressed the 'Print "
                            "Screen' key.) " +
                            crlf + crlf + "This page will print to your 'System Default' Printer." + crlf + crlf,
                        "Print Clipboard Screen Image to System Default Printer", platform::vbOK);
        menu.cmdPrintscreen.userclick();
        ui.verify();
    });
    EXPECT_EQ(pages, 1);
}

}  // namespace
