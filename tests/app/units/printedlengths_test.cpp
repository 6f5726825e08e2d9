// Printed and bend-shape length texts: inch forms of short lengths with the
// fraction characters of settings lines 4 to 6 (a blank one keeps the
// digit), feet and inch marks, metres with three decimals, the fixed-place
// bend-shape field (blanks in front, as its readers expect) and the odd
// eighths left over when millimetres are shown in feet and inches.
#include <cstdint>
#include <string>
#include <vector>

#include "app/language/numbers.h"
#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "support/apptest.h"

namespace {

using app::state;

// Each is a single byte, so an expected text grows by one character where a fraction is printed.
const std::string quarter = "\xBC";  // Windows-1252 1/4, 1/2, 3/4
const std::string half = "\xBD";
const std::string threequarter = "\xBE";

class PrintedLengthsTest : public testsupport::AppTest {
protected:
    // The tests start from imperial lengths with all three fraction characters set; a test that
    // needs metric or a blank character changes the state itself.
    void SetUp() override {
        AppTest::SetUp();
        state().core.lengthimperial = true;
        state().settings.fractionquarter = quarter;
        state().settings.fractionhalf = half;
        state().settings.fractionthreequarter = threequarter;
    }
};

// Lengths count quarter inches: 120 is 30 inches, and 122 is 96 + 24 + 2, so 2 ft, 6 in and 2
// quarters, written " 2-062".
TEST_F(PrintedLengthsTest, InchForms) {
    EXPECT_EQ(app::lengthtoprinttext(120), "30\"");
    EXPECT_EQ(app::lengthtoprinttext(0), "0\"");
    EXPECT_EQ(app::lengthtoprinttext(122), " 2-062");  // fractions not asked for
    EXPECT_EQ(app::lengthtoprinttext(196), " 4-01 ");
    state().settings.printinchfractions = true;
    EXPECT_EQ(app::lengthtoprinttext(122), "30" + half + "\"");
    // 195 is 48 3/4 inches and still prints in inches; 197, at 49 1/4, goes over to feet and
    // inches.
    EXPECT_EQ(app::lengthtoprinttext(195), "48" + threequarter + "\"");
    EXPECT_EQ(app::lengthtoprinttext(197), " 4-011");

    state().settings.printinchfractions = false;
    // The short form shows fractions with the setting off, and changes to feet sooner: 147 (36
    // 3/4) stays in inches, 148 (37) does not.
    EXPECT_EQ(app::lengthtoshortprinttext(146), "36" + half + "\"");
    EXPECT_EQ(app::lengthtoshortprinttext(148), " 3-01 ");
    EXPECT_EQ(app::lengthtoshortprinttext(147), "36" + threequarter + "\"");
    EXPECT_EQ(app::lengthtoshortprinttext(149), " 3-011");

    EXPECT_EQ(app::lengthtoinchestext(1200), "300\"");
    // One quarter past 300 inches has no whole-inch form, so it falls back to 25 ft, 00 in, 1
    // quarter.
    EXPECT_EQ(app::lengthtoinchestext(1201), "25-001");
    EXPECT_EQ(app::lengthtoinchestext(0), "0\"");

    // A blank fraction character leaves the quarter digit after the inches.
    state().settings.fractionhalf = std::string(1, '\0');
    // 30 inches and 2 quarters: the 2 stays as a plain digit before the inch mark.
    EXPECT_EQ(app::lengthtoshortprinttext(122), "302\"");
}

// In metric the number passes through undivided, right-aligned in six characters, and the inch
// fraction setting has no effect.
TEST_F(PrintedLengthsTest, MetricLengthsPrintTheirMillimetres) {
    state().core.lengthimperial = false;
    state().core.lengthmetric = true;
    state().settings.printinchfractions = true;
    EXPECT_EQ(app::lengthtoprinttext(122), "   122");
    EXPECT_EQ(app::lengthtoshortprinttext(120), "   120");
    EXPECT_EQ(app::lengthtoinchestext(1200), "  1200");
}

TEST_F(PrintedLengthsTest, FractionAndFeetInchMarks) {
    EXPECT_EQ(app::quarterfractions("25-073"), "25-07" + threequarter);
    EXPECT_EQ(app::quarterfractions("25-071"), "25-07" + quarter);
    // The explicit size keeps the two trailing NULs in the argument; without it the string would
    // end at the first one.
    EXPECT_EQ(app::quarterfractions(std::string(" 2-062\0\0", 8)), " 2-06" + half);
    EXPECT_EQ(app::quarterfractions("25-074"), "25-074");
    EXPECT_EQ(app::quarterfractions(" 2-06 "), " 2-06");
    // The final 7 belongs to the inches, not to a quarter digit, so the text stays as it is.
    EXPECT_EQ(app::quarterfractions("100-07"), "100-07");

    EXPECT_EQ(app::normalisefeetinches("25-072"), "25'-7" + half + "\"");
    EXPECT_EQ(app::normalisefeetinches("25-10 "), "25'-10\"");
    // The leading zero of the inches goes, but a zero inch count keeps one digit.
    EXPECT_EQ(app::normalisefeetinches("25-00 "), "25'-0\"");
    EXPECT_EQ(app::normalisefeetinches("  -07 "), "'-7\"");
    EXPECT_EQ(app::normalisefeetinches(" 5-03 "), "5'-3\"");

    EXPECT_EQ(app::blankleadinginchzero(" 5-03 "), " 5- 3 ");
    EXPECT_EQ(app::blankleadinginchzero("25-10 "), "25-10 ");
}

// The field is six characters wide: 123456 mm would need seven as 123.456, so its front digit is
// lost. Zero gives a blank field, and lengths below a metre have no digit before the point.
TEST_F(PrintedLengthsTest, MetresWithThreeDecimals) {
    struct Case {
        double millimetres;
        std::string text;
    };
    for (const Case& c : std::vector<Case>{
             {0, "      "}, {1234, " 1.234"}, {12345, "12.345"}, {500, "  .500"}, {123456, "23.456"}, {1000, " 1.000"}})
        EXPECT_EQ(app::mmtometrestext(c.millimetres), c.text) << c.millimetres;
}

// 1230 quarters is 25 * 48 + 7 * 4 + 2. Zero is all blanks in the three forms. From 4800 quarters
// (100 ft) the third feet digit takes the room of the fraction, so 4828 and 4830 give the same
// texts.
TEST_F(PrintedLengthsTest, BendShapeFieldAndItsParts) {
    struct Case {
        int32_t quarters;
        std::string fraction, shortform, shape;
    };
    for (const Case& c : std::vector<Case>{
             {0, "         ", "      ", "       "},
             {1230, "25-07 1/2", "25-072", "  25072"},
             {1229, "25-07 1/4", "25-071", "  25071"},
             {252, " 5-03    ", " 5-03 ", "   503 "},
             {28, " 0-07    ", " 0-07 ", "   007 "},
             {3, " 0-00 3/4", " 0-003", "   0003"},
             {4799, "99-11 3/4", "99-113", "  99113"},
             {4830, "100- 7   ", "100-07", " 10007"},  // from 100 ft: six characters
             {4828, "100- 7   ", "100-07", " 10007"},
         }) {
        EXPECT_EQ(app::fractionlengthtext(c.quarters), c.fraction) << c.quarters;
        EXPECT_EQ(app::shortlengthtext(c.quarters), c.shortform) << c.quarters;
        EXPECT_EQ(app::lengthtoshapetext(c.quarters), c.shape) << c.quarters;
    }
    std::string out;
    app::lengthtoshapetext(1230, out);
    EXPECT_EQ(out, "  25072");

    // The units differ here: 1207 is whole inches (100 * 12 + 7), while 61 below is half inches,
    // 30 1/2 in or 2 ft 6 1/2.
    EXPECT_EQ(app::wholeinchestext(1207), "100- 7");
    EXPECT_EQ(app::wholeinchestext(7), "0- 7  ");
    EXPECT_EQ(app::halfinchestext(61), "2- 6   1/2");
    EXPECT_EQ(app::halfinchestext(2415), "100- 7");  // from 100 ft no half inch
}

TEST_F(PrintedLengthsTest, ShapeFieldDigitsSitWhereItsReadersLook) {
    // Feet in characters 2 to 4, inches in 5 and 6, quarters in 7.
    for (int32_t q = 1; q < 4800; ++q) {
        // The loop leaves out 0, which is blank, and stops at 4799, the last length whose text has
        // a quarters place. For 1230, "  25072" reads back as 1200 + 28 + 2.
        std::string s = app::lengthtoshapetext(q);
        ASSERT_EQ(s.size(), 7u) << q;
        double read = 48 * app::val(s.substr(1, 3)) + 4 * app::val(s.substr(4, 2)) + app::val(s.substr(6, 1));
        ASSERT_EQ(read, q) << '"' << s << '"';
    }
}

// The result is the count of eighths above the whole inch when that count is odd, otherwise 0. The
// text is changed in place: with an odd count it loses its quarter and its front blank, as the
// eighths now carry the fraction.
TEST_F(PrintedLengthsTest, OddEighthsOfAMillimetreLength) {
    std::string text = " 0-03 ";
    EXPECT_EQ(app::numbertextvalue(20, text, 1), 0);  // below 3 inches
    EXPECT_EQ(text, " 0-03 ");

    text = " 0-031";
    // 79.4 / 25.4 is about 3.126 inches, nearest to 25 eighths, one more than the 24 in 3 inches.
    EXPECT_EQ(app::numbertextvalue(79.4, text, 1), 1);  // 3 1/8 in
    EXPECT_EQ(text, "0-03");

    text = "0-03" + quarter;  // a printed text: its fraction is dropped
    EXPECT_EQ(app::numbertextvalue(85.7, text, 0), 3);  // 3 3/8 in
    EXPECT_EQ(text, "0-03");

    text = " 0-032";
    // 28 eighths leave 4, a whole half inch that the digit 2 already shows, so the text keeps it.
    EXPECT_EQ(app::numbertextvalue(88.9, text, 1), 0);  // 3 1/2 in: even eighths
    EXPECT_EQ(text, " 0-032");
}

}  // namespace
