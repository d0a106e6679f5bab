#pragma once

#include "platform/ui/scroll/IndexPath.h"
#include "platform/ui/scroll/ScrollViewDelegate.h"

namespace ui {

class CollectionView;

// What a collection tells its delegate, which also hears its scrolling; every method is optional.
class CollectionViewDelegate : public ScrollViewDelegate {
public:
    // An item was tapped: touched and released on it without dragging.
    virtual void didSelectItemAtIndexPath(CollectionView&, IndexPath) {}
};

} // namespace ui
