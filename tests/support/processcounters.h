#pragma once
// What a piece of work cost, counted so that a busy machine does not change
// the verdict: the bytes this process moved through read and write calls
// (a file refused up front moves next to none, one read whole moves all of
// it), and the processor time this thread used.
#include <time.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace testsupport {

// rchar plus wchar of /proc/self/io: every byte read or written through a
// system call (copies between files included), from any file or device.
inline std::uint64_t bytesmoved() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0, total = 0;
    while (io >> key >> value)
        if (key == "rchar:" || key == "wchar:") total += value;
    return total;
}

// Seconds of processor time this thread has used.
inline double threadseconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace testsupport
