#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/ui/collection/CollectionViewFlowLayout.h"
#include "platform/ui/scroll/IndexPath.h"
#include "platform/ui/scroll/ItemView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class CollectionViewCell;
class CollectionViewDataSource;
class CollectionViewDelegate;

extern template class ItemView<CollectionViewCell>;

// A grid of items in sections placed by a flow layout, asked of its data source.
//
// Only the items on screen have cells: as the collection scrolls, cells of items that leave go to
// a pool under their reuse identifier, and the data source takes them back out with
// dequeueReusableCellWithReuseIdentifier for items that come. A pool keeps no more cells than are
// on screen. A scroll step costs the items on screen, whatever the number of items.
//
// The counts are read on the first layout and on reloadData. A tap on an item (released on it
// without a drag) selects it and tells the delegate; it stays selected until deselected or
// reloaded.
//
// Deleting items inside performBatchUpdates animates the change over kUpdateDuration on the run
// loop's clock: the deleted items' cells fade out and the others move to their new places. The
// data source must already answer the new counts when the updates block returns; counts that do
// not match the deletions reload the collection instead. The completion runs once, with false
// when a later update took every moving cell over before the end.
class CollectionView : public ItemView<CollectionViewCell> {
public:
    static constexpr double kUpdateDuration = 0.3;

    CollectionView(Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout);
    ~CollectionView() override;
    std::string className() const override { return "CollectionView"; }

    // Changes to the layout's properties show at the collection's next layout pass or scroll.
    std::shared_ptr<CollectionViewFlowLayout> collectionViewLayout() const { return layout_; }
    std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::weak_ptr<CollectionViewDataSource>& dataSource);
    std::shared_ptr<CollectionViewDelegate> delegate() const { return collectionDelegate_.lock(); }
    // Also the scroll view's delegate.
    void setDelegate(const std::weak_ptr<CollectionViewDelegate>& delegate);

    // A cell from the pool, else a new one from the registered factory, sized to the item and
    // shown (a data source that hides it keeps it hidden on screen); null for an identifier never
    // registered.
    std::shared_ptr<CollectionViewCell>
    dequeueReusableCellWithReuseIdentifier(const std::string& identifier, IndexPath indexPath);

    // Reads the data again and shows it; the selection is cleared.
    void reloadData();
    int numberOfSections();
    int numberOfItemsInSection(int section);
    // In content coordinates; empty for an item the collection does not have.
    Rect frameForItemAtIndexPath(IndexPath indexPath);
    std::optional<IndexPath> indexPathForItemAtPoint(Point point);
    // The cell of an item on screen, or null.
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(IndexPath indexPath) const {
        return cellAt(indexPath);
    }
    std::vector<IndexPath> indexPathsForVisibleItems() const { return visibleIndexPaths(); }
    std::optional<IndexPath> indexPathForSelectedItem() const { return selected_; }
    void deselectItemAtIndexPath(IndexPath indexPath);

    // Runs the updates, in which the data source changes and deleteItemsAtIndexPaths says what
    // went, then animates the change; the completion runs at its end.
    void performBatchUpdates(const std::function<void()>& updates,
                             std::function<void(bool finished)> completion);
    // Outside performBatchUpdates, a batch of its own with no completion.
    void deleteItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);

    void layoutSubviews() override;

protected:
    void contentOffsetDidChange() override;
    void didSelect(IndexPath indexPath) override;
    // Also shown again, and opaque after a deletion faded it out.
    void prepareCellForReuse(CollectionViewCell& cell) override;

private:
    using FrameOf = std::function<Rect(IndexPath)>;

    void load();
    void prepareLayoutIfNeeded();
    // Brings the cells on screen in line with the offset and the size, new cells placed at
    // frameOf (the layout's frames when empty).
    void tile(const FrameOf& frameOf = {});
    void tileItems(const FrameOf& frameOf);
    std::vector<int> readCounts();
    // Takes the deleted items out and animates the rest to their places.
    void applyDeletions(std::vector<IndexPath> deleted, std::function<void(bool)> completion);

    std::shared_ptr<CollectionViewFlowLayout> layout_;
    std::weak_ptr<CollectionViewDataSource> dataSource_;
    std::weak_ptr<CollectionViewDelegate> collectionDelegate_;

    bool needsReload_ = true;
    bool tiling_ = false;
    // The deletions of the batch being recorded, while its updates block runs.
    std::vector<IndexPath>* batch_ = nullptr;
};

} // namespace ui
