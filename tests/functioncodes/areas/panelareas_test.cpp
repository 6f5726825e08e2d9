// The face area of tilt-up panels less their openings, the square-feet
// totals of panels and grids, and the stiffeners placed beside a panel's
// first two openings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "functioncodes/areas/squarefeet.h"
#include "functioncodes/areas/structurelines.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

class PanelAreas : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.lengthimperial = true;
        core.lengthmetric = false;
    }
};

// A 10 by 8 ft panel (quarter inches).
BarlineBuilder panel() { return BarlineBuilder().code("PANL").dfinput(1, 480).dfinput(2, 384); }
// The knockout digits in columns 37 to 42 of the line's text field.
BarlineBuilder knockouts(BarlineBuilder b, const std::string& digits) {
    return b.commentexpanded(std::string(36, ' ') + digits);
}

TEST_F(PanelAreas, FaceLessOpenings) {
    const auto opening1 = [] { return panel().dfinput(13, 48).dfinput(14, 48); };
    struct Case {
        const char* what;
        Barline line;
        double squarefeet;
    } cases[] = {
        {"plain", panel(), 80},
        {"opening 1 a knockout", knockouts(opening1(), "1"), 80},
        {"opening 1 cut", opening1(), 79},
        {"peak adds its triangle", panel().dfinput(48, 96), 90},
        {"no height: the triangle alone", opening1().dfinput(2, 0).dfinput(48, 96), 10},
        {"opening 4 a circle", panel().dfinput(46, 24), 80 - 3.14159 * 36 / 144},
        {"opening 5 cut", panel().dim('A', 48).dim('B', 96), 78},
        {"zones on: opening 5 kept", panel().dim('A', 48).dim('B', 96).dim('O', 1), 80},
        {"an opening without height", panel().dfinput(17, 48), 80},
        {"two panels", panel().req(2), 160},
    };
    for (auto& c : cases) {
        Barline line = c.line;
        line.qty = 7;
        EXPECT_NEAR(functioncodes::panelsquarefeet(line), c.squarefeet, 1e-9) << c.what;
        EXPECT_EQ(line.qty, 1) << c.what;  // the caller's copy
    }
}

TEST_F(PanelAreas, MetricPanel) {
    auto& core = app::state().core;
    core.lengthimperial = false;
    core.lengthmetric = true;
    // 3048 by 2438.4 mm is 10 by 8 ft.
    Barline line = BarlineBuilder().code("PANL").dfinput(1, 3048).dfinput(2, 2438);
    EXPECT_NEAR(functioncodes::panelsquarefeet(line), 3048.0 * 2438 / (25.4 * 25.4) / 144, 1e-9);
}

TEST_F(PanelAreas, TotalsText) {
    // 480 by 5927 quarter inches: 1234.79 square feet of grid.
    const Barline grid = BarlineBuilder().code("grid").dfinput(1, 480).dfinput(2, 5927);
    struct Case {
        const char* what;
        std::vector<Barline> lines;
        std::string text;
    } cases[] = {
        {"nothing", {Barline{}, BarlineBuilder().qty(2).size("5")}, ""},
        {"grids only", {Barline{}, grid}, "Grid/Grix Total Square Feet = 1,234"},
        {"panels and grids",
         {Barline{}, panel(), BarlineBuilder().code("panl").dfinput(1, 480).dfinput(2, 384), grid},
         "Panels Total Square Feet = 160\r\n\r\nGrid/Grix Total Square Feet = 1,234"},
    };
    for (auto& c : cases) EXPECT_EQ(functioncodes::panelsandgridstotalsquarefeet(c.lines), c.text) << c.what;
}

TEST_F(PanelAreas, StiffenersBesideTheFirstTwoOpenings) {
    // Panel 240 wide, 120 high, clearance 3; stiffeners 12 wide.
    const auto stiffener = [](const Barline& stif, int k) {
        const auto& in = stif.dfinputs;
        return std::vector<int32_t>{in[6 * k - 4], in[6 * k - 3], in[6 * k - 2], in[6 * k - 1]};
    };
    const auto base = [] { return BarlineBuilder().code("PANL").dfinput(1, 240).dfinput(2, 120).dfinput(3, 3); };
    const Barline untouched = BarlineBuilder().code("STIF").dfinput(8, 99).dfinput(30, 5);

    // Opening 1 at 10 from the left: no room on its left, one on its right.
    Barline stif = untouched;
    functioncodes::panelbreakpositions(stif, base().dfinput(13, 24).dfinput(14, 36).dfinput(15, 10), 12);
    EXPECT_EQ(stiffener(stif, 1), (std::vector<int32_t>{12, 114, 37, 3}));
    EXPECT_EQ(stif.dfinputs[8], 99);  // stiffener 2 left as it was
    EXPECT_EQ(stif.dfinputs[30], 5);

    // Opening 2 of width 24 at 6 from the right: one stiffener, on its left.
    stif = untouched;
    functioncodes::panelbreakpositions(stif, base().dfinput(17, 24).dfinput(18, 36).dfinput(19, 6), 12);
    EXPECT_EQ(stiffener(stif, 1), (std::vector<int32_t>{12, 114, 195, 3}));
    EXPECT_EQ(stif.dfinputs[8], 99);

    // Room on every side: four stiffeners in order.
    stif = untouched;
    functioncodes::panelbreakpositions(
        stif, base().dfinput(13, 24).dfinput(14, 36).dfinput(15, 40).dfinput(17, 24).dfinput(18, 36).dfinput(19, 40),
        12);
    EXPECT_EQ(stiffener(stif, 1), (std::vector<int32_t>{12, 114, 25, 3}));
    EXPECT_EQ(stiffener(stif, 2), (std::vector<int32_t>{12, 114, 67, 3}));
    EXPECT_EQ(stiffener(stif, 3), (std::vector<int32_t>{12, 114, 203, 3}));
    EXPECT_EQ(stiffener(stif, 4), (std::vector<int32_t>{12, 114, 161, 3}));
}

}  // namespace
