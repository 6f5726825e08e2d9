// One landscape copy printed whole and read back from the page model: the
// section flow (mesh-only and straight-only lists, settings lines 78 and
// 393, the restart that moves the summary to a page of its own), the
// straight bar slots and blocks, the header's sheet line, bar list number
// and material text, the weight summary's rows and columns, and the mesh,
// notes, stamp and weight-note rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/units/materiallookups.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "bending/marks/accessorylines.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/landscape/landscapebarlist.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/barlistcall.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using platform::PrintCommand;
using testsupport::BarlineBuilder;
using testsupport::findtext;
using Lines = std::vector<Barline>;

// A bent bar is one with a type. The length of 480 quarter inches is 10 feet, and side A of 48 is
// 1 foot.
Barline bent(int qty, const char* size, const std::string& mark) {
    return BarlineBuilder().qty(qty).size(size).type("17").taglen(480).mark(mark).dim('A', 48);
}
// Leaving the type blank is what makes the bar straight; the slot test further down sorts the
// lines by the same sign.
Barline straight(int qty, const char* size, const std::string& mark) {
    return BarlineBuilder().qty(qty).size(size).taglen(480).mark(mark);
}

// Offers two ways in: print() runs a whole copy with its counting, restarts and preview, while
// copy() builds the object alone so a test can call single routines in the order it chooses. Pages
// are read by number, so a test must keep track of the pages it has opened.
class LandscapeCopy : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startbarliststate();
        // The header writes the bar list number back to PARMS.TXT in this folder, so the folder
        // must be there first.
        root.makefolder("C/ZORVA97/SYSTEM");
        auto& core = app::state().core;
        const auto mesh = static_cast<std::size_t>(app::lastmaterialindex() + 1);
        core.materialtable[mesh].category = "M";
        core.materialtable[mesh].mat6 = "MESH1";
        core.materialtable[mesh].mat12 = "MESH 6X6";
        core.materialtable[mesh].wtfactor = "Q";
        // The mesh weight follows from this: three pieces at 20 pounds give the 60 expected in the
        // summary tests.
        core.materialtable[mesh].lbsperunit = 20;
        app::countmaterials();
        settings().barlistfontname = "Courier";
        settings().barlistfontsize = 10.5;
        // The preview shows the finished document, which stays to be read.
        settings().printpreview = true;
        // The preview is a modal form; hiding it at once lets print() return without anybody to
        // close it.
        ui.onmodal("FVSP", [](platform::Form& f) { f.Hide(); });
        p().barliststyle = p().blstyle = 4;
        p().barlistdate = "12/12/26";
    }
    app::PrintingState& p() { return app::state().printing; }
    app::SettingsState& settings() { return app::state().settings; }
    platform::Printer& surface() { return printing::printsurface(); }

    void print(Lines lines) {
        call->lines = std::move(lines);
        printing::printlandscapebarlist(call->lines, *call, 1, 1, "", 1, false);
    }
    // The copy's object over the lines, drawing, for its routines.
    printing::Landscapebarlistprintout& copy(Lines lines) {
        call->lines = std::move(lines);
        object = std::make_unique<printing::Landscapebarlistprintout>(*call, 1, 1, "", 1, false);
        p().landscapedrawing = true;
        p().lineonpage = 0;
        if (!surface().documentopen()) surface().StartDoc();
        return *object;
    }
    std::vector<std::string> words(int page) {
        std::vector<std::string> out;
        for (const auto& c : surface().texts(page)) out.push_back(c.text);
        return out;
    }
    bool has(int page, const std::string& text) {
        const auto w = words(page);
        return std::find(w.begin(), w.end(), text) != w.end();
    }
    // The pointer returned points into the member texts. The next find(), or any other assignment
    // to texts, makes it invalid, so callers finish with one result before they look for another.
    const PrintCommand* find(int page, const std::string& text) {
        texts = surface().texts(page);
        return findtext(texts, text);
    }
    bool startswith(int page, const std::string& head) {
        // A search with rfind from position 0 can match only at the start of the text.
        for (const auto& w : words(page))
            if (w.rfind(head, 0) == 0) return true;
        return false;
    }
    // The page's row of the landscape line (eighths).
    static double rowof(int line) { return 2.0 * line + 11; }

    testsupport::TempRoot root{"C"};
    testsupport::BarlistCall call;
    std::unique_ptr<printing::Landscapebarlistprintout> object;
    std::vector<PrintCommand> texts;
};

TEST_F(LandscapeCopy, MeshAndAccessoriesAlone) {
    print({{}, BarlineBuilder().qty(3).size("MESH1").taglen(480).mark("M1"),
           BarlineBuilder().qty(12).size("ACC").accdesc("CHAIRS").accunits("Pcs")});
    ASSERT_EQ(surface().PageCount(), 1);
    for (const char* heading : {"QTY", "MESH", "LENGTH", "MARK", "LB"}) EXPECT_TRUE(has(1, heading)) << heading;
    EXPECT_FALSE(has(1, "TYP"));
    EXPECT_FALSE(has(1, "SZ/GR"));
    EXPECT_TRUE(has(1, "MESH 6X6"));
    // The accessory row: no quantity, its text from column 6.0.
    const PrintCommand* accessory = nullptr;
    // The texts are kept in the member so that the pointer stays good after the loop; has() works
    // on its own copies and does not disturb it.
    texts = surface().texts(1);
    for (const auto& c : texts)
        if (c.text.rfind("Accessories:", 0) == 0) accessory = &c;
    ASSERT_TRUE(accessory);
    EXPECT_NE(accessory->text.find("CHAIRS"), std::string::npos);
    EXPECT_NEAR(accessory->x1, (6.0 + 3) * 144, 1e-6);
    // Texts are compared whole, so this rules out a quantity cell of 12 but not the number inside
    // the accessory text.
    EXPECT_FALSE(has(1, "12"));

    // Accessories alone: no MESH heading row.
    print({{}, BarlineBuilder().qty(12).size("ACC").accdesc("CHAIRS").accunits("Pcs")});
    EXPECT_FALSE(has(1, "MESH"));
    EXPECT_TRUE(startswith(1, "Accessories:"));
}

TEST_F(LandscapeCopy, StraightBarsAloneStartAtTheStraightSection) {
    print({{}, straight(2, "#5", "S1"), straight(3, "#5", "S2")});
    ASSERT_EQ(surface().PageCount(), 1);
    EXPECT_FALSE(has(1, "TYP"));
    const auto w = words(1);
    EXPECT_EQ(std::count(w.begin(), w.end(), "SIZE"), 4);  // the summary's and the three blocks
    EXPECT_TRUE(has(1, "S1"));
    EXPECT_TRUE(has(1, "WEIGHT SUMMARY (LBS)"));
    // The blocks follow the weight summary: below its TOTALS row.
    ASSERT_TRUE(find(1, "TOTALS"));
    const double totals = find(1, "TOTALS")->y1;
    ASSERT_TRUE(find(1, "S1"));
    // Positions grow down the page, so a greater y1 means lower.
    EXPECT_GT(find(1, "S1")->y1, totals);
}

TEST_F(LandscapeCopy, MeshOnAPageOfItsOwnCountsOnePageLess) {
    // Puts the mesh on a page after the bars. That page has no sheet line and is left out of the
    // total, which is why the first one reads 1 of 1 although two pages are printed.
    testsupport::setting(78, "Y");
    print({{}, bent(2, "#5", "B1"), bent(2, "#5", "B2"), BarlineBuilder().qty(3).size("MESH1").taglen(480).mark("M1")});
    ASSERT_EQ(surface().PageCount(), 2);
    EXPECT_TRUE(has(1, "1 of 1"));
    EXPECT_FALSE(has(1, "M1"));
    EXPECT_TRUE(has(2, "M1"));
    EXPECT_TRUE(has(2, "ACCESSORIES"));
    EXPECT_FALSE(has(2, "Sheet No.:"));
}

TEST_F(LandscapeCopy, LightBentBarsStartANewPage) {
    testsupport::setting(393, "5");
    // The limit of 5 lies between the two sizes: the #8 bars stay on the first page and the first
    // #4 starts the next. Unlike a separate mesh page, this one counts as a sheet.
    print({{}, bent(2, "#8", "H1"), bent(2, "#8", "H2"), bent(2, "#4", "L1"), bent(2, "#4", "L2")});
    ASSERT_EQ(surface().PageCount(), 2);
    EXPECT_TRUE(has(1, "H2"));
    EXPECT_FALSE(has(1, "L1"));
    EXPECT_TRUE(has(2, "L1"));
    EXPECT_TRUE(has(2, "TYP"));  // the bar headings again
    EXPECT_TRUE(has(2, "2 of 2"));
}

TEST_F(LandscapeCopy, NoRoomForTheStraightBarsMovesTheSummaryToPageOne) {
    // Short pages and enough sizes that the weight summary fills page 1.
    testsupport::setting(138, "Y");
    testsupport::setting(463, "Y");
    Lines lines(1, Barline{});
    lines.push_back(BarlineBuilder().qty(3).size("MESH1").taglen(480).mark("M1"));
    const char* sizes[] = {"#3", "#4", "#5", "#6", "#7", "#8", "#9", "#10", "#11", "#14", "#18"};
    for (int k = 0; k < 11; ++k) lines.push_back(straight(1, sizes[k], "S" + std::to_string(k + 1)));
    for (int k = 0; k < 11; ++k) lines.push_back(straight(1, sizes[k], "T" + std::to_string(k + 1)));
    // Brings the two bars of each size together, leaving the placeholder and the mesh line in
    // front. The order is that of the texts, so #10 comes before #3, and the stable sort keeps
    // each S bar ahead of its T bar.
    std::stable_sort(lines.begin() + 2, lines.end(),
                     [](const Barline& a, const Barline& b) { return a.szgr.text() < b.szgr.text(); });
    // Starts off so that the check after printing shows the run itself turned it on, when the
    // straight bars found no room below the summary.
    settings().opt077 = false;
    print(lines);
    EXPECT_TRUE(settings().opt077);
    ASSERT_GE(surface().PageCount(), 2);
    EXPECT_TRUE(has(1, "TOTALS"));
    EXPECT_FALSE(has(1, "S1"));
    EXPECT_TRUE(has(2, "S1"));
    EXPECT_FALSE(has(2, "TOTALS"));
}

TEST_F(LandscapeCopy, StraightSlotsAndBlocks) {
    Lines ten(1);
    for (int i = 1; i <= 10; ++i) ten.push_back(straight(i, "#5", "S" + std::to_string(i)));
    auto& l = copy(ten);
    p().lineonpage = 4;  // 20 lines left
    l.landscapestraightsetup();
    // Three blocks side by side over the 20 lines left give 60 slots.
    EXPECT_EQ(l.slotcount, 60);
    for (int i = 1; i <= 10; ++i) EXPECT_FALSE(l.landscapestraightslot(i));
    l.landscapestraightblock();
    // Ten bars over three blocks need four rows, filled 4, 4 and 2. The block then takes two lines
    // more than its rows, so the counter goes from 4 to 10.
    EXPECT_EQ(l.rowsperblock, 4);
    EXPECT_EQ(p().lineonpage, 4 + 4 + 2);
    // Filled down: block 2 begins with line 5, block 3 with line 9.
    struct Where {
        const char* mark;
        int block, row;
    };
    for (const Where& w : {Where{"S1", 1, 1}, Where{"S4", 1, 4}, Where{"S5", 2, 1}, Where{"S9", 3, 1},
                           Where{"S10", 3, 2}}) {
        const PrintCommand* c = find(1, w.mark);
        ASSERT_TRUE(c) << w.mark;
        // Marks stand at column 18 of their block: for S9 in block 3 that is 34 * 2 + 18 + 3 = 89.
        EXPECT_NEAR(c->x1, (34 * (w.block - 1) + 18 + 3) * 144, 1e-6) << w.mark;
        EXPECT_DOUBLE_EQ(c->y1, rowof(4 + w.row) * 180) << w.mark;
    }

    // A size change between straight lines leaves one blank slot, after a
    // bent line none; a vary-group start takes two.
    struct Case {
        Lines lines;
        std::vector<int32_t> slots;
    };
    const Case cases[] = {
        {{{}, straight(1, "#5", "A"), straight(1, "#5", "B"), straight(1, "#6", "C")}, {1, 2, 0, 3}},
        {{{}, bent(1, "#5", "A"), straight(1, "#6", "B")}, {2}},
        {{{}, BarlineBuilder(straight(1, "#5", "A")).varygroup(4), BarlineBuilder(straight(1, "#5", "B")).varygroup(4)},
         {-1, 1, 2}},
    };
    for (const Case& c : cases) {
        auto& k = copy(c.lines);
        k.landscapestraightsetup();
        for (int i = 1; i < static_cast<int>(c.lines.size()); ++i)
            if (app::isblank(c.lines[static_cast<std::size_t>(i)].typ.raw())) k.landscapestraightslot(i);
        // Slots are numbered from 1, so the first entry is passed over and exactly the filled ones
        // are compared.
        EXPECT_EQ(std::vector<int32_t>(k.slots.begin() + 1, k.slots.begin() + 1 + k.filled), c.slots);
    }
}

TEST_F(LandscapeCopy, SheetLineOfTheHeader) {
    auto& l = copy({{}});
    l.totalpages = 3;
    for (int n = 1; n <= 3; ++n) {
        surface().NewPage();
        l.pagenumber = static_cast<int16_t>(n);
        l.landscapeheader();
        const std::string value = std::to_string(n) + " of 3";
        const PrintCommand* c = find(surface().PageCount(), value);
        ASSERT_TRUE(c) << value;
        // The sheet value is set by its right edge, so it ends at the same column however many
        // digits the numbers have.
        EXPECT_NEAR(testsupport::rightedge(*c), 100 + 3, 1e-6);
        EXPECT_TRUE(has(surface().PageCount(), "Sheet No.:"));
    }
    // With this line on, the first page is not numbered but tells how many sheets follow: three
    // pages give 2 Sheets, and page 2 becomes 1 of 2. With two pages in all the word turns
    // singular.
    testsupport::setting(232, "Y");
    surface().NewPage();
    l.pagenumber = 1;
    l.landscapeheader();
    EXPECT_TRUE(has(surface().PageCount(), "2 Sheets"));
    surface().NewPage();
    l.pagenumber = 2;
    l.landscapeheader();
    EXPECT_TRUE(has(surface().PageCount(), "1 of 2"));
    l.totalpages = 2;
    surface().NewPage();
    l.pagenumber = 1;
    l.landscapeheader();
    EXPECT_TRUE(has(surface().PageCount(), "1 Sheet"));
}

TEST_F(LandscapeCopy, BarListNumberRunsOnAndIsSaved) {
    testsupport::setting(37, "500");
    auto& l = copy({{}});
    const std::string before = settings().parmslines[37];
    // The counting pass must not use up a number: neither the option nor its settings line may
    // change before the drawing pass.
    p().landscapedrawing = false;
    l.landscapeheader();
    EXPECT_EQ(settings().opt037, 500);
    EXPECT_EQ(settings().parmslines[37], before);
    p().landscapedrawing = true;
    l.landscapeheader();
    EXPECT_TRUE(has(1, "Bar List No:"));
    EXPECT_TRUE(has(1, " 500"));
    // The number printed is the old one, and only then does the option go up. The saved line holds
    // the 500 just used, while the running option already stands at 501.
    EXPECT_EQ(settings().opt037, 501);
    std::ifstream in(root.host("C/ZORVA97/SYSTEM/PARMS.TXT"), std::ios::binary);
    std::string line;
    for (int n = 1; n <= 37 && std::getline(in, line); ++n) {
    }
    // The value takes columns 41 to 44, right-aligned. The call throws if the line is shorter than
    // 40 characters, so an incomplete file fails the test here.
    EXPECT_EQ(line.substr(40, 4), " 500");
    surface().NewPage();
    l.landscapeheader();
    EXPECT_TRUE(has(2, " 501"));
}

TEST_F(LandscapeCopy, LeftBlockOfTheHeader) {
    auto& l = copy({{}});
    settings().coatingoption = 1;
    call.release.Matcode = "EP";
    call.release.grade = "60";
    // The text after mat= is put in capitals and added behind the coating name and the grade.
    call.release.notes[10] = "mat=FX epoxy";
    call.job.Citystzip = "SPRINGFIELD IL";
    l.landscapeheader();
    EXPECT_TRUE(has(1, "EPOXY, GRADE 60 FX EPOXY"));
    const PrintCommand* city = find(1, "SPRINGFIELD IL");
    ASSERT_TRUE(city);
    // The rows of the left block are 1.4 units apart; the city is on the third, at 3 * 1.4 * 180 =
    // 756.
    EXPECT_DOUBLE_EQ(city->y1, 3 * 1.4 * 180);
    EXPECT_NEAR(city->x1, (43 + 3) * 144, 1e-6);
    const PrintCommand* caption = find(1, "Location:");
    ASSERT_TRUE(caption);
    EXPECT_NEAR(testsupport::rightedge(*caption), 42 + 3, 1e-6);

    // A blank grade leaves the coating name alone; line 121 moves the blocks.
    call.release.grade = "";
    call.release.notes[10] = "";
    // Moves the location block to the left: the caption now ends at column 8 instead of 42, with
    // the value still starting one column after it.
    testsupport::setting(121, "Y");
    surface().NewPage();
    l.landscapeheader();
    // An exact match, so nothing else may follow the coating name in that text.
    EXPECT_TRUE(has(2, "EPOXY"));
    caption = find(2, "Location:");
    ASSERT_TRUE(caption);
    EXPECT_NEAR(testsupport::rightedge(*caption), 8 + 3, 1e-6);
    city = find(2, "SPRINGFIELD IL");
    ASSERT_TRUE(city);
    EXPECT_NEAR(city->x1, (9 + 3) * 144, 1e-6);
}

TEST_F(LandscapeCopy, WeightSummaryRows) {
    // TOTALS prints even when no line has pieces; mesh sizes get no row
    // and no weight without line 534.
    auto& l = copy({{}, BarlineBuilder().qty(0).size("#5").taglen(480).mark("Z")});
    // The totals must be gathered before the summary prints, since the summary only shows what
    // they hold. The tests below keep this order.
    l.landscapeweighttotals();
    l.landscapeweightsummary();
    EXPECT_TRUE(has(1, "TOTALS"));
    EXPECT_TRUE(has(1, "WEIGHT SUMMARY (LBS)"));

    surface().NewPage();
    // From here on l refers to an object that no longer exists; only m may be used.
    auto& m = copy({{}, straight(4, "#5", "S1"), BarlineBuilder().qty(3).size("MESH1").taglen(480).mark("M1")});
    m.landscapeweighttotals();
    m.landscapeweightsummary();
    EXPECT_TRUE(has(2, "#5 Gr 60"));
    EXPECT_FALSE(has(2, "MESH 6X6"));
    EXPECT_FALSE(has(2, "102"));
    testsupport::setting(534, "Y");
    surface().NewPage();
    // The mesh setting changes what is added up, so the totals are gathered again before the
    // summary is printed a second time.
    m.landscapeweighttotals();
    m.landscapeweightsummary();
    EXPECT_TRUE(has(3, "102"));  // 42 pounds of #5 and 60 of mesh
}

TEST_F(LandscapeCopy, StockColumnAndLines) {
    testsupport::setting(545, "Y");
    testsupport::setting(591, "Y");
    auto& l = copy({{}, straight(4, "#5", "S1")});
    l.linesoption = true;
    l.landscapeweighttotals();
    // With both the stock column and the line counts shown, the five column groups stand 17 apart:
    // 13, 30, 47, 64 and 81.
    EXPECT_EQ(l.columnstep, 17);
    l.landscapeweightsummary();
    // The leading blanks belong to the printed texts, so they have to match, and the positions
    // below are those of the blanks and not of the first letter.
    for (const char* heading : {"HEAVY BENT", " LIGHT BENT", "  STRAIGHT", "   STOCK", "   TOTAL"}) {
        const PrintCommand* c = find(1, heading);
        ASSERT_TRUE(c) << heading;
    }
    const double columns[] = {13, 30, 47, 64, 81};
    const char* headings[] = {"HEAVY BENT", " LIGHT BENT", "  STRAIGHT", "   STOCK", "   TOTAL"};
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(find(1, headings[k])->x1, (columns[k] + 3) * 144, 1e-6) << headings[k];
    const auto w = words(1);
    EXPECT_EQ(std::count(w.begin(), w.end(), "Lin"), 5);
    const PrintCommand* lin = nullptr;
    // Read again because find() has refilled texts; the pointer kept from this loop must not be
    // followed by another find().
    texts = surface().texts(1);
    for (const auto& c : texts)
        if (c.text == "Lin") lin = &c;  // the last: the TOTAL column's
    ASSERT_TRUE(lin);
    // The TOTAL group starts at 81, so its Lin heading ends 14 columns in, at 95, and its Qty 2
    // columns in, at 83.
    EXPECT_NEAR(testsupport::rightedge(*lin), 95 + 3, 1e-6);
    // 4 pieces of #5 make the TOTAL column's Qty at 83.
    bool total = false;
    for (const auto& c : surface().texts(1))
        if (c.text == "4" && std::abs(testsupport::rightedge(c) - (83 + 3)) < 1e-6) total = true;
    EXPECT_TRUE(total);
}

// A bar written by its bare number ("5") is the bar "#5": with or without
// the stock column and the line counts, one row holds all its pieces.
TEST_F(LandscapeCopy, ABarWrittenByItsBareNumberIsOneSummaryRow) {
    const struct {
        const char* layout;
        bool stock, lines;
    } layouts[] = {{"neither", false, false}, {"stock column", true, false}, {"line counts", false, true}};
    const struct {
        const char *first, *others;
    } forms[] = {{"#5", "5"}, {"5", "#5"}, {"5", "5"}};
    int page = 0;
    for (const auto& layout : layouts)
        for (const auto& f : forms) {
            SCOPED_TRACE(std::string(layout.layout) + ": " + f.first + " then " + f.others);
            // Set in both directions, because the value from the previous layout would otherwise
            // still hold.
            testsupport::setting(545, layout.stock ? "Y" : "N");
            auto& l = copy({{}, straight(3, f.first, "A1"), straight(4, f.others, "A2"), straight(6, f.others, "A3")});
            l.linesoption = layout.lines;
            // The first copy() opens the document with its page 1, so only later rounds need a
            // page of their own. The counter must keep step, as the words are read by page number.
            if (page > 0) surface().NewPage();
            ++page;
            l.landscapeweighttotals();
            l.landscapeweightsummary();
            const auto w = words(page);
            EXPECT_EQ(std::count(w.begin(), w.end(), "#5 Gr 60"), 1);
            // Fails on any text that begins with a minus sign, as a count below zero would.
            for (const auto& word : w) EXPECT_NE(word.rfind('-', 0), 0u) << word;
            // 13 pieces under STRAIGHT and TOTAL, on the size's row and the
            // TOTALS row; so are its 3 lines when they are counted.
            EXPECT_EQ(std::count(w.begin(), w.end(), "13"), 4);
            // The 3 can only be the number of lines: the quantities 3, 4 and 6 appear in the
            // summary as their sum of 13.
            EXPECT_EQ(std::count(w.begin(), w.end(), "3"), layout.lines ? 4 : 0);
        }
}

TEST_F(LandscapeCopy, ContinuedSummaryAndCoatingRows) {
    auto& l = copy({{}, straight(4, "#5", "S1")});
    l.landscapeweighttotals();
    l.continued = true;
    l.landscapesummaryheading();
    EXPECT_TRUE(has(1, "(Continued) WEIGHT SUMMARY (LBS)"));
    EXPECT_EQ(l.summarysizelabel(app::findsize("#5"), 1), "#5 Gr 60");
    call.grade = "60";
    // Once the release gives the grade, the label drops it and shows the coating by its code
    // instead.
    EXPECT_EQ(l.summarysizelabel(app::findsize("#5"), 3), "#5_EP");
    EXPECT_EQ(l.summarysizelabel(app::findsize("#5"), 2), "#5");  // no code for the uncoated
    // The page start after a continued summary counts one page more.
    l.pagenumber = 1;
    l.instraightsection = true;
    l.landscapepagestart();
    // The continued summary used a page that had not been counted, so the page start goes from 1
    // to 3 and clears the flag, or the next page would be counted twice as well.
    EXPECT_EQ(l.pagenumber, 3);
    EXPECT_FALSE(l.continued);
}

TEST_F(LandscapeCopy, MetricKilogramsGetTheImperialTotalsRow) {
    app::state().core.currentjob.lenim = "M";
    app::setunitmodes();
    p().convertweights = false;
    p().weightfactor = 1;
    auto& l = copy({{}, straight(4, "#5", "S1")});
    // Line counts are switched on so that their absence from the imperial row means something:
    // with them it would hold six cells, not four.
    l.linesoption = true;
    l.landscapeweighttotals();
    l.landscapeweightsummary();
    EXPECT_TRUE(has(1, "METRIC WEIGHT SUMMARY (KG)"));
    EXPECT_TRUE(has(1, "IMPERIAL WEIGHT SUMMARY (LBS)"));
    // The imperial TOTALS row: Qty and Weight only, no Lines cell.
    const auto all = surface().texts(1);
    const PrintCommand* imperial = nullptr;
    // The metric row has the same caption and is drawn first, so the last match is the imperial
    // one.
    for (const auto& c : all)
        if (c.text == "TOTALS") imperial = &c;
    ASSERT_TRUE(imperial);
    int cells = 0;
    for (const auto& c : all)
        if (c.y1 == imperial->y1 && c.text != "TOTALS") ++cells;
    EXPECT_EQ(cells, 4);  // STRAIGHT and TOTAL, each Qty and Weight
    testsupport::setting(330, "Y");
    surface().NewPage();
    l.landscapeweightsummary();
    EXPECT_FALSE(has(2, "IMPERIAL WEIGHT SUMMARY (LBS)"));
}

TEST_F(LandscapeCopy, NotesStampAndWeightNote) {
    auto& l = copy({{}});
    call.notes.assign(11, "");
    call.notes[1] = "ONE ";
    call.notes[2] = "TWO ";
    call.notes[3] = "THREE";
    l.landscapeprescan();
    testsupport::setting(250, "Y");
    l.landscapenotesblock();
    // The notes are joined as they stand; the blanks between the words are the ones at the end of
    // ONE and TWO.
    EXPECT_TRUE(has(1, "ONE TWO THREE"));
    EXPECT_EQ(p().lineonpage, 2);

    // No notes, line 305 at 20: the FAB DATE row anyway.
    surface().NewPage();
    call.notes.assign(11, "");
    call.release.datetofab = "12/18/26";
    // The scan has to run again after the notes are cleared, or lastnote would still point to the
    // third.
    l.landscapeprescan();
    testsupport::setting(305, "20");
    l.landscapenotesblock();
    EXPECT_TRUE(has(2, "FAB DATE: 12/18/26  "));

    // The stamp: the date and time, the date alone with line 529; none
    // and no room without line 71.
    surface().NewPage();
    l.landscapestamp();
    // Without the setting nothing is drawn, so the page is still empty and the stamp below can go
    // on the same one.
    EXPECT_TRUE(words(3).empty());
    testsupport::setting(71, "Y");
    l.landscapestamp();
    EXPECT_TRUE(startswith(3, "RECEIVED BY: "));
    const std::string date = "Tuesday, Dec 9 2025";
    bool timed = false;
    // The expected text holds a fixed day and time, so this depends on the application's clock
    // having been set before the test.
    for (const auto& w : words(3)) timed = timed || w.find("Report Printed " + date + " 10:00 AM") != std::string::npos;
    EXPECT_TRUE(timed);
    testsupport::setting(529, "Y");
    surface().NewPage();
    l.landscapestamp();
    bool dateonly = false;
    const std::string stamp = "Report Printed " + date;
    for (const auto& w : words(4))
        dateonly = dateonly || (w.size() >= stamp.size() && w.compare(w.size() - stamp.size(), stamp.size(), stamp) == 0);
    EXPECT_TRUE(dateonly);

    // An accessory and a mesh line in the total weight.
    testsupport::setting(338, "Y");
    testsupport::setting(463, "Y");
    surface().NewPage();
    auto& m = copy({{}, straight(4, "#5", "S1"), BarlineBuilder().qty(3).size("MESH1").taglen(480).mark("M1"),
                    BarlineBuilder().qty(12).size("ACC").accdesc("CHAIRS").accunits("Pcs").acclbs(30)});
    m.landscapeweighttotals();
    EXPECT_TRUE(m.accessoriesincluded);
    // Three pieces of mesh at 20 pounds; the accessory's 30 are not part of this sum.
    EXPECT_EQ(m.meshweighttotal, 60);
    m.landscapeweightsummary();
    const std::string note = "Note: Mesh & Accessories line(s) are included in Total Weight.    ";
    bool found = false;
    for (const auto& w : words(surface().PageCount()))
        found = found || (w.size() > note.size() && w.compare(w.size() - note.size(), note.size(), note) == 0 &&
                          w.rfind("Longest bar is:", 0) == 0);
    EXPECT_TRUE(found);
    EXPECT_TRUE(has(surface().PageCount(), "Mesh Total"));
}

TEST_F(LandscapeCopy, WeightTotalsPutTheModesBack) {
    testsupport::setting(535, "Y");
    auto& core = app::state().core;
    // The modes and flags are global and gathering the totals must leave them as they were. They
    // start from known values so that a change left behind shows up below.
    core.modebarlisting = true;
    core.modeestimating = false;
    p().reportmodeflag1 = p().reportmodeflag3 = 0;
    auto& l = copy({{}, straight(4, "#5", "S1")});
    l.landscapeweighttotals();
    EXPECT_EQ(l.totals.coatings(), bending::Weighttotalsarray::manycoatings);
    EXPECT_TRUE(core.modebarlisting);
    EXPECT_FALSE(core.modeestimating);
    EXPECT_EQ(p().reportmodeflag1, 0);
    EXPECT_EQ(p().reportmodeflag3, 0);
}

TEST_F(LandscapeCopy, AccessoryMaterialLinesBecomeAccessoryLines) {
    auto& core = app::state().core;
    const auto at = static_cast<std::size_t>(app::lastmaterialindex() + 1);
    core.materialtable[at].category = "A";
    core.materialtable[at].mat6 = "CHAIR";
    core.materialtable[at].mat12 = "HIGH CHAIRS";
    core.materialtable[at].wtfactor = "Q";
    core.materialtable[at].lbsperunit = 2;
    app::countmaterials();
    Barline line = BarlineBuilder().qty(10).size("CHAIR").mark("C1");
    // The size gives way to ACC, the description is taken from the material's long name, and the
    // weight is fixed on the line: 10 pieces at 2 pounds make 20.
    bending::makeaccessoryline(line);
    EXPECT_EQ(line.szgr.text(), "ACC");
    EXPECT_EQ(line.accdesc.text(), "HIGH CHAIRS");
    EXPECT_EQ(line.accunits.text(), "Pcs");
    EXPECT_EQ(line.acclbs, 20);  // the weight stays with the line
    const Barline before = line;
    // Running it twice must be harmless, since a line may already have been changed when it gets
    // here.
    bending::makeaccessoryline(line);  // an accessory line stays as it is
    EXPECT_EQ(line.accdesc.text(), before.accdesc.text());

    // With this line on, printing makes the same change by itself: the bar list is given the plain
    // CHAIR line.
    testsupport::setting(395, "Y");
    print({{}, BarlineBuilder().qty(10).size("CHAIR").mark("C1")});
    EXPECT_TRUE(startswith(1, "Accessories:"));
}

}  // namespace
