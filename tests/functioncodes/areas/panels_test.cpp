// Tilt-up panels through the engine as the detailing screen calls it: the
// header and knockout texts, the edge and mat bars with their layers and
// each-face texts, edge hooks, the full-length extra bars of openings, a
// peaked panel's top edge, whole-inch rounding without clearance, corner
// bars, diagonal bars at opening corners and in estimating, slab dowels
// and the closing note.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/defaultmaterials.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "functioncodes/engine/engine.h"
#include "functioncodes/areas/panels.h"
#include "support/barlinebuilder.h"
#include "support/structurecodetest.h"

namespace {

using datafiles::Barline;
using Inputs = std::map<int, int32_t>;
using Entries = std::map<int, std::string>;  // prompts 51 to 58 as typed

// A 20' x 10' panel, 2" clear: #5 edge bars, #4 mats at 12" each way.
const Inputs plainpanel{{1, 960}, {2, 480}, {3, 8}, {4, 5}, {5, 5}, {6, 4}, {7, 4}, {8, 48}, {9, 48}};

Barline panelline(const Inputs& inputs, const Entries& entries = {}) {
    testsupport::BarlineBuilder builder;
    builder.code("PANL").qty(1).size("5");
    for (const auto& [k, v] : plainpanel) builder.dfinput(k, v);
    for (const auto& [k, v] : inputs) builder.dfinput(k, v);
    Barline line = builder;
    std::string note(50, ' ');
    for (const auto& [k, v] : entries) note.replace(static_cast<std::size_t>(6 * (k - 51)), v.size(), v);
    line.commentexpanded = note;
    return line;
}

class Panels : public testsupport::StructureCodeTest {
protected:
    using StructureCodeTest::expand;
    std::vector<Barline> expand(const Inputs& inputs, const Entries& entries = {}) {
        Barline line = panelline(inputs, entries);
        return expand(line);
    }
    // The first line whose description starts with the text.
    static const Barline* find(const std::vector<Barline>& lines, const std::string& start) {
        for (const Barline& l : lines)
            if (l.comment.text().rfind(start, 0) == 0) return &l;
        return nullptr;
    }
};

TEST_F(Panels, EachFaceText) {
    EXPECT_EQ(functioncodes::eachfacetext(4), "2EF");
    EXPECT_EQ(functioncodes::eachfacetext(2), "1EF");
    EXPECT_EQ(functioncodes::eachfacetext(3), "");
    EXPECT_EQ(functioncodes::eachfacetext(0), "");
    EXPECT_EQ(functioncodes::eachfacetext(-4), "");
}

TEST_F(Panels, HeaderWithIdThicknessAndKnockouts) {
    struct Case {
        Entries entries;
        const char* header;  // nullptr: no header line
    } cases[] = {
        {{{58, "12"}, {56, "0-08"}}, "Panel # 12 Thickness = 8\""},
        {{{58, "12"}, {56, "0-08"}, {57, "23"}}, "Panel 12 Thickness 8\"  Knockout Opgs 2,3"},
        {{{56, "0-08"}, {57, "23"}}, "Panel Thickness = 8\"  Opgs 2,3 are knockout opgs"},
        {{{58, "12"}, {57, "2"}}, "Panel # 12 Opg 2 is a knockout opg"},
        {{{58, "12"}, {56, "0-08"}, {57, "4"}}, "Panel # 12 Thickness = 8\"  Knockout Opg 4"},
        {{}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header ? c.header : "none");
        const std::vector<Barline> lines = expand({}, c.entries);
        ASSERT_FALSE(lines.empty());
        if (c.header) {
            EXPECT_EQ(lines[0].code.text(), "C");
            EXPECT_EQ(lines[0].commentexpanded.text(), c.header);
            EXPECT_EQ(lines[0].qty, 0);
        } else {
            EXPECT_NE(lines[0].code.text(), "C");
        }
    }
    // The two blanks after the thickness are kept.
    EXPECT_EQ(expand({}, {{58, "12"}, {56, "0-08"}})[0].commentexpanded.raw().substr(0, 27),
              "Panel # 12 Thickness = 8\"  ");

    // In estimating the function line's description names the panel.
    app::state().core.modeestimating = true;
    Barline line = panelline({}, {{58, "12"}, {56, "0-08"}});
    const std::vector<Barline> estimated = expand(line);
    ASSERT_FALSE(estimated.empty());
    EXPECT_NE(estimated[0].code.text(), "C");
    EXPECT_EQ(line.comment.text(), "Panel 12");
    line.comment = "Panel 7";
    expand(line);
    EXPECT_EQ(line.comment.text(), "Panel 12");
    line.comment = "East wall";
    expand(line);
    EXPECT_EQ(line.comment.text(), "East wall");
}

TEST_F(Panels, EdgeAndMatLayersAndTheirEachFaceTexts) {
    struct Case {
        int32_t edgelayers;
        const char* left;
        int32_t qty;
    } cases[] = {{2, "VERT EDGE LEFT 1EF", 2}, {4, "VERT EDGE LEFT 2EF", 4}, {3, "VERT EDGE LEFT", 3}, {0, "VERT EDGE LEFT", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edgelayers);
        Barline line = panelline({{31, c.edgelayers}});
        const std::vector<Barline> lines = expand(line);
        const Barline* left = find(lines, "VERT EDGE LEFT");
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(left->comment.text(), c.left);
        EXPECT_EQ(left->qty, c.qty);
        EXPECT_EQ(left->szgr.text(), "#5");
        EXPECT_EQ(line.dfinputs[31], std::max(c.edgelayers, 1));  // both edge sizes: at least one layer
    }

    // Two mat layers: each face without openings, half on each face beside one.
    const std::vector<Barline> plain = expand({{32, 2}});
    const Barline* vertical = find(plain, "VRT @ 12\"");
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(vertical->comment.text(), "VRT @ 12\" " + functioncodes::eachfacetext(vertical->qty));
    EXPECT_EQ(vertical->qty % 2, 0);
    const std::vector<Barline> opened = expand({{32, 2}, {13, 96}, {14, 96}, {15, 192}, {16, 96}});
    const Barline* below = find(opened, "VRT @ 12\" BLW OP");
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below->comment.text(), "VRT @ 12\" BLW OP 1/2EF");
    ASSERT_NE(find(opened, "HOR @ 12\" ABV OP 1/2EF"), nullptr);
}

TEST_F(Panels, HorizontalEdgeHooks) {
    struct Case {
        int32_t hooks;
        bool bottom, top;
    } cases[] = {{0, false, false}, {2, true, false}, {4, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hooks);
        const std::vector<Barline> lines = expand({{36, c.hooks}});
        const Barline* bottom = find(lines, "HORZ EDGE BOT");
        const Barline* top = find(lines, "HORZ EDGE TOP");
        ASSERT_NE(bottom, nullptr);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(bottom->typ.text(), c.bottom ? "2" : "");
        EXPECT_EQ(top->typ.text(), c.top ? "2" : "");
        if (c.bottom) {
            EXPECT_EQ(bottom->mark.text(), "5EBP1");
            EXPECT_GT(bottom->dim[1], 0);
            EXPECT_EQ(bottom->dim[7], bottom->dim[1]);  // hooked at both ends
            EXPECT_EQ(bottom->dim[2], 960 - 16);
        }
    }
}

TEST_F(Panels, FullLengthExtraBarsOfOpenings) {
    // Opening 2 (from the right) and opening 5 (in the dimensions), #5
    // extras, two each.
    Barline line = panelline({{17, 96}, {18, 96}, {19, 192}, {20, 96}, {22, 5}, {24, 2}, {35, 481}, {34, 961}});
    line.dim[1] = 96;
    line.dim[2] = 96;
    line.dim[3] = 96;
    line.dim[4] = 288;
    const std::vector<Barline> lines = expand(line);
    const Barline* vertical = find(lines, "OPG #2 VERT EXTRA");
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(vertical->comment.text(), "OPG #2 VERT EXTRA 1EF");
    EXPECT_EQ(vertical->typ.text(), "2");
    EXPECT_EQ(vertical->dim[2], 480 - 16);
    EXPECT_GT(vertical->dim[1], 0);
    EXPECT_EQ(vertical->dim[7], vertical->dim[1]);
    EXPECT_EQ(vertical->mark.text(), "5VXOP1");
    const Barline* horizontal = find(lines, "OPG #5 HORIZ EXTRA");
    ASSERT_NE(horizontal, nullptr);
    EXPECT_EQ(horizontal->dim[2], 960 - 16);
    EXPECT_EQ(horizontal->mark.text(), "5HXOP1");

    // Not past the panel: the extras as laid out, straight.
    const std::vector<Barline> laid = expand({{17, 96}, {18, 96}, {19, 192}, {20, 96}, {22, 5}, {24, 2}});
    const Barline* straight = find(laid, "OPG #2 VERT EXTRA");
    ASSERT_NE(straight, nullptr);
    EXPECT_TRUE(straight->typ.isblank());
}

TEST_F(Panels, NoClearanceRoundsTheBarTableToWholeInches) {
    // 240 1/4" wide without clearance; 24 1/2" corner bars.
    const Inputs inputs{{1, 961}, {3, 0}, {10, 1}, {11, 5}, {12, 49}};
    const std::vector<Barline> lines = expand(inputs);
    const Barline* bottom = find(lines, "HORZ EDGE BOT");
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->taglen, 960);
    const Barline* corner = find(lines, "CORNER BARS");
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->typ.text(), "17");
    EXPECT_EQ(corner->mark.text(), "5CB1");
    EXPECT_EQ(corner->qty, 4);
    EXPECT_EQ(corner->dim[2], 49);
    EXPECT_EQ(corner->dim[3], 49);
    EXPECT_FALSE(app::state().settings.wholeinchrounding);
    // With clearance the quarter inches stay.
    const std::vector<Barline> cleared = expand({{1, 961}, {3, 8}});
    EXPECT_EQ(find(cleared, "HORZ EDGE BOT")->taglen, 945);
}

TEST_F(Panels, SlabDowels) {
    struct Case {
        const char* spacing;
        int32_t count;
    } cases[] = {{"1-00", 20}, {"25-00", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing);
        const std::vector<Barline> lines = expand({}, {{51, c.spacing}, {52, "5"}, {53, "2-00"}, {54, "0-06"}});
        const Barline* dowels = find(lines, "Slab Dowels @ ");
        ASSERT_NE(dowels, nullptr);
        EXPECT_EQ(dowels->qty, c.count);
        EXPECT_EQ(dowels->typ.text(), "2");
        EXPECT_EQ(dowels->dim[1], 24);
        EXPECT_EQ(dowels->dim[2], 96);
        EXPECT_EQ(dowels->dim[7], 0);  // the first hook only
        EXPECT_EQ(dowels->mark.text(), "5DBP1");
    }
    // Any of the four missing: no dowels.
    EXPECT_EQ(find(expand({}, {{51, "1-00"}, {52, "5"}, {53, "2-00"}}), "Slab Dowels"), nullptr);
}

TEST_F(Panels, PeakedPanelTopEdges) {
    // A 70' panel with its peak 8' high in the middle: its top edge too
    // long for one bar, so a bent bar and lap bars.
    const std::vector<Barline> wide = expand({{1, 3360}, {31, 1}, {36, 4}, {48, 384}, {49, 1680}});
    const Barline* peak = nullptr;
    for (const Barline& l : wide)
        if (l.typ.text() == "3") peak = &l;
    ASSERT_NE(peak, nullptr);
    EXPECT_EQ(peak->comment.text().rfind("HORZ EDGE TOP", 0), 0u);
    const Barline* laps = find(wide, "LAP W/HORZ EDG TOP");
    ASSERT_NE(laps, nullptr);
    EXPECT_EQ(laps->dim[2], 192);
    EXPECT_EQ(laps->dim[7], 0);
    EXPECT_EQ(laps->qty, 2);
    EXPECT_EQ(laps->mark.text(), "5EBHXP1");

    // A 20' panel: one hooked bent bar, 48A with the peak inside, 34 at an end.
    struct Case {
        int32_t peakat;
        const char* type;
    } cases[] = {{480, "48A"}, {0, "34"}, {960, "34"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.peakat);
        const std::vector<Barline> lines = expand({{31, 1}, {36, 4}, {48, 96}, {49, c.peakat}});
        bool found = false;
        for (const Barline& l : lines) {
            if (l.typ.text() != c.type) continue;
            found = true;
            EXPECT_EQ(l.mark.text(), "5EBHP1");
        }
        EXPECT_TRUE(found);
        EXPECT_EQ(find(lines, "LAP W/HORZ EDG TOP"), nullptr);
    }
}

TEST_F(Panels, DiagonalBarsInEstimating) {
    app::state().core.modeestimating = true;
    const Inputs opening{{13, 96}, {14, 96}, {15, 192}, {16, 96}, {22, 5}, {23, 96}, {24, 2}};
    const std::vector<Barline> lines = expand(opening);
    const Barline* diagonal = find(lines, "DIAG BARS");
    ASSERT_NE(diagonal, nullptr);
    EXPECT_EQ(diagonal->comment.text(), "DIAG BARS 1EF");
    EXPECT_EQ(diagonal->qty, 8);  // four corners, two a corner
    EXPECT_EQ(diagonal->taglen, 96);

    Inputs split = opening;
    split[30] = 1;
    const std::vector<Barline> halves = expand(split);
    const Barline* bottom = find(halves, "DIAG BARS BOT");
    const Barline* top = find(halves, "DIAG BARS TOP");
    ASSERT_NE(bottom, nullptr);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(bottom->qty, 4);
    EXPECT_EQ(bottom->typ.text(), "3");
    EXPECT_EQ(top->qty, 4);
}

TEST_F(Panels, DiagonalBarsAtTheCornersOfOpenings) {
    // Opening 1 stands 0-10 above the bottom: its lower corner bars bend.
    const Inputs opening{{13, 96}, {14, 96}, {15, 192}, {16, 40}, {22, 5}, {23, 96}, {24, 2}};
    auto diagonals = [&](const Inputs& inputs) {
        std::vector<std::string> found;
        for (const Barline& l : expand(inputs)) {
            if (l.comment.text().rfind("DIAG BARS", 0) != 0) continue;
            found.push_back(l.comment.text() + " " + l.typ.text() + " x" + std::to_string(l.qty));
        }
        return found;
    };
    EXPECT_EQ(diagonals(opening), (std::vector<std::string>{"DIAG BARS OPG#1-LLC 3 x2", "DIAG BARS  x2",
                                                            "DIAG BARS  x2", "DIAG BARS OPG#1-LRC 3 x2"}));
    // A total of its own is spread over the corners by the user.
    Inputs total = opening;
    total[29] = 6;
    ui.expectinputboxtitled("Opening # 1 - Diagonal Bar Choices", "1x2, 2x2, 4x2");
    EXPECT_EQ(diagonals(total), (std::vector<std::string>{"DIAG BARS OPG#1-LLC 3 x2", "DIAG BARS  x2",
                                                          "DIAG BARS OPG#1-LRC 3 x2"}));
    EXPECT_TRUE(app::state().functioncodes.diagonalchoicesmade);
    // The next expansion starts without choices.
    diagonals(opening);
    EXPECT_FALSE(app::state().functioncodes.diagonalchoicesmade);
}

TEST_F(Panels, ShortBarsMarksAndTheClosingNote) {
    // Bars shorter than the minimum are left out: the 9'-8" verticals.
    const std::vector<Barline> lines = expand({{21, 500}, {36, 2}});
    EXPECT_EQ(find(lines, "VERT EDGE LEFT"), nullptr);
    EXPECT_EQ(find(lines, "VRT @"), nullptr);
    ASSERT_NE(find(lines, "HORZ EDGE BOT"), nullptr);
    EXPECT_FALSE(find(lines, "HORZ EDGE BOT")->mark.isblank());

    app::state().settings.opt539 = true;
    app::state().settings.opt616 = "See panel elevations";
    const std::vector<Barline> unmarked = expand({{36, 2}});
    for (const Barline& l : unmarked) EXPECT_TRUE(l.mark.isblank()) << l.comment.text();
    EXPECT_EQ(unmarked.back().comment.text(), "See panel elevations");
    EXPECT_EQ(unmarked.back().qty, 0);
}

TEST_F(Panels, APanelThatCannotBeLaidOutMakesNoBars) {
    ui.expectmsgbox("Panel Width can not be zero", "Panel Function", platform::vbOK);
    app::state().settings.wholeinchrounding = false;
    Barline line = panelline({{1, 0}, {3, 0}, {10, 1}, {11, 5}, {12, 49}});
    const std::vector<Barline> lines = expand(line);
    // Only the corner bars, which need no layout.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].comment.text(), "CORNER BARS");
    EXPECT_FALSE(app::state().settings.wholeinchrounding);
}

}  // namespace
