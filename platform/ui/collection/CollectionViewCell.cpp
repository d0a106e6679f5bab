/*
 * Makes the content view lazily at the cell's size, behind any other subviews, and keeps it
 * filling the cell on each layout pass or bounds size change.
 */
#include "platform/ui/collection/CollectionViewCell.h"

namespace ui {

std::shared_ptr<View> CollectionViewCell::contentView() {
    if (!contentView_) {
        contentView_ = std::make_shared<View>(Rect{{}, bounds().size});
        insertSubview(contentView_, 0);
    }
    return contentView_;
}

void CollectionViewCell::layoutSubviews() {
    boundsSizeDidChange();
}

void CollectionViewCell::boundsSizeDidChange() {
    if (contentView_) {
        contentView_->setFrame({{}, bounds().size});
    }
}

} // namespace ui
