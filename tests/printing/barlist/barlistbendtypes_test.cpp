// The bend-type sheet after a bar list: what is handed to the sheet screen
// and that the hand-over is idle again afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "cad/bars/bendtypesheet.h"
#include "printing/barlist/printbarlist.h"
#include "printing/core/fvsp.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/barlistcall.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

class BarlistBendTypes : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startbarliststate();
    }
    // The sheet screens shown, and the texts of the last page.
    int sheets() {
        int n = 0;
        for (const auto& s : ui.shown()) n += s.type == testsupport::ScriptedUI::Shown::Type::Show && s.text == "frmZZprintbendtypes";
        return n;
    }
    std::vector<std::string> lastpage() {
        std::vector<std::string> texts;
        const platform::Printer& surface = printing::printsurface();
        for (const auto& t : surface.texts(surface.PageCount())) texts.push_back(t.text);
        return texts;
    }
    testsupport::TempRoot root{"C"};
    testsupport::BarlistCall call;
};

TEST_F(BarlistBendTypes, SheetOnlyWithBentLinesUnlessAlwaysAsked) {
    const std::string title = "Bend Types in Release 1001-1, FOUNDATIONS";
    call->lines = {Barline{}, BarlineBuilder().qty(3).size("#4").taglen(480).mark("S1")};
    call->printbendtypesforlines(0, 1, 1, title);
    call->printbendtypesforlines(-1, 1, 1, title);
    EXPECT_EQ(sheets(), 0);

    app::state().settings.opt517 = true;
    call->printbendtypesforlines(-1, 1, 1, title);
    EXPECT_EQ(sheets(), 1);
    // A sheet of no types: its heading alone.
    EXPECT_EQ(lastpage(), (std::vector<std::string>{title}));

    app::state().settings.opt517 = false;
    call->lines.push_back(BarlineBuilder().qty(2).size("#4").taglen(240).mark("B1").type("2").dims({96, 48}));
    call->printbendtypesforlines(-1, 1, 2, title);
    EXPECT_EQ(sheets(), 2);
    // Type 2 without a picture: its shape's leg letters, then its label.
    EXPECT_EQ(lastpage(), (std::vector<std::string>{title, "A", "B", "G", "Type 2"}));

    const cad::Bendtypesheethandover& idle = cad::bendtypesheethandover();
    EXPECT_FALSE(idle.printing);
    EXPECT_EQ(idle.title, "");
    EXPECT_EQ(idle.copies, 1);
    EXPECT_EQ(idle.value1, 0);
    EXPECT_EQ(idle.value2, 0);
}

}  // namespace
