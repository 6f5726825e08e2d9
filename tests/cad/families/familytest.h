/*
 * Gives derived tests a fresh job and drawing, lets them draw into it, and turns the result into
 * plain values to compare. SetUp must run first, since it fills the application state and sets
 * doc, which every reader here depends on. In-memory checks go through of, which pieces and texts
 * narrow to coordinates and strings; readback instead takes the saved file through a Python
 * script. A test that draws several times calls clear between takeoffs so that earlier entities
 * are not counted again.
 */
#pragma once
// The fixture of the structure families' drawing: the detailing state of
// an imperial job with #2 to #18 stocked at 60-00 with a 2-00 lap, the
// release drawing open, the rebar and text layers named (CAD preference
// lines 125 and 124), and what was drawn read back from the engine or,
// saved, through ezdxf.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/state/state.h"
#include "cad/connection/cadconnection.h"
#include "cad/preferences/cadsettings.h"
#include "cad/preferences/cadsetup.h"
#include "cad/takeoff/takeoffstate.h"
#include "platform/drawing/drawing.h"
#include "support/apptest.h"
#include "support/commandoutput.h"
#include "support/detailingsetup.h"
#include "support/scriptedview.h"
#include "support/temproot.h"

namespace testsupport {

class FamilyTest : public AppTest {
protected:
    using Segment = std::pair<std::pair<double, double>, std::pair<double, double>>;

    void SetUp() override {
        AppTest::SetUp();
        startdetailingstate(root);
        cad::setentitytypecodes();
        auto& core = app::state().core;
        core.lengthimperial = true;
        core.sizeimperial = true;
        doc = &openreleasedrawing(view);
        // DXF lets an entity carry extended data only under a registered application name;
        // readback looks the link texts up under this same name.
        doc->RegisterApp("DorozAZU");
        cad::caddoc()->ActiveTextStyle().setHeight(3);
        cadpref(124, "CALLOUT");
        cadpref(125, "REBAR");
        stock(2880, 96);
    }
    // Fills rows 1 to 21 alike, length in column 1 and lap in column 2. Imperial values are
    // quarter inches: 60 feet is 60 x 12 x 4 = 2880, and 2 feet is 96.
    static void stock(int32_t length, int32_t lap) {
        for (int r = 1; r <= 21; ++r) {
            app::state().datafiles.stocklaptable[r][1] = length;
            app::state().datafiles.stocklaptable[r][2] = lap;
        }
    }
    // A metric job: lengths in millimetres, hard metric sizes.
    static void metricjob() {
        // SetUp has already set the imperial flags, so they are cleared here as well. The stock
        // table keeps its quarter-inch numbers; a test that depends on stock calls stock again
        // with millimetres.
        auto& core = app::state().core;
        core.lengthimperial = false;
        core.lengthmetric = true;
        core.sizeimperial = false;
        core.sizehardmetric = true;
    }
    // Four decimals absorb floating-point noise, so tests can compare with ==: 8.87499999 becomes
    // 8.875.
    static double r4(double v) { return std::round(v * 10000) / 10000; }
    // Keeps modelspace order, which tests rely on when they compare whole sequences. The pointers
    // refer to the document's own entities, so collect them again after clear.
    std::vector<platform::Entity*> of(platform::EntityKind kind) const {
        std::vector<platform::Entity*> found;
        for (platform::Entity* e : doc->modelspace())
            if (e->kind == kind) found.push_back(e);
        return found;
    }
    // The two-vertex polylines drawn, in order, rounded.
    std::vector<Segment> pieces() const {
        std::vector<Segment> found;
        for (platform::Entity* e : of(platform::EntityKind::LwPolyline)) {
            EXPECT_EQ(e->vertices.size(), 2u);
            // The expectation above records the failure without stopping, so this skip keeps
            // vertices[1] from being read on a shorter polyline. An outline left in the drawing
            // would fail here too, which is why takeoffs delete theirs first.
            if (e->vertices.size() != 2) continue;
            found.push_back({{r4(e->vertices[0].x), r4(e->vertices[0].y)}, {r4(e->vertices[1].x), r4(e->vertices[1].y)}});
        }
        return found;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> found;
        for (platform::Entity* e : of(platform::EntityKind::Text)) found.push_back(e->text);
        return found;
    }
    // Only entities go; preferences and job flags set earlier in the test stay in force for the
    // next takeoff.
    void clear() {
        for (platform::Entity* e : doc->modelspace()) e->Delete();
    }
    // The drawing saved and read back through ezdxf: per entity its type,
    // layer, link texts and geometry; the audit's error count first.
    nlohmann::json readback(const std::string& name) {
        cad::caddoc()->SaveAs("C:\\" + name);
        const std::string script = root.host("C/read.py");
        // The stream is a temporary, closed at the end of this statement, so the script is
        // completely written before Python starts.
        std::ofstream(script) << R"PY(
import sys, json, ezdxf
doc = ezdxf.readfile(sys.argv[1])
out = {"errors": len(doc.audit().errors), "entities": []}
for e in doc.modelspace():
    d = {"type": e.dxftype(), "layer": e.dxf.layer,
         "link": [t.value for t in e.get_xdata("DorozAZU")] if e.has_xdata("DorozAZU") else []}
    if d["type"] == "CIRCLE":
        d["centre"] = [round(e.dxf.center.x, 4), round(e.dxf.center.y, 4)]
        d["radius"] = round(e.dxf.radius, 4)
    if d["type"] == "LWPOLYLINE":
        d["closed"] = e.closed
        d["width"] = round(e.dxf.const_width, 4)
        d["vertices"] = [[round(p[0], 4), round(p[1], 4)] for p in e.get_points("xy")]
        d["bulges"] = [round(p[4], 4) for p in e.get_points("xyseb")]
    if d["type"] == "POLYLINE":
        d["polyface"] = e.is_poly_face_mesh
        d["meshvertices"] = sum(1 for v in e.vertices if v.is_poly_face_mesh_vertex)
        d["faces"] = sum(1 for v in e.vertices if v.is_face_record)
    if d["type"] == "TEXT":
        d["text"] = e.dxf.text
        d["insert"] = [round(e.dxf.insert.x, 4), round(e.dxf.insert.y, 4)]
        d["height"] = round(e.dxf.height, 4)
        d["rotation"] = round(e.dxf.rotation, 4)
        d["style"] = e.dxf.style
    if d["type"] == "LINE":
        d["start"] = [round(e.dxf.start.x, 4), round(e.dxf.start.y, 4)]
        d["end"] = [round(e.dxf.end.x, 4), round(e.dxf.end.y, 4)]
    if d["type"] == "ELLIPSE":
        d["centre"] = [round(e.dxf.center.x, 4), round(e.dxf.center.y, 4)]
        d["ratio"] = round(e.dxf.ratio, 4)
    if d["type"] == "LEADER":
        d["vertices"] = [[round(p[0], 4), round(p[1], 4)] for p in e.vertices]
    out["entities"].append(d)
print(json.dumps(out))
)PY";
        // Parsing throws if the script prints no valid JSON, so a drawing ezdxf cannot read fails
        // the test instead of giving an empty result.
        return nlohmann::json::parse(
            commandoutput("/usr/bin/python3 '" + script + "' '" + root.host("C/" + name) + "'"));
    }

    TempRoot root{"C"};
    ScriptedView view;
    platform::Document* doc = nullptr;
};

}  // namespace testsupport
