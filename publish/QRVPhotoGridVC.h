#pragma once

#include "platform/kits/PhotoAsset.h"
#include "platform/ui/collection/CollectionView.h"
#include "platform/ui/collection/CollectionViewDataSource.h"
#include "platform/ui/collection/CollectionViewDelegate.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Image.h"
#include "platform/ui/views/ImageView.h"
#include "publish/LxGridViewFlowLayout.h"
#include "shell/XQNavController.h"

#include <memory>
#include <optional>
#include <vector>

// A publish screen that opens the Publish overlay's stack with a grid of picked photos at its
// top: the pictures with their delete buttons, an add cell after them that opens the photo
// picker with the current pictures picked, and a hint beside the add cell while there are none.
// Its back button closes the whole overlay.
class QRVPhotoGridVC : public XQNavController,
                       public ui::CollectionViewDataSource,
                       public ui::CollectionViewDelegate {
public:
    // What the screens' grids differ in.
    struct GridValues {
        // One picture's slot as designed, scaled to the screen.
        ui::Size itemSize;
        // Around the pictures, not scaled.
        ui::EdgeInsets inset;
        // Pictures the picker allows and the grid holds.
        int maximum = 0;
        // Rows of three that follow one another down, the grid as high as its rows; else one row
        // in a grid of the fixed height.
        bool wraps = false;
        double fixedHeight = 0;
    };
    static constexpr int kColumns = 3;

    // Holds the screen's content, the grid at its top; it scrolls where the content is taller
    // than the screen.
    std::shared_ptr<ui::ScrollView> contentScrollView();
    std::shared_ptr<ui::CollectionView> collectionView();
    std::shared_ptr<LxGridViewFlowLayout> layout();
    std::shared_ptr<ui::ImageView> promptView();
    const std::vector<std::shared_ptr<ui::Image>>& selectImageArr() const {
        return selectImageArr_;
    }
    const std::vector<kits::PhotoAsset>& assetsImageArr() const { return assetsImageArr_; }
    // A slot's size on this screen: the design's, made smaller where three would not fit.
    ui::Size itemSize() const;
    // The grid's height for its current pictures.
    double gridHeight() const;

    // Closes the Publish overlay.
    void leftClick() override;

    int numberOfItemsInSection(ui::CollectionView& collectionView, int section) override;
    std::shared_ptr<ui::CollectionViewCell>
    cellForItemAtIndexPath(ui::CollectionView& collectionView, ui::IndexPath indexPath) override;
    void didSelectItemAtIndexPath(ui::CollectionView& collectionView,
                                  ui::IndexPath indexPath) override;
    // Opens the photo picker with the current pictures picked.
    void addPhotoBtn();
    // Removes the picture whose delete button was tapped, animated.
    void deleteBtnClik(ui::Button& sender);

protected:
    virtual GridValues gridValues() const = 0;
    // Fills mainView with the content scroll view and puts the grid at its top.
    void configCollectionView();
    // Places the hint beside the add cell.
    void layoutPromptView();

private:
    // Reloads the grid and fits its height to the rows it shows.
    void reloadGrid();
    // The index of the picture whose cell holds the view, when that cell shows a picture now.
    std::optional<int> pictureIndexOf(const ui::View& view) const;
    double verticalPadding() const;

    std::shared_ptr<ui::ScrollView> contentScrollView_;
    std::shared_ptr<ui::CollectionView> collectionView_;
    std::shared_ptr<LxGridViewFlowLayout> layout_;
    std::shared_ptr<ui::ImageView> promptView_;
    std::vector<std::shared_ptr<ui::Image>> selectImageArr_;
    std::vector<kits::PhotoAsset> assetsImageArr_;
};
