// The weight summaries of the job master screen: the release totalling
// (grade rule, coating fill, metric weights, RS_ releases by file kind),
// the job summary's questions, kept answer and labels, its estimating
// variant's date ranges, and the order summary's job matching, notes and
// labels. The printout is read back from the print preview.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/reportpicks.h"
#include "app/state/state.h"
#include "bending/weights/weighttotals.h"
#include "exchange/estimatinglist.h"
#include "jobs/screens/frmrelselect.h"
#include "jobs/reports/weightsummary.h"
#include "jobs/reports/weightreportsetup.h"

namespace {

using bending::Weighttotalsarray;
using testsupport::BarlineBuilder;
using W = Weighttotalsarray;

const std::string crlf = "\r\n";

using JobWeightSummary = testsupport::SummaryPrintTest;

// gradedsize gives the graded name only when the material list holds that entry. "#5" with grade
// 75 finds #5G75, while "#6" with 75 finds nothing and stays "#6". Grade 40 is looked up with a
// bare G, so "#4" becomes "#4G". A size that already carries a grade keeps it even where the
// release's grade differs, as "#4G60" with 40 does.
TEST_F(JobWeightSummary, TheGradeOfTheReleaseNamesTheSize) {
    addmaterial("#5G75");
    addmaterial("#4G");
    const struct {
        const char* szgr;
        const char* grade;
        const char* size;
    } cases[] = {{"#5", "75", "#5G75"}, {"#5G75", "75", "#5G75"}, {"#6", "75", "#6"},   {"#4", "40", "#4G"},
                 {"#4G60", "40", "#4G60"}, {"#4 40", "40", "#4 40"}, {"#5", "60", "#5"}, {"#5", "", "#5"},
                 {"#5", "80", "#5"},     {"#4", "GR40", "#4"},
                 // A bare number is its bar's own entry, graded as "#5" is.
                 {"5", "75", "#5G75"},    {"5", "60", "5"},     {"6", "75", "6"}};
    for (const auto& c : cases)
        EXPECT_EQ(app::trimnulls(jobs::gradedsize(datafiles::FixedText<12>(c.szgr).raw(), c.grade)), c.size)
            << c.szgr << " grade " << c.grade;
}

TEST_F(JobWeightSummary, AReleaseAddsItsCoatingPoundsAndRsReleasesGoByFileKind) {
    auto& s = app::state();
    testsupport::setting(572, "Y");
    // The tag length counts quarter inches: 960 / 4 = 240 inches, or 20 feet. A #5 bar weighs
    // 1.043 pounds a foot, so 100 pieces give 100 x 20 x 1.043 = 2086 pounds, the figure checked
    // below.
    writebars("1001-1", {BarlineBuilder().qty(100).size("#5").taglen(960)});
    // The same RS_ release is written in both file kinds with equal bars, so the later calls show
    // that the kind alone decides the sign: the barlist file takes 10 pieces off (100 to 90) and
    // the detailing file puts 10 on (90 to 100).
    writebars("1001-2RS_", {BarlineBuilder().qty(10).size("#5").taglen(960)});
    writebars(barsfile("1001-2RS_", true), {BarlineBuilder().qty(10).size("#5").taglen(960)});
    s.core.currentjob = job("1001");
    app::setunitmodes();
    const auto before = s.core;
    W totals;
    // The totals are cleared once and then run on through the calls below, so each expected count
    // builds on the one before. Moving or dropping a totalrelease call changes the checks after
    // it.
    jobs::clearsummarytotals(totals);
    std::vector<datafiles::Barline> lines;
    jobs::Releasetotalling dat;
    jobs::totalrelease("1001-1", "EP", "", dat, totals, lines);
    const int32_t all = totals.grandtotal();
    EXPECT_EQ(totals(all, W::allclasses, W::pieces, W::alllines, W::allcoatings), 100);
    EXPECT_NEAR(totals(all, W::allclasses, W::weight, W::alllines, W::allcoatings), 2086, 0.5);
    // The blank coating took the release's: epoxy.
    EXPECT_NEAR(totals(all, W::allclasses, W::weight, W::alllines, W::epoxy), 2086, 0.5);
    jobs::totalrelease("1001-2RS_", "B", "", dat, totals, lines);
    EXPECT_EQ(totals(all, W::allclasses, W::pieces, W::alllines, W::allcoatings), 90);
    jobs::Releasetotalling det;
    det.kind = jobs::Releasetotalling::Kind::Detailing;
    jobs::totalrelease("1001-2RS_", "B", "", det, totals, lines);
    EXPECT_EQ(totals(all, W::allclasses, W::pieces, W::alllines, W::allcoatings), 100);
    // A missing file adds nothing.
    jobs::totalrelease("1001-9", "B", "", dat, totals, lines);
    EXPECT_EQ(totals(all, W::allclasses, W::pieces, W::alllines, W::allcoatings), 100);
    // Totalling a release must leave the shared mode flags as it found them. Other code reads the
    // same state, and a flag left switched would change the modes of what runs next.
    EXPECT_EQ(s.core.modeestimating, before.modeestimating);
    EXPECT_EQ(s.printing.reportmodeflag3, 0);
    EXPECT_FALSE(s.settings.opt397);

    // A metric job: pounds from kilograms, pieces as they are.
    writebars("2001-1", {BarlineBuilder().qty(10).size("16").taglen(6000)});
    s.core.currentjob = job("2001", "M");
    // The unit modes follow the current job, so this call has to come after the job is set and
    // before its release is totalled.
    app::setunitmodes();
    W metric, kilograms;
    jobs::clearsummarytotals(metric);
    jobs::totalrelease("2001-1", "B", "", dat, metric, lines);
    // The comparison figure comes from the same bars, still held in lines after the metric release
    // was totalled. The two flags are set by hand for the direct call and put back at once, so
    // that nothing after it runs in estimating mode.
    s.core.modeestimating = true;
    s.printing.reportmodeflag3 = -1;
    bending::weighttotalsall(lines, kilograms, true);
    s.core.modeestimating = false;
    s.printing.reportmodeflag3 = 0;
    const int32_t m = metric.grandtotal();
    // Without this guard an empty total would pass the next check, since 0 x 2.2046 is 0 as well.
    ASSERT_GT(kilograms.grandtotalweight(), 0);
    EXPECT_NEAR(metric(m, W::allclasses, W::weight, W::alllines, 1), kilograms.grandtotalweight() * 2.2046, 1e-6);
    EXPECT_EQ(metric(m, W::allclasses, W::pieces, W::alllines, 1), 10);
}

TEST_F(JobWeightSummary, TheJobSummaryAsksKeepsItsAnswerAndLabelsThePrintout) {
    const std::string name = "Job Weight Summary Report";
    auto j = job("1001");
    writejobs({j, job("1002")});
    writereleases("1001", {release("1001-1"), release("1001-2"), release("1001-3")});
    // Only 1001-1 gets a bar file, and only of the detailing kind. The label still counts all 3
    // releases, because it goes by the release list and not by the files found.
    writebars(barsfile("1001-1", true), {BarlineBuilder().qty(7).size("#5").taglen(960),
                                          BarlineBuilder().qty(3).size("#5").taglen(960).code("C")});
    open();
    app::state().core.currentjob = j;
    // Queues one run's questions in the order the screen asks them: which report, which job, which
    // file kind, all releases or picked ones. It has to be called before the click, since the
    // whole run happens inside it.
    auto questions = [&](const std::string& answer, bool detailing, bool all) {
        ui.expectmsgbox("Instead of the " + name + ", do you want the Job Tracking Report?",
                        name + " or Job Tracking Report?", platform::vbNo);
        ui.expectinputboxtitled(name, answer);
        ui.expectmsgbox("Do you want to use Detailing Files (.DET) instead of Barlist files (.DAT) ", name,
                        detailing ? platform::vbYes : platform::vbNo);
        ui.expectmsgbox("Include all releases for report?", name, all ? platform::vbYes : platform::vbNo);
    };
    questions("1001", true, true);
    screen->cmdJobbysizereport.userclick();
    ui.verify();
    EXPECT_EQ(ui.inputboxdefaults.back(), "1001");
    EXPECT_EQ(dialogs.back(), "Printer Dialog Box - ***  DETAILING (.det)  ***      Weight Summary Report");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_NE(printedtext(0).find("Job: 1001"), std::string::npos);
    EXPECT_NE(printedtext(0).find("|All  3 Releases Included|"), std::string::npos) << printedtext(0);

    // The answer is offered next time; picked releases are counted.
    app::state().core.currentjob = job("1002");
    // The handler is set before the click because the selection form opens modally inside it.
    // Picking one row of the three gives the label "1 Releases selected from  3 Total Releases".
    ui.onmodal<jobs::frmRelselect>([](jobs::frmRelselect& f) {
        f.zgrid.userclickcell(1, 1);
        f.cmdOkay.userclick();
    });
    questions("1001", false, false);
    screen->cmdJobbysizereport.userclick();
    ui.verify();
    // The current job is 1002 by now, yet the box offers 1001: the answer kept from the last run
    // goes before the current job.
    EXPECT_EQ(ui.inputboxdefaults.back(), "1001");
    EXPECT_EQ(dialogs.back(), "Printer Dialog Box - ***  BARLISTING (.dat)  ***      Weight Summary Report");
    EXPECT_NE(printedtext(1).find("|1 Releases selected from  3 Total Releases|"), std::string::npos) << printedtext(1);

    // A blank job: the alert, no report; Yes at first: the tracking report.
    ui.expectmsgbox("Instead of the " + name + ", do you want the Job Tracking Report?",
                    name + " or Job Tracking Report?", platform::vbNo);
    ui.expectinputboxtitled(name, "  ");
    screen->cmdJobbysizereport.userclick();
    EXPECT_EQ(alerts(), 1u);
    ui.expectmsgbox("Instead of the " + name + ", do you want the Job Tracking Report?",
                    name + " or Job Tracking Report?", platform::vbYes);
    // Cancel at the tracking report's own question prints nothing, so the count of printouts stays
    // at the 2 made above.
    ui.expectmsgboxtitled("Job Tracking Report", platform::vbCancel);
    screen->cmdJobbysizereport.userclick();
    EXPECT_EQ(printed.size(), 2u);
    EXPECT_EQ(app::state().core.currentjob.Jobnumber.text(), "1002");
}

TEST_F(JobWeightSummary, EstimatingModeTotalsTheEstimatesOfADateRange) {
    auto& s = app::state();
    s.core.modeestimating = true;
    // The start date is the same for each job and only the bid date differs, so a bid range can
    // split the jobs. E2 lies on the last day of January and E3 on the day after, which tests that
    // the ending date is included.
    auto bid = [](const std::string& number, const std::string& date) {
        auto j = job(number);
        j.biddate = date;
        j.startdate = "06/01/25";
        return j;
    };
    writejobs({bid("E1", "01/15/25"), bid("E2", "01/31/25"), bid("E3", "02/01/25")});
    const std::string folder = s.settings.datadrive + "\\ZORVA97\\DATA\\ESTIMATE\\";
    // Pieces of 1, 2 and 4 give every choice of jobs its own sum: 3 can only be E1 with E2, and 7
    // only all three.
    writebars(folder + "E1.DAT", {BarlineBuilder().qty(1).size("#5").taglen(960)});
    writebars(folder + "E2.DAT", {BarlineBuilder().qty(2).size("#5").taglen(960)});
    writebars(folder + "E3.DAT", {BarlineBuilder().qty(4).size("#5").taglen(960)});
    open();
    const std::string kinds = "Use a range of Bid Dates or Start Dates or ALL Dates (B/D/ALL): ";
    const std::string title = "Printer Dialog Box - ***  ESTIMATING  ***      Weight Summary Report";
    exchange::summarypieces() = -1;

    ui.expectinputbox(kinds, "", "b");
    ui.expectinputbox("Enter Starting Bid Date", "", "1/1/2025");
    ui.expectinputbox("Enter Ending Bid Date", "", "1/31/2025");
    screen->cmdJobbysizereport.userclick();
    ui.verify();
    EXPECT_EQ(dialogs.back(), title);
    EXPECT_NE(printedtext(0).find("|For Bid Dates 01/01/25 thru 01/31/25|"), std::string::npos);
    EXPECT_EQ(totalpieces(0), "3");

    // S leads to the start date questions just as D does below, though the prompt names only D.
    // The answer "all" in place of a starting date skips the ending date.
    ui.expectinputbox(kinds, "", "S");
    ui.expectinputbox("Enter Starting Start Date", "", "all");
    screen->cmdJobbysizereport.userclick();
    EXPECT_NE(printedtext(1).find("For All Start Dates"), std::string::npos);
    EXPECT_EQ(totalpieces(1), "7");

    // An answer that is none of the offered letters asks for no dates and takes in all jobs.
    ui.expectinputbox(kinds, "", "x");
    screen->cmdJobbysizereport.userclick();
    EXPECT_NE(printedtext(2).find("All Jobs"), std::string::npos);

    ui.expectinputbox(kinds, "", "D");
    ui.expectinputbox("Enter Starting Start Date", "", "1/1/2025");
    // An ending date that cannot be read as a date stops the run with an alert, and the printouts
    // stay at 3.
    ui.expectinputbox("Enter Ending Start Date", "", "never");
    screen->cmdJobbysizereport.userclick();
    EXPECT_EQ(alerts(), 1u);
    EXPECT_EQ(printed.size(), 3u);
}

TEST_F(JobWeightSummary, TheOrderSummarySearchesJobsByTheirLeadingCharacters) {
    const std::string name = "Order Weight Summary Report";
    std::vector<datafiles::Jobrecord> list;
    for (const char* n : {"12", "123", "12A", "012"}) {
        auto j = job(n);
        j.customer = std::string("CUST ") + n;
        list.push_back(j);
    }
    auto seventy = job("77");
    seventy.customer = "CUST 77";
    seventy.Jobname = "A VERY LONG JOB NAME FOR JOB 77";
    list.push_back(seventy);
    writejobs(list);
    auto ordered = [](const std::string& number, const std::string& order) {
        auto r = release(number);
        r.orderno = order;
        return r;
    };
    // Order numbers match with blanks trimmed, so " 4500 " counts and the empty one does not. Job
    // 012 has the same order but does not begin with "12", and 12A begins with it but has another
    // order; neither may appear in the notes.
    writereleases("12", {ordered("12-1", "4500"), ordered("12-2", " 4500 "), ordered("12-3", "")});
    writereleases("123", {ordered("123-1", "4500")});
    writereleases("12A", {ordered("12A-1", "x")});
    writereleases("012", {ordered("012-1", "4500")});
    writereleases("77", {ordered("77-1", "4600"), ordered("77-2", "4600"), ordered("77-3", "4600")});
    for (const char* r : {"12-1", "12-2", "123-1", "012-1", "77-1"})
        writebars(barsfile(r, true), {BarlineBuilder().qty(1).size("#5").taglen(960)});
    open();
    auto ask = [&](const std::string& order, const std::string& jobanswer, bool pieces) {
        ui.expectinputboxtitled(name, order);
        ui.expectinputboxtitled(name, jobanswer);
        ui.expectmsgbox("Print Total Pieces Quantity instead of PerCent?", name,
                        pieces ? platform::vbYes : platform::vbNo);
    };

    ask("4500", "12", true);
    ui.expectmsgbox("Note: Order 4500 was found associated with 3 different releases" + crlf + crlf +
                        "  12-1  12-2  123-1",
                    "Order # Found in more than one release!", platform::vbOK);
    ui.expectmsgbox("Note: Order 4500 was found associated with 2 different Jobs" + crlf + crlf + "Jobs: 12  123  ",
                    "Order # Found in more than one Job!", platform::vbOK);
    screen->cmdOrderreport.userclick();
    ui.verify();
    EXPECT_EQ(dialogs.back(), "Printer Dialog Box - ***  Order 4500  ***      Weight Summary Report");
    EXPECT_NE(printedtext(0).find("Jobs: 12  123"), std::string::npos);
    EXPECT_NE(printedtext(0).find("Qty"), std::string::npos);
    // Yes to the pieces question holds for this run only: the shared switch is back at 0
    // afterwards, and the next run prints without Qty.
    EXPECT_EQ(exchange::summarypieces(), 0);

    // One job, two releases: the release note alone, the customer in the
    // label, and a name that makes the label too long dropped.
    ask("4600", " 77", false);
    ui.expectmsgboxtitled("Order # Found in more than one release!");
    screen->cmdOrderreport.userclick();
    ui.verify();
    EXPECT_NE(printedtext(1).find("Job: 77   CUST 77"), std::string::npos);
    // The name (25 characters) and "  77-1  77-2  77-3" pass 40.
    EXPECT_EQ(printedtext(1).find("A VERY LONG JOB NAME"), std::string::npos);
    EXPECT_NE(printedtext(1).find("|77-1  77-2  77-3|"), std::string::npos);
    EXPECT_EQ(printedtext(1).find("Qty"), std::string::npos);

    // Both failed searches come after the three questions. Here no job begins with 99; in the next
    // run job 12 is found but has no order 4501. Neither prints, which leaves 2 printouts at the
    // end.
    ask("4500", "99", true);
    ui.expectmsgbox("NO Jobs matching 99 were Found", "Job(s) # Not Found!", platform::vbOK);
    screen->cmdOrderreport.userclick();
    ui.verify();
    ask("4501", "12", true);
    ui.expectmsgbox("Order 4501 Not Found", "Order # Not Found!", platform::vbOK);
    screen->cmdOrderreport.userclick();
    ui.verify();
    EXPECT_EQ(alerts(), 2u);
    EXPECT_EQ(exchange::summarypieces(), 0);
    // An empty order number ends the run at the first question, before a job is asked for.
    ui.expectinputboxtitled(name, "");
    screen->cmdOrderreport.userclick();
    EXPECT_EQ(alerts(), 3u);
    EXPECT_EQ(printed.size(), 2u);
}

}  // namespace
