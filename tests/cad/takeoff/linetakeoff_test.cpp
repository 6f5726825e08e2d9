// The line family drawn over its outline: the side the bars run along,
// the split and count of each code, the callout that stands for all bars
// of a direction, the two directions of a grid, the masonry merge of a
// short top length in quarter inches, the bars of varying length, and an
// outline of the wrong kind.
#include <gtest/gtest.h>

#include "app/state/state.h"
#include "cad/preferences/cadsettings.h"
#include "cad/takeoff/areatakeofftest.h"
#include "support/detailingsetup.h"

namespace {

using datafiles::Barline;

class LineTakeoff : public testsupport::AreaTakeoffTest {};

TEST_P(LineTakeoff, OneBarAlongTheSideNearestItsLength) {
    const Barline l = fline("LINE", {{1, 960}, {2, 480}, {3, 48}, {4, 2880}, {5, 120}});
    takeoff(l, *structure(l));
    ASSERT_EQ(runs.size(), 1u);
    const Run& r = runs[0];
    EXPECT_EQ((std::vector<double>{r.x1, r.y1, r.x2, r.y2}), (std::vector<double>{0, 0, 240, 0}));
    EXPECT_EQ((std::vector<double>{r.runlength, r.stock, r.lap, r.full, r.last, r.spacing, r.size, r.angle}),
              (std::vector<double>{240, 720, 30, 0, 240, 12, 5, 0}));
    EXPECT_EQ(r.diameter, 0.625);
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(r.farcoord, 0);
    EXPECT_EQ(readbackpieces("LINE.DXF"), 1);
    EXPECT_EQ(labels, (std::set<std::string>{"20-00"}));

    // Line 84: the callout stands for all 11 bars and reaches the last one.
    cad::cadsettings().cadopt084 = true;
    clear();
    takeoff(l, *structure(l));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].count, 11);
    EXPECT_EQ(runs[0].farcoord, 120);

    // Laid the other way, the bar stands up; its group reaches across in x.
    // The code is read whatever its case and blanks.
    clear();
    Barline lower = l;
    lower.code = "line";
    takeoff(lower, *structure(l, 0, 0, 0, 0));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ((std::vector<double>{runs[0].x1, runs[0].y1, runs[0].x2, runs[0].y2}),
              (std::vector<double>{0, 0, 0, 240}));
    EXPECT_EQ(runs[0].farcoord, 120);
}

TEST_P(LineTakeoff, PositionsClearancesAndHooks) {
    // Three bars a direction, 2-inch clearance, 6-inch hooks at both ends
    // of a 180-degree kind, a run longer than the stock.
    cad::cadsettings().cadopt014 = 3;
    const Barline l = fline("LINE", {{1, 3840}, {2, 480}, {3, 48}, {4, 2880}, {5, 120}, {7, 24}, {8, 24},
                                     {9, 8}, {10, 1}});
    takeoff(l, *structure(l));
    ASSERT_EQ(runs.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(runs[i].x1, 2);
        EXPECT_EQ(runs[i].x2, 958);
        EXPECT_NEAR(runs[i].y1, 2 + i * 11.6, 1e-9);
        EXPECT_EQ(runs[i].runlength, 956);
        EXPECT_EQ(runs[i].starthook, 6);
        EXPECT_EQ(runs[i].endhook, 6);
        EXPECT_EQ(runs[i].hookmode, 1);
        EXPECT_EQ(runs[i].full, 1);
        EXPECT_EQ(runs[i].count, 0);  // line 84 asks for one bar a direction
    }

    // An end allowance of half the spacing (settings lines 444, 445) moves
    // the first and last bars 6 inches further in: 10 bars over 104 inches.
    testsupport::setting(444, "0.5");
    testsupport::setting(445, "GRID LINE");
    clear();
    takeoff(l, *structure(l));
    ASSERT_EQ(runs.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(runs[i].y1, 8 + i * 104.0 / 9, 1e-9);
    EXPECT_EQ(runs[0].x1, 2);
}

TEST_P(LineTakeoff, AGridDrawsBothWays) {
    cad::cadsettings().cadopt084 = true;
    const Barline grid = fline("GRID", {{1, 960}, {2, 480}, {3, 48}, {4, 2880}, {5, 120}});
    takeoff(grid, *structure(grid));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ((std::vector<double>{runs[0].x2, runs[0].y2, runs[0].runlength, runs[0].spacing}),
              (std::vector<double>{240, 0, 240, 12}));
    EXPECT_EQ(runs[0].count, 11);
    EXPECT_EQ((std::vector<double>{runs[1].x1, runs[1].y1, runs[1].x2, runs[1].y2, runs[1].runlength}),
              (std::vector<double>{0, 0, 0, 120, 120}));
    EXPECT_EQ(runs[1].count, 21);
    EXPECT_EQ(runs[1].farcoord, 240);
    EXPECT_EQ(runs[1].size, 5);
    EXPECT_EQ(readbackpieces("GRID.DXF"), 2);
    EXPECT_EQ(labels, (std::set<std::string>{"11-#5x20-00", "21-#5x10-00"}));

    // GRIX: the bars across have their own size, spacing, stock and lap.
    clear();
    const Barline grix = fline("GRIX", {{1, 960}, {2, 480}, {3, 48}, {4, 2880}, {5, 120}, {10, 6}, {11, 96},
                                        {12, 240}, {13, 40}});
    takeoff(grix, *structure(grix));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].size, 5);
    EXPECT_EQ((std::vector<double>{runs[1].size, runs[1].stock, runs[1].lap, runs[1].spacing, runs[1].diameter}),
              (std::vector<double>{6, 60, 10, 24, 0.75}));
    EXPECT_EQ(runs[1].count, 11);

    // A spacing wider than the span across: no bar that way.
    clear();
    const Barline wide = fline("GRID", {{1, 960}, {2, 480}, {3, 1200}, {4, 2880}, {5, 120}});
    takeoff(wide, *structure(wide));
    EXPECT_TRUE(runs.empty());
}

TEST_P(LineTakeoff, AWallsShortTopPieceJoinsTheBarBelowByQuarterInches) {
    // Wall 300 inches: stock 132 (lift 120 + lap 12), 2 full bars and 60;
    // the 48 inches beyond the lap join the bar below when line 396 allows 48.
    cad::cadsettings().cadopt084 = true;
    const Barline l = fline("CMUV", {{1, 1200}, {3, 480}, {4, 48}, {6, 480}, {7, 48}});
    struct Case {
        int32_t line396, line460;
        double full, last;
    };
    for (const Case& c : {Case{12, 0, 2, 60}, Case{48, 0, 1, 180}, Case{0, 179, 2, 60}, Case{0, 180, 1, 180}}) {
        SCOPED_TRACE(c.line396 * 1000 + c.line460);
        app::state().settings.opt396 = c.line396;
        app::state().settings.opt460 = c.line460;
        clear();
        takeoff(l, *structure(l));
        ASSERT_EQ(runs.size(), 1u);
        const Run& r = runs[0];
        EXPECT_EQ((std::vector<double>{r.x1, r.y1, r.x2, r.y2}), (std::vector<double>{0, 0, 0, 300}));
        EXPECT_EQ((std::vector<double>{r.stock, r.lap, r.full, r.last, r.spacing}),
                  (std::vector<double>{132, 12, c.full, c.last, 12}));
        EXPECT_EQ(r.count, 11);
        EXPECT_EQ(r.farcoord, 120);
    }

    // Metric: 300 mm beyond the lap is 47 quarter inches, within 12 inches.
    app::state().core.lengthimperial = false;
    app::state().settings.opt396 = 12;
    app::state().settings.opt460 = 0;
    clear();
    const Barline metric = fline("CMUV", {{1, 3000}, {3, 1200}, {4, 300}, {6, 1200}, {7, 300}});
    takeoff(metric, *structure(metric));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ((std::vector<double>{runs[0].stock, runs[0].full, runs[0].last}), (std::vector<double>{1500, 1, 1800}));

    // A top hook: a wall of whole lifts gets a last bar of the lap's length
    // (line 460 keeps it from joining the bar below); the hook goes to the
    // top end only.
    app::state().core.lengthimperial = true;
    app::state().settings.opt460 = 1;
    clear();
    const Barline hooked = fline("CMUV", {{1, 912}, {3, 480}, {4, 48}, {6, 432}, {7, 48}, {9, 40}});
    takeoff(hooked, *structure(hooked));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ((std::vector<double>{runs[0].full, runs[0].last, runs[0].starthook, runs[0].endhook}),
              (std::vector<double>{2, 12, 0, 10}));
}

TEST_P(LineTakeoff, BarsOfVaryingLength) {
    const Barline l = fline("VARY", {{1, 480}, {2, 960}, {3, 480}, {4, 48}, {5, 2880}, {6, 120}});
    cad::cadsettings().cadopt084 = true;  // not for VARY
    takeoff(l, *structure(l));
    ASSERT_EQ(runs.size(), 11u);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(runs[i].runlength, 120 + 12.0 * i);
        EXPECT_EQ(runs[i].last, 120 + 12.0 * i);
        EXPECT_EQ(runs[i].x1, 12.0 * i);
        EXPECT_EQ(runs[i].x2, runs[i].x1);
        EXPECT_EQ(runs[i].count, 0);
    }
    // Line 40 limits the bars drawn.
    cad::cadsettings().cadopt040 = 3;
    clear();
    takeoff(l, *structure(l));
    EXPECT_EQ(runs.size(), 3u);
}

TEST_P(LineTakeoff, AnOutlineOfTheWrongKindDrawsNothing) {
    const Barline l = fline("LINE", {{1, 960}, {2, 480}, {3, 48}, {4, 2880}, {5, 120}});
    auto circle = cad::pickentityfrom(*doc->AddCircle({10, 10, 0}, 50), {10, 10, 0});
    auto triangle = cad::pickentityfrom(*doc->AddLightWeightPolyline({{0, 0}, {240, 0}, {0, 120}}, true), {0, 0, 0});
    auto point = cad::Pickentity::point(0, 0);
    for (const auto* at : {circle.get(), triangle.get(), point.get()}) {
        takeoff(l, *at);
        EXPECT_TRUE(runs.empty());
    }
}

AREA_BOTH_PROGRAMS(LineTakeoff);

}  // namespace
