/*
 * Builds date-and-time text by splitting a date value into whole days and seconds of the day. The
 * report stamp is cut from the end of that text, so it depends on the fixed width of the seconds
 * and the AM or PM mark.
 */
#include "app/language/generaldate.h"

#include <cmath>
#include <cstdio>

#include "app/language/dates.h"
#include "platform/files/clock.h"

namespace app {

std::string generaldatetime(double datevalue) {
    const double days = std::floor(datevalue);
    // The time rounded to the second, as the original runtime shows it.
    long seconds = std::lround((datevalue - days) * 86400.0);
    long whole = static_cast<long>(days);
    // Rounding can reach a full day: 1.999999 gives 86400 seconds, which becomes midnight of day 2
    // rather than 24:00:00.
    if (seconds >= 86400) {
        seconds -= 86400;
        ++whole;
    }
    char date[32] = "";
    if (whole != 0) {
        const CalendarDate d = datefromvalue(static_cast<double>(whole));
        std::snprintf(date, sizeof date, "%d/%d/%d", d.month, d.day, d.year);
    }
    if (seconds == 0 && whole != 0) return date;
    const long hour = seconds / 3600;
    char time[32];
    std::snprintf(time, sizeof time, "%ld:%02ld:%02ld %s", hour % 12 == 0 ? 12 : hour % 12, seconds / 60 % 60,
                  seconds % 60, hour < 12 ? "AM" : "PM");
    return whole != 0 ? std::string(date) + " " + time : std::string(time);
}

std::string nowdatetime() { return generaldatetime(platform::clock().now()); }

std::string reportstamp() {
    const std::string text = nowdatetime();
    // Without a time there is nothing to cut.
    if (text.size() < 8 || text.find(':') == std::string::npos) return text;
    // Drops the last six characters, such as ":00 AM", then puts the two-letter mark back.
    return text.substr(0, text.size() - 6) + " " + text.substr(text.size() - 2);
}

}  // namespace app
