// Square feet and sheets or rolls of mesh: a MESH line's width by length
// less its edge on both sides, plus its percentage, times its multiplier
// (never its quantity); any other line's pieces times the square feet of
// its material's sheet, or roll for a size/grade beginning with R. With no
// square feet known anywhere the sheet count is 0, not an infinity.
#include <gtest/gtest.h>

#include "app/units/barsizes.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "bending/marks/linecounts.h"
#include "bending/catalogue/meshunits.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using testsupport::BarlineBuilder;

class MeshUnits : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& s = app::state();
        s.core.currentjob.szish = "I";
        s.core.currentjob.lenim = "I";
        app::setunitmodes();
        s.core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        add("M", "W6", 100);
        add("M", "R6", 750);
        add("M", "W9", 0);  // takes the defaults of settings lines 11 and 12
        app::countmaterials();
    }
    void add(const char* category, const char* name, int32_t sqft) {
        auto& table = app::state().core.materialtable;
        auto& m = table[static_cast<std::size_t>(app::lastmaterialindex())];
        m.category = category;
        m.mat6 = name;
        m.sqftper = sqft;
        app::countmaterials();
    }
    // 10 ft by 20 ft, 10 percent added, on W6 sheets.
    static BarlineBuilder meshline() {
        return BarlineBuilder().code("MESH").size("W6").qty(7).dfinput(1, 480).dfinput(2, 960).dfinput(3, 10);
    }
};

TEST_F(MeshUnits, MeshLinesAndPlainLines) {
    EXPECT_NEAR(bending::lineunitcount(meshline()), 220, 1e-9);
    EXPECT_NEAR(bending::lineunitcount(meshline().dfinput(4, 24)), 188.1, 1e-9);  // 9 x 19 x 1.1
    EXPECT_NEAR(bending::lineunitcount(meshline().minus()), -220, 1e-9);
    EXPECT_NEAR(bending::lineunitcount(meshline().req(2).times(3)), 1320, 1e-9);
    EXPECT_NEAR(bending::linemeshsheets(meshline()), 2.2, 1e-12);
    EXPECT_DOUBLE_EQ(bending::meshsquarefeet(meshline().dfinput(4, 24)), 200);  // no edge, percent or qty

    EXPECT_DOUBLE_EQ(bending::lineunitcount(BarlineBuilder().qty(5).size("W6")), 500);
    EXPECT_DOUBLE_EQ(bending::linemeshsheets(BarlineBuilder().qty(5).size("W6")), 5);
    EXPECT_DOUBLE_EQ(bending::lineunitcount(BarlineBuilder().qty(2).size("R6")), 1500);
    EXPECT_DOUBLE_EQ(bending::linemeshsheets(BarlineBuilder().qty(2).size("R6")), 2);

    auto& s = app::state();
    s.settings.opt012 = 80;
    EXPECT_DOUBLE_EQ(bending::lineunitcount(BarlineBuilder().qty(2).size("W9")), 160);
    // No square feet per sheet anywhere: no sheets, and nothing infinite.
    s.settings.opt012 = 0;
    EXPECT_EQ(bending::linemeshsheets(BarlineBuilder().qty(2).size("W9")), 0);
    EXPECT_EQ(bending::linemeshsheets(meshline().size("W9")), 0);
}

TEST_F(MeshUnits, MetricLengthsAreTurnedIntoQuarterInches) {
    auto& s = app::state();
    s.core.currentjob.lenim = "M";
    app::setunitmodes();
    // 3048 mm is 480 quarter inches, 6096 mm 960.
    EXPECT_NEAR(bending::lineunitcount(meshline().dfinput(1, 3048).dfinput(2, 6096)), 220, 1e-9);
    EXPECT_NEAR(bending::meshsquarefeet(meshline().dfinput(1, 3048).dfinput(2, 6096)), 200, 1e-9);
}

TEST_F(MeshUnits, MultiplierLeavesOutTheQuantity) {
    EXPECT_EQ(bending::linemultiplier(BarlineBuilder().qty(9)), 1);
    EXPECT_EQ(bending::linemultiplier(BarlineBuilder().qty(9).req(2).times(3).estmult(1.5f)), 9);
    EXPECT_EQ(bending::linemultiplier(BarlineBuilder().qty(9).req(2).minus()), -2);
}

}  // namespace
