// Bend-type groups and right triangles: normalised codes, the two settings
// that change built-in triangles, custom types taking only their own item
// texts, and the walk that finds the triangle of a leg.
#include <gtest/gtest.h>

#include "app/state/state.h"
#include "bending/catalogue/bendgroups.h"
#include "bending/lengths/hooks.h"
#include "support/apptest.h"

namespace {

using bending::Triangle;

// These tests set app::state() first and call the lookups afterwards, because settings and custom
// types there decide the answer. A Triangle holds three dimension numbers in order, and Triangle{}
// means the item has none.
class BendGroups : public testsupport::AppTest {
protected:
    void addcustom(const std::string& code, std::initializer_list<const char*> items) {
        auto& table = app::state().datafiles.shapemaster;
        // Element 0 is only a filler, so the first custom type lands at index 1; findbendcode
        // answers 0 for a code it can't find.
        if (table.empty()) table.resize(1);
        table.emplace_back();
        table.back().bendcode = code;
        // Item texts go in from index 1, matching the item numbers that bendtypeparts takes.
        int i = 1;
        for (const char* item : items) table.back().itemcodes[i++] = item;
    }
};

TEST_F(BendGroups, GroupLists) {
    EXPECT_TRUE(bending::bendtypegroup3("48"));
    EXPECT_FALSE(bending::bendtypegroup2("48"));
    // The suffix decides here: plain 48 fails group 2 while 48A passes, whatever the case or
    // leading blank.
    EXPECT_TRUE(bending::bendtypegroup2(" 48a"));
    EXPECT_TRUE(bending::bendtypegroup2("3"));
    EXPECT_TRUE(bending::bendtypegroup2("6A"));
    EXPECT_TRUE(bending::bendtypegroup3("6a"));
    EXPECT_FALSE(bending::bendtypegroup2("25"));
    EXPECT_FALSE(bending::bendtypegroup2(""));
    EXPECT_FALSE(bending::bendtypegroup3(""));
}

TEST_F(BendGroups, TrianglesOfBuiltInTypes) {
    EXPECT_EQ(bending::bendtypeparts(" t62", 1), (Triangle{2, 9, 5}));
    EXPECT_EQ(bending::bendtypeparts(" t62", 2), (Triangle{3, 10, 11}));
    EXPECT_EQ(bending::bendtypeparts(" t62", 3), (Triangle{4, 12, 8}));
    // T62 ends after three triangles, so items 4 and 5 give the empty triangle instead of an
    // error.
    EXPECT_EQ(bending::bendtypeparts(" t62", 4), Triangle{});
    EXPECT_EQ(bending::bendtypeparts(" t62", 5), Triangle{});
    EXPECT_EQ(bending::bendtypeparts("3", 1), (Triangle{3, 10, 11}));
    EXPECT_EQ(bending::bendtypeparts("3", 2), (Triangle{5, 10, 11}));
    EXPECT_EQ(bending::bendtypeparts("3A", 1), (Triangle{3, 10, 11}));
    EXPECT_EQ(bending::bendtypeparts("3A", 2), Triangle{});
    EXPECT_EQ(bending::bendtypeparts("46", 1), (Triangle{5, 10, 11}));
    EXPECT_EQ(bending::bendtypeparts("25B", 1), Triangle{});
    EXPECT_EQ(bending::bendtypeparts("19", 2), (Triangle{4, 11, 8}));
    EXPECT_EQ(bending::bendtypeparts("", 1), Triangle{});
}

TEST_F(BendGroups, SettingsChangeSomeTriangles) {
    auto& s = app::state().settings;
    s.opt289 = true;
    EXPECT_EQ(bending::bendtypeparts("3A", 2), (Triangle{1, 10, 11}));
    EXPECT_EQ(bending::bendtypeparts("46", 1), (Triangle{4, 10, 11}));
    EXPECT_EQ(bending::bendtypeparts("T11", 1), (Triangle{3, 10, 11}));
    EXPECT_EQ(bending::bendtypeparts("35A", 1), (Triangle{4, 8, 9}));
    EXPECT_EQ(bending::bendtypeparts("35A", 2), (Triangle{5, 12, 11}));
    s.variant101 = true;  // independent of the alternate set
    // Without variant101 item 2 of type 19 is {4, 11, 8}; with it, items 1 and 2 are the same
    // triangle.
    EXPECT_EQ(bending::bendtypeparts("19", 1), (Triangle{2, 10, 11}));
    EXPECT_EQ(bending::bendtypeparts("19", 2), (Triangle{2, 10, 11}));
    EXPECT_EQ(bending::bendtypeparts("35", 1), (Triangle{4, 8, 9}));
}

TEST_F(BendGroups, CustomTypesTakeOnlyTheirItemTexts) {
    addcustom("ZZ", {"chk", "ch", "CXK"});
    addcustom("12", {"", "AHK"});
    EXPECT_EQ(bending::bendtypeparts("zz", 1), (Triangle{3, 10, 11}));
    // Two letters make no triangle, yet in item 3 the unknown X only leaves a 0 between C (3) and
    // K (11).
    EXPECT_EQ(bending::bendtypeparts("ZZ", 2), Triangle{});
    EXPECT_EQ(bending::bendtypeparts("ZZ", 3), (Triangle{3, 0, 11}));
    EXPECT_EQ(bending::bendtypeparts("12", 1), Triangle{});  // built-in DHK not consulted
    EXPECT_EQ(bending::bendtypeparts("12", 2), (Triangle{1, 10, 11}));
}

TEST_F(BendGroups, FindDimPairWalksFromTheStartItem) {
    Triangle t{9, 9, 9};
    EXPECT_TRUE(bending::finddimpair("T62", 1, 12, t));
    EXPECT_EQ(t, (Triangle{4, 12, 8}));
    // Items are tried upward from the start: 10 is missing from {2, 9, 5} and found in item 2.
    // Starting at item 3 passes it by, and the failed walk clears t instead of leaving the old
    // triangle.
    EXPECT_TRUE(bending::finddimpair("T62", 1, 10, t));
    EXPECT_EQ(t, (Triangle{3, 10, 11}));
    EXPECT_FALSE(bending::finddimpair("T62", 3, 10, t));
    EXPECT_EQ(t, Triangle{});
    t = {9, 9, 9};
    EXPECT_FALSE(bending::finddimpair("T62", 6, 12, t));
    EXPECT_EQ(t, Triangle{});
}

}  // namespace
