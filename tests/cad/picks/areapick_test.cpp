// The area of an outline picked for the quantity calculator: the outline
// less the closed outlines inside its box, in square feet or metres, and
// the side of a square of that area as the suggested length and width.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cad/picks/picklengths.h"
#include "picktest.h"

namespace {

class AreaPick : public testsupport::PickTest {
protected:
    void square(double x, double y, double w, double h, bool closed = true) {
        doc->AddLightWeightPolyline({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, closed);
    }
    void units(bool imperial) {
        auto& core = app::state().core;
        core.lengthimperial = imperial;
        core.lengthmetric = !imperial;
    }
    void pick(double x, double y) {
        view.click(x, y);
        cad::qtycalcpickarea(screen, length, width, ok);
    }
    int32_t length = -1, width = -1;
    bool ok = false;
};

TEST_P(AreaPick, OutlineLessItsOpenings) {
    units(true);
    square(0, 0, 120, 120);
    const std::string outer = "Outer Polyline Total sq ft = 100.\r\n";
    ui.expectmsgbox(outer + "0 Enclosed Polylines, Total sq ft = 0.00\r\n\r\nNet Total sq ft = 100.\r\n\r\n"
                            "Suggested Length and Width Inputs are:10-00",
                    "Polyline was Picked", platform::vbOK);
    pick(0, 60);
    ui.verify();
    EXPECT_TRUE(ok);
    EXPECT_EQ(length, 480);
    EXPECT_EQ(width, 480);
    EXPECT_TRUE(screen.visible());
    EXPECT_FALSE(screenshowedatapick());

    // A closed square inside counts; an open one does not. The side of
    // 75 sq ft, 415.7 quarter inches, is 8-08.
    square(30, 30, 60, 60);
    square(100, 100, 10, 10, false);
    ui.expectmsgbox(outer + "1 Enclosed Polylines, Total sq ft = 25.00\r\n\r\nNet Total sq ft = 75.\r\n\r\n"
                            "Suggested Length and Width Inputs are:8-08",
                    "Polyline was Picked", platform::vbOK);
    pick(0, 60);
    ui.verify();
    EXPECT_EQ(length, 416);
    EXPECT_EQ(width, 416);
}

TEST_P(AreaPick, OutlinesOfADrawingFile) {
    units(true);
    // A 120 x 120 outline, a closed 60 x 60 opening and an open square inside.
    doc->Import(std::string(FIXTURES_DIR) + "/outlines.dxf", {0, 0, 0}, 1);
    ui.expectmsgbox("Outer Polyline Total sq ft = 100.\r\n1 Enclosed Polylines, Total sq ft = 25.00\r\n\r\n"
                    "Net Total sq ft = 75.\r\n\r\nSuggested Length and Width Inputs are:8-08",
                    "Polyline was Picked", platform::vbOK);
    pick(120, 60);
    ui.verify();
    EXPECT_EQ(length, 416);
}

TEST_P(AreaPick, MetricOutline) {
    units(false);
    view.ZoomWindow({-100, -100, 0}, {2500, 2500, 0});
    square(0, 0, 1000, 2000);
    ui.expectmsgbox("Outer Polyline Total sq meters = 2.\r\n0 Enclosed Polylines, Total sq meters = 0.00\r\n\r\n"
                    "Net Total sq meters = 2.\r\n\r\nSuggested Length and Width Inputs are:1414",
                    "Polyline was Picked", platform::vbOK);
    pick(0, 1000);
    ui.verify();
    EXPECT_EQ(length, 1414);
    EXPECT_EQ(width, 1414);
}

TEST_P(AreaPick, NothingToMeasure) {
    units(true);
    doc->AddLine({0, 0, 0}, {100, 0, 0});
    // A line: picked, but no area and nothing said.
    pick(50, 0);
    EXPECT_TRUE(ok);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(width, 0);
    // Nothing picked.
    view.esc();
    cad::qtycalcpickarea(screen, length, width, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(length, 0);
    EXPECT_TRUE(ui.messages().empty());
}

PICKS_BOTH_PROGRAMS(AreaPick);

}  // namespace
