// Stock-length bars and the stock and non-stock weights: a straight rebar
// line matches a stock length of its size in the bundling table (exactly
// in imperial jobs, within 2 inches, or 12 1/2 at the round metric
// lengths, in metric ones); the table is read again when another is asked
// for or its file changes; with no table at all nothing is stock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/units/barsizes.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "bending/weights/stocklengths.h"
#include "bending/weights/stockweights.h"
#include "bending/weights/weighttotals.h"
#include "platform/files/textcodec.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/temproot.h"

namespace {

using testsupport::BarlineBuilder;
using Lines = std::vector<datafiles::Barline>;

const std::string folder = "C/ZORVA97/DATA/BUNDLING/";

// A bundling file with pairs (count, length text) for sizes given as
// {size row, pair, count, length}.
struct Pair {
    int row, pair, count;
    const char* length;
};
std::string bundlingfile(std::initializer_list<Pair> pairs) {
    std::vector<std::string> lines(30 * 18, "0");
    for (const Pair& p : pairs) {
        lines[static_cast<std::size_t>((p.row - 1) * 18 + 8 + 2 * (p.pair - 1))] = std::to_string(p.count);
        lines[static_cast<std::size_t>((p.row - 1) * 18 + 9 + 2 * (p.pair - 1))] = p.length;
    }
    return platform::joinlines(lines);
}

class StockLengths : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& s = app::state();
        s.settings.datadrive = "C:";
        s.core.currentjob.szish = "I";
        s.core.currentjob.lenim = "I";
        app::setunitmodes();
        s.core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        // Row 3 is #4, row 4 #5, row 5 #6; #5 has 40 ft as its second pair.
        root.writefile(folder + "default", bundlingfile({{4, 1, 6, "30-0"}, {4, 2, 12, "40-0"}, {3, 1, 0, "40-0"},
                                                          {3, 2, 9, "40-0"}, {5, 1, 9, "40-0"}}));
    }
    static BarlineBuilder bar(const char* size, int32_t tag) { return BarlineBuilder().qty(2).size(size).taglen(tag); }
    testsupport::TempRoot root;
};

TEST_F(StockLengths, ImperialLinesMatchExactly) {
    struct Case {
        datafiles::Barline line;
        int32_t count;
    };
    const Case cases[] = {
        {bar("#5", 1920), 12},
        {bar("#5", 1440), 6},
        {bar("#5", 1921), 0},
        {bar("#5", 1920).type("17"), 0},  // bent
        {bar("#12", 1920), 0},             // no such rebar
        {bar("ACC", 1920), 0},             // another material
        {bar("#4", 1920), 0},              // the first matching pair counts 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.szgr.text() + " " + std::to_string(c.line.taglen));
        EXPECT_EQ(bending::isstocklengthbar("", c.line), c.count);
        EXPECT_EQ(bending::isstocklengthbar("NOSUCH", c.line), c.count);  // falls back on "default"
    }
}

TEST_F(StockLengths, MetricLinesMatchWithinATolerance) {
    auto& s = app::state();
    s.core.currentjob.lenim = "M";
    app::setunitmodes();
    EXPECT_EQ(bending::isstocklengthbar("", bar("#6", 12000)), 9);  // 1890 quarters, 30 short of 1920
    EXPECT_EQ(bending::isstocklengthbar("", bar("#6", 11990)), 0);
    EXPECT_EQ(bending::isstocklengthbar("", bar("#5", 12192)), 12);  // 1920 exactly
    EXPECT_EQ(bending::isstocklengthbar("", bar("#5", 12200)), 12);  // 1921
}

TEST_F(StockLengths, TheTableIsReadAgainWhenItChanges) {
    root.writefile(folder + "CUST", bundlingfile({{4, 1, 3, "20-0"}}));
    root.setfiledate(folder + "CUST", 46000);
    EXPECT_EQ(bending::isstocklengthbar("CUST", bar("#5", 960)), 3);
    EXPECT_EQ(bending::isstocklengthbar("cust ", bar("#5", 960)), 3);
    EXPECT_EQ(bending::isstocklengthbar("", bar("#5", 960)), 0);
    EXPECT_EQ(bending::isstocklengthbar("CUST", bar("#5", 960)), 3);
    // Rewritten with the same date: the table kept is used.
    root.writefile(folder + "CUST", bundlingfile({{4, 1, 5, "20-0"}}));
    root.setfiledate(folder + "CUST", 46000);
    EXPECT_EQ(bending::isstocklengthbar("CUST", bar("#5", 960)), 3);
    root.setfiledate(folder + "CUST", 46001);
    EXPECT_EQ(bending::isstocklengthbar("CUST", bar("#5", 960)), 5);
}

TEST_F(StockLengths, WithNoTableNothingIsStock) {
    std::filesystem::remove(root.host(folder + "default"));
    EXPECT_EQ(bending::isstocklengthbar("", bar("#5", 1920)), 0);
    EXPECT_EQ(bending::isstocklengthbar("CUST", bar("#5", 1920)), 0);
    // A table that was read is not used once its file is gone.
    root.writefile(folder + "default", bundlingfile({{4, 1, 6, "40-0"}}));
    EXPECT_EQ(bending::isstocklengthbar("", bar("#5", 1920)), 6);
    std::filesystem::remove(root.host(folder + "default"));
    EXPECT_EQ(bending::isstocklengthbar("", bar("#5", 1920)), 0);
}

TEST_F(StockLengths, StockAndNonStockWeights) {
    auto& s = app::state();
    Lines lines(1);
    lines.push_back(bar("#5", 1920).qty(16));  // 40 ft, 668 lb: stock
    lines.push_back(bar("#5", 1440).qty(40));  // 30 ft, 1,252 lb: stock
    lines.push_back(bar("#5", 2304).qty(6));   // 48 ft, 300 lb: not in the table
    lines.push_back(BarlineBuilder().qty(5).size("ACC").acclbs(40));
    double stock = 0, nonstock = 0;
    bending::stockweights("", lines, stock, nonstock, false);
    EXPECT_EQ(stock, 1920);
    EXPECT_EQ(nonstock, 300);
    EXPECT_EQ(bending::stockweightstext("", lines, false), "");
    s.settings.opt207 = true;
    EXPECT_EQ(bending::stockweightstext("", lines, false),
              "  Stock Rebar lbs = 1920  Non-Stock Rebar lbs = 300  Total Rebar lbs = 2220");
    s.settings.scrappercent = 10;
    bending::stockweights("", lines, stock, nonstock, true);
    EXPECT_DOUBLE_EQ(stock, 1920 * 1.1);
    EXPECT_DOUBLE_EQ(nonstock, 300 * 1.1);
    // A bent bar of a stock length is not stock.
    lines.push_back(bar("#5", 1920).qty(2).type("17"));
    bending::stockweights("", lines, stock, nonstock, false);
    EXPECT_EQ(nonstock, 383);
}

TEST_F(StockLengths, BundledTotalsKeepRebarOrStockBarsOnly) {
    using W = bending::Weighttotalsarray;
    Lines lines(1);
    lines.push_back(bar("#5", 1920));  // 40 ft: stock
    lines.push_back(bar("#5", 1872));  // 39 ft
    lines.push_back(BarlineBuilder().qty(5).size("ACC").acclbs(40));
    W t;
    bending::weighttotalsbundled(lines, t, false);
    EXPECT_EQ(t(app::state().core.materialcount, W::allclasses, W::linecount, 1, 1), 2);
    bending::weighttotalsbundled(lines, t, true);
    EXPECT_EQ(t.grandtotalweight(), 83);  // 2 x 40 ft x 1.043
}

}  // namespace
