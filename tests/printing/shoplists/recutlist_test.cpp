// The recut list read back from the page model: page 1's table geometry
// under the weight summary, the size break rows, the cells of plain, recut
// and remnant lines (shop bars, recut-to text, a metric shop length holding
// whole pieces), the header's left block and sheet label.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "app/language/text.h"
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
using platform::PrintCommand;
using testsupport::BarlineBuilder;
using Lines = std::vector<Barline>;

class RecutList : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startbarliststate();
        root.makefolder("C/ZORVA97/SYSTEM");
        app::state().settings.printpreview = true;
        ui.onmodal("FVSP", [](platform::Form& f) { f.Hide(); });
        p().blprintopt1 = p().blprintopt2 = -1;
    }
    app::PrintingState& p() { return app::state().printing; }
    void print(Lines lines) {
        call->lines = std::move(lines);
        printing::printrecutlist(call->lines, *call);
    }
    const PrintCommand* find(const std::string& text, int page = 1) {
        texts = printing::printsurface().texts(page);
        for (const auto& c : texts)
            if (app::trimnulls(c.text) == text) return &c;
        return nullptr;
    }
    testsupport::TempRoot root{"C"};
    testsupport::BarlistCall call;
    std::vector<PrintCommand> texts;
};

Barline plain(int qty, const char* size, const char* mark) {
    return BarlineBuilder().qty(qty).size(size).taglen(576).mark(mark);
}

TEST_F(RecutList, FirstPageTablesAndSizeBreaks) {
    print({{}, plain(1, "#4", "A1"), plain(2, "#4", "A2"), plain(3, "#5", "B1")});
    ASSERT_EQ(printing::printsurface().PageCount(), 1);
    // Three summary rows: the headings at row 31, rows 1, 2 and (after the
    // empty size break row 3) row 4 below them.
    const PrintCommand* heading = find("QTY");
    ASSERT_TRUE(heading);
    EXPECT_DOUBLE_EQ(heading->y1, 31 * 180.0);
    struct Where {
        const char* mark;
        int row;
    };
    for (const Where& w : {Where{"A1", 33}, Where{"A2", 35}, Where{"B1", 39}}) {
        const PrintCommand* c = find(w.mark);
        ASSERT_TRUE(c) << w.mark;
        EXPECT_DOUBLE_EQ(c->y1, w.row * 180.0) << w.mark;
        EXPECT_DOUBLE_EQ(c->x1, 17 * 144.0) << w.mark;
    }
    EXPECT_TRUE(find("TOTALS"));
    EXPECT_TRUE(find("Sheet No.:"));
    const PrintCommand* label = find("1 of 1");
    ASSERT_TRUE(label);
    EXPECT_DOUBLE_EQ(label->x1, 91 * 144.0);
    EXPECT_DOUBLE_EQ(label->y1, 8.4 * 180);
    EXPECT_FALSE(find("----RECUT TO----") == nullptr);
}

TEST_F(RecutList, RecutRemnantAndPlainRows) {
    const Barline recut = BarlineBuilder(plain(10, "#5", "R1")).k9(3).rcshoplen(4 * 12 * 40);
    print({{}, recut, BarlineBuilder(plain(4, "#5", "R2")).rccode("R"), plain(2, "#5", "P1")});
    EXPECT_TRUE(find("3"));
    EXPECT_TRUE(find("40-00"));
    EXPECT_TRUE(find("10  @  12-00"));
    Barline shop = recut;
    shop.qty = 3;
    shop.taglen = 4 * 12 * 40;
    EXPECT_TRUE(find(app::trimnulls(app::fitnumber(std::trunc(bending::lineweightwithwaste(shop)), 6))));
    EXPECT_TRUE(find("USE"));
    EXPECT_TRUE(find("REMS"));
    EXPECT_TRUE(find("0"));
    EXPECT_TRUE(find("4  @  12-00"));
    // The plain line: its own quantity and length, no recut-to text.
    const PrintCommand* mark = find("P1");
    ASSERT_TRUE(mark);
    int onrow = 0;
    for (const auto& c : texts)
        if (c.y1 == mark->y1) ++onrow;
    EXPECT_EQ(onrow, 5);  // quantity, size, length, mark, weight: no type, no recut-to
}

TEST_F(RecutList, MetricShopLengthOfWholePieces) {
    app::state().core.currentjob.lenim = "M";
    app::setunitmodes();
    print({{}, BarlineBuilder().qty(6).size("#5").taglen(1000).mark("M1").k9(1).rcshoplen(6000)});
    EXPECT_TRUE(find("19-06"));
    EXPECT_FALSE(find("19-08"));
}

TEST_F(RecutList, HeaderLeftBlock) {
    call.job.Citystzip = "Springfield IL";
    call.release.Matcode = "GA";
    print({{}, plain(1, "#4", "A1")});
    const PrintCommand* city = find("SPRINGFIELD IL");
    ASSERT_TRUE(city);
    EXPECT_DOUBLE_EQ(city->x1, 10 * 144.0);
    EXPECT_DOUBLE_EQ(city->y1, 3 * 1.4 * 180);
    EXPECT_TRUE(find("GALVANIZED"));
    // Each caption starts on the page and ends before its value.
    for (const char* caption : {"Contractor:", "Material For:"}) {
        const PrintCommand* c = find(caption);
        ASSERT_TRUE(c) << caption;
        EXPECT_GE(c->x1, 0);
        EXPECT_LE(testsupport::rightedge(*c), 10.0);
    }
    EXPECT_TRUE(find("Job No.:"));
}

TEST_F(RecutList, PageBreaks) {
    // Two sizes and TOTALS: 13 rows a table on page 1.
    Lines lines(1);
    for (int i = 1; i <= 13; ++i) lines.push_back(plain(1, "#4", ("A" + std::to_string(i)).c_str()));
    lines.push_back(plain(1, "#5", "B1"));  // the left table is full: no break row
    for (int i = 2; i <= 12; ++i) lines.push_back(plain(1, "#5", ("B" + std::to_string(i)).c_str()));
    lines.push_back(plain(1, "#4", "C1"));  // its break row fills the page
    for (int i = 2; i <= 24; ++i) lines.push_back(plain(1, "#4", ("C" + std::to_string(i)).c_str()));
    print(lines);
    const PrintCommand* b1 = find("B1");
    ASSERT_TRUE(b1);
    EXPECT_DOUBLE_EQ(b1->x1, (50 + 17) * 144.0);
    EXPECT_DOUBLE_EQ(b1->y1, 33 * 180.0);
    const PrintCommand* a13 = find("A13");
    ASSERT_TRUE(a13);
    EXPECT_DOUBLE_EQ(a13->y1, 57 * 180.0);
    EXPECT_FALSE(find("C1"));
    // Page 2: headings at row 11, the line first without a break row, 23 rows a table.
    const PrintCommand* c1 = find("C1", 2);
    ASSERT_TRUE(c1);
    EXPECT_DOUBLE_EQ(c1->y1, 13 * 180.0);
    EXPECT_DOUBLE_EQ(c1->x1, 17 * 144.0);
    const PrintCommand* c23 = find("C23", 2);
    ASSERT_TRUE(c23);
    EXPECT_DOUBLE_EQ(c23->y1, 57 * 180.0);
    const PrintCommand* c24 = find("C24", 2);
    ASSERT_TRUE(c24);
    EXPECT_DOUBLE_EQ(c24->x1, (50 + 17) * 144.0);
    EXPECT_DOUBLE_EQ(find("QTY", 2)->y1, 11 * 180.0);
    // The last page gets its header and label; no empty page follows.
    ASSERT_EQ(printing::printsurface().PageCount(), 2);
    EXPECT_TRUE(find("2 of 2", 2));
    EXPECT_TRUE(find("Sheet No.:", 2));
}

}  // namespace
