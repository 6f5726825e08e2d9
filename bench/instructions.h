#pragma once
// Instructions the processor retires for this thread, in user mode, read
// from its counters through perf_event_open: how much work a piece of code
// does, whatever else the machine runs at the time and however fast it is.
// Where the kernel gives no such counter (a virtual machine without them,
// perf_event_paranoid above 2) available() is false and a benchmark falls
// back on processor time.
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <functional>

namespace benchsupport {

class Instructions {
public:
    Instructions() {
        perf_event_attr attr;
        std::memset(&attr, 0, sizeof attr);
        attr.type = PERF_TYPE_HARDWARE;
        attr.size = sizeof attr;
        attr.config = PERF_COUNT_HW_INSTRUCTIONS;
        attr.disabled = 1;
        attr.exclude_kernel = 1;
        attr.exclude_hv = 1;
        fd_ = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
    }
    ~Instructions() {
        if (fd_ >= 0) ::close(fd_);
    }
    Instructions(const Instructions&) = delete;
    Instructions& operator=(const Instructions&) = delete;

    bool available() const { return fd_ >= 0; }

    // The instructions f retires; -1 without a counter.
    double count(const std::function<void()>& f) {
        if (fd_ < 0) {
            f();
            return -1;
        }
        ioctl(fd_, PERF_EVENT_IOC_RESET, 0);
        ioctl(fd_, PERF_EVENT_IOC_ENABLE, 0);
        f();
        ioctl(fd_, PERF_EVENT_IOC_DISABLE, 0);
        std::uint64_t n = 0;
        if (::read(fd_, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) return -1;
        return static_cast<double>(n);
    }

private:
    int fd_ = -1;
};

}  // namespace benchsupport
