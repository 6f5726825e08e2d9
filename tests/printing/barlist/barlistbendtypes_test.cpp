// The bend-type sheet after a bar list: what is handed to the sheet screen
// and that the hand-over is idle again afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "cad/bars/bendtypesheet.h"
#include "printing/barlist/printbarlist.h"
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
        cad::bendtypesheetprintings().clear();
    }
    void TearDown() override {
        cad::bendtypesheetprintings().clear();
        AppTest::TearDown();
    }
    int sheets() {
        int n = 0;
        for (const auto& f : ui.modalforms()) n += f == "frmZZprintbendtypes";
        return n;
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
    ASSERT_EQ(cad::bendtypesheetprintings().size(), 1u);
    const cad::Bendtypesheethandover& given = cad::bendtypesheetprintings()[0];
    EXPECT_TRUE(given.printing);
    EXPECT_EQ(given.title, title);
    EXPECT_EQ(given.bendtypes.at(1), "");

    app::state().settings.opt517 = false;
    call->lines.push_back(BarlineBuilder().qty(2).size("#4").taglen(240).mark("B1").type("2").dims({96, 48}));
    call->printbendtypesforlines(-1, 1, 2, title);
    ASSERT_EQ(cad::bendtypesheetprintings().size(), 2u);
    EXPECT_FALSE(cad::bendtypesheetprintings()[1].bendtypes.at(1).empty());

    const cad::Bendtypesheethandover& idle = cad::bendtypesheethandover();
    EXPECT_FALSE(idle.printing);
    EXPECT_EQ(idle.title, "");
    EXPECT_EQ(idle.copies, 1);
    EXPECT_EQ(idle.value1, 0);
    EXPECT_EQ(idle.value2, 0);
}

}  // namespace
