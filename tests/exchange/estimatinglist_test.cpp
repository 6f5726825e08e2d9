// The weight summary printout, read back from its page model: the page
// routines (font size, margin, right alignment by measured width, row
// frames, page ends and numbers, coating names), the run (printer dialog
// and its Cancel, report unit and weight factor, page length, heading
// date), the page heading's places and logos, and the class column
// headings.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/language/dates.h"
#include "app/state/exchangestate.h"
#include "app/state/state.h"
#include "exchange/estimatinglistfixture.h"
#include "exchange/estimatinglist.h"
#include "exchange/estimatingprint.h"
#include "platform/files/clock.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"

namespace {

using namespace estimatinglisttest;
using platform::PrintCommand;

// Runs the weight summary printout and checks the page model it leaves: texts, boxes, rules and
// pictures with their places in twips. One column is 144 twips and one row 180, so most expected
// numbers are a cell times these. The first test draws straight on the shared print surface; the
// others go through the fixture's print(), whose dialog handler presses Okay or Cancel and whose
// preview handler copies the finished document. Settings changed by setline() and the application
// state stay for later prints of the same test, so the order of steps matters.
TEST_F(EstimatingList, PageRoutinesPlaceTextsFramesAndPageNumbers) {
    platform::Printer& surface = printing::printsurface();
    surface.StartDoc();
    struct Size {
        double setting, printed;
    };
    // A size below 10 is printed as set, while 10 itself, 12, 4 and 0 fall back to 8.5. The last
    // text on the page is the one just placed.
    for (const Size& c : {Size{9.75, 9.75}, Size{4, 8.5}, Size{10, 8.5}, Size{12, 8.5}, Size{0, 8.5}}) {
        app::state().settings.detfontsize = c.setting;
        exchange::estlisttextat("A", 1, 1, false);
        EXPECT_EQ(surface.texts(1).back().font.size, c.printed) << c.setting;
    }
    app::state().settings.detfontsize = 8;

    // The setting is a left margin of 0.5 inch, which is 5 columns. Column 23 therefore lands at
    // (23 + 5) * 144 = 4032, and row 13 at 13 * 180 = 2340.
    setline(342, "0.5");
    exchange::printtextatcell("X", 23, 13, false);
    EXPECT_EQ(surface.texts(1).back().x1, 4032);
    EXPECT_EQ(surface.texts(1).back().y1, 2340);
    // An empty text has no width, so right alignment leaves it at the same x as the left-aligned
    // one.
    exchange::printtextatcell("", 23, 13, true);
    EXPECT_EQ(surface.texts(1).back().x1, 4032);

    // Remembers how many commands the page already holds, so that only those added by the row
    // frame are looked at.
    const std::size_t before = surface.pages()[0].commands.size();
    exchange::estlistrowbox(15, 0, 76);
    const std::vector<PrintCommand> drawn(surface.pages()[0].commands.begin() + static_cast<long>(before),
                                          surface.pages()[0].commands.end());
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[0].type, PrintCommand::Type::Box);
    EXPECT_EQ(drawn[0].brushstyle, platform::brushTransparent);
    // The frame reaches half a row above and below row 15: 14.5 * 180 = 2610 and 16.5 * 180 =
    // 2970. Columns 0 and 76 become 5 and 81 with the margin, giving 720 and 11664.
    EXPECT_EQ((std::vector<double>{drawn[0].x1, drawn[0].y1, drawn[0].x2, drawn[0].y2}),
              (std::vector<double>{720, 2610, 11664, 2970}));
    // Less the 5 margin columns these are columns 24, 37, 50 and 63, one rule at each 13-column
    // class boundary.
    const double rules[] = {4176, 6048, 7920, 9792};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(drawn[k].type, PrintCommand::Type::Line);
        EXPECT_EQ((std::vector<double>{drawn[k].x1, drawn[k].y1, drawn[k].x2, drawn[k].y2}),
                  (std::vector<double>{rules[k - 1], 2610, rules[k - 1], 2970}));
    }

    // Nothing printed yet on the page: ending it does nothing.
    app::ExchangeState& e = app::exchangestate();
    exchange::estlistendpage();
    EXPECT_EQ(surface.PageCount(), 1);
    EXPECT_EQ(e.estlistpageno, 0);
    // The flag lets a page be ended. The first call clears it, so the second does nothing and the
    // count stops at 2 pages.
    e.estlistpagehascontent = true;
    exchange::estlistendpage();
    exchange::estlistendpage();
    EXPECT_EQ(surface.PageCount(), 2);
    EXPECT_FALSE(e.estlistpagehascontent);
    const PrintCommand number = surface.texts(1).back();
    EXPECT_EQ(number.text, "Page 1");
    // The page number ends at column 75 (75 * 144 = 10800) although the margin is 5 columns here;
    // the list's margin does not shift it.
    EXPECT_NEAR(rightedge(number), 10800, 1e-6);
    EXPECT_EQ(number.y1, 540);

    // Categories 2 and 6 share the name BLACK. Indexes outside 1 to 11, negative ones included,
    // give an empty name.
    const std::vector<std::pair<int, std::string>> names = {
        {0, ""},      {1, "TOTAL"}, {2, "BLACK"}, {3, "EPOXY"}, {4, "GALV"},  {5, "STAIN"}, {6, "BLACK"},
        {7, "WELD"},  {8, "EPWLD"}, {9, "GAWLD"}, {10, "MASON"}, {11, "MMFX"}, {12, ""},     {-1, ""}};
    for (const auto& [index, name] : names) EXPECT_EQ(exchange::coatingcategoryname(index), name) << index;
}

TEST_F(EstimatingList, ThePrinterDialogComesFirstAndItsCancelPrintsNothing) {
    app::state().settings.detfontname = "Arial";
    app::state().settings.detfontsize = 7.2;
    platform::Printer& surface = printing::printsurface();
    // The surface's own size 7 differs from the saved 11, so the size found after the Cancel shows
    // that the saved settings were restored.
    surface.setFontSize(7);
    app::state().printing.savedprintsettings.fontsize = 11;
    cancel = true;
    print();
    EXPECT_EQ(caption, "Printer Dialog Box - Weight Summary");
    EXPECT_EQ(copies, "1");
    EXPECT_TRUE(copiesshown);
    EXPECT_FALSE(orientationshown);
    EXPECT_EQ(fontline, "Arial   7.2 Point");
    EXPECT_TRUE(app::state().printing.printcancelled);
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(printing::printsurface().PageCount(), 0);
    // The settings kept by an earlier printout are put back.
    EXPECT_EQ(printing::printsurface().FontSize(), 11);

    // The cancelled flag of the run before must not linger: this run clears it. With preview on,
    // the document goes to the screen and no run reaches the printer.
    cancel = false;
    print();
    EXPECT_FALSE(app::state().printing.printcancelled);
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(printers.runs.empty());

    // Settings line 168 "N": printed straight away, no preview.
    setline(168, "N");
    print();
    EXPECT_EQ(previews, 1);
    ASSERT_EQ(printers.runs.size(), 1u);
    EXPECT_NE(printers.runs[0].pages[0].find("** TOTALS PAGE (LBS) **"), std::string::npos);
}

TEST_F(EstimatingList, TheReportUnitSetsTheFactorAndTheTitle) {
    struct Case {
        bool imperial, altsizes;
        double factor;
        bool converted;
        const char* title;
    };
    // The alternate size set turns the report to the other unit. An imperial job is then
    // multiplied by 0.4536 into KG and a metric one by 2.2046 into LBS; without it the factor
    // stays 1. So 1000 lbs print as 454.
    for (const Case& c : {Case{true, false, 1.0, false, "** TOTALS PAGE (LBS) **"},
                          Case{true, true, 0.4536, true, "** TOTALS PAGE (KG) **"},
                          Case{false, false, 2.2046, true, "** TOTALS PAGE (LBS) **"},
                          Case{false, true, 1.0, false, "** TOTALS PAGE (KG) **"}}) {
        app::state().core.lengthimperial = c.imperial;
        app::state().core.lengthmetric = !c.imperial;
        app::state().datafiles.altsizeset = c.altsizes;
        print();
        EXPECT_EQ(app::exchangestate().estlistweightfactor, c.factor) << c.title;
        EXPECT_EQ(app::exchangestate().estlistweightsconverted, c.converted) << c.title;
        const PrintCommand title = find(c.title);
        EXPECT_EQ(title.x1, 4320);
        EXPECT_EQ(title.y1, 1620);
    }
}

TEST_F(EstimatingList, PageLengthFromTheSettingsOrSeventyRows) {
    struct Case {
        const char* line;
        bool seventy;
        int32_t length;
    };
    // Lengths of 30 and 95 are out of range and become 80, while 60 is kept. The seventy argument
    // overrides the setting, valid or not.
    for (const Case& c : {Case{"30", false, 80}, Case{"95", false, 80}, Case{"60", false, 60}, Case{"60", true, 70},
                          Case{"95", true, 70}}) {
        setline(66, c.line);
        print(c.seventy);
        EXPECT_EQ(app::exchangestate().estlistpagelength, c.length) << c.line << c.seventy;
    }
}

TEST_F(EstimatingList, TheHeadingDateIsAskedOrFormed) {
    // The clock takes seconds since midnight, here 50700 for 14:05, and the day as a date serial.
    platform::ManualClock today(14 * 3600 + 5 * 60, static_cast<double>(app::dateserial({2026, 12, 10})));
    platform::setclock(&today);
    // Finds the date by its place, row 2 and ending at column 75, because its wording changes
    // between cases. An empty date still counts as a text there, which "(none)" keeps apart from
    // no text at all.
    const auto dateline = [&] {
        for (const PrintCommand& c : texts())
            if (c.y1 == 360 && std::abs(rightedge(c) - 10800) < 1e-6) return c.text;
        return std::string("(none)");
    };

    print();
    EXPECT_EQ(dateline(), "Thursday, Dec 10 2026 02:05 PM");
    setline(529, "Y");
    print();
    EXPECT_EQ(dateline(), "Thursday, Dec 10 2026");

    setline(404, "Y");
    setline(529, "");
    struct Case {
        const char* answer;
        const char* printed;
    };
    for (const Case& c : {Case{"10/12/26", "10/12/26"}, Case{"10-12-26", "10/12/26"},
                          Case{"December 10, 2026", "December 10, 2026"}, Case{"", ""}}) {
        ui.expectinputbox("For heading, Enter Estimate List Date", "Estimate List Date", c.answer);
        print();
        EXPECT_EQ(dateline(), c.printed) << c.answer;
    }
    EXPECT_EQ(ui.inputboxdefaults.front(), "Thursday, Dec 10 2026 02:05 PM");
    setline(529, "Y");
    ui.expectinputbox("For heading, Enter Estimate List Date", "Estimate List Date", "");
    print();
    EXPECT_EQ(ui.inputboxdefaults.back(), "Thursday, Dec 10 2026");
}

TEST_F(EstimatingList, TheHeadingTakesItsPlaces) {
    app::state().core.currentjob.companyindex = 3;
    app::state().printing.companyheaders.assign(201, std::vector<std::string>(6));
    // Company 3's lines sit at indexes 1 to 5, and line k is printed on row k.
    for (int k = 1; k <= 5; ++k) app::state().printing.companyheaders[3][static_cast<std::size_t>(k)] = "CO" + std::to_string(k);
    print();
    for (int k = 1; k <= 5; ++k) {
        const PrintCommand line = find("CO" + std::to_string(k));
        EXPECT_EQ(line.x1, 4320);
        EXPECT_EQ(line.y1, k * 180);
    }
    const PrintCommand title = find("Weight Summary");
    EXPECT_NEAR(rightedge(title), 10800, 1e-6);
    EXPECT_EQ(title.y1, 900);
    EXPECT_EQ(find("JOB 12").x1, 0);
    EXPECT_EQ(find("JOB 12").y1, 180);
    EXPECT_EQ(find("Rel 1, 2").y1, 900);
    // The search compares whole texts, so this rules out a bare label printed for an empty bid
    // date.
    EXPECT_FALSE(has("Bid Date "));

    app::state().core.currentjob.biddate = "12/01/26";
    app::state().core.currentjob.enotes[1] = "  FIRST NOTE";
    app::state().core.currentjob.enotes[4] = "FOURTH";
    setline(358, "Y");
    print();
    EXPECT_EQ(find("Bid Date 12/01/26").y1, 1080);
    // Note n has its own row n + 6, so note 4 stands on row 10 (1800) even though notes 2 and 3
    // are blank. Leading blanks are trimmed.
    EXPECT_EQ(find("FIRST NOTE").y1, 1260);
    EXPECT_EQ(find("FOURTH").y1, 1800);

    // The large logo in place of the company lines; the small one only
    // without it.
    root.writefile("C/LOGO3.BMP", bmpfile());
    root.writefile("C/SMALL.BMP", bmpfile());
    setline(169, "C:\\SMALL.BMP");
    // The star stands for the company index, so company 3 gets LOGO3.BMP.
    setline(194, "C:\\LOGO*.BMP");
    print();
    std::vector<PrintCommand> pictures;
    for (const PrintCommand& c : document.pages()[0].commands)
        if (c.type == PrintCommand::Type::Picture) pictures.push_back(c);
    ASSERT_EQ(pictures.size(), 1u);
    // The logo's box starts at column 22 and measures 3 by 1 inches, 1440 twips to the inch,
    // whatever the picture's pixel size.
    expectcorners(pictures[0], {3168, 144, 3168 + 4320, 144 + 1440});
    EXPECT_FALSE(has("CO1"));

    // A large logo named but missing: the company lines and the small logo.
    setline(194, "C:\\NONE*.BMP");
    print();
    pictures.clear();
    for (const PrintCommand& c : document.pages()[0].commands)
        if (c.type == PrintCommand::Type::Picture) pictures.push_back(c);
    ASSERT_EQ(pictures.size(), 1u);
    expectcorners(pictures[0], {2448, 0, 2448 + 1080, 1080});
    EXPECT_TRUE(has("CO1"));

    // A large logo that cannot be read: nothing drawn, no company lines,
    // the heading goes on.
    root.writefile("C/BAD3.BMP", "not a picture");
    // BAD3.BMP exists, unlike NONE3.BMP above, and that alone is enough to leave out the company
    // lines.
    setline(194, "C:\\BAD*.BMP");
    print();
    EXPECT_FALSE(has("CO1"));
    EXPECT_TRUE(has("Weight Summary"));
}

TEST_F(EstimatingList, ClassColumnHeadingsAndAnEmptyTotalsPage) {
    print();
    ASSERT_EQ(document.PageCount(), 1);
    const char* headings[] = {"-------- TOTAL ---------", "------ STRAIGHT ------", "------ LIGHT BENT ------",
                              "------ HEAVY BENT ------", "------ STOCK/MILL ------"};
    for (int k = 1; k <= 5; ++k) {
        const PrintCommand h = find(headings[k - 1]);
        // Headings end at columns 23, 36, 49, 62 and 75, the same columns where the Weight
        // headings end two rows below.
        EXPECT_NEAR(rightedge(h), ((k - 1) * 13 + 23) * 144, 1e-6) << k;
        EXPECT_EQ(h.y1, 13 * 180);
    }
    EXPECT_EQ(find("SIZE").x1, 144);
    EXPECT_EQ(find("SIZE").y1, 15 * 180);
    // Collects the right ends, in columns, of equal texts on row 15 in drawing order, so index k
    // is the k-th class from the left.
    const auto row15 = [&](const std::string& text) {
        std::vector<double> ends;
        for (const PrintCommand& c : texts())
            if (c.text == text && c.y1 == 15 * 180) ends.push_back(rightedge(c) / 144);
        return ends;
    };
    for (std::size_t k = 0; k < 5; ++k) {
        ASSERT_EQ(row15("%").size(), 5u);
        EXPECT_NEAR(row15("%")[k], k * 13 + 15, 1e-6);
        EXPECT_NEAR(row15("Weight")[k], k * 13 + 23, 1e-6);
    }
    EXPECT_FALSE(has("C"));
    // A single page carries no number; the test is for texts that begin with "Page".
    for (const PrintCommand& c : texts()) EXPECT_EQ(c.text.rfind("Page", 0), std::string::npos) << c.text;

    // With -1 the Qty headings replace the percent signs. The value lasts beyond a print, hence
    // the reset to 0 below.
    exchange::summarypieces() = -1;
    print(true, true);
    EXPECT_EQ(row15("Qty").size(), 5u);
    EXPECT_TRUE(row15("%").empty());
    EXPECT_FALSE(has("C"));

    exchange::summarypieces() = 0;
    // The tracking headings need seventy rows without the grand-totals argument. "C" stands in the
    // straight class, "C B" in the light and heavy bent ones.
    print(true, false);
    EXPECT_EQ(find("C").x1, 29 * 144);
    std::vector<double> cb;
    for (const PrintCommand& c : texts())
        if (c.text == "C B") cb.push_back(c.x1 / 144);
    EXPECT_EQ(cb, (std::vector<double>{42, 55}));
}

}  // namespace
