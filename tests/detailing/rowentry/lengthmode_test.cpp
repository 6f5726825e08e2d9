// The length-mode view: the first click locks the grid, shows the lengths
// in the other unit system and may reverse the drawing's callouts (sizes
// too only when the job's length and size systems agree, nothing asked in
// a read-only run); the second click puts caption, buttons, grid and
// callouts back. The converter reads a text with a point or dash as
// feet-inches, anything else as millimetres, at most 20 of them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/units/lengths.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "cad/connection/cadconnection.h"
#include "support/barlinebuilder.h"
#include "support/drawncallouts.h"
#include "support/scriptedview.h"
#include "support/shownbarlist.h"

namespace {

using datafiles::Barline;

// The stems of the two questions; each test adds the direction, such as "Imperial to Metric?", so
// one text serves both ways.
const std::string lengthquestion = "Do you want to also reverse the Length Mode of your\r\n\r\ndrawing text callouts from ";
const std::string sizequestion = "Do you want to also reverse the Size Mode of your\r\n\r\ndrawing text callouts from ";
const std::string viewcaption = "You are temporarily in REVERSED LENGTH MODE -- Click on 'Length Mode' to return";

// One bar line with one callout, number 5, on a scripted drawing. The tests set the job's units,
// draw the callout, click the mode button and compare the callout's text with the one drawn
// before.
class LengthMode : public testsupport::ShownBarlist {
protected:
    void SetUp() override {
        ShownBarlist::SetUp();
        load({Barline{}, testsupport::BarlineBuilder().qty(2).size("#4").taglen(48).mark("A1")});
        testsupport::opencalloutdrawing(view, root);
        line(1).callno = 5;
        // Blanked after loading, so the callout holds only quantity, size and length: 2 #4 x 1-00.
        line(1).mark = "";
        testsupport::savedcallout(5, 6);
    }
    void TearDown() override {
        cad::caddoc().reset();
        cad::cadapp().reset();
        ShownBarlist::TearDown();
    }
    // Line 1's detailing callout drawn as the open job's units show it.
    std::string drawn() {
        // The drawing's length flag is brought in line with the job before drawing; otherwise a
        // value left from an earlier case could draw the callout in the wrong units.
        app::state().cad.cadlengthimperial = app::state().core.lengthimperial;
        s().CADeraseandredocallout(5, 0, 0, true, true);
        return text();
    }
    static std::string text() {
        const auto texts = testsupport::tiedtexts(5);
        // Exactly one text is expected. Any other count comes back as words, such as "(0 texts)",
        // so a comparison fails with a readable reason instead of reading past an empty list.
        return texts.size() == 1 ? app::trimnulls(texts[0]->text) : "(" + std::to_string(texts.size()) + " texts)";
    }
    // setunitmodes has to come after the two job fields, as it turns them into the mode flags;
    // drawn() reads one of these, so units are set before drawing.
    void units(const char* lengths, const char* sizes) {
        app::state().core.currentjob.lenim = lengths;
        app::state().core.currentjob.szish = sizes;
        app::setunitmodes();
    }
    // lock() answers for the grid's current cell, so row and column are set first; this moves the
    // grid's current cell as a side effect.
    bool celllocked(int row, int col) {
        s().zgrid.setRow(row);
        s().zgrid.setCol(col);
        return s().zgrid.lock();
    }
    testsupport::ScriptedView view;
};

TEST_F(LengthMode, FirstClickShowsTheOtherSystemAndTheSecondPutsEverythingBack) {
    units("I", "I");
    const std::string imperial = drawn();
    EXPECT_EQ(imperial, "2 #4 x 1-00");
    const std::string caption = s().caption();
    // Column 20 is chosen so the end of the test can check that the second click puts the cursor
    // back here.
    s().zactivaterowcol(1, 20);
    const std::string tagtext = s().zcelltext(1, 18);
    // Lengths and sizes are both imperial, so both questions come, the one on lengths first.
    ui.expectmsgbox(lengthquestion + "Imperial to Metric?", "Reverse Length Mode for Text Callouts", platform::vbYes)
        .expectmsgbox(sizequestion + "Imperial to Metric?", "Reverse Size Mode for Text Callouts", platform::vbYes);
    s().cmdLenmode.userclick();
    ui.verify();
    EXPECT_TRUE(s().lengthmodeswitched);
    EXPECT_EQ(s().caption(), viewcaption);
    EXPECT_TRUE(celllocked(1, 18));
    // 48 quarter inches are one foot, 304.8 mm, which the callout below shows rounded as 305.
    EXPECT_EQ(s().zcelltext(1, 18), app::lengthinothermode(48, true));
    EXPECT_FALSE(s().cmdMiscmenu.visible());
    EXPECT_FALSE(s().cmdSetup.visible());
    EXPECT_TRUE(s().cmdLenmode.visible());
    EXPECT_TRUE(s().cmdConvertIM.visible());
    EXPECT_TRUE(app::state().detailing.reversedsizeview);
    // The callout in millimetres.
    EXPECT_TRUE(text().ends_with(" x 305")) << text();
    // An edit is not taken while the view lasts.
    const Barline before = s().barlist()[1];
    s().aroweditedperformallchanges(1, 15);
    EXPECT_EQ(s().barlist()[1], before);

    // No prompt is queued: the way back restores the callouts without asking again.
    s().cmdLenmode.userclick();
    ui.verify();
    EXPECT_FALSE(s().lengthmodeswitched);
    EXPECT_EQ(s().caption(), caption);
    EXPECT_FALSE(celllocked(1, 18));
    EXPECT_EQ(s().zcelltext(1, 18), tagtext);
    EXPECT_TRUE(s().cmdMiscmenu.visible());
    EXPECT_TRUE(s().cmdSetup.visible());
    EXPECT_FALSE(app::state().detailing.reversedsizeview);
    EXPECT_EQ(text(), imperial);
    EXPECT_EQ(s().zgrid.activeRow(), 1);
    EXPECT_EQ(s().zgrid.activeCol(), 20);
}

TEST_F(LengthMode, WhatIsAsked) {
    struct Case {
        const char* lengths;
        const char* sizes;
        bool readonly;
        int lengthanswer;  // 0: not asked
        bool sizeasked;
        bool switched;  // the callout was drawn in the other lengths meanwhile
    };
    const Case cases[] = {
        {"M", "I", false, platform::vbYes, false, true},
        {"I", "S", false, platform::vbYes, false, true},
        {"M", "S", false, platform::vbYes, true, true},
        {"I", "I", false, platform::vbNo, false, false},
        {"I", "I", true, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lengths) + c.sizes + (c.readonly ? " read-only" : ""));
        units(c.lengths, c.sizes);
        app::state().core.readonlysession = c.readonly;
        const std::string before = drawn();
        // The handle tells the text entity itself apart: a callout erased and drawn again has the
        // same words but a new handle.
        const std::string handle = testsupport::tiedtexts(5).at(0)->handle();
        // One direction serves both questions, since sizes are asked about only when they go the
        // same way as the lengths.
        const std::string direction = std::string(c.lengths) == "M" ? "Metric to Imperial?" : "Imperial to Metric?";
        if (c.lengthanswer) ui.expectmsgbox(lengthquestion + direction, "Reverse Length Mode for Text Callouts", c.lengthanswer);
        // Answered No on purpose: the callout still has to change, because the lengths alone were
        // accepted.
        if (c.sizeasked) ui.expectmsgbox(sizequestion + direction, "Reverse Size Mode for Text Callouts", platform::vbNo);
        s().cmdLenmode_Click();
        EXPECT_TRUE(s().lengthmodeswitched);
        EXPECT_EQ(text() != before, c.switched) << text();
        s().cmdLenmode_Click();
        ui.verify();
        EXPECT_FALSE(s().lengthmodeswitched);
        EXPECT_EQ(text(), before);
        // Untouched when nothing was switched.
        EXPECT_EQ(testsupport::tiedtexts(5).at(0)->handle() == handle, !c.switched);
    }
}

TEST_F(LengthMode, ConverterChart) {
    const std::string title = "Convert Imperial Length to/from Metric";
    const std::string prompt = "Enter one or more lengths (separate with comma)";
    // 25 has no dash and is read as millimetres: 25 x 0.03937 x 4 = 3.94, rounded to 4 quarter
    // inches. 1-000 has one and is read as one foot, 305 mm.
    ui.expectinputbox(prompt, title, "25,1-000")
        .expectmsgbox("25 mm  =  " + app::lengthtotextmode(4, true) + "\r\n\r\n1-000  =  " +
                          app::lengthtotextmode(305, false) + " mm\r\n\r\n",
                      "Length Conversion Chart", platform::vbOK);
    s().cmdConvertIM.userclick();
    ui.verify();

    // A blank answer shows nothing; of 21 lengths only the first 20 convert.
    ui.expectinputbox(prompt, title, "");
    s().cmdConvertIM_Click();
    // No chart is queued for the blank answer, so the input box has to be the only window shown.
    ui.verify();
    std::string many, chart;
    // The lengths run from 25 to 525 with a comma before each but the first; 525 is the one that
    // must be missing from the chart.
    for (int i = 1; i <= 21; ++i) many += (i > 1 ? "," : "") + std::to_string(i * 25);
    for (int i = 1; i <= 20; ++i) {
        // The expected value is rounded to the nearest quarter inch: 500 mm gives 500 x 0.03937 x
        // 4 = 78.74, so 79.
        const int quarters = static_cast<int>(std::lround(i * 25 * 0.03937 * 4));
        chart += std::to_string(i * 25) + " mm  =  " + app::lengthtotextmode(quarters, true) + "\r\n\r\n";
    }
    ui.expectinputbox(prompt, title, many).expectmsgbox(chart, "Length Conversion Chart", platform::vbOK);
    s().cmdConvertIM_Click();
    ui.verify();
}

}  // namespace
