// The program's numeric conventions: how a text reads as a number (val,
// isnumeric, the strict conversions), rounding halves to even with overflow
// at the integer widths, and the text forms of numbers. Every reading and
// writing here must be independent of the locale.
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <string>

#include "app/language/numbers.h"
#include "platform/files/error.h"

namespace {

using app::Variant;

// Runs the call, drops its result and gives the number of the platform::Error it throws, or 0 when
// it returns normally. A test that expects an error therefore fails with 0 when none is raised.
// Exceptions of other types are not caught here, so they fail the test that made the call.
int errornumber(auto&& call) {
    try {
        call();
    } catch (const platform::Error& e) {
        return e.number();
    }
    return 0;
}

TEST(Val, ReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {" 1 2.5E1x", 125},   // blanks anywhere are ignored: 12.5E1
        {"&H1F", 31},
        {"&h1f", 31},
        {"&O17", 15},
        {"-3.5", -3.5},
        {"+7", 7},
        {"- 4", -4},
        {"1.2.3", 1.2},
        {"", 0},
        {"abc", 0},
        {"1D2", 100},
        {"1d-2", 0.01},
        {"2e+3", 2000},
        {".5", 0.5},
        {"5.", 5},
        {".", 0},
        {"-", 0},
        {"1E", 1},            // an exponent letter without digits ends the number
        {"1E+", 1},
        {"12abc", 12},
        {"1,000", 1},
        {"\t3\n4", 34},       // tabs and line feeds are ignored as well
        {"3\r4", 3},          // a carriage return is not
        {"--3", 0},
        {"&", 0},
        {"&H", 0},
        {"&HG", 0},
        {"&O8", 0},
        {"&HFFFF", -1},       // 16-bit values as the original runtime read them
        {"&H8000", -32768},
        {"&H10000", 65536},
        {"&HFFFFFFFF", -1},
        {"&H123456789", 0},   // beyond 32 bits
        {"0E99999", 0},
        {"1E-400", 0},
        {"000012", 12},
        {" 5 ", 5},
        {" \t", 0},
        {" -2.5\n", -2.5},
        {"5 5 ", 55},
        {"5 x", 5},
    };
    // EXPECT_DOUBLE_EQ tolerates a few units in the last place, which suits this table of syntax
    // rules. Exact rounding is the matter of the next test, which compares with EXPECT_EQ.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(app::val(c.text), c.expected) << '"' << c.text << '"';
}

// Plain decimals are read directly: each must be the correctly rounded
// double of its text, with the point anywhere among up to 15 digits and
// past them.
TEST(Val, PlainDecimalsReadToTheNearestDouble) {
    // The reference reading. std::from_chars ignores the locale and gives the nearest double, but
    // it accepts no leading plus, so the sign is taken off first and a minus is put back on the
    // result.
    auto nearest = [](const std::string& text) {
        std::string_view t = text;
        const bool negative = t[0] == '-';
        if (t[0] == '-' || t[0] == '+') t.remove_prefix(1);
        double v = 0;
        std::from_chars(t.data(), t.data() + t.size(), v);
        return negative ? -v : v;
    };
    // The lengths lie on both sides of 15 digits. A whole number of up to 15 digits is below 2^53
    // and fits a double exactly, while sixteen nines do not and must be rounded, to 1E16. The last
    // two strings have 15 and 16 characters but only one significant digit, so leading zeros are
    // tried at both lengths too.
    const std::string digitstrings[] = {"1", "3", "7", "12", "333", "100000001", "123456789012345",
                                        "999999999999999", "9999999999999999", "2718281828459045235",
                                        "000000000000001", "0000000000000001"};
    for (const std::string& digits : digitstrings) {
        // The upper bound is included so that the point also stands after the last digit: "12" is
        // tried as ".12", "1.2" and "12.".
        for (std::size_t point = 0; point <= digits.size(); ++point) {
            for (const char* sign : {"", "-", "+"}) {
                const std::string text = sign + digits.substr(0, point) + "." + digits.substr(point);
                EXPECT_EQ(app::val(text), nearest(text)) << text;
                // A letter after the number must end the reading without changing the value
                // already read.
                EXPECT_EQ(app::val(text + "x"), nearest(text)) << text;
            }
        }
        // The same digits without a point, so whole numbers are held to the same exact result.
        EXPECT_EQ(app::val(digits), nearest(digits)) << digits;
    }
    EXPECT_EQ(app::val("0.1"), 0.1);
    EXPECT_EQ(app::val("2.675"), 2.675);
    // A negative zero reads as zero.
    EXPECT_FALSE(std::signbit(app::val("-0.0")));
    // -0.0 == 0.0 is true, so EXPECT_EQ could not tell the two zeros apart and the sign bit is
    // read instead. The strict conversion has to drop the sign just as val does.
    EXPECT_FALSE(std::signbit(app::cdbl(app::Variant(std::string("-0")))));
}

// val raises no error for a number that is too large but stops at the limit of the double, with
// the sign kept. The second exponent is itself too long for a signed 64-bit integer, and the 400
// nines get past the limit with no exponent at all.
TEST(Val, OverflowingExponentGivesTheLargestDouble) {
    EXPECT_EQ(app::val("1E400"), DBL_MAX);
    EXPECT_EQ(app::val("-1E99999999999999999999"), -DBL_MAX);
    EXPECT_EQ(app::val(std::string(400, '9')), DBL_MAX);
    // so a later integer conversion reports the overflow
    EXPECT_EQ(errornumber([] { app::clng(app::val("1E400")); }), platform::errOverflow);
}

TEST(Val, IgnoresTheLocale) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    // The text behind setlocale's pointer may be overwritten by the next setlocale call, so the
    // name is copied before the locale changes.
    std::string saved = old ? old : "C";
    // When this assertion fails the test ends here, and a failed setlocale has changed nothing, so
    // there is nothing to restore. The checks below are EXPECTs, so the locale is put back even if
    // one of them fails.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "no de_DE.UTF-8 locale: run scripts/install-deps.sh";
    EXPECT_DOUBLE_EQ(app::val("2.5"), 2.5);
    EXPECT_EQ(app::numbertext(2.5), "2.5");
    std::setlocale(LC_ALL, saved.c_str());
}

// Stricter than val: blanks may stand around the number but not inside it, so "1 2" is refused
// although val would read 12. Tabs, trailing letters and numbers beyond a double are refused as
// well. An empty Variant counts as a number, an empty text and Null do not.
TEST(IsNumeric, WholeTextMustReadAsANumber) {
    struct Case {
        Variant value;
        bool expected;
    };
    const Case cases[] = {
        {"12", true},    {" 12.5 ", true}, {"-3", true},     {"+3", true},  {"1E5", true},
        {"1D-2", true},  {".5", true},     {"5.", true},     {"&H1F", true}, {"&o17", true},
        {"", false},     {" ", false},     {"abc", false},   {"12a", false}, {"1 2", false},
        {"1E", false},   {".", false},     {"1.2.3", false}, {"-", false},  {"1E400", false},
        {"1,000", false}, {"\t5", false},  {12.5, true},     {Variant(), true},
        {Variant::null(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(app::isnumeric(c.value), c.expected) << '"' << c.value.text() << '"';
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        // The expected results of roundhalfeven, vbint and fix in that order. They differ most
        // below zero: -2.5 goes to the even -2, down to -3 and, cut towards zero, to -2.
        double value, even, floor, cut;
    };
    const Case cases[] = {
        {0.5, 0, 0, 0},     {1.5, 2, 1, 1},     {2.5, 2, 2, 2},       {-2.5, -2, -3, -2},
        {-0.5, 0, -1, 0},   {3.5, 4, 3, 3},     {2.4999, 2, 2, 2},    {2.5001, 3, 2, 2},
        {-1.7, -2, -2, -1}, {1e16, 1e16, 1e16, 1e16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::roundhalfeven(c.value), c.even) << c.value;
        EXPECT_EQ(app::vbint(c.value), c.floor) << c.value;
        EXPECT_EQ(app::fix(c.value), c.cut) << c.value;
    }
}

// The value is rounded first and its range checked afterwards, so 32767.4 still fits as 32767.
TEST(Rounding, IntegerConversionsRoundAndOverflow) {
    EXPECT_EQ(app::cint(2.5), 2);
    EXPECT_EQ(app::cint(3.5), 4);
    EXPECT_EQ(app::cint(32767.0), 32767);
    EXPECT_EQ(app::cint(32767.4), 32767);
    EXPECT_EQ(app::cint(-32768.5), -32768);  // rounds to the even -32768
    // A tie goes to the even neighbour, here 32768, which is one more than 16 bits hold.
    EXPECT_EQ(errornumber([] { app::cint(32767.5); }), platform::errOverflow);
    EXPECT_EQ(errornumber([] { app::cint(-32769.0); }), platform::errOverflow);
    // NaN makes every ordered comparison false, so a range check that only asks whether the value
    // is too large or too small would let it through.
    EXPECT_EQ(errornumber([] { app::cint(NAN); }), platform::errOverflow);
    EXPECT_EQ(app::clng(2147483647.0), 2147483647);
    EXPECT_EQ(app::clng(-2147483648.0), -2147483647 - 1);
    EXPECT_EQ(app::clng(-0.5), 0);
    // The same tie at the 32-bit limit: the even neighbour is 2147483648.
    EXPECT_EQ(errornumber([] { app::clng(2147483647.5); }), platform::errOverflow);
    EXPECT_EQ(errornumber([] { app::clng(1e20); }), platform::errOverflow);
}

TEST(Rounding, SinglePrecision) {
    EXPECT_EQ(app::csng(0.1), 0.1f);
    EXPECT_EQ(app::csng(FLT_MAX), FLT_MAX);
    EXPECT_EQ(errornumber([] { app::csng(1e39); }), platform::errOverflow);
    EXPECT_EQ(errornumber([] { app::csng(-1e39); }), platform::errOverflow);
}

// The whole text must be a number, otherwise it is a type mismatch; a number that is merely too
// large, such as "40000" for cint, is an overflow. An empty Variant converts to 0 but an empty
// text fails, and Null has an error number of its own.
TEST(Conversions, TextsMustBeNumbers) {
    EXPECT_EQ(app::cint(Variant(" 12 ")), 12);
    EXPECT_EQ(app::cint(Variant("12.5")), 12);
    EXPECT_EQ(app::cint(Variant("&HFFFF")), -1);
    EXPECT_EQ(app::cint(Variant()), 0);
    EXPECT_EQ(app::clng(Variant("1E5")), 100000);
    EXPECT_DOUBLE_EQ(app::cdbl(Variant("2.5e3")), 2500);
    EXPECT_EQ(errornumber([] { app::cint(Variant("abc")); }), platform::errTypeMismatch);
    EXPECT_EQ(errornumber([] { app::cint(Variant("")); }), platform::errTypeMismatch);
    EXPECT_EQ(errornumber([] { app::cint(Variant("12abc")); }), platform::errTypeMismatch);
    EXPECT_EQ(errornumber([] { app::cint(Variant("40000")); }), platform::errOverflow);
    EXPECT_EQ(errornumber([] { app::cdbl(Variant("1E400")); }), platform::errOverflow);
    EXPECT_EQ(errornumber([] { app::cint(Variant::null()); }), app::errInvalidUseOfNull);
}

TEST(NumberText, OrdinaryAndStrForms) {
    struct Case {
        double value;
        const char* text;
        const char* str;
    };
    // Both forms keep at most 15 significant digits, so 0.1 + 0.2 reads "0.3". The exponent form
    // takes over at 1E+15 and for 0.00001. The third column keeps a place for the sign, a blank or
    // a minus, and drops the zero before the point.
    const Case cases[] = {
        {0, "0", " 0"},
        {-0.0, "0", " 0"},
        {0.5, "0.5", " .5"},
        {-0.5, "-0.5", "-.5"},
        {12, "12", " 12"},
        {-42, "-42", "-42"},
        {1.5, "1.5", " 1.5"},
        {0.56789, "0.56789", " .56789"},
        {0.0001, "0.0001", " .0001"},
        {0.00001, "1E-05", " 1E-05"},
        {5.6789e-12, "5.6789E-12", " 5.6789E-12"},
        {999999999999999.0, "999999999999999", " 999999999999999"},
        {1e15, "1E+15", " 1E+15"},
        {1.234e16, "1.234E+16", " 1.234E+16"},
        {1e20, "1E+20", " 1E+20"},
        {1e100, "1E+100", " 1E+100"},
        {3.141592653589793, "3.14159265358979", " 3.14159265358979"},
        {12.345678901234567, "12.3456789012346", " 12.3456789012346"},
        {0.1 + 0.2, "0.3", " .3"},
        {100000, "100000", " 100000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::numbertext(c.value), c.text) << c.value;
        EXPECT_EQ(app::strnumber(c.value), c.str) << c.value;
    }
    EXPECT_EQ(app::singletext(0.1f), "0.1");
    // Singles keep seven significant digits, so the eight digits of 12345678 below turn to the
    // exponent form, rounded to 1.234568E+07.
    EXPECT_EQ(app::singletext(1.0f / 3.0f), "0.3333333");
    EXPECT_EQ(app::singletext(9999999.0f), "9999999");
    EXPECT_EQ(app::singletext(12345678.0f), "1.234568E+07");
    EXPECT_EQ(Variant(2.5).text(), "2.5");
    EXPECT_EQ(Variant(7).text(), "7");
    EXPECT_EQ(Variant::null().text(), "");
    EXPECT_EQ(Variant().text(), "");
}

TEST(NumberText, ReadsBackToTheSameValue) {
    const double values[] = {0.1, -123.456, 1e-7, 6.02214076e23, 12345678901234.5, 1.0 / 3.0};
    for (double v : values) {
        double back = app::val(app::numbertext(v));
        // Cutting to 15 digits changes a value by at most 5E-15 of its size, half of what is
        // allowed here. fabs keeps the tolerance positive for the negative value.
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-14) << v;
    }
}

}  // namespace
