/*
 * Runs the picker's grid screen. It reads the library's assets when the view loads and serves them
 * as cells. Taps go to the owning PhotoPicker, which holds the picks. Thumbnails are requested per
 * item through decoder_, tracked in pending_, cached by path in thumbnails_, and flagged in
 * unreadable_ when a decode gives null. Cancel and done both set closing_ and stop the thumbnail
 * work. Done then decodes the picked photos and hands them to the picker, while cancel leaves the
 * closing to the picker.
 */
#include "platform/kits/PhotoGridController.h"

#include "platform/kits/PhotoGridCell.h"
#include "platform/kits/PhotoLibrary.h"
#include "platform/kits/PhotoPicker.h"
#include "platform/ui/collection/CollectionView.h"
#include "platform/ui/controllers/BarButtonItem.h"
#include "platform/ui/controllers/NavigationItem.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/views/Image.h"
#include "platform/ui/views/ProgressHUD.h"
#include "platform/ui/views/Screen.h"

#include <cmath>
#include <string>
#include <utility>

namespace kits {

namespace {

constexpr const char* kCellIdentifier = "photo";

} // namespace

PhotoGridController::PhotoGridController() {
    setTitle("所有照片");
}

PhotoGridController::~PhotoGridController() = default;

std::shared_ptr<PhotoPicker> PhotoGridController::picker() const {
    // Null when the controller is not inside a PhotoPicker; then taps, cancel and done do nothing,
    // and cells show no order.
    return std::dynamic_pointer_cast<PhotoPicker>(navigationController());
}

std::shared_ptr<ui::CollectionView> PhotoGridController::collectionView() {
    if (!collectionView_) {
        const double width = ui::Screen::main().bounds().width();
        // Four columns and five margins across: on a 375-wide screen (375 - 5 * 5) / 4 = 87.5,
        // floored to 87.
        const double side = std::floor((width - (kColumns + 1) * kMargin) / kColumns);
        auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
        layout->setItemSize({side, side});
        layout->setMinimumInteritemSpacing(kMargin);
        layout->setMinimumLineSpacing(kMargin);
        layout->setSectionInset({kMargin, kMargin, kMargin, kMargin});
        collectionView_ = std::make_shared<ui::CollectionView>(ui::Rect{}, layout);
        collectionView_->setBackgroundColor(ui::Color::white());
        collectionView_->setAlwaysBounceVertical(true);
        // A cell's tag is the item it shows; -1 before it shows one.
        collectionView_->registerClass(kCellIdentifier, [](const std::string&) {
            auto cell = std::make_shared<PhotoGridCell>();
            cell->setTag(-1);
            return cell;
        });
        // The thumbnail size in device pixels, rounded up: at scale 2, 87 points give 174.
        thumbnailPixels_ = static_cast<int>(std::ceil(side * ui::Screen::main().scale()));
    }
    return collectionView_;
}

void PhotoGridController::viewDidLoad() {
    const auto shared = std::static_pointer_cast<PhotoGridController>(shared_from_this());
    // The bar items' actions hold only a weak reference, so the controller and the items it owns
    // do not keep each other alive.
    std::weak_ptr<PhotoGridController> weak = shared;
    cancelItem_ =
        std::make_shared<ui::BarButtonItem>("取消", ui::BarButtonItemStyle::Plain, [weak] {
            if (auto self = weak.lock()) {
                self->cancel();
            }
        });
    doneItem_ = std::make_shared<ui::BarButtonItem>("完成", ui::BarButtonItemStyle::Done, [weak] {
        if (auto self = weak.lock()) {
            self->done();
        }
    });
    navigationItem()->setLeftBarButtonItem(cancelItem_);
    navigationItem()->setRightBarButtonItem(doneItem_);

    assets_ = PhotoLibrary::shared().fetchAssets();
    unreadable_.assign(assets_.size(), false);
    if (auto picker = this->picker()) {
        // Drops earlier picks that the library just read no longer has, before any cell shows an
        // order.
        picker->keepSelectedAmong(assets_);
    }

    view()->setBackgroundColor(ui::Color::white());
    auto grid = collectionView();
    view()->addSubview(grid);
    grid->makeConstraints([&](layout::ConstraintMaker& make) { make.edges().equalTo(view()); });
    grid->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(shared));
    grid->setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(shared));
    // Run here so that picks carried in from before the picker showed already count on the done
    // item.
    showSelection();
}

int PhotoGridController::numberOfItemsInSection(ui::CollectionView&, int) {
    return static_cast<int>(assets_.size());
}

std::shared_ptr<ui::CollectionViewCell>
PhotoGridController::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                            ui::IndexPath indexPath) {
    auto cell = std::static_pointer_cast<PhotoGridCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath));
    const int item = indexPath.item();
    // A cell taken back from the pool no longer waits for the thumbnail it showed before.
    if (auto previous = pending_.find(cell->tag());
        cell->tag() != item && previous != pending_.end()) {
        decoder_.cancel(previous->second);
        pending_.erase(previous);
    }
    cell->setTag(item);
    auto picker = this->picker();
    cell->setOrder(picker ? picker->orderOf(assets_[item]) : 0);
    // Keyed by file path, so a thumbnail outlives the cell that first showed it.
    auto thumbnail = thumbnails_.imageForKey(assets_[item].identifier);
    cell->setThumbnail(thumbnail);
    // Items whose decode gave null stay grey and are not asked for again.
    if (!thumbnail && !unreadable_[item]) {
        requestThumbnail(item);
    }
    return cell;
}

void PhotoGridController::didSelectItemAtIndexPath(ui::CollectionView& collectionView,
                                                   ui::IndexPath indexPath) {
    // Deselected at once, because the badge shows what is picked, not the collection view's
    // selection.
    collectionView.deselectItemAtIndexPath(indexPath);
    auto picker = this->picker();
    const int item = indexPath.item();
    if (!picker || closing_ || unreadable_[item]) {
        return;
    }
    if (!picker->toggle(assets_[item])) {
        ui::ProgressHUD::showTextAddedTo(
            view(), "你最多只能选择" + std::to_string(picker->maxImagesCount()) + "张照片",
            kTipSeconds);
        return;
    }
    // Every visible badge is refreshed, because unpicking moves the later picks up: unpicking 2 of
    // 1, 2, 3 turns 3 into 2.
    showSelection();
}

void PhotoGridController::showSelection() {
    auto picker = this->picker();
    if (!picker) {
        return;
    }
    for (const auto& cell : collectionView()->visibleCells()) {
        static_cast<PhotoGridCell&>(*cell).setOrder(picker->orderOf(assets_[cell->tag()]));
    }
    const auto count = picker->selectedAssets().size();
    // Three picks show "完成(3)"; with none the plain title shows and done is disabled.
    doneItem_->setTitle(count == 0 ? "完成" : "完成(" + std::to_string(count) + ")");
    doneItem_->setEnabled(count > 0);
}

void PhotoGridController::requestThumbnail(int item) {
    if (pending_.contains(item)) {
        return;
    }
    // The decode captures only copies because it runs on a decoding thread; the completion runs on
    // the main loop and comes back by item.
    pending_[item] = decoder_.decode(
        [path = assets_[item].identifier, pixels = thumbnailPixels_,
         scale = ui::Screen::main().scale()] {
            return ui::Image::thumbnailFromFile(path, pixels, scale);
        },
        [this, item](std::shared_ptr<ui::Image> thumbnail) {
            thumbnailArrived(item, std::move(thumbnail));
        });
}

void PhotoGridController::thumbnailArrived(int item, std::shared_ptr<ui::Image> thumbnail) {
    pending_.erase(item);
    if (thumbnail) {
        thumbnails_.store(assets_[item].identifier, thumbnail);
    } else {
        unreadable_[item] = true;
    }
    // Only a cell that shows this item now is updated; one scrolled away later finds the cache or
    // the unreadable flag.
    if (auto cell = collectionView()->cellForItemAtIndexPath({0, item})) {
        static_cast<PhotoGridCell&>(*cell).setThumbnail(std::move(thumbnail));
    }
}

bool PhotoGridController::performEscape() {
    cancel();
    // Reports the escape as handled even when cancel returns early.
    return true;
}

void PhotoGridController::cancel() {
    auto picker = this->picker();
    if (!picker || closing_) {
        return;
    }
    closing_ = true;
    decoder_.cancelAll();
    pending_.clear();
    picker->cancel();
}

void PhotoGridController::done() {
    auto picker = this->picker();
    if (!picker || picker->selectedAssets().empty() || closing_) {
        return;
    }
    closing_ = true;
    decoder_.cancelAll();
    pending_.clear();
    // The picks as they are now; photos_ gets one slot per pick, so results land by index whatever
    // order the decodes finish in.
    finishing_ = picker->selectedAssets();
    photos_.assign(finishing_.size(), nullptr);
    photosToCome_ = finishing_.size();
    ui::ProgressHUD::showHUDAddedTo(view(), true);
    for (std::size_t i = 0; i < finishing_.size(); ++i) {
        decoder_.decode(
            [path = finishing_[i].identifier] {
                return ui::Image::fromFile(path, PhotoPicker::kPhotoWidth);
            },
            [this, i](std::shared_ptr<ui::Image> photo) { photoArrived(i, std::move(photo)); });
    }
}

void PhotoGridController::photoArrived(std::size_t index, std::shared_ptr<ui::Image> photo) {
    photos_[index] = std::move(photo);
    // Returns until the last result comes: with three picks, the third call brings the count to 0.
    if (--photosToCome_ > 0) {
        return;
    }
    std::vector<std::shared_ptr<ui::Image>> photos;
    std::vector<PhotoAsset> assets;
    // A null result drops its photo and its asset together, so both lists stay paired and in the
    // order picked.
    for (std::size_t i = 0; i < finishing_.size(); ++i) {
        if (photos_[i]) {
            photos.push_back(std::move(photos_[i]));
            assets.push_back(std::move(finishing_[i]));
        }
    }
    const bool someUnreadable = photos.size() < finishing_.size();
    finishing_.clear();
    photos_.clear();
    ui::ProgressHUD::hideHUDForView(view(), false);
    if (auto picker = this->picker()) {
        picker->finish(std::move(photos), std::move(assets), someUnreadable);
    }
}

} // namespace kits
