// The detailing list's questions, each with its exact prompt, title and
// default: what a label list asks with and without notes, the typed indent,
// the "Bent" button's bending details, the placement title and the quiet
// ways out, and the sheets' extra column chosen by lines 551, 579 and 580.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "printing/detailinglist/detailinglist.h"
#include "support/apptest.h"

namespace {

using platform::vbCancel;
using platform::vbNo;
using platform::vbYes;

// Each test starts from the cleared state of SetUp, turns on the switches it is about, scripts the
// answers on ui in the order the questions must come, and runs one of the printout's two question
// methods. Results are read from the printout itself or from the shared printing and settings
// state. The printing flags are numbers, 0 for off and -1 for on, while the layout settings are
// bools.
class DetailingListQuestions : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        p().detbendingdetails = p().detlabellist = p().detvarystraight = 0;
        v().detcutsheet = v().det11x17 = v().det85x14 = v().detlandscape = false;
        v().opt054 = false;
        v().opt464 = 0;
        // These three are strings, not flags: "Y" or "Yes" takes the column without asking, "N"
        // leaves it out, and "A" brings up a question.
        v().opt551 = v().opt579 = v().opt580 = "N";
        p().dlprintshapes = p().dlprintrelfield = p().dlprintlineweight = 0;
        p().dlbentfirst = 0;
    }
    app::PrintingState& p() { return app::state().printing; }
    app::SettingsState& v() { return app::state().settings; }
    // One string fills six text arguments, so these tests cannot tell those arguments apart. noask
    // becomes the -1 or 0 of the last argument.
    printing::Detailinglistprintout printout(bool noask = false) {
        return printing::Detailinglistprintout(lines, job, rel, text, text, text, text, text, text,
                                               noask ? -1 : 0);
    }
    // Two expectations in a row use this text, because an answer out of range brings the same
    // prompt again.
    static std::string columnprompt() {
        return "Print either the picture of the Bend Shape on each line\r\n<<OR>>\r\n"
               "Print the REL (Fab) Field on each line\r\n<<OR>>\r\nPrint the Line weight on each line\r\n\r\n\r\n"
               "1) Print the picture of the Bend Shape\r\n\r\n2) Print the REL (Fab) Field\r\n\r\n"
               "3) Print the Line Weight on each line\r\n\r\n4) Print NONE of the above\r\n\r\n\r\n"
               "Please enter your choice below (1-4)\r\n\r\n";
    }
    // Gives the style of the first box shown with this title. When there was none it gives -1,
    // which matches no button combination, so the comparison fails.
    int boxstyle(const std::string& title) {
        for (const auto& s : ui.shown())
            if (s.title == title) return s.style;
        return -1;
    }
    std::vector<datafiles::Barline> lines{datafiles::Barline{}};
    // The blanks around R7 are deliberate: the release heading has to come out trimmed, as
    // "Release R7".
    std::string job = "J1", rel = "  R7 ", text;
};

TEST_F(DetailingListQuestions, LabelListWithNotesAsksTheTypedIndentOnly) {
    p().detlabellist = -1;
    struct Case {
        std::string typed;
        double columns;
    };
    // A column is a tenth of an inch, so 4 gives 40 and 1.25 gives 12.5. 4 inches is still
    // accepted, but 4.5 gives 0 rather than 45; text that is no number and an empty answer also
    // give 0.
    for (const Case& c : {Case{"4.5", 0}, Case{"4", 40}, Case{"1.25", 12.5}, Case{"abc", 0}, Case{"", 0}}) {
        SCOPED_TRACE(c.typed);
        // boxstyle takes the first match, so boxes from the round before must go or it would read
        // an old one.
        ui.clearshown();
        ui.expectinputbox("Enter Label List Title (can be changed or erased) ", "Label List Heading", "LABEL LIST")
            .expectmsgbox("Print Release # in Label List Heading", "LABEL LIST", vbYes)
            .expectmsgbox("Do you want a Heading on Every Page", "Bending Details/ Label List Printout", vbYes)
            .expectmsgbox("Do you want to Include Notes ", "Label List Printout", vbYes)
            .expectinputbox("Enter Label List indent left inches, example 1.25 ", "Label List Indent", c.typed);
        auto pr = printout();
        pr.askkindquestions();
        EXPECT_FALSE(pr.stopprinting);
        EXPECT_EQ(pr.labeltitle, "LABEL LIST");
        EXPECT_EQ(pr.releaseheading, "Release R7");
        EXPECT_EQ(pr.headingword, "Heading");
        EXPECT_TRUE(pr.headingeverypage);
        EXPECT_EQ(p().dllabelnonotes, 0);
        EXPECT_DOUBLE_EQ(pr.labelindenttyped, c.columns);
        // The second button is the default, so Enter alone answers No.
        EXPECT_EQ(boxstyle("LABEL LIST"), platform::vbYesNoCancel + platform::vbDefaultButton2);
        ui.verify();
    }
}

TEST_F(DetailingListQuestions, LabelListWithoutNotesMayTakeTheStandardIndent) {
    p().detlabellist = -1;
    // The empty title is what turns "Heading" into "Sub-Heading", both in headingword and in the
    // wording of the every-page question below. With two arguments only the prompt and the answer
    // are given, not the title.
    ui.expectinputbox("Enter Label List Title (can be changed or erased) ", "")
        .expectmsgbox("Print Release # in Label List Heading", vbNo)
        .expectmsgbox("Do you want a Sub-Heading on Every Page", vbNo)
        .expectmsgbox("Do you want to Include Notes ", vbNo)
        .expectmsgbox("Do you want to Indent Label List 2.125 inches ", "Label List Printout Indent", vbYes);
    auto pr = printout();
    pr.askkindquestions();
    EXPECT_EQ(pr.headingword, "Sub-Heading");
    EXPECT_EQ(pr.releaseheading, "");
    EXPECT_FALSE(pr.headingeverypage);
    EXPECT_NE(p().dllabelnonotes, 0);
    EXPECT_TRUE(pr.indentstandard);
}

TEST_F(DetailingListQuestions, CancelAtTheReleaseQuestionStopsQuietly) {
    p().detlabellist = -1;
    // Nothing is scripted after the Cancel: the remaining questions must not come, and
    // stopprinting is how the caller learns of it.
    ui.expectinputbox("Enter Label List Title (can be changed or erased) ", "LABEL LIST")
        .expectmsgbox("Print Release # in Label List Heading", vbCancel);
    auto pr = printout();
    pr.askkindquestions();
    EXPECT_TRUE(pr.stopprinting);
}

TEST_F(DetailingListQuestions, BentButtonAsksNoHeadingQuestion) {
    p().detbendingdetails = -1;
    // With noask set, the heading on every page is taken as a yes instead of being asked.
    auto pr = printout(true);
    pr.askkindquestions();
    EXPECT_TRUE(pr.headingeverypage);
    EXPECT_EQ(pr.headingword, "Sub-Heading");
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(DetailingListQuestions, PlacementTitleIsAskedForTheListsThatPrintIt) {
    v().opt054 = true;
    v().opt008 = "PLACING LIST";
    v().det11x17 = true;
    // A temporary printout will do here, since only the boxes shown are checked.
    printout().askplacementquestions();  // the 11x17 sheet asks no title
    EXPECT_TRUE(ui.shown().empty());

    v().det11x17 = false;
    v().detcutsheet = true;
    ui.expectinputbox("Enter Placement List Title", "Placement List Heading", "FOOTINGS");
    auto pr = printout();
    pr.askplacementquestions();
    EXPECT_FALSE(pr.stopprinting);
    // The typed title replaces the setting itself, so it outlives the printout.
    EXPECT_EQ(v().opt008, "FOOTINGS");

    // A title of blanks only counts as empty, and both stop the printing.
    for (const std::string& answer : {std::string(""), std::string("   ")}) {
        ui.expectinputbox("Enter Placement List Title", answer);
        auto quiet = printout();
        quiet.askplacementquestions();
        EXPECT_TRUE(quiet.stopprinting);
    }
}

TEST_F(DetailingListQuestions, BottomLeftChoiceRepeatsUntilOneToFour) {
    v().opt464 = 1;
    const std::string prompt =
        "Placement List Bottom Left Text choice.\r\n\r\n\r\n1 = 'NO FABRICATION CAN START etc.'\r\n\r\n"
        "2 = 'ERECTION\r\n\r\n3 = 'SHOP'\r\n\r\n4 = no text (blank)\r\n\r\n\r\nEnter your choice 1-4 below\r\n\r\n";
    // "5" is out of range and "" is no choice, so each brings the prompt back; "3" ends the loop.
    ui.expectinputbox(prompt, "Placement List Bottom Left Text choice.", "5")
        .expectinputbox(prompt, "")
        .expectinputbox(prompt, "3");
    auto pr = printout();
    pr.askplacementquestions();
    EXPECT_EQ(pr.bottomleftchoice, 3);
}

TEST_F(DetailingListQuestions, SheetColumnFromLines551To580) {
    v().detcutsheet = true;
    // Two of the settings at "A" give one combined question with four choices instead of a Yes/No
    // for each. Choice 2 sets only the REL flag.
    v().opt551 = "A";
    v().opt579 = "N";
    v().opt580 = "A";
    ui.expectinputbox(columnprompt(), "Print Bend Shape OR REL Field OR Line Weight?", "5")
        .expectinputbox(columnprompt(), "2");
    printout().askplacementquestions();
    EXPECT_EQ(p().dlprintrelfield, -1);
    EXPECT_EQ(p().dlprintshapes, 0);
    EXPECT_EQ(p().dlprintlineweight, 0);

    struct Case {
        std::string shapes, rel, weight;
        int16_t wantshapes, wantrel, wantweight;
    };
    // No question comes without an "A". In the first case REL and weight are both "Y", yet only
    // REL is set: a line has room for one extra column, and REL goes before weight.
    for (const Case& c : {Case{"N", "Y", "Y", 0, -1, 0}, Case{"Y", "N", "N", -1, 0, 0},
                          Case{"N", "N", "Yes", 0, 0, -1}}) {
        // The flags live in the shared state, and the part above left dlprintrelfield at -1.
        p().dlprintshapes = p().dlprintrelfield = p().dlprintlineweight = 0;
        v().opt551 = c.shapes;
        v().opt579 = c.rel;
        v().opt580 = c.weight;
        printout().askplacementquestions();
        EXPECT_EQ(p().dlprintshapes, c.wantshapes) << c.shapes << c.rel << c.weight;
        EXPECT_EQ(p().dlprintrelfield, c.wantrel) << c.shapes << c.rel << c.weight;
        EXPECT_EQ(p().dlprintlineweight, c.wantweight) << c.shapes << c.rel << c.weight;
    }

    // A single "A" asks its own Yes/No question, No the default.
    p().dlprintshapes = p().dlprintrelfield = p().dlprintlineweight = 0;
    v().opt551 = "N";
    v().opt579 = "A";
    // The weight is "Y" here, but answering No to REL does not fall back to it: both flags stay 0.
    v().opt580 = "Y";
    ui.expectmsgbox("Do you want to print the F (REL) column on each line?", "Placement List F/REL Column?", vbNo);
    printout().askplacementquestions();
    EXPECT_EQ(p().dlprintrelfield, 0);
    EXPECT_EQ(p().dlprintlineweight, 0);
    EXPECT_EQ(boxstyle("Placement List F/REL Column?"), platform::vbYesNo + platform::vbDefaultButton2);
}

}  // namespace
