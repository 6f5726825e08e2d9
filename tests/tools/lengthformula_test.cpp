// The Length Formula Entry box: its answer comes back as length text; a
// blank answer or Cancel keeps the text the caller had, with a beep, and
// an answer that is no length keeps it too, after the alert.
#include "tools/lengthformula.h"

#include <gtest/gtest.h>

#include "app/state/state.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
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

TEST_F(LengthFormulaEntry, NothingUsableKeepsTheInitialText) {
    ui.expectinputboxtitled("Length Formula Entry", "");
    EXPECT_EQ(tools::lengthformulaentry("L12", line), "L12");
    EXPECT_EQ(ui.beeps(), 1);
    ui.expectinputboxtitled("Length Formula Entry", "XYZ");
    EXPECT_EQ(tools::lengthformulaentry("L12", line), "L12");
    EXPECT_EQ(ui.sounds().size(), 1u);
}

}  // namespace
