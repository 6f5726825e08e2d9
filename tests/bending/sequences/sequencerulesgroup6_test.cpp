// The sixth group of sequence rules (S9T to 74B): each code's template,
// flags and angle texts as the rule leaves them (signs kept), the rules
// that end with no sequence, the settings-line-289 variants of T11 and 46,
// the S28/S29 stirrup routine the geometry strings share, and whole
// sequences for the worked bars.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/units/printedlengths.h"
#include "bending/sequences/bendsequence.h"
#include "bending/dimensions/dimletters.h"
#include "geometry/geometrys28s29.h"
#include "bending/sequences/sequencerules.h"
#include "support/apptest.h"

namespace {

using bending::SequenceRule;
using geometry::Dimtextform;
using geometry::Shapefields;

// A lean of `degrees` between two letters: the first 4000 quarter inches,
// the second the rise whose sine over it gives the angle.
struct Ratio {
    char first, second;
    int degrees;
};

// A bar whose every leg of the code's template is 1 ft unless given; dims
// are quarter inches (0 leaves the field blank).
Shapefields bar(const std::string& code, std::initializer_list<Ratio> ratios,
                std::initializer_list<std::pair<char, int32_t>> dims = {}) {
    std::map<char, int32_t> values;
    if (const SequenceRule* rule = bending::findsequencerule(code))
        for (char letter : rule->legs) values[letter] = 48;
    for (const Ratio& ratio : ratios) {
        values[ratio.first] = 4000;
        values[ratio.second] =
            static_cast<int32_t>(std::lround(4000 * std::sin(ratio.degrees * 3.14159265358979 / 180)));
    }
    for (const auto& [letter, value] : dims) values[letter] = value;
    Shapefields fields;
    fields.field(Shapefields::typefield) = code;
    for (const auto& [letter, value] : values)
        fields.field(bending::dimletterfield(std::string(1, letter))) = app::lengthtoshapetext(value);
    return fields;
}

struct Outcome {
    std::string legs, angles, flags;
};

Outcome apply(const std::string& code, Shapefields fields, bool opt289 = false) {
    const SequenceRule* rule = bending::findsequencerule(code);
    if (!rule) return {"no rule", "", ""};
    bending::Sequencestate state(code, fields, Dimtextform::feetinches);
    state.options.opt289 = opt289;
    if (bending::applysequencerule(*rule, state) == bending::Sequenceend::empty) return {"empty", "", ""};
    Outcome out{state.legs, "", ""};
    for (int k = 1; k <= state.bendcount; ++k) {
        out.angles += (k > 1 ? " " : "") + state.angles[static_cast<std::size_t>(k)];
        out.flags += state.flags[static_cast<std::size_t>(k)];
    }
    return out;
}

std::string build(Shapefields fields) {
    double value = 0;
    return bending::buildbendsequence(fields, value, 4, 1, Dimtextform::feetinches);
}

struct Case {
    const char* code;
    std::initializer_list<Ratio> ratios;
    std::initializer_list<std::pair<char, int32_t>> dims;
    const char* legs;  // "empty" when the rule ends with no sequence
    const char* angles;
    const char* flags;
    bool opt289 = false;
};

void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        const Outcome out = apply(c.code, bar(c.code, c.ratios, c.dims), c.opt289);
        EXPECT_EQ(out.legs, c.legs) << c.code;
        EXPECT_EQ(out.angles, c.angles) << c.code;
        EXPECT_EQ(out.flags, c.flags) << c.code;
    }
}

class SequenceRulesGroup6 : public testsupport::AppTest {};

TEST_F(SequenceRulesGroup6, TSevenFamilyAndStirrups) {
    check({
        {"S9T", {{'B', 'H', 30}, {'D', 'J', 20}}, {}, "ABCD", "030 150 020", "222"},
        {"S9U", {{'B', 'H', 30}, {'D', 'J', 20}}, {}, "ABCD", "150 030 020", "111"},
        {"T7F", {{'B', 'H', 30}, {'D', 'J', 20}}, {}, "ABCDEG", "150 030 160 020 160", "11111"},
        // Bend 4 = r(E,R) + 90 - r(D,H); bend 5 = 225 - r(E,R).
        {"T7E", {{'D', 'H', 30}, {'E', 'R', 20}}, {}, "ABCDEG", "135 090 030 080 205", "22222"},
        {"T7D", {{'C', 'H', 40}, {'D', 'J', 20}}, {}, "ABCDEFG", "090 040 020 120 090 090", "222222"},
        {"T7D", {{'C', 'H', 20}, {'D', 'J', 20}}, {}, "empty", "", ""},
        {"T7D", {{'C', 'H', 20}, {'D', 'J', 30}}, {}, "empty", "", ""},
        // No D leg and no lean of C: nothing to close, written as no bend.
        {"T7D", {}, {{'D', 0}}, "ABCDEFG", "090 000 000 000 090 090", "222222"},
        // a1 = 60: c(r(C,J)) of 50 leaves bend 2 at -10, read back as -10;
        // of 55 at 0-5, read back as 0. Bend 6 = 70, bend 5 = 80 - 70.
        {"S34", {{'B', 'H', 30}, {'C', 'J', 40}, {'E', 'R', 10}, {'F', 'K', 20}}, {}, "ABCDEFG",
         "060 -10 040 010 010 070", "111111"},
        {"S34", {{'B', 'H', 30}, {'C', 'J', 35}, {'E', 'R', 10}, {'F', 'K', 20}}, {}, "ABCDEFG",
         "060 0-5 030 010 010 070", "111111"},
        // Bend 3 = r(D,R) + 90 - r(C,H), bend 4 = 90 - r(D,R).
        {"S28", {{'C', 'H', 30}, {'D', 'R', 20}}, {}, "ABCDEG", "135 030 080 070 135", "11111"},
        {"S29", {{'C', 'H', 30}, {'D', 'R', 20}}, {}, "ABCDEG", "180 030 080 070 180", "11111"},
        {"T7G", {{'D', 'K', 30}}, {}, "ABCDEG", "135 090 060 120 135", "22222"},
        {"T7A", {{'B', 'J', 30}, {'D', 'H', 20}}, {}, "ABCDEG", "060 120 160 020 060", "11111"},
        {"T14", {{'B', 'J', 30}, {'D', 'H', 20}}, {}, "ABCDEG", "060 120 160 020 060", "11111"},
        {"T7C", {{'B', 'J', 30}, {'D', 'H', 20}}, {}, "ABCDEG", "135 120 160 020 135", "11111"},
        {"T18", {{'C', 'H', 30}, {'D', 'J', 20}}, {}, "ABCDEFG", "090 030 070 080 090 090", "111111"},
        {"S30", {{'B', 'J', 20}, {'E', 'H', 30}}, {}, "BDE", "200 030", "21"},
    });
}

TEST_F(SequenceRulesGroup6, TFamilyOfOneRule) {
    check({
        {"T1", {}, {}, "ABCDEG", "135 090 090 090 135", "11111"},
        {"T2", {}, {}, "ABCDEG", "090 090 090 090 090", "11111"},
        {"T10", {}, {}, "ABCDEG", "090 090 090 090 090", "11111"},
        // H/K = 1/2: y = 53.13.
        {"T4", {}, {{'H', 24}, {'K', 48}}, "ABCDEG", "127 053 127 053 127", "22222"},
        {"T4A", {}, {{'H', 24}, {'K', 48}}, "ABCDEG", "135 053 127 053 135", "22222"},
        // H = K: y = 90.000076.
        {"T4", {}, {{'H', 48}, {'K', 48}}, "ABCDEG", "090 090 090 090 090", "22222"},
        {"T4A", {}, {{'H', 48}, {'K', 0}}, "ABCDEG", "090 090 090 090 090", "22222"},
        {"T4", {}, {{'H', 0}, {'K', 48}}, "ABCDEG", "090 090 090 090 090", "22222"},
        {"T6", {}, {}, "ABCDEG", "090 090 090 090 135", "11111"},
        {"T7", {{'D', 'H', 30}}, {}, "ABCDEG", "090 090 150 030 090", "11111"},
        {"T7B", {{'D', 'H', 30}}, {}, "ABCDEG", "135 090 150 030 135", "11111"},
        {"T8", {{'D', 'H', 30}}, {}, "ABCDEG", "090 090 150 030 135", "11111"},
        {"T11", {{'C', 'H', 30}}, {{'E', 2000}}, "ABCDEFG", "090 060 030 090 090 090", "111111", true},
        {"T11", {{'E', 'H', 30}}, {{'C', 2000}}, "ABCDEFG", "090 090 090 060 030 090", "111111", false},
        {"21", {{'D', 'H', 30}}, {}, "ABCD", "180 090 150", "111"},
        {"T30", {}, {}, "ABCDEFG", "090 090 090 090 090 090", "111111"},
        {"ST", {{'B', 'K', 30}}, {}, "ABCDEG", "090 090 030 060 090", "11111"},
    });
}

TEST_F(SequenceRulesGroup6, ThirteenSeries) {
    check({
        // arcsin(K/B) + 90; K at or beyond B is a right angle.
        {"13B", {}, {{'B', 2}, {'K', 1}, {'C', 0}}, "ABDE", "120 210 090", "211"},
        {"13B", {}, {{'B', 2}, {'K', 2}, {'C', 0}}, "ABDE", "180 270 090", "211"},
        {"13B", {}, {{'B', 2}, {'K', 5}, {'C', 0}}, "ABDE", "180 270 090", "211"},
        {"13B", {}, {{'B', 0}, {'C', 0}}, "ABDE", "000 090 090", "211"},
        // An arc C on radius R replaces the lean: one radian is 57.
        {"13B", {}, {{'B', 2}, {'K', 1}, {'C', 40}, {'R', 40}}, "ABDE", "057 147 090", "211"},
        {"13C", {{'E', 'H', 30}}, {{'B', 2}, {'K', 1}, {'C', 0}}, "ABDE", "120 210 060", "211"},
        {"13", {}, {{'C', 31}, {'R', 10}}, "BDG", "178 180", "11"},
        {"13", {}, {{'C', 31}, {'R', 0}}, "BDG", "000 180", "11"},
        {"13A", {}, {{'C', 31}, {'R', 10}}, "BDG", "178 090", "11"},
        {"11", {}, {}, "ABD", "180 090", "11"},
        {"32", {}, {}, "ABD", "180 090", "11"},
        // t = 45.000038 for H = K.
        {"T13", {}, {{'H', 48}, {'K', 48}}, "ABCDG", "135 135 135 135", "1111"},
        {"T12", {}, {{'H', 48}, {'K', 48}}, "ABCDG", "090 135 135 090", "1111"},
        {"T13", {}, {{'H', 24}, {'K', 48}}, "ABCDG", "117 153 153 117", "1111"},
        {"T12", {}, {{'H', 24}, {'K', 48}}, "ABCDG", "053 153 153 053", "1111"},
        {"T13", {}, {{'H', 0}, {'K', 48}}, "empty", "", ""},
        {"T12", {}, {{'H', 48}, {'K', 0}}, "empty", "", ""},
    });
}

TEST_F(SequenceRulesGroup6, FortiesAndSeventies) {
    check({
        {"44", {{'C', 'H', 30}}, {}, "BCD", "030 090", "12"},
        {"42", {}, {}, "BCDEF", "090 090 090 090", "1111"},
        {"43", {}, {}, "BCDEF", "090 090 090 090", "1111"},
        {"45", {}, {}, "BCDEF", "090 090 090 090", "2221", true},
        {"46", {{'E', 'H', 30}}, {{'D', 2000}}, "BCDEF", "090 090 030 060", "2221", false},
        {"46", {{'D', 'H', 30}}, {{'E', 2000}}, "ABCDG", "090 090 030 060", "2221", true},
        {"72", {}, {}, "BCDE", "090 090 090", "121"},
        {"72A", {{'F', 'H', 30}}, {}, "BCDEF", "090 090 090 060", "1212"},
        {"75", {}, {}, "BCDEFG", "090 090 090 090 090", "12221"},
        {"T28", {}, {}, "ABCDCBCECG", "135 090 090 090 090 090 090 090 135", "111111111"},
        {"41", {}, {}, "ABCDEG", "135 090 090 090 135", "11111"},
        // The crank rises H over half of K.
        {"74", {}, {{'H', 24}, {'K', 48}}, "BCDE", "045 090 045", "121"},
        {"74", {}, {{'H', 48}, {'K', 48}}, "BCDE", "063 126 063", "121"},
        {"74A", {}, {{'H', 48}, {'K', 48}}, "BCDE", "090 126 063", "121"},
        {"74B", {}, {{'H', 48}, {'K', 48}}, "BCDE", "180 126 180", "121"},
        {"74", {}, {{'H', 24}, {'K', 48}, {'C', 0}}, "BCDE", "045 045 135", "121"},
        {"74A", {}, {{'H', 24}, {'K', 48}, {'C', 0}}, "BCDE", "090 045 135", "121"},
        {"74B", {}, {{'H', 24}, {'K', 48}, {'C', 0}}, "BCDE", "180 045 180", "121"},
        {"74", {}, {{'H', 0}, {'K', 48}}, "BCDE", "045 045 135", "121"},
    });
}

TEST_F(SequenceRulesGroup6, WholeSequences) {
    // 6 in end legs, 1 ft sides, a diamond of rise 3 in over 6 in.
    EXPECT_EQ(build(bar("T4", {}, {{'A', 24}, {'G', 24}, {'B', 48}, {'C', 48}, {'D', 48}, {'E', 48}, {'H', 12},
                                   {'K', 24}})),
              "A000601272@B010000532@C010001272@D010000532@E010001272@G000600000@<XXXX");
    // No sequence, and no fallback either, without a rise.
    EXPECT_EQ(build(bar("T13", {}, {{'H', 0}, {'K', 24}})), "");
    EXPECT_EQ(build(bar("T7D", {{'C', 'H', 20}, {'D', 'J', 30}})), "");
    // S34's signed bend 2 is written 000; its records stay in step.
    const std::string s34 =
        build(bar("S34", {{'B', 'H', 30}, {'C', 'J', 40}, {'E', 'R', 10}, {'F', 'K', 20}}));
    EXPECT_EQ(s34.size(), 7u * 11 + 5);
    EXPECT_EQ(s34.substr(11, 11), "B83040000" "1@");
    // T7D without a D leg keeps every record whole.
    const std::string t7d = build(bar("T7D", {}, {{'D', 0}}));
    EXPECT_EQ(t7d, "A010000902@B010000002@C010000002@D000000002@E010000902@F010000902@G010000000@<XXXX");
}

TEST_F(SequenceRulesGroup6, S28S29RoutineLeavesOtherTypesAlone) {
    Shapefields fields = bar("S28", {{'C', 'H', 30}, {'D', 'R', 20}});
    std::vector<std::string> flags{"", "2"}, angles{"", "045"};
    int16_t count = 1;
    std::string legs = "AB";
    geometry::geometrys28s29("S28 ", flags, angles, count, legs, fields, Dimtextform::feetinches);
    EXPECT_EQ(legs, "AB");
    EXPECT_EQ(count, 1);
    EXPECT_EQ(angles, (std::vector<std::string>{"", "045"}));
    EXPECT_EQ(flags, (std::vector<std::string>{"", "2"}));

    geometry::geometrys28s29("S29", flags, angles, count, legs, fields, Dimtextform::feetinches);
    EXPECT_EQ(legs, "ABCDEG");
    EXPECT_EQ(count, 5);
    EXPECT_EQ(angles, (std::vector<std::string>{"", "180", "030", "080", "070", "180"}));
    EXPECT_EQ(flags, (std::vector<std::string>{"", "1", "1", "1", "1", "1"}));

    // Without rises both leans are 0: bend 3 is a right angle, bend 4 too.
    Shapefields flat = bar("S28", {}, {{'C', 48}, {'D', 48}});
    geometry::geometrys28s29("S28", flags, angles, count, legs, flat, Dimtextform::feetinches);
    EXPECT_EQ(angles, (std::vector<std::string>{"", "135", "000", "090", "090", "135"}));
}

}  // namespace
