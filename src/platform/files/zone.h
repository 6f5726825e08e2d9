#pragma once
// The local time zone as the platform describes it, beside the clock: the
// system's zone, or the one a test set.
#include <cstdint>
#include <optional>

namespace platform {

// Universal time = local time + bias (minutes); daylightbias is added while
// daylight saving is in force.
struct Zonebias {
    int32_t bias = 0;
    int32_t daylightbias = 0;
    bool daylight = false;
};

// The local zone now.
Zonebias localzone();
// Makes localzone answer the given zone (tests); nothing restores the
// system's.
void setlocalzone(std::optional<Zonebias> zone);

}  // namespace platform
