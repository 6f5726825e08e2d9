// The dimension chain as a whole: where one type meets several rules, they
// run in chain order and each sees what the earlier ones filled. Guards the
// overlaps and the ends: T37's two triangle rows; S9E's conditional
// triangle, its D triangle and its O sum; 6A's own rule before the offset
// O of type 6; the 3 family ending the triangles after its first triangle
// and then the chain at its J sum, so that it never gets type 3's O;
// 7C / 7D ending only the triangles; the skip of a missing C carried from
// the offset row to the 3 family's triangle; a typed O kept within one per
// cent; and the bar diameter the rules use, in the job's length unit.
// Every case runs the whole chain, silently.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/state/state.h"
#include "bending/dimensions/dimrules.h"
#include "bending/dimensions/dimrulecases.h"
#include "bending/dimensions/dimruletexts.h"
#include "support/apptest.h"

namespace {

using dimrulecases::Dimcase;

struct Chaincase {
    Dimcase c;
    bool opt302 = false;  // settings line 302 "Y": the CX rule
    bool opt129 = false;  // settings line 129 "Y": offset bend allowances 0
};

class DimRuleChain : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().core.lengthimperial = true;
        app::state().core.sizeimperial = true;
    }
    void check(const Chaincase cases[], std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            const Chaincase& t = cases[i];
            SCOPED_TRACE(dimrulecases::describe(t.c));
            app::state().settings.opt302 = t.opt302;
            app::state().settings.opt129 = t.opt129;
            std::string bendtype = t.c.type;
            bending::Dimvalues d = dimrulecases::dimsof(t.c.given);
            int16_t fail = 0;
            bending::derivemissingdims(5, bendtype, d, fail, t.c.onedimension, t.c.dimindex, 0);
            dimrulecases::expectdims(d, t.c);
            EXPECT_EQ(bendtype, t.c.type);
        }
    }
};

TEST_F(DimRuleChain, OverlappingRulesRunInChainOrder) {
    const Chaincase cases[] = {
        // T37: D from the D H K row, then C from its own row; T37 is no
        // type 37 arc (its type number is 0) and gets no O.
        {{"T37", {{'H', 30}, {'K', 40}}, {{'D', 50}, {'C', 50}}}},
        // S9E: F only with both end legs; D either way; O = C + K + E + K + G
        // over a typed O that is far from it.
        {{"S9E", {{'C', 100}, {'E', 50}, {'G', 30}, {'H', 12}, {'K', 16}, {'O', 500}},
          {{'F', 20}, {'D', 20}, {'O', 212}}}},
        {{"S9E", {{'H', 30}, {'K', 40}}, {{'D', 50}, {'O', 80}}}},
        // 6A's J, then the offset O of type 6 on the new values.
        {{"6A", {{'B', 100}, {'K', 30}}, {{'J', 130}, {'O', 130}}}},
        {{"6", {{'B', 100}, {'K', 30}}, {{'O', 130}}}},
        // Type 3: K from O, C's rise from K, and the offset O agreeing with
        // the typed one.
        {{"3", {{'O', 1000}, {'B', 200}, {'D', 300}, {'F', 100}, {'C', 250}, {'E', 250}},
          {{'K', 200}, {'H', 150}}}},
        // The same legs as a 3A: C from the family's triangle, J from its sum,
        // and no O (type 3's would be 195).
        {{"3A", {{'B', 10}, {'D', 100}, {'F', 5}, {'E', 50}, {'H', 30}, {'K', 40}}, {{'C', 50}, {'J', 230}}}},
        {{"3", {{'B', 10}, {'D', 100}, {'F', 5}, {'E', 50}, {'H', 30}, {'K', 40}}, {{'C', 50}, {'O', 195}}}},
        // Without B the 3A's C stays missing through both of its triangles,
        // and so does its J.
        {{"3A", {{'D', 100}, {'E', 50}, {'H', 30}, {'K', 40}}, {}}},
        // 7C: its second offset ends the triangles, not the chain: O follows.
        {{"7C", {{'A', 10}, {'D', 100}, {'E', 50}, {'H', 30}, {'K', 40}}, {{'C', 50}, {'J', 40}, {'O', 180}}}},
        // 7A without A: C stays missing, and the family's O counts K once.
        {{"7A", {{'D', 100}, {'E', 50}, {'H', 30}, {'K', 40}}, {{'O', 140}}}},
    };
    check(cases, std::size(cases));
}

TEST_F(DimRuleChain, WorkedCasesOfTheChain) {
    const Chaincase cases[] = {
        {{"CX", {{'B', 100}}, {{'C', 314}}}, true},
        {{"CX", {{'B', 100}}, {}}},
        {{"S34", {{'D', 100}, {'B', 50}, {'H', 30}}, {{'O', 140}}}},
        {{"T4", {{'B', 100}, {'D', 100}, {'K', 120}}, {{'H', 159}}}, false, true},
        {{"25B", {{'K', 80}, {'J', 30}, {'E', 50}}, {{'C', 50}, {'H', 30}}}},
        {{"T18", {{'O', 100}, {'H', 40}, {'J', 36}}, {{'D', 70}}}},
        {{"T44", {{'H', 30}, {'K', 40}, {'O', 100}, {'J', 10}}, {{'C', 50}, {'G', 200}}}},
        // A typed O within one per cent of the recomputed one stays typed.
        {{"S9E", {{'C', 100}, {'K', 20}, {'E', 50}, {'G', 30}, {'O', 221}}, {}}},
    };
    check(cases, std::size(cases));
}

// The T3F legs and the 13 family's arc lie on the bar's diameter, taken in
// the job's length unit: a #4 bar is 2 quarter inches, or 13 mm in a metric
// job (not 2 mm).
TEST_F(DimRuleChain, BarDiameterInTheJobsLengthUnit) {
    EXPECT_DOUBLE_EQ(bending::dimbardiameter(4), 2.0);
    auto run = [](const char* type, bending::Dimvalues& d) {
        std::string bendtype = type;
        int16_t fail = 0;
        bending::derivemissingdims(4, bendtype, d, fail, 0, 0, 0);
    };
    constexpr int B = 2, C = 3, O = 9, H = 10, K = 11, R = 12;

    // T3F: H = half the diameter + O / 3.414, floored; K = H; C = O - 2 H.
    bending::Dimvalues d{};
    d[O] = 1000;
    run("T3F", d);
    EXPECT_EQ(d[H], 293);  // 1 + 292.91

    app::state().core.lengthimperial = false;
    app::state().core.lengthmetric = true;
    EXPECT_DOUBLE_EQ(bending::dimbardiameter(4), 13.0);
    EXPECT_DOUBLE_EQ(bending::dimbardiameter(5), 16.0);
    d = {};
    d[O] = 1000;
    run("T3F", d);
    EXPECT_EQ(d[H], 299);  // 6.5 + 292.91
    EXPECT_EQ(d[K], 299);
    EXPECT_EQ(d[C], 402);

    // 13: the leg B and arc C from the height, on the centre line at
    // R - d / 2 = 93.5 mm: B = sqrt(100^2 + 50^2 - 93.5^2) = 61.3.
    d = {};
    d[R] = 100, d[K] = 200, d[H] = 150;
    run("13", d);
    EXPECT_EQ(d[B], 61);
    EXPECT_EQ(d[C], 343);
}

}  // namespace

namespace {

// The chain's index of the rules' declarations answers as a walk of the
// rules testing their own declarations would: every rule that names the
// text (exactly, or trimmed in any case), its number or a family it is in,
// and every rule declared for no types. Numbers are also tried apart from
// the texts that give them.
TEST(ChainRuleIndex, AnswersAsAWalkOfTheDeclarations) {
    std::vector<std::string> texts = dimruletesting::chaintypetexts();
    for (const char* odd : {"LONGCODE", "T7AB", "3A  ", "s4b", " 37c", "t18"}) texts.emplace_back(odd);
    texts.push_back(std::string(1, '\0'));
    const std::span<const bending::Dimrule> rules = bending::chainrules();
    std::size_t declared = 0;
    for (const bending::Dimrule& rule : rules) declared += rule.declared;
    EXPECT_GT(declared, 0u);
    EXPECT_LT(declared, rules.size());  // a rule left without a declaration runs for every type
    for (const std::string& text : texts) {
        const std::string typetext = app::trimnulls(text);
        const int16_t own = bending::dimtypenumber(typetext);
        for (int16_t number : {own, int16_t{0}, int16_t{3}, int16_t{7}, int16_t{12}, int16_t{34}, int16_t{35},
                               int16_t{99}, int16_t{1000}}) {
            std::string bendtype = text;
            bending::Dimvalues d{};
            int16_t fail = 0;
            const bending::Dimwork w{5, bendtype, typetext, number, d, fail, 0, 0, 0};
            std::vector<std::size_t> walked;
            for (std::size_t r = 0; r < rules.size(); ++r)
                if (rules[r].takes(w)) walked.push_back(r);
            EXPECT_EQ(bending::chainrulesfor(w), walked) << "'" << text << "' " << number;
        }
    }
}

}  // namespace
