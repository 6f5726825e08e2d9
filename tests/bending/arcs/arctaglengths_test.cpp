// Tag lengths of the arc, circle, diagonal and spiral types: each type's
// formula with pi as 3.14159 and its own rounding (nearest with halves to
// even, floor, or whole inch in either length mode); CX only while settings
// line 302 is on; the circle ties on the bar's centre line with line 500;
// the half-circle hoops 0 when their sides cannot reach the circle; counts
// of turns and repeats as feet with imperial lengths and plain numbers with
// metric ones; a 32-bit overflow is the runtime's overflow error.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "app/state/state.h"
#include "bending/arcs/arctaglengths.h"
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

class ArcTagLengths : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        imperial();
    }
    void imperial() {
        app::state().core.lengthimperial = true;
        app::state().core.lengthmetric = false;
    }
    void metric() {
        app::state().core.lengthimperial = false;
        app::state().core.lengthmetric = true;
    }
    static int32_t tag(const std::string& code, const Dimvalues& d, double diameter = 2) {
        return bending::taglengthfortype(code, d, diameter);
    }
};

TEST_F(ArcTagLengths, FormulasOfEachType) {
    //                             A   B   C   D   E   F   G   J   O    H    K    R
    const Dimvalues d = dims({10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120});
    struct Case {
        const char* code;
        Dimvalues d;
        int32_t expected;
    } cases[] = {
        {"S19", d, 66},   // 1.570795 x 10 + 20 + 30 = 65.70795
        {"DTS", d, 66},
        {"S20", d, 187},  // 1.570795 x 30 + 10 + 20 + 40 + 70 = 187.12385
        {"S21", d, 187},
        {"T56", d, 296},  // 1.570795 x 80 + 170 = 295.6636
        {"T66", d, 296},
        {"T61", d, 266},  // 1.570795 x 80 + 140
        {"T57", d, 346},  // 1.570795 x 80 + 220
        {"T67", d, 346},
        {"T44", d, 261},  // 1.570795 x 90 + 2 x 60 = 261.37155
        {"T42", dims({0, 0, 0, 0, 0, 0, 0, 0, 100, 20, 10}), 233},  // 232.8318
        {"T46", dims({10, 10, 10, 10, 0, 30, 0, 0, 0, 0, 0, 40}), 90},
        {"T52", dims({10, 10, 10, 10, 0, 30, 0, 80}), 125},  // 40 + 85.44
        {"T50", dims({10, 10, 10, 10, 5, 30, 0, 10, 0, 0, 0, 40}), 126},  // 95, then + 31.4159
        {"9FX", dims({10, 20, 30, 40, 50, 0, 0, 144}), 350},  // 3 repeats
        {"9FX", dims({0, 0, 5, 0, 0, 0, 0, 24}), 2},          // half a repeat: 2.5 to even
        {"9FX", dims({0, 0, 7, 0, 0, 0, 0, 24}), 4},          // 3.5 to even
        {"S11", dims({10, 0, 0, 0, 0, 0, 10, 0, 40, 30}), 99},
        {"S11", dims({10, 0, 0, 0, 0, 0, 10, 0, 40, 19}), 0},  // 2 x H under O
        {"S11", dims({10, 0, 0, 0, 0, 0, 10, 0, 0, 30}), 0},
        {"S12", dims({10, 0, 0, 0, 0, 0, 10, 0, 40, 30, 25}), 94},
        {"S16", dims({10, 0, 0, 0, 0, 0, 10, 0, 40, 30, 25}), 94},
        {"S12", dims({10, 0, 0, 0, 0, 0, 10, 0, 40, 30, 19}), 0},  // 2 x K under O
        {"S12", dims({10, 0, 0, 0, 0, 0, 10, 0, 40, 19, 25}), 0},
        {"T3 ", dims({0, 0, 0, 0, 0, 0, 8, 0, 40, 0, 8}), 140},  // 141.6636 to whole inches
        {"T3A", dims({12, 0, 0, 0, 0, 0, 8, 0, 40, 0, 8}), 152},
        {"T3H", dims({12, 0, 0, 0, 0, 0, 8, 0, 40, 0, 8}), 152},
        {"SPR", dims({48, 480, 24, 0, 0, 0, 0, 48, 0, 48, 48}), 2360},
        // Lower case matches no rule: the sum of the legs A to G.
        {"t3a", dims({12, 0, 0, 0, 0, 0, 8, 0, 40, 0, 8}), 20},
        {"sp ", dims({0, 96, 24, 240}), 360},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(tag(c.code, c.d), c.expected);
    }
}

TEST_F(ArcTagLengths, SettingsSwitches) {
    auto& s = app::state().settings;
    const Dimvalues cx = dims({10, 20});
    EXPECT_EQ(tag("CX ", cx), 30);  // the default sum while line 302 is off
    s.opt302 = true;
    EXPECT_EQ(tag("CX ", cx), 72);  // 72.8318 to whole inches

    const Dimvalues tie = dims({12, 0, 0, 0, 0, 0, 8, 0, 40, 0, 8});
    s.opt500 = true;  // the circle on the bar's centre line: 135.38042
    EXPECT_EQ(tag("T3 ", tie), 136);
    EXPECT_EQ(tag("T3B", tie), 148);  // 147.38042
    EXPECT_EQ(tag("T3G", tie, 0), 152);
}

TEST_F(ArcTagLengths, RoundSpirals) {
    // B 96, C 24: one pitched turn is 302.542, two flat turns 603.18528.
    struct Case {
        int32_t turns;
        int32_t expected;
    } cases[] = {
        {96, 603}, {144, 905}, {240, 1510},
        {264, 1813},  // 5.5 turns make 6
        {216, 1208},  // 4.5 turns make 4
        {48, 301},    // one turn is a plain circle
        {0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turns);
        EXPECT_EQ(tag("SP ", dims({0, 96, 24, c.turns})), c.expected);
        EXPECT_EQ(tag("T99", dims({5000, 96, 24, c.turns})), c.expected);  // the height plays no part
    }
    EXPECT_EQ(tag("SPS", dims({0, 96, 24, 240, 10, 20})), 1540);  // E and F before the floor
    EXPECT_NEAR(bending::spirallength(0, 96, 24, 240), 1510.812, 0.001);
}

TEST_F(ArcTagLengths, EntryRoundsTheSpiralOnlyWithWholeInchRounding) {
    auto& s = app::state().settings;
    const Dimvalues sp = dims({0, 96, 24, 240});
    s.wholeinchrounding = false;  // settings line 15 "N"
    EXPECT_EQ(bending::taglengthforbendtype("SP ", sp, "#5"), 1510);
    s.wholeinchrounding = true;
    EXPECT_EQ(bending::taglengthforbendtype("SP ", sp, "#5"), 1512);
}

TEST_F(ArcTagLengths, EntryPassesTheBarDiameter) {
    app::state().settings.wholeinchrounding = false;
    // S11: 2 x (30 - 20) + 10 + 10 + 1.570795 x (40 - diameter), floored.
    const Dimvalues hoop = dims({10, 0, 0, 0, 0, 0, 10, 0, 40, 30});
    EXPECT_EQ(bending::taglengthforbendtype("S11", hoop, "#5"), 98);  // diameter 2.5: 98.90
    EXPECT_EQ(bending::taglengthforbendtype("S11", hoop, "#8"), 96);  // diameter 4: 96.55
    EXPECT_EQ(bending::taglengthforbendtype("S11", hoop, ""), 102);   // no size, no diameter: 102.83
}

TEST_F(ArcTagLengths, MetricCountsArePlainNumbers) {
    metric();
    EXPECT_EQ(tag("SP ", dims({0, 96, 24, 5})), 1510);
    EXPECT_EQ(tag("SP ", dims({0, 96, 24, 240})), 72608);  // 240 turns, not 5
    EXPECT_EQ(tag("9FX", dims({10, 20, 30, 40, 50, 0, 0, 3})), 350);
    EXPECT_EQ(tag("SPR", dims({1, 10, 24, 0, 0, 0, 0, 1, 0, 48, 48})), 2360);
    // Whole-inch rounding inside the rules works on millimetres: multiples of 4.
    EXPECT_EQ(tag("T3 ", dims({0, 0, 0, 0, 0, 0, 8, 0, 40, 0, 8})), 140);
}

TEST_F(ArcTagLengths, PaddedAndTrimmedCodes) {
    const Dimvalues d = dims({10, 10, 10, 10, 0, 30, 0, 0, 0, 0, 0, 40});
    EXPECT_EQ(tag("T46", d), 90);
    EXPECT_EQ(tag(" T46", d), 70);  // not the stored form of a code: the default sum
    const Dimvalues t44 = dims({10, 20, 30, 0, 0, 0, 0, 0, 90});
    EXPECT_EQ(tag("T44", t44), 261);
    EXPECT_EQ(tag("T4 ", t44), 60);  // a prefix of a rule's code is not that code
}

TEST_F(ArcTagLengths, OverflowReachesTheCaller) {
    EXPECT_THROW(tag("T46", dims({0, 0, 0, 0, 0, 50000})), platform::Error);  // F x F
    EXPECT_THROW(tag("S19", dims({0, INT32_MAX, 1})), platform::Error);
    EXPECT_THROW(tag("SPS", dims({0, 96, 24, 240, INT32_MAX})), platform::Error);  // beyond 32 bits
    EXPECT_EQ(tag("T46", dims({0, 0, 0, 0, 0, 46340})), 46340);
}

}  // namespace
