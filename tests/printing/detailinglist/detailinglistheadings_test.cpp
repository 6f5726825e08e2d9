// The detailing list's column headings of every list kind, the page header
// of the placing lists (title, logo or company lines, release and date,
// job, material), the totals by size with the breakout by coating, and the
// shipping list totals page.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "bending/weights/weighttotals.h"
#include "platform/files/clock.h"
#include "platform/printing/printer.h"
#include "platform/forms/ui.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/core/fvsp.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/temproot.h"

namespace {

using bending::Weighttotalsarray;
using datafiles::Barline;
using platform::PrintCommand;
using testsupport::BarlineBuilder;

// The caption that TotalsAndTheBreakout hands to expectmsgbox together with the question's text.
const char* const breakouttitle = "Placing List Totals: Breakout by Material (EP field)?";

// The tests here steer the printout through the global app state behind p() and v(), and then read
// back the commands recorded on the preview surface. A test that walks through several layouts has
// to switch its flags off again before the next one, because the same state and usually the same
// printout carry on.
class DetailingListHeadings : public testsupport::AppTest {
protected:
    // Prepares the clock, the material table, imperial units and both fonts before StartDoc, so a
    // test can print at once. The int flags of the printing state use -1 for on and 0 for off,
    // while the settings use bool.
    void SetUp() override {
        AppTest::SetUp();
        // The platform keeps a pointer to this fixture's member, which is why TearDown has to
        // clear it before the fixture goes away.
        platform::setclock(&march);
        auto& core = app::state().core;
        core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        core.lengthimperial = core.sizeimperial = true;
        p().detsizesimperial = p().detlengthsimperial = -1;
        v().barlistfontname = "Courier";
        v().barlistfontsize = 9.75;
        v().detfontname = "Arial";
        v().detfontsize = 8;
        v().opt126 = true;
        p().dlweightfactor = 1;
        surface().StartDoc();
    }
    void TearDown() override {
        platform::setclock(nullptr);
        AppTest::TearDown();
    }
    platform::Printer& surface() { return printing::printsurface(); }
    app::SettingsState& v() { return app::state().settings; }
    app::PrintingState& p() { return app::state().printing; }
    // Finds the first text on the page that equals the wanted string exactly, blanks included, and
    // returns null if there is none. Callers assert on null before they dereference.
    const PrintCommand* text(const std::string& wanted, int page = 1) {
        // One copy is shared by all calls, so a second successful search overwrites what an
        // earlier pointer shows. Finish with one result before looking up the next.
        static PrintCommand found;
        for (const PrintCommand& c : surface().texts(page))
            if (c.text == wanted) return &(found = c);
        return nullptr;
    }
    // Leaves out empty texts, so a comparison with a literal list covers just the visible words,
    // in the order they were recorded.
    std::vector<std::string> texts(int page = 1) {
        std::vector<std::string> found;
        for (const PrintCommand& c : surface().texts(page))
            if (!c.text.empty()) found.push_back(c.text);
        return found;
    }
    // Gives the right edge of a text in columns of 144 twips, a tenth of an inch. The width
    // depends on the font, so the command's own font is set on the surface first and stays set
    // afterwards. A text starting at 1296 twips and 144 wide ends at column 10.
    double rightcolumn(const PrintCommand& c) {
        surface().setFontName(c.font.name);
        surface().setFontSize(c.font.size);
        surface().setFontBold(c.font.bold);
        return (c.x1 + surface().TextWidth(c.text)) / 144;
    }
    // Builds a printout straight from the given lines, without the selection step, and fills in by
    // hand what the page geometry would otherwise supply. A further call replaces the object, so a
    // reference from an earlier call is then dangling.
    printing::Detailinglistprintout& printout(std::vector<Barline> printed) {
        out = std::make_unique<printing::Detailinglistprintout>(screen, jobnumber, releasenumber, customer, jobname,
                                                                 usage, dwgno, matcode, grade, 0);
        out->printlines = std::move(printed);
        // Lines are numbered from 1, so a blank one fills index 0 and printlines[2] is the second
        // line given.
        out->printlines.insert(out->printlines.begin(), Barline{});
        out->firstrow();
        out->notecolumn = p().dlportrait ? 60 : 82;
        // Far more rows than these short lists need, so the row limit does not break a page in the
        // middle of a check.
        out->pagerows = 500;
        // Filled in only while it is still zero, so a test may choose its own right edge
        // beforehand. It is not worked out again when a test changes the layout later on.
        if (!p().dlrightcolumn)
            p().dlrightcolumn = v().det11x17 ? 165 : v().det85x14 ? 135 : p().dlportrait ? 76 : 105;
        p().dlvaryblock = 1;
        return *out;
    }
    // The standard line: 4 pieces of #5 with a tag length of 480, which is 10 feet if counted in
    // quarter inches as in the totals page test.
    static Barline bar() { return BarlineBuilder().qty(4).size("#5").taglen(480).mark("A12"); }

    // 4 March 2025, 14:05.
    platform::ManualClock march{14 * 3600 + 5 * 60, 45720};
    // Its folder C stands for drive C:, so C/LOGOS/CO3.BMP written here is what the setting
    // C:\LOGOS\CO*.BMP leads to.
    testsupport::TempRoot root{"C"};
    std::vector<Barline> screen;
    // The printout reads these strings where they are: PlacingListHeader changes matcode and grade
    // after construction and the next header shows them. The three left empty keep the drawing and
    // material lines off the header.
    std::string jobnumber = "1001", releasenumber = "1001-1", customer = "SAMPLE CUSTOMER",
                jobname = "SAMPLE WAREHOUSE", usage = "FOUNDATIONS", dwgno, matcode, grade;
    // Declared after the strings it refers to, so it is destroyed before them.
    std::unique_ptr<printing::Detailinglistprintout> out;
};

// Takes one printout through the layouts in turn. StartDoc empties the page between most steps, so
// that texts() and text() see only the heading just printed.
TEST_F(DetailingListHeadings, HeadingsOfEveryListKind) {
    // The label list's second page without the heading on every page.
    p().dlportrait = -1;
    p().detlabellist = -1;
    auto& list = printout({bar()});
    p().dlpagenumber = 1;
    list.printcolumnheadings();
    // One page is already counted, so this heading would fall on page two. Checking the commands
    // rather than the texts also rules out boxes and lines.
    EXPECT_TRUE(surface().pages()[0].commands.empty());

    // Line 501 without notes: " X " at 10, no NOTE.
    p().dlpagenumber = 0;
    p().dllabelnonotes = -1;
    v().opt501 = true;
    list.printcolumnheadings();
    EXPECT_EQ(texts(), (std::vector<std::string>{"LABEL", "REQ", "QTY", "SIZE", "MK/LGTH", " X "}));
    ASSERT_NE(text(" X "), nullptr);
    EXPECT_NEAR(rightcolumn(*text(" X ")), 10, 1e-9);
    v().opt501 = false;
    p().detlabellist = 0;
    p().dllabelnonotes = 0;

    // Portrait placing list with line 542: TOTAL QTY, no REQ; dimensions.
    surface().StartDoc();
    v().opt542 = true;
    list.printcolumnheadings();
    // The fields are checked directly because texts() drops empty strings and could not show that
    // field 0 was blanked. The dimension headings start with A at field 6, have F/R at 11 and end
    // with K at 16.
    EXPECT_EQ(list.rowfields[0], "");
    EXPECT_EQ(list.rowfields[1], "TOTAL QTY");
    EXPECT_EQ(list.rowfields[6], "A   ");
    EXPECT_EQ(list.rowfields[11], "F/R  ");
    EXPECT_EQ(list.rowfields[16], "K   ");
    v().opt542 = false;
    surface().StartDoc();
    list.printcolumnheadings();
    EXPECT_EQ(texts(), (std::vector<std::string>{"REQ", "QTY", "SIZE", "LNGTH", "MARK", "TYP", "A   ", "B   ", "C   ",
                                                 "D   ", "E   ", "F/R  ", "G   ", "J   ", "O   ", "H   ", "K   "}));

    // Cut sheet with the line weight, a metric job printed imperial.
    p().dlportrait = 0;
    v().detcutsheet = true;
    p().dlprintlineweight = -1;
    app::state().core.lengthmetric = true;
    app::state().core.lengthimperial = false;
    // The job's lengths are metric, and this conversion turns the printed units round, which is
    // why the weight heading reads LB and not a metric unit.
    p().dlconvertunits = -1;
    list.printcolumnheadings();
    EXPECT_EQ(list.rowfields[4], "MARK           LB");
    EXPECT_EQ(list.rowfields[3], "LENGTH");
    app::state().core.lengthmetric = false;
    app::state().core.lengthimperial = true;
    p().dlconvertunits = 0;
    v().detcutsheet = false;

    // 8.5x14 with line 544 and the line weight: Mult 23, Each 29, Wt 47.
    surface().StartDoc();
    v().det85x14 = true;
    v().opt544 = true;
    list.printcolumnheadings();
    // Right edges are compared, so the width of each word does not matter. They are the columns
    // that the row fields 17, 20 and 1 get in this layout, so heading and figures line up.
    for (const auto& [word, column] : std::vector<std::pair<std::string, double>>{{"Mult", 23}, {"Each", 29}, {"Wt", 47}}) {
        ASSERT_NE(text(word), nullptr) << word;
        EXPECT_NEAR(rightcolumn(*text(word)), column, 1e-9) << word;
    }
    EXPECT_NE(text("Barmark"), nullptr);
    EXPECT_NE(text("F/R  "), nullptr);
    v().det85x14 = v().opt544 = false;
    p().dlprintlineweight = 0;

    // 11x17 with line 47 and no labelled line: no REQ, BARS at 50.
    surface().StartDoc();
    v().det11x17 = true;
    v().opt047 = true;
    list.anydetlabel = false;
    list.printcolumnheadings();
    EXPECT_EQ(list.rowfields[0], "");
    ASSERT_NE(text("BARS"), nullptr);
    EXPECT_NEAR(rightcolumn(*text("BARS")), 50, 1e-9);
    EXPECT_EQ(list.rowfields[19], "PLACING INSTRUCTIONS");
    v().det11x17 = v().opt047 = false;

    // Varying straight bars: SIZE at 1, 25 and 49 on one row.
    surface().StartDoc();
    p().dlportrait = -1;
    p().detvarystraight = -1;
    list.printcolumnheadings();
    // SIZE is set from its left edge, so x1 is used without measuring. The three blocks stand 24
    // columns apart: 1, 1 + 24 = 25 and 25 + 24 = 49.
    std::vector<double> sizes;
    for (const PrintCommand& c : surface().texts(1))
        if (c.text == "SIZE") sizes.push_back(c.x1 / 144);
    EXPECT_EQ(sizes, (std::vector<double>{1, 25, 49}));
    // A row is 180 twips high and a box starts half a row above its text, so row 4 gives 720 - 90
    // = 630. A block that moved down a row would show a different top.
    for (const PrintCommand& c : surface().pages()[0].commands)
        if (c.type == PrintCommand::Type::Box) { EXPECT_EQ(c.y1, 4 * 180 - 90); }
    EXPECT_EQ(p().dlvaryblock, 1);
}

// Follows the header through its variants: title and date, material line, logo, company lines,
// label list widths and the cut sheet's own header.
TEST_F(DetailingListHeadings, PlacingListHeader) {
    root.makefolder("C/LOGOS");
    p().dlportrait = -1;
    p().dlrightcolumn = 76;
    auto& list = printout({bar()});
    list.lineloop();
    ASSERT_NE(text("Release Number 1001-1"), nullptr);
    EXPECT_NEAR(rightcolumn(*text("Release Number 1001-1")), 76, 1e-9);
    EXPECT_EQ(text("Release Number 1001-1")->y1, 1.4 * 180);
    ASSERT_NE(text("Tuesday, Mar 4 2025 02:05 PM"), nullptr);
    EXPECT_EQ(text("Tuesday, Mar 4 2025 02:05 PM")->y1, 2.8 * 180);
    // This points into the copy shared by text(), so the checks on the title come before the next
    // lookup.
    const PrintCommand* title = text("** REBAR CUT SHEET & SHIPPING LIST **");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font.size, 18);
    // The middle of the title lies at column 38, half of the 76 column width, which is 5472 twips.
    // The tolerance of one twip allows for rounding.
    EXPECT_NEAR((title->x1 + rightcolumn(*title) * 144) / 2, 38 * 144, 1);
    EXPECT_NEAR(title->y1, 11 * 144, 1);
    EXPECT_NE(text("SAMPLE WAREHOUSE"), nullptr);
    EXPECT_TRUE(text("FOUNDATIONS")->font.bold);
    EXPECT_EQ(text("Drawing "), nullptr);
    EXPECT_EQ(list.headerwidth, 76);

    // The title of line 8, the date alone with line 126 off; a SAC code
    // without coating and grade prints no Material line.
    surface().StartDoc();
    v().opt008 = "PLACING LIST";
    v().opt126 = false;
    app::state().core.currentrelease.relbiditem = "S-99";
    // Marks the page as not yet begun, so that the line loop prints the header again on the new
    // document.
    p().dlpagestarted = 0;
    list.lineloop();
    EXPECT_NE(text("** PLACING LIST **"), nullptr);
    EXPECT_NE(text("Tuesday, Mar 4 2025"), nullptr);
    EXPECT_EQ(list.sactext, "SAC=S-99");
    for (const std::string& t : texts()) EXPECT_FALSE(t.starts_with("Material")) << t;
    // With a coating and a grade there is a Material line, and the SAC text made earlier is
    // appended after two blanks.
    matcode = "E";
    grade = "60";
    surface().StartDoc();
    p().dlpagestarted = 0;
    list.printpageheader();
    bool material = false;
    for (const std::string& t : texts()) material = material || (t.starts_with("Material ") && t.ends_with("  SAC=S-99"));
    EXPECT_TRUE(material);

    // A logo 2 inches wide: 2.8 to 4.8 inches portrait, 4.05 to 6.05
    // landscape; "*" is the job's company.
    v().opt194 = "C:\\LOGOS\\CO*.BMP";
    v().opt195 = 2;
    v().opt196 = 1;
    // The star in the file name is replaced by this index, so CO*.BMP becomes CO3.BMP.
    app::state().core.currentjob.companyindex = 3;
    // BM is the signature of a Windows bitmap and the rest is zeros, so the expected 2 inches can
    // only come from the setting, not from the file. The string is built by length because a
    // literal would end at the first zero.
    root.writefile("C/LOGOS/CO3.BMP", "BM" + std::string(60, '\0'));
    for (const bool portrait : {true, false}) {
        surface().StartDoc();
        p().dlportrait = portrait ? -1 : 0;
        list.printpageheader();
        std::vector<PrintCommand> pictures;
        for (const PrintCommand& c : surface().pages()[0].commands)
            if (c.type == PrintCommand::Type::Picture) pictures.push_back(c);
        ASSERT_EQ(pictures.size(), 1u);
        // Portrait centres the logo at 3.8 inches, half of the 76 columns, which gives 4032 to
        // 6912 twips. Landscape moves it 1.25 inches to the right, to 5832 and 8712.
        EXPECT_NEAR(pictures[0].x1, (portrait ? 2.8 : 4.05) * 1440, 1e-6);
        EXPECT_NEAR(pictures[0].x2, (portrait ? 4.8 : 6.05) * 1440, 1e-6);
        EXPECT_NEAR(pictures[0].y1, 144, 1e-6);
    }
    // An unreadable logo: the company lines instead.
    root.writefile("C/LOGOS/CO3.BMP", "not a picture");
    surface().StartDoc();
    list.headerlines.assign(6, "");
    list.printpageheader();
    for (const PrintCommand& c : surface().pages()[0].commands) EXPECT_NE(c.type, PrintCommand::Type::Picture);

    // The label list's width: 57 without notes, 81 with them.
    p().dlportrait = -1;
    p().detlabellist = -1;
    p().dllabelindent = 21.25;
    p().dllabelnonotes = -1;
    list.printpageheader();
    EXPECT_EQ(list.headerwidth, 57);
    p().dllabelnonotes = 0;
    list.printpageheader();
    EXPECT_EQ(list.headerwidth, 81);
    p().detlabellist = 0;
    p().dllabelindent = 0;

    // Both the 8.5x14 and the cut sheet: the cut sheet's header, which sets
    // its own width.
    surface().StartDoc();
    p().dlportrait = 0;
    v().det85x14 = v().detcutsheet = true;
    list.printpageheader();
    EXPECT_EQ(list.headerwidth, 105);
    EXPECT_EQ(text("Release Number 1001-1"), nullptr);
}

// Covers when the breakout question is asked, what the totals computation leaves behind, and where
// the notes under the chart go.
TEST_F(DetailingListHeadings, TotalsAndTheBreakout) {
    auto& list = printout({bar(), BarlineBuilder(bar()).mark("B1")});
    // No EP value: nothing asked.
    v().opt585 = true;
    list.askpageonetotals();
    EXPECT_FALSE(list.breakoutbymaterial);
    // Line 585 "N": never asked.
    list.printlines[2].ep = "EP";
    v().opt585 = false;
    list.askpageonetotals();
    EXPECT_FALSE(list.breakoutbymaterial);
    v().opt585 = true;
    // The expected box is queued before the call that shows it. Its answer, Yes, is what sets
    // breakoutbymaterial.
    ui.expectmsgbox("Break out the Totals Chart of this Placing List by Material (EP field),\r\n\r\nwhich will print "
                    "separate total lines per bar size for: black, epoxy, galvanized, etc ?",
                    breakouttitle, platform::vbYes);
    list.askpageonetotals();
    EXPECT_TRUE(list.breakoutbymaterial);

    // The modes are as before after the breakout computation.
    auto& core = app::state().core;
    // A mixed set of modes, two on and one off, so that a mode left changed by the computation
    // shows up in the checks below.
    core.cadedition = true;
    core.modedetailing = true;
    core.modebarlisting = false;
    list.computedltotals();
    EXPECT_TRUE(core.cadedition);
    EXPECT_TRUE(core.modedetailing);
    EXPECT_FALSE(core.modebarlisting);
    EXPECT_FALSE(core.modeestimating);
    EXPECT_EQ(p().reportmodeflag3, 0);
    EXPECT_EQ(list.dltotals.coatings(), Weighttotalsarray::manycoatings);
    const int32_t total = list.dltotals.grandtotal();
    // Two lines of 4 pieces, one of them coated EP, make 8 pieces in the grand total, so splitting
    // by coating loses none.
    EXPECT_EQ(list.dltotals(total, Weighttotalsarray::allclasses, Weighttotalsarray::pieces, 1, 1), 8);

    // Stock totals only for the cut sheet with line 595.
    v().opt595 = true;
    list.computedltotals();
    EXPECT_EQ(list.dlstocktotals.items(), 0);
    v().detcutsheet = true;
    list.computedltotals();
    EXPECT_GT(list.dlstocktotals.items(), 0);
    v().detcutsheet = false;
    v().opt595 = false;

    // The notes 3 and 2 rows below the last chart row, at 16 on an 8.5x14
    // sheet with line 315 at 1.5.
    v().det85x14 = true;
    v().opt315 = 1.5;
    p().dlrow = 11;
    list.chartrow = 10;
    list.printtotalsnotes();
    // The chart row goes from 10 to 13 for the first note and to 15 for the second. Added to dlrow
    // 11 these give the rows 24 and 26 checked below.
    EXPECT_EQ(list.chartrow, 15);
    std::vector<double> rows;
    for (const PrintCommand& c : surface().texts(1)) {
        EXPECT_NEAR(c.x1, 16 * 144, 1e-9);
        rows.push_back(c.y1 / 180);
    }
    EXPECT_EQ(rows, (std::vector<double>{24, 26}));
}

TEST_F(DetailingListHeadings, ShippingListTotalsPage) {
    p().dlportrait = -1;
    p().dlrightcolumn = 76;
    auto& list = printout({bar(), BarlineBuilder(bar()).size("#4").qty(3).taglen(4).mark("B2")});
    // The totals page prints what this call has computed, so it has to be repeated whenever lines
    // or choices change.
    list.computedltotals();
    list.printtotalspage();
    EXPECT_NE(text("** SHIPPING LIST TOTALS PAGE (LBS) **"), nullptr);
    EXPECT_NE(text("Total"), nullptr);
    std::vector<double> qty, weight;
    for (const PrintCommand& c : surface().texts(1)) {
        if (c.text == "Qty") qty.push_back(rightcolumn(c));
        if (c.text == "Weight") weight.push_back(rightcolumn(c));
    }
    // Each pair of columns is 14 wide, with the weight 7 columns after the quantity: 25 and 32,
    // then 39 and 46, up to 67 and 74.
    const std::vector<double> portraitqty = {25, 39, 53, 67}, portraitweight = {32, 46, 60, 74};
    ASSERT_EQ(qty.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(qty[i], portraitqty[i], 1e-9);
        EXPECT_NEAR(weight[i], portraitweight[i], 1e-9);
    }
    // 3 pieces of 1 inch of #4: 3 pieces, less than a pound: no weight.
    std::vector<std::string> row4;
    // Collects the texts on the same height as the size label. At about 0.67 pounds a foot, 3
    // inches of #4 weigh roughly 0.17 pounds, so only the quantities stand beside the label.
    for (const PrintCommand& c : surface().texts(1))
        if (text("#4 Gr 60") && c.y1 == text("#4 Gr 60")->y1) row4.push_back(app::trimnulls(c.text));
    EXPECT_EQ(row4, (std::vector<std::string>{"#4 Gr 60", "3", "3"}));

    // Kilograms; the title of line 8; landscape columns; hidden weights.
    surface().StartDoc();
    p().dlportrait = 0;
    p().dlrightcolumn = 105;
    p().dlconvertunits = -1;
    v().dethideweights = true;
    v().opt008 = "PLACING LIST";
    list.printtotalspage();
    EXPECT_NE(text("** PLACING LIST TOTALS PAGE(KG) **"), nullptr);
    // Reused for the right edges of the weight headings. Hiding the weights still leaves four of
    // these headings, the last at column 101 instead of 74.
    qty.clear();
    for (const PrintCommand& c : surface().texts(1))
        if (c.text == "Weight") qty.push_back(rightcolumn(c));
    EXPECT_EQ(qty.size(), 4u);
    EXPECT_NEAR(qty.back(), 101, 1e-9);

    // The breakout: each coating of a size a row with its code.
    surface().StartDoc();
    // The second line becomes a coated #5, so both lines share a size and differ only in coating.
    // That size must then give two rows, one ending in EP and one ending in two blanks where the
    // code would be.
    list.printlines[2].ep = "EP";
    list.printlines[2].szgr = "#5";
    list.breakoutbymaterial = true;
    list.computedltotals();
    list.printtotalspage();
    bool plain = false, epoxy = false;
    for (const std::string& t : texts()) {
        plain = plain || (t.starts_with("#5") && t.ends_with("  "));
        epoxy = epoxy || (t.starts_with("#5") && t.ends_with("EP"));
    }
    EXPECT_TRUE(plain);
    EXPECT_TRUE(epoxy);
    EXPECT_NE(text("Total"), nullptr);

    // The totals page is not printed after the lines without the choice.
    surface().StartDoc();
    // Suppresses the whole page, title included, so no text at all may appear.
    list.nototalschart = true;
    list.printtotalspage();
    EXPECT_TRUE(surface().texts(1).empty());
}

}  // namespace
