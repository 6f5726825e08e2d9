// One table of typed texts run through every reader of lengths and length
// formulas, each reached the way the detailing screen reaches it: the
// Length Formula Entry box, a cell of the function input grid typed "L",
// the span of the span/spacing question typed "SS" in the Qty cell, the
// pop-up macro typed "MA" there, a macro line's stored formula run by the
// engine, and the length cells themselves (a bar line's TagLen and CutLen,
// a function input cell typed straight), which read one length and no
// formula. A text gives a length equal to its arithmetic, or it is refused
// with words; no reader takes a length the user did not write ("10-0*2" as
// 10 quarter inches or 10-00 1/2, "10-0 5-0" as its first part, 8333-4 as
// 8333-0, a length times a length), none makes a line or fills a cell
// without a length, and a rewrite the words offer gives, typed back, the
// length the text means.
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
#include "functioncodes/engine/lengthformulas.h"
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
constexpr int taglencol = 18, cutlencol = 19, shiplencol = 43;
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

    // LINE's Stock cell, holding 60-00, the text typed into it with Enter;
    // the first box to come, with that title, gets the answer. The cell's
    // text after.
    std::string typedinstock(const std::string& text, const std::string& boxtitle, const std::string& answer) {
        loadlines();
        s().rowentryline = line(4);
        s().rowentryindex = 4;
        s().zgridfcnsetupprompts(2, s().questioncount, s().fpromptypex, s().fpromptlabel);
        s().zgridfcnconfigure(2, s().fpromptypex, s().fpromptlabel, 4, false, false);
        platform::Grid& g = s().zgridfcn;
        g.SetText(stockcol, 1, stockbefore);
        type(boxtitle, answer);
        g.SetActiveCell(stockcol, 1);
        g.usertype(text + "\r");
        return app::trimnulls(g.GetText(stockcol, 1));
    }

    // LINE's Stock cell, holding 60-00, typed "L": the box answers for it.
    // A refused text leaves the cell as it was (0 here).
    Outcome gridcell(const std::string& text) {
        std::string cell = typedinstock("L", "Length Formula Entry", text);
        const int32_t length = cell == stockbefore ? 0 : app::texttolength(cell);
        if (length == 0) {
            EXPECT_EQ(cell, stockbefore) << "the cell lost its value";
        }
        return {length, told()};
    }

    static std::string onelengthunit() { return app::state().core.lengthimperial ? "0-001" : "1"; }

    // The span of the span/spacing question, the spacing one length unit: a
    // span taken as a length counts span + 1 bars into the line's Qty; a
    // formula span is worked out and offered in the question again.
    Outcome span(const std::string& text) {
        loadlines();
        type("Span/Spacing Function", text + "," + onelengthunit());
        typeat(2, qtycol, "SS");
        const std::string said = told();
        if (!said.empty()) {
            // Offered again as typed, for correction; the Qty as it was.
            EXPECT_EQ(typing.inputboxdefaults.size(), 2u);
            if (typing.inputboxdefaults.size() > 1) {
                EXPECT_EQ(typing.inputboxdefaults[1], text + "," + onelengthunit());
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

    // A length cell of line 2 (TagLen 8-00, CutLen or ShipLen) typed
    // straight: the line's length, 0 when it kept the one it had.
    Outcome lengthcell(int col, const std::string& text) {
        loadlines();
        type("", "");
        auto length = [&] { return col == taglencol ? line(2).taglen : col == cutlencol ? line(2).cutlen : line(2).rcshoplen; };
        const int32_t kept = length();
        typeat(2, col, text);
        return {length() == kept ? 0 : length(), told()};
    }

    // LINE's Stock cell typed straight, without "L".
    Outcome inputcell(const std::string& text) {
        std::string cell = typedinstock(text, "", "");
        return {cell == stockbefore ? 0 : app::texttolength(cell), told()};
    }

    // Every reader of the case; expected lengths as the job's lines round them.
    struct Case {
        std::string text;
        int32_t length;      // every reader of a typed text
        const char* reason;  // its refusal's words, "" when taken
        int32_t storedlength;  // a stored formula: plain numbers are length units
        const char* storedreason;
        const char* notoffered = "";  // a rewrite the words must not offer
    };
    void everyreader(const Case& c);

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
        EXPECT_EQ(got.length, app::roundlength(length));
        EXPECT_EQ(got.told, "");
    }
}

void LengthFormulaReaders::everyreader(const Case& c) {
    SCOPED_TRACE(c.text);
    auto notoffered = [&](const Outcome& got) {
        if (*c.notoffered) {
            EXPECT_EQ(got.told.find(c.notoffered), std::string::npos) << "offered: " << got.told;
        }
    };
    {
        SCOPED_TRACE("Length Formula Entry");
        const Outcome got = entry(c.text);
        expectoutcome(got, c.length, c.reason);
        notoffered(got);
    }
    {
        SCOPED_TRACE("function input cell typed L");
        const Outcome got = gridcell(c.text);
        expectoutcome(got, c.length, c.reason);
        if (*c.reason) {
            EXPECT_NE(got.told.find("Nothing was taken: Stock keeps 60-00."), std::string::npos) << got.told;
        }
    }
    // The comma ends the span and the pop-up macro's formula.
    if (c.text.find(',') == std::string::npos) {
        {
            SCOPED_TRACE("span");
            expectoutcome(span(c.text), c.length, c.reason);
        }
        SCOPED_TRACE("pop-up macro");
        const Outcome got = popup(c.text);
        expectoutcome(got, c.length, c.reason, true);
        notoffered(got);
    }
    // A macro's formula holds 40 characters.
    if (c.text.size() <= 40) {
        SCOPED_TRACE("macro line");
        const Outcome got = stored(c.text);
        expectoutcome(got, c.storedlength, c.storedreason, true);
        notoffered(got);
    }
    // A length cell reads one length (TagLen and CutLen also a number of
    // bar diameters) and no formula: the rest of its text is never dropped.
    const bool onelength = app::iswholelength(c.text) || c.text == "48D";
    // In the bar list a "+" is the key to the next line.
    for (const int col : {taglencol, cutlencol, shiplencol}) {
        if (c.text.find('+') != std::string::npos) break;
        const std::string name = col == taglencol ? "TagLen" : col == cutlencol ? "CutLen" : "ShipLen";
        SCOPED_TRACE(name);
        const bool taken = onelength && (col != shiplencol || c.text != "48D");
        expectoutcome(lengthcell(col, c.text), taken ? c.length : 0, taken ? "" : (name + " can not be").c_str());
    }
    // Typed first, L opens the Length Formula Entry and D the diameters.
    if (c.text.front() != 'L' && c.text.front() != 'D' && c.text != "48D") {
        SCOPED_TRACE("function input cell typed straight");
        const Outcome got = inputcell(c.text);
        expectoutcome(got, onelength ? c.length : 0, onelength ? "" : "Stock can not be");
        if (!onelength) {
            EXPECT_NE(got.told.find("Nothing was taken: Stock keeps 60-00."), std::string::npos) << got.told;
        }
    }
}

TEST_F(LengthFormulaReaders, ATextIsALengthOfItsArithmeticOrRefusedInEveryReader) {
    const char* const sidebyside = "two values stand side by side";
    const char* const notone = "in brackets is not one length";
    const char* const written = "is a length written outside square brackets";
    // No rewrite of the text: how lengths are written.
    const char* const howwritten = "is a length written outside square brackets, where a formula reads plain "
                                   "numbers as quarter inches: write each length in square brackets, and multiply "
                                   "or divide it only by numbers, as in [23-6]+[2-4] or [10-0]*2";
    const char* const nolength = "it holds no length in square brackets";
    const char* const field = "is more than a length field can show";
    const char* const times = "a length times a length is no length";
    const char* const over = "a length divided by a length is a number, not a length";
    const int32_t s90 = bending::standardlength(1, "2", 5, false);
    const std::string deep = std::string(150, '(') + "[1-0]" + std::string(150, ')');
    std::string long8;
    for (int i = 0; i < 8; ++i) long8 += (i ? "+" : "") + std::string("[1-0]");
    const Case cases[] = {
        {"10-0", 480, "", 0, written},
        {"23-6+2-4", 1240, "", 0, "as [23-6]+[2-4]"},
        {"10-0+5-6", 744, "", 0, "as [10-0]+[5-6]"},
        {"10-0 + 5-6", 744, "", 0, written},
        {"23-6+2-4+1-1", 1292, "", 0, "as [23-6]+[2-4]+[1-1]"},
        {"[10-0]*2", 960, "", 960, ""},
        {"[10-6]/2", 252, "", 252, ""},
        {"[3-4]*3", 480, "", 480, ""},
        {"2*[4-6]+[1-3]", 492, "", 492, ""},
        {"[10-0]*2.5", 1200, "", 1200, ""},
        {"(([2-0]))", 96, "", 96, ""},
        {"48D", 120, "", 120, ""},  // 48 diameters of a #5 bar: 30 inches
        {"S90+[10-0]", s90 + 480, "", s90 + 480, ""},
        {"S90+48D", s90 + 120, "", s90 + 120, ""},  // no plain sum: not bracketed
        {"S90+10-0", 0, "as S90+[10-0]", 0, "as S90+[10-0]"},
        // A length times a length under a square root is a length again.
        {"S90+SQRT([5-0]X[5-0]-[4-0]X[4-0])", s90 + 144, "", s90 + 144, ""},
        {"[10-0]/[2-0]*[1-0]", 240, "", 240, ""},
        {"[1-0]*[10-0]/[2-0]", 240, "", 240, ""},
        {"[12-0]/[5-0]*[5-0]", 576, "", 576, ""},
        {"[4-6]*[2-0]/[1-0]", 432, "", 432, ""},
        {"SQRT([3-0]X[3-0]+[4-0]X[4-0])", 240, "", 240, ""},
        {"SQRT([4-0]X[4-0]+[3-0]X[3-0])", 240, "", 240, ""},
        {"[5-0]*(1+1)", 480, "", 480, ""},
        {"(1+1)*[5-0]", 480, "", 480, ""},
        {"2*[10-0]", 960, "", 960, ""},
        {"2.5*[10-0]", 1200, "", 1200, ""},
        {"[4-6]*2+[1-3]", 492, "", 492, ""},
        {"[1-3]+2*[4-6]", 492, "", 492, ""},
        {"2*10-0", 0, "as 2*[10-0]", 0, "as 2*[10-0]"},
        {"2*10", 0, "as [2]*10", 20, ""},
        {"[2-0]*[3-0]", 0, times, 0, times},
        {"[2-0]/[0-0]", 0, "it divides by zero", 0, "it divides by zero"},
        {"[7-3 1/2]*2", 0, "7 feet 3 1/2 inches is written 7-032", 0, "7 feet 3 1/2 inches is written 7-032"},
        {"2*[7-3 1/2]", 0, "7 feet 3 1/2 inches is written 7-032", 0, "7 feet 3 1/2 inches is written 7-032"},
        {"[7-032]*2", 700, "", 700, ""},
        {long8, 384, "", 0, ""},  // longer than a macro's 40 columns: taken whole
        // Lengths written as lengths outside brackets: not 0-03 or 0-05.
        {"10-0*2", 0, "as [10-0]*2", 0, "as [10-0]*2"},
        {"10-0/2", 0, "as [10-0]/2", 0, "as [10-0]/2"},
        {"10-0*1", 0, written, 0, written},
        {"10-0*3", 0, written, 0, written},
        {"10-0-0", 0, "as [10-0]-0", 0, "as [10-0]-0"},
        {"20-0/4", 0, "as [20-0]/4", 0, "as [20-0]/4"},
        {"[5-0]+10-0", 0, "as [5-0]+[10-0]", 0, "as [5-0]+[10-0]"},
        {"30\"", 0, "as [2-06]", 0, "as [2-06]"},
        {"10'6\"*2", 0, "as [10-06]*2", 0, "as [10-06]*2"},
        // No rewrite that makes a length times a length, or another bar.
        {"[3-0]*2-0-6", 0, howwritten, 0, howwritten, "[3-0]*[2-0]"},
        {"[1-0]*2-1-0", 0, howwritten, 0, howwritten, "[1-0]*[2-1]"},
        {"L1*2-12", 0, howwritten, 0, howwritten, "L1*[2-12]"},
        {"[3-0]*[2-0]", 0, times, 0, times},
        {"[10-0]/[2-0]", 0, over, 0, over},
        {"[1-0]*[1-0]/[1-0]/[1-0]", 0, over, 0, over},
        {"SQRT([4-0])", 0, "what its lengths make is no length", 0, "what its lengths make is no length"},
        // Plain numbers alone read as quarter inches where typed, 10 being
        // 10 feet alone: refused; a stored formula keeps the grammar.
        {"10*2", 0, "as [10]*2", 20, ""},
        {"5*2", 0, nolength, app::roundlength(10) ? 10 : 0, app::roundlength(10) ? "" : "rounds to no length"},
        {"((((1))))", 0, nolength, app::roundlength(1) ? 1 : 0, app::roundlength(1) ? "" : "rounds to no length"},
        {"[1-0]-[1-0]", 0, "its value is 0", 0, "its value is 0"},
        {"0*[5-0]", 0, "its value is 0", 0, "its value is 0"},
        {"[1-0]-[2-0]", 0, "it gives a negative length, minus 1 foot 0 inches", 0,
         "it gives a negative length, minus 1 foot 0 inches"},
        {"[10-0]*", 0, "it ends where a number belongs", 0, "it ends where a number belongs"},
        // Beyond what a length field shows: not 8333-0, 9999-1 or 0000-0.
        {"[8333-4]", 0, "8333 feet 4 inches", 0, field},
        {"[9999-11]", 0, field, 0, field},
        {"[10000-0]", 0, field, 0, field},
        // Not 10-00, the first part.
        {"10-0 5-0", 0, sidebyside, 0, sidebyside},
        {"10-0,5-0", 0, sidebyside, 0, sidebyside},
        {"[10-0] [5-0]", 0, sidebyside, 0, sidebyside},
        {"[10-0 5-0]", 0, notone, 0, notone},
        {"[10-0*2]", 0, notone, 0, notone},
        {"23-6+10-0 5-0", 0, sidebyside, 0, sidebyside},
        // A plain sum with an empty term is not cut short, nor offered
        // a formula that is none.
        {"23-6++2-4", 0, "a \"+\" stands where a length belongs", 0, "\"+\" stands where a number belongs",
         "[23-6]++[2-4]"},
        // Nested past the bound: the reason, not a text cut to 40.
        {deep, 0, "nested more than 100 deep", 0, ""},
    };
    for (const Case& c : cases) everyreader(c);
}

// An input cell whose Length Formula Entry is given up at once (a blank
// answer, as Cancel gives) keeps its value, without a word.
TEST_F(LengthFormulaReaders, AnInputCellGivenUpKeepsItsValue) {
    const Outcome got = gridcell("");
    EXPECT_EQ(got.length, 0);
    EXPECT_EQ(got.told, "");
}

// In metric lengths a plain number is millimetres, typed alone or in a
// formula; a number with a point is metres where it stands as a length (a
// term of a sum, or in brackets) and a factor where it is one; metres
// written with M and inch marks outside brackets are refused.
TEST_F(LengthFormulaReaders, MetricLengthsReadAsTheyAreTyped) {
    auto& core = app::state().core;
    core.lengthimperial = false;
    core.lengthmetric = true;
    const char* const field = "is more than a length field can show";
    // 1.5 metres times 5600 is no bar: no rewrite, how lengths are written.
    const char* const metresnorewrite = "metres written outside square brackets, where a formula reads plain numbers "
                                        "as millimetres: write each length in square brackets, as in [5.6]+[150] or "
                                        "[5600]*1.5";
    const Case cases[] = {
        {"5.6+50+150", 5800, "", 0, "as [5.6]+50+150"},
        {"5600-150", 5450, "", 5450, ""},
        {"[5600]*2", 11200, "", 11200, ""},
        {"[5.6]*1.5", 8400, "", 8400, ""},
        {"5600*1.5", 8400, "", 8400, ""},
        {"6000/2.5", 2400, "", 2400, ""},
        {"1200*2.5", 3000, "", 3000, ""},
        {"5600*[1.5]", 0, field, 0, field},
        {"5.6-150", 0, "as [5.6]-150", 0, "as [5.6]-150"},
        {"[5600]-1.2", 0, "as [5600]-[1.2]", 0, "as [5600]-[1.2]"},
        {"5.6*2", 0, "as [5.6]*2", 0, "as [5.6]*2"},
        // A product means the same in either order. Where metres make no
        // bar (1.5 metres times 5600, 6000 over 2.5 metres) a number with a
        // point is a factor; where metres and a factor give two lengths it
        // is refused in both orders, the rewrite giving the metres meant.
        {"1.5*5600", 8400, "", 8400, "", "[1.5]"},
        {"2.5*6000/2.5", 6000, "", 6000, ""},
        {"2.5*[1000]", 2500, "", 2500, ""},
        {"[1000]*2.5", 2500, "", 2500, ""},
        {"2*5.6", 0, "as 2*[5.6]", 0, "as 2*[5.6]"},
        {"2.5*4", 0, "as [2.5]*4", 0, "as [2.5]*4"},
        {"4*2.5", 0, "as 4*[2.5]", 0, "as 4*[2.5]"},
        {"1.2*3", 0, "as [1.2]*3", 0, "as [1.2]*3"},
        {"3*1.2", 0, "as 3*[1.2]", 0, "as 3*[1.2]"},
        {"2*(5.6)", 0, "as 2*([5.6])", 0, "as 2*([5.6])"},
        {"(5.6)*2", 0, "as ([5.6])*2", 0, "as ([5.6])*2"},
        {"2*5.6+150", 0, "as 2*[5.6]+150", 0, "as 2*[5.6]+150"},
        {"150+2*5.6", 0, "as 150+2*[5.6]", 0, "as 150+2*[5.6]"},
        // 0.15 is metres as 5.6 is: 5900 mm meant, never 5600.
        {"2*0.15+5.6", 0, "as 2*[0.15]+[5.6]", 0, "as 2*[0.15]+[5.6]", "as 2*0.15+[5.6]"},
        {"5.6+2*0.15", 0, "as [5.6]+2*[0.15]", 0, "as [5.6]+2*[0.15]", "as [5.6]+2*0.15"},
        // 1200.5 metres is no bar: millimetres, in either order.
        {"1200.5*2", 2401, "", 2401, ""},
        {"2*1200.5", 2401, "", 2401, ""},
        // Metres beside a length: never 0.5 mm.
        {"[5600]+0.5", 0, "as [5600]+[0.5]", 0, "as [5600]+[0.5]"},
        {"0.5+[5600]", 0, "as [0.5]+[5600]", 0, "as [0.5]+[5600]"},
        // 999.9 metres and 500 mm is no bar, and 999.9 is not millimetres.
        {"999.9+[500]", 0, metresnorewrite, 0, metresnorewrite},
        {"[500]+999.9", 0, metresnorewrite, 0, metresnorewrite},
        {"5.6M*2", 0, "as [5600]*2", 0, "as [5600]*2"},
        {"1500 MM+[1.2]", 0, "as [1500]+[1.2]", 0, "as [1500]+[1.2]"},
        {"30\"", 0, "as [762]", 0, "as [762]"},
        {"[1000]-[1240]", 0, "it gives a negative length, -240 mm", 0, "it gives a negative length, -240 mm"},
    };
    for (const Case& c : cases) everyreader(c);
}

// A control character typed into a formula is named in the words, which
// go on past it.
TEST_F(LengthFormulaReaders, AControlCharacterInAFormulaIsNamed) {
    for (const char c : {'\0', '\x01'}) {
        const std::string text = std::string("[1-0]") + c + "*2";
        const Outcome got = entry(text);
        expectoutcome(got, 0, c == '\0' ? "\"<NUL>\" stands where a number or an operator belongs"
                                         : "\"<code 1>\" stands where a number or an operator belongs");
        EXPECT_EQ(got.told.find(c), std::string::npos) << got.told;
        EXPECT_NE(got.told.find("The length formula [1-0]<"), std::string::npos) << got.told;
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
