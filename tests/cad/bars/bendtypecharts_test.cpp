// The bend-type chart: the sort keys and question, the corner pick, the
// check of the chart folder, the cells per row, the cell layout with wide
// types, block references at both scales and placeholders, read back
// through ezdxf.
#include "cad/bars/bendtypecharts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "cad/families/familytest.h"

namespace {

using app::state;
using platform::EntityKind;

// The expected boxes are matched on their text, so the prompts are spelled out here in full, blank
// lines included. A chart asked for with false as its last argument puts this question; the folder
// listing, asked for with true, does not.
const std::string sortprompt =
    "The bend types will be in the same order as the detailing list,\r\n\r\nor sorted in numeric order\r\n\r\n"
    "Do you want to sort the bend types Y/N: ";

// The expected layout question for n types. In the cases below rows is n divided by perrow,
// rounded up: 10 types at 3 per row give 4 rows, the last with a single type.
std::string rowprompt(int n, int rows, int perrow) {
    return "There are a total of " + std::to_string(n) + " bend types.\r\n\r\n\r\nThere will be " +
           std::to_string(rows) + " rows with " + std::to_string(perrow) +
           " Bend Types per Row\r\n\r\nIf you want, you can change this layout below.\r\n\r\n\r\n"
           "How Many Bend Types per Row do you want?";
}

// Runs the chart on a scripted screen and a scripted folder of block drawings. A test lays down
// drawings first, because the chart checks the folder, then scripts the answers and the pick, and
// last reads the entities back from the drawing.
class BendTypeChart : public testsupport::FamilyTest {
protected:
    void SetUp() override {
        FamilyTest::SetUp();
        // alerts() recognises the alert by this file's name among the sounds played.
        root.writefile("C/windows/media/chord.wav", "RIFF");
        state().cad.calloutitems = {"", "3"};
        folder = root.host("C/ZORVA97/SYSTEM/misc/bendsblx");
        // The folder has to start empty, since the check depends on how many drawings it holds and
        // a test must know which types are missing.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    // A chart drawing of the type: a diagonal across its frame.
    void drawing(const std::string& name) {
        platform::Document d;
        // At scale 48 the block factors 0.82674 and 0.65797 bring this frame to about 53.6 by
        // 24.0, which fills a cell of 54 by 24.
        d.AddLine({0, 0, 0}, {64.844, 36.5, 0});
        d.save(folder + "/" + name + ".DXF");
    }
    void drawings(const std::vector<std::string>& names) {
        for (const auto& n : names) drawing(n);
    }
    // Enough other drawings that the folder passes its check.
    void fillfolder() {
        // Ten are enough; FolderCheck shows that nine still bring the warning. The X names stay
        // clear of the types whose absence a test relies on.
        for (int i = 0; i < 10; ++i) drawing("X" + std::to_string(i));
    }
    // Type lists count from 1: entry 0 is an empty filler that the chart skips and sorting leaves
    // in place. Expected lists are built the same way, so whole lists can be compared.
    static std::vector<std::string> list(const std::vector<std::string>& types) {
        std::vector<std::string> l{""};
        l.insert(l.end(), types.begin(), types.end());
        return l;
    }
    // The chart at (100, 200), unsorted, perrow per row.
    std::vector<std::string> chart(const std::vector<std::string>& types, const std::string& perrow,
                                   double scale = 48) {
        // The chart works on this copy and may rewrite it, so the copy is returned for the caller
        // to inspect. The answers are scripted before the call because the questions come up while
        // it runs.
        std::vector<std::string> l = list(types);
        ui.expectmsgbox(sortprompt, "Bent bar blocks insert", platform::vbNo);
        view.click(100, 200);
        ui.expectinputboxtitled("How Many bend types per Row?", perrow);
        cad::bendtypechartblocks(l, scale, false);
        ui.verify();
        return l;
    }
    struct Placed {
        std::string block;
        double x, y, xscale, yscale;
    };
    // Only the block references are listed, in drawing order, so index i is the i-th type as long
    // as none became a placeholder. With placeholders the indexes close up: in
    // ScalesAndPlaceholders the fourth type is the second insert.
    std::vector<Placed> inserts() const {
        std::vector<Placed> found;
        for (platform::Entity* e : of(EntityKind::Insert))
            found.push_back({e->block(), r4(e->p1.x), r4(e->p1.y), e->scale.x, e->scale.y});
        return found;
    }
    // The count runs on through the whole test, so a test with several charts compares it with an
    // earlier count.
    int alerts() const {
        int n = 0;
        for (const auto& s : ui.sounds())
            if (s.find("chord") != std::string::npos) ++n;
        return n;
    }
    std::string folder;
};

// A key is six characters: the last three leading letters, right-aligned, then the last three
// digits, zero-filled. ABCD7 gives BCD007, 1234 gives 234 after three blanks, and SPR without a
// number gets 000. Letters after the number and the extension are dropped, so 3 and 3A share a
// key. The \0 in " t3a\0" ends the C string early, so the entry arrives as " t3a".
TEST_F(BendTypeChart, SortKeys) {
    const std::pair<const char*, const char*> cases[] = {
        {"3", "   003"},   {"3A", "   003"},  {"17", "   017"},  {"T3A", "  T003"},   {"T10", "  T010"},
        {"S4A", "  S004"}, {"B10", "  B010"},  {"TR1", " TR001"}, {"SPR", "SPR000"},   {" t3a\0", "  T003"},
        {"3a.wmf", "   003"}, {"T3A.DXF", "  T003"}, {"1234", "   234"}, {"ABCD7", "BCD007"}, {"007", "   007"},
    };
    for (const auto& [entry, key] : cases) EXPECT_EQ(cad::bendtypechartkey(entry), key) << entry;
}

TEST_F(BendTypeChart, SortedOnlyWhenAskedOrForAllTypes) {
    fillfolder();
    const std::vector<std::string> types{"T10", "17", "T2", "3A", "SPR", "2"};
    // No: the order given.
    std::vector<std::string> l = list(types);
    ui.expectmsgbox(sortprompt, "Bent bar blocks insert", platform::vbNo);
    // Leaving the pick ends the run after the sorting and before the per-row question, so the list
    // can be examined without a drawing.
    view.esc();
    cad::bendtypechartblocks(l, 48, false);
    EXPECT_EQ(l, list(types));
    // Yes: numbers first, then lettered types by their letters right-aligned
    // and their number; a
    // cancelled pick ends silently, the list staying sorted.
    ui.expectmsgbox(sortprompt, "Bent bar blocks insert", platform::vbYes);
    view.esc();
    cad::bendtypechartblocks(l, 48, false);
    // Blanks sort before letters, which puts the bare numbers first and T, with two blanks before
    // it, ahead of SPR. Zero-filling puts T2 (002) before T10 (010), where plain text order would
    // reverse them.
    EXPECT_EQ(l, list({"2", "3A", "17", "T2", "T10", "SPR"}));
    // The folder's listing is sorted without a question, by the names
    // without their extension.
    l = list({"T3A.DXF", "4.DXF", "B1.DXF", "T10.DXF", "T2.DXF"});
    view.esc();
    cad::bendtypechartblocks(l, 48, true);
    // The extensions stay on the entries although the keys ignore them.
    EXPECT_EQ(l, list({"4.DXF", "B1.DXF", "T2.DXF", "T3A.DXF", "T10.DXF"}));
    ui.verify();
    EXPECT_TRUE(doc->modelspace().empty());
    EXPECT_EQ(alerts(), 0);
}

TEST_F(BendTypeChart, CellsPerRowQuestion) {
    fillfolder();
    struct Case {
        int n, rows, proposal;
    } cases[] = {{1, 1, 1}, {5, 3, 2}, {10, 4, 3}, {11, 4, 3}, {16, 4, 4}};
    for (const Case& c : cases) {
        // Only the count matters to the proposal, so one name is repeated n times. The answer 0 is
        // refused, which keeps the drawing empty for the checks that follow.
        std::vector<std::string> l = list(std::vector<std::string>(static_cast<std::size_t>(c.n), "X1"));
        ui.expectmsgbox(sortprompt, "Bent bar blocks insert", platform::vbNo);
        view.click(0, 0);
        ui.expectinputbox(rowprompt(c.n, c.rows, c.proposal), "How Many bend types per Row?", "0");
        cad::bendtypechartblocks(l, 48, false);
        ui.verify();
        // The default carries a leading blank, as Visual Basic's Str puts before a positive
        // number.
        EXPECT_EQ(ui.inputboxdefaults.back(), " " + std::to_string(c.proposal));
    }
    // Refused answers draw nothing and sound the alert; 2.5 and 3.5 round
    // to the even neighbour.
    const std::vector<std::string> ten{"X1", "X2", "X3", "X4", "X5", "X6", "X7", "X8", "X9", "X0"};
    // The zeros answered in the loop above may have sounded the alert already, so the six refusals
    // are counted from here.
    const int before = alerts();
    // A usable answer lies between 1 and the number of types, here 10. Zero, 11 and -3 fall
    // outside, and blank or wordy answers are no number.
    for (const char* refused : {"0", "11", "", "  ", "-3", "abc"}) chart(ten, refused);
    EXPECT_TRUE(doc->modelspace().empty());
    EXPECT_EQ(alerts(), before + 6);
    chart(ten, "2.5");
    // With 2 per row the third block opens row 2, one row step of 24.3 lower. Rounding 2.5 up to 3
    // would have left it in row 1.
    EXPECT_EQ(inserts()[2].y, inserts()[0].y - 24.3);  // 2 per row
    clear();
    chart(ten, " 3.5 ");
    EXPECT_EQ(inserts()[4].y, inserts()[0].y - 24.3);  // 4 per row
    // The fourth block still stands in row 1, in column 4, so 3.5 became 4 and not 3.
    EXPECT_EQ(inserts()[3].x, 100 + 3 * 54);
}

TEST_F(BendTypeChart, CellsAndWideTypes) {
    fillfolder();
    drawings({"2", "3A", "5", "7"});
    // Cell (r, c) at scale 48: x 100 + 54 (c - 1), y 200 - (24.3 r - 0.3).
    const auto at = [](int r, int c) { return std::pair<double, double>{100 + 54.0 * (c - 1), 200 - (24.3 * r - 0.3)}; };
    // 3A takes two cells. In the first case it fills columns 2 and 3, so 5 starts row 2. In the
    // second only column 3 is left, so 3A moves to row 2 and 7 follows in column 3. With one per
    // row it still gets a row to itself rather than being pushed on for ever.
    struct Case {
        std::vector<std::string> types;
        const char* perrow;
        std::vector<std::pair<int, int>> cells;
    } cases[] = {
        {{"2", "3A", "5"}, "3", {{1, 1}, {1, 2}, {2, 1}}},
        {{"2", "5", "3A", "7"}, "3", {{1, 1}, {1, 2}, {2, 1}, {2, 3}}},
        {{"2", "3A", "5"}, "1", {{1, 1}, {2, 1}, {3, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perrow);
        clear();
        chart(c.types, c.perrow);
        const auto placed = inserts();
        ASSERT_EQ(placed.size(), c.types.size());
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].block, c.types[i]);
            const auto [x, y] = at(c.cells[i].first, c.cells[i].second);
            EXPECT_NEAR(placed[i].x, x, 1e-9) << i;
            EXPECT_NEAR(placed[i].y, y, 1e-9) << i;
        }
    }
    // Names in any case and with picture extensions lead to the drawing.
    clear();
    const auto l = chart({"3a.wmf", "2.bmp", "5"}, "3");
    // The chart writes its normalised names back to the caller's list: upper case, with BMP as the
    // extension even where none was given. The block itself is named by the bare type.
    EXPECT_EQ(l, list({"3A.BMP", "2.BMP", "5.BMP"}));
    ASSERT_EQ(inserts().size(), 3u);
    EXPECT_EQ(inserts()[0].block, "3A");
    // A placeholder would leave four lines in model space; the drawings' own diagonals lie inside
    // the block definitions.
    EXPECT_TRUE(of(EntityKind::Line).empty());
}

TEST_F(BendTypeChart, ScalesAndPlaceholders) {
    fillfolder();
    drawings({"17", "T1"});
    // This file exists but cannot be read as DXF, which is a different path from 99, which has no
    // file.
    root.writefile("C/ZORVA97/SYSTEM/misc/bendsblx/4.DXF", "not a drawing");
    for (double scale : {48.0, 24.0}) {
        SCOPED_TRACE(scale);
        clear();
        const double s = scale / 48;
        // Two per row puts 17 and 99 in row 1, 4 and T1 in row 2. The placeholders use up their
        // cells, so T1 keeps cell (2, 2).
        chart({"17", "99", "4", "T1"}, "2", scale);
        const auto placed = inserts();
        ASSERT_EQ(placed.size(), 2u);
        EXPECT_NEAR(placed[0].xscale, 0.82674 * s, 1e-5);
        EXPECT_NEAR(placed[0].yscale, 0.65797 * s, 1e-5);
        // T1 is in cell (2, 2): rows 24.3 s apart.
        EXPECT_NEAR(placed[1].x, 100 + 54 * s, 1e-9);
        EXPECT_NEAR(placed[1].y, 200 - 48.3 * s, 1e-9);
        // Missing and unreadable drawings: a rectangle over the cell and the
        // name at a fifth of the text height, whatever the scale.
        const auto lines = of(EntityKind::Line);
        ASSERT_EQ(lines.size(), 8u);
        double minx = 1e9, maxx = -1e9, miny = 1e9, maxy = -1e9;
        // The first four lines belong to 99 in cell (1, 2), which at scale 48 spans x 154 to 208
        // and y 176 to 200.
        for (int i = 0; i < 4; ++i)
            for (const auto& p : {lines[i]->p1, lines[i]->p2}) {
                minx = std::min(minx, p.x), maxx = std::max(maxx, p.x);
                miny = std::min(miny, p.y), maxy = std::max(maxy, p.y);
            }
        EXPECT_NEAR(minx, 100 + 54 * s, 1e-9);
        EXPECT_NEAR(maxx, 100 + 108 * s, 1e-9);
        EXPECT_NEAR(maxy, 200, 1e-9);
        EXPECT_NEAR(miny, 200 - 24 * s, 1e-9);
        const auto names = of(EntityKind::Text);
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0]->text, "99");
        EXPECT_EQ(names[1]->text, "4");
        EXPECT_NEAR(names[0]->p1.x, 100 + 54 * s + 5.4 * s, 1e-9);
        // The name starts a tenth of the cell's width in and four fifths of its height up: at
        // scale 48, at (159.4, 195.2).
        EXPECT_NEAR(names[0]->p1.y, 200 - 24 * s + 19.2 * s, 1e-9);
        EXPECT_NEAR(names[0]->height, 0.6, 1e-12);
    }

    // The release drawing read back: the blocks at their points with both
    // scales, all on the rebar layer.
    const nlohmann::json j = readback("chart.dxf");
    EXPECT_EQ(j["errors"], 0);
    const std::string script = root.host("C/inserts.py");
    std::ofstream(script) << R"PY(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace().query("INSERT"):
    print(e.dxf.name, e.dxf.layer, round(e.dxf.insert.x, 4), round(e.dxf.insert.y, 4), round(e.dxf.xscale, 6),
          round(e.dxf.yscale, 6), len(doc.blocks.get(e.dxf.name)))
)PY";
    // The closing 1 on each line is the number of entities in the block definition, the diagonal,
    // so the drawing's content came along and not just its name.
    EXPECT_EQ(testsupport::commandoutput("/usr/bin/python3 '" + script + "' '" + root.host("C/chart.dxf") + "'"),
              "17 REBAR 100.0 188.0 0.413369 0.328986 1\nT1 REBAR 127.0 175.85 0.413369 0.328986 1\n");
    // Placeholders as four lines and a text each; everything on the rebar
    // layer of CAD preference line 125.
    std::map<std::string, int> kinds;
    for (const auto& e : j["entities"]) {
        ++kinds[e["type"].get<std::string>()];
        EXPECT_EQ(e["layer"], "REBAR") << e["type"];
    }
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"INSERT", 2}, {"LINE", 8}, {"TEXT", 2}}));
}

TEST_F(BendTypeChart, FolderCheck) {
    // Nine drawings are one short of what fillfolder() lays down. Types 1 and 2 are among them, so
    // the chart can still be drawn after the warning.
    drawings({"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    const std::string warning =
        "The bend type blocks needed for this operation were not found\r\n\r\n"
        "The bend type block drawings belong in the folder C:\\ZORVA97\\SYSTEM\\misc\\bendsblx\\\r\n\r\n"
        "A new installation of the program lays them down there.\r\n\r\n"
        "Copy the folder bendsblx from another installation of the program to restore them.\r\n\r\n"
        "It is suggested you Cancel this operation";
    // Cancel draws nothing.
    std::vector<std::string> l = list({"1", "2"});
    ui.expectmsgbox(sortprompt, "Bent bar blocks insert", platform::vbNo);
    view.click(0, 0);
    // The warning follows the sort question and the pick. After Cancel no per-row question is
    // scripted, as the run ends there.
    ui.expectmsgbox(warning, "Error: Bent bar blocks insert", platform::vbCancel);
    cad::bendtypechartblocks(l, 48, false);
    ui.verify();
    EXPECT_TRUE(doc->modelspace().empty());
    EXPECT_EQ(alerts(), 1);
    // OK draws the chart all the same.
    l = list({"1", "2"});
    ui.expectmsgbox(sortprompt, "Bent bar blocks insert", platform::vbNo);
    view.click(0, 0);
    ui.expectmsgbox(warning, "Error: Bent bar blocks insert", platform::vbOK);
    ui.expectinputboxtitled("How Many bend types per Row?", "2");
    cad::bendtypechartblocks(l, 48, false);
    ui.verify();
    EXPECT_EQ(inserts().size(), 2u);
}

// The labels must come out with the same text and height whether the intellicad flag is set or
// not. Neither type has a drawing here, so both become placeholders with a name.
TEST_F(BendTypeChart, SameChartForBothProgramsLabels) {
    fillfolder();
    std::vector<std::vector<std::pair<std::string, double>>> charts;
    for (bool intellicad : {false, true}) {
        state().cad.intellicad = intellicad;
        // Each pass needs a drawing of its own, and doc must point to it because the entities are
        // read through doc. The text height is set afterwards, as it belongs to the new drawing.
        doc = &testsupport::openreleasedrawing(view);
        cad::caddoc()->ActiveTextStyle().setHeight(3);
        chart({"17", "MISSING"}, "2");
        std::vector<std::pair<std::string, double>> texts;
        for (platform::Entity* e : of(EntityKind::Text)) texts.push_back({e->text, e->height});
        charts.push_back(texts);
    }
    state().cad.intellicad = false;
    EXPECT_EQ(charts[0], charts[1]);
    // Two empty lists would also compare equal, so the number of labels is checked as well.
    EXPECT_EQ(charts[0].size(), 2u);
}

}  // namespace
