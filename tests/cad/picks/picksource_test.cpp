// Structure picks answered from the drawing window: the entity clicked is
// read as the structure picks read it, and what the program does to it
// (close, delete) reaches the drawing; point picks answer the point.
#include <gtest/gtest.h>

#include "app/state/state.h"
#include "cad/picks/picksource.h"
#include "platform/drawing/drawing.h"
#include "support/apptest.h"
#include "support/detailingsetup.h"
#include "support/scriptedview.h"
#include "support/temproot.h"

namespace {

class PickSource : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
        view.setdocument(&doc, "1001-1.dxf");
        view.ZoomWindow({-10, -10, 0}, {490, 250, 0});
    }
    testsupport::TempRoot root;
    platform::Document doc;
    testsupport::ScriptedView view;
};

TEST_F(PickSource, TheOutlineClickedIsReadAndChangedInTheDrawing) {
    // A 40-0 by 20-0 wall outline drawn open, and a 2-0 circle.
    platform::Entity* outline = doc.AddLightWeightPolyline({{0, 0}, {480, 0}, {480, 240}, {0, 240}});
    doc.AddCircle({100, 100, 0}, 12);
    view.click(240, 1).click(112, 100).click(300, 200).esc();

    auto picked = cad::takepick("Pick the Structure");
    ASSERT_TRUE(picked);
    EXPECT_TRUE(cad::islwpolyline(picked->EntityType()));
    EXPECT_FALSE(picked->Closed());
    EXPECT_EQ(picked->handle, outline->handle());
    EXPECT_EQ(picked->vertices.size(), 4u);
    EXPECT_DOUBLE_EQ(picked->maxx, 480);
    EXPECT_DOUBLE_EQ(picked->centrex, 240);  // the point picked
    picked->setClosed(true);
    EXPECT_TRUE(outline->closed);
    EXPECT_DOUBLE_EQ(outline->Area(), 480.0 * 240);

    auto circle = cad::takepick("Pick the Circle");
    ASSERT_TRUE(circle);
    EXPECT_TRUE(cad::iscircle(circle->EntityType()));
    EXPECT_DOUBLE_EQ(circle->centrex, 100);
    EXPECT_DOUBLE_EQ(circle->radius, 12);
    circle->Delete();
    EXPECT_EQ(doc.modelspace().size(), 1u);

    auto point = cad::takepointpick("Pick the Lower Left Point of this Structure");
    ASSERT_TRUE(point);
    EXPECT_DOUBLE_EQ(point->centrex, 300);
    EXPECT_DOUBLE_EQ(point->centrey, 200);
    // Esc picks nothing.
    EXPECT_FALSE(cad::takepick("Pick the Structure"));
    EXPECT_EQ(view.prompts.size(), 4u);
    // The circle is gone from the drawing: closing it is refused.
    EXPECT_THROW(circle->setClosed(true), platform::Error);
}

TEST_F(PickSource, TwoVerticesAreNotClosedAndOpenOutlinesHaveNoArea) {
    platform::Entity* two = doc.AddLightWeightPolyline({{0, 0}, {100, 100}});
    view.click(0, 0);
    auto picked = cad::takepick("Pick the Structure");
    ASSERT_TRUE(picked);
    EXPECT_THROW(picked->Area(), platform::Error);
    EXPECT_THROW(picked->setClosed(true), platform::Error);
    EXPECT_FALSE(two->closed);
}

}  // namespace
