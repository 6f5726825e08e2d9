// The tie diagonals with bend allowances: a missing T4 / T4A diagonal from
// the side B and the other diagonal, first plainly and then with the
// offset allowances of that slope taken off the side (none with settings
// line 129), only while the known diagonal is shorter than B + D, a root
// of a negative value leaving the diagonal missing; the four equal sides
// from both diagonals only when none is given; T21 / T54's E as the
// allowed diagonal of B and C, and D as half of B, halves to even.
#include <gtest/gtest.h>

#include "app/state/state.h"
#include "bending/dimensions/dimrulecases.h"
#include "support/apptest.h"

namespace {

using dimrulecases::Casework;
using dimrulecases::Dimcase;

class TieDiagonalRules : public testsupport::AppTest {
protected:
    void check(std::span<const Dimcase> cases, int16_t sizeno = 5) {
        for (const Dimcase& c : cases) {
            SCOPED_TRACE(dimrulecases::describe(c) + " size " + std::to_string(sizeno));
            Casework cw(c, sizeno);
            EXPECT_EQ(dimrulecases::rungroups(cw.w, {bending::allowancediagonalrules()}), bending::Ruleend::next);
            dimrulecases::expectdims(cw.d, c);
            EXPECT_EQ(cw.failflag, 0);
        }
    }
};

TEST_F(TieDiagonalRules, WithoutAllowances) {
    app::state().settings.opt129 = true;
    const Dimcase cases[] = {
        // floor(sqrt(199.5^2 - 120^2)) = 159, twice over.
        {"T4", {{'B', 100}, {'D', 100}, {'K', 120}}, {{'H', 159}}},
        {"T4A", {{'B', 100}, {'D', 100}, {'H', 120}}, {{'K', 159}}},
        // The side taken is B, though the limit is B + D.
        {"T4", {{'B', 100}, {'D', 150}, {'K', 120}}, {{'H', 159}}},
        {"T4", {{'B', 100}, {'D', 100}, {'K', 250}}, {}},  // not below B + D
        {"T4", {{'B', 100}, {'D', 150}, {'K', 210}}, {}},  // 210 above 199.5: no root
        {"T4", {{'B', 10}, {'D', 100}, {'K', 50}}, {}},    // no root: H stays missing
        {"T4", {{'D', 100}, {'K', 120}}, {}},              // B missing
        {"T4", {{'B', 100}, {'D', 100}, {'H', 60}, {'K', 120}}, {}},
        // Both diagonals and no side: 100.5 rounds to even.
        {"T4", {{'H', 120}, {'K', 160}}, {{'B', 100}, {'C', 100}, {'D', 100}, {'E', 100}}},
        {"T4", {{'H', 120}, {'K', 160}, {'C', 5}}, {}},
        {"T21", {{'B', 100}, {'C', 60}}, {{'E', 59}, {'D', 50}}},  // 58.31
        {"T54", {{'B', 101}, {'C', 60}, {'E', 70}}, {{'D', 50}}},  // 50.5
        {"T21", {{'B', 103}, {'D', 9}}, {}},                       // no C: no E; D kept
        {"T21", {{'B', 103}}, {{'D', 52}}},                        // 51.5
        {"T4B", {{'B', 100}, {'D', 100}, {'K', 120}}, {}},
        {"t21", {{'B', 100}, {'C', 60}}, {}},
    };
    check(cases);
}

TEST_F(TieDiagonalRules, WithAllowances) {
    // Slope 159 / 120 lies past the table: the flattest row (P 19, L 14)
    // gives a bend allowance of 4 (14 - sqrt(9.5^2 + 9.5^2)) = 2.2599, and
    // each size step above #3 a quarter of a unit, 4 x 0.25 a step.
    //   #3: floor(sqrt((2 (100 - 2.2599 - 0.25))^2 - 120^2)) = 153
    //   #5: floor(sqrt((2 (100 - 4.2599 - 0.25))^2 - 120^2)) = 148
    check(std::vector<Dimcase>{{"T4", {{'B', 100}, {'D', 100}, {'K', 120}}, {{'H', 153}}}}, 3);
    check(std::vector<Dimcase>{{"T4", {{'B', 100}, {'D', 100}, {'K', 120}}, {{'H', 148}}}}, 5);
    // The first, plain value stands when the allowances leave no root:
    // sqrt(199.5^2 - 199^2) = 14.1, but at slope 14 / 199 the steepest row
    // takes 13.3 off the side, and 2 (100 - 13.3 - 0.25) is below 199.
    check(std::vector<Dimcase>{{"T4", {{'B', 100}, {'D', 100}, {'K', 199}}, {{'H', 14}}}}, 5);
}

// Through the whole chain: T4 with line 129 on.
TEST_F(TieDiagonalRules, ThroughTheChain) {
    app::state().settings.opt129 = true;
    bending::Dimvalues d = dimrulecases::dimsof({{'B', 100}, {'D', 100}, {'K', 120}});
    std::string type = "T4";
    int16_t fail = 0;
    bending::derivemissingdims(5, type, d, fail, 0, 0, -1);
    EXPECT_EQ(d[10], 159);
}

}  // namespace
