// The half-leg triangles and the 3, 4 and 7 offsets of the triangle
// stretch: half of K put into a borrowed slot for the triangle and K taken
// back from it, the borrowed slot always cleared (a value the line had
// there is lost), each run reading K afresh; the inclined leg C left
// missing for a type 3 or 4 line without B, or a 7-family line without A,
// unless C is recomputed on request; and 7C / 7D ending the stretch once
// their second offset is fixed.
#include <gtest/gtest.h>

#include "bending/dimensions/dimrulecases.h"
#include "support/apptest.h"

namespace {

using bending::Ruleend;
using dimrulecases::Casework;
using dimrulecases::Dimcase;

class HalflegDimRules : public testsupport::AppTest {
protected:
    // The stretch from this group on, as the chain walks it.
    static Ruleend run(Casework& cw) {
        return dimrulecases::rungroups(cw.w, {bending::halflegtrianglerules(), bending::othertrianglerules()});
    }
};

TEST_F(HalflegDimRules, HalfOfKAsALegInABorrowedSlot) {
    const Dimcase cases[] = {
        // 25B borrows A: C from J and K / 2, then H from E and K / 2.
        {"25B", {{'K', 80}, {'J', 30}, {'E', 50}}, {{'C', 50}, {'H', 30}}},
        // K derived by the first run is the K of the second; E and H both
        // missing leave the second triangle nothing to fill.
        {"25B", {{'C', 50}, {'J', 30}}, {{'K', 80}}},
        // A typed A is lost to the borrowing; R is no slot of 25B's and stays.
        {"25B", {{'A', 7}, {'K', 80}, {'J', 30}, {'E', 50}, {'R', 9}}, {{'A', 0}, {'C', 50}, {'H', 30}}},
        // Other type-25 texts borrow R.
        {"25", {{'C', 50}, {'H', 30}, {'E', 50}}, {{'K', 80}}},
        {"25A", {{'K', 80}, {'H', 30}, {'R', 9}}, {{'C', 50}, {'E', 50}, {'R', 0}}},
        // K / 2 rounds halves to even: 81 gives 40 (41 would give C 51).
        {"25", {{'K', 81}, {'H', 30}}, {{'C', 50}, {'E', 50}}},
        {"74", {{'K', 60}, {'H', 40}}, {{'C', 50}, {'D', 50}}},
        {"74B", {{'K', 60}, {'H', 40}, {'D', 12}}, {{'C', 50}}},  // a given D stays
        {"S20", {{'B', 50}, {'H', 40}}, {{'K', 60}, {'D', 50}}},
        {"S21", {{'K', 60}, {'H', 40}, {'R', 5}}, {{'B', 50}, {'D', 50}, {'R', 0}}},
        // The plain D H K offsets of row 1 borrow nothing.
        {"26B", {{'H', 30}, {'K', 40}, {'R', 5}}, {{'D', 50}}},
        {"S5B", {{'D', 50}, {'K', 40}}, {{'H', 30}}},
        // Exact type texts: a lower-case 74 is not a 74.
        {"74a", {{'K', 60}, {'H', 40}}, {}},
    };
    for (const Dimcase& c : cases) {
        SCOPED_TRACE(dimrulecases::describe(c));
        Casework cw(c);
        EXPECT_EQ(run(cw), Ruleend::next);
        dimrulecases::expectdims(cw.d, c);
        EXPECT_EQ(cw.failflag, 0);
    }
}

TEST_F(HalflegDimRules, OffsetsWithoutTheirPlacingLegLeaveCMissing) {
    constexpr int C = 3, E = 5;
    const Dimcase cases[] = {
        // Types 3 and 4 need B; every text of those numbers.
        {"3", {{'H', 30}, {'K', 40}}, {}},
        {"3", {{'B', 10}, {'H', 30}, {'K', 40}}, {{'C', 50}}},
        {"4C", {{'B', 10}, {'H', 30}, {'K', 40}}, {{'C', 50}}},
        {"3", {{'H', 30}, {'K', 40}}, {{'C', 50}}, -1, C},  // C recomputed on request
        {"3", {{'H', 30}, {'K', 40}}, {}, -1, E},           // another slot: still skipped
        // The switch stays set for the 3 family's own triangle further on.
        {"3A", {{'H', 30}, {'K', 40}}, {}},
        {"3A", {{'B', 10}, {'H', 30}, {'K', 40}}, {{'C', 50}}},
        // A C that is given is worked normally: a leg from it.
        {"3", {{'C', 50}, {'K', 40}}, {{'H', 30}}},
        // The 7 family needs A, in any case of letters; any single-dimension
        // recompute lifts the skip.
        {"7A", {{'H', 30}, {'K', 40}}, {}},
        {"7A", {{'H', 30}, {'K', 40}}, {{'C', 50}}, -1, E},
        {"7a", {{'A', 10}, {'H', 30}, {'K', 40}}, {{'C', 50}}},
        {"7", {{'A', 10}, {'H', 30}, {'K', 40}}, {{'C', 50}}},
        // 7E is type number 7 but not of the family: no triangle here.
        {"7E", {{'A', 10}, {'H', 30}, {'K', 40}}, {}},
    };
    for (const Dimcase& c : cases) {
        SCOPED_TRACE(dimrulecases::describe(c));
        Casework cw(c);
        run(cw);
        dimrulecases::expectdims(cw.d, c);
    }

    // The switch outlives the row for the next triangle with hypotenuse C.
    Casework cw(Dimcase{"4", {{'H', 30}, {'K', 40}}, {}});
    for (bending::Dimrule rule : bending::halflegtrianglerules()) rule(cw.w);
    EXPECT_EQ(cw.w.skipmissingc, -1);
}

TEST_F(HalflegDimRules, SevenCAndDEndTheStretchOnceTheirSecondOffsetIsFixed) {
    struct Case {
        Dimcase c;
        Ruleend end;
    };
    const Case cases[] = {
        {{"7C", {{'A', 10}, {'E', 50}, {'H', 30}}, {{'J', 40}}}, Ruleend::endtriangles},
        {{"7D", {{'A', 10}, {'D', 10}, {'G', 10}, {'H', 30}, {'J', 40}}, {{'E', 50}}}, Ruleend::endtriangles},
        // E 0 and G 0: no second offset, the stretch goes on.
        {{"7C", {{'A', 10}, {'D', 10}, {'H', 30}, {'J', 40}}, {}}, Ruleend::next},
        // The comparison is exact here.
        {{"7c", {{'A', 10}, {'E', 50}, {'H', 30}}, {}}, Ruleend::next},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(dimrulecases::describe(t.c));
        Casework cw(t.c);
        EXPECT_EQ(run(cw), t.end);
        dimrulecases::expectdims(cw.d, t.c);
    }
}

}  // namespace
