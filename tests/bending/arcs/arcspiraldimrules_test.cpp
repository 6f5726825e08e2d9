// The arc, spiral and special-type rules of the dimension chain: each
// type's worked cases (nothing else of the line touched), which rows end
// the chain and which let a type go on, the arc that changes its type
// (9 to the large-arc type and back from 37, each with one notice, none
// without warnings), the spiral's turns filled without a question, an
// implausible count replaced only on Yes (No ends the whole completion),
// too many turns, and the rectangular spiral's height in both length modes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/state/state.h"
#include "bending/arcs/arcsolvers.h"
#include "bending/dimensions/derivemissingdims.h"
#include "bending/dimensions/dimrules.h"
#include "bending/dimensions/dimruletesting.h"
#include "platform/forms/ui.h"
#include "support/apptest.h"

namespace {

using bending::Ruleend;
using dimruletesting::dimstext;
using dimruletesting::runtail;
using dimruletesting::withchanges;

constexpr int A = 1, B = 2, C = 3, D = 4, J = 8, O = 9, H = 10, K = 11, R = 12;

// The notice of a dimension rule as the box shows it: the angle brackets
// of ">  text  <" turned into blanks.
std::string noticetext(const std::string& first, const std::string& second) {
    return "   " + first + "   \r   " + second + "   ";
}

class ArcSpiralRules : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().core.lengthimperial = true;
        app::state().core.sizeimperial = true;
    }
};

TEST_F(ArcSpiralRules, WorkedCases) {
    struct Case {
        const char* type;
        const char* given;
        const char* changes;  // letters written over the given ones; every other slot stays
        Ruleend end;
    };
    const Case cases[] = {
        // S33: C from the angle of H and D (60.00005 degrees) and the radius.
        {"S33", "H50 D100 R100", "C209", Ruleend::endchain},
        {"S33", "H100 D100 R100", "C314", Ruleend::endchain},  // no angle
        {"S33", "H150 D100 R100", "C314", Ruleend::endchain},
        {"S33", "C5 H50 D100 R100", "", Ruleend::endchain},
        {"T46", "D100 J10", "O105", Ruleend::endchain},
        {"T46", "O90 D100 J10", "", Ruleend::endchain},  // goes on, and then the entry of the O rules ends it
        {"T53", "B10 J5 K5 O0", "", Ruleend::endchain},  // only on request
        {"3E", "B10 K5 D1 E2 F3 G4 O500", "O40", Ruleend::endchain},
        {"S24", "B101 J10 K5", "O131", Ruleend::endchain},
        {"S25", "B100 J10 K5", "O110", Ruleend::endchain},
        {"TR1", "B10 K20 D30", "O60", Ruleend::endchain},
        {"RLY", "O5 B10 K20 D30", "", Ruleend::endchain},
        // T3K: the test is on H, the sum uses K.
        {"T3L", "B10 C5 H3 K7", "O24", Ruleend::endchain},
        {"T3P", "B10 C5 K7", "", Ruleend::endchain},
        // T3F: the legs from O (half a #5's diameter, 1.25, plus O / 3.414) ...
        {"T3F", "O1000", "H294 K294 C412", Ruleend::endchain},
        {"T3F", "C100 H20 K20", "O140", Ruleend::endchain},  // ... O from the legs ...
        {"T3F", "O100 C60", "H20 K20", Ruleend::endchain},   // ... or the equal legs from O and C
        // Type 11: the quarter circle, then O = D + R from the O rules.
        {"11", "R100 B50", "C157 H150 O100", Ruleend::endchain},
        {"11A", "C157 D10", "R99 H99 O109", Ruleend::endchain},
        {"9C", "B314 R100", "K200 H100", Ruleend::endchain},
        {"9", "B250 R100", "O190 H68", Ruleend::endchain},
        {"9", "B500 R100", "O200 H180", Ruleend::endchain},
        // The rise recomputed when three are given; all four: nothing.
        {"9", "B314 R100 H50", "O200 H100", Ruleend::endchain},
        {"9", "B314 R100 O7 H50", "", Ruleend::endchain},
        // 37: B from the complementary arc of rise 50 (209), then O and H.
        {"37", "R100 H150", "B419 O200 H150", Ruleend::endchain},
        {"37", "R100 H100", "", Ruleend::endchain},
        {"37", "R100 H200", "", Ruleend::endchain},
        {"37A", "B250 R100", "", Ruleend::endchain},
        {"S12", "O200", "R100 B314", Ruleend::endchain},
        {"S16", "B314", "O200", Ruleend::endchain},  // R's step ran before O was known
        {"S16", "R50", "O100 B157", Ruleend::endchain},
        {"9F", "C314 R100", "O200 H100", Ruleend::endchain},
        {"80", "C314 R100", "O200 H100", Ruleend::endchain},
        // 9FX: two repeats (96 = 2 x 48) of O + D, plus A - D + E.
        {"9FX", "J96 O1000 D50 A100 E20", "K2170", Ruleend::endchain},
        {"3A", "C10 K5 E7", "J17", Ruleend::endchain},  // the test is on C, the sum uses D
        {"15", "C10 K5 E7 D3 J1", "", Ruleend::endchain},
        {"3D", "K5 E7 D3", "", Ruleend::endchain},
        {"S4B", "D10 E5", "J15", Ruleend::endchain},
        {"S4C", "D10 E5 J1", "", Ruleend::endchain},
        // No rule: 13B here, and "9a" is neither a type 9 arc nor a 9A.
        {"13B", "B314 R100", "", Ruleend::endchain},
        {"9a", "B314 R100", "", Ruleend::endchain},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(std::string(t.type) + ": " + t.given);
        const auto tail = runtail(t.type, t.given);
        EXPECT_EQ(dimstext(tail.d), dimstext(withchanges(t.given, t.changes)));
        EXPECT_EQ(tail.end, t.end);
    }
}

TEST_F(ArcSpiralRules, SingleDimensionRecomputeOfT53) {
    EXPECT_EQ(runtail("T53", "B10 J5 K5", 0, -1, O).d[O], 30);
    EXPECT_EQ(runtail("T53", "O100 G60", 0, -1, A).d[A], 20);
    EXPECT_EQ(runtail("T53", "O100 G50", 0, -1, A).d[A], 0);  // G not over half of O
    EXPECT_EQ(runtail("T53", "B10 J5 K5", 0, -1, A).d[O], 0);
}

TEST_F(ArcSpiralRules, ArcSolversGetTheirTypesDimensions) {
    // The 13 family gets the bar diameter in quarter inches; 13B gets nothing.
    bending::Dimvalues want = dimruletesting::dimsof("B200 K100 R50 D40");
    bending::solvearclegdims(want[B], want[K], want[R], want[C], want[H], want[O], want[D], 2.5);
    EXPECT_EQ(dimstext(runtail("13A", "B200 K100 R50 D40").d), dimstext(want));

    want = dimruletesting::dimsof("C300 R100 B50 O150");
    bending::solvearcbardims(want[C], want[R], want[K], want[J], want[B], want[O], want[H]);
    EXPECT_EQ(dimstext(runtail("32", "C300 R100 B50 O150").d), dimstext(want));
}

TEST_F(ArcSpiralRules, LongTypeNineArcBecomesTheLargeArcTypeWithOneNotice) {
    ui.expectmsgbox(noticetext("ARCLENGTH OVER HALF THE CIRCUMFERENCE: ", "MUST CHANGE FROM TYPE 9 TO TYPE 37     "),
                    platform::vbOK);
    std::string type = "9";
    auto d = dimruletesting::dimsof("B400 R100");
    int16_t fail = 0;
    bending::derivemissingdims(5, type, d, fail, 0, 0, -1);
    EXPECT_EQ(type, "37");
    EXPECT_EQ(dimstext(d), "B400 O200 H141 R100 ");

    app::state().settings.opt289 = true;  // settings line 289 = 2
    const auto silent = runtail("9", "B400 R100");
    EXPECT_EQ(silent.bendtype, "9A");
    EXPECT_EQ(dimstext(silent.d), "B400 O200 H141 R100 ");
}

TEST_F(ArcSpiralRules, ShortTypeThirtySevenArcBecomesTypeNine) {
    ui.expectmsgbox(noticetext("ARCLENGTH UNDER HALF THE CIRCUMFERENCE ", "MUST CHANGE FROM TYPE 37 TO TYPE 9     "),
                    platform::vbOK);
    std::string type = "37";
    auto d = dimruletesting::dimsof("B250 R100");
    int16_t fail = 0;
    bending::derivemissingdims(5, type, d, fail, 0, 0, -1);
    EXPECT_EQ(type, "9");
    EXPECT_EQ(dimstext(d), dimstext(runtail("9", "B250 R100").d));  // solved as a type 9 arc

    const auto nine = runtail("9A", "B250 R100");  // silent without warnings
    EXPECT_EQ(nine.bendtype, "9");
    EXPECT_EQ(runtail("37B", "B250 R100").bendtype, "37B");
}

TEST_F(ArcSpiralRules, SpiralTurnsFilledWithoutAQuestion) {
    // 4800 / 24 = 200 pitches, plus 3: 203 turns of 48.
    auto t = runtail("SP", "A4800 B96 C24", -1);
    EXPECT_EQ(t.d[D], 9744);
    EXPECT_EQ(t.end, Ruleend::endchain);
    EXPECT_EQ(runtail("T99", "A4800 B96 C24 D9600", -1).d[D], 9600);  // 200 turns: plausible, kept
    EXPECT_EQ(runtail("SPS", "A4800 C24", -1).d[D], 0);              // no diameter: nothing
    EXPECT_EQ(runtail("SP", "A4800 B96 C24 D480").d[D], 9744);       // silently replaced without warnings
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(ArcSpiralRules, ImplausibleTurnsReplacedOnlyOnYes) {
    const std::string question = "Warning: Bad Spiral line. Okay to modify turns from  10 to 203";
    const std::string title = "Spiral Turns Appear Incorrect - WARNING!";
    ui.expectmsgbox(question, title, platform::vbYes);
    EXPECT_EQ(runtail("SP", "A4800 B96 C24 D480", -1).d[D], 9744);
    EXPECT_EQ(ui.shown().back().style, platform::vbYesNo + platform::vbExclamation);

    ui.expectmsgbox(question, title, platform::vbNo);
    const auto no = runtail("SP", "A4800 B96 C24 D480", -1);
    EXPECT_EQ(no.d[D], 480);
    EXPECT_EQ(no.end, Ruleend::endall);  // nothing more of the completion runs

    // A No also keeps the chain from putting back a typed O.
    ui.expectmsgbox(question, title, platform::vbNo);
    std::string type = "SP";
    auto d = dimruletesting::dimsof("A4800 B96 C24 D480 O1000");
    int16_t fail = 0;
    bending::derivemissingdims(5, type, d, fail, 0, 0, -1);
    EXPECT_EQ(d[D], 480);

    app::state().core.lengthimperial = false;  // metric: the plain counts
    ui.expectmsgbox(question, title, platform::vbYes);
    EXPECT_EQ(runtail("SP", "A4800 B96 C24 D10", -1).d[D], 203);
}

TEST_F(ArcSpiralRules, TooManyTurnsSetsZeroWithANotice) {
    ui.expectmsgbox(noticetext("THERE ARE TOO MANY TURNS IN THIS SPIRAL", "MUST SET THE NUMBER OF TURNS = TO ZERO "),
                    platform::vbOK);
    EXPECT_EQ(runtail("SP", "A4800 B96 C1", -1).d[D], 0);  // 4803 turns
    EXPECT_EQ(runtail("SP", "A4800 B96 C1 D9744").d[D], 0);  // silent without warnings
}

TEST_F(ArcSpiralRules, RectangularSpiralHeight) {
    // A closed turn of a #5 rises 5/8 inch: 2.5 quarter inches, 1 turn = 48.
    // 2.5 x 4 turns + 10 turns x 24 + 10 x 12 + 2 x 24 = 418.
    EXPECT_EQ(runtail("SPR", "A96 J96 B480 C24 D480 E12 F96 G24").d[O], 418);
    // Metric: 15.875 mm a closed turn, plain counts: 47.625 + 10 x 100.
    app::state().core.lengthimperial = false;
    EXPECT_EQ(runtail("SPR", "A1 J2 B10 C100").d[O], 1048);
}

TEST_F(ArcSpiralRules, NineFxCountsRepeatsInTheLengthMode) {
    app::state().core.lengthimperial = false;
    EXPECT_EQ(runtail("9FX", "J2 O1000 D50 A100 E20").d[K], 2170);
}

}  // namespace

// In a metric job the half bar diameter of T3F is in millimetres: a #5 is
// the soft-metric 16, so H is 8 + O / 3.414 rather than 1.25 + O / 3.414.
TEST_F(ArcSpiralRules, TypeT3FTakesTheBarDiameterInTheJobsUnit) {
    EXPECT_EQ(dimruletesting::runtail("T3F", "O3414").d[10], 1001);
    app::state().core.lengthimperial = false;
    app::state().core.lengthmetric = true;
    EXPECT_EQ(dimruletesting::runtail("T3F", "O3414").d[10], 1008);
}
