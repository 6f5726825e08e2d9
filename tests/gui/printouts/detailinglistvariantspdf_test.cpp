// The bent-first landscape placing list and the piece-mark tag pages on
// paper: selected and printed as the printout does, written to PDF and
// read back with pdftotext. Page 1 of the bent-first list carries the iron
// list title, the location table's captions and totals and the four
// sign-off captions; the tag printout has one page per "PM," note with
// four copies of each of its texts.
#include <gtest/gtest.h>

#include <sstream>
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

using testsupport::BarlineBuilder;

// Each test sets its options, builds the bar lines and hands them to print(), which lays them out
// on the shared print surface, writes a PDF and gives back the text page by page; occurrences()
// then counts words on a page. SetUp resets the application state before filling in materials,
// units and fonts, since the reset would wipe them.
class DetailingListVariantsPdf : public ::testing::Test {
protected:
    void SetUp() override {
        app::resetstate();
        platform::setui(&ui);
        auto& core = app::state().core;
        core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        core.lengthimperial = core.sizeimperial = true;
        // This release note comes back in capitals in the page title, "EAST WALL - IRON LIST".
        core.currentrelease.notes[1] = "east wall";
        auto& v = app::state().settings;
        v.barlistfontname = "Courier";
        v.barlistfontsize = 9.75;
        v.printpreview = true;
        v.opt302 = true;
    }
    void TearDown() override {
        app::resetstate();
        // The global pointer is cleared while ui still exists; the member is destroyed after
        // TearDown and would leave it dangling.
        platform::setui(nullptr);
    }
    // The lines selected and printed as the printout does; the PDF's
    // pages as pdftotext reads them.
    std::vector<std::string> print(std::vector<datafiles::Barline> lines, const std::string& name) {
        // Index 0 holds a blank record and the real lines count from 1: five lines passed in make
        // a vector of six, with detfirstline 1 and detlastline 5.
        lines.insert(lines.begin(), datafiles::Barline{});
        std::vector<datafiles::Barline> screen = lines;
        std::string text, release = "123456-001";
        printing::Detailinglistprintout printout(screen, text, release, text, text, text, text, text, text, 0);
        auto& p = app::state().printing;
        printout.detlines = lines;
        p.detfirstline = 1;
        p.detlastline = static_cast<int32_t>(lines.size()) - 1;
        printout.setorientation();
        printout.bentfirstmode();
        printout.startdocument();
        printout.pagegeometry();
        printout.selectprintlines();
        printout.firstrow();
        printout.nototalschart = true;
        printout.printbody();
        platform::Printer& surface = printing::printsurface();
        surface.EndDoc();
        const std::string pdf = root.host(name);
        // writepdf answers with an empty string on success. EXPECT is used because ASSERT needs a
        // function returning void.
        EXPECT_EQ(gui::writepdf(surface, 1, surface.PageCount(), pdf), "");
        const std::string all = testsupport::commandoutput("pdftotext -layout '" + pdf + "' -");
        std::vector<std::string> pages;
        std::size_t from = 0;
        // pdftotext ends a page with a form feed. "A\fB\f" gives "A", then "B", and stops with
        // from at the end. Text after the last feed is taken whole, and the break is needed there
        // because npos + 1 wraps to 0 and would start over.
        while (from < all.size()) {
            const std::size_t end = all.find('\f', from);
            pages.push_back(all.substr(from, end == std::string::npos ? std::string::npos : end - from));
            if (end == std::string::npos) break;
            from = end + 1;
        }
        while (!pages.empty() && pages.back().find_first_not_of(" \n") == std::string::npos) pages.pop_back();
        return pages;
    }
    // How many words of the page read so.
    static int occurrences(const std::string& page, const std::string& word) {
        // Words are split at blanks and compared whole, so "12" is not counted inside "123", nor
        // "9" inside "96".
        int n = 0;
        std::istringstream words(page);
        for (std::string w; words >> w;) n += w == word;
        return n;
    }
    testsupport::TempRoot root{"C"};
    gui::QtUserInterface ui;
};

TEST_F(DetailingListVariantsPdf, BentFirstListFirstPage) {
    app::state().settings.detlandscape = true;
    // Lengths are in quarter inches, 48 to the foot: the bent bars' 96 is 2 feet, the sum of their
    // two dims of 48, and 480 is 10 feet.
    const std::vector<std::string> pages = print(
        {
            BarlineBuilder().qty(4).size("#5").taglen(96).mark("B101").type("2").dims({48, 48}).note("XP12-NORTH,W_"),
            BarlineBuilder().qty(3).size("#6").taglen(96).mark("B102").type("2").dims({48, 48}).note("SP14-SOUTH"),
            BarlineBuilder().qty(7).size("#5").taglen(480).note("STK-"),
            BarlineBuilder().qty(2).size("#5").taglen(480).note("STK-"),
            BarlineBuilder().qty(5).size("#5").taglen(240).note("CRANE-"),
        },
        "bentfirst.pdf");
    // This must stop the test on a mismatch, as pages[0] of an empty vector is undefined.
    ASSERT_EQ(pages.size(), 1u);
    const std::string& page = pages[0];
    for (const char* word : {"EAST WALL - IRON LIST", "LOCATION", "PIECE MARK", "TOTALS", "Done By:", "Checked By:",
                             "Delivered By:", "Received By:", "B101", "B102", "STOCK", "JOB NUMBER:", "14,12"})
        EXPECT_NE(page.find(word), std::string::npos) << word << "\n" << page;
    // The two like straight bars are one row of nine.
    EXPECT_EQ(occurrences(page, "9"), 1);
    // No input line holds this word, so the printout itself adds it, and exactly once.
    EXPECT_EQ(occurrences(page, "CRITICAL"), 1);
}

TEST_F(DetailingListVariantsPdf, TagPagesOnePerPieceMarkNote) {
    datafiles::Barline first = BarlineBuilder().qty(1).size("#5").taglen(48).note("PM,12-B5,3");
    first.accdesc = "ANCHOR";
    datafiles::Barline second = BarlineBuilder().qty(1).size("#5").taglen(48).note("PM,8-C7,4");
    second.accdesc = "SLEEVE";
    const std::vector<std::string> pages =
        print({first, BarlineBuilder().qty(1).size("#5").taglen(48).note("NOT A TAG"), second}, "tags.pdf");
    // Three lines go in but two pages come out: the line whose note lacks "PM," gets no page.
    ASSERT_EQ(pages.size(), 2u);
    // "456-001" is the tail of the release number 123456-001 that print() passes in, so both pages
    // show it.
    for (const char* word : {"12", "123", "B5", "456-001", "ANCHOR"}) EXPECT_EQ(occurrences(pages[0], word), 4) << word;
    for (const char* word : {"C7", "456-001", "SLEEVE"}) EXPECT_EQ(occurrences(pages[1], word), 4) << word;
    EXPECT_EQ(occurrences(pages[0], "SLEEVE"), 0);
}

}  // namespace
