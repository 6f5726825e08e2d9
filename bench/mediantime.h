#pragma once
// The median times of a piece of work run several times, for the
// benchmarks that time their steps by hand: elapsed (wall) time, and the
// processor time of the whole program, which other work on the machine
// does not lengthen.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace benchsupport {

// The program's processor time so far, in seconds.
inline double processorseconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Mediantimes {
    double elapsed = 0.0;    // seconds
    double processor = 0.0;  // seconds
};

inline Mediantimes mediantimes(const std::function<void()>& work, int runs) {
    std::vector<double> elapsed, processor;
    for (int i = 0; i < runs; ++i) {
        const double cpu = processorseconds();
        const auto start = std::chrono::steady_clock::now();
        work();
        elapsed.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        processor.push_back(processorseconds() - cpu);
    }
    std::sort(elapsed.begin(), elapsed.end());
    std::sort(processor.begin(), processor.end());
    return {elapsed[elapsed.size() / 2], processor[processor.size() / 2]};
}

// The medians of work timed once per run, each run after an untimed
// setup (a fresh drawing, say) and before an untimed finish that checks
// and clears what it left.
inline Mediantimes mediantimes(const std::function<void()>& setup, const std::function<void()>& work,
                               const std::function<void()>& finish, int runs) {
    std::vector<double> elapsed, processor;
    for (int i = 0; i < runs; ++i) {
        setup();
        const Mediantimes once = mediantimes(work, 1);
        elapsed.push_back(once.elapsed);
        processor.push_back(once.processor);
        finish();
    }
    std::sort(elapsed.begin(), elapsed.end());
    std::sort(processor.begin(), processor.end());
    return {elapsed[elapsed.size() / 2], processor[processor.size() / 2]};
}

// The median elapsed time alone, in seconds.
inline double medianseconds(const std::function<void()>& work, int runs) { return mediantimes(work, runs).elapsed; }

}  // namespace benchsupport
