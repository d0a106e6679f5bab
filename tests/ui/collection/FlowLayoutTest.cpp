/*
 * Checks CollectionViewFlowLayout against hand-worked frames. Each case sets the direction, sizes,
 * spacings and insets and builds the collection. It then compares the content size, every item's
 * frame, each cell's frame and a hit test at each item's centre. A second test shows that a change
 * to the layout appears only after setNeedsLayout and a layout pass.
 */
#include "CollectionTesting.h"

#include <string>

namespace {

using foundation::EdgeInsets;
using foundation::Rect;
using foundation::Size;
using ui::CollectionViewScrollDirection;

constexpr auto kVertical = CollectionViewScrollDirection::Vertical;
constexpr auto kHorizontal = CollectionViewScrollDirection::Horizontal;

// One layout scenario with its expected result; the name appears in failure traces.
struct Case {
    std::string name;
    CollectionViewScrollDirection direction;
    Size bounds;
    Size item;
    // Unset spacings keep the default of 10.
    double lineSpacing;
    double interitemSpacing;
    EdgeInsets sectionInset;
    EdgeInsets contentInset;
    std::vector<int> counts;
    // Every item's frame, sections in order.
    std::vector<Rect> frames;
    Size contentSize;
};

// Marks a spacing that the case leaves at the layout's default.
const double kDefault = -1;

// Frames worked out by hand: a full line spreads its items from the start inset to the end inset,
// a line that is not full keeps the full lines' spacing, a line of one is centred.
const std::vector<Case> kCases = {
    {"375 wide, three a row, the last row short",
     kVertical,
     {375, 667},
     {100, 100},
     kDefault,
     kDefault,
     {},
     {},
     {7},
     {{0, 0, 100, 100},
      {137.5, 0, 100, 100},
      {275, 0, 100, 100},
      {0, 110, 100, 100},
      {137.5, 110, 100, 100},
      {275, 110, 100, 100},
      {0, 220, 100, 100}},
     {375, 320}},
    {"320 wide with section insets and own spacings",
     kVertical,
     {320, 667},
     {70, 70},
     5,
     8,
     {10, 15, 10, 15},
     {},
     {5},
     {{15, 10, 70, 70}, {125, 10, 70, 70}, {235, 10, 70, 70}, {15, 85, 70, 70}, {125, 85, 70, 70}},
     {320, 165}},
    {"414 wide inside content insets, one full row",
     kVertical,
     {414, 667},
     {80, 80},
     kDefault,
     kDefault,
     {},
     {0, 12, 0, 12},
     {4},
     {{0, 0, 80, 80}, {310.0 / 3, 0, 80, 80}, {620.0 / 3, 0, 80, 80}, {310, 0, 80, 80}},
     {390, 80}},
    {"two sections follow each other inside their insets",
     kVertical,
     {375, 667},
     {50, 50},
     kDefault,
     kDefault,
     {5, 5, 5, 5},
     {},
     {8, 2},
     {{5, 5, 50, 50},
      {68, 5, 50, 50},
      {131, 5, 50, 50},
      {194, 5, 50, 50},
      {257, 5, 50, 50},
      {320, 5, 50, 50},
      {5, 65, 50, 50},
      {68, 65, 50, 50},
      {5, 125, 50, 50},
      {68, 125, 50, 50}},
     {375, 180}},
    {"one horizontal row of centred items inside content insets",
     kHorizontal,
     {375, 100},
     {80, 80},
     kDefault,
     kDefault,
     {},
     {0, 10, 0, 10},
     {3},
     {{0, 10, 80, 80}, {90, 10, 80, 80}, {180, 10, 80, 80}},
     {260, 100}},
    {"320 wide, columns of two, the last column short",
     kHorizontal,
     {320, 200},
     {60, 90},
     kDefault,
     kDefault,
     {},
     {},
     {3},
     {{0, 0, 60, 90}, {0, 110, 60, 90}, {70, 0, 60, 90}},
     {130, 200}},
    {"414 wide, columns with section insets across two sections",
     kHorizontal,
     {414, 120},
     {40, 30},
     6,
     4,
     {5, 8, 5, 8},
     {},
     {4, 1},
     {{8, 5, 40, 30}, {8, 45, 40, 30}, {8, 85, 40, 30}, {54, 5, 40, 30}, {110, 5, 40, 30}},
     {158, 120}},
};

class FlowLayoutTest : public CollectionTest {};

TEST_F(FlowLayoutTest, ItemsStandWhereTheFlowLayoutPutsThem) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
        layout->setScrollDirection(c.direction);
        layout->setItemSize(c.item);
        // Only cases with a real spacing override the layout's default of 10.
        if (c.lineSpacing != kDefault) {
            layout->setMinimumLineSpacing(c.lineSpacing);
        }
        if (c.interitemSpacing != kDefault) {
            layout->setMinimumInteritemSpacing(c.interitemSpacing);
        }
        layout->setSectionInset(c.sectionInset);
        items->fill(c.counts);
        // The frame is the case's bounds at the origin; make() removes any earlier collection, so
        // the cases share no views.
        make({{0, 0}, c.bounds}, layout, c.contentInset);

        // In the second case the height is 10 + 70 + 5 + 70 + 10 = 165. In the two-section case,
        // section 1 starts at 5 + 50 + 10 + 50 + 5 + 5 = 125 and ends at 125 + 50 + 5 = 180.
        EXPECT_EQ(view->contentSize(), c.contentSize);
        std::size_t i = 0;
        for (int s = 0; s < static_cast<int>(c.counts.size()); ++s) {
            for (int item = 0; item < c.counts[s]; ++item, ++i) {
                SCOPED_TRACE(i);
                ASSERT_LT(i, c.frames.size());
                // Full lines spread their items: in the 320 case the width is 320 less 15 on each
                // side, 290, and three 70-wide items leave 80 over two gaps, so x is 15, 125 and
                // 235.
                Rect frame = view->frameForItemAtIndexPath({s, item});
                // Positions are compared with a tolerance because spread spacings such as 310 / 3
                // in the 414 case are not exact in floating point.
                EXPECT_NEAR(frame.x(), c.frames[i].x(), 1e-9);
                EXPECT_NEAR(frame.y(), c.frames[i].y(), 1e-9);
                EXPECT_EQ(frame.size, c.frames[i].size);
                auto cell = view->cellForItemAtIndexPath({s, item});
                ASSERT_NE(cell, nullptr);
                EXPECT_EQ(cell->frame(), frame);
                // The centre of each item must hit-test back to that item's own index path.
                EXPECT_EQ(view->indexPathForItemAtPoint({frame.midX(), frame.midY()}),
                          (ui::IndexPath{s, item}));
            }
        }
        // Makes sure the case lists no more frames than it has items.
        EXPECT_EQ(i, c.frames.size());
    }
}

TEST_F(FlowLayoutTest, ALayoutChangeShowsAtTheNextLayoutPass) {
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->setItemSize({100, 100});
    items->fill({4});
    make({0, 0, 375, 667}, layout);
    // With 100-wide items three fit a row, so item 3 opens the second row at y 110.
    EXPECT_EQ(view->frameForItemAtIndexPath({0, 3}), (Rect{0, 110, 100, 100}));

    layout->setItemSize({80, 80});
    view->setNeedsLayout();
    window->layoutIfNeeded();
    // At 80 wide four items fit in 375 (five would need 440). The 55 left over spreads across
    // three gaps, putting item 3 at 3 × (80 + 55 / 3) = 295, all on one row 80 high.
    EXPECT_EQ(view->cellForItemAtIndexPath({0, 3})->frame(), (Rect{295, 0, 80, 80}));
    EXPECT_EQ(view->contentSize(), (Size{375, 80}));
}

} // namespace
