// Leaving a cell of the bar-list grid: the size a new line takes from the
// lines above (or "ACC" in accessory entry), the bend dimension columns a
// bend type uses, Enter at the end of a line, the row end after an
// accepted mark copy, and the dimension grid that takes a bent line's
// dimensions (closing the screen during it applies nothing).
#include <gtest/gtest.h>

#include "app/language/text.h"
#include "support/barlinebuilder.h"
#include "support/shownbarlist.h"

namespace {

using testsupport::setting;

using testsupport::BarlineBuilder;

constexpr int keytab = 9, keyenter = 13;

class LeaveCell : public testsupport::ShownBarlist {
protected:
    std::string size(int32_t i) { return app::trimnulls(line(i).szgr.raw()); }
    // Leaves the cell with the columns and rows given, as the grid does.
    bool leave(int col, int row, int newcol, int newrow) {
        bool cancel = false;
        s().zgrid_LeaveCell(col, row, newcol, newrow, cancel);
        return cancel;
    }
};

TEST_F(LeaveCell, SizeFromTheLineAbove) {
    struct Case {
        const char* what;
        bool accessory;
        std::string code, typedsize;
        int32_t qty;
        std::string want;
    } cases[] = {
        {"nearest sized line with a length", false, "", "", 3, "#5"},
        {"a line with a code gets nothing", false, "LINE", "", 3, ""},
        {"quantity 0 gets nothing", false, "", "", 0, ""},
        {"a size typed stays", false, "", "#8", 3, "#8"},
        {"accessory entry fills ACC", true, "", "", 3, "ACC"},
        {"accessory entry leaves a typed size", true, "", "#8", 3, "#8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<datafiles::Barline> v(7);
        v[1] = BarlineBuilder().qty(1).size("#5").taglen(480);
        v[2] = BarlineBuilder().qty(2).size("#4");  // no length, no code: passed over
        v[3] = BarlineBuilder().code("C");
        v[3].commentexpanded = "A COMMENT";
        v[4] = datafiles::Barline{};                            // blank
        v[5] = BarlineBuilder().qty(5).taglen(96);               // no size
        v[6] = BarlineBuilder().qty(6).size("ACC").taglen(12);  // accessory
        v.push_back(BarlineBuilder().qty(c.qty).size(c.typedsize).code(c.code));
        load(v);
        s().accessoriesshown = c.accessory;
        s().hasaccessorylines = false;
        leave(15, 7, 16, 7);
        EXPECT_EQ(size(7), c.want);
        EXPECT_EQ(s().zgrid.GetText(16, 7).find(c.want) != std::string::npos, true);
        EXPECT_EQ(s().hasaccessorylines, c.accessory && c.typedsize.empty());
    }
}

TEST_F(LeaveCell, TheSizeIsFilledWhenTabLeavesATypedQuantity) {
    std::vector<datafiles::Barline> v(3);
    v[1] = BarlineBuilder().qty(1).size("#6").taglen(480);
    v[2] = datafiles::Barline{};
    load(v);
    s().zactivaterowcol(2, 15);
    s().zgrid.usertype("4\t");
    EXPECT_EQ(line(2).qty, 4);
    EXPECT_EQ(size(2), "#6");
    EXPECT_EQ(s().zgrid.activeCol(), 16);
}

TEST_F(LeaveCell, BendDimensionsTheTypeUses) {
    // Type 2 uses A, B and G.
    std::vector<datafiles::Barline> v(4);
    v[1] = BarlineBuilder().qty(1).size("#5").type("2").dim('A', 48).dim('B', 96).dim('G', 48).mark("501");
    v[2] = BarlineBuilder().qty(2).size("#5").taglen(240);
    v[3] = BarlineBuilder().qty(3).size("#6").taglen(300);
    load(v);
    app::state().settings.verticaldims = false;
    s().zactivaterowcol(1, 23);
    for (int want : {25, 26, 31}) {
        s().zgrid.userkey(keytab);
        EXPECT_EQ(s().zgrid.activeRow(), 1);
        EXPECT_EQ(s().zgrid.activeCol(), want);
    }
    s().zgrid.userkey(keyenter);
    EXPECT_EQ(s().zgrid.activeRow(), 2);
    EXPECT_EQ(s().zgrid.activeCol(), 11);
    // Enter in the Note of a straight line goes to the next row.
    s().zactivaterowcol(2, 23);
    s().zgrid.userkey(keyenter);
    EXPECT_EQ(s().zgrid.activeRow(), 3);
    EXPECT_EQ(s().zgrid.activeCol(), 11);
}

TEST_F(LeaveCell, AnAcceptedMarkCopyEndsTheRowWhenAsked) {
    std::vector<datafiles::Barline> v(3);
    v[1] = BarlineBuilder().qty(1).size("#5").taglen(480).mark("501");
    v[2] = BarlineBuilder().qty(2).size("#6").taglen(300);
    for (const char* opt : {"Y", "N"}) {
        SCOPED_TRACE(opt);
        setting(257, opt);
        load(v);
        s().zactivaterowcol(1, 20);
        // As row entry leaves it after an accepted copy.
        s().markjustentered = true;
        s().zgrid.userkey(keytab);
        EXPECT_EQ(s().zgrid.activeRow(), std::string(opt) == "Y" ? 2 : 1);
        EXPECT_FALSE(s().markjustentered && std::string(opt) == "Y");
    }
    // It is used up by the next leave, whatever the columns.
    setting(257, "Y");
    s().markjustentered = true;
    leave(15, 1, 16, 1);
    EXPECT_FALSE(s().markjustentered);
}

TEST_F(LeaveCell, MovesOffThePageOrPastTheList) {
    std::vector<datafiles::Barline> v(4);
    for (int i = 1; i <= 3; ++i) v[static_cast<std::size_t>(i)] = BarlineBuilder().qty(i).size("#5").taglen(96 * i);
    load(v);
    s().zactivaterowcol(1, 15);
    // A row two past the last line: the last line's row takes the cursor.
    EXPECT_FALSE(leave(15, 1, 15, 6));
    EXPECT_EQ(s().zgrid.activeRow(), 3);
    EXPECT_EQ(s().zgrid.activeCol(), 11);
    // A row entry that placed the cursor itself keeps it there once.
    s().cancelnextleave = true;
    EXPECT_TRUE(leave(15, 3, 16, 3));
    EXPECT_FALSE(s().cancelnextleave);
    EXPECT_FALSE(leave(15, 3, 16, 3));
}

TEST_F(LeaveCell, TheDimensionGridTakesABentLine) {
    std::vector<datafiles::Barline> v(3);
    v[1] = BarlineBuilder().qty(1).size("#5").type("2").dim('A', 48).dim('B', 96).dim('G', 48).mark("501");
    v[2] = BarlineBuilder().qty(2).size("#5").taglen(240);
    for (bool close : {false, true}) {
        SCOPED_TRACE(close);
        load(v);
        app::state().settings.verticaldims = true;
        const int saves = s().barlistsaves;
        s().zactivaterowcol(1, 23);
        s().zgrid.userkey(keyenter);
        ASSERT_TRUE(s().dimsentryactive);
        EXPECT_EQ(s().activeControl(), &s().Zgriddims);
        EXPECT_TRUE(s().Zgriddims.visible());
        EXPECT_EQ(s().Zgriddims.maxRows(), 3);
        EXPECT_EQ(s().Zgriddims.GetText(1, 3), "G");
        // The cursor waits in the Note cell; further leaves do nothing.
        EXPECT_EQ(s().zgrid.activeCol(), 23);
        EXPECT_FALSE(leave(23, 1, 25, 1));
        s().closing = close;
        s().zgrid.userfocus();  // the dimension grid is left
        if (close) {
            EXPECT_TRUE(s().dimsentryactive);
            EXPECT_EQ(s().zgrid.activeRow(), 1);
        } else {
            EXPECT_FALSE(s().dimsentryactive);
            EXPECT_FALSE(s().Zgriddims.visible());
            EXPECT_EQ(s().zgrid.activeRow(), 2);
            EXPECT_EQ(s().zgrid.activeCol(), 11);
        }
        EXPECT_EQ(s().barlistsaves, saves);
        s().closing = false;
        s().dimsentryactive = false;
    }
}

TEST_F(LeaveCell, AStraightLineOpensNoDimensionGrid) {
    // A blank bend type has no dimensions to enter: Enter leaving Typ goes
    // on along the row, as it does with the dimensions scrolling.
    std::vector<datafiles::Barline> v(3);
    v[1] = BarlineBuilder().qty(1).size("#5").taglen(240);
    v[2] = BarlineBuilder().qty(2).size("#5").taglen(240);
    for (bool vertical : {false, true}) {
        SCOPED_TRACE(vertical);
        load(v);
        app::state().settings.verticaldims = vertical;
        s().zactivaterowcol(1, 21);
        s().zgrid.userkey(keyenter);
        EXPECT_FALSE(s().dimsentryactive);
        EXPECT_FALSE(s().Zgriddims.visible());
        EXPECT_EQ(s().zgrid.activeRow(), 1);
        EXPECT_GT(s().zgrid.activeCol(), 21);
        s().dimsentryactive = false;
    }
}

}  // namespace
