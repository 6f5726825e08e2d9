// The weight reports: a totals table by size in pounds or kilograms,
// production against estimate by class, and the releases chart with its
// stock-length columns and line counts; each written whole into the report
// file and compared with a golden file or by its fixed columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/units/materiallookups.h"
#include "bending/weights/weightreports.h"
#include "bending/weights/weighttotals.h"
#include "platform/files/error.h"
#include "bending/weights/reporttesting.h"

namespace {

using W = bending::Weighttotalsarray;
using namespace reporttesting;

using WeightBySize = ReportTest;

TEST_F(WeightBySize, PoundsReport) {
    datafiles::WeightTotals t;
    t(4, 3) = 1234;          // #5 unshipped straight
    t(4, 1) = 66;            // and shipped straight
    t(5, 1) = 500;           // sums to 0: not printed
    t(5, 3) = -500;
    t(13, 4) = 123456789;    // too wide: in millions
    t(17, 3) = 10;           // accessory pieces
    t(20, 1) = 66;
    t(20, 3) = 1234;
    t(20, 4) = 123456789;
    bending::jobweightbysize(t, "Job 123  WALLS", true, false);
    expectgolden("weightbysize.TXT");
    const auto rows = reportlines();
    EXPECT_EQ(rows[2], "NOTE: All figures are LBS (except Accessories)");
    EXPECT_EQ(rows[7], "Total          66              1234 123.456M   123.458M");
    // The release weight report is the same report in pounds.
    const std::string pounds = report();
    bending::reltotalweightreport(t, "Job 123  WALLS", false);
    EXPECT_EQ(report(), pounds);
}

TEST_F(WeightBySize, EmptyTableKilogramsAndLabels) {
    datafiles::WeightTotals t;
    bending::jobweightbysize(t, "H", true, false);
    EXPECT_EQ(reportlines().size(), 6u);

    t(2, 2) = 1000;  // 454 kg
    t(3, 1) = 1;     // converts to 0: blank field, total "0"
    t(17, 3) = 10;   // pieces stay pieces
    bending::jobweightbysize(t, "H", false, false);
    auto rows = reportlines();
    ASSERT_EQ(rows.size(), 6u + 9u);
    EXPECT_EQ(rows[2], "NOTE: All figures are KG. (except Accessories)");
    EXPECT_EQ(rows[7], "10" + std::string(21, ' ') + "454" + std::string(26, ' ') + "454");
    EXPECT_EQ(rows[10], "13" + std::string(52, ' ') + "0");
    EXPECT_EQ(rows[13], "Acc QTY" + std::string(26, ' ') + "10" + std::string(18, ' ') + "10");

    // Row labels by unit and designation.
    struct Case {
        bool inpounds, hardmetric;
        std::vector<std::string> labels;  // rows 1 to 13
    } cases[] = {
        {true, false, {"1/4\"", "3", "4", "5", "6", "7", "8", "9", "10", "11", "14", "18", "Other"}},
        {false, false, {"1/4\"", "10", "13", "16", "19", "22", "25", "29", "32", "36", "43", "57", "Other"}},
        {true, true, {"1/4\"", "3", "10", "15", "6", "20", "25", "9", "30", "35", "45", "55", "Other"}},
        {false, true, {"1/4\"", "10", "10", "15", "19", "20", "25", "29", "30", "35", "45", "55", "Other"}},
    };
    datafiles::WeightTotals all;
    for (int row = 1; row <= 13; ++row) all(row, 1) = 10;
    for (const auto& c : cases) {
        bending::jobweightbysize(all, "H", c.inpounds, c.hardmetric);
        rows = reportlines();
        ASSERT_EQ(rows.size(), 6u + 13u * 3u);
        for (std::size_t r = 0; r < 13; ++r)
            EXPECT_EQ(app::trimnulls(rows[7 + 3 * r].substr(0, 8)), c.labels[r]) << r + 1 << " " << c.hardmetric;
    }
}

class ProdVsEst : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        const int32_t n = app::state().core.materialcount;
        estimate.redim(n, W::fewcoatings);
        production.redim(n, W::fewcoatings);
    }
    // Pieces and tons of an item and class, in part 1 (part 2: shipped).
    static void put(W& a, int32_t item, int cls, double tons, int part = 1) {
        a(item, cls, W::pieces, part, 1) += 1;
        a(item, cls, W::weight, part, 1) += tons;
        if (cls != W::allclasses) put(a, item, W::allclasses, tons, part);
    }
    W estimate, production;
};

TEST_F(ProdVsEst, StandardComparison) {
    const int32_t five = app::findsize("5"), eight = app::findsize("8"), dowel = app::findsize("DWL");
    const int32_t total = app::state().core.materialcount;
    put(estimate, five, W::straight, 12.34);
    put(estimate, eight, W::heavybent, 1);
    put(production, eight, W::heavybent, 4.5);
    put(production, eight, W::heavybent, 2, 2);
    put(estimate, dowel, W::stockmill, 0.46);  // counted as straight
    put(estimate, total, W::straight, 12.8);
    put(estimate, total, W::heavybent, 1);
    put(production, total, W::heavybent, 4.5);
    bending::prodvsestreport("A", estimate, production, "ESTIMATE VERSUS PRODUCTION", "", "JOB 123", false, {});
    expectgolden("prodvsest.TXT");
    EXPECT_EQ(estimate(dowel, W::straight, W::weight, 1, 1), 0.46);
    EXPECT_EQ(estimate(dowel, W::stockmill, W::weight, 1, 1), 0);

    // Shipped only, and unshipped only.
    const std::string line8all = reportlines()[7];
    bending::prodvsestreport("S", estimate, production, "", "", "", false, {});
    EXPECT_EQ(reportlines()[5].substr(12, 24), "     1.0     2.0    -1.0");
    bending::prodvsestreport("u", estimate, production, "", "", "", false, {});
    EXPECT_EQ(reportlines()[5].substr(12, 24), "     1.0     2.5    -1.5");
    EXPECT_EQ(line8all.substr(12, 24), "     1.0     4.5    -3.5");
}

TEST_F(ProdVsEst, SacCodesAndPageBreaks) {
    const int32_t n = 20;
    estimate.redim(n, W::fewcoatings);
    production.redim(n, W::fewcoatings);
    std::vector<std::string> codes(1);
    for (int32_t r = 1; r < n; ++r) {
        codes.push_back("SAC" + std::to_string(r));
        if (r != 7) put(estimate, r, W::straight, r);
    }
    put(estimate, n, W::straight, 171);
    bending::prodvsestreport("A", estimate, production, "", "", "", true, codes);
    const auto rows = reportlines();
    // 19 rows (SAC7 is empty): header, 18 rows, form feed and header, 1 row.
    ASSERT_EQ(rows.size(), 2u + 36u + 3u + 2u);
    EXPECT_EQ(rows[1].substr(0, 8), "SAC CODE");
    EXPECT_EQ(rows[38], "\f");
    EXPECT_EQ(rows[39], rows[0]);
    EXPECT_EQ(rows[40], rows[1]);
    EXPECT_EQ(rows[37].substr(0, 5), "SAC19");
    EXPECT_EQ(rows[42].substr(0, 6), "TOTALS");
    EXPECT_EQ(rows[42].substr(12, 24), "   171.0" + std::string(8, ' ') + "   171.0");

    // A page that ends with its 18th row still gets the page header.
    estimate(19, W::allclasses, W::pieces, 1, 1) = 0;
    bending::prodvsestreport("A", estimate, production, "", "", "", true, codes);
    EXPECT_EQ(reportlines().size(), 2u + 36u + 3u);
}

using ReleasesChart = ReportTest;

TEST_F(ReleasesChart, StockLengthColumnsAndLineCounts) {
    clock.set(9 * 3600.0 + 7 * 60);
    auto& core = app::state().core;
    const int32_t five = app::findsize("5"), eight = app::findsize("8"), total = core.materialcount;
    W weights;
    weights.redim(total, W::fewcoatings);
    bending::Stocklengthtotals stock;
    stock.redim(total);
    for (int32_t item : {five, total}) {
        weights(item, W::allclasses, W::pieces, 1, 1) += 30;
        weights(item, W::allclasses, W::weight, 1, 1) += 626;
        weights(item, W::straight, W::pieces, 1, 1) += 30;
        weights(item, W::straight, W::weight, 1, 1) += 626;
        stock(1, item, 1) += 417;
        stock(1, item, 2) += 20;
    }
    stock(2, eight, 1) = 100;  // a row only for its stock weight
    stock(2, eight, 2) = 1;
    stock(2, total, 1) = 100;
    stock(2, total, 2) = 1;
    stock(5, five, 1) = 3;
    stock(5, eight, 1) = 2;
    stock(5, total, 1) = 99;  // not shown: the total row shows the sum above it
    bending::releaseschartreport({"", "20", "40"}, 2, stock, weights, false, "RELEASES 1-4", "", "", true);
    expectgolden("releaseschart.TXT");
    const std::string text = report();
    EXPECT_EQ(text.substr(text.size() - 13), "  Tot Lines 5");
    int fullrows = 0;
    for (const auto& line : reportlines())
        if (line.find("Lines") == std::string::npos && line != "\f" && !line.empty()) {
            ++fullrows;
            EXPECT_EQ(line.size(), 132u) << line;
        }
    EXPECT_GT(fullrows, 0);

    // Short tons: a small weight shows, only 0 is blank.
    for (int32_t item : {five, total}) weights(item, W::allclasses, W::weight, 1, 1) = 0.04;
    bending::releaseschartreport({"", "20"}, 1, stock, weights, true, "", "", "", false);
    const auto rows = reportlines();
    EXPECT_EQ(rows[1].substr(24, 7), "    TON");
    EXPECT_EQ(rows[3].substr(14, 17), "     30        .0");
    EXPECT_EQ(rows[5].substr(0, 2), "8 ");
    EXPECT_EQ(rows[5].substr(14, 17), "      0          ");
    EXPECT_EQ(report().substr(report().size() - 2), "\r\n");

    EXPECT_THROW(bending::releaseschartreport({"", "20"}, 2, stock, weights, true, "", "", "", false),
                 platform::Error);
}

}  // namespace
