// Mark parsing, sort keys, automatic marks and the next mark (N and NN).
// Guards: the number of a mark ignores size digits, letters, coating
// letters and dash tails; the next mark continues the highest number of the
// same size (N) or of any size (NN) and keeps the number's width; marks with
// GB/CB/EB/DB and automatic tie marks are never numbered; automatic marks
// follow the mark numbering mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "bending/marks/marks.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

// Fixture with imperial sizes and lengths, so the leading digits of a mark are the bar number: 5
// for #5, 10 for #10. Tests of other modes switch the flags in their own bodies.
class MarksTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().core.sizeimperial = true;
        app::state().core.lengthimperial = true;
    }
    // A bar list of bent lines (size, mark), line n at index n.
    static std::vector<Barline> bentlist(const std::vector<std::pair<std::string, std::string>>& lines) {
        // Index 0 stays an empty line, as the bar list counts from 1.
        std::vector<Barline> list(1);
        for (const auto& [size, mark] : lines) list.push_back(BarlineBuilder().size(size).type("17").mark(mark));
        return list;
    }
};

// Checks the small parsers one by one, since the next mark depends on them agreeing about where
// the number of a mark lies.
TEST_F(MarksTest, ParsersReadThePartsOfAMark) {
    struct Strip { std::string in, out; };
    // The cut starts at a letter that stands right before a dash: 501E-2 becomes 501. A digit
    // before the dash (501-2) or a missing dash (501E) leaves the mark alone, and so does E-2,
    // where nothing would remain.
    for (const Strip& c : std::vector<Strip>{{"501E-2", "501"}, {"501e-2", "501"}, {"5F-1", "5"}, {"501-2", "501-2"},
                                             {"E-2", "E-2"}, {"501E", "501E"}, {"AB", "AB"}}) {
        std::string t = c.in;
        bending::stripcoatingsuffix(t);
        EXPECT_EQ(t, c.out) << c.in;
    }
    // The result is a position counted from 1: where digits begin after a letter. In 5A01 that is
    // the 0 at position 3. It is 0 when no digit follows a letter, as in 501A.
    EXPECT_EQ(bending::letternumberstart("5A01"), 3);
    EXPECT_EQ(bending::letternumberstart("501A"), 0);
    EXPECT_EQ(bending::letternumberstart("A503"), 2);
    EXPECT_EQ(bending::letternumberstart("5A01E-2"), 3);

    struct Span { std::string in, trimmed; int32_t start, end; };
    // Start and end count from 1 in the trimmed text, and the end is included. It stops before a
    // dash (501-2 ends at 3) but takes in a trailing letter (A01B ends at 4). Without digits both
    // point at the last character, and for empty text both are 0.
    for (const Span& c : std::vector<Span>{{"A01B", "A01B", 2, 4}, {" 501-2  ", "501-2", 1, 3}, {"5A01", "5A01", 3, 4},
                                           {"ABC", "ABC", 3, 3}, {"", "", 0, 0}}) {
        std::string t = c.in;
        // Starts at -1, so the 0 expected for empty text must really have been written.
        int32_t s = -1, e = -1;
        bending::marknumberspan(t, s, e);
        EXPECT_EQ(t, c.trimmed);
        EXPECT_EQ(s, c.start) << c.in;
        EXPECT_EQ(e, c.end) << c.in;
    }

    struct Num { std::string mark; int32_t n; };
    // Size digits are dropped: one in 501, two in 1003. A503 has no size in front of its letter,
    // so all of 503 is the number. Marks without digits give 0.
    for (const Num& c : std::vector<Num>{{"501", 1}, {"1003", 3}, {"5A01", 1}, {"501-2", 1}, {"A503", 503},
                                         {"501E-2", 1}, {"5a09", 9}, {"", 0}, {"ABC", 0}, {"1A", 1}})
        EXPECT_EQ(bending::marknumber(c.mark), c.n) << c.mark;
}

// How much is cut depends on the size mode. A01 is untouched with imperial sizes, loses one
// character with hard metric and gives 1 with soft metric. Where nothing is cut the text comes
// back with its leading blank.
TEST_F(MarksTest, MarkWithoutSizeFollowsTheSizeMode) {
    EXPECT_EQ(bending::markwithoutsize("501"), "01");
    EXPECT_EQ(bending::markwithoutsize("1003"), "03");
    EXPECT_EQ(bending::markwithoutsize(" A01"), " A01");  // returned as passed
    EXPECT_EQ(bending::markwithoutsize("1A"), "1A");
    app::state().core.sizeimperial = false;
    app::state().core.sizehardmetric = true;
    EXPECT_EQ(bending::markwithoutsize("1501"), "01");
    EXPECT_EQ(bending::markwithoutsize("A01"), "01");
    EXPECT_EQ(bending::markwithoutsize("601"), "01");
    // Hard metric is switched off before soft metric goes on, so only one size mode is set at a
    // time.
    app::state().core.sizehardmetric = false;
    app::state().core.sizesoftmetric = true;
    EXPECT_EQ(bending::markwithoutsize("A01"), "1");
}

// Each key is 8 characters wide. AB-12 has 3 characters up to the dash, so 12 is filled with zeros
// to 5 digits, and in a text sort AB-00009 comes before AB-00012. Marks with no dash, a leading
// dash or nothing after the dash are only padded with blanks.
TEST_F(MarksTest, SortKeyWidensTheNumberAfterADash) {
    EXPECT_EQ(bending::marksortkey("AB-12"), "AB-00012");
    EXPECT_EQ(bending::marksortkey("501"), "501     ");
    EXPECT_EQ(bending::marksortkey("-12"), "-12     ");
    EXPECT_EQ(bending::marksortkey("AB-"), "AB-     ");
    EXPECT_EQ(bending::marksortkey(" 5-1 "), "5-000001");
}

TEST_F(MarksTest, NextMarkWithinAndAcrossSizes) {
    struct Case {
        // The marks already in the list. The line to be numbered is added after them.
        std::vector<std::pair<std::string, std::string>> others;
        std::string size;
        bool within;
        std::string expected;
    };
    // An example: after 503 a #10 line with NN takes number 3, adds 1, keeps two digits and puts
    // its own size in front, giving 1004. The width follows the old number, so 5009 becomes 5010
    // and 509 becomes 510. With N, marks of other sizes are ignored, so a #5 after 601 starts at
    // 501. Letters of the best mark are carried over, as in 10A06 from 5A05, but a dash tail is
    // dropped.
    const std::vector<Case> cases = {
        {{{"#6", "601"}, {"#6", "602"}, {"#4", "401"}}, "#6", true, "603"},
        {{{"#6", "601"}, {"#6", "602"}, {"#4", "401"}}, "#4", true, "402"},
        {{{"#6", "601"}, {"#6", "602"}, {"#4", "401"}}, "#6", false, "603"},
        {{{"#6", "601"}, {"#6", "602"}, {"#4", "401"}}, "#4", false, "403"},
        {{}, "#5", true, "501"},
        {{}, "#5", false, "501"},
        {{{"#6", "601"}}, "#5", true, "501"},
        {{{"#5", "5A09"}}, "#5", true, "5A10"},
        {{{"#5", "5A01"}}, "#5", true, "5A02"},
        {{{"#5", "503"}}, "#3", false, "304"},
        {{{"#5", "503"}}, "#10", false, "1004"},
        {{{"#10", "1003"}}, "#5", false, "504"},
        {{{"#10", "10A05"}}, "#4", false, "4A06"},
        {{{"#5", "5A05"}}, "#10", false, "10A06"},
        {{{"#5", "509"}}, "#5", true, "510"},
        {{{"#5", "5009"}}, "#5", true, "5010"},
        {{{"#5", "501-2"}}, "#5", true, "502"},
        {{{"#5", "501E-2"}}, "#5", true, "502"},
        {{{"#5", "502A"}}, "#5", true, "503A"},
        // Hand-made stirrup marks are never the best line.
        {{{"#5", "501"}, {"#5", "5DB09"}, {"#5", "5CB9"}, {"#5", "509EB"}, {"#5", "GB509"}}, "#5", true, "502"},
        // Equal numbers: the first line in list order is the best.
        {{{"#5", "5A02"}, {"#5", "502"}}, "#5", true, "5A03"},
        {{{"#5", "502"}, {"#5", "5A02"}}, "#5", true, "503"},
        // A size/grade without a leading number is size 0.
        {{}, "BAR", true, "001"},
        {{{"5-60", "503"}}, "5-60", true, "504"},
    };
    for (const Case& c : cases) {
        std::vector<Barline> list = bentlist(c.others);
        // The unmarked line goes last, so ubound(list) is its index, also when there are no other
        // lines.
        list.push_back(BarlineBuilder().size(c.size).type("17"));
        EXPECT_EQ(bending::marknextnumber(list, app::ubound(list), c.within), c.expected)
            << c.size << (c.within ? " N" : " NN") << " after " << (c.others.empty() ? "" : c.others.back().second);
    }
}

// The same 502E is read in two ways. As an ordinary tail the E is carried over to 503E. With
// opt355 on it is a coating letter that belongs to the coated line, and the new line has no
// coating, so the result is 503.
TEST_F(MarksTest, NextMarkCoatingSuffixMode) {
    std::vector<Barline> list = bentlist({{"#5", "502E"}});
    list.push_back(BarlineBuilder().size("#5").type("17"));
    // Without the suffix mode the E is a tail like any letter.
    EXPECT_EQ(bending::marknextnumber(list, 2, true), "503E");
    app::state().settings.opt355 = true;
    EXPECT_EQ(bending::marknextnumber(list, 2, true), "503");
}

TEST_F(MarksTest, NextMarkNeverFailsOnABadIndex) {
    std::vector<Barline> list = bentlist({{"#5", "501"}});
    // The size step fails, so the line counts as size 0.
    EXPECT_EQ(bending::marknextnumber(list, 7, true), "001");
    EXPECT_EQ(bending::marknextnumber(std::vector<Barline>{}, 1, false), "001");
}

// Adds the default material table, since automatic marks need a size the table knows: a #5
// qualifies below and ZZ does not.
class AutomarkTest : public MarksTest {
protected:
    void SetUp() override {
        MarksTest::SetUp();
        app::state().core.materialtable = app::defaultmaterialtable();
        // Has to follow the assignment, as the function takes no table and works on the one in the
        // state.
        app::countmaterials();
    }
    // Puts the line at index 1 of a fresh list. The length mode is read at the time of the call,
    // so a test can switch it between two calls.
    std::string automark(const Barline& line) {
        std::vector<Barline> list(1);
        list.push_back(line);
        return bending::lineautomark(list, 1, app::state().core.lengthimperial);
    }
    // Imperial lengths are held in quarter inches: 48 to the foot and 4 to the inch. 25 feet 7.5
    // inches is 1200 + 30 = 1230.
    static int32_t feetinches(int feet, double inches) { return feet * 48 + static_cast<int32_t>(inches * 4); }
};

// With opt242 at 1 a straight bar is marked by its length: 5 for the size, 25 for the feet, a
// dash, 07 for the inches and a closing 2 for the half inch. Whole inches have no third digit, as
// in 505-06.
TEST_F(AutomarkTest, LengthMarksOfStraightBars) {
    app::state().settings.opt242 = 1;
    EXPECT_EQ(automark(BarlineBuilder().size("#5").taglen(feetinches(25, 7.5))), "525-072");
    EXPECT_EQ(automark(BarlineBuilder().size("#5").taglen(feetinches(5, 6))), "505-06");
    EXPECT_EQ(automark(BarlineBuilder().size("#10").taglen(feetinches(5, 6))), "1005-06");
    EXPECT_EQ(automark(BarlineBuilder().size("#5").taglen(feetinches(0, 6))), "500-06");
    // Not qualifying: 100 feet, a bent bar, an unknown size.
    EXPECT_EQ(automark(BarlineBuilder().size("#5").taglen(4800).mark("X1")), "X1");
    EXPECT_EQ(automark(BarlineBuilder().size("#5").taglen(400).type("17").mark("501")), "501");
    // A line that does not qualify keeps its mark, but a mark that is just a dash comes back
    // empty.
    EXPECT_EQ(automark(BarlineBuilder().size("ZZ").taglen(400).mark("-")), "");
    app::state().core.lengthimperial = false;
    EXPECT_EQ(automark(BarlineBuilder().size("#5").taglen(400).mark("501")), "501");
}

// With opt242 at 2 a tie is marked by size, T, and its B and C in whole inches: 40 / 4 = 10 and 96
// / 4 = 24 give 4T1024. 42 / 4 = 10.5 becomes 11, and 441 / 4 = 110.25 leaves the two digits 10.
TEST_F(AutomarkTest, StirrupAndTieMarks) {
    app::state().settings.opt242 = 2;
    EXPECT_EQ(automark(BarlineBuilder().size("#4").type("T1").dim('B', 40).dim('C', 96)), "4T1024");
    EXPECT_EQ(automark(BarlineBuilder().size("#4").type("T1").dim('B', 24).dim('C', 441)), "4T0610");
    EXPECT_EQ(automark(BarlineBuilder().size("#4").type("S2").dim('B', 42).dim('C', 96)), "4T1124");
    // Without a B dimension there is no automatic mark and 401 stays. A hand-made CB1 is kept even
    // though both dimensions are there.
    EXPECT_EQ(automark(BarlineBuilder().size("#4").type("T1").dim('C', 96).mark("401")), "401");
    EXPECT_EQ(automark(BarlineBuilder().size("#4").type("T1").dim('B', 40).dim('C', 96).mark("CB1")), "CB1");
    EXPECT_EQ(automark(BarlineBuilder().size("#4").type("17").dim('B', 40).dim('C', 96).mark("401")), "401");
    // Metric lengths are taken in whole inches too.
    app::state().core.lengthimperial = false;
    app::state().core.lengthmetric = true;
    // 250 mm is 9.84 inches and 610 mm is 24.02, which round to the same 10 and 24 as the imperial
    // bar.
    EXPECT_EQ(automark(BarlineBuilder().size("#4").type("T1").dim('B', 250).dim('C', 610)), "4T1024");
}

// The E is appended to the mark the line already has. The second line, without ep, shows that
// opt355 alone adds nothing.
TEST_F(AutomarkTest, CoatingSuffixOnAnEpoxyLineOfAPlainRelease) {
    app::state().settings.opt355 = true;
    EXPECT_EQ(automark(BarlineBuilder().size("#5").type("17").ep("E").mark("501")), "501E");
    EXPECT_EQ(automark(BarlineBuilder().size("#5").type("17").mark("501")), "501");
}

TEST_F(AutomarkTest, NextMarkTakesTheAutomaticMarkFirstAndSkipsAutomaticTieMarks) {
    app::state().settings.opt242 = 2;
    std::vector<Barline> list(1);
    list.push_back(BarlineBuilder().size("#4").type("T1").dim('B', 40).dim('C', 96).mark("4T1024"));
    list.push_back(BarlineBuilder().size("#4").type("17").mark("401"));
    list.push_back(BarlineBuilder().size("#4").type("T1").dim('B', 40).dim('C', 96));
    list.push_back(BarlineBuilder().size("#4").type("17"));
    EXPECT_EQ(bending::marknextnumber(list, 3, true), "4T1024");
    // 4T1024 reads as number 1024 but is an automatic mark.
    EXPECT_EQ(bending::marknextnumber(list, 4, true), "402");

    app::state().settings.opt242 = 1;
    // 400 quarter inches is 8 feet 4 inches, so 408-04 is the automatic length mark of this line.
    // Read as a hand-made mark its number 8 would beat 401 and lead to 409.
    list[1] = BarlineBuilder().size("#4").taglen(400).mark("408-04");
    EXPECT_EQ(bending::marknextnumber(list, 4, true), "402");
}

}  // namespace
