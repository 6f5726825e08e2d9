// The checks run when the cursor leaves a row of the bar-list grid: call
// numbers, the mark checks, long straight bars split into stock bars,
// widths of bent bars, the timed weight refresh and the callout redraws.
#include <gtest/gtest.h>

#include <memory>

#include "app/units/lengths.h"
#include "app/state/state.h"
#include "bending/lengths/bentwidth.h"
#include "app/language/text.h"
#include "cad/connection/cadconnection.h"
#include "cad/sidefiles/drawnitems.h"
#include "datafiles/settings/settings.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/forms/ui.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/detailingsetup.h"
#include "support/drawncallouts.h"
#include "support/scriptedview.h"
#include "support/temproot.h"

namespace {

using testsupport::setting;
using testsupport::cadpref;

using detailing::CADfrmBarlst;
using testsupport::BarlineBuilder;

// The code handed to zgrid.userkey for the move down; LeavingKeys has 40 among the keys that count
// as leaving a line.
constexpr int keydown = 40;

// Each test gets its own screen over a temporary root and a scripted drawing. load() puts a bar
// list on the grid, the test queues the prompts it expects in ui, and leave() or a direct call of
// one check runs the code; results are read back from the list, the grid or the drawing.
class LeavingLine : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
        screen = std::make_unique<CADfrmBarlst>();
        screen->setupgrid();
        testsupport::opencalloutdrawing(view, root);
    }
    // The drawing document and the application are reached through cad functions and are not
    // members of the fixture, so they are emptied by hand, after the screen and before the base
    // class is torn down.
    void TearDown() override {
        screen.reset();
        cad::caddoc().reset();
        cad::cadapp().reset();
        AppTest::TearDown();
    }
    // The callouts drawn since, gone again: how many texts each had.
    static std::size_t takedrawn(int32_t callno) {
        // The texts are gathered before they are deleted, so the returned count is not touched by
        // the deletes and the next call counts only what was drawn in between.
        const auto drawn = testsupport::tiedtexts(callno);
        for (platform::Entity* e : drawn) e->Delete();
        return drawn.size();
    }
    CADfrmBarlst& s() { return *screen; }

    // Lines 1 to n: quantity = line number, #5, 10 feet.
    static std::vector<datafiles::Barline> plain(int32_t n) {
        // Slot 0 is a blank placeholder that keeps index and line number equal, so plain(3) holds
        // four entries. Lengths are in quarter inches: 480 / 4 = 120 inches, or 10 feet.
        std::vector<datafiles::Barline> lines(static_cast<std::size_t>(n) + 1);
        for (int32_t i = 1; i <= n; ++i)
            lines[static_cast<std::size_t>(i)] = BarlineBuilder().qty(i).size("#5").taglen(480).cutlen(480);
        return lines;
    }
    // Takes the list by value, so a test can change its own copy and load it again. Slot 0 has to
    // be there: the last line is the size less one, and an empty vector would give -1.
    void load(std::vector<datafiles::Barline> lines) {
        s().barlist() = std::move(lines);
        int32_t last = static_cast<int32_t>(s().barlist().size()) - 1;
        s().resetarraytotallines(last);
        s().renumberlines();
        s().showpageforline(1);
        s().zactivaterowcol(1, 15);
    }
    // The cursor stands on the line's row (on the first page) and moves
    // down off it.
    void leave(int32_t line) {
        const int32_t row = s().gridrowforline(line);
        s().zgrid.SetActiveCell(15, row);
        // Set to match the active cell, so the key press that follows counts as a move off this
        // line whatever row an earlier step left here.
        s().currentgridrow = row;
        s().zgrid.userkey(keydown);
    }
    // A reference into the screen's own vector: writes change the loaded list at once, and after
    // another load() it has to be fetched anew.
    datafiles::Barline& line(int32_t i) { return s().barlist()[static_cast<std::size_t>(i)]; }
    int32_t lines() { return static_cast<int32_t>(s().barlist().size()) - 1; }

    testsupport::TempRoot root{"C"};
    testsupport::ScriptedView view;
    std::unique_ptr<CADfrmBarlst> screen;
};

TEST_F(LeavingLine, LeavingKeys) {
    for (int key : {38, 40, 33, 34, 36, 35, 45, 46, 107}) EXPECT_TRUE(detailing::Isleavinglinekey(key)) << key;
    for (int key : {187, 13, 9, 48, 65}) EXPECT_FALSE(detailing::Isleavinglinekey(key)) << key;
}

TEST_F(LeavingLine, CallNumbers) {
    struct Case {
        const char* what;
        int32_t leaving;       // the line left
        bool calloutdrawn;     // lines of call number 4 have their callout on the drawing
        int16_t wantcallno;
        int16_t wantgroup;
        bool wantredraw;
    } cases[] = {
        {"between two lines of 4, callout drawn", 3, true, 4, 2, true},
        {"between two lines of 4, nothing drawn", 3, false, 4, 2, false},
        {"first line: the next number", 1, true, 9, 0, false},
        {"last line: the next number", 6, true, 9, 0, false},
        {"a blank line gets none", 5, true, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto v = plain(6);
        v[2].callno = 4;
        v[2].functiongroup = 2;
        v[2].calloutondrawing = c.calloutdrawn ? -1 : 0;
        v[4].callno = 4;
        v[4].functiongroup = 2;
        v[5] = datafiles::Barline{};
        v[6].callno = 0;
        v[1].callno = 0;
        v[3].callno = 0;
        // The highest call number in use is 8 (a line out of the way).
        v.push_back(BarlineBuilder().qty(7).size("#5").taglen(480).cutlen(480));
        v[7].callno = 8;
        if (c.leaving == 6) v.pop_back(), v[2].callno = 8, v[4].callno = 4;
        load(v);
        testsupport::savedcallout(4, 6);
        leave(c.leaving);
        EXPECT_EQ(line(c.leaving).callno, c.wantcallno);
        EXPECT_EQ(line(c.leaving).functiongroup, c.wantgroup);
        // The callout of 4 drawn again over its lines, the one left with them.
        EXPECT_EQ(takedrawn(4), c.wantredraw ? 3u : 0u);
        // Cleared once the checks have run to their end; LongBarSplitThroughTheGrid shows it kept
        // when a split stops them early.
        EXPECT_EQ(s().editedcallno, 0);
    }
    // A marked line without pieces gets no call number.
    auto v = plain(3);
    v[2].qty = 0;
    v[2].mark = "501";
    load(v);
    ui.expectmsgbox("Warning: Quantity is empty!", "Line 2 WARNING!", platform::vbOK);
    ui.expectmsgbox("For the duration of this ZORVA 97 session (until you exit ZORVA 97):\r\n\r\n"
                    "Do you want to Turn OFF checking of lines with Zero Quantity?",
                    "Quantity is Zero", platform::vbNo);
    leave(2);
    EXPECT_EQ(line(2).callno, 0);
    // No call number past the highest 16-bit one.
    v = plain(3);
    v[1].callno = 32767;
    load(v);
    leave(2);
    EXPECT_EQ(line(2).callno, 0);
    // An index out of the list is left alone.
    s().Leavingline(0);
    s().Leavingline(99);
}

TEST_F(LeavingLine, NoNextMarkInARangeList) {
    setting(605, "Y");
    auto fixture = [] {
        auto v = plain(3);
        v[2] = BarlineBuilder().qty(2).size("#5").type("17").dim('B', 24).dim('C', 48).dim('D', 24);
        return v;
    };
    // A bent line without a mark is offered the next mark...
    load(fixture());
    ui.expectinputbox("The letter N means next Mark within this bar size,\r\nfor example 601 602 401 402 403 etc.\r\n\r\n"
                      "The letters NN means next Mark ignoring bar size,\r\nfor example 601 402 503 304\r\n\r\n"
                      "If you want to generate the Next Mark for this line,\r\n\r\nthen type N or NN below:",
                      "Mark is EMPTY on line 2", "N");
    ui.expectmsgbox("For the duration of this ZORVA 97 session (until you exit ZORVA 97):\r\n\r\n"
                    "Do you want to set the Empty Mark of new lines WITHOUT ASKING",
                    "AUTOMATICALLY Replace Empty Marks with Next Mark?", platform::vbNo);
    leave(2);
    // N counts within the bar size: a #5 bar in a list without marks gets 5 followed by 01.
    EXPECT_EQ(app::trimnulls(line(2).mark.raw()), "501");
    // ...but not when line 1 is a RANG line.
    auto v = fixture();
    v[1].code = "RANG";
    load(v);
    // No prompt is queued here, and the blank mark below also rules out a mark filled in without
    // asking.
    leave(2);
    EXPECT_TRUE(line(2).mark.isblank());
}

TEST_F(LeavingLine, MarkAgainstSize) {
    auto v = plain(13);
    // The mark starts with 6 while the bar is a #5, which is the mismatch the check looks for.
    v[12].mark = "601";
    load(v);
    // The check runs only while this setting is on, so the test stops here if it does not start
    // that way.
    ASSERT_TRUE(app::state().settings.markstartswithsize);
    ui.expectmsgbox("WARNING: Mark does Not Match the Size on Line 12!!\r\n\r\nDo you want to Turn Mark Checking Off?",
                    "Mark does not match size", platform::vbNo);
    leave(12);
    EXPECT_TRUE(app::state().settings.markstartswithsize);
    ui.expectmsgbox("WARNING: Mark does Not Match the Size on Line 12!!\r\n\r\nDo you want to Turn Mark Checking Off?",
                    "Mark does not match size", platform::vbYes);
    // Yes switches the setting itself off, which is why the third leave has no prompt queued.
    leave(12);
    EXPECT_FALSE(app::state().settings.markstartswithsize);
    leave(12);  // no more questions
}

TEST_F(LeavingLine, ClickingAnotherRowLeavesTheLine) {
    auto v = plain(13);
    v[12].mark = "601";
    load(v);
    s().zgrid.SetActiveCell(15, 12);
    s().currentgridrow = 12;
    ui.expectmsgbox("WARNING: Mark does Not Match the Size on Line 12!!\r\n\r\nDo you want to Turn Mark Checking Off?",
                    "Mark does not match size", platform::vbNo);
    // The column comes first and the row second. The press on row 3 has to run the checks for row
    // 12, still held in currentgridrow, and then move that value on to 3.
    s().zgrid.userpresscell(18, 3);
    // Verified at once, so the warning is tied to the press and not to the moves further down.
    ui.verify();
    EXPECT_EQ(s().currentgridrow, 3);
    EXPECT_EQ(s().zgrid.activeRow(), 3);
    // The next move leaves line 3, not line 12 again; moving within the row leaves nothing.
    s().zgrid.userpresscell(19, 3);
    s().zgrid.userkey(keydown);
    EXPECT_EQ(s().currentgridrow, 4);
}

TEST_F(LeavingLine, RefusedMarkCopyMustChange) {
    for (const char* opt : {"Y", "N"}) {
        SCOPED_TRACE(opt);
        setting(120, opt);
        auto v = plain(13);
        v[12].mark = "501";
        load(v);
        s().zactivateindex(12, 15);
        // Set by hand in place of a mark copy that was turned down; leaving the line has to use
        // the flag up.
        s().markcopyrefused = true;
        // Setting 120 decides only whether the message is shown. The replaced mark, the cleared
        // flag and the one sound are expected with Y and with N.
        if (std::string(opt) == "Y")
            ui.expectmsgbox("Other line(s) with Mark 501 now have DIFFERENT DATA!\r\n\r\nYou must change the mark on LINE 12 NOW!!",
                            "Line 12 -- You MUST Change Mark 501", platform::vbOK);
        const std::size_t sounds = ui.sounds().size();
        s().zgrid.userkey(keydown);
        EXPECT_EQ(app::trimnulls(line(12).mark.raw()), "changeme");
        EXPECT_FALSE(s().markcopyrefused);
        EXPECT_EQ(ui.sounds().size(), sounds + 1);
        // The new mark has to reach the grid cell as well as the list, or the user would go on
        // seeing 501.
        EXPECT_EQ(app::trimnulls(s().zgrid.GetText(20, s().gridrowforline(12))), "changeme");
    }
}

TEST_F(LeavingLine, WideBentBar) {
    // A U bar 10 feet across with 25-foot legs lies tilted on the table.
    auto v = plain(13);
    v[12] = BarlineBuilder().qty(2).size("#5").type("17").dim('B', 1200).dim('C', 480).dim('D', 1200).mark("501");
    setting(343, "");
    load(v);
    // The expected figure comes from bentbarwidth itself, so the test pins when the warning
    // appears and how it is worded, not the width. It works on a copy to keep the listed line out
    // of the calculation.
    auto width = [&] {
        datafiles::Barline copy = line(12);
        return app::lengthtotext(bending::bentbarwidth(copy));
    };
    ASSERT_EQ(app::state().settings.arcsplitlength, 352);
    ui.expectmsgbox("Type 17, Mark 501 May be too wide, width = " + width(), "Line  12 WARNING!", platform::vbOK);
    leave(12);
    // A limit below 3-08 counts as 7-04 too.
    setting(343, "2-00");
    // 2-00 is 96 quarter inches and 3-08 is 176, so the typed limit is passed over and 352 holds
    // again.
    ASSERT_EQ(app::state().settings.arcsplitlength, 352);
    ui.expectmsgbox("Type 17, Mark 501 May be too wide, width = " + width(), "Line  12 WARNING!", platform::vbOK);
    leave(12);
    // 11-00 is 528 quarter inches. No warning is queued for this leave, so the same bar has to
    // pass.
    setting(343, "11-00");
    leave(12);
}

TEST_F(LeavingLine, TimedWeightRefreshCrossesMidnight) {
    cadpref(74, "10");
    load(plain(3));
    s().zactivaterowcol(1, 15);
    // 23:55: the last refresh; 00:10 the next day is 15 minutes later.
    clock.setautostep(0);
    clock.set(23 * 3600 + 55 * 60);
    s().cmdtotwtrefreshsub();
    const double at = s().lastweightrefresh;
    // This brings the clock to midnight, 5 minutes after the refresh and short of the 10 set in
    // preference 74, so the stored moment must not change.
    clock.advance(5 * 60);
    s().Leavingline(1);
    EXPECT_EQ(s().lastweightrefresh, at);
    const int beeps = ui.beeps();
    clock.advance(10 * 60);
    s().Leavingline(1);
    // Greater although the time of day has dropped from 23:55 to 00:10, so the stored moment has
    // to take the day into account.
    EXPECT_GT(s().lastweightrefresh, at);
    EXPECT_EQ(ui.beeps(), beeps + 1);
    // Line 74 at 0: never.
    cadpref(74, "0");
    // An hour is far past the 10 minutes used before, so only the 0 can be holding the refresh
    // back.
    clock.advance(3600);
    const double last = s().lastweightrefresh;
    s().Leavingline(1);
    EXPECT_EQ(s().lastweightrefresh, last);
}

TEST_F(LeavingLine, MatchingMarkCallouts) {
    auto v = plain(5);
    // Lines 2 and 3 share call number 3; line 4's callout is in the
    // detailing format; line 5 has call number 5.
    for (int i : {1, 2, 3, 4, 5}) {
        v[static_cast<std::size_t>(i)] = BarlineBuilder().qty(i).size("#5").type("17").dim('B', 24).dim('C', 48).dim('D', 24).mark("501").taglen(96);
        // The call numbers become 1, 3, 3, 4 and 5. The question counts callouts, not lines:
        // number 3 counts once for its two lines and number 5 once, which gives the 2 in the
        // message.
        v[static_cast<std::size_t>(i)].callno = static_cast<int16_t>(i == 2 ? 3 : i);
        v[static_cast<std::size_t>(i)].calloutondrawing = -1;
    }
    for (int answer : {platform::vbNo, platform::vbYes}) {
        for (int16_t callno : {3, 5}) {
            testsupport::savedcallout(callno, 7);
            // marks is a copy of the stored record, so the changed option has no effect until
            // setdrawnitem writes it back.
            cad::Drawnitemrecord marks = cad::drawnitem(callno);
            marks.drawnopts[7] = -1;
            cad::setdrawnitem(callno, marks);
        }
        testsupport::savedcallout(4, cad::detailingcalloutstate);
        load(v);
        // Stands for a mark just edited on the line being left. It is emptied whichever answer is
        // given, so a No also settles the question.
        s().changedmarktext = "501";
        ui.expectmsgbox("Mark = 501\r\n\r\nThere are 2 (non-detailing format) Callouts on the Drawing with this Mark\r\n\r\n"
                        "Do you want to Re-generate all of these cad Drawing text callouts?\r\n\r\n",
                        "Mark = 501 Change Matching Mark Callouts on Drawing?", answer);
        s().leavinglineredocalloutmaybe(1);
        EXPECT_TRUE(s().changedmarktext.empty());
        // Yes: the two table callouts are drawn again, not the detailing one.
        const bool yes = answer == platform::vbYes;
        // Besides checking, takedrawn removes the new texts, so nothing drawn for one answer can
        // be counted for the next.
        EXPECT_EQ(takedrawn(3) > 0, yes);
        EXPECT_EQ(takedrawn(5) > 0, yes);
        EXPECT_EQ(takedrawn(4), 0u);
    }
}

TEST_F(LeavingLine, FlatArcShipsStraight) {
    // A #5 arc of 20-foot radius, 12 feet long.
    auto v = plain(3);
    v[2] = BarlineBuilder().qty(2).size("#5").type("9").dim('B', 576).dim('R', 960).taglen(576).mark("501");
    // With Y the arc keeps its type and no question is queued; with N the user is asked, and the
    // Yes below turns the line into a straight bar.
    setting(450, "Y");
    load(v);
    leave(2);
    EXPECT_EQ(app::trimnulls(line(2).typ.raw()), "9");
    setting(450, "N");
    load(v);
    ui.expectmsgbox("LINE 2: Do you want this Type 9 bar to ship as a straight bar?", "Type 9 Bar Can Ship Straight",
                    platform::vbYes);
    leave(2);
    EXPECT_TRUE(line(2).typ.isblank());
    // The length along the arc, 576 quarter inches or 12 feet, stays as the length of the straight
    // bar.
    EXPECT_EQ(line(2).taglen, 576);
    EXPECT_EQ(line(2).dim[12], 0);
    EXPECT_EQ(app::trimnulls(s().zgrid.GetText(21, 2)), "");
}

// ---------------------------------------------------------------- long straight bars

TEST_F(LeavingLine, LongBarSplitThroughTheGrid) {
    auto v = plain(3);
    // 3360 quarter inches are 70 feet, 10 over the limit named in the prompt.
    v[2] = BarlineBuilder().qty(3).size("#8").taglen(3360).cutlen(3360).mark("801");
    v[2].callno = 4;
    v[2].calloutondrawing = -1;
    load(v);
    testsupport::savedcallout(4, 6);
    // Marks callout 4 as waiting for a redraw, so the checks after the split can show whether the
    // redraw was held back.
    s().editedcallno = 4;
    ui.expectinputbox("Warning: Tag length is over 60 feet!\r\nsplit line?", "Line 2", "60-0,2-6");
    leave(2);
    // The split ends the checks: no callout is redrawn yet.
    EXPECT_EQ(takedrawn(4), 0u);
    EXPECT_EQ(s().editedcallno, 4);
    ASSERT_EQ(lines(), 4);
    EXPECT_EQ(line(2).qty, 3);
    EXPECT_EQ(line(2).taglen, 2880);
    EXPECT_EQ(app::trimnulls(line(2).comment.raw()), "3 runs, Lap 30\"");
    EXPECT_EQ(line(3).qty, 3);
    // 3360 less the 2880 of the full bar leaves 480; the lap of 2-6, 30 inches or 120 quarter
    // inches, makes it 600.
    EXPECT_EQ(line(3).taglen, 600);
    const std::string note = app::trimnulls(line(3).comment.raw());
    EXPECT_TRUE(note.starts_with("1 run=1x")) << note;
    EXPECT_TRUE(note.ends_with("+ 1 short")) << note;
    EXPECT_EQ(app::trimnulls(line(3).mark.raw()), "801");
    EXPECT_EQ(line(4).qty, 3);
    // The stored line number has to follow the move, or it would still say 3.
    EXPECT_EQ(line(4).line, 4);
}

TEST_F(LeavingLine, LongBarSplitAnswers) {
    struct Case {
        const char* what;
        const char* size;
        const char* type;
        const char* code;
        int32_t taglen;
        const char* s183;
        const char* s156;
        const char* prompt;  // "" no question
        const char* answer;
        bool wantsplit;
        // Entry k of both lists belongs to dwork[k + 1], as slot 0 holds no line there either.
        // Both stay empty for cases that do not split.
        std::vector<int32_t> wantqty, wantlen;
        const char* wantnote1;
    } cases[] = {
        {"two stocks less a lap", "#8", "", "", 2 * 2880 - 120, "", "N", "over 60 feet!", "60-0,2-6", true,
         {6}, {2880}, "3 runs, Lap 30\""},
        {"stock longer than the bar", "#8", "", "", 3360, "", "N", "over 60 feet!", "80-0,2-6", true, {3}, {3360},
         "3 runs"},
        {"lap equal to the stock", "#8", "", "", 3360, "", "N", "over 60 feet!", "2-6,2-6", false, {}, {}, ""},
        {"no comma", "#8", "", "", 3360, "", "N", "over 60 feet!", "60-0", false, {}, {}, ""},
        {"comma first", "#8", "", "", 3360, "", "N", "over 60 feet!", ",2-6", false, {}, {}, ""},
        {"comma last", "#8", "", "", 3360, "", "N", "over 60 feet!", "60-0,", false, {}, {}, ""},
        {"cancelled", "#8", "", "", 3360, "", "N", "over 60 feet!", "", false, {}, {}, ""},
        {"the 40-foot rule", "#8", "", "", 45 * 48, "", "Y", "over 40 feet!", "", false, {}, {}, ""},
        {"own limit over the 40-foot rule", "#8", "", "", 45 * 48, "50", "Y", "over 50 feet!", "", false, {}, {}, ""},
        {"negative limit: 40-foot rule only", "#8", "", "", 45 * 48, "-5", "Y", "over 40 feet!", "", false, {}, {},
         ""},
        {"under the limit", "#8", "", "", 2880, "", "N", "", "", false, {}, {}, ""},
        {"bent", "#8", "17", "", 4000, "", "N", "", "", false, {}, {}, ""},
        {"function line", "#8", "", "LINE", 4000, "", "N", "", "", false, {}, {}, ""},
        {"not a rebar", "ZZ9", "", "", 4000, "", "N", "", "", false, {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setting(183, c.s183);
        setting(156, c.s156);
        auto v = plain(2);
        // Three pieces throughout. In the first case 2 x 2880 - 120 = 5640 is covered exactly by
        // two lapped stock bars, so 3 pieces become 6 and no short bar is left. A stock of 80-0,
        // or 3840, is longer than the 3360 needed, so one line of 3360 remains and its note names
        // no lap.
        v[1] = BarlineBuilder().qty(3).size(c.size).type(c.type).code(c.code).taglen(c.taglen);
        load(v);
        if (*c.prompt)
            ui.expectinputbox(std::string("Warning: Tag length is ") + c.prompt + "\r\nsplit line?", "Line 1", c.answer);
        int32_t at = 1;
        // Starts as true, so the cases without a split pass only if the call itself writes false.
        bool split = true;
        s().longstraightbarmaybesplit(at, split);
        EXPECT_EQ(split, c.wantsplit);
        ui.verify();
        if (!c.wantsplit) continue;
        // The exact size also rules out an extra short-bar line.
        ASSERT_EQ(s().dwork.size(), c.wantqty.size() + 1);
        for (std::size_t k = 0; k < c.wantqty.size(); ++k) {
            EXPECT_EQ(s().dwork[k + 1].qty, c.wantqty[k]);
            EXPECT_EQ(s().dwork[k + 1].taglen, c.wantlen[k]);
        }
        EXPECT_EQ(app::trimnulls(s().dwork[1].comment.raw()), c.wantnote1);
    }
}

TEST_F(LeavingLine, LongBarSplitInAMetricJob) {
    // 21,336 mm is 70 feet: over the limit once in quarter inches.
    app::state().core.lengthmetric = true;
    // Both flags are changed, as they describe the same choice and have to stay opposites.
    app::state().core.lengthimperial = false;
    auto v = plain(2);
    v[1] = BarlineBuilder().qty(2).size("#8").taglen(21336);
    load(v);
    ui.expectinputbox("Warning: Tag length is over 60 feet!\r\nsplit line?", "Line 1", "18288,762");
    int32_t at = 1;
    bool split = false;
    s().longstraightbarmaybesplit(at, split);
    ASSERT_TRUE(split);
    ASSERT_EQ(s().dwork.size(), 3u);
    EXPECT_EQ(s().dwork[1].taglen, 18288);
    // 21336 - 18288 leaves 3048 mm, and the lap of 762 makes it 3810. The answer is typed in
    // millimetres although the prompt speaks of feet.
    EXPECT_EQ(s().dwork[2].taglen, 21336 - 18288 + 762);
    EXPECT_EQ(s().dwork[2].qty, 2);
    // 18,288 mm is under the limit.
    v[1].taglen = 18288;
    load(v);
    // 18,288 mm is exactly 60 feet, and the limit itself does not count as over. split is still
    // true from the first call, so the false has to come from this one.
    s().longstraightbarmaybesplit(at, split);
    EXPECT_FALSE(split);
}

TEST_F(LeavingLine, LongBarSplitNotes) {
    auto v = plain(2);
    v[1] = BarlineBuilder().qty(1).size("#8").taglen(3360).note("own note");
    // A line's own note stays on the full bars; the short bar gets its run note.
    load(v);
    ui.expectinputbox("Warning: Tag length is over 60 feet!\r\nsplit line?", "Line 1", "60-0,2-6");
    int32_t at = 1;
    bool split = false;
    s().longstraightbarmaybesplit(at, split);
    ASSERT_TRUE(split);
    EXPECT_EQ(app::trimnulls(s().dwork[1].comment.raw()), "own note");
    EXPECT_TRUE(app::trimnulls(s().dwork[2].comment.raw()).starts_with("1 run=1x"));
    // Settings line 530: no notes; CAD preference 45: notes in capitals.
    setting(530, "Y");
    // The own note is taken out, so a blank comment below can only mean that no run note was
    // written. v itself was not split, because load() works on a copy.
    v[1].comment = "";
    load(v);
    ui.expectinputbox("Warning: Tag length is over 60 feet!\r\nsplit line?", "Line 1", "60-0,2-6");
    s().longstraightbarmaybesplit(at, split);
    EXPECT_TRUE(s().dwork[1].comment.isblank());
    EXPECT_TRUE(s().dwork[2].comment.isblank());
    // Notes have to be on again first, or preference 45 would have no text to put in capitals.
    setting(530, "N");
    cadpref(45, "Y");
    load(v);
    ui.expectinputbox("Warning: Tag length is over 60 feet!\r\nsplit line?", "Line 1", "60-0,2-6");
    s().longstraightbarmaybesplit(at, split);
    EXPECT_EQ(app::trimnulls(s().dwork[1].comment.raw()), "1 RUN, LAP 30\"");
    EXPECT_TRUE(app::trimnulls(s().dwork[2].comment.raw()).ends_with("+ 1 SHORT"));
}

}  // namespace
