// The function input grid of the detailing screen, headless: its two
// layouts (one row of prompt columns over the line's row, or the label and
// value pairs of the structure codes), the values shown from the line, and
// the editing: the wait while the user types (driven here from the wait's
// own event loop), the answers stored back, the closing "Y" handing the
// line to the computation, a drawn structure's draw choice, and a close of
// the screen during the wait storing nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/units/barsizes.h"
#include "app/startup/freshinstall.h"
#include "app/units/lengths.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/lengths/lengthentry.h"
#include "bending/weights/standardlengths.h"
#include "cad/preferences/cadsetup.h"
#include "datafiles/settings/settings.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "functioncodes/engine/barlinesupport.h"
#include "functioncodes/engine/functionlines.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"
#include "tools/screens/panelzonesnotice.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

int twips(double tenths) { return static_cast<int>(std::lround(tenths * 144.0)); }

// The screen without its start-up: shown, with no release open.
class Screen : public detailing::CADfrmBarlst {
protected:
    void Form_Load() override {}
    void Form_Activate() override {}
};

class FcnInputGrid : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
        screen = std::make_unique<Screen>();
        screen->endrun = [] {};
        screen->setupgrid();
        screen->Show();
    }
    void TearDown() override {
        screen.reset();
        AppTest::TearDown();
    }
    detailing::CADfrmBarlst& s() { return *screen; }
    platform::Grid& g() { return screen->zgridfcn; }

    // Ten bar lines with the function line at line 5, the cursor on its row.
    void load(const Barline& fcnline) {
        std::vector<Barline> lines(11);
        for (int32_t i = 1; i <= 10; ++i)
            lines[static_cast<std::size_t>(i)] = BarlineBuilder().qty(i).size("#5").taglen(480);
        lines[5] = fcnline;
        s().barlist() = lines;
        int32_t last = 10;
        s().resetarraytotallines(last);
        s().renumberlines();
        s().showpageforline(1);
        s().zgrid.SetActiveCell(1, 5);
    }
    void configure(int16_t zcode, int32_t line = 5) {
        s().zgridfcnsetupprompts(zcode, s().questioncount, s().fpromptypex, s().fpromptlabel);
        s().zgridfcnconfigure(zcode, s().fpromptypex, s().fpromptlabel, line, false, false);
    }
    Barline& line5() { return s().barlist()[5]; }

    // Runs the editing of line 5; the script acts once in its wait.
    void edit(std::function<void()> script) {
        bool done = false;
        ui.ondoevents = [&] {
            if (done) return;
            done = true;
            script();
        };
        // The row entry hands the line over with its index.
        s().rowentryline = line5();
        s().rowentryindex = 5;
        s().zgridfcnfunctioninputsgetmodifyandcompute(5, false);
        ui.ondoevents = nullptr;
    }
    // Types into a cell and ends the edit with Enter.
    void type(int col, int row, const std::string& text) {
        g().SetActiveCell(col, row);
        g().usertype(text + "\r");
    }
    // Clicks the bar-list grid's active cell: the input grid loses the focus.
    void leave() { s().zgrid.usercellclick(s().zgrid.activeCol(), s().zgrid.activeRow()); }

    // The input grid open on line 5 as the row entry opens it, without the
    // wait: typing into a cell runs the change handler.
    void open(const Barline& fcnline, int16_t zcode) {
        load(fcnline);
        s().rowentryline = line5();
        s().rowentryindex = 5;
        configure(zcode);
        ui.clearshown();
    }
    // Types into a cell and gives back what the cell then shows.
    std::string entered(int col, int row, const std::string& text) {
        type(col, row, text);
        return g().GetText(col, row);
    }
    // The message boxes shown since the grid opened.
    int boxes() const {
        int n = 0;
        for (const auto& shown : ui.shown()) n += shown.type == testsupport::ScriptedUI::Shown::Type::MsgBox;
        return n;
    }
    int alerts() const { return static_cast<int>(ui.sounds().size()); }

    testsupport::TempRoot root{"C"};
    std::unique_ptr<Screen> screen;
};

TEST_F(FcnInputGrid, OneRowLayoutOverTheLinesRow) {
    load(BarlineBuilder().code("LINE").size("#5").dfinput(1, 960).dfinput(6, 12).dfinput(13, 7));
    s().Move(0, 0, 20000, s().height());
    configure(2);
    EXPECT_FALSE(s().zgridfcnstructurelayout);
    EXPECT_TRUE(g().visible());
    EXPECT_EQ(g().maxRows(), 1);
    EXPECT_EQ(g().maxCols(), 13);
    EXPECT_EQ(g().left(), twips(1.8));
    EXPECT_EQ(g().top(), twips(5 * 1.99 - 2.81));
    EXPECT_EQ(g().height(), twips(4.3));
    EXPECT_EQ(g().width(), static_cast<int>(std::lround(13 * 7.63 * 144)));
    EXPECT_TRUE(g().displayColHeaders());
    EXPECT_FALSE(g().displayRowHeaders());
    EXPECT_EQ(g().fontName(), "courier");
    EXPECT_EQ(g().fontSize(), 12);
    EXPECT_EQ(g().editEnterAction(), platform::EditEnterActionNext);
    const char* headings[] = {"", "Length", "Span", "Spacing", "Stock", "Lap", "Qty", "Hook #1",
                              "Hook #2", "Clrance", "Hk=0to2", "StkRnd", "HkStk=1", ""};
    for (int c = 1; c <= 13; ++c) {
        EXPECT_EQ(g().colWidth(c), 9) << c;
        EXPECT_EQ(g().headertext(c, 0), headings[c]) << c;
    }
    struct Format {
        int col, align, maxlength;
    } formats[] = {{1, platform::TypeHAlignRight, 8}, {6, platform::TypeHAlignRight, 4}};
    for (const Format& f : formats) {
        g().setCol(f.col);
        g().setRow(1);
        EXPECT_EQ(g().typeHAlign(), f.align) << f.col;
        EXPECT_EQ(g().typeMaxEditLen(), f.maxlength) << f.col;
        EXPECT_FALSE(g().lock()) << f.col;
    }
    // Values: lengths, counts, empty zeros; the closing cell stays empty.
    EXPECT_EQ(g().GetText(1, 1), "20-00 ");
    EXPECT_EQ(g().GetText(6, 1), "12 ");
    EXPECT_EQ(g().GetText(2, 1), "");
    EXPECT_EQ(g().GetText(13, 1), "");
    EXPECT_EQ(g().activeCol(), 1);
    EXPECT_EQ(g().activeRow(), 1);

    // Three rows lower with settings line 246.
    app::state().settings.opt246 = true;
    configure(2);
    EXPECT_EQ(g().top(), twips(8 * 1.99 - 2.81));
    EXPECT_NEAR(g().top() - twips(5 * 1.99 - 2.81), 5.97 * 144, 1);
}

TEST_F(FcnInputGrid, OneRowGridNeverWiderThanTheDisplay) {
    load(BarlineBuilder().code("GRIX"));
    ui.screenwidthtwips = 9000;
    configure(21);
    EXPECT_EQ(g().width(), 9000);
    EXPECT_EQ(g().colWidth(17), 9);
}

// The main layout can be narrower than the display: the grid then ends at
// the screen's edge and scrolls its closing answer into view.
TEST_F(FcnInputGrid, OneRowGridNeverWiderThanItsScreen) {
    load(BarlineBuilder().code("LINE").size("#5"));
    ui.screenwidthtwips = 24000;
    s().Move(0, 0, 9000, s().height());
    configure(2);
    EXPECT_EQ(g().left() + g().width(), s().width());
    EXPECT_EQ(g().colWidth(13), 9);
    g().SetActiveCell(13, 1);
    EXPECT_GT(g().leftCol(), 1);
    int shown = 0;
    for (int c = g().leftCol(); c <= 13; ++c) shown += g().colwidthtwips(c);
    EXPECT_LE(shown, g().width());
}

TEST_F(FcnInputGrid, StructureLayouts) {
    load(BarlineBuilder().code("RANG").dfinput(14, -192).dfinput(1, 48));
    configure(28);
    EXPECT_TRUE(s().zgridfcnstructurelayout);
    EXPECT_EQ(g().maxRows(), 25);
    EXPECT_EQ(g().maxCols(), 4);
    // At 23 and 57.2 wide, widened to the left within the screen so that
    // the labels are whole in our wider character.
    EXPECT_LT(g().left(), twips(23));
    EXPECT_GT(g().width(), twips(57.2));
    EXPECT_LE(g().left() + g().width(), s().width());
    EXPECT_EQ(g().top(), twips(1.53));
    EXPECT_EQ(g().height(), twips(49.79));
    EXPECT_FALSE(g().displayColHeaders());
    EXPECT_EQ(g().editEnterAction(), platform::EditEnterActionDown);
    // Label and value columns 25 to 9, all within the grid.
    EXPECT_DOUBLE_EQ(g().colWidth(1), 25);
    EXPECT_NEAR(g().colWidth(1) / g().colWidth(2), 25.0 / 9, 0.01);
    EXPECT_EQ(g().colWidth(3), g().colWidth(1));
    EXPECT_LE(g().colwidthtwips(1) + g().colwidthtwips(2) + g().colwidthtwips(3) + g().colwidthtwips(4), g().width());
    for (int c : {1, 3}) {
        const platform::Grid::CellLook look = g().look(c, 7);
        EXPECT_TRUE(look.locked) << c;
        EXPECT_EQ(look.back, platform::vbButtonFace) << c;
        EXPECT_EQ(look.align, platform::TypeHAlignRight) << c;
    }
    EXPECT_FALSE(g().look(2, 7).locked);
    EXPECT_EQ(g().GetText(1, 1), "Horz bars SPACING  : ");
    EXPECT_EQ(g().GetText(3, 1), "1=R-L  2=T-B  3=BOTH: ");
    EXPECT_EQ(g().GetText(2, 14), "[4-00]");
    EXPECT_EQ(app::trimnulls(g().GetText(2, 1)), "1-00");
    g().setCol(2);
    g().setRow(1);
    EXPECT_EQ(g().typeMaxEditLen(), 7);
    EXPECT_EQ(g().activeCol(), 2);
    EXPECT_EQ(g().activeRow(), 1);

    // A wide code: three pairs from the screen's left edge.
    load(BarlineBuilder().code("BEAM").dim(1, 240 * 10000 + 48));
    configure(19);
    EXPECT_EQ(g().maxCols(), 6);
    EXPECT_EQ(g().left(), 0);
    EXPECT_EQ(g().width(), twips(85.8));
    EXPECT_NEAR(g().colWidth(5) / g().colWidth(6), 24.0 / 9, 0.01);
    EXPECT_EQ(g().GetText(5, 1), "Span #2 Rt Supp Wid: ");
    EXPECT_EQ(g().GetText(6, 1), "1-00");
    EXPECT_EQ(g().GetText(6, 2), "5-00");
}

TEST_F(FcnInputGrid, DashLabelsAndThePromptsOnlyRelabel) {
    load(BarlineBuilder().code("STIF"));
    std::vector<int16_t> types(51, 0);
    std::vector<std::string> labels(51, "-");
    labels[1] = "- X";
    labels[2] = "-";
    labels[3] = "Width : ";
    s().zgridfcnconfigure(33, types, labels, 5, false, false);
    EXPECT_EQ(g().GetText(1, 1), "  -");
    EXPECT_EQ(g().GetText(1, 2), "-");
    EXPECT_EQ(g().GetText(1, 3), "Width : ");

    // Typed values and the active cell survive a relabel.
    g().SetText(2, 3, "typed");
    g().SetActiveCell(4, 5);
    labels[3] = "Height: ";
    s().zgridfcnconfigure(33, types, labels, 0, false, true);
    EXPECT_EQ(g().GetText(1, 3), "Height: ");
    EXPECT_EQ(g().GetText(2, 3), "typed");
    EXPECT_EQ(g().activeCol(), 4);
    EXPECT_EQ(g().activeRow(), 5);

    // In the one-row layout the same call shows the line's values again.
    load(BarlineBuilder().code("LINE").dfinput(1, 960));
    configure(2);
    g().SetText(1, 1, "typed");
    s().zgridfcnconfigure(2, s().fpromptypex, s().fpromptlabel, 5, false, true);
    EXPECT_EQ(g().GetText(1, 1), "20-00 ");
}

TEST_F(FcnInputGrid, PromptPositionsOfALine) {
    load(BarlineBuilder().code("LINE"));
    s().barlist()[6] = BarlineBuilder().code("GRIX");
    EXPECT_EQ(s().Zgridfcncodestockorlapptr(5, true), 4);
    EXPECT_EQ(s().Zgridfcncodestockorlapptr(6, false), 5);
    int16_t span = 0, spacing = 0, qty = 0;
    s().Zgridfcncodespanspacingqtyptr(5, span, spacing, qty);
    EXPECT_EQ(span, 2);
    EXPECT_EQ(spacing, 3);
    EXPECT_EQ(qty, 6);
    // A plain line has no list: nothing is found in the list of the last
    // function line, and that list stays.
    EXPECT_EQ(s().Zgridfcncodestockorlapptr(1, true), 0);
    span = spacing = qty = 0;
    s().Zgridfcncodespanspacingqtyptr(1, span, spacing, qty);
    EXPECT_EQ(span + spacing + qty, 0);
    EXPECT_EQ(s().Zgridfcncodestockorlapptr(11, true), 0);
    EXPECT_EQ(s().questioncount, 13);
}

TEST_F(FcnInputGrid, AnswersTypedInTheWaitAreStored) {
    load(BarlineBuilder().code("line").size("#5").dfinput(6, 100000).dfinput(10, 2));
    edit([&] {
        EXPECT_TRUE(g().visible());
        EXPECT_EQ(s().fpromptlabel[13], "Act Y/N");
        EXPECT_EQ(g().headertext(13, 0), "Act Y/N");
        EXPECT_EQ(g().GetText(6, 1), "");
        type(1, 1, "20-0");
        type(3, 1, "1-0");
        leave();
    });
    EXPECT_EQ(line5().code.raw(), "LINE");
    EXPECT_EQ(line5().dfinputs[1], 960);
    EXPECT_EQ(line5().dfinputs[3], 48);
    EXPECT_EQ(line5().dfinputs[10], 2);
    // Opening the line could not show 100000; left untouched it stays.
    EXPECT_EQ(line5().dfinputs[6], 100000);
    EXPECT_EQ(s().fcncomputations, 0);
    EXPECT_FALSE(g().visible());
    EXPECT_EQ(g().GetText(1, 1), "");

    edit([&] {
        type(6, 1, "5");
        leave();
    });
    EXPECT_EQ(line5().dfinputs[6], 5);
    EXPECT_EQ(line5().dfinputs[1], 960);
}

TEST_F(FcnInputGrid, TheClosingAnswerComputesOnAY) {
    struct Case {
        const char* answer;
        int computed;
    } cases[] = {{"Y", 1}, {"y", 1}, {"Yes", 1}, {"N", 0}, {"", 0}, {"x", 0}};
    for (const Case& c : cases) {
        load(BarlineBuilder().code("LINE"));
        s().fcncomputations = 0;
        // Typing in the closing position hands the focus back to the bar
        // list, which ends the wait.
        edit([&] {
            type(2, 1, "10-0");
            type(13, 1, c.answer);
            if (g().visible() && s().activeControl() == &g()) leave();
        });
        EXPECT_EQ(s().fcncomputations, c.computed) << c.answer;
        EXPECT_EQ(line5().dfinputs[2], 480) << c.answer;
        EXPECT_EQ(s().activeControl(), &s().zgrid) << c.answer;
    }
}

TEST_F(FcnInputGrid, StructureAnswers) {
    // COLM: a bracketed clearance is kept negated; the draw choice is
    // carried out once and kept negative.
    load(BarlineBuilder().code("COLM").dfinput(49, 2));
    edit([&] {
        type(2, 12, "[4-6]");
        leave();
    });
    EXPECT_EQ(line5().dfinputs[12], -216);
    EXPECT_EQ(line5().dfinputs[49], -2);
    EXPECT_EQ(app::state().detailing.pickedstructure, "DD");
    edit([&] {
        EXPECT_EQ(g().GetText(3, 24), "Draw Column + Bars : ");
        type(2, 12, "4-6");
        type(4, 24, "1");
        leave();
    });
    EXPECT_EQ(line5().dfinputs[12], 216);
    EXPECT_EQ(line5().dfinputs[49], -2);

    // BEAM spans share dim(1): 51 the low part, 52 the high part.
    load(BarlineBuilder().code("BEAM"));
    edit([&] {
        type(6, 1, app::lengthtotext(120));
        type(6, 2, app::lengthtotext(35));
        leave();
    });
    EXPECT_EQ(line5().dim[1], 350120);
    edit([&] {
        type(6, 2, app::lengthtotext(40));
        leave();
    });
    EXPECT_EQ(line5().dim[1], 400120);

    // PANL drawn alone: its caption says so and the choice stays -1.
    load(BarlineBuilder().code("PANL").dfinput(47, -1));
    edit([&] {
        EXPECT_EQ(g().GetText(3, 22), "Draw Panel Only : ");
        type(4, 22, "2");
        leave();
    });
    EXPECT_EQ(line5().dfinputs[47], -1);
}

// A structure's size cells take what the Sz/Gr column takes, bare numbers
// included, and show the material's own name; a size of no bar is refused
// with a word. The column's bars are sized with that name and get their
// cut lengths.
TEST_F(FcnInputGrid, ColumnSizesAsTheSizeColumnTakesThem) {
    open(BarlineBuilder().code("COLM"), functioncodes::fcncolm);
    EXPECT_EQ(entered(2, 11, "#8"), "#8");
    EXPECT_EQ(entered(2, 11, "8"), "#8");
    EXPECT_EQ(entered(4, 8, "#3"), "#3");
    EXPECT_EQ(entered(2, 16, "0"), "0");
    EXPECT_EQ(boxes(), 0);
    const std::string crlf = "\r\n";
    ui.expectmsgbox("#33 is not a bar size of the material table." + crlf + crlf +
                        "Vert bar #1 SIZE takes a bar size as the Sz/Gr column takes it (such as #5 or 5), or 0 or "
                        "nothing for none." + crlf + crlf + "Please re-enter the size.",
                    "Invalid value for: Vert bar #1 SIZE", platform::vbOK);
    EXPECT_EQ(entered(2, 11, "#33"), "");
    ui.verify();

    load(BarlineBuilder().code("COLM"));
    edit([&] {
        for (int row : {1, 2, 4, 5}) type(2, row, "1-4");
        type(2, 3, "0-012");
        type(2, 10, "12-0");
        type(2, 11, "#8");
        type(2, 15, "3-0");
        type(2, 16, "#8");
        type(2, 17, "3");
        type(2, 18, "3");
        type(4, 3, "2-0");
        type(4, 4, "0-03");
        type(4, 8, "#3");
        type(6, 25, "Y");
        if (g().visible() && s().activeControl() == &g()) leave();
    });
    EXPECT_EQ(line5().dfinputs[11], 8);
    EXPECT_EQ(line5().dfinputs[33], 3);
    std::set<std::string> sizes;
    for (std::size_t i = 6; i < s().barlist().size(); ++i) {
        const Barline& b = s().barlist()[i];
        if (b.functiongroup != s().barlist()[6].functiongroup || b.functiongroup == 0) break;
        if (b.szgr.text() == "ACC" || b.qty == 0) continue;
        sizes.insert(b.szgr.text());
        EXPECT_GT(b.taglen, 0) << i;
        EXPECT_GT(b.cutlen, 0) << i << " " << b.szgr.text() << " " << b.typ.text();
    }
    EXPECT_EQ(sizes, (std::set<std::string>{"#8", "#3"}));
}

TEST_F(FcnInputGrid, RangVerticalBarsTakeTheHorizontalInputs) {
    load(BarlineBuilder().code("RANG").size("5").dfinput(10, 960));
    edit([&] {
        type(2, 1, "1-0");
        type(2, 2, "40-0");
        type(2, 3, "2-6");
        leave();
    });
    const auto& in = line5().dfinputs;
    EXPECT_EQ(in[8], 5);
    EXPECT_EQ(in[9], 48);
    EXPECT_EQ(in[10], 960);
    EXPECT_EQ(in[11], 120);
}

TEST_F(FcnInputGrid, EnterOnTheClosingAnswerOfTwoPairsComputes) {
    // The closing position is the foot of the last column: Enter keeps the
    // cursor there but must still end the typing, or the "Y" is never read.
    struct Case {
        const char* answer;
        int computed;
    } cases[] = {{"Y", 1}, {"N", 0}};
    for (const Case& c : cases) {
        load(BarlineBuilder().code("RANG").size("5"));
        s().fcncomputations = 0;
        bool ended = false;
        edit([&] {
            type(2, 1, "1-0");
            type(4, 25, c.answer);
            ended = s().activeControl() == &s().zgrid;
            if (!ended) leave();
        });
        EXPECT_TRUE(ended) << c.answer;
        EXPECT_EQ(s().fcncomputations, c.computed) << c.answer;
        EXPECT_EQ(line5().dfinputs[1], 48) << c.answer;
        EXPECT_EQ(s().activeControl(), &s().zgrid) << c.answer;
    }
}

TEST_F(FcnInputGrid, ClosingTheScreenDuringTheWaitStoresNothing) {
    load(BarlineBuilder().code("LINE").dfinput(1, 48));
    edit([&] {
        type(1, 1, "20-0");
        s().userclose();
    });
    EXPECT_TRUE(app::state().core.barlstclosing);
    EXPECT_EQ(line5().dfinputs[1], 48);
    EXPECT_EQ(s().fcncomputations, 0);
}

TEST_F(FcnInputGrid, KeysBetweenTheColumnPairs) {
    load(BarlineBuilder().code("BEAM"));
    configure(19);
    struct Case {
        int col, row, key, tocol, torow;
    } cases[] = {
        {6, 1, platform::vbKeyUp, 4, 25},     {4, 1, platform::vbKeyUp, 2, 25},
        {2, 25, platform::vbKeyReturn, 4, 1}, {2, 25, platform::vbKeyDown, 4, 1},
        {4, 25, platform::vbKeyDown, 6, 1},   {2, 5, platform::vbKeyDown, 2, 6},
    };
    for (const Case& c : cases) {
        g().SetActiveCell(c.col, c.row);
        g().userkey(c.key);
        EXPECT_EQ(g().activeCol(), c.tocol) << c.col << "," << c.row << " " << c.key;
        EXPECT_EQ(g().activeRow(), c.torow) << c.col << "," << c.row << " " << c.key;
    }
    // Two pairs: the foot of the last column keeps the cursor.
    load(BarlineBuilder().code("RANG"));
    configure(28);
    g().SetActiveCell(4, 25);
    g().userkey(platform::vbKeyReturn);
    EXPECT_EQ(g().activeCol(), 4);
    EXPECT_EQ(g().activeRow(), 25);

    // "+" is no decimal point unless settings line 180 says so: dropped,
    // except in a length cell, which refuses the sum in words rather than
    // read 5.6+50 as 5.650 metres.
    load(BarlineBuilder().code("LINE"));
    configure(2);
    g().SetActiveCell(6, 1);
    g().usertype("2+5");
    EXPECT_EQ(g().GetText(6, 1), "25");
    g().SetActiveCell(1, 1);
    g().usertype("2+5");
    EXPECT_EQ(g().GetText(1, 1), "2+5");
    app::state().settings.plusasdecimal = true;
    g().SetActiveCell(2, 1);
    g().usertype("2+5");
    EXPECT_EQ(g().GetText(2, 1), "2+5");
}

// ---------------------------------------------------------------- entry rules

TEST_F(FcnInputGrid, RangSideChoice) {
    const std::string allowed = " is an Invalid R-L/T-B input.\r\n\r\nAllowable RANG R-L/T-B input values are:\r\n\r\n"
                                "1 = R-L\r\n\r\n2 = T-B\r\n\r\n3 =R-L and T-B\r\n\r\nempty or zero = L-R and B-T\r\n\r\n";
    struct Case {
        int32_t stored;
        const char* typed;
        bool refused;
        const char* shown;
    } cases[] = {
        {0, "2.0", false, "2"}, {0, "3", false, "3"}, {0, "0", false, ""},  {0, "4", true, ""},
        {0, "-1", true, ""},    {0, "1.5", true, ""}, {0, "x", true, ""},   {4, "4", false, "4"},
    };
    for (const Case& c : cases) {
        open(BarlineBuilder().code("RANG").size("5").dfinput(26, c.stored), 28);
        if (c.refused) ui.expectmsgbox(app::uppercase(c.typed) + allowed, "Invalid L-R/T-B input", platform::vbOK);
        EXPECT_EQ(entered(4, 1, c.typed), c.shown) << c.typed;
        ui.verify();
        EXPECT_EQ(boxes(), c.refused ? 1 : 0) << c.typed;
        EXPECT_EQ(alerts(), c.refused ? 1 : 0) << c.typed;
    }
    // An emptied cell ends empty without a message.
    open(BarlineBuilder().code("RANG").dfinput(26, 2), 28);
    g().SetText(4, 1, "");
    s().zgridfcn_Change(4, 1);
    EXPECT_EQ(g().GetText(4, 1), "");
    EXPECT_EQ(boxes(), 0);
}

TEST_F(FcnInputGrid, RangBendType) {
    // Opening hooks stored in prompts 21 and 23: one warning for each.
    open(BarlineBuilder().code("RANG").dfinput(21, 24).dfinput(23, 24), 28);
    for (int i = 0; i < 2; ++i)
        ui.expectmsgbox("8: RANG Bend type takes precedence.\r\n\r\n"
                        "Therefore, your hook type and opening hooks entries will be overridden!",
                        "RANG Bend Type takes precedence", platform::vbOK);
    EXPECT_EQ(entered(2, 25, "8"), "8");
    ui.verify();
    EXPECT_EQ(ui.beeps(), 2);

    struct Case {
        int32_t stored;
        const char* typed;
        const char* shown;
        bool refused;
    } cases[] = {{0, "3", "", true}, {0, "8a", "", true}, {0, "0", "0", false}, {8, "8", "8", false},
                 {0, "24", "24", false}};
    for (const Case& c : cases) {
        open(BarlineBuilder().code("RANG").dfinput(25, c.stored), 28);
        if (c.refused)
            ui.expectmsgbox(app::uppercase(c.typed) +
                                " is an Invalid RANG Bend type.\r\n\r\nAllowable RANG Bend types are: 1,2,8,24,18,17,20.",
                            "Invalid RANG Bend Type", platform::vbOK);
        EXPECT_EQ(entered(2, 25, c.typed), c.shown) << c.typed;
        ui.verify();
        EXPECT_EQ(boxes(), c.refused ? 1 : 0) << c.typed;
        EXPECT_EQ(alerts(), c.refused ? 1 : 0) << c.typed;
    }
}

TEST_F(FcnInputGrid, LayersAndEachWay) {
    const std::pair<std::string, std::string> layers{
        "Invalid value for: Layers", "Layers can not exceed the value: 8\r\n\r\nPlease re-enter the value for Layers"};
    // CIRC's each way and hook kind are refused by their cell checks first
    // (the alert, no message): the each-way message has nothing left to see.
    struct Case {
        const char* code;
        int16_t zcode;
        int col;
        const char* typed;
        const std::pair<std::string, std::string>* message;
        const char* shown;
        int alerts;
    } cases[] = {
        {"GRID", 3, 12, "9", &layers, "", 1},    {"GRID", 3, 12, "8", nullptr, "8", 0},
        {"GRIX", 21, 16, "12", &layers, "", 1},  {"CIRC", 6, 9, "9", &layers, "", 1},
        {"CIRC", 6, 8, "1", nullptr, "", 1},     {"CIRC", 6, 8, "0", nullptr, "", 0},
        {"CIRC", 6, 8, "2", nullptr, "2", 0},    {"CIRC", 6, 7, "9", nullptr, "", 1},
        {"CIRC", 6, 7, "2", nullptr, "2", 0},
    };
    for (const Case& c : cases) {
        open(BarlineBuilder().code(c.code).size("#5"), c.zcode);
        if (c.message) ui.expectmsgbox(c.message->second, c.message->first, platform::vbOK);
        EXPECT_EQ(entered(c.col, 1, c.typed), c.shown) << c.code << " " << c.col << " " << c.typed;
        ui.verify();
        EXPECT_EQ(alerts(), c.alerts) << c.code << " " << c.col << " " << c.typed;
    }
}

TEST_F(FcnInputGrid, SizesFillStockAndLapFromTheTable) {
    auto& table = app::state().datafiles.stocklaptable;
    const int16_t five = app::sizetableindex(5);
    ASSERT_GT(five, 0);
    table[five][1] = 2880;
    table[five][2] = 100;
    const std::string stock = app::lengthtotext(2880), lap = app::lengthtotext(100);

    // Lines with inputs (a new line is pre-filled as it opens). GRIX: a new
    // width-bar size fills both; the stored size fills nothing; a size
    // of no bar is refused and fills nothing.
    struct Case {
        int32_t stored;
        const char* typed;
        bool filled;
    } cases[] = {{0, "5", true}, {5, "5", false}, {0, "99", false}};
    for (const Case& c : cases) {
        open(BarlineBuilder().code("GRIX").size("#5").dfinput(1, 480).dfinput(10, c.stored), 21);
        if (std::string(c.typed) == "99")
            ui.expectmsgboxtitled("Invalid value for: WidSize", platform::vbOK);
        entered(10, 1, c.typed);
        ui.verify();
        EXPECT_EQ(g().GetText(12, 1), c.filled ? stock : "") << c.typed;
        EXPECT_EQ(g().GetText(13, 1), c.filled ? lap : "") << c.typed;
    }
    // OCTA fills its edge-bar lap only; HEXA fills nothing.
    open(BarlineBuilder().code("OCTA").size("#5").dfinput(1, 480), 23);
    entered(8, 1, "5");
    EXPECT_EQ(g().GetText(10, 1), lap);
    EXPECT_EQ(g().GetText(5, 1), "");
    open(BarlineBuilder().code("HEXA").size("#5").dfinput(1, 480), 27);
    entered(8, 1, "5");
    EXPECT_EQ(g().GetText(10, 1), "");

    // Hard-metric sizes hold millimetres: shown in quarter inches.
    ASSERT_TRUE(app::state().core.lengthimperial);
    app::state().core.sizehardmetric = true;
    const int16_t row = app::sizetableindex(5);
    ASSERT_GT(row, 0);
    table[row][2] = 1000;
    open(BarlineBuilder().code("OCTA").size("15").dfinput(1, 480), 23);
    entered(8, 1, "10");
    EXPECT_EQ(g().GetText(10, 1), app::lengthtotext(157));
}

TEST_F(FcnInputGrid, RtiSideClearances) {
    std::string three = "3";
    const std::string side = app::lengthtotext(app::texttolength(three));
    ASSERT_FALSE(side.empty());
    open(BarlineBuilder().code("RTI").size("#4"), 10);
    entered(6, 1, "3");
    for (int col = 7; col <= 10; ++col) EXPECT_EQ(g().GetText(col, 1), side) << col;
    EXPECT_EQ(g().activeCol(), 7);  // Enter went on as usual

    // A stored side clearance keeps the four as they are.
    open(BarlineBuilder().code("RTIS").size("#4").dfinput(9, 8), 11);
    entered(6, 1, "3");
    EXPECT_EQ(g().GetText(7, 1), "");
    EXPECT_EQ(g().GetText(9, 1), app::lengthtotext(8));
}

TEST_F(FcnInputGrid, MlenHookCodes) {
    struct Case {
        const char* size;
        const char* typed;
        const char* before;
        const char* after;
    } cases[] = {
        {"#4", "S90", "", "3"},  {"#3", "S90", "", "2"},  {"#6", "s135", "", "2"},
        {"#6", "-", "2", "2"},   {"#6", "S180", "3", "3"}, {"#6", "20", "", ""},
    };
    for (const Case& c : cases) {
        open(BarlineBuilder().code("MLEN").size(c.size), 22);
        g().SetText(12, 1, c.before);
        entered(6, 1, c.typed);
        EXPECT_EQ(g().GetText(12, 1), c.after) << c.size << " " << c.typed;
    }
}

TEST_F(FcnInputGrid, EntriesConvertedByType) {
    // BEAM's span fraction (a whole-number prompt of its list).
    for (const auto& [typed, shown] : std::vector<std::pair<std::string, std::string>>{{".5", "50"}, {"50", "50"}, {".33", "33"}}) {
        open(BarlineBuilder().code("BEAM"), 19);
        s().fpromptypex[26] = 1;
        EXPECT_EQ(entered(4, 1, typed), shown) << typed;
    }

    // Lengths are shown as length text; codes in capitals; the shorthands
    // of a length cell.
    open(BarlineBuilder().code("LINE").size("#5"), 2);
    EXPECT_EQ(entered(1, 1, "20"), functioncodes::rightjustifyseven(app::lengthtotext(960)));
    EXPECT_EQ(entered(7, 1, "-"),
              functioncodes::rightjustifyseven(app::lengthtotext(bending::standardlength(1, "2", 5, false))));
    std::string twelve = bending::expandlengthentry("12D", BarlineBuilder().size("#5"), 0);
    EXPECT_NE(twelve, "12D");
    EXPECT_EQ(entered(9, 1, "12D"), functioncodes::rightjustifyseven(app::lengthtotext(app::texttolength(twelve))));
    // A lap code in the Lap cell: a class A top-bar splice of a #5 bar is 36 inches.
    EXPECT_EQ(entered(5, 1, "at13"), functioncodes::rightjustifyseven(app::lengthtotext(144)));
    open(BarlineBuilder().code("MACR").size("#5"), 25);
    EXPECT_EQ(entered(4, 1, "ab1"), "AB1");

    // Bracketed lengths stay bracketed only in the cells that keep them.
    open(BarlineBuilder().code("RANG").size("#5"), 28);
    EXPECT_EQ(entered(2, 13, "[3-00]"), "[3-00]");
    // Elsewhere a bracket is a formula, which a cell does not read (L opens
    // the Length Formula Entry): refused, the cell keeping its value.
    ui.expectmsgboxtitled("Invalid value for: Horz bars SPACING", platform::vbOK);
    EXPECT_EQ(app::trimnulls(entered(2, 1, "[3-00]")), "");
    ui.verify();
}

TEST_F(FcnInputGrid, QuantityAndSpanSpacingExcludeEachOther) {
    open(BarlineBuilder().code("LINE").size("#5").dfinput(2, 480).dfinput(3, 48).dfinput(6, 7), 2);
    EXPECT_FALSE(g().GetText(2, 1).empty());
    EXPECT_EQ(entered(6, 1, "12"), "12");
    EXPECT_EQ(g().GetText(2, 1), "");
    EXPECT_EQ(g().GetText(3, 1), "");
    entered(3, 1, "1-0");
    EXPECT_EQ(g().GetText(6, 1), "");
    // Emptying a cell clears nothing.
    entered(6, 1, "5");
    g().SetText(2, 1, "10-0");
    g().SetText(6, 1, "");
    s().zgridfcn_Change(6, 1);
    EXPECT_EQ(g().GetText(2, 1), "10-0");
    // Without a line of the row entry, nothing either.
    s().rowentryindex = 0;
    entered(6, 1, "5");
    EXPECT_EQ(g().GetText(2, 1), "10-0");
}

TEST_F(FcnInputGrid, ClosingPositionAndCallouts) {
    open(BarlineBuilder().code("LINE").size("#5").callno(7), 2);
    s().secondeditedcallno = 0;
    entered(13, 1, "y");
    EXPECT_EQ(s().secondeditedcallno, 7);
    EXPECT_EQ(s().activeControl(), &s().zgrid);
    // Without a call number nothing is remembered.
    open(BarlineBuilder().code("LINE").size("#5"), 2);
    s().secondeditedcallno = 0;
    entered(13, 1, "Y");
    EXPECT_EQ(s().secondeditedcallno, 0);
}

TEST_F(FcnInputGrid, PanelZonesSwitch) {
    open(BarlineBuilder().code("PANL"), 20);
    entered(6, 12, "1");
    EXPECT_EQ(g().GetText(5, 13), "#1 ZONE WIDTH      : ");
    EXPECT_EQ(g().GetText(5, 20), "Zone Dist from LEFT: ");
    EXPECT_EQ(boxes(), 0);
    // "?" shows the notice, and anything but 1 gives the openings back.
    ui.expectmsgbox(tools::panlzonestext(), "BEFORE you click okay, first READ this CAREFULLY!", platform::vbOK);
    entered(6, 12, "?");
    ui.verify();
    EXPECT_EQ(g().GetText(5, 13), "#5 Opg. Width      : ");
    EXPECT_EQ(g().GetText(5, 19), "#6 Dist from RIGHT : ");
}

TEST_F(FcnInputGrid, PanelOpenedWithZonesOnShowsTheZoneCaptions) {
    Barline panel = BarlineBuilder().code("PANL");
    panel.dim[9] = 1;
    load(panel);
    edit([&] {
        EXPECT_EQ(g().GetText(5, 12), "Zones enter 1 or ? : ");
        EXPECT_EQ(g().GetText(5, 13), "#1 ZONE WIDTH      : ");
        EXPECT_EQ(g().GetText(5, 20), "Zone Dist from LEFT: ");
        leave();
    });
    // Any other switch value shows openings 5 and 6.
    panel.dim[9] = 2;
    load(panel);
    edit([&] {
        EXPECT_EQ(g().GetText(5, 13), "#5 Opg. Width      : ");
        leave();
    });
}

TEST_F(FcnInputGrid, QuestionMarkShowsTheMacroNote) {
    auto& macros = app::state().datafiles.macroformulas;
    macros.assign(3, std::string(100, ' '));
    macros[2].replace(0, 12, "hook and lap");
    macros[2].replace(40, 9, "s90+[2-0]");
    macros[2].replace(80, 3, "M7 ");
    app::state().datafiles.macrofolder = "JOB.MAC";
    open(BarlineBuilder().code("MACR").size("#5"), 25);
    g().SetText(4, 1, "M7");
    g().SetActiveCell(5, 1);
    ui.expectmsgbox("Current Macros File Name = JOB.MAC\r\n\r\nMacro ID = M7\r\n\r\nFormula = S90+[2-0]\r\n\r\n"
                    "Usage Note = HOOK AND LAP",
                    "Formula and Usage Note for Macro ID = M7", platform::vbOK);
    g().usertype("?");
    ui.verify();
    EXPECT_EQ(g().GetText(5, 1), "");
    EXPECT_EQ(alerts(), 0);
    // Elsewhere "?" is typed, and refused as no length when the cell is left.
    g().SetActiveCell(6, 1);
    g().usertype("?");
    EXPECT_EQ(g().GetText(6, 1), "?");
    ui.expectmsgbox("L2 Len can not be ?: it is not a length.\r\n\r\nL2 Len takes a length, - for its usual value, or L "
                    "and Enter to type a length formula.\r\n\r\nNothing was taken: L2 Len keeps no value.",
                    "Invalid value for: L2 Len", platform::vbOK);
    // A macro without a formula has an empty note.
    g().SetActiveCell(5, 1);
    ui.verify();
    EXPECT_EQ(app::trimnulls(g().GetText(6, 1)), "");
    ui.clearshown();
    g().SetText(4, 1, "M8");
    ui.expectmsgbox("The Macro Usage Note for this macro is currently empty",
                    "Formula and Usage Note for Macro ID = M8", platform::vbOK);
    g().usertype("?");
    ui.verify();
    EXPECT_EQ(alerts(), 1);
}

}  // namespace
