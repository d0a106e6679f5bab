/*
 * Checks Timer on the main RunLoop's manual clock. It covers firing order and times, rearming of
 * repeating timers, tasks posted from blocks, invalidating and scheduling from inside a block, and
 * who keeps a timer alive. record schedules a timer whose block appends its name and the clock
 * reading to fires, so each test compares one list. The parameterized cases run an arrangement,
 * advance ten seconds and compare what fired.
 */
#include "platform/foundation/Timer.h"

#include "platform/foundation/RunLoop.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace foundation {
namespace {

// One firing: a timer's name and the loop's time when its block ran, compared with the defaulted
// ==.
struct Fire {
    std::string name;
    double at;
    friend bool operator==(const Fire&, const Fire&) = default;
};

// Lets gtest print a Fire as name@time in failure messages.
void PrintTo(const Fire& f, std::ostream* os) {
    *os << f.name << "@" << f.at;
}

class TimerTest : public ::testing::Test {
public:
    void SetUp() override {
        loop.reset();
        loop.useManualClock();
    }
    void TearDown() override { loop.reset(); }

    std::shared_ptr<Timer> record(const std::string& name, double interval, bool repeats = false) {
        // The block captures this, so the fixture must outlive the timer; TearDown's reset drops
        // any timer still scheduled.
        return Timer::scheduledTimer(interval, repeats, [this, name](Timer&) {
            fires.push_back({name, loop.now()});
        });
    }

    RunLoop& loop = RunLoop::main();
    std::vector<Fire> fires;
};

TEST_F(TimerTest, FireInDeadlineOrderWithTheClockAtEachDeadline) {
    record("c", 3);
    record("a1", 1);
    record("b", 2);
    record("a2", 1);
    // Timers fire in deadline order, ties in the order they were scheduled (a1 before a2), with
    // now() set to each deadline. The timer named late, due at 9, is still 4 seconds away when the
    // clock stops at 5.
    record("late", 9);
    loop.advance(5);
    EXPECT_EQ(fires, (std::vector<Fire>{{"a1", 1}, {"a2", 1}, {"b", 2}, {"c", 3}}));
    EXPECT_EQ(loop.now(), 5);
    EXPECT_EQ(loop.secondsUntilNextTimer(), 4);
}

TEST_F(TimerTest, RepeatingTimerRearmsFromItsDeadlineAndSkipsMissedFires) {
    record("t", 1, true);
    loop.advance(0.5);
    // Setting the clock straight to 1.25 skips the advance, so the fire due at 1 runs late at
    // 1.25. The next one is still due at 2, not 2.25.
    loop.useManualClock(1.25); // the loop was busy: the fire comes late
    loop.processPending();
    loop.advance(0.75);
    // Deadlines 3, 4 and 5 are missed. A single fire at 5.5 replaces them, and the next is due at
    // 6, on the original grid.
    loop.useManualClock(5.5); // three deadlines missed
    loop.processPending();
    loop.advance(0.5);
    EXPECT_EQ(fires, (std::vector<Fire>{{"t", 1.25}, {"t", 2}, {"t", 5.5}, {"t", 6}}));
}

TEST_F(TimerTest, RepeatingTimerDoesNotDriftOverManySteps) {
    record("t", 0.25, true);
    // Seven steps of 0.375 reach 2.625 and pass ten deadlines, from 0.25 to 2.5. Some steps pass
    // two deadlines, yet each fire must land exactly on its own deadline.
    for (int i = 0; i < 7; ++i) {
        loop.advance(0.375);
    }
    std::vector<Fire> expected;
    for (int n = 1; n <= 10; ++n) {
        expected.push_back({"t", n * 0.25});
    }
    EXPECT_EQ(fires, expected);
}

TEST_F(TimerTest, TaskPostedByATimerRunsBeforeTheNextTimer) {
    Timer::scheduledTimer(1, false, [&](Timer&) {
        fires.push_back({"t1", loop.now()});
        // The task posted by t1 runs at time 1, before t2 at 2, so advance drains posted tasks
        // between timers.
        loop.post([&] { fires.push_back({"task", loop.now()}); });
    });
    record("t2", 2);
    loop.advance(3);
    EXPECT_EQ(fires, (std::vector<Fire>{{"t1", 1}, {"task", 1}, {"t2", 2}}));
}

// Each case has a test name, code that schedules timers on the fixture, and the fires expected
// after advancing ten seconds.
struct ReentrancyCase {
    std::string name;
    std::function<void(TimerTest&)> arrange;
    std::vector<Fire> expected;
};

class TimerReentrancyTest : public TimerTest,
                            public ::testing::WithParamInterface<ReentrancyCase> {};

TEST_P(TimerReentrancyTest, FiresAsExpected) {
    GetParam().arrange(*this);
    loop.advance(10);
    EXPECT_EQ(fires, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimerReentrancyTest,
    ::testing::Values(ReentrancyCase{"InvalidatesItselfOnItsSecondFire",
                                     [](TimerTest& t) {
                                         // n counts fires. On the second, the timer invalidates
                                         // itself mid-block, yet the block still finishes and
                                         // records, and no third fire follows.
                                         Timer::scheduledTimer(
                                             1, true, [&t, n = 0](Timer& self) mutable {
                                                 if (++n == 2) {
                                                     self.invalidate();
                                                     EXPECT_FALSE(self.isValid());
                                                 }
                                                 // The captures outlive the invalidation.
                                                 t.fires.push_back({"r", t.loop.now()});
                                             });
                                     },
                                     {{"r", 1}, {"r", 2}}},
                      ReentrancyCase{"SchedulesANewTimerFromItsBlock",
                                     [](TimerTest& t) {
                                         // Timers scheduled from a block count from the firing
                                         // time. inner fires at 1.5, and now, with interval 0,
                                         // fires at 1, ahead of other at 1.25.
                                         Timer::scheduledTimer(1, false, [&t](Timer&) {
                                             t.fires.push_back({"outer", t.loop.now()});
                                             t.record("inner", 0.5);
                                             t.record("now", 0);
                                         });
                                         t.record("other", 1.25);
                                     },
                                     {{"outer", 1}, {"now", 1}, {"other", 1.25}, {"inner", 1.5}}},
                      ReentrancyCase{"InvalidatesAnotherTimerDueAtTheSameTime",
                                     [](TimerTest& t) {
                                         // victim is filled in after killer is scheduled, through
                                         // the shared holder the block captured. Both are due at
                                         // 1, but killer was scheduled first and invalidates
                                         // victim before it runs.
                                         auto victim = std::make_shared<std::shared_ptr<Timer>>();
                                         Timer::scheduledTimer(1, false, [&t, victim](Timer&) {
                                             t.fires.push_back({"killer", t.loop.now()});
                                             (*victim)->invalidate();
                                         });
                                         *victim = t.record("victim", 1);
                                     },
                                     {{"killer", 1}}},
                      ReentrancyCase{"ResetsTheLoopFromABlock",
                                     [](TimerTest& t) {
                                         // Resetting from inside a firing block drops this
                                         // repeating timer and dropped. The manual clock is set
                                         // again so the test's advance still drives a manual
                                         // clock.
                                         Timer::scheduledTimer(1, true, [&t](Timer&) {
                                             t.fires.push_back({"r", t.loop.now()});
                                             t.loop.reset();
                                             t.loop.useManualClock(1);
                                         });
                                         t.record("dropped", 2);
                                     },
                                     {{"r", 1}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(TimerTest, LoopKeepsATimerAliveUntilInvalidated) {
    auto sentinel = std::make_shared<int>(0);
    std::weak_ptr<int> watch = sentinel;
    // Once the local is reset, only the timer's block owns sentinel. Only the loop keeps the timer
    // alive, and it fires three times in three seconds.
    std::weak_ptr<Timer> timer =
        Timer::scheduledTimer(1, true, [sentinel](Timer&) { ++*sentinel; });
    sentinel.reset();

    loop.advance(3);
    ASSERT_FALSE(timer.expired());
    EXPECT_EQ(*watch.lock(), 3);

    // Invalidating releases the loop's hold, which destroys the timer and with it the block's
    // capture.
    timer.lock()->invalidate();
    EXPECT_TRUE(timer.expired());
    EXPECT_TRUE(watch.expired());
}

TEST_F(TimerTest, OneShotTimerReleasesItselfAfterFiring) {
    // The returned shared_ptr is dropped at once, so only the loop holds the one-shot timer until
    // it fires.
    std::weak_ptr<Timer> timer = record("once", 1);
    loop.advance(1);
    EXPECT_TRUE(timer.expired());
}

TEST_F(TimerTest, FireByHandRunsTheBlockNow) {
    auto once = record("once", 5);
    // fire runs the block at once, at time 0. A repeating timer fired by hand stays valid and
    // keeps its schedule, firing again at 2.
    once->fire();
    EXPECT_FALSE(once->isValid()) << "a one-shot timer ends when fired";
    auto repeating = record("repeating", 2, true);
    repeating->fire();
    EXPECT_TRUE(repeating->isValid());
    loop.advance(2);
    EXPECT_EQ(fires, (std::vector<Fire>{{"once", 0}, {"repeating", 0}, {"repeating", 2}}));
}

TEST_F(TimerTest, InvalidatedTimerNeverFires) {
    auto timer = record("t", 1, true);
    timer->invalidate();
    // A second invalidate does nothing, and so does fire after invalidation.
    timer->invalidate();
    timer->fire();
    loop.advance(5);
    EXPECT_TRUE(fires.empty());
}

TEST_F(TimerTest, ZeroIntervalRepeatingTimerDoesNotStallTheLoop) {
    // runUntilIdle runs no zero-interval timer. advance(1) must then end with 9999 to 10000 fires,
    // so the timer neither stalls the loop nor fires without limit.
    auto timer = record("t", 0, true);
    EXPECT_EQ(loop.runUntilIdle(), 0u);
    loop.advance(1);
    EXPECT_GE(fires.size(), 9999u);
    EXPECT_LE(fires.size(), 10000u);
    timer->invalidate();
}

} // namespace
} // namespace foundation
