/*
 * Checks ui::animate against a manual clock by moving a 100 x 100 box that starts at the window's
 * origin and reading its frame, alpha, colour or transform at chosen times. Changes made inside a
 * block set only the target, and reads between frames give the in-between value. Completion
 * callbacks are counted or logged to show when, and with which flag, each animation ends,
 * including when a newer animation or a plain setter takes over a property.
 */
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "tests/ui/ControlsTesting.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

using ui::AnimationCurve;
using ui::AnimationOptions;
using ui::Spring;
using ui::Transform;
using ui::View;

// One display frame at 60 per second; advanceTo adds half of it, so a sample at 0.25 is read at
// 0.25 + 1/120.
constexpr double kFrame = 1.0 / 60;

class AnimationTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        box = std::make_shared<View>(Rect{0, 0, 100, 100});
        window->addSubview(box);
    }
    // Runs the clock to half a frame after the time `at`, so that an animation that started on
    // a frame time shows the frame it drew at `at`.
    void advanceTo(double at) { advance(at + kFrame / 2 - now()); }
    double x() const { return box->frame().x(); }

    std::shared_ptr<View> box;
    std::vector<std::string> log;
};

TEST_F(AnimationTest, CurvesAndDelaysShapeTheWay) {
    struct Case {
        std::string name;
        double duration;
        AnimationOptions options;
        // Seconds from the start and where the box is then, on its way from 0 to 100.
        std::vector<std::pair<double, double>> samples;
    };
    // With t the share of the duration gone, ease in gives 100 t², so 6.25 at 0.25; ease out gives
    // 100 (1 − (1 − t)²), so 43.75; the default curve fits 100 (3t² − 2t³), so 15.625. The delayed
    // case waits 0.5 s and then runs for 0.5 s, so 0.75 is half way, at 50.
    const std::vector<Case> cases = {
        {"linear", 1, {.curve = AnimationCurve::Linear}, {{0.25, 25}, {0.5, 50}, {0.75, 75}}},
        {"ease in", 1, {.curve = AnimationCurve::EaseIn}, {{0.25, 6.25}, {0.5, 25}, {0.75, 56.25}}},
        {"ease out",
         1,
         {.curve = AnimationCurve::EaseOut},
         {{0.25, 43.75}, {0.5, 75}, {0.75, 93.75}}},
        {"ease in and out", 1, {}, {{0.25, 15.625}, {0.5, 50}, {0.75, 84.375}}},
        {"delayed",
         0.5,
         {.delay = 0.5, .curve = AnimationCurve::Linear},
         {{0.25, 0}, {0.5, 0}, {0.75, 50}}},
        {"no time after a delay", 0, {.delay = 0.5}, {{0.25, 0}, {0.5, 100}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        box->setFrame({0, 0, 100, 100});
        int completions = 0;
        double start = now();
        ui::animate(
            c.duration, c.options,
            [&] {
                box->setFrame({100, 0, 100, 100});
            },
            [&](bool finished) {
                EXPECT_TRUE(finished);
                ++completions;
            });
        // The block changes only the target, and the shown frame stays put until the clock runs.
        EXPECT_EQ(x(), 0);
        for (auto [at, expected] : c.samples) {
            advanceTo(start + at);
            EXPECT_NEAR(x(), expected, 1e-6) << "at " << at;
        }
        // The end falls at delay plus duration; reaching it lands exactly on 100 and calls the
        // completion once, with true.
        advanceTo(start + c.duration + c.options.delay);
        EXPECT_EQ(x(), 100);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(AnimationTest, SpringsSettleExactlyAtTheTarget) {
    struct Case {
        std::string name;
        Spring spring;
        bool overshoots;
    };
    const std::vector<Case> cases = {
        {"critically damped", {1, 0}, false},
        {"critically damped, thrown", {1, 3}, false},
        {"bouncy", {0.3, 0}, true},
    };
    std::vector<double> firstFrame;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        box->setFrame({0, 0, 100, 100});
        bool done = false;
        ui::animate(
            0.5, {.spring = c.spring},
            [&] {
                box->setFrame({100, 0, 100, 100});
            },
            [&](bool) { done = true; });
        std::vector<double> path;
        // Frames are stepped until the completion fires, so the path has as many samples as the
        // spring needs.
        while (!done) {
            advance(kFrame);
            path.push_back(x());
        }
        firstFrame.push_back(path.front());
        EXPECT_EQ(path.back(), 100);
        // Overshooting means some frame passes 100 by more than 1e-9; a case that does not
        // overshoot must also never step back.
        EXPECT_EQ(*std::max_element(path.begin(), path.end()) > 100 + 1e-9, c.overshoots);
        if (!c.overshoots) {
            EXPECT_TRUE(std::is_sorted(path.begin(), path.end()));
        }
        // Close to rest before the last frame.
        EXPECT_NEAR(path[path.size() - 2], 100, 0.5);
    }
    // Index 1 is the thrown case and index 0 the one at rest, each read one frame in.
    EXPECT_GT(firstFrame[1], firstFrame[0]) << "a thrown spring starts faster";
}

TEST_F(AnimationTest, TransformsTurnAndColoursBlend) {
    box->setBackgroundColor(foundation::Color::rgb(255, 0, 0));
    ui::animate(1, {.curve = AnimationCurve::Linear}, [&] {
        box->setTransform(Transform::rotation(std::numbers::pi));
        box->setBackgroundColor(foundation::Color::rgb(0, 0, 255, 0.5));
    });
    EXPECT_TRUE(box->transform().isIdentity());
    advanceTo(0.25);
    foundation::Color colour = box->backgroundColor();
    // A quarter of the way along, red 255 × 0.75 = 191.25 and blue 255 × 0.25 = 63.75 round to 191
    // and 64, and alpha is 1 − 0.5 × 0.25 = 0.875.
    EXPECT_EQ(std::vector<int>({colour.red, colour.green, colour.blue}),
              std::vector<int>({191, 0, 64}));
    EXPECT_NEAR(colour.alpha, 0.875, 1e-9);
    advanceTo(0.5);
    // Half way through a half turn is a quarter turn, not a squashed view.
    Transform t = box->transform();
    // The angle is interpolated, pi/2 here, so the entries are cos 0, sin 1, −sin −1 and cos 0,
    // where blending the two matrices would give all zeros.
    EXPECT_NEAR(t.a, 0, 1e-9);
    EXPECT_NEAR(t.b, 1, 1e-9);
    EXPECT_NEAR(t.c, -1, 1e-9);
    EXPECT_NEAR(t.d, 0, 1e-9);
    advanceTo(1);
    EXPECT_EQ(box->transform(), Transform::rotation(std::numbers::pi));
    EXPECT_EQ(box->frame(), (Rect{0, 0, 100, 100}));

    // And back, the way it came.
    double start = now();
    ui::animate(1, {.curve = AnimationCurve::Linear},
                [&] { box->setTransform(Transform::identity()); });
    advanceTo(start + 0.25);
    // The angle runs from pi down to 0, so a quarter of the way it is 0.75 pi with a positive
    // sine; going on round to 2 pi would give 1.25 pi and a negative sine.
    EXPECT_NEAR(box->transform().b, std::sin(std::numbers::pi * 0.75), 1e-9);
    EXPECT_GT(box->transform().b, 0) << "turning back anticlockwise";
}

TEST_F(AnimationTest, ANewerAnimationTakesOverAndInterruptsTheOlderOne) {
    auto other = std::make_shared<View>(Rect{0, 200, 50, 50});
    window->addSubview(other);
    auto note = [this](std::string name) {
        return
            [this, name](bool finished) { log.push_back(name + (finished ? " true" : " false")); };
    };
    ui::animate(
        1, {.curve = AnimationCurve::Linear},
        [&] {
            box->setFrame({100, 0, 100, 100});
        },
        note("first"));
    ui::animate(
        1, {.curve = AnimationCurve::Linear}, [&] { other->setAlpha(0); }, note("other"));
    advanceTo(0.5);
    ASSERT_NEAR(x(), 50, 1e-6);
    double start = now();
    ui::animate(
        1, {.curve = AnimationCurve::Linear},
        [&] {
            box->setFrame({0, 0, 100, 100});
            box->setAlpha(0.5);
        },
        note("second"));
    // The second starts where the box is, and the first, left with nothing, ends at once.
    EXPECT_NEAR(x(), 50, 1e-6);
    EXPECT_EQ(log, (std::vector<std::string>{"first false"}));
    advanceTo(start + 0.5);
    EXPECT_NEAR(x(), 25, 1e-6);
    EXPECT_EQ(other->alpha(), 0);
    advanceTo(start + 1);
    EXPECT_EQ(x(), 0);
    EXPECT_EQ(box->alpha(), 0.5);
    // Callbacks come in the order the animations end: other one second after time 0, second one
    // second after the takeover.
    EXPECT_EQ(log, (std::vector<std::string>{"first false", "other true", "second true"}));

    // Taking over part of what an animation moves leaves it running to its end.
    log.clear();
    start = now();
    ui::animate(
        1, {.curve = AnimationCurve::Linear},
        [&] {
            box->setFrame({100, 0, 100, 100});
            other->setFrame({100, 200, 50, 50});
        },
        note("both"));
    advanceTo(start + 0.5);
    // This zero-length animation takes over only the other view's frame, and its completion runs
    // with true before the longer one ends, while the box keeps moving.
    ui::animate(
        0,
        [&] {
            other->setFrame({0, 200, 50, 50});
        },
        note("now"));
    EXPECT_EQ(other->frame().x(), 0);
    advanceTo(start + 1);
    EXPECT_EQ(x(), 100);
    EXPECT_EQ(other->frame().x(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"now true", "both true"}));
}

TEST_F(AnimationTest, SettingOutsideABlockWinsUnlessItNamesTheTarget) {
    int completions = 0;
    ui::animate(
        1, {.curve = AnimationCurve::Linear},
        [&] {
            box->setFrame({100, 0, 100, 100});
            box->setAlpha(0);
        },
        [&](bool finished) { completions += finished ? 1 : 100; });
    advanceTo(0.5);
    box->setFrame({100, 0, 100, 100});
    EXPECT_NEAR(x(), 50, 1e-6) << "the target again changes nothing";
    box->setFrame({10, 10, 100, 100});
    advanceTo(0.75);
    EXPECT_EQ(box->frame(), (Rect{10, 10, 100, 100})) << "another value stops the frame";
    EXPECT_NEAR(box->alpha(), 0.25, 1e-6) << "the alpha goes on";
    advanceTo(1);
    EXPECT_EQ(box->frame(), (Rect{10, 10, 100, 100}));
    // Stopping the frame neither ends the animation early nor marks it unfinished: its single
    // completion runs with true.
    EXPECT_EQ(completions, 1);
}

TEST_F(AnimationTest, ConstraintLayoutInTheBlockAnimatesAndLaterPassesKeepItMoving) {
    box->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().top().equalTo(0);
        make.width().height().equalTo(100);
    });
    window->layoutIfNeeded();
    ui::animate(1, {.curve = AnimationCurve::Linear}, [&] {
        // The block changes a constraint and runs layout, so the frame that layout computes, x
        // 200, becomes the target.
        box->updateConstraints([&](layout::ConstraintMaker& make) { make.left().equalTo(200); });
        window->layoutIfNeeded();
    });
    EXPECT_EQ(x(), 0);
    advanceTo(0.5);
    // A layout pass during the animation leaves the in-between x of 100 instead of snapping to
    // 200.
    window->layoutIfNeeded();
    EXPECT_NEAR(x(), 100, 1e-6);
    advanceTo(1);
    window->layoutIfNeeded();
    EXPECT_EQ(x(), 200);
}

TEST_F(AnimationTest, ViewsAddedByTheBlockTakeTheirValues) {
    auto added = std::make_shared<View>(Rect{0, 0, 10, 10});
    // A view added inside the block takes its last set values at once, with no animation from the
    // frame set before it was added.
    ui::animate(1, [&] {
        added->setFrame({50, 0, 10, 10});
        window->addSubview(added);
        added->setFrame({80, 0, 10, 10});
        added->setAlpha(0.5);
    });
    EXPECT_EQ(added->frame().x(), 80);
    EXPECT_EQ(added->alpha(), 0.5);
}

} // namespace
