// The shared bend routines: the rhombus side with offset allowances
// (rounded up, symmetric in its diagonals), the allowance table's rows and
// the switch of settings line 129, the two-line notice, the relative
// difference, the spiral turn estimate and its plausibility, the
// 45-degree offsets of type 36, the partial last crank and the crank count
// that a negative remaining length never makes negative.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/state/state.h"
#include "bending/catalogue/bendroutines.h"
#include "bending/lengths/hooks.h"
#include "bending/lengths/partialcrank.h"
#include "platform/forms/ui.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using testsupport::BarlineBuilder;

constexpr int A = 1, C = 3, D = 4, E = 5, F = 6, G = 7, J = 8, O = 9, H = 10, K = 11, R = 12;

class BendRoutines : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().core.lengthimperial = true;
    }
};

TEST_F(BendRoutines, DiagonalWithBendAllowance) {
    app::state().settings.opt129 = true;  // allowances 0: the bare side, rounded up
    int32_t result = 0;
    for (auto [x, y, want] : {std::tuple{120, 160, 100}, {160, 120, 100}, {90, 120, 76}, {100, 60, 59}, {60, 100, 59}}) {
        bending::diagonalwithbendallowance(5, x, y, result);
        EXPECT_EQ(result, want) << x << " " << y;
    }

    // With the allowances: a #5 at the slope 60 / 80 (row 5) adds 4 x 0.375
    // x 2 and 4 x (17.25 - the half-diagonal of 19 by 27).
    app::state().settings.opt129 = false;
    bending::diagonalwithbendallowance(5, 120, 160, result);
    const double bend = 4 * (17.25 - std::sqrt(9.5 * 9.5 + 13.5 * 13.5));
    EXPECT_EQ(result, static_cast<int32_t>(std::floor(100 + 3 + bend + 0.5)));
}

TEST_F(BendRoutines, OffsetAllowanceRows) {
    EXPECT_NEAR(bending::halfdiagonalexcess(19, 45, 26.25), 1.8267, 5e-5);
    double s = -1, b = -1;
    bending::offsetbendallowances(3, 19.001, 45, s, b);  // exactly the first threshold: row 14
    EXPECT_EQ(s, 0);                                     // #3 has no size allowance in any row
    EXPECT_NEAR(b, 4 * 1.8267, 2e-4);
    bending::offsetbendallowances(7, 19.002, 45, s, b);  // just above: row 13
    EXPECT_EQ(s, 4 * 0.625 * 4);
    bending::offsetbendallowances(5, 76.004, 100, s, b);  // row 4's own constant
    EXPECT_EQ(s, 4 * 0.25 * 2);
    EXPECT_NEAR(b, 4 * (16.5 - std::sqrt(9.5 * 9.5 + 12.5 * 12.5)), 1e-9);
    bending::offsetbendallowances(5, 150, 100, s, b);  // steeper than every row: row 1
    EXPECT_EQ(s, 2);
    EXPECT_NEAR(b, 4 * (14 - std::sqrt(9.5 * 9.5 + 9.5 * 9.5)), 1e-9);
    app::state().settings.opt129 = true;
    bending::offsetbendallowances(5, 150, 100, s, b);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(b, 0);
}

TEST_F(BendRoutines, NoticeBlanksTheBracketsAndShowsTwoLines) {
    std::string first = ">  ARCLENGTH OVER HALF THE CIRCUMFERENCE:   <";
    std::string second = ">  MUST CHANGE FROM TYPE 9 TO TYPE 37       <";
    ui.expectmsgbox("   ARCLENGTH OVER HALF THE CIRCUMFERENCE:    \r   MUST CHANGE FROM TYPE 9 TO TYPE 37        ",
                    "", platform::vbOK);
    int16_t level = 0;
    bending::dimensionnotice(level, first, second);
    EXPECT_EQ(first, "   ARCLENGTH OVER HALF THE CIRCUMFERENCE:    ");

    level = -1;  // nothing at all: the script fails on any box
    bending::dimensionnotice(level, first, second);
}

TEST_F(BendRoutines, RelativeDifference) {
    EXPECT_EQ(bending::relativedifference(1000, 1000), 0);
    EXPECT_FLOAT_EQ(bending::relativedifference(1000, 1009), static_cast<float>(9.0 / 1009));
    EXPECT_FLOAT_EQ(bending::relativedifference(1009, 1000), static_cast<float>(9.0 / 1009));
}

TEST_F(BendRoutines, SpiralTurns) {
    bending::Dimvalues d{};
    d[A] = 4800, d[C] = 24;
    EXPECT_EQ(bending::spiralturnsestimate(d), (200 + 3) * 48);
    d[D] = 203 * 48;
    EXPECT_FALSE(bending::spiralturnsimplausible(d));
    d[D] = 206 * 48;  // three turns off: still plausible
    EXPECT_FALSE(bending::spiralturnsimplausible(d));
    d[D] = 207 * 48;
    EXPECT_TRUE(bending::spiralturnsimplausible(d));
    d[D] = 10 * 48;
    EXPECT_TRUE(bending::spiralturnsimplausible(d));
    d[A] = 0;
    EXPECT_FALSE(bending::spiralturnsimplausible(d));
    d[A] = 4800, d[C] = 0;
    EXPECT_EQ(bending::spiralturnsestimate(d), 0);

    // Metric counts are the plain number; a short spiral judged by the 40 per cent.
    app::state().core.lengthimperial = false;
    d = {};
    d[A] = 100, d[C] = 50, d[D] = 3;  // estimate 5, off by 2 = 40 per cent: plausible
    EXPECT_EQ(bending::spiralturnsestimate(d), 5);
    EXPECT_FALSE(bending::spiralturnsimplausible(d));
    d[D] = 2;
    EXPECT_TRUE(bending::spiralturnsimplausible(d));
}

TEST_F(BendRoutines, FortyFiveDegreeOffsetsOfTypeThirtySix) {
    datafiles::Barline line = BarlineBuilder().type("36").dim('C', 100);
    bending::fill45degreeoffsets(line);
    EXPECT_EQ(line.dim[H], 71);
    EXPECT_EQ(line.dim[K], 71);

    line = BarlineBuilder().type("36").dim('C', 100).dim('H', 50);
    bending::fill45degreeoffsets(line);
    EXPECT_EQ(line.dim[K], 0);
    line = BarlineBuilder().type("35").dim('C', 100);
    bending::fill45degreeoffsets(line);
    EXPECT_EQ(line.dim[H], 0);
}

TEST_F(BendRoutines, PartialLastCrank) {
    bending::Dimvalues d{};
    d[C] = 6, d[D] = 12, d[E] = 24, d[K] = 12, d[R] = 96;
    EXPECT_TRUE(bending::ispartiallastcrank("S4B", d));
    EXPECT_EQ(bending::partiallastcranklength("S4B", d), 24);
    EXPECT_EQ(bending::partialcrankdeduction("S4B", d), 30);
    EXPECT_EQ(bending::partialcrankdeduction("S4C", d), 18);
    EXPECT_EQ(bending::partialcrankdeduction("3A", d), 6);
    d[F] = 12;
    EXPECT_EQ(bending::partiallastcranklength("S4B", d), 0);
    EXPECT_EQ(bending::partialcrankdeduction("S4B", d), 0);
    d[F] = 0;
    app::state().core.lengthimperial = false;  // the metric mark is 2
    EXPECT_FALSE(bending::ispartiallastcrank("S4B", d));
    d[R] = 2;
    EXPECT_TRUE(bending::ispartiallastcrank("S4B", d));
}

TEST_F(BendRoutines, CrankCountNeverNegative) {
    int16_t n = -5;
    EXPECT_TRUE(bending::wholecrankcount(420, 60, n));
    EXPECT_EQ(n, 7);
    EXPECT_TRUE(bending::wholecrankcount(0, 60, n));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(bending::wholecrankcount(-120, 60, n));  // fits, but makes no cranks
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(bending::wholecrankcount(420, 64, n));
    EXPECT_FALSE(bending::wholecrankcount(420, 0, n));
    EXPECT_THROW(bending::wholecrankcount(40000, 60, n), platform::Error);

    // An S4C whose O is shorter than its D: remaining length -120 at J 60.
    bending::Dimvalues d{};
    d[O] = 100, d[D] = 220, d[J] = 60, d[C] = 6, d[G] = 0;
    EXPECT_EQ(bending::crankrepeatcount("S4C", d), 0);
}

}  // namespace
