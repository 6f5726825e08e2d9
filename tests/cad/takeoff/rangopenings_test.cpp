// Runs cut at openings, under both CAD programs: a run crossing an opening
// becomes two runs flagged at the opening's edges, the part ending on the
// near edge retried beside itself, the ignored openings of the line, the
// single run tried a unit to either side (ties to the run as scanned), the
// crossing cap, refused requests; and no temporary line left in a saved
// drawing (read back with ezdxf).
#include "cad/takeoff/rangopenings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "cad/entities/cadentitytest.h"
#include "cad/picks/picksource.h"
#include "cad/picks/selectionscans.h"
#include "support/barlinebuilder.h"
#include "support/commandoutput.h"
#include "support/temproot.h"

namespace {

using platform::automation::Entity;
using Rows = std::vector<std::array<double, 3>>;

class RangOpenings : public testsupport::CadEntityTest {
protected:
    void SetUp() override {
        CadEntityTest::SetUp();
        rectangle = box(0, 0, 120, 60);
        line = testsupport::BarlineBuilder().code("RANG");
    }
    Entity box(double x1, double y1, double x2, double y2) {
        Entity e = ms().AddLightWeightPolyline({x1, y1, x2, y1, x2, y2, x1, y2});
        e.setClosed(true);
        return e;
    }
    // Scans the rectangle along the run at that offset and cuts the runs.
    Rows cut(int16_t direction, double at) {
        double x1 = direction == 1 ? 0 : at, y1 = direction == 1 ? at : 0;
        double x2 = direction == 1 ? 120 : at, y2 = direction == 1 ? at : 60;
        Rows rows;
        int16_t count = cad::rangscan(rectangle, direction, x1, y1, x2, y2, rows);
        std::vector<std::shared_ptr<cad::Pickentity>> list;
        int32_t collected = 0;
        const auto pick = cad::pickentityfrom(*rectangle.engine(), {0, 0, 0});
        cad::readcalloutsfromdwg(*pick, list, collected, 0, 0, 120, 60, false, false);
        const int before = ms().Count();
        cad::rangopenings(cad::rangopeningcandidates(rectangle, list, collected, line), direction, count, rows);
        EXPECT_EQ(ms().Count(), before) << "a temporary line was left behind";
        EXPECT_EQ(static_cast<std::size_t>(count), rows.size());
        for (auto& r : rows)
            for (double& v : r) v = std::round(v * 1e6) / 1e6;
        return rows;
    }
    Entity rectangle;
    datafiles::Barline line;
};

TEST_P(RangOpenings, ARunStopsAtTheOpeningsEdges) {
    const Entity opening = box(40, 20, 60, 40);
    // The part ending on the near edge touches it, so it is retried beside
    // itself and left at p - 0.2; the part from the far edge is clear.
    EXPECT_EQ(cut(1, 30), (Rows{{0, 29.8, 0}, {40, 29.8, -1}, {60, 30, -1}, {120, 30, 0}}));
    EXPECT_EQ(cut(2, 50), (Rows{{49.8, 0, 0}, {49.8, 20, -1}, {50, 40, -1}, {50, 60, 0}}));
    EXPECT_EQ(cut(1, 10), (Rows{{0, 10, 0}, {120, 10, 0}}));

    // Picked as an opening to ignore: the line holds its handle's number.
    line.dim[5] = static_cast<int32_t>(std::stoul(opening.Handle(), nullptr, 16));
    EXPECT_EQ(cad::ignoredopeninghandle(line.dim[5]), opening.Handle());
    EXPECT_EQ(cut(1, 30), (Rows{{0, 30, 0}, {120, 30, 0}}));
}

TEST_P(RangOpenings, ASingleRunTriesEitherSide) {
    // An opening from 29.5 up: one unit lower the run misses it.
    Entity opening = box(40, 29.5, 60, 50);
    EXPECT_EQ(cut(1, 30), (Rows{{0, 29, 0}, {120, 29, 0}}));
    opening.Delete();
    // An opening up to 30.5: one unit higher misses it.
    opening = box(40, 10, 60, 30.5);
    EXPECT_EQ(cut(1, 30), (Rows{{0, 31, 0}, {120, 31, 0}}));
    opening.Delete();
    // Crossed on every side: the run as scanned.
    box(40, 10, 60, 50);
    EXPECT_EQ(cut(1, 30), (Rows{{0, 29.8, 0}, {40, 29.8, -1}, {60, 30, -1}, {120, 30, 0}}));
}

TEST_P(RangOpenings, NoMoreCutsPastTheCap) {
    // A comb whose teeth the run crosses 2 x teeth times, then a square.
    const auto comb = [&](int teeth) {
        const double w = 100.0 / teeth;
        std::vector<double> xy{10, 20, 110, 20, 110, 25};
        for (int i = teeth - 1; i >= 0; --i) {
            const double left = 10 + i * w, right = left + w / 2;
            xy.insert(xy.end(), {right, 25, right, 40, left, 40, left, 25});
        }
        Entity e = ms().AddLightWeightPolyline(xy);
        e.setClosed(true);
        return e;
    };
    Entity small = comb(10);
    Entity square = box(112, 25, 118, 35);
    Rows rows = cut(1, 30);
    // Within the cap the cuts are tested again: every part ending on a
    // tooth's near edge is moved beside itself.
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_EQ(rows[0], (std::array<double, 3>{0, 29.8, 0}));
    EXPECT_EQ(rows[22], (std::array<double, 3>{118, 30, -1}));
    small.Delete();
    square.Delete();

    Entity large = comb(101);
    square = box(112, 25, 118, 35);
    rows = cut(1, 30);
    // 204 crossings after the comb: no test again; the square still cuts.
    ASSERT_EQ(rows.size(), 206u);
    for (const auto& r : rows) EXPECT_EQ(r[1], 30);
    EXPECT_EQ(rows[203], (std::array<double, 3>{112, 30, -1}));
    EXPECT_EQ(rows[204], (std::array<double, 3>{118, 30, -1}));
}

TEST_P(RangOpenings, RefusedRequestsAndTheSavedDrawing) {
    // The drawing cannot cross an ellipse with a line: its runs stay whole.
    ms().AddEllipse({50, 30, 0}, {10, 0, 0}, 0.5);
    EXPECT_EQ(cut(1, 30), (Rows{{0, 30, 0}, {120, 30, 0}}));
    box(40, 20, 60, 40);
    cut(1, 30);
    cut(2, 50);

    // Fewer than two shapes collected: nothing to test.
    std::vector<std::shared_ptr<cad::Pickentity>> list(2);
    list[1] = cad::pickentityfrom(*rectangle.engine(), {0, 0, 0});
    EXPECT_TRUE(cad::rangopeningcandidates(rectangle, list, 1, line).empty());

    testsupport::TempRoot root{"C"};
    doc().SaveAs("C:\\OPENINGS.DXF");
    const std::string script = root.host("C/read.py");
    std::ofstream(script) << R"PY(
import sys, json, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print(json.dumps({"errors": len(doc.audit().errors), "types": [e.dxftype() for e in doc.modelspace()]}))
)PY";
    const auto out = nlohmann::json::parse(
        testsupport::commandoutput("/usr/bin/python3 '" + script + "' '" + root.host("C/OPENINGS.DXF") + "'"));
    EXPECT_EQ(out["errors"], 0);
    EXPECT_EQ(out["types"], nlohmann::json::parse(R"(["LWPOLYLINE", "ELLIPSE", "LWPOLYLINE"])"));
}

CAD_BOTH_PROGRAMS(RangOpenings);

}  // namespace
