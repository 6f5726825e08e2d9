// Recording what was drawn for a call number: callout placements and the
// choices in force, and a drawn bar's angle, start point and view.
#include "cad/bars/drawnrecording.h"
#include "cad/takeoff/structuredrawing.h"

#include <gtest/gtest.h>

#include "app/language/text.h"
#include "app/state/state.h"
#include "cad/sidefiles/drawnitems.h"
#include "support/apptest.h"

namespace {

using app::state;

class DrawnRecording : public testsupport::AppTest {};

// Records sit at the index of their call number, so storing 1 to 10 makes a table of 11 slots, and
// recording call number 12 stretches it to 13 without disturbing the earlier ten.
TEST_F(DrawnRecording, GrowsToTheCallNumberKeepingItsRecords) {
    for (int32_t i = 1; i <= 10; ++i) {
        cad::Drawnitemrecord r;
        r.drawnx = i;
        cad::setdrawnitem(i, r);
    }
    ASSERT_EQ(state().cad.drawnitems.size(), 11u);
    state().cad.calloutformat = 3;
    cad::recorddrawnitem(12, false, 5, 6, false, false, 0, 0);
    EXPECT_EQ(state().cad.drawnitems.size(), 13u);
    for (int32_t i = 1; i <= 10; ++i) EXPECT_EQ(cad::drawnitem(i).drawnx, i);
    EXPECT_EQ(cad::drawnitem(12).drawnx, 5);
    EXPECT_EQ(cad::drawnitem(12).calloutdrawn, -1);
    // Call number 0 writes nothing.
    cad::recorddrawnitem(0, false, 5, 6, false, false, 0, 0);
    // Growing to 0 must not shrink the table, or the records already placed would be lost. Growing
    // to 15 takes it from 13 slots to 16.
    cad::growdrawnitems(0);
    EXPECT_EQ(state().cad.drawnitems.size(), 13u);
    cad::growdrawnitems(15);
    EXPECT_EQ(state().cad.drawnitems.size(), 16u);
    EXPECT_EQ(cad::drawnitem(12).drawnx, 5);
}

TEST_F(DrawnRecording, ASecondPlacementKeepsThePointButTakesTheChoices) {
    auto& c = state().cad;
    c.calloutformat = 2;
    c.calloutheading = "FIRST";
    cad::recorddrawnitem(4, false, 10, 20, true, false, 0, 0);
    c.calloutformat = 5;
    c.calloutheading = "SECOND";
    c.calloutweight = true;
    // With neither again nor force set, the first point 10, 20 stands against 99, 99, while the
    // format, heading and options are read afresh from the shared callout state.
    cad::recorddrawnitem(4, false, 99, 99, true, false, 0, 0);
    cad::Drawnitemrecord r = cad::drawnitem(4);
    EXPECT_EQ(r.drawnx, 10);
    EXPECT_EQ(r.drawny, 20);
    EXPECT_EQ(r.drawnformat, 5);
    EXPECT_EQ(app::trimnulls(r.drawntext), "SECOND");
    // Options are stored as -1 for on and 0 for off; slot 8 follows calloutweight, which was
    // switched on just before the second call.
    EXPECT_EQ(r.drawnopts[8], -1);
    EXPECT_EQ(r.drawnopts[1], 0);
    // Again (or force) places it anew; no text leaves the text blank.
    cad::recorddrawnitem(4, true, 30, 40, false, false, 0, 0);
    r = cad::drawnitem(4);
    EXPECT_EQ(r.drawnx, 30);
    EXPECT_EQ(app::trimnulls(r.drawntext), "");
    cad::recorddrawnitem(4, false, 50, 60, false, true, 0, 0);
    EXPECT_EQ(cad::drawnitem(4).drawnx, 50);
}

TEST_F(DrawnRecording, BoxesWithoutTextStoreTheSumAndTheOffset) {
    auto& c = state().cad;
    c.calloutformat = 1;
    c.calloutdrawboxes = true;
    // Without text the stored y is 2 + 3 = 5, and the offset 4 goes into drawnvalue2.
    cad::recorddrawnitem(2, false, 1, 2, false, false, 3, 4);
    cad::Drawnitemrecord r = cad::drawnitem(2);
    EXPECT_EQ(r.drawny, 5);
    EXPECT_EQ(r.drawnvalue2, 4);
    EXPECT_EQ(r.drawnopts[1], -1);
    // With text the second value stands alone.
    cad::recorddrawnitem(3, false, 1, 2, true, false, 3, 4);
    EXPECT_EQ(cad::drawnitem(3).drawny, 2);
}

TEST_F(DrawnRecording, ABarLabelKeepsTheBarsStartPoint) {
    cad::recorddrawnbar(7, 200, 1.5, 2.5, 2);
    auto& c = state().cad;
    c.calloutformat = 11;
    // Force would otherwise move the record to 9, 9, as the call number 4 test shows. With format
    // 11 the point 1.5, 2.5 from recorddrawnbar survives, and calloutdrawn stays 0.
    cad::recorddrawnitem(7, false, 9, 9, true, true, 0, 0);
    const cad::Drawnitemrecord r = cad::drawnitem(7);
    EXPECT_EQ(r.drawnvalues[1], 200);
    EXPECT_EQ(r.drawnx, 1.5);
    EXPECT_EQ(r.drawny, 2.5);
    EXPECT_EQ(r.drawnview, 2);
    EXPECT_EQ(r.drawnformat, 11);
    EXPECT_EQ(r.calloutdrawn, 0);
}

}  // namespace
