// Moving, turning and scaling entities by handle under both CAD programs,
// and the structure scale of CAD preference line 49 about the base point
// of the structure drawn last.
#include "cad/entities/transforms.h"

#include <gtest/gtest.h>

#include "cad/entities/cadentitytest.h"

namespace {

using platform::automation::Entity;

class Transforms : public testsupport::CadEntityTest {
protected:
    Entity line() { return ms().AddLine({11, 0, 0}, {12, 0, 0}); }
    static platform::automation::Point start(const Entity& e) { return e.engine()->p1; }
};
CAD_BOTH_PROGRAMS(Transforms);

TEST_P(Transforms, RotateByHandle) {
    for (double angle : {90.0, -90.0}) {
        Entity e = line();
        cad::cadrotateentity(10, 0, angle, e.Handle() + "  ");
        EXPECT_NEAR(start(e).x, 10, 1e-4);
        EXPECT_NEAR(start(e).y, angle > 0 ? 1 : -1, 1e-4);
    }
    // Angle 0, a blank handle or one of no entity: nothing changes.
    Entity e = line();
    for (const auto& [angle, handle] : {std::pair{0.0, e.Handle()}, std::pair{90.0, std::string("   ")},
                                        std::pair{90.0, std::string()}, std::pair{90.0, std::string("FFFFF")}}) {
        cad::cadrotateentity(10, 0, angle, handle);
        EXPECT_EQ(start(e).x, 11);
        EXPECT_EQ(start(e).y, 0);
    }
}

TEST_P(Transforms, MoveAndScale) {
    Entity e = line();
    cad::cadmoveentity(-1, 2, e);
    EXPECT_EQ(start(e).x, 10);
    EXPECT_EQ(start(e).y, 2);
    cad::cadmoveentity(0, 0, e);
    EXPECT_EQ(start(e).x, 10);
    Entity none;
    cad::cadmoveentity(1, 1, none);

    cad::cadscaleentity(" " + e.Handle() + "   ", 2, 10, 0);
    EXPECT_EQ(start(e).x, 10);
    EXPECT_EQ(start(e).y, 4);
    // A refused factor or unknown handle leaves it.
    cad::cadscaleentity(e.Handle(), 0, 0, 0);
    cad::cadscaleentity("FFFFF", 2, 0, 0);
    cad::cadscaleentity("", 2, 0, 0);
    EXPECT_EQ(start(e).y, 4);
}

TEST_P(Transforms, StructureScaleFromLine49) {
    app::state().cad.scalebasex = 10;
    app::state().cad.scalebasey = 0;
    // The preference reader gives 1 for line 49 blank, "0.5" or "1"; a
    // scale of 1 or less is idle whatever set it.
    for (double scale : {1.0, 0.5, 2.0}) {
        cad::cadsettings().cadopt049 = scale;
        Entity e = line();
        cad::applystructurescale(e.Handle());
        EXPECT_EQ(start(e).x, scale == 2 ? 12 : 11) << scale;
        EXPECT_EQ(e.engine()->p2.x, scale == 2 ? 14 : 12) << scale;
    }
}

}  // namespace
