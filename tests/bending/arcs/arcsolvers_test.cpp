// The arc solvers: completing a circular arc from two of its length,
// radius, chord and height (closed forms and the angle searches), the
// whole-number front end with halves to even, the priority by which a
// third measure is dropped, and the two solvers of arc types with legs.
// Expected values are the worked cases and geometry, never captured output.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "bending/arcs/arcsolvers.h"
#include "platform/files/error.h"

namespace {

using Arc = std::array<int32_t, 4>;  // L, R, c, h

Arc solved(Arc arc) {
    bending::solvearclengths(arc[0], arc[1], arc[2], arc[3]);
    return arc;
}

TEST(ArcSolvers, WholeNumberArcs) {
    const std::pair<Arc, Arc> cases[] = {
        {{100, 60, 0, 0}, {100, 60, 89, 20}},    // length and radius
        {{0, 60, 89, 0}, {100, 60, 89, 20}},     // radius and chord
        {{0, 60, 0, 20}, {101, 60, 89, 20}},     // radius and height
        {{0, 0, 89, 20}, {101, 60, 89, 20}},     // chord and height
        {{100, 0, 0, 20}, {100, 59, 88, 20}},    // 1/16-degree search
        {{100, 0, 89, 0}, {100, 60, 89, 20}},    // 1/8-degree search
        {{100, 60, 89, 20}, {100, 60, 89, 20}},  // height dropped and recomputed
        {{100, 60, 89, 0}, {100, 60, 89, 20}},   // chord dropped and recomputed
        {{100, 60, 0, 33}, {100, 60, 89, 20}},   // a wrong height is dropped
        {{0, 60, 130, 0}, {0, 60, 130, 0}},      // chord longer than the diameter
        {{100, 0, 0, 0}, {100, 0, 0, 0}},        // one measure only
        {{48, 0, 0, 40}, {48, 0, 0, 40}},        // no arc of that height under 179 degrees
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
        {{-100, 60, 0, 0}, {-100, 60, 0, 0}},    // a negative measure is never solved with
        {{100, 60, 0, -5}, {100, 60, 89, 20}},   // but counts as given, and is dropped
        {{100, 60, 89, -5}, {100, 60, 89, -5}},  // four given: nothing to solve
    };
    for (const auto& [given, expected] : cases)
        EXPECT_EQ(solved(given), expected) << given[0] << " " << given[1] << " " << given[2] << " " << given[3];
}

TEST(ArcSolvers, ClosedFormsAgreeWithTheGeometry) {
    // A half circle of radius 50 (pi taken as 3.14159 in the length).
    double L = 50 * 3.14159, R = 50, c = 0, h = 0;
    bending::solvearc(L, R, c, h);
    EXPECT_NEAR(c, 100, 1e-6);
    EXPECT_NEAR(h, 50, 1e-3);

    double L2 = 0, R2 = 0;
    bending::arcfromchordheight(L2, R2, 100, 50);
    EXPECT_NEAR(R2, 50, 1e-9);
    EXPECT_NEAR(L2, 50 * std::acos(-1.0), 1e-9);  // the arc tangent itself is exact

    // Out of range: a height not below the radius gives nothing.
    double L3 = 7, c3 = 7;
    bending::arcfromradiusheight(L3, 10, c3, 10);
    EXPECT_EQ(L3, 0);
    EXPECT_EQ(c3, 0);
}

TEST(ArcSolvers, SearchesFindTheAngle) {
    // A quarter circle of radius 100: L = 157.0795, c = 141.42, h = 29.29.
    double t = 0, R = 0;
    bending::arcsearchlengthchord(t, R, 100 * 3.14159 / 2, 100 * std::sqrt(2.0));
    EXPECT_NEAR(t * 180 / 3.14159, 90, 0.125);
    EXPECT_NEAR(R, 100, 0.2);
    bending::arcsearchlengthheight(t, R, 100 * 3.14159 / 2, 100 - 100 / std::sqrt(2.0));
    EXPECT_NEAR(t * 180 / 3.14159, 90, 0.0625);
    EXPECT_NEAR(R, 100, 0.1);

    // A trial radius over 32000 is never taken.
    bending::arcsearchlengthchord(t, R, 10000000, 1);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(R, 0);
}

TEST(ArcSolvers, RoundingDown) {
    EXPECT_EQ(bending::floortolong(2.9), 2);
    EXPECT_EQ(bending::floortolong(-2.1), -3);
    EXPECT_THROW(bending::floortolong(3e9), platform::Error);
}

// Type 32: a leg B along the overall length O, then an arc.
TEST(ArcSolvers, Type32LegAndArc) {
    // A quarter arc of radius 100 after a leg of 50: the arc's chord and
    // height (141, 29 whole), then rise H = floor(K sin p) and
    // O = floor(K cos p + B) with p = atan(70.5 / 71).
    int32_t C = 157, R = 100, K = 0, J = 0, B = 50, O = 0, H = 0;
    bending::solvearcbardims(C, R, K, J, B, O, H);
    const double p = std::atan(70.5 / 71);
    EXPECT_EQ(K, 141);
    EXPECT_EQ(J, 29);
    EXPECT_EQ(H, static_cast<int32_t>(std::floor(141 * std::sin(p))));
    EXPECT_EQ(O, static_cast<int32_t>(std::floor(141 * std::cos(p) + 50)));
    EXPECT_EQ(B, 50);

    // From the overall length: the rise first, the chord from it, then the
    // leg from O; the chord and radius decide the arc.
    C = 0, R = 100, K = 0, J = 0, B = 50, O = 110, H = 0;
    bending::solvearcbardims(C, R, K, J, B, O, H);
    const int32_t rise = static_cast<int32_t>(std::floor(100 - std::sqrt(100.0 * 100 - 60 * 60)));  // 20
    const int32_t chord = static_cast<int32_t>(std::floor(std::sqrt(2.0 * 100 * rise)));          // 63
    EXPECT_EQ(K, chord);
    EXPECT_EQ(C, static_cast<int32_t>(std::lround(4 * std::atan((100 - std::sqrt(10000 - chord * chord / 4.0)) / (chord / 2.0)) * 100)));

    // Fewer than two arc measures: nothing changes.
    C = 0, R = 0, K = 0, J = 12, B = 0, O = 0, H = 0;
    bending::solvearcbardims(C, R, K, J, B, O, H);
    EXPECT_EQ((std::array{C, R, K, J, B, O, H}), (std::array<int32_t, 7>{0, 0, 0, 12, 0, 0, 0}));
}

// Type 13: a leg, then an arc turning more than a quarter circle.
TEST(ArcSolvers, Type13HookArc) {
    const double pi = 3.14159;
    // Arc length to offset: C = 21, R = 10, B = 20.
    {
        int32_t B = 20, K = 0, R = 10, C = 21, H = 0, O = 0, D = 30;
        bending::solvearclegdims(B, K, R, C, H, O, D, 4);
        const double q = 6.28318 * 10 * 0.25;
        const double f = ((21 - q) / q * 90) * pi / 180;
        const double k = 10 * (1 - std::cos(f)) + 20 * std::sin(f);
        EXPECT_EQ(K, std::lround(k));
        const double turn = 21.0 / 10;
        EXPECT_EQ(H, std::lround(10 * std::sin(turn - pi / 2) + 10 + std::sqrt(400.0 - k * k)));
        EXPECT_EQ(O, D + R);
    }
    // Offset to arc length: (1 - cos f) R + B sin f = K holds near 29.2
    // degrees for K = 11; C = (pi/2 + f) R at the best quarter degree.
    {
        int32_t B = 20, K = 11, R = 10, C = 0, H = 0, O = 5, D = 30;
        bending::solvearclegdims(B, K, R, C, H, O, D, 4);
        double bestf = 0, best = 1e9;
        for (int i = 4; i <= 356; ++i) {
            const double f = i / 4.0 * pi / 180;
            const double misfit = std::fabs((1 - std::cos(f)) * 10 + 20 * std::sin(f) - 11);
            if (misfit < best) best = misfit, bestf = f;
        }
        EXPECT_NEAR(bestf * 180 / pi, 29.2, 0.2);
        EXPECT_EQ(C, std::lround((pi / 2 + bestf) * 10));
        EXPECT_EQ(O, 5);  // given, kept
    }
    // A root that cannot be taken is skipped: B stays 0, the rest still runs.
    {
        int32_t B = 0, K = 5, R = 10, C = 0, H = 12, O = 0, D = 7;
        bending::solvearclegdims(B, K, R, C, H, O, D, 4);
        EXPECT_EQ(B, 0);
        EXPECT_EQ(C, std::lround(8 * (pi - 0 - std::atan(5.0 / 2))));  // centre-line radius 10 - 4/2
        EXPECT_EQ(R, 10);
        EXPECT_EQ(O, 17);
    }
}

}  // namespace
