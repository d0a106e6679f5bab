/*
 * Tests deletions made in a batch update on a grid of 30 items. At the start every cell stands at
 * its old place; over kUpdateDuration the cells move on the clock while the deleted cell fades,
 * and each batch's completion runs once. Further tests cover overlapping batches, a press cut
 * short by a deletion, counts that disagree with the deletions, and deleting at the bottom of
 * scrolled content. remove() keeps the data source and the collection in step, and cellTagged
 * finds a cell by the item number it carries.
 */
#include "CollectionTesting.h"

#include <algorithm>

namespace {

using foundation::Rect;
using ui::CollectionView;
using ui::IndexPath;

// A phone-sized grid of 100 x 100 items, three a row (x 0, 137.5, 275; rows 110 apart), whose
// batch completions are logged.
class DeletionTest : public CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
        layout->setItemSize({100, 100});
        items->fill({30});
        make({0, 0, 375, 667}, layout);
    }

    // Deletes the items from the data and the collection in one batch.
    void remove(std::vector<IndexPath> paths) {
        // The batch number is taken before the call and captured by value, so each completion logs
        // the batch that made it even when several batches overlap.
        int batch = batches++;
        view->performBatchUpdates(
            [&] {
                auto sorted = paths;
                // Erasing from the highest index down keeps the lower indices valid. From 0, 2, 3,
                // 4, 5 …, deleting {0,0} and {0,3} must erase index 3 (item 4) first; erasing
                // index 0 first would make index 3 item 5.
                std::sort(sorted.rbegin(), sorted.rend());
                for (IndexPath p : sorted) {
                    items->sections[p.section].erase(items->sections[p.section].begin() + p.item());
                }
                view->deleteItemsAtIndexPaths(paths);
            },
            [this, batch](bool finished) {
                completions.push_back({batch, finished});
            });
    }

    // Returns the visible cell that carries the tag, or nullptr when none is on screen.
    std::shared_ptr<ui::CollectionViewCell> cellTagged(int tag) const {
        for (const auto& cell : view->visibleCells()) {
            if (cell->tag() == tag) {
                return cell;
            }
        }
        return nullptr;
    }

    int batches = 0;
    std::vector<std::pair<int, bool>> completions;
};

TEST_F(DeletionTest, TheDeletedItemFadesAndTheOthersMoveUp) {
    auto deleted = view->cellForItemAtIndexPath({0, 1});
    remove({{0, 1}});

    // At the start every cell stands where its item was; the item coming on screen from below
    // starts at its old place too.
    EXPECT_EQ(view->cellForItemAtIndexPath({0, 1})->tag(), 2);
    EXPECT_EQ(view->cellForItemAtIndexPath({0, 1})->frame(), (Rect{275, 0, 100, 100}));
    EXPECT_EQ(view->cellForItemAtIndexPath({0, 20})->tag(), 21);
    // Item 21 was at row 21 / 3 = 7, column 0, so its old frame starts at y 7 × 110 = 770.
    EXPECT_EQ(view->cellForItemAtIndexPath({0, 20})->frame(), (Rect{0, 770, 100, 100}));
    EXPECT_EQ(deleted->alpha(), 1);
    EXPECT_FALSE(view->indexPathForCell(*deleted).has_value());

    advance(CollectionView::kUpdateDuration / 2);
    Rect halfway = view->cellForItemAtIndexPath({0, 1})->frame();
    EXPECT_GT(halfway.x(), 137.5);
    EXPECT_LT(halfway.x(), 275);
    EXPECT_GT(deleted->alpha(), 0);
    EXPECT_LT(deleted->alpha(), 1);
    EXPECT_TRUE(completions.empty());

    advance(CollectionView::kUpdateDuration);
    EXPECT_EQ(completions, (std::vector<std::pair<int, bool>>{{0, true}}));
    EXPECT_EQ(view->numberOfItemsInSection(0), 29);
    expectCellsMatchItems();
    EXPECT_TRUE(deleted->isHidden());
    // Pooled and fading cells count too, and together with the shown cells they stay within twice
    // the visible count.
    EXPECT_LE(cellSubviews(), 2 * static_cast<int>(view->visibleCells().size()));

    // The faded cell comes back whole when reused.
    view->setContentOffset({0, 2000});
    for (const auto& cell : view->visibleCells()) {
        EXPECT_EQ(cell->alpha(), 1);
    }
}

TEST_F(DeletionTest, DeletionsDuringARunningDeletionCompleteOnceEach) {
    remove({{0, 1}});
    advance(0.1);
    // Indices refer to the data as it now stands (0, 2, 3, 4 …), so these remove items 0 and 4.
    remove({{0, 0}, {0, 3}});
    advance(0.05);
    // A deletion of cells that are still moving.
    remove({{0, 5}});
    // The data is now 2, 3, 5, 6, 7, 8, 9 …, so the deleted index 5 is item 8, and item 9 moves
    // from index 6 to index 5 while the earlier moves are still running.
    Rect moving = cellTagged(9)->frame();
    advance(0.02);
    EXPECT_NE(cellTagged(9)->frame(), moving);
    advance(1);

    auto sorted = completions;
    // Completions may arrive out of batch order; sorting lets the test check that each of the
    // three batches completed exactly once.
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted.size(), 3u);
    for (int batch = 0; batch < 3; ++batch) {
        EXPECT_EQ(sorted[batch].first, batch);
    }
    EXPECT_EQ(view->numberOfItemsInSection(0), 26);
    expectCellsMatchItems();
    EXPECT_EQ(cellTagged(1), nullptr);
    // Items 2, 3 and 5 come before item 6, so it ends at index 3: row 1, column 0, at y 110.
    EXPECT_EQ(cellTagged(6)->frame(), (Rect{0, 110, 100, 100}));
    advance(1);
    EXPECT_EQ(completions.size(), 3u);
}

TEST_F(DeletionTest, ADeletionEndsAPressWithoutLeavingItsCellGrey) {
    auto pressed = view->cellForItemAtIndexPath({0, 4});
    send(centreOf({0, 4}), ui::TouchPhase::Began);
    ASSERT_TRUE(pressed->isHighlighted());
    remove({{0, 0}});
    advance(1);
    EXPECT_FALSE(pressed->isHighlighted());
    // Once item 0 is gone, the pressed item sits at index 3, so the touch ends over that item.
    send(centreOf({0, 3}), ui::TouchPhase::Ended);
    EXPECT_FALSE(pressed->isHighlighted());
    EXPECT_FALSE(pressed->isSelected());
}

TEST_F(DeletionTest, CountsThatDoNotMatchTheDeletionsReload) {
    view->performBatchUpdates(
        [&] {
            // 30 − 1 is not 10, so the counts do not match the single deletion, and the collection
            // is expected to take the new count of 10.
            items->sections[0].resize(10);
            view->deleteItemsAtIndexPaths({{0, 0}});
        },
        [this](bool finished) {
            completions.push_back({0, finished});
        });
    EXPECT_EQ(view->numberOfItemsInSection(0), 10);
    expectCellsMatchItems();
    advance(1);
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(DeletionTest, DeletingAtTheEndKeepsTheOffsetWithinTheContent) {
    // Ten rows of 100 with 10 between them are 1090 high, so the offset here is 1090 − 667 = 423.
    double end = view->contentSize().height - 667;
    view->setContentOffset({0, end});
    remove({{0, 27}, {0, 28}, {0, 29}, {0, 24}, {0, 25}, {0, 26}});
    // The remaining 24 items make eight rows 870 high, so the offset must already be clamped to
    // 870 − 667 = 203, the new end.
    EXPECT_DOUBLE_EQ(view->contentOffset().y, view->contentSize().height - 667);
    advance(1);
    expectCellsMatchItems();
    EXPECT_EQ(view->indexPathsForVisibleItems().back(), (IndexPath{0, 23}));
    EXPECT_EQ(completions.size(), 1u);
}

} // namespace
