#pragma once
// The rise of the process's resident memory at its most since a mark: the
// kernel's high-water mark, reset at the mark, so that what a step makes
// and lets go along the way counts too, in whichever thread or heap made
// it. Heap counters read at a few moments miss what was let go between
// them, and a subtraction of two of them can wrap past zero.
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

namespace testsupport {

// A field of /proc/self/status in bytes; -1 where it is not there.
inline std::int64_t statusbytes(const std::string& field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stoll(line.substr(field.size() + 1)) * 1024;
    return -1;
}

class PeakMemory {
public:
    // Marks the memory now, the freed heap handed back first; false where
    // the system does not let the high-water mark be reset (it would then
    // hold the process's peak before the mark).
    bool mark() {
        ::malloc_trim(0);
        bool written = false;
        {
            std::ofstream out("/proc/self/clear_refs");
            out << "5";
            out.flush();
            written = out.good();
        }
        base_ = statusbytes("VmRSS");
        const std::int64_t peak = statusbytes("VmHWM");
        reset_ = written && base_ >= 0 && peak >= 0 && peak <= base_ + (std::int64_t{1} << 20);
        return reset_;
    }
    // The most the resident memory rose above the mark since, never less
    // than nothing.
    std::int64_t rise() const { return std::max<std::int64_t>(0, statusbytes("VmHWM") - base_); }
    bool reset() const { return reset_; }

private:
    std::int64_t base_ = 0;
    bool reset_ = false;
};

}  // namespace testsupport
