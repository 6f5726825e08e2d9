// The scan of one range position under both CAD programs: the crossings
// of a scan line with the structure in order along the run, the retries
// of a line that meets a vertex (moved 0.1 either side), the last point
// dropped after five odd answers, and no scan line left in the drawing.
// Also the row sort the scan orders its crossings with.
#include "cad/takeoff/rangscan.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "cad/entities/cadentitytest.h"
#include "cad/takeoff/takeoffstate.h"

namespace {

using platform::automation::Entity;
using Rows = std::vector<std::array<double, 3>>;

class RangScan : public testsupport::CadEntityTest {
protected:
    Entity polyline(const std::vector<double>& xy, bool closed = true) {
        Entity e = ms().AddLightWeightPolyline(xy);
        e.setClosed(closed);
        return e;
    }
    struct Scan {
        int16_t count;
        double x1, y1, x2, y2;
        Rows rows;
    };
    // Scans from (x1, y1) to (x2, y2); the drawing holds as many entities after.
    Scan scan(const Entity& structure, int16_t direction, double x1, double y1, double x2, double y2,
              Rows rows = {}) {
        const int before = ms().Count();
        const int16_t count = cad::rangscan(structure, direction, x1, y1, x2, y2, rows);
        EXPECT_EQ(ms().Count(), before) << "a scan line was left behind";
        return {count, x1, y1, x2, y2, rows};
    }
    static Rows rounded(Rows rows) {
        for (auto& r : rows)
            for (double& v : r) v = std::round(v * 1e6) / 1e6;
        return rows;
    }
};

TEST_P(RangScan, CrossingsInOrderAlongTheRun) {
    const Entity rectangle = polyline({0, 0, 120, 0, 120, 60, 0, 60});
    Scan s = scan(rectangle, 2, 12, 0, 12, 60);
    EXPECT_EQ(s.count, 2);
    EXPECT_EQ(rounded(s.rows), (Rows{{12, 0, 0}, {12, 60, 0}}));
    EXPECT_TRUE(cad::takeoffstate().rangunderway);

    // A notch across the line: the CAD program answers in outline order.
    const Entity notched = polyline({0, 0, 120, 0, 120, 60, 80, 60, 80, 20, 40, 20, 40, 60, 0, 60});
    s = scan(notched, 1, 0, 40, 120, 40);
    EXPECT_EQ(s.count, 4);
    EXPECT_EQ(rounded(s.rows), (Rows{{0, 40, 0}, {40, 40, 0}, {80, 40, 0}, {120, 40, 0}}));

    const Entity circle = ms().AddCircle({50, 50, 0}, 20);
    s = scan(circle, 2, 50, 30, 50, 70);
    EXPECT_EQ(s.count, 2);
    EXPECT_EQ(rounded(s.rows), (Rows{{50, 30, 0}, {50, 70, 0}}));

    // A miss: no crossings, and the rows given stay as they were.
    s = scan(rectangle, 2, 200, 0, 200, 60, Rows{{1, 2, 3}});
    EXPECT_EQ(s.count, 0);
    EXPECT_EQ(s.rows, (Rows{{1, 2, 3}}));
    EXPECT_EQ(s.x1, 200);
}

TEST_P(RangScan, OddAnswersAreRetriedBesideTheLine) {
    // Through the bottom corner of a diamond: one point; 0.1 higher, two.
    const Entity diamond = polyline({50, 0, 100, 50, 50, 100, 0, 50});
    Scan s = scan(diamond, 1, 0, 0, 100, 0);
    EXPECT_EQ(s.count, 2);
    EXPECT_DOUBLE_EQ(s.y1, 0.1);
    EXPECT_DOUBLE_EQ(s.y2, 0.1);
    EXPECT_EQ(rounded(s.rows), (Rows{{49.9, 0.1, 0}, {50.1, 0.1, 0}}));

    // Three crossings wherever the line goes: after p, p + 0.1, p - 0.1,
    // p + 0.2 and p - 0.2 the line stays at p - 0.2 and the last point the
    // CAD program gave is dropped.
    const Entity zigzag = polyline({0, 10, 100, 10, 100, 50, 0, 50, 0, 90, 100, 90}, false);
    s = scan(zigzag, 2, 50, 10, 50, 90);
    EXPECT_EQ(s.count, 2);
    EXPECT_NEAR(s.x1, 49.8, 1e-9);
    EXPECT_NEAR(s.x2, 49.8, 1e-9);
    EXPECT_DOUBLE_EQ(s.y1, 10);
    EXPECT_EQ(rounded(s.rows), (Rows{{49.8, 10, 0}, {49.8, 50, 0}}));
}

TEST_P(RangScan, ARefusedRequestCountsAsNoCrossings) {
    const Entity text = ms().AddText("A", {10, 10, 0}, 5);
    EXPECT_EQ(scan(text, 1, 0, 12, 50, 12).count, 0);
    cad::caddoc()->Close(false);
    double x1 = 0, y1 = 0, x2 = 10, y2 = 0;
    Rows rows;
    EXPECT_EQ(cad::rangscan(text, 1, x1, y1, x2, y2, rows), 0);
}

CAD_BOTH_PROGRAMS(RangScan);

TEST(SortRowsByColumn, SelectionSortOfWholeRows) {
    std::vector<std::vector<double>> rows{{3, 1}, {1, 2}, {2, 3}, {1, 4}};
    cad::sortrowsbycolumn(1, rows);
    EXPECT_EQ(rows, (std::vector<std::vector<double>>{{1, 2}, {1, 4}, {2, 3}, {3, 1}}));
    cad::sortrowsbycolumn(2, rows);
    EXPECT_EQ(rows, (std::vector<std::vector<double>>{{3, 1}, {1, 2}, {2, 3}, {1, 4}}));
    // A swap carries a row past its equal: equal keys need not keep order.
    std::vector<std::vector<double>> equal{{2, 1}, {2, 2}, {1, 3}};
    cad::sortrowsbycolumn(1, equal);
    EXPECT_EQ(equal, (std::vector<std::vector<double>>{{1, 3}, {2, 2}, {2, 1}}));
    // A column the rows lack leaves them.
    cad::sortrowsbycolumn(3, equal);
    cad::sortrowsbycolumn(0, equal);
    EXPECT_EQ(equal, (std::vector<std::vector<double>>{{1, 3}, {2, 2}, {2, 1}}));
}

}  // namespace
