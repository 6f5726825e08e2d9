// The plane geometry of bar runs and structures: stepping along a line,
// moving a segment sideways (the side never depends on the segment's
// direction) and the column view offsets, against worked values.
#include "cad/entities/planegeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PlaneGeometry, PointAlongLine) {
    struct Case {
        double x1, y1, x2, y2, d, x, y;
    } cases[] = {
        {0, 0, 3, 4, 10, 6, 8},
        {0, 0, 0, -5, 2, 0, -2},
        {0, 0, -5, 0, 2, -2, 0},
        {1, 1, 1, 1, 2, 1, -1},       // equal points step downward
        {0, 0, 3, 4, -5, -3, -4},     // a negative distance steps away
        {2, 0, 2, 9, 3, 2, 3},
    };
    for (const Case& c : cases) {
        double x = 99, y = 99;
        cad::pointalongline(c.x1, c.y1, c.x2, c.y2, x, y, c.d);
        EXPECT_NEAR(x, c.x, 1e-12) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
        EXPECT_NEAR(y, c.y, 1e-12) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    }
    // The result may be written over the first point.
    double x = 0, y = 0;
    cad::pointalongline(x, y, 3, 4, x, y, 5);
    EXPECT_NEAR(x, 3, 1e-12);
    EXPECT_NEAR(y, 4, 1e-12);
}

TEST(PlaneGeometry, OffsetSegment) {
    const double r2 = std::sqrt(2.0);
    struct Case {
        double x1, y1, x2, y2, d, ox1, oy1, ox2, oy2, tolerance;
    } cases[] = {
        {0, 0, 0, 10, 2, 2, 0, 2, 10, 1e-12},
        {0, 0, 10, 0, 2, 0, 2, 10, 2, 1e-12},
        {0, 0, 10, 10, r2, 1, -1, 11, 9, 1e-9},
        {10, 10, 0, 0, r2, 11, 9, 1, -1, 1e-9},  // same side either way
        {0, 0, 10, -10, r2, 1, 1, 11, -9, 1e-9},
        {0, 0, 10, 0.001, 2, 0.0002, -2, 10.0002, -1.999, 1e-6},  // rising: moves down
        {0, 0, 10, 0, -2, 0, -2, 10, -2, 1e-12},
    };
    for (const Case& c : cases) {
        double ox1 = 99, oy1 = 99, ox2 = 99, oy2 = 99;
        cad::offsetsegment(c.x1, c.y1, c.x2, c.y2, ox1, oy1, ox2, oy2, c.d);
        SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1) + " - " + std::to_string(c.x2) + "," +
                     std::to_string(c.y2));
        EXPECT_NEAR(ox1, c.ox1, c.tolerance);
        EXPECT_NEAR(oy1, c.oy1, c.tolerance);
        EXPECT_NEAR(ox2, c.ox2, c.tolerance);
        EXPECT_NEAR(oy2, c.oy2, c.tolerance);
    }
}

TEST(PlaneGeometry, ViewOffsetPoint) {
    double dx = 0, dy = 0, x = 0, y = 0;
    cad::viewoffsetpoint(12, 100, 3, 20, 10, 5, 2, 7, 1, dx, dy, x, y);
    EXPECT_NEAR(dx, 3.9, 1e-12);
    EXPECT_NEAR(x, 13.9, 1e-12);
    EXPECT_NEAR(dy, 93, 1e-12);
    EXPECT_NEAR(y, 96, 1e-12);
    // The minimum m applies; s at or above g takes a - s.
    cad::viewoffsetpoint(12, 100, 1, 20, 10, 5, 2, 3, 1, dx, dy, x, y);
    EXPECT_NEAR(dx, 2.6, 1e-12);
    EXPECT_NEAR(x, 12.6, 1e-12);
    EXPECT_NEAR(dy, 96, 1e-12);
    EXPECT_NEAR(y, 99, 1e-12);
}

}  // namespace
