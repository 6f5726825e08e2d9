// The general text routines, whose exact behaviour hundreds of callers rely
// on: trimming NULs only before blanks, the blank test, case-blind
// comparison, the search-start rule of replacetext, the stop rules and
// 20-piece limit of splittext, comma fields, number pictures and column
// fitting, and the 16-bit integer conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/language/text.h"
#include "platform/files/error.h"

namespace {

using app::Variant;
using namespace std::string_literals;

TEST(Trimming, NulsGoOnlyBeforeBlanks) {
    EXPECT_EQ(app::trimnulls(Variant::null()), "");
    EXPECT_EQ(app::trimnulls(Variant()), "");
    EXPECT_EQ(app::trimnulls(""), "");
    EXPECT_EQ(app::trimnulls(std::string(20, '\0')), "");
    EXPECT_EQ(app::trimnulls("  ABC  \0\0"s), "ABC");
    EXPECT_EQ(app::trimnulls(" \0X"s), "\0X"s);      // the NUL after the leading blank remains
    EXPECT_EQ(app::trimnulls("\0\0 A B \0"s), "A B");
    EXPECT_EQ(app::trimnulls("A\0 \0"s), "A\0"s);    // a NUL before trailing blanks remains
    EXPECT_EQ(app::trimnulls("\tA\t"), "\tA\t");     // only blanks are trimmed
    EXPECT_EQ(app::trimnulls(Variant(12.5)), "12.5");
    EXPECT_EQ(app::ltrimnulls("\0 \0A"s), "\0A"s);
    EXPECT_EQ(app::rtrimnulls("A\0 \0"s), "A\0"s);
}

TEST(Trimming, BlankTest) {
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"   ", true},
        {std::string(5, '\0'), true},
        {"\0\0\0   "s, true},
        {"0", false},
        {" \0 \0 "s, false},
        {"\t", false},
    };
    for (const auto& [text, blank] : cases) EXPECT_EQ(app::isblank(text), blank) << text.size();
}

TEST(Comparison, SameTextIsTrimmedAndCaseBlind) {
    EXPECT_TRUE(app::sametext(" job1", "JOB1"));
    EXPECT_TRUE(app::sametext(" abc\0"s, "ABC"));
    EXPECT_TRUE(app::sametext("", std::string(8, '\0')));
    EXPECT_TRUE(app::sametext("  ", ""));
    EXPECT_FALSE(app::sametext("AB C", "ABC"));
    EXPECT_TRUE(app::sametext("\xe9t\xe9", "\xc9T\xc9"));  // accented letters of Windows-1252
}

TEST(Comparison, CasingOfWindows1252Letters) {
    EXPECT_EQ(app::uppercase("abz\xe0\xfe\x9a\x9c\x9e\xff"), "ABZ\xc0\xde\x8a\x8c\x8e\x9f");
    EXPECT_EQ(app::lowercase("ABZ\xc0\xde\x8a\x8c\x8e\x9f"), "abz\xe0\xfe\x9a\x9c\x9e\xff");
    // Division and multiplication signs, sharp s and micro are not letters with a pair.
    EXPECT_EQ(app::uppercase("\xf7\xdf\xb5"), "\xf7\xdf\xb5");
    EXPECT_EQ(app::lowercase("\xd7"), "\xd7");
    EXPECT_EQ(app::uppercase("1-a_{"), "1-A_{");
}

TEST(LeftChars, NeverFails) {
    EXPECT_EQ(app::leftchars("ABC", 0), "");
    EXPECT_EQ(app::leftchars("ABC", -5), "");
    EXPECT_EQ(app::leftchars("ABC", 10), "ABC");
    EXPECT_EQ(app::leftchars("ABC", 2), "AB");
}

TEST(ReplaceText, SearchStartRule) {
    struct Case {
        const char* text;
        const char* search;
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {"abbb", "ab", "a", "a"},                    // replacements re-form the search text
        {"O'Neil's", "'", "''", "O''Neil''s"},        // each inserted replacement is stepped over
        {"a b  c", " ", "  ", "a  b    c"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"abc", "b", "b", "abc"},                     // replacement equal to the search text
        {"abc", "", "x", "abc"},                      // empty search text
        {"say \"hi\"", "\"", "", "say hi"},
        {"xaab", "ab", "b", "xb"},                    // "aab" -> "ab" -> "b"
        {"none", "z", "y", "none"},
        {"", "a", "b", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::replacetext(c.text, c.search, c.replacement), c.expected) << c.text;
        std::string ref = c.text;
        app::replacetextref(ref, c.search, c.replacement);
        EXPECT_EQ(ref, c.expected) << c.text;
    }
    EXPECT_EQ(app::sqltext("a \"b\" 'c'"), "a b 'c'");
}

TEST(ReplaceText, RunawayReplacementStops) {
    // Each "ab" replaced by "bbaa" forms new ones: the text would grow without end.
    std::string out = app::replacetext("bbbaabbaab", "ab", "bbaa");
    EXPECT_LE(out.size(), 70000u);
    // A cascade that ends by itself is followed to its end.
    EXPECT_EQ(app::replacetext("aaabbbb", "ab", "baa"), "bbbb" + std::string(48, 'a'));
    EXPECT_EQ(app::replacetext("xaxbxc", "x", "yz"), "yzayzbyzc");  // ordinary growth is not cut
}

TEST(CountOccurrences, OverlapsAndEmptyTexts) {
    EXPECT_EQ(app::countoccurrences("aaa", "aa"), 2);
    EXPECT_EQ(app::countoccurrences("", "a"), 0);
    EXPECT_EQ(app::countoccurrences("", ""), 0);
    EXPECT_EQ(app::countoccurrences("abc", ""), 3);
    EXPECT_EQ(app::countoccurrences("a,b,c", ","), 2);
    EXPECT_EQ(app::countoccurrences("abcabc", "abc"), 2);
    EXPECT_EQ(app::countoccurrences("abc", "x"), 0);
}

std::vector<std::string> split(const std::string& text, size_t entries, int16_t& count,
                               const std::string& separator = ",") {
    std::vector<std::string> pieces(entries + 1, "unset");
    app::splittext(separator, text, pieces, count);
    return pieces;
}

TEST(SplitText, StopRules) {
    int16_t count = -1;
    auto p = split("A,B,,C", 6, count);
    EXPECT_EQ(count, 2);  // an empty field ends the split
    EXPECT_EQ(p[1], "A");
    EXPECT_EQ(p[2], "B");
    EXPECT_EQ(p[3], "unset");

    p = split("A, ", 6, count);
    EXPECT_EQ(count, 1);  // so does a blank remainder
    EXPECT_EQ(p[1], "A");

    p = split(" x , y", 6, count);
    EXPECT_EQ(count, 2);  // pieces keep their blanks
    EXPECT_EQ(p[1], " x ");
    EXPECT_EQ(p[2], " y");

    split(",A", 6, count);
    EXPECT_EQ(count, 0);
    split("   ", 6, count);
    EXPECT_EQ(count, 0);
    split("", 6, count);
    EXPECT_EQ(count, 0);

    p = split("solo", 4, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(p[1], "solo");
}

TEST(SplitText, TwentyPiecesAtMostAndArrayBounds) {
    std::string text = "p0";
    for (int i = 1; i <= 25; ++i) text += ",p" + std::to_string(i);
    int16_t count = 0;
    auto p = split(text, 40, count);
    EXPECT_EQ(count, 20);
    EXPECT_EQ(p[20], "p19");
    EXPECT_EQ(p[21], "unset");

    // Pieces beyond the array's end are counted but not stored.
    p = split("a,b,c,d,e,f", 4, count);
    EXPECT_EQ(count, 6);
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[4], "d");
}

TEST(SplitText, LongSeparatorSkipsOnlyItsFirstCharacter) {
    int16_t count = 0;
    auto p = split("a;;b", 4, count, ";;");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(p[1], "a");
    EXPECT_EQ(p[2], ";b");
}

TEST(CsvField, Fields) {
    EXPECT_EQ(app::csvfield("A,B,C", 3), "C");
    EXPECT_EQ(app::csvfield("A,B,C", 4), "");
    EXPECT_EQ(app::csvfield("A,B,C", 1), "A");
    EXPECT_EQ(app::csvfield("x,'y',z", 2), "y");
    EXPECT_EQ(app::csvfield("A,B,C,", 3), "C");
    EXPECT_EQ(app::csvfield("A,,C", 2), "");
    EXPECT_EQ(app::csvfield(" a , \"b,c\" ", 2), " \"b");  // no quoting
    EXPECT_EQ(app::csvfield("A,B", 0), "");
    EXPECT_EQ(app::csvfield("A,B", -1), "");
    EXPECT_EQ(app::csvfield("   ", 1), "");
    EXPECT_EQ(app::csvfield("A,B ", 2), "B ");
}

TEST(SmallConversions, DigitsCodesPluralsClasses) {
    EXPECT_EQ(app::digitsonly("a1b2-3.4"), "1234");
    EXPECT_EQ(app::digitsonly("none"), "");
    EXPECT_EQ(app::numbertocode(656667), "ABC");
    EXPECT_EQ(app::numbertocode(65), "A");
    EXPECT_EQ(app::numbertocode(6500), "");
    EXPECT_EQ(app::numbertocode(0), "");
    EXPECT_EQ(app::numbertocode(-65), "");
    EXPECT_EQ(app::numbertocode(65666768), "ABCD");
    EXPECT_EQ(app::numbertocode(2147483647), "/0$/");  // at most four characters
    EXPECT_EQ(app::pluralsuffix(1), "");
    EXPECT_EQ(app::pluralsuffix(0), "s");
    EXPECT_EQ(app::pluralsuffix(-1), "s");
    EXPECT_EQ(app::pluralsuffix(2), "s");
    EXPECT_EQ(app::nulltext(Variant::null()), "");
    EXPECT_EQ(app::nulltext(Variant(3)), "3");
    EXPECT_EQ(app::nulltext(Variant("x ")), "x ");
    EXPECT_FALSE(app::inrange(0, 10));
    EXPECT_TRUE(app::inrange(10, 10));
    EXPECT_TRUE(app::inrange(1, 10));
    EXPECT_FALSE(app::inrange(11, 10));

    const std::pair<const char*, int> classes[] = {
        {"1", 1}, {"h", 1}, {" H ", 1}, {"2", 2}, {"L", 2}, {"3", 3}, {"m", 3},
        {"", 0},  {" ", 0}, {"4", 0},   {"HL", 0},
    };
    for (const auto& [text, cls] : classes) EXPECT_EQ(app::estimatingbentclass(text), cls) << text;
}

TEST(SmallConversions, Swaps) {
    std::string a = "a", b = "b";
    app::swapstrings(a, b);
    EXPECT_EQ(a + b, "ba");
    int16_t i = 1, j = 2;
    app::swapintegers(i, j);
    EXPECT_EQ(i * 10 + j, 21);
    int32_t k = 100000, l = 3;
    app::swaplongs(k, l);
    EXPECT_EQ(k, 3);
    EXPECT_EQ(l, 100000);
}

TEST(FormatValue, NumberPictures) {
    struct Case {
        const char* text;
        const char* picture;
        const char* expected;
    };
    const Case cases[] = {
        {"0.5", "#.00", ".50"},
        {"0", "########", ""},
        {"0", "####.####", "."},
        {"24", "####.####", "24."},
        {"9.5", "####.####", "9.5"},
        {"100", "########.##", "100."},
        {"12345", "######.0", "12345.0"},
        {"6.17", "######.0", "6.2"},
        {"2.5", "#", "3"},                // the picture rounds halves away from zero
        {"0.125", "0.00", "0.13"},
        {"1.005", "0.00", "1.01"},        // on the 15-digit decimal form
        {"-2.5", "0", "-3"},
        {"-0.001", "0.00", "0.00"},       // no minus sign on a zero
        {"5", "000", "005"},
        {"1234567", "#,###,###", "1,234,567"},
        {"999", "#,###,###", "999"},
        {"1234.5", "##,###,###", "1,235"},
        {"3.14159", "#######0.00", "3.14"},
        {"0.004", "#######0.00", "0.00"},
        {"1.5", "####0.000", "1.500"},
        {"abc", "####0.00", "0.00"},
        {"12.3456789", "#####.#####", "12.34568"},
        {"99.996", "##.00", "100.00"},     // carry into the whole part
        {"123456789012", "#", "123456789012"},
        {"1E20", "#", "100000000000000000000"},
        {"5", "$#", "$5"},
        {"7", "", "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::formatvalue(c.text, c.picture), c.expected) << c.text << " " << c.picture;
}

TEST(FormatValue, RightJustifiedInThePictureWidth) {
    EXPECT_EQ(app::formatright("1.234", "##.000"), " 1.234");
    EXPECT_EQ(app::formatright("12.345", "##.000"), "12.345");
    EXPECT_EQ(app::formatright("0.5", "##.000"), "  .500");
    EXPECT_EQ(app::formatright("123.456", "##.000"), "23.456");  // a longer result loses its front
}

TEST(FitNumber, ColumnsAndMillions) {
    struct Case {
        double value;
        int16_t width;
        const char* expected;
    };
    const Case cases[] = {
        {1234, 5, " 1234"},
        {99999, 5, "99999"},
        {100000, 5, ".10M"},          // shorter than the width, not padded
        {1234567, 5, "1.23M"},
        {12345678, 5, "12.3M"},
        {123456789, 5, "123.M"},
        {1234.9, 5, " 1234"},         // the whole part, not rounded
        {-12, 5, "  -12"},
        {-123456, 5, "23456"},        // keeps the last width characters
        {0, 7, "      0"},
        {12345678, 7, "12.345M"},     // "12.3457M" cut before its M
        {150, 2, "M"},                // width 2: picture "#" of 0.00015
        {999, 3, "999"},
        {1500, 3, ".M"},
        {5, 10, "          "},        // 10^10 does not fit the 32-bit comparison
        {5, 1, "5"},
        {5, 0, ""},
        {5, -3, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(app::fitnumber(c.value, c.width), c.expected) << c.value << "/" << c.width;
    EXPECT_EQ(app::fitnumber(NAN, 4), "    ");
}

TEST(IntegerTexts, ToInteger) {
    EXPECT_EQ(app::tointeger(Variant("12.5")), 12);
    EXPECT_EQ(app::tointeger(Variant("13.5")), 14);
    EXPECT_EQ(app::tointeger(Variant(" 7 ")), 7);
    EXPECT_EQ(app::tointeger(Variant("40000")), 0);
    EXPECT_EQ(app::tointeger(Variant("32000.5")), 0);
    EXPECT_EQ(app::tointeger(Variant("40000abc")), 0);  // the reading alone decides
    EXPECT_EQ(app::tointeger(Variant(-32768)), -32768);
    EXPECT_EQ(app::tointeger(Variant()), 0);

    auto error = [](const Variant& v) {
        try {
            app::tointeger(v);
        } catch (const platform::Error& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(error(Variant("abc")), platform::errTypeMismatch);
    EXPECT_EQ(error(Variant("12abc")), platform::errTypeMismatch);
    EXPECT_EQ(error(Variant::null()), platform::errTypeMismatch);
    EXPECT_EQ(error(Variant(-40000)), platform::errOverflow);
}

TEST(IntegerTexts, IsInteger16) {
    const std::pair<Variant, int> cases[] = {
        {"12.5", 12}, {"13.5", 14},  {"40000", 0},    {"abc", 0},  {" -32000 ", -32000},
        {"-32001", 0}, {"32000", 32000}, {"12abc", 0}, {"", 0},     {Variant::null(), 0},
        {Variant(), 0}, {Variant(2.5), 2}, {Variant(-1e9), 0},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(app::isinteger16(value), expected) << value.text();
}

}  // namespace
