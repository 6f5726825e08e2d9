// Erasing the callouts of a range of lines: each call number once (a
// lower number after a higher one too), the text callout alone or
// everything, kept outlines and leaders, and the drawing-extras records
// detached (a kept leader's record stays).
#include <gtest/gtest.h>

#include "cad/callouts/commands/calloutedits.h"
#include "cad/entities/cadlines.h"
#include "cad/entities/cadtexts.h"
#include "cad/families/familytest.h"
#include "cad/sidefiles/drawnitems.h"
#include "cad/takeoff/structuredrawing.h"

namespace {

// Draws texts, outlines and leaders under chosen call numbers, erases a range of list lines, then
// checks what is left. Each test looks at three places: the entities in model space, the extras
// records that tie them to a call number, and the drawn-item record of that number. The drawing
// helpers return entity handles, which stay usable for lookups after the entity itself is erased.
class CalloutErase : public testsupport::FamilyTest {
protected:
    void SetUp() override {
        FamilyTest::SetUp();
        list.resize(7);
        list[2].callno = list[3].callno = 4;
        list[5].callno = 5;
        cad::growdrawnitems(5);
        cad::Drawnitemrecord r;
        r.drawnformat = 6;
        r.drawntext = "HEADING";
        cad::setdrawnitem(4, r);
    }
    bool present(const std::string& handle) {
        for (platform::Entity* e : doc->modelspace())
            if (e->handle() == handle) return true;
        return false;
    }
    // Counts the extras records that still name this call number, starting at index 1. A detached
    // record no longer counts, even though its slot may remain in the array.
    int linked(int32_t callno) {
        int n = 0;
        const auto& extras = app::state().cad.extras;
        for (std::size_t i = 1; i < extras.size(); ++i) n += cad::unpackextras(extras[i]).extraline == callno;
        return n;
    }
    std::string text(int32_t callno, double y) {
        std::string handle;
        cad::cadaddtextat(0, 0, 0, y, "1-#5", 1, callno, handle);
        return handle;
    }
    // The handle is read from the last entity in model space, so it must be taken right after the
    // outline is added.
    std::string line(int32_t callno) {
        bool status = false;
        cad::cadaddline(0, 0, 5, 0, status, callno, 0, cad::kindoutline);
        return doc->modelspace().back()->handle();
    }
    std::string leader(int32_t callno) {
        std::vector<cad::Leaderpoint> points{{0, 0}, {10, 10}};
        cad::cadadddimension(points, callno, 0, 1, true, cad::kindoutline);
        return doc->modelspace().back()->handle();
    }
    std::vector<datafiles::Barline> list;
};

TEST_F(CalloutErase, TextCalloutOnlyKeepsTheRest) {
    const std::string t4 = text(4, 0), l4 = line(4), t5 = text(5, 10);
    cad::deletecalloutsfromdrawingforlines(list, 1, 4, true, true, false, false);
    EXPECT_FALSE(present(t4));
    EXPECT_TRUE(present(l4));
    EXPECT_TRUE(present(t5));
    EXPECT_EQ(linked(4), 1);  // the line's record
    EXPECT_EQ(linked(5), 1);
    const cad::Drawnitemrecord r = cad::drawnitem(4);
    EXPECT_EQ(r.drawnformat, 0);
    EXPECT_EQ(r.drawntext.substr(0, 7), "HEADING");
}

TEST_F(CalloutErase, ALowerNumberAfterAHigherOneIsItsOwnCallout) {
    list[4].callno = 3;
    const std::string t4 = text(4, 0), t3 = text(3, 5), t5 = text(5, 10);
    cad::deletecalloutsfromdrawingforlines(list, 2, 5, true, false, false, false);
    EXPECT_FALSE(present(t4));
    EXPECT_FALSE(present(t3));
    EXPECT_FALSE(present(t5));
    EXPECT_EQ(linked(3), 0);
}

TEST_F(CalloutErase, AKeptLeaderStaysTiedToItsCallout) {
    const std::string t4 = text(4, 0), d4 = leader(4), l4 = line(4), t5 = text(5, 10);
    // An entity already gone from the drawing: skipped, its record detached.
    for (platform::Entity* e : doc->modelspace())
        if (e->handle() == l4) e->Delete();
    cad::deletecalloutsfromdrawingforlines(list, 2, 3, false, false, false, true);
    EXPECT_FALSE(present(t4));
    EXPECT_TRUE(present(d4));
    // Text, leader and outline made three records; only the leader's is left.
    EXPECT_EQ(linked(4), 1);
    EXPECT_TRUE(app::isblank(cad::drawnitem(4).drawntext));
    EXPECT_EQ(cad::drawnitem(4).drawnformat, 0);
    // The next erase still finds the leader.
    cad::deletecalloutsfromdrawingforlines(list, 2, 3, false, false, false, false);
    EXPECT_FALSE(present(d4));
    EXPECT_EQ(linked(4), 0);

    const auto saved = readback("erase.dxf");
    EXPECT_EQ(saved["errors"], 0);
    // Only the text of call number 5 remains.
    ASSERT_EQ(saved["entities"].size(), 1u);
    EXPECT_TRUE(present(t5));
}

TEST_F(CalloutErase, TheRowEntrysOutlineStays) {
    const std::string outline = line(4), t4 = text(4, 0);
    cad::Drawnitemrecord r = cad::drawnitem(4);
    r.handle1 = outline;
    r.drawnpicked = -1;
    cad::setdrawnitem(4, r);
    // Without the keep flag the outline goes with the rest.
    cad::deletecalloutsfromdrawingforlines(list, 2, 2, false, false, true, false);
    EXPECT_TRUE(present(outline));
    EXPECT_FALSE(present(t4));
    const std::string again = line(4);
    // r was read before the first erase, so writing it back also restores drawnpicked to -1.
    r.handle1 = again;
    cad::setdrawnitem(4, r);
    cad::deletecalloutsfromdrawingforlines(list, 2, 2, false, false, false, false);
    EXPECT_FALSE(present(again));
}

}  // namespace
