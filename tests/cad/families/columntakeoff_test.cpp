// A COLM line taken off at its outline: the elevation's bars and ties, the
// plan's bar ends and its tie.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "cad/families/familytakeoffs.h"
#include "cad/families/familytest.h"
#include "cad/picks/picksource.h"
#include "functioncodes/inputs/columninputs.h"
#include "functioncodes/inputs/promptlists.h"
#include "functioncodes/inputs/structuresizes.h"
#include "functioncodes/members/columnbars.h"
#include "functioncodes/members/columnties.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;
using functioncodes::Colbarrecord;
using Inputs = std::map<int, int32_t>;

// Two digits a character, as the input grid packs a code.
int32_t packed(const std::string& code) {
    std::string digits;
    for (const char c : code) digits += std::to_string(static_cast<int>(c));
    return std::stoi(digits);
}

class ColumnTakeoff : public testsupport::FamilyTest {
protected:
    // A 16" square column 12' floor to floor under one of the same size,
    // three #8 bars a face, 1-1/2" clearance, #4 ties; answer 53 typed
    // into the note field.
    static Barline columnline(const Inputs& inputs, const std::string& crank = "") {
        testsupport::BarlineBuilder builder;
        builder.code("COLM").qty(1).size("8");
        const Inputs plain{{1, 64}, {2, 64}, {3, 6}, {4, 64}, {5, 64}, {10, 576}, {11, 8}, {16, 8},
                           {17, 3}, {18, 3}, {25, 3}, {26, 3}, {33, 4}};
        for (const auto& [k, v] : plain) builder.dfinput(k, v);
        for (const auto& [k, v] : inputs) builder.dfinput(k, v);
        Barline line = builder;
        line.callno = 7;
        std::string note(50, ' ');
        int16_t first = 0, width = 0;
        functioncodes::colmpromptpage(53, first, width);
        note.replace(static_cast<std::size_t>(first - 1), 1, crank.empty() ? " " : crank);
        line.commentexpanded = note;
        return line;
    }
    // Taken off at the outline whose lowest corner is (100, 0).
    void takeoff(Barline line) {
        outline = cad::caddoc()->modelspace().AddLightWeightPolyline({100, 0, 116, 0, 116, 144, 100, 144});
        outline.setClosed(true);
        cad::colmtakeoff(7, 4, cad::Pickentity(outline, 0, 0), line);
        outline.Delete();
    }
    // The bar positions the column's layout gives the line.
    static void positions(Barline line, std::vector<Colbarrecord>& bars, std::vector<Colbarrecord>& above) {
        functioncodes::Colmparameters p;
        functioncodes::colmparametersget(line, p);
        std::vector<Barline> lines(2);
        functioncodes::colmgeneratebars(true, lines, bars, above, true, p);
    }
    // Lengths starting at or right of x.
    std::vector<Segment> piecesfrom(double x) const {
        std::vector<Segment> found;
        for (const Segment& s : pieces())
            if (s.first.first >= x - 1e-6) found.push_back(s);
        return found;
    }
    static double degrees(const Segment& s) {
        double a = std::atan2(s.second.second - s.first.second, s.second.first - s.first.first) * 180 / M_PI;
        return a < 0 ? a + 360 : a;
    }
    cad::Pickentity::Entity outline;
    // The plan's lower-left corner of the column above of equal size:
    // 1.3 x 64 and 576 - 64 stored units from the origin.
    const double px = 100 + 1.3 * 64 / 4, py = (576 - 64) / 4.0;
};

TEST_F(ColumnTakeoff, FacesOfTheLayout) {
    // N = M = 3: eight positions around the column.
    const std::vector<std::vector<int>> faces = {{1, 2, 3}, {4, 5, 6}, {1, 4, 7}, {3, 6, 8}};
    for (int face = 1; face <= 4; ++face) {
        std::vector<int> on;
        for (int i = 1; i <= 8; ++i)
            if (functioncodes::colmbarpositionclass(face, i, 8, 3)) on.push_back(i);
        EXPECT_EQ(on, faces[static_cast<std::size_t>(face - 1)]) << face;
    }
}

TEST_F(ColumnTakeoff, ABlankTieCodeDrawsTheRectangleWithItsHookLegs) {
    takeoff(columnline({}));
    const auto plan = piecesfrom(px);
    ASSERT_EQ(plan.size(), 6u);
    // One inch inside the column's faces; the sides run half a tie bar past.
    const double xl = px + 1, xr = xl + 14, yb = py + 1, yt = yb + 14, dt = 0.5;
    const std::vector<Segment> sides = {{{xl, yb}, {xr, yb}},
                                        {{xl, yt}, {xr, yt}},
                                        {{xl, yb - dt / 2}, {xl, yt + dt / 2}},
                                        {{xr, yb - dt / 2}, {xr, yt + dt / 2}}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(plan[i].first.first, sides[i].first.first, 1e-4) << i;
        EXPECT_NEAR(plan[i].first.second, sides[i].first.second, 1e-4) << i;
        EXPECT_NEAR(plan[i].second.first, sides[i].second.first, 1e-4) << i;
        EXPECT_NEAR(plan[i].second.second, sides[i].second.second, 1e-4) << i;
    }
    EXPECT_NEAR(plan[4].first.first, xr, 1e-4);
    EXPECT_NEAR(degrees(plan[4]), 242, 0.01);
    EXPECT_NEAR(plan[5].first.first, xr - 2 * dt, 1e-4);
    EXPECT_NEAR(degrees(plan[5]), 238, 0.01);
    // Eight bar ends in the plan; the elevation's bars and ties left of it.
    EXPECT_EQ(of(platform::EntityKind::Circle).size(), 8u);
    for (const Segment& s : pieces())
        if (s.first.first < px) {
            EXPECT_LE(std::max(s.first.first, s.second.first), px);
        }
}

TEST_F(ColumnTakeoff, BarEndsByTieCode) {
    std::vector<Colbarrecord> bars, above;
    positions(columnline({}), bars, above);
    const double d = 1, inch = 1;  // #8 imperial; an inch is 4 stored units
    struct Case {
        const char* tie;
        bool inward;
        std::size_t planpieces;
    } cases[] = {{"T1", false, 6}, {"T4", true, 0}, {"ZZ", true, 0}};
    for (const Case& c : cases) {
        clear();
        takeoff(columnline({{34, packed(c.tie)}}));
        EXPECT_EQ(piecesfrom(px).size(), c.planpieces) << c.tie;
        const auto circles = of(platform::EntityKind::Circle);
        ASSERT_EQ(circles.size(), 8u) << c.tie;
        for (int i = 1; i <= 8; ++i) {
            const auto on = [&](int face) { return functioncodes::colmbarpositionclass(face, i, 8, 3); };
            double x = px + bars[static_cast<std::size_t>(i)].posx / 4, y = py + bars[static_cast<std::size_t>(i)].posy / 4;
            if (c.inward) {
                if (on(1)) y += inch;
                if (on(2)) y -= inch / 2;
                if (on(3)) x += 1.5 * inch;
                if (on(4)) x -= 1.5 * inch;
            }
            if (on(2)) y -= 0.8 * d;
            const platform::Entity* circle = circles[static_cast<std::size_t>(i - 1)];
            EXPECT_NEAR(circle->p1.x, x, 1e-9) << c.tie << " " << i;
            EXPECT_NEAR(circle->p1.y, y + 0.4 * d, 1e-9) << c.tie << " " << i;
        }
    }
}

TEST_F(ColumnTakeoff, UpperBarsStandBesideUncrankedBars) {
    // Answered "N", an upper #8 stands v x d + a quarter inch (5 stored
    // units, 1.25 drawn) right of its plan X; answered "Y", at it.
    std::map<std::string, std::vector<double>> xs;
    for (const std::string crank : {"Y", "N"}) {
        clear();
        takeoff(columnline({}, crank));
        for (const Segment& s : pieces())
            if (s.first.second == 144 && s.first.first == s.second.first) xs[crank].push_back(s.first.first);
    }
    std::vector<Colbarrecord> bars, above;
    positions(columnline({}, "Y"), bars, above);
    ASSERT_EQ(xs["Y"].size(), 3u);
    ASSERT_EQ(xs["N"].size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(xs["Y"][i], 100 + above[i + 1].posx / 4, 1e-9) << i;
        EXPECT_NEAR(xs["N"][i], xs["Y"][i] + 1.25, 1e-9) << i;
    }
}

TEST_F(ColumnTakeoff, TiesAcrossTheColumnAndTheColumnAbove) {
    // A column above 4" wider and offset 2" right: alignment ties over the
    // next floor span it less two clearances; the plan moves right by the
    // wider reach.
    const Barline line = columnline({{4, 80}, {6, 8}, {15, 120}, {47, 2}});
    takeoff(line);
    functioncodes::Columntietable table(1);
    int32_t rows = 0;
    std::vector<Colbarrecord> bars, above;
    positions(line, bars, above);
    functioncodes::columngeometry(line, bars, bars[1], rows, table);
    ASSERT_GT(rows, 0);
    int aligned = 0, plain = 0;
    const auto drawn = pieces();
    for (int32_t i = 1; i <= rows; ++i) {
        const auto& row = table[static_cast<std::size_t>(i)];
        const double y = std::round(row.elevation) / 4, s = row.sizeoffset / 4;
        const bool across = row.kind == functioncodes::coltiealignment;
        const double x1 = across ? 100 + (6 + 8) / 4.0 - s / 2 : 100 + 6 / 4.0 - s;
        const double x2 = across ? x1 + (80 - 12) / 4.0 + 2 * s : 100 + (64 - 6) / 4.0 + s;
        const bool found = std::any_of(drawn.begin(), drawn.end(), [&](const Segment& p) {
            return std::abs(p.first.second - y) < 1e-4 && std::abs(p.first.first - x1) < 1e-4 &&
                   std::abs(p.second.first - x2) < 1e-4;
        });
        EXPECT_TRUE(found) << i << " at " << y;
        ++(across ? aligned : plain);
    }
    EXPECT_GT(aligned, 0);
    EXPECT_GT(plain, 0);
    // max(64, 80 + 8) - 8 = 80 wide: the plan at 1.3 x 80 / 4.
    const auto plan = piecesfrom(100 + 1.3 * 80 / 4);
    ASSERT_EQ(plan.size(), 6u);
    EXPECT_NEAR(plan[0].first.first, 100 + 1.3 * 80 / 4 + 1, 1e-4);
}

TEST_F(ColumnTakeoff, OddColumnsDrawWhatTheyCan) {
    // A column above of fewer positions than its bars along X, and no
    // column above at all: whatever is drawn, the takeoff ends.
    for (const Inputs& inputs : {Inputs{{26, 0}}, Inputs{{25, 0}, {26, 0}, {4, 0}, {5, 0}}}) {
        clear();
        takeoff(columnline(inputs));
        for (platform::Entity* e : doc->modelspace()) EXPECT_NE(e->kind, platform::EntityKind::Solid3d);
    }
    // No column above: no upper bars, the column's own eight bar ends.
    EXPECT_EQ(of(platform::EntityKind::Circle).size(), 8u);
    for (const Segment& s : pieces()) EXPECT_LT(std::max(s.first.second, s.second.second), 1.72 * 144 - 1e-6);
}

TEST_F(ColumnTakeoff, ATieOfItsOwnBendType) {
    // T28 is drawn as its bend type, moved so that its box's lower-left
    // corner stands a clearance inside the column's corner.
    takeoff(columnline({{34, packed("T28")}}));
    int found = 0;
    for (platform::Entity* e : doc->modelspace()) {
        if (e->kind != platform::EntityKind::LwPolyline && e->kind != platform::EntityKind::Polyline2d) continue;
        if (e->vertices.size() <= 2) continue;
        const auto box = e->boundingbox();
        EXPECT_NEAR(box.min.x, px + 1.5, 1e-6);
        EXPECT_NEAR(box.min.y, py + 1.5, 1e-6);
        ++found;
    }
    EXPECT_EQ(found, 1);
}

TEST_F(ColumnTakeoff, ReadBackThroughEzdxf) {
    takeoff(columnline({}));
    const auto d = readback("COLM.DXF");
    EXPECT_EQ(d["errors"], 0);
    std::map<std::string, int> types;
    for (const auto& e : d["entities"]) {
        const std::string type = e["type"];
        ++types[type];
        EXPECT_EQ(e["layer"], type == "TEXT" ? "CALLOUT" : "REBAR") << type;
        ASSERT_FALSE(e["link"].empty()) << type;
        EXPECT_EQ(e["link"][0], " 7") << type;
        if (type == "LWPOLYLINE") {
            EXPECT_EQ(e["vertices"].size(), 2u);
        }
    }
    EXPECT_EQ(types["CIRCLE"], 8);
    // Bar labels in the circles; the rectangle, its legs and the elevation.
    EXPECT_EQ(types["TEXT"], 8);
    EXPECT_GT(types["LWPOLYLINE"], 6 + 6);
}

}  // namespace
