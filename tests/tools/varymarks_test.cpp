// The marks of a varying group from the marks of its two end lines.
#include "tools/groups/varymarks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/apptest.h"

namespace {

class VaryMarks : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().core.sizeimperial = true;
        app::state().core.lengthimperial = true;
    }
    // The marks of lines 1 to n, the two end marks passed along as the
    // expansion does; the ends as they stand afterwards.
    static std::vector<std::string> series(std::string first, std::string last, int16_t n, int32_t r = 0,
                                           std::string* lastafter = nullptr) {
        std::vector<std::string> marks;
        for (int16_t i = 1; i <= n; ++i) marks.push_back(tools::varymarkseries(first, last, i, n, r ? r : n));
        if (lastafter) *lastafter = last;
        return marks;
    }
};

using Marks = std::vector<std::string>;

TEST_F(VaryMarks, SeriesFromTheEndMarks) {
    struct Case {
        const char* first;
        const char* last;
        int16_t n;
        Marks want;
    } cases[] = {
        {"5A12", "5A20", 9, {"5A12", "5A13", "5A14", "5A15", "5A16", "5A17", "5A18", "5A19", "5A20"}},
        {"512", "520", 3, {"512", "516", "520"}},
        {"520", "512", 9, {"520", "519", "518", "517", "516", "515", "514", "513", "512"}},
        {"5A20", "5A12", 5, {"5A20", "5A18", "5A16", "5A14", "5A12"}},
        {"B1", "", 3, {"B1-1", "B1-2", "B1-3"}},
        {"BA", "AB", 2, {"BA", "AB"}},
        {"BA", "AD", 3, {"BA", "BB", "AD"}},  // each letter steps its own way, whole steps
        {"", "", 2, {"", ""}},
        {"ABCDEFGH", "", 2, {"XX-1", "XX-2"}},
        // The shared ending is set aside and put back after the long-mark rule.
        {"ABCDEFGH1-Z", "ABCDEFGH9-Z", 2, {"XX-1-Z", "XX-2-Z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " to " + c.last);
        EXPECT_EQ(series(c.first, c.last, c.n), c.want);
    }

    Marks twelve;
    for (int i = 1; i <= 12; ++i) twelve.push_back(std::string("B1-") + (i < 10 ? "0" : "") + std::to_string(i));
    EXPECT_EQ(series("B1", "", 12), twelve);
    for (std::string& m : twelve) m.replace(0, 3, "A5-0");
    EXPECT_EQ(series("A5-001", "", 12), twelve);
}

TEST_F(VaryMarks, NumbersThatDoNotFitMoveTheFarEnd) {
    std::string last;
    EXPECT_EQ(series("512", "520", 5, 0, &last), (Marks{"512", "513", "514", "515", "516"}));
    EXPECT_EQ(last, "516");
    EXPECT_EQ(series("520", "512", 5, 0, &last), (Marks{"516", "515", "514", "513", "512"}));
    EXPECT_EQ(last, "512");
}

TEST_F(VaryMarks, ALetterBehindTheNumbersStepsWithThem) {
    std::string last;
    EXPECT_EQ(series("512A", "516a", 5), (Marks{"512A", "513A", "514A", "515A", "516A"}));
    // Even steps where the numbers do not fit one a line; the ends stay.
    EXPECT_EQ(series("512A", "520A", 5, 0, &last), (Marks{"512A", "514A", "516A", "518A", "520A"}));
    EXPECT_EQ(last, "520A");
    // Lines dropped from a group of 9 numbered 1A to 9A: the kept lines
    // count on from the first.
    EXPECT_EQ(series("1A", "9A", 5, 9), (Marks{"1A", "2A", "3A", "4A", "5A"}));
    EXPECT_EQ(series("1A", "9A", 5), (Marks{"1A", "3A", "5A", "7A", "9A"}));
}

TEST_F(VaryMarks, NumberLetterAndPartRoutines) {
    EXPECT_EQ(tools::marknumberseries(12, 20, 2, 9), "13");
    EXPECT_EQ(tools::marknumberseries(1, 12, 2, 12), "02");
    EXPECT_EQ(tools::marknumberseries(5, 5, 3, 9), "5");
    EXPECT_EQ(tools::marknumberseries(20, 12, 3, 5), "16");
    EXPECT_EQ(tools::markletterseries("BA", "AB", 2, 2), "AB");
    EXPECT_EQ(tools::markletterseries("AB", "A", 2, 2), "A");  // a blank is left out

    struct Case {
        const char* mark;
        int32_t leading;
        const char* middle;
        int32_t trailing;
    } cases[] = {
        {"5A12", 5, "A", 12}, {"A5-001", 0, "A5-", 1}, {"512", 512, "", 0}, {"12AB", 12, "AB", 0}, {"", 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        int32_t leading = -1, trailing = -1;
        std::string middle = "?";
        tools::splitmarkparts(c.mark, leading, middle, trailing);
        EXPECT_EQ(leading, c.leading);
        EXPECT_EQ(middle, c.middle);
        EXPECT_EQ(trailing, c.trailing);
    }
}

TEST_F(VaryMarks, ANumberBeyond32BitsIsRefused) {
    std::string first = "A99999999999", last = "A99999999990";
    EXPECT_THROW(tools::varymarkseries(first, last, 2, 3, 3), tools::Marknumbertoolarge);
    first = "12";
    last = "99999999999";
    EXPECT_THROW(tools::varymarkseries(first, last, 2, 3, 3), tools::Marknumbertoolarge);
}

}  // namespace
