/*
 * Checks parallel loops at set thread counts and the queue that hands work back to the main
 * thread. Atomics count what the loop bodies did, and the totals are read once ParallelFor has
 * returned or thrown. The thread count is set by a free function and would outlive a test, so the
 * tests that change it end by setting 0.
 */
#include "engine/core/MainThread.h"
#include "engine/core/Parallel.h"
#include "support/engine/TestApp.h"

#include <gmock/gmock.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace Testing {
namespace {

TEST(ParallelThreaded, EveryIndexRunsOnceWhateverTheThreadCount) {
    for (const unsigned threads : {1U, 3U, 8U}) {
        SetParallelThreadCount(threads);
        EXPECT_EQ(ParallelThreadCount(), threads);
        std::vector<std::atomic<int>> runs(1000);
        ParallelFor(runs.size(), [&](std::size_t index) { ++runs[index]; });
        for (const auto& count : runs)
            ASSERT_EQ(count, 1) << "with " << threads << " threads";
    }
    SetParallelThreadCount(0);
}

TEST(ParallelThreaded, NestedLoopsFinishAndTheFirstErrorReachesTheCaller) {
    SetParallelThreadCount(4);
    std::atomic<int> inner = 0;
    // An outer body waits for its inner loop, so work must go on while threads wait: 8 * 50 = 400.
    ParallelFor(8, [&](std::size_t) { ParallelFor(50, [&](std::size_t) { ++inner; }); });
    EXPECT_EQ(inner, 400);

    // Slow enough that the loop could not have got through every index before the throw.
    constexpr int Count = 2000;
    std::atomic<int> begun = 0;
    EXPECT_THROW(ParallelFor(Count,
                             [&](std::size_t index) {
                                 ++begun;
                                 if (index == 3)
                                     throw std::runtime_error("cut");
                                 std::this_thread::sleep_for(std::chrono::microseconds(100));
                             }),
                 std::runtime_error);
    EXPECT_LT(begun, Count) << "the indices not yet begun are skipped";
    SetParallelThreadCount(0);
}

TEST(ParallelThreaded, WorkPostedFromWorkersRunsOnTheMainThreadInTheNextFrame) {
    TestApp app;
    std::atomic<int> posted = 0;
    int ranOnMain = 0;
    ParallelFor(64, [&](std::size_t) {
        // A plain int is enough, as the posted calls run one after another on the main thread.
        // They refer to locals, so the step must come before the test returns.
        MainThread::Post([&] { ranOnMain += MainThread::IsCurrent() ? 1 : 0; });
        ++posted;
    });
    EXPECT_EQ(posted, 64);
    // Posted work may not run inside the loop, even if the calling thread took part in it.
    EXPECT_EQ(ranOnMain, 0);
    app.Step();
    EXPECT_EQ(ranOnMain, 64);
}

} // namespace
} // namespace Testing
