// What a pick leaves for the row entry: the entity read live from the
// drawing at each call, what the program does to it (close, delete)
// reaching the drawing, and the point object of a structure drawn at a
// picked point.
#include <gtest/gtest.h>

#include "cad/picks/picksource.h"
#include "cad/picks/polylinequeries.h"
#include "picktest.h"
#include "platform/files/error.h"

namespace {

using PickSource = testsupport::PickTest;

TEST_P(PickSource, TheEntityIsReadLiveAndChangedInTheDrawing) {
    // A 40-0 by 20-0 wall outline drawn open, and a 2-0 circle.
    platform::Entity* outline = doc->AddLightWeightPolyline({{0, 0}, {480, 0}, {480, 240}, {0, 240}});
    platform::Entity* round = doc->AddCircle({100, 100, 0}, 12);
    auto picked = cad::pickentityfrom(*outline, {240, 1, 0});
    auto circle = cad::pickentityfrom(*round, {112, 100, 0});
    EXPECT_TRUE(cad::islwpolyline(picked->EntityType()));
    EXPECT_EQ(picked->Handle(), outline->handle());
    EXPECT_EQ(picked->x, 240);

    // Changed in the drawing after the pick: the pick reads the change.
    outline->vertices[2].x = 600;
    double lowx = 0, lowy = 0, highx = 0, highy = 0;
    picked->GetBoundingBox(lowx, lowy, highx, highy);
    EXPECT_EQ(highx, 600);
    EXPECT_EQ(cad::lwpolyx(picked.get(), 3), 600);
    round->radius = 18;
    EXPECT_EQ(circle->Radius(), 18);

    EXPECT_FALSE(picked->Closed());
    picked->setClosed(true);
    EXPECT_TRUE(outline->closed);
    EXPECT_GT(picked->Area(), 0);
    circle->Delete();
    EXPECT_EQ(doc->modelspace().size(), 1u);
    // Erased: every read fails as the CAD program's do.
    EXPECT_THROW(circle->Radius(), platform::Error);
    EXPECT_THROW(circle->setClosed(true), platform::Error);
}

TEST_P(PickSource, TwoVerticesAreNotClosedAndOpenOutlinesHaveNoArea) {
    platform::Entity* two = doc->AddLightWeightPolyline({{0, 0}, {100, 100}});
    auto picked = cad::pickentityfrom(*two, {});
    EXPECT_THROW(picked->Area(), platform::Error);
    EXPECT_THROW(picked->setClosed(true), platform::Error);
    EXPECT_FALSE(two->closed);
}

TEST_P(PickSource, APointObjectAnswersItsPlace) {
    auto point = cad::Pickentity::point(300, 200);
    double x = 0, y = 0;
    point->Center(x, y);
    EXPECT_EQ(x + y, 500);
    EXPECT_EQ(point->Handle(), "");
    EXPECT_FALSE(cad::islwpolyline(point->EntityType()) || cad::iscircle(point->EntityType()));
    EXPECT_THROW(point->Area(), platform::Error);
    point->Delete();  // nothing to delete
}

PICKS_BOTH_PROGRAMS(PickSource);

}  // namespace
