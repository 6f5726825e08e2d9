// Polylines under both CAD programs: closing, the two rotations in their
// order, widths and line 52, plain against 3D polylines and their bulges,
// the last polyline, refused adds, and the joining of a bar piece with its
// hooks (which way each hook is run decides the sign of its bulge).
#include "cad/entities/polylines.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cad/entities/cadentitytest.h"
#include "cad/entities/polylinevertices.h"
#include "cad/sidefiles/drawnitems.h"

namespace {

using platform::automation::Entity;
using Points = std::vector<std::pair<double, double>>;
using cad::Pointtable;

// Each test draws through one of the polyline adders and reads the result back by vertex, segment,
// bulge and link. Vertices count from 1 under both programs, but segments are numbered from 1 in
// IntelliCAD and from 0 in AutoCAD, so every width or bulge access goes through segment(). The
// adders also leave traces in shared state, the last polyline and the extras table, which some
// tests read straight after the call. The joining test builds its pieces directly in model space
// to control the stored direction and bulge of each hook.
class Polylines : public testsupport::CadEntityTest {
protected:
    static std::string link(const Entity& e) {
        std::string text, tag;
        cad::readxdata(e, text, tag);
        return text;
    }
    // Segment i from 1 as the program in use numbers it.
    int segment(int i) const { return intellicad() ? i : i - 1; }
    // This adder closes the polyline by itself from three vertices on.
    Entity lw(const Points& p) {
        Entity e;
        cad::cadaddlwpolyline(0, 0, 0, 0, 3, Pointtable::points2d(p), 0, e, 0, 0);
        return e;
    }
    // The hook goes straight to model space, so it has exactly the given points and bulge and no
    // link.
    Entity hook(double x1, double y1, double x2, double y2, double bulge) {
        Entity e = ms().AddLightWeightPolyline({x1, y1, x2, y2});
        e.SetBulge(segment(1), bulge);
        return e;
    }
    static std::vector<double> xy(const Entity& e) {
        std::vector<double> out;
        for (int32_t v = 1; v <= cad::lwpolyvertexcount(e); ++v) {
            out.push_back(cad::lwpolyx(e, v));
            out.push_back(cad::lwpolyy(e, v));
        }
        return out;
    }
};
CAD_BOTH_PROGRAMS(Polylines);

TEST_P(Polylines, ClosedOnlyFromThreeVertices) {
    Entity three = lw({{0, 0}, {10, 0}, {10, 5}});
    Entity two = lw({{0, 0}, {10, 0}});
    ASSERT_TRUE(three && two);
    EXPECT_TRUE(three.Closed());
    EXPECT_FALSE(two.Closed());
    Entity open;
    // The core adder leaves the polyline open although it has three vertices, unlike the adder
    // used by lw().
    cad::cadaddlwpolylinecore(0, 0, 0, 0, 0, Pointtable::points2d({{0, 0}, {1, 0}, {1, 1}}), 0, open, 0, 0, 0);
    EXPECT_FALSE(open.Closed());
    // Row 0 of the table is not a vertex.
    Pointtable table(2, 2);
    // A table made for 2 rows also has a row 0. If it were read, 99 would show up as the first x.
    table(0, 1) = 99;
    table(1, 1) = 1;
    table(2, 1) = 2;
    Entity e;
    cad::cadaddlwpolyline(0, 0, 0, 0, 0, table, 0, e, 0, 0);
    // The second column was never set and reads as 0.
    EXPECT_EQ(xy(e), (std::vector<double>{1, 0, 2, 0}));
}

TEST_P(Polylines, RotationsAboutTheFirstPointThenTheBase) {
    Entity e;
    cad::cadaddlwpolylinecore(0, 90, 10, 0, 0, Pointtable::points2d({{0, 0}, {1, 0}}), 90, e, 0, 0, 0);
    ASSERT_TRUE(e);
    // The turn about the first point takes (1, 0) to (0, 1). Seen from the base (10, 0) that is
    // (-10, 1), which a quarter turn makes (-1, -10), so the vertex ends at (9, -10).
    EXPECT_NEAR(cad::lwpolyx(e, 2), 9, 1e-4);
    EXPECT_NEAR(cad::lwpolyy(e, 2), -10, 1e-4);
    // pi is 3.14159: a quarter turn falls a hair short.
    EXPECT_NE(cad::lwpolyx(e, 2), 9);

    Entity still;
    cad::cadaddlwpolylinecore(0, 0, 10, 0, 0, Pointtable::points2d({{0, 0}, {1, 0}}), 0, still, 0, 0, 0);
    // With both angles 0 the coordinates come back exactly, whatever the base point is.
    EXPECT_EQ(xy(still), (std::vector<double>{0, 0, 1, 0}));
    Entity clockwise;
    cad::cadaddlwpolylinecore(0, -30, 0, 0, 0, Pointtable::points2d({{0, 0}, {1, 0}}), 0, clockwise, 0, 0, 0);
    // Negative angles turn clockwise. The expected cosine uses the same short pi as the code,
    // which allows the tight tolerance; the sine below is held against a plain -0.5 and needs a
    // wider one.
    EXPECT_NEAR(cad::lwpolyx(clockwise, 2), std::cos(30 * 3.14159 / 180), 1e-12);
    EXPECT_NEAR(cad::lwpolyy(clockwise, 2), -0.5, 1e-5);

    // The unrotated adder turns about its own first point.
    Entity own;
    cad::cadaddlwpolylineunrotated(0, Pointtable::points2d({{5, 5}, {6, 5}, {6, 6}}), 90, own, 0, 0);
    // Vertex 2 lies 1 to the right of (5, 5), so a quarter turn puts it 1 above, at (5, 6).
    EXPECT_NEAR(cad::lwpolyx(own, 2), 5, 1e-4);
    EXPECT_NEAR(cad::lwpolyy(own, 2), 6, 1e-4);
    EXPECT_TRUE(own.Closed());
}

TEST_P(Polylines, WidthLinkAndLastPolyline) {
    // CAD preference line 52 "N" (any case, blanks around) reads as false.
    for (bool width : {true, false}) {
        const char* line52 = width ? "blank" : "N";
        // The preference overrides the caller: 0.375 is passed in both passes and must come out as
        // 0 when it is off.
        cad::cadsettings().cadopt052 = width;
        Entity e;
        cad::cadaddlwpolyline(0, 0, 0, 0, 12, Pointtable::points2d({{0, 0}, {10, 0}, {10, 5}}), 0, e, 0.375, 0);
        ASSERT_TRUE(e);
        // Every segment, the closing one too.
        for (int i = 1; i <= 3; ++i) {
            // Starting at -1 shows a read that never filled the outputs, since 0 is a valid result
            // here.
            double start = -1, end = -1;
            e.GetWidth(segment(i), start, end);
            EXPECT_EQ(start, width ? 0.375 : 0) << line52 << " segment " << i;
            EXPECT_EQ(end, width ? 0.375 : 0) << line52 << " segment " << i;
        }
        EXPECT_EQ(link(e), " 12");
        EXPECT_TRUE(cad::lastpolyline() == e);
    }
    // Both programs link with the caller's flag.
    Entity flagged;
    cad::cadaddlwpolylinecore(-1, 0, 0, 0, 7, Pointtable::points2d({{0, 0}, {1, 0}}), 0, flagged, 0, 0, 0);
    // The caller's flag, the first argument, ends up in extratext of the newest record.
    EXPECT_EQ(cad::unpackextras(app::state().cad.extras.back()).extratext, -1);
    EXPECT_EQ(cad::unpackextras(app::state().cad.extras.back()).extraline, 7);

    // Refused (one row): entity emptied, the last polyline kept.
    Entity e = flagged;
    cad::cadaddlwpolyline(0, 0, 0, 0, 7, Pointtable::points2d({{0, 0}}), 0, e, 0, 0);
    EXPECT_FALSE(e);
    EXPECT_TRUE(cad::lastpolyline() == flagged);
    // A table without rows is refused in the same way as one with a single row.
    cad::cadaddlwpolylineunrotated(7, Pointtable(), 0, e, 0, 0);
    EXPECT_FALSE(e);
}

TEST_P(Polylines, PlainPolylineTakesWidthAndBulges3DNeither) {
    // Entry 0 is not used: entry 1 belongs to the first segment and entry 2 to the second, so the
    // bulge of 1 falls on the piece from (10, 0) to (10, 4).
    const cad::Bulgetable bulges{0, 0, 1};
    for (double z : {0.0, 0.001}) {
        Entity e;
        // One vertex off the plane by 0.001 is enough to get a 3D polyline instead of a plain one.
        const Pointtable table = Pointtable::points3d({{0, 0, 0}, {10, 0, 0}, {10, 4, z}});
        cad::cadaddpolyline(0, 0, 0, 0, 9, table, bulges, 0, e, 0.5, 0, 0, 0);
        ASSERT_TRUE(e);
        if (z == 0) {
            EXPECT_EQ(e.EntityName(), "AcDb2dPolyline");
            EXPECT_EQ(e.GetBulge(segment(1)), 0);
            EXPECT_EQ(e.GetBulge(segment(2)), 1);  // a half circle of diameter 4
            // The straight piece gives 10 and the half circle of radius 2 gives 2 * pi.
            EXPECT_NEAR(e.Length(), 10 + 2 * 3.14159265, 1e-6);
            double start = 0, end = 0;
            e.GetWidth(segment(1), start, end);
            EXPECT_EQ(start, 0.5);
        } else {
            EXPECT_EQ(e.EntityName(), "AcDb3dPolyline");
            // Without the bulge the second piece is straight, so the length is 10 + 4; the rise of
            // 0.001 adds far less than the tolerance.
            EXPECT_NEAR(e.Length(), 14, 1e-6);
            EXPECT_EQ(e.engine()->constwidth, 0);
            for (const auto& v : e.engine()->vertices) EXPECT_EQ(v.bulge, 0);
        }
        // It has three vertices and stays open, because this call passes 0 where the closed one
        // below passes -1.
        EXPECT_FALSE(e.Closed());
        EXPECT_EQ(link(e), " 9");
    }
    // Closed from three vertices, 3D too; angle2 about the own first vertex.
    Entity closed;
    cad::cadaddpolylinefrompoints(0, Pointtable::points3d({{1, 1, 1}, {2, 1, 1}, {2, 2, 1}}), {}, 90, closed, 0, 0,
                                  -1, 0);
    ASSERT_TRUE(closed);
    EXPECT_TRUE(closed.Closed());
    // Coordinates are flat x, y, z triples, so 3 and 4 are x and y of vertex 2: (2, 1) turned a
    // quarter about (1, 1) gives (1, 2).
    EXPECT_NEAR(closed.Coordinates()[3], 1, 1e-4);
    EXPECT_NEAR(closed.Coordinates()[4], 2, 1e-4);
    Entity two;
    cad::cadaddpolylinefrompoints(0, Pointtable::points3d({{1, 1, 0}, {2, 1, 0}}), {}, 45, two, 0, 0, -1, 0);
    // The closing flag is passed here too, but two vertices are not closed.
    EXPECT_FALSE(two.Closed());
    EXPECT_NEAR(two.Coordinates()[3], 1 + std::sqrt(0.5), 1e-4);
    EXPECT_NEAR(two.Coordinates()[4], 1 + std::sqrt(0.5), 1e-4);
    // Refused: emptied.
    Entity none = two;
    cad::cadaddpolyline(0, 0, 0, 0, 0, Pointtable::points3d({{0, 0, 0}}), {}, 0, none, 0, 0, 0, 0);
    EXPECT_FALSE(none);
}

TEST_P(Polylines, JoinedHooksKeepTheirArcs) {
    const Entity middle = ms().AddLightWeightPolyline({0, 0, 100, 0});
    // The result runs from the first hook's free end through the middle to the last hook's free
    // end. A hook stored against that direction is reversed, which flips its bulge: the first row
    // starts at the joint, so 1 becomes -1. The free end also takes the x of the joint, so 0.3
    // becomes 0 and 100.2 becomes 100.
    struct Case {
        const char* what;
        Entity first, last;
        std::vector<double> xy;
        double firstbulge, lastbulge;
    } cases[] = {
        {"first hook run backwards", hook(0, 0, 0.3, 10, 1), {}, {0, 10, 0, 0, 100, 0}, -1, 0},
        {"first hook run as stored", hook(0, 10, 0, 0, 1), {}, {0, 10, 0, 0, 100, 0}, 1, 0},
        {"last hook stored away", {}, hook(100, 0, 100.2, 10, 0.5), {0, 0, 100, 0, 100, 10}, 0, 0.5},
        {"last hook stored towards", {}, hook(100, 10, 100, 0, 0.5), {0, 0, 100, 0, 100, 10}, 0, -0.5},
        {"both hooks", hook(0, 0, 0, -10, -1), hook(100, 0, 100, 10, 1), {0, -10, 0, 0, 100, 0, 100, 10}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Entity joined;
        cad::copypolylinewithbulges(c.first, middle, c.last, joined);
        ASSERT_TRUE(joined);
        EXPECT_EQ(xy(joined), c.xy);
        const int n = static_cast<int>(c.xy.size() / 2);
        EXPECT_EQ(joined.GetBulge(segment(1)), c.firstbulge);
        // n points make n - 1 segments. Where a hook is absent, the end segment is the middle
        // piece itself and its bulge is 0.
        EXPECT_EQ(joined.GetBulge(segment(n - 1)), c.lastbulge);
        if (n == 4) {
            // Just the case with both hooks has a middle segment that the two checks above do not
            // reach.
            EXPECT_EQ(joined.GetBulge(segment(2)), 0);
        }
        EXPECT_EQ(link(joined), "");
        EXPECT_FALSE(joined.Closed());
    }
    // A polyline of another vertex count, or no middle, draws nothing.
    const Entity three = ms().AddLightWeightPolyline({0, 0, 50, 0, 100, 0});
    const Entity kept = ms().AddLine({0, 0, 0}, {1, 1, 0});
    const int count = ms().Count();
    for (const auto& [first, mid, last] : {std::tuple{Entity(), three, Entity()}, std::tuple{three, middle, Entity()},
                                           std::tuple{Entity(), middle, three}, std::tuple{hook(0, 0, 0, 1, 1), Entity(), Entity()}}) {
        Entity e = kept;
        // The count is taken inside the loop because building the list of cases draws a hook of
        // its own, so the earlier count may already be too low.
        const int before = ms().Count();
        cad::copypolylinewithbulges(first, mid, last, e);
        // Unlike the adders, which empty the output on refusal, the join leaves it as it was.
        EXPECT_TRUE(e == kept);
        EXPECT_EQ(ms().Count(), before);
    }
    EXPECT_GE(ms().Count(), count);
}

}  // namespace
