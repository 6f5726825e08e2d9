#pragma once
// Processor milliseconds of a paint with a processor for each of its
// threads: the window's thread's own, the work the view's workers share
// with it counted at its even share (platform/drawing/view/viewworkers.h).
// Waiting for a processor does not lengthen it, as it does the time
// elapsed.
#include <time.h>

#include "platform/drawing/view/viewworkers.h"

namespace benchsupport {

inline double threadms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct Pathclock {
    const platform::ViewWorkers& workers = platform::ViewWorkers::shared();
    double own = threadms(), all = workers.allthreadsms(), caller = workers.callerms();
    double ms() const {
        const double shared = (workers.allthreadsms() - all) / static_cast<double>(workers.threads());
        return threadms() - own - (workers.callerms() - caller) + shared;
    }
};

}  // namespace benchsupport
