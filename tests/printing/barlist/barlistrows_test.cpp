// The rows of the portrait bar list: which cells the row printer prints and
// where each style's layout puts them, the values a line prints with (the
// printed length and the R column), the compact row, the per-size weight
// totals, and the column headings. Read back from the page model.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/barlist/printbarlist.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/barlistcall.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;
using testsupport::findtext;
using testsupport::pagetexts;
using testsupport::rightedge;

// The tests steer the printer through the shared app::state(), so a style or flag set in one step
// still holds for later steps of the same test. A section that follows a table of cases starts
// from the flags of the last case unless it sets them again.
class BarlistRows : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startbarliststate();
    }
    app::PrintingState& p() { return app::state().printing; }
    app::SettingsState& settings() { return app::state().settings; }
    platform::Printer& surface() { return printing::printsurface(); }
    // Starts a new document, so that pagetexts() afterwards returns just what was printed since.
    // The exact sets and counts of texts checked below rely on this.
    void freshpage() {
        surface().StartDoc();
    }
    // Every cell i holds "c<i>"; the cells printed, by their text.
    std::set<int> printedcells(testsupport::BarlistCall& call) {
        freshpage();
        // The 18 cells 0 to 17 each carry their own index, so a printed text tells which cell it
        // came from.
        for (int i = 0; i <= 17; ++i) call->rowcells[static_cast<std::size_t>(i)] = "c" + std::to_string(i);
        call->cellrow = 20;
        call->printrowcells();
        std::set<int> cells;
        // Dropping the leading "c" leaves the index: "c14" gives 14. A set makes the order of
        // printing irrelevant.
        for (const auto& c : pagetexts()) cells.insert(std::stoi(c.text.substr(1)));
        return cells;
    }

    testsupport::TempRoot root{"C"};
};

// Both ends are included, so range(1, 16) is cells 1 to 16; the numbers in without are left out.
std::set<int> range(int first, int last, std::set<int> without = {}) {
    std::set<int> out;
    for (int i = first; i <= last; ++i)
        if (!without.count(i)) out.insert(i);
    return out;
}

TEST_F(BarlistRows, CellsThatPrint) {
    struct Case {
        int16_t style;
        bool line410, dot, bend;
        std::set<int> cells;
    };
    // Cell 0 prints for style 5 with opt410 on, but not for style 2 with the same option. The dot
    // schedule drops cell 17, and the bend schedule drops cells 1 and 17.
    const Case cases[] = {
        {1, false, false, false, range(1, 17)},      {5, true, false, false, range(0, 17)},
        {5, false, false, false, range(1, 17)},      {2, true, false, false, range(1, 17)},
        {1, false, true, false, range(1, 16)},       {1, false, false, true, range(2, 16)},
    };
    // One call serves all the cases, so the four flags are set anew in each round.
    testsupport::BarlistCall call;
    for (const Case& c : cases) {
        p().barliststyle = c.style;
        settings().opt410 = c.line410;
        p().dotschedule = c.dot;
        p().bendschedule = c.bend;
        EXPECT_EQ(printedcells(call), c.cells) << c.style << c.line410 << c.dot << c.bend;
        EXPECT_FALSE(p().dimensioncell);
    }
    // Blank cells print nothing.
    freshpage();
    // The bend schedule is still on from the last case, and it does print cell 4. Two spaces in
    // that cell must therefore count as blank, not just an empty string.
    call->clearrowcells();
    call->rowcells[4] = "  ";
    call->printrowcells();
    EXPECT_TRUE(pagetexts().empty());
}

TEST_F(BarlistRows, ColumnsOfEachLayout) {
    testsupport::BarlistCall call;
    struct Case {
        int16_t style;
        bool line410, layout2;
        int cell;
        double column;
        bool right;
    };
    // Columns are in units of 144 page units, and right tells whether the text ends at the column
    // or starts there. In layout 2 the columns don't follow the cell numbers: cells 15 and 16
    // stand at 62 and 66, left of cells 13 and 14 at 70 and 75.5.
    const Case cases[] = {
        {1, false, false, 1, 3.0, true},   {2, false, false, 1, 3.75, true}, {1, false, false, 4, 17.0, false},
        {1, false, false, 16, 71.0, true}, {5, true, false, 0, 19.0, true},  {5, true, false, 16, 71.5, true},
        {5, true, false, 4, 20.25, false}, {1, false, true, 1, 4.5, true},   {1, false, true, 13, 70.0, true},
        {1, false, true, 14, 75.5, true},  {1, false, true, 15, 62.0, true}, {1, false, true, 16, 66.0, true},
        {3, false, false, 17, 26.0, true}, {3, false, false, 16, 78.0, true},
    };
    for (const Case& c : cases) {
        p().barliststyle = c.style;
        settings().opt410 = c.line410;
        p().layout2 = c.layout2;
        call->portraitcolumns();
        const auto at = static_cast<std::size_t>(c.cell);
        // Exact comparison of doubles works here because the expected columns are multiples of a
        // quarter, which binary holds exactly.
        EXPECT_EQ(call->cellcolumns[at], c.column) << c.style << " cell " << c.cell;
        EXPECT_EQ(call->cellright[at] != 0, c.right) << c.style << " cell " << c.cell;
    }
    // Style 3 is still set from the last case, so the columns read next come from elevenpoint with
    // that style in force.
    p().layout2 = false;
    p().elevenpoint = true;
    call->portraitcolumns();
    EXPECT_EQ(call->cellcolumns[9], 75.75);
    EXPECT_EQ(call->cellcolumns[3], 15.0);
}

TEST_F(BarlistRows, StyleThreePrintsOnTheFormsLines) {
    p().barliststyle = 3;
    p().lineonpage = 4;
    testsupport::BarlistCall call;
    // Two different values of cellrow must give the same height on the page, because style 3 takes
    // the row of these cells from lineonpage.
    for (int16_t row : {20, 40}) {
        freshpage();
        call->clearrowcells();
        call->rowcells[13] = "J-1";
        call->rowcells[15] = "H-1";
        call->cellrow = row;
        call->printrowcells();
        const auto texts = pagetexts();
        const auto* j = findtext(texts, "J-1");
        const auto* h = findtext(texts, "H-1");
        ASSERT_TRUE(j && h);
        // Cell 13 is placed by its neighbour's column less 2, so J-1 ends at 67. In the same way
        // H-1 of cell 15 ends at 62.5.
        EXPECT_NEAR(rightedge(*j), 69.0 - 2.0, 1e-6);  // cell 14's column
        EXPECT_NEAR(rightedge(*h), 64.5 - 2.0, 1e-6);  // cell 13's column
        EXPECT_DOUBLE_EQ(j->y1, (4 + 12) * 8.0 / 6.0 * 180);
    }
    // H still prints when J is blank.
    freshpage();
    // Cell 15 keeps its text from the last round, so just the J cell changes.
    call->rowcells[13].clear();
    call->printrowcells();
    EXPECT_TRUE(findtext(pagetexts(), "H-1"));
}

TEST_F(BarlistRows, FontSizesOfSingleCells) {
    testsupport::BarlistCall call;
    // The unit price listing: an amount wider than its column shrinks.
    p().elevenpoint = true;
    surface().StartDoc();
    // The width has to be measured at 11 points, the size the listing prints with, or the two
    // amounts would not straddle the limit.
    surface().setFontSize(11);
    std::string fits = "1", wide;
    while (surface().TextWidth(fits + "1") <= 6.0 * 144) fits += "1";
    // The loop leaves the longest run of digits that fits in 6 x 144 = 864 units; one digit more
    // is the shortest that does not.
    wide = fits + "1";
    freshpage();
    // The wide amount goes first, so that the second row shows whether the font size came back
    // after shrinking.
    for (const std::string& amount : {wide, fits}) {
        call->clearrowcells();
        call->rowcells[9] = amount;
        call->rowcells[1] = "Q";
        call->printrowcells();
    }
    const auto texts = pagetexts();
    // Cell 1 prints before cell 9, so the order is Q, the wide amount, Q, the fitting amount. The
    // second Q at 11 points shows that the smaller size applied to a single cell.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1].font.size, 9.5);
    EXPECT_EQ(texts[2].font.size, 11);
    EXPECT_EQ(texts[3].font.size, 11);
    EXPECT_TRUE(p().elevenpoint);

    // Style 5 with the extra column: a dimension ending in a fraction character.
    p().elevenpoint = false;
    p().barliststyle = 5;
    settings().opt410 = true;
    settings().detfontsize = 8;
    freshpage();
    call->clearrowcells();
    // The two dimensions differ in their last character, which alone decides the size: 7.2 is nine
    // tenths of the 8 points set above.
    call->rowcells[6] = "1-0\xBD";
    call->rowcells[7] = "1-02";
    call->printrowcells();
    EXPECT_EQ(findtext(pagetexts(), "1-0\xBD")->font.size, 7.2);
    EXPECT_EQ(findtext(pagetexts(), "1-02")->font.size, 8);
    // The smaller size must not stay behind in the setting, or the cells and rows after it would
    // shrink too.
    EXPECT_EQ(settings().detfontsize, 8);
}

TEST_F(BarlistRows, ShortRowHasItsOwnColumns) {
    // Style 3 and the bend schedule are set to show that the short row ignores both. In a full row
    // the bend schedule would drop cells 1 and 17, and style 3 would put cell 17 at column 26.
    p().barliststyle = 3;
    p().bendschedule = true;
    testsupport::BarlistCall call;
    freshpage();
    call->clearrowcells();
    call->rowcells[1] = "5";
    call->rowcells[4] = "M1";
    call->rowcells[17] = "99";
    call->cellrow = 30;
    call->printshortrow();
    const auto texts = pagetexts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NEAR(rightedge(*findtext(texts, "5")), 3.0, 1e-6);
    EXPECT_NEAR(findtext(texts, "M1")->x1 / 144, 17.0, 1e-6);
    EXPECT_NEAR(rightedge(*findtext(texts, "99")), 75.0, 1e-6);
    // The row comes straight from cellrow, without the conversion to form lines that style 3 uses
    // for cells 13 and 15.
    EXPECT_EQ(findtext(texts, "M1")->y1, 30 * 180);
}

TEST_F(BarlistRows, PrintedLengthAndDimensions) {
    settings().wholeinchrounding = true;
    // Lengths are in quarter inches, 48 to the foot: 4 x 125 + 1 = 501.
    const int32_t tag = 4 * (12 * 10 + 5) + 1;  // 10-05 and a quarter
    const Barline bent = BarlineBuilder().qty(2).size("#5").taglen(tag).type("17").dims({480, 24, 12});
    testsupport::BarlistCall call({{}, bent, BarlineBuilder(bent).cutlen(tag + 8), BarlineBuilder(bent).type("")});
    p().blcutlengths = -1;
    call->portraitlinevalues(1);
    EXPECT_EQ(call->linevalues.printedlength, 4 * (12 * 10 + 5));
    EXPECT_EQ(call->linevalues.bent, 1);
    EXPECT_EQ(call->linevalues.d[1], 480);
    call->portraitlinevalues(2);
    // The cut length prints as entered: 501 + 8 = 509 is not a whole inch, yet it isn't rounded.
    EXPECT_EQ(call->linevalues.printedlength, tag + 8);
    call->portraitlinevalues(3);
    EXPECT_EQ(call->linevalues.bent, 0);
    // The line still carries its dimensions; the blank type makes it straight, and a straight bar
    // prints none.
    EXPECT_EQ(call->linevalues.d[1], 0);
    // Past the last line nothing is taken.
    call->portraitlinevalues(4);
    EXPECT_EQ(call->linevalues.bent, 0);
}

TEST_F(BarlistRows, WhereRPrints) {
    struct Case {
        int16_t style;
        bool layout2;
        int32_t f, r, d6, d8;
    };
    // R takes over slot 6 when F is zero, when R is negative, or in style 3 even beside an F of
    // 48. In layout 2 styles 1 and 5 put R in slot 8 and leave F alone, while style 3 leaves slot
    // 8 empty.
    const Case cases[] = {
        {1, false, 48, 24, 48, 0}, {3, false, 48, 24, 24, 0}, {1, false, 0, 24, 24, 0},  {2, false, 0, 24, 24, 0},
        {3, false, 0, 24, 24, 0},  {5, false, 0, 24, 24, 0},  {1, false, 48, -8, -8, 0}, {1, true, 0, 24, 0, 24},
        {5, true, 48, 24, 48, 24}, {3, true, 48, 24, 48, 0},
    };
    for (const Case& c : cases) {
        p().barliststyle = c.style;
        p().layout2 = c.layout2;
        testsupport::BarlistCall call({{}, BarlineBuilder().qty(1).size("#5").type("2").dim('F', c.f).dim('R', c.r)});
        call->portraitlinevalues(1);
        EXPECT_EQ(call->linevalues.d[6], c.d6) << c.style << c.layout2 << c.f << c.r;
        EXPECT_EQ(call->linevalues.d[8], c.d8) << c.style << c.layout2 << c.f << c.r;
        // Slot 12 keeps R itself in each case, whichever slot it is shown in.
        EXPECT_EQ(call->linevalues.d[12], c.r);
    }
}

TEST_F(BarlistRows, CompactRowWeight) {
    struct Case {
        int16_t style;
        bool hide, dot;
        bool weight;
    };
    // Hiding weights blanks cell 17 in styles 2 and 3, but styles 1 and 5 fill it all the same.
    // The dot schedule leaves it blank even when weights are not hidden.
    const Case cases[] = {{5, true, false, true},  {2, true, false, false}, {3, true, false, false},
                          {1, true, false, true},  {2, false, false, true}, {5, false, true, false}};
    testsupport::BarlistCall call({{}, BarlineBuilder().qty(12).size("#5").taglen(480).mark("W1").lab("T1")});
    for (const Case& c : cases) {
        freshpage();
        p().barliststyle = c.style;
        p().blhideweights = c.hide ? -1 : 0;
        p().dotschedule = c.dot;
        // compactrow moves lineonpage on by one, so each case has to start from zero.
        p().lineonpage = 0;
        // compactrow works from the values taken here, so this call comes first for the same line.
        call->portraitlinevalues(1);
        call->compactrow(1);
        EXPECT_EQ(!app::isblank(call->rowcells[17]), c.weight) << c.style << c.hide << c.dot;
        EXPECT_EQ(p().lineonpage, 1);
    }
    // The row's place and mark: style 3 on the form's line, else two rows a line.
    EXPECT_EQ(call->rowcells[4], "W1       (T1)");
    // The row was placed with lineonpage at 0, before the step to 1: 13 + 2 + 2 x 0 = 15.
    EXPECT_EQ(call->cellrow, 13 + 2);
    p().barliststyle = 3;
    p().lineonpage = 1;  // (1 + 12) x 8 / 6 = 17.33
    call->compactrow(1);
    EXPECT_EQ(call->cellrow, 17);
    // With fixedrow set the caller's cellrow stands, and style 3 no longer computes it from
    // lineonpage.
    call->fixedrow = true;
    call->cellrow = 50;
    call->compactrow(1);
    EXPECT_EQ(call->cellrow, 50);

    // An accessory line: its summary in the size cell, no count, length or mark.
    testsupport::BarlistCall accessory({{}, BarlineBuilder().qty(4).size("ACC").accunits("EA").accdesc("CHAIRS")});
    accessory->portraitlinevalues(1);
    accessory->compactrow(1);
    // A find from the back limited to position 0 succeeds only when the text starts with the word.
    EXPECT_EQ(accessory->rowcells[2].rfind("Accessories:", 0), 0u) << accessory->rowcells[2];
    EXPECT_NE(accessory->rowcells[2].find("CHAIRS"), std::string::npos);
    for (std::size_t cell : {1, 3, 4}) EXPECT_TRUE(app::isblank(accessory->rowcells[cell])) << cell;
}

TEST_F(BarlistRows, SizeTotals) {
    testsupport::setting(260, "Y");
    p().barliststyle = 2;
    const Barline five = BarlineBuilder().qty(1).size("#5"), six = BarlineBuilder().qty(1).size("#6");
    testsupport::BarlistCall call({{}, five, five, six});
    struct Case {
        std::string size;
        double weight;
        int32_t current;
        bool total;
    };
    const Case cases[] = {{"#5", 1234.7, 2, false}, {"#5", 1234.7, 3, true}, {"#6          ", 500, 4, true},
                          {"#6", 0, 4, false},      {"MESH1", 80, 4, false}};
    for (const Case& c : cases) {
        freshpage();
        p().lineonpage = 2;
        call->runningsize = c.size;
        call->runningweight = c.weight;
        call->currentline = c.current;
        call->sizetotalcheck();
        // A total uses up one line of the page and clears the running weight for the next size;
        // without a total both stay as they were.
        EXPECT_EQ(p().lineonpage, c.total ? 3 : 2) << c.size << c.current;
        EXPECT_EQ(call->runningweight, c.total ? 0 : c.weight) << c.size << c.current;
    }
    // The total row of #5: its text ends at the K column, the weight at 75.
    freshpage();
    p().lineonpage = 2;
    call->runningsize = "#5";
    call->runningweight = 1234.7;
    call->currentline = 3;
    call->sizetotalcheck();
    const auto texts = pagetexts();
    const auto* text = findtext(texts, "Total weight for size #5 is ");
    // The weight is cut, not rounded: 1234.7 would otherwise read 1235.
    const auto* weight = findtext(texts, "1234");
    ASSERT_TRUE(text && weight);
    EXPECT_NEAR(rightedge(*text), 71.0, 1e-6);
    EXPECT_NEAR(rightedge(*weight), 75.0, 1e-6);
    // Two lines are already on the page, so the row is 13 + 2 + 2 x 2 = 19.
    EXPECT_EQ(text->y1, (13 + 2 + 2 * 2) * 180);
    // Hidden weights or another style: none.
    for (int16_t style : {1, 3}) {
        // The size and current line still call for a total and setting 260 is still on, so the
        // style alone holds it back.
        p().barliststyle = style;
        call->runningweight = 10;
        call->sizetotalcheck();
        EXPECT_EQ(call->runningweight, 10);
    }
}

TEST_F(BarlistRows, VaryGroupAndBlankRows) {
    const Barline a = BarlineBuilder().qty(1).size("#5").varygroup(3);
    testsupport::BarlistCall call({{}, BarlineBuilder(a).mark("405-01"), BarlineBuilder(a).mark("405-02")});
    freshpage();
    p().lineonpage = 1;
    call->varygrouprow(1);
    call->blankrow();
    const auto texts = pagetexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "VARY GROUP 405-01 TO 405-02 ");
    // Together the two rows print a single text and leave the line count at 1.
    EXPECT_EQ(p().lineonpage, 1);
}

// Headings, left to right, of the cells printed.
std::vector<std::string> lefttoright(std::vector<platform::PrintCommand> texts) {
    // Cells need not be printed in the order they stand on the page, so they are sorted by left
    // edge. The list is a copy, and the caller's order is untouched.
    std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.x1 < b.x1; });
    std::vector<std::string> out;
    for (const auto& c : texts)
        if (!app::isblank(c.text)) out.push_back(app::trimnulls(c.text));
    return out;
}

TEST_F(BarlistRows, BarHeadings) {
    testsupport::BarlistCall call;
    freshpage();
    call->portraitbarheadings();
    EXPECT_EQ(lefttoright(pagetexts()), (std::vector<std::string>{"QTY", "SZ/GR", "LNGTH", "MARK", "TYP", "A", "B",
                                                                   "C", "D", "E", "F/R", "G", "J", "O", "H", "K",
                                                                   "LB"}));
    EXPECT_EQ(pagetexts()[0].y1, 13 * 180);

    // Cut lengths: the bar headings say so, the short headings do not.
    p().blcutlengths = -1;
    freshpage();
    call->portraitbarheadings();
    EXPECT_TRUE(findtext(pagetexts(), "CUTLN"));
    freshpage();
    call->shortheadings();
    EXPECT_EQ(lefttoright(pagetexts()), (std::vector<std::string>{"QTY", "SZ/GR", "LNGTH", "MARK", "LB"}));

    // Layout 2 reads A B C D E F G H K J O; an imperial job converted heads its lengths MM.
    p().layout2 = true;
    for (bool convert : {false, true}) {
        p().convertlengths = convert;
        freshpage();
        call->portraitbarheadings();
        EXPECT_EQ(lefttoright(pagetexts()),
                  (std::vector<std::string>{"NO.", "SZ", convert ? "MM" : "Length", "Mark", "Typ", "A", "B", "C", "D",
                                            "E", "F", "G", "H", "K", "J/R", "O"}));
    }
}

TEST_F(BarlistRows, HeadingsOfStylesThreeAndFive) {
    testsupport::BarlistCall call;
    p().barliststyle = 3;
    freshpage();
    call->portraitbarheadings();
    // The page's whole command list is checked, not just its texts, so ruled lines or boxes would
    // fail the test as well.
    EXPECT_TRUE(surface().pages().back().commands.empty());

    p().barliststyle = 5;
    settings().opt410 = true;
    for (bool convert : {false, true}) {
        p().convertlengths = convert;
        // The call below moves lineonpage on, and the extra space is for page number 0, so both
        // are reset in each round.
        p().pagenumber = 0;
        p().lineonpage = 0;
        freshpage();
        call->portraitbarheadings();
        const auto texts = pagetexts();
        // The extra column is headed with the unit that the length column does not show, so
        // converting swaps MM for FT-IN.
        EXPECT_TRUE(findtext(texts, convert ? "FT-IN" : "MM")) << convert;
        // Three lines of two rows are kept free above the headings: 13 + 6 = 19, and lineonpage
        // starts at 3 to match.
        EXPECT_EQ(findtext(texts, "QTY")->y1, (13 + 6) * 180);
        EXPECT_EQ(p().lineonpage, 3);
    }
    p().pagenumber = 1;
    p().lineonpage = 0;
    freshpage();
    call->portraitbarheadings();
    // From page number 1 on, the headings are back at row 13 and use up no lines.
    EXPECT_EQ(findtext(pagetexts(), "QTY")->y1, 13 * 180);
    EXPECT_EQ(p().lineonpage, 0);

    // The schedules carry no weight; the bend schedule no quantity either.
    settings().opt410 = false;
    p().barliststyle = 1;
    p().bendschedule = true;
    freshpage();
    call->portraitbarheadings();
    EXPECT_FALSE(findtext(pagetexts(), "QTY"));
    EXPECT_FALSE(findtext(pagetexts(), "LB"));
}

}  // namespace
