#pragma once
// The ratio of two pieces of work's processor times measured in pairs, one
// right after the other (the order turning from pair to pair), and the
// median of the pairs' ratios. Load that comes and goes on the machine meets
// both sides of a pair alike, where medians taken seconds apart may each
// meet a different minute.
#include <algorithm>
#include <functional>
#include <vector>

#include "mediantime.h"

namespace benchsupport {

struct Pairedtimes {
    double ratio = 0;  // median of the pairs' ratios
    double work = 0;   // median processor time of the work, ms
    double base = 0;   // median processor time of the base, ms
    double leastwork = 0;  // the least of the work's processor times, ms
    double leastbase = 0;  // the least of the base's, ms
};

// The processor time of f, in milliseconds.
inline double processorms(const std::function<void()>& f) {
    const double start = processorseconds();
    f();
    return (processorseconds() - start) * 1000.0;
}

// work and base each run once per pair and give the processor
// milliseconds of what they time (so that set-up can stay out of it).
inline Pairedtimes pairedratio(const std::function<double()>& work, const std::function<double()>& base, int pairs) {
    std::vector<double> ratios, works, bases;
    work();  // warms caches and buffers kept from run to run
    base();
    for (int i = 0; i < pairs; ++i) {
        double w = 0, b = 0;
        if (i % 2 == 0) {
            w = work();
            b = base();
        } else {
            b = base();
            w = work();
        }
        if (b > 0) ratios.push_back(w / b);
        works.push_back(w);
        bases.push_back(b);
    }
    auto median = [](std::vector<double>& v) {
        if (v.empty()) return 0.0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double leastwork = works.empty() ? 0.0 : *std::min_element(works.begin(), works.end());
    const double leastbase = bases.empty() ? 0.0 : *std::min_element(bases.begin(), bases.end());
    return {median(ratios), median(works), median(bases), leastwork, leastbase};
}

// The growth of a piece of work from a tenth of its items to all of them:
// the work on n items against ten runs of it on n/10, timed in pairs as
// above. Work that passes over its items once reads about 1 (n log n a
// third more at n = 10,000); work that grows with the square of its items
// reads 10, on any machine and whatever else it runs, for load slows both
// sides of a pair alike. tenth gives the processor milliseconds of one run
// on n/10.
inline Pairedtimes growthratio(const std::function<double()>& whole, const std::function<double()>& tenth, int pairs) {
    return pairedratio(whole,
                       [&tenth] {
                           double ms = 0;
                           for (int i = 0; i < 10; ++i) ms += tenth();
                           return ms;
                       },
                       pairs);
}

}  // namespace benchsupport
