#pragma once

#include "platform/ui/scroll/IndexPath.h"

#include <memory>

namespace ui {

class CollectionView;
class CollectionViewCell;

// Tells a collection what it shows: how many sections and items, and the cell of each item.
class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;

    virtual int numberOfSectionsInCollectionView(CollectionView&) { return 1; }
    virtual int numberOfItemsInSection(CollectionView& collectionView, int section) = 0;
    // Asked only for items coming on screen; answer with dequeueReusableCellWithReuseIdentifier.
    // No cell leaves the item empty.
    virtual std::shared_ptr<CollectionViewCell>
    cellForItemAtIndexPath(CollectionView& collectionView, IndexPath indexPath) = 0;
};

} // namespace ui
