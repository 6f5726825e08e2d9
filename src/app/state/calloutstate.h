#pragma once
// Program-wide state of the callout command kept beside the callout
// choices: the split of a large boxed schedule decided for the callout
// being made, the run-long switch of the existing-callouts warning and the
// last rotation given to a callout.
// Part of the program-wide state: resetstate() starts it afresh.
#include <cstdint>

namespace app {

struct CalloutState {
    // The detailing screen's most rows of one block of a split schedule
    // (0: no split), decided before each callout.
    int32_t schedulerowsmax = 0;
    // The existing-callouts warning is off for the rest of the run, and
    // whether the user was asked to switch it off.
    bool noexistingcalloutwarning = false;
    bool existingwarningquitasked = false;
    // The last valid rotation typed for a callout this run, offered as the
    // next answer (none yet: the question starts blank).
    double lastcalloutrotation = 0;
    bool lastcalloutrotationset = false;
};

CalloutState& calloutstate();

}  // namespace app
