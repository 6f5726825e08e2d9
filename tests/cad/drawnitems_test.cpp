// Drawn-items records read and written by call number.
#include <gtest/gtest.h>

#include "app/state.h"
#include "cad/calloutedits.h"
#include "cad/drawnitemfiles.h"
#include "cad/drawnitems.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using testsupport::BarlineBuilder;

class DrawnItems : public testsupport::AppTest {};

TEST_F(DrawnItems, FieldsByCallNumberGrowTheTable) {
    auto& table = app::state().cad.drawnitems;
    // Two entries of filler make up the table, so the write to call number 5 has to add entries 2
    // to 5 and leave entry 1 as it was.
    table.assign(2, std::string(cad::drawnitemrecordsize, 'x'));
    cad::Drawnitemrecord r;
    r.state = 6;
    r.rotation = 90.0;
    r.x = 12.5;
    r.y = -3.0;
    r.outlinehandle = -1;
    r.handle1 = "1A2B";
    r.pointmode = 2;
    r.picked = -1;
    cad::setdrawnitem(5, r);
    ASSERT_EQ(table.size(), 6u);
    EXPECT_EQ(table[1], std::string(cad::drawnitemrecordsize, 'x'));  // kept
    EXPECT_EQ(table[5].size(), cad::drawnitemrecordsize);
    const cad::Drawnitemrecord back = cad::drawnitem(5);
    EXPECT_EQ(back.state, 6);
    EXPECT_EQ(back.rotation, 90.0);
    EXPECT_EQ(back.x, 12.5);
    EXPECT_EQ(back.y, -3.0);
    EXPECT_EQ(back.outlinehandle, -1);
    // The text field has a fixed width of 8: four characters come back with four blanks behind
    // them, so a handle must be trimmed before it is compared.
    EXPECT_EQ(back.handle1, "1A2B    ");
    EXPECT_EQ(back.pointmode, 2);
    EXPECT_EQ(back.picked, -1);
    // The state sits at byte 4, little-endian.
    EXPECT_EQ(table[5][4], '\x06');
    // Outside the table, or call number 0: an empty record.
    for (int32_t callno : {0, -1, 6, 99}) EXPECT_EQ(cad::drawnitem(callno).state, 0);
    // A write to call number 0 must not grow the table.
    cad::setdrawnitem(0, r);
    EXPECT_EQ(table.size(), 6u);
}

TEST_F(DrawnItems, CalloutRangeOnTheDrawing) {
    std::vector<datafiles::Barline> v(6);
    // Index 0 is left at its default so that an index is also a line number.
    for (int i = 1; i <= 5; ++i) v[static_cast<std::size_t>(i)] = BarlineBuilder().qty(i);
    v[2].callno = 3;
    v[4].callno = 3;
    int32_t first = 0, last = 0;
    cad::Lastorfirstlineofcallout(v, 3, true, first);
    cad::Lastorfirstlineofcallout(v, 3, false, last);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 4);
    EXPECT_FALSE(cad::Iscalloutondrawing(v, 3));
    // A line inside the callout's range counts.
    v[3].calloutondrawing = -1;
    EXPECT_TRUE(cad::Iscalloutondrawing(v, 3));
    EXPECT_FALSE(cad::Iscalloutondrawing(v, 0));
    EXPECT_FALSE(cad::Iscalloutondrawing(v, 7));
    // first still holds 2 from above, so the 0 shows that the output is written even when no
    // callout is asked for.
    cad::Lastorfirstlineofcallout(v, 0, true, first);
    EXPECT_EQ(first, 0);
}

}  // namespace
