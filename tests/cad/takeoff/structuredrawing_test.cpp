// The drawing work of a function line's structure: the outline drawn into
// the open release drawing at its placement, the lowest corner and bottom
// edge of a polyline.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/state/state.h"
#include "cad/connection/cadconnection.h"
#include "cad/entities/cadtexts.h"
#include "cad/preferences/cadsetup.h"
#include "cad/picks/picksource.h"
#include "cad/takeoff/structuredrawing.h"
#include "platform/drawing/drawing.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/commandoutput.h"
#include "support/detailingsetup.h"
#include "support/scriptedview.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using Points = std::vector<std::pair<double, double>>;

class StructureDrawing : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
        cad::setentitytypecodes();
        app::state().core.lengthimperial = true;
        doc = &testsupport::openreleasedrawing(view);
    }
    // The line of the code with inputs (quarter inches) from input 1.
    static Barline fcnline(const char* code, std::vector<std::pair<int, int32_t>> inputs) {
        Barline l = testsupport::BarlineBuilder().code(code);
        for (auto [k, v] : inputs) l.dfinputs[static_cast<std::size_t>(k)] = v;
        return l;
    }
    static Points vertices(const platform::Entity& e) {
        Points p;
        for (const auto& v : e.vertices) p.emplace_back(std::round(v.x * 1000) / 1000, std::round(v.y * 1000) / 1000);
        return p;
    }

    testsupport::TempRoot root{"C"};
    testsupport::ScriptedView view;
    platform::Document* doc = nullptr;
};

TEST_F(StructureDrawing, OutlinesAreDrawnAtThePlacement) {
    const double t = 10 / std::sqrt(2.0), c = 5, h = 10 * std::sin(3.14159 / 3);
    const auto r3 = [](double v) { return std::round(v * 1000) / 1000; };
    struct Case {
        const char* what;
        Barline line;
        double angle;
        int16_t swap;
        Points outline;  // empty: a circle
        bool visible;
    } cases[] = {
        {"LINE, length along x", fcnline("LINE", {{1, 480}, {2, 240}}), 0, -1,
         {{10, 20}, {130, 20}, {130, 80}, {10, 80}}, true},
        {"LINE swapped", fcnline("LINE", {{1, 480}, {2, 240}}), 0, 0, {{10, 20}, {70, 20}, {70, 140}, {10, 140}}, true},
        {"LINE without span is hidden", fcnline("LINE", {{1, 480}}), 0, -1, {{10, 20}, {130, 20}, {130, 20}, {10, 20}},
         false},
        {"LINE turned 90 about its base", fcnline("LINE", {{1, 480}, {2, 240}}), 90, -1,
         {{10, 20}, {10, 140}, {-50, 140}, {-50, 20}}, true},
        {"CMUV: span along x whatever the swap", fcnline("CMUV", {{1, 400}, {3, 800}}), 0, -1,
         {{10, 20}, {210, 20}, {210, 120}, {10, 120}}, true},
        {"VARY: two heights", fcnline("VARY", {{1, 40}, {2, 80}, {3, 400}}), 0, -1,
         {{10, 20}, {10, 30}, {110, 40}, {110, 20}}, true},
        {"OCTA from its side", fcnline("OCTA", {{2, 40}}), 0, -1,
         {{10, 20}, {20, 20}, {r3(20 + t), r3(20 + t)}, {r3(20 + t), r3(30 + t)}, {20, r3(30 + 2 * t)},
          {10, r3(30 + 2 * t)}, {r3(10 - t), r3(30 + t)}, {r3(10 - t), r3(20 + t)}},
         true},
        {"HEXA from its side", fcnline("HEXA", {{2, 40}}), 0, -1,
         {{10, 20}, {20, 20}, {r3(20 + c), r3(20 + h)}, {20, r3(20 + 2 * h)}, {10, r3(20 + 2 * h)},
          {r3(10 - c), r3(20 + h)}},
         true},
        {"CIRC of a 2-0 diameter", fcnline("CIRC", {{1, 96}}), 0, -1, {}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (platform::Entity* e : doc->modelspace()) e->Delete();
        std::shared_ptr<cad::Pickentity> drawn;
        cad::drawstructure(10, 20, k.angle, k.line, drawn, k.swap);
        const auto all = doc->modelspace();
        ASSERT_EQ(all.size(), 1u);
        ASSERT_TRUE(drawn);
        EXPECT_EQ(drawn->Handle(), all[0]->handle());
        EXPECT_EQ(all[0]->Visible, k.visible);
        if (k.outline.empty()) {
            EXPECT_EQ(all[0]->kind, platform::EntityKind::Circle);
            EXPECT_DOUBLE_EQ(all[0]->radius, 12);
            EXPECT_DOUBLE_EQ(all[0]->p1.x, 10);
            EXPECT_DOUBLE_EQ(all[0]->p1.y, 20);
        } else {
            EXPECT_EQ(all[0]->kind, platform::EntityKind::LwPolyline);
            EXPECT_TRUE(all[0]->closed);
            EXPECT_EQ(vertices(*all[0]), k.outline);
        }
    }
}

TEST_F(StructureDrawing, NothingDrawnLeavesTheOutlineGiven) {
    // A panel of no height and no peak, an octagon of no size, a circle of
    // no diameter, codes in lower case or outside the table, and no open
    // drawing: the caller keeps its outline.
    auto given = std::make_shared<cad::Pickentity>();
    for (const Barline& l : {fcnline("PANL", {{1, 480}}), fcnline("OCTA", {}), fcnline("CIRC", {}),
                             fcnline("radi", {{1, 96}}), fcnline("line", {{1, 96}, {2, 96}}),
                             fcnline("RANG", {{1, 96}}), fcnline("", {{1, 96}})}) {
        auto drawn = given;
        cad::drawstructure(0, 0, 0, l, drawn, -1);
        EXPECT_EQ(drawn, given);
    }
    EXPECT_TRUE(doc->modelspace().empty());
    cad::caddoc().reset();
    auto drawn = given;
    cad::drawstructure(0, 0, 0, fcnline("CIRC", {{1, 96}}), drawn, -1);
    EXPECT_EQ(drawn, given);
}

TEST_F(StructureDrawing, LowestCornerAndBottomEdge) {
    const auto extents = [&](const Points& p) {
        std::vector<platform::Vertex> v;
        for (auto [x, y] : p) v.push_back({x, y});
        auto e = cad::pickentityfrom(*doc->AddLightWeightPolyline(v, true), {});
        double x = 0, y = 0, angle = 0;
        cad::polylineextents(*e, x, y, angle);
        return std::vector<double>{x, y, angle};
    };
    // A rectangle in any vertex order: its lower-left corner, level.
    EXPECT_EQ(extents({{10, 5}, {0, 5}, {0, 0}, {10, 0}}), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(extents({{0, 0}, {0, 5}, {10, 5}, {10, 0}}), (std::vector<double>{0, 0, 0}));
    // A square turned 30 degrees: its lowest corner, about 30 (pi taken as 3.14159).
    const double a = 30 * std::acos(-1.0) / 180;
    const auto turned = extents({{5, 1}, {5 + 10 * std::cos(a), 1 + 10 * std::sin(a)},
                                 {5 + 10 * std::cos(a) - 10 * std::sin(a), 1 + 10 * std::sin(a) + 10 * std::cos(a)},
                                 {5 - 10 * std::sin(a), 1 + 10 * std::cos(a)}});
    EXPECT_DOUBLE_EQ(turned[0], 5);
    EXPECT_DOUBLE_EQ(turned[1], 1);
    EXPECT_NEAR(turned[2], 30.00003, 1e-5);
    // A circle has no corner.
    double x = 0, y = 0, angle = 0;
    EXPECT_THROW(cad::polylineextents(*cad::pickentityfrom(*doc->AddCircle({0, 0, 0}, 5), {}), x, y, angle),
                 platform::Error);
}

// The round outlines and the stiffener placeholder, saved and read back
// with ezdxf: entity types, radii, vertices, the outline layer and the
// link to the line's call number.
class RoundOutlines : public StructureDrawing {
protected:
    void SetUp() override {
        StructureDrawing::SetUp();
        doc->RegisterApp("DorozAZU");
        testsupport::cadpref(123, "OUTLINE");
    }
    // Draws the line at (10, 20) into an empty drawing and saves it; the
    // handle of the outline drawn (or "").
    std::string draw(const Barline& line, double angle = 0) {
        for (platform::Entity* e : doc->modelspace()) e->Delete();
        std::shared_ptr<cad::Pickentity> drawn;
        cad::drawstructure(10, 20, angle, line, drawn, -1);
        files.push_back("C/OUTLINE" + std::to_string(files.size()) + ".DXF");
        cad::caddoc()->SaveAs("C:\\" + files.back().substr(2));
        return drawn ? drawn->Handle() : "";
    }
    // What ezdxf reads of each drawing saved, in order.
    nlohmann::json readback() {
        const std::string script = root.host("C/read.py");
        std::ofstream(script) << R"PY(
import sys, json, ezdxf
drawings = []
for path in sys.argv[1:]:
    doc = ezdxf.readfile(path)
    out = {"errors": len(doc.audit().errors), "entities": []}
    for e in doc.modelspace():
        d = {"type": e.dxftype(), "handle": e.dxf.handle, "layer": e.dxf.layer,
             "link": [t.value for t in e.get_xdata("DorozAZU")] if e.has_xdata("DorozAZU") else []}
        if d["type"] == "CIRCLE":
            d["centre"] = [round(e.dxf.center.x, 4), round(e.dxf.center.y, 4)]
            d["radius"] = round(e.dxf.radius, 4)
        if d["type"] == "LWPOLYLINE":
            d["closed"] = e.closed
            d["vertices"] = [[round(p[0], 3), round(p[1], 3)] for p in e.get_points("xy")]
        out["entities"].append(d)
    drawings.append(out)
print(json.dumps(drawings))
)PY";
        std::string command = "/usr/bin/python3 '" + script + "'";
        for (const auto& f : files) command += " '" + root.host(f) + "'";
        auto drawings = nlohmann::json::parse(testsupport::commandoutput(command));
        nlohmann::json entities = nlohmann::json::array();
        for (const auto& d : drawings) {
            EXPECT_EQ(d["errors"], 0);
            for (const auto& e : d["entities"]) {
                EXPECT_EQ(e["layer"], "OUTLINE");
                EXPECT_EQ(e["link"], nlohmann::json::parse(R"([" 12"])"));
            }
            entities.push_back(d["entities"]);
        }
        return entities;
    }
    static Barline round(const char* code, std::vector<std::pair<int, int32_t>> inputs) {
        Barline l = fcnline(code, std::move(inputs));
        l.callno = 12;
        return l;
    }
    std::vector<std::string> files;
};

TEST_F(RoundOutlines, CirclesRingsAndThePlaceholder) {
    using nlohmann::json;
    const std::string circ = draw(round("CIRC", {{1, 48}}));
    // Inner radii 12, none and negative, then the outer 48 as the outline.
    const std::string radi = draw(round("RADI", {{6, 48}, {7, 0}, {8, -8}, {1, 192}}));
    // A half ring: the two circles, Radius2 the outline, and the radial
    // lines at 180 and 0 degrees (not the outline).
    const std::string dnut = draw(round("DNUT", {{1, 96}, {2, 192}, {7, 180}}));
    draw(round("DNUT", {{1, 96}, {2, 192}, {7, 4}}));
    draw(round("DNUT", {{1, 96}, {2, 192}, {7, 360}}));
    // The stiffener: four vertices at the base point, however turned.
    const std::string stif = draw(round("STIF", {{1, 96}}), 30);
    app::state().core.lengthimperial = false;
    draw(round("CIRC", {{1, 600}}));

    const json d = readback();
    ASSERT_EQ(d.size(), 7u);
    ASSERT_EQ(d[0].size(), 1u);
    EXPECT_EQ(d[0][0]["type"], "CIRCLE");
    EXPECT_EQ(d[0][0]["centre"], json::parse("[10, 20]"));
    EXPECT_EQ(d[0][0]["radius"], 6);
    EXPECT_EQ(circ, d[0][0]["handle"]);

    ASSERT_EQ(d[1].size(), 2u);
    EXPECT_EQ(d[1][0]["radius"], 12);
    EXPECT_EQ(d[1][1]["radius"], 48);
    EXPECT_EQ(radi, d[1][1]["handle"]);

    ASSERT_EQ(d[2].size(), 4u);
    EXPECT_EQ(d[2][0]["radius"], 24);
    EXPECT_EQ(d[2][1]["radius"], 48);
    EXPECT_EQ(dnut, d[2][1]["handle"]);
    EXPECT_EQ(d[2][2]["type"], "LWPOLYLINE");
    EXPECT_FALSE(d[2][2]["closed"]);
    EXPECT_EQ(d[2][2]["vertices"], json::parse("[[10, 20], [-14, 20]]"));
    EXPECT_EQ(d[2][3]["vertices"], json::parse("[[10, 20], [34, 20]]"));
    EXPECT_EQ(d[3].size(), 2u);
    EXPECT_EQ(d[4].size(), 2u);

    ASSERT_EQ(d[5].size(), 1u);
    EXPECT_TRUE(d[5][0]["closed"]);
    EXPECT_EQ(d[5][0]["vertices"], json::parse("[[10, 20], [10, 20], [10, 20], [10, 20]]"));
    EXPECT_EQ(stif, d[5][0]["handle"]);

    ASSERT_EQ(d[6].size(), 1u);
    EXPECT_EQ(d[6][0]["radius"], 300);
}

TEST_F(RoundOutlines, ARefusedCircleKeepsTheOutlineGiven) {
    // No radius at all: the CAD program refuses the circle.
    auto given = std::make_shared<cad::Pickentity>();
    auto drawn = given;
    cad::drawstructure(10, 20, 0, round("RADI", {}), drawn, -1);
    EXPECT_TRUE(doc->modelspace().empty());
    EXPECT_EQ(drawn, given);
}

TEST_F(StructureDrawing, OutlineTextStandsCentredUnderItsEdge) {
    // Drawing text height 6: the text is 12 high, centred on x = 50, its
    // foot two text heights under y = 20, linked to the line.
    doc->RegisterApp("DorozAZU");
    app::state().cad.calloutitems = {"", "6"};
    double w = 0, h = 0;
    cad::textextents("FOOTING", 12, w, h);
    ASSERT_GT(w, 0);
    cad::outlinetext("FOOTING", 50, 20, 12);
    const auto all = doc->modelspace();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->kind, platform::EntityKind::Text);
    EXPECT_EQ(all[0]->text, "FOOTING");
    EXPECT_DOUBLE_EQ(all[0]->height, 12);
    EXPECT_NEAR(all[0]->p1.x, 50 - w / 2, 1e-9);
    EXPECT_NEAR(all[0]->p1.y, 20 - 2 * h, 1e-9);
    ASSERT_NE(all[0]->GetXData("DorozAZU"), nullptr);
}

}  // namespace
