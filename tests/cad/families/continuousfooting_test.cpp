// An FCON line taken off at its footing outline: the section's bars along
// and across the strip, ties, dowels and standee, and the plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "app/language/conversions.h"
#include "bending/weights/standardlengths.h"

#include "cad/families/familytakeoffs.h"
#include "cad/families/familytest.h"
#include "cad/picks/picksource.h"
#include "cad/preferences/cadsettings.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;
using Inputs = std::map<int, int32_t>;

class StripFooting : public testsupport::FamilyTest {
protected:
    // A strip 3'-0 wide, 1'-0 deep and 10'-0 long; three #5 bottom bars
    // along it over #4 bottom transverse bars at 12"; 3" clearances all
    // round; note holds the keyway fields (see keyway()).
    static Barline stripline(const Inputs& inputs, const std::string& note = "") {
        testsupport::BarlineBuilder builder;
        builder.code("FCON").qty(1).size("5");
        const Inputs plain{{3, 144}, {4, 48}, {11, 3}, {12, 5}, {19, 4}, {20, 48},
                           {22, 12}, {23, 12}, {24, 12}, {33, 480}};
        for (const auto& [k, v] : plain) builder.dfinput(k, v);
        for (const auto& [k, v] : inputs) builder.dfinput(k, v);
        Barline line = builder;
        line.commentexpanded = note;
        line.callno = 7;
        return line;
    }
    // The note's keyway fields from the keyway's distance on, 6 characters
    // each (blank: not given).
    static std::string keyway(std::initializer_list<std::string> fields) {
        std::string note;
        for (const std::string& f : fields) {
            note += f;
            note.resize(note.size() + 6 - f.size(), ' ');
        }
        return note;
    }
    // Taken off at the outline whose lowest corner is (100, 0).
    void takeoff(Barline line) {
        auto outline = cad::caddoc()->modelspace().AddLightWeightPolyline({100, 0, 136, 0, 136, 12, 100, 12});
        outline.setClosed(true);
        std::vector<Barline> lines(2);
        cad::fcontakeoff(1, lines, 7, 4, cad::Pickentity(outline, 0, 0), line);
        outline.Delete();
    }
    // Straight lengths of the given width (no half circles), section or plan.
    std::vector<platform::Entity*> bars(double width, bool plan = false) const {
        std::vector<platform::Entity*> found;
        for (platform::Entity* e : of(platform::EntityKind::LwPolyline))
            if (std::abs(e->constwidth - width) < 1e-6 && e->vertices.size() == 2 && e->vertices[0].bulge == 0 &&
                (e->vertices[0].x >= 150) == plan)
                found.push_back(e);
        return found;
    }
    std::vector<platform::Entity*> bends() const {
        std::vector<platform::Entity*> found;
        for (platform::Entity* e : of(platform::EntityKind::LwPolyline))
            if (!e->vertices.empty() && e->vertices[0].bulge != 0) found.push_back(e);
        return found;
    }
    // End-on bar centres of the given radius, sorted.
    std::vector<std::pair<double, double>> ends(double radius) const {
        std::vector<std::pair<double, double>> found;
        for (platform::Entity* e : of(platform::EntityKind::Circle))
            if (std::abs(e->radius - radius) < 1e-6) found.push_back({r4(e->p1.x), r4(e->p1.y)});
        std::sort(found.begin(), found.end());
        return found;
    }
    static bool upright(const platform::Entity* e) { return std::abs(e->vertices[0].x - e->vertices[1].x) < 1e-6; }
    static double dx(const platform::Entity* e) { return r4(e->vertices[1].x - e->vertices[0].x); }
    static double dy(const platform::Entity* e) { return r4(e->vertices[1].y - e->vertices[0].y); }
};

TEST_F(StripFooting, KeywayAndWallPlaceTheSection) {
    // A keyway 10" from the right and 6" deep with one #4 bar.
    const std::string key = keyway({"0-10", "0-6", "1", "4"});
    struct Case {
        const char* name;
        Inputs inputs;
        std::string note;
        double x0, y0;      // the footing's lower left corner
        double keywaybar;   // x of the keyway bar
    };
    const std::vector<Case> cases{
        // 36 - (8 + 10) = 18" left of the outline's lowest vertex.
        {"8-inch wall", {{31, 32}}, key, 82, 6, 82 + (144 - 40 - 16) / 4.0},
        // No wall thickness: the keyway is 12" wide.
        {"no wall", {}, key, 86, 6, 86 + (144 - 40 - 24) / 4.0},
        {"no keyway", {}, "", 100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        takeoff(stripline(c.inputs, c.note));
        // Bottom bars 2" inside the side clearance, over the #4 transverse
        // bar, their circles raised 0.4 diameters.
        const auto bottom = ends(0.3125);
        ASSERT_EQ(bottom.size(), 3u);
        EXPECT_EQ(bottom.front().first, c.x0 + 3 + 2);
        EXPECT_EQ(bottom.back().first, c.x0 + 36 - 3 - 2);
        EXPECT_EQ(bottom.front().second, c.y0 + (12 + 2) / 4.0 + 0.25);
        const auto keywaybars = ends(0.25);
        if (c.note.empty()) {
            EXPECT_TRUE(keywaybars.empty());
            continue;
        }
        // One keyway bar half way down the keyway.
        ASSERT_EQ(keywaybars.size(), 1u);
        EXPECT_EQ(keywaybars[0], std::make_pair(c.keywaybar, c.y0 - 3 + 0.2));
    }
}

TEST_F(StripFooting, ContinuousBarsAreNotRaisedToTwo) {
    struct Case {
        int32_t count;
        std::vector<double> xs;
    };
    for (const Case& c : {Case{0, {}}, Case{1, {118}}, Case{2, {105, 131}}}) {
        SCOPED_TRACE(c.count);
        clear();
        takeoff(stripline({{6, c.count}, {7, 6}}));
        std::vector<double> xs;
        for (const auto& [x, y] : ends(0.375)) xs.push_back(x);
        EXPECT_EQ(xs, c.xs);
    }
}

TEST_F(StripFooting, TiesInSection) {
    // #4 ties at 12": 30" across, the legs 6" between the clearances; a
    // T2's bottom leg two diameters and its right leg 1" longer, each with
    // a hook leg (its length rounded as lengths are); a T1's two hooks
    // turned at the top of its right leg.
    const double hook = app::roundlengthoption(bending::standardlength(1, "T2", 4, false)) / 4.0;
    struct Case {
        int32_t kind;
        std::vector<double> across, up;  // lengths, sorted
        size_t turned;
    };
    const std::vector<Case> cases{
        {1, {30, 30}, {6, 6}, 2},
        {2, {30, 31, hook}, {6, 7, hook}, 0},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.kind);
        clear();
        takeoff(stripline({{16, c.kind}, {17, 4}, {18, 48}, {19, 0}, {20, 0}}));
        std::vector<double> across, up;
        size_t turned = 0;
        for (platform::Entity* e : bars(0.5)) {
            if (dy(e) == 0)
                across.push_back(std::abs(dx(e)));
            else if (upright(e))
                up.push_back(std::abs(dy(e)));
            else
                ++turned;
        }
        for (auto* v : {&across, &up, &c.across, &c.up}) std::sort(v->begin(), v->end());
        EXPECT_EQ(across, c.across);
        EXPECT_EQ(up, c.up);
        EXPECT_EQ(turned, c.turned);
    }
    // A tie kind without its spacing: the bottom transverse bar in
    // section, and in the plan neither ties nor transverse bars.
    clear();
    cad::cadsettings().cadopt114 = true;
    takeoff(stripline({{16, 1}, {17, 4}, {18, 0}}));
    ASSERT_EQ(bars(0.5).size(), 1u);
    EXPECT_EQ(bars(0.5)[0]->vertices[0].y, 3);
    EXPECT_TRUE(bars(0.5, true).empty());
    EXPECT_EQ(bars(0.625, true).size(), 3u);
}

TEST_F(StripFooting, PlanOnlyUnderItsPreference) {
    takeoff(stripline({}));
    EXPECT_TRUE(bars(0.5, true).empty());
    EXPECT_TRUE(bars(0.625, true).empty());

    clear();
    cad::cadsettings().cadopt114 = true;
    // Eight bottom bars: pitch CLng(120 / 7) = 17, the last at the width
    // less the clearance (132), not at 7 x 17 + 12.
    takeoff(stripline({{11, 8}}, keyway({"0-10", "0-6", "1", "4"})));
    const double px = 86 + 3 * 36, y0 = 6;
    std::vector<double> along;
    for (platform::Entity* e : bars(0.625, true)) {
        EXPECT_EQ(r4(e->vertices[0].x), px + 3);
        EXPECT_EQ(r4(e->vertices[1].x), px + 120 - 3);
        along.push_back(r4(e->vertices[0].y - y0));
    }
    std::sort(along.begin(), along.end());
    EXPECT_EQ(along, (std::vector<double>{3, 7.25, 11.5, 15.75, 20, 24.25, 28.5, 33}));
    // #4 transverse bars at 12" over 114": 11 of them, the last at 117";
    // the keyway bar 6" + its distance from the strip's edge.
    std::vector<double> across, keywaybar;
    for (platform::Entity* e : bars(0.5, true))
        (upright(e) ? across : keywaybar).push_back(upright(e) ? r4(e->vertices[0].x - px) : r4(e->vertices[0].y - y0));
    std::sort(across.begin(), across.end());
    ASSERT_EQ(across.size(), 11u);
    EXPECT_EQ(across.front(), 3);
    EXPECT_EQ(across[9], 3 + 9 * 12);
    EXPECT_EQ(across.back(), 117);
    EXPECT_EQ(keywaybar, (std::vector<double>{16}));
}

TEST_F(StripFooting, StandeeFeetEndOnBelowTheLegs) {
    // Type 26 over the bottom bars alone: the legs end 1.5" + (3" + 5/8")
    // up; the end-on feet are centred 1.15 diameters lower for #4 and 0.85
    // for #6.
    struct Case {
        int32_t size;
        double below;
    };
    for (const Case& c : {Case{4, 1.15}, Case{6, 0.85}}) {
        SCOPED_TRACE(c.size);
        clear();
        takeoff(stripline({{19, 0}, {20, 0}, {41, c.size}, {42, 96}, {43, 2}}));
        const double ds = c.size / 8.0;
        const auto feet = ends(ds / 2);
        ASSERT_EQ(feet.size(), 2u);
        for (const auto& [x, y] : feet) EXPECT_NEAR(y, 1.5 + 3 + 0.625 - c.below * ds, 1e-4);
        EXPECT_EQ(bars(ds).size(), 3u);  // the top leg and two legs down
    }
}

// #6 wall dowels projecting 24": the bottom leg 2.875 above the bottom
// clearance (three diameters and 1"), B = CLng(132 - 11.5) = 120 stored;
// the wall centre at 18", two faces 4" either side of it.
TEST_F(StripFooting, WallDowels) {
    using Leg = std::tuple<double, double, double, double>;  // x, y, dx, dy
    struct Case {
        const char* name;
        Inputs inputs;
        std::vector<Leg> legs;  // sorted
    };
    const double y = 5.875;
    const std::vector<Case> cases{
        // An upright 11.5 stored longer, CLng(131.5) = 132.
        {"straight", {{29, 1}, {39, 0}}, {{118.375, y, 0, 33}}},
        {"odd width: the centre rounds to even", {{3, 145}, {29, 1}}, {{118.375, y, 0, 33}}},
        {"wall 10\" from the right", {{34, 40}, {29, 1}}, {{120.375, y, 0, 33}}},
        // Style 1 from the elevations: CLng(CLng(124 - 11.5) + 11.5) = 124;
        // with the slab not above the footing, from the projection.
        {"style 1, slab 25\" above the footing", {{1, 1}, {35, 400}, {36, 300}, {29, 1}}, {{118.375, y, 0, 31}}},
        {"style 1, slab not above the footing", {{1, 1}, {35, 300}, {36, 300}, {29, 1}}, {{118.375, y, 0, 33}}},
        {"two faces of type 2",
         {{26, 2}, {29, 48}, {39, 40}},
         {{113.625, y, 0, 30}, {114, y, -12, 0}, {114, y + 30, -10, 0}, {122, y, 12, 0}, {122, y + 30, 10, 0},
          {122.375, y, 0, 30}}},
        // The top legs a diameter to the side; face 2 2" shorter.
        {"two faces of type 8",
         {{26, 2}, {29, 48}, {39, 40}, {40, 8}},
         {{113.25, y + 28, 10, 0}, {113.625, y, 0, 28}, {114, y, -12, 0}, {122, y, 12, 0}, {122.375, y, 0, 30},
          {122.75, y + 30, -10, 0}}},
        {"one face of type 8 with its top leg, laid as face 2 at the centre",
         {{26, 1}, {29, 48}, {39, 40}, {40, 8}},
         {{117.25, y + 28, 10, 0}, {117.625, y, 0, 28}, {118, y, -12, 0}}},
        {"two straight faces alike", {{26, 2}, {29, 1}}, {{113.625, y, 0, 33}, {122.375, y, 0, 33}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        Inputs in{{27, 6}, {28, 48}, {38, 96}};
        for (const auto& [k, v] : c.inputs) in[k] = v;
        takeoff(stripline(in));
        std::vector<Leg> legs;
        for (platform::Entity* e : bars(0.75))
            legs.emplace_back(r4(e->vertices[0].x), r4(e->vertices[0].y), dx(e), dy(e));
        std::sort(legs.begin(), legs.end());
        EXPECT_EQ(legs, c.legs);
        EXPECT_TRUE(bends().empty());
    }
}

TEST_F(StripFooting, TypeOneDowelsBendAtBothEndsWithoutMarkText) {
    // A = 40 and G = 40: half circles CLng(2.5) = 2 wide; B = 120 - 8.
    for (const bool marks : {false, true}) {
        SCOPED_TRACE(marks);
        clear();
        cad::cadsettings().cadopt038 = marks;
        takeoff(stripline({{26, 2}, {27, 6}, {28, 48}, {29, 40}, {38, 96}, {39, 40}, {40, 1}}));
        EXPECT_EQ(cad::cadsettings().cadopt038, marks);
        EXPECT_TRUE(texts().empty());
        std::vector<std::vector<double>> arcs;
        for (platform::Entity* e : bends())
            arcs.push_back({r4(e->vertices[0].x), r4(e->vertices[1].x), r4(e->vertices[0].y), e->vertices[0].bulge});
        std::sort(arcs.begin(), arcs.end());
        // Face 2 at 114 bends left, face 1 at 122 right: down at the
        // bottom, up at the top.
        const double y = 5.875, yt = y + (112 - 2) / 4.0;
        EXPECT_EQ(arcs, (std::vector<std::vector<double>>{
                            {112, 114, yt, -1}, {114, 112, y, -1}, {122, 124, yt, -1}, {124, 122, y, -1}}));
        std::vector<double> uprights;
        for (platform::Entity* e : bars(0.75)) uprights.push_back(dy(e));
        EXPECT_EQ(uprights, (std::vector<double>{28, 28}));
    }
}

TEST_F(StripFooting, KeywayDowel) {
    // #4 keyway dowels at 12": 48 + 24 - 12 - 12 - 4 = 44 stored long, from
    // the keyway's bottom clearance 1" left of its centre, hooked right.
    takeoff(stripline({{19, 0}, {20, 0}}, keyway({"0-10", "0-6", "", "", "", "", "4", "1-0"})));
    const double x = 86 + (80 - 4) / 4.0, y = 6 - 3;
    const double hook = bending::standardlength(1, "2", 4, true) / 4.0;
    std::vector<std::vector<double>> legs;
    for (platform::Entity* e : bars(0.5)) legs.push_back({r4(e->vertices[0].x), r4(e->vertices[0].y), dx(e), dy(e)});
    std::sort(legs.begin(), legs.end());
    EXPECT_EQ(legs, (std::vector<std::vector<double>>{{x, y, 0, 11}, {x, y + 11 - 0.25, hook, 0}}));
    // A shallow footing leaves no length: neither the dowel nor its hook.
    clear();
    takeoff(stripline({{4, 12}, {19, 0}, {20, 0}, {22, 8}}, keyway({"0-10", "0-1", "", "", "", "", "4", "1-0"})));
    EXPECT_TRUE(bars(0.5).empty());
}

TEST_F(StripFooting, BadAnswersLeaveTheirGroupOut) {
    struct Case {
        const char* name;
        Inputs inputs;
        std::string note;
        double missing;  // width of the bars left out
    };
    const std::vector<Case> cases{
        {"no standee foot from a single bottom bar", {{11, 1}, {41, 6}, {42, 96}, {43, 2}}, "", 0.75},
        {"standee lengths of 0", {{4, 24}, {22, 12}, {24, 12}, {41, 6}, {42, 96}, {43, 1}}, "", 0.75},
        {"a keyway without its depth", {}, keyway({"0-10", "", "1", "6", "", "", "6", "1-0"}), 0.75},
        {"tie size 0", {{16, 1}, {17, 0}, {18, 48}, {19, 6}}, "", 0},
        {"dowel spacing 0", {{26, 2}, {27, 6}, {28, 0}, {29, 48}}, "", 0.75},
        {"dowel size 0 with faces", {{26, 2}, {27, 0}, {28, 48}, {29, 48}}, "", 0},
        {"plan of a strip with no length", {{33, 0}}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        cad::cadsettings().cadopt114 = true;
        takeoff(stripline(c.inputs, c.note));
        if (c.missing > 0) {
            EXPECT_TRUE(bars(c.missing).empty());
            EXPECT_TRUE(ends(c.missing / 2).empty());
        }
        for (platform::Entity* e : of(platform::EntityKind::LwPolyline))
            EXPECT_GT(e->constwidth, 0) << "a bar of size 0";
        // The bottom bars are there still, and the section where it was.
        ASSERT_EQ(ends(0.3125).size(), c.inputs.count(11) ? 1u : 3u);
        EXPECT_EQ(ends(0.3125).front().first, c.inputs.count(11) ? 118 : 105);
        EXPECT_TRUE(cad::cadsettings().cadopt114);
    }
    // No plan bars of a strip with no length.
    EXPECT_TRUE(bars(0.5, true).empty());
    EXPECT_TRUE(bars(0.625, true).empty());
}

TEST_F(StripFooting, ReadBackWithLayersAndLinks) {
    cad::cadsettings().cadopt114 = true;
    cad::cadsettings().cadopt038 = false;
    cad::cadsettings().cadopt081 = 3;
    // A keyway with its bar and dowel, T2 ties, two faces of type-1 dowels.
    takeoff(stripline({{6, 2}, {7, 5}, {16, 2}, {17, 4}, {18, 48}, {26, 2}, {27, 6}, {28, 48}, {29, 40}, {38, 96},
                       {39, 40}, {40, 1}},
                      keyway({"0-10", "0-6", "1", "4", "", "", "4", "1-0"})));
    EXPECT_FALSE(cad::cadsettings().cadopt038);
    EXPECT_EQ(cad::cadsettings().cadopt081, 3);
    const auto readback = this->readback("FCON.DXF");
    EXPECT_EQ(readback["errors"], 0);
    int circles = 0, pieces = 0, halfcircles = 0, strokes = 0;
    for (const auto& e : readback["entities"]) {
        ASSERT_FALSE(e["link"].empty()) << e.dump();
        EXPECT_EQ(e["link"][0], " 7");
        EXPECT_EQ(e["layer"], "REBAR") << e.dump();
        if (e["type"] == "CIRCLE") ++circles;
        if (e["type"] != "LWPOLYLINE") continue;
        if (e["bulges"][0] == -1)
            ++halfcircles;
        else if (e["width"] < 0.1)
            ++strokes;
        else
            ++pieces;
    }
    // Two top, three bottom and one keyway bar end-on, each crossed.
    EXPECT_EQ(circles, 6);
    EXPECT_EQ(strokes, 12);
    EXPECT_EQ(halfcircles, 4);
    EXPECT_GT(pieces, 10);
}

}  // namespace
