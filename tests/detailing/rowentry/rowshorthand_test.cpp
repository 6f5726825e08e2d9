// Short entries typed into a row, headless: the empty-cell code, bar
// diameters and negative inches in the length columns, the ditto code,
// span and spacing in a count column with its note, the detail label, the
// line copies LL and NL, and the coating code G.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/units/lengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "functioncodes/engine/spanrepeats.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

class RowShorthand : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
        screen = std::make_unique<detailing::CADfrmBarlst>();
        screen->fcncodelist();
        screen->setupgrid();
    }
    void TearDown() override {
        screen.reset();
        AppTest::TearDown();
    }
    detailing::CADfrmBarlst& s() { return *screen; }
    Barline& line(int32_t i) { return s().barlist()[static_cast<std::size_t>(i)]; }

    // Lines 1 to n: quantity = line number, #5, 10 feet, mark M + number.
    void load(int32_t n) {
        std::vector<Barline> list(static_cast<std::size_t>(n) + 1);
        for (int32_t i = 1; i <= n; ++i)
            list[static_cast<std::size_t>(i)] =
                BarlineBuilder().qty(i).size("#5").taglen(480).cutlen(480).mark("M" + std::to_string(i));
        s().barlist() = list;
        int32_t last = n;
        s().resetarraytotallines(last);
        s().renumberlines();
        s().showpageforline(1);
    }
    // The entry ends with Enter unless another key is given. The cursor is
    // placed as the program's own moves leave it, so that only a move to
    // another row runs the checks of leaving a line.
    void type(int32_t i, int col, const std::string& text, const std::string& end = "\r") {
        s().zgrid.SetActiveCell(col, s().gridrowforline(i));
        s().currentgridrow = s().gridrowforline(i);
        s().zgrid.usertype(text + end);
    }
    std::string cell(int32_t i, int col) { return app::trimnulls(s().zcelltext(s().gridrowforline(i), col)); }

    testsupport::TempRoot root{"C"};
    std::unique_ptr<detailing::CADfrmBarlst> screen;
};

TEST_F(RowShorthand, CellEntries) {
    load(6);
    // Tab: Enter in the Note of a straight line would move on to the next row.
    type(3, 23, "SOME NOTE", "\t");
    type(3, 23, "--", "\t");
    EXPECT_TRUE(line(3).comment.isblank());

    // 12 diameters of a #5 bar: 7 1/2 inches, up to 8, shown as a length.
    type(4, 19, "12d");
    EXPECT_EQ(line(4).cutlen, 32);
    EXPECT_EQ(cell(4, 19), app::trimnulls(app::lengthtotext(32)));

    type(5, 18, "-6I");
    EXPECT_EQ(line(5).taglen, 24);

    // Ditto: line 4's mark, checked as if typed.
    ui.expectinputbox("Mark M4 does not match size #5\r\n\r\nDo you want to Turn Mark Checking Off?\r\n\r\n"
                      "N = DO NOT Turn Mark Checking Off\r\n\r\nY = Turn Mark Checking Off for now\r\n\r\n"
                      "S = Change Size to Match the Mark in this line\r\n\r\n"
                      "M = Change Mark to Match the Size in this line",
                      "Mark does not match size", "Y");
    type(5, 20, "..");
    ui.verify();
    EXPECT_EQ(line(5).mark.text(), "M4");
    EXPECT_EQ(cell(5, 20), "M4");

    type(2, 3, "g");
    EXPECT_EQ(line(2).ep.text(), "GA");
}

TEST_F(RowShorthand, NegativeInchesStayInAMetricJob) {
    load(3);
    app::state().core.lengthimperial = false;
    const int32_t before = line(2).taglen;
    ui.expectmsgbox("TagLen can not be -6I: a length cell takes one length, such as 5600.\r\n\r\nA bar of a length "
                    "worked out by a formula is made by typing MA in the Qty cell; a function line's length input "
                    "takes L for the Length Formula Entry.\r\n\r\nTagLen also takes -- for the length calculator, W "
                    "and a weight for the length of that weight (W50) or a number of bar diameters (48D).",
                    "TagLen: -6I is not a length", platform::vbOK);
    type(2, 18, "-6I");
    ui.verify();
    EXPECT_EQ(line(2).taglen, before);
    EXPECT_NE(line(2).taglen, 24);
    EXPECT_NE(line(2).taglen, 6 * 25);
}

TEST_F(RowShorthand, SpanAndSpacingInTheQuantity) {
    struct Case {
        const char* answer;
        const char* oldnote;
        int32_t qty;
        const char* note;
    } cases[] = {
        {"11-0,1-0", "", 12, ""},
        {"", "", 2, ""},  // nothing counted: the quantity stays
        // A 10-character note "spac 112-0" beside the old note when both fit in 23.
        {"200-0,112-0N", "ABCDEFGHIJKL", 3, "spac 112-0 ABCDEFGHIJKL"},
        {"200-0,112-0N", "ABCDEFGHIJKLM", 3, "ABCDEFGHIJKLM"},
        {"200-0,112-0N", "old Spac 6", 3, "spac 112-0"},
        {"200-0,112-0N", "", 3, "spac 112-0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        load(3);
        line(2).comment = c.oldnote;
        ui.expectinputbox(functioncodes::askspanspacing(), "Span/Spacing Function", c.answer);
        type(2, 15, "ss");
        ui.verify();
        EXPECT_EQ(line(2).qty, c.qty);
        EXPECT_EQ(line(2).comment.text(), c.note);
    }
    // A span typed as a length formula is worked out and offered again.
    load(3);
    ui.expectinputbox(functioncodes::askspanspacing(), "Span/Spacing Function", "10-0 + 1-0,1-0");
    ui.expectinputbox(functioncodes::askspanspacing(), "Span/Spacing Function", "11-0,1-0");
    type(2, 15, "ss");
    ui.verify();
    EXPECT_EQ(line(2).qty, 12);
    EXPECT_EQ(ui.inputboxdefaults.back(), "11-00 ,1-0");
    // Only SS and SSP ask; another SS text is no span entry.
    load(3);
    type(2, 15, "SSX");
    EXPECT_EQ(line(2).qty, 2);
}

TEST_F(RowShorthand, LineCopiesAndLabel) {
    load(8);
    line(6).callno = 4;
    line(6).functiongroup = 9;
    line(6).calloutondrawing = -1;
    line(6).cadentityhandle = "1F";
    type(7, 11, "ll");
    EXPECT_EQ(line(7).line, 7);
    EXPECT_EQ(line(7).mark.text(), "M6");
    EXPECT_EQ(line(7).qty, 6);
    EXPECT_EQ(line(7).callno, 0);
    EXPECT_EQ(line(7).functiongroup, 0);
    EXPECT_EQ(line(7).calloutondrawing, 0);
    EXPECT_TRUE(line(7).cadentityhandle.isblank());
    EXPECT_EQ(line(6).callno, 4);

    type(2, 11, "NL");
    EXPECT_EQ(line(2).line, 2);
    EXPECT_EQ(line(2).mark.text(), "M3");

    type(4, 11, "B7_");
    EXPECT_EQ(line(4).detlabel.text(), "B7");
    EXPECT_TRUE(line(4).code.isblank());
}

TEST(SpanRepeats, BarsOfASpanInGroups) {
    testsupport::TempRoot root{"C"};
    struct Case {
        const char* text;
        int32_t span;
        int32_t bars;
    } cases[] = {
        // 302 in: 6, 72, then nine 24s leave 8 in, which takes one more bar.
        {"25-2,1@6\",6@12\",R@24\"", 1208, 1 + 1 + 6 + 9 + 1},
        {"10-0,rem@12\"", 480, 11},
        {"10-0,2@12\"", 480, 3},  // the groups end before the span: no more bars
        {"x,1@6\"", 0, 0},
    };
    app::resetstate();
    app::state().core.lengthimperial = true;
    for (const Case& c : cases) EXPECT_EQ(functioncodes::expandrepeats(c.text, c.span), c.bars) << c.text;
}

}  // namespace
