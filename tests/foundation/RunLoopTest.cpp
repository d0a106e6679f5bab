/*
 * Exercises the shared main RunLoop. It covers tasks posted from the loop's thread and from other
 * threads, nested runs, the manual clock and timers, the wake handler, watched file descriptors
 * and real-time alarms. The fixture resets the loop and switches it to a manual clock before each
 * test, then resets it again afterwards, so nothing queued by one test reaches the next. runUntil
 * is the blocking driver: the tests that use other threads rely on it waking for posts, due
 * timers, ready descriptors and alarms before its time limit runs out.
 */
#include "platform/foundation/RunLoop.h"

#include "platform/foundation/Timer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace foundation {
namespace {

class RunLoopTest : public ::testing::Test {
protected:
    // reset must come before useManualClock, because reset puts the loop back on the real clock,
    // as a later test checks.
    void SetUp() override {
        loop.reset();
        loop.useManualClock();
    }
    void TearDown() override { loop.reset(); }

    // Has another thread answer each of 200 requests with a post, the next request sent by the
    // answer, and expects them all done.
    void runRounds();

    // RunLoop::main() is one shared instance, so every test in the fixture works on the same loop.
    RunLoop& loop = RunLoop::main();
};

// A pipe: the loop watches its read end.
struct Pipe {
    // pipe puts the read end at index 0 and the write end at index 1; on failure both stay -1.
    Pipe() { EXPECT_EQ(pipe(fds), 0); }
    ~Pipe() {
        close(fds[0]);
        close(fds[1]);
    }
    void write() const { EXPECT_EQ(::write(fds[1], "x", 1), 1); }
    // Reading the one byte clears readiness. A watch callback that did not drain would see POLLIN
    // again on the next poll.
    void drain() const {
        char byte = 0;
        EXPECT_EQ(::read(fds[0], &byte, 1), 1);
    }
    int fds[2] = {-1, -1};
};

TEST_F(RunLoopTest, PostedTasksRunOnALaterTurnInOrder) {
    std::vector<int> ran;
    for (int i = 0; i < 3; ++i) {
        dispatchAsyncMain([&ran, i] { ran.push_back(i); });
    }
    EXPECT_TRUE(ran.empty());
    // runUntilIdle returns how many tasks it ran: three here, then zero once the queue is empty.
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

    // processPending runs one turn, made only of the tasks queued before it began, so "c", posted
    // during the turn, waits for the next turn.
    loop.processPending();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"})) << "one turn runs only what was queued";
    loop.runUntilIdle();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(RunLoopTest, NestedRunInsideATaskKeepsOrder) {
    std::vector<int> ran;
    loop.post([&] {
        ran.push_back(1);
        // The nested runUntilIdle, called from task 1, runs tasks 2 and 3 itself. The outer run
        // then finds nothing left, and the order is still 1, 2, 3.
        loop.runUntilIdle();
    });
    loop.post([&] { ran.push_back(2); });
    loop.post([&] { ran.push_back(3); });
    loop.runUntilIdle();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(RunLoopTest, TaskThatRepostsItselfForeverStopsAtTheLimit) {
    // again captures itself by reference, so each run posts another copy and the queue never
    // empties. runUntilIdle has to stop at kMaxIdleRuns instead of spinning.
    std::function<void()> again = [&] { loop.post(again); };
    loop.post(again);
    EXPECT_EQ(loop.runUntilIdle(), RunLoop::kMaxIdleRuns);
    // reset clears the copy left queued by the last run, so the next runUntilIdle runs nothing.
    loop.reset();
    EXPECT_EQ(loop.runUntilIdle(), 0u);
}

TEST_F(RunLoopTest, ResetDropsTasksAndTimersAndReturnsToTheRealClock) {
    bool ran = false;
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    loop.post([&] { ran = true; });
    // Once the local captured is reset, the timer's block holds the only owner. watch expiring
    // after reset therefore shows the block itself was destroyed.
    auto timer = Timer::scheduledTimer(1, true, [captured](Timer&) {});
    captured.reset();

    loop.reset();
    EXPECT_FALSE(loop.manualClock());
    EXPECT_FALSE(timer->isValid());
    EXPECT_TRUE(watch.expired()) << "a dropped timer releases its block";
    EXPECT_FALSE(loop.secondsUntilNextTimer().has_value());
    loop.useManualClock();
    // Advancing a fresh manual clock would run the posted task if reset had kept it.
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
    // A negative advance is ignored; the manual clock never goes backwards.
    loop.advance(-1);
    EXPECT_EQ(loop.now(), 12.5);
}

TEST_F(RunLoopTest, DispatchAfterRunsOnceItsDelayHasPassed) {
    int ran = 0;
    dispatchAfter(1, [&] { ++ran; });
    loop.advance(0.75);
    EXPECT_EQ(ran, 0);
    // After 0.75 of a 1-second delay, the timer is 0.25 seconds away. Once it has run,
    // secondsUntilNextTimer is empty.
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
    // Scheduling a timer calls the wake handler just as a post does.
    dispatchAfter(1, [] {});
    EXPECT_EQ(wakes, 2);
}

// The handler of a window going away is not left running on a posting thread: setting another
// waits for the call under way.
TEST_F(RunLoopTest, SettingTheWakeHandlerWaitsForTheCallUnderWay) {
    std::promise<void> entered;
    std::promise<void> opener;
    std::atomic<bool> finished = false;
    // The handler signals that it has entered, then blocks until opener is set. finished becomes
    // true only after that.
    loop.setWakeHandler([&, gate = opener.get_future().share()] {
        entered.set_value();
        gate.wait();
        finished = true;
    });
    std::thread poster([&] { loop.post([] {}); });
    // Waiting for entered makes sure poster's call is inside the handler before the handler is
    // replaced.
    entered.get_future().wait();
    // Opened a while later: a setting that did not wait would be back by then.
    std::thread late([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        opener.set_value();
    });
    // setWakeHandler(nullptr) must block until the running call returns, about 20 ms later when
    // late opens the gate, so finished is true by then.
    loop.setWakeHandler(nullptr);
    EXPECT_TRUE(finished) << "the handler was still running";
    poster.join();
    late.join();
}

TEST_F(RunLoopTest, PostsFromOtherThreadsRunInOrderPerThread) {
    constexpr int kThreads = 4;
    constexpr int kPosts = 500;
    std::atomic<int> wakes = 0;
    // Posts come from four threads and each one calls the handler, so its counter is atomic.
    loop.setWakeHandler([&] { ++wakes; });
    std::vector<std::vector<int>> seen(kThreads);
    // seen and total are touched only by tasks and by the runUntil predicate. Both run on the
    // test's own thread, so they need no lock.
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
    // Every post wakes the loop once: 4 × 500 = 2000 calls.
    EXPECT_EQ(wakes.load(), kThreads * kPosts);
    for (const auto& fromOneThread : seen) {
        ASSERT_EQ(fromOneThread.size(), static_cast<std::size_t>(kPosts));
        // Posts from different threads may interleave, so only the order within each thread is
        // checked.
        EXPECT_TRUE(std::is_sorted(fromOneThread.begin(), fromOneThread.end()));
    }
}

TEST_F(RunLoopTest, PostFromAnotherThreadWakesAnIdleRunUntil) {
    // Each answer comes from the worker after the loop has run out of work, so the loop is
    // blocked waiting for it, for a post or, with a watch, in poll(2); without a wake-up the
    // rounds would not finish in the time given.
    for (bool watching : {false, true}) {
        SCOPED_TRACE(watching ? "watching a descriptor" : "no descriptor watched");
        Pipe idle;
        if (watching) {
            // The watched pipe is never written to, so with it the loop sleeps in poll and a post
            // has to wake it there.
            loop.watch(idle.fds[0], POLLIN, [](short) {});
        }
        runRounds();
        // Unwatching before idle goes out of scope keeps the loop from polling a descriptor that
        // Pipe's destructor closes.
        loop.unwatch(idle.fds[0]);
    }
}

void RunLoopTest::runRounds() {
    constexpr int kRounds = 200;
    std::mutex mutex;
    std::condition_variable asked;
    int requests = 0;
    int answers = 0;
    bool stop = false;
    // ask raises the request count under the mutex and wakes the worker. It is called once to
    // start, then once by each answer on the loop's thread.
    std::function<void()> ask = [&] {
        std::lock_guard lock(mutex);
        ++requests;
        asked.notify_one();
    };
    std::thread worker([&] {
        int served = 0;
        std::unique_lock lock(mutex);
        while (true) {
            // requests > served means an ask is still unanswered, and each one gets exactly one
            // post. stop lets the thread return when the test ends.
            asked.wait(lock, [&] { return stop || requests > served; });
            if (stop) {
                return;
            }
            ++served;
            // The post is made while the worker holds the mutex. The answer's ask takes the mutex
            // too, which the worker gives up in its next wait.
            dispatchAsyncMain([&] {
                ++answers;
                ask();
            });
        }
    });
    ask();
    // 200 rounds, each needing a post from another thread, within 30 seconds.
    const bool done = loop.runUntil([&] { return answers >= kRounds; }, 30);
    {
        std::lock_guard lock(mutex);
        // stop is set under the mutex and notified so the worker's wait predicate sees it. Without
        // this, join would wait forever.
        stop = true;
        asked.notify_one();
    }
    worker.join();
    EXPECT_TRUE(done);
}

TEST_F(RunLoopTest, RunUntilGivesUpWhenNothingComes) {
    // A predicate that is never true gives false after 0.01 s. One already true gives true even
    // with no time allowed.
    EXPECT_FALSE(loop.runUntil([] { return false; }, 0.01));
    EXPECT_TRUE(loop.runUntil([] { return true; }, 0));
}

TEST_F(RunLoopTest, RunUntilOnTheRealClockFiresTimersWhenDue) {
    // On the real clock, runUntil has to sleep until the timer is due rather than return once
    // queued work is done.
    loop.useRealClock();
    bool fired = false;
    dispatchAfter(0.01, [&] { fired = true; });
    EXPECT_TRUE(loop.runUntil([&] { return fired; }, 60));
}

TEST_F(RunLoopTest, AReadyDescriptorWakesRunUntilAndRunsItsCallback) {
    Pipe pipe;
    Pipe unwatched;
    short seen = 0;
    loop.watch(pipe.fds[0], POLLIN, [&](short events) {
        seen = events;
        pipe.drain();
    });
    // This pipe is watched, unwatched and then written to. Its failing callback proves that
    // unwatch takes effect, and runUntilIdle runs nothing for it.
    loop.watch(unwatched.fds[0], POLLIN, [](short) { ADD_FAILURE() << "no longer watched"; });
    loop.unwatch(unwatched.fds[0]);
    unwatched.write();
    EXPECT_EQ(loop.runUntilIdle(), 0u);
    // The write comes from another thread while runUntil waits, so readiness itself has to end the
    // wait.
    std::thread writer([&] { pipe.write(); });
    EXPECT_TRUE(loop.runUntil([&] { return seen != 0; }, 20));
    writer.join();
    // The callback receives the events poll reported, here exactly POLLIN.
    EXPECT_EQ(seen, POLLIN);
    loop.unwatch(pipe.fds[0]);
}

TEST_F(RunLoopTest, AlarmsKeepTheRealClockWhileTheLoopIsOnTheManualOne) {
    std::vector<int> fired;
    // Alarms take steady_clock times rather than the loop's clock, so they fire while the manual
    // clock stays at 0.
    const auto soon = std::chrono::steady_clock::now() + std::chrono::milliseconds(5);
    loop.setAlarm(soon + std::chrono::milliseconds(5), [&] { fired.push_back(2); });
    loop.setAlarm(soon, [&] { fired.push_back(1); });
    const auto cancelled = loop.setAlarm(soon, [&] { fired.push_back(0); });
    // cancelAlarm takes the handle setAlarm returned. The cancelled alarm, due at the same time as
    // alarm 1, never fires.
    loop.cancelAlarm(cancelled);
    EXPECT_TRUE(loop.secondsUntilNextAlarm().has_value());
    EXPECT_TRUE(loop.runUntil([&] { return fired.size() == 2; }, 20));
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
    EXPECT_EQ(loop.now(), 0) << "the manual clock did not move";
    EXPECT_FALSE(loop.secondsUntilNextAlarm().has_value());
}

TEST_F(RunLoopTest, AMovedAlarmRunsOnceAtItsNewTime) {
    std::vector<int> fired;
    const auto soon = std::chrono::steady_clock::now() + std::chrono::milliseconds(5);
    const auto early = loop.setAlarm(soon, [&] { fired.push_back(1); });
    const auto late = loop.setAlarm(soon + std::chrono::hours(1), [&] { fired.push_back(2); });
    loop.setAlarm(soon + std::chrono::milliseconds(5), [&] { fired.push_back(3); });
    const auto cancelled = loop.setAlarm(soon, [&] { fired.push_back(0); });
    loop.cancelAlarm(cancelled);
    // early moves past the alarm at soon+5 ms, and late moves from an hour out to soon, so the
    // order becomes 2, 3, 1. Moving a cancelled alarm returns false.
    EXPECT_TRUE(loop.moveAlarm(early, soon + std::chrono::milliseconds(10)));
    EXPECT_TRUE(loop.moveAlarm(late, soon));
    EXPECT_FALSE(loop.moveAlarm(cancelled, soon));
    EXPECT_TRUE(loop.runUntil([&] { return fired.size() == 3; }, 20));
    EXPECT_EQ(fired, (std::vector<int>{2, 3, 1}));
    // Once an alarm has fired its handle is spent, and moveAlarm on it returns false.
    EXPECT_FALSE(loop.moveAlarm(early, soon)) << "it has run";
    EXPECT_FALSE(loop.secondsUntilNextAlarm().has_value());
}

} // namespace
} // namespace foundation
