// Tag length by bend type: a custom shape's formula wins over every
// built-in rule (case-blind code, the two formula parts joined, a blank
// formula summing A to G), the sum tables apply to their codes exactly and
// case-sensitively, other codes sum their positive legs A to G, the 35
// family adds J unless settings line 289 is 2, and the entry rounds to whole
// inches only while that rounding is in force. The caller's dimensions are
// never changed; a 32-bit overflow is the runtime's overflow error.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "app/state/state.h"
#include "bending/lengths/taglength.h"
#include "platform/files/error.h"
#include "support/apptest.h"

namespace {

using bending::Dimvalues;

// Dimensions by letter order A B C D E F G J O H K R.
Dimvalues dims(std::initializer_list<int32_t> values) {
    Dimvalues d{};
    std::size_t i = 1;
    for (int32_t v : values) d[i++] = v;
    return d;
}

class TagLength : public testsupport::AppTest {
protected:
    void addcustom(const std::string& code, const std::string& f1, const std::string& f2) {
        auto& table = app::state().datafiles.shapemaster;
        if (table.empty()) table.resize(1);
        table.emplace_back();
        table.back().bendcode = code;
        table.back().tagformula1 = f1;
        table.back().tagformula2 = f2;
    }
    int32_t tag(const std::string& code, const Dimvalues& d) { return bending::taglengthfortype(code, d, 2.5); }
};

TEST_F(TagLength, SumTablesAndDefault) {
    //                          A   B   C   D   E   F   G   J   O   H   K   R
    const Dimvalues d = dims({1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048});
    struct Case {
        const char* code;
        int32_t expected;
    } cases[] = {
        {"84 ", 7},
        {"10C", 4 + 2 * 3},
        {"S4D", 2 + 4 + 8 + 16 + 32 + 64 + 1024},
        {"555", 1},
        {"LKZ", 1},
        {"HJ ", 31},
        {"T48", 31},
        {"T15", 1 + 64 + 2 * 256 + 512},
        {"9F ", 1 + 8 + 8 + 8 + 16},
        {"9F", 1 + 8 + 8 + 8 + 16},  // a trimmed code reaches the padded rule too
        {"T43", 2 + 16 + 2 * (1 + 4 + 8)},
        {"T53", 2 + 2 * (4 + 8 + 16 + 64)},
        {"S25", 2 + 2 * (4 + 8)},
        {"S23", 2 * 7 + 8},
        {"S32", 2 * 15 + 16},
        {"S9E", 127 + 128 + 2048},
        {"T33", 127 + 16},
        {"T90", 127 + 1},
        {"T92", 127 - 8 + 1},
        {"T91", 127 + 256},
        {"T20", 1 + 6 + 8 + 8 + 32 + 96 + 64 + 128},
        {"T54", 1 + 4 + 8 + 8 + 64 + 64},
        {"T28", 1 + 4 + 16 + 8 + 16 + 64},
        {"T39", 127 + 1 + 2},
        {"T40", 127 - 2 + 1},
        {"T62", 15},
        {"T93", 2 + 2 + 16 + 64 + 256 + 512 + 1024},
        {"B6 ", 255},
        {"T55", 255},
        {"3E ", 127 + 1 + 12},
        {"UX ", 4},
        {"B1 ", 127 + 6 + 12 + 128 + 512},
        {"B2A", 127 + 4 + 16 + 128 + 256 + 512 + 1024},
        {"B3 ", 127 + 2 + 16 + 128 + 512 + 1024},
        {"B5 ", 1 + 6 + 4 + 24 + 16 + 64},
        {"B8 ", 127 + 1 + 2 + 40 + 16 + 32},
        {"B9 ", 127 + 1 + 2 + 48 + 64 + 64},
        {"B10", 127 + 1 + 14 + 256 + 512 + 1024 + 2048},
        {"B13", 127 + 6 + 32 + 128 + 512 + 1024},
        {"B18", 4095},
        {"T3C", 1 + 20 + 64},
        {"T3J", 1 + 32 + 64},
        {"T3K", 1 + 8 + 16 + 64},
        {"T3P", 1 + 16 + 4 + 16 + 64},
        {"T3N", 1 + 16 + 8 + 64},
        {"t3c", 127},   // rules are case-sensitive: the default
        {"17 ", 127},   // most numeric types: the default
        {"", 127},
        {"46 ", 127},   // the two-character "46" rule never meets a stored code
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(tag(c.code, d), c.expected);
    }
}

TEST_F(TagLength, WorkedCases) {
    EXPECT_EQ(tag("84 ", dims({48, 24, 12})), 84);
    EXPECT_EQ(tag("10C", dims({10, 20, 5})), 65);
    // Only positive legs A to G; H, K and the rest are ignored.
    EXPECT_EQ(tag("Z1 ", dims({5, 0, -3, 7, 0, 0, 0, 9, 9, 9, 9, 9})), 12);
    Dimvalues b = dims({3, 5, 7, 11, 13, 17, 19, 0, 0, 23});
    EXPECT_EQ(tag("B16", b), tag("B19", b));
}

TEST_F(TagLength, PositiveLegTypesAndJ) {
    const Dimvalues d = dims({10, -5, 0, 4, 6, 50, 50, 3});
    EXPECT_EQ(tag("35 ", d), 23);
    EXPECT_EQ(tag("35A", d), 23);
    EXPECT_EQ(tag("34 ", d), 20);
    EXPECT_EQ(tag("19 ", d), 20);
    EXPECT_EQ(tag("35B", dims({10, 0, 0, 0, 0, 0, 0, -4})), 6);  // J as stored, also negative
    app::state().settings.opt289 = true;
    EXPECT_EQ(tag("35 ", d), 20);
    EXPECT_EQ(tag("35B", d), 20);
}

TEST_F(TagLength, EntryRoundsToWholeInchesWhenInForce) {
    const Dimvalues d = dims({10, -5, 0, 4, 6, 0, 0, 3});
    auto& s = app::state();
    s.settings.wholeinchrounding = false;  // settings line 15 "N"
    EXPECT_EQ(bending::taglengthforbendtype("35 ", d, "#5"), 23);
    s.settings.opt289 = true;
    EXPECT_EQ(bending::taglengthforbendtype("35 ", d, "#5"), 20);
    s.settings.opt289 = false;
    s.settings.wholeinchrounding = true;
    EXPECT_EQ(bending::taglengthforbendtype("35 ", d, "#5"), 24);
    EXPECT_EQ(bending::taglengthforbendtype("17 ", dims({401}), "#5"), 400);
    EXPECT_EQ(bending::taglengthforbendtype("17 ", dims({402}), "#5"), 404);
    EXPECT_EQ(bending::taglengthforbendtype("17 ", dims({403}), "#5"), 404);
    s.core.jobqtrflag = true;  // the job keeps quarter inches
    EXPECT_EQ(bending::taglengthforbendtype("17 ", dims({403}), "#5"), 403);
    s.core.jobqtrflag = false;
    s.core.lengthmetric = true;
    EXPECT_EQ(bending::taglengthforbendtype("17 ", dims({1237}), "16"), 1237);
}

TEST_F(TagLength, CustomShapesComeFirst) {
    addcustom("B1", "2XA", "");
    addcustom("T3A", "a+b+", "c");
    addcustom("Q9", "", "");
    addcustom("Q8", "A/3", "");
    const Dimvalues d = dims({10, 20, 30, 1, 1, 1, 1, 100});
    EXPECT_EQ(tag("B1 ", d), 20);             // not the B1 rule of the table
    EXPECT_EQ(tag("t3a", d), 60);             // found case-blind, formula joined and upper-cased
    EXPECT_EQ(tag("Q9 ", d), 64);             // blank formula: A to G
    EXPECT_EQ(tag("Q8 ", dims({5})), 2);      // 1.66667 rounds to 2
    EXPECT_EQ(tag("Q8 ", dims({15, 0})), 5);
    EXPECT_EQ(tag("Q8 ", dims({7})), 2);      // 2.33333
    EXPECT_EQ(tag("T3 ", d), 0);              // no record for T3: its circle rule (O is 0)
}

TEST_F(TagLength, CallerDimensionsUnchangedAndOverflowReported) {
    const Dimvalues d = dims({10, 20, 30});
    const Dimvalues before = d;
    (void)tag("10C", d);
    EXPECT_EQ(d, before);
    EXPECT_THROW(tag("17 ", dims({INT_MAX, 1})), platform::Error);
    EXPECT_THROW(tag("B9 ", dims({INT_MAX / 2 + 1})), platform::Error);
    EXPECT_EQ(tag("17 ", dims({INT_MAX, -5})), INT_MAX);  // negative legs are left out
}

}  // namespace
