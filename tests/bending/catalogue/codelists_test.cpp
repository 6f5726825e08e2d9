// Code lists: a code set answers exactly as scanning its list text does,
// for blank- and comma-separated lists, codes of any length, and codes
// that differ only by a leading NUL or a trailing blank.
#include <gtest/gtest.h>

#include <string>

#include "bending/catalogue/codelists.h"

namespace {

TEST(Codeset, AnswersAsTheListScan) {
    const std::string_view list = "9 9B T3 36B  LONGCODE1 A";
    const bending::Codeset set(list);
    const std::string nul("\0A", 2);
    for (std::string_view code : {"9", "9B", "T3", "36B", "LONGCODE1", "A", "", " ", "9 ", "t3", "T", "36",
                                  "LONGCODE", "LONGCODE12", "B9"}) {
        EXPECT_EQ(set.contains(code), bending::namedin(list, code)) << '"' << code << '"';
    }
    EXPECT_FALSE(set.contains(nul));

    const bending::Codeset commas("555,LK9,,9F ", ',');
    EXPECT_TRUE(commas.contains("LK9"));
    EXPECT_TRUE(commas.contains("9F "));
    EXPECT_FALSE(commas.contains("9F"));
    EXPECT_FALSE(commas.contains(""));
}

// Enough codes to make the table grow several times: every one is found,
// with the value it was first given, and none that was not added.
TEST(Packedmap, FindsEveryKeyThroughGrowth) {
    bending::Packedmap<int> map;
    std::string list;
    for (int n = 0; n < 3000; ++n) {
        const std::string code = "C" + std::to_string(n);
        map.emplace(bending::packcode(code), n);
        map.emplace(bending::packcode(code), -1);  // a later row does not replace the first
        list += code + ' ';
    }
    for (int n = 0; n < 3000; ++n) {
        const int* found = map.find(bending::packcode("C" + std::to_string(n)));
        ASSERT_NE(found, nullptr) << n;
        EXPECT_EQ(*found, n);
    }
    EXPECT_EQ(map.find(bending::packcode("C3000")), nullptr);
    EXPECT_EQ(map.find(bending::packcode("")), nullptr);
    map[bending::packcode("")] = 7;  // the empty code's key is 0, which marks free places
    ASSERT_NE(map.find(0), nullptr);
    EXPECT_EQ(*map.find(0), 7);
    EXPECT_NE(map.find(bending::packcode("C1")), nullptr);

    const bending::Codeset set(list);
    for (std::string_view code : {"C0", "C2999", "C3000", "C", "c1", "C01"})
        EXPECT_EQ(set.contains(code), bending::namedin(list, code)) << code;
}

TEST(Packedmap, PlainCodesPackAsTheyAre) {
    EXPECT_EQ(bending::packplaincode("T7A"), bending::packcode("T7A"));
    EXPECT_EQ(bending::packplaincode("1234567"), bending::packcode("1234567"));
    for (std::string_view other : {"", "t7", "T7 ", " T7", "12345678", "S-1"})
        EXPECT_EQ(bending::packplaincode(other), 0u) << '"' << other << '"';
}

}  // namespace
