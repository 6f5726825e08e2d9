// Callouts selected in the drawing: the F column written into their lines
// (the report, black and coated lines, the characters, the replace
// question, the REL field) and the report of their F values, call numbers,
// line numbers and weights.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "cad/callouts/commands/calloutcommands.h"
#include "cad/connection/cadconnection.h"
#include "cad/connection/releasedrawing.h"
#include "cad/entities/entityproperties.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "support/barlinebuilder.h"
#include "support/detailingsetup.h"
#include "support/scriptedview.h"
#include "support/shownbarlist.h"

namespace {

using testsupport::BarlineBuilder;

// Runs the drawing selection commands of the detailing screen against a scripted drawing and
// checks their dialogs, the bar lines and the entity colours. A test loads bar lines, adds callout
// texts linked to call numbers, and queues the picks and dialog answers before it calls the
// command, which then consumes them. A selected callout stands for the lines that carry its call
// number. The strings below are pieces of the expected messages and are shared by the tests, so a
// change of wording in the screen has to be matched here.
const std::string two = "\r\n\r\n";
// Built from the constant above it, as is charprompt further down. Constants of one source file
// are initialised in order of definition, so that one has to stay first.
const std::string rule = std::string(80, '_') + "\r\n\r\n\r\n";
const char* const ftitle = "Set F column from Cad Screen selection";
const char* const reporttitle = "Show all call numbers, line numbers and F field values for a Cad Screen selection";
const std::string charprompt = "Enter one or two characters to be set in the F column." + two +
                               "These characters will be set in all lines you selected." + two +
                               "Enter characters below (or leave empty to cancel):" + two;

class DrawingSelections : public testsupport::ShownBarlist {
protected:
    // The drawing must be open before caddoc() is used. The application name is registered before
    // callout() links any text, since extended data is stored under a registered name. The zoom
    // takes in x from -10 to 490, so the callouts at x = 300 are in view although the selection
    // window misses them.
    void SetUp() override {
        ShownBarlist::SetUp();
        testsupport::openreleasedrawing(view);
        cad::caddoc()->registeredapplications().Add(cad::xdataappname);
        view.ZoomWindow({-10, -10, 0}, {490, 340, 0});
        app::state().core.currentrelease.Matcode = "";
    }
    // Lets go of the document before the application it belongs to, and of both before the base
    // fixture is taken down.
    void TearDown() override {
        cad::caddoc().reset();
        cad::cadapp().reset();
        ShownBarlist::TearDown();
    }
    // A callout text of the call number, in the window (0,0)-(120,60) when in.
    void callout(int32_t callno, bool in = true) {
        // The selection window ends at x = 120 and y = 60, so x = 300 is outside it. The height
        // keeps callouts apart: call number 7 sits at y = 45. A call number above 10 would leave
        // the window at the top.
        const double x = in ? 10 : 300, y = 10 + 5 * callno;
        auto text = cad::caddoc()->modelspace().AddText("CALLOUT", {x, y, 0}, 2);
        cad::linkentitytoline(text, " " + std::to_string(callno), -1);
    }
    // Gives the weight directly in pounds with a quantity of 1, so the totals in the expected
    // messages are plain sums.
    static datafiles::Barline acc(int32_t pounds, int16_t callno) {
        return BarlineBuilder().qty(1).size("ACC").acclbs(pounds).callno(callno);
    }
    // Lines 1 to 9, lines 5, 6 and 9 under call number 7, the others under 3
    // (drawn outside the window) or none; 2,000 lbs in all under 7.
    void ninelines() {
        // Ten entries for nine lines: index 0 is not a line, so an index equals its line number.
        std::vector<datafiles::Barline> v(10);
        for (int i = 1; i <= 9; ++i) v[static_cast<std::size_t>(i)] = acc(10, i % 2 ? 3 : 0);
        v[5] = acc(800, 7);
        v[6] = acc(700, 7);
        v[9] = acc(500, 7);
        load(v);
        callout(7);
        callout(3, false);
    }
    // Queues a window pick and the Enter that ends it. A command uses up one such selection, so
    // this is called again before the next command.
    void select() { view.box(0, 0, 120, 60).enter(); }
    // The colours of the drawing's entities, in order.
    static std::string colours() {
        // Follows the order in which the callouts were added. In AutoCAD colour numbers 256 means
        // by layer, which is what an uncoloured text shows.
        std::string c;
        const auto space = cad::caddoc()->modelspace();
        for (int i = 0; i < space.Count(); ++i) c += std::to_string(space.Item(i).color()) + " ";
        return c;
    }
    std::string fields() {
        std::string f;
        for (std::size_t i = 1; i < s().barlist().size(); ++i) f += "[" + s().barlist()[i].fab.text() + "]";
        return f;
    }
    // The message and input boxes shown, in order.
    std::vector<testsupport::ScriptedUI::Shown> boxes() {
        std::vector<testsupport::ScriptedUI::Shown> b;
        for (const auto& shown : ui.shown())
            if (shown.type == testsupport::ScriptedUI::Shown::Type::MsgBox ||
                shown.type == testsupport::ScriptedUI::Shown::Type::InputBox)
                b.push_back(shown);
        return b;
    }
    // The range is passed with its leading blank, as in " 5 thru 9", because the fixed text ends
    // at the colon.
    std::string report(int lines, const std::string& weight, const std::string& range) {
        return std::to_string(lines) + " = Total Lines you selected" + two +
               "The selected Lines fall into this range of Line Numbers:" + range + two + weight +
               " = Weight of All Lines you selected\r\n";
    }
    testsupport::ScriptedView view;
};

TEST_F(DrawingSelections, ReportThenWriteTheLinesOfTheSelectedCallouts) {
    ninelines();
    const std::string colourprompt =
        "You can Color the drawing objects for every Callout referenced by any of the lines of which you're "
        "setting the F Col.";
    select();
    ui.clearshown();
    ui.expectmsgbox(report(3, "2,000 lbs = 1.0 tons  ( 907 kg = 0.9 metric tons )", " 5 thru 9"), ftitle,
                    platform::vbOK);
    // Three characters are refused, and the message quotes them in capitals; the prompt then comes
    // again.
    ui.expectinputbox(charprompt, ftitle, "abc");
    ui.expectmsgbox("ABC is an Invalid F column setting (1-2 characters required)" + two + "Please try again", ftitle,
                    platform::vbOK);
    // Blanks are trimmed before the length is checked: " x " is three characters long but is
    // accepted and stored as X.
    ui.expectinputbox(charprompt, ftitle, " x ");
    // Matched by title alone; the start of its text is checked further down, from the record of
    // shown boxes.
    ui.expectinputboxtitled(ftitle, "2");
    ui.expectmsgbox("Procedure Successfully Completed", ftitle, platform::vbOK);
    s().zsetfcolfromcadscreen();
    ui.verify();
    EXPECT_EQ(fields(), "[][][][][X][X][][][X]");
    const auto shown = boxes();
    // The six are the report, the refused entry, its refusal, the accepted entry, the colour
    // question at index 4 and the closing message.
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[0].style, platform::vbOKCancel);
    EXPECT_EQ(shown[4].text.find(colourprompt), 0u);
    EXPECT_EQ(colours(), "2 256 ");  // call number 7's callout only
    EXPECT_TRUE(s().visible());

    // The next save writes the F fields into the release's bar list file.
    s().savebarlst(false, false);
    std::vector<datafiles::Barline> back;
    // Reads from disk instead of from the screen's own list, so the F values must really have been
    // saved. The ten entries again include the unused index 0.
    datafiles::readbarlistlines(s().detfilename, back, true);
    ASSERT_EQ(back.size(), 10u);
    EXPECT_EQ(back[5].fab.text(), "X");
    EXPECT_EQ(back[4].fab.text(), "");
}

TEST_F(DrawingSelections, LinesAlreadySetAreWarnedOfAndKeptOnNo) {
    ninelines();
    s().barlist()[6].fab = "Q";
    const std::string warning =
        "Warning: Some of the Lines you selected have the F column set already!" + two +
        "1 = Lines you selected with the F column set already" + two +
        "700 lbs = 0.4 tons  ( 317 kg = 0.3 metric tons ) = Weight of Lines you selected with F column set already" +
        two + rule;
    for (int answer : {platform::vbNo, platform::vbYes}) {
        // The pass before wrote Z into these lines, so all three are put back to give both answers
        // the same start.
        s().barlist()[5].fab = "";
        s().barlist()[9].fab = "";
        s().barlist()[6].fab = "Q";
        select();
        ui.expectmsgbox(warning + report(3, "2,000 lbs = 1.0 tons  ( 907 kg = 0.9 metric tons )", " 5 thru 9"), ftitle,
                        platform::vbOK);
        ui.expectinputbox(charprompt, ftitle, "z");
        ui.expectmsgbox("Since some of the Lines you selected have the F column set already," + two +
                            "do you want to change the F col in those lines, resetting it to: Z" + two,
                        ftitle, answer);
        ui.expectinputboxtitled(ftitle, "");
        ui.expectmsgbox("Procedure Successfully Completed", ftitle, platform::vbOK);
        s().zsetfcolfromcadscreen();
        ui.verify();
        EXPECT_EQ(fields(), answer == platform::vbNo ? "[][][][][Z][Q][][][Z]" : "[][][][][Z][Z][][][Z]");
        EXPECT_EQ(boxes().front().style, platform::vbOKCancel + platform::vbExclamation);
        // Without this, front() in the second pass would return the first pass's report.
        ui.clearshown();
    }
}

TEST_F(DrawingSelections, BlackOrCoatedLines) {
    const std::string prompt =
        "Some of the Lines you selected are Black (uncoated) and some are Non-Black rebar" + two +
        "2 = Lines you selected which are Black" + two + "1 = Lines you selected which are Non-Black" + two +
        "\r\n1) Select ALL bars" + two + "2) Select ONLY BLACK (uncoated) bars" + two +
        "3) Select ONLY NON-BLACK bars" + two + "4) CANCEL" + two + "\r\nEnter your choice 1-4 below" + two;
    struct Case {
        std::vector<std::string> answers;
        const char* fields;
        int alerts;
    } const cases[] = {
        {{"1"}, "[][][][][K][K][][][K]", 0},
        {{"2"}, "[][][][][K][][][][K]", 0},
        {{"3"}, "[][][][][][K][][][]", 0},
        {{"0", "", "abc", "3.4"}, "[][][][][][K][][][]", 3},
        {{"4"}, "[][][][][][][][][]", 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.answers.front());
        // Loading the lines again empties the F fields written by the case before. It also adds
        // the two callout texts once more, yet the counts expected in the prompt stay 2 and 1.
        ninelines();
        s().barlist()[6].ep = "E";  // coated; 5 and 9 black ("B", blank)
        s().barlist()[5].ep = "B";
        select();
        ui.expectmsgboxtitled(ftitle, platform::vbOK);
        for (const auto& answer : k.answers) ui.expectinputbox(prompt, "Black OR Non-Black?", answer);
        // Choice 4 ends the command here, so neither the character prompt nor the colour question
        // may be queued.
        if (k.answers.back() == "4") {
            ui.expectmsgbox("Procedure canceled", ftitle, platform::vbOK);
        } else {
            ui.expectinputbox(charprompt, ftitle, "k");
            ui.expectinputboxtitled(ftitle, "");
            ui.expectmsgbox("Procedure Successfully Completed", ftitle, platform::vbOK);
        }
        // Clears the record of boxes and sounds but not the answers queued above. The last case
        // expects no sounds, so the three of the case before it must not be carried over.
        ui.clearshown();
        s().zsetfcolfromcadscreen();
        ui.verify();
        EXPECT_EQ(fields(), k.fields);
        EXPECT_EQ(static_cast<int>(ui.sounds().size()), k.alerts);
    }
}

TEST_F(DrawingSelections, CancelsAndAnEmptySelection) {
    ninelines();
    // Nothing selected.
    view.enter();
    ui.expectmsgbox("No Bars Selected!", ftitle, platform::vbOK);
    s().zsetfcolfromcadscreen();
    ui.verify();
    // Cancel on the report, and an empty answer.
    select();
    // Cancel on the report stops the command before it asks for characters.
    ui.expectmsgboxtitled(ftitle, platform::vbCancel);
    ui.expectmsgbox("Procedure canceled", ftitle, platform::vbOK);
    s().zsetfcolfromcadscreen();
    select();
    ui.expectmsgboxtitled(ftitle, platform::vbOK);
    // An answer of blanks counts as empty, so it cancels and is not refused as an invalid setting.
    ui.expectinputbox(charprompt, ftitle, "  ");
    ui.expectmsgbox("Procedure canceled", ftitle, platform::vbOK);
    s().zsetfcolfromcadscreen();
    ui.verify();
    EXPECT_EQ(fields(), "[][][][][][][][][]");
    EXPECT_EQ(colours(), "256 256 ");  // nothing coloured
}

TEST_F(DrawingSelections, TheRelFieldTakesFourCharacters) {
    // With these two settings on, the same command that wrote the F column asks for and writes the
    // REL column.
    app::state().core.cadedition = true;
    app::state().cad.relfieldoption = true;
    ninelines();
    const std::string title = "Set REL Column from Cad Screen selection";
    const std::string prompt = "Enter from one to four characters to be set in the REL column." + two +
                               "These characters will be set in all lines you selected." + two +
                               "Enter characters below (or leave empty to cancel):" + two;
    select();
    ui.expectmsgboxtitled(title, platform::vbOK);
    // Five characters, and characters the REL value cannot hold.
    for (const char* refused : {"ABCDE", "A~", "\xC9"}) {
        // A refusal brings the prompt back, so three refused entries and the accepted one make
        // four prompts in all.
        ui.expectinputbox(prompt, title, refused);
        ui.expectmsgbox(std::string(refused) + " is an Invalid REL column setting (1-4 characters required)" + two +
                            "Please try again",
                        title, platform::vbOK);
    }
    ui.expectinputbox(prompt, title, "abcd");
    ui.expectinputbox(
        "You can Color the drawing objects for every Callout referenced by any of the lines of which you're "
        "setting the REL Col." + two + "\r\n1=Red" + two + "2=Yellow" + two + "3=Green" + two + "4=Cyan" + two +
            "5=Blue" + two + "6=Magenta" + two + "7=White/Black (depending on background)" + two +
            "Leave box empty if you don't want to color objects" + two + "\r\n" +
            "Please Enter your choice below (1-7, or empty):" + two,
        title, "");
    ui.expectmsgbox("Procedure Successfully Completed", title, platform::vbOK);
    s().zsetfcolfromcadscreen();
    ui.verify();
    // The value is put in capitals and packed as two decimal digits per character: A, B, C and D
    // are 65, 66, 67 and 68. The refused '~' (126) and \xC9 (201) would each need three digits.
    EXPECT_EQ(s().barlist()[5].relcode, 65666768);
    EXPECT_EQ(s().barlist()[4].relcode, 0);
}

TEST_F(DrawingSelections, ReportOfTheSelectedLines) {
    // Lines 3, 4, 5 and 9 under call numbers 2 and 4 (4 drawn, no lines of its own
    // beyond line 9); F values a, " A" and b; line 4 epoxy, line 5 a function line.
    std::vector<datafiles::Barline> v(10);
    // Weights for lines that no callout refers to; they must not show up in the totals.
    for (int i = 1; i <= 9; ++i) v[static_cast<std::size_t>(i)] = acc(100, 0);
    v[3] = acc(200, 2);
    v[3].fab = "a";
    v[4] = acc(200, 2);
    v[4].fab = " A";
    v[4].ep = "E";
    v[5] = BarlineBuilder().code("BEAM").qty(2).size("#6").taglen(300).callno(2).fab("b");
    v[9] = acc(600, 2);
    load(v);
    callout(2);
    callout(4);
    select();
    // Zeroed first, so the 3 checked after the command must come from it: the first line of the
    // selection.
    app::state().detailing.gotoline = 0;
    // All four lines weigh 200 + 200 + 600 = 1,000 lbs. Kilograms are cut to a whole number while
    // tons are rounded to one decimal: 200 lbs is about 90.7 kg and appears as 90, but as 0.1
    // metric tons.
    const std::string expected =
        "F field values are:   a  b  " + two + "Call numbers are :   2  4  " + two + "Line numbers are:   3-5  9  " +
        two + rule + "3 = Lines you selected with the F column set" + two +
        "400 lbs = 0.2 tons  ( 181 kg = 0.2 metric tons ) = Weight of Lines you selected with F column set" + two +
        rule + "4 = Total Lines you selected" + two +
        "The selected Lines fall into this range of Line Numbers: 3 thru 9" + two +
        "1,000 lbs = 0.5 tons  ( 453 kg = 0.5 metric tons ) = Weight of All Lines in these call numbers\r\n" +
        "\r\nEPOXY = 200 lbs = 0.1 tons  ( 90 kg = 0.1 metric tons )\r\n";
    ui.expectmsgbox(expected, reporttitle, platform::vbOK);
    s().Dwgselshowcallnoslinenosfnos();
    ui.verify();
    EXPECT_EQ(app::state().detailing.gotoline, 3);

    // No epoxy line: no EPOXY line; nothing picked: asked again until No.
    s().barlist()[4].ep = "";
    select();
    ui.expectmsgboxtitled(reporttitle, platform::vbOK);
    s().Dwgselshowcallnoslinenosfnos();
    ui.verify();
    // back() is the box shown last, here the second report.
    EXPECT_EQ(ui.shown().back().text.find("EPOXY"), std::string::npos);
    // Two empty selections, one for the first try and one for the retry that the Yes below asks
    // for.
    view.enter();
    view.enter();
    ui.expectmsgbox("No Bars Selected!" + two + "Try to select Again?", reporttitle, platform::vbYes);
    ui.expectmsgbox("No Bars Selected!" + two + "Try to select Again?", reporttitle, platform::vbNo);
    s().Dwgselshowcallnoslinenosfnos();
    ui.verify();
    // An empty selection also clears the line to go to, which the earlier report had set.
    EXPECT_EQ(app::state().detailing.gotoline, 0);
}

}  // namespace
