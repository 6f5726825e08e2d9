// The report header's date and time: the given date, the clock's time of
// day in 12-hour form, and optionally the given date's weekday.
#include <gtest/gtest.h>

#include "platform/files/clock.h"
#include "support/apptest.h"
#include "tools/calculators/weekdaydate.h"

namespace {

class WeekdayDate : public testsupport::AppTest {};

TEST_F(WeekdayDate, TimeOfDayNowAndTheWeekdayOfTheDate) {
    struct Case {
        double seconds;
        const char* date;
        bool weekday;
        const char* text;
    } cases[] = {
        {12 * 3600 + 30 * 60, "12/10/2026", false, "12/10/26 12:30 PM"},
        {9 * 3600 + 5 * 60 + 59, "12/10/2026", false, "12/10/26 09:05 AM"},
        {14 * 3600 + 5 * 60, "1/2/26", false, "01/02/26  2:05 PM"},
        {40 * 60, "1/2/26", false, "01/02/26 00:40 AM"},
        {23 * 3600 + 59 * 60, "12/31/1998", true, "12/31/98 11:59 PM (Thursday)"},
        {10 * 3600, "12/12/2026", true, "12/12/26 10:00 AM (Saturday)"},
        {10 * 3600, "12/13/2026", true, "12/13/26 10:00 AM (Sunday)"},
    };
    for (const Case& c : cases) {
        clock.set(c.seconds);
        EXPECT_EQ(tools::weekdaydatetext(c.date, c.weekday), c.text) << c.date;
    }
}

}  // namespace
