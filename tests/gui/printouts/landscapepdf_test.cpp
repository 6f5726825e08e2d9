// Landscape and cut sheet printing on paper: a landscape page of the
// landscape primitives written to PDF is letter paper turned (792 x 612
// points), its texts read back where the page model put them, the small
// eighths digits of a dimension included; and the sample release printed
// as a cut sheet (style 5) carries the cut sheet header on every page and
// the D.O.T. block on its first page only; and the sample release as the
// landscape bar list: turned pages numbered "1 of N" to "N of N", the weight
// summary on page 1 and the stamp with the clock's date on the last page,
// where the page model put them; the recut list (turned pages) and the check
// list (upright) read back from their PDFs.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>
#include <vector>

#include "app/units/defaultmaterials.h"
#include "app/startup/freshinstall.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "gui/printsystemqt.h"
#include "gui/qtuserinterface.h"
#include "platform/files/clock.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/landscape/landscapeprint.h"
#include "printing/barlist/printbarlist.h"
#include "support/barlinebuilder.h"
#include "support/barlistcall.h"
#include "support/commandoutput.h"
#include "support/detailingsetup.h"
#include "support/scriptedprintsystem.h"
#include "support/temproot.h"
#include "support/noticesseen.h"

namespace {

// The "PDF File" printer prints inside a quarter-inch margin: a position
// of the page model lies that much further from the paper's corner.
constexpr double margin = gui::pdfmarginpoints;

using testsupport::BarlineBuilder;

// The xMin and xMax of the first word after position from in the bbox output.
bool wordbox(const std::string& bbox, const std::string& word, std::size_t& from, double& xmin, double& xmax,
             double& ymin) {
    // Matching from ">" to the closing tag finds whole words, so "8" does not match inside "18".
    // On a miss the function returns false and leaves from and the coordinates as they were; a
    // from of npos also ends here.
    const std::size_t at = bbox.find(">" + word + "</word>", from);
    if (at == std::string::npos) return false;
    // The coordinates stand in the opening tag, before the word itself, hence the search backwards
    // from the match. Each attribute name with its equals sign and quote is six characters long,
    // and stod stops at the closing quote.
    const std::size_t start = bbox.rfind("<word", at);
    xmin = std::stod(bbox.substr(bbox.find("xMin=\"", start) + 6));
    xmax = std::stod(bbox.substr(bbox.find("xMax=\"", start) + 6));
    ymin = std::stod(bbox.substr(bbox.find("yMin=\"", start) + 6));
    // Moving one past the match lets a further call with the same from find the next occurrence.
    from = at + 1;
    return true;
}

// Fixture for printing tests that draw on the shared print surface, write it to a PDF under the
// temporary root and read it back with pdfinfo and pdftotext. Positions in the page model are
// twips from the printable corner; the tests turn them into points by dividing by 20 and adding
// the margin.
class LandscapePdf : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, so that the bar list state set up below is not wiped again.
        app::resetstate();
        platform::setui(&ui);
        testsupport::startbarliststate();
        root.makefolder("C/ZORVA97/SYSTEM");
    }
    void TearDown() override {
        app::resetstate();
        platform::setui(nullptr);
        // Objects given to deleteLater wait for an event loop, which the tests do not run.
        // Delivering the deferred deletes here frees them before the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    testsupport::TempRoot root{"C"};
    gui::QtUserInterface ui;
};

TEST_F(LandscapePdf, LandscapePrimitivesOnPaper) {
    auto& p = app::state().printing;
    auto& s = app::state().settings;
    s.barlistfontname = "Courier";
    s.barlistfontsize = 10;
    // The shift is in columns and moves what is printed below to the right: the dimension given
    // column 50 is expected at column 53.
    p.landscapeshift = 3.0;
    p.landscapedrawing = true;
    platform::Printer& surface = printing::printsurface();
    surface.setOrientation(platform::orientLandscape);
    surface.StartDoc();
    printing::printlandscapeheadings(0, 11);
    double left = 0, right = 100;
    printing::printlandscaperowgrid(13, left, right, -1);
    // These two fields put the small 3 over 8 behind the dimension. They are set for this one call
    // and cleared after it, so later texts would print without the eighths.
    p.dimensioncell = true;
    p.dimensionmarker = 3;
    std::string dimension = "3-05";
    int16_t alignright = -1;
    printing::printxyshifted(-1, dimension, 50, 13, alignright);
    p.dimensioncell = false;
    p.dimensionmarker = 0;
    surface.EndDoc();

    const std::string pdf = root.host("landscape.pdf");
    ASSERT_EQ(gui::writepdf(surface, 1, 1, pdf), "");
    const std::string info = testsupport::commandoutput("pdfinfo '" + pdf + "'");
    EXPECT_NE(info.find("792 x 612 pts"), std::string::npos) << info;
    const std::string text = testsupport::commandoutput("pdftotext -layout '" + pdf + "' -");
    for (const char* word : {"QTY", "SIZE", "LENGTH", "MARK", "LB", "3-05"})
        EXPECT_NE(text.find(word), std::string::npos) << word;

    // Where the model put them: the dimension 72 twips left of the quarter
    // digit's room, the small 3 and 8 in the last tenth before column 53.
    const std::string bbox = testsupport::commandoutput("pdftotext -bbox '" + pdf + "' -");
    // A column is 144 twips, ten to the inch, and a row 180, eight to the inch. Column 53 is thus
    // 7632 twips or 381.6 points, and row 13 is 2340 twips or 117 points, before the margin.
    const double x0 = 53 * 144, y = 13 * 180;
    // TextWidth measures in the current font, so the list font is chosen again before the expected
    // places are worked out; the eighths digits use a smaller one.
    surface.setFontName("Courier");
    surface.setFontSize(10);
    struct Word {
        std::string text;
        double x, y;
    };
    // The extra "2" in the measured text stands for the room of one more digit. The "8" belongs at
    // 7632 - 72 = 7560 twips, which is 378 points, or 396 on paper with the 18 point margin.
    const Word words[] = {{"3-05", x0 - surface.TextWidth("3-052") - 72, y}, {"8", x0 - 72, y + 100.8}};
    for (const Word& w : words) {
        std::size_t from = 0;
        double xmin = 0, xmax = 0, ymin = 0;
        ASSERT_TRUE(wordbox(bbox, w.text, from, xmin, xmax, ymin)) << w.text;
        EXPECT_NEAR(xmin, margin + w.x / 20, 0.75) << w.text;
        // ymin is the top of the word's box, which depends on the font, so it gets a window from
        // half a point above the expected top to 6 points below it.
        EXPECT_GE(ymin, margin + w.y / 20 - 0.5) << w.text;
        EXPECT_LT(ymin, margin + w.y / 20 + 6) << w.text;
    }
    // The recorded print commands hold exact positions and font sizes, so the small digits are
    // checked here to a millionth of a twip. The 3 starts 158.4 - 72 = 86.4 twips left of the 8.
    for (const auto& c : surface.texts(1)) {
        if (c.text != "3" && c.text != "8") continue;
        EXPECT_EQ(c.font.size, 6.5);
        EXPECT_NEAR(c.x1, c.text == "3" ? x0 - 158.4 : x0 - 72, 1e-6);
    }
}

TEST_F(LandscapePdf, SampleReleaseAsCutSheet) {
    ASSERT_TRUE(app::ensuredefaultinstallation());
    testsupport::noticesseen();
    auto& core = app::state().core;
    core.currentjob = app::samplejob();
    core.currentrelease = app::samplerelease();
    app::setunitmodes();
    core.materialtable = app::defaultmaterialtable();
    app::countmaterials();
    auto& p = app::state().printing;
    // Style 5 selects the cut sheet; the landscape bar list test below uses 4.
    p.barliststyle = p.blstyle = 5;
    p.blprintopt1 = p.blprintopt2 = -1;
    app::state().settings.printpreview = false;
    std::vector<datafiles::Barline> lines = app::samplebarlines();
    std::string jobnumber = core.currentjob.Jobnumber.text(), releasenumber = "1001-1", customer = "SAMPLE",
                jobname = "SAMPLE WAREHOUSE", usage = "FOUNDATIONS", dwgno = "S-101", spare1, spare2, matcode,
                grade;
    std::vector<std::string> notes(11);
    app::Variant spare;
    printing::printbarlist(lines, spare, jobnumber, releasenumber, customer, jobname, usage, dwgno, spare1, spare2,
                           matcode, grade, notes, 0, -1, core.currentjob, core.currentrelease);
    // printbarlist leaves its finished document on the shared surface, from which the page count
    // and the PDF are taken.
    platform::Printer& surface = printing::printsurface();
    const int pages = surface.PageCount();
    // Later pages are needed to show that the header repeats while the D.O.T. block does not.
    ASSERT_GE(pages, 3);

    const std::string pdf = root.host("cutsheet.pdf");
    ASSERT_EQ(gui::writepdf(surface, 1, pages, pdf), "");
    for (int page = 1; page <= pages; ++page) {
        const std::string n = std::to_string(page);
        // Giving the same number to -f and -l reads a single page, so a text found here cannot
        // come from another one.
        const std::string text = testsupport::commandoutput("pdftotext -layout -f " + n + " -l " + n + " '" + pdf +
                                                            "' -");
        for (const char* words : {"Contractor:", "SAMPLE WAREHOUSE", "Order No.:", "Drawing No.:", "S-101"})
            EXPECT_NE(text.find(words), std::string::npos) << words << " page " << page;
        // Comparing the find result with page == 1 demands the text on the first page and its
        // absence on the others in one check.
        for (const char* words : {"D.O.T.:", "D.O.T. ID#:", "Input By:", "Detailer:"})
            EXPECT_EQ(text.find(words) != std::string::npos, page == 1) << words << " page " << page;
    }
}

TEST_F(LandscapePdf, SampleReleaseAsLandscapeBarList) {
    ASSERT_TRUE(app::ensuredefaultinstallation());
    testsupport::noticesseen();
    // Waits (the scrap percentage's display box) end at once.
    platform::ManualClock clock;
    // The test gives the clock no date of its own, so the date in the printed stamp checked below
    // comes from the clock's starting value.
    clock.setautostep(0.001);
    platform::setclock(&clock);
    testsupport::ScriptedPrintSystem printers{{{"Office", {platform::paperLetter}, false}}};
    auto& core = app::state().core;
    core.currentjob = app::samplejob();
    core.currentrelease = app::samplerelease();
    app::setunitmodes();
    core.materialtable = app::defaultmaterialtable();
    app::countmaterials();
    testsupport::setting(71, "Y");
    auto& p = app::state().printing;
    p.barliststyle = p.blstyle = 4;
    p.blprintopt1 = p.blprintopt2 = -1;
    app::state().settings.printpreview = false;
    std::vector<datafiles::Barline> lines = app::samplebarlines();
    std::string jobnumber = core.currentjob.Jobnumber.text(), releasenumber = "1001-1", customer = "SAMPLE",
                jobname = "SAMPLE WAREHOUSE", usage = "FOUNDATIONS", dwgno = "S-101", spare1, spare2, matcode,
                grade;
    std::vector<std::string> notes(11);
    app::Variant spare;
    printing::printbarlist(lines, spare, jobnumber, releasenumber, customer, jobname, usage, dwgno, spare1, spare2,
                           matcode, grade, notes, 0, 0, core.currentjob, core.currentrelease);
    // The clock is a local object, so the global pointer to it is dropped before the checks that
    // can leave the test early.
    platform::setclock(nullptr);
    platform::Printer& surface = printing::printsurface();
    const int pages = surface.PageCount();
    ASSERT_GE(pages, 1);
    // The whole list must reach the scripted printer as one run, not as one run per page.
    ASSERT_EQ(printers.runs.size(), 1u);

    const std::string pdf = root.host("landscapelist.pdf");
    ASSERT_EQ(gui::writepdf(surface, 1, pages, pdf), "");
    const std::string info = testsupport::commandoutput("pdfinfo '" + pdf + "'");
    EXPECT_NE(info.find("792 x 612 pts"), std::string::npos) << info;
    const std::string n = std::to_string(pages);
    for (int page = 1; page <= pages; ++page) {
        const std::string k = std::to_string(page);
        const std::string text =
            testsupport::commandoutput("pdftotext -layout -f " + k + " -l " + k + " '" + pdf + "' -");
        EXPECT_NE(text.find(k + " of " + n), std::string::npos) << text;
        // For a list of a single page, page 1 is also the last and must carry both the summary and
        // the stamp.
        EXPECT_EQ(text.find("WEIGHT SUMMARY (LBS)") != std::string::npos, page == 1) << page;
        EXPECT_EQ(text.find("Report Printed Tuesday, Dec 9 2025") != std::string::npos, page == pages) << page;
    }

    // The sheet value's right edge at column 100 and the first summary
    // title at column 37, both moved by the landscape shift of 3.0.
    const std::string bbox = testsupport::commandoutput("pdftotext -f 1 -l 1 -bbox '" + pdf + "' -");
    std::size_t from = 0;
    double xmin = 0, xmax = 0, ymin = 0;
    // The total n may also occur elsewhere as a number, so the search starts at the "of" of "1 of
    // N". Without an "of", from becomes npos and wordbox fails.
    ASSERT_TRUE(wordbox(bbox, n, from = bbox.find(">of</word>"), xmin, xmax, ymin));
    // The value is right-aligned, so xmax is compared: 103 columns of 144 twips are 741.6 points,
    // or 759.6 with the margin.
    EXPECT_NEAR(xmax, margin + (100 + 3) * 144 / 20.0, 1.0);
    // The search starts over because the previous call left from behind the sheet number. The
    // title is left-aligned at 40 columns, 288 points, or 306 with the margin.
    from = 0;
    ASSERT_TRUE(wordbox(bbox, "WEIGHT", from, xmin, xmax, ymin));
    EXPECT_NEAR(xmin, margin + (37 + 3) * 144 / 20.0, 0.75);
    const auto texts = surface.texts(1);
    // The same word is checked against the recorded print command too, which ties the paper to
    // what the page model actually holds and not just to the column arithmetic.
    const platform::PrintCommand* title = testsupport::findtext(texts, "WEIGHT SUMMARY (LBS)");
    ASSERT_TRUE(title);
    EXPECT_NEAR(xmin, margin + title->x1 / 20, 0.75);
}

TEST_F(LandscapePdf, RecutListAndCheckListOnPaper) {
    platform::ManualClock clock;
    clock.setautostep(0.001);
    platform::setclock(&clock);
    testsupport::ScriptedPrintSystem printers{{{"Office", {platform::paperLetter}, false}}};
    app::state().settings.printpreview = false;
    auto& p = app::state().printing;
    p.blprintopt1 = p.blprintopt2 = -1;
    testsupport::BarlistCall call;
    // The blank first record fills index 0, as the lines count from 1. At 48 quarter inches to the
    // foot, R1's taglen of 576 is the "12-00" and its rcshoplen of 1920 the "40-00" looked for
    // below.
    call->lines = {{}, BarlineBuilder().qty(10).size("#5").taglen(576).mark("R1").k9(3).rcshoplen(1920),
                   BarlineBuilder().qty(2).size("#6").taglen(576).mark("P1")};
    platform::Printer& surface = printing::printsurface();
    surface.setOrientation(platform::orientLandscape);
    printing::printrecutlist(call->lines, *call);
    const std::string recut = root.host("recut.pdf");
    // The recut list has to be written out before the check list is printed, because both use the
    // same surface.
    ASSERT_EQ(gui::writepdf(surface, 1, surface.PageCount(), recut), "");
    EXPECT_NE(testsupport::commandoutput("pdfinfo '" + recut + "'").find("792 x 612 pts"), std::string::npos);
    const std::string text = testsupport::commandoutput("pdftotext -layout '" + recut + "' -");
    for (const char* words : {"WEIGHT SUMMARY (LBS)", "----RECUT TO----", "@", "12-00", "40-00", "Sheet No.:",
                              "1 of 1", "TOTALS"})
        EXPECT_NE(text.find(words), std::string::npos) << words;

    root.makefolder("C/ZORVA97/MISC");
    // This is the folder just made, named as the application sees it: the root's "C" folder stands
    // for drive C.
    app::state().settings.miscfolder = "C:\\ZORVA97\\MISC\\";
    app::state().core.currentjob.Jobname = "BRIDGE";
    // The recut list was printed with the same state, so the page number is set back before the
    // second document.
    p.pagenumber = 0;
    printing::printchecklist(call->lines, false, "J100-1");
    platform::setclock(nullptr);
    const std::string check = root.host("check.pdf");
    ASSERT_EQ(gui::writepdf(surface, 1, surface.PageCount(), check), "");
    // The surface was turned to landscape for the recut list and the test does not turn it back,
    // so the upright page shows that printchecklist sets its own orientation.
    EXPECT_NE(testsupport::commandoutput("pdfinfo '" + check + "'").find("612 x 792 pts"), std::string::npos);
    const std::string listed = testsupport::commandoutput("pdftotext -layout '" + check + "' -");
    for (const char* words : {"Checklist Printout Release J100-1", "Job Name: BRIDGE", "IMPERIAL WEIGHT SUMMARY (LBS)",
                              "R1", "P1", "TOTALS"})
        EXPECT_NE(listed.find(words), std::string::npos) << words;
}

}  // namespace
