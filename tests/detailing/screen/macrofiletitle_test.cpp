// The detailing screen's title names the macro file the open job uses,
// through every way a user changes macro files from it: the setup menu's
// macro editor creating the job's own file, switching the editor to
// another file, and deleting the job's file.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/startup/files.h"
#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "cad/preferences/cadfrmsetup.h"
#include "datafiles/jobfiles/macrofiles.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "support/apptest.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"
#include "tools/macros/frmgetmacros.h"

namespace {

class Screen : public detailing::CADfrmBarlst {
protected:
    void Form_Load() override {}
    void Form_Activate() override {}
};

class MacroFileTitle : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
        app::state().core.currentjob.Jobnumber = app::samplejobnumber;
        screen = std::make_unique<Screen>();
        screen->endrun = [] {};
        screen->setupgrid();
        screen->Show();
        // As opening the job's release does.
        datafiles::loadmacrofile(app::samplejobnumber);
        screen->setmodes();
    }
    void TearDown() override {
        if (cad::setupmenuloaded()) cad::setupmenu().Unload();
        screen.reset();
        AppTest::TearDown();
    }

    // The macro file part of the title.
    std::string titlefile() const {
        const std::string caption = screen->caption();
        const auto at = caption.find(" - Macros File=");
        if (at == std::string::npos) return "<none>";
        const std::string rest = caption.substr(at + 15);
        return rest.substr(0, rest.find_first_of(" \t"));
    }

    // Setup Menu, then its macro button; act works in the editor, which is
    // then closed, and the menu is left with Return.
    void ineditor(const std::function<void(tools::frmGetmacros&)>& act) {
        ui.onmodal("frmGetmacros", [&](platform::Form& f) {
            auto& editor = dynamic_cast<tools::frmGetmacros&>(f);
            act(editor);
            if (editor.loaded()) editor.userclose();
        });
        ui.onmodal("CADfrmSetup", [&](platform::Form& f) {
            auto& menu = dynamic_cast<cad::CADfrmSetup&>(f);
            menu.cmdMacros.userclick();
            if (menu.loaded()) menu.cmdExit.userclick();
        });
        screen->cmdSetup.userclick();
    }

    static void pick(tools::frmGetmacros& editor, const std::string& name) {
        for (int i = 0; i < editor.File1.listCount(); ++i)
            if (editor.File1.list(i) == name) editor.File1.userselect(i);
    }

    testsupport::TempRoot root{"C"};
    std::unique_ptr<Screen> screen;
};

TEST_F(MacroFileTitle, FollowsTheFileTheJobUses) {
    const std::string job = app::samplejobnumber;
    const std::string titled = "Macro Formulas File";
    ASSERT_EQ(titlefile(), "DEFAULT");

    // The job's own file, created in the editor, is the one in use.
    ui.expectinputbox("Enter the Job Number, example: 1234", "Create New Macro Formulas File", job)
        .expectinputboxtitled("Create New Macro Formulas File", "default")
        .expectmsgbox(job + " -- Macro Formulas file created, you can now edit it", titled, platform::vbOK);
    ineditor([](tools::frmGetmacros& editor) { editor.cmdCreateandeditnewmacroformulasfile.userclick(); });
    EXPECT_TRUE(app::fileexists(app::state().settings.datadrive + "\\ZORVA97\\DATA\\MACROS\\" + job));
    EXPECT_EQ(titlefile(), job);
    EXPECT_EQ(app::state().datafiles.macrofolder, job);

    // Editing DEFAULT for a while leaves the job on its own file.
    ui.expectmsgbox("Now you can Edit Macro Formulas File: DEFAULT", titled, platform::vbOK);
    std::string editing;
    ineditor([&](tools::frmGetmacros& editor) {
        pick(editor, "DEFAULT");
        editing = editor.caption();
    });
    EXPECT_EQ(editing, "Currently Editing Macro Formulas File: DEFAULT");
    EXPECT_EQ(titlefile(), job);

    // With its file deleted the job is back on DEFAULT.
    ui.expectinputbox("Enter the Macro Formulas File Number to Delete, example: 1234", job)
        .expectmsgbox("Delete Macro Formulas File " + job + " -- Are You Sure??", platform::vbYes)
        .expectmsgbox("The current Macro Formulas file was just deleted.\r\nSwitching to Default File", platform::vbOK);
    ineditor([](tools::frmGetmacros& editor) { editor.cmdDeleteafile.userclick(); });
    EXPECT_EQ(titlefile(), "DEFAULT");
    EXPECT_EQ(app::state().datafiles.macrofolder, "DEFAULT");
}

}  // namespace
