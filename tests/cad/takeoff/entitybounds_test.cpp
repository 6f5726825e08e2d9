// The bounding box of a picked entity, in the order minx, maxx, miny, maxy
// as the callers take it.
#include <gtest/gtest.h>

#include "cad/entities/cadentitytest.h"
#include "cad/picks/picksource.h"
#include "cad/takeoff/structuredrawing.h"

namespace {

class EntityBounds : public testsupport::CadEntityTest {};
CAD_BOTH_PROGRAMS(EntityBounds);

TEST_P(EntityBounds, CircleBox) {
    const auto circle = ms().AddCircle({10, 20, 0}, 5);
    const auto picked = cad::pickentityfrom(*circle.engine(), {10, 25, 0});
    double minx = 0, maxx = 0, miny = 0, maxy = 0;
    cad::entitybounds(*picked, minx, maxx, miny, maxy);
    EXPECT_EQ(minx, 5);
    EXPECT_EQ(maxx, 15);
    EXPECT_EQ(miny, 15);
    EXPECT_EQ(maxy, 25);
}

}  // namespace
