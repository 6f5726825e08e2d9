// Bend count and bend class of a bar line: fixed counts, the counted
// dimensions of S12/S16/25/26, whole cranks of galloping bars (with their
// refusals and the partial last crank), spirals counted by whole feet, the
// sequence count never negative, lengths past the 16-bit range, and the
// class rules in their order.
#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/state/state.h"
#include "bending/catalogue/bendcount.h"
#include "bending/dimensions/dimletters.h"
#include "bending/sequences/bendsequence.h"
#include "bending/sequences/sequencerules.h"
#include "support/apptest.h"

namespace {

bending::Dimvalues dims(std::initializer_list<std::pair<char, int32_t>> given) {
    bending::Dimvalues values{};
    for (const auto& [letter, value] : given) values[bending::dimletterindex(std::string(1, letter))] = value;
    return values;
}

class BendCount : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().core.lengthimperial = true;
        app::state().core.sizeimperial = true;
        app::state().settings.opt127 = true;
    }
};

TEST_F(BendCount, CountsByFamily) {
    struct Case {
        const char* type;
        bending::Dimvalues d;
        int32_t bends;
        bool fits;
    };
    const std::vector<Case> cases = {
        {"T20", dims({}), 13, true},
        {"B9", dims({}), 15, true},
        {"B14", dims({}), 6, true},
        {"82", dims({{'A', 48}}), 0, true},
        {"82", dims({{'C', 48}}), 1, true},
        {"T22", dims({{'A', 1}, {'B', 1}, {'C', 1}, {'D', 1}}), 4, true},
        {"T22", dims({{'A', 1}}), 1, true},
        {"T23", dims({{'A', 1}}), 0, true},
        {"S12", dims({{'A', 48}, {'G', 48}, {'B', 48}}), 2, true},
        {"S16", dims({{'G', 48}}), 1, true},
        {"25", dims({{'A', 48}, {'B', 48}, {'C', 48}, {'D', 48}}), 3, true},
        {"26A", dims({{'B', 48}, {'C', 48}, {'D', 48}, {'E', 48}}), 4, true},
        // Galloping: w = O - B - F - D = 70, 7 cranks, 4 x 7 + 3, B and F given.
        {"S4A", dims({{'O', 100}, {'B', 10}, {'F', 10}, {'D', 10}, {'J', 10}}), 33, true},
        {"S4B", dims({{'O', 100}, {'D', 10}, {'E', 10}, {'J', 20}}), 19, true},
        {"S4C", dims({{'O', 80}, {'D', 10}, {'J', 20}}), 0, false},  // 70 not a multiple of 20
        {"S4A", dims({{'O', 100}, {'J', 0}}), 0, false},
        {"S4A", dims({{'O', 10}, {'J', 20}}), 0, false},
        // Partial last crank (R 2 ft, F and G 0): w = 80, 8 cranks, B given, less 1.
        {"S4A", dims({{'O', 100}, {'B', 10}, {'D', 10}, {'J', 10}, {'R', 96}}), 35, true},
        // 3 family: w = O - B - F - D - 2K = 50, 5 cranks, 4 x 5 + 2 + B + F.
        {"3A", dims({{'O', 100}, {'B', 10}, {'F', 10}, {'D', 10}, {'K', 10}, {'H', 10}, {'J', 10}}), 24, true},
        {"3A", dims({{'O', 100}, {'B', 10}, {'F', 10}, {'D', 10}, {'K', 10}, {'J', 10}}), 0, false},  // no H
        // Spirals by whole feet: 10 ft + 20 ft 6 in (20.5 rounds to 20).
        {"SPR", dims({{'A', 480}, {'J', 984}}), 30, true},
        {"9FX", dims({{'J', 984}}), 40, true},
        // No bends at all, never -1.
        {"", dims({}), 0, true},
        {"2", dims({}), 0, true},
        {"2", dims({{'A', 48}}), 0, true},
        {"2", dims({{'A', 48}, {'B', 96}}), 1, true},
    };
    for (const Case& c : cases) {
        const bending::Bendcount count = bending::bendcount(c.type, 6, c.d);
        EXPECT_EQ(count.bends, c.bends) << c.type;
        EXPECT_EQ(count.fits, c.fits) << c.type;
    }
}

// Every fixed-count type with all its dimensions given, and codes close to
// them that are not fixed-count types.
TEST_F(BendCount, FixedCountTypes) {
    const bending::Dimvalues all = dims({{'A', 48}, {'B', 48}, {'C', 48}, {'D', 48}, {'E', 48}, {'G', 48}});
    const std::pair<const char*, int32_t> fixed[] = {
        {"T20", 13}, {"T21", 9},  {"T54", 9},  {"82", 2},   {"T22", 4},  {"T23", 3},  {"T24", 3},
        {"T25", 3},  {"T31", 7},  {"B1", 12},  {"B3", 12},  {"B2", 9},   {"B7", 9},   {"B2A", 13},
        {"B8", 13},  {"B4", 7},   {"B5", 7},   {"B6", 7},   {"B11", 7},  {"B16", 7},  {"B19", 7},
        {"B5A", 11}, {"B18", 11}, {"B9", 15},  {"B10", 17}, {"B12", 10}, {"B15", 10}, {"B13", 14},
        {"B14", 6},  {"B17", 6},
    };
    for (const auto& [type, bends] : fixed) {
        EXPECT_TRUE(bending::isfixedcounttype(type)) << type;
        EXPECT_EQ(bending::bendcount(type, 6, all).bends, bends) << type;
    }
    for (const char* type : {"", "T2", "B", "B20", "b1", "B1 ", " B1", "T21 T54", "8", "T", "S4A"})
        EXPECT_FALSE(bending::isfixedcounttype(type)) << '"' << type << '"';
}

TEST_F(BendCount, CrankAngleOfTheThreeFamily) {
    auto bar = [](int32_t h, int32_t k) {
        return dims({{'O', 100 + 2 * k}, {'J', 10}, {'H', h}, {'K', k}});
    };
    EXPECT_EQ(bending::bendcount("3A", 6, bar(40, 40)).angle, 45);
    EXPECT_EQ(bending::bendcount("3A", 6, bar(40, 69)).angle, 30);  // 30.1
    EXPECT_FALSE(bending::bendcount("3A", 6, bar(-40, 69)).fits);    // angle not above 0
}

TEST_F(BendCount, MetricLengthsBeyondSixteenBits) {
    app::state().core.lengthimperial = false;
    app::state().core.lengthmetric = true;
    // A 40 m galloping bar in millimetres: w = 40000, 80 cranks of 500.
    EXPECT_EQ(bending::bendcount("S4C", 20, dims({{'O', 40000}, {'J', 500}})).bends, 320);
    EXPECT_EQ(bending::bendcount("S4A", 20, dims({{'O', 70000}, {'B', 1000}, {'J', 1000}})).bends, 4 * 69 + 3 + 1);
    // Spirals in a metric job count whole feet too: 3048 mm is 10 ft.
    EXPECT_EQ(bending::bendcount("SPR", 20, dims({{'A', 3048}, {'J', 6248}})).bends, 30);
}

TEST_F(BendCount, ClassRulesInOrder) {
    struct Case {
        const char* type;
        int16_t size;
        int32_t bends;
        bool opt127;
        bool altsizeset;
        int16_t expected;
    };
    const std::vector<Case> cases = {
        {"36B", 6, 8, true, false, 1},  {"T9B", 6, 2, true, false, 1}, {"T1", 6, 4, true, false, 2},
        {"S1", 6, 4, true, false, 2},   {"L1", 6, 1, true, false, 2},  {"3A", 6, 4, true, false, 2},
        {"37A", 6, 2, true, false, 2},  {"26A", 6, 2, true, false, 2}, {"25", 6, 2, true, false, 2},
        {"13B", 6, 2, true, false, 2},  {"2", 6, 7, true, false, 2},   {"17", 6, 6, true, false, 1},
        {"2", 3, 1, true, false, 2},    {"2", 3, 1, false, false, 1},  {"9", 3, 1, true, false, 1},
        {"37", 3, 2, true, false, 1},   {"9A", 3, 2, true, false, 1},  {"10", 3, 2, true, false, 1},
        {"2", 3, 1, true, true, 1},     {"2", 4, 1, true, false, 1},
    };
    for (const Case& c : cases) {
        app::state().settings.opt127 = c.opt127;
        app::state().datafiles.altsizeset = c.altsizeset;
        EXPECT_EQ(bending::bendclass(c.type, c.size, c.bends), c.expected) << c.type << " #" << c.size;
    }
}

}  // namespace

// The types whose rule has only fixed angles skip the shape fields of the
// legs they do not bend; their angles must be those of the whole sequence
// built from every field, in both length units, with end legs missing,
// lengths too small to show and lengths past the quarter-inch range.
TEST_F(BendCount, FixedAngleTypesGiveTheSequencesAngles) {
    const std::vector<bending::Dimvalues> sets = {
        dims({{'A', 40}, {'B', 96}, {'C', 72}, {'D', 120}, {'E', 56}, {'F', 88}, {'G', 36}, {'J', 24}, {'O', 480},
              {'H', 30}, {'K', 42}, {'R', 60}}),
        dims({{'B', 96}, {'C', 72}, {'D', 120}, {'E', 56}}),
        dims({{'A', 1}, {'C', 1}, {'D', -48}, {'G', 1}}),
        dims({{'O', 480}}),
        dims({{'B', 2147483647}, {'C', 48}, {'D', -2147483647 - 1}}),
        dims({}),
    };
    int fixedtypes = 0;
    for (std::span<const bending::SequenceRule> group : bending::sequencerulegroups())
        for (const bending::SequenceRule& rule : group) {
            std::istringstream codes{std::string(rule.codes)};
            for (std::string code; codes >> code;) {
                // Counted otherwise: by a fixed count or their given dimensions.
                const bool counted = bending::isfixedcounttype(code) || code == "S12" || code == "S16" ||
                                     code == "25" || code.starts_with("26");
                if (bending::fixedanglerule(code) == nullptr || counted) continue;
                ++fixedtypes;
                for (bool imperial : {true, false}) {
                    app::state().core.lengthimperial = imperial;
                    app::state().core.lengthmetric = !imperial;
                    for (const bending::Dimvalues& d : sets) {
                        geometry::Shapefields fields;
                        bending::cutlengthshapefields(code, d, fields);
                        double extra = 0;
                        const std::vector<int32_t> expected =
                            bending::buildbendangles(fields, extra, 6, geometry::Dimtextform::feetinches);
                        EXPECT_EQ(bending::bendcount(code, 6, d).angles, expected) << code << (imperial ? " I" : " M");
                    }
                }
            }
        }
    EXPECT_GT(fixedtypes, 20);
}
