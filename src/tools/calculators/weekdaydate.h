#pragma once
// The date-and-time text of report headers and backup listings.
#include <string>

namespace tools {

// datetext8 of the date, a blank, the time of day now in 12-hour form
// ("12:30 PM", "09:05 AM", " 2:05 PM"); with withweekday " (Saturday)"
// after it, the weekday of the given date. Never the host's locale.
std::string weekdaydatetext(const std::string& date, bool withweekday);
// The same form for a date and time value of the clock (a file's date):
// its own time of day, not now's.
std::string weekdaydatetext(double datetime, bool withweekday);

}  // namespace tools
