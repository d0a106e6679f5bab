#include "platform/web/WebWorker.h"

#include "platform/foundation/OutsideWork.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/AwaitWebWorker.h"

#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <vector>

namespace {

using foundation::OutsideWork;
using ui::WebWorker;

// Jobs that hold their thread until the gate opens, as a page litehtml takes minutes over.
class WebWorkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::RunLoop::main().reset();
        gate_ = opener_.get_future().share();
    }
    void TearDown() override {
        open();
        EXPECT_TRUE(loop().runUntil([this] { return finished_ == started_; }, 20));
        EXPECT_TRUE(testsupport::awaitWebWorker());
        foundation::RunLoop::main().reset();
    }

    foundation::RunLoop& loop() { return foundation::RunLoop::main(); }
    // Runs a job that waits at the gate; returns once it is under way.
    WebWorker::Ticket runHeld(std::vector<int>& answered, int name) {
        const int before = started_;
        const auto ticket = WebWorker::shared().run(
            [this] {
                ++started_;
                foundation::RunLoop::main().post([] {});
                gate_.wait();
                ++finished_;
            },
            [&answered, name] { answered.push_back(name); });
        EXPECT_TRUE(loop().runUntil([&] { return started_ > before; }, 20));
        return ticket;
    }
    void open() {
        if (!opened_) {
            opened_ = true;
            opener_.set_value();
        }
    }

    std::atomic<int> started_ = 0;
    std::atomic<int> finished_ = 0;

private:
    std::promise<void> opener_;
    std::shared_future<void> gate_;
    bool opened_ = false;
};

// A page left while litehtml still lays it out holds up no later page, and is not waited for.
TEST_F(WebWorkerTest, AJobCancelledUnderWayHoldsUpNoOther) {
    std::vector<int> answered;
    WebWorker::shared().cancel(runHeld(answered, 1));
    WebWorker::shared().run([] {}, [&answered] { answered.push_back(2); });
    ASSERT_TRUE(loop().runUntil([&] { return !answered.empty(); }, 20));
    EXPECT_EQ(answered, std::vector<int>{2});
    EXPECT_EQ(OutsideWork::inFlight(), 0u);
    EXPECT_FALSE(WebWorker::shared().busy());

    open();
    ASSERT_TRUE(loop().runUntil([this] { return finished_ == 1; }, 20));
    loop().runUntilIdle();
    EXPECT_EQ(answered, std::vector<int>{2}) << "a cancelled job's answer never runs";
}

// Pages left one after another under way take at most kMaxThreads threads: past them, the job
// cancelled keeps the thread that takes the jobs, the jobs after it wait, and it stays counted.
TEST_F(WebWorkerTest, CancelledJobsTakeAtMostTheThreadBound) {
    std::vector<int> answered;
    bool kept = false;
    for (int name = 1; !kept && name <= static_cast<int>(WebWorker::kMaxThreads); ++name) {
        WebWorker::shared().cancel(runHeld(answered, name));
        kept = WebWorker::shared().busy();
    }
    EXPECT_TRUE(kept);
    WebWorker::shared().run([] {}, [&answered] { answered.push_back(0); });
    EXPECT_FALSE(loop().runUntil([&] { return !answered.empty(); }, 0.2)) << "no thread is free";

    open();
    ASSERT_TRUE(loop().runUntil([&] { return !answered.empty(); }, 20));
    EXPECT_EQ(answered, std::vector<int>{0});
}

} // namespace
