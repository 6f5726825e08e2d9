// Sequence rules of the last group (T, 10, 25, 26, 80, B, S, P and R
// types): the angles and flags each rule leaves; settings line 462 squaring
// 25 and not 25B; 80 and 80A starting on G without an A leg and writing a
// bend of 000 rather than a short record when there is no arc; 10B's arcs
// closed to at least 179 degrees; the base angle b of T21, T54, S20, S21,
// S19 and DTS and the arc n of S31; and no sequence (nor fallback) where a
// rule's dimensions are missing.
#include <gtest/gtest.h>

#include "bending/sequences/sequenceruletesting.h"
#include "support/apptest.h"

namespace {

using namespace ruletesting;

class SequenceRulesGroup8 : public testsupport::AppTest {};

TEST_F(SequenceRulesGroup8, FixedAndRatioAngles) {
    check({
        {"T37", {}, {}, "180 000 180 000 180", "21112"},
        {"T37", {{'C', 'H', 30}}, {}, "180 030 120 030 180", "21112"},
        {"T57", {{'C', 'H', 30}}, {}, "135 030 120 030 135", "11111"},
        {"T67", {{'C', 'H', 30}}, {}, "090 030 120 030 090", "11111"},
        {"T56", {}, {}, "135 000 180 135", "1111"},
        {"T56", {{'C', 'H', 30}}, {}, "135 030 150 135", "1111"},
        {"T66", {{'C', 'H', 30}}, {}, "090 030 150 090", "1111"},
        {"T9B", {{'C', 'H', 30}}, {}, "135 030 180", "222"},
        {"T23", {{'D', 'K', 20}, {'G', 'H', 30}}, {}, "180 090 070 100", "2221"},
        {"T24", {{'D', 'K', 20}, {'G', 'H', 30}}, {}, "180 090 070 070", "2221"},
        {"T25", {{'D', 'K', 20}, {'G', 'H', 30}}, {}, "090 090 070 090", "2221"},
        {"T31", {}, {}, "090 090 090 090 090 090 090", "1111111"},
        {"26", {}, {}, "090 090 090 090", "1111"},
        {"26A", {}, {}, "090 090 090 090", "1111"},
        {"10A", {}, {}, "090 180 090", "111"},
        {"10C", {{'A', 'H', 30}}, {}, "030 180 030", "111"},
        {"T20", {}, {}, "090 090 090 090 090 090 090 090 090 090 090 090 090", "1111111111111"},
        {"B1", {}, {}, "135 090 090 090 090 090 090 090 090 090 090 090 090 135", "11111111111111"},
        {"B2", {}, {}, "135 090 090 090 090 090 090 090 090 090 135", "11111111111"},
        {"B2A", {}, {}, "090 090 090 090 090 090 090 090 090 090 090 090 090", "1111111111111"},
        {"B3", {}, {}, "135 090 090 090 090 090 090 090 090 090 090 090 090 135", "11111111111111"},
        {"T90", {{'C', 'H', 30}, {'F', 'J', 20}}, {}, "135 060 030 090 070 020 135", "1111111"},
        {"S12", {}, {}, "090 180 090", "212"},
        {"S16", {}, {}, "090 180 090", "112"},
        {"S33", {{'D', 'H', 30}}, {}, "060 120", "11"},
        {"P", {{'D', 'H', 30}}, {}, "090 030", "11"},
        {"RL", {{'D', 'H', 30}}, {}, "000 030", "11"},
        {"RT", {{'D', 'H', 30}}, {}, "000 030", "11"},
        {"RR", {{'D', 'H', 30}}, {}, "000 030", "11"},
        {"RLX", {{'D', 'H', 30}}, {}, "000 030 030", "112"},
        {"RLY", {{'C', 'H', 30}}, {}, "090 030 030 000", "1121"},
    });
}

TEST_F(SequenceRulesGroup8, Line462SquaresRule25Only) {
    // 25B: r(C,J) 30 less c(r(D,R)) 40 is -10; s(r(E,H)) 160 plus 40 is 200.
    const std::initializer_list<Ratio> ratios25B = {{'C', 'J', 30}, {'D', 'R', 50}, {'E', 'H', 20}};
    check({
        {"25", {{'C', 'H', 30}}, {}, "150 030 030 150", "1111"},
        {"25B", ratios25B, {}, "150 -10 200 160", "1111"},
    });
    check(
        {
            {"25", {{'C', 'H', 30}}, {}, "090 090 090 090", "1111"},
            {"25B", ratios25B, {}, "150 -10 200 160", "1111"},
        },
        {.opt462 = true});
    // The negative second angle of 25B is assembled as 000.
    EXPECT_EQ(build(bar("25B", ratios25B)).substr(11, 11), "C830400001@");
}

TEST_F(SequenceRulesGroup8, Rule80ArcOfCOnR) {
    // 180 / 3.14159 x 100 / 100 = 57.3; x 1746 / 1000 = 100.04.
    check({
        {"80", {}, {{'C', 100}, {'R', 100}}, "090 057", "11"},
        {"80A", {}, {{'C', 100}, {'R', 100}}, "090 057 033", "111"},
        {"80A", {}, {{'C', 1746}, {'R', 1000}}, "090 100 -10", "111"},
        // No radius: no arc, but the record keeps its width.
        {"80", {}, {{'C', 100}, {'R', 0}}, "090 000", "11"},
        {"80A", {}, {{'C', 100}, {'R', 0}}, "090 000 090", "111"},
    });
    EXPECT_EQ(build(bar("80", {}, {{'C', 100}, {'R', 100}})), "A010000901@B010000571@C020100000@<XXXX");
    EXPECT_EQ(build(bar("80", {}, {{'A', 0}, {'G', 96}, {'C', 100}, {'R', 100}})),
              "G020000901@B010000571@C020100000@<XXXX");
    EXPECT_EQ(build(bar("80", {}, {{'C', 100}})), "A010000901@B010000001@C020100000@<XXXX");
    EXPECT_EQ(build(bar("80A", {}, {{'C', 1746}, {'R', 1000}})).substr(22, 11), "C360420001@");
}

TEST_F(SequenceRulesGroup8, Rule10BClosesItsArcs) {
    // Arc degrees are 57.29583 x leg / radius; radii of 1000.
    struct Arcs {
        int32_t b, c, d;
        const char* angles;
    };
    const Arcs cases[] = {
        {1047, 1012, 1047, "000 061 058 061"},  // 60 58 60: sum 178
        {1030, 1030, 1030, "000 060 060 060"},  // 59 59 59
        {1012, 1030, 1030, "000 059 060 060"},  // 58 59 59: 179 is enough
        {1745, 873, 698, "000 100 050 040"},    // 100 50 40: left alone
    };
    for (const Arcs& arcs : cases) {
        const Shapefields fields =
            bar("10B", {}, {{'B', arcs.b}, {'C', arcs.c}, {'D', arcs.d}, {'R', 1000}, {'J', 1000}, {'K', 1000}});
        const Outcome out = apply("10B", fields);
        EXPECT_EQ(out.angles, arcs.angles) << arcs.b << " " << arcs.c << " " << arcs.d;
        EXPECT_EQ(out.flags, "1111");
    }
    for (char missing : {'B', 'C', 'D', 'J', 'K', 'R'}) {
        const Shapefields fields =
            bar("10B", {}, {{'B', 1047}, {'C', 1012}, {'D', 1047}, {'R', 1000}, {'J', 1000}, {'K', 1000}, {missing, 0}});
        EXPECT_EQ(apply("10B", fields).angles, "empty") << missing;
        EXPECT_EQ(build(fields, 1), "") << missing;
    }
}

TEST_F(SequenceRulesGroup8, BaseAnglesAndArcsComputed) {
    check({
        // T21, T54: b = acos(C / 2 / E); 0 without E or from C at 2E.
        {"T21", {}, {{'E', 0}}, "090 090 090 090 090 090 000 180 000 180", "1111111111"},
        {"T21", {}, {{'C', 96}, {'E', 48}}, "090 090 090 090 090 090 000 180 000 180", "1111111111"},
        {"T21", {}, {{'C', 48}, {'E', 48}}, "090 090 090 090 090 030 120 060 120 060", "1111111111"},
        {"T54", {}, {{'C', 48}, {'E', 48}}, "135 090 090 090 090 030 120 060 120 060", "1111111111"},
        // S20, S21: b = atan((K - C) / 2 / H).
        {"S20", {}, {{'C', 48}, {'K', 48}, {'H', 50}}, "090 180 090", "212"},
        {"S20", {}, {{'C', 48}, {'K', 148}, {'H', 50}}, "045 090 045", "212"},
        {"S20", {}, {{'C', 48}, {'K', 47}, {'H', 50}}, "empty", ""},
        {"S20", {}, {{'C', 0}, {'K', 48}, {'H', 50}}, "empty", ""},
        {"S20", {}, {{'C', 48}, {'K', 48}, {'H', 0}}, "empty", ""},
        {"S21", {}, {{'C', 48}, {'K', 48}, {'H', 50}}, "135 180 135", "111"},
        {"S21", {}, {{'C', 48}, {'K', 148}, {'H', 50}}, "135 090 135", "111"},
        {"S21", {}, {{'C', 48}, {'K', 47}, {'H', 50}}, "empty", ""},
        // S31: n = 57.29583 x 785 / 1000 = 45; the third floor(135 / 2).
        {"S31", {}, {{'C', 785}, {'R', 1000}}, "023 045 067", "212"},
        {"S31", {{'A', 'H', 20}}, {{'C', 785}, {'R', 1000}}, "003 045 067", "212"},
        {"S31", {}, {{'C', 785}, {'R', 0}}, "empty", ""},
        // S19, DTS: b = atan((O - A) / 2 / B).
        {"S19", {}, {{'A', 48}, {'O', 48}, {'B', 48}}, "180", "1"},
        {"S19", {}, {{'A', 48}, {'O', 144}, {'B', 48}}, "090", "1"},
        {"DTS", {}, {{'A', 48}, {'O', 144}, {'B', 48}}, "090", "1"},
        {"S19", {}, {{'A', 48}, {'O', 47}, {'B', 48}}, "empty", ""},
        {"DTS", {}, {{'A', 48}, {'O', 48}, {'B', 0}}, "empty", ""},
    });
    EXPECT_EQ(build(bar("S20", {}, {{'C', 48}, {'K', 47}, {'H', 50}}), 1), "");
    // A cosine argument of -1 (C of -2 ft over E of 1 ft) faults: b keeps 0.
    Shapefields fields = bar("T21", {}, {{'E', 48}});
    fields.field(bending::dimletterfield("C")) = "  -2000";
    EXPECT_EQ(apply("T21", fields).angles, "090 090 090 090 090 090 000 180 000 180");
}

}  // namespace
