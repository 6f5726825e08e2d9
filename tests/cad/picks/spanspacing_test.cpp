// Span and spacing typed as SS or SSP: the question and its default, the
// bars counted for one spacing or for groups, the note, a formula span
// offered again, the answers that count nothing, and the span picked as
// two points in the drawing.
#include "cad/picks/spanspacing.h"

#include <gtest/gtest.h>

#include <string>

#include "app/state/state.h"
#include "functioncodes/engine/spanrepeats.h"
#include "picktest.h"
#include "platform/forms/ui.h"
#include "support/apptest.h"

namespace {

class SpanSpacing : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().core.lengthimperial = true;
    }
    // The cell after typing code and answering the question.
    std::string run(const std::string& code, const std::string& answer, std::string& note) {
        ui.expectinputbox(functioncodes::askspanspacing(), "Span/Spacing Function", answer);
        std::string cell = code;
        cad::spanspacing(screen, cell, note, "#5");
        ui.verify();
        return cell;
    }
    platform::Form screen{"CADfrmBarlst"};
};

TEST_F(SpanSpacing, CountsTheBars) {
    struct Case {
        const char* answer;
        const char* cell;
        const char* note;
    } cases[] = {
        {"25-2,12\"", "27 ", ""},                  // (1208 - 1) \ 48 + 2
        {"112-0,8\"N", "169 ", "spac 8\""},
        {"112-0,8\"n", "169 ", "spac 8\""},
        {"25-2,1@6\",6@12\",R@24\"", "18 ", ""},  // 1, 1 at 6, 6 at 12, 9 at 24, 1 for the rest
        {"25-2,1@6\",6@12\",REM@24\"N", "18 ", "spac 1@6\",6@12\",REM@24\""},
        {"112-0,8\";85-8,12\"", "169 ", ""},      // the next interval is not counted
        {"2-0,3-0", "", ""},                       // a spacing past the span
        {"0,12\"", "", ""},
        // No usable comma: nothing, and no message.
        {"25-2", "", ""},
        {",12\"", "", ""},
        {"25-2,", "", ""},
        {"", "", ""},  // cancelled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        std::string note = "old";
        EXPECT_EQ(run("ss", c.answer, note), c.cell);
        EXPECT_EQ(note, c.note);
    }
    EXPECT_EQ(ui.inputboxdefaults.front(), "");
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SpanSpacing, TooManyAtSigns) {
    std::string nine = "25-0";
    for (int i = 0; i < 8; ++i) nine += ",1@6\"";
    std::string note;
    EXPECT_EQ(run("SS", nine + ",R@12\"", note), "30 ");  // 1, 8 at 6, 21 at 12
    ui.expectinputbox(functioncodes::askspanspacing(), "Span/Spacing Function", nine + ",1@6\",R@12\"");
    ui.expectmsgbox("Too many @ signs, 9 maximum", "Span/Spacing", platform::vbOK);
    std::string cell = "SS";
    cad::spanspacing(screen, cell, note, "#5");
    EXPECT_EQ(cell, "");
}

TEST_F(SpanSpacing, FormulaSpanIsOfferedAgain) {
    ui.expectinputbox(functioncodes::askspanspacing(), "Span/Spacing Function", "23-6 + 10-0 , 8\"N");
    ui.expectinputbox(functioncodes::askspanspacing(), "Span/Spacing Function", "33-06 , 8\"N");
    std::string cell = "ss", note;
    cad::spanspacing(screen, cell, note, "#5");
    ui.verify();
    ASSERT_EQ(ui.inputboxdefaults.size(), 2u);
    EXPECT_EQ(ui.inputboxdefaults[1], "33-06 , 8\"N");
    EXPECT_GE(ui.beeps(), 1);
    EXPECT_EQ(cell, "52 ");  // (1608 - 1) \ 32 + 2
    EXPECT_EQ(note, "spac  8\"");
}

TEST_F(SpanSpacing, OtherTextsComeBackUnchanged) {
    for (const char* text : {"SSX", "S", "12", " "}) {
        std::string cell = text, note = "old";
        cad::spanspacing(screen, cell, note, "#5");
        EXPECT_EQ(cell, text);
        EXPECT_EQ(note, "");
    }
    EXPECT_TRUE(ui.shown().empty());
}

using SpanPick = testsupport::PickTest;

TEST_P(SpanPick, SpanPickedAsTwoPoints) {
    app::state().core.lengthimperial = true;
    view.click(10, 20).click(312, 20);  // 302 drawing inches: 25-02
    ui.expectinputbox(functioncodes::askspanspacing(), "Span/Spacing Function", "25-02,12\"");
    std::string cell = "ssp", note;
    cad::spanspacing(screen, cell, note, "#5");
    ui.verify();
    EXPECT_EQ(cell, "27 ");
    EXPECT_EQ(ui.inputboxdefaults.back(), "25-02,");
    EXPECT_EQ(view.prompts.front(), "SPAN: Pick the First of your 2 points");
    EXPECT_EQ(view.prompts.back(), "SPAN: Pick the Second of your 2 points");
    EXPECT_FALSE(screenshowedatapick());
    EXPECT_TRUE(screen.visible());

    // A pick that ends still asks, with no default.
    view.esc();
    ui.expectinputbox(functioncodes::askspanspacing(), "Span/Spacing Function", "");
    cell = "SSP";
    cad::spanspacing(screen, cell, note, "#5");
    ui.verify();
    EXPECT_EQ(ui.inputboxdefaults.back(), "");
    EXPECT_EQ(cell, "");
}

PICKS_BOTH_PROGRAMS(SpanPick);

}  // namespace
