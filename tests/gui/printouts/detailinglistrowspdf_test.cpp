// The rows of the detailing list on paper: a portrait placing list, a cut
// sheet and an 8.5x14 sheet of a small release played back to PDF and read
// with pdftotext hold every mark in list order, the held note on the line
// after its bar's mark, and a right-aligned quantity ends at its column.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "datafiles/records/records.h"
#include "gui/printsystemqt.h"
#include "gui/qtuserinterface.h"
#include "platform/printing/printer.h"
#include "platform/forms/ui.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/core/fvsp.h"
#include "support/barlinebuilder.h"
#include "support/commandoutput.h"
#include "support/temproot.h"

namespace {

// The "PDF File" printer prints inside a quarter-inch margin: a position
// of the page model lies that much further from the paper's corner.
constexpr double margin = gui::pdfmarginpoints;

using testsupport::BarlineBuilder;

class DetailingListRowsPdf : public ::testing::Test {
protected:
    void SetUp() override {
        app::resetstate();
        platform::setui(&ui);
        auto& core = app::state().core;
        core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        core.lengthimperial = core.sizeimperial = true;
        auto& v = app::state().settings;
        v.barlistfontname = "Courier";
        v.barlistfontsize = 9.75;
        v.detfontname = "Courier";
        v.detfontsize = 9;
        v.printpreview = true;
    }
    void TearDown() override {
        app::resetstate();
        platform::setui(nullptr);
    }
    // The release printed in the layout chosen; pdftotext's text in reading
    // order and its word boxes.
    void print(const std::string& name, std::string& plain, std::string& bbox) {
        std::vector<datafiles::Barline> screen(1);
        std::string text;
        printing::Detailinglistprintout printout(screen, text, text, text, text, text, text, text, text, 0);
        printout.setorientation();
        printout.startdocument();
        printout.pagegeometry();
        printout.printlines = {datafiles::Barline{},
                               BarlineBuilder().qty(4).size("#5").taglen(480).mark("MKA1"),
                               BarlineBuilder().qty(12).size("#4").taglen(240).mark("MKB2").type("T1").dim('A', 48)
                                   .dim('K', 24).note("HELDNOTE"),
                               BarlineBuilder().qty(125).size("#6").taglen(360).mark("MKC3")};
        printout.nototalschart = true;
        printout.firstrow();
        printout.lineloop();
        platform::Printer& surface = printing::printsurface();
        surface.EndDoc();
        const std::string pdf = root.host(name);
        ASSERT_EQ(gui::writepdf(surface, 1, surface.PageCount(), pdf), "");
        plain = testsupport::commandoutput("pdftotext -layout '" + pdf + "' -");
        bbox = testsupport::commandoutput("pdftotext -bbox '" + pdf + "' -");
    }
    testsupport::TempRoot root{"C"};
    gui::QtUserInterface ui;
};

TEST_F(DetailingListRowsPdf, MarksInOrderAndQuantitiesAtTheirColumns) {
    struct Case {
        const char* name;
        std::function<void()> choose;
        bool heldnote;
        double quantitycolumn;
    };
    const std::vector<Case> cases = {
        {"portrait", [] {}, true, 7},
        {"cutsheet", [] { app::state().settings.detcutsheet = true; }, false, 5},
        {"legal", [] { app::state().settings.det85x14 = true; }, false, 23},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        c.choose();
        std::string plain, bbox;
        print(std::string(c.name) + ".pdf", plain, bbox);
        const std::size_t a = plain.find("MKA1"), b = plain.find("MKB2"), cc = plain.find("MKC3");
        ASSERT_NE(a, std::string::npos) << c.name << plain;
        ASSERT_NE(b, std::string::npos) << c.name;
        ASSERT_NE(cc, std::string::npos) << c.name;
        EXPECT_LT(a, b) << c.name;
        EXPECT_LT(b, cc) << c.name;
        const std::size_t note = plain.find("HELDNOTE");
        if (c.heldnote) {
            // On the line after the bar's mark, before the next bar.
            ASSERT_NE(note, std::string::npos) << plain;
            EXPECT_EQ(std::count(plain.begin() + static_cast<long>(b), plain.begin() + static_cast<long>(note), '\n'), 1);
            EXPECT_LT(note, cc);
        }
        // "125" (EACH on the 8.5x14 sheet) ends at its column.
        const std::size_t word = bbox.find(">125</word>");
        ASSERT_NE(word, std::string::npos) << c.name << bbox;
        const std::size_t start = bbox.rfind("<word", word);
        const double xmax = std::stod(bbox.substr(bbox.find("xMax=\"", start) + 6));
        EXPECT_NEAR(xmax, margin + c.quantitycolumn * 144 / 20.0, 0.5) << c.name;
    }
}

}  // namespace
