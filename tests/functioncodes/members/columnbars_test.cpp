// A column storey's vertical bars: pairing with the column above, the paths
// of lapped, cranked, coupled, stopping and projecting bars and dowels, and
// the lines, coupler accessories and labels they make. Lengths are quarter
// inches, sizes imperial.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/state/state.h"
#include "bending/weights/standardlengths.h"
#include "functioncodes/members/columnbars.h"
#include "support/apptest.h"

namespace {

using datafiles::Barline;
using functioncodes::Colbarrecord;
using functioncodes::Colmparameters;

// 144 in at four units to the inch. Heights are measured from this storey's floor, so h is also
// the level of the next floor, and h + 144 is 3 ft above it.
constexpr int32_t h = 576;  // 12 ft floor to floor

// A 16 in square column under one of the same size, three #8 bars a face
// (at 7, 32 and 57), 1-1/2 in clearance, #4 ties, laps of 3 ft at the floor.
Colmparameters column() {
    // In quarter inches a #8 bar is 4 across and a #4 tie 2. The bars stand on the tie's centre
    // line, 6 + 1 = 7 from the face, which gives 7, 32 and 57 across a width of 64.
    Colmparameters p;
    p.dimx = p.dimy = p.nextdimx = p.nextdimy = 64;
    p.tieclearance = 6;
    p.floortofloor = h;
    p.bar1size = p.nextbar1size = 8;
    p.bar2size = p.nextbar2size = 8;
    // The perimeter holds 2 * (3 + 3) - 4 = 8 bars. Numbers 1 to 3 run along face 1, 4 to 6 along
    // face 2, and 7 and 8 are the middles of the two sides, so the corners are 1, 3, 4 and 6.
    p.n = p.m = p.nextn = p.nextm = 3;
    p.bar1laplength = 144;
    p.dowelembedment = 96;
    p.topclearance = 12;
    p.tiesize = 4;
    return p;
}

class ColumnBars : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.lengthimperial = true;
        core.sizeimperial = true;
        core.cadedition = true;
    }
    // Hands the generator one blank line at element 1, as its caller would, and returns its
    // message, empty on success. The parameters go by reference because the generator may lower
    // the bars #2 quantities, which a test then reads back.
    std::string generate(Colmparameters& p, bool takeoff = false) {
        lines.clear();
        app::redim(lines, 1);
        return functioncodes::colmgeneratebars(takeoff, lines, table, next, true, p);
    }
    // The generated lines but the caller's element 0.
    int32_t linecount() const { return app::ubound(lines); }

    std::vector<Barline> lines;
    // The bars of this column and of the one above, both numbered from 1. A bar's partner is a
    // number in next, and fedby there points back into table; 0 means unpaired.
    std::vector<Colbarrecord> table, next;
};

void expectpoint(const Colbarrecord& bar, int k, double x, double y, double z, const std::string& what) {
    EXPECT_DOUBLE_EQ(bar.pts[static_cast<std::size_t>(k)][0], x) << what << " point " << k;
    EXPECT_DOUBLE_EQ(bar.pts[static_cast<std::size_t>(k)][1], y) << what << " point " << k;
    EXPECT_DOUBLE_EQ(bar.pts[static_cast<std::size_t>(k)][2], z) << what << " point " << k;
}

// The crank rises over 48, six times the offset of 8, and ends at the floor. In plan the bar moves
// 4 + 1 = 5, from 7 to 12 on the left and from 57 to 52 on the right. The takeoff flag decides
// whether the table's bars carry the mark, while the line has it either way.
TEST_F(ColumnBars, EqualColumnsCrankEveryBarIntoOneLappedLine) {
    for (const bool takeoff : {false, true}) {
        Colmparameters p = column();
        p.bar1start = 8;
        ASSERT_EQ(generate(p, takeoff), "");
        ASSERT_EQ(table.size(), 9u);
        for (std::size_t i = 1; i <= 8; ++i) {
            EXPECT_GT(table[i].partner, 0) << i;
            EXPECT_EQ(table[i].barstatus, functioncodes::colbarcontinues) << i;
            EXPECT_DOUBLE_EQ(table[i].crankoffset, 8) << i;  // twice the diameter
            EXPECT_EQ(next[static_cast<std::size_t>(table[i].partner)].fedby, static_cast<int32_t>(i));
            EXPECT_EQ(table[i].barlabel.text(), takeoff ? "1" : "") << i;
        }
        // Every bar above is fed from below, so none is left to need a dowel.
        for (std::size_t j = 1; j <= 8; ++j) EXPECT_NE(next[j].barstatus, functioncodes::colbardowel) << j;
        // Left half: moved toward the middle by the diameter above plus 1/4 in.
        expectpoint(table[1], 0, 7, 7, 8, "corner");
        expectpoint(table[1], 1, 7, 7, h - 48, "corner");
        expectpoint(table[1], 2, 12, 7, h, "corner");
        expectpoint(table[1], 3, 12, 7, h + 144, "corner");
        expectpoint(table[3], 2, 52, 7, h, "right corner");
        ASSERT_EQ(linecount(), 1);
        const Barline& line = lines[1];
        EXPECT_EQ(line.qty, 8);
        EXPECT_EQ(line.szgr.text(), "8");
        EXPECT_EQ(line.comment.text(), "VB lap w/above bar");
        EXPECT_EQ(line.typ.text(), "3");
        EXPECT_EQ(line.dim[10], 8);
        // The straight part from the start at 8 to the foot of the crank. The sloping part that
        // follows is the root of 48 * 48 + 5 * 5, and dim[4] is the lap above the floor.
        EXPECT_EQ(line.dim[2], h - 48 - 8);
        EXPECT_EQ(line.dim[3], 48);  // 48.26
        EXPECT_EQ(line.dim[4], 144);
        EXPECT_EQ(line.taglen, 0);
        EXPECT_EQ(line.detlabel.text(), "1");
        EXPECT_EQ(line.acclbs, 0);
    }
}

// The crank top is measured down from the next floor and moves the whole crank with it, here to
// between h - 72 and h - 24. The lap is measured from its own location, so the bar still ends at h
// + 12 + 144.
TEST_F(ColumnBars, CrankTopBelowTheNextFloorForBarsOne) {
    Colmparameters p = column();
    p.bar1cranktop = 24;
    p.bar1laplocation = 12;
    ASSERT_EQ(generate(p), "");
    expectpoint(table[1], 1, 7, 7, h - 24 - 48, "crank");
    expectpoint(table[1], 2, 12, 7, h - 24, "crank");
    expectpoint(table[1], 3, 12, 7, h + 12 + 144, "crank");
}

// A #4 bar is set over for its full height instead of being cranked: 2 + 1 = 3, from 7 to 10 and
// from 57 to 54. Its status is the one unpaired projecting bars also have, so it is the line's
// comment that tells a lap from a projection.
TEST_F(ColumnBars, SmallBarsLapBesideTheBarAbove) {
    Colmparameters p = column();
    p.bar1size = p.nextbar1size = 4;
    ASSERT_EQ(generate(p), "");
    for (std::size_t i = 1; i <= 8; ++i) {
        EXPECT_EQ(table[i].barstatus, functioncodes::colbarprojects) << i;
        EXPECT_DOUBLE_EQ(table[i].crankoffset, 0) << i;
    }
    // Diameter 2 plus 1/4 in toward the middle.
    expectpoint(table[1], 0, 10, 7, 0, "left");
    expectpoint(table[1], 1, 10, 7, h + 144, "left");
    expectpoint(table[3], 0, 54, 7, 0, "right");
    ASSERT_EQ(linecount(), 1);
    EXPECT_EQ(lines[1].qty, 8);
    EXPECT_EQ(lines[1].comment.text(), "VB lap w/above bar");
    EXPECT_EQ(lines[1].typ.text(), "");
    EXPECT_EQ(lines[1].taglen, h + 144);
}

// A bar pairs with one up to and including 12 (3 in) away. The corners stand 50 apart, so a shift
// of 13 cannot bring another bar within reach.
TEST_F(ColumnBars, PairingTolerance) {
    struct Case {
        int32_t shift;
        bool pairs;
    } cases[] = {{0, true}, {12, true}, {13, false}, {-12, true}, {-13, false}};
    for (const Case& c : cases) {
        Colmparameters p = column();
        p.n = p.m = p.nextn = p.nextm = 2;  // corners only, far apart
        // A signed shift becomes one of two offsets that are not negative, and the other stays 0.
        p.nextoffsetright = c.shift > 0 ? c.shift : 0;
        p.nextoffsetleft = c.shift < 0 ? -c.shift : 0;
        ASSERT_EQ(generate(p), "");
        for (std::size_t i = 1; i <= 4; ++i) EXPECT_EQ(table[i].partner > 0, c.pairs) << c.shift << " " << i;
    }
}

// Bars 1 and 2 (x = 7 and 19) stand 6 from the corner above (x = 13): the
// corner, visited first, takes it; bar 2 finds no other bar above free.
TEST_F(ColumnBars, EquallyCloseBarsTheCornerFirst) {
    // A width of 38 puts this column's bars at 7, 19 and 31, and the shift of 6 puts the corners
    // above at 13 and 37. Bar 3 takes the one at 37, which is 18 away from bar 2 and out of its
    // reach.
    Colmparameters p = column();
    p.dimx = p.dimy = p.nextdimx = p.nextdimy = 38;
    p.m = 2;
    p.nextn = p.nextm = 2;
    p.nextoffsetright = 6;
    ASSERT_EQ(generate(p), "");
    EXPECT_EQ(table[1].partner, 1);
    EXPECT_EQ(table[2].partner, 0);
    EXPECT_EQ(table[3].partner, 2);
    EXPECT_EQ(next[1].fedby, 1);
}

TEST_F(ColumnBars, CouplersAndTheirAccessories) {
    struct Case {
        int32_t above;
        bool nocrank;
        const char* description;
        const char* accessory;  // "" none
    } cases[] = {
        {8, false, "VB use COUPLER", "COUPLER"},
        {9, false, "VB use #8-#9 TRAN CPLR", "#8-#9 TRAN CPLR"},
        {9, true, "", ""},
    };
    for (const Case& c : cases) {
        Colmparameters p = column();
        // A lap length of 1 asks for a coupler instead of a lap. Equal sizes give the plain
        // coupler and unequal ones the transition coupler named after both sizes; with cranking
        // off, the unequal pair gets neither a description nor an accessory.
        p.bar1laplength = 1;
        p.nextbar1size = c.above;
        p.nocrank = c.nocrank;
        p.bar1start = 8;
        ASSERT_EQ(generate(p), "");
        // Straight, half an inch short at both ends.
        expectpoint(table[1], 0, 7, 7, 10, c.description);
        expectpoint(table[1], 1, 7, 7, h - 2, c.description);
        EXPECT_DOUBLE_EQ(table[1].crankoffset, 0);
        ASSERT_EQ(linecount(), c.accessory[0] ? 2 : 1) << c.description;
        EXPECT_EQ(lines[1].qty, 8);
        EXPECT_EQ(lines[1].comment.text(), c.description);
        // From 10 to h - 2: the start at 8 raised by 2, and the floor lowered by 2.
        EXPECT_EQ(lines[1].taglen, h - 12);
        EXPECT_EQ(lines[1].typ.text(), "");
        if (!c.accessory[0]) continue;
        EXPECT_EQ(lines[2].qty, 8);
        EXPECT_EQ(lines[2].szgr.text(), "ACC");
        EXPECT_EQ(lines[2].comment.text(), c.accessory);
        EXPECT_EQ(lines[2].accdesc.text(), c.accessory);
        EXPECT_EQ(lines[2].detlabel.text(), "");
    }
}

// Corners coupled to the corners above, which has four more bars and so
// more steel: those four get dowels. Lines: coupler, accessory, dowel.
TEST_F(ColumnBars, DowelsForTheBarsAboveWithMoreSteel) {
    for (const bool takeoff : {false, true}) {
        Colmparameters p = column();
        p.n = p.m = 2;
        p.bar1laplength = 1;
        ASSERT_EQ(generate(p, takeoff), "");
        ASSERT_EQ(linecount(), 3);
        EXPECT_EQ(lines[1].comment.text(), "VB use COUPLER");
        EXPECT_EQ(lines[2].szgr.text(), "ACC");
        EXPECT_EQ(lines[3].comment.text(), "VB dowel bar");
        EXPECT_EQ(lines[3].qty, 4);
        EXPECT_EQ(lines[3].taglen, 96 + 1);  // the lap length as stored
        EXPECT_EQ(lines[1].detlabel.text(), "1");
        EXPECT_EQ(lines[2].detlabel.text(), "");
        EXPECT_EQ(lines[3].detlabel.text(), "3");
        for (const std::size_t j : {2u, 5u, 7u, 8u}) {
            EXPECT_EQ(next[j].barstatus, functioncodes::colbardowel) << j;
            EXPECT_EQ(next[j].barlabel.text(), takeoff ? "3" : "") << j;
            expectpoint(next[j], 0, next[j].posx, next[j].posy, h - 96, "dowel");
        }
        for (std::size_t i = 1; i <= 4; ++i) EXPECT_EQ(table[i].barlabel.text(), takeoff ? "1" : "") << i;
    }
    // Less steel above, or no embedment: no dowels, even for unpaired bars.
    for (const int32_t embedment : {96, 0}) {
        Colmparameters p = column();
        p.n = p.m = 2;
        p.bar1laplength = 1;
        // Eight #4 bars have half the steel of four #8 bars: by size squared, 8 * 16 = 128 against
        // 4 * 64 = 256. With embedment 0 the bars above stay #8, so that pass shows the missing
        // embedment alone is enough to drop the dowels.
        if (embedment) p.nextbar1size = 4;
        p.dowelembedment = embedment;
        ASSERT_EQ(generate(p), "");
        for (std::size_t j = 1; j <= 8; ++j) EXPECT_NE(next[j].barstatus, functioncodes::colbardowel) << j;
    }
}

// A projection replaces the lap length when it is not 0 and there are no bars #2; otherwise the
// bar rises the full 144. The dowels must end at the same height as the bars.
TEST_F(ColumnBars, ProjectionOnlyWithoutBarsTwo) {
    struct Case {
        int32_t bar2qty, projection;
        double top;
    } cases[] = {{0, 0, h + 144}, {0, 120, h + 120}, {4, 120, h + 144}, {4, 0, h + 144}};
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.bar2qty) + " " + std::to_string(c.projection);
        Colmparameters p = column();
        p.nocrank = true;
        p.bar2qty = p.nextbar2qty = c.bar2qty;
        p.bar2laplength = 144;
        // Twelve bars above against eight below, so some above are unfed whatever the pairing.
        p.nextn = p.nextm = 4;  // more bars above, and dowels
        p.projection = c.projection;
        ASSERT_EQ(generate(p), "") << what;
        EXPECT_EQ(p.bar2qty, c.bar2qty);
        EXPECT_DOUBLE_EQ(table[1].pts[1][2], c.top) << what;
        int dowels = 0;
        for (std::size_t j = 1; j < next.size(); ++j) {
            // The loop would pass without checking anything if there were no dowels, hence the
            // count tested after it.
            if (next[j].barstatus != functioncodes::colbardowel) continue;
            ++dowels;
            EXPECT_DOUBLE_EQ(next[j].pts[1][2], c.top) << what << " " << j;
        }
        EXPECT_GT(dowels, 0) << what;
    }
}

// A 24 in column under a centred 8 in one: nothing pairs, every bar stops,
// every bar above gets a straight dowel from h - e.
TEST_F(ColumnBars, SmallColumnAboveStopsEveryBar) {
    // The column above has its bars between 39 and 57, while this one's outer bars are at 7 and
    // 89. Even the middle bars, in line at x = 48, are 32 apart, well beyond the 12 that still
    // pairs.
    Colmparameters p = column();
    p.dimx = p.dimy = 96;
    p.nextdimx = p.nextdimy = 32;
    p.nextoffsetright = p.nextoffsettop = 32;
    ASSERT_EQ(generate(p), "");
    for (std::size_t i = 1; i <= 8; ++i) {
        EXPECT_EQ(table[i].partner, 0) << i;
        EXPECT_EQ(table[i].barstatus, functioncodes::colbarstops) << i;
        EXPECT_DOUBLE_EQ(table[i].pts[1][2], h - 12) << i;
    }
    for (std::size_t j = 1; j <= 8; ++j) {
        EXPECT_EQ(next[j].barstatus, functioncodes::colbardowel) << j;
        EXPECT_DOUBLE_EQ(next[j].pts[0][2], h - 96) << j;
        // A straight dowel has just points 0 and 1, and point 2 keeps its initial zero.
        EXPECT_DOUBLE_EQ(next[j].pts[2][2], 0) << j;
    }
    ASSERT_EQ(linecount(), 2);
    EXPECT_EQ(lines[1].comment.text(), "VB term below FF");
    EXPECT_EQ(lines[1].taglen, h - 12);
    EXPECT_EQ(lines[1].qty, 8);
    EXPECT_EQ(lines[2].comment.text(), "VB dowel bar");
    EXPECT_EQ(lines[2].taglen, 96 + 144);
    EXPECT_EQ(lines[2].qty, 8);
}

// A hook of 90 turns toward the middle of the column and 91 away from it, so the left and right
// bars go opposite ways. Type 2 covers a single hook and two hooks on the same side; hooks on
// opposite sides make type 8. A single hook at the bottom puts the long leg in dim[1], while a top
// hook puts the hook there.
TEST_F(ColumnBars, HooksOfStoppingBars) {
    const int32_t leg = bending::standardlength(1, "2", 8, false);
    ASSERT_GT(leg, 0);
    struct Case {
        int32_t top, bottom;
        const char* type;
        double hookx;  // the top hook's x for the bar at x = 7, 0 none
        int32_t a, b, g;
    } cases[] = {
        {0, 0, "", 0, 0, 0, 0},
        {90, 0, "2", 7.0 + leg, leg, h - 12, 0},
        {91, 0, "2", 7.0 - leg, leg, h - 12, 0},
        {0, 91, "2", 0, h - 12, leg, 0},
        {90, 91, "8", 7.0 + leg, leg, h - 12, leg},
        {90, 90, "2", 7.0 + leg, leg, h - 12, leg},
    };
    for (const Case& c : cases) {
        Colmparameters p = column();
        p.nextn = p.nextm = 0;  // nothing above
        p.tophook = c.top;
        p.bottomhook = c.bottom;
        ASSERT_EQ(generate(p), "");
        const std::string what = std::to_string(c.top) + "/" + std::to_string(c.bottom);
        // A bottom hook adds its end as point 0 and pushes the others up by one, so the end of the
        // top hook is point 3 instead of 2. Without a top hook that point is unset and its x is 0.
        const std::size_t top = c.bottom ? 3 : 2;
        EXPECT_DOUBLE_EQ(table[1].pts[top][0], c.hookx) << what;
        if (c.top) {
            EXPECT_DOUBLE_EQ(table[3].pts[top][0], 57.0 + (c.top == 90 ? -leg : leg)) << what;
        }
        if (c.bottom) {
            EXPECT_DOUBLE_EQ(table[1].pts[0][0], 7.0 + (c.bottom == 90 ? leg : -leg)) << what;
        }
        ASSERT_GE(linecount(), 1) << what;
        EXPECT_EQ(lines[1].comment.text(), "VB term below FF") << what;
        EXPECT_EQ(lines[1].typ.text(), c.type) << what;
        // A straight bar has its length in taglen; the bent ones are checked by their dimensions
        // instead.
        if (c.type[0] == 0) {
            EXPECT_EQ(lines[1].taglen, h - 12) << what;
            continue;
        }
        EXPECT_EQ(lines[1].dim[1], c.a) << what;
        EXPECT_EQ(lines[1].dim[2], c.b) << what;
        EXPECT_EQ(lines[1].dim[7], c.g) << what;
    }
}

// Outside this column a dowel can only be embedded in the beam. With no beam it starts at the
// clearance of 8 above the floor. A depth of 32 leaves 32 - 8 = 24, too little for the embedment
// of 96, so the dowel is hooked; a depth of 100 takes the full 96 straight.
TEST_F(ColumnBars, DowelsOutsideTheColumn) {
    const int32_t leg = bending::standardlength(1, "2", 8, false);
    struct Case {
        int32_t depth;
        double start;
        bool hooked;
    } cases[] = {{0, h + 8, false}, {32, h - 24, true}, {100, h - 96, false}};
    for (const Case& c : cases) {
        Colmparameters p = column();
        p.tieclearance = 8;
        p.nextdimx = 60;
        // The left bars above land at -40 + 8 + 1 = -31, left of this column's face at 0.
        p.nextoffsetleft = 40;  // the next column's left bars stand outside this one
        p.beamdepthabove = c.depth;
        ASSERT_EQ(generate(p), "");
        const Colbarrecord& dowel = next[1];
        ASSERT_EQ(dowel.barstatus, functioncodes::colbardowel) << c.depth;
        EXPECT_LT(dowel.pts[0][0], 8);
        EXPECT_DOUBLE_EQ(dowel.pts[0][2], c.start) << c.depth;
        // Points 1 and 2 coincide on the hooked dowel, while on a straight one point 2 stays at
        // zero and so differs from point 1.
        EXPECT_EQ(dowel.pts[2] == dowel.pts[1], c.hooked) << c.depth;
        bool found = false;
        for (int32_t i = 1; i <= linecount(); ++i) {
            // The dowel line has no fixed place among the lines, so it is looked up by its comment
            // and by whether it is bent. Without the found flag a missing line would pass
            // unnoticed.
            if (lines[i].comment.text() != "VB dowel bar" || (lines[i].typ.text() == "2") != c.hooked) continue;
            found = true;
            if (c.hooked) {
                EXPECT_EQ(lines[i].dim[1], leg);
                EXPECT_EQ(lines[i].dim[2], 144 + 24);
            }
        }
        EXPECT_TRUE(found) << c.depth;
    }
}

// Bars under the middle of the next column's faces project; the bars of
// size 6 and up are cranked by their own and the tie's diameter.
TEST_F(ColumnBars, ProjectingBarsCrankIntoTheNextColumn) {
    struct Case {
        int32_t size;
        bool opt364;
        bool cranked;
    } cases[] = {{8, false, true}, {8, true, false}, {5, false, false}};
    for (const Case& c : cases) {
        Colmparameters p = column();
        p.bar1size = c.size;
        // The corners above are 25 from the middle bar at 32, too far to pair, so the middle bar
        // of each face, four in all, projects.
        p.nextn = p.nextm = 2;  // corners only above
        p.projection = 96;
        app::state().settings.opt364 = c.opt364;
        ASSERT_EQ(generate(p), "");
        const Colbarrecord& bar = table[2];  // face 1's middle, x = 32
        ASSERT_EQ(bar.barstatus, functioncodes::colbarprojects) << c.size;
        EXPECT_EQ(bar.partner, 0);
        EXPECT_EQ(bar.iscranked != 0, c.cranked) << c.size;
        bool found = false;
        for (int32_t i = 1; i <= linecount(); ++i) {
            const Barline& line = lines[i];
            if (line.comment.text() != "VB proj abv FF") continue;
            found = true;
            EXPECT_EQ(line.qty, 4);
            EXPECT_EQ(line.typ.text(), c.cranked ? "3" : "") << c.size;
            if (!c.cranked) {
                EXPECT_EQ(line.taglen, h + 96);
                continue;
            }
            // Off 4 + 2 + 0; x kept, the bar standing within the column above.
            expectpoint(bar, 1, 32, 7, h - 36, "cranked");
            expectpoint(bar, 2, 32, 7, h, "cranked");
            expectpoint(bar, 3, 32, 7, h + 96, "cranked");
            EXPECT_EQ(line.dim[10], 6);
            EXPECT_EQ(line.dim[2], h - 36);
            EXPECT_EQ(line.dim[3], 36);
            EXPECT_EQ(line.dim[4], 96);
            EXPECT_EQ(line.taglen, h - 36);
        }
        EXPECT_TRUE(found) << c.size;
    }
}

// Each face is checked by itself because the total can look valid: -5 and 9 give 2 * 4 - 4 = 4
// bars. INT_MAX covers a count that would overflow if it were added up before the check.
TEST_F(ColumnBars, RefusedColumnsGenerateNothing) {
    struct Case {
        int32_t n, m, nextn, nextm;
        const char* message;
    } cases[] = {
        {1, 3, 3, 3, "A column needs at least 2 vertical bars along each face (N and M), one at each corner."},
        {3, 0, 3, 3, "A column needs at least 2 vertical bars along each face (N and M), one at each corner."},
        {-5, 9, 3, 3, "A column needs at least 2 vertical bars along each face (N and M), one at each corner."},
        {101, 3, 3, 3, "A column takes at most 100 vertical bars along a face (N and M)."},
        {3, INT_MAX, 3, 3, "A column takes at most 100 vertical bars along a face (N and M)."},
        {3, 3, 1, 3,
         "The next column needs at least 2 vertical bars along each face (NEXT VB N and M), or none at all."},
        {3, 3, 3, 101, "The next column takes at most 100 vertical bars along a face (NEXT VB N and M)."},
    };
    for (const Case& c : cases) {
        Colmparameters p = column();
        p.n = c.n;
        p.m = c.m;
        p.nextn = c.nextn;
        p.nextm = c.nextm;
        EXPECT_EQ(generate(p), c.message) << c.n << " " << c.m << " " << c.nextn << " " << c.nextm;
        // The caller's blank line must still be there, unchanged and with nothing added after it.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1], Barline{});
    }
    // A next column with no bars at all is no refusal: every bar stops.
    Colmparameters p = column();
    // One bar each way gives 2 * 2 - 4 = 0 bars, which counts as no column above, whereas 1 by 3
    // gives 4 and is refused.
    p.nextn = 1;
    p.nextm = 1;
    ASSERT_EQ(generate(p), "");
    for (std::size_t i = 1; i <= 8; ++i) EXPECT_EQ(table[i].barstatus, functioncodes::colbarstops) << i;
}

TEST_F(ColumnBars, LengthsNoLineHoldsGenerateNothing) {
    Colmparameters p = column();
    // The bar would run from INT_MIN to beyond INT_MAX, a length of more than 32 bits.
    p.floortofloor = INT_MAX;
    p.bar1start = INT_MIN;
    EXPECT_EQ(generate(p), "The column's lengths are too large for its bar lines.");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], Barline{});
}

// The next column stands 50 lower in y, so that its face 2 lies over this
// column's face 1: this column's bar #2 (number 2) meets the next column's
// number 6, which takes the mark from number 2.
TEST_F(ColumnBars, BarsTwoCarriedUpToTheBarsTheyMeet) {
    // Face 2 above stands at 57 - 50 = 7, right over face 1 here. With equal quantities the mark
    // and the size 9 move from number 2 to number 6; with 1 against 2 the column above keeps its
    // own marks, and number 6 stays a #8.
    for (const int32_t nextqty : {1, 2}) {
        Colmparameters p = column();
        p.n = p.m = p.nextn = p.nextm = 4;
        p.nextoffsetbottom = 50;
        p.bar2qty = 1;
        p.nextbar2qty = nextqty;
        p.nextbar2size = 9;
        ASSERT_EQ(generate(p), "");
        ASSERT_TRUE(table[2].isbar2);
        ASSERT_EQ(table[2].partner, 6);
        const bool carried = nextqty == 1;  // only when the quantities agree
        EXPECT_EQ(next[6].isbar2 != 0, carried) << nextqty;
        EXPECT_EQ(next[2].isbar2 != 0, !carried) << nextqty;
        EXPECT_EQ(next[6].barsize, carried ? 9 : 8) << nextqty;
    }
}

// Four of the eight bars are corners, leaving four inner places, so both quantities drop to 4. The
// caller sees this through its own parameters.
TEST_F(ColumnBars, BarsTwoLoweredForTheCaller) {
    Colmparameters p = column();
    p.bar2qty = 9;
    p.nextbar2qty = 7;
    p.bar2size = 9;
    ASSERT_EQ(generate(p), "");
    EXPECT_EQ(p.bar2qty, 4);
    EXPECT_EQ(p.nextbar2qty, 4);
    int bars2 = 0;
    for (std::size_t i = 1; i <= 8; ++i)
        if (table[i].isbar2) {
            ++bars2;
            EXPECT_EQ(table[i].barsize, 9);
        }
    EXPECT_EQ(bars2, 4);
}

// Every value at 0, negative or a 32-bit limit, with the largest column and
// the next one shifted so that no two lines are alike: no crash, a message
// or lines, and quick.
TEST_F(ColumnBars, HostileValues) {
    for (const int32_t value : {0, -1, -48, INT_MIN, INT_MAX}) {
        Colmparameters p;
        // The bar counts along the faces are left out and set below, because these values would be
        // refused there before the lengths were used.
        int32_t* const all[] = {&p.dimx, &p.dimy, &p.tieclearance, &p.nextdimx, &p.nextdimy, &p.nextoffsetright,
                                &p.nextoffsetleft, &p.nextoffsettop, &p.nextoffsetbottom, &p.floortofloor,
                                &p.bar1size, &p.bar1start, &p.bar1laplocation, &p.bar1cranktop, &p.bar1laplength,
                                &p.nextbar1size, &p.bar2qty, &p.bar2size, &p.bar2start, &p.bar2laplocation,
                                &p.bar2laplength, &p.nextbar2size, &p.nextbar2qty, &p.dowelembedment,
                                &p.topclearance, &p.tophook, &p.projection, &p.tiesize, &p.beamdepthabove,
                                &p.wbeamclear, &p.bottomhook};
        for (int32_t* v : all) *v = value;
        // A beam designation is needed for the clear distance to have any effect on the bar
        // positions.
        p.wbeam = "W8";
        for (const int32_t bars : {3, functioncodes::colmmaxfacebars}) {
            p.n = p.m = p.nextn = p.nextm = bars;
            for (const bool takeoff : {false, true}) {
                EXPECT_NO_THROW(generate(p, takeoff)) << value << " " << bars;
                // This also holds for a refused column, whose blank line is still counted.
                EXPECT_GE(linecount(), 1);
            }
        }
    }
    Colmparameters p = column();
    p.n = p.m = functioncodes::colmmaxfacebars;
    // One bar fewer above makes the spacing about 40.7 against 40.3, so the distance between
    // facing bars changes along the face and the bars do not collapse into a few equal lines.
    p.nextn = p.nextm = functioncodes::colmmaxfacebars - 1;
    p.dimx = p.dimy = p.nextdimx = p.nextdimy = 4000;
    p.nextoffsetright = 5;
    ASSERT_EQ(generate(p, true), "");
    EXPECT_GT(linecount(), 10);
}

}  // namespace
