// The stiffener takeoff through the structure takeoff, and the contract
// every family keeps: the origin at the outline's lowest vertex, the bars
// along the drawing's axes, stored lengths in drawing units, the size of
// the group written into the line's copy, settings put back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "cad/families/familycontract.h"
#include "cad/families/familytakeoffs.h"
#include "cad/families/familytest.h"
#include "cad/picks/picksource.h"
#include "cad/takeoff/structuredrawing.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;

class StiffenerTakeoff : public testsupport::FamilyTest {
protected:
    void TearDown() override {
        cad::familytakeoffs() = cad::Familytakeoffs{};
        FamilyTest::TearDown();
    }
    // An outline through the points (closed), as picked.
    std::shared_ptr<cad::Pickentity> outline(std::vector<double> xy) {
        platform::Entity* e = doc->AddLightWeightPolyline(
            [&] {
                std::vector<platform::Vertex> v;
                for (std::size_t i = 0; i + 1 < xy.size(); i += 2) v.push_back({xy[i], xy[i + 1]});
                return v;
            }(),
            true);
        return cad::pickentityfrom(*e, {xy[0], xy[1], 0});
    }
    // One cage (inputs 1 to 5) of #8 verticals, no ties unless given.
    static Barline stif(std::vector<std::pair<int, int32_t>> inputs) {
        Barline l = testsupport::BarlineBuilder().code("STIF");
        l.callno = 7;
        l.dfinputs[26] = 8;
        for (auto [k, v] : inputs) l.dfinputs[static_cast<std::size_t>(k)] = v;
        return l;
    }
    // Takes the line off at the outline through the structure takeoff;
    // the verticals drawn (pieces starting at the cage bottom yb, not the
    // outline) and the ties.
    void takeoff(const Barline& line, const cad::Pickentity& at) {
        barlist.assign(3, Barline{});
        barlist[1] = line;
        std::vector<Barline> dwork(1);
        cad::fcntakeoff(at, 1, barlist, dwork, 0);
        verticals.clear();
        ties.clear();
        for (platform::Entity* e : of(platform::EntityKind::LwPolyline)) {
            if (e->vertices.size() != 2) continue;
            const auto& a = e->vertices[0];
            const auto& b = e->vertices[1];
            if (a.x == b.x) verticals.push_back({r4(a.x), e->constwidth});
            else ties.push_back({r4(a.y), r4(b.x - a.x)});
        }
    }
    std::vector<Barline> barlist;
    std::vector<std::pair<double, double>> verticals, ties;  // (x, width), (y, length)
};

TEST_F(StiffenerTakeoff, VerticalsAcrossTheCage) {
    // Origin (10, 5), the lowest vertices (10, 5) and (30, 5).
    auto at = outline({30, 5, 90, 40, 10, 40, 10, 5});
    takeoff(stif({{1, 4}, {2, 96}, {3, 480}, {4, 48}}), *at);
    EXPECT_EQ(verticals, (std::vector<std::pair<double, double>>{{22, 1}, {30, 1}, {38, 1}, {46, 1}}));
    // Edge size #10 for the first and last of 5; with 2 all #8.
    clear();
    takeoff(stif({{1, 5}, {2, 96}, {3, 480}, {28, 10}}), *outline({0, 0, 100, 0, 100, 100}));
    EXPECT_EQ(verticals,
              (std::vector<std::pair<double, double>>{{0, 1.25}, {6, 1}, {12, 1}, {18, 1}, {24, 1.25}}));
    clear();
    takeoff(stif({{1, 2}, {2, 96}, {3, 480}, {28, 10}}), *outline({0, 0, 100, 0, 100, 100}));
    EXPECT_EQ(verticals, (std::vector<std::pair<double, double>>{{0, 1}, {24, 1}}));
    // One bar stands at the cage's left edge.
    clear();
    takeoff(stif({{1, 1}, {2, 96}, {3, 480}, {4, 8}}), *outline({0, 0, 100, 0, 100, 100}));
    EXPECT_EQ(verticals, (std::vector<std::pair<double, double>>{{2, 1}}));
}

TEST_F(StiffenerTakeoff, AlongTheAxesWhateverTheOutlinesTurn) {
    // An outline turned 30 degrees: the bars still run up from its lowest
    // vertex (10, 5).
    const double c = std::cos(3.14159265 / 6), s = std::sin(3.14159265 / 6);
    auto at = outline({10, 5, 10 + 100 * c, 5 + 100 * s, 10 + 100 * c - 50 * s, 5 + 100 * s + 50 * c, 10 - 50 * s,
                       5 + 50 * c});
    takeoff(stif({{1, 2}, {2, 96}, {3, 480}, {5, 48}}), *at);
    EXPECT_EQ(verticals, (std::vector<std::pair<double, double>>{{10, 1}, {34, 1}}));
    int bars = 0;
    for (platform::Entity* e : of(platform::EntityKind::LwPolyline))
        if (e->vertices.size() == 2) {
            ++bars;
            EXPECT_EQ(e->vertices[0].y, 17);
        }
    EXPECT_GT(bars, 0);
}

TEST_F(StiffenerTakeoff, MetricOffsetsAreMillimetres) {
    metricjob();
    stock(12000, 600);
    auto l = stif({{1, 2}, {2, 600}, {3, 3000}, {4, 300}});
    l.dfinputs[26] = 20;
    takeoff(l, *outline({0, 0, 1000, 0, 1000, 1000}));
    EXPECT_EQ(verticals, (std::vector<std::pair<double, double>>{{300, 20}, {900, 20}}));
}

TEST_F(StiffenerTakeoff, TiesLabelsAndTheFaceSuffix) {
    // Bottom zone of 3 ties at 12-inch spacing from 2 inches up, a 2-layer
    // cage 4 feet off the outline's bottom.
    auto l = stif({{1, 3}, {2, 96}, {3, 480}, {5, 192}, {27, 2}, {37, 3}, {38, 48}, {39, 8}});
    takeoff(l, *outline({0, 0, 100, 0, 100, 100}));
    EXPECT_EQ(verticals.size(), 3u);
    ASSERT_FALSE(ties.empty());
    for (const auto& [y, length] : ties) {
        EXPECT_EQ(length, 24);
        EXPECT_GE(y, 48);
    }
    // One label, on the first vertical; the face suffix waits for a label
    // with a count.
    EXPECT_EQ(texts().size(), 1u);
    EXPECT_EQ(cad::takeoffstate().calloutfacetext, " EF");
    EXPECT_EQ(cad::takeoffstate().calloutbarcount, 3);
    // With counts in labels (line 84) the label takes both.
    clear();
    testsupport::cadpref(84, "Y");
    takeoff(l, *outline({0, 0, 100, 0, 100, 100}));
    EXPECT_EQ(texts(), (std::vector<std::string>{"3-#8x10-00  EF"}));
    EXPECT_EQ(cad::takeoffstate().calloutfacetext, "");
    // No ties asked for: none drawn; a cage of 0 bars still draws its ties.
    clear();
    takeoff(stif({{1, 3}, {2, 96}, {3, 480}}), *outline({0, 0, 100, 0, 100, 100}));
    EXPECT_TRUE(ties.empty());
    clear();
    takeoff(stif({{2, 96}, {3, 480}, {37, 3}, {38, 48}, {39, 8}}), *outline({0, 0, 100, 0, 100, 100}));
    EXPECT_TRUE(verticals.empty());
    EXPECT_FALSE(ties.empty());
}

TEST_F(StiffenerTakeoff, BadOutlinesAndSizesDrawNothing) {
    // A circle, a point, a size of 0: nothing, and never at the origin.
    platform::Entity* circle = doc->AddCircle({50, 50, 0}, 20);
    takeoff(stif({{1, 3}, {2, 96}, {3, 480}, {37, 3}}), *cad::pickentityfrom(*circle, {50, 50, 0}));
    takeoff(stif({{1, 3}, {2, 96}, {3, 480}, {37, 3}}), cad::Pickentity{});
    auto zero = stif({{1, 3}, {2, 96}, {3, 480}, {37, 3}, {38, 48}});
    zero.dfinputs[26] = 0;
    takeoff(zero, *outline({0, 0, 100, 0, 100, 100}));
    EXPECT_TRUE(verticals.empty());
    EXPECT_TRUE(ties.empty());
    EXPECT_TRUE(texts().empty());
}

TEST_F(StiffenerTakeoff, TheContractsSmallParts) {
    // A lower-case code reaches its family.
    int reached = 0;
    cad::familytakeoffs().panl = [&](int32_t, double, const cad::Pickentity&, Barline&) { ++reached; };
    takeoff(testsupport::BarlineBuilder().code("panl"), *outline({0, 0, 10, 0, 10, 10}));
    EXPECT_EQ(reached, 1);
    // The group's size, left-aligned in the size field.
    Barline l;
    cad::setgroupsize(l, 10);
    EXPECT_EQ(l.szgr.raw(), "10          ");
    EXPECT_DOUBLE_EQ(cad::todrawing(48, 4), 12);
    EXPECT_DOUBLE_EQ(cad::todrawing(300, 1), 300);
    // Settings a family changes for a while come back on every way out.
    auto& c = cad::cadsettings();
    c.cadopt038 = false;
    c.cadopt081 = 3;
    try {
        const cad::Keptcadsettings kept;
        c.cadopt038 = true;
        c.cadopt081 = 5;
        throw std::runtime_error("a failure inside the family");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(c.cadopt038);
    EXPECT_EQ(c.cadopt081, 3);
}

}  // namespace
