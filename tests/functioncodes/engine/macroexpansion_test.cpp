// Macro lines and typed length formulas: a MACR line yields exactly one bar
// whose tag length is its formula's value with the hook allowances, and
// whose bend type and hook dimensions follow from its hook terms; lengths,
// L terms, lap codes and "D" multiples are read before the arithmetic. A
// missing macro or blank formula generates nothing; a "]" before the first
// "[" ends the expansion without hanging. Length formulas run as a
// temporary macro "50" and never change the macro table.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/units/barsizes.h"
#include "app/units/defaultmaterials.h"
#include "app/state/state.h"
#include "bending/catalogue/lapcodes.h"
#include "bending/weights/standardlengths.h"
#include "functioncodes/engine/barlinesupport.h"
#include "functioncodes/engine/engine.h"
#include "functioncodes/engine/lengthformulas.h"
#include "functioncodes/engine/macroexpansion.h"
#include "platform/files/error.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

int32_t hook(int slot, const char* type, int size) { return bending::standardlength(slot, type, size, false); }

class Macros : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        root.writefile("C/windows/media/music~16.wav", "RIFF");
        auto& core = app::state().core;
        core.lengthimperial = true;
        core.sizeimperial = true;
        core.materialtable = app::defaultmaterialtable();
        core.materialcount = 43;
        app::state().datafiles.macroformulas.assign(901, std::string(100, ' '));
    }

    // Entry i of the macro table: usage note, formula, ID.
    void macro(int i, const std::string& note, const std::string& formula, const std::string& id) {
        std::string& e = app::state().datafiles.macroformulas[static_cast<std::size_t>(i)];
        e = std::string(100, ' ');
        e.replace(0, note.size(), note);
        e.replace(40, formula.size(), formula);
        e.replace(80, id.size(), id);
    }

    // A MACR line of 3 bars naming the ID, L1 = 2-6.
    static Barline macrline(const std::string& id, const char* size = "#5") {
        return BarlineBuilder()
            .code("MACR")
            .size(size)
            .dfinput(3, 3)
            .dfinput(4, functioncodes::textcodestonumber(id))
            .dfinput(5, 120);
    }

    // The lines macroexpand leaves, from 1.
    std::vector<Barline> expand(Barline& line) {
        std::vector<Barline> lines(2);
        int16_t count = 0;
        functioncodes::macroexpand(line, lines, count);
        lines.resize(static_cast<std::size_t>(count) + 1);
        return lines;
    }

    testsupport::TempRoot root{"C"};
};

TEST_F(Macros, HookTermsChooseTheBendTypeAndDimensions) {
    const int s = 5;
    const int32_t s90 = hook(1, "2", s), s180 = hook(1, "1", s), s135 = hook(1, "T9", s);
    const int32_t t5a = hook(1, "T5", s), t5g = hook(7, "T5", s);
    ASSERT_GT(s90, 0);
    ASSERT_GT(s135, 0);
    struct Case {
        const char* formula;
        const char* type;
        std::vector<std::pair<char, int32_t>> dims;
    } cases[] = {
        {"S90+[10-0]", "2", {{'A', s90}, {'B', 480}, {'G', 0}}},
        {"2XS90+[10-0]", "2", {{'A', s90}, {'B', 480}, {'G', s90}}},
        {"S90+S90+[10-0]", "2", {{'A', s90}, {'B', 480}, {'G', s90}}},
        {"S180+[10-0]", "1", {{'A', s180}, {'B', 480}, {'G', 0}}},
        {"2*S180+[10-0]", "1", {{'A', s180}, {'B', 480}, {'G', s180}}},
        {"S180+S90+L1", "T5", {{'A', t5a}, {'G', t5g}, {'B', 120}, {'J', hook(8, "T5", s)}}},
        {"S135+S90+L1", "T9", {{'A', s135}, {'G', t5g}, {'B', 120}}},
        {"S135+S135+L1", "T17", {{'A', s135}, {'G', s135}, {'B', 120}}},
        {"S90+S180+S135+L1", "SPX", {{'A', s90 + s180 + s135 + 120}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        macro(7, "", c.formula, "H");
        Barline line = macrline("H");
        const auto lines = expand(line);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1].typ.text(), c.type);
        EXPECT_EQ(lines[1].qty, 3);
        EXPECT_EQ(lines[1].szgr.text(), "#5");
        for (const auto& [letter, value] : c.dims) {
            const std::size_t slot = std::string("ABCDEFGJOHKR").find(letter) + 1;
            EXPECT_EQ(lines[1].dim[slot], value) << letter;
        }
    }
    // One 135-degree hook: type 36 with its 45-degree offsets from C.
    macro(7, "", "S135+L1", "H");
    Barline line = macrline("H");
    const auto lines = expand(line);
    EXPECT_EQ(lines[1].typ.text(), "36");
    EXPECT_EQ(lines[1].dim[3], s135);
    EXPECT_EQ(lines[1].dim[2], 120);
    EXPECT_GT(lines[1].dim[10], 0);
    EXPECT_EQ(lines[1].dim[10], lines[1].dim[11]);
}

TEST_F(Macros, FormulaWithoutHooksIsAStraightBarOfItsValue) {
    macro(1, "", "[10-0]+L1+L2*2", "S");
    Barline line = BarlineBuilder(macrline("S")).dfinput(6, 24).dfinput(1, 120).dfinput(2, 12).dfinput(3, 0);
    const auto lines = expand(line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[1].typ.isblank());
    EXPECT_EQ(lines[1].taglen, 480 + 120 + 48);
    // Span 10-0 at 1-0 gives 11 bars.
    EXPECT_EQ(lines[1].qty, 11);
}

TEST_F(Macros, TermsAreReadBeforeTheArithmetic) {
    const Barline n8 = macrline("X", "#8");
    const Barline n5 = macrline("X", "#5");
    struct Case {
        const char* formula;
        const Barline* line;
        int32_t value;
    } cases[] = {
        {"24D", &n8, 96},                  // 24 diameters of a #8 bar: 24 inches
        {"1.5D", &n5, 4},                  // 0.9375 inch rounded up to the inch
        {"-24D+[10-0]", &n8, 384},         // a sign written first belongs to the number
        {"(2D+[1-0])*2", &n8, 112},        // a parenthesis is not part of the number
        {"[23-6]X2", &n5, 2256},
        {"SQRT([5-0]X[5-0]-[4-0]X[4-0])", &n5, 144},
        {"L1+[1-0]", &n5, 168},
    };
    for (const Case& c : cases)
        EXPECT_EQ(functioncodes::macroformulavalue(c.formula, *c.line, app::barsizenumber(c.line->szgr.raw())),
                  c.value)
            << c.formula;

    // Lap codes become their lap length in place, at the line's size.
    for (const char* lap : {"AT13", "11BO28E"}) {
        SCOPED_TRACE(lap);
        const int32_t length = bending::laplength(lap, 5, false);
        ASSERT_GT(length, 0);
        EXPECT_EQ(functioncodes::macroformulavalue(std::string("[1-0]+") + lap, n5, 5), 48 + length);
        EXPECT_EQ(functioncodes::macroformulavalue(std::string(lap) + "+[1-0]", n5, 5), 48 + length);
    }
    // An epoxy-coated line takes the epoxy lap.
    const Barline coated = BarlineBuilder(n5).ep("E");
    EXPECT_EQ(functioncodes::macroformulavalue("AT13+[0-1]", coated, 5), bending::laplength("AT13", 5, true) + 4);
}

TEST_F(Macros, MissingMacroOrBadFormulaGeneratesNothingAndNeverHangs) {
    macro(1, "", "[5-0]", "A1");
    macro(2, "", "[6-0]", "A2");
    macro(3, "blank id", "[1-0]", "");
    macro(4, "no formula", "", "NF");
    // An ID naming no macro, and a macro without a formula: the alert, no line.
    for (const char* id : {"ZZ", "NF"}) {
        SCOPED_TRACE(id);
        ui.clearshown();
        Barline line = macrline(id);
        std::vector<Barline> lines(2);
        int16_t count = 0;
        functioncodes::macroexpand(line, lines, count);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(lines[1], Barline{});
        EXPECT_EQ(ui.sounds().size(), 1u);
    }
    // An empty ID matches the first entry whose ID columns are blank.
    Barline blankid = macrline("");
    EXPECT_EQ(expand(blankid).at(1).taglen, 48);

    // Formulas that cut into empty terms still end.
    const Barline any = macrline("X");
    for (const char* formula : {"+[1-0]", "-[1-0]-[0-6]", "[1-0]++AT13", "//", "[1-0]*-2"}) {
        try {
            functioncodes::macroformulavalue(formula, any, 5);
        } catch (const platform::Error&) {
        }
    }
}

// A formula that gives no finite length within the field's range makes no
// bar line, and the user is told the macro, the formula and why; one that
// gives a length is taken as before.
TEST_F(Macros, AFormulaThatGivesNoLengthMakesNoLineAndSaysWhy) {
    struct Case {
        const char* formula;
        const char* reason;  // "" when it gives a length
    } cases[] = {
        {"L1/[L2-L2]", "a bracket holds another bracket or an L term"},
        {"1/0", "it divides by zero"},
        {"[1-0]/(0*2)", "it divides by zero"},
        {"[", "a \"[\" is not closed by a \"]\""},
        {"[1-0", "a \"[\" is not closed by a \"]\""},
        {"1-0]", "a \"]\" stands before its \"[\""},
        {"S90+]1-0[", "a \"]\" stands before its \"[\""},
        {"NAN", "\"NAN\" is no length, hook allowance, lap code or multiple of the bar diameter"},
        {"L9", "\"L9\" is no length, hook allowance, lap code or multiple of the bar diameter"},
        {"L1+A", "\"A\" is no length"},
        {"1E308*1E308", "\"1E308\" is no length"},
        {"99999999999*99999999999", "its value is too large to be a length"},
        {"//", "\"/\" stands where a number belongs"},
        {"[1-0]*", "it ends where a number belongs"},
        {"([1-0]", "a \"(\" is not closed"},
        {"[1-0])", "a \")\" has no \"(\""},
        {"2(3)", "\"(\" stands where a number or an operator belongs"},
        {"-[1-0]-[0-6]", "it gives a negative length"},
        {"[1-0]*-2", "\"*\" is followed by a negative number"},
        {"SQRT(0-[0-4]X[0-4])", "it takes the square root of a negative number"},
        {"[1-0]X2+L1", ""},
        {"(2D+[1-0])*2", ""},
        {"SQRT([5-0]X[5-0]-[4-0]X[4-0])", ""},
        {"L1-L1", "its value is 0"},
        {"L1*2-12", "\"2-12\" is a length written outside square brackets"},
    };
    int i = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        const std::string id = std::string("Q") + static_cast<char>('A' + i - 10);
        macro(i++, "", c.formula, id);
        Barline line = macrline(id, "#8");
        std::vector<Barline> lines(2);
        double weight = 0;
        ui.clearshown();
        if (*c.reason) ui.expectmsgboxtitled("DorozAZU Macro");
        functioncodes::fcncompute(line, lines, weight);
        ui.verify();
        if (!*c.reason) {
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_GE(lines[1].taglen, 0);
            continue;
        }
        EXPECT_TRUE(lines.size() == 1 || lines[1] == Barline{}) << "a line was made";
        ASSERT_FALSE(ui.messages().empty());
        const std::string told = ui.messages().back();
        EXPECT_EQ(told.rfind("Macro " + id + ": its formula " + c.formula + " gives no length: ", 0), 0u) << told;
        EXPECT_NE(told.find(c.reason), std::string::npos) << told;
    }
    // A typed length formula's reason goes to its reader, which tells it
    // in its own words: nothing is shown on the way.
    ui.clearshown();
    const functioncodes::Typedlength typed = functioncodes::formulalength("[1-0]/0", 1, "#5");
    EXPECT_EQ(typed.length, 0);
    EXPECT_EQ(typed.refusal, "The length formula [1-0]/0 gives no length: it divides by zero.");
    EXPECT_TRUE(ui.shown().empty());
}

// The check and the line read a formula with the one evaluator. The first
// five the check once read with its own precedence, functions and signs
// and let through (or refused for a length the line would not get), while
// the line took another value: now a formula the evaluator cannot read
// whole makes no line and says why, and one it reads gives its value.
TEST_F(Macros, TheCheckAndTheLineReadAFormulaAlike) {
    const Barline n5 = macrline("X");
    struct Case {
        const char* formula;
        const char* reason;  // "" when it gives the length
        int32_t length;
    } cases[] = {
        // A sign after "*", "/" or ">": the evaluator takes 0 there and
        // subtracts the number after.
        {"[1-0]*-2+[9-0]", "\"*\" is followed by a negative number", 0},      // was 336, the line 430
        {"0-[1-0]*-1", "\"*\" is followed by a negative number", 0},          // was 48, the line -1
        {"[1-0]/(0-2)+[9-0]", "\"/\" is followed by a negative number", 0},   // was 408, the line 430
        {"[0-6]>-[1-0]+[2-0]", "\">\" is followed by a negative number", 0},  // was 48, the line 6
        // A function of a negative number: the evaluator takes it of 0.
        {"[1-0]*COS(0-1)", "\"COS\" of a negative number", 0},  // was 26, the line 47
        // Numbers: one point at most, and none run into a group.
        {"[1-0]+1.5.5", "\"1.5.5\" is no length", 0},
        {"(1)2+[1-0]", "\"2\" stands where a number or an operator belongs", 0},
        // Read whole: the line's value, its five-decimal steps and all.
        {"[0-1]/3*3", "", 4},
        {"-[1-0]>[0-6]", "", 24},
        {"[1-0]+-[0-6]", "", 24},
        {"SQRT[1-0]*2", "", 14},
        // Values side by side with no operator once ran into one number.
        {"[10-0] [5-0]", "two values stand side by side", 0},  // was 480240
        {"[10-0][5-0]", "two values stand side by side", 0},
        {"[10-0],[5-0]", "two values stand side by side", 0},
        {"2[1-0]", "two values stand side by side", 0},
        {"[1-0]2", "two values stand side by side", 0},
        {"L1 L2", "two values stand side by side", 0},
        {" [10-0] + [5-0] ", "", 720},
        {"2 X ( [1-0] - [0-6] )", "", 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        if (!*c.reason) {
            EXPECT_EQ(functioncodes::macroformulavalue(c.formula, n5, 5), c.length);
            continue;
        }
        try {
            functioncodes::macroformulavalue(c.formula, n5, 5);
            ADD_FAILURE() << "a length was given";
        } catch (const platform::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST_F(Macros, DescriptionFromTheUsageNoteOrTheId) {
    macro(2, "two bars each side of the wall opening", "[10-0]", "W1");
    struct Case {
        bool opt526, opt569, estimating;
        const char* note;     // the function line's comment
        const char* generated;
        const char* functionline;
    } cases[] = {
        {false, false, false, "", "", ""},
        {false, true, false, "", "TWO BARS EACH SIDE OF T", ""},
        {true, false, false, "", "W1", ""},
        {false, true, true, "", "", "TWO BARS EACH SIDE OF T"},
        {false, true, true, "kept", "", "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.opt526 << c.opt569 << c.estimating << c.note);
        auto& s = app::state();
        s.settings.opt526 = c.opt526;
        s.settings.opt569 = c.opt569;
        s.core.modeestimating = c.estimating;
        Barline line = BarlineBuilder(macrline("W1")).note(c.note);
        const auto lines = expand(line);
        EXPECT_EQ(lines.at(1).comment.text(), c.generated);
        EXPECT_EQ(line.comment.text(), c.functionline);
    }
    // A blank usage note leaves the ID even with line 569 on.
    app::state().core.modeestimating = false;
    macro(2, "", "[10-0]", "W1");
    Barline line = macrline("W1");
    EXPECT_EQ(expand(line).at(1).comment.text(), "W1");
}

TEST_F(Macros, UsageNote) {
    macro(1, "lap at wall corners and 5 more chars", "s90+l1", "C7");
    app::state().datafiles.macrofolder = "JOB12.MAC";
    EXPECT_EQ(functioncodes::macrousagenote(Barline{}, "c7"),
              "Current Macros File Name = JOB12.MAC\r\n\r\nMacro ID = c7\r\n\r\nFormula = S90+L1\r\n\r\n"
              "Usage Note = LAP AT WALL CORNERS AND 5 MORE CHAR");
    EXPECT_EQ(ui.sounds().size(), 0u);
    EXPECT_EQ(functioncodes::macrousagenote(Barline{}, "Q9"), "The Macro Usage Note for this macro is currently empty");
    EXPECT_EQ(ui.sounds().size(), 1u);
}

// ------------------------------------------------------------ length formulas

TEST_F(Macros, FormulaTextAndPlainSums) {
    for (const char* text : {"[12]", "[5-6]", "]x[", "23-6+2-4", "+"})
        EXPECT_TRUE(functioncodes::isformulatext(text)) << text;
    for (const char* text : {"23-6", "[12", "12]", ""}) EXPECT_FALSE(functioncodes::isformulatext(text)) << text;

    struct Case {
        const char* typed;
        const char* bracketed;
    } cases[] = {
        {"5.6+50+150", "[5.6]+[50]+[150]"},
        {"23-6+2-4+1-1", "[23-6]+[2-4]+[1-1]"},
        {"+23-6", ""},
        {"23-6++2-4", "[23-6]"},
        {"23-6+", "[23-6]"},
        {"S90+1.33X[23-6]+48D", "S90+1.33X[23-6]+48D"},
        {"23-6", "23-6"},
    };
    for (const Case& c : cases) EXPECT_EQ(functioncodes::bracketplainsum(c.typed), c.bracketed) << c.typed;
}

TEST_F(Macros, LengthFormulaRunsAsATemporaryMacroAndLeavesTheTableAlone) {
    // An earlier entry already carries the ID 50, and entry 50 holds a macro.
    macro(3, "user macro", "[99-0]", "50");
    macro(50, "entry fifty", "[7-0]+S90", "Q1");
    const auto before = app::state().datafiles.macroformulas;

    EXPECT_EQ(functioncodes::evaluatelengthformula("23-6+2-4+1-1", 1, "#5"), (282 + 28 + 13) * 4);
    EXPECT_EQ(functioncodes::evaluatelengthformula("[1-0]+[2-0]", 1, "#5"), 144);
    const int32_t s90 = hook(1, "2", 5);
    EXPECT_EQ(functioncodes::evaluatelengthformula("S90+1.33X[23-6]+48D", 1, "#5"), s90 + 1500 + 120);
    EXPECT_NE(functioncodes::evaluatelengthformula("S90+1.33X[23-6]+48D", 1, "#8"),
              functioncodes::evaluatelengthformula("S90+1.33X[23-6]+48D", 1, "#5"));
    // A formula longer than the table's 40 columns is evaluated whole.
    EXPECT_EQ(functioncodes::evaluatelengthformula("[1-0]+[1-0]+[1-0]+[1-0]+[1-0]+[1-0]+[1-0]+[1-0]", 1, "#5"),
              8 * 48);
    EXPECT_EQ(app::state().datafiles.macroformulas, before);
    ui.clearshown();

    // Nothing comes of these: 0, and the table as it was; each says why.
    for (const char* formula : {"+5-0", "", "]1-0[+[2-0]"}) {
        EXPECT_EQ(functioncodes::evaluatelengthformula(formula, 1, "#5"), 0) << formula;
        EXPECT_NE(functioncodes::formulalength(formula, 1, "#5").refusal, "") << formula;
    }
    EXPECT_EQ(app::state().datafiles.macroformulas, before);
    // The user's macro 50 is still found by MACR lines afterwards.
    Barline line = macrline("50");
    EXPECT_EQ(expand(line).at(1).taglen, 99 * 48);
}

}  // namespace
