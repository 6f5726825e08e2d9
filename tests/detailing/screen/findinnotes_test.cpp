// Find and replace in the notes and comments of the open bar list: the
// questions at each line holding the text, the jump to a line and the
// search going on after it, replacements, the end messages and the redraw
// of changed callouts that are on the drawing.
#include <gtest/gtest.h>

#include "cad/connection/cadconnection.h"
#include "cad/sidefiles/drawnitems.h"
#include "support/barlinebuilder.h"
#include "support/drawncallouts.h"
#include "support/scriptedview.h"
#include "support/shownbarlist.h"

namespace {

using testsupport::BarlineBuilder;

constexpr const char* findprompt = "Find text in Note or Comment, example: ties\r\nEnter text to search for:";
constexpr const char* replaceprompt =
    "Enter text to Replace With\r\n(empty means no text replacements will be made):";

class FindInNotes : public testsupport::ShownBarlist {
protected:
    void SetUp() override {
        ShownBarlist::SetUp();
        root.writefile("C/windows/media/tada.wav", "RIFF");  // the finished sound, so it can be heard
        // Line 3 holds the text inside a longer note, line 4 is a comment
        // line, line 5 holds it in capitals.
        std::vector<datafiles::Barline> v(6);
        v[1] = BarlineBuilder().qty(1).size("#5").taglen(100).note("STIRRUPS");
        v[2] = BarlineBuilder().qty(2).size("#5").taglen(104);
        v[3] = BarlineBuilder().qty(3).size("#5").taglen(108).note("use #4 ties");
        v[4] = BarlineBuilder().code("C").commentexpanded("Tie wire with #4 Ties");
        v[5] = BarlineBuilder().qty(5).size("#5").taglen(116).note("TIES");
        load(v);
        ui.clearshown();
    }
    void TearDown() override {
        cad::caddoc().reset();
        cad::cadapp().reset();
        ShownBarlist::TearDown();
    }
    static std::string go(int32_t n) {
        return "Do you want to go directly to Line " + std::to_string(n) + " ?";
    }
    static std::string found(int32_t n, bool also) {
        return std::string("TIES is ") + (also ? "also " : "") + "found on Line " + std::to_string(n) + "\r\n\r\n" +
               go(n) + "\r\n";
    }
    int32_t activeline() { return s().lineforgridrow(s().zgrid.activeRow()); }
    int finishedsounds() {
        int n = 0;
        for (const auto& sound : ui.sounds()) n += sound.find("tada") != std::string::npos;
        return n;
    }
    testsupport::ScriptedView view;
};

TEST_F(FindInNotes, FindsInAnyCaseJumpsAndGoesOnAfterTheLine) {
    ui.expectinputbox(findprompt, "Find text in Note or Comment", " ties ");
    ui.expectinputbox(replaceprompt, "");
    ui.expectmsgbox(found(3, false), go(3), platform::vbYes);
    ui.expectmsgbox(found(4, true), go(4), platform::vbNo);
    ui.expectmsgbox(found(5, true), go(5), platform::vbNo);
    ui.expectmsgbox("Text search: No additional occurrences of TIES were found.", "TIES", platform::vbOK);
    s().Findtextinnoteorcommentmaybereplace();
    EXPECT_EQ(activeline(), 3);
    EXPECT_EQ(s().zgrid.activeCol(), s().Leftmostcolpermode());
    EXPECT_EQ(ui.beeps(), 3);
    EXPECT_EQ(finishedsounds(), 1);
    // Nothing changed without a replacement; the search has ended.
    EXPECT_EQ(line(3).comment.text(), "use #4 ties");
    EXPECT_EQ(s().findlastline, 0);
    EXPECT_EQ(s().findlastsearchtext, "");
    EXPECT_EQ(s().findsearchtext, "TIES");
}

TEST_F(FindInNotes, CancelEndsAndTheNextSearchStartsAtLineOne) {
    ui.expectinputbox(findprompt, "ties");
    ui.expectinputbox(replaceprompt, "");
    ui.expectmsgbox(found(3, false), go(3), platform::vbYes);
    ui.expectmsgbox(found(4, true), go(4), platform::vbCancel);
    s().Findtextinnoteorcommentmaybereplace();
    EXPECT_EQ(s().findlastline, 0);
    EXPECT_EQ(finishedsounds(), 1);

    ui.clearshown();
    ui.expectinputbox(findprompt, "TIES");
    ui.expectinputbox(replaceprompt, "");
    ui.expectmsgbox(found(3, false), go(3), platform::vbCancel);
    s().Findtextinnoteorcommentmaybereplace();
    EXPECT_EQ(ui.inputboxdefaults, (std::vector<std::string>{"", "", "TIES", ""}));

    // A text found nowhere; a blank text searches nothing.
    ui.expectinputbox(findprompt, "hooks");
    ui.expectinputbox(replaceprompt, "");
    ui.expectmsgbox("Text search: No occurrences of HOOKS were found.", "HOOKS", platform::vbOK);
    s().Findtextinnoteorcommentmaybereplace();
    ui.clearshown();
    ui.expectinputbox(findprompt, "");
    s().Findtextinnoteorcommentmaybereplace();
    EXPECT_EQ(ui.messages(), std::vector<std::string>{});
    EXPECT_EQ(finishedsounds(), 1);
}

TEST_F(FindInNotes, ReplacesInCapitalsAndOffersTheCalloutRedraw) {
    // Line 3's callout is on the drawing in the detailing format, its note
    // shown; each line's text can be rewritten in place (REQ column).
    testsupport::opencalloutdrawing(view, root);
    app::state().cad.reqcolumn = true;
    line(3).callno = 4;
    auto replaceq = [](int32_t n) {
        return "Replace #4 with #5 on Line " + std::to_string(n) + " ?";
    };
    for (int answer : {platform::vbNo, platform::vbYes}) {
        line(3).comment = "use #4 ties";
        line(4).commentexpanded = "Tie wire with #4 Ties";
        testsupport::savedcallout(4, cad::detailingcalloutstate);
        cad::Drawnitemrecord notes = cad::drawnitem(4);
        notes.drawnopts[3] = -1;
        cad::setdrawnitem(4, notes);
        s().CADeraseandredocallout(4, 0, 0, true, true);
        const auto drawn = testsupport::tiedtexts(4);
        ASSERT_EQ(drawn.size(), 1u);
        ASSERT_NE(line(3).calloutondrawing, 0);
        const std::string handle = drawn[0]->handle();
        EXPECT_NE(drawn[0]->text.find("use #4 ties"), std::string::npos) << drawn[0]->text;
        ui.clearshown();
        ui.expectinputbox(findprompt, "#4");
        ui.expectinputbox(replaceprompt, "#5");
        ui.expectmsgbox(replaceq(3), replaceq(3), platform::vbYes);
        ui.expectmsgbox(go(3), go(3), platform::vbNo);
        ui.expectmsgbox(replaceq(4), replaceq(4), platform::vbYes);
        ui.expectmsgbox(go(4), go(4), platform::vbNo);
        ui.expectmsgbox("Text search: No additional occurrences of #4 were found.", "#4", platform::vbOK);
        ui.expectmsgbox(
            "You have just changed Text Callout(s) which are already in the drawing.\r\n\r\n"
            "Do you want to automatically update these text callouts in the drawing?\r\n",
            "Do you want to automatically update these text callouts in the drawing?", answer);
        s().Findtextinnoteorcommentmaybereplace();
        // The whole note is in capitals; a comment line changes its comment.
        EXPECT_EQ(line(3).comment.raw(), "USE #5 TIES" + std::string(19, ' '));
        EXPECT_EQ(line(4).commentexpanded.text(), "TIE WIRE WITH #5 TIES");
        // A yes rewrites the line's own text in place.
        const auto after = testsupport::tiedtexts(4);
        ASSERT_EQ(after.size(), 1u);
        EXPECT_EQ(after[0]->handle(), handle);
        EXPECT_EQ(after[0]->text.find("USE #5 TIES") != std::string::npos, answer == platform::vbYes)
            << after[0]->text;
        EXPECT_FALSE(s().redoeachlinetext);
        EXPECT_EQ(finishedsounds(), answer == platform::vbYes ? 1 : 0);
    }
    EXPECT_EQ(s().findreplacetext, "#5");

    // Declining a replacement changes nothing; a replacement longer than
    // the note is cut at its width.
    line(3).comment = "use #4 ties";
    ui.expectinputbox(findprompt, "ties");
    ui.expectinputbox(replaceprompt, "TIES WITH 135 DEGREE HOOKS EACH END");
    const std::string longq = "Replace TIES with TIES WITH 135 DEGREE HOOKS EACH END on Line ";
    ui.expectmsgbox(longq + "3 ?", longq + "3 ?", platform::vbYes);
    ui.expectmsgbox(go(3), go(3), platform::vbCancel);
    ui.expectmsgboxtitled("Do you want to automatically update these text callouts in the drawing?", platform::vbNo);
    s().Findtextinnoteorcommentmaybereplace();
    EXPECT_EQ(line(3).comment.raw(), "USE #4 TIES WITH 135 DEGREE HO");
}

}  // namespace
