// Lines, boxes and leaders under both CAD programs: line links (a box's
// only for a line above 0), layers without colours, the two messages of a
// refused line and the status flag, the leader's squaring at 15 and 75
// degrees, its type and its arrow size.
#include "cad/entities/cadlines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cad/entities/cadentitytest.h"
#include "cad/preferences/cadsettings.h"

namespace {

using cad::Leaderpoint;
using platform::automation::Entity;

// A coordinate that the drawing refuses, used to make a single side or line fail.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

class CadLines : public testsupport::CadEntityTest {
protected:
    void SetUp() override {
        CadEntityTest::SetUp();
        auto& c = cad::cadsettings();
        // These are set after the base SetUp. The two layer names differ, so a test can tell from
        // the layer which kind was passed.
        c.cadopt079 = 1;
        c.cadopt123 = "OUTLINE";
        c.cadopt124 = "CALLOUTS";
    }
    // Lists the model space in the order of adding, so back() is the newest entity. Item() counts
    // from 1 under IntelliCAD and from 0 under AutoCAD, hence the base.
    std::vector<Entity> entities() {
        std::vector<Entity> out;
        const int base = intellicad() ? 1 : 0;
        for (int i = 0; i < ms().Count(); ++i) out.push_back(ms().Item(i + base));
        return out;
    }
    // Returns the link as stored: the application name first, then the line number as text. An
    // entity without a link gives an empty list, which the tests compare with {}.
    std::vector<std::string> link(const Entity& e) {
        std::vector<int> codes;
        std::vector<std::string> values;
        e.GetXData("DorozAZU", codes, values);
        return values;
    }
    // Adds a Z of 0 to each point, because a leader's Coordinates() lists three numbers per point:
    // two points make six.
    static std::vector<double> flat(const std::vector<Leaderpoint>& points) {
        std::vector<double> out;
        for (const auto& p : points) out.insert(out.end(), {p.x, p.y, 0.0});
        return out;
    }
};
CAD_BOTH_PROGRAMS(CadLines);

TEST_P(CadLines, LineIsLinkedAsGivenAndPutOnItsLayerUncoloured) {
    struct Case {
        int32_t line;
        std::vector<std::string> link;
    };
    // The number keeps a place for its sign, so 12 is stored as " 12" and -5 as "-5". A single
    // line is linked for a negative number too; only 0 leaves it without a link.
    for (const Case& c : {Case{12, {"DorozAZU", " 12"}}, Case{-5, {"DorozAZU", "-5"}}, Case{0, {}}}) {
        bool status = false;
        cad::cadaddline(0, 0, 10, 5, status, c.line, 1, cad::kindoutline);
        const Entity line = entities().back();
        EXPECT_TRUE(status) << c.line;
        EXPECT_EQ(link(line), c.link) << c.line;
        EXPECT_EQ(line.Layer(), "OUTLINE");
        // Colour 256 means by layer.
        EXPECT_EQ(line.color(), 256);
    }
}

TEST_P(CadLines, BoxDrawsFourSidesInOrderLinkedOnlyForALineAbove0) {
    // Unlike a single line, a box leaves its sides unlinked for -3 as well as for 0.
    for (const int32_t line : {0, -3, 7}) {
        // The boxes pile up in the same drawing, so the sides of this pass start at this index.
        const int before = ms().Count();
        bool status = false;
        cad::cadaddbox(5, 8, 1, 2, status, line, 1, cad::kindcallout);
        EXPECT_TRUE(status);
        const auto all = entities();
        ASSERT_EQ(all.size(), static_cast<std::size_t>(before + 4));
        // With corners (5, 8) and (1, 2), each side starts at one of the two given corners: the
        // top from the first, the left and the bottom from the second, the right from the first.
        // The start and end points are compared as well as the order.
        const double sides[4][4] = {{5, 8, 1, 8}, {1, 2, 1, 8}, {1, 2, 5, 2}, {5, 8, 5, 2}};
        for (int i = 0; i < 4; ++i) {
            const Entity& side = all[static_cast<std::size_t>(before + i)];
            const auto a = side.engine()->p1, b = side.engine()->p2;
            EXPECT_EQ((std::vector<double>{a.x, a.y, b.x, b.y}),
                      (std::vector<double>(sides[i], sides[i] + 4))) << line << " side " << i;
            EXPECT_EQ(link(side).empty(), line <= 0) << line;
            EXPECT_EQ(side.Layer(), "CALLOUTS");
        }
    }
}

TEST_P(CadLines, RefusedLineIsReportedAndTheNextSideStillDraws) {
    const std::string reason = "A point's coordinates must be numbers";
    // The drawing's own reason is shown first, then the routine's general message.
    ui.expectmsgbox(reason, platform::vbOK).expectmsgbox("error adding line.", platform::vbOK);
    bool status = false;
    cad::cadaddline(nan, 0, 1, 1, status, 3, 1, 1);
    EXPECT_FALSE(status);
    EXPECT_EQ(ms().Count(), 0);
    // Checked here so that the messages of the single line are settled before those of the box are
    // queued.
    ui.verify();

    // x1 unusable: three sides refused, the second drawn.
    for (int i = 0; i < 3; ++i)
        ui.expectmsgbox(reason, platform::vbOK).expectmsgbox("error adding line.", platform::vbOK);
    // Only the second side, from (4, 4) to (4, 0), does without x1. It is drawn and linked, yet
    // the status ends as false.
    cad::cadaddbox(nan, 0, 4, 4, status, 3, 1, 1);
    EXPECT_FALSE(status);
    ASSERT_EQ(ms().Count(), 1);
    EXPECT_EQ(link(entities()[0]), (std::vector<std::string>{"DorozAZU", " 3"}));
}

// Squaring works on the points alone, so this needs neither a drawing nor a run per program.
TEST(LeaderSquaring, SegmentsWithin15DegreesGoFlatSteeperThan75Upright) {
    struct Case {
        const char* what;
        std::vector<Leaderpoint> in, out;
    };
    const double rad = 3.14159265358979 / 180;
    // In the worked example the first segment rises 2 over 10, about 11 degrees, so its end takes
    // Y 0. The second moves 0.5 over 20, about 88 degrees, so its end takes X 10. The two limits
    // differ: 15 degrees itself is left alone, 75 degrees itself is turned upright.
    const Case cases[] = {
        {"worked example", {{0, 0}, {10, 2}, {10.5, 20}}, {{0, 0}, {10, 0}, {10, 20}}},
        {"true 15 degrees stays", {{0, 0}, {10, 10 * std::tan(15 * rad)}}, {{0, 0}, {10, 10 * std::tan(15 * rad)}}},
        {"true 75 degrees goes upright", {{0, 0}, {10, 10 * std::tan(75 * rad)}}, {{0, 0}, {0, 10 * std::tan(75 * rad)}}},
        {"45 degrees stays", {{1, 1}, {4, -2}}, {{1, 1}, {4, -2}}},
        {"nearly equal X snaps without an angle", {{3, 0}, {3.0000005, 9}}, {{3, 0}, {3, 9}}},
        {"nearly equal X and Y", {{3, 4}, {3.0000005, 4.0000005}}, {{3, 4}, {3, 4}}},
    };
    for (const Case& c : cases) {
        std::vector<Leaderpoint> points = c.in;
        cad::squareleaderpoints(points);
        ASSERT_EQ(points.size(), c.out.size()) << c.what;
        for (std::size_t i = 0; i < points.size(); ++i) {
            // The comparison is exact: a squared coordinate must equal that of the point before
            // it, so 3.0000005 has to become 3 and not merely come close.
            EXPECT_EQ(points[i].x, c.out[i].x) << c.what << " point " << i;
            EXPECT_EQ(points[i].y, c.out[i].y) << c.what << " point " << i;
        }
    }
}

TEST_P(CadLines, LeaderRunsThroughTheSquaredPointsUnlessAnglesAreKept) {
    for (const bool keep : {false, true}) {
        std::vector<Leaderpoint> points{{0, 0}, {10, 2}, {10.5, 20}};
        // Squaring writes into the caller's vector, so the original points are copied before the
        // call.
        const auto given = points;
        Entity leader;
        cad::cadaddleader(points, leader, 0.25, keep, cad::kindcallout);
        ASSERT_TRUE(leader);
        const auto expected = keep ? given : std::vector<Leaderpoint>{{0, 0}, {10, 0}, {10, 20}};
        // The caller's points and the drawn leader must agree, squared or not.
        EXPECT_EQ(flat(points), flat(expected));
        EXPECT_EQ(leader.Coordinates(), flat(expected));
        EXPECT_EQ(leader.Layer(), "CALLOUTS");
        EXPECT_EQ(leader.ArrowheadSize(), 0.25);
        EXPECT_TRUE(leader.engine()->arrow);
    }
}

TEST_P(CadLines, LeaderArrowSizeAndType) {
    struct Case {
        bool line60, line129;
        double dimasz, argument, size;
        bool spline;
    };
    // IntelliCAD takes DIMASZ whenever line 60 asks, AutoCAD only above 0;
    // only AutoCAD draws splines.
    const Case cases[] = {
        {false, false, 0.18, 0.25, 0.25, false},
        {true, false, 0.18, 0.25, 0.18, false},
        {true, true, 0, 0.25, intellicad() ? 0 : 0.25, !intellicad()},
        {false, false, 0.18, 0, 0.18, false},
    };
    for (const Case& c : cases) {
        auto& s = cad::cadsettings();
        s.cadopt060 = c.line60;
        s.cadopt129 = c.line129;
        // Set before the leader is added, since the size may be taken from the drawing.
        doc().SetVariable("DIMASZ", c.dimasz);
        std::vector<Leaderpoint> points{{0, 0}, {5, 5}};
        Entity leader;
        cad::cadaddleader(points, leader, c.argument, true, 2);
        ASSERT_TRUE(leader);
        EXPECT_EQ(leader.ArrowheadSize(), c.size) << c.line60 << c.dimasz;
        EXPECT_EQ(leader.engine()->spline, c.spline);
    }
}

TEST_P(CadLines, DimensionIsALinkedLeaderAndARefusedLeaderNothing) {
    // The segment rises 0.2 over 5, about 2 degrees, so with angles not kept its end drops to Y 0,
    // in the caller's vector too.
    std::vector<Leaderpoint> points{{0, 0}, {5, 0.2}};
    cad::cadadddimension(points, 9, 1, 0.5, false, 1);
    ASSERT_EQ(ms().Count(), 1);
    EXPECT_EQ(link(entities()[0]), (std::vector<std::string>{"DorozAZU", " 9"}));
    EXPECT_EQ(points[1].y, 0);

    // One point makes no leader: nothing is added, nothing reported.
    std::vector<Leaderpoint> one{{1, 1}};
    Entity leader;
    cad::cadaddleader(one, leader, 0.5, false, 1);
    cad::cadadddimension(one, 9, 1, 0.5, false, 1);
    EXPECT_FALSE(leader);
    // The one entity is still the dimension added above.
    EXPECT_EQ(ms().Count(), 1);
}

}  // namespace
