// The diagonal bars at the corners of panel openings: the per-corner
// choices dialog (its proposal, the reading of the answers, the question
// when they do not add up to the total), the bar of one corner (straight
// when it fits, type 3 with legs where it would leave the concrete, the
// room above an upper corner grown under a gable), and the list of corner
// lines (absent, circular and zoned openings skipped, counts from the
// choices or the line).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/units/defaultmaterials.h"
#include "app/state/state.h"
#include "bending/weights/standardlengths.h"
#include "functioncodes/areas/openingbars.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

const std::string crlf = "\r\n";

std::string openingprompt() {
    return "Diagonal Bars: 1=lower left, 2=upper left," + crlf + "3=upper right, 4=lower right" + crlf + crlf +
           "add the letter x and the quantity" + crlf + crlf + "Separate the numbers with a comma" + crlf + crlf +
           "Example for all but upper left, quantity 2," + crlf + crlf + "enter the following:" + crlf + crlf +
           "1 x 2 bars, 3 x 2 bars, 4 x 2 bars";
}

std::string mismatchprompt(int total, int sum) {
    return "original quantity of diag bars = " + std::to_string(total) +
           " does not match the total qty you just specified = " + std::to_string(sum) + crlf + crlf +
           "1) Change the total quantity of diagonal bars to " + std::to_string(sum) + crlf + crlf +
           "2) Re-enter the quantity for each corner of each opening" + crlf + crlf + crlf +
           "Enter your choice below 1 or 2" + crlf + crlf;
}

std::string title(int n) { return "Opening # " + std::to_string(n) + " - Diagonal Bar Choices"; }

class OpeningBars : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        root.writefile("C/windows/media/music~16.wav", "RIFF");
        auto& core = app::state().core;
        core.lengthimperial = true;
        core.sizeimperial = true;
        core.materialtable = app::defaultmaterialtable();
        core.materialcount = 43;
    }

    // A 20-0 by 10-0 panel, clearance 2 inches, diagonal bars 4-0 long (half
    // a bar reaches 68 quarter inches each way), two bars a corner; opening
    // 1 is 3-0 by 4-0 at 5-0 from the left and 1-7 from the bottom, so the
    // room below its grown outline is 60.
    static Barline panel() {
        return BarlineBuilder()
            .code("PANL")
            .dfinput(1, 960)
            .dfinput(2, 480)
            .dfinput(3, 8)
            .dfinput(23, 192)
            .dfinput(24, 2)
            .dfinput(13, 144)
            .dfinput(14, 192)
            .dfinput(15, 240)
            .dfinput(16, 76);
    }

    static Barline corner(const Barline& line, int n, int c, int32_t& vertical, int32_t& horizontal) {
        Barline bar = BarlineBuilder().qty(7).note("old");
        functioncodes::openingcornerbars(line, bar, n, c, 5, vertical, horizontal);
        return bar;
    }

    static std::vector<std::string> notes(const std::vector<Barline>& lines) {
        std::vector<std::string> out;
        for (std::size_t i = 1; i < lines.size(); ++i) out.push_back(lines[i].comment.text());
        return out;
    }

    testsupport::TempRoot root{"C"};
};

TEST_F(OpeningBars, ProposalSpreadsTheTotalOverTheCorners) {
    Barline line = panel();
    line.dfinputs[17] = 96;  // opening 2 as well
    struct Case {
        int32_t total;
        const char* proposal;
    } cases[] = {{16, "1 x 2 bars, 2 x 2 bars, 3 x 2 bars, 4 x 2 bars"},
                 {17, "1 x 3 bars, 2 x 3 bars, 3 x 3 bars, 4 x 3 bars"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        ui.inputboxdefaults.clear();
        // Cancel in both boxes leaves no choices: the sum 0 is made the total.
        ui.expectinputbox(openingprompt(), title(1), "");
        ui.expectinputbox(openingprompt(), title(2), "");
        ui.expectinputbox(mismatchprompt(c.total, 0), "Diagonal Bar Choices", "1");
        int32_t total = c.total;
        functioncodes::askdiagonalbars(line, 2, total);
        ui.verify();
        ASSERT_EQ(ui.inputboxdefaults.size(), 3u);
        EXPECT_EQ(ui.inputboxdefaults[0], c.proposal);
        EXPECT_EQ(ui.inputboxdefaults[1], "");
        EXPECT_EQ(total, 0);
        EXPECT_TRUE(app::state().functioncodes.diagonalchoicesmade);
    }
    // Nothing to spread: no question, no choices.
    functioncodes::cleardiagonalchoices();
    for (auto [openings, total] : {std::pair{0, 16}, std::pair{2, 0}}) {
        functioncodes::askdiagonalbars(line, openings, total);
        EXPECT_FALSE(app::state().functioncodes.diagonalchoicesmade);
    }
}

TEST_F(OpeningBars, AnswersFillTheCornersOfEachOpening) {
    Barline line = panel();
    line.dfinputs[38] = 96;  // opening 3
    line.dfinputs[42] = 96;  // opening 4, a circle: not asked
    line.dfinputs[46] = 24;
    const auto& choices = app::state().functioncodes.diagonalbarchoices;
    ui.expectinputbox(openingprompt(), title(1), "1 x 2 bars, 3 x 2 bars, 4 x 2 bars");
    ui.expectinputbox(openingprompt(), title(3), "1 x 2 bars, 3 x 2 bars, 4 x 2 bars");
    int32_t total = 12;
    functioncodes::askdiagonalbars(line, 2, total);
    ui.verify();
    // Each later opening proposes the answer before it.
    EXPECT_EQ(ui.inputboxdefaults.at(1), "1 x 2 bars, 3 x 2 bars, 4 x 2 bars");
    for (int n : {1, 3}) {
        EXPECT_EQ(choices[static_cast<std::size_t>(n)][1], 2);
        EXPECT_EQ(choices[static_cast<std::size_t>(n)][2], 0);
        EXPECT_EQ(choices[static_cast<std::size_t>(n)][3], 2);
        EXPECT_EQ(choices[static_cast<std::size_t>(n)][4], 2);
    }
    EXPECT_EQ(total, 12);
    EXPECT_EQ(line.dfinputs[29], 0);

    // The later entry for a corner wins; entries past the fourth, without an
    // X, for another corner or of no bars are ignored.
    line = panel();
    ui.expectinputbox(openingprompt(), title(1), " 2x3, 2X1 ,x4, 1 x 2.5 , 4x9");
    total = 3;
    functioncodes::askdiagonalbars(line, 1, total);
    ui.verify();
    EXPECT_EQ(choices[1][1], 2);  // 2.5 to the even 2
    EXPECT_EQ(choices[1][2], 1);
    EXPECT_EQ(choices[1][4], 0);
    ui.expectinputbox(openingprompt(), title(1), "5x1, 3x0, 3x-2, 4x1");
    total = 1;
    functioncodes::askdiagonalbars(line, 1, total);
    ui.verify();
    EXPECT_EQ(choices[1][1], 0);
    EXPECT_EQ(choices[1][3], 0);
    EXPECT_EQ(choices[1][4], 1);
}

TEST_F(OpeningBars, ASumOffTheTotalIsSettledByTheUser) {
    Barline line = panel();
    line.dfinputs[17] = 96;
    const auto& choices = app::state().functioncodes.diagonalbarchoices;
    // Answer 1: the sum becomes the total and the line's input 29.
    ui.expectinputbox(openingprompt(), title(1), "1x2, 2x2, 3x2, 4x2");
    ui.expectinputbox(openingprompt(), title(2), "1x2");
    ui.expectinputbox(mismatchprompt(12, 10), "Diagonal Bar Choices", "");
    ui.expectinputbox(mismatchprompt(12, 10), "Diagonal Bar Choices", "3");
    ui.expectinputbox(mismatchprompt(12, 10), "Diagonal Bar Choices", "1");
    int32_t total = 12;
    functioncodes::askdiagonalbars(line, 2, total);
    ui.verify();
    EXPECT_EQ(total, 10);
    EXPECT_EQ(line.dfinputs[29], 10);
    EXPECT_EQ(ui.sounds().size(), 2u);
    EXPECT_EQ(choices[2][1], 2);

    // Answer 2: asked again, the last answer first; a matching sum stands.
    line = panel();
    line.dfinputs[17] = 96;
    ui.inputboxdefaults.clear();
    ui.expectinputbox(openingprompt(), title(1), "1x2, 2x2, 3x2, 4x2");
    ui.expectinputbox(openingprompt(), title(2), "1x2");
    ui.expectinputbox(mismatchprompt(12, 10), "Diagonal Bar Choices", "2");
    ui.expectinputbox(openingprompt(), title(1), "1x2, 2x2, 3x2, 4x2");
    ui.expectinputbox(openingprompt(), title(2), "1x2, 4x2");
    total = 12;
    functioncodes::askdiagonalbars(line, 2, total);
    ui.verify();
    EXPECT_EQ(ui.inputboxdefaults.at(3), "1x2");
    EXPECT_EQ(total, 12);
    EXPECT_EQ(line.dfinputs[29], 0);
    EXPECT_EQ(choices[2][1], 2);
    EXPECT_EQ(choices[2][4], 2);
}

TEST_F(OpeningBars, CornerBarBendsWhereItWouldLeaveTheConcrete) {
    const int32_t leg = bending::standardlength(1, "2", 5, false);
    ASSERT_GT(leg, 11);
    Barline line = panel();
    int32_t vertical = -1, horizontal = -1;

    // Lower left: 60 below, 224 beside; the lower half is cut at
    // round(60 x 1.414) = 85, leaving an 11 leg, raised to the standard leg.
    Barline bar = corner(line, 1, 1, vertical, horizontal);
    EXPECT_EQ(vertical, 85);
    EXPECT_EQ(horizontal, 0);
    EXPECT_EQ(bar.szgr.text(), "5");
    EXPECT_EQ(bar.typ.text(), "3");
    EXPECT_EQ(bar.dim[3], leg);
    EXPECT_EQ(bar.dim[4], 85 + 96 - 4);
    EXPECT_EQ(bar.dim[5], 0);
    EXPECT_EQ(bar.dim[10], static_cast<int32_t>(std::lround(leg / 1.414)));
    EXPECT_EQ(bar.dim[11], bar.dim[10]);
    EXPECT_EQ(bar.taglen, leg + 177);
    EXPECT_EQ(bar.comment.text(), "OPG#1-LLC");
    EXPECT_EQ(bar.qty, 0);
    EXPECT_EQ(corner(line, 1, 4, vertical, horizontal).comment.text(), "OPG#1-LRC");

    // Upper left: 196 above, the bar fits and stays straight, without a note.
    bar = corner(line, 1, 2, vertical, horizontal);
    EXPECT_EQ(vertical, 0);
    EXPECT_EQ(horizontal, 0);
    EXPECT_TRUE(bar.typ.isblank());
    EXPECT_EQ(bar.taglen, 192);
    EXPECT_TRUE(bar.comment.isblank());

    // Settings line 522 keeps every corner bar straight at the full length.
    app::state().settings.opt522 = true;
    bar = corner(line, 1, 1, vertical, horizontal);
    EXPECT_EQ(vertical, 85);
    EXPECT_TRUE(bar.typ.isblank());
    EXPECT_EQ(bar.taglen, 192);
    app::state().settings.opt522 = false;

    // Opening 2 at 0-5 from the right edge: 4 beside its lower right corner
    // as well, so both halves are cut and both legs take the longer one.
    line.dfinputs[17] = 144;
    line.dfinputs[18] = 192;
    line.dfinputs[19] = 20;
    line.dfinputs[20] = 76;
    bar = corner(line, 2, 4, vertical, horizontal);
    EXPECT_EQ(vertical, 85);
    EXPECT_EQ(horizontal, 6);
    EXPECT_EQ(bar.dim[4], 85 + 6 - 8);
    EXPECT_EQ(bar.dim[3], 90);
    EXPECT_EQ(bar.dim[5], 90);
    EXPECT_EQ(bar.dim[10], 64);
    EXPECT_EQ(bar.taglen, 90 + 83 + 90);
    // Only the side cut at its lower left... none: 788 - 8 beside it.
    bar = corner(line, 2, 1, vertical, horizontal);
    EXPECT_EQ(horizontal, 0);

    // An absent opening gives a blank bar.
    bar = corner(line, 3, 1, vertical, horizontal);
    EXPECT_TRUE(bar.szgr.isblank());
    EXPECT_EQ(bar, Barline{});
}

TEST_F(OpeningBars, UnderAGableTheRoomAboveGrowsByTheRise) {
    // Opening 3 with 20 above its grown outline at both upper corners.
    Barline line = panel();
    line.dfinputs[13] = 0;
    line.dfinputs[38] = 144;
    line.dfinputs[39] = 192;
    line.dfinputs[40] = 240;
    line.dfinputs[41] = 252;
    struct Case {
        int32_t peak, apex;
        int32_t upperleft, upperright;  // the vertical cuts
    } cases[] = {
        {0, 0, 28, 28},      // no peak: round(20 x 1.414)
        {24, 480, 49, 52},   // rises 15 and 17, left of the apex
        {24, 200, 58, 57},   // rises 21 and 20, right of it
        {480, 480, 0, 0},    // a steep roof: both fit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.peak << " at " << c.apex);
        line.dfinputs[48] = c.peak;
        line.dfinputs[49] = c.apex;
        int32_t vertical = 0, horizontal = 0;
        corner(line, 3, 2, vertical, horizontal);
        EXPECT_EQ(vertical, c.upperleft);
        corner(line, 3, 3, vertical, horizontal);
        EXPECT_EQ(vertical, c.upperright);
    }
}

TEST_F(OpeningBars, LinesForEachCornerOfEachPresentOpening) {
    // Openings 1 (bent below) and 5; 4 is a circle.
    Barline line = panel();
    line.dfinputs[42] = 96;
    line.dfinputs[46] = 24;
    line.dim = {0, 96, 96, 480, 200};
    std::vector<Barline> lines(2);
    functioncodes::adddiagonalbarlines(line, lines, 5);
    EXPECT_EQ(notes(lines), (std::vector<std::string>{"OPG#1-LLC", "", "", "OPG#1-LRC", "", "", "", ""}));
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].qty, 2);

    // No count given and no dialog: still a line per corner, of no bars.
    line.dfinputs[24] = 0;
    lines.assign(2, Barline{});
    functioncodes::adddiagonalbarlines(line, lines, 5);
    EXPECT_EQ(lines.size(), 9u);
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].qty, 0);

    // With zones on opening 5 is gone; the choices give the counts and a
    // corner of none gets no line.
    line.dim[9] = 1;
    auto& f = app::state().functioncodes;
    f.diagonalchoicesmade = true;
    f.diagonalbarchoices[1][1] = 3;
    f.diagonalbarchoices[1][3] = 1;
    f.diagonalbarchoices[5][1] = 4;
    lines.assign(2, Barline{});
    functioncodes::adddiagonalbarlines(line, lines, 5);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].comment.text(), "OPG#1-LLC");
    EXPECT_EQ(lines[1].qty, 3);
    EXPECT_EQ(lines[2].qty, 1);
    EXPECT_TRUE(lines[2].typ.isblank());
}

TEST_F(OpeningBars, StraightBarsOnlyAreSortedAndAccumulated) {
    // A tall panel: every corner of opening 1 has room, so all eight bars
    // of openings 1 and 3 are the same straight bar, gathered in one line.
    Barline line = panel();
    line.dfinputs[2] = 1920;
    line.dfinputs[16] = 480;
    line.dfinputs[38] = 144;
    line.dfinputs[39] = 192;
    line.dfinputs[40] = 600;
    line.dfinputs[41] = 480;
    std::vector<Barline> lines(2);
    functioncodes::adddiagonalbarlines(line, lines, 5);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].qty, 16);
    EXPECT_EQ(lines[1].taglen, 192);
    EXPECT_EQ(lines[1].szgr.text(), "5");
}

}  // namespace
