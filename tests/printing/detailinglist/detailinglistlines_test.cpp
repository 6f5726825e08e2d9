// The detailing list printout's line selection and page geometry: the
// multipliers folded (or kept on the label list with the X field), the cut
// sheet's quantities and note rows, picture row pairs of the 8.5x14 sheet,
// the range held to the used lines, the QTY=0 question only where such a
// line exists, one cut sheet column arrangement in force, and the rows and
// right edge of each layout. The screen's lines never change.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "datafiles/records/records.h"
#include "printing/detailinglist/detailinglist.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

// Makes a line whose dimension A equals its tag length. Without a type it counts as a straight
// bar; the tests pass T1 or T2 for a bent one.
Barline bar(int32_t qty, const char* mark, const char* type = "") {
    return BarlineBuilder().qty(qty).size("#5").taglen(480).mark(mark).type(type).dim('A', 480);
}

// These tests look at the chosen lines and the resolved settings, not at printed output, so no
// document is begun. The choices live in the global state that p() and v() give access to.
class DetailingListLines : public testsupport::AppTest {
protected:
    // Also called by hand inside two of the tests, after resetstate(), because the reset takes the
    // material table and the units with it.
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        core.lengthimperial = core.sizeimperial = true;
    }
    app::PrintingState& p() { return app::state().printing; }
    app::SettingsState& v() { return app::state().settings; }

    // The selection of the lines (from 1) under the choices as they stand.
    std::vector<Barline> select(std::vector<Barline> lines, int32_t first = 1, int32_t last = -1) {
        screen = std::move(lines);
        // The blank line at index 0 makes the line numbers start at 1, as the range below expects.
        screen.insert(screen.begin(), Barline{});
        printout = std::make_unique<printing::Detailinglistprintout>(screen, text, text, text, text, text, text,
                                                                     text, text, 0);
        // The selection works on a copy taken here, which is what lets the tests compare the
        // screen's lines afterwards and find them unchanged.
        printout->copylines();
        p().detfirstline = first;
        // A negative last means up to the final line. Three lines and the blank at index 0 give a
        // size of 4, so the range ends at 3.
        p().detlastline = last < 0 ? static_cast<int32_t>(screen.size()) - 1 : last;
        // The column arrangement is settled before the lines are chosen, because it decides
        // whether a cut sheet keeps its REQ values or folds them into the quantity.
        printout->resolvecutsheetoptions();
        printout->selectprintlines();
        // Drops the blank at index 0, so results count from 0 while the screen counts from 1. The
        // entry must exist even when no lines were given.
        return std::vector<Barline>(printout->printlines.begin() + 1, printout->printlines.end());
    }
    std::vector<Barline> screen;
    std::string text;
    std::unique_ptr<printing::Detailinglistprintout> printout;
};

TEST_F(DetailingListLines, MultipliersAndCutSheetQuantities) {
    // choose sets only the flags its case needs, since each case starts from a reset state. The
    // three numbers are what the single printed line must hold.
    struct Case {
        const char* name;
        std::function<void()> choose;
        Barline line;
        int32_t qty, req, times;
    };
    // Normally 3 times 2 folds into a REQ of 6 with a multiplier of 1. The label list with the X
    // field shows the multiplier itself, so there 3 and 2 stay apart.
    const Barline req3times2 = BarlineBuilder(bar(1, "A")).req(3).times(2);
    const Barline qty4req6 = BarlineBuilder(bar(4, "B")).req(6);
    const std::vector<Case> cases = {
        {"placing list", [] {}, req3times2, 1, 6, 1},
        {"label list", [this] { p().detlabellist = -1; }, req3times2, 1, 6, 1},
        {"label list with X", [this] { p().detlabellist = -1; v().opt501 = true; }, req3times2, 1, 3, 2},
        {"cut sheet", [this] { v().detcutsheet = true; }, qty4req6, 24, 0, 0},
        {"cut sheet, REQ column", [this] { v().detcutsheet = true; v().opt141 = true; }, qty4req6, 4, 6, 1},
        {"cut sheet, REQ 1", [this] { v().detcutsheet = true; }, bar(4, "C"), 4, 1, 1},
        // The bent-first list is then sorted, which folds what is left.
        {"bent first", [this] { p().dlbentfirst = -1; }, qty4req6, 24, 1, 1},
        // Zeros on the screen count as 1.
        {"zero multipliers", [] {}, BarlineBuilder(bar(2, "D")).req(0).times(0), 2, 1, 1},
    };
    for (const Case& c : cases) {
        app::resetstate();
        SetUp();
        c.choose();
        const std::vector<Barline> printed = select({c.line});
        ASSERT_EQ(printed.size(), 1u) << c.name;
        EXPECT_EQ(printed[0].qty, c.qty) << c.name;
        EXPECT_EQ(printed[0].req, c.req) << c.name;
        EXPECT_EQ(printed[0].times, c.times) << c.name;
        EXPECT_EQ(screen[1], c.line) << c.name;  // the screen's line as it was
    }
}

TEST_F(DetailingListLines, CutSheetNoteWithSpecialDimensionsGetsARowOfItsOwn) {
    v().detcutsheet = true;
    // Both lines carry a note, but only the first has dimension J as well. That is what splits its
    // note off, so two lines become three rows.
    const std::vector<Barline> printed =
        select({BarlineBuilder(bar(2, "A", "T1")).dim('J', 12).note("SEE DETAIL 4"),
                BarlineBuilder(bar(2, "B", "T1")).note("KEPT ON ITS LINE")});
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[0].mark.text(), "A");
    EXPECT_TRUE(printed[0].comment.isblank());
    // Comparing with a whole blank record shows that the extra row carries the note and nothing
    // else, so its quantity and mark cannot be counted twice.
    Barline noteonly;
    noteonly.comment = "SEE DETAIL 4";
    EXPECT_EQ(printed[1], noteonly);
    EXPECT_EQ(printed[2].comment.text(), "KEPT ON ITS LINE");
}

TEST_F(DetailingListLines, EmptyLinesInPairsBecomePictureRowsOnThe85x14Sheet) {
    v().det85x14 = true;
    const std::vector<Barline> printed =
        select({bar(1, "A"), Barline{}, Barline{}, bar(1, "B"), Barline{}, bar(1, "C"), Barline{}, Barline{}});
    // Eight lines go in and the last two blanks are cut. What stays is A, a pair of picture rows,
    // B, a single blank and C, at indexes 0 to 5.
    ASSERT_EQ(printed.size(), 6u);
    const std::string marker = "@@ABCWXYZ@@";
    EXPECT_EQ(printed[1].commentexpanded.text(), marker);
    EXPECT_EQ(printed[2].commentexpanded.text(), marker);
    // A single empty line stays an empty comment row.
    EXPECT_TRUE(printed[4].commentexpanded.isblank());
    EXPECT_EQ(printed[4].code.text(), "C");
    // Trailing blank lines are not printed at all.
    EXPECT_EQ(printed[5].mark.text(), "C");

    // "@@@" keeps its text after the marker.
    Barline titled;
    // A line with this code and a leading @@@ opens a picture pair although it is not empty. The
    // blanks after the @@@ are dropped, and the blank line that follows is the second half.
    titled.code = "C";
    titled.commentexpanded = "@@@  DETAIL 3";
    const std::vector<Barline> pair = select({titled, Barline{}, bar(1, "D")});
    EXPECT_EQ(pair[0].commentexpanded.text(), marker + "DETAIL 3");
    EXPECT_EQ(pair[1].commentexpanded.text(), marker);
}

TEST_F(DetailingListLines, RangeIsHeldToTheUsedLines) {
    std::vector<Barline> lines;
    for (int i = 1; i <= 100; ++i) lines.push_back(bar(i, ("M" + std::to_string(i)).c_str()));
    // Adds 20 blank lines after the 100 used ones, so the last used line differs from the size of
    // the list.
    lines.resize(120);
    const std::vector<Barline> printed = select(lines, 10, 400);
    EXPECT_EQ(p().detlastline, 100);
    ASSERT_EQ(printed.size(), 91u);
    EXPECT_EQ(printed.front().mark.text(), "M10");
    EXPECT_EQ(printed.back().mark.text(), "M100");
}

TEST_F(DetailingListLines, BendingDetailsAskAboutBentLinesWithoutPieces) {
    p().detbendingdetails = -1;
    const std::string question = "Also Include those bent lines with QTY=0 ?";
    // No bent line without pieces: no question; straight lines are left out.
    std::vector<Barline> printed = select({bar(3, "A", "T1"), bar(5, "S")});
    ASSERT_EQ(printed.size(), 1u);
    // The 3 pieces are printed as 1, and the straight bar is gone.
    EXPECT_EQ(printed[0].qty, 1);

    for (int answer : {platform::vbYes, platform::vbNo}) {
        ui.expectmsgbox(question, "Bending Details", answer);
        // Two bent lines lack pieces but a single box is expected. Yes keeps all three lines, No
        // only the one with 2 pieces.
        printed = select({bar(0, "Z", "T1"), bar(0, "Y", "T2"), bar(2, "A", "T1")});
        ui.verify();
        const auto asked = std::find_if(ui.shown().begin(), ui.shown().end(),
                                        [&](const auto& shown) { return shown.text == question; });
        ASSERT_NE(asked, ui.shown().end());
        // The second button is the default, so pressing Enter answers No and leaves those lines
        // out.
        EXPECT_EQ(asked->style, platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2);
        EXPECT_EQ(printed.size(), answer == platform::vbYes ? 3u : 1u);
    }
}

TEST_F(DetailingListLines, OneCutSheetArrangementIsInForce) {
    // The in values are the settings as chosen and the out values what must be left after
    // resolving. On a cut sheet 142 wins over 141, 141 over 131, and 131 over 47.
    struct Case {
        const char* name;
        bool cutsheet, labellist, tabloid, legal;
        bool in047, in131, in141, in142;
        bool out047, out131, out141, out142;
    };
    const std::vector<Case> cases = {
        {"all on", true, false, false, false, true, true, true, true, false, false, false, true},
        {"141 over 131 and 47", true, false, false, false, true, true, true, false, false, false, true, false},
        {"131 over 47", true, false, false, false, true, true, false, false, false, true, false, false},
        {"47 alone", true, false, false, false, true, false, false, false, true, false, false, false},
        {"not a cut sheet", false, false, false, false, true, true, true, true, false, false, false, false},
        {"label list keeps 131", false, true, false, false, true, true, true, true, false, true, false, false},
        {"11x17 forces 142", false, false, true, false, true, true, false, false, false, false, false, true},
        {"8.5x14 forces 142", false, false, false, true, false, false, false, false, false, false, false, true},
    };
    // There is no reset between the cases, so each pass assigns all the flags it depends on.
    for (const Case& c : cases) {
        v().detcutsheet = c.cutsheet;
        p().detlabellist = c.labellist ? -1 : 0;
        v().det11x17 = c.tabloid;
        v().det85x14 = c.legal;
        v().opt047 = c.in047;
        v().opt131 = c.in131;
        v().opt141 = c.in141;
        v().opt142 = c.in142;
        // No lines are needed, as the resolving step runs anyway. It writes its result back into
        // the settings, which is where the checks read it.
        select({});
        EXPECT_EQ(v().opt047, c.out047) << c.name;
        EXPECT_EQ(v().opt131, c.out131) << c.name;
        EXPECT_EQ(v().opt141, c.out141) << c.name;
        EXPECT_EQ(v().opt142, c.out142) << c.name;
    }
}

TEST_F(DetailingListLines, PageGeometryOfEachLayout) {
    struct Case {
        const char* name;
        std::function<void()> choose;
        bool portrait;
        int32_t pagerows, rightcolumn;
    };
    // The first case moves the right edge by its left margin: half an inch is 5 columns, so 76
    // becomes 81.
    const std::vector<Case> cases = {
        {"portrait placing list", [this] { v().opt394 = 0.5; }, true, 75, 81},
        {"label list", [this] { p().detlabellist = -1; v().opt336 = 40; }, true, 40, 60},
        {"label list, standard indent, no notes",
         [this] {
             p().detlabellist = -1;
             p().dllabelnonotes = -1;
             // Set on the printout itself, not in the global state, so the loop has to build the
             // printout before it calls choose.
             printout->indentstandard = true;
         },
         true, 75, 57},
        {"varying straight bars", [this] { p().detvarystraight = -1; }, true, 75, 76},
        {"landscape placing list", [this] { v().detlandscape = true; }, false, 58, 105},
        {"bent first", [this] { v().detlandscape = true; p().dlbentfirst = -1; }, false, 56, 105},
        {"bending details", [this] { p().detbendingdetails = -1; }, false, 58, 100},
        {"cut sheet", [this] { v().detcutsheet = true; }, false, 50, 105},
        {"11x17", [this] { v().det11x17 = true; }, false, 66, 165},
        {"8.5x14", [this] { v().det85x14 = true; }, false, 58, 135},
    };
    for (const Case& c : cases) {
        app::resetstate();
        SetUp();
        // Gives each case a new printout before its choices are made, and pagegeometry() then
        // works from those choices alone.
        select({});
        c.choose();
        p().dlportrait = c.portrait ? -1 : 0;
        printout->pagegeometry();
        EXPECT_EQ(printout->pagerows, c.pagerows) << c.name;
        EXPECT_EQ(p().dlrightcolumn, c.rightcolumn) << c.name;
        EXPECT_EQ(printout->notecolumn, c.portrait ? 60 : 82) << c.name;
    }
    // Lines a sheet: 8.5x14 24; 11x17 from settings line 248, 32 at most.
    for (auto [line248, lines] : {std::pair{40, 32}, std::pair{20, 20}, std::pair{0, 32}, std::pair{32, 32}}) {
        v().det11x17 = true;
        // The value counts as a maximum of 32: 40 is cut to 32, 20 stays, and 0 is taken as not
        // set and becomes 32.
        v().detlistspacing = line248;
        printout->pagegeometry();
        EXPECT_EQ(v().detlistspacing, lines) << line248;
    }
    v().det11x17 = false;
    v().det85x14 = true;
    v().detlistspacing2 = 30;
    printout->pagegeometry();
    EXPECT_EQ(v().detlistspacing2, 24);
    // The offsets of the portrait lists.
    v().det85x14 = false;
    p().dlportrait = -1;
    v().opt394 = 0.5;
    printout->pagegeometry();
    // The setting is in inches and the offset in columns of a tenth of an inch, so 0.5 becomes 5.
    EXPECT_DOUBLE_EQ(p().dlleftoffset, 5);
    p().dlleftoffset = 0;
    p().detlabellist = -1;
    printout->indentstandard = true;
    // With no indent typed and the standard one chosen, the label list takes 21.25 columns.
    printout->labelindenttyped = 0;
    printout->pagegeometry();
    EXPECT_DOUBLE_EQ(p().dllabelindent, 21.25);
    EXPECT_DOUBLE_EQ(p().dlleftoffset, 0);
}

}  // namespace
