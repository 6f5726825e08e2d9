// Lap codes and lap-splice lengths. The length tables are written out here
// as published, not recomputed, so a slip in the rule's arithmetic or its
// rounding (a fraction of 0.2 inch or more rounds up) shows cell by cell.
#include <gtest/gtest.h>

#include <string>

#include "app/units/barsizes.h"
#include "app/state/state.h"
#include "bending/catalogue/lapcodes.h"
#include "support/apptest.h"

namespace {

// Follows a lap code from text to number: parselapcode decides whether a text is a code,
// parselapspec splits it into six strings, and laplength turns code, bar size and coating flag
// into a length. The answer is in quarter inches or millimetres according to the unit flags in the
// shared app state, so setjob has to run before laplength is called. SetUp starts each test on
// imperial sizes and lengths; a test that needs other units switches part-way through its body.
class LapCodes : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        setjob("I");
    }
    // The length flags are assigned after setunitmodes, so the requested unit stands whatever that
    // call derives from the job. Size and length units can thus be mixed, as in metric sizes with
    // quarter-inch lengths.
    static void setjob(const char* sizes, bool metriclengths = false) {
        auto& job = app::state().core.currentjob;
        job.szish = sizes;
        app::setunitmodes();
        app::state().core.lengthimperial = !metriclengths;
        app::state().core.lengthmetric = metriclengths;
    }
};

TEST_F(LapCodes, WhichTextsAreCodes) {
    // Blanks, lower case and a leading # are accepted, and so is a stray character after the
    // strength digit. 12AT13 counts as a code although laplength gives 0 for it.
    for (const char* code : {"AT13", "at 1 3", "5AT13", "#5AT13", "11BO28E", "AT13E", "AT13X", "AT134", "C", "3C", "11C",
                             "12AT13", "18BO28"})
        EXPECT_TRUE(bending::parselapcode(code)) << code;
    // Near misses: C takes no size 2, 12 or 14, AT19 has a strength digit above 8, AT33 a case
    // other than 1 or 2, and 05AT13 a leading zero.
    for (const char* text : {"2C", "12C", "14C", "CE", "3CE", "AT1", "AT19", "AX13", "AT33", "BT", "05AT13",
                             "120", "3-04", "CLR", ""})
        EXPECT_FALSE(bending::parselapcode(text)) << text;
}

TEST_F(LapCodes, LapQuestionShowsTheNoticeAndIsNoCode) {
    const std::string two = "\r\n\r\n", three = two + "\r\n";
    const std::string notice =
        "Important: Please take a minute now to carefully STUDY this message!" + three +
        "New ZORVA 97 and DorozAZU Feature:" + two + two +
        "ACI Tension Lap-Splice Lengths and Compression Lap-Splice lengths are now implemented." + three +
        "In most any field where a length is expected (Macros, too), you enter a code for your lap as follows:" +
        two + "Optional Bar size, A or B for A-class, B-class" + two +
        "For compression lap, just enter C, or enter a bar size followed by C" + three +
        "For A and B class, follow with either letter T or O" + two +
        "and then 1 or 2 for Case 1 or 2 per the ACI manual" + two +
        "next add a single digit 3 thru 8 to indicate the PSI" + two + "last, you can enter an optional E or epoxy" +
        two + "usually, there is no need to enter the bar size and E for epoxy because" + two +
        "these are known by DorozAZU/ZORVA 97 based on the function inputs and Release screen or EP field" + three +
        "examples: 11C   AT13   11BO28E  (size 11, class B, Other, Case 2, 8000psi, Epoxy)" + three +
        "Important! Remember to enter LAP? in any function's lap field to view these instructions again." + two;
    // One box is expected for each of the two calls below, since the notice comes up every time it
    // is asked for, not just once.
    ui.expectmsgbox(notice, "BEFORE you click okay, first READ this CAREFULLY!", platform::vbOK);
    ui.expectmsgbox(notice, "BEFORE you click okay, first READ this CAREFULLY!", platform::vbOK);
    EXPECT_FALSE(bending::parselapcode("l a p ?"));
    EXPECT_FALSE(bending::parselapcode(" LAP? "));
}

TEST_F(LapCodes, SplittingIntoSixParts) {
    struct Case {
        const char* code;
        bending::Lapspec parts;
    } cases[] = {
        {"11BO28E", {"11", "B", "O", "2", "8", "E"}},
        {"AT13", {"", "A", "T", "1", "3", ""}},
        {"11C", {"11", "C", "", "", "", ""}},
        {"AT134", {"", "A", "T", "1", "3", ""}},
        {"AX13", {"", "A", "", "", "", ""}},
        {"05AT13", {"5", "", "", "", "", ""}},
    };
    // Splitting does not validate. AX13 keeps its class and leaves everything from the bad
    // position onward empty, while parselapcode refuses the whole text. AT134 takes 3 as the
    // strength and drops the 4.
    for (const auto& c : cases) {
        const auto p = bending::parselapspec(c.code);
        EXPECT_EQ(p.size, c.parts.size) << c.code;
        EXPECT_EQ(p.lapclass, c.parts.lapclass) << c.code;
        EXPECT_EQ(p.position, c.parts.position) << c.code;
        EXPECT_EQ(p.lapcase, c.parts.lapcase) << c.code;
        EXPECT_EQ(p.strength, c.parts.strength) << c.code;
        EXPECT_EQ(p.coating, c.parts.coating) << c.code;
    }
}

const int sizes[11] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 18};

TEST_F(LapCodes, ClassAOtherCaseOneByStrength) {
    const int inches[6][11] = {
        {17, 22, 28, 33, 48, 55, 62, 70, 78, 93, 124}, {15, 19, 24, 29, 42, 48, 54, 61, 67, 81, 107},
        {13, 17, 22, 26, 37, 43, 48, 54, 60, 72, 96},  {12, 16, 20, 24, 34, 39, 44, 49, 55, 66, 88},
        {12, 15, 18, 22, 32, 36, 41, 46, 51, 61, 81},  {12, 14, 17, 20, 30, 34, 38, 43, 48, 57, 76},
    };
    // The strength digit p picks row p - 3, and inches are multiplied by 4 because laplength
    // answers in quarter inches: AO13 for #5 is 28 inches, so 112.
    for (int p = 3; p <= 8; ++p)
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(bending::laplength("AO1" + std::to_string(p), sizes[i], false), 4 * inches[p - 3][i])
                << p << " #" << sizes[i];
}

TEST_F(LapCodes, EveryClassCoatingPositionAndCaseAt3000Psi) {
    struct Row {
        const char* code;  // class, position, case, strength, coating
        // Class B lengthens #3 to #11 only. For #14 and #18 each B row repeats its A row, which is
        // why BT13 falls from 131 inches at #11 to 121 at #14. BO13 and AT13 agree up to #11, so
        // just the last two columns tell them apart.
        int inches[11];
    } rows[] = {
        {"AT13", {22, 29, 36, 43, 63, 72, 81, 91, 101, 121, 161}},
        {"AT23", {32, 43, 54, 64, 94, 107, 121, 136, 151, 181, 241}},
        {"AO13", {17, 22, 28, 33, 48, 55, 62, 70, 78, 93, 124}},
        {"AO23", {25, 33, 41, 50, 72, 82, 93, 105, 116, 139, 186}},
        {"AT13E", {28, 38, 47, 56, 82, 93, 105, 119, 132, 158, 210}},
        {"AT23E", {42, 56, 70, 84, 123, 140, 158, 178, 197, 237, 316}},
        {"AO13E", {25, 33, 41, 50, 72, 82, 93, 105, 116, 139, 186}},
        {"AO23E", {37, 50, 62, 74, 108, 124, 139, 157, 174, 209, 278}},
        {"BT13", {28, 37, 47, 56, 81, 93, 105, 118, 131, 121, 161}},
        {"BT23", {42, 56, 70, 84, 122, 139, 157, 177, 196, 181, 241}},
        {"BO13", {22, 29, 36, 43, 63, 72, 81, 91, 101, 93, 124}},
        {"BO23", {32, 43, 54, 64, 94, 107, 121, 136, 151, 139, 186}},
        {"BT13E", {37, 49, 61, 73, 106, 121, 137, 154, 171, 158, 210}},
        {"BT23E", {55, 73, 91, 109, 159, 182, 205, 231, 256, 237, 316}},
        {"BO13E", {32, 43, 54, 64, 94, 107, 121, 136, 151, 139, 186}},
        {"BO23E", {48, 64, 80, 96, 140, 161, 181, 204, 226, 209, 278}},
    };
    for (const auto& r : rows)
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(bending::laplength(r.code, sizes[i], false), 4 * r.inches[i]) << r.code << " #" << sizes[i];
    const int compression[11] = {12, 15, 19, 23, 27, 30, 34, 38, 43, 0, 0};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(bending::laplength("C", sizes[i], false), 4 * compression[i]);
}

TEST_F(LapCodes, SizesFlagsAndUnits) {
    EXPECT_EQ(bending::laplength("BO17", 3, false), 4 * 16);  // the 12-inch floor times 1.3
    EXPECT_EQ(bending::laplength("AT17", 10, false), 4 * 59);
    EXPECT_EQ(bending::laplength("AO27E", 3, false), 4 * 25);
    EXPECT_EQ(bending::laplength("BO28", 14, false), 4 * 85);
    EXPECT_EQ(bending::laplength("C", 9, false), 136);
    EXPECT_EQ(bending::laplength("11C", 4, false), 172);  // the code's own size wins
    EXPECT_EQ(bending::laplength("AT13", 5, false), 144);
    EXPECT_EQ(bending::laplength("AT13E", 5, false), 188);
    // The coating flag does the work of a missing E: 47 inches, so 188, either way.
    EXPECT_EQ(bending::laplength("AT13", 5, true), 188);
    EXPECT_EQ(bending::laplength("at 1 3", 5, false), 144);
    // A result of 0 covers both texts that are no code and good codes whose size has no length,
    // such as AT13 for #12 or C for #14.
    struct Nothing {
        const char* code;
        int size;
    } nothings[] = {{"AT13", 12}, {"AT13", 2}, {"AT1", 5}, {"A13", 5}, {"C", 14}, {"18C", 5}, {"X", 5}};
    for (const auto& n : nothings) EXPECT_EQ(bending::laplength(n.code, n.size, false), 0) << n.code << n.size;
    EXPECT_EQ(bending::laplength("12AT13", 5, false), 0);

    // Millimetres are taken from the rounded inches, not from the unrounded rule: 36 inches is
    // 914.4 mm, expected as 914.
    setjob("I", true);
    EXPECT_EQ(bending::laplength("AT13", 5, false), 914);
    EXPECT_EQ(bending::laplength("AT23E", 18, false), 8026);
    setjob("S", true);
    EXPECT_EQ(bending::laplength("AO13", 16, false), 711);  // 16 mm is #5
    EXPECT_EQ(bending::laplength("16AT13", 16, false), 0);  // a size in the code is imperial
    // The same 28 inches as the 711 mm above, now in quarter inches.
    setjob("S", false);
    EXPECT_EQ(bending::laplength("AO13", 16, false), 112);
}

}  // namespace
