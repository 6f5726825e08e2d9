// The footers and sheet headers of the detailing sheets: which footer a
// page gets, the 8.5x14 dimension notes, the cut sheet footer's fields,
// large type and sheet text, the 11x17 title block's rows, offsets and
// sheet count, the 8.5x14 header's page numbers and cells, and the 11x17
// header's heading lines.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "platform/files/clock.h"
#include "platform/printing/printer.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/detailinglist/detailinglistboxes.h"
#include "printing/core/fvsp.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;
using platform::PrintCommand;
using testsupport::BarlineBuilder;

// Each test sets the layout flags in the shared state, builds a printout with printout(), calls a
// header or footer on it and then reads back what the page model recorded. StartDoc() gives the
// next scenario a fresh model, so a text found afterwards comes from the last print. Flags,
// however, stay as the scenario before left them, so a test that changes layout has to switch the
// old one off itself.
class DetailingListFooters : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        v().barlistfontname = "Courier";
        v().barlistfontsize = 9.75;
        auto& core = app::state().core;
        core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        core.lengthimperial = core.sizeimperial = true;
        auto& job = core.currentjob;
        job.customer = "BUILDCO";
        job.Jobname = "PARKING DECK";
        job.location1 = "MAIN ST";
        job.location2 = "LEVEL 2";
        job.Citystzip = "SPRINGFIELD";
        job.pojobno = "PO-77";
        job.phoneno = "555-0100";
        job.contact = "PAT";
        job.Jobnumber = "1001";
        auto& release = core.currentrelease;
        release.Materialusage = "DECK SLAB";
        // The release number repeats the job number before its dash: the 8.5x14 header is expected
        // to show only the "3", the other sheets the whole "1001-3".
        release.Releasenumber = "1001-3";
        release.datetodeliver = "06/01/26";
        release.dateordered = "05/20/26";
        release.inputby = "JD";
        release.revision = "R2";
        release.dwgno = "S-101";
        p().dlweightfactor = 1;
        surface().StartDoc();
    }
    platform::Printer& surface() { return printing::printsurface(); }
    app::SettingsState& v() { return app::state().settings; }
    app::PrintingState& p() { return app::state().printing; }
    std::vector<PrintCommand> texts(int page = 1) { return surface().texts(page); }
    // The match is exact, trailing blanks included, and the first hit wins. texts() hands back a
    // temporary vector, so the hit is copied into a static; the pointer holds its value only until
    // the next successful call and two results can't be compared through it.
    const PrintCommand* text(const std::string& wanted, int page = 1) {
        static PrintCommand found;
        for (const PrintCommand& c : texts(page))
            if (c.text == wanted) return &(found = c);
        return nullptr;
    }
    bool has(const std::string& wanted, int page = 1) { return text(wanted, page) != nullptr; }
    // The text's left column and row in the page model.
    void expectat(const std::string& wanted, double column, double row) {
        const PrintCommand* c = text(wanted);
        // A failed ASSERT leaves this helper only; the calling test goes on with its next
        // expectation.
        ASSERT_NE(c, nullptr) << wanted;
        // A column is 144 twips and a row 180, so column 34 at row 55 is x 4896, y 9900.
        EXPECT_NEAR(c->x1 / 144, column, 1e-6) << wanted;
        EXPECT_NEAR(c->y1 / 180, row, 1e-6) << wanted;
    }
    // TextWidth measures in the font currently set, so the command's own font goes onto the
    // surface first and stays there afterwards. The result is in columns: left edge plus half the
    // width.
    double centre(const PrintCommand& c) {
        surface().setFontName(c.font.name);
        surface().setFontSize(c.font.size);
        surface().setFontBold(c.font.bold);
        surface().setFontItalic(c.font.italic);
        return (c.x1 + surface().TextWidth(c.text) / 2) / 144;
    }
    // Boxes of the last page only, in drawing order, so index 0 is the first one drawn there.
    std::vector<PrintCommand> boxes() {
        std::vector<PrintCommand> found;
        for (const PrintCommand& c : surface().pages().back().commands)
            if (c.type == PrintCommand::Type::Box) found.push_back(c);
        return found;
    }
    // Replaces the printout in out, which destroys the one before it: a reference from an earlier
    // call must not be used again. The blank Barline put in front makes the bars start at index 1.
    printing::Detailinglistprintout& printout(std::vector<Barline> printed) {
        out = std::make_unique<printing::Detailinglistprintout>(screen, none, none, none, jobname, usage, none,
                                                                 matcode, grade, 0);
        out->printlines = std::move(printed);
        out->printlines.insert(out->printlines.begin(), Barline{});
        return *out;
    }
    // The bars differ only in their marks, M1 upwards; taglen counts quarter inches, so 480 is
    // 10-00.
    static std::vector<Barline> bars(int count) {
        std::vector<Barline> lines;
        for (int i = 1; i <= count; ++i)
            lines.push_back(BarlineBuilder().qty(1).size("#5").taglen(480).mark("M" + std::to_string(i)));
        return lines;
    }

    std::vector<Barline> screen;
    // The printout reads these strings while printing: tests change grade and usage after building
    // it and expect the next print to show the new value. They are declared before out so that
    // they are destroyed after it.
    std::string none, jobname = "PARKING DECK", usage = "DECK SLAB", matcode, grade = "60";
    std::unique_ptr<printing::Detailinglistprintout> out;
};

TEST_F(DetailingListFooters, EachSheetLayoutGetsItsFooter) {
    auto& list = printout(bars(3));
    // The right column goes with the sheet: 135 for 8.5x14, 105 for the cut sheet and 165 for
    // 11x17.
    p().dlrightcolumn = 135;
    v().det85x14 = true;
    list.printpagefooter();
    const char* const notes[] = {"All Dimensions are out to out of bars",
                                 "\"O\" Dimensions (over all) only shown where critical",
                                 "Standard hooks used unless \"J\" Dimension shown",
                                 "Slopes on shear bars are 45 degrees unless otherwise shown"};
    const double columns[] = {8, 32.5, 65, 100};
    for (int i = 0; i < 4; ++i) {
        expectat(notes[i], columns[i], 61);
        EXPECT_EQ(text(notes[i])->font.size, 8);
    }
    // The notes print in 8 points, but the shared font size setting must come out of the footer
    // unchanged.
    EXPECT_EQ(v().barlistfontsize, 9.75);
    ASSERT_EQ(boxes().size(), 1u);
    // The box starts half a row above its text: 61 * 180 - 90 = 10890.
    EXPECT_EQ(boxes()[0].y1, 61 * 180 - 90);
    EXPECT_FALSE(has("CUSTOMER:"));

    // After a chart that moved 15 columns right; not when it is on page one.
    for (bool pageone : {false, true}) {
        surface().StartDoc();
        list.chartleft = 15;
        list.totalsonpageone = pageone;
        list.printpagefooter();
        // 8 + 15 = 23 when the chart moved the page; with the totals on page one the shift is
        // ignored.
        expectat(notes[0], pageone ? 8 : 23, 61);
        // The footer reads the shift without using it up, so printing again lands in the same
        // place.
        EXPECT_EQ(list.chartleft, 15);
    }
    list.totalsonpageone = false;

    // The cut sheet, and a totals page of neither sheet, get the cut sheet
    // footer; the 11x17 sheet the title block.
    v().det85x14 = false;
    p().dlrightcolumn = 105;
    for (bool totals : {false, true}) {
        surface().StartDoc();
        list.totalspagefooter = totals;
        list.printpagefooter();
        expectat("CUSTOMER:", 34, 55);
        EXPECT_FALSE(has("Note:"));
    }
    list.totalspagefooter = false;
    surface().StartDoc();
    v().det11x17 = true;
    // Set by hand because printtabloidheader, which otherwise leaves this at 165, is not run here.
    list.headerwidth = 165;
    list.printpagefooter();
    expectat("Note:", 76, 71);
    EXPECT_FALSE(has(notes[0]));
}

TEST_F(DetailingListFooters, CutSheetFooter) {
    v().detcutsheet = true;
    p().dlrightcolumn = 105;
    auto& list = printout(bars(3));
    list.headerwidth = 105;
    list.sheetline = 2;
    // Index 0 is the blank line, so 1 to 3 covers exactly the three bars.
    list.firstprintedindex = 1;
    list.lastprintedindex = 3;
    list.printpagefooter();
    const std::pair<const char*, const char*> fields[] = {
        {"CUSTOMER:", "BUILDCO"},   {"JOB:", "PARKING DECK"},   {"LOCATION:", "MAIN ST"}, {nullptr, "LEVEL 2"},
        {"CITY:", "SPRINGFIELD"}, {"PO/JOB NO:", "PO-77"}, {"TEL NO.", "555-0100 PAT"}};
    for (int i = 0; i < 7; ++i) {
        // Seven rows of 1.2 run from 55 to 62.2. The second location line has a row of its own but
        // no label, hence the nullptr.
        const double row = 55 + 1.2 * i;
        if (fields[i].first) expectat(fields[i].first, 34, row);
        expectat(fields[i].second, 46, row);
    }
    expectat("SHIP:", 80, 55);
    expectat("JOB NO:", 80, 57.4);
    expectat("DR: JD   DATE: 05/20/26", 80, 58.6);
    expectat("R2", 93, 59.8);
    expectat("S-101", 93, 61);
    expectat("SHEET 1 OF 1", 80, 62.2);
    EXPECT_FALSE(has("MATERIALS:"));
    // The ship date and release number in large type on column 95.
    for (auto [value, tenths] : {std::pair{"06/01/26", 67.75}, {"1001-3", 70.75}}) {
        const PrintCommand* c = text(value);
        ASSERT_NE(c, nullptr) << value;
        EXPECT_NEAR(centre(*c), 95, 1e-6);
        // This height is in tenths of an inch, not in rows: 67.75 * 144 = 9756 twips.
        EXPECT_NEAR(c->y1, tenths * 144, 1e-6);
        EXPECT_EQ(c->font.size, 18);
    }
    // The coating line and the size table of the sheet.
    EXPECT_TRUE(has(" GR60"));
    // All the bars are #5, so "#2" can only come from the size table, which starts on the footer's
    // top row. The tests below use it to tell whether the table was printed.
    expectat("#2", 0, 55);
    EXPECT_TRUE(has("SHEET"));
    EXPECT_TRUE(has("="));

    // Line 39: DESCRIPTION, LOCATION a row down, TEL NO. on an eighth row;
    // line 464 at 1: no coating line and no size table; no order date:
    // today's date; a blank ship date: the release number alone.
    surface().StartDoc();
    // The extra DESCRIPTION row tightens the step from 1.2 to 1.175: row 2 is 55 + 2.35 = 57.35
    // and row 7, TEL NO., is 55 + 8.225 = 63.225.
    v().opt039 = true;
    v().opt464 = 1;
    app::state().core.currentrelease.dateordered = "";
    app::state().core.currentrelease.datetodeliver = "";
    platform::ManualClock in1998{36000.0, 36000.0};
    // The clock is passed by address and in1998 is a local, so the fixture's clock goes back right
    // after the print, before any check can end the test.
    platform::setclock(&in1998);
    list.printpagefooter();
    platform::setclock(&clock);
    expectat("DESCRIPTION:", 34, 57.35);
    expectat("DECK SLAB", 46, 57.35);
    expectat("LOCATION:", 34, 58.525);
    expectat("TEL NO.", 34, 63.225);
    expectat("SHIP:", 80, 55);
    // 24 July 1998: a 1990s year in two digits.
    expectat("DR: JD   DATE: 07-24-98", 80, 58.6);
    EXPECT_FALSE(has("#2"));
    EXPECT_FALSE(has(" GR60"));
    EXPECT_FALSE(has("="));
    EXPECT_TRUE(has("1001-3"));
    // Each footer advances the sheet counter. The first print was sheet 1 of 1, so this second one
    // is past the count.
    EXPECT_TRUE(has("TOTALS PAGE"));
    v().opt039 = false;
    v().opt464 = 0;

    // A totals page: the fields and the sheet text, no size table;
    // "TOTALS PAGE" once the counter passes the count; a totals-only
    // printout prints no sheet text.
    surface().StartDoc();
    list.sheetcounter = 0;
    list.totalspagefooter = true;
    // The totals page adds one to the count: one sheet of bars plus one makes "OF 2".
    p().dettotalspage = -1;
    list.printpagefooter();
    EXPECT_TRUE(has("SHEET 1 OF 2"));
    EXPECT_TRUE(has("CUSTOMER:"));
    EXPECT_FALSE(has("#2"));
    surface().StartDoc();
    list.sheetcounter = 2;
    list.printpagefooter();
    EXPECT_TRUE(has("TOTALS PAGE"));
    surface().StartDoc();
    // The counter is already past the count, so without this flag "TOTALS PAGE" would print again.
    p().dettotalspageonly = -1;
    list.printpagefooter();
    EXPECT_FALSE(has("TOTALS PAGE"));
    EXPECT_TRUE(has("CUSTOMER:"));
}

TEST_F(DetailingListFooters, TabloidTitleBlockRowsAndOffsets) {
    v().det11x17 = true;
    v().detlistspacing = 30;
    p().dlrightcolumn = 165;
    auto& list = printout(bars(3));
    list.headerwidth = 165;
    list.firstprintedindex = 1;
    list.lastprintedindex = 3;
    grade = "615";
    list.printpagefooter();
    ASSERT_FALSE(boxes().empty());
    // A copy, since boxes() returns a temporary vector.
    const PrintCommand note = boxes()[0];
    EXPECT_EQ(note.y1, 71 * 180 - 90);
    EXPECT_EQ(note.x1, 75 * 144);
    EXPECT_EQ(note.x2, 125 * 144);
    EXPECT_EQ(note.y2, 71 * 180 + 180 + 1728);
    expectat("Note:", 76, 71);
    expectat("CUSTOMER:", 34, 71);
    expectat("BUILDCO", 46, 71);
    expectat("TEL NO.", 34, 78.2);
    expectat("MATERIALS:", 130, 71);
    expectat(" ASTM A615 GR. 60", 143, 71);
    expectat("1001-3", 143, 73.4);
    // The label depends on the release having a colour; none is set until the next scenario.
    EXPECT_FALSE(has("REL COLOR: "));
    EXPECT_FALSE(has("SHEET 1 OF 1"));  // line 333 off
    expectat("#2", 0, 71);

    // Line 249 at 2: the size table 20 columns right, the job block 10.
    surface().StartDoc();
    v().opt249 = 2;
    app::state().core.currentrelease.relcolor = "RED";
    grade = "40";
    list.firstprintedindex = 1;
    list.lastprintedindex = 3;
    list.printpagefooter();
    expectat("#2", 20, 71);
    expectat("CUSTOMER:", 44, 71);
    expectat("REL COLOR: ", 130, 78.2);
    expectat("RED", 143, 78.2);
    EXPECT_TRUE(has(" GR40"));
    // Unlike the 8.5x14 footer, this one sets chartleft itself and leaves the 20 columns in the
    // printout.
    EXPECT_EQ(list.chartleft, 20);

    // 26 lines a sheet: the block from row 63 to 70.2.
    surface().StartDoc();
    v().opt249 = 0;
    v().detlistspacing = 26;
    list.printpagefooter();
    expectat("Note:", 76, 63);
    // The block keeps its height and only moves up: 63 + 6 * 1.2 = 70.2.
    expectat("TEL NO.", 34, 70.2);

    // Hidden weights drop the size table only.
    surface().StartDoc();
    list.hideweights = true;
    list.printpagefooter();
    EXPECT_FALSE(has("#2"));
    EXPECT_TRUE(has("Note:"));
    EXPECT_TRUE(has("CUSTOMER:"));
}

TEST_F(DetailingListFooters, TabloidSheetNumbersThroughTheLineLoop) {
    v().det11x17 = true;
    v().detlistspacing = 30;
    v().opt333 = true;
    p().dlrightcolumn = 165;
    struct Case {
        bool totalspage, nonumbers;
        std::vector<std::string> sheets;
    };
    // 70 bars at 30 a sheet fill sheets of 30, 30 and 10; a totals page makes a fourth. Without
    // page numbers the sheet's own number stays and only the count becomes a blank line.
    const std::vector<Case> cases = {
        {false, false, {"SHEET 1 OF 3", "SHEET 2 OF 3", "SHEET 3 OF 3"}},
        {true, false, {"SHEET 1 OF 4", "SHEET 2 OF 4", "SHEET 3 OF 4", "SHEET 4 OF 4"}},
        {false, true, {"SHEET 1 OF_____", "SHEET 2 OF_____", "SHEET 3 OF_____"}},
    };
    for (const Case& c : cases) {
        surface().StartDoc();
        p().dettotalspage = c.totalspage ? -1 : 0;
        p().detnopagenumbers = c.nonumbers ? -1 : 0;
        auto& list = printout(bars(70));
        list.nototalschart = true;
        list.firstrow();
        // These counters live in the shared state and not in the printout, so each case has to
        // clear what the last one left.
        p().dlpagestarted = 0;
        p().dlpagenumber = 0;
        list.lineloop();
        if (c.totalspage) {
            // The totals page's own footer.
            printing::dlendpage();
            list.totalspagefooter = true;
            list.printpagefooter();
            list.totalspagefooter = false;
        }
        // Must hold before the loop, which reads one page for each expected text.
        ASSERT_EQ(surface().PageCount(), static_cast<int>(c.sheets.size()));
        for (std::size_t i = 0; i < c.sheets.size(); ++i) {
            const PrintCommand* sheet = text(c.sheets[i], static_cast<int>(i) + 1);
            ASSERT_NE(sheet, nullptr) << c.sheets[i];
            EXPECT_NEAR(sheet->x1, 125 * 144, 1e-6);
            // The sheet number stands at the very top of the page, apart from the title block at
            // its foot.
            EXPECT_EQ(sheet->y1, 0);
        }
    }
}

TEST_F(DetailingListFooters, LegalHeaderPageNumbersAndCells) {
    v().det85x14 = true;
    p().dlrightcolumn = 135;
    p().detweightslbs = -1;
    struct Case {
        int lines;
        bool totalspage, hidden;
        int markers;
        std::vector<std::string> pages;
    };
    // 24 lines fit a page and the 25th starts another. A totals page counts only while weights are
    // shown, and a page break marker drops the "of" part altogether.
    const std::vector<Case> cases = {
        {24, false, false, 0, {"Page 1 of 1", "TOTALS PAGE"}},
        {25, false, false, 0, {"Page 1 of 2"}},
        {24, true, false, 0, {"Page 1 of 2", "Page 2 of 2"}},
        {24, true, true, 0, {"Page 1 of 1", "TOTALS PAGE"}},
        {24, false, false, 1, {"Page 1", "Page 2"}},
    };
    for (const Case& c : cases) {
        auto& list = printout(bars(c.lines));
        p().dettotalspage = c.totalspage ? -1 : 0;
        list.hideweights = c.hidden;
        list.pagebreakcount = c.markers;
        // The suppress-page-numbers choice does not reach this header.
        p().detnopagenumbers = -1;
        for (std::size_t i = 0; i < c.pages.size(); ++i) {
            surface().StartDoc();
            // The page model restarts but the printout does not, so each call has to move the page
            // number on by one.
            list.printlegalheader();
            EXPECT_TRUE(has(c.pages[i] + "           Release #: 3")) << c.lines << " " << c.pages[i];
        }
        EXPECT_TRUE(list.totalspagefooter);
    }

    // The cells: a total weight of 12345.9 lb, the line-198 text alone, DOMESTIC.
    surface().StartDoc();
    auto& list = printout(bars(2));
    // The fraction is cut off, not rounded: 12345.9 prints as 12,345.
    list.listweight = 12345.9;
    app::state().core.currentrelease.relcolor = "BLUE";
    app::state().core.currentjob.mtrrequired = "d";
    v().detlisttexts1 = "RIVERSIDE STEEL";
    list.printlegalheader();
    // The three cells start at about thirds of the 135 columns: 3, 48.09 and 93.045.
    const double c1 = 3, c2 = 3 + 135 * 0.334, c3 = 3 + 135 * 0.667;
    expectat("Colour: BLUE" + std::string(55, ' ') + "Total Wt LBS 12,345", c3, 8);
    expectat("RIVERSIDE STEEL,", c1, 2);
    expectat("DOMESTIC", c3, 0);
    expectat("Project: PARKING DECK", c1, 4);
    expectat("Requested Delivery Date: 06/01/26", c2, 2);
    // "Location:" shows the material usage here, not the job's location lines.
    expectat("Location: DECK SLAB", c3, 2);
    expectat("Customer: BUILDCO", c1, 8);

    // A delivery date that is a word prints as typed; one that begins with a
    // digit and is no date prints nothing after the label.
    for (auto [typed, shown] : {std::pair{"ASAP", "ASAP"}, {"9/99/99", ""}}) {
        surface().StartDoc();
        app::state().core.currentrelease.datetodeliver = typed;
        list.printlegalheader();
        EXPECT_TRUE(has(std::string("Requested Delivery Date: ") + shown)) << typed;
    }
}

TEST_F(DetailingListFooters, TabloidHeaderHeadings) {
    v().det11x17 = true;
    auto& list = printout(bars(1));
    // Entry 0 is a filler, so company line n sits at index n.
    list.headerlines = {"", "LINE ONE", "LINE TWO", "LINE THREE", "LINE FOUR", "LINE FIVE"};
    app::state().core.currentjob.companyindex = 0;
    // Only line 200: company lines 1 and 2, the line-200 text, company line 4.
    v().detlisttexts3 = "CUSTOM HEADING";
    list.printtabloidheader();
    EXPECT_EQ(list.headerwidth, 165);
    struct Heading {
        const char* text;
        double row;
        float size;
    };
    auto expectheadings = [&](const std::vector<Heading>& headings) {
        for (const Heading& h : headings) {
            const PrintCommand* c = text(h.text);
            ASSERT_NE(c, nullptr) << h.text;
            EXPECT_NEAR(centre(*c), 82, 1e-6) << h.text;
            // Heading heights are in tenths of an inch, 4.7 being 676.8 twips, while expectat
            // below counts rows of 180.
            EXPECT_NEAR(c->y1, h.row * 144, 1e-6) << h.text;
            EXPECT_EQ(c->font.size, h.size) << h.text;
        }
    };
    expectheadings({{"LINE ONE", 0.5, 14}, {"LINE TWO", 2.5, 14}, {"CUSTOM HEADING", 4.7, 10}, {"LINE FOUR", 6.2, 10}});
    EXPECT_FALSE(has("LINE THREE"));
    EXPECT_FALSE(has("LINE FIVE"));
    expectat("Steel For:", 125, 1.4);
    expectat("PARKING DECK", 125, 2.8);
    // The usage is followed by two blanks and then sactext, which is not set yet; the last check
    // shows those blanks in front of "SAC=9".
    expectat("DECK SLAB  ", 125, 4.2);

    // None set: line 1 in 18 points at 0.25, the others in 9 points.
    surface().StartDoc();
    v().detlisttexts3 = "";
    usage = "";
    list.sactext = "SAC=9";
    list.printtabloidheader();
    expectheadings({{"LINE ONE", 0.25, 18}, {"LINE TWO", 2.8, 9}, {"LINE THREE", 4.1, 9}, {"LINE FOUR", 5.4, 9},
                    {"LINE FIVE", 6.7, 9}});
    expectat("  SAC=9", 125, 4.2);
}

}  // namespace
