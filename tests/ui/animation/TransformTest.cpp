/*
 * Checks the affine Transform on its own and on views: mapping points, composing, inverting, the
 * frame a transform gives, hit testing and coordinate conversion. A view keeps its centre and
 * bounds as set; the transform shows only in the frame, in hit testing and in conversion, and it
 * is applied about the centre. TransformedViewTest shares a bar with a knob for the last two.
 */
#include "platform/ui/animation/Transform.h"

#include "platform/ui/views/View.h"
#include "tests/ui/ControlsTesting.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using foundation::Point;
using foundation::Rect;
using ui::Transform;
using ui::View;

constexpr double pi = std::numbers::pi;

::testing::AssertionResult near(Rect actual, Rect expected, double tolerance = 1e-9) {
    if (std::abs(actual.x() - expected.x()) > tolerance ||
        std::abs(actual.y() - expected.y()) > tolerance ||
        std::abs(actual.width() - expected.width()) > tolerance ||
        std::abs(actual.height() - expected.height()) > tolerance) {
        return ::testing::AssertionFailure() << "got {" << actual.x() << ", " << actual.y() << ", "
                                             << actual.width() << ", " << actual.height() << "}";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult near(Point actual, Point expected, double tolerance = 1e-9) {
    if (std::abs(actual.x - expected.x) > tolerance ||
        std::abs(actual.y - expected.y) > tolerance) {
        return ::testing::AssertionFailure() << "got (" << actual.x << ", " << actual.y << ")";
    }
    return ::testing::AssertionSuccess();
}

TEST(TransformTest, MapsPointsAndComposesInOrder) {
    struct Case {
        std::string name;
        Transform transform;
        Point in, out;
    };
    // concatenating applies the left transform first: scaling (1, 1) by 2 gives (2, 2), then
    // moving by 10 gives (12, 2); the other order gives (11, 1) and then (22, 2). A quarter turn
    // takes (1, 0) to (0, 1), which is clockwise because y points down.
    const std::vector<Case> cases = {
        {"identity", Transform::identity(), {3, 4}, {3, 4}},
        {"quarter turn is clockwise on screen", Transform::rotation(pi / 2), {1, 0}, {0, 1}},
        {"half turn", Transform::rotation(pi), {3, 4}, {-3, -4}},
        {"scale", Transform::scale(2, -3), {3, 4}, {6, -12}},
        {"translation", Transform::translation(5, -1), {3, 4}, {8, 3}},
        {"scale, then move",
         Transform::scale(2, 2).concatenating(Transform::translation(10, 0)),
         {1, 1},
         {12, 2}},
        {"move, then scale",
         Transform::translation(10, 0).concatenating(Transform::scale(2, 2)),
         {1, 1},
         {22, 2}},
        {"turn, then move",
         Transform::rotation(pi / 2).concatenating(Transform::translation(0, 5)),
         {2, 0},
         {0, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(near(c.transform.apply(c.in), c.out));
        ASSERT_TRUE(c.transform.isInvertible());
        EXPECT_TRUE(near(c.transform.inverted().apply(c.out), c.in));
    }
    // Half and quarter turns are exact, so frames of turned views stay on whole points.
    EXPECT_EQ(Transform::rotation(pi), (Transform{-1, 0, 0, -1, 0, 0}));
    EXPECT_EQ(Transform::rotation(-pi / 2), (Transform{0, -1, 1, 0, 0, 0}));
    Transform flat = Transform::scale(0, 1);
    EXPECT_FALSE(flat.isInvertible());
    // A scale of 0 flattens the view and has no inverse, and inverted then hands back the
    // transform unchanged.
    EXPECT_EQ(flat.inverted(), flat);
}

TEST(TransformTest, FrameIsTheBoxAroundTheTransformedViewAboutItsCentre) {
    struct Case {
        std::string name;
        Transform transform;
        Rect frame;
    };
    // Turned 45 degrees, each side of the box is 40 cos 45° + 20 sin 45°, which is 60/√2, about
    // 42.43.
    const double side = 60 / std::sqrt(2.0); // a 40 x 20 view turned by 45 degrees
    // The centre is (30, 30) in every case, so a quarter turn gives a 20 x 40 box at (20, 10), and
    // scaling by 2 and 0.5 gives an 80 x 10 box at (−10, 25).
    const std::vector<Case> cases = {
        {"identity", Transform::identity(), {10, 20, 40, 20}},
        {"half turn", Transform::rotation(pi), {10, 20, 40, 20}},
        {"quarter turn", Transform::rotation(pi / 2), {20, 10, 20, 40}},
        {"eighth turn", Transform::rotation(pi / 4), {30 - side / 2, 30 - side / 2, side, side}},
        {"scale", Transform::scale(2, 0.5), {-10, 25, 80, 10}},
        {"translation", Transform::translation(5, -5), {15, 15, 40, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = std::make_shared<View>(Rect{10, 20, 40, 20});
        view->setTransform(c.transform);
        EXPECT_TRUE(near(view->frame(), c.frame));
        // Centre and bounds do not see the transform.
        EXPECT_EQ(view->center(), (Point{30, 30}));
        EXPECT_EQ(view->bounds(), (Rect{0, 0, 40, 20}));
    }
    auto turned = std::make_shared<View>(Rect{10, 20, 40, 20});
    turned->setTransform(Transform::rotation(pi));
    EXPECT_EQ(turned->frame(), (Rect{10, 20, 40, 20})) << "a half turn keeps the frame exactly";

    // Setting the frame places the view as it is without its transform, as layout does.
    auto quarter = std::make_shared<View>(Rect{10, 20, 40, 20});
    quarter->setTransform(Transform::rotation(pi / 2));
    // The frame sets the centre to (30, 5) and the bounds to 60 x 10; turned, that is a 10 x 60
    // box about the same centre, starting at (25, −25).
    quarter->setFrame({0, 0, 60, 10});
    EXPECT_EQ(quarter->center(), (Point{30, 5}));
    EXPECT_EQ(quarter->bounds().size, (foundation::Size{60, 10}));
    EXPECT_TRUE(near(quarter->frame(), {25, -25, 10, 60}));
    quarter->setTransform(Transform::identity());
    EXPECT_EQ(quarter->frame(), (Rect{0, 0, 60, 10}));
}

class TransformedViewTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // A bar 100 x 10 centred on (100, 105), with a 10 x 10 knob at its left end.
        bar = std::make_shared<View>(Rect{50, 100, 100, 10});
        knob = std::make_shared<View>(Rect{0, 0, 10, 10});
        bar->addSubview(knob);
        window->addSubview(bar);
    }
    std::shared_ptr<View> bar, knob;
};

TEST_F(TransformedViewTest, HitTestingFollowsTheTurnedShape) {
    bar->setTransform(Transform::rotation(pi / 2));
    // Turned clockwise, the bar stands from (100, 55) to (100, 155) with the knob on top.
    struct Case {
        Point at;
        View* expected;
    };
    // The last two points lie inside the unturned bar's rectangle but outside the turned one,
    // which is 10 wide, so they reach the window.
    const std::vector<Case> cases = {
        {{100, 60}, knob.get()},   {{100, 150}, bar.get()},    {{100, 105}, bar.get()},
        {{60, 105}, window.get()}, {{140, 105}, window.get()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.at.x << ", " << c.at.y << ")");
        EXPECT_EQ(window->hitTest(c.at).get(), c.expected);
    }
    // A view scaled to nothing is under no point.
    bar->setTransform(Transform::scale(0, 1));
    EXPECT_EQ(window->hitTest({100, 105}).get(), window.get());
}

TEST_F(TransformedViewTest, ConversionPassesThroughTransforms) {
    bar->setTransform(Transform::rotation(pi));
    // Half turned, the knob sits at the bar's right end.
    EXPECT_TRUE(near(knob->convertRectToView(knob->bounds(), nullptr), {140, 100, 10, 10}));
    // Knob (0, 0) lies at (−50, −5) from the bar's centre; a half turn makes that (50, 5), which
    // is (150, 110) in the window.
    EXPECT_TRUE(near(knob->convertPointToView({0, 0}, nullptr), {150, 110}));
    // The window point (145, 105) is the knob's centre after the turn, so it maps to (5, 5) in the
    // knob.
    EXPECT_TRUE(near(window->convertPointToView({145, 105}, knob.get()), {5, 5}));

    bar->setTransform(Transform::rotation(pi / 2));
    // A quarter turn puts the knob at the top end, as a 10 x 10 box centred on (100, 60).
    EXPECT_TRUE(near(knob->convertRectToView(knob->bounds(), nullptr), {95, 55, 10, 10}));

    // Round trips through a mixed transform and a shifted bounds origin come back.
    bar->setBounds({7, -3, 100, 10});
    bar->setTransform(Transform::scale(1.5, 0.5)
                          .concatenating(Transform::rotation(0.3))
                          .concatenating(Transform::translation(4, 9)));
    auto other = std::make_shared<View>(Rect{20, 300, 50, 50});
    window->addSubview(other);
    for (Point p : {Point{0, 0}, Point{3.5, 8}, Point{-20, 40}}) {
        Point there = knob->convertPointToView(p, other.get());
        EXPECT_TRUE(near(knob->convertPointFromView(there, other.get()), p, 1e-9));
        // Converting from the knob into other must match converting from other's side back out of
        // the knob, within 1e-9.
        EXPECT_TRUE(near(other->convertPointFromView(p, knob.get()), there, 1e-9));
    }
}

} // namespace
