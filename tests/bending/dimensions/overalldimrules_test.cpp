// The overall dimension rules that end the dimension chain: the entry test
// (only the types it lists get anything), the dispatch order (4A, 4C, 7B,
// 10C, 14X, 33A get their own rule, never their type number's; 6A gets
// its own and then type 6's), the plain O sums, the runs of inclined legs
// of the offset types, the two-sided offsets 4A, 6A, 14X, 14 and 19 (both
// sides completed from O through a scratch run that is cleared again, and
// the settings that switch 14 and 19 off), and the semicircles 10 and 10C.
// Every case checks the whole line: no other dimension changes.
#include <gtest/gtest.h>

#include <string>

#include "app/state/state.h"
#include "bending/dimensions/derivemissingdims.h"
#include "bending/dimensions/dimruletesting.h"
#include "support/apptest.h"

namespace {

using dimruletesting::dimstext;
using dimruletesting::runtail;
using dimruletesting::withchanges;

constexpr int O = 9;

struct Case {
    const char* type;
    const char* given;
    const char* changes;  // letters written over the given ones; every other slot stays
};

class OverallDimRules : public testsupport::AppTest {
protected:
    void check(std::initializer_list<Case> cases) {
        for (const Case& t : cases) {
            SCOPED_TRACE(std::string(t.type) + ": " + t.given);
            const auto tail = runtail(t.type, t.given);
            EXPECT_EQ(dimstext(tail.d), dimstext(withchanges(t.given, t.changes)));
            EXPECT_EQ(tail.end, bending::Ruleend::endchain);
        }
    }
};

TEST_F(OverallDimRules, EntryTestAndPlainSums) {
    check({
        {"S9E", "C100 K20 E50 G30 O500", "O220"},  // K counted twice; a given O is overwritten
        {"35", "C100 K20 F5 J7", "O125"},
        {"35B", "C100 K20 F5 J7", "O125"},
        {"35A", "C100 K20 F5 J7", "O132"},
        {"33A", "B1 D2 F4 K8 R16", "O31"},
        {"33B", "B1 D2 F4 K8 R16", "O27"},
        {"12C", "C100 K20 E5", "O120"},
        {"7C", "D100 K20 J5 C9", "O125"},
        {"7D", "D100 K20 J5", "O125"},
        {"12", "C100 K20 E5", "O125"},
        {"12A", "C100 K20 E5 O7", ""},  // passes the entry and matches no row
        {"15A", "C100 K20 E5 O7", ""},
        {"40", "C100 K20 E5 O7", ""},
        {"8", "C100 K20 E5 O7", ""},  // not let in
        {"T7", "D100 K20 C5", ""},
    });
}

TEST_F(OverallDimRules, RunsOfInclinedLegs) {
    check({
        {"4C", "R10 B20 D30 F40 J50 C500 H300", "O550"},
        {"4C", "R10 B20 D30 F40 J50 C500 H500", "O150"},  // no run when C is not above H
        {"4C", "R10 E5000 K3000", "O4010"},
        {"4C", "R10 C40000 H1", "O10"},  // a run beyond 16 bits counts 0
        {"T50", "D1414 E100 J50", "O1125"},
        {"T50", "D1414 E100 J50 O900", ""},
        {"T50", "D1414 E100", ""},
        {"7B", "D100 C50 E50 K10", "O120"},
        {"7B", "D100 C50 E40 K10", "O110"},
        {"7B", "D100 C50 E50 K10 O99", ""},
        {"7", "D100 E50 K10", "O110"},
        {"7A", "D100 C1 E50 K10 O99", "O120"},
        // Offset types: K counts as each inclined leg's run ...
        {"3", "B100 D200 F100 K50 C80 E80 H60", "O500"},
        {"3", "B100 D200 F100 K50 E80 H60", "O450"},
        {"5", "B100 D200 F100 K50 C80 E80 H60", "O450"},
        {"33", "B100 D200 F100 K50 C80 H60", "O450"},
        // ... without K each leg's own run over H.
        {"3", "B100 D200 F100 E500 H300", "O800"},
        {"4", "B100 D200 F100 C500 E500 H300", "O1200"},
        {"6", "C50 H60 O77", ""},
        {"5", "C80 O77", "O0"},
        {"27", "B100 D200 F100", "O400"},
        {"22A", "B100 D100 F100 C500 H300", "O700"},
        {"22A", "B100 D100 F100 C500 H300 E200", "O0"},
        {"23", "B100 D100 F100 C500 H300 E500 K400", "O1000"},
        {"22", "C50 H60 O77", ""},
    });
}

TEST_F(OverallDimRules, TwoSidedOffsets) {
    check({
        {"4A", "F50 C80 B100 D200 K30", "E80 R410"},
        {"4A", "F50 C80 B100 D200 K30 R500", "E80 D290"},  // D follows R even when typed
        {"6A", "B100 K30", "J130 O130"},                   // then the O of type 6
        {"6A", "B100 K30 J120", "O130"},
        // 14X: the run (800 - 200) / 2 = 300 in R for the two triangles, then cleared.
        {"14X", "A50 B60 D200 F70 G50 O800 H225 K225", "C375 E375"},
        {"14X", "A50 B60 D200 F70 G50 O800 H225 K225 R9", "C375 E375 R0"},
        {"14X", "A50 D200 G50 O200 C375 H225", "O600"},
        {"14X", "E375 H225", "K225 O300"},
        {"14X", "B60 D200 F70 O800 H225", "O200"},  // no K: no triangles
        {"14", "O1100 C500 A80 E80 H400 K400", "B500 D500"},
        {"14", "O1100 C500 A80 E80 H400 F7 D300", "K400 B500 D300 F0"},
        {"14A", "C500 B500 H400 D500 K400", "O1100"},
        {"19", "C500 F100 J100", "O700"},
        {"19", "C500 F100 J100 O650", "O500"},
    });
}

TEST_F(OverallDimRules, SettingsSwitchOffTypesFourteenAndNineteen) {
    app::state().settings.opt289 = true;
    check({{"14", "O1100 C500 A80 E80 H400 K400", ""}, {"19", "C500 F100 J100", "O700"}});
    app::state().settings.opt289 = false;
    app::state().settings.variant101 = true;
    check({{"19", "C500 F100 J100", ""}, {"14A", "C500 B500 H400 D500 K400", "O1100"}});
}

TEST_F(OverallDimRules, Semicircles) {
    check({
        {"10C", "R100", "C314"},
        {"10C", "C314", "R99"},
        {"10C", "C314 R7", ""},
        {"10C", "", ""},
        {"10", "B314", "R99 O198"},  // O from the floored R, not 200 from B
        {"10", "O201", "R100 B314"},
        {"10", "R50", "O100 B157"},
        {"10", "", ""},
        {"10", "B3", "O2"},
        {"10A", "B314", "R99 O198"},
        {"10", "O200 B400", "R100"},  // R from O before B
    });
}

TEST_F(OverallDimRules, TypedOverallComesBackOnlyWithinOnePerCent) {
    bending::Dimvalues d = dimruletesting::dimsof("C100 K20 E50 G30 O500");
    std::string type = "S9E";
    int16_t fail = 0;
    bending::derivemissingdims(5, type, d, fail, 0, 0, 0);
    EXPECT_EQ(d[O], 220);
    d = dimruletesting::dimsof("C100 K20 E5 O126");
    type = "12";
    bending::derivemissingdims(5, type, d, fail, 0, 0, 0);
    EXPECT_EQ(d[O], 126);
}

}  // namespace
