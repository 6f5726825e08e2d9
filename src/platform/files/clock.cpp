/*
 * Supplies the local time of day and the local date value from either the system clock or one
 * installed in its place, together with the local zone's offsets. Callers go through clock(),
 * which picks the installed clock when there is one. The zone has a separate override of its own,
 * so installing a clock leaves localzone() unchanged. ManualClock keeps a day and the seconds
 * within it, and carries whole days over as it is advanced.
 */
#include "platform/files/clock.h"

#include <cmath>
#include <ctime>

#include "platform/files/zone.h"
#include "platform/forms/idle.h"

namespace platform {

namespace {

class SystemClock : public Clock {
public:
    double secondsSinceMidnight() override {
        auto now = std::chrono::system_clock::now();
        std::time_t t = std::chrono::system_clock::to_time_t(now);
        std::tm local{};
        localtime_r(&t, &local);
        // The broken-down time holds whole seconds only, so the part below a second comes from the
        // microseconds since the epoch.
        auto sub = std::chrono::duration_cast<std::chrono::microseconds>(
                       now.time_since_epoch()).count() % 1000000;
        return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + sub / 1e6;
    }
    double now() override {
        auto now = std::chrono::system_clock::now();
        std::time_t t = std::chrono::system_clock::to_time_t(now);
        std::tm local{};
        localtime_r(&t, &local);
        // Days since 1899-12-30 of the local date, plus the fraction of the day.
        std::tm base{};
        base.tm_year = local.tm_year;
        base.tm_mon = local.tm_mon;
        base.tm_mday = local.tm_mday;
        base.tm_hour = 12;  // noon avoids daylight-saving edges
        // timegm takes the fields as universal time, so the zone does not shift the day count.
        // Noon of 2 January 1970 is 129600 seconds, 1.5 days, floored to 1; adding 25569, the days
        // from 1899-12-30 to 1970-01-01, gives 25570.
        std::time_t noon = timegm(&base);
        double days = std::floor(noon / 86400.0) + 25569.0;
        return days + secondsSinceMidnight() / 86400.0;
    }
};

SystemClock systemClock;
Clock* current = nullptr;

}  // namespace

Clock& clock() { return current ? *current : systemClock; }
void setclock(Clock* c) { current = c; }
bool systemclockinuse() { return current == nullptr; }

// Returns the time before the step: from 36000 with a step of 0.5 the readings are 36000, then
// 36000.5. Reading now() does not step.
double ManualClock::secondsSinceMidnight() {
    double s = seconds_;
    if (autostep_ > 0) advance(autostep_);
    return s;
}

double ManualClock::now() { return day_ + seconds_ / 86400.0; }

void ManualClock::advance(double seconds) {
    seconds_ += seconds;
    // A loop, since one advance may cross several midnights: 200000 seconds from 36000 makes
    // 236000, which leaves 63200 and two more days.
    while (seconds_ >= 86400.0) {
        seconds_ -= 86400.0;
        day_ += 1.0;
    }
}

namespace {
std::optional<Zonebias> setzone;
}

Zonebias localzone() {
    if (setzone) return *setzone;
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // Sets the global timezone read below; localtime_r need not do so.
    tzset();
    Zonebias z;
    // timezone: seconds west of universal time outside daylight saving.
    z.bias = static_cast<int32_t>(timezone / 60);
    z.daylight = local.tm_isdst > 0;
    // The offset in force less the standard one. One hour east in summer: bias is -60, tm_gmtoff
    // is 7200, so -120 + 60 gives -60. Outside daylight saving the usual hour is filled in.
    z.daylightbias = z.daylight ? static_cast<int32_t>(-local.tm_gmtoff / 60) - z.bias : -60;
    return z;
}

// An empty value brings back the system's zone.
void setlocalzone(std::optional<Zonebias> zone) { setzone = zone; }

}  // namespace platform
