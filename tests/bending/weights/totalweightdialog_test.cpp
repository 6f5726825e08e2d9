// The total weight dialog: the typed line range and breakdown weight, the
// weight in both units with the averages, the weight per F value and the
// breakdown into runs of lines, each report read back from the report file
// as the viewer was given it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/units/barsizes.h"
#include "app/startup/freshinstall.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "bending/weights/weights.h"
#include "datafiles/settings/settings.h"
#include "platform/files/filesystem.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/temproot.h"

namespace {

using testsupport::BarlineBuilder;

// run() hands this text to the expected input box, so a change to the dialog's wording must be
// repeated here, line breaks and trailing CRLF included.
const std::string prompt =
    "Enter start line, end line for totals (separate with comma)\r\n\r\n"
    "Optionally, add W and a lbs value (minimum 1000 lbs),\r\n"
    "for a line range breakdown for this weight\r\n"
    "Example follows, for lines 1 thru 800, 45000 lbs\r\n"
    "1,800 W45000\r\n";

// Tests drive the dialog through run(), while the modal handler set up below collects what the
// viewer was given in reports, in the order the forms open.
class TotalWeightDialog : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::ensuredefaultinstallation();
        app::resetstate();
        datafiles::readparms();
        app::loadmaterialfile();
        app::state().core.currentjob.szish = "I";
        app::setunitmodes();
        // The title and the file are copied while the form is open, because a later report may
        // reuse the same state fields. Unloading then lets the dialog go on without a user.
        ui.onmodal("frmViewfilebig", [this](platform::Form& f) {
            reports.push_back({app::state().printing.viewtitle,
                               platform::readwholefile(app::state().printing.viewfilename)});
            EXPECT_EQ(app::state().printing.viewwidth1, 90);
            f.Unload();
        });
    }
    // count lines of #5, 10 pieces at 20 feet: 209 lb each.
    static std::vector<datafiles::Barline> list(int count) {
        // Element 0 is a blank filler, so an index equals the line number typed in the dialog;
        // list(30) has 31 elements.
        std::vector<datafiles::Barline> lines(1);
        // taglen counts 1/48 foot here, so 20 feet is 960. 10 x 20 x 1.043 = 208.6, which rounds
        // to 209.
        for (int i = 0; i < count; ++i) lines.push_back(BarlineBuilder().qty(10).size("#5").taglen(20 * 48));
        return lines;
    }
    // A #5 bar of 600 lb.
    static datafiles::Barline sixhundred(const char* fvalue) {
        // 27613 / 48 = 575.27 feet, and at 1.043 lb/ft that is 600.008 lb, rounded to 600.
        return BarlineBuilder().qty(1).size("#5").taglen(27613).fab(fvalue);
    }
    // Answers the input box; the message box follows under the title.
    std::string run(const std::vector<datafiles::Barline>& lines, const std::string& answer,
                    const std::string& title = "") {
        // The answers are queued before the dialog is called, since it asks for them while it
        // runs. An empty title means that no message box is expected.
        ui.expectinputbox(prompt, "Total Weight", answer);
        if (!title.empty()) ui.expectmsgboxtitled(title);
        std::string weight;
        bending::totalweightdialog(false, lines, weight, "T678-1");
        return weight;
    }

    testsupport::TempRoot root{"C"};
    struct Report {
        std::string title, text;
    };
    std::vector<Report> reports;
};

TEST_F(TotalWeightDialog, TypedRanges) {
    struct Case {
        const char* answer;
        int count;
        const char* caption;
        const char* breakdown;  // the breakdown report's title, "" for none
    } cases[] = {
        {"10-20", 30, " Just for Lines 10 thru 20", ""},
        {"12", 30, " Just for Line 12", ""},
        {"20,10", 30, " Just for Lines 1 thru 10", ""},
        {"5,9999", 800, " Just for Lines 5 thru 800", ""},
        {"0,0", 30, " for All Lines", ""},
        {"1,", 30, " for All Lines", ""},
        {"x", 30, " for All Lines", ""},
        {"w45000", 57, " for All Lines",
         "T678-1 -- Release weight breakdown per ranges of line numbers for 45000 lbs"},
        {"10,20 W999", 30, " Just for Lines 10 thru 20", ""},
        {"10,20W", 30, " Just for Lines 10 thru 20", ""},
    };
    for (const auto& c : cases) {
        // The handler only appends, so the reports of the previous case must go before the count
        // below is checked.
        reports.clear();
        run(list(c.count), c.answer, std::string("Total Release Weight") + c.caption);
        ui.verify();
        // A first character other than the terminator means that a breakdown is wanted. The
        // assertion stops the test before reports[0] could be read from an empty vector.
        ASSERT_EQ(reports.size(), *c.breakdown ? 1u : 0u) << c.answer;
        if (*c.breakdown) {
            EXPECT_EQ(reports[0].title, c.breakdown);
            // 57 lines x 209 lb = 11,913 lb, which never reaches 45000, so a single run covers the
            // whole list.
            EXPECT_NE(reports[0].text.find("For Lines 1 thru 57, the weight is:    11,913 lbs"), std::string::npos);
        }
    }
    // The last case has 30 lines, and the box offers the full range as its default answer.
    EXPECT_EQ(ui.inputboxdefaults.back(), "1, 30");
}

// run() gets no title here, so neither the empty answer nor the one of blanks may lead to a
// message box.
TEST_F(TotalWeightDialog, EmptyAnswerOrCancelShowsNothing) {
    run(list(3), "");
    run(list(3), "   ");
    EXPECT_TRUE(reports.empty());
}

TEST_F(TotalWeightDialog, WeightInBothUnitsWithTheAverages) {
    // The average is the pounds shown over the bars' own feet: 2,508 lb of
    // whole-pound lines over 2,400 ft, not the table's 1.043 lb/ft.
    run(list(12), "1,12", "Total Release Weight for All Lines");
    // 2,508 / 2.2046 = 1,137.6, and the kilograms drop the fraction. The tons are rounded to one
    // decimal: 2,508 / 2000 = 1.254 shows as 1.3.
    EXPECT_EQ(ui.shown().back().text,
              "2,508 lbs = 1.3 tons\n\n( 1,137 kg = 1.1 metric tons )\r\n\r\n"
              "\r\nAverage Lbs per Linear Feet = 1.0450\r\n\r\nAverage Rebar Size = 5.00\r\n");

    // A metric-length job leads with kilograms.
    auto& core = app::state().core;
    // The two flags are opposites and are set directly, so both have to change together.
    core.lengthmetric = true;
    core.lengthimperial = false;
    std::vector<datafiles::Barline> metric(1);
    metric.push_back(BarlineBuilder().qty(10).size("#5").taglen(6096));  // 20 ft in millimetres
    const std::string kg = run(metric, "1", "Total Release Weight for All Lines");
    // rfind from position 0 compares only the start of the text, which leaves the averages after
    // it unchecked.
    EXPECT_EQ(ui.shown().back().text.rfind("94 kg = 0.1 metric tons\n\n( 209 lbs = 0.1 tons )", 0), 0u)
        << ui.shown().back().text;
    EXPECT_EQ(kg, "  94 kg ");  // floor of the pounds over 2.2046
}

TEST_F(TotalWeightDialog, FValuesAndBreakdownRuns) {
    std::vector<datafiles::Barline> lines(1);
    for (const char* f : {"a", "A", "B"}) lines.push_back(sixhundred(f));
    // The expected figures below all rest on 600 lb a line, so the test stops here if that no
    // longer holds.
    ASSERT_EQ(bending::lineweightplain(lines[1]), 600);
    run(lines, "W1000", "Total Release Weight for All Lines");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].title, "T678-1 -- Release weight for F field values");
    // "a" and "A" count as one value, shown in the spelling met first: 2 x 600 = 1,200 lb.
    EXPECT_EQ(reports[0].text,
              "T678-1 -- Release weight for F field values\r\n\r\n"
              "For F value =a , the weight is:    1,200 lbs = 0.6 tons  ( 544 kg = 0.5 metric tons )\r\n\r\n"
              "For F value =B , the weight is:    600 lbs = 0.3 tons  ( 272 kg = 0.3 metric tons )\r\n\r\n"
              "For ALL non-empty F values, the weight is:    1,800 lbs = 0.9 tons  ( 816 kg = 0.8 metric tons )"
              "\r\n\r\n");
    EXPECT_EQ(reports[1].text,
              "\r\nT678-1 -- Release weight breakdown per ranges of line numbers for 1000 lbs\r\n\r\n"
              "For Lines 1 thru 2, the weight is:    1,200 lbs = 0.6 tons  ( 544 kg = 0.5 metric tons )\r\n\r\n\r\n"
              "For Lines 3 thru 3, the weight is:    600 lbs = 0.3 tons  ( 272 kg = 0.3 metric tons )\r\n\r\n\r\n");

    // A range note; a comment line closing the range ends the last run.
    reports.clear();
    lines.push_back(BarlineBuilder().code("C").note("END"));
    run(lines, "2,4 W5000", "Total Release Weight Just for Lines 2 thru 4");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].title, "T678-1 -- Release weight for F field values (Just For Lines 2 thru 4)");
    EXPECT_NE(reports[1].text.find("For Lines 2 thru 4, the weight is:    1,200 lbs"), std::string::npos);
}

}  // namespace
