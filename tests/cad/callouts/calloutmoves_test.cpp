// Moving and turning the drawn entities of one call number: each entity
// once, the text callout alone or the rest, right ends lined up, and the
// drawn-item record kept in step with a move.
#include <gtest/gtest.h>

#include "cad/callouts/commands/calloutcommands.h"
#include "cad/entities/cadlines.h"
#include "cad/entities/cadtexts.h"
#include "cad/families/familytest.h"
#include "cad/sidefiles/drawnitems.h"
#include "cad/takeoff/structuredrawing.h"

namespace {

class CalloutMoves : public testsupport::FamilyTest {
protected:
    platform::Entity* byhandle(const std::string& handle) {
        for (platform::Entity* e : doc->modelspace())
            if (e->handle() == handle) return e;
        return nullptr;
    }
    std::string text(int32_t callno, double x, double y, const std::string& s) {
        std::string handle;
        cad::cadaddtextat(0, 0, x, y, s, 1, callno, handle);
        return handle;
    }
    std::string line(int32_t callno, double x) {
        bool status = false;
        cad::cadaddline(x, 0, x + 5, 0, status, callno, 0, cad::kindoutline);
        return doc->modelspace().back()->handle();
    }
    double width = 0;
};

TEST_F(CalloutMoves, EachEntityOnceAndTheRecordFollows) {
    cad::growdrawnitems(5);
    const std::string t1 = text(4, 10, 20, "1-#5"), l1 = line(4, 0), t2 = text(5, 30, 40, "2-#6");
    const std::string outline = line(0, 50);  // recorded as the structure's outline only
    // A text of the callout that is gone from the drawing is passed over.
    byhandle(text(4, 60, 60, "GONE"))->Delete();
    // A second record of the same handle.
    auto& extras = app::state().cad.extras;
    const std::size_t n = extras.size();
    for (std::size_t i = 1; i < n; ++i)
        if (cad::unpackextras(extras[i]).handle.starts_with(t1)) extras.push_back(extras[i]);
    ASSERT_EQ(extras.size(), n + 1);
    cad::Drawnitemrecord r = cad::drawnitem(4);
    EXPECT_FALSE(app::isblank(r.handle2));
    r.drawnformat = 6, r.drawnx = 100, r.drawny = 50;
    r.drawnstate[3] = -1, r.drawnvalues[3] = 7, r.drawnvalues[4] = 8;
    r.handle1 = outline;
    cad::setdrawnitem(4, r);

    // Call number 0: nothing.
    cad::movecallouttext(0, 3, -2, false, false, 0, false, true, false, width);
    EXPECT_DOUBLE_EQ(byhandle(t1)->p1.x, 10);

    const double before = clock.now();
    cad::movecallouttext(4, 3, -2, false, true, 0, false, true, false, width);
    EXPECT_LT(clock.now() - before, 1.0 / 86400);
    r = cad::drawnitem(4);
    EXPECT_NE(r.calloutdrawn, 0);
    EXPECT_TRUE(app::isblank(r.handle2));
    EXPECT_DOUBLE_EQ(r.drawnx, 103);
    EXPECT_DOUBLE_EQ(r.drawny, 48);
    EXPECT_DOUBLE_EQ(r.drawnvalues[3], 10);
    EXPECT_DOUBLE_EQ(r.drawnvalues[4], 6);
    // The text callout alone, then all but it.
    cad::movecallouttext(4, 1, 0, true, true, 0, false, false, false, width);
    cad::movecallouttext(4, 0, 1, false, true, 0, true, false, false, width);

    const auto saved = readback("moves.dxf");
    EXPECT_EQ(saved["errors"], 0);
    const auto& e = saved["entities"];
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0]["insert"], nlohmann::json::parse("[14, 18]"));
    EXPECT_EQ(e[2]["insert"], nlohmann::json::parse("[30, 40]"));
    for (platform::Entity* x : doc->modelspace()) {
        if (x->handle() == l1) {
            EXPECT_EQ(std::make_pair(x->p1.x, x->p1.y), std::make_pair(3.0, -1.0));
        }
        if (x->handle() == outline) {
            EXPECT_EQ(std::make_pair(x->p1.x, x->p1.y), std::make_pair(53.0, -2.0));
        }
    }
    (void)t2;
}

TEST_F(CalloutMoves, ATurnIsNotRecorded) {
    cad::growdrawnitems(4);
    const std::string t = text(4, 10, 0, "1-#5");
    line(4, 0);
    cad::Drawnitemrecord r = cad::drawnitem(4);
    r.drawnformat = 6, r.drawnx = 10;
    cad::setdrawnitem(4, r);
    const double before = clock.now();
    cad::movecallouttext(4, 0, 0, true, false, 90, false, false, false, width);
    EXPECT_NEAR(byhandle(t)->p1.x, 0, 1e-4);
    EXPECT_NEAR(byhandle(t)->p1.y, 10, 1e-4);
    EXPECT_NEAR(byhandle(t)->rotation, 3.14159 / 2, 1e-9);
    // The line is not part of the text callout.
    EXPECT_DOUBLE_EQ(doc->modelspace()[1]->p2.x, 5);
    EXPECT_EQ(cad::packdrawnitem(cad::drawnitem(4)), cad::packdrawnitem(r));
    // Nothing moved, so no pause either.
    EXPECT_LT(clock.now() - before, 1.0 / 86400);
}

TEST_F(CalloutMoves, RightEndsLineUp) {
    const std::string a = text(4, 0, 0, "1-#5"), b = text(4, 0, -2, "12-#5  MK402 AND MORE        ");
    platform::Point3 lo, hi;
    const auto boxwidth = [&](const std::string& h) {
        cad::Entity e;
        cad::entityfromhandle(h, e);
        e.GetBoundingBox(lo, hi);
        return hi.x - lo.x;
    };
    width = boxwidth(a) + 4;
    const double wide = boxwidth(b);
    ASSERT_GT(wide, width + 1);
    cad::movecallouttext(4, 10, 0, true, true, 0, false, false, true, width);
    EXPECT_NEAR(byhandle(a)->p1.x, 14, 1e-9);
    // The over-wide text loses its blanks and is measured again.
    EXPECT_EQ(byhandle(b)->text, "12-#5  MK402 AND MORE");
    EXPECT_NEAR(byhandle(b)->p1.x, 10 + width - boxwidth(b), 1e-9);
}

}  // namespace
