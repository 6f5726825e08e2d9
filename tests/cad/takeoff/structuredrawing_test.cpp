// The drawing work of a function line's structure: the outline drawn into
// the open release drawing at its placement, the lowest corner and bottom
// edge of a polyline, and the shapes found inside a window.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "cad/connection/cadconnection.h"
#include "cad/preferences/cadsetup.h"
#include "cad/picks/picksource.h"
#include "cad/takeoff/structuredrawing.h"
#include "platform/drawing/drawing.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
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
        EXPECT_EQ(drawn->handle, all[0]->handle());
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
    // A structure family not drawn here, an octagon of no size, a circle of
    // no diameter, codes in lower case or outside the table, and no open
    // drawing: the caller keeps its outline.
    auto given = std::make_shared<cad::Pickentity>();
    for (const Barline& l : {fcnline("BEAM", {{1, 480}}), fcnline("OCTA", {}), fcnline("CIRC", {}),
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

TEST_F(StructureDrawing, ShapesInsideTheWindow) {
    doc->RegisterApp("DorozAZU");
    platform::Entity* closed = doc->AddLightWeightPolyline({{10, 10}, {20, 10}, {20, 20}}, true);
    platform::Entity* open = doc->AddLightWeightPolyline({{30, 10}, {40, 10}, {40, 20}});
    platform::Entity* circle = doc->AddCircle({50, 50}, 5);
    doc->AddCircle({95, 50}, 10);                                 // reaches out of the window
    doc->AddCircle({60, 60}, 2)->SetXData("DorozAZU", {" 12SA"});  // a bar section drawn by the program
    platform::Entity* linked = doc->AddCircle({70, 70}, 2);
    linked->SetXData("DorozAZU", {" 12"});
    doc->AddLine({1, 1}, {5, 5});
    platform::Entity* text = doc->AddText("A", {80, 20}, 2);
    const auto found = [&](bool openflag, bool textflag) {
        std::vector<std::shared_ptr<cad::Pickentity>> list(1);  // appended behind what is there
        int32_t count = 1;
        cad::readcalloutsfromdwg(cad::Pickentity{}, list, count, 0, 0, 100, 100, openflag, textflag);
        std::vector<std::string> handles;
        for (std::size_t i = 1; i < list.size(); ++i) handles.push_back(list[i]->handle);
        EXPECT_EQ(count, static_cast<int32_t>(list.size()));
        return handles;
    };
    using H = std::vector<std::string>;
    EXPECT_EQ(found(false, false), (H{closed->handle(), circle->handle(), linked->handle()}));
    EXPECT_EQ(found(true, true), (H{closed->handle(), open->handle(), circle->handle(), linked->handle(), text->handle()}));
}

}  // namespace
