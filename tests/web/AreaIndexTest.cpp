/*
 * Checks a web area index against a scan of every box: boxes are added, sorted, then queried with
 * find and with a capped count, which must give the boxes meeting the area in the order added. A
 * second test bounds the heap the index takes for ten huge or far-off boxes.
 */
#include "platform/web/AreaIndex.h"

#include "tests/support/HeapInUse.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

using foundation::Rect;

// Indices of every box meeting area, ascending, as the answer to match.
std::vector<std::uint32_t> meeting(const std::vector<Rect>& boxes, Rect area) {
    std::vector<std::uint32_t> found;
    for (std::uint32_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].intersects(area)) {
            found.push_back(i);
        }
    }
    return found;
}

// Boxes of every height, from a point to two billion, near the page and far off it, are found
// and counted by the areas they meet, in the order added.
TEST(AreaIndexTest, FindsTheBoxesThatMeetAnArea) {
    // A fixed seed gives the same 3,000 boxes on each run.
    std::mt19937 random(7);
    auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    std::vector<Rect> boxes = {
        {0, -1e9, 100, 2e9}, {10, 1e12, 50, 50}, {0, -1e12, 375, 1}, {0, 0, 0, 500}, {5, 5, 1, 1},
    };
    for (int i = 0; i < 3000; ++i) {
        // 10 to a uniform power between 0 and 6 spreads heights evenly over magnitudes, from 1 to
        // a million points.
        const double height = std::pow(10, uniform(0, 6));
        boxes.push_back({uniform(0, 375), uniform(-1e5, 1e6), uniform(1, 200), height});
    }
    web::AreaIndex index;
    for (const auto& box : boxes) {
        index.add(box);
    }
    index.sort();
    const Rect areas[] = {
        {0, 0, 375, 667},      {0, 5e5, 375, 667},    {6, 6, 1, 1},
        {0, -2e9, 375, 1},     {0, 1e12, 20, 20},     {0, -1e12, 1, 1},
        {0, 1e6, 375, 100000}, {200, -1e5, 1, 1.1e6}, {0, 0, 0, 100},
    };
    for (const auto& area : areas) {
        SCOPED_TRACE(testing::Message() << area.x() << "," << area.y());
        const auto expected = meeting(boxes, area);
        EXPECT_EQ(index.find(area), expected);
        EXPECT_EQ(index.count(area, 1000000), expected.size());
        // The second argument caps the count: with 2, five boxes met still count as 2.
        EXPECT_EQ(index.count(area, 2), std::min<std::size_t>(expected.size(), 2));
    }
}

// A box however tall, or however far from the page, costs the index what any box does.
TEST(AreaIndexTest, MemoryGoesByTheNumberOfBoxesNotTheirSize) {
    const struct Case {
        const char* name;
        Rect box;
    } cases[] = {
        {"a billion points tall", {0, 0, 100, 1e9}},
        {"two billion from a billion above the page", {0, -1e9, 100, 2e9}},
        {"a billion points below the page", {0, 1e9, 100, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t before = testsupport::heapInUse();
        web::AreaIndex index;
        for (int i = 0; i < 10; ++i) {
            index.add(c.box);
        }
        index.sort();
        // Ten boxes must add less than 64 KiB of heap, however tall or distant they are.
        EXPECT_LT(testsupport::heapInUse() - before, 64 * 1024);
        // A 1 by 1 area at the box's middle height must find all ten copies.
        EXPECT_EQ(index.find({0, c.box.minY() + c.box.height() / 2, 1, 1}).size(), 10u);
    }
}

} // namespace
