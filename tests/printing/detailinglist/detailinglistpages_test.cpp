// The detailing list's pages on the preview surface: the boxes and column
// rules of the layouts, the heavy frame only round a full-width box, ovals
// and triangle marks, the page number of the layouts that show one, the
// line loop's page and block breaks (page-break markers, 22 cut sheet
// lines, the sheets' line counts, the varying straight bars blocks, bend
// pictures), the text markers and the bent-first list's two passes; the
// text formatters and the field columns of every layout.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "platform/printing/printer.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/detailinglist/detailinglistboxes.h"
#include "printing/detailinglist/detailinglisttexts.h"
#include "printing/core/fvsp.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;
using platform::PrintCommand;
using testsupport::BarlineBuilder;

class DetailingListPages : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        v().barlistfontname = "Courier";
        v().barlistfontsize = 9.75;
        v().detfontname = "Arial";
        v().detfontsize = 8;
        surface().StartDoc();
    }
    platform::Printer& surface() { return printing::printsurface(); }
    app::SettingsState& v() { return app::state().settings; }
    app::PrintingState& p() { return app::state().printing; }
    std::vector<PrintCommand> commands(PrintCommand::Type type, int page = 1) {
        std::vector<PrintCommand> found;
        for (const PrintCommand& c : surface().pages().at(static_cast<std::size_t>(page) - 1).commands)
            if (c.type == type) found.push_back(c);
        return found;
    }
    // The columns of the vertical rules drawn, in tenths of an inch.
    std::vector<double> rulecolumns() {
        std::vector<double> columns;
        for (const PrintCommand& c : commands(PrintCommand::Type::Line))
            if (c.x1 == c.x2) columns.push_back(std::round(c.x1 / 144 * 1000) / 1000);
        return columns;
    }

    // A printout over the lines, its document begun, ready for the loop.
    printing::Detailinglistprintout& printout(std::vector<Barline> printed) {
        out = std::make_unique<printing::Detailinglistprintout>(screen, text, text, text, text, text, text, text,
                                                                 text, 0);
        out->printlines = std::move(printed);
        out->printlines.insert(out->printlines.begin(), Barline{});
        out->nototalschart = true;
        out->firstrow();
        p().dlvaryblock = 1;
        p().dlpagestarted = 0;
        p().dlrowcount = 0;
        return *out;
    }
    // The marks printed on a page ("M" and the line's number), in order.
    std::vector<int> marks(int page) {
        std::vector<int> found;
        for (const PrintCommand& c : surface().texts(page))
            if (c.text.size() > 1 && c.text[0] == 'M' && std::isdigit(static_cast<unsigned char>(c.text[1])))
                found.push_back(std::stoi(c.text.substr(1)));
        return found;
    }
    // The line first printed on each page.
    std::vector<int> pagestarts() {
        std::vector<int> starts;
        for (int page = 1; page <= surface().PageCount(); ++page) {
            const auto found = marks(page);
            starts.push_back(found.empty() ? 0 : found.front());
        }
        return starts;
    }
    static std::vector<Barline> plain(int count) {
        std::vector<Barline> lines;
        for (int i = 1; i <= count; ++i)
            lines.push_back(BarlineBuilder().qty(1).size("#5").taglen(48).mark("M" + std::to_string(i)));
        return lines;
    }

    std::vector<Barline> screen;
    std::string text;
    std::unique_ptr<printing::Detailinglistprintout> out;
};

TEST_F(DetailingListPages, RulesAndRowBoxes) {
    // A rule at column 7 with a left offset of 5 columns: 12 columns.
    p().dlleftoffset = 5;
    printing::dlvline(7, 0, 100);
    EXPECT_EQ(commands(PrintCommand::Type::Line).back().x1, 1728);

    // A row box moves its left edge by the offsets and keeps its right edge.
    printing::dlrowboxclosed(20, 0, 81);
    PrintCommand box = commands(PrintCommand::Type::Box).back();
    EXPECT_EQ(box.x1, 5 * 144);
    EXPECT_EQ(box.x2, 81 * 144);
    EXPECT_EQ(box.y1, 20 * 180 - 90);
    EXPECT_EQ(box.y2, 20 * 180 + 270);
    EXPECT_EQ(box.brushstyle, platform::brushTransparent);
    printing::dlrowbox(20, 0, 81, -1);  // sides only: two lines
    EXPECT_EQ(commands(PrintCommand::Type::Box).size(), 1u);

    // The landscape placing list with the line weight column.
    surface().StartDoc();
    p().dlleftoffset = 0;
    v().detlandscape = true;
    p().dlprintlineweight = -1;
    int16_t full = 0, shortrow = -1;
    printing::dllinebox(13, 0, 105, full);
    std::vector<double> expected = {6, 15.5, 24, 30.5, 35, 39, 45, 51, 57, 63, 69, 75, 81, 87, 93, 99};
    EXPECT_EQ(rulecolumns(), expected);
    surface().StartDoc();
    printing::dllinebox(13, 0, 105, shortrow);
    expected.resize(expected.size() - 3);
    EXPECT_EQ(rulecolumns(), expected);

    // The heavy frame only round a box that spans the cut sheet.
    surface().StartDoc();
    v().detlandscape = false;
    v().detcutsheet = true;
    printing::dlrowboxclosed(20, 1, 105);
    EXPECT_TRUE(commands(PrintCommand::Type::Line).empty());
    printing::dlrowboxclosed(20, 0, 105);
    EXPECT_EQ(rulecolumns(), (std::vector<double>{0.1, 0.2, 104.8, 104.9}));
    // The first row of the sheet (top at 1170 twips) gets the double top
    // line and, being at 1170, the double bottom line as well.
    surface().StartDoc();
    printing::dlrowboxclosed(7, 0, 105);
    EXPECT_EQ(commands(PrintCommand::Type::Line).size(), 8u);
}

TEST_F(DetailingListPages, BoxKindsOvalsAndTriangles) {
    int16_t inner = -1;
    printing::dlbox(4, 10, 0, 100, inner);
    printing::dlbox(-1, 10, 0, 100, inner);
    EXPECT_TRUE(surface().pages()[0].commands.empty());
    // No page offsets reach a box or its rules: a picture cell's rules
    // stand 0.7 and 1.05 inch from its left edge whatever the margin.
    p().dlleftoffset = 5;
    p().dllabelindent = 2;
    printing::dlbox(1, 10, 73.5, 100, inner);
    EXPECT_EQ(rulecolumns(), (std::vector<double>{88.5}));
    EXPECT_EQ(commands(PrintCommand::Type::Box).back().x1, 73.5 * 144);
    surface().StartDoc();
    printing::dlbox(2, 10, 0, 100, inner);
    EXPECT_EQ(rulecolumns(), (std::vector<double>{81.5, 88.5, 99.5}));
    surface().StartDoc();
    printing::dlbox(3, 10, 24, 48, inner);
    EXPECT_EQ(rulecolumns(), (std::vector<double>{31, 34.5}));
    const PrintCommand cell = commands(PrintCommand::Type::Box).back();
    EXPECT_EQ(cell.x1, 24 * 144);
    EXPECT_EQ(cell.x2, 48 * 144);
    EXPECT_EQ(cell.y1, 1800);
    EXPECT_EQ(cell.y2, 1800 + 936);
    surface().StartDoc();
    int16_t none = 0;
    printing::dlbox(3, 10, 24, 48, none);
    EXPECT_TRUE(commands(PrintCommand::Type::Line).empty());
    p().dlleftoffset = 0;
    p().dllabelindent = 0;

    v().det11x17 = true;
    surface().setPenWidth(7);
    printing::dloval(9, 0.4, 0.2);
    const PrintCommand oval = commands(PrintCommand::Type::Ellipse).back();
    EXPECT_DOUBLE_EQ(oval.x1, 5544 + 0.2 * 1440);
    EXPECT_DOUBLE_EQ(oval.x2, oval.x1 + 0.4 * 1440);
    EXPECT_EQ(oval.y1, 9 * 180 - 100);
    EXPECT_EQ(oval.penwidth, 25);
    EXPECT_EQ(surface().PenWidth(), 7);

    surface().StartDoc();
    printing::dltriangles(10, 1);
    EXPECT_EQ(commands(PrintCommand::Type::Line).size(), 3u);
    EXPECT_EQ(commands(PrintCommand::Type::Line)[0].y1, 1980);
    printing::dltriangles(10, 3);
    EXPECT_EQ(commands(PrintCommand::Type::Line).size(), 9u);
    EXPECT_EQ(commands(PrintCommand::Type::Line).back().penwidth, 30);
}

TEST_F(DetailingListPages, PageEndAndPageNumbers) {
    // Portrait placing list: "Page 1" ends at column 76 plus the offset.
    p().dlleftoffset = 5;
    p().dlrightcolumn = 81;
    p().dlpagestarted = -1;
    p().dlrowcount = 9;
    printing::dlendpage();
    EXPECT_EQ(p().dlrowcount, 0);
    EXPECT_EQ(surface().PageCount(), 2);
    const PrintCommand number = surface().texts(1).back();
    EXPECT_EQ(number.text, "Page 1");
    EXPECT_NEAR(number.x1 + surface().TextWidth("Page 1"), 81 * 144, 1e-6);
    EXPECT_EQ(number.y1, 4.2 * 180);
    // A second end in a row starts no further page.
    printing::dlendpage();
    EXPECT_EQ(surface().PageCount(), 2);
    p().detnopagenumbers = -1;
    printing::printpagenumber();
    EXPECT_EQ(surface().texts(2).back().text, "Page ____");

    struct Case {
        bool app::SettingsState::*sheet;
        int16_t app::PrintingState::*kind;
        int32_t counted;
    };
    const Case cases[] = {{&app::SettingsState::detcutsheet, nullptr, 0},
                          {&app::SettingsState::det11x17, nullptr, 0},
                          {&app::SettingsState::det85x14, nullptr, 0},
                          {nullptr, &app::PrintingState::detlabellist, 1},
                          {nullptr, &app::PrintingState::detbendingdetails, 1},
                          {nullptr, &app::PrintingState::detvarystraight, 1}};
    for (const Case& c : cases) {
        surface().StartDoc();
        p().dlpagenumber = 0;
        if (c.sheet) v().*c.sheet = true;
        if (c.kind) p().*c.kind = -1;
        printing::printpagenumber();
        EXPECT_EQ(p().dlpagenumber, c.counted);
        EXPECT_TRUE(surface().texts(1).empty());
        if (c.sheet) v().*c.sheet = false;
        if (c.kind) p().*c.kind = 0;
    }
}

TEST_F(DetailingListPages, PageBreakMarkers) {
    // Portrait placing list: the marker in the middle starts page 2 and
    // prints no row; the page numbers follow.
    p().dlportrait = -1;
    p().dlrightcolumn = 76;
    std::vector<Barline> lines = plain(5);
    lines[2].commentexpanded = " `> ";
    auto& list = printout(lines);
    list.pagerows = 75;
    list.lineloop();
    list.printlastpagenumber();
    ASSERT_EQ(surface().PageCount(), 2);
    EXPECT_EQ(pagestarts(), (std::vector<int>{1, 4}));
    EXPECT_EQ(surface().texts(1).back().text, "Page 1");
    EXPECT_EQ(surface().texts(2).back().text, "Page 2");
    EXPECT_EQ(marks(1).size() + marks(2).size(), 4u);

    // As the very first line it prints like any other; with more text it
    // is no marker.
    surface().StartDoc();
    lines = plain(3);
    lines[0].commentexpanded = "`>";
    lines[1].commentexpanded = "`> NEXT";
    auto& first = printout(lines);
    first.pagerows = 75;
    first.lineloop();
    EXPECT_EQ(surface().PageCount(), 1);
    bool printed = false;
    for (const PrintCommand& c : surface().texts(1)) printed = printed || c.text == "`>";
    EXPECT_TRUE(printed);
    EXPECT_EQ(marks(1), (std::vector<int>{3}));
}

TEST_F(DetailingListPages, SheetLineCounts) {
    // Cut sheet of 50 lines: new pages before lines 23 and 45.
    v().detcutsheet = true;
    auto& cut = printout(plain(50));
    cut.pagerows = 50;
    cut.lineloop();
    EXPECT_EQ(pagestarts(), (std::vector<int>{1, 23, 45}));
    EXPECT_EQ(p().dlpagenumber, 0);

    // One marker in the list stops the 22-line breaks.
    surface().StartDoc();
    std::vector<Barline> lines = plain(30);
    lines[27].commentexpanded = "`>";
    auto& marked = printout(lines);
    marked.pagerows = 500;
    marked.lineloop();
    EXPECT_EQ(pagestarts(), (std::vector<int>{1, 29}));

    // 11x17 with 30 lines a sheet.
    surface().StartDoc();
    v().detcutsheet = false;
    v().det11x17 = true;
    v().detlistspacing = 30;
    auto& tabloid = printout(plain(70));
    tabloid.pagerows = 66;
    tabloid.lineloop();
    EXPECT_EQ(pagestarts(), (std::vector<int>{1, 31, 61}));
}

TEST_F(DetailingListPages, VaryingStraightBarsBlocks) {
    p().dlportrait = -1;
    p().detvarystraight = -1;
    std::vector<Barline> lines;
    lines = plain(8);
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i].varygroup = static_cast<int32_t>(i / 2 + 1);
    auto& list = printout(lines);
    list.pagerows = 75;
    list.lineloop();
    ASSERT_EQ(surface().PageCount(), 2);
    EXPECT_EQ(marks(1), (std::vector<int>{1, 2, 3, 4, 5, 6}));  // three blocks
    EXPECT_EQ(pagestarts(), (std::vector<int>{1, 7}));
    EXPECT_EQ(p().dlvaryblock, 1);
}

TEST_F(DetailingListPages, BendPicturesAndTextMarkers) {
    // Bending details with bend pictures (each row takes four more for its
    // picture): a line reaching pagerows - 4 goes to the next page.
    p().detbendingdetails = -1;
    p().detbendpictures = -1;
    auto& bent = printout(plain(4));
    bent.pagerows = 20;  // rows 6 and 16: the third line is at 16 >= 16
    bent.lineloop();
    EXPECT_EQ(pagestarts(), (std::vector<int>{1, 3}));
    EXPECT_EQ(bent.firstprintedindex, 1);
    EXPECT_EQ(bent.lastprintedindex, 4);
    p().detbendingdetails = p().detbendpictures = 0;
    // The bending details' title leaves italics on until the printout ends.
    surface().setFontItalic(false);

    // The three backquotes clear the comment; two emphasise the line.
    surface().StartDoc();
    v().detlandscape = true;
    std::vector<Barline> lines = plain(3);
    lines[1].commentexpanded = "```HIDDEN";
    lines[2].comment = "``LOOK HERE";
    auto& list = printout(lines);
    list.pagerows = 58;
    list.lineloop();
    EXPECT_EQ(surface().PageCount(), 1);
    EXPECT_TRUE(list.printlines[2].commentexpanded.isblank());
    bool emphasised = false;
    for (const PrintCommand& c : surface().texts(1))
        if (c.text == "LOOK HERE") emphasised = c.font.bold && c.font.italic;
    EXPECT_TRUE(emphasised);
    // The page's header is not emphasised by the line before it.
    EXPECT_FALSE(surface().texts(1).front().font.italic);
}

TEST_F(DetailingListPages, BentFirstListHandsEveryLineOverTwice) {
    v().detlandscape = true;
    p().dlbentfirst = -1;
    auto& list = printout(plain(3));
    list.pagerows = 56;
    list.blockheadrow = 40;
    list.lineloop();
    // Each line reaches the bent-first cells in both passes: their fields
    // are made each time (the cells themselves print elsewhere).
    EXPECT_FALSE(list.bentpass);
    EXPECT_EQ(list.lastprintedindex, 3);
}

TEST_F(DetailingListPages, TextFormatters) {
    auto& core = app::state().core;
    core.materialtable = app::defaultmaterialtable();
    app::countmaterials();
    core.sizeimperial = true;

    v().opt052 = true;
    EXPECT_EQ(printing::wholeinchlength("12-062"), "12-06 ");
    EXPECT_EQ(printing::wholeinchlength("3048"), "3048");
    EXPECT_EQ(printing::wholeinchlength("12-6"), "12-6");
    v().opt052 = false;
    EXPECT_EQ(printing::wholeinchlength("12-062"), "12-062");

    // Imperial job printing metric sizes, then a soft-metric job imperial.
    EXPECT_EQ(printing::detsizetext("#5", "#5"), "#16");
    p().detsizesimperial = -1;
    EXPECT_EQ(printing::detsizetext("#5", "#5"), "#5");
    core.sizeimperial = false;
    core.sizesoftmetric = true;
    EXPECT_EQ(printing::detsizetext("#16", "16"), "#5");

    v().detcutsheet = true;
    v().opt185 = true;
    EXPECT_EQ(printing::cutsheetqtytext("5"), "x  5");
    EXPECT_EQ(printing::cutsheetqtytext("x5"), "x5");
    EXPECT_EQ(printing::cutsheetqtytext(""), "");
    EXPECT_EQ(printing::cutsheetqtytext("123"), "x123");
    v().opt185 = false;
    EXPECT_EQ(printing::cutsheetqtytext("5"), "5");

    const std::vector<Barline> pm = {Barline{},
                                     BarlineBuilder().note("PM A-WALL,4"),
                                     BarlineBuilder().note("pm A-wall,3"),
                                     BarlineBuilder().note("PM A-WALL,9"),
                                     BarlineBuilder().note("PM A-WALL,5"),
                                     BarlineBuilder().note("PM A-SLAB,7"),
                                     BarlineBuilder().note("PM AWALL,6"),
                                     BarlineBuilder().note("PM A-WALL,X"),
                                     BarlineBuilder().note("PM A-WALL,101"),
                                     BarlineBuilder().note("PM A-WALL,99999999999999")};
    EXPECT_EQ(printing::pmpiecerange(pm, "WALL"), "3-5");
    EXPECT_EQ(printing::pmpiecerange(pm, " slab "), "7");
    EXPECT_EQ(printing::pmpiecerange(pm, "COLUMN"), "");
    EXPECT_EQ(printing::pmpiecerange(pm, " "), "");

    EXPECT_EQ(printing::reprefixtext(BarlineBuilder().note(" re top").size("#5"), " 12 "), "5-12");
    EXPECT_EQ(printing::reprefixtext(BarlineBuilder().note("TOP").size("#5"), " 12 "), "12");

    Barline marker = BarlineBuilder();
    marker.commentexpanded = "  `>  ";
    Barline more = marker;
    more.commentexpanded = "`> X";
    EXPECT_TRUE(printing::ismarkerline(marker));
    EXPECT_FALSE(printing::ismarkerline(more));
    EXPECT_EQ(printing::countmarkerlines({Barline{}, marker, more, marker}), 2);
    EXPECT_EQ(printing::countmarkerlines({}), 0);

    const char* letters[] = {"", "XP", "SP", "XL", "SL", "XI", "SI", ""};
    for (int code = 0; code <= 7; ++code) EXPECT_EQ(printing::codeletters(code), letters[code]) << code;
}

TEST_F(DetailingListPages, FieldColumnsOfEveryLayout) {
    struct Field {
        int field;
        double column;
        int16_t right;
    };
    struct Case {
        const char* name;
        std::function<void()> choose;
        std::vector<Field> fields;
    };
    auto reset = [&] {
        app::resetstate();
        p().dlvaryblock = 1;
    };
    const std::vector<Case> cases = {
        {"plain landscape", [&] { v().detlandscape = true; },
         {{0, 3.5, -1}, {1, 8, -1}, {2, 10, 0}, {3, 24, -1}, {4, 26, 0}, {5, 34, 0}, {6, 44.4, -1},
          {7, 50.4, -1}, {16, 104.4, -1}}},
        {"cut sheet with the REL field",
         [&] {
             v().detcutsheet = true;
             p().dlprintrelfield = -1;
         },
         {{1, 5, -1}, {2, 8, 0}, {3, 23, -1}, {4, 24, 0}, {5, 36, 0}}},
        {"8.5x14 with the line weight",
         [&] {
             v().det85x14 = true;
             p().dlprintlineweight = -1;
         },
         {{3, 42, -1}, {5, 49, 0}, {1, 47, -1}, {19, 111, 0}, {17, 23, -1}, {20, 29, -1}}},
        {"11x17 with line 249 at 1.5",
         [&] {
             v().det11x17 = true;
             v().opt249 = 1.5;
         },
         {{18, 20, -1}, {19, 23, 0}, {0, 42, -1}, {1, 57, -1}, {17, 50, -1}, {2, 62, 0}}},
        {"varying straight bars, block 3",
         [&] {
             p().dlportrait = -1;
             p().detvarystraight = -1;
             p().dlvaryblock = 3;
         },
         {{1, 49, 0}, {2, 60, -1}, {3, 63, 0}}},
        {"lines 142 and 141",
         [&] {
             v().detcutsheet = true;
             v().opt142 = v().opt141 = true;
         },
         {{0, 3.5, -1}, {1, 9.5, -1}, {2, 12.5, 0}, {17, 4.5, -1}}},
        {"portrait placing list", [&] { p().dlportrait = -1; },
         {{0, 3, -1}, {1, 7, -1}, {2, 9, 0}, {3, 20, -1}, {4, 21, 0}, {5, 28, 0}, {6, 35.1, -1}, {16, 75.1, -1}}},
        {"label list with line 501",
         [&] {
             p().dlportrait = -1;
             p().detlabellist = -1;
             v().opt501 = true;
         },
         {{1, 1, 0}, {7, 10, -1}, {2, 14.5, -1}, {6, 37, 0}}},
        {"bent-first table",
         [&] {
             v().detlandscape = true;
             p().dlbentfirst = -1;
         },
         {{0, 74.5, 0}, {2, 82.5, 0}, {3, 89.5, 0}, {1, 103.5, -1}}},
    };
    // The dimension columns of A to K (fields 6 to 16).
    struct Dimensions {
        const char* name;
        std::function<void()> choose;
        std::vector<double> columns;
    };
    const std::vector<Dimensions> dimensions = {
        {"portrait", [&] { p().dlportrait = -1; }, {35.1, 39.1, 43.1, 47.1, 51.1, 55.1, 59.1, 63.1, 67.1, 71.1, 75.1}},
        {"landscape", [&] { v().detlandscape = true; },
         {44.4, 50.4, 56.4, 62.4, 68.4, 74.4, 80.4, 86.4, 92.4, 98.4, 104.4}},
        {"bending details", [&] { p().detbendingdetails = -1; },
         {34.4, 40.9, 47.4, 53.9, 60.4, 66.9, 73.4, 79.9, 86.4, 92.9, 99.4}},
        {"8.5x14", [&] { v().det85x14 = true; },
         {56.75, 62.05, 67.35, 72.65, 77.95, 83.25, 88.55, 99.15, 109.75, 93.85, 104.45}},
        {"11x17", [&] { v().det11x17 = true; }, {97, 103.3, 109.6, 115.9, 122.2, 128.5, 134.8, 147.4, 160, 141.1, 153.7}},
    };
    auto& list = printout({});
    for (const Case& c : cases) {
        reset();
        c.choose();
        list.setrowcolumns();
        for (const Field& f : c.fields) {
            EXPECT_NEAR(list.rowfieldcol.at(static_cast<std::size_t>(f.field)), f.column, 1e-9)
                << c.name << " field " << f.field;
            EXPECT_EQ(list.rowfieldright.at(static_cast<std::size_t>(f.field)), f.right)
                << c.name << " field " << f.field;
        }
    }
    for (const Dimensions& d : dimensions) {
        reset();
        d.choose();
        list.setrowcolumns();
        for (int k = 1; k <= 11; ++k)
            EXPECT_NEAR(list.rowfieldcol.at(static_cast<std::size_t>(5 + k)), d.columns[static_cast<std::size_t>(k) - 1],
                        1e-9)
                << d.name << " dimension " << k;
    }
}

}  // namespace
