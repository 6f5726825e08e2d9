// The constant tables of the bend-type catalogue: every code listed once,
// the counts each table promises, and letter texts made only of dimension
// letters, each at most once.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bending/catalogue/bendgroups.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/dimensions/dimletters.h"
#include "bending/catalogue/symmetric.h"

namespace {

// Splits a table's text at blanks and returns owned strings. Runs of blanks, and blanks at either
// end, give no empty words: "9  9B " yields 9 and 9B. An empty text yields nothing, so loops over
// an unused column make no checks.
std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) out.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// Letters of the dimension order, none twice.
bool validletters(std::string_view letters) {
    // A repeated letter fails at its second insert, and an empty text fails at the end. The order
    // of the letters is not checked.
    std::set<char> seen;
    for (char c : letters)
        if (bending::dimletterorder.find(c) == std::string_view::npos || !seen.insert(c).second) return false;
    return !letters.empty();
}

// The caller owns the set, so passing the same one for several rows also catches a code repeated
// in another row. The count includes duplicates, which are reported by the expectation inside.
template <class Range>
std::size_t uniquecount(const Range& codes, std::set<std::string>& seen) {
    std::size_t n = 0;
    for (const auto& c : codes) {
        EXPECT_TRUE(seen.insert(std::string(c)).second) << "listed twice: " << c;
        ++n;
    }
    return n;
}

TEST(BendTables, ListedCodesAreUnique) {
    std::set<std::string> seen;
    EXPECT_EQ(uniquecount(bending::listedbendcodes(), seen), 280u);
}

TEST(BendTables, LetterTextsListEachCodeOnceWithValidLetters) {
    std::set<std::string> seen;
    std::size_t count = 0;
    for (const auto& row : bending::listeddimletters()) {
        EXPECT_TRUE(validletters(row.letters)) << row.letters;
        count += uniquecount(words(row.codes), seen);
    }
    // 348 codes, with T3 and 46 answered apart.
    EXPECT_EQ(count, 348u);
    EXPECT_FALSE(seen.count("T3"));
    EXPECT_FALSE(seen.count("46"));
}

TEST(BendTables, GroupListsAreUnique) {
    // Each group has its own set because a code may belong to both, as 6A does.
    std::set<std::string> two, three;
    EXPECT_EQ(uniquecount(bending::bendtypegroup2codes(), two), 161u);
    EXPECT_EQ(uniquecount(bending::bendtypegroup3codes(), three), 19u);
}

TEST(BendTables, TrianglesAreThreeValidLetters) {
    std::set<std::string> seen;
    std::size_t count = 0, alternate = 0;
    for (const auto& row : bending::builtinparts()) {
        const auto codes = words(row.codes);
        count += uniquecount(codes, seen);
        // A text of three characters is one triangle, and a longer one holds several. This picks
        // rows with a single normal triangle and more than one in the alternate set, counting
        // their codes, not the rows.
        if (row.alternate.size() > 3 && row.items.size() == 3) alternate += codes.size();
        for (std::string_view items : {row.items, row.alternate, row.option101}) {
            for (const auto& triangle : words(items)) {
                EXPECT_EQ(triangle.size(), 3u) << row.codes;
                EXPECT_TRUE(validletters(triangle)) << triangle;
            }
            EXPECT_LE(words(items).size(), 5u);
        }
    }
    EXPECT_EQ(count, 163u);
    EXPECT_EQ(alternate, 44u);  // the row that gains AHK with the alternate set
}

TEST(BendTables, SymmetricTwinsAreLetterPairs) {
    std::set<std::string> seen;
    for (const auto& row : bending::symmetricrows()) {
        uniquecount(words(row.codes), seen);
        for (const auto& pair : words(row.pairs)) {
            // The assertion ends the test at the first text that isn't two characters long;
            // validletters then also rejects a letter paired with itself, such as AA.
            ASSERT_EQ(pair.size(), 2u);
            EXPECT_TRUE(validletters(pair)) << pair;
        }
    }
}

}  // namespace
