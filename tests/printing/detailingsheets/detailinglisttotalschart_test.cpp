// The totals chart of the detailing sheets and what stands beside it: the
// groups and columns of each layout, the stock group and percentages of
// the cut sheet, rounding, the breakout rows, the chart at the foot of page
// one and the question that puts it there, the weight summary of settings
// line 39 with its shipping record, and the side blocks (stock item
// numbers, MTR flags, the chart's row count).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "bending/weights/weighttotals.h"
#include "platform/printing/printer.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/detailingsheets/detailinglistsideblocks.h"
#include "printing/core/fvsp.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using bending::Weighttotalsarray;
using datafiles::Barline;
using platform::PrintCommand;
using testsupport::BarlineBuilder;

// Indices into the totals arrays, which are read as (item, bar class, pieces or weight, 1,
// coating). The last item holds the figures of the Total row.
constexpr int ALL = Weighttotalsarray::allclasses, STR = Weighttotalsarray::straight,
              LIGHT = Weighttotalsarray::lightbent, HEAVY = Weighttotalsarray::heavybent,
              P = Weighttotalsarray::pieces, W = Weighttotalsarray::weight;

class DetailingListTotalsChart : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        v().barlistfontname = "Courier";
        v().barlistfontsize = 9.75;
        auto& core = app::state().core;
        // The table has to be in place before countmaterials, which sets the count that the
        // material lookups and the side block test build on.
        core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        core.lengthimperial = core.sizeimperial = true;
        // A factor of 1 leaves the pounds in the totals unscaled, so the expected weights can be
        // read straight from the bars.
        p().dlweightfactor = 1;
        p().detsizesimperial = p().detlengthsimperial = -1;
        p().dlrow = 7;
        p().dlrightcolumn = 105;
        surface().StartDoc();
    }
    platform::Printer& surface() { return printing::printsurface(); }
    app::SettingsState& v() { return app::state().settings; }
    app::PrintingState& p() { return app::state().printing; }
    std::vector<PrintCommand> texts(int page = 1) { return surface().texts(page); }
    // The result points to a static copy that the next successful search replaces, so two results
    // cannot be held side by side. The comparison is exact, trailing blanks included.
    const PrintCommand* text(const std::string& wanted, int page = 1) {
        static PrintCommand found;
        for (const PrintCommand& c : texts(page))
            if (c.text == wanted) return &(found = c);
        return nullptr;
    }
    int count(const std::string& wanted) {
        int n = 0;
        for (const PrintCommand& c : texts())
            if (c.text == wanted) ++n;
        return n;
    }
    // Figures are checked by their right end because that is what stays put when the number of
    // digits changes. All four font properties are set first, since TextWidth measures in the
    // printer's current font.
    double rightend(const PrintCommand& c) {
        surface().setFontName(c.font.name);
        surface().setFontSize(c.font.size);
        surface().setFontBold(c.font.bold);
        surface().setFontItalic(c.font.italic);
        return (c.x1 + surface().TextWidth(c.text)) / 144;
    }
    // The trimmed texts printed on a row (eighths of an inch), in order.
    std::vector<std::string> row(double r) {
        // A row is 180 units high, so row 11 is y 1980. Empty texts are skipped, but a text of
        // blanks stays in the result as "". Comparing a whole row therefore also shows that no
        // other cell printed anything.
        std::vector<std::string> found;
        for (const PrintCommand& c : texts())
            if (std::abs(c.y1 - r * 180) < 1e-6 && !c.text.empty()) {
                const std::size_t first = c.text.find_first_not_of(' ');
                found.push_back(first == std::string::npos ? "" : c.text.substr(first));
            }
        return found;
    }
    // The right end of a value on a row, found by its trimmed text.
    double valueend(double r, const std::string& value) {
        // Takes the first match in printing order. When a row shows the same figure in several
        // groups, the group printed first is the one measured. No match gives -1, which is no
        // column on the sheet.
        for (const PrintCommand& c : texts())
            if (std::abs(c.y1 - r * 180) < 1e-6 && c.text.find_first_not_of(' ') != std::string::npos &&
                c.text.substr(c.text.find_first_not_of(' ')) == value)
                return rightend(c);
        return -1;
    }
    // Searching starts at 1 because entry 0 is no material; 0 is the answer for an unknown name.
    int materialof(const std::string& name) {
        const auto& table = app::state().core.materialtable;
        for (std::size_t i = 1; i < table.size(); ++i)
            if (table[i].mat6.text() == name) return static_cast<int>(i);
        return 0;
    }
    void setline611(const std::string& value) {
        auto& lines = v().parmslines;
        if (lines.size() < 612) lines.resize(612);
        lines[611] = std::string(40, ' ') + value;
    }
    // Replaces the object held in out, so a reference from an earlier call must not be used after
    // the next one. An empty line goes in at index 0 because the printed lines count from 1.
    printing::Detailinglistprintout& printout(std::vector<Barline> printed) {
        out = std::make_unique<printing::Detailinglistprintout>(screen, none, none, none, none, none, none, none,
                                                                 grade, 0);
        out->printlines = std::move(printed);
        out->printlines.insert(out->printlines.begin(), Barline{});
        out->headerwidth = 105;
        return *out;
    }
    // The sizes are dealt out in turn: three lines of #4, #5, #5 give one #4 and two #5. At this
    // length a #5 bar counts 10 lb and a #3 bar 4 lb, which the expected weights build on.
    static std::vector<Barline> lines(int count, std::vector<std::string> sizes = {"#5"}) {
        std::vector<Barline> result;
        for (int i = 1; i <= count; ++i)
            result.push_back(BarlineBuilder()
                                 .qty(1)
                                 .size(sizes[static_cast<std::size_t>(i - 1) % sizes.size()])
                                 .taglen(480)
                                 .mark("M" + std::to_string(i)));
        return result;
    }

    std::vector<Barline> screen;
    std::string none, grade = "60";
    std::unique_ptr<printing::Detailinglistprintout> out;
};

TEST_F(DetailingListTotalsChart, GroupsAndColumnsOfEachLayout) {
    v().detcutsheet = true;
    auto& list = printout(lines(3, {"#4", "#5", "#5"}));
    list.computedltotals();
    list.printtotalschart();
    for (const char* heading : {"TOTAL", "STRAIGHT", "LIGHT BENT", "HEAVY BENT"})
        EXPECT_EQ(count(heading), 1) << heading;
    EXPECT_EQ(count("PIECES"), 4);
    EXPECT_EQ(count("WEIGHT"), 4);
    EXPECT_EQ(count("REMARKS") + count("STOCK"), 0);
    // Heading row 7, sub-headings 9, sizes from 11, the Total row four
    // rows below the last size.
    EXPECT_EQ(row(9).front(), "SIZE");
    EXPECT_EQ(row(11).front(), "#4 Gr 60");
    EXPECT_EQ(row(13).front(), "#5 Gr 60");
    EXPECT_EQ(row(17).front(), "Total");
    EXPECT_NEAR(valueend(13, "2"), 20, 1e-6);    // TOTAL pieces
    EXPECT_NEAR(valueend(13, "20"), 32, 1e-6);   // TOTAL weight (2 x 10)
    // Size, then pieces and weight under TOTAL and again under STRAIGHT. The two bent groups are
    // zero and add no entry.
    EXPECT_EQ(row(13), (std::vector<std::string>{"#5 Gr 60", "2", "20", "2", "20"}));
    // The footer of the totals page follows, without a size table.
    EXPECT_NE(text("CUSTOMER:"), nullptr);
    EXPECT_EQ(text("#2"), nullptr);
    EXPECT_FALSE(list.totalspagefooter);

    // 11x17 with line 249 at 1 and 8.5x14 with line 315 at 1.5: REMARKS,
    // nothing under it, the chart moved right.
    for (auto [tabloid, offset] : {std::pair{true, 10.0}, {false, 15.0}}) {
        surface().StartDoc();
        v().detcutsheet = false;
        v().det11x17 = tabloid;
        v().det85x14 = !tabloid;
        v().opt249 = 1;
        v().opt315 = 1.5;
        p().dlrow = 7;
        p().dlrightcolumn = tabloid ? 165 : 135;
        list.printtotalschart();
        EXPECT_EQ(count("REMARKS"), 1);
        EXPECT_EQ(count("PIECES"), 4);
        EXPECT_NEAR(text("SIZE")->x1 / 144, offset + 1, 1e-6);
        EXPECT_NEAR(valueend(13, "20"), offset + 32, 1e-6);
        if (!tabloid) {
            // The notes under the 8.5x14 sheet move with the chart.
            const PrintCommand* note = text("All Dimensions are out to out of bars");
            ASSERT_NE(note, nullptr);
            EXPECT_NEAR(note->x1 / 144, 23, 1e-6);
        }
    }
}

TEST_F(DetailingListTotalsChart, StockGroupPercentagesRoundingAndBreakout) {
    v().detcutsheet = true;
    v().opt595 = true;
    auto& list = printout(lines(1));
    list.computedltotals();
    const int m = materialof("#5"), last = list.dltotals.items();
    // 10 bars: 4 straight of 40 lb (2 of them stock bars), 6 heavy bent of 60 lb.
    Weighttotalsarray& t = list.dltotals;
    // The totals are filled by hand from here on. The expectations below rely on redim clearing
    // what the array held before, so each part starts with an empty chart.
    t.redim(last, Weighttotalsarray::fewcoatings);
    Weighttotalsarray& s = list.dlstocktotals;
    s.redim(last, Weighttotalsarray::fewcoatings);
    // Every figure is put in twice, for the #5 row and for the last item, because the Total row
    // has its own entry and computedltotals is not run again to add it up.
    for (int item : {m, last}) {
        t(item, ALL, P, 1, 1) = 10, t(item, ALL, W, 1, 1) = 100;
        t(item, STR, P, 1, 1) = 4, t(item, STR, W, 1, 1) = 40;
        t(item, HEAVY, P, 1, 1) = 6, t(item, HEAVY, W, 1, 1) = 60;
        s(item, STR, P, 1, 1) = 2, s(item, STR, W, 1, 1) = 20;
        s(item, ALL, P, 1, 1) = 2, s(item, ALL, W, 1, 1) = 20;
    }
    list.printtotalschart();
    EXPECT_EQ(count("STOCK"), 1);
    EXPECT_EQ(count("QTY"), 5);
    // Straight less the stock bars; groups 2 to 5 are 17 columns wide.
    EXPECT_EQ(row(11), (std::vector<std::string>{"#5 Gr 60", "10", "100", "2", "20", "6", "60", "2", "20"}));
    EXPECT_NEAR(valueend(11, "100"), 32, 1e-6);
    // The STRAIGHT weight ends at 52, which is the first "20" on the row. Two groups of 17 columns
    // further on, HEAVY BENT ends at 52 + 34 = 86.
    EXPECT_NEAR(valueend(11, "60"), 86, 1e-6);
    EXPECT_NEAR(valueend(11, "20"), 52, 1e-6);

    // Line 596: "%" heads sub-column 1 of groups 2 to 5; 20 of 100 lb is 20.0.
    surface().StartDoc();
    v().opt596 = true;
    list.printtotalschart();
    EXPECT_EQ(count("%"), 4);
    EXPECT_EQ(row(11), (std::vector<std::string>{"#5 Gr 60", "10", "100", "20.0", "20", "60.0", "60", "20.0", "20"}));
    // The percentage takes the place of the quantity, 12 columns before the end of its group's
    // weight at 86.
    EXPECT_NEAR(valueend(11, "60.0"), 74, 1e-6);
    // Straight weight 40 % of the row; stock bars all of it.
    surface().StartDoc();
    // STRAIGHT is reduced by the stock array's straight class, while the STOCK group shows its
    // class for all bars. Until now both held 20 lb; giving them 0 and 100 tells the two apart: 40
    // - 0 = 40 and 100 of 100.
    for (int item : {m, last}) {
        s(item, STR, W, 1, 1) = 0, s(item, STR, P, 1, 1) = 1;
        s(item, ALL, W, 1, 1) = 100;
    }
    list.printtotalschart();
    EXPECT_EQ(row(11), (std::vector<std::string>{"#5 Gr 60", "10", "100", "40.0", "40", "60.0", "60", "100.0", "100"}));
    // Both settings have to be off again, or the rows below would carry the stock group and
    // percentages.
    v().opt595 = v().opt596 = false;

    // Halves to even: 2.5 lb prints 2 and 3.5 lb 4.
    surface().StartDoc();
    t.redim(last, Weighttotalsarray::fewcoatings);
    // The pair is needed: rounding halves up would print 3 and 4, cutting them off 2 and 3. Only
    // halves to even gives 2 and 4.
    t(m, ALL, P, 1, 1) = 1, t(m, ALL, W, 1, 1) = 2.5;
    t(m + 1, ALL, P, 1, 1) = 1, t(m + 1, ALL, W, 1, 1) = 3.5;
    list.printtotalschart();
    EXPECT_EQ(row(11), (std::vector<std::string>{"#5 Gr 60", "1", "2"}));
    EXPECT_EQ(row(13), (std::vector<std::string>{"#6 Gr 60", "1", "4"}));

    // The breakout: an uncoated and an epoxy row of one size; Total uncoded.
    surface().StartDoc();
    list.breakoutbymaterial = true;
    // With the breakout, the coating index tells the rows of one size apart: 2 for the uncoated
    // row and epoxy for the coated one. The Total is still read from coating 1, here 3 + 1 = 4
    // bars and 30 + 10 = 40 lb.
    t.redim(last, Weighttotalsarray::manycoatings);
    t(m, ALL, P, 1, 2) = 3, t(m, ALL, W, 1, 2) = 30;
    t(m, ALL, P, 1, Weighttotalsarray::epoxy) = 1, t(m, ALL, W, 1, Weighttotalsarray::epoxy) = 10;
    t(last, ALL, P, 1, 1) = 4, t(last, ALL, W, 1, 1) = 40;
    list.printtotalschart();
    ASSERT_FALSE(row(11).empty());
    // The two trailing blanks stand where the coated row has its EP code, so both labels are
    // equally long.
    EXPECT_EQ(text("#5 Gr 60  ") != nullptr, true);
    EXPECT_EQ(row(13).front(), "#5 Gr 60EP");
    EXPECT_EQ(row(17), (std::vector<std::string>{"Total", "4", "40"}));
    list.breakoutbymaterial = false;

    // Hidden weights change nothing in the chart.
    surface().StartDoc();
    list.hideweights = true;
    t.redim(last, Weighttotalsarray::fewcoatings);
    t(m, ALL, P, 1, 1) = 1, t(m, ALL, W, 1, 1) = 12;
    list.printtotalschart();
    EXPECT_EQ(row(11), (std::vector<std::string>{"#5 Gr 60", "1", "12"}));

    // No pieces at all: the two heading rows and the notes, no Total.
    surface().StartDoc();
    list.hideweights = false;
    t.redim(last, Weighttotalsarray::fewcoatings);
    list.printtotalschart();
    EXPECT_EQ(text("Total"), nullptr);
    EXPECT_TRUE(row(11).empty());
}

TEST_F(DetailingListTotalsChart, PageOneQuestionAndChartAtTheFoot) {
    const std::string prompt =
        "For this particular Placement List, all barlines and totals can fit on one page.\r\n\r\n"
        "Would you like to include the Totals Chart on the one page?\r\n\r\n";
    const std::string title = "Include the Totals Chart on page one?";
    v().detcutsheet = true;
    // 10 lines of two sizes: 2 rows and the Total counted twice, + 3.
    auto& list = printout(lines(10, {"#4", "#5"}));
    list.pagerows = 50;
    ui.expectmsgbox(prompt, title, platform::vbNo);
    list.checktotalsonpageone();
    // The 10 lines and 7 chart rows make 17, which is below the limit of 20, so the question is
    // asked.
    EXPECT_EQ(list.totalschartrows, 7);
    EXPECT_EQ(list.chartfootrow, 42);
    // Two separate flags: the first says that everything fits, the second that the chart was also
    // wanted there. The answer No changes the second alone.
    EXPECT_TRUE(list.fitsononepage);
    EXPECT_FALSE(list.totalsonpageone);
    ASSERT_FALSE(ui.shown().empty());
    // The second button is the default, so pressing Enter means No and the chart keeps its own
    // page.
    EXPECT_EQ(ui.shown().back().style, platform::vbYesNo + platform::vbDefaultButton2);

    // Yes: the chart at the foot of page 1, without a page heading.
    ui.expectmsgbox(prompt, title, platform::vbYes);
    list.checktotalsonpageone();
    ASSERT_TRUE(list.totalsonpageone);
    p().dlrow = 7;
    list.printtotalschart();
    const PrintCommand* total = text("TOTAL");
    ASSERT_NE(total, nullptr);
    // The chart is placed upward from its foot: 42 less two rows for each of the 7 chart rows,
    // plus 7, puts the group headings on row 35.
    EXPECT_NEAR(total->y1, (42 - 2 * 7 + 7) * 180, 1e-6);
    EXPECT_EQ(text("REBAR CUT SHEET & SHIPPING LIST"), nullptr);

    // 13 lines: 13 + 7 is not below 20, nothing asked.
    struct Case {
        int lines;
        bool tabloid;
        std::string line611;
        bool pageone;
    };
    const std::vector<Case> cases = {
        {13, false, "", false},
        // 11x17: 20 lines and three sizes, 20 + 5 + 5 = 30 < 31.
        {20, true, "yes", true},
        {21, true, "Y", false},
        {10, false, "N", false},
    };
    for (const Case& c : cases) {
        v().detcutsheet = !c.tabloid;
        v().det11x17 = c.tabloid;
        setline611(c.line611);
        auto& other = printout(lines(c.lines, {"#4", "#5", "#6"}));
        other.pagerows = c.tabloid ? 66 : 50;
        other.checktotalsonpageone();
        EXPECT_EQ(other.totalsonpageone, c.pageone) << c.lines;
    }

    // No test without weights, without a totals page, with line 39, or on
    // the landscape placing list.
    v().det11x17 = false;
    setline611("");
    for (int k = 0; k < 4; ++k) {
        v().detcutsheet = k != 3;
        v().detlandscape = k == 3;
        v().opt039 = k == 2;
        auto& other = printout(lines(5));
        other.pagerows = 50;
        other.hideweights = k == 0;
        other.nototalschart = k == 1;
        other.checktotalsonpageone();
        EXPECT_FALSE(other.fitsononepage) << k;
    }
    v().detlandscape = v().opt039 = false;
    v().detcutsheet = true;

    // The breakout question comes first.
    v().opt585 = true;
    auto& coated = printout({BarlineBuilder().qty(1).size("#5").taglen(480).ep("EP")});
    coated.pagerows = 50;
    // The answers are scripted in the order in which the questions must come, and both before the
    // call that asks them.
    ui.expectmsgboxtitled("Placing List Totals: Breakout by Material (EP field)?", platform::vbNo)
        .expectmsgbox(prompt, title, platform::vbNo);
    coated.checktotalsonpageone();
}

TEST_F(DetailingListTotalsChart, WeightSummaryAndShippingRecord) {
    v().detcutsheet = true;
    v().opt039 = true;
    auto& list = printout(lines(2, {"#5", "#3"}));
    list.computedltotals();
    const int m = materialof("#5"), last = list.dltotals.items();
    list.printtotalschart();
    EXPECT_NE(text("IMPERIAL WEIGHT SUMMARY (LBS)"), nullptr);
    EXPECT_NEAR(text("IMPERIAL WEIGHT SUMMARY (LBS)")->x1 / 144, 38, 1e-6);
    // Straight bars only: BENT empty, STRAIGHT and TOTAL alike.
    EXPECT_EQ(row(13), (std::vector<std::string>{"#3 Gr 60", "1", "4", "1", "4",
                                                 "900300 999300 943092 999303"}));
    EXPECT_NEAR(valueend(13, "4"), 55, 1e-6);
    EXPECT_EQ(row(15), (std::vector<std::string>{"#5 Gr 60", "1", "10", "1", "10", "900500  943647  999505"}));
    // 4 + 10 = 14 lb, again four rows below the last size. The Total has no item numbers.
    EXPECT_EQ(row(19), (std::vector<std::string>{"Total", "2", "14", "2", "14"}));
    // Item numbers: 22 characters at 83.5, 27 at 83 in 9 points.
    const PrintCommand* item5 = text("900500  943647  999505");
    ASSERT_NE(item5, nullptr);
    EXPECT_NEAR(item5->x1 / 144, 83.5, 1e-6);
    const PrintCommand* item3 = text("900300 999300 943092 999303");
    ASSERT_NE(item3, nullptr);
    EXPECT_NEAR(item3->x1 / 144, 83, 1e-6);
    EXPECT_EQ(item3->font.size, 9);
    // The shipping record.
    const PrintCommand* shipped = text("DATE SHIPPED");
    ASSERT_NE(shipped, nullptr);
    EXPECT_NEAR(shipped->x1 / 144, 80, 1e-6);
    EXPECT_NEAR(shipped->y1 / 180, 52.6, 1e-6);
    EXPECT_NE(text("NOTICE TO CONTRACTOR AND STEEL PLACER"), nullptr);
    EXPECT_NE(text("COLOR CODE:"), nullptr);
    EXPECT_NE(text("CUSTOMER:"), nullptr);
    // Counts the boxes left of column 31 that begin between rows 50 and 62, both limits raised by
    // half a row (90 units). Pages are indexed from 0 here, while texts() counts them from 1.
    int gridboxes = 0;
    for (const PrintCommand& c : surface().pages()[0].commands)
        if (c.type == PrintCommand::Type::Box && c.y1 >= 50 * 180 - 90 && c.y1 <= 62 * 180 - 90 && c.x1 < 31 * 144)
            ++gridboxes;
    EXPECT_EQ(gridboxes, 2 + 5 * 9);

    // 10 lb light bent and 20 lb heavy bent of one size: 30 under BENT.
    surface().StartDoc();
    Weighttotalsarray& t = list.dltotals;
    t.redim(last, Weighttotalsarray::fewcoatings);
    for (int item : {m, last}) {
        t(item, LIGHT, P, 1, 1) = 1, t(item, LIGHT, W, 1, 1) = 10;
        t(item, HEAVY, P, 1, 1) = 1, t(item, HEAVY, W, 1, 1) = 20;
        t(item, ALL, P, 1, 1) = 2, t(item, ALL, W, 1, 1) = 30;
    }
    // With the release's grade set, the grade leaves the size labels, which read REBAR instead,
    // and is printed once on its own.
    app::state().core.currentrelease.grade = "60";
    list.printtotalschart();
    EXPECT_EQ(row(13), (std::vector<std::string>{"#5   REBAR", "2", "30", "2", "30", "900500  943647  999505"}));
    EXPECT_NEAR(rightend(*text("#5   REBAR")), 10, 1e-6);
    EXPECT_NE(text("GRADE: 60"), nullptr);

    // Printed metric: the metric title and grade 420.
    surface().StartDoc();
    // The release still says 60; the conversion to 420 happens in printing.
    p().dlconvertunits = -1;
    list.printtotalschart();
    EXPECT_NE(text("METRIC WEIGHT SUMMARY (KG)"), nullptr);
    EXPECT_NE(text("GRADE: 420"), nullptr);
}

TEST_F(DetailingListTotalsChart, SideBlocks) {
    auto& table = app::state().core.materialtable;
    // Adds a material by copying record 1 and changing what differs. The hash code has to be made
    // anew from the name, or the copy would keep that of record 1. The record goes in at the
    // current count and the materials are counted again, so that the next call takes the following
    // place.
    auto add = [&](const std::string& name, const std::string& category) {
        app::Materialrecord m = table[1];
        m.mat6 = name;
        m.category = category;
        m.mathashcode = app::materialhashcode(name);
        const int index = app::state().core.materialcount;
        table[static_cast<std::size_t>(index)] = m;
        app::countmaterials();
        return index;
    };
    const int twelve = add("#12", "R"), mesh = add("S4W2.9", "M"), othermesh = add("S9W9.9", "M");
    const std::vector<std::pair<int, std::string>> cases = {
        {materialof("#5"), "900500  943647  999505"}, {materialof("#11"), "944280"}, {twelve, ""},
        {mesh, "940606"},                             {othermesh, ""},               {materialof("ACC"), ""},
    };
    for (const auto& [material, item] : cases) {
        // The old text must be gone even for a material without a stock number, so the function
        // has to clear its argument and not just leave it alone.
        std::string text = "OLD";
        printing::stockitemtable(text, material);
        EXPECT_EQ(text, item) << material;
    }

    // "D" asks for both notes, "Y" for the first alone, and "N" or a blank for neither.
    for (auto [flag, mtr, domestic] : {std::tuple{"D", true, true}, {"Y", true, false}, {"N", false, false},
                                       {" ", false, false}}) {
        surface().StartDoc();
        app::state().core.currentjob.mtrrequired = flag;
        printing::mtrflagsblock();
        EXPECT_EQ(text("MTR'S REQUIRED") != nullptr, mtr) << flag;
        EXPECT_EQ(text("DOMESTIC") != nullptr, domestic) << flag;
        if (domestic) { EXPECT_EQ(text("DOMESTIC")->font.size, 28); }
    }

    Weighttotalsarray none;
    none.redim(app::state().core.materialcount, Weighttotalsarray::fewcoatings);
    // Weight decides whether a material takes a row: 5 pieces without weight count nothing. Once
    // material 1 and the last item have weight, the size counts one and the Total two, which makes
    // 3.
    none(1, ALL, P, 1, 1) = 5;
    EXPECT_EQ(printing::chartrowcount(none, false), 0);
    none(1, ALL, W, 1, 1) = 5;
    none(none.items(), ALL, W, 1, 1) = 5;
    EXPECT_EQ(printing::chartrowcount(none, false), 3);
}

}  // namespace
