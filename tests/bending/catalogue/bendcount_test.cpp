// Bend count and bend class of a bar line: fixed counts, the counted
// dimensions of S12/S16/25/26, whole cranks of galloping bars (with their
// refusals and the partial last crank), spirals counted by whole feet, the
// sequence count never negative, lengths past the 16-bit range, and the
// class rules in their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/state/state.h"
#include "bending/catalogue/bendcount.h"
#include "bending/catalogue/bendtypes.h"
#include "datafiles/jobfiles/shapemaster.h"
#include "platform/files/error.h"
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

// The types counted by their sequence read their dimensions as numbers
// where their rule allows; their angles (and extra length) must be those of
// the whole sequence built from every field, for every code of the chain
// and codes read through the type field's last three characters, in both
// length units, with the settings the rules read, with end legs missing,
// lengths too small to show, lengths at and past the plain texts' 100 feet,
// negative ones and lengths past the quarter-inch range.
namespace {

std::vector<std::string> chaincodes() {
    std::vector<std::string> codes;
    for (std::span<const bending::SequenceRule> group : bending::sequencerulegroups())
        for (const bending::SequenceRule& rule : group) {
            std::istringstream names{std::string(rule.codes)};
            for (std::string code; names >> code;) codes.push_back(code);
        }
    // Longer texts: the builder reads the last three characters.
    for (const char* odd : {"XT43", "Q3", "X9A", "ZS9A", "ABCD", "T4Z", "99", "0", "X"}) codes.emplace_back(odd);
    return codes;
}

std::vector<bending::Dimvalues> oddsets() {
    std::vector<bending::Dimvalues> sets = {
        dims({{'A', 40}, {'B', 96}, {'C', 72}, {'D', 120}, {'E', 56}, {'F', 88}, {'G', 36}, {'J', 24}, {'O', 480},
              {'H', 30}, {'K', 42}, {'R', 60}}),
        dims({{'B', 96}, {'C', 72}, {'D', 120}, {'E', 56}}),
        dims({{'A', 1}, {'C', 1}, {'D', -48}, {'G', 1}}),
        dims({{'O', 480}}),
        dims({{'B', 2147483647}, {'C', 48}, {'D', -2147483647 - 1}}),
        dims({}),
        // 3: no C leg, so the fourth bend follows E against H.
        dims({{'A', 120}, {'B', 48}, {'D', 48}, {'E', 240}, {'F', 48}, {'G', 120}, {'H', 60}}),
        dims({{'A', 120}, {'B', 48}, {'C', 240}, {'D', 48}, {'E', 120}, {'H', 240}}),  // H = C: one unit less
        // 9: a segment under, at and over half the circle, and a negative radius.
        dims({{'B', 300}, {'R', 400}, {'H', 100}}),
        dims({{'B', 300}, {'R', 400}, {'H', 400}}),
        dims({{'B', 300}, {'R', 400}, {'H', 700}}),
        dims({{'B', 300}, {'R', -400}, {'H', 100}}),
        dims({{'B', 300}, {'R', 400}, {'H', 1000}}),
        // Arcs of B and C on R, also past 100 feet.
        dims({{'A', 48}, {'B', 628}, {'C', 314}, {'R', 200}, {'G', 48}, {'D', 48}, {'E', 48}}),
        dims({{'A', 48}, {'B', 6000}, {'C', 5000}, {'R', 4800}, {'G', 48}}),
        dims({{'A', 4799}, {'B', 4800}, {'C', 4801}, {'D', 4799}, {'H', 4800}, {'K', 4799}, {'R', 4801}}),
    };
    // Values of every kind, spread over the slots (a fixed sequence).
    const int32_t values[] = {0,    0,    0,     1,      3,       4,      47,          48,   120,
                              4799, 4800, 30000, -1,     -48,     -4800,  -100000,     2000, 1000000,
                              11,   5,    96,    400000, 1 << 20, 24000,  2147483647,  -2147483647 - 1};
    uint32_t seed = 12345;
    for (int n = 0; n < 120; ++n) {
        bending::Dimvalues d{};
        for (std::size_t slot = 1; slot <= 12; ++slot) {
            seed = seed * 1103515245u + 12345u;
            d[slot] = values[(seed >> 16) % std::size(values)];
        }
        sets.push_back(d);
    }
    return sets;
}

}  // namespace

TEST_F(BendCount, SequenceTypesGiveTheSequencesAngles) {
    const std::vector<bending::Dimvalues> sets = oddsets();
    struct Settings {
        bool opt289, opt462;
        int32_t variantcode;
    };
    int compared = 0;
    for (const std::string& code : chaincodes()) {
        for (const Settings& settings : {Settings{false, false, 0}, Settings{true, true, 1}}) {
            app::state().settings.opt289 = settings.opt289;
            app::state().settings.opt462 = settings.opt462;
            app::state().settings.variantcode = settings.variantcode;
            bending::Sequenceoptions options;
            options.opt289 = settings.opt289;
            options.opt462 = settings.opt462;
            options.variantcode = settings.variantcode;
            for (bool imperial : {true, false}) {
                app::state().core.lengthimperial = imperial;
                app::state().core.lengthmetric = !imperial;
                for (const bending::Dimvalues& d : sets) {
                    const bending::Bendcount count = bending::bendcount(code, 6, d);
                    // Counted otherwise: by a fixed count, their given dimensions or cranks.
                    if (count.fixedcount || count.galloping || code == "S12" || code == "S16" || code == "25" ||
                        code.starts_with("26"))
                        continue;
                    geometry::Shapefields fields;
                    bending::cutlengthshapefields(code, d, fields);
                    double extra = 0;
                    std::vector<int32_t> expected;
                    try {
                        expected = bending::buildbendangles(fields, extra, 6, geometry::Dimtextform::feetinches,
                                                            options);
                    } catch (const platform::Error&) {
                        expected.clear();
                        extra = 0;
                    }
                    ASSERT_EQ(count.angles, expected) << code << (imperial ? " I" : " M") << " set " << (&d - &sets[0]);
                    EXPECT_EQ(count.extra, extra) << code;
                    ++compared;
                }
            }
        }
    }
    EXPECT_GT(compared, 100000);
}

// A custom shape of the shape master under a built-in code keeps its own
// road, whatever the built-in rule of the code reads.
TEST_F(BendCount, CustomShapeUnderABuiltInCode) {
    auto& table = app::state().datafiles.shapemaster;
    table.resize(1);
    for (const char* code : {"3", "9", "T43", "2"}) {
        datafiles::Shapemasterrecord record;
        record.bendcode = code;
        record.formulas[1] = "AB 0.7854";
        record.formulas[2] = "BC 1.5708";
        record.formulas[10] = "[<5,2-06][3-00]";
        table.push_back(record);
    }
    const bending::Dimvalues d = dims({{'A', 48}, {'B', 300}, {'C', 48}, {'R', 400}, {'H', 100}});
    for (const char* code : {"3", "9", "T43", "2"}) {
        geometry::Shapefields fields;
        bending::cutlengthshapefields(code, d, fields);
        double extra = 0;
        const std::vector<int32_t> expected =
            bending::buildbendangles(fields, extra, 6, geometry::Dimtextform::feetinches);
        const bending::Bendcount count = bending::bendcount(code, 6, d);
        EXPECT_EQ(count.angles, (std::vector<int32_t>{45, 90})) << code;
        EXPECT_EQ(count.angles, expected) << code;
        EXPECT_EQ(count.extra, extra) << code;
    }
}

// The class is found through one profile a code; every code of the tables
// and any other text must get what the rules in their order give.
TEST_F(BendCount, ClassOfEveryCode) {
    const auto reference = [](const std::string& type, int16_t size, int32_t bends) -> int16_t {
        const std::string_view code = type;
        const std::string_view heavy[] = {"T9B", "T58", "36B", "T62"};
        const std::string_view light[] = {"1A", "1B", "2A", "2B", "2D", "2E", "10A",
                                          "10B", "10C", "11", "13", "13A", "13B", "13C"};
        if (std::find(std::begin(heavy), std::end(heavy), code) != std::end(heavy)) return 1;
        const char first = type.empty() ? '\0' : type[0];
        if (first == 'L' || first == 'S' || first == 'T') return 2;
        if (bending::is3or25or26or37family(type)) return 2;
        if (code == "25" || code.starts_with("26") || std::find(std::begin(light), std::end(light), code) != std::end(light))
            return 2;
        if (bends > 6) return 2;
        if (!app::state().datafiles.altsizeset && size < 4 && app::state().settings.opt127 &&
            !(code == "9" || code == "10" || bending::is37or9A(type)))
            return 2;
        return 1;
    };
    std::vector<std::string> codes = chaincodes();
    for (const char* other : {"", "T9B", "T58", "36B", "T62", "13C", "10", "9", "37", "9A", "37A", "3D", "15", "25B",
                              "26X", "26", "L", "LK9", "S", "SPR", "9FX", "3a", " 3A", "t9b", "37 ", "9a", "ABCDEFGHIJ",
                              "T9B ", "X", "1", "7"})
        codes.emplace_back(other);
    for (bool altsizeset : {false, true})
        for (bool opt127 : {true, false}) {
            app::state().datafiles.altsizeset = altsizeset;
            app::state().settings.opt127 = opt127;
            for (const std::string& code : codes)
                for (int16_t size : {3, 4})
                    for (int32_t bends : {1, 6, 7})
                        EXPECT_EQ(bending::bendclass(code, size, bends), reference(code, size, bends))
                            << '"' << code << "\" #" << size << ' ' << bends;
        }
}
