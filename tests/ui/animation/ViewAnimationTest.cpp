/*
 * Checks ui::animate against a simulated clock. Property changes made in the block on a view in
 * the window are eased from old to new values over the duration, and the completion runs once with
 * true at the end. The file also covers finish(), views outside a window and zero durations, which
 * take their values at once, and a later animation that starts from the value on screen.
 */
#include "platform/ui/animation/ViewAnimation.h"

#include "tests/ui/ControllerTesting.h"

namespace {

using ui::View;

class ViewAnimationTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        // A 100 by 100 view at the origin, placed in the fixture's window so that its changes
        // animate rather than land at once.
        box = std::make_shared<View>(Rect{0, 0, 100, 100});
        window->addSubview(box);
    }
    std::shared_ptr<View> box;
};

TEST_F(ViewAnimationTest, EasesBetweenOldAndNewValuesAndEndsExactlyOnTime) {
    int completions = 0;
    bool finishedFlag = false;
    ui::animate(
        1.0,
        [&] {
            box->setFrame({200, 0, 100, 100});
            box->setAlpha(0);
        },
        [&](bool finished) {
            ++completions;
            finishedFlag = finished;
        });
    // The block's changes are in place only at the end.
    EXPECT_EQ(box->frame().x(), 0);
    EXPECT_EQ(box->alpha(), 1);

    struct Sample {
        double at;
        double x;
    };
    // Ease-in-out: slow at both ends, half way at half time.
    double previous = 0;
    // The expected x is 200 × (3t² − 2t³): at t = 0.25 that is 200 × (0.1875 − 0.03125) = 31.25,
    // and alpha falls by the same fraction, to 1 − 31.25 / 200 ≈ 0.844. The 3.5 tolerance admits
    // an ease-in-out curve close to this one.
    for (const Sample& s : {Sample{0.25, 31.25}, Sample{0.5, 100}, Sample{0.75, 168.75}}) {
        // The clock moves by the gap since the last sample, so the samples land at 0.25, 0.5 and
        // 0.75 s and the next step of 0.25 reaches exactly 1.0 s.
        advance(s.at - previous);
        previous = s.at;
        SCOPED_TRACE(s.at);
        EXPECT_NEAR(box->frame().x(), s.x, 3.5);
        EXPECT_NEAR(box->alpha(), 1 - s.x / 200, 0.02);
        EXPECT_EQ(completions, 0);
    }
    advance(0.25);
    EXPECT_EQ(box->frame(), (Rect{200, 0, 100, 100}));
    EXPECT_EQ(box->alpha(), 0);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(finishedFlag);
    // Long after the end the completion must not run again.
    advance(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(ViewAnimationTest, FinishJumpsToTheEndAndCompletesOnce) {
    int completions = 0;
    auto animation = ui::animate(
        1.0,
        [&] {
            box->setFrame({50, 50, 10, 10});
        },
        [&](bool) { ++completions; });
    advance(0.3);
    EXPECT_TRUE(animation->isRunning());
    animation->finish();
    EXPECT_FALSE(animation->isRunning());
    EXPECT_EQ(box->frame(), (Rect{50, 50, 10, 10}));
    EXPECT_EQ(completions, 1);
    advance(2);
    animation->finish();
    EXPECT_EQ(completions, 1);
}

TEST_F(ViewAnimationTest, ViewsOutsideWindowsAndZeroDurationsTakeTheirValuesAtOnce) {
    auto loose = std::make_shared<View>(Rect{0, 0, 10, 10});
    int completions = 0;
    ui::animate(
        1.0,
        [&] {
            loose->setFrame({30, 0, 10, 10});
        },
        [&](bool) { ++completions; });
    EXPECT_EQ(loose->frame().x(), 30);
    EXPECT_EQ(completions, 0) << "the completion still waits for the end";
    advance(1);
    EXPECT_EQ(completions, 1);

    // A duration of 0 applies the change and runs the completion inside the call, with no clock
    // advance.
    ui::animate(
        0, [&] { box->setAlpha(0.5); }, [&](bool) { ++completions; });
    EXPECT_EQ(box->alpha(), 0.5);
    EXPECT_EQ(completions, 2);
}

TEST_F(ViewAnimationTest, ALaterAnimationTakesTheViewOverFromWhereItIs) {
    ui::animate(1.0, [&] { box->setFrame({100, 0, 100, 100}); });
    // Off the first animation's frame times, so that its last step would come last.
    advance(0.505);
    // At 0.505 s the first animation has carried x to about 50 on its way to 100.
    double halfway = box->frame().x();
    ui::animate(1.0, [&] { box->setFrame({0, 0, 100, 100}); });
    EXPECT_EQ(box->frame().x(), halfway);
    // 1.0 s after the first animation began, so it would have ended here.
    advance(0.495);
    // The first animation's end does not pull the view to its target.
    EXPECT_LT(box->frame().x(), halfway);
    // 1.0 s after the second began, so it lands exactly at 0.
    advance(0.505);
    EXPECT_EQ(box->frame().x(), 0);
}

} // namespace
