// The detailing list print primitives on the preview surface: the page
// offsets (left margin, label indent) added once, the layout's font (the
// detailing-list font only on the portrait placing list, 7.2 points when
// its size is 0), right alignment ending at the column, fitting to a width
// by quarter points, the diameter sign, bold for the bent-first list, the
// job's colour restored to black, and the turned text of printxyfont
// leaving the font as it found it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "platform/printing/printer.h"
#include "printing/detailinglist/detailinglistprint.h"
#include "printing/core/fvsp.h"
#include "printing/core/printxyfont.h"
#include "support/apptest.h"

namespace {

using platform::PrintCommand;

class DetailingListPrint : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        settings().detfontname = "Arial";
        settings().detfontsize = 8;
        settings().barlistfontname = "Courier";
        settings().barlistfontsize = 9.75;
        surface().StartDoc();
    }
    platform::Printer& surface() { return printing::printsurface(); }
    app::SettingsState& settings() { return app::state().settings; }
    app::PrintingState& p() { return app::state().printing; }
    std::vector<PrintCommand> texts() { return surface().texts(1); }
    PrintCommand last() { return texts().back(); }
    PrintCommand print(std::string text, double column, double row, int16_t right = 0, double fit = 0) {
        printing::dlprintxyfit(text, column, row, right, fit);
        return last();
    }
};

TEST_F(DetailingListPrint, OffsetsAndFontOfTheLayout) {
    // Portrait placing list with a half-inch left margin.
    p().dlleftoffset = 5;
    PrintCommand c = print("A1", 7, 10);
    EXPECT_DOUBLE_EQ(c.x1, 1728);
    EXPECT_DOUBLE_EQ(c.y1, 1800);
    EXPECT_EQ(c.font.name, "Arial");
    EXPECT_EQ(c.font.size, 8);

    // Size 0 prints at 7.2 points; a blank name keeps the font in force.
    settings().detfontsize = 0;
    settings().detfontname = " ";
    surface().setFontName("Times");
    c = print("A1", 7, 10);
    EXPECT_FLOAT_EQ(static_cast<float>(c.font.size), 7.2f);
    EXPECT_EQ(c.font.name, "Times");

    // Label list with the standard indent: 7 + 21.25 columns, bar-list font.
    p().dlleftoffset = 0;
    p().dllabelindent = 21.25;
    p().detlabellist = -1;
    c = print("A1", 7, 10);
    EXPECT_DOUBLE_EQ(c.x1, 28.25 * 144);
    EXPECT_EQ(c.font.name, "Courier");
    EXPECT_EQ(c.font.size, 9.75);

    // Every other layout takes the bar-list font too.
    p().dllabelindent = 0;
    p().detlabellist = 0;
    bool app::SettingsState::*layouts[] = {&app::SettingsState::detlandscape, &app::SettingsState::detcutsheet,
                                          &app::SettingsState::det11x17, &app::SettingsState::det85x14};
    for (auto layout : layouts) {
        settings().*layout = true;
        EXPECT_EQ(print("X", 1, 1).font.name, "Courier");
        settings().*layout = false;
    }
    int16_t app::PrintingState::*kinds[] = {&app::PrintingState::detbendingdetails,
                                            &app::PrintingState::detvarystraight};
    for (auto kind : kinds) {
        p().*kind = -1;
        EXPECT_EQ(print("X", 1, 1).font.size, 9.75);
        p().*kind = 0;
    }
    EXPECT_FLOAT_EQ(static_cast<float>(print("X", 1, 1).font.size), 7.2f);
}

TEST_F(DetailingListPrint, RightAlignedTextEndsAtItsColumn) {
    const PrintCommand c = print("12-06", 40, 3, -1);
    EXPECT_NEAR(c.x1 + surface().TextWidth("12-06"), 40 * 144, 1e-9);
    // The current position is at the end of the text afterwards.
    EXPECT_NEAR(surface().CurrentX(), 40 * 144, 1e-9);
}

TEST_F(DetailingListPrint, FittingEndsAtTheLargestQuarterPointThatFits) {
    settings().detcutsheet = true;
    const std::string text(33, 'M');  // Courier: 0.6 em a character
    // 33 x 0.6 x 9.75 x 20 / 144 = 26.8 columns: too wide for 20.
    PrintCommand c = print(text, 1, 1, 0, 20);
    const double fits = c.font.size;
    EXPECT_EQ(surface().FontSize(), fits);  // the fitted size stays
    EXPECT_LE(surface().TextWidth(text) / 144, 20);
    surface().setFontSize(fits + 0.25);
    EXPECT_GT(surface().TextWidth(text) / 144, 20);
    EXPECT_DOUBLE_EQ(fits * 4, std::round(fits * 4));

    // A text exactly as wide as the limit keeps its size.
    settings().barlistfontsize = 10;
    surface().setFontSize(10);
    const double exact = surface().TextWidth(std::string(24, 'M')) / 144;
    EXPECT_EQ(print(std::string(24, 'M'), 1, 1, 0, exact).font.size, 10);
    // Too wide even at 5 points: 4.75.
    EXPECT_EQ(print(std::string(200, 'M'), 1, 1, 0, 20).font.size, 4.75);
    // Too wide at 16 points but narrow enough at every size up to 14: 14.
    settings().barlistfontsize = 16;
    EXPECT_EQ(print("MM", 1, 1, 0, 2.5).font.size, 14);
    settings().barlistfontsize = 10;
    // No limit, or an empty text: no fitting.
    EXPECT_EQ(print(std::string(200, 'M'), 1, 1, 0, 0).font.size, 10);
    EXPECT_EQ(print("", 1, 1, 0, 1).font.size, 10);
}

TEST_F(DetailingListPrint, DiameterSignIsAnOStruckThrough) {
    settings().detlandscape = true;
    settings().opt055 = true;
    print("5 dia. BAR", 10, 4);
    const std::vector<PrintCommand> t = texts();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].text, "5 ");
    EXPECT_DOUBLE_EQ(t[0].x1, 1440);
    const double o = 1440 + surface().TextWidth("5 ");
    EXPECT_EQ(t[1].text, "O");
    EXPECT_DOUBLE_EQ(t[1].x1, o);
    EXPECT_EQ(t[2].text, "/");
    EXPECT_DOUBLE_EQ(t[2].x1, o + surface().TextWidth("O") / 3);
    EXPECT_EQ(t[3].text, " BAR ");
    EXPECT_DOUBLE_EQ(t[3].x1, o + 144);
    for (const PrintCommand& c : t) EXPECT_DOUBLE_EQ(c.y1, 720);

    // Off: the text as it is.
    settings().opt055 = false;
    EXPECT_EQ(print("5 DIA. BAR", 10, 4).text, "5 DIA. BAR");
}

TEST_F(DetailingListPrint, BoldColourAndEmphasis) {
    settings().detlandscape = true;
    settings().colourprint = true;
    app::state().core.currentjob.jobcolor = "RED";
    p().dlbentfirst = -1;
    PrintCommand c = print("X", 1, 1);
    EXPECT_TRUE(c.font.bold);
    EXPECT_EQ(c.color, 0x2300FFu);  // the job's red
    EXPECT_EQ(surface().TextColor(), 0u);

    p().dlbentfirst = 0;
    surface().setFontBold(false);
    p().dlmarkedline = -1;
    c = print("X", 1, 1);
    EXPECT_TRUE(c.font.bold);
    EXPECT_TRUE(c.font.italic);
    EXPECT_FALSE(surface().FontBold());
    EXPECT_FALSE(surface().FontItalic());
}

TEST_F(DetailingListPrint, PlainPrimitivesTakeNoOffsets) {
    p().dlleftoffset = 5;
    p().dllabelindent = 21.25;
    surface().setFontName("Arial");
    surface().setFontSize(11);
    std::string text = "TOTAL";
    int16_t right = 0;
    printing::printxybold(text, 10, 8, right, -1, -1);
    PrintCommand c = last();
    EXPECT_DOUBLE_EQ(c.x1, 1440);
    EXPECT_DOUBLE_EQ(c.y1, 1440);
    EXPECT_TRUE(c.font.bold && c.font.underline);
    EXPECT_TRUE(surface().FontBold() && surface().FontUnderline());  // they stay
    // Right alignment measures the text as it stands, before the bold changes.
    right = -1;
    const double boldwidth = surface().TextWidth(text);
    printing::printxybold(text, 10, 8, right, 0, 0);
    EXPECT_NEAR(last().x1 + boldwidth, 1440, 1e-9);

    printing::printxy144("LOC", 2.5, 10);
    EXPECT_DOUBLE_EQ(last().x1, 360);
    EXPECT_DOUBLE_EQ(last().y1, 1440);
    EXPECT_EQ(last().font.size, 11);
}

TEST_F(DetailingListPrint, TurnedTextLeavesTheFontAsItWas) {
    surface().setFontName("Arial");
    surface().setFontSize(9);
    surface().setFontBold(true);
    surface().setFontUnderline(false);
    surface().setTextAngle(0);
    std::string text = "LINE 12";
    int16_t right = -1;
    const double widthbefore = surface().TextWidth(text);
    printing::printxyfont(text, 3, 40, right, 0, -1, 900, 14, 0);
    const PrintCommand c = last();
    EXPECT_EQ(c.angle, 900);
    EXPECT_EQ(c.font.size, 14);
    EXPECT_FALSE(c.font.bold);
    EXPECT_TRUE(c.font.underline);
    // Right alignment measured in the font before the size changed.
    EXPECT_NEAR(c.x1, 3 * 144 - widthbefore, 1e-9);
    EXPECT_EQ(surface().FontSize(), 9);
    EXPECT_TRUE(surface().FontBold());
    EXPECT_FALSE(surface().FontUnderline());
    EXPECT_EQ(surface().TextAngle(), 0);
    // Keep bold leaves the bold in force.
    printing::printxyfont(text, 3, 40, right, 0, 0, 0, 14, -1);
    EXPECT_TRUE(last().font.bold);
}

}  // namespace
