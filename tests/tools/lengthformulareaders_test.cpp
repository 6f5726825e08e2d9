// One table of typed texts run through every reader of lengths and length
// formulas, each reached the way the detailing screen reaches it: the
// Length Formula Entry box, a cell of the function input grid typed "L",
// the span of the span/spacing question typed "SS" in the Qty cell, the
// pop-up macro typed "MA" there, and a macro line's stored formula run by
// the engine. A text gives a length equal to its arithmetic, or it is
// refused with words; no reader takes a length the user did not write
// ("10-0*2" as 10 quarter inches, "10-0 5-0" as its first part, 8333-4 as
// 8333-0), and none makes a line or fills a cell without a length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/language/conversions.h"
#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "app/units/lengths.h"
#include "bending/catalogue/shapeformulas.h"
#include "bending/weights/standardlengths.h"
#include "functioncodes/engine/barlinesupport.h"
#include "functioncodes/engine/engine.h"
#include "functioncodes/engine/macroexpansion.h"
#include "platform/files/error.h"
#include "support/barlinebuilder.h"
#include "support/shownbarlist.h"
#include "tools/calculators/lengthformula.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

// What a reader made of a text: the length it took (0 for none) and what
// it told the user.
struct Outcome {
    int32_t length = 0;
    std::string told;
};

// The user types the text at the first box, which must carry the title,
// and cancels any box after it; every message is taken with its default.
class Typing : public testsupport::ScriptedUI {
public:
    std::string title, typed;
    std::vector<std::string> told;
    int msgbox(const std::string& prompt, int style, const std::string& /*title*/) override {
        told.push_back(prompt);
        return platform::msgboxdefault(style);
    }
    std::string inputbox(const std::string& /*prompt*/, const std::string& boxtitle,
                         const std::string& defaulttext) override {
        inputboxdefaults.push_back(defaulttext);
        if (inputboxdefaults.size() > 1) return std::string();
        EXPECT_EQ(boxtitle, title);
        return typed;
    }
};

constexpr int qtycol = 15;
constexpr int stockcol = 4;  // LINE's Stock input
const std::string stockbefore = "60-00";

class LengthFormulaReaders : public testsupport::ShownBarlist {
protected:
    void SetUp() override {
        ShownBarlist::SetUp();
        ASSERT_TRUE(app::state().core.lengthimperial);
        platform::setui(&typing);
    }
    void TearDown() override {
        platform::setui(&ui);
        ShownBarlist::TearDown();
    }
    std::string told() const {
        std::string all;
        for (const std::string& t : typing.told) all += t + "\n";
        return all;
    }
    // The first box to come, with that title, answered with the text.
    void type(const std::string& title, const std::string& text) {
        typing.title = title;
        typing.typed = text;
        typing.told.clear();
        typing.inputboxdefaults.clear();
    }
    // Three plain lines of #5 bars and a LINE function line.
    void loadlines() {
        std::vector<Barline> v(5);
        for (std::size_t i = 1; i <= 3; ++i)
            v[i] = BarlineBuilder().qty(7).size("#5").taglen(96 * static_cast<int32_t>(i)).mark("50" + std::to_string(i));
        v[4] = BarlineBuilder().code("LINE").size("#5");
        load(v);
    }
    // Types into a cell of the bar list grid and ends with Enter.
    void typeat(int32_t i, int col, const std::string& text) {
        s().zgrid.SetActiveCell(col, s().gridrowforline(i));
        s().zgrid.usertype(text + "\r");
    }

    // The Length Formula Entry box at a #5 line.
    Outcome entry(const std::string& text) {
        type("Length Formula Entry", text);
        std::string result = tools::lengthformulaentry("L12", BarlineBuilder().size("#5"));
        return {result == "L12" ? 0 : app::texttolength(result), told()};
    }

    // LINE's Stock cell, holding 60-00, typed "L": the box answers for it.
    // A refused text leaves the cell as it was (0 here).
    Outcome gridcell(const std::string& text) {
        loadlines();
        s().rowentryline = line(4);
        s().rowentryindex = 4;
        s().zgridfcnsetupprompts(2, s().questioncount, s().fpromptypex, s().fpromptlabel);
        s().zgridfcnconfigure(2, s().fpromptypex, s().fpromptlabel, 4, false, false);
        platform::Grid& g = s().zgridfcn;
        g.SetText(stockcol, 1, stockbefore);
        type("Length Formula Entry", text);
        g.SetActiveCell(stockcol, 1);
        g.usertype("L\r");
        std::string cell = app::trimnulls(g.GetText(stockcol, 1));
        const int32_t length = cell == stockbefore ? 0 : app::texttolength(cell);
        if (length == 0) {
            EXPECT_EQ(cell, stockbefore) << "the cell lost its value";
        }
        return {length, told()};
    }

    // The span of the span/spacing question, the spacing a quarter inch: a
    // span taken as a length counts span + 1 bars into the line's Qty; a
    // formula span is worked out and offered in the question again.
    Outcome span(const std::string& text) {
        loadlines();
        type("Span/Spacing Function", text + ",0-001");
        typeat(2, qtycol, "SS");
        const std::string said = told();
        if (!said.empty()) {
            // Offered again as typed, for correction; the Qty as it was.
            EXPECT_EQ(typing.inputboxdefaults.size(), 2u);
            if (typing.inputboxdefaults.size() > 1) {
                EXPECT_EQ(typing.inputboxdefaults[1], text + ",0-001");
            }
            EXPECT_EQ(line(2).qty, 7);
            return {0, said};
        }
        if (typing.inputboxdefaults.size() > 1) {
            std::string offered = typing.inputboxdefaults[1].substr(0, typing.inputboxdefaults[1].find(','));
            return {app::texttolength(offered), said};
        }
        return {line(2).qty > 0 ? line(2).qty - 1 : 0, said};
    }

    // The pop-up macro typed in line 2's Qty cell, two #5 bars of the
    // formula: the length of the line put in its place, 0 when it stays.
    Outcome popup(const std::string& text) {
        loadlines();
        type("Pop-Up Macro Formula", "2,5," + text);
        typeat(2, qtycol, "MA");
        const Barline& l = line(2);
        EXPECT_EQ(s().barlist().size(), 5u) << "lines were added or lost";
        if (l.qty == 2) {
            EXPECT_EQ(app::trimnulls(l.szgr.raw()), "#5");
            return {l.taglen, told()};
        }
        EXPECT_EQ(l.qty, 7);
        EXPECT_EQ(l.taglen, 192);
        return {0, told()};
    }

    // A MACR line of one #5 bar whose stored macro holds the text.
    Outcome stored(const std::string& text) {
        type("", "");
        auto& macros = app::state().datafiles.macroformulas;
        if (macros.size() < 901) macros.resize(901);
        std::string& e = macros[899];
        e = std::string(100, ' ');
        e.replace(40, text.size(), text);
        e.replace(80, 3, "ZQ9");
        Barline l = BarlineBuilder().code("MACR").size("#5").dfinput(3, 1).dfinput(4, functioncodes::textcodestonumber("ZQ9"));
        std::vector<Barline> lines(2);
        double weight = 0;
        functioncodes::fcncompute(l, lines, weight);
        e = std::string(100, ' ');
        return {lines.size() > 1 ? lines[1].taglen : 0, told()};
    }

    Typing typing;
};

// A length, or a refusal whose words hold the reason; a reader that made
// no bar line never says it made none.
void expectoutcome(const Outcome& got, int32_t length, const char* reason, bool makeslines = false) {
    if (*reason) {
        EXPECT_EQ(got.length, 0) << "a length was taken";
        EXPECT_NE(got.told.find(reason), std::string::npos) << "told: " << got.told;
        EXPECT_EQ(got.told.find("No bar line was made") != std::string::npos, makeslines) << "told: " << got.told;
    } else {
        EXPECT_GT(length, 0);
        EXPECT_EQ(got.length, length);
        EXPECT_EQ(got.told, "");
    }
}

TEST_F(LengthFormulaReaders, ATextIsALengthOfItsArithmeticOrRefusedInEveryReader) {
    const char* const sidebyside = "two values stand side by side";
    const char* const notone = "in brackets is not one length";
    const char* const written = "is a length written outside square brackets";
    const char* const nolength = "it holds no length in square brackets";
    const char* const field = "is more than a length field can show";
    const int32_t s90 = bending::standardlength(1, "2", 5, false);
    const std::string deep = std::string(150, '(') + "[1-0]" + std::string(150, ')');
    std::string long8;
    for (int i = 0; i < 8; ++i) long8 += (i ? "+" : "") + std::string("[1-0]");
    struct Case {
        std::string text;
        int32_t typedlength;  // the entry box, a grid cell and the span: a plain length or sum is a length
        const char* typedreason;
        int32_t poplength;  // the pop-up macro: a formula as it stands, typed
        const char* popreason;
        int32_t storedlength;  // a stored formula: plain numbers are length units
        const char* storedreason;
    } cases[] = {
        {"10-0", 480, "", 0, written, 0, written},
        {"23-6+2-4", 1240, "", 0, "as [23-6]+[2-4]", 0, "as [23-6]+[2-4]"},
        {"[10-0]*2", 960, "", 960, "", 960, ""},
        {"48D", 120, "", 120, "", 120, ""},  // 48 diameters of a #5 bar: 30 inches
        {"S90+[10-0]", s90 + 480, "", s90 + 480, "", s90 + 480, ""},
        {long8, 384, "", 384, "", 0, ""},  // longer than a macro's 40 columns: taken whole
        // Lengths written as lengths outside brackets: not 0-03 or 0-05.
        {"10-0*2", 0, "as [10-0]*2", 0, "as [10-0]*2", 0, "as [10-0]*2"},
        {"10-0/2", 0, written, 0, written, 0, written},
        {"10-0*1", 0, written, 0, written, 0, written},
        {"10-0*3", 0, written, 0, written, 0, written},
        {"10-0-0", 0, "as [10-0]-0", 0, written, 0, written},
        {"20-0/4", 0, "as [20-0]/4", 0, written, 0, written},
        {"[5-0]+10-0", 0, "as [5-0]+[10-0]", 0, written, 0, written},
        {"30\"", 0, "as [2-06]", 0, "as [2-06]", 0, "as [2-06]"},
        {"10'6\"*2", 0, "as [10-06]*2", 0, written, 0, written},
        // Plain numbers alone read as quarter inches where typed, 10 being
        // 10 feet alone: refused; a stored formula keeps the grammar.
        {"10*2", 0, "as [10]*2", 0, nolength, 20, ""},
        {"5*2", 0, nolength, 0, nolength, app::roundlength(10), ""},
        {"((((1))))", 0, nolength, 0, nolength, app::roundlength(1), app::roundlength(1) ? "" : "rounds to no length"},
        {"[1-0]-[1-0]", 0, "its value is 0", 0, "its value is 0", 0, "its value is 0"},
        // Beyond what a length field shows: not 8333-0, 9999-1 or 0000-0.
        {"[8333-4]", 0, "8333 feet 4 inches", 0, field, 0, field},
        {"[9999-11]", 0, field, 0, field, 0, field},
        {"[10000-0]", 0, field, 0, field, 0, field},
        // Not 10-00, the first part.
        {"10-0 5-0", 0, sidebyside, 0, sidebyside, 0, sidebyside},
        {"10-0,5-0", 0, sidebyside, 0, "", 0, sidebyside},
        {"[10-0] [5-0]", 0, sidebyside, 0, sidebyside, 0, sidebyside},
        {"[10-0 5-0]", 0, notone, 0, notone, 0, notone},
        {"[10-0*2]", 0, notone, 0, notone, 0, notone},
        {"23-6+10-0 5-0", 0, notone, 0, sidebyside, 0, sidebyside},
        // A plain sum with an empty term is not cut short.
        {"23-6++2-4", 0, "a \"+\" stands where a length belongs", 0, written, 0, written},
        // Nested past the bound: the reason, not a text cut to 40.
        {deep, 0, "nested more than 100 deep", 0, "nested more than 100 deep", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        {
            SCOPED_TRACE("Length Formula Entry");
            expectoutcome(entry(c.text), c.typedlength, c.typedreason);
        }
        {
            SCOPED_TRACE("function input cell");
            const Outcome got = gridcell(c.text);
            expectoutcome(got, c.typedlength, c.typedreason);
            if (*c.typedreason) {
                EXPECT_NE(got.told.find("Nothing was taken: Stock keeps 60-00."), std::string::npos) << got.told;
            }
        }
        // The comma ends the span and the pop-up macro's formula.
        if (c.text.find(',') == std::string::npos) {
            {
                SCOPED_TRACE("span");
                expectoutcome(span(c.text), c.typedlength, c.typedreason);
            }
            SCOPED_TRACE("pop-up macro");
            expectoutcome(popup(c.text), c.poplength, c.popreason, true);
        }
        // A macro's formula holds 40 characters.
        if (c.text.size() <= 40) {
            SCOPED_TRACE("macro line");
            expectoutcome(stored(c.text), c.storedlength, c.storedreason, true);
        }
    }
}

// An input cell whose Length Formula Entry is given up at once (a blank
// answer, as Cancel gives) keeps its value, without a word.
TEST_F(LengthFormulaReaders, AnInputCellGivenUpKeepsItsValue) {
    const Outcome got = gridcell("");
    EXPECT_EQ(got.length, 0);
    EXPECT_EQ(got.told, "");
}

// In metric lengths a plain number is millimetres, typed alone or in a
// formula: a difference of them is taken; metres (a point, or M) and inch
// marks outside brackets are refused.
TEST_F(LengthFormulaReaders, MetricLengthsReadAsTheyAreTyped) {
    auto& core = app::state().core;
    core.lengthimperial = false;
    core.lengthmetric = true;
    const char* const written = "is a length written outside square brackets";
    struct Case {
        const char* text;
        int32_t typedlength;
        const char* typedreason;
        int32_t poplength;
        const char* popreason;
    } cases[] = {
        {"5.6+50+150", 5800, "", 0, "as [5.6]+50+150"},
        {"5600-150", 5450, "", 5450, ""},
        {"[5600]*2", 11200, "", 11200, ""},
        {"[5.6]*1.5", 8400, "", 8400, ""},
        {"5.6*2", 0, "as [5.6]*2", 0, "as [5.6]*2"},
        {"5.6M*2", 0, "as [5600]*2", 0, "as [5600]*2"},
        {"1500 MM+[1.2]", 0, "as [1500]+[1.2]", 0, written},
        {"30\"", 0, "as [762]", 0, "as [762]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        {
            SCOPED_TRACE("Length Formula Entry");
            // A formula's tag length is rounded as the job's lines are.
            expectoutcome(entry(c.text), app::roundlength(c.typedlength), c.typedreason);
        }
        SCOPED_TRACE("pop-up macro");
        expectoutcome(popup(c.text), app::roundlength(c.poplength), c.popreason, true);
    }
}

// Parentheses nested thousands deep are refused at once with the reason;
// a formula within the bound is worked out.
TEST_F(LengthFormulaReaders, FormulasNestedPastTheBoundAreRefused) {
    auto nested = [](int depth) {
        return std::string(static_cast<std::size_t>(depth), '(') + "[1-0]" + std::string(static_cast<std::size_t>(depth), ')');
    };
    const char* const reason = "its parentheses are nested more than 100 deep";
    expectoutcome(entry(nested(5000)), 0, reason);
    expectoutcome(entry(nested(bending::maxformuladepth)), 48, "");
    // Never closed, the same.
    const Barline l = BarlineBuilder().code("MACR").size("#5");
    try {
        functioncodes::macroformulavalue(std::string(20000, '(') + "1", l, 5);
        ADD_FAILURE() << "a length was given";
    } catch (const platform::Error& e) {
        EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
}

}  // namespace
