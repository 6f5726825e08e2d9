// Bend-type sheets on the page model: the stand-alone sheet (confirmation,
// printer dialog, family order, 15 pictures to a portrait page, cell and
// label positions, missing pictures left out) and the release sheet in an
// open landscape document (notes, title and customer blocks, 12 pictures a
// letter page or 24 an 11x17 one, shifted by settings line 249, missing
// pictures as the type's shape, or an empty box for a type the program
// draws no bar for, with their labels).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/language/dates.h"
#include "platform/files/clock.h"
#include "cad/bars/bendtypesheetfixture.h"
#include "platform/forms/ui.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/core/printerdialog.h"

namespace {

using platform::PrintCommand;
using platform::PrintPage;
using testsupport::BendTypeSheetTest;

class BendTypeSheetPrint : public BendTypeSheetTest {
protected:
    void SetUp() override {
        BendTypeSheetTest::SetUp();
        auto& s = app::state().settings;
        s.printpreview = true;
        s.barlistfontname = "Courier";
        s.barlistfontsize = 9.75;
        ui.onmodal<printing::frmPrinterdialogbox>([this](printing::frmPrinterdialogbox& f) {
            dialogtitle = app::state().printing.printtitle;
            dialogfont = app::state().printing.dialogfontline;
            f.cmdOkay.userclick();
        });
        ui.onmodal("FVSP", [this](platform::Form& f) {
            pages = printing::printsurface().pages();
            f.Unload();
        });
    }
    // Stand-alone: the list of the screen, confirmed.
    void printalone(const std::vector<std::string>& names) {
        std::vector<std::string> list(1);
        list.insert(list.end(), names.begin(), names.end());
        const std::string ask = "Print " + std::to_string(names.size()) + " Bend Types";
        ui.expectmsgbox(ask, ask, platform::vbOK);
        cad::bendtypesheet().Printbendtypes(list);
    }
    // A release sheet after a landscape page of the open printout.
    void printrelease(const std::vector<std::string>& types, int16_t tabloid = 0, int16_t legal = 0) {
        auto& request = cad::bendtypesheethandover();
        request.printing = true;
        request.bendtypes.assign(1, "");
        request.bendtypes.insert(request.bendtypes.end(), types.begin(), types.end());
        request.value1 = tabloid;
        request.value2 = legal;
        auto& surface = printing::printsurface();
        surface.setOrientation(platform::orientLandscape);
        surface.StartDoc();
        surface.Text("DETAILING LIST");
        cad::showbendtypesheet();
        pages = surface.pages();
    }
    static std::vector<const PrintCommand*> labels(const PrintPage& page) {
        std::vector<const PrintCommand*> out;
        for (const auto& c : page.commands)
            if (c.type == PrintCommand::Type::Text && c.text.rfind("Type ", 0) == 0) out.push_back(&c);
        return out;
    }
    static std::vector<const PrintCommand*> commands(const PrintPage& page, PrintCommand::Type type) {
        std::vector<const PrintCommand*> out;
        for (const auto& c : page.commands)
            if (c.type == type) out.push_back(&c);
        return out;
    }
    // The lines inside the picture cell at x, y (all lines of the page with all).
    static std::size_t linesin(const PrintPage& page, double x, double y, bool all = false) {
        std::size_t n = 0;
        for (const PrintCommand* c : commands(page, PrintCommand::Type::Line))
            if (all || (std::min(c->x1, c->x2) >= x && std::max(c->x1, c->x2) <= x + 3456 &&
                        std::min(c->y1, c->y2) >= y && std::max(c->y1, c->y2) <= y + 1728))
                ++n;
        return n;
    }
    static const PrintCommand* text(const PrintPage& page, const std::string& t) {
        for (const auto& c : page.commands)
            if (c.type == PrintCommand::Type::Text && c.text == t) return &c;
        return nullptr;
    }

    std::vector<PrintPage> pages;
    std::string dialogtitle, dialogfont;
};

TEST_F(BendTypeSheetPrint, StandAloneFifteenToAPage) {
    std::vector<std::string> names;
    for (int i = 1; i <= 16; ++i) {
        names.push_back(std::to_string(i) + ".svg");
        picture(names.back());
    }
    printalone(names);
    EXPECT_EQ(dialogtitle, "Print Bend Types");
    EXPECT_EQ(dialogfont, "Courier   9.75 Point");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(labels(pages[0]).size(), 15u);
    EXPECT_EQ(labels(pages[1]).size(), 1u);
    EXPECT_EQ(commands(pages[0], PrintCommand::Type::Picture).size(), 15u);
    EXPECT_EQ(pages[0].orientation, platform::orientPortrait);
    EXPECT_FALSE(app::state().cad.bendtypesheet);

    // Picture 5 of the page: row 2, column 2.
    const PrintCommand* fifth = commands(pages[0], PrintCommand::Type::Picture)[4];
    EXPECT_DOUBLE_EQ(fifth->x1, 2.7 * 1440);
    EXPECT_DOUBLE_EQ(fifth->y1, 2.6 * 1440);
    EXPECT_DOUBLE_EQ(fifth->x2 - fifth->x1, 3456);
    EXPECT_DOUBLE_EQ(fifth->y2 - fifth->y1, 1728);
    const PrintCommand* label = labels(pages[0])[4];
    EXPECT_EQ(label->text, "Type 5");
    EXPECT_DOUBLE_EQ(label->x1, 2.7 * 1440 + 1152);
    EXPECT_DOUBLE_EQ(label->y1, 2.6 * 1440 - 432);
    EXPECT_EQ(label->font.name, "Arial");
    EXPECT_TRUE(label->font.bold);
    EXPECT_DOUBLE_EQ(label->font.size, 14);
    EXPECT_EQ(label->color, 0u);

    // Exactly fifteen: one page.
    names.pop_back();
    printalone(names);
    EXPECT_EQ(pages.size(), 1u);
}

TEST_F(BendTypeSheetPrint, StandAloneFamilyOrderAndMissingPictures) {
    for (const char* name : {"17.svg", "3A.svg", "S4A.svg", "T6.svg", "B2A.svg"}) picture(name);
    root.writefile("C/ZORVA97/MISC/bendswmf/T9.svg", "");  // a damaged picture: its cell stays empty
    printalone({"17.svg", "3A.svg", "S4A.svg", "T6.svg", "NOPE.wmf", "B2A.svg", "T9.svg"});
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::string> order;
    for (const PrintCommand* c : labels(pages[0])) order.push_back(c->text);
    EXPECT_EQ(order, (std::vector<std::string>{"Type 3A", "Type 17", "Type S4A", "Type T6", "Type B2A"}));
    // T9's empty cell after T6 puts B2A in cell 6; the missing picture
    // (others, after the B ties) leaves cell 7 empty, without a box.
    EXPECT_DOUBLE_EQ(labels(pages[0])[4]->x1, 5.3 * 1440 + 1152);
    EXPECT_EQ(commands(pages[0], PrintCommand::Type::Picture).size(), 5u);
    EXPECT_EQ(commands(pages[0], PrintCommand::Type::Box).size(), 0u);
}

TEST_F(BendTypeSheetPrint, SortKeysByFamily) {
    const std::pair<const char*, const char*> cases[] = {
        {"17", "A 17   "}, {"3A", "A  3A  "}, {"S4A", "B  4  A"}, {"S6", "B  6   "},  {"T6", "C  6   "},
        {"B2A", "F 121"},   {"B5A", "F 151"},  {"B1", "F 11   "},  {"B10", "F 20   "}, {"X9Z", "HX9Z   "},
    };
    for (const auto& [type, key] : cases) EXPECT_EQ(cad::bendtypesortkey(type), key) << type;
    EXPECT_LT(cad::bendtypesortkey("B2"), cad::bendtypesortkey("B2A"));
    EXPECT_LT(cad::bendtypesortkey("B2A"), cad::bendtypesortkey("B3"));
}

TEST_F(BendTypeSheetPrint, CancelsPrintNothing) {
    picture("T1.svg");
    // The confirmation: the screen stays.
    ui.expectmsgbox("Print 1 Bend Types", "Print 1 Bend Types", platform::vbCancel);
    cad::bendtypesheet().Printbendtypes({"", "T1.svg"});
    EXPECT_TRUE(app::state().cad.bendtypesheet);
    // The printer dialog: no page, no preview, the screen goes.
    ui.onmodal("frmPrinterdialogbox", [](platform::Form& f) {
        static_cast<printing::frmPrinterdialogbox&>(f).cmdCancel.userclick();
    });
    ui.expectmsgbox("Print 1 Bend Types", "Print 1 Bend Types", platform::vbOK);
    cad::bendtypesheet().Printbendtypes({"", "T1.svg"});
    EXPECT_FALSE(app::state().cad.bendtypesheet);
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(printing::printsurface().PageCount(), 0);
}

TEST_F(BendTypeSheetPrint, ReleaseOnLandscapeLetter) {
    platform::ManualClock march{36000.0, static_cast<double>(app::dateserial({2025, 3, 4}))};
    platform::setclock(&march);
    auto& core = app::state().core;
    core.currentjob.customer = "ACME STEEL";
    core.currentjob.Jobname = "BRIDGE";
    core.currentjob.location1 = "MAIN ST";
    core.currentjob.phoneno = "555-1234";
    core.currentjob.contact = "BOB";
    core.currentrelease.Releasenumber = "J100-1";
    core.currentrelease.inputby = "AB";
    core.currentrelease.revision = "R2";
    core.currentrelease.dwgno = "S-101";
    core.currentrelease.datetodeliver = "05-01-25";
    app::state().settings.opt050 = 12;  // red titles
    app::state().settings.opt151 = 150;
    std::vector<std::string> types;
    for (int i = 1; i <= 13; ++i) {
        types.push_back("T" + std::to_string(i));
        if (i != 2) picture(types.back() + ".svg");
    }
    // T3's file holds no picture: as if missing.
    root.writefile("C/ZORVA97/MISC/bendswmf/T3.svg", "<html>not a picture</html>");
    const std::string heading = "DETAILING LIST J100-1";
    cad::bendtypesheethandover().title = heading;
    const std::string prompt = heading + "\r\n\r\nYou can enter up to 7 notes, Note #";
    ui.expectinputbox(prompt + " 1", "Notes for Bend Type Sheet", "FIELD BEND");
    ui.expectinputbox(prompt + " 2", "Notes for Bend Type Sheet", "");
    printrelease(types);

    ASSERT_EQ(pages.size(), 3u);  // the list's page, then 12 and 1
    EXPECT_EQ(labels(pages[1]).size(), 12u);
    EXPECT_EQ(labels(pages[2]).size(), 1u);
    // Four columns from 1.3 in.
    EXPECT_DOUBLE_EQ(labels(pages[1])[4]->x1, 0.1 * 1440 + 1152);
    EXPECT_DOUBLE_EQ(labels(pages[1])[4]->y1, 3.3 * 1440 - 432);
    // T2 has no picture and T3's cannot be read: each cell shows the
    // type's shape as the program draws it, and its label.
    EXPECT_TRUE(commands(pages[1], PrintCommand::Type::Box).empty());
    EXPECT_EQ(labels(pages[1])[1]->text, "Type T2");
    EXPECT_EQ(labels(pages[1])[2]->text, "Type T3");
    // A cell's corner: 1152 twips left of and 432 below its label.
    const auto cell = [&](std::size_t k) {
        return linesin(pages[1], labels(pages[1])[k]->x1 - 1152, labels(pages[1])[k]->y1 + 432);
    };
    const std::size_t t2 = cell(1), t3 = cell(2);
    EXPECT_GT(t2, 2u);
    EXPECT_GT(t3, 2u);
    EXPECT_EQ(t2 + t3, linesin(pages[1], 0, 0, true));
    EXPECT_EQ(commands(pages[1], PrintCommand::Type::Picture).size(), 10u);

    // The title block on every page, red bold italic lines 1 and 2.
    for (int i : {1, 2}) {
        const PrintCommand* line1 = text(pages[static_cast<size_t>(i)], heading);
        ASSERT_TRUE(line1);
        EXPECT_TRUE(line1->font.bold && line1->font.italic);
        EXPECT_EQ(line1->color, 0x0000FFu);
        EXPECT_DOUBLE_EQ(line1->y1, 144);
        const PrintCommand* line2 = text(pages[static_cast<size_t>(i)], "REBAR CUT SHEET & SHIPPING LIST");
        ASSERT_TRUE(line2);
        EXPECT_DOUBLE_EQ(line2->y1, 3.5 * 144);
        EXPECT_LT(line2->x1, 52 * 144);
    }
    // The customer block: the note, labels and values at their columns.
    ASSERT_TRUE(text(pages[1], "FIELD BEND"));
    ASSERT_TRUE(text(pages[1], "CUSTOMER:"));
    ASSERT_TRUE(text(pages[1], "ACME STEEL"));
    ASSERT_TRUE(text(pages[1], "555-1234 BOB"));
    ASSERT_TRUE(text(pages[1], "S-101"));
    ASSERT_TRUE(text(pages[1], "DR: AB   DATE: 03-04-2025"));
    // Columns in tenths of an inch, rows r + 1 + 0.2 (r - 54) in eighths.
    const std::pair<const char*, std::pair<double, double>> places[] = {
        {"FIELD BEND", {0, 55}},      {"CUSTOMER:", {34, 55}},    {"ACME STEEL", {46, 55}},
        {"SHIP:", {80, 55}},          {"MAIN ST", {46, 57.4}},    {"REVISED:", {80, 59.8}},
        {"R2", {93, 59.8}},           {"S-101", {93, 61.0}},      {"555-1234 BOB", {46, 62.2}},
    };
    for (const auto& [word, at] : places) {
        const PrintCommand* c = text(pages[1], word);
        ASSERT_TRUE(c) << word;
        EXPECT_NEAR(c->x1, at.first * 144, 0.01) << word;
        EXPECT_NEAR(c->y1, at.second * 180, 0.01) << word;
    }
    ASSERT_TRUE(text(pages[1], "J100-1"));
    EXPECT_DOUBLE_EQ(text(pages[1], "J100-1")->font.size, 18);
    platform::setclock(&clock);
}

TEST_F(BendTypeSheetPrint, ReleaseMissingPicturesShowTheShapeOrAnEmptyBox) {
    app::state().core.currentrelease.Releasenumber = "J100-1";
    // No pictures at all, as in a new installation.
    printrelease({"QQ", "17", "NOSUCH"}, -1);
    ASSERT_EQ(pages.size(), 2u);
    // Types the program has no drawing of: an empty box of the picture's size.
    const auto boxes = commands(pages[1], PrintCommand::Type::Box);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_DOUBLE_EQ(boxes[0]->x1, 0.1 * 1440);
    EXPECT_DOUBLE_EQ(boxes[0]->x2 - boxes[0]->x1, 3456);
    EXPECT_DOUBLE_EQ(boxes[0]->y2 - boxes[0]->y1, 1728);
    EXPECT_EQ(boxes[0]->brushstyle, platform::brushTransparent);
    EXPECT_DOUBLE_EQ(boxes[1]->x1, (0.1 + 2 * 2.6) * 1440);
    // Type 17: its shape in its cell, with its letters, and its label.
    const auto lines = commands(pages[1], PrintCommand::Type::Line);
    EXPECT_GE(lines.size(), 3u);
    EXPECT_EQ(linesin(pages[1], 2.7 * 1440, boxes[0]->y1), lines.size());
    for (const char* letter : {"B", "C", "D"}) EXPECT_TRUE(text(pages[1], letter)) << letter;
    EXPECT_EQ(labels(pages[1])[1]->text, "Type 17");
}

TEST_F(BendTypeSheetPrint, ReleaseOnElevenBySeventeen) {
    app::state().settings.opt249 = 0.5;
    app::state().settings.opt151 = 150;
    app::state().core.currentrelease.Releasenumber = "J100-1";
    std::vector<std::string> types;
    for (int i = 1; i <= 25; ++i) {
        types.push_back("T" + std::to_string(i));
        picture(types.back() + ".svg");
    }
    printrelease(types, -1);  // no notes are asked
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(labels(pages[1]).size(), 24u);
    EXPECT_EQ(labels(pages[2]).size(), 1u);
    // Six columns shifted half an inch.
    const auto pictures = commands(pages[1], PrintCommand::Type::Picture);
    EXPECT_DOUBLE_EQ(pictures[0]->x1, 0.6 * 1440);
    EXPECT_DOUBLE_EQ(pictures[5]->x1, (0.6 + 2.6 * 5) * 1440);
    EXPECT_DOUBLE_EQ(pictures[6]->y1, 3.3 * 1440);
    const PrintCommand* title = text(pages[1], "BEND TYPES IN RELEASE: J100-1");
    ASSERT_TRUE(title);
    EXPECT_DOUBLE_EQ(title->color, 0u);
    // Centred on column 82.
    platform::Printer measure;
    measure.setFontName(title->font.name);
    measure.setFontSize(title->font.size);
    measure.setFontBold(title->font.bold);
    measure.setFontItalic(title->font.italic);
    EXPECT_NEAR(title->x1 + measure.TextWidth(title->text) / 2, 82 * 144, 0.5);
    EXPECT_FALSE(text(pages[1], "CUSTOMER:"));

    // Both large flags: the 11x17 grid, 15 to a page.
    printrelease(types, -1, -1);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(labels(pages[1]).size(), 15u);
    EXPECT_EQ(labels(pages[2]).size(), 10u);
}

}  // namespace
