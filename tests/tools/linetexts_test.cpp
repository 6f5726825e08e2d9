// The texts printouts make of a bar line: turn and arc counts of the
// special bend types, the labour code in parentheses, and the threading and
// labour summary of a range of lines, which lines need end work, and the
// placing location of a note.
#include "tools/fields/linetexts.h"

#include <cmath>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/units/barsizes.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "tools/calculators/calculators.h"

namespace {

using testsupport::BarlineBuilder;

class LineTexts : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.currentjob.szish = "I";
        core.currentjob.lenim = "I";
        app::setunitmodes();
        core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        for (const auto& [code, description] : {std::pair{"T1", "THREADED END"}, {"C2", "COUPLER"}}) {
            const auto at = static_cast<std::size_t>(app::lastmaterialindex() + 1);
            core.materialtable[at].category = "L";
            core.materialtable[at].mat6 = code;
            core.materialtable[at].mat12 = description;
            app::countmaterials();
        }
    }
};

TEST_F(LineTexts, TurnAndArcCounts) {
    std::array<int32_t, 13> dims{};
    dims[1] = dims[4] = dims[8] = 4 * 12 * 6;  // 6 feet
    struct Case {
        const char* type;
        int16_t index;
        std::string result;
    };
    const Case cases[] = {{"SPR", 3, "text"},  {"SPR", 4, "6 trn"}, {"SPR", 1, "6 trn"}, {" SP ", 4, "6 trn"},
                          {"sp", 4, "text"},   {"T99", 4, "6 trn"}, {"SPS", 8, "text"},  {"9FX", 8, "6 Arcs"},
                          {"9FX", 4, "text"},  {"17", 4, "text"}};
    for (const Case& c : cases) EXPECT_EQ(tools::bentlinecallout("text", dims, c.index, c.type), c.result) << c.type;
    // A metric value has no dash: its whole text counts.
    app::state().core.currentjob.lenim = "M";
    app::setunitmodes();
    dims[4] = 1500;
    EXPECT_EQ(tools::bentlinecallout("text", dims, 4, "SP"), "1500 trn");
}

TEST_F(LineTexts, LabourCodes) {
    EXPECT_EQ(tools::parenfieldtext(BarlineBuilder().lab("T1")), " (T1)");
    EXPECT_EQ(tools::parenfieldtext(BarlineBuilder()), "");
    const std::vector<datafiles::Barline> lines = {
        {}, BarlineBuilder().lab("T1"), BarlineBuilder(), BarlineBuilder().lab("t1"), BarlineBuilder().lab("C2")};
    EXPECT_EQ(tools::threadinglabortext(lines, 1, 4), "THREADING/LABOR:  T1 = THREADED END,  C2 = COUPLER");
    EXPECT_EQ(tools::threadinglabortext(lines, 1, 99), "THREADING/LABOR:  T1 = THREADED END,  C2 = COUPLER");
    EXPECT_EQ(tools::threadinglabortext(lines, 2, 2), "");
}

TEST_F(LineTexts, SpecialEndOrLabour) {
    struct Case {
        datafiles::Barline line;
        bool result;
    };
    const Case cases[] = {
        {BarlineBuilder().qty(1).size("#5").type("RL"), true},     // a special end code
        {BarlineBuilder().qty(1).size("#5").type(" DT "), true},   // padded
        {BarlineBuilder().qty(1).size("#5").lab("T1"), true},      // a labour code
        {BarlineBuilder().qty(1).size("#5").type("17"), false},    // a bend type
        {BarlineBuilder().qty(1).size("#5"), false},               // a straight bar
        {BarlineBuilder().qty(1).size("T1").lab("T1"), false},     // not a rebar size
        {BarlineBuilder().qty(1).size("ACC").type("RL"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(tools::hasspecialendorlabor(c.line), c.result) << c.line.szgr.raw();
}

TEST_F(LineTexts, LocationAfterTheDash) {
    struct Case {
        const char* note;
        const char* location;
    };
    const Case cases[] = {
        {"WALL - NORTH FACE, LEVEL 2", "NORTH FACE"},
        {"  NO DASH NOR COMMA ", "NO DASH NOR COMMA"},
        {"NO DASH, BUT A COMMA", "NO DASH"},
        {"XP12-", ""},
        {"PM,12-B5,3", "B5"},
        {"A-B-C", "B-C"},
    };
    for (const Case& c : cases) EXPECT_EQ(tools::textafterdash(BarlineBuilder().note(c.note)), c.location) << c.note;
    EXPECT_EQ(tools::textafterdash(datafiles::Barline{}), "");
}

}  // namespace

namespace {

TEST(LineTextNumbers, LargerSmallerAndFalse) {
    EXPECT_EQ(tools::largerof(2.0, 3.5), 3.5);
    EXPECT_EQ(tools::smallerof(2.0, 3.5), 2.0);
    // Equal values: the larger is the second, the smaller the first (-0
    // and 0 tell them apart).
    EXPECT_TRUE(std::signbit(tools::largerof(0.0, -0.0)));
    EXPECT_FALSE(std::signbit(tools::smallerof(0.0, -0.0)));
    for (int16_t flag : {int16_t{0}, int16_t{-1}, int16_t{7}}) {
        const app::Variant v = tools::falsevariant(flag);
        EXPECT_TRUE(v.isnumber());
        EXPECT_EQ(v.number(), 0.0);
    }
}

}  // namespace
