// The geometry string a bar line is drawn from: millimetre legs, a straight
// bar for a bar without dimensions, and the user's settings left as read.
#include "cad/bars/bardrawing.h"

#include <gtest/gtest.h>

#include <string>

#include "app/language/arrays.h"
#include "app/units/barsizes.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "bending/catalogue/smoothbarnames.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/temproot.h"

namespace {

using app::state;
using testsupport::BarlineBuilder;

class BarBendString : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        state().settings.datadrive = "C:";
        bending::buildsmoothbarnames();
        app::redim(state().core.materialtable, 1500);
        app::Materialrecord& rebar = state().core.materialtable[1];
        rebar.category = "R";
        rebar.mat6 = "#5";
        rebar.mathashcode = app::materialhashcode("#5");
        app::countmaterials();
        state().core.currentjob.szish = "I";
        app::setunitmodes();
    }
    static std::string drawn(const datafiles::Barline& line) {
        std::string geometry = "left over";
        cad::barbendstring(line, geometry);
        return geometry;
    }
    testsupport::TempRoot root;
};

TEST_F(BarBendString, MillimetreLegsWithoutTheEndMark) {
    state().settings.opt377 = true;  // the drawing builds its strings anyway
    state().settings.opt327 = false;
    const datafiles::Barline seventeen =
        BarlineBuilder().qty(2).size("#5").type("17").dim('B', 48).dim('C', 144).dim('D', 48);
    EXPECT_EQ(drawn(seventeen), "B003050901@C009140901@D003050000@");
    // The user's settings stay as they were read.
    EXPECT_TRUE(state().settings.opt377);
    EXPECT_FALSE(state().settings.opt327);
    EXPECT_FALSE(state().settings.opt328);

    // A straight bar is drawn along its tag length (10-0, 3048 mm).
    EXPECT_EQ(drawn(BarlineBuilder().qty(1).size("#5").taglen(480)), "A030480000@");
    // A type that has no geometry.
    EXPECT_EQ(drawn(BarlineBuilder().qty(1).size("#5").type("46A").dim('B', 48)), "");
    // A three-dimensional type would keep its end mark: none is built yet.
    EXPECT_EQ(drawn(BarlineBuilder().qty(1).size("#5").type("26").dim('B', 48)), "");
}

TEST_F(BarBendString, MetricJobsInMillimetres) {
    state().core.currentjob.lenim = "M";
    app::setunitmodes();
    EXPECT_EQ(drawn(BarlineBuilder().qty(2).size("#5").type("17").dim('B', 300).dim('C', 1200).dim('D', 300)),
              "B003000901@C012000901@D003000000@");
    // A spiral's group form has no end mark: its last group is kept.
    EXPECT_EQ(drawn(BarlineBuilder().qty(1).size("#5").type("SP").dim('A', 1000).dim('B', 600).dim('C', 150).dim(
                  'D', 3000)),
              "r300@w360@n2@g50@n7@g150@n1@g50@");
}

}  // namespace
