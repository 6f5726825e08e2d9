// The tilt-up panel takeoff through the structure takeoff: the runs of the
// panel expansion drawn plain or hooked, thinned and placed by the CAD
// preferences; the corner bars with their question, the diagonals at the
// opening corners, the slab dowels and the sloped top of a peaked panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <memory>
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

class PanelTakeoff : public testsupport::FamilyTest {
protected:
    // A 10-foot square panel with 2 inches of cover, #5 edges, #4 field
    // bars at 12 inches, drawn at the outline from (10, 5).
    static Barline panl(std::vector<std::pair<int, int32_t>> inputs = {}) {
        Barline l = BarlineBuilder().code("PANL").callno(7).functiongroup(3);
        for (auto [k, v] : std::vector<std::pair<int, int32_t>>{
                 {1, 480}, {2, 480}, {3, 8}, {4, 5}, {5, 5}, {6, 4}, {7, 4}, {8, 48}, {9, 48}})
            l.dfinputs[static_cast<std::size_t>(k)] = v;
        for (auto [k, v] : inputs) l.dfinputs[static_cast<std::size_t>(k)] = v;
        return l;
    }
    void takeoff(const Barline& line) {
        platform::Entity* e = doc->AddLightWeightPolyline({{10, 5}, {130, 5}, {130, 125}, {10, 125}}, true);
        auto at = cad::pickentityfrom(*e, {10, 5, 0});
        barlist.assign(1, Barline{});
        barlist.push_back(line);
        barlist.emplace_back();
        std::vector<Barline> dwork(1);
        cad::fcntakeoff(*at, 1, barlist, dwork, 0);
        e->Delete();
    }
    std::vector<Barline> barlist;
};

// Legs and bars by where they start: each drawn piece as its start, its
// way (U, D, L, R) and its length rounded to the inch.
struct Drawn {
    double x, y;
    char way;
    long length;
    bool operator==(const Drawn& o) const {
        return std::fabs(x - o.x) < 1e-3 && std::fabs(y - o.y) < 1e-3 && way == o.way && length == o.length;
    }
};

std::ostream& operator<<(std::ostream& o, const Drawn& d) {
    return o << "(" << d.x << "," << d.y << " " << d.way << d.length << ")";
}

class PanelDrawn : public PanelTakeoff {
protected:
    std::vector<Drawn> drawn() const {
        std::vector<Drawn> found;
        for (const auto& [a, b] : pieces()) {
            const double dx = b.first - a.first, dy = b.second - a.second;
            char way = std::fabs(dx) > std::fabs(dy) ? (dx > 0 ? 'R' : 'L') : (dy > 0 ? 'U' : 'D');
            // At 45 degrees: rising (/) or falling (\\) to the right.
            if (std::fabs(std::fabs(dx) - std::fabs(dy)) < 0.2 * std::fabs(dx)) way = (dx > 0) == (dy > 0) ? '/' : '\\';
            found.push_back({a.first, a.second, way, std::lround(std::hypot(dx, dy))});
        }
        return found;
    }
    // The pieces starting at (x, y).
    std::vector<Drawn> at(double x, double y) const {
        std::vector<Drawn> found;
        for (const Drawn& d : drawn())
            if (std::fabs(d.x - x) < 1e-3 && std::fabs(d.y - y) < 1e-3) found.push_back(d);
        return found;
    }
    // The short pieces (hook legs), in the order drawn.
    std::string legways(long longest = 11) const {
        std::string ways;
        for (const Drawn& d : drawn())
            if (d.length <= longest) ways += d.way;
        return ways;
    }
    std::vector<double> verticalsat() const {
        std::vector<double> xs;
        for (const Drawn& d : drawn())
            if (d.way == 'U' && d.length > 11) xs.push_back(d.x);
        return xs;
    }
};

TEST_F(PanelDrawn, EdgeLayersFieldRunsAndTheirLengths) {
    // Edge layers 0 with both edge sizes given are one layer: the edges are
    // drawn, at the cover line plus half a bar.
    takeoff(panl());
    EXPECT_EQ(at(12.3125, 7.25).size(), 1u);
    EXPECT_EQ(at(127.6875, 7.25).size(), 1u);
    EXPECT_EQ(at(12.25, 7.3125).size(), 1u);
    EXPECT_EQ(at(12.25, 122.6875).size(), 1u);
    // Without a horizontal edge size they stay 0 layers: no edge bars.
    clear();
    takeoff(panl({{4, 0}}));
    EXPECT_TRUE(at(12.3125, 7.25).empty());
    EXPECT_TRUE(at(12.25, 7.3125).empty());
    EXPECT_EQ(at(12.25, 7.25).size(), 2u);  // the field bars
    // Field runs of 464 are drawn at a minimum length of 464, not at 465.
    clear();
    takeoff(panl({{21, 464}}));
    EXPECT_EQ(at(12.25, 7.25).size(), 2u);
    clear();
    takeoff(panl({{21, 465}}));
    EXPECT_TRUE(at(12.25, 7.25).empty());
}

TEST_F(PanelDrawn, SeriesOfEqualFieldRunsAreThinned) {
    // An opening 24 inches square, 4 feet from the left and the bottom.
    const auto opening = panl({{13, 96}, {14, 96}, {15, 192}, {16, 192}});
    // Line 14 = 1: the first full bar, below and above the opening at its
    // first X (one X does not advance the series), the first full bar after.
    takeoff(opening);
    EXPECT_EQ(verticalsat(), (std::vector<double>{12.3125, 127.6875, 12.25, 60.25, 60.25, 84.25}));
    // Line 14 = 2: two of each series.
    clear();
    testsupport::cadpref(14, "2");
    takeoff(opening);
    EXPECT_EQ(verticalsat(),
              (std::vector<double>{12.3125, 127.6875, 12.25, 24.25, 60.25, 60.25, 72.25, 72.25, 84.25, 96.25}));
}

TEST_F(PanelDrawn, RepresentativeBarsAndFaceTexts) {
    // Line 14 = 1, line 100 = 50, no openings: the vertical field bar at
    // half the width, x0 + 60, and the horizontal at half the height.
    testsupport::cadpref(100, "50");
    takeoff(panl());
    EXPECT_EQ(at(70, 7.25).size(), 1u);
    EXPECT_EQ(at(12.25, 65).size(), 1u);
    // Line 87 "Y", two mat layers: the label ends in the spacing and " EF".
    clear();
    testsupport::cadpref(87, "Y");
    testsupport::cadpref(84, "Y");
    takeoff(panl({{32, 2}}));
    EXPECT_EQ(texts(), (std::vector<std::string>{"11-#4x 9-08  @ 12\" EF", "11-#4x 9-08  @ 12\" EF"}));
}

const char* const cornerquestion =
    "Corner Bars: 1=lower left, 2=upper left,\r\n4=upper right, 8=lower right\r\n\r\n"
    "Add the numbers to draw more than one corner bar\r\n\r\nExample for all but upper left, add 1+4+8, type: 13";

TEST_F(PanelDrawn, CornerBarsAndTheCornerQuestion) {
    // #5 corner bars, legs of 2 feet and 3 feet, one per corner; a = 2 + 3 d.
    const auto corners = [](int32_t total) {
        return panl({{4, 0}, {6, 0}, {7, 0}, {10, 1}, {11, 5}, {12, 96}, {26, 144}, {27, total}});
    };
    const Drawn ll{13.5625, 8.875, 'R', 24}, llv{13.875, 8.875, 'U', 36};
    const Drawn ul{13.5625, 121.28125, 'R', 24}, ulv{13.875, 121.28125, 'D', 36};
    const Drawn ur{126.4375, 121.28125, 'L', 24}, urv{126.125, 121.28125, 'D', 36};
    const Drawn lr{126.4375, 8.875, 'L', 24}, lrv{126.125, 8.875, 'U', 36};
    takeoff(corners(0));
    EXPECT_EQ(drawn(), (std::vector<Drawn>{ll, llv, ul, ulv, lr, lrv, ur, urv}));
    EXPECT_TRUE(ui.inputboxdefaults.empty());
    struct Case {
        std::string answer;
        std::vector<Drawn> expected;
    };
    for (const Case& c : std::vector<Case>{{"13", {lr, lrv, ur, urv, ll, llv}},
                                           {"16", {lr, lrv, ur, urv, ul, ulv, ll, llv}},
                                           {"2", {ul, ulv}},
                                           {"corners", {}},
                                           {"", {}},
                                           {"-3", {}},
                                           {"99999", {lr, lrv, ur, urv, ul, ulv, ll, llv}}}) {
        SCOPED_TRACE(c.answer);
        clear();
        ui.expectinputbox(cornerquestion, "", c.answer);
        takeoff(corners(6));
        EXPECT_EQ(drawn(), c.expected);
        EXPECT_EQ(ui.inputboxdefaults.back(), "15");
    }
}

TEST_F(PanelDrawn, DiagonalsAcrossTheOpeningCorners) {
    // A 24-inch opening 4 feet from the left and the bottom; straight #5
    // diagonals of 12 inches, one per corner.
    takeoff(panl({{4, 0}, {6, 0}, {7, 0}, {13, 96}, {14, 96}, {15, 192}, {16, 192}, {22, 5}, {23, 48}, {24, 1}}));
    const double cv = 2 / 1.414, hp = 12 * 0.5 / 1.414;
    const double l = 58, r = 82, b = 53, t = 77;
    const std::vector<Drawn> expected{{l - cv - hp, b - cv + hp, '\\', 12},
                                      {l - cv - hp, t + cv - hp, '/', 12},
                                      {r + cv - hp, t + cv + hp, '\\', 12},
                                      {r + cv - hp, b - cv - hp, '/', 12}};
    std::vector<Drawn> diagonals;
    for (const Drawn& d : drawn())
        if (d.length == 12) diagonals.push_back(d);
    EXPECT_EQ(diagonals, expected);
    // The first runs from the centre moved by (-4.243, +4.243) toward (+4.243, -4.243).
    const auto first = pieces()[pieces().size() - 4];
    EXPECT_NEAR(first.second.first - first.first.first, 2 * hp, 0.2);
    EXPECT_NEAR(first.second.second - first.first.second, -2 * hp, 0.2);
    // A corner outside the cover lines gets none: the opening moved to the
    // left edge loses its left corners; a round opening 4 gets none.
    clear();
    takeoff(panl({{4, 0}, {6, 0}, {7, 0}, {13, 96}, {14, 96}, {15, 4}, {16, 192}, {22, 5}, {23, 48}, {24, 1}}));
    EXPECT_EQ(legways(12).size(), 2u);
    clear();
    takeoff(panl({{4, 0}, {6, 0}, {7, 0}, {42, 96}, {44, 192}, {45, 192}, {46, 48}, {22, 5}, {23, 48}, {24, 1}}));
    EXPECT_TRUE(legways(12).empty());
}

TEST_F(PanelDrawn, SlabDowelsAlongTheBottom) {
    // Dowels of #5 at 12 inches, a 2-inch hook, no distance from the
    // bottom: hook + cover + an inch = 3 inches above the bottom.
    auto dowels = [](const std::string& fields) {
        Barline l = panl({{4, 0}, {6, 0}, {7, 0}});
        l.commentexpanded = fields;
        return l;
    };
    const std::string fields = "1-00  5     2-00  0-02        ";
    testsupport::cadpref(14, "3");
    takeoff(dowels(fields));
    std::vector<Drawn> hooks;
    for (const Drawn& d : drawn())
        if (d.way == 'U' && d.length == 2) hooks.push_back(d);
    EXPECT_EQ(hooks, (std::vector<Drawn>{{18, 8, 'U', 2}, {30, 8, 'U', 2}, {42, 8, 'U', 2}}));
    // Each end a circle with a cross.
    const auto circles = of(platform::EntityKind::Circle);
    ASSERT_EQ(circles.size(), 3u);
    EXPECT_DOUBLE_EQ(circles[0]->radius, 0.3125);
    EXPECT_DOUBLE_EQ(circles[0]->p1.y, 10 + 0.4 * 0.625);
    // Line 14 = 20: all ten, the last a half spacing and the cover from the right.
    clear();
    testsupport::cadpref(14, "20");
    takeoff(dowels(fields));
    hooks.clear();
    for (const Drawn& d : drawn())
        if (d.way == 'U' && d.length == 2) hooks.push_back(d);
    ASSERT_EQ(hooks.size(), 10u);
    EXPECT_EQ(hooks.back().x, 122);
    // A field missing or 0: no dowels.
    for (const char* bad : {"      5     2-00  0-02        ", "1-00        2-00  0-02        ",
                            "1-00  5     0     0-02        ", "1-00  5     2-00              ", ""}) {
        clear();
        takeoff(dowels(bad));
        EXPECT_TRUE(of(platform::EntityKind::Circle).empty()) << bad;
    }
}

TEST_F(PanelDrawn, HookedEdgesByTheirHookCodes) {
    // The pieces starting where a hooked bottom or top edge and its legs
    // start: 1.5 diameters left of the run, and as far right of it.
    const auto horizontal = [&] {
        std::vector<Drawn> found;
        for (const Drawn& d : drawn())
            if (std::fabs(d.x - 11.3125) < 1e-3 || std::fabs(d.x - 128.9375) < 1e-3) found.push_back(d);
        return found;
    };
    const Drawn bottom{11.3125, 7.3125, 'R', 117}, bottomlong{11.3125, 7.3125, 'R', 118},
        bottomleft{11.3125, 7, 'U', 10}, bottomright{128.9375, 7, 'U', 10};
    const Drawn top{11.3125, 122.6875, 'R', 117}, toplong{11.3125, 122.6875, 'R', 118},
        topleft{11.3125, 122.375, 'D', 10}, topright{128.9375, 122.375, 'D', 10};
    struct Case {
        int32_t hh;
        std::vector<Drawn> expected;
    };
    for (const Case& c : std::vector<Case>{{1, {bottom, bottomleft}},
                                           {2, {bottomlong, bottomleft, bottomright}},
                                           {3, {bottomlong, bottomleft, bottomright, top, topleft}},
                                           {4, {bottomlong, bottomleft, bottomright, toplong, topleft, topright}}}) {
        SCOPED_TRACE(c.hh);
        clear();
        takeoff(panl({{36, c.hh}}));
        EXPECT_EQ(horizontal(), c.expected);
    }
    // Vertical edges: legs into the panel, the lower one only for 1 and 3
    // (3 draws no bar).
    const auto vertical = [&] {
        std::vector<Drawn> found;
        for (const Drawn& d : drawn())
            if (std::fabs(d.y - 6.3125) < 1e-3 || std::fabs(d.y - 123.9375) < 1e-3) found.push_back(d);
        return found;
    };
    const Drawn left{12.3125, 6.3125, 'U', 117}, leftlong{12.3125, 6.3125, 'U', 118}, leftlow{12, 6.3125, 'R', 10},
        lefthigh{12, 123.9375, 'R', 10};
    const Drawn right{127.6875, 6.3125, 'U', 117}, rightlong{127.6875, 6.3125, 'U', 118},
        rightlow{128, 6.3125, 'L', 10}, righthigh{128, 123.9375, 'L', 10};
    for (const Case& c : std::vector<Case>{{1, {left, leftlow, right, rightlow}},
                                           {2, {leftlong, leftlow, lefthigh, rightlong, rightlow, righthigh}},
                                           {3, {leftlow, rightlow}}}) {
        SCOPED_TRACE(c.hh);
        clear();
        takeoff(panl({{37, c.hh}}));
        EXPECT_EQ(vertical(), c.expected);
    }
}

TEST_F(PanelDrawn, FullLengthExtrasTakeTurnsHookingEachWay) {
    // Two openings with #5 extras that run the full net width and height.
    takeoff(panl({{4, 0}, {6, 0}, {7, 0}, {13, 96}, {14, 96}, {15, 96}, {16, 96}, {17, 96}, {18, 96}, {19, 96},
                  {20, 288}, {22, 5}, {24, 1}, {34, 481}, {35, 481}}));
    EXPECT_EQ(legways(), "UUDDRRLLUUDDRRLL");
}

TEST_F(PanelDrawn, TheSlopedTopOfAPeakedPanel) {
    // A peak 2 feet above the top: at the left, at the right, in the middle.
    takeoff(panl({{48, 96}}));
    EXPECT_EQ(at(12, 146.6875).size(), 1u);
    clear();
    takeoff(panl({{48, 96}, {49, 480}}));
    EXPECT_EQ(at(12, 122.6875).size(), 1u);
    clear();
    takeoff(panl({{48, 96}, {49, 240}}));
    EXPECT_EQ(at(12, 122.84375), (std::vector<Drawn>{{12, 122.84375, 'R', 63}}));
    EXPECT_EQ(at(128, 122.84375), (std::vector<Drawn>{{128, 122.84375, 'L', 63}}));
    // Hooked at both ends: the top edge runs wait and the sloped bar takes
    // the hooks.
    clear();
    takeoff(panl({{36, 4}, {48, 96}}));
    EXPECT_TRUE(at(11.3125, 122.6875).empty());
    EXPECT_EQ(at(12, 147), (std::vector<Drawn>{{12, 147, 'D', 10}}));
    EXPECT_EQ(at(128, 123), (std::vector<Drawn>{{128, 123, 'D', 10}}));
}

TEST_F(PanelDrawn, HookedBarsTakeTheMarkOfThisPanelsOwnLine) {
    // The generated lines of another panel (call 9), entered last, come
    // first in the table: their mark is not this panel's.
    auto& generated = app::state().functioncodes.fcngeneratedlines;
    generated.assign(1, Barline{});
    generated.push_back(BarlineBuilder().callno(9).type("2").dim('B', 463).mark("X9"));
    generated.push_back(BarlineBuilder().callno(7).type("2").dim('B', 463).mark("A7"));
    testsupport::cadpref(103, "Y");
    testsupport::cadpref(84, "Y");
    takeoff(panl({{37, 1}}));
    const auto labels = texts();
    EXPECT_EQ(std::count_if(labels.begin(), labels.end(), [](const std::string& t) { return t.find("MK A7") != std::string::npos; }), 2);
    EXPECT_EQ(std::count_if(labels.begin(), labels.end(), [](const std::string& t) { return t.find("X9") != std::string::npos; }), 0);
    // Read back through ezdxf: bars on the rebar layer, labels on the
    // callout layer, every entity linked to the panel's call number.
    const auto d = readback("PANL.DXF");
    EXPECT_EQ(d["errors"], 0);
    int bars = 0, texts = 0;
    for (const auto& e : d["entities"]) {
        if (e["type"] == "LWPOLYLINE" && e["vertices"].size() != 2) continue;  // the outline
        EXPECT_EQ(e["link"], nlohmann::json::array({" 7"})) << e.dump();
        if (e["type"] == "LWPOLYLINE") {
            EXPECT_EQ(e["layer"], "REBAR");
            ++bars;
        }
        if (e["type"] == "TEXT") {
            EXPECT_EQ(e["layer"], "CALLOUT");
            ++texts;
        }
    }
    EXPECT_GT(bars, 6);
    EXPECT_EQ(texts, static_cast<int>(labels.size()));
}

}  // namespace
