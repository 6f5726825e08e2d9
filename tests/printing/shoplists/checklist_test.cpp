// The check list file BLREP.TXT read back byte for byte: CR LF line ends
// and no line end after the last line, the page heading (with its form-feed
// line only on later pages and appended releases), the bar line texts at
// their columns (deleted, accessory, straight and bent lines, continuation
// lines of the dimensions), the weight summary; an appending call keeps
// what was there; a file that cannot be written prints nothing; and the
// printing with the bend-type sheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/units/coatings.h"
#include "app/units/lengths.h"
#include "app/state/state.h"
#include "cad/bars/bendtypesheet.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/barlist/printbarlist.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/barlistcall.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;
using Lines = std::vector<Barline>;

std::vector<std::string> splitlines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = text.find("\r\n", from);
        out.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) break;
        from = end + 2;
    }
    return out;
}

class Checklist : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startbarliststate();
        root.makefolder("C/ZORVA97/SYSTEM");
        root.makefolder("C/ZORVA97/MISC");
        auto& s = app::state();
        s.settings.miscfolder = "C:\\ZORVA97\\MISC\\";
        s.settings.coatingoption = 1;
        s.settings.printpreview = true;
        s.core.currentjob.Jobname = "BRIDGE";
        s.core.currentrelease.Matcode = "EP";
        s.core.currentrelease.grade = "60";
        s.core.currentrelease.Materialusage = "DECK";
        s.core.currentrelease.inputby = "AB";
        p().weightfactor = 1;
        ui.onmodal("FVSP", [](platform::Form& f) { f.Hide(); });
        ui.onmodal("frmPrinterdialogbox", [](platform::Form& f) { f.Unload(); });
    }
    app::PrintingState& p() { return app::state().printing; }
    // A first call: the continue question, then the printer dialog.
    void first(const Lines& lines) {
        ui.expectmsgboxtitled("Printing For Checklist", platform::vbYes);
        p().pagenumber = 0;
        printing::printchecklist(lines, true, "J100-1");
    }
    std::string file() { return root.readfile("C/ZORVA97/MISC/BLREP.TXT"); }

    testsupport::TempRoot root{"C"};
};

Barline straight(int qty, const char* size, const char* mark) {
    return BarlineBuilder().qty(qty).size(size).taglen(480).cutlen(480).mark(mark);
}

TEST_F(Checklist, FirstCallWithOneLine) {
    first({{}, straight(2, "#5", "S1")});
    const std::string text = file();
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    EXPECT_EQ(text.find("\f"), std::string::npos);
    EXPECT_NE(text.substr(text.size() - 2), "\r\n");
    const auto l = splitlines(text);
    ASSERT_GE(l.size(), 20u);
    EXPECT_EQ(l[0], "");
    const std::string date = "Tuesday, Dec 9 2025 10:00 AM";
    EXPECT_EQ(l[1], " Page 1  Checklist Printout Release J100-1" + std::string(10, ' ') + date);
    EXPECT_EQ(l[2], "       Job Name: BRIDGE" + std::string(80 - 23, ' '));
    EXPECT_EQ(l[3], "       Material: EPOXY   Grade: 60 DECK" + std::string(67 - 39, ' ') + "Detailer: AB ");
    EXPECT_EQ(l[4], "");
    EXPECT_EQ(l[5], "LIN  QTY SZ/GR   LENGTH CUTLEN    MARK   TYP ----------- DIMENSIONS ------------");
    EXPECT_EQ(l[6], std::string(80, '*'));
    EXPECT_EQ(l[7], "");
    // The lengths end in columns 24 and 31, the mark after a blank.
    const std::string tag = app::lengthtotext(480);
    std::string bar = "  1    2 #5";
    bar.resize(24 - tag.size(), ' ');
    bar += tag;
    bar.resize(31 - tag.size(), ' ');
    bar += tag + " S1";
    bar.resize(41, ' ');  // the blank bend type at column 42
    EXPECT_EQ(l[8], bar);
    EXPECT_EQ(l[9], "");
    EXPECT_EQ(l[10], std::string(23, ' ') + "IMPERIAL WEIGHT SUMMARY (LBS)");
    EXPECT_EQ(l[11], "");
    EXPECT_EQ(l[12], std::string(17, ' ') + "  TOTAL" + std::string(7, ' ') + "  STRAIGHT" + std::string(4, ' ') +
                         " LIGHT BENT" + std::string(3, ' ') + " HEAVY BENT");
    std::string heading = "SIZE";
    for (int k = 0; k < 4; ++k) {
        heading.resize(static_cast<std::size_t>(15 + 14 * k), ' ');
        heading += "   Qty";
        heading.resize(static_cast<std::size_t>(22 + 14 * k), ' ');
        heading += "Weight";
    }
    EXPECT_EQ(l[13], heading);
    EXPECT_EQ(l[14], std::string(80, '*'));
    EXPECT_EQ(l[15], "");
    EXPECT_EQ(l[16], "");
    EXPECT_EQ(l[17].substr(0, 8), "#5 Gr 60");
    EXPECT_EQ(l[17].substr(14, 7), "      2");  // total pieces, ending in column 21
    EXPECT_EQ(l[18], "");
    EXPECT_EQ(l[19].substr(0, 6), "TOTALS");
    EXPECT_EQ(l.size(), 20u);
    EXPECT_EQ(printing::printsurface().PageCount(), 1);
}

TEST_F(Checklist, AnAppendingCallKeepsTheListBefore) {
    first({{}, straight(2, "#5", "S1")});
    const std::string before = file();
    p().everyreleaserun = true;
    p().lastreleaseprint = false;
    p().pagenumber = 0;
    printing::printchecklist({{}, straight(3, "#6", "T1")}, false, "J100-2");
    const std::string after = file();
    ASSERT_EQ(after.substr(0, before.size()), before);
    EXPECT_EQ(after.substr(before.size(), 47), "\r\n\f\r\n Page 1  Checklist Printout Release J100-2");
}

TEST_F(Checklist, LineKinds) {
    Lines lines = {{},
                   BarlineBuilder().qty(1),  // no size: deleted
                   BarlineBuilder().qty(12).size("ACC").accdesc("CHAIRS").accunits("Pcs"),
                   straight(2, "#5", "S1"),
                   BarlineBuilder(straight(2, "#5", "S2")).dim('A', 48),
                   BarlineBuilder(straight(2, "#5", "B1")).type("17").lab("T1").dim('A', 48).dim('B', 96),
                   BarlineBuilder(straight(2, "#5", "B2"))
                       .type("17")
                       .dim('A', 48)
                       .dim('B', 48)
                       .dim('C', 48)
                       .dim('D', 48)
                       .dim('E', 48)
                       .fbcrcode(-1)};
    first(lines);
    const auto l = splitlines(file());
    EXPECT_EQ(l[8], "  1  ** RECORD DELETED **");
    EXPECT_EQ(l[9].substr(0, 14), "  2   12 ACC A");
    EXPECT_NE(l[9].find("CHAIRS"), std::string::npos);
    EXPECT_EQ(l[10], "");  // after an accessory line
    EXPECT_EQ(l[11].find("A:"), std::string::npos);
    EXPECT_EQ(l[12].find("A:"), std::string::npos);  // straight: no dimensions
    // The bend type and labour code reach past column 45: the dimensions go
    // on a continuation line from column 46.
    EXPECT_EQ(l[13].substr(41), "17 (T1)");
    EXPECT_EQ(l[14].substr(0, 47), std::string(45, ' ') + "A:");
    EXPECT_EQ(l[14].size(), 45u + 18);
    // Four cells a line, the fifth on a continuation line; a CR dimension
    // is its letter and 8 characters.
    EXPECT_EQ(l[15].substr(41, 3), "17 ");
    EXPECT_EQ(l[15].size(), 45u + 36);
    EXPECT_EQ(l[15].substr(45, 1), "A");
    const std::string one = app::lengthtotext(48);
    std::string cr = one + (one.size() > 4 ? "C" : "CR");  // the short marker of a long text
    cr.resize(8, ' ');
    EXPECT_EQ(l[15].substr(45, 9), "A" + cr);
    EXPECT_EQ(l[16].substr(0, 47), std::string(45, ' ') + "E:");
}

TEST_F(Checklist, TheFortySixthRowStartsAPage) {
    Lines lines(1);
    for (int i = 1; i <= 46; ++i) lines.push_back(straight(1, "#5", "S"));
    first(lines);
    const auto l = splitlines(file());
    // Line 45 at row 52, then the heading of page 2.
    EXPECT_EQ(l[52].substr(0, 3), " 45");
    EXPECT_EQ(l[53], "\f");
    EXPECT_EQ(l[54].substr(0, 7), " Page 2");
    EXPECT_EQ(l[61].substr(0, 3), " 46");
}

TEST_F(Checklist, AFileThatCannotBeWrittenPrintsNothing) {
    // A folder where the file would go.
    root.makefolder("C/ZORVA97/MISC/BLREP.TXT");
    ui.expectmsgboxtitled("Checklist Printout", platform::vbOK);
    p().pagenumber = 0;
    printing::printchecklist({{}, straight(2, "#5", "S1")}, true, "J100-1");
    EXPECT_EQ(ui.modalforms().size(), 0u);
}

TEST_F(Checklist, BendTypeSheetsInTheSameDocument) {
    p().blprintbendtypes = -1;
    auto sheetheadings = [] {
        int n = 0;
        const platform::Printer& surface = printing::printsurface();
        for (int page = 1; page <= surface.PageCount(); ++page)
            for (const auto& t : surface.texts(page)) n += t.text.rfind("Bend Types in Release J100-1", 0) == 0;
        return n;
    };
    first({{}, BarlineBuilder(straight(2, "#5", "B1")).type("17").dim('A', 48)});
    EXPECT_EQ(sheetheadings(), 1);
    EXPECT_FALSE(printing::printsurface().documentopen());

    // A cancelled printer dialog: no sheet.
    printing::fvsp().Unload();
    ui.onmodal("frmPrinterdialogbox", [](platform::Form& f) {
        f.Unload();
        app::state().printing.printcancelled = true;
    });
    first({{}, BarlineBuilder(straight(2, "#5", "B1")).type("17").dim('A', 48)});
    EXPECT_EQ(sheetheadings(), 0);
    EXPECT_FALSE(p().printcancelled);
}

}  // namespace
