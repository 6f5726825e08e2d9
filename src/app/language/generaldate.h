#pragma once
// The general date-and-time text of a date value, as report headers stamp
// it: "12/9/2025 10:00:00 AM" (month and day without leading zeros, a
// four-digit year, the 12-hour clock with English AM and PM), whatever the
// host's locale. A value at midnight shows no time; one without days
// shows the time alone.
#include <string>

namespace app {

std::string generaldatetime(double datevalue);
// The text of platform::clock().now().
std::string nowdatetime();
// The report stamp: the general text of now without its seconds,
// "12/9/2025 10:00 AM".
std::string reportstamp();

}  // namespace app
