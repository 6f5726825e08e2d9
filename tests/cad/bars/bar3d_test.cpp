// A drawn bar path swept into a solid bar: what is left in the drawing on
// success and on failure, the lifted last leg of a flat tie, and the turn
// about the base point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cad/bars/bardrawing.h"
#include "cad/bars/drawingstring.h"
#include "cad/entities/cadentitytest.h"
#include "support/barlinebuilder.h"

namespace {

using platform::automation::Entity;
using testsupport::BarlineBuilder;

class Bar3d : public testsupport::CadEntityTest {
protected:
    void SetUp() override {
        CadEntityTest::SetUp();
        app::state().core.lengthimperial = true;
        app::state().core.sizeimperial = true;
    }
    // The model space's entities of the engine.
    std::vector<platform::Entity*> all() { return doc().drawing().modelspace(); }
    // The centre of each ring of the solid: the path's points as swept.
    static std::vector<platform::Point3> rings(const platform::Entity& solid) {
        std::vector<platform::Point3> centres;
        for (std::size_t i = 0; i + 12 <= solid.vertices.size(); i += 12) {
            platform::Point3 c{0, 0, 0};
            for (std::size_t k = i; k < i + 12; ++k) {
                c.x += solid.vertices[k].x / 12;
                c.y += solid.vertices[k].y / 12;
                c.z += solid.vertices[k].z / 12;
            }
            centres.push_back(c);
        }
        return centres;
    }
    static long handlenumber(const Entity& e) { return std::stol(e.Handle(), nullptr, 16); }
    // #5: 0.625 wide.
    datafiles::Barline line = BarlineBuilder().qty(1).size("5").taglen(40);
};

TEST_P(Bar3d, AStraightBarBecomesASolidInItsPlace) {
    // Turned 30 degrees about its start: turned back for the sweep and the
    // solid turned forward again, so the solid follows the drawn bar.
    const double c = std::cos(3.14159 / 6), s = std::sin(3.14159 / 6);
    Entity path = ms().AddLightWeightPolyline({1, 2, 1 + 10 * c, 2 + 10 * s});
    Entity caller = path;
    ASSERT_TRUE(cad::drawbar3d(path, line, 1, 2, 30));
    ASSERT_EQ(all().size(), 1u);
    EXPECT_EQ(all()[0], path.engine());
    EXPECT_EQ(path.engine()->kind, platform::EntityKind::Solid3d);
    EXPECT_THROW(caller.Handle(), platform::Error);
    const auto centres = rings(*path.engine());
    ASSERT_EQ(centres.size(), 2u);
    EXPECT_NEAR(centres[0].x, 1, 1e-6);
    EXPECT_NEAR(centres[0].y, 2, 1e-6);
    EXPECT_NEAR(centres[1].x, 1 + 10 * c, 1e-4);
    EXPECT_NEAR(centres[1].y, 2 + 10 * s, 1e-4);
    // The bar's radius: half of 0.625.
    const auto& v = path.engine()->vertices[0];
    EXPECT_NEAR(std::hypot(v.x - 1, v.y - 2, v.z), 0.3125, 1e-9);
}

TEST_P(Bar3d, AFlatTieHasItsLastLegLifted) {
    // T6 drawn flat: the last two vertices stand 2.1 radii up.
    datafiles::Barline tie = BarlineBuilder().qty(1).size("5").type("T6");
    Entity path = ms().AddLightWeightPolyline({0, 0, 10, 0, 10, 10, 0, 10, 0, 1});
    ASSERT_TRUE(cad::drawbar3d(path, tie, 0, 0, 0));
    auto centres = rings(*path.engine());
    ASSERT_EQ(centres.size(), 5u);
    const double lift = 2.1 * 0.3125;
    const double z[] = {0, 0, 0, lift, lift};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(centres[i].z, z[i], 1e-9) << i;
    EXPECT_EQ(all().size(), 1u);

    // A 3D polyline of a tie type keeps its own heights.
    Entity path3d = ms().Add3DPoly({0, 0, 0, 10, 0, 1, 10, 10, 2});
    ASSERT_TRUE(cad::drawbar3d(path3d, tie, 0, 0, 0));
    centres = rings(*path3d.engine());
    ASSERT_EQ(centres.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(centres[i].z, static_cast<double>(i), 1e-9) << i;
    EXPECT_EQ(all().size(), 2u);

    // A T6 tie's first profile plane leans out of the drawing: a first leg
    // across (1, 1, 0) that rises to the lifted end is swept at once (the
    // circle, the rebuilt path, one region, then the solid), where another
    // tie needs its second plane (and a second region).
    const std::pair<const char*, long> made[] = {{"T6", 4}, {"T2", 5}};
    for (const auto& [type, count] : made) {
        Entity leaning = ms().AddLightWeightPolyline({0, 0, 10, -10, 20, -10});
        const long before = handlenumber(leaning);
        ASSERT_TRUE(cad::drawbar3d(leaning, BarlineBuilder().qty(1).size("5").type(type), 0, 0, 0)) << type;
        EXPECT_EQ(handlenumber(leaning) - before, count) << type;
    }
}

TEST_P(Bar3d, APathThatCannotBeSweptLeavesTheBarAsDrawn) {
    // A first segment of no length is refused for every profile plane:
    // five attempts, the alert and the message, and of what the routine
    // made (circle, copy, five regions) nothing stays.
    ui.expectmsgbox("Draw bars 3D: error in setnormal region, mx>=6");
    Entity path = ms().AddLightWeightPolyline({5, 5, 5, 5, 9, 5});
    const long before = handlenumber(path);
    Entity held = path;
    EXPECT_FALSE(cad::drawbar3d(path, line, 5, 5, 30));
    EXPECT_EQ(path, held);
    ASSERT_EQ(all().size(), 1u);
    EXPECT_EQ(all()[0], held.engine());
    EXPECT_EQ(held.Coordinates(), (std::vector<double>{5, 5, 5, 5, 9, 5}));
    Entity probe = ms().AddPoint({0, 0, 0});
    EXPECT_EQ(handlenumber(probe) - before, 8);
    bool alerted = false;
    for (const auto& shown : ui.shown())
        if (shown.type == testsupport::ScriptedUI::Shown::Type::Sound ||
            shown.type == testsupport::ScriptedUI::Shown::Type::Beep)
            alerted = true;
    EXPECT_TRUE(alerted);

    // A flat tie that cannot be swept loses its rebuilt path too.
    ui.expectmsgbox("Draw bars 3D: error in setnormal region, mx>=6");
    Entity tiepath = ms().AddLightWeightPolyline({1, 1, 1, 1});
    EXPECT_FALSE(cad::drawbar3d(tiepath, BarlineBuilder().qty(1).size("5").type("T2"), 1, 1, 0));
    EXPECT_EQ(all().size(), 3u);  // the first path, the probe, this path
}

CAD_BOTH_PROGRAMS(Bar3d);

TEST(HalfTurns, AnyOfTheThreeCodesAnywhere) {
    struct Case {
        const char* turns;
        bool expected;
    } cases[] = {{"A001000901@B002002701@", false},
                 {"0901@2701@", false},
                 {"A001001802@", true},
                 {"A001000901@B002001800@C000100901@", true},
                 {"1801@", true},
                 {"", false}};
    for (const Case& c : cases) EXPECT_EQ(cad::has180turn(c.turns), c.expected) << c.turns;
}

}  // namespace
