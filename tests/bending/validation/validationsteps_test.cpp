// The later steps of the bar-line validation: hook advice (never makes a
// line invalid, switched off for the run by a Yes), the typed tag and cut
// length tolerance, zero quantity, the longest bar of settings lines 183
// and 156, the partial-crank marker and the C-leg count that computes O;
// the J hook dialog (an inch entry in the job's unit, Cancel as "take no
// action") and the missing-dimension stop box, silent when messages are off.
#include <gtest/gtest.h>

#include <string>

#include "app/units/barsizes.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/lengths/linelengths.h"
#include "bending/weights/standardlengths.h"
#include "bending/validation/validation.h"
#include "bending/validation/validationcranks.h"
#include "bending/validation/validationhooks.h"
#include "bending/validation/validationlengths.h"
#include "platform/forms/ui.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using testsupport::BarlineBuilder;

const std::string crlf = "\r\n";
// The 12 must agree with the line number that the fixture below passes in, because the expected
// box titles are compared as whole text.
const std::string title = "Line 12 WARNING!";
const std::string hookquestion =
    "For the duration of this ZORVA 97 session (until you exit ZORVA 97):\r\n\r\n"
    "Do you want to Turn OFF checking of lines with a Short Hook Length?";

// Fixture with two ways into the validation. check runs the whole barlinevalidationcheck, so a
// test also sees how one step affects the next; steps builds the Validation that a single rule
// takes, so that rule can be called without the checks that would come before it.
class ValidationSteps : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The job's field is set before setunitmodes and the material table before countmaterials,
        // since both calls work from what is stored at that moment. A test that changes the job
        // later has to call setunitmodes again, as the J hook test does.
        app::state().core.currentjob.szish = "I";
        app::setunitmodes();
        app::state().core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
    }
    // Imperial lengths are whole quarter inches, 48 to the foot, so the tag length of 480 is 10
    // feet. The builder is returned unfinished, and each test adds the dimensions it needs.
    static BarlineBuilder bar(const char* type) { return BarlineBuilder().qty(2).size("#5").taglen(480).type(type); }
    // Runs the full check with messages on (show is -1). The local lineno and result hide the
    // members of the same name, so a test that calls check must use the return value and not the
    // member result. The changed flag is dropped here.
    bool check(datafiles::Barline& line, int16_t checklengths = 0) {
        int16_t lineno = 12, show = -1, result = 0, changed = 0;
        bending::barlinevalidationcheck(line, lineno, show, result, checklengths, 0, changed);
        return result != 0;
    }
    int16_t lineno = 12;
    // Receives the verdict of rules run through steps: 0 is valid, -1 invalid. It keeps its value
    // between calls, so a test that judges several lines sets it back itself where an earlier
    // verdict could matter.
    int16_t result = 0;
    // The Validation works on the caller's line and on the member result, not on copies: tests
    // read both after the rule has run. The line must therefore outlive the returned object, and a
    // temporary cannot be passed.
    bending::Validation steps(datafiles::Barline& line) { return bending::Validation{line, lineno, true, result}; }
    // The slot is the dimension's index in dim: 1 is A, 7 is G and 8 is J. The size is fixed at 5
    // to match the #5 bar made by bar.
    static int32_t standard(int slot, const char* type) { return bending::standardlength(slot, type, 5, false); }
};

TEST_F(ValidationSteps, HookTable) {
    const int32_t sa = standard(1, "T2"), sg = standard(7, "T2");
    // The cases use sa - 1 and sg - 1 as short hooks. A standard of 1 would turn these into 0,
    // which is a missing hook with a different message, so the table would test the wrong branch.
    ASSERT_GT(sa, 1);
    ASSERT_GT(sg, 1);
    const std::string lesser = crlf + "less than the standard hook length!";
    struct Case {
        const char* type;
        int32_t a, g;
        std::string prompt;  // "" no warning
    } cases[] = {
        {"T2", 0, sg, "Warning: Type T2, Missing Hook Dimension. A or G is missing!"},
        {"T2", 0, 0, "Warning: Type T2, Missing Hook Dimensions. A and G are missing!"},
        {"T2", sa - 1, sg, "Warning: Type T2, Hook Dimension A is" + lesser},
        {"T2", sa, sg - 1, "Warning: Type T2, Hook Dimension G is" + lesser},
        {"T2", sa - 1, sg - 1, "Warning: Type T2, Hook Dimensions A and G are" + lesser},
        {"T2", -4, sg, ""},  // a negative hook is present and never short
        {"T2", sa, sg, ""},
        {"S5", 0, 400, ""},  // one hook is enough
        {"3A", 0, 0, ""},    // lengths only
        {"ZZ", 0, 0, ""},    // not in the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.a) + " " + std::to_string(c.g));
        datafiles::Barline line = bar(c.type).dim('A', c.a).dim('B', 40).dim('G', c.g);
        // The warning comes first and the question about switching off second. The answer has to
        // be No here: a Yes would silence the hook check for the rows that follow, and their
        // expected boxes would not appear.
        if (!c.prompt.empty()) {
            ui.expectmsgbox(c.prompt, title, platform::vbOK);
            ui.expectmsgbox(hookquestion, "Short Hook Length", platform::vbNo);
        }
        auto v = steps(line);
        bending::hookrule(v);
        // result is not set back inside the loop, so a row that marked its line invalid would also
        // fail the rows after it.
        EXPECT_EQ(result, 0);  // advice only
        ui.verify();
    }
}

TEST_F(ValidationSteps, HookWarningLeavesTheLineValidAndYesSilencesTheRun) {
    // dims fills A, B, C, D, E, F, G, J, O in that order, so this line has A = 0 and G = 8: one
    // hook missing, the other present.
    datafiles::Barline line = bar("T2").dims({0, 40, 30, 40, 30, 0, 8});
    ui.expectmsgbox("Warning: Type T2, Missing Hook Dimension. A or G is missing!", title, platform::vbOK);
    ui.expectmsgbox(hookquestion, "Short Hook Length", platform::vbYes);
    EXPECT_FALSE(check(line));
    ui.verify();
    EXPECT_FALSE(check(line));  // no box any more
}

TEST_F(ValidationSteps, TypedLengthTolerance) {
    // The base gets its tag and cut length from the program's own computation, so the offsets in
    // the cases are exact distances from the value the rule compares with, whatever the bend
    // deductions are.
    datafiles::Barline base = bar("T2").dims({12, 40, 30, 40, 30, 0, 12});
    int16_t failflag = 0;
    bending::computetagandcutlengthsfor(base, failflag, 0, 0, 0);
    ASSERT_GT(base.taglen, 0);
    struct Case {
        int32_t tagoff, cutoff;
        const char* prompt;
    } cases[] = {
        {10, 0, "Warning: Tag Length appears to be in error. Please check!"},
        {8, 0, ""},
        {-9, 0, "Warning: Tag Length appears to be in error. Please check!"},
        {0, 9, "Warning: Cut Length appears to be in error. Please check!"},
        {9, 9, "Warning: Tag Length and Cut Length appear to be in error. Please check!"},
    };
    // The tolerance is 8 units, or 2 inches, in either direction: 8 passes, while 9, -9 and 10
    // warn. When both lengths are out, one box names the two together instead of one box for each.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tagoff) + " " + std::to_string(c.cutoff));
        // taglenentered marks the length as typed by the user. Without that mark the rule does not
        // compare at all unless its second argument asks for it, as the untyped line below shows
        // with an offset of 20.
        datafiles::Barline line = BarlineBuilder(base).taglen(base.taglen + c.tagoff).cutlen(base.cutlen + c.cutoff).taglenentered();
        result = 0;
        if (*c.prompt) ui.expectmsgbox(c.prompt, title, platform::vbOK);
        auto v = steps(line);
        EXPECT_EQ(bending::lengtherrorrule(v, false), *c.prompt != 0);
        ui.verify();
    }
    // Nothing typed and no request: not compared; the CAD edition never compares the cut length.
    datafiles::Barline untyped = BarlineBuilder(base).taglen(base.taglen + 20);
    auto v = steps(untyped);
    EXPECT_FALSE(bending::lengtherrorrule(v, false));
    app::state().core.cadedition = true;
    datafiles::Barline cut = BarlineBuilder(base).cutlen(base.cutlen + 100);
    auto w = steps(cut);
    // The request flag is true here, so the comparison is asked for, and 100 units is far beyond
    // the tolerance. The CAD edition alone keeps the rule quiet about the cut length.
    EXPECT_FALSE(bending::lengtherrorrule(w, true));
}

TEST_F(ValidationSteps, ZeroQuantityEndsTheCheckAndCanBeSwitchedOff) {
    datafiles::Barline line = BarlineBuilder().qty(0).size("#5").taglen(48);
    ui.expectmsgbox("Warning: Quantity is empty!", title, platform::vbOK);
    ui.expectmsgbox("For the duration of this ZORVA 97 session (until you exit ZORVA 97):\r\n\r\n"
                    "Do you want to Turn OFF checking of lines with Zero Quantity?",
                    "Quantity is Zero", platform::vbYes);
    // Unlike the hook advice, an empty quantity makes the line invalid. The Yes removes the boxes
    // for the rest of the run but not the verdict, so callers must go by the result and not by
    // whether a box appeared.
    EXPECT_TRUE(check(line));
    ui.verify();
    EXPECT_TRUE(check(line));  // silent now, still invalid
}

TEST_F(ValidationSteps, LongestBar) {
    auto& settings = app::state().settings;
    struct Case {
        double line183;
        bool line156;
        int32_t taglen;
        const char* prompt;
    } cases[] = {
        {50, false, 2401, "Warning: Tag length is over 50 feet!"},
        {50, false, 2400, ""},
        {50.7, true, 2500, "Warning: Tag length is over 50 feet!"},
        {0, false, 2881, "Warning: Tag length is over 60 feet!"},
        {0, false, 2880, ""},
        {0, true, 1921, "Warning: Tag length is over 40 feet!"},
        {-1, false, 4800, ""},
        {-1, true, 1921, "Warning: Tag length is over 40 feet!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.line183) + " " + std::to_string(c.taglen));
        settings.opt183 = c.line183;
        settings.opt156 = c.line156;
        datafiles::Barline line = BarlineBuilder().qty(2).size("#5").taglen(c.taglen);
        if (*c.prompt) ui.expectmsgbox(c.prompt, title, platform::vbOK);
        EXPECT_EQ(check(line), *c.prompt != 0);
        ui.verify();
    }
}

TEST_F(ValidationSteps, PartialCrankMarker) {
    // The marker is R = 2-0, which is 2 feet or 96 units. The 24 given here is only 6 inches, so
    // the rule refuses it.
    datafiles::Barline wrong = bar("S4C").dim('R', 24);
    ui.expectmsgbox("Warning: Galloping Type S4C, the R value is not correct!\r\n\r\n\r\n\r\n"
                    "For a Partial last crank (ends with E), enter 2-0 for R",
                    title, platform::vbOK);
    auto v = steps(wrong);
    EXPECT_TRUE(bending::crankmarkerrule(v));
    EXPECT_EQ(result, -1);
    ui.verify();

    // R is the right marker this time, but F is filled in. The message names both F and G although
    // only F is set, since it lists the dimensions that must be zero and not the ones found.
    datafiles::Barline withf = bar("S4B").dim('R', 96).dim('F', 4);
    ui.expectmsgbox("Warning: Galloping Type S4B, For a Partial last crank (ends with D),\r\n"
                    "these dimensions must be zero: F,G",
                    title, platform::vbOK);
    result = 0;
    auto w = steps(withf);
    EXPECT_TRUE(bending::crankmarkerrule(w));
    ui.verify();

    // The marker withdraws a zero tag length warning given before.
    datafiles::Barline ok = bar("3B").dim('R', 96);
    // Starts from -1 to stand for the earlier warning. A valid marker has to set the flag back to
    // 0, not merely leave it alone.
    result = -1;
    auto x = steps(ok);
    EXPECT_FALSE(bending::crankmarkerrule(x));
    EXPECT_EQ(result, 0);
}

TEST_F(ValidationSteps, CrankCountComputesO) {
    const std::string prompt =
        "Warning: Type S4A, Inconsistent bend dimensions - Tag Length can Not be Computed!\r\n\r\n\r\n"
        "For S4A, the O dimension minus the Sum of (B+F+D) MUST be EVENLY Divisible by J\r\n\r\n\r\n"
        "Example: O=6-1, B=1-1, F=1-4, D=0-8, J=1-6 is OKAY Because\r\n\r\n"
        "73 inches minus (13+16+8) = 73-37 = 36,  which is an EVEN multiple of 18 inches\r\n\r\n\r\n"
        "Example: O=2-2, B=0, F=0, D=0-8, J=1-6 is Okay\r\n\r\n"
        "Example: O=6-0, B=1-1, F=1-4, D=0-8, J=1-6 FAILS\r\n\r\n"
        "For a Partial last crank (ends with D), enter 2-0 for R\r\n\r\n\r\n"
        "For automatic computation of O, Enter the total number of C legs below";
    const std::string boxtitle = "Line 12 Type S4A WARNING!";
    // B + F + D is 52 + 64 + 32 = 148, and 500 - 148 = 352 is not a multiple of J = 72, so the
    // step has to ask for the leg count. With the computed O of 292 the rest is 144, exactly 2 x
    // 72.
    datafiles::Barline line =
        BarlineBuilder().qty(2).size("#5").type("S4A").dims({0, 52, 20, 32, 40, 64, 0, 72, 500});
    // 3 is refused, then 6 legs: c = 2 and O = 52 + 2 x 72 + 32 + 64.
    ui.expectinputbox(prompt, boxtitle, "3");
    ui.expectmsgbox("The total number of C legs must be an EVEN number, and at least 4\r\n\r\nPlease try again", "",
                    platform::vbOK);
    ui.expectinputbox(prompt, boxtitle, "6");
    int16_t changed = 0;
    auto v = steps(line);
    // The step returns true and leaves the line invalid even though O has just been corrected. The
    // changed flag is what tells the caller that the line now holds a new value.
    EXPECT_TRUE(bending::crankcountstep(v, changed));
    EXPECT_EQ(result, -1);
    EXPECT_EQ(line.dim[9], 292);
    EXPECT_NE(changed, 0);
    ui.verify();

    // Cancel ends the step without a change.
    datafiles::Barline other =
        BarlineBuilder().qty(2).size("#5").type("S4A").dims({0, 52, 20, 32, 40, 64, 0, 72, 500});
    // An empty string is what an input box gives back on Cancel, so O must keep its 500 and
    // changed must stay 0.
    ui.expectinputbox(prompt, boxtitle, "");
    changed = 0;
    auto w = steps(other);
    EXPECT_TRUE(bending::crankcountstep(w, changed));
    EXPECT_EQ(other.dim[9], 500);
    EXPECT_EQ(changed, 0);
}

// The J hook dialog for a line with an A hook only, as the user sees it.
std::string jhookdialog(int32_t a, int32_t increase) {
    auto printed = [](int32_t length) { return app::trimnulls(app::lengthtoprinttext(length)); };
    return "Line 12 WARNING!\r\n\r\n\r\n"
           "The J hook height is longer than standard. Therefore:\r\n\r\n"
           "The A hook should be increased by " + printed(increase) + " to " + printed(a + increase) + "\r\n\r\n"
           "\r\n1 = Increase hook length for the: A hook\r\n\r\n"
           "2 = Take no action. I'll handle this myself.\r\n\r\n"
           "3 = No action AND Quit showing this message.\r\n\r\n"
           "Enter the hook length you want below,\r\n<OR>\r\nEnter your choice 1-3 below.\r\n\r\n";
}
const std::string jhooktitle = "Increase Hook length choice.";

TEST_F(ValidationSteps, JHookInchEntryIsInTheJobsUnit) {
    struct Case {
        bool metric;
        // Twelve inches is 12 x 4 = 48 quarter inches in an imperial job and 12 x 25.4 = 304.8,
        // rounded to 305 millimetres, in a metric one.
        int32_t expected;  // 12 inches
    } cases[] = {{false, 48}, {true, 305}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metric ? "metric" : "imperial");
        app::state().core.currentjob.lenim = c.metric ? "M" : "I";
        app::setunitmodes();
        // Both standards are read after the unit switch, so the line, the expected dialog and the
        // program's own sums use the same unit in each case.
        const int32_t sj = standard(8, "1"), sa = standard(1, "1");
        ASSERT_GT(sj, 0);
        // 10 units over the standard J: 16 more hook; a short A so 12" is long enough.
        const int32_t a = 8;
        const int32_t increase = sa + 16 - a;
        datafiles::Barline line = bar("1").dim('A', a).dim('B', 200).dim('J', sj + 10);
        ui.expectinputbox(jhookdialog(a, increase), jhooktitle, "12\"");
        int16_t changed = 0;
        result = 0;
        auto v = steps(line);
        EXPECT_TRUE(bending::jhookstep(v, changed));
        // The entry is the new total length of the hook and replaces A. It is not added to the 8
        // units already there.
        EXPECT_EQ(line.dim[1], c.expected);
        EXPECT_EQ(line.dim[7], 0);  // no G hook to lengthen
        EXPECT_NE(changed, 0);
        EXPECT_EQ(result, 0);
        ui.verify();
    }
}

TEST_F(ValidationSteps, JHookCancelTakesNoActionOnce) {
    const int32_t sj = standard(8, "1"), sa = standard(1, "1");
    const int32_t a = 8;
    const std::string dialog = jhookdialog(a, sa + 16 - a);
    // Kept as a constant so that the second half can start from an identical line; the step works
    // directly on the line it is given.
    const datafiles::Barline original = bar("1").dim('A', a).dim('B', 200).dim('J', sj + 10);
    // A typed 0 is no choice and asks again; Cancel then ends the step.
    ui.expectinputbox(dialog, jhooktitle, "0");
    ui.expectinputbox(dialog, jhooktitle, "");
    datafiles::Barline line = original;
    int16_t changed = 0;
    auto v = steps(line);
    EXPECT_TRUE(bending::jhookstep(v, changed));
    ui.verify();
    EXPECT_EQ(line.dim[1], a);
    EXPECT_EQ(changed, 0);
    // Cancel is stored as choice 2, the same as taking no action. Choice 3 is the one that would
    // keep the dialog away from later lines.
    EXPECT_EQ(app::state().bending.validationswitches.jhookchoice, 2);
    // Unlike choice 3, it does not stop the dialog for the next line.
    ui.expectinputbox(dialog, jhooktitle, "");
    datafiles::Barline next = original;
    auto w = steps(next);
    EXPECT_TRUE(bending::jhookstep(w, changed));
    ui.verify();
    EXPECT_EQ(next.dim[1], a);
}

TEST_F(ValidationSteps, MissingDimensionBoxOnlyWhenMessagesAreOn) {
    app::state().settings.opt079 = true;  // the missing-dimension check is on
    app::state().datafiles.shapemaster.resize(2);
    // C left out between A and D.
    datafiles::Barline line = bar("T29").line(7).dim('A', 48).dim('D', 48);
    ui.expectmsgbox("There is a MISSING BEND DIMENSION in this bent bar line!",
                    "Bent Bar Entry - Line #  7     Bend Type=T29", platform::vbOK);
    auto v = steps(line);
    bending::missingdimensionnotice(v);
    ui.verify();
    EXPECT_EQ(result, 0);

    // Forgets the box shown above, so that the empty message list below speaks for the silent call
    // alone. The third member of Validation is the switch for messages.
    ui.clearshown();
    bending::Validation silent{line, lineno, false, result};
    bending::missingdimensionnotice(silent);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(result, 0);
}

}  // namespace
