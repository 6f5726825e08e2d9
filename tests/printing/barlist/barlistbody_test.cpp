// The portrait bar list's body over small lists: which sections print and
// where the note line goes, when pages break, the rows between lines (a bar
// written by its bare number no size change), the
// bar line row's cells, the line-number stamp and the release notes of
// layout 2, the straight bars in three columns and the mesh section.
// Read back from the page model.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/units/materials.h"
#include "app/state/state.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/barlist/printbarlist.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/barlistcall.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;
using testsupport::findtext;
using testsupport::pagetexts;

Barline bent(const char* size = "#4", const char* mark = "B1") {
    return BarlineBuilder().qty(2).size(size).taglen(240).mark(mark).type("2").dims({96, 48});
}
Barline straight(const char* size = "#4", const char* mark = "S1") {
    return BarlineBuilder().qty(3).size(size).taglen(480).mark(mark);
}

class BarlistBody : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startbarliststate();
        auto& core = app::state().core;
        const auto mesh = static_cast<std::size_t>(app::lastmaterialindex() + 1);
        core.materialtable[mesh].category = "M";
        core.materialtable[mesh].mat6 = "MESH1";
        app::countmaterials();
    }
    app::PrintingState& p() { return app::state().printing; }
    app::SettingsState& settings() { return app::state().settings; }
    platform::Printer& surface() { return printing::printsurface(); }
    // The body over the lines (element 0 unused) in a fresh document.
    void body(std::vector<Barline> lines) {
        call->lines = std::move(lines);
        surface().StartDoc();
        p().pagenumber = 0;
        call->portraitbody();
    }
    // The print rows (eighths) at which the text stands on page n.
    std::vector<double> rowsof(const std::string& text, int n = 1) {
        std::vector<double> rows;
        for (const auto& c : pagetexts(n))
            if (c.text == text) rows.push_back(c.y1 / 180);
        return rows;
    }
    bool has(const std::string& text, int n = 1) { return !rowsof(text, n).empty(); }

    testsupport::TempRoot root{"C"};
    testsupport::BarlistCall call;
};

std::vector<Barline> list(std::initializer_list<Barline> lines) {
    std::vector<Barline> out(1);
    out.insert(out.end(), lines);
    return out;
}

// How many texts of page n read text.
int count(const std::string& text, int n = 1) {
    int found = 0;
    for (const auto& c : pagetexts(n)) found += c.text == text;
    return found;
}

TEST_F(BarlistBody, StyleOneSectionsAndTheNoteLine) {
    call->noteline = "POUR 1";
    body(list({straight(), straight("#5")}));
    EXPECT_FALSE(has("** BENT BAR SCHEDULE **"));
    auto texts = pagetexts(1);
    const auto* note = findtext(texts, "POUR 1");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->x1, 0);
    EXPECT_DOUBLE_EQ(note->y1, 9.8 * 180);
    EXPECT_TRUE(has("** STRAIGHT BAR SCHEDULE **"));

    // With bent bars the note is the bent schedule's first row, in the size column.
    call->noteline = "POUR 1";
    body(list({bent(), straight()}));
    ASSERT_TRUE(has("** BENT BAR SCHEDULE **"));
    texts = pagetexts(1);
    note = findtext(texts, "POUR 1");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->x1, 4 * 144);
    EXPECT_EQ(rowsof("POUR 1"), std::vector<double>{15});
    EXPECT_EQ(rowsof("B1      "), std::vector<double>{17});
    EXPECT_TRUE(has("** STRAIGHT BAR SCHEDULE **", 2));
}

TEST_F(BarlistBody, SchedulesListTheirLinesOnly) {
    p().barliststyle = -1;
    p().toprows = 5;
    call->pagelength = 75;
    p().dotschedule = true;
    p().bldotschedule = -1;
    const Barline mesh = BarlineBuilder().qty(1).size("MESH1").mark("M1");
    body(list({bent(), straight(), mesh}));
    EXPECT_EQ(rowsof("B1      "), std::vector<double>{7});
    EXPECT_EQ(rowsof("S1      "), std::vector<double>{9});
    EXPECT_EQ(count("STR"), 1);
    EXPECT_EQ(count("M1      "), 0);
    EXPECT_EQ(surface().PageCount(), 1);  // no straight or mesh section follows
    EXPECT_FALSE(has("** STRAIGHT BAR SCHEDULE **"));

    p().dotschedule = false;
    p().bldotschedule = 0;
    p().bendschedule = true;
    p().blbendschedule = -1;
    body(list({bent("#5Gr60"), straight(), mesh}));
    EXPECT_EQ(rowsof("B1      "), std::vector<double>{7});
    EXPECT_EQ(count("S1      "), 0);
    EXPECT_EQ(surface().PageCount(), 1);
    for (const auto& c : pagetexts(1)) {
        EXPECT_EQ(c.text.find("Gr"), std::string::npos) << c.text;
        if (c.y1 != 7 * 180) continue;
        EXPECT_NE(c.text, "2") << "no quantity";
        EXPECT_NE(c.text, "7") << "no weight";
    }
}

TEST_F(BarlistBody, PagesBreakFromTheRowBefore) {
    std::vector<Barline> lines(1);
    for (int i = 0; i < 31; ++i) lines.push_back(bent());
    body(lines);
    std::vector<double> rows;
    for (int r = 15; r <= 73; r += 2) rows.push_back(r);
    EXPECT_EQ(rowsof("B1      ", 1), rows);
    EXPECT_TRUE(has("Page 1", 1));
    EXPECT_EQ(rowsof("B1      ", 2), std::vector<double>{15});

    // Style 3 holds 48 lines a page whatever the page length.
    p().barliststyle = 3;
    call->pagelength = 200;
    lines.assign(1, Barline{});
    for (int i = 0; i < 50; ++i) lines.push_back(bent());
    body(lines);
    EXPECT_EQ(count("B1      ", 1), 48);
    EXPECT_EQ(count("B1      ", 2), 2);
}

TEST_F(BarlistBody, RowsBetweenLines) {
    struct Case {
        const char* what;
        std::vector<Barline> lines;
        int16_t style;
        bool schedule, piececounts, varymessages, line260;
        std::string note;
        std::vector<double> rows;  // of the marks B1, then of M1
    };
    const Barline b5 = bent("#5");
    const Barline mesh = BarlineBuilder().qty(1).size("MESH1").mark("M1");
    Barline group1 = bent(), group2 = bent();
    group1.varygroup = 1;
    group2.varygroup = 2;
    const Case cases[] = {
        {"size change", list({bent(), b5}), 1, false, false, false, false, "", {15, 19}},
        {"size change, schedule", list({bent(), b5}), -1, true, false, false, false, "", {7, 9}},
        {"size change, piece counts", list({bent(), b5}), 1, false, true, false, false, "", {15, 17}},
        {"vary groups, no messages", list({group1, group2}), 1, false, false, false, false, "", {15, 17}},
        // Each group: an empty row (not atop the page), its heading, its line.
        {"vary groups, messages", list({group1, group2}), 1, false, false, true, false, "", {17, 23}},
        // After the note row the first bar row (line 2) counts as a size change.
        {"after the note", list({straight(), bent()}), 1, false, false, false, false, "NOTE", {19}},
        {"mesh after rebar", list({bent(), mesh}), 2, false, false, false, false, "", {15, 19}},
        {"mesh after a size total", list({bent(), mesh}), 2, false, false, false, true, "", {15, 19}},
        // A bar written by its bare number is the bar: no size change, one total.
        {"a bare bar number", list({b5, bent("5")}), 1, false, false, false, false, "", {15, 17}},
        {"a bare bar number, size total", list({b5, bent("5"), mesh}), 2, false, false, false, true, "", {15, 17, 21}},
    };
    for (const Case& c : cases) {
        p().barliststyle = c.style;
        p().dotschedule = c.schedule;
        p().bldotschedule = c.schedule ? -1 : 0;
        p().toprows = c.schedule ? 5 : 13;
        call->piececounts = c.piececounts;
        call->varymessages = c.varymessages;
        call->noteline = c.note;
        settings().opt260 = c.line260;
        body(c.lines);
        std::vector<double> rows = rowsof("B1      ");
        for (double r : rowsof("M1      ")) rows.push_back(r);
        EXPECT_EQ(rows, c.rows) << c.what;
        if (c.line260 && c.lines[1].szgr.text() == "#4") {
            EXPECT_EQ(rowsof("Total weight for size #4 is "), std::vector<double>{17});
        } else if (c.line260) {
            EXPECT_EQ(rowsof("Total weight for size #5 is "), std::vector<double>{19});
        }
    }
}

TEST_F(BarlistBody, RadiusAndWeightCells) {
    // F 1-00 with R 0-06: F in its column, the radius where the weight goes,
    // without the "0-" that the same length keeps in a dimension cell (A).
    settings().zerofeetdash = true;
    Barline radius =
        BarlineBuilder().qty(2).size("#4").taglen(240).mark("B1").type("2").dim('A', 24).dim('F', 48).dim('R', 24);
    body(list({radius}));
    const auto texts = pagetexts(1);
    const auto* f = findtext(texts, "1-00");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->y1, 15 * 180);
    EXPECT_GT(f->x1, 45 * 144);  // the F column
    EXPECT_LT(f->x1, 51 * 144);
    ASSERT_NE(findtext(texts, "R 06"), nullptr);
    ASSERT_NE(findtext(texts, "0-06"), nullptr);
    EXPECT_EQ(count("7"), 0);  // the weight gives way

    // Settings line 134 hides the weight in styles 1 to 3; style 5 keeps it.
    settings().opt134 = true;
    for (int16_t style : {1, 2, 3, 5}) {
        p().barliststyle = style;
        body(list({bent()}));
        EXPECT_EQ(has("7"), style == 5) << style;
    }
}

TEST_F(BarlistBody, LineNumberStampInStyleTwo) {
    p().barliststyle = 2;
    settings().opt415 = true;
    body(list({bent(), bent()}));
    std::vector<const platform::PrintCommand*> stamps;
    for (const auto& c : surface().pages()[0].commands)
        if (c.type == platform::PrintCommand::Type::Text && c.angle == 900) stamps.push_back(&c);
    ASSERT_EQ(stamps.size(), 2u);
    EXPECT_EQ(stamps[1]->text, "2");
    EXPECT_DOUBLE_EQ(stamps[1]->x1, 0.1 * 144);
    EXPECT_DOUBLE_EQ(stamps[1]->y1, (17 + 1.2) * 180);
    EXPECT_EQ(stamps[1]->font.size, 6.5);
    // The font is as before for the text that follows.
    EXPECT_EQ(surface().font().size, 7.2);
    EXPECT_EQ(surface().TextAngle(), 0);
}

TEST_F(BarlistBody, LayoutTwoPrintsTheReleaseNotes) {
    p().layout2 = true;
    for (std::size_t k = 1; k <= 10; ++k) call.release.notes[k] = "NOTE" + std::to_string(k);
    call.release.notes[10] = "";
    body(list({bent()}));
    // 9 notes of up to 6 characters: a row passes 80 characters after 12.
    EXPECT_EQ(rowsof("NOTES FROM RELEASE"), std::vector<double>{19});
    EXPECT_EQ(rowsof(" NOTE1 NOTE2 NOTE3 NOTE4 NOTE5 NOTE6 NOTE7 NOTE8 NOTE9"), std::vector<double>{21});

    // Long notes: a row ends as soon as it passes 80 characters.
    for (std::size_t k = 1; k <= 10; ++k) call.release.notes[k] = std::string(14, char('A' + k - 1)) + "!";
    body(list({bent()}));
    std::string first, second;
    for (std::size_t k = 1; k <= 6; ++k) first += " " + std::string(14, char('A' + k - 1)) + "!";
    for (std::size_t k = 7; k <= 10; ++k) second += " " + std::string(14, char('A' + k - 1)) + "!";
    EXPECT_EQ(rowsof(first), std::vector<double>{21});
    EXPECT_EQ(rowsof(second), std::vector<double>{23});
    // Only layout 2 prints them.
    p().layout2 = false;
    body(list({bent()}));
    EXPECT_FALSE(has("NOTES FROM RELEASE"));
}

TEST_F(BarlistBody, StraightBarsInThreeColumns) {
    auto bars = [](int n, const char* size = "#4") {
        std::vector<Barline> lines(1);
        for (int i = 0; i < n; ++i) lines.push_back(straight(size));
        return lines;
    };
    struct Case {
        int bars;
        int onpage1, onpage2, headings;
    };
    for (const Case c : {Case{33, 33, 0, 1}, Case{34, 34, 0, 2}, Case{99, 99, 0, 3}, Case{100, 99, 1, 3}}) {
        body(bars(c.bars));
        EXPECT_EQ(count("S1"), c.onpage1) << c.bars;
        EXPECT_EQ(count("S1", 2), c.onpage2) << c.bars;
        EXPECT_EQ(count("QTY"), c.headings) << c.bars;
    }
    // Heading columns at 0, 25 and 50 (QTY stands right-aligned at 4.5).
    body(bars(99));
    std::vector<double> left;
    for (const auto& t : pagetexts(1))
        if (t.text == "QTY") left.push_back(std::floor(t.x1 / 144 / 25) * 25);
    EXPECT_EQ(left, (std::vector<double>{0, 25, 50}));

    // A size change right after entry 33: column 2 starts with the bar.
    std::vector<Barline> lines = bars(33);
    lines.push_back(straight("#5"));
    body(lines);
    const auto texts = pagetexts(1);
    const auto* five = findtext(texts, "#5");
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->y1, 15 * 180);
    EXPECT_GT(five->x1, 25 * 144);
}

TEST_F(BarlistBody, VaryGroupTextsInTheStraightColumns) {
    call->varymessages = true;
    // 31 bars, an empty entry (32), then the text due at 33 goes to the
    // top of column 2 and its bar below it.
    std::vector<Barline> lines(1);
    for (int i = 0; i < 31; ++i) lines.push_back(straight());
    Barline grouped = straight("#4", "V1");
    grouped.varygroup = 1;
    lines.push_back(grouped);
    body(lines);
    const auto texts = pagetexts(1);
    const auto* text = findtext(texts, "VARY GROUP V1 TO V1");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->y1, 15 * 180);
    EXPECT_GE(text->x1, 25 * 144);
    EXPECT_EQ(rowsof("V1"), std::vector<double>{17});

    // Due at 98: entry 1 of a new page.
    lines.assign(1, Barline{});
    for (int i = 0; i < 96; ++i) lines.push_back(straight());
    lines.push_back(grouped);
    body(lines);
    EXPECT_EQ(count("S1"), 96);
    EXPECT_EQ(rowsof("VARY GROUP V1 TO V1", 2), std::vector<double>{15});
    EXPECT_EQ(rowsof("V1", 2), std::vector<double>{17});
}

TEST_F(BarlistBody, StraightEntryWithoutAMark) {
    Barline unmarked = BarlineBuilder().qty(3).size("#4").taglen(480).lab("T1");
    body(list({unmarked}));
    EXPECT_TRUE(has("3"));
    EXPECT_TRUE(has("#4"));
    EXPECT_TRUE(has("10-00"));
    EXPECT_TRUE(has("20"));
    for (const auto& c : pagetexts(1)) {
        if (c.y1 < 15 * 180) continue;
        EXPECT_EQ(c.text.find("T1"), std::string::npos) << c.text;
    }
}

TEST_F(BarlistBody, StraightEntrySizeAndWeight) {
    // A soft-metric job printed in feet and inches with settings line 144:
    // the imperial size number alone.
    auto& core = app::state().core;
    core.currentjob.szish = "S";
    core.currentjob.lenim = "M";
    app::setunitmodes();
    settings().opt144 = true;
    p().convertlengths = true;
    call->lines = list({BarlineBuilder().qty(3).size("13").taglen(3000).mark("S1")});
    call->portraitlinevalues(1);
    surface().StartDoc();
    p().nostr = 1;
    call->straightcells(1, false);
    EXPECT_TRUE(has("#4"));

    // Hide Weights empties a straight entry's weight in styles 1 to 3 only.
    core.currentjob.szish = "I";
    core.currentjob.lenim = "I";
    app::setunitmodes();
    p().convertlengths = false;
    p().blhideweights = -1;
    call->lines = list({straight()});
    call->portraitlinevalues(1);
    for (int16_t style : {1, 3, 5}) {
        p().barliststyle = style;
        surface().StartDoc();
        call->straightcells(1, false);
        EXPECT_EQ(has("20"), style == 5) << style;
    }
}

TEST_F(BarlistBody, ASizeNumberOfZeroPrintsInNoBarSection) {
    auto& table = app::state().core.materialtable;
    const auto entry = static_cast<std::size_t>(app::lastmaterialindex() + 1);
    table[entry].category = "R";
    table[entry].mat6 = "XBAR";
    app::countmaterials();
    body(list({bent("XBAR", "X1"), straight("XBAR", "X2"), bent(), straight()}));
    for (int n = 1; n <= surface().PageCount(); ++n) {
        EXPECT_FALSE(has("X1      ", n));
        EXPECT_FALSE(has("X2", n));
    }
    EXPECT_TRUE(has("B1      ", 1));
    EXPECT_TRUE(has("S1", 2));
    EXPECT_FALSE(has("** MESH AND ACCESSORIES SCHEDULE **", 3));
}

TEST_F(BarlistBody, MeshSectionListsEveryOtherMaterial) {
    const Barline mesh = BarlineBuilder().qty(4).size("MESH1").mark("M1");
    const Barline acc = BarlineBuilder().qty(5).size("ACC").mark("A1");
    std::vector<Barline> lines = list({bent(), mesh, acc});
    body(lines);
    ASSERT_EQ(surface().PageCount(), 3);  // the section ends with a new page
    EXPECT_TRUE(has("** MESH AND ACCESSORIES SCHEDULE **", 2));
    for (const char* heading : {"QTY", "SZ/GR", "LNGTH", "MARK", "LB"}) EXPECT_TRUE(has(heading, 2)) << heading;
    EXPECT_FALSE(has("TYP", 2));
    EXPECT_EQ(rowsof("M1      ", 2), std::vector<double>{15});
    EXPECT_TRUE(pagetexts(3).empty());

    // A full page goes on under the same title and headings.
    lines.assign(1, Barline{});
    for (int i = 0; i < 31; ++i) lines.push_back(mesh);
    body(lines);
    EXPECT_EQ(count("M1      ", 1), 30);
    EXPECT_EQ(count("M1      ", 2), 1);
    EXPECT_TRUE(has("** MESH AND ACCESSORIES SCHEDULE **", 2));
    EXPECT_TRUE(has("SZ/GR", 2));
}

TEST_F(BarlistBody, StraightEntryCounterOutOfRangeStopsThePrintout) {
    call->lines = list({straight()});
    call->portraitlinevalues(1);
    surface().StartDoc();
    for (int16_t wrong : {0, 100}) {
        ui.expectmsgbox("problem with 'nostr' - call programmer", platform::vbOK);
        p().nostr = wrong;
        EXPECT_THROW(call->straightcells(1, false), printing::Printoutstopped);
        ui.expectmsgbox("problem with 'nostr' - call programmer", platform::vbOK);
        EXPECT_THROW(call->straightcells(1, true), printing::Printoutstopped) << "whatever the entry";
    }
    ui.verify();
    EXPECT_TRUE(surface().pages().empty() || surface().pages()[0].commands.empty());
    // The printout is abandoned without a second message: ended unshown.
    call->abandon("");
    EXPECT_FALSE(surface().documentopen());
    EXPECT_EQ(ui.messages().size(), 4u);
}

}  // namespace
