// The tilt-up panel expansion: what each input does, the void grid
// (clearances, peak, circle, openings, knockouts, zones), the bar lines of
// each kind, the runs read back with their position codes, the engine's
// merge and the takeoff's grouping, the conversion back and the kind order,
// and the messages and empty result of a panel that cannot be laid out.
// Lengths are given in working units (quarter inches) unless a case says.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "functioncodes/areas/panelexpand.h"
#include "functioncodes/areas/panelexpansion.h"
#include "support/apptest.h"

namespace {

using datafiles::Barline;
using functioncodes::Panelexpansion;
using functioncodes::Panelrun;

// A PANL line built by prompt number: 1 to 49 in dfinputs, 63 to 70 in dim.
struct Panel {
    Barline line;
    std::string knockouts;
    // Prompts below 50 index dfinputs directly; the rest go to dim less 62, so prompt 63 lands in
    // dim[1] and 70 in dim[8]. Pass only 1 to 49 or 63 to 70: a prompt of 50 to 61 would turn into
    // a huge index after the cast.
    Panel& set(int prompt, int32_t value) {
        if (prompt < 50) line.dfinputs[static_cast<std::size_t>(prompt)] = value;
        else line.dim[static_cast<std::size_t>(prompt - 62)] = value;
        return *this;
    }
    Panel& size(int32_t w, int32_t h, int32_t clr) { return set(1, w).set(2, h).set(3, clr); }
    // Opening n (1 to 6): width, height, horizontal distance, from bottom.
    Panel& opening(int n, int32_t w, int32_t h, int32_t across, int32_t up) {
        // The first prompt of each opening's four consecutive inputs; index 0 is a filler so that
        // n can be used as it is. Opening 5 starts at 63, which is dim[1], and opening 6 at 67,
        // which is dim[5].
        static constexpr int base[] = {0, 13, 17, 38, 42, 63, 67};
        return set(base[n], w).set(base[n] + 1, h).set(base[n] + 2, across).set(base[n] + 3, up);
    }
    // Takes up to four pairs of width and place, and sets the switch in dim[9]. The pairs fill
    // dim[1] to dim[8], the same slots opening() uses for openings 5 and 6, so a panel here has
    // either zones or those openings. A ninth value would overwrite the switch.
    Panel& zones(std::vector<int32_t> widthsandplaces) {
        line.dim[9] = 1;
        for (std::size_t k = 0; k < widthsandplaces.size(); ++k) line.dim[k + 1] = widthsandplaces[k];
        return *this;
    }
};

class PanelExpand : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().core.lengthimperial = true;
        app::state().core.cadedition = true;
    }

    // The expansion up to the marked bar lines.
    std::unique_ptr<Panelexpansion> marked(const Panel& p, bool bars = true) {
        auto e = std::make_unique<Panelexpansion>(p.line, p.line.dfinputs, p.knockouts);
        // The steps must run in this order, since bars are cut at cells already voided. With bars
        // false the grid holds just 0 for a free cell and -1 for a void, which is what the void
        // tests compare against.
        EXPECT_TRUE(e->start());
        e->markvoids();
        if (bars) e->markbars();
        return e;
    }

    // The counts start at -1, a value no expansion should give, so a call that fails to write them
    // shows up in a comparison.
    struct Result {
        std::vector<Panelrun> runs;
        int32_t openings = -1;
        int32_t rectangles = -1;
    };
    Result expand(const Panel& p, bool skipmerge = false, bool groupruns = false) {
        Result r;
        // The table goes in with one blank item. The first stored run takes its place, and when
        // nothing is stored it stays, so an empty result has size 1 and count 0.
        r.runs.assign(1, Panelrun{});
        functioncodes::panelexpand(p.line, p.line.dfinputs, r.runs, r.openings, r.rectangles, skipmerge, p.knockouts,
                                   groupruns);
        return r;
    }
};

// Packs each void cell of the given rows and columns, bounds included, into one number, row *
// 100000 + column. Columns stay below 32768, so two cells cannot share a number and whole shapes
// can be compared as sets.
std::set<int64_t> voidcells(const Panelexpansion& e, int64_t r1, int64_t r2, int64_t c1, int64_t c2) {
    std::set<int64_t> cells;
    for (int64_t r = r1; r <= r2; ++r)
        for (int64_t c = c1; c <= c2; ++c)
            if (e.cell(r, c) == -1) cells.insert(r * 100000 + c);
    return cells;
}

// The columns of row r (or rows of column c) that carry the bit.
std::vector<int64_t> columnswith(const Panelexpansion& e, int64_t r, int64_t width, int32_t bit) {
    std::vector<int64_t> out;
    // The test for a positive cell is needed because a void is -1, which has every bit set and
    // would otherwise match whatever bit is asked for.
    for (int64_t c = 1; c <= width; ++c)
        if (e.cell(r, c) > 0 && (e.cell(r, c) & bit)) out.push_back(c);
    return out;
}
std::vector<int64_t> rowswith(const Panelexpansion& e, int64_t c, int64_t height, int32_t bit) {
    std::vector<int64_t> out;
    for (int64_t r = 1; r <= height; ++r)
        if (e.cell(r, c) > 0 && (e.cell(r, c) & bit)) out.push_back(r);
    return out;
}

// Both ends are included when the step reaches them: span(6, 114, 12) ends at 114, while a limit
// of 113 would end it at 102.
std::vector<int64_t> span(int64_t from, int64_t to, int64_t step = 1) {
    std::vector<int64_t> out;
    for (int64_t v = from; v <= to; v += step) out.push_back(v);
    return out;
}

// ---- Inputs and bad input ----

TEST_F(PanelExpand, PanelsThatCannotBeLaidOutShowAMessageAndLeaveTheTable) {
    struct Case {
        int32_t w, h, peak;
        const char* message;
    } cases[] = {
        {0, 96, 0, "Panel Width can not be zero"},
        {-4, 96, 0, "Panel Width, Height and Peak Height can not be negative"},
        {120, -4, 0, "Panel Width, Height and Peak Height can not be negative"},
        {120, 96, -8, "Panel Width, Height and Peak Height can not be negative"},
        {32768, 96, 0, "Panel Width and Height (peak included) must each be less than 32768 quarter inches"},
        {120, 30000, 2768, "Panel Width and Height (peak included) must each be less than 32768 quarter inches"},
    };
    // Each case also has an opening and bar sizes that would give output, so the zero counts and
    // the unchanged table come from the refusal and not from an empty panel. In the last case
    // 30000 + 2768 is exactly 32768, though each part alone is within the bound.
    for (const Case& c : cases) {
        Panel p;
        p.size(c.w, c.h, 2).set(48, c.peak).set(5, 5).set(7, 5).set(9, 12).opening(1, 24, 24, 40, 40);
        ui.expectmsgbox(c.message, "Panel Function", platform::vbOK);
        // The fields run kind, length, position, count, x1, y1, x2, y2. Checking the first and the
        // last of them, 7 and 4, shows that the caller's item was not overwritten, while the two
        // counts must go from 9 to 0.
        std::vector<Panelrun> runs(1, Panelrun{7, 8, 0, 0, 1, 2, 3, 4});
        int32_t openings = 9, rectangles = 9;
        functioncodes::panelexpand(p.line, p.line.dfinputs, runs, openings, rectangles, false, "", false);
        ASSERT_EQ(runs.size(), 1u) << c.message;
        EXPECT_EQ(runs[0].kind, 7);
        EXPECT_EQ(runs[0].y2, 4);
        EXPECT_EQ(openings, 0);
        EXPECT_EQ(rectangles, 0);
    }
    // The bound is on the working unit: 32767 inches in estimating mode is
    // laid out from 131068 quarter inches, 32768 inches is refused.
    app::state().core.modeestimating = true;
    Panel p;
    // 131072 / 4 is 32768 inches, the first width refused in this mode; the message names inches
    // instead of quarter inches.
    p.size(131072, 96, 0);
    ui.expectmsgbox("Panel Width and Height (peak included) must each be less than 32768 inches", "Panel Function",
                    platform::vbOK);
    expand(p);
}

TEST_F(PanelExpand, ZeroHeightIsOneRowAndNegativeClearanceIsNone) {
    Panel p;
    // Prompt 4 sizes the horizontal edge bars. With the clearance taken as 0, the bottom one (bit
    // 8) lies in row 1 and reaches both panel edges.
    p.size(40, 0, -3).set(4, 5);
    auto e = marked(p);
    EXPECT_EQ(e->H, 1);
    EXPECT_EQ(e->clr, 0);
    EXPECT_EQ(columnswith(*e, 1, 40, 8), span(1, 40));
}

TEST_F(PanelExpand, WorkingUnitsAndCountsTakenAsTyped) {
    struct Case {
        bool metric, estimating;
        int64_t width, spacing;
    } cases[] = {{false, false, 480, 48}, {true, false, 48, 4}, {false, true, 120, 12}};
    // Lengths are converted and cut to whole units: 480 stays 480 quarter inches, becomes 48 in
    // metric (divided by 10) or 120 in estimating (divided by 4). A metric spacing of 48 becomes
    // 4, not 4.8. Bar sizes and counts such as prompts 7 and 31 are not scaled.
    for (const Case& c : cases) {
        // Both modes are set on every pass, so that the mode of one case does not carry over into
        // the next.
        app::state().core.lengthmetric = c.metric;
        app::state().core.modeestimating = c.estimating;
        Panel p;
        p.size(480, 400, 0).set(9, 48).set(7, 5).set(25, 3).set(31, 2);
        auto e = marked(p);
        EXPECT_EQ(e->W, c.width);
        EXPECT_EQ(e->Vsp, c.spacing);
        EXPECT_EQ(e->in[7], 5);
        EXPECT_TRUE(e->symV && e->symH);
        EXPECT_EQ(e->in[31], 2);
    }
}

TEST_F(PanelExpand, FirstMatBarClearanceFromTheSettings) {
    auto& settings = app::state().settings;
    // 405 makes a clearance of 0 one spacing where that direction's edge bars exist.
    Panel p;
    // Prompt 33, the first mat bar clearance, is left at 0. Prompt 4 is 0, so there are no
    // horizontal edge bars and clrH stays 0; prompt 5 is set, so clrV becomes the vertical spacing
    // of 12.
    p.size(240, 240, 2).set(8, 10).set(9, 12).set(4, 0).set(5, 5);
    settings.opt405 = true;
    auto e = marked(p, false);
    EXPECT_EQ(e->clrH, 0);
    EXPECT_EQ(e->clrV, 12);
    // A clearance that is typed in wins over the setting, and it serves both directions.
    p.set(33, 3);
    e = marked(p, false);
    EXPECT_EQ(e->clrH, 3);
    EXPECT_EQ(e->clrV, 3);
}

// ---- Voids ----

TEST_F(PanelExpand, ClearanceZeroVoidsExactlyTheOpening) {
    Panel p;
    p.size(100, 80, 0).opening(1, 10, 8, 20, 30);
    auto e = marked(p, false);
    std::set<int64_t> expected;
    // Cells count from 1, so a distance of 20 from the left leaves columns 1 to 20 free and the
    // opening starts at 21; 30 from the bottom starts it at row 31.
    for (int64_t r = 31; r <= 38; ++r)
        for (int64_t c = 21; c <= 30; ++c) expected.insert(r * 100000 + c);
    EXPECT_EQ(voidcells(*e, 1, 80, 1, 100), expected);
    EXPECT_EQ(e->openingcount, 1);
    EXPECT_EQ(e->rectopeningcount, 1);
    EXPECT_EQ(e->extentleft, 21);
    EXPECT_EQ(e->extentright, 30);
}

TEST_F(PanelExpand, ClearanceStripsAndGrownOpenings) {
    Panel p;
    p.size(100, 80, 2).opening(2, 10, 8, 20, 30);  // from the right: columns 71 to 80
    auto e = marked(p, false);
    // These are cells in the four edge strips and two opposite corners of the opening after it has
    // grown by the clearance, from columns 71 to 80 and rows 31 to 38 to columns 69 to 82 and rows
    // 29 to 40.
    for (auto [r, c] : {std::pair{1, 50}, {2, 50}, {79, 50}, {80, 50}, {40, 1}, {40, 2}, {40, 99}, {40, 100},
                        {29, 69}, {40, 82}})
        EXPECT_EQ(e->cell(r, c), -1) << r << "," << c;
    // The neighbours one cell further in from the strips, or out from the grown opening, must
    // still be free, which pins the boundary exactly.
    for (auto [r, c] : {std::pair{3, 50}, {78, 50}, {40, 3}, {40, 98}, {28, 70}, {41, 83}})
        EXPECT_EQ(e->cell(r, c), 0) << r << "," << c;
    EXPECT_EQ(e->extentleft, 69);
    EXPECT_EQ(e->extentright, 82);
    EXPECT_EQ(e->extentbottom, 29);
    EXPECT_EQ(e->extenttop, 40);
}

TEST_F(PanelExpand, KnockoutsAreCountedButNotVoided) {
    Panel p;
    p.size(200, 120, 0).opening(2, 20, 20, 30, 40).opening(3, 20, 20, 30, 40).opening(1, 20, 20, 100, 80);
    p.knockouts = "23";
    auto e = marked(p, false);
    EXPECT_EQ(e->openingcount, 3);
    EXPECT_EQ(e->rectopeningcount, 3);
    EXPECT_TRUE(e->openingpresent[2] && e->openingpresent[3]);
    EXPECT_EQ(voidcells(*e, 1, 120, 1, 200).size(), 400u);  // opening 1 only
    // The extents come from the cut opening alone. Opening 3, a knockout, starts at column 31 and
    // would have pulled the left extent there.
    EXPECT_EQ(e->extentleft, 101);

    // A mat column through a knockout runs from bottom to top.
    p.set(7, 5).set(9, 100).set(33, 40);
    // The first mat column is 0 + 40 + 1 = 41, inside knockout 3, which covers columns 31 to 50.
    // Merging is skipped so that the first item is that column's own run.
    const Result r = expand(p, true);
    ASSERT_GE(r.runs.size(), 1u);
    EXPECT_EQ(r.runs[0].kind, 4);
    EXPECT_EQ(r.runs[0].x1, 41);
    EXPECT_EQ(r.runs[0].length, 120);
}

TEST_F(PanelExpand, CircularOpeningFour) {
    Panel p;
    // The circle's centre is measured from the right, 200 - 40 = column 160, and from the bottom,
    // row 50. The radius of 10 grows by the clearance to 12, hence the 144 below.
    p.size(200, 100, 2).set(44, 40).set(45, 50).set(46, 10);
    auto e = marked(p, false);
    std::set<int64_t> expected;
    for (int64_t r = 30; r <= 70; ++r)
        for (int64_t c = 140; c <= 180; ++c)
            if ((c - 160) * (c - 160) + (r - 50) * (r - 50) <= 144) expected.insert(r * 100000 + c);
    EXPECT_EQ(voidcells(*e, 30, 70, 140, 180), expected);
    EXPECT_EQ(e->openingcount, 1);
    EXPECT_EQ(e->rectopeningcount, 0);
    // Unlike those of a rectangle, the extents of the circle leave the clearance out: 160 - 10 =
    // 150 and 50 + 10 = 60.
    EXPECT_EQ(e->extentleft, 150);
    EXPECT_EQ(e->extenttop, 60);

    // Over the panel's edges the circle is cut at them.
    for (const auto& [across, up] : {std::pair{5, 95}, std::pair{195, 3}}) {
        Panel q;
        q.size(200, 100, 0).set(44, across).set(45, up).set(46, 10);
        auto f = marked(q, false);
        const int64_t cx = 200 - across;
        std::set<int64_t> cut;
        for (int64_t r = 1; r <= 100; ++r)
            for (int64_t c = 1; c <= 200; ++c)
                if ((c - cx) * (c - cx) + (r - up) * (r - up) <= 100) cut.insert(r * 100000 + c);
        EXPECT_EQ(voidcells(*f, 1, 100, 1, 200), cut) << across << " across";
    }

    p.knockouts = "4";
    e = marked(p, false);
    EXPECT_TRUE(voidcells(*e, 30, 70, 140, 180).empty());
    EXPECT_EQ(e->openingcount, 1);
    EXPECT_EQ(e->rectopeningcount, 0);
    EXPECT_EQ(e->extentleft + e->extentright + e->extentbottom + e->extenttop, 0);
}

TEST_F(PanelExpand, WhichOpeningsExist) {
    struct Case {
        const char* what;
        Panel panel;
        int32_t openings, rectangles;
    } cases[] = {
        {"height 0", Panel().size(200, 120, 0).opening(1, 20, 0, 30, 30), 0, 0},
        {"negative height", Panel().size(200, 120, 0).opening(3, 20, -5, 30, 30), 0, 0},
        {"width 0", Panel().size(200, 120, 0).opening(3, 0, 20, 30, 30), 1, 1},
        {"openings 5 and 6", Panel().size(200, 120, 0).opening(5, 10, 10, 20, 20).opening(6, 10, 10, 20, 60), 2, 2},
        {"zones on", Panel().size(200, 120, 0).zones({10, 10, 10, 20, 10, 20, 10, 60}), 0, 0},
        {"5 without width", Panel().size(200, 120, 0).opening(5, 0, 10, 20, 20), 0, 0},
    };
    // The height alone decides whether opening 3 counts, so it counts with a width of 0 but not
    // with a height of 0 or less. Opening 5 needs its width too, and with zones on its slots are
    // not read as an opening at all.
    for (const Case& c : cases) {
        auto e = marked(c.panel, false);
        EXPECT_EQ(e->openingcount, c.openings) << c.what;
        EXPECT_EQ(e->rectopeningcount, c.rectangles) << c.what;
        if (std::string(c.what) == "zones on") {
            EXPECT_TRUE(voidcells(*e, 1, 120, 1, 200).empty());
        }
    }
}

TEST_F(PanelExpand, PeakKeepsCellsUnderBothSlopes) {
    Panel p;
    p.size(120, 96, 2).set(48, 24).set(49, 60);
    auto e = marked(p, false);
    // The roof rises from 96 at the side to 120 at column 60. At column 30 it stands at 108, so
    // row 100 is inside; at column 10 it stands at 100, so row 118 is above it.
    EXPECT_EQ(e->cell(100, 30), 0);
    EXPECT_EQ(e->cell(118, 10), -1);
    EXPECT_EQ(e->cell(95, 60), 0);  // no top strip under a peak
    EXPECT_EQ(e->cell(117, 60), 0);  // the apex less the clearance
    EXPECT_EQ(e->cell(118, 60), -1);
    EXPECT_EQ(e->cell(93, 1), -1);  // the side strip still runs to the top
}

TEST_F(PanelExpand, MetricZoneColumns) {
    app::state().core.lengthmetric = true;
    Panel p;
    // The zone is 600 mm wide at 1200 mm, so in working units it covers columns 120 to 180, both
    // ends included.
    p.size(3000, 2000, 0).zones({600, 1200});
    auto e = marked(p, false);
    EXPECT_FALSE(e->inzone(119));
    EXPECT_TRUE(e->inzone(120));
    EXPECT_TRUE(e->inzone(180));
    EXPECT_FALSE(e->inzone(181));
}

// ---- Bar lines ----

TEST_F(PanelExpand, MatColumnsAndSymmetry) {
    Panel p;
    p.size(120, 60, 2).set(33, 3).set(9, 12).set(7, 5);
    auto e = marked(p);
    // The first bar is at 2 + 3 + 1 = 6 and the last at 120 - 2 - 3 = 115. Steps of 12 from the
    // first reach 114, and the closing bar is added at 115 even though it is only one column
    // further.
    std::vector<int64_t> plain = span(6, 114, 12);
    plain.push_back(115);
    EXPECT_EQ(columnswith(*e, 30, 120, 4), plain);

    p.set(25, 2);
    e = marked(p);
    // With symmetry the end bars stay at 6 and 115 while the ones between are spaced out from the
    // centre, column 60.
    std::vector<int64_t> symmetric{6};
    for (int64_t x : span(12, 108, 12)) symmetric.push_back(x);
    symmetric.push_back(115);
    EXPECT_EQ(columnswith(*e, 30, 120, 4), symmetric);

    // An even count is centred between two bars.
    p.size(110, 60, 2);
    e = marked(p);
    // The centre is column 55, so the middle pair stands half a spacing to each side, at 49 and
    // 61. The closing bar is at 110 - 5 = 105.
    EXPECT_EQ(columnswith(*e, 30, 110, 4), (std::vector<int64_t>{6, 13, 25, 37, 49, 61, 73, 85, 97, 105}));
}

TEST_F(PanelExpand, SpansShorterThanTheSpacingAndBarSizesOfZero) {
    Panel p;
    // The first and last positions are 6 and 15, only 9 apart. That is less than the spacing of
    // 12, so no mat bar is placed, not even at the ends.
    p.size(20, 20, 2).set(33, 3).set(8, 12).set(9, 12).set(6, 5).set(7, 5);
    auto e = marked(p);
    EXPECT_TRUE(columnswith(*e, 10, 20, 4).empty());
    EXPECT_TRUE(rowswith(*e, 10, 20, 32).empty());

    // Prompt 7 sizes the vertical mat bars and prompt 5 the vertical edge bars, so clearing one
    // leaves the other. Edge bars keep only the panel clearance of 2 and stand at 3 and 118; the
    // mat clearance of 3 does not move them.
    p.size(120, 120, 2).set(7, 0).set(5, 5);
    e = marked(p);
    EXPECT_TRUE(columnswith(*e, 30, 120, 4).empty());
    EXPECT_FALSE(rowswith(*e, 30, 120, 32).empty());
    EXPECT_EQ(columnswith(*e, 30, 120, 1), std::vector<int64_t>{3});
    EXPECT_EQ(columnswith(*e, 30, 120, 2), std::vector<int64_t>{118});
}

TEST_F(PanelExpand, HorizontalSymmetryIgnoredUnderAPeak) {
    Panel p;
    p.size(120, 60, 2).set(33, 3).set(8, 12).set(9, 12).set(6, 5).set(7, 5);
    auto flat = marked(p);
    // Of prompt 25, the value 1 makes the horizontal bars symmetric, 2 the vertical ones and 3
    // both.
    p.set(25, 1);
    auto symmetricflat = marked(p);
    EXPECT_NE(rowswith(*flat, 60, 60, 32), rowswith(*symmetricflat, 60, 60, 32));

    // The grid is now 60 + 12 = 72 rows high, and column 60 is read because it lies under the
    // apex, where it meets every row. The last bar is at 72 - 2 - 3 = 67.
    p.set(48, 12).set(49, 60).set(25, 0);
    auto peaked = marked(p);
    p.set(25, 3);
    auto symmetricpeaked = marked(p);
    EXPECT_EQ(rowswith(*peaked, 60, 72, 32), rowswith(*symmetricpeaked, 60, 72, 32));
    EXPECT_EQ(rowswith(*peaked, 60, 72, 32), (std::vector<int64_t>{6, 18, 30, 42, 54, 66, 67}));
    // The same value 3 still moves the vertical bars, so the peak switches off only the horizontal
    // half of the symmetry.
    EXPECT_NE(columnswith(*peaked, 30, 120, 4), columnswith(*symmetricpeaked, 30, 120, 4));
}

TEST_F(PanelExpand, ZonesKeepVerticalBarsOut) {
    Panel p;
    p.size(120, 60, 2).set(33, 3).set(8, 12).set(9, 12).set(5, 5).set(6, 5).set(7, 5).zones({10, 15, 0, 0, 8, 112});
    auto e = marked(p);
    // The zones cover columns 15 to 25 and 112 to 120, and the middle pair of zeros is an empty
    // zone. Of the plain columns this takes out 18, 114 and 115.
    EXPECT_EQ(columnswith(*e, 30, 120, 4), (std::vector<int64_t>{6, 30, 42, 54, 66, 78, 90, 102}));
    EXPECT_TRUE(columnswith(*e, 30, 120, 2).empty());  // the right edge bar at 118 is in the zone
    EXPECT_EQ(columnswith(*e, 30, 120, 1), std::vector<int64_t>{3});
    // Column 18 lies in the first zone, yet all six horizontal bars cross it, at rows 6, 18, 30,
    // 42, 54 and 55.
    EXPECT_EQ(rowswith(*e, 18, 60, 32).size(), 6u);
}

TEST_F(PanelExpand, ExtraBarsOfStackedOpenings) {
    // Openings 1 and 3 share their left side; 1's left bar, grown from its
    // centre, already runs past 3 to the top clearance.
    Panel p;
    p.size(200, 200, 2).opening(1, 20, 20, 50, 30).opening(3, 30, 20, 50, 120);
    auto e = marked(p);
    // The first index is the opening and the second the side, 1 for left and 2 for right. Both
    // left bars belong in column 48: the openings start at 51, less the clearance of 2, less one.
    // The right bars differ, at 73 and 83, so both are needed.
    EXPECT_TRUE(e->extraplaced[1][1]);
    EXPECT_FALSE(e->extraplaced[3][1]);
    EXPECT_TRUE(e->extraplaced[3][2]);
    EXPECT_EQ(rowswith(*e, 48, 200, 128), span(3, 198));
    EXPECT_TRUE(rowswith(*e, 48, 200, 2048).empty());

    // Opening 2 between them across that column: 3's bar is marked after all.
    p.opening(2, 50, 20, 110, 75);  // columns 41 to 90 from the left
    e = marked(p);
    EXPECT_TRUE(e->extraplaced[3][1]);
    // Opening 2 grows to rows 74 to 97. The bar of opening 1 now ends at row 73 and no longer
    // reaches opening 3, whose own bar fills the part from row 98 to the top clearance.
    EXPECT_EQ(rowswith(*e, 48, 200, 128), span(3, 73));
    EXPECT_EQ(rowswith(*e, 48, 200, 2048), span(98, 198));
}

TEST_F(PanelExpand, DuplicateRightBarDropsTheLeftOneToo) {
    Panel p;
    p.size(200, 200, 2).opening(1, 20, 20, 50, 30).opening(3, 30, 20, 40, 120);  // both right sides at 70
    auto e = marked(p);
    EXPECT_TRUE(e->extraplaced[1][2]);
    // Both right bars would stand in column 73, so opening 3 does not place its own. Its left bar
    // would stand alone in column 38, but is dropped along with it.
    EXPECT_FALSE(e->extraplaced[3][2]);
    EXPECT_FALSE(e->extraplaced[3][1]);
    EXPECT_TRUE(columnswith(*e, 100, 200, 2048).empty());
}

TEST_F(PanelExpand, ExtendedHorizontalExtrasGrowFromTheCentre) {
    Panel p;
    p.size(200, 100, 2).opening(1, 40, 20, 50, 30).set(34, 24);
    auto e = marked(p);
    // The opening covers columns 51 to 90. Its width of 40 plus the extension of 24 makes a bar of
    // 64 cells, 32 to each side of the centre, so it spans 39 to 102. The bars lie just outside
    // the grown opening, in rows 28 and 53.
    EXPECT_EQ(columnswith(*e, 28, 200, 64), span(39, 102));
    EXPECT_EQ(columnswith(*e, 53, 200, 64), span(39, 102));
    // A void to the right stops that side at once; the left side goes on.
    p.opening(2, 10, 40, 110, 10);  // columns 81 to 90, grown 79 to 92
    e = marked(p);
    EXPECT_EQ(columnswith(*e, 28, 200, 64), span(39, 78));
    // Full width when not extended: from the left to the right clearance.
    p.set(34, 0).opening(2, 0, 0, 0, 0);
    e = marked(p);
    EXPECT_EQ(columnswith(*e, 28, 200, 64), span(3, 198));
}

TEST_F(PanelExpand, OpeningWithoutWidthGetsNoExtras) {
    Panel p;
    p.size(200, 100, 0).opening(1, 0, 20, 50, 30);
    auto e = marked(p);
    EXPECT_EQ(e->openingcount, 1);
    // A height alone makes the opening count, but with no width all four of its inputs are
    // cleared, so nothing is voided and no bars are placed around it.
    EXPECT_EQ(e->in[13] + e->in[14] + e->in[15] + e->in[16], 0);
    EXPECT_TRUE(voidcells(*e, 1, 100, 1, 200).empty());
    for (int64_t r = 1; r <= 100; ++r) EXPECT_TRUE(columnswith(*e, r, 200, 64 | 128).empty()) << r;
}

// ---- Runs and the run table ----

TEST_F(PanelExpand, ShortRunsAreNotStored) {
    Panel p;
    // The columns are only 3 cells long, too short to be stored, so the blank item stays in the
    // table.
    p.size(40, 3, 0).set(33, 2).set(9, 12).set(7, 5);
    Result r = expand(p);
    ASSERT_EQ(r.runs.size(), 1u);
    EXPECT_EQ(r.runs[0].count, 0);
    EXPECT_EQ(r.runs[0].kind, 0);

    // Prompt 21 sets a least length. The columns are now 20 long and fall short of 24; at exactly
    // 20, in the next step, they are kept.
    p.size(40, 20, 0).set(21, 24);
    r = expand(p);
    ASSERT_EQ(r.runs.size(), 1u);
    EXPECT_EQ(r.runs[0].count, 0);

    p.set(21, 20);
    r = expand(p, true);
    // The mat columns are 3, 15, 27 and the closing one at 38.
    EXPECT_EQ(r.runs.size(), 4u);
    EXPECT_EQ(r.runs[0].length, 20);
}

TEST_F(PanelExpand, ACellMarkedTwiceCarriesIntoTheNextBit) {
    // Both mat columns fall on column 4: its cells hold 8, which the bottom
    // edge bar's reading of row 1 takes as its own, and the rest of the
    // column is read as two runs.
    Panel p;
    p.size(7, 40, 0).set(33, 3).set(9, 1).set(7, 5);
    // The first position, 0 + 3 + 1, and the last, 7 - 0 - 3, are both 4. Rows 2 to 40 are left
    // for the column, which gives the length of 39.
    const Result r = expand(p, true);
    ASSERT_EQ(r.runs.size(), 2u);
    for (const Panelrun& run : r.runs) {
        EXPECT_EQ(run.kind, 4);
        EXPECT_EQ(run.x1, 4);
        EXPECT_EQ(run.y1, 2);
        EXPECT_EQ(run.length, 39);
    }
}

TEST_F(PanelExpand, PanelWithoutBarsKeepsTheCallersItem) {
    Panel p;
    // Spacings without bar sizes mark no bars.
    p.size(120, 96, 2).set(8, 12).set(9, 12);
    const Result r = expand(p);
    ASSERT_EQ(r.runs.size(), 1u);
    EXPECT_EQ(r.runs[0].count, 0);
    EXPECT_EQ(r.openings, 0);
}

TEST_F(PanelExpand, PositionCodesOfMatRuns) {
    Panel p;
    p.size(120, 96, 2).set(33, 3).set(8, 12).set(9, 12).set(6, 5).set(7, 5).opening(1, 24, 24, 48, 36);
    const Result r = expand(p, true);
    EXPECT_EQ(r.openings, 1);
    // A bar cut by the opening gives several runs on one line, so the key needs the first cell as
    // well. The grown opening covers columns 47 to 74 and rows 35 to 62: column 54 gives runs
    // starting at rows 3 and 63, and row 42 gives runs starting at columns 3 and 75.
    std::map<std::pair<int32_t, int32_t>, int32_t> vertical;  // (column, first row) -> code
    std::map<std::pair<int32_t, int32_t>, int32_t> horizontal;
    for (const Panelrun& run : r.runs) {
        if (run.kind == 4) vertical[{run.x1, run.y1}] = run.position;
        if (run.kind == 32) horizontal[{run.y1, run.x1}] = run.position;
    }
    struct Case {
        const char* what;
        std::map<std::pair<int32_t, int32_t>, int32_t>& runs;
        int32_t line, first, code;
    } cases[] = {
        {"left of the openings", vertical, 42, 3, 4},  {"right of them", vertical, 114, 3, 6},
        {"below the opening", vertical, 54, 3, 1},     {"above the opening", vertical, 54, 63, 3},
        {"full width below", horizontal, 30, 3, 1},    {"full width above", horizontal, 66, 3, 3},
        {"from the left edge", horizontal, 42, 3, 4},  {"to the right edge", horizontal, 42, 75, 6},
    };
    for (const Case& c : cases) {
        const auto found = c.runs.find({c.line, c.first});
        ASSERT_NE(found, c.runs.end()) << c.what;
        EXPECT_EQ(found->second, c.code) << c.what;
    }

    // All openings knockouts: no extents, every mat run code 0.
    p.knockouts = "1";
    // Counts the runs checked, so that the loop cannot pass by finding no mat runs.
    int matruns = 0;
    for (const Panelrun& run : expand(p, true).runs)
        if (run.kind == 4 || run.kind == 32) {
            ++matruns;
            EXPECT_EQ(run.position, 0);
        }
    EXPECT_GT(matruns, 0);

    // No openings at all: code 0 too.
    p.opening(1, 0, 0, 0, 0);
    for (const Panelrun& run : expand(p, true).runs) EXPECT_EQ(run.position, 0);
}

TEST_F(PanelExpand, RunsInThePeakAreCodeSeven) {
    Panel p;
    p.size(120, 96, 2).set(33, 3).set(8, 12).set(6, 5).set(48, 24).set(49, 60).opening(1, 24, 24, 48, 36);
    bool above = false;
    for (const Panelrun& run : expand(p, true).runs) {
        // Only runs above the panel's side height of 96 are checked. They also lie above the
        // opening, which would give code 3 in a flat panel, so code 7 takes precedence there.
        if (run.kind != 32 || run.y1 <= 96) continue;
        above = true;
        EXPECT_EQ(run.position, 7) << run.y1;
        // The run has to start at the slope instead of the left clearance: at row 102 the roof is
        // first reached at column 15, since 6 rows of rise take 6 * 60 / 24 columns.
        EXPECT_GT(run.x1, 5) << run.y1;
    }
    EXPECT_TRUE(above);
}

TEST_F(PanelExpand, EngineMergeOfEqualRuns) {
    struct Case {
        std::vector<std::pair<int32_t, int32_t>> runs;  // (length, position), all one kind
        std::vector<int32_t> counts;
    } cases[] = {
        {{{90, 4}, {90, 4}, {90, 4}, {90, 4}, {90, 4}}, {5, 0, 0, 0, 0}},
        {{{90, 1}, {90, 2}, {90, 1}}, {2, 1, 0}},
        {{{90, 1}, {91, 1}, {90, 1}}, {2, 1, 0}},
        {{{90, 1}, {90, 2}, {90, 2}, {90, 2}, {90, 1}}, {1, 3, 0, 0, 1}},
        {{{90, 1}, {90, 3}, {90, 1}, {90, 3}}, {2, 2, 0, 0}},
    };
    // Runs join when length and position agree, and an absorbed run keeps its slot with count 0.
    // One unlike run between two equal ones is passed over, but in the fourth case the three
    // between them keep the outer two apart.
    for (const Case& c : cases) {
        std::vector<Panelrun> runs;
        for (auto [length, position] : c.runs) runs.push_back({4, length, position, 1, 0, 0, 0, 0});
        functioncodes::mergeequalruns(runs);
        std::vector<int32_t> counts;
        for (const Panelrun& run : runs) counts.push_back(run.count);
        EXPECT_EQ(counts, c.counts);
    }
    // Another kind stops the merge.
    std::vector<Panelrun> runs{{4, 90, 4, 1}, {32, 90, 4, 1}, {4, 90, 4, 1}};
    functioncodes::mergeequalruns(runs);
    // The two checks hold together only if the first run has count 2 and the third 0, so these
    // equal runs of kind 4 join across the single run of kind 32.
    EXPECT_EQ(runs[0].count + runs[2].count, 2);
    EXPECT_EQ(runs[2].count, 0);

    // Through the expansion: equal full-height columns left of the opening become one item.
    Panel p;
    p.size(240, 96, 2).set(33, 3).set(9, 12).set(7, 5).opening(1, 24, 24, 60, 36);
    const Result r = expand(p);
    ASSERT_GE(r.runs.size(), 5u);
    std::vector<int32_t> counts;
    for (std::size_t i = 0; i < 5; ++i) counts.push_back(r.runs[i].count);
    // The opening grows to columns 59 to 86. The mat columns at 6, 18, 30, 42 and 54 lie to its
    // left with the same length and code, so the first takes all five.
    EXPECT_EQ(counts, (std::vector<int32_t>{5, 0, 0, 0, 0}));
    EXPECT_EQ(r.runs[0].position, 4);
}

TEST_F(PanelExpand, LengthsBackInTheStoredUnit) {
    struct Case {
        bool metric, estimating;
        int32_t width, height, length, top;
    } cases[] = {
        {true, false, 3000, 2500, 2500, 2500},
        {false, true, 1200, 1000, 1000, 250},
        {false, false, 300, 250, 250, 250},
    };
    for (const Case& c : cases) {
        app::state().core.lengthmetric = c.metric;
        app::state().core.modeestimating = c.estimating;
        Panel p;
        // Only the vertical edge bars are sized, which gives one run of kind 1 and one of kind 2;
        // being of different kinds they do not merge.
        p.size(c.width, c.height, 0).set(5, 5);
        const Result r = expand(p);
        ASSERT_EQ(r.runs.size(), 2u);
        EXPECT_EQ(r.runs[0].kind, 1);
        EXPECT_EQ(r.runs[0].length, c.length);
        // In metric both the length and the end row come back in millimetres. In estimating only
        // the length is turned back to quarter inches, 250 * 4 = 1000, and the end row stays at
        // 250 inches.
        EXPECT_EQ(r.runs[0].y2, c.top);
        EXPECT_EQ(r.runs[0].count, 1);
    }
}

TEST_F(PanelExpand, TableInKindOrder) {
    Panel p;
    p.size(240, 120, 2).set(33, 3).set(8, 12).set(9, 12);
    for (int prompt : {4, 5, 6, 7}) p.set(prompt, 5);
    p.opening(1, 24, 24, 48, 36).opening(2, 30, 20, 40, 60);
    const Result r = expand(p, true);
    std::vector<int32_t> kinds;
    for (const Panelrun& run : r.runs)
        if (kinds.empty() || kinds.back() != run.kind) kinds.push_back(run.kind);
    // The edge and mat bars give the kinds up to 32, opening 1 gives 64 and 128, and opening 2
    // gives 256 and 512. A kind that turned up again later in the table would appear twice in this
    // list.
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 2, 4, 8, 16, 32, 64, 128, 256, 512}));
    EXPECT_EQ(r.openings, 2);
    // Within a vertical kind column by column, bottom to top.
    int pairs = 0;
    for (std::size_t i = 1; i < r.runs.size(); ++i)
        if (r.runs[i].kind == 4 && r.runs[i - 1].kind == 4) {
            ++pairs;
            EXPECT_TRUE(std::pair(r.runs[i - 1].x1, r.runs[i - 1].y1) < std::pair(r.runs[i].x1, r.runs[i].y1));
        }
    EXPECT_GT(pairs, 0);
}

TEST_F(PanelExpand, GroupingForDrawing) {
    // The runs are taken by value because grouping sorts them and changes their counts, and the
    // same list is used again for the next case.
    auto grouped = [](std::vector<Panelrun> runs, bool zones, functioncodes::Panelzones table) {
        functioncodes::groupmatruns(runs, 4, zones, table);
        std::vector<std::pair<int32_t, int32_t>> out;  // (x1, count) in the sorted order
        for (const Panelrun& run : runs) out.push_back({run.x1, run.count});
        return out;
    };
    functioncodes::Panelzones table{};
    table[0] = {10, 40};
    const std::vector<Panelrun> equal{{4, 90, 0, 1, 54, 3, 54, 92}, {4, 90, 0, 1, 30, 3, 30, 92}};
    using Pairs = std::vector<std::pair<int32_t, int32_t>>;
    EXPECT_EQ(grouped(equal, false, table), (Pairs{{30, 2}, {54, 0}}));
    // With the zones flag on, the table entry keeps the bars at 30 and 54 apart; in the check
    // before it the same entry has no effect because the flag is off.
    EXPECT_EQ(grouped(equal, true, table), (Pairs{{30, 1}, {54, 1}}));
    // A bar of another length between them ends the group.
    std::vector<Panelrun> interrupted = equal;
    interrupted.push_back({4, 40, 0, 1, 42, 50, 42, 89});
    // The shorter bar sorts last although its column, 42, lies between the other two, so the
    // grouping has to look at where the bars stand and not only at their neighbours in the list.
    EXPECT_EQ(grouped(interrupted, false, table), (Pairs{{30, 1}, {54, 1}, {42, 1}}));

    // Through the expansion with a zone between two equal columns.
    Panel p;
    // The mat columns are 6, 30, 54, 78, 102 and 115, and the zone covers 40 to 44. No bar is lost
    // to it, but it splits the equal columns into two groups.
    p.size(120, 96, 2).set(33, 3).set(9, 24).set(7, 5).zones({4, 40});
    Result r = expand(p, true, true);
    int32_t items = 0;
    // Only items with a count are tallied, since the runs absorbed into a group stay in the table
    // with 0.
    for (const Panelrun& run : r.runs) items += run.kind == 4 && run.count > 0;
    EXPECT_EQ(items, 2);
    p.line.dim[9] = 0;
    // The widths have to go along with the switch: with zones off, the 4 and 40 left in these
    // slots would be read as the width and height of opening 5.
    p.line.dim[1] = p.line.dim[2] = 0;
    r = expand(p, true, true);
    items = 0;
    for (const Panelrun& run : r.runs) items += run.kind == 4 && run.count > 0;
    EXPECT_EQ(items, 1);
}

}  // namespace
