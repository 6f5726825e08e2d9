// The unit price listing: each line's row priced from the unit price
// table by its price unit and class, the subtotal and total rows after a
// pass, and the three passes of the complete-job report. Read back from
// the row cells and the page model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/units/unitpricing.h"
#include "bending/weights/weights.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/barlist/printbarlist.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/barlistcall.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;
using testsupport::pagetexts;

// Entry 0 stays an empty filler because the listing counts its lines from 1.
std::vector<Barline> list(std::initializer_list<Barline> lines) {
    std::vector<Barline> out(1);
    out.insert(out.end(), lines);
    return out;
}

// 12 #4 straight bars of 25-00: 200 lb.
Barline twelvefours() { return BarlineBuilder().qty(12).size("#4").taglen(1200).mark("S4"); }

// All the tests work on one call: price() fills its price table, row() replaces its lines, and the
// weight and amount build up in it until the totals are printed.
class UnitPrices : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startbarliststate();
        // This flag turns the bar list into the unit price listing, so it must be on before a row
        // is built.
        p().elevenpoint = true;
        surface().StartDoc();
    }
    app::PrintingState& p() { return app::state().printing; }
    platform::Printer& surface() { return printing::printsurface(); }
    // One table row pricing size at "850" a unit of code, straight, light,
    // heavy and stock with their own item numbers.
    void price(const std::string& size, const std::string& code) {
        // The values count from 1: the size, then an item number and a price for each of the four
        // classes, then the unit code in 10.
        std::vector<std::string> row(app::unitpricingvalues + 1);
        row[1] = size;
        row[2] = "STR4";
        row[3] = "850";
        row[4] = "LT4";
        row[5] = "900";
        row[6] = "HVY4";
        row[7] = "950";
        row[8] = "STK4";
        row[9] = "800";
        row[10] = code;
        // Rows 0 and 1 stay blank and the price sits in row 2, so the size has to be searched for.
        // Assigning the whole table also removes the price of the last case.
        call->unitprices.assign(3, std::vector<std::string>(app::unitpricingvalues + 1));
        call->unitprices[2] = row;
    }
    // The priced cells 1 to 9 of line 1 of the lines.
    std::vector<std::string> row(std::vector<Barline> lines) {
        call->lines = std::move(lines);
        // The row is built from the values taken here, so the order of these two calls matters.
        call->portraitlinevalues(1);
        call->barlinerow(1);
        // The end of the range is not included: cells 1 to 9 are returned, and index 0 of the
        // result is cell 1.
        return std::vector<std::string>(call->rowcells.begin() + 1, call->rowcells.begin() + 10);
    }
    std::vector<double> rowsof(const std::string& text) {
        // Only a text that matches in full counts, and its height is turned back into a row at 180
        // units a row.
        std::vector<double> rows;
        for (const auto& c : pagetexts(1))
            if (c.text == text) rows.push_back(c.y1 / 180);
        return rows;
    }

    testsupport::TempRoot root{"C"};
    testsupport::BarlistCall call;
};

TEST_F(UnitPrices, QuantityInThePriceUnitAndTheExtendedAmount) {
    // 12 bars x 25 ft x 0.668 lb = 200.4, which is held as 200. The quantities below build on this
    // figure.
    ASSERT_EQ(bending::lineweightwithwaste(twelvefours()), 200);
    struct Case {
        const char* code;
        const char* quantity;
        const char* unitprice;
        const char* amount;
    };
    const Case cases[] = {
        {"T", "0.100", "850T", "85.00"},         {"t ", "0.100", "850t", "85.00"},
        {"LF", "25.000", "850LF", "21250.00"},   {"EA", "12.000", "850EA", "10200.00"},
        {"KG", "90.719", "850KG", "77111.15"},   {"CWT", "2.000", "850CWT", "1700.00"},
        {"LB", "200.000", "850LB", "170000.00"}, {"", "", "", "???"},
        {"BOX", "BOX", "850BOX", "0.00"},
    };
    for (const Case& c : cases) {
        price("#4", c.code);
        const std::vector<std::string> cells = row(list({twelvefours()}));
        EXPECT_EQ(app::trimnulls(cells[0]), "12") << c.code;
        EXPECT_EQ(cells[1], "") << c.code;
        EXPECT_EQ(app::trimnulls(cells[2]), "S4") << c.code;
        EXPECT_EQ(cells[3], "#4 Gr60") << c.code;
        EXPECT_EQ(app::trimnulls(cells[4]), "25-00") << c.code;
        EXPECT_EQ(cells[5], "STR4") << c.code;
        EXPECT_EQ(cells[6], c.quantity) << c.code;
        EXPECT_EQ(cells[7], c.unitprice) << c.code;
        EXPECT_EQ(cells[8], c.amount) << c.code;
    }
}

TEST_F(UnitPrices, BentLinesArePricedByClassAndDescribedByTheirDimensions) {
    price("#4", "T");
    app::state().settings.zerofeetdash = true;
    Barline sample;
    for (const Barline& line : app::samplebarlines())
        if (app::trimnulls(line.mark.raw()) == "4T1") sample = line;
    // If the mark was not among the sample bars, the line is still empty and the test stops here.
    ASSERT_EQ(app::trimnulls(sample.szgr.raw()), "#4");
    const std::vector<std::string> cells = row(list({sample}));
    // The description shows four dimensions and replaces the rest with "etc".
    EXPECT_EQ(cells[4], "0-05x0-10x1-10x0-10x etc");
    // The expected class is worked out from the sample itself: class 1 takes the heavy price and
    // the others here the light one.
    EXPECT_EQ(cells[5], bending::bentclass(sample) == 1 ? "HVY4" : "LT4");
    EXPECT_EQ(cells[7], (bending::bentclass(sample) == 1 ? "950" : "900") + std::string("T"));

    // A short bend keeps all its dimensions.
    const Barline hook = BarlineBuilder().qty(2).size("#4").taglen(240).mark("B1").type("2").dims({96, 48});
    EXPECT_EQ(row(list({hook}))[4], "2-00x1-00");
}

TEST_F(UnitPrices, AStockLengthBarOfTheJobsBundlingTableTakesTheStockPrice) {
    price("#4", "T");
    // The job's bundling table: 18 values a size row, #4 on row 3, its first
    // pair 6 bars of 25-0.
    std::vector<std::string> table(30 * 18, "0");
    // Row 3 starts at 2 x 18 = 36, and the pair at 44 and 45 is the bar count and its length. The
    // 25-0 equals the length of the bar being priced, which makes it a stock length.
    table[2 * 18 + 8] = "6";
    table[2 * 18 + 9] = "25-0";
    std::string file;
    for (const std::string& value : table) file += value + "\r\n";
    root.writefile("C/ZORVA97/DATA/BUNDLING/J100", file);
    const std::vector<std::string> cells = row(list({twelvefours()}));
    EXPECT_EQ(cells[5], "STK4");
    EXPECT_EQ(cells[7], "800T");
    // 0.100 ton x 800 = 80.00, where the straight price would give 85.00.
    EXPECT_EQ(cells[8], "80.00");
}

TEST_F(UnitPrices, ASizeWithoutAPriceStillCountsItsWeight) {
    price("#5", "T");
    const std::vector<std::string> cells = row(list({twelvefours()}));
    EXPECT_EQ(app::trimnulls(cells[4]), "25-00");
    // Index 5 to 8 are the item, quantity, unit price and amount, and they stay blank without a
    // price row for #4.
    for (int k = 5; k <= 8; ++k) EXPECT_EQ(cells[static_cast<std::size_t>(k)], "") << k;
    EXPECT_EQ(call->unitpriceweight, 200);
    EXPECT_EQ(call->unitpriceamount, 0);
}

TEST_F(UnitPrices, SubtotalFreightAndTax) {
    price("#4", "T");
    // Freight is charged on the tons and taxed with the goods: 40 x 0.100 = 4.00, and (85.00 +
    // 4.00) x 1.10 = 97.90.
    call->freight = "40";
    call->tax = "10% VAT";
    p().toprows = 13;
    p().lineonpage = 0;
    row(list({twelvefours()}));
    call->unitpricetotals();
    // The line at row 15, the subtotal two rows under it, the total four.
    for (const char* text : {"200 lbs", "Tons", "Subtotal", "Freight @ 40 per ton = $4.00"})
        EXPECT_EQ(rowsof(text), std::vector<double>{17}) << text;
    // These two print twice, once on the bar's own row and once on the subtotal row.
    for (const char* text : {"0.100", "85.00"}) EXPECT_EQ(rowsof(text), (std::vector<double>{15, 17})) << text;
    for (const char* text : {"With Shipping & 10% VAT", "Total", "97.90"})
        EXPECT_EQ(rowsof(text), std::vector<double>{21}) << text;
    // The freight text stays on the paper.
    for (const auto& c : pagetexts(1)) EXPECT_GE(c.x1, 0) << c.text;
    // The sums are cleared once printed, so that the next pass starts from nothing.
    EXPECT_EQ(call->unitpriceweight, 0);
    EXPECT_EQ(call->unitpriceamount, 0);
    EXPECT_EQ(p().lineonpage, 5);

    // No freight: "With" and the tax alone; a blank or zero tax: no total row.
    struct Case {
        const char* tax;
        const char* withtext;
        const char* total;
    };
    // Without freight the total is 85.00 x 1.15 = 97.75. The tax is read from the number the text
    // starts with, and zero, a negative number or no text leaves out the total row.
    for (const Case& c : {Case{"15% VAT", "With 15% VAT", "97.75"}, Case{"", nullptr, nullptr},
                          Case{"0% VAT", nullptr, nullptr}, Case{"-5", nullptr, nullptr}}) {
        // A new document keeps the rows of the last case out of the counts.
        surface().StartDoc();
        p().lineonpage = 0;
        call->freight.clear();
        call->tax = c.tax;
        row(list({twelvefours()}));
        call->unitpricetotals();
        EXPECT_EQ(rowsof("Subtotal").size(), 1u) << c.tax;
        EXPECT_EQ(rowsof("Total").size(), c.total ? 1u : 0u) << c.tax;
        if (c.total) {
            EXPECT_EQ(rowsof(c.withtext).size(), 1u) << c.tax;
            EXPECT_EQ(rowsof(c.total).size(), 1u) << c.tax;
        }
        for (const auto& t : pagetexts(1)) EXPECT_EQ(t.text.find("Freight"), std::string::npos);
    }
}

TEST_F(UnitPrices, CompleteJobEndsEachPassWithItsOwnSubtotal) {
    price("#4", "T");
    call->completejob = true;
    call->tagdateheading = "For All Tag Dates";
    call->lines = list({twelvefours(), twelvefours()});
    p().pagenumber = 0;
    p().lineonpage = 0;
    call->portraitbody();
    std::vector<std::string> weights;
    for (const auto& c : pagetexts(1))
        if (c.text.find(" lbs") != std::string::npos) weights.push_back(c.text);
    // Both lines fall in the first pass, 2 x 200 lb. The other two passes have no lines but still
    // end with a subtotal, and the zeros show that the first pass's sums were cleared.
    EXPECT_EQ(weights, (std::vector<std::string>{"400 lbs", "0 lbs", "0 lbs"}));
    EXPECT_EQ(rowsof("Subtotal").size(), 3u);
    // Each line prints 85.00, so 170.00 can only come from the first subtotal.
    EXPECT_EQ(rowsof("170.00").size(), 1u);
    EXPECT_EQ(rowsof("0.00").size(), 2u);
    // The heading prints once for the whole report, not once a pass.
    EXPECT_EQ(rowsof("UNIT PRICE: COMPLETE JOB").size(), 1u);
}

}  // namespace
