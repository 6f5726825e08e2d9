/*
 * Builds a date text followed by a time of day and, if wanted, the weekday. Both public forms
 * reduce their input to a date text and whole seconds since midnight and leave the layout to
 * withtime. They differ in where the seconds come from: the clock at the moment of the call, or
 * the fraction of the value given.
 */
#include "tools/calculators/weekdaydate.h"

#include <cmath>
#include <cstdio>

#include "app/language/dates.h"
#include "platform/files/clock.h"

namespace tools {

namespace {

std::string rightjustified(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

namespace {

std::string withtime(const std::string& date, long seconds, bool withweekday) {
    const std::string datepart = app::datetext8(date);
    int hours = static_cast<int>(seconds / 3600) % 24;
    const int minutes = static_cast<int>(seconds / 60 % 60);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", hours, minutes);
    std::string time = buffer;
    const char* suffix = hours >= 12 ? " PM" : " AM";
    if (hours >= 13) {
        hours -= 12;
        std::snprintf(buffer, sizeof buffer, "%d:%02d", hours, minutes);
        time = buffer;
    }
    std::string result = datepart + " " + rightjustified(time, 5) + suffix;
    if (withweekday) {
        static const char* const days[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
        // Adding 6 turns the day number into an index from Sunday: day 1 gives 14 % 7 = 0. The
        // further 7 keeps the index from going negative before day 0: day -1 gives 12 % 7 = 5,
        // Friday. An unreadable date gets no weekday.
        const auto when = app::readdate(datepart);
        // Day 0 (1899-12-30) was a Saturday.
        if (when) result += std::string(" (") + days[(app::dateserial(*when) % 7 + 6 + 7) % 7] + ")";
    }
    return result;
}

}  // namespace

std::string weekdaydatetext(const std::string& date, bool withweekday) {
    return withtime(date, static_cast<long>(platform::clock().secondsSinceMidnight()), withweekday);
}

std::string weekdaydatetext(double datetime, bool withweekday) {
    const double fraction = datetime - std::floor(datetime);
    // A fraction of 0.5 gives 43200, noon. Rounding just below midnight can reach 86400, which the
    // remainder turns into 0.
    const long seconds = std::lround(fraction * 86400.0) % 86400;
    return withtime(app::datevaluetext8(datetime), seconds, withweekday);
}

}  // namespace tools
