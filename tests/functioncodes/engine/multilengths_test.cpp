// MLEN (a bar as long as up to six lengths together), CMUV (masonry wall
// verticals lift by lift) and MESH (sheets or rolls over an area), through
// the engine as the detailing screen calls it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/defaultmaterials.h"
#include "app/state/state.h"
#include "functioncodes/engine/engine.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

// What a generated line shows.
struct Shown {
    // The fields follow the order in which expand fills them, so the tables below can list them by
    // position; a and b are dimensions 1 and 2 of the line.
    int32_t qty;
    int32_t req;
    // The whole bar, hook included: a hook of 24 on a run of 816 shows 840 here.
    int32_t taglen;
    std::string typ;
    int32_t a, b;
    std::string text;
    bool operator==(const Shown&) const = default;
};

// gtest finds this by argument lookup, so a failed comparison prints the lines instead of raw
// bytes.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "{" << s.qty << ", req " << s.req << ", " << s.taglen << ", \"" << s.typ << "\", A " << s.a
               << ", B " << s.b << ", \"" << s.text << "\"}";
}

class SmallCodes : public testsupport::AppTest {
protected:
    // The base SetUp runs first, so the units and the material table set here are the ones the
    // tests start from.
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.lengthimperial = true;
        core.sizeimperial = true;
        core.materialtable = app::defaultmaterialtable();
        core.materialcount = 43;
    }

    // The engine takes the function line by reference and changes it, so the tests read its
    // quantity and inputs again after this call.
    std::vector<Shown> expand(Barline& fcnline) {
        // Two blank lines give an upper bound of 1, as slot 0 is not used. The engine grows the
        // array when a code makes more than one line.
        lines.assign(2, Barline{});
        double weight = 0;
        functioncodes::fcncompute(fcnline, lines, weight);
        std::vector<Shown> shown;
        for (int32_t i = 1; i <= app::ubound(lines); ++i) {
            const Barline& l = lines[static_cast<std::size_t>(i)];
            // Slots left blank are dropped, so a code that makes no bars gives an empty list and
            // not one blank entry.
            if (l == Barline{}) continue;
            shown.push_back({l.qty, l.req, l.taglen, l.typ.text(), l.dim[1], l.dim[2], l.comment.text()});
        }
        return shown;
    }

    // The keys of inputs are the input numbers of the code. The quantity of 7 differs from what
    // the tests expect afterwards, so a quantity the engine failed to set shows up.
    static Barline fcnline(const std::string& code, const std::map<int, int32_t>& inputs,
                           const std::string& size = "5", const std::string& typ = "") {
        BarlineBuilder builder;
        builder.code(code).qty(7).size(size).type(typ);
        for (const auto& [k, v] : inputs) builder.dfinput(k, v);
        return builder;
    }

    std::vector<Barline> lines;
};

TEST_F(SmallCodes, MultipleLengthsAddUp) {
    // Lengths 40', 20' and 8' with a 6" hook: 3 bars, A 6", B 68'.
    Barline line = fcnline("MLEN", {{3, 3}, {4, 480}, {5, 240}, {6, 96}, {11, 24}});
    // 480 + 240 + 96 = 816 is B, the hook of 24 is A, and the two make the tag length of 840.
    EXPECT_EQ(expand(line), (std::vector<Shown>{{3, 0, 840, "2", 24, 816, ""}}));
    EXPECT_EQ(line.qty, 0);

    // The clearance comes off the span at both ends and off the length.
    line = fcnline("MLEN", {{1, 480}, {2, 48}, {3, 5}, {4, 480}, {10, 12}});
    // The clearance of 12 is taken twice from the length: 480 - 24 = 456.
    EXPECT_EQ(expand(line), (std::vector<Shown>{{5, 0, 456, "", 0, 0, ""}}));
    EXPECT_EQ(line.dfinputs[3], 5) << "span, spacing and Qty all given: Qty wins and stays";
    line = fcnline("MLEN", {{1, 480}, {2, 48}, {4, 480}, {10, 12}});
    EXPECT_EQ(expand(line)[0].qty, 11);  // (456 - 1) \ 48 + 2
    line = fcnline("MLEN", {{1, 480}, {2, 48}, {3, 0}, {4, 480}});
    expand(line);
    // The count worked out from the span is not written back to input 3.
    EXPECT_EQ(line.dfinputs[3], 0);
}

// Input 12 picks the bend type: 2 gives L and 3 gives H, while 0 and 5 give none. A type typed on
// the function line suppresses the choice when detailing, but not when estimating.
TEST_F(SmallCodes, MultipleLengthsBendTypeChoice) {
    struct Case {
        int32_t choice;
        bool estimating;
        const char* ownbendtype;
        const char* generated;
    } cases[] = {
        {2, false, "", "L"},  {3, false, "", "H"}, {2, true, "17", "L"},
        {2, false, "17", ""}, {0, false, "", ""},  {5, true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.choice << " estimating " << c.estimating << " own \"" << c.ownbendtype
                                        << '"');
        app::state().core.modeestimating = c.estimating;
        Barline line = fcnline("MLEN", {{3, 2}, {4, 480}, {12, c.choice}}, "5", c.ownbendtype);
        const auto shown = expand(line);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].typ, c.generated);
        // Estimating leaves the quantity on the function line; detailing clears it, as the
        // generated line carries it.
        EXPECT_EQ(line.qty, c.estimating ? 2 : 0);
    }
}

// A wall of 14'-6" (696) in lifts of 4' (192) lapped 30" (120): stock bars
// of 6'-6" (312), three to the wall height.
std::map<int, int32_t> wall(int32_t height, std::map<int, int32_t> more = {}) {
    std::map<int, int32_t> inputs{{1, height}, {3, 960}, {4, 64}, {6, 192}, {7, 120}, {8, 1}};
    // Assignment replaces a default that has the same key, where insert would keep the old value.
    for (const auto& [k, v] : more) inputs[k] = v;
    return inputs;
}

// REQ carries the positions and the quantity the bars at each position. For a wall of 600, two
// lifts take 384 and the last piece is the remaining 216, lap included. A top hook adds its length
// to the top bar alone, so that bar needs its own line even when the lifts come out whole.
TEST_F(SmallCodes, MasonryVerticalsLiftByLift) {
    const std::string verts = "CMU Verts@16\" LAP 30\"";
    struct Case {
        const char* what;
        std::map<int, int32_t> inputs;
        std::vector<Shown> shown;
    } cases[] = {
        {"whole lifts", wall(696), {{3, 16, 312, "", 0, 0, verts}}},
        {"whole lifts, a top hook: the top bar carries it", wall(696, {{9, 48}}),
         {{2, 16, 312, "", 0, 0, verts}, {1, 16, 360, "2", 48, 312, "TOP CMU Vert Bars"}}},
        {"a 180 top hook", wall(696, {{9, 48}, {10, 1}}),
         {{2, 16, 312, "", 0, 0, verts}, {1, 16, 360, "1", 48, 312, "TOP CMU Vert Bars"}}},
        {"a last piece", wall(600), {{2, 16, 312, "", 0, 0, verts}, {1, 16, 216, "", 0, 0, "TOP CMU Vert Bars"}}},
        {"a last piece hooked", wall(600, {{9, 48}}),
         {{2, 16, 312, "", 0, 0, verts}, {1, 16, 264, "2", 48, 216, "TOP CMU Vert Bars"}}},
        {"two bars a position", wall(600, {{8, 2}}),
         {{4, 16, 312, "", 0, 0, verts}, {2, 16, 216, "", 0, 0, "TOP CMU Vert Bars"}}},
        {"a clearance at the top", wall(696, {{2, 96}}),
         {{2, 16, 312, "", 0, 0, verts}, {1, 16, 216, "", 0, 0, "TOP CMU Vert Bars"}}},
        {"no spacing, 9 positions typed", wall(696, {{3, 0}, {4, 0}, {5, 9}}), {{3, 9, 312, "", 0, 0, "CMU Verts LAP 30\""}}},
        {"a span below the spacing", wall(696, {{3, 48}}), {{3, 2, 312, "", 0, 0, verts}}},
        {"no positions", wall(696, {{3, 0}}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Barline line = fcnline("CMUV", c.inputs);
        EXPECT_EQ(expand(line), c.shown);
    }
}

TEST_F(SmallCodes, MasonryShortPieceJoinsTheLastBar) {
    // Wall 600: two stock bars and a piece of 216 (96 beyond the lap); the
    // two last make one bar of 408.
    struct Case {
        // Each limit is tried on both sides of its edge. The piece reaches 96 quarter inches, or
        // 24 inches, beyond the lap, so 396 joins it at 24 and not at 23. The joined bar is 312 +
        // 216 - 120 = 408, or 102 inches, so 460 joins it at 102 and not at 101.
        int32_t opt460, opt396;
        int32_t fullbars, last;
    } cases[] = {
        {0, 0, 2, 216}, {0, 23, 2, 216}, {0, 24, 1, 408}, {101, 0, 2, 216}, {102, 0, 1, 408},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "460 " << c.opt460 << " 396 " << c.opt396);
        app::state().settings.opt460 = c.opt460;
        app::state().settings.opt396 = c.opt396;
        Barline line = fcnline("CMUV", wall(600));
        const auto shown = expand(line);
        // Joined or not, there are two lines, since one full bar remains below the joined one; the
        // check also guards the indexing that follows.
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].qty, c.fullbars);
        EXPECT_EQ(shown[1].taglen, c.last);
    }
}

TEST_F(SmallCodes, MasonryPositionsGoToReqOrQuantity) {
    // Bars per position below 1 are stored back as 1.
    Barline line = fcnline("CMUV", wall(600, {{8, 0}}));
    expand(line);
    EXPECT_EQ(line.dfinputs[8], 1);

    // The function line's REQ multiplies the positions while under 1000.
    line = fcnline("CMUV", wall(600));
    line.req = 3;
    auto shown = expand(line);
    ASSERT_EQ(shown.size(), 2u);
    // 3 times the 16 positions; the quantity stays at two bars a position.
    EXPECT_EQ(shown[0].req, 48);
    EXPECT_EQ(shown[0].qty, 2);

    // 1200 positions: every quantity times 1200, REQ as the line had it.
    line = fcnline("CMUV", wall(600, {{3, 0}, {5, 1200}}));
    shown = expand(line);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].qty, 2400);
    EXPECT_EQ(shown[1].qty, 1200);
    EXPECT_EQ(shown[0].req, 0);

    // Estimating: the quantities carry the positions, and a single line
    // gives its quantity to the function line.
    app::state().core.modeestimating = true;
    line = fcnline("CMUV", wall(696));
    shown = expand(line);
    ASSERT_EQ(shown.size(), 1u);
    // Three bars a position times 16 positions. The wall of 600 makes two lines, so its function
    // line gets 0 instead.
    EXPECT_EQ(shown[0].qty, 48);
    EXPECT_EQ(line.qty, 48);
    line = fcnline("CMUV", wall(600));
    shown = expand(line);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].qty, 32);
    EXPECT_EQ(line.qty, 0);
}

TEST_F(SmallCodes, MetricMasonryText) {
    auto& core = app::state().core;
    core.lengthimperial = false;
    core.lengthmetric = true;
    // Millimetres here: the text shows spacing and lap as typed, with no inch mark, where the
    // imperial text turns 64 into 16".
    Barline line = fcnline("CMUV", {{1, 4000}, {3, 6000}, {4, 400}, {6, 1200}, {7, 750}, {8, 1}});
    const auto shown = expand(line);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].text, "CMU Verts@400 LAP 750");
}

TEST_F(SmallCodes, MeshSheetsAndRolls) {
    auto& settings = app::state().settings;
    // Square feet to a sheet and to a roll. An area of 768 by 480 quarter inches is 16 by 10 feet,
    // exactly 160, and any excess takes another sheet: 10% scrap makes 176 and so 2 sheets.
    settings.opt012 = 160;
    settings.opt011 = 750;
    struct Case {
        const char* size;
        std::map<int, int32_t> inputs;
        int32_t sheets, rolls;
    } cases[] = {
        {"6X6", {{1, 768}, {2, 480}}, 1, 1},              // exactly one sheet
        {"6X6", {{1, 1536}, {2, 480}}, 2, 1},
        {"6X6", {{1, 768}, {2, 480}, {3, 10}}, 2, 1},     // 10% scrap
        {"6X6", {{1, 816}, {2, 528}, {4, 24}}, 1, 1},     // the clearance all round
        {"R6X6", {{1, 1536}, {2, 480}}, 2, 1},
        {"6X6", {{1, 0}, {2, 480}}, 0, 0},                // no area
        {"6X6", {{1, 480}, {2, 480}, {4, 480}}, 0, 0},    // clearances past both sides: still none
        {"6X6", {{1, 768}, {2, 480}, {3, -200}}, 0, 0},   // scrap below -100%
    };
    for (const Case& c : cases) {
        // The map is const, so at() is used, and each case has to give inputs 1 and 2.
        SCOPED_TRACE(testing::Message() << c.size << " " << c.inputs.at(1) << " by " << c.inputs.at(2));
        Barline line = fcnline("MESH", c.inputs, c.size);
        const auto shown = expand(line);
        EXPECT_EQ(line.dfinputs[6], c.sheets);
        EXPECT_EQ(line.dfinputs[7], c.rolls);
        // An R in the size makes the generated line count rolls; both counts are stored in inputs
        // 6 and 7 either way.
        const int32_t count = std::string(c.size).find('R') != std::string::npos ? c.rolls : c.sheets;
        if (count == 0) {
            EXPECT_TRUE(shown.empty());
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].qty, count);
        }
        EXPECT_EQ(line.qty, 0);
    }

    // No square feet for sheets: the sheet count stays 0 and nothing is made.
    settings.opt012 = 0;
    Barline line = fcnline("MESH", {{1, 768}, {2, 480}}, "6X6");
    EXPECT_TRUE(expand(line).empty());
    EXPECT_EQ(line.dfinputs[6], 0);
    // The roll count does not depend on the sheet setting.
    EXPECT_EQ(line.dfinputs[7], 1);

    // Estimating: the count stays on the function line.
    settings.opt012 = 160;
    app::state().core.modeestimating = true;
    line = fcnline("MESH", {{1, 1536}, {2, 480}}, "6X6");
    expand(line);
    EXPECT_EQ(line.qty, 2);
}

}  // namespace
