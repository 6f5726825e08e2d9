// The bar list printout driver over small lists: which lines print and in
// what order, the units and weight factor of the choices, the documents of
// each run (both length units in one document, landscape copies, the
// totals page alone, layout 2's counting pass), and the ways out: nothing
// to print, a cancelled dialog, a step that fails. What it borrows (the
// scrap percentage, the style) is back afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/units/barsizes.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "cad/bars/bendtypesheet.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/records/records.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/core/printerdialog.h"
#include "printing/barlist/printbarlist.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/scriptedprintsystem.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;
using Lines = std::vector<Barline>;

// Element 0 is a blank line that holds no data, because bar list lines count from 1. list({a, b})
// gives three elements, with a at index 1 and b at index 2.
Lines list(std::initializer_list<Barline> lines) {
    Lines out(1);
    out.insert(out.end(), lines);
    return out;
}

// A straight bar unless a type is given. The tag length and leg A are both 120, so tests that care
// only about quantity, size or mark need set nothing else.
Barline bar(int32_t qty, const char* size, const char* mark = "", const char* type = "") {
    return BarlineBuilder().qty(qty).size(size).taglen(120).mark(mark).type(type).dim('A', 120);
}

// The fixture keeps the arguments of a printout as members. A test changes a member such as
// releasenumber or usage first and then calls printout or print, which hands the current values
// over. Settings and print choices go through the shared app state instead, so they have to be set
// before the step that reads them.
class BarlistPrintout : public testsupport::AppTest {
protected:
    // Sets up an imperial job, a material table with one mesh added, blank parameter lines and
    // style 1. Tests state only what differs from this.
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.currentjob.Jobnumber = "J100";
        core.currentjob.szish = "I";
        core.currentjob.lenim = "I";
        // The unit modes are worked out from szish and lenim, so this call must follow both
        // assignments. A test that changes lenim later has to call it again.
        app::setunitmodes();
        core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        // The slot just past the last counted material. The table is indexed directly and does not
        // grow, so it must already have room there.
        const auto mesh = static_cast<std::size_t>(app::lastmaterialindex() + 1);
        core.materialtable[mesh].category = "M";
        core.materialtable[mesh].mat6 = "MESH1";
        // The second count takes in the mesh just added; the first one was needed to find where to
        // put it.
        app::countmaterials();
        // Each line is 100 blanks because the code and the tests replace and read text at column
        // 40, and std::string throws when the position lies past its end. Index 0 is unused, as
        // with the bar lines.
        settings().parmslines.assign(801, std::string(100, ' '));
        settings().parmslines[1].replace(40, 2, "C:");
        root.makefolder("C/ZORVA97/SYSTEM");
        p().barliststyle = 1;
        p().blstyle = 1;
        // These integer flags use -1 for yes and 0 for no, so tests set -1 and not 1.
        p().blprintopt1 = p().blprintopt2 = -1;
        // The preview is modal. Hiding it at once lets the run go on, and the showing is still
        // recorded for previews() to count.
        ui.onmodal("FVSP", [](platform::Form& f) { f.Hide(); });
    }
    app::PrintingState& p() { return app::state().printing; }
    app::SettingsState& settings() { return app::state().settings; }
    platform::Printer& surface() { return printing::printsurface(); }

    // The printout of the lines; the call stays for the test to read.
    printing::Barlistprintout& printout(Lines lines, bool askquestions = false) {
        // The lines and records are kept in the fixture so that they outlive the call that passed
        // them in.
        argument = std::move(lines);
        job = app::state().core.currentjob;
        release = app::state().core.currentrelease;
        // Assigning made destroys the printout of the previous call, so a reference returned
        // earlier must not be used after the next printout() or print().
        made = std::make_unique<printing::Barlistprintout>(argument, spare, jobnumber, releasenumber, customer,
                                                          jobname, usage, dwgno, spare1, spare2, matcode, grade,
                                                          notes, askquestions ? -1 : 0, 0, job, release);
        return *made;
    }
    // Runs the printout from start to finish. Tests that need to see the state halfway call
    // printout() and then single steps such as mainflow or unitsetup.
    void print(Lines lines, bool askquestions = false) { printout(std::move(lines), askquestions).run(); }

    std::vector<std::string> texts(int page) {
        std::vector<std::string> out;
        for (const auto& c : surface().texts(page)) out.push_back(c.text);
        return out;
    }
    // Compares whole texts, not parts of them: looking for "30" does not find "130".
    bool pagehas(int page, const std::string& text) {
        const auto t = texts(page);
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    std::vector<std::string>& calls() { return p().barlistcalls; }
    // Counts log entries that begin with the prefix, since rfind from position 0 can match only
    // there. "body pass 1" therefore also counts "body pass 1 copy 2". The log keeps growing over
    // the runs of a test until it is cleared.
    int count(const std::string& prefix) {
        return static_cast<int>(std::count_if(calls().begin(), calls().end(),
                                              [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }
    int previews() {
        const auto forms = ui.modalforms();
        return static_cast<int>(std::count(forms.begin(), forms.end(), "FVSP"));
    }

    testsupport::TempRoot root{"C"};
    Lines argument;
    app::Variant spare;
    std::string jobnumber = "J100", releasenumber = "J100-1", customer = "Acme", jobname = "Bridge",
                usage = "Deck", dwgno = "D1", spare1, spare2, matcode, grade;
    // Eleven blank notes.
    std::vector<std::string> notes = std::vector<std::string>(11);
    datafiles::Jobrecord job;
    datafiles::Releaserecord release;
    // The latest printout, owned here so that a test can still read its fields after print().
    std::unique_ptr<printing::Barlistprintout> made;
};

TEST_F(BarlistPrintout, CommentLinesAloneGiveNoBars) {
    // Neither line can print: the first has only a note, the second a size but a quantity of 0.
    const Lines comments = list({BarlineBuilder().note("ONLY A NOTE"), BarlineBuilder().qty(0).size("#4")});
    settings().printpreview = true;
    ui.expectmsgbox("No Bars For Printout", "Barlisting Printout", platform::vbOK);
    print(comments, true);
    ui.verify();
    // The finish path still shows the preview, with no page of any printout.
    EXPECT_EQ(previews(), 1);
    EXPECT_TRUE(texts(1).empty());
    EXPECT_TRUE(calls().empty());
    // Without questions nothing is said; the bend schedule needs a bent bar.
    print(comments);
    // The bar has no bend type, so the schedule ends up with nothing to print. The heading
    // question comes before that is known, and the style must still be 1 afterwards.
    p().blbendschedule = -1;
    ui.expectmsgbox("Print Heading for this Bend Schedule", "Bend Schedule Heading", platform::vbNo);
    print(list({bar(2, "#4")}));
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(p().barliststyle, 1);
}

TEST_F(BarlistPrintout, PrintableLinesAndTheirOrder) {
    // The quantities 1 to 4 serve as names for the printable lines: two bars, a mesh and an ACC
    // line. The note and the line with quantity 0 must both drop out.
    const Lines lines = list({bar(1, "#4", "R1"), BarlineBuilder().qty(2).size("MESH1"), bar(3, "#5", "R2"),
                              BarlineBuilder().qty(4).size("ACC"), BarlineBuilder().note("NOTE"),
                              BarlineBuilder().qty(0).size("#6").taglen(10)});
    // Joins the quantities of the picked lines into a string, from index 1 because index 0 is the
    // blank element.
    auto marks = [&](printing::Barlistprintout& c) {
        std::string out;
        for (std::size_t i = 1; i < c.lines.size(); ++i) out += std::to_string(c.lines[i].qty);
        return out;
    };
    struct Case {
        int16_t style;
        bool line271;
        std::string order;
    };
    // With opt271 on, styles 2 and 5 put the mesh (2) and the ACC line (4) ahead of the bars (1
    // and 3), each group in its entered order, which gives "2413". Without the option, or in style
    // 1, the entered order stays.
    for (const Case& c : {Case{2, true, "2413"}, Case{5, true, "2413"}, Case{2, false, "1234"}, Case{1, true, "1234"}}) {
        p().barliststyle = c.style;
        settings().opt271 = c.line271;
        auto& call = printout(lines);
        call.pickprintablelines();
        EXPECT_EQ(marks(call), c.order) << c.style << c.line271;
        // Set by the #6 line, which has a size and a length but no quantity.
        EXPECT_TRUE(call.zeroquantity);
    }
    // A note with quantity 0 is an ordinary comment line and must not raise the flag.
    printout(list({bar(1, "#4"), BarlineBuilder().qty(0).note("X")})).pickprintablelines();
    EXPECT_FALSE(made->zeroquantity);
}

TEST_F(BarlistPrintout, BendScheduleKeepsTheBendTypeOnTheLastOfAMark) {
    p().blbendschedule = -1;
    p().blpagelength = 60;
    ui.expectmsgbox("Print Heading for this Bend Schedule", "Bend Schedule Heading", platform::vbYes);
    // "A1" and "a1 " count as the same mark, since case and trailing blanks are ignored. Of that
    // pair only the second line keeps type 17; A2 stands alone and keeps its own.
    auto& call = printout(list({bar(1, "#4", "A1", "17"), bar(1, "#4", "a1 ", "17"), bar(1, "#4", "A2", "17")}));
    // mainflow is called on its own so that the values of the bend schedule can be read before
    // exitcleanup puts the style back.
    call.mainflow();
    EXPECT_EQ(call.lines[1].typ.text(), "");
    EXPECT_EQ(call.lines[2].typ.text(), "17");
    EXPECT_EQ(call.lines[3].typ.text(), "17");
    EXPECT_TRUE(call.bendscheduleheading);
    // The bend schedule prints under style -1 in place of the chosen one, and exitcleanup must
    // restore the 1.
    EXPECT_EQ(p().barliststyle, -1);
    EXPECT_EQ(p().toprows, 5);
    EXPECT_EQ(call.pagelength, 60);
    call.exitcleanup();
    EXPECT_EQ(p().barliststyle, 1);
}

TEST_F(BarlistPrintout, CopiesAndQuantities) {
    testsupport::ScriptedPrintSystem printers{{{"Office", {platform::paperLetter}, false}}};
    p().printcopies = 3;
    settings().printpreview = true;
    auto& previewed = printout(list({bar(5, "#4")}));
    previewed.mainflow();
    // A preview shows one copy even though three were asked for.
    EXPECT_EQ(previewed.copies, 1);
    // Printing directly on a printer without copies, the program makes them.
    settings().printpreview = false;
    // The previewed run has logged a body pass as well, which would otherwise be added to the
    // three counted below.
    calls().clear();
    auto& direct = printout(list({bar(5, "#4")}));
    direct.mainflow();
    EXPECT_EQ(direct.copies, 3);
    EXPECT_EQ(count("body pass 1 copy"), 3);

    // "Do NOT Sort" folds REQ and TIMES into the quantity.
    settings().printpreview = true;
    settings().sortopt09 = true;
    // The quantity of 5 times REQ 2 times TIMES 3 gives the 30 looked for on the page.
    Barline folded = BarlineBuilder(bar(5, "#4")).req(2).times(3);
    print(list({folded}), false);
    EXPECT_TRUE(pagehas(1, "30"));
}

TEST_F(BarlistPrintout, UnitsOfTheChoices) {
    struct Case {
        const char* lenim;
        int16_t pounds;
        int16_t style;
        bool line134;
        double factor;
        std::string unit;
    };
    // The factor turns weights of the job's own system into the chosen unit: 0.4536 for an inch
    // job in kilograms, 2.2046 for a metric job in pounds, and 1 when both agree. opt134 blanks
    // the unit in style 1 but not in style 4.
    const Case cases[] = {{"I", 0, 1, false, 0.4536, "KG"}, {"M", -1, 1, false, 2.2046, "LB"},
                          {"I", -1, 1, false, 1.0, "LB"},   {"I", -1, 1, true, 1.0, ""},
                          {"I", -1, 4, true, 1.0, "LB"},    {"M", 0, 2, false, 1.0, "KG"}};
    for (const Case& c : cases) {
        app::state().core.currentjob.lenim = c.lenim;
        // The modes must follow the lenim of this case, or unitsetup would work with those of the
        // previous one.
        app::setunitmodes();
        p().blprintopt1 = -1;
        p().blprintopt2 = c.pounds;
        p().barliststyle = c.style;
        settings().opt134 = c.line134;
        printout(list({bar(1, "#4")})).unitsetup();
        EXPECT_EQ(p().weightfactor, c.factor) << c.lenim << c.pounds;
        EXPECT_EQ(p().weightunit, c.unit) << c.lenim << c.pounds << c.style;
        // blprintopt1 is -1 in each case, which asks for imperial lengths, so only the metric job
        // needs its lengths converted.
        EXPECT_EQ(p().convertlengths, *c.lenim == 'M');
    }
}

TEST_F(BarlistPrintout, BothUnitsShareOneDocument) {
    settings().printpreview = true;
    p().bllengthsboth = -1;
    print(list({bar(2, "#4", "B1")}));
    EXPECT_EQ(count("body pass 1"), 1);
    EXPECT_EQ(count("body pass 2"), 1);
    // Each pass: the bar list, then the weight summary on a page of its own.
    ASSERT_EQ(surface().PageCount(), 4);
    EXPECT_TRUE(pagehas(1, "LB"));
    EXPECT_TRUE(pagehas(3, "KG"));  // metric from a new page
    EXPECT_EQ(previews(), 1);
    // The metric pass runs last and leaves its choice of lengths behind; SetUp had set this to -1.
    EXPECT_EQ(p().blprintopt1, 0);
}

TEST_F(BarlistPrintout, LandscapeCopiesThenTheStyleIsSaved) {
    testsupport::ScriptedPrintSystem printers{{{"Office", {platform::paperLetter}, false}}};
    settings().printpreview = false;
    // The saved style starts as 1, so finding a 4 there later shows that the run wrote it.
    settings().parmslines[28].replace(40, 4, "1   ");
    settings().opt037 = 5;
    p().printcopies = 3;
    p().barliststyle = p().blstyle = 4;
    print(list({bar(2, "#4")}));
    // Asserted, not just expected, because the loop below indexes copies by number.
    ASSERT_EQ(count("landscape"), 3);
    std::vector<std::string> copies;
    for (const auto& c : calls())
        if (c.rfind("landscape", 0) == 0) copies.push_back(c);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(copies[static_cast<std::size_t>(n - 1)],
                  "landscape copy " + std::to_string(n) + " of 3 pass 1 number 5 lines 1");
    // The style sits in the middle of the three columns from 40 on. It must change both in memory
    // and in PARMS.TXT, which is read next.
    EXPECT_EQ(settings().parmslines[28].substr(40, 3), " 4 ");
    std::ifstream in(root.host("C/ZORVA97/SYSTEM/PARMS.TXT"), std::ios::binary);
    std::string line;
    // The body is empty on purpose: the loop only moves on to the 28th line of the file and leaves
    // it in line. The file starts with parmslines[1], so line number and index agree.
    for (int n = 1; n <= 28 && std::getline(in, line); ++n) {
    }
    EXPECT_EQ(line.substr(40, 3), " 4 ");
    EXPECT_EQ(p().barliststyle, 4);
}

TEST_F(BarlistPrintout, LandscapeInBothUnitsIsOneDocument) {
    settings().printpreview = true;
    p().bllengthsboth = -1;
    p().barliststyle = p().blstyle = 4;
    // Landscape keeps the weight summary on the page of the list, so two passes give two pages,
    // where the upright list in both units takes four.
    print(list({bar(2, "#4", "B1", "2")}));
    // The imperial copy, then the metric copy from a new page; one preview.
    ASSERT_EQ(surface().PageCount(), 2);
    EXPECT_TRUE(pagehas(1, "LB"));
    EXPECT_TRUE(pagehas(2, "KG"));
    EXPECT_TRUE(pagehas(2, "METRIC WEIGHT SUMMARY (KG)"));
    EXPECT_EQ(previews(), 1);
}

TEST_F(BarlistPrintout, TheNoteLineHeadsTheFirstPage) {
    settings().printpreview = true;
    auto& call = printout(list({bar(2, "#4")}));
    // Set directly, because a printout without questions never asks for the note line.
    call.noteline = "CALL BEFORE DELIVERY";
    call.run();
    EXPECT_TRUE(pagehas(1, "CALL BEFORE DELIVERY"));
}

TEST_F(BarlistPrintout, OnlyTheTotalsPage) {
    settings().printpreview = true;
    // The lines are still needed for their weights; only the pages that list them are left out.
    p().bltotalspageonly = -1;
    print(list({bar(2, "#4")}));
    EXPECT_EQ(count("weight summary"), 1);
    EXPECT_EQ(count("body"), 0);
    EXPECT_EQ(count("bend types"), 0);
}

TEST_F(BarlistPrintout, TheBendTypeSheetFollowsWithTheReleaseTitle) {
    settings().printpreview = true;
    p().blprintbendtypes = -1;
    // The heading of the sheet is put together from the release number and the usage, so both are
    // given values that can be recognised in it.
    releasenumber = "1001-1";
    usage = "FOUNDATIONS";
    // The second bar has no bend type and so adds nothing to the sheet.
    print(list({bar(2, "#4", "B1", "2"), bar(3, "#5", "S1")}));
    // The sheet's page follows in the bar list's document: its heading and
    // the label of the bent line's type (no picture: its shape, whose leg
    // letters come before the label).
    const platform::Printer& surface = printing::printsurface();
    ASSERT_GE(surface.PageCount(), 2);
    std::vector<std::string> last;
    for (const auto& t : surface.texts(surface.PageCount())) last.push_back(t.text);
    EXPECT_EQ(last, (std::vector<std::string>{"Bend Types in Release 1001-1, FOUNDATIONS", "A", "B", "G", "Type 2"}));
    // The title and the printing flag reach the sheet through shared state. They must be cleared
    // afterwards, or a sheet opened later would take them over.
    EXPECT_FALSE(cad::bendtypesheethandover().printing);
    EXPECT_EQ(cad::bendtypesheethandover().title, "");
}

TEST_F(BarlistPrintout, LayoutTwoCountsItsPagesFirst) {
    settings().printpreview = true;
    settings().opt288 = 2;
    // 70 bars fill pages of 30, 30 and 10, and the weight summary makes the fourth. The total has
    // to be known before page 1 prints, hence the counting pass.
    Lines lines(1);
    // 30 bent bars a page, then the weight summary.
    for (int i = 0; i < 70; ++i) lines.push_back(bar(1, "#4", "", "1"));
    const std::string line37 = settings().parmslines[37];
    print(lines);
    EXPECT_EQ(count("body pass 1 copy 1 counting"), 1);
    ASSERT_EQ(surface().PageCount(), 4);
    for (int n = 1; n <= 4; ++n) {
        const std::string label = "Page " + std::to_string(n) + " of 4";
        bool found = false;
        for (const auto& c : surface().texts(n))
            if (c.text == label) found = c.y1 == 9.1 * 180;
        EXPECT_TRUE(found) << label;
    }
    // The run must leave this parameter line as it found it.
    EXPECT_EQ(settings().parmslines[37], line37);
}

// The printer dialog names the font the bar list prints with: blank
// settings print in the surface's font at 7.2 points, not "  0 Point".
TEST_F(BarlistPrintout, PrinterDialogNamesTheFontPrinted) {
    struct Case {
        const char* name;
        double size;
        std::string want;
    };
    // A blank name with size 0 falls back to the surface's font at 7.2 points. Arial at 9 is named
    // as it is set, giving "Arial   9 Point".
    for (const Case& c : {Case{"", 0, ""}, Case{"Arial", 9, "Arial   9 Point"}}) {
        SCOPED_TRACE(c.name);
        settings().detfontname = c.name;
        settings().detfontsize = c.size;
        std::string line;
        ui.onmodal("frmPrinterdialogbox", [&](platform::Form& f) {
            // Read while the dialog is open, since that is when the line is meant to be seen.
            line = p().dialogfontline;
            f.Unload();
        });
        ui.onmodal("frmzBLinputs", [](platform::Form& f) { f.Unload(); });
        settings().printpreview = true;
        ui.expectinputbox("If you want a note line at the top of page 1,\r\nEnter it now", "Enter Note Line", "");
        // Taken before printing, because the printout may set another font on the same surface.
        const std::string surfacefont = surface().FontName();
        print(list({bar(2, "#4")}), true);
        ui.verify();
        EXPECT_EQ(line, c.want.empty() ? surfacefont + "   7.2 Point" : c.want);
        EXPECT_EQ(line.find(" 0 Point"), std::string::npos);
    }
}

TEST_F(BarlistPrintout, ScrapPercentageServesThisPrintoutOnly) {
    settings().opt252 = true;
    settings().scrappercent = 3;
    // The job's own 7.5 takes the place of the general 3 because opt252 is on.
    app::state().core.currentjob.jobscrap = "7.5";
    double during = 0;
    ui.onmodal("frmPrinterdialogbox", [&](platform::Form& f) {
        // The dialog handler runs in the middle of the printout, so it can see the borrowed
        // percentage before the run gives it back.
        during = settings().scrappercent;
        f.Unload();
    });
    ui.onmodal("frmzBLinputs", [](platform::Form& f) { f.Unload(); });
    settings().printpreview = true;
    ui.expectinputbox("If you want a note line at the top of page 1,\r\nEnter it now", "Enter Note Line", "");
    print(list({bar(2, "#4")}), true);
    EXPECT_EQ(during, 7.5);
    EXPECT_EQ(settings().scrappercent, 3);
}

}  // namespace

namespace {

TEST_F(BarlistPrintout, UnitPricingAsksAgainForAMissingPricingFile) {
    // The single blank element stands for a list without lines, which is enough for the questions
    // alone.
    auto& run = printout({{}});
    const std::string caption = "Unit Pricing List";
    const std::string pricing = "Enter Special Pricing File name (or leave empty)\r\nExamples:  CASH  CONTRACT  GROUP1";
    // A pricing name without a file brings a message and the same question again. An empty answer
    // ends the asking and leaves no special file, while the freight price given earlier is kept.
    ui.expectinputbox("Enter Shipment Number to match F Field (empty=all lines)", caption, "")
        .expectinputbox("Enter Freight Price per Ton", caption, "12")
        .expectinputbox("Enter Tax, example: 15% VAT", caption, "")
        .expectinputbox(pricing, caption, "CASH")
        .expectmsgbox("CASH: Special Pricing File NOT FOUND", "", platform::vbOK)
        .expectinputbox(pricing, caption, "");
    run.askunitpricing();
    ui.verify();
    EXPECT_EQ(run.freight, "12");
    EXPECT_TRUE(run.specialpricingfile.empty());
}

TEST_F(BarlistPrintout, UnitPricesFromTheDefaultFileWhenTheJobHasNone) {
    settings().printpreview = true;
    settings().datadrive = "C:";
    p().blunitpricing = -1;
    const Lines fours = list({BarlineBuilder().qty(12).size("#4").taglen(1200).mark("S4")});
    // No pricing file at all: the lines print unpriced, their weight counted.
    ui.expectmsgbox("Unit Price Report for the Complete Job", "", platform::vbNo);
    print(fours);
    EXPECT_TRUE(pagehas(1, "200 lbs"));
    EXPECT_FALSE(pagehas(1, "850T"));

    // One entry of ten lines: the size, the item code, the price, six blank lines and the price
    // unit T.
    std::string file = "#4\r\nA401\r\n850\r\n\r\n\r\n\r\n\r\n\r\n\r\nT\r\n";
    root.writefile("C/ZORVA97/DATA/UNITPRIC/default", file);
    ui.expectmsgbox("Unit Price Report for the Complete Job", "", platform::vbNo);
    print(fours);
    ui.verify();
    // 200 lbs is 0.100 ton, and 0.100 times 850 per ton gives 85.00.
    for (const char* text : {"** UNIT PRICE LISTING **", "A401", "0.100", "850T", "85.00", "200 lbs", "Subtotal"})
        EXPECT_TRUE(pagehas(1, text)) << text;
}

TEST_F(BarlistPrintout, CompleteJobByTagDates) {
    settings().datadrive = "C:";
    root.makefolder("C/ZORVA97/DATA/REL");
    root.makefolder("C/ZORVA97/DATA/BARLISTS");
    datafiles::Releaserecord tagged, undated;
    tagged.Releasenumber = "J100-1";
    tagged.datetagged = "01/15/25";
    undated.Releasenumber = "J100-2";
    // The release list also begins with a blank element, so the first release is at index 1.
    std::vector<datafiles::Releaserecord> releases = {{}, tagged, undated};
    ASSERT_TRUE(datafiles::writerelease("J100", releases));
    for (const auto& [name, qty] : {std::pair<std::string, int>{"J100-1", 7}, {"J100-2", 9}})
        datafiles::writebarlist(datafiles::barlistpath(name),
                                {{}, BarlineBuilder().qty(qty).size("#5").taglen(480 + 12 * qty)});

    // The printout starts without lines, so whatever it holds afterwards was read from the bar
    // list files of the job.
    auto& all = printout({{}});
    ui.expectmsgbox("Unit Price Report for the Complete Job", "", platform::vbYes)
        .expectinputbox("Enter Starting tag Date", "", "all");
    EXPECT_TRUE(all.askcompletejob());
    ui.verify();
    EXPECT_EQ(all.tagdateheading, "For All Tag Dates");
    // The blank element and one line from each release: "all" takes in the release without a tag
    // date as well.
    EXPECT_EQ(all.lines.size(), 3u);

    auto& range = printout({{}});
    ui.expectmsgbox("Unit Price Report for the Complete Job", "", platform::vbYes)
        .expectinputbox("Enter Starting tag Date", "", "01/01/25")
        .expectinputbox("Enter Ending Tag Date", "", "03/31/25");
    EXPECT_TRUE(range.askcompletejob());
    ui.verify();
    EXPECT_EQ(range.tagdateheading, "For Tag Dates 01/01/25 thru 03/31/25");
    // Only J100-1, tagged 01/15/25, falls within the range. The undated release is left out as
    // soon as dates are given.
    ASSERT_EQ(range.lines.size(), 2u);
    EXPECT_EQ(range.lines[1].qty, 7);

    // A date that is no date stops the printout.
    auto& bad = printout({{}});
    ui.expectmsgbox("Unit Price Report for the Complete Job", "", platform::vbYes)
        .expectinputbox("Enter Starting tag Date", "", "01/01/25")
        .expectinputbox("Enter Ending Tag Date", "", "02/31/25");
    EXPECT_FALSE(bad.askcompletejob());
}

// One printout serves all three questions, because each step reads the style and the options at
// the moment it is called.
TEST_F(BarlistPrintout, TitleAndLandscapeDateQuestions) {
    settings().opt413 = true;
    p().barliststyle = 2;
    auto& run = printout({{}}, true);
    ui.expectinputbox("Enter Barlist Title", "Bar List Heading", "");
    run.asktitle();
    // The default offered in the box is checked, not the answer, which is empty.
    EXPECT_EQ(ui.inputboxdefaults.back(), "**** BAR SCHEDULE ****");

    p().barliststyle = 4;
    settings().opt266 = true;
    ui.expectinputbox("Enter Landscape Barlist Date", "Landscape Bar List", "02/31/2025");
    run.setbarlistdate();
    ui.verify();
    EXPECT_EQ(p().barlistdate, "");  // no such date

    settings().opt305 = 20;
    // The prompt repeats the release, job name, customer and usage held by the fixture, so
    // changing those members changes the text expected here.
    ui.expectinputbox("J100-1\r\nBridge\r\nAcme\r\nDeck\r\n\r\nFor Barlist Heading, Enter Tag ID# below:\r\n",
                      "Enter from 1 to 4 Characters to print on the Barlist Heading", "T7");
    run.asktagid();
    ui.verify();
    EXPECT_EQ(ui.inputboxdefaults.back(), "BA");
    EXPECT_EQ(run.tagid, "T7");
}

}  // namespace

namespace {

TEST_F(BarlistPrintout, AFailingPrinterLeavesTheSettingsAsTheyWere) {
    testsupport::ScriptedPrintSystem printers{{{"Office", {platform::paperLetter}, false}}};
    // The failure comes from the printer itself, after the job's scrap percentage has been
    // borrowed, so the way out by an error has to give it back too.
    printers.failures["Office"] = "paper jam";
    settings().printpreview = false;
    settings().opt252 = true;
    settings().scrappercent = 3;
    app::state().core.currentjob.jobscrap = "7";
    ui.expectmsgbox("The printer Office could not print: paper jam", "Print", platform::vbOK);
    print(list({bar(5, "#4")}));
    ui.verify();
    EXPECT_EQ(settings().scrappercent, 3);  // the job's 7 served that printout only
    EXPECT_EQ(p().barliststyle, 1);
}

// The bar list's saved printer was removed from the system since: the
// dialog offers it by its name, which closing names as not installed, and
// the printer the surface had prints nothing.
TEST_F(BarlistPrintout, ASavedPrinterThatIsGoneIsNamedAndNothingPrints) {
    testsupport::ScriptedPrintSystem printers{{{"Office", {platform::paperLetter}, true}}};
    // The saved name matches none of the installed printers; Office is the only one.
    settings().opt609 = "Plotter";
    settings().printpreview = false;
    std::string offered;
    ui.onmodal<printing::frmPrinterdialogbox>([&](printing::frmPrinterdialogbox& f) {
        // Read before the click, since Okay closes the dialog.
        offered = f.txtPrinter.text();
        f.cmdOkay.userclick();
    });
    ui.onmodal("frmzBLinputs", [](platform::Form& f) { f.Unload(); });
    ui.expectmsgbox("The printer Plotter is not installed.", "Print", platform::vbOK);
    // Questions are on because the printer dialog opens only then.
    print(list({bar(2, "#4")}), true);
    ui.verify();
    EXPECT_EQ(offered, "Plotter");
    // Office must not step in for the missing printer.
    EXPECT_TRUE(printers.runs.empty());
}

}  // namespace
