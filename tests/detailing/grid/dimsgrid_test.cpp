// The dimension grid: opened from the Note column of a bent line, one row
// a letter (in the custom order of settings line 307 when it is valid),
// placed beside the active row; its keys, the "+" refusal, the conversion
// aid and the row entry of the whole line when it is left after a change;
// and the change rules of its cells.
#include <gtest/gtest.h>

#include <cmath>

#include "app/units/lengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "cad/picks/pointpicks.h"
#include "functioncodes/engine/barlinesupport.h"
#include "support/barlinebuilder.h"
#include "support/shownbarlist.h"
#include "support/scriptedview.h"

namespace {

using testsupport::BarlineBuilder;
using testsupport::cadpref;
using testsupport::setting;

constexpr int keyenter = 13, keyup = 38, keydown = 40;
constexpr int32_t A = 1, B = 2, C = 3, G = 7, H = 10, R = 12;

class DimsGrid : public testsupport::ShownBarlist {
protected:
    void SetUp() override {
        ShownBarlist::SetUp();
        testsupport::openreleasedrawing(view);
        setting(79, "N");
    }
    void TearDown() override {
        s().dimsentryactive = false;
        ShownBarlist::TearDown();
    }
    platform::Grid& g() { return s().Zgriddims; }
    testsupport::ScriptedView view;
    // Line 1 of the given bend type, opened in the grid from its Note cell.
    void open(const datafiles::Barline& b) {
        load({datafiles::Barline{}, b, BarlineBuilder().qty(2).size("#5").taglen(240).mark("502")});
        app::state().settings.verticaldims = true;
        s().zactivaterowcol(1, 23);
        s().zgrid.userkey(keyenter);
        ASSERT_TRUE(s().dimsentryactive);
        ui.clearshown();
    }
    // The grid filled for line 1 without the wait of the leave-cell
    // handler, so that leaving it applies nothing.
    void prepare(const datafiles::Barline& b) {
        load({datafiles::Barline{}, b});
        s().dimsline = 1;
        s().zgriddimsinputsgetmodify(1);
        ui.clearshown();
    }
    std::string letters() {
        std::string text;
        for (int r = 1; r <= g().maxRows(); ++r) text += g().GetText(1, r);
        return text;
    }
    int rowof(const std::string& letter) {
        for (int r = 1; r <= g().maxRows(); ++r)
            if (g().GetText(1, r) == letter) return r;
        return 0;
    }
    // The change rules on the cell of a letter: its text set, then the change.
    void change(const std::string& letter, const std::string& text) {
        const int r = rowof(letter);
        ASSERT_GT(r, 0) << letter;
        g().SetText(2, r, text);
        s().Zgriddimschangesub(2, r);
    }
    std::string cell(const std::string& letter) { return g().GetText(2, rowof(letter)); }
    int32_t dim(int32_t slot) { return line(1).dim[static_cast<std::size_t>(slot)]; }
    int alerts() const { return static_cast<int>(ui.sounds().size()); }
    static std::string shown(int32_t length) { return functioncodes::rightjustifyseven(app::lengthtotext(length)); }
};

TEST_F(DimsGrid, RowsFollowTheCustomOrderWhenItIsValid) {
    struct Case {
        const char* order;
        const char* rows;
    };
    for (const Case& c : {Case{"", "ABCGJOHK"}, Case{"ABCDEFGJHOKR", "ABCGJHOK"}, Case{"ABCDEFGJHOK", "ABCGJOHK"},
                          Case{"ABCDEFGJHOKA", "ABCGJOHK"}}) {
        SCOPED_TRACE(c.order);
        setting(307, c.order);
        prepare(BarlineBuilder().qty(1).size("#5").type("5B").dims({48, 24, 12}).mark("501"));
        EXPECT_EQ(letters(), c.rows);
        EXPECT_EQ(g().maxCols(), 2);
        EXPECT_EQ(g().GetText(2, 1), shown(48));
        EXPECT_EQ(g().activeCol(), 2);
        EXPECT_EQ(g().activeRow(), 1);
        EXPECT_TRUE(g().look(1, 1).bold && g().look(1, 1).locked);
        EXPECT_FALSE(g().look(2, 1).bold || g().look(2, 1).locked);
    }
}

TEST_F(DimsGrid, PlacedBesideTheActiveRowAndKeptOnTheScreen) {
    prepare(BarlineBuilder().qty(1).size("#5").type("5B").dims({48, 24, 12}).mark("501"));
    // Eight letters beside row 1.
    EXPECT_EQ(g().width(), 1368);
    EXPECT_EQ(g().height(), std::lround((8 * 2.005 + 0.25) * 144));
    EXPECT_EQ(g().top(), std::lround(5.48 * 144));
    EXPECT_EQ(g().left(), std::lround(76.05 * 144));
    // CAD preference line 134 keeps it closer; twelve letters low on the
    // screen move up to stay 3.96 tenths of an inch above the bottom.
    cadpref(134, "Y");
    line(1).typ = "QQ9";
    s().zgrid.SetActiveCell(11, 25);
    s().zgriddimsinputsgetmodify(1);
    const double high = (12 * 2.005 + 0.25) * 144;
    EXPECT_EQ(g().maxRows(), 12);
    EXPECT_EQ(g().left(), std::lround(69.8 * 144));
    EXPECT_EQ(g().height(), std::lround(high));
    EXPECT_EQ(g().top(), std::lround(ui.screenheighttwips - high - 3.96 * 144));
}

TEST_F(DimsGrid, KeysThatLeaveAndThePlusSign) {
    struct Case {
        int row;  // 0 the last
        int key;
        bool leaves;
    };
    for (const Case& c : {Case{1, keyup, true}, Case{0, keyenter, true}, Case{0, keydown, true},
                          Case{2, keyup, false}, Case{1, keydown, false}}) {
        SCOPED_TRACE(c.key);
        open(BarlineBuilder().qty(1).size("#5").type("2").dim('A', 48).dim('B', 96).dim('G', 48).mark("501"));
        const int row = c.row ? c.row : g().maxRows();
        g().SetActiveCell(2, row);
        g().userkey(c.key);
        EXPECT_EQ(s().dimsentryactive, !c.leaves);
        if (!c.leaves) {
            EXPECT_NE(g().activeRow(), row);
        }
        s().zgrid.SetFocus();
    }
    // "+" beeps and is dropped unless settings line 180 or CAD preference line 132 takes it.
    for (int allowed = 0; allowed < 3; ++allowed) {
        SCOPED_TRACE(allowed);
        setting(180, allowed == 1 ? "Y" : "N");
        cadpref(132, allowed == 2 ? "Y" : "N");
        open(BarlineBuilder().qty(1).size("#5").type("2").dim('A', 48).dim('B', 96).dim('G', 48).mark("501"));
        g().usertype("+");
        EXPECT_EQ(ui.beeps(), allowed ? 0 : 1);
        EXPECT_EQ(g().editing(), allowed != 0);
        s().zgrid.SetFocus();
    }
}

TEST_F(DimsGrid, ConversionAidOnADoubleClick) {
    open(BarlineBuilder().qty(1).size("#5").type("2").dim('A', 480).dim('B', 96).dim('G', 48).mark("501"));
    const std::string text = g().GetText(2, 1);
    ui.expectmsgbox(text + "  =  " + app::lengthtotextmode(3048, false) + "  mm", "Conversion Utility", platform::vbOK);
    g().userdblclickcell(2, 1);
    ui.verify();
    // A cell that reads as no length shows nothing.
    g().SetText(2, 2, "");
    g().userdblclickcell(2, 2);
    s().zgrid.SetFocus();
}

TEST_F(DimsGrid, LeavingAppliesTheLineOnlyAfterAChange) {
    open(BarlineBuilder().qty(1).size("#5").type("2").dim('A', 48).dim('B', 96).dim('G', 48).mark("501"));
    s().releasechanged = false;
    s().zgrid.SetFocus();
    EXPECT_FALSE(s().dimsentryactive);
    EXPECT_FALSE(s().releasechanged);
    EXPECT_EQ(line(1).taglen, 0);

    // Typed through the grid: the change applies at once, the line is entered when left.
    open(BarlineBuilder().qty(1).size("#5").type("2").dim('A', 48).dim('B', 96).dim('G', 48).mark("501"));
    line(1).callno = 7;
    s().releasechanged = false;
    g().SetActiveCell(2, 2);
    g().usertype("3-0\r");
    EXPECT_EQ(dim(B), 144);
    EXPECT_EQ(s().editedcallno, 7);
    EXPECT_FALSE(s().releasechanged);
    s().zgrid.SetFocus();
    EXPECT_TRUE(s().releasechanged);
    EXPECT_GT(line(1).taglen, 0);
    EXPECT_EQ(s().zgrid.activeRow(), 2);
}

TEST_F(DimsGrid, ChangeRules) {
    struct Case {
        const char* type;
        int32_t givenslot, given;
        const char* letter;
        const char* typed;
        int32_t slot, want;
        int alerts;
    };
    for (const Case& c : {
             Case{"82A", B, 48, "H", "30<", H, 24, 0},
             Case{"14", B, 96, "H", "=", H, 68, 0},
             Case{"3", C, 1414, "H", "=", H, 1000, 0},
             Case{"2", A, 48, "B", "=", B, 0, 0},
             Case{"3", C, 100, "H", "30<", H, 50, 0},
             Case{"3", C, 100, "K", "30<", 11, 87, 0},
             Case{"3", C, 100, "H", "120<", H, 87, 1},
             Case{"3", C, 100, "H", "90<", H, 0, 2},
             Case{"3", C, 100, "H", "200<", H, 0, 2},
             Case{"3", 11, 40, "H", "45<", H, 40, 0},
             Case{"37", R, 100, "B", "90<", B, 157, 0},
             Case{"37", R, 100, "B", "4<", B, 6, 1},
             Case{"37", R, 0, "B", "4<", B, 0, 1},
             // Type 48 has no leg for an angle: refused.
             Case{"48", B, 100, "H", "30<", H, 0, 1},
             Case{"2", A, 48, "B", "P", B, 0, 1},
             Case{"2", A, 48, "B", "2-0h", B, 96, 0},
         }) {
        SCOPED_TRACE(std::string(c.type) + " " + c.letter + " " + c.typed);
        prepare(BarlineBuilder().qty(1).size("#5").type(c.type).dim(c.givenslot, c.given).mark("501"));
        if (std::string(c.typed) == "P") {  // the pick abandoned
            ui.expectmsgbox("Entity not selected. Try again to pick?\r\n\r\n(If you want to pick 2 points, click NO)", "Pick Entity", platform::vbNo);
            view.esc().esc();
        }
        change(c.letter, c.typed);
        EXPECT_EQ(dim(c.slot), c.want);
        EXPECT_EQ(cell(c.letter), shown(c.want));
        EXPECT_EQ(alerts(), c.alerts);
    }
}

// A negative value is refused as the bar-list grid refuses it: told, and
// the line and the cell keep the value they had.
TEST_F(DimsGrid, NegativeValuesAreRefused) {
    prepare(BarlineBuilder().qty(1).size("#5").type("2").dim(A, 48).dim(B, 96).mark("501"));
    ui.expectmsgbox("B can not be -2-00: a bend dimension is never negative.\r\n\r\nB takes a length of 0 or more "
                    "(such as 2-06, or 0-05 for inches alone), P to pick it, - to work it out, = for a 45-degree "
                    "leg or an angle such as 30<.",
                    "B: -2-00 is a negative length", platform::vbOK);
    change("B", "-2-00");
    ui.verify();
    EXPECT_EQ(dim(B), 96);
    EXPECT_EQ(cell("B"), shown(96));
    EXPECT_EQ(alerts(), 1);
}

// A text that is no length gets the same word as in the bar-list grid.
TEST_F(DimsGrid, TextThatIsNoLengthIsRefused) {
    prepare(BarlineBuilder().qty(1).size("#5").type("2").dim(A, 48).dim(B, 96).mark("501"));
    ui.expectmsgbox("B can not be #5: it is not a length.\r\n\r\nB takes a length of 0 or more "
                    "(such as 2-06, or 0-05 for inches alone), P to pick it, - to work it out, = for a 45-degree "
                    "leg or an angle such as 30<.",
                    "B: #5 is not a length", platform::vbOK);
    change("B", "#5");
    ui.verify();
    EXPECT_EQ(dim(B), 96);
    EXPECT_EQ(cell("B"), shown(96));
}

TEST_F(DimsGrid, RecomputesPicksAndMarks) {
    // "-" with nothing to work from keeps the old value; "+" only with CAD preference line 132.
    prepare(BarlineBuilder().qty(1).size("#5").type("2").dim('A', 48).dim('B', 96).dim('G', 48).mark("501"));
    change("B", "-");
    EXPECT_EQ(dim(B), 96);
    change("B", "+");
    EXPECT_EQ(dim(B), 0);
    cadpref(132, "Y");
    line(1).dim[B] = 96;
    change("B", "+");
    EXPECT_EQ(dim(B), 96);

    // No entity there, then a pick of two points 60 inches apart.
    prepare(BarlineBuilder().qty(1).size("#5").type("2").dim('A', 48).dim('B', 96).dim('G', 48).mark("501"));
    ui.expectmsgbox("Entity not selected. Try again to pick?\r\n\r\n(If you want to pick 2 points, click NO)", "Pick Entity", platform::vbNo);
    view.click(0, 0).click(0, 0).click(36, 48);
    change("A", "P");
    EXPECT_EQ(dim(A), 240);
    EXPECT_EQ(alerts(), 0);

    // Marks: the letter goes, the cell turns red, and a plain value clears it.
    change("G", "1-0H");
    EXPECT_EQ(line(1).fbcrcode, 700);
    EXPECT_EQ(dim(G), 48);
    EXPECT_EQ(g().look(2, rowof("G")).fore, platform::rgb(255, 0, 0));
    change("G", "1-0");
    EXPECT_EQ(line(1).fbcrcode, 0);
    EXPECT_EQ(g().look(2, rowof("G")).fore, platform::rgb(0, 0, 0));
}

TEST_F(DimsGrid, OtherUnitViewShowsConvertedValuesLocked) {
    s().lengthmodeswitched = true;
    prepare(BarlineBuilder().qty(1).size("#5").type("2").dim('A', 480).dim('B', 96).dim('G', 48).mark("501"));
    EXPECT_EQ(g().GetText(2, 1), functioncodes::rightjustifyseven(app::lengthinothermode(480, true)));
    EXPECT_TRUE(g().look(2, 1).locked);
    s().lengthmodeswitched = false;
}

}  // namespace
