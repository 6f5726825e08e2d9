// The print-preview page model: texts keep the position, font and colour
// in force when printed and move the current position past themselves;
// lines and boxes keep their corners and the brush style; pages are kept in
// order, a new page starts at the top left, drawing before a document
// starts one, and a new document drops the old pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/files/error.h"
#include "platform/printing/fontmetrics.h"
#include "platform/printing/printer.h"
#include "platform/printing/printsystem.h"
#include "platform/forms/ui.h"
#include "support/scriptedprintsystem.h"

namespace {

using platform::PrintCommand;

TEST(PrinterTest, TextsKeepPositionFontAndAdvance) {
    platform::Printer p;
    p.setCurrentX(1440);
    p.setCurrentY(720);
    p.setFontName("Courier New");
    p.setFontSize(12);
    p.setFontBold(true);
    p.setTextColor(0x0000FF);
    p.Text("AB");
    const double width = p.TextWidth("AB");
    EXPECT_GT(width, 0);
    EXPECT_EQ(p.CurrentX(), 1440 + width);
    EXPECT_EQ(p.CurrentY(), 720);
    p.setFontBold(false);
    p.Text("C");
    p.TextBox("boxed", 100, 200, 300, 400);

    ASSERT_EQ(p.PageCount(), 1);
    const auto texts = p.texts(1);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "AB");
    EXPECT_EQ(texts[0].x1, 1440);
    EXPECT_EQ(texts[0].y1, 720);
    EXPECT_EQ(texts[0].font, (platform::PrintFont{"Courier New", 12, true, false, false}));
    EXPECT_EQ(texts[0].color, 0x0000FFu);
    EXPECT_EQ(texts[1].x1, 1440 + width);
    EXPECT_FALSE(texts[1].font.bold);
    EXPECT_EQ(texts[2].x2, 400);
    EXPECT_EQ(texts[2].y2, 600);
    EXPECT_TRUE(p.texts(2).empty());
    EXPECT_TRUE(p.texts(0).empty());
}

TEST(PrinterTest, LinesBoxesAndPages) {
    platform::Printer p;
    p.StartDoc();
    p.DrawLine(0, 10, 100, 10);
    p.setBrushStyle(platform::brushTransparent);
    p.DrawRectangle(10, 20, 30, 40);
    p.setCurrentX(500);
    p.NewPage();
    EXPECT_EQ(p.CurrentX(), 0);
    p.Text("page 2");
    p.EndDoc();
    EXPECT_FALSE(p.documentopen());

    ASSERT_EQ(p.PageCount(), 2);
    const auto& first = p.pages()[0].commands;
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].type, PrintCommand::Type::Line);
    EXPECT_EQ(first[1].type, PrintCommand::Type::Box);
    EXPECT_EQ(first[1].brushstyle, platform::brushTransparent);
    EXPECT_EQ(first[1].x2, 30);
    EXPECT_EQ(first[1].y2, 40);
    EXPECT_EQ(p.texts(2).at(0).text, "page 2");

    // A new document starts from one empty page.
    p.StartDoc();
    EXPECT_EQ(p.PageCount(), 1);
    EXPECT_TRUE(p.pages()[0].commands.empty());
}

// A dot sheet's page holds a few hundred thousand commands: every one is
// kept in the order drawn with its own values, whichever way it is read.
TEST(PrinterTest, LongPagesKeepEveryCommandInOrder) {
    platform::Printer p;
    p.StartDoc();
    p.setMarginLeft(100);
    constexpr int count = 150000;
    for (int i = 0; i < count; ++i) {
        p.setBrushColor(static_cast<uint32_t>(i));
        switch (i % 4) {
        case 0: p.DrawEllipse(i, 1, i + 10, 11); break;
        case 1: p.DrawLine(i, 2, i, 3); break;
        case 2: p.DrawRectangle(i, 4, i + 5, 9); break;
        case 3:
            if (i % 4000 == 3) p.TextBox(std::to_string(i), i, 5, 10, 10);
            else p.DrawEllipse(i, 6, i + 2, 8);
            break;
        }
    }
    p.NewPage();
    p.DrawLine(0, 0, 1, 1);

    const auto& commands = p.pages()[0].commands;
    ASSERT_EQ(commands.size(), static_cast<std::size_t>(count));
    const auto expect = [](const PrintCommand& c, int i) {
        const PrintCommand::Type types[] = {PrintCommand::Type::Ellipse, PrintCommand::Type::Line,
                                            PrintCommand::Type::Box,
                                            i % 4000 == 3 ? PrintCommand::Type::Text : PrintCommand::Type::Ellipse};
        if (c.type != types[i % 4] || c.x1 != i + 100) return false;
        if (c.type == PrintCommand::Type::Text) return c.text == std::to_string(i);
        return c.type == PrintCommand::Type::Line || c.fillcolor == static_cast<uint32_t>(i);
    };
    int i = 0;
    for (const PrintCommand& c : commands) ASSERT_TRUE(expect(c, i++)) << i - 1;
    for (int k : {0, 1, 4095, 4096, 13000, 99999, count - 1}) {
        EXPECT_TRUE(expect(commands[static_cast<std::size_t>(k)], k)) << k;
        EXPECT_TRUE(expect(*(commands.begin() + k), k)) << k;
        EXPECT_EQ((commands.begin() + k) - commands.begin(), k);
    }
    EXPECT_TRUE(expect(commands.back(), count - 1));
    EXPECT_EQ(std::vector<PrintCommand>(commands.begin() + (count - 70000), commands.end()).size(), 70000u);

    // A copy of the page is the page, and stays so when the page goes on.
    const platform::PrintPage copy = p.pages()[0];
    ASSERT_EQ(copy.commands.size(), commands.size());
    EXPECT_TRUE(std::equal(copy.commands.begin(), copy.commands.end(), commands.begin(), [](const auto& a, const auto& b) {
        return a.type == b.type && a.x1 == b.x1 && a.fillcolor == b.fillcolor && a.text == b.text;
    }));
    ASSERT_EQ(p.pages()[1].commands.size(), 1u);
    EXPECT_EQ(p.pages()[1].commands[0].type, PrintCommand::Type::Line);
}

TEST(PrinterTest, DrawingStartsADocument) {
    platform::Printer p;
    EXPECT_EQ(p.PageCount(), 0);
    p.DrawLine(1, 2, 3, 4);
    EXPECT_TRUE(p.documentopen());
    EXPECT_EQ(p.PageCount(), 1);
    platform::Printer q;
    q.NewPage();
    EXPECT_EQ(q.PageCount(), 1);
}

}  // namespace

// The print surface against the system's printers: a paper code the printer
// lacks is refused and reads back as before with the error status set
// (user-defined paper always taken), a printer without several copies keeps
// one, an unknown or empty printer name keeps the current printer, and with
// the preview off the finished document goes to the printer.
namespace {

using testsupport::ScriptedPrintSystem;

std::vector<platform::PrinterInfo> officeandlabel() {
    return {{"Office", {platform::paperLetter, platform::paperLegal}, true}, {"Label", {platform::paperLetter}, false}};
}

TEST(PrintSurfaceTest, PaperAndCopiesFollowThePrinter) {
    ScriptedPrintSystem system(officeandlabel());
    struct Case {
        const char* printer;
        int16_t code;
        int16_t expected;
        bool refused;
    } cases[] = {
        {"Office", 5, 5, false}, {"Office", 3, 1, true},   {"Office", 256, 256, false},
        {"Label", 5, 1, true},   {"Label", 256, 256, false}, {"Office", 9, 1, true},
    };
    for (const Case& c : cases) {
        platform::Printer p;
        EXPECT_EQ(p.PrinterName(), "Office");
        p.setPrinterName(c.printer);
        p.setPaperSize(c.code);
        EXPECT_EQ(p.PaperSize(), c.expected) << c.printer << " " << c.code;
        EXPECT_EQ(p.ErrorStatus() != 0, c.refused) << c.printer << " " << c.code;
    }

    platform::Printer p;
    p.setPaperSize(256);
    p.setPaperWidth(15840);
    p.setPaperHeight(24480);
    EXPECT_EQ(p.PaperWidth(), 15840);
    EXPECT_EQ(p.PaperHeight(), 24480);
    p.setCopies(3);
    EXPECT_EQ(p.Copies(), 3);
    p.setPrinterName("Label");
    p.setCopies(3);
    EXPECT_EQ(p.Copies(), 1);
    for (const char* name : {"", "office", "Nowhere"}) {
        p.setPrinterName(name);
        EXPECT_EQ(p.PrinterName(), "Label") << name;
        EXPECT_NE(p.ErrorStatus(), 0) << name;
    }
    EXPECT_EQ(p.PrinterCount(), 2);
    EXPECT_EQ(p.PrinterNameAt(1), "Label");
    EXPECT_EQ(p.PrinterNameAt(2), "");
}

// The start lays out the print surface before any window shows: the print
// server is asked for its default printer only when a printout needs it,
// and once.
TEST(PrintSurfaceTest, TheDefaultPrinterIsAskedForOnlyWhenNeeded) {
    struct Counting : ScriptedPrintSystem {
        using ScriptedPrintSystem::ScriptedPrintSystem;
        std::string defaultprinter() override {
            ++asked;
            return ScriptedPrintSystem::defaultprinter();
        }
        int asked = 0;
    } system(officeandlabel(), "Label");
    platform::Printer p;
    p.setFontName("Arial");
    p.setFontSize(10);
    p.StartDoc();
    p.Text("x");
    EXPECT_EQ(p.PaperSize(), platform::paperLetter);
    EXPECT_EQ(p.Copies(), 1);
    EXPECT_EQ(system.asked, 0);
    EXPECT_EQ(p.PrinterName(), "Label");
    p.setCopies(2);
    EXPECT_EQ(p.Copies(), 1);
    EXPECT_EQ(system.asked, 1);
    // A printer chosen is kept without asking again.
    platform::Printer chosen;
    chosen.setPrinterName("Office");
    chosen.StartDoc();
    chosen.Text("y");
    EXPECT_TRUE(chosen.PrintDoc(1, 1));
    ASSERT_EQ(system.runs.size(), 1u);
    EXPECT_EQ(system.runs[0].job.printer, "Office");
    EXPECT_EQ(system.asked, 1);
}

TEST(PrintSurfaceTest, MarginsShiftPositionsAndRowsReadInXOrder) {
    platform::Printer p;
    p.StartDoc();
    p.setMarginLeft(720);
    p.setMarginTop(360);
    p.setFontName("Courier New");
    p.setFontSize(12);
    p.setCurrentX(1000);
    p.setCurrentY(100);
    p.Text("CD");
    EXPECT_NEAR(p.CurrentX(), 1000 + 2 * 144, 0.5);
    EXPECT_EQ(p.CurrentY(), 100);
    p.setCurrentX(0);
    p.Text("AB");
    p.setTextAngle(900);
    p.setPenWidth(30);
    p.setBrushColor(0x00FF00);
    p.DrawEllipse(0, 0, 100, 50);
    p.DrawPicture("C:\\NO\\SUCH.PNG", 0, 0, 10, 10);
    EXPECT_EQ(p.rowtext(1, 460), "ABCD");
    EXPECT_EQ(p.rowtext(1, 100), "");
    const auto& cmds = p.pages()[0].commands;
    ASSERT_EQ(cmds.size(), 3u);  // the missing picture draws nothing
    EXPECT_EQ(cmds[0].x1, 1720);
    EXPECT_EQ(cmds[2].type, platform::PrintCommand::Type::Ellipse);
    EXPECT_EQ(cmds[2].x2, 820);
    EXPECT_EQ(cmds[2].y2, 410);
    EXPECT_EQ(cmds[2].penwidth, 30);
    EXPECT_EQ(cmds[2].fillcolor, 0x00FF00u);
}

TEST(PrintSurfaceTest, PagesTakeTheirPaperAndOrientation) {
    platform::Printer p;
    p.setOrientation(platform::orientLandscape);
    p.StartDoc();
    p.setPaperSize(platform::paperLegal);  // the empty first page follows
    p.Text("x");
    p.setOrientation(platform::orientPortrait);
    p.NewPage();
    EXPECT_EQ(p.pages()[0].width, 20160);
    EXPECT_EQ(p.pages()[0].height, 12240);
    EXPECT_EQ(p.pages()[1].width, 12240);
    p.setOrientation(2);
    EXPECT_NE(p.ErrorStatus(), 0);
    EXPECT_EQ(p.Orientation(), platform::orientPortrait);
}

TEST(PrintSurfaceTest, EndingWithoutPreviewPrintsTheWholeDocument) {
    ScriptedPrintSystem system(officeandlabel());
    platform::Printer p;
    p.setCopies(2);
    p.setCollate(0);
    p.setDeviceOption(4);
    p.setPreview(false);
    p.StartDoc();
    p.Text("one");
    p.NewPage();
    p.Text("two");
    p.EndDoc();
    ASSERT_EQ(system.runs.size(), 1u);
    const auto& run = system.runs[0];
    EXPECT_EQ(run.job.printer, "Office");
    EXPECT_EQ(run.job.copies, 2);
    EXPECT_FALSE(run.job.collate);
    EXPECT_EQ(run.job.source, 4);
    EXPECT_EQ(run.pages, (std::vector<std::string>{"one", "two"}));
    // A range holding no page prints nothing.
    EXPECT_FALSE(p.PrintDoc(2, 1));
    EXPECT_EQ(system.runs.size(), 1u);
}

TEST(PrintFontTest, WidthsComeFromTheFontFilesByFamily) {
    struct Case {
        const char* name;
        const char* family;
        bool bold;
        const char* text;
        double points;
        double twips;
    } cases[] = {
        // Capitals of the sans bold are 0.722 em, every mono character 0.6 em.
        {"Arial", "Liberation Sans", true, "ABC", 12, 3 * 0.722 * 240},
        {" COURIER ", "Liberation Mono", false, "X", 12, 144},
        {"Courier New", "Liberation Mono", true, "1-2\xBD", 10, 4 * 120},
        {"MS Sans Serif", "Liberation Sans", false, "", 10, 0},
        {"Times New Roman", "Liberation Serif", false, "", 10, 0},
        {"roman-8", "Liberation Serif", false, "", 10, 0},
        {"Unknown Face", "Liberation Sans", false, "", 10, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::printfamily(c.name), c.family) << c.name;
        EXPECT_NEAR(platform::printtextwidth(c.text, c.name, c.points, c.bold, false), c.twips, 0.5) << c.name;
    }
    EXPECT_THROW(platform::printfontfile("No Such Family At All", false, false), platform::Error);
}

}  // namespace
