/*
 * Tests Rect's half-open containment and its intersection, including rectangles with negative
 * sizes.
 */
#include "platform/foundation/Geometry.h"

#include <gtest/gtest.h>

namespace foundation {
namespace {

TEST(RectTest, ContainsIsHalfOpen) {
    const Rect rect(10, 20, 30, 40);
    // The rectangle spans 10 to 40 across and 20 to 60 down. The left and top edges are inside,
    // and x = 40 and y = 60 are outside.
    const std::pair<Point, bool> cases[] = {
        {{10, 20}, true},  {{39.9, 59.9}, true}, {{40, 30}, false},
        {{20, 60}, false}, {{9.9, 30}, false},   {{20, 19.9}, false},
    };
    for (const auto& [point, inside] : cases) {
        EXPECT_EQ(rect.contains(point), inside) << point.x << "," << point.y;
    }
    // Rect(10, 10, -5, -5) covers 5 to 10 on both axes, so (6, 6) is inside.
    EXPECT_TRUE(Rect(10, 10, -5, -5).contains({6, 6})) << "negative sizes extend up and left";
    EXPECT_FALSE(Rect(0, 0, 0, 10).contains({0, 5}));
}

TEST(RectTest, Intersection) {
    struct Case {
        Rect a, b, expected;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
        {{0, 0, 10, 10}, {10, 0, 5, 5}, {}}, // touching edges share no area
        {{0, 0, 10, 10}, {20, 20, 5, 5}, {}},
        {{10, 10, -10, -10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
    };
    // Each pair is checked both ways round, and intersects() must agree with the intersection
    // being non-empty.
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.intersection(c.b), c.expected);
        EXPECT_EQ(c.b.intersection(c.a), c.expected);
        EXPECT_EQ(c.a.intersects(c.b), !c.expected.isEmpty());
    }
}

} // namespace
} // namespace foundation
