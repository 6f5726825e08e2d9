// Sequence rules of 40 to 24A, the B series and the S9 variants: the angles
// and flags each rule leaves; the arc-sine angle of 39 (t = 0 when B is 0 or
// the ratio is -1 or less, 90 from a ratio of 1); the arc angles of 84,
// written as their last three digits and no sequence at all when a
// dimension it reads is missing; the B series' repeated legs and its 135s
// at the first and last bend whatever the template's length.
#include <gtest/gtest.h>

#include "bending/catalogue/bendangles.h"
#include "bending/sequences/sequenceruletesting.h"
#include "support/apptest.h"

namespace {

using namespace ruletesting;

class SequenceRulesGroup7 : public testsupport::AppTest {};

TEST_F(SequenceRulesGroup7, FixedAndRatioAngles) {
    check({
        {"40", {}, {}, "090", "1"},
        {"49", {}, {}, "090", "1"},
        {"83", {{'A', 'H', 30}, {'C', 'K', 20}}, {}, "060 070 020", "111"},
        {"82", {{'B', 'H', 30}, {'F', 'K', 20}}, {}, "030 090 090 020", "1222"},
        {"82A", {{'B', 'H', 30}, {'F', 'K', 20}}, {}, "030 090 090 020", "2222"},
        {"48C", {{'B', 'K', 30}, {'E', 'R', 20}}, {}, "060 090 020", "111"},
        // Second bend: c(r(C,R)) + 90 - r(B,K) = 70 + 60.
        {"48B", {{'B', 'K', 30}, {'C', 'R', 20}}, {}, "150 130 160", "121"},
        {"48A", {{'B', 'K', 30}, {'C', 'R', 20}}, {}, "030 130 020", "222"},
        {"46B", {{'A', 'K', 30}, {'D', 'O', 20}, {'E', 'R', 10}}, {}, "030 090 070 080", "2221"},
        {"46C", {{'A', 'K', 30}, {'D', 'O', 20}, {'E', 'R', 10}}, {}, "150 090 070 080", "2221"},
        {"S9C", {{'A', 'H', 30}, {'G', 'K', 20}}, {}, "030 090 090 090 090 020", "111111"},
        {"S9H", {{'D', 'H', 30}, {'F', 'J', 20}}, {}, "090 090 030 030 020 020", "222112"},
        {"S9E", {{'D', 'H', 30}}, {}, "090 090 030 030 030 030 090 090", "22211222"},
        {"S9R", {}, {}, "090 090 090 090 180", "21122"},
        {"S9B", {{'C', 'H', 30}}, {}, "135 060 030 090 135", "11111"},
        {"S9G", {{'C', 'H', 30}}, {}, "180 060 030 090 180", "11111"},
        {"12B", {}, {}, "135 090 090", "112"},
        {"12C", {{'B', 'K', 30}, {'B', 'H', 20}}, {}, "150 020", "21"},
        {"20A", {}, {}, "090 090 090", "112"},
        {"2E", {}, {}, "090 090 090", "112"},
        {"T22", {{'A', 'H', 30}, {'B', 'K', 20}}, {}, "100 070 070 100", "1221"},
        {"24A", {}, {}, "180 180 180", "212"},
    });
}

TEST_F(SequenceRulesGroup7, Rule39ArcSineOfHOverB) {
    check({
        {"39", {}, {{'B', 0}}, "000 090 090 090 090 000", "112211"},
        {"39", {}, {{'B', 48}, {'H', 48}}, "090 000 090 090 000 090", "112211"},
        {"39", {}, {{'B', 48}, {'H', 96}}, "090 000 090 090 000 090", "112211"},
        {"39", {}, {{'B', 100}, {'H', 50}}, "030 060 090 090 060 030", "112211"},
    });
    // A ratio of -1 (H of -1 ft over B of 1 ft) faults: t keeps 0.
    Shapefields fields = bar("39", {}, {{'B', 48}});
    fields.field(bending::dimletterfield("H")) = "  -1000";
    ASSERT_EQ(bending::bendtableentryvalue("H", fields, Dimtextform::feetinches), -48);
    EXPECT_EQ(apply("39", fields).angles, "000 090 090 090 090 000");
}

TEST_F(SequenceRulesGroup7, Rule84ArcsOnRAndJ) {
    check({
        {"84", {}, {{'A', 100}, {'R', 100}, {'C', 100}, {'J', 100}}, "057 057 057", "122"},
        // 2000 / (2 pi 50) x 360 = 2291.8: the last three digits of 2292.
        {"84", {}, {{'A', 2000}, {'R', 50}, {'C', 100}, {'J', 100}}, "292 292 057", "122"},
    });
    for (char missing : {'A', 'B', 'C', 'R', 'J'}) {
        Shapefields fields = bar("84", {}, {{'A', 100}, {'R', 100}, {'C', 100}, {'J', 100}, {missing, 0}});
        EXPECT_EQ(apply("84", fields).angles, "empty") << missing;
        // No sequence, and no fallback either.
        EXPECT_EQ(build(fields, 1), "") << missing;
    }
}

TEST_F(SequenceRulesGroup7, BSeriesHooksAtBothEnds) {
    struct Series {
        const char* code;
        int bends;
        bool hooked;  // 135 at the first and last bend, else 090 throughout
        char flag;
    };
    const Series series[] = {
        {"B11", 9, true, '1'},  {"B16", 9, true, '1'},  {"B19", 9, true, '1'},
        {"B4", 9, true, '1'},    {"B18", 11, false, '1'}, {"B15", 10, false, '2'}, {"B5A", 11, false, '1'},
        {"B5", 9, true, '1'},    {"B6", 7, false, '1'},   {"B7", 11, true, '1'},  {"B8", 15, true, '1'},
        {"B9", 17, true, '1'},   {"B10", 19, true, '1'},  {"B13", 16, true, '1'}, {"T33", 7, true, '1'},
    };
    for (const Series& s : series) {
        std::string angles;
        for (int k = 1; k <= s.bends; ++k)
            angles += std::string(k > 1 ? " " : "") + (s.hooked && (k == 1 || k == s.bends) ? "135" : "090");
        const Outcome out = apply(s.code, bar(s.code, {}));
        EXPECT_EQ(out.angles, angles) << s.code;
        EXPECT_EQ(out.flags, std::string(static_cast<std::size_t>(s.bends), s.flag)) << s.code;
    }
    // B12 hooks its first bend only.
    check({{"B12", {}, {}, "135 090 090 090 090 090 090 090 090 090 090", "11111111111"}});
    // A repeated letter is one more leg of its dimension.
    EXPECT_EQ(build(bar("B4", {}, {{'B', 120}, {'C', 96}})),
              "A010001351@B020600901@C020000901@D010000901@C020000901@E010000901@C020000901@F010000901@"
              "C020001351@G010000000@<XXXX");
}

}  // namespace
