// The printouts the bar list printout runs instead of the bar list under
// its load-list, master-bundle and shop-listing choices, driven through
// printbarlist over small tag and bundle lists: where rows, headings and
// page numbers land, when pages break, what each cell reads, and that an
// empty list prints nothing while bad entries never stop a printout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/weights/weights.h"
#include "bending/weights/weighttotals.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/shoplists/loadlist.h"
#include "printing/barlist/printbarlist.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/barlistcall.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using platform::PrintCommand;
using testsupport::BarlineBuilder;

// Shared fixture. A test fills the tag or bundle list, turns a choice on with -1, calls print(),
// and then reads the drawing commands left on the shared print surface. Pages are counted from 1,
// positions are in print units, and the tests write them as grid rows or columns times a unit
// size.
class TagPrintouts : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startbarliststate();
        root.makefolder("C/ZORVA97/SYSTEM");
        settings().printpreview = true;
        // The preview is modal, so hiding it as it opens is what lets print() return; the form
        // still counts in previews().
        ui.onmodal("FVSP", [](platform::Form& f) { f.Hide(); });
        // Entry 0 is a blank placeholder and the tags start at index 1, so an "empty" list still
        // has one entry. Tests that refill the list reset it the same way.
        p().tagnumbers.assign(1, {});
    }
    app::PrintingState& p() { return app::state().printing; }
    app::SettingsState& settings() { return app::state().settings; }
    platform::Printer& surface() { return printing::printsurface(); }

    // Appends one row: field 1 the tag number, 2 quantity, 3 size, 4 length, 5 mark, 6 type, 7
    // pounds and 9 the class the shop listing groups by. Fields not set here stay blank.
    void tag(const std::string& number, const std::string& size = "#5", const std::string& type = "STR",
             const std::string& cls = "1", const std::string& mark = "A1") {
        std::array<std::string, 22> row{};
        row[1] = number, row[2] = "5", row[3] = size, row[4] = "10-06", row[5] = mark, row[6] = type;
        row[7] = "55", row[9] = cls;
        p().tagnumbers.push_back(row);
    }
    // Numbers run from 101, so the last tag of n reads 100 + n and its text alone shows where the
    // list ended.
    void tags(int count) {
        for (int i = 1; i <= count; ++i) tag(std::to_string(100 + i));
    }
    static Barline bar(int32_t qty = 10, const char* size = "#5", const char* type = "") {
        return BarlineBuilder().qty(qty).size(size).taglen(480).mark("A1").type(type);
    }
    // The bar list printout of the lines (one #5 bar by default).
    void print(std::vector<Barline> lines = {}) {
        if (lines.empty()) lines = {Barline{}, bar()};
        testsupport::BarlistCall call;
        call.argument = std::move(lines);
        call.job.Jobnumber = "J100";
        call.job.Jobname = "BRIDGE";
        call.job.customer = "ACME";
        call.release.Releasenumber = "J100-1";
        call.release.Materialusage = "DECK";
        call->run();
        // The call object ends with this function, so the release is copied out for tests that
        // check what the printout wrote into it.
        printedrelease = call.release;
    }
    // Counts every preview since the test began, so a test that has already printed must compare
    // with an earlier count.
    int previews() {
        const auto forms = ui.modalforms();
        return static_cast<int>(std::count(forms.begin(), forms.end(), "FVSP"));
    }
    // The pointer returned points into texts_, which the next call overwrites; use it before
    // calling text() again.
    const PrintCommand* text(int page, const std::string& t) {
        texts_ = surface().texts(page);
        return testsupport::findtext(texts_, t);
    }
    // The texts of page n at y, left to right.
    std::vector<std::string> row(int page, double y) {
        std::vector<PrintCommand> at;
        // The half-unit tolerance absorbs rounding in computed positions such as 12.4 * 240.
        for (const auto& c : surface().texts(page))
            if (std::abs(c.y1 - y) < 0.5) at.push_back(c);
        // Commands come in the order they were drawn, which need not be left to right, so the
        // cells are sorted by their left edge.
        std::sort(at.begin(), at.end(), [](const auto& a, const auto& b) { return a.x1 < b.x1; });
        std::vector<std::string> out;
        for (const auto& c : at) out.push_back(c.text);
        return out;
    }
    // The i-th text of page n at y from the left; "" when there is none.
    std::string cell(int page, double y, std::size_t i = 0) {
        const auto texts = row(page, y);
        // A missing cell gives "" so that the comparison fails instead of reading past the end.
        return i < texts.size() ? texts[i] : std::string();
    }
    std::vector<PrintCommand> boxes(int page) {
        std::vector<PrintCommand> out;
        for (const auto& c : surface().pages()[static_cast<std::size_t>(page - 1)].commands)
            if (c.type == PrintCommand::Type::Box) out.push_back(c);
        return out;
    }
    // Writes the picture file for a type, with one bit set. A type for which no test calls this
    // has no picture file in the temporary root.
    void dotpicture(const std::string& type) {
        std::string bytes(1600, '\0');
        bytes[0] = '\x80';
        root.writefile("C/ZORVA97/SYSTEM/pix/T" + type + ".PCS", bytes);
    }

    // Stands in for the C: drive: what the program writes under C:/ZORVA97 is read back under
    // C/ZORVA97 here.
    testsupport::TempRoot root{"C"};
    datafiles::Releaserecord printedrelease;
    // Keeps the commands alive that text() hands out pointers to.
    std::vector<PrintCommand> texts_;
};

using Strings = std::vector<std::string>;

// ---- Load list ----

TEST_F(TagPrintouts, LoadListRowHeadingAndPageOfOneTag) {
    p().loadlistchoice = -1;
    tag("101");
    print();
    ASSERT_EQ(surface().PageCount(), 1);
    EXPECT_EQ(surface().pages()[0].orientation, platform::orientPortrait);
    EXPECT_EQ(previews(), 1);
    EXPECT_NE(text(1, "Page 1 of 1"), nullptr);
    EXPECT_NE(text(1, "LOAD LIST FOR RECENTLY PRINTED TAGS"), nullptr);
    // Load list rows lie on a grid of 240 units: the headings on row 11, the first tag on row 13
    // and each further tag two rows lower.
    EXPECT_EQ(row(1, 11 * 240), (Strings{"TAG", "QTY", "SIZE", "LENGTH", "MARK", "TYPE", "LBS"}));
    // Row 13; a straight bar's TYPE blank, its LENGTH field 4 ending at 37.
    EXPECT_EQ(row(1, 13 * 240), (Strings{"101", "5", "#5", "10-06", "A1", "55"}));
    const PrintCommand* length = text(1, "10-06");
    ASSERT_NE(length, nullptr);
    EXPECT_NEAR(testsupport::rightedge(*length), 3 + 34, 1e-6);
    EXPECT_EQ(app::state().printing.blprintopt1, -1);
}

// The cases sit on both sides of the page limit: 25 tags fit a page, but only 20 when the sign-off
// rows are on. The tracker alone does not lower the limit to 20, since 21 tags still fit one page.
TEST_F(TagPrintouts, LoadListPagesFollowTheRowsAPageHolds) {
    const struct {
        int tags;
        bool signoffs, tracker;
        int pages;
    } cases[] = {{25, false, false, 1}, {26, false, false, 2}, {20, true, false, 1},
                 {21, true, false, 2},  {17, true, false, 1},  {21, false, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tags) + (c.signoffs ? " sign-offs" : "") + (c.tracker ? " tracker" : ""));
        p().tagnumbers.assign(1, {});
        tags(c.tags);
        settings().opt440 = c.signoffs;
        settings().jtmusing = c.tracker;
        p().loadlistchoice = -1;
        print();
        ASSERT_EQ(surface().PageCount(), c.pages);
        const std::string n = std::to_string(c.pages);
        EXPECT_NE(text(c.pages, "Page " + n + " of " + n), nullptr);
        // The last tag is on the last page, whose rows start again at 13.
        const int onlast = c.tags - (c.pages - 1) * (c.signoffs ? 20 : 25);
        // With 26 tags, onlast is 26 - 25 = 1, so row 13 of page 2 must read 126; with 25 tags,
        // row 61 of page 1 must read 125.
        EXPECT_EQ(cell(c.pages, (11 + 2 * onlast) * 240), std::to_string(100 + c.tags));
    }
}

TEST_F(TagPrintouts, LoadListSignOffRowsFollowAFullPageInsideTheirBoxes) {
    settings().opt440 = true;
    p().loadlistchoice = -1;
    tags(20);
    print();
    ASSERT_EQ(surface().PageCount(), 1);
    // The twentieth tag stands on row 11 + 2 * 20 = 51, so row 53 is the empty gap before the
    // sign-offs on rows 55 and 57.
    EXPECT_TRUE(row(1, 53 * 240).empty());
    for (const auto& [r, start] : {std::pair{55, " LOADER:"}, std::pair{57, " RECEIVED BY:"}}) {
        const auto texts = surface().texts(1);
        const auto it = std::find_if(texts.begin(), texts.end(),
                                     [&](const PrintCommand& c) { return c.text.rfind(start, 0) == 0; });
        ASSERT_NE(it, texts.end()) << start;
        EXPECT_DOUBLE_EQ(it->y1, r * 240.0);
        EXPECT_DOUBLE_EQ(it->x1, 4 * 144.0);
    }
    const auto b = boxes(1);
    // A box starts half a row, 120 units, above the row it encloses, so this one opens at the
    // empty row 53.
    EXPECT_TRUE(std::any_of(b.begin(), b.end(), [](const PrintCommand& c) { return c.y1 == 53 * 240 - 120; }));
}

// A picture needs both a size that is a rebar size and a picture file for the type. The last three
// cases each fail one of the two.
TEST_F(TagPrintouts, LoadListPicturesOnlyForRebarOfAKnownType) {
    dotpicture("STR");
    dotpicture("2");
    const struct {
        const char* size;
        const char* type;
        bool picture;
    } cases[] = {{"#5", "STR", true}, {"#5", "2", true}, {"ACCESSORIES", "STR", false}, {"#5", "ZZZ", false},
                 {"NOTASIZE", "STR", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.size) + " " + c.type);
        p().tagnumbers.assign(1, {});
        tag("101", c.size, c.type);
        p().loadlistchoice = -1;
        print();
        const auto b = boxes(1);
        // The picture's dot is drawn as a box. The tag's own box starts at 13 * 240 - 120 = 3000,
        // inside this height range, so the x limits are what tell the two apart.
        const bool drawn = std::any_of(b.begin(), b.end(), [](const PrintCommand& box) {
            return box.x1 > 8928 - 20 && box.x1 < 8928 + 200 && box.y1 > 2970 && box.y1 < 3500;
        });
        EXPECT_EQ(drawn, c.picture);
    }
}

TEST_F(TagPrintouts, LoadListTotalWeightIsStatedInPounds) {
    // Lines without weight.
    datafiles::Jobrecord job;
    datafiles::Releaserecord release;
    tag("101");
    // The only line is the blank placeholder, so the weight is zero and must still be stated. The
    // report is called directly because print() would put a bar in place of an empty list.
    ASSERT_TRUE(printing::printloadlistreport(std::vector<Barline>(1), job, release));
    EXPECT_EQ(row(1, 7 * 240), (Strings{"Material For", ": ", "Total Wt", ":", "0 LBS"}));

    // A metric job's kilograms become pounds.
    auto& core = app::state().core;
    core.currentjob.lenim = "M";
    // The unit modes are derived from the current job, so they must be set again after its unit
    // changes.
    app::setunitmodes();
    const std::vector<Barline> lines{Barline{}, BarlineBuilder().qty(100).size("#5").taglen(6000).mark("A1")};
    bending::Weighttotalsarray totals;
    bending::weighttotalsall(lines, totals, false);
    const double kilograms = app::roundhalfeven(totals.grandtotalweight());
    // Without this a zero weight would match on both sides and the conversion would go untested.
    ASSERT_GT(kilograms, 0);
    ASSERT_TRUE(printing::printloadlistreport(lines, job, release));
    const auto r = row(1, 7 * 240);
    ASSERT_FALSE(r.empty());
    // The order matters: kilograms are rounded first, then converted, then cut to whole pounds.
    // For example, 100.4 becomes 100, then 220.46, then 220.
    EXPECT_EQ(r.back(), app::numbertext(app::vbint(kilograms * 2.2046)) + " LBS");
    EXPECT_EQ(app::state().printing.blprintopt2, 0);
}

// Each letter gets its own column at size 42, and a lone letter is centred between the places of
// two. Three letters with only two colours are printed as one text at size 24. With three colours
// and option 38, ABCD prints A, B and D.
TEST_F(TagPrintouts, LoadCodeLetters) {
    const struct {
        const char* code;
        const char *c1, *c2, *c3;
        int16_t option;
        std::vector<std::pair<std::string, double>> letters;  // text and column
        double size;
    } cases[] = {{"AB", "RED", "BLUE", "", 0, {{"A", 52}, {"B", 57}}, 42},
                 {"ABCD", "RED", "BLUE", "GREEN", 38, {{"A", 52}, {"B", 57}, {"D", 61}}, 42},
                 {"A", "RED", "BLUE", "", 0, {{"A", 54}}, 42},
                 {"ABC", "RED", "BLUE", "", 0, {{"ABC", 50}}, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        p().loadcodetext = c.code;
        p().loadcodecolor1 = c.c1, p().loadcodecolor2 = c.c2, p().loadcodecolor3 = c.c3;
        settings().coatingoption = c.option;
        // Starts an empty document for each case, so that the count below covers only this case's
        // letters.
        surface().StartDoc();
        printing::printloadcode(50, 1.75);
        const auto texts = surface().texts(1);
        ASSERT_EQ(texts.size(), c.letters.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, c.letters[i].first);
            EXPECT_DOUBLE_EQ(texts[i].x1, c.letters[i].second * 144);
            EXPECT_DOUBLE_EQ(texts[i].font.size, c.size);
        }
    }
    p().loadcodetext = "AB";
    tag("101");
    p().loadlistchoice = -1;
    print();
    // With a load code set, the heading is the shorter wording, not the "RECENTLY PRINTED" one.
    EXPECT_NE(text(1, "LOAD LIST FOR RECENT TAGS"), nullptr);
}

TEST_F(TagPrintouts, LoadListWithTheTrackerRecordsTheTagsOfTheRelease) {
    settings().datadrive = "C:";
    root.makefolder("C/ZORVA97/DATA/BARLISTS");
    datafiles::Jobrecord job;
    datafiles::Releaserecord release;
    release.Releasenumber = "J100-1";
    const std::string path = datafiles::barlistpath("J100-1");
    // The release must already be on file, because the printout updates the last tag number in
    // that file as well as in memory.
    datafiles::writebarlist(path, {Barline{}, bar()}, true, job, release);
    settings().jtmusing = true;
    p().loadlistchoice = -1;
    tags(3);
    // The second of three tags becomes a range of three numbers.
    p().tagnumbers[2][1] = "201-203";
    print();
    // This counts list entries, so the range adds one and the result is 3, neither the 5 single
    // tags nor the highest number.
    EXPECT_EQ(printedrelease.lasttagnumber, 3);
    datafiles::Releaserecord onfile;
    datafiles::readbarlistheads2(path, job, onfile);
    EXPECT_EQ(onfile.lasttagnumber, 3);
    const std::string list =
        root.readfile("C/ZORVA97/DATA/JOBTRACKER/PDFLOADLISTS/TAGNUMBERSLISTPERRELEASE/J100-1.txt");
    // 23 fields a tag; the range gives a line a tag.
    EXPECT_EQ(list.substr(0, list.find("\r\n")), "101,5,#5,10-06,A1,,55,,1" + std::string(14, ','));
    // 101, then 201 to 203, then 103 make 1 + 3 + 1 = 5 lines.
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 5);
    // 202 appears nowhere in the list itself; it comes from expanding the range, and its line
    // keeps the quantity of the range's row.
    EXPECT_NE(list.find("\r\n202,5,#5,"), std::string::npos);
}

TEST_F(TagPrintouts, LoadListBadEntriesAndEmptyList) {
    // No tags: no document, no preview, no message.
    p().loadlistchoice = -1;
    print();
    EXPECT_EQ(previews(), 0);
    // A tag of blank cells prints its box only; a short tag prints.
    p().tagnumbers.assign(2, {});
    // The blank tag takes row 13, so this one, without size or type, must still appear on row 15.
    tag("102", "", "");
    print();
    ASSERT_EQ(surface().PageCount(), 1);
    EXPECT_TRUE(row(1, 13 * 240).empty());
    const auto b = boxes(1);
    EXPECT_TRUE(std::any_of(b.begin(), b.end(), [](const PrintCommand& c) { return c.y1 == 13 * 240 - 120; }));
    EXPECT_EQ(cell(1, 15 * 240), "102");
}

// ---- Master bundle check list ----

class BundleCheckList : public TagPrintouts {
protected:
    // Refills the list after its placeholder. In each entry, field 1 is the bundle number, field 3
    // the bar list line it was cut from and field 4 its pieces.
    void bundles(int count, int line = 1, int pieces = 3) {
        p().bundlelist.assign(1, {});
        for (int i = 1; i <= count; ++i) p().bundlelist.push_back({0, i, 0, line, pieces});
    }
    // Bundle rows are one and a half grid rows high: row 1 lies at 12.4 * 240 = 2976.
    static double rowy(int n) { return (1.5 * n + 11 - 0.1) * 240; }
};

TEST_F(BundleCheckList, TwentyBundlesAPageAndTheTotalRowAfterThem) {
    p().bundlechecklistchoice = -1;
    p().bundlecontrolcode = "ABC";
    // Twenty bundles fill page 1 and the total still fits below them as row 21. The twenty-first
    // bundle opens page 2 as row 1, so the total there is row 2.
    for (const auto& [count, pages, lastrow] : {std::tuple{20, 1, 21}, std::tuple{21, 2, 2}}) {
        SCOPED_TRACE(count);
        bundles(count);
        print();
        ASSERT_EQ(surface().PageCount(), pages);
        // At 1440 units an inch this is 11 inches, a letter sheet on its side.
        EXPECT_DOUBLE_EQ(surface().pages()[0].width, 15840);
        EXPECT_NE(text(pages, "Page " + std::to_string(pages) + " of " + std::to_string(pages)), nullptr);
        const PrintCommand* total = text(pages, "Control Code ABC Total:");
        ASSERT_NE(total, nullptr);
        EXPECT_DOUBLE_EQ(total->y1, rowy(lastrow));
        EXPECT_EQ(cell(pages, rowy(lastrow), 1), std::to_string(count));
    }
    EXPECT_EQ(cell(2, rowy(1)), "21");
}

// A coating of B or none reads Blk, and a blank type reads STR. A control code of four letters is
// set smaller, at 40 instead of 52.
TEST_F(BundleCheckList, BundleCells) {
    p().bundlechecklistchoice = -1;
    const struct {
        const char* ep;
        const char* type;
        int pieces;
        const char* code;
        const char* coating;
        const char* bend;
        const char* piecetext;
        double codesize;
    } cases[] = {{"B", "", 3, "ABC", "Blk", "STR", "3", 52},
                 {"", "2", 1234, "ABCD", "Blk", "BENT", "1,234", 40},
                 {"E", "", 5, "AB", "E", "STR", "5", 52}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        p().bundlecontrolcode = c.code;
        bundles(1, 1, c.pieces);
        Barline line = bar(10, "#5", c.type);
        line.ep = c.ep;
        print({Barline{}, line});
        const auto cells = row(1, rowy(1));
        ASSERT_GE(cells.size(), 6u);
        EXPECT_EQ(cells[0], "1");
        EXPECT_EQ(cells[1], "#5");
        EXPECT_NE(std::find(cells.begin(), cells.end(), c.coating), cells.end());
        EXPECT_NE(std::find(cells.begin(), cells.end(), c.bend), cells.end());
        EXPECT_NE(std::find(cells.begin(), cells.end(), c.piecetext), cells.end());
        const PrintCommand* code = text(1, c.code);
        ASSERT_NE(code, nullptr);
        EXPECT_DOUBLE_EQ(code->font.size, c.codesize);
        // The weight of the bundle's pieces and the bar's length.
        const double weight = bending::lineweightplain(line) / 10 * c.pieces;
        EXPECT_NE(std::find(cells.begin(), cells.end(),
                            app::formatvalue(app::numbertext(app::roundhalfeven(weight)), "###,###")),
                  cells.end());
        EXPECT_EQ(cells.back(), app::trimnulls(app::lengthtotext(480)));
    }
}

TEST_F(BundleCheckList, EntriesOutsideTheLinesStillCount) {
    p().bundlechecklistchoice = -1;
    p().bundlecontrolcode = "X";
    p().bundlelist = {{}, {0, 1, 0, 99, 4}, {0, 1, 0, -3, 6}, {0, 1, 0, 1, 2}};
    print();
    const auto cells = row(1, rowy(1));
    ASSERT_GE(cells.size(), 3u);
    EXPECT_NE(std::find(cells.begin(), cells.end(), "12"), cells.end());  // pieces
    EXPECT_NE(std::find(cells.begin(), cells.end(), "3"), cells.end());   // tags

    p().bundlelist.assign(1, {});
    const int before = previews();
    print();
    EXPECT_EQ(previews(), before);
}

// ---- Shop listing ----

class ShopListing : public TagPrintouts {
protected:
    // Texts of the left-hand column from the first list row down, in the order drawn. Shop listing
    // rows lie on a grid of 180 units, with headings on row 25 and entries from row 27 in steps of
    // two.
    std::vector<std::string> fivecolumn(int page) {
        std::vector<std::string> out;
        for (const auto& c : surface().texts(page))
            if (c.x1 < 41 * 144 && c.y1 >= 27 * 180) out.push_back(c.text);
        return out;
    }
};

TEST_F(ShopListing, GroupsByClassThenSummarisesBySize) {
    p().shoplistingchoice = -1;
    // The tags are added out of class order, so the listing has to do the grouping. Class 1 is
    // Straight, 3 is Light, and class 0 is left out.
    tag("7", "#5", "2", "3", "L1");
    tag("3", "#5", "STR", "1", "S1");
    tag("900", "#5", "STR", "0", "GONE");
    print();
    ASSERT_EQ(surface().PageCount(), 1);
    const auto column = fivecolumn(1);
    // An absent text gives the size of the column, which is how the checks for GONE and Heavy show
    // that neither was printed.
    auto at = [&](const std::string& t) { return std::find(column.begin(), column.end(), t) - column.begin(); };
    EXPECT_LT(at("Type: Straight"), at("S1"));
    EXPECT_LT(at("S1"), at("Type: Light"));
    EXPECT_LT(at("Type: Light"), at("L1"));
    EXPECT_LT(at("L1"), at("Size"));
    EXPECT_EQ(at("GONE"), static_cast<long>(column.size()));
    EXPECT_EQ(at("Type: Heavy"), static_cast<long>(column.size()));
    // Entries 1 to 4 are the two type rows with their tags and entry 5 is blank, so the summary
    // heading is entry 6, followed by #5 and TOT as 7 and 8.
    const auto heading = row(1, (25 + 2 * 6) * 180);
    EXPECT_EQ(heading, (Strings{"Size", "Str", "Heavy", "Light", "Total"}));
    EXPECT_EQ(cell(1, (25 + 2 * 8) * 180), "TOT");
    EXPECT_NE(text(1, "# Tags: 7"), nullptr);  // the highest printed, not the count

    // The tag list stays grouped; printed again it keeps one type row a class.
    print();
    const auto& tags = p().tagnumbers;
    ASSERT_GE(tags.size(), 5u);
    EXPECT_EQ(tags[1][5], "Type: Straight");
    EXPECT_EQ(tags[3][5], "Type: Light");
    // The tags added above have classes 3, 1 and 0, so a last entry of class 5 is a row the
    // printout itself added to the list.
    EXPECT_EQ(app::val(tags.back()[9]), 5);
    const auto again = fivecolumn(1);
    EXPECT_EQ(std::count(again.begin(), again.end(), "Type: Straight"), 1);
}

TEST_F(ShopListing, TwoColumnsOfTwentyFiveRowsAPage) {
    // Rows: a type row, the tags, and four summary rows (blank, heading, #5, TOT).
    const struct {
        int tags, pages;
        bool secondheadings;
    } cases[] = {{21, 1, true}, {20, 1, false}, {45, 1, true}, {46, 2, true}};
    // With the type row and four summary rows added, 20 tags make 25 rows and fill one column,
    // while 21 make 26 and open the second. 45 tags make 50 rows, a full page, and 46 make 51,
    // which needs page 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tags);
        p().tagnumbers.assign(1, {});
        tags(c.tags);
        p().shoplistingchoice = -1;
        print();
        ASSERT_EQ(surface().PageCount(), c.pages);
        const std::string n = std::to_string(c.pages);
        for (int page = 1; page <= c.pages; ++page)
            EXPECT_NE(text(page, "Page " + std::to_string(page) + " of " + n), nullptr);
        const auto headings = row(1, 25 * 180);
        // Each column in use prints its own headings, so counting "Item" tells how many columns
        // page 1 has.
        EXPECT_EQ(std::count(headings.begin(), headings.end(), "Item"), c.secondheadings ? 2 : 1);
        // The highest tag number is stated on a one-page listing, but not on the last page of a
        // longer one.
        EXPECT_EQ(text(c.pages, "# Tags: " + std::to_string(100 + c.tags)) != nullptr, c.pages == 1);
    }
    // Row 51 is the first of page 2.
    EXPECT_EQ(cell(2, 27 * 180), "TOT");
    const auto texts = surface().texts(1);
    EXPECT_TRUE(std::none_of(texts.begin(), texts.end(),
                             [](const PrintCommand& c) { return c.text.rfind("Longest", 0) == 0; }));
}

}  // namespace
