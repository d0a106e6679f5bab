/*
 * Shows a data source's items through a flow layout, building cells only for the items inside the
 * bounds and reusing the cells of items that leave. Calls that need the data, such as the counts,
 * frames and hit tests, first load it if a reload is pending. tile then loads as needed, prepares
 * the layout again for a new size or inset, and places the cells, looping when the data source
 * reloads from inside cellForItemAtIndexPath. Deletions are gathered in performBatchUpdates,
 * checked against the new counts, and animated from the old layout's frames to the new ones.
 */
#include "platform/ui/collection/CollectionView.h"

#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/collection/CollectionViewCell.h"
#include "platform/ui/collection/CollectionViewDataSource.h"
#include "platform/ui/collection/CollectionViewDelegate.h"

#include <algorithm>
#include <map>

namespace ui {

// Pairs with the extern template declaration in the header, so the ItemView code for this cell
// type is instantiated in this file.
template class ItemView<CollectionViewCell>;

namespace {

// Where an item that survived the deletions was before them (deleted: sorted).
IndexPath beforeDeletions(IndexPath after, const std::vector<IndexPath>& deleted) {
    IndexPath before = after;
    // The rows must be walked upward, so each deletion at or below the growing row pushes it one
    // further. With rows 0 and 3 deleted, after-row 2 goes to 3 and then to 4: rows 0 to 5 less 0
    // and 3 leave 1, 2, 4, 5, and the third of these is 4.
    for (IndexPath gone : deleted) {
        if (gone.section == before.section && gone.row <= before.row) {
            ++before.row;
        }
    }
    return before;
}

// The inverse, counted against the unchanged old row, so the order of the deletions does not
// matter: old row 4 with rows 0 and 3 deleted becomes 2.
IndexPath afterDeletions(IndexPath before, const std::vector<IndexPath>& deleted) {
    IndexPath after = before;
    for (IndexPath gone : deleted) {
        if (gone.section == before.section && gone.row < before.row) {
            --after.row;
        }
    }
    return after;
}

} // namespace

CollectionView::CollectionView(Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout)
    : ItemView(frame),
      layout_(layout ? std::move(layout) : std::make_shared<CollectionViewFlowLayout>()) {
    setBackgroundColor(Color::white());
}

CollectionView::~CollectionView() = default;

void CollectionView::setDataSource(const std::weak_ptr<CollectionViewDataSource>& dataSource) {
    dataSource_ = dataSource;
    // The counts are read at the next layout pass, not here.
    needsReload_ = true;
    setNeedsLayout();
}

void CollectionView::setDelegate(const std::weak_ptr<CollectionViewDelegate>& delegate) {
    collectionDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

std::shared_ptr<CollectionViewCell>
CollectionView::dequeueReusableCellWithReuseIdentifier(const std::string& identifier,
                                                       IndexPath indexPath) {
    auto cell = dequeueCell(identifier);
    if (!cell) {
        return nullptr;
    }
    // Stamping the identifier is what files the cell back under the right pool.
    cell->reuseIdentifier_ = identifier;
    // Builds the content view now, while the cell is already held by a shared_ptr.
    cell->contentView();
    // Only the size is set here; tileItems sets the origin when it places the cell. For an index
    // the layout lacks, the frame is left as it is.
    if (layout_->contains(indexPath)) {
        cell->setFrame({cell->frame().origin, layout_->itemSize()});
    }
    return cell;
}

void CollectionView::reloadData() {
    needsReload_ = true;
    tile();
}

std::vector<int> CollectionView::readCounts() {
    std::vector<int> counts;
    if (auto source = dataSource()) {
        // Negative answers count as zero, and without a data source there are no sections.
        int sections = std::max(0, source->numberOfSectionsInCollectionView(*this));
        for (int s = 0; s < sections; ++s) {
            counts.push_back(std::max(0, source->numberOfItemsInSection(*this, s)));
        }
    }
    return counts;
}

void CollectionView::load() {
    // Cleared first, so that a reload asked for while the cells are being filled sets the flag
    // again and tile loops.
    needsReload_ = false;
    removeAllCells();
    layout_->prepare(readCounts(), bounds().size, contentInset());
    setContentSize(layout_->contentSize());
}

void CollectionView::prepareLayoutIfNeeded() {
    if (!layout_->isPreparedFor(bounds().size, contentInset())) {
        // The counts stay the same and only the geometry is new: a changed size, inset or layout
        // property lays the items out again without asking the data source.
        layout_->prepare(layout_->counts(), bounds().size, contentInset());
        setContentSize(layout_->contentSize());
    }
}

int CollectionView::numberOfSections() {
    if (needsReload_) {
        reloadData();
    }
    return static_cast<int>(layout_->counts().size());
}

int CollectionView::numberOfItemsInSection(int section) {
    if (needsReload_) {
        reloadData();
    }
    return layout_->numberOfItems(section);
}

foundation::Rect CollectionView::frameForItemAtIndexPath(IndexPath indexPath) {
    if (needsReload_) {
        reloadData();
    }
    prepareLayoutIfNeeded();
    return layout_->contains(indexPath) ? layout_->frameForItem(indexPath) : Rect{};
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point point) {
    if (needsReload_) {
        reloadData();
    }
    prepareLayoutIfNeeded();
    // A near-zero rect narrows the search to the lines around the point; the contains check then
    // keeps only an item whose frame holds the point.
    for (IndexPath indexPath : layout_->indexPathsForItemsInRect({point, {1e-9, 1e-9}})) {
        if (layout_->frameForItem(indexPath).contains(point)) {
            return indexPath;
        }
    }
    return std::nullopt;
}

void CollectionView::deselectItemAtIndexPath(IndexPath indexPath) {
    deselect(indexPath, false);
}

void CollectionView::layoutSubviews() {
    ScrollView::layoutSubviews();
    tile();
}

void CollectionView::contentOffsetDidChange() {
    // While a reload is pending, scrolling waits for the layout pass or reloadData to load and
    // tile.
    if (!needsReload_) {
        tile();
    }
}

void CollectionView::tile(const FrameOf& frameOf) {
    // A call made during tiling returns here, such as a reloadData from the data source or a
    // setContentOffset. The outer call then sees needsReload_ and loops.
    if (tiling_) {
        return;
    }
    // Keeps the view alive while data source callbacks run, in case they drop its last owner.
    auto keep = weak_from_this().lock();
    tiling_ = true;
    bool first = true;
    do {
        if (needsReload_) {
            load();
        }
        prepareLayoutIfNeeded();
        // The given frames apply to the first pass only; after a reload the old frames no longer
        // match the items.
        tileItems(first && frameOf ? frameOf
                                   : [this](IndexPath p) { return layout_->frameForItem(p); });
        first = false;
    } while (needsReload_);
    tiling_ = false;
    reclaimCells();
}

void CollectionView::tileItems(const FrameOf& frameOf) {
    std::vector<IndexPath> wanted;
    // Empty bounds want no items, so every cell is enqueued.
    if (!bounds().isEmpty()) {
        wanted = layout_->indexPathsForItemsInRect(bounds());
    }
    enqueueCellsNotIn(wanted);
    auto source = dataSource();
    for (IndexPath indexPath : wanted) {
        if (auto shown = visible_.find(indexPath); shown != visible_.end()) {
            // A cell already on screen is moved, not asked for again. This also puts the staying
            // cells at frameOf's places before a deletion animation.
            shown->second->setFrame(frameOf(indexPath));
            continue;
        }
        auto cell = source ? source->cellForItemAtIndexPath(*this, indexPath) : nullptr;
        // The data source may have reloaded the collection.
        if (needsReload_) {
            // The paths in wanted belong to the old data; the loop in tile loads and tiles again.
            return;
        }
        if (cell) {
            placeCell(cell, indexPath, frameOf(indexPath));
        }
    }
}

void CollectionView::performBatchUpdates(const std::function<void()>& updates,
                                         std::function<void(bool)> completion) {
    // A nested batch runs its updates in place, and any deletions go into the outer batch, which
    // batch_ still records. Its completion runs at once with true.
    if (batch_) {
        if (updates) {
            updates();
        }
        if (completion) {
            completion(true);
        }
        return;
    }
    auto keep = weak_from_this().lock();
    // Brings the cells in line with the data before the updates change it.
    tile();
    std::vector<IndexPath> deleted;
    // batch_ points at this local vector only while updates runs.
    batch_ = &deleted;
    if (updates) {
        updates();
    }
    batch_ = nullptr;
    applyDeletions(std::move(deleted), std::move(completion));
}

void CollectionView::deleteItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths) {
    if (batch_) {
        batch_->insert(batch_->end(), indexPaths.begin(), indexPaths.end());
        return;
    }
    // The block runs within this call, while indexPaths is still alive; with batch_ set, the inner
    // call only records the paths.
    performBatchUpdates([this, &indexPaths] { deleteItemsAtIndexPaths(indexPaths); }, {});
}

void CollectionView::applyDeletions(std::vector<IndexPath> deleted,
                                    std::function<void(bool)> completion) {
    std::sort(deleted.begin(), deleted.end());
    // Duplicates are dropped, so an item deleted twice is counted once.
    deleted.erase(std::unique(deleted.begin(), deleted.end()), deleted.end());
    // A copy, because the old frames are still needed after the layout is prepared for the new
    // counts.
    CollectionViewFlowLayout before = *layout_;
    std::vector<int> counts = readCounts();
    std::vector<int> expected = before.counts();
    bool valid = counts.size() == expected.size();
    // Example: old counts {5, 3} with (0,1) and (1,2) deleted expect {4, 2}. A path the old layout
    // lacked, or a changed number of sections, makes the batch invalid.
    for (IndexPath gone : deleted) {
        valid = valid && before.contains(gone);
        if (valid) {
            --expected[gone.section];
        }
    }
    if (!valid || counts != expected) {
        // A mismatch falls back to a reload, and the empty animation still delivers the
        // completion.
        reloadData();
        animate(kUpdateDuration, {}, std::move(completion));
        return;
    }

    std::vector<std::shared_ptr<CollectionViewCell>> leaving;
    std::map<IndexPath, std::shared_ptr<CollectionViewCell>> staying;
    // The cells of deleted items leave visible_ but stay as subviews so they can fade out; the
    // rest are keyed again by their new indexes.
    for (auto& [indexPath, cell] : visible_) {
        if (std::binary_search(deleted.begin(), deleted.end(), indexPath)) {
            leaving.push_back(cell);
        } else {
            staying[afterDeletions(indexPath, deleted)] = cell;
        }
    }
    visible_ = std::move(staying);
    cancelPress();
    if (selected_) {
        bool gone = std::binary_search(deleted.begin(), deleted.end(), *selected_);
        selected_ = gone ? std::nullopt : std::optional(afterDeletions(*selected_, deleted));
    }

    layout_->prepare(std::move(counts), bounds().size, contentInset());
    setContentSize(layout_->contentSize());
    Point offset = contentOffset();
    Point lowest = minimumContentOffset();
    Point highest = maximumContentOffset();
    // With tiling_ set, the tile from contentOffsetDidChange returns at once, so tiling happens
    // only once, below, with the old frames.
    tiling_ = true;
    setContentOffset(
        {std::clamp(offset.x, lowest.x, highest.x), std::clamp(offset.y, lowest.y, highest.y)});
    tiling_ = false;
    // Items coming on screen start where they were.
    tile([&](IndexPath indexPath) {
        // Maps new index to old index to old frame: with rows 0 and 3 deleted, new row 2 starts at
        // old row 4's frame.
        return before.frameForItem(beforeDeletions(indexPath, deleted));
    });
    // The completion holds the view weakly so a pending animation does not keep it alive; the
    // caller's completion still runs if the view is gone.
    std::weak_ptr<CollectionView> weak =
        std::static_pointer_cast<CollectionView>(shared_from_this());
    animate(
        kUpdateDuration,
        [&] {
            for (auto& [indexPath, cell] : visible_) {
                cell->setFrame(layout_->frameForItem(indexPath));
            }
            for (auto& cell : leaving) {
                cell->setAlpha(0);
            }
        },
        [weak, leaving, completion = std::move(completion)](bool finished) {
            if (auto self = weak.lock()) {
                for (const auto& cell : leaving) {
                    // A leaving cell is enqueued only while it is still a subview, since a reload
                    // in between may have removed it.
                    if (cell->superview() == self) {
                        self->enqueueCell(cell);
                    }
                }
                self->trimCells();
            }
            if (completion) {
                completion(finished);
            }
        });
}

void CollectionView::didSelect(IndexPath indexPath) {
    if (auto d = delegate()) {
        d->didSelectItemAtIndexPath(*this, indexPath);
    }
}

void CollectionView::prepareCellForReuse(CollectionViewCell& cell) {
    // Undoes a deletion's fade to zero alpha, or a hiding by the data source, before the base
    // reset.
    cell.setHidden(false);
    cell.setAlpha(1);
    ItemView::prepareCellForReuse(cell);
}

} // namespace ui
