// Rectangular, combination and diamond ties, column verticals, and the tie
// line the structure codes share: through the engine as the detailing
// screen calls it, and the tie routines driven through the engine's state.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/defaultmaterials.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "functioncodes/engine/engine.h"
#include "functioncodes/engine/enginecall.h"
#include "functioncodes/members/tieshapes.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

// A tie as its tag shows it: quantity, bend type and A to K.
struct Tie {
    int32_t qty;
    std::string typ;
    std::vector<int32_t> dims;  // A B C D E F G J O H K
    bool operator==(const Tie&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Tie& t) {
    out << "{" << t.qty << ", \"" << t.typ << "\",";
    for (const int32_t d : t.dims) out << ' ' << d;
    return out << "}";
}

Tie shown(const Barline& line) {
    return {line.qty, app::trimnulls(line.typ.raw()), {line.dim.begin() + 1, line.dim.begin() + 12}};
}

class RectangularTies : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.lengthimperial = true;
        core.sizeimperial = true;
        core.materialtable = app::defaultmaterialtable();
        core.materialcount = 43;
        // 60-foot stock with 30-inch laps for every size.
        for (std::size_t r = 1; r <= 21; ++r) {
            app::state().datafiles.stocklaptable[r][1] = 2880;
            app::state().datafiles.stocklaptable[r][2] = 120;
        }
    }

    std::vector<Barline> expand(const std::string& code, const std::map<int, int32_t>& inputs, Barline* keep = nullptr) {
        BarlineBuilder builder;
        builder.code(code).qty(1).size("#5");
        for (const auto& [k, v] : inputs) builder.dfinput(k, v);
        Barline fcnline = builder;
        std::vector<Barline> lines(2);
        double weight = 0;
        functioncodes::fcncompute(fcnline, lines, weight);
        if (keep) *keep = fcnline;
        return {lines.begin() + 1, lines.end()};
    }
};

// Section 96 x 72 at cover 8: inside 80 x 56. The #5 hooks are 22 seismic
// (T1) and 24 plain (T2); a T1 also takes its seismic extension H of 15.
TEST_F(RectangularTies, TieCodesGiveTheirTies) {
    const std::map<int, int32_t> section{{1, 96}, {2, 72}, {5, 5}, {6, 8}};
    struct Case {
        const char* code;
        std::vector<Tie> ties;
    } cases[] = {
        {"RTI", {{5, "T2", {24, 56, 80, 56, 80, 0, 24, 0, 0, 0, 0}}}},
        {"RTIS", {{5, "T1", {22, 56, 80, 56, 80, 0, 22, 0, 0, 15, 0}}}},
        {"3RT",
         {{5, "T2", {24, 56, 80, 56, 80, 0, 24, 0, 0, 0, 0}},
          {5, "T2", {24, 19, 80, 19, 80, 0, 24, 0, 0, 0, 0}},
          {5, "T2", {24, 27, 56, 27, 56, 0, 24, 0, 0, 0, 0}}}},
        {"3RTS",
         {{5, "T1", {22, 56, 80, 56, 80, 0, 22, 0, 0, 15, 0}},
          {5, "T1", {22, 19, 80, 19, 80, 0, 22, 0, 0, 15, 0}},
          {5, "T1", {22, 27, 56, 27, 56, 0, 22, 0, 0, 15, 0}}}},
        {"BDT",
         {{5, "T2", {24, 56, 80, 56, 80, 0, 24, 0, 0, 0, 0}}, {5, "T4", {24, 0, 0, 0, 0, 0, 24, 0, 0, 80, 56}}}},
        {"BDTS",
         {{5, "T1", {22, 56, 80, 56, 80, 0, 22, 0, 0, 15, 0}}, {5, "T4", {22, 0, 0, 0, 0, 0, 22, 0, 0, 80, 56}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Barline fcnline;
        const std::vector<Barline> lines = expand(c.code, section, &fcnline);
        ASSERT_EQ(lines.size(), c.ties.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            Tie tie = shown(lines[i]);
            // The finishing works out the diamond's sides from H and K.
            if (tie.typ == "T4") std::fill(tie.dims.begin() + 1, tie.dims.begin() + 5, 0);
            EXPECT_EQ(tie, c.ties[i]) << "line " << i + 1;
            EXPECT_GT(lines[i].taglen, 0);
            EXPECT_TRUE(app::isblank(lines[i].comment.raw()));
        }
        // Only the single ties take the cover for blank side covers.
        const bool single = std::string(c.code).starts_with("RTI");
        for (int k = 7; k <= 10; ++k) EXPECT_EQ(fcnline.dfinputs[k], single ? 8 : 0) << "input " << k;
    }
}

TEST_F(RectangularTies, SideCoversAndCountsShapeTheSingleTie) {
    struct Case {
        std::map<int, int32_t> inputs;
        std::vector<Tie> ties;
    } cases[] = {
        // Top 3 and bottom 1: the length side is 96 - 4 whatever the cover.
        {{{1, 96}, {2, 72}, {5, 2}, {6, 8}, {9, 3}, {10, 1}}, {{2, "T2", {24, 56, 92, 56, 92, 0, 24, 0, 0, 0, 0}}}},
        // Counted over the span less the covers: (480 - 16 - 1) / 48 + 2.
        {{{1, 96}, {2, 72}, {3, 480}, {4, 48}, {6, 8}}, {{11, "T2", {24, 56, 80, 56, 80, 0, 24, 0, 0, 0, 0}}}},
        // Covers larger than the section: negative sides, as given.
        {{{1, 12}, {2, 12}, {5, 1}, {6, 8}}, {{1, "T2", {24, -4, -4, -4, -4, 0, 24, 0, 0, 0, 0}}}},
        // A spacing past the span and no count: no tie at all.
        {{{1, 96}, {2, 72}, {3, 40}, {4, 48}, {6, 8}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        const std::vector<Barline> lines = expand("RTI", c.inputs);
        std::vector<Tie> ties;
        for (const Barline& line : lines)
            if (line.qty > 0) ties.push_back(shown(line));
        EXPECT_EQ(ties, c.ties);
    }
}

TEST_F(RectangularTies, EstimatingGivesTheFunctionLineAType) {
    app::state().core.modeestimating = true;
    Barline fcnline;
    expand("RTI", {{1, 96}, {2, 72}, {5, 5}, {6, 8}}, &fcnline);
    EXPECT_EQ(app::trimnulls(fcnline.typ.raw()), "L");
    EXPECT_EQ(fcnline.qty, 5);
}

TEST_F(RectangularTies, ColumnVerticalsSplitIntoStockAndRemainder) {
    struct Case {
        std::map<int, int32_t> inputs;
        std::vector<std::pair<int32_t, int32_t>> bars;  // quantity, length
    } cases[] = {
        {{{1, 3840}, {2, 480}, {3, 48}, {4, 2880}, {5, 120}}, {{11, 2880}, {11, 1080}}},
        // Cover 24 off both ends and both sides; an explicit count of 6.
        {{{1, 3840}, {2, 480}, {3, 48}, {4, 2880}, {5, 120}, {6, 6}, {7, 24}}, {{6, 2880}, {6, 1032}}},
        {{{1, 2400}, {2, 480}, {3, 48}, {4, 2880}, {5, 120}}, {{11, 2400}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        std::vector<std::pair<int32_t, int32_t>> bars;
        for (const Barline& line : expand("COLV", c.inputs)) bars.emplace_back(line.qty, line.taglen);
        EXPECT_EQ(bars, c.bars);
    }
}

// The structure codes' ties go through the engine's tie routine with their
// own type, mark, description and second hook.
TEST_F(RectangularTies, DescribedTieWithExtraDimensionsGetsANoteLine) {
    struct Case {
        const char* type;
        const char* text;
        bool opt282;
        bool noteline;
    } cases[] = {
        {"T4", "CNTR TIES @12\"", false, true}, {"T4", "CNTR TIES @12\"", true, false},
        {"T4", "", false, false},                {"T2", "CNTR TIES @12\"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " \"" << c.text << "\" 282 " << c.opt282);
        app::state().settings.opt282 = c.opt282;
        Barline fcnline = BarlineBuilder().code("DRPR").size("#5");
        std::vector<Barline> lines(2);
        functioncodes::Fcnengine engine(fcnline, lines, true);
        engine.runqty = 7;
        engine.tiesidel = 30;
        engine.tiesidew = 20;
        engine.tiehook = 24;
        engine.tiegvalue = 16;
        engine.tiebendtype = c.type;
        engine.tiemark = "5T1";
        engine.runtext = c.text;
        engine.tielineappend();
        ASSERT_EQ(engine.gencount, c.noteline ? 2 : 1);
        const Barline& tie = lines[1];
        EXPECT_EQ(tie.qty, 7);
        EXPECT_EQ(tie.mark.text(), "5T1");
        EXPECT_EQ(tie.dim[7], 16);
        EXPECT_EQ(tie.taglen, 148);
        EXPECT_EQ(tie.noteonnextline != 0, c.noteline);
        if (c.noteline) {
            EXPECT_TRUE(app::isblank(tie.comment.raw()));
            EXPECT_EQ(lines[2].qty, 0);
            EXPECT_EQ(app::trimnulls(lines[2].comment.raw()), c.text);
            EXPECT_TRUE(app::isblank(lines[2].szgr.raw()));
        } else {
            EXPECT_EQ(app::trimnulls(tie.comment.raw()), c.text);
        }
    }
}

TEST_F(RectangularTies, TieShapesFollowTheBendType) {
    // Hook 24, sides W 56 and L 80, tie diameter 60, G value 10.
    struct Case {
        const char* type;
        bool drilledpier;
        std::vector<int32_t> dims;  // A B C D E F G J O H K
    } cases[] = {
        {"T6", false, {24, 80, 56, 80, 56, 0, 24, 0, 0, 0, 0}},
        {"T7", false, {24, 80, 56, 85, 28, 0, 24, 0, 0, 80, 28}},
        {"S3", false, {24, 80, 56, 80, 0, 0, 24, 0, 0, 0, 0}},
        {"T4", false, {24, 0, 0, 0, 0, 0, 24, 0, 0, 80, 56}},
        {"T4", true, {24, 0, 0, 0, 0, 0, 24, 0, 0, 60, 60}},
        {"T3A", false, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"T20", false, {24, 56, 53, 27, 37, 80, 24, 19, 0, 0, 0}},
        {"B1", false, {24, 80, 56, 53, 27, 53, 37, 24, 0, 19, 0}},
        {"B2", false, {24, 28, 80, 56, 53, 27, 53, 24, 0, 28, 0}},
        {"B3", false, {24, 20, 56, 60, 20, 40, 80, 24, 0, 28, 80}},
        {"B4", false, {24, 54, 56, 26, 54, 80, 24, 0, 0, 0, 0}},
        {"B5", false, {24, 56, 40, 80, 28, 0, 24, 0, 0, 0, 0}},
        {"T1A", false, {24, 56, 80, 56, 80, 56, 24, 0, 0, 0, 0}},
        {"T28", false, {24, 53, 56, 27, 80, 0, 24, 0, 0, 0, 0}},
        {"X9", false, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    const Barline fcnline = BarlineBuilder().code("DRPR").size("#5");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " pier " << c.drilledpier);
        Barline tie = BarlineBuilder().type(c.type);
        functioncodes::tieshapeexpand(tie, fcnline, false, "", 24, 56, 80, c.drilledpier, 60, 10);
        EXPECT_EQ(shown(tie).dims, c.dims);
    }
    // In stirrup mode the second type's hooks close a cap over side W alone.
    Barline cap = BarlineBuilder().type("T9");
    functioncodes::tieshapeexpand(cap, fcnline, true, "T9", 24, 56, 80, false, 0, 10);
    EXPECT_EQ(cap.dim[2], 56);
    for (const int slot : {3, 4, 5, 6, 8, 9, 10, 11}) EXPECT_EQ(cap.dim[slot], 0) << slot;
    EXPECT_GT(cap.dim[1], 0);
    // A drilled pier's T3A closes with a lap and its ends take the G value.
    Barline hoop = BarlineBuilder().type("T3A");
    functioncodes::tieshapeexpand(hoop, fcnline, false, "", 24, 56, 80, true, 60, 10);
    EXPECT_EQ(hoop.dim[9], 60);
    EXPECT_EQ(hoop.dim[11], 120);
    EXPECT_EQ(hoop.dim[1], 10);
    EXPECT_EQ(hoop.dim[7], 10);
    // A pier's T12: three equal chords of the circle, K half of one.
    Barline triangle = BarlineBuilder().type("T12");
    functioncodes::tieshapeexpand(triangle, fcnline, false, "", 24, 56, 80, true, 60, 10);
    EXPECT_NEAR(triangle.dim[2], 52, 1);
    EXPECT_EQ(triangle.dim[3], triangle.dim[2]);
    EXPECT_EQ(triangle.dim[4], triangle.dim[2]);
    EXPECT_EQ(triangle.dim[11], (triangle.dim[2] + 1) / 2);
}

}  // namespace
