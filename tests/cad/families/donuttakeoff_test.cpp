// The donut takeoff through the structure takeoff: the rings of its
// generated lines drawn as arcs and circles about the centre the row entry
// recorded, turned round the ring or laid in a sector, with their labels;
// curved bars of blank bend type drawn as arcs and their radius dropped
// from the bar list.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "cad/families/familytest.h"
#include "cad/picks/picksource.h"
#include "cad/takeoff/structuredrawing.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

constexpr double cx = 100, cy = 50;

class DonutTakeoff : public testsupport::FamilyTest {
protected:
    void SetUp() override {
        FamilyTest::SetUp();
        cad::growdrawnitems(7);
        cad::setdrawndouble(7, cad::drawnfield::placex, cx);
        cad::setdrawndouble(7, cad::drawnfield::placey, cy);
    }
    // The DNUT line (call 7, group 3) and its generated lines after it.
    static Barline dnut(std::vector<std::pair<int, int32_t>> inputs = {}) {
        Barline l = BarlineBuilder().code("DNUT").callno(7).functiongroup(3);
        for (auto [k, v] : inputs) l.dfinputs[static_cast<std::size_t>(k)] = v;
        return l;
    }
    // A quarter-circle arc of a 120-inch ring: B 754, O 679, H 141, R 480.
    static BarlineBuilder quarter() {
        return BarlineBuilder().qty(1).size("#5").type("9").taglen(754).dim('B', 754).dim('O', 679).dim('H', 141)
            .dim('R', 480).callno(7).functiongroup(3);
    }
    void takeoff(const Barline& function, std::vector<Barline> generated) {
        barlist.assign(1, Barline{});
        barlist.push_back(function);
        for (auto& g : generated) barlist.push_back(g);
        std::vector<Barline> dwork(1);
        cad::fcntakeoff(cad::Pickentity{}, 1, barlist, dwork, 0);
    }
    std::vector<platform::Entity*> polylines() const { return of(platform::EntityKind::LwPolyline); }
    std::vector<Barline> barlist;
};

TEST_F(DonutTakeoff, FullRingsAndSectorsByTheSectorAngle) {
    // The first piece of a full ring is centred on the top of its ring.
    const Segment top{{r4(cx + 679 / 8.0), r4(cy + 120 - 141 / 4.0)}, {r4(cx - 679 / 8.0), r4(cy + 120 - 141 / 4.0)}};
    struct Case {
        int32_t degrees;
        bool sector;
    };
    for (const Case& c : std::vector<Case>{{4, false}, {360, false}, {5, true}, {359, true}, {0, false}}) {
        SCOPED_TRACE(c.degrees);
        clear();
        takeoff(dnut({{7, c.degrees}}), {quarter()});
        ASSERT_EQ(pieces().size(), 1u);
        EXPECT_EQ(pieces()[0] == top, !c.sector);
    }
    // In a sector of 180 degrees the quarter piece ends at the sector's
    // counter-clockwise end: turned 45 degrees that way from the top.
    clear();
    takeoff(dnut({{7, 180}}), {quarter()});
    const auto p = pieces();
    ASSERT_EQ(p.size(), 1u);
    const double a = 45 * 3.14159265 / 180, hx = 679 / 8.0, hy = 120 - 141 / 4.0;
    EXPECT_NEAR(p[0].first.first, cx + hx * std::cos(a) - hy * std::sin(a), 0.01);
    EXPECT_NEAR(p[0].first.second, cy + hx * std::sin(a) + hy * std::cos(a), 0.01);
}

TEST_F(DonutTakeoff, TheGroupEndsAtAnotherFunctionGroup) {
    Barline other = quarter();
    other.functiongroup = 5;
    takeoff(dnut(), {quarter(), quarter().dim('R', 400), other, quarter()});
    EXPECT_EQ(pieces().size(), 2u);
    // A line of no group has no bars after it.
    clear();
    Barline plain = dnut();
    plain.functiongroup = 0;
    Barline loose = quarter();
    loose.functiongroup = 0;
    takeoff(plain, {loose});
    EXPECT_TRUE(pieces().empty());
}

TEST_F(DonutTakeoff, HoopsCloseOrOpenByTheirOpening) {
    // R 48 and B 290: an opening of about 11.6 quarter inches, a circle of
    // diameter O drawn as two half circles.
    takeoff(dnut(), {BarlineBuilder().qty(1).size("#4").type("37").dim('B', 290).dim('O', 96).dim('R', 48)
                         .mark("H1").callno(7).functiongroup(3)});
    const auto d = readback("HOOP.DXF");
    EXPECT_EQ(d["errors"], 0);
    std::vector<std::vector<std::vector<double>>> halves;
    int labels = 0;
    for (const auto& e : d["entities"]) {
        EXPECT_EQ(e["link"], nlohmann::json::array({" 7"})) << e.dump();
        if (e["type"] == "LWPOLYLINE") {
            EXPECT_EQ(e["layer"], "REBAR");
            EXPECT_EQ(std::fabs(e["bulges"][0].get<double>()), 1);
            halves.push_back(e["vertices"].get<std::vector<std::vector<double>>>());
        }
        if (e["type"] == "TEXT") {
            ++labels;
            EXPECT_EQ(e["layer"], "CALLOUT");
            EXPECT_EQ(e["text"], "MK H1");
        }
    }
    EXPECT_GT(labels, 0);
    EXPECT_EQ(halves, (std::vector<std::vector<std::vector<double>>>{{{88, 50}, {112, 50}}, {{112, 50}, {88, 50}}}));

    // R 480 and B 2800: an opening of about 216, an arc of length B over
    // the opening's chord (2 x 120 x sin(216 / 960) = 53.5).
    clear();
    takeoff(dnut(), {BarlineBuilder().qty(1).size("#4").type("37").dim('B', 2800).dim('O', 900).dim('H', 200)
                         .dim('R', 480).callno(7).functiongroup(3)});
    const auto arcs = polylines();
    ASSERT_EQ(arcs.size(), 1u);
    const auto& v = arcs[0]->vertices;
    EXPECT_NEAR(v[0].x - v[1].x, 2 * 120 * std::sin(216 / 960.0), 0.05);
    EXPECT_NEAR(v[0].bulge, std::tan(700.0 / 120 / 4), 1e-6);
}

TEST_F(DonutTakeoff, MetricHoopsCloseAtAQuarterMetre) {
    metricjob();
    // R 1000: an opening of 240 mm closes the hoop, one of 250.3 does not.
    struct Case {
        int32_t b;
        bool full;
    };
    for (const Case& c : std::vector<Case>{{6043, true}, {6033, false}}) {
        SCOPED_TRACE(c.b);
        clear();
        takeoff(dnut(), {BarlineBuilder().qty(1).size("15").type("37").dim('B', c.b).dim('O', 2000).dim('H', 1990)
                             .dim('R', 1000).callno(7).functiongroup(3)});
        EXPECT_EQ(polylines().size(), c.full ? 2u : 1u);
    }
}

TEST_F(DonutTakeoff, BlankTypeCurvedBarsAreArcsAndLoseTheirRadius) {
    // Tag length 754 on a 120-inch ring, the radius where the engine put it.
    Barline curved = BarlineBuilder().qty(1).size("#5").taglen(754).rcshoplen(480).callno(7).functiongroup(3);
    takeoff(dnut(), {curved, quarter().mark("D12")});
    const auto d = readback("CURVED.DXF");
    EXPECT_EQ(d["errors"], 0);
    std::vector<double> bulges;
    std::vector<std::string> labels;
    for (const auto& e : d["entities"]) {
        EXPECT_EQ(e["link"], nlohmann::json::array({" 7"})) << e.dump();
        if (e["type"] == "LWPOLYLINE") {
            EXPECT_EQ(e["layer"], "REBAR");
            EXPECT_EQ(e["width"], 0.625);
            bulges.push_back(e["bulges"][0]);
        }
        if (e["type"] == "TEXT") labels.push_back(e["text"]);
    }
    // A quarter circle: tan(90 degrees / 4).
    EXPECT_EQ(bulges, (std::vector<double>{0.4142, 0.4142}));
    // A blank mark shows the tag length.
    EXPECT_EQ(labels, (std::vector<std::string>{"15-082", "MK D12"}));
    // The bar list keeps the blank type and loses the radius, in the
    // record as stored.
    Barline stored;
    ASSERT_TRUE(stored.decode(barlist[2].encode()));
    EXPECT_EQ(stored.rcshoplen, 0);
    EXPECT_TRUE(stored.typ.isblank());
    EXPECT_EQ(barlist[3].dim, quarter().build().dim);
}

TEST_F(DonutTakeoff, EvenPiecesStandOutAndBadRingsDrawNothing) {
    // A lap as long as the piece keeps the second piece where the first
    // was: it stands 2 diameters further out.
    takeoff(dnut({{5, 754}}), {quarter().qty(2)});
    const auto p = pieces();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_DOUBLE_EQ(p[1].first.second - p[0].first.second, 2 * 0.625);
    EXPECT_EQ(p[1].first.first, p[0].first.first);
    // A radius of 0, a quantity of 0, a type the donut does not draw.
    clear();
    takeoff(dnut(), {quarter().dim('R', 0), quarter().qty(0), quarter().type("17"),
                     BarlineBuilder().qty(1).size("#4").type("T3").dim('O', 0).callno(7).functiongroup(3)});
    EXPECT_TRUE(polylines().empty());
    EXPECT_TRUE(texts().empty());
}

}  // namespace
