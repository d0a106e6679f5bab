/*
 * Tests scrolling and selection on a grid of 100 by 100 items, three to a row. Cells are reused so
 * that about twice the visible count exist at most, whether the view jumps, scrolls both ways or
 * flicks. Taps select and drags do not, and turning scrolling off stops drags but not taps.
 * reloadData replaces the items and drops the selection, and a hidden flag that a data source sets
 * lasts only until the cell is handed out again.
 */
#include "CollectionTesting.h"

#include <algorithm>

namespace {

using foundation::Point;
using foundation::Rect;
using ui::IndexPath;

// A phone-sized grid of 100 x 100 items, three a row.
class GridTest : public CollectionTest {
protected:
    // Sets the shared layout's item size and direction, refills the data and rebuilds the
    // collection in a 375 by 667 frame.
    void makeGrid(const std::vector<int>& counts, ui::CollectionViewScrollDirection direction =
                                                      ui::CollectionViewScrollDirection::Vertical) {
        layout->setItemSize({100, 100});
        layout->setScrollDirection(direction);
        items->fill(counts);
        make({0, 0, 375, 667}, layout);
    }

    std::shared_ptr<ui::CollectionViewFlowLayout> layout =
        std::make_shared<ui::CollectionViewFlowLayout>();
};

TEST_F(GridTest, FastScrollingReusesTheCellsOnScreen) {
    struct Case {
        const char* name;
        ui::CollectionViewScrollDirection direction;
    };
    for (Case c : {Case{"vertical", ui::CollectionViewScrollDirection::Vertical},
                   Case{"horizontal", ui::CollectionViewScrollDirection::Horizontal}}) {
        SCOPED_TRACE(c.name);
        makeGrid({10000}, c.direction);
        bool vertical = c.direction == ui::CollectionViewScrollDirection::Vertical;
        // end is the largest offset along the scrolling axis: the content's length less the
        // screen's length.
        double end = vertical ? view->contentSize().height - 667 : view->contentSize().width - 375;
        std::size_t mostVisible = 0;
        auto check = [&] {
            auto paths = view->indexPathsForVisibleItems();
            ASSERT_FALSE(paths.empty());
            mostVisible = std::max(mostVisible, paths.size());
            expectCellsMatchItems();
            ASSERT_LE(cellSubviews(), 2 * static_cast<int>(paths.size()));
            // Every item meeting the screen has its cell.
            Rect shown = view->bounds();
            // The items just before the first visible one and just after the last must miss the
            // bounds; if either met the screen, a cell would be missing from the visible list.
            for (int item : {paths.front().item() - 1, paths.back().item() + 1}) {
                if (item >= 0 && item < 10000) {
                    ASSERT_FALSE(view->frameForItemAtIndexPath({0, item}).intersects(shown));
                }
            }
        };
        // Jumps of several screens, forward then back, then the very end.
        for (double at = 0; at <= end; at += 2345) {
            // Steps of 2345 forward and 1789 back each jump several screens and land on different
            // offsets in each pass.
            view->setContentOffset(vertical ? Point{0, at} : Point{at, 0});
            check();
        }
        for (double at = end; at >= 0; at -= 1789) {
            view->setContentOffset(vertical ? Point{0, at} : Point{at, 0});
            check();
        }
        view->setContentOffset(vertical ? Point{0, end} : Point{end, 0});
        check();
        EXPECT_EQ(view->indexPathsForVisibleItems().back(), (IndexPath{0, 9999}));
        // Making at most twice the most cells ever shown means cells are reused rather than made
        // for each item.
        EXPECT_LE(created, 2 * static_cast<int>(mostVisible));
    }
}

TEST_F(GridTest, AFlickKeepsEveryFrameFilled) {
    makeGrid({10000});
    view->setContentOffset({0, 50000});
    int before = created;
    flick({187, 600}, {187, 100}, 4);
    // The loop stops when deceleration ends or after 300 frames of 1/60 s, which is five seconds
    // of clock.
    for (int frame = 0; frame < 300 && view->isDecelerating(); ++frame) {
        advance(1.0 / 60);
        expectCellsMatchItems();
        ASSERT_LE(cellSubviews(), 2 * static_cast<int>(view->visibleCells().size()));
    }
    EXPECT_GT(view->contentOffset().y, 51000);
    // Over more than 1000 points of travel at most six new cells are made.
    EXPECT_LE(created - before, 6);
}

TEST_F(GridTest, ATapSelectsAnItemAndADragDoesNot) {
    makeGrid({30});
    tap(centreOf({0, 4}));
    EXPECT_EQ(items->selected, (std::vector<IndexPath>{{0, 4}}));
    EXPECT_TRUE(view->cellForItemAtIndexPath({0, 4})->isSelected());
    EXPECT_EQ(view->indexPathForSelectedItem(), (IndexPath{0, 4}));

    tap(centreOf({0, 5}));
    EXPECT_FALSE(view->cellForItemAtIndexPath({0, 4})->isSelected());
    EXPECT_TRUE(view->cellForItemAtIndexPath({0, 5})->isSelected());

    // The gap between items and a drag starting on an item select nothing.
    tap({118.75, 50});
    drag(centreOf({0, 7}), {187, 200});
    // Only the two earlier taps count. The gap tap at x 118.75 falls midway between item 0, which
    // ends at 100, and item 1, which starts at 137.5, and the drag adds no selection.
    EXPECT_EQ(items->selected.size(), 2u);
    EXPECT_GT(view->contentOffset().y, 0);

    view->deselectItemAtIndexPath({0, 5});
    EXPECT_EQ(view->indexPathForSelectedItem(), std::nullopt);
}

TEST_F(GridTest, WithScrollingOffADragMovesNothingButATapStillSelects) {
    makeGrid({60});
    view->setScrollEnabled(false);
    drag({187, 600}, {187, 100});
    EXPECT_EQ(view->contentOffset(), (Point{0, 0}));
    // With scrolling off the wheel is refused too, as the false return reports.
    EXPECT_FALSE(view->scrollByWheel({0, 100}));
    tap(centreOf({0, 1}));
    EXPECT_EQ(items->selected, (std::vector<IndexPath>{{0, 1}}));
}

TEST_F(GridTest, ReloadDataShowsTheNewItemsAndClearsTheSelection) {
    makeGrid({30});
    tap(centreOf({0, 2}));
    // Section 0 holds 0 and 1, and section 1 holds 2, 3 and 4, raised here to 102, 103 and 104.
    items->fill({2, 3});
    for (int& value : items->sections[1]) {
        value += 100;
    }
    view->reloadData();
    EXPECT_EQ(view->numberOfSections(), 2);
    EXPECT_EQ(view->numberOfItemsInSection(1), 3);
    // All five items fit in the first two rows, one row for each section.
    EXPECT_EQ(view->indexPathsForVisibleItems(),
              (std::vector<IndexPath>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}}));
    expectCellsMatchItems();
    EXPECT_EQ(view->indexPathForSelectedItem(), std::nullopt);
    for (const auto& cell : view->visibleCells()) {
        EXPECT_FALSE(cell->isSelected());
    }
    // The cells of items gone wait hidden in the pool, no more of them than are shown.
    EXPECT_LE(cellSubviews(), 10);
}

TEST_F(GridTest, ACellTheDataSourceHidesStaysHiddenUntilItIsHandedOutAgain) {
    items->hidden = {1};
    makeGrid({4});
    // Items::cellForItemAtIndexPath sets the hidden flag from the hidden set each time it hands
    // out a cell.
    EXPECT_TRUE(view->cellForItemAtIndexPath({0, 1})->isHidden());
    EXPECT_FALSE(view->cellForItemAtIndexPath({0, 0})->isHidden());
    items->hidden.clear();
    // With the set cleared, reloading hands every cell out again, which resets each flag.
    view->reloadData();
    window->layoutIfNeeded();
    for (const auto& cell : view->visibleCells()) {
        EXPECT_FALSE(cell->isHidden()) << cell->tag();
    }
}

TEST_F(GridTest, AnUnregisteredIdentifierGivesNoCell) {
    makeGrid({3});
    // The factory is registered as "item"; the capitalised "Item" is expected to give nullptr.
    EXPECT_EQ(view->dequeueReusableCellWithReuseIdentifier("Item", {0, 0}), nullptr);
}

} // namespace
