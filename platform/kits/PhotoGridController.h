#pragma once

#include "platform/images/ImageCache.h"
#include "platform/images/PictureDecoder.h"
#include "platform/kits/PhotoAsset.h"
#include "platform/ui/collection/CollectionViewDataSource.h"
#include "platform/ui/collection/CollectionViewDelegate.h"
#include "platform/ui/controllers/ViewController.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace ui {
class BarButtonItem;
class CollectionView;
class Image;
} // namespace ui

namespace kits {

class PhotoGridCell;
class PhotoPicker;

// The photo picker's screen: the library's pictures in a grid of kColumns, newest first, with
// a cancel item and a done item that counts the pictures picked.
//
// The library is read when the view loads. Thumbnails are decoded off the main loop for the
// cells coming on screen, the last first, and kept in a memory cache; a cell shows grey until
// its thumbnail comes, and stays grey when its picture cannot be read.
class PhotoGridController : public ui::ViewController,
                            public ui::CollectionViewDataSource,
                            public ui::CollectionViewDelegate {
public:
    static constexpr int kColumns = 4;
    static constexpr double kMargin = 5;
    static constexpr double kTipSeconds = 1.5;
    static constexpr std::size_t kMaxThumbnailCacheBytes = 16 << 20;

    PhotoGridController();
    ~PhotoGridController() override;

    // Made on first access.
    std::shared_ptr<ui::CollectionView> collectionView();
    std::shared_ptr<ui::BarButtonItem> cancelItem() const { return cancelItem_; }
    std::shared_ptr<ui::BarButtonItem> doneItem() const { return doneItem_; }
    // What the grid shows, one item each.
    const std::vector<PhotoAsset>& assets() const { return assets_; }

    void viewDidLoad() override;

    int numberOfItemsInSection(ui::CollectionView& collectionView, int section) override;
    std::shared_ptr<ui::CollectionViewCell>
    cellForItemAtIndexPath(ui::CollectionView& collectionView, ui::IndexPath indexPath) override;
    void didSelectItemAtIndexPath(ui::CollectionView& collectionView,
                                  ui::IndexPath indexPath) override;
    // Cancels, as the cancel item does.
    bool performEscape() override;

private:
    std::shared_ptr<PhotoPicker> picker() const;
    // Shows each cell's place among the picked pictures, and the count on the done item.
    void showSelection();
    void requestThumbnail(int item);
    void thumbnailArrived(int item, std::shared_ptr<ui::Image> thumbnail);
    void cancel();
    void done();
    // Hands the decoded photos, in the order picked, to the picker once all have come.
    void photoArrived(std::size_t index, std::shared_ptr<ui::Image> photo);

    std::shared_ptr<ui::CollectionView> collectionView_;
    std::shared_ptr<ui::BarButtonItem> cancelItem_;
    std::shared_ptr<ui::BarButtonItem> doneItem_;
    std::vector<PhotoAsset> assets_;
    std::vector<bool> unreadable_;
    int thumbnailPixels_ = 0;
    images::ImageCache thumbnails_{kMaxThumbnailCacheBytes};
    // The thumbnails being decoded, by item.
    std::unordered_map<int, images::PictureDecoder::Ticket> pending_;
    // Once cancel or done was tapped: nothing more is picked.
    bool closing_ = false;
    // While done decodes the photos: those picked, and what came of each so far.
    std::vector<PhotoAsset> finishing_;
    std::vector<std::shared_ptr<ui::Image>> photos_;
    std::size_t photosToCome_ = 0;
    // Last, so it goes first: its completions point at this controller.
    images::PictureDecoder decoder_;
};

} // namespace kits
