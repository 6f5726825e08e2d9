// Tag lengths of the cranked types (3A 3B 3C 3F 15 3D, S4A S4B S4C): the
// full cranks must cover what the end legs leave of O a whole number of
// times at the pitch J, else the tag length is 0 (as for J 0 and a crank
// too short for its legs); a partial last crank (R 2 feet, F and G 0)
// changes what the cranks cover and takes its deduction off; what they
// cover is 16-bit, beyond it the runtime's overflow error.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "app/state/state.h"
#include "bending/lengths/taglength.h"
#include "platform/files/error.h"
#include "support/apptest.h"

namespace {

using bending::Dimvalues;

constexpr std::size_t E = 5, F = 6, G = 7, J = 8, O = 9, K = 11, R = 12;

class CrankTagLengths : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().core.lengthimperial = true;
    }
    // A worked crank line in quarter inches: A 24, B 12, C 6, D 12, E 24, F 12,
    // G 24, O 480, K 12, R 0, and the pitch J.
    static Dimvalues line(int32_t j) { return Dimvalues{0, 24, 12, 6, 12, 24, 12, 24, j, 480, 0, 12, 0}; }
    static int32_t tag(const std::string& code, const Dimvalues& d) { return bending::taglengthfortype(code, d, 2.5); }
};

TEST_F(CrankTagLengths, WholeCranks) {
    struct Case {
        const char* code;
        int32_t j;
        int32_t expected;
    } cases[] = {
        {"3A ", 60, 432},  // 420 covered, 7 cranks
        {"3B ", 60, 432}, {"3C", 60, 432}, {"3F", 60, 432}, {"15", 60, 432},
        {"3A", 64, 0},     // 420 / 64 is not whole
        {"3A", 0, 0},
        {"3D", 74, 366},   // 444, 6 cranks
        {"S4A", 74, 384},
        {"S4B", 74, 402},
        {"S4B", 0, 0},
        {"S4C", 78, 372},  // 468, 6 cranks
        {"S4C", 0, 0},
        {"3a", 60, 114},   // lower case is no cranked type: the legs A to G
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(tag(c.code, line(c.j)), c.expected);
    }
    app::state().settings.wholeinchrounding = false;
    EXPECT_EQ(bending::taglengthforbendtype("3A ", line(60), "#5"), 432);
}

TEST_F(CrankTagLengths, ShortCranks) {
    Dimvalues d = line(60);
    d[O] = 60;  // nothing left for a full crank
    EXPECT_EQ(tag("3A", d), 0);  // E 24: too short to bend
    d[E] = 0;
    EXPECT_EQ(tag("3A", d), 96);  // only the end legs
    d[K] = 0;
    EXPECT_EQ(tag("3A", d), 0);
    // S4B and S4C have no short-crank test: O 60 less D and E leaves 24.
    d = line(24);
    d[O] = 60;
    EXPECT_EQ(tag("S4B", d), 24 + 12 + 6 + 12 + 24 + 48 + 12 + 24);
}

TEST_F(CrankTagLengths, PartialLastCrank) {
    Dimvalues d = line(74);
    d[R] = 96, d[F] = 0, d[G] = 0;
    EXPECT_EQ(tag("3A", d), 342);  // 444 covered, 6 cranks, less C
    d[R] = 2;  // the metric mark means nothing to imperial lengths
    EXPECT_EQ(tag("3A", d), 0);  // 480 - 12 - 12 - 12 - 12 = 432 is no whole of 74

    app::state().core.lengthimperial = false;
    app::state().core.lengthmetric = true;
    EXPECT_EQ(tag("3A", d), 342);
    d[R] = 96;
    EXPECT_EQ(tag("3A", d), 0);

    // S4C's partial crank ends with D: covered 480 - 12 + 12 = 480.
    d = line(80);
    d[R] = 2, d[F] = 0, d[G] = 0;
    EXPECT_EQ(tag("S4C", d), 24 + 12 + 12 + 6 * 48 - (6 + 12));
}

TEST_F(CrankTagLengths, NegativeCoverMakesNoCranks) {
    Dimvalues d = line(60);
    d[O] = 0;  // the end legs alone are longer than O
    d[E] = 0;
    d[J] = 60;
    // -60 is a whole -1 crank; a bar has no negative cranks, so it gets
    // none and keeps its end legs, as the bend count has it.
    EXPECT_EQ(tag("3A", d), 96);
    d[J] = 70;
    EXPECT_EQ(tag("3A", d), 0);  // not whole either way
}

TEST_F(CrankTagLengths, CoverBeyondSixteenBits) {
    Dimvalues d = line(60);
    d[O] = 40000;
    EXPECT_THROW(tag("3A", d), platform::Error);
    d[J] = 0;  // the cover is taken before J is looked at
    EXPECT_THROW(tag("S4B", d), platform::Error);
}

}  // namespace
