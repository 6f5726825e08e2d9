// The direct rules of the dimension chain: CX's C from B only with its
// setting and only when C is missing (ending the chain when it fills C);
// the T1 family's equal sides (G from A only with its setting, F only for
// T1A, a given side kept); S34's O as D plus the runs of its inclined legs,
// rounded at each leg, replacing O only when it differs by more than four
// units (and only then ending the chain); the T60 family's arc length and
// radius, always ending the chain. Every slot a case does not name must
// come back unchanged.
#include <gtest/gtest.h>

#include "app/state/state.h"
#include "bending/dimensions/dimrulecases.h"
#include "support/apptest.h"

namespace {

using bending::Ruleend;
using dimrulecases::Casework;
using dimrulecases::Dimcase;

struct Case {
    Dimcase c;
    Ruleend end;
    bool opt302 = false;
    bool opt357 = false;
};

class DirectDimRules : public testsupport::AppTest {
protected:
    void check(std::span<const Case> cases) {
        for (const Case& t : cases) {
            SCOPED_TRACE(dimrulecases::describe(t.c) + (t.opt302 ? " line 302 Y" : "") +
                         (t.opt357 ? " line 357 Y" : ""));
            app::state().settings.opt302 = t.opt302;
            app::state().settings.opt357 = t.opt357;
            Casework cw(t.c);
            const Ruleend end =
                dimrulecases::rungroups(cw.w, {bending::leadingdirectrules(), bending::trailingdirectrules()});
            dimrulecases::expectdims(cw.d, t.c);
            EXPECT_EQ(end, t.end);
        }
    }
};

TEST_F(DirectDimRules, CircumferenceOfCXOnlyWithItsSetting) {
    const Case cases[] = {
        {{"CX", {{'B', 100}}, {{'C', 314}}}, Ruleend::endchain, true},  // 314.159
        {{"CX", {{'B', 100}}, {}}, Ruleend::next, false},
        {{"CX", {{'B', 100}, {'C', 5}}, {}}, Ruleend::next, true},  // a given C stays
        {{"CX", {}, {}}, Ruleend::endchain, true},                   // B is not tested: C 0
        {{"CX", {{'B', 2000000000}}, {}}, Ruleend::endchain, true},  // overflow: C stays 0
        {{"cx", {{'B', 100}}, {}}, Ruleend::next, true},             // exact type text
    };
    check(cases);
}

TEST_F(DirectDimRules, EqualSidesOfTheT1Family) {
    const Case cases[] = {
        {{"T1", {{'A', 50}}, {}}, Ruleend::next},
        {{"T1", {{'A', 50}}, {{'G', 50}}}, Ruleend::next, false, true},
        {{"T1", {{'A', 50}, {'G', 20}}, {}}, Ruleend::next, false, true},
        {{"T1", {{'B', 80}, {'C', 40}}, {{'D', 80}, {'E', 40}}}, Ruleend::next},
        {{"T1", {{'B', 80}, {'D', 30}, {'C', 40}, {'E', 45}}, {}}, Ruleend::next},
        {{"T2", {{'B', 80}}, {{'D', 80}}}, Ruleend::next},  // only T1A sets F
        {{"T1A", {{'B', 80}}, {{'D', 80}, {'F', 80}}}, Ruleend::next},
        {{"T1A", {{'B', 80}, {'F', 10}}, {{'D', 80}}}, Ruleend::next},
        {{"T1B", {{'B', 80}}, {}}, Ruleend::next},
    };
    check(cases);
}

TEST_F(DirectDimRules, OverallOfS34FromItsInclinedLegs) {
    const Case cases[] = {
        // D 100 plus the run 40 of B 50 over H 30.
        {{"S34", {{'D', 100}, {'B', 50}, {'H', 30}}, {{'O', 140}}}, Ruleend::endchain},
        {{"S34", {{'D', 100}, {'B', 50}, {'H', 30}, {'O', 130}}, {{'O', 140}}}, Ruleend::endchain},
        // Within four units the typed O stands and the chain goes on.
        {{"S34", {{'D', 100}, {'B', 50}, {'H', 30}, {'O', 137}}, {}}, Ruleend::next},
        {{"S34", {{'D', 100}, {'B', 50}, {'H', 30}, {'O', 144}}, {}}, Ruleend::next},
        {{"S34", {{'D', 100}, {'B', 50}, {'H', 30}, {'O', 145}}, {{'O', 140}}}, Ruleend::endchain},
        // A leg no longer than its rise adds nothing; without a rise it adds itself.
        {{"S34", {{'D', 100}, {'B', 30}, {'H', 30}}, {{'O', 100}}}, Ruleend::endchain},
        {{"S34", {{'D', 100}, {'B', 30}}, {{'O', 130}}}, Ruleend::endchain},
        // The sum is rounded at each leg: 7.416 twice gives 14, not 15.
        {{"S34", {{'B', 8}, {'H', 3}, {'C', 8}, {'J', 3}}, {{'O', 14}}}, Ruleend::endchain},
        {{"S34", {{'E', 50}, {'R', 30}, {'F', 50}, {'K', 40}}, {{'O', 70}}}, Ruleend::endchain},
        {{"S34", {}, {}}, Ruleend::next},
        {{"S34A", {{'D', 100}, {'B', 50}, {'H', 30}}, {}}, Ruleend::next},
    };
    check(cases);
}

TEST_F(DirectDimRules, ArcLengthAndRadiusOfTheT60Family) {
    const Case cases[] = {
        {{"T60", {{'R', 100}}, {{'C', 314}}}, Ruleend::endchain},  // 314.159
        {{"T59", {{'C', 314}}, {{'R', 100}}}, Ruleend::endchain},  // 99.949
        {{"T36", {{'R', 50}}, {{'C', 157}}}, Ruleend::endchain},   // 157.0795: half up is still 157
        {{"T36", {{'C', 11}}, {{'R', 4}}}, Ruleend::endchain},     // 3.501 half up
        {{"T60", {{'C', 300}, {'R', 100}}, {}}, Ruleend::endchain},
        {{"T60", {}, {}}, Ruleend::endchain},  // ends the chain even with nothing to do
        {{"T61", {{'R', 100}}, {}}, Ruleend::next},
    };
    check(cases);
}

// Through the whole chain: the CX circumference and the S34 overall come
// out as the rules make them.
TEST_F(DirectDimRules, ThroughTheChain) {
    app::state().settings.opt302 = true;
    bending::Dimvalues d{};
    d[2] = 100;
    std::string type = "CX";
    int16_t fail = 0;
    bending::derivemissingdims(5, type, d, fail, 0, 0, -1);
    EXPECT_EQ(d[3], 314);

    d = {};
    d[4] = 100, d[2] = 50, d[10] = 30;
    type = "S34";
    bending::derivemissingdims(5, type, d, fail, 0, 0, -1);
    EXPECT_EQ(d[9], 140);
    EXPECT_EQ(fail, 0);
}

}  // namespace
