// The width of a bent bar: the extents of each rule, the tilt of the
// smaller extent (divided by 1.414, or times the cosine of the angle the
// largest bent width allows), the conditional legs, the zero substitution,
// metric conversion, and the line's type field upper-cased in place.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "app/state/state.h"
#include "bending/lengths/bentwidth.h"
#include "support/apptest.h"

namespace {

class BentWidth : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().core.lengthimperial = true;
        app::state().core.lengthmetric = false;
        app::state().settings.arcsplitlength = 352;
    }
};

// A line of the type with the dimensions given by letter.
datafiles::Barline barline(const std::string& type, std::initializer_list<std::pair<char, int32_t>> dims) {
    datafiles::Barline line;
    line.typ = type;
    const std::string letters = "ABCDEFGJOHKR";
    for (const auto& [letter, value] : dims) line.dim[letters.find(letter) + 1] = value;
    return line;
}

int32_t width(const std::string& type, std::initializer_list<std::pair<char, int32_t>> dims) {
    auto line = barline(type, dims);
    return bending::bentbarwidth(line);
}

TEST_F(BentWidth, WorkedExamples) {
    EXPECT_EQ(width("2", {{'A', 120}, {'B', 12}}), 8);    // 12 / 1.414
    EXPECT_EQ(width("2", {{'A', 24}, {'B', 600}}), 19);   // 24 cos(arcsine(352 / 600))
    EXPECT_EQ(width("2", {{'A', 24}, {'B', 400}}), 17);   // the angle passes 45 degrees
    EXPECT_EQ(width("44", {{'B', 40}, {'C', 50}, {'H', 30}, {'D', 20}}), 30);
    EXPECT_EQ(width("3", {{'O', 10}}), 10);               // the other extent stands in for 0
    EXPECT_EQ(width("2", {{'A', 100}, {'B', 100}}), 71);  // equal: E1 is reduced
}

TEST_F(BentWidth, RulesOfTheTable) {
    struct Case {
        const char* type;
        std::initializer_list<std::pair<char, int32_t>> dims;
        int32_t width;
    };
    const Case cases[] = {
        {"4A", {{'O', 10}, {'H', 5}, {'A', 20}, {'G', 30}}, 5},         // the rule of 3, not of 4
        {"4", {{'O', 10}, {'H', 5}, {'A', 20}, {'G', 30}}, 10},
        {"7", {{'O', 10}, {'H', 3}}, 3},                                // the rule of 3, not 2 x H
        {"7A", {{'O', 10}, {'H', 3}}, 6},
        {"24", {{'B', 100}, {'H', 30}}, 60},                            // H taken twice
        {"T57", {{'H', 10}, {'J', 5}, {'B', 100}, {'K', 10}}, 25},       // H + J + H
        {"T41", {{'C', 10}, {'K', 20}, {'E', 15}, {'H', 3}}, 13},        // floor(10.5) + 3
        {"T48", {{'C', 100}, {'D', 500}, {'K', 200}, {'H', 10}}, 32},    // round(31.83)
        {"81", {{'B', 100}, {'O', 10}, {'H', 20}}, 151},                 // round(141.44 + 10)
        {"W", {{'B', 100}, {'C', 99}}, 70},                              // round(70.014)
        {"36A", {{'B', 10}, {'D', 10}, {'K', 30}, {'H', 5}}, -10},       // no lower bound
        {"B18", {{'O', 10}, {'E', 5}, {'G', 20}, {'H', 5}}, -5},
        {"T3", {{'O', 77}}, 77},
        {"12", {{'C', 10}, {'K', 20}, {'E', 30}, {'B', 5}, {'H', 8}}, 8},
        // Conditional legs: added only where the root can be taken.
        {"13", {{'O', 100}, {'R', 10}, {'B', 50}, {'K', 30}}, 50},      // 10 + 40
        {"13A", {{'O', 100}, {'R', 10}, {'B', 20}, {'K', 30}}, 10},
        {"44", {{'H', 200}, {'B', 40}, {'C', 50}, {'D', 20}}, 54},      // 40 + 14.144
        {"74", {{'H', 100}, {'B', 10}, {'E', 10}, {'C', 101}}, 48},     // 20 + 2 sqrt(201)
        {"74B", {{'H', 100}, {'B', 10}, {'E', 10}, {'C', 90}}, 20},
        {"T22", {{'C', 100}, {'A', 50}, {'G', 50}}, 171},                // K = 0: E1 alone
        {"T22", {{'C', 100}, {'K', 30}, {'B', 50}}, 40},
        {"4C", {{'O', 40}}, 40},
        {"4C", {{'O', 200}, {'R', 30}, {'A', 50}, {'H', 10}, {'J', 60}, {'G', 100}}, 80},
        {"4C", {{'O', 200}, {'R', 30}, {'A', 50}, {'H', 10}}, 50},
        // Not in the table: no width, never too wide.
        {"15", {{'O', 900}, {'H', 900}}, 0},
        {"28", {{'B', 900}}, 0},
        {"STR", {{'B', 900}}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(width(c.type, c.dims), c.width) << c.type;
}

TEST_F(BentWidth, TypeFieldIsUpperCasedAndTrimmed) {
    auto line = barline("t9a", {{'A', 120}, {'B', 12}});
    EXPECT_EQ(bending::bentbarwidth(line), 8);
    EXPECT_EQ(line.typ.raw(), "T9A");

    EXPECT_EQ(width(" 2a", {{'A', 120}, {'B', 12}}), 8);

    datafiles::Barline blank;
    blank.typ = "";
    blank.dim[2] = 500;
    const auto before = blank.typ.raw();
    EXPECT_EQ(bending::bentbarwidth(blank), 0);
    EXPECT_EQ(blank.typ.raw(), before);
}

TEST_F(BentWidth, LargestBentWidthDecidesTheTilt) {
    app::state().settings.arcsplitlength = 528;  // arcsine(0.88) passes 45 degrees
    EXPECT_EQ(width("2", {{'A', 24}, {'B', 600}}), 17);
    app::state().settings.arcsplitlength = 600;  // fits: divided by 1.414
    EXPECT_EQ(width("2", {{'A', 24}, {'B', 600}}), 17);
    app::state().settings.arcsplitlength = 176;  // arcsine(176 / 600) = 0.2977
    EXPECT_EQ(width("2", {{'A', 24}, {'B', 600}}), 23);
}

TEST_F(BentWidth, MetricJobTiltsInMillimetresAndReturnsQuarters) {
    app::state().core.lengthimperial = false;
    app::state().core.lengthmetric = true;
    // q1 = 47, q2 = 472: the angle passes 45 degrees, E1 = round(300 / 1.414)
    // = 212 mm, which is 33 quarter inches.
    EXPECT_EQ(width("2", {{'A', 3000}, {'B', 300}}), 33);
    EXPECT_EQ(width("3", {{'O', 1000}}), 157);  // 1000 x 4 x 0.03937
}

TEST_F(BentWidth, TiltReducesOnlyTheSmaller) {
    int32_t e1 = 600, e2 = 24;
    bending::tiltsmallerextent(e1, e2);
    EXPECT_EQ(e1, 600);
    EXPECT_EQ(e2, 19);
    e1 = 12, e2 = 120;
    bending::tiltsmallerextent(e1, e2);
    EXPECT_EQ(e1, 8);
    EXPECT_EQ(e2, 120);
}

}  // namespace
