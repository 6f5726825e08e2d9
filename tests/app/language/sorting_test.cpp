// The program's sort: exact character codes for texts, numeric order when
// a decimal point is involved, blanks last only ascending, the companion
// array moved with its keys (and left out where it is too short), and the
// floating-value sort in true numeric order.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/language/sorting.h"

namespace {

using Keys = std::vector<std::string>;
using Companion = std::vector<int32_t>;

// Keys 1 to n (element 0 unused) with the companion 1 to n.
struct Sorted {
    Keys keys;
    Companion companion;
};

Sorted sort(const Keys& keys, bool ascending, bool blankslast = false) {
    Sorted s{{""}, {0}};
    for (size_t i = 0; i < keys.size(); ++i) {
        s.keys.push_back(keys[i]);
        s.companion.push_back(static_cast<int32_t>(i + 1));
    }
    app::sortstringsby(s.keys, s.companion, ascending, blankslast);
    s.keys.erase(s.keys.begin());
    s.companion.erase(s.companion.begin());
    return s;
}

TEST(Sorting, KeysOrder) {
    const struct {
        Keys keys;
        bool ascending;
        bool blankslast;
        Keys sorted;
    } cases[] = {
        {{"B", "a", "A"}, true, false, {"A", "B", "a"}},
        {{"B", "a", "A"}, false, false, {"a", "B", "A"}},
        {{"10", "9", "2.5"}, true, false, {"2.5", "10", "9"}},
        {{"10.0", "9", "2.5"}, true, false, {"2.5", "9", "10.0"}},
        {{" 3.5", "12.25 ", "-1."}, true, false, {"-1.", " 3.5", "12.25 "}},
        {{"C", "", "A"}, true, true, {"A", "C", ""}},
        {{"", "C", " ", "A", "B"}, true, true, {"A", "B", "C", "", " "}},
        {{"C", "", "A"}, true, false, {"", "A", "C"}},
        // Descending: blanks are ordinary texts, last because they are smallest.
        {{"", "C", "A"}, false, true, {"C", "A", ""}},
        {{"x"}, true, false, {"x"}},
        // The euro sign (80) sorts after e-acute (E9) by its character code.
        {{"\x80", "\xE9", "z"}, true, false, {"z", "\xE9", "\x80"}},
        {{"A\x80", "A\xE9", "Az"}, true, false, {"Az", "A\xE9", "A\x80"}},
        // Keys alike in their first sixteen characters, and a zero byte
        // after a shorter key's end.
        {{"ABCDEFGHIJKLMNOPQ2", "ABCDEFGHIJKLMNOPQ1", "ABCDEFGHIJKLMNOP"}, true, false,
         {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOPQ1", "ABCDEFGHIJKLMNOPQ2"}},
        {{"ABCDEFGHIJKLMNOP\x80", "ABCDEFGHIJKLMNOP\xE9", "ABCDEFGHIJKLMNOPz"}, true, false,
         {"ABCDEFGHIJKLMNOPz", "ABCDEFGHIJKLMNOP\xE9", "ABCDEFGHIJKLMNOP\x80"}},
        {{std::string("AB\0", 3), "AB\x01", "AB"}, true, false, {"AB", std::string("AB\0", 3), "AB\x01"}},
        {{"199812/31/", "200001/01/", "199101/01/"}, false, false, {"200001/01/", "199812/31/", "199101/01/"}},
    };
    for (const auto& c : cases) EXPECT_EQ(sort(c.keys, c.ascending, c.blankslast).keys, c.sorted);
}

TEST(Sorting, CompanionFollowsKeys) {
    Sorted s = sort({"C", "", "A", "B"}, true, true);
    EXPECT_EQ(s.keys, (Keys{"A", "B", "C", ""}));
    EXPECT_EQ(s.companion, (Companion{3, 4, 1, 2}));

    // sortstrings never puts blanks last.
    Keys keys{"", "C", "", "A"};
    Companion companion{0, 1, 2, 3};
    app::sortstrings(keys, companion, true);
    EXPECT_EQ(keys, (Keys{"", "", "A", "C"}));
    EXPECT_EQ(companion, (Companion{0, 2, 3, 1}));
}

TEST(Sorting, UnstableOrderOfEqualKeysIsTheShellSortsOwn) {
    // Equal numeric keys written differently show where the exchanges put them.
    Sorted s = sort({"2.0", "1", "2", "2.00", "0.5"}, true);
    EXPECT_EQ(s.keys, (Keys{"0.5", "1", "2.0", "2.00", "2"}));
    EXPECT_EQ(s.companion, (Companion{5, 2, 1, 4, 3}));
}

TEST(Sorting, ShortCompanionIsLeftOutOfTheExchangesItCannotTake) {
    Keys keys{"", "D", "C", "B", "A"};
    Companion companion{0, 1, 2};
    app::sortstringsby(keys, companion, true, false);
    EXPECT_EQ(keys, (Keys{"", "A", "B", "C", "D"}));
    EXPECT_EQ(companion.size(), 3u);

    Keys none;
    Companion empty;
    app::sortstrings(none, empty, true);
    EXPECT_TRUE(none.empty());
}

// Long lists with many equal keys (and blanks): where the exchanges leave
// each equal key, read from the companion, is pinned by a digest taken
// from the sort as the reports were set up on it.
TEST(Sorting, LongListsOfEqualKeysKeepTheShellSortsOrder) {
    const struct {
        bool ascending, blankslast;
        uint64_t digest;
    } cases[] = {{true, false, 11243692950826901516ull},
                 {true, true, 14629288393151074316ull},
                 {false, true, 6280689091764779628ull},
                 {false, false, 6280689091764779628ull}};
    const char* texts[] = {"WAREHOUSE", "", "10", "9", "A", "a", " ", "WAREHOUSE 2", "\x80", "\xE9", "B"};
    for (const auto& c : cases) {
        Keys keys{""};
        Companion companion{0};
        for (int i = 1; i <= 6000; ++i) {
            keys.push_back(texts[(i * 7 + i / 13) % 11]);
            companion.push_back(i);
        }
        app::sortstringsby(keys, companion, c.ascending, c.blankslast);
        uint64_t digest = 14695981039346656037ull;  // FNV-1a over the companion
        for (std::size_t i = 1; i < companion.size(); ++i)
            for (int b = 0; b < 4; ++b) digest = (digest ^ ((static_cast<uint32_t>(companion[i]) >> (8 * b)) & 0xff)) * 1099511628211ull;
        EXPECT_EQ(digest, c.digest) << c.ascending << c.blankslast;
    }
}

TEST(Sorting, DoublesInNumericOrder) {
    const struct {
        std::vector<double> values;
        bool ascending;
        std::vector<double> sorted;
    } cases[] = {
        {{12, 3, 100}, true, {3, 12, 100}},
        {{12.5, 13}, true, {12.5, 13}},
        {{5, -3}, true, {-3, 5}},
        {{-3, -10, 5, 0, 2.5}, true, {-10, -3, 0, 2.5, 5}},
        {{-3, -10, 5, 0, 2.5}, false, {5, 2.5, 0, -3, -10}},
        {{-1.5e-100, 1e20, -2e300}, true, {-2e300, -1.5e-100, 1e20}},
    };
    for (const auto& c : cases) {
        std::vector<double> values{0.0};
        values.insert(values.end(), c.values.begin(), c.values.end());
        app::sortdoubles(values, c.ascending);
        values.erase(values.begin());
        EXPECT_EQ(values, c.sorted);
    }
    // Values come back as read from their 15-digit texts.
    std::vector<double> values{0.0, 0.1 + 0.2, 1.0 / 3.0};
    app::sortdoubles(values, true);
    EXPECT_EQ(values[1], 0.3);
    EXPECT_EQ(values[2], 0.333333333333333);
}

}  // namespace
