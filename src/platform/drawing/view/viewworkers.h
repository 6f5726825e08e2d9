#pragma once
// Threads that share the showing of a large drawing with the window's
// own: a zoom of hundreds of thousands of entities finds, maps and paints
// each anew, more than one processor does within a frame. They start at
// the first use, take no signals (the window's thread answers them) and
// run nothing of Qt's but its plain containers.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class ViewWorkers {
public:
    static ViewWorkers& shared();
    ~ViewWorkers();
    ViewWorkers(const ViewWorkers&) = delete;
    ViewWorkers& operator=(const ViewWorkers&) = delete;

    // The threads that take part, the caller's among them.
    std::size_t threads() const { return std::min(workers_.size() + 1, taking_.load()); }
    // At most so many take part from now on (one: the caller alone), so
    // that a benchmark can weigh the work on one thread against work done
    // on one; at least one.
    void setthreads(std::size_t n) {
        std::lock_guard lock(mutex_);
        taking_ = std::max<std::size_t>(1, n);
    }
    // Runs job(i) for each i below count on the threads and the caller's
    // own, returning when all are done; from one thread at a time. What a
    // job throws is thrown to the caller then (the first of them).
    void run(std::size_t count, const std::function<void(std::size_t)>& job);
    // Processor milliseconds the runs so far took on every thread, and on
    // the callers' alone. The work of a run shared evenly takes its part
    // of the whole on each thread: with a processor for each, the time
    // it takes, which the machine's load does not lengthen as it does the
    // time elapsed (a busy machine leaves the threads that do run more
    // of the jobs, so the longest share would).
    double allthreadsms() const { return all_; }
    double callerms() const { return caller_; }

private:
    explicit ViewWorkers(std::size_t extra);
    void work(std::size_t index);
    // Takes the batch's jobs one by one; false once none is left.
    bool takeone(std::size_t batch);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(std::size_t)>* job_ = nullptr;
    std::size_t batch_ = 0;  // counts the batches, so a thread joins each once
    std::size_t count_ = 0, next_ = 0, finished_ = 0;
    // The threads that took some of the run's jobs and those that told
    // their processor time.
    std::size_t joined_ = 0, told_ = 0;
    double all_ = 0, caller_ = 0;
    std::exception_ptr error_;
    bool stop_ = false;
    // Read by threads() without the lock.
    std::atomic<std::size_t> taking_{static_cast<std::size_t>(-1)};
};

}  // namespace platform
