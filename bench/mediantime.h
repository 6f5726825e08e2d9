#pragma once
// The median wall time of a piece of work run several times, in seconds,
// for the benchmarks that time their steps by hand.
#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace benchsupport {

inline double medianseconds(const std::function<void()>& work, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace benchsupport
