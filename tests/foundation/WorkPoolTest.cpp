/*
 * Exercises WorkPool, which runs each job on a pool thread with a stop_token and brings its
 * answer, and the job's closure, back to the main RunLoop. OutsideWork::inFlight counts a job
 * until then. The fixture's gate holds jobs on their threads so tests can queue work behind them,
 * dispose them while queued or under way, stop the pool, or push it to maxThreads. TearDown opens
 * the gate and drives the loop until every held job has finished, since held jobs capture the
 * fixture.
 */
#include "platform/foundation/WorkPool.h"

#include "platform/foundation/OutsideWork.h"
#include "platform/foundation/RunLoop.h"

#include <array>
#include <atomic>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using foundation::OutsideWork;
using foundation::RunLoop;
using foundation::WorkPool;
using namespace std::chrono_literals;

// Notes the thread it is destroyed on, as a closure's capture.
struct DiesOn {
    explicit DiesOn(std::shared_ptr<std::thread::id> where) : where(std::move(where)) {}
    // Copies share one pointer, and every destructor writes it, so the thread read after all
    // copies are gone is the thread of the last copy destroyed.
    DiesOn(const DiesOn&) = default;
    ~DiesOn() {
        if (where) {
            *where = std::this_thread::get_id();
        }
    }
    std::shared_ptr<std::thread::id> where;
};

// Jobs that hold their thread until the gate opens, as a page litehtml takes minutes over.
class WorkPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears whatever an earlier test left posted, so none of it runs during this one.
        loop().reset();
        gate_ = opener_.get_future().share();
    }
    void TearDown() override {
        open();
        // Held jobs read gate_ and bump finished_ through `this`, so the fixture must outlive
        // them; the loop is run meanwhile so their posts and answers drain.
        EXPECT_TRUE(loop().runUntil([this] { return finished_ == started_; }, 20));
        loop().runUntilIdle();
        loop().reset();
    }

    static RunLoop& loop() { return RunLoop::main(); }
    // Runs a job that waits at the gate (or for its stop, when `stoppable`); returns once it is
    // under way.
    foundation::Disposable runHeld(WorkPool& pool, std::vector<int>& answered, int name,
                                   bool stoppable = false) {
        const int before = started_;
        auto job = pool.run(
            [this, stoppable](std::stop_token stop) {
                // Each job posts an empty task after counting itself, so the main loop waiting in
                // runUntil has something to run and looks at started_ again.
                ++started_;
                RunLoop::main().post([] {});
                // Polls in 1ms steps instead of wait() so a stoppable job can see its stop
                // request; the others ignore it, which StoppingWaitsOnlyWithinItsBound relies on.
                while (gate_.wait_for(1ms) != std::future_status::ready) {
                    if (stoppable && stop.stop_requested()) {
                        break;
                    }
                }
                ++finished_;
            },
            [&answered, name] { answered.push_back(name); });
        // Returning only once the job has started means a later dispose cancels it under way, not
        // while it is queued.
        EXPECT_TRUE(loop().runUntil([&] { return started_ > before; }, 20));
        return job;
    }
    void open() {
        // A promise's value can be set only once, so tests may open the gate early and TearDown
        // opens it again harmlessly.
        if (!opened_) {
            opened_ = true;
            opener_.set_value();
        }
    }

    // Atomic because pool threads write these and the main thread reads them.
    std::atomic<int> started_ = 0;
    std::atomic<int> finished_ = 0;

private:
    std::promise<void> opener_;
    std::shared_future<void> gate_;
    bool opened_ = false;
};

TEST_F(WorkPoolTest, AnAnswerRunsOnTheMainLoopAndIsOutsideWorkUntilThen) {
    WorkPool pool({.threads = 2});
    std::thread::id workedOn;
    std::thread::id answeredOn;
    auto workDied = std::make_shared<std::thread::id>();
    pool.run<int>(
        [&workedOn, dies = DiesOn(workDied)](std::stop_token) {
            workedOn = std::this_thread::get_id();
            return 42;
        },
        [&answeredOn](int value) {
            EXPECT_EQ(value, 42);
            answeredOn = std::this_thread::get_id();
        });
    // The job counts as outside work, and keeps the pool busy, until its answer has run on the
    // loop.
    EXPECT_EQ(OutsideWork::inFlight(), 1u);
    EXPECT_TRUE(pool.busy());
    ASSERT_TRUE(loop().runUntil([&] { return !pool.busy(); }, 20));
    EXPECT_NE(workedOn, std::this_thread::get_id());
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    // The closure with its DiesOn capture is destroyed on the main thread, not on the worker that
    // ran it.
    EXPECT_EQ(*workDied, std::this_thread::get_id()) << "the work comes back to die on the loop";
    EXPECT_EQ(OutsideWork::inFlight(), 0u);
}

TEST_F(WorkPoolTest, QueuedJobsStartInTheOrderAsked) {
    for (auto order : {WorkPool::Order::OldestFirst, WorkPool::Order::NewestFirst}) {
        WorkPool pool({.threads = 1, .order = order});
        std::promise<void> opener;
        std::vector<int> ran;
        std::atomic<bool> holding = false;
        // Holding the only thread makes the next three jobs queue, so the order option alone
        // decides which starts first.
        pool.run([&holding, gate = opener.get_future().share()](std::stop_token) {
            holding = true;
            gate.wait();
        });
        // Queuing before the first job holds the thread could let it queue too and change the
        // order.
        while (!holding) {
            std::this_thread::yield();
        }
        for (int name = 1; name <= 3; ++name) {
            pool.run([&ran, name](std::stop_token) { ran.push_back(name); });
        }
        opener.set_value();
        ASSERT_TRUE(loop().runUntil([&] { return !pool.busy(); }, 20));
        const auto expected = order == WorkPool::Order::OldestFirst ? std::vector<int>{1, 2, 3}
                                                                    : std::vector<int>{3, 2, 1};
        EXPECT_EQ(ran, expected);
    }
}

TEST_F(WorkPoolTest, ACancelledJobNeverAnswersAndIsNotCounted) {
    WorkPool pool({.threads = 1});
    std::vector<int> answered;
    // The held job takes the only thread, so job 2 is still queued when it is disposed.
    runHeld(pool, answered, 1);
    bool ran = false;
    auto died = std::make_shared<std::thread::id>();
    pool.run([&ran, dies = DiesOn(died)](std::stop_token) { ran = true; },
             [&answered] { answered.push_back(2); })
        .dispose();
    // Disposing a queued job destroys its closure right away, on the thread that disposed it.
    EXPECT_EQ(*died, std::this_thread::get_id()) << "a queued job dropped on the main thread";
    EXPECT_EQ(OutsideWork::inFlight(), 1u);
    open();
    ASSERT_TRUE(loop().runUntil([&] { return !pool.busy(); }, 20));
    loop().runUntilIdle();
    EXPECT_FALSE(ran);
    EXPECT_EQ(answered, std::vector<int>{1});
}

// A page left while litehtml still lays it out holds up no later page, and is not waited for.
TEST_F(WorkPoolTest, AJobCancelledUnderWayHoldsUpNoOther) {
    WorkPool pool({.threads = 1, .maxThreads = 2});
    std::vector<int> answered;
    // With maxThreads 2, leaving job 1 under way frees room for a second thread, so job 2 runs at
    // once.
    runHeld(pool, answered, 1).dispose();
    pool.run([](std::stop_token) {}, [&answered] { answered.push_back(2); });
    ASSERT_TRUE(loop().runUntil([&] { return !answered.empty(); }, 20));
    EXPECT_EQ(answered, std::vector<int>{2});
    // The cancelled job still runs, yet it no longer counts as outside work or keeps the pool
    // busy.
    EXPECT_EQ(OutsideWork::inFlight(), 0u);
    EXPECT_FALSE(pool.busy());

    open();
    ASSERT_TRUE(loop().runUntil([this] { return finished_ == 1; }, 20));
    loop().runUntilIdle();
    EXPECT_EQ(answered, std::vector<int>{2}) << "a cancelled job's answer never runs";
}

// Jobs left one after another under way take at most maxThreads threads; past them, the next job
// waits for one to end.
TEST_F(WorkPoolTest, CancelledJobsTakeAtMostTheThreadBound) {
    WorkPool pool({.threads = 1, .maxThreads = 3});
    std::vector<int> answered;
    for (int name = 1; name <= 3; ++name) {
        // Each cancelled job keeps one of the three threads maxThreads allows.
        runHeld(pool, answered, name).dispose();
    }
    pool.run([](std::stop_token) {}, [&answered] { answered.push_back(0); });
    // Waiting 0.2 is expected to time out: all three threads are still held at the gate.
    EXPECT_FALSE(loop().runUntil([&] { return !answered.empty(); }, 0.2)) << "no thread is free";

    open();
    ASSERT_TRUE(loop().runUntil([&] { return !answered.empty(); }, 20));
    EXPECT_EQ(answered, std::vector<int>{0});
}

// A thread that finished a job left under way ends, handing back its stack: the pool keeps
// `threads` threads when idle.
TEST_F(WorkPoolTest, ThreadsPastTheJobsThatRunAtOnceEndWhenIdle) {
    WorkPool pool({.threads = 1, .maxThreads = 3});
    std::promise<void> opener;
    const std::shared_future<void> gate = opener.get_future().share();
    // Value-initialised to zero, which marks a thread id not yet written.
    std::array<std::atomic<pid_t>, 3> threads{};
    for (std::size_t i = 0; i < 2; ++i) {
        auto job = pool.run([&threads, i, gate](std::stop_token) {
            threads[i] = gettid();
            RunLoop::main().post([] {});
            gate.wait();
        });
        ASSERT_TRUE(loop().runUntil([&] { return threads[i] != 0; }, 20));
        job.dispose();
    }
    ASSERT_NE(threads[0], threads[1]) << "a job left under way holds up no other";
    bool answered = false;
    // Both threads so far are held by cancelled jobs, so this job runs on a third.
    pool.run([&threads](std::stop_token) { threads[2] = gettid(); },
             [&answered] { answered = true; });
    ASSERT_TRUE(loop().runUntil([&] { return answered; }, 20));
    opener.set_value();
    auto alive = [](pid_t thread) {
        return std::filesystem::exists("/proc/self/task/" + std::to_string(thread));
    };
    // Nothing is posted when a thread ends: they are looked for again and again.
    bool oneLeft = false;
    for (int tries = 0; tries < 2000 && !oneLeft; ++tries) {
        // A thread lives while /proc/self/task/<tid> exists; the booleans add up to the count
        // still alive, which should settle at `threads`, 1.
        oneLeft = alive(threads[0]) + alive(threads[1]) + alive(threads[2]) == 1;
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(oneLeft) << "one thread is kept, the others end";
}

// A pool none of whose threads can start, as past a thread or memory limit: here each thread
// asks for a stack larger than the address space.
TEST_F(WorkPoolTest, JobsNoThreadStartsForFailOnTheMainLoop) {
    // A stack of 2^50 bytes cannot be had, so no thread of this pool ever starts.
    WorkPool pool({.threads = 2, .stackBytes = std::size_t{1} << 50});
    bool ran = false;
    std::vector<int> answered;
    auto workDied = std::make_shared<std::thread::id>();
    ::testing::internal::CaptureStderr();
    pool.run([&ran, dies = DiesOn(workDied)](std::stop_token) { ran = true; },
             [&answered] { answered.push_back(1); });
    pool.run<std::string>([](std::stop_token) { return std::string("made"); },
                          [&answered](std::string value) {
                              EXPECT_EQ(value, "") << "a failed job's value is T{}";
                              answered.push_back(2);
                          });
    // Disposed before it could fail, this job never answers.
    pool.run([](std::stop_token) {}, [&answered] { answered.push_back(3); }).dispose();
    const std::string said = ::testing::internal::GetCapturedStderr();

    ASSERT_TRUE(loop().runUntil([&] { return !pool.busy(); }, 20)) << "the jobs never answer";
    // Each failed job answers on the loop, in the order asked, with T{} for a value, and its
    // closure dies there.
    EXPECT_EQ(answered, (std::vector<int>{1, 2})) << "the cancelled one aside";
    EXPECT_FALSE(ran);
    EXPECT_EQ(*workDied, std::this_thread::get_id());
    EXPECT_EQ(OutsideWork::inFlight(), 0u);
    const std::string saying = "cannot start a thread";
    EXPECT_NE(said.find(saying), std::string::npos) << said;
    // The first and last match being the same means the failure is reported once, not once per job
    // or thread.
    EXPECT_EQ(said.find(saying), said.rfind(saying)) << "said more than once: " << said;
}

TEST_F(WorkPoolTest, AnAnswerDroppedByAResetEndsItsJob) {
    WorkPool pool({.threads = 1});
    std::atomic<bool> posted = false;
    // The wake handler fires when something is posted to the loop, here the job's answer.
    loop().setWakeHandler([&posted] { posted = true; });
    bool answered = false;
    pool.run([](std::stop_token) {}, [&answered] { answered = true; });
    // The loop is not run: the answer waits in it.
    for (int waited = 0; !posted && waited < 20000; ++waited) {
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(posted);
    // Resetting the loop drops the waiting answer, and with it the job ends: the pool is idle and
    // nothing is outside work.
    loop().reset();
    EXPECT_FALSE(pool.busy());
    EXPECT_EQ(OutsideWork::inFlight(), 0u);
    loop().runUntilIdle();
    EXPECT_FALSE(answered);
}

TEST_F(WorkPoolTest, StoppingDropsQueuedJobsAndTellsRunningOnes) {
    WorkPool pool({.threads = 1});
    std::vector<int> answered;
    runHeld(pool, answered, 1, true);
    bool ran = false;
    pool.run([&ran](std::stop_token) { ran = true; }, [&answered] { answered.push_back(2); });
    // Stopping drops the queued job, asks the stoppable running job to stop, and waits for it,
    // returning true once it has ended.
    EXPECT_TRUE(pool.stop(WorkPool::kMaxStopWait));
    EXPECT_EQ(finished_, 1) << "the running job was told to stop and waited for";
    EXPECT_FALSE(ran);
    EXPECT_FALSE(pool.busy());
    EXPECT_EQ(OutsideWork::inFlight(), 0u);
    loop().runUntilIdle();
    loop().runUntilIdle();
    // Neither the dropped job nor the stopped one answers, even once the loop has run.
    EXPECT_TRUE(answered.empty());

    pool.run([](std::stop_token) {}, [&answered] { answered.push_back(3); });
    ASSERT_TRUE(loop().runUntil([&] { return !pool.busy(); }, 20));
    EXPECT_EQ(answered, std::vector<int>{3}) << "a pool whose jobs all ended works again";
}

TEST_F(WorkPoolTest, StoppingWaitsOnlyWithinItsBound) {
    WorkPool pool({.threads = 1});
    std::vector<int> answered;
    runHeld(pool, answered, 1);
    // The held job never looks at its token, so stop gives up after 50ms and returns false.
    EXPECT_FALSE(pool.stop(50ms)) << "a job that does not look at its token is left running";
    pool.run([](std::stop_token) {}, [&answered] { answered.push_back(2); });
    EXPECT_FALSE(pool.busy()) << "a pool left with work running takes no more";
    // Lets the held job end so TearDown can wait for it.
    open();
}

} // namespace
