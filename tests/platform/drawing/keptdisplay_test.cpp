// What the engine draws of the kinds it keeps as read is picked as other
// entities are (a click on a hatch's fill, a window round a dimension), an
// endless line does not stretch the extents nor the saved header's, and
// groups no program would write (a pattern far too fine, knots that do not
// fit, counts past the groups there) draw what they can, within bounds.
// Drawings here are written with python3-ezdxf.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "platform/drawing/drawing.h"
#include "platform/drawing/view/drawingview.h"
#include "support/commandoutput.h"
#include "support/scriptedview.h"
#include "support/temproot.h"

using namespace platform;

namespace {

std::string written(testsupport::TempRoot& root, const std::string& body) {
    const std::string script = root.host("make.py"), file = root.host("kept.dxf");
    std::ofstream(script) << "import sys, ezdxf\ndoc = ezdxf.new('R2010', setup=True)\nmsp = doc.modelspace()\n"
                          << body << "doc.saveas(sys.argv[1])\n";
    const std::string out = testsupport::commandoutput("/usr/bin/python3 '" + script + "' '" + file + "' 2>&1");
    EXPECT_EQ(out, "");
    return file;
}

}  // namespace

TEST(KeptDisplay, DrawnKeptEntitiesArePickedAndEndlessLinesStretchNothing) {
    testsupport::TempRoot root;
    const std::string file = written(root, R"(
h = msp.add_hatch(color=1)
h.paths.add_polyline_path([(0, 0), (10, 0), (10, 10), (0, 10)], is_closed=True)
msp.add_linear_dim(base=(20, 5), p1=(20, 0), p2=(30, 0)).render()
msp.add_ray((0, 20), (1, 1))
msp.add_xline((0, 30), (1, 0))
msp.add_line((0, 40), (30, 40))
)");
    auto doc = Document::open(file);
    testsupport::ScriptedView view;
    view.setdocument(doc.get(), "K");
    view.ZoomExtents();
    // At extents: the drawing's own, the endless lines by their points.
    const Box3 seen = view.viewbox();
    EXPECT_LT(seen.max.y - seen.min.y, 60);
    EXPECT_GT(seen.max.y, 40);
    EXPECT_LT(seen.min.y, 0);
    const Entity* hatch = view.hittest({5, 5, 0});
    ASSERT_NE(hatch, nullptr);
    EXPECT_EQ(hatch->EntityType(), "HATCH");
    const Entity* ray = view.hittest({3, 23, 0});
    ASSERT_NE(ray, nullptr);
    EXPECT_EQ(ray->EntityType(), "RAY");
    const Entity* xline = view.hittest({-5, 30, 0});
    ASSERT_NE(xline, nullptr);
    EXPECT_EQ(xline->EntityType(), "XLINE");
    // A window round the dimension takes it whole, and nothing else.
    const auto inside = view.boxselect({18, -2, 0}, {32, 8, 0});
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside[0]->EntityType(), "DIMENSION");
    // The saved header's extents are the drawing's, finite.
    const std::string saved = root.host("saved.dxf");
    doc->save(saved);
    std::ifstream in(saved);
    std::string line, value;
    while (std::getline(in, line) && line.find("$EXTMAX") == std::string::npos) {
    }
    std::getline(in, line);  // its x's group code
    std::getline(in, value);
    EXPECT_LT(std::abs(std::stod(value)), 100) << value;
}

TEST(KeptDisplay, GroupsNoProgramWouldWriteDrawWhatTheyCanWithinBounds) {
    testsupport::TempRoot root;
    const std::string file = written(root, R"(
h = msp.add_hatch()
h.paths.add_polyline_path([(0, 0), (1000, 0), (1000, 1000), (0, 1000)], is_closed=True)
h.set_pattern_fill('ANSI31')
h.set_pattern_definition([[45, (0, 0), (0, 1e-6), []], [0, (0, 0), (0, 0.5), [1e-9, -1e-9]]])
s = msp.add_open_spline([(0, 0), (1, 2), (3, 1), (4, 4)], degree=3)
s.knots = [0, 1, 2]
msp.add_spline(fit_points=[(5, 5), (5, 5), (5, 5)])
sol = msp.add_solid([(0, 0), (1, 0), (1, 1)])
del sol.dxf.vtx2
)");
    auto doc = Document::open(file);
    // Lines too close together are left out, dashes too fine stop at their
    // bound; the spline's knots that do not
    // fit give it uniform ones; a spline of one point and a solid of two
    // corners draw nothing.
    const std::vector<DisplayItem> items = displaylist(*doc, 1);
    std::size_t hatchitems = 0, splines = 0;
    for (const DisplayItem& item : items) {
        hatchitems += item.entity->EntityType() == "HATCH";
        splines += item.entity->EntityType() == "SPLINE";
    }
    EXPECT_GT(hatchitems, 0u);
    EXPECT_LE(hatchitems, 50'000u);
    EXPECT_EQ(splines, 1u);
}

TEST(KeptDisplay, PatternDashesStartWhereTheirOwnLineStarts) {
    // One family of horizontal lines a unit apart, each line's origin half a
    // unit further along than the last's; dashes of 1, gaps of 1. A line's
    // dashes start at its own origin, as the pattern's author drew them
    // (patterns of dashes, such as concrete's, stand together so).
    testsupport::TempRoot root;
    const std::string file = written(root, R"(
h = msp.add_hatch()
h.paths.add_polyline_path([(0, 0), (10, 0), (10, 10), (0, 10)], is_closed=True)
h.set_pattern_fill('ANSI31')
h.set_pattern_definition([[0, (0, 0), (0.5, 1), [1, -1]]])
)");
    auto doc = Document::open(file);
    std::size_t checked = 0;
    for (const DisplayItem& item : displaylist(*doc, 0.001)) {
        if (item.entity->EntityType() != "HATCH" || item.points.size() != 2) continue;
        const Point3 a = item.points[0], b = item.points[1];
        if (!(a.y > 0.5 && a.y < 9.5) || a.x <= 0.01 || b.x >= 9.99) continue;  // cut by the boundary
        // On line k (y = k) the dashes start at k/2 + 2n.
        const double start = std::min(a.x, b.x) - a.y / 2;
        EXPECT_NEAR(start - 2 * std::round(start / 2), 0, 1e-6) << "a dash at " << a.x << ", " << a.y;
        ++checked;
    }
    EXPECT_GT(checked, 20u);
}
