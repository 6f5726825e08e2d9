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

}  // namespace
