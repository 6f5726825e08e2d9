// Moving and copying blocks of lines from the Code and Qty columns, and the
// other commands of the Qty column: vary groups, repeated lines, the
// quantity calculators and the span/spacing count.
#include <gtest/gtest.h>

#include <memory>

#include "app/state/state.h"
#include "app/language/text.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "functioncodes/engine/linereversal.h"
#include "functioncodes/engine/spanrepeats.h"
#include "platform/forms/ui.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"
#include "tools/calculators/quantitycalculators.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

// Has to stay above the prompts: strings at namespace level in one file are built in the order
// they are defined, and the prompts below are joined from this one.
const std::string crlf = "\r\n";
// The same prompt is expected whether the copy starts in the Code column or the Qty column.
// Answering it with MC leads on to the multiple copy prompt.
const std::string copyprompt = "Enter start line, end line to Copy (separate with comma)" + crlf +
                               "OR enter just a line number, if only 1 line" + crlf + crlf +
                               "For MULTIPLE COPIES, in the box enter only: MC" + crlf + crlf +
                               "Add REV to reverse the order of the lines as they are copied";
// The answer holds the line range, then MC, then an optional negative decrease for the original
// lines and one Times value for each new copy.
const std::string mcprompt =
    "Enter start line, end line to Copy (separate with comma)" + crlf + "OR enter just a line number, if only 1 line" +
    crlf + crlf + "Follow this with MC then the X field (Times multiplier) DECREASE for the existing lines, followed by" +
    crlf + "the Times multiplier for each new group of lines" + crlf + crlf +
    "This example makes 3 new copies of lines 122 thru 134, and DECREASES the Times multiplier" + crlf +
    "of the Original lines by 10, and sets the Times multiplier value on the 3 new groups to 2 and 5 and 3" + crlf +
    "122,134 MC -10,2,5,3" + crlf + crlf + "The following makes 2 new copies of lines 122 thru 134," + crlf +
    "and sets the Times of the 2 new groups to 5 and 3" + crlf + "122,134 MC 5,3";
// A move offers neither MC nor REV, so its prompt is shorter than the copy prompt.
const std::string moveprompt =
    "Enter start line, end line to Move (separate with comma)" + crlf + "OR enter just a line number, if only 1 line";

// The load and activate handlers are emptied so that Show() does not run the form's own start-up;
// the fixture prepares the grid and the list itself.
class Screen : public detailing::CADfrmBarlst {
protected:
    void Form_Load() override {}
    void Form_Activate() override {}
};

// Drives the real screen by typing commands into its cells. A test loads a numbered list, queues
// the answers to the coming questions, calls enter, and reads the result from the screen's own
// list.
class LineBlocks : public testsupport::AppTest {
protected:
    // The order matters: the application state is started before the screen is created, and the
    // grid is set up before the screen is shown.
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
        root.writefile("C/windows/media/tada.wav", "RIFF");  // the finished sound, so it can be counted
        screen = std::make_unique<Screen>();
        // Replaced by an empty function, so a call to it from the screen does nothing here.
        screen->endrun = [] {};
        screen->setupgrid();
        screen->Show();
    }
    // The screen is destroyed before the base class takes down what the screen was working with.
    void TearDown() override {
        screen.reset();
        AppTest::TearDown();
    }
    detailing::CADfrmBarlst& s() { return *screen; }
    // Refers directly into the screen's list. Ask for the line again after a command, since
    // inserting or moving lines puts other data at that number.
    Barline& line(int32_t i) { return s().barlist()[static_cast<std::size_t>(i)]; }
    int32_t lines() { return static_cast<int32_t>(s().barlist().size()) - 1; }

    // Lines 1 to n: quantity = line number (their identity), TIMES 20.
    void load(int32_t n, std::function<void(std::vector<Barline>&)> change = {}) {
        std::vector<Barline> v(static_cast<std::size_t>(n) + 1);
        // Times 20 leaves room for the decrease by 10 in the multiple copy tests, and for one line
        // to be set lower where that must fail.
        for (int32_t i = 1; i <= n; ++i)
            v[static_cast<std::size_t>(i)] = BarlineBuilder().qty(i).times(20).size("#5").taglen(480).cutlen(480);
        // Calling an empty std::function throws, so a load without changes has to skip the call.
        if (change) change(v);
        s().barlist() = v;
        int32_t last = n;
        s().resetarraytotallines(last);
        s().renumberlines();
        s().vsbCurrenttopindex.setValue(1);
        s().showpageforline(1);
    }
    // Acts as a user typing into a cell: the cell is made active, the text is put in, and the edit
    // handler is called directly. Column 11 is Code and column 15 is Qty; the grid's own calls
    // take the column before the row.
    void enter(int32_t i, int col, const std::string& text) {
        s().zgrid.SetActiveCell(col, s().gridrowforline(i));
        s().zgrid.SetText(col, s().gridrowforline(i), text);
        s().aroweditedperformallchanges(i, col);
    }
    // The quantities of lines from..to (their identities).
    std::vector<int32_t> qtys(int32_t from, int32_t to) {
        std::vector<int32_t> out;
        for (int32_t i = from; i <= to; ++i) out.push_back(line(i).qty);
        return out;
    }

    // Declared before the screen, so it is also destroyed after it.
    testsupport::TempRoot root{"C"};
    std::unique_ptr<Screen> screen;
};

TEST_F(LineBlocks, CopyFromTheCodeColumnGivesNewCallNumbersAndNoLinks) {
    load(40, [](std::vector<Barline>& v) {
        for (int i = 5; i <= 9; ++i) {
            v[static_cast<std::size_t>(i)].callno = 3;
            v[static_cast<std::size_t>(i)].calloutondrawing = -1;
            v[static_cast<std::size_t>(i)].cadentityhandle = "0000ABCD";
        }
        v[30].fab = "T";
    });
    ui.expectinputbox(copyprompt, "Copy Lines Function", "5,9");
    ui.expectmsgbox("Are you SURE", "Copy Lines 5 thru 9 to Line 30", platform::vbYes);
    // The apostrophe makes this the copy command. A bare C in this column has another meaning,
    // tested further down.
    enter(30, 11, "'C");
    ui.verify();
    EXPECT_EQ(lines(), 45);
    EXPECT_EQ(qtys(30, 35), (std::vector<int32_t>{5, 6, 7, 8, 9, 30}));
    for (int32_t i = 30; i <= 34; ++i) {
        SCOPED_TRACE(i);
        // The highest call number in use is 3, so the copied callout gets 4 on all of its lines.
        EXPECT_EQ(line(i).callno, 4);  // one callout copied: one new number
        EXPECT_EQ(line(i).calloutondrawing, 0);
        EXPECT_TRUE(line(i).cadentityhandle.isblank());
        EXPECT_EQ(line(i).fab.text(), "T");  // the target row's F field
    }
    // The original lines keep their callout number.
    EXPECT_EQ(line(5).callno, 3);
    // Five entries, as many as the lines copied.
    EXPECT_EQ(app::state().cad.drawnitems.size(), 5u);
    EXPECT_EQ(s().zgrid.activeCol(), 9);
    EXPECT_EQ(s().lineforgridrow(s().zgrid.activeRow()), 30);

    // "C" alone in the Code column is the comment code, not a copy.
    load(5);
    // Answering No leaves the line and the list as they were, and no copy prompt appears.
    ui.expectmsgboxtitled("Barline is about to be changed to a function code or comment", platform::vbNo);
    enter(3, 11, "C");
    ui.verify();
    EXPECT_EQ(lines(), 5);
}

TEST_F(LineBlocks, MoveFromTheQtyColumn) {
    load(15);
    ui.expectinputbox(moveprompt, "Move Lines Function", "10,12");
    ui.expectmsgbox("Are you SURE", "Move Lines 10 thru 12 to Line 3", platform::vbYes);
    // In the Qty column the bare letter is enough to start a move.
    enter(3, 15, "M");
    ui.verify();
    EXPECT_EQ(lines(), 15);
    EXPECT_EQ(qtys(1, 15), (std::vector<int32_t>{1, 2, 10, 11, 12, 3, 4, 5, 6, 7, 8, 9, 13, 14, 15}));

    // REV is ignored by a move; a move to a later line.
    load(8);
    // The title says plain Move, and the two lines arrive in their old order, 2 then 3.
    ui.expectinputbox(moveprompt, "Move Lines Function", "2,3 REV");
    ui.expectmsgbox("Are you SURE", "Move Lines 2 thru 3 to Line 6", platform::vbYes);
    enter(6, 15, "'m");
    EXPECT_EQ(qtys(1, 8), (std::vector<int32_t>{1, 4, 5, 2, 3, 6, 7, 8}));
}

TEST_F(LineBlocks, RefusedMovesAndBlocksThatAreNone) {
    load(15);
    ui.expectinputbox(moveprompt, "Move Lines Function", "10,12");
    ui.expectmsgbox("Not able to move these lines to line 11", "Move Lines", platform::vbOK);
    enter(11, 15, "M");
    ui.verify();
    EXPECT_EQ(qtys(1, 15).at(10), 11);

    load(15, [](std::vector<Barline>& v) {
        for (int i = 9; i <= 12; ++i) v[static_cast<std::size_t>(i)].callno = 7;
    });
    ui.expectinputbox(moveprompt, "Move Lines Function", "10,12");
    ui.expectmsgbox("Not able to move just part of existing callout # 7", "Move Lines", platform::vbOK);
    enter(3, 15, "M");
    ui.verify();
    EXPECT_EQ(line(3).qty, 3);

    // No number, a comma first or last, cancelled: nothing asked further.
    for (const char* answer : {"abc", ",5", "5,", ""}) {
        SCOPED_TRACE(answer);
        load(15);
        ui.expectinputbox(copyprompt, "Copy Lines Function", answer);
        enter(3, 15, "C");
        ui.verify();
        EXPECT_EQ(lines(), 15);
    }
    // Backwards: asked, and nothing changes.
    load(15);
    // A range that runs backwards still reaches the confirmation, with the numbers as typed; the
    // Yes then copies nothing.
    ui.expectinputbox(copyprompt, "Copy Lines Function", "9,5");
    ui.expectmsgbox("Are you SURE", "Copy Lines 9 thru 5 to Line 3", platform::vbYes);
    enter(3, 15, "C");
    EXPECT_EQ(lines(), 15);
    // Past the end: cut at the last line; one line alone.
    load(15);
    // Here the end is cut before the question is asked: the title already says 15, not 99.
    ui.expectinputbox(copyprompt, "Copy Lines Function", "14,99");
    ui.expectmsgbox("Are you SURE", "Copy Lines 14 thru 15 to Line 3", platform::vbYes);
    enter(3, 15, "C");
    EXPECT_EQ(qtys(3, 5), (std::vector<int32_t>{14, 15, 3}));
    load(15);
    // A single number is both the start and the end of the block.
    ui.expectinputbox(copyprompt, "Copy Lines Function", "7");
    ui.expectmsgbox("Are you SURE", "Copy Lines 7 thru 7 to Line 3", platform::vbYes);
    enter(3, 15, "C");
    EXPECT_EQ(qtys(3, 4), (std::vector<int32_t>{7, 3}));
}

TEST_F(LineBlocks, MultipleCopiesWithTheirTimes) {
    load(12);
    // MC alone, in small letters as well, opens the second prompt instead of naming lines.
    ui.expectinputbox(copyprompt, "Copy Lines Function", "mc");
    // The leading -10 is the decrease for the original lines. The three values after it make three
    // copies, with Times 2, 5 and 3.
    ui.expectinputbox(mcprompt, "MULTIPLE COPY Lines Function", "2,3 MC -10,2,5,3");
    const std::string title = "Make 3 Copies of pre-existing lines 2 thru 3 To line 8";
    // The title is repeated as the first line of the text, and the note about the decrease follows
    // it.
    ui.expectmsgbox(title + crlf + crlf + "Note: This will decrease the Times value in the original lines by 10" +
                        crlf + crlf + "Are you SURE",
                    title, platform::vbYes);
    enter(8, 15, "C");
    ui.verify();
    // 12 lines and 3 copies of 2 lines make 18.
    EXPECT_EQ(lines(), 18);
    EXPECT_EQ(qtys(8, 14), (std::vector<int32_t>{2, 3, 2, 3, 2, 3, 8}));
    const std::vector<int32_t> times = {line(8).times, line(9).times, line(10).times, line(12).times};
    EXPECT_EQ(times, (std::vector<int32_t>{2, 2, 5, 3}));
    EXPECT_EQ(line(2).times, 10);
    EXPECT_EQ(line(3).times, 10);

    // A decrease that would leave a line below 1 cancels everything.
    load(12, [](std::vector<Barline>& v) { v[3].times = 10; });
    ui.expectinputbox(copyprompt, "Copy Lines Function", "MC");
    ui.expectinputbox(mcprompt, "MULTIPLE COPY Lines Function", "2,3 MC -10,2,5,3");
    ui.expectmsgbox("Multiple Copy process cancelled!" + crlf + crlf + "The Times value on line 3 is 10 Times" + crlf +
                        crlf + "This Times value can not be decreased by 10",
                    "Multiple Copy Lines Failed", platform::vbOK);
    enter(8, 15, "C");
    ui.verify();
    EXPECT_EQ(lines(), 12);
    EXPECT_EQ(line(2).times, 20);

    // 25 values make 20 copies.
    load(3);
    std::string values;
    // Builds 1,2,3 and so on up to 25 with commas only between the values. Each value equals its
    // position, so a Times value tells which copy it belongs to.
    for (int i = 1; i <= 25; ++i) values += (i > 1 ? "," : "") + std::to_string(i);
    ui.expectinputbox(copyprompt, "Copy Lines Function", "MC");
    ui.expectinputbox(mcprompt, "MULTIPLE COPY Lines Function", "1 MC " + values);
    ui.expectmsgboxtitled("Make 20 Copies of pre-existing lines 1 thru 1 To line 3", platform::vbYes);
    enter(3, 15, "C");
    ui.verify();
    // 3 lines and 20 copies of one line make 23.
    EXPECT_EQ(lines(), 23);
    EXPECT_EQ(line(22).times, 20);
}

TEST_F(LineBlocks, ReversedCopyKeepsFunctionLinesAtTheHeadOfTheirGroups) {
    load(6, [](std::vector<Barline>& v) {
        v[1].code = "LINE";
        v[1].functiongroup = 4;
        v[2].functiongroup = 4;
        v[3].functiongroup = 4;
    });
    ui.expectinputbox(copyprompt, "Copy Lines Function", "1,4 rev");
    ui.expectmsgbox("Are you SURE", "Copy (reverse order) Lines 1 thru 4 to Line 6", platform::vbYes);
    enter(6, 15, "C");
    ui.verify();
    EXPECT_EQ(qtys(6, 10), (std::vector<int32_t>{4, 1, 3, 2, 6}));
    // 4 is the highest group in use, so the copy gets 5. Sharing group 4 would tie the copied
    // lines to the original function line.
    EXPECT_EQ(line(7).functiongroup, 5);  // a new group for the copy
    EXPECT_EQ(line(8).functiongroup, 5);
}

TEST_F(LineBlocks, CopiesTakeFunctionGroupsTheListDoesNotUse) {
    // Lines 1 to 4: two function lines with one line each of their groups
    // 7 and 8; line 6 carries the list's highest group.
    auto twogroups = [](int16_t highest) {
        return [highest](std::vector<Barline>& v) {
            v[1].code = "LINE";
            v[3].code = "LINE";
            v[1].functiongroup = v[2].functiongroup = 7;
            v[3].functiongroup = v[4].functiongroup = 8;
            v[6].functiongroup = highest;
        };
    };
    // Two copies of two groups need four new numbers. Above 8 these are 9 to 12. With 32765 in use
    // only 32766 and 32767 are left above it, so the second copy takes the lowest free numbers, 1
    // and 2. In the last case each of the 32767 lines has its own group and nothing is free.
    struct Case {
        const char* name;
        int32_t lines;
        std::function<void(std::vector<Barline>&)> list;
        std::vector<int16_t> groups;  // of the two copies' lines, none when refused
    } cases[] = {
        {"above the highest", 8, twogroups(0), {9, 9, 10, 10, 11, 11, 12, 12}},
        {"several groups near the top", 8, twogroups(32765), {32766, 32766, 32767, 32767, 1, 1, 2, 2}},
        {"a full list", 32767,
         [](std::vector<Barline>& v) {
             for (std::size_t i = 1; i < v.size(); ++i) v[i].functiongroup = static_cast<int16_t>(i);
             v[1].code = "LINE";
             v[3].code = "LINE";
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.lines, c.list);
        ui.expectinputbox(copyprompt, "Copy Lines Function", "MC");
        ui.expectinputbox(mcprompt, "MULTIPLE COPY Lines Function", "1,4 MC -10,2,3");
        // The shortage is found before the confirmation, so the refusal is the only box after the
        // two prompts.
        if (c.groups.empty())
            ui.expectmsgbox("No more function group numbers: this release already uses every number up to 32767.",
                            "Function groups", platform::vbOK);
        else
            ui.expectmsgboxtitled("Make 2 Copies of pre-existing lines 1 thru 4 To line 8", platform::vbYes);
        enter(8, 15, "C");
        ui.verify();
        if (c.groups.empty()) {
            EXPECT_EQ(lines(), c.lines);
            // Still 20 although a decrease by 10 was asked for: the refusal comes before the
            // original lines are touched.
            EXPECT_EQ(line(1).times, 20);
            EXPECT_EQ(line(8).functiongroup, 8);
            continue;
        }
        EXPECT_EQ(qtys(8, 16), (std::vector<int32_t>{1, 2, 3, 4, 1, 2, 3, 4, 8}));
        std::vector<int16_t> groups;
        for (int32_t i = 8; i <= 15; ++i) groups.push_back(line(i).functiongroup);
        EXPECT_EQ(groups, c.groups);
    }
}

TEST_F(LineBlocks, CopiesPastTheLastCallNumberStayWithout) {
    load(4, [](std::vector<Barline>& v) {
        // With 32766 in use, 32767 is the one number left above it.
        v[1].callno = 32766;
        v[2].callno = 5;
    });
    ui.expectinputbox(copyprompt, "Copy Lines Function", "2,3");
    ui.expectmsgbox("Are you SURE", "Copy Lines 2 thru 3 to Line 4", platform::vbYes);
    enter(4, 15, "C");
    ui.verify();
    EXPECT_EQ(qtys(4, 6), (std::vector<int32_t>{2, 3, 4}));
    // The first copied line takes the last number. The second ends with 0, and both lines are
    // copied all the same.
    EXPECT_EQ(line(4).callno, 32767);
    EXPECT_EQ(line(5).callno, 0);
}

// ---------------------------------------------------------------- Qty commands

TEST_F(LineBlocks, VaryGroupsAndRepeatedLines) {
    load(10);
    ui.expectinputbox("Vary Group: Starting Line Number", "Set Lines as a Vary Group", "3");
    ui.expectinputbox("Vary Group: Ending Line Number", "Set Lines as a Vary Group", "5");
    // The command is accepted in small letters, and asks for the two ends of the range in separate
    // boxes.
    enter(1, 15, "vset");
    ui.verify();
    EXPECT_NE(line(3).varygroup, 0);
    EXPECT_EQ(line(3).varygroup, line(5).varygroup);
    EXPECT_EQ(line(6).varygroup, 0);
    // The command text does not replace the quantity of the line it was typed on.
    EXPECT_EQ(line(1).qty, 1);

    ui.expectinputbox("Vary Group: Starting Line Number", "Set Lines as NOT a Vary Group", "1");
    ui.expectinputbox("Vary Group: Ending Line Number", "Set Lines as NOT a Vary Group", "4");
    enter(1, 15, "VSETX");
    EXPECT_EQ(line(3).varygroup, 0);
    EXPECT_NE(line(5).varygroup, 0);

    // Backwards: nothing, but the finished sound all the same.
    load(10);
    // Counted beforehand, because the commands above have already made sounds.
    const std::size_t sounds = ui.sounds().size();
    ui.expectinputbox("Vary Group: Starting Line Number", "Set Lines as a Vary Group", "10");
    ui.expectinputbox("Vary Group: Ending Line Number", "Set Lines as a Vary Group", "5");
    enter(1, 15, "VSET");
    for (int32_t i = 1; i <= 10; ++i) EXPECT_EQ(line(i).varygroup, 0);
    EXPECT_EQ(ui.sounds().size(), sounds + 1);

    load(10, [](std::vector<Barline>& v) {
        v[6].line = 120;
        v[6].callno = 9;
        v[6].functiongroup = 2;
        v[6].cadentityhandle = "0000ABCD";
    });
    enter(7, 15, "LL");
    EXPECT_EQ(line(7).qty, 6);
    EXPECT_EQ(line(7).callno, 0);
    EXPECT_EQ(line(7).functiongroup, 0);
    EXPECT_TRUE(line(7).cadentityhandle.isblank());
    enter(4, 15, "nl");
    EXPECT_EQ(line(4).qty, 5);
}

TEST_F(LineBlocks, QuantityCalculatorOpensBesideTheScreenWithTheOldQuantity) {
    load(5);
    // A known position for the screen, so that the place of the calculator can be checked as an
    // offset from it.
    s().Move(300, 600, s().width(), s().height());
    ui.expectmsgbox("Pick Area from CAD Drawing?", "Quantity Calculator", platform::vbYes);
    int left = 0, top = 0, started = 0;
    // Runs in place of a user while the calculator is open: it notes where the form stands and the
    // quantity it started with, types a total and hides the form so that the command can go on.
    ui.onmodal("frmQtycalc", [&](platform::Form& f) {
        left = f.left();
        top = f.top();
        started = tools::qtycalc().qtycalcresult;
        static_cast<tools::frmQtycalc&>(f).txtTotalquantity.setText("44");
        f.Hide();
    });
    enter(3, 15, "q");
    ui.verify();
    // The calculator opens 4968 to the right of the screen's left edge and 1008 below its top.
    EXPECT_EQ(left, 300 + 4968);
    EXPECT_EQ(top, 600 + 1008);
    EXPECT_EQ(started, 3);
    EXPECT_EQ(line(3).qty, 44);
    int asked = 0;
    for (const auto& shown : ui.shown())
        if (shown.text == "Pick Area from CAD Drawing?") {
            ++asked;
            // No is the default button, so pressing Enter does not start picking from the drawing.
            EXPECT_EQ(shown.style, platform::vbYesNo + platform::vbDefaultButton2);
        }
    // Without this the loop would pass even if the question had never been shown.
    EXPECT_GT(asked, 0);

    // The stock-quantity question cancelled leaves the quantity as it was.
    ui.expectinputboxtitled("Stock Quantity: Enter your 4 values", "");
    enter(2, 15, "QS");
    EXPECT_EQ(line(2).qty, 2);
}

TEST_F(LineBlocks, SpanAndSpacingAfterABlank) {
    struct Case {
        const char* answer;
        int32_t want;
    } cases[] = {
        {"25-7,1-0", 27},  // (1228 - 1) \ 48 + 2
        {",12", 4},        // nothing changes
        {"25-7,", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        load(5);
        ui.expectinputbox(functioncodes::askspanspacing(), "Span/Spacing Function", c.answer);
        // The blank before SS is part of the command as typed.
        enter(4, 15, " SS");
        ui.verify();
        EXPECT_EQ(line(4).qty, c.want);
    }

    std::string nine = "25-0,";  // 8 groups and the rest: 9 @ signs
    for (int i = 0; i < 8; ++i) nine += "1@6,";
    load(5);
    // Eight groups and R@12 make nine @ signs, exactly the maximum, so no message is expected.
    ui.expectinputbox(functioncodes::askspanspacing(), "Span/Spacing Function", nine + "R@12");
    enter(4, 15, " SS");
    // The old quantity was 4, so a larger one shows that the answer was worked out and stored.
    EXPECT_GT(line(4).qty, 4);

    load(5);
    // One more group makes ten signs, which is refused, and the quantity stays at 4.
    ui.expectinputbox(functioncodes::askspanspacing(), "Span/Spacing Function", nine + "1@6,R@12");
    ui.expectmsgbox("Too many @ signs, 9 maximum", "Span/Spacing", platform::vbOK);
    enter(4, 15, " SS");
    ui.verify();
    EXPECT_EQ(line(4).qty, 4);
}

// Calls the reversal directly on a plain vector, without a screen, so a failure here points at the
// reversal itself and not at the copy command.
TEST(LineReversal, FunctionLinesStayAtTheHeadOfTheirGroups) {
    std::vector<Barline> v(6);
    for (int i = 1; i <= 5; ++i) v[static_cast<std::size_t>(i)].qty = i;
    v[2].code = "LINE";
    v[2].functiongroup = 1;
    v[3].functiongroup = 1;
    v[4].functiongroup = 1;
    functioncodes::reverselinekeepgroups(v);
    std::vector<int32_t> order;
    for (int i = 1; i <= 5; ++i) order.push_back(v[static_cast<std::size_t>(i)].qty);
    EXPECT_EQ(order, (std::vector<int32_t>{5, 2, 4, 3, 1}));
}

}  // namespace
