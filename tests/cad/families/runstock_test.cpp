// Stock lengths along a run: the split of a structure's bar into lapped
// stock lengths, every other one set 1.5 diameters aside, and what is left
// undrawn.
#include <gtest/gtest.h>

#include "cad/families/runstock.h"
#include "cad/families/familytest.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;

class StockPieces : public testsupport::FamilyTest {
protected:
    // A #8 bar run of the stored length upward from (0, 0).
    void structurebar(int32_t storedlength, const std::string& size = "8", int32_t groupbars = 1,
                      int32_t taglen = 0) {
        Barline line = testsupport::BarlineBuilder().code("STIF");
        line.szgr = size;
        line.taglen = taglen;
        const bool label = false;
        cad::drawstructurebarrun(99999, label, 7, 4, line, groupbars, storedlength, 0, 0, 0, 100);
    }
    std::vector<Barline> none;
};

TEST_F(StockPieces, ABarLongerThanItsStockIsLapped) {
    // 100-00 with a 60-00 stock and a 2-00 lap: one full length and 42-00
    // from 58-00, set 1.5 diameters aside.
    structurebar(4800);
    EXPECT_EQ(pieces(), (std::vector<Segment>{{{0, 0}, {0, 720}}, {{1.5, 696}, {1.5, 1200}}}));
    for (platform::Entity* e : of(platform::EntityKind::LwPolyline)) {
        EXPECT_DOUBLE_EQ(e->constwidth, 1);
        EXPECT_FALSE(e->closed);
        EXPECT_EQ(e->layer, "REBAR");
    }
    // The length 0 takes the run's own: 100 inches, one length.
    clear();
    structurebar(0);
    EXPECT_EQ(pieces(), (std::vector<Segment>{{{0, 0}, {0, 100}}}));
}

TEST_F(StockPieces, WhatIsNeverSplit) {
    // A bar as long as its stock.
    stock(960, 96);
    structurebar(960);
    EXPECT_EQ(pieces(), (std::vector<Segment>{{{0, 0}, {0, 240}}}));
    // Settings line 255 and a tag length of 60 feet or less.
    clear();
    stock(2880, 96);
    testsupport::setting(255, "Y");
    structurebar(4800, "8", 1, 2880);
    EXPECT_EQ(pieces(), (std::vector<Segment>{{{0, 0}, {0, 1200}}}));
    // Over 60 feet the table's stock splits it again.
    clear();
    structurebar(4800, "8", 1, 2881);
    EXPECT_EQ(pieces().size(), 2u);
}

TEST_F(StockPieces, NothingForNoBarsNoSizeOrNoStock) {
    structurebar(4800, "8", 0);
    structurebar(4800, "0");
    structurebar(4800, "  ");
    // A table whose row for the size is empty.
    app::state().datafiles.stocklaptable[7][1] = 0;
    structurebar(4800, "8");
    // A size the table has no row for.
    structurebar(4800, "13");
    EXPECT_TRUE(doc->modelspace().empty());
}

TEST_F(StockPieces, FullPiecesRemainderAndNodraw) {
    // Three full lengths and no remainder: the second aside, no fourth.
    cad::drawrunstockpieces(0, false, 0, 0, 0, 0, 7, 4, 10, 0, 10, 100, 0, 20, 2, 3, 0, 8, 1, 0, none, false, false);
    EXPECT_EQ(pieces(), (std::vector<Segment>{{{10, 0}, {10, 20}}, {{11.5, 18}, {11.5, 38}}, {{10, 36}, {10, 56}}}));
    // No full length: the remainder alone from the start, not aside. A
    // horizontal run steps aside along +Y.
    clear();
    cad::drawrunstockpiecesplain(0, false, 0, 7, 4, 0, 5, 100, 5, 0, 20, 2, 0, 12, 8, 1, 0, none, false);
    EXPECT_EQ(pieces(), (std::vector<Segment>{{{0, 5}, {12, 5}}}));
    clear();
    cad::drawrunstockpiecesplain(0, false, 0, 7, 4, 0, 5, 100, 5, 0, 20, 2, 1, 12, 8, 1, 0, none, false);
    EXPECT_EQ(pieces(), (std::vector<Segment>{{{0, 5}, {20, 5}}, {{18, 6.5}, {30, 6.5}}}));
    // Labels: one per length, its stored length; none with nodraw.
    clear();
    cad::drawrunstockpiecesplain(0, true, 0, 7, 4, 0, 0, 0, 100, 0, 20, 2, 1, 12, 8, 1, 0, none, false);
    EXPECT_EQ(texts(), (std::vector<std::string>{" 1-08 ", " 1-00 "}));
    clear();
    cad::drawrunstockpiecesplain(0, true, 0, 7, 4, 0, 0, 0, 100, 0, 20, 2, 1, 12, 8, 1, 0, none, true);
    EXPECT_TRUE(doc->modelspace().empty());
    // A count that is no Long draws nothing.
    cad::drawrunstockpiecesplain(0, false, 0, 7, 4, 0, 0, 0, 100, 0, 20, 2, 1e12, 12, 8, 1, 0, none, false);
    EXPECT_TRUE(doc->modelspace().empty());
}

}  // namespace
