// One table of typed texts run through every reader of length formulas:
// the Length Formula Entry box, a macro line's formula and the span of the
// span/spacing question. A text is a length, or a formula that gives its
// value, or it is refused with the formula's message; no reader takes the
// first part of "10-0 5-0" or "10-0*2" as the length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/units/defaultmaterials.h"
#include "app/units/lengths.h"
#include "bending/catalogue/shapeformulas.h"
#include "cad/picks/spanspacing.h"
#include "functioncodes/engine/barlinesupport.h"
#include "functioncodes/engine/engine.h"
#include "functioncodes/engine/macroexpansion.h"
#include "platform/files/error.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/temproot.h"
#include "tools/calculators/lengthformula.h"

namespace {

using datafiles::Barline;

// The user types the text at the first box and cancels any box after it;
// every message is taken with its default.
class Typing : public testsupport::ScriptedUI {
public:
    std::string typed;
    std::vector<std::string> told;
    int msgbox(const std::string& prompt, int style, const std::string& /*title*/) override {
        told.push_back(prompt);
        return platform::msgboxdefault(style);
    }
    std::string inputbox(const std::string& /*prompt*/, const std::string& /*title*/,
                         const std::string& defaulttext) override {
        inputboxdefaults.push_back(defaulttext);
        return inputboxdefaults.size() == 1 ? typed : std::string();
    }
};

// What a reader made of a text: the length it took (0 for none) and what
// it told the user.
struct Outcome {
    int32_t length = 0;
    std::string told;
};

class LengthFormulaReaders : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        root.writefile("C/windows/media/chord.wav", "RIFF");
        root.writefile("C/windows/media/music~16.wav", "RIFF");
        auto& core = app::state().core;
        core.lengthimperial = true;
        core.sizeimperial = true;
        core.materialtable = app::defaultmaterialtable();
        core.materialcount = 43;
        app::state().datafiles.macroformulas.assign(901, std::string(100, ' '));
        platform::setui(&typing);
    }
    Outcome told(int32_t length) const {
        Outcome o{length, {}};
        for (const std::string& t : typing.told) o.told += t + "\n";
        return o;
    }
    void type(const std::string& text) {
        typing.typed = text;
        typing.told.clear();
        typing.inputboxdefaults.clear();
    }

    // The Length Formula Entry box at a #5 line.
    Outcome entry(const std::string& text) {
        type(text);
        const std::string result = tools::lengthformulaentry("L12", testsupport::BarlineBuilder().size("#5"));
        std::string cell = result;
        return told(result == "L12" ? 0 : app::texttolength(cell));
    }

    // A MACR line of one #5 bar whose stored macro holds the text.
    Outcome macro(const std::string& text) {
        type(text);
        std::string& e = app::state().datafiles.macroformulas[1];
        e = std::string(100, ' ');
        e.replace(40, text.size(), text);
        e.replace(80, 2, "T1");
        Barline line = testsupport::BarlineBuilder()
                           .code("MACR")
                           .size("#5")
                           .dfinput(3, 1)
                           .dfinput(4, functioncodes::textcodestonumber("T1"));
        std::vector<Barline> lines(2);
        double weight = 0;
        functioncodes::fcncompute(line, lines, weight);
        return told(lines.size() > 1 ? lines[1].taglen : 0);
    }

    // The span of the span/spacing question, the spacing a quarter inch:
    // a span taken as a length counts span + 1 bars; a formula span is
    // worked out and offered in the question again.
    Outcome span(const std::string& text) {
        type(text + ",0-001");
        std::string cell = "SS", note;
        cad::spanspacing(screen, cell, note, "#5");
        if (typing.inputboxdefaults.size() > 1) {
            std::string offered = typing.inputboxdefaults[1].substr(0, typing.inputboxdefaults[1].find(','));
            return told(app::texttolength(offered));
        }
        const auto count = static_cast<int32_t>(app::val(cell));
        return told(count > 0 ? count - 1 : 0);
    }

    testsupport::TempRoot root{"C"};
    Typing typing;
    platform::Form screen{"CADfrmBarlst"};
};

void expectoutcome(const Outcome& got, int32_t length, const char* reason) {
    if (*reason) {
        EXPECT_EQ(got.length, 0) << "a length was taken";
        EXPECT_NE(got.told.find(reason), std::string::npos) << "told: " << got.told;
    } else {
        EXPECT_EQ(got.length, length);
        EXPECT_EQ(got.told, "");
    }
}

TEST_F(LengthFormulaReaders, ATextIsALengthAFormulaOrRefusedInEveryReader) {
    const char* const sidebyside = "two values stand side by side";
    const char* const notone = "in brackets is not one length";
    struct Case {
        const char* text;
        int32_t typedlength;  // the entry box and the span: a plain length or a plain sum is a length
        const char* typedreason;
        int32_t macrolength;  // a stored formula: unbracketed numbers are length units
        const char* macroreason;
    } cases[] = {
        {"10-0", 480, "", 10, ""},
        {"23-6+2-4", 1240, "", 15, ""},
        {"[10-0]*2", 960, "", 960, ""},
        {"48D", 120, "", 120, ""},  // 48 diameters of a #5 bar: 30 inches
        // Formulas of plain numbers: ten units, not 10-002 (the reader's first part).
        {"10-0*2", 10, "", 10, ""},
        {"10-0/2", 10, "", 10, ""},
        // Not 10-00, the first part.
        {"10-0 5-0", 0, sidebyside, 0, sidebyside},
        {"10-0,5-0", 0, sidebyside, 0, sidebyside},
        {"[10-0] [5-0]", 0, sidebyside, 0, sidebyside},
        {"[10-0 5-0]", 0, notone, 0, notone},
        {"[10-0*2]", 0, notone, 0, notone},
        {"23-6+10-0 5-0", 0, notone, 0, sidebyside},
        // Not 30 feet.
        {"30\"", 0, "stands where a number or an operator belongs", 0, "stands where a number or an operator belongs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        {
            SCOPED_TRACE("Length Formula Entry");
            expectoutcome(entry(c.text), c.typedlength, c.typedreason);
        }
        {
            SCOPED_TRACE("macro line");
            expectoutcome(macro(c.text), c.macrolength, c.macroreason);
        }
        // The comma ends the span.
        if (std::string(c.text).find(',') == std::string::npos) {
            SCOPED_TRACE("span");
            expectoutcome(span(c.text), c.typedlength, c.typedreason);
        }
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
    const Barline line = testsupport::BarlineBuilder().code("MACR").size("#5");
    try {
        functioncodes::macroformulavalue(std::string(20000, '(') + "1", line, 5);
        ADD_FAILURE() << "a length was given";
    } catch (const platform::Error& e) {
        EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
}

}  // namespace
