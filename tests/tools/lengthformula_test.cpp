// The Length Formula Entry box: its answer comes back as length text; a
// blank answer or Cancel keeps the text the caller had, with a beep, and
// an answer that is no length keeps it too, after the alert.
#include "tools/calculators/lengthformula.h"

#include <gtest/gtest.h>

#include "app/state/state.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/endingat.h"
#include "support/temproot.h"

namespace {

class LengthFormulaEntry : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        root.writefile("C/windows/media/chord.wav", "RIFF");
        app::state().core.lengthimperial = true;
    }
    testsupport::TempRoot root{"C"};
    const datafiles::Barline line = testsupport::BarlineBuilder().size("5");
};

TEST_F(LengthFormulaEntry, AnswersAsLengthText) {
    ui.expectinputboxtitled("Length Formula Entry", " 23-6 ");
    EXPECT_EQ(tools::lengthformulaentry("L", line), "23-06");
    ui.verify();
    EXPECT_EQ(ui.beeps(), 0);
    EXPECT_NE(ui.shown().front().text.find("IMPERIAL: ALL lengths must be entered as IMPERIAL"), std::string::npos);
}

TEST_F(LengthFormulaEntry, FormulasAreEvaluatedForTheLinesBarSize) {
    ui.expectinputboxtitled("Length Formula Entry", "23-6+2-4+1-1");
    EXPECT_EQ(tools::lengthformulaentry("L", line), "26-11");
    ui.expectinputboxtitled("Length Formula Entry", "[2-0]*3+24d");
    EXPECT_EQ(tools::lengthformulaentry("L", testsupport::BarlineBuilder().size("8")), "8-00");
    ui.verify();
}

TEST_F(LengthFormulaEntry, CancelKeepsTheInitialTextWithABeep) {
    ui.expectinputboxtitled("Length Formula Entry", "");
    EXPECT_EQ(tools::lengthformulaentry("L12", line), "L12");
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_TRUE(ui.sounds().empty());
}

// The program ending for the system at the box asked again after a refused
// answer: its default, the refused answer, would be refused for ever; the
// caller's text comes back.
TEST_F(LengthFormulaEntry, TheProgramEndingAtTheBoxAskedAgainGivesTheTextBack) {
    struct Case {
        const char* refused;
        datafiles::Barline line;
    };
    const Case cases[] = {
        {"0", line},                                          // no positive length
        {"S90+[1-0]", testsupport::BarlineBuilder().size("")},  // a hook without the bar size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        testsupport::EndingAt ending("Length Formula Entry", 2);
        platform::setui(&ending);
        ending.expectinputboxtitled("Length Formula Entry", c.refused);
        if (std::string(c.refused) != "0")
            ending.expectmsgboxtitled("Length Formula Entry - bar size unknown, can not compute");
        else
            ending.expectmsgboxtitled("Length Formula");
        EXPECT_EQ(tools::lengthformulaentry("L12", c.line), "L12");
        ending.verify();
        EXPECT_TRUE(ending.ended);
        platform::setui(&ui);
    }
}

TEST_F(LengthFormulaEntry, PromptFollowsTheLengthMode) {
    auto& st = app::state();
    st.settings.decimalfeet = true;
    std::string p = tools::lengthformulaprompt();
    EXPECT_NE(p.find("\r\nSetup Preference on line 158 is Y, so 2.5 means 2-6\r\n\r\nexamples follow:\r\n\r\n"
                     "NO square brackets needed: 23-6+2-4+1-1\r\n\r\nNEED brackets: [23-6]+[2-4]-[1-1]\r\n\r\n"
                     "NEED brackets: S90+1.33X[23-6]+48D\r\n\r\n"
                     "NEED brackets: S90+SQRT([5-0]X[5-0]-[4-0]X[4-0])\r\n\r\n" + std::string(40, '_') +
                     "\r\n\r\nEnter Formula Below:\r\nexample: 23-6+2-4"),
              std::string::npos);
    EXPECT_EQ(p.rfind("Enter Length Formula\r\n\r\nIMPERIAL: ALL lengths must be entered as IMPERIAL\r\n\r\n"
                      "For any Formula other than the sum of lengths,\r\n"
                      "you must enclose each length in Square Brackets [ ]\r\n\r\nSetup",
                      0),
              0u);
    st.settings.decimalfeet = false;
    EXPECT_NE(tools::lengthformulaprompt().find("line 158 is N, so 2.5 means 2-5"), std::string::npos);
    st.core.lengthimperial = false;
    p = tools::lengthformulaprompt();
    EXPECT_EQ(p.find("158"), std::string::npos);
    EXPECT_NE(p.find("METRIC: ALL lengths must be entered as METRIC\r\n\r\nFor any"), std::string::npos);
    EXPECT_NE(p.find("[ ]\r\n\r\nexamples follow:\r\n\r\nNO square brackets needed: 5.6+50+150\r\n\r\n"
                     "NEED brackets: [5.6]+[50]-[150]\r\n\r\nNEED brackets: S90+1.33X[5600]+50D\r\n\r\n___"),
              std::string::npos);
    const std::string end = "Below:\r\nexample: 5.6+50+150";
    EXPECT_EQ(p.substr(p.size() - end.size()), end);
}

TEST_F(LengthFormulaEntry, RefusedAnswersAreProposedAgain) {
    const datafiles::Barline nosize = testsupport::BarlineBuilder();
    const std::string unknown = "Length Formula Entry - bar size unknown, can not compute";
    ui.expectinputboxtitled("Length Formula Entry", "s90+[3-0]");
    ui.expectmsgbox(unknown + ": \r\n\r\nS90+[3-0]", unknown, platform::vbOK);
    ui.expectinputboxtitled("Length Formula Entry", "2-0+15d");  // any D counts
    ui.expectmsgbox(unknown + ": \r\n\r\n2-0+15D", unknown, platform::vbOK);
    ui.expectinputboxtitled("Length Formula Entry", "[3-0]+[1-0]");
    EXPECT_EQ(tools::lengthformulaentry("L", nosize), "4-00");
    EXPECT_EQ(ui.inputboxdefaults, (std::vector<std::string>{"", "S90+[3-0]", "2-0+15D"}));
    EXPECT_EQ(ui.sounds().size(), 2u);
    for (const auto& shown : ui.shown())
        if (shown.type == testsupport::ScriptedUI::Shown::Type::MsgBox) {
            EXPECT_EQ(shown.style, platform::vbOKOnly | platform::vbCritical);
        }

    // An answer that is no length, read as a formula: its message and the
    // alert, then asked again.
    ui.inputboxdefaults.clear();
    ui.expectinputboxtitled("Length Formula Entry", "XYZ");
    ui.expectmsgboxtitled("Length Formula");
    ui.expectinputboxtitled("Length Formula Entry", "");
    EXPECT_EQ(tools::lengthformulaentry("L12", line), "L12");
    EXPECT_EQ(ui.inputboxdefaults, (std::vector<std::string>{"", "XYZ"}));
    EXPECT_EQ(ui.sounds().size(), 3u);
    EXPECT_EQ(ui.beeps(), 1);
}

// Two lengths with no operator between them are no formula: told, and
// asked again, never written as the one number they ran into.
TEST_F(LengthFormulaEntry, LengthsSideBySideAreRefused) {
    for (const char* typed : {"[10-0] [5-0]", "[10-0][5-0]", "[10-0],[5-0]"}) {
        SCOPED_TRACE(typed);
        ui.clearshown();
        ui.expectinputboxtitled("Length Formula Entry", typed);
        ui.expectmsgboxtitled("Length Formula");
        ui.expectinputboxtitled("Length Formula Entry", "");
        EXPECT_EQ(tools::lengthformulaentry("L12", line), "L12");
        ui.verify();
        ASSERT_FALSE(ui.messages().empty());
        EXPECT_NE(ui.messages().front().find("two values stand side by side"), std::string::npos);
    }
}

}  // namespace
