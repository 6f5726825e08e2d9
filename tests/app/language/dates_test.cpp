// Date texts. Typed dates in the fixed forms (month/day/year with slashes or
// dashes, year-month-day, English month names) become MM/DD/YY whatever the
// host locale; anything else, and impossible dates, give "". A date field
// keeps a word as typed. Sort keys put the century first (91-99 are 19xx),
// the range test includes both limits, and the long date for the database
// has English names and the 12-hour clock.
#include <gtest/gtest.h>

#include <clocale>

#include "app/language/dates.h"
#include "platform/files/error.h"

namespace {

TEST(Dates, StoredFormOfTypedDates) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"12/31/1998", "12/31/98"},  {"1998-12-31", "12/31/98"},  {"Dec 31 1998", "12/31/98"},
        {"December 31, 1998", "12/31/98"}, {"31-Dec-98", "12/31/98"}, {"12-31-98", "12/31/98"},
        {"1/5/2007", "01/05/07"},    {"  3/4/09 ", "03/04/09"},  {"2/29/2000", "02/29/00"},
        {"1/1/29", "01/01/29"},      {"1/1/30", "01/01/30"},     {"1/5/2105", "01/05/105"},
        {"7/4/1776", "07/04/1776"},  {"sept 9 2001", "09/09/01"},
        // No dates.
        {"", ""}, {"   ", ""}, {"ASAP", ""}, {"TBA", ""}, {"13/45/99", ""}, {"2/29/1999", ""},
        {"4/31/2020", ""}, {"0/1/20", ""}, {"12/31", ""}, {"5th floor", ""}, {"12/31/98x", ""},
        {"12/31-98", ""}, {"98-12-31", ""}, {"Foo 3 2001", ""}, {"1/1/0099", ""}, {"1/1/10000", ""},
        {"12//31/98", ""}, {"1/1/2/3", ""}, {"-1/2/03", ""}, {"0012/31/98", ""}, {"123/1/98", ""},
        {"1/123/98", ""}, {"2000/1/123", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(app::datetext8(c.typed), c.stored) << '"' << c.typed << '"';
}

TEST(Dates, HostLocaleDoesNotChangeReading) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    std::string saved = previous ? previous : "C";
    // German names its months and days, orders its dates day first and
    // writes a decimal comma; scripts/install-deps.sh provides the locale.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "no de_DE.UTF-8 locale: run scripts/install-deps.sh";
    EXPECT_EQ(app::datetext8("12/31/1998"), "12/31/98");
    EXPECT_EQ(app::datetext8("31.12.1998"), "");
    EXPECT_EQ(app::dbdatetext(36160.5), "Thursday, Dec 31 1998 12:00 PM");
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(Dates, DateFieldsKeepWords) {
    EXPECT_EQ(app::datetextordefault("TBA"), "TBA");
    EXPECT_EQ(app::datetextordefault("  hold for RFI  "), "hold for RFI");
    EXPECT_EQ(app::datetextordefault(" 3/4/09"), "03/04/09");
    EXPECT_EQ(app::datetextordefault(std::string("1/5/07\0\0", 8)), "01/05/07");
    EXPECT_EQ(app::datetextordefault("5th floor"), "");  // begins with a digit and is no date
    EXPECT_EQ(app::datetextordefault(""), "");

    EXPECT_TRUE(app::startswithnondigit(" -"));
    EXPECT_FALSE(app::startswithnondigit("  "));
    EXPECT_FALSE(app::startswithnondigit(" 9am"));
}

TEST(Dates, SortKeysOrderAcrossTheCentury) {
    EXPECT_EQ(app::centuryprefix("12/31/98"), "199812/31/");
    EXPECT_EQ(app::centuryprefix("01/01/90"), "209001/01/");
    EXPECT_EQ(app::centuryprefix("01/01/91"), "199101/01/");
    EXPECT_EQ(app::centuryprefix("1998-12-31"), "199812/31/");
    EXPECT_EQ(app::centuryprefix("1/5/2105"), "01/05/105");  // not eight characters: as it is
    EXPECT_EQ(app::centuryprefix("ASAP"), "");
    EXPECT_EQ(app::centuryprefix("7/4/1776"), "07/04/1776");
    EXPECT_EQ(app::centuryprefix(" Dec 31 1998 "), "199812/31/");
    EXPECT_EQ(app::centuryprefix("2/29/1999"), "");
    EXPECT_LT(app::centuryprefix("12/31/99"), app::centuryprefix("01/01/00"));
}

TEST(Dates, RangeIncludesBothLimits) {
    EXPECT_TRUE(app::isdateinrange("3/1/2020", "3/1/2020", "3/31/2020"));
    EXPECT_TRUE(app::isdateinrange("03/31/20", "3/1/2020", "3/31/2020"));
    EXPECT_TRUE(app::isdateinrange("2/29/2020", "12/31/19", "1/1/21"));
    EXPECT_FALSE(app::isdateinrange("2/29/2020", "3/1/2020", "3/31/2020"));
    EXPECT_FALSE(app::isdateinrange("4/1/2020", "3/1/2020", "3/31/2020"));
    EXPECT_FALSE(app::isdateinrange("ASAP", "3/1/2020", "3/31/2020"));
    EXPECT_FALSE(app::isdateinrange("ASAP", "bad", "bad"));

    try {
        app::isdateinrange("3/5/2020", "3/1/2020", "soon");
        FAIL() << "a limit that is no date must fail";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::errTypeMismatch);
    }
    // The last limit is never read for a date before the first.
    EXPECT_FALSE(app::isdateinrange("2/5/2020", "3/1/2020", "soon"));
}

TEST(Dates, LongDateForTheDatabase) {
    // 36160 is 31 December 1998.
    EXPECT_EQ(app::dbdatetext(36160.0), "Thursday, Dec 31 1998 12:00 AM");
    EXPECT_EQ(app::dbdatetext(36160.0 + (14 * 3600 + 5 * 60) / 86400.0), "Thursday, Dec 31 1998 02:05 PM");
    EXPECT_EQ(app::dbdatetext(36161.0 + 9 * 60 / 86400.0), "Friday, Jan 1 1999 12:09 AM");
    // A hair before midnight rounds to the next day.
    EXPECT_EQ(app::dbdatetext(36160.9999999), "Friday, Jan 1 1999 12:00 AM");
    EXPECT_EQ(app::dbdatetext(0.5), "Saturday, Dec 30 1899 12:00 PM");
    EXPECT_EQ(app::dbdatetext(-1.25), "Friday, Dec 29 1899 06:00 AM");
    EXPECT_EQ(app::dbdatetext(1e9), "");
}

TEST(Dates, DateValues) {
    EXPECT_EQ(app::dateserial({1998, 12, 31}), 36160);
    EXPECT_EQ(app::datevaluetext8(36160.75), "12/31/98");
    EXPECT_EQ(app::datevaluetext8(46366.0), "12/10/26");
    EXPECT_EQ(app::datevaluetext8(-1e12), "");
    auto d = app::datefromvalue(46366.2);
    EXPECT_EQ(d.year, 2026);
    EXPECT_EQ(d.month, 12);
    EXPECT_EQ(d.day, 10);
}

}  // namespace
