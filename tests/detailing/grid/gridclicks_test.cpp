// Clicks and double clicks on the bar-list grid: the callout range of two
// Ca# clicks within 10 seconds, clicks feeding a waiting callout command,
// the jump to a line (the last one, still being typed, included), the
// length conversion, and the refusals to draw a line's bar.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "app/language/text.h"
#include "cad/callouts/choices/calloutchoices.h"
#include "cad/picks/pointpicks.h"
#include "cad/sidefiles/drawnitems.h"
#include "platform/drawing/drawing.h"
#include "support/barlinebuilder.h"
#include "support/scriptedview.h"
#include "support/shownbarlist.h"

namespace {

using testsupport::BarlineBuilder;

class GridClicks : public testsupport::ShownBarlist {
protected:
    void SetUp() override {
        ShownBarlist::SetUp();
        // The callout command shows its choices with the range it got:
        // noted and cancelled.
        ui.onmodal<cad::CADfrmzALinputs>([this](cad::CADfrmzALinputs& f) {
            ranges.emplace_back(std::stoi(app::trimnulls(f.txtLinenumberstart.text())),
                                std::stoi(app::trimnulls(f.txtLinenumberend.text())));
            f.cmdCancel.userclick();
        });
        doc = &testsupport::openreleasedrawing(view);
        // The manual's viewer: the title it was shown with.
        ui.onmodal("frmViewfilebig", [this](platform::Form& f) {
            manualtitle = app::state().printing.viewtitle;
            f.Hide();
        });
    }
    // n straight lines of different lengths, no call numbers.
    static std::vector<datafiles::Barline> plain(int32_t n) {
        std::vector<datafiles::Barline> v(static_cast<std::size_t>(n) + 1);
        for (int32_t i = 1; i <= n; ++i)
            v[static_cast<std::size_t>(i)] = BarlineBuilder().qty(i).size("#5").taglen(96 + 4 * i);
        return v;
    }
    int alerts() { return static_cast<int>(ui.sounds().size()); }
    // The bars drawn: polylines in the drawing.
    std::vector<platform::Entity*> bars() const {
        std::vector<platform::Entity*> found;
        for (platform::Entity* e : doc->modelspace())
            if (e->kind == platform::EntityKind::Polyline2d) found.push_back(e);
        return found;
    }
    testsupport::ScriptedView view;
    platform::Document* doc = nullptr;
    std::string manualtitle;
    std::vector<std::pair<int, int>> ranges;  // of the callout choices shown
};

TEST_F(GridClicks, CalloutRangeFromTwoCaClicks) {
    auto v = plain(6);
    v[2].callno = 3;
    v[3].callno = 3;
    v[5].callno = 7;
    v[6].callno = 7;
    // Second click 4 seconds later: lines 2 to 6.
    load(v);
    s().zgrid_Click(5, 2);
    EXPECT_TRUE(s().calloutrangeready);
    clock.advance(4);
    s().zgrid_Click(5, 5);
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0], std::make_pair(2, 6));
    EXPECT_FALSE(s().calloutrangeready);
    // Clicked in the other order the range is the same way round.
    s().zgrid_Click(5, 6);
    s().zgrid_Click(5, 3);
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[1], std::make_pair(3, 5));
    // 12 seconds apart: two ranges started, no callout.
    s().zgrid_Click(5, 2);
    clock.advance(12);
    s().zgrid_Click(5, 5);
    EXPECT_EQ(ranges.size(), 2u);
    EXPECT_TRUE(s().calloutrangeready);
    EXPECT_EQ(s().calloutrangefirst, 5);
    EXPECT_EQ(s().calloutrangelast, 0);
    // A second click on a line without a call number: the alert, and the
    // range is given up.
    const int before = alerts();
    s().zgrid_Click(5, 4);
    EXPECT_EQ(alerts(), before + 1);
    EXPECT_FALSE(s().calloutrangeready);
    EXPECT_EQ(ranges.size(), 2u);
    s().zgrid_Click(5, 2);  // the next click starts afresh
    EXPECT_TRUE(s().calloutrangeready);
    EXPECT_EQ(s().zgrid.activeRow(), 2);
    EXPECT_EQ(s().zgrid.activeCol(), 5);
}

TEST_F(GridClicks, AFirstClickLongAgoIsNotRecentAfterMidnight) {
    auto v = plain(3);
    v[1].callno = 1;
    v[3].callno = 2;
    load(v);
    clock.set(86395);  // 23:59:55
    s().zgrid_Click(5, 1);
    clock.advance(86400 + 2);  // the next day, 2 seconds later in the day
    s().zgrid_Click(5, 3);
    EXPECT_TRUE(ranges.empty());
    EXPECT_EQ(s().calloutrangefirst, 3);
}

TEST_F(GridClicks, ClicksFeedAWaitingCalloutCommand) {
    load(plain(6));
    s().zactivaterowcol(1, 15);
    s().calloutcommandrunning = true;
    s().zgrid_Click(15, 4);
    s().zgrid_Click(15, 6);
    EXPECT_EQ(s().calloutstartline, 4);
    EXPECT_EQ(s().calloutendline, 6);
    EXPECT_EQ(s().zgrid.activeRow(), 1);
    s().calloutcommandrunning = false;
}

TEST_F(GridClicks, JumpToALine) {
    struct Case {
        const char* answer;
        int wantrow;  // grid row of the cursor afterwards
        int32_t wanttop;
    } cases[] = {
        {"12", 12, 1}, {"60", 0, 0}, {"0", 3, 1}, {"abc", 3, 1}, {"61", 3, 1}, {"", 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        load(plain(60));
        ui.expectinputbox("Enter Line Number to Jump To (1 to 60)", "Go Directly to a Line Number", c.answer);
        s().zgrid_DblClick(9, 3);
        const int32_t top = c.wanttop != 0 ? c.wanttop : s().pagetopforline(60);
        EXPECT_EQ(s().topline(), top);
        EXPECT_EQ(s().zgrid.activeRow(), c.wantrow != 0 ? c.wantrow : s().gridrowforline(60));
        EXPECT_EQ(s().zgrid.activeCol(), c.wantrow == 3 ? 9 : 11);
    }
}

// The last line being typed (its Qty given, the line not finished) is where
// the jump lands when its number is asked for, with no new line after it.
TEST_F(GridClicks, JumpToTheLineBeingTyped) {
    struct Case {
        const char* answer;
        int32_t wantline;
    } cases[] = {{"15", 15}, {"14", 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        load(plain(14));
        s().zactivaterowcol(15, 11);  // the empty row after the last line
        s().zgrid.SetActiveCell(15, 15);
        s().zgrid.usertype("8");
        s().zgrid_Change(15, 15);
        ASSERT_EQ(s().barlist().size(), 16u);
        ui.expectinputbox("Enter Line Number to Jump To (1 to 15)", "Go Directly to a Line Number", c.answer);
        s().zgrid_DblClick(9, 3);
        EXPECT_EQ(s().lineforgridrow(s().zgrid.activeRow()), c.wantline);
        EXPECT_EQ(s().zgrid.activeCol(), 11);
        EXPECT_EQ(s().barlist().size(), 16u);  // no line 16 opened
        EXPECT_EQ(line(15).qty, 8);
    }
}

TEST_F(GridClicks, LengthConversion) {
    auto v = plain(2);
    v[1].taglen = 480;
    v[2].taglen = 0;
    load(v);
    ui.expectmsgbox("10-00  =    3048  mm", "Conversion Utility", platform::vbOK);
    s().zgrid_DblClick(18, 1);
    // No length: nothing shown.
    s().zgrid_DblClick(18, 2);
    // A metric job showing 3048 mm gives ten feet.
    app::state().core.lengthmetric = true;
    app::state().core.lengthimperial = false;
    s().zgrid.SetText(18, 1, "  3048");
    // The cell's text as it stands, then the standard feet-inch text with
    // its quarter digit blank.
    ui.expectmsgbox("  3048 mm  =  10-00 ", "Conversion Utility", platform::vbOK);
    s().zgrid_DblClick(18, 1);
}

TEST_F(GridClicks, LinesThatCannotBeDrawn) {
    auto v = plain(4);
    v[1].functiongroup = 2;
    v[2].callno = 5;
    v[3].callno = 5;
    v[4].typ = "46A";
    load(v);
    const std::string tail = "\r\n\r\nThis particular Barline can not be drawn as a true callout!\r\n\r\n"
                             "Instead, please try Right-clicking to draw this bar.";
    ui.expectmsgbox("This barline is part of a function group, and therefore can not be drawn." + tail,
                    "Barline can not be drawn", platform::vbOK);
    ui.expectmsgbox("This barline is already part of a multi-line callout, and therefore can not be drawn." + tail,
                    "Barline can not be drawn", platform::vbOK);
    ui.expectmsgbox("Bend Type 46A\r\n\r\nThis particular Bend type can not be drawn!", "Bend type can not be drawn",
                    platform::vbOK);
    const int before = alerts();
    for (int row : {1, 2, 4}) s().zgrid_DblClick(21, row);
    EXPECT_EQ(alerts(), before + 3);
    EXPECT_TRUE(bars().empty());
    EXPECT_TRUE(view.prompts.empty());
}

TEST_F(GridClicks, DrawingALineBar) {
    auto v = plain(3);
    v[2] = BarlineBuilder(v[2]).type("17").dim('B', 48).dim('C', 144).dim('D', 48);
    v[1].callno = 6;
    load(v);
    // Both points picked: the bar is drawn with the next call number.
    view.click(1, 2).click(5, 2);
    ui.expectinputboxtitled("Draw bar in SECTION VIEW or PLAN VIEW or 3D?", "");
    s().zgrid_DblClick(21, 2);
    ASSERT_EQ(bars().size(), 1u);
    EXPECT_EQ(bars()[0]->vertices.size(), 4u);
    EXPECT_EQ(line(2).callno, 7);
    EXPECT_EQ(cad::drawnitem(7).drawnx, 1.0);
    EXPECT_EQ(line(2).calloutondrawing, -1);
    EXPECT_EQ(view.prompts,
              (std::vector<std::string>{"Draw Bar - Pick the (lower left) INSERTION POINT",
                                        "Draw Bar - Pick a ROTATION (alignment) POINT"}));
    ASSERT_TRUE(view.bases[1]);
    EXPECT_EQ(std::make_pair(view.bases[1]->x, view.bases[1]->y), std::make_pair(1.0, 2.0));
    EXPECT_FALSE(s().dblclickbusy);
    // Drawn again: the old bar goes.
    view.click(1, 2).click(5, 2);
    ui.expectinputboxtitled("Draw bar in SECTION VIEW or PLAN VIEW or 3D?", "");
    s().zgrid_DblClick(21, 2);
    EXPECT_EQ(bars().size(), 1u);
    // An abandoned pick draws nothing and sounds the alert.
    const int before = alerts();
    view.esc();
    s().zgrid_DblClick(21, 2);
    EXPECT_EQ(bars().size(), 1u);
    EXPECT_EQ(alerts(), before + 1);
}

TEST_F(GridClicks, CaAndCodeDoubleClicks) {
    auto v = plain(4);
    v[2].callno = 3;
    v[3].callno = 3;
    v[4].code = "LINE";
    v[1] = datafiles::Barline{};  // blank: leaving it gives it no call number
    load(v);
    // Ca#: the callout of the line's call number, lines 2 to 3, also
    // after the click that comes before a double click.
    s().zgrid_DblClick(5, 3);
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0], std::make_pair(2, 3));
    s().zgrid.usercellclick(5, 3);
    s().zgrid.userdblclickcell(5, 3);
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[1], std::make_pair(2, 3));
    EXPECT_FALSE(s().calloutrangeready);
    // Without a call number only the alert.
    const int before = alerts();
    s().zgrid_DblClick(5, 1);
    EXPECT_EQ(alerts(), before + 1);
    EXPECT_EQ(ranges.size(), 2u);
    // Code: the manual of a function code.
    s().zgrid_DblClick(11, 4);
    EXPECT_NE(manualtitle.find(" LINE: Guidelines"), std::string::npos) << manualtitle;
}

TEST_F(GridClicks, AnEmptyCodeCellListsTheFunctionCodes) {
    auto v = plain(4);
    v[3] = datafiles::Barline{};
    v[4].code = "LINE";
    v[4].szgr = "#5";
    load(v);
    // While the list waits: note it, then act as the user.
    int opened = 0;
    std::function<void()> user;
    ui.ondoevents = [&] {
        if (!s().lstFunctioncodes.visible() || !user) return;
        ++opened;
        EXPECT_EQ(s().lstFunctioncodes.listCount(), 35);
        auto act = std::exchange(user, nullptr);
        act();
    };
    auto pickrow = [&](int row) { return [&, row] { s().lstFunctioncodes.setSelected(row, true); }; };

    // A double click on a blank line's Code cell, the comment code picked:
    // it lands in the line and its cell.
    user = pickrow(26);
    s().zgrid_DblClick(11, 3);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(app::trimnulls(line(3).code.raw()), "C");
    EXPECT_EQ(app::trimnulls(s().zcelltext(3, 11)), "C");
    EXPECT_FALSE(s().lstFunctioncodes.visible());

    // On a bar line's empty Code cell, the list left without a pick: the
    // line and its cell stay as they were.
    user = [&] { s().lstFunctioncodes_LostFocus(); };
    s().zgrid_DblClick(11, 2);
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(line(2).code.isblank());
    EXPECT_EQ(line(2).qty, 2);
    EXPECT_EQ(app::trimnulls(s().zcelltext(2, 11)), "");

    // "Z" typed there opens the same list; the comment code picked, the bar
    // line is converted after the warning.
    ui.expectmsgboxtitled("Barline is about to be changed to a function code or comment", platform::vbYes);
    user = pickrow(26);
    s().zgrid.SetActiveCell(11, 2);
    s().zgrid.usertype("Z\r");
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(app::trimnulls(line(2).code.raw()), "C");
    EXPECT_EQ(app::trimnulls(s().zcelltext(2, 11)), "C");

    // A function line's Code cell still shows the manual, and no list.
    s().zgrid_DblClick(11, 4);
    EXPECT_EQ(opened, 3);
    EXPECT_NE(manualtitle.find(" LINE: Guidelines"), std::string::npos) << manualtitle;
    ui.ondoevents = nullptr;
}

TEST_F(GridClicks, NothingInAReadOnlyRun) {
    auto v = plain(3);
    v[1].callno = 1;
    load(v);
    s().zactivaterowcol(1, 15);
    app::state().core.readonlysession = true;
    s().zgrid_Click(5, 1);
    s().zgrid_DblClick(9, 3);  // no question asked
    EXPECT_FALSE(s().calloutrangeready);
    EXPECT_EQ(s().zgrid.activeRow(), 1);
    EXPECT_EQ(s().zgrid.activeCol(), 15);
    app::state().core.readonlysession = false;
}

}  // namespace
