// Standard hook lengths: the table each kind of bend type takes per
// dimension, the alternate values, sizes outside a table, metric and
// hard-metric jobs; and the special length codes.
#include <gtest/gtest.h>

#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/weights/standardlengths.h"
#include "support/apptest.h"

namespace {

// Checks the standard hook length returned for a dimension slot, bend type and bar size, and which
// codes count as special. The constants are the slot numbers passed as the first argument; they do
// not follow the alphabet, as J is 8 and H is 10. Imperial results are in quarter inches and
// metric ones in millimetres, and zero means no standard length. Size units and length units are
// separate flags in app::state(), and each test switches those it needs before it asks.
constexpr int A = 1, D = 4, E = 5, G = 7, J = 8, H = 10, K = 11;

class StandardLengths : public testsupport::AppTest {
protected:
    // Sets the size and length flags separately, so that a test can change one and leave the
    // other. Switching a pair means clearing the imperial flag as well as setting the metric one.
    void SetUp() override {
        AppTest::SetUp();
        app::state().core.lengthimperial = true;
        app::state().core.sizeimperial = true;
    }
};

TEST_F(StandardLengths, ImperialTable) {
    // The expected values are quarter inches, so 28 is 7 inches. The alternate flag matters for S1
    // at size 3, where slot A gives 17 instead of 16. A size the type's table does not hold, such
    // as 12 for type 17 or 9 for S1, gives 0.
    struct Case {
        int slot;
        const char* type;
        int size;
        bool alternate;
        int expected;
    } cases[] = {
        {A, "17", 5, false, 28},  {A, "2", 5, false, 40},    {A, "T1", 5, false, 22},
        {A, "T2", 5, false, 24},  {A, "S1", 3, true, 17},    {A, "S1", 3, false, 16},
        {A, "17", 12, false, 0},  {A, "S1", 9, false, 0},    {A, "3C", 5, false, 24},
        {G, "3F", 5, false, 24},  {E, "3D", 5, false, 0},    {J, "7C", 5, false, 0},
        {J, "1", 5, false, 20},   {H, "S1", 3, true, 12},    {H, "1", 5, false, 15},
        {K, "B17", 5, false, 20}, {A, "B17", 5, false, 28},  {G, "B17", 5, false, 0},
        {D, "9M", 5, false, 40},  {A, "46B", 5, false, 0},   {A, "G", 5, false, 28},
        {G, "G", 5, false, 0},    {A, "RL", 5, false, 0},    {A, "TR2", 5, false, 40},
        {A, "T37", 5, false, 28}, {G, "T9A", 5, false, 28},  {G, "T9", 5, false, 24},
        {A, "41", 5, false, 22},  {G, "1A", 5, false, 40},   {A, "S9G", 5, false, 28},
        {A, "s9e", 5, false, 24}, {A, "T5", 5, false, 28},
        // Rule order: T3G takes its own value for A only; 46B is exact in case.
        {A, "T3G", 5, false, 24}, {G, "T3G", 5, false, 22},  {A, "46b", 5, false, 28},
        {G, "S9R", 5, false, 28}, {E, "S2D", 5, false, 22},  {A, "T25", 5, false, 24},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bending::standardlength(c.slot, c.type, c.size, c.alternate), c.expected)
            << c.type << " slot " << c.slot << " #" << c.size;
}

TEST_F(StandardLengths, MetricJobs) {
    auto& core = app::state().core;
    core.lengthimperial = false;
    core.lengthmetric = true;
    // The metric job has a value of its own, 175. Setting 277 converts the imperial one instead:
    // 28 / 0.15748 = 177.8, which rounds to 178.
    EXPECT_EQ(bending::standardlength(A, "17", 5, false), 175);
    app::state().settings.opt277 = true;
    EXPECT_EQ(bending::standardlength(A, "17", 5, false), 178);  // 28 quarters as millimetres
}

TEST_F(StandardLengths, HardMetricSizes) {
    auto& core = app::state().core;
    core.sizeimperial = false;
    core.sizehardmetric = true;
    app::state().settings.opt359 = true;
    // Size 25 has a 280 mm hook here. Lengths are still imperial, so it is turned into quarter
    // inches: 280 x 4 x 0.03937 = 44.09, cut to 44.
    EXPECT_EQ(bending::standardlength(A, "17", 25, false), 44);  // Int(280 x 4 x 0.03937)
    core.lengthimperial = false;
    core.lengthmetric = true;
    // With metric lengths the 280 mm is returned as it stands, with no conversion either way.
    EXPECT_EQ(bending::standardlength(A, "17", 25, false), 280);
}

TEST_F(StandardLengths, CustomTypesByTheirHookFields) {
    auto& table = app::state().datafiles.shapemaster;
    // Row 0 is left blank and the custom type goes in row 1. Each key joins a slot letter to a
    // hook angle, so A is a 90 and G a 135.
    table.resize(2);
    table[1].bendcode = "S77";
    table[1].lengthkeys[1] = "A90";
    table[1].lengthkeys[2] = "G135";
    EXPECT_EQ(bending::standardlength(A, "S77", 5, false), 24);  // a stirrup's 90
    EXPECT_EQ(bending::standardlength(G, "S77", 5, false), 22);
    // H gives 15 although no key names it, while D, which has no key either, gives 0.
    EXPECT_EQ(bending::standardlength(H, "S77", 5, false), 15);
    EXPECT_EQ(bending::standardlength(D, "S77", 5, false), 0);
}

TEST_F(StandardLengths, SpecialCodes) {
    EXPECT_TRUE(bending::isspecialcode(" RL "));
    EXPECT_TRUE(bending::isspecialcode("LK9"));
    EXPECT_TRUE(bending::isspecialcode("112"));
    EXPECT_FALSE(bending::isspecialcode("rl"));
    EXPECT_FALSE(bending::isspecialcode("S1"));
    EXPECT_FALSE(bending::isspecialcode(""));

    // Every special code, as it stands and with blanks and nulls round it;
    // near misses are not special.
    const char* special[] = {"C",   "A",   "D",   "E",   "G",   "U",   "M",   "N",   "RL",  "RLX", "RLY", "RT",
                             "TR1", "TR2", "RR",  "P",   "W",   "DA",  "AA",  "UA",  "DP",  "AP",  "UP",  "DT",
                             "GT",  "GP",  "DTT", "DTS", "MT",  "DTH", "CB",  "DAB", "DTB", "DTF", "NC",  "NCB",
                             "NLT", "DPB", "DB",  "LK9", "555", "LKX", "LKY", "LKZ", "111", "112"};
    // Copying each entry into a std::string is what lets the checks below join text to it with +.
    for (const std::string code : special) {
        EXPECT_TRUE(bending::isspecialcode(code)) << code;
        EXPECT_TRUE(bending::isspecialcode("  " + code + " ")) << code;
        // The null is built by count because the literal "\0" would convert to an empty string and
        // test nothing.
        EXPECT_TRUE(bending::isspecialcode(std::string(1, '\0') + code + std::string(1, '\0'))) << code;
        EXPECT_FALSE(bending::isspecialcode(code + "Z")) << code;
        // Codes must match in upper case, so "rl" is refused. All-digit codes such as 555 have no
        // lower-case form and would only repeat the valid code, so a 0 is added instead, giving
        // 5550.
        EXPECT_FALSE(bending::isspecialcode(app::lowercase(code) == code ? code + "0" : app::lowercase(code)))
            << code;
    }
    // Near misses: beginnings of real codes such as LK, 11 and TR, longer forms such as 1111 and
    // DTHX, and a blank inside the text, which trimming does not remove.
    for (const char* other : {" ", "B", "L", "RLZ", "LK", "1", "11", "1111", "C C", "DTHX", "TR"})
        EXPECT_FALSE(bending::isspecialcode(other)) << other;
}

}  // namespace
