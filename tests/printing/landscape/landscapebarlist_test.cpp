// The landscape bar list's rows read back from the page model: the short
// straight-bar rows of a block (compact size texts, grade codes taken out,
// vary-group and empty blocks, the line counter kept), the line weight in
// the printed unit, the pre-scan of notes and lines, and the full-width bar
// rows with their separators, F/R column, wide texts, metric size texts,
// hidden weights and headings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/units/materiallookups.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "bending/weights/weights.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/landscape/landscapebarlist.h"
#include "printing/landscape/landscapeprint.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/barlistcall.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"

namespace {

using platform::PrintCommand;
using testsupport::BarlineBuilder;
using testsupport::findtext;

// Drives one bar list object at a time and reads the result back as the print commands of the
// newest page. The settings, the printing state and the printer surface are global, so a value set
// in a test holds for its later calls too, and a new page is what separates one check from the
// next.
class LandscapeBarlist : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startbarliststate();
        app::state().settings.barlistfontname = "Courier";
        app::state().settings.barlistfontsize = 10.5;
        surface().StartDoc();
    }
    // The call over the lines (from 1), landscape drawing on.
    printing::Landscapebarlistprintout& landscape(std::vector<datafiles::Barline> lines, bool novary = false) {
        // Entry 0 is a placeholder, which is why the tests pass {} first: the line number and the
        // vector index then agree.
        call->lines = std::move(lines);
        // The old object goes before the new one is built, so its destructor cannot run after the
        // new constructor. A reference from an earlier call is dead from here on.
        object.reset();
        object = std::make_unique<printing::Landscapebarlistprintout>(*call, 1, 1, "", 1, novary);
        p().landscapedrawing = true;
        p().lineonpage = 0;
        return *object;
    }
    app::PrintingState& p() { return app::state().printing; }
    app::SettingsState& settings() { return app::state().settings; }
    platform::Printer& surface() { return printing::printsurface(); }
    // Only the last page is searched, and the copies keep the drawing order, so a test may pick a
    // text by its index.
    std::vector<PrintCommand> commands(PrintCommand::Type type) {
        std::vector<PrintCommand> out;
        for (const PrintCommand& c : surface().pages().back().commands)
            if (c.type == type) out.push_back(c);
        return out;
    }
    std::vector<PrintCommand> texts() { return commands(PrintCommand::Type::Text); }
    std::vector<std::string> shown() {
        std::vector<std::string> out;
        for (const auto& t : texts()) out.push_back(t.text);
        return out;
    }
    // Measures a printed text in its own font by setting that font on the surface. The font stays
    // set afterwards, and a later TextWidth call measures with it.
    double width(const PrintCommand& c) {
        surface().setFontName(c.font.name);
        surface().setFontSize(c.font.size);
        return surface().TextWidth(c.text);
    }

    testsupport::TempRoot root{"C"};
    testsupport::BarlistCall call;
    std::unique_ptr<printing::Landscapebarlistprintout> object;
};

TEST_F(LandscapeBarlist, ListRowCells) {
    // Tag lengths are in quarter inches here: 4 * (12 * 3 + 5) = 164 quarters are 41 inches,
    // printed as 3-05.
    auto& l = landscape({{}, BarlineBuilder().qty(12).size("#5").taglen(4 * (12 * 3 + 5)).mark("A1")});
    p().lineonpage = 3;
    l.printlandscapelistrow(call->lines, 1, 2, 2, 0, 1, "");
    EXPECT_EQ(p().lineonpage, 3);
    const double row = 2 * (3 + 2) + 11;
    auto t = texts();
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[0].text, "12");
    EXPECT_EQ(t[1].text, "5");  // #5 Gr60 in its compact form
    EXPECT_EQ(t[2].text, "3-05");
    EXPECT_EQ(t[3].text, "A1");
    for (const auto& c : t) EXPECT_DOUBLE_EQ(c.y1, row * 180);
    // Blocks are 34 columns apart and 3 columns of margin come first. In block 2 the mark starts
    // at column 34 + 18 + 3 = 55, and with 144 to the column that is 7920.
    EXPECT_NEAR(t[3].x1, (34 + 18 + 3) * 144, 1e-6);
    // The quantity is aligned by its right edge, so its start depends on the text width; only
    // start plus width gives the fixed column 41.
    EXPECT_NEAR(t[0].x1 + width(t[0]), (34 + 4 + 3) * 144, 1e-6);
    EXPECT_EQ(commands(PrintCommand::Type::Line).size(), 4u);

    // A description selector keeps the size's print text; a labour code follows the mark.
    surface().NewPage();
    call->lines[1] = BarlineBuilder(call->lines[1]).lab("T1");
    l.printlandscapelistrow(call->lines, 1, 1, 0, 0, 1, "60");
    EXPECT_EQ(texts()[1].text, "#5");
    EXPECT_EQ(texts()[3].text, "A1 (T1)");

    // Hidden weights leave the weight cell empty.
    surface().NewPage();
    p().blhideweights = -1;
    l.printlandscapelistrow(call->lines, 1, 1, 0, 0, 1, "");
    EXPECT_EQ(texts().size(), 4u);
}

TEST_F(LandscapeBarlist, VaryGroupAndEmptyBlocks) {
    auto& l = landscape({{}, BarlineBuilder().qty(1).size("#5").mark("V1").varygroup(3),
                         BarlineBuilder().qty(1).size("#5").mark("V4").varygroup(3)});
    // A negative line number asks for the heading of the vary group that starts at that line. The
    // marks of the first and last line with group 3 make the text, and the row gets a frame but no
    // inner rules.
    l.printlandscapelistrow(call->lines, -1, 1, 0, 0, 1, "");
    auto t = texts();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, "VARY GROUP V1 TO V4");
    EXPECT_NEAR(t[0].x1, (4 + 3) * 144, 1e-6);
    EXPECT_TRUE(commands(PrintCommand::Type::Line).empty());
    EXPECT_EQ(commands(PrintCommand::Type::Box).size(), 1u);

    surface().NewPage();
    // Line number 0 stands for an empty slot, which still draws its frame. Block 3 begins at 34 *
    // 2 = 68 columns plus the margin.
    l.printlandscapelistrow(call->lines, 0, 3, 1, 0, 1, "");
    EXPECT_TRUE(texts().empty());
    EXPECT_TRUE(commands(PrintCommand::Type::Line).empty());
    const auto boxes = commands(PrintCommand::Type::Box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_DOUBLE_EQ(boxes[0].x1, (68 + 3) * 144);
}

TEST_F(LandscapeBarlist, GradeCodesAndLineWeight) {
    auto& l = landscape({{}});
    struct Case {
        std::string text, option10;
    };
    // Each pair holds the text given and the text expected under option 10. The space form keeps
    // its letters, so #5 Gr60 becomes #5 Gr, while the dash form loses the dash as well. A text
    // without a grade comes back whole.
    for (const Case& c : {Case{"25M-420", "25M"}, Case{"#5 Gr60", "#5 Gr"}, Case{"#6-60", "#6"},
                          Case{"20M-615", "20M"}, Case{"#5", "#5"}}) {
        settings().coatingoption = 10;
        EXPECT_EQ(l.stripgradecode(c.text), c.option10) << c.text;
        settings().coatingoption = 0;
        EXPECT_EQ(l.stripgradecode(c.text), c.text);
    }

    const datafiles::Barline line = BarlineBuilder().qty(10).size("#5").taglen(4 * 120);
    const double weight = bending::lineweightwithwaste(line);
    ASSERT_GT(weight, 0);
    p().weightfactor = 1;
    EXPECT_DOUBLE_EQ(l.landscapelineweight(line), weight);
    app::state().core.currentjob.lenim = "M";
    // The unit modes follow from the job's length unit, so this has to run after the unit is
    // changed and before a weight is asked for.
    app::setunitmodes();
    p().weightfactor = 2.2046;
    // The expected weight is worked out again in metric mode instead of reusing the earlier one.
    // The pounds become kilograms by 0.4536 and then take the print factor; with 2.2046 the two
    // nearly cancel, to about 1.0000066.
    EXPECT_DOUBLE_EQ(l.landscapelineweight(line), bending::lineweightwithwaste(line) * 0.4536 * 2.2046);
}

// The notes move up together until the first one stands in slot 1, and the gaps between them stay:
// 3 and 7 move by two to 1 and 5. With opt250 on, a note in slot 10 that has not moved is left out
// of lastnote, so ONE and TEN give 1.
TEST_F(LandscapeBarlist, PreScanCompactsTheNotes) {
    struct Case {
        std::vector<std::pair<int, std::string>> notes;
        bool option250;
        std::vector<std::pair<int, std::string>> after;
        int16_t last;
    };
    const Case cases[] = {
        {{{3, "THREE"}, {7, "SEVEN"}}, false, {{1, "THREE"}, {5, "SEVEN"}}, 5},
        {{}, false, {}, 0},
        {{{10, "TEN"}}, true, {{1, "TEN"}}, 1},
        {{{1, "ONE"}, {10, "TEN"}}, true, {{1, "ONE"}, {10, "TEN"}}, 1},
    };
    for (const Case& c : cases) {
        auto& l = landscape({{}});
        settings().opt250 = c.option250;
        // Eleven entries, because notes are numbered 1 to 10 and entry 0 is not used.
        call.notes.assign(11, "");
        for (const auto& [k, text] : c.notes) call.notes[static_cast<std::size_t>(k)] = text;
        l.landscapeprescan();
        std::vector<std::string> want(11);
        for (const auto& [k, text] : c.after) want[static_cast<std::size_t>(k)] = text;
        EXPECT_EQ(call.notes, want) << c.last;
        EXPECT_EQ(l.lastnote, c.last);
    }
}

TEST_F(LandscapeBarlist, PreScanExchangesNotesEightAndNineInTheCountingPassOnly) {
    auto& l = landscape({{}});
    testsupport::setting(587, "Y");
    settings().coatingoption = 38;
    call.notes.assign(11, "");
    // A note in slot 1 keeps the compaction from moving anything, so a change in slots 8 and 9 can
    // come only from the exchange.
    call.notes[1] = "ONE";
    call.notes[8] = "EIGHT";
    call.notes[9] = "NINE";
    p().landscapedrawing = false;
    l.landscapeprescan();
    EXPECT_EQ(call.notes[8], "NINE");
    EXPECT_EQ(call.notes[9], "EIGHT");
    p().landscapedrawing = true;
    // The drawing pass works on the same notes the counting pass has already exchanged. A second
    // exchange here would put EIGHT back into slot 8.
    l.landscapeprescan();
    EXPECT_EQ(call.notes[8], "NINE");
    // Any exchange under this option would bring EIGHT back too, so NINE staying in slot 8 shows
    // that the counting pass left the notes alone.
    settings().coatingoption = 37;
    p().landscapedrawing = false;
    l.landscapeprescan();
    EXPECT_EQ(call.notes[8], "NINE");
}

TEST_F(LandscapeBarlist, PreScanCountsLinesBySection) {
    auto& core = app::state().core;
    const auto at = static_cast<std::size_t>(app::lastmaterialindex() + 1);
    core.materialtable[at].category = "L";
    core.materialtable[at].mat6 = "T1";
    core.materialtable[at].mat12 = "THREADED";
    // Has to follow the new table entry: the lookups work with the counted materials, and T1 must
    // be among them as a labour code.
    app::countmaterials();
    auto& l = landscape({{},
                         BarlineBuilder().qty(1).size("#5").taglen(480).type("17"),
                         BarlineBuilder().qty(1).size("#5").taglen(480),
                         BarlineBuilder().qty(1).size("#5").taglen(480).type("RL"),
                         BarlineBuilder().qty(1).size("#4").taglen(480).lab("T1"),
                         BarlineBuilder().qty(1).size("ACC").accdesc("CHAIRS"),
                         BarlineBuilder().note("A COMMENT")});
    for (bool own : {true, false}) {
        settings().opt145 = own;
        l.landscapeprescan();
        EXPECT_EQ(l.specialcount, own ? 2 : 0);
        EXPECT_EQ(l.lastspecial, own ? 4 : 0);
        EXPECT_EQ(l.bentcount, own ? 1 : 2);
        EXPECT_EQ(l.lastbent, own ? 1 : 3);
        EXPECT_EQ(l.straightcount, own ? 1 : 2);
        EXPECT_EQ(l.laststraight, own ? 2 : 4);
        EXPECT_TRUE(l.anybent && l.anystraight);
        // The accessory and the comment together add just one to this count, and neither reaches
        // the bent or straight counts.
        EXPECT_EQ(l.othercount, 1);
        EXPECT_TRUE(l.anyother);
        EXPECT_FALSE(l.anymesh);
    }
}

TEST_F(LandscapeBarlist, WhereFAndRPrint) {
    auto& l = landscape({{},
                         BarlineBuilder().qty(2).size("#5").type("17").taglen(480).dim('R', 4 * 30),
                         BarlineBuilder().qty(2).size("#5").type("17").taglen(480).dim('F', 48).dim('R', 4 * 30)});
    // The right edge of the F/R column: 42.9 plus five column widths of 5 1/6, plus the margin of
    // 3, about 71.73.
    const double fcolumn = 42.9 + (5 + 1.0 / 6) * 5 + 3;
    l.landscapelinevalues(1);
    // Without an F the R value takes the F place and its own place is cleared, so it is not
    // printed twice. 4 * 30 quarters are held as 120 and print as 2-06.
    EXPECT_EQ(l.linevalues.d[6], 120);
    EXPECT_EQ(l.linevalues.d[12], 0);
    l.landscapebarrow(1);
    EXPECT_TRUE(l.cells[0].empty());
    const double row = 2 * 1 + 11;
    auto f = texts();
    const auto* r = findtext(f, "2-06");
    ASSERT_TRUE(r);
    const double right = r->x1 + width(*r);
    // R alone ends one digit short of the column edge. The digit is measured in the font that
    // width() has just set, so this check must come after it.
    EXPECT_NEAR(right, fcolumn * 144 - surface().TextWidth("2"), 1e-6);
    EXPECT_DOUBLE_EQ(r->y1, row * 180);

    surface().NewPage();
    l.landscapelinevalues(2);
    l.landscapebarrow(2);
    f = texts();
    const auto* fdim = findtext(f, "1-00");
    const auto* rdim = findtext(f, "2-06");
    ASSERT_TRUE(fdim && rdim);
    const double row2 = 2 * 2 + 11;
    // With both values present the row holds two texts, F 0.6 above the row position and R 0.4
    // below it: 14.4 and 15.4 for row 15. Their right edges agree.
    EXPECT_NEAR(fdim->y1, (row2 - 0.6) * 180, 1e-6);
    EXPECT_NEAR(rdim->y1, (row2 + 0.4) * 180, 1e-6);
    EXPECT_NEAR(fdim->x1 + width(*fdim), rdim->x1 + width(*rdim), 1e-6);
}

TEST_F(LandscapeBarlist, WideSizeAndMarkTexts) {
    auto& l = landscape({{}, BarlineBuilder().qty(2).size("#5").type("17").taglen(480).mark("LONGMARK").dim('A', 48),
                         BarlineBuilder().qty(2).size("#5").type("17").taglen(480).mark("M1").dim('A', 48)});
    for (int i : {1, 2}) {
        surface().NewPage();
        l.landscapelinevalues(i);
        l.landscapebarrow(i);
        const auto t = texts();
        // No release grade: "#5 Gr60", wider than half an inch.
        const auto* size = findtext(t, "#5 Gr60");
        ASSERT_TRUE(size);
        // A wide size text starts 1.75 columns further left, at 11.25 with the margin in place of
        // 13.
        EXPECT_NEAR(size->x1, (10 - 1.75 + 3) * 144, 1e-6);
        const auto* mark = findtext(t, i == 1 ? "LONGMARK" : "M1");
        ASSERT_TRUE(mark);
        // A long mark may run 1.75 columns past the usual right edge of 31, while M1 ends exactly
        // at it.
        EXPECT_NEAR(mark->x1 + width(*mark), (31 + (i == 1 ? 1.75 : 0) + 3) * 144, 1e-6);
    }
    // With the release grade the size text is narrow: at column 10.
    call.grade = "60";
    surface().NewPage();
    l.landscapebarrow(2);
    const auto found = texts();
    const auto* size = findtext(found, "#5");
    ASSERT_TRUE(size);
    EXPECT_NEAR(size->x1, (10 + 3) * 144, 1e-6);
}

TEST_F(LandscapeBarlist, MetricSizeTexts) {
    auto& core = app::state().core;
    app::state().bending.smoothbarnames[5][1] = "5S";
    const auto at = static_cast<std::size_t>(app::lastmaterialindex() + 1);
    // Copying the whole #5 entry gives the new size its data, after which only its names are
    // changed. The table entry and the smooth bar name must both read 5S for the SM suffix to
    // appear.
    core.materialtable[at] = core.materialtable[static_cast<std::size_t>(app::findsize("#5"))];
    core.materialtable[at].mat6 = "5S";
    core.materialtable[at].mat12 = "";
    app::countmaterials();
    auto& l = landscape({{}, BarlineBuilder().qty(2).size("5S").type("17").taglen(480).dim('A', 48)});
    l.landscapelinevalues(1);
    l.landscapebarrow(1);
    EXPECT_EQ(l.cells[2], "5S SM");
    testsupport::setting(270, "Y");
    // The setting is read when the row is built, so the same line values now give the size without
    // its suffix.
    l.landscapebarrow(1);
    EXPECT_EQ(l.cells[2], "5S");
}

TEST_F(LandscapeBarlist, HiddenWeightsAndHeadings) {
    auto& l = landscape({{}, BarlineBuilder().qty(2).size("#5").type("17").taglen(480).mark("M1").dim('A', 48)});
    l.landscapebarheadings();
    std::vector<std::string> want = {"QTY", "SZ/GR", "LENGTH", "MARK", "TYP", "A   ", "B   ", "C   ", "D   ",
                                     "E   ", "F/R  ", "G   ", "J   ", "O   ", "H   ", "K   ", "LB"};
    EXPECT_EQ(shown(), want);
    EXPECT_EQ(p().lineonpage, 0);
    // Seventeen headings need sixteen rules between them. The headings do not take up a line, so
    // the counter stays at 0.
    EXPECT_EQ(commands(PrintCommand::Type::Line).size(), 16u);

    surface().NewPage();
    call.grade = "60";
    p().blcutlengths = -1;
    p().blhideweights = -1;
    l.landscapebarheadings();
    // A release grade drops the grade from the size heading, cut lengths rename the length column,
    // and hidden weights take away the last heading.
    want[1] = "SIZE";
    want[2] = "CUTLEN";
    want.pop_back();
    EXPECT_EQ(shown(), want);

    surface().NewPage();
    l.landscapelinevalues(1);
    l.landscapebarrow(1);
    EXPECT_TRUE(l.cells[17].empty());
    p().blhideweights = 0;
    // The weight cell is decided while the row is built: the flag alone changes it, with no new
    // call for the line values.
    l.landscapebarrow(1);
    EXPECT_FALSE(l.cells[17].empty());
}

TEST_F(LandscapeBarlist, SeparatorsAndVaryGroups) {
    std::vector<datafiles::Barline> lines = {
        {},
        BarlineBuilder().qty(1).size("#5").type("17").taglen(480).mark("A1").dim('A', 48).varygroup(2),
        BarlineBuilder().qty(1).size("#5").type("17").taglen(480).mark("A2").dim('A', 48).varygroup(2),
        BarlineBuilder().qty(1).size("#6").type("17").taglen(480).mark("B1").dim('A', 48)};
    for (bool novary : {false, true}) {
        surface().NewPage();
        // The lines are copied in for each round, and the line counter starts at 0 again, so the
        // two totals below can be compared.
        auto& l = landscape(lines, novary);
        for (int i = 1; i <= 3; ++i) {
            l.landscapelinevalues(i);
            l.landscapebarrow(i);
        }
        // A vary heading even atop the page; a blank ruled row at the size change.
        const auto t = shown();
        const bool heading = std::find(t.begin(), t.end(), "VARY GROUP A1 TO A2 ") != t.end();
        EXPECT_EQ(heading, !novary);
        // With headings: the vary heading, A1, A2, the blank row and B1 make five lines. Without
        // them it is four, and B1 moves from row 21 to row 19.
        EXPECT_EQ(p().lineonpage, novary ? 4 : 5);
        const auto found = texts();
        const auto* b1 = findtext(found, "B1");
        ASSERT_TRUE(b1);
        EXPECT_DOUBLE_EQ(b1->y1, (2.0 * p().lineonpage + 11) * 180);
    }
}

TEST_F(LandscapeBarlist, DotBlockOnTheLandscapePage) {
    auto& l = landscape({{}});
    call.job.dot = "DOT-77";
    call.release.datetofab = "12/18/05";
    settings().opt045 = "DETAILER";
    l.landscapedotblock();
    const auto boxes = commands(PrintCommand::Type::Box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_DOUBLE_EQ(boxes[0].x1, 3 * 144);
    EXPECT_DOUBLE_EQ(boxes[0].x2, 103 * 144);
    // The frame reaches half a unit (90) beyond rows 11 and 15, which gives 1890 and 2790.
    EXPECT_DOUBLE_EQ(boxes[0].y1, 11 * 180 - 90);
    EXPECT_DOUBLE_EQ(boxes[0].y2, 15 * 180 + 90);
    const auto t = texts();
    const auto* caption = findtext(t, "D.O.T.:");
    const auto* value = findtext(t, "DOT-77");
    const auto* detailer = findtext(t, "DETAILER");
    ASSERT_TRUE(caption && value && detailer);
    // Captions end at column 11 and values start at column 12, which leaves one column between
    // them whatever the caption's length.
    EXPECT_NEAR(caption->x1 + width(*caption), (11 + 3) * 144, 1e-6);
    EXPECT_NEAR(value->x1, (12 + 3) * 144, 1e-6);
    EXPECT_NEAR(detailer->x1, (87 + 3) * 144, 1e-6);
    EXPECT_NEAR(detailer->y1, (11 + 1.333) * 180, 1e-6);
    EXPECT_TRUE(findtext(t, "Delivery Date:"));
    EXPECT_EQ(p().lineonpage, 0);

    // Shop option 32 takes the alternative captions here too; the counting pass draws nothing.
    surface().NewPage();
    settings().coatingoption = 32;
    l.landscapedotblock();
    EXPECT_TRUE(findtext(texts(), "Fab Date:"));
    EXPECT_TRUE(findtext(texts(), "12/18/05"));
    surface().NewPage();
    p().landscapedrawing = false;
    l.landscapedotblock();
    EXPECT_TRUE(surface().pages().back().commands.empty());
}

TEST_F(LandscapeBarlist, BarRowsBreakThePage) {
    std::vector<datafiles::Barline> lines(1);
    for (int i = 1; i <= 25; ++i)
        lines.push_back(BarlineBuilder().qty(i).size("#5").type("17").taglen(480).mark("B" + std::to_string(i)).dim(
            'A', 48));
    auto& l = landscape(lines);
    // The page break depends on what the scan found, so lastbent must be known before the first
    // row is drawn.
    l.landscapeprescan();
    ASSERT_EQ(l.lastbent, 25);
    // A page after the first: the body from its top.
    l.pagenumber = 1;
    l.landscapepagestart();
    EXPECT_EQ(p().lineonpage, 0);
    for (int i = 1; i <= 25; ++i) {
        l.landscapelinevalues(i);
        l.landscapebarrow(i);
    }
    // Line 23 of a 24-line page is its last bar row.
    ASSERT_EQ(surface().PageCount(), 3);
    const auto first = surface().texts(2), second = surface().texts(3);
    EXPECT_TRUE(findtext(first, "B23"));
    EXPECT_FALSE(findtext(first, "B24"));
    const auto* b24 = findtext(second, "B24");
    ASSERT_TRUE(b24);
    EXPECT_DOUBLE_EQ(b24->y1, (2 * 1 + 11) * 180);
    EXPECT_TRUE(findtext(second, "QTY"));
    EXPECT_EQ(l.pagenumber, 3);
    EXPECT_FALSE(l.straightonnewpage);
}

TEST_F(LandscapeBarlist, EighthsOfConvertedMetricDimensions) {
    app::state().core.currentjob.lenim = "M";
    app::setunitmodes();
    p().convertlengths = true;
    p().printeighths = true;
    testsupport::setting(379, "Y");
    // In metric mode the lengths are millimetres, not quarter inches. 1000 mm are 39.37 inches, or
    // 3 feet 3.37; the remaining 0.37 is 2.96 eighths, rounded to 3.
    auto& l = landscape({{}, BarlineBuilder().qty(2).size("#5").type("17").taglen(3000).dim('A', 1000)});
    l.landscapelinevalues(1);
    l.landscapebarrow(1);
    EXPECT_EQ(l.markers[6], 3);  // 1000 mm is 3-03 3/8
    EXPECT_EQ(l.cells[6], "3-03");
    int small = 0;
    for (const auto& t : texts()) small += t.font.size == 6.5;
    EXPECT_EQ(small, 2);  // the eighths and the 8
    // The row must clear both marks when it is done, or the next text printed could be taken for a
    // dimension with eighths.
    EXPECT_EQ(p().dimensionmarker, 0);
    EXPECT_FALSE(p().dimensioncell);
}

}  // namespace
