// The remaining triangle rules of the stretch: each row tried on its own
// so a type may get several triangles in row order; the 3 family ending
// the stretch after its first triangle; the T18 run borrowed in R (always
// cleared) giving D, or O from the run; type 35's F from O and its two
// forms under the alternate bend set; T44's G always O + 2 (J + K); the
// T11 / type 46 and type 19 forms by their settings. Exact type texts
// everywhere but the 46B / 46C exclusion.
#include <gtest/gtest.h>

#include "app/state/state.h"
#include "bending/dimensions/dimrulecases.h"
#include "support/apptest.h"

namespace {

using bending::Ruleend;
using dimrulecases::Casework;
using dimrulecases::Dimcase;
using dimrulecases::Letters;

struct Case {
    Dimcase c;
    bool opt289 = false;     // settings line 289 holds 2
    bool variant101 = false; // settings line 312 holds 101
};

class TriangleDimRules : public testsupport::AppTest {
protected:
    void check(const Case cases[], std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            const Case& t = cases[i];
            SCOPED_TRACE(dimrulecases::describe(t.c) + (t.opt289 ? " line 289 at 2" : "") +
                         (t.variant101 ? " line 312 at 101" : ""));
            app::state().settings.opt289 = t.opt289;
            app::state().settings.variant101 = t.variant101;
            Casework cw(t.c);
            dimrulecases::rungroups(cw.w, {bending::othertrianglerules()});
            dimrulecases::expectdims(cw.d, t.c);
            EXPECT_EQ(cw.failflag, 0);
        }
    }
};

TEST_F(TriangleDimRules, PlainRowsInTheirOrder) {
    const Case cases[] = {
        {{"6", {{'H', 30}, {'K', 40}}, {{'C', 50}}}},
        {{"T3F", {{'H', 30}, {'K', 40}}, {{'C', 50}}}},
        {{"36B", {{'C', 50}, {'K', 40}}, {{'H', 30}}}},  // rows 1 and 28: the second finds it complete
        // Types 3 and 4 with an F leg have a second offset E.
        {{"3", {{'F', 5}, {'H', 30}, {'K', 40}}, {{'E', 50}}}},
        {{"4", {{'H', 30}, {'K', 40}}, {}}},
        // S9E gets F only with both end legs, and D in any case.
        {{"S9E", {{'G', 5}, {'H', 30}, {'K', 40}}, {{'D', 50}}}},
        {{"S9E", {{'E', 10}, {'G', 5}, {'H', 30}, {'K', 40}}, {{'F', 50}, {'D', 50}}}},
        {{"T88", {{'H', 30}, {'K', 40}}, {{'F', 50}, {'D', 50}}}},
        {{"S22", {{'H', 30}, {'K', 40}, {'J', 30}, {'R', 40}}, {{'E', 50}, {'B', 50}}}},
        {{"T39", {{'H', 30}, {'K', 40}, {'J', 30}, {'R', 40}}, {{'E', 50}, {'F', 50}}}},
        // T37: D from row 12 before C from its own row.
        {{"T37", {{'H', 30}, {'K', 40}}, {{'D', 50}, {'C', 50}}}},
        // T7A: D H K, then B from H and J.
        {{"T7A", {{'H', 30}, {'K', 40}, {'J', 40}}, {{'D', 50}, {'B', 50}}}},
        {{"T7D", {{'H', 30}, {'K', 40}, {'J', 30}, {'R', 40}}, {{'C', 50}, {'D', 50}}}},
        {{"12", {{'H', 30}, {'K', 40}}, {{'D', 50}}}},
        {{"12A", {{'H', 30}, {'K', 40}}, {{'D', 50}}}},
        {{"12C", {{'H', 30}, {'K', 40}}, {{'B', 50}}}},  // type number 0, listed by text
        {{"T47", {{'H', 30}, {'K', 40}, {'J', 30}, {'R', 40}}, {{'B', 50}, {'C', 50}}}},
        {{"T62", {{'O', 30}, {'E', 40}}, {{'B', 50}}}},
        {{"T93", {{'C', 30}, {'R', 40}, {'F', 30}, {'D', 40}}, {{'B', 50}, {'E', 50}}}},
        // Exact texts: t37 is nothing here.
        {{"t37", {{'H', 30}, {'K', 40}}, {}}},
    };
    check(cases, std::size(cases));
}

// Codes from the start, middle and end of the longer type lists find their
// rows, and only by the exact text; the listed type numbers find theirs.
TEST_F(TriangleDimRules, ListedCodesFindTheirRows) {
    const Letters legs{{'H', 30}, {'K', 40}, {'J', 30}, {'R', 40}};
    const Case cases[] = {
        {{"T18", {{'H', 30}, {'K', 40}}, {{'C', 50}}}},
        {{"T26", {{'H', 30}, {'K', 40}}, {{'C', 50}}}},
        {{"RLY", {{'H', 30}, {'K', 40}}, {{'C', 50}}}},
        {{"72A", {{'H', 30}, {'K', 40}}, {{'F', 50}}}},
        {{"S5C", {{'H', 30}, {'K', 40}}, {{'F', 50}}}},
        {{"T92", {{'H', 30}, {'K', 40}}, {{'E', 50}}}},
        {{"S9H", legs, {{'F', 50}, {'D', 50}}}},
        {{"T3C", {{'H', 30}, {'K', 40}}, {{'C', 50}}}},
        {{"T3J", {{'H', 30}, {'K', 40}}, {{'C', 50}}}},
        {{"RR", {{'H', 30}, {'K', 40}}, {{'D', 50}}}},
        {{"T64", {{'H', 30}, {'K', 40}}, {{'D', 50}}}},
        {{"S29", legs, {{'C', 50}, {'D', 50}}}},
        {{"S9U", legs, {{'B', 50}, {'D', 50}}}},
        {{"S9S", {{'H', 30}, {'K', 40}}, {{'B', 50}}}},
        {{"S25", legs, {{'C', 50}, {'D', 50}}}},
        {{"T50", {{'H', 30}, {'K', 40}}, {{'B', 50}}}},
        {{"T58", legs, {{'B', 50}, {'C', 50}}}},
        {{"T63", {{'H', 30}, {'K', 40}}, {{'C', 50}, {'D', 50}}}},
        {{"36B", {{'H', 30}, {'K', 40}}, {{'C', 50}}}},
        // By type number, lettered or not.
        {{"36", {{'H', 30}, {'K', 40}}, {{'C', 50}}}},
        {{"27A", {{'H', 30}, {'K', 40}}, {{'C', 50}}}},
        {{"21", {{'H', 30}, {'K', 40}}, {{'D', 50}}}},
        {{"16B", {{'H', 30}, {'K', 40}}, {{'D', 50}}}},
        // Not named: a part of a code, a code run into the next, another case.
        {{"T3", {{'H', 30}, {'K', 40}}, {}}},
        {{"T9", {{'H', 30}, {'K', 40}}, {}}},
        {{"T88 T87", {{'H', 30}, {'K', 40}}, {}}},
        {{"s9s", {{'H', 30}, {'K', 40}}, {}}},
    };
    check(cases, std::size(cases));
}

TEST_F(TriangleDimRules, TheThreeFamilyEndsTheStretch) {
    for (const char* type : {"3A", "15", "3D"}) {
        // F given: without the end, row 9 (type number 3) would fill E.
        const Dimcase c{type, {{'F', 5}, {'H', 30}, {'K', 40}}, {{'C', 50}}};
        SCOPED_TRACE(type);
        Casework cw(c);
        EXPECT_EQ(dimrulecases::rungroups(cw.w, {bending::othertrianglerules()}), Ruleend::endtriangles);
        dimrulecases::expectdims(cw.d, c);
    }
    Casework cw(Dimcase{"3", {}, {}});
    EXPECT_EQ(dimrulecases::rungroups(cw.w, {bending::othertrianglerules()}), Ruleend::next);
}

TEST_F(TriangleDimRules, SumRules) {
    const Case cases[] = {
        // T18: the run O - H in R gives D (69.97 rounded half up); R cleared.
        {{"T18", {{'O', 100}, {'H', 40}, {'J', 36}}, {{'D', 70}}}},
        {{"T18", {{'O', 100}, {'H', 40}, {'J', 36}, {'R', 9}}, {{'D', 70}, {'R', 0}}}},
        // Without O the triangle fills the run, and O = run + H.
        {{"T18", {{'H', 40}, {'D', 50}, {'J', 30}, {'R', 9}}, {{'O', 80}, {'R', 0}}}},
        // Without H nothing gives O.
        {{"T18", {{'D', 50}, {'J', 30}}, {}}},
        // Type 35: F = O - (C + K) for a plain "35" with E or R, never below 0.
        {{"35", {{'E', 300}, {'O', 500}, {'C', 100}, {'K', 150}}, {{'F', 250}, {'R', 166}}}},
        {{"35", {{'E', 10}, {'O', 200}, {'C', 100}, {'K', 150}}, {}}},
        {{"35A", {{'E', 10}, {'O', 500}, {'C', 100}, {'K', 150}}, {}}},
        {{"35", {{'E', 10}, {'O', 500}, {'C', 100}, {'K', 150}, {'F', 7}}, {{'R', 7}}}},  // a given F stays
        // The alternate bend set: triangle D J O, then E R K.
        {{"35", {{'J', 30}, {'O', 50}, {'R', 30}, {'K', 40}}, {{'D', 58}, {'E', 50}}}, true},
        // T44: C from the offset, G = O + 2 (J + K) whatever G held.
        {{"T44", {{'H', 30}, {'K', 40}, {'O', 100}, {'J', 10}}, {{'C', 50}, {'G', 200}}}},
        {{"T44", {{'O', 100}, {'G', 77}}, {{'G', 100}}}},
    };
    check(cases, std::size(cases));
}

TEST_F(TriangleDimRules, FormsBySettings) {
    const Case cases[] = {
        {{"T11", {{'H', 30}, {'K', 40}}, {{'E', 50}}}},
        {{"T11", {{'H', 30}, {'K', 40}}, {{'C', 50}}}, true},
        {{"46", {{'H', 30}, {'K', 40}}, {{'E', 50}}}},
        {{"46A", {{'H', 30}, {'K', 40}}, {{'D', 50}}}, true},
        // 46B and 46C have their own rows earlier, in any case of letters.
        {{"46B", {{'H', 30}, {'K', 40}}, {}}},
        {{"46c", {{'H', 30}, {'K', 40}}, {}}},
        {{"19", {{'J', 30}, {'K', 40}, {'F', 50}, {'H', 30}}, {{'D', 50}, {'B', 58}}}},
        {{"19", {{'H', 30}, {'K', 40}}, {{'D', 50}, {'B', 50}}}, false, true},
    };
    check(cases, std::size(cases));
}

}  // namespace
