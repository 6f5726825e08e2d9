// The tilt-up panel takeoff through the structure takeoff.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "cad/families/familytest.h"
#include "cad/families/paneltakeoffwork.h"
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
    void dump() const {
        for (const auto& s : pieces())
            std::cout << s.first.first << "," << s.first.second << " -> " << s.second.first << "," << s.second.second << "\n";
        for (const auto& t : texts()) std::cout << "T " << t << "\n";
    }
    std::vector<Barline> barlist;
};

// Legs and bars by where they start: each drawn piece as its start, its
// way (U, D, L, R) and its length rounded to the inch.
struct Drawn {
    double x, y;
    char way;
    long length;
    bool operator==(const Drawn&) const = default;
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

}  // namespace
