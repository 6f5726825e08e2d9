// The rows of the detailing list on the preview surface: the fields each
// layout prints, the label ovals and their column shifts, the sideways line
// numbers, the per-line extra column and the bend pictures; the line values
// and the held note; the field texts of every list kind; the special rows
// (joined comments, function lines, held notes, bent-first filters,
// pictures of the misc folder, caret triangles).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "platform/printing/printer.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/core/fvsp.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using platform::PrintCommand;
using testsupport::BarlineBuilder;

class DetailingListRows : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        core.lengthimperial = core.sizeimperial = true;
        p().detsizesimperial = p().detlengthsimperial = -1;
        v().barlistfontname = "Courier";
        v().barlistfontsize = 9.75;
        v().detfontname = "Arial";
        v().detfontsize = 8;
        v().miscfolder = "C:\\ZORVA97\\SYSTEM\\misc\\";
        root.makefolder("C/ZORVA97/SYSTEM/misc");
        p().dlweightfactor = 1;
        surface().StartDoc();
    }
    platform::Printer& surface() { return printing::printsurface(); }
    app::SettingsState& v() { return app::state().settings; }
    app::PrintingState& p() { return app::state().printing; }
    std::vector<PrintCommand> commands(PrintCommand::Type type, int page = 1) {
        std::vector<PrintCommand> found;
        for (const PrintCommand& c : surface().pages().at(static_cast<std::size_t>(page) - 1).commands)
            if (c.type == type) found.push_back(c);
        return found;
    }
    std::vector<std::string> texts(int page = 1) {
        std::vector<std::string> found;
        for (const PrintCommand& c : surface().texts(page)) found.push_back(c.text);
        return found;
    }
    const PrintCommand* text(const std::string& wanted, int page = 1) {
        static PrintCommand found;
        for (const PrintCommand& c : surface().texts(page))
            if (c.text == wanted) return &(found = c);
        return nullptr;
    }
    // A printout over the lines (from 1), its page begun, set for the layout
    // chosen before.
    printing::Detailinglistprintout& printout(std::vector<Barline> printed) {
        out = std::make_unique<printing::Detailinglistprintout>(screen, text_, text_, text_, text_, text_, text_,
                                                                 text_, text_, 0);
        out->printlines = std::move(printed);
        out->printlines.insert(out->printlines.begin(), Barline{});
        out->nototalschart = true;
        out->firstrow();
        out->notecolumn = p().dlportrait ? 60 : 82;
        out->pagerows = 500;
        if (!p().dlrightcolumn)
            p().dlrightcolumn = v().det11x17 ? 165 : v().det85x14 ? 135 : p().dlportrait ? 76 : 105;
        p().dlvaryblock = 1;
        return *out;
    }
    // One line's row printed through the loop.
    printing::Detailinglistprintout& printone(const Barline& line) {
        auto& list = printout({line});
        list.lineloop();
        return list;
    }
    static Barline bar() { return BarlineBuilder().qty(4).size("#5").taglen(480).mark("A12"); }
    // The x of a text's right edge, in columns.
    double rightcolumn(const PrintCommand& c) { return (c.x1 + surface().TextWidth(c.text)) / 144; }

    testsupport::TempRoot root{"C"};
    std::vector<Barline> screen;
    std::string text_;
    std::unique_ptr<printing::Detailinglistprintout> out;
};

TEST_F(DetailingListRows, FieldsEachLayoutPrints) {
    // All fields blank: nothing printed, the extra column still runs.
    p().dlportrait = -1;
    p().detbendpictures = -1;
    auto& list = printout({BarlineBuilder(bar()).size("XX")});
    list.lineindex = 1;
    list.rowfields.assign(18, "");
    list.rowat = 10;
    p().dlrowcount = 0;
    list.printrowfields();
    EXPECT_EQ(p().dlrowcount, 4);
    const std::vector<std::string> blanks = {""};
    EXPECT_EQ(texts(), blanks);  // the empty right-hand note
    p().detbendpictures = 0;

    // Varying straight bars: fields 0 to 3 only, no note.
    surface().StartDoc();
    p().detvarystraight = -1;
    list.rowfields.assign(18, "F");
    list.rownote = "NOTE";
    list.printrowfields();
    EXPECT_EQ(texts().size(), 4u);
    p().detvarystraight = 0;

    // The label list without line 501 and without notes: fields 0 to 5.
    surface().StartDoc();
    p().detlabellist = -1;
    p().dllabelnonotes = -1;
    v().opt192 = false;
    list.rowfields = {"0", "1", "2", "3", "4", "5", "6", "7", "", "", "", "", "", "", "", "", "", ""};
    list.printrowfields();
    EXPECT_EQ(texts(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
}

TEST_F(DetailingListRows, LabelOvalsAndColumnShifts) {
    v().detcutsheet = true;
    v().opt142 = true;
    v().opt192 = true;
    auto& list = printone(BarlineBuilder(bar()).req(2));
    list.printlines[1].detlabel = "A";
    surface().StartDoc();
    p().dlrowcount = 0;
    list.lineindex = 1;
    list.printbarlinerow();
    const PrintCommand* label = text("A");
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(rightcolumn(*label), 2.4, 1e-9);
    auto ovals = commands(PrintCommand::Type::Ellipse);
    ASSERT_EQ(ovals.size(), 1u);
    EXPECT_NEAR(ovals[0].x2 - ovals[0].x1, 0.4 * 1440, 1e-9);
    EXPECT_EQ(ovals[0].y1, 9 * 180 - 100);

    // Four characters: a wider oval shifted left, no column shift.
    surface().StartDoc();
    p().dlrowcount = 0;
    list.printlines[1].detlabel = "AB12";
    list.printbarlinerow();
    ASSERT_NE(text("AB12"), nullptr);
    EXPECT_NEAR(rightcolumn(*text("AB12")), 3.5, 1e-9);
    ovals = commands(PrintCommand::Type::Ellipse);
    ASSERT_EQ(ovals.size(), 1u);
    EXPECT_NEAR(ovals[0].x1, 20 - 0.1 * 1440, 1e-9);
    EXPECT_NEAR(ovals[0].x2 - ovals[0].x1, 0.6 * 1440, 1e-9);

    // 11x17: a two-character label at 41.3, also without ovals.
    surface().StartDoc();
    v().detcutsheet = false;
    v().det11x17 = true;
    v().opt192 = false;
    p().dlrightcolumn = 165;
    p().dlrowcount = 0;
    list.printlines[1].detlabel = "B7";
    list.printbarlinerow();
    ASSERT_NE(text("B7"), nullptr);
    EXPECT_NEAR(rightcolumn(*text("B7")), 41.3, 1e-9);
    EXPECT_TRUE(commands(PrintCommand::Type::Ellipse).empty());
}

TEST_F(DetailingListRows, LegalSheetRowsAndLineWeight) {
    v().det85x14 = true;
    p().dlprintlineweight = -1;
    Barline comment;
    comment.commentexpanded = "POUR IN TWO LIFTS";
    auto& list = printout({comment, BarlineBuilder(bar()).dim('A', 48).type("17")});
    list.lineloop();
    // The comment row prints its text and field 18 only; the bar its fields.
    const PrintCommand* note = text(list.printlines[1].commentexpanded.raw().substr(0, 17));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->y1, 13 * 180);
    std::vector<std::string> row13, row15;
    for (const PrintCommand& c : surface().texts(1)) {
        if (c.y1 == 13 * 180 && !c.text.empty()) row13.push_back(c.text);
        if (c.y1 == 15 * 180 && !c.text.empty()) row15.push_back(c.text);
    }
    // Its text, its item number and the line weight column (0 for a comment).
    EXPECT_EQ(row13, (std::vector<std::string>{"POUR IN TWO LIFTS", "1", "0"}));
    EXPECT_GE(row15.size(), 6u);

    // A line of 1234.9 lb on row 20: "1234" ending at column 47.
    surface().StartDoc();
    list.lineindex = 2;
    list.printedlineweight = 1234.9;
    list.rowfields.assign(21, "");
    list.rowat = 20;
    list.printrowfields();
    ASSERT_NE(text("1234"), nullptr);
    EXPECT_NEAR(rightcolumn(*text("1234")), 47, 1e-9);
    EXPECT_EQ(text("1234")->y1, 20 * 180);
    surface().StartDoc();
    list.rowat = 11;
    list.printrowfields();
    EXPECT_EQ(text("1234"), nullptr);
}

TEST_F(DetailingListRows, BendPicturesAndSidewaysLineNumbers) {
    p().dlportrait = -1;
    p().detbendpictures = -1;
    auto& list = printout({BarlineBuilder(bar()).type("17").dim('A', 48).dim('B', 96)});
    list.lineindex = 1;
    list.computelinevalues();
    list.rowfields.assign(18, "");
    list.rowat = 10;
    p().dlrowcount = 0;
    list.printrowfields();
    EXPECT_EQ(p().dlrowcount, 4);
    // The picture's corner at column 15, 14.25 tenths down: under the row's box.
    bool atcorner = false;
    for (const PrintCommand& c : surface().pages()[0].commands)
        if (!c.text.empty() && std::abs(c.x1 - 15 * 144) < 720 && c.y1 >= 14.25 * 144 && c.y1 < 14.25 * 144 + 720)
            atcorner = true;
    EXPECT_TRUE(atcorner);
    surface().StartDoc();
    list.rowat = 4;
    p().dlrowcount = 0;
    list.printrowfields();
    EXPECT_EQ(p().dlrowcount, 0);

    // Line 590: the line index sideways in the margin, none on the heading.
    surface().StartDoc();
    p().detbendpictures = 0;
    v().opt590 = true;
    list.lineindex = 7;
    list.rowat = 20;
    list.rowfields.assign(18, "");
    list.printrowfields();
    const PrintCommand* number = text("7");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->angle, 900);
    EXPECT_EQ(number->font.size, 6.5);
    EXPECT_NEAR(number->x1, 0.1 * 144, 1e-9);
    EXPECT_NEAR(number->y1, 21.2 * 180, 1e-9);
    surface().StartDoc();
    list.rowfields[1] = "QTY";
    list.printrowfields();
    EXPECT_EQ(text("7"), nullptr);
}

TEST_F(DetailingListRows, LineValuesAndHeldNotes) {
    p().dlportrait = -1;
    auto& list = printout({BarlineBuilder(bar()).req(2).times(3)});
    list.lineindex = 1;
    list.computelinevalues();
    EXPECT_EQ(list.linevalues[1], 4);
    v().opt542 = true;
    list.computelinevalues();
    EXPECT_EQ(list.linevalues[1], 24);
    list.lineloop();
    EXPECT_NE(text("   24"), nullptr);
    v().opt542 = false;

    // R set on a bent line prints in F's column.
    surface().StartDoc();
    auto& bent = printone(BarlineBuilder(bar()).type("T1").dim('F', 120).dim('R', 48));
    EXPECT_EQ(bent.linedims[6], 48);
    EXPECT_EQ(bent.rowfields[11], "1-00");

    // Metric job: pounds to kilograms, then the printed unit's factor.
    app::state().core.lengthimperial = false;
    p().dlweightfactor = 2.2046;
    bent.lineindex = 1;
    const double pounds = [&] {
        p().dlweightfactor = 1;
        app::state().core.lengthimperial = true;
        bent.computelinevalues();
        return bent.printedlineweight;
    }();
    app::state().core.lengthimperial = false;
    p().dlweightfactor = 2.2046;
    bent.computelinevalues();
    EXPECT_NEAR(bent.printedlineweight, pounds * 0.4536 * 2.2046, 1e-9);
    app::state().core.lengthimperial = true;

    // A held note: 21 characters end at the right edge, 20 start at the
    // note column; the cut sheet prints none.
    for (const std::string& note : {std::string(21, 'N'), std::string(20, 'M')}) {
        surface().StartDoc();
        p().dlleftoffset = 5;
        p().dlrightcolumn = 81;
        auto& held = printone(BarlineBuilder(bar()).type("T1").dim('K', 12).note(note));
        const PrintCommand* printed = text(note);
        ASSERT_NE(printed, nullptr) << note;
        EXPECT_EQ(printed->y1, 17 * 180);  // the row after the bar's
        if (note.size() == 21) {
            EXPECT_NEAR(rightcolumn(*printed), 81, 1e-9);
        } else {
            EXPECT_NEAR(printed->x1, (60 + 5) * 144, 1e-9);
        }
        EXPECT_TRUE(held.printlines[1].comment.isblank());
    }
    p().dlleftoffset = 0;
    surface().StartDoc();
    p().dlportrait = 0;
    p().dlrightcolumn = 105;
    v().detcutsheet = true;
    printone(BarlineBuilder(bar()).type("T1").dim('K', 12).note("HELD"));
    EXPECT_EQ(text("HELD"), nullptr);
}

TEST_F(DetailingListRows, FieldTexts) {
    struct Case {
        const char* name;
        std::function<void()> choose;
        Barline line;
        std::vector<std::pair<int, std::string>> fields;
    };
    const std::vector<Case> cases = {
        {"REQ 0", [] {}, BarlineBuilder(bar()).req(0), {{0, ""}, {1, "    4"}, {2, "#5 Gr60"}, {4, "A12     "}}},
        {"REQ 1", [] {}, BarlineBuilder(bar()).req(1), {{0, "  1"}}},
        {"cut sheet with line 185",
         [&] {
             v().detcutsheet = true;
             v().opt185 = true;
         },
         BarlineBuilder(bar()).req(1), {{0, "x  1"}}},
        {"line 141", [&] { v().opt141 = true; }, BarlineBuilder(bar()).req(1), {{17, "1"}, {0, ""}}},
        {"8.5x14 with line 544, one set",
         [&] {
             v().det85x14 = true;
             v().opt544 = true;
         },
         BarlineBuilder(bar()).req(1).times(1), {{17, ""}, {20, "   4"}, {0, ""}, {1, ""}}},
        {"8.5x14 with line 544, six sets",
         [&] {
             v().det85x14 = true;
             v().opt544 = true;
         },
         BarlineBuilder(bar()).req(2).times(3), {{17, "   6"}, {20, "   4"}}},
        {"a 0 dimension", [] {}, BarlineBuilder(bar()).type("T1").dim('A', 0).dim('B', 24),
         {{6, ""}, {7, "-06"}, {5, "T1 "}}},
        {"leading blanks of a mark", [] {}, BarlineBuilder(bar()).mark("  A12"), {{4, "A12     "}}},
        {"varying straight bars", [&] { p().detvarystraight = -1; }, bar(),
         {{0, ""}, {1, "#5 Gr60"}, {2, "10-00 "}, {3, "A12     "}, {4, ""}, {5, ""}}},
        {"label list", [&] { p().detlabellist = -1; }, BarlineBuilder(bar()).req(3).note("AT GRID 4"),
         {{1, "  3"}, {2, "  3"}, {3, "    4"}, {4, "#5 Gr60"}, {5, "A12"}, {6, "AT GRID 4"}}},
    };
    for (const Case& c : cases) {
        app::resetstate();
        SetUp();
        c.choose();
        auto& list = printout({c.line});
        list.lineindex = 1;
        list.computelinevalues();
        list.rowfields.assign(21, "");
        list.barlinefieldtexts();
        for (const auto& [field, expected] : c.fields)
            EXPECT_EQ(list.rowfields.at(static_cast<std::size_t>(field)), expected) << c.name << " field " << field;
    }
}

TEST_F(DetailingListRows, JoinedComments) {
    auto comment = [](const std::string& text) {
        Barline line;
        line.commentexpanded = text;
        return line;
    };
    // 11x17: three comments, the first two continued, are one row.
    v().det11x17 = true;
    auto& list = printout({comment("FIRST PART__"), comment("SECOND__"), comment("END"), bar()});
    list.lineloop();
    EXPECT_NE(text("FIRST PART SECOND END"), nullptr);
    EXPECT_EQ(list.joinedlines, 2);
    // The last sheet's size table took the lines up to 4.
    EXPECT_EQ(list.firstprintedindex, 5);

    // 8.5x14: joining stops after the third piece; "___" keeps one "_".
    surface().StartDoc();
    v().det11x17 = false;
    v().det85x14 = true;
    p().dlrightcolumn = 135;
    auto& legal = printout({comment("A__"), comment("B___"), comment("C__"), comment("D__"), comment("E")});
    legal.lineloop();
    EXPECT_NE(text("A B_ C"), nullptr);
    EXPECT_NE(text("D E"), nullptr);

    // Other layouts print each comment as it is.
    surface().StartDoc();
    v().det85x14 = false;
    p().dlrightcolumn = 105;
    printout({comment("A__"), comment("B")}).lineloop();
    EXPECT_NE(text("A__"), nullptr);
    EXPECT_NE(text("B"), nullptr);
}

TEST_F(DetailingListRows, FunctionLinesNotesAndBentFirstFilters) {
    // Line 575: a function line prints nothing and is counted.
    v().opt575 = true;
    auto& list = printone(BarlineBuilder().code("VARY").note("VARY GROUP"));
    EXPECT_EQ(list.skippedlines, 1);
    EXPECT_EQ(text("VARY GROUP"), nullptr);
    v().opt575 = false;
    surface().StartDoc();
    printone(BarlineBuilder().code("VARY").note("VARY GROUP"));
    ASSERT_NE(text("VARY GROUP"), nullptr);
    EXPECT_NEAR(text("VARY GROUP")->x1, 2 * 144, 1e-9);

    // Bent-first: quantity 0 or "XR" in the note never reach the cells.
    surface().StartDoc();
    v().detlandscape = true;
    p().dlbentfirst = -1;
    for (const Barline& line : {Barline(BarlineBuilder(bar()).type("T1").dim('A', 12).qty(0)),
                                Barline(BarlineBuilder(bar()).type("T1").dim('A', 12).note("XR")),
                                Barline(BarlineBuilder(bar()).qty(0))}) {
        auto& bent = printout({line});
        bent.rowfields = {"untouched"};
        bent.lineloop();
        EXPECT_EQ(bent.rowfields, std::vector<std::string>{"untouched"});
    }
    auto& reaches = printout({BarlineBuilder(bar()).type("T1").dim('A', 12)});
    reaches.lineloop();
    EXPECT_EQ(reaches.rowfields.size(), 18u);
}

TEST_F(DetailingListRows, PictureRowsAndCaretTriangles) {
    // A placeable metafile of 2 by 1 inches.
    std::string wmf = {'\xD7', '\xCD', '\xC6', '\x9A', 0, 0, 0, 0, 0, 0, '\xA0', '\x05', '\xD0', '\x02',
                       '\xD0', '\x02', 0, 0, 0, 0, 0, 0};
    root.writefile("C/ZORVA97/SYSTEM/misc/SKETCH.WMF", wmf);
    v().det85x14 = true;
    Barline sketch, blank;
    sketch.commentexpanded = "@@ABCWXYZ@@SKETCH.WMF 3X2@1";
    blank.commentexpanded = "@@ABCWXYZ@@";
    printout({sketch, blank, bar()}).lineloop();
    auto pictures = commands(PrintCommand::Type::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_NEAR(pictures[0].x1, 1440, 1e-9);
    EXPECT_NEAR(pictures[0].x2 - pictures[0].x1, 2 * 1440, 1e-9);
    EXPECT_NEAR(pictures[0].y2 - pictures[0].y1, 3 * 1440, 1e-9);
    EXPECT_NEAR(pictures[0].y1, 13 / 8.0 * 1440, 1e-9);

    // Without sizes: the file's own; a missing or unreadable file or one
    // that is no picture: the row box's two sides only.
    root.writefile("C/ZORVA97/SYSTEM/misc/NOTES.BMP", "not a picture");
    struct Case {
        std::string comment;
        std::size_t pictures;
    };
    for (const Case& c : {Case{"@@ABCWXYZ@@SKETCH.WMF", 1}, Case{"@@ABCWXYZ@@MISSING.WMF 3X2", 0},
                          Case{"@@ABCWXYZ@@NOTES.BMP", 0}, Case{"@@ABCWXYZ@@NO EXTENSION", 0}}) {
        surface().StartDoc();
        sketch.commentexpanded = c.comment;
        printout({sketch, blank}).lineloop();
        pictures = commands(PrintCommand::Type::Picture);
        ASSERT_EQ(pictures.size(), c.pictures) << c.comment;
        if (c.pictures) { EXPECT_NEAR(pictures[0].x2 - pictures[0].x1, 2 * 1440, 1e-9); }
        EXPECT_TRUE(commands(PrintCommand::Type::Box).size() <= 1u);
    }

    // On other layouts the comment prints as text.
    surface().StartDoc();
    v().det85x14 = false;
    v().det11x17 = true;
    sketch.commentexpanded = "@@@SKETCH.WMF 3X2@1";
    printout({sketch, Barline{}, bar()}).lineloop();
    EXPECT_TRUE(commands(PrintCommand::Type::Picture).empty());
    EXPECT_NE(text("@@@SKETCH.WMF 3X2@1"), nullptr);

    // Carets: one triangle for one, two for two, the marks removed.
    v().det11x17 = false;
    for (int carets = 1; carets <= 2; ++carets) {
        surface().StartDoc();
        Barline marked = bar();
        marked.comment = carets == 1 ? "SEE^" : "^SEE^";
        auto& list = printone(marked);
        const auto lines = commands(PrintCommand::Type::Line);
        std::size_t lefttriangle = 0;
        for (const PrintCommand& l : lines)
            if (l.x1 < 400 && l.penwidth == 30) ++lefttriangle;
        EXPECT_EQ(lefttriangle, 3u * static_cast<std::size_t>(carets));
        EXPECT_EQ(list.printlines[1].comment.text(), "");
    }
}

}  // namespace
