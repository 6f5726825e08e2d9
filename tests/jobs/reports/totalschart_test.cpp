// The totals chart by size and bending: the job-line questions and their
// refusals, the release filters (material, exclude letter, shipped), the
// stock lengths read, saved in settings line 272 and taken out of the
// straight class, metric weights in pounds, and the viewer's splits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/reportpicks.h"
#include "app/state/state.h"
#include "jobs/reports/frmproductionreport.h"
#include "platform/files/filesystem.h"
#include "jobs/reports/weightreportsetup.h"

namespace {

using testsupport::BarlineBuilder;

const std::string title = "Totals Chart by Size/Bending Report";
const std::string startprompt = "Enter Starting Job Line #\r\n\r\nor, to select particular jobs, type: S";
const std::string stockprompt = "Enter from 1 to 4 Stock Lengths, separated by commas: \r\nExample 20,30,40,60";

// One set of replies to the chart's questions. The number of entries in order matters: one asks
// for no ending date, two give a range, and three mark a range that is refused, the third being
// only a marker.
struct Answers {
    std::string start = "1", end = "1";
    std::vector<std::string> order{"ALL"};
    std::string shipped = "A";
    std::vector<std::string> materials{"ALL"};
    bool tons = false;
    bool linecounts = false;
    // Holds a button code instead of a bool because the question can also be cancelled, which ends
    // the run.
    int stockcolumns = platform::vbNo;
    std::string stock;
    std::string exclude;
    // The job of a single-job run, asked whether all its releases count.
    std::string single;
};

// Lengths count 48 to the foot here: 960 is 20 ft, 1440 is 30 ft and 720 is 15 ft.
datafiles::Barline bars(int pieces, int32_t length = 960) {
    return BarlineBuilder().qty(pieces).size("#5").taglen(length);
}

class TotalsChart : public testsupport::WeightReportTest {
protected:
    // Queues the questions in the order the report asks them, leaving out those that earlier
    // answers rule out. It must follow the report's own branching exactly, or a run meets a
    // question that was not scripted.
    void questions(const Answers& a) {
        ui.expectinputbox(startprompt, title, a.start);
        // With S the jobs are picked on a selection screen, so no ending line is asked for.
        if (!app::sametext(a.start, "S")) ui.expectinputbox("Enter Ending Job Line #", title, a.end);
        ui.expectinputbox("Enter Starting Order Date", title, a.order[0]);
        if (a.order.size() > 1) ui.expectinputbox("Enter Ending Order Date", title, a.order[1]);
        if (a.order.size() > 2) return;  // a refused range ends here
        ui.expectinputbox("Enter Starting tag Date", title, "ALL");
        // Written in lower case, unlike the reply above, so both spellings have to pass as no
        // limit.
        ui.expectinputbox("Enter Starting Delivery Date", title, "all");
        ui.expectinputbox("Do you want to include Unshipped, Shipped, or All (U/S/A) ?", a.shipped);
        // One box per entry, so a list of two scripts the material question being asked again
        // after its first reply.
        for (const std::string& m : a.materials) ui.expectinputboxtitled("Select Material", m);
        ui.expectmsgbox("Show Tons rather than Lbs or Linear Feet", title, a.tons ? platform::vbYes : platform::vbNo);
        ui.expectmsgbox("Show Bar Line Counts", title, a.linecounts ? platform::vbYes : platform::vbNo);
        // Line counts bring the stock lengths with them: the question about the columns is
        // skipped, but the lengths themselves are still asked for.
        const bool stock = a.linecounts || a.stockcolumns == platform::vbYes;
        if (!a.linecounts) ui.expectmsgbox("Show Stock Length Columns (for Linear Ft, click No)", title, a.stockcolumns);
        if (a.stockcolumns == platform::vbCancel) return;
        if (stock) ui.expectinputbox(stockprompt, "Stock Lengths", a.stock);
        // Quantity or linear feet is a choice only when neither stock columns nor tons have been
        // chosen.
        if (!stock && !a.tons) ui.expectmsgbox("Show Quantity rather than Linear Feet", title, platform::vbYes);
        ui.expectmsgbox("Show Rebar Only (exclude mesh and accessories)", title, platform::vbNo);
        ui.expectinputboxtitled(title, a.exclude);
        if (!a.single.empty())
            ui.expectmsgbox("Include all releases for job " + a.single + " in this report?", title, platform::vbYes);
    }
    // Runs the report to its printout question (declined).
    void run(const Answers& a) {
        // Everything must be queued before the click, which runs the report through to the
        // printout question.
        questions(a);
        ui.expectmsgboxtitled(title, platform::vbNo);
        screen->cmdJobselectedrelstotalchart.userclick();
        ui.verify();
    }
    // Quantity and weight of a column group (0 the first) of the Total row.
    std::vector<std::string> group(int g, const std::string& label = "Total") {
        // Column groups are 20 characters apart: group 0 has its quantity at column 15 and its
        // weight at 25, group 1 at 35 and 45. With no such row, both cells come back empty.
        const std::string line = row(label);
        return {cell(line, 15 + 20 * g, 7), cell(line, 25 + 20 * g, 7)};
    }
    std::string totalpieces() { return group(0)[0]; }
};

TEST_F(TotalsChart, JobLinesAndTheirRefusals) {
    std::vector<datafiles::Jobrecord> list;
    for (int i = 1; i <= 5; ++i) list.push_back(job(std::to_string(1000 + i)));
    writejobs(list);
    for (int i = 1; i <= 5; ++i) {
        const std::string j = std::to_string(1000 + i);
        writereleases(j, {release(j + "-1")});
        // Piece counts are powers of two (1, 2, 4, 8, 16), so a total tells exactly which jobs
        // went into it.
        writebars(app::uppercase(datafiles::barlistpath(j + "-1")), {bars(1 << (i - 1))});
    }
    open();

    ui.onmodal<jobs::frmProductionreport>([](jobs::frmProductionreport& f) {
        f.cmdUnselectallCommand2.userclick();
        for (int line : {1, 3}) f.zgrid.userclickcell(1, line);
        f.cmdOkay.userclick();
    });
    Answers picked;
    picked.start = " s ";
    run(picked);
    EXPECT_EQ(app::trimnulls(report()[1]), "For 2 SELECTED Jobs");
    EXPECT_EQ(totalpieces(), "5");
    EXPECT_EQ(viewsplits.back(), std::make_pair(84, 0));

    Answers three;
    three.start = "3";
    three.end = "3";
    three.single = "1003";
    run(three);
    // A full run on job lines shows eight input boxes, and the ending line is the second of them,
    // hence seven from the end. Adding or removing a box in questions() shifts this index.
    EXPECT_EQ(ui.inputboxdefaults[ui.inputboxdefaults.size() - 7], "3");
    EXPECT_EQ(totalpieces(), "4");
    EXPECT_EQ(app::trimnulls(report()[1]), "For Job 1003  NAME 1003  CONTRACTOR 1003");

    // Start 1 offers the last line; 5 then 4 and an undated range end silently.
    ui.expectinputbox(startprompt, title, "1");
    ui.expectinputbox("Enter Ending Job Line #", title, "");
    screen->cmdJobselectedrelstotalchart.userclick();
    ui.verify();
    EXPECT_EQ(ui.inputboxdefaults.back(), "5");
    ui.expectinputbox(startprompt, title, "5");
    ui.expectinputbox("Enter Ending Job Line #", title, "4");
    screen->cmdJobselectedrelstotalchart.userclick();
    Answers cancelled;
    // An empty starting date followed by a real ending date is the refused range; the third entry
    // only makes questions() stop there.
    cancelled.order = {"", "1/1/2025", "end"};
    questions(cancelled);
    screen->cmdJobselectedrelstotalchart.userclick();
    ui.verify();
    // Only the two complete runs opened the viewer; the three runs that broke off added none.
    EXPECT_EQ(viewsplits.size(), 2u);
    EXPECT_EQ(alerts(), 0u);
}

TEST_F(TotalsChart, ReleaseFilters) {
    writejobs({job("1234")});
    const struct {
        const char* number;
        const char* matcode;
        int32_t unshipped;
    } rels[] = {{"1234-1", "E", 1},   {"1234-2", "EP", 1}, {"1234-3", "1", 1},   {"1234-4", "10", 1},
                {"1234-5", "7", 1},   {"1234-6", "", 1},   {"1234-7", "B", 0},   {"1234-8", "GA", 1},
                {"1234-1ZA", "GA", 1}, {"1234-2Z", "GA", 1}, {"1234-1za", "GA", 1}};
    std::vector<datafiles::Releaserecord> list;
    int pieces = 1;
    for (const auto& r : rels) {
        auto rec = release(r.number);
        rec.Matcode = r.matcode;
        rec.totals(20, 3) = r.unshipped;
        list.push_back(rec);
        writebars(app::uppercase(datafiles::barlistpath(r.number)), {bars(pieces)});
        // Doubling gives each release its own bit in the total. 1234-1za is written last with 1024
        // pieces and replaces the 256 of 1234-1ZA, so both names then read 1024.
        pieces *= 2;
    }
    writereleases("1234", list);
    open();

    // The totals show who passed. EP takes the codes E, EP, 1, 10 and 7: 1 + 2 + 4 + 8 + 16 = 31.
    // B takes the blank code and B: 32 + 64 = 96, split by shipped state into 64 and 32. The reply
    // x counts as all. For GA without z, 1152 is 128 + 1024, so 1234-2Z with its 512 is out.
    const struct {
        std::vector<std::string> materials;
        const char* shipped;
        const char* exclude;
        const char* pieces;
    } cases[] = {{{"EP"}, "A", "", "31"},
                 {{"B"}, "x", "", "96"},
                 {{"B"}, "unshipped", "", "32"},
                 {{"B"}, "S", "", "64"},
                 {{"X", "E"}, "A", "", ""},
                 {{"GA"}, "A", " z", "1152"},
                 // 1234-1za shares the file of 1234-1ZA: names are not case-sensitive.
                 {{"ALL"}, "A", "", "2815"}};
    for (const auto& c : cases) {
        Answers a;
        a.materials = c.materials;
        a.shipped = c.shipped;
        a.exclude = c.exclude;
        a.single = "1234";
        run(a);
        EXPECT_EQ(totalpieces(), c.pieces) << c.materials.back() << " " << c.shipped << " " << c.exclude;
    }
    // One alert for all the cases together, since the sounds add up over the whole test.
    EXPECT_EQ(alerts(), 1u);
    EXPECT_EQ(app::trimnulls(report()[2]),
              "For All Order Dates, For All Tag Dates, For All Delivery Dates, ** Shipped & Unshipped **");
}

TEST_F(TotalsChart, StockLengthsAreSavedAndTakeTheirBarsOutOfStraight) {
    auto& s = app::state();
    writejobs({job("1001"), job("2001", "M")});
    writereleases("1001", {release("1001-1")});
    writereleases("2001", {release("2001-1")});
    writebars(app::uppercase(datafiles::barlistpath("1001-1")),
              {bars(3), bars(5, 1440), BarlineBuilder().qty(7).size("#5").taglen(960).type("2").dim('A', 480).dim('B', 480)});
    open();

    Answers a;
    // Line counts stay off, so the stock columns must be asked for to get the lengths question.
    a.stockcolumns = platform::vbYes;
    a.stock = "20,30";
    a.single = "1001";
    run(a);
    // The lengths are kept in a 40-character field starting at offset 40: five characters of text
    // and 35 spaces of padding.
    EXPECT_EQ(s.settings.parmslines[272].substr(40, 40), "20," + std::string("30") + std::string(35, ' '));
    EXPECT_EQ(s.settings.opt272, "20,30");
    // Stock columns widen the report, so the viewer gets two split positions here, against 84 and
    // 0 without them.
    EXPECT_EQ(viewsplits.back(), std::make_pair(76, 156));
    EXPECT_NE(report()[3].find("--   STOCK 20   --"), std::string::npos);
    // TOTAL 15, STOCK 20: 3, STOCK 30: 5, STRAIGHT 0 left, bent 7 kept.
    EXPECT_EQ(group(0)[0], "15");
    EXPECT_EQ(group(1)[0], "3");
    EXPECT_EQ(group(2)[0], "5");
    EXPECT_EQ(group(3)[0], "0");
    // The seven bent bars are also 20 ft long, yet they stay in the bent group and do not count as
    // stock length.
    EXPECT_EQ(group(5)[0], "7");

    // ",20" reads nothing; "0,20" fills slot 2; neither is saved.
    for (const char* typed : {",20", "0,20"}) {
        a.stock = typed;
        run(a);
        // A refused entry must leave the saved lengths of the earlier run as they were.
        EXPECT_EQ(s.settings.opt272, "20,30") << typed;
    }
    EXPECT_EQ(group(2)[0], "3");  // 0,20: the 20 stands in the second column

    // Line counts: no stock-columns question; a metric job's matches.
    writebars(app::uppercase(datafiles::barlistpath("2001-1")),
              {BarlineBuilder().qty(1).size("16").taglen(6064), BarlineBuilder().qty(2).size("16").taglen(6065),
               BarlineBuilder().qty(4).size("16").taglen(6127), BarlineBuilder().qty(8).size("16").taglen(6128)});
    Answers m;
    m.start = m.end = "2";
    m.linecounts = true;
    m.stock = "20";
    m.single = "2001";
    run(m);
    EXPECT_EQ(group(0)[0], "15");
    EXPECT_EQ(group(1)[0], "6");
}

// A subtracted (RS_) release takes its stock-length bars out of the stock
// column as it takes them out of the total: nothing is left straight and
// nothing goes below zero.
TEST_F(TotalsChart, ASubtractedReleaseTakesItsBarsOutOfTheStockColumn) {
    // Set before the screen is opened and before the chart runs, so both work with this setting.
    testsupport::setting(572, "Y");
    writejobs({job("1001")});
    writereleases("1001", {release("1001-1"), release("1001-1RS_")});
    writebars(app::uppercase(datafiles::barlistpath("1001-1")), {bars(10)});
    writebars(app::uppercase(datafiles::barlistpath("1001-1RS_")), {bars(4)});
    open();
    // Both ways of getting stock columns are run, as they must give the same figures.
    for (const bool linecounts : {false, true}) {
        SCOPED_TRACE(linecounts ? "line counts" : "stock columns");
        Answers a;
        a.linecounts = linecounts;
        a.stockcolumns = linecounts ? platform::vbNo : platform::vbYes;
        a.stock = "20,30";
        a.single = "1001";
        run(a);
        // TOTAL and STOCK 20: 10 - 4 bars of 20-00; STRAIGHT empty.
        EXPECT_EQ(totalpieces(), "6");
        // Compares quantity and weight together, so a weight that was not subtracted fails even
        // when the pieces agree.
        EXPECT_EQ(group(1), group(0));
        EXPECT_EQ(group(1, "#5"), group(0));
        EXPECT_EQ(group(3, "#5")[0], "0");
        // The search starts after the 12 characters of the label, so only a minus sign among the
        // figures is caught.
        for (const char* label : {"#5", "Total"}) EXPECT_EQ(row(label).find('-', 12), std::string::npos) << row(label);
    }
}

// A bar written by its bare number ("5") is the bar "#5": whatever columns
// the chart shows, its lines make one row, equal to the Total row of a
// release of that bar alone, and no column goes below zero.
TEST_F(TotalsChart, ABarWrittenByItsBareNumberIsOneRowInEveryLayout) {
    writejobs({job("1001")});
    writereleases("1001", {release("1001-1")});
    writebars(app::uppercase(datafiles::barlistpath("1001-1")),
              {bars(3), BarlineBuilder().qty(4).size("5").taglen(960), BarlineBuilder().qty(6).size("5").taglen(720)});
    open();

    const struct {
        const char* layout;
        bool linecounts;
        int stockcolumns;
    } layouts[] = {{"neither", false, platform::vbNo},
                   {"stock columns", false, platform::vbYes},
                   {"line counts", true, platform::vbNo}};
    for (const auto& l : layouts) {
        Answers a;
        a.linecounts = l.linecounts;
        a.stockcolumns = l.stockcolumns;
        a.stock = "20,30";
        a.single = "1001";
        run(a);
        const std::vector<std::string> lines = report();
        // Collects rows under either spelling, so a chart that split the bar into "#5" and "5"
        // would give two entries and fail the count below.
        std::vector<std::size_t> rows;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind("#5", 0) == 0 || lines[i].rfind("5 ", 0) == 0) rows.push_back(i);
        ASSERT_EQ(rows.size(), 1u) << l.layout;
        // The first 12 characters hold the label and are cut off, so the figures of the two rows
        // can be compared as they stand.
        const std::string bar = lines[rows[0]].substr(12), total = row("Total").substr(12);
        EXPECT_EQ(bar, total) << l.layout;
        EXPECT_EQ(bar.find('-'), std::string::npos) << l.layout << ": " << bar;
        // The line count stands under its row.
        if (l.linecounts) {
            // The line below the row is read next, so the test stops here if the row is the last
            // one.
            ASSERT_LT(rows[0] + 1, lines.size());
            // Three is the number of bar lines, not of pieces: the lines of 3, 4 and 6 pieces make
            // up the 13.
            EXPECT_EQ(lines[rows[0] + 1], "    Lines 3") << l.layout;
        }
        EXPECT_EQ(totalpieces(), "13") << l.layout;
        if (l.stockcolumns == platform::vbYes || l.linecounts) {
            // STOCK 20 takes the seven 20-0 bars; STRAIGHT keeps the six 15-0.
            EXPECT_EQ(group(1, "#5"), (std::vector<std::string>{"7", "146"})) << l.layout;
            EXPECT_EQ(group(3, "#5"), (std::vector<std::string>{"6", "94"})) << l.layout;
        }
    }
}

}  // namespace
