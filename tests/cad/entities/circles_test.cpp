// Circles, ellipses and half-circle arc polylines under both CAD programs:
// their shape, layer, colour and line link, the width switch of CAD
// preference line 52, and refused adds that must leave the caller's
// reference alone.
#include "cad/entities/circles.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/language/numbers.h"
#include "cad/entities/cadentitytest.h"
#include "cad/entities/polylinevertices.h"
#include "cad/sidefiles/drawnitems.h"

namespace {

using platform::automation::Entity;
using platform::automation::Point;

class Circles : public testsupport::CadEntityTest {
protected:
    void SetUp() override {
        CadEntityTest::SetUp();
        auto& c = cad::cadsettings();
        // Kind 1 goes to OUTLINE and kind 3 to REBAR. The colour 4 shows up on arc polylines only;
        // circles and ellipses stay by layer.
        c.cadopt123 = "OUTLINE";
        c.cadopt124 = "CALLOUT";
        c.cadopt125 = "REBAR";
        c.cadopt081 = 4;
    }
    // Returns only the text of the link and drops the tag. It is empty for an entity without a
    // link.
    static std::string link(const Entity& e) {
        std::string text, tag;
        cad::readxdata(e, text, tag);
        return text;
    }
    static void box(const Entity& e, Point& low, Point& high) { e.GetBoundingBox(low, high); }
    // Linking also adds an entry to this table, so an unchanged size shows that no link was
    // recorded.
    std::size_t records() const { return app::state().cad.extras.size(); }
};
CAD_BOTH_PROGRAMS(Circles);

TEST_P(Circles, EllipseAlongXOnItsKindsLayer) {
    Entity e;
    // The 10 is half the length along X: around X 5 the ellipse runs from -5 to 15. Half its
    // height is 0.33 times that, 3.3, so Y runs from 1.7 to 8.3.
    cad::cadaddellipse(12, 5, 5, 10.0, e, 0, 0, 1);
    ASSERT_TRUE(e);
    Point low, high;
    box(e, low, high);
    EXPECT_NEAR(low.x, -5, 1e-9);
    EXPECT_NEAR(high.x, 15, 1e-9);
    EXPECT_NEAR(low.y, 5 - 3.3, 1e-9);
    EXPECT_NEAR(high.y, 5 + 3.3, 1e-9);
    EXPECT_EQ(e.Layer(), "OUTLINE");
    EXPECT_EQ(e.color(), 256);  // by layer: no colour of its own
    EXPECT_EQ(link(e), " 12");

    // Kind 4 (or 0) keeps the current layer; line 0 writes no link.
    for (int32_t kind : {4, 0}) {
        Entity other;
        const std::size_t before = records();
        cad::cadaddellipse(0, 0, 0, 2.0, other, 0, 0, kind);
        ASSERT_TRUE(other);
        // A new drawing starts with layer 0 as the current one.
        EXPECT_EQ(other.Layer(), "0");
        EXPECT_EQ(link(other), "");
        EXPECT_EQ(records(), before);
    }
}

TEST_P(Circles, LinkedCircleCarriesTheSectionMark) {
    for (int16_t sa : {-1, 0}) {
        Entity e;
        cad::cadaddcirclelinked(12, 1, 2, 0.5, e, 0, 0, sa, 3);
        ASSERT_TRUE(e);
        // A nonzero flag puts the mark behind the number, and 0 leaves the number alone.
        EXPECT_EQ(link(e), sa ? " 12  SA" : " 12");
        // The line number must still be readable with the mark behind it.
        EXPECT_EQ(app::val(link(e)), 12);
        EXPECT_EQ(cad::unpackextras(app::state().cad.extras.back()).extraline, 12);
        EXPECT_EQ(e.Layer(), "REBAR");
        EXPECT_EQ(e.color(), 256);
        EXPECT_EQ(e.Radius(), 0.5);
    }
    Entity zero;
    cad::cadaddcirclelinked(0, 0, 0, 1.0, zero, 0, 0, -1, 4);
    ASSERT_TRUE(zero);
    EXPECT_EQ(link(zero), "");
    EXPECT_EQ(zero.Layer(), "0");

    Entity plain;
    cad::cadaddcircleplain(10, 20, 5.0, plain);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain.Center().x, 10);
    EXPECT_EQ(link(plain), "");
    EXPECT_EQ(plain.Layer(), "0");
}

TEST_P(Circles, RefusedCircleOrEllipseLeavesTheReferenceAlone) {
    // This line plays the entity that the caller's reference already holds when an add fails.
    Entity kept = ms().AddLine({0, 0, 0}, {1, 0, 0});
    const int count = ms().Count();
    for (double radius : {0.0, -1.0}) {
        Entity e = kept;
        cad::cadaddcircleplain(0, 0, radius, e);
        EXPECT_TRUE(e == kept);
        cad::cadaddcirclelinked(7, 0, 0, radius, e, 0, 0, -1, 3);
        EXPECT_TRUE(e == kept);
        Entity none;
        cad::cadaddcircleplain(0, 0, radius, none);
        EXPECT_FALSE(none);
    }
    Entity e = kept;
    cad::cadaddellipse(7, 0, 0, 0.0, e, 0, 0, 3);
    EXPECT_TRUE(e == kept);
    // The entity the reference held is not linked or moved to a layer.
    EXPECT_EQ(link(kept), "");
    EXPECT_EQ(kept.Layer(), "0");
    // Nothing was added by any of the refused calls.
    EXPECT_EQ(ms().Count(), count);
}

TEST_P(Circles, ArcPolylineIsAClockwiseHalfCircle) {
    struct Case {
        double x1, y1, x2, y2, top, bottom;
    } cases[] = {{0, 0, 2, 0, 1, 0}, {2, 0, 0, 0, 0, -1}};
    // Clockwise from (0, 0) to (2, 0) the arc passes over the top, so Y reaches 1. With the ends
    // exchanged it passes below and reaches -1.
    for (const Case& c : cases) {
        Entity e;
        cad::cadaddarcpolyline(5, c.x1, c.y1, c.x2, c.y2, 0, 0, e);
        ASSERT_TRUE(e);
        Point low, high;
        box(e, low, high);
        EXPECT_NEAR(high.y, c.top, 1e-9);
        EXPECT_NEAR(low.y, c.bottom, 1e-9);
        EXPECT_EQ(cad::polyvertexcount(e), 2);
        EXPECT_FALSE(e.Closed());
        // A bulge is the tangent of a quarter of the arc's angle: for 180 degrees tan 45 = 1, and
        // the minus sign means clockwise. The vertex index follows the program's counting.
        EXPECT_EQ(e.GetBulge(intellicad() ? 1 : 0), -1);
        // Half the circumference of a circle of radius 1.
        EXPECT_NEAR(e.Length(), 3.14159265, 1e-6);
        EXPECT_EQ(link(e), " 5");
        EXPECT_EQ(e.color(), 4);
        EXPECT_EQ(e.Layer(), "REBAR");
    }
    // Line 0 or below: added and coloured, not linked.
    for (int32_t line : {0, -1}) {
        const std::size_t before = records();
        cad::cadaddarcpolylinequiet(line, 0, 0, 2, 0, 0, 0);
        // The quiet routine hands back no entity, so the newest one is fetched from the model
        // space.
        const Entity e = ms().Item(ms().Count() - (intellicad() ? 0 : 1));
        EXPECT_EQ(link(e), "");
        EXPECT_EQ(e.color(), 4);
        EXPECT_EQ(records(), before);
    }
}

TEST_P(Circles, ArcPolylineWidthFollowsLine52) {
    for (bool usewidth : {true, false}) {
        cad::cadsettings().cadopt052 = usewidth;
        Entity e;
        cad::cadaddarcpolyline(1, 0, 0, 2, 0, 0.5, 0, e);
        ASSERT_TRUE(e);
        // Starting from -1 shows whether GetWidth really fills in both ends, even where the
        // expected width is 0.
        double start = -1, end = -1;
        e.GetWidth(intellicad() ? 1 : 0, start, end);
        EXPECT_EQ(start, usewidth ? 0.5 : 0);
        EXPECT_EQ(end, usewidth ? 0.5 : 0);
        if (!intellicad()) {
            EXPECT_EQ(e.ConstantWidth(), usewidth ? 0.5 : 0);
        }
    }
    // Refused: the reference is emptied.
    Entity e = ms().AddLine({0, 0, 0}, {1, 0, 0});
    // The Y that is not a number makes the drawing refuse the polyline. Unlike the circle and
    // ellipse routines, this one does not leave the caller's old entity in the reference.
    cad::cadaddarcpolyline(1, 0, std::nan(""), 2, 0, 0.5, 0, e);
    EXPECT_FALSE(e);
}

}  // namespace
