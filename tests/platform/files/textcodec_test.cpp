// Windows-1252 <-> UTF-8 conversion and line splitting: every byte of the
// code page survives a round trip, characters outside it become "?", and
// lines split on CR LF, LF and lone CR while joinlines writes CR LF.
#include <gtest/gtest.h>

#include "platform/files/textcodec.h"

using namespace platform;

TEST(TextCodec, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    std::string utf8 = utf8from1252(all);
    EXPECT_TRUE(isvalidutf8(utf8));
    EXPECT_EQ(cp1252fromutf8(utf8), all);
}

TEST(TextCodec, KnownCharacters) {
    struct Case {
        std::string cp1252, utf8;
    } cases[] = {
        {"abc", "abc"},
        {"\x80", "\xE2\x82\xAC"},         // euro sign
        {"\xE9", "\xC3\xA9"},             // e acute
        {"\x96", "\xE2\x80\x93"},         // en dash
        {"\x9F", "\xC5\xB8"},             // Y diaeresis
        {"3\xBD\"", "3\xC2\xBD\""},       // one half
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8from1252(c.cp1252), c.utf8) << c.utf8;
        EXPECT_EQ(cp1252fromutf8(c.utf8), c.cp1252) << c.utf8;
    }
}

TEST(TextCodec, UnmappableAndMalformedBecomeQuestionMarks) {
    EXPECT_EQ(cp1252fromutf8("a\xE6\x97\xA5z"), "a?z");         // CJK character
    EXPECT_EQ(cp1252fromutf8("\xF0\x9F\x98\x80"), "?");          // emoji
    EXPECT_EQ(cp1252fromutf8("a\xFF" "b"), "a?b");               // not UTF-8
    EXPECT_EQ(cp1252fromutf8("\xC3"), "?");                       // truncated
    EXPECT_EQ(cp1252fromutf8("\xC0\xAF"), "??");                  // overlong
    EXPECT_FALSE(isvalidutf8("\xED\xA0\x80"));                    // surrogate
}

TEST(TextCodec, CaseFolding) {
    EXPECT_TRUE(samefold1252("Parms.txt", "PARMS.TXT"));
    EXPECT_TRUE(samefold1252("b\xE4r", "B\xC4R"));                // a/A diaeresis
    EXPECT_TRUE(samefold1252("\x9A\xFF", "\x8A\x9F"));            // s caron, y diaeresis
    EXPECT_FALSE(samefold1252("\xF7", "\xD7"));                   // divide vs multiply
    EXPECT_FALSE(samefold1252("ab", "abc"));
}

TEST(TextCodec, SplitLinesAcceptsEveryLineEnd) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(splitlines(""), Lines{});
    EXPECT_EQ(splitlines("a\r\nb\r\n"), (Lines{"a", "b"}));
    EXPECT_EQ(splitlines("a\nb\n"), (Lines{"a", "b"}));
    EXPECT_EQ(splitlines("a\rb\r"), (Lines{"a", "b"}));
    EXPECT_EQ(splitlines("a\r\n\r\nb"), (Lines{"a", "", "b"}));   // blank line kept, last unended
    EXPECT_EQ(splitlines("a\n\rb"), (Lines{"a", "", "b"}));       // LF then CR is two ends
    EXPECT_EQ(splitlines("\r\n"), (Lines{""}));
}

TEST(TextCodec, JoinLinesWritesCrLf) {
    EXPECT_EQ(joinlines({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(joinlines({}), "");
    EXPECT_EQ(joinlines(splitlines("x\ny\rz")), "x\r\ny\r\nz\r\n");
}
