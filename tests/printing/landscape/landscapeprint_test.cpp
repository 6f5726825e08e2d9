// The landscape and recut print primitives read back from the page model:
// nothing drawn while their drawing switch is off (but the unshifted box),
// every landscape column moved by the landscape shift, the row grid's and
// the boxes' rules, right-aligned dimensions with the quarter digit's room,
// settings line 140's shift and the small eighths fraction, the landscape
// font, the recut text, page label and two-column list positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/landscape/landscapeprint.h"
#include "support/apptest.h"

namespace {

using platform::PrintCommand;

// Each test starts on an open document with landscape drawing on and a shift of three columns,
// calls a primitive and reads back what it left on the last page. Positions are in twips: a column
// is 144 wide and a row 180 high, so a shifted column 10 lies at (10 + 3) * 144 = 1872. NewPage
// gives the next case an empty page but keeps settings and state, so a case has to reset what an
// earlier one changed.
class LandscapePrint : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        p().landscapeshift = 3.0;
        p().landscapedrawing = true;
        p().weightunit = "LB";
        surface().StartDoc();
    }
    app::PrintingState& p() { return app::state().printing; }
    app::SettingsState& settings() { return app::state().settings; }
    platform::Printer& surface() { return printing::printsurface(); }
    // Copies the commands of one type in drawing order, which the tests rely on when they index
    // the result. Reading back() needs at least one page, hence the StartDoc in SetUp.
    std::vector<PrintCommand> commands(PrintCommand::Type type) {
        std::vector<PrintCommand> out;
        for (const PrintCommand& c : surface().pages().back().commands)
            if (c.type == type) out.push_back(c);
        return out;
    }
    // Counts commands of every type, so a zero rules out texts, lines and boxes alike.
    std::size_t drawn() { return surface().pages().back().commands.size(); }
    // The x of the vertical rules, in tenths of an inch.
    std::vector<double> rules() {
        std::vector<double> out;
        // Only x1 is read, as both ends of a vertical rule share it; 5976 twips gives column 41.5.
        for (const PrintCommand& c : commands(PrintCommand::Type::Line)) out.push_back(c.x1 / 144);
        return out;
    }
    // Measures in the font the surface holds at that moment, so it has to be called after the
    // print under test, while that font is still set.
    double width(const std::string& text) { return surface().TextWidth(text); }
};

// The size check keeps the loop from reading past the shorter list, but its ASSERT leaves only
// this helper; the calling test goes on. The tolerance of 0.005 columns is 0.72 twips.
void expectcolumns(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.005) << i;
}

TEST_F(LandscapePrint, NothingIsDrawnWhileLandscapeDrawingIsOff) {
    p().landscapedrawing = false;
    std::string text = "QTY";
    int16_t right = -1;
    // The drawing switch is handed in as the first argument here, while the calls below take no
    // such argument and have to find it in the state.
    printing::printxyshifted(p().landscapedrawing, text, 10, 12, right);
    double left = 0, rightcolumn = 100;
    printing::printlandscaperowgrid(12, left, rightcolumn, -1);
    printing::printlandscapecolumnbox(12, 0, -1);
    printing::printlandscapeinfobox(12, 0, 100);
    printing::printboxrows(12, 0, 76, 4);
    printing::printheadingrow({"", "1", "#5", "3-00", "A1", "20"}, 0, 12, 0);
    printing::printlandscapeheadings(34, 12);
    EXPECT_EQ(drawn(), 0u);
    // The row grid still hands back its shifted columns.
    EXPECT_EQ(left, 3.0);
    EXPECT_EQ(rightcolumn, 103.0);

    // This variant obeys neither the switch nor the shift. The count of 4 is the distance from the
    // first row to the last, and half a row is added at both ends: 2070 to 2970 twips, the height
    // of five rows.
    printing::printboxrowsabs(12, 0, 76, 4);
    const auto boxes = commands(PrintCommand::Type::Box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_DOUBLE_EQ(boxes[0].x1, 0);
    EXPECT_DOUBLE_EQ(boxes[0].x2, 76 * 144);
    EXPECT_DOUBLE_EQ(boxes[0].y1, 12 * 180 - 90);
    EXPECT_DOUBLE_EQ(boxes[0].y2, 16 * 180 + 90);
}

TEST_F(LandscapePrint, BoxesAndRulesAreShifted) {
    double left = 0, right = 100;
    printing::printlandscaperowgrid(12, left, right, -1);
    // The first five rules stand at fixed places. The space from 41 to the box's right side at 103
    // is cut into twelve equal columns of 62 / 12 = 5.1667, which takes eleven more rules, the
    // last at 97.83.
    std::vector<double> want = {9, 19, 28, 36, 41};
    for (int i = 1; i <= 11; ++i) want.push_back(41 + (5 + 2.0 / 12) * i);
    expectcolumns(rules(), want);
    EXPECT_NEAR(rules().back(), 97.83, 0.005);
    auto boxes = commands(PrintCommand::Type::Box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_DOUBLE_EQ(boxes[0].x1, 3 * 144);
    EXPECT_DOUBLE_EQ(boxes[0].x2, 103 * 144);
    EXPECT_DOUBLE_EQ(boxes[0].y1, 12 * 180 - 90);
    // From 2070 to 2430 twips the box is two rows high, and the rules below have to span exactly
    // the same height.
    EXPECT_DOUBLE_EQ(boxes[0].y2, 12 * 180 + 270);
    for (const PrintCommand& c : commands(PrintCommand::Type::Line)) {
        EXPECT_DOUBLE_EQ(c.y1, 12 * 180 - 90);
        EXPECT_DOUBLE_EQ(c.y2, 12 * 180 + 270);
    }

    surface().NewPage();
    // The call above moved both variables to 3 and 103; without this reset the second grid would
    // be shifted twice.
    left = 0, right = 100;
    // A last argument of 0 leaves out the vertical rules.
    printing::printlandscaperowgrid(12, left, right, 0);
    EXPECT_TRUE(rules().empty());

    surface().NewPage();
    printing::printlandscapecolumnbox(12, 34, -1);
    // Offsets of 4.5, 9.5, 16.75 and 26 from the box's left side, which is 34 + 3 = 37.
    expectcolumns(rules(), {41.5, 46.5, 53.75, 63});
    boxes = commands(PrintCommand::Type::Box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_DOUBLE_EQ(boxes[0].x1, 37 * 144);
    EXPECT_DOUBLE_EQ(boxes[0].x2, 69 * 144);

    surface().NewPage();
    printing::printlandscapeinfobox(12, 0, 100);
    expectcolumns(rules(), {13, 34, 57, 80});
    surface().NewPage();
    // With this setting the stretch from 13 to 80 is split by three inner rules instead of two;
    // the outer two stay where they are.
    settings().opt545 = true;
    printing::printlandscapeinfobox(12, 0, 100);
    expectcolumns(rules(), {13, 30, 47, 64, 80});

    surface().NewPage();
    printing::printboxrows(11, 0, 100, 4);
    boxes = commands(PrintCommand::Type::Box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_DOUBLE_EQ(boxes[0].x1, 3 * 144);
    EXPECT_DOUBLE_EQ(boxes[0].x2, 103 * 144);
    EXPECT_DOUBLE_EQ(boxes[0].y2, 15 * 180 + 90);
}

// "3-05" with 3/8: right-aligned with the quarter digit's room, 72 twips
// further left, then a 6.5-point 3, a slant of width 5 and an 8.
TEST_F(LandscapePrint, DimensionWithEighthsFraction) {
    p().dimensioncell = true;
    p().dimensionmarker = 3;
    std::string text = "  3-05";
    int16_t right = -1;
    // Column 47 plus the shift of 3 is the right edge at column 50, which x0 holds below.
    printing::printxyshifted(-1, text, 47, 20, right);
    // The caller's string is trimmed in place, so it comes back without its leading blanks.
    EXPECT_EQ(text, "3-05");
    const double x0 = 50 * 144, y = 20 * 180;
    const auto texts = commands(PrintCommand::Type::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "3-05");
    EXPECT_DOUBLE_EQ(texts[0].font.size, 10.5);
    // The width is taken with a spare digit appended, so "3-05" ends one digit short of the edge,
    // and the fraction needs another 72 twips on top.
    EXPECT_NEAR(texts[0].x1, x0 - width("3-052") - 72, 1e-6);
    EXPECT_DOUBLE_EQ(texts[0].y1, y);
    EXPECT_EQ(texts[1].text, "3");
    EXPECT_DOUBLE_EQ(texts[1].font.size, 6.5);
    EXPECT_NEAR(texts[1].x1, x0 - 158.4, 1e-6);
    EXPECT_DOUBLE_EQ(texts[1].y1, y);
    EXPECT_EQ(texts[2].text, "8");
    EXPECT_DOUBLE_EQ(texts[2].font.size, 6.5);
    EXPECT_NEAR(texts[2].x1, x0 - 72, 1e-6);
    EXPECT_NEAR(texts[2].y1, y + 100.8, 1e-6);
    const auto lines = commands(PrintCommand::Type::Line);
    ASSERT_EQ(lines.size(), 1u);
    // The slant runs 144 twips across and 144 up, from below the 3 to above the 8.
    EXPECT_NEAR(lines[0].x1, x0 - 158.4, 1e-6);
    EXPECT_NEAR(lines[0].y1, y + 208.8, 1e-6);
    EXPECT_NEAR(lines[0].x2, x0 - 14.4, 1e-6);
    EXPECT_NEAR(lines[0].y2, y + 64.8, 1e-6);
    EXPECT_DOUBLE_EQ(lines[0].penwidth, 5);
    // Pen and font size must be back at their old values, or the next rule and text would be drawn
    // with the fraction's; width() above depends on that too.
    EXPECT_DOUBLE_EQ(surface().PenWidth(), 0);
    EXPECT_DOUBLE_EQ(surface().FontSize(), 10.5);
}

TEST_F(LandscapePrint, RightAlignedTexts) {
    struct Case {
        bool dimension;
        // 0.05 inches are 72 twips, the extra expected in the last case.
        double shift;  // settings line 140, inches
        std::string text;
        // The string whose width is taken off the right edge; a trailing 2 not in the text stands
        // for the kept room.
        std::string measured;
        double extra;  // twips
    };
    const Case cases[] = {
        {false, 0, "3-05", "3-05", 0},     // no dimension: its own width
        {true, 0, "3-05", "3-052", 0},     // the quarter digit's room
        {true, 0, "12", "122", 0},         // two characters without a dash
        {true, 0, "13-05", "13-05", 0},    // five characters
        {true, 0, "3-5", "3-5", 0},        // not two inch digits
        {true, 0.05, "3-05", "3-05", 72},  // moved right, no room kept
    };
    for (const Case& c : cases) {
        surface().NewPage();
        p().dimensioncell = c.dimension;
        settings().opt140 = c.shift;
        std::string text = c.text;
        int16_t right = -1;
        printing::printxylandscape(text, 50, 20, right);
        const auto texts = commands(PrintCommand::Type::Text);
        ASSERT_EQ(texts.size(), 1u);
        // The edge is column 50 itself: unlike printxyshifted, this call adds no landscape shift.
        EXPECT_NEAR(texts[0].x1, 50 * 144 - width(c.measured) + c.extra, 1e-6) << c.text << " " << c.shift;
    }
}

TEST_F(LandscapePrint, LandscapeFont) {
    struct Case {
        std::string name;
        double size;
        std::string wantname;
        double wantsize;
    };
    surface().setFontName("Times New Roman");
    // In the first two cases the size setting has no effect and 10.5 is expected; Arial and
    // Courier are used with the size given.
    for (const Case& c : {Case{"", 7, "Times New Roman", 10.5}, Case{"", 0, "Times New Roman", 10.5},
                          Case{"Arial", 7.5, "Arial", 7.5}, Case{"Courier", 12, "Courier", 12}}) {
        settings().barlistfontname = c.name;
        settings().barlistfontsize = c.size;
        std::string text = "X";
        int16_t left = 0;
        printing::printxylandscape(text, 10, 10, left);
        // The cases share one page, so the newest text is the last one. It is copied because the
        // vector it comes from is gone after this statement.
        const PrintCommand t = commands(PrintCommand::Type::Text).back();
        EXPECT_EQ(t.font.name, c.wantname) << c.size;
        EXPECT_DOUBLE_EQ(t.font.size, c.wantsize) << c.size;
        EXPECT_DOUBLE_EQ(t.x1, 10 * 144);
    }
}

TEST_F(LandscapePrint, HeadingRowsAndHeadingBlock) {
    // Entry 0 is not a heading; entries 1 to 5 are the columns, and the blank one prints nothing,
    // which leaves four texts.
    printing::printheadingrow({"", "QTY", "", "LENGTH", "MARK  ", "LB"}, 34, 12, 0);
    auto texts = commands(PrintCommand::Type::Text);
    ASSERT_EQ(texts.size(), 4u);
    // A right-aligned heading is checked by its end: start plus width has to give column 34 + 4 +
    // 3 = 41. MARK is the exception and starts at its column, without trailing blanks.
    EXPECT_NEAR(texts[0].x1 + width("QTY"), (34 + 4 + 3) * 144, 1e-6);
    EXPECT_NEAR(texts[1].x1 + width("LENGTH"), (34 + 16 + 3) * 144, 1e-6);
    EXPECT_EQ(texts[2].text, "MARK");
    EXPECT_NEAR(texts[2].x1, (34 + 18 + 3) * 144, 1e-6);
    EXPECT_NEAR(texts[3].x1 + width("LB"), (34 + 31 + 3) * 144, 1e-6);

    surface().NewPage();
    // With -1 the text starts at the first column's edge instead of ending there, so a long line
    // can run on to the right. A list shorter than six entries is accepted.
    printing::printheadingrow({"", "VARY GROUP FOLLOWS"}, 0, 12, -1);
    texts = commands(PrintCommand::Type::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR(texts[0].x1, (0 + 4 + 3) * 144, 1e-6);

    surface().NewPage();
    printing::printlandscapeheadings(68, 11);
    std::vector<std::string> shown;
    for (const auto& t : commands(PrintCommand::Type::Text)) shown.push_back(t.text);
    EXPECT_EQ(shown, (std::vector<std::string>{"QTY", "SIZE", "LENGTH", "MARK", "LB"}));
    EXPECT_EQ(rules().size(), 4u);
    // Either switch alone is enough to drop one of the five headings, so each pass turns on one
    // and clears the other.
    for (bool hideoption : {true, false}) {
        surface().NewPage();
        settings().opt340 = hideoption;
        p().blhideweights = hideoption ? 0 : -1;
        printing::printlandscapeheadings(68, 11);
        EXPECT_EQ(commands(PrintCommand::Type::Text).size(), 4u);
    }
}

TEST_F(LandscapePrint, RecutTextsAndPageLabel) {
    std::string text = "MARK";
    int16_t left = 0;
    // SetUp turns on landscape drawing only; the recut primitives wait for a switch of their own.
    printing::printxy(text, 10, 10, left);
    double l = 0, r = 100;
    printing::printrecutrowgrid(12, l, r);
    EXPECT_EQ(drawn(), 0u);

    p().recutdrawing = true;
    settings().detfontname = "Arial";
    settings().opt140 = 0.05;  // a landscape setting: the recut list ignores it
    p().dimensioncell = true;
    text = "  5-06";
    int16_t right = -1;
    printing::printxy(text, 40, 10, right);
    EXPECT_EQ(text, "5-06");
    auto texts = commands(PrintCommand::Type::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].font.name, "Arial");
    EXPECT_DOUBLE_EQ(texts[0].font.size, 10.5);
    EXPECT_NEAR(texts[0].x1, 40 * 144 - width("5-062"), 1e-6);

    printing::printrecutrowgrid(12, 0, 100);
    // The same rules as the landscape info box has, less its shift of 3.
    expectcolumns(rules(), {10, 31, 54, 77});

    surface().NewPage();
    // The label call counts the page itself, so it goes from 0 to 1 before the number is printed.
    p().pagenumber = 0;
    printing::printrecutpagelabel(3);
    EXPECT_EQ(p().pagenumber, 1);
    texts = commands(PrintCommand::Type::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, " 1 of 3");
    EXPECT_DOUBLE_EQ(texts[0].x1, 91 * 144);
    EXPECT_NEAR(texts[0].y1, 8.4 * 180, 1e-6);
}

TEST_F(LandscapePrint, TwoColumnRecutListPositions) {
    struct Case {
        int16_t item;
        int16_t offset, row;
    };
    // Items stand two rows apart below the start row: item 30 is at 12 + 2 * 30 = 72. Item 31
    // starts again at 14, 50 columns to the right, and item 40 is at 12 + 2 * 10 = 32.
    for (const Case& c : {Case{1, 0, 14}, Case{30, 0, 72}, Case{31, 50, 14}, Case{40, 50, 32}}) {
        int16_t item = c.item, offset = -1, row = -1;
        printing::recutlistposition(item, offset, row, 12, 30);
        EXPECT_EQ(item, c.item);
        EXPECT_EQ(offset, c.offset) << c.item;
        EXPECT_EQ(row, c.row) << c.item;
    }
    // Rounded to a whole row, halves to even.
    int16_t offset = 0, row = 0;
    // 12.5 + 2 = 14.5 gives 14 and 12.5 + 4 = 16.5 gives 16; rounding halves up would give 15 and
    // 17.
    printing::recutlistposition(1, offset, row, 12.5, 30);
    EXPECT_EQ(row, 14);
    printing::recutlistposition(2, offset, row, 12.5, 30);
    EXPECT_EQ(row, 16);
}

}  // namespace
