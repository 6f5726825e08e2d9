// The run lengths of a range position: crossings paired in order along the
// run, ends pulled in by the start, end and general clearances, the
// crossing and extent checks, the minimum length in inches, the stock
// split and quarter-inch remainder, the same-length grouping, the hooks at
// openings, the flags and counters each record takes; and a position of a
// drawn structure with an opening taken end to end under both programs.
#include "cad/takeoff/rangsegments.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/state/state.h"
#include "cad/entities/cadentitytest.h"
#include "cad/picks/picksource.h"
#include "cad/preferences/cadsettings.h"
#include "cad/takeoff/areatakeoffs.h"
#include "cad/takeoff/takeoffstate.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using Rows = cad::Crossingrows;

class RangPieces : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().core.lengthimperial = true;
        cad::takeoffstate().unitsperinch = cad::takeoffstate().unitsperdrawingunit = 4;
        cad::cadsettings().cadopt015 = 1;
        cad::cadsettings().cadopt017 = 0;
        line = testsupport::BarlineBuilder().code("RANG");
        d.directionindex = 1;
        d.runstartclear = d.runendclear = 2;
        d.stock = 480;
        d.lap = 30;
        d.barsize = 5;
        d.spacing = 12;
        source = {&line, 7, 3, &d, 1.5, {0, 0, 120, 60}};
    }
    // The lengths the crossings give, as a new direction.
    std::vector<cad::Runpiecerecord> pieces(const Rows& rows, double runindex = 1) {
        cad::Rangpieces p;
        cad::rangrunpieces(source, runindex, rows, static_cast<int16_t>(rows.size()), p);
        return p.pieces;
    }
    // Horizontal crossings at y = 30 from (x, opening) pairs.
    static Rows along(std::vector<std::pair<double, bool>> xs) {
        Rows rows;
        for (auto [x, opening] : xs) rows.push_back({x, 30, opening ? -1.0 : 0.0});
        return rows;
    }
    datafiles::Barline line;
    cad::Rangdirection d;
    cad::Rangpiecesource source;
};

TEST_F(RangPieces, PairsAndClearances) {
    auto p = pieces(along({{0, false}, {40, true}, {60, true}, {120, false}}));
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ((std::vector<double>{p[0].x1, p[0].y1, p[0].x2, p[0].y2, p[0].piecelen}),
              (std::vector<double>{2, 30, 38.5, 30, 36.5}));
    EXPECT_EQ(p[0].pieceindex, 1);
    EXPECT_EQ((std::vector<double>{p[1].x1, p[1].x2, p[1].piecelen}), (std::vector<double>{61.5, 118, 56.5}));
    EXPECT_EQ(p[1].pieceindex, 3);
    EXPECT_EQ(p[0].fcnlineindex, 7);
    EXPECT_EQ(p[0].fcncallno, 3);
    EXPECT_EQ(p[0].stocklen, 480);
    EXPECT_EQ(p[0].spacing, 12);
    EXPECT_EQ(p[0].remainderlen, 36);

    // Three crossings: one length, its end at the general clearance.
    p = pieces(along({{120, false}, {0, false}, {40, false}}));
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ((std::vector<double>{p[0].x1, p[0].x2}), (std::vector<double>{2, 38.5}));
    EXPECT_TRUE(pieces(along({{0, false}})).empty());
    // Two crossings at one place: no length and no trace.
    EXPECT_TRUE(pieces(along({{40, false}, {40, false}})).empty());
    EXPECT_EQ(cad::takeoffstate().rangpiecenumber, 2 + 1);
}

TEST_F(RangPieces, KthCrossingKeepsRowOrderOfEquals) {
    const Rows rows{{5, 1, 0}, {3, 2, -1}, {5, 3, 0}};
    double x = 0, y = 0;
    bool opening = false;
    ASSERT_TRUE(cad::kthcrossing(1, rows, x, y, 1, opening));
    EXPECT_EQ((std::vector<double>{x, y}), (std::vector<double>{3, 2}));
    EXPECT_TRUE(opening);
    ASSERT_TRUE(cad::kthcrossing(2, rows, x, y, 1, opening));
    EXPECT_EQ(y, 1);
    ASSERT_TRUE(cad::kthcrossing(3, rows, x, y, 1, opening));
    EXPECT_EQ(y, 3);
    EXPECT_FALSE(opening);
    ASSERT_TRUE(cad::kthcrossing(1, rows, x, y, 2, opening));
    EXPECT_EQ(y, 1);
    EXPECT_FALSE(cad::kthcrossing(4, rows, x, y, 1, opening));
}

TEST_F(RangPieces, ChecksAndTheMinimumLength) {
    auto& ts = cad::takeoffstate();
    // Shorter than its clearances: the ends pass each other, length 0.
    const Rows shortrun = along({{0, false}, {1.5, false}});
    cad::cadsettings().cadopt017 = 2;
    EXPECT_TRUE(pieces(shortrun).empty());
    EXPECT_EQ(ts.ranghorzruncount + ts.ranghorzruncountopenings + ts.rangpiecenumber, 0);
    cad::cadsettings().cadopt017 = 1;
    auto p = pieces(shortrun);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].piecelen, 0);
    EXPECT_EQ(p[0].fullbars + p[0].remainderlen, 0);

    // An end outside the box: length 0; a negative clearance moves the end
    // outward and no end is checked against the box.
    const Rows outside = along({{-10, false}, {50, false}});
    EXPECT_EQ(pieces(outside)[0].piecelen, 0);
    d.runstartclear = -2;
    p = pieces(outside);
    EXPECT_EQ((std::vector<double>{p[0].x1, p[0].x2, p[0].piecelen}), (std::vector<double>{-12, 48, 60}));

    // Metric: the minimum is still inches; 500 mm is under 23 inches.
    source.box.right = 2000;
    app::state().core.lengthimperial = false;
    ts.unitsperdrawingunit = 1;
    d.runstartclear = d.runendclear = 0;
    cad::cadsettings().cadopt017 = 24;
    EXPECT_TRUE(pieces(along({{0, false}, {500, false}})).empty());
    EXPECT_EQ(pieces(along({{0, false}, {600, false}})).size(), 1u);
}

TEST_F(RangPieces, StockSplitAndQuarterInchRemainder) {
    d.runstartclear = d.runendclear = 0;
    source.box.right = 2000;
    auto p = pieces(along({{0, false}, {1000, false}}));
    EXPECT_EQ((std::vector<double>{p[0].fullbars, p[0].remainderlen}), (std::vector<double>{2, 100}));
    line.dfinputs[35] = 1;
    EXPECT_EQ(pieces(along({{0, false}, {10.9, false}}))[0].remainderlen, 10.75);
    EXPECT_EQ(pieces(along({{0, false}, {10.05, false}}))[0].remainderlen, 10);
    EXPECT_EQ(pieces(along({{0, false}, {10.6, false}}))[0].remainderlen, 10.5);
    // Metric lengths keep the remainder as split.
    app::state().core.lengthimperial = false;
    d.stock = 6000;
    cad::takeoffstate().unitsperdrawingunit = 1;
    EXPECT_EQ(pieces(along({{0, false}, {500.9, false}}))[0].remainderlen, 500);
    // No stock: no bars.
    d.stock = 0;
    p = pieces(along({{0, false}, {500, false}}));
    EXPECT_EQ((std::vector<double>{p[0].fullbars, p[0].remainderlen, p[0].hookedstocklen}),
              (std::vector<double>{0, 0, 0}));
}

TEST_F(RangPieces, SameLengthsGroup) {
    cad::cadsettings().cadopt015 = 3;
    cad::Rangpieces p;
    const Rows rows = along({{0, false}, {54, false}});
    for (int run = 1; run <= 5; ++run) {
        cad::rangrunpieces(source, run, rows, 2, p);
        EXPECT_EQ(p.repeats[1], run - 1);
    }
    ASSERT_EQ(p.pieces.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(p.pieces[i].grouped, i >= 3) << "run " << i + 1;
    EXPECT_EQ(p.lastlength[1], 50);
    // A zero-length pair and a length under the minimum leave the memory.
    cad::cadsettings().cadopt017 = 60;
    cad::rangrunpieces(source, 6, along({{0, false}, {0, false}}), 2, p);
    cad::rangrunpieces(source, 6, along({{0, false}, {30, false}}), 2, p);
    EXPECT_EQ(p.pieces.size(), 5u);
    EXPECT_EQ(p.repeats[1], 4);
    EXPECT_EQ(p.lastlength[1], 50);
    cad::cadsettings().cadopt017 = 0;
    // A different length starts again.
    cad::rangrunpieces(source, 6, along({{0, false}, {60, false}}), 2, p);
    EXPECT_EQ(p.repeats[1], 0);

    cad::cadsettings().cadopt015 = 1;
    cad::Rangpieces once;
    for (int run = 1; run <= 4; ++run) cad::rangrunpieces(source, run, rows, 2, once);
    for (const auto& r : once.pieces) EXPECT_FALSE(r.grouped);

    // Rows past 100 are never grouped and leave no memory.
    cad::cadsettings().cadopt015 = 2;
    d.runstartclear = d.runendclear = 0;
    source.generalclear = 0;
    Rows many;
    for (int i = 0; i < 204; ++i) many.push_back({i * 0.5, 30, 0});
    cad::Rangpieces wide;
    for (int run = 1; run <= 3; ++run) cad::rangrunpieces(source, run, many, 204, wide);
    ASSERT_EQ(wide.pieces.size(), 306u);
    EXPECT_TRUE(wide.pieces[204 + 49].grouped);  // row 99 of run 3
    EXPECT_FALSE(wide.pieces[204 + 50].grouped);  // row 101
}

TEST_F(RangPieces, HooksAtOpenings) {
    line.dfinputs[6] = 24;  // 6 inches at the bottom
    line.dfinputs[7] = 24;
    line.dfinputs[24] = 2;
    d.directionindex = 2;
    const Rows up{{50, 0, 0}, {50, 20, -1}};
    auto p = pieces(up);
    EXPECT_EQ((std::vector<double>{p[0].hook1len, p[0].hook2len}), (std::vector<double>{6, 0}));
    EXPECT_TRUE(p[0].hookkindsdiffer);
    EXPECT_EQ(p[0].hookkind, 0);
    EXPECT_EQ(p[0].hookkind2, 2);

    d.directionindex = 1;
    line.dfinputs[4] = line.dfinputs[5] = 24;
    line.dfinputs[22] = 2;
    p = pieces(along({{0, false}, {40, true}}));
    EXPECT_EQ((std::vector<double>{p[0].hook1len, p[0].hook2len}), (std::vector<double>{6, 0}));
    EXPECT_FALSE(p[0].hookkindsdiffer);
    EXPECT_EQ(p[0].hookkind, 0);

    // An opening hook of 12 inches: the start on an opening takes it and
    // its kind, the plain kind goes to the end.
    line.dfinputs[20] = 1;
    line.dfinputs[21] = 48;
    p = pieces(along({{60, true}, {120, false}}));
    EXPECT_EQ((std::vector<double>{p[0].hook1len, p[0].hook2len}), (std::vector<double>{12, 6}));
    EXPECT_TRUE(p[0].hookkindsdiffer);
    EXPECT_EQ((std::vector<int32_t>{p[0].hookkind, p[0].hookkind2}), (std::vector<int32_t>{2, 1}));
    // Both ends on openings, no plain hooks: the split sees the opening
    // hooks and shares the 96-inch remainder and the lap between them.
    line.dfinputs[4] = line.dfinputs[5] = 0;
    source.box.right = 2000;
    p = pieces(along({{40, true}, {1040, true}}));
    EXPECT_EQ((std::vector<double>{p[0].hook1len, p[0].hook2len}), (std::vector<double>{12, 12}));
    EXPECT_FALSE(p[0].hookkindsdiffer);
    EXPECT_EQ(p[0].hookkind, 2);
    EXPECT_EQ((std::vector<double>{p[0].fullbars, p[0].remainderlen, p[0].hookedstocklen}),
              (std::vector<double>{2, 63, 63}));
}

TEST_F(RangPieces, FlagsAndCounters) {
    auto& ts = cad::takeoffstate();
    ts.rangfirstvertical = true;
    ts.rangvertspacingtext = "1'-0\"";
    d.directionindex = 2;
    cad::Rangpieces p;
    cad::rangrunpieces(source, 1, Rows{{10, 0, 0}, {10, 20, -1}, {10, 40, -1}, {10, 60, 0}}, 4, p);
    cad::rangrunpieces(source, 2, Rows{{22, 0, 0}, {22, 60, 0}}, 2, p);
    ASSERT_EQ(p.pieces.size(), 3u);
    EXPECT_TRUE(p.pieces[0].firstvertical);
    EXPECT_FALSE(p.pieces[1].firstvertical);
    EXPECT_FALSE(ts.rangfirstvertical);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p.pieces[i].piecenumber, i + 1);
    EXPECT_EQ(p.pieces[2].runindex, 2);
    EXPECT_EQ(p.pieces[2].vertspacingtext, "1'-0\"");
    EXPECT_EQ(ts.rangvertruncountopenings, 3);
    EXPECT_EQ(ts.rangvertruncount, 2);
    EXPECT_EQ(ts.ranghorzruncount + ts.ranghorzruncountopenings, 0);
}

class RangPosition : public testsupport::CadEntityTest {};

TEST_P(RangPosition, AScannedPositionWithAnOpening) {
    app::state().core.lengthimperial = true;
    cad::takeoffstate().unitsperdrawingunit = 4;
    auto box = [&](double x1, double y1, double x2, double y2) {
        auto e = ms().AddLightWeightPolyline({x1, y1, x2, y1, x2, y2, x1, y2});
        e.setClosed(true);
        return e;
    };
    const auto rectangle = box(0, 0, 120, 60);
    const auto opening = box(40, 20, 60, 40);
    const datafiles::Barline line = testsupport::BarlineBuilder().code("RANG");
    cad::Rangdirection d;
    d.directionindex = 1;
    d.runstartclear = d.runendclear = 2;
    d.stock = 480;
    const cad::Rangpiecesource source{&line, 0, 1, &d, 1.5, {0, 0, 120, 60}};
    cad::Rangpieces p;
    cad::Rangposition at;
    at.p = 1;
    at.startx = 0, at.endx = 120, at.starty = at.endy = 30;
    cad::rangposition(rectangle, {opening}, source, at, p);
    ASSERT_EQ(p.pieces.size(), 2u);
    EXPECT_NEAR(p.pieces[0].y1, 29.8, 1e-9);
    EXPECT_NEAR(p.pieces[0].x2, 38.5, 1e-9);
    EXPECT_NEAR(p.pieces[1].x1, 61.5, 1e-9);
    EXPECT_EQ(p.pieces[1].y1, 30);
    EXPECT_EQ(ms().Count(), 2);
    cad::takeoffdrawers() = cad::Takeoffdrawers{};
}

TEST_P(RangPosition, TheWholeTakeoffCountsItsRuns) {
    app::state().core.lengthimperial = true;
    auto& ts = cad::takeoffstate();
    ts.unitsperinch = ts.unitsperdrawingunit = 4;
    cad::cadsettings().cadopt121 = false;
    auto outline = ms().AddLightWeightPolyline({0, 0, 120, 0, 120, 60, 0, 60});
    outline.setClosed(true);
    auto opening = ms().AddLightWeightPolyline({40, 20, 60, 20, 60, 40, 40, 40});
    opening.setClosed(true);
    const auto pick = cad::pickentityfrom(*outline.engine(), {0, 0, 0});
    // Bars at 12 with a clearance of 1: vertical runs at x = 1, 13, ...,
    // 109, 119 (the one at 49 cut), horizontal at y = 1, 13, ..., 49, 59
    // (those at 25 and 37 cut).
    datafiles::Barline line = testsupport::BarlineBuilder().code("RANG");
    line.szgr = "5";
    line.dfinputs[1] = 48;
    line.dfinputs[2] = 2880;
    line.dfinputs[12] = 4;
    std::vector<datafiles::Barline> dwork(1);
    // The runs are counted, not drawn: no scan line may be left behind.
    cad::takeoffdrawers().runcallout = [](auto&&...) {};
    cad::rangtakeoff(*pick, line, 1, dwork, 0);
    EXPECT_EQ((std::vector<int32_t>{ts.rangvertruncount, ts.rangvertruncountopenings, ts.ranghorzruncount,
                                    ts.ranghorzruncountopenings}),
              (std::vector<int32_t>{11, 12, 6, 8}));
    EXPECT_EQ(ts.rangpiecenumber, 20);
    // The opening picked to be ignored: no run is cut.
    line.dim[1] = static_cast<int32_t>(std::stoul(opening.Handle(), nullptr, 16));
    cad::rangtakeoff(*pick, line, 1, dwork, 0);
    EXPECT_EQ((std::vector<int32_t>{ts.rangvertruncount, ts.rangvertruncountopenings, ts.ranghorzruncount,
                                    ts.ranghorzruncountopenings}),
              (std::vector<int32_t>{11, 11, 6, 6}));
    EXPECT_EQ(ms().Count(), 2);
    cad::takeoffdrawers() = cad::Takeoffdrawers{};
}

CAD_BOTH_PROGRAMS(RangPosition);

}  // namespace
