// An FPAD line taken off at its pad outline: the section's mats, hook legs
// and standees, and the plan of both mats.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "cad/families/familytakeoffs.h"
#include "cad/families/familytest.h"
#include "cad/picks/picksource.h"
#include "cad/preferences/cadsettings.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;
using Inputs = std::map<int, int32_t>;

class SpreadFooting : public testsupport::FamilyTest {
protected:
    // A pad 8'-0 wide, 10'-0 long, 2'-0 deep; #4 top bars, #5 bottom bars
    // at 12"; clearances left to their defaults (2" top, 3" sides and
    // bottom). Answers in inputs replace these.
    static Barline padline(const Inputs& inputs) {
        testsupport::BarlineBuilder builder;
        builder.code("FPAD").qty(1).size("5");
        const Inputs plain{{3, 384}, {4, 480}, {5, 96}, {8, 4}, {10, 5}, {13, 48}};
        for (const auto& [k, v] : plain) builder.dfinput(k, v);
        for (const auto& [k, v] : inputs) builder.dfinput(k, v);
        Barline line = builder;
        line.callno = 9;
        return line;
    }
    // Taken off at the outline whose lowest corner is (100, 0), in stored
    // units per drawing unit `scale`.
    void takeoff(Barline line, double scale = 4) {
        auto outline = cad::caddoc()->modelspace().AddLightWeightPolyline({100, 0, 196, 0, 196, 120, 100, 120});
        outline.setClosed(true);
        std::vector<Barline> lines(2);
        cad::fpadtakeoff(1, lines, 9, scale, cad::Pickentity(outline, 0, 0), line);
        outline.Delete();
    }
    // Rebar lengths of the given width, left (section) or right (plan) of
    // where the plan begins.
    std::vector<platform::Entity*> bars(double width, bool plan, double planx = 100 + 1.1 * 96) const {
        std::vector<platform::Entity*> found;
        for (platform::Entity* e : of(platform::EntityKind::LwPolyline))
            if (std::abs(e->constwidth - width) < 1e-6 && e->vertices.size() == 2 &&
                (e->vertices[0].x >= planx) == plan)
                found.push_back(e);
        return found;
    }
    std::vector<platform::Entity*> circles(double radius) const {
        std::vector<platform::Entity*> found;
        for (platform::Entity* e : of(platform::EntityKind::Circle))
            if (std::abs(e->radius - radius) < 1e-6) found.push_back(e);
        return found;
    }
    static bool horizontal(const platform::Entity* e) { return std::abs(e->vertices[0].y - e->vertices[1].y) < 1e-6; }
};

TEST_F(SpreadFooting, TopSizeWithoutCountOrSpacingDrawsOnlyInSection) {
    takeoff(padline({}));
    // Two top bars end-on, 2" inside the 3" side clearance at both sides.
    std::vector<double> xs;
    for (platform::Entity* e : circles(0.25)) xs.push_back(r4(e->p1.x));
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<double>{105, 191}));
    // The top run across the section, and nothing of the top mat in plan.
    const auto run = bars(0.5, false);
    ASSERT_EQ(run.size(), 1u);
    EXPECT_NEAR(run[0]->vertices[0].x, 103, 1e-6);
    EXPECT_NEAR(run[0]->vertices[1].x, 193, 1e-6);
    EXPECT_TRUE(bars(0.5, true).empty());
    // The bottom mat's plan is there: 10 bars spaced along the length, 8 across.
    int across = 0, along = 0;
    for (platform::Entity* e : bars(0.625, true)) (horizontal(e) ? across : along)++;
    EXPECT_EQ(across, 11);
    EXPECT_EQ(along, 9);
}

TEST_F(SpreadFooting, EndOnBarsBeginTwoInchesInsideTheSideClearanceInEitherUnit) {
    // A metric pad of the same shape: 75 mm side clearance, the inch 25 mm.
    auto& core = app::state().core;
    core.lengthimperial = false;
    core.sizeimperial = false;
    takeoff(padline({{3, 2400}, {4, 3000}, {5, 600}, {8, 16}, {10, 20}, {13, 300}}), 1);
    std::vector<double> xs;
    for (platform::Entity* e : circles(8)) xs.push_back(r4(e->p1.x));
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_EQ(*std::min_element(xs.begin(), xs.end()), 100 + 75 + 12.5);
}

TEST_F(SpreadFooting, TypedTopCountGivesThatManyBarsEachWayWithTheLastInsideTheClearance) {
    takeoff(padline({{7, 5}}));
    std::vector<double> ys, xs;
    for (platform::Entity* e : bars(0.5, true)) (horizontal(e) ? ys : xs).push_back(horizontal(e) ? r4(e->vertices[0].y) : r4(e->vertices[0].x));
    ASSERT_EQ(ys.size(), 5u);
    EXPECT_EQ(xs.size(), 5u);
    std::sort(ys.begin(), ys.end());
    // Pitch CLng(456 / 4) = 114 stored; the last bar one diameter inside
    // the far clearance: (480 - 12) / 4 - 0.5.
    EXPECT_EQ(ys, (std::vector<double>{3, 31.5, 60, 88.5, 116.5}));
}

TEST_F(SpreadFooting, OnlyTheFirstPlanBarOfEachDirectionHasAMarkText) {
    // Three top bars each way and no bottom mat: of the plan's six bars
    // only the first across and the first along (each at the 3" side
    // clearance) carry a text beside them; the next are 57" further on.
    cad::cadsettings().cadopt038 = false;
    takeoff(padline({{7, 3}, {10, 0}}));
    EXPECT_FALSE(cad::cadsettings().cadopt038);
    const double planx = 100 + 1.1 * 96;
    std::vector<platform::Entity*> plan;
    for (platform::Entity* e : of(platform::EntityKind::Text))
        if (e->p1.x >= planx) plan.push_back(e);
    ASSERT_EQ(plan.size(), 2u);
    int across = 0, along = 0;
    for (const platform::Entity* e : plan) {
        if (std::abs(e->p1.y - 3) < 1) ++across;
        if (std::abs(e->p1.x - (planx + 3)) < 1) ++along;
    }
    EXPECT_EQ(across, 1);
    EXPECT_EQ(along, 1);
}

TEST_F(SpreadFooting, HookLegsInSection) {
    // Type 2 top hook of 17: CLng(CLng(17 / 1.414) / 4) = 3 units.
    takeoff(padline({{15, 2}, {17, 17}}));
    std::vector<double> legs;
    for (platform::Entity* e : bars(0.5, false))
        if (std::abs(e->vertices[0].x - e->vertices[1].x) < 1e-6) legs.push_back(r4(std::abs(e->vertices[1].y - e->vertices[0].y)));
    EXPECT_EQ(legs, (std::vector<double>{3, 3}));
}

TEST_F(SpreadFooting, TypeOneStandeeFeetDropForSomeSizes) {
    // #3 mats: the legs end 4.5 diameters + (3" + 2 x 3/8") up, and the
    // second 2 diameters lower; #4 feet sit a quarter below those ends.
    struct Case {
        int32_t size;
        std::vector<double> feet;
    };
    for (const Case& c : {Case{4, {4.75, 5.75}}, Case{5, {5.3125, 6.5625}}}) {
        SCOPED_TRACE(c.size);
        clear();
        takeoff(padline({{8, 3}, {10, 3}, {26, c.size}, {27, 96}, {28, 1}}));
        std::vector<double> feet;
        for (platform::Entity* e : bars(c.size / 8.0, false))
            if (horizontal(e) && e->vertices[0].y < 10) feet.push_back(r4(e->vertices[0].y));
        std::sort(feet.begin(), feet.end());
        feet.erase(std::unique(feet.begin(), feet.end()), feet.end());
        EXPECT_EQ(feet, c.feet);
    }
}

TEST_F(SpreadFooting, BadAnswersLeaveTheirGroupOut) {
    struct Case {
        const char* name;
        Inputs inputs;
        bool standees;
    };
    const std::vector<Case> cases{
        {"no foot length from a single bottom bar", {{9, 1}, {13, 0}, {26, 4}, {27, 96}, {28, 1}}, false},
        {"standee spacing 0", {{26, 4}, {27, 0}, {28, 1}}, false},
        {"standee size 0", {{26, 0}, {27, 96}, {28, 1}}, false},
        {"a good standee", {{26, 6}, {27, 96}, {28, 1}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        Inputs in = c.inputs;
        in[8] = 3;
        takeoff(padline(in));
        const double ds = (c.inputs.count(26) ? c.inputs.at(26) : 0) / 8.0;
        EXPECT_EQ(ds > 0 && !bars(ds, false).empty(), c.standees);
        EXPECT_FALSE(bars(0.625, true).empty());  // the bottom mat is drawn still
    }
    // A bottom size of 0 draws no bottom mat; the top mat stays.
    clear();
    takeoff(padline({{10, 0}, {7, 2}}));
    EXPECT_TRUE(bars(0.625, true).empty());
    EXPECT_FALSE(bars(0.5, true).empty());
}

TEST_F(SpreadFooting, SettingsComeBackAndThePlanColoursTheBottomMat) {
    cad::cadsettings().cadopt081 = 3;
    for (const bool marks : {false, true}) {
        cad::cadsettings().cadopt038 = marks;
        clear();
        takeoff(padline({{7, 2}}));
        EXPECT_EQ(cad::cadsettings().cadopt038, marks);
        EXPECT_EQ(cad::cadsettings().cadopt081, 3);
    }
    const auto readback = this->readback("FPAD.DXF");
    EXPECT_EQ(readback["errors"], 0);
    int circles = 0, plantop = 0, planbottom = 0;
    for (const auto& e : readback["entities"]) {
        if (e["type"] == "CIRCLE") {
            ++circles;
            EXPECT_EQ(e["layer"], "REBAR");
        }
        if (e["type"] == "LWPOLYLINE") {
            EXPECT_EQ(e["layer"], "REBAR");
            const bool plan = e["vertices"][0][0].get<double>() >= 100 + 1.1 * 96;
            if (plan && e["width"] == 0.5) ++plantop;
            if (plan && e["width"] == 0.625) ++planbottom;
        }
        if (e["type"] == "TEXT") {
            EXPECT_EQ(e["layer"], "CALLOUT");
        }
        ASSERT_FALSE(e["link"].empty()) << e.dump();
        EXPECT_EQ(e["link"][0], " 9");
    }
    EXPECT_GT(circles, 0);
    EXPECT_EQ(plantop, 4);
    EXPECT_EQ(planbottom, 20);
    for (platform::Entity* e : bars(0.625, true)) EXPECT_EQ(e->color, 13);
    for (platform::Entity* e : bars(0.5, true)) EXPECT_EQ(e->color, 3);
}

}  // namespace
