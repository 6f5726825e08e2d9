// Sequence rules of types 71 to T29: the angles and flags each rule leaves
// for bars whose ratio angles are known, the settings that switch 19, 36
// and the 35 family, the rise of 71 that E must span, and what the builder
// writes for the 35 family's signed or unset bends (000, records whole).
#include <gtest/gtest.h>

#include "bending/sequences/sequenceruletesting.h"
#include "support/apptest.h"

namespace {

using namespace ruletesting;

class SequenceRulesGroup4 : public testsupport::AppTest {};

TEST_F(SequenceRulesGroup4, FixedAndRatioAngles) {
    check({
        {"7", {{'C', 'H', 30}}, {}, "180 030 030 180", "2112"},
        {"7A", {{'C', 'H', 30}}, {}, "180 030 030 180", "2121"},
        {"7B", {{'C', 'H', 30}}, {}, "180 030 030 180", "1111"},
        // H 2000 against C 4000 (30) and E 2828 (45).
        {"7C", {}, {{'C', 4000}, {'E', 2828}, {'H', 2000}}, "135 030 045 135", "1111"},
        {"7D", {}, {{'C', 4000}, {'E', 2828}, {'H', 2000}}, "150 030 045 150", "1111"},
        {"T48", {{'E', 'H', 30}}, {}, "180 180 030", "111"},
        {"12", {{'D', 'H', 30}}, {}, "180 090 030 030", "2221"},
        {"16", {{'D', 'H', 30}}, {}, "090 090 030 000", "2221"},
        {"12A", {{'D', 'H', 30}}, {}, "090 090 150 000", "2221"},
        {"14X", {{'C', 'H', 30}, {'E', 'K', 20}}, {}, "090 060 030 020 070 090", "211112"},
        {"14", {{'B', 'H', 30}, {'D', 'K', 20}}, {}, "060 030 020 070", "1111"},
        {"34", {{'B', 'H', 30}, {'D', 'J', 20}}, {}, "030 160", "11"},
        {"S3B", {{'A', 'K', 30}}, {}, "150 090 090 150", "1111"},
        {"S2B", {{'A', 'K', 30}}, {}, "030 090 090 090", "2112"},
        {"S2C", {{'A', 'K', 30}, {'G', 'R', 20}}, {}, "030 090 090 160", "2112"},
        {"S4E", {}, {}, "180 090 090 090 090 180", "121121"},
        {"T5B", {}, {}, "180 090 090 180", "1211"},
        {"S4D", {}, {}, "090 090 090 090 090 090", "221122"},
        {"S5A", {}, {}, "090 090 090 090 090", "11112"},
        {"T19", {}, {}, "180 090 090 090 090 135", "111111"},
        {"T29", {{'C', 'H', 30}}, {}, "180 150", "12"},
    });
}

TEST_F(SequenceRulesGroup4, Stirrups) {
    check({
        {"S1", {}, {}, "135 090 090 135", "2112"},  {"S2", {}, {}, "135 090 090 135", "1112"},
        {"S2A", {}, {}, "135 090 090 090", "1112"}, {"S3", {}, {}, "135 090 090 135", "1111"},
        {"S4", {}, {}, "090 090 090 090", "2112"},  {"S5", {}, {}, "090 090 090 090", "1112"},
        {"S6", {}, {}, "090 090 090 090", "1111"},  {"S7", {}, {}, "180 090 090 180", "2112"},
        {"S7A", {}, {}, "180 090 090 090", "2112"}, {"S7B", {}, {}, "180 090 090 090", "2111"},
        {"S8", {}, {}, "180 090 090 180", "1112"},  {"S9", {}, {}, "180 090 090 180", "1111"},
    });
    EXPECT_EQ(build(bar("S1", {}, {{'A', 24}, {'B', 120}, {'C', 48}, {'D', 120}, {'G', 24}})),
              "A000601352@B020600901@C010000901@D020601352@G000600000@<XXXX");
}

TEST_F(SequenceRulesGroup4, SettingsSwitch19And36) {
    // B 2828 and D 4000 against H 2000 (45 and 30), D against K 1368 (20).
    const Shapefields nineteen = bar("19", {}, {{'B', 2828}, {'D', 4000}, {'H', 2000}, {'K', 1368}});
    EXPECT_EQ(apply("19", nineteen).angles, "045 020");
    EXPECT_EQ(apply("19", nineteen, {false, false, 100}).angles, "045 020");
    EXPECT_EQ(apply("19", nineteen, {false, false, 101}).angles, "045 030");
    EXPECT_EQ(apply("19", nineteen).flags, "12");

    const Shapefields thirtysix = bar("36", {}, {{'A', 4000}, {'C', 2828}, {'H', 2000}});
    EXPECT_EQ(apply("36", thirtysix).angles, "180 135");
    EXPECT_EQ(apply("36", thirtysix, {true, false, 0}).angles, "030 135");
}

TEST_F(SequenceRulesGroup4, Rule71RiseSpannedByE) {
    check({
        // K - D = 48 spanned by E = 96: the angle whose cosine is 1/2.
        {"71", {}, {{'D', 48}, {'K', 96}, {'E', 96}}, "090 090 060 030", "2222"},
        {"71", {}, {{'D', 48}, {'K', 96}, {'E', 48}}, "090 090 000 090", "2222"},
        {"71", {}, {{'D', 48}, {'K', 48}, {'E', 96}}, "empty", ""},
        {"71", {}, {{'D', 48}, {'K', 0}, {'E', 96}}, "empty", ""},
        {"71", {}, {{'D', 48}, {'K', 144}, {'E', 48}}, "empty", ""},
        // No E: square whatever D and K hold.
        {"71", {}, {{'D', 48}, {'K', 0}, {'E', 0}}, "090 090 000 000", "2222"},
    });
    EXPECT_EQ(build(bar("71", {}, {{'D', 48}, {'K', 48}, {'E', 96}}), 1), "");
}

TEST_F(SequenceRulesGroup4, Rule35Family) {
    const bending::Sequenceoptions alternate{true, false, 0};
    // Alternate set: four bends, D against J, for all three codes.
    for (const char* code : {"35", "35A", "35B"}) {
        check({{code, {{'D', 'J', 30}, {'E', 'R', 20}}, {}, "090 090 030 010", "2221"},
               {code, {{'D', 'J', 30}, {'E', 'R', 40}}, {}, "090 090 030 -10", "2221"}},
              alternate);
    }
    check({
        {"35", {{'D', 'H', 30}, {'E', 'R', 20}}, {}, "090 090 030 010 020", "22211"},
        {"35", {{'D', 'H', 30}, {'E', 'R', 30}}, {}, "090 090 030 000 030", "22211"},
        {"35", {{'D', 'H', 30}, {'E', 'R', 40}}, {}, "empty", ""},
        {"35B", {{'D', 'H', 30}, {'E', 'R', 20}}, {}, "090 090 030 010 070", "22212"},
        {"35B", {{'D', 'H', 30}, {'E', 'R', 30}}, {}, "090 090 030 000 060", "22212"},
        {"35B", {{'D', 'H', 30}, {'E', 'R', 40}}, {}, "empty", ""},
        {"35A", {{'D', 'H', 30}, {'E', 'R', 40}}, {}, "090 090 030 010 040", "22221"},
        {"35A", {{'D', 'H', 30}, {'E', 'R', 30}}, {}, "090 090 030 000 030", "22221"},
        {"35A", {{'D', 'H', 30}, {'E', 'R', 20}}, {}, "empty", ""},
        // No E leg and a leaning D: the fourth bend is left unset.
        {"35A", {{'D', 'H', 30}}, {}, "090 090 030  000", "22211"},
    });

    // The builder: no J leg in the alternate set and the signed bend as 000;
    // the unset bend of 35A as 000 with its record whole.
    const auto legs = std::initializer_list<std::pair<char, int32_t>>{{'A', 48}, {'B', 48}, {'C', 48}};
    Shapefields alternatebar = bar("35", {{'D', 'J', 30}, {'E', 'R', 40}}, legs);
    EXPECT_EQ(build(alternatebar, 0, alternate), "A010000902@B010000902@C010000302@D830400001@E830400000@<XXXX");
    Shapefields unset = bar("35A", {{'D', 'H', 30}}, {{'A', 48}, {'B', 48}, {'C', 48}, {'J', 48}});
    EXPECT_EQ(build(unset), "A010000902@B010000902@C010000302@D830400001@E000000001@J010000000@<XXXX");
    EXPECT_EQ(build(bar("35B", {{'D', 'H', 30}, {'E', 'R', 40}}, legs), 1), "");
}

}  // namespace
