// The threads a large view's making and painting are shared among: each
// job of a run is done once, by whichever thread, before the run returns;
// runs follow one another at once; what a job throws reaches the caller,
// and the threads go on serving the next run.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/drawing/view/viewworkers.h"

using platform::ViewWorkers;

TEST(ViewWorkers, EachJobOnceBeforeTheRunReturnsRunAfterRun) {
    ViewWorkers& workers = ViewWorkers::shared();
    EXPECT_GE(workers.threads(), 1u);
    std::set<std::thread::id> threads;
    std::mutex mutex;
    for (std::size_t count : {1u, 2u, 7u, 64u, 1000u, 3u}) {
        SCOPED_TRACE(count);
        std::vector<std::atomic<int>> done(count);
        workers.run(count, [&](std::size_t i) {
            done[i].fetch_add(1);
            std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
        });
        for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(done[i].load(), 1) << i;
    }
    EXPECT_LE(threads.size(), workers.threads());
    EXPECT_GE(workers.allthreadsms(), workers.callerms());
}

TEST(ViewWorkers, AJobsThrowReachesTheCallerAndTheThreadsServeOn) {
    ViewWorkers& workers = ViewWorkers::shared();
    std::atomic<int> ran = 0;
    EXPECT_THROW(workers.run(50,
                             [&](std::size_t i) {
                                 ++ran;
                                 if (i == 17) throw std::runtime_error("no room");
                             }),
                 std::runtime_error);
    EXPECT_EQ(ran.load(), 50);
    std::atomic<int> after = 0;
    workers.run(50, [&](std::size_t) { ++after; });
    EXPECT_EQ(after.load(), 50);
}

TEST(ViewWorkers, SetToOneThreadTheCallerDoesEveryJob) {
    ViewWorkers& workers = ViewWorkers::shared();
    const std::size_t all = workers.threads();
    workers.setthreads(1);
    std::set<std::thread::id> threads;
    workers.run(200, [&](std::size_t) { threads.insert(std::this_thread::get_id()); });
    workers.setthreads(all);
    EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(workers.threads(), all);
}
