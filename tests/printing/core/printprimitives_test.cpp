// The shared print primitives on the preview screen's surface: texts placed
// in tenths of an inch (rounded down or not), centred by their measured
// width, laid one character a cell; the paper routines' fallback to
// user-defined paper on a printer without the size; copies and collation
// left alone where the printer cannot take them; the printer chosen by a
// name in any case; the saved settings put back only where one was saved.
#include <gtest/gtest.h>

#include "app/units/barsizes.h"
#include "app/language/conversions.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "datafiles/records/records.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/core/printprimitives.h"
#include "printing/core/printsetup.h"
#include "support/apptest.h"
#include "support/scriptedprintsystem.h"

namespace {

using namespace std::string_literals;
using platform::PrintCommand;

class PrintPrimitives : public testsupport::AppTest {
protected:
    platform::Printer& surface() { return printing::printsurface(); }
    const PrintCommand& lasttext() {
        const auto& cmds = surface().pages().back().commands;
        return cmds.back();
    }
    testsupport::ScriptedPrintSystem printers{
        {{"Office", {platform::paperLetter, platform::paperLegal}, true}, {"Label", {platform::paperLetter}, false}}};
};

TEST_F(PrintPrimitives, TextsArePlacedInTenthsOfAnInch) {
    surface().StartDoc();
    printing::printtextatfont("X  \0"s, 1.23, 2, 10, 0);
    const PrintCommand atfont = lasttext();
    EXPECT_EQ(atfont.text, "X");
    EXPECT_EQ(atfont.x1, 177);
    EXPECT_EQ(atfont.y1, 288);
    EXPECT_EQ(atfont.font, (platform::PrintFont{"Arial", 10, true, false, false}));
    EXPECT_EQ(surface().FontName(), "courier");

    printing::printtextatsize("X ", 1.23, 2, 10, 0x0000FF);
    EXPECT_DOUBLE_EQ(lasttext().x1, 1.23 * 144);
    EXPECT_EQ(lasttext().text, "X ");
    EXPECT_EQ(lasttext().color, 0x0000FFu);
    EXPECT_EQ(surface().FontName(), "Arial");

    // Capitals of the bold sans are 0.722 em: 3 x 0.722 x 240 twips wide.
    printing::printtextcentered("ABC", 40, 10, 12, 0);
    EXPECT_NEAR(lasttext().x1, 5500, 1);
    EXPECT_EQ(lasttext().y1, 1440);
    EXPECT_EQ(surface().FontName(), "courier");
    EXPECT_EQ(surface().FontSize(), 12);
    EXPECT_FALSE(surface().FontBold());

    // One character: centred on the first of 81 points over 8 inches.
    int32_t y = 0;
    printing::printtextfixedpitch("X", 0, y, 80, 8);
    EXPECT_NEAR(lasttext().x1, 1440 * 8 / 81.0 - 72, 0.1);
    EXPECT_NEAR(lasttext().x1, 70.2, 0.1);
    const std::size_t before = surface().pages().back().commands.size();
    printing::printtextfixedpitch("   ", 0, y, 80, 8);
    printing::printtextfixedpitch("", 0, y, 80, 8);
    EXPECT_EQ(surface().pages().back().commands.size(), before);

    // Every character of a mono text sits on its own point of the grid.
    y = 2400;
    printing::printtextfixedpitch("AB C", 1440, y, 10, 5.5);
    EXPECT_EQ(surface().rowtext(1, 2400), "AB C");
    const auto texts = surface().texts(1);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(texts[texts.size() - 4 + i].x1, 1440 + 720.0 * (i + 1) - 72, 0.1) << i;
}

TEST_F(PrintPrimitives, FontsOfThePrintouts) {
    auto& settings = app::state().settings;
    settings.barlistfontsize = 9;
    printing::printsymbolset();
    EXPECT_EQ(surface().font(), (platform::PrintFont{"roman-8", 9, false, true, false}));
    printing::printfont(14, 0x00FF00);
    EXPECT_EQ(surface().font(), (platform::PrintFont{"Arial", 14, true, true, false}));
    EXPECT_EQ(surface().TextColor(), 0x00FF00u);
    printing::printlabelfont();
    EXPECT_EQ(surface().FontName(), "courier");
    EXPECT_EQ(surface().FontSize(), 12);
    EXPECT_FALSE(surface().FontBold());
    settings.bendlabelfontname = " Times ";
    settings.bendlabelfontsize = 8;
    settings.opt259 = true;
    printing::printlabelfont();
    EXPECT_EQ(surface().FontName(), "Times");
    EXPECT_EQ(surface().FontSize(), 8);
    EXPECT_TRUE(surface().FontBold());
    EXPECT_EQ(surface().TextColor(), 0u);
}

TEST_F(PrintPrimitives, PagesCopiesAndSavedSettingsLeftAloneWhereAsked) {
    surface().StartDoc();
    printing::printnewpage(0);
    printing::printnewpage(-3);
    EXPECT_EQ(surface().PageCount(), 1);
    printing::printnewpage(1);
    EXPECT_EQ(surface().PageCount(), 2);

    surface().setCollate(0);
    printing::printsetup(1);
    printing::printsetup(0);
    EXPECT_EQ(surface().Copies(), 1);
    EXPECT_EQ(surface().Collate(), 0);
    printing::printsetup(3);
    EXPECT_EQ(surface().Copies(), 3);
    EXPECT_EQ(surface().Collate(), 1);
    app::state().settings.opt381 = true;
    printing::printsetup(2);
    EXPECT_EQ(surface().Collate(), 0);

    // A restore before any save changes nothing.
    surface().setPaperSize(platform::paperLegal);
    surface().setFontName("Times");
    surface().setFontSize(7);
    printing::keepprintsettings(false);
    EXPECT_EQ(surface().PaperSize(), platform::paperLegal);
    EXPECT_EQ(surface().FontName(), "Times");
    EXPECT_EQ(surface().FontSize(), 7);
    EXPECT_EQ(surface().Copies(), 2);

    printing::keepprintsettings(true);
    // Closing the preview discards the surface; the saved settings come back on the new one.
    printing::fvsp().Unload();
    EXPECT_EQ(surface().PageCount(), 0);
    EXPECT_EQ(surface().FontName(), "Arial");
    printing::keepprintsettings(false);
    EXPECT_EQ(surface().PaperSize(), platform::paperLegal);
    EXPECT_EQ(surface().FontName(), "Times");
    EXPECT_EQ(surface().FontSize(), 7);
    EXPECT_EQ(surface().Copies(), 2);
}

TEST_F(PrintPrimitives, PaperFallsBackToItsSizeOnPrintersWithoutIt) {
    struct Case {
        const char* printer;
        void (*paper)();
        int16_t code;
        double width, height;
    } cases[] = {
        {"Office", printing::settabloidpaper, 256, 15840, 24480},
        {"Office", printing::setlegalpaper, 5, 12240, 20160},
        {"Label", printing::setlegalpaper, 256, 12240, 20160},
        {"Label", printing::setletterpaper, 1, 12240, 15840},
    };
    for (const Case& c : cases) {
        surface().setPaperSize(platform::paperLetter);
        surface().setPrinterName(c.printer);
        c.paper();
        EXPECT_EQ(surface().PaperSize(), c.code) << c.printer << " " << c.code;
        EXPECT_EQ(surface().PaperWidth(), c.width) << c.printer << " " << c.code;
        EXPECT_EQ(surface().PaperHeight(), c.height) << c.printer << " " << c.code;
    }

    // Label prints one copy: collation stays as it was.
    surface().setCollate(0);
    printing::printsetup(3);
    EXPECT_EQ(surface().Copies(), 1);
    EXPECT_EQ(surface().Collate(), 0);

    app::state().settings.opt020 = 0;
    printing::applydeviceoption();
    EXPECT_EQ(surface().DeviceOption(), 0);
    app::state().settings.opt020 = 4;
    printing::applydeviceoption();
    EXPECT_EQ(surface().DeviceOption(), 4);
}

TEST_F(PrintPrimitives, PrinterChosenByNameAndWeightAsLength) {
    EXPECT_EQ(printing::selectprinter("  office "), "Office");
    EXPECT_EQ(printing::selectprinter("LABEL"), "Label");
    EXPECT_EQ(printing::selectprinter("Lab"), "");
    EXPECT_EQ(printing::selectprinter(""), "");

    app::state().core.currentjob.szish = "I";
    app::setunitmodes();
    app::state().core.materialtable = app::defaultmaterialtable();
    app::countmaterials();
    datafiles::Barline line;
    line.szgr = "#5";
    line.lineweightlbs = 1043;
    EXPECT_DOUBLE_EQ(printing::lineweighttofeet(line), 1000);
    line.szgr = "XYZ";
    EXPECT_EQ(printing::lineweighttofeet(line), 0);
}

// Of two printers whose names differ only in case, the first is chosen.
TEST(SelectPrinter, FirstOfTwoInAnyCase) {
    app::resetstate();
    testsupport::ScriptedPrintSystem twins({{"plotter", {1}, true}, {"PLOTTER", {1}, true}});
    EXPECT_EQ(printing::selectprinter("Plotter"), "plotter");
    app::resetstate();
}

}  // namespace
