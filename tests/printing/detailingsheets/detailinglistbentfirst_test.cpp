// The bent-first landscape placing list on the page model: the iron list
// heading and its two rows; the location table (pairs of location and
// piece in "PM" order, bar-key columns with their marks, cells, totals,
// the sign-off boxes) and its fixed room; the picture cells of the bent
// marks (one per mark and size, summed quantities, the grid's geometry and
// its page end) and the merged straight rows with their STOCK and
// CRITICAL markers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "platform/printing/printer.h"
#include "printing/pictures/bendpictureprint.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/core/fvsp.h"
#include "printing/detailingsheets/ironlistheader.h"
#include "printing/core/printprimitives.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using platform::PrintCommand;
using testsupport::BarlineBuilder;

class DetailingListBentFirst : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        core.lengthimperial = core.sizeimperial = true;
        v().programdrive = "C:";
        v().miscfolder = "C:\\ZORVA97\\SYSTEM\\misc\\";
        v().barlistfontname = "Courier";
        v().barlistfontsize = 9.75;
        v().detlandscape = true;
        p().dlbentfirst = -1;
        p().dlrightcolumn = 105;
        surface().StartDoc();
    }
    platform::Printer& surface() { return printing::printsurface(); }
    app::SettingsState& v() { return app::state().settings; }
    app::PrintingState& p() { return app::state().printing; }

    printing::Detailinglistprintout& printout(std::vector<Barline> lines) {
        out = std::make_unique<printing::Detailinglistprintout>(screen, text, text, text, text, text, text, text,
                                                                 text, 0);
        out->printlines = std::move(lines);
        out->printlines.insert(out->printlines.begin(), Barline{});
        out->nototalschart = true;
        out->pagerows = 56;
        out->firstrow();
        p().dlpagestarted = 0;
        p().dlrowcount = 0;
        return *out;
    }
    // The first text on the page that reads so (trailing blanks dropped).
    const PrintCommand* find(const std::string& wanted, int page = 1) {
        for (const PrintCommand& c : surface().pages().at(static_cast<std::size_t>(page) - 1).commands)
            if (c.type == PrintCommand::Type::Text && app::rtrimnulls(c.text) == wanted) return &c;
        return nullptr;
    }
    // The text that reads so at that height (twips).
    const PrintCommand* findy(const std::string& wanted, double y, int page = 1) {
        for (const PrintCommand& c : surface().pages().at(static_cast<std::size_t>(page) - 1).commands)
            if (c.type == PrintCommand::Type::Text && app::rtrimnulls(c.text) == wanted && c.y1 == y) return &c;
        return nullptr;
    }
    int count(const std::string& wanted, int page = 1) {
        int n = 0;
        for (const PrintCommand& c : surface().texts(page)) n += app::rtrimnulls(c.text) == wanted;
        return n;
    }
    // Where a text stands, in columns and rows.
    static double column(const PrintCommand* c) { return c->x1 / 144; }
    static double row(const PrintCommand* c) { return c->y1 / 180; }
    std::vector<PrintCommand> boxes(int page = 1) {
        std::vector<PrintCommand> found;
        for (const PrintCommand& c : surface().pages().at(static_cast<std::size_t>(page) - 1).commands)
            if (c.type == PrintCommand::Type::Box) found.push_back(c);
        return found;
    }
    static Barline bent(const std::string& mark, const std::string& size, int qty, const std::string& note = "") {
        return BarlineBuilder().qty(qty).size(size).taglen(96).mark(mark).type("2").dims({48, 48}).note(note);
    }
    static Barline straight(const std::string& size, int qty, int taglen, const std::string& note = "") {
        return BarlineBuilder().qty(qty).size(size).taglen(taglen).note(note);
    }

    testsupport::TempRoot root{"C"};
    std::vector<Barline> screen;
    std::string text;
    std::unique_ptr<printing::Detailinglistprintout> out;
};

TEST_F(DetailingListBentFirst, IronListHeading) {
    auto& release = app::state().core.currentrelease;
    release.Releasenumber = "123456-001";
    release.datetodeliver = "07/04/26";
    release.notes[8] = "SMITH ";
    release.notes[9] = "CONCRETE";
    app::state().core.currentjob.Jobnumber = "123456";
    std::vector<Barline> lines = {Barline{}, straight("#5", 1, 48, "XP12-NORTH"), straight("#5", 1, 48, "SP12-WEST"),
                                  straight("#5", 1, 48, "XL15-EAST"), straight("#5", 1, 48, "NO DASH")};
    lines[1].structure = "WALL01-A";
    lines[3].structure = "wall01-B";
    lines[4].structure = "FTG";
    EXPECT_EQ(printing::commentcodelist(lines), "12,15");
    EXPECT_EQ(printing::structureprefixlist(lines), "WALL01,FTG");

    int32_t colour = 5, counter = 0, rowat = 0, right = 105;
    printing::printironlistheader(colour, lines, counter, rowat, right);
    EXPECT_EQ(colour, 0);
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(rowat, 4);
    // A blank first note: the title alone, centred on column 52.
    const PrintCommand* title = find(" - IRON LIST");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->y1, 0);
    EXPECT_EQ(title->font.size, 15);
    printing::printfont(15, 0);
    EXPECT_NEAR(title->x1 + surface().TextWidth(" - IRON LIST") / 2, 52 * 144, 1);
    struct Expected {
        const char* text;
        double column, row;
    };
    const Expected expected[] = {{"BED:", 1, 2},        {"123456", 8, 2},      {"JOB NUMBER:", 30, 2},
                                 {"12,15", 42, 2},      {"CODE:", 59, 2},      {"WALL01,FTG", 71, 2},
                                 {"ISSUED:", 85, 2},    {"ID DATE:", 1, 4},    {"456-001", 8, 4},
                                 {"POUR DATE:", 30, 4}, {"07/04/26", 42, 4},   {"TAGGED FOR:", 59, 4},
                                 {"SMITHCONCRETE", 71, 4}};
    for (const Expected& e : expected) {
        const PrintCommand* c = find(e.text);
        ASSERT_NE(c, nullptr) << e.text;
        EXPECT_DOUBLE_EQ(column(c), e.column) << e.text;
        EXPECT_DOUBLE_EQ(row(c), e.row) << e.text;
        EXPECT_TRUE(c->font.bold) << e.text;
    }
}

TEST_F(DetailingListBentFirst, LocationTableOnTheFirstPage) {
    auto& list = printout({
        straight("#5", 3, 48, "XP12-NORTH,W_"),
        straight("#5", 4, 48, "XP12-NORTH,1-3"),
        straight("#5", 2, 48, "SP14-NORTH,W_"),
        straight("#5", 1, 48, "XP12-NORTH,W_"),  // the same pair and key: added
        straight("#6", 6, 48, "XP-"),             // no location, no piece
        straight("#4", 9, 48, "XP7-"),            // a piece but no location
        straight("#5", 1, 48, "PM,7-SOUTH,7"),
        straight("#5", 1, 48, "PM,7-EAST,2"),
    });
    list.printbentfirstheader();

    // NORTH has no "PM" line and sorts first; EAST (2) before SOUTH (7).
    ASSERT_EQ(list.locationpaircount, 4);
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"NORTH", "12"}, {"NORTH", "14"}, {"EAST", "7"}, {"SOUTH", "7"}};
    for (std::size_t j = 0; j < pairs.size(); ++j) {
        EXPECT_EQ(list.locationpairs[j + 1][1], pairs[j].first) << j;
        EXPECT_EQ(list.locationpairs[j + 1][2], pairs[j].second) << j;
    }
    // Columns: two of #5 told apart by their marks, #6 and #4 without one.
    ASSERT_EQ(list.locationkeycount, 4);
    EXPECT_EQ(list.locationgrid[1][1], "#5@@W_");
    EXPECT_EQ(list.locationgrid[1][2], "#5@@1-3");
    EXPECT_EQ(list.locationgrid[1][3], "#6");
    EXPECT_EQ(list.locationgrid[1][4], "#4");

    // Information rows 2 and 4, empty row 6, heading row 8, locations from
    // row 10, then the totals row.
    const double step = 85.0 / 33.0;
    EXPECT_DOUBLE_EQ(row(find("LOCATION")), 8);
    EXPECT_DOUBLE_EQ(column(find("PIECE MARK")), 94);
    const PrintCommand* key = find("#5");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->angle, 900);
    EXPECT_DOUBLE_EQ(row(key), 9.2);
    EXPECT_NEAR(column(key), 7 + step, 1e-9);
    const PrintCommand* w = find(" _W_");
    const PrintCommand* range = find("1-3");
    ASSERT_NE(w, nullptr);
    ASSERT_NE(range, nullptr);
    EXPECT_DOUBLE_EQ(row(w), 5.6);
    EXPECT_DOUBLE_EQ(row(range), 5.6);
    EXPECT_EQ(w->angle, 0);
    EXPECT_EQ(w->font.size, 6.5);

    // Each location row shows its "PM" piece range and its piece number.
    EXPECT_DOUBLE_EQ(row(find("12")), 10);
    EXPECT_DOUBLE_EQ(row(find("14")), 12);
    const PrintCommand* eastrange = findy("2", 14 * 180);  // EAST's range
    ASSERT_NE(eastrange, nullptr);
    EXPECT_DOUBLE_EQ(column(eastrange), 2);
    EXPECT_EQ(list.lastlocationrow, 5);
    EXPECT_DOUBLE_EQ(row(find("TOTALS")), 18);
    // NORTH/12 under " _W_": 3 + 1; the unplaced #6 counts in its total only.
    EXPECT_EQ(list.locationgrid[2][1], "4");
    EXPECT_EQ(list.locationgrid[3][1], "2");
    EXPECT_EQ(list.locationgrid[2][2], "4");
    EXPECT_EQ(list.locationgrid[100][1], "6");
    EXPECT_EQ(list.locationgrid[100][3], "6");
    EXPECT_EQ(list.locationgrid[100][4], "");
    EXPECT_EQ(count("6"), 2);  // the #5 W_ total and the #6 total, nowhere else
    EXPECT_EQ(find("9"), nullptr);

    for (const char* caption : {"Done By:", "Checked By:", "Delivered By:", "Received By:"})
        EXPECT_DOUBLE_EQ(row(find(caption)), 60.1) << caption;
    EXPECT_EQ(list.blockheadrow, 22);

    // Later pages: the heading only, the block from row 8.
    surface().NewPage();
    p().dlrowcount = 0;
    list.printbentfirstheader();
    EXPECT_EQ(find("LOCATION", 2), nullptr);
    EXPECT_NE(find(" - IRON LIST", 2), nullptr);
    EXPECT_EQ(list.blockheadrow, 8);
}

TEST_F(DetailingListBentFirst, LocationTableKeepsToItsRoom) {
    std::vector<Barline> lines;
    for (int i = 1; i <= 120; ++i)
        lines.push_back(straight("#5", 1, 48, "XP" + std::to_string(i) + "-L" + std::to_string(i)));
    for (int i = 1; i <= 40; ++i) lines.push_back(straight("S" + std::to_string(i), 2, 48, "SL1-L1"));
    auto& list = printout(lines);
    list.printbentfirstheader();
    EXPECT_EQ(list.locationpaircount, 100);
    EXPECT_EQ(list.locationkeycount, 33);
    // Pairs 99 and 100 have no row but count in the total, which they
    // never overwrite; the printed table stops at row 99.
    EXPECT_EQ(list.locationgrid[100][1], "100");
    EXPECT_EQ(list.lastlocationrow, 99);
    EXPECT_NE(find("TOTALS"), nullptr);

    // A table that long still leaves one cell a column.
    list.startpicturecells();
    EXPECT_EQ(list.cellspercolumn, 1);
}

TEST_F(DetailingListBentFirst, PictureCellsOnePerMarkAndSize) {
    root.writefile("C/ZORVA97/SYSTEM/pix/T2.PCS", std::string(1600, '\0').replace(0, 1, "\x80"));
    auto& list = printout({
        bent("B1", "#5", 2, "XP1-NORTH"),
        bent("B1", "#5", 3, "XP1-SOUTH"),
        bent("B1", "#6", 1),
        bent("B1", "#5", 1),  // a third of B1 #5 later: counted, not shown
        bent("Q1", "#4", 1000),
        bent("Q2", "#4", 100),
        bent("Q3", "#4", 99),
    });
    list.lineloop();
    ASSERT_EQ(surface().PageCount(), 1);
    // Two locations: seven cells a column, the first at x 1512, y 4032.
    EXPECT_EQ(list.cellspercolumn, 7);
    EXPECT_EQ(list.bentmarkcount, 5);
    EXPECT_EQ(count("B1"), 2);
    EXPECT_EQ(list.bentmarks[1][2], "6");
    EXPECT_EQ(list.bentmarks[2][2], "1");
    EXPECT_EQ(count("6"), 1);

    // The picture as printbendpicture draws it at (1512, 4032), half size.
    std::vector<PrintCommand> cellpage = boxes();
    surface().StartDoc();
    geometry::Picturelabels labels{};
    labels[12] = "2";
    printing::printbendpicture(labels, 1512, 4032, 0.5, 0);
    const std::vector<PrintCommand> alone = boxes();
    ASSERT_FALSE(alone.empty());
    bool found = false;
    for (const PrintCommand& b : cellpage)
        found = found || (b.x1 == alone[0].x1 && b.y1 == alone[0].y1 && b.x2 == alone[0].x2 && b.y2 == alone[0].y2);
    EXPECT_TRUE(found);
    bool cellbox = false;
    auto at = [](double a, double b) { return std::abs(a - b) < 1e-6; };
    for (const PrintCommand& b : cellpage)
        cellbox = cellbox || (at(b.x1, 0) && at(b.y1, 4032) && at(b.x2, 3456) && at(b.y2, 4968));
    EXPECT_TRUE(cellbox);

}

TEST_F(DetailingListBentFirst, CellTextsAndStraightRowTexts) {
    auto& list = printout({
        bent("B1", "#5", 2, "XP1-NORTH"),
        bent("B1", "#5", 3, "XP1-SOUTH"),
        bent("Q1", "#4", 1000),
        bent("Q2", "#4", 100),
        bent("Q3", "#4", 99),
        straight("#5", 1, 240, "STK-"),
        straight("#5", 2, 240),
        straight("#5", 3, 240),
        straight("#6", 4, 240, "SCREW-"),
        straight("#6", 5, 360, "CRANE-STK"),
        straight("#7", 5, 360, "PLAIN-"),
    });
    list.lineloop();
    // The mark at the cell's text position, the quantity ending near the
    // same place: 1000 one tenth left of 100, 100 one tenth left of 99.
    const PrintCommand* mark = find("B1");
    ASSERT_NE(mark, nullptr);
    EXPECT_DOUBLE_EQ(mark->x1, 72);
    EXPECT_DOUBLE_EQ(mark->y1, 4464);
    EXPECT_TRUE(mark->font.italic);
    ASSERT_NE(findy("5", 4464), nullptr);
    EXPECT_DOUBLE_EQ(findy("5", 4464)->x1, 9 * 144);
    EXPECT_DOUBLE_EQ(find("1000")->x1, 7 * 144);
    EXPECT_DOUBLE_EQ(find("100")->x1, 8 * 144);
    EXPECT_DOUBLE_EQ(find("99")->x1, 9 * 144);
    EXPECT_DOUBLE_EQ(find("1000")->font.size, 7.2);

    // Straight rows: three #5 of one length in one row, 6 bars; the notes
    // give STOCK and (CR anywhere, no STK) CRITICAL.
    const PrintCommand* six = find("    6");
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(count("    1"), 0);
    EXPECT_EQ(count("    2"), 0);
    EXPECT_EQ(count("STOCK"), 2);
    EXPECT_EQ(count("CRITICAL"), 1);
    EXPECT_DOUBLE_EQ(row(find("STOCK")), list.blockheadrow + 2);
    EXPECT_DOUBLE_EQ(row(find("CRITICAL")), list.blockheadrow + 4);
    EXPECT_EQ(list.printlines[7].qty, 0);
    EXPECT_EQ(list.printlines[8].qty, 0);
    bool length = false;
    for (const PrintCommand& c : surface().texts(1)) length = length || c.text.find(" 5-00") != std::string::npos;
    EXPECT_TRUE(length);

}

// A bar written by its bare number ("5") is the bar "#5": one location
// column, one picture cell and one straight row, whichever form comes
// first; each keeps the size as first written.
TEST_F(DetailingListBentFirst, ABarWrittenByItsBareNumberIsItsSize) {
    root.writefile("C/ZORVA97/SYSTEM/pix/T2.PCS", std::string(1600, '\0').replace(0, 1, "\x80"));
    const struct {
        const char* first;
        const char* other;
    } forms[] = {{"#5", "5"}, {"5", "#5"}, {"5", "5"}};
    for (const auto& f : forms) {
        SCOPED_TRACE(std::string(f.first) + " then " + f.other);
        surface().StartDoc();
        auto& list = printout({
            straight(f.first, 3, 48, "XP12-NORTH,W_"),
            straight(f.other, 1, 48, "XP12-NORTH,W_"),
            bent("B1", f.first, 2, "XP1-NORTH"),
            bent("B1", f.other, 3, "XP1-SOUTH"),
            straight(f.first, 2, 240),
            straight(f.other, 4, 240),
        });
        list.lineloop();
        // Columns: the marked straight bars, then the bent mark's size.
        EXPECT_EQ(list.locationkeycount, 2);
        EXPECT_EQ(list.locationgrid[1][1], std::string(f.first) + "@@W_");
        EXPECT_EQ(list.locationgrid[100][1], "4");
        EXPECT_EQ(list.locationgrid[1][2], f.first);
        EXPECT_EQ(list.locationgrid[100][2], "5");
        ASSERT_EQ(list.bentmarkcount, 1);
        EXPECT_EQ(list.bentmarks[1][2], "5");
        EXPECT_EQ(count("B1"), 1);
        // Straight rows: 3 + 1 at 1-00 and 2 + 4 at 5-00.
        EXPECT_EQ(count("    4"), 1);
        EXPECT_EQ(count("    6"), 1);
        for (const char* part : {"    1", "    2", "    3"}) EXPECT_EQ(count(part), 0) << part;
    }
}

TEST_F(DetailingListBentFirst, FullGridEndsThePage) {
    std::vector<Barline> lines;
    for (int i = 1; i <= 22; ++i) lines.push_back(bent("M" + std::to_string(i), "#5", 1, i <= 11 ? "XP1-NORTH" : "XP2-SOUTH"));
    auto& list = printout(lines);
    list.lineloop();
    ASSERT_EQ(surface().PageCount(), 2);
    EXPECT_NE(find("M21", 1), nullptr);
    EXPECT_EQ(find("M22", 1), nullptr);
    const PrintCommand* next = find("M22", 2);
    ASSERT_NE(next, nullptr);
    // A new grid: the first cell's place again, under the heading at row 8.
    EXPECT_DOUBLE_EQ(next->y1, 4464);
    EXPECT_DOUBLE_EQ(row(find("Qty", 2)), 8);
    EXPECT_EQ(count("Qty", 2), 1);
    EXPECT_EQ(find("LOCATION", 2), nullptr);
    EXPECT_DOUBLE_EQ(row(find("BED:", 2)), 2);
}

}  // namespace
