// Field-bend and critical-dimension marks on dimension texts.
#include "tools/fields/fbcrmarker.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the marker call over a table of texts and compares what was appended. The size of a code
// splits into hundreds and remainder, as 305 into 3 and 5, and either one may equal the position;
// a positive code then appends FB, a negative one CR.
TEST(FbcrMarker, MarksThePackedPositions) {
    struct Case {
        std::string text;
        int position;
        int16_t code;
        bool shortform;
        std::string result;
    };
    // With shortform the four characters of 1200 still take both letters, while the longer texts
    // here, blanks counted, get one.
    const Case cases[] = {
        {"   100 ", 3, 305, false, "   100 FB"}, {"   100 ", 5, 305, false, "   100 FB"},
        {"   100 ", 4, 305, false, "   100 "},   {"1200", 1, -102, false, "1200CR"},
        {"1200", 12, 1200, false, "1200FB"},     {"1200", 2, 1200, false, "1200"},
        {"1200", 3, 0, false, "1200"},           {"   100 ", 3, 305, true, "   100 F"},
        {"1200", 2, -102, true, "1200CR"},        {"12000", 2, -102, true, "12000C"},
        {"x", 68, -32768, false, "xCR"},  // 327 and 68 from the lowest code
        {"1200", 7, -7, false, "1200CR"},  {"1200", 0, -7, false, "1200CR"}, {"1200", 6, -7, false, "1200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " " + std::to_string(c.position) + " " + std::to_string(c.code));
        std::string text = c.text;
        tools::appendfbcrmarker(text, c.position, c.code, c.shortform);
        EXPECT_EQ(text, c.result);
    }
}

}  // namespace
