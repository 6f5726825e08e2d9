// The portrait weight summary: scrap on the weight totals, the table of
// pieces and weights by size and class, the notes under it and the
// received-by block. Read back from the page model.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/units/barsizes.h"
#include "app/units/materials.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "bending/weights/weighttotals.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/barlist/printbarlist.h"
#include "printing/landscape/receivedby.h"
#include "printing/shoplists/scrapweights.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/barlistcall.h"
#include "support/temproot.h"

namespace {

using bending::Weighttotalsarray;
using datafiles::Barline;
using testsupport::BarlineBuilder;
using testsupport::findtext;
using testsupport::pagetexts;
using testsupport::rightedge;

// The summary counts its lines from 1, so entry 0 is an empty filler.
std::vector<Barline> list(std::initializer_list<Barline> lines) {
    std::vector<Barline> out(1);
    out.insert(out.end(), lines);
    return out;
}

// n #5 straight bars of 20-00.
Barline fives(int n = 10) { return BarlineBuilder().qty(n).size("#5").taglen(960).mark("S1"); }

class WeightSummary : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startbarliststate();
        // This is the folder that writemisc() fills under the test's own root; the two paths must
        // name the same place.
        app::state().settings.miscfolder = "C:\\ZORVA97\\SYSTEM\\misc\\";
    }
    app::PrintingState& p() { return app::state().printing; }
    app::SettingsState& settings() { return app::state().settings; }
    // The summary of the lines on page 1 of a fresh document.
    void summary(std::vector<Barline> lines) {
        // The lines replace those of an earlier call, and the new document and page number let a
        // test print the summary more than once and read page 1 each time.
        call->lines = std::move(lines);
        printing::printsurface().StartDoc();
        p().pagenumber = 0;
        call->weightsummary();
    }
    std::vector<double> rowsof(const std::string& text) {
        std::vector<double> rows;
        for (const auto& c : pagetexts(1))
            if (c.text == text) rows.push_back(c.y1 / 180);
        return rows;
    }
    // The texts of the print row, left to right as printed.
    std::vector<std::string> row(double r) {
        // Rows are compared exactly, which works because the rows asked for are whole numbers.
        std::vector<std::string> texts;
        for (const auto& c : pagetexts(1))
            if (c.y1 == r * 180) texts.push_back(c.text);
        return texts;
    }
    int32_t item(const std::string& name) {
        const auto& table = app::state().core.materialtable;
        // The search starts at 1, so a result of 0 can only mean that the name was not found.
        for (std::size_t i = 1; i < table.size(); ++i)
            if (app::trimnulls(table[i].mat6.raw()) == name) return static_cast<int32_t>(i);
        return 0;
    }
    void writemisc(const std::string& name, const std::string& text) {
        root.writefile("C/ZORVA97/SYSTEM/misc/" + name, text);
    }

    testsupport::TempRoot root{"C"};
    testsupport::BarlistCall call;
};

TEST_F(WeightSummary, ScrapRaisesWeightsAndRecomputesTheTotals) {
    const int32_t five = item("#5"), acc = item("ACC");
    ASSERT_GT(five, 0);
    ASSERT_GT(acc, 0);
    // Builds a new array for each run, since addscraptoweights changes the one it is given. The
    // totals are left at zero, so a total found later was computed by the call.
    auto filled = [&] {
        Weighttotalsarray t;
        t.redim(app::state().core.materialcount, Weighttotalsarray::fewcoatings);
        t(five, Weighttotalsarray::straight, Weighttotalsarray::weight, 1, 1) = 1000;
        t(five, Weighttotalsarray::heavybent, Weighttotalsarray::weight, 1, 1) = 999;
        t(five, Weighttotalsarray::straight, Weighttotalsarray::pieces, 1, 1) = 7;
        t(acc, Weighttotalsarray::straight, Weighttotalsarray::weight, 2, 3) = 100;
        return t;
    };
    const int32_t n = app::state().core.materialcount;
    // Neither no scrap nor 150 percent is applied: the weights stay, the totals are not even
    // computed, and no box or sound appears.
    for (double pct : {0.0, 150.0}) {
        settings().scrappercent = pct;
        Weighttotalsarray t = filled();
        printing::addscraptoweights(t);
        EXPECT_EQ(t(five, 1, Weighttotalsarray::weight, 1, 1), 1000) << pct;
        EXPECT_EQ(t(n, 5, Weighttotalsarray::weight, 1, 1), 0) << pct;
    }
    EXPECT_TRUE(ui.modalforms().empty());
    EXPECT_TRUE(ui.sounds().empty());

    root.writefile("C/windows/media/tada.wav", "RIFF");
    settings().scrappercent = 5;
    Weighttotalsarray t = filled();
    printing::addscraptoweights(t);
    EXPECT_EQ(t(five, 1, Weighttotalsarray::weight, 1, 1), 1050);
    // Each weight is raised and then cut to a whole number: 999 x 1.05 = 1048.95 becomes 1048.
    EXPECT_EQ(t(five, 2, Weighttotalsarray::weight, 1, 1), 1048);
    // Class 5 sums the classes, 1050 + 1048, and the last material row repeats it as the grand
    // total.
    EXPECT_EQ(t(five, 5, Weighttotalsarray::weight, 1, 1), 2098);
    EXPECT_EQ(t(n, 5, Weighttotalsarray::weight, 1, 1), 2098);
    EXPECT_EQ(t(n, 1, Weighttotalsarray::weight, 1, 1), 1050);
    // Scrap adds weight, not bars, so the piece count keeps its 7.
    EXPECT_EQ(t(five, 1, Weighttotalsarray::pieces, 1, 1), 7);
    // The last two indexes are summed apart: this total holds just the accessory's 100 x 1.05,
    // with nothing of the #5 bars.
    EXPECT_EQ(t(n, 5, Weighttotalsarray::weight, 2, 3), 105);
    EXPECT_EQ(app::state().core.displayboxtext, "Scrap% =  5");
    // The finished sound comes before the box.
    const auto& shown = ui.shown();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.front().type, testsupport::ScriptedUI::Shown::Type::Sound);
    EXPECT_EQ(ui.modalforms(), std::vector<std::string>{"frmZZDisplaybox"});
}

TEST_F(WeightSummary, MarkupPerSizeWithItsEpoxyColumn) {
    auto& core = app::state().core;
    // Both flags are set so that the percentages written below are the ones used.
    core.markuppersizeloaded = core.markuppersizeread = true;
    core.markuppersize[5][1] = 10;
    core.markuppersize[5][2] = 20;
    settings().scrappercent = 5;
    const int32_t five = item("#5"), acc = item("ACC");
    ASSERT_GT(acc, 0);
    Weighttotalsarray t;
    t.redim(core.materialcount, Weighttotalsarray::fewcoatings);
    t(five, 1, Weighttotalsarray::weight, 1, 1) = 100;  // all epoxy: the epoxy column
    t(five, 1, Weighttotalsarray::weight, 1, 3) = 100;
    t(five, 2, Weighttotalsarray::weight, 1, 1) = 100;  // plain
    t(acc, 1, Weighttotalsarray::weight, 1, 1) = 100;
    printing::addscraptoweights(t);
    // Column 2 of the table applies when the epoxy weight makes up the whole weight: 100 becomes
    // 120. The bent bars have no epoxy weight, so they take column 1 and become 110.
    EXPECT_EQ(t(five, 1, Weighttotalsarray::weight, 1, 1), 120);
    EXPECT_EQ(t(five, 1, Weighttotalsarray::weight, 1, 3), 120);
    EXPECT_EQ(t(five, 2, Weighttotalsarray::weight, 1, 1), 110);
    // An accessory has no entry per bar size and falls back on the general 5 percent.
    EXPECT_EQ(t(acc, 1, Weighttotalsarray::weight, 1, 1), 105);
    EXPECT_EQ(core.displayboxtext, "Scrap% = Per Bar Size");
}

TEST_F(WeightSummary, SizeRowsUnderTheirColumns) {
    summary(list({fives()}));
    EXPECT_EQ(rowsof("IMPERIAL WEIGHT SUMMARY (LBS)"), std::vector<double>{11});
    const std::vector<std::string> cells = row(17);
    ASSERT_EQ(cells.size(), 5u) << ::testing::PrintToString(cells);
    EXPECT_EQ(cells[0], "#5 Gr 60");
    const auto texts = pagetexts(1);
    std::vector<double> rights;
    // The condition on the left edge leaves out the size name, and rounding to a tenth removes the
    // small error of adding a text width.
    for (const auto& c : texts)
        if (c.y1 == 17 * 180 && c.x1 > 3 * 144) rights.push_back(std::round(rightedge(c) * 10) / 10);
    // The four numbers end at the quantity and weight columns of TOTAL and then of STRAIGHT.
    EXPECT_EQ(rights, (std::vector<double>{15, 23, 32, 40}));
    EXPECT_EQ(cells[1], "10");
    // 10 bars x 20 ft x 1.043 lb = 208.6, printed as 209.
    EXPECT_EQ(cells[2], "209");
    EXPECT_EQ(row(19).at(0), "TOTALS");
    EXPECT_NE(findtext(texts, "SIZE"), nullptr);
}

TEST_F(WeightSummary, KilogramsAndTheSecondTotalsRow) {
    // An imperial job printed in kilograms.
    p().convertweights = true;
    p().weightfactor = 0.4536;
    summary(list({fives()}));
    EXPECT_EQ(rowsof("METRIC WEIGHT SUMMARY (KG)"), std::vector<double>{11});
    // 208.6 lb x 0.4536 = 94.6, printed as 95.
    EXPECT_EQ(row(17).at(2), "95");
    EXPECT_TRUE(rowsof("IMPERIAL WEIGHT SUMMARY (LBS)").empty());
}

TEST_F(WeightSummary, AMetricJobInKilogramsAddsItsTotalsInPounds) {
    auto& core = app::state().core;
    core.currentjob.lenim = "M";
    // The unit modes are derived from the job's unit, so this has to follow the change above; the
    // next line checks that it took effect.
    app::setunitmodes();
    ASSERT_TRUE(core.lengthmetric);
    summary(list({BarlineBuilder().qty(10).size("#5").taglen(6000).mark("S1")}));
    EXPECT_EQ(rowsof("METRIC WEIGHT SUMMARY (KG)"), std::vector<double>{11});
    // The table's totals at row 19, the pounds six rows under it.
    EXPECT_EQ(rowsof("IMPERIAL WEIGHT SUMMARY (LBS)"), std::vector<double>{25});
    EXPECT_EQ(rowsof("TOTALS"), (std::vector<double>{19, 27}));
    const int32_t n = call->totals.grandtotal();
    const double kilograms = call->totals(n, Weighttotalsarray::allclasses, Weighttotalsarray::weight, 1, 1);
    ASSERT_GT(kilograms, 0);
    EXPECT_EQ(row(19).at(2), app::trimnulls(app::fitnumber(std::nearbyint(kilograms), 7)));
    // The pounds are worked out from the stored kilograms and rounded once, not from the rounded
    // figure printed in row 19.
    EXPECT_EQ(row(27).at(2), app::trimnulls(app::fitnumber(std::nearbyint(2.2046 * kilograms), 7)));
    EXPECT_EQ(row(27).size(), 5u);  // TOTALS, TOTAL and STRAIGHT Qty and Weight
}

TEST_F(WeightSummary, AMaterialSoldByTheFootShowsItsLinearFeet) {
    // With "F" in the weight factor the row also gives the total length: 10 bars x 20 ft = 200 ft.
    app::state().core.materialtable[static_cast<std::size_t>(item("#5"))].wtfactor = "F";
    settings().detfontsize = 12;  // outside the estimating list's sizes
    summary(list({fives()}));
    const auto texts = pagetexts(1);
    const auto* feet = findtext(texts, "   200.0 LnFt.");
    ASSERT_NE(feet, nullptr);
    // The feet start at column 48, clear of the last weight column of this row, which ends at 40.
    EXPECT_EQ(feet->x1, 48 * 144);
    EXPECT_EQ(feet->y1, 17 * 180);
    EXPECT_EQ(feet->font.size, 8.5);
    // Only on the size's own row, not on TOTALS.
    EXPECT_EQ(rowsof("   200.0 LnFt.").size(), 1u);
}

TEST_F(WeightSummary, OnlyTheTotalsPageStartsTenRowsLower) {
    // The title and the rows move down together: 11 to 21 and 17 to 27.
    p().bltotalspageonly = -1;
    summary(list({fives()}));
    EXPECT_EQ(rowsof("IMPERIAL WEIGHT SUMMARY (LBS)"), std::vector<double>{21});
    EXPECT_EQ(row(27).at(0), "#5 Gr 60");
    // The summary ends its page with the page label.
    EXPECT_EQ(rowsof("Page 1"), std::vector<double>{7});
}

TEST_F(WeightSummary, StyleFiveContinuesOnANewPageWithoutHeader) {
    p().barliststyle = 5;
    // The page length is the last row that may be used, which makes three sizes fill the page and
    // the fourth start a new one.
    call->pagelength = 21;
    auto bars = [](const char* size) { return BarlineBuilder().qty(2).size(size).taglen(480).mark("S"); };
    summary(list({bars("#3"), bars("#4"), bars("#5"), bars("#6")}));
    // #3, #4 and #5 at rows 17, 19 and 21; row 21 fills the page.
    EXPECT_EQ(rowsof("#5 Gr 60"), std::vector<double>{21});
    ASSERT_EQ(printing::printsurface().PageCount(), 2);
    const auto next = pagetexts(2);
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next.front().text, "#6 Gr 60");
    // The new page has its top at row 10 and its first size two rows under it, with no title or
    // column headings repeated.
    EXPECT_EQ(next.front().y1, 12 * 180);
    EXPECT_EQ(findtext(next, "SIZE"), nullptr);
    EXPECT_NE(findtext(next, "TOTALS"), nullptr);
    EXPECT_EQ(p().toprows, 10);
}

TEST_F(WeightSummary, StyleThreeStartsSevenRowsLower) {
    p().barliststyle = 3;
    summary(list({fives()}));
    // The whole table moves down by seven: the title from 11 to 18, the first size from 17 to 24
    // and the totals from 19 to 26.
    EXPECT_EQ(rowsof("IMPERIAL WEIGHT SUMMARY (LBS)"), std::vector<double>{18});
    EXPECT_EQ(rowsof("SIZE"), std::vector<double>{22});
    EXPECT_EQ(row(24).at(0), "#5 Gr 60");
    EXPECT_EQ(row(26).at(0), "TOTALS");
}

TEST_F(WeightSummary, ASizeWithoutPiecesGetsNoRow) {
    // A line with a quantity of zero adds no pieces, and a table without size rows has no totals
    // row either, though its headings still print.
    summary(list({fives(0)}));
    EXPECT_TRUE(rowsof("TOTALS").empty());
    EXPECT_TRUE(rowsof("#5 Gr 60").empty());
    EXPECT_FALSE(rowsof("SIZE").empty());
}

TEST_F(WeightSummary, ClosingNotesReleaseNotesAndReceivedBy) {
    // The gaps between 1, 3 and 10 are deliberate: blank notes take up no row, so the three print
    // directly under each other.
    call.notes[1] = "FIRST";
    call.notes[3] = "THIRD";
    call.notes[10] = "TENTH";
    settings().opt071 = true;
    // The type ZZ9 of the second bar brings up the note about non-standard bends.
    summary(list({fives(), BarlineBuilder().qty(1).size("#4").taglen(240).mark("X1").type("ZZ9").dims({96})}));
    const auto note = rowsof("Note: Barlist Includes Non-standard Bend Type(s)");
    ASSERT_EQ(note.size(), 1u);
    EXPECT_EQ(findtext(pagetexts(1), "Note: Barlist Includes Non-standard Bend Type(s)")->x1, 1 * 144);
    const double first = rowsof("FIRST").at(0);
    EXPECT_EQ(first, note[0] + 3);
    EXPECT_EQ(rowsof("THIRD").at(0), first + 1);
    EXPECT_EQ(rowsof("TENTH").at(0), first + 2);
    int32_t count = 0;
    // Taken before a file is written, so this is the built-in line, and it can be looked up again
    // in the second summary.
    const std::string standard = printing::receivedbyblock(count);
    EXPECT_EQ(rowsof(standard).at(0), first + 5);

    // The lines a site adds print one under the other, after an empty line.
    writemisc("recdbyalso.txt", "DRIVER\r\nSITE\r\n");
    summary(list({fives(), BarlineBuilder().qty(1).size("#4").taglen(240).mark("X1").type("ZZ9").dims({96})}));
    EXPECT_EQ(rowsof(standard), std::vector<double>{first + 5});
    // The standard line is at first + 5 and the empty line at first + 6, so the added lines begin
    // at first + 7, indented by ten blanks.
    EXPECT_EQ(rowsof(std::string(10, ' ') + "DRIVER"), std::vector<double>{first + 7});
    EXPECT_EQ(rowsof(std::string(10, ' ') + "SITE"), std::vector<double>{first + 8});
    // The block arrives as one string with line breaks and has to be split before printing, so no
    // printed text may still hold a break.
    for (const auto& c : pagetexts(1)) EXPECT_EQ(c.text.find('\n'), std::string::npos) << c.text;
}

TEST_F(WeightSummary, BlankBendTypeAddsNoNote) {
    // A straight bar has a blank type, which does not count as non-standard. One unknown type
    // among several lines is enough for a yes.
    EXPECT_FALSE(printing::hasnonstandardbendtype(list({fives()})));
    EXPECT_TRUE(printing::hasnonstandardbendtype(list({fives(), BarlineBuilder().qty(1).size("#4").type("ZZ9")})));
    EXPECT_FALSE(printing::hasnonstandardbendtype(list({BarlineBuilder().qty(1).size("#4").type("2")})));
}

TEST_F(WeightSummary, ReceivedByBlock) {
    const std::string standard = "RECEIVED BY: " + std::string(20, '_') + "   DATE: " + std::string(10, '_');
    const std::string pad(10, ' ');
    // Starting from -1 shows that the call itself sets the count to 0.
    int32_t count = -1;
    EXPECT_EQ(printing::receivedbyblock(count), standard);
    EXPECT_EQ(count, 0);

    writemisc("recdby.txt", "ONE\r\nTWO\r\nTHREE\r\n");
    // recdby.txt replaces the standard line altogether. Its lines are indented by ten blanks and
    // not counted.
    EXPECT_EQ(printing::receivedbyblock(count), pad + "ONE\r\n" + pad + "TWO\r\n" + pad + "THREE\r\n");
    EXPECT_EQ(count, 0);

    writemisc("recdbyalso.txt", "RECEIVED A\r\nB\r\n");
    // With both files present recdbyalso.txt wins: the standard line comes back, followed by an
    // empty line and the added lines, which are now counted.
    EXPECT_EQ(printing::receivedbyblock(count), standard + "\r\n\r\n" + pad + "RECEIVED A\r\n" + pad + "B\r\n");
    EXPECT_EQ(count, 2);

    settings().opt509 = true;
    std::string approved = standard;
    // Both words have eight letters, so the rest of the line keeps its place. An added line that
    // starts with RECEIVED is left as the site wrote it.
    approved.replace(0, 8, "APPROVED");
    EXPECT_EQ(printing::receivedbyblock(count), approved + "\r\n\r\n" + pad + "RECEIVED A\r\n" + pad + "B\r\n");

    writemisc("recdbyalso.txt", "");
    // An empty file still counts as present, so the line breaks after the standard line remain
    // although no line is added.
    EXPECT_EQ(printing::receivedbyblock(count), approved + "\r\n\r\n");
    EXPECT_EQ(count, 0);

    // A file that is there but cannot be read leaves the standard line.
    const std::string also = root.host("C/ZORVA97/SYSTEM/misc/recdbyalso.txt");
    // mkfifo fails when the path exists, so the regular file has to go first.
    std::filesystem::remove(also);
    ASSERT_EQ(::mkfifo(also.c_str(), 0644), 0);
    // Here the line breaks are gone too, and recdby.txt is not used in its place although it is
    // still there.
    EXPECT_EQ(printing::receivedbyblock(count), approved);
    EXPECT_EQ(count, 0);
}

TEST_F(WeightSummary, CoatingSplitRowsLeaveTheModesAsTheyWere) {
    auto& core = app::state().core;
    settings().opt380 = true;
    // The modes start out false so that a value left behind by the split rows would show. They are
    // shared state, and a changed mode would carry over into whatever prints next.
    core.modebarlisting = false;
    core.modeestimating = false;
    call.grade = "60";
    summary(list({BarlineBuilder().qty(4).size("#5").taglen(960).mark("E1").ep("E")}));
    EXPECT_FALSE(core.modebarlisting);
    EXPECT_FALSE(core.modeestimating);
    EXPECT_EQ(p().reportmodeflag1, 0);
    EXPECT_EQ(p().reportmodeflag2, 0);
    EXPECT_EQ(p().reportmodeflag3, 0);
    // The epoxy bars get one row of their own, marked EP after the size, and the table still ends
    // in a single totals row.
    EXPECT_EQ(rowsof("#5EP").size(), 1u);
    EXPECT_EQ(rowsof("TOTALS").size(), 1u);
}

}  // namespace
