// Estimated against produced tons: which bar lists are the estimate (the
// estimate comparison file before an EST release) and which production,
// the two messages of a missing estimate file and their Cancel, the RS_
// subtraction, metric weights, the subtitles and filters of the questions,
// the SAC code rows and their code files, and the phone sort of estimating
// mode. Figures are read back from the report file: a #5 bar weighs
// 1.043 lb a foot, so a hundred 20-foot bars are 2086 lb, 1.043 tons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/reportpicks.h"
#include "app/state/state.h"
#include "bending/weights/weighttotals.h"
#include "jobs/reports/frmproductionreport.h"
#include "platform/files/filesystem.h"
#include "jobs/reports/weightreportsetup.h"

namespace {

using testsupport::BarlineBuilder;

const std::string crlf = "\r\n";
const std::string standard = "Estimated Tons Versus Production Barlists Comparison Report";
const std::string sac = "SAC Code: Job Estimated Tons Versus Production Barlists Comparison Report";
const std::string startprompt = "Enter Starting Job Line #\r\n\r\nor, to select particular jobs, type: S";
const std::string detprompt = "Do you want to use Detailing Files (.DET) instead of Barlist files (.DAT) ";
const std::string usaprompt = "Do you want to include Unshipped, Shipped, or All (U/S/A) ?";

// Lengths are given in quarter inches: 960 / 4 = 240 inches, or 20 feet, so each hundred pieces
// add 1.043 tons to a figure. The tests pass round hundreds so that a wrong sum shows which lists
// were counted. fab is left empty except where a test needs a tagged line or a code.
datafiles::Barline bars(int pieces, const std::string& fab = "") {
    return BarlineBuilder().qty(pieces).size("#5").taglen(960).fab(fab);
}

// Each test writes its jobs, releases and bar lists, opens the screen, queues the answers and then
// clicks the report button. The queue has to be complete before the click, because the handler
// goes through all its questions inside that one call.
class EstCompare : public testsupport::WeightReportTest {
protected:
    // The estimate sits in the data drive's ESTIMATE folder under the comparison job's own name,
    // not among the bar lists of the job's releases.
    std::string estimatefile(const std::string& name) {
        return app::state().settings.datadrive + "\\ZORVA97\\DATA\\ESTIMATE\\" + name + ".DAT";
    }
    // The standard report over lines first to last with all order dates.
    void runstandard(const std::string& first, const std::string& last, bool detailing = false,
                     const std::string& shipped = "A") {
        // Yes on this first box takes the standard report; the SAC tests answer No here. The
        // answers below stand in the order the questions come. ALL as the starting date means no
        // ending date is asked, and with detailing files the shipped question is left out as well.
        ui.expectmsgboxtitled(standard, platform::vbYes);
        ui.expectmsgboxtitled(standard, platform::vbOK);
        ui.expectinputbox(startprompt, standard, first);
        ui.expectinputbox("Enter Ending Job Line #", standard, last);
        ui.expectinputbox("Enter Starting Order Date", standard, "ALL");
        ui.expectmsgbox(detprompt, standard, detailing ? platform::vbYes : platform::vbNo);
        if (!detailing) ui.expectinputbox(usaprompt, shipped);
    }
    // The last question of a successful run is matched by title alone and answered No, so the
    // report is written and viewed but not printed.
    void expectprint(const std::string& title) { ui.expectmsgboxtitled(title, platform::vbNo); }
    // EST, PROD and DIFF of the total group on the row.
    std::vector<std::string> totals(const std::string& label = "Total") {
        // The three columns are eight wide and adjoin: 13 + 8 = 21 and 21 + 8 = 29. The figures
        // are compared as printed text, so rounding and blank cells count too.
        const std::string line = row(label);
        return {cell(line, 13, 8), cell(line, 21, 8), cell(line, 29, 8)};
    }
};

TEST_F(EstCompare, TheComparisonFileIsTheEstimateAndRsReleasesLowerProduction) {
    testsupport::setting(572, "Y");
    auto j = job("1234");
    j.jobcomparetothises = "E1234";
    writejobs({j});
    writereleases("1234", {release("1234-1"), release("1234-EST"), release("1234-2RS_")});
    writebars(estimatefile("E1234"), {bars(1000)});
    writebars("1234-1", {bars(500)});
    // The 100 bars of the RS_ release count against production, while the 300 bars of the EST
    // release must show up in neither figure, since the comparison file exists.
    writebars("1234-2RS_", {bars(100)});
    writebars("1234-EST", {bars(300)});
    open();
    runstandard("1", "1");
    expectprint(standard);
    // The difference is taken before rounding: 10.43 - 4.172 = 6.258 prints as 6.3, although the
    // printed 10.4 and 4.2 are only 6.2 apart.
    screen->cmdProdversusestcomparisonreport_Click();
    // 10.43 estimated; 5.215 - 1.043 produced.
    EXPECT_EQ(totals(), (std::vector<std::string>{"10.4", "4.2", "6.3"}));
    ASSERT_EQ(viewers.size(), 1u);
    // A search for the title that may only match at position 0 asks for a viewer text that begins
    // with it; more may follow.
    EXPECT_EQ(viewers[0].rfind(standard, 0), 0u);
    EXPECT_EQ(viewsplits.back(), std::make_pair(88, 0));
    EXPECT_EQ(app::trimnulls(report()[1]), "For All Jobs");
}

TEST_F(EstCompare, AMissingComparisonFileTurnsToTheEstReleaseAfterBothMessages) {
    auto j = job("1234");
    // The job names E1234, but no such file is written in this test, which is what brings up the
    // two messages.
    j.jobcomparetothises = "E1234";
    writejobs({j});
    writereleases("1234", {release("1234-1"), release("1234-EST")});
    writebars("1234-1", {bars(500)});
    writebars("1234-EST", {bars(300)});
    open();
    const std::string est = estimatefile("E1234");
    const std::string dat = barsfile("1234-EST");

    runstandard("1", "1");
    ui.expectmsgbox(est + " Estimating Job Comparison file not found!" + crlf + "Comparing " + dat + " instead",
                    standard, platform::vbOK);
    ui.expectmsgbox(est + " Estimating Job Comparison file not found!", standard, platform::vbOK);
    expectprint(standard);
    screen->cmdProdversusestcomparisonreport_Click();
    // The EST release now fills the estimate: 300 bars give 3.129 and 500 produced give 5.215, so
    // the difference of -2.086 prints as -2.1.
    EXPECT_EQ(totals(), (std::vector<std::string>{"3.1", "5.2", "-2.1"}));

    // Cancel on either message: nothing written, shown or printed.
    for (int which = 0; which < 2; ++which) {
        // The successful run above left a report file. It has to go first, or the check that a
        // cancelled run writes none would fail on the old one.
        if (platform::isfile(app::state().settings.reportfile)) platform::removefile(app::state().settings.reportfile);
        runstandard("1", "1");
        // Round 0 cancels the first message, so the second is not queued; round 1 accepts the
        // first and cancels the second. No print question is queued in either round.
        ui.expectmsgboxtitled(standard, which == 0 ? platform::vbCancel : platform::vbOK);
        if (which == 1) ui.expectmsgboxtitled(standard, platform::vbCancel);
        screen->cmdProdversusestcomparisonreport_Click();
        ui.verify();
        EXPECT_FALSE(platform::isfile(app::state().settings.reportfile));
        // The one viewer is that of the successful run; the cancelled runs add none.
        EXPECT_EQ(viewers.size(), 1u);
    }
    EXPECT_EQ(screen->activeControl(), &screen->zgrid);
}

TEST_F(EstCompare, AMetricJobsKilogramsBecomeTonsAndTheProgramIsLeftAsFound) {
    auto& s = app::state();
    writejobs({job("2001", "M")});
    writereleases("2001", {release("2001-1")});
    writebars("2001-1", {BarlineBuilder().qty(100).size("16").taglen(6000)});
    // What the bars weigh as the metric job reads them.
    s.core.currentjob = job("2001", "M");
    // The unit modes follow the current job, so they are set again after each change of it: here
    // for the metric reading, and below for OPEN before the screen comes up.
    app::setunitmodes();
    std::vector<datafiles::Barline> lines;
    datafiles::readbarlistlines(barsfile("2001-1"), lines, true);
    bending::Weighttotalsarray w;
    bending::weighttotalsall(lines, w, true);
    const double kg = w.grandtotalweight();
    // A weight of zero would make the comparison below prove nothing.
    ASSERT_GT(kg, 0);
    s.core.currentjob = job("OPEN");
    app::setunitmodes();

    open();
    runstandard("1", "1");
    expectprint(standard);
    screen->cmdProdversusestcomparisonreport_Click();
    char expected[16];
    // Kilograms times 2.2046 give pounds, and 2000 pounds make a ton. One decimal matches the
    // report's column.
    std::snprintf(expected, sizeof expected, "%.1f", kg * 2.2046 / 2000);
    EXPECT_EQ(totals()[1], expected);
    // The report had to read a metric job to get its weight, so the current job and its imperial
    // lengths must be back in place afterwards.
    EXPECT_EQ(s.core.currentjob.Jobnumber.text(), "OPEN");
    EXPECT_TRUE(s.core.lengthimperial);
    EXPECT_FALSE(s.core.modeestimating || s.core.modebarlisting);
}

TEST_F(EstCompare, QuestionsChooseJobsDatesFilesAndTheShippedColumn) {
    std::vector<datafiles::Jobrecord> list;
    for (int i = 1; i <= 6; ++i) list.push_back(job(std::to_string(1000 + i)));
    writejobs(list);
    auto ordered = [](const std::string& number, const std::string& date) {
        auto r = release(number);
        r.dateordered = date;
        return r;
    };
    // Each release has its own bar count, so the total tells which dates were let in: both ends of
    // January, a blank date and the first day after the range.
    writereleases("1005", {ordered("1005-1", "01/01/25"), ordered("1005-2", "01/31/25"),
                           ordered("1005-3", ""), ordered("1005-4", "02/01/25")});
    writebars("1005-1", {bars(100)});
    writebars("1005-2", {bars(200), bars(100, "T")});
    writebars("1005-3", {bars(400)});
    writebars("1005-4", {bars(800)});
    open();

    // Line 5 alone, January orders: the ends are inside, a blank date is not.
    ui.expectmsgboxtitled(standard, platform::vbYes);
    ui.expectmsgboxtitled(standard, platform::vbOK);
    ui.expectinputbox(startprompt, standard, "5");
    ui.expectinputbox("Enter Ending Job Line #", standard, "5");
    ui.expectinputbox("Enter Starting Order Date", standard, "1/1/2025");
    ui.expectinputbox("Enter Ending Order Date", standard, "1/31/2025");
    ui.expectmsgbox(detprompt, standard, platform::vbNo);
    // The whole word is taken like its first letter U. Of the bars in range, the 100 tagged T drop
    // out, leaving 100 + 200.
    ui.expectinputbox(usaprompt, "unshipped");
    expectprint(standard);
    screen->cmdProdversusestcomparisonreport_Click();
    const auto lines = report();
    EXPECT_EQ(app::trimnulls(lines[1]), "For Job 1005  NAME 1005  CONTRACTOR 1005");
    EXPECT_EQ(app::trimnulls(lines[2]), "** Unshipped only **   For Order Dates 01/01/25 thru 01/31/25");
    // 300 untagged bars of 400 in range: 3.129 tons, the estimate none.
    EXPECT_EQ(totals(), (std::vector<std::string>{"", "3.1", "-3.1"}));

    // Shipped only: the tagged hundred, every order date.
    runstandard("5", "5", false, "s");
    expectprint(standard);
    screen->cmdProdversusestcomparisonreport_Click();
    EXPECT_EQ(totals()[1], "1.0");
    // Detailing files: its own title, every line.
    writebars(barsfile("1005-1", true), {bars(50)});
    runstandard("5", "5", true);
    const std::string dettitle = "Estimated Tons Versus Detailing Comparison Report";
    expectprint(dettitle);
    screen->cmdProdversusestcomparisonreport_Click();
    EXPECT_EQ(viewers.back().rfind(dettitle, 0), 0u);
    EXPECT_EQ(app::trimnulls(report()[0]), dettitle);

    // "s" picks jobs on the selection screen.
    ui.onmodal<jobs::frmProductionreport>([](jobs::frmProductionreport& f) {
        f.cmdUnselectallCommand2.userclick();
        for (int line : {1, 3, 5}) f.zgrid.userclickcell(1, line);
        f.cmdOkay.userclick();
    });
    ui.expectmsgboxtitled(standard, platform::vbYes);
    ui.expectmsgboxtitled(standard, platform::vbOK);
    // The letter is accepted in lower case with spaces around it. The selection screen then
    // replaces the ending line question, so none is queued.
    ui.expectinputbox(startprompt, standard, " s ");
    ui.expectinputbox("Enter Starting Order Date", standard, "ALL");
    ui.expectmsgbox(detprompt, standard, platform::vbNo);
    // An empty answer counts as All, as the subtitle below shows.
    ui.expectinputbox(usaprompt, "");
    expectprint(standard);
    screen->cmdProdversusestcomparisonreport_Click();
    EXPECT_EQ(app::trimnulls(report()[1]), "For 3 SELECTED Jobs");
    EXPECT_EQ(app::trimnulls(report()[2]), "** Shipped & Unshipped **   For All Order Dates");

    // Refused ranges end without a word.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"0", "3"}, {"4", "3"}, {"2", "0"}}) {
        ui.expectmsgboxtitled(standard, platform::vbYes);
        ui.expectmsgboxtitled(standard, platform::vbOK);
        ui.expectinputbox(startprompt, standard, from);
        ui.expectinputbox("Enter Ending Job Line #", standard, to);
        screen->cmdProdversusestcomparisonreport_Click();
        ui.verify();
    }
    EXPECT_EQ(alerts(), 0u);
}

TEST_F(EstCompare, SacCodesGiveOneRowEachAndTheirSum) {
    auto j = job("1234");
    j.jobcomparetothises = "E1234";
    writejobs({job("999"), j});
    auto coded = [](const std::string& number, const std::string& code) {
        auto r = release(number);
        r.relbiditem = code;
        return r;
    };
    // The lower case sl must count under SL. The blank code and XX are not in the job's code file,
    // so their 400 and 800 bars stay out of the rows and the total.
    writereleases("1234", {coded("1234-1", "FT"), coded("1234-2", "sl"), coded("1234-3", ""),
                           coded("1234-4", "XX")});
    writebars("1234-1", {bars(100)});
    writebars("1234-2", {bars(200)});
    writebars("1234-3", {bars(400)});
    writebars("1234-4", {bars(800)});
    writebars(estimatefile("E1234"), {bars(1000, "FT"), bars(500, "SL"), bars(2000), bars(3000, "ZZ")});
    const std::string folder = app::state().settings.datadrive + "\\ZORVA97\\DATA\\ESTIMATE\\";
    platform::writewholefile(folder + "SACCODES.TXT", "\"QQ\",\"never\"\r\n");
    // The job's own code file is used in place of the general one, so QQ gets no row. Its blank
    // line is skipped, and a bare SL without quotes or description is still a code.
    platform::writewholefile(folder + "SACCODES-1234.txt", "\"FT\",\"1001 Footings\"\r\n\r\nSL\r\n");
    open();

    ui.expectmsgboxtitled(standard, platform::vbNo);
    ui.expectmsgboxtitled(sac, platform::vbOK);
    ui.expectinputbox("Enter the Job Number below\r\n\r\n", sac, "1234 ");
    expectprint(sac);
    screen->cmdProdversusestcomparisonreport_Click();
    EXPECT_EQ(app::trimnulls(report()[1]), "For Job 1234  NAME 1234  CONTRACTOR 1234");
    EXPECT_EQ(cell(row("SAC CODE"), 1, 8), "SAC CODE");
    EXPECT_EQ(totals("FT 1001"), (std::vector<std::string>{"10.4", "1.0", "9.4"}));
    EXPECT_EQ(totals("SL"), (std::vector<std::string>{"5.2", "2.1", "3.1"}));
    // The sum covers the two listed codes only: 10.43 + 5.215 = 15.645 estimated and 1.043 + 2.086
    // = 3.129 produced. The uncoded 2000 and the 3000 under ZZ are left out.
    EXPECT_EQ(totals("TOTALS"), (std::vector<std::string>{"15.6", "3.1", "12.5"}));
    EXPECT_EQ(row("QQ"), "");
}

TEST_F(EstCompare, SacRefusalsEndBeforeAnythingIsRead) {
    writejobs({job("1234")});
    open();
    ui.expectmsgboxtitled(standard, platform::vbNo);
    ui.expectmsgboxtitled(sac, platform::vbCancel);
    screen->cmdProdversusestcomparisonreport_Click();
    ui.expectmsgboxtitled(standard, platform::vbNo);
    ui.expectmsgboxtitled(sac, platform::vbOK);
    ui.expectinputbox("Enter the Job Number below\r\n\r\n", sac, "");
    screen->cmdProdversusestcomparisonreport_Click();
    // The count runs on through the test: one alert after the cancelled box and the empty job
    // number, a second after the unknown job 77.
    EXPECT_EQ(alerts(), 1u);
    ui.expectmsgboxtitled(standard, platform::vbNo);
    ui.expectmsgboxtitled(sac, platform::vbOK);
    ui.expectinputbox("Enter the Job Number below\r\n\r\n", sac, "77");
    ui.expectmsgbox("Must cancel. Job not found: 77", sac, platform::vbOK);
    screen->cmdProdversusestcomparisonreport_Click();
    EXPECT_EQ(alerts(), 2u);
    EXPECT_FALSE(platform::isfile(app::state().settings.reportfile));
}

TEST_F(EstCompare, EstimatingModeSortsByPhoneNumberAndCaptionsTheButton) {
    app::state().core.modeestimating = true;
    auto phoned = [](const std::string& number, const std::string& phone) {
        auto j = job(number);
        j.phoneno = phone;
        return j;
    };
    // Spaces, dashes and case must not count in the sort. Compared as plain text, "555 call" and
    // "555-CALL" would both come before "555CALK"; with those differences removed, K before L puts
    // job 4 ahead of them.
    writejobs({phoned("1", "555-CALL"), phoned("2", "444 1234"), phoned("3", "555 call"), phoned("4", "555CALK")});
    open();
    EXPECT_EQ(screen->cmdProdversusestcomparisonreport.caption(), "Sort Phone#");
    EXPECT_FALSE(screen->cmdOrderreport.visible());
    // No answers are queued: in this mode the same button sorts the list instead of starting the
    // report's questions.
    screen->cmdProdversusestcomparisonreport_Click();
    std::vector<std::string> order;
    // The screen's job array is read from index 1, while order counts from 0.
    for (int i = 1; i <= 4; ++i) order.push_back(screen->jobarray()[static_cast<std::size_t>(i)].Jobnumber.text());
    EXPECT_EQ(order[0], "2");
    EXPECT_EQ(order[1], "4");
    // The two spellings of 555CALL share a key and follow 555CALK.
    EXPECT_EQ((std::vector<std::string>{order[2], order[3]} == std::vector<std::string>{"1", "3"} ||
               std::vector<std::string>{order[2], order[3]} == std::vector<std::string>{"3", "1"}),
              true);
    EXPECT_FALSE(platform::isfile(app::state().settings.reportfile));
}

}  // namespace
