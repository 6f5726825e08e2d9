// The checks before a callout text file is written: the choices prepared
// for the callout (first-callout presets, the choices of a callout already
// drawn, the range, the range-bar offer), one function-code line and that
// one first, the existing-callouts warning and its run-long switch, and
// the split of a large boxed documentation schedule.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/state/calloutstate.h"
#include "app/state/state.h"
#include "cad/callouts/choices/calloutchecks.h"
#include "cad/callouts/choices/calloutchoices.h"
#include "cad/preferences/cadsettings.h"
#include "cad/sidefiles/drawnitems.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using cad::CADfrmzALinputs;
using datafiles::Barline;

// Each string is built from the one before it, so the order within this declaration matters. The
// expected prompts below are compared with the shown text, line breaks included.
const std::string crlf = "\r\n", two = crlf + crlf, three = two + crlf;
const char* const invalidtitle = "Create Callout - Invalid Callout";

class CalloutChecks : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The detailing screen stays loaded behind the dialog.
        screen.Load();
        // Stands in for the user at the modal dialog. The test's own action runs first; Okay is
        // clicked only if the dialog is still up, so an action that clicks Cancel is not followed
        // by an Okay.
        ui.onmodal<CADfrmzALinputs>([this](CADfrmzALinputs& f) {
            if (answer) answer(f);
            if (f.visible()) f.cmdOkay.userclick();
        });
        app::state().core.lengthimperial = true;
        app::state().cad.cadopt029 = 12.0f;
        cad::cadsettings().cadopt039 = 1.0f;
    }
    // Fills the list with count ordinary bar lines after an empty element 0, so line numbers index
    // the vector directly and a list of 12 has 13 elements.
    void list(int count) {
        lines.assign(1, Barline{});
        for (int i = 1; i <= count; ++i) lines.push_back(testsupport::BarlineBuilder().qty(1).size("5").taglen(480));
    }
    Barline& line(int i) { return lines[static_cast<std::size_t>(i)]; }
    // Runs the checks for the range; the dialog is answered by act (Okay
    // when none is given).
    void run(int32_t start, int32_t end, std::function<void(CADfrmzALinputs&)> act = {}) {
        // The range goes in through members because the checks may change it; after the run,
        // pickstart and pickend hold what was handed back. Storing the action anew on each run,
        // even an empty one, keeps an earlier test step from answering a later dialog.
        pickstart = start;
        pickend = end;
        answer = std::move(act);
        cad::CADcreatecallouttxtfileopchoices(lines, pickstart, pickend);
    }
    void TearDown() override {
        screen.Unload();
        AppTest::TearDown();
    }
    app::CadState& c() { return app::state().cad; }
    // Builds the warning for the range exactly as the user sees it, so a wrong first or last line
    // in the message fails the test as surely as a missing box.
    std::string existingquestion(int first, int last) {
        return "The callout you are about to perform for lines " + std::to_string(first) + " thru " +
               std::to_string(last) + two + "is not Documentation Only, and already there are" + two +
               "callouts in your drawing for some of these lines." + three +
               "If you proceed, you will change the existing callouts!" + three +
               "Yes = Proceed to change the existing callouts (careful)." + two +
               "No = Proceed, but change this callout to Documentation Only." + two + "Cancel = Cancel this callout." +
               two;
    }
    const std::string quitquestion = "For the duration of this DorozAZU session (until you exit DorozAZU):" + two +
                                     "Do you want to end the warnings about Non-Documentation Callouts?";
    const std::string quittitle = "Non-Documentation Callouts warning - Quit showing?";

    platform::Form screen{"CADfrmBarlst"};
    std::function<void(CADfrmzALinputs&)> answer;
    std::vector<Barline> lines;
    int32_t pickstart = 0, pickend = 0;
};

TEST_F(CalloutChecks, FirstCalloutOfTheRunGetsTheDetailingPresets) {
    list(12);
    cad::cadsettings().cadopt128 = true;
    // Leftovers from an earlier callout: the presets have to clear the heading and the boxes, and
    // the cancelled mark must not survive into a callout that is accepted.
    c().calloutheading = "OLD";
    c().calloutdrawboxes = true;
    c().calloutcancelled = true;
    run(4, 7, [](CADfrmzALinputs& f) {
        EXPECT_TRUE(f.optFormat6.value());
        // The line numbers are shown with a leading blank, so the expected text is " 4" and not
        // "4".
        EXPECT_EQ(f.txtLinenumberstart.text(), " 4");
        EXPECT_EQ(f.txtLinenumberend.text(), " 7");
        EXPECT_TRUE(f.optLenimperial.value());
    });
    EXPECT_EQ(c().calloutformat, 6);
    EXPECT_EQ(c().calloutheading, "");
    EXPECT_FALSE(c().calloutdrawboxes);
    EXPECT_TRUE(c().callouttimes);
    EXPECT_TRUE(c().calloutnotes && c().calloutcomments && c().calloutbent && c().calloutstraight);
    EXPECT_FALSE(c().calloutcancelled);
    EXPECT_EQ(c().calloutlinecount, 12);
    EXPECT_EQ(pickstart, 4);
    EXPECT_EQ(pickend, 7);

    // A previous range that fits the list stays; one beyond it does not.
    run(2, 3);
    // The range 4 to 7 of the run before is remembered and still fits 12 lines, so it replaces the
    // 2 to 3 just passed in.
    EXPECT_EQ(pickstart, 4);
    EXPECT_EQ(pickend, 7);
    c().calloutlastline = 40;
    run(2, 3);
    EXPECT_EQ(pickstart, 2);
    EXPECT_EQ(pickend, 3);
    // A first line of 0 means no range is remembered, and the tests below use it to start afresh.
    // With 0 to 0 passed in as well, both ends fall back to the last line, 12.
    c().calloutfirstline = 0;
    run(0, 0);
    EXPECT_EQ(pickstart, 12);
    EXPECT_EQ(pickend, 12);
}

TEST_F(CalloutChecks, OneFunctionCodeLineAndFirst) {
    struct Case {
        std::vector<int> fcnlines;
        bool line109, doconly;
        const char* message;  // "" passes
    } const cases[] = {
        {{12}, false, false, "The Function Code Line must be the FIRST Line of the Callout"},
        {{10, 12}, false, false, "There can be Only ONE Function Code Line in a callout!"},
        {{10}, false, false, ""},
        {{10, 12}, true, false, ""},
        {{10, 12}, false, true, ""},
        {{16}, false, false, ""},
    };
    for (const auto& k : cases) {
        list(20);
        for (int i : k.fcnlines) line(i) = testsupport::BarlineBuilder().code("LINE").qty(1);
        cad::cadsettings().cadopt109 = k.line109;
        c().calloutfirstline = 0;
        ui.clearshown();
        if (*k.message) ui.expectmsgbox(k.message, invalidtitle, platform::vbOK);
        run(10, 15, [&](CADfrmzALinputs& f) {
            if (k.doconly) f.chkDocumentationonly.userclick();
        });
        // The cancelled mark is what tells the caller to stop, so it must be set for each refused
        // case and clear for each case that passes.
        EXPECT_EQ(c().calloutcancelled, *k.message != 0) << k.message;
        if (*k.message) {
            EXPECT_EQ(ui.shown().back().style, platform::vbOKOnly + platform::vbExclamation);
            EXPECT_EQ(ui.sounds().size(), 1u);
            EXPECT_EQ(pickstart, 10);  // the range is not handed back
        }
    }
}

TEST_F(CalloutChecks, ExistingCalloutsWarning) {
    // 15 lines of 40: not large enough to ask.
    list(40);
    line(20).calloutondrawing = -1;
    run(15, 29);
    EXPECT_FALSE(c().calloutcancelled);

    // 15 lines of 28: asked; No makes it documentation only, nothing more.
    list(28);
    line(20).calloutondrawing = -1;
    c().calloutfirstline = 0;
    ui.expectmsgbox(existingquestion(14, 28), "Cad Callout Warning", platform::vbNo);
    run(14, 28);
    // The third button, Cancel, is the default, so pressing Enter without reading leaves the
    // existing callouts alone.
    EXPECT_EQ(ui.shown().back().style, platform::vbYesNoCancel + platform::vbExclamation + platform::vbDefaultButton3);
    EXPECT_TRUE(c().calloutdoconly);
    EXPECT_FALSE(c().calloutcancelled);
    // Answering No leads to no further question, so the offer to end the warnings is still to
    // come.
    EXPECT_FALSE(app::calloutstate().existingwarningquitasked);

    // No line called out: nothing asked.
    line(20).calloutondrawing = 0;
    run(14, 28);

    // Cancel cancels and asks once whether to stop warning; Yes later does
    // not ask again, and the answer Yes ends the warnings.
    line(20).calloutondrawing = -1;
    // The warning comes back although the answer No had made an earlier run documentation only:
    // that choice does not carry over to the next callout.
    ui.expectmsgbox(existingquestion(14, 28), "Cad Callout Warning", platform::vbCancel);
    ui.expectmsgbox(quitquestion, quittitle, platform::vbNo);
    run(14, 28);
    // No is the default here, so the warnings go on unless the user deliberately picks Yes.
    EXPECT_EQ(ui.shown().back().style, platform::vbYesNo + platform::vbDefaultButton2);
    EXPECT_TRUE(c().calloutcancelled);
    // Only the warning itself is expected this time, because the offer to end the warnings is made
    // once and existingwarningquitasked is now set.
    ui.expectmsgbox(existingquestion(14, 28), "Cad Callout Warning", platform::vbYes);
    run(14, 28);
    EXPECT_FALSE(c().calloutcancelled);
    EXPECT_FALSE(c().calloutdoconly);

    // Clearing the mark lets the offer appear again, now after a Yes to the warning, which shows
    // that both Yes and Cancel lead to it.
    app::calloutstate().existingwarningquitasked = false;
    ui.expectmsgbox(existingquestion(14, 28), "Cad Callout Warning", platform::vbYes);
    ui.expectmsgbox(quitquestion, quittitle, platform::vbYes);
    run(14, 28);
    EXPECT_TRUE(app::calloutstate().noexistingcalloutwarning);
    run(14, 28);
}

TEST_F(CalloutChecks, RangeBarFormatOfferedForALongRange) {
    cad::cadsettings().cadopt028 = 10;
    for (int span : {10, 9}) {
        list(30);
        line(5) = testsupport::BarlineBuilder().code("RANG").qty(1);
        c().calloutfirstline = 0;
        c().calloutformat = 8;  // never carried over
        run(5, 5 + span, [&](CADfrmzALinputs& f) {
            EXPECT_EQ(f.OptFormat8.enabled(), span == 10);
            EXPECT_EQ(f.OptFormat8.value(), span == 10);
            EXPECT_EQ(f.optFormat6.value(), span != 10);
        });
        EXPECT_EQ(c().calloutrangeoffered, span == 10);
        EXPECT_EQ(c().calloutformat, span == 10 ? 8 : 6);
        // The heading SLAB comes with the offered format; the test itself never sets one.
        if (span == 10) {
            EXPECT_EQ(c().calloutheading, "SLAB");
        }
    }
}

TEST_F(CalloutChecks, ExistingCalloutOpensWithItsChoices) {
    list(12);
    line(3).callno = 2;
    cad::Drawnitemrecord r;
    r.drawnformat = 5;
    r.drawntext = "BAR LIST";
    r.drawnopts[1] = -1;  // boxes
    r.drawnopts[5] = -1;  // bent
    cad::setdrawnitem(2, r);
    cad::setdrawnitem(3, {});
    c().calloutfirstline = 0;
    run(3, 6, [](CADfrmzALinputs& f) {
        EXPECT_TRUE(f.optFormat5.value());
        EXPECT_EQ(f.txtALheading.text(), "BAR LIST");
        EXPECT_EQ(f.chkDrawboxes.value(), platform::vbChecked);
        EXPECT_EQ(f.chkBentbars.value(), platform::vbChecked);
        EXPECT_EQ(f.chkStrbars.value(), platform::vbUnchecked);
        // Straight bars were off in the record; the click shows that a stored choice is only a
        // starting point the user can still change.
        f.chkStrbars.userclick();
    });
    EXPECT_EQ(c().calloutformat, 5);
    EXPECT_EQ(c().calloutheading, "BAR LIST");
    EXPECT_TRUE(c().calloutdrawboxes);

    // A record of nothing drawn leaves the choices; the TIMES field of
    // line 128 comes with the detailing format.
    cad::cadsettings().cadopt128 = true;
    // Call number 3 has a blank record, so the detailing presets set next must stay. Times is
    // switched off after them so that only the run itself can turn it on again.
    line(3).callno = 3;
    cad::setdetailingcalloutpresets();
    c().callouttimes = false;
    run(3, 6);
    EXPECT_EQ(c().calloutformat, 6);
    EXPECT_TRUE(c().callouttimes);
}

TEST_F(CalloutChecks, SplittingALargeBoxedSchedule) {
    const std::string title = "Break Large Schedule into smaller Schedules?";
    const std::string prompt = two + "The callout you are about to perform is for Lines 5 thru 30" + three +
                               "Instead of one large Schedule with 26 Lines, you can split this callout into 2 or "
                               "more smaller Schedules" +
                               three + "To split this Schedule into smaller Schedules:" + two +
                               "Enter below the maximum number of" + crlf +
                               "Rows you want in each Schedule, example: 20" + three;
    // Format 5 brings the boxes with it, which is why the last step of this test clicks
    // chkDrawboxes to take them off again.
    auto boxeddoc = [](CADfrmzALinputs& f) {
        f.optFormat5.userclick();
        f.chkDocumentationonly.userclick();
    };
    struct Case {
        const char* answer;
        int32_t rows;
    } const cases[] = {{"4", 0}, {"5", 5}, {"20", 20}, {"", 0}, {"x", 0}, {"99999", 0}};
    for (const auto& k : cases) {
        list(40);
        c().calloutfirstline = 0;
        ui.expectinputbox(prompt, title, k.answer);
        run(5, 30, boxeddoc);
        EXPECT_EQ(app::calloutstate().schedulerowsmax, k.rows) << k.answer;
    }
    // Picked on the drawing: the other wording.
    c().calloutfirstline = 0;
    ui.expectinputboxtitled(title, "8");
    run(5, 30, [&](CADfrmzALinputs& f) {
        boxeddoc(f);
        f.chkSelectbendschedlinesondwg.userclick();
    });
    EXPECT_EQ(app::calloutstate().schedulerowsmax, 8);
    EXPECT_NE(ui.shown().back().text.find("May Have a large number of Lines"), std::string::npos);

    // Cancelled, 20 lines, or no boxes: not asked.
    run(5, 30, [&](CADfrmzALinputs& f) {
        boxeddoc(f);
        f.cmdCancel.userclick();
    });
    // The 8 from the run before must not linger after a cancel, or a later schedule would be split
    // without anyone asking for it.
    EXPECT_EQ(app::calloutstate().schedulerowsmax, 0);
    c().calloutfirstline = 0;
    run(5, 24, boxeddoc);
    c().calloutfirstline = 0;
    run(5, 30, [&](CADfrmzALinputs& f) {
        boxeddoc(f);
        f.chkDrawboxes.userclick();
    });
}

}  // namespace
