/*
 * Builds the photo grid's cell: a picture filling the cell, a 34 sp icon centred over it for the
 * add cell, a video badge hidden until a video asset is set, and a 20 sp delete button 7 sp in
 * from the top right. create runs build once the cell is held by a shared pointer. layoutSubviews
 * places the picture and the badge by frame on each layout, while the icon and the button keep to
 * constraints.
 */
#include "publish/PhotoGridCell.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

std::shared_ptr<PhotoGridCell> PhotoGridCell::create() {
    auto cell = std::make_shared<PhotoGridCell>(foundation::Passkey<PhotoGridCell>());
    cell->build();
    return cell;
}

PhotoGridCell::PhotoGridCell(foundation::Passkey<PhotoGridCell>) {}

void PhotoGridCell::build() {
    setBackgroundColor(ui::Color::white());
    auto content = contentView();

    imageView_ = std::make_shared<ui::ImageView>();
    imageView_->setBackgroundColor(Style::photoCellVeil);
    imageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    content->addSubview(imageView_);
    // Clipping cuts off the aspect-filled picture where it spills past the cell's edges.
    setClipsToBounds(true);

    pictureImageView_ = std::make_shared<ui::ImageView>();
    pictureImageView_->setBackgroundColor(Style::photoCellVeil);
    content->addSubview(pictureImageView_);
    pictureImageView_->makeConstraints([&](layout::ConstraintMaker& make) {
        make.center().equalTo(content);
        make.size().equalTo(ui::Size{sp(34), sp(34)});
    });

    videoImageView_ = std::make_shared<ui::ImageView>(ui::Image::named("button_upload_video"));
    videoImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    videoImageView_->setHidden(true);
    content->addSubview(videoImageView_);

    deleteBtn_ = std::make_shared<ui::Button>(ui::ButtonType::Custom);
    deleteBtn_->setImage(ui::Image::named("button_upload_delete"), ui::ControlStateNormal);
    deleteBtn_->setAlpha(0.9);
    content->addSubview(deleteBtn_);
    deleteBtn_->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(content).offset(sp(7));
        make.right().equalTo(content).offset(-sp(7));
        make.size().equalTo(ui::Size{sp(20), sp(20)});
    });
}

void PhotoGridCell::setRow(long row) {
    row_ = row;
    deleteBtn_->setTag(static_cast<int>(row));
}

void PhotoGridCell::setAsset(kits::PhotoAsset asset) {
    asset_ = std::move(asset);
    videoImageView_->setHidden(asset_.mediaType != kits::PhotoAsset::MediaType::Video);
}

void PhotoGridCell::layoutSubviews() {
    ui::CollectionViewCell::layoutSubviews();
    const double w = bounds().width();
    imageView_->setFrame(bounds());
    // The badge is a square a third of the width, worked out from the width alone: a 90-wide cell
    // puts it at 30,30, 30 by 30.
    videoImageView_->setFrame({w / 3, w / 3, w / 3, w / 3});
}
