// The drawing window's tools through the scripted view: the entities each
// makes from picked and typed points, arcs and closing in a polyline, a
// radius typed or picked, erase, move and copy of a selection, undo and
// redo, inserting another drawing, and bad input refused on the prompt line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/drawing/view/drawingtools.h"
#include "platform/drawing/view/drawingview.h"
#include "support/scriptedview.h"
#include "support/temproot.h"

using namespace platform;
using testsupport::ScriptedView;

namespace {

struct ToolsTest : ::testing::Test {
    Document doc;
    ScriptedView view;
    DrawingTools tools{view};
    void SetUp() override {
        doc.AddLine({-400, -300, 0}, {-399, -300, 0});  // keeps the extents wide
        view.setdocument(&doc, "R1");
        view.ZoomWindow({0, -350, 0}, {1000, 350, 0});
    }
    std::vector<Entity*> drawn() {
        auto all = doc.modelspace();
        return std::vector<Entity*>(all.begin() + 1, all.end());
    }
};

TEST_F(ToolsTest, LineRectangleAndCircleFromPointsAndTypedValues) {
    view.type("0,0").click(100, 0).type("100,50").enter();
    ASSERT_TRUE(tools.run("line"));
    ASSERT_EQ(drawn().size(), 2u);
    EXPECT_EQ(drawn()[1]->kind, EntityKind::Line);
    EXPECT_DOUBLE_EQ(drawn()[1]->p1.x, 100);
    EXPECT_DOUBLE_EQ(drawn()[1]->p2.y, 50);

    // Ortho applies to picked points, as in the program's picks.
    doc.SetVariable("ORTHOMODE", 1);
    view.type("0,0").click(200, 7).esc();
    tools.run("L");
    EXPECT_DOUBLE_EQ(drawn().back()->p2.y, 0);
    doc.SetVariable("ORTHOMODE", 0);

    view.type("0,0").type("480,240");
    tools.run("REC");
    Entity* r = drawn().back();
    ASSERT_EQ(r->kind, EntityKind::LwPolyline);
    EXPECT_TRUE(r->closed);
    ASSERT_EQ(r->vertices.size(), 4u);
    EXPECT_DOUBLE_EQ(r->Area(), 480.0 * 240);

    // A radius typed badly is refused and asked again.
    view.type("10,10").type("abc").type("-2").type("5");
    tools.run("circle");
    Entity* c = drawn().back();
    ASSERT_EQ(c->kind, EntityKind::Circle);
    EXPECT_DOUBLE_EQ(c->radius, 5);
    EXPECT_NE(view.promptlines.end(),
              std::find(view.promptlines.begin(), view.promptlines.end(),
                        "The radius must be a number above 0. CIRCLE Specify radius:"));
    view.type("10,10").click(13, 14);
    tools.run("C");
    EXPECT_DOUBLE_EQ(drawn().back()->radius, 5);

    // A rectangle of no height draws nothing.
    const auto before = drawn().size();
    view.type("0,0").type("10,0");
    tools.run("rectang");
    EXPECT_EQ(drawn().size(), before);
    EXPECT_FALSE(tools.run("spline"));
    EXPECT_NE(view.promptline().find("Unknown command"), std::string::npos);
}

TEST_F(ToolsTest, PolylineWithArcsAndClose) {
    // (0,0) → (100,0), then a tangent arc to (100,100): a half circle, then
    // a line back and close.
    view.type("0,0").type("100,0").type("A").type("100,100").type("L").type("0,100").type("C");
    tools.run("PLINE");
    ASSERT_EQ(drawn().size(), 1u);
    Entity* p = drawn()[0];
    ASSERT_EQ(p->kind, EntityKind::LwPolyline);
    EXPECT_TRUE(p->closed);
    ASSERT_EQ(p->vertices.size(), 4u);
    EXPECT_DOUBLE_EQ(p->vertices[0].bulge, 0);
    EXPECT_NEAR(p->vertices[1].bulge, 1, 1e-12);  // half circle, counter-clockwise
    EXPECT_DOUBLE_EQ(p->vertices[2].bulge, 0);
    EXPECT_NEAR(p->Area(), 100 * 100 + std::numbers::pi * 50 * 50 / 2, 1e-6);
    // Esc after one point draws nothing; an unknown option is refused.
    view.type("0,0").type("Z").esc();
    tools.run("PL");
    EXPECT_EQ(drawn().size(), 1u);
    EXPECT_TRUE(std::any_of(view.promptlines.begin(), view.promptlines.end(),
                            [](const std::string& t) { return t.rfind("Type A, L or C", 0) == 0; }));
}

TEST_F(ToolsTest, EraseMoveCopyUndoAndRedo) {
    view.type("0,0").type("40,40");
    tools.run("REC");
    view.type("100,0").type("5");
    tools.run("C");
    Entity* rect = drawn()[0];
    const std::string recthandle = rect->handle();

    // Copy the rectangle 200 to the right, by a box around it.
    view.box(-5, -5, 50, 50).enter().type("0,0").type("200,0");
    tools.run("CO");
    ASSERT_EQ(drawn().size(), 3u);
    EXPECT_DOUBLE_EQ(drawn()[2]->vertices[0].x, 200);

    // Move the circle by clicking its edge.
    view.click(105, 0).enter().type("100,0").type("100,100");
    tools.run("M");
    EXPECT_DOUBLE_EQ(doc.modelspace()[2]->p1.y, 100);

    // Erase the first rectangle.
    view.click(20, 0).enter();
    tools.run("E");
    EXPECT_EQ(doc.HandleToObject(recthandle), nullptr);
    EXPECT_EQ(drawn().size(), 2u);

    // Undo the erase (same handle back), the move and the copy; redo them.
    ASSERT_TRUE(tools.undo());
    ASSERT_NE(doc.HandleToObject(recthandle), nullptr);
    ASSERT_TRUE(tools.run("U"));
    Entity* circle = nullptr;
    for (Entity* e : drawn())
        if (e->kind == EntityKind::Circle) circle = e;
    ASSERT_TRUE(circle);
    EXPECT_DOUBLE_EQ(circle->p1.y, 0);
    ASSERT_TRUE(tools.undo());
    EXPECT_EQ(drawn().size(), 2u);
    ASSERT_TRUE(tools.redo());
    ASSERT_TRUE(tools.run("REDO"));
    ASSERT_TRUE(tools.redo());
    EXPECT_EQ(doc.HandleToObject(recthandle), nullptr);
    EXPECT_EQ(drawn().size(), 2u);
    EXPECT_FALSE(tools.redo());
    // A new tool drops what could be redone.
    ASSERT_TRUE(tools.undo());
    view.type("0,0").type("1,1").enter();
    tools.run("L");
    EXPECT_FALSE(tools.canredo());
    // Esc in the selection changes nothing.
    const auto count = drawn().size();
    view.box(-500, -500, 500, 500).esc();
    tools.run("E");
    EXPECT_EQ(drawn().size(), count);
}

TEST_F(ToolsTest, InsertAnotherDrawingOnItsOwnLayer) {
    testsupport::TempRoot root;
    Document plan;
    plan.AddLine({0, 0, 0}, {10, 0, 0});
    plan.AddCircle({5, 5, 0}, 1);
    const std::string file = root.host("Slab Plan.dxf");
    plan.save(file);

    view.type("100,100").type("0").type("2").enter();
    ASSERT_TRUE(tools.run("INSERT " + file));
    auto d = drawn();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]->layer, "SLAB_PLAN");
    EXPECT_DOUBLE_EQ(d[0]->p2.x, 120);
    EXPECT_DOUBLE_EQ(d[1]->radius, 2);
    ASSERT_TRUE(tools.undo());
    EXPECT_TRUE(drawn().empty());

    // Turned about the insertion point: typed in degrees (a word is asked
    // again), or shown by a point picked from it.
    for (const bool picked : {false, true}) {
        view.type("100,100").type("2").type("a quarter");
        if (picked) view.click(100, 150);
        else view.type("90");
        ASSERT_TRUE(tools.run("INSERT " + file));
        d = drawn();
        ASSERT_EQ(d.size(), 2u);
        EXPECT_NEAR(d[0]->p1.x, 100, 1e-9);
        EXPECT_NEAR(d[0]->p2.x, 100, 1e-9);
        EXPECT_NEAR(d[0]->p2.y, 120, 1e-9);
        EXPECT_NEAR(d[1]->p1.x, 90, 1e-9);
        EXPECT_NEAR(d[1]->p1.y, 110, 1e-9);
        ASSERT_TRUE(tools.undo());
    }

    // Kinds the program cannot transform (a region's, a 3D solid's, a
    // surface's and a body's shapes) come along where they were, and the
    // prompt line counts them. Having no shape here, they cannot be picked
    // for a move: a box round the drawing moves its line alone.
    root.writefile("bodies.dxf",
                   "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n10\n 21\n0\n"
                   "  0\nREGION\n  8\n0\n 70\n1\n  1\nbody\n  0\n3DSOLID\n  8\n0\n 70\n1\n  1\nbody\n"
                   "  0\nEXTRUDEDSURFACE\n  8\n0\n 70\n1\n  1\nbody\n  0\nBODY\n  8\n0\n 70\n1\n  1\nbody\n"
                   "  0\nENDSEC\n  0\nEOF\n");
    view.type("100,100").type("2").type("30");
    ASSERT_TRUE(tools.run("INSERT " + root.host("bodies.dxf")));
    EXPECT_EQ(drawn().size(), 5u);
    EXPECT_EQ(view.promptline(),
              "4 entities of the drawing (3D solids, regions, surfaces, bodies, tables, underlays, OLE objects, "
              "proxy entities) could not be moved, turned or scaled and stay where that drawing has them.");
    const Point3 before = drawn()[0]->p1;
    view.box(-1000, -1000, 1000, 1000).enter().type("0,0").type("10,10");
    tools.run("M");
    EXPECT_DOUBLE_EQ(drawn()[0]->p1.x, before.x + 10);
    ASSERT_TRUE(tools.undo());
    ASSERT_TRUE(tools.undo());

    // A file that is not a drawing: nothing asked, the prompt line says why.
    root.writefile("bad.dxf", "not a drawing");
    tools.run("I " + root.host("bad.dxf"));
    EXPECT_NE(view.promptline().find("cannot be inserted"), std::string::npos);
    EXPECT_FALSE(tools.run("INSERT"));
}

TEST(DrawingToolsNoDrawing, RefusesWithoutADocument) {
    ScriptedView view;
    DrawingTools tools(view);
    EXPECT_FALSE(tools.run("LINE"));
    EXPECT_EQ(view.promptline(), "No drawing is open.");
}

}  // namespace
