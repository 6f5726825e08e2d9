// The length of the entity picked for a length, read live under both CAD
// programs: circles by their circumference, arcs along the arc, a
// two-vertex polyline's segment (along its arc when it bulges), the
// perimeter note of longer polylines in AutoCAD, and 0 for what has no
// length.
#include "cad/picks/picklengths.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cad/entities/cadentitytest.h"

namespace {

using platform::automation::Entity;

class PickedLength : public testsupport::CadEntityTest {
protected:
    double measure(const Entity& e) {
        app::state().cad.pickedentity = cad::pickentityfrom(*e.engine(), {0, 0, 0});
        return cad::pickedlength();
    }
    Entity polyline(const std::vector<double>& xy, double bulge = 0) {
        Entity e = ms().AddLightWeightPolyline(xy);
        e.SetBulge(intellicad() ? 1 : 0, bulge);
        return e;
    }
    const double pi = std::acos(-1.0);
};
CAD_BOTH_PROGRAMS(PickedLength);

TEST_P(PickedLength, EachKindOfEntity) {
    EXPECT_NEAR(measure(ms().AddCircle({6, 6, 0}, 1)), 6.2832, 1e-4);
    EXPECT_NEAR(measure(ms().AddArc({0, 0, 0}, 2, 0, pi / 2)), pi, 1e-12);
    EXPECT_EQ(measure(ms().AddLine({0, 0, 0}, {3, 4, 0})), 5);
    EXPECT_EQ(measure(polyline({0, 0, 3, 4})), 5);
    // A half circle over a chord of 5.
    EXPECT_NEAR(measure(polyline({0, 0, 3, 4}, 1)), 2.5 * pi, 1e-9);
    EXPECT_NEAR(measure(ms().AddPolyline({0, 0, 0, 10, 0, 0, 10, 5, 0})), 15, 1e-12);
    EXPECT_EQ(measure(ms().AddText("12", {0, 0, 0}, 1)), 0);
    app::state().cad.pickedentity = nullptr;
    EXPECT_EQ(cad::pickedlength(), 0);
    // An entity erased since the pick.
    Entity gone = ms().AddLine({0, 0, 0}, {1, 0, 0});
    app::state().cad.pickedentity = cad::pickentityfrom(*gone.engine(), {0, 0, 0});
    gone.Delete();
    EXPECT_EQ(cad::pickedlength(), 0);
}

TEST_P(PickedLength, LongerPolylineMayBeItsPerimeter) {
    const Entity e = polyline({0, 0, 10, 0, 10, 5});
    // AutoCAD notes it on every call; IntelliCAD measures without a word.
    for (int call = 0; call < 2; ++call) {
        if (!intellicad())
            ui.expectmsgbox("Note: This may be the Polyline PERIMETER instead of a segment length!",
                            "Picked Length may be PERIMETER", platform::vbOK);
        EXPECT_EQ(measure(e), 15);
        ui.verify();
    }
}

}  // namespace
