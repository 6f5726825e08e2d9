// The weight summary's table on the page model: the choice of layout,
// per-category blocks with titles, tonnage labels and averages, the cells
// (percentages, weights by the report's factor, piece counts, quantity
// texts of rows without weight), the quantity notes of mesh, bagged and
// accessory materials, the size-by-size passes with labor last and the
// total in tons, page breaks under a fresh heading, and the tracking marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/exchangestate.h"
#include "app/state/state.h"
#include "bending/weights/weighttotals.h"
#include "exchange/estimatinglistfixture.h"
#include "app/language/numbers.h"
#include "app/language/text.h"
#include "exchange/estimatinglist.h"
#include "exchange/estimatinglistrun.h"
#include "platform/printing/printer.h"

namespace {

using namespace estimatinglisttest;
using W = bending::Weighttotalsarray;

// Materials of the table.
constexpr int32_t bar5 = 1, sheet = 2, roll = 3, chair = 4, grout = 5, labor = 6, bar4 = 7;

class EstimatingTable : public EstimatingList {
protected:
    void SetUp() override {
        EstimatingList::SetUp();
        auto& core = app::state().core;
        core.sizeimperial = true;
        core.materialtable.assign(1501, app::Materialrecord{});
        const auto set = [&](int32_t i, const char* category, const char* name, const char* longname,
                             const char* factor, double lbs) {
            app::Materialrecord& m = core.materialtable[static_cast<std::size_t>(i)];
            m.category = category;
            m.mat6 = name;
            m.mat12 = longname;
            m.wtfactor = factor;
            m.lbsperunit = lbs;
        };
        set(bar5, "R", "#5", "#5 GR60", "L", 1.043);
        set(sheet, "M", "S6X6", "6X6 SHEET", "Q", 0);
        core.materialtable[sheet].sqftper = 32;
        set(roll, "M", "R6X6", "6X6 ROLL", "Q", 0);
        core.materialtable[roll].sqftper = 750;
        set(chair, "A", "CHAIR", "", "Q", 0);
        set(grout, "A", "GROUT", "GROUT BAG", "B", 0);
        core.materialtable[grout].qtyperbag = 25;
        set(labor, "L", "LAB1", "LABOR HOURS", "Q", 0);
        set(bar4, "R", "#4", "#4 GR60", "L", 0.668);
        core.materialcount = mc;
        totals.redim(mc, W::fewcoatings);
    }
    // Adds to a material's class in one category, and to its sums: all
    // classes, all categories and the grand-total row.
    void add(int32_t i, int cls, int k, double pieces, double weight, double feet = 0) {
        std::vector<int> categories{k};
        if (k != W::allcoatings) categories.push_back(W::allcoatings);
        for (int32_t item : {i, mc})
            for (int c : {cls, static_cast<int>(W::allclasses)})
                for (int cat : categories) {
                    totals(item, c, W::pieces, W::alllines, cat) += pieces;
                    totals(item, c, W::weight, W::alllines, cat) += weight;
                    totals(item, c, W::feet, W::alllines, cat) += feet;
                }
    }
    // The first text of the page that begins so.
    std::string startingwith(const std::string& prefix, int page = 1) const {
        for (const PrintCommand& c : texts(page))
            if (c.text.rfind(prefix, 0) == 0) return c.text;
        return "";
    }
    int32_t mc = 8;

    // Texts on a page row, left to right, with where each starts and ends
    // (in columns).
    struct Placed {
        std::string text;
        double start, end;
    };
    std::vector<Placed> row(int pagerow, int page = 1) const {
        std::vector<Placed> out;
        for (const PrintCommand& c : texts(page))
            if (c.y1 == pagerow * 180.0) out.push_back({c.text, c.x1 / 144, rightedge(c) / 144});
        return out;
    }
    // Where the text starts and ends on the row; fails when it is not there.
    Placed at(const std::string& text, int pagerow, int page = 1) const {
        for (const Placed& p : row(pagerow, page))
            if (p.text == text) return p;
        ADD_FAILURE() << "\"" << text << "\" not on row " << pagerow << " of page " << page;
        return {text, -1, -1};
    }
    // The page row of the first text that reads so.
    int rowof(const std::string& text, int page = 1) const { return static_cast<int>(find(text, page).y1 / 180); }
};

TEST(EstimatingTableCells, NumbersAsTheirPicturesWriteThem) {
    for (int32_t v : {0, 1, -1, 7, 999, 1000, -1000, 12345, 999999, 1000000, -20480000, 2147483647, -2147483647})
        EXPECT_EQ(exchange::groupedwhole(v), app::formatvalue(app::strnumber(v), "#,###,###")) << v;
    for (double v : {0.0, 1.0, -3.0, 25.0, 320.0, 123456.0, 2.25, 0.04, -7.5, 1e12})
        EXPECT_EQ(exchange::quantitytenths(v), app::trimnulls(app::formatvalue(app::strnumber(v), "#####.0"))) << v;
}

TEST_F(EstimatingTable, PerCategoryBlocksWithTonnageAndAverages) {
    add(bar5, W::straight, 2, 100, 1999, 1999 / 1.043);
    add(bar5, W::straight, 3, 50, 1000, 1000 / 1.043);
    print();

    // Titles, then rows; the black block first, the epoxy block, then all.
    EXPECT_EQ(at("BLACK", 17).start, 1);
    const int black = rowof("#5 Gr 60");
    EXPECT_EQ(black, 19);
    const std::vector<Placed> blackrow = row(black);
    ASSERT_EQ(blackrow.size(), 5u);  // the label and four cells
    const std::pair<std::string, double> cells[] = {{"67", 15}, {"1,999", 23}, {"67", 28}, {"1,999", 36}};
    for (std::size_t n = 0; n < 4; ++n) {
        EXPECT_EQ(blackrow[n + 1].text, cells[n].first);
        EXPECT_NEAR(blackrow[n + 1].end, cells[n].second, 1e-6) << n;
    }
    EXPECT_EQ(rowof("TOT BLACK 1.000 T"), black + 2);
    EXPECT_EQ(at("BLACK ONLY: Average Lbs per Linear Feet = 1.0430", black + 4).start, 20);

    const int epoxy = rowof("#5 Gr 60 EP");
    EXPECT_EQ(at("EPOXY", epoxy - 2).start, 1);
    EXPECT_NEAR(at("33", epoxy).end, 15, 1e-6);
    EXPECT_NEAR(at("1,000", epoxy).end, 23, 1e-6);
    EXPECT_EQ(rowof(startingwith("TOT EPOXY ")), epoxy + 2);
    EXPECT_EQ(at("EP ONLY: Average Lbs per Linear Feet = 1.0430", epoxy + 4).start, 20);
    EXPECT_EQ(at("EP ONLY: Average Rebar Size = 5.00", epoxy + 4).start, 52);

    const int grand = rowof("TOT ALL 1.500 T");
    EXPECT_EQ(at("#5 Gr 60", grand - 4).start, 1);
    EXPECT_NEAR(at("2,999", grand).end, 23, 1e-6);
    EXPECT_EQ(at("Average Lbs per Linear Feet = 1.0430", grand - 2).start, 30);
    EXPECT_EQ(at("Average Rebar Size = 5.00", grand - 2).start, 60);
    EXPECT_EQ(at("TOT ALL", grand - 8).start, 1);

    // Every row framed by its box and four rules.
    int boxes = 0;
    for (const PrintCommand& c : document.pages()[0].commands) boxes += c.type == PrintCommand::Type::Box;
    EXPECT_EQ(boxes, 6);
    EXPECT_EQ(document.PageCount(), 1);
}

TEST_F(EstimatingTable, WeightsTakeTheReportFactorAndPiecesReplacePercentages) {
    add(bar5, W::straight, 3, 40, 1000, 958.8);
    app::state().datafiles.altsizeset = true;
    print();
    const int epoxy = rowof("#5 Gr 60 EP");
    EXPECT_NEAR(at("454", epoxy).end, 23, 1e-6);
    EXPECT_NEAR(at("100", epoxy).end, 15, 1e-6);
    // The tonnage divides the printed weight by 2000.
    EXPECT_TRUE(has("TOT EPOXY .228 T") || has("TOT EPOXY .227 T"));

    app::state().datafiles.altsizeset = false;
    exchange::summarypieces() = -1;
    print();
    EXPECT_NEAR(at("40", rowof("#5 Gr 60 EP")).end, 15, 1e-6);
    EXPECT_FALSE(has("100"));
}

TEST_F(EstimatingTable, PiecesLabelsLoseTheirTotOrTheirBlank) {
    struct Case {
        double pieces;
        const char* label;
    };
    for (const Case& c : {Case{12000, "ALL 123.456 T"}, Case{1500, "TOT ALL 123.456T"}, Case{800, "TOT ALL 123.456 T"}}) {
        totals.redim(mc, W::fewcoatings);
        add(bar5, W::straight, 3, c.pieces, 246911);
        exchange::summarypieces() = -1;
        print();
        EXPECT_TRUE(has(c.label)) << c.label;
    }
    // Category 12 has no name: an empty title and "TOT " with a blank.
    totals.redim(mc, W::manycoatings);
    add(bar5, W::straight, 12, 10, 999);
    exchange::summarypieces() = 0;
    print();
    const int fr = rowof("#5 Gr 60 FR");
    EXPECT_EQ(at("", fr - 2).start, 1);
    EXPECT_TRUE(has("TOT  .500 T"));
    EXPECT_EQ(at("FR ONLY: Average Rebar Size = 5.00", fr + 4).start, 52);
}

TEST_F(EstimatingTable, QuantityNotesAndRowsWithoutWeight) {
    add(bar5, W::straight, 3, 10, 500);
    add(chair, W::straight, 3, 25, 0);
    add(sheet, W::straight, 3, 10, 0);
    add(roll, W::straight, 3, 2, 0);
    add(grout, W::straight, 3, 95, 0);
    print();
    // The accessory after a row with every cell filled: only the quantity.
    const int chairs = rowof("CHAIR EP");
    const std::vector<Placed> cells = row(chairs);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[1].text, " Qty = 25.0");
    EXPECT_NEAR(cells[1].end, 22, 1e-6);
    EXPECT_EQ(cells[2].text, " Qty = 25.0");
    EXPECT_EQ(cells[2].start, 39);

    EXPECT_EQ(at("10.0 Sheets, 320.0 SqFt.", rowof("6X6 SHEET EP")).start, 39);
    EXPECT_EQ(at("2.0 Rolls, 1500.0 SqFt.", rowof("6X6 ROLL EP")).start, 39);
    EXPECT_EQ(at("       4 Bags", rowof("GROUT BAG EP")).start, 39);

    // Size by size: the bag note counts the pieces too.
    totals.redim(mc, W::fewcoatings);
    add(grout, W::straight, 2, 95, 0);
    print();
    EXPECT_EQ(at("      95 Pcs (4 Bags)", rowof("GROUT BAG")).start, 39);
}

TEST_F(EstimatingTable, SizeBySizeListsLaborLastAndTotalsInTons) {
    add(bar5, W::straight, 2, 100, 2999);
    add(bar4, W::lightbent, 2, 100, 2000);
    add(labor, W::straight, W::allcoatings, 3, 0);
    print();
    EXPECT_FALSE(has("TOT ALL"));
    EXPECT_FALSE(has("BLACK"));
    EXPECT_EQ(rowof("#5 Gr 60"), 17);
    EXPECT_EQ(rowof("#4 Gr 60"), 19);
    EXPECT_EQ(rowof("LABOR HOURS"), 21);
    EXPECT_NEAR(at(" Qty = 3.0", 21).end, 22, 1e-6);
    const int total = rowof("Total 2.500 Tons");
    EXPECT_EQ(total, 25);
    EXPECT_EQ(at("Average Lbs per Linear Feet = .8517", 23).start, 30);
    EXPECT_EQ(at("Average Rebar Size = 4.60", 23).start, 60);
    EXPECT_NEAR(at("4,999", total).end, 23, 1e-6);
    int labors = 0;
    for (const PrintCommand& c : texts()) labors += c.text == "LABOR HOURS";
    EXPECT_EQ(labors, 1);

    // A report in kilograms: metric tons of the printed weight.
    app::state().datafiles.altsizeset = true;
    print();
    const std::string metric = startingwith("Total ");
    EXPECT_EQ(metric.substr(metric.size() - 6), " MTons") << metric;
}

TEST_F(EstimatingTable, RowsBreakToANewPageUnderAFreshHeading) {
    setline(66, "40");
    mc = 12;
    app::state().core.materialcount = mc;
    totals.redim(mc, W::fewcoatings);
    for (int n = 0; n < 11; ++n) {
        const int32_t i = n + 1;
        app::Materialrecord& m = app::state().core.materialtable[static_cast<std::size_t>(i)];
        m.category = "A";
        m.mat6 = "A" + std::to_string(i);
        m.mat12 = "ITEM" + std::to_string(i);
        m.wtfactor = "Q";
    }
    for (int32_t i = 1; i <= 11; ++i) add(i, W::straight, 2, 1, 10);
    print();
    ASSERT_EQ(document.PageCount(), 2);
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(rowof("ITEM" + std::to_string(n)), 15 + 2 * n) << n;
    EXPECT_EQ(rowof("ITEM11", 2), 17);
    EXPECT_EQ(rowof("SIZE", 2), 15);
    EXPECT_TRUE(has("** TOTALS PAGE (LBS) **", 2));
    EXPECT_NEAR(rightedge(find("Page 1")), 10800, 1e-6);
    EXPECT_FALSE(has("Page 2", 2));
}

TEST_F(EstimatingTable, TrackingPagesMarkTheBentWeights) {
    add(bar5, W::straight, 2, 10, 100);
    add(bar5, W::lightbent, 2, 10, 100);
    add(bar5, W::heavybent, 2, 10, 100);
    const std::string mark(1, '\x19');
    print(true, false);
    const int bar = rowof("#5 Gr 60");
    EXPECT_EQ(at(mark, bar).start, 29);
    EXPECT_EQ(at(mark + " " + mark, bar).start, 42);
    std::vector<double> starts;
    for (const Placed& p : row(bar))
        if (p.text == mark + " " + mark) starts.push_back(p.start);
    EXPECT_EQ(starts, (std::vector<double>{42, 55}));
    // None on the total row nor on the grand-totals page.
    for (const Placed& p : row(rowof(startingwith("Total ")))) EXPECT_EQ(p.text.find('\x19'), std::string::npos);
    print(true, true);
    for (const PrintCommand& c : texts()) EXPECT_EQ(c.text.find('\x19'), std::string::npos);
}

}  // namespace
