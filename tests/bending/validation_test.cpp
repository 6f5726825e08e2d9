// The bar-line validation: the order of its checks, the warning form (alert
// and an exclamation box titled "Line N WARNING!"; silent with messages
// off, the result still set), the size and footing-pad checks, the rebar
// guard, the per-type dimension rules, the right triangles and arcs judged
// against silent recomputed copies, and the opposite-side and offset rules.
// The line itself is never changed by these rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/defaultmaterials.h"
#include "app/materials.h"
#include "app/state.h"
#include "app/barsizes.h"
#include "bending/linelengths.h"
#include "bending/validation.h"
#include "bending/validationdims.h"
#include "bending/validationtriangles.h"
#include "platform/ui.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using testsupport::BarlineBuilder;

const std::string crlf = "\r\n";
const std::string title = "Line 12 WARNING!";

// Runs barlinevalidationcheck as a whole, so a case passes only if no check before or after the
// one under test objects. The lines are therefore built to be complete apart from the fault being
// tried.
class Validation : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.currentjob.szish = "I";
        app::setunitmodes();
        core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        // Adds a mesh material after the last counted one. The index comes from the first count,
        // and the table needs a free entry at that place. The second countmaterials is required,
        // because an entry written after counting is not yet part of the counted range.
        const auto last = static_cast<std::size_t>(app::lastmaterialindex());
        core.materialtable[last + 1].category = "M";
        core.materialtable[last + 1].mat6 = "6X6W2.9";
        app::countmaterials();
    }
    // A rebar line of the type, with quantity and tag length.
    static BarlineBuilder bar(const char* type) { return BarlineBuilder().qty(2).size("#5").taglen(480).type(type); }
    // Runs the check; returns the result flag.
    bool check(datafiles::Barline line, bool messages = true) {
        const datafiles::Barline before = line;
        int16_t lineno = 12, show = messages ? -1 : 0, result = 0, changed = 0;
        bending::barlinevalidationcheck(line, lineno, show, result, 0, 0, changed);
        EXPECT_EQ(changed, 0);
        EXPECT_TRUE(line == before) << "the line was changed";
        return result != 0;
    }
    // Queues one box with an OK answer. The title can be replaced because a few rules word theirs
    // differently, such as the straight-bar rule with two spaces before the 12.
    void expectwarning(const std::string& prompt, const std::string& boxtitle = title) {
        ui.expectmsgbox(prompt, boxtitle, platform::vbOK);
    }
};

TEST_F(Validation, SizeChecksFireEvenSilentlyAndOnlyForCountedLinesWithLength) {
    expectwarning("Warning: Size is empty!");
    EXPECT_TRUE(check(BarlineBuilder().qty(2).taglen(48)));
    // No box is queued for this call, yet the line is still refused: turning messages off hides
    // the warning and leaves the result alone.
    EXPECT_TRUE(check(BarlineBuilder().qty(2).taglen(48), false));  // no box, still invalid

    expectwarning("Warning:  Size not found in Materials file!" + crlf + crlf + "Size: ZZ9");
    EXPECT_TRUE(check(BarlineBuilder().qty(2).size("ZZ9").taglen(48)));

    // No pieces or no length: the size checks are skipped, the rebar guard ends it.
    EXPECT_FALSE(check(BarlineBuilder().qty(0).size("ZZ9").taglen(48)));
    EXPECT_FALSE(check(BarlineBuilder().qty(2).size("ZZ9")));
    // Not rebar (mesh): the guard ends the check before the straight-bar rule.
    EXPECT_FALSE(check(BarlineBuilder().qty(2).size("6X6W2.9").cutlen(40)));
    EXPECT_FALSE(check(BarlineBuilder().qty(2).cutlen(40)));
}

TEST_F(Validation, FootingPadClearances) {
    struct Case {
        int32_t top, sides, bottom, topqty, topspacing;
        const char* prompt;  // "" passes
    };
    const char* zero = "Warning: FPAD clearance(s) are zero. Please check clearances!";
    const char* large = "Warning: FPAD clearance(s) seem too large. Please check clearances!";
    // The largest clearance that passes is 24 units, or 6 inches; 25 on any one side is too large.
    // Zero sides or a zero bottom are refused outright, but a zero top is refused only when the
    // pad has top bars, given either by a quantity (3) or by a spacing (48).
    const std::vector<Case> cases = {
        {12, 12, 12, 0, 0, ""},     {24, 24, 24, 0, 0, ""},  {25, 12, 12, 0, 0, large}, {12, 25, 12, 0, 0, large},
        {12, 12, 25, 0, 0, large},  {0, 12, 12, 0, 0, ""},   {0, 12, 12, 3, 0, zero},  {0, 12, 12, 0, 48, zero},
        {12, 0, 12, 0, 0, zero},    {12, 12, 0, 0, 0, zero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.top << " " << c.sides << " " << c.bottom);
        // The inputs 20, 21 and 22 hold the top, side and bottom clearances, and 7 and 12 the
        // quantity and spacing of the top bars. The line has no size, quantity or tag length of
        // its own, so the size checks do not interfere.
        const datafiles::Barline line = BarlineBuilder()
                                            .code("FPAD")
                                            .dfinput(20, c.top)
                                            .dfinput(21, c.sides)
                                            .dfinput(22, c.bottom)
                                            .dfinput(7, c.topqty)
                                            .dfinput(12, c.topspacing);
        if (*c.prompt) expectwarning(c.prompt);
        EXPECT_EQ(check(line), *c.prompt != 0);
        ui.verify();
    }
    // Bar listing mode does not check footing pads.
    app::state().core.modebarlisting = true;
    // Three clearances of 99 would each be too large in the normal mode, so a pass here can come
    // only from the mode.
    EXPECT_FALSE(check(BarlineBuilder().code("FPAD").dfinput(20, 99).dfinput(21, 99).dfinput(22, 99)));
}

}  // namespace

namespace {

// One row of a rule table. An empty prompt means that the line must pass, and run derives the
// expected verdict from it, so a row cannot state a box and a verdict that disagree.
struct Rulecase {
    const char* what;
    datafiles::Barline line;
    std::string prompt;  // "" passes
    std::string boxtitle = title;
};

// GoogleTest finds this function through the namespace of Rulecase and then prints the row's name
// instead of its raw bytes.
void PrintTo(const Rulecase& c, std::ostream* os) { *os << c.what; }

class ValidationRules : public Validation {
protected:
    // Each row is checked twice, first with its box and then silently. verify comes between the
    // two, so the box must have been used up by the first run and cannot be mistaken for one shown
    // by the second.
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

TEST_F(ValidationRules, DimensionRuleTable) {
    const std::string bt = "Warning: Bend type ";
    const std::string t4 = "Warning: Invalid T4 inputs!";
    // For R = 40 the arc is 2 x 3.14 x 40 / 4 = 62.8. The rows show a tolerance of 4 units, or 1
    // inch: 59 and 66 are 3.8 and 3.2 away and pass, 58 and 67 are 4.8 and 4.2 away and fail.
    const std::string c10 = bt + "11" + crlf + crlf + " the C and R dimensions are incompatible!" + crlf + crlf +
                            "C should = 2 x 3.14 x R / 4";
    // With O = 40 both H and K need at least 20. The rows try K = 19 beside a good H, and a
    // missing H beside a good K; either one alone is enough for the warning.
    const std::string c11 = bt + "S12" + crlf + crlf + " Both H and K must be non-zero," + crlf +
                            "and both H and K must be at least half as long as the 'O' dimension!" + crlf + crlf +
                            "Please Check H and K" + crlf + crlf;
    // Most rows sit on a limit. For T21 with B = 40, half is 20 and D may be 8 units (2 inches)
    // off, so 28 passes and 29 fails. A negative dimension does not count as one, and a single
    // dimension is accepted for one-letter types, for 555 and for types the program does not know.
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

TEST_F(ValidationRules, EveryUnusedLetterGetsItsBoxThenTheCheckEnds) {
    // The boxes are queued by hand because run expects one box per line, and this line has two
    // unwanted letters. They must come in the order H, then K.
    expectwarning("Warning: Bend dimension letter H is not appropriate for bend type T2 ");
    expectwarning("Warning: Bend dimension letter K is not appropriate for bend type T2 ");
    EXPECT_TRUE(check(bar("T2").dims({12, 40, 30, 40, 30, 0, 12}).dim('H', 5).dim('K', 6)));
    // T99 may carry D.
    EXPECT_FALSE(check(bar("T99").dims({12, 40, 30, 40})));
}

TEST_F(ValidationRules, EstimatingSkipsTheDimensionRules) {
    app::state().core.modeestimating = true;
    // These two lines are refused in the rule table above, the first for a cut length of 470
    // against a tag length of 480, the second for having no dimensions. Only the estimating mode
    // differs here.
    EXPECT_FALSE(check(bar("").cutlen(470)));
    EXPECT_FALSE(check(bar("STR")));
}

}  // namespace
