// The function-code list: a typed code or abbreviation is taken at once;
// any other text opens the list of 35 rows over the screen, where a pick,
// a right click (which also asks for the code's guidelines), the heading
// row or leaving the list decides; a nested call changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/units/barsizes.h"
#include "app/startup/freshinstall.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "cad/preferences/cadsetup.h"
#include "datafiles/settings/settings.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "functioncodes/engine/functionlines.h"
#include "support/noticesseen.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

class Screen : public detailing::CADfrmBarlst {
protected:
    void Form_Load() override {}
    void Form_Activate() override {}
};

class FunctionCodeList : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::ensuredefaultinstallation();
        testsupport::noticesseen();
        app::resetstate();
        datafiles::readparms();
        cad::loadcadprefs();
        app::state().core.cadedition = true;
        app::setunitmodes();
        screen = std::make_unique<Screen>();
        screen->endrun = [] {};
        screen->fcncodelist();
        screen->setupgrid();
        screen->Show();
        screen->lstFunctioncodes.setVisible(false);
        // The manual's viewer: the title it was shown with.
        ui.onmodal("frmViewfilebig", [this](platform::Form& f) {
            manualtitle = app::state().printing.viewtitle;
            f.Hide();
        });
    }
    std::string manualtitle;
    void TearDown() override {
        screen.reset();
        AppTest::TearDown();
    }
    detailing::CADfrmBarlst& s() { return *screen; }

    // Picks for the typed text; the script acts once while the list waits.
    std::pair<std::string, int16_t> pick(const std::string& typed, std::function<void()> script = nullptr) {
        bool done = false;
        opened = false;
        ui.ondoevents = [&] {
            if (done || !script) return;
            done = true;
            opened = s().lstFunctioncodes.visible();
            script();
        };
        std::string code = typed;
        int16_t number = -1;
        s().zpickfunctioncode(code, number);
        ui.ondoevents = nullptr;
        EXPECT_FALSE(s().lstFunctioncodes.visible());
        return {code, number};
    }
    void rightclickrow(int row) {
        const double rowheight = static_cast<double>(s().lstFunctioncodes.height()) / s().lstFunctioncodes.listCount();
        s().lstFunctioncodes.usermouse(0, platform::vbRightButton, 0, 10, (row + 0.5) * rowheight);
    }

    bool opened = false;
    testsupport::TempRoot root{"C"};
    std::unique_ptr<Screen> screen;
};

TEST_F(FunctionCodeList, CodesAndAbbreviationsWithoutTheList) {
    struct Case {
        const char* typed;
        const char* code;
        int16_t number;
    } cases[] = {{"line", "LINE", 2}, {"LINE", "LINE", 2}, {"rti", "RTI ", 10}, {"C", "C   ", 26},
                 {"NO", "", 1},       {"Panl", "PANL", 20}, {"3rt", "3RT ", 14}};
    const int before = ui.doeventscount();
    for (const Case& c : cases) {
        const auto [code, number] = pick(c.typed);
        EXPECT_EQ(code, c.code) << c.typed;
        EXPECT_EQ(number, c.number) << c.typed;
    }
    // Nothing waited for the list.
    EXPECT_EQ(ui.doeventscount(), before);
}

TEST_F(FunctionCodeList, TheListDecides) {
    // Leaving the list is NONE.
    auto left = pick("zz", [&] {
        EXPECT_EQ(s().lstFunctioncodes.listCount(), 35);
        EXPECT_EQ(s().lstFunctioncodes.list(0), "See MANUAL Det Functions - RT Click for Guidelines");
        EXPECT_EQ(s().lstFunctioncodes.list(2), functioncodes::functioncodetext(2));
        EXPECT_EQ(s().lstFunctioncodes.fontName(), "courier");
        s().zgrid.userfocus();
    });
    EXPECT_TRUE(opened);
    EXPECT_EQ(left, (std::pair<std::string, int16_t>{"", 1}));

    // A right click picks its row and asks for the guidelines.
    auto grid = pick("zz", [&] { rightclickrow(3); });
    EXPECT_EQ(grid, (std::pair<std::string, int16_t>{"GRID", 3}));
    EXPECT_NE(manualtitle.find(" GRID: Guidelines"), std::string::npos) << manualtitle;
    EXPECT_FALSE(s().fcnlistrightclick);

    // The heading row: no code, number 0, no guidelines.
    manualtitle.clear();
    auto heading = pick("zz", [&] { rightclickrow(0); });
    EXPECT_EQ(heading, (std::pair<std::string, int16_t>{"", 0}));
    EXPECT_EQ(manualtitle, "");

    auto picked = pick("zz", [&] {
        // A nested pick changes nothing.
        std::string code = "line";
        int16_t number = -5;
        s().zpickfunctioncode(code, number);
        EXPECT_EQ(code, "line");
        EXPECT_EQ(number, -5);
        s().lstFunctioncodes.userselect(21);
    });
    EXPECT_EQ(picked, (std::pair<std::string, int16_t>{"GRIX", 21}));
}

TEST_F(FunctionCodeList, RangRowEmptyOutsideTheCadEdition) {
    app::state().core.cadedition = false;
    functioncodes::fcncodelist();
    auto rang = pick("zz", [&] {
        EXPECT_EQ(s().lstFunctioncodes.list(28), "");
        s().lstFunctioncodes.userselect(28);
    });
    EXPECT_EQ(rang, (std::pair<std::string, int16_t>{"", 28}));
}

}  // namespace
