#pragma once
// Counts of the work a piece of code does on this thread, which neither the
// load of the machine nor its speed moves: the heap blocks it takes through
// operator new and their bytes, the bytes it reads and writes through the
// kernel (/proc/thread-self/io), and the pages it touches for the first
// time (minor faults). A bound that a busy machine's noise can cross is
// decided by such a count, the time of the same work printed beside it.
//
// Included by the one source file of a benchmark program: it replaces the
// program's operator new and delete.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>

namespace benchsupport {

// The heap blocks and bytes taken on this thread so far.
inline thread_local std::uint64_t heapblocks = 0;
inline thread_local std::uint64_t heapbytes = 0;

struct Work {
    double blocks = 0;   // heap blocks taken
    double heap = 0;     // their bytes
    double read = 0;     // bytes read through the kernel
    double written = 0;  // bytes written through it
    double faults = 0;   // pages touched for the first time

    Work operator-(const Work& o) const {
        return {blocks - o.blocks, heap - o.heap, read - o.read, written - o.written, faults - o.faults};
    }
    Work operator+(const Work& o) const {
        return {blocks + o.blocks, heap + o.heap, read + o.read, written + o.written, faults + o.faults};
    }
    Work operator/(double n) const { return {blocks / n, heap / n, read / n, written / n, faults / n}; }
};

// A figure of /proc/thread-self/io ("rchar"), read without the heap so that
// reading it takes none of what it counts.
inline double ioline(const char* buffer, const char* key) {
    const char* at = std::strstr(buffer, key);
    return at ? std::strtod(at + std::strlen(key), nullptr) : 0;
}

// The work so far. Reading the figures is itself a read, counted once it
// is done: a count taken before some work includes it, one taken after
// leaves it out, so that their difference is the work's alone.
inline Work worksofar(bool before) {
    Work w;
    char buffer[1024] = {};
    const int fd = ::open("/proc/thread-self/io", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
        ::close(fd);
        if (n > 0) {
            w.read = ioline(buffer, "rchar: ") + (before ? static_cast<double>(n) : 0);
            w.written = ioline(buffer, "wchar: ");
        }
    }
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    w.faults = static_cast<double>(usage.ru_minflt);
    w.blocks = static_cast<double>(heapblocks);
    w.heap = static_cast<double>(heapbytes);
    return w;
}

// The work f does on this thread.
inline Work workof(const std::function<void()>& f) {
    const Work before = worksofar(true);
    f();
    return worksofar(false) - before;
}

}  // namespace benchsupport

// Kept out of line, so that the compiler pairs each new with its delete and
// never sees the malloc and free within.
__attribute__((noinline)) void* operator new(std::size_t size) {
    ++benchsupport::heapblocks;
    benchsupport::heapbytes += size;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
