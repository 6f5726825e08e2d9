// Points, entities and lengths picked in the drawing window: the default
// prompts, the rubber band, BLIPMODE kept, the prompt-line confirmations,
// and a length from an entity or from two points while the screen hides.
#include <gtest/gtest.h>

#include <limits>

#include "app/state/state.h"
#include "cad/picks/picksource.h"
#include "cad/picks/pointpicks.h"
#include "picktest.h"
#include "platform/forms/ui.h"

namespace {

using Points = testsupport::PickTest;

TEST_P(Points, PromptsBaseAndConfirmations) {
    platform::Entity* line = doc->AddLine({0, 0, 0}, {100, 0, 0});
    view.click(50, 0).click(10, 20).click(30, 40).click(60, 70);
    cad::Entity entity;
    double x = 0, y = 0;
    bool ok = false;
    cad::pickentity(entity, x, y, ok, "");
    ASSERT_TRUE(ok);
    EXPECT_EQ(entity.engine(), line);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(view.promptline(), "AcDbLine was just Picked - Thank You!");
    EXPECT_EQ(cad::pickedconfirmation(""), "Entity was just Picked - Thank You!");

    ok = false;
    cad::pickpoint(x, y, ok, "  ");
    EXPECT_TRUE(ok);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(view.promptline(), "Point was just Picked - Thank You!");
    // A base of exactly (0, 0) is no base; any other bands from it.
    cad::pickpointfrom(x, y, ok, "Second", 0, 0);
    cad::pickpointfrom(x, y, ok, "Third", 0, 5);
    EXPECT_EQ((std::vector<std::string>(view.prompts.begin(), view.prompts.end())),
              (std::vector<std::string>{"Pick a Drawing Entity: ", "Pick a Point: ", "Second", "Third"}));
    EXPECT_FALSE(view.bases[2].has_value());
    ASSERT_TRUE(view.bases[3].has_value());
    EXPECT_EQ(view.bases[3]->y, 5);
    EXPECT_EQ(x, 60);
}

TEST_P(Points, CancelledPicksLeaveTheirOutputsAndBlipmode) {
    facade().SetVariable("BLIPMODE", 0);
    double during = -1;
    view.onpick = [&] { during = facade().GetVariable("BLIPMODE"); };
    view.esc().click(200, 200).rightclick();
    double x = 7, y = 8;
    bool ok = true;
    cad::pickpointfrom(x, y, ok, "Pick", 1, 1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(during, 1);
    EXPECT_EQ(facade().GetVariable("BLIPMODE"), 0);
    EXPECT_EQ(x + y, 15);

    // An entity pick on nothing, or ended, leaves a success flag that was
    // true at true and the entity and point as they were.
    cad::Entity entity;
    ok = true;
    cad::pickentity(entity, x, y, ok, "Pick");
    cad::pickentity(entity, x, y, ok, "Pick");
    EXPECT_TRUE(ok);
    EXPECT_FALSE(entity);
    EXPECT_EQ(x + y, 15);
    EXPECT_EQ(view.promptline(), "Pick");
}

TEST_P(Points, LengthsFromAnEntityOrTwoPoints) {
    auto& st = app::state();
    st.core.lengthimperial = true;
    st.core.lengthmetric = false;
    doc->AddLine({0, 100, 0}, {120, 100, 0});
    doc->AddText("F1", {300, 300, 0}, 10);
    const std::string missed = "Entity not selected. Try again to pick?\r\n\r\n(If you want to pick 2 points, click NO)";

    int32_t length = -1;
    bool ok = false;
    view.click(60, 100);
    cad::pickpointsforlength(screen, length, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(length, 480);
    EXPECT_EQ(st.detailing.pickedstructure, "P");
    EXPECT_TRUE(st.cad.pickedentity);
    EXPECT_EQ(view.prompts.back(),
              "Pick either a Line, or an Arc or Circle, or LwPolyline or Polyline (Straight or Arc) - (for 2 points, "
              "left click on nothing)");

    // A text has no length.
    view.click(305, 303);
    cad::pickpointsforlength(screen, length, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(length, 0);

    // A miss, No, then two points: the screen hides for them and comes back.
    ui.expectmsgbox(missed, "Pick Entity", platform::vbNo);
    view.click(200, 250).click(200, 200).click(230, 240);
    cad::pickpointsforlength(screen, length, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(length, 200);  // 50 drawing inches
    EXPECT_FALSE(st.cad.pickedentity);
    EXPECT_FALSE(screenshowedatapick());
    EXPECT_TRUE(screen.visible());

    // Two identical points.
    ui.expectmsgbox(missed, "Pick Entity", platform::vbNo);
    view.click(200, 250).click(200, 200).click(200, 200);
    cad::pickpointsforlength(screen, length, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(length, 0);
}

// Two points further apart than any bar length, or a point at infinity:
// the user is told the pick is out of range, no bare "Overflow".
TEST_P(Points, TwoPointsOutOfRangeAreSaidToBe) {
    auto& st = app::state();
    st.core.lengthimperial = true;
    st.core.lengthmetric = false;
    const std::string missed = "Entity not selected. Try again to pick?\r\n\r\n(If you want to pick 2 points, click NO)";
    struct Case {
        double x2;
        const char* says;
    } cases[] = {
        {2e300, "The points picked are out of range: they lie 2E+300 apart"},
        {std::numeric_limits<double>::infinity(), "A point picked is out of range: it lies at infinity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        ui.expectmsgbox(missed, "Pick Entity", platform::vbNo);
        ui.expectmsgboxtitled("Pick Out of Range");
        view.click(200, 250).click(0, 0).click(c.x2, 0);
        int32_t length = -1;
        bool ok = true;
        EXPECT_NO_THROW(cad::pickpointsforlength(screen, length, ok));
        ui.verify();
        EXPECT_FALSE(ok);
        EXPECT_EQ(length, 0);
        EXPECT_EQ(ui.messages().back().rfind(c.says, 0), 0u) << ui.messages().back();
    }
}

PICKS_BOTH_PROGRAMS(Points);

}  // namespace
