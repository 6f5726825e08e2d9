// The engine frame: a code with no expansion generates nothing (the
// caller's blank element stays and weighs nothing), the code comes back
// normalised, and the finishing recomputes and weighs every element of the
// array, clears the function line's quantity outside estimating mode, and
// clears or sets marks by settings lines 539, 520 and 242. In estimating
// mode a function line weighs what it generates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/defaultmaterials.h"
#include "app/state/state.h"
#include "bending/weights/weights.h"
#include "functioncodes/engine/engine.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

class Engine : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.lengthimperial = true;
        core.sizeimperial = true;
        core.materialtable = app::defaultmaterialtable();
        core.materialcount = 43;
    }
};

TEST_F(Engine, CodesWithoutExpansionGenerateNothing) {
    for (const bool estimating : {false, true}) {
        app::state().core.modeestimating = estimating;
        for (const char* code : {"", "NONE", "C", "RANG", "XYZ", "macr"}) {
            SCOPED_TRACE(testing::Message() << '"' << code << "\" estimating " << estimating);
            Barline fcnline = BarlineBuilder().code(code).qty(12).size("5").dfinput(1, 480).dfinput(2, 12);
            std::vector<Barline> lines;
            app::redim(lines, 1);
            double weight = -1;
            functioncodes::fcncompute(fcnline, lines, weight);
            ASSERT_EQ(app::ubound(lines), 1);
            EXPECT_EQ(lines[1], Barline{});
            EXPECT_EQ(weight, 0);
            EXPECT_EQ(fcnline.qty, estimating ? 12 : 0);
            EXPECT_EQ(fcnline.dfinputs[1], 480);
        }
    }
}

TEST_F(Engine, CodeComesBackNormalised) {
    struct Case {
        const char* typed;
        const char* stored;
    } cases[] = {{"rti", "RTI "}, {"c", "C   "}, {"Line", "LINE"}, {"xyz", "XYZ "}};
    for (const Case& c : cases) {
        Barline fcnline = BarlineBuilder().code(c.typed);
        std::vector<Barline> lines(2);
        double weight = 0;
        functioncodes::fcncompute(fcnline, lines, weight);
        EXPECT_EQ(fcnline.code.raw(), c.stored) << c.typed;
    }
    // A blank code field is left as it was.
    Barline blank;
    std::vector<Barline> lines;
    double weight = 0;
    functioncodes::fcncompute(blank, lines, weight);
    EXPECT_EQ(blank.code.raw(), std::string(4, '\0'));
    EXPECT_EQ(app::ubound(lines), 1);
}

// What the finishing does to the elements of the array: a 20-foot #5 bar
// line (10 pieces, 1.043 lb/ft: 209 lb) with mark 5X1 and a 10-foot hooked
// bar whose dimensions give its tag length.
TEST_F(Engine, FinishingRecomputesWeighsAndMarks) {
    struct Case {
        const char* code;
        bool opt539, opt520;
        int32_t opt242;
        bool estimating;
        const char* mark1;
    } cases[] = {
        {"LINE", false, false, 0, false, "5X1"}, {"PANL", true, false, 0, false, ""},
        {"PANL", false, true, 0, false, "5X1"},  {"BEAM", false, true, 0, false, ""},
        {"BEAM", true, false, 0, false, "5X1"},  {"PANL", true, true, 0, true, "5X1"},
        {"NONE", false, false, 1, false, "520-00"}, {"NONE", false, false, 1, true, "5X1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " 539 " << c.opt539 << " 520 " << c.opt520 << " 242 " << c.opt242
                                        << " estimating " << c.estimating);
        auto& s = app::state();
        s.settings.opt539 = c.opt539;
        s.settings.opt520 = c.opt520;
        s.settings.opt242 = c.opt242;
        s.core.modeestimating = c.estimating;
        Barline fcnline = BarlineBuilder().code(c.code).qty(4).size("5");
        // A panel of no width is not laid out: it says so and adds nothing.
        if (std::string(c.code) == "PANL") ui.expectmsgboxtitled("Panel Function");
        std::vector<Barline> lines(3);
        lines[1] = BarlineBuilder().qty(10).size("5").taglen(960).mark("5X1");
        lines[2] = BarlineBuilder().qty(1).size("5").type("2").dim('A', 48).dim('B', 480).mark("5X2");
        double weight = 0;
        functioncodes::fcncompute(fcnline, lines, weight);
        ASSERT_EQ(app::ubound(lines), 2);
        EXPECT_EQ(lines[1].mark.text(), c.mark1);
        EXPECT_GT(lines[2].taglen, 480);
        EXPECT_EQ(weight, 209 + bending::lineweightplain(lines[2]));
        EXPECT_EQ(fcnline.qty, c.estimating ? 4 : 0);
    }
}

TEST_F(Engine, EstimatesWeighFunctionLinesByWhatTheyGenerate) {
    const Barline fcnline = BarlineBuilder().code("LINE").qty(3).size("5").dfinput(1, 480);
    EXPECT_EQ(bending::lineweight(fcnline), 0);
    app::state().core.modeestimating = true;
    EXPECT_EQ(bending::lineweight(fcnline), 0);  // no lines generated yet, and the line is not touched
    EXPECT_EQ(bending::lineweight(BarlineBuilder().qty(10).size("5").taglen(960)), 209);
}

}  // namespace
