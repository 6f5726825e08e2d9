// The small bar-line routines: recut rule, text keys, safe conversions and
// the clearing of function and comment lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/units/defaultmaterials.h"
#include "app/state/state.h"
#include "functioncodes/engine/barlinesupport.h"
#include "functioncodes/engine/functionlines.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

class BarlineSupport : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.lengthimperial = true;
        core.sizeimperial = true;
        core.materialtable = app::defaultmaterialtable();
        core.materialcount = 43;
    }
};

// uptolastdigit cuts what follows the last digit, so 12AB gives 12. Text whose only digit is its
// first character stays whole, as does text without digits: 1AB and ABC come back unchanged.
TEST(BarlineText, DigitKeys) {
    struct Case {
        std::string in, upto;
    } cases[] = {{"12AB", "12"}, {"A1B", "A1"}, {"1AB", "1AB"}, {"ABC", "ABC"},
                 {"B12  ", "B12"}, {"B1 2X ", "B1 2"}, {"", ""}, {"1", "1"}};
    for (const auto& c : cases) EXPECT_EQ(functioncodes::uptolastdigit(c.in), c.upto) << c.in;
    EXPECT_EQ(functioncodes::fromfirstdigit("REL-07"), "07");
    EXPECT_EQ(functioncodes::fromfirstdigit("ABC"), "ABC");
}

// The limits are plus and minus 2000000000, both included. Beyond them the result is 0, not the
// nearest limit. Text must be a number throughout, apart from blanks around it, and null or empty
// values also give 0.
TEST(BarlineText, SafeLongValue) {
    EXPECT_EQ(functioncodes::safelongvalue(2000000000), 2000000000);
    EXPECT_EQ(functioncodes::safelongvalue(-2000000000), -2000000000);
    EXPECT_EQ(functioncodes::safelongvalue(2000000001), 0);
    EXPECT_EQ(functioncodes::safelongvalue(-2000000001.0), 0);
    EXPECT_EQ(functioncodes::safelongvalue(1e300), 0);
    EXPECT_EQ(functioncodes::safelongvalue(" 42 "), 42);
    EXPECT_EQ(functioncodes::safelongvalue("12AB"), 0);
    EXPECT_EQ(functioncodes::safelongvalue("3000000000"), 0);
    EXPECT_EQ(functioncodes::safelongvalue(app::Variant::null()), 0);
    EXPECT_EQ(functioncodes::safelongvalue(app::Variant{}), 0);
}

// Each character adds its two-digit character code after trimming and upper-casing: A is 65 and B
// is 66, so AB gives 6566. Four characters reach at most 90909090 for ZZZZ, but a fifth would put
// 65 in front of eight digits, beyond 32 bits.
TEST(BarlineText, CodesToNumber) {
    struct Case {
        std::string in;
        int32_t out;
    } cases[] = {{"AB", 6566},          {"", 0},          {" ab ", 6566},   {"A", 65},
                 {"ABCD", 65666768},    {"ZZZZ", 90909090},
                 // The fifth character from the end would overflow: the last four stand.
                 {"ABCDE", 66676869}, {"ABCDEFG", 68697071}};
    for (const auto& c : cases) EXPECT_EQ(functioncodes::textcodestonumber(c.in), c.out) << c.in;
}

// Only text longer than seven characters is changed: it is trimmed, then filled with blanks on the
// left to seven. So 25-0 stays short, and 123456789 keeps all nine characters because it has no
// blanks to lose.
TEST(BarlineText, RightJustifySeven) {
    struct Case {
        std::string in, out;
    } cases[] = {{"  25-072", " 25-072"}, {"123456789", "123456789"}, {"25-0", "25-0"},
                 {"A       ", "      A"}, {" 1234567 ", "1234567"}, {"        ", "       "}};
    for (const auto& c : cases) EXPECT_EQ(functioncodes::rightjustifyseven(c.in), c.out) << "[" << c.in << "]";
}

TEST(BarlineText, SmallTests) {
    EXPECT_TRUE(functioncodes::isblankornone(" none "));
    EXPECT_TRUE(functioncodes::isblankornone("   "));
    EXPECT_FALSE(functioncodes::isblankornone("NONE1"));
    // The second argument picks the size system: the last small size is 5 with 1 and 15 with 0.
    EXPECT_TRUE(functioncodes::issmallbarsize(5, 1));
    EXPECT_FALSE(functioncodes::issmallbarsize(6, 1));
    EXPECT_TRUE(functioncodes::issmallbarsize(15, 0));
    EXPECT_FALSE(functioncodes::issmallbarsize(16, 0));
}

TEST_F(BarlineSupport, SecondWholeInchOptionGivesWayToQuarterInchJobs) {
    app::state().settings.opt016 = true;
    EXPECT_TRUE(functioncodes::secondwholeinchoption());
    app::state().core.jobqtrflag = true;
    EXPECT_FALSE(functioncodes::secondwholeinchoption());
}

TEST_F(BarlineSupport, FindsMacroByNameFromColumn81) {
    auto& macros = app::state().datafiles.macroformulas;
    macros.assign(4, std::string(100, ' '));
    // Index 80 is column 81. Both entries fit the name when case is ignored, and the lower index
    // has to win; 0 means not found.
    macros[2].replace(80, 5, "WALL1");
    macros[3].replace(80, 5, "wall1");
    EXPECT_EQ(functioncodes::findmacroformula("Wall1"), 2);
    EXPECT_EQ(functioncodes::findmacroformula("WALL2"), 0);
}

TEST_F(BarlineSupport, StripsCaretMarks) {
    Barline line = BarlineBuilder().note("AT ^GRID^ 4");
    line.commentexpanded = "NO MARKS";
    EXPECT_TRUE(functioncodes::stripcaretmarks(line));
    EXPECT_EQ(line.comment.text(), "AT GRID 4");
    EXPECT_EQ(line.commentexpanded.text(), "NO MARKS");
    // The return value tells whether a caret was removed, so a second pass over the same line
    // reports false.
    EXPECT_FALSE(functioncodes::stripcaretmarks(line));
}

TEST_F(BarlineSupport, ClearsFunctionAndCommentLinesOnly) {
    functioncodes::fcncodelist();
    std::vector<Barline> lines{Barline{}, BarlineBuilder().code("GRID").qty(1).size("#5"),
                               BarlineBuilder().qty(2).size("#4").taglen(480),
                               BarlineBuilder().code("C").note("SEE DETAIL"), Barline{}};
    const Barline plain = lines[2];
    // Lines are blanked in place and not erased, so the count stays 5 and the plain bar keeps its
    // index.
    functioncodes::clearfunctionandcommentlines(lines);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], Barline{});
    EXPECT_EQ(lines[2], plain);
    EXPECT_EQ(lines[3], Barline{});
}

TEST_F(BarlineSupport, NoticeMarkerIgnoresFileErrors) {
    testsupport::TempRoot root;
    functioncodes::writenoticemarker("C:\\mx0");
    EXPECT_EQ(root.readfile("C/mx0"), "text\r\n");
    // A path that cannot be written must not throw.
    EXPECT_NO_THROW(functioncodes::writenoticemarker("Q:\\NOWHERE\\AT\\ALL\\mx0"));
}

// Rule: sizes 3 to 6, recut below 20-0 from shop bars up to 40-0.
const std::string unionrule = "UNION RULE A 03 06 20-00 40-00";

// The input is a quantity and a piece length; the expected output is the number of shop bars in
// k9, their length, and the length left over. Lengths are in quarter inches, 48 to the foot: 144
// is 3-0, and the rule's 20-00 and 40-00 are 960 and 1920.
struct RecutCase {
    const char* what;
    int32_t qty, taglen;
    int32_t k9, shop, drop;
};

Barline recutline(int32_t qty, int32_t taglen, const char* size = "#4") {
    Barline line = BarlineBuilder().qty(qty).size(size).taglen(taglen);
    // The line already carries the recut code, so a test can see whether the rule keeps it or
    // takes it away.
    line.rccode = "R";
    return line;
}

TEST_F(BarlineSupport, RecutRuleChoosesShopBars) {
    // Fourth row: five pieces of 200 make a shop bar of 1000, the shortest multiple to reach 960.
    // Eleven pieces need three bars, 3000 in all, of which 2200 is used and 800 dropped. The last
    // row does the same with the largest 32-bit quantity, whose total length would not fit in 32
    // bits.
    const RecutCase cases[] = {
        {"7 reach 20-0 but do not divide 10; all 10 fit 40-0", 10, 144, 1, 1440, 0},
        {"together below 20-0: one bar of 20-0", 4, 144, 1, 960, 384},
        {"a prime quantity cut from one bar", 7, 150, 1, 1050, 0},
        {"5 pieces a shop bar, the last bar part used", 11, 200, 3, 1000, 800},
        {"4 pieces a shop bar divide 20", 20, 240, 5, 960, 0},
        {"a prime quantity too large for any bar", 2147483647, 200, 429496730, 1000, 600},
    };
    for (const auto& c : cases) {
        Barline line = recutline(c.qty, c.taglen);
        // Starting values no case expects, so a result that is never written shows up.
        int32_t drop = -1;
        bool needs = true;
        functioncodes::applyrecutrule(true, unionrule, line, drop, needs);
        EXPECT_EQ(line.k9, c.k9) << c.what;
        EXPECT_EQ(line.rcshoplen, c.shop) << c.what;
        EXPECT_EQ(drop, c.drop) << c.what;
        EXPECT_FALSE(needs) << c.what;
        EXPECT_EQ(line.rccode.text(), "R") << c.what;
    }
}

TEST_F(BarlineSupport, RecutRuleOutsideItsRangeClearsShopData) {
    // Size 7 is above the rule's 06, 960 is exactly 20-0 and so not below it, and the third piece
    // has no length. The old shop values 3 and 999 must be cleared in each case, but the recut
    // code stays.
    for (Barline line : {recutline(10, 144, "#7"), recutline(10, 960), recutline(10, 0)}) {
        line.k9 = 3;
        line.rcshoplen = 999;
        int32_t drop = -1;
        bool needs = true;
        functioncodes::applyrecutrule(true, unionrule, line, drop, needs);
        EXPECT_EQ(line.k9, 0);
        EXPECT_EQ(line.rcshoplen, 0);
        EXPECT_EQ(line.rccode.text(), "R");
        EXPECT_EQ(drop, 0);
        EXPECT_FALSE(needs);
    }
    Barline line = recutline(10, 144);
    int32_t drop = 0;
    bool needs = false;
    functioncodes::applyrecutrule(true, "   ", line, drop, needs);
    EXPECT_EQ(line.rccode.text(), "") << "a blank rule takes the recut code away";
    line = recutline(10, 144, "XYZ");
    functioncodes::applyrecutrule(true, unionrule, line, drop, needs);
    EXPECT_EQ(line.rccode.text(), "") << "so does a size that is no rebar";
}

TEST_F(BarlineSupport, RecutRuleAskedOnlyLeavesTheLineAlone) {
    Barline line = BarlineBuilder().qty(10).size("#4").taglen(144);
    const Barline before = line;
    int32_t drop = -1;
    bool needs = false;
    // With false as first argument the rule only answers through needs whether recutting is due.
    // It writes nothing to the line, and the answer is no once the line has a recut code.
    functioncodes::applyrecutrule(false, unionrule, line, drop, needs);
    EXPECT_TRUE(needs);
    EXPECT_EQ(line, before);
    line.rccode = "R";
    functioncodes::applyrecutrule(false, unionrule, line, drop, needs);
    EXPECT_FALSE(needs) << "the line already carries recut data";
    EXPECT_EQ(line.rccode.text(), "R");
}

TEST_F(BarlineSupport, RecutRuleWithFixedShopLength) {
    // 30-00 is 1440 and holds ten pieces of 144, so 25 pieces need three bars. A piece of 300 does
    // not fit in 5-00, which is 240, so the total counts: 3 x 300 = 900, and 900 / 240 rounds up
    // to 4. A zero length falls back to the rule, with its shortest bar of 960.
    struct Case {
        const char* shoplength;
        int32_t qty, taglen, k9, shop;
    } cases[] = {
        {"30-00", 10, 144, 1, 1440},  // 10 pieces from each 30-0 bar
        {"30-00", 25, 144, 3, 1440},
        {"5-00", 3, 300, 4, 240},    // longer than the shop bar: by total length
        {"0", 4, 144, 1, 960},       // a zero shop length is no fixed length
    };
    for (const auto& c : cases) {
        app::state().settings.opt286 = c.shoplength;
        Barline line = recutline(c.qty, c.taglen);
        int32_t drop = -1;
        bool needs = false;
        functioncodes::applyrecutrule(true, unionrule, line, drop, needs);
        EXPECT_EQ(line.k9, c.k9) << c.shoplength << " " << c.qty;
        EXPECT_EQ(line.rcshoplen, c.shop) << c.shoplength << " " << c.qty;
    }
}

TEST_F(BarlineSupport, RecutRuleInMetricLengthsGivesMillimetres) {
    auto& core = app::state().core;
    core.lengthimperial = false;
    core.lengthmetric = true;
    // 914 mm is 3-0 to the nearest millimetre. The shop length is 9144, exactly 30-0, and not 10 x
    // 914 = 9140, so the bar is worked out in imperial units and converted afterwards.
    Barline line = recutline(10, 914);
    int32_t drop = -1;
    bool needs = false;
    functioncodes::applyrecutrule(true, unionrule, line, drop, needs);
    EXPECT_EQ(line.k9, 1);
    EXPECT_EQ(line.rcshoplen, 9144);
    EXPECT_EQ(drop, 0);
}

}  // namespace
