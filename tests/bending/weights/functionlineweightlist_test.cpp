// The list of a function line's generated lines with their weights: per
// unit of the multipliers with a summary in the viewing form, undivided
// and without summary in the listing form; and the detailing screen's
// command that shows a function line's generated lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "bending/weights/functionlineweightlist.h"
#include "functioncodes/engine/functiongroups.h"
#include "platform/files/filesystem.h"
#include "bending/weights/reporttesting.h"

namespace {

using namespace reporttesting;

// Stands in for the report viewer. Whenever the list is shown, the handler records the title and
// closes the form, so the length of shown tells a test how often the viewer opened.
class FunctionLineList : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        // The handler runs while the viewer is open, the one time its settings can be checked.
        // Unload ends the modal form; without it the call that opened the viewer would not return.
        ui.onmodal("frmViewfilebig", [this](platform::Form& f) {
            shown.push_back(app::state().printing.viewtitle);
            EXPECT_EQ(app::state().printing.viewfilename, "C:\\TEMP.TXT");
            EXPECT_EQ(app::state().printing.viewwidth1, 0);
            f.Unload();
        });
    }
    std::vector<std::string> shown;
};

// 600 lb: 10 bars of size 5 at 57.53 ft; 299 lb: one bar at 286.67 ft.
BarlineBuilder sixhundred() { return BarlineBuilder().qty(10).size("5").taglen(2761).type("17").note("EACH WAY"); }
// One long bar whose weight does not divide evenly by the multipliers used below, which makes it
// visible whether a weight is rounded or cut off.
BarlineBuilder twoninetynine() { return BarlineBuilder().qty(1).size("5").taglen(13760); }

TEST_F(FunctionLineList, ViewingFormDividesByTheMultipliers) {
    app::state().core.modeestimating = true;
    // The divisor is the product of the three multipliers, 1 x 2 x 3 = 6, and the weights in the
    // rows are for one such unit.
    const datafiles::Barline fcn = BarlineBuilder().code("LINE").estmult(1).req(2).times(3);
    bending::functionlineweightlist(fcn,
                                    list({sixhundred(), BarlineBuilder().code("C").commentexpanded("SEE DETAIL 4"),
                                          BarlineBuilder().qty(12).size("SW6"), twoninetynine()}),
                                    "LINE function on line 7 -- Derived Barlines Follow", true);
    expectgolden("functionlist.TXT");
    ASSERT_EQ(shown, std::vector<std::string>{"LINE function on line 7 -- Derived Barlines Follow"});
    const auto rows = reportlines();
    // Four lines from the list, then a blank row and the summary row. A comment line takes a row
    // of its own but has no weight.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].substr(71), " 100 LB");  // 600 / 6, ending at 78
    EXPECT_EQ(rows[1], "SEE DETAIL 4" + std::string(66, ' '));
    EXPECT_EQ(rows[2].substr(0, 12), "12     SW6  ");  // no "#", no bend type
    EXPECT_EQ(rows[3].substr(72), " 49 LB");           // 299 / 6 = 49.8, not rounded
    // Rows are filled with spaces to 78 columns, the blank one included, so the column positions
    // tested here hold in each row.
    EXPECT_EQ(rows[4], std::string(78, ' '));
    // (100 + 40 + 49.8) x 6 in all, 189 per unit.
    EXPECT_EQ(rows[5],
              std::string(19, ' ') + "Required = 2   Times = 3   Total = 1139 LB" + std::string(10, ' ') + " 189 LB");
}

TEST_F(FunctionLineList, MultipliersAndForms) {
    struct Case {
        bool estimating;
        float estmult;
        int32_t req, times;
        const char* summary;  // columns 1 to 61, trimmed
        const char* weight;   // the line's weight text, ending at 78
    } cases[] = {
        {false, 2, 2, 3, "", " 299 LB"},
        {true, 1, 0, 3, "Times = 3   Total = 299 LB", " 99 LB"},
        {true, 1.5, 1, 0, "Mult = 1.5   Total = 299 LB", " 199 LB"},
        {true, 0.5, 1, 1, "Mult = .5   Total = 299 LB", " 598 LB"},
    };
    // A multiplier of 0 counts as 1, and one that is 0 or 1 is left out of the summary. So 299 / 3
    // = 99.67 prints as 99, 299 / 1.5 = 199.33 as 199, and 299 / 0.5 as 598. Outside estimating
    // nothing is divided, although the first case has 2, 2 and 3.
    for (const auto& c : cases) {
        app::state().core.modeestimating = c.estimating;
        const datafiles::Barline fcn = BarlineBuilder().code("LINE").estmult(c.estmult).req(c.req).times(c.times);
        bending::functionlineweightlist(fcn, list({twoninetynine()}), "T", true);
        const auto rows = reportlines();
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(app::trimnulls(rows[2].substr(0, 61)), c.summary) << c.estmult;
        // The summary is either empty or ends exactly in column 61, which is index 60. It is
        // aligned on the right, so a shorter text starts further in.
        EXPECT_EQ(app::trimnulls(rows[2].substr(0, 61)).empty() || rows[2][60] != ' ', true);
        EXPECT_EQ(rows[0].substr(78 - std::string(c.weight).size()), c.weight) << c.estmult;
        EXPECT_EQ(rows[2].substr(78 - std::string(c.weight).size()), c.weight);
    }

    // The listing form: weights undivided from column 67, notes from 34,
    // no summary, nothing shown.
    shown.clear();
    app::state().core.modeestimating = true;
    // The multipliers would divide by 6 in the viewing form. The listing form must still print the
    // full 600 LB.
    const datafiles::Barline fcn = BarlineBuilder().code("LINE").req(2).times(3);
    bending::functionlineweightlist(fcn, list({sixhundred()}), "T", false);
    const auto rows = reportlines();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(shown.empty());
    // The length 2761 is 57 x 48 = 2736 plus 25 quarter inches, or 6 inches and 1 quarter, and is
    // printed as 57-061.
    EXPECT_EQ(rows[0], "10     #5       57-061     17    EACH WAY                          600 LB     ");

    // An empty list: the blank line and a total of 0.
    bending::functionlineweightlist(fcn, list({}), "T", true);
    // The text is 39 characters long, so 22 spaces before it bring its end to column 61 again, and
    // the weight still ends in column 78.
    EXPECT_EQ(report(), std::string(78, ' ') + "\r\n" + std::string(22, ' ') +
                            "Required = 2   Times = 3   Total = 0 LB" + std::string(12, ' ') + " 0 LB\r\n");
}

// The program's own table names the bar "#5" and, for generated lines,
// "5": either way its size is written with one "#".
TEST_F(FunctionLineList, ABarsSizeTakesOneMark) {
    // Replaces the table set up for the report tests. It has to be counted again, or sizes would
    // be looked up with the count of the old table.
    app::state().core.materialtable = app::defaultmaterialtable();
    app::countmaterials();
    const datafiles::Barline fcn = BarlineBuilder().code("LINE");
    for (const char* size : {"5", "#5"}) {
        bending::functionlineweightlist(fcn, list({sixhundred().size(size)}), "T", false);
        EXPECT_EQ(reportlines().at(0).substr(0, 16), "10     #5       ") << size;
    }
}

TEST_F(FunctionLineList, AReportFileThatCannotBeWritten) {
    // A folder with the report's name occupies its place, so the file cannot be opened for
    // writing.
    root.makefolder("C/TEMP.TXT");
    const datafiles::Barline fcn = BarlineBuilder().code("LINE");
    ui.expectmsgboxtitled("T");
    bending::functionlineweightlist(fcn, list({twoninetynine()}), "T", true);
    EXPECT_TRUE(shown.empty());
    // The two forms report the failure differently: the viewing form shows a box and opens no
    // viewer, while the listing form throws, so its caller has to handle platform::Error.
    EXPECT_THROW(bending::functionlineweightlist(fcn, list({twoninetynine()}), "T", false), platform::Error);
}

// The detailing screen's preview of a function line's generated lines.
class GeneratedLinesPreview : public FunctionLineList {
protected:
    void SetUp() override {
        FunctionLineList::SetUp();
        // Registered after the base SetUp so that this handler takes the place of the earlier one
        // for the same form. It also copies the placement values while the viewer is open, because
        // they are cleared once it closes.
        ui.onmodal("frmViewfilebig", [this](platform::Form& f) {
            const auto& v = app::state().printing;
            shown.push_back(v.viewtitle);
            placed.push_back({v.viewflag1, v.viewflag2, v.viewvalue1, v.viewvalue2, v.viewvalue3});
            f.Unload();
        });
    }
    struct Placed {
        bool flag1, flag2;
        double top, left, width;
    };
    // index is the line's position in the bar list, counted from 1. activerow is the row on the
    // screen and affects only where the viewer is placed. The last three numbers are the display's
    // top, left and width.
    void preview(int32_t index, int32_t pagesize = 20, int32_t activerow = 1) {
        functioncodes::DetEstfcncomputeandshowgeneratedbarlines(index, dwork,
                                                                {pagesize, activerow, 1000.0, 300.0, 9000.0});
    }
    std::vector<Placed> placed;
    // Handed to each preview and filled with the generated lines, starting at index 1; element 0
    // is not one of them.
    std::vector<datafiles::Barline> dwork;
};

BarlineBuilder plain(int32_t qty, int16_t group) {
    return BarlineBuilder().qty(qty).size("5").taglen(480).functiongroup(group);
}

TEST_F(GeneratedLinesPreview, ComputesACopyAndLeavesTheBarListAlone) {
    auto& lines = app::state().detailing.barlist;
    lines = list(
        {ten5(),
         BarlineBuilder().code("line").size("5").dfinput(1, 960).dfinput(6, 4).qty(1).functiongroup(3).callno(7).mark(
             "M1")});
    // The copy is taken before the preview, so the comparison further down covers the full bar
    // list and not just the function line.
    const auto before = lines;
    preview(2);
    // The code was entered as "line" in small letters, and the title shows it in capitals.
    ASSERT_EQ(shown, std::vector<std::string>{"LINE function on line 2 -- Derived Barlines Follow"});
    EXPECT_GE(reportlines().size(), 3u);
    ASSERT_GE(dwork.size(), 2u);  // the shown lines stay in the work array
    EXPECT_GT(dwork[1].qty, 0);
    EXPECT_EQ(lines, before);
    // The viewer's placement holds only while it is shown.
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_TRUE(placed[0].flag1 && placed[0].flag2);
    EXPECT_EQ(placed[0].left, 300.0);
    EXPECT_EQ(placed[0].width, 9000.0);
    const auto& v = app::state().printing;
    // The flags and positions are shared state, so values left behind would also place the next
    // report that uses the viewer.
    EXPECT_FALSE(v.viewflag1 || v.viewflag2);
    EXPECT_EQ(v.viewvalue1 + v.viewvalue2 + v.viewvalue3, 0.0);

    // The list has two lines, so index 3 lies past its end. The call must return quietly, and
    // shown keeps the single entry from before.
    preview(3);  // no such line
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(GeneratedLinesPreview, RangShowsTheLinesAfterItOfItsGroup) {
    auto& lines = app::state().detailing.barlist;
    struct Case {
        const char* what;
        std::vector<datafiles::Barline> after;
        std::vector<int32_t> qtys;
    } cases[] = {
        {"its group's lines", {plain(2, 4), plain(3, 4), plain(5, 6)}, {2, 3}},
        {"another group next: one empty line", {plain(2, 6)}, {0}},
        {"the last line: one empty line", {}, {0}},
    };
    // Collection starts behind the RANG line and stops at the first line of another group: with
    // group 4 the quantities 2 and 3 are taken and the 5 of group 6 is not. If nothing qualifies,
    // the work array still gets one line with quantity 0.
    for (const auto& c : cases) {
        lines = list({BarlineBuilder().code("RANG").size("5").functiongroup(4)});
        lines.insert(lines.end(), c.after.begin(), c.after.end());
        preview(1);
        std::vector<int32_t> qtys;
        for (std::size_t i = 1; i < dwork.size(); ++i) qtys.push_back(dwork[i].qty);
        EXPECT_EQ(qtys, c.qtys) << c.what;
    }
    // Never taken off: the plain lines up to the first with a group.
    lines = list({BarlineBuilder().code("RANG").size("5"), plain(2, 0), plain(3, 0), plain(5, 1), plain(7, 0)});
    preview(1);
    ASSERT_EQ(dwork.size(), 3u);
    EXPECT_EQ(dwork[1].qty, 2);
    EXPECT_EQ(dwork[2].qty, 3);
}

TEST_F(GeneratedLinesPreview, TheViewerOpensNextToTheRow) {
    // A RANG line with three lines of its group: m = 3.
    auto& lines = app::state().detailing.barlist;
    lines = list({BarlineBuilder().code("RANG").size("5").functiongroup(4), plain(1, 4), plain(2, 4), plain(3, 4)});
    struct Case {
        const char* what;
        int32_t pagesize, row;
        double top;
    } cases[] = {
        {"longer than the page: the display's top", 2, 1, 0.0},
        {"near the bottom: above the row", 10, 8, ((8 - 3 - 2) * 1.98 - 1.6) * 144 + 1000 - 129.6},
        {"near the top: below the row", 10, 2, (2 * 1.98 + 6.5) * 144 + 1000 + 129.6},
        {"no room above: below the row", 6, 2, (2 * 1.98 + 6.5) * 144 + 1000 + 129.6},
        {"fits below", 10, 5, (5 * 1.98 + 6.5) * 144 + 1000 + 129.6},
    };
    // With 3 lines to show, a page of 2 rows is too small and the viewer goes to 0. Row 8 of 10 is
    // near the bottom, so it opens above: (3 x 1.98 - 1.6) x 144 + 1000 - 129.6 = 1495.36. Row 2
    // opens below: (3.96 + 6.5) x 144 + 1000 + 129.6 = 2635.84. The 1000 is the display's top
    // passed in by preview.
    for (const auto& c : cases) {
        placed.clear();
        // The function line stays the same in each case while the active row moves, so a different
        // position can come only from the page size and the row.
        preview(1, c.pagesize, c.row);
        ASSERT_EQ(placed.size(), 1u) << c.what;
        EXPECT_NEAR(placed[0].top, c.top, 1e-6) << c.what;
    }
}

}  // namespace
