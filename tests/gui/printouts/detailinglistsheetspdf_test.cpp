// The detailing sheets on paper: a 50-line cut sheet, a 70-line 11x17
// sheet and a 30-line 8.5x14 sheet of the sample job, printed through the
// whole printout to PDF, read back with pdfinfo (paper) and pdftotext
// (each page's sheet text and the footer labels beside their values); the
// totals chart on page one of a short cut sheet, on a page of its own after
// an 11x17 sheet, and the weight summary before a cut sheet's lines.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>
#include <vector>

#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "gui/printsystemqt.h"
#include "platform/printing/printer.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/core/fvsp.h"
#include "printing/detailinglist/placementlists.h"
#include "support/barlinebuilder.h"
#include "support/commandoutput.h"
#include "support/detailingsetup.h"
#include "support/scriptedui.h"
#include "support/temproot.h"

namespace {

// Prints lists of identical generated bars through darlstsu in a chosen layout and checks the
// paper and the text of the resulting PDF. print prepares the state, applies the settings, runs
// the printout and returns one string per page, which the tests search directly or through
// besides. It also leaves the PDF's path in a member, and papersize reads that file, so the paper
// must be checked before the next print replaces the path. The scripted interface hides the
// preview, so no user is needed.
class DetailingSheetsPdf : public ::testing::Test {
protected:
    void SetUp() override {
        app::resetstate();
        platform::setui(&ui);
        // Registered once for the fixture, this handler serves each preview of a test that prints
        // several times.
        ui.onmodal("FVSP", [](platform::Form& f) { f.Hide(); });
    }
    void TearDown() override {
        app::resetstate();
        platform::setui(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The pages of the layout's printout as pdftotext reads them.
    std::vector<std::string> print(const std::string& layout, int count,
                                   std::vector<std::pair<int, std::string>> more = {}) {
        testsupport::startdetailingstate(root);
        std::vector<std::pair<int, std::string>> settings = {{168, "Y"}, {585, "N"}, {237, "N"}, {54, "N"},
                                                             {333, "Y"}, {551, "N"}, {579, "N"}, {580, "N"},
                                                             {32, layout}};
        // The caller's pairs go behind the defaults and are applied in order, so a repeated number
        // takes the later value: {237, "Y"} in more overrides {237, "N"} above.
        settings.insert(settings.end(), more.begin(), more.end());
        for (const auto& [line, value] : settings) testsupport::setting(line, value);
        auto& core = app::state().core;
        core.currentjob = app::samplejob();
        core.currentrelease = app::samplerelease();
        app::setunitmodes();
        std::vector<datafiles::Barline> lines(1);
        // A taglen of 480 is ten feet in quarter inches, so each line holds two 10-foot bars, or
        // 20 feet of #5.
        for (int i = 1; i <= count; ++i)
            lines.push_back(testsupport::BarlineBuilder().qty(2).size("#5").taglen(480).mark("M" + std::to_string(i)));
        std::string jobnumber = "1001", releasenumber = "1001-1", customer = "SAMPLE CONSTRUCTION CO",
                    jobname = "SAMPLE WAREHOUSE", usage = "FOUNDATIONS", dwgno, spare1, spare2, matcode, grade = "60";
        printing::darlstsu(lines, app::Variant(), jobnumber, releasenumber, customer, jobname, usage, dwgno, spare1,
                           spare2, matcode, grade, -1);
        platform::Printer& surface = printing::printsurface();
        // The name comes from the layout alone, so a second print of the same layout in one test
        // writes to the same path; the pages returned earlier are copies and keep their text.
        pdf = root.host(layout + ".pdf");
        // EXPECT, not ASSERT: a fatal gtest assertion returns without a value and does not compile
        // in a function that returns one.
        EXPECT_EQ(gui::writepdf(surface, 1, surface.PageCount(), pdf), "");
        const std::string all = testsupport::commandoutput("pdftotext -layout '" + pdf + "' -");
        std::vector<std::string> pages;
        std::size_t from = 0;
        // Only text closed by a form feed becomes a page. As pdftotext puts one after the last
        // page too, "a\fb\f" gives two pages and no empty third, and the vector's size is the page
        // count.
        for (std::size_t feed = all.find('\f'); feed != std::string::npos; feed = all.find('\f', from)) {
            pages.push_back(all.substr(from, feed - from));
            from = feed + 1;
        }
        return pages;
    }
    std::string papersize() {
        const std::string info = testsupport::commandoutput("pdfinfo '" + pdf + "'");
        const std::size_t at = info.find("Page size:");
        // Without the label the whole pdfinfo output is returned, so that a failing check shows
        // what was read.
        return at == std::string::npos ? info : info.substr(at, info.find('\n', at) - at);
    }
    // The label and its value on one line of the page, the label first.
    static bool besides(const std::string& page, const std::string& label, const std::string& value) {
        // Every occurrence of the label is tried, since the same word may stand elsewhere on the
        // page without the value. Only the rest of the line from the label on is searched, so a
        // value to its left does not count.
        for (std::size_t at = page.find(label); at != std::string::npos; at = page.find(label, at + 1)) {
            const std::size_t end = page.find('\n', at);
            const std::string rest = page.substr(at, end == std::string::npos ? std::string::npos : end - at);
            if (rest.find(value) != std::string::npos) return true;
        }
        return false;
    }

    testsupport::TempRoot root{"C"};
    testsupport::ScriptedUI ui;
    // Path of the PDF written last; empty until print has run.
    std::string pdf;
};

TEST_F(DetailingSheetsPdf, CutSheetTabloidAndLegalSheets) {
    const std::vector<std::string> cut = print("C", 50);
    // Fatal, because the loop below indexes three pages. Fifty lines on three filled sheets mean
    // that a sheet takes between 17 and 24 of them.
    ASSERT_EQ(cut.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string sheet = "SHEET " + std::to_string(i + 1) + " OF 3";
        EXPECT_NE(cut[i].find(sheet), std::string::npos) << sheet << "\n" << cut[i];
        EXPECT_TRUE(besides(cut[i], "CUSTOMER:", "SAMPLE CONSTRUCTION CO")) << cut[i];
        EXPECT_TRUE(besides(cut[i], "JOB:", "SAMPLE WAREHOUSE")) << cut[i];
        EXPECT_NE(cut[i].find("REBAR CUT SHEET & SHIPPING LIST"), std::string::npos);
    }
    EXPECT_TRUE(besides(cut[0], "#5", "=")) << cut[0];

    const std::vector<std::string> tabloid = print("11X17", 70);
    // At 72 points to the inch this is 17 by 11 inches, the tabloid sheet lying landscape.
    EXPECT_NE(papersize().find("1224 x 792 pts"), std::string::npos) << papersize();
    ASSERT_EQ(tabloid.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string sheet = "SHEET " + std::to_string(i + 1) + " OF 3";
        EXPECT_NE(tabloid[i].find(sheet), std::string::npos) << sheet << "\n" << tabloid[i];
        EXPECT_TRUE(besides(tabloid[i], "CUSTOMER:", "SAMPLE CONSTRUCTION CO")) << tabloid[i];
        EXPECT_NE(tabloid[i].find("Steel For:"), std::string::npos);
        EXPECT_NE(tabloid[i].find("Note:"), std::string::npos);
    }

    const std::vector<std::string> legal = print("85X14", 30);
    EXPECT_NE(papersize().find("1008 x 612 pts"), std::string::npos) << papersize();
    // The weight expected below is rounded line by line: 20 feet of #5 at 1.043 lb a foot are
    // 20.86 lb, taken as 21, and thirty of them make 630. Rounding only the sum would give 626.
    // Page one carries the weight of the whole list although its lines run on to page two.
    ASSERT_EQ(legal.size(), 2u);
    // Thirty lines of two 10-foot #5 bars: 30 x 21 lb.
    EXPECT_TRUE(besides(legal[0], "Total Wt LBS", "630")) << legal[0];
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string sheet = "Page " + std::to_string(i + 1) + " of 2";
        EXPECT_NE(legal[i].find(sheet), std::string::npos) << sheet << "\n" << legal[i];
        EXPECT_TRUE(besides(legal[i], "Customer:", "SAMPLE CONSTRUCTION CO")) << legal[i];
        EXPECT_NE(legal[i].find("All Dimensions are out to out of bars"), std::string::npos) << legal[i];
    }
}

TEST_F(DetailingSheetsPdf, TotalsChartsAndWeightSummary) {
    // Ten lines, the chart on page one without a question (line 611).
    const std::vector<std::string> cut = print("C", 10, {{237, "Y"}, {611, "yes"}});
    ASSERT_EQ(cut.size(), 1u);
    const std::string& page = cut[0];
    // The search is case-sensitive: "TOTAL" finds the chart's heading and passes over the "Total"
    // row checked further down.
    const std::size_t headings = page.find("TOTAL");
    ASSERT_NE(headings, std::string::npos) << page;
    const std::string headingline = page.substr(headings, page.find('\n', headings) - headings);
    // Each search starts at the former heading's position, so the four groups must stand from left
    // to right on the one line.
    std::size_t at = 0;
    for (const char* group : {"TOTAL", "STRAIGHT", "LIGHT BENT", "HEAVY BENT"}) {
        at = headingline.find(group, at);
        ASSERT_NE(at, std::string::npos) << group << "\n" << headingline;
    }
    EXPECT_NE(page.find("M10"), std::string::npos);
    // The first "Total" must come after the last bar's mark and after the headings, which places
    // the chart's sum below the lines. These comparisons only order positions; besides then
    // requires the word itself with its weight, ten lines of 21 lb.
    EXPECT_GT(page.find("Total"), page.find("M10"));
    EXPECT_GT(page.find("Total"), headings);
    EXPECT_TRUE(besides(page, "Total", "210")) << page;

    // 11x17: the lines, then the chart on a page of its own.
    const std::vector<std::string> tabloid = print("11X17", 12, {{237, "Y"}, {611, "N"}});
    ASSERT_EQ(tabloid.size(), 2u);
    // M12 is the last line, so the list ends on the first sheet and the second is left to the
    // chart, whose 252 is twelve times 21 lb.
    EXPECT_NE(tabloid[0].find("M12"), std::string::npos);
    EXPECT_NE(tabloid[1].find("REMARKS"), std::string::npos) << tabloid[1];
    EXPECT_TRUE(besides(tabloid[1], "Total", "252")) << tabloid[1];
    // Label and value are given apart so that any gap pdftotext leaves between "SHEET 2" and "OF
    // 2" is accepted.
    EXPECT_TRUE(besides(tabloid[1], "SHEET 2", "OF 2")) << tabloid[1];

    // Line 39: the weight summary first, the lines after it.
    const std::vector<std::string> summary = print("C", 5, {{39, "Y"}, {237, "Y"}});
    ASSERT_EQ(summary.size(), 2u);
    for (const char* text : {"IMPERIAL WEIGHT SUMMARY (LBS)", "DATE SHIPPED", "NOTICE TO CONTRACTOR AND STEEL PLACER"})
        EXPECT_NE(summary[0].find(text), std::string::npos) << text << "\n" << summary[0];
    // The marks run only from M1 to M5, so finding no M1 here and finding it on the next page
    // shows that the list begins after the summary.
    EXPECT_EQ(summary[0].find("M1"), std::string::npos);
    EXPECT_NE(summary[1].find("M1"), std::string::npos) << summary[1];
}

}  // namespace
