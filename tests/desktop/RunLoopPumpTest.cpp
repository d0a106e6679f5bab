/*
 * These tests check that a RunLoopPump lets work scheduled on foundation::RunLoop::main() run
 * while only Qt's event loop is spinning. That work covers tasks posted from other threads,
 * timers, descriptor watches and alarms. They also check that a chain of such posts does not
 * starve Qt's own events. Each test builds a pump, schedules work, then spins runQtUntil. The main
 * RunLoop is reset before and after each test, so nothing carries over.
 */
#include "desktop/RunLoopPump.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/text/TextMeasurer.h"

#include <QEventLoop>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {

class RunLoopPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::TextMeasurer::shared(); // the QGuiApplication
        foundation::RunLoop::main().reset();
    }
    void TearDown() override { foundation::RunLoop::main().reset(); }

    // Runs Qt's event loop until `done` or a generous guard expires.
    void runQtUntil(const std::function<bool()>& done) {
        QEventLoop loop;
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
        // After 10 seconds the guard quits the loop, so work that never runs fails the following
        // assertion instead of hanging the test.
        guard.start(10000);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done()) {
                loop.quit();
            }
        });
        poll.start(1);
        loop.exec();
    }
};

TEST_F(RunLoopPumpTest, RunsTasksPostedFromOtherThreads) {
    int repaints = 0;
    // The pump's callback is counted: a posted task must lead to at least one call of it.
    desktop::RunLoopPump pump([&] { ++repaints; });
    bool ran = false;
    std::thread worker([&] { foundation::RunLoop::main().post([&] { ran = true; }); });
    // The worker is joined before Qt runs, so the task is already queued and the pump must find it
    // with no later wake-up.
    worker.join();
    runQtUntil([&] { return ran; });
    EXPECT_TRUE(ran);
    EXPECT_GE(repaints, 1);
}

TEST_F(RunLoopPumpTest, FiresTimersFromQt) {
    desktop::RunLoopPump pump(nullptr);
    std::vector<int> order;
    // The timers are registered in reverse order of delay. An order of 1, 2 shows they fire by due
    // time, not by registration.
    foundation::dispatchAfter(0.02, [&] { order.push_back(2); });
    foundation::dispatchAfter(0.01, [&] { order.push_back(1); });
    runQtUntil([&] { return order.size() == 2; });
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(RunLoopPumpTest, RunsDescriptorCallbacksAndAlarmsFromQt) {
    desktop::RunLoopPump pump(nullptr);
    auto& loop = foundation::RunLoop::main();
    int fds[2] = {-1, -1};
    ASSERT_EQ(pipe(fds), 0);
    bool readable = false;
    bool rang = false;
    loop.watch(fds[0], POLLIN, [&](short) {
        char byte = 0;
        EXPECT_EQ(read(fds[0], &byte, 1), 1);
        readable = true;
    });
    std::thread writer([&] { EXPECT_EQ(write(fds[1], "x", 1), 1); });
    runQtUntil([&] { return readable; });
    writer.join();
    EXPECT_TRUE(readable);
    // The descriptor is unwatched first, so what remains tests the alarm alone.
    loop.unwatch(fds[0]);
    loop.setAlarm(std::chrono::steady_clock::now() + std::chrono::milliseconds(5),
                  [&] { rang = true; });
    runQtUntil([&] { return rang; });
    EXPECT_TRUE(rang);
    close(fds[0]);
    close(fds[1]);
}

// Each step has another thread post the next a little later, as an answer sends the next
// request: Qt's own events still come through between the steps.
TEST_F(RunLoopPumpTest, StepsPostedOneAfterAnotherLetQtEventsThrough) {
    desktop::RunLoopPump pump(nullptr);
    constexpr int kSteps = 200;
    std::atomic<int> done = 0;
    int doneWhenQtRan = -1;
    // Each step counts one. Below 200, it starts a detached thread that sleeps 50 µs and posts the
    // next step.
    std::function<void()> step = [&] {
        if (++done == kSteps) {
            return;
        }
        std::thread([&] {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            foundation::RunLoop::main().post(step);
        }).detach();
    };
    foundation::RunLoop::main().post(step);
    // Queued after the first step, this records how far the chain had gone when Qt got its turn.
    // Fewer than 100 of 200 means Qt's event was not held back by the chain.
    QTimer::singleShot(0, [&] { doneWhenQtRan = done; });
    runQtUntil([&] { return done == kSteps; });
    ASSERT_EQ(done, kSteps);
    EXPECT_GE(doneWhenQtRan, 0);
    EXPECT_LT(doneWhenQtRan, kSteps / 2);
}

} // namespace
