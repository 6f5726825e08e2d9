// Stiffeners through the engine as the detailing screen calls it: the
// verticals and edge bars, the tie zones with their words and spacings,
// the tie caps; where the ties sit; and the bend types of the ties and caps.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/defaultmaterials.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "functioncodes/engine/engine.h"
#include "functioncodes/members/stiffeners.h"
#include "support/barlinebuilder.h"
#include "support/structurecodetest.h"

namespace {

using datafiles::Barline;
using Inputs = std::map<int, int32_t>;

// Stiffener 1: 4 bars a layer, 16" wide, 10' high; #5 verticals, #4 ties,
// 12" deep.
Barline stiffenerline(const Inputs& inputs) {
    // Lengths throughout are in quarter inches, so 64 is 16", 480 is 10' and a spacing of 12 is
    // 3".
    testsupport::BarlineBuilder builder;
    builder.code("STIF").qty(1).size("#5");
    // The defaults go in first and the test's own inputs after them, so a test can replace a
    // default as well as add to it: {1, 0} takes the four bars away again.
    for (const auto& [k, v] : Inputs{{1, 4}, {2, 64}, {3, 480}, {26, 5}, {29, 4}, {35, 48}}) builder.dfinput(k, v);
    for (const auto& [k, v] : inputs) builder.dfinput(k, v);
    return builder;
}

// What a generated line is compared by. Lengths are not part of it, so a test that cares about
// them reads taglen from the lines themselves.
struct Shown {
    int32_t qty;
    std::string size;
    std::string type;
    std::string comment;
    bool operator==(const Shown&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "{" << s.qty << ", " << s.size << ", " << s.type << ", " << s.comment << "}";
}

class Stiffeners : public testsupport::StructureCodeTest {
protected:
    void SetUp() override {
        StructureCodeTest::SetUp();
        app::state().settings.opt282 = true;  // descriptions stay on the tie lines
    }
    using StructureCodeTest::expand;
    std::vector<Shown> shown(const Inputs& inputs) {
        Barline line = stiffenerline(inputs);
        std::vector<Shown> out;
        for (const Barline& l : expand(line))
            out.push_back({l.qty, app::trimnulls(l.szgr.raw()), app::trimnulls(l.typ.raw()),
                           app::trimnulls(l.comment.raw())});
        return out;
    }
};

TEST_F(Stiffeners, VerticalsEdgeBarsAndLayers) {
    // Input 28 asks for #6 edge bars. Four bars a layer in two layers make eight: four come out as
    // #6 edge bars and the other four stay #5. The line is kept in a variable because the
    // expansion writes the default layer count back into it.
    Barline line = stiffenerline({{28, 6}});
    const std::vector<Barline> lines = expand(line);
    EXPECT_EQ(line.dfinputs[27], 2);  // layers left 0
    ASSERT_EQ(lines.size(), 2u);      // no tie zones
    // The type is given as empty on both sides, so only quantity, size and description are checked
    // here.
    EXPECT_EQ((Shown{lines[0].qty, app::trimnulls(lines[0].szgr.raw()), "", app::trimnulls(lines[0].comment.raw())}),
              (Shown{4, "#6", "", "Stiffener 1 Vert Edge"}));
    EXPECT_EQ((Shown{lines[1].qty, app::trimnulls(lines[1].szgr.raw()), "", app::trimnulls(lines[1].comment.raw())}),
              (Shown{4, "#5", "", "Stiffener 1 Verts"}));
    EXPECT_EQ(lines[0].taglen, 480);
    EXPECT_EQ(lines[1].taglen, 480);

    // Without bars a stiffener still gets its ties.
    const std::vector<Shown> bare = shown({{1, 0}, {37, 5}, {38, 24}});
    ASSERT_EQ(bare.size(), 1u);
    EXPECT_EQ(bare[0], (Shown{5, "#4", "T2", "St 1 TIES @6\""}));
}

TEST_F(Stiffeners, TieZonesTheirWordsAndSpacings) {
    // Five ties over 96 leave four gaps of 24, shown as 6". A spacing of 48 over 480 makes 480 /
    // 48 + 1 = 11 ties. With all three zones the middle has a spacing but no count, and its seven
    // ties are worked out. A zone on its own gets no suffix, and two zones are called Bot and Top.
    // Caps come one to a stirrup over all zones: 4 + 3 = 7.
    struct Case {
        const char* what;
        Inputs inputs;
        std::vector<Shown> ties;  // after the verticals
    } cases[] = {
        {"five over 96 without a spacing", {{37, 5}, {39, 96}}, {{5, "#4", "T2", "St 1 TIES @6\""}}},
        {"middle only: no suffix", {{42, 48}, {43, 480}}, {{11, "#4", "T2", "St 1 TIES @12\""}}},
        {"bottom and top",
         {{37, 4}, {38, 12}, {45, 3}, {46, 24}},
         {{4, "#4", "T2", "St 1 Bot TIES @3\""}, {3, "#4", "T2", "St 1 Top TIES @6\""}}},
        {"all three",
         {{37, 4}, {38, 12}, {42, 48}, {45, 3}, {46, 24}},
         {{4, "#4", "T2", "St 1 Bot TIES @3\""}, {7, "#4", "T2", "St 1 Mid TIES @12\""},
          {3, "#4", "T2", "St 1 Top TIES @6\""}}},
        {"stirrups with caps of type 2",
         {{37, 4}, {38, 12}, {45, 3}, {46, 24}, {32, 3}, {33, 3}},
         {{4, "#4", "S3", "St 1 Bot STIRRUPS @3\""}, {3, "#4", "S3", "St 1 Top STIRRUPS @6\""},
          {7, "#4", "2", "St 1 Tie caps"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Shown> all = shown(c.inputs);
        // Stops an empty result here, before front() and begin() + 1 would reach past the end.
        ASSERT_GE(all.size(), 1u);
        EXPECT_EQ(all.front().comment, "Stiffener 1 Verts");
        EXPECT_EQ(std::vector<Shown>(all.begin() + 1, all.end()), c.ties);
    }
}

TEST_F(Stiffeners, ZoneWordsWhenTheSettingAsks) {
    // The setting replaces both the long "Stiffener 1" of the verticals and the short "St 1" of
    // the ties and caps.
    app::state().settings.opt549 = true;
    const std::vector<Shown> all = shown({{37, 5}, {39, 96}, {33, 1}});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].comment, "Zone 1 Verts");
    EXPECT_EQ(all[1].comment, "Zone 1 TIES @6\"");
    EXPECT_EQ(all[2].comment, "Zone 1 Tie caps");
    EXPECT_EQ(all[2].type, "T5");
}

// Inputs 7 to 9 give the second stiffener its bars, width and height as 1 to 3 do for the first,
// while both use the zones from 37 on. The spacing at 42 belongs to the middle zone, but with no
// top zone given its ties are called Top. In the short stiffener four ties 12 apart, starting at
// 8, already reach 44 of its 48.
TEST_F(Stiffeners, ALaterStiffenerCountsOnlyItsOwnZones) {
    // A 10' and a 1' stiffener: four bottom ties at 3", then the rest at
    // 6"; the short one has no room for them.
    const std::vector<Shown> all = shown({{7, 4}, {8, 64}, {9, 48}, {37, 4}, {38, 12}, {42, 24}});
    std::vector<std::string> ties;
    for (const Shown& s : all)
        if (s.type == "T2") ties.push_back(s.comment);
    EXPECT_EQ(ties, (std::vector<std::string>{"St 1 Bot TIES @3\"", "St 1 Top TIES @6\"", "St 2 Bot TIES @3\""}));
}

TEST_F(Stiffeners, GeometryNormalisesTheZonesAndKeepsTiesUnderTheTop) {
    // A zone's count may stay 0 in its slot although ties are worked out for it: a spacing of 48
    // alone fills in the length 480 and returns 11. Zones also close up downwards, so a top zone
    // without a middle one is moved from 45 and 46 to 41 and 42.
    struct Case {
        const char* what;
        Inputs inputs;
        std::array<int32_t, 3> counts;
        std::array<int32_t, 9> slots;  // 37 to 39, 41 to 43, 45 to 47 afterwards
    } cases[] = {
        {"a spacing alone spans the height", {{38, 48}}, {11, 0, 0}, {0, 48, 480, 0, 0, 0, 0, 0, 0}},
        {"a count alone spans the height", {{37, 5}}, {5, 0, 0}, {5, 0, 480, 0, 0, 0, 0, 0, 0}},
        {"middle only moves to the bottom", {{42, 48}, {43, 480}}, {11, 0, 0}, {0, 48, 480, 0, 0, 0, 0, 0, 0}},
        {"top moves to the middle", {{37, 4}, {38, 12}, {45, 3}, {46, 24}}, {4, 3, 0}, {4, 12, 0, 3, 24, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Barline line = stiffenerline(c.inputs);
        functioncodes::Zonecounts zones{};
        // Starts from a count no case expects, so a zone the call fails to set back to 0 shows up.
        zones.fill(99);
        // Ties are numbered from 1 and slot 0 is unused; the call itself has to grow the vector to
        // hold them.
        std::vector<double> elevations(1);
        int32_t count = 0;
        functioncodes::stiffenergeometry(line, count, zones, elevations, 480);
        EXPECT_EQ((std::array<int32_t, 3>{zones[1], zones[2], zones[3]}), c.counts);
        std::array<int32_t, 9> slots{};
        // The i / 3 steps over inputs 40 and 44, which lie between the zones: i = 3 reads 41 and i
        // = 6 reads 45.
        for (int i = 0; i < 9; ++i) slots[static_cast<std::size_t>(i)] = line.dfinputs[37 + i + i / 3];
        EXPECT_EQ(slots, c.slots);
        ASSERT_EQ(count, zones[1] + zones[2] + zones[3]);
        // No tie may sit higher than 8, or 2", below the top: 480 - 8 = 472.
        for (int32_t i = 1; i <= count; ++i) EXPECT_LE(elevations[static_cast<std::size_t>(i)], 472);
    }
    // Ten ties 48 apart from 8: the last, at 440, stays; 15 at 36 reach 512 and stop at 472.
    Barline line = stiffenerline({{37, 15}, {38, 36}});
    functioncodes::Zonecounts zones{};
    std::vector<double> elevations(1);
    int32_t count = 0;
    functioncodes::stiffenergeometry(line, count, zones, elevations, 480);
    ASSERT_EQ(count, 15);
    // Tie 13 sits at 8 + 12 * 36 = 440. Ties 14 and 15 would fall at 476 and 512, so both are held
    // at 472 and still count.
    EXPECT_EQ(elevations[13], 440);
    EXPECT_EQ(elevations[14], 472);
    EXPECT_EQ(elevations[15], 472);
}

TEST_F(Stiffeners, TieAndCapTypes) {
    struct Case {
        int32_t tie, stirrup, cap;
        const char* type;
        const char* captype;
    } cases[] = {
        {2, 0, 1, "T2", "T5"}, {4, 0, 2, "T4", "T9"},  {3, 0, 3, "", "2"},  {10, 0, 4, "T10", "1"},
        {1, 3, 5, "S3", "T17"}, {0, 9, 6, "S9", ""},   {5, 10, 0, "", ""},
    };
    // A stirrup number wins over a tie number: tie 1 with stirrup 3 gives S3. Numbers without a
    // bend type, such as tie 3 or cap 6, give an empty type. Caps follow a list of their own, so
    // cap 3 is type "2".
    for (const Case& c : cases) {
        const Barline line = stiffenerline({{31, c.tie}, {32, c.stirrup}, {33, c.cap}});
        EXPECT_EQ(functioncodes::stiffenertietype(line), c.type) << c.tie << " " << c.stirrup;
        EXPECT_EQ(functioncodes::stiffenercaptype(line), c.captype) << c.cap;
    }
}

}  // namespace
