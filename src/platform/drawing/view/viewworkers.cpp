/*
 * Hands the numbered jobs of a batch out to a fixed set of threads and the calling one. run()
 * publishes the batch under mutex_ and wakes the workers, then draws jobs through takeone() beside
 * them, so a batch finishes even if no worker joins. It returns once every job is finished and
 * each worker that joined has added its processor time. Batches share one set of counters, so runs
 * must not overlap.
 */
#include "platform/drawing/view/viewworkers.h"

#include <signal.h>
#include <time.h>

#include <algorithm>
#include <system_error>
#include <utility>

namespace platform {

// The caller is the last thread: eight processors give seven workers, and an unknown count (0)
// gives none.
ViewWorkers& ViewWorkers::shared() {
    // One a processor, eight at most: past that a picture's bands are too
    // few for the threads to share them evenly.
    static ViewWorkers workers(std::min(8u, std::max(1u, std::thread::hardware_concurrency())) - 1);
    return workers;
}

ViewWorkers::ViewWorkers(std::size_t extra) {
    // Started with every signal blocked, which they keep: an end signal
    // reaches the window's thread, which answers it.
    sigset_t all, was;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &was);
    try {
        for (std::size_t i = 0; i < extra; ++i) workers_.emplace_back([this, i] { work(i); });
    } catch (const std::system_error&) {
        // No more threads to be had: those started share the work.
    }
    pthread_sigmask(SIG_SETMASK, &was, nullptr);
}

ViewWorkers::~ViewWorkers() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

bool ViewWorkers::takeone(std::size_t batch) {
    std::size_t i;
    const std::function<void(std::size_t)>* job;
    {
        std::lock_guard lock(mutex_);
        // A worker may come back after its batch has ended and another begun; the number keeps it
        // from taking the new one's jobs uncounted in joined_.
        if (batch != batch_ || next_ >= count_) return false;
        i = next_++;
        job = job_;
    }
    try {
        (*job)(i);
    } catch (...) {
        // Out of memory, say: handed to the caller once all are done.
        std::lock_guard lock(mutex_);
        if (!error_) error_ = std::current_exception();
    }
    bool last;
    {
        std::lock_guard lock(mutex_);
        // Counted even when the job threw, or run() would wait forever.
        last = ++finished_ == count_;
    }
    if (last) done_.notify_all();
    return true;
}

namespace {

double threadms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

}  // namespace

void ViewWorkers::work(std::size_t index) {
    std::size_t seen = 0;
    for (;;) {
        std::size_t batch;
        {
            std::unique_lock lock(mutex_);
            // With taking_ at 3, workers 0 and 1 join and the caller makes the third. One waking
            // after the last job was taken sleeps on.
            wake_.wait(lock, [&] { return stop_ || (batch_ != seen && next_ < count_ && index + 1 < taking_); });
            if (stop_) return;
            batch = seen = batch_;
            ++joined_;
        }
        const double from = threadms();
        while (takeone(batch)) {
        }
        const double took = threadms() - from;
        {
            std::lock_guard lock(mutex_);
            all_ += took;
            ++told_;
        }
        done_.notify_all();
    }
}

void ViewWorkers::run(std::size_t count, const std::function<void(std::size_t)>& job) {
    if (count == 0) return;
    error_ = nullptr;
    if (threads() == 1 || count == 1) {
        for (std::size_t i = 0; i < count; ++i) {
            try {
                job(i);
            } catch (...) {
                if (!error_) error_ = std::current_exception();
            }
        }
        if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
        return;
    }
    std::size_t batch;
    {
        std::lock_guard lock(mutex_);
        job_ = &job;
        count_ = count;
        next_ = finished_ = joined_ = told_ = 0;
        batch = ++batch_;
    }
    wake_.notify_all();
    const double from = threadms();
    while (takeone(batch)) {
    }
    const double mine = threadms() - from;
    std::unique_lock lock(mutex_);
    // Waiting for told_ too keeps a late worker from adding its time to the next batch's counters.
    done_.wait(lock, [&] { return finished_ == count_ && told_ == joined_; });
    all_ += mine;
    caller_ += mine;
    job_ = nullptr;
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

}  // namespace platform
