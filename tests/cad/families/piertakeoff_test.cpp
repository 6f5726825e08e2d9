// A DRPR line taken off at its outline: the elevation's representative
// bars, their hooks and the ties; the plan's tie, bar ends and hook legs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "bending/weights/standardlengths.h"
#include "cad/families/familytakeoffs.h"
#include "cad/families/familytest.h"
#include "cad/picks/picksource.h"
#include "functioncodes/inputs/promptlists.h"
#include "functioncodes/inputs/structuresizes.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;
using Inputs = std::map<int, int32_t>;
using Notes = std::map<int, std::string>;

// Bar diameter in drawing units from a US bar size: 8 gives 1, 6 gives 0.75 and 4 gives 0.5. The
// polylines take this as their constant width, so the width tells the tests which bar size a line
// belongs to.
double d(int size) { return functioncodes::lengthtocadunits(static_cast<int16_t>(size), true, true); }

// A drawn polyline: its width, two points and the bulge of its segment.
struct Drawn {
    // The bulge follows the usual polyline rule: 0 is a straight segment, 1 or -1 a half circle,
    // and a negative value runs clockwise from the first point to the second.
    double width, x1, y1, x2, y2, bulge;
    double length() const { return std::hypot(x2 - x1, y2 - y1); }
    double degrees() const {
        double a = std::atan2(y2 - y1, x2 - x1) * 180 / M_PI;
        // atan2 gives -180 to 180, so a leg straight down comes out as -90 and is turned into 270.
        // The small tolerance keeps a level line with rounding noise near 0 instead of near 360.
        return a < -1e-6 ? a + 360 : a;
    }
    // The bulge test matters because a half circle whose ends share an x would otherwise pass for
    // a straight bar.
    bool vertical() const { return std::abs(x1 - x2) < 1e-6 && bulge == 0; }
};

// Turned by angle degrees about (cx, cy).
std::pair<double, double> turned(double x, double y, double cx, double cy, double angle) {
    // The usual counterclockwise rotation: shift to the centre, turn, shift back. The point (1, 0)
    // turned by 90 about the origin lands on (0, 1).
    const double a = angle * M_PI / 180, c = std::cos(a), s = std::sin(a);
    return {cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c};
}

// Each test builds a line with pierline, runs takeoff on a fixed outline, then sorts what was
// drawn by view, width and shape. Nothing in the drawing names the bar group, so tests choose
// sizes that differ wherever groups must be told apart. Many checks go by index and so also fix
// the drawing order.
class PierTakeoff : public testsupport::FamilyTest {
protected:
    // A 40' pier 36" across with 3" covers and 3" clearances top and
    // bottom, eight #8 verticals, #4 ties of the blank type and no tie
    // zones, at the outline whose lowest corner is (100, 0).
    static Barline pierline(const Inputs& inputs, const Notes& notes = {}) {
        testsupport::BarlineBuilder builder;
        builder.code("DRPR").qty(1).size("8");
        // Lengths are in quarter inches: 1920 is 40 feet, 144 is 36 inches and 12 is 3 inches.
        // With the default scale of 4 they become inches in the drawing.
        const Inputs plain{{1, 1920}, {2, 12}, {3, 12}, {4, 144}, {5, 12}, {7, 8}, {8, 8}};
        for (const auto& [k, v] : plain) builder.dfinput(k, v);
        // The test's values go in after the plain ones, so a test that passes {7, 0} counts on the
        // later value for a prompt replacing the earlier one.
        for (const auto& [k, v] : inputs) builder.dfinput(k, v);
        Barline line = builder;
        line.callno = 7;
        // The text answers share one fixed-width note of 50 blanks, in which each prompt owns a
        // field found by position.
        std::string note(50, ' ');
        Notes all{{55, "4"}};
        // Overriding in the map rather than adding to it lets a test blank a default: {55, ""}
        // replaces the tie size "4" and leaves its field empty.
        for (const auto& [k, v] : notes) all[k] = v;
        for (const auto& [k, v] : all) {
            int16_t first = 0, width = 0;
            functioncodes::drprpromptpage(static_cast<int16_t>(k), first, width);
            const auto w = static_cast<std::size_t>(width);
            // The field's first column counts from 1, hence the minus one. The answer is padded
            // and then cut to exactly the field's width, so the note keeps its length and later
            // fields don't shift; an answer too long for its field is cut without notice.
            note.replace(static_cast<std::size_t>(first - 1), w, (v + std::string(w, ' ')).substr(0, w));
        }
        line.commentexpanded = note;
        return line;
    }
    void takeoff(Barline line, double scale = 4) {
        // The outline is always 36 wide and 480 high, whatever the inputs say. Tests with another
        // diameter or height therefore show which results come from the line's answers and not
        // from the picked shape.
        auto outline = cad::caddoc()->modelspace().AddLightWeightPolyline({100, 0, 136, 0, 136, 480, 100, 480});
        outline.setClosed(true);
        cad::drprtakeoff(7, scale, cad::Pickentity(outline, 0, 0), line);
        // The outline goes once the takeoff has used it, so that a saved drawing holds only what
        // the takeoff drew.
        outline.Delete();
    }
    // Polylines drawn, elevation (below split) or plan (above it).
    std::vector<Drawn> drawn(bool planview, double split = 500) const {
        std::vector<Drawn> found;
        for (platform::Entity* e : of(platform::EntityKind::LwPolyline)) {
            // Bars, legs, strokes and tie sides are all single segments, so a polyline with
            // another number of points is left out.
            if (e->vertices.size() != 2) continue;
            const auto& a = e->vertices[0];
            const auto& b = e->vertices[1];
            // A polyline counts as plan only if its lower end is above the split. The default of
            // 500 lies between the pier's top at 480 and the tie circle's lowest point at 546 - 15
            // = 531. A test with another pier height must pass its own split.
            if ((std::min(a.y, b.y) > split) != planview) continue;
            // Coordinates, width and bulge are rounded to four places here, which is why ofwidth
            // rounds the width it looks for as well: 0.09375 is found as 0.0938.
            found.push_back({r4(e->constwidth), r4(a.x), r4(a.y), r4(b.x), r4(b.y), r4(a.bulge)});
        }
        return found;
    }
    std::vector<Drawn> ofwidth(const std::vector<Drawn>& all, double width) const {
        std::vector<Drawn> found;
        for (const Drawn& p : all)
            if (std::abs(p.width - r4(width)) < 1e-6) found.push_back(p);
        return found;
    }
    // Bar ends in the plan: the centres of their circles.
    std::vector<std::pair<double, double>> ends(double radius) const {
        std::vector<std::pair<double, double>> found;
        // Unlike the polylines, circles are compared and returned unrounded, so callers pass the
        // exact radius.
        for (platform::Entity* e : of(platform::EntityKind::Circle))
            if (std::abs(e->radius - radius) < 1e-6) found.push_back({e->p1.x, e->p1.y});
        return found;
    }
    // The plan's centre for a 40' pier 36" across without a cap.
    const double xp = 118, yp = 1.1 * 480 + 18;
    // Radius of the tie circle in inches: 36 less two covers of 3 is 30, so 15.
    const double r0 = (144 - 24) / 2.0 / 4;
};

// ------------------------------------------------------------------ elevation

TEST_F(PierTakeoff, RepresentativeBarsByDiameter) {
    // Diameters are in quarter inches: 144, 72 and 40 are 36, 18 and 10 inches. At 18 inches only
    // group 1 still shows two bars, and only if it has more than one; at 10 inches each group
    // shows one.
    struct Case {
        int32_t diameter, qty1;
        std::vector<int> bars;  // groups 1, 2, centre, dowels
    };
    // Sizes 8, 6, 5 and 7 tell the groups apart.
    const std::vector<Case> cases = {{144, 8, {2, 2, 2, 2}}, {72, 8, {2, 1, 1, 1}}, {72, 1, {1, 1, 1, 1}},
                                     {40, 8, {1, 1, 1, 1}}};
    for (const Case& c : cases) {
        clear();
        takeoff(pierline({{4, c.diameter}, {7, c.qty1}, {19, 4}, {20, 6}, {31, 4}, {32, 5}},
                         {{56, "4"}, {57, "7"}, {58, "10-0"}}));
        // At 40 feet each bar is a single length, so counting vertical lines of one width counts
        // bars.
        const auto elevation = drawn(false);
        std::vector<int> bars;
        for (int size : {8, 6, 5, 7}) {
            int count = 0;
            for (const Drawn& p : ofwidth(elevation, d(size))) count += p.vertical() ? 1 : 0;
            bars.push_back(count);
        }
        EXPECT_EQ(bars, c.bars) << c.diameter << " " << c.qty1;
    }
}

TEST_F(PierTakeoff, MetricPierInMillimetres) {
    // The job's units and the stock lengths are set once, ahead of the loop; clear() between cases
    // is relied on to leave them alone.
    metricjob();
    stock(12000, 600);
    struct Case {
        int32_t diameter;
        std::vector<int> bars;  // of sizes 25 and 20
    };
    // 915 mm is three feet; 600 mm is under two.
    for (const Case& c : std::vector<Case>{{915, {2, 2}}, {600, {2, 1}}}) {
        clear();
        // The scale of 1 draws millimetres as they are. Every length in the plain line is replaced
        // here, since those defaults are quarter inches.
        takeoff(pierline({{1, 6000}, {2, 75}, {3, 75}, {4, c.diameter}, {5, 75}, {8, 25}, {19, 8}, {20, 20}},
                         {{55, "10"}}),
                1);
        // The split moves up with the 6000 high pier; the default of 500 would cut through the
        // elevation.
        const double split = 6000 + 50;
        std::vector<int> bars;
        for (int size : {25, 20}) {
            int count = 0;
            for (const Drawn& p : ofwidth(drawn(false, split), functioncodes::lengthtocadunits(size, false, false)))
                count += p.vertical() ? 1 : 0;
            bars.push_back(count);
        }
        EXPECT_EQ(bars, c.bars) << c.diameter;
        // The square tie's side takes the 25 mm inch: (D - 150 + 31.25) x 0.7071.
        const auto plan = drawn(true, split);
        // Stops the test before plan[0] is read from an empty list.
        ASSERT_GE(plan.size(), 4u);
        // The 31.25 is 1.25 inches of 25 mm, as the 5 in the imperial square tie test is 1.25
        // inches of 4 quarters. For 915 the side is 796.25 x 0.7071, about 563.
        EXPECT_NEAR(plan[0].length(), (c.diameter - 150 + 31.25) * 0.7071, 1e-3) << c.diameter;
    }
}

TEST_F(PierTakeoff, LengthLabelsOnTheOuterBarsOnly) {
    struct Case {
        Inputs inputs;
        std::size_t labels;
    };
    // One length a bar: the first bar of group 1, the last of group 2.
    const std::vector<Case> cases = {{{}, 1}, {{{19, 4}, {20, 6}}, 2}, {{{7, 0}, {31, 4}, {32, 5}}, 0}};
    for (const Case& c : cases) {
        clear();
        takeoff(pierline(c.inputs));
        EXPECT_EQ(texts().size(), c.labels);
    }
}

TEST_F(PierTakeoff, SecondBarStandsAtTheFarCoverWithItsLapsSideBySide) {
    // 100': one stock length and a shorter one in each bar.
    takeoff(pierline({{1, 4800}}));
    const double dd = d(8);
    const auto bars = ofwidth(drawn(false, 1300), dd);
    std::vector<Drawn> first, second;
    // Whatever is not at the left cover, x = 103, falls into the second list, so the two size
    // checks also catch a stray piece.
    for (const Drawn& p : bars) (std::abs(p.x1 - 103) < 1e-6 ? first : second).push_back(p);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    for (const auto* bar : {&first, &second}) {
        // For this pier the upper piece runs from 1197 down to 477. The lower one starts 24
        // higher, at 501, and ends at 3, which makes it 498 long, or 41'-6".
        EXPECT_NEAR((*bar)[0].y1, (4800 - 12) / 4.0, 1e-4);
        EXPECT_NEAR((*bar)[0].y1 - (*bar)[0].y2, 720, 1e-4);
        EXPECT_NEAR((*bar)[1].y1, (*bar)[0].y2 + 24, 1e-4);  // the 2'-0" lap
        EXPECT_NEAR((*bar)[1].y2, 3, 1e-4);
    }
    // With a diameter of 1 the upper piece is centred at 132.5, so its outer face touches the far
    // cover at 133. The lower piece stands 1.5 diameters further in, at 131. The left bar's two
    // pieces share x = 103 instead.
    EXPECT_NEAR(second[0].x1, 130 + 2.5 * dd, 1e-4);
    EXPECT_NEAR(second[1].x1, 130 + dd, 1e-4);
}

TEST_F(PierTakeoff, CouplersJoinLengthsEndToEnd) {
    // Prompt 12 set to 1 asks for couplers: the lower piece then starts where the upper one ends,
    // at 477, and not 24 higher.
    takeoff(pierline({{1, 4800}, {12, 1}}));
    auto first = ofwidth(drawn(false, 1300), d(8));
    std::erase_if(first, [](const Drawn& p) { return std::abs(p.x1 - 103) > 1e-6; });
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NEAR(first[1].y1, first[0].y2, 1e-4);
}

TEST_F(PierTakeoff, CapProjectionRaisesTheBarsAboveThePier) {
    takeoff(pierline({{9, 40}, {14, 24}}));
    auto first = ofwidth(drawn(false), d(8));
    std::erase_if(first, [](const Drawn& p) { return std::abs(p.x1 - 103) > 1e-6; });
    ASSERT_EQ(first.size(), 1u);
    // The projection of 24 quarters lifts the top to 480 + 6 = 486, with no top clearance taken
    // off. Only the bottom 3 is, so the bar is 483 long.
    EXPECT_NEAR(first[0].y1, 486, 1e-4);
    EXPECT_NEAR(first[0].y1 - first[0].y2, (1920 + 24 - 12) / 4.0, 1e-4);
}

TEST_F(PierTakeoff, HooksOfTheLeftBar) {
    const double dd = d(8);
    // Both lengths come from the standard tables in quarter inches: g is the leg of a bend near 90
    // degrees and j the width of a half circle hook.
    const double g = bending::standardlength(7, "2", 8, false) / 4.0;
    const double j = bending::standardlength(8, "1", 8, false) / 4.0;
    // The left bar's ends: 480 and 0 less the 3 inch clearances, at the left cover of 3.
    const double top = 477, bottom = 3, x = 103;
    struct Case {
        Inputs hooks;
        std::vector<Drawn> expected;  // beside the bar, in order
    };
    // An angle ending in 1 turns the hook to the left, the plain 90 or 180 to the right, and 135
    // is drawn like 90. A leg length of 0 means no hook at all. The half circles list their points
    // so that a clockwise arc passes above the top end and below the bottom one.
    const std::vector<Case> cases = {
        {{{15, 24}, {16, 181}}, {{dd, x - j, top, x, top, -1}}},
        {{{15, 24}, {16, 180}}, {{dd, x, top, x + j, top, -1}}},
        {{{15, 24}, {16, 90}}, {{dd, x, top, x + g, top, 0}}},
        {{{15, 24}, {16, 91}}, {{dd, x, top, x - g, top, 0}}},
        {{{15, 24}, {16, 135}}, {{dd, x, top, x + g, top, 0}}},
        {{{15, 0}, {16, 90}}, {}},
        {{{17, 24}, {18, 180}}, {{dd, x + j, bottom, x, bottom, -1}}},
        {{{17, 24}, {18, 181}}, {{dd, x, bottom, x - j, bottom, -1}}},
        {{{17, 24}, {18, 91}}, {{dd, x, bottom, x - g, bottom, 0}}},
    };
    for (const Case& c : cases) {
        clear();
        Inputs inputs = c.hooks;
        // One bar keeps only the left bar in the elevation; a second one would add hooks of its
        // own to the list.
        inputs[7] = 1;
        takeoff(pierline(inputs));
        auto hooks = drawn(false);
        // There are no tie zones in these cases, so what is left after the vertical bar goes is
        // hooks alone.
        std::erase_if(hooks, [](const Drawn& p) { return p.vertical(); });
        // The map is ordered by prompt, so its last entry is the hook's angle, which names the
        // failing case.
        ASSERT_EQ(hooks.size(), c.expected.size()) << c.hooks.rbegin()->second;
        for (std::size_t i = 0; i < hooks.size(); ++i) {
            const Drawn& h = hooks[i];
            const Drawn& e = c.expected[i];
            EXPECT_NEAR(h.x1, e.x1, 1e-4) << c.hooks.rbegin()->second;
            EXPECT_NEAR(h.y1, e.y1, 1e-4);
            EXPECT_NEAR(h.x2, e.x2, 1e-4) << c.hooks.rbegin()->second;
            EXPECT_NEAR(h.y2, e.y2, 1e-4);
            EXPECT_EQ(h.bulge, e.bulge);
            EXPECT_NEAR(h.width, r4(e.width), 1e-4);
        }
    }
}

TEST_F(PierTakeoff, TiesInAscendingOrderAndTheSpiralZigzag) {
    // Ties 1" above the bottom clearance, 1" below the top one and one
    // between: listed bottom, top, middle.
    for (const std::string tie : {"", "T99"}) {
        clear();
        // The pier is 160 / 4 = 40 high with ties 16 apart: the lowest at 3 + 1 = 4, the top one
        // at 40 - 4 = 36 and one at 20.
        takeoff(pierline({{1, 160}, {7, 0}, {45, 64}}, {{53, tie}}));
        // The split of 50 lies between the pier's top at 40 and the plan, whose tie has the same
        // width and would otherwise be counted too.
        const auto ties = ofwidth(drawn(false, 50), d(4));
        // The right end is the far cover at 133 less 1.5 diameters of the #8, 131.5. The vertical
        // size counts even though the line has no verticals.
        const double x1 = 103, x2 = 100 + 132 / 4.0 - 1.5 * d(8);
        std::vector<Drawn> expected = {{0, x1, 4, x2, 4, 0}, {0, x1, 20, x2, 20, 0}, {0, x1, 36, x2, 36, 0}};
        if (tie == "T99") {
            // A spiral adds a diagonal after every tie but the first, from that tie's left end
            // down to the right end of the tie below. The expected order is therefore tie, tie,
            // diagonal, tie, diagonal.
            expected.insert(expected.begin() + 2, Drawn{0, x1, 20, x2, 4, 0});
            expected.push_back(Drawn{0, x1, 36, x2, 20, 0});
        }
        ASSERT_EQ(ties.size(), expected.size()) << tie;
        for (std::size_t i = 0; i < ties.size(); ++i) {
            EXPECT_NEAR(ties[i].x1, expected[i].x1, 1e-4) << tie << i;
            EXPECT_NEAR(ties[i].y1, expected[i].y1, 1e-4) << tie << i;
            EXPECT_NEAR(ties[i].x2, expected[i].x2, 1e-4) << tie << i;
            EXPECT_NEAR(ties[i].y2, expected[i].y2, 1e-4) << tie << i;
        }
    }
}

// ----------------------------------------------------------------------- plan

TEST_F(PierTakeoff, TieOutlineByTypeAndSets) {
    struct Case {
        std::string type, sets;
        std::size_t straight, arcs;
    };
    // A square gives four sides and two hook legs, a triangle three sides and two legs, a circle
    // two half circles. A second set doubles the blank type and T12 but leaves T3 and T4 as they
    // are.
    const std::vector<Case> cases = {{"", "", 6, 0}, {"", "2", 12, 0}, {"T3", "2", 0, 2}, {"T4", "2", 6, 0},
                                     {"T3A", "", 2, 2}, {"T12", "2", 10, 0}};
    for (const Case& c : cases) {
        clear();
        // No verticals, because the strokes across bar ends and the radial hook legs are plan
        // polylines too and would spoil the counts.
        takeoff(pierline({{7, 0}}, {{53, c.type}, {54, c.sets}}));
        std::size_t straight = 0, arcs = 0;
        for (const Drawn& p : drawn(true)) (p.bulge == 0 ? straight : arcs) += 1;
        EXPECT_EQ(straight, c.straight) << c.type << c.sets;
        EXPECT_EQ(arcs, c.arcs) << c.type << c.sets;
    }
}

TEST_F(PierTakeoff, SquareTieWithItsLegsAndTheSecondSetTurned) {
    takeoff(pierline({{7, 0}}, {{54, "2"}}));
    const auto plan = drawn(true);
    ASSERT_EQ(plan.size(), 12u);
    // The side is that of a square inside a circle 1.25 inches wider than the 30 inch tie circle:
    // 31.25 x 0.7071, about 22.1.
    const double a = (120 + 5) * 0.7071 / 4, dt = d(4), xl = xp - a / 2, yl = yp - a / 2;
    const double la = bending::standardlength(1, "T2", 4, false) / 4.0;
    const double lg = bending::standardlength(7, "T2", 4, false) / 4.0;
    // Two tie ends meet at the upper right corner. The top side stops 2 tie diameters short and
    // the right side runs 2 past it, so the two legs that start there stay apart.
    const std::vector<Drawn> square = {{dt, xl, yl, xl + a, yl, 0},
                                       {dt, xl, yl + a, xl + a - 2 * dt, yl + a, 0},
                                       {dt, xl, yl, xl, yl + a, 0},
                                       {dt, xl + a, yl, xl + a, yl + a + 2 * dt, 0},
                                       {dt, xl + a, yl + a + 2 * dt, xl + a - la, yl + a + 2 * dt, 0},
                                       {dt, xl + a - 2 * dt, yl + a, xl + a - 2 * dt, yl + a - lg, 0}};
    for (std::size_t set = 0; set < 2; ++set)
        for (std::size_t i = 0; i < 6; ++i) {
            const Drawn& e = square[i];
            // Set 0 is unturned and set 1 is the same six lines turned by 45 degrees about the
            // plan's centre, drawn after all of the first set.
            const auto [ex1, ey1] = turned(e.x1, e.y1, xp, yp, 45.0 * set);
            const auto [ex2, ey2] = turned(e.x2, e.y2, xp, yp, 45.0 * set);
            const Drawn& p = plan[set * 6 + i];
            EXPECT_NEAR(p.x1, ex1, 1e-3) << set << i;
            EXPECT_NEAR(p.y1, ey1, 1e-3) << set << i;
            EXPECT_NEAR(p.x2, ex2, 1e-3) << set << i;
            EXPECT_NEAR(p.y2, ey2, 1e-3) << set << i;
        }
}

TEST_F(PierTakeoff, HookedEndsOfACircularTieOverlapByTheLap) {
    // The #4 lap of 2'-0" on a 30" circle: the ends 72 degrees either side
    // of the top.
    const double theta = 3.14159 * 0.5 * 96 / 120;
    // Measured from the top, so sine gives the x and cosine the y: about 14.27 across and 4.64 up
    // from the centre.
    const double sx = r0 * std::sin(theta), sy = r0 * std::cos(theta);
    const double h1 = bending::standardlength(1, "T3A", 4, true) / 4.0;
    const double h2 = bending::standardlength(7, "T3A", 4, true) / 4.0;
    struct Case {
        std::string type;
        double angle1, angle2;
    };
    // The T3B legs both hang straight down, while the T3A legs slope down towards the middle, at
    // 225 from the right end and 315 from the left.
    for (const Case& c : std::vector<Case>{{"T3B", 270, 270}, {"T3A", 225, 315}}) {
        clear();
        takeoff(pierline({{7, 0}}, {{53, c.type}}));
        auto legs = drawn(true);
        std::erase_if(legs, [](const Drawn& p) { return p.bulge != 0; });
        ASSERT_EQ(legs.size(), 2u) << c.type;
        EXPECT_NEAR(legs[0].x1, xp + sx, 1e-3) << c.type;
        EXPECT_NEAR(legs[0].y1, yp + sy, 1e-3) << c.type;
        EXPECT_NEAR(legs[1].x1, xp - sx, 1e-3) << c.type;
        EXPECT_NEAR(legs[1].y1, yp + sy, 1e-3) << c.type;
        EXPECT_NEAR(legs[0].degrees(), c.angle1, 0.01) << c.type;
        EXPECT_NEAR(legs[1].degrees(), c.angle2, 0.01) << c.type;
        // h1 and h2 were looked up for T3A, so the lengths are compared for that type only.
        if (c.type == "T3A") {
            EXPECT_NEAR(legs[0].length(), h1, 1e-3);
            EXPECT_NEAR(legs[1].length(), h2, 1e-3);
        }
    }
}

TEST_F(PierTakeoff, BarsAtTheSquareTiesCorners) {
    struct Case {
        int32_t qty;
        std::string sets;
        std::size_t ends;
    };
    // Only rows of n / 4 a corner are drawn; with two sets and one group the
    // bars go round the eight corners of both squares.
    const std::vector<Case> cases = {{12, "", 12}, {10, "", 0}, {4, "", 4}, {8, "2", 8}, {12, "2", 0}};
    const double dd = d(8), half = dd / 2;
    for (const Case& c : cases) {
        clear();
        takeoff(pierline({{7, c.qty}}, {{54, c.sets}}));
        auto found = ends(half);
        EXPECT_EQ(found.size(), c.ends) << c.qty << c.sets;
        // Positions are checked only for three bars a corner; the other cases stop at the count.
        if (c.qty != 12 || c.sets == "2") continue;
        // Corner 2 at 135 degrees: three bars 0.75 d apart.
        const double cx = xp + (r0 - dd) * std::cos(135 * M_PI / 180);
        const double cy = yp + (r0 - dd) * std::sin(135 * M_PI / 180) + 0.4 * dd;
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(std::count_if(found.begin(), found.end(),
                                    [&](const auto& e) {
                                        return std::abs(e.first - (cx + b * 0.75 * dd)) < 1e-3 &&
                                               std::abs(e.second - cy) < 1e-3;
                                    }),
                      1)
                << b;
    }
}

TEST_F(PierTakeoff, SecondGroupAtTheTurnedSquaresCorners) {
    // Four #8 at the first square's corners, four #6 at the second's, each
    // a bar's place further along its row.
    takeoff(pierline({{7, 4}, {19, 4}, {20, 6}}, {{54, "2"}}));
    // One place along the row is 0.75 x 0.75 = 0.5625, added to the x of every corner since rows
    // always run to the right.
    const double d6 = d(6), half = d6 / 2, step = 0.75 * d6;
    const std::vector<std::pair<double, double>> expected = {
        {xp + r0 - half + step, yp},
        {xp + step, yp + r0 - d6},
        {xp - (r0 - d6) + step, yp},
        {xp + step, yp - (r0 - d6)}};
    // Only the #6 circles have this radius, and they come in the order 0, 90, 180 and 270 degrees.
    const auto found = ends(half);
    ASSERT_EQ(found.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(found[i].first, expected[i].first, 1e-3) << i;
        EXPECT_NEAR(found[i].second, expected[i].second + 0.4 * d6, 1e-3) << i;
    }
    EXPECT_EQ(ends(d(8) / 2).size(), 4u);
}

TEST_F(PierTakeoff, BarsRoundTheTriangleAndTheCircle) {
    struct Case {
        std::string type;
        int32_t qty1, qty2;
        double inset;  // half diameters inside the tie circle
        std::vector<double> angles1, angles2;
    };
    // Angles start one step past 0, so eight bars begin at 45 and end at 360. The second group of
    // eight stands halfway between, from 22.5.
    const std::vector<Case> cases = {
        {"T12", 3, 0, 8, {90, 210, 330}, {}},
        {"T3", 8, 8, 5, {45, 90, 135, 180, 225, 270, 315, 360}, {22.5, 67.5, 112.5, 157.5, 202.5, 247.5, 292.5, 337.5}},
        // Group 2 alone stands where group 1 would.
        {"T12", 0, 3, 8, {}, {90, 210, 330}},
    };
    const double dd = d(8);
    for (const Case& c : cases) {
        clear();
        // Both groups are #8, so one radius finds them all and the order of the list shows that
        // group 1 is drawn first.
        takeoff(pierline({{7, c.qty1}, {19, c.qty2}, {20, 8}}, {{53, c.type}}));
        // With a diameter of 1 the triangle's bars stand at radius 15 - 4 = 11 and the circle's at
        // 15 - 2.5 = 12.5.
        const double r = r0 - c.inset * dd / 2;
        std::vector<std::pair<double, double>> expected;
        for (const auto* angles : {&c.angles1, &c.angles2})
            for (double a : *angles)
                expected.push_back({xp + r * std::cos(a * M_PI / 180), yp + r * std::sin(a * M_PI / 180) + 0.4 * dd});
        const auto found = ends(dd / 2);
        ASSERT_EQ(found.size(), expected.size()) << c.type << c.qty1 << c.qty2;
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_NEAR(found[i].first, expected[i].first, 1e-3) << c.type << i;
            EXPECT_NEAR(found[i].second, expected[i].second, 1e-3) << c.type << i;
        }
    }
}

TEST_F(PierTakeoff, TriangleSidesAreChordsOfTheTieCircle) {
    takeoff(pierline({{7, 0}}, {{53, "T12"}}));
    const auto plan = drawn(true);
    ASSERT_EQ(plan.size(), 5u);
    // The side of an equilateral triangle in a circle of radius 15: 15 x 1.732, about 25.98.
    const double chord = r0 * std::sqrt(3.0);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(plan[i].length(), chord, 0.05) << i;
    // The first two sides fall from the top corner to the right and to the left. The third is the
    // level base, half a radius below the centre at 538.5, and the last two lines are the hook
    // legs.
    EXPECT_NEAR(plan[0].degrees(), 300, 0.01);
    EXPECT_NEAR(plan[1].degrees(), 240, 0.01);
    EXPECT_NEAR(plan[2].y1, yp - r0 / 2, 0.05);
    EXPECT_NEAR(plan[3].degrees(), 225, 0.01);
    EXPECT_NEAR(plan[4].degrees(), 315, 0.01);
}

TEST_F(PierTakeoff, RadialHookLegsInsideACircularTie) {
    struct Leg {
        double length;
        bool outward;
    };
    struct Case {
        Inputs hooks;
        std::vector<Leg> legs;  // of each bar
    };
    // Here the 90 degree legs have the length given: 24 quarters is 6. Hooks pointing opposite
    // ways give two legs a bar; two pointing outward give one, 10 long for the 24 and 40 pair. A
    // 180 hook takes the standard width instead of its given 6.
    const std::vector<Case> cases = {
        {{{15, 24}, {16, 90}}, {{6, true}}},
        {{{15, 24}, {16, 91}}, {{6, false}}},
        {{{15, 24}, {16, 90}, {17, 24}, {18, 91}}, {{6, true}, {6, false}}},
        {{{15, 24}, {16, 90}, {17, 40}, {18, 90}}, {{10, true}}},
        {{{15, 24}, {16, 180}}, {{bending::standardlength(8, "1", 8, false) / 4.0, true}}},
    };
    const double dd = d(8), r = r0 - 2.5 * dd;
    for (const Case& c : cases) {
        clear();
        takeoff(pierline(c.hooks, {{53, "T3"}}));
        // The legs are as wide as the bar, which keeps the bar end strokes, an eighth of that, out
        // of the list.
        const auto legs = ofwidth(drawn(true), dd);
        ASSERT_EQ(legs.size(), 8 * c.legs.size());
        for (std::size_t i = 0; i < legs.size(); ++i) {
            const Drawn& p = legs[i];
            // Legs come bar by bar. With two a bar, i = 3 is the second leg of the bar at (3 / 2 +
            // 1) x 45 = 90 degrees; the division must stay a whole number one.
            const Leg& e = c.legs[i % c.legs.size()];
            const double a = (i / c.legs.size() + 1) * 45 * M_PI / 180;
            EXPECT_NEAR(p.x1, xp + r * std::cos(a), 1e-3) << i;
            // The leg starts at the bar's nominal point, without the 0.4 diameter lift that the
            // bar end circles have.
            EXPECT_NEAR(p.y1, yp + r * std::sin(a), 1e-3) << i;
            EXPECT_NEAR(p.length(), e.length, 1e-3) << i;
            // A leg points outward when its far end is further from the plan's centre than the bar
            // is.
            EXPECT_EQ(std::hypot(p.x2 - xp, p.y2 - yp) > r, e.outward) << i;
        }
    }
}

TEST_F(PierTakeoff, CentreBarsInTwoRows) {
    takeoff(pierline({{7, 0}, {31, 5}, {32, 5}}));
    const double dd = d(5);
    std::vector<std::pair<double, double>> found;
    // The 0.4 diameter lift is taken off before rounding, so the positions can be compared exactly
    // with the nominal grid.
    for (const auto& [x, y] : ends(dd / 2)) found.push_back({r4(x), r4(y - 0.4 * dd)});
    // Five bars fill a row of three from the centre to the right, then a row of two above, 1.5
    // diameters apart both ways.
    const std::vector<std::pair<double, double>> expected = {
        {r4(xp), r4(yp)}, {r4(xp + 1.5 * dd), r4(yp)}, {r4(xp + 3 * dd), r4(yp)},
        {r4(xp), r4(yp + 1.5 * dd)}, {r4(xp + 1.5 * dd), r4(yp + 1.5 * dd)}};
    EXPECT_EQ(found, expected);
    // Only the horizontal stroke in each.
    EXPECT_EQ(ofwidth(drawn(true), dd / 8).size(), 5u);
}

TEST_F(PierTakeoff, NothingToDrawIsPassedOver) {
    struct Case {
        Inputs inputs;
        Notes notes;
        std::size_t elevation, plan;
    };
    const std::vector<Case> cases = {
        // No bars and no tie zones: the tie outline with its legs alone.
        {{{7, 0}}, {}, 0, 6},
        // No tie size either: no hook legs.
        {{{7, 0}}, {{55, ""}}, 0, 4},
        // A group of no bars, others of no size.
        {{{7, -2}, {19, 4}, {20, 0}, {31, 3}, {32, 0}}, {{56, "0"}, {57, "5"}}, 0, 6},
    };
    for (const Case& c : cases) {
        clear();
        takeoff(pierline(c.inputs, c.notes));
        EXPECT_EQ(drawn(false).size(), c.elevation);
        EXPECT_EQ(drawn(true).size(), c.plan);
    }
    // No pier at all.
    clear();
    takeoff(pierline({{1, 0}, {4, 0}, {5, 0}}, {{53, "T3B"}}));
    // The point is that a line without height or diameter returns normally and writes no label;
    // what polylines it leaves is not checked.
    EXPECT_TRUE(texts().empty());
}

TEST_F(PierTakeoff, SavedDrawingReadsBack) {
    // 100' with a circular tie every 10', #8 bars hooked 90 at the top and
    // 180 at the bottom, eight #6, three #5 centre bars and four #7 dowels
    // 2' above the pier.
    takeoff(pierline({{1, 4800}, {15, 24}, {16, 90}, {17, 24}, {18, 180}, {19, 8}, {20, 6}, {31, 3}, {32, 5},
                      {45, 480}},
                     {{53, "T3A"}, {56, "4"}, {57, "7"}, {58, "10-0"}, {59, "2-0"}}));
    const auto result = readback("DRPR.DXF");
    EXPECT_EQ(result["errors"], 0);
    // By view (the plan starts above the dowels), type, width and arc.
    std::map<std::string, int> found;
    std::vector<std::string> labels;
    for (const auto& e : result["entities"]) {
        const std::string type = e["type"];
        // Checked first because the next line reads the first link, and an empty list has none.
        ASSERT_FALSE(e["link"].empty()) << type;
        // The link is call number 7 padded to two characters.
        EXPECT_EQ(e["link"][0], " 7") << type;
        EXPECT_EQ(e["layer"], type == "TEXT" ? "CALLOUT" : "REBAR") << type;
        // The key stays a bare type name for anything but circles and polylines, so an unexpected
        // kind of entity shows up as an extra entry and fails the comparison.
        std::string key = type;
        double y = 0;
        if (type == "CIRCLE") {
            y = e["centre"][1].get<double>();
            key += " r" + testing::PrintToString(e["radius"].get<double>());
        }
        if (type == "LWPOLYLINE") {
            ASSERT_EQ(e["vertices"].size(), 2u);
            // The lower end decides the view, as in drawn().
            y = std::min(e["vertices"][0][1].get<double>(), e["vertices"][1][1].get<double>());
            key += " w" + testing::PrintToString(e["width"].get<double>()) + (e["bulges"][0] != 0 ? " arc" : "");
        }
        if (type == "TEXT") {
            y = e["insert"][1].get<double>();
            labels.push_back(e["text"]);
        }
        // The pier is 1200 high and its dowels reach 1224, so 1250 keeps them in the elevation.
        ++found[(y > 1250 ? "plan " : "elevation ") + key];
    }
    // The eleven ties are the lowest at 4, the top one at 1196 and nine between at steps of 120.
    // Each #8 has a single radial leg in the plan although it is hooked at both ends, as both
    // hooks point outward.
    const std::map<std::string, int> expected = {
        // Two bars of each group, in two lengths but the dowels; a leg at
        // the top and a half circle at the bottom of each #8; the ties.
        {"elevation LWPOLYLINE w1", 4 + 2},
        {"elevation LWPOLYLINE w1 arc", 2},
        {"elevation LWPOLYLINE w0.75", 4},
        {"elevation LWPOLYLINE w0.625", 4},
        {"elevation LWPOLYLINE w0.875", 2},
        {"elevation LWPOLYLINE w0.5", 11},
        {"elevation TEXT", 5},
        // Bar ends with their strokes (#8 a cross, #6 upright, #5 across),
        // a radial leg at each #8, the tie's two half circles and its legs.
        {"plan CIRCLE r0.5", 8},
        {"plan CIRCLE r0.375", 8},
        {"plan CIRCLE r0.3125", 3},
        {"plan LWPOLYLINE w0.125", 16},
        {"plan LWPOLYLINE w0.0938", 8},
        {"plan LWPOLYLINE w0.0781", 3},
        {"plan LWPOLYLINE w1", 8},
        {"plan LWPOLYLINE w0.5 arc", 2},
        {"plan LWPOLYLINE w0.5", 2},
    };
    EXPECT_EQ(found, expected);
    // The lengths of the first #8, the last #6 and the first dowel.
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<std::string>{"10-00 ", "41-06 ", "42-00 ", "59-06 ", "60-00 "}));
}

}  // namespace
