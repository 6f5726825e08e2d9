// The detailing screen's printout entry points: the bar list printout gets
// the lines of the chosen F field value with their multipliers folded into
// the quantity, sorted only in the printed copy, and the open list comes
// back unchanged on every way out; the placement list gets the open list
// itself, which it never changes; "Bent" borrows the detailing choices for
// one run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "printing/barlist/barlistchoices.h"
#include "printing/detailinglist/detailingchoices.h"
#include "printing/core/printerdialog.h"
#include "printing/core/sortoptions.h"
#include "support/barlinebuilder.h"
#include "support/shownbarlist.h"
#include "tools/fields/ffields.h"
#include "tools/screens/miscmenu.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

const std::string selectionprompt =
    "You can print a Barlist for All lines or\r\n\r\njust for those lines matching an F field value.\r\n\r\n\r\n"
    "If you want to print only particular lines, then\r\n\r\nenter the F field value below:\r\n\r\n";
const std::string sortprompt =
    "Sorting is strongly recommended before Bar List Printing\r\nDo you want to Sort this Barlist?";

class PrintoutEntries : public testsupport::ShownBarlist {
protected:
    // The base SetUp runs first, because the handlers below use the ui and the screen it prepares.
    // Both handlers stay registered for the whole test, so a printout that gets as far as the
    // choices dialog is recorded and then ended without the test doing anything more.
    void SetUp() override {
        ShownBarlist::SetUp();
        // The printout's choices dialog shows the lines it was handed; its
        // Cancel ends the printout there.
        ui.onmodal("frmzBLinputs", [this](platform::Form& f) {
            // A copy is taken while the dialog is up, since this is the only moment the screen
            // holds the printout's own lines; the open list is back in place once the wrapper
            // returns.
            printed.push_back(s().barlist());
            dynamic_cast<printing::frmzBLinputs&>(f).cmdCancel.userclick();
        });
        ui.onmodal("FVSP", [](platform::Form& f) { f.Hide(); });
    }
    // With f left out the bar has no F field value, and a list made only of such bars is printed
    // without the selection question.
    static Barline bar(int32_t qty, const char* mark, const char* f = "") {
        return BarlineBuilder().qty(qty).size("#4").taglen(120).mark(mark).fab(f);
    }
    // Counts from 1 because entry 0 of a bar list is the blank placeholder. A call that never
    // reached the dialog makes at() throw, so the test fails instead of reading past the end.
    std::vector<std::string> printedmarks(std::size_t call = 0) {
        std::vector<std::string> marks;
        for (std::size_t i = 1; i < printed.at(call).size(); ++i) marks.push_back(printed[call][i].mark.text());
        return marks;
    }
    // One list for each time the choices dialog opened; empty means the printout ended before it.
    std::vector<std::vector<Barline>> printed;
};

TEST_F(PrintoutEntries, MultipliersFoldIntoTheQuantityAndTheOpenListComesBack) {
    // A1 folds to 5 x 2 x 3 = 30. The note has no bar and A2 has a size that is not found, so of
    // three lines only A1 reaches the printout.
    load({Barline{}, BarlineBuilder(bar(5, "A1")).req(2).times(3), BarlineBuilder().note("ONLY A NOTE"),
          BarlineBuilder(bar(4, "A2")).size("NOSUCH")});
    const std::vector<Barline> open = s().barlist();
    // No line has an F field: no selection is asked.
    ui.expectmsgbox(sortprompt, "Sort & Accumulate", platform::vbNo);
    s().barlistprintoutwrapper();
    ui.verify();
    ASSERT_EQ(printed.size(), 1u);
    ASSERT_EQ(printed[0].size(), 2u);  // the note and the unknown size are left out
    EXPECT_EQ(printed[0][1].qty, 30);
    // The factors are cleared once they are in the quantity, so the printed line does not carry
    // them twice.
    EXPECT_EQ(printed[0][1].req, 0);
    EXPECT_EQ(printed[0][1].times, 0);
    EXPECT_EQ(s().barlist(), open);
}

// Each case types its answers in turn; every one before the last is refused with one alert and the
// question comes again. An empty answer takes all the lines, A4 with its blank field included.
TEST_F(PrintoutEntries, SelectionOfOneFFieldValue) {
    struct Case {
        bool rel;
        std::vector<std::string> answers;  // the last one is taken
        int alerts;
        std::vector<std::string> marks;
    };
    // Blanks around the answer do not count, so " 1 " finds A1 and A3. "123" is refused with the
    // option off but finds A2 with it on, and "abcd" finds the field "ABCD", so case does not
    // matter either.
    const Case cases[] = {
        {false, {" 1 "}, 0, {"A1", "A3"}},
        {false, {""}, 0, {"A1", "A2", "A3", "A4"}},
        {false, {"123", "2"}, 1, {"A2"}},
        {true, {"123"}, 0, {"A2"}},
        {true, {"12345", "abcd"}, 1, {"A3"}},
    };
    for (const Case& c : cases) {
        // Set before the fields are filled and the prompt is built, so that the whole case runs
        // under one setting.
        app::state().cad.relfieldoption = c.rel;
        std::vector<Barline> lines = {Barline{}, bar(1, "A1"), bar(1, "A2"), bar(1, "A3"), bar(1, "A4")};
        // Entry 0 is unused and keeps the index in step with the bar lines, which start at 1.
        const char* fields[] = {"", "1", c.rel ? "123" : "2", c.rel ? "ABCD" : "1", ""};
        for (std::size_t i = 1; i <= 4; ++i) tools::setffield(lines[i], fields[i]);
        load(lines);
        const std::vector<Barline> open = s().barlist();
        // printedmarks() reads the first recorded call, so without this a later case would be
        // checked against the first case's lines.
        printed.clear();
        ui.clearshown();
        const std::string prompt = c.rel ? tools::ffieldcaption(selectionprompt) : selectionprompt;
        for (const std::string& answer : c.answers) ui.expectinputbox(prompt, "Barlist Printout", answer);
        ui.expectmsgbox(sortprompt, "Sort & Accumulate", platform::vbNo);
        s().barlistprintoutwrapper();
        ui.verify();
        // Sounds of any kind are counted here, so an accepted answer must be silent.
        EXPECT_EQ(static_cast<int>(ui.sounds().size()), c.alerts) << c.answers.back();
        EXPECT_EQ(printedmarks(), c.marks) << c.answers.back();
        EXPECT_EQ(s().barlist(), open);
    }
}

TEST_F(PrintoutEntries, SortQuestionCancelPrintsNothingAndYesSortsOnlyThePrintedCopy) {
    load({Barline{}, bar(1, "B"), bar(1, "A")});
    const std::vector<Barline> open = s().barlist();
    ui.expectmsgbox(sortprompt, "Sort & Accumulate", platform::vbCancel);
    s().barlistprintoutwrapper();
    ui.verify();
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(s().barlist(), open);

    // A Cancel on the Sort Options screen is a cancelled printout too.
    ui.onmodal("frmSortoptions", [](platform::Form& f) { dynamic_cast<printing::frmSortoptions&>(f).cmdCancel.userclick(); });
    ui.expectmsgbox(sortprompt, "Sort & Accumulate", platform::vbYes);
    s().barlistprintoutwrapper();
    EXPECT_TRUE(printed.empty());

    // Takes the place of the Cancel handler registered above under the same form name.
    ui.onmodal("frmSortoptions", [](platform::Form& f) {
        auto& options = dynamic_cast<printing::frmSortoptions&>(f);
        options.optSortbymark.setValue(true);
        options.cmdOkay.userclick();
    });
    ui.expectmsgbox(sortprompt, "Sort & Accumulate", platform::vbYes);
    s().barlistprintoutwrapper();
    ui.verify();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printedmarks(), (std::vector<std::string>{"A", "B"}));
    // The open list still reads B, A although the printout read A, B.
    EXPECT_EQ(s().barlist(), open);
}

TEST_F(PrintoutEntries, PlacementListGetsTheOpenListFromTheMiscMenu) {
    load({Barline{}, BarlineBuilder(bar(5, "A1")).req(2), BarlineBuilder(bar(3, "A2")).req(0).times(0)});
    const std::vector<Barline> open = s().barlist();
    int32_t offered = 0;
    ui.onmodal<printing::frmzDLinputs>([&](printing::frmzDLinputs& f) {
        // Read while the dialog is open. The placeholder is not counted, so three entries offer 2
        // as the last line, and A2 counts although its multipliers are 0. The starting 0 also
        // fails the test if the dialog never opens.
        offered = app::state().printing.detlastline;
        f.cmdCancel.userclick();
    });
    ui.onmodal("CADfrmMiscmenu", [](platform::Form& f) {
        dynamic_cast<tools::CADfrmMiscmenu&>(f).cmdPrintplacementlist.userclick();
    });
    s().cmdMiscmenu.userclick();
    EXPECT_EQ(offered, 2);
    // Nothing is folded here: A1 keeps its quantity of 5 and its multiplier of 2.
    EXPECT_EQ(s().barlist(), open);
}

TEST_F(PrintoutEntries, BentBorrowsTheDetailingChoicesForOneRun) {
    load({Barline{}, bar(1, "A1"), bar(1, "A2"), bar(1, "A3")});
    auto& p = app::state().printing;
    auto& settings = app::state().settings;
    settings.printpreview = true;
    settings.detlandscape = true;
    p.detlabellist = -1;
    p.detnopagenumbers = -1;
    p.detfirstline = 2;
    p.detlastline = 2;
    struct Seen {
        int16_t bendingdetails = 0, bendpictures = 0;
        int32_t first = 0, last = 0;
        // Starts true so that a preview that was not filled in fails the check.
        bool otherlayout = true;
    };
    const std::string question = "Print Bend Shapes with Bend Dimensions Overlaid";
    // The choices are not set again between the two answers, so the Yes run also depends on the No
    // run having restored them.
    for (int answer : {platform::vbNo, platform::vbYes}) {
        std::vector<Seen> previews;
        int printerdialogs = 0;
        ui.onmodal<printing::frmPrinterdialogbox>([&](printing::frmPrinterdialogbox& f) {
            ++printerdialogs;
            f.cmdOkay.userclick();
        });
        ui.onmodal("FVSP", [&](platform::Form& f) {
            // The values are copied while the preview is open, because the button puts the user's
            // choices back before it returns.
            previews.push_back({p.detbendingdetails, p.detbendpictures, p.detfirstline, p.detlastline,
                                settings.detlandscape || settings.det11x17 || settings.det85x14 ||
                                    settings.detcutsheet || p.detlabellist || p.detvarystraight ||
                                    p.detnopagenumbers});
            f.Hide();
        });
        ui.expectmsgbox(question, "Bending Details Printout", answer);
        s().cmdzBendingdetails.userclick();
        ui.verify();
        // No choices dialog; the printer dialog only for the bend pictures.
        EXPECT_EQ(printerdialogs, answer == platform::vbYes ? 1 : 0);
        ASSERT_EQ(previews.size(), 1u);
        EXPECT_EQ(previews[0].bendingdetails, -1);
        EXPECT_FALSE(previews[0].otherlayout);
        EXPECT_EQ(previews[0].first, 1);
        EXPECT_EQ(previews[0].last, 3);
        EXPECT_EQ(previews[0].bendpictures, answer == platform::vbYes ? -1 : 0);
        // Afterwards every choice is the user's again.
        EXPECT_TRUE(settings.detlandscape);
        EXPECT_EQ(p.detbendingdetails, 0);
        EXPECT_EQ(p.detlabellist, -1);
        EXPECT_EQ(p.detnopagenumbers, -1);
        EXPECT_EQ(p.detfirstline, 2);
        EXPECT_EQ(p.detlastline, 2);
        EXPECT_EQ(p.detbendpictures, 0);
    }
    // The button's default answer is No.
    const auto asked = std::find_if(ui.shown().begin(), ui.shown().end(),
                                    [&](const auto& shown) { return shown.text == question; });
    ASSERT_NE(asked, ui.shown().end());
    // Only the default button's bit is compared; the style also carries the buttons and may carry
    // an icon.
    EXPECT_EQ(asked->style & platform::vbDefaultButton2, platform::vbDefaultButton2);
}

}  // namespace
