// The quantity calculator (items on a grid over an area: the counts along
// the length and the width, each at least 1, the first placement offered
// from the spacing until one is typed) and the stock-quantity question
// (stock bars for lapped runs), both handing back through qtycalcresult.
#include "tools/calculators/quantitycalculators.h"

#include <gtest/gtest.h>

#include <string>

#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "support/apptest.h"

namespace {

using tools::frmQtycalc;

// The form and its caller share the state behind tools::qtycalc(): a test sets the quantity and
// the picked area there before Show, and reads the result there after the form closes.
class QuantityCalculator : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        // Imperial lengths let the boxes read 20-0 as feet and inches; internally they are quarter
        // inches, so one foot is 48.
        core.lengthimperial = true;
        core.sizeimperial = true;
        // This state outlives each form, including the flags for typed placements, so a test must
        // start from a cleared one.
        tools::qtycalc() = {};
        // With a zero fraction no first placement is offered. A fraction of 0.5 would turn the 24
        // of the first case below into 20.
        app::state().settings.qtycalcspacingfraction = 0;
    }
    // Types over the box's text, as the user does after selecting it.
    static void type(platform::TextBox& box, const std::string& text) {
        // Selecting the whole text makes the typed text replace what the box shows instead of
        // being added to it.
        box.userfocus();
        box.setSelStart(0);
        box.setSelLength(static_cast<int>(box.text().size()));
        box.usertype(text);
    }
    // Fills the boxes in tab order (a blank entry is skipped) and leaves the
    // last for the total.
    static void fill(frmQtycalc& f, std::initializer_list<const char*> texts) {
        // This order must match the order in which the cases list their values. There are eight
        // boxes and no bounds check, so a case may give at most eight texts.
        platform::TextBox* boxes[] = {&f.txtLength,        &f.txtWidth,        &f.txtLenspacing,
                                      &f.txtWidspacing,    &f.txtClrlengthwise, &f.txtClrwidthwise,
                                      &f.txtClrfirstlengthwise, &f.txtClrfirstwidthwise};
        int k = 0;
        for (const char* text : texts) {
            if (*text) type(*boxes[k], text);
            ++k;
        }
        // Moving on to the total makes the last filled box lose the focus, so its entry is taken
        // in before a test reads the total.
        f.txtTotalquantity.userfocus();
    }
    static int32_t close(frmQtycalc& f) {
        // The click must come before the read, since closing is what hands the total's text back
        // as the quantity.
        f.cmdClose.userclick();
        return tools::qtycalc().qtycalcresult;
    }
};

TEST_F(QuantityCalculator, CountsAlongTheLengthAndTheWidth) {
    struct Case {
        const char* what;
        std::initializer_list<const char*> boxes;  // L, W, SL, SW, CL, CW, FL, FW
        const char* total;
    } cases[] = {
        {"20 by 10 at 4 both ways", {"20-0", "10-0", "4-0", "4-0"}, "24"},
        {"10-6 at 1-0", {"10-6", "1-0", "1-0", "2-0"}, "12"},
        {"clearance and first placement at both ends", {"20-0", "1-0", "2-0", "2-0", "0-3", "", "0-9"}, "10"},
        {"clearances that eat the length", {"4-0", "10-0", "1-0", "4-0", "3-0"}, "4"},
        {"a blank spacing keeps the quantity", {"20-0", "10-0", "", "4-0"}, "7"},
        {"a count beyond 32 bits keeps the quantity", {"99999-0", "99999-0", "0-1", "0-1"}, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Seven is the quantity that the last two cases must keep. In the final one, about 1.2
        // million items each way multiply to far more than 32 bits hold.
        tools::qtycalc().qtycalcresult = 7;
        frmQtycalc f;
        f.Show();
        EXPECT_EQ(f.txtTotalquantity.text(), "7");
        fill(f, c.boxes);
        EXPECT_EQ(f.txtTotalquantity.text(), c.total);
        EXPECT_EQ(close(f), std::stoi(c.total));
    }

    // Length boxes show as lengths; 0 or blank shows empty.
    frmQtycalc f;
    f.Show();
    // A bare 10 is read as feet. The empty fourth entry skips the width spacing, so 0-3 lands in
    // the lengthwise clearance, which shows no zero for its feet.
    fill(f, {"10", "0", "4-0", "", "0-3"});
    EXPECT_EQ(f.txtLength.text(), "10-00");
    EXPECT_EQ(f.txtWidth.text(), "");
    EXPECT_EQ(f.txtClrlengthwise.text(), "-03");
    f.Unload();
}

TEST_F(QuantityCalculator, FirstPlacementOfferedUntilOneIsTyped) {
    app::state().settings.qtycalcspacingfraction = 0.5;
    {
        frmQtycalc f;
        f.Show();
        fill(f, {"20-0", "10-0", "4-0", "3-0"});
        // Half of each spacing is offered: 2-0 from 4-0 and 1-6 from 3-0.
        EXPECT_EQ(f.txtClrfirstlengthwise.text(), "2-00");
        EXPECT_EQ(f.txtClrfirstwidthwise.text(), "1-06");
        EXPECT_EQ(f.txtTotalquantity.text(), "20");  // (768 - 1) \ 192 + 2 by (336 - 1) \ 144 + 2
        type(f.txtClrfirstlengthwise, "1-0");
        // A new spacing would change the offer to 3-0, but the typed 1-0 has to stay.
        type(f.txtLenspacing, "6-0");
        f.txtWidth.userfocus();
        EXPECT_EQ(f.txtClrfirstlengthwise.text(), "1-00");
        // "-" gives the offered placement back, whatever was typed.
        type(f.txtClrfirstlengthwise, "-");
        f.txtWidth.userfocus();
        EXPECT_EQ(f.txtClrfirstlengthwise.text(), "3-00");
        // The flag stays set even after "-" brought the offer back, and that decides what the next
        // opening does.
        EXPECT_TRUE(tools::qtycalc().firstlengthwisetyped);
        EXPECT_FALSE(tools::qtycalc().firstwidthwisetyped);
        f.Unload();
    }
    // A later opening starts with empty boxes but keeps the typed placement.
    frmQtycalc g;
    g.Show();
    EXPECT_EQ(g.txtClrfirstlengthwise.text(), "");
    fill(g, {"20-0", "10-0", "4-0", "3-0"});
    // The lengthwise flag is still set, so the new form makes no offer there; the width was never
    // typed and gets its half spacing again.
    EXPECT_EQ(g.txtClrfirstlengthwise.text(), "");
    EXPECT_EQ(g.txtClrfirstwidthwise.text(), "1-06");
    g.Unload();
}

TEST_F(QuantityCalculator, OpensWithThePickedAreaAndHandsBackOnClose) {
    auto& v = tools::qtycalc();
    v.qtycalcresult = 5;
    // The picked area is in quarter inches: 960 / 48 is 20-00 and 480 / 48 is 10-00.
    v.qtycalcpickedlength = 960;
    v.qtycalcpickedwidth = 480;
    v.qtycalcformtop = 1500;
    v.qtycalcformleft = 5000;
    frmQtycalc f;
    f.Show();
    EXPECT_EQ(f.top(), 1500);
    EXPECT_EQ(f.left(), 5000);
    // The form reaches down to 720 above the bottom of the screen. The height is checked only
    // where that leaves more than 6600, as the screen size may differ.
    const int expected = platform::ui().screenheight() - 1500 - 720;
    if (expected > 6600) {
        EXPECT_EQ(f.height(), expected);
    }
    EXPECT_EQ(f.txtLength.text(), "20-00");
    EXPECT_EQ(f.txtWidth.text(), "10-00");
    EXPECT_EQ(f.activeControl(), &f.txtLenspacing);
    EXPECT_EQ(f.txtTotalquantity.text(), "5");  // shown, not recomputed
    EXPECT_FALSE(f.txtInstructions.enabled());
    EXPECT_EQ(f.txtInstructions.text(), tools::quantitycalculatornotes());
    f.userclose();
    EXPECT_EQ(v.qtycalcresult, 5);

    // Closing rounds halves to the even number, so 12.5 gives 12 and 13.5 gives 14. Blank or
    // non-numeric text gives 0, while a number too large for 32 bits keeps the 5 and sounds once.
    struct Case {
        const char* typed;
        int32_t result;
        int sounds;
    } cases[] = {{"", 0, 0}, {"12.5", 12, 0}, {"13.5", 14, 0}, {"abc", 0, 0}, {"99999999999", 5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        v.qtycalcresult = 5;
        const auto before = ui.sounds().size();
        frmQtycalc g;
        g.Show();
        g.txtTotalquantity.setText(c.typed);
        EXPECT_EQ(close(g), c.result);
        EXPECT_EQ(ui.sounds().size(), before + c.sounds);
    }
}

TEST_F(QuantityCalculator, EnterAndArrowsMoveAmongTheBoxes) {
    frmQtycalc f;
    f.Show();
    // With no picked area the focus starts in the length box, so the first Enter leads to the
    // width. Close is listed twice because Enter there leaves the focus where it is.
    const platform::Control* order[] = {&f.txtWidth,         &f.txtLenspacing,         &f.txtWidspacing,
                                        &f.txtClrlengthwise, &f.txtClrwidthwise,       &f.txtClrfirstlengthwise,
                                        &f.txtClrfirstwidthwise, &f.txtTotalquantity, &f.cmdClose, &f.cmdClose};
    for (const platform::Control* next : order) {
        // A result of 0 means the form used up the key; getting the key code back means it was
        // passed on.
        EXPECT_EQ(f.activeControl()->userkeypress(platform::vbKeyReturn), 0);
        EXPECT_EQ(f.activeControl(), next);
    }
    EXPECT_EQ(f.cmdClose.userkeydown(platform::vbKeyUp, 0), platform::vbKeyUp);  // Close is left to itself
    f.txtTotalquantity.userfocus();
    // Down at the total moves nowhere, and neither does Up at the length box below: the arrows do
    // not wrap around.
    EXPECT_EQ(f.txtTotalquantity.userkeydown(platform::vbKeyDown, 0), platform::vbKeyDown);
    EXPECT_EQ(f.txtTotalquantity.userkeydown(platform::vbKeyUp, 0), 0);
    EXPECT_EQ(f.activeControl(), &f.txtClrfirstwidthwise);
    f.txtLength.userfocus();
    EXPECT_EQ(f.txtLength.userkeydown(platform::vbKeyUp, 0), platform::vbKeyUp);
    EXPECT_EQ(f.txtLength.userkeydown(platform::vbKeyDown, 0), 0);
    EXPECT_EQ(f.activeControl(), &f.txtWidth);
    EXPECT_EQ(f.Label1.tabIndex(), 11);
    EXPECT_EQ(f.Label9.tabIndex(), 19);
    f.Unload();
}

class StockQuantity : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.lengthimperial = true;
        core.sizeimperial = true;
        // Each size has its stock length in column 1 and its lap in column 2, here in quarter
        // inches: 1920 / 48 is 40 feet.
        auto& table = app::state().datafiles.stocklaptable;
        table[app::sizetableindex(5)][1] = 1920;  // 40-0
        table[app::sizetableindex(5)][2] = 120;   // 2-6
        table[app::sizetableindex(4)][1] = 2880;  // 60-0
        table[app::sizetableindex(4)][2] = 96;    // 2-0
        tools::qtycalc() = {};
    }
    int32_t ask(const std::string& answer, const char* size = "#5") {
        datafiles::Barline line;
        line.szgr = size;
        // A result still at 7 shows that the question changed nothing.
        tools::qtycalc().qtycalcresult = 7;
        ui.expectinputboxtitled("Stock Quantity: Enter your 4 values", answer);
        tools::stockquantitycalc(line);
        return tools::qtycalc().qtycalcresult;
    }
};

TEST_F(StockQuantity, StockBarsForLappedRuns) {
    // The answer gives stock length, lap, runs and run length. In the first case two full bars
    // cover 40-0 + 37-6 = 77-6, and the last length is 22-6 plus the 2-6 lap. Ten of these make
    // 250-0, or 7 bars of 40-0, added to 20 full ones. In the second, four times 30-0 is 120-0,
    // exactly 3 bars.
    struct Case {
        const char* answer;
        int32_t result;
    } cases[] = {
        {"40-0 , 2-6 , 10 , 100-0", 27},  // 2 full bars a run, 10 last lengths of 25-0 from 7 bars
        {"40-0,2-6,4,30-0", 3},
        {"40-0,2-6,5,40-0", 5},
        {"40-0,2-6,2.5,40-0", 2},  // runs rounded, halves to even
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(ask(c.answer), c.result);
    }
    EXPECT_TRUE(ui.sounds().empty());
    ASSERT_EQ(ui.inputboxdefaults.size(), 4u);
    EXPECT_EQ(ui.inputboxdefaults[0], "40-00 , 2-06 , 1 , 9000-0 ");
}

TEST_F(StockQuantity, AnythingWrongOnlySoundsTheAlert) {
    // These are too few values, too many, none, a zero in turn for stock length, runs and run
    // length, a negative count, and a count beyond 32 bits.
    for (const char* answer : {"40-0,2-6,10", "40-0,2-6,10,100-0,1", "", "0,2-6,10,100-0", "40-0,2-6,0,100-0",
                               "40-0,2-6,10,0", "40-0,2-6,-3,100-0", "40-0,2-6,99999999999,100-0"}) {
        SCOPED_TRACE(answer);
        const auto before = ui.sounds().size();
        EXPECT_EQ(ask(answer), 7);
        EXPECT_EQ(ui.sounds().size(), before + 1);
    }
}

TEST_F(StockQuantity, DefaultsByTheLinesSize) {
    // The empty answer is refused; the call serves only to record the default offered.
    ask("", "");  // a blank size is #4
    EXPECT_EQ(ui.inputboxdefaults.back(), "60-00 , 2-00 , 1 , 9000-0 ");
    ask("", "#7");  // no stock length set up
    EXPECT_EQ(ui.inputboxdefaults.back(), " ,  , 1 , 9000-0 ");

    // Hard-metric sizes keep millimetres; imperial lengths convert them.
    auto& core = app::state().core;
    // A blank size now stands for size 15, whose row holds millimetres.
    core.sizeimperial = false;
    core.sizehardmetric = true;
    auto& table = app::state().datafiles.stocklaptable;
    table[app::sizetableindex(15)][1] = 12000;
    table[app::sizetableindex(15)][2] = 600;
    ask("", "");
    // Rounded to 1890 quarter inches, 12000 mm is 39 feet, 4 inches and 2 quarters, written
    // 39-042. Likewise 600 mm rounds to 94, which is 1 foot, 11 inches and 2 quarters.
    EXPECT_EQ(ui.inputboxdefaults.back(), "39-042 , 1-112 , 1 , 9000-0 ");  // 1889.76 and 94.49 quarter inches
}

}  // namespace
