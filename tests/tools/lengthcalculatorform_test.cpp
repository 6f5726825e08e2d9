// The length calculator window: a length, or the difference of two
// elevations, less clearances (bracketed ones add) times a factor; the
// boxes normalised as they are left; the total handed back on closing; and
// the keys the window sees first (Enter and the arrows move by tab index).
#include "tools/calculators/lengthcalculatorform.h"

#include <gtest/gtest.h>

#include <string>

#include "app/state/state.h"
#include "support/apptest.h"
#include "tools/calculators/calculators.h"

namespace {

using tools::frmLencalc;

class LengthCalculator : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().core.lengthimperial = true;
        tools::lencalc() = {};
    }
    // Types into a box as the user does: the box takes the focus first (the
    // box that had it is left), then the characters.
    static void type(platform::TextBox& box, const std::string& text) {
        box.userfocus();
        box.usertype(text);
    }
    static int32_t close(frmLencalc& f) {
        f.cmdClose.userclick();
        return tools::lencalc().lencalcresult;
    }
};

TEST_F(LengthCalculator, LengthLessClearancesTimesFactor) {
    frmLencalc f;
    f.Show();
    EXPECT_TRUE(tools::lengthcalculatoropen());
    EXPECT_EQ(f.activeControl(), &f.txtLength);
    type(f.txtLength, "10-0");
    type(f.txtFactor, "1.330");
    f.txtTotallength.userfocus();
    EXPECT_EQ(f.txtLength.text(), "10-00");
    EXPECT_EQ(f.txtFactor.text(), "1.33");
    EXPECT_EQ(f.txtTotallength.text(), "13-032");  // 480 x 1.33 = 638.4
    // Typing into the total is replaced by the computed total.
    f.txtTotallength.usertype("9");
    EXPECT_EQ(f.txtTotallength.text(), "13-032");
    EXPECT_EQ(close(f), 638);
    EXPECT_FALSE(tools::lengthcalculatoropen());

    frmLencalc g;
    g.Show();
    type(g.txtLength, "10-00");
    type(g.txtClr1, " 0-3 ");
    type(g.txtClr2, "[0-6]");
    g.txtFactor.userfocus();
    EXPECT_EQ(g.txtClr1.text(), "-03");
    EXPECT_EQ(g.txtClr2.text(), "[-06]");
    EXPECT_EQ(g.txtTotallength.text(), "10-03 ");  // the projection adds
    // A factor that is no positive number empties its box and scales nothing.
    for (const char* factor : {"0", "-2", "abc"}) {
        SCOPED_TRACE(factor);
        g.txtFactor.setText(factor);
        g.txtFactor.userfocus();
        g.txtLength.userfocus();
        EXPECT_EQ(g.txtFactor.text(), "");
        EXPECT_EQ(g.txtTotallength.text(), "10-03 ");
    }
    EXPECT_EQ(close(g), 492);
}

TEST_F(LengthCalculator, ElevationsGiveTheLength) {
    struct Case {
        const char* e1;
        const char* e2;
        const char* length;
    } cases[] = {
        {"1234.85", "1232.75", " 2-011"},  // 2.1 ft = 100.8 quarter inches
        {"1234-6", "1232-0", " 2-06 "},
        {"1232-0", "1234-6", " 2-06 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e1);
        frmLencalc f;
        f.Show();
        type(f.txtLength, "7-0");
        type(f.txtElevation1, c.e1);
        type(f.txtElevation2, c.e2);
        f.txtClr1.userfocus();
        EXPECT_EQ(f.txtElevation1.text(), c.e1);  // decimal feet stay as typed
        EXPECT_EQ(f.txtLength.text(), c.length);
        EXPECT_EQ(f.txtTotallength.text(), c.length);
        f.Unload();
    }
    // One elevation alone is ignored.
    frmLencalc f;
    f.Show();
    type(f.txtLength, "7-0");
    type(f.txtElevation1, "1234.85");
    f.txtClr1.userfocus();
    EXPECT_EQ(f.txtLength.text(), "7-00");
    EXPECT_EQ(f.txtTotallength.text(), " 7-00 ");
    // Metric elevations are lengths in millimetres.
    f.Unload();
    app::state().core.lengthimperial = false;
    frmLencalc m;
    m.Show();
    type(m.txtElevation1, "1000");
    type(m.txtElevation2, "2.5");
    m.txtClr1.userfocus();
    EXPECT_EQ(m.txtTotallength.text(), "  1500");
}

TEST_F(LengthCalculator, StartsFromTheHandedLengthAndEveryOpeningAfresh) {
    auto& core = tools::lencalc();
    core.lencalclength = 1230;
    core.lencalcresult = 77;
    frmLencalc f;
    f.Show();
    EXPECT_EQ(f.txtLength.text(), "25-072");
    EXPECT_EQ(f.activeControl(), &f.txtClr1);
    EXPECT_EQ(f.txtTotallength.text(), "25-072");
    EXPECT_FALSE(f.txtInstructions.enabled());
    EXPECT_EQ(f.txtInstructions.text(), tools::lengthcalculatornotes());
    EXPECT_NE(f.txtInstructions.text().find("\r\n\r\nImperial elevations such as 1234.85 and 1232.75 are valid.\r\n"),
              std::string::npos);
    // The close box hands the total back as Close does.
    f.userclose();
    EXPECT_EQ(core.lencalcresult, 1230);

    core.lencalclength = 0;
    frmLencalc g;
    g.Show();
    EXPECT_EQ(g.txtLength.text(), "");
    EXPECT_EQ(close(g), 0);  // an empty total
}

TEST_F(LengthCalculator, EnterAndArrowsMoveByTabIndex) {
    frmLencalc f;
    f.Show();
    // Enter walks the boxes in tab order, to Close and no further.
    const platform::Control* order[] = {&f.txtElevation1, &f.txtElevation2, &f.txtClr1, &f.txtClr2,
                                        &f.txtFactor,     &f.txtTotallength, &f.cmdClose, &f.cmdClose};
    for (const platform::Control* next : order) {
        EXPECT_EQ(f.activeControl()->userkeypress(platform::vbKeyReturn), 0);
        EXPECT_EQ(f.activeControl(), next);
    }
    EXPECT_TRUE(f.loaded());  // Enter on Close does not close
    // Up and Down inside tab indexes 0 to 8 are consumed even where the
    // focus cannot move; Up from the first box is left to the box.
    EXPECT_EQ(f.cmdClose.userkeydown(platform::vbKeyDown, 0), 0);
    EXPECT_EQ(f.activeControl(), &f.cmdClose);
    EXPECT_EQ(f.cmdClose.userkeydown(platform::vbKeyUp, 0), 0);
    EXPECT_EQ(f.activeControl(), &f.txtTotallength);
    f.txtClr1.userfocus();
    EXPECT_EQ(f.txtClr1.userkeydown(platform::vbKeyDown, 0), 0);
    EXPECT_EQ(f.activeControl(), &f.txtClr2);
    f.txtLength.userfocus();
    EXPECT_EQ(f.txtLength.userkeydown(platform::vbKeyUp, 0), platform::vbKeyUp);
    EXPECT_EQ(f.activeControl(), &f.txtLength);
    EXPECT_EQ(f.txtLength.userkeydown(platform::vbKeyLeft, 0), platform::vbKeyLeft);
    // Labels hold tab indexes 9 to 15 and never take the focus.
    EXPECT_EQ(f.Label1.tabIndex(), 9);
    EXPECT_EQ(f.Label9.tabIndex(), 15);
    EXPECT_EQ(f.txtInstructions.tabIndex(), 8);
    f.Unload();
}

TEST_F(LengthCalculator, PlacedBesideTheCallingScreen) {
    auto& core = tools::lencalc();
    core.lencalctop = 2000;
    core.lencalcleft = 6000;
    frmLencalc f;
    f.Show();
    EXPECT_EQ(f.top(), 2000);
    EXPECT_EQ(f.left(), 6000);
    EXPECT_GE(f.height(), 8000);
    const int expected = platform::ui().screenheight() - 2000 - 720;
    if (expected > 8000) {
        EXPECT_EQ(f.height(), expected);
    }
    f.Unload();
}

}  // namespace
