// Special length codes in the bend deduction: each code's allowance by bar
// size in both allowance columns (settings line 269), the 555 allowance
// doubled by a B dimension, and the bend type walked in the code's place.
#include <gtest/gtest.h>

#include <vector>

#include "app/state/state.h"
#include "bending/catalogue/lengthcodes.h"
#include "support/apptest.h"

namespace {

// Runs specialcodestep on a code, a bar size and the dimensions, and checks whether the code is
// special, what length it adds or takes off, and which bend type is walked instead. The allowance
// column comes from opt269 in the shared app state, not from an argument, so it must be set before
// the call.
class SpecialLengths : public testsupport::AppTest {};

TEST_F(SpecialLengths, AllowancesAndWalkedTypes) {
    struct Case {
        const char* code;
        int32_t size;
        int32_t b;         // dimension B
        int16_t opt269;
        double allowance;
        const char* walked;
    };
    // The same code and size under 0 and 2 shows the column switch: A at #8 gives 2.0, then 1.5. A
    // B of 40 doubles 555 at #8 from -2.48 to -4.96 but leaves 111 at -2.48, and #3 stays 0
    // because its allowance is 0.
    const std::vector<Case> cases = {
        {"C", 6, 0, 0, -1.5, ""},      {"C", 6, 0, 2, 0.0, ""},       {"C", 12, 0, 0, 0.0, ""},
        {"E", 9, 0, 0, -2.0, "17"},    {"N", 4, 0, 0, -1.0, "1"},     {"CB", 6, 0, 0, 0.0, ""},
        {"A", 8, 0, 0, 2.0, "2"},      {"A", 8, 0, 2, 1.5, "2"},      {"RLY", 10, 0, 2, 2.0, "16"},
        {"DB", 5, 0, 0, 0.0, ""},      {"DB", 5, 0, 2, 1.0, ""},      {"U", 9, 0, 2, 3.0, ""},
        {"M", 5, 0, 0, 2.0, "2"},      {"RT", 6, 0, 0, 2.0, "16"},    {"RT", 6, 0, 2, 0.0, "16"},
        {"TR2", 4, 0, 0, 1.0, "33"},   {"NLT", 8, 0, 0, 0.0, ""},     {"DP", 7, 0, 0, 3.5, ""},
        {"AP", 10, 0, 2, 4.5, "2"},    {"UP", 7, 0, 0, 7.0, ""},      {"UP", 4, 0, 0, 0.0, ""},
        {"P", 6, 0, 2, 2.0, "16"},     {"W", 5, 0, 0, 1.0, "36"},     {"DTH", 11, 0, 0, 2.0, "2"},
        {"UA", 6, 0, 2, 4.0, ""},      {"DTS", 4, 0, 0, 1.0, "S19"},  {"LK9", 8, 0, 0, 0.0, "LK9"},
        {"555", 8, 0, 0, -2.48, "555"}, {"555", 8, 40, 0, -4.96, "555"}, {"555", 3, 40, 0, 0.0, "555"},
        {"111", 8, 40, 0, -2.48, "111"}, {"112", 5, 0, 2, -1.73, "112"},
    };
    for (const Case& c : cases) {
        app::state().settings.opt269 = c.opt269;
        bending::Dimvalues dims{};
        dims[2] = c.b;
        const bending::Specialcode result = bending::specialcodestep(c.code, c.size, dims);
        EXPECT_TRUE(result.special) << c.code;
        EXPECT_DOUBLE_EQ(result.allowance, c.allowance) << c.code << " #" << c.size << " 269=" << c.opt269;
        EXPECT_EQ(result.type, c.walked) << c.code;
    }
}

TEST_F(SpecialLengths, OrdinaryTypesPassUnchanged) {
    // Codes are matched by case: "c" passes as an ordinary type, while "C" above is special.
    for (const char* type : {"", "2", "17", "T7A", "c", "STR"}) {
        const bending::Specialcode result = bending::specialcodestep(type, 6, bending::Dimvalues{});
        EXPECT_FALSE(result.special) << type;
        EXPECT_EQ(result.allowance, 0.0) << type;
        EXPECT_EQ(result.type, type);
    }
    // Bendless is narrower than having no type to walk: C walks an empty type, yet is not
    // bendless.
    EXPECT_TRUE(bending::isbendlesscode("LKZ"));
    EXPECT_FALSE(bending::isbendlesscode("C"));
}

}  // namespace
