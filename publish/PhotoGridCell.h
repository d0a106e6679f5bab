#pragma once

#include "platform/foundation/Passkey.h"
#include "platform/kits/PhotoAsset.h"
#include "platform/ui/collection/CollectionViewCell.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"

#include <memory>
#include <string>

// A slot of the publish screens' photo grid: a picture filling it with a delete button at its
// top right corner, or, as the add cell, a centred camera icon.
class PhotoGridCell : public ui::CollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "PhotoGridCell";

    static std::shared_ptr<PhotoGridCell> create();
    explicit PhotoGridCell(foundation::Passkey<PhotoGridCell>);
    std::string className() const override { return "PhotoGridCell"; }

    // The add cell's centred icon.
    std::shared_ptr<ui::ImageView> pictureImageView() const { return pictureImageView_; }
    void setPictureImageView(std::shared_ptr<ui::ImageView> view) {
        pictureImageView_ = std::move(view);
    }
    // The picture, filling the cell.
    std::shared_ptr<ui::ImageView> imageView() const { return imageView_; }
    void setImageView(std::shared_ptr<ui::ImageView> view) { imageView_ = std::move(view); }
    // The video badge, shown only for a video asset.
    std::shared_ptr<ui::ImageView> videoImageView() const { return videoImageView_; }
    void setVideoImageView(std::shared_ptr<ui::ImageView> view) {
        videoImageView_ = std::move(view);
    }
    std::shared_ptr<ui::Button> deleteBtn() const { return deleteBtn_; }
    void setDeleteBtn(std::shared_ptr<ui::Button> button) { deleteBtn_ = std::move(button); }
    long row() const { return row_; }
    // Also tags the delete button with the index.
    void setRow(long row);
    const kits::PhotoAsset& asset() const { return asset_; }
    // Shows the video badge exactly for a video.
    void setAsset(kits::PhotoAsset asset);

    void layoutSubviews() override;

private:
    void build();

    std::shared_ptr<ui::ImageView> pictureImageView_;
    std::shared_ptr<ui::ImageView> imageView_;
    std::shared_ptr<ui::ImageView> videoImageView_;
    std::shared_ptr<ui::Button> deleteBtn_;
    long row_ = 0;
    kits::PhotoAsset asset_;
};
