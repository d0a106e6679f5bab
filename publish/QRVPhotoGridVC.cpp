/*
 * Base for publish screens with a photo grid; subclasses supply only GridValues, which the sizing,
 * the scroll direction, the add cell's limit and the picker's limit all read. The view getters
 * create their object on first use, so configCollectionView builds the scroll view, collection
 * view and layout in one pass. Because the getters call the pure virtual gridValues, they must run
 * after construction. selectImageArr_ and assetsImageArr_ are parallel lists of equal length: the
 * picker replaces both, and a delete erases the same index from both. Each change ends in
 * reloadGrid.
 */
#include "publish/QRVPhotoGridVC.h"

#include "platform/kits/PhotoPicker.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "publish/PhotoGridCell.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

#include <algorithm>

namespace {

// Between the slots of a row and between rows.
double gap() {
    return sp(6);
}

} // namespace

std::shared_ptr<LxGridViewFlowLayout> QRVPhotoGridVC::layout() {
    // Made once: a wrapping grid scrolls vertically, a single row horizontally.
    if (!layout_) {
        const GridValues values = gridValues();
        layout_ = std::make_shared<LxGridViewFlowLayout>();
        layout_->setScrollDirection(values.wraps ? ui::CollectionViewScrollDirection::Vertical
                                                 : ui::CollectionViewScrollDirection::Horizontal);
        layout_->setItemSize(itemSize());
        layout_->setMinimumLineSpacing(gap());
        layout_->setMinimumInteritemSpacing(gap());
        layout_->setSectionInset(values.inset);
    }
    return layout_;
}

std::shared_ptr<ui::ScrollView> QRVPhotoGridVC::contentScrollView() {
    if (!contentScrollView_) {
        contentScrollView_ = std::make_shared<ui::ScrollView>();
        contentScrollView_->setShowsHorizontalScrollIndicator(false);
    }
    return contentScrollView_;
}

std::shared_ptr<ui::CollectionView> QRVPhotoGridVC::collectionView() {
    if (!collectionView_) {
        collectionView_ =
            std::make_shared<ui::CollectionView>(ui::Rect{0, 0, sp(375), gridHeight()}, layout());
        collectionView_->setBackgroundColor(Style::photoGridBackground);
        // The grid itself never scrolls; it is made as tall as its rows, and the content scroll
        // view scrolls instead.
        collectionView_->setScrollEnabled(false);
        collectionView_->setDataSource(sharedSelf<QRVPhotoGridVC>());
        collectionView_->setDelegate(sharedSelf<QRVPhotoGridVC>());
        auto weak = weakSelf<QRVPhotoGridVC>();
        // The closure holds the controller weakly, so each new cell's delete button reaches it
        // without keeping it alive.
        collectionView_->registerClass(PhotoGridCell::kReuseIdentifier, [weak](const std::string&) {
            auto cell = PhotoGridCell::create();
            cell->deleteBtn()->addTarget(weak, &QRVPhotoGridVC::deleteBtnClik,
                                         ui::ControlEventTouchUpInside);
            return cell;
        });
    }
    return collectionView_;
}

std::shared_ptr<ui::ImageView> QRVPhotoGridVC::promptView() {
    if (!promptView_) {
        promptView_ = std::make_shared<ui::ImageView>(ui::Image::named("prompt_picture"));
    }
    return promptView_;
}

ui::Size QRVPhotoGridVC::itemSize() const {
    const GridValues values = gridValues();
    // Three slots and two gaps must fit in 375 sp less the insets, and the scale never passes 1.
    // With insets of 15 each, 6 sp gaps and a 120-wide design, taking sp as 1, across is 333 and
    // the scale 0.925. A single row is also scaled to fit its fixed height less its insets.
    const double across = sp(375) - values.inset.left - values.inset.right - (kColumns - 1) * gap();
    double scale = std::min(1.0, across / (kColumns * values.itemSize.width));
    if (!values.wraps) {
        const double high = values.fixedHeight - values.inset.top - values.inset.bottom;
        scale = std::min(scale, high / values.itemSize.height);
    }
    return {values.itemSize.width * scale, values.itemSize.height * scale};
}

double QRVPhotoGridVC::verticalPadding() const {
    const GridValues values = gridValues();
    const double insets = values.inset.top + values.inset.bottom;
    // The padding is never below the plain sum of the insets, whichever way sp scales it.
    return std::max(sp(insets), insets);
}

double QRVPhotoGridVC::gridHeight() const {
    const GridValues values = gridValues();
    if (!values.wraps) {
        return values.fixedHeight;
    }
    const int pictures = static_cast<int>(selectImageArr_.size());
    // The add cell takes a slot only under the maximum. With a maximum of 9, 3 pictures make 4
    // slots and 2 rows, 9 pictures make 3 rows, and no pictures still make 1 row.
    const int shown = pictures < values.maximum ? pictures + 1 : pictures;
    const int rows = std::max(1, (shown + kColumns - 1) / kColumns);
    return rows * itemSize().height + (rows - 1) * gap() + verticalPadding();
}

void QRVPhotoGridVC::configCollectionView() {
    auto content = contentScrollView();
    mainView()->addSubview(content);
    content->makeConstraints(
        [&](layout::ConstraintMaker& make) { make.edges().equalTo(mainView()); });
    content->addSubview(collectionView());
    collectionView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().left().width().equalTo(content);
        // A fixed height here; reloadGrid replaces it as the pictures change.
        make.height().equalTo(gridHeight());
    });
}

void QRVPhotoGridVC::layoutPromptView() {
    // Centred 13 sp above the middle of a grid of one row.
    const double rowMiddle = gridValues().wraps ? (itemSize().height + verticalPadding()) / 2
                                                : gridValues().fixedHeight / 2;
    promptView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().equalTo(collectionView()).offset(sp(138));
        make.top().equalTo(collectionView()).offset(rowMiddle - sp(13) - sp(35) / 2);
        make.size().equalTo(ui::Size{sp(90), sp(35)});
    });
}

void QRVPhotoGridVC::leftClick() {
    dismissViewController(true);
}

int QRVPhotoGridVC::numberOfItemsInSection(ui::CollectionView&, int) {
    // One more than the pictures, for the add cell, even at the maximum, where
    // cellForItemAtIndexPath hides it.
    return static_cast<int>(selectImageArr_.size()) + 1;
}

std::shared_ptr<ui::CollectionViewCell>
QRVPhotoGridVC::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                       ui::IndexPath indexPath) {
    auto cell = std::static_pointer_cast<PhotoGridCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(PhotoGridCell::kReuseIdentifier,
                                                              indexPath));
    const int i = indexPath.item();
    const int n = static_cast<int>(selectImageArr_.size());
    // Cells are reused, so the badge is reset here; setAsset shows it again only for a picture
    // cell holding a video.
    cell->videoImageView()->setHidden(true);
    if (i == n) {
        cell->setHidden(n >= gridValues().maximum);
        cell->imageView()->setHidden(true);
        cell->pictureImageView()->setHidden(false);
        cell->pictureImageView()->setImage(ui::Image::named("button_upload_picture.png"));
        cell->deleteBtn()->setHidden(true);
    } else {
        cell->setHidden(false);
        cell->imageView()->setHidden(false);
        cell->imageView()->setImage(selectImageArr_[i]);
        cell->pictureImageView()->setHidden(true);
        cell->setAsset(assetsImageArr_[i]);
        cell->deleteBtn()->setHidden(false);
    }
    cell->setRow(i);
    return cell;
}

void QRVPhotoGridVC::didSelectItemAtIndexPath(ui::CollectionView&, ui::IndexPath indexPath) {
    const int n = static_cast<int>(selectImageArr_.size());
    if (indexPath.item() == n && n < gridValues().maximum) {
        addPhotoBtn();
    }
}

void QRVPhotoGridVC::addPhotoBtn() {
    auto picker = kits::PhotoPicker::create(gridValues().maximum);
    // The picker opens with the current assets picked, and its result replaces both lists
    // wholesale.
    picker->setSelectedAssets(assetsImageArr_);
    auto weak = weakSelf<QRVPhotoGridVC>();
    picker->setDidFinishPickingPhotosHandle(
        [weak](const std::vector<std::shared_ptr<ui::Image>>& photos,
               const std::vector<kits::PhotoAsset>& assets) {
            // Nothing happens if the screen is gone before the picker finishes.
            if (auto self = weak.lock()) {
                self->selectImageArr_ = photos;
                self->assetsImageArr_ = assets;
                self->promptView()->setHidden(!photos.empty());
                self->reloadGrid();
            }
        });
    presentViewController(picker, true);
}

std::optional<int> QRVPhotoGridVC::pictureIndexOf(const ui::View& view) const {
    // Walks up from the button to its cell and asks the collection view for the cell's current
    // position, not its row tag. The add cell's index, equal to the count, yields nothing.
    for (auto at = view.superview(); at; at = at->superview()) {
        if (auto cell = std::dynamic_pointer_cast<PhotoGridCell>(at)) {
            auto indexPath = collectionView_->indexPathForCell(*cell);
            if (indexPath && indexPath->item() < static_cast<int>(selectImageArr_.size())) {
                return indexPath->item();
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void QRVPhotoGridVC::deleteBtnClik(ui::Button& sender) {
    const auto index = pictureIndexOf(sender);
    if (!index) {
        return;
    }
    // The same index leaves both lists so they stay parallel.
    selectImageArr_.erase(selectImageArr_.begin() + *index);
    assetsImageArr_.erase(assetsImageArr_.begin() + *index);
    layout()->setItemCount(static_cast<long>(selectImageArr_.size()));
    auto weak = weakSelf<QRVPhotoGridVC>();
    collectionView()->performBatchUpdates(
        [&] {
            // The data source already counts one fewer, matching the single deletion the batch
            // announces.
            collectionView()->deleteItemsAtIndexPaths({ui::IndexPath{0, *index}});
        },
        [weak](bool) {
            if (auto self = weak.lock()) {
                if (self->selectImageArr_.empty()) {
                    self->promptView()->setHidden(false);
                }
                // The full reload renumbers the remaining cells and the add cell, and resizes the
                // grid.
                self->reloadGrid();
            }
        });
}

void QRVPhotoGridVC::reloadGrid() {
    collectionView()->reloadData();
    if (gridValues().wraps) {
        collectionView()->updateConstraints(
            [&](layout::ConstraintMaker& make) { make.height().equalTo(gridHeight()); });
    }
}
