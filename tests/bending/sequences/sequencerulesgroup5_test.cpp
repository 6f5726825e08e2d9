// Sequence rules of 72C to 74D: the angles and flags each rule leaves, the
// arc angle of a leg bent on R (and the half turns and shares made from
// it), the central angle of a segment of height H, a radius of 0 or below
// giving 000 rather than failing, 9FX with no sequence even when the
// fallback is asked for, and T60 counting a fourth bend it never writes.
#include <gtest/gtest.h>

#include "bending/sequences/sequenceruletesting.h"
#include "support/apptest.h"

namespace {

using namespace ruletesting;

class SequenceRulesGroup5 : public testsupport::AppTest {};

TEST_F(SequenceRulesGroup5, FixedAndRatioAngles) {
    check({
        {"72C", {}, {}, "090 090 090 090 090", "11212"},
        {"72B", {}, {}, "090 090 090 090", "1121"},
        {"T5A", {}, {}, "180 090 090", "112"},
        {"45A", {}, {}, "090 090 090 090 090 090", "211112"},
        {"H12", {{'B', 'H', 30}}, {}, "180 030 090 090", "1111"},
        {"H13", {{'B', 'H', 30}}, {}, "180 030 090 090", "1122"},
        {"H14", {{'B', 'H', 30}}, {}, "090 030 090 090", "1122"},
        {"H15", {{'B', 'K', 30}}, {}, "060 030 090 090 180", "22111"},
        {"H16", {{'B', 'K', 30}}, {}, "180 030 090 090 090", "11111"},
        {"T34", {}, {}, "090 090 090 090 090 090 090", "2222212"},
        {"T55", {}, {}, "135 090 090 090 090 090 135", "1111121"},
        {"T35", {{'D', 'H', 30}}, {}, "135 090 030 150 135", "11111"},
        {"T36", {}, {}, "090 180 090 090", "1211"},
        {"T59", {}, {}, "135 180 090 135", "1211"},
        {"S9J", {{'C', 'H', 30}}, {}, "030 120 090", "212"},
        {"S9S", {{'B', 'K', 30}}, {}, "120 030 090 090 135", "11111"},
        {"S9P", {{'B', 'H', 30}, {'E', 'J', 20}}, {}, "030 060 090 020 020", "11112"},
        {"S9A", {{'C', 'H', 30}}, {}, "180 060 120 180", "1111"},
        {"S9D", {{'C', 'H', 30}}, {}, "090 060 120 090", "1111"},
        {"S9F", {{'C', 'H', 30}}, {}, "090 060 120 090", "2112"},
        {"S9K", {{'D', 'H', 30}}, {}, "090 090 150 030", "2111"},
        {"S9M", {{'D', 'H', 30}}, {}, "090 090 030 150", "2111"},
        {"S9Q", {{'D', 'H', 30}}, {}, "090 090 030 030", "1112"},
        {"S9L", {{'D', 'H', 30}}, {}, "135 090 150 240", "1112"},
        {"S27", {{'B', 'H', 30}, {'F', 'J', 20}}, {}, "030 060 090 090 070 020", "111111"},
        {"S2D", {{'E', 'K', 30}}, {}, "090 090 090 150", "2112"},
        {"74E", {{'B', 'H', 30}, {'C', 'J', 20}}, {}, "150 050 160", "222"},
        {"74C", {{'B', 'K', 30}, {'C', 'R', 20}}, {}, "150 130 070", "121"},
        {"74D", {{'B', 'K', 30}, {'C', 'R', 20}}, {}, "060 130 070", "121"},
    });
}

TEST_F(SequenceRulesGroup5, ArcOfALegOnTheRadius) {
    // 360 x 100 / (2 pi 100) = 57.3; 360 x 166 / (2 pi 100) = 95.1.
    check({
        {"37A", {}, {{'B', 100}, {'R', 100}}, "090 057 090", "111"},
        {"37B", {}, {{'B', 100}, {'R', 0}}, "135 000 135", "111"},
        {"37C", {}, {{'B', 166}, {'R', 100}}, "090 095 135", "111"},
        {"9F", {}, {{'C', 166}, {'R', 100}}, "090 095 090 090 095 090", "111111"},
        {"9M", {}, {{'B', 166}, {'R', 100}}, "090 042 095 042 090", "11111"},
        {"9M", {}, {{'B', 166}, {'R', 0}}, "090 090 000 090 090", "11111"},
        // Half turns: 123 x 0.5 rounds to 62, 85 x 0.5 to 42.
        {"9B", {}, {{'B', 100}, {'R', 100}}, "062 057 062", "111"},
        {"9B", {}, {{'B', 166}, {'R', 100}}, "042 095 042", "111"},
        {"9B", {}, {{'B', 166}, {'R', 0}}, "090 000 090", "111"},
        {"9C", {}, {{'B', 166}, {'R', 100}}, "180 095 180", "212"},
        {"9D", {}, {{'B', 166}, {'R', 100}}, "180 095 180", "111"},
        {"9E", {}, {{'B', 166}, {'R', 100}}, "047 095 048", "212"},
        {"9E", {}, {{'B', 100}, {'R', 100}}, "028 057 029", "212"},
        {"9G", {}, {{'B', 166}, {'R', 100}}, "090 095 090", "111"},
        {"9H", {}, {{'B', 166}, {'R', 100}}, "090 095 090", "111"},
        // An arc past the range of whole degrees is left at 000.
        {"37A", {}, {{'B', 4000}, {'R', 1}}, "090 000 090", "111"},
    });
    EXPECT_EQ(build(bar("9B", {}, {{'A', 24}, {'B', 166}, {'R', 100}, {'G', 24}})),
              "A000600421@B030520951@R020100421@G000600000@<XXXX");
}

TEST_F(SequenceRulesGroup5, SegmentOfHeightHOnTheRadius) {
    for (const char* code : {"9", "9A", "37"}) {
        check({
            {code, {}, {{'R', 100}, {'H', 100}}, "180", "1"},
            {code, {}, {{'R', 100}, {'H', 50}}, "120", "1"},
            {code, {}, {{'R', 100}, {'H', 150}}, "240", "1"},
            {code, {}, {{'R', 100}, {'H', 0}}, "000", "1"},
            {code, {}, {{'R', 100}, {'H', 200}}, "360", "1"},
            {code, {}, {{'R', 100}, {'H', 300}}, "360", "1"},
            {code, {}, {{'R', 0}, {'H', 50}}, "000", "1"},
        });
    }
    EXPECT_EQ(build(bar("9", {}, {{'B', 48}, {'R', 100}, {'H', 50}})), "B010001201@R020100000@<XXXX");
}

TEST_F(SequenceRulesGroup5, NegativeRadiusGivesNoSegment) {
    // R of -1 ft with H of -2 ft: the cosine ratio is -1, which has no
    // segment; the angle stays 000 and the sequence is still built.
    Shapefields fields = bar("9", {}, {{'B', 48}});
    fields.field(bending::dimletterfield("R")) = "  -1000";
    fields.field(bending::dimletterfield("H")) = "  -2000";
    EXPECT_EQ(apply("9", fields).angles, "000");
    EXPECT_EQ(build(fields).substr(0, 11), "B010000001@");
}

TEST_F(SequenceRulesGroup5, NineFXHasNoSequence) {
    EXPECT_EQ(apply("9FX", bar("9FX", {}, {{'A', 48}})).angles, "empty");
    EXPECT_EQ(build(bar("9FX", {}, {{'A', 48}, {'B', 48}}), 1), "");
}

TEST_F(SequenceRulesGroup5, T60CountsAFourthBendItNeverWrites) {
    const Outcome out = apply("T60", bar("T60", {}));
    EXPECT_EQ(out.angles, "090 180 090 ");
    EXPECT_EQ(out.flags, "111");
    EXPECT_EQ(build(bar("T60", {})), "A010000901@C010001801@D010000901@G010000000@<XXXX");
}

}  // namespace
