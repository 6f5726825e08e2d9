// The job tracking report: its questions (the job lines, the limitation
// asked again until valid, the file kind and shipped choice), which
// releases and lines each limitation and filter keeps, the printouts per
// job and of the grand totals, a cancelled printout ending the report, and
// the pieces flag cleared at the end. Each release holds a power of two of
// pieces, so the grand total's pieces tell which releases counted.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/state/state.h"
#include "exchange/estimatinglist.h"
#include "jobs/reports/weightreportsetup.h"

namespace {

using testsupport::BarlineBuilder;

// The title of the opening boxes. Once the file kind is known, the program adds "Detailing" or
// "Barlisting" to it.
const std::string title = "Job Tracking Report";
const std::string limittitle = "Limit Report to a Range of one of the above data items?";
const std::string invalid = "Invalid entry - please try again";

// A straight #5 bar line of 20-00 in which just the pieces and the fab code matter. Code "T" makes
// it count as shipped in the filter test.
datafiles::Barline bars(int pieces, const std::string& fab = "") {
    return BarlineBuilder().qty(pieces).size("#5").taglen(960).fab(fab);
}

struct Tracking {
    std::string first = "1", last = "1";
    // Prompts and answers of the limitation: "?" its list, "!" the refusal.
    std::vector<std::pair<std::string, std::string>> limitation{{"?", "0"}};
    bool detailing = false;
    std::string shipped = "A";
    bool rebaronly = false;
    bool grandonly = true;
};

class JobTracking : public testsupport::SummaryPrintTest {
protected:
    // Queues the questions in the order they are asked. The limitation pairs are taken in
    // sequence, so a refused answer is written as the question, "!" and the question again; the
    // text beside "!" is not used.
    void questions(const Tracking& r) {
        ui.expectmsgboxtitled(title, platform::vbOK);
        ui.expectinputbox("Enter Starting Job Line #\r\n\r\nor, to select particular jobs, type: S", title, r.first);
        ui.expectinputbox("Enter Ending Job Line #", title, r.last);
        for (const auto& [prompt, answer] : r.limitation) {
            if (prompt == "?") ui.expectinputboxtitled(limittitle, answer);
            else if (prompt == "!") ui.expectmsgbox(invalid, "", platform::vbOK);
            else ui.expectinputbox(prompt, answer);
        }
        // The question about the file kind still has the plain title, as its answer decides which
        // of these two the later boxes carry.
        const std::string reporttitle =
            r.detailing ? "Job Tracking Report - Detailing" : "Job Tracking Report - Barlisting";
        ui.expectmsgbox("Do you want to use Detailing Files (.DET) instead of Barlist files (.DAT) ", title,
                        r.detailing ? platform::vbYes : platform::vbNo);
        // Shipped or unshipped is a matter of the barlist files, so a detailing run does not ask.
        if (!r.detailing) ui.expectinputbox("Do you want to include Unshipped, Shipped, or All (U/S/A) ?", r.shipped);
        // Yes makes the printout show pieces, the figures the tests add up. It also sets the flag
        // that run() expects to be cleared afterwards.
        ui.expectmsgbox("Print Total Pieces Quantity instead of PerCent?", reporttitle, platform::vbYes);
        ui.expectmsgbox("Show Rebar Only (exclude mesh and accessories)", reporttitle,
                        r.rebaronly ? platform::vbYes : platform::vbNo);
        ui.expectmsgbox("Do you want to print ONLY the Grand Totals?", reporttitle,
                        r.grandonly ? platform::vbYes : platform::vbNo);
    }
    // The pieces of the last printout of a run.
    std::string run(const Tracking& r) {
        // Emptied first, so that the printouts and dialogs a test looks at belong to this run
        // alone.
        printed.clear();
        dialogs.clear();
        questions(r);
        screen->zjobtrackingreport();
        ui.verify();
        EXPECT_EQ(exchange::summarypieces(), 0);
        // The last printout is the grand total. "?" stands for a run that printed nothing and
        // keeps size() - 1 from wrapping round.
        return printed.empty() ? "?" : totalpieces(printed.size() - 1);
    }
};

TEST_F(JobTracking, LimitationsChooseTheReleases) {
    writejobs({job("1001")});
    // The field numbers are those of the limitation list: 1 for the order date, 5 for the order
    // number, 6 for the fab location. The other fields stay blank.
    auto r = [](const std::string& number, int field, const std::string& value) {
        auto rel = release(number);
        if (field == 1) rel.dateordered = value;
        if (field == 5) rel.orderno = value;
        if (field == 6) rel.fablocation = value;
        return rel;
    };
    writereleases("1001", {r("1001-1", 5, "100"), r("1001-2", 5, "100A"), r("1001-3", 5, "A100"),
                           r("1001-4", 1, "06/01/25"), r("1001-5", 1, "never"), r("1001-6", 6, "NORTH"),
                           r("1001-EST", 5, "100")});
    // The releases hold 1, 2, 4, 8, 16, 32 and 64 pieces in this order, so each sum can come from
    // one set of releases only.
    int pieces = 1;
    for (const char* n : {"1001-1", "1001-2", "1001-3", "1001-4", "1001-5", "1001-6", "1001-EST"}) {
        writebars(n, {bars(pieces)});
        pieces *= 2;
    }
    open();

    // 63 is 1 + 2 + 4 + 8 + 16 + 32: without a limitation everything counts except the 64 of
    // 1001-EST.
    EXPECT_EQ(run({}), "63");
    EXPECT_EQ(dialogs, std::vector<std::string>{"Printer Dialog Box - GRAND TOTALS Job Tracking Report - Barlisting"});
    // An end of 99 below the start of 100 is refused, and both ends are asked again.
    Tracking order;
    order.limitation = {{"?", "5"},
                        {"Enter Starting Order # Range", "100"},
                        {"Enter Ending Order # Range", "99"},
                        {"!", ""},
                        {"Enter Starting Order # Range", "100"},
                        {"Enter Ending Order # Range", "100"}};
    // Pieces 1 + 2: order numbers go by their leading digits, so "100A" counts as 100. "A100" does
    // not, and 1001-EST stays out although its number matches.
    EXPECT_EQ(run(order), "3");
    EXPECT_EQ(screen->trackinglimitto, "100");
    order.limitation = {{"?", "5"}, {"Enter Starting Order # Range", "0"}, {"Enter Ending Order # Range", "0"}};
    // "A100" has no leading digits and counts as 0. Releases with a blank order number are not
    // taken for 0, or their pieces would be added to the 4.
    EXPECT_EQ(run(order), "4");
    Tracking fab;
    fab.limitation = {{"?", "6"}, {"Enter Fab Location", "north"}};
    // The location is found whatever its case, while the printed heading repeats it as typed.
    EXPECT_EQ(run(fab), "32");
    EXPECT_NE(printedtext(0).find("For Fab Location north"), std::string::npos);
    Tracking dates;
    dates.limitation = {{"?", "1"},
                        {"Enter Starting Order Date Range", "01/01/25"},
                        {"Enter Ending Order Date Range", "12/31/25"}};
    // Only the release with a real date in the range is kept; "never" and the blank dates are left
    // out.
    EXPECT_EQ(run(dates), "8");
    EXPECT_NE(printedtext(0).find("For Order Date Range 01/01/25 thru 12/31/25"), std::string::npos);
    // Refused choices: empty and 9, then none.
    Tracking again;
    again.limitation = {{"?", ""}, {"!", ""}, {"?", "9"}, {"!", ""}, {"?", "0"}};
    EXPECT_EQ(run(again), "63");
    // One sound for the reversed order range and two for the refused choices in the last run.
    EXPECT_EQ(alerts(), 3u);
}

TEST_F(JobTracking, FilesShippedAndRebarFilters) {
    writejobs({job("1001")});
    writereleases("1001", {release("1001-1")});
    writebars("1001-1", {bars(1), bars(2, "T"), BarlineBuilder().qty(4).size("ACC")});
    // The detailing file of the same release holds 8 and 16 pieces, so its sums cannot be mistaken
    // for those of the barlist file, 1 + 2 + 4.
    writebars(barsfile("1001-1", true), {bars(8), BarlineBuilder().qty(16).size("#5").taglen(960).code("C")});
    open();
    Tracking r;
    EXPECT_EQ(run(r), "7");
    r.shipped = "s";
    // Lower case is accepted. Only the line with fab code "T" is shipped; the unshipped run after
    // it keeps the other two, 1 + 4 = 5.
    EXPECT_EQ(run(r), "2");
    r.shipped = "U";
    EXPECT_EQ(run(r), "5");
    r.shipped = "A";
    r.rebaronly = true;
    // The accessory line with its 4 pieces drops out, leaving 1 + 2.
    EXPECT_EQ(run(r), "3");
    Tracking det;
    det.detailing = true;
    // The line of 16 pieces with code "C" is not counted.
    EXPECT_EQ(run(det), "8");
    EXPECT_EQ(dialogs.back(), "Printer Dialog Box - GRAND TOTALS Job Tracking Report - Detailing");
}

TEST_F(JobTracking, EveryJobPrintsThenTheGrandTotalsAndACancelEndsTheReport) {
    auto& s = app::state();
    writejobs({job("1001"), job(""), job("1003")});
    writereleases("1001", {release("1001-1")});
    writereleases("1003", {release("1003-1")});
    writebars("1001-1", {bars(1)});
    writebars("1003-1", {bars(2)});
    open();
    // The report works through other jobs, so the job that was current before has to be current
    // again afterwards.
    s.core.currentjob = job("OPEN");
    Tracking each;
    each.last = "3";
    each.grandonly = false;
    EXPECT_EQ(run(each), "3");
    // A job line without a number still gets its own printout, with the number left blank. The
    // grand totals come last, after the three jobs.
    EXPECT_EQ(dialogs, (std::vector<std::string>{
                           "Printer Dialog Box - ***  Job 1001  ***      Job Tracking Report - Barlisting",
                           "Printer Dialog Box - ***  Job   ***      Job Tracking Report - Barlisting",
                           "Printer Dialog Box - ***  Job 1003  ***      Job Tracking Report - Barlisting",
                           "Printer Dialog Box - GRAND TOTALS Job Tracking Report - Barlisting"}));
    EXPECT_EQ(s.core.currentjob.Jobnumber.text(), "OPEN");

    // The first dialog is cancelled, so neither the other jobs nor the grand totals are offered.
    // The cancel flag must be down again at the end, or it would carry over to a later printout.
    cancelprint = true;
    run(each);
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(alerts(), 1u);
    EXPECT_FALSE(s.printing.printcancelled);
}

TEST_F(JobTracking, TheFirstQuestionsEndTheReport) {
    writejobs({job("1001"), job("1002"), job("1003")});
    open();
    ui.expectmsgboxtitled(title, platform::vbCancel);
    screen->zjobtrackingreport();
    ui.verify();
    // The row's job is the default; an end below the start ends the report.
    screen->zgrid.SetActiveCell(1, 2);
    // A value the report would not leave behind, so the 0 checked below proves that the flag is
    // cleared even when the run ends at the questions.
    exchange::summarypieces() = -1;
    ui.expectmsgboxtitled(title, platform::vbOK);
    ui.expectinputboxtitled(title, "2");
    ui.expectinputboxtitled(title, "1");
    screen->zjobtrackingreport();
    ui.verify();
    EXPECT_EQ(ui.inputboxdefaults[0], "2");
    EXPECT_EQ(ui.inputboxdefaults[1], "2");
    EXPECT_EQ(exchange::summarypieces(), 0);
    EXPECT_TRUE(dialogs.empty());
}

}  // namespace
