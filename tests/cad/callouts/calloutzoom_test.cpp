// The zoom to a line's callout: the margin by the callout's shape, the
// screen hidden for the pause and shown again, and the cases that zoom
// nothing.
#include <gtest/gtest.h>

#include <string>

#include "cad/callouts/commands/calloutedits.h"
#include "cad/entities/entityproperties.h"
#include "cad/picks/picktest.h"
#include "support/detailingsetup.h"

namespace {

class CalloutZoom : public testsupport::PickTest {
protected:
    // A box from (x1, y1) to (x2, y2) linked to the call number.
    void callout(int32_t callno, double x1, double y1, double x2, double y2) {
        platform::Entity* e = doc->AddLightWeightPolyline({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}, true);
        cad::linkentitytoline(facade().HandleToObject(e->handle()), " " + std::to_string(callno), 0);
    }
    // Hides and shows of the screen, in order ("H" and "S").
    std::string hideshow() const {
        std::string seen;
        for (const auto& s : ui.shown())
            if (s.text == screen.name() && (s.type == testsupport::ScriptedUI::Shown::Type::Hide ||
                                            s.type == testsupport::ScriptedUI::Shown::Type::Show))
                seen += s.type == testsupport::ScriptedUI::Shown::Type::Hide ? "H" : "S";
        return seen;
    }
};

TEST_P(CalloutZoom, TheMarginFollowsTheShape) {
    // 160 wide and 10 high (ratio 16, factor 2): each side grows by the
    // whole width or height; the view keeps its shape, so the width fits.
    callout(3, 100, 100, 260, 110);
    // 40 by 20 (ratio 2, factor 0.5): a quarter on each side.
    callout(4, 0, 0, 40, 20);
    ui.clearshown();
    const double before = clock.now();
    cad::zoomcallout(screen, 3, 2);
    EXPECT_NEAR(view.viewbox().min.x, 100 - 160, 1e-9);
    EXPECT_NEAR(view.viewbox().max.x, 260 + 160, 1e-9);
    EXPECT_EQ(hideshow(), "HS");
    EXPECT_TRUE(screen.visible());
    EXPECT_GE(clock.now() - before, 1.999 / 86400);
    cad::zoomcallout(screen, 4, 0);
    // 60 by 30 in a 1000 by 700 view: the width fits.
    EXPECT_NEAR(view.viewbox().min.x, -10, 1e-9);
    EXPECT_NEAR(view.viewbox().max.x, 50, 1e-9);

    // By points: the same margin about the rectangle given.
    view.ZoomWindow({0, 0, 0}, {1000, 700, 0});
    cad::zoomcalloutbypts(screen, 0, 20, 40, 0, 0);
    EXPECT_NEAR(view.viewbox().min.x, -10, 1e-9);
    EXPECT_EQ(hideshow(), "HSHSHS");
}

TEST_P(CalloutZoom, NothingToZoom) {
    doc->AddLine({0, 0, 0}, {10, 10, 0});
    view.ZoomWindow({0, 0, 0}, {1000, 700, 0});
    const int zooms = view.zooms;
    // Only a point at the origin is linked: no extent, the screen back at once.
    platform::Entity* origin = doc->AddPoint({0, 0, 0});
    cad::linkentitytoline(facade().HandleToObject(origin->handle()), " 8", 0);
    ui.clearshown();
    cad::zoomcallout(screen, 8, 5);
    EXPECT_EQ(hideshow(), "HS");
    // No linked entity at all, call number 0, or line 27 "Y": nothing at all.
    cad::zoomcallout(screen, 9, 5);
    cad::zoomcallout(screen, 0, 5);
    callout(2, 0, 0, 40, 20);
    testsupport::cadpref(27, "Y");
    cad::zoomcallout(screen, 2, 5);
    cad::zoomcalloutbypts(screen, 0, 20, 40, 0, 5);
    EXPECT_EQ(hideshow(), "HSHS");
    EXPECT_EQ(view.zooms, zooms);
}

PICKS_BOTH_PROGRAMS(CalloutZoom);

}  // namespace
