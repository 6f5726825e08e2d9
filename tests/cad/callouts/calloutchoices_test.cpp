// The callout choices dialog: each format's presets and greyed boxes,
// picking the current format again changing nothing, the format 5
// interplay of TIMES, sort and times in quantity, the documentation box
// holding the F filter and the drawing selection, and the checks on
// leaving: line range, text height and width factor (stored without a
// question), and neither bent nor straight bars.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/state/state.h"
#include "cad/callouts/choices/calloutchoices.h"
#include "cad/callouts/choices/calloutchecks.h"
#include "cad/preferences/cadsettings.h"
#include "support/apptest.h"

namespace {

using cad::CADfrmzALinputs;
using platform::vbChecked;
using platform::vbUnchecked;

const std::string crlf = "\r\n";

// Each test sets up the state, then drives the real dialog from a lambda that the modal handler
// runs. Assertions inside the lambda see the controls; those after show see what the dialog stored
// on closing.
class CalloutChoices : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The detailing screen stays loaded behind the dialog.
        screen.Load();
        // Registered once, but it looks answer up at each showing, so a test can show the dialog
        // several times with a different action each time.
        ui.onmodal<CADfrmzALinputs>([this](CADfrmzALinputs& f) { answer(f); });
        auto& c = app::state().cad;
        // Height 12 and width factor 1 are the starting values the text size test expects to find
        // in the boxes.
        c.cadopt029 = 12.0f;
        cad::cadsettings().cadopt039 = 1.0f;
        // Eleven empty entries, 0 to 10. Entry 1 is the drawing's own text height; left empty, the
        // dialog shows cadopt029 instead.
        c.calloutitems.assign(11, "");
        // The upper end that the range boxes return to when format 2 is picked.
        c.calloutlinecount = 30;
        c.cadlengthimperial = true;
        // Leaves format 6 chosen, which the tests count on. The range is set after it, so 3 to 9
        // holds whatever the presets do.
        cad::setdetailingcalloutpresets();
        c.calloutfirstline = 3;
        c.calloutlastline = 9;
    }
    // Shows the dialog; the handler acts on it and must close it.
    void show(std::function<void(CADfrmzALinputs&)> act) {
        // The lambdas capture test locals by reference. That works because the handler runs before
        // showcalloutchoices returns, and the next show replaces the stored action.
        answer = std::move(act);
        cad::showcalloutchoices();
    }
    platform::Form screen{"CADfrmBarlst"};
    std::function<void(CADfrmzALinputs&)> answer;
    static bool checked(const platform::CheckBox& box) { return box.value() == vbChecked; }
    void TearDown() override {
        screen.Unload();
        AppTest::TearDown();
    }
    // A reference into the global state, so reads after show see what the dialog has just written.
    app::CadState& c() { return app::state().cad; }
};

// The formats are clicked one after another in a single showing, so each case also proves that the
// flags and greyed boxes of the format before it are undone. Format 6 must not come first: it is
// current on opening, and clicking it would change nothing.
TEST_F(CalloutChoices, FormatsPresetTheirFlagsAndGreyTheirBoxes) {
    c().calloutrangeoffered = true;
    struct Case {
        int format;
        // boxes: D B S N C Bt M St W T Q Sel, as checked (1) or not (0)
        const char* values;
        // the same boxes enabled (1) or greyed (0)
        const char* enabled;
        const char* heading;
    } const cases[] = {
        {1, "010111010000", "111111111010", ""},
        {2, "111001000000", "011111111001", "BEND SCHEDULE"},
        {3, "010111010000", "111111111100", "BEND SCHEDULE"},
        {4, "010111010000", "111111111100", "BEND SCHEDULE"},
        {5, "010111010000", "111111111110", "BEND SCHEDULE"},
        {6, "000111010000", "100011110100", "BEND SCHEDULE"},
        {7, "010111010000", "111111111000", "BEND SCHEDULE"},
        {8, "000111010000", "001111111010", "BEND SCHEDULE"},
        {9, "000001010000", "100111111000", "BEND SCHEDULE"},
    };
    show([&](CADfrmzALinputs& f) {
        // The order must follow the letters listed in Case, twelve boxes for twelve characters.
        platform::CheckBox* boxes[] = {&f.chkDocumentationonly, &f.chkDrawboxes,         &f.chkSort,
                                       &f.chkIncludenotes,      &f.chkIncludecommentlines, &f.chkBentbars,
                                       &f.chkMarkbars,          &f.chkStrbars,           &f.chkIncludeweight,
                                       &f.chkIncludetimesfield, &f.chkIncludetimesinqty, &f.chkSelectbendschedlinesondwg};
        platform::OptionButton* options[] = {&f.optFormat1, &f.optFormat2, &f.optFormat3, &f.optFormat4, &f.optFormat5,
                                             &f.optFormat6, &f.optFormat7, &f.OptFormat8, &f.optFormat9};
        EXPECT_TRUE(f.optFormat6.value());
        for (const auto& k : cases) {
            options[k.format - 1]->userclick();
            // The format reaches the state at the click, while a box clicked by hand is copied
            // only on leaving.
            EXPECT_EQ(c().calloutformat, k.format);
            for (int i = 0; i < 12; ++i) {
                EXPECT_EQ(checked(*boxes[i]), k.values[i] == '1') << k.format << " " << boxes[i]->name();
                EXPECT_EQ(boxes[i]->enabled(), k.enabled[i] == '1') << k.format << " " << boxes[i]->name();
            }
            EXPECT_EQ(f.txtALheading.text(), k.heading) << k.format;
            // The filter box follows the documentation box, which format 2 alone presets as
            // checked.
            EXPECT_EQ(f.txtFabvalue.enabled(), k.format == 2);
        }
        // Quantities kept as entered without a REQ column: the detailing
        // callout's TIMES field only as CAD preference line 128 sets it.
        cad::cadsettings().cadopt011 = true;
        f.optFormat1.userclick();
        f.optFormat6.userclick();
        EXPECT_FALSE(f.chkIncludetimesfield.enabled());
        c().reqcolumn = true;
        // Format 6 is current by now, and clicking it again would skip its presets. Going through
        // format 1 makes it look at reqcolumn afresh.
        f.optFormat1.userclick();
        f.optFormat6.userclick();
        EXPECT_TRUE(f.chkIncludetimesfield.enabled());
        // The captions of the nine formats.
        EXPECT_EQ(f.optFormat1.caption(), "Format: Qty, Size, Mark or Length");
        EXPECT_EQ(f.optFormat9.caption(), "Format: Varying Group of bars");
        f.cmdCancel.userclick();
    });
    EXPECT_TRUE(c().calloutcancelled);
}

// A heading already there wins. Only an empty one is filled: format 5 gives BAR SCHEDULE, format 8
// takes cadopt091, or SLAB if that is empty, and none (blanks around it ignored) leaves the
// heading empty. That is why format 5 shows BEND SCHEDULE in the test above, where format 4's
// heading was still in place.
TEST_F(CalloutChoices, HeadingsOfFormats5And8) {
    struct Case {
        const char* before;
        const char* line91;
        int format;
        const char* after;
    } const cases[] = {
        {"", "", 5, "BAR SCHEDULE"},  {"MY LIST", "", 5, "MY LIST"}, {"", "", 8, "SLAB"},
        {"", " none ", 8, ""},        {"", "DECK", 8, "DECK"},       {"WALL", "DECK", 8, "WALL"},
    };
    for (const auto& k : cases) {
        cad::setdetailingcalloutpresets();
        c().calloutheading = k.before;
        cad::cadsettings().cadopt091 = k.line91;
        cad::setcalloutformatpresets(k.format);
        EXPECT_EQ(c().calloutheading, k.after) << k.before << "/" << k.line91;
    }
    // Format 6 with line 128: the TIMES field.
    cad::cadsettings().cadopt128 = true;
    // The presets read cadopt128 when called, so it has to be set first.
    cad::setdetailingcalloutpresets();
    EXPECT_TRUE(c().callouttimes);
}

TEST_F(CalloutChoices, PickingFormatsAgainAndBack) {
    show([&](CADfrmzALinputs& f) {
        // Format 6 presets this box as unchecked, so a second run of its presets would show up as
        // a lost check mark.
        f.chkMarkbars.userclick();
        f.optFormat6.userclick();  // the current format: nothing changes
        EXPECT_TRUE(checked(f.chkMarkbars));
        EXPECT_FALSE(c().calloutmarklines);  // not copied yet

        // Typed so that it can be seen to go: format 2 puts the whole list back, 1 to 30. Numbers
        // written by the program carry a leading blank.
        f.txtLinenumberstart.setText("4");
        f.optFormat2.userclick();
        EXPECT_EQ(f.txtLinenumberstart.text(), " 1");
        EXPECT_EQ(f.txtLinenumberend.text(), " 30");
        EXPECT_TRUE(checked(f.chkDocumentationonly));
        EXPECT_FALSE(f.chkDocumentationonly.enabled());
        // Format 1 resets the flags of format 2 but not the range, so 1 to 12 is what Okay stores.
        f.txtLinenumberend.setText("12");
        f.optFormat1.userclick();
        EXPECT_FALSE(checked(f.chkDocumentationonly));
        EXPECT_FALSE(checked(f.chkSort));
        EXPECT_TRUE(checked(f.chkStrbars));
        // The range typed stays.
        EXPECT_EQ(f.txtLinenumberend.text(), "12");
        f.cmdOkay.userclick();
    });
    EXPECT_EQ(c().calloutformat, 1);
    EXPECT_EQ(c().calloutfirstline, 1);
    EXPECT_EQ(c().calloutlastline, 12);
    EXPECT_FALSE(c().calloutcancelled);
    // Format 1 leaves the heading of format 2 in place; the empty heading of format 1 in the first
    // test was merely the one at the start.
    EXPECT_EQ(c().calloutheading, "BEND SCHEDULE");
}

// Under format 5, checking TIMES unchecks sort and times in quantity, and checking either of those
// unchecks TIMES. Sort and times in quantity do not exclude each other.
TEST_F(CalloutChoices, Format5TimesAgainstSortAndTimesInQuantity) {
    show([&](CADfrmzALinputs& f) {
        // Format 3 has no such rule: sort and TIMES stay checked together.
        f.optFormat3.userclick();
        f.chkSort.userclick();
        f.chkIncludetimesfield.userclick();
        EXPECT_TRUE(checked(f.chkSort));
        EXPECT_TRUE(checked(f.chkIncludetimesfield));

        // The presets of format 5 uncheck both boxes, so the next clicks turn them on, not off.
        f.optFormat5.userclick();
        f.chkSort.userclick();
        f.chkIncludetimesinqty.userclick();
        f.chkIncludetimesfield.userclick();
        EXPECT_TRUE(checked(f.chkIncludetimesfield));
        EXPECT_FALSE(checked(f.chkSort));
        EXPECT_FALSE(checked(f.chkIncludetimesinqty));
        // Times in quantity comes on and drives TIMES out. The next two clicks bring TIMES back
        // and then let sort drive it out, so sort is on and TIMES off at Okay.
        f.chkIncludetimesinqty.userclick();
        EXPECT_FALSE(checked(f.chkIncludetimesfield));
        f.chkIncludetimesfield.userclick();
        f.chkSort.userclick();
        EXPECT_FALSE(checked(f.chkIncludetimesfield));
        f.cmdOkay.userclick();
    });
    EXPECT_TRUE(c().calloutsort);
    EXPECT_FALSE(c().callouttimes);
}

// Unchecking the documentation box clears the filter and the selection as well as greying them, so
// no leftover value can act unseen.
TEST_F(CalloutChoices, DocumentationBoxHoldsTheFilterAndTheSelection) {
    show([&](CADfrmzALinputs& f) {
        EXPECT_FALSE(f.txtFabvalue.enabled());
        EXPECT_FALSE(f.chkSelectbendschedlinesondwg.enabled());
        f.chkDocumentationonly.userclick();
        EXPECT_TRUE(f.txtFabvalue.enabled());
        // Both dependent controls are filled first; otherwise the clearing below would have
        // nothing to clear.
        f.txtFabvalue.setText("A");
        f.chkSelectbendschedlinesondwg.userclick();
        f.chkDocumentationonly.userclick();
        EXPECT_EQ(f.txtFabvalue.text(), "");
        EXPECT_FALSE(f.txtFabvalue.enabled());
        EXPECT_FALSE(checked(f.chkSelectbendschedlinesondwg));
        EXPECT_FALSE(f.chkSelectbendschedlinesondwg.enabled());
        f.chkDocumentationonly.userclick();
        f.txtFabvalue.setText("*");
        f.cmdOkay.userclick();
    });
    EXPECT_TRUE(c().calloutdoconly);
    EXPECT_EQ(c().calloutfvalue, "*");
}

// A bad range brings one message and one sound, puts the focus on the box at fault and keeps the
// dialog open. A reversed range such as 9 to 5 counts against the first box.
TEST_F(CalloutChoices, LineRangeChecksKeepTheDialogOpen) {
    struct Case {
        const char* first;
        const char* last;
        const char* message;  // "" none
        bool onfirst;
    } const cases[] = {
        {"9", "5", "Invalid Starting or Ending Line Number ", true},
        {"0", "5", "Invalid Starting Line Number ", true},
        {"3", "", "Invalid Ending Line Number ", false},
        {"3", "40000", "Invalid Ending Line Number ", false},
    };
    for (const auto& k : cases) {
        // The count of one sound below is per case, so what earlier cases showed must be gone.
        ui.clearshown();
        show([&](CADfrmzALinputs& f) {
            f.txtLinenumberstart.setText(k.first);
            f.txtLinenumberend.setText(k.last);
            // The answer is arranged before the click, since the message box comes up while Okay
            // is still running.
            ui.expectmsgbox(k.message, "", platform::vbOK);
            f.cmdOkay.userclick();
            EXPECT_TRUE(f.visible()) << k.message;
            EXPECT_EQ(f.activeControl(), k.onfirst ? static_cast<platform::Control*>(&f.txtLinenumberstart)
                                                   : static_cast<platform::Control*>(&f.txtLinenumberend));
            EXPECT_EQ(ui.sounds().size(), 1u);
            // A range different from the 3 to 9 of SetUp, so the stored values can only come from
            // this second Okay.
            f.txtLinenumberstart.setText("2");
            f.txtLinenumberend.setText("6");
            f.cmdOkay.userclick();
        });
        EXPECT_EQ(c().calloutfirstline, 2);
        EXPECT_EQ(c().calloutlastline, 6);
    }
    // The boxes keep their digits alone when left.
    show([&](CADfrmzALinputs& f) {
        // Stripping happens when the focus leaves, not while the text changes, so the focus has to
        // move on before the text is compared.
        f.txtLinenumberstart.userfocus();
        f.txtLinenumberstart.setText("1a2");
        f.txtLinenumberend.userfocus();
        EXPECT_EQ(f.txtLinenumberstart.text(), "12");
        f.txtLinenumberend.setText("#20");
        f.txtALheading.userfocus();
        EXPECT_EQ(f.txtLinenumberend.text(), "20");
        f.cmdOkay.userclick();
    });
    EXPECT_EQ(c().calloutfirstline, 12);
    EXPECT_EQ(c().calloutlastline, 20);
}

// The limits 0.2 and 4 are themselves allowed; 0.19 and 4.01 are refused with a message. Zero,
// negative or non-numeric entries raise no message and end as height 12 and factor 1.
TEST_F(CalloutChoices, TextSizeStoredWithoutAQuestion) {
    struct Case {
        const char* height;
        const char* width;
        const char* message;  // "" none
        float heightafter, widthafter;
    } const cases[] = {
        {"6", "0.2", "", 6.0f, 0.2f},
        {"12", "4", "", 12.0f, 4.0f},
        {"0", "0", "", 12.0f, 1.0f},
        {"abc", "-1", "", 12.0f, 1.0f},
        {"12", "0.19", "0.19 is an Invalid Text Width Scale Factor ", 12.0f, 1.0f},
        {"12", "4.01", "4.01 is an Invalid Text Width Scale Factor ", 12.0f, 1.0f},
    };
    for (const auto& k : cases) {
        // Reset for each case, because an accepted case stores its values: after the first one the
        // boxes would open with 6 and 0.2.
        c().cadopt029 = 12.0f;
        cad::cadsettings().cadopt039 = 1.0f;
        c().calloutitems.assign(11, "");
        show([&](CADfrmzALinputs& f) {
            EXPECT_EQ(f.txtTextheight.text(), "12");
            EXPECT_EQ(f.txtTextwidthscalefactor.text(), "1");
            f.txtTextheight.setText(k.height);
            f.txtTextwidthscalefactor.setText(k.width);
            // An empty message marks a case that Okay accepts at once.
            if (*k.message) {
                ui.expectmsgbox(k.message, "", platform::vbOK);
                f.cmdOkay.userclick();
                EXPECT_TRUE(f.visible());
                EXPECT_EQ(f.activeControl(), &f.txtTextwidthscalefactor);
                f.txtTextwidthscalefactor.setText("1");
            }
            f.cmdOkay.userclick();
        });
        EXPECT_EQ(c().cadopt029, k.heightafter) << k.height;
        EXPECT_EQ(cad::cadsettings().cadopt039, k.widthafter) << k.width;
        if (k.heightafter != 12.0f) {
            // A changed height is also kept as the drawing's own, in entry 1, with the leading
            // blank.
            EXPECT_EQ(c().calloutitems[1], " 6");
        }
    }
    // The drawing's own height is shown first.
    c().calloutitems[1] = " 8";
    show([&](CADfrmzALinputs& f) {
        EXPECT_EQ(f.txtTextheight.text(), "8");
        f.cmdCancel.userclick();
    });
}

TEST_F(CalloutChoices, NeitherBentNorStraightAsksToStay) {
    const std::string title = "Warning: Neither Include BENT BARS nor Include STRAIGHT BARS is checked!";
    const std::string question = title + crlf + crlf +
                                 "Would you like to stay on this 'DorozAZU Callout Choices' screen and reconsider "
                                 "your Callout choices?";
    show([&](CADfrmzALinputs& f) {
        // Format 6 presets both boxes as checked, so one click each turns them off.
        f.chkBentbars.userclick();
        f.chkStrbars.userclick();
        // Yes means stay, so the dialog must still be visible after Okay.
        ui.expectmsgbox(question, title, platform::vbYes);
        f.cmdOkay.userclick();
        EXPECT_TRUE(f.visible());
        EXPECT_EQ(ui.shown().back().style, platform::vbYesNo + platform::vbExclamation);
        // The close box asks the same.
        ui.expectmsgbox(question, title, platform::vbNo);
        f.userclose();
    });
    EXPECT_FALSE(c().calloutbent);
    EXPECT_FALSE(c().calloutstraight);
    EXPECT_FALSE(c().calloutcancelled);
}

TEST_F(CalloutChoices, UnshownPresetsReversedRangeAndRelCaptions) {
    // The callout command's reset, without showing the dialog.
    cad::setcalloutformatpresets(2);
    {
        // The form is built but not shown, and its click routines write to the state at once,
        // without Okay.
        CADfrmzALinputs f;
        f.optformat6clicksub();
        EXPECT_EQ(c().calloutformat, 6);
        EXPECT_FALSE(c().calloutdoconly);
        EXPECT_TRUE(c().calloutstraight);
        EXPECT_TRUE(f.optFormat6.value());
        f.optformat9clicksub();
        EXPECT_EQ(c().calloutformat, 9);
        EXPECT_FALSE(c().calloutnotes);
    }
    EXPECT_TRUE(ui.modalforms().empty());

    cad::setdetailingcalloutpresets();
    // A range stored backwards is turned round on opening, 9 to 3 becoming 3 to 9, whereas one
    // typed backwards is refused.
    c().calloutfirstline = 9;
    c().calloutlastline = 3;
    app::state().core.cadedition = true;
    // With this option on, the filter's captions speak of Rel.
    c().relfieldoption = true;
    show([&](CADfrmzALinputs& f) {
        EXPECT_EQ(f.txtLinenumberstart.text(), " 3");
        EXPECT_EQ(f.txtLinenumberend.text(), " 9");
        EXPECT_EQ(f.lblFabvalue.caption(), "Skip All lines except Rel =");
        EXPECT_EQ(f.lblFabnone.caption(), "* = no Rel");
        EXPECT_EQ(f.caption(), "DorozAZU Callout Choices");
        EXPECT_FALSE(f.OptFormat8.enabled());
        f.cmdCancel.userclick();
    });
    // Every showing starts with the documentation box off.
    c().calloutdoconly = true;
    show([&](CADfrmzALinputs& f) {
        EXPECT_FALSE(checked(f.chkDocumentationonly));
        f.cmdCancel.userclick();
    });
}

}  // namespace
