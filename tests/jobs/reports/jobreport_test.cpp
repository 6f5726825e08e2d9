// The job report: its questions and their refusals, the job lines or the
// picked jobs, a sort undone when the report ends (typed jobs kept), the
// summary pages byte for byte (weights in each layout, release lines,
// page headers, size breakdown) and the millcut report (units, combining,
// the minimum weight, millcut alone); the program is left as it was found.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "jobs/reports/frmproductionreport.h"
#include "jobs/screens/frmradazudiv.h"
#include "jobs/reports/jobreport.h"
#include "platform/files/filesystem.h"
#include "printing/core/viewfilebig.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using datafiles::Jobrecord;
using datafiles::Releaserecord;
using jobs::Jobreportchoices;
using testsupport::BarlineBuilder;

// The report files checked here end their lines with this pair, so split and the expected message
// texts depend on both characters.
const std::string crlf = "\r\n";
// The last question of a run that gets as far as printing. The tests answer No, so the run ends
// with the viewer and the report file. The text is compared whole, blank lines included.
const std::string printquestion =
    "Do you want to continue ?\r\n\r\n\r\nClick YES below to proceed with:\r\n\r\nPrintout Report For All Jobs";

// Cuts the text after each CR LF and drops the pair: "a\r\n\r\nb\r\n" gives "a", "" and "b". Blank
// lines stay as empty entries, so an index into the result is a line position on the page. Text
// behind the last pair is not returned; it fails the test instead, because a report must end with
// a finished line.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    // The step skips both characters of the pair. After the loop, from stands just behind the last
    // one, which is what the check below compares with the text's length.
    for (std::size_t at; (at = text.find(crlf, from)) != std::string::npos; from = at + 2)
        lines.push_back(text.substr(from, at - from));
    EXPECT_EQ(from, text.size());
    return lines;
}

// Takes columns the way a printed form is read: counted from 1, with both ends included.
// cols(line, 21, 63) is substr(20, 43). A line that ends early gives a shorter text, so a
// comparison fails on it; a line shorter than first - 1 characters makes substr throw.
std::string cols(const std::string& line, int first, int last) {
    return line.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

// Builds an imperial job with fixed names and only its summary weights varying, in pounds. Row 20
// of totals is the row for all sizes together; column 3 is taken as unshipped and column 1 as
// shipped, so job("1001", 999, 5) reports 1004, 999 and 5.
Jobrecord job(const std::string& number, int32_t unshipped = 0, int32_t shipped = 0) {
    Jobrecord j;
    j.Jobnumber = number;
    j.Jobname = "JOB " + number;
    j.customer = "CONTRACTOR";
    j.contact = "SAM SMITHSON";
    j.szish = "I";
    j.lenim = "I";
    j.totals(20, 3) = unshipped;
    j.totals(20, 1) = shipped;
    return j;
}

// Fixture for runs through the job screen. A test writes its files, opens the screen, queues the
// expected questions with their answers in the order they are asked, clicks the report button and
// calls ui.verify(). Then it reads the report file back. Since the questions are queued
// beforehand, changing their order in the program means changing the helpers below.
class JobReport : public testsupport::AppTest {
protected:
    // The base class goes first because the handler is registered on ui afterwards. The finished
    // report opens in a modal viewer; the handler notes its caption and closes it at once, so that
    // cmdReport_Click can return. It captures this, since the captions are kept in the fixture.
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
        ui.onmodal<printing::frmViewfilebig>([this](printing::frmViewfilebig& f) {
            viewers.push_back(f.caption());
            if (f.loaded()) f.userclose();
        });
    }
    // The screen goes before the base class takes down its surroundings. Left to the member's own
    // destructor, it would outlive them.
    void TearDown() override {
        screen.reset();
        AppTest::TearDown();
    }
    // Puts an empty record in front, because job lists are counted from 1: three jobs make four
    // entries, and the first job is entry 1. A failed ASSERT here leaves only this helper, not the
    // calling test, which would go on with the job file unwritten.
    void writejobs(const std::vector<Jobrecord>& list) {
        std::vector<Jobrecord> jobs(1);
        jobs.insert(jobs.end(), list.begin(), list.end());
        ASSERT_TRUE(datafiles::writeradazudiv(jobs, app::state().settings.datadrive));
    }
    // Stores the releases under the job's number, again behind an empty entry 0. The list replaces
    // nothing in the job record itself, so a test that needs matching job weights sets them
    // separately.
    void writereleases(const std::string& number, const std::vector<Releaserecord>& list) {
        std::vector<Releaserecord> rels(1);
        rels.insert(rels.end(), list.begin(), list.end());
        ASSERT_TRUE(datafiles::writerelease(number, rels));
    }
    // Writes bar lines to the given path, with an empty entry 0 in front. The job handed over is a
    // copy of the current one, so the application state is not touched by whatever the writer does
    // with it.
    void writebars(const std::string& path, const std::vector<Barline>& bars) {
        std::vector<Barline> lines(1);
        lines.insert(lines.end(), bars.begin(), bars.end());
        Jobrecord j = app::state().core.currentjob;
        Releaserecord rel;
        datafiles::writebarlist(path, lines, true, j, rel);
    }
    // Makes a new screen and drops an earlier one, so a reference from a previous call must not be
    // used again. Tests with their own jobs write the job file first and then call this.
    jobs::frmRadazudiv& open() {
        screen = std::make_unique<jobs::frmRadazudiv>();
        screen->Show();
        return *screen;
    }
    // Counts the refusal sounds by the word "chord" in the sound's name. The count runs over
    // everything recorded so far, not just the last click, so a test with several runs compares a
    // running total.
    std::size_t alerts() {
        std::size_t n = 0;
        for (const std::string& s : ui.sounds())
            if (s.find("chord") != std::string::npos) ++n;
        return n;
    }
    // The questions of a plain production-list run up to the job lines.
    void upto(const std::string& sort = "0") {
        // This title is shared by most boxes of the run. A Yes to the first question picks the
        // production lists; only then do the two weight questions follow, while a detailing run
        // goes straight to the sort.
        const std::string t = "Job Report";
        ui.expectmsgbox("Report on Production Barlists (.dat) instead of detailing (.det) files?", t, platform::vbYes);
        ui.expectinputboxtitled(t + " - Weights based on Tagged or Delivery Date?", "T");
        ui.expectmsgbox("Print 'TAGGED' intsted of 'SHPD'", "Print 'TAGGED' intsted of 'SHPD'", platform::vbNo);
        // Matched by title alone, as the prompt is not under test. The answer is a parameter
        // because one test needs another sort than "0".
        ui.expectinputboxtitled("Sort jobs for this report?", sort);
    }
    // From the tag/delivery range on, all the defaults (ALL, no material
    // filter, nothing shown extra, pounds, no millcut, no export, no print).
    void rest(const std::string& kind = "ALL") {
        const std::string t = "Job Report";
        // The answer steers what comes next. ALL goes on to the material question as queued here;
        // T or D would ask about zero totals, the size breakdown and dates instead, so those tests
        // queue their own questions.
        ui.expectinputbox("Use a range of Tag Dates or Delivery Dates or ALL (T/D/ALL): ", t, kind);
        ui.expectinputboxtitled("Select Material", "ALL");
        ui.expectmsgbox("Show Only Jobs With Unshipped Tonnage", t, platform::vbNo);
        ui.expectmsgbox("Show All Releases also", t, platform::vbNo);
        // The column questions stand between the release question and the millcut question, so
        // this helper and the next must be called in this place and order.
        columns();
        millcut(false);
        ui.expectmsgbox("Export Job Report to File", t, platform::vbNo);
        ui.expectmsgbox(printquestion, platform::vbNo);
    }
    // The question about tenths comes only after a Yes to tons, so it is queued under the same
    // condition. Queued without it, ui.verify() would find a question that was not asked.
    void columns(bool tons = false) {
        const std::string t = "Job Report";
        ui.expectmsgbox("Show Contractor Name", t, platform::vbNo);
        ui.expectmsgbox("Show Job Name", t, platform::vbNo);
        ui.expectmsgbox("Show Tons rather than Lbs", "Jobs Report", tons ? platform::vbYes : platform::vbNo);
        if (tons) ui.expectmsgbox("Show Tenths of Tons rather than whole Tons", "Job Total Tons", platform::vbNo);
        ui.expectmsgbox("Show Start Date rather than Contact", "Jobs Report", platform::vbNo);
    }
    // Asks for the millcut by title only. After a Yes, more boxes with the same title follow, and
    // the test has to queue them itself.
    void millcut(bool yes) {
        ui.expectmsgboxtitled("Millcut Report", yes ? platform::vbYes : platform::vbNo);
    }
    // Reads the file the run has just written, so it must be called after the click and before the
    // next run. split also checks that the file ends with a whole line.
    std::vector<std::string> report() {
        return split(platform::readwholefile(app::state().settings.reportfile));
    }

    // Declared before the screen, and therefore destroyed after it: the files stay available for
    // as long as the screen exists. It stands for drive C, which is why tests can use paths such
    // as C:\ZORVA97.
    testsupport::TempRoot root{"C"};
    std::unique_ptr<jobs::frmRadazudiv> screen;
    // The captions of the viewers in the order they opened; back() belongs to the latest report.
    std::vector<std::string> viewers;
};

// Accepts one line ("7"), two lines ("3,5") or S for the picking form. The text is compared whole,
// so a change in the program's wording must be made here as well.
const std::string jobsprompt =
    "Enter job start line, end line for report (separate with comma)\r\n\r\nor, to select particular jobs, type: S";

TEST_F(JobReport, JobLinesChooseTheJobsAndTheRangeText) {
    std::vector<Jobrecord> list;
    // Jobs 1001 to 1057, each number beginning with "10" so that its line can be recognised in the
    // report. The count of 57 is also what the default "1, 57" below is built from.
    for (int i = 1; i <= 57; ++i) list.push_back(job(std::to_string(1000 + i), 2000 * i));
    writejobs(list);
    open();
    // One line or a whole pair within the list narrows the report. A start beyond the 57 jobs
    // ("60,70") or a pair with one side empty falls back to the full list instead of being
    // refused, and the heading then says so.
    const struct {
        const char* answer;
        const char* range;
        int lines;
    } cases[] = {{"7", "Just for Job Line 7", 1},
                 {"60,70", "For All Job Lines", 57},
                 {",5", "For All Job Lines", 57},
                 {"5,", "For All Job Lines", 57},
                 {"3,5", "Just for Job Lines 3 thru 5", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        upto();
        ui.expectinputbox(jobsprompt, "Job Report", c.answer);
        rest();
        screen->cmdReport_Click();
        ui.verify();
        // Defaults are recorded for input boxes only, not for message boxes. The weights question
        // is entry 0, the sort entry 1 and the job lines entry 2.
        EXPECT_EQ(ui.inputboxdefaults[2], "1, 57");
        const auto lines = report();
        const std::string range = std::string(c.range) + "    Weights Based on Tags Printed";
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(app::trimnulls(lines[1]), range);
        // The heading is centred on 78 columns. "For All Job Lines" with its weights text has 50
        // characters, so it starts at index (78 - 50) / 2 - 1 = 13. The first comparison checks
        // the words, this one their place.
        EXPECT_EQ(lines[1].find(range), static_cast<std::size_t>((78 - range.size()) / 2 - 1));
        int joblines = 0;
        // Columns 6 and 7 hold the first two digits of the job number. The length is tested first
        // because headings and blank lines can be shorter than that, and substr would throw on
        // them.
        for (const auto& l : lines)
            if (l.size() > 6 && l.substr(5, 2) == "10") ++joblines;
        EXPECT_EQ(joblines, c.lines);
        // Without this, entry 2 in the next round would still be the default from the first one.
        ui.inputboxdefaults.clear();
    }
}

TEST_F(JobReport, ASortIsRefusedUntilWholeAndUndoneAfterTheReport) {
    // The file order 1003, 1001, 1002 is neither the order by number nor by weight, so a sort that
    // was not undone shows up in the checks at the end.
    writejobs({job("1003", 1000), job("1001", 9000), job("1002", 5000)});
    auto& s = open();
    // A job typed on the grid but not saved.
    if (s.jobarray().size() < 5) s.jobarray().resize(5);
    // Entry 4 is the first line after the three saved jobs, as entry 0 is not a job. The record is
    // put into the screen's list only and not written to the job file, so restoring the list from
    // the file would lose it.
    s.jobarray()[4] = job("1004", 7000);
    // A copy taken before the click, not a reference, or the comparison at the end would compare
    // the list with itself.
    const auto before = s.jobarray();
    const std::string t = "Job Report";
    ui.expectmsgbox("Report on Production Barlists (.dat) instead of detailing (.det) files?", t, platform::vbYes);
    // "X" is not one of the weight choices and "2.5" is not a whole number. Each is refused with a
    // sound and the same question comes again, which makes the two alerts checked below.
    ui.expectinputboxtitled(t + " - Weights based on Tagged or Delivery Date?", "X");
    ui.expectinputboxtitled(t + " - Weights based on Tagged or Delivery Date?", "D");
    ui.expectinputboxtitled("Sort jobs for this report?", "2.5");
    ui.expectinputboxtitled("Sort jobs for this report?", "2");
    ui.expectinputbox(jobsprompt, t, "1,4");
    rest();
    s.cmdReport_Click();
    ui.verify();
    EXPECT_EQ(alerts(), 2u);
    // The report listed the jobs by unshipped weight ...
    std::vector<std::string> order;
    // Collects the job numbers from the job lines in printed order. The length test protects the
    // four characters read from column 6 on.
    for (const auto& l : report())
        if (l.size() > 9 && l.substr(5, 2) == "10") order.push_back(l.substr(5, 4));
    // By weight the jobs are 1001 (9000), 1004 (7000), 1002 (5000) and 1003 (1000). Either
    // direction is accepted, but file order and number order both fail.
    EXPECT_TRUE(order == (std::vector<std::string>{"1001", "1004", "1002", "1003"}) ||
                order == (std::vector<std::string>{"1003", "1002", "1004", "1001"}))
        << testing::PrintToString(order);
    // ... and the screen holds the jobs as before, the unsaved one too, on the grid as well.
    ASSERT_EQ(s.jobarray().size(), before.size());
    // Starts at 1 because entry 0 is the empty one. The size was asserted just before, so the
    // index stays inside both lists.
    for (std::size_t i = 1; i < before.size(); ++i) EXPECT_EQ(s.jobarray()[i].Jobnumber.text(), before[i].Jobnumber.text());
    // Here the row comes first and the column second. Reading the grid as well as the list catches
    // a list that was restored without redrawing the cells.
    EXPECT_EQ(s.zcelltext(1, 1), "1003");
    EXPECT_EQ(s.zcelltext(4, 1), "1004");
}

TEST_F(JobReport, DateAndPhoneRangesAndTheMillcutChoices) {
    writejobs({job("1001", 2000)});
    Releaserecord r;
    r.Releasenumber = "1001-1";
    // The release carries the same 2000 pounds as the job, in the all-sizes row.
    r.totals(20, 3) = 2000;
    writereleases("1001", {r});
    auto& s = open();
    const std::string t = "Job Report";
    // "ALL" as the start tag date still asks the phones; the millcut clears
    // "unshipped only" and excluding tagged lines brings it back.
    upto();
    ui.expectinputbox(jobsprompt, t, "1");
    // With T, the release question of the plain run is not asked. Two questions about zero totals
    // and sizes come first, and after the columns two about how the releases are laid out.
    ui.expectinputbox("Use a range of Tag Dates or Delivery Dates or ALL (T/D/ALL): ", t, "T");
    ui.expectmsgbox("Ignore any job which has zero totals?", t, platform::vbNo);
    ui.expectmsgbox("For each job, include weight breakdown per size?", t, platform::vbNo);
    // Lower case is accepted. No ending date is asked after it, since ALL leaves no range to
    // close.
    ui.expectinputbox("Enter Starting Tag Date", t, "all");
    ui.expectinputbox("Use a range of Phone Numbers or ALL (P/ALL): ", t, "ALL");
    columns();
    ui.expectmsgbox("Show Order and Delivery Dates for Releases", "Jobs Report", platform::vbNo);
    ui.expectmsgbox("Eliminate blank lines between releases?", t, platform::vbNo);
    millcut(true);
    ui.expectmsgbox("Do you want to print ONLY The Millcut Report (excludes Job lines)?", "Millcut Report", platform::vbNo);
    // These two boxes share their title with the others, so only their number and place in the
    // sequence are checked here, not their wording.
    ui.expectmsgboxtitled("Millcut Report", platform::vbNo);
    ui.expectmsgboxtitled("Millcut Report", platform::vbNo);
    ui.expectmsgbox("Exclude all Barlines which have been Tagged?", "Millcut Report", platform::vbYes);
    ui.expectinputboxtitled("Millcut Report", "");
    // With the millcut chosen, the export question carries the millcut title instead of the job
    // report's.
    ui.expectmsgbox("Export Job Report to File", "Millcut Report", platform::vbNo);
    ui.expectmsgbox(printquestion, platform::vbNo);
    s.cmdReport_Click();
    ui.verify();
    // rfind with position 0 looks only at the start of the caption, so this is a test for a
    // prefix.
    EXPECT_EQ(viewers.back().rfind("Millcut Report", 0), 0u);
    const auto lines = report();
    ASSERT_FALSE(lines.empty());
    // This heading belongs to a report limited to unshipped jobs, though no question of this run
    // asked for that; the answer about tagged bar lines led to it.
    EXPECT_EQ(cols(lines[0], 21, 63), "CONTRACT SUMMARY - JOBS WITH UNSHIPPED TONS");

    // An invalid end date ends the report without a word.
    upto();
    ui.expectinputbox(jobsprompt, t, "1");
    // "Q" is refused and the question repeated; "D" then changes the wording of the date questions
    // from tag to delivery.
    ui.expectinputbox("Use a range of Tag Dates or Delivery Dates or ALL (T/D/ALL): ", t, "Q");
    ui.expectinputbox("Use a range of Tag Dates or Delivery Dates or ALL (T/D/ALL): ", t, "D");
    ui.expectmsgbox("Ignore any job which has zero totals?", t, platform::vbNo);
    ui.expectmsgbox("For each job, include weight breakdown per size?", t, platform::vbNo);
    ui.expectinputbox("Enter Starting Delivery Date", t, "12/1/2025");
    // Month 13 and day 45 do not exist. Nothing is queued after this answer, so the run must end
    // here without a further question.
    ui.expectinputbox("Enter Ending Delivery Date", t, "13/45/2025");
    s.cmdReport_Click();
    ui.verify();
    // The valid start date was already stored, in the form MM/DD/YY with a leading zero for the
    // day. The end date stays empty because it was rejected.
    EXPECT_EQ(s.jobrepdatefrom, "12/01/25");
    EXPECT_EQ(s.jobrepdateto, "");
}

// A stamp with a two-digit month and day runs to column 20: the title that
// would start at 21 keeps a blank after it.
TEST_F(JobReport, TitleKeepsABlankAfterALongStamp) {
    // The first number is the time in seconds, 11 * 3600 + 47 * 60 = 42420; the second is the day,
    // counted from 30 December 1899.
    platform::ManualClock december13{42420.0, 46004.0};  // 12/13/2025 11:47 AM
    december13.setautostep(0.001);
    // The platform now points at a local object, so the fixture's clock must be set again before
    // this test returns. An ASSERT placed between the two calls could leave early and keep a
    // pointer to a clock that is gone.
    platform::setclock(&december13);
    writejobs({job("1001", 2000)});
    auto& s = open();
    const std::string t = "Job Report";
    ui.expectmsgbox("Report on Production Barlists (.dat) instead of detailing (.det) files?", t, platform::vbNo);
    ui.expectinputboxtitled("Sort jobs for this report?", "");
    ui.expectinputbox(jobsprompt, t, "1");
    ui.expectinputboxtitled("Select Material", "EP");
    ui.expectmsgbox("Show All Releases also", t, platform::vbNo);
    columns();
    ui.expectmsgbox(printquestion, platform::vbNo);
    s.cmdReport_Click();
    ui.verify();
    platform::setclock(&clock);
    const auto lines = report();
    ASSERT_FALSE(lines.empty());
    // The stamp with its leading blank fills columns 1 to 20, column 21 is the blank, and the 35
    // characters of the title run from 22 to 56. With a shorter stamp the same title covers 21 to
    // 55.
    EXPECT_EQ(cols(lines[0], 1, 56), " 12/13/2025 11:47 AM CONTRACT SUMMARY REPORT - DETAILING");
}

TEST_F(JobReport, EstimatingDateKindsAndDetailingAskLess) {
    writejobs({job("1001", 2000)});
    auto& s = open();
    const std::string t = "Job Report";
    // Use-detailing: no weights, tag/delivery, millcut or export question.
    ui.expectmsgbox("Report on Production Barlists (.dat) instead of detailing (.det) files?", t, platform::vbNo);
    ui.expectinputboxtitled("Sort jobs for this report?", "");
    ui.expectinputbox(jobsprompt, t, "1");
    // "XY" is not a known material: one sound, then the same question again. That is the single
    // alert counted below.
    ui.expectinputboxtitled("Select Material", "XY");
    ui.expectinputboxtitled("Select Material", "EP");
    ui.expectmsgbox("Show All Releases also", t, platform::vbNo);
    columns();
    ui.expectmsgbox(printquestion, platform::vbNo);
    s.cmdReport_Click();
    ui.verify();
    EXPECT_EQ(alerts(), 1u);
    auto lines = report();
    EXPECT_EQ(cols(lines[0], 21, 55), "CONTRACT SUMMARY REPORT - DETAILING");
    // A material filter adds a line of its own under the range. In a run for ALL materials the
    // column headings stand in this place.
    EXPECT_EQ(app::trimnulls(lines[2]), "Material = EP");

    // Estimating: "D" means start dates, "X" no date range (the material follows).
    app::state().core.modeestimating = true;
    // Each answer is followed as far as its next questions, which are then left empty to end the
    // run. "D" is valid here and leads to the start dates; "X" is not refused but treated as no
    // range, so the material question is next.
    for (const char* answer : {"D", "X"}) {
        SCOPED_TRACE(answer);
        ui.expectinputboxtitled("Sort jobs for this report?", "0");
        ui.expectinputbox(jobsprompt, t, "1");
        ui.expectinputbox("Use a range of Bid Dates or Start Dates or ALL Dates (B/D/ALL): ", t, answer);
        // An empty starting date does not stop the run yet, as the ending date is still asked. An
        // empty material does stop it. The order of these lines must stay that of the questions.
        if (std::string(answer) == "D") ui.expectinputbox("Enter Starting Start Date", t, "");
        else ui.expectinputboxtitled("Select Material", "");
        if (std::string(answer) == "D") ui.expectinputbox("Enter Ending Start Date", t, "");
        s.cmdReport_Click();
        ui.verify();
    }
}

TEST_F(JobReport, ANewUserReportsTheSampleJob) {
    // The fresh installation's job master with its sample job 1001.
    auto& s = open();
    const std::string t = "Job Report";
    // Answer S opens this form to pick jobs. The handler stands in for the user: it clicks the row
    // whose first column shows 1001 and then Okay. GetText takes the column first and the row
    // second.
    ui.onmodal<jobs::frmProductionreport>([](jobs::frmProductionreport& f) {
        for (int row = 1; row <= f.zgrid.maxRows(); ++row)
            if (f.zgrid.GetText(1, row) == "1001") f.zgrid.userclickcell(1, row);
        f.cmdOkay.userclick();
    });
    ui.expectmsgbox("Report on Production Barlists (.dat) instead of detailing (.det) files?", t, platform::vbNo);
    ui.expectinputboxtitled("Sort jobs for this report?", "0");
    ui.expectinputbox(jobsprompt, t, "S");
    ui.expectinputboxtitled("Select Material", "ALL");
    ui.expectmsgbox("Show All Releases also", t, platform::vbNo);
    columns();
    ui.expectmsgbox(printquestion, platform::vbNo);
    s.cmdReport_Click();
    ui.verify();
    EXPECT_EQ(viewers.back().rfind("Job Report", 0), 0u);
    auto lines = report();
    EXPECT_EQ(cols(lines[0], 21, 55), "CONTRACT SUMMARY REPORT - DETAILING");
    // Picked jobs replace the text about job lines. No weights text follows it, because a
    // detailing run does not ask which date the weights go by.
    EXPECT_EQ(app::trimnulls(lines[1]), "For 1 SELECTED Jobs");
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(cols(lines[4], 6, 9), "1001");
    // The sample job's weight is not fixed by this test, only that there is one. The unshipped and
    // shipped columns checked next stay blank in a detailing report.
    EXPECT_GT(app::val(cols(lines[4], 47, 55)), 0);
    EXPECT_EQ(app::trimnulls(cols(lines[4], 56, 75)), "");

    // Production lists, tagged weights: the export writes the default file;
    // a copy that cannot be made is said, naming the file.
    const std::string failing = "C:\\NO SUCH FOLDER\\JOBREP.TXT";
    // The first name can be written and the second cannot, because its folder does not exist. The
    // questions are spelled out instead of using rest(), which answers No to the export.
    for (const std::string& name : {std::string("C:\\ZORVA97\\JOBREP.TXT"), failing}) {
        upto();
        ui.expectinputbox(jobsprompt, t, "1");
        ui.expectinputbox("Use a range of Tag Dates or Delivery Dates or ALL (T/D/ALL): ", t, "ALL");
        ui.expectinputboxtitled("Select Material", "ALL");
        ui.expectmsgbox("Show Only Jobs With Unshipped Tonnage", t, platform::vbNo);
        ui.expectmsgbox("Show All Releases also", t, platform::vbNo);
        columns();
        millcut(false);
        ui.expectmsgbox("Export Job Report to File", t, platform::vbYes);
        ui.expectinputbox("Enter File Name to Export", "Export Job Report", name);
        // The message comes only for the failing copy. The print question follows in both rounds,
        // so a failed export does not end the report.
        if (name == failing)
            ui.expectmsgbox(failing + "\r\n\r\n Error - file or drive not available!",
                            "Job Report: Error during file export", platform::vbOK);
        ui.expectmsgbox(printquestion, platform::vbNo);
        s.cmdReport_Click();
        ui.verify();
    }
    // Compares the copy from the first round with the report file of the second. Both rounds give
    // the same answers, so the texts must agree to the byte.
    EXPECT_EQ(platform::readwholefile("C:\\ZORVA97\\JOBREP.TXT"),
              platform::readwholefile(app::state().settings.reportfile));
    // The last input box was the export question of the failing round, and it offered the default
    // path.
    EXPECT_EQ(ui.inputboxdefaults.back(), "C:\\ZORVA97\\JOBREP.TXT");
}

// ---------------------------------------------------------------- pages

class JobReportPages : public JobReport {
protected:
    std::vector<std::string> pages(const std::vector<Jobrecord>& list, const Jobreportchoices& c) {
        std::vector<Jobrecord> jobs(1);
        jobs.insert(jobs.end(), list.begin(), list.end());
        return split(jobs::jobreporttext(jobs, c));
    }
    // The last line of 99 lies beyond the longest list used here, 30 jobs, so no job is cut off.
    // The remaining choices keep their defaults until a test changes them.
    static Jobreportchoices plain() {
        Jobreportchoices c;
        c.lastline = 99;
        c.rangetext = "For All Job Lines";
        return c;
    }
};

TEST_F(JobReportPages, WeightsInEachLayout) {
    Jobreportchoices c = plain();
    c.tons = true;
    // The weights sit on the rounding limits: 999 pounds is just under half a ton, 1000 is exactly
    // half and 3000 is one and a half.
    auto lines = pages({job("1001", 999), job("1002", 1000, 3000)}, c);
    // Header: stamp, title, page; range; headings; blank.
    EXPECT_EQ(cols(lines[0], 1, 19), " 12/9/2025 10:00 AM");
    EXPECT_EQ(cols(lines[0], 27, 49), "CONTRACT SUMMARY REPORT");
    EXPECT_EQ(cols(lines[0], 70, 75), "PAGE 1");
    EXPECT_EQ(lines[0].size(), 75u);
    EXPECT_EQ(cols(lines[2], 56, 75), "  TONS   UNSH   SHPD");
    EXPECT_EQ(cols(lines[4], 1, 13), "   1 1001    ");
    // The contact is cut to the eight characters its column holds.
    EXPECT_EQ(cols(lines[4], 46, 53), "SAM SMIT");
    EXPECT_EQ(cols(lines[4], 56, 75), "     0      0      0");
    // Halves round up: 1000 pounds give 1 ton and 3000 give 2. The total is rounded from the 4000
    // pounds themselves and shows 2, not the 3 that adding the rounded columns would give. The
    // index is 6 because a blank line follows each job.
    EXPECT_EQ(cols(lines[6], 56, 75), "     2      1      2");

    c.tenths = true;
    lines = pages({job("1002", 1000, 2000)}, c);
    // 1000 + 2000 pounds are 1.5 tons, which whole tons could not show.
    EXPECT_EQ(cols(lines[4], 54, 61), "     1.5");

    c.tons = false;
    c.tenths = false;
    lines = pages({job("1001", 999, 5)}, c);
    EXPECT_EQ(cols(lines[2], 36, 42), "CONTACT");
    EXPECT_EQ(cols(lines[2], 50, 75), "   LBS      UNSH      SHPD");
    // In pounds the columns are wider and nothing is rounded: 999 + 5 = 1004.
    EXPECT_EQ(cols(lines[4], 47, 75), "     1004       999         5");
    // The totals line after a blank line.
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_EQ(cols(lines.back(), 38, 75), "TOTALS        1004       999         5");
}

TEST_F(JobReportPages, ReleaseLinesBreakdownsAndPages) {
    Releaserecord r1, r2;
    r1.Releasenumber = "1001-1";
    r1.Materialusage = "FOOTINGS";
    // The weight is entered twice: row 20 is the release's total and row 3 the size printed as 4.
    // The breakdown reads the size rows and the job line the total, so the two must agree.
    r1.totals(20, 3) = 3000;
    r1.totals(3, 3) = 3000;
    r2.Releasenumber = "1001-LONGNAME";
    r2.totals(20, 1) = 500;
    r2.totals(4, 1) = 500;
    writereleases("1001", {r1, r2});
    Jobreportchoices c = plain();
    c.showreleases = true;
    // With a date range the job's weights are added up from its releases. That is why the job
    // records below carry no weights and the report still shows 3000 + 500 = 3500.
    c.tagordeliveryrange = true;
    c.sizebreakdown = true;
    c.ignorezero = true;
    auto lines = pages({job("1001"), job("1002")}, c);
    // Job, blank, release 1 and a blank, release 2 ("-" overwritten) and a blank.
    EXPECT_EQ(cols(lines[4], 1, 9), "   1 1001");
    EXPECT_EQ(cols(lines[4], 47, 75), "     3500      3000       500");
    EXPECT_EQ(cols(lines[6], 1, 22), "   - 1001-1   FOOTINGS");
    // The usual name starts in column 6 with a dash in column 4. This one is too long for that and
    // starts in column 2, so it covers the dash.
    EXPECT_EQ(cols(lines[8], 1, 13), " 1001-LONGNAM");
    // The size breakdown: heading, then the Total row and the sizes.
    EXPECT_EQ(lines[10], "SIZE     SHPD STR SHPD BNT UNSH STR UNSH BNT  **TOTAL**    ** JOB 1001 **");
    // The 500 stands under shipped straight and the 3000 under unshipped straight, matching
    // columns 1 and 3 of the totals. The last figure is their sum.
    EXPECT_EQ(lines[12], "Total         500              3000                3500");
    EXPECT_EQ(lines[14], "4                              3000                3000");
    EXPECT_EQ(lines[16], "5             500                                   500");
    // Job 1002 weighs nothing: no job line, but still one blank line.
    EXPECT_EQ(lines[19], "");
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines.back().substr(37, 6), "TOTALS");

    // 30 jobs of two lines: page 2 starts with the form-feed line.
    std::vector<Jobrecord> many;
    // Thirty jobs of two lines make 60 lines, more than the 50 a page takes below its heading.
    for (int i = 1; i <= 30; ++i) many.push_back(job(std::to_string(2000 + i), 100));
    lines = pages(many, plain());
    ASSERT_GT(lines.size(), 60u);
    // Four heading lines and 50 job lines, that is 25 jobs, fill indexes 0 to 53. The form feed is
    // a line of its own at 54, and the heading of page 2 follows at 55.
    EXPECT_EQ(lines[4 + 50], "\f");
    EXPECT_EQ(cols(lines[55], 70, 75), "PAGE 2");
}

TEST_F(JobReportPages, EstimateListLayoutTakesTwelveJobsAPage) {
    app::state().core.modeestimating = true;
    Jobreportchoices c = plain();
    c.estimatelist = true;
    c.tons = true;
    std::vector<Jobrecord> many;
    // Thirteen jobs are one more than a page takes, so the last one has to open page 2. Each
    // weighs 2000 pounds and shows as 1 ton.
    for (int i = 1; i <= 13; ++i) many.push_back(job(std::to_string(3000 + i), 2000));
    const auto lines = pages(many, c);
    EXPECT_EQ(cols(lines[0], 27, 49), "ESTIMATE SUMMARY REPORT");
    EXPECT_EQ(cols(lines[2], 6, 9), "Est#");
    // Heading (3 lines), two blanks, then four lines a job.
    EXPECT_EQ(cols(lines[5], 6, 9), "3001");
    EXPECT_EQ(cols(lines[5], 61, 66), "     1");
    EXPECT_EQ(cols(lines[6], 15, 24), "CONTRACTOR");
    // Twelve jobs of four lines take 48 lines from index 5 on, so the form feed is at 53.
    EXPECT_EQ(lines[5 + 48], "\f");
    // From the form feed it is one line to the heading, three heading lines and two blanks: index
    // 53 + 6 = 59.
    EXPECT_EQ(cols(lines[5 + 48 + 6], 6, 9), "3013");
}

// ---------------------------------------------------------------- millcut

TEST_F(JobReportPages, MillcutListsCombinesAndConvertsUnits) {
    Releaserecord r1, r2;
    r1.Releasenumber = "1001-1";
    r2.Releasenumber = "1001-2";
    writereleases("1001", {r1, r2});
    // Lengths are held in quarter inches, 48 to the foot: 960 is 20-00 and each dimension of 480
    // is 10-00.
    const Barline bent = BarlineBuilder().qty(10).size("#5").taglen(960).type("2").dims({480, 480}).mark("A1");
    writebars(datafiles::barlistpath("1001-1"), {bent});
    // The same bar in a second release under another mark, so the two lines differ only in what
    // combining may ignore.
    writebars(datafiles::barlistpath("1001-2"), {BarlineBuilder(bent).mark("B7")});

    Jobreportchoices c = plain();
    c.millcut = true;
    c.millcutonly = true;
    auto lines = pages({job("1001")}, c);
    // Millcut alone: its own pages from page 1, one line a release.
    EXPECT_EQ(cols(lines[0], 27, 53), "MILLCUT REPORT - BARLISTING");
    EXPECT_EQ(cols(lines[0], 70, 75), "PAGE 1");
    std::vector<std::string> rows;
    // Millcut rows are recognised by their full width of 75 and the size in its column. The width
    // is checked first, so cols does not read past the end of a short line.
    for (const auto& l : lines)
        if (l.size() == 75 && cols(l, 15, 22) == "      #5") rows.push_back(l);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(cols(rows[0], 3, 10), "      10");
    EXPECT_EQ(cols(rows[0], 27, 34), "   20-00");
    // The order of the two releases is left open; the names only have to differ and both be among
    // the expected ones.
    EXPECT_NE(cols(rows[0], 55, 60), cols(rows[1], 55, 60));
    for (const auto& row : rows) EXPECT_TRUE(cols(row, 55, 60) == "1001-1" || cols(row, 55, 60) == "1001-2") << row;
    // Ten #5 bars of 20 feet at 1.043 pounds a foot weigh about 208 pounds.
    EXPECT_GT(app::val(cols(rows[0], 68, 75)), 200);

    // Combined: once, summed, different marks starred, dimensions below.
    c.combine = true;
    // One line alone weighs about 208 pounds and would fall below this limit; the two together
    // weigh about 417. The row can appear only if the minimum is applied after combining.
    c.minimumweight = 300;
    lines = pages({job("1001")}, c);
    rows.clear();
    std::size_t at = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].size() == 75 && cols(lines[i], 15, 22).find("#5") != std::string::npos) {
            rows.push_back(lines[i]);
            // Remembers where the row stands, as its dimensions are printed on the line right
            // below.
            at = i;
        }
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(cols(rows[0], 3, 10), "      20");
    EXPECT_EQ(cols(rows[0], 47, 47), "*");
    // The release column is blank because the row now stands for bars of two releases.
    EXPECT_EQ(app::trimnulls(cols(rows[0], 55, 67)), "");
    EXPECT_EQ(lines[at + 1].rfind("A=10-00 B=10-00", 0), 0u);

    // A metric first job: the imperial 20-00 lists as 6096 millimetres.
    Jobrecord metric = job("2001");
    metric.lenim = "M";
    metric.szish = "S";
    c.combine = false;
    c.minimumweight = 0;
    lines = pages({metric, job("1001")}, c);
    bool found = false;
    for (const auto& l : lines)
        if (l.size() == 75 && cols(l, 27, 34) == "    6096") found = true;
    EXPECT_TRUE(found);
}

// Combining joins lines that differ only in their marks, and bent bars that
// are the same bar reversed (ends swapped), whatever their quantities; T
// bars reversed join only when the rest of the line matches. Another coating
// or grade is never the same bar.
TEST_F(JobReportPages, MillcutCombinesOnlyTheSameBar) {
    Releaserecord r1;
    r1.Releasenumber = "1001-1";
    writereleases("1001", {r1});
    // A bent bar whose ends are A and G, with the same B throughout. Reversing it swaps A and G,
    // so hook(10, 300, 200) and hook(4, 200, 300) are one bar.
    const auto hook = [](int32_t qty, int32_t a, int32_t g, const char* mark) {
        return BarlineBuilder().qty(qty).size("#5").taglen(960).type("2").dim('A', a).dim('B', 460).dim('G', g).mark(mark);
    };
    // For this type, reversing means swapping B with C and D with E together. Swapping just one of
    // the pairs gives a different bar.
    const auto tee = [](int32_t qty, int32_t b, int32_t c, int32_t d, int32_t e, const char* mark) {
        return BarlineBuilder().qty(qty).size("#5").taglen(720).type("T1").dim('B', b).dim('C', c).dim('D', d).dim('E', e).mark(mark);
    };
    // The lines come in groups that differ in one respect each, so a wrong match changes a
    // quantity in the result. If H6 joined H1 and H2, for instance, their row would show 18
    // instead of 14.
    writebars(datafiles::barlistpath("1001-1"),
              {hook(10, 300, 200, "H1"), hook(4, 200, 300, "H2"), BarlineBuilder(hook(10, 300, 200, "H3")).ep("E"),
               hook(3, 250, 250, "H4"), hook(3, 250, 250, "H5"), BarlineBuilder(hook(4, 200, 300, "H6")).size("#5X"),
               tee(5, 100, 200, 50, 60, "T1"),
               tee(5, 200, 100, 60, 50, "T2"), tee(6, 200, 100, 60, 50, "T3"), tee(5, 100, 200, 60, 50, "T4"),
               BarlineBuilder().qty(8).size("#5").taglen(480).mark("S1"),
               BarlineBuilder().qty(8).size("#5").taglen(480).mark("S2"),
               BarlineBuilder().qty(9).size("#5").taglen(480).mark("S3"),
               BarlineBuilder().qty(8).size("#5").taglen(480).lab("L").mark("S4"),
               BarlineBuilder().qty(8).size("#5").taglen(481).mark("S5")});
    Jobreportchoices c = plain();
    c.millcut = true;
    c.millcutonly = true;
    c.combine = true;
    const auto lines = pages({job("1001")}, c);
    // Quantity, length, mark, the star of different marks, type; then the
    // dimensions line below each.
    std::vector<std::string> rows;
    // Stops one line before the end because each match also reads the line below it.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].size() == 75 && cols(lines[i], 15, 22).find("#5") != std::string::npos)
            rows.push_back(app::trimnulls(cols(lines[i], 3, 10)) + "|" + app::trimnulls(cols(lines[i], 27, 34)) + "|" +
                           app::trimnulls(cols(lines[i], 39, 47)) + "|" + app::trimnulls(cols(lines[i], 49, 51)) + "|" +
                           app::trimnulls(lines[i + 1]));
    // Lengths read as feet, inches and quarters: 250 quarter inches are 5 feet 2 inches and 2
    // quarters, printed 5-022, and 481 is printed 10-001.
    const std::vector<std::string> expected = {
        // H1 and H2 reversed, H4 and H5 alike; H3 is coated and H6 of
        // another grade, so neither joins them.
        "14|20-00|H2*|2|A=4-02 B=9-07 G=6-03",
        "10|20-00|H3|2|A=6-03 B=9-07 G=4-02",
        "6|20-00|H5*|2|A=5-022 B=9-07 G=5-022",
        // T3 is T1 reversed with another quantity; T4 swaps only D and E.
        "6|15-00|T3|T1|B=4-02 C=2-01 D=1-03 E=1-002",
        "10|15-00|T1*|T1|B=2-01 C=4-02 D=1-002 E=1-03",
        "5|15-00|T4|T1|B=2-01 C=4-02 D=1-03 E=1-002",
        // Another length, quantity or labour code keeps a straight bar apart.
        "8|10-001|S5||",
        "9|10-00|S3||",
        "16|10-00|S1*||",
        "8|10-00|S4||",
    };
    // The order counts as well: within the size the longer bars come first, from 20-00 down to
    // 10-00.
    EXPECT_EQ(rows, expected);
}

// A bar written by its bare number ("5") is the bar "#5": it lists under
// "#5", among the other #5 bars by length, and combines with the same bar
// written "#5", whichever form comes first.
TEST_F(JobReportPages, MillcutListsABarWrittenByItsBareNumberUnderItsSize) {
    Releaserecord r1, r2;
    r1.Releasenumber = "1001-1";
    r2.Releasenumber = "1001-2";
    writereleases("1001", {r1, r2});
    // Who is written how: the first bar in one form, the other #5 bars in the other. The last two
    // pairs use a single form and must give the same list.
    const struct {
        const char* first;
        const char* others;
    } forms[] = {{"#5", "5"}, {"5", "#5"}, {"5", "5"}, {"#5", "#5"}};
    for (const auto& f : forms) {
        // "#5" 3 x 20-00, "5" 4 x 20-00 and "5" 6 x 15-00 with a #6 among
        // them, and 3 x 20-00 again under another mark in a second release.
        writebars(datafiles::barlistpath("1001-1"),
                  {BarlineBuilder().qty(3).size(f.first).taglen(960).mark("A1"),
                   BarlineBuilder().qty(4).size(f.others).taglen(960).mark("A2"),
                   BarlineBuilder().qty(2).size("#6").taglen(720).mark("B1"),
                   BarlineBuilder().qty(6).size(f.others).taglen(720).mark("A3")});
        writebars(datafiles::barlistpath("1001-2"), {BarlineBuilder().qty(3).size(f.others).taglen(960).mark("C1")});
        for (const bool combine : {false, true}) {
            SCOPED_TRACE(std::string(f.first) + " then " + f.others + (combine ? ", combined" : ""));
            Jobreportchoices c = plain();
            c.millcut = true;
            c.millcutonly = true;
            c.combine = combine;
            // Quantity, size, length, mark with its star, weight.
            std::vector<std::string> rows;
            for (const auto& l : pages({job("1001")}, c)) {
                if (l.size() != 75) continue;
                const std::string qty = app::trimnulls(cols(l, 3, 10));
                // Keeps only rows whose quantity column is a plain number, which leaves out
                // headings and other lines of the same width.
                if (qty.empty() || qty.find_first_not_of("0123456789") != std::string::npos) continue;
                rows.push_back(qty + "|" + app::trimnulls(cols(l, 15, 22)) + "|" + app::trimnulls(cols(l, 27, 34)) +
                               "|" + app::trimnulls(cols(l, 39, 47)) + "|" + app::trimnulls(cols(l, 68, 75)));
            }
            // A1 and C1 have equal quantities and join across the releases; A2, with 4 pieces,
            // stays apart. The joined weight is worked out anew, 6 * 20 * 1.043 = 125, and not as
            // 63 + 63. The #6 bar comes first although it is shorter than the #5 bars at 20-00,
            // because size goes before length.
            const std::vector<std::string> expected =
                combine ? std::vector<std::string>{"2|#6|15-00|B1|45", "4|#5|20-00|A2|83", "6|#5|20-00|A1*|125",
                                                   "6|#5|15-00|A3|94"}
                        : std::vector<std::string>{"2|#6|15-00|B1|45", "4|#5|20-00|A2|83", "3|#5|20-00|A1|63",
                                                   "3|#5|20-00|C1|63", "6|#5|15-00|A3|94"};
            EXPECT_EQ(rows, expected);
        }
    }
}

}  // namespace
