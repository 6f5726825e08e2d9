// The bar-line validation: the order of its checks, the warning form (alert
// and an exclamation box titled "Line N WARNING!"; silent with messages
// off, the result still set), the size and footing-pad checks, the rebar
// guard, the per-type dimension rules, the right triangles and arcs judged
// against silent recomputed copies, and the opposite-side and offset rules.
// The line itself is never changed by these rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "bending/lengths/linelengths.h"
#include "bending/validation/validation.h"
#include "bending/validation/validationdims.h"
#include "bending/validation/validationtriangles.h"
#include "platform/forms/ui.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using testsupport::BarlineBuilder;

// Expected prompts are matched as whole text, so their line breaks and blanks have to be exactly
// those the check produces.
const std::string crlf = "\r\n";
// Carries the line number that check() passes in, 12. Change one and the other must follow, or the
// box expectations fail.
const std::string title = "Line 12 WARNING!";

// Tests state the boxes they expect with expectwarning, then call check, which runs the validation
// on one line and returns its verdict. The box and the verdict are tested separately because a
// silent run must still give the verdict.
class Validation : public testsupport::AppTest {
protected:
    // The job's unit letter is set before setunitmodes so that the modes follow it. Lengths in
    // these tests are therefore quarter inches (48 is 1 ft), except where a test switches the mode
    // itself.
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.currentjob.szish = "I";
        app::setunitmodes();
        core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        // The count is taken before this so that the last index belongs to the default table and
        // the mesh row lands just behind it. It is taken again afterwards so that the new row is
        // included. The row gives the tests a size that is found in the table but is not rebar.
        const auto last = static_cast<std::size_t>(app::lastmaterialindex());
        core.materialtable[last + 1].category = "M";
        core.materialtable[last + 1].mat6 = "6X6W2.9";
        app::countmaterials();
        // The short-hook advice that follows these rules is checked elsewhere.
        app::state().settings.opt617 = true;
    }
    // A rebar line of the type, with quantity and tag length.
    static BarlineBuilder bar(const char* type) { return BarlineBuilder().qty(2).size("#5").taglen(480).type(type); }
    // Runs the check; returns the result flag.
    bool check(datafiles::Barline line, bool messages = true) {
        // The line comes in by value, so a change made by the validation would never reach the
        // caller. The comparison with this copy has to happen here, and it applies to silent runs
        // too.
        const datafiles::Barline before = line;
        // The show flag is -1 for messages on and 0 for off. The result starts at 0, so a verdict
        // of invalid can only come from the call itself.
        int16_t lineno = 12, show = messages ? -1 : 0, result = 0, changed = 0;
        bending::barlinevalidationcheck(line, lineno, show, result, 0, 0, changed);
        EXPECT_EQ(changed, 0);
        EXPECT_TRUE(line == before) << "the line was changed";
        return result != 0;
    }
    // One call stands for one box. A line that raises two warnings needs two calls, made before
    // the check runs.
    void expectwarning(const std::string& prompt, const std::string& boxtitle = title) {
        ui.expectmsgbox(prompt, boxtitle, platform::vbOK);
    }
};

// The lines have either no size or one absent from the table, and quantity and length are then
// taken away in turn. Both are needed before a size is looked at.
TEST_F(Validation, SizeChecksFireEvenSilentlyAndOnlyForCountedLinesWithLength) {
    expectwarning("Warning: Size is empty!");
    EXPECT_TRUE(check(BarlineBuilder().qty(2).taglen(48)));
    EXPECT_TRUE(check(BarlineBuilder().qty(2).taglen(48), false));  // no box, still invalid

    // The two blanks after the colon belong to the expected text, unlike the single blank in the
    // empty-size prompt.
    expectwarning("Warning:  Size not found in Materials file!" + crlf + crlf + "Size: ZZ9");
    EXPECT_TRUE(check(BarlineBuilder().qty(2).size("ZZ9").taglen(48)));

    // No pieces or no length: the size checks are skipped, the rebar guard ends it.
    EXPECT_FALSE(check(BarlineBuilder().qty(0).size("ZZ9").taglen(48)));
    // Quantity alone does not bring on the size check: with no length given, the unknown size
    // passes.
    EXPECT_FALSE(check(BarlineBuilder().qty(2).size("ZZ9")));
    // Not rebar (mesh): the guard ends the check before the straight-bar rule.
    EXPECT_FALSE(check(BarlineBuilder().qty(2).size("6X6W2.9").cutlen(40)));
    // An empty size passes here although it warns above. Only a cut length is given, so it is the
    // tag length that counts as the length for the size checks.
    EXPECT_FALSE(check(BarlineBuilder().qty(2).cutlen(40)));
}

// Each clearance may be up to 24 quarter inches, which is 6 in, and 25 is too large. Zero sides or
// a zero bottom warn even without top steel. A zero top warns only when a top quantity or a top
// spacing is given.
TEST_F(Validation, FootingPadClearances) {
    struct Case {
        int32_t top, sides, bottom, topqty, topspacing;
        const char* prompt;  // "" passes
    };
    const char* zero = "Warning: FPAD clearance(s) are zero. Please check clearances!";
    const char* large = "Warning: FPAD clearance(s) seem too large. Please check clearances!";
    // Each failing row moves one clearance out of range and keeps the other two at 12, so a
    // warning can be traced to a single field. The two rows with a zero top and top steel use
    // quantity and spacing separately, to show that either is enough.
    const std::vector<Case> cases = {
        {12, 12, 12, 0, 0, ""},     {24, 24, 24, 0, 0, ""},  {25, 12, 12, 0, 0, large}, {12, 25, 12, 0, 0, large},
        {12, 12, 25, 0, 0, large},  {0, 12, 12, 0, 0, ""},   {0, 12, 12, 3, 0, zero},  {0, 12, 12, 0, 48, zero},
        {12, 0, 12, 0, 0, zero},    {12, 12, 0, 0, 0, zero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.top << " " << c.sides << " " << c.bottom);
        // No quantity, size or tag length is set, so the size checks stay quiet and the pad
        // clearances alone decide the verdict.
        const datafiles::Barline line = BarlineBuilder()
                                            .code("FPAD")
                                            .dfinput(20, c.top)
                                            .dfinput(21, c.sides)
                                            .dfinput(22, c.bottom)
                                            .dfinput(7, c.topqty)
                                            .dfinput(12, c.topspacing);
        if (*c.prompt) expectwarning(c.prompt);
        EXPECT_EQ(check(line), *c.prompt != 0);
        // Settling the boxes inside the loop ties a missing one to its own row, which the trace
        // names.
        ui.verify();
    }
    // Bar listing mode does not check footing pads.
    app::state().core.modebarlisting = true;
    // Clearances of 99 are well above the limit of 24 and would warn in the normal mode, so the
    // pass is due to the mode alone.
    EXPECT_FALSE(check(BarlineBuilder().code("FPAD").dfinput(20, 99).dfinput(21, 99).dfinput(22, 99)));
}

}  // namespace

namespace {

// The empty prompt serves both as "no box" and as "valid", so a row cannot describe a line that is
// invalid without a box. Those cases are tested outside the tables. The title has a default
// because few rows differ from it.
struct Rulecase {
    const char* what;
    datafiles::Barline line;
    std::string prompt;  // "" passes
    std::string boxtitle = title;
};

// Names a case when GoogleTest prints one.
[[maybe_unused]] void PrintTo(const Rulecase& c, std::ostream* os) { *os << c.what; }

class ValidationRules : public Validation {
protected:
    // Each row is checked twice, with messages and without. The expected box is settled between
    // the two calls, so the silent one starts with nothing outstanding.
    void run(const std::vector<Rulecase>& cases) {
        for (const Rulecase& c : cases) {
            SCOPED_TRACE(c.what);
            if (!c.prompt.empty()) expectwarning(c.prompt, c.boxtitle);
            EXPECT_EQ(check(c.line), !c.prompt.empty());
            ui.verify();
            // Messages off: the same verdict without a box.
            EXPECT_EQ(check(c.line, false), !c.prompt.empty());
        }
    }
};

// Pairs of rows sit on either side of a limit. For T21 half of B is 20, so D 28 is 8 off (2 in)
// and passes while 29 fails. For type 11 with R 40 the formula gives C = 62.8: 59 and 66 pass, 58
// and 67 are more than 4 off and fail.
TEST_F(ValidationRules, DimensionRuleTable) {
    const std::string bt = "Warning: Bend type ";
    const std::string t4 = "Warning: Invalid T4 inputs!";
    const std::string c10 = bt + "11" + crlf + crlf + " the C and R dimensions are incompatible!" + crlf + crlf +
                            "C should = 2 x 3.14 x R / 4";
    const std::string c11 = bt + "S12" + crlf + crlf + " Both H and K must be non-zero," + crlf +
                            "and both H and K must be at least half as long as the 'O' dimension!" + crlf + crlf +
                            "Please Check H and K" + crlf + crlf;
    // The list given to dims fills the letters from A on, so in the T4 rows the first and last
    // values are the hooks A and G. Where dim follows dims, it sets one more letter on top of
    // them.
    run({
        {"straight, cut not tag", bar("").cutlen(470),
         "Straight bar line with Cutlength not equal to the Taglength!!", "Line  12 WARNING!"},
        {"straight, no cut length", bar(""), ""},
        {"straight, cut = tag", bar("").cutlen(480), ""},
        {"STR counts as bent", bar("STR"), "Warning: Bent line has no dimensions!"},
        {"no dimension above 0", bar("T2").dim('B', -4), "Warning: Bent line has no dimensions!"},
        {"one dimension", bar("T2").dim('A', 12), "Warning: Bent line has only 1 dimension!"},
        {"one dimension, one-letter type", bar("C").dim('C', 12), ""},
        {"one dimension, type 555", bar("555").dim('A', 12), ""},
        {"one dimension, unknown type", bar("Q7Q").dim('A', 12), ""},
        {"S1 both hooks zero", bar("S1").dim('B', 40).dim('C', 40).dim('D', 40).dim('H', 40),
         bt + "S1 with both hooks equal to zero!"},
        {"T21 D half of B within 2 in", bar("T21").dim('B', 40).dim('D', 28), ""},
        {"T21 D off by more", bar("T21").dim('B', 40).dim('D', 29),
         bt + "T21" + crlf + crlf + " the D dimension should be approximately half of B!"},
        {"T4 missing hook", bar("T4").dims({0, 40, 40, 40, 40, 0, 12}), bt + "T4 with hook(s) equal to zero!"},
        {"T4 sides differ", bar("T4").dims({12, 40, 40, 41, 40, 0, 12}), t4},
        {"T4 K too long", bar("T4").dims({12, 40, 40, 40, 40, 0, 12}).dim('K', 80), t4},
        {"T4 H too long", bar("T4").dims({12, 40, 40, 40, 40, 0, 12}).dim('H', 81), t4},
        {"11 R = H", bar("11").dim('C', 63).dim('H', 40).dim('R', 40), ""},
        {"11 R > H", bar("11").dim('C', 63).dim('H', 39).dim('R', 40),
         bt + "11" + crlf + crlf + " the H dimension should be at least as large as the R dimension!"},
        {"11 C 59", bar("11").dim('C', 59).dim('H', 40).dim('R', 40), ""},
        {"11 C 66", bar("11").dim('C', 66).dim('H', 40).dim('R', 40), ""},
        {"11 C 58", bar("11").dim('C', 58).dim('H', 40).dim('R', 40), c10},
        {"11 C 67", bar("11").dim('C', 67).dim('H', 40).dim('R', 40), c10},
        {"S12 K under half O", bar("S12").dim('A', 12).dim('G', 12).dim('O', 40).dim('H', 20).dim('K', 19), c11,
         "Line 12 WARNING! Check H and K"},
        {"S12 H zero", bar("S12").dim('A', 12).dim('G', 12).dim('O', 40).dim('K', 20), c11,
         "Line 12 WARNING! Check H and K"},
    });
}

// The T2 dimensions are a sound set that passes on its own in the opposite-sides table. H and K
// are therefore the only cause of the two boxes, and the single call has to raise both.
TEST_F(ValidationRules, EveryUnusedLetterGetsItsBoxThenTheCheckEnds) {
    // The blank at the end of the prompt is part of the expected text.
    expectwarning("Warning: Bend dimension letter H is not appropriate for bend type T2 ");
    expectwarning("Warning: Bend dimension letter K is not appropriate for bend type T2 ");
    EXPECT_TRUE(check(bar("T2").dims({12, 40, 30, 40, 30, 0, 12}).dim('H', 5).dim('K', 6)));
    // T99 may carry D (here a plausible count of turns).
    EXPECT_FALSE(check(bar("T99").dims({12, 40, 30, 163})));
}

// Both lines warn in the rule table above, so passing here depends on the estimating mode alone.
TEST_F(ValidationRules, EstimatingSkipsTheDimensionRules) {
    app::state().core.modeestimating = true;
    EXPECT_FALSE(check(bar("").cutlen(470)));
    EXPECT_FALSE(check(bar("STR")));
}

}  // namespace

namespace {

// The line with its missing dimensions completed by the dimension rules.
datafiles::Barline completed(datafiles::Barline line) {
    // The length computation is run for its side effect of filling in the blank dimensions. The
    // lengths it leaves are then overwritten with those of a plain bar() line, so only the
    // dimensions differ. The fail flag is not looked at, which is why callers assert that a
    // derived slot is above 0 before relying on it.
    int16_t fail = 0;
    bending::computetagandcutlengthsfor(line, fail, 0, 0, 0);
    line.taglen = 480;
    line.cutlen = 0;
    line.taglenentered = 0;
    line.cutlenentered = 0;
    return line;
}

// Adds delta to the dimension rather than setting it, and works on a copy, so one base line can
// serve many rows.
datafiles::Barline with(datafiles::Barline line, char letter, int32_t delta) {
    line.dim[static_cast<std::size_t>(BarlineBuilder::slotof(letter))] += delta;
    return line;
}

using ValidationRecomputes = ValidationRules;

// B to E are left at 0 so that the rules derive them from H 30 and K 40. The tests then step away
// from the derived side, one quarter inch at a time.
TEST_F(ValidationRecomputes, T4TriangleMismatchAllowsLessThanHalfAnInch) {
    const datafiles::Barline base = bar("T4").dims({12, 0, 0, 0, 0, 0, 12}).dim('H', 30).dim('K', 40);
    const datafiles::Barline good = completed(base);
    const int32_t b = good.dim[2];
    ASSERT_GT(b, 0);
    // Moves all four sides together. If only one moved, the sides would differ and the T4 input
    // rule could fire instead of the triangle rule.
    auto square = [&](int32_t side) {
        return BarlineBuilder(good).dim('B', side).dim('C', side).dim('D', side).dim('E', side).build();
    };
    EXPECT_FALSE(bending::t4trianglemismatch(square(b)));
    EXPECT_FALSE(bending::t4trianglemismatch(square(b + 1)));
    EXPECT_TRUE(bending::t4trianglemismatch(square(b + 2)));
    // The side is still 2 off, but without K there is no triangle to judge, so no mismatch is
    // reported.
    EXPECT_FALSE(bending::t4trianglemismatch(BarlineBuilder(square(b + 2)).dim('K', 0)));

    // A bad T4 triangle makes the line invalid, with the box or (settings
    // line 311) silently.
    expectwarning("Warning: T4 has Bad right triangle! Please check the bend dimensions");
    EXPECT_TRUE(check(square(b + 2)));
    // Messages are still on in the next call. The setting removes only this box, and the verdict
    // stays invalid.
    app::state().settings.opt311 = true;
    EXPECT_TRUE(check(square(b + 2)));
}

// The base is a 30-40-50 triangle used twice, with C and E as hypotenuses over the same legs H and
// K. A wrong H therefore spoils both. H may be 5 quarter inches off, and 6 is too much.
TEST_F(ValidationRecomputes, RightTriangles) {
    const std::string bad = "Warning: Bad right triangle! Please check these dimensions: ";
    // Type 3: triangles C-H-K and E-H-K.
    const datafiles::Barline fits = bar("3").dim('C', 50).dim('E', 50).dim('H', 30).dim('K', 40);
    run({
        {"fits", fits, ""},
        {"short leg 5 off", with(fits, 'H', 5), ""},
        {"hypotenuse only, legs 0", bar("3").dim('A', 12).dim('C', 40), bad + "CHK"},
        {"one leg 0: skipped", bar("3").dim('C', 40).dim('H', 30), ""},
    });
    // Two bad triangles: two boxes, one verdict.
    expectwarning(bad + "CHK");
    expectwarning(bad + "EHK");
    // K 45 is longer than the hypotenuse 40, so no H could close either triangle.
    EXPECT_TRUE(check(bar("3").dim('C', 40).dim('E', 40).dim('H', 30).dim('K', 45)));
    expectwarning(bad + "CHK");
    expectwarning(bad + "EHK");
    EXPECT_TRUE(check(with(fits, 'H', 6)));
    ui.verify();
    app::state().settings.opt311 = true;
    // Same line as before, but with the setting on no box is expected, although messages are on.
    EXPECT_TRUE(check(with(fits, 'H', 6)));
}

// The complementary arc is what is left of the full circle. With radius 96 the circumference is
// 603.19, so an arc of 560 leaves 43.19, rounded to 43. An arc of 575 leaves 28, and a remainder
// of 40 or less is replaced by one unit, 4.
TEST_F(ValidationRecomputes, ArcBars) {
    EXPECT_EQ(bending::complementaryarclength(96, 560, 4), 43);
    EXPECT_EQ(bending::complementaryarclength(96, 575, 4), 4);
    EXPECT_EQ(bending::complementaryarclength(96, 563, 4), 4);  // 40.19 rounds to 40: one unit
    EXPECT_EQ(bending::complementaryarclength(96, 562, 4), 41);

    const std::string arc = "Warning: Inconsistent arc bar dimensions!";
    // With radius 96 half a circle is about 302. The arc of 200 is below that and is judged
    // directly, while 560 is above it and is judged through the 43 that remain.
    const datafiles::Barline nine = completed(bar("9").dim('B', 200).dim('R', 96));
    const datafiles::Barline large = completed(bar("37").dim('B', 560).dim('R', 96));
    ASSERT_GT(nine.dim[9], 0);
    ASSERT_GT(large.dim[10], 0);
    run({
        {"9 fits", nine, ""},
        {"9 O 4 off", with(nine, 'O', 4), ""},
        {"9 O 5 off", with(nine, 'O', 5), arc},
        {"9 H 5 off", with(nine, 'H', -5), arc},
        {"37 fits", large, ""},
        // Judged as its complementary arc: that arc's height against the
        // line's O - H, allowing one inch.
        {"37 H 3 lower", with(large, 'H', -3), ""},
        {"37 H 4 lower", with(large, 'H', -4), arc},
    });
}

// C calls for R. Without C the rule has nothing to compare, and the line passes with R blank.
TEST_F(ValidationRecomputes, TypeThirteen) {
    run({
        {"C without R", bar("13").dim('B', 48).dim('C', 24), "Warning: For Types 13, 13A, 13B, 13C - both C and R must be non-zero!"},
        {"no C", bar("13").dim('B', 48).dim('D', 24), ""},
    });
}

// Several rows show when a rule stays out of the way: type 26 does not compare C with E when E is
// 0, and type 21 needs neither H nor K while D is 0. For type 10, O may be 8 quarter inches (2 in)
// from the recomputed value, and 9 is too much.
TEST_F(ValidationRecomputes, OppositeSidesAndOffsets) {
    const std::string w = "Warning: Type ";
    const datafiles::Barline ten = completed(bar("10").dim('A', 12).dim('B', 200));
    // Stops the test if the rules derived nothing for this slot, since the type 10 rows below
    // would then start from an incomplete line.
    ASSERT_GT(ten.dim[12], 0);
    run({
        {"T2 sides equal", bar("T2").dims({12, 40, 30, 40, 30, 0, 12}), ""},
        {"T2 B and D differ", bar("T2").dims({12, 40, 30, 41, 30, 0, 12}), w + "T2, Opposite sides are not equal!"},
        {"26 E 0", bar("26").dims({0, 40, 10, 40}), ""},
        {"26 C and E differ", bar("26").dims({0, 40, 10, 40, 11}), w + "26, Opposite sides are not equal!"},
        {"10 fits", ten, ""},
        {"10 O 8 off", with(ten, 'O', 8), ""},
        {"10 O 9 off", with(ten, 'O', 9), w + "10, Invalid Bend Dimensions. Please check B,R,O dimensions!"},
        {"S11 H half O", bar("S11").dim('O', 40).dim('H', 20), ""},
        {"S11 H under half O", bar("S11").dim('O', 40).dim('H', 19),
         w + "S11, Invalid Bend Dimensions. H can not be less than half of O!"},
        {"22 C without H", bar("22").dims({12, 40, 30}), w + "22, Missing Bend Dimension. H and/or K is missing!"},
        {"21 no offset", bar("21").dims({12, 40}), ""},
        {"21 D without K", bar("21").dims({12, 40, 0, 30}).dim('H', 10),
         w + "21, Missing Bend Dimension. D or H or K is missing!"},
        {"T7 D without H", bar("T7").dims({12, 40, 30, 20, 30, 0, 12}).dim('K', 10),
         w + "T7, Missing Bend Dimension. H and/or K is missing!"},
        {"14 H = B", bar("14").dim('A', 12).dim('B', 40).dim('H', 40),
         w + "14: Bad right triangle! Please check bend dimensions!"},
        {"14 B without H", bar("14").dim('A', 12).dim('B', 40),
         w + "14, Missing Bend Dimension. One or more of B,H,D,K is missing!"},
    });
}

}  // namespace

namespace {

// With C 100 and K 99 the derived H is the root of 199, about 14. Taking 6 off it passes here,
// although a change of 6 fails on the 30-40-50 triangle.
TEST_F(ValidationRecomputes, FlatTrianglesAllowMoreOnTheShortLeg) {
    const std::string bad = "Warning: Bad right triangle! Please check these dimensions: ";
    // A leg one short of the hypotenuse: the other leg moves a lot for a
    // small change, so up to its own length is allowed while the typed leg
    // stays close to it.
    const datafiles::Barline flat = completed(bar("3").dim('C', 100).dim('E', 100).dim('K', 99));
    const int32_t h = flat.dim[10];
    // Keeps H above 0 in the row that takes 6 off. A leg of 0 would be skipped, and the row would
    // pass for the wrong reason.
    ASSERT_GT(h, 6);
    run({
        {"flat fits", flat, ""},
        {"flat short leg 6 under", with(flat, 'H', -6), ""},
    });
    expectwarning(bad + "CHK");
    expectwarning(bad + "EHK");
    // The amount is added, so H becomes three times its derived length, about 42. That is beyond
    // the wider allowance, and both triangles that share H are reported.
    EXPECT_TRUE(check(with(flat, 'H', 2 * h)));
}

// K of 9C and C of 13 are left blank so that the rules derive them. The allowance is 4 quarter
// inches for the arc bar and 8 for type 13. Without R the arc bar is not judged, even with H 50
// off.
TEST_F(ValidationRecomputes, ArcNineCAndTypeThirteenAgainstTheirRecompute) {
    const datafiles::Barline ninec = completed(bar("9C").dim('A', 12).dim('B', 200).dim('R', 96));
    const datafiles::Barline thirteen = completed(bar("13").dim('B', 48).dim('H', 20).dim('K', 20).dim('R', 10));
    ASSERT_GT(ninec.dim[11], 0);
    ASSERT_GT(thirteen.dim[3], 0);
    const std::string arc = "Warning: Inconsistent arc bar dimensions!";
    const std::string t13 = "Warning: Type 13 or 13A or 13B or 13C - Inconsistent bar dimensions!";
    run({
        {"9C fits", ninec, ""},
        {"9C K 4 off", with(ninec, 'K', 4), ""},
        {"9C K 5 off", with(ninec, 'K', 5), arc},
        {"9C H 5 off", with(ninec, 'H', -5), arc},
        {"9C without R: not checked", BarlineBuilder(with(ninec, 'H', 50)).dim('R', 0), ""},
        {"13 fits", thirteen, ""},
        {"13 C 8 off", with(thirteen, 'C', 8), ""},
        {"13 C 9 off", with(thirteen, 'C', 9), t13},
    });
}

// C is the hypotenuse. With C 30 under K 40 there is no real H, and the recompute returns -1. With
// C 50 it finds H as the root of 2500 - 1600, which is 30, in slot 10.
TEST_F(ValidationRecomputes, TheCopyIsRecomputedSilentlyWithoutItsDeduction) {
    // A shape that cannot be built is reported; the copy's cut length is
    // left alone, so a failing deduction could not be taken for a bad shape.
    auto impossible = bar("3").dim('C', 30).dim('K', 40).cutlen(77).build();
    EXPECT_EQ(bending::recomputevalidationcopy(impossible), -1);
    EXPECT_EQ(impossible.cutlen, 77);
    auto sound = bar("3").dim('C', 50).dim('K', 40).cutlen(77).build();
    EXPECT_EQ(bending::recomputevalidationcopy(sound), 0);
    EXPECT_EQ(sound.dim[10], 30);
}

// The unit flags are set directly, over the imperial mode from SetUp, and the same numbers now
// count as millimetres. The limits are converted: 5 quarter inches become 31 mm on the short leg,
// with 32 failing, and the 2 in of T21 become 50 mm around half of B, here 500.
TEST_F(ValidationRecomputes, MetricLimits) {
    auto& core = app::state().core;
    core.lengthimperial = false;
    core.lengthmetric = true;
    const std::string bad = "Warning: Bad right triangle! Please check these dimensions: ";
    const datafiles::Barline fits = bar("3").dim('C', 500).dim('E', 500).dim('H', 300).dim('K', 400);
    run({
        {"metric short leg 31 mm off", with(fits, 'H', 31), ""},
        {"metric T21 D 50 mm off half B", bar("T21").dim('B', 1000).dim('D', 550), ""},
        {"metric T21 D 51 mm off half B", bar("T21").dim('B', 1000).dim('D', 551),
         "Warning: Bend type T21" + crlf + crlf + " the D dimension should be approximately half of B!"},
    });
    expectwarning(bad + "CHK");
    expectwarning(bad + "EHK");
    EXPECT_TRUE(check(with(fits, 'H', 32)));
}

}  // namespace
