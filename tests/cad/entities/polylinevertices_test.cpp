// Polyline vertices, entity-type tests and the numeric helpers, read live
// under both CAD programs.
#include "cad/entities/polylinevertices.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cad/entities/cadnumbers.h"
#include "cad/entities/cadentitytest.h"

namespace {

using platform::automation::Entity;
using Vertices = std::vector<std::pair<double, double>>;

// The tests draw raw polylines in model space and read them through helpers that hide how
// differently the two programs number vertices and entity types. Callers count vertices from 1,
// and the helpers answer 0 or false for entities or indexes they do not handle instead of raising
// an error. The later tests cover the geometry built on those readings: the lowest corner,
// rectangles, right angles and distances. The last one switches units and rounding in the shared
// state between calls, so its order matters.
class PolylineVertices : public testsupport::CadEntityTest {
protected:
    Entity lwpolyline(const Vertices& v) {
        std::vector<double> xy;
        for (const auto& [x, y] : v) xy.insert(xy.end(), {x, y});
        return ms().AddLightWeightPolyline(xy);
    }
};
CAD_BOTH_PROGRAMS(PolylineVertices);

TEST_P(PolylineVertices, TypeTests) {
    // The type codes differ by program, so the same number can mean a lightweight polyline in one
    // and nothing of the kind in the other.
    const int lw = intellicad() ? 22 : 24, heavy = intellicad() ? 25 : 23;
    EXPECT_TRUE(cad::islwpolyline(lw));
    EXPECT_TRUE(cad::isheavypolyline(heavy));
    EXPECT_TRUE(cad::is3dpolyline(2));
    EXPECT_FALSE(cad::islwpolyline(heavy));
    EXPECT_FALSE(cad::is3dpolyline(lw));
    // AutoCAD's further codes; under IntelliCAD 24 is no polyline.
    EXPECT_TRUE(cad::isheavypolyline(25));
    EXPECT_EQ(cad::islwpolyline(24), !intellicad());
}

TEST_P(PolylineVertices, VerticesReadInEachProgramsOrder) {
    // The x and y values differ at every vertex but the first, so a swapped axis or a shifted
    // index shows up.
    Entity lw = lwpolyline({{0, 0}, {10, 1}, {20, 2}, {30, 3}, {40, 4}});
    Entity heavy = ms().AddPolyline({0, 0, 0, 5, 6, 0, 7, 8, 0});
    Entity poly3d = ms().Add3DPoly({1, 2, 3, 4, 5, 6});
    Entity circle = ms().AddCircle({0, 0, 0}, 5);

    EXPECT_EQ(cad::polyvertexcount(lw), 5);
    EXPECT_EQ(cad::lwpolyvertexcount(lw), 5);
    EXPECT_EQ(cad::polyvertexcount(heavy), 3);
    EXPECT_EQ(cad::lwpolyvertexcount(heavy), 0);
    // The count is 0 although AutoCAD can read these vertices below, so it cannot serve as a loop
    // bound for 3D polylines.
    EXPECT_EQ(cad::polyvertexcount(poly3d), 0);
    EXPECT_EQ(cad::polyvertexcount(circle), 0);
    EXPECT_EQ(cad::polyvertexcount(Entity()), 0);

    // Vertex 2: AutoCAD's flat index 3 (x, y, z) or 2 (x, y); IntelliCAD's item 2.
    EXPECT_EQ(cad::polyvertexx(heavy, 2), 5);
    EXPECT_EQ(cad::polyvertexy(heavy, 2), 6);
    EXPECT_EQ(cad::lwpolyx(lw, 2), 10);
    EXPECT_EQ(cad::lwpolyy(lw, 2), 1);
    EXPECT_EQ(cad::polyvertexx(lw, 5), 40);
    EXPECT_EQ(cad::polyvertexz(lw, 2), 0);
    // IntelliCAD's 3D polylines read 0.
    EXPECT_EQ(cad::polyvertexx(poly3d, 2), intellicad() ? 0 : 4);
    // Under AutoCAD z of vertex 2 is flat index 5, the last of the six numbers.
    EXPECT_EQ(cad::polyvertexz(poly3d, 2), intellicad() ? 0 : 6);

    // Past the last vertex, before the first, or no polyline: 0.
    for (int n : {0, 6}) {
        EXPECT_EQ(cad::lwpolyx(lw, n), 0) << n;
        EXPECT_EQ(cad::polyvertexy(lw, n), 0) << n;
    }
    EXPECT_EQ(cad::polyvertexx(heavy, 4), 0);
    EXPECT_EQ(cad::polyvertexx(circle, 1), 0);
    EXPECT_EQ(cad::lwpolyx(Entity(), 1), 0);

    EXPECT_FALSE(cad::lwpolyclosed(lw));
    lw.setClosed(true);
    EXPECT_TRUE(cad::lwpolyclosed(lw));
    EXPECT_FALSE(cad::lwpolyclosed(circle));
}

TEST_P(PolylineVertices, LowestCornerAndBottomEdge) {
    double x = 0, y = 0, angle = 0;
    // A square turned 30 degrees about its corner (2, 3).
    const double a = 30 * M_PI / 180, c = 10 * std::cos(a), s = 10 * std::sin(a);
    // The lowest corner is listed second, so taking the first vertex would give the wrong point.
    cad::polylineextents(lwpolyline({{2 - s, 3 + c}, {2, 3}, {2 + c, 3 + s}, {2 + c - s, 3 + s + c}}), x, y, angle);
    EXPECT_DOUBLE_EQ(x, 2);
    EXPECT_DOUBLE_EQ(y, 3);
    // A plain 30 would fail this tolerance. Converting with pi cut to 3.14159 gives 30 * pi /
    // 3.14159, about 30.000025, which passes.
    EXPECT_NEAR(angle, 30.00003, 0.000005);

    // One rectangle is listed from each of its four corners, two lists running counterclockwise
    // and two clockwise. Both (0, 0) and (10, 0) are lowest, and the left one has to win each
    // time.
    const Vertices rectangle[] = {{{0, 0}, {10, 0}, {10, 5}, {0, 5}},
                                  {{10, 5}, {0, 5}, {0, 0}, {10, 0}},
                                  {{0, 5}, {10, 5}, {10, 0}, {0, 0}},
                                  {{10, 0}, {0, 0}, {0, 5}, {10, 5}}};
    for (const Vertices& v : rectangle) {
        // Values of -1 make sure that the zeros expected below were really written.
        x = y = angle = -1;
        cad::polylineextents(lwpolyline(v), x, y, angle);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        EXPECT_EQ(angle, 0);
    }
    // Anything but a lightweight polyline leaves the outputs.
    x = y = angle = 7;
    cad::polylineextents(ms().AddCircle({0, 0, 0}, 2), x, y, angle);
    EXPECT_EQ(x + y + angle, 21);
}

TEST_P(PolylineVertices, RectanglesAndRightAngles) {
    // The sides (30, 40) and (-40, 30) are at right angles, as 30 * -40 + 40 * 30 = 0, so a turned
    // rectangle counts too.
    EXPECT_TRUE(cad::isrectangle(lwpolyline({{0, 0}, {30, 40}, {-10, 70}, {-40, 30}})));
    EXPECT_TRUE(cad::isrectangle(lwpolyline({{0, 0}, {10, 0}, {10, 5}, {0, 5}})));
    // Repeating the first corner as a fifth vertex is enough to be refused.
    EXPECT_FALSE(cad::isrectangle(lwpolyline({{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}})));
    EXPECT_FALSE(cad::isrectangle(lwpolyline({{0, 0}, {10, 0}, {15, 8}, {5, 8}})));
    // The shape is right but the polyline is a heavy one, and just lightweight polylines qualify.
    EXPECT_FALSE(cad::isrectangle(ms().AddPolyline({0, 0, 0, 10, 0, 0, 10, 5, 0, 0, 5, 0})));
    EXPECT_FALSE(cad::isrectangle(Entity()));

    EXPECT_TRUE(cad::perpendicularsegments(0, 0, 3, 4, 0, 0, -4, 3));
    EXPECT_FALSE(cad::perpendicularsegments(0, 0, 3, 4, 0, 0, 4, 3));
    // An axis-parallel AB takes any axis-parallel CD, parallel ones too.
    EXPECT_TRUE(cad::perpendicularsegments(0, 0, 5, 0, 1, 1, 9, 1));
    EXPECT_FALSE(cad::perpendicularsegments(0, 0, 3, 4, 0, 0, 0, 5));

    // The result is the distance of the point from the line: (3, 7) is 2 from x = 1 and, below, 5
    // from y = 2.
    EXPECT_DOUBLE_EQ(cad::linegeometry(3, 7, 1, 0, 1, 10), 2);
    EXPECT_DOUBLE_EQ(cad::linegeometry(3, 7, 0, 2, 10, 2), 5);
    EXPECT_NEAR(cad::linegeometry(0, 2, 0, 0, 2, 2), std::sqrt(2.0), 1e-12);
}

TEST_P(PolylineVertices, NumbersAndLengths) {
    EXPECT_TRUE(cad::nearlyequal(1, 1.0000009));
    EXPECT_FALSE(cad::nearlyequal(1, 1.000002));
    // Comparisons with NaN are false, so it is not nearly equal to anything.
    EXPECT_FALSE(cad::nearlyequal(1, NAN));
    EXPECT_TRUE(cad::withintolerance(1, 1.4, 0.5));
    // The limit itself is outside: a difference of exactly 0.5 does not pass.
    EXPECT_FALSE(cad::withintolerance(1, 1.5, 0.5));

    auto& s = app::state();
    s.core.lengthimperial = true;
    // Imperial lengths come out in quarters and are cut, not rounded: 12.999 * 4 = 51.996 gives
    // 51.
    EXPECT_EQ(cad::lengthtounits(12.999, false, false), 51);
    EXPECT_EQ(cad::lengthtounits(11.995, true, false), 47);  // whole-inch rounding off
    s.settings.wholeinchrounding = true;
    // Rounding to 12 first gives 48 quarters. It takes both the setting and the caller's flag, as
    // the next line without the flag shows.
    EXPECT_EQ(cad::lengthtounits(11.995, true, false), 48);
    EXPECT_EQ(cad::lengthtounits(11.995, false, false), 47);
    EXPECT_EQ(cad::lengthtounitsround(11.995), 48);

    // Both unit flags are switched, as they are separate fields and the imperial one is still set
    // from above.
    s.core.lengthimperial = false;
    s.core.lengthmetric = true;
    // The last flag asks for multiples of 5, cut downward, so 17.2 gives 15. A value a hair short
    // of a step, such as 19.995, still counts as 20.
    EXPECT_EQ(cad::lengthtounits(17.2, false, true), 15);
    EXPECT_EQ(cad::lengthtounits(17.2, false, false), 17);
    EXPECT_EQ(cad::lengthtounits(19.995, false, true), 20);
    // It is cut to 10 although 15 is much nearer.
    EXPECT_EQ(cad::lengthtounitsround(14.9), 10);
}

}  // namespace
