// The steel-to-concrete calculator: the menu, the areas of a square,
// rectangular or round column and of its bars, and the answers it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "functioncodes/areas/steelconcrete.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

const std::string two = "\r\n\r\n";
// The question's title ends in a period and the result's does not. The boxes are scripted by
// title, so the two strings cannot be merged.
const std::string menutitle = "Calculations choice.", asktitle = "Steel to Concrete area percentage.";
const std::string resulttitle = "Steel to Concrete area percentage";

class SteelConcrete : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.lengthimperial = true;
        core.sizeimperial = true;
        root.writefile("C/windows/media/chord.wav", "RIFF");  // the alert sound, so it can be counted
    }
    // The result shown for one answer, the menu then left.
    std::string result(const std::string& answer) {
        // The whole dialogue is queued before the call, in the order the boxes open. The result
        // leads back to the menu, so a second menu answer, 2, is needed to end the call.
        ui.expectinputboxtitled(menutitle, "1");
        ui.expectinputboxtitled(asktitle, answer);
        ui.expectmsgboxtitled(resulttitle);
        ui.expectinputboxtitled(menutitle, "2");
        functioncodes::steelconcretepercent();
        ui.verify();
        std::string text;
        // The last message box wins, so a caller that loops gets the text of its latest answer.
        for (const auto& shown : ui.shown())
            if (shown.type == testsupport::ScriptedUI::Shown::Type::MsgBox) text = shown.text;
        return text;
    }
    // Built with the fixture, so it exists before SetUp writes the sound file into it.
    testsupport::TempRoot root{"C"};
};

TEST_F(SteelConcrete, ColumnAndRebarAreas) {
    // An answer is quantity, bar size, lapping bar size and one or two column sides; a single side
    // means a round column. For the first row 2-4 is 28 inches, so the column is 28 x 28 = 784.
    // Twelve #4 bars give 2.36, the equal lapping bars double that to 4.71, and 4.71 / 784 is .60
    // percent.
    struct Case {
        const char* answer;
        const char* lap;
        const char* column;
        const char* area;
        const char* rebar;
        const char* percent;
    } cases[] = {
        {"12,4,4,2-4,2-4", "4", "Rect Col =2-4 x 2-4", "784.00", "4.71", ".60"},
        {"12,4,5,2-4,3-6", "5", "Rect Col =2-4 x 3-6", "1176.00", "6.04", ".51"},
        {"12,4,5,3-6", "5", "Circ Col Diameter =3-6", "1385.44", "6.04", ".44"},
        {"12,4,0,2-4,2-4", "0", "Rect Col =2-4 x 2-4", "784.00", "2.36", ".30"},  // bars alone
    };
    for (const auto& c : cases) {
        const std::string text = result(c.answer);
        const std::string expected = std::string("Your inputs were: ") + c.answer + two + "Bar Qty = 12" + two +
                                     "Bar Size = 4" + two + "Lapping Bar Size = " + c.lap + two + c.column + two +
                                     std::string(35, '_') + two + "Column Area = " + c.area + " square inches" + two +
                                     "Total Rebar Area = " + c.rebar + " square inches" + two +
                                     "Rebar/Column Area Percentage = " + c.percent + " %" + two;
        EXPECT_EQ(text, expected) << c.answer;
    }
}

TEST_F(SteelConcrete, MenuAnswersAndAnEmptyAnswer) {
    const std::string menu = "Calculations choice.\r\n\r\n\r\n1 = Steel to Concrete area percentage.'" + two +
                             "2 = Exit\r\n\r\n\r\nEnter your choice 1-2 below" + two;
    // Out of range: the alert and the menu again; Cancel (empty) leaves.
    ui.expectinputbox(menu, menutitle, "3");
    ui.expectinputbox(menu, menutitle, "-1");
    ui.expectinputbox(menu, menutitle, "");
    functioncodes::steelconcretepercent();
    ui.verify();
    // One alert for 3 and one for -1; leaving with the empty answer is silent.
    EXPECT_EQ(ui.sounds().size(), 2u);

    // Nothing typed reads as zeros.
    const std::string text = result("");
    // With a zero column area the error text takes the place of the percentage line, so nothing is
    // divided by zero.
    EXPECT_TRUE(text.ends_with("Column Area = .00 square inches" + two + "Total Rebar Area = .00 square inches" + two +
                               "Error: Column area is zero! Please try again."))
        << text;
    EXPECT_TRUE(text.starts_with("Your inputs were: " + two + "Bar Qty = 0")) << text;
}

}  // namespace
