// The shapes the primitives draw, saved and read back by an independent
// reader (ezdxf, audit clean): widths, closed flags and bulges of
// lightweight polylines, a 3D polyline without width, circles, the ellipse's
// axes, a section circle's link, and rotations and scales on the reloaded
// coordinates.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "cad/entities/cadentitytest.h"
#include "app/language/numbers.h"
#include "cad/entities/circles.h"
#include "cad/entities/polylines.h"
#include "cad/entities/transforms.h"
#include "support/commandoutput.h"
#include "support/temproot.h"

namespace {

using platform::automation::Entity;
using cad::Pointtable;

// One test draws its shapes through the cad adders, saves them as a DXF and hands the file to a
// Python script that prints a JSON object keyed by entity handle. The C++ side looks each entity
// up in that object by its own Handle(), so what is checked is what reached the file and not what
// the live entities say. The drawing must stay open until those lookups are done. After that it is
// closed and opened again to read one link back through the cad code itself.
class DrawnShapes : public testsupport::CadEntityTest {};
CAD_BOTH_PROGRAMS(DrawnShapes);

TEST_P(DrawnShapes, ReadBackByAnotherReader) {
    testsupport::TempRoot root;
    Entity outline, hookfirst, middle, joined, poly3d, section, ring, scaled;
    cad::cadaddlwpolyline(0, 0, 0, 0, 3, Pointtable::points2d({{0, 0}, {10, 0}, {10, 5}}), 90, outline, 0.5, 0);
    // The arc is asked for with 0.3 as its far x, yet the joined polyline below starts at exactly
    // x = 0: the join squares the hook's free end up with the middle piece.
    cad::cadaddarcpolyline(0, 0, 0, 0.3, 10, 0, 0, hookfirst);
    cad::cadaddlwpolylinecore(0, 0, 0, 0, 0, Pointtable::points2d({{0, 0}, {100, 0}}), 0, middle, 0, 0, 0);
    cad::copypolylinewithbulges(hookfirst, middle, Entity(), joined);
    // Width 0.5 and a bulge of 1 are passed on purpose. The points differ in z, so the result is a
    // 3D polyline, and both must be dropped.
    cad::cadaddpolyline(0, 0, 0, 0, 4, Pointtable::points3d({{0, 0, 0}, {5, 0, 1}, {5, 5, 2}}), {0, 1}, 0, poly3d,
                        0.5, 0, 0, 0);
    cad::cadaddcirclelinked(12, 20, 20, 0.5, section, 0, 0, -1, 3);
    cad::cadaddellipse(0, 5, 5, 10.0, ring, 0, 0, 2);
    cad::cadaddcircleplain(30, 0, 1.0, scaled);
    // The base point and the factor are read from shared state, so they have to be set before
    // applystructurescale, which is given nothing but the handle.
    app::state().cad.scalebasex = 30;
    app::state().cad.scalebasey = 10;
    cad::cadsettings().cadopt049 = 2;
    cad::applystructurescale(scaled.Handle());
    ASSERT_TRUE(outline && joined && poly3d && section && ring && scaled);
    doc().SaveAs("C:\\SHAPES.DXF");

    const std::string script = root.host("C/check.py");
    // The stream is a temporary that closes at the end of this statement, so the script is
    // complete on disk before Python starts.
    std::ofstream(script) << R"PY(
import sys, json, ezdxf
doc = ezdxf.readfile(sys.argv[1])
out = {"errors": len(doc.audit().errors)}
for e in doc.modelspace():
    h = e.dxf.handle
    t = e.dxftype()
    if t == "LWPOLYLINE":
        out[h] = {"type": t, "closed": e.closed, "const_width": e.dxf.get("const_width", 0),
                  "points": [list(p) for p in e.get_points("xyseb")]}
    elif t == "POLYLINE":
        out[h] = {"type": t, "is3d": e.is_3d_polyline,
                  "widths": [[v.dxf.get("start_width", 0), v.dxf.get("end_width", 0)] for v in e.vertices],
                  "default_width": e.dxf.get("default_start_width", 0),
                  "bulges": [v.dxf.get("bulge", 0) for v in e.vertices]}
    elif t == "CIRCLE":
        out[h] = {"type": t, "center": list(e.dxf.center), "radius": e.dxf.radius,
                  "xdata": [t.value for t in e.get_xdata("DorozAZU")] if e.has_xdata("DorozAZU") else []}
    elif t == "ELLIPSE":
        out[h] = {"type": t, "center": list(e.dxf.center), "major": list(e.dxf.major_axis), "ratio": e.dxf.ratio}
print(json.dumps(out))
)PY";
    // Output that is not valid JSON makes parse throw, so a failed script ends the test here.
    const auto out = nlohmann::json::parse(
        testsupport::commandoutput("/usr/bin/python3 '" + script + "' '" + root.host("C/SHAPES.DXF") + "'"));
    EXPECT_EQ(out["errors"], 0);

    // Turned a quarter about its first point: (10, 5) is now near (-5, 10).
    const auto& o = out[outline.Handle()];
    EXPECT_TRUE(o["closed"].get<bool>());
    ASSERT_EQ(o["points"].size(), 3u);
    EXPECT_NEAR(o["points"][2][0].get<double>(), -5, 1e-3);
    EXPECT_NEAR(o["points"][2][1].get<double>(), 10, 1e-3);
    // The script asks for "xyseb", so entries 2 and 3 of a point are its start and end width and
    // entry 4 is its bulge.
    for (const auto& p : o["points"]) {
        EXPECT_EQ(p[2].get<double>(), 0.5);
        EXPECT_EQ(p[3].get<double>(), 0.5);
    }
    // The single width for the whole polyline is checked under AutoCAD alone; for IntelliCAD the
    // widths of the vertices above are the check.
    if (!intellicad()) {
        EXPECT_EQ(o["const_width"].get<double>(), 0.5);
    }

    // The hook joined in front of the piece, run backwards.
    const auto& j = out[joined.Handle()];
    EXPECT_FALSE(j["closed"].get<bool>());
    // The integers here compare equal to the script's floating-point numbers, but the match is
    // exact, with no tolerance. The bulge of 1 sits on the vertex where the hook's segment starts.
    EXPECT_EQ(j["points"], nlohmann::json::parse("[[0, 10, 0, 0, 1], [0, 0, 0, 0, 0], [100, 0, 0, 0, 0]]"));

    const auto& p = out[poly3d.Handle()];
    EXPECT_TRUE(p["is3d"].get<bool>());
    EXPECT_EQ(p["default_width"].get<double>(), 0);
    for (const auto& w : p["widths"]) EXPECT_EQ(w, nlohmann::json::parse("[0, 0]"));
    for (const auto& b : p["bulges"]) EXPECT_EQ(b.get<double>(), 0);

    const auto& s = out[section.Handle()];
    EXPECT_EQ(s["xdata"], nlohmann::json::parse(R"([" 12  SA"])"));

    const auto& r = out[ring.Handle()];
    EXPECT_EQ(r["center"], nlohmann::json::parse("[5, 5, 0]"));
    // The major axis is a vector from the centre, so its 10 is half the ellipse's long diameter.
    EXPECT_EQ(r["major"], nlohmann::json::parse("[10, 0, 0]"));
    EXPECT_NEAR(r["ratio"].get<double>(), 0.33, 1e-12);

    // Doubled about (30, 10).
    const auto& c = out[scaled.Handle()];
    // The centre (30, 0) lies 10 below the base point, and factor 2 makes that 20: y = 10 + 2 * (0
    // - 10) = -10.
    EXPECT_EQ(c["center"], nlohmann::json::parse("[30, -10, 0]"));
    EXPECT_EQ(c["radius"].get<double>(), 2);

    // The section circle's line, read back from the reopened drawing.
    const std::string handle = section.Handle();
    doc().Close(false);
    auto reopened = application->documents().Open("C:\\SHAPES.DXF");
    std::string link, tag;
    cad::readxdata(reopened->HandleToObject(handle), link, tag);
    EXPECT_EQ(link, " 12  SA");
    // The number is read from the front of the link, so the letters after it do not disturb the
    // line number.
    EXPECT_EQ(app::val(link), 12);
}

}  // namespace
