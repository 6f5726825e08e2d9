// The portrait bar list's page model read back from the surface: texts at
// their columns and rows in the bar list font, right-aligned dimensions
// keeping the quarter digit's room, the page offsets added once, row boxes
// and column rules of each layout (none in style 3, the schedules' fixed
// box), cell rows and list positions, and the page label: bar list numbers
// that run on and reach the settings file, page numbers of every layout,
// schedules and the counting pass that only count.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "datafiles/settings/settings.h"
#include "platform/printing/printer.h"
#include "printing/barlist/barlistpage.h"
#include "printing/core/fvsp.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using platform::PrintCommand;

class BarlistPage : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        p().barliststyle = 1;
        p().toprows = 13;
        surface().StartDoc();
    }
    app::PrintingState& p() { return app::state().printing; }
    app::SettingsState& settings() { return app::state().settings; }
    platform::Printer& surface() { return printing::printsurface(); }
    std::vector<PrintCommand> commands(PrintCommand::Type type) {
        std::vector<PrintCommand> out;
        for (const PrintCommand& c : surface().pages().back().commands)
            if (c.type == type) out.push_back(c);
        return out;
    }
    std::vector<PrintCommand> texts() { return commands(PrintCommand::Type::Text); }
    // The x of the vertical rules, in tenths of an inch.
    std::vector<double> rules() {
        std::vector<double> out;
        for (const PrintCommand& c : commands(PrintCommand::Type::Line)) out.push_back(c.x1 / 144);
        return out;
    }
    // Prints right-aligned at column 50, row 20; the right edge in twips.
    double rightedge(std::string text) {
        int16_t right = -1;
        printing::printxybarlist(text, 50, 20, right);
        const PrintCommand c = texts().back();
        return c.x1 + surface().TextWidth(c.text);
    }
};

TEST_F(BarlistPage, RightAlignedDimensionsKeepTheQuarterDigitsRoom) {
    p().dimensioncell = true;
    const double column = 50 * 144;
    struct Case {
        std::string text;
        double edge;  // the right edge left of the column, in widths of "2"
    };
    const Case cases[] = {{"5-06", 1}, {"12", 1}, {"25-06", 0}, {"5-6", 0}, {"5-062", 0}};
    for (const Case& c : cases) {
        const double edge = rightedge(c.text);
        EXPECT_NEAR(edge, column - c.edge * surface().TextWidth("2"), 0.01) << c.text;
    }
    // Outside a dimension cell every text ends at its column.
    p().dimensioncell = false;
    EXPECT_NEAR(rightedge("5-06"), column, 0.01);

    // Leading blanks go, in the caller's text too.
    std::string text = "   5-06 ";
    int16_t right = -1;
    printing::printxybarlist(text, 50, 20, right);
    EXPECT_EQ(text, "5-06 ");
    EXPECT_EQ(texts().back().text, "5-06 ");
    EXPECT_EQ(texts().back().y1, 20 * 180);

    // A special sketch note prints trimmed from its column, whatever was asked.
    p().dimensioncell = true;
    text = "  See special sketch 3  ";
    printing::printxybarlist(text, 50, 20, right);
    EXPECT_EQ(texts().back().text, "See special sketch 3");
    EXPECT_EQ(texts().back().x1, column);
}

TEST_F(BarlistPage, TextsTakeTheBarListFontAndThePageOffset) {
    struct Case {
        double line13;
        bool eleven;
        double points;
    };
    for (const Case& c : {Case{0, false, 7.2}, Case{9, false, 9}, Case{9, true, 11}, Case{0, true, 11}}) {
        settings().detfontsize = c.line13;
        p().elevenpoint = c.eleven;
        std::string text = "X";
        int16_t left = 0;
        printing::printxybarlist(text, 10, 4, left);
        EXPECT_EQ(texts().back().font.size, c.points) << c.line13 << c.eleven;
    }
    EXPECT_EQ(texts().back().font.name, "Arial");  // line 26 blank keeps the surface's
    settings().detfontname = "Courier New";
    p().pageleftoffset = 5;
    std::string text = "X";
    int16_t left = 0;
    printing::printxybarlist(text, 10, 4, left);
    EXPECT_EQ(texts().back().font.name, "Courier New");
    EXPECT_EQ(texts().back().x1, 15 * 144);
    EXPECT_EQ(texts().back().y1, 4 * 180);

    // Style 5's offset, and the job colour in styles 1, 2 and 5 only.
    p().pageleftoffset = 0;
    p().style5leftoffset = 2.5;
    p().barliststyle = 5;
    settings().colourprint = true;
    app::state().core.currentjob.jobcolor = "RED";
    printing::printxybarlist(text, 10, 4, left);
    EXPECT_EQ(texts().back().x1, 12.5 * 144);
    EXPECT_NE(texts().back().color, 0u);
    EXPECT_EQ(surface().TextColor(), 0u);
    p().barliststyle = 3;
    printing::printxybarlist(text, 10, 4, left);
    EXPECT_EQ(texts().back().color, 0u);
}

TEST_F(BarlistPage, RowGridsFollowTheLayout) {
    double left = 0, right = 76;
    p().barliststyle = 3;
    printing::printrowgrid(20, left, right, -1);
    EXPECT_TRUE(surface().pages().back().commands.empty());

    // Style 1: the box around the row and its rules.
    p().barliststyle = 1;
    printing::printrowgrid(20, left, right, -1);
    const auto boxes = commands(PrintCommand::Type::Box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].x1, 0);
    EXPECT_EQ(boxes[0].x2, 76 * 144);
    EXPECT_EQ(boxes[0].y1, 20 * 180 - 90);
    EXPECT_EQ(boxes[0].y2, 20 * 180 + 270);
    std::vector<double> expected = {3.5, 11, 16.5, 23, 27};
    for (int i = 1; i <= 11; ++i) expected.push_back(27.25 + 4 * i);
    const auto at = rules();
    ASSERT_EQ(at.size(), expected.size());
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], expected[i], 1e-9) << i;
    EXPECT_NEAR(at.back(), 71.25, 1e-9);

    // The bend schedule's box always spans 3.5 to 71.25, and so do the caller's columns.
    surface().NewPage();
    p().bendschedule = true;
    left = 10, right = 40;
    printing::printrowgrid(20, left, right, 0);
    EXPECT_EQ(left, 3.5);
    EXPECT_EQ(right, 71.25);
    EXPECT_EQ(commands(PrintCommand::Type::Box)[0].x1, 3.5 * 144);
    EXPECT_TRUE(rules().empty());
    p().bendschedule = false;
    p().dotschedule = true;
    left = 10, right = 40;
    printing::printrowgrid(20, left, right, 0);
    EXPECT_EQ(left, 10);
    EXPECT_EQ(right, 71.25);

    // The unit pricing list's rules, and style 1's extra rule with line 157.
    surface().NewPage();
    p().dotschedule = false;
    p().elevenpoint = true;
    printing::printrowgrid(20, left, right, -1);
    EXPECT_EQ(rules(), (std::vector<double>{7, 14.5, 50, 58, 69}));
    surface().NewPage();
    p().elevenpoint = false;
    p().style1option157 = true;
    left = 0;
    printing::printrowgrid(20, left, right, -1);
    EXPECT_EQ(rules()[1], 1.5);
}

TEST_F(BarlistPage, CellRowsColumnsAndWeightRows) {
    settings().detfontsize = 8;
    p().weightunit = "LB";
    std::vector<std::string> headings;
    printing::printcolumnheadings(headings, 25);
    EXPECT_EQ(headings, (std::vector<std::string>{"", "QTY", "SIZE", "LNGTH", "MARK", "LB"}));
    auto t = texts();
    ASSERT_EQ(t.size(), 5u);
    // QTY, SIZE, LNGTH and the unit end at their columns; MARK starts at its own.
    const double ends[] = {29, 33, 39, 0, 49};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(t[k].y1, 13 * 180);
        if (k == 3) {
            EXPECT_EQ(t[k].x1, 40 * 144);
        } else {
            EXPECT_NEAR(t[k].x1 + surface().TextWidth(t[k].text), ends[k] * 144, 0.01) << t[k].text;
        }
    }
    const auto box = commands(PrintCommand::Type::Box).at(0);
    EXPECT_EQ(box.x1, 25 * 144);
    EXPECT_EQ(box.x2, 50 * 144);
    EXPECT_EQ(rules(), (std::vector<double>{29.5, 34.5, 39.75, 45.5}));

    // A vary row's first cell starts at its column; style 1 moves a long size.
    surface().NewPage();
    p().varyrow = true;
    printing::printcellrow({"", "VARY", "#10-60", "", "  ", "12 "}, 0, 20);
    t = texts();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].x1, 4 * 144);
    EXPECT_NEAR(t[1].x1 + surface().TextWidth("#10-60"), 9.5 * 144, 0.01);
    EXPECT_EQ(t[2].text, "12");

    surface().NewPage();
    printing::printweightrowgrid(30, 0, 76);
    EXPECT_EQ(rules(), (std::vector<double>{10, 25, 42, 59}));
    EXPECT_EQ(commands(PrintCommand::Type::Box).at(0).x2, 76 * 144);

    struct Position {
        int16_t item, offset, row;
    };
    for (const Position& c : {Position{1, 0, 15}, Position{33, 0, 79}, Position{34, 25, 15}, Position{67, 50, 15}}) {
        int16_t offset = -1, row = -1;
        printing::columnlistposition(c.item, offset, row);
        EXPECT_EQ(offset, c.offset) << c.item;
        EXPECT_EQ(row, c.row) << c.item;
    }
}

class BarlistPageLabel : public BarlistPage {
protected:
    void SetUp() override {
        BarlistPage::SetUp();
        settings().parmslines.assign(801, std::string(100, ' '));
        settings().parmslines[1].replace(40, 2, "C:");
    }
    // A page ends: its label.
    std::string endpage() {
        p().pagelabelpending = true;
        const std::size_t before = texts().size();
        printing::printpagelabel();
        return texts().size() > before ? texts().back().text : "";
    }
    testsupport::TempRoot root{"C"};
};

TEST_F(BarlistPageLabel, BarListNumbersRunOnAndReachTheSettingsFile) {
    root.makefolder("C/ZORVA97/SYSTEM");
    settings().opt037 = 12;
    EXPECT_EQ(endpage(), "Bar List No: 12");
    const PrintCommand first = texts().back();
    EXPECT_NEAR(first.x1 + surface().TextWidth(first.text), 75 * 144, 0.01);
    EXPECT_EQ(first.y1, 7 * 180);
    surface().NewPage();
    EXPECT_EQ(endpage(), "Bar List No: 13");
    EXPECT_EQ(p().pagenumber, 2);
    EXPECT_EQ(settings().opt037, 14);
    EXPECT_EQ(settings().parmslines[37].substr(40, 4), " 13 ");
    EXPECT_EQ(settings().parmslines[37].size(), 100u);
    std::string file;
    std::ifstream in(root.host("C/ZORVA97/SYSTEM/PARMS.TXT"), std::ios::binary);
    for (int n = 1; n <= 37 && std::getline(in, file); ++n) {
    }
    EXPECT_EQ(file.substr(40, 4), " 13 ");
    EXPECT_EQ(p().lineonpage, 0);
    EXPECT_FALSE(p().pagelabelpending);
}

TEST_F(BarlistPageLabel, PageNumbersOfEachLayout) {
    struct Case {
        int16_t style;
        bool layout2;
        std::string label;
        double row;
    };
    const Case cases[] = {{1, false, "Page 1", 7}, {5, false, "Page 1", 8.4}, {3, false, "1", 4},
                          {2, true, "Page 1 of 3", 9.1}};
    for (const Case& c : cases) {
        p().pagenumber = 0;
        p().pagecount = 3;
        p().barliststyle = c.style;
        p().layout2 = c.layout2;
        EXPECT_EQ(endpage(), c.label) << c.style;
        EXPECT_DOUBLE_EQ(texts().back().y1, c.row * 180) << c.style;
    }
    // A page whose label was done only resets the counters.
    p().lineonpage = 40;
    p().nostr = 3;
    printing::printpagelabel();
    EXPECT_EQ(p().pagenumber, 1);
    EXPECT_EQ(p().lineonpage, 0);
    EXPECT_EQ(p().nostr, 0);
}

TEST_F(BarlistPageLabel, SchedulesAndTheCountingPassOnlyCount) {
    settings().opt037 = 12;
    const std::string line37 = settings().parmslines[37];
    p().bendschedule = true;
    EXPECT_EQ(endpage(), "");
    p().bendschedule = false;
    p().dotschedule = true;
    EXPECT_EQ(endpage(), "");
    p().dotschedule = false;
    p().countingpass = true;
    p().layout2 = true;
    EXPECT_EQ(endpage(), "");
    double left = 0, right = 76;
    printing::printrowgrid(20, left, right, -1);
    printing::printcolumnbox(20, 0, -1);
    printing::printweightrowgrid(20, 0, 76);
    printing::printcellrow({"", "1", "#4"}, 0, 20);
    printing::newpageunlesscounting(3);
    EXPECT_EQ(p().pagenumber, 3);
    EXPECT_EQ(settings().opt037, 12);
    EXPECT_EQ(settings().parmslines[37], line37);
    EXPECT_EQ(surface().PageCount(), 1);
    EXPECT_TRUE(surface().pages().back().commands.empty());
}

}  // namespace
