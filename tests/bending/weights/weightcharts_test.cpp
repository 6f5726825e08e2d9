// Weight charts: pieces and weight by item and bend class from the weight
// totals, with headings, the printed stamp, unit words, linear feet, short
// tons and page breaks; and the grand chart of estimating mode, by
// structure group, marked section and coating, with its grand totals.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "app/units/materiallookups.h"
#include "bending/weights/grandweightchart.h"
#include "bending/weights/weightcharts.h"
#include "bending/weights/weighttotals.h"
#include "platform/files/error.h"
#include "bending/weights/reporttesting.h"

namespace {

using W = bending::Weighttotalsarray;
using namespace reporttesting;

using WeightCharts = ReportTest;

TEST_F(WeightCharts, PrintedStampReadsTheClock) {
    // Day 46000 of the test clock is 12/09/25.
    clock.set(36000.0);
    // The clock is set in seconds after midnight: 36000 / 3600 = 10 hours.
    EXPECT_EQ(bending::printeddatetime(), "Printed 12/09/25 10:00 AM");
    clock.set(0.0);
    EXPECT_EQ(bending::printeddatetime(), "Printed 12/09/25 12:00 AM");
    // The 59 seconds are dropped, not rounded up to 01:06.
    clock.set(13 * 3600.0 + 5 * 60 + 59);
    EXPECT_EQ(bending::printeddatetime(), "Printed 12/09/25 01:05 PM");
}

TEST_F(WeightCharts, ChartOfABarList) {
    clock.set(15 * 3600.0 + 30 * 60);
    const Lines lines = list({ten5(), ten5().type("17").qty(4).lab("LB"), ten5().type("T1").size("8").qty(2),
                              BarlineBuilder().qty(12).size("SW6"), BarlineBuilder().qty(250).size("CHAIR"),
                              BarlineBuilder().code("C").note("NOT COUNTED")});
    bending::printweightchart(lines, false);
    // The text is kept now because the next chart is written over the same report file.
    const std::string plain = report();
    // The same through weightchartstockmill, with headings.
    W totals;
    // The totals are built once and then charted several times, so the charts below differ only in
    // their headings.
    bending::weighttotalsall(lines, totals, true);
    bending::weightchartstockmill(totals, false, "JOB 123 WEIGHT", "RELEASE 4", "", 0, false, false);
    expectgolden("weightchart.TXT");
    const auto rows = reportlines();
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[0].find("JOB 123 WEIGHT"), 38u);                     // column 39
    // The stamp is 25 characters long, and 67 + 25 = 92 puts its end at the right edge.
    EXPECT_EQ(rows[0].substr(67), "Printed 12/09/25 03:30 PM");          // ends at 92
    EXPECT_EQ(rows[1].find("RELEASE 4"), 40u);  // (92 - 9) \ 2 = 41
    // The stamp belongs to the first heading line only.
    EXPECT_EQ(rows[1].find("Printed"), std::string::npos);
    // The header line opens with 13 blanks before "--   TOTAL", so stepping back 13 from the match
    // lands on the start of the chart below the headings.
    EXPECT_EQ(report().substr(report().find("--   TOTAL")- 13), plain);  // no headings: the same chart

    // A heading too long for the line starts at column 1 and is cut at its end.
    const std::string wide(100, 'H');
    // The empty first heading takes up no row, so the long one comes out as row 0.
    bending::weightchartstockmill(totals, false, "", wide, "", 0, false, false);
    EXPECT_EQ(reportlines()[0], wide.substr(0, 92));

    // Linear feet: rebar rows only, the Total row sums them.
    bending::printweightchart(lines, true);
    expectgolden("weightchartfeet.TXT");
}

// A list with nothing to count gives no Total row either, just the two header lines, the last one
// still closed by a line end.
TEST_F(WeightCharts, WithoutCountedLinesOnlyTheHeader) {
    bending::printweightchart(list({BarlineBuilder().code("C").note("X")}), false);
    const auto rows = reportlines();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], std::string(13, ' ') + "--   TOTAL      --  --   STRAIGHT   --  --   LIGHT BENT --  "
                                             "--   HEAVY BENT --" + ' ');
    EXPECT_EQ(rows[1], "SIZE              Qty       LBS       Qty       LBS       Qty       LBS       Qty       LBS ");
    EXPECT_EQ(report().substr(report().size() - 2), "\r\n");
}

TEST_F(WeightCharts, UnitWordsAndShortTons) {
    auto& core = app::state().core;
    const int32_t five = app::findsize("5");
    W totals;
    totals.redim(core.materialcount, W::fewcoatings);
    // The field is 7 wide with one decimal and no leading zero. 123456.7 does not fit, so its
    // decimal is cut off without rounding. A small weight still shows as .0, and only a true 0
    // leaves the field blank.
    struct Case {
        double tons;
        const char* field;
    } cases[] = {{12.34, "   12.3"}, {0.46, "     .5"}, {0.04, "     .0"}, {123456.7, " 123456"}, {0, "       "}};
    for (const auto& c : cases) {
        // The slot at materialcount holds the Total row. The chart prints what is stored there, so
        // the test has to fill it along with the item.
        for (int32_t item : {five, core.materialcount}) {
            // One piece is enough to get the row printed, which is why the case of 0 tons still
            // has six rows.
            totals(item, W::allclasses, W::pieces, 1, 1) = 1;
            totals(item, W::allclasses, W::weight, 1, 1) = c.tons;
        }
        bending::weightchartstockmill(totals, true, "", "", "", 0, false, false);
        const auto rows = reportlines();
        // Two header lines, then two lines each for the #5 row and the Total row.
        ASSERT_EQ(rows.size(), 6u);
        EXPECT_EQ(rows[1].substr(84, 7), "    TON");
        EXPECT_EQ(rows[3].substr(24, 7), c.field) << c.tons;
    }
    core.lengthmetric = true;
    core.lengthimperial = false;
    bending::weightchartstockmill(totals, false, "", "", "", 0, false, false);
    EXPECT_EQ(reportlines()[1].substr(84, 7), "     KG");
}

TEST_F(WeightCharts, PageBreaksAfterEighteenRows) {
    auto& s = app::state();
    s.core.materialtable.assign(45, app::Materialrecord{});
    // Items are numbered from 1, so element 0 of the table stays empty.
    for (int i = 1; i <= 40; ++i)
        s.core.materialtable[static_cast<std::size_t>(i)] =
            material("A", ("A" + std::to_string(i)).c_str(), "", "Q", 1);
    app::countmaterials();
    W totals;
    totals.redim(s.core.materialcount, W::fewcoatings);
    for (int32_t i = 1; i <= 39; ++i) totals(i, W::allclasses, W::pieces, 1, 1) = i;
    // 1 + 2 + ... + 39 = 780, stored by hand because the chart does not get its Total row from
    // this loop.
    totals(s.core.materialcount, W::allclasses, W::pieces, 1, 1) = 780;
    bending::weightchartstockmill(totals, false, "", "", "", 36, true, false);
    // The page breaks are counted in rows of two lines, so the form feeds fall between rows and
    // never split one.
    const auto rows = reportlines();
    // Header, 18 rows of two lines, then a form feed and the header again.
    ASSERT_EQ(rows.size(), 2u + 80u + 2u * 3u);
    // The first form feed follows 2 + 36 lines, at index 38. With the two header lines after it
    // the next page's rows start at 41, and 36 lines later comes the second form feed, at 77.
    for (std::size_t at : {38u, 41u + 36u}) {
        EXPECT_EQ(rows[at], "\f") << at;
        EXPECT_EQ(rows[at + 1], rows[0]);
        EXPECT_EQ(rows[at + 2], rows[1]);
    }
    // The label stands on the second line of a row, so A18 is at 2 + 36 - 1 = 37 and A19 at 41 + 1
    // = 42.
    EXPECT_EQ(rows[37].substr(0, 3), "A18");
    EXPECT_EQ(rows[42].substr(0, 3), "A19");
    EXPECT_EQ(rows.back().substr(0, 5), "Total");
}

TEST_F(WeightCharts, AReportFileThatCannotBeWrittenIsSaidAndKept) {
    // A folder under the report's own name keeps the file from being written.
    root.makefolder("C/TEMP.TXT");
    try {
        bending::printweightchart(list({ten5()}), false);
        // Reached only when nothing was thrown, so a chart that silently succeeds fails the test.
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_EQ(std::string(e.what()), "The report file C:\\TEMP.TXT could not be written.");
    }
    EXPECT_TRUE(root.exists("C/TEMP.TXT"));
    // No half-written file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.host("C")), {}), 1);
}

using GrandChart = ReportTest;

TEST_F(GrandChart, GroupsSectionsAndGrandTotals) {
    // This mode makes printweightchart write the grand chart, so it must be set before the call.
    app::state().core.modeestimating = true;
    const Lines lines = list({
        ten5().structure("WALL 3").adde("D2"),
        ten5().qty(6).ep("EP"),
        ten5().structure(">NORTH").qty(2),
        BarlineBuilder().qty(12).size("SW6"),
        ten5().structure("SLAB").adde("A").size("8").qty(3).ep("EP"),
        BarlineBuilder().qty(250).size("CHAIR").structure("FOOTING"),
        BarlineBuilder().qty(4).size("DWL").taglen(480).ep("GA"),
    });
    bending::printweightchart(lines, false);
    expectgolden("grandchart.TXT");
    const std::string text = report();
    // The adde value goes before the structure name in the group heading: D2 becomes "DED 2>", and
    // A becomes "A>".
    EXPECT_NE(text.find("\r\nDED 2> WALL 3\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nWALL 3\r\n>NORTH\r\n"), std::string::npos);  // a section under its group's name
    EXPECT_NE(text.find("\r\nA> SLAB\r\n"), std::string::npos);
    // Four line ends are 8 characters, so the heading has three blank lines above it. Searching
    // from both ends also ties the first heading found to the last one.
    EXPECT_EQ(text.rfind("\r\n\r\n\r\n\r\nGRAND TOTALS\r\n"), text.find("GRAND TOTALS") - 8);
    const std::string grand = text.substr(text.find("GRAND TOTALS"));
    // Only the SLAB line, marked A, uses #8, so a #8 row here would mean that its weight had
    // slipped into the totals.
    EXPECT_EQ(grand.find("#8 Gr 60"), std::string::npos);  // the addition is left out
    // 12 sheets of 288 square feet are 3456.
    EXPECT_NE(grand.find("12.0 Sheets, 3456 SqFt."), std::string::npos);
    EXPECT_EQ(grand.substr(grand.size() - 2), "\r\n");
    // Together with the check above, this allows exactly one line end after the last row.
    EXPECT_NE(grand.substr(grand.size() - 4), "\r\n\r\n");
}

TEST_F(GrandChart, WithoutStructuresOnlyTheGrandTotals) {
    app::state().core.modeestimating = true;
    bending::weightchartgrand(list({ten5().ep("EP"), ten5().ep("EP")}));
    const auto rows = reportlines();
    // The title, two header lines and two rows of two lines: the epoxy #5 and the Total. With no
    // group before it, the title has no blank lines above.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0], "GRAND TOTALS");
    EXPECT_EQ(rows[4].substr(0, 11), "#5 Gr 60 EP");  // no uncoated row
    EXPECT_EQ(rows[6].substr(0, 5), "Total");
    // Both lines share one size and coating, so they merge into one row of 10 + 10 pieces.
    EXPECT_EQ(rows[6].substr(14, 7), "     20");
}

TEST_F(GrandChart, TooManyMarkedSectionsRaiseAnErrorAndWriteNothing) {
    app::state().core.modeestimating = true;
    // The old text shows whether the report file was touched: the error has to come before writing
    // starts.
    root.writefile("C/TEMP.TXT", "old");
    Lines lines = list({ten5().structure("WALL")});
    // The names all differ, so none of the 2000 sections can merge with another. The exact limit
    // is not pinned down by this test.
    for (int i = 0; i < 2000; ++i) lines.push_back(ten5().structure(">S" + std::to_string(i)));
    EXPECT_THROW(bending::weightchartgrand(lines), platform::Error);
    EXPECT_EQ(report(), "old");
}

}  // namespace
