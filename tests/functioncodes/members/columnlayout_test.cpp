// Where a column's perimeter bars stand, which are bars #2, the order they
// are visited in and the faces they lie on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "functioncodes/members/columnbars.h"

namespace {

using functioncodes::Colbarrecord;

std::vector<Colbarrecord> layout(int32_t n, int32_t m, int32_t& bar2qty, int32_t dimx = 64, int32_t dimy = 64,
                                 const std::string& wbeam = "", int32_t clear = 0, bool imperial = true,
                                 int32_t tiesize = 4) {
    const int32_t count = 2 * (n + m) - 4;
    std::vector<Colbarrecord> table(static_cast<std::size_t>(std::max(count, 0)) + 1);
    functioncodes::colmbarpositions(table, imperial, dimx, dimy, 6, bar2qty, 8, 8, n, m, tiesize, wbeam, clear, 0,
                                    false, 0);
    return table;
}

std::set<int32_t> bar2numbers(const std::vector<Colbarrecord>& table) {
    std::set<int32_t> numbers;
    for (std::size_t i = 1; i < table.size(); ++i)
        if (table[i].isbar2) numbers.insert(static_cast<int32_t>(i));
    return numbers;
}

TEST(ColumnLayout, VisitingOrderCornersFirstThenEachFaceFromBothEnds) {
    const std::vector<int32_t> twelve{0, 1, 4, 5, 8, 2, 3, 6, 7, 9, 10, 11, 12};
    EXPECT_EQ(functioncodes::colmvisitingorder(12, 4), twelve);
    for (int32_t n = 1; n <= 12; ++n) EXPECT_EQ(functioncodes::colmperimeterorder(n, 12, 4), twelve[n]) << n;
    EXPECT_EQ(functioncodes::colmperimeterorder(13, 12, 4), 0);
    EXPECT_EQ(functioncodes::colmperimeterorder(0, 12, 4), 0);
    // N = 5, M = 4: face 1 visited 2, 4, 3 after its corners.
    EXPECT_EQ(functioncodes::colmvisitingorder(14, 5),
              (std::vector<int32_t>{0, 1, 5, 6, 10, 2, 4, 3, 7, 9, 8, 11, 12, 13, 14}));
}

TEST(ColumnLayout, FacesOfEachBar) {
    struct Case {
        int32_t face;
        std::set<int32_t> numbers;
    } cases[] = {
        {1, {1, 2, 3, 4}}, {2, {5, 6, 7, 8}}, {3, {1, 5, 9, 10}}, {4, {4, 8, 11, 12}}, {0, {}}, {5, {}},
    };
    for (const Case& c : cases)
        for (int32_t number = 1; number <= 12; ++number)
            EXPECT_EQ(functioncodes::colmbarpositionclass(c.face, number, 12, 4), c.numbers.count(number) == 1)
                << c.face << " " << number;
}

TEST(ColumnLayout, BarsTwoShareTheInnerPositions) {
    struct Case {
        int32_t qty;
        int32_t lowered;
        std::set<int32_t> numbers;
    } cases[] = {
        {4, 4, {2, 7, 10, 11}},
        {9, 8, {2, 3, 6, 7, 9, 10, 11, 12}},
        {7, 7, {2, 3, 4, 6, 7, 10, 11}},  // face 1's third mark falls on corner 4
        {1, 1, {2}},
        {2, 2, {2, 7}},
        {3, 3, {2, 7, 10}},
        {0, 0, {}},
        {-3, -3, {}},
    };
    for (const Case& c : cases) {
        int32_t qty = c.qty;
        const auto table = layout(4, 4, qty);
        EXPECT_EQ(qty, c.lowered) << c.qty;
        EXPECT_EQ(bar2numbers(table), c.numbers) << c.qty;
    }
    // Longer y faces take the larger share: N = 3, M = 5 (count 12, faces 3
    // and 4 three each), 6 bars #2: faces 1 and 2 one each, face 4 two,
    // face 3 two, from its last inner position down.
    int32_t qty = 6;
    EXPECT_EQ(bar2numbers(layout(3, 5, qty)), (std::set<int32_t>{2, 5, 8, 9, 10, 11}));
}

TEST(ColumnLayout, PositionsOnTheTieCentreLine) {
    struct Case {
        const char* what;
        int32_t n;
        std::string wbeam;
        int32_t clear;
        bool imperial;
        std::vector<double> x;  // face 1, rising
        double y3;              // face 3's first bar
    } cases[] = {
        // 16 in square, clearance 1-1/2 in, #4 ties: inset 7.
        {"even", 3, "", 0, true, {7, 32, 57}, 32},
        {"designation without clear distance", 3, "W8X31", 0, true, {7, 32, 57}, 32},
        {"clear distance without designation", 3, "", 10, true, {7, 32, 57}, 32},
        {"packed", 4, "W8X31", 10, true, {7, 17, 47, 57}, 0},
        // Millimetres: half the tie size is taken as millimetres.
        {"metric", 3, "", 0, false, {8, 32, 56}, 32},
    };
    for (const Case& c : cases) {
        int32_t qty = 0;
        const auto table = layout(c.n, 3, qty, 64, 64, c.wbeam, c.clear, c.imperial);
        const double inset = c.x.front();
        for (std::size_t j = 1; j <= c.x.size(); ++j) {
            EXPECT_DOUBLE_EQ(table[j].posx, c.x[j - 1]) << c.what << " " << j;
            EXPECT_DOUBLE_EQ(table[j].posy, inset) << c.what << " " << j;
            EXPECT_DOUBLE_EQ(table[j + c.x.size()].posx, c.x[j - 1]) << c.what << " " << j;
            EXPECT_DOUBLE_EQ(table[j + c.x.size()].posy, 64 - inset) << c.what << " " << j;
            EXPECT_EQ(table[j].iscorner != 0, j == 1 || j == c.x.size()) << c.what << " " << j;
        }
        const std::size_t face3 = 2 * c.x.size() + 1;
        EXPECT_DOUBLE_EQ(table[face3].posx, inset) << c.what;
        EXPECT_DOUBLE_EQ(table[face3 + 1].posx, 64 - inset) << c.what;
        EXPECT_EQ(table[face3].iscorner, 0) << c.what;
        if (c.y3 > 0) {
            EXPECT_DOUBLE_EQ(table[face3].posy, c.y3) << c.what;
            EXPECT_DOUBLE_EQ(table[face3 + 1].posy, c.y3) << c.what;
        }
    }
    // Packed y faces start one clear distance in from the corner.
    int32_t qty = 0;
    const auto packed = layout(3, 5, qty, 64, 64, "W8", 10);
    EXPECT_DOUBLE_EQ(packed[7].posy, 17);  // the first of three
    EXPECT_DOUBLE_EQ(packed[8].posy, 37);  // the middle one, counted from the far end
    EXPECT_DOUBLE_EQ(packed[9].posy, 47);
}

TEST(ColumnLayout, FewerThanTwoBarsAFaceDividesByNothing) {
    for (int32_t n : {0, 1}) {
        int32_t qty = 5;
        std::vector<Colbarrecord> table(4);
        EXPECT_NO_THROW(functioncodes::colmbarpositions(table, true, 64, 64, 6, qty, 8, 8, n, 2, 4, "", 0, 0, false, 0));
        for (std::size_t i = 1; i < table.size(); ++i) {
            EXPECT_TRUE(std::isfinite(table[i].posx)) << n << " " << i;
            EXPECT_TRUE(std::isfinite(table[i].posy)) << n << " " << i;
        }
        EXPECT_EQ(qty, 0);
    }
}

}  // namespace
