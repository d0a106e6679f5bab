#include "platform/web/WebWorker.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Ends the program while a job is under way on the worker.
[[noreturn]] void exitDuringAJob() {
    std::promise<void> started;
    ui::WebWorker::shared().run(
        [&started] {
            started.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            std::fputs("the job ended\n", stderr);
        },
        [] {});
    started.get_future().wait();
    std::exit(0);
}

} // namespace

// The program's end waits for the job under way, instead of tearing down what it uses under it.
TEST(WebWorkerTest, TheProgramEndsAfterTheJobUnderWay) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exitDuringAJob(), ::testing::ExitedWithCode(0), "the job ended");
}
