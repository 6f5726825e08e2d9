#pragma once
// Dates as the record files keep them: eight characters MM/DD/YY, the
// century left out. Typed dates are turned into that form, a date field may
// hold a word instead, dates get a sort key that orders them across the
// century change, and a date value is written long for the database's lock
// report. Nothing here keeps state.
//
// A typed date is read in fixed forms, whatever the host's locale, so that
// every station stores the same text for the same typing:
//   - month/day/year with slashes or dashes ("12/31/1998", "1-5-07");
//   - year-month-day with a four-digit year first ("1998-12-31");
//   - with an English month name, full or in three letters, before or after
//     the day ("Dec 31 1998", "December 31, 1998", "31-Dec-98").
// Blanks around the text are allowed. A year of one or two digits is
// 2000-2029 for 0-29 and 1930-1999 for 30-99; a year of three or four
// digits is taken as written (100 to 9999). Month and day must exist in
// that year's calendar: "13/45/99" and "2/29/99" are no dates.
//
// Date values are days since 1899-12-30 plus the fraction of the day, as
// platform::clock().now() gives them.
#include <optional>
#include <string>

namespace app {

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// The date a text names, or nothing when it is no date.
std::optional<CalendarDate> readdate(const std::string& text);
bool isdate(const std::string& text);

// Stored form of a typed date; "" when the text is no date. The year part
// is the year less 2000 (from 2000), less 1900 (1900-1999), else the year
// itself, with at least two digits: 2105 gives "01/05/105".
std::string datetext8(const std::string& text);
// Stored form of a date value (the whole days of it).
std::string datevaluetext8(double datevalue);

// A date field that may hold a word: the text, trimmed, stays as typed when
// it begins with a character other than a digit; otherwise its stored form.
std::string datetextordefault(const std::string& text);
// True when the trimmed text is not blank and begins with a non-digit.
bool startswithnondigit(const std::string& text);

// Sort key "CCYYMM/DD/" (31 December 1998: "199812/31/"), years above 90
// taken as 19xx; a text whose stored form is not eight characters comes
// back as that stored form ("" for no date).
std::string centuryprefix(const std::string& text);

// True when the text is a date from first to last, both included. False
// for a text that is no date; a limit that is needed and is no date throws
// platform::Error(errTypeMismatch).
bool isdateinrange(const std::string& text, const std::string& first, const std::string& last);

// "dddd, mmm d yyyy hh:mm AMPM": "Thursday, Dec 31 1998 02:05 PM". English
// names, the 12-hour clock, the time rounded to the second as the original
// runtime did. "" for a value outside the years 100 to 9999.
std::string dbdatetext(double datevalue);

// Days since 1899-12-30 of a date, and the date of a date value.
long dateserial(const CalendarDate& date);
CalendarDate datefromvalue(double datevalue);

}  // namespace app
