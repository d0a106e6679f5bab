/*
 * Checks that a progress view clamps its value to at most 1, shows a plain change at once, and
 * eases an animated one over the main run loop, whose manual clock moves only when the test
 * advances it.
 */
#include "platform/ui/views/ProgressView.h"

#include "platform/foundation/RunLoop.h"

#include <gtest/gtest.h>

namespace {

class ProgressViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Resetting before and after each test keeps timers from one test out of the next.
        foundation::RunLoop::main().reset();
        foundation::RunLoop::main().useManualClock();
    }
    void TearDown() override { foundation::RunLoop::main().reset(); }
};

TEST_F(ProgressViewTest, AnimatedChangesEaseThereAndPlainOnesJump) {
    auto bar = std::make_shared<ui::ProgressView>();
    bar->setProgress(1.5);
    EXPECT_EQ(bar->progress(), 1.0);
    bar->setProgress(0.2);
    EXPECT_EQ(bar->shownProgress(), 0.2);

    bar->setProgress(0.8, true);
    EXPECT_EQ(bar->progress(), 0.8);
    EXPECT_EQ(bar->shownProgress(), 0.2);
    auto& loop = foundation::RunLoop::main();
    loop.advance(0.1);
    EXPECT_GT(bar->shownProgress(), 0.2);
    EXPECT_LT(bar->shownProgress(), 0.8);
    loop.advance(0.2);
    EXPECT_EQ(bar->shownProgress(), 0.8);

    // A plain change meanwhile ends the animation where it says.
    bar->setProgress(0.1, true);
    loop.advance(0.1);
    bar->setProgress(0.5);
    loop.advance(0.5);
    EXPECT_EQ(bar->shownProgress(), 0.5);
}

} // namespace
