#include "platform/foundation/RunLoop.h"

#include "platform/foundation/Timer.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace foundation {
namespace {

class RunLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        loop.reset();
        loop.useManualClock();
    }
    void TearDown() override { loop.reset(); }

    RunLoop& loop = RunLoop::main();
};

TEST_F(RunLoopTest, PostedTasksRunOnALaterTurnInOrder) {
    std::vector<int> ran;
    for (int i = 0; i < 3; ++i) {
        dispatchAsyncMain([&ran, i] { ran.push_back(i); });
    }
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(loop.runUntilIdle(), 3u);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(loop.runUntilIdle(), 0u);
}

TEST_F(RunLoopTest, TaskPostedByATaskRunsAfterThoseAlreadyQueued) {
    std::vector<std::string> ran;
    loop.post([&] {
        ran.push_back("a");
        loop.post([&] { ran.push_back("c"); });
    });
    loop.post([&] { ran.push_back("b"); });

    loop.processPending();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"})) << "one turn runs only what was queued";
    loop.runUntilIdle();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(RunLoopTest, NestedRunInsideATaskKeepsOrder) {
    std::vector<int> ran;
    loop.post([&] {
        ran.push_back(1);
        loop.runUntilIdle();
    });
    loop.post([&] { ran.push_back(2); });
    loop.post([&] { ran.push_back(3); });
    loop.runUntilIdle();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(RunLoopTest, TaskThatRepostsItselfForeverStopsAtTheLimit) {
    std::function<void()> again = [&] { loop.post(again); };
    loop.post(again);
    EXPECT_EQ(loop.runUntilIdle(), RunLoop::kIdleLimit);
    loop.reset();
    EXPECT_EQ(loop.runUntilIdle(), 0u);
}

TEST_F(RunLoopTest, ResetDropsTasksAndTimersAndReturnsToTheRealClock) {
    bool ran = false;
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    loop.post([&] { ran = true; });
    auto timer = Timer::scheduledTimer(1, true, [captured](Timer&) {});
    captured.reset();

    loop.reset();
    EXPECT_FALSE(loop.manualClock());
    EXPECT_FALSE(timer->isValid());
    EXPECT_TRUE(watch.expired()) << "a dropped timer releases its block";
    EXPECT_FALSE(loop.secondsUntilNextTimer().has_value());
    loop.useManualClock();
    loop.advance(5);
    EXPECT_FALSE(ran);
}

TEST_F(RunLoopTest, ManualClockMovesOnlyWhenAdvanced) {
    loop.useManualClock(10);
    EXPECT_EQ(loop.now(), 10);
    loop.runUntilIdle();
    EXPECT_EQ(loop.now(), 10);
    loop.advance(2.5);
    EXPECT_EQ(loop.now(), 12.5);
    loop.advance(-1);
    EXPECT_EQ(loop.now(), 12.5);
}

TEST_F(RunLoopTest, DispatchAfterRunsOnceItsDelayHasPassed) {
    int ran = 0;
    dispatchAfter(1, [&] { ++ran; });
    loop.advance(0.75);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(loop.secondsUntilNextTimer(), 0.25);
    loop.advance(0.25);
    EXPECT_EQ(ran, 1);
    loop.advance(10);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(loop.secondsUntilNextTimer().has_value());
}

TEST_F(RunLoopTest, WakeHandlerIsCalledForPostsAndNewTimers) {
    int wakes = 0;
    loop.setWakeHandler([&] { ++wakes; });
    loop.post([] {});
    EXPECT_EQ(wakes, 1);
    dispatchAfter(1, [] {});
    EXPECT_EQ(wakes, 2);
}

TEST_F(RunLoopTest, PostsFromOtherThreadsRunInOrderPerThread) {
    constexpr int kThreads = 4;
    constexpr int kPosts = 500;
    std::atomic<int> wakes = 0;
    loop.setWakeHandler([&] { ++wakes; });
    std::vector<std::vector<int>> seen(kThreads);
    int total = 0;

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPosts; ++i) {
                dispatchAsyncMain([&, t, i] {
                    seen[t].push_back(i);
                    ++total;
                });
            }
        });
    }
    const bool done = loop.runUntil([&] { return total == kThreads * kPosts; }, 60);
    for (auto& thread : threads) {
        thread.join();
    }

    ASSERT_TRUE(done);
    EXPECT_EQ(wakes.load(), kThreads * kPosts);
    for (const auto& fromOneThread : seen) {
        ASSERT_EQ(fromOneThread.size(), static_cast<std::size_t>(kPosts));
        EXPECT_TRUE(std::is_sorted(fromOneThread.begin(), fromOneThread.end()));
    }
}

TEST_F(RunLoopTest, PostFromAnotherThreadWakesAnIdleRunUntil) {
    // Each answer comes from the worker after the loop has run out of work, so the loop is
    // blocked waiting for it; without a wake-up the rounds would not finish in the time given.
    constexpr int kRounds = 200;
    std::mutex mutex;
    std::condition_variable asked;
    int requests = 0;
    int answers = 0;
    bool stop = false;
    std::function<void()> ask = [&] {
        std::lock_guard lock(mutex);
        ++requests;
        asked.notify_one();
    };
    std::thread worker([&] {
        int served = 0;
        std::unique_lock lock(mutex);
        while (true) {
            asked.wait(lock, [&] { return stop || requests > served; });
            if (stop) {
                return;
            }
            ++served;
            dispatchAsyncMain([&] {
                ++answers;
                ask();
            });
        }
    });
    ask();
    const bool done = loop.runUntil([&] { return answers >= kRounds; }, 30);
    {
        std::lock_guard lock(mutex);
        stop = true;
        asked.notify_one();
    }
    worker.join();
    EXPECT_TRUE(done);
}

TEST_F(RunLoopTest, RunUntilGivesUpWhenNothingComes) {
    EXPECT_FALSE(loop.runUntil([] { return false; }, 0.01));
    EXPECT_TRUE(loop.runUntil([] { return true; }, 0));
}

TEST_F(RunLoopTest, RunUntilOnTheRealClockFiresTimersWhenDue) {
    loop.useRealClock();
    bool fired = false;
    dispatchAfter(0.01, [&] { fired = true; });
    EXPECT_TRUE(loop.runUntil([&] { return fired; }, 60));
}

} // namespace
} // namespace foundation
