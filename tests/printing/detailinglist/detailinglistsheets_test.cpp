// The pieces of the detailing sheets: the fixed-column text copy line by
// line (columns, overwriting, cut at 110, nothing on the layouts that keep
// no copy), the cut sheet header (title, colour, logos, steel notes on the
// first sheet) and the weight-by-size table of a sheet footer (size rows,
// OTHER, SHEET and LOAD, the metric conversion, a list of no weight).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "bending/catalogue/smoothbarnames.h"
#include "bending/weights/weights.h"
#include "platform/forms/forms.h"
#include "platform/printing/printer.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/core/fvsp.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using platform::PrintCommand;
using testsupport::BarlineBuilder;

class DetailingListSheets : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        v().barlistfontname = "Courier";
        v().barlistfontsize = 9.75;
        auto& core = app::state().core;
        core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        core.lengthimperial = core.sizeimperial = true;
        surface().StartDoc();
    }
    platform::Printer& surface() { return printing::printsurface(); }
    app::SettingsState& v() { return app::state().settings; }
    app::PrintingState& p() { return app::state().printing; }
    std::vector<PrintCommand> texts() { return surface().texts(1); }
    const PrintCommand* text(const std::string& wanted) {
        static PrintCommand found;
        for (const PrintCommand& c : texts())
            if (c.text == wanted) return &(found = c);
        return nullptr;
    }
    double centre(const PrintCommand& c) {
        surface().setFontName(c.font.name);
        surface().setFontSize(c.font.size);
        surface().setFontBold(c.font.bold);
        surface().setFontItalic(c.font.italic);
        return (c.x1 + surface().TextWidth(c.text) / 2) / 144;
    }
    double rightend(const PrintCommand& c) {
        surface().setFontName(c.font.name);
        surface().setFontSize(c.font.size);
        surface().setFontBold(c.font.bold);
        surface().setFontItalic(c.font.italic);
        return (c.x1 + surface().TextWidth(c.text)) / 144;
    }
    // The texts printed on a row, in the order drawn.
    std::vector<std::string> row(double r) {
        std::vector<std::string> found;
        for (const PrintCommand& c : texts())
            if (std::abs(c.y1 - r * 180) < 1e-6) found.push_back(c.text);
        return found;
    }
    printing::Detailinglistprintout& printout(std::vector<Barline> printed = {}) {
        out = std::make_unique<printing::Detailinglistprintout>(screen, none, none, none, none, none, none, none,
                                                                 none, 0);
        out->printlines = std::move(printed);
        out->printlines.insert(out->printlines.begin(), Barline{});
        return *out;
    }

    std::vector<Barline> screen;
    std::string none;
    std::unique_ptr<printing::Detailinglistprintout> out;
};

TEST_F(DetailingListSheets, TextCopyPlacesFieldsInTheirColumns) {
    v().opt030 = true;
    auto& list = printout();
    list.detlistopen = true;
    struct Field {
        std::string text;
        int32_t field;
    };
    struct Case {
        std::vector<Field> fields;
        std::string line;
    };
    const std::string twelve = "ABCDEFGHIJKL", thirty = "123456789012345678901234567890";
    const std::vector<Case> cases = {
        // An empty field 0 keeps the six blanks before the quantity.
        {{{"", 0}, {"12", 1}, {"#5", 2}}, "      12     #5"},
        {{{"", 0}, {"", 1}, {"", 13}}, ""},
        // A long text runs on; the next field overwrites it for its own length.
        {{{twelve, 4}, {"XY", 5}}, std::string(31, ' ') + "ABCDEFGHIXYL"},
        {{{twelve, 4}, {"", 5}}, std::string(31, ' ') + twelve},
        // Column 108 keeps three characters; field 17 lies past the line.
        {{{thirty, 16}, {"LOST", 17}}, std::string(107, ' ') + "123"},
        {{{"A", 6}, {"B", 12}, {"NOTE", 13}}, std::string(47, ' ') + "A" + std::string(35, ' ') + "B     NOTE"},
        // Numbers outside 0 to 17 start at column 1.
        {{{"QTY", 1}, {"R", -1}}, "R     QTY"},
    };
    for (const Case& c : cases) {
        list.detlisttext.clear();
        for (std::size_t i = 0; i < c.fields.size(); ++i) {
            std::string t = c.fields[i].text;
            list.detlistline(t, c.fields[i].field, i + 1 == c.fields.size());
        }
        EXPECT_EQ(list.detlisttext, c.line + "\r\n") << c.line;
        EXPECT_TRUE(list.detlistbuffer.empty());
    }

    // A row ended without its note leaves its fields for the next line.
    list.detlisttext.clear();
    std::string qty = "4", note = "N";
    list.detlistline(qty, 1, false);
    EXPECT_EQ(list.detlistbuffer.size(), 110u);
    list.detlistline(note, 0, true);
    EXPECT_EQ(list.detlisttext, "N     4\r\n");

    // Without line 30, and on the alternative cut sheet columns (the 11x17
    // and 8.5x14 sheets among them), nothing is written and the buffer
    // stays as it was.
    for (bool* off : {&v().opt030, &v().opt047, &v().opt131, &v().opt141, &v().opt142}) {
        v().opt030 = true;
        v().opt047 = v().opt131 = v().opt141 = v().opt142 = false;
        *off = off != &v().opt030;
        list.detlisttext.clear();
        list.detlistbuffer = "KEPT";
        std::string t = "9";
        list.detlistline(t, 1, true);
        EXPECT_EQ(list.detlistbuffer, "KEPT");
        EXPECT_EQ(list.detlisttext, "");
    }
}

TEST_F(DetailingListSheets, CutSheetHeaderTitleColourLogosAndSteelNotes) {
    testsupport::TempRoot root{"C"};
    auto& list = printout();
    list.headerlines = {"", "ACME REBAR", "", "", "", ""};
    list.printcutsheetheader();
    EXPECT_EQ(list.headerwidth, 105);
    EXPECT_EQ(list.headercolumn, 45);
    const PrintCommand* title = text("REBAR CUT SHEET & SHIPPING LIST");
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(centre(*title), 52, 1e-6);
    EXPECT_NEAR(title->y1, 3.5 * 144, 1e-6);
    EXPECT_EQ(title->font.size, 22);
    EXPECT_TRUE(title->font.italic);
    EXPECT_EQ(title->color, 0u);
    const PrintCommand* company = text("ACME REBAR");
    ASSERT_NE(company, nullptr);
    EXPECT_NEAR(centre(*company), 52, 1e-6);
    EXPECT_NEAR(company->y1, 144, 1e-6);
    // No notes without line 300 at 1, and no pictures without logo files.
    EXPECT_EQ(text("Reinforcing Steel:"), nullptr);
    for (const PrintCommand& c : surface().pages()[0].commands) EXPECT_NE(c.type, PrintCommand::Type::Picture);

    // Colour 4 is red; a typed heading replaces the title; the logos.
    surface().StartDoc();
    v().opt050 = 4;
    v().opt008 = "BAR SCHEDULE";
    v().opt194 = "C:\\LOGOS\\CO*.BMP";
    v().opt195 = 3;
    v().opt196 = 1;
    v().opt169 = "C:\\LOGOS\\SECOND.BMP";
    v().opt170 = 1.5;
    v().opt171 = 0.5;
    v().opt300 = 1;
    app::state().core.currentjob.companyindex = 3;
    root.writefile("C/LOGOS/CO3.BMP", "BM" + std::string(60, '\0'));
    root.writefile("C/LOGOS/SECOND.BMP", "BM" + std::string(60, '\0'));
    list.printcutsheetheader();
    ASSERT_NE(text("BAR SCHEDULE"), nullptr);
    EXPECT_EQ(text("BAR SCHEDULE")->color, platform::rgb(128, 0, 0));
    EXPECT_EQ(text("ACME REBAR")->color, platform::rgb(128, 0, 0));
    std::vector<PrintCommand> pictures;
    for (const PrintCommand& c : surface().pages()[0].commands)
        if (c.type == PrintCommand::Type::Picture) pictures.push_back(c);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_NEAR(pictures[0].x1, 0, 1e-6);
    EXPECT_NEAR(pictures[0].y1, 144, 1e-6);
    EXPECT_NEAR(pictures[0].x2, 2.01 * 1440, 1e-6);
    EXPECT_NEAR(pictures[0].y2 - pictures[0].y1, 0.67 * 1440, 1e-6);
    EXPECT_NEAR(pictures[1].y1, 0, 1e-6);
    EXPECT_NEAR(pictures[1].x2, 1.5 * 1440, 1e-6);
    EXPECT_NEAR(pictures[1].y2, 0.5 * 1440, 1e-6);
    // The steel notes at column 80 on the first sheet.
    const char* const notes[] = {"Reinforcing Steel:", "To be ASTM 615 Grade 60", "#3 and Smaller to be Grade 40",
                                 "All steel to be Imported unless Noted"};
    for (int i = 0; i < 4; ++i) {
        const PrintCommand* note = text(notes[i]);
        ASSERT_NE(note, nullptr) << notes[i];
        EXPECT_NEAR(note->x1, 80 * 144, 1e-6);
        EXPECT_NEAR(note->y1, 1.4 * i * 180, 1e-6);
    }

    // The material usage line with line 154; no notes after the first sheet
    // or with line 300 at 2.
    for (auto [sheet, line300] : {std::pair{1, 1}, {0, 2}}) {
        surface().StartDoc();
        v().opt154 = true;
        app::state().core.currentrelease.Materialusage = "WALLS";
        list.sactext = "SAC=7";
        list.sheetnumber = sheet;
        v().opt300 = static_cast<int16_t>(line300);
        list.printcutsheetheader();
        EXPECT_EQ(text("Reinforcing Steel:"), nullptr);
        const PrintCommand* usage = text("WALLS  SAC=7");
        ASSERT_NE(usage, nullptr);
        EXPECT_NEAR(centre(*usage), 52, 1e-6);
        EXPECT_NEAR(usage->y1, 6.2 * 144, 1e-6);
        EXPECT_EQ(usage->font.size, 14);
    }
}

TEST_F(DetailingListSheets, WeightBySizeOfASheet) {
    auto& core = app::state().core;
    // 12.34 lb a foot: ten 10-foot #5 bars weigh 1234 lb.
    for (auto& m : core.materialtable)
        if (m.mat6.text() == "#5") m.lbsperunit = 12.34;
    auto& list = printout({BarlineBuilder().qty(10).size("#5").taglen(480).mark("A")});
    list.firstprintedindex = 1;
    list.lastprintedindex = 1;
    list.printsizetablelabels(0, 55);
    list.printsheetsizetable(0, 55);
    // Labels: #2 to #7 from column 0, the rest ending at column 18.
    EXPECT_NEAR(text("#2")->x1, 0, 1e-6);
    EXPECT_NEAR(text("#7")->y1, (55 + 5 * 1.2) * 180, 1e-6);
    EXPECT_NEAR(rightend(*text("LOAD")), 18, 1e-6);
    EXPECT_NEAR(text("LOAD")->y1, (55 + 6 * 1.2) * 180, 1e-6);
    // #5 on the fourth row, SHEET and LOAD in the second column.
    EXPECT_EQ(row(55 + 3 * 1.2), (std::vector<std::string>{"#5", "#11", "=", "1234"}));
    EXPECT_EQ(row(55 + 5 * 1.2), (std::vector<std::string>{"#7", "SHEET", "=", "1234"}));
    EXPECT_EQ(row(55 + 6 * 1.2), (std::vector<std::string>{"LOAD", "=", "1234"}));
    EXPECT_EQ(row(55), (std::vector<std::string>{"#2", "#8"}));
    const std::vector<PrintCommand> all = texts();
    for (const PrintCommand& c : all) {
        if (c.text == "1234") {
            EXPECT_NEAR(rightend(c), c.x1 < 10 * 144 ? 9 : 25, 1e-6);
        }
        if (c.text == "=") {
            EXPECT_NEAR(c.x1 / 144, c.x1 < 10 * 144 ? 2.5 : 18.5, 1e-6);
        }
    }
    // The next sheet starts after the last line printed.
    EXPECT_EQ(list.firstprintedindex, 2);
    EXPECT_EQ(list.lastprintedindex, 0);

    // A #14 bar, a smooth bar and an accessory all count under OTHER; the
    // list's weight, computed once, stays on LOAD.
    bending::buildsmoothbarnames();
    app::Materialrecord smooth = core.materialtable[5];
    smooth.mat6 = "5S";
    smooth.mathashcode = app::materialhashcode("5S");
    core.materialtable[static_cast<std::size_t>(core.materialcount)] = smooth;
    app::countmaterials();
    std::vector<Barline> sheet2 = {BarlineBuilder().qty(1).size("#14").taglen(480),
                                   BarlineBuilder().qty(1).size("5S").taglen(480),
                                   BarlineBuilder().qty(1).size("#4").taglen(480)};
    list.printlines.insert(list.printlines.end(), sheet2.begin(), sheet2.end());
    list.lastprintedindex = 4;
    surface().StartDoc();
    list.printsheetsizetable(0, 55);
    const double other = bending::barlistweight(list.printlines, 2, 3);
    const double four = bending::barlistweight(list.printlines, 4, 4);
    ASSERT_GT(other, bending::barlistweight(list.printlines, 2, 2));
    EXPECT_DOUBLE_EQ(list.sizeweights[12], other);
    EXPECT_DOUBLE_EQ(list.sizeweights[4], four);
    EXPECT_DOUBLE_EQ(list.sizeweights[13], other + four);
    EXPECT_DOUBLE_EQ(list.sizeweights[14], list.listweight);
    EXPECT_EQ(list.listweight, 1234);
    EXPECT_EQ(list.sizeweights[5], 0);

    // A metric job printed in pounds: every entry times 2.2046, printed
    // rounded down.
    core.lengthmetric = true;
    p().dlconvertunits = -1;
    list.firstprintedindex = 1;
    list.lastprintedindex = 1;
    list.listweight = 100.5;
    surface().StartDoc();
    list.printsheetsizetable(0, 55);
    EXPECT_NEAR(list.sizeweights[14], 221.5623, 1e-9);
    EXPECT_NE(text("221"), nullptr);
    EXPECT_GT(list.sizeweights[5], 0);
    EXPECT_NEAR(list.sizeweights[5], list.sizeweights[13], 1e-9);
    p().dlconvertunits = 0;
    list.firstprintedindex = list.lastprintedindex = 1;
    list.listweight = 100.5;
    list.printsheetsizetable(0, 55);
    EXPECT_EQ(list.sizeweights[14], 100.5);
    p().dlconvertunits = 0;
    core.lengthmetric = false;

    // A list of no weight leaves LOAD empty and is totalled again later.
    auto& empty = printout({BarlineBuilder().qty(1).size("#99").taglen(480)});
    empty.firstprintedindex = empty.lastprintedindex = 1;
    surface().StartDoc();
    empty.printsheetsizetable(0, 55);
    EXPECT_TRUE(texts().empty());
    empty.printlines[1] = BarlineBuilder().qty(1).size("#6").taglen(480);
    empty.lastprintedindex = 1;
    empty.firstprintedindex = 1;
    empty.printsheetsizetable(0, 55);
    EXPECT_GT(empty.listweight, 0);
}

}  // namespace
